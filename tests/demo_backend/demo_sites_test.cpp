// zelto_demo_backend's website builder: the seeds (twelve sites in every status and language, one of
// 14 pages × 20 sections, ten templates with pictures, five presets one without a theme, taken slugs,
// 300 leads by page), generation from the brief with its revisions, publishing and the preview page, a
// domain verified at its second check with SSL at its third, links refused as the client refuses them,
// and the scenario that refuses the design-aware modes.
#include "demo_backend_process.h"

#include <QImage>

#include <set>

using namespace demo_backend_tests;

namespace {

// The stand-in started with these environment values (the child process takes them at start).
class ScopedSitesEnvironment {
public:
    // Sets the variables in the test's own process, from which the child inherits them. The object
    // therefore has to be declared before the DemoBackendProcess; set later, the values would not
    // reach a child already running. The declaration order also makes this object outlive the
    // process object.
    explicit ScopedSitesEnvironment(const char* scenarios) {
        qputenv("ZELTO_DEMO_GENERATION_MS", "0");
        qputenv("ZELTO_DEMO_SITES", scenarios);
    }
    // Removes both variables, so a backend started by a later test in the same run does not
    // inherit this test's scenario.
    ~ScopedSitesEnvironment() {
        qunsetenv("ZELTO_DEMO_GENERATION_MS");
        qunsetenv("ZELTO_DEMO_SITES");
    }
    // A copy would unset the variables when it is destroyed, while the first object is still in
    // scope, so copying is ruled out.
    ScopedSitesEnvironment(const ScopedSitesEnvironment&) = delete;
    ScopedSitesEnvironment& operator=(const ScopedSitesEnvironment&) = delete;
};

// Unwraps the "data" member that the site endpoints put around their results. The value is copied
// out before the local body goes away. An answer without "data" gives a JSON null, on which a
// later as_array() or at() throws, so the test fails instead of carrying on with nothing.
boost::json::value dataOf(const Answer& answer) {
    const boost::json::object body = answer.object();
    const auto* data = body.if_contains("data");
    return data != nullptr ? *data : boost::json::value();
}

// Reads a string member and gives an empty string when the key is missing or holds another type,
// so an expectation can compare directly. The value itself must be an object, otherwise
// as_object() throws.
std::string text(const boost::json::value& value, const char* key) {
    const auto* found = value.as_object().if_contains(key);
    return found != nullptr && found->is_string() ? std::string(found->get_string()) : std::string();
}

}  // namespace

