// The browser checkout of a lead purchase, without widgets: prepare the hosted checkout link, open it in
// the user's browser, and check whether the purchase has been paid.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include <boost/json/object.hpp>

#include <cstdint>
#include <functional>
#include <optional>

namespace lead_checkout {

// The configuration key of the host that hosted checkout links must carry, and its default.
inline constexpr char kCheckoutHostKey[] = "ZELTO_LEAD_CHECKOUT_HOST";
inline constexpr char kDefaultCheckoutHost[] = "checkout.stripe.com";
// The configured host (lower case).
[[nodiscard]] QString configuredCheckoutHost();

[[nodiscard]] bool isLoopbackHost(const QString& host);
// The link in its normalised form when it parses, is https and its host is exactly `checkoutHost`.
// For the stand-in back end only: when `checkoutHost` is itself a loopback host, plain http to that same
// host is accepted too (browsers treat loopback as a secure origin).
[[nodiscard]] std::optional<QUrl> acceptedCheckoutLink(const QString& link, const QString& checkoutHost);

enum class LaunchOutcome { opened, notOpened, failed };
// Hands the link to the platform's URL launcher: failed when there is none or it throws.
[[nodiscard]] LaunchOutcome launchInBrowser(const QUrl& link);

}  // namespace lead_checkout

struct LeadCheckoutConfig {
    std::int64_t purchaseId = 0;
    // Each row shows only when given (a page restored from the browser location has none).
    std::optional<QString> projectsTitle;
    std::optional<QString> packageLabel;
    std::optional<double> amount;
};

class LeadCheckoutState final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // The back end's prepare (verify false) or verify (true) of a purchase.
        std::function<QCoro::Task<boost::json::object>(std::int64_t purchaseId, bool verify)> request;
        std::function<lead_checkout::LaunchOutcome(const QUrl&)> launch;
        QString checkoutHost;
        // A paid answer: the page closes with the result true.
        std::function<void()> onPaid;
    };
    // Hooks left empty use the back end, the platform launcher and the configured host.
    LeadCheckoutState(LeadCheckoutConfig config, Hooks hooks, QObject* parent = nullptr);

    [[nodiscard]] const LeadCheckoutConfig& config() const { return m_config; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }
    [[nodiscard]] const std::optional<QString>& statusText() const { return m_statusText; }
    [[nodiscard]] const std::optional<QUrl>& checkoutLink() const { return m_checkoutLink; }
    // "Prepare secure checkout" until a link exists, then "Open secure checkout".
    [[nodiscard]] QString primaryLabel() const;

    // Prepare (verify false, "Prepare secure checkout") or status check (verify true). Ignored while busy.
    QCoro::Task<void> request(bool verify);
    // The primary button: prepare without a link, open the link with one.
    void primaryPressed();
    // Opens the checkout link in the browser; nothing while busy or without a link.
    void openCheckout();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<LeadCheckoutState> self, bool verify);
    LeadCheckoutConfig m_config;
    Hooks m_hooks;
    bool m_busy = false;
    std::optional<QString> m_errorText;
    std::optional<QString> m_statusText;
    std::optional<QUrl> m_checkoutLink;
};
