// The demo back end's exclusive catalogue ("exclusive-catalog/"): both sections on, 85 exclusive units
// and 45 offers from Dubai developers with Arabic variants and AED prices, 20 a page, searched over their
// titles, projects and developers in both languages, and each item in full; the 30 curated picks
// ("exclusive-catalog/picks"; the scenario "picks-stale" marks the feed stale with its update time).
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QDateTime>
#include <QUrl>

#include <array>

namespace demo_exclusive {

// Holds pointers to string literals, which live as long as the program, so entries can be
// constexpr and copied freely.
struct Developer {
    const char* name;
    const char* arabic;
    const char* site;
};

// The sites come in three forms: the first without a scheme, one with plain http, the rest with
// https. They go out unchanged as website_url, so a client meets all three.
constexpr std::array<Developer, 8> kDevelopers = {{{"Emaar Properties", "إعمار العقارية", "www.emaar.example.ae"},
                                                   {"Nakheel", "نخيل", "https://www.nakheel.example.ae"},
                                                   {"DAMAC Properties", "داماك العقارية", "https://www.damac.example.ae"},
                                                   {"Sobha Realty", "شوبا العقارية", "https://www.sobha.example.ae"},
                                                   {"Meraas", "مِراس", "https://www.meraas.example.ae"},
                                                   {"Ellington Properties", "إلينغتون العقارية", "http://www.ellington.example.ae"},
                                                   {"Azizi Developments", "عزيزي للتطوير", "https://www.azizi.example.ae"},
                                                   {"Binghatti", "بن غاطي", "https://www.binghatti.example.ae"}}};
// The first of each pair feeds the English fields and the second the matching "_ar" fields; keep
// that order when adding an area.
constexpr std::array<std::pair<const char*, const char*>, 6> kAreas = {{{"Dubai Marina", "دبي مارينا"},
                                                                       {"Downtown Dubai", "وسط مدينة دبي"},
                                                                       {"Business Bay", "الخليج التجاري"},
                                                                       {"Dubai Creek Harbour", "خور دبي"},
                                                                       {"Palm Jumeirah", "نخلة جميرا"},
                                                                       {"Dubai Hills Estate", "دبي هيلز استيت"}}};
constexpr std::array<std::pair<const char*, const char*>, 4> kUnits = {
    {{"Apartment", "شقة"}, {"Townhouse", "تاون هاوس"}, {"Villa", "فيلا"}, {"Penthouse", "بنتهاوس"}}};

// These two counts define the id ranges: exclusive units are 1 to 85 and offers 86 to 130. The
// list, the single-item route and item itself all derive the section from them, so changing
// kExclusive shifts every offer's id.
constexpr int kExclusive = 85;
constexpr int kOffers = 45;

// Builds an item purely from its id, so the list and the single-item route agree without stored
// data. n is the 1-based position inside the section: id 86 is offer 1, titled "Downtown Dubai
// launch offer 1". The range is not checked here; callers pass only ids inside a section.
boost::json::object item(int id) {
    const bool offer = id > kExclusive;
    const int n = offer ? id - kExclusive : id;
    // The remainders keep the index inside each table whatever n is. With 8 developers, 6 areas
    // and 4 unit types the combination repeats every 24 items: 1 and 25 are both Nakheel
    // townhouses in Downtown Dubai, told apart by number and price.
    const Developer& developer = kDevelopers[static_cast<std::size_t>(n) % kDevelopers.size()];
    const auto& area = kAreas[static_cast<std::size_t>(n) % kAreas.size()];
    const auto& unit = kUnits[static_cast<std::size_t>(n) % kUnits.size()];
    const std::string number = std::to_string(n);
    // Some fields change JSON type on purpose of the data: an offer's id is a string ("86"), an
    // exclusive unit's a number (1). The price is an integer, 987500 for n = 1, except where n % 9
    // is 4 (4, 13, 22 and so on), which gives the fraction 1250000.5. Wrapping both branches in a
    // JSON value lets the conditional mix the types. Bedrooms are text while available_units is a
    // number.
    boost::json::object json{
        {"id", offer ? boost::json::value(std::to_string(id)) : boost::json::value(id)},
        {"category", offer ? "offer" : "exclusive"},
        {"title", offer ? std::string(area.first) + " launch offer " + number : std::string(unit.first) + " " + number + " in " + area.first},
        {"title_ar", offer ? std::string("عرض إطلاق ") + area.second + " " + number : std::string(unit.second) + " " + number + " في " + area.second},
        {"project_name", std::string(area.first) + " Residences"},
        {"project_name_ar", std::string("مساكن ") + area.second},
        {"developer_name", developer.name},
        {"developer_name_ar", developer.arabic},
        {"location", std::string(area.first) + ", Dubai"},
        {"price_from", n % 9 == 4 ? boost::json::value(1250000.5) : boost::json::value(static_cast<std::int64_t>(950000 + n * 37500))},
        {"currency", "AED"},
        {"description", "Exclusive allocation for ZELTO agents with priority booking and a dedicated sales manager."},
        {"description_ar", "تخصيص حصري لوكلاء زيلتو مع أولوية الحجز ومدير مبيعات مخصص."},
        {"unit_type", unit.first},
        {"unit_type_ar", unit.second},
        {"bedrooms", std::to_string(1 + n % 4)},
        {"available_units", 3 + n % 17},
        {"availability", n % 5 == 0 ? "Limited" : "Available"},
        {"availability_ar", n % 5 == 0 ? "محدود" : "متاح"},
        {"handover", "Q" + std::to_string(1 + n % 4) + " " + std::to_string(2026 + n % 3)},
        {"payment_plan", n % 2 == 0 ? "60/40" : "70/30 post-handover"},
        {"commission", std::to_string(4 + n % 3) + "%"},
        {"terms", "RERA-registered agents; booking within the campaign period."},
        {"terms_ar", "للوكلاء المسجلين لدى ريرا؛ الحجز خلال فترة الحملة."},
        {"contact_name", "Sales desk"},
        {"contact_name_ar", "مكتب المبيعات"},
        {"contact_phone", "+971 4 555 " + std::to_string(1000 + n)},
        {"contact_email", "sales@developers.example.ae"},
        {"whatsapp_phone", "+971 50-555 " + std::to_string(1000 + n)},
        {"website_url", developer.site},
        {"brochure_url", "https://files.zelto.ae/brochures/" + number + ".pdf"}};
    // Exclusive units lack these three keys altogether rather than carrying nulls. The discount
    // runs from 5 to 14 percent: n = 1 gives 6, n = 10 gives 5.
    if (offer) {
        json["offer_text"] = std::to_string(5 + n % 10) + "% off the launch price and DLD fee waived";
        json["offer_text_ar"] = std::string("خصم ") + std::to_string(5 + n % 10) + "% على سعر الإطلاق وإعفاء من رسوم الدائرة";
        // Counted from the moment of the request, so an offer never appears expired: the first
        // ends 31 days ahead, the last 75. The value therefore differs between two requests for
        // the same offer.
        json["ends_at"] = QDateTime::currentDateTimeUtc().addDays(30 + n).toString(Qt::ISODate).toStdString();
    }
    return json;
}

// The query is one case-insensitive substring that must sit within a single field: "dubai marina"
// finds the area's titles, but a developer and an area typed together match nothing. An empty
// query keeps every item.
bool matches(const boost::json::object& json, const QString& query) {
    if (query.isEmpty()) {
        return true;
    }
    for (const char* key : {"title", "title_ar", "project_name", "project_name_ar", "developer_name", "developer_name_ar"}) {
        // at and as_string throw on a missing or non-string field, so item must go on setting all
        // six of these keys as strings.
        const QString text = QString::fromUtf8(json.at(key).as_string().c_str());
        if (text.contains(query, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

QString formValue(const RecordedRequest& request, const char* name) {
    QString value = request.queryItem(QString::fromLatin1(name));
    // Plus signs become spaces before the percent escapes are decoded. In this order "a+b%2Bc"
    // turns into "a b+c"; the other way round the escaped plus would be lost as a space. The final
    // trim makes a query of blanks empty, which matches treats as no filter.
    value.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(value.toUtf8()).trimmed();
}

// The curated picks: 30 off-plan projects of the maps catalogue (ids 20000, 20006, …), heroes on the
// service host, links to the public maps host (the stand-in itself here, as the maps roads set it).
boost::json::array picks(const std::string& mapsOrigin) {
    boost::json::array out;
    for (int n = 0; n < 30; ++n) {
        const Developer& developer = kDevelopers[static_cast<std::size_t>(n) % kDevelopers.size()];
        const auto& area = kAreas[static_cast<std::size_t>(n) % kAreas.size()];
        // The visible number starts at 1 while the table lookups use n from 0, so pick 1 is Emaar
        // Properties in Dubai Marina with project 20000, and pick 30 has project 20174.
        const std::string number = std::to_string(n + 1);
        // Where n % 4 is 3 (picks 4, 8, 12 and so on) the Arabic summary is three spaces: present
        // but blank, so testing for the key alone does not show that there is text. Prices are put
        // together from two remainders: n = 13 reads "From AED 2.3M". Dates step back one day per
        // pick from now, which puts the newest first.
        out.emplace_back(boost::json::object{
            {"title", std::string(area.first) + " Signature " + number},
            {"title_ar", std::string("توقيع ") + area.second + " " + number},
            {"developer", developer.name},
            {"developer_ar", developer.arabic},
            {"location", std::string(area.first) + ", Dubai"},
            {"location_ar", std::string(area.second) + "، دبي"},
            {"summary", "Waterfront homes with a 60/40 plan and handover within two years."},
            {"summary_ar", n % 4 == 3 ? "   " : "منازل على الواجهة المائية بخطة 60/40 وتسليم خلال عامين."},
            {"price", "From AED " + std::to_string(1 + n % 4) + "." + std::to_string(n % 10) + "M"},
            {"price_ar", "يبدأ من " + std::to_string(1 + n % 4) + "." + std::to_string(n % 10) + " مليون درهم"},
            {"date", QDateTime::currentDateTimeUtc().addDays(-n).toString(Qt::ISODate).toStdString()},
            {"payment", "60/40"},
            {"handover", "Q" + std::to_string(1 + n % 4) + " 2028"},
            {"homes", std::to_string(120 + n * 9) + " homes"},
            {"commission", std::to_string(4 + n % 3) + "%"},
            {"why", "Priced below comparable launches in the area, with a developer track record of on-time handovers."},
            {"buyer_fit", "End users and investors looking for rental yield near the metro."},
            {"payment_explainer", "10% on booking, 50% during construction, 40% on handover."},
            {"features", boost::json::array{"Sea view", "Metro nearby", "Gym", "Kids' play area"}},
            {"value_points", boost::json::array{boost::json::object{{"title", "Yield"}, {"body", "6.8% expected gross yield."}}}},
            {"hero", "https://zelto.ae/picks/heroes/" + number + ".jpg"},
            {"project_url", mapsOrigin + "/?project=" + std::to_string(20000 + n * 6)}});
    }
    return out;
}

}  // namespace demo_exclusive

void DemoBackend::installExclusive(StubServer& server) {
    // The request is ignored and both sections are always enabled. The two keys are the same words
    // the items use as their category.
    server.on("GET", QStringLiteral("/api/exclusive-catalog/sections"), [this](const RecordedRequest&) {
        return finish(ScriptedResponse::json(
            200, backend_json::write(boost::json::object{
                     {"data", boost::json::object{{"exclusive", boost::json::object{{"enabled", true}}},
                                                  {"offer", boost::json::object{{"enabled", true}}}}}})));
    });
    server.on("GET", QStringLiteral("/api/exclusive-catalog/picks"), [this](const RecordedRequest& request) {
        // The origin is taken from the Host header, so the project links lead back to whatever
        // host and port the client used to get here. It has no trailing slash, as picks adds its
        // own.
        const std::string origin = "http://" + request.header("host").toStdString();
        const bool stale = m_scenario == Scenario::picksStale;
        boost::json::object meta{{"stale", stale}};
        // updated_at is sent only with a stale feed, dated three days before the request;
        // otherwise meta holds nothing but "stale": false.
        if (stale) {
            meta["updated_at"] = QDateTime::currentDateTimeUtc().addDays(-3).toString(Qt::ISODate).toStdString();
        }
        return finish(ScriptedResponse::json(
            200, backend_json::write(boost::json::object{{"data", demo_exclusive::picks(origin)}, {"meta", std::move(meta)}})));
    });
    server.on("GET", QStringLiteral("/api/exclusive-catalog/items"), [this](const RecordedRequest& request) {
        // Only the exact word "offer" selects the offers; any other category, or none, lists the
        // exclusive units.
        const bool offer = demo_exclusive::formValue(request, "category") == QLatin1String("offer");
        const QString query = demo_exclusive::formValue(request, "q");
        // toInt gives 0 for missing or non-numeric text, which the lower bound turns into page 1,
        // so the slice below never starts at a negative index.
        const int page = std::max(1, demo_exclusive::formValue(request, "page").toInt());
        // The lower bound also keeps the page count below from dividing by zero; the upper one
        // caps a page at 50 items.
        const int perPage = std::clamp(demo_exclusive::formValue(request, "per_page").toInt(), 1, 50);
        std::vector<boost::json::object> found;
        const int first = offer ? demo_exclusive::kExclusive + 1 : 1;
        const int last = offer ? demo_exclusive::kExclusive + demo_exclusive::kOffers : demo_exclusive::kExclusive;
        // Filtering runs over the whole section before paging, so total and last_page describe the
        // matches and not the full catalogue.
        for (int id = first; id <= last; ++id) {
            boost::json::object json = demo_exclusive::item(id);
            if (demo_exclusive::matches(json, query)) {
                found.push_back(std::move(json));
            }
        }
        const int total = static_cast<int>(found.size());
        // Rounds up: 85 matches at 20 a page give 104 / 20 = 5 pages, and 45 give 3. With no match
        // the division yields 0, and the outer max still reports one page.
        const int lastPage = std::max(1, (total + perPage - 1) / perPage);
        boost::json::array data;
        // Page 5 of 85 matches at 20 covers indexes 80 to 84. A page past the last starts beyond
        // total, so the loop does not run and the reply is an empty list that still echoes the
        // requested page.
        for (int index = (page - 1) * perPage; index < std::min(total, page * perPage); ++index) {
            data.emplace_back(found[static_cast<std::size_t>(index)]);
        }
        return finish(ScriptedResponse::json(
            200, backend_json::write(boost::json::object{
                     {"data", std::move(data)},
                     {"meta", boost::json::object{{"enabled", true}, {"current_page", page}, {"last_page", lastPage}, {"per_page", perPage}, {"total", total}}}})));
    });
    // The pattern is anchored and takes digits only, so the fixed paths above cannot match it.
    server.onRegex("GET", QStringLiteral("^/api/exclusive-catalog/items/[0-9]+$"), [this](const RecordedRequest& request) {
        // A number too large for int converts to 0, which lies in neither section and so ends in
        // the 404 below.
        const int id = request.path.section(u'/', -1).toInt();
        const bool offer = demo_exclusive::formValue(request, "category") == QLatin1String("offer");
        // The id must belong to the section named by the category: 86 without category=offer is
        // not found, and neither is 1 with it. This check has to come before item, which would
        // build something for an id outside both ranges too.
        const bool inSection = offer ? id > demo_exclusive::kExclusive && id <= demo_exclusive::kExclusive + demo_exclusive::kOffers
                                     : id >= 1 && id <= demo_exclusive::kExclusive;
        if (!inSection) {
            return finish(ScriptedResponse::json(404, R"({"message":"Item not found."})"));
        }
        return finish(ScriptedResponse::json(200, backend_json::write(boost::json::object{{"data", demo_exclusive::item(id)}})));
    });
}
