// The map filter editor offscreen: a dialog on a window 840 wide and a bottom sheet at 839, presets that
// re-create the amount fields, typed amounts that disable applying, the payment check's "Apply".
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "screens/maps_v3/filters/maps_v3_amount_range.h"
#include "screens/maps_v3/filters/maps_v3_filter_editor.h"
#include "screens/maps_v3/filters/maps_v3_filter_sheet.h"
#include "support/wait_until.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "utils/json_read.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

MapsV3FilterEditorInputs someProjects() {
    MapsV3Projects projects;
    for (const std::string_view json :
         {R"({"id":"a","name":"Alpha","developer":"Emaar","startingPriceAed":1500000})",
          R"({"id":"b","name":"Beta","developer":"Sobha","startingPriceAed":4500000,"pricePerSqftAed":2100})"}) {
        projects.push_back(MapsV3Project::fromJson(json_read::asObject(json_read::parse(json))));
    }
    MapsV3FilterEditorInputs inputs;
    inputs.projects = makeProjectList(std::move(projects));
    inputs.catalogueReady = true;
    return inputs;
}

SelectChip* chip(QWidget* root, const QString& label) {
    for (SelectChip* candidate : root->findChildren<SelectChip*>()) {
        if (candidate->label() == label) {
            return candidate;
        }
    }
    return nullptr;
}

void tap(TapControl* control) {
    ASSERT_NE(control, nullptr);
    control->activate();
    QCoreApplication::processEvents();  // the editor redraws after the tap
    QCoreApplication::processEvents();
}

QCoro::Task<void> show(QPointer<QWidget> window, std::optional<std::optional<MapsV3Filters>>* out) {
    QCoro::Task<std::optional<MapsV3Filters>> showing = maps_v3_filter_sheet::showMapsV3FilterSheet(window, someProjects());
    std::optional<MapsV3Filters> filters = co_await std::move(showing);
    out->emplace(std::move(filters));
}

}  // namespace

TEST(MapsV3FilterSheet, DialogFrom840AndBottomSheetBelow) {
    for (const int width : {839, 840}) {
        QWidget window;
        window.resize(width, 900);
        window.show();
        std::optional<std::optional<MapsV3Filters>> result;
        show(&window, &result);
        MapsV3FilterEditor* editor = nullptr;
        test_wait::until([&] { return (editor = window.findChild<MapsV3FilterEditor*>()) != nullptr; });
        ASSERT_NE(editor, nullptr);
        const QPointer<MapsV3FilterEditor> first(editor);  // goes with its dialog or sheet
        EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>() != nullptr, width >= 840) << width;
        EXPECT_EQ(window.findChild<ZeltoBottomSheet*>() != nullptr, width < 840) << width;
        tap(chip(editor, QStringLiteral("AED 3M+")));
        Q_EMIT editor->applied();
        test_wait::until([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value()) << width;
        ASSERT_TRUE(*result) << "applied " << width;
        EXPECT_EQ((*result)->minPrice, 3'000'000);

        // Closed: no filters.
        result.reset();
        show(&window, &result);
        editor = nullptr;  // the first one may be gone by now
        test_wait::until([&] {
            for (MapsV3FilterEditor* shown : window.findChildren<MapsV3FilterEditor*>()) {
                if (shown != first.data() && shown->isVisible()) {
                    editor = shown;
                    return true;
                }
            }
            return false;
        });
        ASSERT_NE(editor, nullptr) << "no second editor shown at " << width;
        Q_EMIT editor->closed();
        test_wait::until([&] { return result.has_value(); });
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(*result);
    }
}

TEST(MapsV3FilterSheet, PresetsTypedAmountsAndThePaymentCheck) {
    MapsV3FilterEditor editor(someProjects());
    editor.resize(900, 1200);
    editor.show();
    EXPECT_TRUE(editor.twoColumns());
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Show results (2)"));

    tap(chip(&editor, QStringLiteral("AED 1M\u20133M")));
    MapsV3AmountRange* price = editor.range(MapsV3AmountSection::price);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->objectName(), QStringLiteral("price-1")) << "a fresh control";
    EXPECT_EQ(price->minField()->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(price->maxField()->text(), QStringLiteral("3,000,000"));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Matching projects: 1"));

    MapsV3AmountRange* perFoot = editor.range(MapsV3AmountSection::pricePerSqft);
    QTest::keyClicks(perFoot->minField()->lineEdit(), QStringLiteral("5"));
    QTest::keyClicks(perFoot->maxField()->lineEdit(), QStringLiteral("3"));
    QCoreApplication::processEvents();
    EXPECT_EQ(perFoot->errorLabel()->text(), QStringLiteral("Minimum must not exceed maximum."));
    EXPECT_FALSE(editor.applyButton()->isEnabled());
    EXPECT_EQ(editor.range(MapsV3AmountSection::pricePerSqft), perFoot) << "typing keeps the control";
    QTest::keyClicks(perFoot->maxField()->lineEdit(), QStringLiteral("0"));  // 30
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.applyButton()->isEnabled());

    tap(chip(&editor, QStringLiteral("Monthly instalments")));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Apply to check payment filters"));
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Apply"));

    editor.resize(600, 1200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(editor.twoColumns());
}
