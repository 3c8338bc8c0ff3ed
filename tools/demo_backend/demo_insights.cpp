// The stand-in's property insights under "/api/v1/property-insights": the feed (per account "queued" on
// the first request, "generating" on the second, "ready" from the third on; a refresh counts as a
// request), "/refresh", "/preferences" (checked field by field and echoed; it starts a new generation)
// and "/{id}" (404 for an unknown id, 410 for an expired or withdrawn insight). Six insights in English
// and Arabic with evidence, alternatives and history; one of them has expired.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>

#include <boost/json.hpp>

#include <array>
#include <optional>
#include <string>

namespace demo_insights {

// The feed answers on this path itself; the other routes append to it, so changing it moves them
// together.
constexpr char kBase[] = "/api/v1/property-insights";

// One fixed row per insight. insight() turns it into the answer and derives further values from
// the row's position in kInsights, so reordering rows changes revisions, confidence and sample
// sizes too.
struct Seeded {
    const char* id;
    const char* kind;
    const char* name;
    const char* area;
    // Each text comes as an English and Arabic pair, which localized() joins under "en" and "ar".
    const char* titleEn;
    const char* titleAr;
    const char* summaryEn;
    const char* summaryAr;
    // The base figure for the evidence, the alternatives and the price history, so one edit here
    // moves them all in step.
    double pricePerSqft;
    double yield;
    int expiresInDays;  // negative: already expired
    bool withdrawn;     // the detail answers 410
};

// The ids the seeded "zelto_property_insight" notifications carry as well.
const std::array<Seeded, 6> kInsights{{
    {"3f2b8c1e-9a4d-4e2f-8b1a-0c9d7e6f5a41", "value_gap", "Marina Gate 2", "Dubai Marina",
     "Priced below similar towers", "سعر أقل من الأبراج المماثلة",
     "Asking prices sit 8% under comparable Marina towers.", "أسعار الطلب أقل بنسبة 8٪ من أبراج المارينا المماثلة.",
     1850, 6.4, 14, false},
    {"7a1c2d3e-4f5a-4b6c-8d9e-0f1a2b3c4d5e", "rental_yield", "Park Heights", "Dubai Hills Estate",
     "Rental yield above the area", "عائد إيجاري أعلى من المنطقة",
     "Recorded rents give a 7.1% gross yield.", "الإيجارات المسجلة تعطي عائدًا إجماليًا 7.1٪.", 1620, 7.1, 14, false},
    {"c4e5f6a7-b8c9-4d0e-9f1a-2b3c4d5e6f70", "price_risk", "Binghatti Crest", "Jumeirah Village Circle",
     "Supply risk ahead", "مخاطر عرض مقبلة", "Two nearby launches add 900 units this year.",
     "إطلاقان قريبان يضيفان 900 وحدة هذا العام.", 1180, 7.8, 14, false},
    {"0d9e8f7a-6b5c-4d3e-8f2a-1b0c9d8e7f6a", "transaction_trend", "Boulevard Point", "Downtown Dubai",
     "Transactions picking up", "ارتفاع في الصفقات", "Twelve sales recorded in the last 90 days.",
     "تسجيل اثنتي عشرة صفقة خلال آخر 90 يومًا.", 2950, 5.2, 14, false},
    {"5e6f7a8b-9c0d-4e1f-a2b3-c4d5e6f7a8b9", "value_gap", "Creek Horizon", "Dubai Creek Harbour",
     "Cheaper than the harbour average", "أرخص من متوسط الميناء", "Asking prices sit 5% under the harbour average.",
     "أسعار الطلب أقل بنسبة 5٪ من متوسط الميناء.", 2210, 5.9, 14, true},
    {"9b8a7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d", "rental_yield", "Azizi Riviera 12", "Meydan",
     "Yield spike has ended", "انتهى ارتفاع العائد", "This finding has expired.", "انتهت صلاحية هذه النتيجة.",
     1400, 6.0, -2, false},
}};

// The index wraps round, so a caller may ask for more ids than there are rows: with six rows,
// index 6 gives the first id again and index 7 the second.
std::string seededId(std::size_t index) {
    return kInsights[index % kInsights.size()].id;
}

boost::json::object localized(const char* english, const char* arabic) {
    return {{"en", english}, {"ar", arabic}};
}

// Converts to UTC first, so a time in another zone still names the same moment, to the whole
// second.
std::string stamp(const QDateTime& when) {
    return when.toUTC().toString(Qt::ISODate).toStdString();
}

// The one shape for a measured value, shared by evidence, alternatives and history. Each carries
// its own sample size and source date, so a reader can weigh it separately.
boost::json::object metric(const char* field, double value, const char* unit, int sampleSize, const QDateTime& updated) {
    return {{"field", field},
            {"value", value},
            {"unit", unit},
            {"sample_size", sampleSize},
            {"derived", false},
            {"source", boost::json::object{{"updated_at", stamp(updated)}}}};
}

// Builds the same object for the feed and for the detail answer. Both must pass the row's own
// index and not a counter of their own, or the two answers would disagree. Index 1, for example,
// gives revision "r2", confidence "limited" and sample sizes 15, 10 and 6.
boost::json::object insight(const Seeded& seeded, int index, const QDateTime& now) {
    // Later rows have older sources: index 0 was updated 3 days ago, index 5 was updated 8 days
    // ago.
    const QDateTime updated = now.addDays(-3 - index);
    // The asking price is worked out from the price per square foot, so the two never contradict
    // each other: 1850 times 950 gives 1,757,500.
    boost::json::array evidence{metric("price_sqft", seeded.pricePerSqft, "AED", 14 + index, updated),
                                metric("gross_yield", seeded.yield, "%", 9 + index, updated),
                                metric("asking_price", seeded.pricePerSqft * 950, "AED", 6, updated)};
    boost::json::array alternatives;
    // Each alternative is 60 cheaper per square foot than the one before: a subject at 1850 gets
    // 1790 for " East" and 1730 for " Residences".
    for (int step = 1; step <= 2; ++step) {
        alternatives.push_back(boost::json::object{
            {"name", std::string(seeded.name) + (step == 1 ? " East" : " Residences")},
            {"area", seeded.area},
            {"metrics", boost::json::object{{"price_sqft", metric("price_sqft", seeded.pricePerSqft - 60.0 * step, "AED", 5, updated)}}}});
    }
    boost::json::array history;
    // Newest month first. The factor grows by 40 a month into the past, so a subject at 1850 shows
    // 1,739,000, then 1,813,000, then 1,887,000.
    for (int month = 1; month <= 3; ++month) {
        history.push_back(boost::json::object{
            {"date", stamp(now.addMonths(-month))},
            {"metrics", boost::json::object{{"amount", metric("amount", seeded.pricePerSqft * (900 + 40 * month), "AED", 1, updated)}}}});
    }
    // Even positions are "supported" and odd ones "limited", so a full feed shows both.
    const bool supported = index % 2 == 0;
    // The three arrays are moved into the result and must not be read after this. A negative
    // expiresInDays gives an expires_at that already lies in the past.
    return {{"id", seeded.id},
            {"revision", "r" + std::to_string(index + 1)},
            {"kind", seeded.kind},
            {"confidence", supported ? "supported" : "limited"},
            {"title", localized(seeded.titleEn, seeded.titleAr)},
            {"summary", localized(seeded.summaryEn, seeded.summaryAr)},
            {"subject", boost::json::object{{"name", seeded.name},
                                            {"area", seeded.area},
                                            {"source", boost::json::object{{"updated_at", stamp(updated)}}}}},
            {"observed_at", stamp(now.addDays(-1))},
            {"expires_at", stamp(now.addDays(seeded.expiresInDays))},
            {"personalization", boost::json::object{{"applied", index < 2}}},
            {"evidence", std::move(evidence)},
            {"analysis", boost::json::object{
                             {"reason", localized("Backed by recorded transactions and current listings.",
                                                  "مدعوم بالصفقات المسجلة والإعلانات الحالية.")},
                             {"caution", localized("Check service charges before advising.",
                                                   "تحقق من رسوم الخدمة قبل تقديم المشورة.")},
                             {"question", localized("Which of my clients fits this building?",
                                                    "أي من عملائي يناسبه هذا المبنى؟")}}},
            {"alternatives", std::move(alternatives)},
            {"history", std::move(history)},
            {"coverage", boost::json::object{
                             {"transactions", boost::json::object{{"loaded", 12}, {"total", 12}, {"complete", true}}},
                             {"listings", boost::json::object{{"loaded", 40}, {"total", 55}, {"complete", false}}}}}};
}

// The starting state of an account. Its preferences object also decides which brief fields can be
// stored: the "/preferences" route drops a key that is not listed here, so a new field has to be
// added in this place first.
boost::json::object defaultState() {
    return {{"requests", 0},
            {"preferences", boost::json::object{{"preferred_areas", boost::json::array{}},
                                                {"property_types", boost::json::array{}},
                                                {"max_budget_aed", nullptr},
                                                {"goal", "balanced"},
                                                {"risk_tolerance", "balanced"}}},
            {"notifications_enabled", true},
            {"push_enabled", false}};
}

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// Uses "ok" for the outcome, like the successful answers of these routes. The 422 answer is built
// separately because it carries the field errors as well.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"ok", false}, {"message", message}});
}

