// The classic filter panel's rules without a window: option merging, chips, statuses, typed numbers and
// their order, the sliders' steps, the handover presets on the test clock and the picker's search.
#include "screens/maps/filters/advanced_filter_panel.h"
#include "screens/maps/filters/filter_options.h"
#include "screens/maps/filters/filter_tab_rules.h"
#include "support/manual_clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

namespace rules = maps::filter_rules;
using projects::Project;

// Fields not passed here keep the defaults of Project. The district defaults to nullopt, so a test
// can leave it out.
Project projectWith(QStringList unitTypes, std::optional<QString> developer, std::optional<QString> district = {}) {
    Project project;
    project.unitTypes = std::move(unitTypes);
    project.developerName = std::move(developer);
    project.districtName = std::move(district);
    return project;
}

TEST(FilterOptions, MergesProjectTextsIntoTheFixedListsWithoutCaseAndSortsThem) {
    const map_shared::FilterOptions none = map_shared::buildFilterOptions(QList<Project>{});
    // With no projects the unit types are just the fixed entries, while districts and developers,
    // which come from the projects alone, stay empty.
    EXPECT_EQ(none.unitTypes.size(), 12);
    EXPECT_TRUE(none.districts.isEmpty());
    EXPECT_TRUE(none.developers.isEmpty());
    EXPECT_EQ(none.ownership, (QStringList{"Freehold", "Leasehold"}));
    EXPECT_EQ(none.unitTypes.first(), QStringLiteral("1 BR"));

    // The texts differ in case and padding on purpose. " penthouse " meets the fixed "Penthouse",
    // "Sky villa" is new, "sky VILLA" repeats it and the blank entries count for nothing, so the
    // 12 fixed types become 13.
    const QList<Project> projects{
        projectWith({" penthouse ", "Sky villa"}, QStringLiteral("Emaar  "), QStringLiteral("Dubai Marina")),
        projectWith({"sky VILLA", "  "}, QStringLiteral("EMAAR"), QStringLiteral("   ")),
    };
    const map_shared::FilterOptions options = map_shared::buildFilterOptions(projects);
    EXPECT_EQ(options.unitTypes.size(), 13);
    EXPECT_EQ(options.unitTypes.count(QStringLiteral("Penthouse")), 1);
    // indexOf gives -1 for a missing entry, so the ASSERT stops the test before at(sky - 1) could
    // leave the list. The new type is sorted in among the fixed ones, between "Retail" and
    // "Studio", not appended.
    const auto sky = options.unitTypes.indexOf(QStringLiteral("Sky villa"));
    ASSERT_GE(sky, 0);
    EXPECT_EQ(options.unitTypes.at(sky - 1), QStringLiteral("Retail"));
    EXPECT_EQ(options.unitTypes.at(sky + 1), QStringLiteral("Studio"));
    // "Emaar  " is trimmed and "EMAAR" folds into it, so the first spelling stays. The second
    // project's blank district adds no entry.
    EXPECT_EQ(options.developers, QStringList{"Emaar"});
    EXPECT_EQ(options.districts, QStringList{"Dubai Marina"});
    // The shared-record form gives the same lists.
    QList<std::shared_ptr<const Project>> shared;
    for (const Project& p : projects) {
        shared.append(std::make_shared<const Project>(p));
    }
    EXPECT_EQ(map_shared::buildFilterOptions(shared), options);
    // The base list is sorted even when there is nothing to merge into it.
    EXPECT_EQ(map_shared::mergeOptions({"Office", "Duplex"}, {}), (QStringList{"Duplex", "Office"}));
}

TEST(FilterRules, ChipsCompareWithoutCaseAndReportTheNewSelection) {
    const QStringList selection{"pool", "Gym"};
    EXPECT_TRUE(rules::chipSelected(selection, QStringLiteral("Pool")));
    // Toggling "Pool" removes the stored "pool", because the match ignores case. A value not yet
    // in the list goes to the end, and the others keep their order and spelling.
    EXPECT_EQ(rules::toggleChip(selection, QStringLiteral("Pool")), QStringList{"Gym"});
    EXPECT_EQ(rules::toggleChip(selection, QStringLiteral("Spa")), (QStringList{"pool", "Gym", "Spa"}));
    // Choosing the selected value again clears it, while another value replaces it.
    EXPECT_EQ(rules::toggleSingle(QStringLiteral("Freehold"), QStringLiteral("Freehold")), std::nullopt);
    EXPECT_EQ(rules::toggleSingle(QStringLiteral("Freehold"), QStringLiteral("Leasehold")), QStringLiteral("Leasehold"));
}

