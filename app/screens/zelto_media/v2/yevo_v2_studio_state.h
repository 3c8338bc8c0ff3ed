// The post studio without widgets: the form (picture source, platform, goal, switches, photo, texts and
// publish targets), one generation at a time that "Cancel" withdraws, the post followed while its picture
// renders, one publication of it at a time, and "Create another".
#pragma once

#include "models/social/yevo_overview.h"
#include "screens/zelto_media/v2/yevo_v2_post_flow.h"
#include "screens/zelto_media/v2/yevo_v2_post_rules.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

class YevoV2StudioState final : public QObject {
    Q_OBJECT
public:
    YevoV2StudioState(const YevoBrandProfile& profile, QStringList connected, YevoV2PostSources sources,
                      QObject* parent = nullptr);

    [[nodiscard]] const yevo_v2_posts::StudioInputs& inputs() const { return m_in; }
    [[nodiscard]] const QStringList& connected() const { return m_connected; }
    void setSource(yevo_v2_posts::Source source);
    void setPlatform(const QString& platform);
    void setGoal(const QString& goal);
    void setGenerateImage(bool on);
    void setPhotoMode(const QString& mode);
    void setAutoPublish(bool on);
    // The texts change without a redraw (the fields hold them).
    void setBrief(const QString& text) { m_in.brief = text; }
    void setNotes(const QString& text) { m_in.notes = text; }
    void setInstruction(const QString& text) { m_in.instruction = text; }
    // A tap on a target chip: a new choice, or "Connect … first".
    void tapTarget(const QString& key);
    // Auto-publish can be switched only with a target chosen.
    [[nodiscard]] bool autoPublishEnabled() const { return !m_in.targets.isEmpty(); }

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const std::optional<YevoV2Post>& post() const { return m_post; }
    [[nodiscard]] bool publishing() const { return m_post && m_publishing.contains(m_post->id); }
    [[nodiscard]] bool stalled() const { return m_follower->stalled(); }
    [[nodiscard]] bool following() const { return m_follower->following(); }
    // "Waiting for image…" (disabled) while the picture renders, else "Publish".
    [[nodiscard]] QString publishLabel() const;
    [[nodiscard]] bool publishEnabled() const;

    QCoro::Task<void> pickPhoto();
    QCoro::Task<void> generate();
    // Withdraws the generation under way.
    void cancel();
    QCoro::Task<void> publish();
    void checkAgain() { m_follower->checkAgain(); }
    void createAnother();

Q_SIGNALS:
    void changed();
    // The three texts were emptied.
    void textsCleared();
    // An English text, or a failure's own text.
    void toast(const QString& text, bool failure);

private:
    static QCoro::Task<void> runPick(QPointer<YevoV2StudioState> self);
    static QCoro::Task<void> runGenerate(QPointer<YevoV2StudioState> self);
    static QCoro::Task<void> runPublish(QPointer<YevoV2StudioState> self);

    QStringList m_connected;
    YevoV2PostSources m_sources;
    yevo_v2_posts::StudioInputs m_in;
    bool m_busy = false;
    std::uint64_t m_run = 0;
    std::shared_ptr<CancelHandle> m_cancel;
    std::optional<YevoV2Post> m_post;
    QSet<std::int64_t> m_publishing;
    YevoV2PostFollower* m_follower;
};
