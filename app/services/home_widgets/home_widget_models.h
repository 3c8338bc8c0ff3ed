// Home widgets: the fixed catalogue of quick module entries, the user's selection of at most four with
// a theme, and its place in the preference store. No operating-system home screen is fed on this desktop.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>
#include <stdexcept>

struct HomeWidgetModule {
    QString id;
    QString en;
    QString ar;
    QString asset;
    // The team permission the module needs.
    QString teamFeature;

    // {"id", "en", "ar", "asset"}; the permission key is not written.
    [[nodiscard]] boost::json::object toJson() const;
    // `ar` when the language code begins with "ar", otherwise `en`.
    [[nodiscard]] QString title(const QString& languageCode) const;
};

enum class HomeWidgetTheme { system, dark, light };

namespace home_widget_models {

inline constexpr char kSelectionKey[] = "zelto_home_widget_selection_v1";
inline constexpr qsizetype kMaxModules = 4;

// The 25 modules, in the order of every list derived from them.
[[nodiscard]] const QList<HomeWidgetModule>& catalogue();
// The entry with exactly that id.
[[nodiscard]] std::optional<HomeWidgetModule> homeWidgetModule(const QString& id);
[[nodiscard]] QString themeName(HomeWidgetTheme theme);
[[nodiscard]] QStringList defaultModules();

}  // namespace home_widget_models

class HomeWidgetSelection {
public:
    // The default: "addDeal", "weeklyBrief", "crm", "zeltoMaps" with `system`.
    HomeWidgetSelection();
    // Keeps catalogue ids only, the first of duplicates, at most four. May end up empty.
    explicit HomeWidgetSelection(const QStringList& modules, HomeWidgetTheme theme = HomeWidgetTheme::system);

    [[nodiscard]] const QStringList& modules() const { return m_modules; }
    [[nodiscard]] HomeWidgetTheme theme() const { return m_theme; }
    // Never fails: unreadable text gives the default selection.
    [[nodiscard]] static HomeWidgetSelection parse(const std::optional<QString>& stored);
    // {"modules": [ids], "theme": name}.
    [[nodiscard]] boost::json::object toJson() const;

    friend bool operator==(const HomeWidgetSelection&, const HomeWidgetSelection&) = default;

private:
    QStringList m_modules;
    HomeWidgetTheme m_theme = HomeWidgetTheme::system;
};

// The language of home-widget settings texts (none are shown on this desktop).
struct HomeWidgetCopy {
    bool isArabic = false;

    // Arabic for a language code that begins with "ar", as the module titles are chosen.
    [[nodiscard]] static HomeWidgetCopy fromLanguageCode(const QString& languageCode) {
        return HomeWidgetCopy{languageCode.startsWith(QStringLiteral("ar"))};
    }
};

// Raised by HomeWidgetBridge::save when the write did not happen.
class HomeWidgetSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace HomeWidgetBridge {

[[nodiscard]] HomeWidgetSelection load();
// Stores the selection. Throws std::invalid_argument "Select a module" for an empty selection and
// HomeWidgetSaveError "Widget preferences could not be saved" when the store refuses the write. The
// language and the offered modules are accepted and not stored on this platform.
void save(const HomeWidgetSelection& selection, const QString& languageCode,
          const QList<HomeWidgetModule>& availableModules);

}  // namespace HomeWidgetBridge
