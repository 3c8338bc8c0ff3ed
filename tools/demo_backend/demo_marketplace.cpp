// The demo back end's services marketplace: the seller's dashboard (statistics with earnings in fils and
// rates, one above 100 as a careless back end sends it), 14 services in every review and publishing
// state (English and Arabic, one rejected with its reason), 45 paid orders from buyers in Dubai with
// their requirements and deliveries, whose "available_actions" follow paid → accepted or
// rejected_by_seller → in_progress → delivered; transitions, deliveries, saving and publishing services,
// the AI draft (English or Arabic by the request's language, after 3 s) and the profile update.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QStringList>

#include <boost/json.hpp>

#include <array>
#include <chrono>
#include <string>

namespace demo_market {

// With the status rule in seedOrders this gives 16 paid, 7 accepted, 7 in progress, 7 delivered
// and 8 declined orders.
constexpr int kOrders = 45;
constexpr std::chrono::milliseconds kDraftDelay{3000};

// Wraps a success as {"status": true, "data": …}. `data` is taken by value, so a handler passing a
// stored object sends a copy, and the store stays as it was.
ScriptedResponse reply(int status, boost::json::value data) {
    return ScriptedResponse::json(status, backend_json::write(boost::json::object{{"status", true}, {"data", std::move(data)}}));
}

// The failure form of the same envelope: "status" is false and "message" takes the place of
// "data".
ScriptedResponse refused(int status, std::string_view message) {
    return ScriptedResponse::json(status, backend_json::write(boost::json::object{{"status", false}, {"message", message}}));
}

// The time is turned to UTC first, which is what makes the fixed "Z" in the pattern true.
std::string stamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toStdString();
}

// Takes whole fils, 100 to the dirham, so a caller holding dirhams multiplies first: AED 250 is
// passed as 25000.
boost::json::object money(std::int64_t fils) {
    return boost::json::object{{"amount", fils}, {"currency", "AED"}};
}

