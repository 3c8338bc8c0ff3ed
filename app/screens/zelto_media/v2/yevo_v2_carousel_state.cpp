/*
 * Holds the choices for a carousel and the post made from them, and runs the requests that load
 * trends, generate, retry a slide and publish. The public calls start static coroutines that carry
 * the state as a QPointer, since it can be destroyed while they wait; after a wait they test it
 * before touching a member. A generated post is accepted by its run number, later answers by the
 * post's id. New data is announced through changed and messages through toast.
 */
#include "screens/zelto_media/v2/yevo_v2_carousel_state.h"

#include "networks/failure_text.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "utils/cancel_handle.h"

#include <boost/json.hpp>

#include <algorithm>

// The targets are worked out from m_connected and the follower takes postDetail from m_sources, as
// the parameters have been moved from by then. Both members therefore have to be declared before
// m_targets and m_follower.
YevoV2CarouselState::YevoV2CarouselState(const YevoBrandProfile& profile, QStringList connected, YevoV2PostSources sources,
                                         QObject* parent)
    : QObject(parent),
      m_platform(yevo_v2_posts::platformOf(profile)),
      m_connected(std::move(connected)),
      m_sources(std::move(sources)),
      m_targets(yevo_v2_posts::firstTargets(m_connected)),
      m_follower(new YevoV2PostFollower(m_sources.postDetail, this)) {
    connect(m_follower, &YevoV2PostFollower::updated, this, [this](const YevoV2Post& post) {
        // An update for a carousel that has since been left or replaced is dropped by its id.
        if (m_post && m_post->id == post.id) {
            m_post = post;
            Q_EMIT changed();
        }
    });
    connect(m_follower, &YevoV2PostFollower::stalledChanged, this, &YevoV2CarouselState::changed);
}

QCoro::Task<void> YevoV2CarouselState::loadTopics() {
    return runTopics(QPointer<YevoV2CarouselState>(this));
}

QCoro::Task<void> YevoV2CarouselState::runTopics(QPointer<YevoV2CarouselState> self) {
    if (!self || !self->m_sources.trends) {
        co_return;
    }
    self->m_topicsLoading = true;
    self->m_topicsError.clear();
    Q_EMIT self->changed();
    // An optional, so that a day without trends, an empty list, is told apart from a failed load.
    std::optional<QList<YevoTrendTopic>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<YevoTrendTopic>> reading = self->m_sources.trends();
        loaded = co_await std::move(reading);
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    self->m_topicsLoading = false;
    if (loaded) {
        self->m_topics = std::move(*loaded);
    } else {
        self->m_topicsError = failure;
    }
    Q_EMIT self->changed();
}

void YevoV2CarouselState::tapTopic(std::int64_t id) {
    // A second tap on the selected topic clears it and leaves the slide count as it is.
    if (m_selected && m_selected->id == id) {
        m_selected.reset();
        Q_EMIT changed();
        return;
    }
    const auto found = std::find_if(m_topics.cbegin(), m_topics.cend(), [id](const YevoTrendTopic& t) { return t.id == id; });
    if (found == m_topics.cend()) {
        return;
    }
    // Stored as a copy, so the selection does not depend on m_topics, which a reload replaces.
    // Selecting also overrides the slide count and drops the user's own topic.
    m_selected = *found;
    m_slideCount = yevo_v2_posts::clampSlides(found->suggestedSlideCount);
    m_ownTopic.clear();
    Q_EMIT ownTopicCleared();
    Q_EMIT changed();
}

void YevoV2CarouselState::setSlideCount(int count) {
    m_slideCount = std::clamp(count, 3, 7);
    Q_EMIT changed();
}

// For use during a drag: clamps like setSlideCount, so 9 becomes 7, but emits nothing and leaves
// the redraw to the release.
void YevoV2CarouselState::holdSlideCount(int count) {
    m_slideCount = std::clamp(count, 3, 7);
}

