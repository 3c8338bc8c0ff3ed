// How answer data is worded for the user in English and Arabic: field labels, value texts, status
// words and the fixed phrases of the assistant and its action buttons. Pure functions.
#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

// The display label of a field key ("lead_id" → "Lead reference"); unknown keys are humanised.
[[nodiscard]] QString assistantLabel(const QString& key, bool arabic);
// The display text of a scalar value (none → "Not provided", booleans → Yes / No, "[redacted]").
[[nodiscard]] QString assistantValue(const boost::json::value& value, bool arabic);
// A field's value, with status words of status-like fields in Arabic; otherwise unchanged.
[[nodiscard]] boost::json::value assistantFieldValue(const QString& key, const boost::json::value& value, bool arabic);
// The Arabic wording of one of the assistant's fixed phrases, or the text unchanged.
[[nodiscard]] QString assistantInterfaceCopy(const QString& text, bool arabic);
