// The demo back end's service requests: the agent's 140 referral and concierge requests in every status
// class, the list (25 a page, searchable), one request, new referrals and concierge requests (422 when a
// required field is blank), and multipart uploads to a request (each part's name, file name and size kept).
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <array>
#include <string>

namespace demo_requests {

// Builds a fixed list of service requests for the first account when the routes are installed,
// then serves and changes it in memory. installServiceRequests() puts the list and the next free
// id under "service_requests" in the seed's records, and the handlers look that store up afresh on
// each call. A handler checks the sign-in, works on rows whose "user_id" matches the account, and
// passes its answer through finish(). Uploads and new requests write to the same store, so later
// reads show them. The list stays newest first because seeding counts back in time and new rows go
// in front.
constexpr int kReferrals = 85;
constexpr int kConcierge = 55;
// Seeded ids follow the position in the list, 4001 to 4140, with a gap where a row is left without
// one; "next_id" then starts at 4141.
constexpr std::int64_t kFirstId = 4001;

const std::array<const char*, 6> kServices{
    {"goldenVisa", "businessSetup", "propertyResale", "leasing", "snagging", "other"}};
const std::array<const char*, 9> kRoles{{"Live Videographer", "Photographer", "Video Editor", "Content Creator",
                                         "Social Media Manager", "Graphic Designer", "Driver / Chauffeur",
                                         "Event Crew", "Other"}};
// Every status class, one in two (approved_pending_payment) and two in none (on_hold, waiting_documents).
const std::array<const char*, 14> kStatuses{{"pending", "submitted", "in_review", "processing", "approved",
                                             "approved_pending_payment", "paid", "completed", "done", "rejected",
                                             "payment_declined", "cancelled", "on_hold", "waiting_documents"}};
const std::array<const char*, 10> kClients{{"Mona Saleh", "مريم الشامسي", "James Carter", "خالد المنصوري",
                                            "Priya Nair", "فاطمة الزعابي", "Oliver Grant", "سلطان الكتبي",
                                            "Elena Petrova", "نورة الهاشمي"}};
const std::array<const char*, 5> kLocations{
    {"Dubai Marina", "Downtown Dubai", "Palm Jumeirah", "Business Bay", "Abu Dhabi, Saadiyat"}};

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Converts to UTC first because the "Z" is fixed text in the format. The six fraction digits are
// fixed zeros too, so milliseconds are dropped.
std::string stamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// Eight digits always follow the prefix: the remainder is at most 89999998, so the sum stays
// between 10000000 and 99999998. Index 1 gives +971510007919. Seeded rows pass their list
// position, which keeps the numbers distinct across both kinds.
std::string phone(int index) {
    return "+9715" + std::to_string(10000000 + (index * 7919) % 89999999);
}

// The trimmed text of a JSON body's key; empty when absent or not text.
std::string bodyText(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    if (value == nullptr || !value->is_string()) {
        return {};
    }
    return QString::fromStdString(std::string(value->get_string())).trimmed().toStdString();
}

// Every value comes from the row's position or from the counter of its kind, with a fixed start
// date, so each run gives the same rows. All of them belong to `ownerId`.
boost::json::array seedRequests(std::int64_t ownerId) {
    boost::json::array requests;
    const QDateTime start(QDate(2025, 11, 20), QTime(10, 0), Qt::UTC);
    int referrals = 0;
    int concierge = 0;
    // Seventeen rounds of eight use up the 85 referrals and 51 concierge requests (indexes 0 to
    // 135); the last four rows are then all concierge requests.
    for (int index = 0; index < kReferrals + kConcierge; ++index) {
        // Five referrals, then three concierge requests, until either runs out.
        const bool isReferral = concierge >= kConcierge || (referrals < kReferrals && index % 8 < 5);
        const std::size_t at = static_cast<std::size_t>(index);
        // Statuses repeat every 14 rows and kinds every 8, so within 56 rows each kind meets every
        // status. "pending" falls on indexes 0, 14, 28 and 42, and the second of these is a
        // concierge request.
        const std::string status = kStatuses[at % kStatuses.size()];
        boost::json::object request;
        // Indexes 17, 70 and 123 get no "id". They show up in the list but cannot be opened or
        // uploaded to, so code that reads a row must test for the key first.
        if (index % 53 != 17) {
            request["id"] = kFirstId + index;
        }
        request["user_id"] = ownerId;
        request["status"] = status;
        // Indexes 11, 40, 69, 98 and 127 have no "created_at". Elsewhere a row goes back one day
        // per index plus up to six steps of 55 minutes; that extra is at most 5.5 hours, less than
        // a day, so the dates keep falling down the list.
        if (index % 29 != 11) {
            request["created_at"] = stamp(start.addDays(-index).addSecs(-(index % 7) * 3300));
        }
        if (isReferral) {
            const std::string service = kServices[static_cast<std::size_t>(referrals) % kServices.size()];
            const std::int64_t low = 650000 + static_cast<std::int64_t>(referrals) * 97000;
            // The first referral runs from 650000 to 900000. The cap takes hold from referral 64
            // (14148000 becomes 14000000), and as the lowest price never passes 8798000, the range
            // is never reversed.
            const std::int64_t high = std::min<std::int64_t>(14000000, low + 250000 + referrals * 110000LL);
            request["service_key"] = "refer";
            request["service_name"] = "Zelto Refer";
            request["referral_service"] = service;
            request["service"] = service;
            request["customer_name"] = kClients[static_cast<std::size_t>(referrals) % kClients.size()];
            request["customer_phone"] = phone(index);
            request["price_min_aed"] = low;
            // Referrals 4, 13, 22 and so on have equal bounds, a single price instead of a range;
            // referral 4 has 1038000 for both.
            request["price_max_aed"] = referrals % 9 == 4 ? low : high;
            request["notes"] = referrals % 3 == 0 ? "Client prefers a call after 5 pm." : "";
            // Grows by 531 per referral, from 300 to 44904 at the last one, so the present count
            // stays just inside the upper limit.
            const std::int64_t reward = std::clamp<std::int64_t>(300 + referrals * 531LL, 300, 45000);
            if (referrals % 7 == 3) {
                // An older answer shape: the commission as text beside the number.
                request["commission_aed"] = "n/a";
                request["commission"] = reward;
            } else if (status == "pending" || status == "submitted") {
                // Null means no commission is known yet; it differs from the "n/a" rows, whose
                // number is under "commission".
                request["commission_aed"] = nullptr;
            } else {
                request["commission_aed"] = reward;
            }
            ++referrals;
        } else {
            const std::size_t role = static_cast<std::size_t>(concierge) % kRoles.size();
            request["service_key"] = "concierge";
            request["service_name"] = "Zelto Concierge";
            request["role"] = kRoles[role];
            request["full_name"] = kClients[static_cast<std::size_t>(concierge + 3) % kClients.size()];
            request["phone"] = phone(index);
            request["email"] = "request" + std::to_string(index) + "@alwaha.example";
            request["location_text"] = kLocations[static_cast<std::size_t>(concierge) % kLocations.size()];
            request["availability"] = concierge % 2 == 0 ? "Weekdays, mornings" : "This weekend";
            request["experience_text"] = "";
            request["expected_rate_aed"] = nullptr;
            request["portfolio_url"] = concierge % 4 == 0 ? "https://portfolio.example/alwaha" : "";
            request["notes"] = concierge % 3 == 1 ? "Launch event at the sales gallery." : "";
            ++concierge;
        }
        // Each row starts with an empty array, not a missing key, because the upload handler calls
        // as_array() on it, which throws for any other type.
        request["attachments"] = boost::json::array{};
        requests.push_back(std::move(request));
    }
    return requests;
}

// One matching field is enough, and an empty query matches every row. Texts are decoded from UTF-8
// before comparing, so Arabic names can be searched too. The status is compared as stored:
// "pending" also finds "approved_pending_payment", while "in review" with a space does not find
// "in_review". Phone and e-mail are not searched.
bool matchesSearch(const boost::json::object& request, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    for (const char* key : {"customer_name", "full_name", "role", "referral_service", "status", "notes"}) {
        const auto* value = request.if_contains(key);
        if (value != nullptr && value->is_string() &&
            QString::fromStdString(std::string(value->get_string())).contains(query, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// The request shown to its owner: the store's own fields but "user_id".
boost::json::object shown(const boost::json::object& request) {
    // Works on a copy, since the stored row needs its "user_id" for the ownership tests.
    boost::json::object copy = request;
    copy.erase("user_id");
    return copy;
}

}  // namespace demo_requests

// Seeds the store, then registers the list, single request, upload and two apply routes.
// emplace_object() replaces whatever stood under the key, so installing again starts from the
// seeded rows.
void DemoBackend::installServiceRequests(StubServer& server) {
    // Use this reference only while installing. Adding a key to the records, as the Google Sheets
    // routes do on their first request, can move the object's values, which is why the handlers
    // call at("service_requests") themselves.
    boost::json::object& store = m_seed.records["service_requests"].emplace_object();
    const std::int64_t ownerId = m_seed.accounts.empty() ? 1001 : m_seed.accounts.front().user.at("id").as_int64();
    store["requests"] = demo_requests::seedRequests(ownerId);
    store["next_id"] = demo_requests::kFirstId + demo_requests::kReferrals + demo_requests::kConcierge;

    // The account's requests, newest first (the seed is stored newest first; new ones go in front).
    const auto ownRequest = [this](const RecordedRequest& request, std::int64_t id) -> boost::json::object* {
        // Gives null when nobody is signed in, when no row has the id and when the row is another
        // account's. The pointer leads into the store itself, so the upload can change the row
        // through it; inserting into the list may invalidate it.
        const demo_seed::Account* user = signedIn(request);
        boost::json::object& store = m_seed.records.at("service_requests").as_object();
        for (boost::json::value& row : store.at("requests").as_array()) {
            const auto& object = row.get_object();
            if (user != nullptr && object.contains("id") && object.at("id").as_int64() == id &&
                object.at("user_id") == user->user.at("id")) {
                return &row.get_object();
            }
        }
        return nullptr;
    };

    server.on("GET", QStringLiteral("/api/zelto/my-requests"), [this](const RecordedRequest& request) {
        // The inner lambda runs at once, so each early return still passes through finish() and
        // the captures by reference stay valid.
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return demo_requests::refused(401, "Unauthenticated.");
            }
            // toInt() gives 0 for missing or non-numeric text, which the limits turn into one row
            // a page, and page 1 below. A per_page of 500 becomes 100.
            const int perPage = std::clamp(request.queryItem(u"per_page").toInt(), 1, 100);
            const int page = std::max(1, request.queryItem(u"page").toInt());
            const QString query = request.queryItem(u"q").trimmed();
            std::vector<boost::json::object> matching;
            for (const boost::json::value& row : m_seed.records.at("service_requests").at("requests").as_array()) {
                const auto& object = row.get_object();
                if (object.at("user_id") == user->user.at("id") && demo_requests::matchesSearch(object, query)) {
                    matching.push_back(demo_requests::shown(object));
                }
            }
            boost::json::array data;
            // With 25 a page, page 6 starts at 125 and holds the last 15 of 140 rows. Page 7
            // starts at 150, past the end, so the loop does not run and the answer is an empty
            // page, not an error.
            const std::size_t first = static_cast<std::size_t>(page - 1) * static_cast<std::size_t>(perPage);
            for (std::size_t index = first; index < matching.size() && index < first + perPage; ++index) {
                data.push_back(matching[index]);
            }
            const auto total = static_cast<std::int64_t>(matching.size());
            // "total" counts the rows left after the search. The last page rounds up, (140 + 24) /
            // 25 = 6, and is held at 1 when nothing matches.
            return demo_requests::reply(200, boost::json::object{
                                  {"status", true},
                                  {"data", boost::json::object{{"data", std::move(data)},
                                                               {"current_page", page},
                                                               {"per_page", perPage},
                                                               {"total", total},
                                                               {"last_page", std::max<std::int64_t>(1, (total + perPage - 1) / perPage)}}}});
        }());
    });

    server.onPrefix("GET", QStringLiteral("/api/zelto/requests/"), [this, ownRequest](const RecordedRequest& request) {
        return finish([&] {
            // Checked apart from ownRequest(), which returns null for a missing sign-in as well;
            // without this the caller would get 404 in place of 401.
            if (signedIn(request) == nullptr) {
                return demo_requests::refused(401, "Unauthenticated.");
            }
            bool ok = false;
            // A last segment that is not a number leaves `ok` false and ends in the same 404 as an
            // unknown id or another account's request.
            const std::int64_t id = request.path.section(QLatin1Char('/'), -1).toLongLong(&ok);
            const boost::json::object* found = ok ? ownRequest(request, id) : nullptr;
            if (found == nullptr) {
                return demo_requests::refused(404, "Request not found.");
            }
            return demo_requests::reply(200, boost::json::object{{"status", true}, {"data", demo_requests::shown(*found)}});
        }());
    });

    server.onPrefix("POST", QStringLiteral("/api/zelto/requests/"), [this, ownRequest](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return demo_requests::refused(401, "Unauthenticated.");
            }
            const QStringList segments = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            bool ok = false;
            // The path must split into exactly api, zelto, requests, the id and "upload". For any
            // other shape `ok` stays false, the 0 is never looked up and the answer is 404.
            const std::int64_t id = segments.size() == 5 && segments.last() == QLatin1String("upload")
                                        ? segments.at(3).toLongLong(&ok)
                                        : 0;
            boost::json::object* found = ok ? ownRequest(request, id) : nullptr;
            if (found == nullptr) {
                return demo_requests::refused(404, "Request not found.");
            }
            // A reference into the stored row: files from later uploads are added to the earlier
            // ones.
            boost::json::array& attachments = (*found)["attachments"].as_array();
            int kept = 0;
            for (const RecordedPart& part : request.parts) {
                // Parts without a file name are ordinary form fields, not files. An empty file
                // that has a name still counts, with size 0.
                if (part.fileName.isEmpty()) {
                    continue;
                }
                attachments.push_back(boost::json::object{{"name", part.name.toStdString()},
                                                          {"file_name", part.fileName.toStdString()},
                                                          {"size", static_cast<std::int64_t>(part.body.size())}});
                ++kept;
            }
            // Nothing has been added at this point if no part was a file, so the refusal leaves
            // the request unchanged.
            if (kept == 0) {
                return demo_requests::refused(422, "No file was attached.");
            }
            return demo_requests::reply(200, boost::json::object{{"status", true}, {"message", "Files uploaded."}, {"data", demo_requests::shown(*found)}});
        }());
    });

    // A new request from a JSON body whose `required` keys must not be blank.
    const auto apply = [this](const RecordedRequest& request, std::initializer_list<const char*> required,
                              const char* status) {
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return demo_requests::refused(401, "Unauthenticated.");
            }
            boost::json::object body;
            try {
                const boost::json::value parsed = boost::json::parse(request.body.toStdString());
                if (!parsed.is_object()) {
                    return demo_requests::refused(422, "The request body must be a JSON object.");
                }
                body = parsed.get_object();
            } catch (const std::exception&) {
                // parse() throws on malformed text, an empty body included; that gets the same
                // answer as valid JSON of another type.
                return demo_requests::refused(422, "The request body must be a JSON object.");
            }
            // Reports the first blank key in list order, with underscores as spaces: "The customer
            // name field is required." A number counts as blank, because bodyText() reads only
            // text. The check comes before "next_id" moves, so a refused request uses up no id.
            for (const char* key : required) {
                if (demo_requests::bodyText(body, key).empty()) {
                    return demo_requests::refused(422, "The " + QString::fromLatin1(key).replace(u'_', u' ').toStdString() +
                                            " field is required.");
                }
            }
            boost::json::object& store = m_seed.records.at("service_requests").as_object();
            const std::int64_t id = store.at("next_id").as_int64();
            store["next_id"] = id + 1;
            boost::json::object created;
            created["id"] = id;
            created["user_id"] = user->user.at("id");
            // Values are kept as sent, untrimmed, along with optional keys such as "notes".
            for (const auto& entry : body) {
                created[entry.key()] = entry.value();
            }
            // Status, creation time and attachments are set after the body is copied, so they
            // replace anything the body holds under those names.
            created["status"] = status;
            created["created_at"] = demo_requests::stamp(QDateTime::currentDateTimeUtc());
            created["attachments"] = boost::json::array{};
            boost::json::array& requests = store.at("requests").as_array();
            // Goes in front to keep the list newest first. `created` is copied in, so it can still
            // be used for the answer.
            requests.insert(requests.begin(), created);
            return demo_requests::reply(200, boost::json::object{{"status", true}, {"message", "Request submitted."}, {"data", demo_requests::shown(created)}});
        }());
    };
    // The handler holds its own copy of `apply`, which it needs because the local one is gone once
    // the installation returns.
    server.on("POST", QStringLiteral("/api/zelto/refer/apply"), [apply](const RecordedRequest& request) {
        return apply(request, {"referral_service", "customer_name", "customer_phone"}, "pending");
    });
    server.on("POST", QStringLiteral("/api/zelto/concierge/apply"), [apply](const RecordedRequest& request) {
        return apply(request, {"role", "full_name", "phone", "email"}, "submitted");
    });
}
