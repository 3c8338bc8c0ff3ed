// The chat modes' keyword icons and the mode a question suggests.
#include "services/ai_chat/mode_vocabulary.h"

#include <gtest/gtest.h>

using ai_chat::ModeIcon;

// Table-driven checks of two lookups that keep no state between calls: a keyword becomes an icon
// and the icon a name, and a question plus the current mode becomes an optional new mode. Keywords
// match whole after trimming and in either case, so "  MAPS " finds the map while "ma ps" and the
// empty text fall back to sparkles. Questions are searched for fragments instead.
TEST(ModeVocabulary, IconsFromKeywords) {
    const struct {
        const char* keyword;
        ModeIcon icon;
    } rows[] = {
        {"  MAPS ", ModeIcon::foldedMap}, {"map", ModeIcon::foldedMap},      {"Legal", ModeIcon::gavel},
        {"roi", ModeIcon::risingTrend},   {"mortgage", ModeIcon::banknotes}, {"compare", ModeIcon::balanceScale},
        {"agent", ModeIcon::handshake},   {"ad", ModeIcon::megaphone},       {"interior", ModeIcon::armchair},
        {"project", ModeIcon::apartmentBlock}, {"chart", ModeIcon::barChart}, {"message", ModeIcon::chatBubbleOutline},
        {"unknown", ModeIcon::sparkles},  {"", ModeIcon::sparkles},          {"ma ps", ModeIcon::sparkles},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keyword);
        EXPECT_EQ(ai_chat::modeIconFromKeyword(QString::fromUtf8(row.keyword)), row.icon);
    }
    EXPECT_EQ(ai_chat::modeIconName(ModeIcon::foldedMap), QStringLiteral("map"));
    EXPECT_EQ(ai_chat::modeIconName(ModeIcon::sparkles), QStringLiteral("auto_awesome"));
}

// Groups are tried in order, so the Marina villa row gives image although "marina" alone leads to
// maps. A suggestion equal to the current mode is dropped: the ROI question gives maps from chat
// but nothing from maps.
TEST(ModeVocabulary, SuggestsAModeBySubstring) {
    const struct {
        const char* text;
        const char* current;
        std::optional<QString> mode;
    } rows[] = {
        {"Draw a villa in the Marina", "chat", QStringLiteral("image")},  // image is tested first
        {"Can you DRAW", "chat", std::nullopt},                           // "draw " needs a blank after it
        {"How do I register with EJARI?", "chat", QStringLiteral("law")},
        {"Ideas for my lawn garden", "chat", QStringLiteral("law")},     // by substring
        {"Best ROI in JVC?", "chat", QStringLiteral("maps")},
        {"Best ROI in JVC?", "maps", std::nullopt},
        {"Hello there", "chat", std::nullopt},
        {"صمم شعارا لمكتبي", "chat", QStringLiteral("image")},
        {"rental yield in the marina", "law", QStringLiteral("maps")},
        {"make an image of a tower", "image", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The optionals are compared directly, so an empty string in place of no suggestion would
        // fail.
        EXPECT_EQ(ai_chat::clientSuggestMode(QString::fromUtf8(row.text), QString::fromUtf8(row.current)), row.mode);
    }
}
