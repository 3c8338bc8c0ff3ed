// The listing wizard page offscreen: its steps, the action bar's buttons, the one or two columns, the
// route step's tiles and estimate, the media step's picked images and the busy state while saving.
#include "services/listings/listing_wizard_fake_api.h"

#include "screens/listings/wizard/listing_wizard_fields.h"
#include "screens/listings/listing_images.h"
#include "screens/listings/wizard/listing_wizard_opener.h"
#include "screens/listings/wizard/listing_wizard_page.h"
#include "shell/app_navigator.h"
#include "locale/app_language.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/tap_control.h"
#include "ui/controls/keyboard_host.h"
#include "screens/listings/listing_controls.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

#include "ui/controls/app_bars.h"

#include <QPlainTextEdit>

#include "screens/listings/wizard/listing_wizard_tiles.h"

#include <gtest/gtest.h>

namespace {

// Finds the first widget of type T by exact accessible name, skipping those hidden within their
// window. isVisibleTo leaves the window's own state out of it. Tests rely on nullptr to show that
// something is absent, and on T being QWidget to match any kind of widget that bears the name.
template <typename T>
T* wizardChild(const QWidget* root, const QString& name) {
    for (T* child : root->findChildren<T*>()) {
        if (child->accessibleName() == name && child->isVisibleTo(root->window())) {
            return child;
        }
    }
    return nullptr;
}

// processEvents alone does not carry out deleteLater, so the deferred deletes are sent by hand.
// Without that, widgets replaced by a rebuild would stay in the tree and wizardChild could return
// them. Handling one event may post others, hence several rounds. No round waits, so timers and
// animations still in progress are not finished by this.
void settleWizard() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Holds the fake and everything the page's callbacks touch. The callbacks capture this, so the
// harness must stay in place and outlive its pages: declare it before them, as each test does.
struct WizardPageHarness {
    std::shared_ptr<ListingWizardFakeApi> api = std::make_shared<ListingWizardFakeApi>();
    // rememberPocket appends here and isPocketId looks here, so an id the page reports during a
    // test is recognised as a pocket listing from then on.
    QList<qint64> pocketIds;
    int closes = 0;
    QStringList picks;

