// The one gate every intelligence feature asks: may the signed-in account see market intelligence at
// all (`permitted`, `allowed`), and which account is it (`identity`, a snapshot compared after a wait).
// The remote switch "zelto_intelligence_map_enabled" can turn the whole intelligence map off.
//
// Nothing is kept: every call reads the session and the remote configuration afresh. The overloads
// taking IntelligenceAccessFacts answer from given facts (the section catalogue's environment, tests).
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

// What the rules read of the session and the remote configuration.
struct IntelligenceAccessFacts {
    bool signedIn = false;
    QString userType;  // "provider" (an agent), "handyman" (an employee) or another value
    std::function<bool(QStringView feature)> canAccessTeamFeature;
    std::function<bool()> switchOn;  // absent: on

    // The process-wide session store and the hosted remote configuration.
    [[nodiscard]] static IntelligenceAccessFacts live();
};

namespace IntelligenceMapFeatureGate {

inline constexpr QLatin1String kSwitchKey{"zelto_intelligence_map_enabled"};

// The remote switch: its value when the remote configuration has one ("false" and "0" are off, in any
// letter case), on when it has none, is not initialised or does not exist.
[[nodiscard]] bool enabled();

}  // namespace IntelligenceMapFeatureGate

namespace IntelligenceV2Access {

// Signed in, the switch on, and an agent ("provider") or an employee ("handyman") with the team
// permission "intelligence_map"; any other user type is refused.
[[nodiscard]] bool permitted();
[[nodiscard]] bool permitted(const IntelligenceAccessFacts& facts);
// What views that embed intelligence data ask: exactly permitted().
[[nodiscard]] bool allowed();
[[nodiscard]] bool allowed(const IntelligenceAccessFacts& facts);
// "<user id>:<provider id>:<user type>" of the session, built at each call.
[[nodiscard]] QString identity();
[[nodiscard]] QString identity(qint64 userId, qint64 providerId, const QString& userType);

}  // namespace IntelligenceV2Access