void YevoV2CarouselState::tapTarget(const QString& key) {
    const yevo_v2_kit::TargetTap tap = yevo_v2_kit::tapTarget(m_targets, m_connected, key);
    // The rule yields either a new list of targets or a text saying why nothing changed; the
    // targets are untouched in the second case.
    if (tap.changed) {
        m_targets = *tap.changed;
        Q_EMIT changed();
    } else {
        Q_EMIT toast(tap.toast, false);
    }
}

void YevoV2CarouselState::setAutoPublish(bool on) {
    if (!autoPublishEnabled()) {
        return;
    }
    m_autoPublish = on;
    Q_EMIT changed();
}

boost::json::object YevoV2CarouselState::body() const {
    return yevo_v2_posts::carouselBody(m_selected ? std::optional<std::int64_t>(m_selected->id) : std::nullopt, m_ownTopic,
                                       m_slideCount, m_platform, m_autoPublish, m_targets);
}

QCoro::Task<void> YevoV2CarouselState::generate() {
    return runGenerate(QPointer<YevoV2CarouselState>(this));
}

void YevoV2CarouselState::cancel() {
    if (!m_generating) {
        return;
    }
    // Raised before the request is cancelled: should the waiting coroutine resume inside cancel(),
    // it already finds its run outdated and neither stores a post nor shows a failure.
    ++m_run;
    m_generating = false;
    if (m_cancel) {
        m_cancel->cancel();
        m_cancel.reset();
    }
    Q_EMIT changed();
    Q_EMIT toast(QString::fromLatin1(yevo_v2_posts::kWithdrawn), false);
}

QCoro::Task<void> YevoV2CarouselState::runGenerate(QPointer<YevoV2CarouselState> self) {
    if (!self || self->m_generating || !self->m_sources.generateCarousel) {
        co_return;
    }
    if (!self->m_selected && self->m_ownTopic.trimmed().isEmpty()) {
        Q_EMIT self->toast(QStringLiteral("Pick a trending topic or type your own"), false);
        co_return;
    }
    // Marks this generation. If it is run 1 and the user cancels, m_run becomes 2, and the late
    // answer is discarded below even when a new generation, run 3, is under way.
    const std::uint64_t run = ++self->m_run;
    self->m_generating = true;
    self->m_cancel = CancelHandle::create();
    Q_EMIT self->changed();
    QCoro::Task<yevo_v2_posts::Attempt> sending =
        yevo_v2_posts::attempt(self->m_sources.generateCarousel(self->body(), self->m_cancel));
    const yevo_v2_posts::Attempt outcome = co_await std::move(sending);
    const std::optional<YevoV2Post>& made = outcome.post;
    const QString& failure = outcome.failure;
    if (!self || self->m_run != run) {
        co_return;
    }
    self->m_generating = false;
    // Reached by the current run alone, so it cannot drop the cancel handle of a newer one.
    self->m_cancel.reset();
    if (made) {
        self->m_post = *made;
        self->m_follower->follow(*made);
    }
    Q_EMIT self->changed();
    if (!made) {
        Q_EMIT self->toast(failure, true);
    }
}

QCoro::Task<void> YevoV2CarouselState::retrySlide(std::int64_t slideId) {
    return runRetry(QPointer<YevoV2CarouselState>(this), slideId);
}

