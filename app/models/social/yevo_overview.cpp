/*
 * Builds the overview's data from decoded JSON and answers simple questions about its records.
 * Control runs from the response to its "data" object, and from there to the profile, the credits,
 * the platform connections and the posts, each read by its own type. The shared readers of
 * yevo_read do most of the field work. The state methods compare normalized status texts with
 * fixed words, so a status the lists do not name simply answers false.
 */
#include "models/social/yevo_overview.h"

#include "models/social/yevo_read.h"

YevoBrandProfile YevoBrandProfile::fromJson(const boost::json::object& json) {
    using namespace yevo_read;
    // The id check runs before the fields are read, and no id is stored in the profile here.
    requireIntegerId(json);
    YevoBrandProfile profile;
    profile.accountType = text(json, "account_type", QStringLiteral("agent"));
    profile.companyName = text(json, "company_name");
    profile.logoUrl = text(json, "logo_url");
    profile.brandName = text(json, "brand_name");
    profile.bio = text(json, "bio");
    profile.serviceAreas = textList(json, "service_areas");
    profile.targetAudience = text(json, "target_audience");
    profile.toneOfVoice = text(json, "tone_of_voice");
    profile.uniqueSellingPoints = text(json, "unique_selling_points");
    profile.languages = textList(json, "languages");
    profile.contentPillars = textList(json, "content_pillars");
    profile.postingGoals = textList(json, "posting_goals");
    profile.contactCta = text(json, "contact_cta");
    profile.whatsappNumber = text(json, "whatsapp_number");
    profile.websiteUrl = text(json, "website_url");
    profile.topicsToAvoid = textList(json, "topics_to_avoid");
    profile.brandColors = textList(json, "brand_colors");
    profile.signatureStyle = text(json, "signature_style");
    profile.defaultPlatform = text(json, "default_platform", QStringLiteral("instagram"));
    profile.onboardingCompleted = flag(json, "onboarding_completed");
    return profile;
}

QString YevoBrandProfile::displayName() const {
    const QString company = companyName.trimmed();
    // Both conditions matter: a company account with a blank company name falls back to the brand
    // name, and another kind of account uses the brand name even when a company name is present.
    // The result may be empty.
    if (isCompany() && !company.isEmpty()) {
        return company;
    }
    return brandName.trimmed();
}

YevoCreditsSummary YevoCreditsSummary::fromJson(const boost::json::object& json) {
    using namespace yevo_read;
    YevoCreditsSummary credits;
    credits.isUnlimited = flag(json, "is_unlimited");
    credits.monthlyLimit = number(json, "monthly_limit");
    // An absent or null balance leaves the member at its default instead of being read as a
    // number.
    if (const boost::json::value* balance = json.if_contains("available_balance"); balance != nullptr && !balance->is_null()) {
        credits.availableBalance = number(balance);
    }
    // The costs sit in an object of their own, so their keys are looked up there and not beside
    // the limit.
    const boost::json::object& costs = object(json, "costs");
    credits.textGenerationCost = number(costs, "text_generation");
    credits.imageGenerationCost = number(costs, "image_generation");
    credits.publishCost = number(costs, "publish");
    return credits;
}

YevoPlatformConnection YevoPlatformConnection::fromJson(const boost::json::object& json) {
    using namespace yevo_read;
    requireIntegerId(json);
    YevoPlatformConnection connection;
    connection.platform = pick(json, {"platform"});
    // pick is given several key names because the same detail can arrive under different ones, for
    // example the page's name as "page_name" or "page_title". A newly met name belongs in these
    // lists.
    connection.pageName = pick(json, {"page_name", "page_title", "page"});
    connection.accountName = pick(json, {"account_name", "account_display_name", "display_name", "profile_name"});
    connection.accountUsername = pick(json, {"account_username", "username", "handle"});
    connection.status = text(json, "status", QStringLiteral("inactive"));
    connection.lastSyncedAt = pick(json, {"last_synced_at", "synced_at"});
    connection.lastError = pick(json, {"last_error", "error", "error_message"});
    connection.syncMessage = pick(json, {"sync_message", "message", "status_message"});
    return connection;
}

YevoPlatformConnection YevoPlatformConnection::placeholder(const QString& platform) {
    // Only the platform is filled in; the status and the texts keep their member defaults, and no
    // id is asked for, as there is no record behind it.
    YevoPlatformConnection connection;
    connection.platform = platform;
    return connection;
}

bool YevoPlatformConnection::isActive() const { return normalizedStatus() == QLatin1String("active"); }

bool YevoPlatformConnection::isConnecting() const {
    // Four different words mean that a connection is still under way. The list is static, so it is
    // built once, on the first call.
    static const QStringList connecting{QStringLiteral("connecting"), QStringLiteral("pending"),
                                        QStringLiteral("processing"), QStringLiteral("authorizing")};
    return connecting.contains(normalizedStatus());
}

