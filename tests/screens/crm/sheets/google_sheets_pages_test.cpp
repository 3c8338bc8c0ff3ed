// The "Google Sheets" page and the sync log page offscreen over a scripted back end: what a connected and a
// disconnected account see, the busy layer, the confirmation before a delete, and the log's filters.
#include "screens/crm/sheets/google_sheets_fixture.h"

#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/sheets/google_sheets_integration_page.h"
#include "screens/crm/sheets/google_sheets_logs_page.h"
#include "kivo/forms/glass_form_kit.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace google_sheets_tests;

namespace {

// Collects the accessible names of the widgets on display, in child order. Visibility is asked
// relative to the window, so a widget inside a hidden parent is left out even if it was never
// hidden itself. Repeated names stay in the list.
QStringList namesIn(const QWidget* root) {
    QStringList names;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(root->window()) && !widget->accessibleName().isEmpty()) {
            names.append(widget->accessibleName());
        }
    }
    return names;
}

// The same walk for labels, taking their text. It covers what is written on the page, while
// namesIn() covers what assistive tools are told.
QStringList textsIn(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (label->isVisibleTo(root->window())) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Finds the first displayed widget of the type with this accessible name, or null if there is
// none. Many tests use the result directly, so the control must be on display by then. Where a
// name repeats, as "Delete" does for each mapping, the first in child order is taken.
template <class T = TapControl>
T* control(const QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>()) {
        if (widget->accessibleName() == name && widget->isVisibleTo(root->window())) {
            return widget;
        }
    }
    return nullptr;
}

// Runs the event loop several times, because handling one event can post others: an answer resumes
// a task, which changes widgets, which asks for a new layout. Actions with several requests in a
// row call it twice.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// Puts the real page and state over the scripted back end and replaces what would leave the page:
// the confirmation, the browser and the log window become a scripted answer, a launcher that
// succeeds and a counter.
class GoogleSheetsPageTest : public ::testing::Test {
protected:
    // Script the back end before calling this, as the page loads when opened and settle() lets
    // those answers arrive. The hooks point back to the fixture, so the page must not outlive the
    // test.
    std::unique_ptr<GoogleSheetsIntegrationPage> open(int width = 1200) {
        auto state = std::make_shared<GoogleSheetsIntegrationState>(
            GoogleSheetsIntegrationState::Deps{backend.sender(), [](const QUrl&) { return true; }, QStringLiteral("accounts.google.com")});
        GoogleSheetsIntegrationPage::Hooks hooks;
        hooks.confirm = [this](QWidget*, QString title, QString, QString label) { return answer(title, label); };
        hooks.openLogs = [this](QWidget*) { ++logsOpened; };
        auto page = std::make_unique<GoogleSheetsIntegrationPage>(state, hooks);
        page->resize(width, 900);
        page->show();
        settle();
        return page;
    }

    // Stands in for the confirmation dialog. It records the question as "title / button" and never
    // suspends, so the caller has its answer at once. The strings are taken by value, which keeps
    // them in the coroutine's own frame.
    QCoro::Task<bool> answer(QString title, QString label) {
        asked.append(title + QStringLiteral(" / ") + label);
        co_return confirmAnswer;
    }

    FakeSheetsBackend backend;
    QStringList asked;
    // Refuses by default, so a test that does not change it sees what happens when the user backs
    // out.
    bool confirmAnswer = false;
    int logsOpened = 0;
};

}  // namespace

TEST_F(GoogleSheetsPageTest, DisconnectedShowsOnlyConnectAndRefresh) {
    scriptDisconnected(backend);
    auto page = open();
    const QStringList names = namesIn(page.get());
    EXPECT_TRUE(names.contains(QStringLiteral("Connect Google Sheets")));
    EXPECT_TRUE(names.contains(QStringLiteral("Refresh status")));
    for (const char* absent : {"Sync now", "Disconnect", "Sync logs", "Active mappings", "Save mapping"}) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(absent))) << absent;
    }
    EXPECT_TRUE(textsIn(page.get()).contains(QStringLiteral("Connect a Google account to begin.")));
    // Searches by object name whatever the visibility, so the card must not exist at all, rather
    // than merely be hidden.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("sheets_setup_card")), nullptr);
}

