// The content queue's rules, its image timer and its actions.
#include "screens/zelto_media/queue/yevo_queue_state.h"

#include "networks/failure_text.h"
#include "utils/dart_values.h"

#include <stdexcept>

namespace yevo_queue {

bool canPublish(const YevoContentPost& post) {
    if (post.publishStatus == QLatin1String("published")) {
        return false;
    }
    return !(post.platform == QLatin1String("instagram") && !post.hasCompletedImage());
}

// The order decides when several checks hold: a finished picture wins over a failed or pending
// one. The last line tells a blank status (none) from text that the three checks do not recognise
// (other).
ImageRow imageRow(const YevoContentPost& post) {
    if (post.hasCompletedImage()) {
        return ImageRow::completed;
    }
    if (post.isImageFailed()) {
        return ImageRow::failed;
    }
    if (post.isImagePending()) {
        return ImageRow::pending;
    }
    return post.imageGenerationStatus.trimmed().isEmpty() ? ImageRow::none : ImageRow::other;
}

std::optional<QString> imagePill(const YevoContentPost& post) {
    const QString status = post.imageGenerationStatus.trimmed();
    if (status.isEmpty()) {
        return std::nullopt;
    }
    return post.isImageFailed() ? QStringLiteral("FAILED") : status.toUpper();
}

// The age is cut to whole units: 59 s is still "just now", 3599 s gives "59 min ago", 7200 s "2
// hours ago" and 90000 s "1 days ago". A future time makes the seconds negative and falls under
// the first limit.
QString relative(const QString& text, const QDateTime& now) {
    const std::optional<dart::DartDateTime> parsed = text.isEmpty() ? std::nullopt : dart::DartDateTime::tryParse(text);
    if (!parsed) {
        return QStringLiteral("Not synced yet");
    }
    const qint64 seconds = (now.toMSecsSinceEpoch() - parsed->millisecondsSinceEpoch()) / 1000;
    if (seconds < 60) {
        return QStringLiteral("just now");
    }
    if (seconds < 3600) {
        return QStringLiteral("%1 min ago").arg(seconds / 60);
    }
    if (seconds >= 86400) {
        return QStringLiteral("%1 days ago").arg(seconds / 86400);
    }
    return QStringLiteral("%1 hours ago").arg(seconds / 3600);
}

QPair<QString, QString> timeText(const YevoContentPost& post, const QDateTime& now) {
    if (!post.publishedAt.isEmpty()) {
        return {QStringLiteral("Published {value1}"), relative(post.publishedAt, now)};
    }
    if (!post.scheduleAt.isEmpty()) {
        QString when = post.scheduleAt;
        const qsizetype t = when.indexOf(u'T');
        if (t >= 0) {
            when[t] = u' ';
        }
        // The scheduled time is cut out of the text, not parsed or moved to another time zone: 16
        // characters hold the date, the blank and the hours with minutes of an ISO text. A shorter
        // text is kept whole.
        return {QStringLiteral("Scheduled for {value1}"), when.left(16)};
    }
    return {QStringLiteral("Created {value1}"), relative(post.createdAt, now)};
}

QString metaLine(const YevoContentPost& post) {
    QString objective = post.objective;
    objective.replace(u'_', u' ');
    return post.platform.toUpper() + QStringLiteral(" | ") + post.contentType.toUpper() + QStringLiteral(" | ") + objective;
}

QStringList hashtagTexts(const YevoContentPost& post) {
    QStringList out;
    for (const QString& tag : post.hashtags) {
        out.append(tag.startsWith(u'#') ? tag : QStringLiteral("#") + tag);
    }
    return out;
}

QString fullContent(const YevoContentPost& post) {
    QStringList parts;
    for (const QString& part : {post.headline.trimmed(), post.caption.trimmed(), post.callToAction.trimmed()}) {
        if (!part.isEmpty()) {
            parts.append(part);
        }
    }
    const QString tags = hashtagTexts(post).join(u' ');
    if (!tags.trimmed().isEmpty()) {
        parts.append(tags);
    }
    return parts.join(QStringLiteral("\n\n"));
}

// Works as a filter, not a replacement: "Reel / Video" becomes "reelvideo". Slashes, dots and
// blanks are dropped, so they cannot get into a file name through this part; a text with none of
// the kept characters gives an empty string.
QString safePart(const QString& text) {
    QString out;
    for (const QChar c : text.toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-') {
            out.append(c);
        }
    }
    return out;
}

QString downloadName(const YevoContentPost& post) {
    return QStringLiteral("yevo_%1_%2_%3.png").arg(safePart(post.platform), safePart(post.contentType)).arg(post.id);
}

