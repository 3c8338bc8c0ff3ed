// Tolerant readers of the website builder's records and the built-in presets and design styles.
#include "models/sites/zelto_sites_models.h"

#include "models/sites/zelto_sites_utils.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace zelto_sites_read {

// The caller owns the copy, which suits a record that keeps the object; code that just looks
// inside uses the view functions below.
boost::json::object map(const boost::json::value& value) {
    return value.is_object() ? value.get_object() : boost::json::object();
}

const boost::json::value* at(const boost::json::object& json, std::string_view key) {
    return json.if_contains(key);
}

QString toStr(const boost::json::value* value, const QString& fallback) {
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    return json_read::textForm(*value);
}

std::int64_t toInt(const boost::json::value* value) {
    if (value == nullptr) {
        return 0;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // An unsigned value above the signed range is held at the maximum, since a plain cast
        // would turn it negative: 9223372036854775808 reads as 9223372036854775807.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value->get_uint64(), INT64_MAX));
    }
    if (value->is_double() || value->is_bool()) {
        return 0;  // "2.0", "true": not integer texts
    }
    // A text holding a signed decimal integer (blanks around it allowed), else 0.
    const QString text = toStr(value).trimmed();
    bool ok = false;
    // Null arrives here as an empty text and fails to parse, so it gives 0. " 12 " gives 12, "2.5"
    // gives 0, and a text too large for 64 bits also gives 0, not the maximum that a large
    // unsigned number gets above.
    const qlonglong parsed = text.toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

bool toBool(const boost::json::value* value, bool fallback) {
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    // Numbers are tested against zero, so 2 is true here, while the text "2" further down matches
    // neither list and gives the fallback.
    if (value->is_int64()) {
        return value->get_int64() != 0;
    }
    if (value->is_uint64()) {
        return value->get_uint64() != 0;
    }
    if (value->is_double()) {
        return value->get_double() != 0.0;
    }
    // The text is lower-cased but not trimmed: "TRUE" is true, while " true " gives the fallback.
    // Null comes through here as an empty text and ends at the fallback too.
    const QString text = toStr(value).toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) {
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")) {
        return false;
    }
    return fallback;
}

}  // namespace zelto_sites_read

namespace {


// A copy, for the fields that records store as objects of their own, such as a domain's
// instructions; these stay valid after the parsed answer is gone.
boost::json::object siteObjectAt(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr ? zelto_sites_read::map(*value) : boost::json::object();
}

// A nested object by reference (no copy) for the readers that only look into it.
const boost::json::object& siteViewAt(const boost::json::object& json, std::string_view key) {
    // The static object gives the reference something to point at after the return, where a
    // temporary would dangle. A result found in the tree is valid just as long as `json` is, so
    // callers use it within one fromJson and store nothing that refers to it.
    static const boost::json::object empty;
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_object() ? value->get_object() : empty;
}

// The entry step of the fromJson readers below. A root that is null, a list or a text acts as an
// object without keys, so each field falls to its default and the readers need no check of their
// own.
const boost::json::object& siteView(const boost::json::value& value) {
    static const boost::json::object empty;
    return value.is_object() ? value.get_object() : empty;
}

// if_contains gives nullptr for a missing key, which toStr treats like null, so both cases reach
// the fallback without a test here.
QString siteStr(const boost::json::object& json, std::string_view key, const QString& fallback = {}) {
    return zelto_sites_read::toStr(json.if_contains(key), fallback);
}

std::int64_t siteInt(const boost::json::object& json, std::string_view key) {
    return zelto_sites_read::toInt(json.if_contains(key));
}

// None and 0 mean different things to the caller: a missing or null limit is none, but one that is
// present and unreadable, such as "many", is 0. Keep the null test ahead of toInt, which would
// turn null into 0 as well.
std::optional<std::int64_t> siteLimit(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return zelto_sites_read::toInt(value);
}

// Record must have a static fromJson taking a JSON value. An element of the wrong type is not
// skipped but becomes a record of defaults, so positions match the array: [{"id": 5}, null] gives
// records with ids 5 and 0. A value that is not an array gives an empty list.
template <class Record>
QList<Record> siteListAt(const boost::json::object& json, std::string_view key) {
    QList<Record> records;
    const boost::json::value* value = json.if_contains(key);
    if (value != nullptr && value->is_array()) {
        records.reserve(static_cast<qsizetype>(value->get_array().size()));
        for (const boost::json::value& element : value->get_array()) {
            records.append(Record::fromJson(element));
        }
    }
    return records;
}

// Null elements stay as empty texts, so positions are kept: ["a", null, 3] gives "a", "" and "3".
QStringList siteTextsAt(const boost::json::object& json, std::string_view key) {
    QStringList texts;
    const boost::json::value* value = json.if_contains(key);
    if (value != nullptr && value->is_array()) {
        for (const boost::json::value& element : value->get_array()) {
            texts.append(zelto_sites_read::toStr(&element));
        }
    }
    return texts;
}

}  // namespace

