// The map filter editor offscreen: a dialog on a window 840 wide and a bottom sheet at 839, presets that
// re-create the amount fields, typed amounts that disable applying, the payment check's "Apply".
#include "components/date_range/date_range_picker.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_controls.h"
#include "probes/contrast_probe.h"
#include "screens/maps_v3/filters/maps_v3_amount_range.h"
#include "screens/maps_v3/filters/maps_v3_facet_picker.h"
#include "ui/app_theme/kivo_palette.h"
#include "screens/maps_v3/filters/maps_v3_filter_editor.h"
#include "screens/maps_v3/filters/maps_v3_filter_sheet.h"
#include "support/wait_until.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/json_read.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The expected counts come from these two: Alpha costs 1.5 million and has no price per square
// foot, Beta costs 4.5 million. Neither names a status, which is why the "Ready" chip matches 0 of
// them.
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

// Compares the whole label, including the en dash in a price range, and gives the first match. A
// missing chip gives null, which tap() reports.
SelectChip* chip(QWidget* root, const QString& label) {
    for (SelectChip* candidate : root->findChildren<SelectChip*>()) {
        if (candidate->label() == label) {
            return candidate;
        }
    }
    return nullptr;
}

void tap(TapControl* control) {
    // ASSERT leaves this function and not the test that called it, so a test goes on after a
    // missing control. It is also why the function returns void.
    ASSERT_NE(control, nullptr);
    control->activate();
    QCoreApplication::processEvents();  // the editor redraws after the tap
    // The second pass handles what the first one queued.
    QCoreApplication::processEvents();
}

// The outer optional says that the sheet has finished, the inner one whether it was applied or
// closed. Callers drop the returned task and the coroutine runs on without it, so the target of
// out has to live until the sheet is done. The QPointer turns null if the window goes first.
QCoro::Task<void> show(QPointer<QWidget> window, std::optional<std::optional<MapsV3Filters>>* out) {
    QCoro::Task<std::optional<MapsV3Filters>> showing = maps_v3_filter_sheet::showMapsV3FilterSheet(window, someProjects());
    std::optional<MapsV3Filters> filters = co_await std::move(showing);
    out->emplace(std::move(filters));
}

}  // namespace

TEST(MapsV3FilterSheet, DialogFrom840AndBottomSheetBelow) {
    // The two widths on either side of the boundary. Each one opens the editor twice, to apply it
    // and to close it.
    for (const int width : {839, 840}) {
        QWidget window;
        window.resize(width, 900);
        window.show();
        std::optional<std::optional<MapsV3Filters>> result;
        show(&window, &result);
        MapsV3FilterEditor* editor = nullptr;
        test_wait::until([&] { return (editor = window.findChild<MapsV3FilterEditor*>()) != nullptr; });
        ASSERT_NE(editor, nullptr);
        // A raw pointer would not do for the comparison further down: once the first editor is
        // deleted, a new one may get the same address and would be skipped by mistake. A QPointer
        // is null by then.
        const QPointer<MapsV3FilterEditor> first(editor);  // goes with its dialog or sheet
        // Comparing with the condition checks both directions at once: the dialog is there at 840
        // and absent at 839. The next line does the reverse for the bottom sheet.
        EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>() != nullptr, width >= 840) << width;
        EXPECT_EQ(window.findChild<ZeltoBottomSheet*>() != nullptr, width < 840) << width;
        tap(chip(editor, QStringLiteral("AED 3M+")));
        // The signal is sent directly instead of pressing the button; it ends the sheet and hands
        // over the filters chosen so far.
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
            // The first editor may still be in the window while its dialog or sheet goes away, so
            // a plain findChild could return it. The search takes one that is visible and is not
            // the first.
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
        // The outer optional is set and the inner one empty: the sheet ended without filters.
        EXPECT_FALSE(*result);
    }
}