QString shareName(const YevoContentPost& post) {
    return QStringLiteral("yevo_share_%1.png").arg(post.id);
}

}  // namespace yevo_queue

YevoQueueState::YevoQueueState(YevoOverviewData overview, YevoSources sources, QObject* parent)
    : QObject(parent), m_overview(std::move(overview)), m_sources(std::move(sources)) {}

QList<YevoContentPost> YevoQueueState::createdImages() const {
    QList<YevoContentPost> out;
    for (const YevoContentPost& post : m_overview.posts) {
        if (post.hasCompletedImage()) {
            out.append(post);
        }
    }
    return out;
}

void YevoQueueState::start() {
    syncTimer(true);
}

// Brings timer and window in line with m_overview. It runs at the start and after each overview
// that arrives; a visible refresh passes true and so gets the full pending limit again, while a
// silent one keeps the old start.
void YevoQueueState::syncTimer(bool restartWindow) {
    bool pending = false;
    for (const YevoContentPost& post : m_overview.posts) {
        pending = pending || post.isImagePending();
    }
    if (!pending) {
        m_timer.cancel();
        m_pendingSince.reset();
        return;
    }
    if (restartWindow || !m_pendingSince) {
        m_pendingSince = appClock().monotonic();
    }
    // A timer already running is left alone: tick() arms the next one before its own refresh
    // answers, and arming again here would shift that tick.
    if (!m_timer.isPending()) {
        QPointer<YevoQueueState> self(this);
        m_timer = appClock().singleShot(yevo_queue::kRefreshEvery, [self] {
            if (self) {
                self->tick();
            }
        });
    }
}

void YevoQueueState::tick() {
    if (m_pendingSince && appClock().monotonic() - *m_pendingSince >= yevo_queue::kPendingLimit) {
        // Pending for too long: stop following and say so; a visible refresh starts a new window.
        m_pendingSince.reset();
        Q_EMIT toastRequested(QString::fromLatin1(yevo_queue::kStillGenerating), false);
        return;
    }
    // The next tick is armed before the request goes out, so a silent refresh that fails does not
    // end the following; when its answer shows nothing pending, syncTimer() cancels this timer.
    QPointer<YevoQueueState> self(this);
    m_timer = appClock().singleShot(yevo_queue::kRefreshEvery, [self] {
        if (self) {
            self->tick();
        }
    });
    (void)refresh(true);
}

QCoro::Task<void> YevoQueueState::refresh(bool silent) {
    return runRefresh(QPointer<YevoQueueState>(this), silent);
}

