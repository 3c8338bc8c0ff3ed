// The notifications page offscreen against the loopback back end: summary and tabs, opening a
// notification (read marking then its screen, or the detail sheet), mark-all-read behind its
// confirmation, the panel on wide windows, failure and retry.
#include "deals_list_support.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/notifications/notification_rules.h"
#include "shell/app_navigator.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"
#include "utils/toast_rules.h"

#include <QDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QSignalSpy>

#include <atomic>
#include <QLabel>

#include <QScrollArea>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using namespace deals_tests;

// Three unread of ten: a booking of deal case 812, a wallet credit, an approved deal record 57, an
// update with HTML, and six read updates.
constexpr char kList[] = R"({"status":true,"all_unread_count":3,"notification_data":[
 {"id":"1","read_at":null,"created_at":"2025-11-21 08:00","data":{"id":812,"type":"booking_status","subject":"Deal case approved","message":"SPA approved.","notification-type":"booking"}},
 {"id":"2","read_at":null,"created_at":"2025-11-20 08:00","data":{"type":"wallet_credit","subject":"Commission credited","message":"Added.","notification-type":"wallet"}},
 {"id":"3","read_at":null,"created_at":"2025-11-19 08:00","data":{"id":57,"type":"service_request_approved","subject":"Deal record approved","message":"","notification-type":"service_request_approved"}},
 {"id":"4","read_at":"2025-11-18 09:00","created_at":"2025-11-18 08:00","data":{"type":"announcement","subject":"","message":"<p>A <b>new</b> look</p>","notification-type":"announcement"}},
 {"id":"5","read_at":"x","created_at":"c","data":{"type":"a","subject":"s5"}},
 {"id":"6","read_at":"x","created_at":"c","data":{"type":"a","subject":"s6"}},
 {"id":"7","read_at":"x","created_at":"c","data":{"type":"a","subject":"s7"}},
 {"id":"8","read_at":"x","created_at":"c","data":{"type":"a","subject":"s8"}},
 {"id":"9","read_at":"x","created_at":"c","data":{"type":"a","subject":"s9"}},
 {"id":"10","read_at":"x","created_at":"c"}]})";

class NotificationsPage : public ProfileAreaFixture {
protected:
    NotificationsPage() {
        backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200, kList);
        // A refused read marking is silent: the deal case still opens.
        backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 500, R"({"message":"Busy."})");
        backend.respondJson("POST", QStringLiteral("/api/service-detail"), 200, R"({"service_detail":{"id":57}})");
        signIn();
        // A toast an earlier test of the run left showing is not this test's.
        toasts::center().clear();
    }
    ~NotificationsPage() override {
        setNotificationOpeners({});
        delete host.data();
    }

    void open(bool waitUntilReady = true) {
        host = new QWidget();
        host->resize(600, 800);
        page = new NotificationFragment(host, false);
        page->resize(600, 800);
        host->show();
        if (waitUntilReady) {
            ASSERT_TRUE(waitFor([this] { return page->state().phase() == NotificationScreenState::Phase::ready; }));
        }
    }
    // A window this size with the side panel open in it: the panel's page, or null.
    NotificationFragment* openPanel(int width, int height) {
        delete host.data();
        host = new QWidget();
        host->resize(width, height);
        host->show();
        QWidget* panel = NotificationFragment::open(host);
        return panel != nullptr ? panel->findChild<NotificationFragment*>() : nullptr;
    }
    [[nodiscard]] QString summary() const {
        auto* label = page->findChild<QLabel*>(QStringLiteral("notifications_summary"));
        return label != nullptr ? label->accessibleName() : QString();
    }
    // The accessible names of the list's rows, top to bottom.
    [[nodiscard]] static QStringList rowsOf(const NotificationFragment* fragment) {
        QStringList names;
        const VirtualListModel* model = fragment->list()->cards();
        for (int row = 0; row < model->rowCount(); ++row) {
            names << model->data(model->index(row), Qt::AccessibleTextRole).toString();
        }
        return names;
    }
    [[nodiscard]] QStringList rows() const { return rowsOf(page); }
    // Opens the first row whose name starts with (or, `anywhere`, contains) `title`, as Enter does.
    static bool openNamed(const NotificationFragment* fragment, const QString& title, bool anywhere = false) {
        const VirtualListModel* model = fragment->list()->cards();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString name = model->data(model->index(row), Qt::AccessibleTextRole).toString();
            if (anywhere ? name.contains(title) : name.startsWith(title)) {
                fragment->list()->setCurrentKey(model->card(row).key);
                fragment->list()->openCurrent();
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] bool openNamed(const QString& title) const { return openNamed(page, title); }
    [[nodiscard]] qsizetype listRequests() const { return backend.requestsTo("POST", u"/api/notification-list").size(); }

    QPointer<QWidget> host;
    QPointer<NotificationFragment> page;
};

