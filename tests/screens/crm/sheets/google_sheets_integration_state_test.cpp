// The "Google Sheets" page's rules without a window: refresh, the busy guard, the actions and the editor.
#include "screens/crm/sheets/google_sheets_fixture.h"

#include "screens/crm/sheets/google_sheets_integration_state.h"

#include <gtest/gtest.h>

using namespace google_sheets_tests;

namespace {

// Runs the state over the scripted back end and records its two outward effects: links handed to
// the launcher land in `opened`, and messages with their error flag land in `messages`. Tests
// script the answers first, run an action to its end with finish(), then read the records.
class GoogleSheetsStateTest : public ::testing::Test {
protected:
    // The state is built in the body, after the members its callbacks use. It is declared after
    // `backend`, so it is destroyed before the back end its sender came from.
    GoogleSheetsStateTest() {
        state = std::make_unique<GoogleSheetsIntegrationState>(GoogleSheetsIntegrationState::Deps{
            backend.sender(),
            [this](const QUrl& url) {
                // The link is recorded before the result is returned, so a refused launch counts
                // as an attempt too. `launchWorks` is read at call time, which lets a test change
                // it after construction.
                opened.push_back(url);
                return launchWorks;
            },
            QStringLiteral("accounts.google.com")});
        // The state is also the context object, so the connection ends with it. Sender and context
        // share a thread, so the slot runs directly and a message is recorded as soon as it is
        // emitted.
        QObject::connect(state.get(), &GoogleSheetsIntegrationState::message, state.get(),
                         [this](const QString& text, bool error) { messages.push_back({text, error}); });
    }

    // Gives an empty string when nothing was sent, so a failed expectation reports a text mismatch
    // instead of calling back() on an empty vector.
    [[nodiscard]] QString lastMessage() const { return messages.empty() ? QString() : messages.back().first; }

    FakeSheetsBackend backend;
    std::unique_ptr<GoogleSheetsIntegrationState> state;
    std::vector<QUrl> opened;
    bool launchWorks = true;
    std::vector<std::pair<QString, bool>> messages;
};

}  // namespace

