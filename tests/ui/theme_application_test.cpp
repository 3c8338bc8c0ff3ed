// The one theme application: every widget under the themed root, whatever its parents set, reads the
// theme's text roles and follows a change of theme.
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

void settle() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
    }
}

// Applying the theme also sets the application's palette: other suites start from Qt's own again.
class ThemeApplication : public ::testing::Test {
protected:
    void TearDown() override {
        DesignContext::instance().setDarkMode(true);
        QApplication::setPalette(m_applicationPalette);
    }
    const QPalette m_applicationPalette = QApplication::palette();
};

}  // namespace

// The control styles on the root stop Qt from handing the root's palette down: without the theme in the
// application's palette, these labels drew in Qt's default black on the dark canvas.
TEST_F(ThemeApplication, PlainLabelsAndFieldsTakeTheThemesTextRolesInBothBrightnesses) {
    for (const bool dark : {true, false}) {
        DesignContext::instance().setDarkMode(dark);
        auto canvas = std::make_unique<ZeltoAppCanvas>();
        canvas->setAttribute(Qt::WA_DontShowOnScreen);
        presentation::applyTheme(canvas.get());
        auto* column = new QVBoxLayout(canvas.get());
        auto* plain = new QLabel(QStringLiteral("plain"), canvas.get());
        auto* inner = new QLabel(QStringLiteral("inside a panel"));
        auto* field = new QLineEdit(canvas.get());
        field->setPlaceholderText(QStringLiteral("hint"));
        column->addWidget(plain);
        column->addWidget(glass_panel::glassPanel(inner, {.padding = QMargins(8, 8, 8, 8)}));
        column->addWidget(field);
        canvas->show();
        settle();
        const KivoPalette& p = design::palette();
        const char* mode = dark ? "dark" : "light";
        EXPECT_EQ(plain->palette().color(QPalette::WindowText), p.textPrimary) << mode;
        EXPECT_EQ(inner->palette().color(QPalette::WindowText), p.textPrimary) << mode;
        EXPECT_EQ(field->palette().color(QPalette::Text), p.textPrimary) << mode;
        EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), p.textTertiary) << mode;
    }
}

TEST_F(ThemeApplication, WidgetsBuiltInOneThemeFollowTheNext) {
    DesignContext::instance().setDarkMode(false);
    auto canvas = std::make_unique<ZeltoAppCanvas>();
    canvas->setAttribute(Qt::WA_DontShowOnScreen);
    presentation::applyTheme(canvas.get());
    auto* label = new QLabel(QStringLiteral("label"), canvas.get());
    canvas->show();
    settle();
    DesignContext::instance().setDarkMode(true);
    presentation::applyTheme(canvas.get());
    settle();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), design::palette().textPrimary);
    EXPECT_EQ(label->palette().color(QPalette::Window), design::palette().background);
}
