/*
 * Connects the post screens to the back end and the device services, and polls one rendering post
 * until it settles. A follow is a loop: follow() arms a timer through schedule(), the timer starts
 * read(), and read() arms the next timer or ends the follow. stop() raises m_round, and a timer or
 * read carries the round it began in, so work left from an earlier follow sees a different number
 * and drops out.
 */
#include "screens/zelto_media/v2/yevo_v2_post_flow.h"

#include "networks/failure_text.h"
#include "networks/social/yevo_v2_api.h"
#include "platform/clipboard.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"

#include <stdexcept>

namespace {

QCoro::Task<std::optional<QByteArray>> pickLivePhoto(bool camera) {
    platform::ImagePicker* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr) {
        throw std::runtime_error("The photo picker is not available.");
    }
    QCoro::Task<std::optional<platform::PickedImage>> picking =
        picker->pickImageData(camera ? platform::ImageSource::camera : platform::ImageSource::gallery, platform::ImageShrink{2048, 90});
    std::optional<platform::PickedImage> picked = co_await std::move(picking);
    if (!picked) {
        co_return std::nullopt;
    }
    co_return std::optional<QByteArray>(std::move(picked->bytes));
}

}  // namespace

YevoV2PostSources YevoV2PostSources::live() {
    YevoV2PostSources s;
    s.generate = [](boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
        return rest_apis::yevoV2Generate(std::move(body), std::move(cancel));
    };
    s.generateFromImage = [](boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
        return rest_apis::yevoV2GenerateFromImage(std::move(body), std::move(cancel));
    };
    s.generateCarousel = [](boost::json::object body, std::shared_ptr<CancelHandle> cancel) {
        return rest_apis::yevoV2GenerateCarousel(std::move(body), std::move(cancel));
    };
    s.postDetail = &rest_apis::yevoV2PostDetail;
    s.publish = &rest_apis::yevoV2PublishPost;
    s.retrySlide = &rest_apis::yevoV2RetrySlideImage;
    s.trends = &rest_apis::yevoV2Trends;
    s.posts = &rest_apis::yevoV2Posts;
    s.pickPhoto = &pickLivePhoto;
    s.copyText = [](const QString& text) {
        auto* clipboard = platform_services::get<platform::Clipboard>();
        if (clipboard == nullptr) {
            throw std::runtime_error("The clipboard is not available.");
        }
        clipboard->setText(text);
    };
    return s;
}

namespace yevo_v2_posts {

// `sources` is held by reference across the wait, so it must stay alive until the task ends.
QCoro::Task<bool> allowed(const YevoV2PostSources& sources, QString key) {
    if (!sources.canOpen) {
        co_return true;
    }
    QCoro::Task<bool> asking = sources.canOpen(std::move(key));
    co_return co_await std::move(asking);
}

// Either `post` or `failure` is filled: a throw leaves `post` empty. Just what comes out of
// awaiting `call` is caught; an expression that throws while the task is still being made fails
// before this begins.
QCoro::Task<Attempt> attempt(QCoro::Task<YevoV2Post> call) {
    Attempt out;
    try {
        out.post = co_await std::move(call);
    } catch (...) {
        out.failure = network_failure::text(std::current_exception());
    }
    co_return out;
}

}  // namespace yevo_v2_posts

YevoV2PostFollower::YevoV2PostFollower(std::function<QCoro::Task<YevoV2Post>(std::int64_t)> detail, QObject* parent)
    : QObject(parent), m_detail(std::move(detail)) {}

void YevoV2PostFollower::follow(const YevoV2Post& post) {
    // Runs before the check below, so following a finished post still ends the earlier follow.
    stop();
    if (!post.isGenerating() || !m_detail) {
        return;
    }
    m_id = post.id;
    m_until = appClock().monotonic() + kLimit;
    schedule(kInterval);
}

void YevoV2PostFollower::stop() {
    ++m_round;
    m_timer.cancel();
    m_reading = false;
    if (m_stalled) {
        m_stalled = false;
        Q_EMIT stalledChanged();
    }
}

// Needs no new round: the follow stalled after its read had ended and without arming a timer, so
// nothing old is left to drop. m_id still names the post.
void YevoV2PostFollower::checkAgain() {
    if (!m_stalled) {
        return;
    }
    m_stalled = false;
    Q_EMIT stalledChanged();
    m_until = appClock().monotonic() + kLimit;
    schedule(std::chrono::milliseconds::zero());
}

void YevoV2PostFollower::schedule(std::chrono::milliseconds delay) {
    const std::uint64_t round = m_round;
    QPointer<YevoV2PostFollower> self(this);
    m_timer = appClock().singleShot(delay, [self, round] {
        if (self && self->m_round == round) {
            (void)read(self, round);
        }
    });
}

// Static with a guarded pointer because the follower may be deleted during the wait; `self` is
// tested again before any member is touched.
QCoro::Task<void> YevoV2PostFollower::read(QPointer<YevoV2PostFollower> self, std::uint64_t round) {
    self->m_reading = true;
    std::optional<YevoV2Post> answer;
    try {
        QCoro::Task<YevoV2Post> reading = self->m_detail(self->m_id);
        answer = co_await std::move(reading);
    } catch (...) {
        // A failed read is silent; the next one follows.
    }
    // Must come before m_reading is cleared: after stop() and a new follow(), that flag belongs to
    // the newer read.
    if (!self || self->m_round != round) {
        co_return;
    }
    self->m_reading = false;
    if (answer) {
        Q_EMIT self->updated(*answer);
        // A slot on updated() may delete the follower, stop it or follow another post, so both
        // tests are repeated after the signal.
        if (!self || self->m_round != round || !answer->isGenerating()) {
            co_return;
        }
    }
    // Stops when the next read would start past the limit. With the limit at 600 s, a read ending
    // at 596 s schedules one more, and one ending at 597 s stalls. Failed reads come through here
    // too, so they cannot prolong the follow.
    if (appClock().monotonic() + kInterval > self->m_until) {
        self->m_stalled = true;
        Q_EMIT self->stalledChanged();
        co_return;
    }
    self->schedule(kInterval);
}
