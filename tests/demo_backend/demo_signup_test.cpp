// zelto_demo_backend's sign-up road: a new contact's code asks for a profile, the multipart registration
// creates an agent who can sign in, oversized files are turned down with 413, and the agent's documents
// can be uploaded, listed and deleted.
#include "demo_backend_process.h"

#include <QHttpMultiPart>

using namespace demo_backend_tests;

namespace {

// Runs sign-up requests against a backend process that belongs to one test: gtest builds a new
// fixture for each test, and a failed assertion in SetUp keeps the test body from running. Plain
// JSON requests go through the process object's post and call, while forms with files go through
// multipart(), which blocks until the reply ends and hands back the same Answer type.
// registration() supplies the form fields. Inside a test the order of requests matters, because
// later ones use the challenge, token, account or document ids that earlier ones produced.
class DemoSignUp : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(backend.started()) << backend.output().toStdString(); }

    // Sends a form to a path below /api/ and waits for the reply. Text fields come first, then the
    // files, and a non-empty token is sent as a bearer header. The caller gets status and body
    // even when the request fails, so it has to check the status itself.
    Answer multipart(const QString& path, const QList<QPair<QString, QString>>& fields,
                     const QList<QPair<QString, QByteArray>>& files, const QString& token = {}) {
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            body->append(part);
        }
        for (const auto& [name, bytes] : files) {
            QHttpPart part;
            // arg() replaces both %1 marks with the one name, so a file field called
            // provider_document_0 is sent with the file name provider_document_0.pdf, whatever its
            // bytes are.
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"; filename=\"%1.pdf\"").arg(name));
            part.setBody(bytes);
            body->append(part);
        }
        QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/") + path));
        if (!token.isEmpty()) {
            request.setRawHeader("authorization", "Bearer " + token.toUtf8());
        }
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        // The network manager does not take ownership of the multipart body, and the upload reads
        // from it while the loop runs. As a child of the reply it lives as long as the request and
        // is deleted with it.
        body->setParent(reply.get());
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Ends the wait after 15 seconds if the reply has not finished. The loop is the timer's
        // context object, so a timer still pending when this function returns does not fire into a
        // destroyed loop.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer;
        // Without an HTTP status, as after a failed connection, the attribute is an invalid
        // QVariant and toInt() gives 0, which matches none of the statuses the tests expect.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        return answer;
    }

    // Gives the fields of one valid registration; callers vary just the e-mail and the phone
    // number. The two document ids and the attachment_count of 2 stay the same however many files
    // the caller passes to multipart().
    static QList<QPair<QString, QString>> registration(const QString& email, const QString& phone) {
        return {{QStringLiteral("first_name"), QStringLiteral("Sara")},
                {QStringLiteral("last_name"), QStringLiteral("Nasser")},
                {QStringLiteral("username"), QStringLiteral("loyw3v2805")},
                {QStringLiteral("user_type"), QStringLiteral("provider")},
                {QStringLiteral("contact_number"), phone},
                {QStringLiteral("email"), email},
                {QStringLiteral("password"), QStringLiteral("Hx7#kPq2@Lm9^Tz4")},
                {QStringLiteral("login_type"), QStringLiteral("app_account")},
                {QStringLiteral("status"), QStringLiteral("1")},
                {QStringLiteral("providertype_id"), QStringLiteral("4")},
                {QStringLiteral("service_zones"), QStringLiteral("1")},
                {QStringLiteral("document_id[0]"), QStringLiteral("1")},
                {QStringLiteral("document_id[1]"), QStringLiteral("2")},
                {QStringLiteral("attachment_count"), QStringLiteral("2")}};
    }

    DemoBackendProcess backend;
    QNetworkAccessManager network;
};

TEST_F(DemoSignUp, ANewContactIsAskedForAProfile) {
    const boost::json::object start =
        backend.post(QStringLiteral("auth/otp/start"),
                     {{"type", "phone"}, {"to", "+971509990001"}, {"channel", "sms"}, {"purpose", "signup"}})
            .object();
    EXPECT_EQ(start.at("account_exists"), boost::json::value(false));
    // Verification needs the challenge_id from the start answer, the code the backend issued for
    // it, and the same phone number again.
    const Answer verified = backend.post(QStringLiteral("auth/otp/verify"),
                                         {{"challenge_id", start.at("challenge_id")},
                                          {"code", backend.oneTimeCode().toStdString()},
                                          {"to", "+971509990001"}});
    // Stops here on another status, since at() below would throw on a body without the expected
    // key.
    ASSERT_EQ(verified.status, 200) << verified.body.toStdString();
    EXPECT_EQ(verified.object().at("requires_profile"), boost::json::value(true));
    // This request and the next carry no token: the lists a sign-up form needs must be readable
    // before an account exists.
    EXPECT_EQ(backend.call("GET", QStringLiteral("type-list?type=provider")).status, 200);
    const boost::json::object types = backend.call("GET", QStringLiteral("document-list?type=provider_document")).object();
    // The three document types fit the ids used in the next test: 1 and 2 at registration, 3 in
    // the later upload.
    EXPECT_EQ(types.at("data").as_array().size(), 3u);
}

