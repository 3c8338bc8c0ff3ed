// The payout account changes behind a confirmed one-time code, the texts of failures as the wallet
// pages show them, and a request sent under the app's busy flag.
#pragma once

#include "models/user_data.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/object.hpp>

#include <exception>
#include <optional>
#include <utility>

namespace payout_requests {

// The body member and multipart field that carry a proof.
inline constexpr char kProofKey[] = "verification_token";

// A code the back end accepted. Some back ends answer the check with a single-use proof of it; the
// change it confirms then carries that proof along. Others keep the check on their side: no proof.
struct PayoutApproval {
    QString proof;  // empty: the answer carried none
};

// POST "auth/otp/verify" with {"challenge_id", "code", "to"}: a verified answer is the approval; the
// session is not touched. The answer's "verification_token", when it has one, is kept as the proof.
[[nodiscard]] QCoro::Task<PayoutApproval> verifyPayoutCode(QString challengeId, QString code, QString target);

// POST "delete-bank/<id>" and "default-bank?id=<id>" with {} or, with a proof, {"verification_token": …}.
[[nodiscard]] QCoro::Task<BaseResponseModel> deleteBank(qint64 accountId, PayoutApproval approval);
[[nodiscard]] QCoro::Task<BaseResponseModel> chooseDefaultBank(qint64 accountId, PayoutApproval approval);

// The multipart POST "save-bank" with `fields` (and the proof, when there is one) and the default
// headers (30 s). An answer outside 200..206 or whose JSON "status" is false fails with its message; an
// answer that is not JSON gives none.
[[nodiscard]] QCoro::Task<std::optional<BaseResponseModel>> saveBank(QList<QPair<QString, QString>> fields,
                                                                     PayoutApproval approval);

// The text a page shows for a failure: the network error's message, else the generic one.
[[nodiscard]] QString failureText(const std::exception_ptr& failure);

// What became of a request sent by sendWhileBusy: its failure, or none when it was answered.
struct Sent {
    std::exception_ptr failure;
};

// Sends the request `send` makes with the app's busy flag on and waits for its answer.
template <typename Send>
[[nodiscard]] QCoro::Task<Sent> sendWhileBusy(Send send) {
    AppStore& store = main::appStore();
    store.setLoading(true);
    std::exception_ptr failure;
    try {
        auto request = send();
        (void)co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    store.setLoading(false);
    co_return Sent{failure};
}

}  // namespace payout_requests