// The sheet opened in one theme and kept open over a switch to the other takes the new theme's page
// surface (not the colour of the theme it was opened in), and every text on it stays readable (the
// amount fields' "Any" among them).
TEST(MapsV3FilterSheet, AnOpenSheetFollowsALiveThemeSwitchEitherWay) {
    // The context is shared by the whole process, so the theme and the environment changed here
    // are put back at the end.
    DesignContext& context = DesignContext::instance();
    // Without motion the sheet opens in place, where its texts are measured.
    const ViewEnvironment before = context.environment();
    ViewEnvironment still = before;
    still.disableAnimations = true;
    context.setEnvironment(still);
    for (const bool openDark : {true, false}) {
        SCOPED_TRACE(openDark ? "dark to light" : "light to dark");
        context.setDarkMode(openDark);
        QWidget window;
        window.resize(600, 900);
        window.show();
        std::optional<std::optional<MapsV3Filters>> result;
        show(&window, &result);
        ZeltoBottomSheet* sheet = nullptr;
        test_wait::until([&] { return (sheet = window.findChild<ZeltoBottomSheet*>()) != nullptr; });
        ASSERT_NE(sheet, nullptr);
        // rgb() leaves the alpha out, so the check is about the colour and not about how opaque
        // the surface is.
        EXPECT_EQ(sheet->surface()->fillColor().rgb(), context.palette().surface.rgb());
        context.setDarkMode(!openDark);
        QCoreApplication::processEvents();
        // The palette is read again after the switch, so the expected colour is now that of the
        // other theme.
        EXPECT_EQ(sheet->surface()->fillColor().rgb(), context.palette().surface.rgb());
        // Measured on a rendered picture of the sheet. Each unreadable text becomes a failure of
        // its own, with its ratio and both colours.
        for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(sheet, sheet->grab().toImage())) {
            ADD_FAILURE() << fault.text.toStdString() << " at " << fault.ratio << ":1 ("
                          << fault.foreground.name().toStdString() << " on " << fault.background.name().toStdString() << ")";
        }
        sheet->dismiss();
        // Waits until the coroutine has written its result, because the variable it writes to ends
        // with this pass.
        test_wait::until([&] { return result.has_value(); });
    }
    // The last pass opens light and switches to dark, so without this line the tests that follow
    // would run in dark mode.
    context.setDarkMode(false);
    context.setEnvironment(before);
}

TEST(MapsV3FilterSheet, PresetsTypedAmountsAndThePaymentCheck) {
    MapsV3FilterEditor editor(someProjects());
    editor.resize(900, 1200);
    editor.show();
    EXPECT_TRUE(editor.twoColumns());
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Show results (2)"));

    tap(chip(&editor, QStringLiteral("AED 1M\u20133M")));
    // Fetched after the tap, because a preset replaces the amount control and a pointer from
    // before would be to the old one.
    MapsV3AmountRange* price = editor.range(MapsV3AmountSection::price);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->objectName(), QStringLiteral("price-1")) << "a fresh control";
    EXPECT_EQ(price->minField()->text(), QStringLiteral("1,000,000"));
    EXPECT_EQ(price->maxField()->text(), QStringLiteral("3,000,000"));
    // Alpha with 1.5 million lies between 1 and 3 million, Beta with 4.5 million does not.
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Matching projects: 1"));

    MapsV3AmountRange* perFoot = editor.range(MapsV3AmountSection::pricePerSqft);
    // The minimum of 5 is above the maximum of 3, which gives the error and disables applying.
    // Typing a 0 after the 3 makes the maximum 30, and 5 to 30 is a valid range again.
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
    // With a payment filter the editor gives no count before applying, so the label and the button
    // both drop the number.
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Apply to check payment filters"));
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Apply"));

    editor.resize(600, 1200);
    QCoreApplication::processEvents();
    // The columns follow the width while the editor is open: two at 900, one at 600.
    EXPECT_FALSE(editor.twoColumns());
}

