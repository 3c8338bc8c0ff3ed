// Telephone numbers and e-mail addresses as the program sends and opens them: only a number or an
// address, never anything a system handler would read as more (a query, parameters, a second recipient).
#pragma once

#include <QString>

#include <optional>

namespace contact_addresses {

// "+" and the digits of a number written in the international form ("+971 50 123 4567", "00971 50…"),
// or of one written in the local form with the trunk 0 ("050 123 4567") under `callingCode` (digits,
// "971" → "+971501234567"). Blanks, brackets, dashes and dots between the digits do not count. None for
// anything else: letters or other signs, a number without "+", "00" or "0", a local one with no code.
[[nodiscard]] std::optional<QString> internationalPhone(const QString& number, const QString& callingCode);

// A number to dial: an optional leading "+" and at least three digits, with blanks, brackets, dashes and
// dots dropped ("+971 (50) 123-4567" → "+971501234567"). None when anything else is in it.
[[nodiscard]] std::optional<QString> dialableNumber(const QString& number);

// One e-mail address, trimmed: a local part of letters, digits and "._+-'", "@", and a domain of at
// least two labels of letters, digits and "-". None for anything else ("?", "&", ";", ",", "%", a blank).
[[nodiscard]] std::optional<QString> mailAddress(const QString& text);

}  // namespace contact_addresses