// The feed as the account's request count makes it.
boost::json::object feedOf(const boost::json::object& state) {
    // as_int64 accepts only a signed integer value, so whatever writes the count must store a
    // plain integer, as the default 0 and the reset to 2 do.
    const std::int64_t requests = state.at("requests").as_int64();
    // The caller raises the count before asking, so a first request arrives here as 1. A count of
    // 2 gives "generating", whether reached by a second request or set by a new brief.
    const char* status = requests <= 1 ? "queued" : requests == 2 ? "generating" : "ready";
    boost::json::array items;
    // Until the feed is ready the list is present but empty. Once ready it holds the six rows,
    // including the withdrawn and the expired one, whose detail answers 410.
    if (requests >= 3) {
        // One moment serves the whole feed, so the dates of different insights stay in step with
        // each other.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (std::size_t index = 0; index < kInsights.size(); ++index) {
            items.push_back(insight(kInsights[index], static_cast<int>(index), now));
        }
    }
    return {{"ok", true},
            {"status", status},
            {"items", std::move(items)},
            {"preferences", state.at("preferences")},
            {"notifications_enabled", state.at("notifications_enabled")},
            {"push_enabled", state.at("push_enabled")}};
}

// A list of at most 10 distinct texts, each at most `longest` characters; the message when not.
std::optional<std::string> checkList(const boost::json::value* value, std::size_t longest) {
    // A missing field and an explicit null both count as "not given" and pass.
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    // An empty list and one of exactly ten entries pass; eleven are refused.
    if (!value->is_array() || value->as_array().size() > 10) {
        return "Use up to ten values.";
    }
    for (const auto& entry : value->as_array()) {
        // The type is tested first because as_string throws on anything else. Length is counted on
        // the QString and not on the UTF-8 bytes, so an Arabic name is not cut to half the
        // allowance of an English one.
        if (!entry.is_string() || entry.as_string().empty() ||
            static_cast<std::size_t>(QString::fromUtf8(entry.as_string().c_str()).size()) > longest) {
            return "Each value must be a short text.";
        }
    }
    return std::nullopt;
}

