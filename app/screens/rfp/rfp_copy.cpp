// The RFP screens' texts and formats.
#include "screens/rfp/rfp_copy.h"

#include "locale/icu_dates.h"
#include "models/rfp/rfp_models.h"
#include "ui/presentation/design_context.h"

#include <QLocale>

#include <unicode/decimfmt.h>
#include <unicode/locid.h>

#include <algorithm>
#include <memory>

namespace {

// Turns codes, numbers, amounts and times into English or Arabic text for the request screens. The
// language is settled once, when a copy is made through forLanguage() or current(), and the other
// methods choose their wording or locale by it. Codes are looked up in two constant tables, first
// match wins, with a fallback for unknown ones. Numbers go through ICU in num(), on which money()
// and deadline() build, so digits and grouping agree across them.
struct Label {
    const char* value;
    const char* english;
    const char* arabic;
};

// The values are compared with the stored codes exactly, including case, so they must not be
// translated or restyled. A code missing here appears on screen as it is.
constexpr Label kLabels[] = {
    {"residential", "Residential", "سكني"},
    {"commercial", "Commercial", "تجاري"},
    {"apartment", "Apartment", "شقة"},
    {"villa", "Villa", "فيلا"},
    {"townhouse", "Townhouse", "تاون هاوس"},
    {"penthouse", "Penthouse", "بنتهاوس"},
    {"duplex", "Duplex", "دوبلكس"},
    {"office", "Office", "مكتب"},
    {"retail", "Retail", "محل تجاري"},
    {"warehouse", "Warehouse", "مستودع"},
    {"other", "Other", "أخرى"},
    {"ready", "Ready", "جاهز"},
    {"off_plan", "Off-plan", "على المخطط"},
    {"either", "Ready or off-plan", "جاهز أو على المخطط"},
    {"normal", "Normal", "عادية"},
    {"important", "Important", "مهمة"},
    {"urgent", "Urgent", "عاجلة"},
    {"open", "Open", "مفتوح"},
    {"closed", "Closed", "مغلق"},
    {"expired", "Expired", "منتهي"},
    {"all", "All requests", "كل الطلبات"},
    {"good_fit", "Good fit", "مناسب"},
    {"maybe", "Maybe", "ربما"},
    {"not_relevant", "Not relevant", "غير مناسب"},
};

constexpr Label kErrors[] = {
    {"storage", "Private drafts could not be read. Unlock your device and reopen RFP before publishing.",
     "تعذرت قراءة المسودات الخاصة. افتح قفل جهازك وأعد فتح طلبات المشاريع قبل النشر."},
    {"identity",
     "The pending publication belongs to another verified email. Disconnect and verify the email that made it to retry it.",
     "النشر المعلّق يعود إلى بريد موثق آخر. أنهِ التحقق وتحقق من البريد الذي أنشأه لإعادة المحاولة."},
    {"auth", "Your verification has expired. Verify your email again to continue.",
     "انتهت صلاحية التحقق. تحقق من بريدك الإلكتروني مجدداً للمتابعة."},
    {"conflict", "The request has changed or this action is no longer available. Refresh before trying again.",
     "تغيّر الطلب أو لم يعد الإجراء متاحاً. حدّث الصفحة قبل المحاولة مجدداً."},
    {"limited", "Too many attempts. Please wait before trying again.", "محاولات كثيرة. انتظر قليلاً قبل إعادة المحاولة."},
    {"validation", "Check your details or verification code and try again.", "تحقق من البيانات أو رمز التحقق وحاول مجدداً."},
    {"missing", "This request is no longer available to your account.", "لم يعد هذا الطلب متاحاً لحسابك."},
    {"account", "Your app account changed. Reopen RFP to continue.", "تغيّر حساب التطبيق. أعد فتح الطلبات للمتابعة."},
};

// Kept out of kErrors because its empty value is not a code to match; error() falls back to it.
constexpr Label kGenericError = {"", "Unable to complete this request. Keep any unsaved draft open and try again.",
                                 "تعذر إكمال الطلب. أبقِ المسودة غير المحفوظة مفتوحة وحاول مجدداً."};

// Both sides hold UTF-16, so the buffer is copied without conversion. The length is passed because
// ICU's buffer need not end in a null character.
QString fromIcu(const icu::UnicodeString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

}  // namespace

RfpCopy RfpCopy::forLanguage(const QString& languageCode) {
    const QLocale locale(languageCode);
    // QLocale falls back to the C locale for a code it does not know. The part before the first
    // hyphen or underscore is then used, so "xx_YY" gives "xx". A known code such as "ar-AE" takes
    // the other branch and gives "ar".
    const QString language = locale.language() == QLocale::C ? languageCode.section(u'-', 0, 0).section(u'_', 0, 0)
                                                             : QLocale::languageToCode(locale.language());
    // Arabic is the one language told apart; any other code, an empty one included, gets English.
    return RfpCopy(language.toLower() == QLatin1String("ar"));
}

RfpCopy RfpCopy::current() {
    return forLanguage(design::context().languageCode());
}

QString RfpCopy::label(const QString& value) const {
    for (const Label& label : kLabels) {
        if (value == QLatin1String(label.value)) {
            return pick(label.english, label.arabic);
        }
    }
    return value;
}

QString RfpCopy::error(const QString& code) const {
    for (const Label& label : kErrors) {
        if (code == QLatin1String(label.value)) {
            return pick(label.english, label.arabic);
        }
    }
    return pick(kGenericError.english, kGenericError.arabic);
}

QString RfpCopy::num(qint64 value) const {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where(m_arabic ? "ar" : "en");
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(where, status);
    // The formatter takes ownership of the symbols, hence release(). The pattern groups by
    // thousands and keeps at least one digit: in English 1250000 becomes "1,250,000" and 0 stays
    // "0".
    icu::DecimalFormat format(icu::UnicodeString(u"#,##0"), symbols.release(), status);
    // If ICU cannot build the formatter, the plain ungrouped digits are still shown rather than
    // nothing.
    if (U_FAILURE(status)) {
        return QString::number(value);
    }
    icu::UnicodeString text;
    format.format(static_cast<int64_t>(value), text);
    return fromIcu(text);
}

QString RfpCopy::money(qint64 amount) const {
    return num(amount) + u' ' + pick("AED", "درهم");
}

QString RfpCopy::date(const std::optional<QDateTime>& time) const {
    if (!time || !time->isValid()) {
        return {};
    }
    // The calendar is fixed in the locale, so that no regional default can replace the Gregorian
    // year and month.
    const QByteArray where = m_arabic ? QByteArrayLiteral("ar@calendar=gregorian") : QByteArrayLiteral("en@calendar=gregorian");
    const std::optional<QString> day = icu_dates::bestPattern(where, QStringLiteral("yMMMd"));
    // The skeleton's capital H asks for a 24-hour clock, so no day-period marker is needed.
    const std::optional<QString> hours = icu_dates::bestPattern(where, QStringLiteral("Hm"));
    if (!day || !hours) {
        return {};
    }
    const auto instant = static_cast<double>(time->toMSecsSinceEpoch());
    const std::optional<icu_dates::Written> dayText = icu_dates::writeLocal(instant, *day, where);
    const std::optional<icu_dates::Written> hourText = icu_dates::writeLocal(instant, *hours, where);
    // Either both parts are written or the result is empty; a date without its time is not shown.
    if (!dayText || !hourText) {
        return {};
    }
    return dayText->text + u' ' + hourText->text;
}

QString RfpCopy::deadline(const RfpBrief& brief, const QDateTime& now) const {
    // The same moment serves the status and the remaining time, so the two cannot disagree through
    // a clock read twice.
    const QString status = brief.statusAt(now);
    if (status != QLatin1String("open")) {
        return label(status);
    }
    const qint64 micros = now.toUTC().msecsTo(brief.expiresAt()) * 1000;
    // Division drops the started minute: 5,430,000 ms left are 90.5 minutes and count as 90. The
    // clamp turns a passed expiry into 0 and caps the display at 2880 minutes, so three days left
    // still read "48h 0m left".
    const qint64 minutes = std::clamp<qint64>(micros / 60'000'000, 0, 2880);
    // Without this case the last 59 seconds would read "0h 0m left".
    if (minutes < 1) {
        return pick("Less than a minute left", "تبقى أقل من دقيقة");
    }
    // Splits the whole minutes: 90 gives 1 and 30, written "1h 30m left" in English.
    const QString h = num(minutes / 60);
    const QString m = num(minutes % 60);
    if (m_arabic) {
        return QString(QStringLiteral("متبقي ") + h + QStringLiteral(" س ") + m + QStringLiteral(" د"));
    }
    return QString(h + QStringLiteral("h ") + m + QStringLiteral("m left"));
}
