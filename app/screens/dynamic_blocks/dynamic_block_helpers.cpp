// Shared pieces of the dynamic-block cards.
#include "screens/dynamic_blocks/dynamic_block_helpers.h"

#include "locale/text_direction.h"
#include "services/dynamic_blocks/dynamic_block_actions.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

QColor dynamicBlockColor(const std::optional<QString>& text, const QColor& fallback) {
    const std::optional<std::uint32_t> argb = app_dynamic_blocks::parseArgb(text);
    return argb ? colors::argb(*argb) : fallback;
}

QString dynamicBlockIconName(const std::optional<QString>& name) {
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
    if (key == u"notifications") {
        return QStringLiteral("notifications_active");
    }
    return QStringLiteral("auto_awesome");
}

void paintDynamicBlockIcon(QPainter& painter, const QRectF& box, const QString& glyph, const QColor& color) {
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
    out.effectiveBackground =
        text_contrast::over(colors::withOpacity(out.background, out.background.alphaF() * 0.93), under);
    const QColor white(Qt::white);
    const QColor ink = colors::argb(dynamic_block_style::kBadgeText);
    const std::optional<QColor> own =
        block.textColor ? std::optional<QColor>(dynamicBlockColor(block.textColor, QColor())) : std::nullopt;
    const bool ownValid = own && own->isValid();
    const QColor preferredTitle = ownValid ? *own : theme_colors::barForeground(dark);
    out.title = text_contrast::readableOn(
        out.effectiveBackground, {text_contrast::over(preferredTitle, out.effectiveBackground), white, ink});
    const QColor preferredSubtitle = ownValid ? *own : theme_colors::onSurfaceMuted(dark);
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

// ---- DynamicBlockText --------------------------------------------------------------------------------

DynamicBlockText::DynamicBlockText(const QString& text, const QFont& font, const QColor& color, int maxLines,
                                   QWidget* parent)
    : QWidget(parent), m_text(text), m_font(font), m_color(color), m_maxLines(maxLines) {
    setAccessibleName(text);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList DynamicBlockText::linesFor(int width) const {
    QStringList lines;
    if (m_text.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(m_text, m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text_direction::paragraph(m_text, layoutDirection()));
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QPair<int, int>> spans;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    const bool cut = m_maxLines > 0 && spans.size() > m_maxLines;
    const qsizetype shown = cut ? m_maxLines : spans.size();
    for (qsizetype i = 0; i < shown; ++i) {
        if (cut && i == shown - 1) {
            const QString rest = m_text.mid(spans[i].first).simplified();
            lines.append(QFontMetrics(m_font).elidedText(rest, Qt::ElideRight, width));
        } else {
            lines.append(m_text.mid(spans[i].first, spans[i].second).trimmed());
        }
    }
    return lines;
}

int DynamicBlockText::heightForWidth(int width) const {
    return static_cast<int>(linesFor(width).size()) * QFontMetrics(m_font).lineSpacing();
}

QSize DynamicBlockText::sizeHint() const {
    const int natural = QFontMetrics(m_font).horizontalAdvance(m_text) + 2;
    const int width = std::min(natural, 360);
    return {width, heightForWidth(width)};
}

QSize DynamicBlockText::minimumSizeHint() const {
    return {24, QFontMetrics(m_font).lineSpacing()};
}

void DynamicBlockText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    painter.setPen(m_color);
    const Qt::LayoutDirection interface = layoutDirection();
    const Qt::Alignment edge = text_direction::startEdge(interface);
    painter.setLayoutDirection(text_direction::paragraph(m_text, interface));
    const int lineHeight = QFontMetrics(m_font).lineSpacing();
    int y = 0;
    for (const QString& line : linesFor(width())) {
        painter.drawText(QRect(0, y, width(), lineHeight), static_cast<int>(edge | Qt::AlignVCenter), line);
        y += lineHeight;
    }
}