// The field errors of a brief; empty when it is acceptable.
boost::json::object briefErrors(const boost::json::object& body) {
    boost::json::object errors;
    const auto* preferences = body.if_contains("preferences");
    // The field checks need the object, so without it this is the only error reported.
    if (preferences == nullptr || !preferences->is_object()) {
        errors["preferences"] = "The brief is required.";
        return errors;
    }
    const boost::json::object& brief = preferences->as_object();
    // Checking goes on after a failure, so one answer can name several fields. The keys are dotted
    // paths into the request body.
    if (auto message = checkList(brief.if_contains("preferred_areas"), 120)) {
        errors["preferences.preferred_areas"] = *message;
    }
    if (auto message = checkList(brief.if_contains("property_types"), 80)) {
        errors["preferences.property_types"] = *message;
    }
    // Null means no upper limit and passes. Both ends are allowed: 1 and 1,000,000,000 are
    // accepted, 0.5 is not.
    if (const auto* budget = brief.if_contains("max_budget_aed"); budget != nullptr && !budget->is_null()) {
        const bool number = budget->is_number();
        // to_number throws on a value that is not a number, so it is called only after the type
        // test; the 0 is a filler that the next condition never relies on.
        const double value = number ? budget->to_number<double>() : 0;
        if (!number || value < 1 || value > 1'000'000'000) {
            errors["preferences.max_budget_aed"] = "The budget must be between 1 and 1,000,000,000 AED.";
        }
    }
    for (const char* key : {"goal", "risk_tolerance"}) {
        const auto* text = brief.if_contains(key);
        // Missing and null pass. The size counts bytes: 40 are accepted, 41 are not.
        if (text != nullptr && !text->is_null() && (!text->is_string() || text->as_string().size() > 40)) {
            errors[std::string("preferences.") + key] = "Choose one of the offered values.";
        }
    }
    // These two flags stand beside "preferences" in the body, not inside it. Unlike the brief's
    // fields they may be left out but may not be null.
    for (const char* key : {"notifications_enabled", "push_enabled"}) {
        const auto* flag = body.if_contains(key);
        if (flag != nullptr && !flag->is_bool()) {
            errors[key] = "Must be true or false.";
        }
    }
    return errors;
}

}  // namespace demo_insights

