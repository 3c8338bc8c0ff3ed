// DashboardPage offscreen over a fixture store: which dashboard a width gets, what the cards read to
// assistive technology, where their taps lead inside and outside the CRM shell; and pictures of both
// dashboards in both languages and themes (written to ZELTO_SCREENSHOT_DIR when it is set).
#include "screens/crm/dashboard/dashboard_page.h"

#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/dashboard/dashboard_fixture.h"
#include "screens/crm/dashboard/desktop_dashboard.h"
#include "screens/crm/dashboard/mobile_dashboard.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "screens/crm/shell/app_shell.h"
#include "screens/crm/shell/crm_pages.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace crm_dashboard_tests;

// Each test fills a store with a small set of records, opens a page over it and finds the cards by
// their accessible names, so the tests check what a screen reader is told as well as the figures.
class CrmDashboardPageTest : public DashboardFixture {
protected:
    CrmDashboardPageTest() {
        // The current environment is copied and changed in one place, so its other settings stay
        // as they are. Without animations, sizes and pictures do not depend on when they are read.
        ViewEnvironment still = DesignContext::instance().environment();
        still.disableAnimations = true;
        DesignContext::instance().setEnvironment(still);
    }
    // The page builder, theme and environment belong to the whole process and outlive the fixture,
    // so they are put back for the tests that follow.
    ~CrmDashboardPageTest() override {
        crm_pages::setBuilder(crm_pages::dashboard, {});
        DesignContext::instance().setDarkMode(true);
        DesignContext::instance().setEnvironment({});
    }

    // The records cover both the full and the bare case: one project has a developer, location,
    // price and deal, the other has none of them and is inactive. Times are in UTC and read four
    // hours later in Dubai.
    AppState& storeWithRecords() {
        Lead website = saved(Lead{}, "1");
        website.name = QStringLiteral("Omar Said");
        website.tags = QStringLiteral("website");
        website.priority = Priority::high;
        website.preferredArea = QStringLiteral("JVC");
        website.budgetMax = 1'200'000;
        Lead purchased = saved(Lead{}, "2");
        purchased.name = QStringLiteral("Sara Haddad");
        purchased.purchased = true;
        purchased.status = LeadStatus::qualified;
        Deal offer = saved(Deal{}, "1");
        offer.stage = DealStage::offer;
        offer.value = 1'000'000;
        offer.projectId = QStringLiteral("p1");
        Developer emaar = saved(Developer{}, "d1");
        emaar.name = QStringLiteral("Emaar");
        Project vista = saved(Project{}, "p1");
        vista.name = QStringLiteral("Marina Vista");
        vista.developerId = QStringLiteral("d1");
        vista.location = QStringLiteral("Dubai Marina");
        vista.priceFrom = 1'250'000;
        Project bare = saved(Project{}, "p2");
        bare.name = QStringLiteral("Creek Rise");
        bare.active = false;
        FollowUpTask late = saved(FollowUpTask{}, "1");
        late.title = QStringLiteral("Call Omar back");
        // 04:00 UTC is 08:00 in Dubai, two hours before the fixture's clock but on the same day.
        // The dashboard counts such a task under today and not as overdue.
        late.dueAt = utc("2026-03-05T04:00:00Z");
        Activity note = saved(Activity{}, "1");
        note.message = QStringLiteral("Viewing booked at JVC");
        note.at = utc("2026-03-05T05:00:00Z");
        // Filling replaces the store, so a reference returned by an earlier call is no longer
        // valid and pages built over the old store must be closed first.
        return fill({.leads = {website, purchased},
                     .developers = {emaar},
                     .projects = {vista, bare},
                     .deals = {offer},
                     .tasks = {late},
                     .activities = {note}});
    }

    // Opens a page at the given size. The size is set before showing, and the event loop runs once
    // so that layout is done when the caller looks at the cards. The caller owns the page and must
    // close it before the store goes.
    std::unique_ptr<DashboardPage> open(AppState& state, QSize size) {
        auto page = std::make_unique<DashboardPage>(state);
        page->resize(size);
        page->show();
        QApplication::processEvents();
        return page;
    }

    // Finds a descendant of type T by its exact accessible name. The root itself is not looked at,
    // the first match wins, and null means there is none.
    template <class T>
    static T* named(const QWidget* root, const QString& name) {
        for (T* widget : root->findChildren<T*>()) {
            if (widget->accessibleName() == name) {
                return widget;
            }
        }
        return nullptr;
    }