// Expected keys are lower case, with a run of other characters turned into one underscore and none
// left at the ends. So "  __City / Area__ " becomes city_area, and the closing bracket of "Budget
// (AED)" leaves no trailing underscore.
TEST(GoogleSheetsRules, HeaderNormalisation) {
    const std::pair<const char*, const char*> cases[] = {
        {"Full Name", "full_name"}, {"Phone", "phone"}, {"E-Mail", "e_mail"}, {"  __City / Area__ ", "city_area"},
        {"Budget (AED)", "budget_aed"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(google_sheets_rules::normalizeHeader(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    }
    // Letters outside the Latin alphabet do not survive, so a header written wholly in Arabic gets
    // the empty key, and several such headers share it. In "Café 2" the accented letter and the
    // space form one run, hence a single underscore.
    EXPECT_EQ(google_sheets_rules::normalizeHeader(QStringLiteral("الاسم الكامل")), QString());
    EXPECT_EQ(google_sheets_rules::normalizeHeader(QStringLiteral("Café 2")), QStringLiteral("caf_2"));
}

TEST(GoogleSheetsRules, ConnectionStatesSummaryAndLinks) {
    using google_sheets_rules::connectionState;
    // Having no status at all counts as not connected.
    EXPECT_EQ(connectionState(std::nullopt), SheetsConnectionState::notConnected);
    GoogleSheetsConnectionStatus status;
    status.status = QStringLiteral("expired");
    EXPECT_EQ(connectionState(status), SheetsConnectionState::expired);
    status.status = QStringLiteral("error");
    EXPECT_EQ(connectionState(status), SheetsConnectionState::error);
    // A status text without a state of its own falls back to not connected.
    status.status = QStringLiteral("reconnect_required");
    EXPECT_EQ(connectionState(status), SheetsConnectionState::notConnected);
    // The connected flag outranks the text: the same "expired" that gave the expired state above
    // now gives connected.
    status.connected = true;
    status.status = QStringLiteral("expired");
    EXPECT_EQ(connectionState(status), SheetsConnectionState::connected);

    EXPECT_EQ(google_sheets_rules::summaryText({}), QStringLiteral("Imported 0, exported 0, duplicates 0, failed 0."));
    // Counters absent from the answer read as 0, so giving two of the four still yields a full
    // sentence.
    EXPECT_EQ(google_sheets_rules::summaryText({{QStringLiteral("inbound"), QStringLiteral("12")}, {QStringLiteral("duplicates"), QStringLiteral("3")}}),
              QStringLiteral("Imported 12, exported 0, duplicates 3, failed 0."));

    const QString host = QStringLiteral("accounts.google.com");
    // The refused rows differ in how they miss: plain http, the host name inside the path, the
    // host as the start of a longer domain, a scheme that is not a web address, and a user name
    // before the host. A substring search for the host would let several of them pass.
    const std::pair<const char*, bool> links[] = {
        {"https://accounts.google.com/o/oauth2/v2/auth?x=1", true}, {"http://accounts.google.com/o", false},
        {"https://evil.example/accounts.google.com", false},       {"https://accounts.google.com.evil.example/", false},
        {"javascript:alert(1)", false},                              {"https://user@accounts.google.com/", false},
    };
    for (const auto& [link, allowed] : links) {
        EXPECT_EQ(google_sheets_rules::isAllowedConnectLink(QUrl(QString::fromLatin1(link)), host), allowed) << link;
    }
}

// Walks one state through four refreshes in turn: disconnected, connected, failing mappings and a
// failing spreadsheet list. The later steps depend on the data the earlier ones loaded.
TEST_F(GoogleSheetsStateTest, RefreshReadsMappingsOnlyWhenNotDisconnected) {
    scriptDisconnected(backend);
    // Loading is already true before the first refresh starts, so a new state does not look like
    // an empty account.
    EXPECT_TRUE(state->loading());
    finish(state->refresh());
    EXPECT_FALSE(state->loading());
    EXPECT_EQ(backend.requests().size(), 1u);
    EXPECT_EQ(state->connectionState(), SheetsConnectionState::notConnected);

    // Forgets the earlier read, so that the count below covers the second refresh alone.
    backend.clearRequests();
    scriptConnected(backend);
    finish(state->refresh());
    // Status, mappings and spreadsheets.
    EXPECT_EQ(backend.requests().size(), 3u);
    EXPECT_EQ(state->mappings().size(), 2u);
    EXPECT_EQ(state->spreadsheets().size(), 2u);

    // A failing mappings read keeps the last good data and shows the message; a failing spreadsheet list
    // alone is silent.
    backend.fail(RequestMethod::Get, kBase + QStringLiteral("/mappings"), QStringLiteral("Server is busy"));
    finish(state->refresh());
    EXPECT_EQ(state->errorText(), QStringLiteral("Server is busy"));
    EXPECT_EQ(state->mappings().size(), 2u);
    // Restores the working mappings answer, which leaves the spreadsheet list as the one failing
    // read.
    scriptConnected(backend);
    backend.fail(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets"), QStringLiteral("quota"));
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/"), R"({"data":{}})");
    finish(state->refresh());
    EXPECT_FALSE(state->errorText());
    // Unlike the mappings, the spreadsheet list is not kept: the two entries loaded earlier are
    // gone.
    EXPECT_TRUE(state->spreadsheets().empty());
}

TEST_F(GoogleSheetsStateTest, BusyGuardDropsASecondAction) {
    scriptConnected(backend);
    finish(state->refresh());
    // Holds back the sync answer, so the first action is still running when the others are tried.
    Gate gate;
    backend.on(RequestMethod::Post, kBase + QStringLiteral("/sync-now"), R"({"data":{"summary":{"inbound":12,"duplicates":3}}})", &gate);
    // The task is kept rather than finished. It has already run up to the held answer, so busy is
    // set as soon as the call returns.
    auto first = state->syncNow();
    EXPECT_TRUE(state->busy());
    finish(state->syncNow(501));  // dropped at once, without a word
    finish(state->createTemplate());
    // The count takes in posts to any path below the root, so it covers both dropped calls: had
    // they gone through, it would be 3.
    EXPECT_EQ(backend.count(RequestMethod::Post, kBase), 1);
    EXPECT_TRUE(messages.empty());
    gate.open();
    // Finishing has to wait until the gate is open, since the task cannot end without its answer.
    // The summary holds 12 inbound and 3 duplicates, and the two missing counters read as 0.
    finish(std::move(first));
    EXPECT_FALSE(state->busy());
    EXPECT_EQ(lastMessage(), QStringLiteral("Imported 12, exported 0, duplicates 3, failed 0."));
}

TEST_F(GoogleSheetsStateTest, ConnectOpensOnlySecureLinksToTheConfiguredHost) {
    scriptDisconnected(backend);
    finish(state->refresh());
    // Each row gives the answer, whether the launcher is called, and the message. An empty link is
    // reported as one that could not be opened, not as an insecure address, so the two cases stay
    // distinct for the user.
    const std::tuple<const char*, bool, QString> cases[] = {
        {R"({"data":{"connect_url":"https://accounts.google.com/o/oauth2/auth?s=1"}})", true,
         QStringLiteral("Complete Google authorization, then tap Refresh status.")},
        {R"({"data":{"connect_url":""}})", false, QStringLiteral("Could not open Google authorization.")},
        {R"({"data":{"connect_url":"http://accounts.google.com/o"}})", false,
         QStringLiteral("The authorization link is not a secure Google address.")},
        {R"({"data":{"connect_url":"https://phish.example/o"}})", false,
         QStringLiteral("The authorization link is not a secure Google address.")},
    };
    for (const auto& [answer, opens, text] : cases) {
        // `opened` starts afresh for each row, while `messages` keeps growing, which is why the
        // checks look at its last entry.
        opened.clear();
        backend.on(RequestMethod::Get, kBase + QStringLiteral("/connect-url"), answer);
        finish(state->connectAccount());
        EXPECT_EQ(opened.size(), opens ? 1u : 0u) << answer;
        EXPECT_EQ(lastMessage(), text);
        // The second value is the error flag, set exactly in the rows where no link was opened.
        EXPECT_EQ(messages.back().second, !opens);
    }
    // This link passes the address check, but the launcher refuses it. The user sees the same text
    // as for an empty link.
    launchWorks = false;
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/connect-url"), R"({"data":{"connect_url":"https://accounts.google.com/x"}})");
    finish(state->connectAccount());
    EXPECT_EQ(lastMessage(), QStringLiteral("Could not open Google authorization."));
}

// Goes through the editor in the order a user would: nothing chosen, a spreadsheet chosen, fields
// cleared, a refused save, then a good one.
TEST_F(GoogleSheetsStateTest, HeadersPreselectFieldsAndSaveChecksRunInOrder) {
    scriptConnected(backend);
    finish(state->refresh());
    EXPECT_EQ(state->saveProblem(), QStringLiteral("Select a spreadsheet and tab."));
    // Without a spreadsheet id, loading tabs ends in a message.
    finish(state->loadTabs());
    EXPECT_EQ(lastMessage(), QStringLiteral("Enter or select a spreadsheet first."));

    // One choice runs the whole chain: the tabs are read, the first tab is selected, and its
    // headers are read. That is why the tab and the four headers are there without further calls.
    finish(state->chooseSpreadsheet(state->spreadsheets().front()));
    EXPECT_EQ(state->selectedSheet(), QStringLiteral("Leads"));
    EXPECT_EQ(state->sheetHeaders().size(), 4);
    // The two fields come from different sources. "Full Name" normalises to full_name, which is
    // itself a field, while "Mobile" gets phone from the suggested mapping. "E-Mail" becomes
    // e_mail, which does not match the field email, so it stays unset.
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("Full Name")), QStringLiteral("full_name"));
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("Mobile")), QStringLiteral("phone"));
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("E-Mail")), QString());
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("Remarks")), QString());

    state->setFieldFor(QStringLiteral("Mobile"), QString());
    // Clearing Mobile removes the last contact field while the name is still mapped.
    EXPECT_EQ(state->saveProblem(), QStringLiteral("Map at least Phone or Email for duplicate prevention."));
    state->setFieldFor(QStringLiteral("Full Name"), QString());
    // Now both the name and the contact are missing, and the name is reported, so that check comes
    // before the one for phone or email.
    EXPECT_EQ(state->saveProblem(), QStringLiteral("Map one column to Lead name."));
    // A save with an open problem sends no request; it shows the problem as an error message
    // instead.
    finish(state->saveMapping());
    EXPECT_EQ(backend.count(RequestMethod::Post, kBase + QStringLiteral("/mappings")), 0);
    EXPECT_TRUE(messages.back().second);

    // Mobile stays cleared, so E-Mail alone meets the contact rule here.
    state->setFieldFor(QStringLiteral("Full Name"), QStringLiteral("full_name"));
    state->setFieldFor(QStringLiteral("E-Mail"), QStringLiteral("email"));
    state->setNotifyEmail(false);
    backend.on(RequestMethod::Post, kBase + QStringLiteral("/mappings"), R"({"data":{"mapping":{"id":600}}})");
    finish(state->saveMapping());
    EXPECT_EQ(lastMessage(), QStringLiteral("Google Sheets mapping created."));
    // The lambda is called on the spot so that the search can initialise a reference. It throws
    // when there is no such request because the ASSERT macros need a function returning void.
    const Recorded& saved = [&]() -> const Recorded& {
        for (const Recorded& r : backend.requests()) {
            if (r.method == RequestMethod::Post && r.endpoint == kBase + QStringLiteral("/mappings")) {
                return r;
            }
        }
        throw std::runtime_error("no save");
    }();
    const auto& body = saved.body->as_object();
    EXPECT_EQ(body.at("spreadsheet_name"), "Al Waha Leads");
    // One entry per header, ignored ones included: a column without a field is sent with an empty
    // string, as "remarks" shows, rather than left out.
    EXPECT_EQ(body.at("field_mapping_json").as_object().size(), 4u);
    EXPECT_EQ(body.at("field_mapping_json").at("remarks"), "");
    EXPECT_EQ(body.at("notify_email"), false);
    // Saved: the editor is clear again.
    EXPECT_TRUE(state->spreadsheetIdText().isEmpty());
    EXPECT_TRUE(state->sheetHeaders().isEmpty());
    // It was switched off before the save, so true here means the editor went back to its default
    // instead of keeping the last choice.
    EXPECT_TRUE(state->notifyEmail());
}

