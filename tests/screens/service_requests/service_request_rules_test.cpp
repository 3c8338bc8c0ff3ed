// The request screens' rules without a window: the centre's modes, filters, counts, figures and sort; the
// details' timeline and entries; the wizards' amounts, preview, checks and files; the loads applied in
// the order they were started; the submit's order (apply, upload, close) and its failures.
#include "screens/service_requests/apply_wizard_flow.h"
#include "screens/service_requests/request_details_state.h"
#include "screens/service_requests/service_centre_state.h"
#include "ui/controls/app_icons.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>

#include <boost/json/parse.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

// Parses a literal and hands it to fromJson, so each test states only the keys it is about. parse
// throws on malformed text and as_object throws on anything but an object, so a broken literal
// fails the test instead of yielding an empty request.
ZeltoServiceRequest requestFrom(const char* json) {
    return ZeltoServiceRequest::fromJson(boost::json::parse(json).as_object());
}

// Gives a refer request with a numeric commission. The default date is the same for each call, so
// a test about order has to pass its own dates.
ZeltoServiceRequest referral(int id, const char* status, double commission, const char* date = "2025-03-01") {
    boost::json::object object{{"id", id}, {"service_key", "refer"}, {"status", status},
                               {"commission_aed", commission}, {"created_at", date}};
    return ZeltoServiceRequest::fromJson(object);
}

// The concierge twin of referral(): it sets no commission key at all, which differs from a
// commission of 0.
ZeltoServiceRequest concierge(int id, const char* status, const char* date = "2025-03-01") {
    boost::json::object object{{"id", id}, {"service_key", "concierge"}, {"status", status}, {"created_at", date}};
    return ZeltoServiceRequest::fromJson(object);
}

// Runs the event loop until done() holds or ms have passed. The QCoro timers behind the fake
// services only fire while events are processed, so a plain sleep would never finish a load.
// done() is asked once more at the end, so a condition met in the last pass still counts; false
// means the time ran out.
bool waitUntil(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}

}  // namespace

TEST(ServiceCentreRules, ModesScopesCountsAndFigures) {
    using namespace service_centre;
    // The key is matched without regard to case: "REFER" gives the same mode as "refer" would.
    EXPECT_EQ(modeOf(QStringLiteral("REFER")), Mode::refer);
    EXPECT_EQ(modeOf(QStringLiteral("concierge")), Mode::concierge);
    // One request for each kind of outcome, with three different commissions so that a wrong sum
    // shows which request was miscounted. Request 7 has a service key that belongs to neither
    // mode.
    const std::vector<ZeltoServiceRequest> all{
        referral(1, "paid", 1500),
        referral(2, "rejected", 800),
        referral(3, "approved_pending_payment", 1000),
        concierge(4, "submitted"),
        concierge(5, "cancelled"),
        concierge(6, "completed"),
        requestFrom(R"({"id":7,"service_key":"marketing","status":"pending"})"),
    };
    const auto refer = scoped(all, Mode::refer);
    ASSERT_EQ(refer.size(), 3u) << "the other module and type other are never shown";
    // The first number is the whole list. The other four add up to 4 for three requests, so the
    // filters overlap: a request may count under more than one, and the numbers must not be
    // expected to sum to the total.
    EXPECT_EQ(counts(refer), (std::array<int, 5>{3, 1, 1, 1, 1}));
    // The estimate is 1500 + 800 + 1000 = 3300. The 1000 of approved_pending_payment appears both
    // as pending and as approved, so these two figures must not be added together.
    const ReferFigures money = referFigures(refer);
    EXPECT_DOUBLE_EQ(money.estimated, 3300) << "rejected still counts in the estimate";
    EXPECT_DOUBLE_EQ(money.paid, 1500);
    EXPECT_DOUBLE_EQ(money.pending, 1000);
    EXPECT_DOUBLE_EQ(money.approved, 1000);
    EXPECT_EQ(money.total, 3);
    EXPECT_EQ(money.pendingCount, 1);

    // A copy that is not const, because sortRequests orders the list in place.
    auto mine = scoped(all, Mode::concierge);
    sortRequests(mine);
    const ConciergeFigures figures = conciergeFigures(mine);
    EXPECT_EQ(figures.open, 1) << "submitted is open; cancelled and completed are not";
    EXPECT_EQ(figures.inReview, 1);
    EXPECT_EQ(figures.completed, 1);
    // An empty list is valid input: the date figure becomes a sentence, not an empty string.
    EXPECT_EQ(conciergeFigures({}).lastDate, QStringLiteral("No requests yet"));
    // The count is passed in and only formatted here; chipText does not look at any list.
    EXPECT_EQ(chipText(Filter::completed, 12), QStringLiteral("Paid / Completed (12)"));
    EXPECT_TRUE(filtered(refer, Filter::pending).size() == 1u);
}

