// The brand colour picker and the chip input: their rules (adding, duplicates, the full list's toast,
// exact removal, suggestions) and the controls offscreen handing new lists to their owner.
#include "components/media/yevo_brand_input_rules.h"
#include "components/media/yevo_chip_input.h"
#include "components/media/yevo_color_picker.h"
#include "models/social/yevo_brand_colors.h"
#include "ui/controls/tap_control.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Checks the brand inputs on two levels: rule functions fed plain lists, then real controls driven
// through their accessible names. A rule's add answers with an optional new list plus a hint for
// the interface (a toast, or whether to clear the field); no list means nothing changed. The
// controls pass a new list to the callback given at construction but keep their own, so later
// clicks start again from the constructor's values.
const QStringList kFive{QStringLiteral("#FF5A1F"), QStringLiteral("#02023F"), QStringLiteral("#35C9B7"),
                        QStringLiteral("#FFB547"), QStringLiteral("#F4A261")};

// Searches the whole tree below root and returns the first control whose accessible name matches
// exactly, letter case included, or nullptr. Rewording an accessible name in the controls
// therefore breaks these lookups.
TapControl* brandControl(const QWidget* root, const QString& name) {
    for (TapControl* control : root->findChildren<TapControl*>()) {
        if (control->accessibleName() == name) {
            return control;
        }
    }
    return nullptr;
}

}  // namespace

TEST(YevoColorPickerRules, AddsOnceUpToTheMaximumAndRemovesExactly) {
    using namespace yevo_color_picker_rules;
    const Added added = add({QStringLiteral("#02023F")}, 0xFF35C9B7, 5);
    EXPECT_EQ(added.colors, (QStringList{QStringLiteral("#02023F"), QStringLiteral("#35C9B7")}));
    // The held entry is lower case while the number 0xFF35C9B7 is spelled #35C9B7, so the
    // duplicate check has to ignore letter case.
    const Added lowerTwin = add({QStringLiteral("#35c9b7")}, 0xFF35C9B7, 5);
    EXPECT_FALSE(lowerTwin.colors);
    EXPECT_TRUE(lowerTwin.toast.isEmpty()) << "a held colour does nothing, silently";
    // 0xFF111418 is not among the five, so the limit is what stops it; unlike a duplicate, this
    // refusal carries a toast, with the maximum in its text.
    const Added full = add(kFive, 0xFF111418, 5);
    EXPECT_FALSE(full.colors);
    EXPECT_EQ(full.toast, QStringLiteral("Up to 5 brand colors"));
    // Removal compares exactly, unlike adding: of two spellings of one colour only the one named
    // goes.
    EXPECT_EQ(remove({QStringLiteral("#35c9b7"), QStringLiteral("#35C9B7")}, QStringLiteral("#35c9b7")),
              QStringList{QStringLiteral("#35C9B7")});
    // 384 is 24 + 360, one full turn further.
    EXPECT_EQ(yevoColorToHex(customColor(24)), yevoColorToHex(customColor(384))) << "the hue wraps";
    EXPECT_EQ(customColor(0) >> 24U, 0xFFU);
    EXPECT_TRUE(wantsBlackLabel(0xFFFFFFFF));
    EXPECT_FALSE(wantsBlackLabel(0xFFFFB547)) << "luminance 0.55: the theme's foreground";
    EXPECT_FALSE(wantsBlackLabel(0xFF02023F));
}