TEST_F(GoogleSheetsStateTest, ArabicOnlyHeadersShareOneEntry) {
    scriptConnected(backend);
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/s1/headers"),
               R"({"data":{"headers":["الاسم","الهاتف","Phone"],"default_mapping":{"phone":"whatsapp"}}})");
    finish(state->refresh());
    // The spaces around the id are dropped before it goes into the path; otherwise the answers
    // scripted for s1 would not be used.
    state->setSpreadsheetIdText(QStringLiteral(" s1 "));
    finish(state->loadTabs());
    // Three headers give two entries, because both Arabic names normalise to the empty key and
    // "Phone" has the other.
    EXPECT_EQ(state->fieldMapping().size(), 2u);
    // Setting the first Arabic column also changes what the second one shows, since both read the
    // same entry.
    state->setFieldFor(QStringLiteral("الاسم"), QStringLiteral("full_name"));
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("الهاتف")), QStringLiteral("full_name"));
    // A suggestion outside the options shows "Ignore this column" but is sent unchanged.
    EXPECT_EQ(state->shownFieldFor(QStringLiteral("Phone")), QString());
    // Entries keep the order of the headers, so the last one belongs to "Phone".
    EXPECT_EQ(state->mappingBody().fieldMapping.back().second, QStringLiteral("whatsapp"));
}