TEST(FilterRules, StatusChipsKeepTheListAndTheSoldOutSwitchInStep) {
    projects::ProjectFilters filters;
    rules::toggleStatus(filters, QStringLiteral("available"));
    rules::toggleStatus(filters, QStringLiteral("launch"));
    EXPECT_EQ(filters.statuses, (QStringList{"available", "launch"}));
    // The single status is filled when exactly one status is selected. With two it is nullopt, and
    // once "launch" is taken out again it becomes "available".
    EXPECT_EQ(filters.status, std::nullopt);
    rules::toggleStatus(filters, QStringLiteral("launch"));
    EXPECT_EQ(filters.status, QStringLiteral("available"));

    // While the sold-out chip is selected the switch reads as on but is locked, since turning it
    // off would contradict the chip.
    rules::toggleStatus(filters, QStringLiteral("sold_out"));
    EXPECT_TRUE(rules::soldOutSwitchOn(filters));
    EXPECT_FALSE(rules::soldOutSwitchEnabled(filters));
    rules::toggleStatus(filters, QStringLiteral("sold_out"));
    // Taking the chip away does not take the sold-out projects away: includeSoldOut stays set, so
    // the switch is still on, and it can be used again.
    EXPECT_TRUE(filters.includeSoldOut);
    EXPECT_TRUE(rules::soldOutSwitchOn(filters));
    EXPECT_TRUE(rules::soldOutSwitchEnabled(filters));
}

