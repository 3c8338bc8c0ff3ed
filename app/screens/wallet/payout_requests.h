// The payout account changes that need the proof of a confirmed one-time code, and the texts of
// failures as the wallet pages show them.
#pragma once

#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>

#include <boost/json/object.hpp>

#include <exception>
#include <optional>

namespace payout_requests {

// The body member and multipart field that carry the proof.
inline constexpr char kProofKey[] = "verification_token";

// POST "auth/otp/verify" with {"challenge_id", "code", "to", "purpose": "payout"}: the back end checks
// the code without touching the session and answers a single-use proof under "verification_token".
// An answer without a proof fails: nothing could be changed with it.
[[nodiscard]] QCoro::Task<QString> verifyPayoutCode(QString challengeId, QString code, QString target);

// POST "delete-bank/<id>" and "default-bank?id=<id>" with {"verification_token": proof}.
[[nodiscard]] QCoro::Task<BaseResponseModel> deleteBank(qint64 accountId, QString proof);
[[nodiscard]] QCoro::Task<BaseResponseModel> chooseDefaultBank(qint64 accountId, QString proof);

// The multipart POST "save-bank" with `fields`, the proof and the default headers (30 s). An answer
// outside 200..206 or whose JSON "status" is false fails with its message; an answer that is not JSON
// gives none.
[[nodiscard]] QCoro::Task<std::optional<BaseResponseModel>> saveBank(QList<QPair<QString, QString>> fields,
                                                                     QString proof);

// The text a page shows for a failure: the network error's message, else the generic one.
[[nodiscard]] QString failureText(const std::exception_ptr& failure);

}  // namespace payout_requests
