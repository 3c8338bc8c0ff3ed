// The explorer's text formats: money and ranges, areas, month-and-year dates, coordinates, percents.
#include "services/maps/explorer_formats.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

using namespace project_explorer_page;

// Pins the exact strings and links shown for a project's numbers, dates, contacts, units and
// pictures. Each formatter is called directly with no state between calls, mostly from tables that
// put missing and odd values beside normal ones. Missing input leads to a fixed phrase, an empty
// text or no link, depending on the formatter.
TEST(ExplorerFormats, MoneyAndRanges) {
    EXPECT_EQ(formatMoney(1250000), QStringLiteral("AED 1,250,000"));
    // Halves round up to the whole dirham, and the thousands comma is placed after rounding, so
    // 999.5 gains a digit and a comma.
    EXPECT_EQ(formatMoney(999.5), QStringLiteral("AED 1,000"));
    const struct {
        std::optional<double> low;
        std::optional<double> high;
        const char* text;
    } rows[] = {
        {std::nullopt, std::nullopt, "Price on request"},
        {std::nullopt, 2000000, "Up to AED 2,000,000"},
        {1500000, std::nullopt, "From AED 1,500,000"},
        {900000, 900000, "AED 900,000 - AED 900,000"},
    };
    // Each missing bound has its own wording. Equal bounds are not merged: 900000 twice still
    // prints as a range.
    for (const auto& row : rows) {
        EXPECT_EQ(formatPriceRange(row.low, row.high), QString::fromUtf8(row.text)) << row.text;
    }
}

TEST(ExplorerFormats, Areas) {
    // Each bound is rounded by itself to a whole number: 850.5 goes up to 851 and 1200.4 down to
    // 1,200.
    EXPECT_EQ(formatAreaRange(850.5, 1200.4), QStringLiteral("851 - 1,200 sqft"));
    EXPECT_EQ(formatAreaRange(std::nullopt, std::nullopt), QStringLiteral("Area not available"));
    EXPECT_EQ(formatAreaRange(std::nullopt, 900), QStringLiteral("Up to 900 sqft"));
    EXPECT_EQ(formatAreaRange(1234.4, std::nullopt), QStringLiteral("From 1,234 sqft"));
}

TEST(ExplorerFormats, DatesCoordinatesAndPercents) {
    const struct {
        std::optional<QString> text;
        QString shown;
    } rows[] = {
        {QStringLiteral("2026-09-01"), QStringLiteral("Sep 2026")},
        {QStringLiteral("2027-12-31T10:00:00Z"), QStringLiteral("Dec 2027")},
        {QStringLiteral("2027-12-31T10:00:00.250+04:00"), QStringLiteral("Dec 2027")},
        {QStringLiteral(" Q4 2027 "), QStringLiteral(" Q4 2027 ")},
        {QStringLiteral("2027-13-01"), QStringLiteral("2027-13-01")},
        {QStringLiteral("   "), QString()},
        {std::nullopt, QString()},
    };
    // Only a real ISO date is turned into month and year. Other text comes back untouched, outer
    // spaces included, as " Q4 2027 " shows, and so does the date with month 13. Blank and missing
    // texts both give an empty string.
    for (const auto& row : rows) {
        EXPECT_EQ(formatIsoDate(row.text), row.shown) << row.text.value_or(QStringLiteral("<none>")).toStdString();
    }
    EXPECT_EQ(formatCoordinate(25.2), QStringLiteral("25.20000"));
    // Coordinates have five decimals and are rounded, not cut: 55.123456 ends in 46, not 45. Short
    // values are padded with zeros, as 25.2 above shows.
    EXPECT_EQ(formatCoordinate(-55.123456), QStringLiteral("-55.12346"));
    EXPECT_EQ(formatPercent(30), QStringLiteral("30%"));
    // The decimal shows only when there is one: 30 has no ".0", while 2.5 keeps its half.
    EXPECT_EQ(formatPercent(2.5), QStringLiteral("2.5%"));
}