QCoro::Task<void> YevoV2CarouselState::runRetry(QPointer<YevoV2CarouselState> self, std::int64_t slideId) {
    if (!self || !self->m_post || !self->m_sources.retrySlide) {
        co_return;
    }
    const std::int64_t id = self->m_post->id;
    // Looked up before waiting, as the post may be replaced meanwhile. Positions count from 0, so
    // position 2 is announced as slide 3.
    std::int64_t position = 0;
    for (const YevoPostSlide& slide : self->m_post->slides) {
        if (slide.id == slideId) {
            position = slide.position;
        }
    }
    QCoro::Task<yevo_v2_posts::Attempt> sending = yevo_v2_posts::attempt(self->m_sources.retrySlide(id, slideId));
    const yevo_v2_posts::Attempt outcome = co_await std::move(sending);
    const std::optional<YevoV2Post>& answer = outcome.post;
    const QString& failure = outcome.failure;
    if (!self) {
        co_return;
    }
    if (!answer) {
        Q_EMIT self->toast(failure, true);
        co_return;
    }
    // The user may have started another carousel during the request; its post must not be
    // overwritten with this answer.
    if (!self->m_post || self->m_post->id != id) {
        co_return;
    }
    self->m_post = *answer;
    self->m_follower->follow(*answer);
    Q_EMIT self->changed();
    Q_EMIT self->toast(QStringLiteral("Re-rendering slide %1").arg(position + 1), false);
}

QCoro::Task<void> YevoV2CarouselState::publish() {
    return runPublish(QPointer<YevoV2CarouselState>(this));
}

QCoro::Task<void> YevoV2CarouselState::runPublish(QPointer<YevoV2CarouselState> self) {
    // Publishing is tracked by post id, so one carousel still being sent does not block publishing
    // the next, while a second tap for the same one does nothing.
    if (!self || !self->m_post || !self->m_sources.publish || self->m_publishing.contains(self->m_post->id)) {
        co_return;
    }
    const std::int64_t id = self->m_post->id;
    QCoro::Task<bool> asking = yevo_v2_posts::allowed(self->m_sources, QString::fromLatin1(yevo_v2_posts::kPublishKey));
    const bool allowed = co_await std::move(asking);
    // The module question can stay open for a while, so everything is tested again: the post may
    // have changed, or another tap may have begun publishing it.
    if (!self || !allowed || !self->m_post || self->m_post->id != id || self->m_publishing.contains(id)) {
        co_return;
    }
    if (self->m_targets.isEmpty()) {
        Q_EMIT self->toast(QStringLiteral("Choose where to publish"), false);
        co_return;
    }
    // A copy, because targets can be tapped during the request and the report has to match those
    // that were sent.
    const QStringList targets = self->m_targets;
    self->m_publishing.insert(id);
    Q_EMIT self->changed();
    QCoro::Task<yevo_v2_posts::Attempt> sending = yevo_v2_posts::attempt(self->m_sources.publish(id, targets));
    const yevo_v2_posts::Attempt outcome = co_await std::move(sending);
    const std::optional<YevoV2Post>& answer = outcome.post;
    const QString& failure = outcome.failure;
    if (!self) {
        co_return;
    }
    // Removed before changed is emitted, whatever the outcome, so that the redraw shows the button
    // ready again. The result is still told by a toast if the user has moved on to another
    // carousel.
    self->m_publishing.remove(id);
    if (answer && self->m_post && self->m_post->id == id) {
        self->m_post = *answer;
    }
    Q_EMIT self->changed();
    if (answer) {
        const yevo_v2_posts::PublishReport report =
            yevo_v2_posts::publishReport(*answer, targets, QStringLiteral("Carousel published"), true);
        Q_EMIT self->toast(report.text, report.failed);
    } else {
        Q_EMIT self->toast(failure, true);
    }
}

void YevoV2CarouselState::copyCaption() {
    if (!m_post || !m_sources.copyText) {
        return;
    }
    try {
        m_sources.copyText(yevo_v2_posts::captionToCopy(*m_post));
        Q_EMIT toast(QStringLiteral("Caption copied"), false);
    } catch (...) {
        Q_EMIT toast(network_failure::text(std::current_exception()), true);
    }
}

void YevoV2CarouselState::buildAnother() {
    // Stopped before the post is dropped, so no more updates are fetched for it. The loaded trends
    // are kept, and the picker can list them at once.
    m_follower->stop();
    m_post.reset();
    m_selected.reset();
    m_ownTopic.clear();
    Q_EMIT ownTopicCleared();
    Q_EMIT changed();
}
