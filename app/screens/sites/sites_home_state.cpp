// The website studio home's state and rules.
#include "screens/sites/sites_home_state.h"

#include "screens/sites/sites_backend.h"
#include "screens/sites/sites_screen_kit.h"

#include <cmath>

// Loads the website dashboard asynchronously and derives from it what the page draws. load and
// togglePublish each start a static coroutine that holds a weak_ptr to m_alive beside the raw self
// pointer, and self is touched after a wait only while that pointer has not expired. Each step
// ends in changed(), which tells listeners to read body() and the other getters again. The card,
// chip and column rules are static functions of a dashboard or a width, so they need no loaded
// state.
SitesHomeState::SitesHomeState() = default;
SitesHomeState::~SitesHomeState() = default;

void SitesHomeState::load() {
    startLoad();
    QCoro::Task<void> loading = runLoad(m_alive, this);
    (void)loading;
}

void SitesHomeState::startLoad() {
    // A reload over a shown dashboard keeps it on screen.
    m_loading = !m_dashboard.has_value();
    m_error.reset();
    changed();
}

// Failures are kept as text and handled after the try block, so success and failure pass through
// the same alive check before self is used.
QCoro::Task<void> SitesHomeState::runLoad(std::weak_ptr<int> alive, SitesHomeState* self) {
    std::optional<ZeltoSitesDashboard> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<ZeltoSitesDashboard> request = sites_backend::get().dashboard();
        answer = co_await std::move(request);
    } catch (const std::exception& error) {
        failure = sites_kit::errorText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    // A failed reload leaves m_dashboard and m_serial as they were, so body() still shows the old
    // dashboard while error() holds the new failure.
    if (answer) {
        self->m_dashboard = std::move(answer);
        ++self->m_serial;
    } else {
        self->m_error = failure;
    }
    self->m_loading = false;
    self->changed();
}

void SitesHomeState::togglePublish(const ZeltoSiteSummary& site) {
    m_toggling = site.id;
    changed();
    QCoro::Task<void> toggling = runToggle(m_alive, this, site);
    (void)toggling;
}

// The site is taken by value because the reload inside replaces m_dashboard, which may own the
// summary the caller passed.
QCoro::Task<void> SitesHomeState::runToggle(std::weak_ptr<int> alive, SitesHomeState* self, ZeltoSiteSummary site) {
    const SitesBackend& backend = sites_backend::get();
    // The reload is awaited as part of the change, so m_toggling stays set until the fresh
    // dashboard is in or its load has failed.
    QCoro::Task<bool> changing = sites_kit::changeThenReload(
        alive, site.isPublished() ? backend.unpublish(site.id) : backend.publish(site.id), [alive, self] {
            self->startLoad();
            return runLoad(alive, self);
        });
    co_await std::move(changing);
    if (alive.expired()) {
        co_return;
    }
    self->m_toggling.reset();
    self->changed();
}

SitesHomeState::Body SitesHomeState::body() const {
    if (m_loading) {
        return Body::loading;
    }
    if (!m_dashboard) {
        return m_error ? Body::failed : Body::unavailable;
    }
    return m_dashboard->totalSites == 0 ? Body::hero : Body::dashboard;
}

// Drafts also counts unpublished sites: 2 drafts and 1 unpublished site show as 3.
std::vector<SitesHomeState::StatCard> SitesHomeState::statCards(const ZeltoSitesDashboard& d) {
    return {
        {QStringLiteral("Total sites"), d.totalSites, Target::sites},
        {QStringLiteral("Published"), d.publishedSites, Target::sites},
        {QStringLiteral("Drafts"), d.draftSites + d.unpublishedSites, Target::sites},
        {QStringLiteral("Total leads"), d.totalLeads, Target::leads},
        {QStringLiteral("New leads"), d.newLeads, Target::leads},
        {QStringLiteral("AI this month"), d.aiGenerationsMonthSuccess, Target::none},
    };
}

// The cast to double comes before the division, which would otherwise drop the fraction: 1 of 8
// gives 12.5 and so 13. The zero check prevents a division by zero.
int SitesHomeState::publishedPercent(const ZeltoSitesDashboard& d) {
    if (d.totalSites == 0) {
        return 0;
    }
    // std::round rounds halves away from zero.
    return static_cast<int>(std::round(static_cast<double>(d.publishedSites) / static_cast<double>(d.totalSites) * 100.0));
}

namespace {

// The text is translated first and filled afterwards, so a translation may move the placeholder.
// Only its first occurrence is replaced, and a text without it comes back with no number.
QString filled(const QString& english, const QString& placeholder, std::int64_t value) {
    QString text = sites_kit::ui(english);
    const qsizetype at = text.indexOf(placeholder);
    if (at >= 0) {
        text.replace(at, placeholder.size(), QString::number(value));
    }
    return text;
}

}  // namespace

std::vector<SitesHomeState::HealthChip> SitesHomeState::healthChips(const ZeltoSitesDashboard& d) {
    std::vector<HealthChip> chips;
    chips.push_back({filled(QStringLiteral("{percent}% published"), QStringLiteral("{percent}"), publishedPercent(d)), Tone::green,
                     QStringLiteral("trending_up")});
    if (d.totalDomains > 0) {
        QString text = filled(QStringLiteral("{verified}/{total} domains verified"), QStringLiteral("{verified}"), d.verifiedDomains);
        // filled handles one placeholder, so the second is replaced here; 7 is the length of
        // "{total}". With 2 of 3 domains verified the English chip reads "2/3 domains verified" in
        // orange.
        if (const qsizetype at = text.indexOf(QStringLiteral("{total}")); at >= 0) {
            text.replace(at, 7, QString::number(d.totalDomains));
        }
        chips.push_back({text, d.verifiedDomains == d.totalDomains ? Tone::green : Tone::orange, QStringLiteral("public")});
    }
    if (d.pendingDomains > 0) {
        chips.push_back({filled(QStringLiteral("{count} awaiting DNS"), QStringLiteral("{count}"), d.pendingDomains), Tone::orange,
                         QStringLiteral("hub")});
    }
    if (d.sslActiveDomains > 0) {
        chips.push_back({filled(QStringLiteral("{count} SSL active"), QStringLiteral("{count}"), d.sslActiveDomains), Tone::green,
                         QStringLiteral("lock")});
    }
    if (d.newLeads > 0) {
        chips.push_back({filled(QStringLiteral("{count} leads to follow up"), QStringLiteral("{count}"), d.newLeads), Tone::accent,
                         QStringLiteral("people_outline")});
    }
    return chips;
}

int SitesHomeState::statColumns(int width) {
    if (width >= 1000) {
        return 6;
    }
    // The || is evaluated before the ?:, so either test gives 3 columns: 360 gives 3 and 359 gives
    // 2.
    return wide(width) || width >= 360 ? 3 : 2;
}

std::optional<std::int64_t> SitesHomeState::domainsSite(const ZeltoSitesDashboard& d) {
    // The length of the latest list decides, not totalSites, and the check also keeps front() off
    // an empty list.
    if (d.latestSites.size() == 1) {
        return d.latestSites.front().id;
    }
    return std::nullopt;
}