TEST_F(NotificationsPage, SummaryTabsAndTilesFollowTheAnswer) {
    open();
    EXPECT_EQ(summary(), QStringLiteral("3 Unread  \u00B7  10 total"));
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("notifications_mark_all")), nullptr);
    EXPECT_TRUE(
        page->findChild<QWidget*>(QStringLiteral("notifications_summary_dot"))->property("lit").toBool())
        << "the green dot glows while some are unread";
    EXPECT_EQ(rows().size(), 10);
    const QStringList tabs = [this] {
        QStringList names;
        for (TapControl* pill : page->tabPills()) {
            names << pill->accessibleName();
        }
        return names;
    }();
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("All 10"), QStringLiteral("Unread 3"), QStringLiteral("Bookings 1"),
                                 QStringLiteral("Payments 1"), QStringLiteral("Updates 8")}));
    EXPECT_TRUE(rows().contains(QStringLiteral("Announcement, A new look"))) << "type as title, HTML as text";
    page->tabPills()[3]->activate();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_TRUE(rows().front().startsWith(QStringLiteral("Commission credited")));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("notifications_close")), nullptr) << "no close button as a page";
}

TEST_F(NotificationsPage, ABookingIsMarkedFirstThenItsDealCaseOpens) {
    std::vector<qint64> opened;
    qsizetype markedBeforeOpen = -1;
    NotificationOpeners openers;
    openers.openDealCase = [&](QWidget*, qint64 id) {
        markedBeforeOpen = backend.requestsTo("POST", u"/api/booking-detail").size();
        opened.push_back(id);
    };
    setNotificationOpeners(openers);
    open();
    const qsizetype before = listRequests();
    ASSERT_TRUE(openNamed(QStringLiteral("Deal case approved")));
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<qint64>{812});
    EXPECT_EQ(markedBeforeOpen, 1) << "the read marking is waited for before the deal case opens";
    const auto sent = backend.requestsTo("POST", u"/api/booking-detail");
    ASSERT_EQ(sent.size(), 1);
    const auto body = json_read::asObject(json_read::parse(sent.front().body.toStdString()));
    EXPECT_EQ(body.at("booking_id"), boost::json::value("812"));
    // The fixture refuses the marking: nothing is said and the list is not reloaded.
    QTest::qWait(30);
    EXPECT_EQ(listRequests(), before);
    EXPECT_FALSE(toasts::center().appToast().has_value());
}

TEST_F(NotificationsPage, AnApprovedDealRecordIsMarkedReloadedAndOpened) {
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealRecord = [&opened](QWidget*, qint64 id) { opened.push_back(id); };
    setNotificationOpeners(openers);
    open();
    const qsizetype before = listRequests();
    ASSERT_TRUE(openNamed(QStringLiteral("Deal record approved")));
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<qint64>{57});
    const auto sent = backend.requestsTo("POST", u"/api/service-detail");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(json_read::asObject(json_read::parse(sent.front().body.toStdString())).at("service_id"),
              boost::json::value(57));
    ASSERT_TRUE(waitFor([&] { return listRequests() > before; })) << "the list reloads after the marking";
}

TEST_F(NotificationsPage, ABookingWhoseIdIsTextIsMarkedThenShownInTheSheet) {
    backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200,
                        R"({"status":true,"notification_data":[{"id":"1","read_at":null,"created_at":"2025-11-21 08:00",
                            "data":{"id":"812","type":"booking_status","subject":"Deal case approved","message":"",
                                    "notification-type":"booking"}}]})");
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealCase = [&opened](QWidget*, qint64 id) { opened.push_back(id); };
    setNotificationOpeners(openers);
    open();
    ASSERT_TRUE(openNamed(QStringLiteral("Deal case approved")));
    ZeltoBottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = host->window()->findChild<ZeltoBottomSheet*>(QStringLiteral("notification_detail_sheet"));
        return sheet != nullptr;
    }));
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(backend.requestsTo("POST", u"/api/booking-detail").size(), 1) << "marked before the sheet";
    // The sheet: the category chip in its colour with its icon, the read state, the dash for an empty
    // message and the time beside its clock.
    auto* chip = sheet->findChild<StatusPill*>(QStringLiteral("notification_detail_category"));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->shownText(), QStringLiteral("Booking"));
    EXPECT_EQ(chip->glyph(), QStringLiteral("event_available"));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("notification_detail_read_state"))->text(), QStringLiteral("Unread"));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("notification_detail_message"))->text(), QStringLiteral("\u2014"));
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("notification_detail_time"))->text(), QStringLiteral("2025-11-21 08:00"));
    sheet->close();
}

