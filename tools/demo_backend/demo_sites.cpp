// The stand-in's website builder ("/api/zelto-sites/…"): the dashboard, limits, twelve seeded sites
// (published, draft and unpublished; English, Arabic and both; one of 14 pages × 20 sections) with their
// pages and sections, ten templates with preview pictures, five theme presets (one without a theme), AI
// design styles, generation from the brief after ZELTO_DEMO_GENERATION_MS (4 s unless set), "pre_ai"
// and "publish" revisions, uploaded assets, domains that verify at their second check and get SSL at the
// third, a preview link to a loopback page with a token, and 300 leads. Links in site content are
// checked as the back end checks them. ZELTO_DEMO_SITES (comma-separated) switches on the scenarios
// "refuse-design-modes" (the design-aware modes answer "The selected mode is invalid."),
// "slow-generation" (generation answers after 140 s) and "domains-off" (custom domains switched off).
#include "demo_backend.h"

#include "demo_png.h"
#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QStringList>
#include <QUrl>
#include <QRegularExpression>
#include <QUrlQuery>

#include <boost/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <optional>
#include <string>
#include <vector>

// The builder's whole state for one run, shared by the handlers through a shared_ptr and held in
// memory. The next… counters only go up, so an id is not given out again after a site, page,
// section or domain is deleted.
struct DemoSites {
    std::map<std::int64_t, boost::json::object> sites;  // the detail, pages and sections included
    // Keyed by site id and oldest first, because new ones are appended. Each entry holds a full
    // copy of the site under "snapshot".
    std::map<std::int64_t, std::vector<boost::json::object>> revisions;
    // Keyed by site id, unlike domainChecks, which is keyed by domain id.
    std::map<std::int64_t, std::vector<boost::json::object>> domains;
    // How often each domain has been checked. The verify route derives the domain's status from
    // this count alone.
    std::map<std::int64_t, int> domainChecks;
    std::vector<boost::json::object> leads;  // newest first
    // From token to site id. A site can have several tokens at once.
    std::map<std::string, std::int64_t> previewTokens;
    // Keyed by the full request path, so the route that serves an asset looks it up without taking
    // the path apart.
    std::map<std::string, QByteArray> assets;
    // The seed counts on this starting at 1: it attaches its domains to sites 1 and 2 by number.
    std::int64_t nextSite = 1;
    std::int64_t nextPage = 1;
    std::int64_t nextSection = 1;
    std::int64_t nextRevision = 1;
    std::int64_t nextDomain = 1;
    std::int64_t nextAsset = 1;
    // Starts part-way through the monthly allowance. With kMaxGenerations at 20, 13 more
    // generations succeed in a run and the next is refused.
    std::int64_t generationsUsed = 7;
    std::int64_t generationsSucceeded = 7;
    bool refuseDesignModes = false;
    bool slowGeneration = false;
    bool domainsOff = false;
    // Used when ZELTO_DEMO_GENERATION_MS is unset, not a number or negative.
    std::chrono::milliseconds generationDelay{4000};
};

