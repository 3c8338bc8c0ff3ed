// The journal of a CRM import: written before every write, gone when the import finished, and, after a
// run that stopped in the middle, the way the next start resumes it without creating anything twice.
#include "screens/crm/tools/crm_import_journal.h"
#include "screens/crm/tools/crm_transfer.h"
#include "screens/crm/tools/import_export_sheet.h"

#include "screens/crm/crm_screen_support.h"
#include "utils/json_read.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

using crm_screen_tests::CrmScreenFixture;

constexpr int kRows = 40;

// The back end's leads, kept between requests (its handlers run one at a time on their own thread).
struct LeadsBackEnd {
    std::mutex mutex;
    std::vector<boost::json::object> leads;
    std::int64_t nextId = 1001;
    int posts = 0;
    // This POST (from 1) is saved, and then the program stops before it reads the answer.
    int stopAfterSaving = 0;
    bool deletesFail = false;
    QString journalSteps;  // the journal's steps file, read when each POST arrives
    QStringList unannounced;  // rows that reached the back end before the journal named them

    void install(LoopbackServer& server) {
        server.on("GET", QStringLiteral("/api/crm/leads"), [this](const RecordedRequest&) {
            std::lock_guard lock(mutex);
            boost::json::array list;
            for (const boost::json::object& lead : leads) {
                list.push_back(lead);
            }
            return ScriptedResponse::jsonValue(200, list);
        });
        server.on("POST", QStringLiteral("/api/crm/leads"), [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            boost::json::object body = boost::json::parse(request.body.toStdString()).as_object();
            const QString name = json_read::text(body, "name").value_or(QString());
            if (!journalSteps.isEmpty()) {
                QFile steps(journalSteps);
                const QByteArray row = "\"row\":\"" + name.toUtf8().replace("Lead ", "row-") + '"';
                if (!steps.open(QIODevice::ReadOnly) || !steps.readAll().contains(row)) {
                    unannounced.push_back(name);
                }
            }
            const int n = ++posts;
            const QString id = json_read::text(body, "id").value_or(QString());
            bool updated = false;
            for (boost::json::object& lead : leads) {
                if (!id.isEmpty() && json_read::textForm(lead.at("id")) == id) {
                    body["id"] = lead.at("id");
                    lead = body;
                    updated = true;
                }
            }
            if (!updated) {
                body["id"] = nextId++;
                leads.push_back(body);
            }
            if (n == stopAfterSaving) {
                return ScriptedResponse::json(500, R"({"message":"gone"})");
            }
            boost::json::object answer;
            answer["data"] = body;
            return ScriptedResponse::jsonValue(200, answer);
        });
        server.onPrefix("DELETE", QStringLiteral("/api/crm/leads/"), [this](const RecordedRequest& request) {
            std::lock_guard lock(mutex);
            if (deletesFail) {
                return ScriptedResponse::json(500, R"({"message":"gone"})");
            }
            const QString id = request.path.section(u'/', -1);
            std::erase_if(leads, [&id](const boost::json::object& lead) { return json_read::textForm(lead.at("id")) == id; });
            return ScriptedResponse::json(200, R"({"status":true})");
        });
    }

    QStringList names() {
        std::lock_guard lock(mutex);
        QStringList out;
        for (const boost::json::object& lead : leads) {
            out.push_back(json_read::text(lead, "name").value_or(QString()));
        }
        return out;
    }
};

// A document of new leads "Lead 1" … "Lead N" under the document ids "row-1" … "row-N".
QString documentOfNewLeads(int count) {
    std::vector<Lead> leads;
    for (int i = 1; i <= count; ++i) {
        Lead lead;
        lead.id = QStringLiteral("row-%1").arg(i);
        lead.name = QStringLiteral("Lead %1").arg(i);
        lead.phone = QStringLiteral("+97150%1").arg(1000000 + i);
        leads.push_back(lead);
    }
    return crm_transfer::exportText({}, {}, leads, {}, {}, {});
}

class CrmImportJournalTest : public CrmScreenFixture {
protected:
    CrmImportJournalTest() { server.install(backend); }

    void restart() {
        state = std::make_unique<AppState>(std::make_unique<LaravelRepository>(), [this] { return manager; });
        load();
    }

    QTemporaryDir dir;
    LeadsBackEnd server;
};

