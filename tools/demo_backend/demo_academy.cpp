// The stand-in's academy: the partner catalogue on the public base ("/api/zelto-academy/courses" and
// "/api/zelto-academy/programs/{id}"), the standard curriculum ("/api/zelto-standard"), and the orders on
// the API: quote (VAT 5 %, promo "WELCOME10" takes 10 %, an unknown code 422), prepare-order (the order
// and a prepared card payment from the test processor's intents; a free program is paid at once),
// confirm-payment (a paid intent confirms the enrolment; one seeded program's provider fails) and
// my-orders (25 a page, by status). Seed: 36 courses in six categories with 3–6 programs each, 55 orders of
// the first agent in every status, 9 lessons.
#include "demo_backend.h"
#include "demo_card_payments.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QUuid>

#include <boost/json.hpp>

#include <array>
#include <cmath>
#include <string>

namespace demo_academy {

// Courses run from 101 to 136, and a program's id is its course's id times 100 plus its place
// counted from 1. So 10202 below is the second program of course 102 and 10303 the third of course
// 103. Each course has at least three programs, so both exist, but moving this base past 102 would
// leave one or both without a match.
constexpr std::int64_t kFirstCourse = 101;
constexpr int kCourses = 36;
// Fills three pages of my-orders with 25, 25 and 5 rows, and gives each of the five statuses 11
// orders.
constexpr int kOrders = 55;
constexpr int kPerPage = 25;
// Its provider refuses the enrolment after a paid checkout ("paid_provider_failed").
constexpr std::int64_t kProviderFailingProgram = 10202;
// Costs nothing: prepare-order answers it paid at once.
constexpr std::int64_t kFreeProgram = 10303;
constexpr char kPromo[] = "WELCOME10";

// A pair of texts for any two-part name. For categories and topics the second text is the Arabic
// one, but for the venues it is the name of the site in that district, in English.
struct Category {
    const char* english;
    const char* arabic;
};
const std::array<Category, 6> kCategories{{{"Sales & Brokerage", "المبيعات والوساطة"},
                                           {"Off-Plan Investment", "الاستثمار على المخطط"},
                                           {"Property Management", "إدارة العقارات"},
                                           {"RERA Certification", "شهادة ريرا"},
                                           {"Real Estate Finance", "التمويل العقاري"},
                                           {"Leasing & Tenancy", "التأجير والإيجارات"}}};
const std::array<Category, 6> kTopics{{{"Real Estate Fundamentals", "أساسيات العقارات"},
                                       {"Negotiation Mastery", "إتقان التفاوض"},
                                       {"Client Advisory", "الاستشارات للعملاء"},
                                       {"Market Analysis", "تحليل السوق"},
                                       {"Compliance Essentials", "أساسيات الامتثال"},
                                       {"Digital Marketing for Agents", "التسويق الرقمي للوسطاء"}}};
const std::array<const char*, 6> kLevels{{"Foundation", "Professional", "Advanced", "Executive", "Intensive",
                                          "Masterclass"}};
// programsOf joins the two parts as "Dubai Marina - Marina Hall". It also compares the first part
// with "Online" to leave the city null, so that text cannot be changed here alone.
const std::array<Category, 5> kVenues{{{"Dubai Marina", "Marina Hall"},
                                       {"Business Bay", "Bay Square Campus"},
                                       {"Downtown Dubai", "Boulevard Studio"},
                                       {"Online", "Live virtual classroom"},
                                       {"Deira", "Al Ghurair Centre"}}};
// seedOrder picks from these by index modulo 5, and tests some of the names again to decide the
// payment fields.
const std::array<const char*, 5> kStatuses{{"paid_done", "paid_provider_failed", "pending", "payment_failed",
                                            "cancelled"}};
const std::array<const char*, 4> kInstructors{{"Dr. Hana Yousef", "Omar Al Suwaidi", "Rebecca Lin", "Karim Nassar"}};

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

// The refusal shape of the routes that need a signed-in user. The public programs route reports
// failure under "success" instead, so it builds its own body.
ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Keeps the date in the time zone the value carries, while stamp below converts to UTC first
// because its text ends in Z.
std::string day(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd")).toStdString(); }

std::string stamp(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// Evaluated left to right in whole numbers: the remainder is divided by 50 and multiplied back,
// which rounds it down to a multiple of 50. Index 1 gives 2131, then 42, then 2100, so the price
// is 2550. With floating-point division the rounding would be lost.
double price(int index) {
    // AED 450 to 7,900, in steps the catalogue uses.
    return 450 + static_cast<double>((index * 2131) % 7451 / 50 * 50);
}

// Builds one catalogue row from its index alone, so each start gives the same courses. The
// category changes with each index and the topic with each block of six, so the 36 rows cover each
// pairing of the two once.
boost::json::object course(int index) {
    const Category& category = kCategories[static_cast<std::size_t>(index % 6)];
    const Category& topic = kTopics[static_cast<std::size_t>((index / 6) % 6)];
    // Adding index / 6 moves the levels on by one step in each block of six. Without it a category
    // would have the same level under all topics: index 0 is Foundation, while index 6, in the
    // same category, is Professional.
    const std::string level = kLevels[static_cast<std::size_t>((index + index / 6) % 6)];
    const double coursePrice = price(index);
    const bool discounted = index % 9 == 2 || index % 9 == 6;  // 8 of 36
    const bool exam = index % 3 != 1;
    // programsOf works out its count with the same formula, so the two must change together.
    const int programs = 3 + index % 4;
    // creditHours is the fraction 12.5 for every fourth course and a whole number for the others,
    // so a reader has to take both kinds. The explicit JSON values give the two branches of the
    // condition one type. An oldPrice of 0 means there is no discount, and upcomingPrograms is 0
    // for indexes 5, 12, 19, 26 and 33.
    boost::json::object row{
        {"courseID", kFirstCourse + index},
        {"courseCode", "HAD-" + std::to_string(kFirstCourse + index)},
        {"courseName_en", std::string(topic.english) + " " + level},
        {"courseName_ar", std::string(topic.arabic) + " - " + std::to_string(index % 6 + 1)},
        {"categoryTitle_en", category.english},
        {"categoryTitle_ar", category.arabic},
        {"imageURL", ""},
        {"price", coursePrice},
        {"oldPrice", discounted ? coursePrice + 500 : 0.0},
        {"hasExam", exam},
        {"examPrice", exam ? 250 + (index % 4) * 50 : 0},
        {"upcomingPrograms", index % 7 == 5 ? 0 : programs},
        {"creditHours", index % 4 == 0 ? boost::json::value(12.5) : boost::json::value(8 + index % 10)},
        {"description_en", "A practical " + level + " course on " + topic.english +
                               " for UAE agents, taught by HADRO Academy's certified trainers."},
        {"description_ar", std::string("دورة عملية في ") + topic.arabic + " للوسطاء في الإمارات."},
    };
    return row;
}

// The row passed in must be the one built from the same index: price and exam come from the row,
// while places, dates and seats come from the index. Dates are counted from the moment of the
// call, so they are settled when the routes are installed and stay put while the program runs.
boost::json::array programsOf(const boost::json::object& course, int index) {
    boost::json::array programs;
    const QDateTime now = QDateTime::currentDateTime();
    const int count = 3 + index % 4;
    const std::int64_t courseId = course.at("courseID").as_int64();
    for (int k = 0; k < count; ++k) {
        // Moving on by k gives a course's programs different venues. Only a sixth program comes
        // back to the first one's.
        const Category& venue = kVenues[static_cast<std::size_t>((index + k) % 5)];
        // The first program starts 10 to 14 days from now and each later one three weeks after the
        // one before.
        const QDateTime start = now.addDays(10 + k * 21 + index % 5);
        // The second program of courses with an even index closed for registration three days ago
        // although it still lies ahead. Neither special program is among these: 10202 belongs to
        // index 1 and 10303 is a third program.
        const bool pastDeadline = k == 1 && index % 2 == 0;
        // Ranges from 0 to 24, and 0 means full. Program 10101 comes out at 0, so prepare-order
        // refuses it. The two special programs get a fixed 12 below so that their checkouts can go
        // through.
        const int seats = (index * 7 + k * 5) % 25;
        const std::int64_t id = courseId * 100 + k + 1;
        // Each later program costs 100 more than the one before it: course 102 costs 2550, so
        // program 10202 costs 2650. The free program has its exam fee cleared as well, otherwise
        // asking for the exam would make its total more than zero.
        const double programPrice = id == kFreeProgram ? 0.0 : course.at("price").to_number<double>() + k * 100;
        // The timings carry line-break tags in several spellings, which a client has to turn into
        // lines. The seats key is spelled in an unusual way, and prepare-order reads it by that
        // same spelling.
        programs.push_back(boost::json::object{
            {"programID", id},
            {"courseID", courseId},
            {"courseType_en", k % 2 == 0 ? "Classroom cohort" : "Weekend intensive"},
            {"courseType_ar", k % 2 == 0 ? "مجموعة صفية" : "برنامج مكثف لعطلة نهاية الأسبوع"},
            {"instructors_en", kInstructors[static_cast<std::size_t>((index + k) % 4)]},
            {"price", programPrice},
            {"avaiableSeats", id == kFreeProgram || id == kProviderFailingProgram ? 12 : seats},
            {"startDate", day(start)},
            {"endDate", day(start.addDays(2 + k % 3))},
            {"lastDateToRegister", pastDeadline ? day(now.addDays(-3)) : day(start.addDays(-2))},
            {"courseTiming_en", k % 2 == 0 ? "Mon<br>Wed<BR />Fri 6:00 PM - 9:00 PM" : "Sat<br/>Sun 10:00 AM - 4:00 PM"},
            {"courseTiming_ar", "الإثنين<br>الأربعاء"},
            {"courseLanguages_en", k % 3 == 2 ? "Arabic" : "English"},
            {"courseLanguages_ar", k % 3 == 2 ? "العربية" : "الإنجليزية"},
            {"courseCity_en", venue.english == std::string("Online") ? boost::json::value(nullptr)
                                                                     : boost::json::value("Dubai")},
            {"courseLocation_en", std::string(venue.english) + " - " + venue.arabic},
            {"hasExam", id == kFreeProgram ? boost::json::value(false) : course.at("hasExam")},
            {"examPrice", id == kFreeProgram ? boost::json::value(0) : course.at("examPrice")},
        });
    }
    return programs;
}

// Orders 36 to 54 come round to the first 19 courses again. Each order is for the first program of
// its course, which always exists and costs the same as the course.
boost::json::object seedOrder(int index, std::int64_t userId, const boost::json::array& courses) {
    const auto& row = courses[static_cast<std::size_t>(index % kCourses)].as_object();
    const std::string status = kStatuses[static_cast<std::size_t>(index % 5)];
    // The money was taken even when the provider failed, so both statuses report the payment as
    // "paid" and carry a transaction id. Only the order's own status tells them apart.
    const bool paid = status == "paid_done" || status == "paid_provider_failed";
    // A higher index is an older order, so the seeded list already runs from newest to oldest, as
    // my-orders returns it.
    const QDateTime created = QDateTime::currentDateTimeUtc().addDays(-(index + 1)).addSecs(-index * 311);
    // A name-based UUID gives the same index the same value on each start, unlike the random one
    // that prepare-order makes.
    const std::string uuid = QUuid::createUuidV5(QUuid(), QString::number(index)).toString(QUuid::WithoutBraces).toStdString();
    // The amount is the course price with 5 % VAT, rounded to two decimals: 450 times 105 is
    // 47250, which gives 472.50. The user_id is kept for matching orders to their owner, and the
    // handlers remove it before an order is sent.
    return boost::json::object{
        {"id", index + 1},
        {"user_id", userId},
        {"order_uuid", uuid},
        {"course_id", row.at("courseID")},
        {"program_id", row.at("courseID").as_int64() * 100 + 1},
        {"course_name", row.at("courseName_en")},
        {"course_image", ""},
        {"category", row.at("categoryTitle_en")},
        {"program_title", "Program #" + std::to_string(row.at("courseID").as_int64() * 100 + 1)},
        {"amount_to_pay", std::round(row.at("price").to_number<double>() * 105) / 100},
        {"currency", "AED"},
        {"payment_status", paid ? "paid" : status},
        {"status", status},
        {"txn_id", paid ? "pi_seed_" + std::to_string(index) : ""},
        {"provider_order_id", status == "paid_done" ? "HAD-ORD-" + std::to_string(7000 + index) : ""},
        {"provider_error", status == "paid_provider_failed" ? "The academy provider did not confirm the seat yet." : ""},
        {"created_at", stamp(created)},
    };
}

boost::json::object series() {
    boost::json::array lessons;
    const std::array<const char*, 9> titles{{"The advisor mindset", "Reading the off-plan market",
                                             "Payment plans decoded", "Developer due diligence",
                                             "Yield and capital growth", "Risk and escrow",
                                             "Building the client's portfolio", "Handling objections",
                                             "Closing as an advisor"}};
    // Parts count from 1 and titles from 0. The bound has to match the size of the titles array,
    // since the index is not checked.
    for (int part = 1; part <= 9; ++part) {
        const std::string title = titles[static_cast<std::size_t>(part - 1)];
        // The lessons differ on purpose in two places: part 4 has an empty video address, and only
        // part 1 is a preview. The body holds a line of nothing but spaces between its paragraphs.
        // Lengths run from 361 to 849 seconds.
        lessons.push_back(boost::json::object{
            {"id", 900 + part},
            {"slug", "part-" + std::to_string(part)},
            {"part_number", part},
            {"title", title},
            {"subtitle", "Part " + std::to_string(part) + " of the ZELTO Standard"},
            {"summary", "How a trusted advisor approaches " + title + "."},
            {"body", "How a trusted advisor approaches " + title + ".\n\nWork through the examples with a real "
                     "client file in mind.\n   \nThen write down the three questions you will ask next time."},
            {"learning_outcomes", boost::json::array{"Explain " + title + " to a client", "Spot the common mistakes"}},
            {"video_url", part == 4 ? boost::json::value("") : boost::json::value("https://videos.zelto.example/standard/part-" + std::to_string(part) + ".mp4")},
            {"thumbnail_url", ""},
            {"duration_seconds", 300 + part * 61},
            {"is_preview", part == 1},
        });
    }
    return boost::json::object{
        {"id", 1},
        {"slug", "zelto-standard"},
        {"eyebrow", "ZELTO Original"},
        {"title", "The ZELTO Standard for off-plan advisors"},
        {"short_title", "The ZELTO Standard"},
        {"description", "Nine parts that take an agent from property seller to trusted investment advisor in the UAE "
                        "off-plan market."},
        {"badge_text", "Free qualification"},
        {"estimated_hours", 6},
        {"hero_image_url", ""},
        {"trailer_video_url", "https://videos.zelto.example/standard/trailer.mp4"},
        {"public_url", "https://zelto.example/standard"},
        {"trainer", boost::json::object{{"name", "Aisha Rahman"},
                                        {"title", "Head of Advisory, ZELTO"},
                                        {"bio", "Fifteen years advising investors on Dubai's off-plan projects."}}},
        {"lessons", std::move(lessons)},
    };
}

// Gives nothing both for text that does not parse, an empty body included, and for valid JSON that
// is not an object, such as a list. The parser reports errors by throwing, and catching that here
// lets each handler choose its own answer.
std::optional<boost::json::object> jsonBody(const RecordedRequest& request) {
    try {
        boost::json::value parsed = boost::json::parse(request.body.toStdString());
        if (parsed.is_object()) {
            return std::move(parsed.get_object());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Takes a whole number or its text, so 10202 and "10202" mean the same. A missing key, a fraction,
// a boolean or text that is not a number gives 0, which matches no course or program and so ends
// as not found.
std::int64_t integerOf(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    if (value == nullptr) {
        return 0;
    }
    if (value->is_int64()) {
        return value->as_int64();
    }
    if (value->is_string()) {
        return QString::fromStdString(std::string(value->as_string())).toLongLong();
    }
    return 0;
}

// Missing, blank and non-text values all become an empty string, so one check for empty covers
// them. A mobile number sent as a JSON number therefore counts as not given.
std::string textOf(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string()
               ? QString::fromStdString(std::string(value->as_string())).trimmed().toStdString()
               : std::string();
}

double cents(double amount) { return std::round(amount * 100) / 100; }

}  // namespace demo_academy

// Fills the academy's part of the seed data, then registers the routes that read and change it.
// The handlers keep this object's pointer, so it must live for as long as the server may call
// them.
void DemoBackend::installAcademy(StubServer& server) {
    namespace da = demo_academy;
    // Starts from an empty object whatever was stored under the key, so installing again resets
    // the catalogue and the orders.
    boost::json::object& store = m_seed.records["academy"].emplace_object();
    boost::json::array courses;
    boost::json::object programs;
    for (int index = 0; index < da::kCourses; ++index) {
        boost::json::object row = da::course(index);
        // JSON keys are text, so the programs are filed under the course id written out, and the
        // lookups below convert the id in the same way. The row is read here before the next line
        // moves it away.
        programs[std::to_string(row.at("courseID").as_int64())] = da::programsOf(row, index);
        courses.push_back(std::move(row));
    }
    const std::int64_t ownerId = m_seed.accounts.empty() ? 1001 : m_seed.accounts.front().user.at("id").as_int64();
    boost::json::array orders;
    for (int index = 0; index < da::kOrders; ++index) {
        // Reads the courses, so it has to run before they are moved into the store.
        orders.push_back(da::seedOrder(index, ownerId, courses));
    }
    store["courses"] = std::move(courses);
    store["programs"] = std::move(programs);
    store["orders"] = std::move(orders);
    // Seeded ids run from 1 to 55, so the first new order gets 56.
    store["next_id"] = da::kOrders + 1;
    (void)demo_card_payments::intentsOf(m_seed.records);

    // Finds the store by its key on each call, because adding other keys to the records can move
    // their values and leave a kept reference dangling. The written return type matters: without
    // it the lambda would return a copy and new orders would be lost.
    const auto academy = [this]() -> boost::json::object& { return m_seed.records.at("academy").as_object(); };
    // The program of a course as the catalogue holds it.
    const auto findProgram = [academy](std::int64_t courseId,
                                       std::int64_t programId) -> std::pair<const boost::json::object*, const boost::json::object*> {
        // An unknown course gives two nulls, and a known course without that program gives the
        // course and a null. Callers therefore need to test only the program. The pointers lead
        // into the store itself, whose courses and programs the handlers here do not change.
        const boost::json::object* course = nullptr;
        for (const auto& row : academy().at("courses").as_array()) {
            if (row.at("courseID").as_int64() == courseId) {
                course = &row.as_object();
            }
        }
        const auto* list = academy().at("programs").as_object().if_contains(std::to_string(courseId));
        if (course == nullptr || list == nullptr) {
            return {nullptr, nullptr};
        }
        for (const auto& program : list->as_array()) {
            if (program.at("programID").as_int64() == programId) {
                return {course, &program.as_object()};
            }
        }
        return {course, nullptr};
    };
    // The price of a checkout from the catalogue (never from what the client sends), or a refusal.
    struct Priced {
        double subTotal = 0;
        double vat = 0;
        double amount = 0;
        // Empty means the sums are valid. Otherwise it holds the message for the client, and
        // status holds the HTTP code to send with it.
        std::string failure;
        int status = 200;
    };
    // Shared by quote and prepare-order, so the same request is charged what it was quoted. An
    // unknown program is reported before a bad promo code.
    const auto priceOf = [findProgram](const boost::json::object& body) {
        Priced priced;
        const auto [course, program] = findProgram(da::integerOf(body, "course_id"), da::integerOf(body, "program_id"));
        if (program == nullptr) {
            priced.failure = "The program could not be found.";
            priced.status = 404;
            return priced;
        }
        const std::string promo = da::textOf(body, "promo_code");
        // An empty code means none was given. Case does not matter and textOf has trimmed the
        // spaces, so " welcome10 " is accepted too.
        if (!promo.empty() && QString::fromStdString(promo).compare(QLatin1String(da::kPromo), Qt::CaseInsensitive) != 0) {
            priced.failure = "The promo code is not valid.";
            priced.status = 422;
            return priced;
        }
        const auto* exam = body.if_contains("with_exam");
        // Only a JSON true adds the exam; 1 or "true" leaves it out.
        const bool withExam = exam != nullptr && exam->is_bool() && exam->as_bool();
        double total = program->at("price").to_number<double>() +
                       (withExam ? program->at("examPrice").to_number<double>() : 0.0);
        // A code that got this far is the valid one. The discount covers the exam fee too and
        // comes before VAT: program 10102 costs 550, its exam makes it 800, and the promo makes it
        // 720.
        if (!promo.empty()) {
            total *= 0.9;
        }
        // VAT is worked out on the total after the discount. For 720 it is 36, and 756 is due.
        // Rounding the sum again removes the small remainder that adding two binary fractions can
        // leave.
        priced.subTotal = da::cents(total);
        priced.vat = da::cents(total * 0.05);
        priced.amount = da::cents(priced.subTotal + priced.vat);
        return priced;
    };

    server.on("GET", QStringLiteral("/api/zelto-academy/courses"), [this, academy](const RecordedRequest&) {
        return finish(da::reply(200, boost::json::object{{"success", true}, {"data", academy().at("courses")}}));
    });

    server.onPrefix("GET", QStringLiteral("/api/zelto-academy/programs/"), [this, academy](const RecordedRequest& request) {
        // The inner lambda is called on the spot, so each of its early returns still passes
        // through finish. The other handlers with several outcomes are built the same way.
        return finish([&] {
            // The last part of the path is the course id, not a program id: ".../programs/102"
            // lists the programs of course 102. A path ending in a slash gives an empty id and a
            // 404.
            const QString id = request.path.section(QLatin1Char('/'), -1);
            const auto* list = academy().at("programs").as_object().if_contains(id.toStdString());
            if (list == nullptr) {
                return da::reply(404, boost::json::object{{"success", false}, {"message", "Course not found."}});
            }
            return da::reply(200, boost::json::object{{"success", true}, {"programs", *list}});
        }());
    });

    server.on("GET", QStringLiteral("/api/zelto-standard"), [this](const RecordedRequest&) {
        return finish(da::reply(200, boost::json::object{{"status", true}, {"data", da::series()}}));
    });

    // Only works out the price: no order is stored and no payment is prepared. The session is
    // checked before the body, so a client that is not signed in gets 401 whatever it sent.
    server.on("POST", QStringLiteral("/api/zelto-academy/quote"), [this, priceOf](const RecordedRequest& request) {
        return finish([&] {
            if (signedIn(request) == nullptr) {
                return da::refused(401, "Unauthenticated.");
            }
            const auto body = da::jsonBody(request);
            if (!body) {
                return da::refused(422, "The request body must be a JSON object.");
            }
            const Priced priced = priceOf(*body);
            if (!priced.failure.empty()) {
                return da::refused(priced.status, priced.failure);
            }
            return da::reply(200, boost::json::object{
                                      {"status", true},
                                      {"data", boost::json::object{{"sub_total", priced.subTotal},
                                                                   {"vat", priced.vat},
                                                                   {"amount_to_pay", priced.amount},
                                                                   {"currency", "AED"}}}});
        }());
    });

    // Runs all its checks before it changes anything, so a refused request uses up no order number
    // and leaves no order or payment behind.
    server.on("POST", QStringLiteral("/api/zelto-academy/prepare-order"), [this, academy, priceOf, findProgram](const RecordedRequest& request) {
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return da::refused(401, "Unauthenticated.");
            }
            const auto body = da::jsonBody(request);
            if (!body) {
                return da::refused(422, "The request body must be a JSON object.");
            }
            // Stops at the first field that is missing or blank, in this order, and names it by
            // its key.
            for (const char* key : {"first_name", "last_name", "email", "mobile"}) {
                if (da::textOf(*body, key).empty()) {
                    return da::refused(422, std::string("The ") + key + " field is required.");
                }
            }
            const Priced priced = priceOf(*body);
            if (!priced.failure.empty()) {
                return da::refused(priced.status, priced.failure);
            }
            // The program cannot be null here, because priceOf looked up the same ids and refused
            // if it was missing. This lookup must stay after that check.
            const auto [course, program] = findProgram(da::integerOf(*body, "course_id"), da::integerOf(*body, "program_id"));
            // Reads the seeded figure only; placing an order here does not take a seat from it.
            if (program->at("avaiableSeats").as_int64() < 1) {
                return da::refused(422, "This program is full.");
            }
            boost::json::object& store = academy();
            const std::int64_t id = store.at("next_id").as_int64();
            // The key was set at installation, so this writes over a value already there and adds
            // nothing to the store.
            store["next_id"] = id + 1;
            // Only the free program gets here. The other prices start at 450, so even with the
            // promo something is left to pay.
            const bool free = priced.amount <= 0;
            // A free order is complete from the start, with a provider number such as HAD-ORD-9056
            // for id 56. One that must be paid waits as "pending" with that number empty until
            // confirm-payment fills it.
            boost::json::object order{
                {"id", id},
                {"user_id", user->user.at("id")},
                {"order_uuid", QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString()},
                {"course_id", course->at("courseID")},
                {"program_id", program->at("programID")},
                {"course_name", course->at("courseName_en")},
                {"course_image", course->at("imageURL")},
                {"category", course->at("categoryTitle_en")},
                {"program_title", "Program #" + std::to_string(program->at("programID").as_int64())},
                {"amount_to_pay", priced.amount},
                {"sub_total", priced.subTotal},
                {"vat", priced.vat},
                {"currency", "AED"},
                {"payment_status", free ? "paid" : "pending"},
                {"status", free ? "paid_done" : "pending"},
                {"txn_id", ""},
                {"provider_order_id", free ? "HAD-ORD-" + std::to_string(9000 + id) : ""},
                {"provider_error", ""},
                {"created_at", da::stamp(QDateTime::currentDateTimeUtc())},
            };
            boost::json::object data{{"requires_payment", !free}};
            if (!free) {
                // The payment carries the order's UUID, and confirm-payment passes the same value
                // again, which ties an intent to the order it was made for.
                boost::json::object payment = demo_card_payments::prepare(
                    demo_card_payments::intentsOf(m_seed.records), priced.amount,
                    {{"order_uuid", order.at("order_uuid")}}, m_random);
                payment["amount_to_pay"] = priced.amount;
                payment["currency"] = "AED";
                data["payment"] = std::move(payment);
            }
            // The client's copy loses the owner's id, while the stored order keeps it because
            // confirm-payment and my-orders match on it. The copy must be taken before the order
            // is moved into the list.
            boost::json::object shown = order;
            shown.erase("user_id");
            data["order"] = std::move(shown);
            // Newest first.
            boost::json::array& orders = academy().at("orders").as_array();
            // my-orders does not sort, so putting the order in front is what makes it appear first
            // on page one.
            orders.insert(orders.begin(), std::move(order));
            return da::reply(200, boost::json::object{{"status", true},
                                                      {"message", free ? "Your enrollment is confirmed." : "Checkout is ready."},
                                                      {"data", std::move(data)}});
        }());
    });

    server.on("POST", QStringLiteral("/api/zelto-academy/confirm-payment"), [this, academy](const RecordedRequest& request) {
        // The delay is put on whatever this inner lambda returns, so refusals are held back just
        // as long as a confirmed payment.
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return da::refused(401, "Unauthenticated.");
            }
            const auto body = da::jsonBody(request);
            // A body that cannot be read leaves both ids empty. No order has an empty UUID, so the
            // answer is 404, not the 422 of the other two POST routes.
            const std::string uuid = body ? da::textOf(*body, "order_uuid") : std::string();
            const std::string intent = body ? da::textOf(*body, "payment_intent_id") : std::string();
            boost::json::object* order = nullptr;
            for (auto& row : academy().at("orders").as_array()) {
                // Both the UUID and the owner must match, so someone else's order gets the same
                // answer as one that does not exist.
                if (row.at("order_uuid") == uuid.c_str() && row.at("user_id") == user->user.at("id")) {
                    order = &row.as_object();
                }
            }
            if (order == nullptr) {
                return da::refused(404, "Order not found.");
            }
            // Comes before the intent is confirmed and the order is changed, so after a 503 the
            // client can send the same confirmation again.
            if (demo_card_payments::refusesConfirmation(demo_card_payments::intentsOf(m_seed.records), intent,
                                                        demo_card_payments::ConfirmKnobs::fromEnvironment())) {
                return da::refused(503, "Service temporarily unavailable.");
            }
            const demo_card_payments::Confirmation confirmation = demo_card_payments::confirm(
                demo_card_payments::intentsOf(m_seed.records), intent, {{"order_uuid", (*order).at("order_uuid")}});
            // An unpaid intent is answered with HTTP 200 and "status" false, so a client has to
            // read the body and not only the code. The order keeps its state.
            if (confirmation.state != demo_card_payments::IntentState::paid) {
                return da::reply(200, boost::json::object{{"status", false}, {"message", "The payment has not been completed."}});
            }
            // The order is written only on the first confirmation. A repeated call skips this
            // block and gets the order as it stands, so a client that lost the first answer can
            // ask again.
            if (confirmation.first) {
                // When the provider fails, the payment still counts as paid and keeps its
                // transaction id. The order then has an error text and an empty provider number.
                const bool providerFails = order->at("program_id").as_int64() == da::kProviderFailingProgram;
                (*order)["payment_status"] = "paid";
                (*order)["txn_id"] = intent;
                (*order)["status"] = providerFails ? "paid_provider_failed" : "paid_done";
                (*order)["provider_error"] =
                    providerFails ? "HADRO Academy could not reserve the seat. Our team will retry." : "";
                (*order)["provider_order_id"] =
                    providerFails ? "" : "HAD-ORD-" + std::to_string(9000 + order->at("id").as_int64());
            }
            boost::json::object shown = *order;
            shown.erase("user_id");
            return da::reply(200, boost::json::object{{"status", true},
                                                      {"message", "Payment confirmed."},
                                                      {"data", boost::json::object{{"order", std::move(shown)}}}});
        }().withDelay(std::chrono::milliseconds(demo_card_payments::ConfirmKnobs::fromEnvironment().delayMs)));
    });

    server.on("GET", QStringLiteral("/api/zelto-academy/my-orders"), [this, academy](const RecordedRequest& request) {
        return finish([&] {
            const demo_seed::Account* user = signedIn(request);
            if (user == nullptr) {
                return da::refused(401, "Unauthenticated.");
            }
            // A missing page or one that is not a number converts to 0, and this raises it to 1
            // together with negative values.
            const int page = std::max(1, request.queryItem(u"page").toInt());
            // A plus sign in a query can stand for a space, so it is turned into one before
            // trimming. An empty status means no filter.
            const std::string status = request.queryItem(u"status").replace(u'+', u' ').trimmed().toStdString();
            std::vector<boost::json::object> matching;
            for (const auto& row : academy().at("orders").as_array()) {
                const auto& order = row.as_object();
                // The status has to match exactly. An unknown one is no error and gives an empty
                // list with a total of 0.
                if (order.at("user_id") == user->user.at("id") && (status.empty() || order.at("status") == status.c_str())) {
                    boost::json::object shown = order;
                    shown.erase("user_id");
                    matching.push_back(std::move(shown));
                }
            }
            boost::json::array data;
            // Widened before multiplying, so a very large page number does not overflow an int.
            // Page 3 of 55 orders starts at 50 and gets the last five, and a page past the end
            // gets an empty list.
            const std::size_t first = static_cast<std::size_t>(page - 1) * da::kPerPage;
            for (std::size_t index = first; index < matching.size() && index < first + da::kPerPage; ++index) {
                data.push_back(matching[index]);
            }
            const auto total = static_cast<std::int64_t>(matching.size());
            // The total counts the orders that match, not those on the page. The last page is
            // rounded up, so 55 orders give (55 + 24) / 25 = 3, and it stays at 1 when nothing
            // matches.
            return da::reply(200, boost::json::object{
                                      {"status", true},
                                      {"data", boost::json::object{{"data", std::move(data)},
                                                                   {"current_page", page},
                                                                   {"per_page", da::kPerPage},
                                                                   {"total", total},
                                                                   {"last_page", std::max<std::int64_t>(1, (total + da::kPerPage - 1) / da::kPerPage)}}}});
        }());
    });
}
