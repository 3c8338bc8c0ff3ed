// The website builder's dashboard ("zelto-sites/dashboard"): site, lead, domain and AI-generation
// figures, the limits with their usage, and the latest sites. Any value reads as a record of defaults.
#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

struct ZeltoSitesLimits {
    std::optional<std::int64_t> maxSites;  // none: no limit
    std::optional<std::int64_t> maxAiGenerationsMonthly;
    std::int64_t usedSites = 0;
    std::int64_t usedAiGenerations = 0;

    [[nodiscard]] static ZeltoSitesLimits fromJson(const boost::json::value& json);
};

struct ZeltoSiteSummary {
    std::int64_t leadsCount = 0;
    QString name = QStringLiteral("Untitled site");
    QString status = QStringLiteral("draft");

    [[nodiscard]] static ZeltoSiteSummary fromJson(const boost::json::value& json);
    [[nodiscard]] bool isPublished() const { return status == QLatin1String("published"); }
};

struct ZeltoSitesDashboard {
    std::int64_t totalSites = 0;
    std::int64_t publishedSites = 0;
    std::int64_t totalLeads = 0;
    std::int64_t newLeads = 0;
    std::int64_t totalDomains = 0;
    std::int64_t verifiedDomains = 0;
    std::int64_t sslActiveDomains = 0;
    std::int64_t aiGenerationsMonthSuccess = 0;
    ZeltoSitesLimits limits;
    QList<ZeltoSiteSummary> latestSites;

    [[nodiscard]] static ZeltoSitesDashboard fromJson(const boost::json::value& json);
};
