// zelto_demo_backend's wallet: 80 transactions of every kind, and payout account changes that follow a
// one-time code confirmed by the signed-in account, with the single-use proof it answered or without.
#include "demo_backend_process.h"

#include "models/user_data.h"
#include "models/wallet/wallet_records.h"

#include <QHttpMultiPart>

#include <set>

using namespace demo_backend_tests;

namespace {

// gtest builds a fresh fixture for each test, so each one starts its own backend process and signs
// in again. The account counts and the refusals expected before any code is confirmed rely on that
// starting state.
class DemoWallet : public ::testing::Test {
protected:
    // The ASSERT_ macros return from a void function, which is why start-up is checked here and
    // not in a constructor. A fatal failure in SetUp also keeps the test body from running with an
    // empty token.
    void SetUp() override {
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        agent = backend.signIn(kAgentEmail);
        ASSERT_FALSE(agent.isEmpty());
    }

    // A payout proof for the agent: a code sent to the agent's e-mail, checked as the call takes it.
    QString proof() {
        // Both calls carry the agent's token, and the challenge id ties the check to this start.
        // Besides returning a token, this leaves a confirmed code on the account, which a change
        // sent without a token can spend.
        const boost::json::object start =
            backend.post(QStringLiteral("auth/otp/start"), {{"type", "email"}, {"to", kAgentEmail}, {"channel", "email"}}, agent)
                .object();
        // A missing id becomes an empty string, so a failed start shows up as a wrong status in
        // the check below.
        const QString challenge = json_read::text(start, "challenge_id").value_or(QString());
        const Answer verified = backend.post(QStringLiteral("auth/otp/verify"),
                                             {{"challenge_id", challenge.toStdString()},
                                              {"code", backend.oneTimeCode().toStdString()},
                                              {"to", kAgentEmail}},
                                             agent);
        // EXPECT_ and not ASSERT_, since ASSERT_ cannot be used in a function that returns a
        // value. A caller that depends on the token checks that it isn't empty.
        EXPECT_EQ(verified.status, 200) << verified.body.toStdString();
        const boost::json::object answer = verified.object();
        EXPECT_EQ(answer.if_contains("data"), nullptr) << "a payout check signs no one in";
        return json_read::text(answer, "verification_token").value_or(QString());
    }

    // Posts the fields as multipart form data and blocks until the answer is in. It builds the
    // request itself, so the bearer header has to be set here by hand; the other calls hand their
    // token to the backend helper.
    Answer saveBank(const QList<QPair<QString, QString>>& fields) {
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const auto& [name, value] : fields) {
            QHttpPart part;
            part.setHeader(QNetworkRequest::ContentDispositionHeader,
                           QStringLiteral("form-data; name=\"%1\"").arg(name));
            part.setBody(value.toUtf8());
            multipart->append(part);
        }
        QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/save-bank")));
        request.setRawHeader("authorization", "Bearer " + agent.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, multipart));
        // The parts must live until the upload is over. As a child of the reply, the multipart is
        // deleted with it when the unique_ptr goes out of scope.
        multipart->setParent(reply.get());
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // Bounds the wait at 15 seconds. Without a response the status attribute is unset and
        // toInt() gives 0, which matches none of the statuses the tests expect.
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        return answer;
    }

    // Reads the list back from the server, so a test sees the effect of a change and not just its
    // status. One page of 25 is enough for the two or three accounts expected.
    std::size_t banks() {
        return BankListResponse::fromJson(
                   backend.call("GET", QStringLiteral("user-bank-detail?per_page=25&page=1&user_id=1001"), {}, agent).object())
            .data.size();
    }

    // Members are destroyed in reverse order, so the network manager goes before the backend
    // process it talks to.
    DemoBackendProcess backend;
    QNetworkAccessManager network;
    QString agent;
};

