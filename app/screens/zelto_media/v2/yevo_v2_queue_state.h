// The content queue without widgets: the first page of posts of the chosen format (an answer for a
// format no longer chosen is dropped), the loading and failure states, and one publication per post at
// a time, to the post's own targets or else the connected ones.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_post_flow.h"
#include "screens/zelto_media/v2/yevo_v2_post_rules.h"

#include <QObject>
#include <QPointer>
#include <QSet>

class YevoV2QueueState final : public QObject {
    Q_OBJECT
public:
    YevoV2QueueState(QStringList connected, YevoV2PostSources sources, QObject* parent = nullptr);

    // The filter chips: (format key, English label), "All" first.
    [[nodiscard]] static const QList<QPair<QString, QString>>& formats();

    [[nodiscard]] const QList<YevoV2Post>& posts() const { return m_posts; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const QString& errorText() const { return m_errorText; }
    [[nodiscard]] const QString& format() const { return m_format; }
    [[nodiscard]] bool publishing(std::int64_t id) const { return m_publishing.contains(id); }

    // A chip: chooses its format and loads again, also when it is chosen already.
    QCoro::Task<void> chooseFormat(QString format);
    QCoro::Task<void> load(bool silent = false);
    QCoro::Task<void> publish(std::int64_t id);

Q_SIGNALS:
    void changed();
    void toast(const QString& text, bool failure);

private:
    static QCoro::Task<void> runLoad(QPointer<YevoV2QueueState> self, bool silent);
    static QCoro::Task<void> runPublish(QPointer<YevoV2QueueState> self, std::int64_t id);

    QStringList m_connected;
    YevoV2PostSources m_sources;
    QList<YevoV2Post> m_posts;
    bool m_loading = true;
    QString m_errorText;
    QString m_format;
    QSet<std::int64_t> m_publishing;
};