TEST_F(DemoSignUp, ARegisteredAgentSignsInAndManagesDocuments) {
    const Answer registered = multipart(QStringLiteral("register"),
                                        registration(QStringLiteral("sara@new.example"), QStringLiteral("+971509990002")),
                                        {{QStringLiteral("provider_document_0"), "ID"},
                                         {QStringLiteral("provider_document_1"), "CARD"}});
    ASSERT_EQ(registered.status, 200) << registered.body.toStdString();
    const boost::json::object account = registered.object().at("data").as_object();
    const QString token = QString::fromStdString(std::string(account.at("api_token").as_string()));
    EXPECT_FALSE(token.isEmpty());
    // The same e-mail again is refused.
    EXPECT_EQ(multipart(QStringLiteral("register"),
                        registration(QStringLiteral("SARA@new.example"), QStringLiteral("+971509990003")), {})
                  .status,
              422);
    // The generated password signs the new agent in.
    const Answer login =
        backend.post(QStringLiteral("login"), {{"email", "sara@new.example"}, {"password", "Hx7#kPq2@Lm9^Tz4"}});
    EXPECT_EQ(login.status, 200) << login.body.toStdString();

    boost::json::object list = backend.call("GET", QStringLiteral("provider-document-list"), {}, token).object();
    ASSERT_EQ(list.at("data").as_array().size(), 2u) << "the registration's documents wait for review";
    EXPECT_EQ(list.at("data").as_array().at(0).as_object().at("verification_status"), boost::json::value("pending"));

    // An empty id asks for a new document instead of a change to an existing one, which the list
    // confirms by growing from 2 entries to 3.
    const Answer saved = multipart(QStringLiteral("provider-document-save"),
                                   {{QStringLiteral("id"), QString()},
                                    {QStringLiteral("provider_id"), QString::number(account.at("id").as_int64())},
                                    {QStringLiteral("document_id"), QStringLiteral("3")},
                                    {QStringLiteral("is_verified"), QStringLiteral("0")}},
                                   {{QStringLiteral("provider_document"), "LICENCE"}}, token);
    ASSERT_EQ(saved.status, 200) << saved.body.toStdString();
    list = backend.call("GET", QStringLiteral("provider-document-list"), {}, token).object();
    ASSERT_EQ(list.at("data").as_array().size(), 3u);
    // The id is read from the current list rather than assumed. Deleting that entry must bring the
    // count from 3 back to 2.
    const std::int64_t first = list.at("data").as_array().at(0).as_object().at("id").as_int64();
    EXPECT_EQ(backend.call("POST", QStringLiteral("provider-document-delete/") + QString::number(first), {}, token).status,
              200);
    list = backend.call("GET", QStringLiteral("provider-document-list"), {}, token).object();
    EXPECT_EQ(list.at("data").as_array().size(), 2u);
    // Another agent sees none of them.
    EXPECT_EQ(backend.call("GET", QStringLiteral("provider-document-list"), {}, backend.signIn(kAgentEmail))
                  .object()
                  .at("data")
                  .as_array()
                  .size(),
              0u);
}

TEST_F(DemoSignUp, AnOversizedFileIsTurnedDownWith413) {
    // 5 * 1024 * 1024 + 1 is 5,242,881 bytes, one more than 5 MiB. The other fields are those of a
    // valid registration, which leaves the size as the reason for the refusal.
    const Answer refused = multipart(QStringLiteral("register"),
                                     registration(QStringLiteral("big@new.example"), QStringLiteral("+971509990004")),
                                     {{QStringLiteral("provider_document_0"), QByteArray(5 * 1024 * 1024 + 1, 'x')}});
    EXPECT_EQ(refused.status, 413);
    // Nothing was created.
    EXPECT_EQ(backend.post(QStringLiteral("login"), {{"email", "big@new.example"}, {"password", "Hx7#kPq2@Lm9^Tz4"}}).status,
              422);
}

}  // namespace