TEST_F(NotificationsPage, AWalletNotificationOpensTheHistoryWithoutMarkingAndAnUpdateItsSheet) {
    open();
    ASSERT_TRUE(openNamed(QStringLiteral("Commission credited")));
    ASSERT_TRUE(waitFor([] { return toasts::center().appToast().has_value(); }));
    EXPECT_EQ(toasts::center().appToast()->message, page_toast::unavailableText(QStringLiteral("The wallet history")));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/booking-detail").isEmpty());

    ASSERT_TRUE(openNamed(QStringLiteral("Announcement")));
    ZeltoBottomSheet* sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = host->window()->findChild<ZeltoBottomSheet*>(QStringLiteral("notification_detail_sheet"));
        return sheet != nullptr;
    }));
    auto* message = sheet->findChild<QLabel*>(QStringLiteral("notification_detail_message"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("A new look"));
    auto* close = sheet->findChild<TapControl*>(QStringLiteral("notification_detail_close"));
    ASSERT_NE(close, nullptr);
    close->activate();
}

TEST_F(NotificationsPage, MarkAllAsReadAsksFirstAndSendsMarkasRead) {
    open();
    auto* markAll = page->findChild<TapControl*>(QStringLiteral("notifications_mark_all"));
    ASSERT_NE(markAll, nullptr);
    markAll->activate();
    QDialog* dialog = nullptr;
    ASSERT_TRUE(waitFor([&] {
        dialog = host->window()->findChild<QDialog*>(QStringLiteral("notifications_mark_all_dialog"));
        return dialog != nullptr && dialog->isVisible();
    }));
    const qsizetype before = listRequests();
    dialog->findChild<TapControl*>(QStringLiteral("confirm_yes"))->activate();
    ASSERT_TRUE(waitFor([&] { return listRequests() > before; }));
    const auto body = json_read::asObject(
        json_read::parse(backend.requestsTo("POST", u"/api/notification-list").back().body.toStdString()));
    EXPECT_EQ(body.at("type"), boost::json::value("markas_read"));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/notification-list").back().queryItem(u"per_page"), QStringLiteral("25"));
}

TEST_F(NotificationsPage, AFailureShowsTheBlockAndReloadRecovers) {
    backend.respondJson("POST", QStringLiteral("/api/notification-list"), 500, R"({"message":"Resting."})");
    open(false);
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == NotificationScreenState::Phase::failed; }));
    EXPECT_FALSE(store().isLoading());
    backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200, kList);
    auto* retry = page->findChild<TapControl*>(QStringLiteral("notifications_retry"));
    ASSERT_NE(retry, nullptr);
    retry->activate();
    ASSERT_TRUE(waitFor([this] { return page->state().phase() == NotificationScreenState::Phase::ready; }));
    EXPECT_EQ(rows().size(), 10);
}

