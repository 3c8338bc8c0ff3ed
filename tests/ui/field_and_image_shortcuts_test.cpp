/*
 * These tests check the standard look of a text field, a tinted icon image and a local image with
 * an error builder, under a theme the fixture controls. The fixture points the process-wide design
 * context and platform registry at its own objects before each test and away from them afterwards.
 * Tests act on a widget, let posted events run, then read its state or grabbed pixels. Each test
 * starts in dark mode, and some switch to light halfway to see whether a live widget follows.
 */
#include "kivo/content/icon_image.h"
#include "kivo/content/zelto_local_image.h"
#include "platform/platform_services.h"
#include "support/fakes/fake_platform.h"
#include "ui/app_theme/app_theme.h"
#include "ui/appearance/appearance_controller.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/input_decoration.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Several rounds, because handling one event can post another: a theme or focus change may ask for
// a layout, which then asks for a repaint.
void settleShortcuts() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake registry goes in before the controller initialises, so a platform service
        // looked up during that step is already the fake one.
        platform_services::setRegistry(&platform.registry());
        controller.initialize();
        DesignContext::instance().follow(&controller);
        DesignContext::instance().setEnvironment({});
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
    // Runs before the fixture's members are destroyed, while the design context still follows its
    // controller. The context and the registry outlive the test, so both must let go of these
    // members here. Dark mode is set again because some tests leave it light.
    void TearDown() override {
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().follow(&zeltoAppearanceController());
        platform_services::setRegistry(nullptr);
    }
    // A 10 × 10 opaque square saved as a PNG file.
    QString squareFile() {
        const QString path = dir.filePath(QStringLiteral("square.png"));
        QImage square(10, 10, QImage::Format_ARGB32);
        // Red is none of the tints expected below, so a grabbed pixel shows whether the tint
        // replaced the file's own colour.
        square.fill(Qt::red);
        square.save(path);
        return path;
    }

    fakes::FakePlatform platform;
    ZeltoAppearanceController controller;
    QTemporaryDir dir;
};

QRgb iconCentreOf(QWidget& widget) {
    return widget.grab().toImage().pixel(widget.width() / 2, widget.height() / 2);
}

}  // namespace

TEST_F(ShortcutsTest, InputDecorationGivesTheStandardFieldLook) {
    const AppTheme& theme = design::theme();
    // The fourth value is the fill, and leaving it empty selects the theme's card colour. The last
    // one says whether the label is shown.
    const GlassInputDecoration d = common::inputDecoration(
        theme, {QStringLiteral("E-mail"), QStringLiteral("name@example.com"), QStringLiteral("mail"), {}, true});
    EXPECT_EQ(d.label, QStringLiteral("E-mail"));
    EXPECT_EQ(d.hint, QStringLiteral("name@example.com"));
    EXPECT_EQ(d.prefixIcon, QStringLiteral("mail"));
    EXPECT_EQ(d.labelStyle, d.hintStyle);
    EXPECT_EQ(d.labelStyle.size, 12.0);
    EXPECT_EQ(d.errorStyle.size, 10.0);
    EXPECT_EQ(d.errorMaxLines, 2);
    EXPECT_EQ(d.insets(), QMarginsF(12, 10, 10, 10));
    EXPECT_EQ(d.fill, theme.palette.surfaceCard);

    // Without the label only the hint stays; a fill colour of its own replaces the card colour.
    const GlassInputDecoration bare = common::inputDecoration(
        theme, {QStringLiteral("E-mail"), QStringLiteral("name@example.com"), {}, QColor(Qt::blue), false});
    EXPECT_TRUE(bare.label.isEmpty());
    EXPECT_EQ(bare.hint, QStringLiteral("name@example.com"));
    EXPECT_EQ(bare.fill, QColor(Qt::blue));

    struct Case {
        bool enabled, focused, error;
        std::optional<QRgb> side;  // none: no outline at all
        double width;
    };
    // The error state picks the colour and focus picks the width: focused with an error gives the
    // error colour at 1.5, an error alone the same colour at 1.0. At rest or disabled there is
    // still a border, transparent and 0 wide, with the same radius of 18.
    const Case cases[] = {
        {true, false, false, qRgba(0, 0, 0, 0), 0.0},  {true, true, false, 0xFFFF5A1F, 1.5},
        {true, false, true, 0xFFF44336, 1.0},          {true, true, true, 0xFFF44336, 1.5},
        {false, false, false, qRgba(0, 0, 0, 0), 0.0},
    };
    for (const Case& c : cases) {
        const auto border = d.borderFor(c.enabled, c.focused, c.error);
        ASSERT_EQ(border.has_value(), c.side.has_value()) << c.enabled << c.focused << c.error;
        if (border) {
            EXPECT_EQ(border->side.rgba(), *c.side) << c.focused << c.error;
            EXPECT_EQ(border->width, c.width) << c.focused << c.error;
            EXPECT_EQ(border->radius, 18.0);
        }
    }
}