ZeltoSitesLimits ZeltoSitesLimits::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    const boost::json::object& limits = siteViewAt(data, "limits");
    const boost::json::object& usage = siteViewAt(data, "usage");
    ZeltoSitesLimits record;
    record.maxSites = siteLimit(limits, "max_sites");
    record.maxAiGenerationsMonthly = siteLimit(limits, "max_ai_generations_monthly");
    // Without a "config" object the view is empty, the lookup gives nullptr and toBool returns
    // false, so custom domains stay off unless the answer turns them on.
    record.customDomainsEnabled = zelto_sites_read::toBool(siteViewAt(data, "config").if_contains("custom_domains"));
    record.usedSites = siteInt(usage, "sites");
    record.usedAiGenerations = siteInt(usage, "ai_generations_month");
    return record;
}

ZeltoSiteSummary ZeltoSiteSummary::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteSummary site;
    site.id = siteInt(data, "id");
    site.leadsCount = siteInt(data, "leads_count");
    site.newLeadsCount = siteInt(data, "new_leads_count");
    // Passing the field's current value as the fallback keeps the default written once, in the
    // struct. The same pattern serves `status` here and the defaulted texts of leads and domains.
    site.name = siteStr(data, "name", site.name);
    site.slug = siteStr(data, "slug");
    site.status = siteStr(data, "status", site.status);
    site.publicUrl = siteStr(data, "public_url");
    site.updatedAt = siteStr(data, "updated_at");
    return site;
}

// The text is parsed again on each call, so a sort should not call this from its comparison;
// ZeltoSitesListIndex calls it once per site and keeps the milliseconds.
std::optional<QDateTime> ZeltoSiteSummary::updatedTime() const {
    const QDateTime time = zelto_sites_utils::parseSiteTime(updatedAt);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

// The slug is not checked, so a site with neither a public address nor a slug shows a bare
// "/sites/".
QString ZeltoSiteSummary::displayUrl() const {
    return publicUrl.isEmpty() ? QStringLiteral("/sites/") + slug : publicUrl;
}

ZeltoSiteLead ZeltoSiteLead::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteLead lead;
    lead.id = siteInt(data, "id");
    lead.siteId = siteInt(data, "site_id");
    lead.name = siteStr(data, "name", lead.name);
    lead.email = siteStr(data, "email");
    lead.phone = siteStr(data, "phone");
    lead.message = siteStr(data, "message");
    // A lead sent without a status counts as new, because the default is "new" and isNew()
    // compares with it; one sent with an empty status does not.
    lead.status = siteStr(data, "status", lead.status);
    lead.createdAt = siteStr(data, "created_at");
    lead.siteName = siteStr(data, "site_name");
    return lead;
}

ZeltoSiteLeadPage ZeltoSiteLeadPage::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteLeadPage page;
    page.items = siteListAt<ZeltoSiteLead>(data, "items");
    // Missing page numbers both read 0, and 0 < 0 makes hasMore() false, so a malformed answer
    // ends the paging. Page 2 of 3 has more; page 3 of 3 has none.
    page.currentPage = siteInt(data, "current_page");
    page.lastPage = siteInt(data, "last_page");
    return page;
}

