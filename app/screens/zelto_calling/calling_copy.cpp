// The telephony page's texts.
#include "screens/zelto_calling/calling_copy.h"

#include "ui/presentation/design_context.h"

#include <QLocale>

#include <array>

CallingCopy::CallingCopy(const QString& languageCode) {
    // QLocale maps obsolete codes ("iw", "in", …) to their current ones.
    const QString code = QLocale(languageCode).name().section(QLatin1Char('_'), 0, 0);
    // Only the language part counts, so "ar_AE" is Arabic too. The second test catches a code that
    // QLocale does not recognise because of case or surrounding spaces, such as " AR "; everything
    // else gives English.
    m_arabic = code == QLatin1String("ar") || languageCode.trimmed().toLower() == QLatin1String("ar");
}

CallingCopy CallingCopy::current() {
    // Reads the language at the moment of the call; a copy made earlier keeps its own choice.
    return CallingCopy(DesignContext::instance().languageCode());
}

// Looks the value up in one table shared by calls, orders and ledger entries, so a value has the
// same label wherever it appears.
QString CallingCopy::state(const QString& value) const {
    struct Label {
        const char* value;
        const char* english;
        const char* arabic;
    };
    // The array size must equal the number of rows. With fewer rows the remaining entries hold
    // null pointers, and an empty value would match one of them and give an empty label.
    static constexpr std::array<Label, 24> kLabels{{
        {"reserved", "Ready to call", "جاهز للاتصال"},
        {"ready", "Ready to call", "جاهز للاتصال"},
        {"connecting", "Connecting", "جارٍ الاتصال"},
        {"initiated", "Connecting", "جارٍ الاتصال"},
        {"queued", "Connecting", "جارٍ الاتصال"},
        {"ringing", "Ringing", "جارٍ الرنين"},
        {"in-progress", "In progress", "قيد الاتصال"},
        {"completed", "Completed", "مكتملة"},
        {"busy", "Busy", "مشغول"},
        {"no-answer", "No answer", "دون إجابة"},
        {"canceled", "Canceled", "ملغاة"},
        {"failed", "Failed", "فشلت"},
        {"pending", "Pending payment", "بانتظار الدفع"},
        {"paid", "Paid", "مدفوع"},
        {"expired", "Expired", "منتهي"},
        {"refunded", "Refunded", "مسترد"},
        {"partially_refunded", "Partially refunded", "مسترد جزئياً"},
        {"chargeback", "Payment disputed", "نزاع دفع"},
        {"purchase", "Minute purchase", "شراء دقائق"},
        {"lead", "Lead purchase bonus", "مكافأة شراء العملاء"},
        {"refund", "Reversal", "عكس الرصيد"},
        {"lead_reversal", "Reversal", "عكس الرصيد"},
        {"adjustment", "Account adjustment", "تعديل الحساب"},
        {"call", "Call usage", "استهلاك الاتصال"},
    }};
    for (const Label& label : kLabels) {
        if (value == QLatin1String(label.value)) {
            return pick(label.english, label.arabic);
        }
    }
    // Unknown, empty or differently cased values end here, so "Paid" gets this general label while
    // "paid" gets its own.
    return pick("Account update", "تحديث الحساب");
}
