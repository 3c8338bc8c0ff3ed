// How the intelligence map's screens choose their texts: every text exists in English and Arabic side
// by side (the intelligence copy rule), picked by the current UI language; numbers and dates follow
// the UI locale.
#pragma once

#include "locale/app_language.h"
#include "ui/presentation/design_context.h"

#include <QLocale>
#include <QString>

namespace v3_text {

[[nodiscard]] inline QString pick(const char16_t* english, const char16_t* arabic) {
    return DesignContext::instance().pick(QString::fromUtf16(english), QString::fromUtf16(arabic));
}

[[nodiscard]] inline QLocale uiLocale() {
    return QLocale(app_language::currentCode());
}

}  // namespace v3_text
