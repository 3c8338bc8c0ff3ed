// The official directory's page state: the loaded members, the search and the three filters, the ranked
// matches and their grid, the count line and the load with its generation (late answers are dropped).
#pragma once

#include "models/qova/qova_directory.h"
#include "networks/qova/qova_directory_api.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

class QovaNetworkState final : public QObject {
    Q_OBJECT
public:
    enum class Area { loading, failed, noMembers, noMatches, grid };

    explicit QovaNetworkState(QovaDirectoryApi api, QObject* parent = nullptr);
    // Drops every answer still on its way.
    ~QovaNetworkState() override;

    void load();
    void clear();
    void setQuery(const QString& query);
    void setDeveloper(const QString& developer);
    void setLanguage(const QString& language);
    void setVideoOnly(bool on);

    [[nodiscard]] const QovaDirectoryApi& api() const { return m_api; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::vector<QovaMember>& members() const { return m_index.members(); }
    [[nodiscard]] const std::vector<const QovaMember*>& matches() const { return m_matches; }
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] const QString& developer() const { return m_developer; }
    [[nodiscard]] const QString& language() const { return m_language; }
    [[nodiscard]] bool videoOnly() const { return m_videoOnly; }
    [[nodiscard]] Area area() const;
    // The loaded developers and languages (with the selected one), sorted by character code.
    [[nodiscard]] QStringList developerOptions() const;
    [[nodiscard]] QStringList languageOptions() const;
    // Whether "Clear filters" shows.
    [[nodiscard]] bool filtered() const;
    // "Showing 3 of 180 managers · 12 developers", each word through the network's copy.
    [[nodiscard]] QString countLine() const;
    [[nodiscard]] const QovaMember* member(const QString& zeltoId) const;

    // 3 columns from 1100, 2 from 760, else 1.
    [[nodiscard]] static int columns(int width);
    // The rows of `count` cells in `columns` columns.
    [[nodiscard]] static int rows(int count, int columns);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<QovaNetworkState> self, quint64 generation, QovaDirectoryApi api);
    void refilter();

    QovaDirectoryApi m_api;
    // The loaded members in folded-name order, ready for the filter at every keystroke.
    QovaMemberIndex m_index;
    std::vector<const QovaMember*> m_matches;
    QString m_query;
    QString m_developer;
    QString m_language;
    bool m_videoOnly = false;
    bool m_loading = true;
    bool m_failed = false;
    quint64 m_generation = 0;
};
