// A scripted section environment: an agent or an employee, module statuses by key, switches.
#pragma once

#include "screens/workspace/desktop/section_catalogue.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>

namespace workspace_test {

// Builds a section environment whose answers come from a plain struct the test can edit. The
// callbacks hold the session by shared pointer, so they outlive the test's own handle and read the
// current values on each call.
struct FakeSession {
    bool arabic = false;
    bool signedIn = true;
    bool employee = false;
    // Has an effect only while employee is true; an agent passes each feature check whatever is
    // listed.
    QSet<QString> deniedFeatures;
    qint64 totalBooking = 0;
    bool onlinePayment = true;
    bool bankList = true;
    bool helpDeskList = true;
    bool intelligenceSwitch = true;
    bool mapsOff = false;
    // Module key → status; calling and requests for proposals are hidden without their own entry, as
    // the module controls answer them.
    QHash<QString, QString> statuses;
};

inline SectionEnvironment environmentOf(const std::shared_ptr<FakeSession>& session) {
    SectionEnvironment env;
    env.arabic = [session] { return session->arabic; };
    env.canAccessTeamFeature = [session](QStringView feature) {
        return !session->employee || !session->deniedFeatures.contains(feature.toString());
    };
    env.totalBooking = [session] { return session->totalBooking; };
    env.onlinePaymentStatus = [session] { return session->onlinePayment; };
    env.bankList = [session] { return session->bankList; };
    env.helpDeskList = [session] { return session->helpDeskList; };
    env.signedIn = [session] { return session->signedIn; };
    env.isEmployee = [session] { return session->employee; };
    env.intelligenceSwitchOn = [session] { return session->intelligenceSwitch; };
    env.mapsOff = [session] { return session->mapsOff; };
    env.moduleStatus = [session](const QString& key) {
        // An explicit entry wins over the defaults below, even for the two modules hidden by
        // default.
        const auto found = session->statuses.constFind(key);
        if (found != session->statuses.constEnd()) {
            return *found;
        }
        if (key == QLatin1String("workspace.zeltoCalling") || key == QLatin1String("workspace.zeltoRfp")) {
            return QStringLiteral("hidden");
        }
        // Unknown keys count as enabled, so a mistyped key in a test opens a module silently
        // instead of failing.
        return QStringLiteral("enabled");
    };
    return env;
}

}  // namespace workspace_test
