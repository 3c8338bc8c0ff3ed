// zelto_demo_backend's answers read with the app's own records: configuration, sign-in, user detail,
// one-time codes, deal cases, CRM writes, refusals and the failure scenarios.
#include "demo_backend_process.h"

#include "models/user_data.h"
#include "store/app_configuration/app_configuration_model.h"
#include "support/wait_until.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>

using namespace demo_backend_tests;

namespace {

// Each test gets its own fixture object and so its own backend process: tokens issued, leads saved
// and codes used up in one test cannot change the counts another test expects.
class DemoBackendAnswers : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test goes on to call a
    // backend that did not start; the process's own output is printed as the reason.
    void SetUp() override { ASSERT_TRUE(backend.started()) << backend.output().toStdString(); }

    DemoBackendProcess backend;
};

AppConfigurationModel configurationOf(const Answer& answer) {
    return AppConfigurationModel::fromJsonMap(answer.object());
}

// Returns -1 when the key is absent or does not hold a whole number, so a check against an
// expected id or count fails with a readable value instead of reading an empty optional.
std::int64_t integerAt(const boost::json::object& object, std::string_view key) {
    return json_read::integer(object, key).value_or(-1);
}

}  // namespace

// Whether a session is authorised depends on the token and the posted user_id together. The answer
// is 200 in every case below; only the flag inside the configuration tells them apart.
TEST_F(DemoBackendAnswers, ConfigurationReadsWithTheAppsModelAndAuthorisesOnlyTheTokensOwnAccount) {
    // Signed out, the app posts the JSON text null.
    const Answer signedOut =
        backend.call("POST", QStringLiteral("configurations?is_authenticated=0"), "null");
    ASSERT_EQ(signedOut.status, 200);
    const AppConfigurationModel configuration = configurationOf(signedOut);
    EXPECT_EQ(configuration.currencyCode, QStringLiteral("AED"));
    EXPECT_EQ(configuration.maintenanceMode, 0);
    EXPECT_EQ(configuration.otpLoginStatus, 1);
    EXPECT_EQ(configuration.isUserAuthorized, false);
    EXPECT_EQ(configuration.providerBannerAmount, json_read::JsonNumber(150.0)) << "a real stays a real";

    const QString token = backend.signIn(kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    struct Case {
        const char* what;
        QString token;
        std::int64_t userId;
        bool authorized;
    };
    // The first case is the only one where both halves fit. The others change one half each: the
    // agent's real token with the employee's id, then the agent's id with an unknown token and
    // with none. A backend that looked only at the token, or only at the id, would fail one of
    // them.
    for (const Case& c :
         {Case{"own account", token, kAgentId, true}, Case{"another account's id", token, kEmployeeId, false},
          Case{"unknown token", QStringLiteral("1|forged"), kAgentId, false},
          Case{"no token", QString(), kAgentId, false}}) {
        const Answer answer = backend.post(QStringLiteral("configurations?is_authenticated=1"),
                                           {{"user_id", c.userId}}, c.token);
        ASSERT_EQ(answer.status, 200) << c.what;
        EXPECT_EQ(configurationOf(answer).isUserAuthorized, c.authorized) << c.what;
    }
}

// Reads the sign-in answer through the app's own record types, then asks for the same account
// again with the token just issued, so the two answers must agree and the token must really work.
TEST_F(DemoBackendAnswers, SignInAndUserDetailReadAsTheAppsRecords) {
    struct Case {
        const char* email;
        const char* userType;
        // Empty for the agent, who has no provider above them; for the employee it holds the
        // agent's id, which ties the two accounts together.
        std::optional<std::int64_t> providerId;
        bool managesTheTeam;
    };
    // The second address has spaces around it and a name in capitals, yet must sign in: the e-mail
    // is matched without regard to either. The password gets no such leniency, as the 422 cases of
    // the next test show.
    for (const Case& c : {Case{kAgentEmail, "provider", std::nullopt, true},
                          Case{"  OMAR@alwaha.example ", "handyman", kAgentId, false}}) {
        const Answer answer =
            backend.post(QStringLiteral("login"), {{"email", c.email}, {"password", kPassword}});
        ASSERT_EQ(answer.status, 200) << c.email;
        const LoginResponse login = LoginResponse::fromJson(answer.object());
        // The record is dereferenced on the next line, so a missing one has to end the test here.
        ASSERT_TRUE(login.data) << c.email;
        const UserData& user = *login.data;
        EXPECT_EQ(user.status, 1);
        EXPECT_EQ(user.userType, QString::fromLatin1(c.userType));
        EXPECT_EQ(user.providerId, c.providerId);
        EXPECT_EQ(user.teamPermissions.value(u"team_management"), c.managesTheTeam) << c.email;
        // The token is dereferenced for the detail request that follows; an empty one would turn
        // that request into an anonymous one.
        ASSERT_TRUE(user.apiToken && !user.apiToken->isEmpty());

        const Answer detail =
            backend.call("GET", QStringLiteral("user-detail?id=%1").arg(user.id), {}, *user.apiToken);
        ASSERT_EQ(detail.status, 200);
        const UserInfoResponse info = UserInfoResponse::fromJson(detail.object());
        EXPECT_EQ(info.data.id, user.id);
        EXPECT_EQ(info.data.email, user.email);
        EXPECT_FALSE(info.data.apiToken) << "the token only comes with a sign-in";
    }
    // Here the agent's token reads the employee's account, so the detail is not limited to the
    // caller's own. The 100 leads counted here are the same number the employee gets when listing
    // leads, and the Arabic first name shows that text outside ASCII arrives intact.
    const Answer employee = backend.call("GET", QStringLiteral("user-detail?id=%1").arg(kEmployeeId), {},
                                         backend.signIn(kAgentEmail));
    EXPECT_EQ(UserInfoResponse::fromJson(employee.object()).data.assignedLeadsCount, 100);
    EXPECT_EQ(UserInfoResponse::fromJson(employee.object()).data.firstName, QStringLiteral("عمر"));
}

// Refused credentials, unreadable JSON and missing or unusable fields all share one form of
// refusal: status 422, a false "status" field and a message that is not empty.
TEST_F(DemoBackendAnswers, WrongCredentialsAndBadRequestsAnswer422WithAMessage) {
    struct Case {
        const char* what;
        QString path;
        QByteArray body;
    };
    // Each case breaks one thing. "zelto@2025" differs from the accepted password only in its
    // first letter, so passwords are compared by exact case; "[1]" is valid JSON but has no fields
    // to read, so parsing alone is not enough to be accepted.
    for (const Case& c : {
             Case{"wrong password", QStringLiteral("login"),
                  R"({"email":"layla@alwaha.example","password":"x"})"},
             Case{"unknown e-mail", QStringLiteral("login"),
                  R"({"email":"nobody@alwaha.example","password":"Zelto@2025"})"},
             Case{"missing password", QStringLiteral("login"), R"({"email":"layla@alwaha.example"})"},
             Case{"password in another letter case", QStringLiteral("login"),
                  R"({"email":"layla@alwaha.example","password":"zelto@2025"})"},
             Case{"truncated JSON", QStringLiteral("login"), R"({"email":)"},
             Case{"a list, not an object", QStringLiteral("login"), "[1]"},
             Case{"malformed configuration body", QStringLiteral("configurations?is_authenticated=1"), "{,}"},
             Case{"e-mail code without an address", QStringLiteral("auth/otp/start"),
                  R"({"type":"email","to":"abc"})"},
         }) {
        const Answer answer = backend.call("POST", c.path, c.body);
        EXPECT_EQ(answer.status, 422) << c.what;
        EXPECT_EQ(json_read::boolean(answer.object(), "status"), false) << c.what;
        EXPECT_FALSE(answer.message().isEmpty()) << c.what;
    }
}

// An unknown path must give 404 whatever the method, while 405 is kept for a path that exists but
// does not take that method.
TEST_F(DemoBackendAnswers, UnknownPathsAnswer404AndWrongMethods405InJson) {
    struct Case {
        QByteArray method;
        QString url;
        int status;
    };
    // These URLs are written out from the leading slash, which lets /elsewhere name a path outside
    // /api. login exists for POST, so GET gets 405; crm/unknown is not a known collection, so its
    // DELETE gets 404 and not 405.
    for (const Case& c : {Case{"GET", QStringLiteral("/api/no-such-thing"), 404},
                          Case{"POST", QStringLiteral("/elsewhere"), 404},
                          Case{"DELETE", QStringLiteral("/api/crm/unknown/4"), 404},
                          Case{"GET", QStringLiteral("/api/login"), 405},
                          Case{"PUT", QStringLiteral("/api/crm/leads"), 405}}) {
        const Answer answer = backend.call(c.method, c.url);
        EXPECT_EQ(answer.status, c.status) << c.url.toStdString();
        // Compared by its start only, so a charset after the media type is allowed.
        EXPECT_TRUE(answer.contentType.startsWith("application/json")) << c.url.toStdString();
        EXPECT_FALSE(answer.message().isEmpty()) << c.url.toStdString();
    }
}

TEST_F(DemoBackendAnswers, SignedInEndpointsRefuseMissingForgedAndSignedOutTokens) {
    const QString token = backend.signIn(kAgentEmail);
    const QStringList paths = {QStringLiteral("user-detail?id=1001"), QStringLiteral("booking-list?page=1"),
                               QStringLiteral("crm/leads")};
    // Each path is asked without a token, with an unknown one and with the real one. The final 200
    // shows that the path and its query are right, so the two 401s can only come from the token.
    for (const QString& path : paths) {
        EXPECT_EQ(backend.call("GET", path).status, 401) << path.toStdString();
        EXPECT_EQ(backend.call("GET", path, {}, QStringLiteral("1|forged")).status, 401)
            << path.toStdString();
        EXPECT_EQ(backend.call("GET", path, {}, token).status, 200) << path.toStdString();
    }
    // The token string stays the same after this call, so the 401s that follow show that the
    // backend itself has dropped it.
    EXPECT_EQ(backend.call("GET", QStringLiteral("logout"), {}, token).status, 200);
    for (const QString& path : paths) {
        EXPECT_EQ(backend.call("GET", path, {}, token).status, 401) << "after logout: " << path.toStdString();
    }
    EXPECT_EQ(backend.call("GET", QStringLiteral("zelto/module-controls?platform=windows")).status, 200)
        << "module controls load before anyone signs in";
}

TEST_F(DemoBackendAnswers, OneTimeCodeSignsInKnownContactsOnceAndSendsNewOnesToTheProfileForm) {
    // The code is taken from the running backend and serves both contacts below. The length is
    // asserted first because the later steps would prove nothing with an empty or partial code.
    const QString code = backend.oneTimeCode();
    ASSERT_EQ(code.size(), 6) << backend.output().toStdString();
    // Parses the answer straight into the app's record, as the start steps are all expected to
    // succeed.
    const auto start = [this](const char* type, const char* to) {
        return AuthOtpStartResponse::fromJson(
            backend.post(QStringLiteral("auth/otp/start"), {{"type", type}, {"to", to}, {"channel", "sms"}})
                .object());
    };
    // Hands back the raw answer, because some callers need its status (422) and others its body.
    const auto verify = [this](const QString& challenge, const QString& otp, const char* to) {
        return backend.post(
            QStringLiteral("auth/otp/verify"),
            {{"challenge_id", challenge.toStdString()}, {"code", otp.toStdString()}, {"to", to}});
    };

    // The number is typed with spaces and must still be recognised as the employee's; the later
    // verify calls pass kEmployeePhone for the same challenge.
    const AuthOtpStartResponse phone = start("phone", "+971 55 987 6543");
    ASSERT_TRUE(phone.status);
    ASSERT_TRUE(phone.challengeId);
    EXPECT_TRUE(phone.accountExists);
    // The masked text may not show the last seven digits in a row. An answer without a masked
    // target passes too, as it reveals nothing.
    EXPECT_FALSE(phone.maskedTarget.value_or(QString()).contains(QStringLiteral("9876543")));
    // The refusals come before the successful attempt on purpose: neither a wrong code nor a wrong
    // contact may use up the challenge, since the same challenge has to sign the employee in right
    // after.
    EXPECT_EQ(verify(*phone.challengeId, QStringLiteral("000000"), kEmployeePhone).status, 422);
    EXPECT_EQ(verify(*phone.challengeId, code, "+971500000000").status, 422)
        << "the code belongs to its contact";
    const AuthOtpVerifyResponse signedIn =
        AuthOtpVerifyResponse::fromJson(verify(*phone.challengeId, code, kEmployeePhone).object());
    ASSERT_TRUE(signedIn.data);
    EXPECT_EQ(signedIn.data->id, kEmployeeId);
    EXPECT_TRUE(signedIn.data->apiToken && !signedIn.data->apiToken->isEmpty());
    EXPECT_FALSE(signedIn.requiresProfile);
    // Exactly the values that succeeded a moment ago are sent again, so the only thing that can
    // cause this 422 is that the challenge has been used.
    EXPECT_EQ(verify(*phone.challengeId, code, kEmployeePhone).status, 422) << "a code signs in once";

    // An address without an account still gets a challenge. It is started in mixed case and
    // verified in lower case, and the target comes back in lower case, so the two spellings count
    // as one contact.
    const AuthOtpStartResponse newcomer = start("email", "New.Agent@Mail.example");
    ASSERT_TRUE(newcomer.challengeId);
    EXPECT_FALSE(newcomer.accountExists);
    const AuthOtpVerifyResponse profile = AuthOtpVerifyResponse::fromJson(
        verify(*newcomer.challengeId, code, "new.agent@mail.example").object());
    // The code was right but there is nobody to sign in: the answer asks for a profile and carries
    // no user, and so no token either.
    EXPECT_TRUE(profile.requiresProfile);
    EXPECT_FALSE(profile.data);
    EXPECT_EQ(profile.targetType, QStringLiteral("email"));
    EXPECT_EQ(profile.target, QStringLiteral("new.agent@mail.example"));
}

TEST_F(DemoBackendAnswers, DealCasesComeInPagesAndAnEmployeeSeesOnlyTheirOwn) {
    const QString agent = backend.signIn(kAgentEmail);
    std::set<std::int64_t> ids;
    // 60 cases at 25 a page give pages of 25, 25 and 10 rows, so totalPages is 3. The totals must
    // be the same on each page, while currentPage follows the page asked for.
    for (const auto& [page, rows] : {std::pair{1, 25}, std::pair{2, 25}, std::pair{3, 10}}) {
        const boost::json::object answer =
            backend.call("GET", QStringLiteral("booking-list?per_page=25&page=%1").arg(page), {}, agent)
                .object();
        const boost::json::array* data = json_read::array(answer, "data");
        // data and paging are pointers that are null when the key is missing, hence the fatal
        // checks before they are used. They point into answer, which must stay alive for as long
        // as they are read.
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(static_cast<int>(data->size()), rows) << "page " << page;
        const boost::json::object* paging = json_read::object(answer, "pagination");
        ASSERT_NE(paging, nullptr);
        EXPECT_EQ(integerAt(*paging, "totalPages"), 3);
        EXPECT_EQ(integerAt(*paging, "total_items"), 60);
        EXPECT_EQ(integerAt(*paging, "currentPage"), page);
        EXPECT_TRUE(json_read::text(answer, "total_earning")) << "the earnings are texts";
        EXPECT_TRUE(json_read::text(*json_read::object(answer, "payment_breakdown"), "tax"));
        for (const boost::json::value& row : *data) {
            const boost::json::object& dealCase = row.as_object();
            // Ids from all three pages go into one set. A row that came twice, or rows without an
            // id, which all read as -1, would leave fewer than 60 entries even though the page
            // sizes add up.
            ids.insert(integerAt(dealCase, "id"));
            EXPECT_TRUE(json_read::integer(dealCase, "customer_id")) << "strict whole numbers";
            EXPECT_TRUE(json_read::number(dealCase, "property_price")->isReal()) << "amounts are reals";
            EXPECT_TRUE(json_read::text(dealCase, "status"));
        }
    }
    EXPECT_EQ(ids.size(), 60u) << "no deal case repeats across pages";

    // The filter handyman_id is sent twice and blank. It must neither empty the list nor widen it
    // beyond the signed-in employee's own cases.
    const boost::json::object own =
        backend
            .call("GET", QStringLiteral("booking-list?page=1&handyman_id=&handyman_id="), {},
                  backend.signIn(kEmployeeEmail))
            .object();
    // Without this check an empty list would pass, because the loop below would have nothing to
    // test.
    ASSERT_FALSE(json_read::array(own, "data")->empty());
    for (const boost::json::value& row : *json_read::array(own, "data")) {
        const boost::json::array* team = json_read::array(row.as_object(), "handyman");
        ASSERT_TRUE(team != nullptr && !team->empty());
        EXPECT_EQ(integerAt(team->front().as_object(), "handyman_id"), kEmployeeId);
    }
}

TEST_F(DemoBackendAnswers, ASavedLeadShowsUpInTheNextListUntilItIsDeleted) {
    const QString agent = backend.signIn(kAgentEmail);
    // Gives -1 when the answer has no data array, so a refused or malformed answer is not mistaken
    // for an empty list.
    const auto leadCount = [this](const QString& token) {
        const boost::json::object answer =
            backend.call("GET", QStringLiteral("crm/leads"), {}, token).object();
        const boost::json::array* data = json_read::array(answer, "data");
        return data != nullptr ? static_cast<int>(data->size()) : -1;
    };
    // The starting count on which the later numbers rest: the new lead gets id 301, the list grows
    // to 301, and it is back at 300 after the delete.
    ASSERT_EQ(leadCount(agent), 300);

    // The CRM sends every value as text.
    const boost::json::object payload{{"type", "buyer"},           {"name", "Mariam Al Suwaidi"},
                                      {"phone", "+971501112233"},  {"status", "newLead"},
                                      {"budget_min", "1500000.0"}, {"budget_max", "2000000.0"},
                                      {"bedrooms", "2"},           {"starred", "1"},
                                      {"next_follow_up", nullptr}};
    const Answer created = backend.post(QStringLiteral("crm/leads"), payload, agent);
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    // lead points into this object, so it is kept under a name for as long as lead is used.
    const boost::json::object answer = created.object();
    const boost::json::object* lead = json_read::object(answer, "data");
    ASSERT_NE(lead, nullptr);
    const std::int64_t id = integerAt(*lead, "id");
    EXPECT_EQ(id, 301);
    // Sent as text, returned as numbers: "1500000.0" comes back as the real 1500000.0, "2" as the
    // whole number 2 and "1" as 1.
    EXPECT_EQ(json_read::number(*lead, "budget_min"), json_read::JsonNumber(1500000.0));
    EXPECT_EQ(integerAt(*lead, "bedrooms"), 2);
    EXPECT_EQ(integerAt(*lead, "starred"), 1);
    EXPECT_EQ(leadCount(agent), 301);

    // The same endpoint creates or updates depending on whether an id is present. The id is sent
    // as text here, like the other CRM values, and must still find the lead just made.
    const Answer updated = backend.post(
        QStringLiteral("crm/leads"),
        {{"id", std::to_string(id)}, {"name", "Mariam Al Suwaidi"}, {"status", "contacted"}}, agent);
    EXPECT_EQ(json_read::text(*json_read::object(updated.object(), "data"), "status"),
              QStringLiteral("contacted"));
    EXPECT_EQ(leadCount(agent), 301) << "saving with an id updates";

    // Text that is not a number is refused for a numeric field. The refusal must also store
    // nothing, or the count after the delete below would be 301 instead of 300.
    EXPECT_EQ(
        backend.post(QStringLiteral("crm/leads"), {{"name", "X"}, {"budget_min", "lots"}}, agent).status,
        422);
    EXPECT_EQ(backend.call("DELETE", QStringLiteral("crm/leads/%1").arg(id), {}, agent).status, 200);
    // Deleting again finds nothing and says so, which shows that the first delete really removed
    // the lead.
    EXPECT_EQ(backend.call("DELETE", QStringLiteral("crm/leads/%1").arg(id), {}, agent).status, 404);
    EXPECT_EQ(leadCount(agent), 300);

    const QString employee = backend.signIn(kEmployeeEmail);
    ASSERT_EQ(leadCount(employee), 100) << "an employee lists the leads assigned to them";
    // Only a name is sent: the other fields may be left out, and the assignment can only come from
    // the token. Were the lead stored without it, the employee's list would stay at 100.
    ASSERT_EQ(backend.post(QStringLiteral("crm/leads"), {{"name", "Walk-in buyer"}}, employee).status, 200);
    EXPECT_EQ(leadCount(employee), 101) << "an employee's own new lead is assigned to them";

    // The program's own log entries (a finished sync) name their subject in words; record entries by id.
    EXPECT_EQ(backend.post(QStringLiteral("crm/activities"),
                           {{"type", "system"}, {"related_type", "app"}, {"related_id", "sync"},
                            {"message", "Sync completed."}},
                           agent)
                  .status,
              200);
    EXPECT_EQ(backend.post(QStringLiteral("crm/activities"),
                           {{"type", "note"}, {"related_type", "lead"}, {"related_id", "sync"},
                            {"message", "A note."}},
                           agent)
                  .status,
              422);
}

// Each scenario has its own block, so one process is gone before the next one starts.
TEST(DemoBackendScenarios, EachScenarioFailsTheWayItsNameSays) {
    {
        DemoBackendProcess down({QStringLiteral("--scenario"), QStringLiteral("down")});
        ASSERT_TRUE(down.started());
        // Even correct credentials get 503 here, so the scenario covers sign-in as well as the
        // configuration.
        for (const QString& path :
             {QStringLiteral("configurations?is_authenticated=0"), QStringLiteral("login")}) {
            const Answer answer = down.post(path, {{"email", kAgentEmail}, {"password", kPassword}});
            EXPECT_EQ(answer.status, 503) << path.toStdString();
            EXPECT_FALSE(answer.message().isEmpty());
        }
    }
    {
        DemoBackendProcess maintenance({QStringLiteral("--scenario"), QStringLiteral("maintenance")});
        ASSERT_TRUE(maintenance.started());
        const Answer answer = maintenance.call("POST", QStringLiteral("configurations?is_authenticated=0"));
        EXPECT_EQ(configurationOf(answer).maintenanceMode, 1);
    }
    {
        DemoBackendProcess broken({QStringLiteral("--scenario"), QStringLiteral("invalid-json")});
        ASSERT_TRUE(broken.started());
        const Answer answer = broken.call("POST", QStringLiteral("configurations?is_authenticated=0"));
        // The status says success, so a client can notice this failure only by parsing the body.
        EXPECT_EQ(answer.status, 200);
        EXPECT_THROW((void)json_read::parse(answer.body), json_read::JsonParseError);
    }
    {
        DemoBackendProcess slow({QStringLiteral("--scenario"), QStringLiteral("slow"),
                                 QStringLiteral("--delay-ms"), QStringLiteral("300")});
        ASSERT_TRUE(slow.started());
        const Answer answer = slow.call("POST", QStringLiteral("configurations?is_authenticated=0"));
        // Only a lower limit is checked, so a busy machine cannot fail the test. Apart from the
        // delay the answer is the usual one, as the currency below shows.
        EXPECT_GE(answer.elapsedMs, 300);
        EXPECT_EQ(configurationOf(answer).currencyCode, QStringLiteral("AED"));
    }
}

// A bad option must end the process with exit code 2 and an error text that names the option or
// value at fault, rather than let it run with some default.
TEST(DemoBackendOptions, ListensOnThisComputerOnlyAndRefusesBadOptions) {
    struct Case {
        QStringList arguments;
        const char* mentions;
    };
    // The host cases cover all interfaces, a local network address and a name that merely begins
    // with "localhost", so the host cannot be accepted by its prefix. 70000 is above 65535, the
    // highest port, and the record file cannot be created because its folder does not exist.
    for (const Case& c :
         {Case{{QStringLiteral("--host"), QStringLiteral("0.0.0.0")}, "0.0.0.0"},
          Case{{QStringLiteral("--host"), QStringLiteral("192.168.1.10")}, "192.168.1.10"},
          Case{{QStringLiteral("--host"), QStringLiteral("localhost.example")}, "localhost.example"},
          Case{{QStringLiteral("--scenario"), QStringLiteral("flaky")}, "flaky"},
          Case{{QStringLiteral("--port"), QStringLiteral("70000")}, "--port"},
          Case{{QStringLiteral("--seed"), QStringLiteral("/nonexistent/seed")}, "seed"},
          Case{{QStringLiteral("--record"), QStringLiteral("/nonexistent/record.txt")}, "--record"}}) {
        const Refused refused = runToExit(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(refused.errorOutput.contains(QString::fromLatin1(c.mentions)))
            << refused.errorOutput.toStdString();
    }
    // The counterpart to the refused hosts: the plain name localhost is accepted and serves
    // requests.
    DemoBackendProcess byName({QStringLiteral("--host"), QStringLiteral("localhost")});
    ASSERT_TRUE(byName.started());
    EXPECT_EQ(byName.call("GET", QStringLiteral("zelto/module-controls?platform=windows")).status, 200);
    EXPECT_EQ(byName.stop(), 0) << "a stop signal ends it cleanly";
}

// The tests' record: each request on one line as it is taken (its body on that line too, unless
// multipart), each answer with its status once written (so after the client may have sent its next).
TEST(DemoBackendOptions, RecordKeepsEachRequestAsTakenAndEachAnswerAsGiven) {
    // Declared before the backend, so it is destroyed after it: the process is gone before the
    // folder holding its record is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("record.txt"));
    DemoBackendProcess backend({QStringLiteral("--record"), path});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const QString token = backend.signIn(kAgentEmail);
    ASSERT_FALSE(token.isEmpty());
    // The query carries an encoded letter (%C3%A9) that must appear in the record as it was sent,
    // not decoded.
    const QString controls = QStringLiteral("zelto/module-controls?platform=windows&x=%C3%A9");
    EXPECT_EQ(backend.call("GET", controls, {}, token).status, 200);
    // The line breaks in this body must not split the record. Each becomes one space, so the break
    // and the two spaces of indentation before "a" turn into three spaces: {   "a": 1 }.
    EXPECT_EQ(backend.call("POST", QStringLiteral("no-such-thing"), "{\n  \"a\": 1\n}").status, 404);
    // The same unknown path with a multipart body: only the method and path may be recorded,
    // without the content.
    EXPECT_EQ(backend
                  .call("POST", QStringLiteral("no-such-thing"), "--b\r\nsecret\r\n--b--\r\n", {},
                        "multipart/form-data; boundary=b")
                  .status,
              404);
    QStringList requests;
    QStringList answers;
    // The last answer may be written after the client has already received it, so the file is read
    // again until all four answers are there. The lists are cleared on each try because the whole
    // file is read every time.
    EXPECT_TRUE(test_wait::until([&] {
        QFile file(path);
        requests.clear();
        answers.clear();
        if (file.open(QIODevice::ReadOnly)) {
            // The arrow marks an answer line; none of the requests sent here contains one.
            // Requests and answers are compared as two separate lists because the order in which
            // they interleave is not fixed.
            for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
                (line.contains(QLatin1String(" -> ")) ? answers : requests).push_back(line);
            }
        }
        return answers.size() == 4;
    }));
    // The request made with a token shows only [bearer], never the token itself, while the JSON
    // sign-in body is recorded in full.
    EXPECT_EQ(requests,
              QStringList({
                  QStringLiteral(
                      "POST /api/login {\"email\":\"layla@alwaha.example\",\"password\":\"Zelto@2025\"}"),
                  QStringLiteral("GET /api/zelto/module-controls?platform=windows&x=%C3%A9 [bearer]"),
                  QStringLiteral("POST /api/no-such-thing {   \"a\": 1 }"),
                  QStringLiteral("POST /api/no-such-thing"),
              }));
    EXPECT_EQ(answers, QStringList({
                           QStringLiteral("POST /api/login -> 200"),
                           QStringLiteral("GET /api/zelto/module-controls?platform=windows&x=%C3%A9 -> 200"),
                           QStringLiteral("POST /api/no-such-thing -> 404"),
                           QStringLiteral("POST /api/no-such-thing -> 404"),
                       }));
}