TEST(ServiceCentreRules, SortGridAndCardLines) {
    using namespace service_centre;
    // The input order is 3, 1, 9, 2 and one without an id. It mixes missing dates, an unreadable
    // date, a plain date and a date with a time, so each rule of the sort decides at least one
    // place.
    std::vector<ZeltoServiceRequest> list{
        requestFrom(R"({"id":3,"status":"x"})"),
        referral(1, "paid", 0, "2025-01-01"),
        requestFrom(R"({"id":9,"status":"x","created_at":"not a date"})"),
        referral(2, "paid", 0, "2025-06-01T10:00:00Z"),
        requestFrom(R"({"status":"x"})"),
    };
    sortRequests(list);
    std::vector<std::int64_t> order;
    for (const auto& request : list) {
        // A missing id is written as 0 so that the request without one can be seen in the expected
        // order.
        order.push_back(request.id.value_or(0));
    }
    // Dated requests come first, newest on top: June (2), then January (1). An unreadable date
    // counts as no date, so 9 and 3 follow by falling id, and the request with neither date nor id
    // is last.
    EXPECT_EQ(order, (std::vector<std::int64_t>{2, 1, 9, 3, 0}));
    // The gap between cards is 14 px and fractions are dropped. At 1120 px, (1120 - 28) / 3 = 364;
    // at 1119 px, (1119 - 14) / 2 = 552.5, which gives 552. A single column takes the full width.
    const struct {
        int width, columns, card;
    } grid[] = {{1120, 3, 364}, {1119, 2, 552}, {1000, 2, 493}, {720, 2, 353}, {700, 1, 700}};
    for (const auto& row : grid) {
        EXPECT_EQ(gridColumns(row.width), row.columns) << row.width;
        EXPECT_EQ(gridCardWidth(row.width), row.card) << row.width;
    }
    // Both sides of each limit are checked, as the limit itself belongs to the wider shape: 860 is
    // already side by side and 760 already wraps.
    EXPECT_TRUE(heroSideBySide(860));
    EXPECT_FALSE(heroSideBySide(859));
    EXPECT_TRUE(chipsWrap(760));
    EXPECT_FALSE(chipsWrap(759));
    // Names are trimmed before they are shown, and a request without one gets a general title
    // instead of an empty line.
    EXPECT_EQ(subjectLine(requestFrom(R"({"service_key":"refer","client_name":" Sara "})")), QStringLiteral("Sara"));
    EXPECT_EQ(subjectLine(requestFrom(R"({"service_key":"concierge"})")), QStringLiteral("Concierge request"));
    // A commission that is not a number reads as still under review, never as an amount of 0.
    EXPECT_EQ(detailLine(requestFrom(R"({"service_key":"refer","commission":"n/a"})")),
              QStringLiteral("Commission preview: Pending review"));
    // Notes made only of spaces count as missing, so the fallback sentence appears. With no notes,
    // a location is enough to fill the line.
    EXPECT_EQ(detailLine(requestFrom(R"({"service_key":"concierge","notes":"  "})")),
              QStringLiteral("Service request in review"));
    EXPECT_EQ(detailLine(requestFrom(R"({"service_key":"concierge","location":"Marina"})")), QStringLiteral("Marina"));
}

