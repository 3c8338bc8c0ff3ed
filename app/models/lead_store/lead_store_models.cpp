// The lead store's records and their tolerant readers.
#include "models/lead_store/lead_store_models.h"

#include "utils/json_read.h"

#include <QRegularExpression>
#include <QUrl>

#include <boost/json.hpp>

#include <cmath>

namespace lead_store_models {

namespace {

// Turns loosely typed lead-store JSON into plain records, putting a default in place of fields
// that are missing or unreadable. Each fromJson() looks up its fields, some under two names
// through aliased(), and hands the possibly null pointers to toInt(), toNullableInt(), toBool() or
// toText(), which settle what an absent value becomes. The remaining methods, such as
// isMonthlyLimitReached() and isVisible(), work on the parsed members alone.
bool missing(const boost::json::value* value) {
    return value == nullptr || value->is_null();
}

std::optional<std::int64_t> wholeInteger(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    // The pattern is stricter than toLongLong(), which ignores surrounding spaces. "+7" gives 7,
    // while "12.0" and " 12" give none.
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong parsed = text.toLongLong(&ok);
    // A number of valid form can still overflow: 9223372036854775808 gives none.
    return ok ? std::optional<std::int64_t>(parsed) : std::nullopt;
}

}  // namespace

bool toBool(const boost::json::value* value, bool fallback) {
    if (missing(value)) {
        return fallback;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    const QString text = json_read::textForm(*value).toLower();
    if (text == u"1" || text == u"true" || text == u"yes") {
        return true;
    }
    if (text == u"0" || text == u"false" || text == u"no") {
        return false;
    }
    // Unrecognised text gives the fallback, not false, so "maybe" reads as true where the fallback
    // is true.
    return fallback;
}

std::int64_t toInt(const boost::json::value* value, std::int64_t fallback) {
    if (missing(value)) {
        return fallback;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    if (value->is_uint64()) {
        // Clamped before the cast, so a value above the signed range becomes the largest signed
        // number instead of a negative one.
        return static_cast<std::int64_t>(std::min<std::uint64_t>(value->get_uint64(), INT64_MAX));
    }
    return wholeInteger(json_read::textForm(*value)).value_or(fallback);
}

// Keeps "no value" apart from 0, which isMonthlyLimitReached() relies on: 0 available slots means
// full, no slot value means the count of buyers decides.
std::optional<std::int64_t> toNullableInt(const boost::json::value* value) {
    if (missing(value)) {
        return std::nullopt;
    }
    if (value->is_int64()) {
        return value->get_int64();
    }
    const QString text = json_read::textForm(*value);
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return wholeInteger(text);
}

QString toText(const boost::json::value* value) {
    return missing(value) ? QString() : json_read::textForm(*value);
}

const boost::json::value* aliased(const boost::json::object& json, std::string_view first, std::string_view second) {
    const boost::json::value* value = json.if_contains(first);
    // An explicit null under the first name also leads to the second, but 0 or an empty string
    // does not. The result may still be null, which the readers above accept.
    if (missing(value) && !second.empty()) {
        value = json.if_contains(second);
    }
    return value;
}

}  // namespace lead_store_models

using namespace lead_store_models;

bool LeadStoreProject::isMonthlyLimitReached() const {
    // A missing, zero or negative limit means there is no limit to reach.
    if (!monthlyLimit || *monthlyLimit <= 0) {
        return false;
    }
    // The slot count takes precedence over the number of buyers. With a limit of 10, 10 buyers and
    // 2 slots the limit is not reached; without a slot value it is.
    if (availableSlots) {
        return *availableSlots < 1;
    }
    return buyersThisMonth >= *monthlyLimit;
}

LeadStoreProject LeadStoreProject::fromJson(const boost::json::object& json) {
    LeadStoreProject project;
    project.id = toInt(json.if_contains("id"));
    project.name = toText(json.if_contains("name"));
    project.developerName = toText(json.if_contains("developer_name"));
    project.city = toText(json.if_contains("city"));
    project.language = toText(json.if_contains("language"));
    project.monthlyLimit = toNullableInt(aliased(json, "monthly_purchase_limit", "monthly_limit"));
    project.buyersThisMonth = toInt(aliased(json, "buyers_this_month", "monthly_purchase_count"));
    project.availableSlots = toNullableInt(aliased(json, "available_buyer_slots", "remaining_monthly_slots"));
    // A missing flag allows the purchase. The monthly limit is not considered here, so it has to
    // be asked for separately.
    project.canPurchase = toBool(json.if_contains("can_purchase"), true);
    project.limitationNotice = toText(aliased(json, "limitation_notice", "limit_message"));
    return project;
}

double LeadStorePackage::pricePerLead() const {
    // The guard avoids dividing by zero: 500 for 20 leads gives 25 each, and a package without
    // leads gives 0.
    return leadCount > 0 ? priceAed / static_cast<double>(leadCount) : 0.0;
}

LeadStorePackage LeadStorePackage::fromJson(const boost::json::object& json) {
    LeadStorePackage package;
    package.id = toInt(json.if_contains("id"));
    package.title = toText(json.if_contains("title"));
    package.leadCount = toInt(json.if_contains("lead_count"));
    bool ok = false;
    const double price = toText(json.if_contains("price_aed")).toDouble(&ok);
    package.priceAed = ok && std::isfinite(price) ? price : 0.0;
    return package;
}

LeadStoreLanguageOption LeadStoreLanguageOption::fromJson(const boost::json::object& json) {
    // The values are positional, so their order must follow the members of the struct.
    return {toText(json.if_contains("language")), toInt(json.if_contains("project_count"))};
}

bool LeadStoreNotice::isVisible() const {
    if (!enabled) {
        return false;
    }
    // Text of spaces alone does not count, but an image without any text is enough to show the
    // notice.
    for (const QString* text : {&title, &body, &titleAr, &bodyAr, &imageUrl}) {
        if (!text->trimmed().isEmpty()) {
            return true;
        }
    }
    return false;
}

QString LeadStoreNotice::titleFor(bool arabic) const {
    // Title and body fall back separately, so a notice with only an Arabic title shows it above
    // the default body.
    return arabic && !titleAr.trimmed().isEmpty() ? titleAr : title;
}

QString LeadStoreNotice::bodyFor(bool arabic) const {
    return arabic && !bodyAr.trimmed().isEmpty() ? bodyAr : body;
}

LeadStoreNotice LeadStoreNotice::fromJson(const boost::json::object& json) {
    LeadStoreNotice notice;
    // A notice stays hidden unless it is switched on explicitly, the opposite of purchases_enabled
    // below.
    notice.enabled = toBool(json.if_contains("enabled"), false);
    notice.title = toText(json.if_contains("title"));
    notice.body = toText(json.if_contains("body"));
    notice.titleAr = toText(json.if_contains("title_ar"));
    notice.bodyAr = toText(json.if_contains("body_ar"));
    // Trimmed first, because the strict parsing below does not tolerate stray spaces around the
    // address.
    const QString image = toText(json.if_contains("image_url")).trimmed();
    const QUrl url(image, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An address that fails is dropped without an error. imageUrl then stays empty and cannot make
    // the notice visible by itself.
    if (url.isValid() && (scheme == u"https" || scheme == u"http") && !url.host().isEmpty()) {
        notice.imageUrl = image;
    }
    return notice;
}

LeadStoreSettings LeadStoreSettings::fromJson(const boost::json::object& json) {
    LeadStoreSettings settings;
    // Purchases count as enabled when the setting is missing or unreadable.
    settings.purchasesEnabled = toBool(json.if_contains("purchases_enabled"), true);
    const boost::json::value* notice = json.if_contains("notice");
    // Anything but an object leaves the notice as it was default-constructed.
    if (notice != nullptr && notice->is_object()) {
        settings.notice = LeadStoreNotice::fromJson(notice->get_object());
    }
    return settings;
}

LeadStoreCreatePurchaseResponse LeadStoreCreatePurchaseResponse::fromJson(const boost::json::object& json) {
    LeadStoreCreatePurchaseResponse response;
    response.purchaseId = toInt(json.if_contains("purchase_id"));
    response.limitationMessage = toText(aliased(json, "limitation_message", "limit_message"));
    response.onboardingVideoUrl = toText(aliased(json, "onboarding_video_url", "lead_video_url"));
    return response;
}
