// The stand-in's requests-for-proposals service under "/api/rfp": sign-in by e-mail code (the demo's
// one-time code 246810; a 64-hex challenge, then a 64-hex token for 3600 s), the signed-in address's
// briefs (36 seeded per e-mail on its first sign-in: open, closed, expired, open past their deadline,
// extendable; residential and commercial; AED 850,000–45,000,000; 0–9 replies each from named sales
// managers of developers, with project ids of the third-generation catalogue and malformed ones),
// publication idempotent on "clientRequestId", status changes, one extension within 48 h of
// publication, shortlisting and ratings. Scenarios:
//   POST /demo/rfp/scenario {"scenario": "normal" | "redirect" (302 to every request) | "forbidden" (403)
//                            | "limited" (429) | "oversized" (the list one byte over 2 MiB)
//                            | "drop-publish" (the next new publication is stored, its connection dropped)}
#include "demo_backend.h"

#include "demo_maps_v3.h"
#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr char kRfpCode[] = "246810";
constexpr std::int64_t kRfpTokenSeconds = 3600;
// In bytes, 2 × 1024 × 1024. The "oversized" scenario pads its answer to exactly one byte more.
constexpr qint64 kRfpCap = 2'097'152;

// Keeps the brief as the JSON the client receives and the replies beside it, so the list route can
// send briefs alone. The two counts inside the brief are derived from the replies: whoever changes
// a reply has to call rfpRecount afterwards.
struct RfpBriefRecord {
    boost::json::object brief;
    std::vector<boost::json::object> replies;
};

// State of one e-mail address. New briefs are inserted at the front of the vector, which moves the
// others, so a pointer from rfpFindBrief must not be held across a publication.
struct RfpAccount {
    std::vector<RfpBriefRecord> briefs;  // newest first
    std::map<std::string, std::string> requestIds;  // clientRequestId → brief id
};

// All state behind the routes, shared by their handlers. Tokens lead to an address and the address
// to an account, so two sessions of one address see the same briefs. The brief counter is common
// to all accounts, which keeps ids unique across them.
struct RfpService {
    std::mt19937_64 random{std::random_device{}()};
    std::map<std::string, std::string> challenges;  // challenge → e-mail
    std::map<std::string, std::string> tokens;  // token → e-mail
    std::map<std::string, RfpAccount> accounts;
    std::string scenario = "normal";
    int nextBrief = 1;

    // Makes both challenges and tokens. Each character takes one draw; as 16 divides the
    // generator's 2^64 values evenly, no digit is more likely than another.
    std::string hex64() {
        static constexpr char digits[] = "0123456789abcdef";
        std::string out;
        for (int i = 0; i < 64; ++i) {
            out += digits[random() % 16];
        }
        return out;
    }
};

ScriptedResponse rfpJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The refusal body has nothing but "message"; the HTTP status alone tells success from failure
// here, unlike in the deal routes.
ScriptedResponse rfpRefusal(int status, std::string_view message) {
    return rfpJson(status, boost::json::object{{"message", message}});
}

// Empty, malformed and non-object bodies all become an empty object, so the handlers answer them
// with their ordinary refusals for missing fields.
boost::json::object rfpBody(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value parsed = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && parsed.is_object() ? std::move(parsed.get_object()) : boost::json::object();
}

// A missing field and one of the wrong type both read as empty text. Callers that must tell null
// from missing look at the value itself, as the rating route does.
std::string rfpText(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// Converted to UTC first, so the text ends in "Z" and rfpReadIso gets the same moment back.
// Fractions of a second are dropped.
std::string rfpIso(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate).toStdString();
}

// A missing or unreadable time gives an invalid QDateTime instead of an error.
QDateTime rfpReadIso(const boost::json::object& object, std::string_view key) {
    return QDateTime::fromString(QString::fromStdString(rfpText(object, key)), Qt::ISODate);
}

// Rebuilds both counts from the replies rather than adjusting them, so calling it twice does no
// harm. A reply without a boolean "shortlisted" counts as not shortlisted.
void rfpRecount(RfpBriefRecord& record) {
    std::int64_t shortlisted = 0;
    for (const auto& reply : record.replies) {
        const auto* flag = reply.if_contains("shortlisted");
        shortlisted += flag != nullptr && flag->is_bool() && flag->get_bool() ? 1 : 0;
    }
    record.brief["responseCount"] = static_cast<std::int64_t>(record.replies.size());
    record.brief["shortlistCount"] = shortlisted;
}