TEST(RequestDetailsRules, TimelineForEachClass) {
    using S = TimelineState;
    // Each row gives a status and the expected second, third and fourth steps. A refused request
    // renames the third step to "Rejected" and leaves it active with the last step upcoming, and
    // "payment_declined" is treated the same way as "rejected".
    const struct {
        const char* json;
        const char* third;
        // The last step is named by the service: "Paid" for a referral and "Completed" for a
        // concierge request, whatever the status.
        const char* fourth;
        // The steps need not advance one by one: approved_pending_payment has the second step
        // active while the third is already complete, and on_hold leaves all three upcoming.
        S second, thirdState, fourthState;
        // In these rows "Pending review" goes with an active second step only; a complete or an
        // upcoming one reads "Review finished".
        const char* secondSubtitle;
    } rows[] = {
        {R"({"service_key":"refer","status":"approved"})", "Approved", "Paid", S::complete, S::complete, S::upcoming,
         "Review finished"},
        {R"({"service_key":"concierge","status":"rejected"})", "Rejected", "Completed", S::complete, S::active,
         S::upcoming, "Review finished"},
        {R"({"service_key":"concierge","status":"on_hold"})", "Approved", "Completed", S::upcoming, S::upcoming,
         S::upcoming, "Review finished"},
        {R"({"service_key":"refer","status":"PAID"})", "Approved", "Paid", S::complete, S::complete, S::complete,
         "Review finished"},
        {R"({"service_key":"refer","status":"approved_pending_payment"})", "Approved", "Paid", S::active, S::complete,
         S::upcoming, "Pending review"},
        {R"({"service_key":"refer","status":"processing"})", "Approved", "Paid", S::active, S::upcoming, S::upcoming,
         "Pending review"},
        {R"({"service_key":"refer","status":"payment_declined"})", "Rejected", "Paid", S::complete, S::active,
         S::upcoming, "Review finished"},
    };
    for (const auto& row : rows) {
        const auto steps = request_details::timelineFor(requestFrom(row.json));
        // The first step is complete for every status in the table, so it has no column of its
        // own. The streamed JSON tells which row failed.
        EXPECT_EQ(steps[0].state, S::complete) << row.json;
        EXPECT_EQ(steps[1].state, row.second) << row.json;
        EXPECT_EQ(steps[1].subtitle, QString::fromUtf8(row.secondSubtitle)) << row.json;
        EXPECT_EQ(steps[2].title, QString::fromUtf8(row.third)) << row.json;
        EXPECT_EQ(steps[2].state, row.thirdState) << row.json;
        EXPECT_EQ(steps[3].title, QString::fromUtf8(row.fourth)) << row.json;
        EXPECT_EQ(steps[3].state, row.fourthState) << row.json;
    }
}

