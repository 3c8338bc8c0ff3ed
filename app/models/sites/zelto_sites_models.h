// The website builder's records ("zelto-sites/…"): dashboard, limits, sites with their pages and
// sections, domains, leads, templates, theme presets and AI design styles. Immutable values read by
// tolerant readers that never fail: any value (null, a list, a text) reads as a record of defaults.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

// The readers every record below uses, with the back end's loose typing.
namespace zelto_sites_read {

// A copy of an object; anything else is an empty object.
[[nodiscard]] boost::json::object map(const boost::json::value& value);
// `fallback` for null (and a missing key); otherwise the value's text form (numbers in decimal, 2.0 as
// "2.0"). An empty text stays empty.
[[nodiscard]] QString toStr(const boost::json::value* value, const QString& fallback = {});
// An integer as it is; otherwise the integer in the value's text, or 0 (so 2.0 and "2.5" read 0).
[[nodiscard]] std::int64_t toInt(const boost::json::value* value);
// A boolean as it is; a number is true unless 0; the lower-cased text "true"/"1" or "false"/"0";
// anything else (null, missing, "yes", the empty text) is `fallback`.
[[nodiscard]] bool toBool(const boost::json::value* value, bool fallback = false);
// The key of an object, or nullptr.
[[nodiscard]] const boost::json::value* at(const boost::json::object& json, std::string_view key);

}  // namespace zelto_sites_read

struct ZeltoSitesLimits {
    std::optional<std::int64_t> maxSites;  // none: no limit ("max_sites" missing or null)
    std::optional<std::int64_t> maxAiGenerationsMonthly;
    bool customDomainsEnabled = false;  // config "custom_domains"
    std::int64_t usedSites = 0;
    std::int64_t usedAiGenerations = 0;

    // Reads "limits", "usage" and "config" of the data object (the limits answer or the dashboard's).
    [[nodiscard]] static ZeltoSitesLimits fromJson(const boost::json::value& json);
};

struct ZeltoSiteSummary {
    std::int64_t id = 0;
    std::int64_t leadsCount = 0;
    std::int64_t newLeadsCount = 0;
    QString name = QStringLiteral("Untitled site");  // only a missing or null "name" reads this
    QString slug;
    QString status = QStringLiteral("draft");  // "published", "unpublished", "draft" or anything else
    QString publicUrl;
    QString updatedAt;  // ISO time as sent

    [[nodiscard]] static ZeltoSiteSummary fromJson(const boost::json::value& json);
    [[nodiscard]] bool isPublished() const { return status == QLatin1String("published"); }
    // `updatedAt` parsed, or none when it does not parse.
    [[nodiscard]] std::optional<QDateTime> updatedTime() const;
    // `publicUrl`, else "/sites/" followed by the slug.
    [[nodiscard]] QString displayUrl() const;
};

struct ZeltoSiteLead {
    std::int64_t id = 0;
    std::int64_t siteId = 0;
    QString name = QStringLiteral("Website enquiry");
    QString email;
    QString phone;
    QString message;
    QString status = QStringLiteral("new");  // "new" or "read"
    QString createdAt;
    QString siteName;

    [[nodiscard]] static ZeltoSiteLead fromJson(const boost::json::value& json);
    [[nodiscard]] bool isNew() const { return status == QLatin1String("new"); }
};

// One page of leads (the data map of "leads" and "allLeads"): "items", "current_page", "last_page".
struct ZeltoSiteLeadPage {
    QList<ZeltoSiteLead> items;
    std::int64_t currentPage = 0;
    std::int64_t lastPage = 0;

    [[nodiscard]] static ZeltoSiteLeadPage fromJson(const boost::json::value& json);
    [[nodiscard]] bool hasMore() const { return currentPage < lastPage; }
};

struct ZeltoSitesDashboard {
    std::int64_t totalSites = 0;
    std::int64_t publishedSites = 0;
    std::int64_t draftSites = 0;
    std::int64_t unpublishedSites = 0;
    std::int64_t totalLeads = 0;
    std::int64_t newLeads = 0;
    std::int64_t totalDomains = 0;
    std::int64_t verifiedDomains = 0;
    std::int64_t pendingDomains = 0;
    std::int64_t sslActiveDomains = 0;
    std::int64_t aiGenerationsMonthSuccess = 0;
    ZeltoSitesLimits limits;
    QList<ZeltoSiteSummary> latestSites;
    QList<ZeltoSiteLead> latestLeads;

