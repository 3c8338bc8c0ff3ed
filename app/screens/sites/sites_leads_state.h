// The website leads inbox as plain state: one site's leads (filtered and searched here, page by page)
// or every site's (the server filters and searches), the 400 ms search pause on the app clock, "Load
// more", opening a lead (a new one is marked read on its site) and the empty texts. Every first-page
// load starts a new list: a later answer of an older list, and a "Load more" page asked for an older
// list, are dropped.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_screen_kit.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SitesLeadsState : public sites_kit::StateSignal {
public:
    enum class Body { loading, failed, empty, rows };
    static constexpr std::chrono::milliseconds kSearchDelay{400};

    // Whether a lead of a site's page is shown for the filter ("all", "new", "read") and the search
    // (trimmed, lower-cased, in the name, phone or e-mail).
    [[nodiscard]] static bool matches(const ZeltoSiteLead& lead, const QString& filter, const QString& search);
    [[nodiscard]] static const QStringList& filters();
    [[nodiscard]] static QString filterLabel(const QString& filter);
    // The WhatsApp greeting of the lead sheet.
    [[nodiscard]] static QString whatsAppText(const ZeltoSiteLead& lead);

    // No site: every site's leads.
    explicit SitesLeadsState(std::optional<std::int64_t> siteId);
    ~SitesLeadsState();
    SitesLeadsState(const SitesLeadsState&) = delete;
    SitesLeadsState& operator=(const SitesLeadsState&) = delete;

    [[nodiscard]] bool allSites() const { return !m_siteId.has_value(); }
    [[nodiscard]] QString title() const;

    // Page 1 of a new list, or (more) the next page of the current list.
    void load(bool more = false);
    // A typed change of the search: page 1 again, 400 ms after the last one.
    void setSearch(const QString& search);
    void setFilter(const QString& filter);
    // A tapped lead: a new one is marked read (not waited for); the page shows its sheet.
    void open(const ZeltoSiteLead& lead);
    // Marks the lead read on its site (this inbox's site, else the lead's own; nothing for 0), then page 1.
    void markRead(const ZeltoSiteLead& lead);

    [[nodiscard]] Body body() const;
    [[nodiscard]] bool loading() const { return m_running > 0; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::vector<ZeltoSiteLead>& leads() const { return m_leads; }
    // Changes whenever the leads are replaced (a first page): within one epoch leads are only appended,
    // so what was made for the lead at an index of an epoch still stands for it.
    [[nodiscard]] std::uint64_t epoch() const { return m_epoch; }
    [[nodiscard]] std::int64_t currentPage() const { return m_currentPage; }
    [[nodiscard]] std::int64_t lastPage() const { return m_lastPage; }
    [[nodiscard]] bool hasMore() const { return m_currentPage < m_lastPage; }
    [[nodiscard]] const QString& filter() const { return m_filter; }
    [[nodiscard]] const QString& search() const { return m_search; }
    [[nodiscard]] QString emptyTitle() const;
    [[nodiscard]] QString emptyText() const;
    [[nodiscard]] const ZeltoSiteLead* leadOf(const QString& key) const;
    // The place of the first lead keyed `key` (sites_kit::leadKey), by an index made with the list's
    // first page and extended with each page after it.
    [[nodiscard]] std::optional<std::size_t> indexOf(const QString& key) const;

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<int> alive, SitesLeadsState* self, bool more, int page,
                                     std::uint64_t generation);
    static QCoro::Task<void> runMarkRead(std::weak_ptr<int> alive, SitesLeadsState* self, std::int64_t siteId,
                                         std::int64_t leadId);

    std::optional<std::int64_t> m_siteId;
    int m_running = 0;
    std::optional<QString> m_error;
    // Adds the leads from `from` on to the index of keys.
    void indexFrom(std::size_t from);

    std::vector<ZeltoSiteLead> m_leads;
    // The first lead of each key, by its place in m_leads.
    QHash<QString, std::size_t> m_firstOfKey;
    std::uint64_t m_epoch = 0;
    std::int64_t m_currentPage = 1;
    std::int64_t m_lastPage = 1;
    QString m_search;
    QString m_filter = QStringLiteral("all");
    std::uint64_t m_generation = 0;
    TimerHandle m_debounce;
};
