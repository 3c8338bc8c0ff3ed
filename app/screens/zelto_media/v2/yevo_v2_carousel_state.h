// The carousel builder without widgets: the day's trends (loaded, failed, picked), the own topic, the
// slide count (3 … 7), the publish targets and auto-publish, one generation at a time that "Cancel"
// withdraws, the carousel followed while its slides render, a slide's retry, the caption to copy, one
// publication at a time, and "Build another".
#pragma once

#include "models/social/yevo_overview.h"
#include "screens/zelto_media/v2/yevo_v2_post_flow.h"
#include "screens/zelto_media/v2/yevo_v2_post_rules.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>

class YevoV2CarouselState final : public QObject {
    Q_OBJECT
public:
    YevoV2CarouselState(const YevoBrandProfile& profile, QStringList connected, YevoV2PostSources sources,
                        QObject* parent = nullptr);

    [[nodiscard]] bool topicsLoading() const { return m_topicsLoading; }
    [[nodiscard]] const QString& topicsError() const { return m_topicsError; }
    [[nodiscard]] const QList<YevoTrendTopic>& topics() const { return m_topics; }
    [[nodiscard]] const std::optional<YevoTrendTopic>& selected() const { return m_selected; }
    [[nodiscard]] const QString& ownTopic() const { return m_ownTopic; }
    [[nodiscard]] int slideCount() const { return m_slideCount; }
    [[nodiscard]] const QStringList& targets() const { return m_targets; }
    [[nodiscard]] const QStringList& connected() const { return m_connected; }
    [[nodiscard]] bool autoPublish() const { return m_autoPublish; }
    [[nodiscard]] bool autoPublishEnabled() const { return !m_targets.isEmpty(); }
    [[nodiscard]] bool generating() const { return m_generating; }
    [[nodiscard]] const std::optional<YevoV2Post>& post() const { return m_post; }
    [[nodiscard]] bool publishing() const { return m_post && m_publishing.contains(m_post->id); }
    [[nodiscard]] bool stalled() const { return m_follower->stalled(); }
    [[nodiscard]] bool following() const { return m_follower->following(); }

    QCoro::Task<void> loadTopics();
    // The ticked topic again clears it; another is ticked, sets the slide count and empties the own topic.
    void tapTopic(std::int64_t id);
    // Typing keeps a ticked topic (the field holds the text; no redraw).
    void setOwnTopic(const QString& text) { m_ownTopic = text; }
    void setSlideCount(int count);
    // The count as the slider moves: kept without a redraw (the slider is being dragged).
    void holdSlideCount(int count);
    void tapTarget(const QString& key);
    void setAutoPublish(bool on);
    // The generation's body as it would be sent now.
    [[nodiscard]] boost::json::object body() const;

    QCoro::Task<void> generate();
    void cancel();
    QCoro::Task<void> retrySlide(std::int64_t slideId);
    QCoro::Task<void> publish();
    void copyCaption();
    void checkAgain() { m_follower->checkAgain(); }
    void buildAnother();

Q_SIGNALS:
    void changed();
    void ownTopicCleared();
    void toast(const QString& text, bool failure);

private:
    static QCoro::Task<void> runTopics(QPointer<YevoV2CarouselState> self);
    static QCoro::Task<void> runGenerate(QPointer<YevoV2CarouselState> self);
    static QCoro::Task<void> runRetry(QPointer<YevoV2CarouselState> self, std::int64_t slideId);
    static QCoro::Task<void> runPublish(QPointer<YevoV2CarouselState> self);

    QString m_platform;
    QStringList m_connected;
    YevoV2PostSources m_sources;
    bool m_topicsLoading = true;
    QString m_topicsError;
    QList<YevoTrendTopic> m_topics;
    std::optional<YevoTrendTopic> m_selected;
    QString m_ownTopic;
    int m_slideCount = 5;
    QStringList m_targets;
    bool m_autoPublish = false;
    bool m_generating = false;
    std::uint64_t m_run = 0;
    std::shared_ptr<CancelHandle> m_cancel;
    std::optional<YevoV2Post> m_post;
    QSet<std::int64_t> m_publishing;
    YevoV2PostFollower* m_follower;
};
