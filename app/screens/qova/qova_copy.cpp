/*
 * Translates fixed interface texts by looking up the English text itself as the key. The table is
 * built on the first right-to-left lookup and then shared, unchanged, by later ones. The
 * one-argument overload takes the direction from DesignContext and hands over to the two-argument
 * one, which does the lookup. A text without an entry comes back in English, so a gap in the table
 * shows up as untranslated text and not as an empty label.
 */
#include "screens/qova/qova_copy.h"

#include "ui/presentation/design_context.h"

#include <QHash>

namespace qova_copy {
namespace {

// Returns a reference to a function-local static: C++ initialises it once, even with concurrent
// first callers, and it lives until the program ends, so callers may keep the reference.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> entries = [] {
        // The left text of a pair must equal the caller's literal character for character,
        // including case and the final full stop. Rewording a text on one side only makes that
        // lookup miss, and Arabic readers then see English.
        const char* pairs[][2] = {
            {"QOVA network", "شبكة QOVA"},
            {"Official QOVA network", "شبكة QOVA الرسمية"},
            {"Find your developer contact", "اعثر على جهة اتصال المطور"},
            {"Explore published managers, their introductions and current developer projects.",
             "استكشف المدراء المنشورين ونبذات عنهم ومشاريع المطور الحالية."},
            {"Search name, developer, language or ID", "ابحث بالاسم أو المطور أو اللغة أو الرقم"},
            {"All developers", "جميع المطورين"},
            {"All languages", "جميع اللغات"},
            {"With introduction video", "مع فيديو تعريفي"},
            {"Clear filters", "مسح الفلاتر"},
            {"Refresh", "تحديث"},
            {"Retry", "إعادة المحاولة"},
            {"No matching managers", "لا يوجد مدراء مطابقون"},
            {"Try another name or clear your filters.", "جرب اسماً آخر أو امسح الفلاتر."},
            {"No published members yet", "لا يوجد أعضاء منشورون حالياً"},
            {"QOVA contacts are hidden", "جهات اتصال QOVA مخفية"},
            {"QOVA service is temporarily unavailable. Please try again.",
             "خدمة QOVA غير متاحة مؤقتاً. يرجى المحاولة مرة أخرى."},
            {"Public profile", "الملف العام"},
            {"Introduction", "نبذة تعريفية"},
            {"About", "نبذة"},
            {"Languages", "اللغات"},
            {"Contact", "التواصل"},
            {"Call", "اتصال"},
            {"Email", "البريد الإلكتروني"},
            {"Copy profile link", "نسخ رابط الملف"},
            {"Link copied", "تم نسخ الرابط"},
            {"Unable to open this link.", "تعذر فتح هذا الرابط."},
            {"Contact details have not been published. Use the available profile or social links.",
             "لم تُنشر معلومات التواصل. استخدم روابط الملف أو التواصل المتاحة."},
            {"Developer projects", "مشاريع المطور"},
            {"Current catalog associated with this developer; project ownership and staff permissions are separate.",
             "الكتالوج الحالي المرتبط بهذا المطور؛ ملكية المشروع وصلاحيات الموظفين منفصلة."},
            // The texts the table above leaves to this application.
            {"Clear search", "مسح البحث"},
            {"Showing", "عرض"},
            {"of", "من"},
            {"managers", "مدراء"},
            {"developers", "مطورين"},
            {"Manager profile", "ملف المدير"},
            {"Unable to load this profile. Please try again.", "تعذر تحميل هذا الملف. يرجى المحاولة مرة أخرى."},
            {"Price", "السعر"},
            {"Open project", "فتح المشروع"},
            {"QOVA number", "رقم QOVA"},
            {"ZELTO person ID", "معرف الشخص في ZELTO"},
            {"Browse projects currently listed for this developer.", "تصفح المشاريع المدرجة حالياً لهذا المطور."},
            {"Project data is temporarily unavailable.", "بيانات المشاريع غير متاحة مؤقتاً."},
            {"No projects currently matched", "لا توجد مشاريع مطابقة حالياً"},
            {"Search projects or areas", "ابحث في المشاريع أو المناطق"},
            {"Off plan", "على الخارطة"},
            {"Under construction", "قيد الإنشاء"},
            {"Ready", "جاهز"},
            {"Sold out", "مباع بالكامل"},
        };
        QHash<QString, QString> out;
        // Both halves are decoded as UTF-8, which the Arabic needs. insert() replaces the value of
        // a key already present, so if an English text were listed twice, the later pair would
        // win.
        for (const auto& pair : pairs) {
            out.insert(QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
        }
        return out;
    }();
    return entries;
}

}  // namespace

// The second argument of value() is the fallback. With rightToLeft true, "Call" gives "اتصال",
// while "LinkedIn", which has no entry, gives "LinkedIn". Left to right, the table is not
// consulted at all.
QString qovaCopy(const QString& english, bool rightToLeft) {
    return rightToLeft ? table().value(english, english) : english;
}

// The direction is read at the moment of the call and the result is a plain string, so a text
// already on screen changes only when its owner asks again.
QString qovaCopy(const QString& english) {
    return qovaCopy(english, DesignContext::instance().rightToLeft());
}

}  // namespace qova_copy
