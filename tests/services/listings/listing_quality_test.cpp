// The listing wizard's quality rows, step ticks, completion, readiness and field messages.
#include "services/listings/listing_wizard_form.h"

#include <gtest/gtest.h>

using listing_quality::fieldMessage;
using listing_quality::qualityChecks;
using listing_quality::readyToSubmit;
using listing_quality::stepComplete;

namespace {

// A standard listing that passes every required check.
ListingWizardForm readyForm() {
    // starting() supplies the currency and the emirate, which are not set below. Title,
    // description and image count sit exactly on their minimums of 20, 250 and 5, so removing one
    // character or image makes the form fail.
    auto form = ListingWizardForm::starting(QStringLiteral("standard"), QStringLiteral("en"));
    form.setText(ListingField::title, QString(20, QLatin1Char('t')));
    form.setText(ListingField::description, QString(250, QLatin1Char('d')));
    form.setText(ListingField::sizeSqft, QStringLiteral("1200"));
    form.setText(ListingField::community, QStringLiteral("Dubai Marina"));
    form.selectedPortals = {QStringLiteral("bayut")};
    form.existingImageCount = 5;
    return form;
}

}  // namespace

TEST(ListingQuality, StartingValuesFollowTheLanguage) {
    const auto english = ListingWizardForm::starting(QStringLiteral("pocket"), QStringLiteral("en"));
    EXPECT_EQ(english.text(ListingField::currency), QStringLiteral("AED"));
    EXPECT_EQ(english.text(ListingField::emirate), QStringLiteral("Dubai"));
    EXPECT_TRUE(english.text(ListingField::title).isEmpty());
    const auto arabic = ListingWizardForm::starting(QStringLiteral("pocket"), QStringLiteral("ar"));
    // Only the inequality is checked: the Arabic form starts with a different emirate text,
    // whatever its wording.
    EXPECT_NE(arabic.text(ListingField::emirate), QStringLiteral("Dubai"));
    EXPECT_EQ(arabic.text(ListingField::currency), QStringLiteral("AED")) << "a code, not a word";
}

TEST(ListingQuality, RowsCountAndDetail) {
    auto form = readyForm();
    // The raw text has 22 characters, 2 + 19 + 1. Trimming leaves 19, so the row fails and shows
    // 19/20.
    form.setText(ListingField::title, QStringLiteral("  ") + QString(19, QLatin1Char('x')) + QStringLiteral(" "));
    // Stored and newly picked images are added together: 3 + 2 gives the 5/5 expected below.
    form.existingImageCount = 3;
    form.newImages = {QStringLiteral("/a.jpg"), QStringLiteral("/b.jpg")};
    // Text that is not a number fails the size row, yet the detail repeats it as typed.
    form.setText(ListingField::sizeSqft, QStringLiteral("big"));
    form.selectedPortals = {QStringLiteral("bayut"), QStringLiteral("property_finder")};
    const auto rows = qualityChecks(form, QStringLiteral("en"));
    // An assertion rather than an expectation, because the lines below index up to rows[6].
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[0], (ZeltoListingValidationResult{"Title minimum 20 characters", false, "19/20"}));
    EXPECT_EQ(rows[1], (ZeltoListingValidationResult{"Description minimum 250 characters", true, "250/250"}));
    EXPECT_EQ(rows[2], (ZeltoListingValidationResult{"At least 5 images", true, "5/5"}));
    EXPECT_EQ(rows[3], (ZeltoListingValidationResult{"Size greater than 0", false, "big"}));
    EXPECT_EQ(rows[5].detail, QStringLiteral("Bayut, Property Finder"));
    // The form is not off-plan, so the developer advice counts as met even though none of its
    // three fields is filled.
    EXPECT_EQ(rows[6], (ZeltoListingValidationResult{"Developer / project / handover encouraged for off-plan listings",
                                                     true, "Ready listing"}));

    // With nothing entered, the details fall back to a dash instead of an empty text.
    form.setText(ListingField::sizeSqft, QString());
    form.selectedPortals.clear();
    const auto blank = qualityChecks(form, QStringLiteral("en"));
    EXPECT_EQ(blank[3].detail, QStringLiteral("-"));
    EXPECT_EQ(blank[5].detail, QStringLiteral("-"));
    // An emoji is two UTF-16 units.
    form.setText(ListingField::title, QString(18, QLatin1Char('x')) + QString::fromUtf8("🏠"));
    // 18 letters plus the 2 units of the emoji make exactly 20, so length is counted in QString
    // units, not in visible characters.
    EXPECT_TRUE(listing_quality::titleOk(form));
}

