// Plain texts derived from an assistant answer (readable text, pending text) and the field-key rules
// that keep private fields out of everything drawn or read aloud.
#include "models/ai_content/assistant_content.h"

#include "utils/json_read.h"

#include <QRegularExpression>

namespace {

// Declared ahead because the two functions call each other: readableJson hands nested values back
// to readableFlatten with the level raised by one, and both stop past the depth limit.
QString readableFlatten(const AssistantValue& data, int level, bool arabic, const AssistantLabelFunction& label);

QString readableJson(const boost::json::value& raw, int level, bool arabic, const AssistantLabelFunction& label) {
    // Past the limit the value yields an empty string, but the caller has already written its
    // name, so such a field still shows as "name: " with nothing after it.
    if (level > kAssistantMaxDepth) {
        return {};
    }
    // The switch and the nested walk use the result of assistantStructuredValue, not the raw
    // value, so the kind that is printed is the kind after that call.
    const boost::json::value decoded = assistantStructuredValue(raw);
    QStringList lines;
    switch (decoded.kind()) {
        case boost::json::kind::object:
            for (const auto& entry : decoded.get_object()) {
                const QString key = QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
                // Tested on the key as received, before a label replaces it, so a harmless label
                // cannot bring a private field back. Skipping here also leaves out whatever is
                // nested under the key.
                if (assistantPrivateField(key)) {
                    continue;
                }
                // The label function may be unset, and may have no name for a key; either way the
                // key itself is shown with spaces for underscores, so unit_price reads "unit
                // price".
                std::optional<QString> shown = label ? label(key) : std::nullopt;
                const QString name = shown ? *shown : QString(key).replace(QLatin1Char('_'), QLatin1Char(' '));
                // A nested object starts on the line of its own name: without labels,
                // {"a":{"b":true}} reads "a: b: Yes", and further members of the inner object
                // follow on lines of their own.
                lines.append(name + QStringLiteral(": ") +
                             readableFlatten(AssistantValue(entry.value()), level + 1, arabic, label));
            }
            return lines.join(QLatin1Char('\n'));
        case boost::json::kind::array:
            for (const auto& item : decoded.get_array()) {
                lines.append(readableFlatten(AssistantValue(item), level + 1, arabic, label));
            }
            return lines.join(QLatin1Char('\n'));
        case boost::json::kind::bool_:
            if (arabic) {
                return decoded.get_bool() ? QString::fromUtf8("نعم") : QString::fromUtf8("لا");
            }
            return decoded.get_bool() ? QStringLiteral("Yes") : QStringLiteral("No");
        case boost::json::kind::null:
            return arabic ? QString::fromUtf8("غير محدد") : QStringLiteral("Not provided");
        // Strings and numbers end up here; they need no wording in the reader's language.
        default:
            return json_read::textForm(decoded);
    }
}

QString readableFlatten(const AssistantValue& data, int level, bool arabic, const AssistantLabelFunction& label) {
    if (level > kAssistantMaxDepth) {
        return {};
    }
    if (const auto* table = std::get_if<AssistantTable>(&data)) {
        QStringList lines;
        for (const QStringList& row : table->rows) {
            QStringList cells;
            // Bounded by both lengths: a short row gives fewer cells, and cells past the last
            // header are left out, since without a header they have neither a name nor a key to
            // test for privacy.
            for (qsizetype column = 0; column < table->headers.size() && column < row.size(); ++column) {
                if (!assistantPrivateField(table->headers.at(column))) {
                    cells.append(table->headers.at(column) + QStringLiteral(": ") + row.at(column));
                }
            }
            lines.append(cells.join(QStringLiteral(". ")));
        }
        return lines.join(QLatin1Char('\n'));
    }
    return readableJson(std::get<boost::json::value>(data), level, arabic, label);
}

}  // namespace

QString assistantNoticeReadableText(bool arabic) {
    return arabic ? QString::fromUtf8("تعذّر عرض بعض التفاصيل. اطلب عرضها مجدداً.")
                  : QStringLiteral("Some details could not be displayed. Please ask again.");
}

