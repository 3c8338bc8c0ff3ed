// The lead store's pages offscreen: the three step pages, the bottom bar, the checkout page with and
// without its summary, the kit's notice card and step bar, in English and Arabic.
#include "screens/lead_store/buy_leads_ranked_page.h"
#include "screens/lead_store/buy_leads_steps.h"
#include "screens/lead_store/lead_checkout_page.h"
#include "screens/lead_store/lead_project_rows.h"
#include "screens/lead_store/lead_ui_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/virtual_list.h"
#include "locale/app_language.h"
#include "services/lead_store/lead_store_texts.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QDir>
#include <QCoro/QCoroTask>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

// Widgets replaced by a rebuild wait for deleteLater and would still be found as children, so
// pending deletions are carried out first. Hidden labels are included: a text in the result exists
// in the tree but need not be on screen.
QStringList labelTexts(const QWidget* root) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        texts.push_back(label->text());
    }
    return texts;
}

// Every text the painted cards of the page's lists show, row by row.
QStringList cardTexts(const QWidget* root) {
    // These cards are painted from a model and have no child labels, so labelTexts cannot see
    // their texts. They are read from the card data instead.
    QStringList texts;
    for (const VirtualList* list : root->findChildren<VirtualList*>()) {
        // Asks whether the list would show if its window did, which leaves out lists on pages that
        // are currently hidden.
        if (!list->isVisibleTo(root->window())) {
            continue;
        }
        for (int row = 0; row < list->cards()->rowCount(); ++row) {
            const VirtualCard& card = list->cards()->card(row);
            texts << card.title << card.footer;
            for (const auto* lines : {&card.subtitle, &card.lines}) {
                for (const VirtualCardLine& line : *lines) {
                    texts << line.text;
                }
            }
            for (const VirtualCardPill& pill : card.pills) {
                texts << pill.text;
            }
        }
    }
    return texts;
}

// Returns the first control whose accessible name matches exactly, or null. The pointer is good
// only until the page rebuilds, so tests look a control up again after an action that may replace
// it.
TapControl* control(const QWidget* root, const QString& name) {
    // Rebuilt pages drop their old controls on the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (TapControl* tap : root->findChildren<TapControl*>()) {
        if (tap->accessibleName() == name) {
            return tap;
        }
    }
    return nullptr;
}

// Sets the language in both places that hold one, the app language and the design context. The
// destructor goes back to English rather than to the earlier language, so scopes should not be
// nested. Declare it before the page, so that the page is built and destroyed inside it.
struct LanguageScope {
    explicit LanguageScope(const QString& code) {
        app_language::set(code);
        DesignContext::instance().setLanguageCode(code);
    }
    ~LanguageScope() {
        app_language::set(u"en");
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }
};

// The limit and buyer count keep their defaults, which a card shows as "No monthly buyer limit".
// An inactive project cannot be purchased and so lands outside the ranking.
LeadStoreProject project(std::int64_t id, const QString& name, const QString& language, bool active = true) {
    LeadStoreProject p;
    p.id = id;
    p.name = name;
    p.developerName = QStringLiteral("Emaar");
    p.city = QStringLiteral("Dubai");
    p.language = language;
    p.canPurchase = active;
    return p;
}

struct Fake {
    LeadStoreSettings settings;
    std::vector<LeadStoreProject> projects;
    std::vector<LeadStorePackage> packages;
};

// The backend below is made of free functions with no object to carry their data, so they all read
// this single instance. It lives until the process ends, which is why SetUp has to reset it.
Fake& fake() {
    static Fake instance;
    return instance;
}

QCoro::Task<bool> available() {
    co_return true;
}
// Swapped in for available by the picture test, so that the pages carry the checkout warning.
QCoro::Task<bool> unavailable() {
    co_return false;
}
QCoro::Task<std::vector<LeadStoreProject>> projects(std::function<void(const LeadStoreSettings&)> onSettings) {
    // The settings are handed over before the projects are returned. Nothing here suspends, so the
    // task is finished as soon as the call returns.
    onSettings(fake().settings);
    auto copy = fake().projects;
    co_return copy;
}
QCoro::Task<std::vector<LeadStorePackage>> packages() {
    auto copy = fake().packages;
    co_return copy;
}
QCoro::Task<std::vector<LeadStoreLanguageOption>> languages() {
    // With no languages from the backend, the ones the languages step offers in these tests come
    // from the projects themselves.
    co_return std::vector<LeadStoreLanguageOption>{};
}

class LeadStorePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test left in the shared instance, such as a paused store or an
        // extra project.
        fake() = Fake{};
        // The spaces around the language are deliberate input: this project must still count as
        // English together with the first one, which gives "Available in 2 projects".
        LeadStoreProject limited = project(2, QStringLiteral("Creek Horizon"), QStringLiteral(" English "));
        limited.monthlyLimit = 5;
        // Five buyers out of five reaches the limit. The card says so, but the project stays in
        // the ranking, unlike the paused one below.
        limited.buyersThisMonth = 5;
        LeadStoreProject paused = project(3, QStringLiteral("Palm Villas"), QStringLiteral("Hindi"), false);
        paused.limitationNotice = QStringLiteral("Paused this month.");
        fake().projects = {project(1, QStringLiteral("Marina Vista"), QStringLiteral("English")), limited, paused};
        // The prices per lead tie: 1500 / 25 = 60 and 3000 / 50 = 60. Changing one figure changes
        // which cards are marked as best value.
        fake().packages = {{31, QStringLiteral("Leads 25"), 25, 1500}, {32, QStringLiteral("Growth"), 50, 3000}};
    }
    std::unique_ptr<BuyLeadsRankedPage> openPage() {
        BuyLeadsHooks hooks;
        // The hook captures the fixture, so the page must be destroyed before it; a page held in a
        // local of the test body is.
        hooks.toast = [this](const QString& text) { toasts.push_back(text); };
        hooks.showNotice = [](const LeadStoreNotice&) {};
        auto page = std::make_unique<BuyLeadsRankedPage>(nullptr, LeadStoreBackend{&available, &projects, &packages, &languages, {}},
                                                         std::move(hooks));
        page->resize(900, 900);
        page->show();
        // Loading needs the event loop, which qWaitFor keeps running. EXPECT is used because
        // ASSERT returns without a value, which a function returning a page cannot do.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->state().loading(); }));
        QApplication::processEvents();
        return page;
    }
    QStringList toasts;
};

