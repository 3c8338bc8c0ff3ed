// Blocks every feature uses: feature card, feedback and its icon badge, two-field form row, wallet glyph.
#include "kivo/surfaces/feature_blocks.h"

#include "kivo/foundation/kivo_style.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

int wrappedHeight(const QFont& font, const QString& text, int width, double lineHeight = 0) {
    if (text.isEmpty()) {
        return 0;
    }
    const QFontMetrics metrics(font);
    const QRect box = metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text);
    if (lineHeight <= 0) {
        return box.height();
    }
    const int lines = std::max(1, int(std::lround(double(box.height()) / metrics.lineSpacing())));
    return int(std::ceil(lines * font.pixelSize() * lineHeight));
}

}  // namespace

// ---- ZeltoFeatureCard ------------------------------------------------------------------------------

ZeltoFeatureCard::ZeltoFeatureCard(const QString& title, const QString& subtitle, const QString& icon,
                                   QWidget* parent)
    : TapControl(parent, 0.985), m_title(title), m_subtitle(subtitle), m_icon(icon) {
    setFocusRingRadius(28);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ZeltoFeatureCard::setLeading(QWidget* leading) {
    delete m_leading;
    m_leading = leading;
    if (leading != nullptr) {
        leading->setParent(this);
        leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        leading->setGeometry(badgeRect().toRect());
        leading->show();
    }
    update();
}

QRectF ZeltoFeatureCard::badgeRect() const {
    return kivo_style::visual(this, QRectF(16, 16, 48, 48));
}

int ZeltoFeatureCard::textWidth(int width) const {
    return std::max(1, width - 16 - 48 - 12 - 8 - 20 - 16);
}

int ZeltoFeatureCard::heightForWidth(int width) const {
    const KivoTextTheme& text = design::theme().text;
    const int w = textWidth(width);
    int h = wrappedHeight(design::font(text.titleMedium), m_title, w);
    if (!m_subtitle.isEmpty()) {
        h += 4 + wrappedHeight(design::font(text.bodyMedium), m_subtitle, w, 1.4);
    }
    return std::max(48, h) + 32;
}

QSize ZeltoFeatureCard::sizeHint() const {
    return {360, heightForWidth(360)};
}

void ZeltoFeatureCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_leading != nullptr) {
        m_leading->setGeometry(badgeRect().toRect());
    }
}

