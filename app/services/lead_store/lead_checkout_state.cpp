// The browser checkout of a lead purchase.
#include "services/lead_store/lead_checkout_state.h"

#include "networks/rest_apis_lead_store.h"
#include "networks/zelto_network_exception.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "services/lead_store/lead_store_texts.h"
#include "utils/dotenv.h"

#include <QLoggingCategory>
#include <QPointer>

#include <boost/json.hpp>

// Prepares a hosted checkout link for one purchase, hands it to the browser and asks the back end
// whether the purchase is paid. Both back-end calls go through one coroutine, which accepts a link
// only after checking its scheme and host, and stores it for the primary button to open. Opening
// the link proves nothing about payment: only a paid answer fires the paid hook. A busy flag keeps
// requests from overlapping and blocks opening while one runs, and every visible change is
// announced through the changed signal.
Q_LOGGING_CATEGORY(lcLeadCheckout, "zelto.lead_store.checkout")

namespace lead_checkout {

QString configuredCheckoutHost() {
    const QString host =
        appEnv().valueOr(QString::fromLatin1(kCheckoutHostKey), QString()).trimmed().toLower();
    // A value of only spaces is empty after trimming, so it also falls back to the default host.
    return host.isEmpty() ? QString::fromLatin1(kDefaultCheckoutHost) : host;
}

bool isLoopbackHost(const QString& host) {
    const QString lower = host.toLower();
    return lower == u"127.0.0.1" || lower == u"::1" || lower == u"[::1]" || lower == u"localhost";
}

std::optional<QUrl> acceptedCheckoutLink(const QString& link, const QString& checkoutHost) {
    const QUrl url(link, QUrl::StrictMode);
    if (link.isEmpty() || !url.isValid() || url.host().isEmpty() || checkoutHost.isEmpty()) {
        return std::nullopt;
    }
    const QString scheme = url.scheme().toLower();
    const QString host = url.host().toLower();
    QString wanted = checkoutHost.toLower();
    if (wanted.startsWith(u'[') && wanted.endsWith(u']')) {
        wanted = wanted.mid(1, wanted.size() - 2);
    }
    // Whole-host equality, not a suffix test: with "pay.example" configured, "a.pay.example" and
    // "pay.example.org" are both refused.
    if (host != wanted) {
        return std::nullopt;
    }
    // Plain http only for the stand-in back end on this computer: a loopback checkout host, same host.
    const bool loopbackHttp = scheme == u"http" && isLoopbackHost(wanted);
    if (scheme != u"https" && !loopbackHttp) {
        return std::nullopt;
    }
    return url.adjusted(QUrl::NormalizePathSegments);
}

LaunchOutcome launchInBrowser(const QUrl& link) {
    platform::UrlLauncher* launcher = platform_services::get<platform::UrlLauncher>();
    if (launcher == nullptr) {
        return LaunchOutcome::failed;
    }
    try {
        return launcher->launch(link) ? LaunchOutcome::opened : LaunchOutcome::notOpened;
    } catch (...) {
        return LaunchOutcome::failed;
    }
}

}  // namespace lead_checkout

namespace {

QCoro::Task<boost::json::object> backendRequest(std::int64_t purchaseId, bool verify) {
    return browser_lead_checkout_api::request(purchaseId, verify);
}

class NoLinkError : public std::runtime_error {
public:
    NoLinkError() : std::runtime_error("A secure checkout link was not returned.") {}
};

}  // namespace