// Expired lies between the other two states: the account can be reconnected or disconnected and
// its logs opened, but syncing and the editor need a working connection.
TEST_F(GoogleSheetsPageTest, ExpiredShowsReconnectButNoEditor) {
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/status"),
               R"({"data":{"connected":false,"integration":{"status":"expired","last_error":"Token revoked"}}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/mappings"), R"({"data":{"mappings":[]}})");
    auto page = open();
    const QStringList names = namesIn(page.get());
    for (const char* present : {"Reconnect", "Refresh status", "Disconnect", "Sync logs"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(present))) << present;
    }
    EXPECT_FALSE(names.contains(QStringLiteral("Sync now")));
    const QStringList texts = textsIn(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Connection expired. Reconnect required.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Token revoked")));
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("sheets_setup_card")), nullptr);
    auto* pill = page->findChild<StatusPill*>(QStringLiteral("sheets_status_pill"));
    // Stops the test here, since the lines below use the pointer.
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->shownText(), u"expired");
    EXPECT_TRUE(pill->asWritten()) << "the status text does not pass the copy table";
}

// The pill and the buttons follow different rules. The pill shows the status itself with its
// underscore turned into a space, while the buttons follow the derived state, which is not
// connected for this text, hence "Connect Google Sheets" and not "Reconnect".
TEST_F(GoogleSheetsPageTest, AnUnderscoredStatusReadsWithSpacesAsNotConnected) {
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/status"),
               R"({"data":{"connected":false,"integration":{"status":"reconnect_required"}}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/mappings"), R"({"data":{"mappings":[]}})");
    auto page = open();
    auto* pill = page->findChild<StatusPill*>(QStringLiteral("sheets_status_pill"));
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->shownText(), u"reconnect required");
    EXPECT_TRUE(namesIn(page.get()).contains(QStringLiteral("Connect Google Sheets")));
}

TEST_F(GoogleSheetsPageTest, ConnectedShowsEditorBesideMappingsAndStacksWhenNarrow) {
    scriptConnected(backend);
    auto page = open(1200);
    EXPECT_TRUE(page->sideBySide());
    const QStringList names = namesIn(page.get());
    for (const char* present : {"Sync now", "Disconnect", "Sync logs", "Spreadsheet ID", "Create template", "Sync this mapping"}) {
        EXPECT_TRUE(names.contains(QString::fromLatin1(present))) << present;
    }
    const QStringList texts = textsIn(page.get());
    EXPECT_TRUE(texts.contains(QStringLiteral("Al Waha Leads")));
    EXPECT_TRUE(texts.contains(QStringLiteral("s2")));  // no name: the id
    EXPECT_TRUE(texts.contains(QStringLiteral("Leads • Sheets to ZELTO")));
    // Mapping 502 gives no direction, and the missing value reads as two-way.
    EXPECT_TRUE(texts.contains(QStringLiteral("Walk-ins • Two-way")));
    EXPECT_TRUE(names.contains(QStringLiteral("paused")));
    EXPECT_TRUE(names.contains(QStringLiteral("active")));

    // The two widths lie on either side of the switch: at 1030 the cards are stacked, at 1032 they
    // stand side by side. Growing the page again shows that the change works in both directions.
    page->resize(999 + 32 - 1, 900);
    settle();
    EXPECT_FALSE(page->sideBySide());
    page->resize(1000 + 32, 900);
    settle();
    EXPECT_TRUE(page->sideBySide());

    // The page opens the log through its hook, so the counter is the evidence.
    control(page.get(), QStringLiteral("Sync logs"))->activate();
    EXPECT_EQ(logsOpened, 1);
}

TEST_F(GoogleSheetsPageTest, BusyLayerCoversThePageWhileAnActionRuns) {
    scriptConnected(backend);
    auto page = open();
    Gate gate;
    // Without the gate, settle() would let the sync run to its end before the layer could be seen.
    backend.on(RequestMethod::Post, kBase + QStringLiteral("/sync-now"), R"({"data":{"summary":{}}})", &gate);
    control(page.get(), QStringLiteral("Sync now"))->activate();
    settle();
    EXPECT_TRUE(page->busyLayer()->isVisible());
    gate.open();
    // Settled twice, as the answer may lead to further reads before the layer goes away.
    settle();
    settle();
    EXPECT_FALSE(page->busyLayer()->isVisible());
}

