// The second-generation publishing studio's records ("yevo/v2/"): posts with their slides and per-target
// publish results, platform connections and trending topics, with the strict readers the studio relies
// on (an integer sent as text or a list of the wrong kind fails the whole read) and the status rules.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

enum class YevoPostFormat { single, carousel, userImage };

namespace yevo_v2_models {

// Trimmed and lower-cased: "carousel" and "user_image"; anything else is a single post.
[[nodiscard]] YevoPostFormat yevoPostFormatFrom(const QString& text);
// "YevoPostFormat.single" …
[[nodiscard]] QString formatText(YevoPostFormat format);

// The publish targets the studio knows, in the order they are always offered.
[[nodiscard]] const QStringList& publishTargets();
// "Facebook", "Instagram", "LinkedIn"; any other key as it is.
[[nodiscard]] QString platformLabel(const QString& key);

}  // namespace yevo_v2_models

struct YevoPostSlide {
    std::int64_t id = 0;
    std::int64_t position = 0;  // zero-based
    QString slideText;
    QString imageUrl;
    QString imageGenerationStatus;
    QString imageError;

    [[nodiscard]] static YevoPostSlide fromJson(const boost::json::object& json);
    [[nodiscard]] bool isWorking() const;
    // A slide finishes with "done" (a post's image with "completed"), and only with a picture.
    [[nodiscard]] bool isDone() const;
    [[nodiscard]] bool isFailed() const;
};

struct YevoPublishResult {
    QString target;
    bool ok = false;
    QString error;

    [[nodiscard]] static YevoPublishResult fromJson(const boost::json::object& json, const QString& target);
};

struct YevoV2Post {
    std::int64_t id = 0;
    YevoPostFormat format = YevoPostFormat::single;
    QString topic;
    QString headline;
    QString caption;
    QStringList hashtags;
    QString callToAction;
    QString imageUrl;
    QString imageGenerationStatus;
    QString imageError;
    QString publishStatus;
    QString scheduleAt;
    QString sourceImageMode;
    QStringList publishTargets;
    QList<YevoPostSlide> slides;
    QList<YevoPublishResult> publishResults;  // in the answer's member order

    [[nodiscard]] static YevoV2Post fromJson(const boost::json::object& json);

    [[nodiscard]] bool isImageWorking() const;
    [[nodiscard]] bool isGenerating() const;
    [[nodiscard]] bool hasCompletedImage() const;
    [[nodiscard]] bool isImageFailed() const;
    [[nodiscard]] bool isPublished() const;
    [[nodiscard]] int slidesCompleted() const;
    [[nodiscard]] bool canPublish() const;
    // English; shown through the UI copy.
    [[nodiscard]] QString formatLabel() const;
};

struct YevoV2Connection {
    QString platform;
    QString pageName;
    QString status;
    QString tokenExpiresAt;
    bool isExpired = false;

    [[nodiscard]] static YevoV2Connection fromJson(const boost::json::object& json);
    [[nodiscard]] bool isActive() const;
    // Whole days from `now` until the expiry, truncated toward zero (negative once past); none when the
    // expiry is not a readable date-time.
    [[nodiscard]] std::optional<int> daysUntilExpiry(const QDateTime& now = QDateTime::currentDateTime()) const;
};

struct YevoV2PlatformsData {
    QList<YevoV2Connection> connections;
    bool linkedinConfigured = false;

    [[nodiscard]] static YevoV2PlatformsData fromJson(const boost::json::object& json);
    [[nodiscard]] std::optional<YevoV2Connection> forPlatform(const QString& key) const;
    [[nodiscard]] bool isConnected(const QString& key) const;
    [[nodiscard]] QStringList connectedTargets() const;
};

struct YevoTrendTopic {
    std::int64_t id = 0;
    QString topic;
    QString angle;
    QString hook;
    std::int64_t suggestedSlideCount = 5;

    [[nodiscard]] static YevoTrendTopic fromJson(const boost::json::object& json);
};