LeadCheckoutState::LeadCheckoutState(LeadCheckoutConfig config, Hooks hooks, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_hooks(std::move(hooks)) {
    // Fills each empty hook separately, so a caller can replace just one. Later code calls request
    // and launch without testing them; onPaid gets no default and is tested before use.
    if (!m_hooks.request) {
        m_hooks.request = &backendRequest;
    }
    if (!m_hooks.launch) {
        m_hooks.launch = &lead_checkout::launchInBrowser;
    }
    if (m_hooks.checkoutHost.isEmpty()) {
        m_hooks.checkoutHost = lead_checkout::configuredCheckoutHost();
    }
}

QString LeadCheckoutState::primaryLabel() const {
    return m_checkoutLink ? QStringLiteral("Open secure checkout") : QStringLiteral("Prepare secure checkout");
}

void LeadCheckoutState::primaryPressed() {
    if (m_checkoutLink) {
        openCheckout();
        return;
    }
    // A QCoro task starts at once and keeps running when its handle is dropped, so the result can
    // be ignored here.
    [[maybe_unused]] auto preparing = request(false);
}

QCoro::Task<void> LeadCheckoutState::request(bool verify) {
    return run(QPointer<LeadCheckoutState>(this), verify);
}

// Static with a QPointer because the coroutine can outlive the object: self turns null on
// destruction and has to be tested again after every suspension or callback before members are
// touched.
QCoro::Task<void> LeadCheckoutState::run(QPointer<LeadCheckoutState> self, bool verify) {
    if (!self || self->m_busy) {
        co_return;
    }
    self->m_busy = true;
    self->m_errorText.reset();
    self->m_statusText.reset();
    Q_EMIT self->changed();
    // Kept in locals, since the object may be gone by the time an exception arrives; they reach
    // the members only after the next check of self.
    std::optional<QString> failure;
    bool paid = false;
    try {
        auto requesting = self->m_hooks.request(self->m_config.purchaseId, verify);
        const boost::json::object answer = co_await std::move(requesting);
        if (!self) {
            co_return;
        }
        // Only a JSON true counts as paid; a missing field, a string "true" or the number 1 leaves
        // it false.
        const boost::json::value* paidValue = answer.if_contains("paid");
        paid = paidValue != nullptr && paidValue->is_bool() && paidValue->get_bool();
        // A prepare answer that is already paid skips the link entirely, so a missing url is no
        // error then.
        if (!paid && !verify) {
            const boost::json::value* url = answer.if_contains("url");
            const QString link = url != nullptr && url->is_string() ? QString::fromStdString(std::string(url->get_string()))
                                                                    : QString();
            const std::optional<QUrl> accepted = lead_checkout::acceptedCheckoutLink(link, self->m_hooks.checkoutHost);
            if (!accepted) {
                throw NoLinkError();
            }
            self->m_checkoutLink = accepted;
        } else if (!paid) {
            self->m_statusText = lead_store_texts::tr(
                QStringLiteral("Payment is not confirmed yet. Complete checkout, then check again."));
        }
        qCInfo(lcLeadCheckout) << (verify ? "verify" : "prepare") << "answered" << (paid ? "paid" : "not paid");
    } catch (const NoLinkError& error) {
        failure = QString::fromUtf8(error.what());
    } catch (const ZeltoNetworkException& error) {
        failure = error.message();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        qCInfo(lcLeadCheckout) << (verify ? "verify" : "prepare") << "failed";
        self->m_errorText = failure;
    }
    // Runs while busy is still set, so a request made from inside the hook is ignored. The hook
    // may also destroy this object, hence the check that follows.
    if (paid && self->m_hooks.onPaid) {
        self->m_hooks.onPaid();
    }
    if (!self) {
        co_return;
    }
    self->m_busy = false;
    Q_EMIT self->changed();
}

void LeadCheckoutState::openCheckout() {
    if (m_busy || !m_checkoutLink) {
        return;
    }
    switch (m_hooks.launch(*m_checkoutLink)) {
    case lead_checkout::LaunchOutcome::opened:
        qCInfo(lcLeadCheckout) << "checkout opened in the browser";
        break;
    case lead_checkout::LaunchOutcome::notOpened:
        // The link is kept after an unsuccessful launch, so the primary button tries the same one
        // again without a new request.
        m_errorText = lead_store_texts::tr(QStringLiteral("Allow pop-ups for ZELTO, then open checkout again."));
        break;
    case lead_checkout::LaunchOutcome::failed:
        m_errorText = lead_store_texts::tr(QStringLiteral("Checkout could not be opened. Please try again."));
        break;
    }
    Q_EMIT changed();
}
