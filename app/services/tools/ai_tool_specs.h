// The three AI writing tools of the tools hub as data: inputs, the fixed English prompt each fills from
// them, and the draft an answer's blocks make.
#pragma once

#include "services/tools/tool_records.h"

#include <functional>

struct ChatBlock;

struct AiToolSpec {
    QString title;     // English; the page shows it through the UI copy
    QString subtitle;  // English, likewise
    QString icon;
    QString actionLabel;
    QList<ToolField> fields;
    // The prompt from the trimmed values; always English.
    std::function<QString(const ToolValues&)> promptBuilder;
};

namespace ai_tool_specs {

[[nodiscard]] AiToolSpec listing();
[[nodiscard]] AiToolSpec valuation();
[[nodiscard]] AiToolSpec leadReply();

}  // namespace ai_tool_specs

namespace real_estate_tools_screen {

// Each block's text (or content) trimmed, the empty ones skipped, joined by a blank line; the whole trimmed.
[[nodiscard]] QString aiAnswerFromBlocks(const QList<ChatBlock>& blocks);
// Every field that is not a select and whose label and hint do not say "optional" (any case) holds text.
[[nodiscard]] bool hasRequiredInput(const QList<ToolField>& fields, const ToolValues& trimmedValues);

}  // namespace real_estate_tools_screen