    // Builds a page for a listing that does not exist yet, shows it and settles it, so callers
    // receive finished content. The default width of 900 lies below the 1100 at which the second
    // column appears.
    std::unique_ptr<ListingWizardPage> open(const QString& type, int width = 900) {
        ListingWizardPage::Options options;
        options.closePage = [this] { ++closes; };
        // picks is read when the page asks for images, not when it opens. A test can fill the list
        // at any time before pressing the button.
        options.pickImages = [this]() -> QCoro::Task<QStringList> { co_return picks; };
        options.collaborators.isPocketId = [this](qint64 id) { return pocketIds.contains(id); };
        options.collaborators.rememberPocket = [this](qint64 id) -> QCoro::Task<void> {
            pocketIds.append(id);
            co_return;
        };
        // Fixed to English and independent of app_language, so tests that switch the interface
        // language do not change what this callback answers.
        options.collaborators.languageCode = [] { return QStringLiteral("en"); };
        auto page = std::make_unique<ListingWizardPage>(api, std::nullopt, type, std::move(options));
        page->resize(width, 800);
        page->show();
        settleWizard();
        return page;
    }
};

// Activates the control directly, without mouse events or coordinates. A failed ASSERT returns
// from this helper alone, so the calling test runs on with the failure recorded. The press may
// delete root, which is why nothing touches root afterwards.
void pressWizard(const QWidget* root, const QString& name) {
    auto* button = wizardChild<TapControl>(root, name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    button->activate();
    settleWizard();
}

}  // namespace

TEST(ListingWizardPage, PocketStepsAndButtons) {
    WizardPageHarness harness;
    auto page = harness.open(QStringLiteral("pocket"));
    EXPECT_EQ(page->pageTitle(), QStringLiteral("ZELTO Pocket Listing"));
    // The standard glass page header carries the title, the add-home icon and the leaving back action.
    const auto* header = page->findChild<GlobalGlassAppBar*>(QStringLiteral("listingWizardHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->config().title, QStringLiteral("ZELTO Pocket Listing"));
    EXPECT_EQ(header->config().icon, QStringLiteral("add_home_work"));
    EXPECT_TRUE(header->hasBackButton());
    EXPECT_EQ(page->state().stepKey(), QStringLiteral("basics"));
    // A pocket listing has six steps, indices 0 to 5: basics, location, pricing, marketing, media,
    // review. The setStep calls in the pocket tests count on this order.
    ASSERT_NE(wizardChild<QWidget>(page.get(), QStringLiteral("Step 1/6")), nullptr);
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Save")), nullptr);
    // The basics are still empty here, so moving on does not depend on the step being complete.
    pressWizard(page.get(), QStringLiteral("Next"));
    EXPECT_EQ(page->state().stepKey(), QStringLiteral("location"));
    pressWizard(page.get(), QStringLiteral("Back"));
    // Back has returned to the first step, where the button is called Close. The harness just
    // counts closings and leaves the page open, so the header's back action can be pressed next
    // and raise the count to 2.
    pressWizard(page.get(), QStringLiteral("Close"));
    EXPECT_EQ(harness.closes, 1);
    pressWizard(page.get(), QStringLiteral("Leave the listing wizard"));
    EXPECT_EQ(harness.closes, 2);

    // The description carries its notes mark at the start of its first line, clear of the text.
    const auto* description = page->findChild<QPlainTextEdit*>();
    ASSERT_NE(description, nullptr);
    const auto* notes = description->findChild<QLabel*>(QStringLiteral("notesPrefixIcon"));
    ASSERT_NE(notes, nullptr);
    // Both rectangles must be in the editor's coordinates for this to mean anything, so the icon
    // has to sit in the editor itself and not in its viewport.
    EXPECT_FALSE(notes->geometry().intersects(description->viewport()->geometry()));
    EXPECT_LT(notes->geometry().left(), description->viewport()->geometry().left()) << "the start edge, left to right";

    // Typing goes to the state; the field shows its own message once touched.
    ASSERT_FALSE(page->shownFields().empty());
    auto* title = qobject_cast<QLineEdit*>(page->shownFields().front()->input());
    ASSERT_NE(title, nullptr);
    // "Short title" has 11 characters, below the minimum of 20, so the same typing proves both
    // that the text reaches the state and that the message appears.
    QTest::keyClicks(title, QStringLiteral("Short title"));
    settleWizard();
    EXPECT_EQ(page->state().form().text(ListingField::title), QStringLiteral("Short title"));
    EXPECT_EQ(page->shownFields().front()->message(), QStringLiteral("Minimum 20 characters"));

    page->state().setStep(5);
    settleWizard();
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Submit for review")), nullptr);
    // The submit checks readiness first: nothing is sent.
    pressWizard(page.get(), QStringLiteral("Submit for review"));
    // The form holds nothing but the short title, so the submit must stop at the readiness check
    // before it builds a request.
    EXPECT_TRUE(harness.api->bodies.empty());

    // While a save runs the buttons do nothing (the save is held long enough for a busy machine).
    harness.api->createDelayMs = 2000;
    pressWizard(page.get(), QStringLiteral("Save"));
    // Settling takes far less than the 2000 ms the fake holds the save, so the page is still
    // saving here and during the press on Back.
    EXPECT_TRUE(page->state().saving());
    pressWizard(page.get(), QStringLiteral("Back"));
    EXPECT_EQ(page->state().step(), 5);
    // The limit of 10 seconds is a ceiling for slow machines. The wait ends as soon as the save
    // does.
    EXPECT_TRUE(QTest::qWaitFor([&page] { return !page->state().saving(); }, 10000));
    settleWizard();
    EXPECT_FALSE(page->state().saving());
    // Exactly one create: neither the submit that was held back nor the press during the save
    // added another.
    EXPECT_EQ(harness.api->creates, 1);
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Update & submit")), nullptr)
        << "after the first save the submit updates";
}

TEST(ListingWizardPage, OneOrTwoColumns) {
    WizardPageHarness harness;
    // 1099 and 1100 sit on either side of the limit, so the test fails if it moves by a single
    // pixel.
    auto narrow = harness.open(QStringLiteral("standard"), 1099);
    EXPECT_FALSE(narrow->isTwoColumns());
    // findChild also returns hidden widgets, so this shows that the narrow page has no rail at
    // all, not merely an invisible one.
    EXPECT_EQ(narrow->findChild<QWidget*>(QStringLiteral("listingWizardRail")), nullptr);
    auto wide = harness.open(QStringLiteral("standard"), 1100);
    EXPECT_TRUE(wide->isTwoColumns());
    ASSERT_NE(wide->findChild<QWidget*>(QStringLiteral("listingWizardRail")), nullptr);
    EXPECT_EQ(wide->pageTitle(), QStringLiteral("New Premium Listing"));
    // A rail row shows its step even when earlier ones are incomplete.
    pressWizard(wide.get(), QStringLiteral("Media"));
    EXPECT_EQ(wide->state().stepKey(), QStringLiteral("media"));
    // 1500 and 1499 pin the step from 390 down to 350 exactly. 1259 is a sample of the narrow band
    // with 320.
    EXPECT_EQ(ListingWizardPage::railWidth(1500), 390);
    EXPECT_EQ(ListingWizardPage::railWidth(1499), 350);
    EXPECT_EQ(ListingWizardPage::railWidth(1259), 320);
}

// In Arabic the step header reads the step's Arabic title, while the desktop rail writes every step's
// title as written; the pocket rail's estimate carries the clock-and-lock mark.
TEST(ListingWizardPage, TheRailWritesStepTitlesAsWritten) {
    app_language::set(u"ar");
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        // The inner block destroys the page and the harness before the language goes back, so no
        // open page sees the switch.
        WizardPageHarness harness;
        auto page = harness.open(QStringLiteral("pocket"), 1280);
        ASSERT_TRUE(page->isTwoColumns());
        const QWidget* rail = page->findChild<QWidget*>(QStringLiteral("listingWizardRail"));
        ASSERT_NE(rail, nullptr);
        QStringList railTitles;
        // Takes every TapControl inside the rail as a step row, in tree order. Another tappable
        // control in the rail would show up in this list and break the comparison.
        for (const TapControl* row : rail->findChildren<TapControl*>()) {
            railTitles.push_back(row->accessibleName());
        }
        EXPECT_EQ(railTitles, (QStringList{QStringLiteral("Property basics"), QStringLiteral("Location"),
                                           QStringLiteral("Pricing & specs"), QStringLiteral("Marketing & compliance"),
                                           QStringLiteral("Media"), QStringLiteral("Review & submit")}));
        QStringList headerTexts;
        for (const QLabel* label : page->findChild<QWidget*>(QStringLiteral("listingStepHeader"))->findChildren<QLabel*>()) {
            headerTexts.push_back(label->text());
        }
        // The page opens on the basics step, so its English title would be in the header if the
        // header ignored the language. Checking for its absence keeps the test free of the Arabic
        // wording.
        EXPECT_FALSE(headerTexts.contains(QStringLiteral("Property basics"))) << "the header's title follows the language";
    }
    app_language::set(u"en");
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// The fields that carry a prefix icon show it at their start: the title's on the basics step, the
// developer's, the project's and the handover date's calendar on the marketing step.
TEST(ListingWizardPage, FieldsCarryTheirPrefixIcons) {
    WizardPageHarness harness;
    auto page = harness.open(QStringLiteral("pocket"));
    // Fields outside the current step may still be in the tree, so an action counts only when the
    // field that owns it is visible within the page. The action's data holds the icon's name.
    const auto icons = [&page] {
        QStringList names;
        for (const QAction* action : page->findChildren<QAction*>(QStringLiteral("listingFieldIcon"))) {
            if (const auto* owner = qobject_cast<const QWidget*>(action->parent()); owner != nullptr && owner->isVisibleTo(page.get())) {
                names.push_back(action->data().toString());
            }
        }
        return names;
    };
    EXPECT_EQ(icons(), QStringList{QStringLiteral("title")});
    // Step 3 of a pocket listing is marketing and compliance, counted from zero.
    page->state().setStep(3);
    settleWizard();
    EXPECT_EQ(icons(), (QStringList{QStringLiteral("business"), QStringLiteral("apartment"), QStringLiteral("calendar_month")}));
}

// On a short window the action bar closes the scrolling content, and on a very short one the page header
// scrolls too; the rules follow the UI scale and the text factor.
TEST(ListingWizardPage, ShortWindowsScrollTheBarAndTheHeader) {
    struct Case {
        double height, scale, text;
        bool header, footer;
    };
    // The rows agree with limits of 320 for the bar and 190 for the header, multiplied by scale
    // and text factor. At 1.25 the bar's limit is 400, so 399 goes inline and 400 does not.
    // Doubled text makes it 800, which catches 700, and moves the header's limit to 475, which
    // catches 470.
    for (const Case& c : std::initializer_list<Case>{{800, 1.25, 1.0, false, false},
                                                     {399, 1.25, 1.0, false, true},
                                                     {400, 1.25, 1.0, false, false},
                                                     {700, 1.25, 2.0, false, true},
                                                     {470, 1.25, 2.0, true, true}}) {
        EXPECT_EQ(ListingWizardPage::headerScrolls(c.height, c.scale, c.text), c.header) << c.height << " " << c.text;
        EXPECT_EQ(ListingWizardPage::footerInline(false, c.height, c.scale, c.text), c.footer) << c.height << " " << c.text;
    }
    // The first argument stands for the two-column layout, where the bar is part of the content
    // whatever the height, even at 900.
    EXPECT_TRUE(ListingWizardPage::footerInline(true, 900, 1.25, 1.0)) << "the desktop keeps it inline";

    // A page shrunk below the bar's height rule takes its bar into the content, and back when it grows.
    WizardPageHarness harness;
    auto page = harness.open(QStringLiteral("standard"), 900);
    EXPECT_FALSE(page->isFooterInline());
    page->resize(900, 250);  // a window this short has the UI scale 0.9: 320 × 0.9 = 288
    settleWizard();
    // A window may refuse to shrink below its minimum size. The next check means something only if
    // the page really became 250 high, below the 288.
    ASSERT_EQ(page->height(), 250);
    EXPECT_TRUE(page->isFooterInline());
    page->resize(900, 150);  // 190 × 0.9 = 171: the header scrolls too
    settleWizard();
    // Checked just when the window accepted 150, because at a greater height the header's rule
    // need not apply.
    if (page->height() == 150) {
        EXPECT_TRUE(page->isHeaderScrolling());
    }
    page->resize(900, 800);
    settleWizard();
    // Growing back must undo both changes, so the rules have to be worked out anew on each resize
    // and not only when the page shrinks.
    EXPECT_FALSE(page->isFooterInline());
    EXPECT_FALSE(page->isHeaderScrolling());
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Leave the listing wizard")), nullptr)
        << "the header survives the rebuilds";
}

TEST(ListingWizardPage, RouteTilesAndEstimate) {
    WizardPageHarness harness;
    // Set before the page opens, so that the settling inside open() already brings these packages,
    // fees and add-ons. The empty names are there to test the fallback names.
    harness.api->configAnswer = json_read::asObject(json_read::parse(
        R"({"packages":[{"id":1,"name":"","price":900,"duration_days":30}],)"
        R"("portal_fees":[{"id":10,"code":"bayut_featured","name":"Featured","price":150}],)"
        R"("addons":[{"id":21,"name":"","type":"top_spot","price":0}],"channels":["bayut","dubizzle"]})"));
    // The order matters: the last total, 1250, is the one the estimate has to show once the portal
    // is chosen.
    harness.api->pricingAnswers = {boost::json::object{{"total", 0}}, boost::json::object{{"total", 1250}}};
    auto page = harness.open(QStringLiteral("standard"), 900);
    // A standard listing starts with the route step, ahead of the basics with which a pocket
    // listing starts.
    EXPECT_EQ(page->state().stepKey(), QStringLiteral("route"));
    // An empty name falls back to a general word for a package, while the add-on below uses its
    // type with the underscore turned into a space, top_spot becoming "top spot".
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Package")), nullptr) << "an unnamed package";
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("top spot")), nullptr) << "named by its type";
    EXPECT_EQ(wizardChild<TapControl>(page.get(), QStringLiteral("ZELTO Pocket Listing")), nullptr);
    ASSERT_NE(wizardChild<QWidget>(page.get(), QStringLiteral("No paid boosts selected. You can continue with the selected portals.")),
              nullptr);
    // The tile is named for display while the form stores the key, so "Bayut" is pressed and
    // "bayut" is expected.
    pressWizard(page.get(), QStringLiteral("Bayut"));
    EXPECT_EQ(page->state().form().selectedPortals, QStringList{QStringLiteral("bayut")});
    // The fee is tied to its portal through its code, bayut_featured, and its group panel is named
    // after the portal's key.
    ASSERT_NE(wizardChild<TapControl>(page.get(), QStringLiteral("Featured")), nullptr) << "Bayut's boosts show";
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("listingBoostGroup:bayut")), nullptr)
        << "in a panel headed by the portal";
    // The tile is looked up after the press, so the check sees the content as it stands with the
    // portal chosen.
    const auto* featured = wizardChild<ListingChoiceTile>(page.get(), QStringLiteral("Featured"));
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->content().icon, QStringLiteral("add_circle_outline")) << "an option not chosen yet";
    const auto* package = wizardChild<ListingChoiceTile>(page.get(), QStringLiteral("Package"));
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->content().icon, QStringLiteral("inventory_2"));
    // The state keeps the plain number, and the estimate writes the same 1250 with currency and
    // two decimals.
    EXPECT_EQ(page->state().form().pricingTotal, 1250);
    EXPECT_NE(wizardChild<QWidget>(page.get(), QStringLiteral("AED 1250.00")), nullptr);
}

