// The English and Arabic forms of the fixed UI texts.
#include "locale/languages.h"

// An exact, case-sensitive comparison: a code with a region, such as "ar-AE", would not count as
// Arabic here.
bool Languages::isArabic() const {
    return languageCode() == QLatin1String("ar");
}

// The English text itself is the lookup key, so rewording it at a call site also means changing
// its row in the copy data.
QString Languages::ui(const QString& english) const {
    return ui_copy::zeltoUiCopy(languageCode(), english);
}

// The template is translated first and filled in afterwards. Filled in first, the text would
// differ with each value and no longer match its key.
QString Languages::uiFormat(const QString& englishTemplate, const ui_copy::Values& values) const {
    return ui_copy::formatZeltoUiCopy(ui(englishTemplate), values);
}

QString Languages::somethingWentWrong() const {
    return pick(QStringLiteral("Something Went Wrong"), QStringLiteral("حدث خطأ ما"));
}

QString Languages::thisFieldIsRequired() const {
    return pick(QStringLiteral("This field is required"), QStringLiteral("هذا الحقل مطلوب"));
}

QString Languages::internetOffline() const {
    return pick(QStringLiteral("Your internet appears to be offline"),
                QStringLiteral("يبدو أن اتصال الإنترنت غير متوفر"));
}

// Both forms end in a blank because the caller appends the length; trimming it would join the
// number to the last word.
QString Languages::minimumPasswordLength() const {
    return pick(QStringLiteral("Minimum password length should be "),
                QStringLiteral("يجب ألا يقل طول كلمة المرور عن "));
}

QString Languages::appLanguage() const {
    return pick(QStringLiteral("App Language"), QStringLiteral("لغة التطبيق"));
}

QString Languages::chooseYourLanguage() const {
    return pick(QStringLiteral("Choose your language"), QStringLiteral("اختر لغتك"));
}

QString Languages::chooseLanguageSubtitle() const {
    return pick(QStringLiteral("Choose the language you prefer to use in ZELTO."),
                QStringLiteral("اختر اللغة التي تفضّل استخدامها في زيلتو."));
}

QString Languages::demoUserNotAllowed() const {
    return pick(QStringLiteral("Demo user cannot be granted for this action"),
                QStringLiteral("لا يُسمح للحساب التجريبي بتنفيذ هذا الإجراء"));
}

// Ends in a colon and a blank in both languages, ready for the address to be appended.
QString Languages::invalidUrl() const {
    return pick(QStringLiteral("Invalid URL: "), QStringLiteral("رابط غير صالح: "));
}

QString Languages::noApplicationToOpenFile() const {
    return pick(QStringLiteral("No application is available to open this file."),
                QStringLiteral("لا يتوفر تطبيق لفتح هذا الملف."));
}

// The Arabic form carries its own leading blank and the English one has none, so a number can be
// put directly before either: "2" gives "2hr" in English and a spaced label in Arabic. Adding a
// blank at the call site would double it in Arabic.
QString Languages::hourSuffix() const {
    return pick(QStringLiteral("hr"), QStringLiteral(" ساعة"));
}

QString Languages::minuteSuffix() const {
    return pick(QStringLiteral("min"), QStringLiteral(" دقيقة"));
}

// Both lists run from January to December, so month number minus one is the index in either
// language: March is at 2. Keep the order and the twelve entries the same in both.
QStringList Languages::monthLabels() const {
    if (isArabic()) {
        return {QStringLiteral("يناير"),  QStringLiteral("فبراير"), QStringLiteral("مارس"),
                QStringLiteral("أبريل"),  QStringLiteral("مايو"),   QStringLiteral("يونيو"),
                QStringLiteral("يوليو"),  QStringLiteral("أغسطس"),  QStringLiteral("سبتمبر"),
                QStringLiteral("أكتوبر"), QStringLiteral("نوفمبر"), QStringLiteral("ديسمبر")};
    }
    // "July" and "Sept" are the labels the charts have always shown.
    return {QStringLiteral("Jan"),  QStringLiteral("Feb"), QStringLiteral("Mar"),  QStringLiteral("Apr"),
            QStringLiteral("May"),  QStringLiteral("Jun"), QStringLiteral("July"), QStringLiteral("Aug"),
            QStringLiteral("Sept"), QStringLiteral("Oct"), QStringLiteral("Nov"),  QStringLiteral("Dec")};
}