TEST(FilterRules, TypedNumbers) {
    struct Case {
        const char* text;
        std::optional<double> whole;
        std::optional<double> decimal;
    };
    // Commas are dropped before reading, so "1,250.5" is 1250.5 as a decimal. A point makes the
    // whole-number form fail instead of rounding, and a second point fails both. Leading zeros do
    // no harm.
    const Case cases[] = {
        {"1,500,000", 1'500'000, 1'500'000},
        {"  ", std::nullopt, std::nullopt},
        {"12.5", std::nullopt, 12.5},
        {"1,250.5", std::nullopt, 1250.5},
        {"1.2.3", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"007", 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(rules::parseWhole(QString::fromUtf8(c.text)), c.whole);
        EXPECT_EQ(rules::parseDecimal(QString::fromUtf8(c.text)), c.decimal);
    }
    // Halves round away from zero on both sides, so 12.5 gives 13 and -12.5 gives -13. No value
    // gives an empty text, not "0".
    EXPECT_EQ(rules::wholeText(12.5), QStringLiteral("13"));
    EXPECT_EQ(rules::wholeText(-12.5), QStringLiteral("-13"));
    EXPECT_EQ(rules::wholeText(std::nullopt), QString());

    std::optional<double> min = 900;
    std::optional<double> max = 600;
    // The result tells whether the two were swapped: 900 and 600 come back as 600 and 900.
    EXPECT_TRUE(rules::normalizeMinMax(min, max));
    EXPECT_EQ(min, 600);
    EXPECT_EQ(max, 900);
    // With one side open there is no order to check, so nothing is swapped.
    std::optional<double> onlyMin = 3'000'000;
    std::optional<double> noMax;
    EXPECT_FALSE(rules::normalizeMinMax(onlyMin, noMax));
}

TEST(FilterRules, SlidersMoveInStepsAndClampTheirThumbs) {
    // The two cases cover both directions: 1,130,000 goes up to its step and 1,149 goes down, so
    // snapping rounds and does not just cut.
    EXPECT_EQ(rules::kPriceSlider.snap(1'130'000), 1'250'000);
    EXPECT_EQ(rules::kAreaSlider.snap(1'149), 1'100);
    // A value beyond the track puts the thumb at the nearer end, here 50,000,000 and 0.
    EXPECT_EQ(rules::kPriceSlider.thumb(60'000'000), 50'000'000);
    EXPECT_EQ(rules::kPriceSlider.thumb(-5), 0);
}

TEST(FilterRules, HandoverPresetsFollowTheTestClock) {
    ManualClock clock(QDateTime(QDate(2026, 6, 15), QTime(10, 30), Qt::LocalTime));
    // The override needs a name to last for the whole test. Declared after the clock, it is
    // destroyed before the clock it points to.
    const ScopedClockOverride override(clock);
    const dart::DartDateTime now = dart::DartDateTime::now();
    const QList<rules::HandoverPreset> presets = rules::handoverPresets(now);
    // The checks below index up to presets[3], so a shorter list has to stop the test here.
    ASSERT_EQ(presets.size(), 4);
    QStringList labels;
    for (const auto& preset : presets) {
        labels.append(preset.label);
    }
    EXPECT_EQ(labels, (QStringList{"Ready now", "2026", "2027", "2028+"}));
    // "Ready now" has no start and ends at the current moment, in Q2 for 15 June. The year presets
    // run from Q1 to Q4, and the last one has no end.
    EXPECT_EQ(presets[0].from, std::nullopt);
    EXPECT_EQ(presets[0].to, now);
    EXPECT_EQ(rules::quarterText(presets[0].to), QStringLiteral("Q2 2026"));
    EXPECT_EQ(rules::quarterText(presets[1].from), QStringLiteral("Q1 2026"));
    EXPECT_EQ(rules::quarterText(presets[1].to), QStringLiteral("Q4 2026"));
    EXPECT_EQ(presets[3].to, std::nullopt);
    EXPECT_EQ(rules::quarterText(presets[3].from), QStringLiteral("Q1 2028"));
    // These two dates sit on either side of a quarter's border: 30 September is still Q3, 1
    // October is already Q4.
    EXPECT_EQ(rules::quarterText(rules::localMidnight(QDate(2027, 9, 30))), QStringLiteral("Q3 2027"));
    EXPECT_EQ(rules::quarterText(rules::localMidnight(QDate(2027, 10, 1))), QStringLiteral("Q4 2027"));
    EXPECT_EQ(rules::quarterText(std::nullopt), std::nullopt);
    // The range is counted in whole years from the clock's year: 2026 - 5 gives 1 January 2021 and
    // 2026 + 15 gives 1 January 2041.
    EXPECT_EQ(rules::pickerFirstDate(now), QDate(2021, 1, 1));
    EXPECT_EQ(rules::pickerLastDate(now), QDate(2041, 1, 1));
}

TEST(FilterRules, PickerSearchAndPanelTexts) {
    const QStringList districts{"Business Bay", "Dubai Marina", "Marina Gate"};
    // The search matches anywhere in the name and ignores case, and the matches keep the list's
    // order. An empty search returns the whole list.
    EXPECT_EQ(rules::pickerMatches(districts, QStringLiteral("MAR")), (QStringList{"Dubai Marina", "Marina Gate"}));
    EXPECT_EQ(rules::pickerMatches(districts, QString()), districts);
    EXPECT_TRUE(rules::pickerMatches(districts, QStringLiteral(" marina")).contains(QStringLiteral("Dubai Marina")));
    EXPECT_TRUE(rules::pickerMatches(districts, QStringLiteral("zzz")).isEmpty());
    EXPECT_EQ(rules::pickerTitle(QStringLiteral("District")), QStringLiteral("Select District"));
    // The hint puts the label in lower case, while the title keeps it as given.
    EXPECT_EQ(rules::pickerHint(QStringLiteral("Developer")), QStringLiteral("Search developer…"));
    EXPECT_EQ(maps::AdvancedFilterPanel::mainButtonText(0), QStringLiteral("Show 0 results"));
    EXPECT_EQ(maps::AdvancedFilterPanel::mainButtonText(1), QStringLiteral("Show 1 result"));
    EXPECT_EQ(maps::AdvancedFilterPanel::mainButtonText(2), QStringLiteral("Show 2 results"));
}

TEST(FilterRules, ThePickerOpensAt70PercentAndIsDraggedBetween40And92) {
    EXPECT_EQ(rules::pickerOpenHeight(1000), 700);
    const struct {
        // Positive values drag the picker down and make it lower, negative ones make it taller.
        int draggedDown;
        int height;
    } cases[] = {{0, 700}, {-150, 850}, {-400, 920}, {250, 450}, {500, 400}};
    // Traced from 700 in a space of 1000: 150 up gives 850, 400 up would give 1100 and stops at
    // 920, and 500 down would give 200 and stops at 400.
    for (const auto& c : cases) {
        EXPECT_EQ(rules::pickerDraggedHeight(1000, 700, c.draggedDown), c.height) << c.draggedDown;
    }
}

}  // namespace
