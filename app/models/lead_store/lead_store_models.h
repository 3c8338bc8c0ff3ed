// The lead store's records (projects, packages, delivery languages, store settings and notice, the
// answer to a purchase) and the tolerant readers they share.
#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

namespace lead_store_models {

// Absent or null: the fallback; a boolean itself; otherwise the value's text, lower-cased but not
// trimmed: "1", "true", "yes" → true; "0", "false", "no" → false; anything else the fallback.
[[nodiscard]] bool toBool(const boost::json::value* value, bool fallback);
// Absent or null: the fallback; an integer itself; otherwise the text parsed as a whole decimal
// integer with an optional sign ("3.0", "true" and other texts give the fallback).
[[nodiscard]] std::int64_t toInt(const boost::json::value* value, std::int64_t fallback = 0);
// Absent, null, empty text or text that does not parse: no value; otherwise the whole integer.
[[nodiscard]] std::optional<std::int64_t> toNullableInt(const boost::json::value* value);
// Absent or null: empty; otherwise the value's text form (12 → "12", true → "true").
[[nodiscard]] QString toText(const boost::json::value* value);
// The first key, or the second when the first is absent or null.
[[nodiscard]] const boost::json::value* aliased(const boost::json::object& json, std::string_view first,
                                                std::string_view second = {});

}  // namespace lead_store_models

// One project for which leads can be bought.
struct LeadStoreProject {
    std::int64_t id = 0;
    QString name;
    QString developerName;
    QString city;
    QString language;
    std::optional<std::int64_t> monthlyLimit;
    std::int64_t buyersThisMonth = 0;
    std::optional<std::int64_t> availableSlots;
    bool canPurchase = true;
    QString limitationNotice;

    // No limit (none or ≤ 0): never; otherwise the back end's slot count when given (below 1), else the
    // local count (buyers ≥ limit).
    [[nodiscard]] bool isMonthlyLimitReached() const;
    [[nodiscard]] static LeadStoreProject fromJson(const boost::json::object& json);
};

// One package of leads.
struct LeadStorePackage {
    std::int64_t id = 0;
    QString title;
    std::int64_t leadCount = 0;
    double priceAed = 0;

    // priceAed / leadCount, 0 without leads.
    [[nodiscard]] double pricePerLead() const;
    [[nodiscard]] static LeadStorePackage fromJson(const boost::json::object& json);
};

// One delivery language and the number of projects that carry it.
struct LeadStoreLanguageOption {
    QString language;
    std::int64_t projectCount = 0;

    [[nodiscard]] static LeadStoreLanguageOption fromJson(const boost::json::object& json);
};

// An announcement the back end can place on the store.
struct LeadStoreNotice {
    bool enabled = false;
    QString title;
    QString body;
    QString titleAr;
    QString bodyAr;
    // Kept only for an http(s) link with a host; otherwise empty.
    QString imageUrl;

    // Enabled and at least one of the texts or the image link non-blank.
    [[nodiscard]] bool isVisible() const;
    // The Arabic text when asked for and non-blank (as stored), else the English one.
    [[nodiscard]] QString titleFor(bool arabic) const;
    [[nodiscard]] QString bodyFor(bool arabic) const;
    [[nodiscard]] static LeadStoreNotice fromJson(const boost::json::object& json);
};

// The store-wide settings; the defaults (purchases enabled, empty notice) stand wherever none arrive.
struct LeadStoreSettings {
    bool purchasesEnabled = true;
    LeadStoreNotice notice;

    [[nodiscard]] static LeadStoreSettings fromJson(const boost::json::object& json);
};

// The answer to a ranked purchase, read from the top level of the answer.
struct LeadStoreCreatePurchaseResponse {
    std::int64_t purchaseId = 0;
    QString limitationMessage;
    QString onboardingVideoUrl;

    [[nodiscard]] static LeadStoreCreatePurchaseResponse fromJson(const boost::json::object& json);
};
