// The academy clients' GET.
#include "networks/academy/academy_http.h"

#include "networks/network_utils.h"
#include "networks/routing/routing_urls.h"
#include "utils/clock.h"

#include <QCoro/QCoroSignal>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace academy_http {

QCoro::Task<Answer> get(QUrl url, std::chrono::milliseconds timeout) {
    if (!url.isValid() || !zelto_routing_service::isSecureDestination(url)) {
        qWarning("zelto.academy: refused to send the session to an address that is neither https nor local");
        throw NoAnswer(NoAnswer::Cause::insecure);
    }
    QNetworkRequest request(url);
    const HeaderMap headers = network_utils::buildHeaderTokens();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    auto manager = std::make_unique<QNetworkAccessManager>();
    QPointer<QNetworkReply> reply = manager->get(request);
    const auto timedOut = std::make_shared<bool>(false);
    TimerHandle bound = appClock().singleShot(timeout, [reply, timedOut] {
        if (reply && !reply->isFinished()) {
            *timedOut = true;
            reply->abort();
        }
    });
    if (reply && !reply->isFinished()) {
        co_await qCoro(reply.data(), &QNetworkReply::finished);
    }
    bound.cancel();
    if (reply.isNull() || *timedOut) {
        throw NoAnswer(*timedOut ? NoAnswer::Cause::timeout : NoAnswer::Cause::connection);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    Answer answer;
    answer.body = reply->readAll();
    reply->deleteLater();
    if (!status.isValid()) {
        throw NoAnswer(NoAnswer::Cause::connection);
    }
    answer.status = status.toInt();
    co_return answer;
}

}  // namespace academy_http
