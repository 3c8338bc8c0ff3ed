// Section header registrations.
#include "screens/workspace/desktop/utility_registration.h"

#include <QTimer>
#include <QWidget>

// Hands a page's header configuration to the notifier of the section that hosts the page. The
// constructor and setConfig() both queue sync(), which looks up the nearest scope above the page,
// remembers its notifier and writes the configuration there under the registration's id. That id
// lets the destructor clear the value only while it is still its own.
void ProviderDesktopUtilityNotifier::setValue(std::optional<ProviderDesktopUtilityConfig> value, quint64 owner) {
    if (m_disposed) {
        return;
    }
    m_value = std::move(value);
    // An empty value has no owner, whatever id was passed with it.
    m_owner = m_value ? owner : 0;
    Q_EMIT changed();
}

ProviderDesktopUtilityScope::ProviderDesktopUtilityScope(ProviderDesktopUtilityNotifier* notifier,
                                                         bool showsShellHeader, QWidget* host)
    : QObject(host), m_notifier(notifier), m_showsShellHeader(showsShellHeader) {
    setObjectName(QStringLiteral("provider_desktop_utility_scope"));
}

ProviderDesktopUtilityScope* ProviderDesktopUtilityScope::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // A scope is a direct child of its host, so each ancestor's own children are enough to
        // search.
        if (auto* scope = w->findChild<ProviderDesktopUtilityScope*>(QString(), Qt::FindDirectChildrenOnly)) {
            return scope;
        }
    }
    return nullptr;
}

namespace {
quint64 nextRegistrationId() {
    // Ids start at 1, which leaves 0 free for "no owner".
    static quint64 next = 0;
    return ++next;
}
}  // namespace

ProviderDesktopUtilityRegistration::ProviderDesktopUtilityRegistration(QWidget* page,
                                                                       std::optional<ProviderDesktopUtilityConfig> config)
    : QObject(page), m_page(page), m_config(std::move(config)), m_id(nextRegistrationId()) {
    scheduleSync();
}

ProviderDesktopUtilityRegistration::~ProviderDesktopUtilityRegistration() {
    if (m_notifier && m_notifier->owner() == m_id) {
        m_notifier->setValue(std::nullopt, 0);
    }
}

void ProviderDesktopUtilityRegistration::setConfig(std::optional<ProviderDesktopUtilityConfig> config) {
    m_config = std::move(config);
    ++m_version;
    scheduleSync();
}

void ProviderDesktopUtilityRegistration::scheduleSync() {
    // Waiting for the event loop lets a page built before it is placed under its host still find
    // the scope. The call is dropped if this object is destroyed first.
    QTimer::singleShot(0, this, [this] { sync(); });
}

void ProviderDesktopUtilityRegistration::sync() {
    if (!m_page) {
        return;
    }
    ProviderDesktopUtilityScope* scope = ProviderDesktopUtilityScope::maybeOf(m_page);
    m_notifier = scope != nullptr ? scope->notifier() : nullptr;
    if (!m_notifier) {
        return;
    }
    // A registration without configuration clears the section's (the header shows the default).
    m_notifier->setValue(m_config, m_config ? m_id : 0);
}
