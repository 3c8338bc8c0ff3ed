// Tests for the account requests, the logout action, registration and the hosted user document.
#include "account_test_support.h"

#include "networks/network_utils.h"
#include "locale/main.h"
#include "networks/rest_apis_hosted_user.h"
#include "networks/rest_apis_registration.h"
#include "platform/errors.h"
#include "support/fakes/fake_hosted_services.h"

#include <QFile>
#include <QTemporaryDir>

using namespace account_tests;

namespace {

// Nobody is signed in at the start. Tests that need a session call signIn themselves, and the
// others run without a token.
class AccountApiTest : public AccountFixture {};

// Usage tracking at sign-out, as the app wires it: it sends what it still has ("app-blocks" stands in
// for any request a page or a service starts meanwhile).
QCoro::Task<void> sendWhatIsLeft(int* calls) {
    // Counted before the request starts, so the call is recorded even if the request then fails.
    ++*calls;
    QCoro::Task<HttpResponse> sending = network_utils::buildHttpResponse(QStringLiteral("app-blocks"));
    (void)co_await std::move(sending);
}

// Rethrowing is how the text is reached, since an exception_ptr gives no direct access to its
// object. The pointer must not be null, because rethrowing a null one is undefined. Exceptions not
// derived from std::exception pass through to the caller.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
}

}  // namespace

TEST_F(AccountApiTest, ASignInAnswerWithoutDataIsSomethingWentWrong) {
    // The status is 200 and the body is valid JSON, so it is the absent data member that makes the
    // sign-in fail.
    backend.respondJson("POST", QStringLiteral("/api/login"), 200, R"({"message":"ok"})");
    const auto outcome = run(rest_apis::loginUser(boost::json::object{{"email", "a@b"}, {"password", "p"}}));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(failureText(outcome.failure), QStringLiteral("Something Went Wrong"));
}

TEST_F(AccountApiTest, UserDetailNeedsDataAndAlwaysClearsTheBusyFlag) {
    // The id arrives as the text "42" and is still read as the number 42. The name in the third
    // answer below gets no such leniency: a number there fails the whole read.
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200, R"({"data":{"id":"42","first_name":"Sara"}})");
    const auto detail = run(rest_apis::getUserDetail(42));
    ASSERT_TRUE(detail.ok());
    EXPECT_EQ(detail.value->data.id, 42);
    EXPECT_EQ(backend.lastRequest().queryItem(u"id"), QStringLiteral("42"));
    EXPECT_FALSE(store().isLoading());

    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200, R"({"message":"gone"})");
    EXPECT_FALSE(run(rest_apis::getUserDetail(42)).ok());
    backend.respondJson("GET", QStringLiteral("/api/user-detail"), 200, R"({"data":{"first_name":5}})");
    EXPECT_FALSE(run(rest_apis::getUserDetail(42)).ok()) << "a wrongly typed field fails the whole answer";
    // Checked after two failed reads, one without data and one with a wrong type, so the flag is
    // shown to be cleared on the error path too.
    EXPECT_FALSE(store().isLoading());
}

TEST_F(AccountApiTest, IdsInPathsArePercentEncoded) {
    // One answer serves all the paths this test calls, because only the recorded request matters
    // here.
    backend.onPrefix("*", QStringLiteral("/api/"), [](const RecordedRequest&) {
        return ScriptedResponse::json(200, R"({"data":[]})");
    });
    // The value contains a space, an ampersand and an equals sign. Sent raw, "&x=1" would end the
    // type early and arrive as a second query item x, which is why the absence of x is checked as
    // well.
    ASSERT_TRUE(run(rest_apis::getDocTypeList(QStringLiteral("provider document&x=1"))).ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"type"), QStringLiteral("provider document&x=1"));
    EXPECT_FALSE(backend.lastRequest().hasQueryItem(u"x"));

    ASSERT_TRUE(run(rest_apis::getCommissionType(QStringLiteral("handyman"))).ok());
    // Without a provider the item is left out altogether, not sent empty or as zero.
    EXPECT_FALSE(backend.lastRequest().hasQueryItem(u"provider_id"));
    ASSERT_TRUE(run(rest_apis::getCommissionType(QStringLiteral("handyman"), 12)).ok());
    EXPECT_EQ(backend.lastRequest().queryItem(u"provider_id"), QStringLiteral("12"));
}

