/*
 * Expands chat blocks whose text is really JSON into the blocks that JSON describes.
 * agentResponseBlocks() tests each text with looksLikeBlockJson(), hands matches to decode(),
 * keeps the accepted types and calls itself on the result, since an inner text may hold JSON
 * again. decode() tries a regular parse first and falls back to salvage(), which collects complete
 * elements from broken text and sets the truncated flag. That flag, or an empty result, leads to
 * the notice.
 */
#include "models/ai_chat/agent_response_blocks.h"

#include "utils/json_read.h"

#include <boost/json/value.hpp>

#include <QRegularExpression>

#include <optional>

namespace agent_response_blocks {

namespace {

const QString& englishNotice() {
    static const QString text = QStringLiteral(
        "The full answer did not arrive. Ask for a shorter summary to continue; this is not a complete assessment.");
    return text;
}

const QString& arabicNotice() {
    static const QString text = QStringLiteral(
        "لم يصل الرد كاملًا. اطلب ملخصًا أقصر للمتابعة؛ لا تعتمد على هذا الرد كتقييم مكتمل.");
    return text;
}

// Applies only to blocks found inside JSON text; blocks passed in directly keep whatever type they
// have. It is narrower than the pattern in looksLikeBlockJson(), so "actions" and "image" blocks
// are recognised there but not taken over here.
bool acceptedType(const boost::json::object& block) {
    const boost::json::value* type = block.if_contains("type");
    if (type == nullptr || !type->is_string()) {
        return false;
    }
    const auto& name = type->get_string();
    return name == "text" || name == "chips" || name == "analytics" || name == "sources";
}

// Looks at neither text nor title: the caller tests the text itself, and a title alone does not
// keep a block.
bool hasNothingToShow(const ChatBlock& block) {
    return block.items.isEmpty() && block.actions.isEmpty() && block.projects.isEmpty() && !block.map &&
           !block.flip && block.comparison.isEmpty() && (!block.url || block.url->isEmpty());
}

std::optional<boost::json::value> tryParse(const QString& text) {
    try {
        return json_read::parse(text.toUtf8());
    } catch (const json_read::JsonParseError&) {
        return std::nullopt;
    }
}

// Complete elements of the blocks list in a text that did not decode as a whole.
QList<boost::json::object> salvage(const QString& source) {
    static const QRegularExpression listStart(QStringLiteral(R"("blocks"\s*:\s*\[)"));
    qsizetype from = -1;
    if (const auto match = listStart.match(source); match.hasMatch()) {
        // Scanning starts just behind the opening bracket of the list, so depth 0 below means
        // "directly inside the blocks list".
        from = match.capturedEnd();
    } else if (source.startsWith(u'[')) {
        from = 1;
    }
    QList<boost::json::object> found;
    if (from < 0) {
        return found;
    }
    bool inString = false;
    bool escaped = false;
    int depth = 0;
    qsizetype start = -1;
    for (qsizetype i = from; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // Brackets inside a string must not change the depth, and an escaped quote must not end
        // the string. Without this, a text value such as "a } b" would close its element too
        // early.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == u'\\') {
                escaped = true;
            } else if (c == u'"') {
                inString = false;
            }
            continue;
        }
        if (c == u'"') {
            inString = true;
        } else if (depth == 0 && c == u']') {
            // At depth 0 this bracket closes the blocks list itself; whatever follows belongs to
            // the surrounding object.
            break;
        } else if (c == u'{' || c == u'[') {
            if (depth == 0) {
                start = i;
            }
            ++depth;
        } else if (c == u'}' || c == u']') {
            if (depth - 1 < 0) {
                break;
            }
            --depth;
            if (depth == 0 && start >= 0) {
                // Each element is parsed on its own, so a broken one is skipped and the others
                // survive. In {"blocks":[{"type":"text"},{"type":"ch the first element returns to
                // depth 0 and is kept; the second never does and is lost.
                if (const auto element = tryParse(source.mid(start, i - start + 1)); element && element->is_object()) {
                    found.append(element->get_object());
                }
                start = -1;
            }
        }
    }
    return found;
}

}  // namespace

QString incompleteNotice(const QString& prompt) {
    for (const QChar c : prompt) {
        // One letter from U+0621 to U+064A is enough, even in a mixed prompt. Arabic-Indic digits
        // start at U+0660 and do not count.
        if (c.unicode() >= 0x0621 && c.unicode() <= 0x064A) {
            return arabicNotice();
        }
    }
    return englishNotice();
}

