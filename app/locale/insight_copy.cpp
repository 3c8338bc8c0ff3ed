// The bilingual choice by the UI locale.
#include "locale/insight_copy.h"

#include "locale/app_language.h"

namespace property_insight_models {

QString insightCopy(const QLocale& uiLocale, QStringView english, QStringView arabic) {
    // QLocale already maps deprecated language subtags to their current ones.
    return (uiLocale.language() == QLocale::Arabic ? arabic : english).toString();
}

QString insightCopy(QStringView english, QStringView arabic) {
    return insightCopy(QLocale(app_language::currentCode()), english, arabic);
}

}  // namespace property_insight_models