// ---- Logout action -------------------------------------------------------------------------------

TEST_F(AccountApiTest, TheLogoutDialogDoesNothingOffline) {
    // Signing in has to come before going offline, because signIn waits until a configuration
    // request has reached the back end.
    signIn();
    platform.connectivity().goOffline();
    const auto outcome = run(rest_apis::confirmLogout());
    ASSERT_TRUE(outcome.ok());
    // Being offline is an ordinary result and not a failure, so outcome.ok() holds. The session
    // stays as it was, no logout request leaves, and one toast tells the user.
    EXPECT_EQ(*outcome.value, rest_apis::LogoutResult::Offline);
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_TRUE(backend.requestsTo("GET", u"/api/logout").isEmpty());
    ASSERT_EQ(services->toasts.size(), 1u);
    EXPECT_EQ(services->toasts.back(), QStringLiteral("Your internet appears to be offline"));
}

TEST_F(AccountApiTest, LogoutSendsTheTokenThenSignsOutAndReportsTheServerOutcome) {
    int signInScreens = 0;
    rest_apis::SessionHooks hooks;
    // Counts how often the sign-in screen is asked for. The total is checked after the loop, once
    // both rounds have run.
    hooks.goToSignInFullScreen = [&signInScreens] { ++signInScreens; };
    rest_apis::setSessionHooks(hooks);

    struct Case {
        ScriptedResponse answer;
        QString toast;
    };
    // The server accepts the first logout and refuses the second with 422. Both must end the local
    // session, and only the toast differs: the fixed success text, or the server's own message.
    for (const Case& c : {Case{ScriptedResponse::json(200, R"({"message":"bye"})"),
                               QStringLiteral("Your Account has logged out successfully.")},
                          Case{ScriptedResponse::json(422, R"({"message":"Logout refused"})"),
                               QStringLiteral("Logout refused")}}) {
        // The previous round has ended the session, so each round signs in afresh. Clearing the
        // toasts lets the later count of one cover this round only.
        signIn();
        services->toasts.clear();
        backend.respond("GET", QStringLiteral("/api/logout"), c.answer);
        const auto outcome = run(rest_apis::confirmLogout());
        ASSERT_TRUE(outcome.ok());
        EXPECT_EQ(*outcome.value, rest_apis::LogoutResult::SignedOut);
        EXPECT_FALSE(store().isLoggedIn());
        EXPECT_FALSE(store().isLoading());
        // back() picks this round's request, since the first round's is still recorded. The token
        // was attached before the local sign-out removed it from the store.
        EXPECT_EQ(backend.requestsTo("GET", u"/api/logout").back().header("authorization"), QByteArray("Bearer tok-7"));
        ASSERT_EQ(services->toasts.size(), 1u) << c.toast.toStdString();
        EXPECT_EQ(services->toasts.back(), c.toast) << "a failed server logout is never reported as a success";
    }
    // One for each round, so the user reaches the sign-in screen even when the server refuses the
    // logout.
    EXPECT_EQ(signInScreens, 2);
}

