// The investment tab's texts (formats, group names, failure notices, the brief's states) and its loads
// (both at once, a retry of one part, another project, the close).
#include "services/maps_v3/maps_v3_investment.h"
#include "locale/app_language.h"
#include "networks/maps_v3/maps_v3_api.h"
#include "support/maps_v3_fake_http.h"
#include "support/wait_until.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace inv = maps_v3_investment;

namespace {

// Turns a JSON text into the object that the investment functions take as an answer.
boost::json::object objectOf(std::string_view json) {
    return json_read::asObject(json_read::parse(json));
}

// Leaves out items without a text, so positions in the result count texts and not items. The
// checks on neighbouring texts below depend on that.
QStringList textsOf(const MapsV3InvestmentItems& items) {
    QStringList texts;
    for (const MapsV3InvestmentItem& item : items) {
        if (!item.text.isEmpty()) {
            texts.append(item.text);
        }
    }
    return texts;
}

}  // namespace

TEST(MapsV3Investment, ValueFormats) {
    // The formatters take a pointer to the value, so each value needs a named variable that
    // outlives the call. A null pointer stands for a field the answer does not have.
    const boost::json::value number = 1200.456;
    const boost::json::value asText = "1200";
    const boost::json::value big = 2450000;
    // Rounded to two decimals and grouped by thousands: 1200.456 becomes 1,200.46. Whole amounts,
    // as in the money check below, show no decimals.
    EXPECT_EQ(inv::number(&number), QStringLiteral("1,200.46"));
    EXPECT_EQ(inv::number(&asText), QStringLiteral("Not available")) << "a number sent as text";
    EXPECT_EQ(inv::money(&big), QStringLiteral("AED 2,450,000"));
    EXPECT_EQ(inv::money(nullptr), QStringLiteral("Not available"));
    const boost::json::value sqft = 1250;
    EXPECT_EQ(inv::size(&sqft), QStringLiteral("1,250 sq ft"));
    const boost::json::value share = 12.5;
    // The value is already a percentage: 12.5 is not multiplied by 100, and no zero is added to
    // fill a second decimal.
    EXPECT_EQ(inv::percentage(&share), QStringLiteral("12.5%"));
    const boost::json::value utc = "2025-03-01T08:30:00Z";
    // The expected date is built with QLocale and not written out, so the test follows whatever
    // long date format the Qt in use has for English.
    EXPECT_EQ(inv::date(&utc), QLocale(QStringLiteral("en")).toString(QDate(2025, 3, 1), QLocale::LongFormat) +
                                   QStringLiteral(" 08:30 UTC"));
    const boost::json::value local = "2025-03-01T08:30:00";
    // The expected time is worked out in the zone of the machine that runs the test; in a zone
    // four hours ahead of UTC, 08:30 becomes 04:30. Only the end of the text is compared, because
    // the date itself can move across midnight.
    const QDateTime asLocal(QDate(2025, 3, 1), QTime(8, 30), Qt::LocalTime);
    EXPECT_TRUE(inv::date(&local).endsWith(asLocal.toUTC().time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" UTC")))
        << "a text without a zone is local time";
    const boost::json::value garbage = "soon";
    // A text that is no date gets the same fallback as a missing value.
    EXPECT_EQ(inv::date(&garbage), QStringLiteral("Not available"));

    // Zero bedrooms reads as "Studio", other counts as the number and "Bedrooms". A missing unit
    // type leaves the fallback after the dot, so the name keeps its two parts.
    EXPECT_EQ(inv::groupName(objectOf(R"({"bedrooms":0,"unitType":"Apartment"})")), QStringLiteral("Studio \u00b7 Apartment"));
    EXPECT_EQ(inv::groupName(objectOf(R"({"bedrooms":1,"unitType":"Villa"})")), QStringLiteral("1 Bedrooms \u00b7 Villa"));
    EXPECT_EQ(inv::groupName(objectOf(R"({"bedrooms":2})")), QStringLiteral("2 Bedrooms \u00b7 Not available"));
}

