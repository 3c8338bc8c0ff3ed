// The process-wide current language: its text set, its code, the layout direction and the change signal.
#pragma once

#include "locale/main.h"
#include "platform/subscription.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

class Languages;
class QLocale;

// One language the user can choose.
struct LanguageOption {
    QString name;          // written in that language
    QString languageCode;  // "en" or "ar"
    QString flag;          // image asset path

    friend bool operator==(const LanguageOption&, const LanguageOption&) = default;
};

// The session store owns the language choice and persists it; it hands every change to set() here,
// and everything that needs the language without depending on the store (texts, formats, the layout
// direction) reads it from here. The holder lives for the whole run and is used from the UI thread.
namespace app_language {

// The preference the language choice is persisted under.
inline constexpr QLatin1String kPreferenceKey{"selected_language_code"};

// Trimmed, lower-cased, cut at the first "-" or "_"; anything but "en" or "ar" becomes "en".
[[nodiscard]] QString normalizeCode(QStringView code);

// The text set for a normalised code ("ar" → LanguageAr, anything else → LanguageEn).
[[nodiscard]] const Languages& forCode(QStringView code);
// The current text set is main::languages().
[[nodiscard]] QString currentCode();
// "ar" and "ur" are written right to left.
[[nodiscard]] bool isRightToLeftCode(QStringView code);

// The preference entry that keeps the chosen language (its code, as text).
inline constexpr char kStoredLanguageKey[] = "selected_language_code";

// Makes the normalised `code` current and returns it; the listeners hear of it only when the
// language actually changed.
QString set(QStringView code);

// `listener(code)` after every change of language.
[[nodiscard]] platform::Subscription onChanged(std::function<void(const QString&)> listener);

}  // namespace app_language

// The localisation delegate of the text sets: which locales have one, and which one a locale loads.
struct AppLocalizations {
    // English or Arabic, of any region (deprecated language subtags mapped to their current ones).
    [[nodiscard]] static bool isSupported(const QLocale& locale);
    // LanguageAr for an Arabic locale, LanguageEn for every other; at once, never failing.
    [[nodiscard]] static const Languages& load(const QLocale& locale);
    // A new text set arrives only through a new locale.
    [[nodiscard]] static constexpr bool shouldReload() { return false; }
};

namespace common {

// The languages a user can choose: English, then Arabic.
[[nodiscard]] QList<LanguageOption> languageList();
// The languages the languages screen offers: empty until start-up sets them to languageList().
[[nodiscard]] const QList<LanguageOption>& selectableLanguages();
void setSelectableLanguages(QList<LanguageOption> languages);
// True while the current language is written right to left. The widget layer applies it as the
// application's layout direction and follows app_language::onChanged().
[[nodiscard]] bool isRTL();

}  // namespace common
