// The bilingual choice by the UI locale: Arabic for any Arabic locale, English for every other, and the
// current UI language when no locale is given.
#include "locale/insight_copy.h"
#include "language_fixture.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

using InsightCopy = EnglishFirst;

TEST_F(InsightCopy, PicksArabicForAnArabicLocaleOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"ar", true}, {"ar_AE", true}, {"ar-SA", true}, {"en", false},
        {"en_AE", false}, {"iw", false}, {"ur", false}, {"", false},
    };
    for (const auto& [name, arabic] : cases) {
        EXPECT_EQ(property_insight_models::insightCopy(QLocale(QString::fromLatin1(name)), u"Promotion", u"إعلان"),
                  arabic ? QStringLiteral("إعلان") : QStringLiteral("Promotion"))
            << name;
    }
}

TEST_F(InsightCopy, FollowsTheUiLanguage) {
    EXPECT_EQ(property_insight_models::insightCopy(u"Promotion", u"إعلان"), QStringLiteral("Promotion"));
    app_language::set(u"ar");
    EXPECT_EQ(property_insight_models::insightCopy(u"Promotion", u"إعلان"), QStringLiteral("إعلان"));
}