TEST_F(LeadStorePagesTest, PackageStepShowsCardsBestValueAndTheBottomBar) {
    auto page = openPage();
    const QStringList texts = labelTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Choose your package")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2 options")));
    EXPECT_TRUE(texts.contains(QStringLiteral("STEP 1 OF 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("25 leads")));
    EXPECT_TRUE(texts.contains(QStringLiteral("60 AED / lead")));
    // Both packages cost 60 AED a lead: both are the best value.
    EXPECT_EQ(texts.filter(QStringLiteral("Best value")).size(), 2);
    EXPECT_TRUE(texts.contains(QStringLiteral("Choose a package to unlock the next step")));
    TapControl* primary = control(page.get(), QStringLiteral("Continue to projects"));
    ASSERT_NE(primary, nullptr);
    // The way forward stays locked until a package is chosen; the text checked above tells the
    // user why.
    EXPECT_FALSE(primary->isEnabled());

    TapControl* growth = control(page.get(), QStringLiteral("Growth"));
    ASSERT_NE(growth, nullptr);
    growth->activate();
    EXPECT_TRUE(labelTexts(page.get()).contains(QStringLiteral("Growth selected")));
    // Looked up again because choosing a package may rebuild the bottom bar, leaving the earlier
    // pointer to a deleted control.
    primary = control(page.get(), QStringLiteral("Continue to projects"));
    ASSERT_NE(primary, nullptr);
    EXPECT_TRUE(primary->isEnabled());
    primary->activate();
    // The state counts steps from 0 while the texts count from 1, so step 1 is the projects page,
    // "STEP 2 OF 3" on the bar.
    EXPECT_EQ(page->state().step(), 1);
    // While the pages slide, the step bar and the bottom bar still show the package step and take no
    // taps; they follow the projects step when the slide ends.
    auto* bar = page->findChild<lead_ui_kit::LeadStepBar*>();
    ASSERT_NE(bar, nullptr);
    // Must be checked before the event loop runs for long: once the slide ends the bars are
    // released and the checks on the old step no longer hold.
    ASSERT_TRUE(page->barsHeld());
    EXPECT_EQ(bar->step(), 0);
    EXPECT_NE(control(page.get(), QStringLiteral("Continue to projects")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->barsHeld(); }, 2000));
    EXPECT_EQ(bar->step(), 1);
    EXPECT_EQ(control(page.get(), QStringLiteral("Continue to projects")), nullptr);
}

TEST_F(LeadStorePagesTest, ProjectsStepRanksWithArrowsAndListsUnavailableProjects) {
    auto page = openPage();
    // Goes straight to the step through the state, so no package has to be chosen first.
    page->state().goToStep(1);
    QApplication::processEvents();
    const QStringList texts = cardTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("1. Marina Vista")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Top priority")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Monthly limit reached")));
    EXPECT_TRUE(texts.contains(QStringLiteral("5/5 buyers this month")));
    EXPECT_TRUE(texts.contains(QStringLiteral("No monthly buyer limit")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Emaar · Dubai")));
    // The section heading is a real label while the cards under it are painted, so the two kinds
    // of text need different helpers.
    EXPECT_TRUE(labelTexts(page.get()).contains(QStringLiteral("Unavailable projects")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Paused this month.")));

    auto* ranked = page->findChild<VirtualList*>(QStringLiteral("lead_ranked_projects"));
    ASSERT_NE(ranked, nullptr);
    // Marina Vista and Creek Horizon are ranked, the latter in spite of its full month. The paused
    // Palm Villas appears only among the unavailable projects.
    ASSERT_EQ(ranked->cards()->rowCount(), 2);
    // The buttons that would move a project past either end are disabled: the first card's "Move up"
    // and the last card's "Move down".
    EXPECT_FALSE(ranked->actionBox(QStringLiteral("1"), QStringLiteral("Move up")));
    EXPECT_TRUE(ranked->actionBox(QStringLiteral("2"), QStringLiteral("Move up")));
    EXPECT_FALSE(ranked->actionBox(QStringLiteral("2"), QStringLiteral("Move down")));
    // actionBox gives an empty result for a disabled button, so having a value already means that
    // the button can be pressed.
    const std::optional<QRect> down = ranked->actionBox(QStringLiteral("1"), QStringLiteral("Move down"));
    ASSERT_TRUE(down);

    // A tap on it moves the project; the page stays (the same list, two rows updated in place).
    QWidget* step = page->findChild<QWidget*>(QStringLiteral("lead_step_projects"));
    // The two spies tell an update in place from a rebuilt model. A reset would lose the view's
    // place in the list, so none may occur.
    QSignalSpy changed(ranked->cards(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(ranked->cards(), &QAbstractItemModel::modelReset);
    // Remembered before the tap because the two rows then swap. The later click finds the same
    // button by adding the distance card 1 has moved to the old centre of the button.
    const int firstTop = ranked->rowRect(QStringLiteral("1")).top();
    QTest::mouseClick(ranked->viewport(), Qt::LeftButton, {}, down->center());
    EXPECT_EQ(page->state().rankedProjectIds(), (std::vector<std::int64_t>{2, 1}));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("lead_step_projects")), step);
    EXPECT_EQ(page->findChild<VirtualList*>(QStringLiteral("lead_ranked_projects")), ranked);
    EXPECT_EQ(reset.count(), 0);
    // At least one, since the two changed rows may be announced together or one by one.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(ranked->cards()->card(0).title, QStringLiteral("1. Creek Horizon"));
    // A tap on a disabled button does nothing: the moved card's "Move down", now that it is last.
    QTest::mouseClick(ranked->viewport(), Qt::LeftButton, {},
                      down->center() + QPoint(0, ranked->rowRect(QStringLiteral("1")).top() - firstTop));
    EXPECT_EQ(page->state().rankedProjectIds(), (std::vector<std::int64_t>{2, 1}));
}

// Drag to reorder: a ranked card dropped on another row takes its place (the handle, 48 by 48, starts
// the drag); a chosen language's row dropped on another row does the same.
TEST_F(LeadStorePagesTest, DroppedProjectsAndLanguagesTakeTheirNewPlace) {
    // Gives a third project to rank and, being Arabic, a second language for the second half of
    // the test.
    fake().projects.push_back(project(4, QStringLiteral("Bay Towers"), QStringLiteral("Arabic")));
    auto page = openPage();
    page->state().goToStep(1);
    QApplication::processEvents();
    auto* ranked = page->findChild<VirtualList*>(QStringLiteral("lead_ranked_projects"));
    ASSERT_NE(ranked, nullptr);
    ASSERT_EQ(page->state().rankedProjectIds(), (std::vector<std::int64_t>{1, 2, 4}));
    const std::optional<QRect> handle = ranked->actionRect(QStringLiteral("4"), QString::fromLatin1(lead_project_rows::kDragHandle));
    ASSERT_TRUE(handle);
    EXPECT_EQ(handle->size(), QSize(48, 48));
    // Sends the enter and drop events directly, without a real drag. sendEvent returns only after
    // the target has handled the event, so the mime data can live on the stack.
    const auto dropOn = [](QWidget* target, const QString& format, const QByteArray& value, QPoint at) {
        QMimeData mime;
        mime.setData(format, value);
        // Entered first: the application hands a drop only to the drag's current target.
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents();
    };
    // The dragged card takes the target's position and the others close up. Dropping 4 on 1 turns
    // 1, 2, 4 into 4, 1, 2.
    dropOn(ranked->viewport(), QString(VirtualList::kCardMime), "4", ranked->rowRect(QStringLiteral("1")).center());
    EXPECT_EQ(page->state().rankedProjectIds(), (std::vector<std::int64_t>{4, 1, 2}));
    // Downwards the card lands after its target: 4 dropped on 2 takes the last position, which
    // turns 4, 1, 2 back into 1, 2, 4.
    dropOn(ranked->viewport(), QString(VirtualList::kCardMime), "4", ranked->rowRect(QStringLiteral("2")).center());
    EXPECT_EQ(page->state().rankedProjectIds(), (std::vector<std::int64_t>{1, 2, 4}));

    page->state().goToStep(2);
    QApplication::processEvents();
    // No language is chosen yet, so toggling each one selects them all: English and Arabic. Hindi
    // is not offered because its only project is paused.
    for (const LeadStoreLanguageOption& option : page->state().languages()) {
        page->state().toggleLanguage(option.language);
    }
    QApplication::processEvents();
    // Each toggle may rebuild the ranking, and rows waiting for deletion would be counted together
    // with the current ones below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList chosen = page->state().selectedLanguages();
    ASSERT_EQ(chosen.size(), 2);
    auto* card = page->findChild<QWidget*>(QStringLiteral("lead_language_ranking"));
    ASSERT_NE(card, nullptr);
    const QList<QWidget*> rows = card->findChildren<QWidget*>(QStringLiteral("lead_language_row"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("lead_language_drag_handle")).size(), 2);
    // The second choice is dropped on the first row, so the pair must come out reversed.
    dropOn(card, QStringLiteral("application/x-zelto-ranked-language"), chosen[1].toUtf8(), rows[0]->geometry().center());
    EXPECT_EQ(page->state().selectedLanguages(), (QStringList{chosen[1], chosen[0]}));
}

TEST_F(LeadStorePagesTest, ProjectCardsAreNamedAndMirroredInArabic) {
    LanguageScope arabic(QStringLiteral("ar"));
    auto page = openPage();
    page->state().goToStep(1);
    QApplication::processEvents();
    auto* ranked = page->findChild<VirtualList*>(QStringLiteral("lead_ranked_projects"));
    ASSERT_NE(ranked, nullptr);
    EXPECT_EQ(ranked->layoutDirection(), Qt::RightToLeft);
    const QModelIndex first = ranked->cards()->index(0);
    // The accessible name leaves out the rank that the painted title puts in front, as in "1.
    // Marina Vista".
    EXPECT_EQ(first.data(Qt::AccessibleTextRole).toString(), QStringLiteral("Marina Vista"));
    const QString down = lead_store_texts::tr(QStringLiteral("Move down"));
    // Makes sure that a translation exists; otherwise the lookup below would be searching for the
    // English name.
    EXPECT_NE(down, QStringLiteral("Move down"));
    const std::optional<QRect> box = ranked->actionBox(QStringLiteral("1"), down);
    ASSERT_TRUE(box);
    // The buttons sit at the card's end: the left in Arabic.
    EXPECT_LT(box->center().x(), ranked->viewport()->width() / 2);
}

TEST_F(LeadStorePagesTest, LanguagesStepSelectsRanksAndReviews) {
    auto page = openPage();
    // Package 32 is Growth, with 50 leads for 3000 AED. The review text and the total further down
    // come from it.
    page->state().selectPackage(32);
    page->state().goToStep(2);
    // The bottom bar shows the previous step until the slide ends, so its texts cannot be read
    // earlier.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->barsHeld(); }, 2000)) << "the bottom bar follows after the slide";
    QStringList texts = labelTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Available in 2 projects")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Review before payment")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Choose at least one")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Growth • 50 leads")));
    auto* tile = page->findChild<lead_ui_kit::LeadChoiceTile*>(QStringLiteral("language-English"));
    ASSERT_NE(tile, nullptr);
    tile->activate();
    // Read again because the tap adds the ranking section and the total, which the earlier list of
    // texts cannot contain.
    texts = labelTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Rank selected languages")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3000 AED total")));
    // The filter matches parts of texts. The language must appear at least twice now, as it is
    // both offered and ranked.
    EXPECT_EQ(texts.filter(QStringLiteral("English")).size() >= 2, true);
    ASSERT_NE(control(page.get(), QStringLiteral("Remove language")), nullptr);
    TapControl* pay = control(page.get(), QStringLiteral("Continue to payment"));
    ASSERT_NE(pay, nullptr);
    // Payment opens up only now that both a package and a language are chosen.
    EXPECT_TRUE(pay->isEnabled());
}

