// Tests for the current-language holder: code normalisation, switching, direction and locale support.
#include "locale/app_language.h"
#include "language_fixture.h"
#include "locale/languages.h"
#include "qstring_printer.h"

#include <QLocale>

#include <gtest/gtest.h>

using AppLanguage = EnglishFirst;

// The whole language part decides, whatever its case, outer spaces or region: " ar-SA " gives
// "ar". "arabic" only begins like the code and "-ar" has nothing before its hyphen, so both give
// English, as an empty code does.
TEST(AppLanguageCodes, NormaliseToEnglishOrArabic) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("ar"), QStringLiteral("ar")},
        {QStringLiteral("AR_ae"), QStringLiteral("ar")},
        {QStringLiteral(" ar-SA "), QStringLiteral("ar")},
        {QStringLiteral("Ar"), QStringLiteral("ar")},
        {QStringLiteral("en-GB"), QStringLiteral("en")},
        {QStringLiteral("fr"), QStringLiteral("en")},
        {QString(), QStringLiteral("en")},
        {QStringLiteral("ur"), QStringLiteral("en")},
        {QStringLiteral("arabic"), QStringLiteral("en")},
        {QStringLiteral("-ar"), QStringLiteral("en")},
    };
    for (const auto& [code, expected] : cases) {
        EXPECT_EQ(app_language::normalizeCode(code), expected) << code.toStdString();
    }
}

TEST_F(AppLanguage, StartsInEnglishLeftToRight) {
    EXPECT_EQ(app_language::currentCode(), QStringLiteral("en"));
    // The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so a wrong
    // language class shows up as a failed expectation.
    EXPECT_NE(dynamic_cast<const LanguageEn*>(&main::languages()), nullptr);
    EXPECT_FALSE(common::isRTL());
}

TEST_F(AppLanguage, SwitchingToArabicMakesArabicTextsAndRightToLeftAndBack) {
    // The return value is the normalised code, not the text passed in.
    EXPECT_EQ(app_language::set(u"AR_ae"), QStringLiteral("ar"));
    EXPECT_NE(dynamic_cast<const LanguageAr*>(&main::languages()), nullptr);
    EXPECT_TRUE(common::isRTL());
    EXPECT_EQ(main::languages().somethingWentWrong(), QStringLiteral("حدث خطأ ما"));
    EXPECT_EQ(main::languages().thisFieldIsRequired(), QStringLiteral("هذا الحقل مطلوب"));
    EXPECT_EQ(main::languages().internetOffline(), QStringLiteral("يبدو أن اتصال الإنترنت غير متوفر"));

    // A code outside the two languages is not ignored: with Arabic current, "fr" switches back to
    // English.
    EXPECT_EQ(app_language::set(u"fr"), QStringLiteral("en"));
    EXPECT_FALSE(common::isRTL());
    EXPECT_EQ(main::languages().somethingWentWrong(), QStringLiteral("Something Went Wrong"));
}

TEST_F(AppLanguage, ListenersHearOnlyRealChanges) {
    QStringList heard;
    // Declared after `heard`, which the lambda captures by reference, so the subscription is
    // destroyed before the list it writes to.
    platform::Subscription subscription =
        app_language::onChanged([&](const QString& code) { heard.append(code); });
    // Starting from English, "en" changes nothing, "ar" is heard, "ar-SA" normalises to the
    // current "ar" and stays silent, and "ur" falls back to English and is heard as "en".
    app_language::set(u"en");
    app_language::set(u"ar");
    app_language::set(u"ar-SA");
    app_language::set(u"ur");
    EXPECT_EQ(heard, (QStringList{QStringLiteral("ar"), QStringLiteral("en")}));

    // English is current at this point, so the next switch is a real change; the count staying at
    // 2 shows that the listener is gone.
    subscription.reset();
    app_language::set(u"ar");
    EXPECT_EQ(heard.size(), 2);
}

// Direction is judged on the code as given, without normalising: "AR" is not right to left, and
// "ur" is, although normalizeCode turns it into "en".
TEST(AppLanguageDirection, ArabicAndUrduCodesAreRightToLeft) {
    EXPECT_TRUE(app_language::isRightToLeftCode(u"ar"));
    EXPECT_TRUE(app_language::isRightToLeftCode(u"ur"));
    EXPECT_FALSE(app_language::isRightToLeftCode(u"en"));
    EXPECT_FALSE(app_language::isRightToLeftCode(u"AR"));
}

TEST(AppLanguageLocales, ArabicOfAnyRegionAndEnglishAreSupportedOthersLoadEnglish) {
    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::Arabic, QLocale::UnitedArabEmirates)));
    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::Arabic, QLocale::Egypt)));
    EXPECT_TRUE(AppLocalizations::isSupported(QLocale(QLocale::English, QLocale::UnitedKingdom)));
    EXPECT_FALSE(AppLocalizations::isSupported(QLocale(QLocale::French, QLocale::France)));
    // load gives English for a locale that isSupported refuses, so a caller gets usable texts
    // without asking first.
    EXPECT_EQ(AppLocalizations::load(QLocale(QLocale::French)).languageCode(), QStringLiteral("en"));
    EXPECT_EQ(AppLocalizations::load(QLocale(QLocale::Arabic, QLocale::SaudiArabia)).languageCode(),
              QStringLiteral("ar"));
    EXPECT_FALSE(AppLocalizations::shouldReload());
}

TEST(AppLanguageOptions, EnglishThenArabicWithTheirFlags) {
    const QList<LanguageOption> options = common::languageList();
    // Stops the test before the indexing below could reach past the end of a shorter list.
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0], (LanguageOption{"English", "en", "assets/flag/ic_us.png"}));
    EXPECT_EQ(options[1], (LanguageOption{QStringLiteral("العربية"), "ar", "assets/flag/ic_ar.png"}));
}

TEST(LanguagesTexts, EveryFixedTextHasADistinctArabicForm) {
    const LanguageEn en;
    const LanguageAr ar;
    using Getter = QString (Languages::*)() const;
    // Pointers to members of the base class let one list of getters run on both languages; a
    // virtual getter called this way still reaches the override of the object's own class.
    const Getter getters[] = {
        &Languages::somethingWentWrong,      &Languages::thisFieldIsRequired, &Languages::internetOffline,
        &Languages::minimumPasswordLength,   &Languages::appLanguage,         &Languages::chooseYourLanguage,
        &Languages::chooseLanguageSubtitle,  &Languages::demoUserNotAllowed,  &Languages::invalidUrl,
        &Languages::noApplicationToOpenFile, &Languages::hourSuffix,          &Languages::minuteSuffix};
    for (const Getter getter : getters) {
        const QString english = (en.*getter)();
        const QString arabic = (ar.*getter)();
        // Checked separately, because one empty text beside a filled one would still count as
        // different.
        EXPECT_FALSE(english.isEmpty());
        EXPECT_FALSE(arabic.isEmpty());
        EXPECT_NE(english, arabic);
    }
    // Months are indexed from 0, so 6 is July and 8 is September, whose label is the four-letter
    // "Sept".
    EXPECT_EQ(en.monthLabels()[6], QStringLiteral("July"));
    EXPECT_EQ(en.monthLabels()[8], QStringLiteral("Sept"));
    EXPECT_EQ(ar.monthLabels().size(), 12);
    EXPECT_EQ(ar.monthLabels()[0], QStringLiteral("يناير"));
}
