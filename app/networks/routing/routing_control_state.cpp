// What the routing control screen shows and does, on top of the routing service.
#include "networks/routing/routing_control_state.h"

#include "networks/routing/routing_service.h"

#include <exception>

namespace {

// Every address, label and reason in the status and address tables passes through here, so an
// unset value shows as the dash instead of a blank cell.
QString orDash(const QString& value) {
    return value.isEmpty() ? ZeltoRoutingControlState::kEmptyValue.toString() : value;
}

// Only the Custom text depends on the policy flag; the other modes read the same whatever it is.
// The empty return at the end is reached only by a value outside the enumerators.
QString descriptionOf(ZeltoRoutingMode mode, bool customAllowed) {
    switch (mode) {
        case ZeltoRoutingMode::Auto:
            return QStringLiteral("Let Firebase + Cloudflare + fallback logic decide.");
        case ZeltoRoutingMode::Primary:
            return QStringLiteral("Lock all ZELTO routing to the primary domain.");
        case ZeltoRoutingMode::Backup1:
            return QStringLiteral("Force Backup 1 for break-glass use.");
        case ZeltoRoutingMode::Backup2:
            return QStringLiteral("Force Backup 2 for break-glass use.");
        case ZeltoRoutingMode::Custom:
            return customAllowed ? QStringLiteral("Use a manually entered custom URL.")
                                 : QStringLiteral("Custom URL is disabled by Firebase policy.");
    }
    return {};
}

}  // namespace

// The subscription is made in the body, once every member its callback uses exists. It is also the
// last member declared, so it is destroyed first, before the listeners and the text that redraw()
// touches. The service is held by reference and must outlive this object.
ZeltoRoutingControlState::ZeltoRoutingControlState(ZeltoRoutingService& service,
                                                   std::function<void(const QString&)> toast)
    : m_service(service), m_toast(std::move(toast)), m_customUrlText(service.customUrl()) {
    m_serviceSubscription = m_service.addListener([this] { serviceChanged(); });
}

// Tells a refresh still in flight that the state is going away. refreshAndReport() holds only a
// weak reference to this flag, so it can check it after the state is gone.
ZeltoRoutingControlState::~ZeltoRoutingControlState() {
    *m_alive = false;
}

QList<ZeltoRoutingControlState::InfoRow> ZeltoRoutingControlState::statusRows() const {
    // Resolved once, so the public domain and API base rows come from the same decision.
    const ZeltoRoutingResolution resolution = m_service.currentResolution();
    const QString& failover = m_service.lastFailoverReason();
    QString remoteStatus = QStringLiteral("disabled");
    // "disabled" wins over the ready flag: readiness is asked for only when remote configuration
    // is enabled.
    if (m_service.remoteConfigEnabled()) {
        remoteStatus =
            m_service.remoteConfigReady() ? QStringLiteral("ready") : QStringLiteral("unavailable");
    }
    return {
        {QStringLiteral("Current source of truth"), orDash(m_service.sourceOfTruthLabel()), Emphasis::Accent},
        {QStringLiteral("Active target"), orDash(m_service.activeTargetLabel())},
        {QStringLiteral("Active public domain"), orDash(resolution.publicBaseUrl)},
        {QStringLiteral("Active API base"), orDash(resolution.apiBaseUrl)},
        {QStringLiteral("Last failover reason"), orDash(failover),
         failover.isEmpty() ? Emphasis::None : Emphasis::Warning},
        {QStringLiteral("Firebase policy version"), orDash(m_service.policyVersion())},
        {QStringLiteral("Remote Config status"), remoteStatus},
    };
}

QList<ZeltoRoutingControlState::ModeRow> ZeltoRoutingControlState::modeRows() const {
    QList<ModeRow> rows;
    for (const ZeltoRoutingMode mode :
         {ZeltoRoutingMode::Auto, ZeltoRoutingMode::Primary, ZeltoRoutingMode::Backup1,
          ZeltoRoutingMode::Backup2, ZeltoRoutingMode::Custom}) {
        // The selection follows the chosen mode, not the target in use: in Auto the AUTO row stays
        // selected even while Backup 1 is serving.
        rows.append({mode, zelto_routing_service::modeName(mode).toUpper(),
                     descriptionOf(mode, m_service.allowCustomUrl()), m_service.mode() == mode});
    }
    return rows;
}

