// The help desk's records and requests against the loopback back end: strict reading, paging, the
// first-time flag and the cached list, replies with attachments, closing.
#include "account_test_support.h"

#include "models/help_desk/help_desk_records.h"
#include "networks/rest_apis_help_desk.h"

#include <QFile>
#include <QTemporaryDir>

using namespace account_tests;

namespace {

// Checks how help desk records are read and what each request function sends, returns and leaves
// in the shared store, against a back end that answers with scripted JSON. A fixture test signs
// in, scripts an answer for one path, runs the coroutine to its end, then looks at the result and
// at the request recorded last. The paging test passes the list from its first request back into
// the later ones, so each of its steps starts from the rows the step before left and the order
// matters. Attachments are real files in a temporary directory.
std::string tickets(int count, int firstId = 1) {
    std::string json = R"({"data":[)";
    for (int index = 0; index < count; ++index) {
        // The comma goes before each ticket but the first, so a count of 0 still gives a valid
        // empty list. Ids run on from firstId: tickets(3, 100) makes 100, 101 and 102.
        json += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId + index) +
                R"(,"subject":"Login issue","status":"open"})";
    }
    // The total is text while the page number is a number, and the records test needs both forms.
    // The total is fixed at 12 and does not follow count.
    return json + R"(],"pagination":{"total_items":"12","currentPage":1}})";
}

class HelpDeskApiTest : public AccountFixture {
protected:
    // Gives back the full path of the new file. The QFile is closed as it leaves scope, so the
    // bytes are on disk before a request opens the path.
    QString file(const QString& name, const QByteArray& bytes) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return out.fileName();
    }
    // Each test gets its own fixture and so its own directory, which is removed with the files
    // when the fixture ends.
    QTemporaryDir dir;
};

}  // namespace