// Static, with the state held by QPointer in the coroutine's frame: a plain member coroutine would
// keep a bare `this` that may dangle after an await. runPostCall() and runFile() follow the same
// pattern and test `self` again after each wait.
QCoro::Task<void> YevoQueueState::runRefresh(QPointer<YevoQueueState> self, bool silent) {
    if (!self || (self->m_refreshing && !silent)) {
        co_return;
    }
    // m_refreshing is set ahead of the in-flight test: a visible refresh that joins a silent
    // request turns it visible, so a failure is then shown and a success restarts the pending
    // window.
    if (!silent) {
        self->m_refreshing = true;
        Q_EMIT self->changed();
    }
    if (self->m_inFlight) {
        // One request at a time: the running one's answer serves this refresh too.
        co_return;
    }
    self->m_inFlight = true;
    std::exception_ptr failure;
    std::optional<YevoOverviewData> data;
    try {
        QCoro::Task<YevoOverviewData> reading = self->m_sources.overview();
        data = co_await std::move(reading);
    } catch (...) {
        // The exception is kept rather than shown here, because the state must first be checked
        // and both flags lowered. A silent failure is dropped and leaves the old overview in
        // place.
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    self->m_inFlight = false;
    const bool visible = self->m_refreshing;
    self->m_refreshing = false;
    if (data) {
        self->m_overview = std::move(*data);
        self->syncTimer(visible);
    } else if (visible) {
        Q_EMIT self->toastRequested(network_failure::text(failure), true);
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> YevoQueueState::retryImage(std::int64_t postId) {
    return runPostCall(QPointer<YevoQueueState>(this), postId, false);
}

QCoro::Task<void> YevoQueueState::publish(std::int64_t postId) {
    return runPostCall(QPointer<YevoQueueState>(this), postId, true);
}

QCoro::Task<void> YevoQueueState::runPostCall(QPointer<YevoQueueState> self, std::int64_t postId, bool publish) {
    // A retry holds the action flag, a publication the publishing flag; each refuses a second one.
    if (!self || (publish ? self->m_publishing : self->m_acting)) {
        co_return;
    }
    if (publish) {
        QCoro::Task<bool> asking = yevo_sources::allowed(self->m_sources, QString::fromLatin1(yevo_queue::kPublishKey));
        const bool allowed = co_await std::move(asking);
        // m_publishing is raised only after the permission answer, so a second publish may have
        // got through during the wait; hence the repeated test.
        if (!self || !allowed || self->m_publishing) {
            co_return;
        }
    }
    bool& flag = publish ? self->m_publishing : self->m_acting;
    flag = true;
    Q_EMIT self->changed();
    try {
        QCoro::Task<BaseResponseModelV2> sending = publish ? self->m_sources.publish(postId) : self->m_sources.retryImage(postId);
        (void)co_await std::move(sending);
        if (self) {
            Q_EMIT self->toastRequested(publish ? QStringLiteral("Post published") : QStringLiteral("Image retry started"), false);
            // The flag stays raised while the list is read again, so the cards stay busy until
            // then; if a request is already running, refresh() returns at once and that answer
            // updates the list. A read that fails shows its own toast and does not reach the
            // handler below.
            QCoro::Task<void> refreshing = self->refresh(false);
            co_await std::move(refreshing);
        }
    } catch (...) {
        if (self) {
            Q_EMIT self->toastRequested(network_failure::text(std::current_exception()), true);
        }
    }
    if (self) {
        (publish ? self->m_publishing : self->m_acting) = false;
        Q_EMIT self->changed();
    }
}

QCoro::Task<void> YevoQueueState::share(YevoContentPost post) {
    return runFile(QPointer<YevoQueueState>(this), std::move(post), true);
}

QCoro::Task<void> YevoQueueState::download(YevoContentPost post) {
    return runFile(QPointer<YevoQueueState>(this), std::move(post), false);
}

// Takes the post by value, so a refresh that replaces m_overview during the waits cannot change
// it. Shares m_acting with retryImage(): a retry, a share and a download exclude one another,
// while a publication can run beside them.
QCoro::Task<void> YevoQueueState::runFile(QPointer<YevoQueueState> self, YevoContentPost post, bool share) {
    if (!self || self->m_acting) {
        co_return;
    }
    if (share) {
        QCoro::Task<bool> asking = yevo_sources::allowed(self->m_sources, QString::fromLatin1(yevo_queue::kShareKey));
        const bool allowed = co_await std::move(asking);
        if (!self || !allowed || self->m_acting) {
            co_return;
        }
    }
    self->m_acting = true;
    Q_EMIT self->changed();
    try {
        const QUrl url(post.imageUrl.trimmed(), QUrl::StrictMode);
        // A link without a scheme, such as "img/a.png", is valid as a relative QUrl, so the scheme
        // is tested too. The throws in this block land in the handler below and become a failure
        // toast.
        if (!url.isValid() || url.scheme().isEmpty()) {
            throw std::runtime_error("Image link is invalid");
        }
        QCoro::Task<std::optional<QByteArray>> fetching = self->m_sources.fetchBytes(post.imageUrl.trimmed());
        const std::optional<QByteArray> bytes = co_await std::move(fetching);
        if (!self) {
            co_return;
        }
        if (!bytes) {
            throw std::runtime_error(share ? "Image share download failed" : "Image download failed");
        }
        if (share) {
            const QString path = self->m_sources.saveToTemp(*bytes, yevo_queue::shareName(post));
            self->m_sources.shareFile(path);
        } else {
            const QString path = self->m_sources.saveDownload(*bytes, yevo_queue::downloadName(post));
            Q_EMIT self->toastRequested(QStringLiteral("Image saved: ") + path, false);
        }
    } catch (...) {
        if (self) {
            Q_EMIT self->toastRequested(network_failure::text(std::current_exception()), true);
        }
    }
    if (self) {
        self->m_acting = false;
        Q_EMIT self->changed();
    }
}

// Both copy actions pass through here, so a clipboard call that throws becomes a failure toast and
// the success text is sent only once copyText() has returned.
void YevoQueueState::copy(const QString& text, const QString& done) {
    try {
        m_sources.copyText(text);
        Q_EMIT toastRequested(done, false);
    } catch (...) {
        Q_EMIT toastRequested(network_failure::text(std::current_exception()), true);
    }
}

void YevoQueueState::copyCaption(const YevoContentPost& post) {
    copy(post.caption, QStringLiteral("Caption copied"));
}

void YevoQueueState::copyFullContent(const YevoContentPost& post) {
    copy(yevo_queue::fullContent(post), QStringLiteral("Generated content copied"));
}
