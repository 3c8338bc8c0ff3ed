// Absolute back-end addresses built on the routing decision of the moment, and the forms' default country.
#pragma once

#include <QString>

class ZeltoRoutingService;

namespace configs {

// Each function re-reads the routing service's current decision; nothing is cached, so an address
// built after a failover or a mode change points at the new target. The overloads without a service
// use ZeltoRoutingService::instance().

// The public base address of the current decision, without the "/api/" suffix; empty when none.
[[nodiscard]] QString DOMAIN_URL();
[[nodiscard]] QString DOMAIN_URL(const ZeltoRoutingService& routing);
// A path starting with "http" unchanged; otherwise the public base, "/" unless the path has one, and
// the path (the path alone when the base is empty).
[[nodiscard]] QString buildZeltoUrl(const QString& path);
[[nodiscard]] QString buildZeltoUrl(const ZeltoRoutingService& routing, const QString& path);
// A path starting with "http" parsed and written back; otherwise the current target's API base in front.
[[nodiscard]] QString buildZeltoApiUrl(const QString& path);
[[nodiscard]] QString buildZeltoApiUrl(const ZeltoRoutingService& routing, const QString& path);

// The telephone country of the forms' country picker.
struct PhoneCountry {
    QString phoneCode;
    QString countryCode;
    int e164Sc = 0;
    bool geographic = false;
    int level = 0;
    QString name;
    QString example;
    QString displayName;
    QString fullExampleWithPlusSign;
    QString displayNameNoCountryCode;
    QString e164Key;
};

// A new record preset to the United Arab Emirates (+971).
[[nodiscard]] PhoneCountry defaultCountry();

}  // namespace configs
