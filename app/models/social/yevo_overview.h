// The first-generation social-publishing records: the overview ("yevo/overview") with the brand profile,
// the credits summary, the platform connections and the generated posts, with every derived getter the
// media pages and the AI Studio read. Missing keys never fail; a value of the wrong JSON type fails where
// a field's comment says so (json_read::JsonReadError), and with it the whole answer.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

struct YevoBrandProfile {
    QString accountType = QStringLiteral("agent");  // "agent" or "company"; "agent" when absent or null
    QString companyName;
    QString logoUrl;
    QString brandName;
    QString bio;
    QStringList serviceAreas;  // text lists: a JSON array or absent; blank elements dropped
    QString targetAudience;
    QString toneOfVoice;
    QString uniqueSellingPoints;
    QStringList languages;
    QStringList contentPillars;
    QStringList postingGoals;
    QString contactCta;
    QString whatsappNumber;
    QString websiteUrl;
    QStringList topicsToAvoid;
    QStringList brandColors;  // hexadecimal colour texts (yevo_brand_colors.h reads them)
    QString signatureStyle;
    QString defaultPlatform = QStringLiteral("instagram");
    bool onboardingCompleted = false;  // the JSON value true only

    // "id", when present, must be a JSON integer (it is not kept).
    [[nodiscard]] static YevoBrandProfile fromJson(const boost::json::object& json);
    // account_type is exactly "company" (case-sensitive, untrimmed).
    [[nodiscard]] bool isCompany() const { return accountType == QLatin1String("company"); }
    // The trimmed company name of a company that has one, else the trimmed brand name (possibly empty).
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] bool hasLogo() const { return !logoUrl.trimmed().isEmpty(); }
};

struct YevoCreditsSummary {
    bool isUnlimited = false;  // the JSON value true only
    double monthlyLimit = 0;   // numbers: a JSON number, or a text parsed as one; 0 when unreadable
    // Absent when missing or null; a text that is no number reads as 0.
    std::optional<double> availableBalance;
    // Under "costs" (an object when present).
    double textGenerationCost = 0;
    double imageGenerationCost = 0;
    double publishCost = 0;

    [[nodiscard]] static YevoCreditsSummary fromJson(const boost::json::object& json);
};

struct YevoPlatformConnection {
    QString platform;
    QString pageName;         // "page_name", "page_title", "page": the first non-blank, trimmed
    QString accountName;      // "account_name", "account_display_name", "display_name", "profile_name"
    QString accountUsername;  // "account_username", "username", "handle"
    QString status = QStringLiteral("inactive");  // as sent (not trimmed); "inactive" when absent or null
    QString lastSyncedAt;     // "last_synced_at", "synced_at"
    QString lastError;        // "last_error", "error", "error_message"
    QString syncMessage;      // "sync_message", "message", "status_message"

    // "id", when present, must be a JSON integer (it is not kept).
    [[nodiscard]] static YevoPlatformConnection fromJson(const boost::json::object& json);
    // The connection of a platform the overview does not list: inactive, every other field empty.
    [[nodiscard]] static YevoPlatformConnection placeholder(const QString& platform);

    [[nodiscard]] QString normalizedStatus() const { return status.trimmed().toLower(); }
    [[nodiscard]] bool isActive() const;
    // "connecting", "pending", "processing" or "authorizing".
    [[nodiscard]] bool isConnecting() const;
    // A non-blank last error, or the status "error", "failed" or "denied".
    [[nodiscard]] bool hasError() const;
    // The first non-blank of page name, account name, account username, trimmed; empty when none.
    [[nodiscard]] QString connectedLabel() const;
};

struct YevoContentPost {
    std::int64_t id = 0;  // a JSON number (truncated) or absent; any other type fails the read
    QString platform;
    QString contentType;
    QString objective;
    QString headline;
    QString caption;
    QStringList hashtags;  // every element in its text form, none dropped
    QString callToAction;
    QString imageUrl;
    QString imageGenerationStatus;
    // "generation_meta" → "image_error" when that is not null, else the post's own "image_error".
    QString imageError;
    // "image_fallback" true under "generation_meta" or at the post's root.
    bool imageFallback = false;
    QString publishStatus;
    QString scheduleAt;  // as sent, not parsed
    QString publishedAt;
    QString createdAt;

    [[nodiscard]] static YevoContentPost fromJson(const boost::json::object& json);

    [[nodiscard]] QString normalizedImageStatus() const { return imageGenerationStatus.trimmed().toLower(); }
    [[nodiscard]] bool isImagePending() const;
    // The status "failed", or an image that fell back.
    [[nodiscard]] bool isImageFailed() const;
    // An address, the status "completed" and no fallback.
    [[nodiscard]] bool hasCompletedImage() const;
};

struct YevoOverviewData {
    YevoBrandProfile profile;            // "profile": an object, or absent/null (an empty profile)
    YevoCreditsSummary credits;          // "credits": as above
    QList<YevoPlatformConnection> platforms;  // "platforms": an array of objects, or absent/null
    QList<YevoContentPost> posts;        // "posts": as above, in the back end's order

    [[nodiscard]] static YevoOverviewData fromJson(const boost::json::object& json);
};

// The overview's answer: only its "data" is kept (the request layer has already refused a false status).
struct YevoOverviewResponse {
    YevoOverviewData data;

    // "data" by the object rule: absent or null gives the empty overview; another type fails.
    [[nodiscard]] static YevoOverviewResponse fromJson(const boost::json::object& json);
};
