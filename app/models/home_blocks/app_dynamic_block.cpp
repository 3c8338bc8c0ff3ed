// Reading and localizing server-driven blocks.
#include "models/home_blocks/app_dynamic_block.h"

#include "models/record_json.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <cctype>

namespace {

// The text form of a key's value; missing and null alike give none.
std::optional<QString> textOf(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return json_read::textForm(*value);
}

std::optional<QString> colorOf(const boost::json::object* colors, std::string_view key) {
    return colors != nullptr ? textOf(*colors, key) : std::nullopt;
}

constexpr std::array<std::string_view, 4> kTranslatedFields{"title", "subtitle", "badge_text", "cta_text"};

AppDynamicBlock::Translations parseTranslations(const boost::json::object& json) {
    AppDynamicBlock::Translations result;
    if (const boost::json::value* translations = json.if_contains("translations");
        translations != nullptr && translations->is_object()) {
        for (const auto& entry : translations->get_object()) {
            if (!entry.value().is_object()) {
                continue;
            }
            std::map<QString, QString> texts;
            for (const auto& inner : entry.value().get_object()) {
                if (inner.value().is_null()) {
                    continue;
                }
                const QString text = json_read::textForm(inner.value()).trimmed();
                if (!text.isEmpty()) {
                    texts[QString::fromUtf8(inner.key().data(), static_cast<qsizetype>(inner.key().size()))] =
                        text;
                }
            }
            if (!texts.empty()) {
                const QString language =
                    QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()))
                        .toLower();
                result[language] = std::move(texts);
            }
        }
    }
    // Flat Arabic keys ("title_ar", else "ar_title") win over the same field inside "translations".
    std::map<QString, QString> flat;
    for (const std::string_view field : kTranslatedFields) {
        const std::string suffixed = std::string(field) + "_ar";
        std::optional<QString> text = textOf(json, suffixed);
        if (!text) {
            text = textOf(json, "ar_" + std::string(field));
        }
        if (text && !text->trimmed().isEmpty()) {
            flat[QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size()))] = text->trimmed();
        }
    }
    if (!flat.empty()) {
        std::map<QString, QString>& arabic = result[QStringLiteral("ar")];
        for (auto& [field, text] : flat) {
            arabic[field] = std::move(text);
        }
    }
    return result;
}

const QHash<QString, QString>& knownArabic() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("Your leads are arriving"), QStringLiteral("عملاؤك المحتملون يصلون الآن")},
        {QStringLiteral("Tap to open CRM"), QStringLiteral("اضغط لفتح CRM")},
        {QStringLiteral("Open CRM"), QStringLiteral("فتح CRM")},
        {QStringLiteral("SELL"), QStringLiteral("بيع")},
        {QStringLiteral("Sell"), QStringLiteral("بيع")},
    };
    return table;
}

}  // namespace

AppDynamicBlock AppDynamicBlock::fromJson(const boost::json::object& json) {
    AppDynamicBlock block;
    if (const std::optional<json_read::JsonNumber> id = json_read::number(json, "id")) {
        block.id = id->toInt64();
    }
    // Not used, but a wrongly typed one marks the answer as malformed.
    (void)json_read::number(json, "sort_order");
    block.key = textOf(json, "key");
    block.title = textOf(json, "title").value_or(QString());
    block.subtitle = textOf(json, "subtitle");
    block.blockType = textOf(json, "block_type").value_or(QStringLiteral("card"));
    block.displayStyle = textOf(json, "display_style").value_or(QStringLiteral("glass_card"));
    block.imageUrl = textOf(json, "image_url");
    block.icon = textOf(json, "icon");
    block.badgeText = textOf(json, "badge_text");
    block.ctaText = textOf(json, "cta_text");
    block.actionType = textOf(json, "action_type").value_or(QStringLiteral("none"));
    block.actionValue = textOf(json, "action_value");
    if (const boost::json::value* payload = json.if_contains("action_payload");
        payload != nullptr && payload->is_object()) {
        block.actionPayload = payload->get_object();
    }
    const boost::json::value* colorsValue = json.if_contains("colors");
    const boost::json::object* colors =
        colorsValue != nullptr && colorsValue->is_object() ? &colorsValue->get_object() : nullptr;
    block.backgroundColor = colorOf(colors, "background_color");
    block.textColor = colorOf(colors, "text_color");
    block.accentColor = colorOf(colors, "accent_color");
    const boost::json::value* dismissible = json.if_contains("is_dismissible");
    block.isDismissible = dismissible != nullptr && dismissible->is_bool() && dismissible->get_bool();
    block.translations = parseTranslations(json);
    return block;
}

