// The appearance settings as values: the user's choices, the resolved look and the storage rules.
#pragma once

#include <QString>
#include <optional>

namespace platform {
class PreferenceStore;
}

// The surface style the user chose; stored by its name.
enum class ZeltoAppearancePreference { platformDefault, glass, solid };
// What the surfaces actually are.
enum class ZeltoResolvedAppearance { glass, solid };
// The platform family the policy decides for; its name suffixes every stored key.
enum class ZeltoRuntimeTarget { windows, android, iOS, other };
// What a panel is for: decides glass use, glass role and radius.
enum class ZeltoSurfaceRole { chrome, overview, denseContent, input, critical, overlay, mapMedia };
// A panel's elevation step: decides its tint and whether it casts a shadow.
enum class ZeltoSurfaceLevel { standard, raised, inset };

[[nodiscard]] QString appearancePreferenceName(ZeltoAppearancePreference preference);
// Exact, case-sensitive match of a stored name; anything else is none.
[[nodiscard]] std::optional<ZeltoAppearancePreference> appearancePreferenceFromName(const QString& name);
[[nodiscard]] QString runtimeTargetName(ZeltoRuntimeTarget target);

namespace ZeltoAppearancePolicy {
// First matching rule wins: either reduce flag or the solid choice gives solid; glass is honoured on
// every known target; the platform default is glass only on the phone platforms.
[[nodiscard]] ZeltoResolvedAppearance resolve(ZeltoAppearancePreference preference, bool reduceEffects,
                                              bool reduceTransparency, ZeltoRuntimeTarget target);
}  // namespace ZeltoAppearancePolicy

// The immutable snapshot every surface reads. The defaults are those of a fresh controller.
struct ZeltoAppearanceData {
    ZeltoRuntimeTarget runtimeTarget = ZeltoRuntimeTarget::windows;
    ZeltoAppearancePreference preference = ZeltoAppearancePreference::platformDefault;
    ZeltoResolvedAppearance appearance = ZeltoResolvedAppearance::solid;
    bool reduceEffects = false;
    bool reduceTransparency = false;
    bool ambientBackground = true;
    double glassIntensity = 0.0;
    double blur = 0.0;
    double textScale = 0.9;

    // Glass is in effect only when resolved to glass and neither reduce flag is set.
    [[nodiscard]] bool glassInEffect() const;
    // Whether a panel of this role is drawn as glass: only chrome, overview and overlay ever are.
    [[nodiscard]] bool usesGlassFor(ZeltoSurfaceRole role) const;

    // What a view sees when nothing published a snapshot: a solid look on an unknown target.
    [[nodiscard]] static ZeltoAppearanceData fallback();

    friend bool operator==(const ZeltoAppearanceData&, const ZeltoAppearanceData&) = default;
};

namespace appearance_keys {

inline constexpr double kIntensityMin = 0.0;
inline constexpr double kIntensityMax = 1.0;
inline constexpr double kBlurMin = 0.0;
inline constexpr double kBlurMax = 32.0;
inline constexpr double kTextScaleMin = 0.9;
inline constexpr double kTextScaleMax = 1.3;

inline constexpr char kPreference[] = "zelto_appearance_preference";
inline constexpr char kReduceEffects[] = "zelto_reduce_effects";
inline constexpr char kReduceTransparency[] = "zelto_reduce_transparency";
inline constexpr char kAmbientBackground[] = "zelto_ambient_background";
inline constexpr char kGlassIntensity[] = "zelto_glass_intensity";
inline constexpr char kGlassBlur[] = "zelto_glass_blur";
inline constexpr char kTextScale[] = "zelto_text_scale";
// Written unsuffixed after every successful setting write: the format version of the keys above.
inline constexpr char kSchema[] = "zelto_appearance_schema";
inline constexpr int kSchemaVersion = 2;
// Written at every start for older builds that read them.
inline constexpr char kLegacyThemeStyle[] = "ui_theme_style";
inline constexpr int kLegacyGlassStyle = 3;
inline constexpr char kLegacyUseGlassEffect[] = "use_glass_effect";

// Base key, ".", target name: settings of another target are never read.
[[nodiscard]] QString settingKey(const char* baseKey, ZeltoRuntimeTarget target);

// The read rules: a missing, mistyped or unusable value gives the fallback.
[[nodiscard]] ZeltoAppearancePreference readPreference(const platform::PreferenceStore& store, const QString& key);
[[nodiscard]] bool readFlag(const platform::PreferenceStore& store, const QString& key, bool fallback);
// Any finite stored number (integer or real), clamped; anything else gives the fallback.
[[nodiscard]] double readNumber(const platform::PreferenceStore& store, const QString& key, double fallback,
                                double min, double max);

}  // namespace appearance_keys