void ZeltoFeatureCard::paintContent(QPainter& painter) {
    const DesignContext& context = DesignContext::instance();
    const AppTheme& theme = context.theme();
    const ColorScheme& scheme = theme.scheme;
    liquid_paint::paint(painter, this, QRectF(rect()),
                        {KivoGlassRole::content, CornerRadii::all(28), theme.tokens.surface,
                         context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
    // The badge follows the plain-box rules: a plain neutral fill turns into a control surface.
    BoxDecoration badge;
    badge.color = scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary;
    badge.radius = BorderRadiusSpec{CornerRadii::all(10)};
    const QRectF badgeBox = badgeRect();
    if (ZeltoLiquidSurfaceRules::eligible(badge, BoxBounds{48, 48})) {
        liquid_paint::paint(
            painter, this, badgeBox,
            {KivoGlassRole::control, ZeltoLiquidSurfaceRules::radius(badge, false, true),
             ZeltoLiquidSurfaceRules::tint(theme.palette, badge.color), true, std::nullopt, 0.0});
    } else {
        painter.fillPath(CornerRadii::all(10).path(badgeBox), *badge.color);
    }
    if (m_leading == nullptr && !m_icon.isEmpty()) {
        // 3:1 on the badge as it shows: its colour under the glass tint, over the card.
        const QColor fill = text_contrast::over(ZeltoLiquidSurfaceRules::tint(theme.palette, badge.color),
                                                text_contrast::over(*badge.color, theme.tokens.surface));
        const QColor on = text_contrast::atLeast(
            scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer : scheme.onPrimary,
            {fill, *badge.color, theme.palette.primarySoft}, text_contrast::kLargeText + 0.2);
        app_icons::paint(painter, QRectF(badgeBox.center() - QPointF(12, 12), QSizeF(24, 24)), m_icon, on);
    }
    const int w = textWidth(width());
    const QFont titleFont = design::font(theme.text.titleMedium);
    const QFont subFont = design::font(theme.text.bodyMedium);
    const int titleH = wrappedHeight(titleFont, m_title, w);
    const int subH = m_subtitle.isEmpty() ? 0 : wrappedHeight(subFont, m_subtitle, w, 1.4);
    const Qt::LayoutDirection direction = layoutDirection();
    painter.setFont(titleFont);
    painter.setPen(scheme.onSurface);
    painted_text::drawAtStart(painter, kivo_style::visual(this, QRectF(16 + 48 + 12, 16, w, titleH)),
                              Qt::TextWordWrap, m_title, direction);
    if (!m_subtitle.isEmpty()) {
        painter.setFont(subFont);
        painter.setPen(theme.tokens.textSecondary);
        painted_text::drawAtStart(painter, kivo_style::visual(this, QRectF(16 + 48 + 12, 16 + titleH + 4, w, subH)),
                                  Qt::TextWordWrap, m_subtitle, direction);
    }
    const QRectF chevron = kivo_style::visual(this, QRectF(width() - 16 - 20, (height() - 20) / 2.0, 20, 20));
    app_icons::paint(painter, chevron,
                     layoutDirection() == Qt::RightToLeft ? u"chevron_left" : u"chevron_right",
                     scheme.onSurfaceVariant);
}

// ---- ZeltoFeedbackIcon -----------------------------------------------------------------------------

ZeltoFeedbackIcon::ZeltoFeedbackIcon(const QString& icon, const QString& accessibleName, QWidget* parent)
    : ZeltoLiquidContainer({}, parent), m_icon(icon) {
    setBoxSize(64.0, 64.0);
    accessibility::setRole(this, QAccessible::Graphic);
    setAccessibleName(accessibleName);
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoFeedbackIcon::restyle);
}

void ZeltoFeedbackIcon::restyle() {
    BoxDecoration decoration;
    decoration.color = design::theme().tokens.surfaceInset;
    decoration.radius = BorderRadiusSpec{CornerRadii::all(28)};
    setDecoration(decoration);
}

void ZeltoFeedbackIcon::paintEvent(QPaintEvent* event) {
    ZeltoLiquidContainer::paintEvent(event);
    QPainter painter(this);
    const QRectF box(QRectF(rect()).center() - QPointF(15, 15), QSizeF(30, 30));
    app_icons::paint(painter, box, m_icon, design::theme().tokens.textSecondary);
}

// ---- ZeltoFeedback ---------------------------------------------------------------------------------

ZeltoFeedback::ZeltoFeedback(const QString& icon, const QString& title, const QString& message,
                             const QString& actionLabel, std::function<void()> action, QWidget* parent)
    : QWidget(parent), m_title(title) {
    accessibility::setRole(this, QAccessible::Grouping);
    setAccessibleName(title);
    setAccessibleDescription(message);
    setMaximumWidth(480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    layout->addWidget(new ZeltoFeedbackIcon(icon, QString(), this), 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    auto* titleLabel = new QLabel(title, this);
    titleLabel->setTextFormat(Qt::PlainText);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    kivo_style::bindLabel(
        titleLabel, [] { return design::theme().text.titleMedium; },
        [] { return design::theme().scheme.onSurface; });
    layout->addWidget(titleLabel);
    if (!message.isEmpty()) {
        layout->addSpacing(8);
        auto* messageLabel = new QLabel(message, this);
        messageLabel->setTextFormat(Qt::PlainText);
        messageLabel->setAlignment(Qt::AlignCenter);
        messageLabel->setWordWrap(true);
        kivo_style::bindLabel(
            messageLabel, [] { return design::theme().text.bodyMedium; },
            [] { return design::theme().tokens.textSecondary; });
        layout->addWidget(messageLabel);
    }
    if (!actionLabel.isEmpty() && action) {
        layout->addSpacing(16);
        m_button = new ZeltoLiquidButton(actionLabel, this);
        m_button->setSyncAction(std::move(action));
        layout->addWidget(m_button, 0, Qt::AlignHCenter);
    }
}

void ZeltoFeedback::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A live region: the title is read out when the block appears.
    if (QAccessible::isActive()) {
        QAccessibleEvent shown(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&shown);
    }
}

// ---- ZeltoFormRow ----------------------------------------------------------------------------------

namespace zelto_form_row {

bool sideBySide(double maxWidth, double textScale) {
    return maxWidth >= 560.0 * textScale;
}

double fieldWidth(double maxWidth, double textScale) {
    return sideBySide(maxWidth, textScale) ? (maxWidth - 16.0) / 2.0 : maxWidth;
}

}  // namespace zelto_form_row

ZeltoFormRow::ZeltoFormRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), m_first(first), m_second(second) {
    for (QWidget* field : {first, second}) {
        if (field != nullptr) {
            field->setParent(this);
        }
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

namespace {
int fieldHeight(const QWidget* field, int width) {
    if (field == nullptr) {
        return 0;
    }
    return field->hasHeightForWidth() ? field->heightForWidth(width) : field->sizeHint().height();
}
}  // namespace

int ZeltoFormRow::heightForWidth(int width) const {
    const double scale = DesignContext::instance().textScale();
    const int w = int(zelto_form_row::fieldWidth(width, scale));
    const int a = fieldHeight(m_first, w);
    const int b = fieldHeight(m_second, w);
    return zelto_form_row::sideBySide(width, scale) ? std::max(a, b) : a + 16 + b;
}

QSize ZeltoFormRow::sizeHint() const {
    return {600, heightForWidth(600)};
}

QSize ZeltoFormRow::minimumSizeHint() const {
    return {0, heightForWidth(std::max(width(), 1))};
}

void ZeltoFormRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ZeltoFormRow::place() {
    const double scale = DesignContext::instance().textScale();
    const bool side = zelto_form_row::sideBySide(width(), scale);
    const int w = int(zelto_form_row::fieldWidth(width(), scale));
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (side) {
        const int h = std::max(fieldHeight(m_first, w), fieldHeight(m_second, w));
        const QRect start(rtl ? width() - w : 0, 0, w, h);
        const QRect end(rtl ? 0 : width() - w, 0, w, h);
        if (m_first != nullptr) {
            m_first->setGeometry(start);
        }
        if (m_second != nullptr) {
            m_second->setGeometry(end);
        }
        return;
    }
    const int a = fieldHeight(m_first, w);
    if (m_first != nullptr) {
        m_first->setGeometry(0, 0, w, a);
    }
    if (m_second != nullptr) {
        m_second->setGeometry(0, a + 16, w, fieldHeight(m_second, w));
    }
}

// ---- ZeltoHomeWalletGlyph --------------------------------------------------------------------------

ZeltoHomeWalletGlyph::ZeltoHomeWalletGlyph(QWidget* parent) : QWidget(parent) {
    setFixedSize(30, 30);
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

void ZeltoHomeWalletGlyph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = design::theme().scheme;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient gradient(rtl ? box.topRight() : box.topLeft(),
                             rtl ? box.bottomLeft() : box.bottomRight());
    gradient.setColorAt(0, colors::withOpacity(scheme.primary, 0.22));
    gradient.setColorAt(1, colors::withOpacity(scheme.surface, 0.06));
    painter.setBrush(gradient);
    painter.setPen(QPen(colors::withOpacity(scheme.primary, 0.40), 1));
    painter.drawEllipse(box);
    app_icons::paint(painter, QRectF(3.5, 3.5, 23, 23), u"attach_money", scheme.onSurface);
}