TEST(DemoBackendSites, TheSeedsCoverEveryStatusLanguageAndListTheDashboardCounts) {
    const ScopedSitesEnvironment environment("");
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto-sites")).status, 401);
    const QString agent = backend.signIn(kAgentEmail);

    const boost::json::value sites = dataOf(backend.call("GET", QStringLiteral("zelto-sites"), {}, agent));
    ASSERT_EQ(sites.as_array().size(), 12u);
    // Sets fold the twelve sites into their distinct values. Comparing whole sets catches a
    // missing status or language as well as an unexpected one.
    std::set<std::string> statuses;
    std::set<std::string> languages;
    for (const auto& site : sites.as_array()) {
        statuses.insert(text(site, "status"));
        languages.insert(text(site, "language"));
    }
    EXPECT_EQ(statuses, (std::set<std::string>{"published", "draft", "unpublished"}));
    EXPECT_EQ(languages, (std::set<std::string>{"en", "ar", "both"}));

    const boost::json::value big = dataOf(backend.call("GET", QStringLiteral("zelto-sites/1"), {}, agent));
    // Stops on a wrong page count, because the next line indexes the fourth page without a check.
    ASSERT_EQ(big.at("pages").as_array().size(), 14u);
    EXPECT_EQ(big.at("pages").as_array()[3].at("sections").as_array().size(), 20u);

    const boost::json::value dashboard = dataOf(backend.call("GET", QStringLiteral("zelto-sites/dashboard"), {}, agent));
    // The dashboard's total has to agree with the twelve sites listed above, and its leads with
    // the paging checked at the end of this test.
    EXPECT_EQ(dashboard.at("stats").at("total_sites").as_int64(), 12);
    EXPECT_EQ(dashboard.at("stats").at("total_leads").as_int64(), 300);
    EXPECT_EQ(dashboard.at("limits").at("max_sites").as_int64(), 15);
    EXPECT_EQ(dashboard.at("limits").at("max_ai_generations_monthly").as_int64(), 20);
    EXPECT_TRUE(dashboard.at("config").at("custom_domains").as_bool());

    const boost::json::value templates = dataOf(backend.call("GET", QStringLiteral("zelto-sites/templates"), {}, agent));
    ASSERT_EQ(templates.as_array().size(), 10u);
    // The template gives a full URL, but just its path is requested, without a token: a picture
    // has to load for a viewer that sends no authorization header.
    const QUrl picture(QString::fromStdString(text(templates.as_array()[0], "preview_image")));
    const Answer image = backend.call("GET", picture.path());
    EXPECT_EQ(image.status, 200);
    // A 200 with a body that is not a picture would pass the status check; decoding the bytes
    // catches it, since QImage is null when it cannot read them.
    EXPECT_FALSE(QImage::fromData(image.body).isNull());
    const boost::json::value presets = dataOf(backend.call("GET", QStringLiteral("zelto-sites/theme-presets"), {}, agent));
    ASSERT_EQ(presets.as_array().size(), 5u);
    // The fifth preset has a theme object with no members, which gives a client the case of a
    // preset that changes nothing.
    EXPECT_TRUE(presets.as_array()[4].at("theme").as_object().empty());

    // Capitals and a plus sign must not make a taken name look free; the creation test below is
    // refused for al-waha.
    EXPECT_FALSE(dataOf(backend.call("GET", QStringLiteral("zelto-sites/slug-check?slug=Al+Waha"), {}, agent)).at("available").as_bool());
    EXPECT_TRUE(dataOf(backend.call("GET", QStringLiteral("zelto-sites/slug-check?slug=new-brand"), {}, agent)).at("available").as_bool());

    const boost::json::value firstPage = dataOf(backend.call("GET", QStringLiteral("zelto-sites/leads?page=1"), {}, agent));
    EXPECT_EQ(firstPage.at("items").as_array().size(), 20u);
    // 300 leads at 20 to a page make 300 / 20 = 15 pages.
    EXPECT_EQ(firstPage.at("last_page").as_int64(), 15);
    // Both filters apply together, so each lead returned must have the status new and a phone
    // number containing 050.
    const boost::json::value fresh = dataOf(backend.call("GET", QStringLiteral("zelto-sites/leads?page=1&status=new&search=050"), {}, agent));
    for (const auto& lead : fresh.at("items").as_array()) {
        EXPECT_EQ(text(lead, "status"), "new");
        EXPECT_NE(text(lead, "phone").find("050"), std::string::npos);
    }
    // The loop above checks nothing when the list is empty, so this line makes sure that the
    // filters matched something.
    EXPECT_FALSE(fresh.at("items").as_array().empty());
}

TEST(DemoBackendSites, ASiteIsGeneratedPublishedPreviewedAndGetsItsDomainVerified) {
    const ScopedSitesEnvironment environment("");
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);

    EXPECT_EQ(backend.post(QStringLiteral("zelto-sites"), {{"template_key", "luxury_noir"}, {"name", "X"}, {"slug", "al-waha"},
                                                           {"language", "en"}, {"settings", boost::json::object{}}}, agent)
                  .status,
              422)
        << "a taken slug";
    // Creates the site the rest of this test works on. Its id goes into the path of the requests
    // that follow, so they depend on this one succeeding.
    const boost::json::value created = dataOf(backend.post(
        QStringLiteral("zelto-sites"),
        {{"template_key", "luxury_noir"}, {"name", "Oasis Homes"}, {"slug", "oasis-homes"}, {"language", "both"}, {"settings", boost::json::object{}}},
        agent));
    const std::int64_t id = created.at("id").as_int64();
    const QString site = QStringLiteral("zelto-sites/%1").arg(id);

    const boost::json::value generated = dataOf(backend.post(
        site + QStringLiteral("/generate"), {{"mode", "full_site_ai_design"}, {"brief", "Business: Oasis Homes\nLocation / market: JVC"}}, agent));
    // A reference into generated, which has to stay alive while pages is used.
    const auto& pages = generated.at("site").at("pages").as_array();
    ASSERT_FALSE(pages.empty());
    // The hero title must come from the brief's "Business:" line, and it is stored per language,
    // hence the step through "en".
    EXPECT_EQ(pages[0].at("sections").as_array()[0].at("content").at("title").at("en").as_string(), "Oasis Homes");

    ASSERT_EQ(backend.post(site + QStringLiteral("/publish"), {}, agent).status, 200);
    // Read after both generating and publishing, since each of those steps leaves a revision. The
    // set ignores order and repeats, so it proves which kinds exist but not how many there are of
    // each.
    const boost::json::value revisions = dataOf(backend.call("GET", site + QStringLiteral("/revisions"), {}, agent));
    std::set<std::string> kinds;
    for (const auto& revision : revisions.as_array()) {
        kinds.insert(text(revision, "kind"));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"pre_ai", "publish"}));

    // The preview address is absolute and must point at the local machine. The page is then
    // fetched without the agent's token, so the token in the path alone has to open it, and a
    // made-up one gets 403.
    const QUrl preview(QString::fromStdString(text(dataOf(backend.post(site + QStringLiteral("/preview-token"), {}, agent)), "url")));
    EXPECT_EQ(preview.host(), QStringLiteral("127.0.0.1"));
    const Answer page = backend.call("GET", preview.path());
    EXPECT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("Oasis Homes"));
    EXPECT_EQ(backend.call("GET", QStringLiteral("/sites-preview/forged")).status, 403);

    // A domain is a bare host name: the same kind of name with a scheme and a path is refused, and
    // without them it is accepted.
    EXPECT_EQ(backend.post(site + QStringLiteral("/domains"), {{"domain", "https://alwaha-villas.ae/x"}}, agent).status, 422);
    const boost::json::value domain = dataOf(backend.post(site + QStringLiteral("/domains"), {{"domain", "alwaha-villas.ae"}}, agent));
    EXPECT_EQ(text(domain, "status"), "pending");
    EXPECT_FALSE(text(domain.at("instructions").at("txt"), "value").empty());
    EXPECT_EQ(text(domain.at("instructions").at("routing"), "type"), "A");
    const QString verify = site + QStringLiteral("/domains/%1/verify").arg(domain.at("id").as_int64());
    // Row n holds the domain status and the SSL status expected from the nth verify request. Each
    // request moves the domain on, so the rows must be checked in this order, with one request per
    // row.
    const char* expected[][2] = {{"pending", "none"}, {"verified", "pending"}, {"verified", "active"}};
    for (const auto& [status, ssl] : expected) {
        const boost::json::value checked = dataOf(backend.post(verify, {}, agent));
        // text() returns a std::string, so this compares characters with the table's C string and
        // not two pointers.
        EXPECT_EQ(text(checked, "status"), status);
        EXPECT_EQ(text(checked, "ssl_status"), ssl);
    }
}