TEST_F(CrmImportJournalTest, EachWriteIsAnnouncedBeforeItGoesAndTheJournalIsGoneAfterwards) {
    load();
    server.journalSteps = QDir(dir.path()).filePath(QStringLiteral("steps.jsonl"));
    ImportExportState importer(*state, dir.path());
    importer.text = documentOfNewLeads(kRows);
    const auto result = run(importer.importNow());
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.value->close) << result.value->toast.toStdString();
    EXPECT_EQ(server.names().size(), kRows);
    EXPECT_TRUE(server.unannounced.isEmpty()) << server.unannounced.join(u',').toStdString();
    EXPECT_FALSE(CrmImportJournal(dir.path()).interrupted().has_value());
    EXPECT_FALSE(importer.interruptedWrites().has_value());
}

TEST_F(CrmImportJournalTest, AnImportStoppedMidwayAndRunAgainLeavesEachLeadOnce) {
    load();
    const QString document = documentOfNewLeads(kRows);
    // The first run: 25 answered writes, a 26th the back end saved but whose answer never came back,
    // and nothing taken back: what a program killed in the middle leaves.
    server.stopAfterSaving = 26;
    server.deletesFail = true;
    {
        ImportExportState importer(*state, dir.path());
        importer.text = document;
        const auto result = run(importer.importNow());
        ASSERT_TRUE(result.ok());
        EXPECT_FALSE(result.value->close);
    }
    EXPECT_EQ(server.names().size(), 26);
    server.stopAfterSaving = 0;
    server.deletesFail = false;

    // The next start offers what is left, and running the same document again finishes it.
    restart();
    ImportExportState importer(*state, dir.path());
    ASSERT_EQ(importer.interruptedWrites(), std::optional<std::size_t>(25));
    const auto resumed = run(importer.resumeInterrupted());
    ASSERT_TRUE(resumed.ok());
    EXPECT_TRUE(resumed.value->close) << resumed.value->toast.toStdString();
    QStringList names = server.names();
    EXPECT_EQ(names.size(), kRows);
    names.removeDuplicates();
    EXPECT_EQ(names.size(), kRows) << "a lead was created twice";
    EXPECT_FALSE(importer.interruptedWrites().has_value());
    EXPECT_EQ(state->leads().size(), static_cast<std::size_t>(kRows));
}

TEST_F(CrmImportJournalTest, UndoTakesBackWhatAStoppedImportWrote) {
    load();
    server.stopAfterSaving = 6;
    server.deletesFail = true;
    {
        ImportExportState importer(*state, dir.path());
        importer.text = documentOfNewLeads(10);
        (void)run(importer.importNow());
    }
    server.deletesFail = false;
    restart();
    ImportExportState importer(*state, dir.path());
    ASSERT_EQ(importer.interruptedWrites(), std::optional<std::size_t>(5));
    const auto undone = run(importer.undoInterrupted());
    ASSERT_TRUE(undone.ok());
    // The five answered writes are deleted; the one never answered is named as not undone.
    EXPECT_EQ(server.names(), QStringList{QStringLiteral("Lead 6")});
    EXPECT_EQ(undone.value->toast, QStringLiteral("1 records could not be undone; refresh before trying again."));
    EXPECT_FALSE(importer.interruptedWrites().has_value());
}

TEST(CrmImportJournal, ATornLastLineIsLeftOutAndRowsKeepTheirLatestState) {
    QTemporaryDir dir;
    CrmImportJournal journal(dir.path());
    ASSERT_TRUE(journal.begin(QStringLiteral("{\"leads\":[]}")));
    ASSERT_TRUE(journal.intend(QStringLiteral("leads"), QStringLiteral("a"), std::nullopt));
    ASSERT_TRUE(journal.saved(QStringLiteral("leads"), QStringLiteral("a"), QStringLiteral("301")));
    ASSERT_TRUE(journal.intend(QStringLiteral("leads"), QStringLiteral("b"), boost::json::object{{"name", "Old"}}));
    QFile steps(QDir(dir.path()).filePath(QStringLiteral("steps.jsonl")));
    ASSERT_TRUE(steps.open(QIODevice::Append));
    steps.write("{\"section\":\"leads\",\"row\":\"b\",\"sav");
    steps.close();
    const auto left = journal.interrupted();
    ASSERT_TRUE(left.has_value());
    ASSERT_EQ(left->rows.size(), 2U);
    EXPECT_EQ(left->rows[0].savedId, QStringLiteral("301"));
    EXPECT_TRUE(left->rows[1].savedId.isEmpty());
    EXPECT_TRUE(left->rows[1].previous.has_value());
    journal.clear();
    EXPECT_FALSE(journal.interrupted().has_value());
}

}  // namespace
