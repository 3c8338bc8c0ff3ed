// The project and developer editors: modal glass dialogs over the whole window that a tap outside does
// not close, saving through CrmEditorSubmission.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/projects/projects_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class AppState;
class CrmGlassButton;
class GlassComboBox;
class GlassDialog;
class GlassTextField;
class KivoSwitchRow;
class QLabel;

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

class ProjectEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    ProjectEditor(AppState& state, std::optional<Project> existing, std::optional<Project> draft,
                  std::optional<Developer> pendingDeveloper, QWidget* parent = nullptr);
    [[nodiscard]] ProjectEditorState& editorState() { return m_editor; }
    // Closes the enclosing dialog (set by the opener).
    std::function<void()> closeDialog;
    void save();

protected:
    void savingChanged() override;

private:
    QCoro::Task<void> store(Project project);
    void readInputs();

    AppState* m_state;
    ProjectEditorState m_editor;
    GlassTextField* m_name;
    GlassComboBox* m_developer;
    GlassTextField* m_location;
    GlassTextField* m_type;
    GlassTextField* m_price;
    GlassTextField* m_year;
    GlassTextField* m_plan;
    GlassTextField* m_notes;
    KivoSwitchRow* m_active;
    CrmGlassButton* m_save;
};

class DeveloperEditor final : public QWidget, public CrmEditorSubmission {
    Q_OBJECT
public:
    DeveloperEditor(AppState& state, std::optional<Developer> existing, std::optional<Developer> draft,
                    QWidget* parent = nullptr);
    [[nodiscard]] DeveloperEditorState& editorState() { return m_editor; }
    std::function<void()> closeDialog;
    void save();

protected:
    void savingChanged() override;

private:
    QCoro::Task<void> store(Developer developer);

    AppState* m_state;
    DeveloperEditorState m_editor;
    GlassTextField* m_name;
    GlassTextField* m_phone;
    GlassTextField* m_email;
    GlassTextField* m_website;
    GlassTextField* m_notes;
    KivoSwitchRow* m_featured;
    CrmGlassButton* m_save;
};
