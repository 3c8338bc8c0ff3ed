// The intelligence entry right, its remote switch and the account identity snapshot.
#include "services/intelligence/intelligence_access.h"

#include "platform/hosted_remote_config.h"
#include "platform/platform_services.h"
#include "store/app_store.h"
#include "locale/main.h"

// Decides access from a set of facts, which live() fills from the session store and the remote
// switch. The sign-in state and user type are copied at that moment, while the two callbacks read
// their source only when permitted() calls them. The overloads without facts fetch live ones and
// pass them on.
IntelligenceAccessFacts IntelligenceAccessFacts::live() {
    const AppStore& store = main::appStore();
    IntelligenceAccessFacts facts;
    facts.signedIn = store.isLoggedIn();
    facts.userType = store.userType();
    facts.canAccessTeamFeature = [](QStringView feature) { return main::appStore().canAccessTeamFeature(feature); };
    facts.switchOn = [] { return IntelligenceMapFeatureGate::enabled(); };
    return facts;
}

namespace IntelligenceMapFeatureGate {

bool enabled() {
    const auto* config = platform_services::get<platform::HostedRemoteConfig>();
    if (config == nullptr || !config->isInitialised()) {
        return true;
    }
    const QString value = config->getString(QString(kSwitchKey)).trimmed().toLower();
    // Only these two words switch off: " FALSE " does, while "off" leaves the map on.
    return !(value == QLatin1String("false") || value == QLatin1String("0"));
}

}  // namespace IntelligenceMapFeatureGate

namespace IntelligenceV2Access {

bool permitted(const IntelligenceAccessFacts& facts) {
    // A signed-out account is refused without asking the switch.
    if (!facts.signedIn || (facts.switchOn && !facts.switchOn())) {
        return false;
    }
    if (facts.userType == QLatin1String("provider")) {
        return true;
    }
    if (facts.userType == QLatin1String("handyman")) {
        // Unlike an absent switch, an absent permission callback refuses.
        return facts.canAccessTeamFeature && facts.canAccessTeamFeature(u"intelligence_map");
    }
    return false;
}

bool permitted() {
    return permitted(IntelligenceAccessFacts::live());
}

bool allowed(const IntelligenceAccessFacts& facts) {
    return permitted(facts);
}

bool allowed() {
    return permitted();
}

// The separators keep ids apart: 1 and 23 give "1:23:provider", 12 and 3 give "12:3:provider".
QString identity(qint64 userId, qint64 providerId, const QString& userType) {
    return QString::number(userId) + u':' + QString::number(providerId) + u':' + userType;
}

QString identity() {
    const AppStore& store = main::appStore();
    return identity(store.userId(), store.providerId(), store.userType());
}

}  // namespace IntelligenceV2Access
