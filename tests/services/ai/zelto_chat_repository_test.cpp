// The AI client over the real transport against a loopback back end: what it sends, how it reads the
// answers, and how bad answers, time-outs and a dead back end reach the caller.
#include "models/ai_chat/chat_errors.h"
#include "networks/network_test_support.h"
#include "services/ai/zelto_ai_config.h"
#include "services/ai/zelto_chat_repository.h"
#include "utils/json_read.h"

#include <boost/json/serialize.hpp>

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <atomic>
#include <exception>

namespace {

using network_tests::NetworkFixture;
using network_tests::Outcome;

// Runs a real repository and transport against one loopback server. Tests script an answer per
// method and path, drive a call with run(), then check both the outcome and the requests the
// server recorded. A test that does not script a path gets whatever the server does by default, so
// script the route before the call that needs it.
class ZeltoChatRepositoryTest : public NetworkFixture {
protected:
    void SetUp() override {
        // The token getter sits in the shared ZeltoAiConfig instance, not in the repository, so it
        // also serves repositories that a test creates for itself. For the same reason TearDown
        // has to put an empty getter back, or the token would carry over into later tests.
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok-ai"); });
        // The server is started first because configure() needs its address.
        backend.start();
        configure(backend.baseUrl());
        (void)transport();
    }
    void TearDown() override {
        backend.stop();
        ZeltoAiConfig::instance().setTokenGetter({});
    }