// Turns the parsed parts into lines of plain text in their original order, then strips the markup
// marks from the joined result. Data parts start again at level 0, so the depth limit applies to
// one part at a time.
QString assistantReadableText(const QString& text, bool arabic, const AssistantLabelFunction& label) {
    QStringList texts;
    for (const AssistantPart& part : parseAssistantContent(text)) {
        switch (part.kind) {
            case AssistantPartKind::prose:
            case AssistantPartKind::code:
                texts.append(part.text);
                break;
            case AssistantPartKind::notice:
                texts.append(assistantNoticeReadableText(arabic));
                break;
            case AssistantPartKind::data:
                texts.append(readableFlatten(part.value, 0, arabic, label));
                break;
        }
    }
    QString joined = texts.join(QLatin1Char('\n'));
    // Done after joining, so these marks also go from code and from data values: "**Total** #3"
    // becomes "Total 3".
    joined.remove(QLatin1Char('*'));
    joined.remove(QLatin1Char('#'));
    joined.remove(QLatin1Char('`'));
    return joined.trimmed();
}

// Text for an answer that is still arriving. One that opens like structured data shows nothing, a
// cleanly parsed one gets the full readable text, and one with a notice is reduced to its prose.
QString assistantStreamingText(const QString& text) {
    // Matches only at the start, after blanks: text opening with a bracket, brace, quote or
    // backtick is held back, while "Price [1]" passes. The Unicode option lets \s accept blanks
    // outside ASCII too.
    static const QRegularExpression structuredStart(QStringLiteral(R"(^\s*[\[\{"`])"),
                                                    QRegularExpression::UseUnicodePropertiesOption);
    if (text == QLatin1String("__legacy_typing_label__") || structuredStart.match(text).hasMatch()) {
        return {};
    }
    const AssistantParts parts = parseAssistantContent(text);
    // With a notice present, the notice, code and data parts are dropped, so the "could not be
    // displayed" wording does not appear in the pending text.
    if (!assistantHasNotice(parts)) {
        return assistantReadableText(text);
    }
    QStringList prose;
    for (const AssistantPart& part : parts) {
        if (part.kind == AssistantPartKind::prose) {
            prose.append(part.text);
        }
    }
    return prose.join(QLatin1Char('\n')).trimmed();
}

// Brings different spellings of a key to one form: "accessToken" becomes "access_token", and
// "Card-PIN " becomes "card_pin".
QString assistantFieldKey(const QString& key) {
    static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
    static const QRegularExpression other(QStringLiteral("[^a-z0-9\\x{0600}-\\x{06ff}]+"));
    // Words are split at a capital before lowering the case; in the other order the capitals would
    // be gone and "accessToken" would stay one word.
    QString normalised = QString(key).replace(camel, QStringLiteral("\\1_\\2")).toLower();
    // Arabic letters are kept, otherwise an Arabic key would shrink to a bare underscore. A run of
    // other characters, underscores included, becomes one underscore.
    normalised.replace(other, QStringLiteral("_"));
    // Runs are already collapsed, so one character at either end is enough. A key of symbols alone
    // is just "_" here and ends up empty.
    if (normalised.startsWith(QLatin1Char('_'))) {
        normalised.remove(0, 1);
    }
    if (normalised.endsWith(QLatin1Char('_'))) {
        normalised.chop(1);
    }
    return normalised;
}

bool assistantPrivateField(const QString& key) {
    // Words found anywhere in the key (access_token, passport_number), and words that count only
    // whole, between underscores or the key's ends (card_pin is private, shipping is not).
    static const QRegularExpression anywhere(
        QStringLiteral("password|secret|token|authorization|api_key|cvv|passport|emirates_id|identity_document"));
    static const QRegularExpression whole(QStringLiteral(
        "(?:^|_)(?:card_number|cvc|iban|otp|pin|cookie|credential|private_key|access_key)(?:_|$)"));
    // Both patterns are written in lower case with underscores, so they are matched against the
    // normalised key, not the one passed in.
    const QString normalised = assistantFieldKey(key);
    return anywhere.match(normalised).hasMatch() || whole.match(normalised).hasMatch();
}
