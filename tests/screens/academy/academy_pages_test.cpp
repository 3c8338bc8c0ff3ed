// The academy pages offscreen on fake clients: the academy page's figures, count and error panel; the
// programs screen's cards and enrolment; the checkout's summary and pay label; My orders' rows and empty
// state; the lesson screen's moves and its video block's failure.
#include "kivo/content/content_blocks.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/virtual_list.h"
#include "screens/academy/academy_page.h"
#include "screens/academy/academy_widgets.h"
#include "screens/academy/my_orders_page.h"
#include "screens/academy/payment_screen.h"
#include "screens/academy/programs_screen.h"
#include "screens/academy/standard_screens.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/liquid_button.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

#include <chrono>
#include <stdexcept>

namespace {

// Runs the event loop until `done` holds or `ms` has passed, because the fakes answer through
// timers that fire only while events are processed. Each turn handles pending events for at most
// about 10 ms. The extra pass after the loop lets work posted by the last change run, and `done`
// is then asked again, so a timeout comes back as false and a condition that flipped back is
// noticed. `done` is called repeatedly and must have no side effects.
bool pagesSettle(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
    return done();
}

// Answers with `value` after `ms` milliseconds. The value is taken by copy so that it lives in the
// coroutine's frame: the link lambdas that call this return at once, long before the sleep ends,
// and a reference to one of their locals would dangle by then.
template <typename T>
QCoro::Task<T> pagesAfter(int ms, T value) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    co_return value;
}

// The failing twin of pagesAfter. The throw comes after the sleep and inside the coroutine, so the
// exception is kept in the task and reaches whoever awaits it, not the caller that started it. `T`
// cannot be deduced from the arguments and has to be written out at the call.
template <typename T>
QCoro::Task<T> pagesFail(int ms, std::string text) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    throw std::runtime_error(text);
}

// Collects the labels that would be on screen if `root` itself were shown. isVisibleTo(root)
// ignores whether `root` has been shown, so this also works on a screen that was built and never
// opened, while labels under a hidden child are left out. Text that is drawn by a widget other
// than a QLabel does not appear here.
QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root)) {
            texts << label->text();
        }
    }
    return texts;
}

// Finds the first descendant of type `T` whose object name or accessible name equals `name`, or
// null. Matching the accessible name lets a test ask for a figure by what it says, as in
// "Available Courses: 10", so a null answer may mean a wrong number as well as an absent widget.
// Hidden widgets are found too, and `root` itself is not searched.
template <typename T>
T* byName(const QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->objectName() == name || widget->accessibleName() == name) {
            return widget;
        }
    }
    return nullptr;
}

// The price is derived from the id, so courses with different ids have different prices: id 3
// costs 1003. A test that checks amounts sets `price` itself.
HadroCourse pagesCourse(std::int64_t id, const char* name, std::int64_t upcoming) {
    HadroCourse course;
    course.id = id;
    course.nameEn = QString::fromUtf8(name);
    course.upcomingPrograms = upcoming;
    course.price = json_read::JsonNumber(std::int64_t{1000 + id});
    return course;
}

// The course name is built from the uuid, so "a" gives "Course a". A test that changes the uuid
// afterwards has to set the name again as well.
AcademyOrderRecord pagesOrder(const char* status, const char* uuid) {
    AcademyOrderRecord order;
    order.status = QString::fromUtf8(status);
    order.orderUuid = QString::fromUtf8(uuid);
    order.courseName = QStringLiteral("Course ") + order.orderUuid;
    order.amountToPay = 1500;
    return order;
}

// Builds the page's three sources. Courses answer or fail as asked, the curriculum fails in every
// case, and the orders are a fixed list of three with different statuses. The lambdas capture by
// value because they are called after this function has returned. They are plain functions that
// return a task made elsewhere, so no coroutine of theirs refers back to the captures after a
// suspension.
ZeltoAcademyPage::Links academyLinks(std::vector<HadroCourse> courses, bool failCourses = false) {
    ZeltoAcademyPage::Links links;
    links.courses = [courses, failCourses]() -> QCoro::Task<std::vector<HadroCourse>> {
        if (failCourses) {
            return pagesFail<std::vector<HadroCourse>>(5, "HadroApiException(500): Failed to load Academy courses.");
        }
        return pagesAfter(5, courses);
    };
    links.standard = []() -> QCoro::Task<ZeltoStandardSeries> {
        return pagesFail<ZeltoStandardSeries>(5, "The ZELTO Standard is temporarily unavailable.");
    };
    links.orders = []() -> QCoro::Task<AcademyOrdersPage> {
        AcademyOrdersPage page;
        page.orders = {pagesOrder("paid_done", "a"), pagesOrder("paid_provider_failed", "b"), pagesOrder("pending", "c")};
        return pagesAfter(5, page);
    };
    return links;
}

}  // namespace

