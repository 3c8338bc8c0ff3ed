// The desktop home page offscreen against a loopback back end and forecast service: every card filled from
// the answers, taps selecting sections, an alert opened, the columns by width, and a failed first load
// with its "Try again", and the cards' chips.
#include "screens/home/desktop/desktop_home_page.h"
#include "kivo/pages/status_pill.h"
#include "networks/account_test_support.h"
#include "screens/home/desktop/desktop_home_widgets.h"
#include "services/module_controls/module_gate_service.h"
#include "ui/presentation/design_context.h"
#include "utils/dotenv.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using S = ProviderSectionId;

// The three bookings carry different fields, so each row takes its second line and status from
// another place: developer_name with status_label, then customer_name with a raw status, then an
// address with no status at all. The page test looks for "Contract A", "reserved" and "Pending"
// among the texts. The lead numbers agree with one another: 45 total less 38 delivered leaves 7.
constexpr char kDashboard[] =
    R"({"status":true,"monthly_revenue":{"revenueData":[]},"total_booking":60,"notification_unread_count":4,"remaining_payout":12000.0,)"
    R"("provider_wallet":{"id":1,"amount":18500.0},)"
    R"("lead_store_summary":{"purchase_count":3,"total_leads":45,"delivered_leads":38,"remaining_leads":7,)"
    R"("latest_project_name":"Creek Vista Heights","latest_status":"delivering"},)"
    R"("upcomming_booking":[)"
    R"({"id":5060,"project_name":"Creek Vista Heights","developer_name":"Emaar","status_label":"Contract A","total_amount":42000},)"
    R"({"id":5059,"project_name":"Marina Crest","customer_name":"Sara","status":"reserved","total_amount":18000},)"
    R"({"id":5058,"service_name":"Palm Grove Villas B2-101","address":"Palm Jumeirah","total_amount":9000}]})";

// A QCoro task starts running when called, and this one never suspends, so the caller gets a task
// that is already complete.
QCoro::Task<void> finished() {
    co_return;
}

class DesktopHomePageTest : public account_tests::AccountFixture {
protected:
    // The dashboard answer is left out here because the tests need different ones: a plain 200, or
    // a 500 followed by a 200. The other feeds get a default that a test may script again before
    // it opens the page.
    DesktopHomePageTest() {
        rest_apis::clearSessionCaches();
        signIn();
        // Two of these three requests count as open, pending and approved, while the paid one does
        // not. That gives the card's "2 open financing request(s)".
        backend.respondJson(
            "GET", QStringLiteral("/api/finance/my-requests"), 200,
            R"({"status":true,"data":{"data":[{"id":1,"status":"pending"},{"id":2,"status":"approved"},)"
            R"({"id":3,"status":"paid"}]}})");
        // The test opens the first alert, 9301, so the dismissal scripted below is for that id.
        backend.respondJson(
            "GET", QStringLiteral("/api/lead-store/home-alerts"), 200,
            R"({"data":[{"id":9301,"title":"Creek Vista leads delivered","message":"12 in your CRM",)"
            R"("lead_count":15,"delivered_count":12},{"id":9302,"title":"Marina batch","lead_count":10,)"
            R"("delivered_count":4}]})");
        backend.respondJson("POST", QStringLiteral("/api/lead-store/home-alerts/9301/dismiss"), 200,
                            R"({"status":true,"message":"Alert dismissed."})");
        // Both readings end in .5 to show the rounding: 31.5 becomes "32°C" and 12.5 becomes "Wind
        // 13 km/h".
        backend.respondJson("GET", QStringLiteral("/v1/forecast"), 200,
                            R"({"current":{"temperature_2m":31.5,"weather_code":1,"wind_speed_10m":12.5}})");
        // The weather address comes from the environment, not from the account's back end, so it
        // has to be pointed at the loopback server separately, and before a page is opened.
        appEnv().loadFromString(QStringLiteral("ZELTO_WEATHER_BASE_URL=") + backend.baseUrl());
    }
    // The page goes first, while the environment, the scripted back end and the selected list its
    // callback writes to still exist. The environment is shared by the whole process, so it is
    // emptied for the next test.
    ~DesktopHomePageTest() override {
        m_page.reset();
        appEnv().clear();
    }

