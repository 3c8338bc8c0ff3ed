// Thin views of the routing service for feature code that needs an absolute back-end address.
#include "networks/configs.h"

#include "networks/routing/routing_service.h"

#include <QUrl>

namespace configs {

QString DOMAIN_URL() {
    return DOMAIN_URL(ZeltoRoutingService::instance());
}

// The service's text is passed on unchanged, so an empty result has to be handled by the caller.
QString DOMAIN_URL(const ZeltoRoutingService& routing) {
    return routing.activeDomainUrl();
}

QString buildZeltoUrl(const QString& path) {
    return buildZeltoUrl(ZeltoRoutingService::instance(), path);
}

QString buildZeltoUrl(const ZeltoRoutingService& routing, const QString& path) {
    return routing.buildPublicUrl(path);
}

QString buildZeltoApiUrl(const QString& path) {
    return buildZeltoApiUrl(ZeltoRoutingService::instance(), path);
}

// buildApiUri() yields a URL object, which is written out as text here; buildZeltoUrl() gets its
// text directly from the service.
QString buildZeltoApiUrl(const ZeltoRoutingService& routing, const QString& path) {
    return routing.buildApiUri(path).toString();
}

// Several fields repeat the same facts and have to change together: "+" with phoneCode "971" and
// example "501234567" gives fullExampleWithPlusSign, e164Sc is the same code as a number, and both
// display names are built from name and countryCode.
PhoneCountry defaultCountry() {
    PhoneCountry country;
    country.phoneCode = QStringLiteral("971");
    country.countryCode = QStringLiteral("AE");
    country.e164Sc = 971;
    country.geographic = true;
    country.level = 1;
    country.name = QStringLiteral("UAE");
    country.example = QStringLiteral("501234567");
    country.displayName = QStringLiteral("UAE (AE) [+971]");
    country.fullExampleWithPlusSign = QStringLiteral("+971501234567");
    country.displayNameNoCountryCode = QStringLiteral("UAE (AE)");
    country.e164Key = QStringLiteral("971-AE-0");
    return country;
}

}  // namespace configs