bool YevoPlatformConnection::hasError() const {
    static const QStringList failed{QStringLiteral("error"), QStringLiteral("failed"), QStringLiteral("denied")};
    // An error text is enough by itself, whatever the status says. A connection with status
    // "active" and a last error of "token expired" therefore answers true to both isActive and
    // hasError, and callers must choose which to show first.
    return !lastError.trimmed().isEmpty() || failed.contains(normalizedStatus());
}

QString YevoPlatformConnection::connectedLabel() const {
    // The order is the preference: page name, account name, then username. A blank candidate is
    // passed over, so a page name of " " with the account name "Palm Homes" gives "Palm Homes".
    // The loop takes pointers to avoid copying the strings.
    for (const QString* candidate : {&pageName, &accountName, &accountUsername}) {
        const QString trimmed = candidate->trimmed();
        if (!trimmed.isEmpty()) {
            return trimmed;
        }
    }
    return {};
}

YevoContentPost YevoContentPost::fromJson(const boost::json::object& json) {
    using namespace yevo_read;
    YevoContentPost post;
    // Unlike the profile and the connection, a post is read without requireIntegerId: when no
    // number is found, the id keeps its default.
    if (const std::optional<json_read::JsonNumber> id = json_read::number(json, "id")) {
        post.id = id->toInt64();
    }
    post.platform = text(json, "platform");
    post.contentType = text(json, "content_type");
    post.objective = text(json, "objective");
    post.headline = text(json, "headline");
    post.caption = text(json, "caption");
    // Absent or null hashtags leave the list empty. Any other value goes to asArray, and each
    // element is kept in order by its text form, so a tag need not be a string.
    if (const boost::json::value* tags = json.if_contains("hashtags"); tags != nullptr && !tags->is_null()) {
        for (const boost::json::value& tag : json_read::asArray(*tags, "hashtags")) {
            post.hashtags.append(json_read::textForm(tag));
        }
    }
    post.callToAction = text(json, "call_to_action");
    post.imageUrl = text(json, "image_url");
    post.imageGenerationStatus = text(json, "image_generation_status");
    const boost::json::value* meta = json.if_contains("generation_meta");
    // A "generation_meta" that is not an object is treated as absent, which lets the lines below
    // test one pointer.
    const boost::json::object* metaObject = meta != nullptr && meta->is_object() ? &meta->get_object() : nullptr;
    const boost::json::value* metaError = metaObject != nullptr ? metaObject->if_contains("image_error") : nullptr;
    // The error inside the metadata wins over the top-level one when it is not null: "timeout"
    // there and "old" outside give "timeout". The fallback flag works differently, since either
    // place can set it.
    post.imageError = metaError != nullptr && !metaError->is_null() ? json_read::textForm(*metaError) : text(json, "image_error");
    post.imageFallback = (metaObject != nullptr && flag(*metaObject, "image_fallback")) || flag(json, "image_fallback");
    post.publishStatus = text(json, "publish_status");
    post.scheduleAt = text(json, "schedule_at");
    post.publishedAt = text(json, "published_at");
    post.createdAt = text(json, "created_at");
    return post;
}

bool YevoContentPost::isImagePending() const { return normalizedImageStatus() == QLatin1String("pending"); }

bool YevoContentPost::isImageFailed() const {
    // A fallback image counts as a failure even when the status is "completed". hasCompletedImage
    // excludes the same flag, so the two are never true together, while a pending post with the
    // flag set is both pending and failed.
    return normalizedImageStatus() == QLatin1String("failed") || imageFallback;
}

bool YevoContentPost::hasCompletedImage() const {
    // The status alone is not enough: a "completed" post with a blank image address has nothing to
    // show and answers false.
    return !imageUrl.trimmed().isEmpty() && normalizedImageStatus() == QLatin1String("completed") && !imageFallback;
}

YevoOverviewData YevoOverviewData::fromJson(const boost::json::object& json) {
    using namespace yevo_read;
    YevoOverviewData data;
    data.profile = YevoBrandProfile::fromJson(object(json, "profile"));
    data.credits = YevoCreditsSummary::fromJson(object(json, "credits"));
    // The template argument names the record type to build, so the two lists share one reader.
    data.platforms = records<YevoPlatformConnection>(json, "platforms");
    data.posts = records<YevoContentPost>(json, "posts");
    return data;
}

YevoOverviewResponse YevoOverviewResponse::fromJson(const boost::json::object& json) {
    // Only "data" is read from the answer; its other keys are not looked at here.
    return YevoOverviewResponse{YevoOverviewData::fromJson(yevo_read::object(json, "data"))};
}