namespace demo_sites {

// The seed fills 12 of these, so three more sites can be created before the limit answers;
// deleting a site frees a place.
constexpr std::int64_t kMaxSites = 15;
constexpr std::int64_t kMaxGenerations = 20;
constexpr int kLeadsPerPage = 20;

using Json = boost::json::value;
using Object = boost::json::object;
using Array = boost::json::array;

// Takes any JSON value where the reply in the sign-up routes takes an object. The helpers below
// use it for their envelopes.
ScriptedResponse reply(int status, const Json& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Wraps a result in the envelope that successful API answers share. Routes with nothing to return
// pass nullptr, which gives "data": null.
ScriptedResponse ok(Json data) {
    return reply(200, Object{{"status", true}, {"message", "OK"}, {"data", std::move(data)}});
}

ScriptedResponse refuse(int status, const std::string& message) {
    return reply(status, Object{{"status", false}, {"message", message}});
}

// The time is in UTC with whole seconds and a fixed width, so comparing two of these texts as
// strings also orders them in time. newestSites depends on that, so a change of format must keep
// it.
std::string isoAgo(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}

std::string sitesNowText() {
    return isoAgo(0);
}

// Gives no value for an empty body, malformed JSON or JSON that is not an object; the parse
// exception ends here. A multipart upload or a GET without a body therefore also has no value, and
// callers test for it before use.
std::optional<Object> sitesRequestBody(const RecordedRequest& request) {
    try {
        Json parsed = boost::json::parse(request.body.toStdString());
        if (parsed.is_object()) {
            // Moved out of the local value, so a large body is not copied.
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A missing key and a value that is not a string both come back empty, which callers treat as "not
// given".
std::string sitesTextOf(const Object& object, std::string_view key) {
    const Json* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Reads an id from a path segment. "12" gives 12, while "0", "-3", "abc" and a number too large
// for 64 bits give no value, since ids start at 1.
std::optional<std::int64_t> idOf(const QString& segment) {
    bool ok = false;
    const qlonglong id = segment.toLongLong(&ok);
    return ok && id > 0 ? std::optional<std::int64_t>(id) : std::nullopt;
}

// Keeps ASCII letters and digits in lower case and turns each run of anything else into one dash,
// so " Marina -- View! " becomes "marina-view". Arabic letters count as separators, so a purely
// Arabic text gives an empty slug and callers have to handle that.
std::string slugify(const std::string& text) {
    std::string slug;
    bool dash = false;
    for (const char raw : text) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(raw)));
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            // A separator is only remembered and written when the next kept character arrives.
            // That is what prevents double dashes and a dash at the start or the end.
            if (dash && !slug.empty()) {
                slug.push_back('-');
            }
            dash = false;
            slug.push_back(c);
        } else {
            dash = true;
        }
    }
    return slug;
}

// ---- Links in site content, as the back end checks them -----------------------------------------------

bool linkAllowed(const QString& raw) {
    const QString link = raw.trimmed();
    // An empty link means that none is set, which is allowed. refusedLink relies on this: a text
    // it returns is never empty.
    if (link.isEmpty()) {
        return true;
    }
    // Runs before the forms are told apart, so spaces, backslashes and control characters inside a
    // link are refused for anchors and paths as well as for full addresses.
    for (const QChar c : link) {
        if (c.isSpace() || c == u'\\' || c.category() == QChar::Other_Control) {
            return false;
        }
    }
    if (link.startsWith(u'#')) {
        // A lone "#" names no anchor and is refused; "#contact" passes.
        return link.size() > 1;
    }
    if (link.startsWith(u'/')) {
        // Browsers read a link that starts with two slashes as another host, not as a path on the
        // same site, so "/listings" passes and "//listings" does not.
        return !link.startsWith(QLatin1String("//"));
    }
    // Strict mode makes QUrl report malformed input instead of repairing it, so the link is judged
    // as it was written.
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http")) {
        return url.isValid() && !url.host().isEmpty();
    }
    if (scheme == QLatin1String("mailto")) {
        return url.path().contains(u'@');
    }
    if (scheme == QLatin1String("tel")) {
        // Allows digits, plus, dots, dashes and brackets with at least one digit among them:
        // "tel:+971-50" passes and "tel:+" does not.
        return url.path().contains(QRegularExpression(QStringLiteral("^[0-9+().-]*[0-9][0-9+().-]*$")));
    }
    // Whatever is left is refused. That covers other schemes such as "javascript:" and a bare
    // "example.com", which has no scheme at all.
    return false;
}

// The first link key (url, primary_url, secondary_url, image, cta_url, og_image) anywhere in the value
// whose text (or bilingual text) is refused; empty when all are fine.
std::string refusedLink(const Json& value) {
    // Walks arrays and objects depth first, so links are found however deep a section nests them.
    // For {"content": {"primary_url": {"en": "#a", "ar": "//b"}}} it returns "//b". A new link
    // field in the content has to be added to this set or it goes unchecked.
    static const std::set<std::string_view> keys{"url", "primary_url", "secondary_url", "image", "cta_url", "og_image"};
    if (value.is_array()) {
        for (const Json& item : value.get_array()) {
            if (std::string found = refusedLink(item); !found.empty()) {
                return found;
            }
        }
        return {};
    }
    if (!value.is_object()) {
        return {};
    }
    for (const auto& entry : value.get_object()) {
        if (keys.contains(entry.key())) {
            std::vector<const Json*> texts{&entry.value()};
            // A bilingual link is an object with one text per language; those texts then replace
            // the object itself in the list to check.
            if (entry.value().is_object()) {
                texts.clear();
                for (const auto& language : entry.value().get_object()) {
                    texts.push_back(&language.value());
                }
            }
            for (const Json* text : texts) {
                // Values that are not strings are passed over, so a null image is not an error.
                if (text->is_string() && !linkAllowed(QString::fromStdString(std::string(text->get_string())))) {
                    return std::string(text->get_string());
                }
            }
        } else if (std::string found = refusedLink(entry.value()); !found.empty()) {
            return found;
        }
    }
    return {};
}

// ---- Seed ---------------------------------------------------------------------------------------------

Json bilingual(const std::string& language, const char* english, const char* arabic) {
    if (language == "both") {
        return Object{{"en", english}, {"ar", arabic}};
    }
    return Json(language == "ar" ? arabic : english);
}

// Builds sample content whose fields depend on the section type. Hero, contact form and footer
// have shapes of their own; the other types share the heading fields, and three of them add items.
// The index matters only to "stats", where section 3 shows the value "123".
Object sectionContent(const std::string& type, const std::string& language, const std::string& business, int index) {
    Object content;
    const auto text = [&language](const char* english, const char* arabic) { return bilingual(language, english, arabic); };
    if (type == "hero") {
        content = {{"eyebrow", text("Dubai real estate", "عقارات دبي")},
                   {"title", language == "ar" ? Json("منازل استثنائية في دبي") : bilingual(language, business.c_str(), "منازل استثنائية في دبي")},
                   {"subtitle", text("Homes chosen with care, viewings within a day.", "منازل مختارة بعناية ومعاينات خلال يوم.")},
                   {"body", text("Tell us what you are looking for.", "أخبرنا بما تبحث عنه.")},
                   {"image", ""},
                   {"primary_cta", text("Book a viewing", "احجز معاينة")},
                   {"primary_url", "#contact"},
                   {"secondary_cta", text("See listings", "شاهد العقارات")},
                   {"secondary_url", "/listings"}};
    } else if (type == "contact_form") {
        content = {{"eyebrow", text("Contact", "تواصل")},
                   {"title", text("Talk to us", "تحدث إلينا")},
                   {"subtitle", text("We answer within the hour.", "نرد خلال ساعة.")},
                   {"button", text("Send", "إرسال")},
                   {"success_message", text("Thank you, we will call you.", "شكرًا، سنتصل بك.")},
                   {"phone", "+971 50 123 4567"},
                   {"email", "layla@alwaha.example"},
                   {"address", text("Dubai Marina", "دبي مارينا")}};
    } else if (type == "footer") {
        content = {{"brand", business},          {"description", text("Dubai homes.", "منازل دبي.")},
                   {"phone", "+971 50 123 4567"}, {"email", "layla@alwaha.example"},
                   {"whatsapp", "971501234567"},  {"address", text("Dubai Marina", "دبي مارينا")},
                   {"copyright", "© 2026 " + business}};
    } else {
        content = {{"eyebrow", text("Highlights", "أبرز النقاط")},
                   {"title", text("Why clients choose us", "لماذا يختارنا العملاء")},
                   {"subtitle", text("Local knowledge, honest advice.", "معرفة محلية ونصيحة صادقة.")}};
        // A type such as "gallery" or "team" gets none of these items and keeps just the three
        // headings.
        if (type == "faq") {
            content["items"] = Array{Object{{"question", text("Do you handle off-plan?", "هل تتعاملون مع المشاريع على الخارطة؟")},
                                            {"answer", text("Yes, from reservation to handover.", "نعم، من الحجز حتى التسليم.")}}};
        } else if (type == "stats") {
            content["items"] = Array{Object{{"value", std::to_string(120 + index)}, {"label", text("Homes sold", "منزل مباع")}}};
        } else if (type == "services") {
            content["items"] = Array{Object{{"title", text("Buyer representation", "تمثيل المشترين")},
                                            {"description", text("We negotiate for you.", "نتفاوض نيابة عنك.")}}};
        }
    }
    return content;
}

// The sections of a page: hero first, then the catalogue's types in turn, contact and footer last.
Array sectionsFor(DemoSites& state, const std::string& language, const std::string& business, int count, int offset) {
    // The index into this list wraps around with %, so the list can grow or shrink without a
    // change to the loop.
    static const char* const middle[] = {"text",    "services", "property_cards", "project_cards", "testimonials", "faq",
                                         "stats",   "team",     "pricing",        "logos",         "steps",        "feature",
                                         "banner",  "amenities", "highlights",    "gallery",       "image",        "whatsapp_cta",
                                         "map_embed", "custom_cta"};
    Array sections;
    for (int i = 0; i < count; ++i) {
        // The first section is the hero, the last is the footer from three sections up, and the
        // one before it is the contact form from four up. With count 6 and offset 0 the page reads
        // hero, text, services, property_cards, contact_form, footer. With count 3 it is hero, one
        // middle type and footer. generatePages relies on the hero being first.
        std::string type = i == 0 ? "hero" : i == count - 1 && count > 2 ? "footer" : i == count - 2 && count > 3 ? "contact_form"
                                                                                     : middle[(i - 1 + offset) % std::size(middle)];
        // Ids come from one counter for all sites, so a section can be found by id alone without
        // naming its page. The section at index 7, and at 16 on longer pages, is hidden, so the
        // 20-section pages contain two hidden ones.
        sections.push_back(Object{{"id", state.nextSection++},
                                  {"type", type},
                                  {"is_visible", i % 9 != 7},
                                  {"content", sectionContent(type, language, business, i)},
                                  {"settings", Object{}}});
    }
    return sections;
}

// Takes a page id from the shared state and fills the page with sections. The title is used for
// both languages of the search title, and offset shifts the middle section types so that pages of
// one site differ.
Object page(DemoSites& state, const char* slug, const std::string& title, bool home, const std::string& language,
            const std::string& business, int sections, int offset) {
    return Object{{"id", state.nextPage++},
                  {"slug", slug},
                  {"title", title},
                  {"is_home", home},
                  {"seo", Object{{"title", bilingual(language, title.c_str(), title.c_str())}, {"description", ""}}},
                  {"sections", sectionsFor(state, language, business, sections, offset)}};
}

// Eight of the nine parameters are plain strings, so swapping two of them still compiles. The
// order is mode, four colours, heading font, body font, radius and button style.
Object themeOf(const char* mode, const char* primary, const char* background, const char* surface, const char* text,
               const char* heading, const char* body, int radius, const char* button) {
    return Object{{"mode", mode},          {"primary", primary},       {"background", background}, {"surface", surface},
                  {"text", text},          {"font_heading", heading},  {"font_body", body},        {"radius", radius},
                  {"button_style", button}};
}

// Builds the full detail of a site and draws ids for it and its content, but does not add it to
// state.sites; the caller does that. updatedAgo is in seconds. pages must not exceed 14, the
// length of the list of slugs below, since the loop indexes it directly.
Object newSite(DemoSites& state, const std::string& name, const std::string& slug, const char* status, const char* language,
               qint64 updatedAgo, int pages, int sectionsPerPage) {
    static const char* const pageSlugs[] = {"home",   "about",   "listings", "off-plan", "services", "areas",   "team",
                                            "faq",    "contact", "blog",     "guides",   "invest",  "rentals", "privacy"};
    const std::int64_t id = state.nextSite++;
    Array pageList;
    for (int i = 0; i < pages; ++i) {
        std::string title = pageSlugs[i];
        // Makes the title from the slug by raising its first letter, so "off-plan" becomes
        // "Off-plan".
        title[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(title[0])));
        // Only the first page is marked as home, which the page routes later protect from
        // deletion. The loop index doubles as the section offset.
        pageList.push_back(page(state, pageSlugs[i], title, i == 0, language, name, sectionsPerPage, i));
    }
    // The brief uses the "Label: value" lines that briefFields reads, so a generation sent with
    // this text finds the business and the market in it.
    return Object{{"id", id},
                  {"name", name},
                  {"slug", slug},
                  {"status", status},
                  {"language", language},
                  {"ai_brief", "Business: " + name + "\nLocation / market: Dubai"},
                  {"theme", themeOf("light", "#075E8C", "#F4F7F9", "#FFFFFF", "#102A43", "Manrope", "Inter", 24, "solid")},
                  {"seo", Object{{"title", bilingual(language, name.c_str(), name.c_str())},
                                 {"description", bilingual(language, "Homes in Dubai.", "منازل في دبي.")},
                                 {"keywords", "dubai, villas"},
                                 {"og_image", ""}}},
                  {"settings", Object{{"density", "comfortable"},
                                      {"phone", "+971 50 123 4567"},
                                      {"navigation", Object{{"style", "glass"}, {"cta_label", "Contact"}, {"cta_url", "#contact"}}}}},
                  {"pages", std::move(pageList)},
                  {"updated_at", isoAgo(updatedAgo)},
                  {"created_at", isoAgo(updatedAgo + 86400 * 30)}};
}