// Choosing a portal eases its card into the chosen look over 180 ms with a soft success shadow; choosing
// a boost eases its card over 160 ms without one; a card whose choice did not change stands still; under
// reduced motion the new look shows at once. ZELTO's own card reads "Included", an outside portal "Active".
TEST(ListingWizardPage, ChoosingACardEasesItsLookAndTheChosenPortalCastsASoftShadow) {
    WizardPageHarness harness;
    harness.api->configAnswer = json_read::asObject(json_read::parse(
        R"({"portal_fees":[{"id":10,"code":"bayut_featured","name":"Featured","price":150}],)"
        R"("channels":["bayut","dubizzle"]})"));
    auto page = harness.open(QStringLiteral("standard"), 900);
    // Looks the card up anew on each call, so every check reads the card the page shows at that
    // moment, even if a press has rebuilt the step.
    const auto tile = [&page](const char* name) {
        return wizardChild<ListingChoiceTile>(page.get(), QString::fromLatin1(name));
    };
    ASSERT_NE(tile("Bayut"), nullptr);
    EXPECT_FALSE(tile("Bayut")->isEasing()) << "a first showing stands still";
    EXPECT_EQ(tile("Bayut")->selectedLook(), 0.0);
    // A portal card owns its shadow from the start and switches it on when chosen. A boost card
    // has none at all, so its shadow() is null, as checked further down.
    ASSERT_NE(tile("Bayut")->shadow(), nullptr);
    EXPECT_FALSE(tile("Bayut")->shadow()->isEnabled()) << "no shadow while not chosen";
    QStringList badges;
    for (const ListingTileBadge& badge : tile("Bayut")->content().badges) {
        badges << badge.text;
    }
    EXPECT_EQ(badges, QStringList{QStringLiteral("Active")});
    for (const StatusPill* pill : tile("Bayut")->findChildren<StatusPill*>()) {
        EXPECT_DOUBLE_EQ(pill->fillOpacity(), 0.14);
        EXPECT_DOUBLE_EQ(pill->outlineOpacity(), 0.24) << "a small badge's border at 24 %";
    }
    // Checked only if the page offers the card, since the channels given above do not list it.
    // value(0) yields an empty badge when there are none, so the comparison fails cleanly instead
    // of reading past the end.
    if (const ListingChoiceTile* zelto = wizardChild<ListingChoiceTile>(page.get(), QStringLiteral("ZELTO"))) {
        EXPECT_EQ(zelto->content().badges.value(0).text, QStringLiteral("Included"));
    }

    pressWizard(page.get(), QStringLiteral("Bayut"));
    ListingChoiceTile* bayut = tile("Bayut");
    ASSERT_NE(bayut, nullptr);
    EXPECT_EQ(bayut->content().motionMs, 180);
    // Settling does not wait, so the 180 ms motion is still under way right after the press.
    EXPECT_TRUE(bayut->isEasing()) << "the change eases";
    EXPECT_FALSE(tile("Dubizzle")->isEasing()) << "a card whose choice did not change stands still";
    // Leaves 80 ms beyond the motion's 180, after which the look must have arrived at exactly 1.0
    // and not merely near it.
    QTest::qWait(260);
    EXPECT_EQ(bayut->selectedLook(), 1.0);
    EXPECT_TRUE(bayut->shadow()->isEnabled());
    EXPECT_GT(bayut->shadow()->color().alpha(), 0);

    pressWizard(page.get(), QStringLiteral("Featured"));
    ListingChoiceTile* featured = tile("Featured");
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->content().motionMs, 160);
    EXPECT_TRUE(featured->isEasing());
    EXPECT_EQ(featured->shadow(), nullptr) << "a boost casts no shadow";

    // Works on a copy of the shared environment and changes one flag, so every other setting stays
    // as it was. The last two lines put the flag back for the tests that follow.
    ViewEnvironment still = DesignContext::instance().environment();
    still.disableAnimations = true;
    DesignContext::instance().setEnvironment(still);
    // Bayut is already chosen, so this press takes the choice back. With animations off the look
    // is read without any wait.
    pressWizard(page.get(), QStringLiteral("Bayut"));
    EXPECT_FALSE(tile("Bayut")->isEasing());
    EXPECT_EQ(tile("Bayut")->selectedLook(), 0.0) << "at once under reduced motion";
    still.disableAnimations = false;
    DesignContext::instance().setEnvironment(still);
}

