// The intelligence screens' number, date, layout and metric forms in both languages, the typed-number
// reader, and the daily area activity's checks (times, fallback, counts, features).
#include "models/intelligence/intelligence_v3_area_activity.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "models/intelligence/intelligence_v3_models.h"
#include "support/manual_clock.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

#include <functional>

#include <time.h>

namespace {

// Both locales name their region, so the expected separators and date order do not hang on the
// settings of the machine that runs the tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale kArabic(QLocale::Arabic, QLocale::UnitedArabEmirates);

// The row holds nothing but its key, so whatever a layout label shows must have been read from
// that key.
boost::json::object displayRow(const char* key) {
    return boost::json::object{{"key", key}};
}

TEST(IntelligenceV3Display, NumbersUseWesternDigitsInBothLanguages) {
    EXPECT_EQ(v3FinancialNumber(kEnglish, 1234567.891), "1,234,567.89");
    EXPECT_EQ(v3FinancialNumber(kArabic, 1234567.891), "1,234,567.89");
    EXPECT_EQ(v3FinancialNumber(kEnglish, 7.0), "7");
    EXPECT_EQ(v3FinancialNumber(kEnglish, 7.5), "7.5");
    // At two decimals 0.004 becomes 0.00, and the trailing zeros go together with the point,
    // leaving a bare 0. The same trimming turns 7.0 into 7 and 7.50 into 7.5.
    EXPECT_EQ(v3FinancialNumber(kEnglish, 0.004), "0");
    EXPECT_EQ(v3FinancialNumber(kEnglish, -3.456), "-3.46");
    // U+200E is the left-to-right mark. It is expected before a negative number in Arabic, where
    // the minus could otherwise be drawn on the wrong side of the digits; the English form must
    // not carry it.
    EXPECT_EQ(v3FinancialNumber(kArabic, -3.456), QString(QChar(0x200E)) + "-3.46");
    EXPECT_EQ(v3Value(kEnglish, 1250000), "1,250,000");
    // v3Value rounds to a whole number, so 1234.6 gives 1,235, whereas v3FinancialNumber would
    // keep up to two decimals.
    EXPECT_EQ(v3Value(kEnglish, 1234.6), "1,235");
    EXPECT_EQ(v3Value(kEnglish, std::nullopt), "Unavailable");
    EXPECT_EQ(v3Value(kArabic, std::nullopt), QString::fromUtf8("غير متوفر"));
    EXPECT_EQ(v3DateLabel(kEnglish, std::nullopt), "Date unavailable");
    // Midday, so that no time zone moves the day.
    const auto date = v3Date(QStringLiteral("2025-01-05T12:00:00Z"));
    ASSERT_TRUE(date);
    EXPECT_EQ(v3DateLabel(kEnglish, date), "Jan 5, 2025");
    const QString arabicDate = v3DateLabel(kArabic, date);
    EXPECT_TRUE(arabicDate.contains("2025") && arabicDate.contains(QLatin1Char('5'))) << arabicDate.toStdString();
    // The wording of the Arabic date is left open, so the check walks its characters. The two
    // ranges are the Arabic-Indic digits and their extended (Persian and Urdu) forms; one of
    // either means that the locale's own digits slipped through.
    for (const QChar c : arabicDate) {
        EXPECT_FALSE((c >= QChar(0x0660) && c <= QChar(0x0669)) || (c >= QChar(0x06F0) && c <= QChar(0x06F9)))
            << arabicDate.toStdString();
    }
    EXPECT_EQ(v3LayerLabel(kArabic, IntelligenceV3Layer::areas), QString::fromUtf8("المناطق"));
}

TEST(IntelligenceV3Display, LayoutNamesComeFromTheKey) {
    struct Case {
        boost::json::object row;
        const char* english;
    };
    // A key is split at the bars into type, bedrooms and size, and a part that is missing or not
    // recognised gets the generic wording instead of an empty gap. "apartment|1br" takes the
    // singular "bedroom", type and bedrooms are matched in either case, and the last row shows
    // that a blank key counts as absent, so layoutKey is read.
    const Case cases[] = {
        {displayRow("apartment|studio|under-500-sqft"), "Studio Apartment · Under 500 sq ft"},
        {displayRow("villa|4br|3000-4500-sqft"), "Villa · 4 bedrooms · 3,000–4,500 sq ft"},
        {displayRow("apartment|1br"), "Apartment · 1 bedroom · Comparable property layout"},
        {displayRow("penthouse"), "Property layout · Comparable property layout"},
        {displayRow("Apartment|2BR|750-1000-SQFT"), "Apartment · 2 bedrooms · Comparable property layout"},
        {boost::json::object{{"key", " "}, {"layoutKey", "townhouse|3br"}}, "Townhouse · 3 bedrooms · Comparable property layout"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(v3LayoutLabel(kEnglish, c.row), QString::fromUtf8(c.english));
    }
    // The title leaves the size out. The size below is found even when it is the sole part of the
    // key, so it cannot be looked up by a fixed position.
    EXPECT_EQ(v3LayoutTitle(kArabic, displayRow("villa|4br")), QString::fromUtf8("فيلا · 4 غرف نوم"));
    EXPECT_EQ(v3LayoutSize(kArabic, displayRow("under-500-sqft")), QString::fromUtf8("أقل من 500 قدم²"));
}

TEST(IntelligenceV3Display, MetricsShowOnlyWhatThePublicationAllows) {
    // A publication can expire, so its checks read the clock; pinning it nine days after asOfDate
    // keeps the result the same on whatever day the test runs. The clock is declared before the
    // override and so outlives it.
    ManualClock clock(QDateTime::fromString(QStringLiteral("2026-12-10T00:00:00Z"), Qt::ISODate));
    ScopedClockOverride scoped(clock);
    const auto metrics = json_read::parse(R"({"status":"validated","snapshotVersion":"v","asOfDate":"2026-12-01",
        "scope":{"type":"building","id":"b"},"layouts":[{"key":"apartment|1br",
        "sales":{"count":5,"medianPriceAED":1450000},"rentals":{"all":{"count":4,"medianAnnualRentAED":90000}},
        "returns":{"grossYieldPct":6.25}}]})").as_object();
    const IntelligenceV3Publication publication(metrics, "building", "b", 200);
    const auto row = publication.layouts().at(0);
    // The entries are picked by position: 0 is the sale price, 2 the rent, 5 the yield and 8 the
    // three-year growth. Reordering the catalogue breaks these lines even if each metric still
    // works.
    const auto& catalogue = v3Metrics();
    EXPECT_EQ(catalogue[0].formatted(kEnglish, publication, row), "1,450,000");
    EXPECT_EQ(catalogue[2].formatted(kEnglish, publication, row), "—") << "4 rents are below 5";
    // The yield itself is present (6.25) and the 5 sales would be enough, but the 4 rentals
    // withhold it. Dropping the rental condition would show a yield next to a rent that is hidden.
    EXPECT_EQ(catalogue[5].formatted(kEnglish, publication, row), "—") << "the yield needs 5 rents too";
    // This label keeps the Arabic-Indic digit for 3: the rule of Western digits covers formatted
    // figures, not fixed wording.
    EXPECT_EQ(catalogue[8].label(kArabic), QString::fromUtf8("نمو السعر · ٣ سنوات"));
}

TEST(IntelligenceV3Display, TypedNumbersFoldArabicDigitsAndSeparators) {
    // Arabic-Indic digits with the Arabic decimal separator U+066B, and blanks around them that
    // must be trimmed first. The next line does the same for the extended digits.
    EXPECT_EQ(v2InputNumber(QString::fromUtf8(" ١٢٣٫٥ ")), 123.5);
    EXPECT_EQ(v2InputNumber(QString::fromUtf8("۴۵")), 45.0);
    // A typed comma is a decimal separator here, so "7,5" is 7.5 and not 75.
    EXPECT_EQ(v2InputNumber("7,5"), 7.5);
    EXPECT_FALSE(v2InputNumber(""));
    EXPECT_FALSE(v2InputNumber("12abc"));
    // 1e999 is well formed but too large for a double, so it is refused instead of becoming
    // infinity.
    EXPECT_FALSE(v2InputNumber("1e999"));
}

// ---- Area activity ---------------------------------------------------------------------------------------

boost::json::object activity(const std::string& day, const std::string& generated) {
    // The base payload agrees with itself, and the tests below break it one field at a time. Sales
    // of 5 and 2 make the total of 7, one mapped and one unmapped area make 2, and the feature
    // repeats the values of area a1. The day goes into three places (the payload, the map coverage
    // and the feature), while requestedDate stays at 9 December.
    return json_read::parse(R"({"status":"verified","date":")" + day + R"(","requestedDate":"2026-12-09",
        "publicationGeneratedAt":")" + generated + R"(","areaCount":2,"totalSalesCount":7,
        "areas":[{"canonicalAreaId":"a1","officialAreaId":"o1","nameEn":"Marina","dailySalesCount":5,"dailySalesRank":1,
                  "activityBand":"top10"},
                 {"canonicalAreaId":"a2","officialAreaId":"o2","nameEn":"JVC","dailySalesCount":2,"dailySalesRank":2,
                  "activityBand":"low"}],
        "mapCoverage":{"status":"available","date":")" + day + R"(","approximate":true,"totalAreaCount":2,
                       "mappedAreaCount":1,"unmappedAreaCount":1},
        "mapActivity":{"type":"FeatureCollection","features":[{"type":"Feature","id":"a1",
            "geometry":{"type":"Point","coordinates":[55.14,25.08]},
            "properties":{"canonicalAreaId":"a1","entityType":"area","approximate":true,"officialCentre":false,
                          "locationSourceUrl":"https://www.openstreetmap.org/node/42","officialAreaId":"o1","nameEn":"Marina",
                          "dailySalesCount":5,"dailySalesRank":1,"activityBand":"top10","dailySalesDate":")" + day + R"("}}]}})")
        .as_object();
}