    // The failure's text, whatever its kind; empty when the task succeeded.
    template <class T>
    static QString failureText(const Outcome<T>& outcome) {
        // A null failure means success, and the check must come first: std::rethrow_exception with
        // a null pointer is undefined behaviour.
        if (!outcome.failure) {
            return {};
        }
        // An exception_ptr gives up its type only by being rethrown. Handlers are tried in order,
        // so the chat error comes first and yields its own message() rather than what(). Anything
        // that is not a std::exception either passes through and fails the test.
        try {
            std::rethrow_exception(outcome.failure);
        } catch (const ZeltoChatError& error) {
            return error.message();
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
    }

    // Takes the newest request to the path, so a test can send several in a row and check the
    // last. With no request it returns an empty object, which makes the comparison fail instead of
    // calling back() on an empty list.
    boost::json::object lastBody(const char* method, const char16_t* path) {
        const auto sent = backend.requestsTo(method, path);
        return sent.isEmpty() ? boost::json::object{} : json_read::parse(sent.back().body).as_object();
    }

    LoopbackServer backend;
    ZeltoChatRepository repository;
};

TEST_F(ZeltoChatRepositoryTest, SendsTheAiBodyWithTheBearerAndReadsTheReply) {
    // The reply is untidy on purpose: the balance is the text "41" and a bare "x" sits between two
    // block objects. The expectations below show the text read as the number 41 and the "x"
    // dropped, which leaves 2 blocks.
    backend.respondJson("POST", "/api/zelto-chat/chat", 200,
                        R"({"session_id":"s9","model":"gpt","balance":"41","suggested_mode":"maps",)"
                        R"("blocks":[{"type":"text","text":"Hello"},"x",{"type":"divider"}]})");
    const auto result = run(repository.send(QStringLiteral("Hi"), ChatMode::chat));
    ASSERT_TRUE(result.ok()) << failureText(result).toStdString();
    EXPECT_EQ(result.value->sessionId, QStringLiteral("s9"));
    EXPECT_EQ(result.value->blocks.size(), 2);
    EXPECT_EQ(result.value->balance, 41);
    const auto sent = backend.requestsTo("POST", u"/api/zelto-chat/chat");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().header("authorization"), QByteArray("Bearer tok-ai"));
    EXPECT_EQ(sent.front().header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(sent.front().header("accept"), QByteArray("application/json"));
    // An absent header also reads as empty here, so this accepts either no language-code header or
    // a blank one.
    EXPECT_TRUE(sent.front().header("language-code").isEmpty());
    // The comparison is on serialized text and boost::json keeps insertion order, so key order
    // counts too. A first message sends session_id as an explicit null and recent_messages as an
    // empty array; neither key is left out.
    EXPECT_EQ(boost::json::serialize(lastBody("POST", u"/api/zelto-chat/chat")),
              R"({"mode":"chat","message":"Hi","model":"auto","session_id":null,"recent_messages":[]})");

    // This answer carries no session_id, so the "keep" expected below can only come from the
    // options passed to send().
    backend.respondJson("POST", "/api/v1/zelto-agent/chat", 200, R"({"blocks":[]})");
    // The insight id is state on the repository, not an argument of send(), and it reaches the
    // agent body as insight_id.
    repository.setInsightId(QStringLiteral("ins"));
    ChatSendOptions agent;
    agent.useAgent = true;
    agent.sessionId = QStringLiteral("keep");
    // The mode argument is still passed for an agent send, but useAgent selects another path and a
    // body without a mode key.
    const auto agentResult = run(repository.send(QStringLiteral("Q"), ChatMode::law, agent));
    ASSERT_TRUE(agentResult.ok());
    EXPECT_EQ(agentResult.value->sessionId, QStringLiteral("keep"));
    const boost::json::object agentBody = lastBody("POST", u"/api/v1/zelto-agent/chat");
    EXPECT_EQ(agentBody.at("insight_id"), "ins");
    EXPECT_EQ(agentBody.at("channel"), "app");
    EXPECT_FALSE(agentBody.contains("mode"));
}

TEST_F(ZeltoChatRepositoryTest, BadRepliesFailWithTheirOwnErrorsNeverAsText) {
    // Each row is a status, a body and the expected failure, where "json" is a marker for a
    // JsonReadError and not a message. The last three rows must succeed: blocks given as an object
    // instead of an array, a text of 1 MiB, and a payload nested nine objects deep below its own
    // braces. They guard against a reader that turns odd, large or deep content into an error.
    const struct {
        int status;
        std::string body;
        const char* failure;  // empty: a result
    } rows[] = {
        {503, R"({"message":"down"})", "Zelto Chat HTTP 503: {\"message\":\"down\"}"},
        {200, "[1,2]", "json"},
        {200, "not json", "json"},
        {200, R"({"blocks":{"type":"text"}})", ""},
        {200, R"({"blocks":[{"type":"text","text":")" + std::string(1 << 20, 'a') + R"("}]})", ""},
        {200, R"({"blocks":[{"type":"actions","actions":[{"payload":{"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":1}}}}}}}}}}]}]})", ""},
    };
    for (const auto& row : rows) {
        backend.respond("POST", "/api/zelto-chat/chat", row.status, QByteArray::fromStdString(row.body));
        const auto result = run(repository.send(QStringLiteral("Hi"), ChatMode::chat));
        // One body is over 1 MiB, so the label keeps its first 60 characters to leave a failure
        // message readable.
        const std::string label = row.body.substr(0, 60);
        if (*row.failure == '\0') {
            ASSERT_TRUE(result.ok()) << label << failureText(result).toStdString();
            continue;
        }
        ASSERT_FALSE(result.ok()) << label;
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address.
        if (std::string_view(row.failure) == "json") {
            // Parser failures are checked by type, since their wording belongs to the JSON reader.
            // The HTTP failure is checked by its full text, which holds the status and the raw
            // body.
            EXPECT_THROW(std::rethrow_exception(result.failure), json_read::JsonReadError) << label;
        } else {
            EXPECT_EQ(failureText(result), QString::fromUtf8(row.failure));
        }
    }
}

TEST_F(ZeltoChatRepositoryTest, ARequestPastSixtySecondsTimesOutOnTheClock) {
    // Atomic because the handler polls the flag while the test sets it.
    std::atomic<bool> released{false};
    backend.on("POST", "/api/zelto-chat/chat", [&released](const RecordedRequest&) {
        // The hold is bounded at 4000 steps of 2 ms, about 8 seconds, so the handler returns even
        // if the flag is never set.
        for (int waited = 0; !released.load() && waited < 4000; ++waited) {
            QThread::msleep(2);
        }
        return ScriptedResponse::json(200, R"({"blocks":[]})");
    });
    // run() would wait for the end of the call. Here the task settles a shared outcome instead,
    // which leaves the test free to move the manual clock while the request is still open.
    auto outcome = std::make_shared<SharedOutcome<ChatSendResult>>();
    SharedOutcome<ChatSendResult>::settleFrom(outcome, repository.send(QStringLiteral("Hi"), ChatMode::chat));
    // The clock may move only once the request has reached the server; moved earlier, it could
    // pass the bound before the request was under way.
    ASSERT_TRUE(backend.waitForRequests(1));
    // Stopping one millisecond short and then adding that millisecond pins the bound exactly: a
    // shorter time-out settles too early, a longer one never settles within the second step.
    clock.advance(ZeltoChatRepository::kDefaultTimeout - std::chrono::milliseconds(1));
    // Gives the event loop a turn, so that a time-out firing too early would show up in the next
    // check.
    QTest::qWait(5);
    EXPECT_FALSE(outcome->isSettled());
    clock.advance(std::chrono::milliseconds(1));
    // Moving the clock does not settle the outcome by itself; the event loop has to run for the
    // task to see the time-out.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
    const auto result = network_tests::drive(SharedOutcome<ChatSendResult>::wait(outcome), clock);
    EXPECT_EQ(result.networkError().code(), QStringLiteral("request_timeout"));
    // The handler reads the flag by reference from this function's stack. It is released and given
    // 20 ms, ten of its polling steps, to return before the test ends.
    released = true;
    QTest::qWait(20);
}

TEST_F(ZeltoChatRepositoryTest, ASendOutlivesTheInstanceThatStartedIt) {
    backend.respondJson("POST", "/api/zelto-chat/chat", 200, R"({"blocks":[{"type":"text","text":"Late"}]})");
    // This repository is separate from the fixture's, so that it can be destroyed while its call
    // is running.
    auto owner = std::make_unique<ZeltoChatRepository>();
    auto outcome = std::make_shared<SharedOutcome<ChatSendResult>>();
    SharedOutcome<ChatSendResult>::settleFrom(outcome, owner->send(QStringLiteral("Hi"), ChatMode::chat));
    // The owner goes before the outcome is awaited, so the rest of the send has to work without
    // the repository's members. A send that reached back into its instance would use freed memory
    // here.
    owner.reset();
    const auto result = network_tests::drive(SharedOutcome<ChatSendResult>::wait(outcome), clock);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value->blocks.size(), 1);
}

TEST_F(ZeltoChatRepositoryTest, ADeadBackEndFailsAsANetworkErrorAndTheFixedValueCallsStayQuiet) {
    // Stopping the server after configure() keeps the address valid in form but leaves nobody
    // listening on it.
    backend.stop();
    // A send reports the dead server to its caller as a network error with a code. The calls below
    // meet the same dead server but succeed with a fixed value: disabled credits or an empty list.
    EXPECT_FALSE(run(repository.send(QStringLiteral("Hi"), ChatMode::chat)).networkError().code().isEmpty());
    const auto credits = run(repository.getCredits());
    ASSERT_TRUE(credits.ok());
    EXPECT_EQ(*credits.value, CreditInfo::disabled());
    EXPECT_TRUE(run(repository.listModels()).value->isEmpty());
    EXPECT_TRUE(run(repository.listModes()).value->isEmpty());
    EXPECT_TRUE(run(repository.listImageTypes()).value->isEmpty());
}

TEST_F(ZeltoChatRepositoryTest, AbsoluteAddressesAreRefusedBeforeAnythingIsSent) {
    // The rows are a full URL, an address that starts with two slashes and would name a host, and
    // a path with a single leading slash. All three must be refused, even though the first and
    // last point at the configured server. The QString around the first keeps one element type in
    // the list, should the + yield a string builder.
    for (const QString& path : {QString(backend.baseUrl() + QStringLiteral("/api/zelto-chat/chat")),
                                QStringLiteral("//127.0.0.1/x"), QStringLiteral("/api/zelto-chat/chat")}) {
        const auto result = run(repository.getRequest(path));
        EXPECT_FALSE(result.ok()) << path.toStdString();
        EXPECT_THROW(std::rethrow_exception(result.failure), ZeltoChatStateError);
    }
    // The zero count shows that the refusal comes before the transport; a check made on the answer
    // would have left requests here.
    EXPECT_EQ(backend.requestCount(), 0);
}

TEST_F(ZeltoChatRepositoryTest, ListsAndTheirFixedValues) {
    // The bare 3 between the two rows is skipped rather than failing the list, so two
    // conversations remain and index 1 is c2.
    backend.respondJson("GET", "/api/zelto-chat/conversations", 200,
                        R"({"conversations":[{"id":"c1","title":"Marina"},3,{"id":"c2","mode":"maps"}]})");
    // The true argument is what adds scope=agent to the query, checked below.
    const auto rows = run(repository.listConversations(true));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value->size(), 2);
    EXPECT_EQ(rows.value->at(1).mode, ChatMode::maps);
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().rawQuery), QStringLiteral("scope=agent"));

    // The id has a space and the answer's conversation has no id at all. The route must still
    // match once the id has been through the URL, and the id asked for fills the gap in the
    // result.
    backend.respondJson("GET", "/api/zelto-chat/conversations/a b", 200,
                        R"({"conversation":{"mode":"law"},"messages":[{"role":"user","text":"Q"}]})");
    const auto detail = run(repository.getConversation(QStringLiteral("a b")));
    ASSERT_TRUE(detail.ok() && detail.value->has_value());
    EXPECT_EQ((*detail.value)->id, QStringLiteral("a b"));
    EXPECT_EQ((*detail.value)->messages.size(), 1);
    // A missing conversation is a successful call with an empty optional, not a failure, so
    // callers have to test has_value() as well as ok().
    backend.respondJson("GET", "/api/zelto-chat/conversations/gone", 404, "{}");
    EXPECT_FALSE(run(repository.getConversation(QStringLiteral("gone"))).value->has_value());

    backend.respondJson("GET", "/api/zelto-chat/credits", 200, R"({"enabled":true,"balance":"5","monthly_allowance":100})");
    EXPECT_EQ(*run(repository.getCredits()).value, (CreditInfo{true, 5, 100}));
    // An array where an object is expected gives the same disabled credits as a dead server, not
    // an error.
    backend.respondJson("GET", "/api/zelto-chat/credits", 200, "[]");
    EXPECT_EQ(*run(repository.getCredits()).value, CreditInfo::disabled());
    backend.respondJson("GET", "/api/zelto-chat/models", 200, R"({"models":[{"key":"auto"}]})");
    EXPECT_EQ(run(repository.listModels()).value->size(), 1);
    // The body is a usable list, but the 500 status wins and the result is empty.
    backend.respondJson("GET", "/api/zelto-chat/image-types", 500, R"({"types":[{"key":"a"}]})");
    EXPECT_TRUE(run(repository.listImageTypes()).value->isEmpty());
    // The id arrives as the text "3" and is read as a number.
    backend.respondJson("GET", "/api/zelto-chat/saved", 200, R"({"items":[{"id":"3","type":"conversation"}]})");
    EXPECT_EQ(run(repository.listSaved()).value->at(0).id, 3);
}