namespace {

// Text scale `scale` for the life of the value (the device's, under the app's own).
struct ScaledText {
    explicit ScaledText(double scale) {
        ViewEnvironment scaled = DesignContext::instance().environment();
        // The two scales multiply, so the app's own is divided out. With an app scale of 1.25, a
        // wanted 2.0 sets the device to 1.6, and 1.6 times 1.25 is 2.0 again.
        scaled.deviceTextScale = scale / DesignContext::instance().appearance().textScale;
        DesignContext::instance().setEnvironment(scaled);
    }
    // Puts back a default environment, not the one that was found.
    ~ScaledText() { DesignContext::instance().setEnvironment({}); }
    // A copy would reset the environment when it ends, while the first value is still in use.
    ScaledText(const ScaledText&) = delete;
    ScaledText& operator=(const ScaledText&) = delete;
};

ListRow* facetRow(QWidget& root, const QString& title) {
    for (ListRow* row : root.findChildren<ListRow*>(QStringLiteral("maps-v3-facet"))) {
        // A redraw can replace the rows, so a hidden one with the same title is passed over.
        // Callers look the row up again after each redraw.
        if (row->accessibleName() == title && row->isVisible()) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace

// A long facet selection reads on up to three lines, the last cut; a short one on one line.
TEST(MapsV3FilterEditorSheet, FacetButtonsShowTheirSelectionOnUpToThreeLines) {
    MapsV3Projects projects;
    for (int i = 0; i < 12; ++i) {
        // The pieces join to a project such as p0 by "Developer number 0 Properties". Twelve names
        // of that length are far more than three lines hold at this width.
        const std::string json = R"({"id":"p)" + std::to_string(i) + R"(","name":"P","developer":"Developer number )" +
                                 std::to_string(i) + R"( Properties"})";
        projects.push_back(MapsV3Project::fromJson(json_read::asObject(json_read::parse(json))));
    }
    MapsV3FilterEditorInputs inputs;
    inputs.projects = makeProjectList(std::move(projects));
    MapsV3FilterEditor editor(std::move(inputs));
    editor.resize(420, 1400);
    editor.show();
    QCoreApplication::processEvents();

    MapsV3TextSet one;
    one.insert(editor.state().facetValues(MapsV3Facet::developer).front().value);
    editor.state().applyFacet(MapsV3Facet::developer, one);
    // The facet is applied to the state directly, not through the picker, so the test asks for the
    // redraw itself.
    editor.redraw();
    QCoreApplication::processEvents();
    ListRow* row = facetRow(editor, QStringLiteral("Developer"));
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->subtitleLabel()->text().contains(QLatin1Char('\n')));

    MapsV3TextSet all;
    for (const MapsV3FacetValue& value : editor.state().facetValues(MapsV3Facet::developer)) {
        all.insert(value.value);
    }
    editor.state().applyFacet(MapsV3Facet::developer, all);
    editor.redraw();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    row = facetRow(editor, QStringLiteral("Developer"));
    ASSERT_NE(row, nullptr);
    // The line breaks are part of the label's text, so splitting at them counts the lines. A row
    // that relied on the label's own wrapping would count as one.
    const QStringList lines = row->subtitleLabel()->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 3) << row->subtitleLabel()->text().toStdString();
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026))) << lines.back().toStdString();
    // The tooltip keeps the full selection, which the cut third line no longer shows.
    EXPECT_EQ(row->subtitleLabel()->toolTip(), editor.state().facetSummary(MapsV3Facet::developer));
}

// While the on-screen keyboard takes space the editor is compact; it follows the inset both ways.
TEST(MapsV3FilterEditorSheet, CompactWhileTheKeyboardTakesSpace) {
    MapsV3FilterEditor editor(someProjects());
    editor.resize(700, 900);
    editor.show();
    // Sets a filter that matches nothing, so the active line and the empty hint would both have a
    // reason to appear. Their absence below then comes from the compact form.
    tap(chip(&editor, QStringLiteral("Ready")));
    const auto title = [&] { return editor.state().title(); };
    EXPECT_EQ(title(), QStringLiteral("Filters"));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Matching projects: 0"));

    editor.setBottomInset(280);
    EXPECT_TRUE(editor.state().compact());
    EXPECT_EQ(title(), QStringLiteral("Filter"));
    EXPECT_EQ(editor.countLabel()->text(), QStringLiteral("Matches: 0"));
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Apply"));
    EXPECT_FALSE(editor.state().activeLine().has_value());
    EXPECT_FALSE(editor.state().emptyHint().has_value());

    // Without the inset the full texts return, and the button carries its count again, here 0.
    editor.setBottomInset(0);
    EXPECT_FALSE(editor.state().compact());
    EXPECT_EQ(editor.applyButton()->accessibleName(), QStringLiteral("Show results (0)"));
}

