// The rules behind the drawing of answer blocks: compact amounts, which links and images may be
// opened or loaded, chip and button labels, the lengths an answer's texts are shown at, and an
// answer's parsed texts kept once per message.
#pragma once

#include "models/ai_chat/chat_blocks.h"
#include "models/ai_content/assistant_content.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace chat_block_rules {

// Laying a text out takes the UI thread for about a microsecond a character (a text of right-to-left
// overrides and combining marks as much as plain prose), every time a layout asks at a new width. So
// an answer lays out at most this many characters of its prose and code in the chat, and a label,
// title, name, chip, button or table cell of it at most kShownLabelLength; the rest is read in the
// answer's reader, which lays out only the paragraphs in view.
inline constexpr qsizetype kShownAnswerLength = 8'192;
inline constexpr qsizetype kShownLabelLength = 256;
// The reader's paragraphs are at most this long.
inline constexpr qsizetype kReaderParagraphLength = 4'096;

// `text` when it has at most `limit` characters; otherwise cut after its last blank in the second half
// of `limit`, else at the last character boundary within `limit` (a letter keeps its marks), and
// followed by "…".
[[nodiscard]] QString cutText(const QString& text, qsizetype limit);
// A label of an answer as shown: cut at kShownLabelLength.
[[nodiscard]] QString shownLabel(const QString& text);
// `text` with every line longer than `length` broken into lines of at most `length` characters, at the
// places cutText would cut (without the "…").
[[nodiscard]] QString readerParagraphs(const QString& text, qsizetype length = kReaderParagraphLength);

// 1,250,000 → "1.25M", 850,000 → "850K", 999,999 → "1000K", -50,000 → "-50000".
[[nodiscard]] QString compactAmount(double amount);
// "From 1.25M AED", or "Price on request" when there is no price (English; the view words it).
[[nodiscard]] QString projectPrice(const ProjectCardData& card, bool arabic);
// The developer, district and status that are not empty, each as a label, joined by " · ".
[[nodiscard]] QString projectSubtitle(const ProjectCardData& card);
// A source's address when it may be opened: https only, with a host, without a user name or password.
[[nodiscard]] std::optional<QUrl> safeSourceLink(const QString& value);
// Whether an image may be loaded from `address`: https with a host, or the back end's own origin.
[[nodiscard]] bool imageAddressAllowed(const QString& address, const QString& backendOrigin);
// What a chip shows (a label), and what it sends.
[[nodiscard]] QString chipLabel(const ChatChip& chip);
[[nodiscard]] QString chipValue(const ChatChip& chip);
[[nodiscard]] bool chipShown(const ChatChip& chip);
// An action button's label: its title or "Open", readable, in Arabic through the fixed phrases.
[[nodiscard]] QString actionLabel(const ActionButton& button, bool arabic);
// The action a source link runs: "open_url" with the normalised address.
[[nodiscard]] ActionButton sourceAction(const ChatChip& item, const QUrl& url);
// The parts of one text as shown: prose and code cut to `budget` characters in all (the budget is
// what is left afterwards), prose and code beyond it left out; data and notices as they are. True when
// something was cut or left out.
bool cutToBudget(AssistantParts& parts, qsizetype& budget);

}  // namespace chat_block_rules

// An answer's blocks as drawn (already expanded) with each block's trimmed text parsed once and cut to
// the answer's shown length, whether an agent action may be approved (no text of the answer yields a
// notice), and whether any text of it is shown shorter than it is.
struct ChatMessageContent {
    QList<ChatBlock> blocks;
    QList<std::shared_ptr<const AssistantParts>> texts;  // one a block; null when nothing of it is shown
    bool approvable = true;
    bool cut = false;

    [[nodiscard]] static std::shared_ptr<const ChatMessageContent> of(QList<ChatBlock> blocks);
    // Every text of the answer whole, in the order of its blocks, for its reader.
    [[nodiscard]] QString wholeText() const;
};