QList<ZeltoRoutingControlState::InfoRow> ZeltoRoutingControlState::addressRows() const {
    return {
        {QStringLiteral("Cloudflare API default"), orDash(m_service.cloudflareApiUrl())},
        {QStringLiteral("Primary direct domain"), orDash(m_service.primaryDomainUrl())},
        {QStringLiteral("Backup 1 direct domain"), orDash(m_service.backup1DomainUrl())},
        {QStringLiteral("Backup 2 direct domain"), orDash(m_service.backup2DomainUrl())},
    };
}

bool ZeltoRoutingControlState::customUrlEditable() const {
    return m_service.allowCustomUrl();
}

// The field's text goes along with every mode, not only Custom. When the service refuses by
// throwing, its message becomes the toast and the success text is skipped. The page is not
// notified from here; a redraw comes through the service's own notification.
void ZeltoRoutingControlState::selectMode(ZeltoRoutingMode mode) {
    try {
        m_service.setManualMode(mode, m_customUrlText);
    } catch (const std::exception& error) {
        show(QString::fromUtf8(error.what()));
        return;
    }
    show(QStringLiteral("Routing mode set to %1.").arg(zelto_routing_service::modeName(mode).toUpper()));
}

void ZeltoRoutingControlState::saveCustomUrl() {
    try {
        // The text is handed over as typed; what is wrong with it comes back as the exception's
        // message.
        m_service.saveCustomUrl(m_customUrlText);
    } catch (const std::exception& error) {
        show(QString::fromUtf8(error.what()));
        return;
    }
    show(QStringLiteral("Custom URL saved."));
}

void ZeltoRoutingControlState::clearCustomUrl() {
    m_service.clearCustomUrl();
    // Needed as well as the service call, because redraw() keeps the typed text while the mode is
    // Custom. A throw from the service leaves the field as it was.
    m_customUrlText.clear();
    m_listeners.notify();  // the field is emptied whatever the mode was
    show(QStringLiteral("Custom URL cleared."));
}

QCoro::Task<void> ZeltoRoutingControlState::refreshRemoteConfig() {
    // The work runs in a static coroutine given everything it needs as arguments, so nothing after
    // its suspension reads this object, which may be destroyed meanwhile. The service has to stay
    // alive until the refresh ends.
    return refreshAndReport(m_alive, &m_service, m_toast);
}

QCoro::Task<void> ZeltoRoutingControlState::refreshAndReport(std::weak_ptr<bool> alive,
                                                             ZeltoRoutingService* service,
                                                             std::function<void(const QString&)> toast) {
    co_await service->refreshRemoteConfig();
    const auto living = alive.lock();
    // Both checks matter: the lock fails once the flag itself is freed, and a false value covers a
    // destructor that has begun while something still holds the flag.
    if (living && *living && toast) {
        toast(QStringLiteral("Firebase policy refreshed."));
    }
}

platform::Subscription ZeltoRoutingControlState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ZeltoRoutingControlState::serviceChanged() {
    redraw();
}

// Text typed but not saved outside Custom mode lasts only until the next service notification,
// which puts the stored URL back in the field.
void ZeltoRoutingControlState::redraw() {
    // Outside custom mode the field shows what is stored; in custom mode the typed text stays.
    if (m_service.mode() != ZeltoRoutingMode::Custom && m_customUrlText != m_service.customUrl()) {
        m_customUrlText = m_service.customUrl();
    }
    // Comes after the text is settled, since listeners read customUrlText() while drawing.
    m_listeners.notify();
}

void ZeltoRoutingControlState::show(const QString& text) const {
    // The toast function is optional, and calling an empty std::function would throw.
    if (m_toast) {
        m_toast(text);
    }
}
