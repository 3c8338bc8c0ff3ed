// UI copy: the English text of a screen in the user's language, message templates and placeholder filling.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace ui_copy {

// Named values for the placeholders of a template, e.g. {{"count", 3}}. A null value fills in an
// empty text; numbers are written as the back end's own code writes them (3, 2.5, 3.0).
using Values = QVariantMap;

// The copy of `english` in the language `languageCode`. The code counts up to its first "-" or "_",
// in any letter case ("ar", "AR", "ar_AE", "ar-SA" are all Arabic). The key must match exactly — no
// trimming, no case folding; a text without an entry, and every text in English or an unsupported
// language, comes back unchanged.
[[nodiscard]] QString zeltoUiCopy(const QString& languageCode, const QString& english);

// The copy of `english` in the app's current language (for layers below the design context).
[[nodiscard]] QString inCurrentLanguage(const QString& english);

// Replaces every {name} of `templateText` whose name is a key of `values`; unknown names stay as
// written, braces included. Values are inserted literally (a value holding braces is not scanned).
// A placeholder is "{", an ASCII letter, then ASCII letters, digits or "_", and "}".
[[nodiscard]] QString formatZeltoUiCopy(const QString& templateText, const Values& values);

// The placeholder names of a text in order of appearance, repeats included.
[[nodiscard]] QStringList placeholderNames(const QString& text);

// The Arabic form of a message put together at run time (notifications, server messages, counters):
// the table's entry for the trimmed message, else the first matching message template, else the first
// matching fixed pattern; when nothing matches, the message exactly as given. Only for Arabic: with
// English the caller shows the message unchanged.
[[nodiscard]] QString zeltoArabicDynamicCopy(const QString& message);

// One message template: a pattern (matched without regard to case), the English template that is its
// table key, and the placeholder names in the order of the pattern's capture groups.
struct UiCopyTemplate {
    QString pattern;
    QString englishTemplate;
    QStringList placeholders;
};

// The message templates zeltoArabicDynamicCopy tries, in order.
[[nodiscard]] const QList<UiCopyTemplate>& dynamicTemplates();

}  // namespace ui_copy
