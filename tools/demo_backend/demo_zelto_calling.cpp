// The stand-in's business telephony under "zelto-calling/" (signed-in users): the account overview with
// its seed (5,400 s of credit with 600 reserved, a shared and an owned caller number, four numbers for
// sale, 14 destinations, four minute packages in AED, 120 calls, 80 balance movements, 12 orders), call
// reservations whose dialer page ("/zelto-calling/dialer", reached through this same loopback server) ends
// the call with "End call", purchases whose plain checkout page marks the order paid, and order refreshes.
// A request key already used answers the same reservation or order again.
#include "demo_backend.h"
#include "demo_pages.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace {

// Turns a handler's JSON value into response text. telephonyRefusal goes through it too, so
// answers and errors are written the same way.
ScriptedResponse telephonyJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// A refusal carries "status" as the boolean false, while other answers put text in the same field,
// such as "exists" or "pending". Code reading these answers meets both types under one key.
ScriptedResponse telephonyRefusal(int status, std::string_view message) {
    return telephonyJson(status, boost::json::object{{"status", false}, {"message", message}});
}

// Gives a handler an object even when the body is broken JSON, an array or empty. The field checks
// then refuse it: with no fields, "to" reads as empty text and a call request ends in 422.
boost::json::object telephonyBody(const RecordedRequest& request) {
    boost::system::error_code error;
    // The view covers the request's own bytes without copying them. The overload with an error
    // code reports bad JSON through that code instead of throwing.
    boost::json::value parsed = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    // The unchecked get_object() needs the is_object() test before it, so the order of the
    // conditions matters.
    return !error && parsed.is_object() ? std::move(parsed.get_object()) : boost::json::object{};
}

