/*
 * Holds the form's inputs, the one post made from them and the publications under way, and reports
 * through `changed` and `toast`. `generate` stores the new post and hands it to the follower,
 * whose updates replace it for as long as the ids match; `publish` then sends that post's id with
 * the chosen targets. The coroutines hold the object weakly and test after each wait whether it,
 * and what they started from, is still current. `m_run` numbers the generations so that a
 * withdrawn one can be told from the current one.
 */
#include "screens/zelto_media/v2/yevo_v2_studio_state.h"

#include "networks/failure_text.h"
#include "screens/zelto_media/v2/yevo_v2_kit_rules.h"
#include "utils/cancel_handle.h"

#include <boost/json.hpp>

// The follower takes `postDetail` from the member, because the parameter `sources` has been moved
// from by then.
YevoV2StudioState::YevoV2StudioState(const YevoBrandProfile& profile, QStringList connected, YevoV2PostSources sources,
                                     QObject* parent)
    : QObject(parent),
      m_connected(std::move(connected)),
      m_sources(std::move(sources)),
      m_follower(new YevoV2PostFollower(m_sources.postDetail, this)) {
    m_in.platform = yevo_v2_posts::platformOf(profile);
    m_in.targets = yevo_v2_posts::firstTargets(m_connected);
    connect(m_follower, &YevoV2PostFollower::updated, this, [this](const YevoV2Post& post) {
        // An update for another post, or one arriving after `createAnother` has emptied `m_post`,
        // is ignored.
        if (m_post && m_post->id == post.id) {
            m_post = post;
            Q_EMIT changed();
        }
    });
    connect(m_follower, &YevoV2PostFollower::stalledChanged, this, &YevoV2StudioState::changed);
}

void YevoV2StudioState::setSource(yevo_v2_posts::Source source) {
    m_in.source = source;
    Q_EMIT changed();
}

void YevoV2StudioState::setPlatform(const QString& platform) {
    m_in.platform = platform;
    Q_EMIT changed();
}

void YevoV2StudioState::setGoal(const QString& goal) {
    m_in.goal = goal;
    Q_EMIT changed();
}

void YevoV2StudioState::setGenerateImage(bool on) {
    m_in.generateImage = on;
    Q_EMIT changed();
}

void YevoV2StudioState::setPhotoMode(const QString& mode) {
    m_in.photoMode = mode;
    Q_EMIT changed();
}

void YevoV2StudioState::setAutoPublish(bool on) {
    if (!autoPublishEnabled()) {
        return;
    }
    m_in.autoPublish = on;
    Q_EMIT changed();
}

// The rule gives either a complete new target list, which replaces the old one, or a message
// saying why nothing changed.
void YevoV2StudioState::tapTarget(const QString& key) {
    const yevo_v2_kit::TargetTap tap = yevo_v2_kit::tapTarget(m_in.targets, m_connected, key);
    if (tap.changed) {
        m_in.targets = *tap.changed;
        Q_EMIT changed();
    } else {
        Q_EMIT toast(tap.toast, false);
    }
}

QString YevoV2StudioState::publishLabel() const {
    return m_post && m_post->isImageWorking() ? QStringLiteral("Waiting for image…") : QStringLiteral("Publish");
}

bool YevoV2StudioState::publishEnabled() const {
    return m_post && !m_post->isImageWorking() && !publishing();
}

QCoro::Task<void> YevoV2StudioState::pickPhoto() {
    return runPick(QPointer<YevoV2StudioState>(this));
}

QCoro::Task<void> YevoV2StudioState::runPick(QPointer<YevoV2StudioState> self) {
    QCoro::Task<bool> asking = yevo_v2_posts::allowed(self->m_sources, QString::fromLatin1(yevo_v2_posts::kUploadKey));
    const bool allowed = co_await std::move(asking);
    // The upload key is asked first, so without permission neither the source question nor the
    // picker appears.
    if (!self || !allowed || !self->m_sources.pickPhoto) {
        co_return;
    }
    // Without a `chooseSource` function the gallery is used. An empty answer to that question ends
    // the pick, and an empty pick keeps the earlier photo.
    bool camera = false;
    if (self->m_sources.chooseSource) {
        QCoro::Task<std::optional<bool>> choosing = self->m_sources.chooseSource();
        const std::optional<bool> chosen = co_await std::move(choosing);
        if (!self || !chosen) {
            co_return;
        }
        camera = *chosen;
    }
    try {
        QCoro::Task<std::optional<QByteArray>> picking = self->m_sources.pickPhoto(camera);
        const std::optional<QByteArray> picked = co_await std::move(picking);
        if (self && picked) {
            self->m_in.photo = *picked;
            Q_EMIT self->changed();
        }
    } catch (...) {
        const QString text = network_failure::text(std::current_exception());
        if (self) {
            Q_EMIT self->toast(text, true);
        }
    }
}