std::optional<QString> AppDynamicBlock::localized(const QString& languageCode, const QString& field,
                                                  const std::optional<QString>& own) const {
    const QString language = app_dynamic_blocks::primarySubtag(languageCode);
    if (const auto texts = translations.find(language); texts != translations.end()) {
        if (const auto text = texts->second.find(field); text != texts->second.end()) {
            const QString trimmed = text->second.trimmed();
            if (!trimmed.isEmpty()) {
                return trimmed;
            }
        }
    }
    return app_dynamic_blocks::knownArabicFallback(own, language);
}

QString AppDynamicBlock::localizedTitle(const QString& languageCode) const {
    return localized(languageCode, QStringLiteral("title"), title).value_or(title);
}

std::optional<QString> AppDynamicBlock::localizedSubtitle(const QString& languageCode) const {
    return localized(languageCode, QStringLiteral("subtitle"), subtitle);
}

std::optional<QString> AppDynamicBlock::localizedBadgeText(const QString& languageCode) const {
    return localized(languageCode, QStringLiteral("badge_text"), badgeText);
}

std::optional<QString> AppDynamicBlock::localizedCtaText(const QString& languageCode) const {
    return localized(languageCode, QStringLiteral("cta_text"), ctaText);
}

bool AppDynamicBlock::isBannerLike() const {
    return blockType == u"banner" || displayStyle == u"banner";
}

bool AppDynamicBlock::isAlertLike() const {
    return blockType == u"alert" || displayStyle == u"alert";
}

bool AppDynamicBlock::isTileLike() const {
    return blockType == u"tile" || displayStyle == u"icon_tile";
}

bool AppDynamicBlock::isImageLike() const {
    return blockType == u"image_card" || (imageUrl && !imageUrl->isEmpty());
}

namespace app_dynamic_blocks {

bool isUsable(const std::optional<QString>& value) {
    return value && !value->isEmpty() && *value != u"null";
}

AppDynamicBlocksByPlacement placementsFromAnswer(const boost::json::object& answer) {
    AppDynamicBlocksByPlacement result;
    const boost::json::object* data = json_read::object(answer, "data");
    if (data == nullptr) {
        return result;
    }
    const boost::json::object* placements = json_read::object(*data, "placements");
    if (placements == nullptr) {
        return result;
    }
    for (const auto& entry : *placements) {
        const QString id = QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size()));
        const boost::json::value& list = entry.value();
        if (list.is_null()) {
            result[id] = {};
            continue;
        }
        if (!list.is_array()) {
            record_json::fail(entry.key(), "array", list);
        }
        result[id] = record_json::readObjects<AppDynamicBlock>(list.get_array(), entry.key());
    }
    return result;
}

QString primarySubtag(const QString& languageCode) {
    const QString lower = languageCode.toLower();
    qsizetype cut = lower.size();
    for (const QChar separator : {QLatin1Char('-'), QLatin1Char('_')}) {
        const qsizetype at = lower.indexOf(separator);
        if (at >= 0 && at < cut) {
            cut = at;
        }
    }
    return lower.left(cut);
}

std::optional<QString> knownArabicFallback(const std::optional<QString>& text, const QString& primarySubtag) {
    if (!text || !primarySubtag.startsWith(QLatin1String("ar"))) {
        return text;
    }
    const QString trimmed = text->trimmed();
    if (const auto found = knownArabic().constFind(trimmed); found != knownArabic().constEnd()) {
        return *found;
    }
    static const QRegularExpression leadsReceived(
        QStringLiteral(
            R"(^You have received\s+(\d+)\s+of\s+(\d+)\s+leads in your CRM\.?\s*(?:Tap to open CRM\.?)?$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = leadsReceived.match(trimmed);
    if (match.hasMatch()) {
        return QStringLiteral("لقد استلمت ") + match.captured(1) + QStringLiteral(" من أصل ") +
               match.captured(2) + QStringLiteral(" عملاء محتملين في CRM. اضغط لفتح CRM.");
    }
    return text;
}

std::optional<std::uint32_t> parseArgb(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) {
        return std::nullopt;
    }
    QString hex = text->trimmed();
    if (const qsizetype hash = hex.indexOf(QLatin1Char('#')); hash >= 0) {
        hex.remove(hash, 1);
    }
    if (hex.size() == 6) {
        hex.prepend(QLatin1String("FF"));
    }
    if (hex.size() != 8) {
        return std::nullopt;
    }
    for (const QChar c : hex) {
        if (c.unicode() > 0x7f || std::isxdigit(static_cast<unsigned char>(c.unicode())) == 0) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const uint value = hex.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace app_dynamic_blocks
