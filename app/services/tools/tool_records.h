// What every tool page of the calculator hub is made of: its inputs (ToolField), the outcome of one
// calculation (ToolResult) and one labelled figure of it (ResultLine).
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

enum class ToolFieldType { number, text, select, multiline };

// One input of a tool page. A select field always has at least one option.
struct ToolField {
    QString key;    // key of its text in the values map, unique within a page
    QString label;  // caption (shown through the UI copy)
    QString hint;   // placeholder; may be empty
    ToolFieldType type = ToolFieldType::number;
    QStringList options;  // a select's choices in display order
};

struct ResultLine {
    QString label;
    QString value;
    bool highlighted = false;  // the key figure: larger and green
    bool warning = false;      // an adverse figure: red (wins over highlighted)

    [[nodiscard]] bool operator==(const ResultLine&) const = default;
};

struct ToolResult {
    bool ok = false;
    QList<ResultLine> lines;
    std::optional<QString> message;

    [[nodiscard]] static ToolResult success(QList<ResultLine> lines) {
        return {true, std::move(lines), std::nullopt};
    }
    [[nodiscard]] static ToolResult error(QString message) { return {false, {}, std::move(message)}; }
};

// Field key → text exactly as typed (a select's chosen option).
using ToolValues = QMap<QString, QString>;

namespace tool_fields {

// The text a field holds when its page opens and after Reset: its default, else a select's first option,
// else empty.
[[nodiscard]] inline QString initialValue(const ToolField& field, const ToolValues& defaults) {
    if (const auto found = defaults.constFind(field.key); found != defaults.constEnd()) {
        return *found;
    }
    return field.type == ToolFieldType::select && !field.options.isEmpty() ? field.options.first()
                                                                           : QString();
}

}  // namespace tool_fields
