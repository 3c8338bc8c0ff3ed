// The chat modes' words and pictures: the icon of a mode or image type's keyword, and the mode a
// question's words suggest before it is sent.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace ai_chat {

enum class ModeIcon {
    sparkles,
    gavel,
    picture,
    megaphone,
    armchair,
    hashTag,
    paintBrush,
    foldedMap,
    magnifier,
    risingTrend,
    house,
    apartmentBlock,
    banknotes,
    barChart,
    balanceScale,
    chatBubbleOutline,
    lightningBolt,
    handshake,
};

// The keyword trimmed and lower-cased, looked up exactly; anything else (an empty keyword too) gives
// sparkles.
[[nodiscard]] ModeIcon modeIconFromKeyword(QStringView keyword);
// The icon's name in the app's icon set (Material-style: "auto_awesome", "gavel", "map", …).
[[nodiscard]] QString modeIconName(ModeIcon icon);

// "image", "law" or "maps" when the lower-cased text contains one of that mode's phrases (tested in
// that order, by substring: "lawn" holds "law"); none otherwise, or when it is the current mode.
[[nodiscard]] std::optional<QString> clientSuggestMode(const QString& text, const QString& currentModeKey);

}  // namespace ai_chat