// Units and fallbacks take their Arabic copy; the currency is one of them.
TEST(MapsV3Investment, ArabicUnitsAndFallbacks) {
    // The language is shared by the whole process, so it stays changed until it is set again.
    app_language::set(u"ar");
    const boost::json::value big = 2450000;
    const boost::json::value sqft = 1250;
    const QString money = inv::money(&big);
    const QString size = inv::size(&sqft);
    const QString missing = inv::money(nullptr);
    // English is put back before the first check. The texts were taken beforehand, so a failed
    // check cannot leave Arabic on for the tests that follow.
    app_language::set(u"en");
    // The currency stands before the amount, while the area unit checked below follows its number.
    EXPECT_TRUE(money.startsWith(QStringLiteral("درهم "))) << money.toStdString();
    EXPECT_FALSE(money.contains(QLatin1String("AED")));
    EXPECT_TRUE(size.endsWith(QStringLiteral(" قدم مربع"))) << size.toStdString();
    EXPECT_EQ(missing, QStringLiteral("غير متاح"));
}

TEST(MapsV3Investment, FailureTexts) {
    // Wraps the exception in an exception_ptr, the form in which a tab's part keeps its error.
    // Only the HTTP status changes between the calls, so the text depends on nothing else.
    const auto text = [](std::optional<int> status) {
        return inv::failureText(std::make_exception_ptr(MapsV3ApiException(QStringLiteral("x"), status, false)));
    };
    EXPECT_EQ(text(404), QStringLiteral("Investment evidence was not found for this project."));
    EXPECT_EQ(text(400), QStringLiteral("The investment request was not valid."));
    EXPECT_EQ(text(503), QStringLiteral("Investment information is temporarily unavailable. Please retry."));
    // Without a status the text is the same as for a 503: the notice invites a retry.
    EXPECT_EQ(text(std::nullopt), QStringLiteral("Investment information is temporarily unavailable. Please retry."));
}

