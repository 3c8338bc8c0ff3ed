// The second-generation map's rules: flights and zoom limits, cluster badges, pill labels and marker
// ids, the detail sheet's texts, the search panel's overflow line, and the filter sheet's searched chips.
#include "screens/maps/v2/map_v2_rules.h"
#include "services/maps_v2/filter_ranges_v2.h"

#include <gtest/gtest.h>

#include <limits>

using namespace map_v2;

TEST(MapV2Rules, FlightsZoomInBelowThirteenAndZoomStaysWithinThreeAndEighteen) {
    // A flight without a zoom of its own lifts 12.9 to 14.5, while exactly 13.0 stays as it is. A
    // zoom that is given wins even when it is lower than the present one: from 16.0 to 10.3.
    EXPECT_DOUBLE_EQ(flightEndZoom(12.9, std::nullopt), 14.5);
    EXPECT_DOUBLE_EQ(flightEndZoom(13.0, std::nullopt), 13.0);
    EXPECT_DOUBLE_EQ(flightEndZoom(16.0, 10.3), 10.3);
    // Steps are cut at the limits, not refused: 3.4 - 1 = 2.4 becomes 3, and 17.5 + 1 = 18.5
    // becomes 18.
    EXPECT_DOUBLE_EQ(zoomStep(3.4, -1), 3.0);
    EXPECT_DOUBLE_EQ(zoomStep(17.5, 1), 18.0);
    EXPECT_DOUBLE_EQ(zoomStep(10.0, 1), 11.0);

    // The bounds read latitude, longitude, latitude, longitude, so the centre is (25.0 + 25.2) / 2
    // = 25.1 and (55.0 + 55.4) / 2 = 55.2. Starting at 17.5, the zoom ends on the upper limit.
    const std::optional<Flight> cluster = clusterFlight({25.0, 55.0, 25.2, 55.4}, 17.5);
    ASSERT_TRUE(cluster.has_value());
    EXPECT_DOUBLE_EQ(cluster->zoom, 18.0);
    EXPECT_NEAR(cluster->centre.lat, 25.1, 1e-9);
    EXPECT_NEAR(cluster->centre.lng, 55.2, 1e-9);
    // One corner that is not a number is enough to give no flight, so callers must test the
    // optional before they use it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(clusterFlight({nan, 55.0, 25.2, 55.4}, 12).has_value());
}

TEST(MapV2Rules, AFlightMovesEachCoordinateLinearlyAlongTheCurve) {
    EXPECT_DOUBLE_EQ(easeInOutCubic(0), 0);
    EXPECT_DOUBLE_EQ(easeInOutCubic(0.5), 0.5);
    EXPECT_DOUBLE_EQ(easeInOutCubic(1), 1);
    // The slow start is what tells the curve from a straight line, which would also pass the three
    // checks above.
    EXPECT_LT(easeInOutCubic(0.25), 0.25);
    // Half the time is also half the curve, so each value is the plain mean: 25.5, 55.5 and (10 +
    // 14) / 2 = 12.
    const Flight mid = flightAt({{25, 55}, 10}, {{26, 56}, 14}, 0.5);
    EXPECT_DOUBLE_EQ(mid.centre.lat, 25.5);
    EXPECT_DOUBLE_EQ(mid.centre.lng, 55.5);
    EXPECT_DOUBLE_EQ(mid.zoom, 12);
}

TEST(MapV2Rules, ClusterBadgesGrowWithTheirCountAndShortenThousands) {
    // The counts stand on both sides of each step: 9 and 10, 49 and 50, 149 and 150. From 150 the
    // side stays 58, and from 1000 only the label changes, to thousands with one decimal: 12345
    // gives 12.3k.
    const struct {
        int count;
        int side;
        const char* label;
    } cases[] = {{9, 40, "9"}, {10, 46, "10"}, {49, 46, "49"}, {50, 52, "50"}, {149, 52, "149"},
                 {150, 58, "150"}, {999, 58, "999"}, {1000, 58, "1.0k"}, {12345, 58, "12.3k"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clusterBadgeSide(c.count), c.side) << c.count;
        EXPECT_EQ(clusterBadgeLabel(c.count), QString::fromUtf8(c.label)) << c.count;
    }
}

TEST(MapV2Rules, PillsShowThePriceElseTheNameWithoutItsQuotedParts) {
    // Only the quoted part goes, so the spaces on both sides of it stay and two stand in a row.
    // Spaces at the ends are trimmed.
    EXPECT_EQ(shortName(QStringLiteral("Sobha \"Phase 2\" Tower")), QStringLiteral("Sobha  Tower"));
    // With the quoted part removed nothing would be left, so the full name is kept, quotes
    // included.
    EXPECT_EQ(shortName(QStringLiteral("\"Only quoted\"")), QStringLiteral("\"Only quoted\""));
    EXPECT_EQ(shortName(QStringLiteral("  Marina Vista ")), QStringLiteral("Marina Vista"));
    EXPECT_EQ(shortName(QStringLiteral("A \"b\" c \"d\"")), QStringLiteral("A  c"));

    // No price is set yet, so the label falls back to the shortened name; the price takes its
    // place as soon as there is one.
    projects::Project project;
    project.name = QStringLiteral("\"Launch\" Creek Gate");
    EXPECT_EQ(pillLabel(project), QStringLiteral("Creek Gate"));
    project.minPrice = 2'500'000;
    EXPECT_EQ(pillLabel(project), QStringLiteral("2.50M"));
}

