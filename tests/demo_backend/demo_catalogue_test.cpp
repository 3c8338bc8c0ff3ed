// zelto_demo_backend's launch catalogue (resource API) in cursor pages, and the AI chat's follow-up
// questions in their two answer forms, read as the app reads them.
#include "demo_backend_process.h"

#include "networks/resource_api/api_client.h"
#include "services/crm_integrations/catalogue_lookup.h"
#include "services/crm_integrations/lead_follow_up.h"
#include "utils/json_read.h"

using namespace demo_backend_tests;

// Walks the list page by page with the cursor of the page before, gathering the records so that
// totals are checked over the whole catalogue.
TEST(DemoBackendCatalogue, PagesFollowTheCursorToTheEnd) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    EXPECT_EQ(backend.call("GET", QStringLiteral("/api/v1/launch-intelligence?limit=200")).status, 401);  // no key

    QString cursor;
    int pages = 0;
    QList<boost::json::object> records;
    // The limit of 20 keeps a cursor that never ends from looping forever. The break below skips
    // the increment, so pages ends one lower than the number of pages read.
    for (; pages < 20; ++pages) {
        // The first request carries no cursor at all, not an empty one.
        const QString query = cursor.isEmpty() ? QString() : QStringLiteral("&cursor=") + cursor;
        const Answer page =
            backend.call("GET", QStringLiteral("/api/v1/launch-intelligence?limit=200") + query, {}, QStringLiteral("key"));
        ASSERT_EQ(page.status, 200) << page.body.toStdString();
        const ParsedListResponse parsed = ResponseParser::parseList(json_read::parse(page.body));
        // The request asks for 200, but the server keeps its own smaller page size, so a client
        // can't take a short page for the last one.
        EXPECT_LE(parsed.items.size(), 10);
        records.append(parsed.items);
        const std::optional<QString> next = catalogue_lookup::nextCursor(parsed.meta);
        if (!next) {
            break;
        }
        cursor = *next;
    }
    // A count of 2 here means three pages were read, for example 10 + 10 + 5 records, which just
    // meets the 25 asked for below.
    EXPECT_GE(pages, 2);
    EXPECT_GE(records.size(), 25);
    int archived = 0;
    for (const boost::json::object& record : records) {
        archived += catalogue_lookup::isArchived(record) ? 1 : 0;
    }
    EXPECT_EQ(archived, 2);
}

// Asks the same question twice, with only the lead's name changed from Latin to Arabic script.
// That change alone must switch the form of the answer.
TEST(DemoBackendCatalogue, FollowUpQuestionsComeAsALineListOrAsJsonForArabic) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString agent = backend.signIn(kAgentEmail);
    ASSERT_FALSE(agent.isEmpty());
    Lead lead;
    lead.name = QStringLiteral("Sara");
    for (const bool arabic : {false, true}) {
        if (arabic) {
            lead.name = QStringLiteral("سارة");
        }
        const QString prompt = lead_follow_up::buildPrompt(QStringLiteral("goal"), lead);
        const Answer chat = backend.post(QStringLiteral("zelto-chat/chat"), lead_follow_up::chatBody(prompt), agent);
        ASSERT_EQ(chat.status, 200) << chat.body.toStdString();
        const QString text = lead_follow_up::joinText(json_read::parse(chat.body));
        // Checks both directions: the Arabic answer must open with a code fence, and the other one
        // must not.
        EXPECT_EQ(text.startsWith(QStringLiteral("```")), arabic);
        const QList<LeadFollowUpQuestion> questions = lead_follow_up::parseQuestions(text);
        // Both forms must give the same five questions through one parser. The assertion stops the
        // test before questions[0] is read from a list that could be empty.
        ASSERT_EQ(questions.size(), 5) << text.toStdString();
        EXPECT_FALSE(questions[0].reason.isEmpty());
    }
}
