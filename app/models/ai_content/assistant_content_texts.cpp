// The wording tables of answer data: field labels, status words and fixed phrases.
#include "models/ai_content/assistant_content_texts.h"

#include "models/ai_content/assistant_content.h"
#include "utils/json_read.h"

#include <QHash>
#include <QRegularExpression>

#include <boost/json/value.hpp>

namespace {

// Turns raw answer data into wording for the user from three constant tables: field labels, status
// words and fixed phrases. assistantLabel words a field's key, while its value can pass through
// assistantFieldValue, which swaps status words for Arabic but still returns JSON, before
// assistantValue makes display text of it. assistantInterfaceCopy stands apart and translates
// whole phrases, among others for the prose functions. Each table is built on first use and not
// changed afterwards, and a lookup that finds nothing falls back to the input or a tidied form of
// it instead of failing.
struct TextsLabel {
    // Both pointers refer to string literals, so nothing is owned or freed. The bytes are UTF-8
    // and have to be decoded with QString::fromUtf8, as assistantLabel does.
    const char* english;
    const char* arabic;
};

// Keys have to be in the form assistantFieldKey produces, because assistantLabel normalises before
// it looks up; an entry spelled leadId would not be found. Spellings that normalise differently
// need an entry each, which is why next_follow_up and next_followup share one label. due_at and
// due_date read alike in English but differ in Arabic, so entries can't be merged by their English
// text alone.
const QHash<QString, TextsLabel>& textsFieldLabels() {
    // A local static is initialised once, on the first call, even when several threads get here
    // together. Since the table is const, the returned reference and iterators into it stay valid.
    static const QHash<QString, TextsLabel> labels = {
        {"detail", {"Detail", "التفاصيل"}},
        {"option_1", {"Option 1", "الخيار 1"}},
        {"option_2", {"Option 2", "الخيار 2"}},
        {"purchase_price", {"Purchase price", "سعر الشراء"}},
        {"renovation_cost", {"Renovation cost", "تكلفة التجديد"}},
        {"selling_price", {"Selling price", "سعر البيع"}},
        {"fees", {"Fees", "الرسوم"}},
        {"profit", {"Profit", "الربح"}},
        {"roi", {"ROI", "العائد على الاستثمار"}},
        {"name", {"Name", "الاسم"}},
        {"title", {"Title", "العنوان"}},
        {"field", {"Field", "البيان"}},
        {"value", {"Value", "القيمة"}},
        {"id", {"Reference", "المرجع"}},
        {"lead_id", {"Lead reference", "مرجع العميل المحتمل"}},
        {"client_id", {"Client reference", "مرجع العميل"}},
        {"project_id", {"Project reference", "مرجع المشروع"}},
        {"booking_id", {"Booking reference", "مرجع الحجز"}},
        {"site_id", {"Site reference", "مرجع الموقع"}},
        {"phone", {"Phone", "الهاتف"}},
        {"mobile", {"Mobile", "الجوال"}},
        {"email", {"Email", "البريد الإلكتروني"}},
        {"type", {"Type", "النوع"}},
        {"source", {"Source", "المصدر"}},
        {"status", {"Status", "الحالة"}},
        {"priority", {"Priority", "الأولوية"}},
        {"budget_min", {"Minimum budget", "الحد الأدنى للميزانية"}},
        {"budget_max", {"Maximum budget", "الحد الأقصى للميزانية"}},
        {"preferred_area", {"Preferred area", "المنطقة المفضلة"}},
        {"bedrooms", {"Bedrooms", "غرف النوم"}},
        {"notes", {"Notes", "ملاحظات"}},
        {"tags", {"Tags", "الوسوم"}},
        {"next_follow_up", {"Next follow-up", "المتابعة القادمة"}},
        {"next_followup", {"Next follow-up", "المتابعة القادمة"}},
        {"stage", {"Stage", "المرحلة"}},
        {"currency", {"Currency", "العملة"}},
        {"amount", {"Amount", "المبلغ"}},
        {"due_at", {"Due date", "الموعد"}},
        {"due_date", {"Due date", "تاريخ الاستحقاق"}},
        {"remind_at", {"Reminder time", "وقت التذكير"}},
        {"timezone", {"Time zone", "المنطقة الزمنية"}},
        {"description", {"Description", "الوصف"}},
        {"content", {"Content", "المحتوى"}},
        {"created_at", {"Created", "تاريخ الإنشاء"}},
        {"updated_at", {"Last updated", "آخر تحديث"}},
        {"retrieved_at", {"Checked", "تاريخ التحقق"}},
        {"generated_at", {"Generated", "تاريخ الإعداد"}},
        {"expires_at", {"Expires", "تاريخ الانتهاء"}},
        {"date", {"Date", "التاريخ"}},
        {"project_name", {"Project", "المشروع"}},
        {"developer_name", {"Developer", "المطور"}},
        {"developer", {"Developer", "المطور"}},
        {"project", {"Project", "المشروع"}},
        {"buyer_full_name", {"Buyer name", "اسم المشتري"}},
        {"buyer_mobile", {"Buyer mobile", "جوال المشتري"}},
        {"buyer_email", {"Buyer email", "بريد المشتري"}},
        {"buyer_residency_status", {"Residency status", "حالة الإقامة"}},
        {"property_price", {"Property price", "سعر العقار"}},
        {"booking_amount", {"Booking amount", "مبلغ الحجز"}},
        {"commission_pct", {"Commission (%)", "العمولة (%)"}},
        {"commission_amount", {"Commission", "العمولة"}},
        {"emirate", {"Emirate", "الإمارة"}},
        {"city_area", {"Area", "المنطقة"}},
        {"property_type", {"Property type", "نوع العقار"}},
        {"building_number", {"Building", "المبنى"}},
        {"furnished_status", {"Furnishing", "التأثيث"}},
        {"date_of_offer", {"Offer date", "تاريخ العرض"}},
        {"show_name_on_deal_page", {"Show name on deal page", "إظهار الاسم في صفحة الصفقة"}},
        {"deal_kind", {"Deal type", "نوع الصفقة"}},
        {"developer_tier", {"Developer tier", "فئة المطور"}},
        {"attachment_ids", {"Document references", "مراجع المستندات"}},
        {"attachment_id", {"Document reference", "مرجع المستند"}},
        {"key", {"Preference", "التفضيل"}},
        {"assignee_id", {"Assignee reference", "مرجع المسؤول"}},
        {"user_id", {"Account reference", "مرجع الحساب"}},
        {"reminder_id", {"Reminder reference", "مرجع التذكير"}},
        {"registration_id", {"Registration reference", "مرجع التسجيل"}},
        {"briefing_id", {"Briefing reference", "مرجع اللقاء"}},
        {"preferences", {"Preferences", "التفضيلات"}},
        {"filters", {"Filters", "عوامل التصفية"}},
        {"areas", {"Areas", "المناطق"}},
        {"developers", {"Developers", "المطورون"}},
        {"min_price", {"Minimum price", "أدنى سعر"}},
        {"max_price", {"Maximum price", "أعلى سعر"}},
        {"total", {"Total", "الإجمالي"}},
        {"count", {"Count", "العدد"}},
    };
    return labels;
}

// Only Arabic needs this table, as in English assistantFieldValue hands the word back as it came.
// Keys must be lower case, because the value is lowered before the lookup.
const QHash<QString, QString>& textsStatusWords() {
    static const QHash<QString, QString> words = {
        {"new", QString::fromUtf8("جديد")},          {"active", QString::fromUtf8("نشط")},
        {"inactive", QString::fromUtf8("غير نشط")},  {"closed", QString::fromUtf8("مغلق")},
        {"converted", QString::fromUtf8("تم تحويله")}, {"hot", QString::fromUtf8("اهتمام مرتفع")},
        {"urgent", QString::fromUtf8("عاجل")},       {"high", QString::fromUtf8("مرتفع")},
        {"medium", QString::fromUtf8("متوسط")},      {"normal", QString::fromUtf8("عادي")},
        {"low", QString::fromUtf8("منخفض")},         {"negotiation", QString::fromUtf8("تفاوض")},
        {"lost", QString::fromUtf8("خاسرة")},        {"buyer", QString::fromUtf8("مشتري")},
        {"seller", QString::fromUtf8("بائع")},       {"tenant", QString::fromUtf8("مستأجر")},
        {"landlord", QString::fromUtf8("مالك")},     {"pending", QString::fromUtf8("قيد الانتظار")},
        {"completed", QString::fromUtf8("مكتمل")},   {"cancelled", QString::fromUtf8("ملغى")},
        {"draft", QString::fromUtf8("مسودة")},       {"qualified", QString::fromUtf8("مؤهل")},
        {"contacted", QString::fromUtf8("تم التواصل")}, {"won", QString::fromUtf8("ناجحة")},
    };
    return words;
}

// Keys match exactly, including case, spacing and the final full stop: "Approve" is found,
// "approve" is not. If the English wording changes where it is produced, its key here has to
// change too, or Arabic users see the English text.
const QHash<QString, QString>& textsFixedPhrases() {
    static const QHash<QString, QString> phrases = {
        {"Approve", QString::fromUtf8("موافقة")},
        {"Reject", QString::fromUtf8("رفض")},
        {"Open", QString::fromUtf8("فتح")},
        {"Save CRM lead", QString::fromUtf8("حفظ عميل محتمل")},
        {"Save CRM deal", QString::fromUtf8("حفظ صفقة في إدارة العملاء")},
        {"Save CRM client", QString::fromUtf8("حفظ عميل")},
        {"Save CRM task", QString::fromUtf8("حفظ مهمة")},
        {"Create reminder", QString::fromUtf8("إنشاء تذكير")},
        {"Update reminder", QString::fromUtf8("تحديث التذكير")},
        {"Cancel reminder", QString::fromUtf8("إلغاء التذكير")},
        {"Update Zelto Site", QString::fromUtf8("تحديث موقع زيلتو")},
        {"Remember private preference", QString::fromUtf8("حفظ تفضيل خاص")},
        {"Forget private preference", QString::fromUtf8("حذف تفضيل خاص")},
        {"Attach deal documents", QString::fromUtf8("إرفاق مستندات الصفقة")},
        {"Submit ZELTO referral", QString::fromUtf8("إرسال إحالة زيلتو")},
        {"Submit Concierge request", QString::fromUtf8("إرسال طلب كونسيرج")},
        {"Assign CRM lead and notify the assignee", QString::fromUtf8("تعيين العميل المحتمل وإشعار المسؤول")},
        {"Update weekly briefing registration", QString::fromUtf8("تحديث التسجيل في اللقاء الأسبوعي")},
        {"I prepared this change. Please review and approve it before I touch your data.",
         QString::fromUtf8("التغيير جاهز للمراجعة. لن يُحفظ حتى توافق عليه.")},
        {"I prepared these changes. Each one needs your approval before I touch your data.",
         QString::fromUtf8("التغييرات جاهزة للمراجعة. يحتاج كل تغيير إلى موافقتك قبل حفظه.")},
    };
    return phrases;
}

}  // namespace