ZeltoSitesDashboard ZeltoSitesDashboard::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    const boost::json::object& stats = siteViewAt(data, "stats");
    const boost::json::object& domains = siteViewAt(data, "domains");
    ZeltoSitesDashboard dashboard;
    dashboard.totalSites = siteInt(stats, "total_sites");
    dashboard.publishedSites = siteInt(stats, "published_sites");
    dashboard.draftSites = siteInt(stats, "draft_sites");
    dashboard.unpublishedSites = siteInt(stats, "unpublished_sites");
    dashboard.totalLeads = siteInt(stats, "total_leads");
    dashboard.newLeads = siteInt(stats, "new_leads");
    dashboard.totalDomains = siteInt(domains, "total");
    dashboard.verifiedDomains = siteInt(domains, "verified");
    dashboard.pendingDomains = siteInt(domains, "pending");
    dashboard.sslActiveDomains = siteInt(domains, "ssl_active");
    dashboard.aiGenerationsMonthSuccess = siteInt(siteViewAt(data, "ai"), "generations_month_success");
    // The reader gets the root, not the "limits" object, because it looks up "limits", "usage" and
    // "config" itself, and they lie next to "stats".
    dashboard.limits = ZeltoSitesLimits::fromJson(json);
    dashboard.latestSites = siteListAt<ZeltoSiteSummary>(data, "latest_sites");
    dashboard.latestLeads = siteListAt<ZeltoSiteLead>(data, "latest_leads");
    return dashboard;
}

// Copies the characters into a block of its own, so the viewed text may go away afterwards; m_from
// stays 0 and the slice is the whole block.
ZeltoSiteJsonText::ZeltoSiteJsonText(std::string_view text)
    : m_block(text.data(), static_cast<qsizetype>(text.size())), m_size(static_cast<qsizetype>(text.size())) {}

// Takes a slice of a shared block. QByteArray shares its bytes between copies, so many sections
// can point into one answer without duplicating it, and the block stays in memory while one of
// them lives. The range is not checked: from and size must lie within the block, as text() adds
// them to its data pointer unseen. From 40 with size 20 covers bytes 40 to 59.
ZeltoSiteJsonText::ZeltoSiteJsonText(QByteArray block, qsizetype from, qsizetype size)
    : m_block(std::move(block)), m_from(from), m_size(size) {}

// Parses anew on each call and hands out a tree the caller owns. Changes to that tree do not reach
// the stored text, and a caller needing several keys should keep the result instead of asking
// again.
boost::json::object ZeltoSiteJsonText::object() const {
    if (isEmpty()) {
        return {};
    }
    // Kept unread when the site was read: a text the tree's parser refuses is an empty object.
    std::optional<boost::json::value> value = json_read::tryParse(text());
    // The object is moved out of the local value, which saves a deep copy of the tree. Valid JSON
    // of another kind, such as a list, gives an empty object as well.
    return value && value->is_object() ? std::move(value->get_object()) : boost::json::object();
}

// Costs a full parse of the section's text per call, as settings() does for its own text.
boost::json::object ZeltoSiteSection::content() const {
    return contentJson.object();
}

boost::json::object ZeltoSiteSection::settings() const {
    return settingsJson.object();
}

ZeltoSiteDomain ZeltoSiteDomain::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteDomain domain;
    domain.id = siteInt(data, "id");
    domain.domain = siteStr(data, "domain");
    domain.status = siteStr(data, "status");
    // Just this text has a default other than empty: a domain sent without "ssl_status" reads
    // "none", while a missing "status" reads as an empty text.
    domain.sslStatus = siteStr(data, "ssl_status", domain.sslStatus);
    domain.errorMessage = siteStr(data, "error_message");
    domain.instructions = siteObjectAt(data, "instructions");
    return domain;
}

ZeltoSiteTemplate ZeltoSiteTemplate::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteTemplate record;
    record.key = siteStr(data, "key");
    record.name = siteStr(data, "name");
    record.category = siteStr(data, "category");
    record.description = siteStr(data, "description");
    record.previewImage = siteStr(data, "preview_image");
    // A single text here, whereas a theme preset reads the same key as a list of texts.
    record.bestFor = siteStr(data, "best_for");
    record.tags = siteTextsAt(data, "tags");
    return record;
}

ZeltoSiteThemePreset ZeltoSiteThemePreset::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteThemePreset preset;
    preset.key = siteStr(data, "key");
    preset.name = siteStr(data, "name");
    preset.description = siteStr(data, "description");
    // Must be an array: a plain text under "best_for" gives an empty list, not a list of one.
    preset.bestFor = siteTextsAt(data, "best_for");
    preset.preview = siteObjectAt(data, "preview");
    preset.theme = siteObjectAt(data, "theme");
    preset.settings = siteObjectAt(data, "settings");
    return preset;
}

