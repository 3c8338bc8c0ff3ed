// The payout account changes behind a one-time code.
#include "screens/wallet/payout_requests.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis.h"
#include "networks/zelto_network_exception.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <memory>

namespace payout_requests {

namespace {

// Sends the code check and the account changes it confirms, passing the proof from one to the
// other. verifyPayoutCode() turns the answer into an approval, and each change adds its proof to
// the request only when it isn't empty. Failures leave the coroutines as exceptions, which
// failureText() turns into the text for a page.
boost::json::object approvalBody(const PayoutApproval& approval) {
    boost::json::object body;
    if (!approval.proof.isEmpty()) {
        body[kProofKey] = approval.proof.toStdString();
    }
    return body;
}

}  // namespace

QCoro::Task<PayoutApproval> verifyPayoutCode(QString challengeId, QString code, QString target) {
    boost::json::object body;
    body["challenge_id"] = challengeId.toStdString();
    body["code"] = code.toStdString();
    body["to"] = target.toStdString();
    const QString endpoint = QStringLiteral("auth/otp/verify");
    auto request = rest_requests::postObject(endpoint, std::move(body));
    const boost::json::object answer = co_await std::move(request);
    // A missing or blank token is no failure: the proof is then empty and the later change is sent
    // without it.
    co_return PayoutApproval{json_read::text(answer, kProofKey).value_or(QString()).trimmed()};
}

// The account goes in the path and the proof in the body; without a proof the body is an empty
// object.
QCoro::Task<BaseResponseModel> deleteBank(qint64 accountId, PayoutApproval approval) {
    const QString endpoint = QStringLiteral("delete-bank/") + rest_requests::encoded(accountId);
    auto request = rest_requests::postObject(endpoint, approvalBody(approval));
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

// Here the account is a query parameter, though the request is still a POST with the proof in its
// body.
QCoro::Task<BaseResponseModel> chooseDefaultBank(qint64 accountId, PayoutApproval approval) {
    const QString endpoint = QStringLiteral("default-bank?id=") + rest_requests::encoded(accountId);
    auto request = rest_requests::postObject(endpoint, approvalBody(approval));
    const boost::json::object json = co_await std::move(request);
    co_return BaseResponseModel::fromJson(json);
}

QCoro::Task<std::optional<BaseResponseModel>> saveBank(QList<QPair<QString, QString>> fields,
                                                       PayoutApproval approval) {
    MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("save-bank"));
    request.addHeaders(network_utils::buildHeaderTokens());
    request.setFields(fields);
    if (!approval.proof.isEmpty()) {
        request.setField(QString::fromLatin1(kProofKey), approval.proof);
    }
    // The callbacks share ownership of these two holders, so what they write to remains valid
    // however long the callbacks are kept.
    auto error = std::make_shared<std::optional<QString>>();
    auto body = std::make_shared<QString>();
    auto sending = network_utils::sendMultiPartRequest(
        std::move(request), [error](const QString& message) { *error = message; },
        [body](const QString& text) { *body = text; });
    co_await std::move(sending);
    // The error callback only records its message; it becomes an exception here, before the body
    // is looked at.
    if (*error) {
        throw ZeltoNetworkException(QStringLiteral("save_failed"), **error);
    }
    boost::json::value parsed;
    try {
        parsed = json_read::parse(body->toUtf8());
    } catch (...) {
        // Unreadable text means no model, not a failure: the request itself reported no error.
        // Callers must therefore handle an empty optional as well as an exception.
        co_return std::nullopt;
    }
    if (!parsed.is_object()) {
        co_return std::nullopt;
    }
    BaseResponseModel answer = BaseResponseModel::fromJson(parsed.get_object());
    // A 2xx answer that says it failed did not save the account.
    if (answer.status == false) {
        // A message of spaces alone counts as none, so the user gets the generic text instead of a
        // blank one.
        const QString message = answer.message.value_or(QString()).trimmed();
        throw ZeltoNetworkException(QStringLiteral("save_refused"),
                                    message.isEmpty() ? main::languages().somethingWentWrong() : message);
    }
    co_return answer;
}

// Rethrows the stored exception to choose by its type. `failure` must hold an exception, as
// rethrowing a null pointer is undefined; callers check it first.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (const SessionEndedError& error) {
        return error.message();
    } catch (...) {
        return main::languages().somethingWentWrong();
    }
}

}  // namespace payout_requests
