// The names the routing service reads and writes: environment keys, preference keys, remote keys.
#pragma once

#include <QLatin1String>

namespace routing_keys {

// The primary origin used when neither remote configuration nor the environment file names one.
// This is deliberately not a real host: an operator sets ZELTO_PRIMARY_DOMAIN_URL in .env.public.
inline constexpr QLatin1String kDefaultPrimaryDomainUrl{"https://zelto-backend.invalid"};

// Environment file (.env.public).
inline constexpr QLatin1String kEnvDefaultDomainMode{"ZELTO_DEFAULT_DOMAIN_MODE"};
inline constexpr QLatin1String kEnvPrimaryDomainUrl{"ZELTO_PRIMARY_DOMAIN_URL"};
inline constexpr QLatin1String kEnvDomainUrl{"ZELTO_DOMAIN_URL"};
inline constexpr QLatin1String kEnvBackup1DomainUrl{"ZELTO_BACKUP_1_DOMAIN_URL"};
inline constexpr QLatin1String kEnvBackup2DomainUrl{"ZELTO_BACKUP_2_DOMAIN_URL"};
inline constexpr QLatin1String kEnvCloudflareApiUrl{"ZELTO_CLOUDFLARE_API_URL"};

// Preference store.
inline constexpr QLatin1String kPrefMode{"ZELTO_ROUTING_MODE"};
inline constexpr QLatin1String kPrefCustomUrl{"ZELTO_ROUTING_CUSTOM_URL"};
inline constexpr QLatin1String kPrefLastFailoverReason{"ZELTO_ROUTING_LAST_FAILOVER_REASON"};
inline constexpr QLatin1String kPrefLastActiveTarget{"ZELTO_ROUTING_LAST_ACTIVE_TARGET"};
inline constexpr QLatin1String kPrefLastSource{"ZELTO_ROUTING_LAST_SOURCE"};

// Remote configuration.
inline constexpr QLatin1String kRemoteModeDefault{"zelto_routing_mode_default"};
inline constexpr QLatin1String kRemoteForceTarget{"zelto_force_target"};
inline constexpr QLatin1String kRemotePrimaryUrl{"zelto_direct_primary_url"};
inline constexpr QLatin1String kRemoteBackup1Url{"zelto_direct_backup_1_url"};
inline constexpr QLatin1String kRemoteBackup2Url{"zelto_direct_backup_2_url"};
inline constexpr QLatin1String kRemoteCloudflareApiUrl{"zelto_cloudflare_api_url"};
inline constexpr QLatin1String kRemoteAllowCustomUrl{"zelto_allow_custom_url"};
inline constexpr QLatin1String kRemotePolicyVersion{"zelto_policy_version"};

// Keys of the back end's configuration answer that carry its routing advisory.
inline constexpr QLatin1String kBackendAllowedTargets{"zelto_backend_allowed_targets"};
inline constexpr QLatin1String kBackendHintTtlSeconds{"zelto_backend_hint_ttl_seconds"};
inline constexpr QLatin1String kBackendPolicyVersion{"zelto_backend_policy_version"};
inline constexpr QLatin1String kBackendPreferredTarget{"zelto_backend_preferred_target"};

}  // namespace routing_keys