// This table and the commercial one below serve both the seeding and the check of new
// publications, so a type added here is accepted from clients too. The seeding indexes them with %
// 5 and % 4, which must follow a change in their length.
const char* const kRfpResidential[] = {"apartment", "villa", "townhouse", "penthouse", "duplex"};
const char* const kRfpCommercial[] = {"office", "retail", "warehouse", "other"};
const char* const kRfpAreas[] = {"Dubai Marina", "Downtown Dubai", "Business Bay", "Jumeirah Village Circle",
                              "Dubai Hills Estate", "Palm Jumeirah", "Al Reem Island", "Saadiyat Island",
                              "Dubai Creek Harbour", "Arjan", "Al Furjan", "Mina Rashid"};
// Pairs of person and developer. The last person is empty, so some seeded replies name a developer
// only. The seeding picks with % 9, the number of pairs.
const char* const kRfpManagers[][2] = {{"Omar Khalil", "Emaar Properties"},     {"Maya Haddad", "Nakheel"},
                                    {"Yousef Al Amiri", "Aldar Properties"}, {"Sofia Rossi", "Sobha Realty"},
                                    {"Rashid Al Falasi", "Meraas"},          {"Hana Suleiman", "Damac Properties"},
                                    {"Karim Nasser", "Ellington Properties"}, {"Lina Farouk", "Azizi Developments"},
                                    {"", "Select Group"}};

