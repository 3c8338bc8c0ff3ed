// Import and export of the CRM's records: the round trip, every refusal before anything is written, and
// that a cancel or a failed write leaves the records as they were.
#include "screens/crm/tools/crm_transfer.h"
#include "screens/crm/tools/import_export_sheet.h"

#include "screens/crm/crm_screen_support.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

using crm_screen_tests::CrmScreenFixture;

// The store is filled by seed() and not by a constructor, because the refusal test only parses
// text and needs no records.
class CrmTransfer : public CrmScreenFixture {
protected:
    // Serves eight records that refer to each other: the project names developer 7, the deal names
    // lead 1 and project 8, and the task names lead 1. Import has to carry these links over to new
    // ids.
    void seed() {
        backend.respondJson("GET", "/api/crm/developers", 200, R"([{"id":7,"name":"Emaar"}])");
        backend.respondJson("GET", "/api/crm/projects", 200,
                            R"([{"id":8,"name":"Creek Vista","developer_id":7,"price_from":1250000.0}])");
        backend.respondJson("GET", "/api/crm/leads", 200, crm_screen_tests::leadsJson(3));
        backend.respondJson("GET", "/api/crm/clients", 200,
                            R"([{"id":4,"name":"Omar","phone":"+971501112233"}])");
        backend.respondJson("GET", "/api/crm/deals", 200,
                            R"([{"id":5,"lead_id":1,"project_id":8,"stage":"offer","value":900000.0}])");
        backend.respondJson("GET", "/api/crm/tasks", 200,
                            R"([{"id":6,"title":"Call back","related_type":"lead","related_id":"1",
                                 "due_at":"2026-03-06T09:00:00Z","priority":"high"}])");
        load();
    }

    // Turns the outcome of a parse into text: the error's message, or "(accepted)" when nothing is
    // thrown. Only ImportError is caught, so an exception of another kind fails the test instead
    // of passing for a refusal.
    static QString refusal(const QString& text) {
        try {
            (void)crm_transfer::parse(text);
        } catch (const crm_transfer::ImportError& error) {
            return error.message();
        }
        return QStringLiteral("(accepted)");
    }
};

TEST_F(CrmTransfer, ExportReadsBackAsTheSameRecordsAndChangesNothing) {
    seed();
    const QString text = crm_transfer::exportText(*state);
    // Pins the layout of the export as well: two-space indent, with the format key first.
    EXPECT_TRUE(text.startsWith(QStringLiteral("{\n  \"format\": \"zelto-crm-export\"")));
    const crm_transfer::Document document = crm_transfer::parse(text);
    ASSERT_EQ(document.leads.size(), 3U);
    EXPECT_EQ(document.leads[0], state->leads()[0]);
    EXPECT_EQ(document.deals[0], state->deals()[0]);
    EXPECT_EQ(document.tasks[0], state->tasks()[0]);
    // Planning against the store the text came from finds no differences, so each record counts as
    // unchanged and nothing is left to write.
    const crm_transfer::Plan plan = crm_transfer::plan(document, *state);
    EXPECT_EQ(plan.total(), 0U);
    EXPECT_EQ(plan.unchanged, document.size());
}

