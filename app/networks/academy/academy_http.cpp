// The academy clients' GET.
#include "networks/academy/academy_http.h"

#include "networks/bounded_reply.h"
#include "networks/network_utils.h"
#include "networks/routing/routing_urls.h"
#include "utils/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace academy_http {

// Sends one GET with the session's headers and hands back the status and body, or throws NoAnswer
// when no complete answer arrives. The address is checked first, then the request is built,
// awaited under the caller's time limit, and its ending is sorted into an Answer or a cause.
QCoro::Task<Answer> get(QUrl url, std::chrono::milliseconds timeout) {
    if (!url.isValid() || !zelto_routing_service::isSecureDestination(url)) {
        qWarning("zelto.academy: refused to send the session to an address that is neither https nor local");
        throw NoAnswer(NoAnswer::Cause::insecure);
    }
    QNetworkRequest request(url);
    // Built only after the address check, so a refused address never has the session headers
    // attached to a request.
    const HeaderMap headers = network_utils::buildHeaderTokens();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    // Redirects are followed only within the same scheme, host and port; otherwise the raw headers
    // set above would go along to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    auto manager = std::make_unique<QNetworkAccessManager>();
    QNetworkReply* reply = manager->get(request);
    // Declared after the manager, so it is destroyed first: the reply is released while the
    // manager that owns it still exists.
    const transport_wire::ReplyRelease release(reply);
    bounded_reply::Bounds bounds;
    bounds.timeout = timeout;
    auto finishing = bounded_reply::finish(reply, bounds);
    const bounded_reply::Ending ending = co_await std::move(finishing);
    switch (ending.kind) {
        case bounded_reply::Ending::Kind::timedOut:
            throw NoAnswer(NoAnswer::Cause::timeout);
        case bounded_reply::Ending::Kind::tooLarge:
            throw NoAnswer(NoAnswer::Cause::tooLarge);
        case bounded_reply::Ending::Kind::gone:
        case bounded_reply::Ending::Kind::failed:
            throw NoAnswer(NoAnswer::Cause::connection);
        case bounded_reply::Ending::Kind::answered:
            break;
    }
    Answer answer;
    // The status is passed on unjudged; callers must check it themselves.
    answer.status = ending.status;
    answer.body = ending.body;
    co_return answer;
}

}  // namespace academy_http