TEST(YevoChipRules, AddsTrimmedOnceAndShowsSixSuggestions) {
    using namespace yevo_chip_rules;
    const Added trimmed = add({}, QStringLiteral("  Dubai Marina  "));
    EXPECT_EQ(trimmed.values, QStringList{QStringLiteral("Dubai Marina")});
    EXPECT_TRUE(trimmed.clearField);
    const Added twin = add({QStringLiteral("Dubai Marina")}, QStringLiteral("dubai marina"));
    EXPECT_FALSE(twin.values);
    EXPECT_TRUE(twin.clearField) << "a duplicate still clears the field";
    const Added blank = add({}, QStringLiteral("   "));
    EXPECT_FALSE(blank.values);
    EXPECT_FALSE(blank.clearField) << "a blank field keeps its text";
    EXPECT_EQ(remove({QStringLiteral("A"), QStringLiteral("a")}, QStringLiteral("a")), QStringList{QStringLiteral("A")});

    QStringList eight;
    for (int i = 1; i <= 8; ++i) {
        eight << QStringLiteral("Area %1").arg(i);
    }
    EXPECT_EQ(visibleSuggestions(eight, {}).size(), 6);
    // Chosen values are dropped before the cut to six: of eight, Area 1 goes, seven remain and
    // Area 2 to Area 7 show. Cutting first would leave five.
    const QStringList shown = visibleSuggestions(eight, {QStringLiteral("AREA 1")});
    EXPECT_EQ(shown.first(), QStringLiteral("Area 2")) << "a chosen suggestion disappears in any letter case";
    EXPECT_EQ(shown.size(), 6);
}

TEST(YevoBrandInputs, ControlsHandNewListsToTheirOwner) {
    // The callback writes here by reference, so the list is declared before the picker and
    // outlives it.
    QStringList pickerLists;
    YevoColorPicker picker({QStringLiteral("#02023F")}, [&](const QStringList& colors) { pickerLists = colors; }, 5);
    picker.show();
    TapControl* swatch = brandControl(&picker, QStringLiteral("#35C9B7"));
    ASSERT_NE(swatch, nullptr);
    swatch->activate();
    EXPECT_EQ(pickerLists, (QStringList{QStringLiteral("#02023F"), QStringLiteral("#35C9B7")}));
    EXPECT_EQ(picker.colors(), QStringList{QStringLiteral("#02023F")}) << "controlled: the owner sets the list";
    brandControl(&picker, QStringLiteral("Remove #02023F"))->activate();
    // The previous call left two colours here, so an empty list proves the callback ran again,
    // with the only held colour removed.
    EXPECT_TRUE(pickerLists.isEmpty());
    picker.setHue(200);
    brandControl(&picker, QStringLiteral("Add"))->activate();
    // #35C9B7 is absent because the owner never set the earlier list back: the picker adds to its
    // one original colour.
    EXPECT_EQ(pickerLists, (QStringList{QStringLiteral("#02023F"), yevoColorToHex(yevo_color_picker_rules::customColor(200))}));

    QStringList chipLists;
    YevoChipInput chips({QStringLiteral("Dubai Marina")}, [&](const QStringList& values) { chipLists = values; },
                        QStringLiteral("Service area"), {QStringLiteral("Downtown Dubai"), QStringLiteral("dubai marina")});
    chips.show();
    EXPECT_EQ(chips.field()->maxLength(), 60);
    EXPECT_EQ(brandControl(&chips, QStringLiteral("Add dubai marina")), nullptr) << "already a value";
    chips.field()->setText(QStringLiteral("  JVC "));
    brandControl(&chips, QStringLiteral("Add Service area"))->activate();
    EXPECT_EQ(chipLists, (QStringList{QStringLiteral("Dubai Marina"), QStringLiteral("JVC")}));
    EXPECT_TRUE(chips.field()->text().isEmpty());
    brandControl(&chips, QStringLiteral("Add Downtown Dubai"))->activate();
    EXPECT_EQ(chipLists, (QStringList{QStringLiteral("Dubai Marina"), QStringLiteral("Downtown Dubai")}));
    TapControl* label = brandControl(&chips, QStringLiteral("Dubai Marina"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isInteractive()) << "only the close mark removes a value";
    brandControl(&chips, QStringLiteral("Remove Dubai Marina"))->activate();
    EXPECT_TRUE(chipLists.isEmpty());
}
