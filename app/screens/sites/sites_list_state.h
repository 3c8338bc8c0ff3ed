// The sites list ("My websites") as plain state: every site loaded in one request (a reload keeps the
// list), the local search, status filter and sort (over the prepared index), the publish toggle with its
// busy site, and deleting a site once confirmed.
#pragma once

#include "models/sites/zelto_sites_list_index.h"
#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_screen_kit.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SitesListState : public sites_kit::StateSignal {
public:
    enum class Body { loading, failed, noSites, noMatches, sites };

    [[nodiscard]] static const QStringList& filters();
    [[nodiscard]] static QString filterLabel(const QString& filter);
    // "updated", "leads", "published" with their menu labels.
    [[nodiscard]] static const QStringList& sorts();
    [[nodiscard]] static QString sortLabel(const QString& sort);
    // Cards a row: 3 from 1100, 2 from 700, else 1.
    [[nodiscard]] static int columns(int width);

    SitesListState();
    ~SitesListState();
    SitesListState(const SitesListState&) = delete;
    SitesListState& operator=(const SitesListState&) = delete;

    void load();
    void setSearch(const QString& search);
    void setFilter(const QString& filter);
    void setSort(const QString& sort);
    void togglePublish(std::int64_t siteId);
    // After the confirmation: DELETE, "Site deleted", then the list again.
    void remove(std::int64_t siteId);

    [[nodiscard]] Body body() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const QList<ZeltoSiteSummary>& sites() const { return m_index.sites(); }
    // The visible sites in order (filter, search, sort).
    [[nodiscard]] std::vector<const ZeltoSiteSummary*> visible() const;
    [[nodiscard]] const ZeltoSiteSummary* site(std::int64_t siteId) const;
    [[nodiscard]] std::optional<std::int64_t> togglingSite() const { return m_toggling; }
    [[nodiscard]] const QString& search() const { return m_search; }
    [[nodiscard]] const QString& filter() const { return m_filter; }
    [[nodiscard]] const QString& sort() const { return m_sort; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<int> alive, SitesListState* self);
    static QCoro::Task<void> runToggle(std::weak_ptr<int> alive, SitesListState* self, std::int64_t siteId, bool published);
    static QCoro::Task<void> runRemove(std::weak_ptr<int> alive, SitesListState* self, std::int64_t siteId);
    void startLoad();

    bool m_loading = true;
    std::optional<QString> m_error;
    ZeltoSitesListIndex m_index;
    std::optional<std::int64_t> m_toggling;
    QString m_search;
    QString m_filter = QStringLiteral("all");
    QString m_sort = QStringLiteral("updated");
};