TEST_F(GoogleSheetsPageTest, DisconnectAsksFirstAndDeleteRemovesTheMappingAtOnce) {
    scriptConnected(backend);
    auto page = open();
    backend.on(RequestMethod::Delete, kBase + QStringLiteral("/mappings/"), R"({"status":true})");
    backend.on(RequestMethod::Post, kBase + QStringLiteral("/disconnect"), R"({"status":true})");
    // The fixture answers no, so the question is recorded but no disconnect request may follow.
    control(page.get(), QStringLiteral("Disconnect"))->activate();
    settle();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Disconnect Google Sheets? / Disconnect")}));
    EXPECT_EQ(backend.count(RequestMethod::Post, kBase + QStringLiteral("/disconnect")), 0);

    // Each mapping has such a button; the first found belongs to 501, as the endpoint below
    // confirms.
    control(page.get(), QStringLiteral("Delete"))->activate();
    settle();
    settle();
    EXPECT_EQ(asked.size(), 1) << "a mapping is deleted without a question";
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(backend.endpoints(RequestMethod::Delete).size(), 1u);
    EXPECT_EQ(backend.endpoints(RequestMethod::Delete).front(), kBase + QStringLiteral("/mappings/501"));
}

// The page's messages show on a snack bar along its foot: the theme's inverse surface for news, red
// (0xFFD32F2F) for a failure; a second message waits for the first.
TEST_F(GoogleSheetsPageTest, MessagesShowOnASnackBarAtTheFootRedForAFailure) {
    scriptConnected(backend);
    auto page = open();
    QWidget* bar = page->snackBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    backend.fail(RequestMethod::Post, kBase + QStringLiteral("/sync-now"), QStringLiteral("Sheets quota reached."));
    control(page.get(), QStringLiteral("Sync now"))->activate();
    settle();
    settle();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Sheets quota reached."));
    EXPECT_TRUE(page->snackBarShowsError());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so
    // height() - 1 means flush with the page's foot.
    EXPECT_EQ(bar->geometry().bottom(), page->height() - 1);
    EXPECT_EQ(bar->width(), page->width());
    // Checks what is painted, not just the flag. A pixel near the corner lies away from the text
    // and so shows the background.
    const QImage shot = bar->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor::fromRgb(0xD3, 0x2F, 0x2F));

    // The delete succeeds and has news of its own, but the failure is still on display, so the bar
    // must not change yet.
    backend.on(RequestMethod::Delete, kBase + QStringLiteral("/mappings/"), R"({"status":true})");
    control(page.get(), QStringLiteral("Delete"))->activate();
    settle();
    settle();
    EXPECT_EQ(bar->accessibleName(), QStringLiteral("Sheets quota reached.")) << "the news waits its turn";
}

// The last row has an empty status and expects the same look as "skipped", which makes that look
// the fallback as well.
TEST(GoogleSheetsRules, EachLogStatusHasItsOwnColourAndIcon) {
    struct Case {
        const char* status;
        QRgb colour;
        const char* icon;
    };
    for (const Case& c : {Case{"success", 0xFF4CAF50, "check_circle"}, Case{"duplicate", 0xFFFF9800, "content_copy"},
                          Case{"failed", 0xFFF44336, "error_outline"}, Case{"retrying", 0xFFFFC107, "sync"},
                          Case{"skipped", 0xFF607D8B, "skip_next"}, Case{"", 0xFF607D8B, "skip_next"}}) {
        const SyncLogLook look = google_sheets_logs_rules::lookOf(QString::fromLatin1(c.status));
        EXPECT_EQ(look.colour, QColor(c.colour)) << c.status;
        EXPECT_EQ(look.icon, QString::fromLatin1(c.icon)) << c.status;
        // Comparing names would not notice an icon that the set lacks, so its presence is checked
        // separately.
        EXPECT_TRUE(app_icons::has(look.icon)) << c.icon;
    }
}