TEST(RequestDetailsRules, EntriesByTypeAndTheCommission) {
    // Keeps the order of the entries, so one comparison checks which rows exist and where they
    // stand.
    const auto labels = [](const std::vector<SummaryEntry>& entries) {
        QStringList list;
        for (const auto& entry : entries) {
            list << entry.label;
        }
        return list;
    };
    // The JSON leaves out created_at and notes and has an unreadable commission. All three rows
    // must still be there, since a missing value changes a row's text and not the number of rows.
    const auto referEntries = request_details::detailsFor(requestFrom(
        R"({"id":12,"service_key":"refer","customer_name":"Omar","customer_phone":"+971501","referral_service":"leasing",
            "commission":"n/a","price_min_aed":500000,"price_max_aed":750000,"status":"in_review"})"));
    EXPECT_EQ(labels(referEntries),
              (QStringList{"Request ID", "Service type", "Status", "Created date", "Commission AED", "Client", "Phone",
                           "Referral service", "Deal value", "Notes"}));
    // The raw status is made readable: the underscore becomes a space and each word gets a
    // capital.
    EXPECT_EQ(referEntries[2].value, QStringLiteral("In Review"));
    EXPECT_EQ(referEntries[4].value, QStringLiteral("Pending review"));
    EXPECT_EQ(referEntries.back().value, QStringLiteral("No notes added"));
    // No id, status or date this time. Their rows remain, the id reads "Unavailable", and there is
    // no commission or deal value row for this service.
    const auto conciergeEntries = request_details::detailsFor(
        requestFrom(R"({"service_key":"concierge","full_name":"Lina","role":"Driver / Chauffeur","location":"JLT",
                       "availability":"Mornings","portfolio_url":"https://x.example","notes":" Brief "})"));
    EXPECT_EQ(labels(conciergeEntries), (QStringList{"Request ID", "Service type", "Status", "Created date", "Contact",
                                                     "Role", "Location", "Availability", "Portfolio", "Notes"}));
    EXPECT_EQ(conciergeEntries[0].value, QStringLiteral("Unavailable"));
    // Spaces around the notes are cut off, so " Brief " is shown as "Brief".
    EXPECT_EQ(conciergeEntries.back().value, QStringLiteral("Brief"));
    // Each entry's icon by its place: a hash sign, a category, a flag, a calendar, a coin, a person, a
    // phone, a briefcase, a pin, a clock, a link, a banknote, notes; every one in the icon set.
    QStringList icons;
    // Goes through pointers, so neither list is copied into the braces.
    for (const auto* entries : {&referEntries, &conciergeEntries}) {
        for (const auto& entry : *entries) {
            EXPECT_TRUE(app_icons::has(entry.icon)) << entry.icon.toStdString();
            // Label and icon are joined into one string so that an icon from the set, but on the
            // wrong row, is still caught below.
            icons << entry.label + QLatin1Char('=') + entry.icon;
        }
    }
    for (const char* expected : {"Request ID=tag", "Service type=category", "Status=flag", "Commission AED=paid",
                                 "Referral service=work", "Location=location_on", "Portfolio=link", "Notes=notes"}) {
        EXPECT_TRUE(icons.contains(QString::fromLatin1(expected))) << expected;
    }

    using request_details::commissionText;
    EXPECT_EQ(commissionText(requestFrom(R"({"service_key":"refer"})")), QStringLiteral("Pending review"))
        << "no commission in the answer is not 0 AED";
    // An unreadable commission_aed does not end the search: the amount is then taken from
    // commission, here 300.
    EXPECT_EQ(commissionText(requestFrom(R"({"commission_aed":"n/a","commission":300})")), QStringLiteral("300 AED"));
    // Amounts are rounded to whole dirhams, so 1499.5 becomes 1500, and no thousands separator is
    // added.
    EXPECT_EQ(commissionText(requestFrom(R"({"commission_aed":1499.5})")), QStringLiteral("1500 AED"));
    EXPECT_EQ(request_details::gridColumns(659), 1);
    EXPECT_EQ(request_details::gridColumns(660), 2);
    EXPECT_EQ(request_details::gridColumns(1024), 3);
    // The tiles also have gaps of 14 px: (1024 - 2 * 14) / 3 = 332.
    EXPECT_EQ(request_details::gridTileWidth(1024), 332);
    EXPECT_TRUE(request_details::headerIsRow(720));
    EXPECT_FALSE(request_details::timelineIsRow(759));
}

TEST(RequestDetailsRules, AReferralIsTitledByItsServicesNameNotItsKey) {
    // A named type, because the loop below runs over a braced list and needs one element type to
    // deduce.
    struct Case {
        const char* json;
        const char* shown;
    };
    for (const Case& row : {
             // The key is looked up among the wizard's options. In the next row the looked-up
             // title wins even though service_name is filled in; the general name is left for a
             // referral without a key.
             Case{R"({"service_key":"refer","referral_service":"goldenVisa"})", "Golden Visa"},
             Case{R"({"service_key":"refer","referral_service":"snagging","service_name":"Zelto Refer"})",
                  "Snagging / Handover"},
             // A key the wizard does not know stays as the back end wrote it.
             Case{R"({"service_key":"refer","referral_service":"yachtCharter"})", "yachtCharter"},
             Case{R"({"service_key":"refer"})", "Zelto Refer"},
             // A concierge role is already a name: it is shown as written.
             Case{R"({"service_key":"concierge","role":"photographer"})", "photographer"},
         }) {
        const ZeltoServiceRequest request = requestFrom(row.json);
        EXPECT_EQ(request_details::shownServiceName(request), QString::fromUtf8(row.shown)) << row.json;
    }
    const auto entries = request_details::detailsFor(
        requestFrom(R"({"service_key":"refer","referral_service":"businessSetup","customer_name":"Omar"})"));
    // Finds a row by its label, so this test does not depend on positions. An unknown label gives
    // an empty string, which fails the comparisons below instead of reading past the end.
    const auto valueOf = [&entries](const char* label) {
        for (const auto& entry : entries) {
            if (entry.label == QLatin1String(label)) {
                return entry.value;
            }
        }
        return QString();
    };
    // Both rows must show the title, so the raw key "businessSetup" appears in neither of them.
    EXPECT_EQ(valueOf("Service type"), QStringLiteral("Business Setup"));
    EXPECT_EQ(valueOf("Referral service"), QStringLiteral("Business Setup"));
}