TEST(MapsV3Investment, FactsComparisonAndAnalysisItems) {
    // The subject has no area and one amenity is a number. The only group has prices but no sizes,
    // and a ready sale without an id, so the fallbacks and the normal texts show up in the same
    // answer.
    const auto evidence = objectOf(R"({"projectId":"p1","evidenceHash":"abc",
        "subject":{"name":"Creek Vista","developer":"Sobha","quotedPrices":{"startingPriceAed":1800000,"scope":"Lowest listed unit."},
                   "amenities":["Pool","Gym",3]},
        "rules":{"prices":"Prices are quotes."},
        "comparisons":[{"bedrooms":1,"unitType":"Apartment","startingUnit":{"startingPrice":1200000,"maxPrice":1500000},
                        "paymentCash":[{"name":"60/40","pre":40,"beforeAmount":480000}],
                        "ready":{"rows":[{"date":"2025-01-02","valueAED":900000}]},
                        "conditionalExitCases":[{"plan":"60/40","cases":[{"change":10,"roc":22.5}]}]}]})");
    const QStringList facts = textsOf(inv::facts(evidence, QStringLiteral("p1")));
    EXPECT_TRUE(facts.contains(QStringLiteral("Creek Vista")));
    // A missing field keeps its line and shows the fallback; the line is not dropped.
    EXPECT_TRUE(facts.contains(QStringLiteral("Area: Not available")));
    EXPECT_TRUE(facts.contains(QStringLiteral("Catalogue starting quote: AED 1,800,000")));
    // The number among the amenities is skipped, and the texts around it are joined.
    EXPECT_TRUE(facts.contains(QStringLiteral("Pool \u00b7 Gym")));
    EXPECT_FALSE(facts.contains(QStringLiteral("No unit comparisons are available for this project.")));

    const auto group = inv::groups(evidence).at(0);
    const MapsV3InvestmentItems items = inv::comparison(group);
    const QStringList texts = textsOf(items);
    EXPECT_TRUE(texts.contains(QStringLiteral("Group price range: AED 1,200,000 \u2013 AED 1,500,000")));
    // Each end of a range falls back on its own, so a group without sizes still shows both ends.
    EXPECT_TRUE(texts.contains(QStringLiteral("Group size range: Not available \u2013 Not available")));
    // The share and the amount come from the same payment row: pre gives 40% and beforeAmount
    // gives AED 480,000.
    EXPECT_TRUE(texts.contains(QStringLiteral("Before handover: 40% \u00b7 AED 480,000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No matching off-plan alternatives were returned.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2025-01-02 \u00b7 AED 900,000")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Return on paid cash before costs: 22.5%")));
    // The sale is looked up by the start of its key, so its place among the items does not matter.
    const auto sale = std::find_if(items.begin(), items.end(), [](const MapsV3InvestmentItem& item) {
        return item.key.startsWith(QLatin1String("investment-sale-"));
    });
    // Asserted, because the next line reads through the iterator, which is not allowed at the end
    // of the list.
    ASSERT_NE(sale, items.end());
    // The key joins unit type, bedrooms, date and value. The value sets apart two sales of the
    // same day.
    EXPECT_EQ(sale->key, QStringLiteral("investment-sale-Apartment-1-2025-01-02-900000")) << "no id: the date";

    // The list is not empty, but its one entry is no object, so it counts as having no
    // comparisons.
    EXPECT_TRUE(textsOf(inv::facts(objectOf(R"({"subject":{},"comparisons":[1]})"), QStringLiteral("p1")))
                    .contains(QStringLiteral("No unit comparisons are available for this project.")));

    // The plain brief shows only without sections; the checked brief lists statements.
    const QStringList plain = textsOf(inv::analysis(objectOf(R"({"investmentBriefText":"Plain brief."})")));
    // The whole list is compared, so a brief without sections gives these two texts and nothing
    // more.
    EXPECT_EQ(plain, (QStringList{QStringLiteral("Source observed: Not available"), QStringLiteral("Plain brief.")}));
    // The risks mix an object with a statement, an object without one and a plain text; the
    // advantages are a single object in place of a list.
    const QStringList sectioned = textsOf(inv::analysis(objectOf(
        R"({"investmentBriefText":"Plain brief.","sections":[{"title":"Pricing","paragraphs":["Fair."]}],
            "brief":{"risks":[{"statement":"Supply."},{"x":1},"Rates."],"advantages":{"statement":"Location."}}})")));
    EXPECT_FALSE(sectioned.contains(QStringLiteral("Plain brief.")));
    EXPECT_TRUE(sectioned.contains(QStringLiteral("Pricing")));
    const qsizetype risks = sectioned.indexOf(QStringLiteral("Risks"));
    ASSERT_GE(risks, 0);
    // Takes everything after the heading, so the check also needs "Risks" to be the last part. The
    // entry without a statement leaves no gap.
    EXPECT_EQ(sectioned.mid(risks + 1), (QStringList{QStringLiteral("Supply."), QStringLiteral("Rates.")}));
    EXPECT_TRUE(sectioned.contains(QStringLiteral("Location.")));
    // The answer has no executive brief, yet its heading stays, followed by the fallback.
    EXPECT_EQ(sectioned.at(sectioned.indexOf(QStringLiteral("Executive brief")) + 1), QStringLiteral("Not available"));
}

// ---- Loads ----------------------------------------------------------------------------------------

namespace {

// Three groups, so that the test can select index 2 before it checks that a retry goes back to
// index 0.
constexpr char kEvidence[] = R"({"projectId":"p1","subject":{"name":"One"},"comparisons":[{"bedrooms":0},{"bedrooms":1},{"bedrooms":2}]})";

// The API is built from the fake connection, so http must be declared before api: members are
// initialised in the order of their declaration. The test keeps its own handle to read the
// recorded requests and to release held ones.
struct TabFixture {
    explicit TabFixture(FakeMapsV3Http::Handler handler)
        : http(std::make_shared<FakeMapsV3Http>(std::move(handler))),
          api(http, QStringLiteral("https://maps.example/api/maps/v2"), [] { return QString(); }) {}
    std::shared_ptr<FakeMapsV3Http> http;
    MapsV3Api api;
};

}  // namespace

TEST(MapsV3InvestmentTab, LoadsBothAtOnceAndRetriesOnlyTheFailedPart) {
    int briefCalls = 0;
    // Evidence requests succeed each time. Any other path is taken as the brief, whose first call
    // gets a 404 with a pending status and later ones a 503. The counter is captured by reference
    // and so is declared before the fixture.
    TabFixture f([&](const QUrl& url) {
        if (url.path().endsWith(QLatin1String("/investment-evidence"))) {
            return FakeMapsV3Http::json(200, kEvidence);
        }
        ++briefCalls;
        return briefCalls == 1 ? FakeMapsV3Http::json(404, R"({"status":"pending"})")
                               : FakeMapsV3Http::json(503, "{}");
    });
    MapsV3InvestmentTabState tab(QStringLiteral("p1"), &f.api);
    tab.start();
    // Waits for both parts, since they run at the same time and either may finish first.
    test_wait::until([&] { return !tab.evidence().running && !tab.brief().running; });
    EXPECT_EQ(f.http->requests.size(), 2u);
    // This 404 is not a failure: the pending status in its body says that the brief is not ready
    // yet.
    EXPECT_EQ(tab.briefView(), MapsV3InvestmentTabState::BriefView::pending);
    tab.retryBrief();
    // Only the brief is awaited, because its retry leaves the evidence as it was.
    test_wait::until([&] { return !tab.brief().running; });
    EXPECT_EQ(tab.briefView(), MapsV3InvestmentTabState::BriefView::failed);
    EXPECT_EQ(inv::failureText(tab.brief().error), QStringLiteral("Investment information is temporarily unavailable. Please retry."));
    EXPECT_EQ(f.http->countPath(QStringLiteral("/investment-evidence")), 1) << "the evidence is not asked again";
    ASSERT_TRUE(tab.evidence().answer);

    tab.selectGroup(2);
    EXPECT_EQ(tab.selectedGroup(), 2);
    // The retry brings the same three groups, so index 2 would still be valid; the selection is
    // reset all the same.
    tab.retryEvidence();
    test_wait::until([&] { return !tab.evidence().running; });
    EXPECT_EQ(tab.selectedGroup(), 0) << "a retry starts at the first group";
}

TEST(MapsV3InvestmentTab, AnotherProjectCancelsAndCloseCancels) {
    // A held request gets no answer until the test releases it, so the test can act while both
    // loads are under way.
    TabFixture f([](const QUrl&) { return FakeMapsV3Http::Held{}; });
    // Declared after the fixture, so the tab is destroyed first and its pointer to the API stays
    // valid for its whole life.
    auto tab = std::make_unique<MapsV3InvestmentTabState>(QStringLiteral("p1"), &f.api);
    tab->start();
    // A selection other than the first, so that the return to 0 for the next project can be seen.
    tab->selectGroup(1);
    tab->setInputs(QStringLiteral("p1"), &f.api);
    EXPECT_EQ(tab->requestsStarted(), 2) << "the same inputs load nothing";
    tab->setInputs(QStringLiteral("p2"), &f.api);
    // Two loads for p1 and two for p2 make four.
    EXPECT_EQ(tab->requestsStarted(), 4);
    EXPECT_TRUE(tab->evidence().running) << "the old project's cancellation shows nothing";
    EXPECT_TRUE(f.http->requests.back().query().contains(QLatin1String("projectId=p2")));
    f.http->release({200, R"({"projectId":"p2","subject":{},"comparisons":[]})"});  // p1's are cancelled: p2's evidence
    test_wait::until([&] { return !tab->evidence().running; });
    EXPECT_TRUE(tab->evidence().answer);
    EXPECT_EQ(tab->selectedGroup(), 0);
    tab->dispose();
    // An answer that arrives after the close. Events are processed next, so that a tab still
    // listening would get it and stop running.
    f.http->release({200, R"({"projectId":"p2","investmentBriefText":"Late."})"});
    QCoreApplication::processEvents();
    EXPECT_TRUE(tab->brief().running) << "nothing is reported after the close";

    // An invalid id fails at once with the request-not-valid text.
    MapsV3InvestmentTabState bad(QString(), &f.api);
    bad.start();
    // The handler holds whatever it is asked and nothing is released here, so this wait can end
    // only if the load fails without an answer.
    test_wait::until([&] { return !bad.evidence().running; });
    EXPECT_EQ(inv::failureText(bad.evidence().error), QStringLiteral("The investment request was not valid."));
    EXPECT_EQ(bad.briefView(), MapsV3InvestmentTabState::BriefView::failed);
}
