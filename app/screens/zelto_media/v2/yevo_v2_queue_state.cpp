/*
 * Loads posts for the chosen format and publishes single posts, telling its listeners through
 * `changed` and `toast`. The public calls hand a QPointer to static coroutines, which test it
 * after a wait before touching a member, since the object can be destroyed meanwhile. Loading and
 * publishing may overlap: a load replaces `m_posts` as a whole, while a publication finds its post
 * by id again each time it needs it.
 */
#include "screens/zelto_media/v2/yevo_v2_queue_state.h"

#include "networks/failure_text.h"

#include <algorithm>

YevoV2QueueState::YevoV2QueueState(QStringList connected, YevoV2PostSources sources, QObject* parent)
    : QObject(parent), m_connected(std::move(connected)), m_sources(std::move(sources)) {}

const QList<QPair<QString, QString>>& YevoV2QueueState::formats() {
    static const QList<QPair<QString, QString>> all{
        {QString(), QStringLiteral("All")},
        {QStringLiteral("carousel"), QStringLiteral("Carousels")},
        {QStringLiteral("single"), QStringLiteral("Single")},
        {QStringLiteral("user_image"), QStringLiteral("My photos")},
    };
    return all;
}

// The format is stored before `load()`, because `runLoad` copies it at its start and compares the
// copy on return.
QCoro::Task<void> YevoV2QueueState::chooseFormat(QString format) {
    m_format = std::move(format);
    return load();
}

QCoro::Task<void> YevoV2QueueState::load(bool silent) {
    return runLoad(QPointer<YevoV2QueueState>(this), silent);
}

QCoro::Task<void> YevoV2QueueState::runLoad(QPointer<YevoV2QueueState> self, bool silent) {
    if (!self || !self->m_sources.posts) {
        co_return;
    }
    if (!silent) {
        self->m_loading = true;
        Q_EMIT self->changed();
    }
    const QString format = self->m_format;
    // Stays empty on failure, so a failure differs from an empty list, which counts as success and
    // clears the error.
    std::optional<QList<YevoV2Post>> loaded;
    QString failure;
    try {
        QCoro::Task<QList<YevoV2Post>> reading = self->m_sources.posts(format);
        loaded = co_await std::move(reading);
    } catch (...) {
        failure = network_failure::text(std::current_exception());
    }
    // An answer for a format no longer chosen is dropped: the load of the chosen one follows it.
    if (!self || self->m_format != format) {
        co_return;
    }
    // Cleared after a silent load too: the flag starts as true, so even a silent first load ends
    // the loading state. A failed load keeps the earlier posts.
    self->m_loading = false;
    if (loaded) {
        self->m_posts = std::move(*loaded);
        self->m_errorText.clear();
    } else if (!silent) {
        self->m_errorText = failure;
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> YevoV2QueueState::publish(std::int64_t id) {
    return runPublish(QPointer<YevoV2QueueState>(this), id);
}

QCoro::Task<void> YevoV2QueueState::runPublish(QPointer<YevoV2QueueState> self, std::int64_t id) {
    if (!self || !self->m_sources.publish || self->m_publishing.contains(id)) {
        co_return;
    }
    QCoro::Task<bool> asking = yevo_v2_posts::allowed(self->m_sources, QString::fromLatin1(yevo_v2_posts::kPublishKey));
    const bool allowed = co_await std::move(asking);
    // Tested again because the id is inserted only further down: two quick taps on one post can
    // both pass the first test while permission is being asked.
    if (!self || !allowed || self->m_publishing.contains(id)) {
        co_return;
    }
    // Looked up after the wait, as a load may have replaced the list. `found` isn't used past the
    // next suspension.
    const auto found = std::find_if(self->m_posts.cbegin(), self->m_posts.cend(), [id](const YevoV2Post& p) { return p.id == id; });
    if (found == self->m_posts.cend()) {
        co_return;
    }
    const QStringList targets = yevo_v2_posts::queueTargets(*found, self->m_connected);
    if (targets.isEmpty()) {
        Q_EMIT self->toast(QStringLiteral("Connect a platform first"), false);
        co_return;
    }
    self->m_publishing.insert(id);
    Q_EMIT self->changed();
    QCoro::Task<yevo_v2_posts::Attempt> sending = yevo_v2_posts::attempt(self->m_sources.publish(id, targets));
    const yevo_v2_posts::Attempt outcome = co_await std::move(sending);
    const std::optional<YevoV2Post>& answer = outcome.post;
    const QString& failure = outcome.failure;
    if (!self) {
        co_return;
    }
    self->m_publishing.remove(id);
    if (answer) {
        // If the format changed meanwhile and the post has left the list, nothing is replaced, but
        // the toast still reports the result.
        for (YevoV2Post& post : self->m_posts) {
            if (post.id == id) {
                post = *answer;
            }
        }
    }
    Q_EMIT self->changed();
    if (answer) {
        const yevo_v2_posts::PublishReport report = yevo_v2_posts::publishReport(*answer, targets, QStringLiteral("Published"));
        Q_EMIT self->toast(report.text, report.failed);
    } else {
        Q_EMIT self->toast(failure, true);
    }
}