TEST(ApplyWizardRules, AmountsPreviewAndDealLine) {
    using namespace refer_wizard;
    // Each row has the text, its value as a double and its value as a whole number. A whole amount
    // exists only when it is above zero and fits 64 bits: 800.5 rounds to 801, while 0, -5 and
    // 1e74 give none. The last text is the largest 64-bit integer, but as a double it rounds up to
    // 2^63, one too many, so it gives none either.
    const struct {
        const char* text;
        double value;
        std::optional<std::int64_t> whole;
    } amounts[] = {{"AED 800,000", 800000, 800000},
                   {"800.5", 800.5, 801},
                   {"0", 0, {}},
                   {"-5", -5, {}},
                   {"word", 0, {}},
                   {"1e400", 0, {}},
                   {"", 0, {}},
                   {"1e74", 1e74, {}},
                   {"9223372036854775807", 9223372036854775807.0, {}}};
    for (const auto& row : amounts) {
        const double parsed = parseAed(QString::fromUtf8(row.text));
        // 1e400 is beyond the range of a double, so its row accepts either a value of 0 or a
        // result that is not finite. The whole amount is still checked in both cases.
        if (std::isfinite(parsed)) {
            EXPECT_DOUBLE_EQ(parsed, row.value) << row.text;
        }
        EXPECT_EQ(parseAedInt(QString::fromUtf8(row.text)), row.whole) << row.text;
    }
    EXPECT_EQ(parseAedInt(QStringLiteral("٨٠٠٠٠٠")), std::nullopt) << "Arabic-Indic digits are no amount";
    // The two amounts after the key are optional and the service decides which one counts. Resale
    // uses the last one, 0.5% of 1200000 = 6000; leasing uses the first one, where 1500 is 1% of
    // 150000.
    EXPECT_EQ(commissionPreviewText(QStringLiteral("propertyResale"), {}, 1200000), QStringLiteral("6000 AED estimated"));
    EXPECT_EQ(commissionPreviewText(QStringLiteral("leasing"), 150000, {}), QStringLiteral("1500 AED estimated"));
    // Without an amount the rate itself is shown, so the preview is never an estimate of 0.
    EXPECT_EQ(commissionPreviewText(QStringLiteral("propertyResale"), {}, {}), QStringLiteral("0.5% of sale price"));
    // A fixed reward ignores both amounts: 5 and 9 leave the text unchanged.
    EXPECT_EQ(commissionPreviewText(QStringLiteral("businessSetup"), 5, 9), QStringLiteral("2,000 AED fixed reward"));
    EXPECT_EQ(commissionPreviewText(QStringLiteral("other"), {}, {}), QStringLiteral("Reward confirmed after review"));
    EXPECT_EQ(dealValueReviewText(QString(), QString()), QStringLiteral("Not added"));
    EXPECT_EQ(dealValueReviewText(QStringLiteral("1,200,000"), QString()), QStringLiteral("1,200,000 AED"));
    // The smaller amount is printed first although it is passed second here. A single amount is
    // shown alone, without a dash.
    EXPECT_EQ(dealValueReviewText(QStringLiteral("1,200,000"), QStringLiteral("800,000")),
              QStringLiteral("800,000 AED - 1,200,000 AED"));
    // Checks run in the order of the form and only the first problem is returned. A field of
    // spaces counts as empty.
    EXPECT_EQ(stepZeroProblem(QStringLiteral("  "), QString()), QStringLiteral("Enter client name"));
    EXPECT_EQ(stepZeroProblem(QStringLiteral("Sara"), QStringLiteral(" ")), QStringLiteral("Enter client phone"));
    // An unknown key falls back to a real option, so callers can use the result without checking
    // it.
    EXPECT_EQ(optionFor(QStringLiteral("nope")).key, QStringLiteral("goldenVisa"));

    using concierge_wizard::firstStepProblem;
    const QString role = QStringLiteral("driver");
    // Each call below fills in one more field, which uncovers the next check: name, phone,
    // service, then email. Changing the order of the checks changes which message a half-filled
    // form shows.
    EXPECT_EQ(firstStepProblem({}, {}, role, {}), QStringLiteral("Enter full name"));
    EXPECT_EQ(firstStepProblem(QStringLiteral("A"), {}, role, {}), QStringLiteral("Enter phone"));
    EXPECT_EQ(firstStepProblem(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral(" "), {}),
              QStringLiteral("Choose the service you need"));
    // The email needs both an at sign and a dot: "a@b" lacks the dot and "a.b" lacks the at sign.
    // No value returned means the step may be left.
    EXPECT_EQ(firstStepProblem(QStringLiteral("A"), QStringLiteral("1"), role, QStringLiteral("a@b")),
              QStringLiteral("Enter a valid email or leave it blank"));
    EXPECT_EQ(firstStepProblem(QStringLiteral("A"), QStringLiteral("1"), role, QStringLiteral("a.b")),
              QStringLiteral("Enter a valid email or leave it blank"));
    EXPECT_EQ(firstStepProblem(QStringLiteral("A"), QStringLiteral("1"), role, QStringLiteral("a@b.c")), std::nullopt);
    EXPECT_EQ(concierge_wizard::optionFor(QStringLiteral("driver")).title, QStringLiteral("Driver / Chauffeur"));
}