TEST_F(ZeltoChatRepositoryTest, SavesAndDeletesWithTheAnswerChecked) {
    // Saving counts 201 as success. A refusal such as the 422 below comes back as the value false,
    // not as an exception, unlike the deletes further down.
    backend.respondJson("POST", "/api/zelto-chat/saved", 201, "{}");
    EXPECT_TRUE(*run(repository.saveItem(QStringLiteral("s1"), QStringLiteral("T"), {{"k", 1}})).value);
    EXPECT_EQ(boost::json::serialize(lastBody("POST", u"/api/zelto-chat/saved")),
              R"({"type":"conversation","ref_id":"s1","title":"T","payload":{"k":1}})");
    backend.respondJson("POST", "/api/zelto-chat/saved", 422, "{}");
    EXPECT_FALSE(*run(repository.saveItem(QStringLiteral("s1"), QStringLiteral("T"), {})).value);

    backend.respondJson("DELETE", "/api/zelto-chat/conversations/c1", 200, "{}");
    EXPECT_TRUE(run(repository.deleteConversation(QStringLiteral("c1"))).ok());
    // A failed delete does throw, with a text per kind of item that names the status. The three
    // cases below pin the wording for conversations, saved items and attachments.
    backend.respondJson("DELETE", "/api/zelto-chat/conversations/c2", 500, "{}");
    EXPECT_EQ(failureText(run(repository.deleteConversation(QStringLiteral("c2")))),
              QStringLiteral("Conversation delete failed (500)."));
    backend.respondJson("DELETE", "/api/zelto-chat/saved/7", 404, "{}");
    EXPECT_EQ(failureText(run(repository.deleteSaved(7))), QStringLiteral("Saved item delete failed (404)."));
    backend.respondJson("DELETE", "/api/v1/zelto-agent/attachments/a1", 403, "{}");
    EXPECT_EQ(failureText(run(repository.deleteAgentAttachment(QStringLiteral("a1")))),
              QStringLiteral("Attachment delete failed (403)."));
}