// A missing field and a field of another type both read as empty text, so callers need one check
// for the two cases.
std::string telephonyText(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Accepts an id as 3 or as "3". A missing field, a fraction, a boolean or null gives 0, which no
// seeded row uses as its id: the call route replaces it with number 1 and checkout finds no item.
std::int64_t telephonyNumber(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    if (value != nullptr && value->is_int64()) {
        return value->get_int64();
    }
    // atoll stops at the first character that is not a digit: "12abc" gives 12 and "abc" gives 0.
    if (value != nullptr && value->is_string()) {
        return std::atoll(value->get_string().c_str());
    }
    return 0;
}

// One instance serves all signed-in accounts. The state is a single JSON tree, so the overview can
// send it whole and the handlers edit its rows in place. Pointers from find and openCall point
// into its arrays: an insert into the same array may move the rows, so look a row up again
// afterwards.
struct Telephony {
    boost::json::object account;
    // Entries stay after the call is settled, so a late repeat of a key still gets the first
    // call's id.
    std::map<std::string, std::int64_t> callKeys;   // request key → call id
    std::map<std::string, std::int64_t> orderKeys;  // request key → order id
    // Seeded calls use ids 1000 to 1119. The stop route takes an id of 2000 or more as a call
    // reserved here, so this start value and that test must change together.
    std::int64_t nextCall = 2000;
    // Seeded orders use ids 200 to 211, so new ones cannot meet them.
    std::int64_t nextOrder = 300;

    // Builds the lists as locals and copies them into the account in the last statement. Rows that
    // find looks up need an integer "id", because it reads that field with as_int64(), which
    // throws on other types.
    Telephony() {
        const std::array<std::array<const char*, 3>, 14> countries{{
            {"AE", "United Arab Emirates", "الإمارات"}, {"SA", "Saudi Arabia", "السعودية"}, {"QA", "Qatar", "قطر"},
            {"KW", "Kuwait", "الكويت"}, {"BH", "Bahrain", "البحرين"}, {"OM", "Oman", "عُمان"}, {"EG", "Egypt", "مصر"},
            {"JO", "Jordan", "الأردن"}, {"GB", "United Kingdom", "المملكة المتحدة"}, {"US", "United States", "الولايات المتحدة"},
            {"IN", "India", "الهند"}, {"PK", "Pakistan", "باكستان"}, {"DE", "Germany", "ألمانيا"}, {"FR", "France", "فرنسا"}}};
        boost::json::array countryRows;
        // The rate grows by 15 per row: 60 for the first country, 75 for the second and 255 for
        // the fourteenth.
        for (std::size_t i = 0; i < countries.size(); ++i) {
            countryRows.push_back(boost::json::object{{"code", countries[i][0]},
                                                      {"name_en", countries[i][1]},
                                                      {"name_ar", countries[i][2]},
                                                      {"rate", 60 + static_cast<std::int64_t>(i) * 15}});
        }
        boost::json::array numbers{
            boost::json::object{{"id", 1}, {"phone", "+97145550001"}, {"label", "ZELTO shared"}, {"country", "AE"}, {"mode", "pool"}},
            boost::json::object{{"id", 2}, {"phone", "+97145550002"}, {"label", "Office line"}, {"country", "AE"},
                                {"mode", "dedicated"}, {"owned", true}, {"assigned_until", "2027-06-30T12:00:00Z"}}};
        // Prices are in minor units, so 4900 is AED 49.00.
        const std::array<std::int64_t, 4> prices{4900, 7900, 12900, 99};
        // Ids continue after the two numbers above: i = 0 gives id 3, a phone ending in 1003 and
        // the label "Dubai number 1".
        for (std::int64_t i = 0; i < 4; ++i) {
            numbers.push_back(boost::json::object{{"id", 3 + i},
                                                  {"phone", "+9714555" + std::to_string(1003 + i)},
                                                  {"label", "Dubai number " + std::to_string(i + 1)},
                                                  {"country", "AE"},
                                                  {"mode", "dedicated"},
                                                  {"owned", false},
                                                  {"lease_days", 30},
                                                  {"price_minor", prices[static_cast<std::size_t>(i)]},
                                                  {"currency", "aed"}});
        }
        boost::json::array packages;
        // Pairs of minutes and price in minor units. The seeded orders below take their amounts
        // from the same table, which keeps each amount equal to its package's price.
        const std::array<std::array<std::int64_t, 2>, 4> sizes{{{100, 2500}, {300, 6900}, {600, 12900}, {1200, 23900}}};
        const std::array<std::array<const char*, 2>, 4> names{
            {{"Starter", "البداية"}, {"Agent", "الوكيل"}, {"Team", "الفريق"}, {"Agency", "الوكالة"}}};
        for (std::size_t i = 0; i < 4; ++i) {
            packages.push_back(boost::json::object{{"id", static_cast<std::int64_t>(i + 1)},
                                                   {"name_en", names[i][0]},
                                                   {"name_ar", names[i][1]},
                                                   {"minutes", sizes[i][0]},
                                                   {"price_minor", sizes[i][1]},
                                                   {"currency", "aed"}});
        }
        const std::array<const char*, 6> statuses{"completed", "no-answer", "busy", "completed", "failed", "canceled"};
        boost::json::array calls;
        // Row i = 2 shows the arithmetic: "busy", dated 2026-12-03, 74 seconds long (2 * 37) and
        // charged 120, because adding 59 before the whole division by 60 rounds up to full
        // minutes.
        for (std::int64_t i = 0; i < 120; ++i) {
            // The unsettled row gives the dialer page a call to show before any reservation has
            // been made.
            const bool open = i < 1;  // one call still open at the top of the list
            calls.push_back(boost::json::object{
                {"id", 1000 + i},
                {"to", "+9715012" + std::to_string(10000 + i)},
                {"from", "+97145550001"},
                {"status", open ? "ringing" : statuses[static_cast<std::size_t>(i) % statuses.size()]},
                {"settled", !open},
                {"created_at", "2026-12-" + std::string(i % 17 < 9 ? "0" : "") + std::to_string(i % 17 + 1) + "T09:30:00Z"},
                {"duration_seconds", open ? 0 : (i * 37) % 600},
                {"charged_seconds", open ? 0 : ((i * 37) % 600 + 59) / 60 * 60}});
        }
        const std::array<const char*, 6> kinds{"call", "purchase", "call", "lead", "adjustment", "refund"};
        boost::json::array ledger;
        // Even rows take credit and odd rows add it, scaled by 1 to 3: i = 4 gives -120 seconds
        // and i = 5 gives 1800. The day runs from 01 to 28, with a zero put before the first nine.
        for (std::int64_t i = 0; i < 80; ++i) {
            ledger.push_back(boost::json::object{{"id", 5000 + i},
                                                 {"kind", kinds[static_cast<std::size_t>(i) % kinds.size()]},
                                                 {"seconds", (i % 2 == 0 ? -60 : 600) * (1 + i % 3)},
                                                 {"created_at", "2026-11-" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) + "T08:00:00Z"}});
        }
        const std::array<const char*, 4> orderStatuses{"paid", "expired", "paid", "refunded"};
        boost::json::array orders;
        // Item and amount use the same i % 4, so item 2 goes with 6900. No seeded order is
        // "pending", so the checkout page's pay step leaves them all unchanged.
        for (std::int64_t i = 0; i < 12; ++i) {
            orders.push_back(boost::json::object{{"id", 200 + i},
                                                 {"kind", "minutes"},
                                                 {"item_id", 1 + i % 4},
                                                 {"status", orderStatuses[static_cast<std::size_t>(i) % orderStatuses.size()]},
                                                 {"amount_minor", sizes[static_cast<std::size_t>(i % 4)][1]},
                                                 {"currency", "aed"}});
        }
        // Keep the two second counters integers: add and the credit check read them with
        // as_int64().
        account = boost::json::object{{"status", "active"},     {"balance_seconds", 5400}, {"reserved_seconds", 600},
                                      {"purchases_enabled", true}, {"voice_ready", true},   {"low_balance", false},
                                      {"numbers", numbers},      {"countries", countryRows}, {"packages", packages},
                                      {"calls", calls},          {"ledger", ledger},        {"orders", orders}};
    }

    // The index operator adds a null member for an unknown key and as_array() then throws, so pass
    // only the list names set in the constructor.
    boost::json::array& rows(std::string_view key) { return account[key].as_array(); }
    // Scans from the front and returns the row itself, not a copy, so writes through the pointer
    // show in the next overview. An unknown id gives nullptr.
    boost::json::object* find(std::string_view key, std::int64_t id) {
        for (boost::json::value& row : rows(key)) {
            if (row.as_object().at("id").as_int64() == id) {
                return &row.as_object();
            }
        }
        return nullptr;
    }
    // Negative seconds take away: a reservation moves "reserved_seconds" from 600 to 660, and -60
    // moves it back.
    void add(std::string_view member, std::int64_t seconds) {
        account[member] = account.at(member).as_int64() + seconds;
    }
    // The newest call still open (the dialer page knows no call id: the program sends only its language and theme).
    boost::json::object* openCall() {
        // New reservations go in at the front of the list, so the first unsettled row is the
        // latest one. Appending them instead would make the dialer pick an older call.
        for (boost::json::value& row : rows("calls")) {
            if (!row.as_object().at("settled").as_bool()) {
                return &row.as_object();
            }
        }
        return nullptr;
    }
};