    // As above but by the start of the name, for cards whose name goes on with figures the caller
    // does not want to pin.
    template <class T>
    static T* nameStartingWith(const QWidget* root, const QString& start) {
        for (T* widget : root->findChildren<T*>()) {
            if (widget->accessibleName().startsWith(start)) {
                return widget;
            }
        }
        return nullptr;
    }
};

TEST_F(CrmDashboardPageTest, ThePaneWidthPicksTheDashboardAt600) {
    AppState& state = storeWithRecords();
    auto page = open(state, {1440, 900});
    EXPECT_FALSE(page->showsMobile());
    ASSERT_NE(page->desktop(), nullptr);
    EXPECT_EQ(page->desktop()->kpiCards().size(), 6);

    // The same page is resized, not a new one opened, so the switch has to happen live. 599 is the
    // widest pane that still gets the mobile dashboard.
    page->resize(599, 860);
    QApplication::processEvents();
    EXPECT_TRUE(page->showsMobile());
    ASSERT_NE(page->mobile(), nullptr);
    EXPECT_EQ(page->mobile()->cards().size(), 4);

    // Exactly 600 already belongs to the desktop dashboard.
    page->resize(600, 860);
    QApplication::processEvents();
    EXPECT_FALSE(page->showsMobile());
}

TEST_F(CrmDashboardPageTest, DesktopCardsNameTheirFiguresAndCharts) {
    AppState& state = storeWithRecords();
    auto page = open(state, {1440, 900});
    const QWidget* desktop = page->desktop();
    ASSERT_NE(desktop, nullptr);
    // A card reads as "title: value. details. trend". Both leads count as buyers although the
    // records do not say so.
    EXPECT_NE(named<QWidget>(desktop, QStringLiteral("Total Leads: 2. 2 buyers • 0 sellers. +1")), nullptr);
    EXPECT_NE(named<QWidget>(desktop, QStringLiteral("Today Focus: 1. 0 overdue • 0 upcoming. Clear")),
              nullptr);
    EXPECT_NE(named<QWidget>(desktop, QStringLiteral("Pipeline: AED 1M. 1 active deals")), nullptr);
    // At this width the six cards fill one row of four and a second row of two.
    EXPECT_EQ(page->desktop()->kpiGrid()->columnCount(), 4);

    auto* pipeline = desktop->findChild<CrmPipelineArea*>();
    ASSERT_NE(pipeline, nullptr);
    EXPECT_TRUE(pipeline->accessibleName().contains(QStringLiteral("offer: 1 • AED 1M")));
    EXPECT_EQ(pipeline->height(), 210);
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(pipeline);
    ASSERT_NE(chart, nullptr);
    // Assistive technology must meet a chart here and not an ordinary widget.
    EXPECT_EQ(chart->role(), QAccessible::Chart);

    // The agenda lists the task due earlier today; the activity feed shows the note in local time.
    EXPECT_NE(named<QWidget>(desktop, QStringLiteral("08:00 03-05: Call Omar back")), nullptr);
    // The note was made at 05:00 UTC, so the feed shows 09:00.
    EXPECT_NE(named<QWidget>(desktop, QStringLiteral("Viewing booked at JVC. note • 2026-03-05 09:00")),
              nullptr);
    // Hot leads: the highest score first, its row a button.
    auto* hot = nameStartingWith<HotLeadRow>(desktop, QStringLiteral("Omar Said, 31"));
    ASSERT_NE(hot, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(hot)->role(), QAccessible::Button);
    // Top projects: the one with the deal first; a missing developer, location and price read as such.
    auto* table = desktop->findChild<TopProjectsTable*>();
    ASSERT_NE(table, nullptr);
    // The inactive project is listed too.
    EXPECT_EQ(table->table()->rowCount(), 2);
    EXPECT_NE(table->findChild<CrmHorizontalWheelScroll*>(), nullptr);
    // The first three texts come from Marina Vista, whose price of 1,250,000 is shortened to
    // 1.25M. The last three stand in for what Creek Rise lacks: developer, location and price.
    for (const char* text : {"Marina Vista", "Emaar", "AED 1.25M", "Unknown", "—", "AED —"}) {
        EXPECT_NE(named<QWidget>(table, QString::fromUtf8(text)), nullptr) << text;
    }
    EXPECT_NE(named<CrmGlassButton>(table, QStringLiteral("New Project")), nullptr);
}