// Builds the starting briefs from the index alone, so each account gets the same mix of cases;
// only the times, taken relative to now, and the ids differ. The counter is passed by reference so
// that ids continue across accounts and publications.
std::vector<RfpBriefRecord> rfpSeedBriefs(int& nextBrief) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto& catalogue = demo_maps_v3::catalogue();
    std::vector<RfpBriefRecord> seeded;
    for (int i = 0; i < 36; ++i) {
        // Two of every three briefs are residential. As kinds repeat every six, kinds 2 and 5 are
        // the commercial ones.
        const bool residential = i % 3 != 2;
        const int kind = i % 6;
        // kind 0 open, 1 closed ahead of its deadline, 2 expired, 3 open past its deadline,
        // 4 extendable, 5 closed past its deadline.
        const QDateTime created = now.addSecs(-3600LL * (kind == 4 ? 10 : 30 + i * 5));
        // One day after creation is the rule for kinds 2, 3 and 5. All of them were created at
        // least 40 hours ago, so their deadline has passed: for i = 2 it lies 16 hours back.
        QDateTime expires = created.addSecs(3600LL * 24);
        // These kinds need a deadline still ahead. Kind 4 was created 10 hours ago and ends in 14,
        // again a 24-hour span, and so is still inside the 48 hours the extend route allows.
        if (kind == 0 || kind == 1 || kind == 4) {
            expires = now.addSecs(3600LL * (kind == 4 ? 14 : 20 + i));
        }
        // Kind 3 stays "open" although its deadline is over; the PATCH route compares the times
        // itself and refuses to change such a brief.
        const char* status = kind == 1 || kind == 5 ? "closed" : kind == 2 ? "expired" : "open";
        const char* intent = i % 4 == 1 ? "off_plan" : i % 4 == 3 ? "either" : "ready";
        // The budget grows evenly with the index: i = 0 gives 850,000 and i = 35 gives 850,000 +
        // 44,149,980 = 44,999,980. An extension is already used up for i = 0, 12 and 24, and only
        // kind 4 may still be extended.
        boost::json::object brief{
            {"id", "rfp-" + std::to_string(nextBrief++)},
            {"status", status},
            {"propertyCategory", residential ? "residential" : "commercial"},
            {"propertyType", residential ? kRfpResidential[i % 5] : kRfpCommercial[i % 4]},
            {"intent", intent},
            {"priority", i % 5 == 0 ? "urgent" : i % 5 == 2 ? "important" : "normal"},
            {"area", kRfpAreas[i % 12]},
            {"budgetMax", 850'000 + static_cast<std::int64_t>(i) * 1'261'428},
            {"details", "Customer wants " + std::string(i % 2 ? "a sea view and covered parking" : "a post-handover payment plan") +
                            ", ready to move within the year."},
            {"createdAt", rfpIso(created)},
            {"expiresAt", rfpIso(expires)},
            {"extensionCount", kind == 0 && i % 12 == 0 ? 1 : 0},
            {"canExtend", kind == 4},
        };
        // The optional fields are set on some briefs and absent, not empty, on the rest, so a
        // client meets both forms.
        if (i % 3 == 0) {
            brief["unitType"] = std::to_string(1 + i % 4) + " bedrooms";
        }
        if (i % 4 == 0) {
            brief["paymentPlan"] = "60/40 post-handover";
        }
        // Only off-plan briefs carry a handover quarter. For i = 1 it reads 2027 + 1 and quarter 1
        // + 1, that is "2028-Q2".
        if (std::string(intent) == "off_plan") {
            brief["handoverQuarter"] = std::to_string(2027 + i % 3) + "-Q" + std::to_string(1 + i % 4);
        }
        // The brief is moved into the record here; from now on it has to be read as record.brief.
        RfpBriefRecord record{std::move(brief), {}};
        // Spreads the number of replies over 0 to 9: i = 0 gives 3, i = 1 gives 0 and i = 4 gives
        // 1.
        const int replies = (i * 7 + 3) % 10;
        for (int r = 0; r < replies; ++r) {
            const auto& manager = kRfpManagers[(i + r) % 9];
            boost::json::value project;
            // Three of every eleven positions get an awkward project id: a number instead of text,
            // a text with a slash, or one of 101 characters. The others take an id from the
            // catalogue, wrapped by its size; the test for an empty catalogue comes first because
            // a remainder by zero is undefined.
            switch ((i + r) % 11) {
            case 7:
                project = 42;
                break;
            case 8:
                project = "bad/id";
                break;
            case 9:
                project = std::string(101, 'p');
                break;
            default:
                project = catalogue.empty() ? boost::json::value("project-1")
                                            : catalogue[static_cast<std::size_t>(i * 3 + r) % catalogue.size()].at("id");
            }
            // Every fifth position has a phone with letters in it. Otherwise the digits hold the
            // brief and reply index, so i = 2 and r = 3 give 1000203.
            const bool badPhone = (i + r) % 5 == 4;
            // Reply ids extend the brief's id, as in "rfp-5-reply-1", and stay unique across
            // briefs. The second reply starts shortlisted, so a brief with two or more seeded
            // replies is refused by the extend route.
            boost::json::object reply{
                {"id", record.brief.at("id").as_string().c_str() + std::string("-reply-") + std::to_string(r + 1)},
                {"message", "We can offer a " + std::string(residential ? "unit" : "space") +
                                " that matches the budget, with a flexible payment plan and handover on schedule."},
                {"projectId", project},
                {"createdAt", rfpIso(created.addSecs(600LL * (r + 1)))},
                {"shortlisted", r == 1},
                {"callNotice", r == 1 && i % 2 == 0},
                {"qova",
                 {{"name", manager[0]},
                  {"developer", manager[1]},
                  {"phone", badPhone ? "+971 50 CALL ME" : "+971 50 " + std::to_string(1000000 + i * 100 + r)}}},
            };
            if (r % 3 == 0) {
                reply["unitId"] = "U-" + std::to_string(100 + r);
            }
            // The third reply already has a rating. "maybe" does not stand in the way of an
            // extension, as only "good_fit" does.
            if (r == 2) {
                reply["fitRating"] = "maybe";
            }
            record.replies.push_back(std::move(reply));
        }
        // Has to run after the last reply is added and before the record is moved into the list.
        rfpRecount(record);
        seeded.push_back(std::move(record));
    }
    return seeded;
}

// Searches one account only, so the id of another account's brief comes back as null and its
// caller answers 404. The pointer lets callers edit the stored brief in place.
RfpBriefRecord* rfpFindBrief(RfpAccount& account, const std::string& id) {
    for (auto& record : account.briefs) {
        if (record.brief.at("id").as_string() == id) {
            return &record;
        }
    }
    return nullptr;
}

