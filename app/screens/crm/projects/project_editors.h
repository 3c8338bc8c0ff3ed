// The project and developer editors: modal glass dialogs over the whole window that a tap outside does
// not close, saving through CrmEditorSubmission.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/editors/crm_record_editor.h"
#include "screens/crm/projects/projects_state.h"

#include <QCoro/QCoroTask>

#include <optional>

class AppState;
class GlassTextField;
class KivoSwitchRow;

namespace crm_home {
// "Edit Project" with `existing`, else "New Project" (filled from `draft` when given). A
// `pendingDeveloper` (from the catalogue) is stored only together with the project.
QCoro::Task<void> openProjectEditorFor(QWidget* context, AppState& state, std::optional<Project> existing,
                                       std::optional<Project> draft = std::nullopt,
                                       std::optional<Developer> pendingDeveloper = std::nullopt);
// "Edit Developer" / "New Developer".
QCoro::Task<void> openDeveloperEditor(QWidget* context, AppState& state, std::optional<Developer> existing,
                                      std::optional<Developer> draft = std::nullopt);
}  // namespace crm_home

class ProjectEditor final : public CrmRecordEditor {
    Q_OBJECT
public:
    ProjectEditor(AppState& state, std::optional<Project> existing, std::optional<Project> draft,
                  std::optional<Developer> pendingDeveloper, QWidget* parent = nullptr);
    [[nodiscard]] ProjectEditorState& editorState() { return m_editor; }
    void save() override;

private:
    QCoro::Task<void> store(Project project);

    AppState* m_state;
    ProjectEditorState m_editor;
    GlassTextField* m_price;
    KivoSwitchRow* m_active;
};

class DeveloperEditor final : public CrmRecordEditor {
    Q_OBJECT
public:
    DeveloperEditor(AppState& state, std::optional<Developer> existing, std::optional<Developer> draft,
                    QWidget* parent = nullptr);
    [[nodiscard]] DeveloperEditorState& editorState() { return m_editor; }
    void save() override;

private:
    AppState* m_state;
    DeveloperEditorState m_editor;
    KivoSwitchRow* m_featured;
};