// Each table row is first built into JSON shaped like an answer and then read by fromJson, so a
// built-in preset is filled by the same code as a received one. A new token therefore has to be
// added to Row, to the rows and to the JSON built from them.
const QList<ZeltoSiteThemePreset>& ZeltoSiteThemePreset::fallbacks() {
    struct Row {
        const char* key;
        const char* name;
        const char* description;
        // The list refers to an array that lives as long as `rows`, so a Row must not be kept
        // beyond the lambda; its texts are copied into the JSON before that.
        std::initializer_list<const char*> bestFor;
        const char* mode;
        const char* primary;
        const char* background;
        const char* surface;
        const char* text;
        const char* headingFont;
        const char* bodyFont;
        std::int64_t radius;
        const char* buttonStyle;
        const char* density;
    };
    // The lambda runs on the first call and later calls reuse its list. C++ makes the
    // initialization of a local static happen once even when threads arrive together.
    static const QList<ZeltoSiteThemePreset> presets = [] {
        const Row rows[] = {
            {"dubai_luxury_noir", "Dubai Luxury Noir",
             "Deep architectural tones and warm gold for high-value property.",
             {"Luxury agents", "Developers", "Villas"}, "dark", "#D9B66F", "#07080B", "#12141A", "#F7F1E3",
             "Cormorant Garamond", "Manrope", 28, "pill", "spacious"},
            {"modern_broker_glass", "Modern Broker Glass", "A crisp premium blue system with bright glass-like surfaces.",
             {"Professional brokers", "Agency teams", "Lead capture"}, "light", "#075E8C", "#F4F7F9", "#FFFFFF",
             "#102A43", "Manrope", "Inter", 24, "solid", "comfortable"},
            {"editorial_estate", "Editorial Estate", "Warm ivory and espresso for a personal magazine-led presence.",
             {"Founder profiles", "Boutique agents", "Storytelling"}, "light", "#795548", "#FBF6EC", "#F3EBDD",
             "#2B211C", "DM Serif Display", "Inter", 18, "outline", "spacious"},
        };
        QList<ZeltoSiteThemePreset> list;
        for (const Row& row : rows) {
            boost::json::array bestFor;
            for (const char* entry : row.bestFor) {
                bestFor.emplace_back(entry);
            }
            // One set of four colours feeds both the preview and the theme, so what a preset shows
            // and what it applies cannot drift apart.
            const boost::json::object colours{
                {"primary", row.primary}, {"background", row.background}, {"surface", row.surface}, {"text", row.text}};
            boost::json::object theme{{"mode", row.mode}};
            // Copies the colours in next to "mode"; emplace leaves an existing key as it is, so no
            // colour may be named like a token already set.
            for (const auto& colour : colours) {
                theme.emplace(colour.key(), colour.value());
            }
            theme.emplace("font_heading", row.headingFont);
            theme.emplace("font_body", row.bodyFont);
            theme.emplace("radius", row.radius);
            theme.emplace("button_style", row.buttonStyle);
            // Boost.JSON reads a braced list as an object when each element is a pair starting
            // with a text, and as an array otherwise. An entry without that form would make the
            // whole value an array, and fromJson would then return a preset of defaults. The inner
            // braces of "settings" give {"density": "spacious"} for the first row by the same
            // rule.
            const boost::json::value json{{"key", row.key},
                                          {"name", row.name},
                                          {"description", row.description},
                                          {"best_for", std::move(bestFor)},
                                          {"preview", colours},
                                          {"theme", std::move(theme)},
                                          {"settings", {{"density", row.density}}}};
            list.append(fromJson(json));
        }
        return list;
    }();
    return presets;
}

// Every field is plain text with an empty default, so a style with missing keys is still returned,
// with those fields empty.
ZeltoSiteAiDesignPrompt ZeltoSiteAiDesignPrompt::fromJson(const boost::json::value& json) {
    const boost::json::object& data = siteView(json);
    ZeltoSiteAiDesignPrompt style;
    style.key = siteStr(data, "key");
    style.title = siteStr(data, "title");
    style.subtitle = siteStr(data, "subtitle");
    style.bestFor = siteStr(data, "best_for");
    style.prompt = siteStr(data, "prompt");
    return style;
}