QCoro::Task<void> YevoV2StudioState::generate() {
    return runGenerate(QPointer<YevoV2StudioState>(this));
}

void YevoV2StudioState::cancel() {
    if (!m_busy) {
        return;
    }
    // Raising the number makes the waiting `runGenerate` outdated: started as run 4, it finds 5 on
    // return and leaves without a toast or a change. A new generation may start at once as run 6,
    // and the old one cannot clear its busy flag.
    ++m_run;
    m_busy = false;
    if (m_cancel) {
        m_cancel->cancel();
        m_cancel.reset();
    }
    Q_EMIT changed();
    Q_EMIT toast(QString::fromLatin1(yevo_v2_posts::kWithdrawn), false);
}

QCoro::Task<void> YevoV2StudioState::runGenerate(QPointer<YevoV2StudioState> self) {
    if (!self || self->m_busy) {
        co_return;
    }
    if (self->m_in.source == yevo_v2_posts::Source::myPhoto && self->m_in.photo.isEmpty()) {
        Q_EMIT self->toast(QStringLiteral("Add a photo first"), false);
        co_return;
    }
    const bool fromPhoto = self->m_in.source == yevo_v2_posts::Source::myPhoto;
    // Refers to a function inside `m_sources`, so it is used only before the first wait, while the
    // object is known to exist.
    const YevoV2PostSources::Generation& call = fromPhoto ? self->m_sources.generateFromImage : self->m_sources.generate;
    if (!call) {
        co_return;
    }
    const std::uint64_t run = ++self->m_run;
    // Set before the first suspension, so a second tap returns at the top, and before `changed`,
    // so the rebuilt form shows the spinner.
    self->m_busy = true;
    self->m_cancel = CancelHandle::create();
    Q_EMIT self->changed();
    QCoro::Task<yevo_v2_posts::Attempt> sending =
        yevo_v2_posts::attempt(call(yevo_v2_posts::studioBody(self->m_in), self->m_cancel));
    const yevo_v2_posts::Attempt outcome = co_await std::move(sending);
    const std::optional<YevoV2Post>& made = outcome.post;
    const QString& failure = outcome.failure;
    if (!self || self->m_run != run) {
        co_return;
    }
    self->m_busy = false;
    self->m_cancel.reset();
    // A failed attempt leaves `m_post` and the inputs as they were, so the same form can be sent
    // again.
    if (made) {
        self->m_post = *made;
        self->m_follower->follow(*made);
    }
    Q_EMIT self->changed();
    if (!made) {
        Q_EMIT self->toast(failure, true);
    }
}

QCoro::Task<void> YevoV2StudioState::publish() {
    return runPublish(QPointer<YevoV2StudioState>(this));
}

QCoro::Task<void> YevoV2StudioState::runPublish(QPointer<YevoV2StudioState> self) {
    if (!self || !self->m_post || !self->m_sources.publish) {
        co_return;
    }
    if (self->m_in.targets.isEmpty()) {
        Q_EMIT self->toast(QStringLiteral("Choose where to publish"), false);
        co_return;
    }
    const std::int64_t id = self->m_post->id;
    if (self->m_publishing.contains(id)) {
        co_return;
    }
    QCoro::Task<bool> asking = yevo_v2_posts::allowed(self->m_sources, QString::fromLatin1(yevo_v2_posts::kPublishKey));
    const bool allowed = co_await std::move(asking);
    // During the permission question the post may have been dropped or replaced, or another call
    // may have started publishing it, so each condition is tested again against the id noted
    // before the wait.
    if (!self || !allowed || !self->m_post || self->m_post->id != id || self->m_publishing.contains(id)) {
        co_return;
    }
    // A copy, so targets tapped while the request runs affect neither it nor the report.
    const QStringList targets = self->m_in.targets;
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
    // The answer is stored only if its post is still the current one. The toast appears either
    // way, even after the user has gone on to another post.
    if (answer && self->m_post && self->m_post->id == id) {
        self->m_post = *answer;
    }
    Q_EMIT self->changed();
    if (answer) {
        const yevo_v2_posts::PublishReport report = yevo_v2_posts::publishReport(*answer, targets, QStringLiteral("Published"));
        Q_EMIT self->toast(report.text, report.failed);
    } else {
        Q_EMIT self->toast(failure, true);
    }
}

// Stops the follower first, then clears the post, the photo and the texts. Source, platform, goal,
// targets, photo mode and the switches keep their values for the next post.
void YevoV2StudioState::createAnother() {
    m_follower->stop();
    m_post.reset();
    m_in.photo.clear();
    m_in.brief.clear();
    m_in.notes.clear();
    m_in.instruction.clear();
    Q_EMIT textsCleared();
    Q_EMIT changed();
}