    [[nodiscard]] static ZeltoSitesDashboard fromJson(const boost::json::value& json);
};

// An object's JSON text, read into a tree when asked: a text of its own, or a place in a block of text
// shared with other records (an answer's bytes, kept once for every section read from it).
class ZeltoSiteJsonText {
public:
    ZeltoSiteJsonText() = default;
    explicit ZeltoSiteJsonText(std::string_view text);
    ZeltoSiteJsonText(QByteArray block, qsizetype from, qsizetype size);

    [[nodiscard]] std::string_view text() const {
        return {m_block.constData() + m_from, static_cast<std::size_t>(m_size)};
    }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    // The object the text holds; an empty object for an empty text.
    [[nodiscard]] boost::json::object object() const;

private:
    QByteArray m_block;
    qsizetype m_from = 0;
    qsizetype m_size = 0;
};

// A section's content and settings are kept as the JSON text of their objects (the bulk of a site's
// answer) and read into a tree only where an editor, the section list's preview line or a save needs it.
struct ZeltoSiteSection {
    std::int64_t id = 0;
    QString type;
    bool isVisible = true;
    ZeltoSiteJsonText contentJson;   // "content", else "content_json" when "content" is null; empty: no object
    ZeltoSiteJsonText settingsJson;  // "settings", else "settings_json" when "settings" is null; empty: no object

    // The objects those texts hold (an empty object for none).
    [[nodiscard]] boost::json::object content() const;
    [[nodiscard]] boost::json::object settings() const;
};

struct ZeltoSitePage {
    std::int64_t id = 0;
    QString slug;
    QString title;
    bool isHome = false;
    boost::json::object seo;
    QList<ZeltoSiteSection> sections;
};

struct ZeltoSiteDetail {
    std::int64_t id = 0;
    QString name;
    QString slug;
    QString status = QStringLiteral("draft");
    QString language = QStringLiteral("en");  // "en", "ar" or "both"
    QString aiBrief;
    boost::json::object theme;
    boost::json::object seo;
    boost::json::object settings;
    QList<ZeltoSitePage> pages;

    [[nodiscard]] bool isPublished() const { return status == QLatin1String("published"); }
    [[nodiscard]] bool isBilingual() const { return language == QLatin1String("both"); }
};

struct ZeltoSiteDomain {
    std::int64_t id = 0;
    QString domain;
    QString status;
    QString sslStatus = QStringLiteral("none");
    QString errorMessage;
    boost::json::object instructions;

    [[nodiscard]] static ZeltoSiteDomain fromJson(const boost::json::value& json);
};

struct ZeltoSiteTemplate {
    QString key;
    QString name;
    QString category;
    QString description;
    QString previewImage;
    QString bestFor;
    QStringList tags;

    [[nodiscard]] static ZeltoSiteTemplate fromJson(const boost::json::value& json);
};

struct ZeltoSiteThemePreset {
    QString key;
    QString name;
    QString description;
    QStringList bestFor;
    boost::json::object preview;   // "primary", "background", "surface", "text"
    boost::json::object theme;     // the design tokens the preset applies
    boost::json::object settings;  // "density"

    [[nodiscard]] static ZeltoSiteThemePreset fromJson(const boost::json::value& json);
    // The three built-in presets, built once and shared.
    [[nodiscard]] static const QList<ZeltoSiteThemePreset>& fallbacks();
};

struct ZeltoSiteAiDesignPrompt {
    QString key;
    QString title;
    QString subtitle;
    QString bestFor;
    QString prompt;

    [[nodiscard]] static ZeltoSiteAiDesignPrompt fromJson(const boost::json::value& json);
    // The eight built-in design styles, built once and shared.
    [[nodiscard]] static const QList<ZeltoSiteAiDesignPrompt>& fallbacks();
};