TEST(ApplyWizardRules, EveryServiceShowsItsOwnDrawnIcon) {
    const struct {
        const std::vector<ServiceOption>& options;
        QStringList icons;
    } lists[] = {
        {refer_wizard::options(),
         {"workspace_premium", "business", "house_briefcase", "key", "checklist", "more_horiz"}},
        {concierge_wizard::options(),
         {"video_camera_front", "photo_camera", "movie", "auto_awesome", "campaign", "design_services",
          "directions_car", "groups", "more_horiz"}},
    };
    for (const auto& list : lists) {
        // Stops the test on a mismatch, because the loop uses the options' index to read the icon
        // list and would otherwise run past its end.
        ASSERT_EQ(list.options.size(), static_cast<std::size_t>(list.icons.size()));
        for (std::size_t index = 0; index < list.options.size(); ++index) {
            const ServiceOption& option = list.options[index];
            // Compared by position, so reordering the options fails here as well as changing an
            // icon.
            EXPECT_EQ(option.icon, list.icons[static_cast<int>(index)]) << option.key.toStdString();
            EXPECT_TRUE(app_icons::has(option.icon)) << option.icon.toStdString();
        }
    }
}

TEST(ApplyWizardRules, FilesOncePerPathAndTheLimits) {
    using namespace wizard_files;
    // The size comes from a function that is passed in, so none of these paths has to exist on
    // disk.
    const auto small = [](const QString&) -> qint64 { return 10; };
    // The empty path and the repeated one are dropped without a refusal, because one usable file
    // remains.
    Merge merge = add({}, {QStringLiteral("/a/x.pdf"), QString(), QStringLiteral("/a/x.pdf")}, small);
    EXPECT_EQ(merge.files, QStringList{QStringLiteral("/a/x.pdf")});
    EXPECT_FALSE(merge.refusal);
    // Now nothing usable was picked, so the user is told. Compare the call above, where the empty
    // path went unmentioned.
    merge = add(merge.files, {QString()}, small);
    EXPECT_EQ(merge.refusal, QStringLiteral("Selected files could not be attached on this device."));
    QStringList nine;
    for (int index = 0; index < 9; ++index) {
        nine << QStringLiteral("/f/%1").arg(index);
    }
    // With nine attached, "a" would be the tenth and "b" the eleventh. The refusal concerns the
    // whole pick: "a" is not added either, although it would still fit.
    merge = add(nine, {QStringLiteral("/f/a"), QStringLiteral("/f/b")}, small);
    ASSERT_TRUE(merge.refusal);
    EXPECT_TRUE(merge.refusal->contains(QStringLiteral("b"))) << merge.refusal->toStdString();
    EXPECT_EQ(merge.files, nine) << "a refused pick changes nothing";
    // One byte over the limit. The message begins with the file's name, not with its full path.
    merge = add({}, {QStringLiteral("/f/big.mov")}, [](const QString&) { return kMaxFileBytes + 1; });
    ASSERT_TRUE(merge.refusal);
    EXPECT_TRUE(merge.refusal->startsWith(QStringLiteral("big.mov")));
    // Every copy of the path goes, not just the first one found.
    EXPECT_EQ(removed({QStringLiteral("/a"), QStringLiteral("/a")}, QStringLiteral("/a")), QStringList());
    EXPECT_EQ(filesLine(0), QStringLiteral("No files attached"));
    EXPECT_EQ(filesLine(2), QStringLiteral("2 attached"));
}