    // The page as a window of its own, or as one of the pages of a host window.
    ProviderDesktopHomeDashboardPage& open(bool hosted = false) {
        QWidget* host = nullptr;
        if (hosted) {
            // With a host, the page is a child widget, so a test can hide it while its window
            // stays open, as when another page is in front.
            m_host = std::make_unique<QWidget>();
            m_host->resize(1440, 900);
            host = m_host.get();
        }
        ProviderDesktopHomeDashboardPage::Inputs inputs;
        // The section is recorded before the task is returned, so a test can compare the list
        // straight after a tap without running the event loop.
        inputs.onSelectSection = [this](S section) {
            selected.push_back(section);
            return finished();
        };
        // No section is locked, so taps lead to the section itself in these tests.
        inputs.sectionEntitlement = [](S) {
            return ProviderDesktopSectionEntitlement{false, QStringLiteral("Open")};
        };
        // No collaborators are supplied, and the page's requests reach the loopback back end,
        // which is where the tests count them.
        m_page = std::make_unique<ProviderDesktopHomeDashboardPage>(std::move(inputs),
                                                                    DesktopHomeState::Collaborators{}, host);
        m_page->resize(1440, 900);
        m_page->show();
        // A child shown under a hidden parent does not appear until the parent is shown, so the
        // host is shown after the page.
        if (host != nullptr) {
            host->show();
        }
        return *m_page;
    }

    // Finds descendants at any depth by object name and keeps those not hidden inside the page.
    // The list may be empty, so callers wait for or check a result before taking front().
    template <class W = QWidget>
    [[nodiscard]] QList<W*> shown(const char* objectName) const {
        QList<W*> found;
        for (W* widget : m_page->findChildren<W*>(QString::fromLatin1(objectName))) {
            // Visibility is asked relative to the page, not to the screen. A widget still counts
            // while the page itself is hidden, as long as nothing between it and the page is
            // hidden.
            if (widget->isVisibleTo(m_page.get())) {
                found.append(widget);
            }
        }
        return found;
    }
    [[nodiscard]] QLabel* label(const char* objectName) const {
        const QList<QLabel*> labels = shown<QLabel>(objectName);
        return labels.isEmpty() ? nullptr : labels.front();
    }
    // A missing label gives a marker text instead of a null pointer, so a comparison fails with a
    // readable message and the test goes on.
    [[nodiscard]] QString textOf(const char* objectName) const {
        const QLabel* found = label(objectName);
        return found != nullptr ? found->text() : QStringLiteral("<not shown>");
    }
    // Matches the whole accessible name on any widget class, so a caller need not know which
    // widget draws the text. Part of a name does not match.
    [[nodiscard]] bool showsName(const QString& name) const {
        for (QWidget* widget : m_page->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(m_page.get()) && widget->accessibleName() == name) {
                return true;
            }
        }
        return false;
    }
    // Like showsName, but returns the first visible widget of class W so the test can act on it,
    // or null when there is none.
    template <class W>
    [[nodiscard]] W* named(const QString& name) const {
        for (W* widget : m_page->findChildren<W*>()) {
            if (widget->isVisibleTo(m_page.get()) && widget->accessibleName() == name) {
                return widget;
            }
        }
        return nullptr;
    }

    // Sections in the order the page asked for them. Tests compare the whole list, so an extra
    // selection fails too.
    std::vector<S> selected;

private:
    // The host is the page's Qt parent, yet the page is also owned by a unique_ptr. Members are
    // destroyed in reverse order, so the page is deleted first and takes itself out of the host.
    // The other way round, the host would delete the page and the pointer would delete it again.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<ProviderDesktopHomeDashboardPage> m_page;
};