TEST_F(NotificationsPage, WideWindowsOpenThePanelAtItsClampedWidthWithAClose) {
    auto* window = new QWidget();
    host = window;
    window->resize(1400, 800);
    window->show();
    QWidget* panel = NotificationFragment::open(window);
    ASSERT_NE(panel, nullptr);
    auto* inner = panel->findChild<NotificationFragment*>();
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->isDesktopPanel());
    EXPECT_EQ(inner->width(), 420);
    // Its corners facing the screen are rounded, those against the window's right edge square.
    auto* canvas = inner->findChild<ZeltoAppCanvas*>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_GT(canvas->cornerRadius(), 0);
    EXPECT_EQ(canvas->squareEdge(), std::optional<Qt::Edge>(Qt::RightEdge));
    // It slides in from beyond the end edge and comes to rest against it.
    EXPECT_GE(inner->geometry().left(), 1300);
    ASSERT_TRUE(waitFor([&] { return inner->geometry().right() == 1399; })) << inner->geometry().left() << " " << inner->geometry().right();
    // Outside the presentation host, the panel still wears the theme's scroll bars, and every button in
    // it has a name; every row's chevron is named "Open".
    EXPECT_TRUE(inner->styleSheet().contains(QStringLiteral("QScrollBar")));
    ASSERT_TRUE(waitFor([&] { return inner->state().phase() == NotificationScreenState::Phase::ready; }));
    QApplication::processEvents();
    for (const KivoIconButton* button : inner->findChildren<KivoIconButton*>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
    }
    const VirtualListModel* model = inner->list()->cards();
    ASSERT_EQ(model->rowCount(), 10);
    for (int row = 0; row < model->rowCount(); ++row) {
        ASSERT_TRUE(model->card(row).corner.has_value());
        EXPECT_EQ(model->card(row).corner->tooltip, QStringLiteral("Open"));
    }
    auto* close = inner->findChild<TapControl*>(QStringLiteral("notifications_close"));
    ASSERT_NE(close, nullptr);
    QPointer<QWidget> guard(panel);
    close->activate();
    // The layer goes at once; its picture slides out beyond the end edge, taking no input, then goes.
    EXPECT_FALSE(panel->isVisible());
    QPointer<QWidget> exit = window->findChild<QWidget*>(QStringLiteral("notifications_panel_exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(waitFor([&] { return guard.isNull() && exit.isNull(); }));
}

// In the side panel, English or Arabic, the five tab pills stand in one row that scrolls sideways, each
// clamp((row − 40 s) / 3, 104 s, 180 s) wide and 42 s high at the window's scale, none overlapping; a
// pill that takes the keyboard focus is scrolled into view.
TEST_F(NotificationsPage, TheTabPillsStandInOneRowThatScrollsSidewaysInBothLanguages) {
    EXPECT_EQ(notification_rules::tabPillWidth(360, 1.25), 130) << "at least 104 s";
    EXPECT_EQ(notification_rules::tabPillWidth(700, 1.0), 180) << "at most 180 s";
    EXPECT_EQ(notification_rules::tabPillWidth(460, 1.0), 140);
    for (const QString& language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        DesignContext::instance().setLanguageCode(language);
        NotificationFragment* inner = openPanel(1280, 720);
        ASSERT_NE(inner, nullptr);
        ASSERT_TRUE(waitFor([&] { return inner->state().phase() == NotificationScreenState::Phase::ready; }));
        QApplication::processEvents();
        auto* scroller = inner->findChild<QScrollArea*>(QStringLiteral("notifications_tabs"));
        ASSERT_NE(scroller, nullptr);
        const double s = notification_rules::layoutScale(1280);
        QList<QRect> placed;
        for (const TapControl* pill : inner->tabPills()) {
            const QRect box(pill->mapTo(scroller->widget(), QPoint(0, 0)), pill->size());
            const std::string name = language.toStdString() + " " + pill->accessibleName().toStdString();
            EXPECT_EQ(box.width(), notification_rules::tabPillWidth(scroller->width(), s)) << name;
            EXPECT_EQ(box.height(), static_cast<int>(42 * s)) << name;
            EXPECT_EQ(box.top(), 0) << name << ": one row";
            for (const QRect& other : placed) {
                EXPECT_FALSE(other.intersects(box)) << name;
            }
            placed.append(box);
        }
        EXPECT_EQ(placed.size(), 5);
        EXPECT_GT(scroller->widget()->width(), scroller->viewport()->width()) << "the row scrolls";
        const auto inView = [scroller](const TapControl* pill) {
            return scroller->viewport()->rect().contains(QRect(pill->mapTo(scroller->viewport(), QPoint(0, 0)), pill->size()));
        };
        EXPECT_TRUE(inView(inner->tabPills().front())) << language.toStdString() << ": the first tab shows at the start";
        TapControl* last = inner->tabPills().back();
        QApplication::setActiveWindow(inner->window());
        last->setFocus();
        QApplication::processEvents();
        const QRect shown(last->mapTo(scroller->viewport(), QPoint(0, 0)), last->size());
        EXPECT_TRUE(scroller->viewport()->rect().contains(shown)) << language.toStdString() << ": focused pill in view";
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// Every size of the page is its base times the window's scale, the header's and the summary bar's too;
// a window narrowed past the scale's upper bound makes them again at the new scale.
TEST_F(NotificationsPage, TheHeaderAndSummaryFollowTheWindowsScale) {
    open();
    const auto sizes = [this] {
        const auto* reload = page->findChild<QWidget*>(QStringLiteral("notifications_reload"));
        const auto* dot = page->findChild<QWidget*>(QStringLiteral("notifications_summary_dot"));
        const auto* title = page->findChild<QLabel*>(QStringLiteral("notifications_title"));
        return std::tuple(reload != nullptr ? reload->width() : -1, dot != nullptr ? dot->width() : -1,
                          title != nullptr ? QFontInfo(title->font()).pixelSize() : -1);
    };
    const auto [wideReload, wideDot, wideTitle] = sizes();
    EXPECT_EQ(notification_rules::layoutScale(600), 1.25);
    EXPECT_EQ(wideReload, 50) << "40 at 1.25";
    EXPECT_EQ(wideDot, 22) << "18 at 1.25";
    const QString before = summary();
    host->resize(390, 800);
    page->resize(390, 800);
    QApplication::processEvents();
    const auto [narrowReload, narrowDot, narrowTitle] = sizes();
    EXPECT_EQ(narrowReload, 40) << "40 at 1.0";
    EXPECT_EQ(narrowDot, 18);
    EXPECT_LT(narrowTitle, wideTitle) << "the title's size follows the scale";
    EXPECT_EQ(summary(), before) << "the summary made again reads the same";
    auto* reload = page->findChild<TapControl*>(QStringLiteral("notifications_reload"));
    ASSERT_NE(reload, nullptr);
    const qsizetype asked = listRequests();
    reload->activate();
    ASSERT_TRUE(waitFor([&] { return listRequests() == asked + 1; })) << "the header made again still reloads";
}

// The desktop's swipe between tabs and pull to refresh: the arrow keys on a pill move along the reading
// direction (reversed in Arabic), stopping at the ends; the refresh key reloads.
TEST_F(NotificationsPage, ArrowKeysMoveBetweenTabsAlongTheReadingDirectionAndTheRefreshKeyReloads) {
    for (const char* language : {"en", "ar"}) {
        SCOPED_TRACE(language);
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        open();
        QApplication::setActiveWindow(host);
        const bool arabic = std::string(language) == "ar";
        const Qt::Key forward = arabic ? Qt::Key_Left : Qt::Key_Right;
        const Qt::Key back = arabic ? Qt::Key_Right : Qt::Key_Left;
        QTest::keyClick(page->tabPills()[0], back);
        EXPECT_EQ(page->state().currentTab(), NotifTab::all) << "nothing before the first tab";
        QTest::keyClick(page->tabPills()[0], forward);
        EXPECT_EQ(page->state().currentTab(), NotifTab::unread);
        QTest::keyClick(page->tabPills()[1], forward);
        EXPECT_EQ(page->state().currentTab(), NotifTab::bookings);
        QTest::keyClick(page->tabPills()[2], back);
        EXPECT_EQ(page->state().currentTab(), NotifTab::unread);
        EXPECT_TRUE(page->tabPills()[1]->hasFocus());

        const qsizetype before = listRequests();
        QTest::keyClick(page->tabPills()[1], Qt::Key_F5);
        ASSERT_TRUE(waitFor([&] { return listRequests() == before + 1; }));
        ASSERT_TRUE(waitFor([&] { return page->state().phase() == NotificationScreenState::Phase::ready; }));
        delete host.data();
    }
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// A tab that becomes the current one takes the highlight over a short fade (not at once), and the one it
// leaves gives it up.
TEST_F(NotificationsPage, TheHighlightFadesToTheChosenTab) {
    open();
    const QList<TapControl*> pills = page->tabPills();
    ASSERT_EQ(pills.size(), 5);
    EXPECT_DOUBLE_EQ(pills[0]->property("highlight").toDouble(), 1.0);
    pills[1]->activate();
    ASSERT_TRUE(waitFor([&] { return page->state().currentTab() == NotifTab::unread; }));
    EXPECT_LT(pills[1]->property("highlight").toDouble(), 1.0) << "not at once";
    ASSERT_TRUE(waitFor([&] {
        return pills[1]->property("highlight").toDouble() == 1.0 && pills[0]->property("highlight").toDouble() == 0.0;
    }));
}

// A tab's tiles fade in one after the other when the list comes to show them (a tab chosen): each over
// 500 ms, easing out, 50 ms after the one above it; not again when the same tab's list is loaded anew.
TEST_F(NotificationsPage, ATabsTilesFadeInOneAfterAnotherOnlyWhenTheTabIsShownAnew) {
    using namespace std::chrono_literals;
    open();
    VirtualList* list = page->list();
    const VirtualListModel* model = list->cards();
    clock.advance(2000ms);
    ASSERT_FALSE(list->isFadingIn());
    page->tabPills()[static_cast<int>(NotifTab::updates)]->activate();
    ASSERT_TRUE(waitFor([&] { return page->state().currentTab() == NotifTab::updates; }));
    ASSERT_EQ(model->rowCount(), 8);
    ASSERT_TRUE(list->isFadingIn());
    // Named as an entrance while it plays, so that a picture of the page waits for it.
    const auto entrances = [&] { return page->window()->findChildren<QObject*>(QStringLiteral("slide_in")).size(); };
    EXPECT_GE(entrances(), 1);
    const auto opacity = [&](int row) { return list->opacityOf(model->card(row).key); };
    EXPECT_DOUBLE_EQ(opacity(0), 0.0) << "from nothing";
    clock.advance(112ms);  // seven frames
    const QEasingCurve outQuart(QEasingCurve::OutQuart);
    EXPECT_NEAR(opacity(0), outQuart.valueForProgress(112.0 / 500), 0.01);
    EXPECT_NEAR(opacity(1), outQuart.valueForProgress(62.0 / 500), 0.01) << "50 ms behind";
    EXPECT_DOUBLE_EQ(opacity(3), 0.0) << "not started before 150 ms";
    clock.advance(400ms);
    EXPECT_DOUBLE_EQ(opacity(0), 1.0) << "done after 500 ms";
    EXPECT_GT(opacity(7), 0.0);
    EXPECT_LT(opacity(7), 1.0) << "the eighth, 350 ms behind, still fading";
    clock.advance(400ms);
    EXPECT_FALSE(list->isFadingIn());
    EXPECT_DOUBLE_EQ(opacity(7), 1.0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(entrances(), 0) << "gone once played";
    // A reload of the same tab keeps its tiles shown.
    const std::uint64_t epoch = page->state().epoch();
    page->state().refresh();
    ASSERT_TRUE(waitFor([&] { return page->state().epoch() != epoch; }));
    EXPECT_FALSE(list->isFadingIn());
    EXPECT_DOUBLE_EQ(opacity(7), 1.0);
}

// A tile: the category's square (its gradient under the white icon), the bar in the category colour while
// unread and faint once read, a read title dimmed, the time at the title's end and one line of message.
TEST(NotificationTiles, ATileShowsItsCategorySquareBarTimeAndReadState) {
    const auto row = [](bool unread) {
        boost::json::object json{{"id", "n1"},
                                 {"created_at", "2025-11-21 08:00:00"},
                                 {"data", boost::json::object{{"subject", "Deal case approved"},
                                                              {"message", "<p>SPA stage <b>approved</b></p>"},
                                                              {"notification-type", "booking_update"}}}};
        if (!unread) {
            json["read_at"] = "2025-11-22 09:00:00";
        }
        return NotificationData::fromJson(json);
    };
    const VirtualCard fresh = NotificationFragment::cardOf(row(true), QStringLiteral("n1"), 1.25);
    ASSERT_TRUE(fresh.picture.has_value());
    EXPECT_TRUE(fresh.picture->solid);
    EXPECT_EQ(fresh.picture->icon, QStringLiteral("event_available"));
    EXPECT_EQ(fresh.picture->tone, QColor(0xFF38BDF8));
    EXPECT_EQ(fresh.picture->size, QSize(55, 55)) << "44 at the page's scale";
    EXPECT_EQ(fresh.accent, QColor(0xFF38BDF8));
    EXPECT_TRUE(fresh.accentGlow) << "an unread tile's bar glows";
    EXPECT_FALSE(fresh.titleMuted);
    EXPECT_TRUE(fresh.titleEnd.contains(QStringLiteral("2025-11-21 08:00:00")));
    EXPECT_TRUE(fresh.footer.isEmpty());
    ASSERT_EQ(fresh.subtitle.size(), 1U);
    EXPECT_EQ(fresh.subtitle.front().maxLines, 1);
    EXPECT_EQ(fresh.subtitle.front().text, QStringLiteral("SPA stage approved"));
    const VirtualCard read = NotificationFragment::cardOf(row(false), QStringLiteral("n1"));
    EXPECT_TRUE(read.titleMuted);
    EXPECT_FALSE(read.accentGlow);
    EXPECT_NE(read.accent, fresh.accent) << "the faint foreground";
    EXPECT_LT(text_contrast::ratio(read.accent, design::palette().surfaceCard), 1.8) << "faint on the card";
    EXPECT_EQ(read.pills.size(), 1U) << "no New badge";
}

TEST_F(NotificationsPage, APageOpenedFromThePanelStandsAboveItAndClosingItReturnsToTheList) {
    auto* window = new QWidget();
    host = window;
    window->resize(1400, 800);
    auto* navigator = new AppNavigator(window);
    navigator->setGeometry(window->rect());
    navigator->replaceAll(new QWidget(), QStringLiteral("/home"));
    AppNavigator* previousRoot = AppNavigator::root();
    AppNavigator::setRoot(navigator);
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealCase = [&opened, navigator](QWidget*, qint64 id) {
        opened.push_back(id);
        navigator->push(new QWidget(), QStringLiteral("/deal-case"));
    };
    setNotificationOpeners(openers);
    backend.respondJson("POST", QStringLiteral("/api/booking-detail"), 200, R"({"status":true})");
    window->show();
    QPointer<QWidget> panel(NotificationFragment::open(window));
    ASSERT_FALSE(panel.isNull());
    auto* inner = panel->findChild<NotificationFragment*>();
    ASSERT_TRUE(waitFor([&] { return !rowsOf(inner).isEmpty(); }));
    ASSERT_TRUE(openNamed(inner, QStringLiteral("Deal case approved"), true));
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    ASSERT_FALSE(panel.isNull()) << "the routing does not close the panel";
    EXPECT_FALSE(panel->isVisible()) << "the deal case stands above it";
    ASSERT_TRUE(navigator->maybePop());
    ASSERT_TRUE(waitFor([&] { return !panel.isNull() && panel->isVisible(); })) << "back to the list";
    AppNavigator::setRoot(previousRoot);
}

}  // namespace

// Subjects and messages the back end should never send, each shown as written or refused whole, never
// read as HTML and never laid out at megabyte length.
TEST_F(NotificationsPage, HostileTextsAreShownAsWrittenCutOrRefused) {
    struct Case {
        const char* name;
        boost::json::value subject;
        std::optional<QString> shownTitle;  // none: the page fails as a whole
    };
    const std::string longText(300'000, 'L');
    const std::string hugeText(7'900'000, 'H');
    const Case cases[] = {
        {"markup", boost::json::value("<b>Bold</b> offer"), QStringLiteral("<b>Bold</b> offer")},
        {"a local file", boost::json::value("<img src=\"/dev/zero\">"), QStringLiteral("<img src=\"/dev/zero\">")},
        {"a long text", boost::json::value(longText),
         QString(shown_text::kLimit, u'L') + QChar(0x2026)},
        {"a wrong kind", boost::json::value(boost::json::object{{"a", 1}}), std::nullopt},
        {"7.9 MB", boost::json::value(hugeText), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message repeats the subject, except for the 7.9 MB text: one copy alone stays under 8 MB.
        const bool huge = c.subject.is_string() && c.subject.get_string().size() == hugeText.size();
        boost::json::object data{{"type", "announcement"}, {"subject", c.subject},
                                 {"message", huge ? boost::json::value("m") : c.subject}};
        boost::json::object row{{"id", "1"}, {"read_at", nullptr}, {"created_at", "c"}, {"data", data}};
        boost::json::object answer{{"status", true}, {"all_unread_count", 1}, {"notification_data", boost::json::array{row}}};
        backend.respondJson("POST", QStringLiteral("/api/notification-list"), 200, boost::json::serialize(answer));
        delete host.data();
        open(false);
        ASSERT_TRUE(waitFor([this] {
            return page->state().phase() == NotificationScreenState::Phase::ready ||
                   page->state().phase() == NotificationScreenState::Phase::failed;
        }));
        QCoreApplication::processEvents();
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->objectName() != QStringLiteral("notifications_summary")) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().left(40).toStdString();
            }
            EXPECT_LE(label->text().size(), shown_text::kLimit + 1);
        }
        if (!c.shownTitle) {
            // A refused answer shows the page's failure; a wrong kind inside an item may also be read as
            // an empty subject. Either way nothing of it reaches a label.
            if (page->state().phase() == NotificationScreenState::Phase::ready) {
                ASSERT_EQ(rows().size(), 1);
            } else {
                EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("notifications_error")), nullptr);
            }
            continue;
        }
        ASSERT_EQ(page->state().phase(), NotificationScreenState::Phase::ready);
        // The delegate draws the title on one line, cut with an ellipsis where the card ends.
        ASSERT_EQ(page->list()->cards()->rowCount(), 1);
        EXPECT_EQ(page->list()->cards()->card(0).title, *c.shownTitle);
    }
}

namespace {

// "notification-list" answering `total` generated notifications by "page" and "per_page"; the first
// `read` of them are read.
void serveNotifications(LoopbackServer& backend, int total, std::shared_ptr<std::atomic<int>> read) {
    backend.on("POST", QStringLiteral("/api/notification-list"), [total, read](const RecordedRequest& request) {
        const int page = std::max(1, request.queryItem(u"page").toInt());
        const int perPage = std::max(1, request.queryItem(u"per_page").toInt());
        boost::json::array rows;
        for (int i = (page - 1) * perPage; i < std::min(total, page * perPage); ++i) {
            const std::string subject = "Update " + std::to_string(i);
            rows.push_back(boost::json::object{
                {"id", std::to_string(i)},
                {"read_at", i < read->load() ? boost::json::value("r") : boost::json::value(nullptr)},
                {"created_at", "c"},
                {"data", boost::json::object{{"type", "announcement"}, {"subject", subject}, {"message", "m"}}}});
        }
        return ScriptedResponse::jsonValue(200, boost::json::object{{"status", true}, {"notification_data", rows}});
    });
}

}  // namespace

// It counts every card the page makes: the page starts from no list an earlier test kept.
class NotificationsPaging : public NotificationsPage {};

// The first page of 25 is the whole list, also when the back end holds more: nothing else is asked
// for. A reload that reads one notification changes that one row only (no reset, no row removed or
// added).
TEST_F(NotificationsPaging, OnlyTheFirstPageIsReadAndAReloadChangesOnlyTheRowsThatChanged) {
    auto read = std::make_shared<std::atomic<int>>(0);
    serveNotifications(backend, 60, read);
    open();
    ASSERT_EQ(rows().size(), 25);
    QTest::qWait(100);
    ASSERT_EQ(listRequests(), 1) << "no later page is asked for";
    const RecordedRequest first = backend.requestsTo("POST", u"/api/notification-list").front();
    EXPECT_EQ(first.queryItem(u"page"), QStringLiteral("1"));
    EXPECT_EQ(first.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_EQ(rows().size(), 25);
    EXPECT_TRUE(rows().back().startsWith(QStringLiteral("Update 24")));
    EXPECT_EQ(summary(), QStringLiteral("25 Unread  \u00B7  25 total"));
    EXPECT_EQ(page->cardsMade(), 25U);

    const VirtualListModel* model = page->list()->cards();
    int structural = 0;
    QList<int> changed;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++structural; });
    QObject::connect(model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex& to) {
                         for (int row = from.row(); row <= to.row(); ++row) {
                             changed << row;
                         }
                     });
    read->store(1);
    page->state().refresh();
    ASSERT_TRUE(waitFor([&] {
        return listRequests() == 2 && page->state().phase() == NotificationScreenState::Phase::ready;
    }));
    QTest::qWait(100);
    EXPECT_EQ(listRequests(), 2);
    EXPECT_EQ(structural, 0);
    EXPECT_EQ(changed, QList<int>{0});
    EXPECT_EQ(rows().size(), 25);
    EXPECT_EQ(page->cardsMade(), 26U) << "only the changed row's card is made again";
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    EXPECT_EQ(page->cardsMade(), 51U) << "a new language writes every card again";
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

