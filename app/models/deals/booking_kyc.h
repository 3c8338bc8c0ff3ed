// The client-KYC state of one deal case, the stage gate it drives, and the records of the KYC
// requests (reminders, client links). Everything here is a plain value; the requests themselves live in
// networks/rest_apis_kyc.h.
#pragma once

#include <boost/json/object.hpp>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// The host of the maker's client-KYC portal (configuration "ZELTO_KYC_PORTAL_HOST"; a fixed default
// when the configuration has none). Tests may set it.
namespace kyc_portal {
[[nodiscard]] QString host();
void setHost(const QString& host);
}  // namespace kyc_portal

// One client party's verification case.
struct BookingKycCase {
    QString role;
    QString status;
    QString statusCode;
    bool operator==(const BookingKycCase&) const = default;
};

// One outstanding requirement.
struct BookingKycRequirement {
    QString code;
    QString role;
    bool operator==(const BookingKycRequirement&) const = default;
};

// Immutable: a newer state replaces the whole record. Booleans are strict: only JSON true is true.
class BookingKyc {
public:
    QString gate = QStringLiteral("spa");  // "spa", "next_request" or "payout"
    QString externalDealId;
    bool ready = false;
    bool customerReceived = false;
    bool available = false;
    bool registered = false;
    std::vector<BookingKycCase> cases;
    QStringList missing;
    std::vector<BookingKycRequirement> missingRequirements;
    std::optional<bool> customerActionRequired;
    QString syncState;
    std::optional<QString> syncErrorCode;
    std::optional<QString> brokerUrl;
    std::optional<QString> checkedAt;
    std::optional<QString> lastUpdateSource;
    std::int64_t remoteRevision = 0;
    bool inAppInvitationsAvailable = false;
    QStringList invitationRoles;  // only "buyer" / "seller", no duplicates

    // Never fails for any JSON object.
    [[nodiscard]] static BookingKyc fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;

    // True when the stage with this key stays locked until KYC is complete.
    [[nodiscard]] bool blocks(const QString& stageKey) const;
    // Not registered yet and the registration is under way.
    [[nodiscard]] bool connecting() const;
    // The effective client-action flag.
    [[nodiscard]] bool actionRequired() const;
    // The degraded copy used when the state could not be read.
    [[nodiscard]] BookingKyc unavailable() const;
    // The portal address to open for this deal (always https on the portal host).
    [[nodiscard]] QUrl portalUri() const;
    // https://<portal host>/kyc/
    [[nodiscard]] static QUrl defaultPortalUri();
};

// A deal case's KYC record from a detail's raw "kyc" object; none when there is none.
[[nodiscard]] std::optional<BookingKyc> bookingKycOf(const std::optional<boost::json::object>& rawKyc);

// The gate as the stage upload, status change and finance request ask it: true when `stageKey` is
// locked. A detail without a "kyc" object locks nothing; the back end stays the real check.
[[nodiscard]] bool kycBlocks(const std::optional<boost::json::object>& rawKyc, const QString& stageKey);
// The English copy key the caller shows when kycBlocks says true (through the copy table).
[[nodiscard]] QString kycGateMessage();

// One deal case that waits for its client.
struct BookingKycReminder {
    std::int64_t bookingId = 0;
    QString projectName;
    BookingKyc kyc;
};

// A format failure of a client link.
class BookingKycFormatError : public std::runtime_error {
public:
    BookingKycFormatError() : std::runtime_error("Invalid KYC invitation") {}
};

// A client link the back end created.
struct BookingKycInvitation {
    QUrl url;
    QDateTime expiresAt;
    QString customerEmail;
    QString role;

    // Throws BookingKycFormatError unless the link is a valid portal link that has not expired.
    // `now` defaults to the current time.
    [[nodiscard]] static BookingKycInvitation fromJson(const boost::json::object& json,
                                                       std::optional<QDateTime> now = std::nullopt);
};