// Pins the exact colours. Connected and active share the green, and an expired connection has the
// same orange as a paused mapping, so a change to one must be weighed against the other. QColor
// built from a QRgb ignores the alpha byte and is opaque.
TEST(GoogleSheetsRules, StateAndMappingColoursAreTheirOwn) {
    using google_sheets_rules::mappingColour;
    using google_sheets_rules::stateColour;
    EXPECT_EQ(stateColour(SheetsConnectionState::connected), QColor(0xFF4CAF50));
    EXPECT_EQ(stateColour(SheetsConnectionState::expired), QColor(0xFFFF9800));
    EXPECT_EQ(stateColour(SheetsConnectionState::error), QColor(0xFFF44336));
    EXPECT_EQ(stateColour(SheetsConnectionState::notConnected), QColor(0xFF607D8B));
    EXPECT_EQ(mappingColour(true), QColor(0xFF4CAF50));
    EXPECT_EQ(mappingColour(false), QColor(0xFFFF9800));
}

TEST_F(GoogleSheetsPageTest, EditorDisclosesTabsAndFieldRows) {
    scriptConnected(backend);
    auto page = open();
    // Opens mapping 501, the first in the list. Two rounds of events follow because the editor
    // reads the sheet's data before its rows can appear.
    control(page.get(), QStringLiteral("Edit"))->activate();
    settle();
    settle();
    const QStringList names = namesIn(page.get());
    EXPECT_TRUE(names.contains(QStringLiteral("Update mapping")));
    EXPECT_TRUE(names.contains(QStringLiteral("Cancel")));
    EXPECT_TRUE(textsIn(page.get()).contains(QStringLiteral("Edit sheet mapping")));
    // One drop-down per header, showing the stored mapping.
    QComboBox* mobile = nullptr;
    for (QComboBox* combo : page->findChildren<QComboBox*>()) {
        if (combo->accessibleName() == QStringLiteral("Mobile")) {
            mobile = combo;
        }
    }
    ASSERT_NE(mobile, nullptr);
    // The stored value is phone; the box shows the option's label for it.
    EXPECT_EQ(mobile->currentText(), QStringLiteral("Phone"));
    // Leaves the edit without saving, and the card's title goes back to that of a new mapping.
    control(page.get(), QStringLiteral("Cancel"))->activate();
    settle();
    EXPECT_TRUE(textsIn(page.get()).contains(QStringLiteral("Setup a sheet")));
}

// ---- the sync log page ----------------------------------------------------------------------------------