// Expects a fresh state. The rows are numbered from 1 in their order, and the domains below are
// attached by those numbers, so moving the first two rows moves the domains to other sites.
void seedSites(DemoSites& state) {
    struct Row {
        const char* name;
        const char* slug;
        const char* status;
        const char* language;
        qint64 updatedAgo;
        int pages;
        int sections;
    };
    // The ages are in seconds, written as products: 2 * 3600 is two hours and 40 * 86400 is forty
    // days. The order of the rows is unrelated to their age, so sorting by update time visibly
    // rearranges them.
    const Row rows[] = {
        {"Marina Residences", "marina-residences", "published", "both", 2 * 3600, 14, 20},
        {"Al Waha Villas", "al-waha", "published", "en", 5 * 86400, 4, 6},
        {"واحة التلال", "wahat-al-tilal", "draft", "ar", 3 * 86400, 3, 5},
        {"Downtown Launch", "downtown-launch", "published", "en", 9 * 86400, 3, 6},
        {"Palm Signature Homes", "palm-signature", "unpublished", "both", 40 * 86400, 4, 5},
        {"JVC Family Homes", "jvc-family", "draft", "en", 20 * 60, 2, 4},
        {"بيوت الخليج", "gulf-homes", "published", "ar", 12 * 86400, 3, 5},
        {"Creek Harbour Investor Desk", "creek-investor", "published", "both", 60 * 86400, 3, 6},
        {"Emirates Hills Private Office", "emirates-hills", "unpublished", "en", 400 * 86400, 2, 4},
        {"Business Bay Offices", "business-bay", "draft", "en", 26 * 3600, 2, 3},
        {"Arabian Ranches Living", "arabian-ranches", "published", "both", 18 * 86400, 3, 5},
        {"Dubai Hills Estate Guide", "dubai-hills", "draft", "both", 7 * 86400, 1, 3},
    };
    for (const Row& row : rows) {
        Object site = newSite(state, row.name, row.slug, row.status, row.language, row.updatedAgo, row.pages, row.sections);
        const std::int64_t id = site.at("id").as_int64();
        // Each site starts with a revision dated an hour before its last update, so restoring can
        // be tried without generating first. The snapshot is a copy and does not follow later
        // edits.
        state.revisions[id] = {Object{{"id", state.nextRevision++}, {"kind", "pre_ai"}, {"created_at", isoAgo(row.updatedAgo + 3600)},
                                      {"snapshot", site}}};
        // Published sites also get the revision that publishing would have left, dated at their
        // last update.
        if (std::string_view(row.status) == "published") {
            state.revisions[id].push_back(Object{{"id", state.nextRevision++}, {"kind", "publish"},
                                                 {"created_at", isoAgo(row.updatedAgo)}, {"snapshot", site}});
        }
        // The site is moved into the map last, after its id has been read and the snapshots have
        // been copied from it.
        state.sites.emplace(id, std::move(site));
    }
    // The first site has a verified domain with SSL, the second one waiting for DNS.
    state.domains[1] = {Object{{"id", state.nextDomain++}, {"domain", "marinaresidences.ae"}, {"status", "verified"},
                               {"ssl_status", "active"}, {"error_message", ""}, {"instructions", Object{}}}};
    // Three checks match the status seeded above: another verification counts 4 and leaves the
    // domain verified with SSL active, where a count of zero would send it back to the first
    // answer.
    state.domainChecks[1] = 3;
    // The id is taken beforehand because it is needed twice, in the domain and as the key of its
    // check count.
    const std::int64_t pending = state.nextDomain++;
    state.domains[2] = {Object{{"id", pending}, {"domain", "alwahavillas.com"}, {"status", "pending"}, {"ssl_status", "none"},
                               {"error_message", ""},
                               {"instructions", Object{{"txt", Object{{"host", "_zelto-verify"}, {"value", "zelto-verify=alwaha-2"}}},
                                                       {"routing", Object{{"type", "A"}, {"host", "@"}, {"value", "203.0.113.10"}}}}}}};
    state.domainChecks[pending] = 0;

    static const char* const names[] = {"Omar Al Mansoori", "سارة الكعبي", "James Carter", "فاطمة الزهراء", "Priya Nair",
                                        "خالد العتيبي", "Elena Petrova", "محمد الحمادي", "Aisha Rahman", "Lucas Martin"};
    static const char* const messages[] = {"I would like to view the 2-bedroom in the Marina this weekend.",
                                           "أرغب في معرفة خطة الدفع للمشروع الجديد.",
                                           "Is the villa still available? Please call after 6 pm.",
                                           "",
                                           "Looking for an investment apartment with a good yield."};
    // The leads go to published sites only. With the rows above these are sites 1, 2, 4, 7, 8 and
    // 11.
    std::vector<std::int64_t> published;
    for (const auto& [id, site] : state.sites) {
        if (site.at("status").as_string() == "published") {
            published.push_back(id);
        }
    }
    for (int i = 0; i < 300; ++i) {
        // Deals the leads out in turn, so 300 leads over six sites give each of them 50. The list
        // must not be empty, or the remainder would divide by zero.
        const std::int64_t siteId = published[static_cast<std::size_t>(i) % published.size()];
        // Covers the forms a phone number can take: local for every third lead, international for
        // the next and empty for the one after. Lead index 3 gets "050 123 4003", index 4 "+971 55
        // 704 1004" and index 5 nothing.
        const std::string phone = i == 0       ? std::string("050 123 4567")
                                  : i % 3 == 0 ? "050 123 " + std::to_string(4000 + i)
                                  : i % 3 == 1 ? "+971 55 " + std::to_string(700 + i % 200) + " " + std::to_string(1000 + i)
                                               : "";
        // Every fourth lead has no email. Together with the phone rule, indexes 11, 23 and so on
        // have neither, which gives clients a lead without any contact detail.
        const std::string email = i % 4 == 3 ? "" : "lead" + std::to_string(i + 1) + "@example.com";
        // Lead i is four hours older than the one before it, starting at ten minutes, which keeps
        // the list newest first without sorting. Two of every five are new, 120 in all.
        state.leads.push_back(Object{{"id", i + 1},
                                     {"site_id", siteId},
                                     {"site_name", state.sites.at(siteId).at("name")},
                                     {"name", names[i % std::size(names)]},
                                     {"email", email},
                                     {"phone", phone},
                                     {"message", messages[i % std::size(messages)]},
                                     {"status", i % 5 < 2 ? "new" : "read"},
                                     {"created_at", isoAgo(static_cast<qint64>(i) * 4 * 3600 + 600)}});
    }
}

// ---- Views ----------------------------------------------------------------------------------------------

std::string origin(const RecordedRequest& request) {
    // Links are built from the Host header, so they lead back to the same address and port that
    // the client used for this request.
    return "http://" + request.header("host").toStdString();
}

// Counts by scanning all leads on each call, so nothing has to be kept in step when a lead is
// marked as read.
std::int64_t leadsOf(const DemoSites& state, std::int64_t siteId, bool onlyNew) {
    return std::count_if(state.leads.begin(), state.leads.end(), [&](const Object& lead) {
        return lead.at("site_id").as_int64() == siteId && (!onlyNew || lead.at("status").as_string() == "new");
    });
}

// The short form used in lists: it leaves out pages, theme and settings, and adds the lead counts.
// The public address is empty unless the site is published.
Object summaryOf(const DemoSites& state, const Object& site, const std::string& host) {
    const std::int64_t id = site.at("id").as_int64();
    const bool live = site.at("status").as_string() == "published";
    return Object{{"id", id},
                  {"name", site.at("name")},
                  {"slug", site.at("slug")},
                  {"status", site.at("status")},
                  {"language", site.at("language")},
                  {"public_url", live ? host + "/sites/" + std::string(site.at("slug").as_string()) : std::string()},
                  {"leads_count", leadsOf(state, id, false)},
                  {"new_leads_count", leadsOf(state, id, true)},
                  {"updated_at", site.at("updated_at")}};
}

// The site count is taken from the map, so it falls when a site is deleted, while the number of
// generations used only rises. dashboardOf starts from this same object, so both answers agree.
Object limitsOf(const DemoSites& state) {
    return Object{{"limits", Object{{"max_sites", kMaxSites}, {"max_ai_generations_monthly", kMaxGenerations}}},
                  {"usage", Object{{"sites", static_cast<std::int64_t>(state.sites.size())}, {"ai_generations_month", state.generationsUsed}}},
                  {"config", Object{{"custom_domains", !state.domainsOff}}}};
}

// Returns pointers into state.sites rather than copies. They stay valid while other sites are
// added, but not once their own site is erased, so use them within one request.
std::vector<const Object*> newestSites(const DemoSites& state) {
    std::vector<const Object*> sites;
    for (const auto& entry : state.sites) {
        sites.push_back(&entry.second);
    }
    std::sort(sites.begin(), sites.end(), [](const Object* a, const Object* b) {
        // Compares the ISO texts directly, as their fixed form allows. Two sites updated in the
        // same second have no defined order between them.
        return a->at("updated_at").as_string() > b->at("updated_at").as_string();
    });
    return sites;
}

