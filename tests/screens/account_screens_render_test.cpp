// Renders the access, onboarding and account pages offscreen in both languages and themes; with
// ZELTO_SCREENSHOT_DIR set the images are written there for a person to look at.
#include "kivo/forms/glass_form_kit.h"
#include "screens/auth/access_screen.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "services/ai/ai_writing.h"
#include "store/app_configuration_store.h"
#include "ui/controls/liquid_button.h"
#include "screens/auth/change_password.h"
#include "screens/auth/forgot_password.h"
#include "screens/auth/onboarding_slides.h"
#include "screens/auth/profile_edit.h"
#include "screens/auth/sign_in_state.h"
#include "screens/auth/sign_up_profile_screen.h"
#include "screens/auth/upload_documents_screen.h"
#include "screens/languages/languages_page.h"
#include "screens/maintenance/maintenance_screen.h"

#include "locale/app_language.h"
#include "locale/language_fixture.h"
#include "platform/platform_services.h"
#include "locale/main.h"
#include "store/store_test_support.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/scripted_services.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds the pages over fake platform services and either grabs them as images or measures and
// operates them in a window. The constructor sets up state shared by the whole process, namely the
// service registry, the global stores, the selectable languages and the design context, and the
// destructor puts it back. The picture tests pass a builder to render(), which makes a new page
// for each language and theme, while the other tests create one page and look up its parts by
// object name. Because the settings are global, two of these tests must not run at the same time
// in one process.
class AccountScreensRender : public EnglishFirst {
protected:
    AccountScreensRender() {
        // The fake registry goes in before the reset, so nothing that runs during it or after it
        // reaches another platform.
        platform_services::setRegistry(&platform.registry());
        main::resetForTests();
        main::setServices(std::make_shared<store_test::RecordingServices>());
        // Makes every listed language selectable; the language card test looks up a card for "en"
        // and one for "ar".
        common::setSelectableLanguages(common::languageList());
        // Still pictures: the cards' appear animation is skipped.
        ViewEnvironment still = DesignContext::instance().environment();
        // Changes a copy of the current environment, so its other settings stay as they were.
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
    }
    // After render() the application is left dark and right to left, the last combination drawn,
    // so theme and direction are reset here along with the rest.
    ~AccountScreensRender() override {
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().setEnvironment({});
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        common::setSelectableLanguages({});
        main::resetForTests();
        // The destructor's body runs before the members are destroyed, so the registry is
        // withdrawn while the fake platform behind it still exists.
        platform_services::setRegistry(nullptr);
    }