TEST_F(CrmDashboardPageTest, TapsOutsideTheShellChangeNothingButTheMobileFocus) {
    AppState& state = storeWithRecords();
    {
        // The inner block closes the desktop page before the mobile one opens over the same store.
        auto page = open(state, {1440, 900});
        // The third card is the one for website leads; it is taken by position here and by name on
        // the mobile page below.
        PremiumKpiCard* website = page->desktop()->kpiCards()[2];
        website->activate();
        QApplication::processEvents();
        EXPECT_FALSE(state.pendingLeadsFocus.has_value());  // the desktop cards set no focus
    }
    auto page = open(state, {420, 860});
    ASSERT_TRUE(page->showsMobile());
    auto* website = nameStartingWith<CrmMobileDashboardCard>(page->mobile(), QStringLiteral("Website Leads"));
    ASSERT_NE(website, nullptr);
    website->activate();
    // No shell to switch: the focus stays pending until a leads page is next created.
    EXPECT_EQ(state.pendingLeadsFocus, LeadsFocus::website);
}

// Taps a card inside a real shell and checks the page it leads to and the focus left for the leads
// page. The desktop and mobile cards differ in the second: only the mobile ones are expected to
// set a focus.
TEST_F(CrmDashboardPageTest, InsideTheShellCardsSwitchPages) {
    // The shell creates its pages through builders, so the real dashboard has to be installed
    // before a shell is made. The fixture's destructor takes it out again.
    crm_pages::setBuilder(crm_pages::dashboard,
                          [](AppState& s, QWidget* parent) { return new DashboardPage(s, parent); });
    AppState& state = storeWithRecords();
    struct Case {
        QSize size;
        const char* card;
        int page;
        std::optional<LeadsFocus> focus;
    };
    // The page numbers are the shell's own: 1 for leads, 2 for deals and 6 for tasks.
    const Case cases[] = {
        {{1440, 900}, "Today Focus", 6, std::nullopt},
        {{1440, 900}, "Closed Value", 2, std::nullopt},
        {{1440, 900}, "Website Leads", 1, std::nullopt},
        {{420, 860}, "Purchased Leads", 1, LeadsFocus::purchased},
        {{420, 860}, "Active Deals", 2, std::nullopt},
        {{420, 860}, "Open Tasks", 6, std::nullopt},
    };
    for (const Case& c : cases) {
        // All cases share one store, so a focus left by an earlier one has to go: the purchased
        // card sets one, and the next case expects none.
        state.pendingLeadsFocus.reset();
        // A new shell for each case starts on the dashboard again, whatever page the last tap led
        // to.
        AppShell shell(state);
        shell.resize(c.size);
        shell.show();
        QApplication::processEvents();
        auto* page = shell.findChild<DashboardPage*>();
        ASSERT_NE(page, nullptr) << c.card;
        // PremiumCrmCard covers the cards of both dashboards. The colon ends the title, so a
        // longer title with the same start cannot match.
        auto* card = nameStartingWith<PremiumCrmCard>(page, QString::fromLatin1(c.card) + u':');
        ASSERT_NE(card, nullptr) << c.card;
        card->activate();
        QApplication::processEvents();
        EXPECT_EQ(shell.selectedIndex(), c.page) << c.card;
        EXPECT_EQ(state.pendingLeadsFocus, c.focus) << c.card;
    }
}

TEST_F(CrmDashboardPageTest, ArabicPagesReadTheCopyAndMirrorTheCharts) {
    // The language is set before the records and the page are made, so the page is built in Arabic
    // from the start.
    app_language::set(u"ar");
    AppState& state = storeWithRecords();
    auto page = open(state, {1440, 900});
    EXPECT_EQ(page->layoutDirection(), Qt::RightToLeft);
    EXPECT_NE(
        nameStartingWith<PremiumKpiCard>(page->desktop(), QStringLiteral("إجمالي العملاء المحتملين: 2")),
        nullptr);
    auto* pipeline = page->desktop()->findChild<CrmPipelineArea*>();
    ASSERT_NE(pipeline, nullptr);
    // Layout direction alone does not flip what a widget paints itself, so the chart's painter
    // carries its own flag.
    EXPECT_TRUE(pipeline->painter().mirrored);
    // In Arabic the currency follows the amount, where English puts AED first.
    EXPECT_TRUE(pipeline->accessibleName().contains(QStringLiteral("1M درهم")));
}

