// The demo back end's lead store: projects (one paused, one at its monthly limit), packages, delivery
// languages, ranked purchases, the browser checkout and a plain loopback checkout page whose "Pay" link
// marks the purchase paid, so the app's status check answers paid.
#include "demo_backend.h"
#include "demo_pages.h"

#include "http_stub/backend_json.h"

#include <QRegularExpression>
#include <QUuid>

#include <boost/json.hpp>

#include <string>

namespace {

// Keeps the store's data in m_seed.records, where the handlers read and change it. A purchase
// starts in create-ranked, which stores it unpaid under a new number with a random token. The
// browser-checkout route then hands out a link with that number and token, the page behind the
// link sets the paid flag, and the verify route reports it. The API routes require a signed-in
// account and show a purchase only to the account that made it, whereas the page goes by number
// and token. Installing seeds projects and packages only where they are absent, but clears the
// purchases.
ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The shape of the API errors here: "status" false and a message, under the given HTTP status. The
// checkout page answers its errors in HTML instead.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Bad JSON, an empty body or a value that is not an object becomes an empty object, so the field
// checks of each handler also deal with unreadable requests.
boost::json::object jsonBody(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// Gives 0 for a missing key and for anything not parsed as a signed integer, such as "31" in
// quotes or 31.0. The packages seeded here and the purchase numbers never use 0, so such input
// ends as an unknown package or purchase.
std::int64_t intOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_int64() ? value->get_int64() : 0;
}

// can_purchase is set by hand and does not follow from the limit: project 703 has 5 buyers of 5
// and can still be bought, while 705 has 4 of 4 and cannot. A null limit, as for 702, means that
// the row has no number to compare with.
boost::json::array seedProjects() {
    const auto project = [](std::int64_t id, const char* name, const char* developer, const char* city,
                            const char* language, boost::json::value limit, std::int64_t buyers, bool canPurchase,
                            const char* notice) {
        return boost::json::object{{"id", id},
                                   {"name", name},
                                   {"developer_name", developer},
                                   {"city", city},
                                   {"language", language},
                                   {"monthly_purchase_limit", limit},
                                   {"buyers_this_month", buyers},
                                   {"can_purchase", canPurchase},
                                   {"limitation_notice", notice},
                                   {"max_buyers", 12},
                                   {"default_delivery_hours", 48}};
    };
    return boost::json::array{
        project(701, "Marina Vista Towers", "Emaar", "Dubai", "English", 10, 3, true, ""),
        project(702, "Saadiyat Grove", "Aldar", "Abu Dhabi", "Arabic", nullptr, 0, true, ""),
        project(703, "Creek Horizon", "Emaar", "Dubai", "English ", 5, 5, true, ""),
        project(704, "Aljada Residences", "Arada", "Sharjah", "Russian", 8, 2, true, ""),
        project(705, "Palm Beach Villas", "Nakheel", "Dubai", "English", 4, 4, false,
                "Purchases for this project are paused this month."),
    };
}

boost::json::array seedPackages() {
    return boost::json::array{
        boost::json::object{{"id", 31}, {"title", "Leads 25"}, {"lead_count", 25}, {"price_aed", 1500.0}},
        boost::json::object{{"id", 32}, {"title", "Growth"}, {"lead_count", 60}, {"price_aed", 3000.0}},
        boost::json::object{{"id", 33}, {"title", "Pro bundle"}, {"lead_count", 120}, {"price_aed", 6000.0}},
    };
}

}  // namespace