TEST_F(LeadStorePagesTest, PausedStoreShowsTheNoticeCardAndEveryProjectAsUnavailable) {
    // Set before the page opens, because the settings are read while it loads.
    fake().settings.purchasesEnabled = false;
    auto page = openPage();
    const QStringList texts = labelTexts(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("New lead purchases are paused")));
    EXPECT_FALSE(texts.contains(QStringLiteral("View notice")));
    // Matches the whole text, so the title has no "1. " in front: the project is listed but not
    // ranked. The list is already visible without changing step.
    EXPECT_TRUE(cardTexts(page.get()).contains(QStringLiteral("Marina Vista")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Purchases paused")));
}

TEST_F(LeadStorePagesTest, ArabicPagesShowTheArabicCopy) {
    LanguageScope arabic(QStringLiteral("ar"));
    auto page = openPage();
    const QStringList texts = labelTexts(page.get());
    EXPECT_FALSE(texts.contains(QStringLiteral("Choose your package")));
    EXPECT_TRUE(texts.contains(lead_store_texts::tr(QStringLiteral("Choose your package"))));
    EXPECT_NE(lead_store_texts::tr(QStringLiteral("Choose your package")), QStringLiteral("Choose your package"));
    // openPage sets no direction, so right-to-left has to follow from the language alone.
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
}

TEST(LeadStoreNoticePage, ItsTextsTakeTheThemeSwitchedWhileItShows) {
    DesignContext& context = DesignContext::instance();
    // The design context is shared by the whole process. The test starts from the light theme
    // whatever ran before, and puts light back at the end.
    context.setDarkMode(false);
    LeadStoreNotice notice;
    notice.enabled = true;
    notice.title = QStringLiteral("Ramadan delivery hours");
    notice.body = QStringLiteral("Leads bought this week arrive between 10:00 and 22:00.");
    std::unique_ptr<QWidget> content(lead_ui_kit::leadStoreNoticeContent(notice, false));
    content->show();
    // Reads the palettes afresh on each call, so the same lambda serves before and after the
    // switch. Labels without text are left out, as their colour cannot be seen.
    const auto colours = [&content] {
        QList<QRgb> found;
        for (const QLabel* label : content->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                found.append(label->palette().color(QPalette::WindowText).rgb());
            }
        }
        return found;
    };
    // With no labels found the loops below would check nothing and still pass.
    ASSERT_FALSE(colours().isEmpty());
    for (const QRgb colour : colours()) {
        EXPECT_EQ(colour, context.theme().scheme.onSurface.rgb());
    }
    // Switches the theme under the existing widgets. The content is not built again, so a colour
    // fixed at construction would show up as a mismatch.
    context.setDarkMode(true);
    QApplication::processEvents();
    for (const QRgb colour : colours()) {
        EXPECT_EQ(colour, context.theme().scheme.onSurface.rgb()) << "a text kept the colour of the theme it was made in";
    }
    context.setDarkMode(false);
    QApplication::processEvents();
}