TEST(ListingWizardPage, MediaStepPicksReencodesAndRemovesImages) {
    // Declared first and therefore destroyed last, so the source pictures exist for as long as the
    // page does.
    QTemporaryDir folder;
    WizardPageHarness harness;
    for (int i = 0; i < 2; ++i) {
        // The picture has to be wider than kMaxWidth, or the width check below would not prove any
        // scaling. The two colours make the pictures differ.
        QImage photo(3000, 2000, QImage::Format_RGB32);
        photo.fill(i == 0 ? Qt::darkCyan : Qt::darkMagenta);
        const QString path = folder.filePath(QStringLiteral("photo%1.png").arg(i));
        ASSERT_TRUE(photo.save(path));
        harness.picks.append(path);
    }
    // This path is never created. It comes last, so the two good pictures are expected in spite of
    // one failing pick.
    harness.picks.append(folder.filePath(QStringLiteral("missing.jpg")));
    auto page = harness.open(QStringLiteral("pocket"));
    page->state().setStep(4);
    settleWizard();
    // The minimum is five pictures: with none the hint asks for 5 more, and after the two good
    // ones for 3 more.
    ASSERT_NE(wizardChild<QWidget>(page.get(), QStringLiteral("Add at least 5 more images before submit.")), nullptr);
    pressWizard(page.get(), QStringLiteral("Add images"));
    // Re-encoding runs on a worker thread: wait for it (a loaded machine takes a while).
    for (int i = 0; i < 500 && page->state().form().newImages.size() < 2; ++i) {
        QTest::qWait(20);
    }
    settleWizard();
    // A copy taken before the removal, so the remaining list can be compared with it afterwards.
    const QStringList files = page->state().form().newImages;
    ASSERT_EQ(files.size(), 2) << "the unreadable file is skipped";
    const QImage written(files.front());
    // The 3000 wide PNG must have been scaled down and written as a JPEG file, so the form holds
    // the new file and not the picked one.
    EXPECT_EQ(written.width(), listing_images::kMaxWidth);
    EXPECT_TRUE(files.front().endsWith(QStringLiteral(".jpg")));
    ASSERT_NE(wizardChild<QWidget>(page.get(), QStringLiteral("Add at least 3 more images before submit.")), nullptr);
    // Every thumbnail may have a control of this name, and findChild returns the first. It belongs
    // to the first picture, so the second one has to remain.
    auto* remove = page->findChild<TapControl*>(QStringLiteral("listing_image_remove"));
    ASSERT_NE(remove, nullptr);
    remove->activate();
    settleWizard();
    EXPECT_EQ(page->state().form().newImages, QStringList{files.back()}) << "exactly that one";
}