TEST_F(DesktopHomePageTest, OpensWithEveryCardFilledFromTheBackEnd) {
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200, kDashboard);
    ProviderDesktopHomeDashboardPage& page = open();
    // The feeds answer in no fixed order, so the wait names one sign of each: the temperature,
    // three deals, two alerts and the finance flag. Waiting for the dashboard alone would race the
    // rest.
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        QLabel* temperature = label("desktop_home_weather_temperature");
        return temperature != nullptr && shown("desktop_home_deal_row").size() == 3 &&
               shown("desktop_home_lead_alert").size() == 2 && page.state().financeLoaded();
    }));
    // The finance flag is read from the state, which can be ahead of the widgets. Rebuilding now
    // brings the cards level with it before their texts are read.
    page.rebuildNow();

    EXPECT_EQ(textOf("desktop_home_welcome"), QStringLiteral("Welcome back, sara"))
        << "the account's user name, as stored";
    EXPECT_EQ(textOf("desktop_home_alerts"), QStringLiteral("4 alerts"));
    EXPECT_EQ(textOf("desktop_home_weather_temperature"), QStringLiteral("32°C"));
    EXPECT_EQ(textOf("desktop_home_weather_label"), QStringLiteral("Partly cloudy"));
    EXPECT_EQ(textOf("desktop_home_weather_wind"), QStringLiteral("Wind 13 km/h"));
    EXPECT_EQ(shown("desktop_home_metric").size(), 3) << "online payment is off in this configuration";
    EXPECT_EQ(shown("desktop_home_command").size(), 8);
    for (const char* text :
         {"Creek Vista Heights", "Emaar", "Contract A", "Marina Crest", "reserved",
          "Palm Grove Villas B2-101", "Palm Jumeirah", "Pending", "2 open financing request(s)", "Live",
          "Latest batch: Creek Vista Heights • delivering", "Purchases", "Delivered", "Remaining",
          "Unread notifications", "Creek Vista leads delivered", "Audio market room"}) {
        EXPECT_TRUE(showsName(QString::fromUtf8(text))) << text;
    }
    // One request in all, so neither the side feeds' answers nor the rebuild above loaded the
    // dashboard again.
    EXPECT_EQ(backend.requestsTo("GET", u"/api/provider-dashboard").size(), 1);
    EXPECT_TRUE(page.columnsSideBySide());

    named<DesktopActionButton>(QStringLiteral("Open deals"))->activate();
    QWidget* leadsMetric = nullptr;
    for (QWidget* card : shown("desktop_home_metric")) {
        // Keeps the card found so far when this one has another name, so the pointer stays null if
        // no card matches and the assertion below catches it.
        leadsMetric = card->accessibleName() == u"Purchased Leads" ? card : leadsMetric;
    }
    ASSERT_NE(leadsMetric, nullptr);
    // The card is opened with the Return key, which shows that it takes the keyboard as well as a
    // tap.
    QTest::keyClick(leadsMetric, Qt::Key_Return);
    EXPECT_EQ(selected, (std::vector<S>{S::deals, S::buyLeads}));

    // The alert is taken out of the list before the dismissal is sent, so one row is left here
    // although the event loop has not run since the tap.
    shown<DesktopLeadAlertRow>("desktop_home_lead_alert").front()->activate();
    EXPECT_EQ(shown("desktop_home_lead_alert").size(), 1) << "the opened alert leaves at once";
    // The section is selected after the dismissal has been answered, so this needs a wait. Three
    // is the two earlier selections plus this one.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return selected.size() == 3; }));
    EXPECT_EQ(selected.back(), S::zeltoLeads);
    EXPECT_EQ(backend.requestsTo("POST", u"/api/lead-store/home-alerts/9301/dismiss").size(), 1);

    // The columns stand side by side at 1440 wide and not at 1000. The exact width of the change
    // is not fixed by this test.
    page.resize(1000, 900);
    QCoreApplication::processEvents();
    EXPECT_FALSE(page.columnsSideBySide());
}