TEST(LeadCheckoutPage, SummaryRowsShowOnlyWhatWasGiven) {
    // The amount 1500.0 is shown with two decimals here, unlike the whole "3000 AED total" in the
    // bottom bar of the steps.
    LeadCheckoutConfig full{41, QStringLiteral("Marina +1 more"), QStringLiteral("25 leads"), 1500.0};
    LeadCheckoutPage page(full, {}, {});
    const QStringList texts = labelTexts(&page);
    EXPECT_TRUE(texts.contains(QStringLiteral("1500.00 AED")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Marina +1 more")));
    EXPECT_TRUE(texts.contains(QStringLiteral("3. Confirm payment status")));
    EXPECT_NE(control(&page, QStringLiteral("Prepare secure checkout")), nullptr);

    // Only the order's number is known, as when a checkout is resumed without its summary. The
    // rows for missing values must be absent rather than empty, while the heading stays.
    LeadCheckoutPage restored(LeadCheckoutConfig{41, {}, {}, {}}, {}, {});
    const QStringList bare = labelTexts(&restored);
    EXPECT_FALSE(bare.contains(QStringLiteral("Amount to pay")));
    EXPECT_FALSE(bare.contains(QStringLiteral("Projects")));
    EXPECT_TRUE(bare.contains(QStringLiteral("Secure checkout")));
}

// Gives the same answer to both kinds of request: a checkout address and no payment. It never
// suspends, so a request is settled within the tap that starts it.
QCoro::Task<boost::json::object> unpaid(std::int64_t, bool) {
    co_return boost::json::object{{"paid", false}, {"url", "https://checkout.stripe.com/c/pay/1"}};
}

TEST(LeadCheckoutPage, PrepareTurnsThePrimaryButtonIntoOpenAndAStatusCheckShowsNotConfirmed) {
    LeadCheckoutState::Hooks hooks;
    hooks.request = &unpaid;
    // Names the same host as the address returned by unpaid, so the address qualifies to be
    // opened.
    hooks.checkoutHost = QStringLiteral("checkout.stripe.com");
    std::vector<QUrl> launched;
    // Records the address and reports success instead of opening a browser. It refers to the
    // vector above, which is declared before the page and so outlives it.
    hooks.launch = [&launched](const QUrl& url) {
        launched.push_back(url);
        return lead_checkout::LaunchOutcome::opened;
    };
    LeadCheckoutPage page(LeadCheckoutConfig{41, {}, {}, {}}, std::move(hooks), {});
    control(&page, QStringLiteral("Prepare secure checkout"))->activate();
    // Preparing only fetches the address; nothing is launched until this second button is tapped,
    // which is why one launch is expected below.
    TapControl* open = control(&page, QStringLiteral("Open secure checkout"));
    ASSERT_NE(open, nullptr);
    open->activate();
    EXPECT_EQ(launched.size(), 1u);
    // The argument true asks for a status check. The answer is still unpaid, so the page must say
    // so instead of treating the opened checkout as a payment.
    QCoro::waitFor(page.state().request(true));
    EXPECT_TRUE(labelTexts(&page).contains(QStringLiteral("Payment is not confirmed yet. Complete checkout, then check again.")));
}

// The package, projects and languages steps (checkout unavailable: the warning) at 1280 by 720, in English and
// Arabic, light and dark, written to ZELTO_TEST_PICTURES when it names a folder.
TEST_F(LeadStorePagesTest, TheStepsWriteTheirPicturesWhenAsked) {
    const QString pictures = qEnvironmentVariable("ZELTO_TEST_PICTURES");
    // Skipped in ordinary runs, because the pictures are there to be looked at and are not
    // compared with anything.
    if (pictures.isEmpty()) {
        GTEST_SKIP() << "ZELTO_TEST_PICTURES names no folder";
    }
    // Kept so that the theme in force before the loops can be put back after them.
    const bool wasDark = DesignContext::instance().darkMode();
    // Two languages, two themes and three steps give 12 pictures. A new page is built for each
    // language and theme, then taken through its steps.
    for (const bool english : {true, false}) {
        LanguageScope language(english ? QStringLiteral("en") : QStringLiteral("ar"));
        for (const bool dark : {false, true}) {
            DesignContext::instance().setDarkMode(dark);
            BuyLeadsHooks hooks;
            hooks.showNotice = [](const LeadStoreNotice&) {};
            BuyLeadsRankedPage page(nullptr, LeadStoreBackend{&unavailable, &projects, &packages, &languages, {}},
                                    std::move(hooks));
            page.setLayoutDirection(english ? Qt::LeftToRight : Qt::RightToLeft);
            // The window's own background under the page, as the application paints it.
            QPalette backdrop = page.palette();
            // grab paints only the page and not what lies behind it, so the background has to
            // belong to the page itself.
            backdrop.setColor(QPalette::Window, design::palette().background);
            page.setPalette(backdrop);
            page.setAutoFillBackground(true);
            page.resize(1280, 720);
            page.show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !page.state().loading(); }));
            const QString suffix = QStringLiteral("%1-%2.png").arg(english ? "en" : "ar", dark ? "dark" : "light");
            for (const int step : {0, 1, 2}) {
                page.state().goToStep(step);
                // Removes the controls of the step just left, so that they do not end up in the
                // next picture.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                QApplication::processEvents();
                // Indexed by step, in the same order as the pages. Step 1 in Arabic and dark gives
                // lead-store-projects-ar-dark.png.
                static const char* const kNames[] = {"lead-store-package-", "lead-store-projects-", "lead-store-languages-"};
                const QString name = QString::fromLatin1(kNames[step]) + suffix;
                EXPECT_TRUE(page.grab().save(QDir(pictures).filePath(name))) << name.toStdString();
            }
        }
    }
    DesignContext::instance().setDarkMode(wasDark);
}