    // Draws `build`'s page at `size` in every language and theme; checks that something was drawn.
    void render(const QString& name, const QSize& size, const std::function<QWidget*()>& build) {
        // Empty when the variable is not set; the pages are then still built and grabbed, but
        // nothing is written.
        const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
        for (const char* language : {"en", "ar"}) {
            for (const bool dark : {false, true}) {
                // Language, direction and theme are set before the page is built, so a page that
                // reads them only in its constructor still comes out right.
                app_language::set(QString::fromLatin1(language));
                // As the program does at start: the whole application reads in the language's direction.
                QGuiApplication::setLayoutDirection(common::isRTL() ? Qt::RightToLeft
                                                                                  : Qt::LeftToRight);
                DesignContext::instance().setDarkMode(dark);
                // The builder runs once per combination, four times in all, and must return a new
                // widget without a parent: this pointer owns it and deletes it before the next
                // round.
                std::unique_ptr<QWidget> page(build());
                page->resize(size);
                page->show();
                // Runs the event loop for a moment so that layout and painting are done before the
                // grab.
                QTest::qWait(60);
                const QImage image = page->grab().toImage();
                // A failure here leaves only this helper, so the calling test goes on to its next
                // page.
                ASSERT_FALSE(image.isNull()) << qPrintable(name);
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    // The name is made of page, language and theme, for instance
                    // access_wide_en_light.png, so the four pictures of a page do not overwrite
                    // each other. Calls within one run need different page names for the same
                    // reason.
                    image.save(QDir(dir).filePath(
                        QStringLiteral("%1_%2_%3.png")
                            .arg(name, QString::fromLatin1(language),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                }
            }
        }
    }

    fakes::FakePlatform platform;
};

TEST_F(AccountScreensRender, AccessScreen) {
    // Each call draws four pictures, so the wide and the narrow layout together give eight.
    render(QStringLiteral("access_wide"), {1280, 720}, [] {
        return new HeroAccessScreen({[] {}, [] {}, {}, {}});
    });
    render(QStringLiteral("access_narrow"), {520, 900}, [] {
        return new HeroAccessScreen({[] {}, [] {}, {}, {}});
    });
}

TEST_F(AccountScreensRender, Onboarding) {
    render(QStringLiteral("onboarding_wide"), {1280, 800}, [] {
        auto* screen = new OnboardingScreen({[] {}, [] {}});
        // The slide is chosen before the page is shown, so the picture starts out on it and
        // catches no change between slides.
        screen->state().setIndex(1);
        return screen;
    });
    render(QStringLiteral("onboarding_map_narrow"), {420, 880}, [] {
        auto* screen = new OnboardingScreen({[] {}, [] {}});
        screen->state().setIndex(3);
        return screen;
    });
}

TEST_F(AccountScreensRender, MaintenanceScreen) {
    render(QStringLiteral("maintenance"), {1280, 720}, [] {
        return new MaintenanceModeScreen([]() -> QCoro::Task<void> { co_return; }, nullptr);
    });
}

TEST_F(AccountScreensRender, AccountForms) {
    render(QStringLiteral("profile_edit"), {900, 1500}, [] {
        return new ProfileEditScreen({[](const QString&, ToastKind) {}, [] {}});
    });
    // No callbacks are needed, as nothing is pressed while drawing.
    render(QStringLiteral("change_password"), {900, 700}, [] { return new ChangePasswordScreen({}); });
    // As in its dialog: on an elevated overlay surface.
    render(QStringLiteral("forgot_password"), {440, 420}, [] {
        // The canvas is the widget handed back, and the surface and the form end up beneath it, so
        // deleting the canvas frees them all.
        auto* canvas = new ZeltoAppCanvas();
        auto* layout = new QVBoxLayout(canvas);
        auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, canvas);
        auto* inside = new QVBoxLayout(surface);
        inside->addWidget(new ForgotPasswordForm({}));
        layout->addWidget(surface);
        return canvas;
    });
    render(QStringLiteral("languages"), {1280, 720}, [] {
        return new LanguagesPage({[](QString) -> QCoro::Task<void> { co_return; }, [] { return false; }});
    });
}

TEST_F(AccountScreensRender, SignUpSteps) {
    // The two hand-offs stand for the two ways into this page: one carries a challenge id and a
    // verified e-mail address, the other a verified phone number with its country code.
    SignUpHandOff mail;
    mail.signupChallengeId = QStringLiteral("signup-1");
    mail.verifiedEmail = QStringLiteral("sara@zelto.test");
    render(QStringLiteral("sign_up_profile_wide"), {1280, 720}, [mail] { return new SignUpProfileScreen(mail); });
    SignUpHandOff phone;
    phone.verifiedPhone = QStringLiteral("+971501234567");
    phone.verifiedCountryCode = QStringLiteral("971");
    render(QStringLiteral("sign_up_profile_narrow"), {520, 900}, [phone] { return new SignUpProfileScreen(phone); });
}

// A dialog of that name shown over the page, wherever the dialog layer put it.
QWidget* shownDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // findChild() searches only below a widget, so the top-level window's own name is compared
        // first. This finds the dialog both as a window of its own and as a child laid over the
        // page.
        QWidget* dialog = top->objectName() == name ? top : top->findChild<QWidget*>(name);
        if (dialog != nullptr && dialog->isVisible()) {
            return dialog;
        }
    }
    // Null also covers a dialog that exists but is not visible yet, which lets callers ask again
    // until it appears.
    return nullptr;
}