const QList<ZeltoSiteAiDesignPrompt>& ZeltoSiteAiDesignPrompt::fallbacks() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and callers need no copy.
    static const QList<ZeltoSiteAiDesignPrompt> styles = [] {
        const auto style = [](const char* key, const char* title, const char* subtitle, const char* bestFor,
                              const char* prompt) {
            // Filled by position, without JSON in between: the order must follow the struct's
            // fields (key, title, subtitle, bestFor, prompt). All five are QString, so a swapped
            // pair would still compile and put the texts in the wrong fields.
            return ZeltoSiteAiDesignPrompt{QString::fromUtf8(key), QString::fromUtf8(title), QString::fromUtf8(subtitle),
                                           QString::fromUtf8(bestFor), QString::fromUtf8(prompt)};
        };
        // Neighbouring literals are joined with nothing between them, so each piece of a prompt
        // except its last must end in a space or two words run together. The commas separate the
        // arguments: one lost between subtitle and bestFor would merge them and leave the call an
        // argument short.
        return QList<ZeltoSiteAiDesignPrompt>{
            style("luxury_real_estate_agent", "Luxury Real Estate Agent Website",
                  "Sophisticated personal presence for high-value listings",
                  "Luxury agents, private client advisors, villa specialists",
                  "Design a refined luxury real-estate agent website: sophisticated contrast, generous whitespace, "
                  "editorial serif headings, one restrained premium accent, proof-driven sections and confident "
                  "understated calls to action. Tone: assured, discreet, private-client."),
            style("developer_project_launch", "Developer Project Launch Website",
                  "Immersive single-project campaign with launch momentum", "Developers, off-plan launches, EOI campaigns",
                  "Design a developer project launch website with bold launch energy: immersive hero, hard project "
                  "facts, amenities, location story, payment plan, gallery and a prominent register-interest form. "
                  "Urgency must be factual, never gimmicky."),
            style("high_converting_lead_capture", "High-Converting Lead Capture Landing Page",
                  "One goal, one form, zero distractions", "Campaign landing pages and buyer funnels",
                  "Design a high-converting lead capture landing page: benefit-led hero with one dominant call to "
                  "action, short scannable benefits, trust proof, objection-handling FAQ and a short friction-free "
                  "form repeated as the closing action. Tight spacing, minimal navigation."),
            style("brokerage_corporate", "Brokerage Corporate Website", "Institutional authority, process and trust",
                  "Brokerage firms, agency teams, property management",
                  "Design a corporate brokerage website with institutional authority: structured grid, disciplined "
                  "professional palette, clean sans-serif typography, scale stats, service lines, team, client "
                  "outcomes and a clear engagement process."),
            style("personal_brand_agent", "Personal Brand Agent Website",
                  "Credibility, specialization and a human story", "Individual agents and area specialists",
                  "Design a personal brand website for an individual agent: specialization as the headline, "
                  "authentic about narrative, proof of results, listings, testimonials with real context and direct "
                  "personal contact. Warm but professional."),
            style("ultra_premium_dark", "Ultra-Premium Dark Website", "Cinematic dark mode with a luminous accent",
                  "Flagship brands and signature listings",
                  "Design an ultra-premium dark-mode website: deep near-black background, lifted dark surfaces, one "
                  "luminous accent with accessible contrast, cinematic minimal hero, generous spacing and CTAs that "
                  "glow without shouting."),
            style("minimal_editorial", "Minimal Editorial Website", "Typography-led, magazine-quality calm",
                  "Boutique studios and founder profiles",
                  "Design a minimal editorial website where typography leads: elegant serif display headlines, quiet "
                  "body font, almost-monochrome palette with one subtle accent, long-form whitespace rhythm and "
                  "restrained outline buttons."),
            style("investor_focused_property", "Investor-Focused Property Website",
                  "Data-led, yield-first and analytically confident",
                  "Investment advisors and international investor audiences",
                  "Design an investor-focused property website that wins trust with numbers: a plain investment "
                  "thesis in the hero, yields and track-record stats, financially framed opportunity cards, "
                  "diligence-answering FAQ and a strategy-call CTA. Crisp, analytical, zero hype."),
        };
    }();
    return styles;
}