// Returns the message for the first rule broken, or empty text when the body is acceptable.
// Intent, priority and the optional fields are not looked at.
std::string rfpValidPublication(const boost::json::object& body) {
    const std::string category = rfpText(body, "propertyCategory");
    const std::string type = rfpText(body, "propertyType");
    bool typeOk = false;
    // Any category other than "commercial" is tried against the residential types; the next test
    // then refuses an unknown category whatever the type was. "office" under "residential" fails
    // because it is not in that list.
    for (const char* t : category == "commercial" ? std::vector<const char*>(std::begin(kRfpCommercial), std::end(kRfpCommercial))
                                                  : std::vector<const char*>(std::begin(kRfpResidential), std::end(kRfpResidential))) {
        typeOk = typeOk || type == t;
    }
    if ((category != "residential" && category != "commercial") || !typeOk) {
        return "Choose a property category and type.";
    }
    const std::string area = rfpText(body, "area");
    // The length is counted in UTF-8 bytes here, so an Arabic letter takes two of the 320. The
    // details below are measured as a QString, in UTF-16 units.
    if (area.size() < 2 || area.size() > 320) {
        return "Enter the preferred area.";
    }
    const auto* budget = body.if_contains("budgetMax");
    // The budget must be a JSON integer: 850000 passes, while 850000.0 and "850000" are refused.
    // Both limits are themselves allowed.
    if (budget == nullptr || !budget->is_int64() || budget->get_int64() < 100'000 || budget->get_int64() > 1'000'000'000) {
        return "Enter the maximum budget.";
    }
    const QString details = QString::fromStdString(rfpText(body, "details"));
    if (details.size() < 10 || details.size() > 600) {
        return "Describe the right match.";
    }
    // Without this id a repeated publication could not be recognised, so it is required and not
    // just optional.
    if (rfpText(body, "clientRequestId").empty()) {
        return "A request id is required.";
    }
    return {};
}

}  // namespace

