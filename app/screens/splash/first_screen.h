// The splash's loader shown before the application library is loaded: the host builds it inside the
// window's content area so that the first frame needs only the design system, and the splash screen
// takes the same widget over once the application has started (no second first frame, no jump).
#pragma once

#include <QByteArrayView>
#include <QString>

class QWidget;
class ZeltoSignalController;
class ZeltoSignalLoader;

namespace first_screen {

struct Settings {
    // The data folder beside the program (fonts, assets).
    QString dataDir;
    // The preferences file whose stored language the screen speaks; missing or unreadable: English.
    QString preferencesFile;
};

// Loads the first screen's fonts, takes the stored language and builds the loader, in its first stage,
// filling `slot` (which gets a layout when it has none). A second call while one is shown returns it.
ZeltoSignalLoader* show(QWidget* slot, const Settings& settings);
// The loader shown, handed over once and showing `state` from then on (which must outlive it, or be
// replaced first): null when none was shown, it was taken or it is gone. The taker owns it and gives it
// its retry and actions.
[[nodiscard]] ZeltoSignalLoader* take(const ZeltoSignalController* state);
// Deletes the loader shown when nobody took it (the application shows another first screen).
void dismiss();

// The language code a preferences file's text stores ("ar" or "en"), read as the app store reads it:
// "en" when the text is no JSON object, or the entry is missing or no text.
[[nodiscard]] QString storedLanguage(QByteArrayView preferencesText);

}  // namespace first_screen
