// Shared pieces of the dynamic-block cards.
#include "screens/dynamic_blocks/dynamic_block_helpers.h"

#include "services/dynamic_blocks/dynamic_block_actions.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QPainter>

#include <algorithm>

// Turns a block's optional texts into the colours, glyph names and image address that the cards
// draw with; a colour or icon that is missing or unknown gets a fallback. The card's colours are
// worked out in a fixed order: first the background and accent, then the background flattened over
// the page, then the accent, title and subtitle judged against that flattened colour. Changing the
// order would measure contrast against a colour not yet known. Nothing is kept between calls
// except the list of known icon names.
QColor dynamicBlockColor(const std::optional<QString>& text, const QColor& fallback) {
    const std::optional<std::uint32_t> argb = app_dynamic_blocks::parseArgb(text);
    return argb ? colors::argb(*argb) : fallback;
}

QString dynamicBlockIconName(const std::optional<QString>& name) {
    // A missing name ends as "auto_awesome", while " Bolt " is found as "bolt".
    const QString key = name.value_or(QString()).trimmed().toLower();
    static const QStringList known = {
        QStringLiteral("workspace_premium"),
        QStringLiteral("support_agent"),
        QStringLiteral("smart_display"),
        QStringLiteral("account_balance_wallet"),
        QStringLiteral("map"),
        QStringLiteral("campaign"),
        QStringLiteral("tips_and_updates"),
        QStringLiteral("bolt"),
    };
    if (known.contains(key)) {
        return key;
    }
    // The one name that is translated rather than passed through, since its glyph has a different
    // name.
    if (key == u"notifications") {
        return QStringLiteral("notifications_active");
    }
    return QStringLiteral("auto_awesome");
}

void paintDynamicBlockIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color) {
    // An empty box draws nothing, not even the fallback; the second paint runs only when the first
    // reports that it did not draw the glyph.
    if (!box.isEmpty() && !app_icons::paint(painter, box, glyph, color)) {
        app_icons::paint(painter, box, QStringLiteral("auto_awesome"), color);
    }
}

DynamicBlockColors dynamicBlockColors(const AppDynamicBlock& block, const QColor& accentFallback) {
    const DesignContext& context = design::context();
    const KivoPalette& palette = context.palette();
    const bool dark = context.darkMode();
    DynamicBlockColors out;
    out.background =
        dynamicBlockColor(block.backgroundColor, colors::argb(dynamic_block_style::kFrameBackground));
    out.accent = dynamicBlockColor(block.accentColor, accentFallback);
    // The card lies on a glass panel over the page; its gradient fades to 86 % of its opacity, so the
    // texts are read against the middle of that range.
    const QColor under = text_contrast::over(palette.surfaceCard, palette.background);
    // With the default frame colour the alpha 0xCC is 0.8, so the texts are judged over 0.8 * 0.93
    // = 0.744 of it.
    out.effectiveBackground =
        text_contrast::over(colors::withOpacity(out.background, out.background.alphaF() * 0.93), under);
    // The accent draws the card's icons, over its own faint square: 3:1 there, in its hue.
    out.accent = text_contrast::atLeast(
        out.accent, {text_contrast::over(colors::withOpacity(out.accent, 0.16), out.effectiveBackground)}, 3.2);
    const QColor white(Qt::white);
    const QColor ink = colors::argb(dynamic_block_style::kBadgeText);
    // Two different misses end alike: no text leaves this empty, and a text that does not parse
    // yields an invalid QColor. Both make ownValid false and bring in the theme's colours.
    const std::optional<QColor> own =
        block.textColor ? std::optional<QColor>(dynamicBlockColor(block.textColor, QColor())) : std::nullopt;
    const bool ownValid = own && own->isValid();
    const QColor preferredTitle = ownValid ? *own : theme_colors::barForeground(dark);
    out.title = text_contrast::readableOn(
        out.effectiveBackground, {text_contrast::over(preferredTitle, out.effectiveBackground), white, ink});
    const QColor preferredSubtitle = ownValid ? *own : theme_colors::onSurfaceMuted(palette);
    // The title stands in when the preferred subtitle is too faint; it has already been chosen for
    // this background, so it must be set first.
    out.subtitle = text_contrast::readableOn(
        out.effectiveBackground,
        {text_contrast::over(preferredSubtitle, out.effectiveBackground), out.title});
    return out;
}

std::optional<QString> dynamicBlockImage(const AppDynamicBlock& block) {
    if (!app_dynamic_blocks::isUsable(block.imageUrl)) {
        return std::nullopt;
    }
    return dynamic_block_actions::httpsLink(*block.imageUrl);
}
