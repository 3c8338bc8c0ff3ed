// The edge dock's and its settings' texts in English and Arabic.
#pragma once

#include "services/agent/assistant_dock_preferences.h"

#include <QString>

struct ZeltoAssistantDockCopy {
    // Arabic when the page's language is Arabic (its callers pass the design context's language).
    bool arabic = false;

    [[nodiscard]] QString title() const;        // "Zelto assistant shortcut"
    [[nodiscard]] QString explanation() const;  // the settings' explanation
    [[nodiscard]] QString mode(ZeltoAssistantDockMode mode) const;
    [[nodiscard]] QString tooltip() const;      // "Ask Zelto"
    [[nodiscard]] QString saveFailed() const;   // "Could not save your choice. Try again."
    [[nodiscard]] QString agent() const;        // "Zelto Agent", the chooser's item without a name
    [[nodiscard]] QString ai() const;           // "Zelto AI"
};