// The body as a JSON object, or none.
std::optional<boost::json::object> bodyOf(const RecordedRequest& request) {
    // parse() throws on malformed text, an empty body included. That and valid JSON of another
    // kind, such as an array, both end as nullopt, so callers have one case to refuse.
    try {
        boost::json::value parsed = boost::json::parse(request.body.toStdString());
        if (parsed.is_object()) {
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// A missing key, a value that is not a string and a blank string all come out empty. Callers can
// therefore test length or emptiness without asking which it was, and length limits count the
// trimmed text.
QString textIn(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? QString::fromStdString(std::string(value->get_string())).trimmed()
                                                  : QString();
}

// The one place that defines the order flow. Each action is named after the status it leads to, so
// a handler can pass an accepted action straight to setStatus.
boost::json::array actionsFor(std::string_view status) {
    if (status == "paid") {
        return {"accepted", "rejected_by_seller"};
    }
    if (status == "accepted") {
        return {"in_progress"};
    }
    if (status == "in_progress") {
        return {"delivered"};
    }
    // "delivered" and "rejected_by_seller" end here: an empty list means that no further step is
    // accepted.
    return {};
}

std::string labelFor(std::string_view status) {
    if (status == "paid") {
        return "Paid — waiting for you";
    }
    if (status == "accepted") {
        return "Accepted";
    }
    if (status == "in_progress") {
        return "In progress";
    }
    if (status == "delivered") {
        return "Delivered";
    }
    if (status == "rejected_by_seller") {
        return "Declined";
    }
    // A status without a label of its own is shown as its raw key, so the text is not empty for a
    // new one.
    return std::string(status);
}

// Writes the three fields together because they must agree: the order routes decide what is
// allowed from "available_actions", not from "status". Changing "status" alone would leave the old
// steps on offer.
void setStatus(boost::json::object& order, const std::string& status) {
    order["status"] = status;
    order["status_label"] = labelFor(status);
    order["available_actions"] = actionsFor(status);
}

// `basic` is in dirhams. Each tier costs 200 more, takes a day less and allows one more revision:
// 250 gives 250, 450 and 650 dirhams (25000, 45000 and 65000 fils), in 5, 4 and 3 days, with 1, 2
// and 3 revisions.
boost::json::array packages(std::int64_t basic, bool arabic) {
    const std::array<const char*, 3> tiers{{"basic", "standard", "premium"}};
    const std::array<const char*, 3> names =
        arabic ? std::array<const char*, 3>{{"أساسي", "احترافي", "شامل"}}
               : std::array<const char*, 3>{{"Essential", "Professional", "Comprehensive"}};
    boost::json::array list;
    for (std::size_t index = 0; index < tiers.size(); ++index) {
        const auto price = basic + static_cast<std::int64_t>(index) * 200;
        list.push_back(boost::json::object{
            {"tier", tiers[index]},
            {"name", names[index]},
            {"description", arabic ? "تقرير مفصل جاهز للمشتري." : "A buyer-ready report with the facts that matter."},
            {"price", money(price * 100)},
            {"delivery_days", 5 - static_cast<int>(index)},
            {"revisions", 1 + static_cast<int>(index)},
            {"features", boost::json::array{arabic ? "مقارنة الأسعار" : "Price comparison",
                                            arabic ? "صور الموقع" : "Site photos"}}});
    }
    return list;
}

// Builds the services from a compact table, with ids "svc-101" to "svc-114" in table order. The
// positions matter: seedOrders picks services by index.
boost::json::array seedServices() {
    struct Seed {
        const char* title;
        const char* summary;
        const char* moderation;
        const char* publish;
        // The basic tier's price in whole dirhams; it also becomes the starting price, since the
        // other tiers cost more.
        std::int64_t price;
        bool arabic;
    };
    // The published rows are 0, 1, 2 and 11, the very ones seedOrders uses. Moving a row means
    // changing the indices there too, or orders will refer to services that were not on sale.
    const std::array<Seed, 14> seeds{{
        {"Dubai Marina building report", "Service charges, rents, snagging history and resale prices of one tower.", "approved", "published", 250, false},
        {"Off-plan project due diligence", "Developer record, payment plan and handover risk of one launch.", "approved", "published", 450, false},
        {"تقرير منطقة دبي هيلز", "الأسعار والإيجارات والمدارس والمشاريع القادمة في المنطقة.", "approved", "published", 300, true},
        {"Palm Jumeirah villa valuation", "Recent sales and a price range for one villa.", "approved", "draft", 750, false},
        {"خطة استثمار لشقة للإيجار", "عائد الإيجار والتكاليف وخطة الخروج لمدة خمس سنوات.", "approved", "draft", 500, true},
        {"Business Bay rental yield study", "Achieved rents and yields by unit type.", "pending", "draft", 350, false},
        {"تقرير مشروع على الخريطة في جزيرة ياس", "سجل المطور وخطة الدفع ومخاطر التسليم.", "pending", "draft", 400, true},
        {"Downtown Dubai snagging checklist", "A checklist and photos from a handover visit.", "pending", "draft", 200, false},
        {"Golden visa property shortlist", "Five ready homes above the visa threshold.", "pending_review", "draft", 600, false},
        {"JVC family home search", "Ten homes near schools within the buyer's budget.", "rejected", "draft", 150, false},
        {"مقارنة مجمعات الفلل", "مقارنة بين ثلاثة مجمعات حسب السعر والخدمات.", "rejected", "draft", 350, true},
        {"Creek Harbour launch briefing", "The launch's prices, plans and allocation rules.", "approved", "published", 280, false},
        {"Secondary market price check", "A quick price check for one apartment.", "approved", "unpublished", 120, false},
        {"Arabian Ranches resale report", "Resale prices and days on market by cluster.", "pending", "draft", 320, false},
    }};
    boost::json::array services;
    for (std::size_t index = 0; index < seeds.size(); ++index) {
        const Seed& seed = seeds[index];
        boost::json::object service{
            {"public_id", "svc-" + std::to_string(101 + index)},
            {"title", seed.title},
            {"summary", seed.summary},
            {"description", seed.arabic ? "تقرير مكتوب يسلم خلال أيام مع المصادر والصور."
                                        : "A written report delivered within days, with sources and photos."},
            {"type", "fixed"},
            {"category", boost::json::object{{"public_id", index % 2 == 0 ? "cat-reports" : "cat-advice"}}},
            {"currency", "AED"},
            {"included_items", boost::json::array{seed.arabic ? "تقرير PDF" : "PDF report", seed.arabic ? "مكالمة مراجعة" : "Review call"}},
            {"excluded_items", boost::json::array{seed.arabic ? "الزيارات الميدانية" : "Site visits"}},
            {"cancellation_policy", seed.arabic ? "إلغاء مجاني قبل بدء العمل." : "Free cancellation before work starts."},
            {"refund_policy", seed.arabic ? "استرداد كامل إذا لم يتم التسليم." : "Full refund when nothing is delivered."},
            {"requirements", boost::json::array{boost::json::object{{"label", seed.arabic ? "اسم المبنى أو المشروع" : "Building or project name"},
                                                                    {"help_text", ""},
                                                                    {"field_type", "textarea"},
                                                                    {"options", boost::json::array{}},
                                                                    {"is_required", true}}}},
            {"faqs", boost::json::array{boost::json::object{{"question", seed.arabic ? "متى أستلم التقرير؟" : "When do I receive the report?"},
                                                            {"answer", seed.arabic ? "خلال مدة الباقة." : "Within the package's days."}}}},
            {"packages", packages(seed.price, seed.arabic)},
            {"starting_price", money(seed.price * 100)},
            {"moderation_status", seed.moderation},
            {"publish_status", seed.publish}};
        // Only rejected services have this key; the others lack it altogether rather than holding
        // an empty text.
        if (std::string_view(seed.moderation) == "rejected") {
            service["moderation_reason"] = seed.arabic ? "يرجى توضيح ما يستلمه المشتري في كل باقة."
                                                       : "Please state what the buyer receives in each package.";
        }
        services.push_back(std::move(service));
    }
    return services;
}

// Needs the finished list from seedServices, with at least 12 entries, as at(11) throws on a
// shorter one. Everything is worked out from the order's index and a fixed start, so each run
// seeds the same orders.
boost::json::array seedOrders(const boost::json::array& services) {
    const std::array<const char*, 12> buyers{{"Ahmed Al Falasi", "Sophie Laurent", "محمد المري", "Rahul Mehta",
                                              "Hessa Al Suwaidi", "Daniel Brooks", "عائشة النعيمي", "Chen Wei",
                                              "Omar Khoury", "Anna Kowalski", "سعيد الشحي", "Fatima Rahman"}};
    const std::array<const char*, 8> areas{{"Dubai Marina", "JLT", "Downtown Dubai", "Business Bay", "Dubai Hills",
                                            "Arabian Ranches", "JVC", "Palm Jumeirah"}};
    const std::array<const char*, 5> statuses{{"paid", "accepted", "in_progress", "delivered", "rejected_by_seller"}};
    // A fixed moment rather than the current time, so due and delivery dates do not change from
    // day to day.
    const QDateTime start(QDate(2026, 12, 14), QTime(9, 30), Qt::UTC);
    boost::json::array orders;
    for (int index = 0; index < kOrders; ++index) {
        const auto at = static_cast<std::size_t>(index);
        // Every fifth order takes service 11 and the rest rotate over 0 to 2. Order 9 has 9 % 5 =
        // 4 and takes 11; order 7 has 7 % 5 = 2 and takes 7 % 3 = 1.
        const boost::json::object& service = services.at(at % 5 == 4 ? 11 : at % 3).as_object();
        // The newest first: the first ones wait for the seller.
        const std::string status = index < 9 ? "paid" : statuses[at % statuses.size()];
        // The title is copied, so a later edit of the service does not rename its orders.
        // "seller_net" runs from 21250 to 72250 fils in steps of 8500, and the last requirement
        // has no "value", as when the buyer left the question open.
        boost::json::object order{
            {"public_id", "ord-" + std::to_string(7001 + index)},
            {"order_number", "PQ-" + std::to_string(26001 + index)},
            {"title", service.at("title")},
            {"seller_net", money(21250 + static_cast<std::int64_t>(index % 7) * 8500)},
            {"requirements", boost::json::array{
                                 boost::json::object{{"label", "Building or project name"},
                                                     {"value", std::string(areas[at % areas.size()]) + " — tower " + std::to_string(index % 9 + 1)}},
                                 boost::json::object{{"label", "Budget"}, {"value", "AED " + std::to_string(1 + index % 4) + ".5M"}},
                                 boost::json::object{{"label", "Anything else?"}}}}};
        // Orders 10, 21, 32 and 43 have no buyer's name at all, so a client must handle the
        // missing key.
        if (index % 11 != 10) {
            order["customer_name"] = buyers[at % buyers.size()];
        }
        // Orders 12, 25 and 38 have no due date. For the others the integer division moves the
        // date back one day for every two orders: order 0 is due on 19 December, order 3 on 18
        // December (-3 / 2 is -1, plus 5), and order 44 on 27 November.
        if (index % 13 != 12) {
            order["delivery_due_at"] = stamp(start.addDays(-index / 2 + 5));
        }
        setStatus(order, status);
        // Has to come after setStatus, which writes the label. The gap lasts until the order's
        // next step, when setStatus writes the label again.
        if (index % 4 == 3) {
            // An older answer without the display text.
            order.erase("status_label");
        }
        // Every order gets the array, empty unless it is delivered, because the deliver route
        // appends to it with at() and would throw if the key were absent.
        boost::json::array deliveries;
        if (status == "delivered") {
            // Submitted five days before the due date: order 13 is handed in on 8 December and due
            // on 13 December.
            deliveries.push_back(boost::json::object{{"note", "Report delivered with the price comparison and photos."},
                                                     {"submitted_at", stamp(start.addDays(-index / 2))},
                                                     {"external_links", boost::json::array{"https://files.example/report.pdf"}}});
        }
        order["deliveries"] = std::move(deliveries);
        orders.push_back(std::move(order));
    }
    return orders;
}

boost::json::object seedProfile(const demo_seed::Seed& seed) {
    std::string name = "Layla Haddad";
    // The profile takes the name of the first seeded account, so that it matches the user; the
    // fixed name serves a seed without accounts.
    if (!seed.accounts.empty()) {
        const auto& user = seed.accounts.front().user;
        name = textIn(user, "first_name").toStdString() + " " + textIn(user, "last_name").toStdString();
    }
    return boost::json::object{{"display_name", name},
                               {"professional_title", "Senior property consultant"},
                               {"biography", "Ten years helping buyers in Dubai Marina and Downtown choose well."},
                               {"agency_name", "Al Waha Properties"},
                               {"license_number", "BRN-48213"},
                               {"contact_phone", "+971501234567"},
                               {"whatsapp_number", "+971501234567"},
                               {"languages", boost::json::array{"English", "Arabic"}},
                               {"areas_served", boost::json::array{"Dubai Marina", "Downtown Dubai", "JLT"}},
                               {"allow_calls", true},
                               {"allow_whatsapp", true},
                               {"seller_status", "approved"},
                               {"verification_status", "verified"}};
}

// Builds a draft from the request alone and stores nothing; it becomes a service only when the
// client sends it to the save route. Each field it reads has a default, so an empty object still
// gives a full English draft.
boost::json::object draftFor(const boost::json::object& request) {
    // Only the exact value "ar" selects Arabic; a missing or different language gives English.
    const bool arabic = textIn(request, "language") == QLatin1String("ar");
    QString place = textIn(request, "property_or_area");
    if (place.isEmpty()) {
        place = arabic ? QStringLiteral("دبي مارينا") : QStringLiteral("Dubai Marina");
    }
    double base = 250;
    // Whole and fractional numbers both count. A price sent as a string is ignored and the default
    // of 250 stays.
    if (const auto* price = request.if_contains("base_price"); price != nullptr && price->is_number()) {
        base = price->to_number<double>();
    }
    std::int64_t days = 3;
    // Only an integer is taken: 4 is used, while 4.0 parses as a double and leaves the default of
    // 3. Zero and negative values are raised to 1.
    if (const auto* value = request.if_contains("delivery_days"); value != nullptr && value->is_int64()) {
        days = std::max<std::int64_t>(1, value->get_int64());
    }
    const std::string where = place.toStdString();
    boost::json::array tiers;
    const std::array<const char*, 3> keys{{"basic", "standard", "premium"}};
    const std::array<const char*, 3> names = arabic ? std::array<const char*, 3>{{"أساسي", "احترافي", "شامل"}}
                                                    : std::array<const char*, 3>{{"Essential", "Professional", "Comprehensive"}};
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // Prices are plain numbers in dirhams here, not money objects, with factors of 1, 1.8 and
        // 2.6: 250 gives 250, 450 and 650. The days asked for belong to the top tier and the lower
        // ones take longer: 3 gives 5, 4 and 3, and 1 gives 3, 2 and 1.
        tiers.push_back(boost::json::object{
            {"tier", keys[index]},
            {"name", names[index]},
            {"description", arabic ? "تقرير واضح عن " + where : "A clear report on " + where + "."},
            {"price", base * (1.0 + 0.8 * static_cast<double>(index))},
            {"delivery_days", std::max<std::int64_t>(1, days + 2 - static_cast<std::int64_t>(index))},
            {"revisions", static_cast<std::int64_t>(index) + 1},
            {"features", boost::json::array{arabic ? "أسعار البيع الأخيرة" : "Recent sale prices",
                                            arabic ? "الإيجارات المحققة" : "Achieved rents"}}});
    }
    boost::json::object draft{
        {"title", arabic ? "تقرير مبنى للمشتري في " + where : "Buyer building report for " + where},
        {"summary", arabic ? "كل ما يحتاجه المشتري قبل أن يقرر: الأسعار والرسوم والمخاطر."
                           : "Everything a buyer needs before deciding: prices, service charges and risks."},
        {"description", arabic ? "أجمع أسعار البيع والإيجار الأخيرة ورسوم الخدمة وسجل الصيانة وأكتب تقريراً واضحاً مع توصية."
                               : "I gather the latest sale and rent prices, service charges and maintenance history, "
                                 "and write a clear report with a recommendation you can act on."},
        {"included_items", boost::json::array{arabic ? "تقرير PDF" : "PDF report", arabic ? "مكالمة مراجعة 20 دقيقة" : "20-minute review call"}},
        {"excluded_items", boost::json::array{arabic ? "التقييم الرسمي" : "Formal valuation"}},
        {"requirements", boost::json::array{boost::json::object{{"label", arabic ? "اسم المبنى" : "Building name"}},
                                            boost::json::object{{"label", arabic ? "الميزانية" : "Budget"}}}},
        {"faqs", boost::json::array{boost::json::object{{"question", arabic ? "هل تزور المبنى؟" : "Do you visit the building?"},
                                                        {"answer", arabic ? "نعم في الباقة الشاملة." : "Yes, in the Comprehensive package."}}}},
        {"packages", std::move(tiers)},
        {"cancellation_policy", arabic ? "إلغاء مجاني قبل بدء العمل." : "Free cancellation before work starts."},
        {"refund_policy", arabic ? "استرداد كامل إذا لم يتم التسليم في الموعد." : "Full refund when the report is not delivered on time."}};
    return boost::json::object{{"draft", std::move(draft)}, {"model", "zelto-demo"}};
}

// The lowest package price of a saved service, in fils.
std::int64_t startingFils(const boost::json::object& service) {
    // Below zero means that no price has been found yet; the first number replaces it.
    double lowest = -1;
    if (const auto* list = service.if_contains("packages"); list != nullptr && list->is_array()) {
        for (const boost::json::value& entry : list->get_array()) {
            // Entries that are not objects, or have no "price", are passed over without an error.
            // So is a price that is not a number, by the test below.
            const auto* price = entry.is_object() ? entry.get_object().if_contains("price") : nullptr;
            if (price != nullptr && price->is_number() && (lowest < 0 || price->to_number<double>() < lowest)) {
                lowest = price->to_number<double>();
            }
        }
    }
    // Adding 0.5 before the cut rounds to the nearest fils, so a product such as 19998.999… for
    // 199.99 still becomes 19999. With no price found the result is 0.
    return lowest < 0 ? 0 : static_cast<std::int64_t>(lowest * 100 + 0.5);
}

}  // namespace demo_market

void DemoBackend::installMarketplace(StubServer& server) {
    // Starts from an empty object whatever the record held before, so installing again resets
    // services, orders and profile.
    boost::json::object& store = m_seed.records["marketplace"].emplace_object();
    store["services"] = demo_market::seedServices();
    // The services must already be stored, since the orders take their titles from them.
    store["orders"] = demo_market::seedOrders(store.at("services").as_array());
    store["profile"] = demo_market::seedProfile(m_seed);
    // The number of the next new service, well above the seeded ids, which end at 114, so the two
    // cannot clash.
    store["next_service"] = 201;

    // Looks the object up on each call, so the handlers work on the live records. Capturing
    // `store` by value in a handler would copy the whole object, and changes would be lost. This
    // lambda and `guarded` hold `this`, so the back end must outlive the routes.
    const auto market = [this]() -> boost::json::object& { return m_seed.records.at("marketplace").as_object(); };
    // Returns a pointer into the list itself, so changes through it are kept. It is good only
    // until the list gains or loses a row; null means that no row has the id.
    const auto find = [](boost::json::array& list, const QString& id) -> boost::json::object* {
        for (boost::json::value& row : list) {
            if (demo_market::textIn(row.as_object(), "public_id") == id) {
                return &row.as_object();
            }
        }
        return nullptr;
    };
    // Runs `body` for a signed-in request, through the scenario.
    const auto guarded = [this](const RecordedRequest& request, const std::function<ScriptedResponse()>& body) {
        // `body` runs only for a signed-in request, and both outcomes go through finish(). It is
        // called before this returns, which is why the handlers may capture the request by
        // reference.
        return finish(signedIn(request) == nullptr ? demo_market::refused(401, "Unauthenticated.") : body());
    };

    server.on("GET", QStringLiteral("/api/pemqa-marketplace/dashboard"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            // The counts are taken afresh from the stored rows, so publishing a service or moving
            // an order shows in the next dashboard. The seed gives 4 live services, 16 waiting
            // orders, 14 active and 7 completed.
            const boost::json::object& data = market();
            std::int64_t live = 0;
            for (const boost::json::value& row : data.at("services").as_array()) {
                live += demo_market::textIn(row.as_object(), "publish_status") == QLatin1String("published") ? 1 : 0;
            }
            std::int64_t active = 0;
            std::int64_t waiting = 0;
            std::int64_t completed = 0;
            for (const boost::json::value& row : data.at("orders").as_array()) {
                const QString status = demo_market::textIn(row.as_object(), "status");
                // The || binds before the ?:, so either status adds one. Paid orders count as
                // waiting, not active, and declined ones enter none of the three totals.
                active += status == QLatin1String("accepted") || status == QLatin1String("in_progress") ? 1 : 0;
                waiting += status == QLatin1String("paid") ? 1 : 0;
                completed += status == QLatin1String("delivered") ? 1 : 0;
            }
            // Earnings are a fixed base plus a flat 21250 fils for each delivered order, whatever
            // its "seller_net": with 7 delivered, 1234550 + 148750 = 1383300 fils, or AED
            // 13,833.00.
            boost::json::object stats{{"published_services", live},
                                      {"orders_active", active},
                                      {"orders_waiting", waiting},
                                      {"orders_completed", completed},
                                      {"earned_amount", 1234550 + completed * 21250},
                                      {"currency", "AED"},
                                      {"rating_average", 4.8},
                                      {"acceptance_rate", 92.5},
                                      {"completion_rate", 87},
                                      {"on_time_rate", 104}};
            return demo_market::reply(200, boost::json::object{{"stats", std::move(stats)}, {"profile", data.at("profile")}});
        });
    });
    server.on("GET", QStringLiteral("/api/pemqa-marketplace/services"), [=](const RecordedRequest& request) {
        return guarded(request, [&] { return demo_market::reply(200, market().at("services")); });
    });
    server.on("GET", QStringLiteral("/api/pemqa-marketplace/orders"), [=](const RecordedRequest& request) {
        return guarded(request, [&] { return demo_market::reply(200, market().at("orders")); });
    });
    server.on("PUT", QStringLiteral("/api/pemqa-marketplace/profile"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            const auto body = demo_market::bodyOf(request);
            if (!body) {
                return demo_market::refused(422, "The request body must be a JSON object.");
            }
            boost::json::object& profile = market().at("profile").as_object();
            // Only these keys can be changed. Others in the body, such as "seller_status" or
            // "verification_status", are passed over without an error, so the seller cannot set
            // them.
            for (const char* key : {"professional_title", "biography", "agency_name", "license_number", "contact_phone",
                                    "whatsapp_number", "languages", "areas_served", "allow_calls", "allow_whatsapp"}) {
                // A key left out keeps its stored value, while one sent as null is stored as null.
                // The kind of the value is not checked.
                if (const auto* value = body->if_contains(key)) {
                    profile[key] = *value;
                }
            }
            return demo_market::reply(200, profile);
        });
    });
    // A new service, or an edit of one: back to review.
    const auto save = [=](const RecordedRequest& request, const QString& id) {
        return guarded(request, [&] {
            const auto body = demo_market::bodyOf(request);
            if (!body) {
                return demo_market::refused(422, "The request body must be a JSON object.");
            }
            // Applies to edits as well, so a PUT must repeat the title even when it changes
            // something else. It stands before the number is drawn, so a refused save uses none
            // up.
            if (demo_market::textIn(*body, "title").size() < 10) {
                return demo_market::refused(422, "The title must be at least 10 characters.");
            }
            boost::json::array& services = market().at("services").as_array();
            boost::json::object* service = nullptr;
            if (id.isEmpty()) {
                // Copied out before the counter moves on: the first new service becomes "svc-201"
                // and leaves 202 behind.
                const std::int64_t next = market().at("next_service").as_int64();
                // at(), not []: Boost.JSON's [] makes room first, and may move `services` even for a key
                // that is there.
                market().at("next_service") = next + 1;
                // New services go to the front of the list. The insertion shifts the other rows,
                // so the pointer is taken afterwards.
                services.insert(services.begin(), boost::json::object{{"public_id", "svc-" + std::to_string(next)}});
                service = &services.front().as_object();
            } else if ((service = find(services, id)) == nullptr) {
                return demo_market::refused(404, "Service not found.");
            }
            // Lays the body over the stored service; keys that were not sent keep their values.
            // The price and the two states are set after this loop, so values for them in the body
            // do not last.
            for (const auto& entry : *body) {
                (*service)[entry.key()] = entry.value();
            }
            (*service)["starting_price"] = demo_market::money(demo_market::startingFils(*service));
            (*service)["moderation_status"] = "pending";
            (*service)["publish_status"] = "draft";
            // The old reason belongs to the review that has just been replaced; left in place, it
            // would show on a pending service.
            service->erase("moderation_reason");
            return demo_market::reply(200, *service);
        });
    };
    server.on("POST", QStringLiteral("/api/pemqa-marketplace/services"),
              [save](const RecordedRequest& request) { return save(request, QString()); });
    // With section() the leading slash counts as an empty section 0, so the id is section 4. It
    // takes all the rest of the path, so "svc-105/x" matches no service and gets 404.
    server.onPrefix("PUT", QStringLiteral("/api/pemqa-marketplace/services/"), [save](const RecordedRequest& request) {
        return save(request, request.path.section(QLatin1Char('/'), 4));
    });
    server.onPrefix("POST", QStringLiteral("/api/pemqa-marketplace/services/"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            // Dropping the empty parts puts the id at 3 and the verb at 4, one lower than with
            // section() above. The size is tested first because at() must not go past the end.
            const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            boost::json::object* service =
                parts.size() == 5 && parts.at(4) == QLatin1String("publish") ? find(market().at("services").as_array(), parts.at(3)) : nullptr;
            const auto body = demo_market::bodyOf(request);
            if (service == nullptr) {
                return demo_market::refused(404, "Service not found.");
            }
            // An unreadable body, a missing field and a value that is not a boolean all lead to
            // the same 422.
            const auto* publish = body ? body->if_contains("publish") : nullptr;
            if (publish == nullptr || !publish->is_bool()) {
                return demo_market::refused(422, "The publish field must be true or false.");
            }
            // Needed for taking a service down as well as for publishing it. "svc-104", approved
            // and still a draft, can go live; "svc-106", pending, is refused. Saving a service
            // sets it to pending, so it cannot be published straight after an edit.
            if (demo_market::textIn(*service, "moderation_status") != QLatin1String("approved")) {
                return demo_market::refused(422, "Only an approved service can be published.");
            }
            (*service)["publish_status"] = publish->get_bool() ? "published" : "unpublished";
            return demo_market::reply(200, *service);
        });
    });
    server.onPrefix("GET", QStringLiteral("/api/pemqa-marketplace/orders/"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            // The whole rest of the path has to be the id; a longer path finds no order and gets
            // 404.
            boost::json::object* order = find(market().at("orders").as_array(), request.path.section(QLatin1Char('/'), 4));
            return order == nullptr ? demo_market::refused(404, "Order not found.") : demo_market::reply(200, *order);
        });
    });
    server.onPrefix("POST", QStringLiteral("/api/pemqa-marketplace/orders/"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            const QStringList parts = request.path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            // A non-null order also proves that there are five parts, which the reads of
            // parts.at(4) below rely on.
            boost::json::object* order = parts.size() == 5 ? find(market().at("orders").as_array(), parts.at(3)) : nullptr;
            const auto body = demo_market::bodyOf(request);
            if (order == nullptr) {
                return demo_market::refused(404, "Order not found.");
            }
            if (!body) {
                return demo_market::refused(422, "The request body must be a JSON object.");
            }
            // Refers to the order's own list, which setStatus replaces, so `offers` must not be
            // called after it.
            const boost::json::array& offered = order->at("available_actions").as_array();
            const auto offers = [&offered](std::string_view action) {
                // Compares whole JSON values, so the action must equal a listed string exactly; an
                // empty or unknown one is not found.
                return std::find(offered.begin(), offered.end(), boost::json::value(action)) != offered.end();
            };
            // The only way to reach "delivered". The state is checked before the content, so an
            // order that is not in progress gets that message even when its note is too short.
            if (parts.at(4) == QLatin1String("deliver")) {
                const QString note = demo_market::textIn(*body, "note");
                const auto* links = body->if_contains("external_links");
                if (!offers("delivered")) {
                    return demo_market::refused(422, "This order cannot be delivered now.");
                }
                // The links must be an array but may be empty, and its entries are stored without
                // a check.
                if (note.size() < 10 || links == nullptr || !links->is_array()) {
                    return demo_market::refused(422, "A delivery needs a note of at least 10 characters.");
                }
                // Appended before the status changes, so the returned order holds both the new
                // delivery and its final state.
                order->at("deliveries").as_array().push_back(
                    boost::json::object{{"note", note.toStdString()},
                                        {"submitted_at", demo_market::stamp(QDateTime::currentDateTimeUtc())},
                                        {"external_links", *links}});
                demo_market::setStatus(*order, "delivered");
                return demo_market::reply(200, *order);
            }
            if (parts.at(4) != QLatin1String("transition")) {
                return demo_market::refused(404, "Order not found.");
            }
            const std::string action = demo_market::textIn(*body, "action").toStdString();
            // An order in progress does offer "delivered", but that step must bring a note and
            // links, so it is refused here and left to "deliver". A missing action reads as empty
            // and is refused too.
            if (action == "delivered" || !offers(action)) {
                return demo_market::refused(422, "This step is not available for the order.");
            }
            // Only declining needs a reason; the length is taken after trimming, so blanks do not
            // help to reach 10.
            if (action == "rejected_by_seller" && demo_market::textIn(*body, "reason").size() < 10) {
                return demo_market::refused(422, "A reason of at least 10 characters is required.");
            }
            // The action is the new status: "accepted" on a paid order sets the label "Accepted"
            // and leaves "in_progress" as the one next step.
            demo_market::setStatus(*order, action);
            return demo_market::reply(200, *order);
        });
    });
    // After the services prefix: the route registered last wins.
    server.on("POST", QStringLiteral("/api/pemqa-marketplace/services/generate"), [=](const RecordedRequest& request) {
        return guarded(request, [&] {
            const auto body = demo_market::bodyOf(request);
            if (!body) {
                return demo_market::refused(422, "The request body must be a JSON object.");
            }
            // Only a finished draft carries the delay; the refusal above is returned without it.
            return demo_market::reply(200, demo_market::draftFor(*body)).withDelay(demo_market::kDraftDelay);
        });
    });
}