// Prepares the records before any route is registered, because the handlers read them with
// as_array() and as_object(), which throw on another type.
void DemoBackend::installLeadStore(StubServer& server) {
    boost::json::object& data = m_seed.records;
    // The [] access adds a null for a missing key, which is not an array and so gets seeded. An
    // array already in the seed is kept, even an empty one.
    if (!data["lead_store_projects"].is_array()) {
        data["lead_store_projects"] = seedProjects();
    }
    if (!data["lead_store_packages"].is_array()) {
        data["lead_store_packages"] = seedPackages();
    }
    // Each installation drops earlier purchases and numbers from 9001 again. The number must be
    // stored as an integer, as create-ranked reads it with as_int64().
    data["lead_purchases"] = boost::json::object{};
    data["lead_purchase_next"] = 9001;
    for (const char* path : {"/api/lead-store/projects", "/api/lead-store/packages", "/api/lead-store/languages",
                             "/api/lead-store/browser-checkout/config"}) {
        m_methodsByPath[path] = "GET";
    }
    for (const char* path :
         {"/api/lead-store/create-ranked", "/api/lead-store/browser-checkout", "/api/lead-store/browser-checkout/verify"}) {
        m_methodsByPath[path] = "POST";
    }

    server.on("GET", QStringLiteral("/api/lead-store/projects"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const boost::json::object settings{
            {"purchases_enabled", true},
            {"notice", boost::json::object{{"enabled", true},
                                           {"title", "Ramadan delivery hours"},
                                           {"body", "Leads bought this week arrive between 10:00 and 22:00."},
                                           {"title_ar", ""},
                                           {"body_ar", ""}}}};
        // Copies the projects as they stand in the records, so a change made there shows at the
        // next request.
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"data", m_seed.records["lead_store_projects"]},
                                                     {"store_settings", settings}}));
    });

    server.on("GET", QStringLiteral("/api/lead-store/packages"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        return finish(reply(200, boost::json::object{{"status", true}, {"data", m_seed.records["lead_store_packages"]}}));
    });

    server.on("GET", QStringLiteral("/api/lead-store/languages"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        // Fixed counts that agree with seedProjects(): English covers 701, 703 and 705. Project
        // 703 stores its language as "English " with a space at the end, so a client that matches
        // projects to this list has to trim. Hindi shows a language without projects. Changing the
        // seeded projects means changing these counts too.
        return finish(reply(200, boost::json::object{
                                     {"status", true},
                                     {"data", boost::json::array{
                                                  boost::json::object{{"language", "English"}, {"project_count", 3}},
                                                  boost::json::object{{"language", "Arabic"}, {"project_count", 1}},
                                                  boost::json::object{{"language", "Russian"}, {"project_count", 1}},
                                                  boost::json::object{{"language", "Hindi"}, {"project_count", 0}}}}}));
    });

    // Checks the package, then the languages, then the ranking, and answers with the message of
    // the first that fails. No number is used up before all three pass, so refused requests leave
    // no gaps.
    server.on("POST", QStringLiteral("/api/lead-store/create-ranked"), [this](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const boost::json::object body = jsonBody(request);
        const std::int64_t packageId = intOf(body, "package_id");
        bool knownPackage = false;
        // Each package needs an "id", because at() throws on a missing key.
        for (const boost::json::value& package : m_seed.records["lead_store_packages"].as_array()) {
            knownPackage = knownPackage || package.as_object().at("id") == boost::json::value(packageId);
        }
        const boost::json::value* languages = body.if_contains("languages");
        const boost::json::value* preferences = body.if_contains("preferences");
        if (!knownPackage) {
            return finish(refused(422, "Choose a package."));
        }
        if (languages == nullptr || !languages->is_array() || languages->as_array().empty()) {
            return finish(refused(422, "Choose at least one language."));
        }
        if (preferences == nullptr || !preferences->is_array() || preferences->as_array().empty()) {
            return finish(refused(422, "Rank your projects."));
        }
        // Takes the number and advances the stored one in place, so the first purchase is 9001 and
        // the next 9002.
        boost::json::value& next = m_seed.records["lead_purchase_next"];
        const std::int64_t id = next.as_int64();
        next = id + 1;
        const std::string token = QUuid::createUuid().toString(QUuid::Id128).toStdString();
        // The key is the number as decimal text, the same form the checkout page takes from its
        // path. The account id is what purchaseOf() compares later. Languages and preferences are
        // stored as sent, since only their being filled arrays was checked.
        m_seed.records["lead_purchases"].as_object()[std::to_string(id)] =
            boost::json::object{{"account", user->user.at("id")}, {"paid", false}, {"token", token},
                                {"package_id", packageId}, {"languages", *languages}, {"preferences", *preferences}};
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"purchase_id", id},
                                                     {"limitation_message", ""},
                                                     {"promised_start_at", "2026-01-05T08:00:00Z"}}));
    });

    server.on("GET", QStringLiteral("/api/lead-store/browser-checkout/config"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        return finish(reply(200, boost::json::object{{"enabled", true}}));
    });

    // The purchase of the request's body, when it belongs to the signed-in account.
    const auto purchaseOf = [this](const RecordedRequest& request) -> boost::json::object* {
        // Parses the body itself, so handlers pass on the plain request. Without a usable
        // purchase_id the lookup is for "0", which no purchase has.
        const demo_seed::Account* user = signedIn(request);
        const std::int64_t id = intOf(jsonBody(request), "purchase_id");
        boost::json::object& purchases = m_seed.records["lead_purchases"].as_object();
        const auto found = purchases.find(std::to_string(id));
        // The order matters: the user and the lookup result are tested before they are
        // dereferenced. A missing sign-in, an unknown number and another account's purchase all
        // give null; callers therefore test the sign-in first, to answer 401 instead of 404.
        if (user == nullptr || found == purchases.end() || found->value().as_object().at("account") != user->user.at("id")) {
            return nullptr;
        }
        // Points into m_seed.records, so it is good only while the purchases stay unchanged. The
        // handlers use it within one request and do not keep it.
        return &found->value().as_object();
    };

    // Captures purchaseOf by value, because the local lambda is gone once this method returns.
    server.on("POST", QStringLiteral("/api/lead-store/browser-checkout"), [this, purchaseOf](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::object* purchase = purchaseOf(request);
        if (purchase == nullptr) {
            return finish(refused(404, "Purchase not found."));
        }
        const std::int64_t id = intOf(jsonBody(request), "purchase_id");
        // The checkout page lives on this same loopback server, as the browser reaches it.
        QByteArray host = request.header("Host");
        // The browser's Host header normally includes the port, so the link leads back to the port
        // this server listens on. The fallback has no port, which for http means port 80.
        if (host.isEmpty()) {
            host = "127.0.0.1";
        }
        // For purchase 9001 the path is /lead-store/checkout/9001, followed by the token as a
        // query. The link is also given for a paid purchase, whose page then says so.
        const std::string url = "http://" + host.toStdString() + "/lead-store/checkout/" + std::to_string(id) +
                                "?token=" + std::string(purchase->at("token").as_string());
        return finish(reply(200, boost::json::object{{"paid", purchase->at("paid")}, {"url", url}}));
    });

    server.on("POST", QStringLiteral("/api/lead-store/browser-checkout/verify"), [this, purchaseOf](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        boost::json::object* purchase = purchaseOf(request);
        if (purchase == nullptr) {
            return finish(refused(404, "Purchase not found."));
        }
        // Only reads the flag. It turns true once the checkout page has handled "/pay", so a
        // client can ask as often as it likes.
        return finish(reply(200, boost::json::object{{"paid", purchase->at("paid")}}));
    });

    // The loopback checkout page: what the browser shows, and its "Pay" link.
    static const QRegularExpression pagePath(QStringLiteral("^/lead-store/checkout/(\\d+)(/pay)?$"));
    // Serves both the page and its payment step; the optional "/pay" at the end of the path
    // decides which. It needs no capture for pagePath, which is static and outlives this method.
    const auto checkoutPage = [this](const RecordedRequest& request) {
        const QRegularExpressionMatch match = pagePath.match(request.path);
        const std::string id = match.captured(1).toStdString();
        // Group 2 is optional, so it counts as paying only when it took part in the match and is
        // not empty.
        const bool paying = match.hasCaptured(2) && !match.captured(2).isEmpty();
        boost::json::object& purchases = m_seed.records["lead_purchases"].as_object();
        const auto found = purchases.find(id);
        const std::string token = request.queryItem(u"token").toStdString();
        // An unknown number, a missing token and a wrong token share one 404 page. The lookup is
        // tested first because the token comparison dereferences its result.
        if (found == purchases.end() || token.empty() || found->value().as_object().at("token").as_string() != token) {
            return finish(demo_pages::htmlPage(404, "Checkout not found", "<h1>Checkout not found</h1><p>This checkout link is not valid.</p>"));
        }
        boost::json::object& purchase = found->value().as_object();
        if (paying) {
            // Handled before the already-paid test, so loading the "/pay" address again sets the
            // same flag and shows the same confirmation. The API handlers read this flag from the
            // same stored purchase.
            purchase["paid"] = true;
            return finish(demo_pages::htmlPage(200, "Payment received",
                               "<h1>Payment received</h1><p id=\"paid\">Purchase " + id +
                                   " is paid. Return to ZELTO and check your payment status.</p>"));
        }
        if (purchase.at("paid").as_bool()) {
            return finish(demo_pages::htmlPage(200, "Already paid", "<h1>Already paid</h1><p id=\"paid\">Purchase " + id + " is paid.</p>"));
        }
        // Has no host, so the browser stays on the server that delivered the page. The token goes
        // along because the payment step runs the same check again.
        const std::string payLink = "/lead-store/checkout/" + id + "/pay?token=" + token;
        // Offers the payment twice, as a form that posts and as a plain link that uses GET, both
        // to the same address. The address is escaped because it stands inside HTML attributes.
        return finish(demo_pages::htmlPage(200, "ZELTO lead purchase checkout",
                           "<h1>Lead purchase " + id + "</h1><p>Stand-in checkout of the demo back end: no card is charged.</p>"
                           "<form method=\"post\" action=\"" + demo_pages::escapeHtml(payLink) + "\"><button id=\"pay\" type=\"submit\">Pay</button></form>"
                           "<p><a id=\"pay-link\" href=\"" + demo_pages::escapeHtml(payLink) + "\">Pay</a></p>"));
    };
    // GET covers the page and "/pay", which the plain link needs; POST covers only "/pay", which
    // the form needs. Both patterns are anchored and must stay in step with pagePath, from which
    // the handler takes the purchase number.
    server.onRegex("GET", QStringLiteral("^/lead-store/checkout/\\d+(/pay)?$"), checkoutPage);
    server.onRegex("POST", QStringLiteral("^/lead-store/checkout/\\d+/pay$"), checkoutPage);
}