TEST_F(AccountApiTest, AfterTheLogoutRequestNothingCarriesTheToken) {
    int calls = 0;
    rest_apis::SessionHooks hooks;
    // The hook makes a real request each time it runs, so the recorded headers show whether a
    // token was still held at that moment.
    hooks.resetEngagementForLogout = [&calls]() { return sendWhatIsLeft(&calls); };
    rest_apis::setSessionHooks(hooks);
    backend.respondJson("GET", QStringLiteral("/api/logout"), 200, R"({"message":"bye"})");
    backend.respondJson("GET", QStringLiteral("/api/app-blocks"), 200, R"({"status":true})");
    signIn();
    const auto outcome = run(rest_apis::confirmLogout());
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(calls, 2) << "once before the logout, once in the local sign-out";
    const QList<RecordedRequest> sent = backend.requests();
    // The position of the logout in the list splits the requests into those that arrived before it
    // and those that arrived after.
    const auto logout = std::find_if(sent.cbegin(), sent.cend(),
                                     [](const RecordedRequest& request) { return request.path == u"/api/logout"; });
    ASSERT_NE(logout, sent.cend());
    EXPECT_EQ(logout->header("authorization"), QByteArray("Bearer tok-7"));
    // The server logout and the local sign-out's last usage report run side by side, so the back end
    // may see them in either order; only the token's presence is fixed.
    QList<QByteArray> usageTokens;
    // Usage reports are collected in order of arrival for the comparison below. Other requests are
    // checked only when they come after the logout: those before it belong to the signed-in
    // session, such as the configuration fetch, and may carry the token.
    for (auto request = sent.cbegin(); request != sent.cend(); ++request) {
        if (request->path == u"/api/app-blocks") {
            usageTokens.append(request->header("authorization"));
            // Only the first report has a fixed place. The second may land on either side of the
            // logout, so its position is not tested.
            if (usageTokens.size() == 1) {
                EXPECT_LT(request - sent.cbegin(), logout - sent.cbegin())
                    << "what usage tracking had left went out before the logout";
            }
        } else if (request > logout) {
            EXPECT_TRUE(request->header("authorization").isEmpty()) << request->path.toStdString();
        }
    }
    // Comparing the whole list also fixes the number of reports at two. A request without the
    // header gives an empty value, which equals the empty QByteArray here.
    EXPECT_EQ(usageTokens, (QList<QByteArray>{QByteArray("Bearer tok-7"), QByteArray()}))
        << "the usage report before the logout carries the token, the one after the sign-out does not";
}

// ---- Registration --------------------------------------------------------------------------------