// The photo's edit badge: the gallery, then "Ok" takes the picked photo; "No" after a later pick drops
// the chosen photo too, so the save sends none.
TEST_F(AccountScreensRender, ThePhotoIsTakenOnOkAndDroppedOnNo) {
    QWidget window;
    window.resize(900, 1000);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ProfileEditScreen({[](const QString&, ToastKind) {}, [] {}}, &window);
    layout->addWidget(page);
    window.show();
    auto* badge = page->findChild<TapControl*>(QStringLiteral("profile_photo_edit"));
    ASSERT_NE(badge, nullptr);
    // Plays one whole round: pick a photo, wait for the question, press the named button. A failed
    // ASSERT inside ends only this round and not the test.
    const auto answer = [&](const QString& picked, const char* button) {
        // The picture is queued before the badge is pressed, so the picker has something to return
        // when it is opened.
        platform.imagePicker().queueImages({picked});
        badge->activate();
        QWidget* dialog = nullptr;
        // Asks up to 100 times at 10 ms each, so about one second passes before the missing dialog
        // counts as a failure.
        for (int i = 0; i < 100 && dialog == nullptr; ++i) {
            QTest::qWait(10);
            dialog = shownDialog(QStringLiteral("profile_photo_confirm"));
        }
        ASSERT_NE(dialog, nullptr);
        auto* choice = dialog->findChild<TapControl*>(QString::fromLatin1(button));
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->accessibleName(),
                  QString::fromLatin1(button) == QStringLiteral("confirm_yes") ? QStringLiteral("Ok") : QStringLiteral("No"));
        choice->activate();
        // Lets the answer reach the page's state before the caller reads the photo path.
        QTest::qWait(20);
    };
    answer(QStringLiteral("/tmp/first.jpg"), "confirm_yes");
    EXPECT_EQ(page->state().photoPath(), std::optional<QString>(QStringLiteral("/tmp/first.jpg")));
    answer(QStringLiteral("/tmp/second.jpg"), "confirm_no");
    EXPECT_EQ(page->state().photoPath(), std::nullopt);
}

// The edit page sizes its photo by the window's shortest side / 390, within 0.92 … 1.15: a phone-sized
// window keeps the 96 circle, a small one shrinks it, a desktop window grows it to its upper bound.
TEST_F(AccountScreensRender, TheEditPageFollowsTheWindowsSizeFactor) {
    // The app bar: 16 × scale from the sides (at most 720 wide), 8 × scale from the top; the form begins
    // at the bar's height plus 14 × scale.
    const struct {
        QSize window;
        int photo;
        // Worked out from the shortest side: 390 / 390 is 1.0 and gives 96. 340 / 390 is about
        // 0.87, raised to 0.92, and 96 × 0.92 = 88.3 gives 88. 720 / 390 is about 1.85, lowered to
        // 1.15, and 96 × 1.15 = 110.4 gives 110.
        double scale;
    } cases[] = {{{390, 800}, 96, 1.0}, {{340, 600}, 88, 0.92}, {{1280, 720}, 110, 1.15}};
    for (const auto& c : cases) {
        QWidget window;
        window.resize(c.window);
        auto* layout = new QVBoxLayout(&window);
        // Without margins the page fills the window, so positions measured in the page can be
        // compared with the window's size.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* page = new ProfileEditScreen({[](const QString&, ToastKind) {}, [] {}}, &window);
        layout->addWidget(page);
        window.show();
        QTest::qWait(20);
        auto* photo = page->findChild<QWidget*>(QStringLiteral("profile_photo"));
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->width(), c.photo) << c.window.width() << "x" << c.window.height();
        EXPECT_EQ(photo->height(), c.photo);
        auto* bar = page->findChild<GlobalGlassAppBar*>();
        ASSERT_NE(bar, nullptr);
        const QRect barRect(bar->mapTo(page, QPoint(0, 0)), bar->size());
        // 16 × scale on both sides makes 32 × scale: 390 leaves 358 and 340 leaves about 310.6,
        // while 1280 would leave 1243.2 and is held to 720.
        const double width = std::min(720.0, c.window.width() - 32 * c.scale);
        EXPECT_NEAR(barRect.width(), width, 1.0) << c.window.width();
        // The bar is centred, so the narrow windows show the plain side margin, 16 at scale 1, and
        // the desktop window shows (1280 − 720) / 2 = 280.
        EXPECT_NEAR(barRect.left(), (c.window.width() - width) / 2, 1.0) << c.window.width();
        EXPECT_NEAR(barRect.top(), 8 * c.scale, 1.0) << c.window.width();
        // The photo sits 4 inside its round panel, the form's first item.
        const int formTop = photo->mapTo(page, QPoint(0, 0)).y() - 4;
        // Counted from the page's top using the bar's height alone. As the bar itself starts 8 ×
        // scale down, the visible gap under it is 6 × scale.
        EXPECT_NEAR(formTop, barRect.height() + 14 * c.scale, 1.5) << c.window.width();
        // No states loaded: the country picker fills its row, with no gap kept for the state picker.
        const auto rightEdge = [page](const QWidget* w) -> int { return w->mapTo(page, QPoint(w->width(), 0)).x(); };
        // The first name field serves as the measure for the right edge; space kept for a second
        // picker would leave the country picker short of it.
        EXPECT_EQ(rightEdge(page->countryPicker()), rightEdge(page->field(ProfileField::firstName)));
    }
}