TEST(DemoBackendSites, UnsafeLinksAndRefusedModesAreRefusedWithTheBackEndsMessage) {
    const ScopedSitesEnvironment environment("refuse-design-modes");
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    const boost::json::value detail = dataOf(backend.call("GET", QStringLiteral("zelto-sites/2"), {}, agent));
    const auto& section = detail.at("pages").as_array()[0].at("sections").as_array()[0];
    const QString path = QStringLiteral("zelto-sites/2/sections/%1").arg(section.at("id").as_int64());
    // Saves the same hero section with a different link each time. The other fields stay valid and
    // unchanged, so a change in status can come from the link alone.
    const auto put = [&](const char* link) {
        // Boost.JSON reads a braced list of string-led pairs as an object. An empty list has no
        // pairs to show that, so the empty settings are spelled out as an object.
        const boost::json::object body{{"type", "hero"}, {"content", {{"title", "Hi"}, {"primary_url", link}}},
                                       {"settings", boost::json::object{}}, {"is_visible", true}};
        return backend.call("PUT", path, QByteArray::fromStdString(boost::json::serialize(body)), agent).status;
    };
    EXPECT_EQ(put("javascript:alert(1)"), 422);
    // A link starting with two slashes has no scheme but still leads to another host, so it must
    // not pass as a path within the site.
    EXPECT_EQ(put("//evil.example"), 422);
    EXPECT_EQ(put("#contact"), 200);
    EXPECT_EQ(put("https://alwaha.ae/villas"), 200);
    // The link rule covers the site's own SEO picture as well as section content: an ftp address
    // is refused there too.
    EXPECT_EQ(backend.call("PUT", QStringLiteral("zelto-sites/2"),
                           QByteArray::fromStdString(boost::json::serialize(boost::json::object{{"seo", {{"og_image", "ftp://a.example/x.png"}}}})),
                           agent)
                  .status,
              422);

    const Answer refused = backend.post(QStringLiteral("zelto-sites/2/generate"), {{"mode", "theme_only"}, {"brief", "x"}}, agent);
    EXPECT_EQ(refused.status, 422);
    // Error answers carry their message at the top level, not under "data", so the whole object is
    // wrapped in a value for text().
    EXPECT_EQ(text(boost::json::value(refused.object()), "message"), "The selected mode is invalid.");
    // The same site and brief are accepted with the mode theme, which leaves a client something to
    // fall back on after the refusal.
    EXPECT_EQ(backend.post(QStringLiteral("zelto-sites/2/generate"), {{"mode", "theme"}, {"brief", "x"}}, agent).status, 200);
}