TEST_F(DemoWallet, EightyTransactionsOfEveryKind) {
    std::set<std::string> types;
    std::size_t rows = 0;
    // Four pages of 25 leave room for 100 rows, and 80 fill them as 25 + 25 + 25 + 5. The total
    // would be off if a page were repeated or cut short.
    for (int page = 1; page <= 4; ++page) {
        const WalletHistoryListResponse answer = WalletHistoryListResponse::fromJson(
            backend.call("GET", QStringLiteral("wallet-history?per_page=25&page=%1&orderby=desc").arg(page), {}, agent).object());
        for (const WalletHistory& row : *answer.data) {
            // A row without activity data or without a type is recorded as an empty string, the
            // fourth kind looked for below.
            types.insert(row.activityData && row.activityData->transactionType ? row.activityData->transactionType->toStdString()
                                                                                : std::string());
            ++rows;
        }
    }
    EXPECT_EQ(rows, 80U);
    for (const char* type : {"credit", "debit", "withdraw", ""}) {
        EXPECT_TRUE(types.count(type) == 1) << type;
    }
}

TEST_F(DemoWallet, ChangesNeedASingleUseProof) {
    EXPECT_EQ(backend.post(QStringLiteral("default-bank?id=52"), {}, agent).status, 403);
    const QString first = proof();
    ASSERT_FALSE(first.isEmpty());
    // The session the agent had still works.
    EXPECT_EQ(backend.call("GET", QStringLiteral("user-wallet-balance"), {}, agent).status, 200);
    // The same token is sent twice, to two different calls. The first spends it, so deleting
    // another account with it is refused.
    EXPECT_EQ(backend.post(QStringLiteral("default-bank?id=52"), {{"verification_token", first.toStdString()}}, agent).status,
              200);
    EXPECT_EQ(backend.post(QStringLiteral("delete-bank/51"), {{"verification_token", first.toStdString()}}, agent).status,
              403);

    const QList<QPair<QString, QString>> account{{"id", ""},          {"bank_name", "Mashreq"},
                                                 {"branch_name", "Layla Haddad"}, {"account_no", "AE330330000012345678901"},
                                                 {"status", "1"},     {"is_default", "0"}};
    EXPECT_EQ(saveBank(account).status, 403);
    EXPECT_EQ(banks(), 2U);
    // A copy of the refused fields plus a proof, so the proof is the one difference between the
    // 403 and the 200. It has to be a new one because the first is spent.
    QList<QPair<QString, QString>> proven = account;
    proven.append({QStringLiteral("verification_token"), proof()});
    const Answer saved = saveBank(proven);
    EXPECT_EQ(saved.status, 200) << saved.body.toStdString();
    EXPECT_EQ(banks(), 3U);

    // A refusal the app must read from the body: 200 with "status": false.
    QList<QPair<QString, QString>> shortNumber{{"bank_name", "X"}, {"branch_name", "Y"}, {"account_no", "1234"}};
    // With a fresh proof the call gets past the 403, so what is refused is the account itself.
    shortNumber.append({QStringLiteral("verification_token"), proof()});
    const Answer refused = saveBank(shortNumber);
    EXPECT_EQ(refused.status, 200);
    EXPECT_EQ(BaseResponseModel::fromJson(refused.object()).status, false);
    EXPECT_EQ(banks(), 3U);
}

TEST_F(DemoWallet, AChangeWithoutAProofSpendsAConfirmedCode) {
    EXPECT_EQ(backend.post(QStringLiteral("default-bank?id=52"), {}, agent).status, 403);
    // The returned token is dropped on purpose: the confirmed code alone must let the next change
    // through.
    ASSERT_FALSE(proof().isEmpty());
    EXPECT_EQ(backend.post(QStringLiteral("default-bank?id=52"), {}, agent).status, 200);
    // One code, one change.
    EXPECT_EQ(backend.post(QStringLiteral("delete-bank/51"), {}, agent).status, 403);
    // A proof that was never given is refused even with a code confirmed.
    ASSERT_FALSE(proof().isEmpty());
    // The code confirmed just above is still unspent, yet the call fails. A token that is sent is
    // judged by itself, with no falling back to the confirmed code.
    EXPECT_EQ(backend.post(QStringLiteral("delete-bank/51"), {{"verification_token", "made-up"}}, agent).status, 403);
}

}  // namespace
