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

// The outside pages a building's research offers for its address: a map search (path "/maps/search/")
// and a web search (path "/search"). Https only; a base that is not is refused (none).
inline constexpr char kMapSearchBaseKey[] = "ZELTO_INTELLIGENCE_MAP_SEARCH_BASE";
inline constexpr char kWebSearchBaseKey[] = "ZELTO_INTELLIGENCE_WEB_SEARCH_BASE";
inline constexpr char kDefaultSearchBase[] = "https://www.google.com";
[[nodiscard]] std::optional<QString> acceptedSearchBase(const QString& value);
[[nodiscard]] std::optional<QString> mapSearchBase();
[[nodiscard]] std::optional<QString> webSearchBase();

}  // namespace intelligence_settings