// The three bars carry their names (the current one named too) until the text scale passes 1.3.
TEST(LeadUiKit, StepBarNamesUnderTheBarsGiveWayToLargeText) {
    // The bar takes a step counted from 0, so 1 is "Projects" and is described as "2/3".
    lead_ui_kit::LeadStepBar bar(1);
    auto* bars = bar.findChild<QWidget*>(QStringLiteral("lead_step_bars"));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->accessibleName(), QStringLiteral("Projects"));
    EXPECT_EQ(bars->accessibleDescription(), QStringLiteral("2/3"));
    const int named = bars->sizeHint().height();
    const ViewEnvironment before = DesignContext::instance().environment();
    ViewEnvironment large = before;
    for (const double scale : {1.0, 2.0}) {
        large.deviceTextScale = scale;
        DesignContext::instance().setEnvironment(large);
        // The scale in effect need not equal the device's, so each pass is judged by the value
        // actually in use.
        const double shown = DesignContext::instance().textScale();
        if (shown <= 1.3) {
            EXPECT_GT(bars->sizeHint().height(), 6) << shown;
        } else {
            // Without the names only the bars remain, 6 pixels high. In the other branch a height
            // above 6 shows that the names take up room.
            EXPECT_EQ(bars->sizeHint().height(), 6) << "the names are left out at " << shown;
        }
    }
    // The last pass leaves the large setting in place. This check makes sure that it really
    // exceeded 1.3, so the branch without names was tried.
    EXPECT_GT(DesignContext::instance().textScale(), 1.3);
    DesignContext::instance().setEnvironment(before);
    // Back at the earlier scale the names return, which shows that the height follows the scale
    // both ways.
    EXPECT_EQ(bars->sizeHint().height(), named);
}

