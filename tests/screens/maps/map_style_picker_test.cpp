// The map style button follows the current style and its sheet changes it.
#include "screens/maps/map_style_picker_button.h"
#include "services/maps/map_styles.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// Drives the style button through the shared style notifier and through accessible names, with the
// event loop pumped between steps. The style is set to dark before the button is built, so its
// first name is known. The open sheet, a change made outside it and a click inside it are all
// checked against that one notifier. Language and style are put back at the end because both
// outlive the test.
TEST(MapStylePickerButton, ShowsTheCurrentStyleAndItsSheetChoosesAnother) {
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    map_styles::mapStyleNotifier().setValue(MapStyle::dark);
    QWidget window;
    window.resize(600, 500);
    auto* button = new MapStylePickerButton(48, 22, false, &window);
    window.show();
    QApplication::processEvents();
    // Searches afresh on each call, since names change and the sheet comes and goes. Hidden
    // widgets are skipped, so a match is one on show.
    const auto named = [&](const QString& name) {
        for (QWidget* w : window.findChildren<QWidget*>()) {
            if (w->accessibleName() == name && w->isVisible()) {
                return w;
            }
        }
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_NE(named("Map style: Dark"), nullptr);
    button->showStylePicker();
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("Satellite") != nullptr; }, 3000));
    auto* dark = qobject_cast<QToolButton*>(named("Dark"));
    ASSERT_NE(dark, nullptr);
    EXPECT_TRUE(dark->isChecked());
    // The open sheet follows a style chosen elsewhere (the other map).
    map_styles::mapStyleNotifier().setValue(MapStyle::light);
    EXPECT_FALSE(dark->isChecked());
    EXPECT_TRUE(qobject_cast<QToolButton*>(named("Light"))->isChecked());
    qobject_cast<QToolButton*>(named("Satellite"))->click();
    EXPECT_EQ(map_styles::mapStyleNotifier().value(), MapStyle::satellite);
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("Map style: Satellite") != nullptr; }, 3000));
    // The sheet's closing is waited for, as openSheet() may stay set for a while after the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->openSheet() == nullptr; }, 3000));
    // Arabic names.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    QApplication::processEvents();
    EXPECT_NE(named(QStringLiteral("نمط الخريطة: القمر الصناعي")), nullptr);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    map_styles::mapStyleNotifier().setValue(MapStyle::dark);
}