// The handover dates: a calendar with the help line at usual text sizes, typed dates above scale 1.5.
TEST(MapsV3FilterEditorSheet, HandoverPickerHelpsAndTakesTypedDatesAtLargeText) {
    for (const double scale : {1.0, 2.0}) {
        // Declared before the editor, so the editor is built at this scale and destroyed before
        // the scale is reset. That also holds for the pass that leaves through continue.
        const ScaledText text(scale);
        MapsV3FilterEditor editor(someProjects());
        editor.resize(700, 900);
        editor.show();
        auto* handover = editor.findChild<ZeltoLiquidButton*>(QStringLiteral("maps-v3-handover-dates"));
        ASSERT_NE(handover, nullptr);
        EXPECT_EQ(handover->icon(), QStringLiteral("calendar_month"));
        tap(handover);
        // Held in a QPointer because the picker may be deleted after it is applied, and it is
        // compared with the second one below.
        QPointer<CustomDateRangePicker> picker = editor.findChild<CustomDateRangePicker*>();
        ASSERT_NE(picker, nullptr) << scale;
        ASSERT_NE(picker->helpLabel(), nullptr);
        EXPECT_EQ(picker->helpLabel()->text(), QStringLiteral("Handover range"));
        if (scale == 1.0) {
            EXPECT_NE(picker->calendar(), nullptr);
            EXPECT_EQ(picker->fromField(), nullptr);
            picker->cancel();
            continue;
        }
        ASSERT_EQ(picker->calendar(), nullptr) << "typed entry instead of the calendar";
        ASSERT_NE(picker->fromField(), nullptr);
        // The month is typed without its leading zero and is still accepted. 31 December 2026 is a
        // valid date but lies before 15 January 2027, so the message is about the order.
        QTest::keyClicks(picker->fromField()->lineEdit(), QStringLiteral("2027-1-15"));
        QTest::keyClicks(picker->toField()->lineEdit(), QStringLiteral("2026-12-31"));
        EXPECT_FALSE(picker->canApply());
        EXPECT_EQ(picker->typedError()->text(), QStringLiteral("The end date is before the start date."));
        // February 2028 has 29 days, so the 30th is no date at all. The message changes from the
        // order of the dates to the date itself.
        picker->toField()->setText(QStringLiteral("2028-02-30"));
        EXPECT_EQ(picker->typedError()->text(), QStringLiteral("Enter a valid date (YYYY-MM-DD)."));
        picker->toField()->setText(QStringLiteral("2028-06-30"));
        EXPECT_TRUE(picker->canApply());
        EXPECT_TRUE(picker->typedError()->isHidden());
        // The typed picker at text scale 2, written to ZELTO_TEST_PICTURES when it names a folder.
        if (const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES"); !pictures.isEmpty()) {
            picker->grab().save(QDir(pictures).filePath(QStringLiteral("maps-v3-handover-typed.png")));
        }
        picker->apply();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(editor.state().value().handoverFrom, QDate(2027, 1, 15));
        EXPECT_EQ(editor.state().value().handoverTo, QDate(2028, 6, 30));
        // The button shows the dates in full form: the typed 2027-1-15 appears as 2027-01-15.
        EXPECT_EQ(handover->accessibleName(), QStringLiteral("2027-01-15 \u2013 2028-06-30"));

        // Opened again: the typed fields start from the chosen range.
        tap(handover);
        CustomDateRangePicker* again = nullptr;
        for (CustomDateRangePicker* shown : editor.findChildren<CustomDateRangePicker*>()) {
            // The first picker may still be among the editor's children, so it is left out by
            // identity and the new one has to be visible.
            if (shown != picker.data() && shown->isVisible()) {
                again = shown;
            }
        }
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->fromField()->text(), QStringLiteral("2027-01-15"));
        EXPECT_EQ(again->toField()->text(), QStringLiteral("2028-06-30"));
        again->cancel();
    }
}

// The facet picker's search field takes the new theme's colours when the theme changes while it is open.
TEST(MapsV3FacetPickerWidget, SearchFieldFollowsALiveThemeSwitch) {
    const bool wasDark = DesignContext::instance().darkMode();
    MapsV3FacetPicker picker(QStringLiteral("Developer"),
                             {{QStringLiteral("emaar"), QStringLiteral("Emaar"), 3, {QStringLiteral("Emaar")}}}, {});
    auto* search = picker.findChild<QLineEdit*>();
    ASSERT_NE(search, nullptr);
    // Starts with the opposite theme, so each pass is a real change, and ends with the one found
    // at the start, so nothing is left to restore.
    for (const bool dark : {!wasDark, wasDark}) {
        DesignContext::instance().setDarkMode(dark);
        EXPECT_TRUE(search->styleSheet().contains(design::palette().textPrimary.name())) << dark;
        // The outline is looked up with its alpha, as #AARRGGBB, while the text colour above is
        // plain #RRGGBB. Both are read after the switch.
        EXPECT_TRUE(search->styleSheet().contains(design::palette().outline.name(QColor::HexArgb))) << dark;
    }
}
