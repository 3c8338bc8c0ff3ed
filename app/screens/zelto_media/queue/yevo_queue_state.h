// The content queue without widgets: the overview shown (replaced whole by each refresh), the busy
// flags, the 12 s refresh while an image is pending (one request at a time, stopping after 30 minutes),
// the card rules (publish rule, image rows and pills, time texts, copied texts, file names) and the
// actions: retry, publish, share, download, copy.
#pragma once

#include "screens/zelto_media/yevo_sources.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>

#include <chrono>
#include <optional>

namespace yevo_queue {

inline constexpr char kQueueKey[] = "zelto_media.yevo.queue";
inline constexpr char kPublishKey[] = "zelto_media.yevo.publish";
inline constexpr char kShareKey[] = "zelto_media.yevo.share";
inline constexpr std::chrono::milliseconds kRefreshEvery{12'000};
inline constexpr std::chrono::minutes kPendingLimit{30};
inline constexpr char kStillGenerating[] = "Images are still generating. Refresh later.";

// Not published (exactly "published") and not an Instagram post without a finished picture.
[[nodiscard]] bool canPublish(const YevoContentPost& post);

// What a card shows for its image, the first that applies.
enum class ImageRow { completed, failed, pending, other, none };
[[nodiscard]] ImageRow imageRow(const YevoContentPost& post);
// The value of "IMAGE {value1}": "FAILED" for a failed image, else the trimmed status upper-cased; none
// when the trimmed status is empty.
[[nodiscard]] std::optional<QString> imagePill(const YevoContentPost& post);

// "just now", "<n> min ago", "<n> hours ago", "<n> days ago"; "Not synced yet" for an empty or
// unreadable text. A time in the future is "just now".
[[nodiscard]] QString relative(const QString& text, const QDateTime& now);
// The footer's time: "Published {value1}", "Scheduled for {value1}" or "Created {value1}" with its value.
[[nodiscard]] QPair<QString, QString> timeText(const YevoContentPost& post, const QDateTime& now);
// "platform | type | objective" upper-cased, the objective's "_" as blanks.
[[nodiscard]] QString metaLine(const YevoContentPost& post);
// Headline, caption, call to action and the hashtag line, each when not blank, a blank line apart.
[[nodiscard]] QString fullContent(const YevoContentPost& post);
// Each hashtag with "#" in front unless it has one.
[[nodiscard]] QStringList hashtagTexts(const YevoContentPost& post);
// Only [a-z0-9_-] of a server's text, lower-cased.
[[nodiscard]] QString safePart(const QString& text);
// "yevo_<platform>_<type>_<id>.png" and "yevo_share_<id>.png" from the safe parts.
[[nodiscard]] QString downloadName(const YevoContentPost& post);
[[nodiscard]] QString shareName(const YevoContentPost& post);

}  // namespace yevo_queue

class YevoQueueState final : public QObject {
    Q_OBJECT
public:
    YevoQueueState(YevoOverviewData overview, YevoSources sources, QObject* parent = nullptr);

    [[nodiscard]] const YevoOverviewData& overview() const { return m_overview; }
    [[nodiscard]] const YevoSources& sources() const { return m_sources; }
    // The posts with a finished picture, in order.
    [[nodiscard]] QList<YevoContentPost> createdImages() const;
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    [[nodiscard]] bool publishing() const { return m_publishing; }
    [[nodiscard]] bool acting() const { return m_acting; }
    [[nodiscard]] bool cardBusy() const { return m_publishing || m_acting; }
    [[nodiscard]] bool timerRunning() const { return m_timer.isPending(); }

    // Starts the image timer when an image is pending (nothing is fetched before its first tick).
    void start();
    // Reads the overview; a silent one says nothing when it fails. One request at a time: a visible
    // refresh asked while one runs waits for that one's answer.
    QCoro::Task<void> refresh(bool silent = false);
    QCoro::Task<void> retryImage(std::int64_t postId);
    QCoro::Task<void> publish(std::int64_t postId);
    QCoro::Task<void> share(YevoContentPost post);
    QCoro::Task<void> download(YevoContentPost post);
    void copyCaption(const YevoContentPost& post);
    void copyFullContent(const YevoContentPost& post);

Q_SIGNALS:
    void changed();
    void toastRequested(const QString& message, bool failure);

private:
    static QCoro::Task<void> runRefresh(QPointer<YevoQueueState> self, bool silent);
    static QCoro::Task<void> runPostCall(QPointer<YevoQueueState> self, std::int64_t postId, bool publish);
    static QCoro::Task<void> runFile(QPointer<YevoQueueState> self, YevoContentPost post, bool share);
    void syncTimer(bool restartWindow);
    void tick();
    void copy(const QString& text, const QString& done);

    YevoOverviewData m_overview;
    YevoSources m_sources;
    bool m_refreshing = false;
    bool m_inFlight = false;
    bool m_publishing = false;
    bool m_acting = false;
    TimerHandle m_timer;
    std::optional<std::chrono::milliseconds> m_pendingSince;
};
