// The agent's answers as blocks that can be shown: the language model sometimes writes its structured
// answer as JSON text inside a text block (fenced, wrapped in {"blocks": […]}, a bare list of typed
// blocks, JSON encoded as a JSON string, or cut off because the answer ran out of room). This expands
// such text into real blocks (at most three levels deep), turns empty chip and source blocks that carry
// text into text blocks, drops blocks with nothing to show, and adds one notice when the JSON was
// incomplete or nothing usable is left. Pure: no state.
#pragma once

#include "models/ai_chat/chat_blocks.h"

#include <QList>
#include <QString>

#include <boost/json/object.hpp>

namespace agent_response_blocks {

inline constexpr int kMaxDepth = 3;
inline constexpr int kMaxExtraDecodings = 3;

// The notice in the language of the question (Arabic when it holds an Arabic letter).
[[nodiscard]] QString incompleteNotice(const QString& prompt);

// Whether a (trimmed) text is JSON that carries blocks.
[[nodiscard]] bool looksLikeBlockJson(const QString& text);

struct Decoded {
    QList<boost::json::object> blocks;
    bool truncated = false;
};
// The block objects of a JSON text; complete blocks salvaged from a broken or cut-off text, flagged.
[[nodiscard]] Decoded decode(const QString& text);

}  // namespace agent_response_blocks

// `prompt` is the user's question the answer responds to; it only chooses the notice's language.
// Callers pass depth 0.
[[nodiscard]] QList<ChatBlock> agentResponseBlocks(const QList<ChatBlock>& blocks, const QString& prompt,
                                                   int depth = 0);