// Adds the fields a last-available answer must carry, changing the payload in place. The day and
// the generation time stay as the caller built them, so each test can move those alone. The two
// 64-character values have the length of a SHA-256 written in hex.
void makeFallback(boost::json::object& payload) {
    payload["isLastAvailable"] = true;
    payload["availability"] = "last_available";
    payload["latestCompletedDubaiDate"] = "2026-12-09";
    payload["coverage"] = "complete";
    payload["rankingCoverage"] = "all_official_areas";
    payload["snapshotVersion"] = std::string(64, 'a');
    payload["manifestSha256"] = std::string(64, 'b');
    payload["source"] = {{"authority", "DLD"}, {"url", "https://www.dubailand.gov.ae/en/open-data"}};
}

// TZ=UTC while it lives.
class PinnedUtc {
public:
    // m_old is declared before m_had, and both are filled before the body overwrites TZ. The flag
    // is needed because qgetenv gives an empty array both for an unset variable and for an empty
    // one, and the destructor must tell them apart.
    PinnedUtc() : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", "UTC");
        // The C library takes up a changed TZ at tzset; localtime_r is not required to look at the
        // variable again by itself.
        tzset();
    }
    // The environment belongs to the whole process, so the old state has to come back before
    // another test runs. No other thread should read local time while an object of this class
    // lives.
    ~PinnedUtc() {
        if (m_had) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

// The result of tryParse is dereferenced at once, so the text must be a time it accepts.
dart::DartDateTime at(const char* text) {
    return *dart::DartDateTime::tryParse(QString::fromLatin1(text));
}

// The requested date is fixed to the one written in activity(), which leaves the payload and the
// moment of receipt as the two things a test can vary.
bool verifiedAt(const boost::json::object& payload, const char* received) {
    return IntelligenceV3AreaActivity(payload, "2026-12-09", at(received), V3ActivityHosts{}).verified();
}

TEST(IntelligenceV3AreaActivity, GenerationTimeAndTheLastAvailableDay) {
    // The two limits treat their ends differently: a generation time exactly 60 s ahead of receipt
    // still passes, while an age of exactly 48 h does not. Each pair of checks sits on either side
    // of one limit.
    const auto fresh = activity("2026-12-09", "2026-12-10T02:00:00Z");
    EXPECT_TRUE(verifiedAt(fresh, "2026-12-10T01:59:00Z")) << "generated 60 s after it was received";
    EXPECT_FALSE(verifiedAt(fresh, "2026-12-10T01:58:59Z")) << "61 s";
    EXPECT_TRUE(verifiedAt(fresh, "2026-12-12T01:59:59.999999Z")) << "1 µs under 48 h";
    EXPECT_FALSE(verifiedAt(fresh, "2026-12-12T02:00:00Z")) << "48 h needs the dated fallback";
    EXPECT_FALSE(verifiedAt(activity("2026-12-09", "2026-12-10T02:00:00"), "2026-12-10T03:00:00Z")) << "no zone";

    // Calendar dates are local: the day boundaries are pinned to UTC for these cases.
    const PinnedUtc utc;
    // Midnight at +04:00 is 20:00 UTC on 8 December, so at 23:00 UTC on the 10th the payload is 51
    // h old. The same object is checked before and after makeFallback, so the added fields alone
    // make the difference.
    auto fallback = activity("2026-12-08", "2026-12-09T00:00:00+04:00");
    EXPECT_FALSE(verifiedAt(fallback, "2026-12-10T23:00:00Z")) << "48 h old without the fallback fields";
    makeFallback(fallback);
    EXPECT_TRUE(verifiedAt(fallback, "2026-12-10T23:00:00Z"));
    // A fallback is measured from midnight of the requested day, 9 December: 23:00 on the 10th is
    // 47 h later and passes, one hour more reaches 48 h and fails.
    EXPECT_FALSE(verifiedAt(fallback, "2026-12-11T00:00:00Z")) << "received 48 h after the requested day";
    auto old = activity("2026-12-01", "2026-12-02T03:00:00Z");
    makeFallback(old);
    EXPECT_FALSE(verifiedAt(old, "2026-12-10T12:00:00Z")) << "8 days before the requested date";
    // Received 72 h after it was generated, so the 48 h age limit does not bind a dated fallback.
    // Its day lies 4 days before the requested date, which is accepted where 8 days were not.
    auto withinDays = activity("2026-12-05", "2026-12-07T12:00:00Z");
    makeFallback(withinDays);
    EXPECT_TRUE(verifiedAt(withinDays, "2026-12-10T12:00:00Z")) << "generated 60 h after its day";
    auto late = activity("2026-12-05", "2026-12-08T12:00:00Z");
    makeFallback(late);
    EXPECT_FALSE(verifiedAt(late, "2026-12-10T12:00:00Z")) << "generated 84 hours after its day";
}

TEST(IntelligenceV3AreaActivity, CountsAndRowsMustAgree) {
    const char* received = "2026-12-10T03:00:00Z";
    // Each case spoils one rule of a payload that otherwise passes. The row changes go to the
    // second area, which has no map feature, so the feature of the first one still matches its
    // row. In "sum one short" the rows add up to 7 against a stated 8.
    const std::vector<std::pair<const char*, std::function<void(boost::json::object&)>>> broken = {
        {"area count 0", [](auto& p) { p["areaCount"] = 0; p["areas"] = boost::json::array(); }},
        {"empty name", [](auto& p) { p["areas"].as_array()[1].as_object()["nameEn"] = ""; }},
        {"sum one short", [](auto& p) { p["totalSalesCount"] = 8; }},
        {"fractional rank", [](auto& p) { p["areas"].as_array()[1].as_object()["dailySalesRank"] = 1.5; }},
        {"unknown band", [](auto& p) { p["areas"].as_array()[1].as_object()["activityBand"] = "high"; }},
        {"repeated area", [](auto& p) { p["areas"].as_array()[1].as_object()["canonicalAreaId"] = "a1"; }},
    };
    // The untouched payload has to pass first; if it did not, the cases below would fail for some
    // other reason and prove nothing.
    EXPECT_TRUE(verifiedAt(activity("2026-12-09", "2026-12-10T02:00:00Z"), received));
    for (const auto& [name, change] : broken) {
        // Built anew on each turn, so that one change does not carry over into the next case.
        auto payload = activity("2026-12-09", "2026-12-10T02:00:00Z");
        change(payload);
        EXPECT_FALSE(verifiedAt(payload, received)) << name;
    }
}

TEST(IntelligenceV3AreaActivity, OneInconsistentFeatureEmptiesTheMap) {
    // Changes the single feature, reads the activity and gives back how many features survive. The
    // first call changes nothing and must give 1, which ties each 0 below to its own change.
    const auto features = [](const std::function<void(boost::json::object&)>& change) {
        auto payload = activity("2026-12-09", "2026-12-10T02:00:00Z");
        change(payload["mapActivity"].as_object()["features"].as_array()[0].as_object());
        return IntelligenceV3AreaActivity(payload, "2026-12-09", at("2026-12-10T03:00:00Z"), V3ActivityHosts{})
            .features()
            .size();
    };
    EXPECT_EQ(features([](auto&) {}), 1U);
    EXPECT_EQ(features([](auto& f) { f["properties"].as_object()["dailySalesRank"] = 2; }), 0U);
    // The braces build a JSON array of three numbers; a point must be exactly a longitude and a
    // latitude, so an added height is refused.
    EXPECT_EQ(features([](auto& f) { f["geometry"].as_object()["coordinates"] = {55.1, 25.1, 3}; }), 0U);
    // The base payload passes with an https link to a node. A relation on the same host is refused
    // here, and plain http to a node in the next check.
    EXPECT_EQ(features([](auto& f) { f["properties"].as_object()["locationSourceUrl"] = "https://www.openstreetmap.org/relation/1"; }), 0U);
    EXPECT_EQ(features([](auto& f) { f["properties"].as_object()["locationSourceUrl"] = "http://www.openstreetmap.org/node/1"; }), 0U);
    EXPECT_EQ(features([](auto& f) { f["properties"].as_object()["officialCentre"] = true; }), 0U);
}

}  // namespace
