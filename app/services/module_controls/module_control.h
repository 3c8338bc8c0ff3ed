// One module control of the back end: its tolerant reader and writer, and whether it applies to this app now.
#pragma once

#include "utils/dart_values.h"

#include <boost/json/fwd.hpp>
#include <boost/json/object.hpp>

#include <QString>

#include <cstdint>
#include <optional>

// How a guard reads a control's status.
enum class ModuleStatus { enabled, locked, maintenance, hidden };

// An instruction of the back end for one dotted module key ("workspace.crm"): switch it off, hide it,
// put it into maintenance, or limit it to a platform, a time window or a range of app versions.
struct ZeltoModuleControl {
    static constexpr QLatin1String kEnabled{"enabled"};
    static constexpr QLatin1String kLocked{"locked"};
    static constexpr QLatin1String kMaintenance{"maintenance"};
    static constexpr QLatin1String kHidden{"hidden"};
    static constexpr QLatin1String kAllPlatforms{"all"};

    QString moduleKey;
    std::optional<QString> parentKey;
    std::optional<QString> targetType;
    // One of the four statuses: the back end's text trimmed, "enabled" for any other (case counts).
    QString status = kEnabled;
    std::optional<QString> title;
    std::optional<QString> message;
    std::optional<QString> ctaLabel;
    std::optional<QString> ctaAction;
    QString platform = kAllPlatforms;
    std::optional<QString> minAppVersion;
    std::optional<QString> maxAppVersion;
    std::optional<dart::DartDateTime> startsAt;
    std::optional<dart::DartDateTime> endsAt;
    boost::json::object meta;
    std::int64_t sortOrder = 0;
    bool isActive = true;

    // None for anything but a JSON object, and for an object without a usable "module_key". Never throws.
    [[nodiscard]] static std::optional<ZeltoModuleControl> tryParse(const boost::json::value& value);
    // The 16 keys in reading order; reading the result back gives the same fields.
    [[nodiscard]] boost::json::object toJson() const;

    [[nodiscard]] ModuleStatus statusKind() const;
    [[nodiscard]] bool isEnabled() const { return statusKind() == ModuleStatus::enabled; }
    [[nodiscard]] bool isMaintenance() const { return statusKind() == ModuleStatus::maintenance; }
    [[nodiscard]] bool isHidden() const { return statusKind() == ModuleStatus::hidden; }

    friend bool operator==(const ZeltoModuleControl&, const ZeltoModuleControl&) = default;
};

namespace workspace_control_resolver {

// The platform name this client carries in requests and that a control's "platform" must name.
inline constexpr QLatin1String kPlatform{"windows"};

// Active, for "all" or "windows" (exactly), inside its time window (both ends inclusive) and, when the
// app version is known, inside its version range (both bounds inclusive; a bound that cannot be
// compared is ignored).
[[nodiscard]] bool workspaceControlApplies(const ZeltoModuleControl& control,
                                           const std::optional<QString>& appVersion,
                                           const dart::DartDateTime& now);

// -1, 0 or 1 comparing `a` with `b` over four dot-separated numeric parts (missing parts are 0);
// none when `b` is none or either is not one to four groups of ASCII digits separated by dots.
[[nodiscard]] std::optional<int> compareVersions(const QString& a, const std::optional<QString>& b);

}  // namespace workspace_control_resolver