TEST_F(ZeltoChatRepositoryTest, UploadsAnAttachmentAsMultipart) {
    // The answer names no file, so the result's name falls back to "Attachment" and not to the
    // uploaded brochure.pdf.
    backend.respondJson("POST", "/api/v1/zelto-agent/attachments", 201, R"({"attachment":{"id":"a9"}})");
    const auto uploaded = run(repository.uploadAgentAttachment("%PDF-1.4", QStringLiteral("brochure.pdf"), QStringLiteral("s1")));
    ASSERT_TRUE(uploaded.ok()) << failureText(uploaded).toStdString();
    EXPECT_EQ(uploaded.value->id, QStringLiteral("a9"));
    EXPECT_EQ(uploaded.value->name, QStringLiteral("Attachment"));
    const RecordedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.header("authorization"), QByteArray("Bearer tok-ai"));
    // Only the start is compared, because a multipart content type goes on with a boundary
    // parameter.
    EXPECT_TRUE(sent.header("content-type").startsWith("multipart/form-data"));
    EXPECT_TRUE(sent.body.contains("name=\"session_id\""));
    EXPECT_TRUE(sent.body.contains("filename=\"brochure.pdf\""));

    // A 200 is not enough: the attachment must be an object, and the bare text "a9" makes the
    // upload fail.
    backend.respondJson("POST", "/api/v1/zelto-agent/attachments", 200, R"({"attachment":"a9"})");
    EXPECT_FALSE(run(repository.uploadAgentAttachment("x", QStringLiteral("a.txt"), std::nullopt)).ok());
    backend.respondJson("POST", "/api/v1/zelto-agent/attachments", 413, "{}");
    EXPECT_EQ(failureText(run(repository.uploadAgentAttachment("x", QStringLiteral("a.txt"), std::nullopt))),
              QStringLiteral("Attachment upload failed (413)."));
}