bool looksLikeBlockJson(const QString& text) {
    // A JSON string may hold JSON that was itself encoded again: its quotes then carry backslashes.
    static const QRegularExpression opening(
        QStringLiteral(R"re(^\s*(?:[{\[]|```(?:json)?\s*[\[{]|"(?:\\+")*[\[{]))re"));
    static const QRegularExpression blocksKey(QStringLiteral(R"(\\*"blocks\\*"\s*:)"));
    static const QRegularExpression typedBlock(
        QStringLiteral(R"re(^\s*\[?\s*\{\s*"type"\s*:\s*"(?:text|analytics|actions|chips|sources|image)")re"));
    // The text must open like JSON or a code fence, so prose that merely mentions "blocks":
    // further on is left alone.
    if (text.isEmpty() || !opening.match(text).hasMatch()) {
        return false;
    }
    return blocksKey.match(text).hasMatch() || typedBlock.match(text).hasMatch();
}

Decoded decode(const QString& text) {
    static const QRegularExpression leadingFence(QStringLiteral(R"(^```(?:json)?\s*)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression trailingFence(QStringLiteral(R"(\s*```$)"));
    QString source = text.trimmed();
    // The fences are removed independently, because an answer that was cut off may have the
    // opening one only.
    source.remove(leadingFence);
    source.remove(trailingFence);

    std::optional<boost::json::value> value = tryParse(source);
    // Unwraps JSON held in a JSON string: "{\"blocks\":[]}" with its outer quotes parses to a
    // string first and to the object on the next round. `source` moves along, so salvage() works
    // on the innermost text reached.
    for (int extra = 0; value && value->is_string() && extra < kMaxExtraDecodings; ++extra) {
        source = json_read::textForm(*value);
        value = tryParse(source);
    }
    if (value) {
        const boost::json::value* used = nullptr;
        boost::json::array single;
        if (const boost::json::object* object = value->if_object()) {
            const boost::json::value* blocks = object->if_contains("blocks");
            const boost::json::value* type = object->if_contains("type");
            // A non-null "blocks" wins over "type", so a wrapper that also carries a type is still
            // read as a wrapper.
            if (blocks != nullptr && !blocks->is_null()) {
                used = blocks;
            } else if (type != nullptr && !type->is_null()) {
                single.emplace_back(*object);
            }
        }
        if (used == nullptr && !single.empty()) {
            Decoded decoded;
            decoded.blocks.append(single.front().get_object());
            return decoded;
        }
        if (used == nullptr && value->is_array()) {
            used = &*value;
        }
        if (used != nullptr && used->is_array()) {
            Decoded decoded;
            // Elements that are not objects are skipped without setting the flag. An empty list
            // therefore gives no blocks and truncated = false; the notice then comes from the
            // empty result in agentResponseBlocks().
            for (const boost::json::value& element : used->get_array()) {
                if (element.is_object()) {
                    decoded.blocks.append(element.get_object());
                }
            }
            return decoded;
        }
    }
    // Reached when the text did not parse, or parsed to something without a usable list of blocks.
    // Both count as truncated, even if salvage() finds elements.
    return {salvage(source), true};
}

}  // namespace agent_response_blocks

QList<ChatBlock> agentResponseBlocks(const QList<ChatBlock>& blocks, const QString& prompt, int depth) {
    using namespace agent_response_blocks;
    QList<ChatBlock> result;
    bool truncated = false;
    for (const ChatBlock& block : blocks) {
        const QString text = block.text.value_or(QString()).trimmed();
        if (!looksLikeBlockJson(text)) {
            const bool chipLike = block.type == QLatin1String("chips") || block.type == QLatin1String("sources");
            if (chipLike && block.items.isEmpty() && !text.isEmpty()) {
                result.append(ChatBlock::textBlock(text));
            } else if (text.isEmpty() && hasNothingToShow(block) && block.type != QLatin1String("divider")) {
                // A divider is exempt from this drop because it has no content by nature.
                continue;
            } else {
                result.append(block);
            }
            continue;
        }
        // JSON still nested at this depth is dropped, not shown raw, and counts as truncated; this
        // also bounds the recursion.
        if (depth >= kMaxDepth) {
            truncated = true;
            continue;
        }
        const Decoded decoded = decode(text);
        truncated = truncated || decoded.truncated;
        QList<ChatBlock> inner;
        for (const boost::json::object& object : decoded.blocks) {
            if (acceptedType(object)) {
                inner.append(ChatBlock::fromJson(object));
            }
        }
        // The inner call never returns an empty list: if no accepted block was left, it returns
        // the notice. Decoded blocks thus take the place of the original one, in order.
        result.append(agentResponseBlocks(inner, prompt, depth + 1));
    }
    if (!truncated && !result.isEmpty()) {
        return result;
    }
    const QString notice = incompleteNotice(prompt);
    for (const ChatBlock& block : result) {
        // An inner call may already have added the notice. It is recognised by equal text, which
        // works because the same prompt goes down every level and picks the same wording.
        if (block.text == notice) {
            return result;
        }
    }
    result.append(ChatBlock::textBlock(notice));
    return result;
}