TEST(HelpDeskRecords, ReadStrictlyExceptThePagingBlock) {
    const auto page = HelpDeskResponse::fromJson(json_read::asObject(json_read::parse(tickets(1))));
    // An assertion that stops the test, because the next two lines dereference the optional.
    ASSERT_TRUE(page.pagination);
    EXPECT_EQ(page.pagination->totalItems, -1) << "a text count reads as -1";
    EXPECT_EQ(page.pagination->currentPage, 1);
    // The same kind of mismatch that paging tolerates is an error in a row: an id sent as the text
    // "12" throws instead of reading as absent.
    EXPECT_THROW((void)HelpDeskResponse::fromJson(json_read::asObject(json_read::parse(R"({"data":[{"id":"12"}]})"))),
                 json_read::JsonReadError);
    // One element of the wrong type fails the whole record; the list is not shortened to its
    // readable elements.
    EXPECT_THROW((void)HelpDeskListData::fromJson(json_read::asObject(json_read::parse(R"({"attachments":[1]})"))),
                 json_read::JsonReadError);

    // The receiver is read from the key "recevier_name", exactly as spelt here. With its own
    // attachment list empty, an add_helpdesk activity shows the helpdesk_attachments instead.
    const auto activity = HelpDeskActivityData::fromJson(json_read::asObject(json_read::parse(
        R"({"recevier_name":"Support","activity_type":"add_helpdesk","attachments":[],"helpdesk_attachments":["https://x/a.png"]})")));
    EXPECT_EQ(activity.receiverName, std::optional<QString>("Support"));
    EXPECT_EQ(activity.shownAttachments(), QStringList({"https://x/a.png"}));
    // The usual spelling of the key is ignored and leaves the field empty, so changing the key in
    // the reader would change which answers fill it.
    const auto misspelt = HelpDeskActivityData::fromJson(json_read::asObject(json_read::parse(R"({"receiver_name":"X"})")));
    EXPECT_FALSE(misspelt.receiverName);
    // A list of its own that is not empty wins, and the two lists are not joined.
    const auto own = HelpDeskActivityData::fromJson(json_read::asObject(json_read::parse(
        R"({"activity_type":"add_helpdesk","attachments":["https://x/own.png"],"helpdesk_attachments":["https://x/a.png"]})")));
    EXPECT_EQ(own.shownAttachments(), QStringList({"https://x/own.png"}));

    // Written back in the table's order, absent values as null, lists only when present.
    EXPECT_EQ(QString::fromStdString(boost::json::serialize(HelpDeskListData{}.toJson())),
              QStringLiteral(R"({"id":null,"subject":null,"employee_id":null,"description":null,"created_at":null,)"
                             R"("updated_at":null,"employee_name":null,"status":null})"));
}

TEST(HelpDeskRecords, StatusesAreClosedLikeAndTonedAsTheScreensCompareThem) {
    for (const char* closed : {"closed", "Closed", "CLOSED", "resolved"}) {
        EXPECT_TRUE(help_desk_status::isClosedLike(QString::fromLatin1(closed))) << closed;
    }
    // "closing" shares its first letters with "closed" and still counts as open, so the whole word
    // has to match. An empty status is open too.
    for (const char* open : {"open", "pending", "", "closing"}) {
        EXPECT_FALSE(help_desk_status::isClosedLike(QString::fromLatin1(open))) << open;
    }
    using help_desk_status::Tone;
    // The flag changes the result for the same text: "Open" is toned other with false and open
    // with true.
    EXPECT_EQ(help_desk_status::tone(QStringLiteral("Open"), false), Tone::other);
    EXPECT_EQ(help_desk_status::tone(QStringLiteral("Open"), true), Tone::open);
    EXPECT_EQ(help_desk_status::tone(QStringLiteral("pending"), false), Tone::pending);
    EXPECT_EQ(help_desk_status::name(HelpDeskStatus::closed), QStringLiteral("closed"));
}

TEST_F(HelpDeskApiTest, PagesOfTicketsFillTheListAndTheCache) {
    signIn();
    // The flag has to be set before the request, or finding it cleared afterwards would prove
    // nothing.
    ASSERT_TRUE(store().isHelpDeskFirstTime());
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, tickets(25));
    // Left empty so that a callback that never ran can be told from one that reported false.
    std::optional<bool> last;
    const auto first = run(rest_apis::getHelpDeskList(1, QStringLiteral("all"), nullptr, [&](bool isLast) { last = isLast; }));
    ASSERT_TRUE(first.ok());
    // This shares the list object instead of copying its rows, so the later requests given it are
    // seen through the same pointer.
    const auto list = *first.value;
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(last, std::optional<bool>(false)) << "exactly 25 is not the last page";
    EXPECT_FALSE(store().isHelpDeskFirstTime());
    // Compares pointers: the cache holds this very list, not an equal one.
    EXPECT_EQ(rest_apis::cachedHelpDeskList(), list);
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.queryItem(u"status"), QStringLiteral("all"));
    EXPECT_EQ(sent.queryItem(u"per_page"), QStringLiteral("25"));
    EXPECT_EQ(sent.queryItem(u"page"), QStringLiteral("1"));

    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, R"({"pagination":{}})");
    // Page 2 adds to the rows already there. It brings none, so the 25 stay, and fewer rows than a
    // full page marks the end.
    ASSERT_TRUE(run(rest_apis::getHelpDeskList(2, QStringLiteral("all"), list, [&](bool isLast) { last = isLast; })).ok());
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(last, std::optional<bool>(true)) << "an answer without data is an empty, last page";

    // A value of the wrong type fails the page; the rows stay and the busy flag is cleared.
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, R"({"data":[{"id":"12"}]})");
    // Set by hand so that the check below shows the failed request clearing it.
    store().setLoading(true);
    EXPECT_FALSE(run(rest_apis::getHelpDeskList(1, QStringLiteral("open"), list)).ok());
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_FALSE(store().isLoading());

    // Page 1 replaces the rows only once it has been read.
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-list"), 200, tickets(3, 100));
    ASSERT_TRUE(run(rest_apis::getHelpDeskList(1, QStringLiteral("open"), list)).ok());
    // Stops the test on a wrong size, since front() on an empty vector is undefined.
    ASSERT_EQ(list->rows().size(), 3u);
    EXPECT_EQ(list->rows().front().id, std::optional<std::int64_t>(100));

    ASSERT_TRUE(run(rest_apis::clearPreferences()).ok());
    EXPECT_EQ(rest_apis::cachedHelpDeskList(), nullptr) << "signing out forgets the tickets";
}

TEST_F(HelpDeskApiTest, DetailReportsTheStatusAndCloseSendsAnEmptyObject) {
    signIn();
    backend.respondJson("GET", QStringLiteral("/api/helpdesk-detail"), 200,
                        R"({"activity":[{"id":1,"activity_type":"add_helpdesk"}],"status":"resolved"})");
    // Both start values differ from what the answer gives, so the checks below hold only if the
    // callback ran.
    QString status = QStringLiteral("unset");
    bool last = false;
    const auto detail = run(rest_apis::getHelpDeskDetail(42, 1, nullptr, [&](bool isLast, const QString& s) {
        last = isLast;
        status = s;
    }));
    ASSERT_TRUE(detail.ok());
    EXPECT_EQ((*detail.value)->rows().size(), 1u);
    EXPECT_TRUE(last);
    EXPECT_EQ(status, QStringLiteral("resolved"));
    EXPECT_EQ(backend.lastRequest().queryItem(u"id"), QStringLiteral("42"));

    backend.respondJson("POST", QStringLiteral("/api/helpdesk-closed/42"), 200, R"({"status":true,"message":"Closed"})");
    const auto closed = run(rest_apis::helpDeskClosed(42));
    ASSERT_TRUE(closed.ok());
    EXPECT_EQ(closed.value->message, std::optional<QString>("Closed"));
    // The body is an empty JSON object, not an empty body.
    EXPECT_EQ(backend.lastRequest().body, "{}");
    backend.respondJson("POST", QStringLiteral("/api/helpdesk-closed/42"), 500, R"({"message":"Nope"})");
    // An error status fails this call outright, whereas a refused reply to a ticket comes back as
    // a value with sent false.
    EXPECT_FALSE(run(rest_apis::helpDeskClosed(42)).ok());
}

TEST_F(HelpDeskApiTest, ARepliesAttachmentsAreNumberedAndOnlyAConfirmedReplyCountsAsSent) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/helpdesk-activity-save/7"), 200, R"({"status":true,"message":"Replied"})");
    const QStringList files = {file("a.png", "A"), file("b.png", "B"), file("c.png", "C")};
    const auto sent = run(rest_apis::saveHelpDeskActivity(7, files, QStringLiteral("Thanks")));
    ASSERT_TRUE(sent.ok());
    EXPECT_TRUE(sent.value->sent);
    EXPECT_EQ(sent.value->message, QStringLiteral("Replied"));
    // A copy, because the variable is filled again after the second reply.
    RecordedRequest request = backend.lastRequest();
    for (const char16_t* name : {u"helpdesk_activity_attachment_0", u"helpdesk_activity_attachment_1",
                                 u"helpdesk_activity_attachment_2"}) {
        ASSERT_NE(request.part(name), nullptr);
    }
    // Numbers follow the order of the list from 0, so the second file, b.png, is part 1.
    EXPECT_EQ(request.part(u"helpdesk_activity_attachment_1")->fileName, QStringLiteral("b.png"));
    EXPECT_EQ(request.part(u"attachment_count")->body, "3");
    EXPECT_EQ(request.part(u"description")->body, "Thanks");

    ASSERT_TRUE(run(rest_apis::saveHelpDeskActivity(7, {}, QStringLiteral("Only text"))).ok());
    request = backend.lastRequest();
    // Without files the count is left out instead of being sent as 0, and the description is the
    // one part.
    EXPECT_EQ(request.part(u"attachment_count"), nullptr);
    EXPECT_EQ(request.parts.size(), 1);

    backend.respondJson("POST", QStringLiteral("/api/helpdesk-activity-save/7"), 422, R"({"message":"Too long"})");
    store().setLoading(true);
    const auto refused = run(rest_apis::saveHelpDeskActivity(7, {}, QStringLiteral("x")));
    // A 422 is still an ok result: the refusal is told by sent being false, with the server's
    // message passed on.
    ASSERT_TRUE(refused.ok());
    EXPECT_FALSE(refused.value->sent);
    EXPECT_EQ(refused.value->message, QStringLiteral("Too long"));
    EXPECT_FALSE(store().isLoading());

    backend.respondJson("POST", QStringLiteral("/api/helpdesk-activity-save/7"), 200, R"({"status":false,"message":"Ticket closed"})");
    // Status 200 is not enough, as "status":false in the body also means the reply was not sent.
    EXPECT_FALSE(run(rest_apis::saveHelpDeskActivity(7, {}, QStringLiteral("x"))).value->sent);

    // This file was never written. The failure to read it comes back as an unsent reply, not as a
    // failed call.
    const auto unreadable = run(rest_apis::saveHelpDeskActivity(7, {dir.filePath("missing.png")}, QStringLiteral("x")));
    ASSERT_TRUE(unreadable.ok());
    EXPECT_FALSE(unreadable.value->sent);
}
