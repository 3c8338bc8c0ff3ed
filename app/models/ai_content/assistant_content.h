// An assistant's free answer text as typed parts (prose, data, code, notice), and the plain texts derived
// from it: the readable text (voice read-back, labels) and the text shown while an answer is pending.
// Pure functions: no state, no input or output, never a throw for malformed input.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/value.hpp>

#include <functional>
#include <optional>
#include <variant>

enum class AssistantPartKind { prose, data, code, notice };

// A table that came from a pipe table in prose; every row has as many cells as there are headers.
struct AssistantTable {
    QStringList headers;
    QList<QStringList> rows;

    bool operator==(const AssistantTable&) const = default;
};

// A decoded value: JSON (map in insertion order, list, string, number, boolean, null) or a table.
using AssistantValue = std::variant<boost::json::value, AssistantTable>;

struct AssistantPart {
    AssistantPartKind kind = AssistantPartKind::notice;
    QString text;          // prose or code text; empty for data and notice
    AssistantValue value;  // data only

    [[nodiscard]] static AssistantPart notice() { return {}; }
    [[nodiscard]] bool isNotice() const { return kind == AssistantPartKind::notice; }
};

using AssistantParts = QList<AssistantPart>;
using AssistantLabelFunction = std::function<std::optional<QString>(const QString& key)>;

// Nesting deeper than this ends in a notice (parsing) or an empty text (flattening).
inline constexpr int kAssistantMaxDepth = 8;

// The parts of `text` in the order their sources appear; a depth above 8 gives one notice.
[[nodiscard]] AssistantParts parseAssistantContent(const QString& text, int depth = 0);
// The map or list a string holds as JSON (decoded up to three times), else the value unchanged.
[[nodiscard]] boost::json::value assistantStructuredValue(const boost::json::value& value);
[[nodiscard]] boost::json::value assistantStructuredValue(const QString& text);
// Whether any part is a notice (something could not be shown).
[[nodiscard]] bool assistantHasNotice(const AssistantParts& parts);

// The whole answer as plain text, private fields left out.
[[nodiscard]] QString assistantReadableText(const QString& text, bool arabic = false,
                                            const AssistantLabelFunction& label = {});
// What a pending answer shows; empty when the caller should show its own waiting text.
[[nodiscard]] QString assistantStreamingText(const QString& text);

// The normalised form of a field key: apiKey, API-Key and "api key" all become api_key.
[[nodiscard]] QString assistantFieldKey(const QString& key);
// Whether a field key names private data (passwords, secrets, tokens, keys, card codes, identity papers).
[[nodiscard]] bool assistantPrivateField(const QString& key);

// The notice texts of the readable text.
[[nodiscard]] QString assistantNoticeReadableText(bool arabic);