// Return moves on to the next editable field, and after the last one takes the focus away; a press
// outside the focused field takes it away too.
TEST(ListingWizardPage, ReturnMovesOnAndAPressOutsideReleasesTheField) {
    WizardPageHarness harness;
    auto page = harness.open(QStringLiteral("pocket"));
    // Widgets report hasFocus only in the active window, and showing a page offscreen does not
    // guarantee that it becomes active.
    QApplication::setActiveWindow(page.get());
    page->state().setStep(1);
    settleWizard();
    // The fields are found by their accessible names, which are these full hint texts. Rewording a
    // hint means changing it here too.
    auto* emirate = wizardChild<QLineEdit>(page.get(), QStringLiteral("Emirate - Dubai, Abu Dhabi..."));
    auto* community = wizardChild<QLineEdit>(page.get(), QStringLiteral("Community - Marina, Downtown..."));
    ASSERT_NE(emirate, nullptr);
    ASSERT_NE(community, nullptr);
    emirate->setFocus();
    QTest::keyClick(emirate, Qt::Key_Return);
    settleWizard();
    EXPECT_TRUE(community->hasFocus());

    // A press on the step's section, outside every field.
    auto* section = community->parentWidget();
    // Climbs from the field to the section around it, because the press must land on the step
    // itself. The loop ends at null if there is no such parent, which the next check reports.
    while (section != nullptr && qobject_cast<ZeltoListingSection*>(section) == nullptr) {
        section = section->parentWidget();
    }
    ASSERT_NE(section, nullptr);
    // The point is in the section's own coordinates, close to its top left corner and away from
    // the fields.
    QTest::mouseClick(section, Qt::LeftButton, {}, QPoint(4, 4));
    settleWizard();
    EXPECT_FALSE(community->hasFocus());
    // Releasing one field must not hand the focus to another, so whatever holds it now, if
    // anything, must not be a field one can type in.
    EXPECT_FALSE(keyboard_host::isWritableField(QApplication::focusWidget())) << "no field keeps the focus";

    // The pricing step's size field is its last editable one: Return there leaves no field focused.
    page->state().setStep(2);
    settleWizard();
    auto* size = wizardChild<QLineEdit>(page.get(), QStringLiteral("Built-up area sqft"));
    ASSERT_NE(size, nullptr);
    size->setFocus();
    QTest::keyClick(size, Qt::Key_Return);
    settleWizard();
    EXPECT_FALSE(size->hasFocus());
    // Stricter than the check after the press: here no widget at all may hold the focus.
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "the focus is taken away, not passed to another control";
}

