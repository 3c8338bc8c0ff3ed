#include "models/social/yevo_overview.h"

#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

QString yevoText(const boost::json::object& json, std::string_view key, const QString& fallback = {}) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return fallback;
    }
    if (value->is_string()) {
        return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
    }
    return json_read::textForm(*value);
}

bool yevoLiteralTrue(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

std::optional<double> yevoNumber(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    const std::optional<json_read::JsonNumber> number = json_read::tolerantNumber(*value);
    return number ? number->toDouble() : 0.0;
}

const boost::json::object& yevoObject(const boost::json::object& json, std::string_view key) {
    static const boost::json::object empty;
    const boost::json::object* found = json_read::object(json, key);
    return found != nullptr ? *found : empty;
}

template <typename Record>
QList<Record> yevoList(const boost::json::object& json, std::string_view key) {
    QList<Record> records;
    if (const boost::json::array* rows = json_read::array(json, key)) {
        for (const boost::json::value& row : *rows) {
            if (row.is_object()) {
                records.append(Record::fromJson(row.get_object()));
            }
        }
    }
    return records;
}

}  // namespace

YevoBrandProfile YevoBrandProfile::fromJson(const boost::json::object& json) {
    YevoBrandProfile profile;
    profile.accountType = yevoText(json, "account_type", QStringLiteral("agent"));
    profile.companyName = yevoText(json, "company_name");
    profile.brandName = yevoText(json, "brand_name");
    profile.logoUrl = yevoText(json, "logo_url");
    profile.onboardingCompleted = yevoLiteralTrue(json, "onboarding_completed");
    return profile;
}

QString YevoBrandProfile::displayName() const {
    const QString company = companyName.trimmed();
    if (isCompany() && !company.isEmpty()) {
        return company;
    }
    return brandName.trimmed();
}

YevoCreditsSummary YevoCreditsSummary::fromJson(const boost::json::object& json) {
    YevoCreditsSummary credits;
    credits.isUnlimited = yevoLiteralTrue(json, "is_unlimited");
    credits.monthlyLimit = yevoNumber(json, "monthly_limit");
    credits.availableBalance = yevoNumber(json, "available_balance");
    return credits;
}

YevoPlatformConnection YevoPlatformConnection::fromJson(const boost::json::object& json) {
    YevoPlatformConnection connection;
    connection.status = yevoText(json, "status", QStringLiteral("inactive"));
    return connection;
}

YevoContentPost YevoContentPost::fromJson(const boost::json::object& json) {
    YevoContentPost post;
    post.platform = yevoText(json, "platform");
    post.contentType = yevoText(json, "content_type");
    post.headline = yevoText(json, "headline");
    post.imageUrl = yevoText(json, "image_url");
    post.publishStatus = yevoText(json, "publish_status");
    post.scheduleAt = yevoText(json, "schedule_at");
    post.publishedAt = yevoText(json, "published_at");
    post.createdAt = yevoText(json, "created_at");
    return post;
}

YevoOverviewData YevoOverviewData::fromJson(const boost::json::object& json) {
    YevoOverviewData data;
    data.profile = YevoBrandProfile::fromJson(yevoObject(json, "profile"));
    data.credits = YevoCreditsSummary::fromJson(yevoObject(json, "credits"));
    data.platforms = yevoList<YevoPlatformConnection>(json, "platforms");
    data.posts = yevoList<YevoContentPost>(json, "posts");
    return data;
}