// A back end that reads the whole upload, sends its answer's head and then holds the body back.
class HeadThenSilence {
public:
    // The server shares the test's event loop, so it makes progress only while the test pumps
    // events. Listening without a port lets the system choose a free one, which baseUrl() then
    // reads.
    HeadThenSilence() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One signal can stand for several waiting connections, so the loop drains them until
            // the call returns null.
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // An upload may arrive in pieces. The bytes add up across signals and the
                    // whole buffer is checked again each time. The buffer belongs to the server
                    // and not to the socket, so one instance is good for one request.
                    m_received += socket->readAll();
                    const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
                    // Header names ignore case, so the search runs on a lower-case copy; the
                    // positions it finds are then used on the original bytes.
                    const qsizetype lengthAt = m_received.toLower().indexOf("content-length:");
                    // Returns until the whole head and its length are in. The flag keeps later
                    // bytes from causing a second answer.
                    if (m_answered || headEnd < 0 || lengthAt < 0) {
                        return;
                    }
                    const qsizetype lineEnd = m_received.indexOf("\r\n", lengthAt);
                    // 15 is the length of "content-length:". For "Content-Length: 42" the slice is
                    // " 42", trimmed to 42.
                    const qint64 length = m_received.mid(lengthAt + 15, lineEnd - lengthAt - 15).trimmed().toLongLong();
                    // The body starts 4 bytes after headEnd, past the blank line. With headEnd at
                    // 200 and a length of 300, the answer goes out once 504 bytes are in.
                    if (m_received.size() - (headEnd + 4) >= length) {
                        m_answered = true;
                        // The head promises 64 bytes of body but a single "{" follows and the
                        // socket stays open. The client therefore has a status and headers, yet
                        // can neither finish the body nor see the connection close.
                        socket->write("HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nContent-Length: 64\r\n\r\n{");
                        socket->flush();
                    }
                });
            }
        });
    }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    [[nodiscard]] bool answered() const { return m_answered; }