TEST_F(DesktopHomePageTest, AFailedFirstLoadShowsTheErrorAndTryAgainLoadsWithTheSyncForced) {
    // The answers are used in order, one per request: the first load gets the 500 and "Try again"
    // gets the 200.
    backend.respondSequence("GET", QStringLiteral("/api/provider-dashboard"),
                            {ScriptedResponse::json(500, R"({"status":false,"message":"Server error"})"),
                             ScriptedResponse::json(200, kDashboard)});
    // Replaces the fixture's good forecast, so the weather fails in both rounds and the notice can
    // be checked once the dashboard is back.
    backend.respondJson("GET", QStringLiteral("/v1/forecast"), 503, R"({"reason":"busy"})");
    ProviderDesktopHomeDashboardPage& page = open();
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !shown("desktop_home_error").isEmpty(); }));
    EXPECT_TRUE(showsName(QStringLiteral("Unable to load your desktop dashboard right now.")));
    EXPECT_TRUE(shown("desktop_home_hero").isEmpty());
    // The first load may send configuration requests of its own, so the later check compares with
    // this count instead of a fixed number.
    const auto configurationsBefore = backend.requestsTo("POST", u"/api/configurations").size();
    // The side feeds start beside the dashboard: let the first round's end, or Try Again would join
    // its GETs still in flight instead of asking again.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return page.state().leadAlertsLoaded(); }));

    shown<DesktopActionButton>("desktop_home_retry").front()->activate();
    // The retry changes the state at once. Rebuilding by hand shows the loading view before the
    // second answer can arrive and replace it.
    page.rebuildNow();
    EXPECT_FALSE(shown("desktop_home_loading").isEmpty()) << "the loading view until the new answer";
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !shown("desktop_home_hero").isEmpty(); }));
    EXPECT_TRUE(shown("desktop_home_error").isEmpty());
    // One failed load and one retry. A higher number would mean that the page also retries by
    // itself.
    EXPECT_EQ(backend.requestsTo("GET", u"/api/provider-dashboard").size(), 2);
    // The side feeds answer at their own pace: wait for them rather than race them.
    EXPECT_TRUE(network_tests::pumpUntil([&] {
        return backend.requestsTo("GET", u"/api/lead-store/home-alerts").size() == 2;
    })) << "the side feeds load again";
    ASSERT_TRUE(network_tests::pumpUntil([&] {
        return backend.requestsTo("POST", u"/api/configurations").size() > configurationsBefore;
    })) << "the configuration sync is forced";
    // The failed forecast ends separately from the dashboard, so the hero may be on screen before
    // the notice is.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return label("desktop_home_weather_notice") != nullptr; }));
    EXPECT_EQ(textOf("desktop_home_weather_notice"),
              QStringLiteral("Weather is currently unavailable. The dashboard will keep working normally."));
}

TEST_F(DesktopHomePageTest, AnUnchangedPollLeavesThePageAndAHiddenPageRebuildsOnceWhenShown) {
    ZeltoModuleGateService& gate = ZeltoModuleGateService::instance();
    // The gate is one instance for the whole process, so it is reset here and again at the end to
    // keep these controls out of other tests.
    gate.resetForTests();
    const auto serveControls = [this](const char* controls) {
        backend.respondJson("GET", QStringLiteral("/api/zelto/module-controls"), 200,
                            std::string(R"({"status":true,"data":{"controls":)") + controls + "}}");
    };
    // Runs one refresh to its end and then lets the event loop turn. Without that turn, a queued
    // rebuild would not have happened yet and an unchanged row would prove nothing.
    const auto poll = [&] {
        ASSERT_TRUE(run(gate.refresh()).ok());
        QTest::qWait(5);
    };
    backend.respondJson("GET", QStringLiteral("/api/provider-dashboard"), 200, kDashboard);
    ProviderDesktopHomeDashboardPage& page = open(true);
    ASSERT_TRUE(network_tests::pumpUntil([&] { return shown("desktop_home_deal_row").size() == 3; }));
    serveControls(R"([{"module_key":"workspace.crm","status":"locked"}])");
    poll();
    // Taken after the first poll, whose new controls may themselves rebuild the page. A QPointer
    // turns null when its widget is deleted, so it tells whether this very row survived.
    QPointer<QWidget> row = shown("desktop_home_deal_row").front();

    poll();
    EXPECT_TRUE(row) << "the same controls again rebuild nothing";

    page.hide();
    // The status differs from the last one served, so this poll does bring a change, unlike the
    // one before it.
    serveControls(R"([{"module_key":"workspace.crm","status":"maintenance"}])");
    poll();
    EXPECT_TRUE(row) << "not while another page is in front";

    page.show();
    // No event loop runs between show() and this check, so the rebuild has to happen inside
    // show(). The old row may still be waiting for deletion, so the test asks whether it is among
    // the shown rows, not whether it is null.
    EXPECT_FALSE(shown("desktop_home_deal_row").contains(row)) << "rebuilt as it comes on screen";
    ASSERT_EQ(shown("desktop_home_deal_row").size(), 3);
    row = shown("desktop_home_deal_row").front();
    // The new row must live through a turn of the event loop. A second rebuild left in the queue
    // would delete it here.
    QTest::qWait(5);
    EXPECT_TRUE(row) << "and only once";
    gate.resetForTests();
}