Object dashboardOf(const DemoSites& state, const std::string& host) {
    std::int64_t published = 0;
    std::int64_t drafts = 0;
    std::int64_t unpublished = 0;
    for (const auto& [id, site] : state.sites) {
        const auto status = site.at("status").as_string();
        published += status == "published" ? 1 : 0;
        drafts += status == "draft" ? 1 : 0;
        unpublished += status == "unpublished" ? 1 : 0;
    }
    // Counts across all sites. A domain that is not verified counts as pending, so the seed gives
    // a total of 2 with 1 verified, 1 pending and 1 with active SSL.
    std::int64_t domains = 0;
    std::int64_t verified = 0;
    std::int64_t ssl = 0;
    for (const auto& [siteId, list] : state.domains) {
        for (const Object& domain : list) {
            ++domains;
            verified += domain.at("status").as_string() == "verified" ? 1 : 0;
            ssl += domain.at("ssl_status").as_string() == "active" ? 1 : 0;
        }
    }
    const auto newLeads = std::count_if(state.leads.begin(), state.leads.end(),
                                        [](const Object& lead) { return lead.at("status").as_string() == "new"; });
    Array latestSites;
    for (const Object* site : newestSites(state)) {
        if (latestSites.size() == 5) {
            break;
        }
        latestSites.push_back(summaryOf(state, *site, host));
    }
    Array latestLeads;
    // Takes the front of the list because the leads are stored newest first; the minimum keeps the
    // loop within a shorter list.
    for (std::size_t i = 0; i < std::min<std::size_t>(5, state.leads.size()); ++i) {
        latestLeads.push_back(state.leads[i]);
    }
    // The stats are added to the limits object, so "limits", "usage" and "config" sit beside them
    // in one answer.
    Object data = limitsOf(state);
    data["stats"] = Object{{"total_sites", static_cast<std::int64_t>(state.sites.size())}, {"published_sites", published},
                           {"draft_sites", drafts},           {"unpublished_sites", unpublished},
                           {"total_leads", static_cast<std::int64_t>(state.leads.size())},
                           {"new_leads", static_cast<std::int64_t>(newLeads)}};
    data["domains"] = Object{{"total", domains}, {"verified", verified}, {"pending", domains - verified}, {"ssl_active", ssl}};
    data["ai"] = Object{{"generations_month_success", state.generationsSucceeded}};
    data["latest_sites"] = std::move(latestSites);
    data["latest_leads"] = std::move(latestLeads);
    return data;
}

// Shared by the list of all leads and the list of one site. It takes pointers to leads that were
// already filtered and copies just the ones on the requested page.
Object leadPage(const std::vector<const Object*>& leads, int page) {
    // Rounds up: 41 leads give (41 + 19) / 20 = 3 pages and 300 give 15. An empty list still has
    // one page, which also keeps the clamp below valid, since its upper bound must not be under 1.
    const int last = std::max(1, static_cast<int>((leads.size() + kLeadsPerPage - 1) / kLeadsPerPage));
    // A page out of range moves to the nearest real one. A missing page parameter arrives as 0 and
    // becomes 1, and page 99 of 15 becomes 15.
    const int current = std::clamp(page, 1, last);
    Array items;
    // Page 3 starts at index 40. The loop ends at the end of the list or after a full page,
    // whichever comes first.
    for (std::size_t i = static_cast<std::size_t>(current - 1) * kLeadsPerPage;
         i < leads.size() && items.size() < static_cast<std::size_t>(kLeadsPerPage); ++i) {
        items.push_back(*leads[i]);
    }
    return Object{{"items", std::move(items)}, {"current_page", current}, {"last_page", last},
                  {"total", static_cast<std::int64_t>(leads.size())}, {"per_page", kLeadsPerPage}};
}

// Draws a simple picture of a web page: a colour gradient, a bar with the template's name and
// three blocks. Nothing is cached; each request draws it again.
QByteArray templatePicture(int index, const QString& label) {
    static const QColor tones[][2] = {{QColor(0x0B, 0x0B, 0x1D), QColor(0xD9, 0xB6, 0x6F)},
                                      {QColor(0x07, 0x5E, 0x8C), QColor(0xF4, 0xF7, 0xF9)},
                                      {QColor(0x79, 0x55, 0x48), QColor(0xFB, 0xF6, 0xEC)},
                                      {QColor(0x1D, 0x35, 0x57), QColor(0x45, 0x7B, 0x9D)},
                                      {QColor(0x2A, 0x9D, 0x8F), QColor(0xE9, 0xC4, 0x6A)}};
    // There are five colour pairs, so templates five places apart in the table share one: index 0
    // and index 5 look alike apart from the label.
    const auto& tone = tones[index % 5];
    QImage image(640, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 640, 400);
    gradient.setColorAt(0, tone[0]);
    gradient.setColorAt(1, tone[1]);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::NoPen);
    // White at 40 of 255 is about 16 percent opaque, so the gradient shows through the bar and the
    // blocks.
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRoundedRect(QRectF(40, 40, 560, 56), 12, 12);
    for (int block = 0; block < 3; ++block) {
        // The blocks start at x = 40, 230 and 420 and are 170 wide, which leaves gaps of 20 and
        // ends at 590, inside the 640 pixels.
        painter.drawRoundedRect(QRectF(40 + block * 190, 130, 170, 200), 14, 14);
    }
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(56, 40, 528, 56), Qt::AlignVCenter | Qt::AlignLeft, label);
    // Painting is closed before the image is read for encoding, so the painter is no longer active
    // on it.
    painter.end();
    return demoPng(image);
}

// Holds string literals only, so the table below can be a compile-time constant.
struct TemplateRow {
    const char* key;
    const char* name;
    const char* category;
    const char* description;
    const char* bestFor;
    const char* tag1;
    const char* tag2;
};

// The key is used twice: templatesFor builds the picture's address from it and the picture route
// matches that address against it. The row's position selects its colours. The last row has an
// empty category, so clients meet a template that belongs to none.
constexpr TemplateRow kTemplates[] = {
    {"luxury_noir", "Luxury Noir", "luxury", "Dark, gold-accented presence for signature listings.", "Luxury agents", "Dark", "Villas"},
    {"marina_glass", "Marina Glass", "agent", "Bright glass surfaces and a fast enquiry form.", "Individual agents", "Light", "Lead capture"},
    {"editorial_estate", "Editorial Estate", "agent", "Magazine-style story of an agent and their areas.", "Boutique agents", "Serif", "Story"},
    {"launch_countdown", "Launch Countdown", "developer", "One project, its facts, payment plan and register form.", "Off-plan launches", "Launch", "EOI"},
    {"brokerage_grid", "Brokerage Grid", "brokerage", "Structured pages for teams, services and listings.", "Agencies", "Team", "Services"},
    {"investor_desk", "Investor Desk", "investor", "Yields, track record and a strategy-call form.", "Investment advisors", "Data", "Yield"},
    {"lead_magnet", "Lead Magnet", "landing", "One goal, one form, nothing else.", "Campaigns", "Landing", "Form"},
    {"family_homes", "Family Homes", "agent", "Warm pages for communities, schools and villas.", "Community specialists", "Warm", "Villas"},
    {"arabic_heritage", "Arabic Heritage", "luxury", "Right-to-left first, elegant Arabic typography.", "Arabic-speaking clients", "Arabic", "Elegant"},
    {"rental_desk", "Rental Desk", "", "Listings and viewing requests for rentals.", "Leasing agents", "Rentals", "Listings"},
};

// Needs the host because the picture addresses are absolute; they point to the route that draws
// them.
Array templatesFor(const std::string& host) {
    Array list;
    for (const TemplateRow& row : kTemplates) {
        list.push_back(Object{{"key", row.key},
                              {"name", row.name},
                              {"category", row.category},
                              {"description", row.description},
                              {"preview_image", host + "/demo/site-templates/" + row.key + ".png"},
                              {"best_for", row.bestFor},
                              {"tags", Array{row.tag1, row.tag2}}});
    }
    return list;
}

Array themePresets() {
    // Assembles one preset. The preview repeats four colours of the theme so that a swatch can be
    // shown without reading the theme itself.
    const auto preset = [](const char* key, const char* name, const char* description, Object theme, const char* density) {
        Object preview;
        for (const char* colour : {"primary", "background", "surface", "text"}) {
            // Copies just the colours that exist, so a preset with an empty theme gets an empty
            // preview instead of an exception.
            if (const Json* value = theme.if_contains(colour)) {
                preview[colour] = *value;
            }
        }
        // The preview is already complete at this point, because the theme is moved into the
        // answer and must not be read afterwards.
        return Object{{"key", key},          {"name", name},       {"description", description},
                      {"best_for", Array{"Agents", "Developers"}}, {"preview", preview},
                      {"theme", std::move(theme)}, {"settings", Object{{"density", density}}}};
    };
    return Array{
        preset("dubai_luxury_noir", "Dubai Luxury Noir", "Deep architectural tones and warm gold for high-value property.",
               themeOf("dark", "#D9B66F", "#07080B", "#12141A", "#F7F1E3", "Cormorant Garamond", "Manrope", 28, "pill"), "spacious"),
        preset("modern_broker_glass", "Modern Broker Glass", "A crisp premium blue system with bright glass-like surfaces.",
               themeOf("light", "#075E8C", "#F4F7F9", "#FFFFFF", "#102A43", "Manrope", "Inter", 24, "solid"), "comfortable"),
        preset("editorial_estate", "Editorial Estate", "Warm ivory and espresso for a personal magazine-led presence.",
               themeOf("light", "#795548", "#FBF6EC", "#F3EBDD", "#2B211C", "DM Serif Display", "Inter", 18, "outline"), "spacious"),
        preset("desert_sand", "Desert Sand", "Soft sand and sage for family communities.",
               themeOf("light", "#8A6D3B", "#FAF6EF", "#FFFFFF", "#2E2A24", "Playfair Display", "Inter", 20, "solid"), "comfortable"),
        // Without a theme: the app leaves it out.
        preset("coming_soon", "Coming Soon", "A preset still being prepared.", Object{}, "comfortable"),
    };
}