TEST(ExplorerFormats, FileSizesAndContactLinks) {
    const struct {
        std::optional<std::int64_t> bytes;
        const char* text;
    } rows[] = {{std::nullopt, "size hidden"}, {0, "size hidden"}, {-5, "size hidden"}, {1023, "1023 B"},
                {1024, "1 KB"},  {1536, "2 KB"},    {1048575, "1024 KB"}, {1048576, "1.0 MB"},
                {2000000, "1.9 MB"}};
    // Coarser than fmtBytes: KB has no decimals and MB has one, so 1536 / 1024 = 1.5 reads 2 KB.
    // The unit again follows the exact count, which is why 1048575 reads 1024 KB. Zero and
    // negative sizes are worded like a missing one.
    for (const auto& row : rows) {
        EXPECT_EQ(formatFileSize(row.bytes), QString::fromUtf8(row.text)) << row.text;
    }
    const auto phone = phoneLink(QStringLiteral("+971 50 123"));
    ASSERT_TRUE(phone.has_value());
    EXPECT_EQ(phone->scheme(), QStringLiteral("tel"));
    // The number stays as typed, plus sign and spaces included, as the path of the tel link.
    EXPECT_EQ(phone->path(), QStringLiteral("+971 50 123"));
    // Here only the digits are kept, so the plus sign and spaces go. A text with no digits, such
    // as "n/a" below, therefore gives no link.
    EXPECT_EQ(whatsappLink(QStringLiteral("+971 50 123 4567"))->toString(), QStringLiteral("https://wa.me/971501234567"));
    EXPECT_EQ(emailLink(QStringLiteral("a@b.ae"))->toString(), QStringLiteral("mailto:a@b.ae"));
    EXPECT_EQ(instagramLink(QStringLiteral("@zelto.homes"))->toString(), QStringLiteral("https://www.instagram.com/zelto.homes"));
    // The leading @ is optional and is dropped. A lone @ leaves no user name, and so no link, as
    // the last check shows.
    EXPECT_EQ(instagramLink(QStringLiteral("zelto"))->toString(), QStringLiteral("https://www.instagram.com/zelto"));
    EXPECT_FALSE(phoneLink(QString()).has_value());
    EXPECT_FALSE(whatsappLink(QStringLiteral("n/a")).has_value());
    EXPECT_FALSE(emailLink(QString()).has_value());
    EXPECT_FALSE(instagramLink(QStringLiteral("@")).has_value());
}

TEST(ExplorerFormats, UnitCardsStopAtTwentyFour) {
    QList<boost::json::object> units;
    // The name is trimmed to "2BR". The area text "1250.5" is read as a number and rounds to 1251,
    // but the price text with commas is not, so its card shows "-".
    units.append(json_read::asObject(json_read::parse(
        R"({"type":{"name":" 2BR "},"number":"1204","price":"1,200,000","area":"1250.5"})")));
    // An empty layout name is passed over and the unit number serves as the title too. The number
    // may be a JSON number as well as text.
    units.append(json_read::asObject(json_read::parse(R"({"layout":{"name":""},"number":7,"price":950000})")));
    // A type that is plain text and not an object gives no title, so the card falls back to "Unit"
    // and every other field to its blank form.
    units.append(json_read::asObject(json_read::parse(R"({"type":"Villa"})")));
    // 3 + 27 = 30 units go in and 24 cards come out. Three cards come before these, so the last
    // one, at index 23, is U20.
    for (int i = 0; i < 27; ++i) {
        units.append(boost::json::object{{"name", "U" + std::to_string(i)}});
    }
    const auto cards = explorerUnitCards(units);
    // Stops the test on a short list, as the checks below read by index up to 23.
    ASSERT_EQ(cards.size(), 24);
    EXPECT_EQ(cards[0], (ExplorerUnitCard{QStringLiteral("2BR"), QStringLiteral("Unit 1204"), QStringLiteral("-"),
                                          QStringLiteral("1251 sqft")}));
    EXPECT_EQ(cards[1], (ExplorerUnitCard{QStringLiteral("7"), QStringLiteral("Unit 7"), QStringLiteral("AED 950,000"),
                                          QStringLiteral("-")}));
    EXPECT_EQ(cards[2], (ExplorerUnitCard{QStringLiteral("Unit"), QString(), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(cards[23].title, QStringLiteral("U20"));
    EXPECT_TRUE(explorerUnitCards({}).isEmpty());
}

TEST(ExplorerFormats, GalleryCounterAndDescriptionToggle) {
    EXPECT_EQ(galleryCounter(0, 1), QStringLiteral("1/1"));
    EXPECT_EQ(galleryCounter(2, 5), QStringLiteral("3/5"));
    EXPECT_EQ(galleryCounter(0, 0), QString());
    // The index counts from zero and the text from one. An index past the end is held to the last
    // picture, so 7 of 3 reads 3/3.
    EXPECT_EQ(galleryCounter(7, 3), QStringLiteral("3/3"));
    EXPECT_FALSE(descriptionHasToggle(QString(260, QLatin1Char('a'))));
    // The toggle needs more than 260 characters. Line breaks do not count: the seven short lines
    // below are only 13 characters long and get none.
    EXPECT_TRUE(descriptionHasToggle(QString(261, QLatin1Char('a'))));
    EXPECT_FALSE(descriptionHasToggle(QStringLiteral("a\nb\nc\nd\ne\nf\ng")));
}
