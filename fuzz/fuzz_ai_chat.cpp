// Fuzz target: the AI service's answers as the app reads them: a send reply's blocks, every block read
// written and read back, and the agent's JSON-in-text expansion over the raw text (its own scanner).
#include "models/ai_chat/agent_response_blocks.h"
#include "models/ai_chat/chat_blocks.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const QString text = QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()));
    // The raw text as an agent's text block.
    (void)agentResponseBlocks({ChatBlock::textBlock(text)}, QStringLiteral("q"));
    (void)agent_response_blocks::decode(text);
    try {
        const boost::json::value value = json_read::parse(input);
        if (const boost::json::object* answer = value.if_object()) {
            const QList<ChatBlock> blocks = chat_blocks::blocksOf(*answer);
            for (const ChatBlock& block : blocks) {
                (void)ChatBlock::fromJson(block.toJson());
            }
            (void)agentResponseBlocks(blocks, QStringLiteral("ما"));
        }
    } catch (const json_read::JsonReadError&) {
    }
    return 0;
}