// The last entry has an empty key and lacks the subtitle, best_for and prompt fields, so a client
// of this list meets an incomplete style as well.
Array designStyles() {
    return Array{
        Object{{"key", "luxury_real_estate_agent"}, {"title", "Luxury Real Estate Agent Website"},
               {"subtitle", "Sophisticated personal presence for high-value listings"},
               {"best_for", "Luxury agents, private client advisors, villa specialists"},
               {"prompt", "Design a refined luxury real-estate agent website with editorial serif headings."}},
        Object{{"key", "developer_project_launch"}, {"title", "Developer Project Launch Website"},
               {"subtitle", "Immersive single-project campaign with launch momentum"},
               {"best_for", "Developers, off-plan launches, EOI campaigns"},
               {"prompt", "Design a developer project launch website with a prominent register-interest form."}},
        Object{{"key", "ultra_premium_dark"}, {"title", "Ultra-Premium Dark Website"},
               {"subtitle", "Cinematic dark mode with a luminous accent"}, {"best_for", "Flagship brands and signature listings"},
               {"prompt", "Design an ultra-premium dark-mode website with one luminous accent."}},
        Object{{"key", ""}, {"title", "Untitled style"}},
    };
}

// The brief's "Label: value" lines.
std::map<std::string, std::string> briefFields(const std::string& brief) {
    // Labels are stored trimmed and in lower case, so "Location / market: Dubai" is found under
    // "location / market". If a label occurs twice, the later line wins.
    std::map<std::string, std::string> fields;
    for (const QString& line : QString::fromStdString(brief).split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        // A line without a colon, or with nothing before it, is ignored. The split is at the first
        // colon, so a value may contain more of them, as a web address does.
        if (colon > 0) {
            fields[line.left(colon).trimmed().toLower().toStdString()] = line.mid(colon + 1).trimmed().toStdString();
        }
    }
    return fields;
}

// Regenerates the site's pages from the brief (a home, about, listings and contact page).
void generatePages(DemoSites& state, Object& site, const std::string& brief) {
    // Replaces all pages of the site. The new pages and sections get new ids, so ids and pointers
    // taken from the old ones no longer lead anywhere. The caller takes the "pre_ai" snapshot
    // first, which is what makes this reversible.
    const auto fields = briefFields(brief);
    // A label that is present but has no value also takes the fallback, so an empty "Business:"
    // line keeps the site's own name.
    const auto field = [&fields](const char* key, std::string fallback) {
        const auto found = fields.find(key);
        return found != fields.end() && !found->second.empty() ? found->second : std::move(fallback);
    };
    const std::string business = field("business", std::string(site.at("name").as_string()));
    const std::string market = field("location / market", "Dubai");
    const std::string language(site.at("language").as_string());
    // The numbers after the business name are the section count and the offset into the middle
    // types. Home gets six sections, and the different offsets give each page other content.
    Array pages{page(state, "home", "Home", true, language, business, 6, 0), page(state, "about", "About", false, language, business, 4, 3),
                page(state, "listings", "Listings", false, language, business, 4, 1),
                page(state, "contact", "Contact", false, language, business, 3, 5)};
    // Reaches the home page's hero by position. This holds because sectionsFor puts the hero
    // first; another order there would overwrite the title of some other section.
    Object& hero = pages[0].as_object()["sections"].as_array()[0].as_object()["content"].as_object();
    hero["title"] = bilingual(language, business.c_str(), business.c_str());
    // The joined strings are temporaries that live until the end of this statement, and bilingual
    // copies the text into JSON before then.
    hero["subtitle"] = bilingual(language, ("Homes and investments in " + market).c_str(), ("منازل واستثمارات في " + market).c_str());
    site["pages"] = std::move(pages);
    site["ai_brief"] = brief;
}

}  // namespace demo_sites

