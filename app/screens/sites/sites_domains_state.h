// The custom domains of one site as plain state: the domain list and the builder's limits loaded
// together (a reload keeps the shown domains), adding, verifying (one domain marked at a time) and
// removing, and the DNS records each pending domain needs.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_screen_kit.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SitesDomainsState : public sites_kit::StateSignal {
public:
    enum class Face { loading, failed, content };
    struct DnsRecord {
        QString type;
        QString host;  // "@" when empty
        QString value;
    };
    // The TXT record, then the routing record (type "A" and host "@" unless given); missing values empty.
    [[nodiscard]] static std::vector<DnsRecord> records(const ZeltoSiteDomain& domain);
    [[nodiscard]] static bool verified(const ZeltoSiteDomain& domain) { return domain.status == QLatin1String("verified"); }
    [[nodiscard]] static bool sslActive(const ZeltoSiteDomain& domain) { return domain.sslStatus == QLatin1String("active"); }

    explicit SitesDomainsState(ZeltoSiteDetail site);
    ~SitesDomainsState();
    SitesDomainsState(const SitesDomainsState&) = delete;
    SitesDomainsState& operator=(const SitesDomainsState&) = delete;

    void load();
    // Nothing for a blank field; on success the field empties (fieldCleared) and the list reloads.
    void add(const QString& domain);
    void verify(std::int64_t domainId);
    // Call after the removal was confirmed.
    void remove(std::int64_t domainId);

    [[nodiscard]] Face face() const;
    [[nodiscard]] const ZeltoSiteDetail& site() const { return m_site; }
    // "/sites/" followed by the site's slug.
    [[nodiscard]] QString pathText() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool adding() const { return m_adding; }
    [[nodiscard]] std::optional<std::int64_t> verifyingId() const { return m_verifyingId; }
    [[nodiscard]] const std::optional<QString>& loadError() const { return m_loadError; }
    [[nodiscard]] const QList<ZeltoSiteDomain>& domains() const { return m_domains; }
    [[nodiscard]] bool customDomainsEnabled() const { return m_limits && m_limits->customDomainsEnabled; }
    // Counts the successful adds (the page empties its field when it changes).
    [[nodiscard]] int addedCount() const { return m_added; }

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<int> alive, SitesDomainsState* self);
    static QCoro::Task<void> runAdd(std::weak_ptr<int> alive, SitesDomainsState* self, QString domain);
    static QCoro::Task<void> runVerify(std::weak_ptr<int> alive, SitesDomainsState* self, std::int64_t domainId);
    static QCoro::Task<void> runRemove(std::weak_ptr<int> alive, SitesDomainsState* self, std::int64_t domainId);
    static QCoro::Task<void> verifyAndTell(std::int64_t siteId, std::int64_t domainId);
    // A new load of the list and limits, as the end of a change.
    std::function<QCoro::Task<void>()> reloader(std::weak_ptr<int> alive);
    void startLoad();

    ZeltoSiteDetail m_site;
    bool m_loading = true;
    bool m_adding = false;
    int m_added = 0;
    std::optional<std::int64_t> m_verifyingId;
    std::optional<QString> m_loadError;
    QList<ZeltoSiteDomain> m_domains;
    std::optional<ZeltoSitesLimits> m_limits;
};