void DemoBackend::installInsights(StubServer& server) {
    namespace di = demo_insights;
    // Begins with an empty object at each installation, so request counts from before are dropped
    // and at("property_insights") below finds its key.
    m_seed.records["property_insights"].emplace_object();
    // The state of the signed-in account, made at its first request.
    const auto stateOf = [this](const demo_seed::Account& account) -> boost::json::object& {
        boost::json::object& all = m_seed.records.at("property_insights").as_object();
        // JSON object keys are text, so an account with id 1004 is kept under "1004".
        const std::string key = std::to_string(account.user.at("id").as_int64());
        if (!all.contains(key)) {
            all[key] = di::defaultState();
        }
        return all.at(key).as_object();
    };
    // Raises the count first and builds the feed second; the other way round, the first request
    // would report a count of 0. The feed and "/refresh" share this, so a GET, a refresh and
    // another GET reach "ready".
    const auto counted = [stateOf](const demo_seed::Account& account) {
        boost::json::object& state = stateOf(account);
        state["requests"] = state.at("requests").as_int64() + 1;
        return di::feedOf(state);
    };

    server.on("GET", QString::fromLatin1(di::kBase), [this, counted](const RecordedRequest& request) {
        const demo_seed::Account* account = signedIn(request);
        // The state is touched only on the signed-in branch, so a request without a session does
        // not bring any account nearer to "ready".
        return finish(account == nullptr ? di::refused(401, "Unauthenticated.") : di::reply(200, counted(*account)));
    });
    server.on("POST", QString::fromLatin1(di::kBase) + QStringLiteral("/refresh"),
              [this, counted](const RecordedRequest& request) {
                  const demo_seed::Account* account = signedIn(request);
                  return finish(account == nullptr ? di::refused(401, "Unauthenticated.") : di::reply(200, counted(*account)));
              });
    // The session, the JSON and the fields are checked before anything is stored, so a refused
    // brief leaves the old one and the request count as they were.
    server.on("PUT", QString::fromLatin1(di::kBase) + QStringLiteral("/preferences"),
              [this, stateOf](const RecordedRequest& request) {
                  const demo_seed::Account* account = signedIn(request);
                  if (account == nullptr) {
                      return finish(di::refused(401, "Unauthenticated."));
                  }
                  boost::system::error_code error;
                  // This form of parse reports bad input through the error code and does not
                  // throw, so malformed text and a valid non-object share the 400 below.
                  const boost::json::value body = boost::json::parse(request.body.toStdString(), error);
                  if (error || !body.is_object()) {
                      return finish(di::refused(400, "The body must be a JSON object."));
                  }
                  const boost::json::object errors = di::briefErrors(body.as_object());
                  if (!errors.empty()) {
                      return finish(di::reply(422, boost::json::object{{"ok", false}, {"message", "The brief is not valid."}, {"errors", errors}}));
                  }
                  boost::json::object& state = stateOf(*account);
                  // Starts from the defaults and not from the stored brief, so a field left out is
                  // reset: sending only a goal clears an earlier budget back to null.
                  boost::json::object stored = di::defaultState().at("preferences").as_object();
                  for (const auto& [key, value] : body.at("preferences").as_object()) {
                      // Only names found in the defaults are taken over; the rest are dropped
                      // without an error.
                      if (stored.contains(key)) {
                          stored[key] = value;
                      }
                  }
                  state["preferences"] = std::move(stored);
                  // The flags work the other way from the brief: one that is not sent keeps its
                  // stored value.
                  for (const char* key : {"notifications_enabled", "push_enabled"}) {
                      if (const auto* flag = body.as_object().if_contains(key); flag != nullptr) {
                          state[key] = *flag;
                      }
                  }
                  // A new brief starts a new generation: the next request finds it ready.
                  state["requests"] = 2;
                  // Built without counting, so this answer says "generating" with an empty list.
                  // The next feed request raises the count to 3 and gets the insights.
                  return finish(di::reply(200, di::feedOf(state)));
              });
    // The trailing slash keeps the bare feed path out of this route. The account's request count
    // is not consulted, so a known id can be opened before the feed is ready.
    server.onPrefix("GET", QString::fromLatin1(di::kBase) + QStringLiteral("/"), [this](const RecordedRequest& request) {
        if (signedIn(request) == nullptr) {
            return finish(di::refused(401, "Unauthenticated."));
        }
        // Takes the text after the last slash. A path that ends in a slash gives an empty id,
        // which matches no row and ends in 404.
        const std::string id = request.path.section(QLatin1Char('/'), -1).toStdString();
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (std::size_t index = 0; index < di::kInsights.size(); ++index) {
            const di::Seeded& seeded = di::kInsights[index];
            if (id != seeded.id) {
                continue;
            }
            // Tested after the id has matched, so a known but closed insight answers 410 while an
            // unknown one falls out of the loop to 404.
            if (seeded.withdrawn || seeded.expiresInDays < 0) {
                return finish(di::refused(410, "This insight has expired."));
            }
            return finish(di::reply(200, boost::json::object{{"ok", true}, {"insight", di::insight(seeded, static_cast<int>(index), now)}}));
        }
        return finish(di::refused(404, "Insight not found."));
    });
}