// Still pictures of the route, basics and review steps; with ZELTO_SCREENSHOT_DIR set they are written there.
TEST(ListingWizardPage, RendersInEveryLanguageAndTheme) {
    // Without the variable the pictures are still drawn and checked for being non-null, so the
    // test exercises drawing everywhere and writes files on request.
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    WizardPageHarness harness;
    harness.api->configAnswer = json_read::asObject(json_read::parse(
        R"({"packages":[{"id":1,"name":"Essential","price":1250,"duration_days":30}],)"
        R"("portal_fees":[{"id":11,"code":"bayut_featured","name":"Bayut featured","type":"featured","price":350}],)"
        R"("addons":[{"id":22,"name":"Professional photography","type":"service","price":900}],)"
        R"("channels":["bayut","dubizzle","property_finder"]})"));
    // Two languages, two themes and three steps make twelve pictures. Each combination builds a
    // fresh page, so language and theme are in place before its first layout.
    for (const char* language : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            app_language::set(QString::fromLatin1(language));
            DesignContext::instance().setDarkMode(dark);
            harness.api->pricingAnswers = {boost::json::object{{"total", 350}}};
            auto page = harness.open(QStringLiteral("standard"), 1440);
            page->resize(1440, 900);
            // Chosen through the state and not by pressing a tile, so the step does not depend on
            // how a tile is named in the current language.
            page->state().togglePortal(QStringLiteral("bayut"));
            settleWizard();
            // The route step comes first in a standard listing and shifts the others by one, so 0
            // is the route, 1 the basics and 6 the review.
            for (const int step : {0, 1, 6}) {
                page->state().setStep(step);
                settleWizard();
                const QImage image = page->grab().toImage();
                ASSERT_FALSE(image.isNull());
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    // The name joins step key, language and theme, as in
                    // listing_wizard_route_en_light.png, so no picture overwrites another within a
                    // run.
                    image.save(QDir(dir).filePath(QStringLiteral("listing_wizard_%1_%2_%3.png")
                                                      .arg(page->state().stepKey(), QString::fromLatin1(language),
                                                           dark ? QStringLiteral("dark") : QStringLiteral("light"))));
                }
            }
        }
    }
    // The loop ends in Arabic, so the language has to go back to English. Dark mode stays on.
    app_language::set(QStringLiteral("en"));
    DesignContext::instance().setDarkMode(true);
}

