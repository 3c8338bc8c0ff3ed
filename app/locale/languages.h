// The bilingual text set: every fixed UI text in English (LanguageEn) and Arabic (LanguageAr).
#pragma once

#include "locale/ui_copy.h"

#include <QString>
#include <QStringList>

// Which language a text set speaks is its class; the objects carry no state, so two of the same
// class are interchangeable. The current one is main::languages().
//
// A fixed text is a getter that returns the English or Arabic form by the object's class; texts that
// newer screens name by their English form go through ui() / uiFormat() and the UI copy table.
class Languages {
public:
    virtual ~Languages() = default;

    // "en" or "ar".
    [[nodiscard]] virtual QString languageCode() const = 0;
    [[nodiscard]] bool isEnglish() const { return !isArabic(); }
    [[nodiscard]] bool isArabic() const;

    // The UI copy of an English text in this language (the text itself in English).
    [[nodiscard]] QString ui(const QString& english) const;
    // The UI copy of an English template with its placeholders filled: looked up first, filled after,
    // so the table is keyed by the template ("Lesson {current} of {total}").
    [[nodiscard]] QString uiFormat(const QString& englishTemplate, const ui_copy::Values& values) const;

    // Fallback messages of the shared utilities.
    [[nodiscard]] QString somethingWentWrong() const;
    [[nodiscard]] QString thisFieldIsRequired() const;
    [[nodiscard]] QString internetOffline() const;
    // Followed by the number.
    [[nodiscard]] QString minimumPasswordLength() const;

    // Languages screen.
    [[nodiscard]] QString appLanguage() const;
    [[nodiscard]] QString chooseYourLanguage() const;
    [[nodiscard]] QString chooseLanguageSubtitle() const;

    // Guards, launchers and files.
    [[nodiscard]] QString demoUserNotAllowed() const;
    // Followed by the address.
    [[nodiscard]] QString invalidUrl() const;
    [[nodiscard]] QString noApplicationToOpenFile() const;

    // Duration labels: "2hr", "2hr 30min", "30min" (Arabic: "2 ساعة", …). Written directly after the number.
    [[nodiscard]] QString hourSuffix() const;
    [[nodiscard]] QString minuteSuffix() const;

    // Twelve month labels, January first, as the dashboard charts label them.
    [[nodiscard]] QStringList monthLabels() const;

protected:
    Languages() = default;
    Languages(const Languages&) = default;
    Languages& operator=(const Languages&) = default;

    [[nodiscard]] QString pick(const QString& english, const QString& arabic) const {
        return isArabic() ? arabic : english;
    }
};

class LanguageEn final : public Languages {
public:
    [[nodiscard]] QString languageCode() const override { return QStringLiteral("en"); }
};

class LanguageAr final : public Languages {
public:
    [[nodiscard]] QString languageCode() const override { return QStringLiteral("ar"); }
};
