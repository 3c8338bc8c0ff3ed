// The demo back end's finance requests: 70 requests of the agent on seeded deal cases (every status, one
// outside the vocabulary, every field, texts and numbers in the forms the back end writes them),
// "finance/my-requests" page by page, "finance/<id>", "finance/by-booking" and "finance/apply", which is
// the real check of an application: the deal case must be the caller's, one request a deal case, the fee
// must be the developer tier's, the percent one of the options, the terms accepted and the client KYC
// must not hold the request back. The seeded deal cases carry every form of the developer tier, and the
// newest closed off-plan case is left without a request, on the green list with its KYC complete.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <array>
#include <cmath>
#include <set>

namespace {

// All finance answers go through backend_json::write, so the replies built here and in refused()
// share one output form.
ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The refusal body is status false plus a message; the HTTP status separates the cases: 401 for no
// session, 404 for nothing found, 409 for a second application, 422 for a failed check.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// An empty body, broken JSON or JSON that is not an object all come back as an empty object.
// Callers then see each field as missing and answer with their own refusal: an empty body sent to
// "apply" ends as 404, since no booking_id is found.
boost::json::object bodyOf(const RecordedRequest& request) {
    if (request.body.trimmed().isEmpty()) {
        return {};
    }
    boost::system::error_code error;
    // Passing an error code makes the parser report bad JSON in `error` rather than throw, so a
    // malformed request still gets an answer.
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// Reads a whole number stored as a number or as text, because ids occur in both forms. " 8204 "
// gives 8204; "25.5", empty text, null and a JSON double such as 25.0 give nothing.
std::optional<std::int64_t> wholeOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        return static_cast<std::int64_t>(value->get_uint64());
    }
    if (value->is_string()) {
        bool ok = false;
        const qlonglong parsed = QString::fromUtf8(value->get_string().c_str()).trimmed().toLongLong(&ok);
        return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
    }
    return std::nullopt;
}

// Doubles are taken as they are and the rest is left to wholeOf, so 25, 25.0 and "25" all give
// 25.0. Text is read as a whole number only.
std::optional<double> realOf(const boost::json::value* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_double()) {
        return value->get_double();
    }
    if (const auto whole = wholeOf(value)) {
        return static_cast<double>(*whole);
    }
    return std::nullopt;
}