// The opener finishes when the wizard closes after a submit, so the list behind it can load again.
TEST(ListingWizardPage, TheOpenerFinishesWhenTheWizardCloses) {
    AppNavigator navigator;
    navigator.resize(900, 800);
    auto* base = new QWidget;
    navigator.push(base, QStringLiteral("base"));
    navigator.show();
    auto api = std::make_shared<ListingWizardFakeApi>();
    // The task is kept in a variable so that its end can be checked. It runs up to its first wait
    // at once, and settling then lets the wizard appear on top of the base page, giving a depth of
    // 2.
    QCoro::Task<void> opening = listing_wizard::open(base, api, std::nullopt, QStringLiteral("pocket"));
    settleWizard();
    ASSERT_EQ(navigator.depth(), 2);
    auto* page = navigator.findChild<ListingWizardPage*>();
    ASSERT_NE(page, nullptr);
    // Fills what the review needs to let the submit through: the title has 33 characters against
    // the minimum of 20, the description 260, and there are five pictures, the least allowed. The
    // paths are plain names that this test never creates, because the fake stands in for the
    // upload.
    page->state().setText(ListingField::title, QStringLiteral("Marina view two bedroom apartment"));
    page->state().setText(ListingField::description, QString(260, QLatin1Char('d')));
    page->state().setText(ListingField::sizeSqft, QStringLiteral("1200"));
    page->state().setText(ListingField::community, QStringLiteral("Dubai Marina"));
    page->state().addImages({"/p/1.jpg", "/p/2.jpg", "/p/3.jpg", "/p/4.jpg", "/p/5.jpg"});
    // Step 5 is the review of a pocket listing, where the submit button is.
    page->state().setStep(5);
    settleWizard();
    // The press ends with the page deleted, which leaves the plain pointer dangling. The QPointer
    // turns null instead and can still be asked.
    QPointer<ListingWizardPage> watched(page);
    pressWizard(page, QStringLiteral("Submit for review"));
    settleWizard();
    // These four belong together: the page is deleted, one submit was sent, the navigator is back
    // at the base page, and only then may the opener's task count as finished.
    EXPECT_TRUE(watched.isNull()) << "the page is gone";
    EXPECT_EQ(api->submits, 1);
    EXPECT_EQ(navigator.depth(), 1);
    EXPECT_TRUE(opening.isReady()) << "the opener is still waiting";
}