// Links are built from the host and port the client itself used, so they lead back to this server
// whichever port it listens on. Without the header the bare loopback address is used.
std::string telephonyHost(const RecordedRequest& request) {
    QByteArray host = request.header("Host");
    return host.isEmpty() ? std::string("127.0.0.1") : host.toStdString();
}

}  // namespace

void DemoBackend::installTelephony(StubServer& server) {
    // The handlers capture this pointer by value, so the state outlives this function for as long
    // as a handler holds it.
    auto telephony = std::make_shared<Telephony>();
    using Request = const RecordedRequest&;
    // Wraps an answer function with the sign-in check and with finish, so the answer function just
    // maps a request and the state to a response. A 401 is returned before the state is touched.
    const auto route = [this, telephony](auto answer) {
        return [this, telephony, answer](Request request) {
            if (signedIn(request) == nullptr) {
                return finish(telephonyRefusal(401, "Unauthenticated."));
            }
            return finish(answer(request, *telephony));
        };
    };
    server.on("GET", QStringLiteral("/api/zelto-calling/overview"),
              route([](Request, Telephony& t) { return telephonyJson(200, t.account); }));
    // The checks run in the order phone, key, credit, and nothing changes until all have passed. A
    // refused request therefore does not use up its key, and the program can send it again with
    // the same one.
    server.on("POST", QStringLiteral("/api/zelto-calling/calls"), route([](Request request, Telephony& t) {
        const boost::json::object body = telephonyBody(request);
        const std::string to = telephonyText(body, "to");
        // Wants "+", a first digit other than 0 and 8 to 15 digits in all: "+97145550001" passes,
        // "045550001" gets 422.
        static const QRegularExpression phone(QStringLiteral("^\\+[1-9]\\d{7,14}$"));
        if (!phone.match(QString::fromStdString(to)).hasMatch()) {
            return telephonyRefusal(422, "Include + and the country code.");
        }
        const std::string key = telephonyText(body, "request_key");
        // Tested before the credit, so repeating a granted request still succeeds when the minutes
        // have run out. This answer names the call but carries no dialer address.
        if (t.callKeys.contains(key)) {
            return telephonyJson(200, boost::json::object{{"status", "exists"}, {"call_id", t.callKeys[key]}});
        }
        // Reserved seconds count as spent. The seed leaves 5400 - 600 = 4800 free, enough for 80
        // open reservations of 60 seconds; the next one gets 402.
        if (t.account.at("balance_seconds").as_int64() - t.account.at("reserved_seconds").as_int64() < 60) {
            return telephonyRefusal(402, "Not enough minutes.");
        }
        // No number given means number 1, the shared one. An id that matches no row falls back to
        // the shared phone text in the call below.
        const std::int64_t numberId = telephonyNumber(body, "number_id");
        const boost::json::object* number = t.find("numbers", numberId != 0 ? numberId : 1);
        const std::int64_t id = t.nextCall++;
        t.callKeys[key] = id;
        boost::json::object call{{"id", id},
                                 {"to", to},
                                 {"from", number != nullptr ? number->at("phone") : boost::json::value("+97145550001")},
                                 {"status", "reserved"},
                                 {"settled", false},
                                 {"created_at", "2026-12-18T07:00:00Z"},
                                 {"duration_seconds", 0},
                                 {"charged_seconds", 0}};
        // The front position is what openCall relies on to find the latest reservation.
        t.rows("calls").insert(t.rows("calls").begin(), call);
        // Holds one minute until the call is settled. Stopping gives it back; ending the call on
        // the dialer page turns it into a charge.
        t.add("reserved_seconds", 60);
        const std::string url = "http://" + telephonyHost(request) + "/zelto-calling/dialer?call=" + std::to_string(id);
        return telephonyJson(200, boost::json::object{{"url", url}, {"call", call}});
    }));
    server.onRegex("POST", QStringLiteral("^/api/zelto-calling/calls/\\d+/stop$"), route([](Request request, Telephony& t) {
        // Takes the part before the last: "/api/zelto-calling/calls/2000/stop" gives 2000.
        const std::int64_t id = request.path.section(u'/', -2, -2).toLongLong();
        boost::json::object* call = t.find("calls", id);
        if (call == nullptr) {
            return telephonyRefusal(404, "Call not found.");
        }
        // A second stop, or a stop after the call has ended, also answers true but changes
        // nothing, so the held minute is not given back twice.
        if (!call->at("settled").as_bool()) {
            (*call)["settled"] = true;
            (*call)["status"] = "canceled";
            // Only a reservation made here added 60 to the counter. Stopping seeded call 1000
            // settles it and leaves the reserved seconds alone.
            if (id >= 2000) {
                t.add("reserved_seconds", -60);
            }
        }
        return telephonyJson(200, boost::json::object{{"status", true}});
    }));
    server.on("POST", QStringLiteral("/api/zelto-calling/checkout"), route([](Request request, Telephony& t) {
        const boost::json::object body = telephonyBody(request);
        const std::string kind = telephonyText(body, "kind");
        const std::int64_t item = telephonyNumber(body, "item_id");
        // Any kind other than "number" is looked up among the packages; the test below then
        // refuses unknown kinds.
        const boost::json::object* row = t.find(kind == "number" ? "numbers" : "packages", item);
        if ((kind != "minutes" && kind != "number") || row == nullptr) {
            return telephonyRefusal(404, "Item not found.");
        }
        const std::string key = telephonyText(body, "request_key");
        std::int64_t id = 0;
        // A known key keeps its first order with that order's item and amount, even if the body
        // now names another item. The status in the answer is the current one, so it may already
        // be "paid".
        if (const auto known = t.orderKeys.find(key); known != t.orderKeys.end()) {
            id = known->second;
        } else {
            id = t.nextOrder++;
            t.orderKeys[key] = id;
            // The insert changes the orders only, so the row pointer into the numbers or packages
            // stays valid while its price is copied.
            t.rows("orders").insert(t.rows("orders").begin(),
                                    boost::json::object{{"id", id},
                                                        {"kind", kind},
                                                        {"item_id", item},
                                                        {"status", "pending"},
                                                        {"amount_minor", row->at("price_minor")},
                                                        {"currency", "aed"}});
        }
        // Looked up after the insert, which may have moved the rows. The result is not null,
        // because orders are never removed and each stored key belongs to one.
        const boost::json::object& order = *t.find("orders", id);
        boost::json::object answer{{"status", order.at("status")}, {"order_id", id}};
        if (order.at("status").as_string() == "pending") {
            answer["url"] = "http://" + telephonyHost(request) + "/zelto-calling/checkout/" + std::to_string(id);
        }
        return telephonyJson(200, answer);
    }));
    // Reads the order without changing it. This is how a payment made on the checkout page becomes
    // visible to the program: "pending" comes with the page address, "paid" without it.
    server.onRegex("POST", QStringLiteral("^/api/zelto-calling/orders/\\d+/refresh$"), route([](Request request, Telephony& t) {
        const std::int64_t id = request.path.section(u'/', -2, -2).toLongLong();
        const boost::json::object* order = t.find("orders", id);
        if (order == nullptr) {
            return telephonyRefusal(404, "Order not found.");
        }
        boost::json::object answer{{"status", order->at("status")}};
        if (order->at("status").as_string() == "pending") {
            answer["url"] = "http://" + telephonyHost(request) + "/zelto-calling/checkout/" + std::to_string(id);
        }
        return telephonyJson(200, answer);
    }));

    // The dialer page the browser opens: the open call, and "End call", which settles it.
    const auto dialer = [this, telephony](Request request) {
        // The page address carries a call id, but the handler does not read it and takes the
        // latest open call.
        boost::json::object* call = telephony->openCall();
        const bool ending = request.path.endsWith(QLatin1String("/end"));
        if (call == nullptr) {
            return finish(demo_pages::htmlPage(200, "ZELTO dialer", "<h1>No call to connect</h1><p id=\"idle\">Prepare a call in ZELTO first.</p>"));
        }
        // Ending call 2000 right after its reservation moves the reserved seconds from 660 to 600
        // and the balance from 5400 to 5340. The free credit stays at 4740, because the held
        // minute becomes the charge.
        if (ending) {
            (*call)["settled"] = true;
            (*call)["status"] = "completed";
            (*call)["duration_seconds"] = 42;
            (*call)["charged_seconds"] = 60;
            telephony->add("reserved_seconds", -60);
            telephony->add("balance_seconds", -60);
            // The movement's id is 9000 plus the call's, so call 2000 gives 11000, clear of the
            // seeded 5000 to 5079. The insert leaves the calls alone, so the call pointer stays
            // valid.
            telephony->rows("ledger").insert(telephony->rows("ledger").begin(),
                                             boost::json::object{{"id", 9000 + call->at("id").as_int64()},
                                                                 {"kind", "call"},
                                                                 {"seconds", -60},
                                                                 {"created_at", "2026-12-18T07:01:00Z"}});
            return finish(demo_pages::htmlPage(200, "Call ended", "<h1>Call ended</h1><p id=\"ended\">The call is settled: 1 credit minute.</p>"));
        }
        (*call)["status"] = "in-progress";
        // Showing the page leaves the call unsettled, so a reload finds the same call again. The
        // number is escaped because it goes into the markup.
        const std::string to = demo_pages::escapeHtml(std::string(call->at("to").as_string()));
        return finish(demo_pages::htmlPage(200, "ZELTO dialer",
                                           "<h1>Calling " + to + "</h1><p>Stand-in dialer of the demo back end: no call is placed.</p>"
                                           "<form method=\"post\" action=\"/zelto-calling/dialer/end\"><button id=\"end\" type=\"submit\">End call</button></form>"));
    };
    server.on("GET", QStringLiteral("/zelto-calling/dialer"), dialer);
    server.on("POST", QStringLiteral("/zelto-calling/dialer/end"), dialer);

    // The checkout page: "Pay" marks the order paid and credits the minutes or assigns the number.
    static const QRegularExpression checkoutPath(QStringLiteral("^/zelto-calling/checkout/(\\d+)(/pay)?$"));
    const auto checkout = [this, telephony](Request request) {
        // The second group is "/pay" on the paying address and empty on the plain page; the first
        // is the order id.
        const QRegularExpressionMatch match = checkoutPath.match(request.path);
        const std::int64_t id = match.captured(1).toLongLong();
        boost::json::object* order = telephony->find("orders", id);
        if (order == nullptr) {
            return finish(demo_pages::htmlPage(404, "Checkout not found", "<h1>Checkout not found</h1>"));
        }
        const std::string number = std::to_string(id);
        // The test for "pending" lets an order be credited once: reloading the paying address
        // shows the receipt again and adds nothing.
        if (!match.captured(2).isEmpty() && order->at("status").as_string() == "pending") {
            (*order)["status"] = "paid";
            const std::int64_t item = order->at("item_id").as_int64();
            // Package 1 adds 100 * 60 = 6000 seconds, and order 300 gets movement 8300. A number
            // becomes owned until 2027-01-17, which is 30 days after the fixed payment date and so
            // matches its "lease_days".
            if (order->at("kind").as_string() == "minutes") {
                const std::int64_t seconds = telephony->find("packages", item)->at("minutes").as_int64() * 60;
                telephony->add("balance_seconds", seconds);
                telephony->rows("ledger").insert(telephony->rows("ledger").begin(),
                                                 boost::json::object{{"id", 8000 + id}, {"kind", "purchase"}, {"seconds", seconds},
                                                                     {"created_at", "2026-12-18T07:02:00Z"}});
            } else if (boost::json::object* bought = telephony->find("numbers", item)) {
                (*bought)["owned"] = true;
                (*bought)["assigned_until"] = "2027-01-17T12:00:00Z";
            }
        }
        // Serves both the payment just made and later visits to an order already paid.
        if (order->at("status").as_string() == "paid") {
            return finish(demo_pages::htmlPage(200, "Payment received",
                                               "<h1>Payment received</h1><p id=\"paid\">Order " + number + " is paid. Return to ZELTO.</p>"));
        }
        // The button posts to this address and the link opens it with GET, so both methods are
        // registered for it below.
        const std::string pay = "/zelto-calling/checkout/" + number + "/pay";
        return finish(demo_pages::htmlPage(200, "ZELTO Calling checkout",
                                           "<h1>Order " + number + "</h1><p>Stand-in checkout of the demo back end: no card is charged.</p>"
                                           "<form method=\"post\" action=\"" + pay + "\"><button id=\"pay\" type=\"submit\">Pay</button></form>"
                                           "<p><a id=\"pay-link\" href=\"" + pay + "\">Pay</a></p>"));
    };
    server.onRegex("GET", QStringLiteral("^/zelto-calling/checkout/\\d+(/pay)?$"), checkout);
    server.onRegex("POST", QStringLiteral("^/zelto-calling/checkout/\\d+/pay$"), checkout);
}
