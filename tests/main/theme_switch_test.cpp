// Switching the colour mode in the appearance dialog restyles what is open without a restart: every
// text of the profile page and of the dialog itself is measured against the pixels behind it after
// light → dark → light, and the profile's appearance row names the mode now chosen.
#include "screens/deals_list_support.h"

#include "components/appearance/appearance_dialog.h"
#include "kivo/overlays/overlay_search_field.h"
#include "main/store_bindings.h"
#include "probes/contrast_probe.h"
#include "kivo/pages/clamped_text.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/workspace/desktop/shell_header.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/toast_rules.h"

#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace deals_tests;

class ThemeSwitch : public ProfileAreaFixture {
protected:
    ThemeSwitch() {
        signIn();
        EXPECT_TRUE(platform.preferences().setInt(QString::fromLatin1(AppearanceDialogState::kThemeModeKey), 0));
        run(store().setDarkMode(false));
        canvas = new ZeltoAppCanvas();
        canvas->resize(1280, 900);
        design_bindings::followSessionDarkMode(canvas);
        presentation::applyTheme(canvas);
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, canvas.data(),
                         [c = canvas.data()] { presentation::applyTheme(c); });
        auto* layout = new QVBoxLayout(canvas);
        layout->setContentsMargins(0, 0, 0, 0);
        profile = new ProviderProfileFragment(canvas, true);
        layout->addWidget(profile);
        canvas->show();
        settle();
        dialog = makeUiThemeSelector(canvas);
        dialog->show();
        settle();
    }
    ~ThemeSwitch() override {
        delete dialog.data();
        delete canvas.data();
        AppearanceDialogState::setDefaultHooks({});
        DesignContext::instance().setDarkMode(false);
    }

    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Taps the dialog's row for `mode` ("Light Mode", "Dark Mode").
    void choose(const QString& mode) {
        for (KivoListRow* row : dialog->findChildren<KivoListRow*>()) {
            if (row->accessibleName() == mode) {
                row->activate();
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no row " << mode.toStdString();
    }

    // Every text of `root` below its ratio, named with the moment it was measured, over the window's
    // colour (the dialog with its scrim, as it is drawn over the page).
    static QStringList faults(QWidget* root, const QString& when) {
        QImage shot(root->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(design::theme().qPalette().color(QPalette::Window));
        {
            QPainter painter(&shot);
            painter.drawPixmap(0, 0, root->grab());
        }
        QStringList found;
        for (const contrast_probe::ContrastFault& fault : contrast_probe::contrastFaults(root, shot)) {
            found << QStringLiteral("%1: \"%2\" %3:1 (%4 on %5)")
                         .arg(when, fault.text.left(40))
                         .arg(fault.ratio, 0, 'f', 2)
                         .arg(fault.foreground.name(), fault.background.name());
        }
        return found;
    }

    [[nodiscard]] QString appearanceRow() const {
        KivoListRow* row = profile->tile(QStringLiteral("appearance"));
        return row != nullptr ? row->accessibleDescription() : QString();
    }

    QPointer<ZeltoAppCanvas> canvas;
    QPointer<ProviderProfileFragment> profile;
    QPointer<QDialog> dialog;
};

}  // namespace

TEST_F(ThemeSwitch, EveryTextOfTheProfileAndTheDialogStaysReadableThroughLightDarkLight) {
    ASSERT_FALSE(DesignContext::instance().darkMode());
    EXPECT_TRUE(appearanceRow().startsWith(QStringLiteral("Light Mode"))) << appearanceRow().toStdString();
    QStringList found =
        faults(profile, QStringLiteral("light, profile")) + faults(dialog, QStringLiteral("light, dialog"));

    choose(QStringLiteral("Dark Mode"));
    EXPECT_TRUE(store().isDarkMode()) << "the dialog's choice reaches the session's flag";
    EXPECT_TRUE(DesignContext::instance().darkMode());
    EXPECT_TRUE(appearanceRow().startsWith(QStringLiteral("Dark Mode"))) << appearanceRow().toStdString();
    auto* name = profile->findChild<ClampedText*>(QStringLiteral("profile_name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->colour(), design::theme().text.titleLarge.color);
    found +=
        faults(profile, QStringLiteral("dark, profile")) + faults(dialog, QStringLiteral("dark, dialog"));

    choose(QStringLiteral("Light Mode"));
    EXPECT_FALSE(store().isDarkMode());
    EXPECT_TRUE(appearanceRow().startsWith(QStringLiteral("Light Mode"))) << appearanceRow().toStdString();
    found += faults(profile, QStringLiteral("light again, profile")) +
             faults(dialog, QStringLiteral("light again, dialog"));
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// Views built before the switch and kept through it (the shell's header, the sidebar's search field)
// take each new theme's colours at once, not one switch late.
TEST_F(ThemeSwitch, TheHeaderAndTheSearchFieldTakeEachNewThemeAtOnce) {
    auto* header = new ProviderShellHeader(canvas);
    ProviderNavItem item;
    item.title = QStringLiteral("Home");
    item.description = QStringLiteral("Your business at a glance.");
    header->setContent(item, std::nullopt, {});
    auto* search = new ZeltoOverlaySearchField(QStringLiteral("Find a page or tool"), QStringLiteral("Clear"), {}, canvas);
    canvas->layout()->addWidget(header);
    canvas->layout()->addWidget(search);
    settle();
    auto* title = header->findChild<QLabel*>(QStringLiteral("provider_shell_header_title"));
    auto* subtitle = header->findChild<QLabel*>(QStringLiteral("provider_shell_header_subtitle"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(subtitle, nullptr);
    for (const QString& mode : {QStringLiteral("Dark Mode"), QStringLiteral("Light Mode"), QStringLiteral("Dark Mode")}) {
        SCOPED_TRACE(mode.toStdString());
        choose(mode);
        const ColorScheme& scheme = design::theme().scheme;
        EXPECT_EQ(title->palette().color(QPalette::WindowText), scheme.onSurface);
        EXPECT_EQ(subtitle->palette().color(QPalette::WindowText), scheme.onSurfaceVariant);
        EXPECT_EQ(search->lineEdit()->palette().color(QPalette::PlaceholderText), scheme.onSurfaceVariant);
    }
}

// A toast up while the colour mode changes (the sign-in's welcome one shows some seconds in) is drawn
// in the new mode's colours, not the ones of the mode the program started in.
TEST_F(ThemeSwitch, TheToastsTakeTheModeChosenInTheDialog) {
    const auto toastColours = [] {
        const toast_rules::ToastTheme theme = toasts::center().theme();
        return std::pair(theme.background, theme.text);
    };
    const auto coloursOf = [](bool dark) {
        const toast_rules::ToastTheme theme = toast_rules::themeFor(dark);
        return std::pair(theme.background, theme.text);
    };
    EXPECT_EQ(toastColours(), coloursOf(false));
    choose(QStringLiteral("Dark Mode"));
    EXPECT_EQ(toastColours(), coloursOf(true));
    choose(QStringLiteral("Light Mode"));
    EXPECT_EQ(toastColours(), coloursOf(false));
}