// Checks each tint against the 4.5 to 1 contrast that WCAG AA asks of normal text, on the plain
// card and on the tinted pill, in both themes.
TEST_F(CrmDashboardPageTest, TextsInAMeaningColourReadOnTheCardsInBothThemes) {
    using crm_dashboard_ui::Tint;
    for (const bool dark : {false, true}) {
        // The theme is switched first because the card and tint colours below are read from the
        // current one.
        DesignContext::instance().setDarkMode(dark);
        const QColor card = crm_dash::cardBackground();
        for (const Tint tint : {Tint::primary, Tint::info, Tint::success, Tint::error, Tint::tertiary,
                                Tint::purple, Tint::blue, Tint::cyan, Tint::amber, Tint::green, Tint::red}) {
            const QColor colour = crm_dash::tintColor(tint);
            EXPECT_GE(text_contrast::ratio(crm_dash::readableOnCard(colour), card), 4.5)
                << (dark ? "dark " : "light ") << static_cast<int>(tint);
            // The trend pill: on its own 12 % tint.
            const QColor pill = text_contrast::over(colors::withOpacity(colour, 0.12), card);
            // The tint is passed along as well, so the shade is chosen for the pill's background
            // and not for the bare card.
            EXPECT_GE(text_contrast::ratio(
                          crm_dash::readableOnCard(colour, colors::withOpacity(colour, 0.12)), pill),
                      4.5)
                << (dark ? "dark " : "light ") << static_cast<int>(tint);
        }
        // Late agenda times and priorities are drawn in the readable shade of their colour.
        for (const Priority priority : {Priority::low, Priority::medium, Priority::high, Priority::urgent}) {
            EXPECT_GE(text_contrast::ratio(crm_dash::readableOnCard(crm_home::priorityColor(priority)), card),
                      4.5);
        }
    }
}

// Still pictures of both dashboards; with ZELTO_SCREENSHOT_DIR set they are written there.
TEST_F(CrmDashboardPageTest, BothDashboardsRenderInEveryLanguageAndTheme) {
    // Without the variable the pages are still rendered and checked, but no file is written.
    const QString dir = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
    for (const char* language : {"en", "ar"}) {
        for (const bool dark : {false, true}) {
            app_language::set(QString::fromLatin1(language));
            DesignContext::instance().setDarkMode(dark);
            // This replaces the store of the previous turn. The pages opened on that one are
            // already gone, since each is closed at the end of the inner loop.
            AppState& state = storeWithRecords();
            for (const QSize size : {QSize(1440, 900), QSize(420, 860)}) {
                auto page = open(state, size);
                // Gives the event loop 30 ms to finish pending layout and painting before the
                // picture is taken.
                QTest::qWait(30);
                const QImage image = page->grab().toImage();
                ASSERT_FALSE(image.isNull());
                EXPECT_EQ(page->showsMobile(), size.width() < 600);
                if (!dir.isEmpty()) {
                    QDir().mkpath(dir);
                    // A name such as crm_dashboard_mobile_ar_dark keeps the eight combinations of
                    // size, language and theme in separate files.
                    const QString name =
                        QStringLiteral("crm_dashboard_%1_%2_%3")
                            .arg(size.width() < 600 ? QStringLiteral("mobile") : QStringLiteral("desktop"),
                                 QString::fromLatin1(language),
                                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
                    image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
                    // The whole scrolling column as well, for a person to read every card.
                    if (auto* scroll = page->findChild<CrmPage*>();
                        scroll != nullptr && scroll->widget() != nullptr) {
                        // Sized to the scrolled content and not to the window, so cards below the
                        // visible part are in the picture too.
                        QImage full(scroll->widget()->size(), QImage::Format_ARGB32_Premultiplied);
                        // A new QImage holds undefined pixels, so it is filled with the theme's
                        // background before the content is drawn over it.
                        full.fill(DesignContext::instance().palette().background);
                        scroll->widget()->render(&full);
                        full.save(QDir(dir).filePath(name + QStringLiteral("_full.png")));
                    }
                }
            }
        }
    }
}

}  // namespace