TEST_F(GoogleSheetsStateTest, EditingUpdatingAndDeleting) {
    scriptConnected(backend);
    finish(state->refresh());
    // Held by value, so it stays usable after later actions, whatever they do to the state's list.
    const GoogleSheetsMapping mapping = state->mappings().front();
    finish(state->editMapping(mapping));
    EXPECT_EQ(state->editingMappingId(), 501);
    EXPECT_EQ(state->syncDirection(), QStringLiteral("inbound"));
    // The stored mapping replaces the suggestion of the header read.
    EXPECT_EQ(state->fieldMapping().size(), 2u);

    // Deleting another mapping leaves the editor; deleting this one clears it.
    backend.on(RequestMethod::Delete, kBase + QStringLiteral("/mappings/"), R"({"status":true})");
    // The last mapping is 502, not the one in the editor.
    finish(state->deleteMapping(state->mappings().back()));
    EXPECT_EQ(state->editingMappingId(), 501);
    EXPECT_EQ(lastMessage(), QStringLiteral("Mapping deleted."));
    finish(state->deleteMapping(mapping));
    EXPECT_FALSE(state->editingMappingId());
    EXPECT_EQ(backend.endpoints(RequestMethod::Delete).back(), kBase + QStringLiteral("/mappings/501"));

    // Editing 501 again works after its deletion because the test holds a copy and the scripted
    // reads still answer as before.
    finish(state->editMapping(mapping));
    state->setFieldFor(QStringLiteral("E-Mail"), QStringLiteral("email"));
    backend.on(RequestMethod::Put, kBase + QStringLiteral("/mappings/501"), R"({"data":{"mapping":{"id":501}}})");
    finish(state->saveMapping());
    EXPECT_EQ(lastMessage(), QStringLiteral("Google Sheets mapping updated."));
    EXPECT_FALSE(state->editingMappingId());
    // Mapping 501 is inbound, so "both" shows that a successful save also puts the direction back
    // to its default.
    EXPECT_EQ(state->syncDirection(), QStringLiteral("both"));
}