namespace {

// The list is taken by value: the coroutine outlives the call that started it, and a reference to
// the caller's temporary would dangle after the sleep.
QCoro::Task<std::vector<ZeltoServiceRequest>> listAfter(int ms, std::vector<ZeltoServiceRequest> list) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return list;
}

// Throws only after the sleep, so the error reaches the state through the awaited task and not
// from the call that creates it. The co_await is also what makes this a coroutine, as it returns
// nothing.
QCoro::Task<std::vector<ZeltoServiceRequest>> failAfter(int ms) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    throw std::runtime_error("Invalid response");
}

}  // namespace

TEST(ServiceCentreState, LoadsApplyInTheOrderStartedAndFailuresKeepTheList) {
    // Counts the loads to choose each answer: the first is slow (150 ms, one request), the second
    // quick (10 ms, two requests), and the third fails.
    int calls = 0;
    ServiceCentreState state(service_centre::Mode::refer, [&calls]() {
        ++calls;
        if (calls == 1) {
            return listAfter(150, {referral(1, "paid", 10)});
        }
        if (calls == 2) {
            return listAfter(10, {referral(2, "paid", 10), referral(3, "pending", 5)});
        }
        return failAfter(10);
    }, {});
    QStringList toasts;
    // The hook is called with the message of the exception, as the expected toast below shows.
    state.onFailed = [&](const QString& text) { toasts << text; };
    state.setTab(service_centre::Tab::myRequests);
    (void)state.load();
    // Checked before the event loop has run, so no answer can have arrived. The task is dropped on
    // purpose: a QCoro task starts at once and goes on without its handle.
    EXPECT_EQ(state.area(), ServiceCentreState::Area::placeholders);
    (void)state.load();
    ASSERT_TRUE(waitUntil([&] { return !state.loading(); }));
    // The quick answer belongs to the load started last, so it is the one that counts, even though
    // the slow one takes longer to arrive.
    EXPECT_EQ(state.requests().size(), 2u) << "the slow first load does not replace the newer list";
    (void)state.load();
    ASSERT_TRUE(waitUntil([&] { return !state.loading(); }));
    // Exactly one toast after three loads, so the two earlier ones reported nothing.
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Invalid response")});
    EXPECT_EQ(state.requests().size(), 2u);
    EXPECT_EQ(state.area(), ServiceCentreState::Area::grid) << "with requests the error only toasts";
    state.setFilter(service_centre::Filter::rejected);
    // The list holds a paid and a pending request, so this filter matches none. That is the empty
    // area and not the error one, although the last load failed.
    EXPECT_EQ(state.area(), ServiceCentreState::Area::empty);

    // The same failure with no list to fall back on: now the error fills the area. onFailed is not
    // set here, so a failed load has to work without it.
    ServiceCentreState failing(service_centre::Mode::concierge, [] { return failAfter(1); }, {});
    (void)failing.load();
    ASSERT_TRUE(waitUntil([&] { return !failing.loading(); }));
    EXPECT_EQ(failing.area(), ServiceCentreState::Area::error);
    EXPECT_EQ(failing.errorText(), QStringLiteral("Invalid response"));
}