// Takes one page through a full load with a failing curriculum, then a second page whose courses
// fail too. The first half shows that the curriculum's failure stays in its own panel while the
// figures, count and grid are filled; the second that a courses failure shows its text and leaves
// the figures at zero.
TEST(AcademyPages, TheAcademyPageShowsFiguresCountsAndItsPanels) {
    std::vector<HadroCourse> courses;
    for (int index = 0; index < 10; ++index) {
        // index % 2 gives the ten courses 0, 1, 0, 1 and so on, so five of them carry one upcoming
        // program each. That is the 5 expected in "Upcoming Programs: 5".
        courses.push_back(pagesCourse(index + 1, "Real Estate", index % 2));
    }
    ZeltoAcademyPage page(QString(), QString(), QStringLiteral("https://zelto.example"), academyLinks(courses));
    page.resize(1280, 900);
    page.show();
    ASSERT_TRUE(pagesSettle([&] { return !page.state().loading(); }));
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("Available Courses: 10")), nullptr);
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("Upcoming Programs: 5")), nullptr);
    // These two figures come from the three orders in academyLinks: the page counts two of them as
    // courses and one as an enrolment. Changing a status there changes the numbers expected here.
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("My Courses: 2")), nullptr);
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("Enrollments: 1")), nullptr);
    EXPECT_TRUE(shownTexts(&page).contains(QStringLiteral("10 courses")));
    EXPECT_EQ(page.grid()->cards()->rowCount(), 10);
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("academyStandardUnavailable")), nullptr);
    // Eight featured cards, each on its 118-high image area; four figure cards 88 high.
    const QWidget* featured = byName<QWidget>(&page, QStringLiteral("academyFeatured"));
    ASSERT_NE(featured, nullptr);
    // Ten courses are loaded but the featured strip stops at eight, so the count here differs from
    // the grid's ten rows on purpose.
    const auto images = featured->findChildren<QWidget*>(QStringLiteral("academyCourseImage"));
    EXPECT_EQ(images.size(), 8);
    for (const QWidget* image : images) {
        EXPECT_EQ(image->height(), 118);
    }
    // The card heights below are set by the layout, which needs another pass of events before they
    // can be read.
    QCoreApplication::processEvents();
    int figures = 0;
    for (const QWidget* card : page.findChildren<QWidget*>(QStringLiteral("academyFigure"))) {
        // The condition groups as (visible and 88 high) ? 1 : 0. Asking for visibility keeps
        // hidden figure cards that are still children of the page out of the count.
        figures += card->isVisibleTo(&page) && card->height() == 88 ? 1 : 0;
    }
    EXPECT_EQ(figures, 4) << "the figures of the last drawing";
    // The text is read straight after the search is set, with no events in between, so the page
    // has to redraw its empty grid within the setSearch call itself.
    page.state().setSearch(QStringLiteral("nothing"));
    EXPECT_TRUE(shownTexts(&page).contains(QStringLiteral("No courses matched your search or filters.")));

    // The failed page gets no courses at all, so besides the error text it must show a zero figure
    // and must not build the featured strip.
    ZeltoAcademyPage failed(QString(), QString(), QStringLiteral("https://zelto.example"), academyLinks({}, true));
    failed.show();
    ASSERT_TRUE(pagesSettle([&] { return !failed.state().loading(); }));
    EXPECT_TRUE(shownTexts(&failed).contains(QStringLiteral("HadroApiException(500): Failed to load Academy courses.")));
    EXPECT_NE(byName<QWidget>(&failed, QStringLiteral("Available Courses: 0")), nullptr);
    EXPECT_EQ(byName<QWidget>(&failed, QStringLiteral("academyFeatured")), nullptr);
}

// A grid card opens on the course's own image area: the picture 124 high under its shade (the accent
// tile without an address), the category or "Academy" and "Exam" over its top, "{n} upcoming" over its
// bottom, the price ending in an arrow, and "View Programs" across the card in the accent colour.
TEST(AcademyPages, AGridCardCarriesTheCoursesImageAreaPillsAndProgramsPill) {
    HadroCourse pictured = pagesCourse(1, "Real Estate", 2);
    pictured.imageUrl = QStringLiteral("https://img.example/1.jpg");
    pictured.hasExam = true;
    HadroCourse plain = pagesCourse(2, "Leasing", 0);
    ZeltoAcademyPage page(QString(), QString(), QStringLiteral("https://zelto.example"),
                          academyLinks({pictured, plain}));
    page.resize(1280, 900);
    page.show();
    ASSERT_TRUE(pagesSettle([&] { return !page.state().loading(); }));
    ASSERT_EQ(page.grid()->cards()->rowCount(), 2);
    // Cards keep the order in which the courses were answered, so card 0 is the pictured course
    // and card 1 the plain one. The two differ in each optional part: address, exam and upcoming
    // programs.
    const VirtualCard& first = page.grid()->cards()->card(0);
    ASSERT_TRUE(first.cover.has_value());
    EXPECT_FALSE(first.cover->alongStart);
    EXPECT_TRUE(first.cover->shade);
    EXPECT_EQ(first.cover->picture.size.height(), 124);
    EXPECT_EQ(first.cover->picture.address, pictured.imageUrl);
    EXPECT_FALSE(first.cover->picture.solid) << "an address that does not load keeps the faint tile";
    EXPECT_EQ(first.cover->badge, QStringLiteral("Academy"));
    EXPECT_EQ(first.cover->secondBadge, QStringLiteral("Exam"));
    ASSERT_TRUE(first.cover->pill.has_value());
    EXPECT_EQ(first.cover->pill->text, QStringLiteral("2 upcoming"));
    // U+2192 is the rightwards arrow. Only the ending is checked, which leaves the price in front
    // of it free to change.
    EXPECT_TRUE(first.footer.endsWith(QChar(0x2192)));
    ASSERT_EQ(first.actions.size(), 1U);
    EXPECT_EQ(first.actions.front().label, QStringLiteral("View Programs"));
    EXPECT_TRUE(first.actions.front().fill.isValid());
    EXPECT_TRUE(first.actionsFullWidth) << "the one action takes the card's width";
    const VirtualCard& second = page.grid()->cards()->card(1);
    ASSERT_TRUE(second.cover.has_value());
    EXPECT_TRUE(second.cover->picture.solid) << "without an address the accent tile";
    EXPECT_TRUE(second.cover->secondBadge.isEmpty());
    // With no upcoming programs the pill is missing altogether; it does not read "0 upcoming".
    EXPECT_FALSE(second.cover->pill.has_value());
}

