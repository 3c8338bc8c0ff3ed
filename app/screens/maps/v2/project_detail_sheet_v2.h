// The second-generation map's project detail sheet: hero picture with the status badge and a close
// button, name and location, facts, unit tags, the brochure (view, download with progress and cancel,
// open the saved file) and "Open full explorer". Embedded in the map's side panel on wide windows, or
// as a bottom sheet (project_detail_sheet_v2::show) below 1100 px. It draws ProjectDetailV2State.
#pragma once

#include "screens/maps/v2/project_detail_v2_state.h"

#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class ClampedText;
class QProgressBar;
class QVBoxLayout;
class ZeltoLiquidButton;
class KivoIconButton;

class ProjectDetailSheetV2 final : public QWidget {
    Q_OBJECT
public:
    // `onClose` none: the close button closes the sheet or page that holds this one.
    ProjectDetailSheetV2(projects::Project project, bool embedded, std::function<void()> onClose = {},
                         QWidget* parent = nullptr, ProjectDetailV2State::Download download = {});
    ~ProjectDetailSheetV2() override;

    [[nodiscard]] ProjectDetailV2State& state() { return *m_state; }
    [[nodiscard]] bool embedded() const { return m_embedded; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_bar; }
    [[nodiscard]] QLabel* percentLabel() const { return m_percent; }

private:
    void build();
    void buildBrochure(QVBoxLayout* column);
    void redrawBrochure();
    void closeSheet();
    void viewBrochure();
    void openExplorer();
    void leaveSheetFor(const std::function<void()>& push);

    std::unique_ptr<ProjectDetailV2State> m_state;
    bool m_embedded;
    std::function<void()> m_onClose;
    QWidget* m_buttons = nullptr;
    ZeltoLiquidButton* m_view = nullptr;
    ZeltoLiquidButton* m_download = nullptr;
    ZeltoLiquidButton* m_open = nullptr;
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_percent = nullptr;
    KivoIconButton* m_cancel = nullptr;
    QLabel* m_error = nullptr;
    ClampedText* m_saved = nullptr;
};

namespace project_detail_sheet_v2 {
// Opens the sheet of `project` over the window of `context` (at most 560 wide); finishes when it closes.
QFuture<QVariant> show(QWidget* context, const projects::Project& project);
}  // namespace project_detail_sheet_v2
