// The AI generation page of a new website: the brief form (generate, retry after a failure, or go on to
// the editor without AI) and, while the back end generates, the progress with its stages, the elapsed
// seconds and "Stop waiting". On success the editor opens; when it closes this page closes with true.
#pragma once

#include "platform/subscription.h"
#include "screens/sites/sites_generator_state.h"
#include "screens/sites/sites_openers.h"

#include <QWidget>

class GlassButton;
class StageMarker;
class QLabel;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

class SitesGeneratorScreen final : public QWidget {
    Q_OBJECT
public:
    SitesGeneratorScreen(sites_openers::GeneratorRequest request, sites_openers::Done done, QWidget* parent = nullptr);
    ~SitesGeneratorScreen() override;

    [[nodiscard]] SitesGeneratorState& state() { return m_state; }
    [[nodiscard]] const std::vector<StageMarker*>& stageMarkers() const { return m_stageMarks; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void buildHeader();
    void openEditor(std::int64_t siteId);

    SitesGeneratorState m_state;
    sites_openers::Done m_done;
    bool m_started = false;
    bool m_headerGenerating = false;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_header = nullptr;
    QStackedWidget* m_faces = nullptr;
    QWidget* m_form = nullptr;
    QWidget* m_progress = nullptr;
    QPlainTextEdit* m_brief = nullptr;
    QWidget* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QWidget* m_stoppedNotice = nullptr;
    GlassButton* m_primary = nullptr;
    QLabel* m_elapsed = nullptr;
    std::vector<StageMarker*> m_stageMarks;
    std::vector<QLabel*> m_stageLabels;
    platform::Subscription m_changes;
};