TEST(GoogleSheetsLogsPage, FiltersReloadAndEntriesShowTheirPills) {
    FakeSheetsBackend backend;
    // The second entry tests the gaps: a status without a look of its own, no lead name, a null
    // row number and a date that cannot be parsed. It must still be listed.
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/logs"),
               R"({"data":{"logs":{"data":[{"status":"success","direction":"inbound","lead_name":"Sara","external_row_number":"12",)"
               R"("message":"Created","created_at":"2025-03-07T17:05:00Z"},{"status":"queued","direction":"outbound","external_row_number":null,)"
               R"("created_at":"soon"}]}}})");
    GoogleSheetsSyncLogsScreen screen(backend.sender());
    screen.resize(900, 700);
    screen.show();
    settle();
    settle();
    // Showing the screen loads once, and with no filter set the query holds the page size alone.
    EXPECT_EQ(backend.endpoints(RequestMethod::Get), (std::vector<QString>{kBase + QStringLiteral("/logs?per_page=50")}));
    const QStringList names = namesIn(&screen);
    EXPECT_TRUE(names.contains(QStringLiteral("Row 12")));
    EXPECT_TRUE(names.contains(QStringLiteral("queued")));
    // A null row number gives no pill, so the "Row 12" of the first entry is the one match.
    EXPECT_EQ(names.filter(QStringLiteral("Row ")).size(), 1);
    const QStringList texts = textsIn(&screen);
    EXPECT_TRUE(texts.contains(QStringLiteral("Sara")));
    // Title of the entry that has no lead name.
    EXPECT_TRUE(texts.contains(QStringLiteral("Lead sync")));
    EXPECT_EQ(google_sheets_logs_rules::lookOf(QStringLiteral("queued")).accent, QStringLiteral("bluegrey"));

    // The two filters stand side by side, and the name with its pills on one line; in a narrow window
    // the second filter and the last pills wrap onto lines below.
    const auto filterTops = [&screen] {
        QList<int> tops;
        for (auto* field : screen.findChildren<GlassDropdownField*>()) {
            tops << field->mapTo(&screen, QPoint(0, 0)).y();
        }
        return tops;
    };
    // Whether the last pill of the first entry stands below its name.
    const auto wrapped = [&screen] {
        // Takes the line of the first entry. Looking at direct children alone keeps out widgets
        // nested inside a pill, so the first part is the name and the last is the final pill.
        auto* line = screen.findChild<QWidget*>(QStringLiteral("sheets_log_line"));
        const QList<QWidget*> parts = line->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        return parts.back()->y() >= parts.front()->geometry().bottom();
    };
    ASSERT_EQ(filterTops().size(), 2);
    EXPECT_EQ(filterTops()[0], filterTops()[1]);
    EXPECT_FALSE(wrapped());
    screen.resize(260, 700);
    settle();
    EXPECT_LT(filterTops()[0], filterTops()[1]) << "the second filter below the first";
    EXPECT_TRUE(wrapped()) << "the pills wrap";
    screen.resize(900, 700);
    settle();

    // Setting a filter reloads the list by itself, so no separate load() is needed. The second
    // call keeps the first filter, and the query carries both.
    finish(screen.state().setStatusFilter(QStringLiteral("failed")));
    finish(screen.state().setDirectionFilter(QStringLiteral("inbound")));
    EXPECT_EQ(backend.endpoints(RequestMethod::Get).back(),
              kBase + QStringLiteral("/logs?per_page=50&status=failed&direction=inbound"));
    // An empty value removes the filter from the query instead of sending an empty status, while
    // the direction stays.
    finish(screen.state().setStatusFilter(QString()));
    EXPECT_EQ(backend.endpoints(RequestMethod::Get).back(), kBase + QStringLiteral("/logs?per_page=50&direction=inbound"));

    // A failure replaces the list until a load succeeds again.
    backend.fail(RequestMethod::Get, kBase + QStringLiteral("/logs"), QStringLiteral("Server is busy"));
    finish(screen.state().load());
    settle();
    EXPECT_TRUE(textsIn(&screen).contains(QStringLiteral("Server is busy")));
    // Here "logs" is a bare empty list, not an object with "data" inside; it must read as no
    // entries and no error.
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/logs"), R"({"data":{"logs":[]}})");
    finish(screen.state().load());
    settle();
    EXPECT_FALSE(screen.state().errorText());
    EXPECT_TRUE(textsIn(&screen).contains(QStringLiteral("No sync logs match these filters.")));
}

// Two loads overlap and finish in the reverse order. The answers differ in length, one entry
// against two, so the size alone tells which of them the state holds.
TEST(GoogleSheetsLogsPage, AnOlderAnswerNeverReplacesTheNewerFilters) {
    FakeSheetsBackend backend;
    Gate slow;
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/logs?per_page=50"), R"({"data":{"logs":{"data":[{"status":"success"}]}}})", &slow);
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/logs?per_page=50&status=failed"),
               R"({"data":{"logs":{"data":[{"status":"failed"},{"status":"failed"}]}}})");
    GoogleSheetsSyncLogsState state(backend.sender());
    // Started but not finished: the unfiltered load is in flight, held by the gate, while the
    // filter change below starts and completes its own.
    auto first = state.load();
    finish(state.setStatusFilter(QStringLiteral("failed")));
    EXPECT_EQ(state.entries().size(), 2u);
    slow.open();
    finish(std::move(first));
    // The late answer has now arrived. Had it been applied, there would be one entry.
    EXPECT_EQ(state.entries().size(), 2u);
    // The discarded load must not leave the loading mark on either.
    EXPECT_FALSE(state.loading());
}
