// Support tickets: the diagnostics added before sending, the request for a user or a guest, the answer.
#include "networks/account_test_support.h"

#include "services/help_desk/zelto_help_service.h"

#include <QFile>
#include <QTemporaryDir>

using namespace account_tests;

namespace {

// Sends support tickets through ZeltoHelpService to a scripted back end and inspects the recorded
// multipart request as well as the parsed answer. A ticket starts as a payload with default
// metadata, enrichPayload adds the diagnostics, and submitSupportTicket picks the user or guest
// endpoint. The topic decides how much goes out: an ordinary one carries user and device facts, an
// AI one only its references. The last test feeds answer texts straight to parseResult without any
// request.
class HelpServiceTest : public AccountFixture {
protected:
    ZeltoSupportTicketPayload payload(const QString& topic) {
        ZeltoSupportTicketPayload p;
        p.topicKey = topic;
        p.topicLabel = QStringLiteral("Label");
        p.category = QStringLiteral("other");
        p.priority = QStringLiteral("medium");
        p.title = QStringLiteral("Title");
        p.message = QStringLiteral("Message");
        p.source = QStringLiteral("help_desk");
        // The extras are chosen to be filtered: a text longer than the 100 characters that are
        // kept, a number where only text is kept, and a key that an AI topic drops.
        boost::json::object extra;
        extra["ai_workflow"] = std::string(150, 'w');
        extra["ai_model"] = 5;
        extra["selected_topic"] = topic.toStdString();
        p.metadata = ZeltoHelpService::defaultUserMetadata(extra);
        return p;
    }
    // Returns the full path of a small file. It is closed when the local QFile goes out of scope,
    // and it exists only as long as the fixture's temporary directory.
    QString file(const QString& name) {
        QFile out(dir.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("IMG");
        return out.fileName();
    }
    // Dereferences the metadata part unchecked, so it may be called only for a request that
    // carries one.
    static boost::json::object metadataOf(const RecordedRequest& request) {
        return json_read::asObject(json_read::parse(request.part(u"metadata")->body));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(HelpServiceTest, AUsersTicketCarriesDiagnosticsAndNumberedAttachments) {
    signIn();
    // The answer has neither status nor message, so the success and the text expected below are
    // the defaults for an accepted ticket.
    backend.respondJson("POST", QStringLiteral("/api/support-tickets"), 200, R"({"data":{"id":3}})");
    ZeltoSupportTicketPayload ticket = payload(QStringLiteral("issue_bug"));
    ticket.attachments = {file("a.png"), file("b.png"), file("c.png")};
    // Enrichment is a separate step that must come before the submit; the guest test below skips
    // it.
    const auto result = run(ZeltoHelpService::submitSupportTicket(ZeltoHelpService::enrichPayload(ticket)));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.value->status);
    EXPECT_EQ(result.value->message, QStringLiteral("Support ticket created successfully."));

    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.header("authorization"), "Bearer tok-7");
    EXPECT_EQ(sent.part(u"platform")->body, "windows");
    // Attachment part names count from zero, so the third file is number 2 while attachment_count
    // says 3.
    EXPECT_EQ(sent.part(u"helpdesk_attachment_2")->fileName, QStringLiteral("c.png"));
    EXPECT_EQ(sent.part(u"attachment_count")->body, "3");
    const boost::json::object device = json_read::asObject(json_read::parse(sent.part(u"device_info")->body));
    EXPECT_TRUE(device.contains("computer_name"));
    EXPECT_TRUE(device.contains("product_name"));
    // A Boost.JSON object keeps insertion order, so the leading metadata keys can be compared as a
    // list.
    QStringList keys;
    for (const auto& entry : metadataOf(sent)) {
        keys.append(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())));
    }
    EXPECT_EQ(keys.mid(0, 7), QStringList({"source", "submitted_at", "user_id", "user_name", "user_email", "user_phone",
                                           "user_type"}));
    EXPECT_TRUE(keys.contains("selected_topic"));
    const QString submitted = json_read::textForm(metadataOf(sent).at("submitted_at"));
    // The trailing Z marks the time as UTC.
    EXPECT_TRUE(submitted.endsWith(QLatin1Char('Z'))) << submitted.toStdString();
}

TEST_F(HelpServiceTest, AnAiTopicSendsOnlyTheAiReferencesAndNoDeviceFacts) {
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/support-tickets"), 200, R"({"status":true,"message":"OK"})");
    ASSERT_TRUE(run(ZeltoHelpService::submitSupportTicket(ZeltoHelpService::enrichPayload(payload("ai_problem")))).ok());
    const RecordedRequest sent = backend.lastRequest();
    // The device part is still sent for an AI topic, but with an empty body.
    EXPECT_EQ(sent.part(u"device_info")->body, "");
    const boost::json::object metadata = metadataOf(sent);
    // Although a user is signed in, no user fields appear; the numeric ai_model and selected_topic
    // are gone too, leaving three entries.
    EXPECT_EQ(metadata.size(), 3u) << "source, submitted_at and the one text AI reference";
    EXPECT_EQ(json_read::textForm(metadata.at("ai_workflow")).size(), 100);
    // Without attachments the count part is left out altogether rather than sent as 0.
    EXPECT_EQ(sent.part(u"attachment_count"), nullptr);
}

TEST_F(HelpServiceTest, AGuestsTicketGoesToTheGuestEndpointWithoutASession) {
    // Signing in first gives the missing authorization header its meaning: a token exists and the
    // guest request still leaves it out.
    signIn();
    backend.respondJson("POST", QStringLiteral("/api/support-tickets/guest"), 422, R"({"message":"Email invalid"})");
    ZeltoSupportTicketPayload ticket = payload(QStringLiteral("cannot_login"));
    ticket.isGuest = true;
    ticket.email = QStringLiteral("guest@example.com");
    const auto result = run(ZeltoHelpService::submitSupportTicket(ticket));
    // A refusal by the server is an ordinary result with a false status and the server's message,
    // not a failed task.
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.value->status);
    EXPECT_EQ(result.value->message, QStringLiteral("Email invalid"));
    EXPECT_FALSE(backend.lastRequest().hasHeader("authorization"));
    EXPECT_EQ(backend.lastRequest().part(u"email")->body, "guest@example.com");
}

TEST(HelpServiceResult, AnswersAndFailureTextsReadAsTheScreenShowsThem) {
    struct Case {
        const char* text;
        bool defaultStatus;
        bool status;
        const char* message;
    } cases[] = {
        {R"({"status":false,"message":" Refused "})", true, false, "Refused"},
        {R"({"message":"  "})", true, true, "Support ticket created successfully."},
        {R"({"status":"yes"})", false, false, "Something went wrong"},
        {"{not json}", false, false, "{not json}"},
        {"", false, false, "Something went wrong"},
        {"Offline", false, false, "Offline"},
    };
    for (const Case& c : cases) {
        // The value is built as a JSON string holding the text, not as a parsed document, so
        // parseResult itself has to recognise JSON inside it. Text that does not parse becomes the
        // message as it stands. A blank or missing message is replaced according to the status:
        // the created text for success, the general failure text otherwise.
        const auto result = ZeltoHelpService::parseResult(boost::json::value(c.text), c.defaultStatus);
        EXPECT_EQ(result.status, c.status) << c.text;
        EXPECT_EQ(result.message, QString::fromUtf8(c.message)) << c.text;
    }
}
