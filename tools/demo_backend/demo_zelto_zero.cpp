// The stand-in's opportunity feed under "/api/v1/zelto-zero": "POST /discover" answers pages of 8 with a
// cursor ("ok", "generated_at", "coverage", "warnings"), "GET /{id}", "POST /{id}/analysis" (the item
// with its "analysis") and "PUT /{id}/state" ("active", "saved" or "dismissed", kept per account).
// A discovery without a cursor starts a new session; a cursor of an older session answers 410.
// 46 opportunities in English and Arabic over six pages: every kind and bucket, scores from 12 to 130,
// urgency times, layouts, evidence from several sources, some expired or historical.
// Scenarios: "zero-cursor-expired" (every cursor answers 410), "zero-rate-limited" (429 on discovery),
// "zero-failing" (500 on discovery).
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <array>
#include <string>

namespace demo_zelto_zero {

constexpr char kBase[] = "/api/v1/zelto-zero";
// The last page is shorter: page 5 starts at index 40 and holds 6 items.
constexpr int kPage = 8;
// Ids run from "zo-1" to "zo-46". The score formula also uses this count, so changing it shifts
// the scores of all items but the first.
constexpr int kCount = 46;

// A subject that is not a project has an empty projectId, which is still sent as "project_id".
struct Place {
    const char* type;
    const char* id;
    const char* name;
    const char* area;
    const char* projectId;
};

// Subjects named like the seeded projects, areas and buildings of the intelligence stand-in.
const std::array<Place, 8> kPlaces{{
    {"building", "b-marina-gate-2", "Marina Gate 2", "Dubai Marina", ""},
    {"area", "a-dubai-marina", "Dubai Marina", "Dubai Marina", ""},
    {"project", "p-park-heights", "Park Heights", "Dubai Hills Estate", "101"},
    {"building", "b-boulevard-point", "Boulevard Point", "Downtown Dubai", ""},
    {"project", "p-creek-horizon", "Creek Horizon", "Dubai Creek Harbour", "102"},
    {"area", "a-jvc", "Jumeirah Village Circle", "Jumeirah Village Circle", ""},
    {"project", "p-binghatti-crest", "Binghatti Crest", "Jumeirah Village Circle", "103"},
    {"building", "b-azizi-riviera-12", "Azizi Riviera 12", "Meydan", ""},
}};

// One row gives an item its kind, market bucket, texts and actions. A kind can appear with two
// markets, as "market_activity" and "price_change" do, so the kind alone does not tell the bucket.
struct Kind {
    const char* kind;
    const char* market;
    const char* titleEn;
    const char* titleAr;
    const char* reasonEn;
    const char* reasonAr;
    const char* actions;  // "|"-separated
};

// Nine rows against eight places: a pair would first repeat after 72 items, so all 46 have a
// different combination of place and kind.
const std::array<Kind, 9> kKinds{{
    {"deal_blocker", "deals", "A deal is waiting on documents", "صفقة بانتظار المستندات",
     "The buyer's mortgage approval expires soon.", "تنتهي موافقة الرهن للمشتري قريباً.", "crm_deals|agent|report"},
    {"follow_up", "matches", "A buyer matches new supply", "مشترٍ يطابق عرضاً جديداً",
     "A saved buyer brief fits units released this week.", "طلب مشترٍ محفوظ يطابق وحدات طُرحت هذا الأسبوع.",
     "crm|agent|project|report"},
    {"handover", "deals", "Handover is due", "موعد التسليم قريب",
     "Your client's unit reaches handover this quarter.", "تصل وحدة عميلك إلى التسليم هذا الربع.", "crm_deals|project|agent"},
    {"market_activity", "ready", "Sales are picking up", "المبيعات في ارتفاع",
     "Recorded transactions rose over the last 90 days.", "ارتفعت الصفقات المسجلة خلال آخر 90 يوماً.",
     "intelligence|media|agent|report"},
    {"rental_gap", "ready", "Rents run ahead of prices", "الإيجارات تسبق الأسعار",
     "Recorded rents give a yield above the area.", "تعطي الإيجارات المسجلة عائداً أعلى من المنطقة.",
     "intelligence|report|agent"},
    {"price_change", "off_plan", "Launch prices moved", "تغيّرت أسعار الإطلاق",
     "The developer's published prices changed.", "تغيّرت الأسعار المنشورة للمطور.", "project|qova|report|agent"},
    {"project_update", "off_plan", "Construction milestone reached", "تم بلوغ مرحلة إنشاء",
     "The project's reported progress changed.", "تغيّر التقدم المعلن للمشروع.", "project|qova|intelligence|media"},
    {"market_activity", "market", "Area activity summary", "ملخص نشاط المنطقة",
     "Publications show steady demand in the area.", "تُظهر المنشورات طلباً ثابتاً في المنطقة.", "intelligence|report"},
    {"price_change", "matches", "Prices fit a buyer's budget", "أسعار تناسب ميزانية مشترٍ",
     "Recorded prices now fit a saved budget.", "أصبحت الأسعار المسجلة تناسب ميزانية محفوظة.", "crm|report|agent"},
}};

// These texts use "|" as well, but they are sent whole as the layout, unlike the actions, which
// are split into a list.
const std::array<const char*, 6> kLayouts{{"2br|1000-1500-sqft|apartment", "1br|under-800-sqft|apartment",
                                           "0br|studio", "4br|villa", "3br|1500-2500-sqft|townhouse",
                                           "commercial|office"}};

// Converting to UTC first makes the ISO text end in "Z", as in "2026-05-01T00:00:00Z".
std::string stamp(const QDateTime& at) { return at.toUTC().toString(Qt::ISODate).toStdString(); }

boost::json::object localized(const char* english, const char* arabic) {
    return {{"en", english}, {"ar", arabic}};
}

// Builds an item from its index alone, apart from the times, which are relative to now. Discovery,
// the single item and the analysis therefore agree on the content for an id without storing any
// items, while the dates move along with the clock.
boost::json::object opportunity(int index, const QDateTime& now) {
    // The three tables are read in turn with different lengths. Index 10 gives Park Heights,
    // "follow_up" and the three-bedroom townhouse layout.
    const Place& place = kPlaces[static_cast<std::size_t>(index) % kPlaces.size()];
    const Kind& kind = kKinds[static_cast<std::size_t>(index) % kKinds.size()];
    const char* layout = kLayouts[static_cast<std::size_t>(index) % kLayouts.size()];
    // 12 up to 130: the client clamps what is out of range.
    const double score = index == 0 ? 130 : 12 + (kCount - 1 - index) * 2.3;
    // True for indexes 10, 21, 32 and 43. The same flag moves "expires_at" to yesterday, so the
    // flag and the time agree.
    const bool expired = index % 11 == 10;
    // True for every seventh item from index 3 on. Index 10 is both expired and historical, so the
    // two flags can meet in one item.
    const bool historical = index % 7 == 3;
    // Between 7 and 11 days before today.
    const QDate asOf = now.date().addDays(-7 - index % 5);
    // The first day of this month, used as an exclusive end. In May the period runs from 1
    // February up to 1 May, which covers three whole months.
    const QDate periodEnd(now.date().year(), now.date().month(), 1);
    const QDate periodStart = periodEnd.addMonths(-3);
    const boost::json::object period{{"start", stamp(QDateTime(periodStart, QTime(0, 0), Qt::UTC))},
                                     {"end_exclusive", stamp(QDateTime(periodEnd, QTime(0, 0), Qt::UTC))}};
    // The entries differ in shape on purpose of the data they show: the construction status has a
    // text value and no unit, and the last two have no period or layout. A reader has to treat
    // these fields as optional and accept both numbers and text as the value.
    boost::json::array evidence{
        boost::json::object{{"label", localized("Median price", "متوسط السعر")},
                            {"value", 1'250'000 + index * 35'000},
                            {"unit", "AED"},
                            {"source", "Dubai Land Department"},
                            {"verification", "recorded"},
                            {"as_of", asOf.toString(Qt::ISODate).toStdString()},
                            {"period", period},
                            {"snapshot", "dld-" + std::to_string(2026 * 100 + now.date().month())},
                            {"source_url", "https://dubailand.gov.ae/open-data"},
                            {"layout", layout}},
        boost::json::object{{"label", localized("Transactions", "المعاملات")},
                            {"value", 18 + index},
                            {"unit", "transactions"},
                            {"source", "Dubai Land Department"},
                            {"verification", "recorded"},
                            {"as_of", asOf.toString(Qt::ISODate).toStdString()},
                            {"period", period},
                            {"snapshot", "dld-" + std::to_string(2026 * 100 + now.date().month())},
                            {"layout", layout}},
        boost::json::object{{"label", localized("Construction status", "حالة الإنشاء")},
                            {"value", index % 2 == 0 ? "under_construction" : "selling"},
                            {"source", "Developer publication"},
                            {"verification", index % 3 == 0 ? "validated_publication" : "source_reported"},
                            {"as_of", now.date().addDays(-3).toString(Qt::ISODate).toStdString()}},
        boost::json::object{{"label", localized("Annual rent", "الإيجار السنوي")},
                            {"value", 95'000 + index * 1'500},
                            {"unit", "AED/year"},
                            {"source", "Ejari"},
                            {"verification", "verified"},
                            {"as_of", asOf.toString(Qt::ISODate).toStdString()}},
    };
    boost::json::array actions;
    // "crm_deals|agent|report" becomes a list of three, in the order written in the table.
    for (const QString& action : QString::fromLatin1(kind.actions).split(u'|')) {
        actions.emplace_back(action.toStdString());
    }
    const std::string area = place.area;
    // The state is a default that withState replaces. The score components are not added up to
    // make the score: for index 0 they come to 85.5 while the score is 130. From index 1 the score
    // falls by 2.3 per item, from 113.2 to 12, so the feed is already sorted. The urgency time is
    // null for every fourth item.
    return {{"id", "zo-" + std::to_string(index + 1)},
            {"kind", kind.kind},
            {"market", kind.market},
            {"state", "active"},
            {"score", score},
            {"score_components", boost::json::object{{"evidence", 30},
                                                     {"actionability", 20},
                                                     {"freshness", 12.5},
                                                     {"preferred_area", index % 2 == 0 ? 10 : 0},
                                                     {"urgency", index % 3 == 0 ? 8 : 0},
                                                     {"buyer_fit", 5}}},
            {"title", localized(kind.titleEn, kind.titleAr)},
            {"reason", localized(kind.reasonEn, kind.reasonAr)},
            {"potential_value", localized("A likely commission on one unit.", "عمولة محتملة على وحدة واحدة.")},
            {"limitations", localized("Figures are recorded market evidence, not listings.",
                                      "الأرقام أدلة سوق مسجلة وليست إعلانات.")},
            {"subject", boost::json::object{{"type", place.type},
                                            {"id", place.id},
                                            {"name", place.name},
                                            {"area", area},
                                            {"layout", layout},
                                            {"project_id", place.projectId}}},
            {"observed_at", stamp(now.addSecs(-3600L * (index + 1)))},
            {"urgency_at", index % 4 == 3 ? boost::json::value(nullptr) : boost::json::value(stamp(now.addDays(1 + index % 9)))},
            {"expires_at", stamp(expired ? now.addDays(-1) : now.addDays(14 + index % 10))},
            {"expired", expired},
            {"historical", historical},
            {"actions", std::move(actions)},
            {"evidence", std::move(evidence)}};
}

// Takes the item by value and returns the changed copy. An id with no stored state keeps the
// "active" it was built with.
boost::json::object withState(boost::json::object item, const boost::json::object& states) {
    if (const auto* state = states.if_contains(item.at("id").as_string())) {
        item["state"] = *state;
    }
    return item;
}

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Refusals have "ok" false and a message, so the same field tells success from failure in all
// answers here.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"ok", false}, {"message", message}});
}

}  // namespace demo_zelto_zero