// Seeds the state, reads the environment, then registers the handlers. The two variables are read
// once here, so changing them takes effect at the next start. Handlers share the state and also
// capture this, so the backend has to outlive them.
void DemoBackend::installSites(StubServer& server) {
    using namespace demo_sites;
    auto state = std::make_shared<DemoSites>();
    state->nextSite = 1;
    // Runs before any route is registered, so no request can see a half-filled state.
    seedSites(*state);
    const QString generationMs = qEnvironmentVariable("ZELTO_DEMO_GENERATION_MS");
    bool delayOk = false;
    const int delay = generationMs.toInt(&delayOk);
    // toInt fails on an unset variable and leaves the default in place. Zero is accepted and makes
    // generation answer at once.
    if (delayOk && delay >= 0) {
        state->generationDelay = std::chrono::milliseconds(delay);
    }
    // The names are compared exactly, so they are separated by commas without spaces. Unknown
    // names have no effect.
    const QStringList scenarios = qEnvironmentVariable("ZELTO_DEMO_SITES").split(u',', Qt::SkipEmptyParts);
    state->refuseDesignModes = scenarios.contains(QStringLiteral("refuse-design-modes"));
    state->slowGeneration = scenarios.contains(QStringLiteral("slow-generation"));
    state->domainsOff = scenarios.contains(QStringLiteral("domains-off"));
    // The backend keeps its own share of the state beside the ones held by the handlers.
    m_sites = state;

    m_methodsByPath["/api/zelto-sites"] = "GET";
    const auto unauthorised = [] { return refuse(401, "Unauthenticated."); };

    // The exact path lists and creates sites. Everything below it, with a slash after the name,
    // goes to the prefix handler registered at the end.
    server.on("GET", QStringLiteral("/api/zelto-sites"), [this, state, unauthorised](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(unauthorised());
        }
        Array list;
        for (const Object* site : newestSites(*state)) {
            list.push_back(summaryOf(*state, *site, origin(request)));
        }
        return finish(ok(std::move(list)));
    });
    // The checks run in order: sign-in, body, name, slug, plan limit and unique slug. Nothing is
    // created and no id is used up until all of them have passed.
    server.on("POST", QStringLiteral("/api/zelto-sites"), [this, state, unauthorised](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(unauthorised());
        }
        const auto body = sitesRequestBody(request);
        if (!body) {
            return finish(refuse(422, "The request body must be a JSON object."));
        }
        const std::string name = QString::fromStdString(sitesTextOf(*body, "name")).trimmed().toStdString();
        // The slug is tested after it has been cleaned, so "!!!" turns into an empty text and is
        // refused as missing.
        const std::string slug = slugify(sitesTextOf(*body, "slug"));
        if (name.empty()) {
            return finish(refuse(422, "The name field is required."));
        }
        if (slug.empty()) {
            return finish(refuse(422, "The slug field is required."));
        }
        if (static_cast<std::int64_t>(state->sites.size()) >= kMaxSites) {
            return finish(refuse(422, "You have reached the maximum number of websites for your plan."));
        }
        // Compares with the sites that exist now, so the slug of a deleted site can be taken
        // again.
        for (const auto& [id, site] : state->sites) {
            if (site.at("slug").as_string() == slug) {
                return finish(refuse(422, "The slug has already been taken."));
            }
        }
        std::string language = sitesTextOf(*body, "language");
        // An unknown or missing language falls back to English instead of refusing the request.
        if (language != "en" && language != "ar" && language != "both") {
            language = "en";
        }
        // A new site starts as a draft with three pages (home, about and listings) of four
        // sections each: hero, one middle type, contact form and footer.
        Object site = newSite(*state, name, slug, "draft", language.c_str(), 0, 3, 4);
        if (const Json* settings = body->if_contains("settings"); settings != nullptr && settings->is_object()) {
            // Settings are merged key by key over the defaults, so sending just "density" keeps
            // the phone and navigation. The PUT route differs: it replaces the whole settings
            // value.
            for (const auto& entry : settings->get_object()) {
                site["settings"].as_object()[entry.key()] = entry.value();
            }
        }
        // The template key is recorded and returned, but it does not influence the pages built
        // above.
        site["template_key"] = sitesTextOf(*body, "template_key");
        const std::int64_t id = site.at("id").as_int64();
        // Stored as a copy, because the local site is still needed for the answer.
        state->sites.emplace(id, site);
        return finish(ok(site));
    });
    // Asks for no sign-in, so an image loader can fetch the preview_image address without
    // credentials.
    server.onPrefix("GET", QStringLiteral("/demo/site-templates/"), [this](const RecordedRequest& request) {
        const QString file = request.path.section(u'/', -1);
        for (std::size_t i = 0; i < std::size(kTemplates); ++i) {
            // The file name has to equal a key of the table plus ".png"; the index that matched
            // then selects the colours.
            if (file == QString::fromLatin1(kTemplates[i].key) + QStringLiteral(".png")) {
                return finish(ScriptedResponse::text(200, templatePicture(static_cast<int>(i), QString::fromUtf8(kTemplates[i].name)),
                                                     "image/png"));
            }
        }
        return finish(refuse(404, "Not found."));
    });
    server.onPrefix("GET", QStringLiteral("/demo/site-assets/"), [this, state](const RecordedRequest& request) {
        // The path is looked up as a whole, in the form in which the upload route stored it.
        const auto found = state->assets.find(request.path.toStdString());
        if (found == state->assets.end()) {
            return finish(refuse(404, "Not found."));
        }
        return finish(ScriptedResponse::text(200, found->second, "image/png"));
    });
    // The preview page: a loopback page that shows the site's name and pages for a valid token.
    server.onPrefix("GET", QStringLiteral("/sites-preview/"), [this, state](const RecordedRequest& request) {
        const std::string token = request.path.section(u'/', -1).toStdString();
        const auto found = state->previewTokens.find(token);
        // Deleting a site leaves its tokens behind, so the second test is needed: a token whose
        // site is gone answers like an unknown one, and the lookup below cannot fail.
        if (found == state->previewTokens.end() || !state->sites.contains(found->second)) {
            return finish(ScriptedResponse::text(403, "<!doctype html><title>Preview expired</title><p>This preview link has expired.</p>",
                                                 "text/html; charset=utf-8"));
        }
        const Object& site = state->sites.at(found->second);
        // Both %1 marks are filled by the single arg call. The name is text a user typed, so it is
        // escaped before it goes into the HTML, as are the page titles.
        QString html = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1 — preview</title></head><body><h1>%1</h1><ul>")
                           .arg(QString::fromUtf8(site.at("name").as_string().c_str()).toHtmlEscaped());
        for (const Json& pageValue : site.at("pages").as_array()) {
            html += QStringLiteral("<li>%1</li>").arg(QString::fromUtf8(pageValue.at("title").as_string().c_str()).toHtmlEscaped());
        }
        html += QStringLiteral("</ul></body></html>");
        return finish(ScriptedResponse::text(200, html.toUtf8(), "text/html; charset=utf-8"));
    });

    // Handles every address below the prefix with a chain of tests in which the first match
    // answers. The fixed words come first, then the site is looked up, and the branches after that
    // can rely on it. The order matters wherever a "#" in a later shape would also match a fixed
    // word.
    const auto route = [this, state, unauthorised](const RecordedRequest& request) -> ScriptedResponse {
        if (signedIn(request) == nullptr) {
            return finish(unauthorised());
        }
        // Empty segments are dropped, so a trailing slash makes no difference.
        // "/api/zelto-sites/3/pages/7" gives "3", "pages" and "7".
        const QStringList parts = request.path.mid(QStringLiteral("/api/zelto-sites/").size()).split(u'/', Qt::SkipEmptyParts);
        const QByteArray& method = request.method;
        const std::string host = origin(request);
        // Parsed once for all branches. It has no value for multipart uploads and requests without
        // JSON, so each branch that reads it tests it first.
        const auto body = sitesRequestBody(request);
        // Compares the path with a shape in which "#" stands for any one segment. It does not
        // check that the segment is a number; idOf does that later in each branch.
        const auto is = [&parts](std::initializer_list<const char*> shape) {
            // The lengths must be equal, so {"#"} does not match a longer path, and the indexing
            // below stays in range.
            if (static_cast<std::size_t>(parts.size()) != shape.size()) {
                return false;
            }
            qsizetype i = 0;
            for (const char* segment : shape) {
                if (std::string_view(segment) != "#" && parts[i] != QLatin1String(segment)) {
                    return false;
                }
                ++i;
            }
            return true;
        };
        if (method == "GET" && is({"dashboard"})) {
            return finish(ok(dashboardOf(*state, host)));
        }
        if (method == "GET" && is({"limits"})) {
            return finish(ok(limitsOf(*state)));
        }
        if (method == "GET" && is({"templates"})) {
            return finish(ok(templatesFor(host)));
        }
        if (method == "GET" && is({"theme-presets"})) {
            return finish(ok(themePresets()));
        }
        if (method == "GET" && is({"ai-design-prompts"})) {
            return finish(ok(designStyles()));
        }
        if (method == "GET" && is({"slug-check"})) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            // Form-encoded queries write a space as a plus, which QUrlQuery leaves alone, so it is
            // replaced by hand. "Marina+View" is looked up as "marina-view", and the answer
            // returns that cleaned form.
            const std::string wanted = slugify(query.queryItemValue(QStringLiteral("slug"), QUrl::FullyDecoded).replace(u'+', u' ').toStdString());
            // An empty slug and these two reserved words are reported as unavailable whatever
            // sites exist.
            bool free = !wanted.empty() && wanted != "admin" && wanted != "zelto";
            for (const auto& [id, site] : state->sites) {
                free = free && site.at("slug").as_string() != wanted;
            }
            return finish(ok(Object{{"slug", wanted}, {"available", free}}));
        }
        if (method == "GET" && is({"leads"})) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            const std::string status = query.queryItemValue(QStringLiteral("status")).toStdString();
            const QString search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded).replace(u'+', u' ').trimmed().toLower();
            std::vector<const Object*> matching;
            for (const Object& lead : state->leads) {
                // An empty status lets all leads through; any other value has to match exactly.
                const bool statusOk = status.empty() || lead.at("status").as_string() == status;
                // The fields are joined with line breaks so that a search word does not match
                // across the end of one field and the start of the next.
                const QString haystack = QString::fromUtf8((std::string(lead.at("name").as_string()) + "\n" +
                                                            std::string(lead.at("phone").as_string()) + "\n" +
                                                            std::string(lead.at("email").as_string())).c_str()).toLower();
                if (statusOk && (search.isEmpty() || haystack.contains(search))) {
                    // Pointers suffice because the list of leads does not change before leadPage
                    // copies from them.
                    matching.push_back(&lead);
                }
            }
            return finish(ok(leadPage(matching, query.queryItemValue(QStringLiteral("page")).toInt())));
        }
        const std::optional<std::int64_t> siteId = parts.isEmpty() ? std::nullopt : idOf(parts[0]);
        // The first segment has to be the id of an existing site from here on. An unknown word in
        // its place, or a fixed word with the wrong method, also ends in this 404.
        if (!siteId || !state->sites.contains(*siteId)) {
            return finish(refuse(404, "Website not found."));
        }
        // A reference into the map, so edits through it are stored directly. It stays valid until
        // the site is erased.
        Object& site = state->sites.at(*siteId);
        // Sets the time that newestSites sorts by, so an edited site moves to the top. Call it
        // before the site is copied into an answer, or the client receives the old time.
        const auto touch = [&site] { site["updated_at"] = sitesNowText(); };
        // Saves the site as it is at the moment of the call: before a change to make it
        // reversible, or after one to record the result. Appending can move the site's revisions
        // in memory, so do not keep a reference to one across this call.
        const auto snapshot = [&state, &site, siteId](const char* kind) {
            state->revisions[*siteId].push_back(Object{{"id", state->nextRevision++}, {"kind", kind}, {"created_at", sitesNowText()}, {"snapshot", site}});
        };
        // Checks the whole body before any branch below changes something, so a refused link
        // leaves the site as it was. It covers site, page and section edits alike, and names the
        // offending link in the message.
        if (body) {
            if (const std::string bad = refusedLink(Json(*body)); !bad.empty()) {
                return finish(refuse(422, "The link \"" + bad + "\" is not allowed. Use https://, http://, mailto:, tel:, #anchor or a path from /."));
            }
        }
        if (is({"#"})) {
            if (method == "GET") {
                return finish(ok(site));
            }
            if (method == "DELETE") {
                // The reference to the site is dead after this, so the answer carries null.
                // Dropping the domains too lets their names be connected to another site.
                state->sites.erase(*siteId);
                state->domains.erase(*siteId);
                state->revisions.erase(*siteId);
                return finish(ok(nullptr));
            }
            if (method == "PUT" && body) {
                // Each key that is sent replaces the whole value and the others stay. Id, status
                // and pages are not in the list, so they cannot be changed through this route.
                for (const char* key : {"name", "theme", "seo", "settings", "language", "ai_brief"}) {
                    if (const Json* value = body->if_contains(key)) {
                        site[key] = *value;
                    }
                }
                if (const Json* slug = body->if_contains("slug"); slug != nullptr && slug->is_string()) {
                    const std::string wanted = slugify(std::string(slug->get_string()));
                    for (const auto& [otherId, other] : state->sites) {
                        // The site itself is left out of the comparison, so saving a form with an
                        // unchanged slug succeeds.
                        if (otherId != *siteId && other.at("slug").as_string() == wanted) {
                            return finish(refuse(422, "The slug has already been taken."));
                        }
                    }
                    if (wanted.empty()) {
                        return finish(refuse(422, "The slug field is required."));
                    }
                    site["slug"] = wanted;
                }
                touch();
                return finish(ok(site));
            }
        }
        // Does the work at once and delays only the answer. A valid mode and a remaining
        // generation are required before anything is saved or counted.
        if (method == "POST" && is({"#", "generate"})) {
            const std::string mode = body ? sitesTextOf(*body, "mode") : std::string();
            // Plays a back end that does not know the two design-aware modes. "full" and "theme"
            // keep working, so a client can fall back to them.
            if (state->refuseDesignModes && (mode == "full_site_ai_design" || mode == "theme_only")) {
                return finish(refuse(422, "The selected mode is invalid."));
            }
            // A request without a JSON body has an empty mode and is refused here. That is why the
            // body can be read without a test further down.
            if (mode != "full" && mode != "full_site_ai_design" && mode != "theme_only" && mode != "theme") {
                return finish(refuse(422, "The selected mode is invalid."));
            }
            if (state->generationsUsed >= kMaxGenerations) {
                return finish(refuse(429, "You have used all AI generations for this month."));
            }
            // Has to come before the changes, since this copy is what a restore brings back.
            snapshot("pre_ai");
            ++state->generationsUsed;
            ++state->generationsSucceeded;
            const std::string brief = sitesTextOf(*body, "brief");
            // These two modes change the theme and leave the pages alone.
            if (mode == "theme_only" || mode == "theme") {
                site["theme"] = themeOf("dark", "#D9B66F", "#07080B", "#12141A", "#F7F1E3", "Cormorant Garamond", "Manrope", 28, "pill");
            } else {
                generatePages(*state, site, brief);
                // "full" keeps the site's current theme, while this mode also sets a new one.
                if (mode == "full_site_ai_design") {
                    site["theme"] = themeOf("light", "#795548", "#FBF6EC", "#F3EBDD", "#2B211C", "DM Serif Display", "Inter", 18, "outline");
                }
            }
            touch();
            ScriptedResponse answer = ok(Object{{"site", site}, {"generation", Object{{"mode", mode}, {"status", "completed"}}}});
            // The delay applies to the response alone. The site has already changed, so a GET sent
            // during the wait returns the generated version.
            answer.delay = state->slowGeneration ? std::chrono::milliseconds(140'000) : state->generationDelay;
            return finish(answer);
        }
        if (method == "POST" && (is({"#", "publish"}) || is({"#", "unpublish"}))) {
            const bool publishing = parts[1] == QLatin1String("publish");
            site["status"] = publishing ? "published" : "unpublished";
            if (publishing) {
                // Taken after the status was set, so the snapshot shows the site as published. The
                // time is updated afterwards and is not part of it.
                snapshot("publish");
            }
            touch();
            return finish(ok(Object{{"status", site.at("status")}, {"public_url", host + "/sites/" + std::string(site.at("slug").as_string())}}));
        }
        if (method == "POST" && is({"#", "preview-token"})) {
            // The site id in the token is for the reader; the preview route finds the site through
            // the map and does not parse it.
            const std::string token = "pv" + std::to_string(*siteId) + "x" + std::to_string(m_random() % 1'000'000'007ULL);
            state->previewTokens[token] = *siteId;
            return finish(ok(Object{{"url", host + "/sites-preview/" + token}, {"token", token}, {"expires_in", 3600}}));
        }
        if (method == "GET" && is({"#", "revisions"})) {
            Array list;
            const auto& revisions = state->revisions[*siteId];
            // Revisions are stored oldest first, so walking backwards gives the newest first. The
            // snapshot is left out, since it would repeat the full site in each row.
            for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
                list.push_back(Object{{"id", it->at("id")}, {"kind", it->at("kind")}, {"created_at", it->at("created_at")}});
            }
            return finish(ok(std::move(list)));
        }
        // Brings back the content of an earlier revision and keeps the present one as a "manual"
        // revision, so a restore can itself be undone.
        if (method == "POST" && is({"#", "revisions", "#", "restore"})) {
            const auto wanted = idOf(parts[2]);
            for (const Object& revision : state->revisions[*siteId]) {
                if (wanted && revision.at("id").as_int64() == *wanted) {
                    // The copy is needed because snapshot appends to the very list this loop
                    // walks. The append may move its elements, after which the revision reference
                    // is no longer valid. For the same reason the branch returns instead of going
                    // on with the loop.
                    const Object restored = revision.at("snapshot").as_object();
                    snapshot("manual");
                    // The current status survives the restore: bringing back a revision made while
                    // the site was a draft does not take a published site offline.
                    const Json status = site.at("status");
                    site = restored;
                    site["status"] = status;
                    // Needed here because the restored copy carries the update time of its
                    // snapshot.
                    touch();
                    return finish(ok(site));
                }
            }
            return finish(refuse(404, "Revision not found."));
        }
        if (method == "POST" && is({"#", "assets"})) {
            for (const RecordedPart& part : request.parts) {
                // The first non-empty "image" part decides the outcome; later ones are not looked
                // at.
                if (part.name == QLatin1String("image") && !part.body.isEmpty()) {
                    // Tries to decode the bytes, so the file is judged by its content and not by
                    // its name.
                    if (!QImage::fromData(part.body).isNull()) {
                        // The counter is shared by all sites, so a second upload never replaces
                        // the first. Site 2's upload, if it is the first of the run, is stored as
                        // "2-1.png".
                        const std::string path = "/demo/site-assets/" + std::to_string(*siteId) + "-" + std::to_string(state->nextAsset++) + ".png";
                        state->assets[path] = part.body;
                        return finish(ok(Object{{"url", host + path}, {"kind", "image"}}));
                    }
                    return finish(refuse(422, "The image must be a picture file."));
                }
            }
            return finish(refuse(422, "The image field is required."));
        }
        if (is({"#", "pages"}) && method == "POST" && body) {
            const std::string title = sitesTextOf(*body, "title");
            // Without a slug the title supplies it: "Our Team" gives "our-team". An Arabic title
            // alone leaves it empty, so such a page needs a slug of its own.
            const std::string slug = slugify(sitesTextOf(*body, "slug").empty() ? title : sitesTextOf(*body, "slug"));
            if (title.empty() || slug.empty()) {
                return finish(refuse(422, "The title and slug fields are required."));
            }
            // A new page is never the home page and starts without sections; they are added one at
            // a time through the sections route.
            Object created{{"id", state->nextPage++}, {"slug", slug}, {"title", title}, {"is_home", false},
                           {"seo", body->contains("seo") ? body->at("seo") : Json(Object{})}, {"sections", Array{}}};
            site["pages"].as_array().push_back(created);
            touch();
            return finish(ok(created));
        }
        // Returns a pointer into the site's pages, or null for an unknown id. Adding, removing or
        // reordering pages makes the pointer invalid.
        const auto findPage = [&site](std::int64_t pageId) -> Object* {
            for (Json& pageValue : site["pages"].as_array()) {
                if (pageValue.at("id").as_int64() == pageId) {
                    return &pageValue.as_object();
                }
            }
            return nullptr;
        };
        // Has to stay above the branch for a single page, whose shape also matches this path:
        // there "reorder" would be read as an id and answered with 404.
        if (is({"#", "pages", "reorder"}) && method == "POST" && body) {
            Array reordered;
            Array& pages = site["pages"].as_array();
            if (const Json* ids = body->if_contains("ordered_ids"); ids != nullptr && ids->is_array()) {
                for (const Json& id : ids->get_array()) {
                    if (id.is_int64()) {
                        if (Object* found = findPage(id.get_int64())) {
                            // Copied rather than moved, because the present pages must stay intact
                            // if the request is refused below.
                            reordered.push_back(*found);
                        }
                    }
                }
            }
            // Unknown ids and values that are not integers were skipped above, so a list that
            // misses a page comes out shorter and is refused.
            if (reordered.size() != pages.size()) {
                return finish(refuse(422, "The ordered ids must list every page once."));
            }
            pages = std::move(reordered);
            touch();
            return finish(ok(nullptr));
        }
        if (is({"#", "pages", "#"})) {
            const auto pageId = idOf(parts[2]);
            Object* found = pageId ? findPage(*pageId) : nullptr;
            if (found == nullptr) {
                return finish(refuse(404, "Page not found."));
            }
            if (method == "DELETE") {
                // A site keeps its home page. Since no page route sets is_home to true, a deleted
                // one could not be replaced that way.
                if (found->at("is_home").as_bool()) {
                    return finish(refuse(422, "The home page cannot be deleted."));
                }
                Array& pages = site["pages"].as_array();
                // After this the pointer to the found page must not be used, because the array has
                // shifted.
                pages.erase(std::remove_if(pages.begin(), pages.end(), [&](const Json& p) { return p.at("id").as_int64() == *pageId; }),
                            pages.end());
                touch();
                return finish(ok(nullptr));
            }
            if (method == "PUT" && body) {
                // Sections and is_home are not in the list and so are left as they are. A slug
                // that arrives as a string is cleaned on the way in, the other values are stored
                // as sent.
                for (const char* key : {"title", "slug", "seo"}) {
                    if (const Json* value = body->if_contains(key)) {
                        (*found)[key] = key == std::string_view("slug") && value->is_string() ? Json(slugify(std::string(value->get_string()))) : *value;
                    }
                }
                touch();
                return finish(ok(*found));
            }
        }
        // Searches all pages, since the address names the section but not its page. It returns the
        // array and the position rather than a pointer, because deleting needs both.
        const auto findSection = [&site](std::int64_t sectionId) -> std::pair<Array*, std::size_t> {
            for (Json& pageValue : site["pages"].as_array()) {
                Array& sections = pageValue.as_object()["sections"].as_array();
                for (std::size_t i = 0; i < sections.size(); ++i) {
                    if (sections[i].at("id").as_int64() == sectionId) {
                        return {&sections, i};
                    }
                }
            }
            return {nullptr, 0};
        };
        if (is({"#", "sections"}) && method == "POST" && body) {
            const Json* pageId = body->if_contains("page_id");
            Object* target = pageId != nullptr && pageId->is_int64() ? findPage(pageId->get_int64()) : nullptr;
            // The body has to name an existing page of this site and a type. The type is not
            // compared with a list, so any non-empty text is stored.
            if (target == nullptr || sitesTextOf(*body, "type").empty()) {
                return finish(refuse(422, "The page and type fields are required."));
            }
            // The section starts visible and is appended at the end of the page, so behind a
            // footer if there is one; the reorder route moves it. Content that is missing or not
            // an object becomes an empty object.
            Object created{{"id", state->nextSection++}, {"type", sitesTextOf(*body, "type")}, {"is_visible", true},
                           {"content", body->contains("content") && body->at("content").is_object() ? body->at("content") : Json(Object{})},
                           {"settings", Object{}}};
            (*target)["sections"].as_array().push_back(created);
            touch();
            return finish(ok(created));
        }
        // Placed before the single-section branch for the same reason as with pages: its "#" would
        // match "reorder" too.
        if (is({"#", "sections", "reorder"}) && method == "POST" && body) {
            const Json* pageId = body->if_contains("page_id");
            Object* target = pageId != nullptr && pageId->is_int64() ? findPage(pageId->get_int64()) : nullptr;
            const Json* ids = body->if_contains("ordered_ids");
            if (target == nullptr || ids == nullptr || !ids->is_array()) {
                return finish(refuse(422, "The page and ordered ids are required."));
            }
            Array& sections = (*target)["sections"].as_array();
            Array reordered;
            for (const Json& id : ids->get_array()) {
                // Looks in the named page alone, so the id of a section on another page is dropped
                // and the count below no longer fits.
                for (const Json& section : sections) {
                    if (id.is_int64() && section.at("id").as_int64() == id.get_int64()) {
                        reordered.push_back(section);
                    }
                }
            }
            if (reordered.size() != sections.size()) {
                return finish(refuse(422, "The ordered ids must list every section of the page once."));
            }
            sections = std::move(reordered);
            touch();
            return finish(ok(nullptr));
        }
        if (is({"#", "sections", "#"})) {
            const auto sectionId = idOf(parts[2]);
            // A segment that is not a number takes the same path as an unknown id and ends in the
            // 404 below.
            const auto [sections, index] = sectionId ? findSection(*sectionId) : std::pair<Array*, std::size_t>{nullptr, 0};
            if (sections == nullptr) {
                return finish(refuse(404, "Section not found."));
            }
            if (method == "DELETE") {
                sections->erase(sections->begin() + static_cast<std::ptrdiff_t>(index));
                touch();
                return finish(ok(nullptr));
            }
            if (method == "PUT" && body) {
                Object& section = (*sections)[index].as_object();
                // The id is not in the list, so a section keeps it whatever the body contains.
                // Content is replaced as a whole, not merged.
                for (const char* key : {"type", "content", "settings", "is_visible"}) {
                    if (const Json* value = body->if_contains(key)) {
                        section[key] = *value;
                    }
                }
                touch();
                return finish(ok(section));
            }
        }
        if (is({"#", "domains"})) {
            if (state->domainsOff) {
                return finish(refuse(403, "Custom domains are not available on your plan yet."));
            }
            // Creates an empty list for a site without domains, so a GET answers with an empty
            // array.
            auto& domains = state->domains[*siteId];
            if (method == "GET") {
                Array list(domains.begin(), domains.end());
                return finish(ok(std::move(list)));
            }
            if (method == "POST" && body) {
                const QString name = QString::fromStdString(sitesTextOf(*body, "domain")).trimmed().toLower();
                static const QRegularExpression hostName(QStringLiteral("^(?!-)[a-z0-9-]{1,63}(?<!-)(\\.(?!-)[a-z0-9-]{1,63}(?<!-))+$"));
                if (!hostName.match(name).hasMatch()) {
                    return finish(refuse(422, "Enter a domain such as alwaha-villas.ae, without https:// or a path."));
                }
                // Looks through the domains of all sites, this one included, because a host name
                // can lead to one site only.
                for (const auto& [otherSite, list] : state->domains) {
                    for (const Object& domain : list) {
                        if (domain.at("domain").as_string() == name.toStdString()) {
                            return finish(refuse(422, "This domain is already connected."));
                        }
                    }
                }
                // The id goes into the TXT value together with the site id, so no two domains are
                // asked for the same record: domain 3 on site 5 gets "zelto-verify=5-3".
                const std::int64_t id = state->nextDomain++;
                Object domain{{"id", id}, {"domain", name.toStdString()}, {"status", "pending"}, {"ssl_status", "none"},
                              {"error_message", ""},
                              {"instructions", Object{{"txt", Object{{"host", "_zelto-verify"}, {"value", "zelto-verify=" + std::to_string(*siteId) + "-" + std::to_string(id)}}},
                                                      {"routing", Object{{"type", "A"}, {"host", "@"}, {"value", "203.0.113.10"}}}}}};
                domains.push_back(domain);
                // A count of zero means the domain starts unchecked, so its first verification
                // reports that the record was not found.
                state->domainChecks[id] = 0;
                return finish(ok(domain));
            }
        }
        if (is({"#", "domains", "#"}) || is({"#", "domains", "#", "verify"})) {
            auto& domains = state->domains[*siteId];
            const auto domainId = idOf(parts[2]);
            // Searches this site's list only, so a domain of another site is not found here.
            // Without a valid id the test fails for each entry, and the search ends in the 404.
            const auto found = std::find_if(domains.begin(), domains.end(), [&](const Object& d) { return domainId && d.at("id").as_int64() == *domainId; });
            if (found == domains.end()) {
                return finish(refuse(404, "Domain not found."));
            }
            // Both shapes share this branch; the number of segments tells deleting (3) from
            // verifying (4).
            if (method == "DELETE" && parts.size() == 3) {
                domains.erase(found);
                return finish(ok(nullptr));
            }
            if (method == "POST" && parts.size() == 4) {
                // Verified at its second check, SSL active at its third.
                const int checks = ++state->domainChecks[*domainId];
                Object& domain = *found;
                // Because the tests use "at least", checks after the third leave the result as it
                // is. The first check only sets the error text, and the second clears it again.
                if (checks >= 2) {
                    domain["status"] = "verified";
                    domain["ssl_status"] = checks >= 3 ? "active" : "pending";
                    domain["error_message"] = "";
                } else {
                    domain["error_message"] = "The TXT record was not found yet.";
                }
                return finish(ok(domain));
            }
        }
        if (method == "GET" && is({"#", "leads"})) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            std::vector<const Object*> matching;
            for (const Object& lead : state->leads) {
                // This list has no status or search filter; it differs from the one for all leads
                // in that and in its restriction to the site.
                if (lead.at("site_id").as_int64() == *siteId) {
                    matching.push_back(&lead);
                }
            }
            return finish(ok(leadPage(matching, query.queryItemValue(QStringLiteral("page")).toInt())));
        }
        if (method == "POST" && is({"#", "leads", "#", "read"})) {
            const auto leadId = idOf(parts[2]);
            for (Object& lead : state->leads) {
                // The lead has to belong to the site in the address. Marking a lead that is
                // already read succeeds again and changes nothing.
                if (leadId && lead.at("id").as_int64() == *leadId && lead.at("site_id").as_int64() == *siteId) {
                    // The counts of new leads are worked out on demand, so they follow at once.
                    // The site's update time stays, because its content has not changed.
                    lead["status"] = "read";
                    return finish(ok(lead));
                }
            }
            return finish(refuse(404, "Lead not found."));
        }
        // Reached when the site exists but no branch fits. A PUT or POST that needs a JSON body
        // and came without one can end here as well, since those branches test for the body in
        // their condition.
        return finish(refuse(404, "Not found."));
    };
    // The same handler serves all four methods and tells them apart itself. Each registration
    // copies the lambda, but the copies share one state through the shared_ptr.
    for (const char* method : {"GET", "POST", "PUT", "DELETE"}) {
        server.onPrefix(method, QStringLiteral("/api/zelto-sites/"), route);
    }
}
