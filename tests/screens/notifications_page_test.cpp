// The notifications page offscreen against the loopback back end: summary and tabs, opening a
// notification (read marking then its screen, or the detail sheet), mark-all-read behind its
// confirmation, the panel on wide windows, failure and retry.
#include "deals_list_support.h"

#include "components/text/clamped_text.h"
#include "kivo/controls/icon_button.h"
#include "screens/deals_list/page_kit.h"
#include "screens/notifications/notification_fragment.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/tap_control.h"
#include "utils/shown_text.h"

#include <QDialog>
#include <QLabel>

#include <gtest/gtest.h>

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
    [[nodiscard]] QString summary() const {
        auto* label = page->findChild<QLabel*>(QStringLiteral("notifications_summary"));
        return label != nullptr ? label->accessibleName() : QString();
    }
    [[nodiscard]] TapControl* tileNamed(const QString& title) const {
        for (TapControl* tile : page->tiles()) {
            if (tile->accessibleName().startsWith(title)) {
                return tile;
            }
        }
        return nullptr;
    }
    [[nodiscard]] qsizetype listRequests() const { return backend.requestsTo("POST", u"/api/notification-list").size(); }

    QPointer<QWidget> host;
    QPointer<NotificationFragment> page;
};

TEST_F(NotificationsPage, SummaryTabsAndTilesFollowTheAnswer) {
    open();
    EXPECT_EQ(summary(), QStringLiteral("3 Unread  \u00B7  10 total"));
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("notifications_mark_all")), nullptr);
    EXPECT_EQ(page->tiles().size(), 10);
    const QStringList tabs = [this] {
        QStringList names;
        for (TapControl* pill : page->tabPills()) {
            names << pill->accessibleName();
        }
        return names;
    }();
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("All 10"), QStringLiteral("Unread 3"), QStringLiteral("Bookings 1"),
                                 QStringLiteral("Payments 1"), QStringLiteral("Updates 8")}));
    ASSERT_NE(tileNamed(QStringLiteral("Announcement, A new look")), nullptr) << "type as title, HTML as text";
    page->tabPills()[3]->activate();
    ASSERT_EQ(page->tiles().size(), 1);
    EXPECT_TRUE(page->tiles().front()->accessibleName().startsWith(QStringLiteral("Commission credited")));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("notifications_close")), nullptr) << "no close button as a page";
}

TEST_F(NotificationsPage, ABookingOpensItsDealCaseAfterTheReadMarking) {
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealCase = [&opened](QWidget*, qint64 id) { opened.push_back(id); };
    setNotificationOpeners(openers);
    open();
    tileNamed(QStringLiteral("Deal case approved"))->activate();
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<qint64>{812});
    const auto sent = backend.requestsTo("POST", u"/api/booking-detail");
    ASSERT_EQ(sent.size(), 1);
    const auto body = json_read::asObject(json_read::parse(sent.front().body.toStdString()));
    EXPECT_EQ(body.at("booking_id"), boost::json::value("812"));
    EXPECT_TRUE(recorder()->toasts.empty()) << "a failed marking says nothing";
}

TEST_F(NotificationsPage, AnApprovedDealRecordIsMarkedReloadedAndOpened) {
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealRecord = [&opened](QWidget*, qint64 id) { opened.push_back(id); };
    setNotificationOpeners(openers);
    open();
    const qsizetype before = listRequests();
    tileNamed(QStringLiteral("Deal record approved"))->activate();
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<qint64>{57});
    const auto sent = backend.requestsTo("POST", u"/api/service-detail");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(json_read::asObject(json_read::parse(sent.front().body.toStdString())).at("service_id"),
              boost::json::value(57));
    ASSERT_TRUE(waitFor([&] { return listRequests() > before; })) << "the list reloads after the marking";
}

TEST_F(NotificationsPage, AWalletNotificationOpensTheHistoryWithoutMarkingAndAnUpdateItsSheet) {
    open();
    tileNamed(QStringLiteral("Commission credited"))->activate();
    ASSERT_TRUE(waitFor([this] { return !recorder()->toasts.empty(); }));
    EXPECT_EQ(recorder()->toasts.back(), page_kit::unavailableText(QStringLiteral("The wallet history")));
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/booking-detail").isEmpty());

    tileNamed(QStringLiteral("Announcement"))->activate();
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
    EXPECT_EQ(page->tiles().size(), 10);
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
    EXPECT_EQ(inner->geometry().right(), 1399);
    // Outside the presentation host, the panel still wears the theme's scroll bars, and every button in
    // it, the rows' chevrons too, has a name.
    EXPECT_TRUE(inner->styleSheet().contains(QStringLiteral("QScrollBar")));
    ASSERT_TRUE(waitFor([&] { return inner->state().phase() == NotificationScreenState::Phase::ready; }));
    QApplication::processEvents();
    int buttons = 0;
    for (const KivoIconButton* button : inner->findChildren<KivoIconButton*>()) {
        EXPECT_FALSE(button->accessibleName().isEmpty()) << button->objectName().toStdString();
        ++buttons;
    }
    EXPECT_GE(buttons, 10);
    auto* close = inner->findChild<TapControl*>(QStringLiteral("notifications_close"));
    ASSERT_NE(close, nullptr);
    QPointer<QWidget> guard(panel);
    close->activate();
    ASSERT_TRUE(waitFor([&] { return guard.isNull(); }));
}

TEST_F(NotificationsPage, APageOpenedFromThePanelClosesThePanel) {
    std::vector<qint64> opened;
    NotificationOpeners openers;
    openers.openDealCase = [&opened](QWidget*, qint64 id) { opened.push_back(id); };
    setNotificationOpeners(openers);
    auto* window = new QWidget();
    host = window;
    window->resize(1400, 800);
    window->show();
    QPointer<QWidget> panel(NotificationFragment::open(window));
    ASSERT_FALSE(panel.isNull());
    auto* inner = panel->findChild<NotificationFragment*>();
    ASSERT_TRUE(waitFor([&] { return !inner->tiles().isEmpty(); }));
    TapControl* tile = nullptr;
    for (TapControl* candidate : inner->tiles()) {
        if (candidate->accessibleName().contains(QStringLiteral("Deal case approved"))) {
            tile = candidate;
        }
    }
    ASSERT_NE(tile, nullptr);
    tile->activate();
    ASSERT_TRUE(waitFor([&] { return !opened.empty(); }));
    ASSERT_TRUE(waitFor([&] { return panel.isNull(); })) << "the deal case takes the panel's place";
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
                ASSERT_EQ(page->tiles().size(), 1);
            } else {
                EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("notifications_error")), nullptr);
            }
            continue;
        }
        ASSERT_EQ(page->state().phase(), NotificationScreenState::Phase::ready);
        auto* title = page->findChild<ClampedText*>(QStringLiteral("notification_title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), *c.shownTitle);
    }
}
