// What the post studio, the carousel builder and the content queue read and send (the "yevo/v2/" calls,
// the photo picker, the clipboard and the module check), and the follower of one post while its picture
// or slides render: one detail request at a time, 4 s apart on the app clock, until nothing renders any
// more, the page closes or the post is dropped; after 10 minutes it stops and says so until "Check again".
#pragma once

#include "models/social/yevo_v2_models.h"
#include "utils/clock.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class CancelHandle;

struct YevoV2PostSources {
    using Generation = std::function<QCoro::Task<YevoV2Post>(boost::json::object body,
                                                             std::shared_ptr<CancelHandle> cancel)>;
    Generation generate;
    Generation generateFromImage;
    Generation generateCarousel;
    std::function<QCoro::Task<YevoV2Post>(std::int64_t postId)> postDetail;
    std::function<QCoro::Task<YevoV2Post>(std::int64_t postId, QStringList targets)> publish;
    std::function<QCoro::Task<YevoV2Post>(std::int64_t postId, std::int64_t slideId)> retrySlide;
    std::function<QCoro::Task<QList<YevoTrendTopic>>()> trends;
    std::function<QCoro::Task<QList<YevoV2Post>>(QString format)> posts;
    // Where the photo comes from: true for the camera, false for the gallery, none when dismissed;
    // none set: the gallery.
    std::function<QCoro::Task<std::optional<bool>>()> chooseSource;
    // One photo from the camera or the gallery, at most 2048 pixels wide at quality 90; none when the pick
    // was cancelled; a file that is not an image throws with the text to show.
    std::function<QCoro::Task<std::optional<QByteArray>>(bool camera)> pickPhoto;
    // Throws when the clipboard refuses the text.
    std::function<void(const QString& text)> copyText;
    // The module check before an action; none set: always allowed.
    std::function<QCoro::Task<bool>(QString moduleKey)> canOpen;

    // The back end's calls, the platform's picker and clipboard; canOpen and chooseSource are left to
    // the page.
    [[nodiscard]] static YevoV2PostSources live();
};

namespace yevo_v2_posts {
// Asks `sources.canOpen` when set; true otherwise.
[[nodiscard]] QCoro::Task<bool> allowed(const YevoV2PostSources& sources, QString key);
// A call's post, or the text of its failure.
struct Attempt {
    std::optional<YevoV2Post> post;
    QString failure;
};
[[nodiscard]] QCoro::Task<Attempt> attempt(QCoro::Task<YevoV2Post> call);
}  // namespace yevo_v2_posts

class YevoV2PostFollower final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kInterval{4000};
    static constexpr std::chrono::minutes kLimit{10};

    explicit YevoV2PostFollower(std::function<QCoro::Task<YevoV2Post>(std::int64_t)> detail, QObject* parent = nullptr);

    // Follows `post` while it renders (nothing when it does not); an earlier follow ends.
    void follow(const YevoV2Post& post);
    // Ends the follow; its late answers are dropped.
    void stop();
    // After the limit: one read now and another 10 minutes of following.
    void checkAgain();
    [[nodiscard]] bool following() const { return m_timer.isPending() || m_reading; }
    [[nodiscard]] bool stalled() const { return m_stalled; }

Q_SIGNALS:
    void updated(const YevoV2Post& post);
    void stalledChanged();

private:
    void schedule(std::chrono::milliseconds delay);
    static QCoro::Task<void> read(QPointer<YevoV2PostFollower> self, std::uint64_t round);

    std::function<QCoro::Task<YevoV2Post>(std::int64_t)> m_detail;
    std::int64_t m_id = 0;
    std::uint64_t m_round = 0;
    std::chrono::milliseconds m_until{0};
    bool m_stalled = false;
    bool m_reading = false;
    TimerHandle m_timer;
};