namespace {

// Stands for a back end that accepts the request, with or without an id in the answer. The short
// sleep keeps a submit running long enough for a second one to be tried.
QCoro::Task<ZeltoServiceRequest> created(std::optional<int> id) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    ZeltoServiceRequest request;
    if (id) {
        request.id = *id;
    }
    co_return request;
}

// Stands for a refused request; its text must reach the toast unchanged.
QCoro::Task<ZeltoServiceRequest> refused() {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("Customer name is required");
}

// Takes its arguments by value, as they must live across the sleep. It always fails, so the tests
// see what happens when the request exists but its files did not arrive.
QCoro::Task<void> uploadFailing(std::int64_t, QStringList, network_utils::UploadOptions) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("upload_failed");
}

}  // namespace

TEST(ApplyWizardFlow, ApplyThenUploadThenCloseAndTheFailures) {
    QStringList events;
    // Two levels are needed: the outer one says whether close was called, the inner one whether it
    // was given an id. A single optional could not tell "not closed" from "closed without an id".
    std::optional<std::optional<std::int64_t>> closedWith;
    ApplyWizardFlow::Hooks hooks;
    hooks.toast = [&](const QString& text) { events << QStringLiteral("toast:") + text; };
    hooks.close = [&](std::optional<std::int64_t> id) {
        events << QStringLiteral("close");
        closedWith = id;
    };
    // A plain lambda that returns the task of a free coroutine. The event is therefore recorded at
    // the moment of the call, and no suspended coroutine depends on the lambda's captures.
    hooks.upload = [&](std::int64_t id, QStringList files, network_utils::UploadOptions options) {
        events << QStringLiteral("upload:%1:%2").arg(id).arg(files.join(QLatin1Char(',')));
        // The upload has to come with a way to cancel it.
        EXPECT_TRUE(options.cancel);
        return uploadFailing(id, files, std::move(options));
    };
    // One byte for any path, so the made-up files pass the size limit.
    hooks.sizeOf = [](const QString&) -> qint64 { return 1; };
    ApplyWizardFlow flow(hooks);
    flow.addPicked({QStringLiteral("/tmp/a.pdf"), QStringLiteral("/tmp/b.png")});

    (void)flow.submit([] { return refused(); });
    (void)flow.submit([] { return created(99); });  // ignored: one submit at a time
    ASSERT_TRUE(waitUntil([&] { return !flow.submitting(); }));
    // The toast is the only event: a failed apply leads to no upload and no close. It also shows
    // that the second submit was ignored, as it would have closed with 99.
    EXPECT_EQ(events, QStringList{QStringLiteral("toast:Customer name is required")});
    EXPECT_FALSE(closedWith) << "a failed apply keeps the sheet open";
    EXPECT_EQ(flow.files().size(), 2) << "nothing picked is lost";

    // Clears the first attempt's events. The files are not picked again: those kept from the
    // failed attempt are the ones uploaded next.
    events.clear();
    (void)flow.submit([] { return created(41); });
    // Waits for the close because it is the last step; by then the upload and its toast have been
    // recorded.
    ASSERT_TRUE(waitUntil([&] { return closedWith.has_value(); }));
    EXPECT_EQ(events, (QStringList{QStringLiteral("upload:41:/tmp/a.pdf,/tmp/b.png"),
                                   QStringLiteral("toast:Request submitted, but file upload needs review."),
                                   QStringLiteral("close")}));
    // The id is passed on even though the upload failed, since the request itself was created.
    EXPECT_EQ(*closedWith, 41);

    events.clear();
    // Without this reset the wait below would return at once with the 41 of the previous submit.
    closedWith.reset();
    (void)flow.submit([] { return created(std::nullopt); });
    ASSERT_TRUE(waitUntil([&] { return closedWith.has_value(); }));
    EXPECT_EQ(events, QStringList{QStringLiteral("close")}) << "no id: nothing uploaded";
    // The outer optional is set and the inner one is empty: the sheet closed without an id.
    EXPECT_EQ(*closedWith, std::nullopt);
}
