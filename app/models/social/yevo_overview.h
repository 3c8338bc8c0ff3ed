// The social-publishing overview ("yevo/overview"): the brand profile, the credits summary, the platform
// connections and the generated posts, with the fields the AI Studio reads. Every reader is tolerant: a
// missing or mistyped key gives the default named beside its field.
#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

struct YevoBrandProfile {
    QString accountType = QStringLiteral("agent");  // "agent" or "company"
    QString companyName;
    QString brandName;
    QString logoUrl;
    bool onboardingCompleted = false;  // the JSON value true only

    [[nodiscard]] static YevoBrandProfile fromJson(const boost::json::object& json);
    [[nodiscard]] bool isCompany() const { return accountType == QLatin1String("company"); }
    // The trimmed company name of a company that has one, else the trimmed brand name.
    [[nodiscard]] QString displayName() const;
    [[nodiscard]] bool hasLogo() const { return !logoUrl.trimmed().isEmpty(); }
};

struct YevoCreditsSummary {
    bool isUnlimited = false;  // the JSON value true only
    std::optional<double> monthlyLimit;
    // None when missing or null; a text that is no number reads as 0.
    std::optional<double> availableBalance;

    [[nodiscard]] static YevoCreditsSummary fromJson(const boost::json::object& json);
};

struct YevoPlatformConnection {
    QString status = QStringLiteral("inactive");

    [[nodiscard]] static YevoPlatformConnection fromJson(const boost::json::object& json);
};

struct YevoContentPost {
    QString platform;
    QString contentType;
    QString headline;
    QString imageUrl;
    QString publishStatus;
    QString scheduleAt;
    QString publishedAt;
    QString createdAt;

    [[nodiscard]] static YevoContentPost fromJson(const boost::json::object& json);
};

struct YevoOverviewData {
    YevoBrandProfile profile;
    YevoCreditsSummary credits;
    QList<YevoPlatformConnection> platforms;
    QList<YevoContentPost> posts;  // in the back end's order

    [[nodiscard]] static YevoOverviewData fromJson(const boost::json::object& json);
};