TEST_F(CrmTransfer, RoundTripIntoAnEmptyCrmCreatesEverythingAndPointsDealsAtTheNewRecords) {
    seed();
    // The text is taken while the full store is loaded; the answers are emptied just below for the
    // second store.
    const QString text = crm_transfer::exportText(*state);
    // A second, empty CRM on the same back end.
    for (const char* kind : {"leads", "clients", "developers", "projects", "deals", "tasks"}) {
        backend.respondJson("GET", QStringLiteral("/api/crm/") + QString::fromLatin1(kind), 200, "[]");
    }
    auto empty = std::make_unique<AppState>(std::make_unique<LaravelRepository>(), [] { return true; });
    ASSERT_TRUE(run(empty->init()).ok());
    ASSERT_TRUE(empty->loaded());
    acceptWrites();
    // Forgets the requests made so far, so that the checks below see those of the import alone.
    backend.clearRequests();
    const crm_transfer::Plan plan = crm_transfer::plan(crm_transfer::parse(text), *empty);
    // One developer, one project, three leads, one client, one deal and one task: 1 + 1 + 3 + 1 +
    // 1 + 1 = 8.
    EXPECT_EQ(plan.creates, 8U);
    auto control = std::make_shared<crm_transfer::Control>();
    std::vector<std::size_t> progress;
    control->progress = [&progress](std::size_t done, std::size_t) { progress.push_back(done); };
    const auto outcome = run(crm_transfer::run(*empty, plan, control));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->kind, crm_transfer::Outcome::Kind::imported);
    EXPECT_EQ(outcome.value->written, 8U);
    // Progress reports the number of writes done so far, so the last report equals the total.
    EXPECT_EQ(progress.back(), 8U);
    ASSERT_EQ(empty->leads().size(), 3U);
    ASSERT_EQ(empty->deals().size(), 1U);
    const Deal& deal = empty->deals()[0];
    // The deal names the lead and project as the back end saved them, not the ids of the other CRM.
    EXPECT_NE(empty->nameOfLead(deal.leadId), QStringLiteral("Unknown"));
    // The export calls the project 8, but the deal must hold the id given at import. Finding the
    // name through the deal's own projectId proves the link was rewritten.
    EXPECT_EQ(empty->nameOfProject(deal.projectId), QStringLiteral("Creek Vista"));
    // The same holds one level down: the project must point at the new developer's id and not at
    // the exported 7.
    EXPECT_EQ(empty->projects()[0].developerId, empty->developers()[0].id);
    // A finished import logs one activity, and the newest activity stands first.
    EXPECT_EQ(empty->activities().front().message, QStringLiteral("Data imported from JSON."));
    // Every new record went without an id (the back end gives one).
    for (const RecordedRequest& request : backend.requestsTo("POST", u"/api/crm/leads")) {
        EXPECT_FALSE(boost::json::parse(request.body.toStdString()).as_object().contains("id"));
    }
    // This second store belongs to the test and not to the fixture, so it is shut down here.
    empty->dispose();
}

// One document for each rule, with the exact message the user reads. The rules go from the outside
// in: the top-level value, format and version, section names, then the entries and fields, and
// last ids repeated within a list.
TEST_F(CrmTransfer, RefusesBadDocumentsBeforeWriting) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Records are counted from 1 in the messages: the stray 3 is the second entry of its list,
    // hence "Lead 2".
    const Case cases[] = {
        {"[1, 2]", "The JSON must be an object holding the CRM's lists (leads, clients, …)."},
        {R"({"format":"other","leads":[]})",
         "This is not a ZELTO CRM export (\"format\" must be \"zelto-crm-export\")."},
        {R"({"format":"zelto-crm-export","version":2,"leads":[]})",
         "This export's version is not supported (expected 1)."},
        {R"({"contacts":[]})",
         "Unknown section \"contacts\". Expected developers, projects, leads, clients, deals or tasks."},
        {R"({"exportedAt":"x"})",
         "Nothing to import: the JSON has no developers, projects, leads, clients, deals or tasks."},
        {R"({"leads":{"id":"1"}})", "\"leads\" must be a list."},
        {R"({"leads":[{"name":"A"}, 3]})", "Lead 2: is not a JSON object."},
        {R"({"leads":[{"name":"A","nickname":"B"}]})", "Lead 1: unknown field \"nickname\"."},
        {R"({"leads":[{"name":5}]})", "Lead 1: \"name\" must be text."},
        {R"({"deals":[{"stage":"won"}]})",
         "Deal 1: \"stage\" must be one of intake, shortlist, viewing, offer, contract, closed, canceled."},
        {R"({"tasks":[{"dueAt":"tomorrow"}]})",
         "Task 1: \"dueAt\" must be a date and time such as 2025-01-31T09:30:00.000Z."},
        {R"({"projects":[{"handoverYear":2027.5}]})", "Project 1: \"handoverYear\" must be a whole number."},
        {R"({"clients":[{"id":"9","name":"A"},{"id":"9","name":"B"}]})",
         "Client 2: repeats the id \"9\" of client 1."},
    };
    for (const Case& c : cases) {
        // Some messages hold characters outside ASCII, such as the ellipsis in the first one, so
        // both strings are read as UTF-8. The document's text is printed on failure to tell the
        // cases apart.
        EXPECT_EQ(refusal(QString::fromUtf8(c.text)), QString::fromUtf8(c.message)) << c.text;
    }
    // The text breaks off on its second line. Only the start of the message is compared, which
    // leaves the column open.
    EXPECT_TRUE(refusal(QStringLiteral("{\n  \"leads\": ["))
                    .startsWith(QStringLiteral("The text is not valid JSON (line 2, column ")));
    // A null date is accepted and not refused as a wrong type.
    EXPECT_EQ(refusal(QStringLiteral(R"({"leads":[{"name":"A","nextFollowUp":null}]})")),
              QStringLiteral("(accepted)"));
}

