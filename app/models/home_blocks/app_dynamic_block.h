// A server-driven block that the back end places into a named slot of a page, its JSON reader, the
// texts chosen for a language and the kind predicates that decide how it is drawn.
#pragma once

#include <boost/json/object.hpp>

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

struct AppDynamicBlock {
    // Language (lower-cased primary code as sent) → field name ("title", "subtitle", "badge_text",
    // "cta_text") → trimmed, non-empty text.
    using Translations = std::map<QString, std::map<QString, QString>>;

    std::int64_t id = 0;
    // Present even when empty: an empty key is a key (every block with it shares one dismissal).
    std::optional<QString> key;
    QString title;
    std::optional<QString> subtitle;
    QString blockType = QStringLiteral("card");
    QString displayStyle = QStringLiteral("glass_card");
    std::optional<QString> imageUrl;
    std::optional<QString> icon;
    std::optional<QString> badgeText;
    std::optional<QString> ctaText;
    QString actionType = QStringLiteral("none");
    std::optional<QString> actionValue;
    boost::json::object actionPayload;
    std::optional<QString> backgroundColor;
    std::optional<QString> textColor;
    std::optional<QString> accentColor;
    bool isDismissible = false;
    Translations translations;

    // Throws json_read::JsonReadError when "id" or "sort_order" is present and not a number. Any other
    // key is read by its text form; wrongly typed "colors", "action_payload" or "translations" count
    // as empty.
    [[nodiscard]] static AppDynamicBlock fromJson(const boost::json::object& json);

    // The text for a language code ("ar", "ar-AE", "en_US" …): the translation of the code's primary
    // subtag, else the block's own text through the known Arabic wording of the back end's English
    // lead messages.
    [[nodiscard]] QString localizedTitle(const QString& languageCode) const;
    [[nodiscard]] std::optional<QString> localizedSubtitle(const QString& languageCode) const;
    [[nodiscard]] std::optional<QString> localizedBadgeText(const QString& languageCode) const;
    [[nodiscard]] std::optional<QString> localizedCtaText(const QString& languageCode) const;

    // Exact, case-sensitive comparisons; tested in this order by the views (banner, alert, tile,
    // image); a block that is none of them is a plain card.
    [[nodiscard]] bool isBannerLike() const;
    [[nodiscard]] bool isAlertLike() const;
    [[nodiscard]] bool isTileLike() const;
    [[nodiscard]] bool isImageLike() const;

private:
    [[nodiscard]] std::optional<QString> localized(const QString& languageCode, const QString& field,
                                                   const std::optional<QString>& own) const;
};

// Placement id → its blocks in the server's order.
using AppDynamicBlocksByPlacement = std::map<QString, std::vector<AppDynamicBlock>>;

namespace app_dynamic_blocks {

// Present, not empty and not the four letters "null".
[[nodiscard]] bool isUsable(const std::optional<QString>& value);

// "data" → "placements" of a decoded "app-blocks" answer. Missing or null "data", "placements" or
// placement lists count as empty; anything else of the wrong kind (and an element that is not an
// object) fails the whole answer with json_read::JsonReadError.
[[nodiscard]] AppDynamicBlocksByPlacement placementsFromAnswer(const boost::json::object& answer);

// The known Arabic wording of an English text the back end sends, for an Arabic primary subtag;
// otherwise (and for any other language) the text unchanged. An absent text stays absent.
[[nodiscard]] std::optional<QString> knownArabicFallback(const std::optional<QString>& text,
                                                         const QString& primarySubtag);
// "ar-AE" / "AR_ae" → "ar".
[[nodiscard]] QString primarySubtag(const QString& languageCode);

// A colour text as AARRGGBB: blank, not 6 or 8 hexadecimal digits once trimmed and its first "#"
// removed, gives none; six digits are opaque.
[[nodiscard]] std::optional<std::uint32_t> parseArgb(const std::optional<QString>& text);

}  // namespace app_dynamic_blocks