private:
    QTcpServer m_server;
    QByteArray m_received;
    bool m_answered = false;
};

// The same set-up as the first fixture, with the stalling server in place of the scripted one. The
// server listens from its constructor, so its port is known when SetUp reads it.
class ZeltoChatUploadAnswerTest : public NetworkFixture {
protected:
    void SetUp() override {
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok-ai"); });
        configure(server.baseUrl());
        (void)transport();
    }
    void TearDown() override { ZeltoAiConfig::instance().setTokenGetter({}); }

    HeadThenSilence server;
};

TEST_F(ZeltoChatUploadAnswerTest, AnAnswerThatStopsAfterItsHeadEndsAtTheClientsTimeOut) {
    ZeltoChatRepository repository;
    auto outcome = std::make_shared<SharedOutcome<AgentAttachmentInfo>>();
    SharedOutcome<AgentAttachmentInfo>::settleFrom(
        outcome, repository.uploadAgentAttachment("%PDF-1.4", QStringLiteral("a.pdf"), std::nullopt));
    // Pumping is required here, since the server answers from this same event loop.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return server.answered(); }));
    // Lets the client take in the head, so that the time-out strikes while it is reading the body
    // and not while it waits for an answer.
    QTest::qWait(20);
    // The manual clock has stood still since the upload began, so the full bound is still ahead.
    // The last millisecond is added separately to find its exact end.
    clock.advance(ZeltoChatRepository::kDefaultTimeout - std::chrono::milliseconds(1));
    QTest::qWait(20);
    EXPECT_FALSE(outcome->isSettled()) << "the answer's own bound has not passed yet";
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
    // What matters is that the upload ends in a failure despite its 201; the kind of failure is
    // left open.
    EXPECT_TRUE(outcome->settledFailure() != nullptr);
}

TEST_F(ZeltoChatRepositoryTest, AgentProfileCapabilitiesAndActions) {
    // An explicit null profile is a valid answer, while a missing profile key or ok set to false
    // is an invalid one. A bad status has a text of its own.
    const struct {
        int status;
        const char* body;
        const char* failure;
    } profiles[] = {
        {200, R"({"ok":true,"profile":null})", ""},
        {200, R"({"ok":false})", "Invalid profile response"},
        {200, R"({"ok":true})", "Invalid profile response"},
        {503, "{}", "Agent profile unavailable"},
        {200, R"({"ok":true,"profile":{"display_name":" Nora "}})", ""},
    };
    for (const auto& row : profiles) {
        backend.respondJson("GET", "/api/v1/zelto-agent/profile", row.status, row.body);
        EXPECT_EQ(failureText(run(repository.agentProfile())), QString::fromUtf8(row.failure)) << row.body;
    }
    // The server still holds the last row's answer, so this call reads " Nora " and shows the name
    // trimmed.
    EXPECT_EQ(run(repository.agentProfile()).value->value().displayName, QStringLiteral("Nora"));

    // The second capability has no prompt and is dropped, which leaves one.
    backend.respondJson("GET", "/api/v1/zelto-agent/capabilities", 200,
                        R"({"capabilities":[{"key":"k","label":"L","prompt":"P"},{"key":"k2","label":"L2"}]})");
    const auto capabilities = run(repository.agentCapabilities());
    ASSERT_TRUE(capabilities.ok());
    EXPECT_EQ(capabilities.value->size(), 1);
    EXPECT_TRUE(QString::fromUtf8(backend.lastRequest().rawQuery).startsWith(QStringLiteral("platform=windows")));

    // The action id has a space, which must survive the trip through the URL. The block has a type
    // but no text and still counts.
    backend.respondJson("POST", "/api/v1/zelto-agent/actions/act 1/approve", 200, R"({"blocks":[{"type":"text"}]})");
    EXPECT_EQ(run(repository.approveAgentAction(QStringLiteral("act 1"))).value->size(), 1);
    EXPECT_EQ(lastBody("POST", u"/api/v1/zelto-agent/actions/act 1/approve").at("platform"), "windows");
    backend.respondJson("POST", "/api/v1/zelto-agent/actions/act/reject", 409, "{}");
    EXPECT_EQ(failureText(run(repository.rejectAgentAction(QStringLiteral("act")))), QStringLiteral("Rejection failed (409)."));
    // A rejection has no body at all: not the JSON text null, and no content type for one.
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());
    EXPECT_FALSE(backend.lastRequest().hasHeader("content-type"));
}

