// Where the market-intelligence service lives: ZELTO_INTELLIGENCE_BASE_URL (https; plain http only to
// this computer), else the maker's service. An address that breaks that rule is refused, so no request
// of the intelligence clients leaves the computer unencrypted.
#pragma once

#include <QString>

#include <optional>

namespace intelligence_settings {

inline constexpr char kBaseUrlKey[] = "ZELTO_INTELLIGENCE_BASE_URL";
inline constexpr char kDefaultBaseUrl[] = "https://intelligence.zelto.ae";

// The address without a trailing "/", or none when it is not https (or http to a loopback host).
[[nodiscard]] std::optional<QString> acceptedBaseUrl(const QString& value);
// The setting read from the environment (the default when unset); none when refused.
[[nodiscard]] std::optional<QString> baseUrl();

}  // namespace intelligence_settings