QString assistantLabel(const QString& key, bool arabic) {
    const QString separator = QStringLiteral(" / ");
    // A combined key is labelled piece by piece: "lead_id / status" gives "Lead reference /
    // Status". The pieces no longer contain the separator, so the recursion goes one level deep.
    // The spaces count, so "a/b" is treated as a single key.
    if (key.contains(separator)) {
        QStringList labels;
        for (const QString& piece : key.split(separator)) {
            labels.append(assistantLabel(piece, arabic));
        }
        return labels.join(separator);
    }
    // Looking up the normalised key lets "leadId" and "lead_id" reach the same entry.
    const auto found = textsFieldLabels().constFind(assistantFieldKey(key));
    if (found != textsFieldLabels().constEnd()) {
        return QString::fromUtf8(arabic ? found->arabic : found->english);
    }
    // From here on the key is unknown and is made readable from its original spelling, not the
    // normalised one, so its capitals survive: "unitNumber" becomes "unit Number" and
    // "unit_number" becomes "unit number". The result is the same for both languages, as there is
    // no Arabic wording to offer.
    static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // QString::replace edits in place, so it works on a copy of the const key.
    QString human = QString(key).replace(camel, QStringLiteral("\\1 \\2"));
    human.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Runs after the underscores have become spaces, so that "unit__number" also ends up with a
    // single space.
    human.replace(spaces, QStringLiteral(" "));
    return human.trimmed();
}