void DemoBackend::installZeltoZero(StubServer& server) {
    namespace dz = demo_zelto_zero;
    // Starts with no accounts. The entry must exist before a request comes in, because accountOf
    // reads it with at().
    m_seed.records["zelto_zero"].emplace_object();
    // Per account: {"session": n, "states": {id: state}}.
    const auto accountOf = [this](const demo_seed::Account& account) -> boost::json::object& {
        // The reference returned here is the stored object itself, so changes made through it
        // last. Adding another account can move the entries, so fetch it anew for each request and
        // do not keep it.
        boost::json::object& all = m_seed.records.at("zelto_zero").as_object();
        const std::string key = std::to_string(account.user.at("id").as_int64());
        // The entry is made on an account's first request of any kind. Session 0 means no
        // discovery has started yet; the first one makes it 1.
        if (!all.contains(key)) {
            all[key] = boost::json::object{{"session", 0}, {"states", boost::json::object{}}};
        }
        return all.at(key).as_object();
    };
    const QString base = QString::fromLatin1(dz::kBase);

    // Answers one page. The session number is raised when the request brings no cursor, which ends
    // the validity of all earlier cursors of that account.
    const auto discover = [this, accountOf](const RecordedRequest& request) {
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return finish(dz::refused(401, "Unauthenticated."));
        }
        // Both scenario refusals come before the session is touched, so a refused discovery does
        // not end the current one.
        if (m_scenario == Scenario::zeroRateLimited) {
            return finish(dz::refused(429, "Too many requests."));
        }
        if (m_scenario == Scenario::zeroFailing) {
            return finish(dz::refused(500, "Discovery failed."));
        }
        boost::system::error_code error;
        const boost::json::value body = boost::json::parse(request.body.toStdString(), error);
        // A broken or non-object body counts as a request without a cursor and starts a new
        // session. The pointer refers into the parsed body, which must stay alive while it is
        // used.
        const boost::json::object* fields = error ? nullptr : body.if_object();
        boost::json::object& state = accountOf(*account);
        int page = 0;
        const auto* cursor = fields ? fields->if_contains("cursor") : nullptr;
        // An explicit null means the same as no cursor, so a client may send back the null it got
        // with the last page.
        if (cursor != nullptr && !cursor->is_null()) {
            // "s<session>-p<page>": only the current session's cursors are valid.
            const QString text = cursor->is_string() ? QString::fromUtf8(cursor->as_string().c_str()) : QString();
            // In session 3 the prefix is "s3-p", so "s3-p2" leaves "2" and gives page 2, indexes
            // 16 to 23. The "-p" closes the number: "s12-p1" does not pass for session 1.
            const QString current = QStringLiteral("s%1-p").arg(state.at("session").as_int64());
            bool ok = false;
            page = text.startsWith(current) ? text.mid(current.size()).toInt(&ok) : 0;
            // ok stays false when the prefix does not match or the cursor is not text, so these
            // cases end in 410 too. Page 0 is refused because the first page is reached without a
            // cursor. The expired-cursor scenario is tested here, so first pages still work in it.
            if (!ok || page <= 0 || m_scenario == Scenario::zeroCursorExpired) {
                return finish(dz::refused(410, "This discovery session has ended. Start a new one."));
            }
        } else {
            state["session"] = state.at("session").as_int64() + 1;
        }
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // Taken after the session number has been settled. States belong to the account and not to
        // the session, so a saved item stays saved in a new discovery.
        const boost::json::object& states = state.at("states").as_object();
        boost::json::array items;
        // Dismissed items are not left out; they come with their state, so the page boundaries do
        // not shift when a state changes.
        for (int index = page * dz::kPage; index < std::min(dz::kCount, (page + 1) * dz::kPage); ++index) {
            items.emplace_back(dz::withState(dz::opportunity(index, now), states));
        }
        // Page 4 ends at 40 and more follows; page 5 would end at 48, past the count, so it is the
        // last.
        const bool more = (page + 1) * dz::kPage < dz::kCount;
        // Items read so far, capped at the count. The building coverage grows with it, from 480 on
        // the first page to 860 on the last, where it is marked complete.
        const int read = std::min(dz::kCount, (page + 1) * dz::kPage);
        // "generated_at" and the times inside the items come from the same clock reading. The next
        // cursor names the current session and the following page, or is null at the end.
        boost::json::object answer{
            {"ok", true},
            {"generated_at", dz::stamp(now)},
            {"items", std::move(items)},
            {"coverage", boost::json::object{{"maps", boost::json::object{{"loaded", 12}, {"complete", true}}},
                                             {"areas", boost::json::object{{"loaded", 226}, {"complete", true}}},
                                             {"buildings", boost::json::object{{"loaded", 400 + read * 10},
                                                                               {"complete", !more}}}}},
            {"warnings", boost::json::array{}},
            {"discovery", boost::json::object{{"session", state.at("session").as_int64()}, {"page", page}}},
            {"next_cursor", more ? boost::json::value(QStringLiteral("s%1-p%2")
                                                          .arg(state.at("session").as_int64())
                                                          .arg(page + 1)
                                                          .toStdString())
                                 : boost::json::value(nullptr)}};
        return finish(dz::reply(200, answer));
    };
    server.on("POST", base + QStringLiteral("/discover"), discover);

    // "/{id}", "/{id}/analysis" and "/{id}/state".
    const auto itemFor = [](const QString& id, const boost::json::object& states) -> std::optional<boost::json::object> {
        // Finds an item by building the id text for each index and comparing it whole, so "zo-01"
        // or "zo-47" matches nothing. The full item is built for the matching index only.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (int index = 0; index < dz::kCount; ++index) {
            if (id == QStringLiteral("zo-%1").arg(index + 1)) {
                return dz::withState(dz::opportunity(index, now), states);
            }
        }
        return std::nullopt;
    };
    server.onPrefix("GET", base + u'/', [this, accountOf, itemFor, base](const RecordedRequest& request) {
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return finish(dz::refused(401, "Unauthenticated."));
        }
        // Drops the base path and its slash, leaving "zo-5" from "/api/v1/zelto-zero/zo-5".
        // Anything longer, such as a further path part, matches no id and gets 404.
        const QString id = request.path.mid(base.size() + 1);
        const auto item = itemFor(id, accountOf(*account).at("states").as_object());
        return finish(item ? dz::reply(200, boost::json::object{{"ok", true}, {"item", *item}})
                           : dz::refused(404, "Opportunity not found."));
    });
    // The prefix route also receives "/discover".
    server.onPrefix("POST", base + u'/', [this, accountOf, itemFor, base, discover](const RecordedRequest& request) {
        // Must come before the suffix test below, which would answer 404 for this path.
        if (request.path == base + QStringLiteral("/discover")) {
            return discover(request);
        }
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return finish(dz::refused(401, "Unauthenticated."));
        }
        const QString rest = request.path.mid(base.size() + 1);
        if (!rest.endsWith(QStringLiteral("/analysis"))) {
            return finish(dz::refused(404, "Not found."));
        }
        // 9 is the length of "/analysis", so "zo-5/analysis" leaves "zo-5". The item is a copy, so
        // the analysis added below is part of this answer and is not stored.
        auto item = itemFor(rest.chopped(9), accountOf(*account).at("states").as_object());
        if (!item) {
            return finish(dz::refused(404, "Opportunity not found."));
        }
        (*item)["analysis"] = dz::localized(
            "Recorded prices and rents support a conversation with buyers in this area this month. Confirm unit "
            "availability before proposing it.",
            "تدعم الأسعار والإيجارات المسجلة التواصل مع المشترين في هذه المنطقة هذا الشهر. تحقق من توفر الوحدة قبل عرضها.");
        return finish(dz::reply(200, boost::json::object{{"ok", true}, {"item", *item}}));
    });
    server.onPrefix("PUT", base + u'/', [this, accountOf, itemFor, base](const RecordedRequest& request) {
        const demo_seed::Account* account = signedIn(request);
        if (account == nullptr) {
            return finish(dz::refused(401, "Unauthenticated."));
        }
        const QString rest = request.path.mid(base.size() + 1);
        if (!rest.endsWith(QStringLiteral("/state"))) {
            return finish(dz::refused(404, "Not found."));
        }
        // 6 is the length of "/state".
        const QString id = rest.chopped(6);
        boost::system::error_code error;
        const boost::json::value body = boost::json::parse(request.body.toStdString(), error);
        // The pointer stays null for a broken body, for one that is not an object and for one
        // without the field, so the single test below covers them all.
        const auto* state = error || !body.is_object() ? nullptr : body.as_object().if_contains("state");
        // The value is checked before the item is looked up, so a bad state for an unknown id gets
        // 422 and not 404.
        if (state == nullptr || !state->is_string() ||
            (state->as_string() != "active" && state->as_string() != "saved" && state->as_string() != "dismissed")) {
            return finish(dz::refused(422, "The state must be active, saved or dismissed."));
        }
        boost::json::object& states = accountOf(*account).at("states").as_object();
        // Only ids of existing items are stored, so the account's states cannot fill up with
        // unknown keys.
        if (!itemFor(id, states)) {
            return finish(dz::refused(404, "Opportunity not found."));
        }
        // Choosing "active" again stores that word instead of removing the entry; withState gives
        // the same result either way.
        states[id.toStdString()] = *state;
        // The item is built a second time because the answer has to show the state just stored.
        return finish(dz::reply(200, boost::json::object{{"ok", true}, {"item", *itemFor(id, states)}}));
    });
}