TEST_F(CrmTransfer, CancelMidWayUndoesWhatWasWritten) {
    seed();
    acceptWrites();
    // A copy, because the run changes the store's own list.
    const std::vector<Lead> leadsBefore = state->leads();
    QString text = crm_transfer::exportText(*state);
    // Three new leads and a changed name on an existing one.
    crm_transfer::Document document = crm_transfer::parse(text);
    // The lead keeps its id, so the plan sees a change to a known record. The leads added below
    // have no id and count as new.
    document.leads[0].name = QStringLiteral("Renamed");
    for (int i = 0; i < 3; ++i) {
        Lead lead;
        lead.name = QStringLiteral("New ") + QString::number(i);
        document.leads.push_back(lead);
    }
    const crm_transfer::Plan plan = crm_transfer::plan(document, *state);
    ASSERT_EQ(plan.updates, 1U);
    ASSERT_EQ(plan.creates, 3U);
    backend.clearRequests();
    auto control = std::make_shared<crm_transfer::Control>();
    // The callback holds the control that owns it, a cycle of shared pointers that would never be
    // freed by itself.
    control->progress = [control](std::size_t done, std::size_t) {
        if (done == 2) {
            control->cancelRequested = true;  // the user stops it after two writes
        }
    };
    const auto outcome = run(crm_transfer::run(*state, plan, control));
    // Dropping the callback breaks that cycle. It has to wait until the run is over, which still
    // reports through it.
    control->progress = nullptr;
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->kind, crm_transfer::Outcome::Kind::cancelled);
    // Nothing was left behind: both finished writes could be taken back.
    EXPECT_EQ(outcome.value->notUndone, 0U);
    // Two writes, then the created lead deleted and the renamed one saved back.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/crm/leads").size(), 3);
    // The rename took the first POST and the new lead the second, which is why the lead to delete
    // is 1002. Saving the old name back is the third POST counted above.
    EXPECT_EQ(backend.requestsTo("DELETE", u"/api/crm/leads/1002").size(), 1);
    ASSERT_EQ(state->leads().size(), leadsBefore.size());
    for (const Lead& lead : leadsBefore) {
        // Leads are looked up by id because undoing may leave them in another order.
        const auto index = state->leadIndex(lead.id);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(state->leads()[static_cast<std::size_t>(*index)].name, lead.name);
    }
    // The activity that marks an import is sent only for a completed one, so a cancelled run
    // leaves no trace in the feed.
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/crm/activities").isEmpty());
}

TEST_F(CrmTransfer, AFailedWriteUndoesTheOthersAndSaysWhy) {
    seed();
    // The second POST is refused, so exactly one new lead has been saved when the run stops.
    acceptWrites(/*failOnPost=*/2);
    // Built by hand without parse(): the lists left out stay empty and the leads have no ids, so
    // the plan holds creates only.
    crm_transfer::Document document;
    for (int i = 0; i < 3; ++i) {
        Lead lead;
        lead.name = QStringLiteral("New ") + QString::number(i);
        document.leads.push_back(lead);
    }
    const crm_transfer::Plan plan = crm_transfer::plan(document, *state);
    // This control has no progress callback, so the run must cope with an empty one.
    const auto outcome = run(crm_transfer::run(*state, plan, std::make_shared<crm_transfer::Control>()));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome.value->kind, crm_transfer::Outcome::Kind::failed);
    EXPECT_FALSE(outcome.value->message.isEmpty());
    // The lead from the first POST got id 1001 and has to be deleted again, which brings the store
    // back to its three seeded leads.
    EXPECT_EQ(backend.requestsTo("DELETE", u"/api/crm/leads/1001").size(), 1);
    EXPECT_EQ(state->leads().size(), 3U);
}

