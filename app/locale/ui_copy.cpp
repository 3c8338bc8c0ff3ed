// UI copy lookup, the dynamic message translation and the placeholder filler.
#include "locale/ui_copy.h"

#include "locale/app_language.h"

#include "locale/ui_copy_table.h"
#include "utils/dart_values.h"

#include <QRegularExpression>

#include <functional>
#include <optional>
#include <string_view>

namespace ui_copy {
namespace {

// Translates English texts into Arabic through the copy table and fills named placeholders.
// zeltoUiCopy serves fixed texts and templates by exact lookup. zeltoArabicDynamicCopy serves
// finished messages with their values already inside: it tries a table row, then dynamicTemplates,
// then fixedPatterns, and the first hit wins. A missing translation is no error, as the English
// text comes back instead. The filler and placeholderNames share scanPlaceholders, so they agree
// on what a placeholder is.
std::u16string_view utf16View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The table's storage is static, so the text can be handed out without a copy.
QString fromTable(std::u16string_view text) {
    // Changing the returned string makes QString take its own copy first, so the table is not
    // written to.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                static_cast<qsizetype>(text.size()));
}

bool isArabicCode(const QString& languageCode) {
    QString code = languageCode;
    // One separator is enough for the split below: "ar", "AR", "ar_EG" and "ar-SA" all count as
    // Arabic, while "arc" and an empty code do not.
    code.replace(QLatin1Char('_'), QLatin1Char('-'));
    return code.section(QLatin1Char('-'), 0, 0).toLower() == QLatin1String("ar");
}

// The Arabic entry for `english`, when the table has one.
std::optional<QString> arabicEntry(const QString& english) {
    if (const ui_copy_table::Row* row = ui_copy_table::find(utf16View(english))) {
        return fromTable(row->arabic());
    }
    return std::nullopt;
}

QString arabicOrSelf(const QString& english) {
    return arabicEntry(english).value_or(english);
}

// ASCII only; QChar::isLetter would also accept Arabic letters and so widen what counts as a
// placeholder name.
bool isAsciiLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isNameChar(QChar c) {
    return isAsciiLetter(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_');
}

// Calls `onPlaceholder(start, length, name)` for each placeholder, left to right.
void scanPlaceholders(const QString& text,
                      const std::function<void(qsizetype, qsizetype, const QString&)>& onPlaceholder) {
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A name starts with a letter, so "{}", "{1}" and "{ name }" are ordinary text.
        if (text[i] != QLatin1Char('{') || i + 1 >= size || !isAsciiLetter(text[i + 1])) {
            continue;
        }
        qsizetype end = i + 2;
        while (end < size && isNameChar(text[end])) {
            ++end;
        }
        // For "{name}" at position 0, `end` stops at 5, and the callback gets start 0, length 6
        // and "name". Without a closing brace `i` stays put and the scan goes on with the next
        // character, so "{a{b}" still yields "b".
        if (end < size && text[end] == QLatin1Char('}')) {
            onPlaceholder(i, end - i + 1, text.mid(i + 1, end - i - 1));
            i = end;
        }
    }
}

QString valueText(const QVariant& value) {
    // A null value fills its placeholder with nothing, whereas a name absent from the values
    // leaves the placeholder standing.
    if (value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
        case QMetaType::Double:
            return dart::doubleToQString(value.toDouble());
        case QMetaType::Float:
            return dart::doubleToQString(static_cast<double>(value.toFloat()));
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        // Integers and strings end up here; a type QVariant cannot turn into a string gives an
        // empty text.
        default:
            return value.toString();
    }
}

// Both pattern lists are matched through this, so case matters in neither; captured parts keep the
// case they had in the message.
QRegularExpression caseless(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

std::optional<QString> fromTemplates(const QString& message) {
    for (const UiCopyTemplate& row : dynamicTemplates()) {
        const QRegularExpressionMatch match = caseless(row.pattern).match(message);
        if (!match.hasMatch()) {
            continue;
        }
        Values values;
        // Group 0 is the whole match, so placeholder i takes group i + 1. The placeholders of a
        // row must therefore stand in the order of the groups in its pattern.
        for (qsizetype i = 0; i < row.placeholders.size(); ++i) {
            const QString& name = row.placeholders[i];
            const QString captured = match.captured(static_cast<int>(i + 1));
            // Stage names ("Reservation", …) have rows of their own.
            values.insert(name, name == QLatin1String("stage") ? arabicOrSelf(captured) : captured);
        }
        // "Deal saved (stage: Reservation)." matches with "Reservation" captured; the row of "Deal
        // saved (stage: {stage})." is looked up and then filled. A template without a row is
        // filled in English and still counts as a hit, so the fixed patterns are not tried after
        // it.
        return formatZeltoUiCopy(zeltoUiCopy(QStringLiteral("ar"), row.englishTemplate), values);
    }
    return std::nullopt;
}

// A sentence whose Arabic is put together in code from the captured parts, with no template row in
// the table.
struct FixedPattern {
    QString pattern;
    std::function<QString(const QRegularExpressionMatch&)> result;
};

// Order matters, as the first matching row wins: "3 of 10 credits left" fits both the "of … left"
// row and the "credits left" row and is taken by the former, which stands first.
const QList<FixedPattern>& fixedPatterns() {
    static const QList<FixedPattern> patterns = {
        {QStringLiteral("^Get (.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             // The captured part may be a UI text with a row of its own, so it is looked up too;
             // without a row it stays as captured.
             return QStringLiteral("احصل على ") + arabicOrSelf(m.captured(1));
         }},
        {QStringLiteral("^(\\d+) of (\\d+) verified$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("تم التحقق من ") + m.captured(1) + QStringLiteral(" من ") + m.captured(2);
         }},
        {QStringLiteral("^(.+?) of (.+?) left$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("متبقٍ ") + m.captured(1) + QStringLiteral(" من ") + m.captured(2);
         }},
        {QStringLiteral("^(.+?) credits left$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("متبقٍ ") + m.captured(1) + QStringLiteral(" رصيد");
         }},
        {QStringLiteral("^(\\d+) active platforms$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return m.captured(1) + QStringLiteral(" منصة نشطة");
         }},
        {QStringLiteral("^Image (\\d+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("الصورة ") + m.captured(1);
         }},
        {QStringLiteral("^Unit (.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("الوحدة ") + m.captured(1);
         }},
        // A saved file's name keeps its own direction inside the Arabic line.
        {QStringLiteral("^Saved to (.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             // U+2068 opens an isolate that takes its direction from its own first strong
             // character, and U+2069 closes it. The two belong together: without the closing mark
             // the isolate would run on to the end of the paragraph.
             return QStringLiteral("تم الحفظ في ") + QChar(0x2068) + m.captured(1) + QChar(0x2069);
         }},
        {QStringLiteral("^Congrats you closed booking #(.+)\\.$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("تهانينا، لقد أغلقت الصفقة #") + m.captured(1) + QStringLiteral(".");
         }},
        {QStringLiteral("^Rejection reason:\\s*(.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("سبب الرفض: ") + m.captured(1);
         }},
        {QStringLiteral("^Applied:\\s*(.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("تم التطبيق: ") + m.captured(1);
         }},
        {QStringLiteral("^Delete \"(.+)\"$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("حذف «") + m.captured(1) + QStringLiteral("»");
         }},
        {QStringLiteral("^This fits (.+) mode better\\.$"),
         [](const QRegularExpressionMatch& m) -> QString {
             // The mode name is looked up by itself, so its row must be keyed by the bare name and
             // not by the sentence.
             return QStringLiteral("هذا الطلب أنسب لوضع ") + arabicOrSelf(m.captured(1)) +
                    QStringLiteral(".");
         }},
        {QStringLiteral("^Switch to (.+)$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("التبديل إلى ") + arabicOrSelf(m.captured(1));
         }},
        {QStringLiteral("^Status for (.+?) has changed to\\s*-?\\s*#?(\\d+)\\.?$"),
         [](const QRegularExpressionMatch& m) -> QString {
             // The dash, the "#" and the full stop are optional in the message and lie outside the
             // groups: "Status for Villa 3 has changed to - #42." captures "Villa 3" and "42", and
             // the Arabic adds its own marks.
             return QStringLiteral("تم تغيير حالة ") + m.captured(1) + QStringLiteral(" - #") +
                    m.captured(2) + QStringLiteral(".");
         }},
        {QStringLiteral("^New booking #?(\\d+)\\s*-\\s*(.+?) has booked (.+?)\\.?$"),
         [](const QRegularExpressionMatch& m) -> QString {
             // The Arabic order differs from the English one: "New booking #12 - Sara has booked
             // Villa 3." captures "12", "Sara" and "Villa 3" and writes them as Sara, Villa 3, 12.
             // The lazy last group leaves the full stop out, so it is not doubled.
             return QStringLiteral("حجز ") + m.captured(2) + QStringLiteral(" ") + m.captured(3) +
                    QStringLiteral(" ضمن الصفقة #") + m.captured(1) + QStringLiteral(".");
         }},
        {QStringLiteral("^(.+?) closed by Super Admin #?(\\d+)\\.?$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("تم إغلاق ") + m.captured(1) +
                    QStringLiteral(" بواسطة المسؤول الرئيسي #") + m.captured(2) + QStringLiteral(".");
         }},
        {QStringLiteral("^New Query (.+?)\\s*-\\s*Lead replacement request\\.?$"),
         [](const QRegularExpressionMatch& m) -> QString {
             return QStringLiteral("طلب جديد من ") + m.captured(1) + QStringLiteral(" لاستبدال عميل محتمل.");
         }},
    };
    return patterns;
}

std::optional<QString> fromFixedPatterns(const QString& message) {
    for (const FixedPattern& row : fixedPatterns()) {
        const QRegularExpressionMatch match = caseless(row.pattern).match(message);
        if (match.hasMatch()) {
            return row.result(match);
        }
    }
    return std::nullopt;
}

}  // namespace

QString inCurrentLanguage(const QString& english) {
    // The language code is read on each call; a text already handed out does not change when the
    // language is switched.
    return zeltoUiCopy(app_language::currentCode(), english);
}

QString zeltoUiCopy(const QString& languageCode, const QString& english) {
    // Any code that is not Arabic gets the English text, so an unknown language needs no case of
    // its own.
    if (!isArabicCode(languageCode)) {
        return english;
    }
    return arabicOrSelf(english);
}

QString formatZeltoUiCopy(const QString& templateText, const Values& values) {
    QString out;
    out.reserve(templateText.size());
    qsizetype copiedUpTo = 0;
    // Reads only the template, never the filled result, so a value that contains "{id}" appears
    // literally. "Lesson {current} of {total}" with 3 and 12 gives "Lesson 3 of 12".
    scanPlaceholders(templateText, [&](qsizetype start, qsizetype length, const QString& name) {
        const auto it = values.constFind(name);
        if (it == values.constEnd()) {
            // `copiedUpTo` is not moved, so the unknown placeholder goes out, braces included,
            // with the next slice or the tail.
            return;
        }
        out += QStringView(templateText).mid(copiedUpTo, start - copiedUpTo);
        out += valueText(*it);
        copiedUpTo = start + length;
    });
    out += QStringView(templateText).mid(copiedUpTo);
    return out;
}

QStringList placeholderNames(const QString& text) {
    QStringList names;
    // Names come in text order, and a name used twice is listed twice.
    scanPlaceholders(text, [&](qsizetype, qsizetype, const QString& name) { names.append(name); });
    return names;
}

QString zeltoArabicDynamicCopy(const QString& message) {
    // The patterns are anchored at both ends, so blanks around the message could spoil a match. If
    // nothing matches, the message is returned with its blanks.
    const QString trimmed = message.trimmed();
    if (std::optional<QString> entry = arabicEntry(trimmed)) {
        return *entry;
    }
    if (std::optional<QString> templated = fromTemplates(trimmed)) {
        return *templated;
    }
    if (std::optional<QString> patterned = fromFixedPatterns(trimmed)) {
        return *patterned;
    }
    return message;
}

const QList<UiCopyTemplate>& dynamicTemplates() {
    // Each row's placeholder names must equal those in its English template, or the braces stay
    // visible. Where a pattern allows an optional full stop, it lies outside the groups because
    // the template has its own: "Reason: Blurred." captures "Blurred" and ends in one stop, not
    // two.
    static const QList<UiCopyTemplate> templates = {
        {QStringLiteral("^(.+?) — verification incomplete$"),
         QStringLiteral("{name} — verification incomplete"),
         {QStringLiteral("name")}},
        {QStringLiteral("^You have withdrawn (.+?) from the wallet\\.?$"),
         QStringLiteral("You have withdrawn {amount} from the wallet."),
         {QStringLiteral("amount")}},
        {QStringLiteral("^(.+?) has been added to your wallet\\.?$"),
         QStringLiteral("{amount} has been added to your wallet."),
         {QStringLiteral("amount")}},
        {QStringLiteral("^Your Spa proof for deal #?(\\d+) was rejected\\. Reason: (.*?)(?:\\.)?$"),
         QStringLiteral("Your Spa proof for deal #{id} was rejected. Reason: {reason}."),
         {QStringLiteral("id"), QStringLiteral("reason")}},
        {QStringLiteral("^Lead saved \\(duplicate detected with (.+)\\)\\.$"),
         QStringLiteral("Lead saved (duplicate detected with {name})."),
         {QStringLiteral("name")}},
        {QStringLiteral("^Deal saved \\(stage: (.+)\\)\\.$"),
         QStringLiteral("Deal saved (stage: {stage})."),
         {QStringLiteral("stage")}},
        {QStringLiteral("^Task saved \\(due: (.+)\\)\\.$"),
         QStringLiteral("Task saved (due: {date})."),
         {QStringLiteral("date")}},
    };
    return templates;
}

}  // namespace ui_copy