TEST(LeadUiKit, StepBarNoticeCardLabelsAndAccent) {
    lead_ui_kit::LeadStepBar bar(2);
    const QStringList texts = labelTexts(&bar);
    EXPECT_TRUE(texts.contains(QStringLiteral("STEP 3 OF 3")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Choose languages")));

    LeadStoreSettings quiet;
    // Without a notice the result is still a widget, hidden and with no height, so callers can add
    // it to a layout without checking for null. It has no parent here, so the test owns it.
    std::unique_ptr<QWidget> nothing(lead_ui_kit::leadStoreNoticeCard(quiet, nullptr));
    EXPECT_TRUE(nothing->isHidden());
    EXPECT_EQ(nothing->maximumHeight(), 0);

    LeadStoreSettings noticed;
    noticed.notice.enabled = true;
    noticed.notice.body = QStringLiteral("Body only");
    std::unique_ptr<QWidget> card(lead_ui_kit::leadStoreNoticeCard(noticed, nullptr));
    // The notice has a body but no title, so the card falls back to a general heading.
    EXPECT_TRUE(labelTexts(card.get()).contains(QStringLiteral("Leads notice")));
    EXPECT_NE(control(card.get(), QStringLiteral("View notice")), nullptr);

    // A name that says no more than "lead" and a number is replaced by the real count: 30 wins
    // over the 25 in the name. On the next line the extra word "Pro" keeps the name as it is.
    EXPECT_EQ(lead_store_texts::leadPackageLabel(QStringLiteral("  lead 25 "), 30), QStringLiteral("30 leads"));
    EXPECT_EQ(lead_store_texts::leadPackageLabel(QStringLiteral("Leads 50 Pro"), 50), QStringLiteral("Leads 50 Pro"));
    EXPECT_EQ(lead_store_texts::leadPackageSummary(QStringLiteral("Starter"), 40), QStringLiteral("Starter • 40 leads"));

    const QColor accent2 = lead_ui_kit::leadAccent2(QColor::fromHslF(350.0f / 360.0f, 0.95f, 0.5f));
    // The hue moves on by 24 degrees and wraps: 350 + 24 = 374, which is 14. Saturation starts at
    // 0.95 and ends at its ceiling of 1, and lightness rises from 0.5 to 0.55. The tolerances
    // allow for rounding in the stored colour.
    EXPECT_NEAR(accent2.hslHueF() * 360.0, 14.0, 0.6);
    EXPECT_NEAR(accent2.hslSaturationF(), 1.0, 0.01);
    EXPECT_NEAR(accent2.lightnessF(), 0.55, 0.01);
}

TEST(LeadUiKit, ViewNoticeOpensAModalDialogThatCloseCloses) {
    QWidget window;
    window.resize(900, 700);
    LeadStoreSettings noticed;
    noticed.notice.enabled = true;
    noticed.notice.title = QStringLiteral("Delivery hours");
    noticed.notice.body = QStringLiteral("Leads arrive between 10:00 and 22:00.");
    // The window is the parent and deletes the card, so a plain pointer is enough here. The dialog
    // is later found under the same window.
    QWidget* card = lead_ui_kit::leadStoreNoticeCard(noticed, &window);
    window.show();
    TapControl* view = control(card, QStringLiteral("View notice"));
    ASSERT_NE(view, nullptr);
    EXPECT_NE(qobject_cast<KivoTextButton*>(view), nullptr) << "a text button, not a filled one";
    view->activate();
    QCoreApplication::processEvents();
    auto* dialog = window.findChild<ZeltoLiquidDialog*>(QStringLiteral("lead_notice_modal"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_LE(dialog->options().maxWidth, 560);
    EXPECT_TRUE(labelTexts(dialog).contains(QStringLiteral("Delivery hours")));
    TapControl* close = control(dialog, QStringLiteral("Close"));
    ASSERT_NE(close, nullptr);
    close->activate();
    // Closing may take several turns: one event can post another, and the deletion itself is
    // deferred. Three rounds give the dialog time to go.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The dialog must be deleted and not just hidden, or each opening would leave one more under
    // the window.
    EXPECT_EQ(window.findChild<ZeltoLiquidDialog*>(QStringLiteral("lead_notice_modal")), nullptr);
}

}  // namespace