TEST_F(CrmTransfer, SheetRefusesBlankTextAndExportReplacesWhatWasTyped) {
    seed();
    ImportExportSheet sheet(*state);
    // Spaces, a line break and a tab only: text that is not empty but counts as blank.
    sheet.textBox()->setPlainText(QStringLiteral("  \n\t "));
    // The refusal reaches the user as a toast and not as an error, so the task itself ends
    // normally.
    ASSERT_TRUE(run(sheet.importNow()).ok());
    EXPECT_TRUE(toasted(QStringLiteral("Paste JSON first.")));
    sheet.textBox()->setPlainText(QStringLiteral("typed"));
    sheet.exportNow();
    EXPECT_TRUE(toasted(QStringLiteral("Exported to text box.")));
    EXPECT_TRUE(sheet.textBox()->toPlainText().contains(QStringLiteral("\"leads\"")));
    EXPECT_FALSE(sheet.textBox()->toPlainText().contains(QStringLiteral("typed")));
    // Neither the refused import nor the export may leave the sheet marked as busy.
    EXPECT_FALSE(sheet.state().busy());
}

// The box starts one line high with its label where the text starts, floats the label once it holds
// text, and grows with the lines up to ten.
TEST_F(CrmTransfer, TheTextBoxGrowsToTenLinesUnderItsLabel) {
    seed();
    ImportExportSheet sheet(*state);
    auto* box = sheet.findChild<JsonTextBox*>(QStringLiteral("crm_import_box"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isLabelFloating());
    EXPECT_EQ(box->edit()->placeholderText(), QStringLiteral("Paste JSON here to import"));
    EXPECT_EQ(box->visibleLines(), 1);
    // The height of a single line, kept to show below that the widget really grows and not just
    // its line count.
    const int oneLine = box->edit()->height();
    box->edit()->setPlainText(QStringLiteral("{\n\"leads\": []\n}"));
    EXPECT_TRUE(box->isLabelFloating());
    // The placeholder is emptied while the label floats, so the hint does not appear twice.
    EXPECT_TRUE(box->edit()->placeholderText().isEmpty());
    EXPECT_EQ(box->visibleLines(), 3);
    EXPECT_GT(box->edit()->height(), oneLine);
    // Thirty line breaks give 31 lines with the empty last one, well past the limit, so the count
    // must stop at kMaxLines.
    box->edit()->setPlainText(QStringLiteral("line\n").repeated(30));
    EXPECT_EQ(box->visibleLines(), JsonTextBox::kMaxLines);
}

TEST_F(CrmTransfer, SheetKeepsTheTextOnAFailedImportAndClosesOnSuccess) {
    seed();
    acceptWrites();
    ImportExportSheet sheet(*state);
    sheet.textBox()->setPlainText(QStringLiteral(R"({"leads":[{"name":"A","x":1}]})"));
    ASSERT_TRUE(run(sheet.importNow()).ok());
    EXPECT_TRUE(toasted(QStringLiteral("Import failed: Lead 1: unknown field \"x\".")));
    // A refused import leaves the pasted text in the box, so the user can correct it and try
    // again.
    EXPECT_EQ(sheet.textBox()->toPlainText(), QStringLiteral(R"({"leads":[{"name":"A","x":1}]})"));
    EXPECT_FALSE(sheet.state().busy());
    // Without an id the lead counts as new: the three seeded leads become four.
    sheet.textBox()->setPlainText(QStringLiteral(R"({"leads":[{"name":"Imported lead"}]})"));
    ASSERT_TRUE(run(sheet.importNow()).ok());
    EXPECT_TRUE(toasted(QStringLiteral("Imported successfully.")));
    EXPECT_EQ(state->leads().size(), 4U);
    // Pasting the store's own export imports nothing.
    sheet.exportNow();
    ASSERT_TRUE(run(sheet.importNow()).ok());
    EXPECT_TRUE(toasted(QStringLiteral("Nothing to import: every record is already up to date.")));
}

}  // namespace
