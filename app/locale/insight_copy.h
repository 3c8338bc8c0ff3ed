// The bilingual choice of the insight and promotion views: a text given in English and Arabic side by
// side, picked by the language of the locale the views are drawn in (the UI language), not by the
// session's language setting.
//
//   property_insight_models::insightCopy(u"Featured for you", u"عروض مختارة لك")
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

namespace property_insight_models {

// The Arabic text when `uiLocale`'s language is Arabic (deprecated language codes mapped to their
// current ones), else the English text.
[[nodiscard]] QString insightCopy(const QLocale& uiLocale, QStringView english, QStringView arabic);
// The same for the locale of the current UI language.
[[nodiscard]] QString insightCopy(QStringView english, QStringView arabic);

}  // namespace property_insight_models