TEST_F(ShortcutsTest, AFieldWithTheStandardDecorationFollowsFocusAndTheTheme) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Built with another label and hint, so the checks below show that applying the decoration
    // replaces what the field already had.
    auto* field = new GlassTextField(QStringLiteral("Old"), QStringLiteral("old hint"));
    common::applyInputDecoration(*field, {QStringLiteral("Full name"), QStringLiteral("Your name"), {}, {}, false});
    layout->addWidget(field);
    window.show();
    settleShortcuts();
    EXPECT_EQ(field->lineEdit()->placeholderText(), QStringLiteral("Your name"));
    // With the label off, the hint serves as the accessible name; with it on, the label does, as
    // the next test checks.
    EXPECT_EQ(field->lineEdit()->accessibleName(), QStringLiteral("Your name"));
    // No label above the field: the old one is gone with showLabel off.
    EXPECT_TRUE(field->decoration().label.isEmpty());
    EXPECT_FALSE(field->findChildren<QLabel*>().first()->isVisible());
    field->lineEdit()->setFocus();
    settleShortcuts();
    EXPECT_EQ(field->currentBorder()->side.rgba(), 0xFFFF5A1Fu);
    // Copied while the theme is still dark. The comparison after the switch then proves the fill
    // changed, not merely that it equals the current card colour.
    const QColor darkFill = field->decoration().fill;
    DesignContext::instance().setDarkMode(false);
    settleShortcuts();
    EXPECT_EQ(field->decoration().fill, design::theme().palette.surfaceCard);
    EXPECT_NE(field->decoration().fill, darkFill);
}

// The label stands inside the fill: resting in the hint's place while the field is empty and not
// focused, over the text once the field takes focus or text; the room it takes never changes.
TEST_F(ShortcutsTest, TheStandardLabelRestsInTheHintsPlaceUntilTheFieldIsUsed) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // A second control to hold the focus, so that the field can be seen both empty and unfocused.
    auto* other = new QLineEdit;
    auto* field = new GlassTextField(QString(), QString());
    common::applyInputDecoration(*field, {QStringLiteral("Full name"), QStringLiteral("Your name"), {}, {}, true});
    layout->addWidget(other);
    layout->addWidget(field);
    window.show();
    other->setFocus();
    settleShortcuts();
    QLabel* label = field->findChildren<QLabel*>().first();
    EXPECT_EQ(label->text(), QStringLiteral("Full name"));
    EXPECT_EQ(field->lineEdit()->accessibleName(), QStringLiteral("Full name"));
    const int height = field->height();
    const QRect edit = field->lineEdit()->geometry();
    struct Step {
        const char* what;
        std::function<void()> act;
        bool floating;
    };
    // The steps build on one another, so their order matters. The third enters text before moving
    // the focus away, leaving the text alone to keep the label up; the fourth clears it with the
    // focus still elsewhere, and the label goes back to rest.
    const Step steps[] = {
        {"empty, not focused", [] {}, false},
        {"focused", [field] { field->lineEdit()->setFocus(); }, true},
        {"typed, focus elsewhere", [field, other] { field->setText(QStringLiteral("Sara")); other->setFocus(); }, true},
        {"emptied again", [field] { field->setText(QString()); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        settleShortcuts();
        EXPECT_EQ(label->isVisible(), step.floating) << step.what;
        EXPECT_EQ(field->height(), height) << step.what;
        EXPECT_EQ(field->lineEdit()->geometry(), edit) << step.what;
    }
    // The hint stays the field's own placeholder, drawn by the field in the hint's size.
    EXPECT_EQ(field->lineEdit()->placeholderText(), QStringLiteral("Your name"));
    // A fully transparent placeholder colour stops the line edit from painting the hint a second
    // time, while its placeholder text stays set.
    EXPECT_EQ(field->lineEdit()->palette().color(QPalette::PlaceholderText).alpha(), 0);
}

TEST_F(ShortcutsTest, IconImageIsASquareTintedByTheThemeUnlessGivenAColour) {
    const QString file = squareFile();
    std::unique_ptr<IconImage> icon(intExt::iconImage(file));
    EXPECT_EQ(icon->size(), QSize(24, 24));
    EXPECT_FALSE(icon->showsPlaceholder());
    EXPECT_EQ(iconCentreOf(*icon), qRgb(255, 255, 255));
    DesignContext::instance().setDarkMode(false);
    // No events are run between the theme switch and this grab, so the new tint must already apply
    // when the icon next paints.
    EXPECT_EQ(iconCentreOf(*icon), 0xFF6C757Du);

    std::unique_ptr<IconImage> green(intExt::iconImage(file, QColor(Qt::green), 32.0));
    EXPECT_EQ(green->size(), QSize(32, 32));
    EXPECT_EQ(iconCentreOf(*green), qRgb(0, 255, 0));

    // A file that does not exist still yields a widget of the requested size, so the layout around
    // it does not shift.
    std::unique_ptr<IconImage> missing(intExt::iconImage(dir.filePath(QStringLiteral("none.png")), {}, 40.0));
    EXPECT_TRUE(missing->showsPlaceholder());
    EXPECT_EQ(missing->size(), QSize(40, 40));
}

TEST_F(ShortcutsTest, LocalImageShowsItsErrorBuilderOnlyWhenTheFileCannotBeRead) {
    for (const bool readable : {true, false}) {
        QWidget window;
        QLabel* error = nullptr;
        zelto_local_image::Options options;
        options.width = 40;
        options.height = 30;
        options.fit = ImageFit::cover;
        options.errorBuilder = [&error] { return error = new QLabel(QStringLiteral("No image")); };
        const QString file = readable ? squareFile() : dir.filePath(QStringLiteral("none.png"));
        CachedImageWidget* image = zelto_local_image::zeltoLocalImage(file, options, &window);
        window.show();
        settleShortcuts();
        // Required in both passes: the builder is called for a readable file too, and only the
        // visibility of its widget tells the two cases apart.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(image->state(), readable ? CachedImageWidget::State::loaded : CachedImageWidget::State::failed);
        EXPECT_EQ(error->isVisible(), !readable);
        // The requested 40 × 30 holds in both passes, whatever the 10 × 10 source or the error
        // label would take.
        EXPECT_EQ(image->size(), QSize(40, 30));
    }
}