// The tabs and the summary count the rows of the one page; a reload counts them again.
TEST_F(NotificationsPaging, TheTabsCountTheRowsOfTheFirstPageAndAReloadCountsThemAgain) {
    auto read = std::make_shared<std::atomic<int>>(10);
    serveNotifications(backend, 60, read);
    open();
    page->tabPills()[1]->activate();
    ASSERT_TRUE(waitFor([this] { return rows().size() == 15; }));
    const auto tabs = [this] {
        QStringList names;
        for (TapControl* pill : page->tabPills()) {
            names << pill->accessibleName();
        }
        return names;
    };
    EXPECT_EQ(tabs(),
              (QStringList{QStringLiteral("All 25"), QStringLiteral("Unread 15"), QStringLiteral("Bookings"),
                           QStringLiteral("Payments"), QStringLiteral("Updates 25")}));
    EXPECT_EQ(summary(), QStringLiteral("15 Unread  \u00B7  25 total"));
    EXPECT_TRUE(rows().front().startsWith(QStringLiteral("Update 10")));
    EXPECT_TRUE(rows().back().startsWith(QStringLiteral("Update 24")));

    read->store(12);
    page->state().refresh();
    ASSERT_TRUE(waitFor([&] { return listRequests() == 2 && rows().size() == 13; }));
    EXPECT_EQ(tabs()[1], QStringLiteral("Unread 13"));
    EXPECT_TRUE(rows().front().startsWith(QStringLiteral("Update 12")));
}

// Nothing unread of ten: "All caught up" with the total, a faint dot and no mark-all button.
TEST_F(NotificationsPaging, NothingUnreadReadsAllCaughtUpWithAFaintDotAndNoButton) {
    serveNotifications(backend, 10, std::make_shared<std::atomic<int>>(10));
    open();
    EXPECT_EQ(summary(), QStringLiteral("All caught up  \u00B7  10 total"));
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("notifications_mark_all"))->isVisible());
    EXPECT_FALSE(
        page->findChild<QWidget*>(QStringLiteral("notifications_summary_dot"))->property("lit").toBool());
}