// A missing key, null and a value that is not text all give empty text, so callers cannot tell
// these apart from a field that is really empty.
std::string textOf(const boost::json::object& object, const char* key) {
    const auto* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Missing or unreadable amounts count as 0.0; use realOf where absence must be noticed.
double numberOf(const boost::json::object& object, const char* key) {
    return realOf(object.if_contains(key)).value_or(0.0);
}

// UTC time in a fixed-width form with the largest unit first, so comparing two stamps as text also
// compares them in time. The sort in installFinance depends on this.
std::string financeStamp(qint64 secondsAgo) {
    return QDateTime::currentDateTimeUtc().addSecs(-secondsAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

// Brings the tier to the one form feeOf compares with: " Green_List " becomes "green_list", a
// missing tier becomes empty text.
std::string tierKey(const boost::json::object& dealCase) {
    return QString::fromStdString(textOf(dealCase, "developer_tier")).trimmed().toLower().toStdString();
}

// The fee in percent for a normalised tier. -1.0 marks a tier that is not eligible, and "apply"
// tests for a negative fee, so a real fee must stay at zero or above.
double feeOf(const std::string& tier) {
    if (tier == "green_list") {
        return 2.5;
    }
    return tier == "normal_list" ? 5.0 : -1.0;
}

// The agent's own share wins whenever it is present and not null, even when it reads as 0. Only a
// missing or null share falls back to the commission of the whole case.
double commissionOf(const boost::json::object& dealCase) {
    if (const auto* agent = dealCase.if_contains("agent_commission_amount"); agent != nullptr && !agent->is_null()) {
        return realOf(agent).value_or(0.0);
    }
    return numberOf(dealCase, "commission_amount");
}

// Rounds to two decimals: 1234.567 becomes 123456.7, then 123457, then 1234.57.
double cents(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// Whether the client KYC holds a finance request back (the app's rule for "finance_request").
bool kycBlocks(const boost::json::object& dealCase) {
    // A case without a KYC object is not held back; the flags count only where the object exists.
    const auto* kyc = dealCase.if_contains("kyc");
    if (kyc == nullptr || !kyc->is_object()) {
        return false;
    }
    // Only a JSON true counts. A missing flag, null or the text "true" reads as false.
    const auto isTrue = [&kyc](const char* key) {
        const auto* value = kyc->get_object().if_contains(key);
        return value != nullptr && value->is_bool() && value->get_bool();
    };
    // Three flags must be true and one must not be. A missing "ready" therefore blocks, while a
    // missing "customer_action_required" does not.
    return !(isTrue("ready") && isTrue("available") && isTrue("customer_received") && !isTrue("customer_action_required"));
}

// Builds a request row for both the seeded list and "apply", so the two have the same fields.
// `age` is in seconds before now; `fee` is stored as given and is not taken off the amount.
boost::json::object requestFor(std::int64_t id, const boost::json::object& dealCase, std::int64_t userId,
                               const std::string& status, double percent, double fee, qint64 age) {
    const double commission = commissionOf(dealCase);
    boost::json::object request;
    request["id"] = id;
    request["user_id"] = userId;
    // The case id is copied in the form it has, number or text, so later lookups compare it
    // through wholeOf. at() throws if the case has no id.
    request["booking_id"] = dealCase.at("id");
    request["status"] = status;
    request["finance_percent"] = percent;
    request["interest_percent"] = fee;
    // The percent applies to the agent's share: a commission of 10000 at 25 percent gives 2500.00.
    request["requested_amount"] = cents(commission * percent / 100.0);
    request["commission_amount"] = cents(numberOf(dealCase, "commission_amount"));
    request["eligible_commission_amount"] = cents(commission);
    // Names the case lacks are written as null, so the keys are present in each row.
    request["developer_name"] = dealCase.contains("developer_name") ? dealCase.at("developer_name") : nullptr;
    request["project_name"] = dealCase.contains("project_name") ? dealCase.at("project_name") : nullptr;
    request["notes"] = nullptr;
    request["submitted_at"] = financeStamp(age);
    // A new request has neither date; the seeding below fills them in for the later statuses.
    request["approved_at"] = nullptr;
    request["paid_at"] = nullptr;
    return request;
}

}  // namespace

// The order matters: tiers are spread over the cases and the free case is chosen first, the
// requests are built around that choice, and then the routes are added. The handlers keep `this`
// and read the members at request time, so this object must live as long as they can be called.
void DemoBackend::installFinance(StubServer& server) {
    // The tier forms the back end writes: trimmed or not, any case, another tier, none.
    static constexpr std::array<const char*, 5> kTiers = {" Green_List ", "normal_list", "black_list", "other", ""};
    std::size_t index = 0;
    std::optional<std::int64_t> openCase;
    for (boost::json::value& row : m_seed.dealCases) {
        boost::json::object& dealCase = row.get_object();
        // A case without a status and of kind "off_plan" keeps the tier it was seeded with.
        const bool firstOffPlan = textOf(dealCase, "status").empty() && textOf(dealCase, "deal_kind") == "off_plan";
        if (!firstOffPlan) {
            const char* tier = kTiers[index % kTiers.size()];
            // The empty entry stands for no tier at all, so the key is removed rather than set to
            // empty text. By position, row 1 gets "normal_list", row 4 loses its tier and row 5
            // starts again with " Green_List ".
            if (*tier == '\0') {
                dealCase.erase("developer_tier");
            } else {
                dealCase["developer_tier"] = tier;
            }
        }
        // The first closed off-plan case in list order is taken. This has to follow the tier step
        // above, because it overwrites the tier given there.
        if (!openCase && textOf(dealCase, "status") == "offplan_closed") {
            // The case an agent applies on: eligible, KYC complete, no request yet.
            openCase = wholeOf(dealCase.if_contains("id"));
            dealCase["developer_tier"] = " Green_List ";
            // These four values are exactly what kycBlocks lets through. A case without a KYC
            // object passes that check already and is left alone.
            if (auto* kyc = dealCase.if_contains("kyc"); kyc != nullptr && kyc->is_object()) {
                boost::json::object& complete = kyc->get_object();
                complete["ready"] = true;
                complete["available"] = true;
                complete["customer_received"] = true;
                complete["customer_action_required"] = false;
            }
        }
        // Counts the skipped rows too, so a case's tier depends only on its place in the list.
        ++index;
    }

    // Kept apart from the seed's records: the handlers installed before hold references into them.
    boost::json::array requests;
    // Requests that come with the seed are copied and used as they are; the generated ones fill in
    // only when there are none.
    if (const auto* seeded = m_seed.records.if_contains("finance_requests"); seeded != nullptr && seeded->is_array()) {
        requests = seeded->get_array();
    }
    if (requests.empty()) {
        // Newest first; the statuses in turn, one of them outside the vocabulary; a case now and then
        // with an earlier cancelled request before its current one; every fifth case left free.
        static constexpr std::array<const char*, 9> kStatuses = {
            "pending", "in_review", "needs_docs", "approved", "pending_payment", "paid", "rejected", "cancelled", "on_hold"};
        static constexpr std::array<double, 16> kPercents = {25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
        // The pointers lead into m_seed.dealCases, which must not grow or shrink while they are in
        // use.
        std::vector<const boost::json::object*> cases;
        std::size_t position = 0;
        for (const boost::json::value& row : m_seed.dealCases) {
            const boost::json::object& dealCase = row.get_object();
            // Leaves out positions 4, 9, 14 and so on, and the case kept free for applying. The
            // counter moves on before the id is compared, so it advances for each row.
            if (position++ % 5 != 4 && wholeOf(dealCase.if_contains("id")) != openCase) {
                cases.push_back(&dealCase);
            }
        }
        std::int64_t nextId = 8200;
        // The empty check comes first because the index below divides by cases.size(). Serial 0
        // gets id 8201 and serial 69 gets 8270.
        for (std::size_t serial = 0; !cases.empty() && requests.size() < 70; ++serial) {
            const boost::json::object& dealCase = *cases[serial % cases.size()];
            // The first pass over the cases gives each its current request; later passes add
            // older, cancelled ones. With 30 cases, serial 30 returns to case 0 with a request 15
            // days older.
            const bool again = serial >= cases.size();
            const std::string status = again ? "cancelled" : kStatuses[serial % kStatuses.size()];
            const double fee = serial % 2 == 0 ? 2.5 : 5.0;
            // Each serial is half a day older than the one before, plus one hour: serial 3 was
            // submitted 36 + 1 = 37 hours ago.
            boost::json::object request = requestFor(++nextId, dealCase, 1001, status, kPercents[serial % kPercents.size()],
                                                     fee, static_cast<qint64>(serial) * 86400 / 2 + 3600);
            // Approval falls exactly one hour after submission: 36 hours ago for serial 3. This
            // runs before the switch, where one form replaces the date with empty text.
            if (status == "approved" || status == "pending_payment" || status == "paid") {
                request["approved_at"] = financeStamp(static_cast<qint64>(serial) * 86400 / 2);
            }
            if (status == "paid") {
                // A third of a day per serial puts payment after approval: serial 5 is approved 60
                // hours ago and paid 40 hours ago.
                request["paid_at"] = financeStamp(static_cast<qint64>(serial) * 86400 / 3);
            }
            // Six field forms rotate against nine statuses, so a form is not tied to one status.
            // The first is the text "null", which differs from the JSON null set by requestFor.
            switch (serial % 6) {
            case 0:
                request["notes"] = "null";
                break;
            case 1:
                request["notes"] = "Developer payment schedule confirmed; payout follows the SPA.";
                break;
            case 2:
                request["approved_at"] = "";
                break;
            case 3:
                // Numbers the back end sends as texts.
                request["id"] = std::to_string(nextId);
                // The cast to int keeps the text whole: serial 3 gives "40", where to_string on
                // the double would give "40.000000".
                request["finance_percent"] = std::to_string(static_cast<int>(kPercents[serial % kPercents.size()]));
                break;
            case 4:
                request["developer_name"] = nullptr;
                request["project_name"] = nullptr;
                break;
            default:
                break;
            }
            requests.push_back(std::move(request));
        }
        // Earlier requests of a case sort after its later one: newest first by submission.
        std::stable_sort(requests.begin(), requests.end(), [](const boost::json::value& a, const boost::json::value& b) {
            // Requests with equal stamps keep the order in which they were generated.
            return textOf(a.get_object(), "submitted_at") > textOf(b.get_object(), "submitted_at");
        });
    }
    m_financeRequests = std::move(requests);

    for (const char* path : {"/api/finance/my-requests"}) {
        m_methodsByPath[path] = "GET";
    }
    for (const char* path : {"/api/finance/apply", "/api/finance/by-booking"}) {
        m_methodsByPath[path] = "POST";
    }
    // Ownership compares the two JSON values directly, and a row without user_id belongs to
    // nobody. The generated requests carry user 1001, so other accounts see none of them.
    const auto mine = [](const boost::json::value& row, const demo_seed::Account& user) {
        return row.get_object().if_contains("user_id") != nullptr && row.at("user_id") == user.user.at("id");
    };

    server.on("GET", QStringLiteral("/api/finance/my-requests"), [this, mine](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        std::int64_t perPage = 25;
        std::int64_t page = 1;
        std::string status;
        for (const auto& [key, value] : request.queryItems) {
            if (key == u"per_page") {
                // Text that is not a number reads as 0 and is lifted to 1; 500 is cut to 100. The
                // page number below has the same lower limit, so the start index cannot be
                // negative.
                perPage = std::clamp<std::int64_t>(value.toLongLong(), 1, 100);
            } else if (key == u"page") {
                page = std::max<std::int64_t>(value.toLongLong(), 1);
            } else if (key == u"status") {
                status = value.toStdString();
            }
        }
        boost::json::array matching;
        for (const boost::json::value& row : m_financeRequests) {
            // The status must match exactly, letter case included. An unknown status gives an
            // empty list, not an error.
            if (mine(row, *user) && (status.empty() || textOf(row.get_object(), "status") == status)) {
                matching.push_back(row);
            }
        }
        const auto total = static_cast<std::int64_t>(matching.size());
        boost::json::array pageRows;
        // `total` counts all matches before the cut. With 70 matches at 25 a page, page 3 covers
        // 50 to 69 and page 4 is empty.
        for (std::int64_t at = (page - 1) * perPage; at < std::min(total, page * perPage); ++at) {
            pageRows.push_back(matching[static_cast<std::size_t>(at)]);
        }
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"data", boost::json::object{{"data", pageRows},
                                                                                  {"current_page", page},
                                                                                  {"per_page", perPage},
                                                                                  {"total", total}}}}));
    });

    server.onRegex("GET", QStringLiteral("/api/finance/\\d+"), [this, mine](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        // Static, so the pattern is compiled once and not for each request.
        static const QRegularExpression idPattern(QStringLiteral("/finance/(\\d+)$"));
        const std::int64_t id = idPattern.match(request.path).captured(1).toLongLong();
        for (const boost::json::value& row : m_financeRequests) {
            // Some ids are stored as text, such as "8204", so they are read through wholeOf.
            // Another user's request gets the same 404 as an id that does not exist.
            if (mine(row, *user) && wholeOf(row.get_object().if_contains("id")) == id) {
                return finish(reply(200, boost::json::object{{"status", true}, {"data", row}}));
            }
        }
        return finish(refused(404, "Finance request not found."));
    });

    server.on("POST", QStringLiteral("/api/finance/by-booking"), [this, mine](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        // The parsed body is gone after this statement, which is fine because wholeOf returns a
        // copy of the number.
        const auto bookingId = wholeOf(bodyOf(request).if_contains("booking_id"));
        // The newest request of the case (the list is newest first).
        for (const boost::json::value& row : m_financeRequests) {
            // bookingId is tested first because two empty optionals compare equal: without the
            // test, a request with no id would match a row whose id cannot be read.
            if (mine(row, *user) && bookingId && wholeOf(row.get_object().if_contains("booking_id")) == bookingId) {
                return finish(reply(200, boost::json::object{{"status", true}, {"data", row}}));
            }
        }
        // A case without a request is a normal answer, 200 with null data, so the client can tell
        // it from a failure.
        return finish(reply(200, boost::json::object{{"status", true}, {"data", nullptr}}));
    });

    // The first failed check decides the answer: ownership, earlier request, tier, terms, percent,
    // fee, commission, then KYC. Nothing is stored until all have passed.
    server.on("POST", QStringLiteral("/api/finance/apply"), [this, mine](const RecordedRequest& request) {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const boost::json::object body = bodyOf(request);
        const auto bookingId = wholeOf(body.if_contains("booking_id"));
        boost::json::object* dealCase = nullptr;
        for (boost::json::value& row : m_seed.dealCases) {
            if (bookingId && wholeOf(row.get_object().if_contains("id")) == bookingId) {
                dealCase = &row.get_object();
            }
        }
        // An unknown case and another agent's case give the same 404.
        if (dealCase == nullptr || dealCase->if_contains("provider_id") == nullptr ||
            dealCase->at("provider_id") != user->user.at("id")) {
            return finish(refused(404, "Deal case not found."));
        }
        boost::json::array& requests = m_financeRequests;
        for (const boost::json::value& row : requests) {
            // The status is not looked at, so a cancelled or rejected request also counts as an
            // application for the case.
            if (mine(row, *user) && wholeOf(row.get_object().if_contains("booking_id")) == bookingId) {
                return finish(refused(409, "You already applied."));
            }
        }
        // The fee comes from the stored deal case; the one in the body is only compared with it
        // below.
        const double fee = feeOf(tierKey(*dealCase));
        if (fee < 0) {
            return finish(refused(422, "This developer is not eligible for finance."));
        }
        const auto* accepted = body.if_contains("accepted_terms");
        // Only a JSON true accepts the terms; 1 or "true" is refused.
        if (accepted == nullptr || !accepted->is_bool() || !accepted->get_bool()) {
            return finish(refused(422, "Please accept the financing terms."));
        }
        const auto percent = realOf(body.if_contains("finance_percent"));
        // Exact lookup of doubles works here because these whole numbers have exact double values.
        // 25, 25.0 and "25" pass, 27 does not.
        static const std::set<double> kOptions = {25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};
        if (!percent || kOptions.count(*percent) == 0) {
            return finish(refused(422, "The finance percent must be one of the offered options."));
        }
        const auto interest = realOf(body.if_contains("interest_percent"));
        if (!interest || std::abs(*interest - fee) > 1e-9) {
            return finish(refused(422, "The fee does not match the developer tier."));
        }
        if (commissionOf(*dealCase) <= 0) {
            return finish(refused(422, "Commission amount is missing."));
        }
        if (kycBlocks(*dealCase)) {
            return finish(refused(422, "Complete KYC and compliance approval before requesting money."));
        }
        std::int64_t nextId = 8200;
        for (const boost::json::value& row : requests) {
            // One above the highest id in the list, text ids included: after the 70 generated
            // requests the next is 8271. The start value of 8200 covers an empty list.
            nextId = std::max(nextId, wholeOf(row.get_object().if_contains("id")).value_or(0));
        }
        boost::json::object filed = requestFor(nextId + 1, *dealCase, wholeOf(&user->user.at("id")).value_or(0),
                                               "pending", *percent, fee, 0);
        // Put in front to keep the list newest first, which "by-booking" relies on. `filed` is
        // copied here because the answer below sends it too.
        requests.insert(requests.begin(), filed);
        return finish(reply(200, boost::json::object{{"status", true},
                                                     {"message", "Finance request submitted."},
                                                     {"data", filed}}));
    });
}