TEST(ListingQuality, OffPlanAdviceCountsInCompletionOnly) {
    auto form = readyForm();
    form.completionStatus = QStringLiteral("off_plan");
    const auto rows = qualityChecks(form, QStringLiteral("en"));
    EXPECT_FALSE(rows[6].ok);
    EXPECT_EQ(rows[6].detail, QStringLiteral("Recommended"));
    // The failed seventh row is advice: it lowers the percentage but does not block submission.
    EXPECT_TRUE(readyToSubmit(form));
    // Six of seven rows are met: 6 / 7 is 85.7 percent, rounded to 86.
    EXPECT_EQ(listing_quality::percent(listing_quality::completion(rows)), 86);
    // An empty list gives 0, so completion must not divide by the number of rows without checking
    // it.
    EXPECT_EQ(listing_quality::percent(listing_quality::completion({})), 0);

    // Developer, project and handover date are filled together, which turns the last row true and
    // gives 7 of 7.
    form.setText(ListingField::developer, QStringLiteral("Emaar"));
    form.setText(ListingField::projectName, QStringLiteral("Creek"));
    form.setText(ListingField::handoverDate, QStringLiteral("2028-01-01"));
    EXPECT_EQ(listing_quality::percent(listing_quality::completion(qualityChecks(form, QStringLiteral("en")))), 100);
}

TEST(ListingQuality, ChannelsByListingType) {
    auto form = readyForm();
    form.selectedPortals = {QStringLiteral("zelto")};
    EXPECT_FALSE(listing_quality::channelsOk(form)) << "a standard listing needs an outside portal";
    EXPECT_FALSE(stepComplete(form, QStringLiteral("route")));
    // The same portal selection becomes valid once the type changes, so a change of type calls for
    // the channels to be judged again.
    form.listingType = QStringLiteral("pocket");
    EXPECT_TRUE(listing_quality::channelsOk(form));
    form.selectedPortals = {QStringLiteral(" Bayut ")};
    EXPECT_FALSE(listing_quality::channelsOk(form));
}

TEST(ListingQuality, ReadinessAndStepTicks) {
    // Each row alters one field of a ready form. The flag is expected both from the step that owns
    // the field and from overall readiness, so a fault in one step has to block submission as
    // well.
    const struct {
        ListingField field;
        const char* value;
        const char* step;
        bool ok;
    } rows[] = {
        {ListingField::latitude, "north", "location", false}, {ListingField::latitude, "95", "location", false},
        {ListingField::latitude, "-90", "location", true},     {ListingField::longitude, "180.5", "location", false},
        {ListingField::longitude, "55.27", "location", true},  {ListingField::bedrooms, "2.5", "pricing", false},
        {ListingField::bedrooms, "", "pricing", true},         {ListingField::bathrooms, "3", "pricing", true},
        {ListingField::sizeSqft, "0", "pricing", false},       {ListingField::emirate, " ", "location", false},
        {ListingField::description, "short", "basics", false},
    };
    // The rows cover the edges: latitude -90 is still valid and 95 is not, longitude 180.5 is too
    // large, blank bedrooms pass while 2.5 does not, and an emirate of one space counts as
    // missing.
    for (const auto& row : rows) {
        // A new form for each row keeps a bad value from one row out of the next.
        auto form = readyForm();
        form.setText(row.field, QString::fromUtf8(row.value));
        EXPECT_EQ(stepComplete(form, QString::fromUtf8(row.step)), row.ok) << row.value;
        EXPECT_EQ(readyToSubmit(form), row.ok) << row.value;
    }
    auto form = readyForm();
    EXPECT_TRUE(stepComplete(form, QStringLiteral("review")));
    EXPECT_TRUE(stepComplete(form, QStringLiteral("marketing")));
    // An unknown step name is reported as not complete, so a mistyped step never shows a tick.
    EXPECT_FALSE(stepComplete(form, QStringLiteral("other")));
    // One image below the minimum of 5 fails both the media step and readiness.
    form.existingImageCount = 4;
    EXPECT_FALSE(stepComplete(form, QStringLiteral("media")));
    EXPECT_FALSE(readyToSubmit(form));
}

TEST(ListingQuality, FieldMessages) {
    // Rules left out of a designated initialiser keep their defaults, so each set switches on just
    // the checks it names.
    const ListingFieldRules title{.required = true, .minLength = 20};
    const ListingFieldRules size{.required = true, .numberGreaterThanZero = true};
    // Not required, so an empty text gives no message, while "2.5" is refused for not being a
    // whole number.
    const ListingFieldRules rooms{.integer = true};
    // The limit applies to the absolute value: -95 exceeds 90 and is refused, -25.2 passes.
    const ListingFieldRules latitude{.numeric = true, .absoluteLimit = 90.0};
    const struct {
        const char* text;
        const ListingFieldRules* rules;
        const char* message;
    } rows[] = {
        {"", &title, "Required"},         {"twelve chars", &title, "Minimum 20 characters"},
        {"", &size, "Required"},          {"0", &size, "Enter a number greater than 0"},
        {"abc", &size, "Enter a number greater than 0"}, {"2.5", &rooms, "Enter a valid number"},
        {"3", &rooms, ""},                {"", &rooms, ""},
        {"-95", &latitude, "Enter a valid number"}, {"-25.2", &latitude, ""},
    };
    // An empty message means the text is accepted. The empty title shows the order of checks: it
    // reports "Required", not the minimum length, which "twelve chars" with its 12 characters
    // gets.
    for (const auto& row : rows) {
        EXPECT_EQ(fieldMessage(QString::fromUtf8(row.text), *row.rules), QString::fromUtf8(row.message)) << row.text;
    }
}
