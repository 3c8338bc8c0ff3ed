// The marketplace's shared rules: the text choice by the session's language code, money and status
// texts, tolerant reading of the back end's JSON records, rates, failure texts and the list splits of
// its forms. Plain functions, no widgets.
#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <exception>
#include <optional>
#include <string_view>

namespace pemqa {

// The marketplace's accent (an orange).
inline constexpr unsigned kAccentRgb = 0xFF5A1F;

// The session's language code, lower-cased, begins with "ar".
[[nodiscard]] bool arabic();
// The Arabic text in Arabic, else the English one.
[[nodiscard]] QString text(const QString& english, const QString& arabicText);

// The text form of a key: a text as it is, a number as written ("42", "4.8"), a boolean as "true" or
// "false"; `fallback` when absent or null.
[[nodiscard]] QString textOf(const boost::json::object& record, std::string_view key, const QString& fallback = {});
[[nodiscard]] QString textOfValue(const boost::json::value& value);
// A number (an absent key or anything else counts as 0).
[[nodiscard]] double numberOf(const boost::json::object& record, std::string_view key);
// The object under a key (an empty one when it is absent or not an object).
[[nodiscard]] boost::json::object objectOf(const boost::json::object& record, std::string_view key);
// The text forms of a list's items (empty when it is not a list).
[[nodiscard]] QStringList itemsOf(const boost::json::object& record, std::string_view key);
// Only the JSON boolean true counts as on.
[[nodiscard]] bool isOn(const boost::json::object& record, std::string_view key);

// "AED 450.00": the currency (AED when absent), a blank and "amount" / 100 with two decimals; anything
// that is not an object gives "AED 0.00".
[[nodiscard]] QString money(const boost::json::value* value);
[[nodiscard]] QString moneyOf(const boost::json::object& record, std::string_view key);
// "pending_review" → "Pending review".
[[nodiscard]] QString statusText(const QString& status);
// A rate clamped to 0 … 100, and its text with one decimal and "%".
[[nodiscard]] double clampedRate(const boost::json::object& stats, std::string_view key);
[[nodiscard]] QString rateText(double rate);

// What a toast says about a failure: the REST layer's message, else the failure's own text.
[[nodiscard]] QString failureText(const std::exception& error);
// What the error view says: the REST layer's message, else the marketplace's generic text.
[[nodiscard]] QString loadFailureText(const std::exception& error);
[[nodiscard]] QString failureText(const std::exception_ptr& error);
[[nodiscard]] QString loadFailureText(const std::exception_ptr& error);

// A text split at line breaks, each line trimmed, empty ones dropped.
[[nodiscard]] QStringList lines(const QString& text);
// A text split at commas, each item trimmed, empty ones dropped.
[[nodiscard]] QStringList commaItems(const QString& text);

// A number typed in a form (Western or Arabic-Indic digits, group separators), as the workspace reads
// amounts; none when it is not one. Whole numbers only where `whole`.
[[nodiscard]] std::optional<double> typedNumber(const QString& typed, bool whole);

}  // namespace pemqa