TEST_F(AccountApiTest, RegistrationSendsOneNumberedPartPerDocument) {
    backend.respondJson("POST", QStringLiteral("/api/register"), 200, R"({"data":{"id":5},"message":"ok"})");
    // Scripted up front because a registration with an e-mail and documents sends this mail on its
    // own, after registerUser has returned.
    backend.respondJson("POST", QStringLiteral("/api/referral-agreement/send"), 200, "{}");
    // The folder and its files are deleted when this object goes out of scope, so it has to
    // outlive the upload.
    QTemporaryDir folder;
    QList<Documents> documents;
    for (int index = 0; index < 3; ++index) {
        const QString path = folder.filePath(QStringLiteral("doc%1.pdf").arg(index));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file's content carries its index, for example "file-1" in doc1.pdf, so a part
        // paired with the wrong document would show up below.
        file.write(QByteArray("file-") + QByteArray::number(index));
        // Closing flushes the buffered bytes to disk before the registration reads the file by its
        // path.
        file.close();
        Documents document;
        document.filePath = path;
        documents.append(document);
    }
    // The document id is a JSON number here but has to travel as the text "4", since a form part
    // holds only bytes.
    const boost::json::object fields{{"email", "new@zelto.test"}, {"document_id[0]", 4}, {"user_type", "provider"}};
    const auto outcome = run(rest_apis::registerUser(fields, documents));
    ASSERT_TRUE(outcome.ok()) << failureText(outcome.failure).toStdString();
    EXPECT_TRUE(outcome.value->status) << "an answer without status counts as success";

    const RecordedRequest sent = backend.requestsTo("POST", u"/api/register").back();
    for (int index = 0; index < 3; ++index) {
        // The part's number follows the position in the list: the document at index 2 becomes
        // provider_document_2 and keeps its own file name and content.
        const RecordedPart* part = sent.part(QStringLiteral("provider_document_%1").arg(index));
        ASSERT_NE(part, nullptr) << index;
        EXPECT_EQ(part->fileName, QStringLiteral("doc%1.pdf").arg(index));
        EXPECT_EQ(part->body, QByteArray("file-") + QByteArray::number(index));
    }
    // The count is checked for null before it is read, as part() returns a null pointer for a name
    // that was not sent.
    ASSERT_NE(sent.part(u"attachment_count"), nullptr);
    EXPECT_EQ(sent.part(u"attachment_count")->body, QByteArray("3"));
    EXPECT_EQ(sent.part(u"document_id[0]")->body, QByteArray("4"));
    EXPECT_FALSE(store().isLoading());

    // The referral mail goes out afterwards, named by the e-mail when the form has no names.
    ASSERT_TRUE(network_tests::pumpUntil(
        [&] { return !backend.requestsTo("POST", u"/api/referral-agreement/send").isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/referral-agreement/send")[0].jsonBody(),
              boost::json::value(boost::json::object{
                  {"name", "new@zelto.test"}, {"email", "new@zelto.test"}, {"agreement_type", "referral"}}));
}

TEST_F(AccountApiTest, RegistrationWithoutDocumentsSendsNoFilePartsAndNoMail) {
    backend.respondJson("POST", QStringLiteral("/api/register"), 200, R"({"status":true})");
    // The e-mail is only spaces and no documents are passed. The registration itself still
    // succeeds.
    ASSERT_TRUE(run(rest_apis::registerUser(boost::json::object{{"email", "   "}})).ok());
    const RecordedRequest sent = backend.requestsTo("POST", u"/api/register").back();
    // With no documents the count is left out, not sent as 0.
    EXPECT_EQ(sent.part(u"attachment_count"), nullptr);
    // A file name is what sets a file part apart from a plain field, so no part may have one.
    for (const RecordedPart& part : sent.parts) {
        EXPECT_TRUE(part.fileName.isEmpty()) << part.name.toStdString();
    }
    // The mail would go out after registerUser has returned. Running the event loop for 20 ms
    // gives a wrongly sent one time to arrive before the check that there is none.
    QTest::qWait(20);
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/referral-agreement/send").isEmpty());
}

TEST_F(AccountApiTest, ARefusedRegistrationFailsWithItsMessageOrTheDefault) {
    // Both answers come with HTTP 200, so status false alone makes them failures. The word "null"
    // counts as no message and gives way to the default text.
    for (const auto& [answer, text] :
         {std::pair{R"({"status":false,"message":"Email taken"})", "Email taken"},
          std::pair{R"({"status":false,"message":"null"})", "Registration failed"}}) {
        backend.respondJson("POST", QStringLiteral("/api/register"), 200, answer);
        const auto outcome = run(rest_apis::registerUser(boost::json::object{}));
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(failureText(outcome.failure), QString::fromLatin1(text));
    }
    // With an HTTP error the server's message takes another way: it appears in the toast, while
    // the failure itself carries the default text.
    backend.respondJson("POST", QStringLiteral("/api/register"), 422, R"({"message":"Server down"})");
    const auto outcome = run(rest_apis::registerUser(boost::json::object{}));
    EXPECT_EQ(failureText(outcome.failure), QStringLiteral("Registration failed"));
    EXPECT_EQ(services->toasts.back(), QStringLiteral("Server down")) << "the transport failure is shown as a toast";
    EXPECT_FALSE(store().isLoading());
}

TEST_F(AccountApiTest, ATokenAfterRegistrationComesFromASignInOnlyWhenNeeded) {
    // The login hands out t5 and the first account already holds t0, so the token in the result
    // tells which way it was obtained.
    backend.respondJson("POST", QStringLiteral("/api/login"), 200, R"({"data":{"id":5,"status":1,"api_token":"t5"}})");
    const boost::json::object fields{{"email", " new@zelto.test "}, {"password", "pw"}};

    auto withToken = account(R"({"id":5,"api_token":"t0"})");
    EXPECT_EQ(run(rest_apis::ensureTokenAfterRegister(withToken, fields)).value->value().apiToken,
              std::optional<QString>(QStringLiteral("t0")));
    // A usable token ends the work early, with no login request.
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/login").isEmpty());

    // The text "null" counts as a missing token. Without a password no login is possible, so the
    // account comes back unchanged, still holding that text.
    auto withoutToken = account(R"({"id":5,"api_token":"null"})");
    EXPECT_EQ(run(rest_apis::ensureTokenAfterRegister(withoutToken, boost::json::object{{"email", "x@y"}}))
                  .value->value()
                  .apiToken,
              std::optional<QString>(QStringLiteral("null")))
        << "no password: the account as registered";
    // The same account, now with both e-mail and password, is signed in, and the token from the
    // login answer replaces the "null" text.
    EXPECT_EQ(run(rest_apis::ensureTokenAfterRegister(withoutToken, fields)).value->value().apiToken,
              std::optional<QString>(QStringLiteral("t5")));
    // The form's e-mail has a space on either side, and the login gets it trimmed.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/login").back().jsonBody().as_object().at("email"),
              boost::json::value("new@zelto.test"));
}

// ---- Hosted user document ------------------------------------------------------------------------

// The process-wide users collection exists only once the hosted services are initialised.
TEST_F(AccountApiTest, TheUsersCollectionNeedsInitialisedHostedServices) {
    EXPECT_THROW((void)main::userService(), platform::UnavailableError);
    platform.initialiseHostedServices();
    EXPECT_EQ(main::userService().collection(), QStringLiteral("users"));
}

TEST_F(AccountApiTest, WithoutHostedServicesNothingIsWritten) {
    signIn();
    // Missing hosted services are not an error here: the call succeeds, stores no uid and asks for
    // no custom token.
    ASSERT_TRUE(run(main::authService().verifyFirebaseUser()).ok());
    EXPECT_TRUE(store().uid().isEmpty());
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/firebase/custom-token").isEmpty());
}

TEST_F(AccountApiTest, TheHostedUserDocumentIsCreatedOnceAndRefreshedAfterwards) {
    platform.initialiseHostedServices();
    // The token has spaces around it. The hosted sign-in below must receive the trimmed "ct".
    backend.respondJson("POST", QStringLiteral("/api/firebase/custom-token"), 200, R"({"data":{"custom_token":" ct "}})");
    backend.respondJson("POST", QStringLiteral("/api/update-profile"), 200, R"({"message":"ok"})");
    // This account leaves out profile_image, which the fixture's default account has, so the
    // missing key can be checked below.
    signIn(R"({"id":7,"status":1,"api_token":"t","first_name":"Sara","email":"s@z"})");

    ASSERT_TRUE(run(main::authService().verifyFirebaseUser()).ok());
    EXPECT_EQ(store().uid(), QStringLiteral("test-uid"));
    EXPECT_EQ(platform.hostedAuth().tokens(), QStringList{QStringLiteral("ct")});
    // The document is stored under the hosted uid, while the account's own id 7 is a field inside
    // it.
    auto document = platform.documentDatabase().document(QStringLiteral("users"), QStringLiteral("test-uid"));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->value(QStringLiteral("id")).toLongLong(), 7);
    EXPECT_EQ(document->value(QStringLiteral("first_name")).toString(), QStringLiteral("Sara"));
    EXPECT_FALSE(document->contains(QStringLiteral("profile_image"))) << "no photo, no key";
    // Kept for the second sign-in, which must leave this value alone.
    const QString createdAt = document->value(QStringLiteral("created_at")).toString();
    EXPECT_FALSE(createdAt.isEmpty());
    // The uid goes to the back end after verifyFirebaseUser has returned, so the test pumps the
    // event loop until the request appears.
    ASSERT_TRUE(network_tests::pumpUntil([&] { return !backend.requestsTo("POST", u"/api/update-profile").isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("POST", u"/api/update-profile")[0].jsonBody(),
              boost::json::value(boost::json::object{{"uid", "test-uid"}}));

    // A second later (the document's times differ), well inside the request bound: the uid sent to the
    // back end may still be on its way, and a minute would time it out.
    clock.advance(std::chrono::seconds(1));
    // The changed name lets the refresh be seen: the document must show "Sarah" after the second
    // sign-in.
    ASSERT_TRUE(run(store().setFirstName(QStringLiteral("Sarah"))).ok());
    // The fake answers its uid once (it moves it out); script it again for the second sign-in.
    platform.hostedAuth().setSignInUid(QStringLiteral("test-uid"));
    ASSERT_TRUE(run(main::authService().verifyFirebaseUser()).ok());
    // A uid already in the store does not shorten the second run, which fetches a fresh custom
    // token and signs in again.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/firebase/custom-token").size(), 2);
    EXPECT_EQ(platform.hostedAuth().tokens().size(), 2);
    document = platform.documentDatabase().document(QStringLiteral("users"), QStringLiteral("test-uid"));
    EXPECT_EQ(document->value(QStringLiteral("created_at")).toString(), createdAt);
    EXPECT_EQ(document->value(QStringLiteral("first_name")).toString(), QStringLiteral("Sarah"));
    // The clock moved on by one second, so a refreshed updated_at has to differ from the creation
    // time, while created_at above stays equal to it.
    EXPECT_NE(document->value(QStringLiteral("updated_at")).toString(), createdAt);
}

TEST_F(AccountApiTest, NoCustomTokenLeavesTheUidAndTheDocumentsAlone) {
    platform.initialiseHostedServices();
    // The answer is successful but its data holds no custom_token.
    backend.respondJson("POST", QStringLiteral("/api/firebase/custom-token"), 200, R"({"data":{}})");
    signIn();
    // A uid stored beforehand tells "left alone" apart from "cleared": an empty uid at the end
    // would mean it had been wiped.
    ASSERT_TRUE(run(store().setUId(QStringLiteral("old"))).ok());
    ASSERT_TRUE(run(main::authService().verifyFirebaseUser()).ok());
    EXPECT_EQ(store().uid(), QStringLiteral("old"));
    EXPECT_TRUE(platform.documentDatabase().documents().empty());
}

TEST_F(AccountApiTest, TheStartUpSignInRunsOnlyWithHostedServicesAndNobodySignedIn) {
    signIn();
    auto none = run(main::authService().ensureFirebaseSignedIn());
    // The call succeeds with an empty optional, so callers have to look at the value as well as at
    // ok().
    ASSERT_TRUE(none.ok());
    EXPECT_FALSE(none.value->has_value()) << "no hosted services: no credential, no request";
    EXPECT_TRUE(backend.requestsTo("POST", u"/api/firebase/custom-token").isEmpty());

    platform.initialiseHostedServices();
    backend.respondJson("POST", QStringLiteral("/api/firebase/custom-token"), 200, R"({"data":{"custom_token":"ct"}})");
    auto signedIn = run(main::authService().ensureFirebaseSignedIn());
    ASSERT_TRUE(signedIn.ok());
    // When a sign-in does take place, the optional holds the new hosted uid.
    EXPECT_EQ(*signedIn.value, std::optional<QString>(QStringLiteral("test-uid")));

    auto again = run(main::authService().ensureFirebaseSignedIn());
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.value->has_value()) << "a hosted user is signed in already";
    // Still the single request of the second call, so the third one stopped before asking for a
    // token.
    EXPECT_EQ(backend.requestsTo("POST", u"/api/firebase/custom-token").size(), 1);
}
