// The demo back end's wallet and payout accounts: 80 wallet transactions of every kind, saving payout
// accounts, and the one-time code every payout account change must follow: a change carries the proof
// the code's check answered with, or none, and then spends the account's latest verified code.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <QDateTime>
#include <QUuid>

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace {

// The target length of the whole history before the seed's scaling. Seeded rows count towards it.
constexpr int kTransactions = 80;

ScriptedResponse reply(int status, const boost::json::object& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse refused(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Missing keys, nulls and values that are not strings all come back as an empty string, so callers
// test one case only. The proof check below relies on this: an absent "verification_token" reads
// as no proof.
std::string textOf(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// The error_code form of the parser does not throw, so malformed JSON, an empty body or a
// top-level array all become an empty object. Handlers then see missing fields instead of an
// exception.
boost::json::object jsonBody(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    return !error && value.is_object() ? value.get_object() : boost::json::object{};
}

// Gives -1 for a row that is not an object, has no "id" or holds it as anything but a signed
// integer. A numeric string such as "7" also gives -1.
std::int64_t idOf(const boost::json::value& row) {
    const boost::json::value* id = row.is_object() ? row.get_object().if_contains("id") : nullptr;
    return id != nullptr && id->is_int64() ? id->get_int64() : -1;
}

// One transaction of the generated history: every kind the wallet rows tell apart.
boost::json::object transaction(int index, std::int64_t userId, const std::string& userName) {
    struct Kind {
        const char* activityType;
        const char* message;
        const char* title;
        const char* transactionType;
        double amount;
    };
    static const std::array<Kind, 8> kinds{{
        {"commission_credit", "Commission released for deal case", "Commission", "credit", 6500.0},
        {"wallet_top_up", "Wallet top up by bank transfer", "Top up", "credit", 2500.0},
        {"withdraw", "Withdrawal to Emirates NBD", "Withdrawal", "withdraw", -4000.0},
        {"payout_debit", "Payout fee charged", "Fee", "debit", -35.0},
        {"commission_locked", "Commission locked until the deal closes", "Commission", "credit", 9000.0},
        {"withdraw_request", "Withdrawal request pending approval", "Withdrawal", "debit", -1500.0},
        {"commission_hold", "Referral bonus on hold", "Referral", "credit", 750.0},
        {"adjustment", "Balance adjustment", "", "", -120.0},
    }};
    // The kinds repeat every eight rows: index 10 takes entry 2, the withdrawal.
    const Kind& kind = kinds[static_cast<std::size_t>(index) % kinds.size()];
    // Each step goes back one day and a further half hour, so index 3 lies three days and 90
    // minutes before the base time. A higher index is always older, which keeps the generated rows
    // newest first.
    const QDateTime when = QDateTime(QDate(2025, 10, 31), QTime(10, 0), Qt::UTC).addDays(-index).addSecs(-index * 1800);
    const std::int64_t bookingId = 5000 + index;
    // A prefix test: rfind limited to position 0 matches only at the start. The three commission
    // kinds pass, get the booking number appended to their message and carry a "booking_id"; the
    // other kinds do not.
    const bool dealLinked = std::string(kind.activityType).rfind("commission", 0) == 0;
    std::string message = kind.message;
    if (dealLinked) {
        message += " " + std::to_string(bookingId);
    }
    // "amount" holds the magnitude and "credit_debit_amount" the signed value, so a withdrawal has
    // 4000 in the first and -4000 in the second.
    boost::json::object data{{"amount", std::abs(kind.amount)},
                             {"credit_debit_amount", kind.amount},
                             {"user_id", userId},
                             {"provider_name", userName},
                             {"reference", "TX-" + std::to_string(9100 + index)},
                             {"note", ""}};
    // An empty title or transaction type leaves the key out altogether instead of sending an empty
    // string. The balance adjustment is the kind that lacks both.
    if (*kind.title != '\0') {
        data["title"] = kind.title;
    }
    if (*kind.transactionType != '\0') {
        data["transaction_type"] = kind.transactionType;
    }
    // Unlike the two optional keys above, "booking_id" is present in every row and is null when no
    // deal is linked.
    data["booking_id"] = dealLinked ? boost::json::value(bookingId) : boost::json::value(nullptr);
    return boost::json::object{{"id", 9100 + index},
                               {"datetime", when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                               {"activity_type", kind.activityType},
                               {"activity_message", message},
                               {"user_image", ""},
                               {"activity_data", std::move(data)}};
}

}  // namespace

void DemoBackend::installWallet(StubServer& server) {
    boost::json::object& data = m_seed.records;
    // The seeded transactions first, then generated ones up to 80 (scaled with the seed's size), newest first.
    boost::json::array& history = data["wallet_history"].is_array() ? data["wallet_history"].get_array()
                                                                      : data["wallet_history"].emplace_array();
    // The generated rows belong to the first seeded account; 1001 stands in when the seed has no
    // accounts.
    const std::int64_t userId = m_seed.accounts.empty() ? 1001 : idOf(m_seed.accounts.front().user);
    const std::string userName = "Layla Haddad";
    const auto transactions = static_cast<int>(m_seed.scaled(kTransactions));
    // Counting starts at the number of rows already there, so with 5 seeded rows and a target of
    // 80 the indexes run from 5 to 79. A history already at or over the target is left as it is.
    for (int index = static_cast<int>(history.size()); index < transactions; ++index) {
        history.push_back(transaction(index, userId, userName));
    }
    // Maps each unspent proof to the id of the account that earned it. It must exist before a
    // request arrives, because the handlers below call get_object() on it. Adding the key may move
    // the object's members, so the history reference above must not be used after this line.
    data["payout_proofs"] = boost::json::object{};

    const StubServer::Handler signInVerify = handler(&DemoBackend::verifyOtp);
    const StubServer::Handler recordsRoute = handler(&DemoBackend::records);

    // A signed-in account checking a code sent to its own contact confirms a change: the session stays,
    // and the answer carries a single-use proof. A "purpose" is accepted and not needed.
    server.on("POST", QStringLiteral("/api/auth/otp/verify"), [this, signInVerify](const RecordedRequest& request) {
        const boost::json::object body = jsonBody(request);
        const demo_seed::Account* user = signedIn(request);
        const auto found = m_challenges.find(textOf(body, "challenge_id"));
        // Without a session, or with a challenge id that is not on record, this is an ordinary
        // sign-in and goes to the original handler untouched.
        if (user == nullptr || found == m_challenges.end()) {
            return signInVerify(request);
        }
        const std::int64_t accountId = idOf(user->user);
        if (found->second.accountId != accountId) {
            // A signed-in client may also be verifying a code for a different account, which is
            // still a sign-in. Only an explicit "payout" purpose turns the mismatch into a
            // refusal.
            if (textOf(body, "purpose") != "payout") {
                return signInVerify(request);
            }
            return finish(refused(422, "This code was sent to another contact."));
        }
        // A wrong code returns before the erase below, so the challenge stays on record and the
        // user can try again.
        if (textOf(body, "code") != m_seed.oneTimeCode) {
            return finish(refused(422, "The code you entered is incorrect."));
        }
        // Removing the challenge before issuing the proof means one challenge yields one proof.
        m_challenges.erase(found);
        const std::string proof = "payout-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
        m_seed.records["payout_proofs"].get_object()[proof] = accountId;
        return finish(reply(200, {{"status", true}, {"message", "Verified."}, {"verification_token", proof}}));
    });

    // The proof of a confirmed code, spent by the change it allows. A change that brings no proof spends
    // one of the account's confirmed codes all the same; with neither, the change is refused.
    const auto spendProof = [this](const RecordedRequest& request, const std::string& proof) -> std::optional<ScriptedResponse> {
        const demo_seed::Account* user = signedIn(request);
        if (user == nullptr) {
            return finish(refused(401, "Unauthenticated."));
        }
        const std::int64_t accountId = idOf(user->user);
        boost::json::object& proofs = m_seed.records["payout_proofs"].get_object();
        const auto owned = [accountId](const boost::json::value& owner) {
            return owner.is_int64() && owner.get_int64() == accountId;
        };
        // A proof that was sent is looked up by its exact text and gets no fallback if unknown.
        // Only a request without one searches for an entry of this account, taking the first in
        // the object's order.
        auto spent = proofs.end();
        if (!proof.empty()) {
            spent = proofs.find(proof);
        } else {
            spent = std::find_if(proofs.begin(), proofs.end(),
                                 [&owned](const boost::json::key_value_pair& entry) { return owned(entry.value()); });
        }
        // The end test must come first, since the iterator may not be read otherwise. An unknown
        // proof and one earned by another account get the same answer.
        if (spent == proofs.end() || !owned(spent->value())) {
            return finish(refused(403, "Confirm this change with the one-time code first."));
        }
        proofs.erase(spent);
        return std::nullopt;
    };

    for (const QString& pattern : {QStringLiteral("/api/default-bank"), QStringLiteral("/api/delete-bank/\\d+")}) {
        server.onRegex("POST", pattern, [spendProof, recordsRoute](const RecordedRequest& request) {
            // The proof is spent before the records handler runs, so it is gone whatever that
            // handler then answers.
            if (auto refusal = spendProof(request, textOf(jsonBody(request), "verification_token"))) {
                return *refusal;
            }
            return recordsRoute(request);
        });
    }

    add(server, "POST", "/api/save-bank", &DemoBackend::unknownRoute);
    server.on("POST", QStringLiteral("/api/save-bank"), [this, spendProof](const RecordedRequest& request) {
        // A missing part and one holding only blanks both read as an empty string, so the checks
        // below treat them alike.
        const auto field = [&request](const char* name) {
            const RecordedPart* part = request.part(QString::fromLatin1(name));
            return part == nullptr ? std::string() : QString::fromUtf8(part->body).trimmed().toStdString();
        };
        if (auto refusal = spendProof(request, field("verification_token"))) {
            return *refusal;
        }
        const std::string bankName = field("bank_name");
        const std::string branchName = field("branch_name");
        const std::string accountNo = field("account_no");
        // The length is counted in bytes after trimming: "1234" is refused and "12345" passes. The
        // proof has already been spent here, so a corrected form needs a newly confirmed code.
        if (bankName.empty() || branchName.empty() || accountNo.size() < 5) {
            // A refusal the client reads from the body, as the maker's back end answers it.
            return finish(refused(200, "Enter the bank name, the account holder and a valid account number."));
        }
        boost::json::array& banks = m_seed.records["banks"].get_array();
        const std::string id = field("id");
        // Points into the banks array, so nothing may be added to the array while it is in use.
        // The push_back below runs only when it is null.
        boost::json::object* existing = nullptr;
        if (!id.empty()) {
            for (boost::json::value& bank : banks) {
                // Ids are compared as text, so "7" matches account 7 but "07" does not. An id that
                // matches nothing is answered with 404 and never creates an account.
                if (std::to_string(idOf(bank)) == id) {
                    existing = &bank.get_object();
                }
            }
            if (existing == nullptr) {
                return finish(refused(404, "Bank account not found."));
            }
        }
        // One above the highest id in use: 3 and 7 give 8, and an empty list gives 1.
        std::int64_t nextId = 1;
        for (const boost::json::value& bank : banks) {
            nextId = std::max(nextId, idOf(bank) + 1);
        }
        // The whole record is rebuilt from the form, so an optional field left out of an update
        // becomes empty. Only the id and the default flag survive from the old record, which is
        // why they are read before it is overwritten. A new account is the default only if it is
        // the first. Reading the signed-in user without a null check relies on spendProof having
        // refused requests without a session.
        boost::json::object record{{"id", existing != nullptr ? existing->at("id") : boost::json::value(nextId)},
                                   {"provider_id", idOf(signedIn(request)->user)},
                                   {"bank_name", bankName},
                                   {"branch_name", branchName},
                                   {"account_no", accountNo},
                                   {"ifsc_no", field("ifsc_no")},
                                   {"mobile_no", field("mobile_no")},
                                   {"aadhar_no", field("aadhar_no")},
                                   {"pan_no", field("pan_no")},
                                   {"is_default", existing != nullptr ? existing->at("is_default")
                                                                      : boost::json::value(banks.empty() ? 1 : 0)}};
        if (existing != nullptr) {
            *existing = std::move(record);
        } else {
            banks.push_back(std::move(record));
        }
        return finish(reply(200, {{"status", true}, {"message", "Bank account saved."}}));
    });
}
