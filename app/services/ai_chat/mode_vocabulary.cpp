// The mode keywords' icons and the suggestion of a mode from a question.
#include "services/ai_chat/mode_vocabulary.h"

#include <array>
#include <utility>

namespace ai_chat {

namespace {

// Translates between mode keywords, icons and icon names, and suggests a mode from the words of a
// question. The work is done by fixed tables searched from the top, where the first match wins:
// icon keywords must match whole, while mode phrases may occur anywhere in the text. Input is
// lowered before comparison, so table entries have to be lower case or they cannot match. An
// unknown keyword falls back to the sparkles icon, whereas an unmatched question gives no
// suggestion.
struct KeywordIcon {
    QStringView keyword;
    ModeIcon icon;
};

// Several keywords may share an icon, but each keyword occurs once, so the order of these entries
// does not affect the result. The array's size is deduced, and a new entry needs no count changed.
constexpr std::array kKeywordIcons{
    KeywordIcon{u"auto_awesome", ModeIcon::sparkles},     KeywordIcon{u"smart", ModeIcon::sparkles},
    KeywordIcon{u"star", ModeIcon::sparkles},             KeywordIcon{u"gavel", ModeIcon::gavel},
    KeywordIcon{u"law", ModeIcon::gavel},                 KeywordIcon{u"legal", ModeIcon::gavel},
    KeywordIcon{u"image", ModeIcon::picture},             KeywordIcon{u"photo", ModeIcon::picture},
    KeywordIcon{u"picture", ModeIcon::picture},           KeywordIcon{u"campaign", ModeIcon::megaphone},
    KeywordIcon{u"ad", ModeIcon::megaphone},              KeywordIcon{u"chair", ModeIcon::armchair},
    KeywordIcon{u"interior", ModeIcon::armchair},         KeywordIcon{u"tag", ModeIcon::hashTag},
    KeywordIcon{u"social", ModeIcon::hashTag},            KeywordIcon{u"brush", ModeIcon::paintBrush},
    KeywordIcon{u"art", ModeIcon::paintBrush},            KeywordIcon{u"map", ModeIcon::foldedMap},
    KeywordIcon{u"maps", ModeIcon::foldedMap},            KeywordIcon{u"search", ModeIcon::magnifier},
    KeywordIcon{u"trending_up", ModeIcon::risingTrend},   KeywordIcon{u"roi", ModeIcon::risingTrend},
    KeywordIcon{u"invest", ModeIcon::risingTrend},        KeywordIcon{u"home", ModeIcon::house},
    KeywordIcon{u"house", ModeIcon::house},               KeywordIcon{u"property", ModeIcon::house},
    KeywordIcon{u"apartment", ModeIcon::apartmentBlock},  KeywordIcon{u"project", ModeIcon::apartmentBlock},
    KeywordIcon{u"payments", ModeIcon::banknotes},        KeywordIcon{u"money", ModeIcon::banknotes},
    KeywordIcon{u"finance", ModeIcon::banknotes},         KeywordIcon{u"mortgage", ModeIcon::banknotes},
    KeywordIcon{u"analytics", ModeIcon::barChart},        KeywordIcon{u"chart", ModeIcon::barChart},
    KeywordIcon{u"balance", ModeIcon::balanceScale},      KeywordIcon{u"compare", ModeIcon::balanceScale},
    KeywordIcon{u"chat", ModeIcon::chatBubbleOutline},    KeywordIcon{u"message", ModeIcon::chatBubbleOutline},
    KeywordIcon{u"bolt", ModeIcon::lightningBolt},        KeywordIcon{u"handshake", ModeIcon::handshake},
    KeywordIcon{u"agent", ModeIcon::handshake},
};

// Holds pointers and a view of the phrases, not copies. The phrase list stays valid because
// modePhrases initialises its entries in place in a static table; an entry built in a local
// variable would lose its list when the function returns.
struct ModePhrases {
    const char16_t* mode;
    std::initializer_list<const char16_t*> phrases;
};

// Row order is priority: image, then law, then maps. "Draw a contract" holds both "draw " and
// "contract" and so suggests image. The trailing space in "draw " and "render " is deliberate to
// the match: it keeps "drawer" and "rendering" from counting, and also means the word does not
// match at the very end of a text.
const std::array<ModePhrases, 3>& modePhrases() {
    static const std::array<ModePhrases, 3> phrases{{
        {u"image",
         {u"create image", u"generate image", u"make an image", u"make image", u"draw ", u"image of", u"picture of",
          u"photo of", u"render ", u"logo", u"poster", u"illustration", u"design a", u"create a picture", u"ai image",
          u"wallpaper", u"صورة", u"ارسم", u"صمم"}},
        {u"law",
         {u"rera", u"escrow", u"tenancy", u"ejari", u"dld", u"contract", u"legal", u"lawyer", u"law", u"dispute",
          u"eviction", u"title deed", u"oqood", u"mortgage registration"}},
        {u"maps",
         {u"roi", u"price per", u"market", u"trend", u"off-plan", u"offplan", u"yield", u"rental", u"appreciation",
          u"neighbourhood", u"neighborhood", u"project", u"projects", u"developer", u"developers", u"handover", u"jvc",
          u"downtown", u"marina", u"shortlist", u"best value", u"capital gain"}},
    }};
    return phrases;
}

}  // namespace

// Surrounding blanks and letter case are ignored, so " Legal " gives the gavel. The rest must
// match exactly: "legal advice" or an empty keyword gives sparkles.
ModeIcon modeIconFromKeyword(QStringView keyword) {
    const QString key = keyword.trimmed().toString().toLower();
    for (const KeywordIcon& entry : kKeywordIcons) {
        if (entry.keyword == key) {
            return entry.icon;
        }
    }
    return ModeIcon::sparkles;
}

// Gives one name per icon, whichever keyword led to it: "law" and "legal" both end as "gavel".
QString modeIconName(ModeIcon icon) {
    // Without a default branch, compilers can warn when a new icon has no case here. The return
    // after the switch covers a value outside the listed ones.
    switch (icon) {
        case ModeIcon::sparkles: return QStringLiteral("auto_awesome");
        case ModeIcon::gavel: return QStringLiteral("gavel");
        case ModeIcon::picture: return QStringLiteral("image");
        case ModeIcon::megaphone: return QStringLiteral("campaign");
        case ModeIcon::armchair: return QStringLiteral("chair");
        case ModeIcon::hashTag: return QStringLiteral("tag");
        case ModeIcon::paintBrush: return QStringLiteral("brush");
        case ModeIcon::foldedMap: return QStringLiteral("map");
        case ModeIcon::magnifier: return QStringLiteral("search");
        case ModeIcon::risingTrend: return QStringLiteral("trending_up");
        case ModeIcon::house: return QStringLiteral("home");
        case ModeIcon::apartmentBlock: return QStringLiteral("apartment");
        case ModeIcon::banknotes: return QStringLiteral("payments");
        case ModeIcon::barChart: return QStringLiteral("bar_chart");
        case ModeIcon::balanceScale: return QStringLiteral("balance");
        case ModeIcon::chatBubbleOutline: return QStringLiteral("chat_bubble_outline");
        case ModeIcon::lightningBolt: return QStringLiteral("bolt");
        case ModeIcon::handshake: return QStringLiteral("handshake");
    }
    return QStringLiteral("auto_awesome");
}

// The result is a mode to switch to, so no value means either that nothing matched or that the
// matching mode is already active. An empty text matches nothing.
std::optional<QString> clientSuggestMode(const QString& text, const QString& currentModeKey) {
    const QString lowered = text.toLower();
    for (const ModePhrases& entry : modePhrases()) {
        for (const char16_t* phrase : entry.phrases) {
            if (lowered.contains(QStringView(phrase))) {
                const QString mode = QString::fromUtf16(entry.mode);
                // The search ends here instead of trying later rows. In law mode, "legal check of
                // this project" gives no suggestion, although "project" would match maps.
                if (mode == currentModeKey) {
                    return std::nullopt;
                }
                return mode;
            }
        }
    }
    return std::nullopt;
}

}  // namespace ai_chat
