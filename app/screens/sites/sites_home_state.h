// The website studio home as plain state: the dashboard load (a reload keeps the shown dashboard), what
// the body shows, the publish toggle with its busy site, and the rules the page draws by: the stat
// cards, the publication percentage, the health chips, the columns and how many latest sites and leads.
#pragma once

#include "models/sites/zelto_sites_models.h"
#include "screens/sites/sites_screen_kit.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class SitesHomeState : public sites_kit::StateSignal {
public:
    enum class Body { loading, failed, unavailable, hero, dashboard };
    enum class Target { sites, leads, none };
    enum class Tone { green, orange, accent };

    struct StatCard {
        QString label;  // English, shown through the copy
        std::int64_t value = 0;
        Target tap = Target::none;
    };
    struct HealthChip {
        QString text;  // in the current language, numbers filled in
        Tone tone = Tone::green;
        QString icon;
    };

    SitesHomeState();
    ~SitesHomeState();
    SitesHomeState(const SitesHomeState&) = delete;
    SitesHomeState& operator=(const SitesHomeState&) = delete;

    void load();
    // Unpublishes a published site, publishes any other; the site is busy until the reload after it ends.
    void togglePublish(const ZeltoSiteSummary& site);

    [[nodiscard]] Body body() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    [[nodiscard]] const std::optional<ZeltoSitesDashboard>& dashboard() const { return m_dashboard; }
    [[nodiscard]] std::optional<std::int64_t> togglingSite() const { return m_toggling; }
    // Changes with every dashboard that loaded.
    [[nodiscard]] std::uint64_t dashboardSerial() const { return m_serial; }

    [[nodiscard]] static std::vector<StatCard> statCards(const ZeltoSitesDashboard& dashboard);
    // publishedSites / totalSites × 100, halves away from zero (0 without sites).
    [[nodiscard]] static int publishedPercent(const ZeltoSitesDashboard& dashboard);
    [[nodiscard]] static std::vector<HealthChip> healthChips(const ZeltoSitesDashboard& dashboard);
    // 6 from 1000, 3 when wide (700) or from 360, else 2.
    [[nodiscard]] static int statColumns(int width);
    [[nodiscard]] static bool wide(int width) { return width >= 700; }
    [[nodiscard]] static int latestSitesShown(int width) { return wide(width) ? 5 : 3; }
    [[nodiscard]] static int latestLeadsShown(int width) { return wide(width) ? 6 : 4; }
    // The "Domains" quick action: that site's domains with exactly one latest site, else none (the list).
    [[nodiscard]] static std::optional<std::int64_t> domainsSite(const ZeltoSitesDashboard& dashboard);

private:
    static QCoro::Task<void> runLoad(std::weak_ptr<int> alive, SitesHomeState* self);
    static QCoro::Task<void> runToggle(std::weak_ptr<int> alive, SitesHomeState* self, ZeltoSiteSummary site);
    void startLoad();

    bool m_loading = true;
    std::optional<QString> m_error;
    std::optional<ZeltoSitesDashboard> m_dashboard;
    std::optional<std::int64_t> m_toggling;
    std::uint64_t m_serial = 0;
};