// The chips keep the home's labels as written in Arabic too ("Live", "Tools", "Create" are English in both
// languages; a section's label comes already in the language in force), drawn in the card's own accent,
// amber with a lock while the section is locked.
TEST_F(DesktopHomePageTest, CardChipsKeepTheirLabelsAsWrittenInTheCardsOwnColour) {
    // The language belongs to a shared instance, so the last line of the test sets it back to
    // English for the tests that follow.
    DesignContext::instance().setLanguageCode(QStringLiteral("ar"));
    DesktopHomeInputs in;
    // Without this the finance chip would still read "Syncing" instead of "Live".
    in.financeLoaded = true;
    // One section is locked, so the same run covers the plain chips and the locked one. The labels
    // are given in Arabic, as the section access would give them.
    in.sectionAccess = [](S section) {
        return section == S::closeDeal ? ProviderDesktopSectionEntitlement{true, QStringLiteral("مقفل")}
                                       : ProviderDesktopSectionEntitlement{false, QStringLiteral("مفتوح")};
    };
    QWidget holder;
    struct Expected {
        const char* title;
        const char* shown;
        bool locked;
    };
    const QList<DesktopCommandCardModel> models = desktop_home::commandCards(in, true);
    for (const Expected& expected :
         {Expected{"Finance Requests", "Live", false}, Expected{"Zelto Monitor", "Tools", false},
          Expected{"Support", "Create", false}, Expected{"Deal Desk", "مقفل", true}}) {
        // Looked up by title, so the order of the cards may change without breaking this test. A
        // missing card stops it before the iterator is used.
        const auto model =
            std::find_if(models.begin(), models.end(), [&](const DesktopCommandCardModel& card) {
                return card.title == QString::fromUtf8(expected.title);
            });
        ASSERT_NE(model, models.end()) << expected.title;
        QWidget* card = desktop_home_ui::commandCard(*model, {}, &holder);
        auto* chip = card->findChild<StatusPill*>();
        ASSERT_NE(chip, nullptr) << expected.title;
        EXPECT_EQ(chip->shownText(), QString::fromUtf8(expected.shown)) << expected.title;
        // The glyph is the lock: it must be empty when the card is open and present when it is
        // locked.
        EXPECT_EQ(chip->glyph().isEmpty(), !expected.locked) << expected.title;
        const QColor colour =
            desktop_home::chipColour(expected.locked, model->accent, DesignContext::instance().darkMode());
        // The pill works out its text colour from the colour it is given. A second pill with the
        // same colour gives the expected value, so the test does not repeat that formula.
        StatusPill reference(QString(), PillTone::neutral);
        reference.setColour(colour);
        EXPECT_EQ(chip->textColor(), reference.textColor())
            << expected.title << ": drawn from its own colour";
    }
    // The lock wins over the accent: a teal card that is locked gets the amber, not a shade of
    // teal.
    EXPECT_EQ(desktop_home::chipColour(true, DesktopAccent::teal, false), QColor(245, 158, 11));
    DesignContext::instance().setLanguageCode(QStringLiteral("en"));
}

}  // namespace