// While the first load runs the curriculum slot is a 220-high panel with its indicator; once the
// curriculum fails it is the unavailable panel with a "Retry" text button; the hero puts the logo above its
// texts below 560 wide.
TEST(AcademyPages, TheCurriculumSlotAndTheHeroFollowTheirState) {
    ZeltoAcademyPage page(QString(), QString(), QStringLiteral("https://zelto.example"), academyLinks({}));
    page.resize(1280, 900);
    page.show();
    // Looked up right after show() and before any events run. The fakes answer only through a
    // timer, so the load is certain to be still pending here; processing events first could let it
    // finish and take the loading panels away.
    const QWidget* loading = byName<QWidget>(&page, QStringLiteral("academyStandardLoading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->height(), 220);
    // The grid's loading form: three blank blocks 150 high, 14 apart.
    const QWidget* blocks = byName<QWidget>(&page, QStringLiteral("academyCoursesLoading"));
    ASSERT_NE(blocks, nullptr);
    const auto shown = blocks->findChildren<LoadingBlock*>();
    ASSERT_EQ(shown.size(), 3);
    for (const LoadingBlock* block : shown) {
        EXPECT_EQ(block->height(), 150);
    }
    ASSERT_NE(blocks->layout(), nullptr);
    EXPECT_EQ(blocks->layout()->spacing(), 14);
    ASSERT_TRUE(pagesSettle([&] { return !page.state().loading(); }));
    // The curriculum fails in academyLinks whatever the courses do, so its retry button is
    // expected even though the empty course list itself loaded without error.
    EXPECT_NE(byName<QWidget>(&page, QStringLiteral("retryStandard")), nullptr);
    auto* hero = page.findChild<AcademyHeroCard*>(QStringLiteral("academyHero"));
    ASSERT_NE(hero, nullptr);
    auto* logo = hero->findChild<AcademyIconTile*>();
    ASSERT_NE(logo, nullptr);
    // Resizes the page and returns the width the hero ends up with. The breakpoint of 560 belongs
    // to the hero, not to the page, so the tests assert on this result before they look at the
    // logo. Several turns are run because handling a resize can post further layout events.
    const auto settleWidth = [&page, hero](int width) {
        page.resize(width, 900);
        for (int turn = 0; turn < 5; ++turn) {
            QApplication::processEvents();
        }
        return hero->width();
    };
    // The same `hero` and `logo` pointers are used across both widths, so the hero has to
    // rearrange and resize its existing tile. If it built a new one on a resize, `logo` would be
    // stale.
    ASSERT_LT(settleWidth(520), 560);
    EXPECT_EQ(logo->size(), QSize(84, 84));
    ASSERT_GE(settleWidth(1280), 560);
    EXPECT_EQ(logo->size(), QSize(96, 96));
}

// A course from an order: "Discount" None, the keys note on its shield box, the call to action under its
// calendar with the no-programs line; a discounted course shows the struck earlier price beside the price.
TEST(AcademyPages, CourseDetailsShowTheOverviewNotesAndCallToAction) {
    HadroCourse fromOrder = pagesCourse(3, "Leasing", 0);
    // The screen is never shown. shownTexts and byName work on it all the same, as neither asks
    // whether the root is on screen, so the texts have to be in place once the constructor is
    // done.
    const HadroCourseDetailsScreen plain(fromOrder, HadroAcademyConfig{QStringLiteral("https://zelto.example"), HadroAcademyConfig::kTimeout});
    const QStringList texts = shownTexts(&plain);
    EXPECT_TRUE(texts.contains(QStringLiteral("None")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Browse the latest cohorts")));
    EXPECT_TRUE(texts.contains(QStringLiteral("See the available cohorts for this course and continue to secure ZELTO checkout.")));
    EXPECT_NE(byName<QWidget>(&plain, QStringLiteral("courseKeysNote")), nullptr);
    EXPECT_NE(byName<QWidget>(&plain, QStringLiteral("courseProgramsCta")), nullptr);

    HadroCourse discounted = pagesCourse(4, "Valuation", 1);
    discounted.price = json_read::JsonNumber(std::int64_t{1200});
    // The saving is the earlier price less the current one: 1500 - 1200 = 300. Both the earlier
    // price and the saving are expected as texts of their own.
    discounted.oldPrice = json_read::JsonNumber(std::int64_t{1500});
    const HadroCourseDetailsScreen offer(discounted, HadroAcademyConfig{QStringLiteral("https://zelto.example"), HadroAcademyConfig::kTimeout});
    const QStringList offered = shownTexts(&offer);
    EXPECT_TRUE(offered.contains(QStringLiteral("AED 1500")));
    EXPECT_TRUE(offered.contains(QStringLiteral("AED 300")));
    // One upcoming program also checks the singular form, "1 upcoming program".
    EXPECT_TRUE(offered.contains(QStringLiteral("View the 1 upcoming program for this course, then pick the cohort that fits you best.")));
}

// A failed load in Arabic: the error card's heading from the copy table, the failure's text without its
// "Exception: " and the screen's own "Try again", which loads again.
TEST(AcademyPages, AFailedProgramsLoadOffersTryAgainInTheScreensOwnWords) {
    // Counts the loader's calls. It is shared so that the lambda, which the screen may copy, and
    // the test see one counter.
    auto loads = std::make_shared<int>(0);
    HadroProgramsScreen::Links links;
    links.loader = [loads]() -> QCoro::Task<std::vector<HadroProgram>> {
        ++*loads;
        throw std::runtime_error("Exception: Catalogue offline");
        // This line is never reached, but its co_return is what makes the lambda a coroutine.
        // Without it the exception would leave the loader call directly; with it the exception is
        // stored in the task and meets the screen where the task is awaited. The counter still
        // rises at once, since a QCoro task starts running when it is created.
        co_return std::vector<HadroProgram>{};
    };
    // The language belongs to the one DesignContext of the process and so outlasts this test. The
    // inner block destroys the screen before English is set again for the tests that follow.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    {
        HadroProgramsScreen screen(pagesCourse(7, "Negotiation", 2), {}, links);
        screen.resize(1000, 900);
        screen.show();
        ASSERT_TRUE(pagesSettle([&] { return byName<QWidget>(&screen, QStringLiteral("programsError")) != nullptr; }));
        const QStringList texts = shownTexts(byName<QWidget>(&screen, QStringLiteral("programsError")));
        EXPECT_TRUE(texts.contains(QStringLiteral("تعذر تحميل البرامج")));
        EXPECT_TRUE(texts.contains(QStringLiteral("Catalogue offline")));
        auto* retry = byName<ZeltoLiquidButton>(&screen, QStringLiteral("retryPrograms"));
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->accessibleName(), QStringLiteral("إعادة المحاولة"));
        // The count is read just before the retry, so the check is for exactly one further load,
        // however many calls came before it.
        const int before = *loads;
        retry->activate();
        ASSERT_TRUE(pagesSettle([&] { return *loads == before + 1; }));
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Covers three things on the same two programs: the cards' buttons for a full and an open program,
// the same buttons in Arabic, and the enrolment sheet's total and field checks up to handing over
// its input.
TEST(AcademyPages, ProgramsShowTheirStateAndTheSheetChecksItsFields) {
    HadroCourse course = pagesCourse(7, "Negotiation", 2);
    std::vector<HadroProgram> programs(2);
    programs[0].id = 1;
    // No seats left makes program 1 full, so its button carries another label and cannot be used.
    // Program 2, with five seats, is the open one.
    programs[0].availableSeats = 0;
    programs[1].id = 2;
    programs[1].availableSeats = 5;
    programs[1].price = json_read::JsonNumber(std::int64_t{1500});
    programs[1].examPrice = json_read::JsonNumber(std::int64_t{250});
    std::optional<std::int64_t> enrolled;
    HadroProgramsScreen::Links links;
    links.loader = [programs]() { return pagesAfter(5, programs); };
    links.enrol = [&enrolled](QWidget*, HadroCourse, HadroProgram program) -> QCoro::Task<bool> {
        enrolled = program.id;
        return pagesAfter(1, false);
    };
    HadroProgramsScreen screen(course, {}, links);
    screen.resize(1000, 900);
    screen.show();
    ASSERT_TRUE(pagesSettle([&] { return !screen.state().loading() && byName<QWidget>(&screen, QStringLiteral("programCards")); }));
    // The buttons are found by accessible name, which joins the label and the program's title.
    // These programs were given no title, so the name falls back to "Program #" and the id.
    auto* full = byName<ZeltoLiquidButton>(&screen, QStringLiteral("Program full Program #1"));
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->isUsable());
    auto* open = byName<ZeltoLiquidButton>(&screen, QStringLiteral("Enroll Now Program #2"));
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->isUsable());
    {
        // The cards' buttons read as written in Arabic too; the section's texts are the copy table's.
        DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
        HadroProgramsScreen arabic(course, {}, links);
        arabic.resize(1000, 900);
        arabic.show();
        ASSERT_TRUE(pagesSettle([&] { return !arabic.state().loading() && byName<QWidget>(&arabic, QStringLiteral("programCards")); }));
        EXPECT_NE(byName<ZeltoLiquidButton>(&arabic, QStringLiteral("Enroll Now Program #2")), nullptr);
        EXPECT_NE(byName<ZeltoLiquidButton>(&arabic, QStringLiteral("Program full Program #1")), nullptr);
        EXPECT_TRUE(shownTexts(&arabic).contains(QStringLiteral("البرامج المتاحة")));
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
    }

    // Set before the sheet is built, so that the sheet has an exam to offer. It starts with the
    // exam included.
    course.hasExam = true;
    std::optional<AcademyCheckoutInput> handed;
    EnrolmentSheet sheet(course, programs[1], [&](AcademyCheckoutInput input) { handed = std::move(input); }, {});
    // 1500 for the program and 250 for the exam make 1750. Leaving the exam out takes the total
    // back to 1500, so the total has to be worked out again on each change of the choice.
    EXPECT_EQ(sheet.totalText(), QStringLiteral("AED 1750"));
    sheet.setWithExam(false);
    EXPECT_EQ(sheet.totalText(), QStringLiteral("AED 1500"));
    // The fields are reached by position: 0 is the first name, 1 the last name, 2 the email and 3
    // the mobile number. Five digits are too short for a mobile number, while the six set further
    // down are accepted. One failed submit marks both faulty fields, so checking does not stop at
    // the first error.
    sheet.field(3)->setText(QStringLiteral("12345"));
    EXPECT_FALSE(sheet.submit());
    EXPECT_EQ(sheet.field(0)->error(), QStringLiteral("Enter first name"));
    EXPECT_EQ(sheet.field(3)->error(), QStringLiteral("Enter a valid mobile number"));
    sheet.field(0)->setText(QStringLiteral("Layla"));
    sheet.field(1)->setText(QStringLiteral("Haddad"));
    sheet.field(2)->setText(QStringLiteral("layla@alwaha.example"));
    sheet.field(3)->setText(QStringLiteral("123456"));
    // The callback runs inside submit(), which is why `handed` can be read on the next line
    // without processing events. It also carries the exam choice made above.
    ASSERT_TRUE(sheet.submit());
    ASSERT_TRUE(handed.has_value());
    EXPECT_FALSE(handed->withExam);
}

// Checks the width rules as plain functions first, then walks one screen through loading, an empty
// answer and a filled one, and ends on the facts of a single program card.
TEST(AcademyPages, ProgramsLayOutByWidthWithPlaceholdersEmptyStateAndCardFacts) {
    // Each pair sits on the two sides of a limit. The content's maximum width changes at 900 (899
    // gives 880, 900 gives 1180) and the column count at 760 (759 gives 1, 760 gives 2); the two
    // limits do not depend on each other.
    const struct {
        int available, maxWidth, columns;
    } widths[] = {{899, 880, 2}, {900, 1180, 2}, {759, 880, 1}, {760, 880, 2}};
    for (const auto& row : widths) {
        EXPECT_EQ(academy_programs::contentMaxWidth(row.available), row.maxWidth) << row.available;
        EXPECT_EQ(academy_programs::programColumns(row.available), row.columns) << row.available;
    }

    HadroCourse course = pagesCourse(7, "Negotiation", 2);
    std::vector<HadroProgram> programs(1);
    programs[0].id = 9;
    programs[0].availableSeats = 0;
    // A queue of answers: the first load gets an empty list and the second the one program. The
    // last entry is never removed, so further loads repeat it and front() has something to return
    // on each call. It is shared because the lambda changes it and its captures are const.
    auto answers = std::make_shared<std::vector<std::vector<HadroProgram>>>(
        std::vector<std::vector<HadroProgram>>{{}, programs});
    HadroProgramsScreen::Links links;
    links.loader = [answers]() {
        std::vector<HadroProgram> next = answers->front();
        if (answers->size() > 1) {
            answers->erase(answers->begin());
        }
        // The 40 ms keep the loading state up long enough for the wait below to see the
        // placeholders before the answer replaces them.
        return pagesAfter(40, next);
    };
    HadroProgramsScreen screen(course, {}, links);
    screen.resize(800, 900);
    screen.show();
    // While loading: three placeholder cards 180 high.
    ASSERT_TRUE(pagesSettle([&] { return byName<QWidget>(&screen, QStringLiteral("programPlaceholders")) != nullptr; }));
    // Read while the load is still pending. No events are processed between the wait and the
    // height check, so the blocks cannot be replaced in between.
    const auto blocks = byName<QWidget>(&screen, QStringLiteral("programPlaceholders"))->findChildren<LoadingBlock*>();
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks.front()->height(), 180);
    // An empty answer: the error-state block over the two lines.
    ASSERT_TRUE(pagesSettle([&] { return !screen.state().loading(); }));
    QCoreApplication::processEvents();
    const auto* empty = byName<QWidget>(&screen, QStringLiteral("programsEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_NE(empty->findChild<ErrorStateWidget*>(), nullptr);
    EXPECT_TRUE(shownTexts(empty).contains(QStringLiteral("No programs are currently open for enrollment.")));

    // The hero and the pricing card share the width 12 to 8 from 700 of content; the content of an
    // 800-wide screen is at most 880 wide, and its program cards stand two a row.
    screen.reload();
    // This waits for the cards and not just for loading to end, as it is the second answer that
    // brings program 9.
    ASSERT_TRUE(pagesSettle([&] { return !screen.state().loading() && byName<QWidget>(&screen, QStringLiteral("programCards")); }));
    QCoreApplication::processEvents();
    const auto* hero = byName<QWidget>(&screen, QStringLiteral("courseHero"));
    const auto* pricing = byName<QWidget>(&screen, QStringLiteral("pricingCard"));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(pricing, nullptr);
    EXPECT_EQ(hero->y(), pricing->y()) << "side by side";
    // 12 / 8 is 1.5. The tolerance of 0.08 leaves room for the widths being whole pixels.
    EXPECT_NEAR(static_cast<double>(hero->width()) / pricing->width(), 12.0 / 8.0, 0.08);
    const auto* picture = byName<QWidget>(&screen, QStringLiteral("courseHeroPicture"));
    ASSERT_NE(picture, nullptr);
    // The height is compared with half the width in whole numbers, so one pixel of difference is
    // allowed for an odd width.
    EXPECT_NEAR(picture->height(), picture->width() / 2, 1) << "the picture at 2 to 1";
    EXPECT_EQ(byName<AcademyGrid>(&screen, QStringLiteral("programCards"))->columns(), 2);
    // At 690 the content is below the 700 limit. `hero` and `pricing` are the widgets found before
    // the resize, so the screen has to move them and not build them anew.
    screen.resize(690, 900);
    QCoreApplication::processEvents();
    EXPECT_GT(pricing->y(), hero->y()) << "one above the other";

    const auto* card = byName<QWidget>(&screen, QStringLiteral("program-9"));
    ASSERT_NE(card, nullptr);
    int icons = 0;
    for (const QWidget* child : card->findChildren<QWidget*>()) {
        icons += child->objectName() == u"metaIcon" ? 1 : 0;
    }
    EXPECT_EQ(icons, 6) << "each fact has its icon";
    const auto* status = byName<StatusPill>(card, QStringLiteral("programStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->asWritten()) << "the status reads as written in both languages";
    // A pill made here in the warning tone serves as the reference, so the check follows the
    // current palette and needs no fixed colour value.
    const StatusPill amber(QStringLiteral("Full"), PillTone::warning);
    EXPECT_NE(status->textColor(), amber.textColor()) << "a full program's pill is the brand orange, not the warning tone";
}

// A card's label and value rows: the values start at one edge whatever the labels' and values' lengths
// (no ragged column), and a value longer than its column wraps inside the card, in both directions.
TEST(AcademyPages, MetaRowsLineTheirValuesUpInOneColumn) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // A fresh card for each direction. It owns its layout and rows, so `values` holds pointers
        // that are good only within this turn of the loop.
        QWidget card;
        card.setLayoutDirection(direction);
        auto* column = new QVBoxLayout(&card);
        const std::pair<const char*, const char*> rows[] = {
            {"Dates", "12 Jan 2027 to 14 Jan 2027"},
            {"Timing", "10:00 AM - 4:00 PM"},
            {"Instructor", "To be confirmed"},
            {"Location", "Dubai Real Estate Institute, Al Garhoud, building 3, third floor, training room B"}};
        QList<QLabel*> values;
        for (const auto& [label, value] : rows) {
            QWidget* row = academy_widgets::metaRow(QString::fromUtf8(label), QString::fromUtf8(value), &card);
            column->addWidget(row);
            // findChildren lists a row's labels in the order they were added, the value last. A
            // label added after it in metaRow would be picked up here by mistake.
            values << row->findChildren<QLabel*>().constLast();
        }
        // The stretch takes up the card's spare height. Without it the layout could share that
        // height among the rows, and the comparison of label heights at the end would say nothing
        // about wrapping.
        column->addStretch(1);
        card.resize(420, 400);
        card.show();
        QCoreApplication::processEvents();
        for (QLabel* value : values) {
            // A value's own position is relative to its row, so it is mapped to the card before
            // values of different rows are compared.
            const QRect box(value->mapTo(&card, QPoint()), value->size());
            // Measures from the edge where reading starts: the left edge in left-to-right, the
            // right edge in right-to-left. QRect::right() is left + width - 1, hence the extra 1:
            // in a card 420 wide a box ending at pixel 299 starts 420 - 1 - 299 = 120 from the
            // right edge.
            const int start = direction == Qt::LeftToRight ? box.left() : card.width() - 1 - box.right();
            const int firstStart = direction == Qt::LeftToRight
                                       ? values.front()->mapTo(&card, QPoint()).x()
                                       : card.width() - 1 - (values.front()->mapTo(&card, QPoint()).x() + values.front()->width() - 1);
            EXPECT_EQ(start, firstStart) << value->text().toStdString();
            EXPECT_LE(box.right(), card.width()) << value->text().toStdString();
        }
        EXPECT_GT(values.back()->height(), values.front()->height()) << "the long value wraps";
    }
}

// Follows the checkout from quote to a failed payment: the summary rows and the pay label come
// from the quote, and an error with no text of its own falls back to the general sentence.
TEST(AcademyPages, TheCheckoutShowsTheQuoteAndItsPayLabel) {
    AcademyCheckoutInput input;
    input.programPrice = 1500;
    input.examPrice = 250;
    input.withExam = true;
    AcademyPaymentFlow::Operations ops;
    ops.quote = [](AcademyQuoteRequest) -> QCoro::Task<AcademyQuoteResponse> {
        AcademyQuoteResponse quote;
        // The figures add up as the summary shows them: 1500 and 250 in fees, less 150, give the
        // subtotal of 1600, and 150 of VAT brings it back to 1750.
        quote.amountToPay = 1750;
        // A promo code took 150 off the fees: the summary still shows only its own rows.
        quote.subTotal = 1600;
        quote.vat = 150;
        return pagesAfter(5, quote);
    };
    ops.prepare = [](AcademyPrepareOrderRequest) -> QCoro::Task<AcademyPrepareOrderResponse> {
        // Nothing follows the "Exception: " prefix, so once the prefix is removed there is no
        // message left to show. This is the case that leads to "Something went wrong. Please try
        // again."
        return pagesFail<AcademyPrepareOrderResponse>(1, "Exception: ");
    };
    // Paying and confirming come after preparing, which fails here, so neither fake is expected to
    // be called. The flow still needs them to be set.
    ops.pay = [](AcademyPreparedPayment, StripePayOption) -> QCoro::Task<void> { return pagesFail<void>(1, "unused"); };
    ops.confirm = [](AcademyConfirmPaymentRequest) -> QCoro::Task<AcademyConfirmPaymentResponse> {
        return pagesFail<AcademyConfirmPaymentResponse>(1, "unused");
    };
    StripeWaitingAcademyPaymentScreen screen(input, ops, {});
    screen.resize(1100, 900);
    screen.show();
    ASSERT_TRUE(pagesSettle([&] { return screen.flow().quote().has_value(); }));
    EXPECT_EQ(screen.payButton()->accessibleName(), QStringLiteral("Pay AED 1750"));
    // A summary row is found by its accessible name, which joins the label and the amount as
    // "label: amount".
    EXPECT_NE(byName<QWidget>(&screen, QStringLiteral("Exam fee: AED 250")), nullptr);
    EXPECT_NE(byName<QWidget>(&screen, QStringLiteral("Subtotal: AED 1600")), nullptr);
    EXPECT_NE(byName<QWidget>(&screen, QStringLiteral("VAT: AED 150")), nullptr);
    for (const QWidget* child : screen.findChildren<QWidget*>()) {
        EXPECT_FALSE(child->accessibleName().startsWith(QStringLiteral("Discount"))) << "no row of its own for a discount";
    }
    (void)screen.flow().payNow();
    // For this wait to mean anything, paying() has to be true by the time payNow() returns. The
    // task itself is discarded, so the outcome is read from the flow and the screen.
    ASSERT_TRUE(pagesSettle([&] { return !screen.flow().paying(); }));
    EXPECT_TRUE(shownTexts(&screen).contains(QStringLiteral("Something went wrong. Please try again.")));
}

// Looks at the checkout's layout in three states: while the quote is pending, with the quote at
// full width, and in the narrow form.
TEST(AcademyPages, TheCheckoutLaysOutItsColumnsPlaceholdersAndWaysToPay) {
    AcademyCheckoutInput input;
    input.programPrice = 1500;
    AcademyPaymentFlow::Operations ops;
    ops.quote = [](AcademyQuoteRequest) -> QCoro::Task<AcademyQuoteResponse> {
        AcademyQuoteResponse quote;
        quote.amountToPay = 1500;
        // The 60 ms keep the quote pending while the placeholder bars and the disabled pay button
        // are examined.
        return pagesAfter(60, quote);
    };
    ops.prepare = [](AcademyPrepareOrderRequest) -> QCoro::Task<AcademyPrepareOrderResponse> {
        return pagesFail<AcademyPrepareOrderResponse>(1, "unused");
    };
    ops.pay = [](AcademyPreparedPayment, StripePayOption) -> QCoro::Task<void> { return pagesFail<void>(1, "unused"); };
    ops.confirm = [](AcademyConfirmPaymentRequest) -> QCoro::Task<AcademyConfirmPaymentResponse> {
        return pagesFail<AcademyConfirmPaymentResponse>(1, "unused");
    };
    StripeWaitingAcademyPaymentScreen screen(input, ops, {});
    screen.resize(1100, 900);
    screen.show();
    QCoreApplication::processEvents();
    // While quoting: four placeholder bars and the pay button disabled.
    int bars = 0;
    for (const QWidget* child : screen.findChildren<QWidget*>()) {
        // Hidden bars are left out of the count, so it reflects what the summary shows at this
        // moment.
        bars += child->objectName() == u"summaryPlaceholder" && child->isVisibleTo(&screen) ? 1 : 0;
    }
    EXPECT_EQ(bars, 4);
    // Until a quote has arrived there is no amount to charge, so the button must not be usable
    // yet.
    EXPECT_FALSE(screen.payButton()->isUsable());
    ASSERT_TRUE(pagesSettle([&] { return screen.flow().quote().has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.payButton()->width(), 180);
    const auto* payment = byName<QWidget>(&screen, QStringLiteral("checkoutPaymentColumn"));
    ASSERT_NE(payment, nullptr);
    EXPECT_EQ(payment->width(), 360) << "the payment column stands 360 wide beside the details";
    const auto* picture = byName<AcademyPicture>(&screen, QStringLiteral("checkoutPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(96, 96));
    EXPECT_FALSE(picture->showsPicture()) << "no address: the school tile";
    // Only the card can be chosen; Google Pay and Apple Pay are drawn disabled.
    for (const auto& [name, enabled] : {std::pair{"Card payment", true}, std::pair{"Google Pay", false},
                                        std::pair{"Apple Pay", false}}) {
        const auto* row = byName<KivoListRow>(&screen, QString::fromLatin1(name));
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->isEnabled(), enabled) << name;
    }
    EXPECT_TRUE(byName<KivoListRow>(&screen, QStringLiteral("Card payment"))->isSelectedChoice());
    // Narrower than 700: the columns follow one another.
    screen.resize(650, 900);
    QCoreApplication::processEvents();
    const auto* details = byName<QWidget>(&screen, QStringLiteral("checkoutColumns"));
    ASSERT_NE(details, nullptr);
    // In the wide form the column is exactly 360. Growing beyond that shows it now takes its width
    // from the stacked layout, and `payment` is still the same widget as before.
    EXPECT_GT(payment->width(), 360);
}

// The fake gives the same two orders for any page and search, and names page 1 as the last. What
// the test sees change after the search is therefore the page's own filtering.
TEST(AcademyPages, MyOrdersListsRowsAndShowsTheEmptyState) {
    AcademyMyOrdersPage page([](int page, QString) -> QCoro::Task<AcademyOrdersPage> {
        AcademyOrdersPage answer;
        answer.currentPage = page;
        answer.lastPage = 1;
        answer.orders = {pagesOrder("paid_done", "first"), pagesOrder("pending", "second")};
        // The provider error is what adds the second pill to this order's card; the first order
        // has none and keeps its status pill alone.
        answer.orders[1].providerError = QStringLiteral("retry me");
        return pagesAfter(5, answer);
    });
    page.resize(1000, 800);
    page.show();
    // While the first page loads: five blank cards 132 high.
    const auto* placeholders = byName<QWidget>(&page, QStringLiteral("ordersPlaceholders"));
    ASSERT_NE(placeholders, nullptr);
    const auto blocks = placeholders->findChildren<LoadingBlock*>();
    ASSERT_EQ(blocks.size(), 5);
    for (const LoadingBlock* block : blocks) {
        EXPECT_EQ(block->height(), 132);
    }
    ASSERT_TRUE(pagesSettle([&] { return !page.state().loading(); }));
    ASSERT_EQ(page.list()->cards()->rowCount(), 2);
    EXPECT_EQ(page.list()->cards()->card(0).pills[0].text, QStringLiteral("Paid - Completed"));
    EXPECT_EQ(page.list()->cards()->card(1).pills.size(), 2u) << "Needs retry";
    // Paid in the green accent, any other status in the amber one, "Needs retry" in the orange one.
    EXPECT_EQ(page.list()->cards()->card(0).pills[0].tone.rgba(), 0xFF69F0AEu);
    EXPECT_EQ(page.list()->cards()->card(1).pills[0].tone.rgba(), 0xFFFFD740u);
    EXPECT_EQ(page.list()->cards()->card(1).pills[1].tone.rgba(), 0xFFFFAB40u);
    // currentPage equals lastPage here, so there is nothing more to load and the button is not
    // built.
    EXPECT_EQ(byName<QWidget>(&page, QStringLiteral("loadMoreOrders")), nullptr);
    // The empty state is read without processing events, so the rows have to be filtered at once
    // from the orders already loaded and not by a new request.
    page.state().setSearch(QStringLiteral("none"));
    EXPECT_TRUE(shownTexts(&page).contains(QStringLiteral("No Academy orders yet.")));
}

// An order's sheet: its lines in order, each label at the start and its value at the end, the course's
// fallback name, "Pending" for a missing transaction id and the provider's error as it arrived.
TEST(AcademyPages, AnOrdersDetailsSheetListsItsLinesWithTheirFallbacks) {
    AcademyMyOrdersPage page([](int page, QString) -> QCoro::Task<AcademyOrdersPage> {
        AcademyOrdersPage answer;
        answer.currentPage = page;
        answer.lastPage = 1;
        AcademyOrderRecord order = pagesOrder("paid_provider_failed", "uuid-1");
        // With the name cleared, the title is made from the course id: "Course #12". The sheet's
        // course line has to use the same fallback.
        order.courseName.clear();
        order.courseId = 12;
        order.providerError = QStringLiteral("Provider said no");
        answer.orders = {order};
        return pagesAfter(5, answer);
    });
    page.resize(1000, 800);
    page.show();
    ASSERT_TRUE(pagesSettle([&] { return !page.state().loading(); }));
    ASSERT_EQ(page.list()->cards()->rowCount(), 1);
    EXPECT_EQ(page.list()->cards()->card(0).title, QStringLiteral("Course #12"));
    // Stands in for a tap on the card. The key is taken from the card itself, so the page has to
    // find the order behind it from that key.
    Q_EMIT page.list()->opened(page.list()->cards()->card(0).key);
    ASSERT_TRUE(pagesSettle([&] { return byName<QWidget>(&page, QStringLiteral("orderDetails")) != nullptr; }));
    const QWidget* sheet = byName<QWidget>(&page, QStringLiteral("orderDetails"));
    QStringList lines;
    // findChildren follows the order in which the lines were added to their parent, and the
    // indexes 1, 5 and 6 below depend on it. A line inserted earlier in the sheet shifts them.
    for (const QWidget* line : sheet->findChildren<QWidget*>(QStringLiteral("orderDetailLine"))) {
        lines << line->accessibleName();
        const QList<QLabel*> texts = line->findChildren<QLabel*>();
        // The two labels are read by position, the caption first and the value second, so a third
        // label in a line has to fail here before texts[1] is used.
        ASSERT_EQ(texts.size(), 2);
        EXPECT_TRUE(texts[1]->alignment() & Qt::AlignTrailing) << "the value at the end";
    }
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("Course: Course #12"));
    EXPECT_EQ(lines[5], QStringLiteral("Transaction ID: Pending"));
    EXPECT_EQ(lines[6], QStringLiteral("Order UUID: uuid-1"));
    // The texts are joined because contains() on a list matches whole entries only, while on one
    // string it also finds the error inside a longer text.
    EXPECT_TRUE(shownTexts(sheet).join(u'\n').contains(QStringLiteral("Provider said no")));
}

// Three pages of two orders; the refresh of `generation` 2 names other orders.
QCoro::Task<AcademyOrdersPage> ordersOfGeneration(int generation, int page) {
    AcademyOrdersPage answer;
    answer.currentPage = page;
    // Generation 1 has three pages, so a second page can be asked for; any other generation ends
    // with its first.
    answer.lastPage = generation == 1 ? 3 : 1;
    for (int i = 0; i < 2; ++i) {
        AcademyOrderRecord order = pagesOrder("paid_done", "");
        // The uuid names generation, page and position, for example "g1 p2 o0", so a card can be
        // traced to the very answer it came from. The course name is set again because pagesOrder
        // built it from the uuid it was given.
        order.orderUuid = QStringLiteral("g%1 p%2 o%3").arg(generation).arg(page).arg(i);
        order.courseName = QStringLiteral("Course ") + order.orderUuid;
        answer.orders.push_back(std::move(order));
    }
    return pagesAfter(1, answer);
}

// Read by the loader at each call and not captured, so changing it switches the list that the next
// load receives.
int ordersGeneration = 1;

// Counts how many cards the page makes. Loading a further page may make cards for the new orders
// only, while a new theme, a new language or a new list must make them again, since a kept card
// would show old colours, words or orders.
TEST(AcademyPages, MyOrdersKeepsTheCardsOfEarlierPagesAndMakesThemAnewForANewLookOrList) {
    // Set again here so that the test starts from the first list when it is run more than once in
    // one process.
    ordersGeneration = 1;
    AcademyMyOrdersPage page([](int number, QString) { return ordersOfGeneration(ordersGeneration, number); });
    page.resize(1000, 800);
    page.show();
    const VirtualListModel* cards = page.list()->cards();
    ASSERT_TRUE(pagesSettle([&] { return cards->rowCount() == 2; }));
    // Keeps the card's address, not a copy. Finding the same address after the second page has
    // arrived shows that the earlier card was neither rebuilt nor moved.
    const VirtualCard* first = &cards->card(0);
    (void)page.state().loadMore();
    ASSERT_TRUE(pagesSettle([&] { return cards->rowCount() == 4 && !page.state().loadingMore(); }));
    // Two cards for each page make 4. Had the first page's cards been made again, the count would
    // be 2 + 4 = 6.
    EXPECT_EQ(page.cardsMade(), 4U) << "the second page made the first page's cards again";
    EXPECT_EQ(&cards->card(0), first);

    const bool dark = DesignContext::instance().darkMode();
    DesignContext::instance().setDarkMode(!dark);
    // All four cards are made again on each change: 4 + 4 = 8, then 12 on the way back and 16 for
    // Arabic. The counts are read with no events in between, so the page has to react within the
    // setter call.
    EXPECT_EQ(page.cardsMade(), 8U);
    DesignContext::instance().setDarkMode(dark);
    EXPECT_EQ(page.cardsMade(), 12U);
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(page.cardsMade(), 16U);
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));

    ordersGeneration = 2;
    (void)page.state().loadFirstPage();
    // The old list has four rows, so a count of two can only come from the new one.
    ASSERT_TRUE(pagesSettle([&] { return cards->rowCount() == 2 && !page.state().loading(); }));
    // Checks the content as well as the count: a card kept from the first list at the same
    // position would still name "g1 p1 o0".
    EXPECT_TRUE(cards->card(0).accessibleName.contains(QStringLiteral("g2 p1 o0"))) << cards->card(0).accessibleName.toStdString();
}

// The curriculum's hero puts its texts beside the artwork (6 to 4, the artwork 420 high) from 760 wide and
// the artwork on top (235 high) below; a lesson card opens on its 128-high image area; the trainer's
// column stands beside the bio from 680 wide.
TEST(AcademyPages, TheCurriculumHeroLessonCardsAndTrainerFollowTheirWidths) {
    ZeltoStandardSeries series;
    series.eyebrow = QStringLiteral("Advisory qualification");
    series.title = QStringLiteral("The ZELTO Standard");
    series.badgeText = QStringLiteral("Nine parts");
    series.trainer.name = QStringLiteral("Layla Haddad");
    series.trainer.title = QStringLiteral("Lead trainer");
    series.trainer.bio = QStringLiteral("Ten years of off-plan advisory.");
    series.lessons.resize(2);
    series.lessons[0].id = 1;
    series.lessons[0].partNumber = 1;
    series.lessons[0].title = QStringLiteral("First");
    series.lessons[1].id = 2;
    series.lessons[1].partNumber = 2;
    series.lessons[1].title = QStringLiteral("Second");
    ZeltoStandardScreen screen(series);
    // The artwork's height grows with the text scale but never shrinks below its base size: a
    // scale of 1.5 gives 630 for 420, and 0.8 still gives 420.
    const double scale = std::max(1.0, DesignContext::instance().textScale());
    // Several passes are run because a resize can lead to further layout events, and the heights
    // checked below depend on the widths settling first.
    const auto settle = [&screen](int width) {
        screen.resize(width, 900);
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::processEvents();
        }
    };
    screen.show();
    settle(1280);
    const QWidget* artwork = byName<QWidget>(&screen, QStringLiteral("standardHeroArtwork"));
    ASSERT_NE(artwork, nullptr);
    const QWidget* row = byName<QWidget>(&screen, QStringLiteral("standardHeroRow"));
    ASSERT_NE(row, nullptr);
    // The hero's form follows the width of its row, which is less certain than the screen's, so
    // the row is checked before the artwork is measured.
    ASSERT_GE(row->width(), 760);
    EXPECT_EQ(artwork->height(), static_cast<int>(std::lround(420 * scale)));
    EXPECT_GT(artwork->x(), 0) << "the artwork stands beside the texts";
    const QWidget* trainer = byName<QWidget>(&screen, QStringLiteral("standardTrainerRow"));
    ASSERT_NE(trainer, nullptr);
    const QWidget* trainerTitle = byName<QWidget>(&screen, QStringLiteral("standardTrainerTitle"));
    ASSERT_NE(trainerTitle, nullptr);
    const QWidget* bio = nullptr;
    // The bio is found by its text, which occurs once in the series given above.
    for (const QLabel* label : trainer->findChildren<QLabel*>()) {
        if (label->text() == series.trainer.bio) {
            bio = label;
        }
    }
    ASSERT_NE(bio, nullptr);
    EXPECT_GT(bio->x(), 0) << "the bio beside the trainer's column";
    const auto images = screen.findChildren<QWidget*>(QStringLiteral("standardLessonImage"));
    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images.front()->height(), 128);

    settle(700);
    ASSERT_LT(row->width(), 760);
    EXPECT_EQ(artwork->height(), static_cast<int>(std::lround(235 * scale)));
    // At the top of the row and as wide as the row: together these show the stacked form and not
    // just a smaller artwork beside the texts.
    EXPECT_EQ(artwork->y(), 0) << "the artwork on top in the narrow form";
    EXPECT_EQ(artwork->width(), row->width());
    // The trainer row has its own limit of 680. At a screen width of 700 its width depends on the
    // margins around it, so the stacked form is checked only when the row is really below the
    // limit.
    if (trainer->width() < 680) {
        EXPECT_EQ(bio->x(), 0);
    }
}

// Moves the lesson screen from a lesson with a video to one without, then tries the video block
// alone with an http and an https address.
TEST(AcademyPages, TheLessonScreenMovesOnAndAVideoOnlyOpensOverHttps) {
    std::vector<ZeltoStandardLesson> lessons(2);
    lessons[0].id = 1;
    lessons[0].title = QStringLiteral("First");
    lessons[0].videoUrl = QStringLiteral("https://videos.example/1.mp4");
    lessons[1].id = 2;
    lessons[1].title = QStringLiteral("Second");
    ZeltoStandardLessonScreen screen(lessons[0], lessons);
    screen.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownTexts(&screen).contains(QStringLiteral("Lesson 1 of 2")));
    // The second lesson has no video address, so besides the new position the screen has to show
    // the reading-material text in the video's place.
    screen.select(lessons[1]);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shownTexts(&screen).contains(QStringLiteral("Lesson 2 of 2")));
    EXPECT_TRUE(shownTexts(&screen).contains(QStringLiteral("This lesson is available as reading material.")));

    StandardVideoPlayer video(QStringLiteral("http://videos.example/1.mp4"));
    // The address is refused because of its http scheme: openExternal() returns false and the
    // block's text turns into the failure message, so the user sees why nothing opened.
    EXPECT_FALSE(video.openExternal());
    EXPECT_EQ(video.shownText(), QStringLiteral("Could not open the video. Try again."));
    // A new address has to clear the failure of the previous one; otherwise the block would go on
    // reporting an error for a video that has not been tried.
    video.setUrl(QStringLiteral("https://videos.example/2.mp4"));
    EXPECT_EQ(video.shownText(), QStringLiteral("Watch this lesson in your browser."));
    // Called with no playback started by the test, so pausing has to cope with an idle block.
    video.pausePlayback();
}
