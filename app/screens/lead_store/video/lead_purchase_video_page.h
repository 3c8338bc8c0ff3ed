// The handover video shown after a paid lead purchase whose answer names a video: the agent watches most of
// it (or it turns out not to load, or playback stalls) before going on to the CRM.
#pragma once

#include "screens/lead_store/video/lead_purchase_video_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSlider>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QSlider;
class QVBoxLayout;
class KivoIconButton;
class TapControl;

namespace lead_purchase_video {

// The title the purchase flow passes (shown in English in both languages).
inline constexpr char kDefaultTitle[] = "Lead Handover Video";

// True for a link that parses with a scheme and a host; the purchase flow opens the page only for these.
[[nodiscard]] bool isOpenableUrl(const QString& videoUrl);

// Pushes the video page on the navigator nearest `context` and finishes when the page has closed: true when
// the agent left it with "Continue to CRM" or the back action, false when it was closed otherwise (or when
// `videoUrl` is not openable or nothing could be pushed; then it finishes at once).
[[nodiscard]] QCoro::Task<bool> open(QWidget* context, QString videoUrl, QString title = QString::fromLatin1(kDefaultTitle));

}  // namespace lead_purchase_video

// The video's progress bar along its bottom edge: the played part, the buffered part ahead of it, and a
// knob that drags the position.
class VideoProgressBar final : public QSlider {
    Q_OBJECT
public:
    explicit VideoProgressBar(QWidget* parent = nullptr);
    // The buffered part's end, as a share of the whole (0 to 1).
    void setBuffered(double share);
    [[nodiscard]] double buffered() const { return m_buffered; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_buffered = 0;
};

class LeadPurchaseVideoPage final : public QWidget {
    Q_OBJECT
public:
    // `onClose` hears the result (true: "Continue to CRM" or the back action; none: the system back)
    // and closes the page. The player comes from the video module when the page is first shown.
    LeadPurchaseVideoPage(QString videoUrl, QString title, std::function<void(std::optional<bool>)> onClose,
                          QWidget* parent = nullptr);
    ~LeadPurchaseVideoPage() override;

    [[nodiscard]] LeadPurchaseVideoState& state() const { return *m_state; }
    [[nodiscard]] bool videoAreaIsSixteenByNine() const;
    // The system back (Escape): closes the page only once the agent may continue; false when refused.
    bool requestSystemBack();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startPlayer();
    void refresh();
    void rebuildBar();
    void close(std::optional<bool> result);

    QString m_url;
    QString m_title;
    std::function<void(std::optional<bool>)> m_onClose;
    LeadPurchaseVideoState* m_state;
    std::unique_ptr<LeadVideoPlayer> m_player;
    bool m_started = false;
    bool m_closed = false;
    QVBoxLayout* m_barHost = nullptr;
    QPointer<QWidget> m_bar;
    bool m_barAllowsBack = false;
    QWidget* m_videoArea = nullptr;
    QWidget* m_videoHolder = nullptr;
    QLabel* m_error = nullptr;
    QWidget* m_spinner = nullptr;
    VideoProgressBar* m_progress = nullptr;
    KivoIconButton* m_playPause = nullptr;
    QLabel* m_status = nullptr;
    QVBoxLayout* m_buttonHost = nullptr;
    QPointer<TapControl> m_continue;
    std::optional<bool> m_buttonUnlocked;
};