// The created spreadsheet has the id s2, which the list already holds under another name. It must
// replace that entry and move to the front, giving s2, s1 and still two entries.
TEST_F(GoogleSheetsStateTest, TemplateIsListedFirstOnceAndItsTabRead) {
    scriptConnected(backend);
    finish(state->refresh());
    // A name of spaces alone counts as empty, so the request carries the default name checked at
    // the end.
    state->setTemplateNameText(QStringLiteral("  "));
    backend.on(RequestMethod::Post, kBase + QStringLiteral("/template"), R"({"data":{"id":"s2","name":"ZELTO CRM Leads"}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/s2/tabs"), R"({"data":{"tabs":[{"name":"Sheet1"}]}})");
    backend.on(RequestMethod::Get, kBase + QStringLiteral("/spreadsheets/s2/headers"), R"({"data":{"headers":["Full Name","Phone"]}})");
    // Creating the template selects it as well, so this one call also reads the tabs and headers
    // scripted for s2.
    finish(state->createTemplate());
    ASSERT_EQ(state->spreadsheets().size(), 2u);
    EXPECT_EQ(state->spreadsheets().front().id, QStringLiteral("s2"));
    EXPECT_EQ(state->spreadsheets().back().id, QStringLiteral("s1"));
    EXPECT_EQ(state->selectedSheet(), QStringLiteral("Sheet1"));
    EXPECT_EQ(state->sheetHeaders().size(), 2);
    EXPECT_EQ(lastMessage(), QStringLiteral("Template created and selected."));
    const auto posts = backend.requests();
    // The recorded requests include reads, so the endpoint is checked before the body is used.
    for (const Recorded& r : posts) {
        if (r.endpoint.endsWith(QStringLiteral("/template"))) {
            EXPECT_EQ(r.body->at("name"), "ZELTO CRM Leads");
        }
    }
}

TEST_F(GoogleSheetsStateTest, AFailedActionKeepsTheEditorAndSkipsItsRefresh) {
    scriptConnected(backend);
    finish(state->refresh());
    // Drops the reads of the first refresh, so that what is counted below belongs to the sync.
    backend.clearRequests();
    backend.fail(RequestMethod::Post, kBase + QStringLiteral("/sync-now"), QStringLiteral("Google quota exceeded"));
    finish(state->syncNow());
    EXPECT_EQ(lastMessage(), QStringLiteral("Google quota exceeded"));
    EXPECT_TRUE(messages.back().second);
    // The failed post alone; a refresh after it would have added its own reads.
    EXPECT_EQ(backend.requests().size(), 1u);
    // A failure must release the guard too, or later actions would be dropped.
    EXPECT_FALSE(state->busy());
}