TEST_F(AccountScreensRender, TheEditPagesLongerTextsOfferAIWritingOnlyWhileItIsSwitchedOn) {
    AppConfigurationStore& configuration = main::appConfigurationStore();
    QCoro::waitFor(configuration.setChatGptStatus(false));
    // Allows a text to be generated without a key, so the test needs no outside service.
    QCoro::waitFor(configuration.setTestWithoutKey(true));
    QWidget window;
    window.resize(900, 1200);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new ProfileEditScreen({[](const QString&, ToastKind) {}, [] {}}, &window);
    layout->addWidget(page);
    window.show();
    QTest::qWait(20);
    // Both buttons exist while the feature is off and are only hidden, so they can be looked up
    // once and watched.
    auto* why = page->findChild<TapControl*>(QStringLiteral("profile_why_ai"));
    auto* about = page->findChild<TapControl*>(QStringLiteral("profile_about_ai"));
    ASSERT_NE(why, nullptr);
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(why->isVisible());
    EXPECT_FALSE(about->isVisible());
    QCoro::waitFor(configuration.setChatGptStatus(true));
    // Gives the open page a chance to react to the changed setting; it is not built again.
    QCoreApplication::processEvents();
    ASSERT_TRUE(about->isVisible());
    about->activate();
    auto* panel = page->findChild<AiWritingPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->state().setPrompt(QStringLiteral("ten years in Dubai Marina"));
    panel->findChild<ZeltoLiquidButton*>(QStringLiteral("deal_notes_assistant_generate"))->activate();
    // Read straight after the press with no waiting, so in this mode the suggestion has to be
    // there by the time the press returns.
    ASSERT_EQ(panel->state().phase(), AiWritingState::Phase::suggested);
    // Copied before the next press, as using the suggestion may change or close the panel.
    const QString suggestion = panel->state().suggestion();
    panel->findChild<ZeltoLiquidButton*>(QStringLiteral("deal_notes_assistant_use"))->activate();
    EXPECT_EQ(page->state().text(ProfileField::about), suggestion) << "the written text replaces the field's";
    // Both switches are turned off again on the same store, so neither stays on after this test.
    QCoro::waitFor(configuration.setChatGptStatus(false));
    QCoro::waitFor(configuration.setTestWithoutKey(false));
}

TEST_F(AccountScreensRender, LanguageCardsShowTheirFlagAndAMarkOnASurfaceTheAccentPicksOut) {
    // The page is never shown, so the sizes and radii below must already be set when it is built
    // and cannot come from a layout pass.
    LanguagesPage page({[](QString) -> QCoro::Task<void> { co_return; }, [] { return false; }});
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("languages_symbol")), nullptr);
    for (const char* code : {"en", "ar"}) {
        TapControl* card = page.card(QString::fromLatin1(code));
        ASSERT_NE(card, nullptr) << code;
        const auto* flag = card->findChild<QLabel*>(QStringLiteral("language_flag"));
        ASSERT_NE(flag, nullptr) << code;
        EXPECT_EQ(flag->size(), QSize(56, 40));
        const auto* mark = card->findChild<QLabel*>(QStringLiteral("language_mark"));
        ASSERT_NE(mark, nullptr) << code;
        // Both cards are checked, whichever language is the current one, so the card that is not
        // selected needs its mark as well.
        EXPECT_FALSE(mark->pixmap().isNull()) << "a mark whether selected or not: " << code;
        const auto* surface = card->findChild<ZeltoSurface*>(QStringLiteral("language_card_surface"));
        ASSERT_NE(surface, nullptr) << code;
        EXPECT_EQ(surface->radii(), CornerRadii::all(28.0));
    }
}

}  // namespace
