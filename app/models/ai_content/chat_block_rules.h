// The rules behind the drawing of answer blocks: compact amounts, which links and images may be
// opened or loaded, chip and button labels, and an answer's parsed texts kept once per message.
#pragma once

#include "models/ai_chat/chat_blocks.h"
#include "models/ai_content/assistant_content.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace chat_block_rules {

// 1,250,000 → "1.25M", 850,000 → "850K", 999,999 → "1000K", -50,000 → "-50000".
[[nodiscard]] QString compactAmount(double amount);
// "From 1.25M AED", or "Price on request" when there is no price (English; the view words it).
[[nodiscard]] QString projectPrice(const ProjectCardData& card, bool arabic);
// The developer, district and status that are not empty, joined by " · ".
[[nodiscard]] QString projectSubtitle(const ProjectCardData& card);
// A source's address when it may be opened: https only, with a host, without a user name or password.
[[nodiscard]] std::optional<QUrl> safeSourceLink(const QString& value);
// Whether an image may be loaded from `address`: https with a host, or the back end's own origin.
[[nodiscard]] bool imageAddressAllowed(const QString& address, const QString& backendOrigin);
// What a chip shows, and what it sends.
[[nodiscard]] QString chipLabel(const ChatChip& chip);
[[nodiscard]] QString chipValue(const ChatChip& chip);
[[nodiscard]] bool chipShown(const ChatChip& chip);
// An action button's label: its title or "Open", readable, in Arabic through the fixed phrases.
[[nodiscard]] QString actionLabel(const ActionButton& button, bool arabic);
// The action a source link runs: "open_url" with the normalised address.
[[nodiscard]] ActionButton sourceAction(const ChatChip& item, const QUrl& url);

}  // namespace chat_block_rules

// An answer's blocks as drawn (already expanded) with each block's trimmed text parsed once, and
// whether an agent action may be approved (no text of the answer yields a notice).
struct ChatMessageContent {
    QList<ChatBlock> blocks;
    QList<std::shared_ptr<const AssistantParts>> texts;  // one a block; null when the text is blank
    bool approvable = true;

    [[nodiscard]] static std::shared_ptr<const ChatMessageContent> of(QList<ChatBlock> blocks);
};
