// The native weekly briefing: the Live tab's stage (the stream when on, the theme song while waiting)
// and the Recordings tab's library, over a BriefingController. Suspends while its section is hidden or
// the application is in the background, and resumes where it was.
#pragma once

#include "kivo/pages/section_activity.h"
#include "models/briefings/native_briefing_records.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BriefingController;
class BriefingRecordingSections;
class NativeBriefingMedia;
class QBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QLabel;
class QSlider;
class QStackedWidget;
class SectionCard;
class KivoBottomNav;
class KivoTextButton;
class ZeltoActivityIndicator;
class StatusPill;
class ZeltoLiquidButton;
class KivoIconButton;

class NativeBriefingWorkspace final : public QWidget, public SectionActivity {
    Q_OBJECT
public:
    // `controller` null: one over a new client and the program's media.
    NativeBriefingWorkspace(bool library, std::optional<BriefingRecording> initialRecording,
                            std::unique_ptr<BriefingController> controller = {}, QWidget* parent = nullptr);
    ~NativeBriefingWorkspace() override;

    [[nodiscard]] BriefingController& controller() const { return *m_controller; }
    void setSectionActive(bool active) override;
    // Retry: reload the list, reopen the recording or the stream, or check again.
    void retry();
    // The access page's hook for 401 and 403 (set by the page that places the workspace).
    void setDeniedView(std::function<QWidget*(int status, std::optional<QString> code)> make) { m_deniedView = std::move(make); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void refresh();
    void arrange();
    void place(bool fixed, bool wide);
    void startOnce();

    std::unique_ptr<BriefingController> m_controller;
    NativeBriefingMedia* m_videoMedia = nullptr;
    std::optional<BriefingRecording> m_initialRecording;
    bool m_visible = true;
    bool m_autoPlayPending = true;
    bool m_started = false;
    std::function<QWidget*(int, std::optional<QString>)> m_deniedView;

    QStackedWidget* m_faces = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_denied = nullptr;
    int m_deniedStatus = 0;
    QBoxLayout* m_split = nullptr;
    QStackedWidget* m_body = nullptr;
    QScrollArea* m_single = nullptr;
    QVBoxLayout* m_singleColumn = nullptr;
    QWidget* m_fixed = nullptr;
    QWidget* m_fixedInner = nullptr;
    QScrollArea* m_stageScroll = nullptr;
    QScrollArea* m_infoScroll = nullptr;
    QWidget* m_info = nullptr;
    QWidget* m_stageHolder = nullptr;
    QWidget* m_failureGap = nullptr;
    QWidget* m_recordingsGap = nullptr;
    bool m_placedOnce = false;
    bool m_settingSlider = false;
    bool m_placedFixed = false;
    bool m_placedWide = false;
    KivoBottomNav* m_tabs = nullptr;
    ZeltoActivityIndicator* m_stageProgress = nullptr;
    ZeltoActivityIndicator* m_sectionsLoading = nullptr;
    SectionCard* m_stage = nullptr;
    QLabel* m_stageLabel = nullptr;
    QWidget* m_screen = nullptr;
    QLabel* m_portrait = nullptr;
    QLabel* m_status = nullptr;
    KivoTextButton* m_music = nullptr;
    QLabel* m_mutedNote = nullptr;
    QWidget* m_controls = nullptr;
    KivoIconButton* m_playPause = nullptr;
    QSlider* m_slider = nullptr;
    QLabel* m_liveNow = nullptr;
    SectionCard* m_failure = nullptr;
    QLabel* m_failureText = nullptr;
    QLabel* m_heading = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_timeLine = nullptr;
    QLabel* m_metadata = nullptr;
    StatusPill* m_chip = nullptr;
    ZeltoLiquidButton* m_toRecordings = nullptr;
    BriefingRecordingSections* m_sections = nullptr;
    QPointer<QWidget> m_placedVideo;
};