TEST(MapV2Rules, MarkersOfTheSameKeyAreNumberedInOrder) {
    // The number counts earlier markers of the same key, not the place in the list: the second "7"
    // is third in the list but gets 1. This keeps ids apart when keys repeat.
    EXPECT_EQ(markerIds({QStringLiteral("7"), QStringLiteral("p-1"), QStringLiteral("7")}),
              (QStringList{QStringLiteral("mv2-7-0"), QStringLiteral("mv2-p-1-0"), QStringLiteral("mv2-7-1")}));
    EXPECT_EQ(selectionMarkerId(QStringLiteral("7")), QStringLiteral("mv2-sel-7"));
}

TEST(MapV2Rules, DetailSheetTexts) {
    // Ninety characters pass whole. Ninety-one are cut to 87 and an ellipsis, so a cut text has
    // 88, fewer than the longest uncut one.
    const QString ninety(90, u'x');
    const QString longer(91, u'y');
    projects::PaymentPlanItem item;
    item.title = longer;
    const QString cut = paymentSummary({item});
    EXPECT_EQ(cut.size(), 88);
    EXPECT_EQ(cut, QString(87, u'y') + QStringLiteral("…"));
    item.title = ninety;
    EXPECT_EQ(paymentSummary({item}), ninety);
    // The milestone stands in only when there is no title, and an empty plan gives an empty text.
    item.title.reset();
    item.milestone = QStringLiteral("On handover");
    EXPECT_EQ(paymentSummary({item}), QStringLiteral("On handover"));
    EXPECT_EQ(paymentSummary({}), QString());

    EXPECT_EQ(capitalised(QStringLiteral("freehold")), QStringLiteral("Freehold"));
    // Prices are rounded to whole numbers and carry no thousands separator.
    EXPECT_EQ(perSqftText(1999.6), QStringLiteral("AED 2000"));
    EXPECT_EQ(perSqftText(12345.2), QStringLiteral("AED 12345"));

    // A known status is matched whatever its case and gets a readable text. An unknown one is
    // still shown, in lower case, with known false and a tone of its own.
    const StatusBadge sold = statusBadge(QStringLiteral("SOLD_OUT"));
    EXPECT_EQ(sold.text, QStringLiteral("Sold out"));
    EXPECT_TRUE(sold.known);
    EXPECT_EQ(sold.tone, 1);
    const StatusBadge pre = statusBadge(QStringLiteral("Pre-Launch"));
    EXPECT_EQ(pre.text, QStringLiteral("pre-launch"));
    EXPECT_FALSE(pre.known);
    EXPECT_EQ(pre.tone, 3);

    EXPECT_EQ(percentText(0.424, false), QStringLiteral("42%"));
    // The flag wins over the fraction, so an unknown size shows an ellipsis and not 0%.
    // downloadProgress sets that flag for a total of zero or less, which also avoids dividing by
    // it.
    EXPECT_EQ(percentText(0, true), QStringLiteral("…"));
    EXPECT_EQ(downloadProgress(50, 200), std::make_pair(0.25, false));
    EXPECT_EQ(downloadProgress(50, 0), std::make_pair(0.0, true));
    EXPECT_EQ(downloadProgress(50, -1), std::make_pair(0.0, true));
}

TEST(MapV2Rules, SearchPanelAndCountTexts) {
    // The panel accounts for eight itself: 12 - 8 = 4 are left over, and exactly 8 needs no line.
    EXPECT_EQ(moreOnMap(12), QStringLiteral("+ 4 more on the map"));
    EXPECT_EQ(moreOnMap(8), QString());
    EXPECT_EQ(projectCount(3, true), QStringLiteral("3 projects"));
    EXPECT_EQ(projectCount(3, false), QStringLiteral("3 مشروعاً"));
    projects::Project project;
    // The dot appears only between two parts, so a missing developer or district leaves no stray
    // separator.
    EXPECT_EQ(metaLine(project), QString());
    project.districtName = QStringLiteral("Dubai Marina");
    EXPECT_EQ(metaLine(project), QStringLiteral("Dubai Marina"));
    project.developerName = QStringLiteral("Emaar");
    EXPECT_EQ(metaLine(project), QStringLiteral("Emaar • Dubai Marina"));
}