TEST_F(ZeltoChatRepositoryTest, VoiceAvailabilityStartAndHeartbeat) {
    backend.respondJson("GET", "/api/zelto-chat/voice/availability", 200, R"({"available":false})");
    EXPECT_FALSE(*run(repository.aiVoiceAvailable()).value);
    // A 403 is a failure with its own text, whereas available set to false above is an ordinary
    // answer.
    backend.respondJson("GET", "/api/v1/zelto-agent/voice/availability", 403, "{}");
    EXPECT_EQ(failureText(run(repository.agentVoiceAvailable())), QStringLiteral("Voice is not available for this account."));

    // The answer names no time limit, so the 600 seconds checked below are the client's default.
    backend.respondJson("POST", "/api/zelto-chat/voice/sessions", 201, R"({"session_id":"v1","sdp":" v=0\r\n"})");
    const auto connected = run(repository.connectAiVoice(QStringLiteral("ar"), QStringLiteral("v=0 offer")));
    ASSERT_TRUE(connected.ok()) << failureText(connected).toStdString();
    EXPECT_EQ(connected.value->maxSeconds, 600);
    EXPECT_EQ(boost::json::serialize(lastBody("POST", u"/api/zelto-chat/voice/sessions")),
              R"({"sdp":"v=0 offer","language":"ar","client_lease":true})");
    // An unreadable answer here becomes a text fit for the user, where send() lets the
    // JsonReadError through.
    backend.respondJson("POST", "/api/zelto-chat/voice/sessions", 201, "not json");
    EXPECT_EQ(failureText(run(repository.connectAiVoice(QStringLiteral("en"), QStringLiteral("o")))),
              QStringLiteral("Voice is currently unavailable. You can continue with text."));
    // The server's own message is not shown; the client puts its wording for the daily limit in
    // its place.
    backend.respondJson("POST", "/api/zelto-chat/voice/sessions", 429, R"({"message":"Daily voice session limit reached."})");
    EXPECT_EQ(failureText(run(repository.connectAiVoice(QStringLiteral("en"), QStringLiteral("o")))),
              QStringLiteral("Your daily voice session limit has been reached. Try again tomorrow."));

    // A heartbeat that meets a 500 or a 404 still succeeds, so a passing server fault does not end
    // a call. The 410 below is the status that does fail it.
    for (const int status : {500, 404, 200}) {
        backend.respondJson("POST", "/api/v1/zelto-agent/voice/sessions/v1/heartbeat", status, "{}");
        EXPECT_TRUE(run(repository.heartbeatVoice(QStringLiteral("v1"), true)).ok()) << status;
        EXPECT_TRUE(backend.lastRequest().body.isEmpty()) << status;
    }
    backend.respondJson("POST", "/api/v1/zelto-agent/voice/sessions/v1/heartbeat", 410, "{}");
    EXPECT_EQ(failureText(run(repository.heartbeatVoice(QStringLiteral("v1"), true))),
              QStringLiteral("Voice could not connect. Please check your connection and try again."));
    // No DELETE route is scripted in this test, yet the disconnect succeeds. The recorded method
    // proves that the request was still sent.
    EXPECT_TRUE(run(repository.disconnectAiVoice(QStringLiteral("v1"))).ok());
    EXPECT_EQ(backend.lastRequest().method, QByteArray("DELETE"));
}

}  // namespace