// Every handler holds a copy of the shared pointer, so the service lives as long as the last of
// them. The lambdas build on each other: "scenario" shapes an answer, "signedIn" finds the account
// and "route" joins the two.
void DemoBackend::installRfp(StubServer& server) {
    auto rfp = std::make_shared<RfpService>();
    using Request = const RecordedRequest&;
    // Every answer passes the scenario: a redirect, a refusal, or the body as the route made it.
    const auto scenario = [this, rfp](ScriptedResponse answer) {
        // The answer is passed in ready made, so the route's work is already done when a scenario
        // replaces it. A brief published under "limited" is stored even though the client sees
        // 429.
        if (rfp->scenario == "redirect") {
            return finish(rfpRefusal(302, "Moved").withHeader("Location", "https://elsewhere.example/api/rfp"));
        }
        if (rfp->scenario == "forbidden") {
            return finish(rfpRefusal(403, "Forbidden."));
        }
        if (rfp->scenario == "limited") {
            return finish(rfpRefusal(429, "Too many requests."));
        }
        return finish(std::move(answer));
    };
    // Gives null for a missing "Bearer " prefix and for an unknown token alike. The pointer stays
    // good while other accounts are added, because inserting into a std::map does not move its
    // elements.
    const auto signedIn = [rfp](Request request) -> RfpAccount* {
        const QByteArray header = request.header("Authorization");
        if (!header.startsWith("Bearer ")) {
            return nullptr;
        }
        const auto found = rfp->tokens.find(header.mid(7).toStdString());
        return found == rfp->tokens.end() ? nullptr : &rfp->accounts[found->second];
    };
    // Wraps a handler that takes a request and an account into one the server can call. A request
    // without a valid token gets 401 here, so the wrapped handlers need no sign-in check of their
    // own.
    const auto route = [scenario, signedIn](auto answer) {
        return [scenario, signedIn, answer](Request request) {
            RfpAccount* account = signedIn(request);
            if (account == nullptr) {
                return scenario(rfpRefusal(401, "Verify your e-mail address."));
            }
            return scenario(answer(request, *account));
        };
    };

    // Leaves out the "scenario" wrapper; otherwise "redirect" or "forbidden" would replace this
    // answer as well. The text is stored unchecked, and a name no route compares with behaves like
    // "normal".
    server.on("POST", QStringLiteral("/demo/rfp/scenario"), [rfp](Request request) {
        rfp->scenario = rfpText(rfpBody(request), "scenario");
        return rfpJson(200, boost::json::object{{"scenario", rfp->scenario}});
    });
    server.on("POST", QStringLiteral("/api/rfp/auth/request"), [rfp, scenario](Request request) {
        static const QRegularExpression email(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
        const std::string address = rfpText(rfpBody(request), "email");
        if (!email.match(QString::fromStdString(address)).hasMatch()) {
            return scenario(rfpRefusal(422, "Enter a valid email."));
        }
        const std::string challenge = rfp->hex64();
        // The challenge remembers the address, so the verify step takes the e-mail from here and
        // not from its own body. Earlier challenges for the same address stay usable.
        rfp->challenges[challenge] = address;
        return scenario(rfpJson(200, boost::json::object{{"challenge", challenge}}));
    });
    server.on("POST", QStringLiteral("/api/rfp/auth/verify"), [rfp, scenario](Request request) {
        const boost::json::object body = rfpBody(request);
        const auto found = rfp->challenges.find(rfpText(body, "challenge"));
        // An unknown challenge gives 400 and a wrong code 422, so the client can tell "start
        // again" from "type it again". A wrong code leaves the challenge in place for another try.
        if (found == rfp->challenges.end()) {
            return scenario(rfpRefusal(400, "Request a new code."));
        }
        if (rfpText(body, "code") != kRfpCode) {
            return scenario(rfpRefusal(422, "The code is not valid."));
        }
        const std::string email = found->second;
        const std::string token = rfp->hex64();
        rfp->tokens[token] = email;
        // The index operator creates the account on the first sign-in. Briefs are seeded only into
        // an empty list and no route removes one, so signing in again keeps earlier changes.
        RfpAccount& account = rfp->accounts[email];
        if (account.briefs.empty()) {
            account.briefs = rfpSeedBriefs(rfp->nextBrief);
        }
        return scenario(rfpJson(200, boost::json::object{{"email", email}, {"accessToken", token}, {"expiresInSeconds", kRfpTokenSeconds}}));
    });
    // Not wrapped in "route", so an unknown or already removed token also gets "ok"; erasing a
    // missing key does nothing.
    server.on("POST", QStringLiteral("/api/rfp/auth/logout"), [rfp, scenario](Request request) {
        const QByteArray header = request.header("Authorization");
        rfp->tokens.erase(header.mid(7).toStdString());
        return scenario(rfpJson(200, boost::json::object{{"ok", true}}));
    });
    server.on("POST", QStringLiteral("/api/rfp"), route([rfp](Request request, RfpAccount& account) {
        const boost::json::object body = rfpBody(request);
        const std::string problem = rfpValidPublication(body);
        if (!problem.empty()) {
            return rfpRefusal(422, problem);
        }
        const std::string requestId = rfpText(body, "clientRequestId");
        // A repeat of a known request id answers 200 with the brief stored the first time, whereas
        // a new one gets 201. The rest of the repeated body is not compared. Ids are kept per
        // account, so two addresses may use the same one.
        if (const auto known = account.requestIds.find(requestId); known != account.requestIds.end()) {
            if (RfpBriefRecord* record = rfpFindBrief(account, known->second)) {
                return rfpJson(200, boost::json::object{{"brief", record->brief}});
            }
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        boost::json::object brief;
        brief["id"] = "rfp-" + std::to_string(rfp->nextBrief++);
        brief["status"] = "open";
        // Only the listed fields are copied, so a body cannot set its own id, status, counts or
        // times. Optional fields that were not sent stay absent.
        for (const char* key : {"propertyCategory", "propertyType", "intent", "priority", "area", "budgetMax", "unitType",
                                "paymentPlan", "handoverQuarter", "details"}) {
            if (const auto* value = body.if_contains(key)) {
                brief[key] = *value;
            }
        }
        // Creation and deadline are both derived from one reading of the clock, which keeps them
        // exactly 24 hours apart.
        brief["createdAt"] = rfpIso(now);
        brief["expiresAt"] = rfpIso(now.addSecs(3600LL * 24));
        brief["extensionCount"] = 0;
        brief["canExtend"] = true;
        RfpBriefRecord record{std::move(brief), {}};
        // There are no replies yet; this call writes the two zero counts so that a new brief has
        // the same fields as a seeded one.
        rfpRecount(record);
        // The request id is stored together with the brief and before any answer, which is what
        // lets a retry find it after a lost connection.
        account.requestIds[requestId] = std::string(record.brief.at("id").as_string());
        account.briefs.insert(account.briefs.begin(), record);
        // The brief is already stored at this point. Setting the scenario back first means the
        // retry with the same request id gets a normal 200 and the stored brief. Repeats return
        // further up, so they never use up the scenario.
        if (rfp->scenario == "drop-publish") {
            rfp->scenario = "normal";
            return ScriptedResponse::dropConnection();
        }
        return rfpJson(201, boost::json::object{{"brief", record.brief}});
    }));
    // One segment without a slash, so longer paths such as ".../extend" are left to patterns of
    // their own.
    static const QString idPattern = QStringLiteral("/api/rfp/([^/]+)");
    server.onRegex("GET", idPattern, route([](Request request, RfpAccount& account) {
        // "/api/rfp/" has nine characters; what follows is the brief id.
        const std::string id = request.path.mid(9).toStdString();
        RfpBriefRecord* record = rfpFindBrief(account, id);
        if (record == nullptr) {
            return rfpRefusal(404, "Not found.");
        }
        // The replies go out only in this single-brief answer, under "responses"; the list has
        // just their counts.
        boost::json::array replies;
        for (const auto& reply : record->replies) {
            replies.push_back(reply);
        }
        return rfpJson(200, boost::json::object{{"brief", record->brief}, {"responses", replies}});
    }));
    // Registered after the brief route, which would take "/me" as an id (the last route wins).
    server.on("GET", QStringLiteral("/api/rfp/me"), route([rfp](Request, RfpAccount& account) {
        boost::json::array briefs;
        for (const auto& record : account.briefs) {
            briefs.push_back(record.brief);
        }
        std::string body = backend_json::write(boost::json::object{{"briefs", briefs}});
        // The inserted text is 13 characters around the x's, and the + 1 takes the total over the
        // cap. A body of 10,000 bytes gets 2,087,140 x's: 10,000 + 13 + 2,087,140 = 2,097,153.
        // Inserting at position 1, right after the brace, keeps the JSON valid. The sum needs a
        // body smaller than the cap.
        if (rfp->scenario == "oversized") {
            // Padding inside the object, one byte over the client's cap.
            body.insert(1, "\"padding\":\"" + std::string(static_cast<std::size_t>(kRfpCap) - body.size() - 13 + 1, 'x') + "\",");
        }
        return ScriptedResponse::json(200, body);
    }));
    server.onRegex("PATCH", idPattern, route([](Request request, RfpAccount& account) {
        RfpBriefRecord* record = rfpFindBrief(account, request.path.mid(9).toStdString());
        if (record == nullptr) {
            return rfpRefusal(404, "Not found.");
        }
        const std::string status = rfpText(rfpBody(request), "status");
        const std::string current = rfpText(record->brief, "status");
        // The stored status alone is not enough, as a brief may still say "open" after its
        // deadline.
        const bool ahead = rfpReadIso(record->brief, "expiresAt") > QDateTime::currentDateTimeUtc();
        // Just two moves are allowed, open to closed and back, both before the deadline. A status
        // word other than these two gives 422; a known word that does not fit, such as closing a
        // closed or an overdue brief, gives 409.
        if (status == "closed" && current == "open" && ahead) {
            record->brief["status"] = "closed";
        } else if (status == "open" && current == "closed" && ahead) {
            record->brief["status"] = "open";
        } else if (status != "closed" && status != "open") {
            return rfpRefusal(422, "Unknown status.");
        } else {
            return rfpRefusal(409, "The request cannot change to that status.");
        }
        return rfpJson(200, boost::json::object{{"brief", record->brief}});
    }));
    server.onRegex("POST", QStringLiteral("/api/rfp/([^/]+)/extend"), route([](Request request, RfpAccount& account) {
        // From "/api/rfp/rfp-7/extend" this leaves "rfp-7/extend", and the part before the slash
        // is the id.
        const QString path = request.path.mid(9);
        RfpBriefRecord* record = rfpFindBrief(account, path.left(path.indexOf(u'/')).toStdString());
        if (record == nullptr) {
            return rfpRefusal(404, "Not found.");
        }
        const QDateTime created = rfpReadIso(record->brief, "createdAt");
        // A reply rated "good_fit" or shortlisted means the customer has chosen, and that rules
        // out an extension. at() expects "shortlisted" on every reply, as the seeding writes it.
        bool decided = false;
        for (const auto& reply : record->replies) {
            decided = decided || rfpText(reply, "fitRating") == "good_fit" ||
                      (reply.at("shortlisted").is_bool() && reply.at("shortlisted").get_bool());
        }
        const auto* can = record->brief.if_contains("canExtend");
        // All conditions must hold together: the flag is true, no extension was used, fewer than
        // 48 hours (172,800 seconds) have passed since creation, and no reply is chosen.
        if (can == nullptr || !can->is_bool() || !can->get_bool() || record->brief.at("extensionCount").to_number<std::int64_t>() != 0 ||
            created.addSecs(172'800) <= QDateTime::currentDateTimeUtc() || decided) {
            return rfpRefusal(409, "This request cannot be extended.");
        }
        // The new deadline counts from creation, not from now: a brief made on Monday at 10:00
        // ends on Wednesday at 10:00 whenever it is extended. The count and the flag change with
        // it, so a second call gets 409.
        record->brief["expiresAt"] = rfpIso(created.addSecs(172'800));
        record->brief["extensionCount"] = 1;
        record->brief["canExtend"] = false;
        return rfpJson(200, boost::json::object{{"brief", record->brief}});
    }));
    // "/api/rfp/{id}/replies/{replyId}" (PATCH) and ".../rating" (PUT).
    const auto reply = [](Request request, RfpAccount& account, bool rating) {
        // "rfp-7/replies/rfp-7-reply-2/rating" splits so that part 0 is the brief and part 2 the
        // reply. value() gives an empty string for a missing part, which simply matches nothing.
        const QStringList parts = request.path.mid(9).split(u'/');
        RfpBriefRecord* record = rfpFindBrief(account, parts.value(0).toStdString());
        if (record == nullptr) {
            return rfpRefusal(404, "Not found.");
        }
        const std::string replyId = parts.value(2).toStdString();
        for (auto& item : record->replies) {
            if (item.at("id").as_string() != replyId) {
                continue;
            }
            const boost::json::object body = rfpBody(request);
            if (rating) {
                const auto* value = body.if_contains("fitRating");
                const std::string fit = rfpText(body, "fitRating");
                // A missing field and an explicit null differ: null takes the rating away, missing
                // is an error. The null test guards the text tests, because rfpText reads null as
                // empty and would have it refused.
                if (value == nullptr || (!value->is_null() && fit != "good_fit" && fit != "maybe" && fit != "not_relevant")) {
                    return rfpRefusal(422, "Unknown rating.");
                }
                if (value->is_null()) {
                    item.erase("fitRating");
                } else {
                    item["fitRating"] = fit;
                }
            } else {
                // "shortlisted" is required on each PATCH, even when the caller means to change
                // only the call notice.
                const auto* shortlisted = body.if_contains("shortlisted");
                if (shortlisted == nullptr || !shortlisted->is_bool()) {
                    return rfpRefusal(422, "Say whether the reply is shortlisted.");
                }
                item["shortlisted"] = shortlisted->get_bool();
                const auto* notice = body.if_contains("callNotice");
                // A notice is set only along with a shortlisting, and taking the reply off the
                // shortlist clears it, so no notice stays on a reply that is not shortlisted.
                // Leaving the notice out, or sending false, while shortlisting keeps the earlier
                // value.
                if (notice != nullptr && notice->is_bool() && notice->get_bool() && shortlisted->get_bool()) {
                    item["callNotice"] = true;
                }
                if (!shortlisted->get_bool()) {
                    item["callNotice"] = false;
                }
            }
            // Must follow the change so that the brief's shortlist count agrees with the reply
            // just sent back.
            rfpRecount(*record);
            return rfpJson(200, boost::json::object{{"reply", item}});
        }
        // The brief exists but has no reply with this id.
        return rfpRefusal(404, "Not found.");
    };
    // Both reply routes share one handler and differ in the flag: PATCH on the reply changes the
    // shortlist, PUT on its "rating" changes the rating. A segment cannot contain a slash, so
    // neither pattern describes the other's path in full.
    server.onRegex("PATCH", QStringLiteral("/api/rfp/[^/]+/replies/[^/]+"),
                   route([reply](Request request, RfpAccount& account) { return reply(request, account, false); }));
    server.onRegex("PUT", QStringLiteral("/api/rfp/[^/]+/replies/[^/]+/rating"),
                   route([reply](Request request, RfpAccount& account) { return reply(request, account, true); }));
}