TEST(MapV2Rules, SearchedChipsKeepFortyAndPutSelectedOnesFirst) {
    FacetOptions developers;
    for (int i = 0; i < 100; ++i) {
        // Padding to three digits makes text order and number order agree, so the fortieth entry
        // is "Dev 039" either way.
        developers.push_back({QStringLiteral("Dev %1").arg(i, 3, 10, QLatin1Char('0')), 1});
    }
    FacetOptions shown = filteredChips(developers, {}, {});
    ASSERT_EQ(shown.size(), 40U);
    EXPECT_EQ(shown.back().value, QStringLiteral("Dev 039"));

    // "Dev 070" lies beyond the first forty and is put in front with a count of 0, making 41. "Dev
    // 003" is already among them and is not added twice.
    shown = filteredChips(developers, {}, {QStringLiteral("Dev 070"), QStringLiteral("Dev 003")});
    ASSERT_EQ(shown.size(), 41U);
    EXPECT_EQ(shown.front(), (FacetOption{QStringLiteral("Dev 070"), 0}));

    const FacetOptions areas = {{QStringLiteral("Business Bay"), 4},
                                           {QStringLiteral("Dubai Marina"), 9},
                                           {QStringLiteral("Marina Walk"), 2}};
    // The query is trimmed and its case ignored. "Business Bay" does not match but is selected, so
    // it stays on show, with 0 in place of its own count of 4.
    shown = filteredChips(areas, QStringLiteral("  MARINA "), {QStringLiteral("Business Bay")});
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0], (FacetOption{QStringLiteral("Business Bay"), 0}));
    EXPECT_EQ(shown[1].value, QStringLiteral("Dubai Marina"));
    EXPECT_EQ(shown[2].value, QStringLiteral("Marina Walk"));

    // Two selected values missing: the last inserted stands first.
    shown = filteredChips(areas, QStringLiteral("walk"), {QStringLiteral("A"), QStringLiteral("B")});
    ASSERT_EQ(shown.size(), 3U);
    EXPECT_EQ(shown[0].value, QStringLiteral("B"));
    EXPECT_EQ(shown[1].value, QStringLiteral("A"));

    // A count of zero is left off the label, which suits the selected chips that were added with
    // 0.
    EXPECT_EQ(chipLabel(QStringLiteral("Emaar"), 3), QStringLiteral("Emaar  3"));
    EXPECT_EQ(chipLabel(QStringLiteral("Emaar"), 0), QStringLiteral("Emaar"));
    // A value already present is taken out; a new one goes to the end, so the order of choosing is
    // kept.
    EXPECT_EQ(toggled({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a")), QStringList{QStringLiteral("b")});
    EXPECT_EQ(toggled({QStringLiteral("b")}, QStringLiteral("a")), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}


TEST(MapV2Rules, ActiveChipsFollowTheGroupsAndEachRemovesItsOwnValue) {
    const FiltersV2Ptr filters = FiltersV2::empty()->copyWith(
        {.minPrice = 2'500'000.0, .minPpsf = 800.0, .maxPpsf = 2000.0,
         .statuses = QStringList{QStringLiteral("sold_out"), QStringLiteral("pre-launch")},
         .areas = QStringList{QStringLiteral("Dubai Marina")}, .ownership = QStringList{QStringLiteral("freehold")},
         .handoverFrom = handover_range_v2::firstDay(2027), .handoverTo = handover_range_v2::lastDay(2028),
         .hasBrochure = true});
    // The checks below pick chips by position, so a new group placed before them would shift those
    // indices.
    std::vector<ActiveChip> chips = activeChips(*filters);
    QStringList labels;
    for (const ActiveChip& chip : chips) {
        labels.append(chip.label);
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("2.50M – Any AED"), QStringLiteral("PPSF 800 – 2000"),
                                   QStringLiteral("Sold out"), QStringLiteral("pre-launch"),
                                   QStringLiteral("Dubai Marina"), QStringLiteral("freehold"),
                                   QStringLiteral("Handover Q1 2027 – Q4 2028"), QStringLiteral("Has brochure")}));

    const FiltersV2Ptr withoutSoldOut = chips[2].remove(*filters);
    EXPECT_EQ(withoutSoldOut->statuses, QStringList{QStringLiteral("pre-launch")});
    // The count is per group, not per value: one status is left, so the status group still counts.
    // Removing the only area below does lower the count by one.
    EXPECT_EQ(withoutSoldOut->activeCount(), filters->activeCount());
    // Each removal starts from the full filters, not from the previous result, so the cases do not
    // depend on each other.
    const FiltersV2Ptr withoutPrice = chips[0].remove(*filters);
    EXPECT_FALSE(withoutPrice->minPrice.has_value());
    EXPECT_EQ(withoutPrice->minPpsf, 800.0);
    const FiltersV2Ptr withoutArea = chips[4].remove(*filters);
    EXPECT_TRUE(withoutArea->areas.isEmpty());
    EXPECT_EQ(withoutArea->activeCount(), filters->activeCount() - 1);
    // The handover range is a single chip, so removing it must clear the later end as well.
    EXPECT_FALSE(chips[6].remove(*filters)->handoverTo.has_value());
    EXPECT_FALSE(chips[7].remove(*filters)->hasBrochure);
    EXPECT_TRUE(activeChips(*FiltersV2::empty()).empty());
}