QString assistantValue(const boost::json::value& value, bool arabic) {
    // Null and the empty string read the same. Zero and false are real values and go on to the
    // branches below, and a string of blanks is not treated as empty.
    if (value.is_null() || (value.is_string() && value.get_string().empty())) {
        return arabic ? QString::fromUtf8("غير محدد") : QStringLiteral("Not provided");
    }
    if (value.is_bool()) {
        if (arabic) {
            return value.get_bool() ? QString::fromUtf8("نعم") : QString::fromUtf8("لا");
        }
        return value.get_bool() ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    // Only a string that is exactly this marker is reworded; a longer text that contains it is
    // passed on whole.
    if (value.is_string() && value.get_string() == "[redacted]") {
        return arabic ? QString::fromUtf8("معلومات محمية") : QStringLiteral("Protected information");
    }
    return json_read::textForm(value);
}

boost::json::value assistantFieldValue(const QString& key, const boost::json::value& value, bool arabic) {
    // The value stays JSON so that the caller can treat it like any other field value. Numbers,
    // booleans, null, lists and maps are returned unchanged even under a status key.
    if (!arabic || !value.is_string()) {
        return value;
    }
    // The Arabic names are the labels assistantLabel gives for the same four fields, so a column
    // already headed in Arabic can be recognised too.
    static const QStringList statusKeys = {
        QStringLiteral("status"),         QStringLiteral("priority"),        QStringLiteral("stage"),
        QStringLiteral("type"),           QString::fromUtf8("الحالة"),        QString::fromUtf8("الأولوية"),
        QString::fromUtf8("المرحلة"),      QString::fromUtf8("النوع")};
    // The key has to be checked first, because words such as "new" or "open" may be ordinary text
    // in other fields, for example a name or a note.
    if (!statusKeys.contains(assistantFieldKey(key))) {
        return value;
    }
    const auto& text = value.get_string();
    // Built with an explicit size from the JSON string's UTF-8 bytes, then lowered so that "HOT"
    // and "Hot" both find "hot". The whole value must match; "hot lead" does not.
    const QString word = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower();
    const auto found = textsStatusWords().constFind(word);
    if (found == textsStatusWords().constEnd()) {
        // An unknown word is returned from the original value, so its capitals are kept.
        return value;
    }
    return boost::json::value(boost::json::string(found->toStdString()));
}

QString assistantInterfaceCopy(const QString& text, bool arabic) {
    if (!arabic) {
        return text;
    }
    // The second argument is the default, so a text that is not in the table comes back as it was.
    return textsFixedPhrases().value(text, text);
}