namespace {

// An edge server that never answers in time and the primary server behind it, which does.
class ZeltoChatFailoverTest : public network_tests::NetworkFixture {
protected:
    void SetUp() override {
        ZeltoAiConfig::instance().setTokenGetter([] { return QStringLiteral("tok-ai"); });
        for (LoopbackServer* server : {&primary, &backup}) {
            server->start();
        }
        // The fourth address is the one tried first, and the backup's comes after it. The failover
        // tests rest on this order.
        configure(backup.baseUrl(), {}, {}, primary.baseUrl() + QStringLiteral("/api"));
        (void)transport();
        for (const char* method : {"GET", "POST"}) {
            // Holds back every GET and POST under /api/ until TearDown releases it, for at most
            // about 8 seconds.
            primary.onPrefix(method, QStringLiteral("/api/"), [this](const RecordedRequest&) {
                for (int waited = 0; !released.load() && waited < 4000; ++waited) {
                    QThread::msleep(2);
                }
                return ScriptedResponse::json(500, "{}");
            });
        }
        backup.respondJson("GET", "/api/zelto-chat/conversations", 200, R"({"conversations":[{"id":"b1"}]})");
        // The backup could answer the chat POST as well, so when it receives none, that is the
        // client's choice and not a missing route.
        backup.respondJson("POST", "/api/zelto-chat/chat", 200, R"({"blocks":[]})");
    }
    void TearDown() override {
        // Release comes before stop, with 20 ms between them, so the held handlers can return
        // while their servers still exist.
        released = true;
        QTest::qWait(20);
        primary.stop();
        backup.stop();
        ZeltoAiConfig::instance().setTokenGetter({});
    }

    // Starts `task`, lets the primary's attempt run out on the clock, and waits for the outcome.
    template <class T>
    network_tests::Outcome<T> pastTheBound(QCoro::Task<T> task) {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        SharedOutcome<T>::settleFrom(outcome, std::move(task));
        EXPECT_TRUE(primary.waitForRequests(primary.requestCount() + 1));
        // One full bound ends the primary's attempt. The clock is not moved again, so a second
        // attempt has its whole time left to succeed.
        clock.advance(ZeltoChatRepository::kDefaultTimeout);
        EXPECT_TRUE(network_tests::pumpUntil([&] { return outcome->isSettled(); }));
        return network_tests::drive(SharedOutcome<T>::wait(outcome), clock);
    }

    LoopbackServer primary;
    LoopbackServer backup;
    std::atomic<bool> released{false};
    ZeltoChatRepository repository;
};

TEST_F(ZeltoChatFailoverTest, AGetPastItsBoundMovesToTheNextServer) {
    // A GET can be repeated without changing anything on a server, so the time-out moves it on to
    // the backup, whose row b1 proves where the answer came from.
    const auto rows = pastTheBound(repository.listConversations());
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value->size(), 1);
    EXPECT_EQ(rows.value->front().id, QStringLiteral("b1"));
}

TEST_F(ZeltoChatFailoverTest, APostPastItsBoundFailsWithoutMovingOn) {
    const auto sent = pastTheBound(repository.send(QStringLiteral("Hi"), ChatMode::chat));
    // The primary may already have acted on a POST that timed out, and sending it again could post
    // the message twice. The caller gets the time-out instead.
    EXPECT_EQ(sent.networkError().code(), QStringLiteral("request_timeout"));
    EXPECT_TRUE(backup.requestsTo("POST", u"/api/zelto-chat/chat").isEmpty());
}

}  // namespace
