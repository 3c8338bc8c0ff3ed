// What the stores ask of their neighbours: language and colours, two REST calls, toasts, map and routing.
#pragma once

#include "store/store_records.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace json_read {
class JsonNumber;
}

// The back end's routing hint carried by the configuration answer.
struct BackendAdvisory {
    QStringList allowedTargets;
    std::optional<qint64> ttlSeconds;
    std::optional<QString> policyVersion;
    std::optional<QString> preferredTarget;
};

// The entry installs an implementation wired to the language objects, the shared UI settings, the REST
// client, the toasts, the map styles and the routing service (main::setServices). The defaults
// keep the stores usable on their own: nothing is fetched or shown, and the date and time patterns
// follow the back end's letter notation. Called on the UI thread only.
class StoreServices {
public:
    virtual ~StoreServices();

    // Makes "en" or "ar" the current language: language object, shared fonts and default texts.
    virtual QCoro::Task<void> applyLanguage(QString code);
    // Sets the shared text, loader, shadow and system-bar colours for the dark or the light look.
    virtual void applyDarkMode(bool dark);
    // GET "user-wallet-balance". Never throws: on a failure it clears the busy flag and answers
    // `current`. The default answers `current`.
    virtual QCoro::Task<json_read::JsonNumber> fetchWalletBalance(json_read::JsonNumber current);
    // GET "get-provider-slot" for the account; throws on any failure. The default answers no slots.
    virtual QCoro::Task<QList<store_records::SlotData>> fetchProviderSlots(qint64 providerId);
    // The text a toast shows for a failure.
    [[nodiscard]] virtual QString errorText(const std::exception& error);
    // A short toast; an empty text shows nothing.
    virtual void showToast(const QString& text);
    // The map-tile key of the configuration (absent keeps the empty key).
    virtual void setCartoBasemapKey(const std::optional<QString>& key);
    // Hands the routing hint to the routing service.
    virtual void applyBackendAdvisory(const BackendAdvisory& advisory);
    // The date pattern for the back end's date format ("d/m/Y" → "dd/MM/yyyy").
    [[nodiscard]] virtual QString datePattern(const QString& backendFormat);
    // The display time pattern for the back end's time format ("H:i" → "HH:mm"; "h:mm a" otherwise).
    [[nodiscard]] virtual QString displayTimePattern(const QString& backendFormat);
};
