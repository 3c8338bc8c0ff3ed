// The CRM's page kit: frames, cards, buttons, chips and labels.
#include "screens/crm/kit/crm_page_kit.h"

#include "kivo/pages/page_states.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_viewport_insets.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/fitting_label.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace crm_home {

// Maps an accent onto the given scheme and tokens without reading the live theme, so the result
// depends on the arguments alone. Several accents share a colour: cyan and blue both give
// tokens.info, purple and secondary both give scheme.secondary.
QColor accentColor(CrmAccent accent, const ColorScheme& scheme, const ZeltoThemeTokens& tokens) {
    switch (accent) {
        case CrmAccent::green:
            return tokens.success;
        case CrmAccent::red:
            return scheme.error;
        case CrmAccent::amber:
            return tokens.warning;
        case CrmAccent::cyan:
        case CrmAccent::blue:
            return tokens.info;
        case CrmAccent::purple:
        case CrmAccent::secondary:
            return scheme.secondary;
        case CrmAccent::primary:
            return scheme.primary;
        case CrmAccent::tertiary:
            // A scheme may leave tertiary unset, which shows as an invalid QColor; secondary then
            // stands in.
            return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    }
    // Reached only by a value that matches no case, such as an integer cast to CrmAccent.
    return scheme.primary;
}

// Reads the theme at the moment of the call. The returned QColor is a plain value, so a caller
// that keeps it must ask again after a theme change.
QColor accentColor(CrmAccent accent) {
    const AppTheme& theme = design::theme();
    return accentColor(accent, theme.scheme, theme.tokens);
}

// The grouping differs from accentColor: purple falls in with primary here, while secondary and
// tertiary become neutral.
PillTone pillTone(CrmAccent accent) {
    switch (accent) {
        case CrmAccent::green:
            return PillTone::success;
        case CrmAccent::red:
            return PillTone::danger;
        case CrmAccent::amber:
            return PillTone::warning;
        case CrmAccent::cyan:
        case CrmAccent::blue:
            return PillTone::info;
        case CrmAccent::purple:
        case CrmAccent::primary:
            return PillTone::primary;
        case CrmAccent::secondary:
        case CrmAccent::tertiary:
            return PillTone::neutral;
    }
    return PillTone::neutral;
}

QColor priorityColor(Priority priority, const ColorScheme& scheme, const ZeltoThemeTokens& tokens) {
    (void)tokens;
    switch (priority) {
        case Priority::low:
            return colors::withOpacity(scheme.primary, 0.60);
        case Priority::medium:
            return colors::withOpacity(scheme.secondary, 0.70);
        case Priority::high:
            return colors::withOpacity(scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary, 0.85);
        case Priority::urgent:
            return colors::withOpacity(QColor(0xFF, 0x52, 0x52), 0.85);  // the red accent
    }
    return scheme.primary;
}

QColor priorityColor(Priority priority) {
    const AppTheme& theme = design::theme();
    return priorityColor(priority, theme.scheme, theme.tokens);
}

// Starts from the label's own palette so its other roles survive. Without a colour group, setColor
// writes the active, inactive and disabled groups alike, so a disabled label keeps this colour
// too.
void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

// Builds a label whose font and colour are fixed at creation. An invalid colour, such as a default
// QColor(), selects the scheme's onSurface. With a null parent the caller owns the label until a
// layout or parent takes it.
QLabel* label(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent) {
    auto* view = new FittingLabel(text, parent);
    view->setAccessibleName(text);
    view->setFont(design::font(style));
    setLabelColor(view, color.isValid() ? color : design::theme().scheme.onSurface);
    return view;
}

// The candidates are matched against surfaceCard only, so the result is meant for text on a card,
// not on another background.
QColor secondaryText() {
    const AppTheme& theme = design::theme();
    return text_contrast::readableOn(
        theme.palette.surfaceCard,
        {theme.palette.textSecondary, theme.scheme.onSurfaceVariant, theme.scheme.onSurface});
}

}  // namespace crm_home

namespace {

// Takes the style by value, so the theme's own text style is left unchanged.
TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

}  // namespace

// ---- PremiumCrmCard ---------------------------------------------------------------------------------

PremiumCrmCard::PremiumCrmCard(QWidget* child, const QMargins& padding, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent) {
    // paintEvent draws its press tint and focus ring with the same 28 radius; change them
    // together.
    setRadius(28);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    // Needs m_layout in place. A null child is allowed: subclasses pass one and call setChild once
    // their content is built.
    setChild(child);
}

void PremiumCrmCard::setChild(QWidget* child) {
    if (m_child != nullptr) {
        m_layout->removeWidget(m_child);
        // Deletion waits for the event loop, so a child may be replaced from within one of its own
        // signal handlers.
        m_child->deleteLater();
    }
    m_child = child;
    if (child != nullptr) {
        m_layout->addWidget(child);
    }
}

// An empty function turns the card back into a plain surface: activate, the mouse and key handlers
// and paintEvent all test m_onTap before acting.
void PremiumCrmCard::setOnTap(std::function<void()> onTap) {
    m_onTap = std::move(onTap);
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        accessibility::setRole(this, QAccessible::Button);
    } else {
        unsetCursor();
        setFocusPolicy(Qt::NoFocus);
    }
}

void PremiumCrmCard::setCardHeight(std::optional<int> height) {
    if (height) {
        setFixedHeight(*height);
    } else {
        // setFixedHeight pinned both the minimum and the maximum, so both have to be released for
        // the layout to size the card again.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

void PremiumCrmCard::activate() {
    if (m_onTap) {
        const auto action = m_onTap;  // the action may replace or delete the card
        action();
    }
}

void PremiumCrmCard::mousePressEvent(QMouseEvent* event) {
    if (m_onTap && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    ZeltoSurface::mousePressEvent(event);
}

void PremiumCrmCard::mouseReleaseEvent(QMouseEvent* event) {
    if (m_pressed && event->button() == Qt::LeftButton) {
        // State is cleared and the repaint requested before activate, because the action may
        // delete the card; afterwards only the event is touched.
        m_pressed = false;
        update();
        // A press dragged off the card and released outside ends without running the action.
        if (rect().contains(event->position().toPoint())) {
            activate();
        }
        event->accept();
        return;
    }
    ZeltoSurface::mouseReleaseEvent(event);
}

void PremiumCrmCard::keyPressEvent(QKeyEvent* event) {
    if (m_onTap &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        activate();
        event->accept();
        return;
    }
    ZeltoSurface::keyPressEvent(event);
}

void PremiumCrmCard::paintEvent(QPaintEvent* event) {
    ZeltoSurface::paintEvent(event);
    if (!m_onTap || (!m_pressed && !hasFocus())) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor primary = design::theme().scheme.primary;
    if (m_pressed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(primary, 0.08));
        // The one-pixel inset keeps the two-pixel focus pen, which straddles its path, wholly
        // inside the widget; the tint uses the same outline.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 28, 28);
    }
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(primary, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 28, 28);
    }
}

CrmSection::CrmSection(QWidget* child, QWidget* parent)
    : PremiumCrmCard(child, QMargins(12, 12, 12, 12), parent) {}

// ---- Taps ---------------------------------------------------------------------------------------------

namespace crm_tap {

void name(QWidget* control, const QString& label) {
    control->setToolTip(design::context().copy(label));
    control->setAccessibleName(design::context().copy(label));
}

// Returns whether anything was connected. An empty function is refused, since calling one throws
// std::bad_function_call. Each call adds a further connection, unlike setOnTap, which replaces the
// action.
bool onTap(TapControl* control, std::function<void()> action) {
    if (!action) {
        return false;
    }
    QObject::connect(control, &TapControl::tapped, control, [action = std::move(action)] {
        // The local copy keeps the callable alive even if the action destroys the control and its
        // connection.
        const auto run = action;
        run();
    });
    return true;
}

}  // namespace crm_tap

// ---- CrmIconTile ----------------------------------------------------------------------------------------

CrmIconTile::CrmIconTile(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) {
    setFixedSize(42, 42);
}

void CrmIconTile::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors::withOpacity(theme.scheme.primary, 0.14));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    // Centres the 22 icon in the 42 tile: (42 - 22) / 2 = 10 on each side.
    app_icons::paint(painter, QRectF(10, 10, 22, 22), m_icon, theme.palette.primaryText);
}

// ---- CrmMobileDashboardCard ---------------------------------------------------------------------------

CrmMobileDashboardCard::CrmMobileDashboardCard(const QString& title, const QString& value,
                                               const QString& caption, const QString& icon,
                                               std::optional<QColor> accent, std::function<void()> onTap,
                                               QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent), m_title(design::context().copy(title)) {
    const AppTheme& theme = design::theme();
    const QColor tint = accent.value_or(theme.scheme.primary);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(new CrmGlyph(icon, tint, 18, body));
    auto* titleLabel = crm_home::label(design::context().copy(title), styled(theme.text.labelLarge, 13, 800),
                                       crm_home::secondaryText(), body);
    titleLabel->setWordWrap(true);
    // The stretch gives the title all the width left by the glyph, and it wraps within that.
    top->addWidget(titleLabel, 1);
    column->addLayout(top);
    TextStyle headline = theme.text.headlineMedium;
    headline.weight = 900;
    headline.height = 1.0;
    m_value = crm_home::label(value, headline, theme.scheme.onSurface, body);
    column->addWidget(m_value);
    auto* captionLabel = crm_home::label(design::context().copy(caption), styled(theme.text.labelSmall, 12, 600),
                                         crm_home::secondaryText(), body);
    captionLabel->setWordWrap(true);
    column->addWidget(captionLabel);
    setChild(body);
    // Reads as one phrase, for example "Deals: 12". The value is shown as given, while title and
    // caption go through copy.
    setAccessibleName(m_title + QStringLiteral(": ") + value);
    if (onTap) {
        setOnTap(std::move(onTap));
    }
}

QString CrmMobileDashboardCard::valueText() const {
    return m_value->text();
}

// The label is the only store of the value, which valueText reads back. The accessible name embeds
// the value, so it is rebuilt from the kept title here.
void CrmMobileDashboardCard::setValue(const QString& value) {
    m_value->setText(value);
    setAccessibleName(m_title + QStringLiteral(": ") + value);
}

CrmEmptyState::CrmEmptyState(const QString& title, const QString& message, const QString& icon,
                             QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(20, 24, 20, 24), parent) {
    auto* state = new EmptyState(design::context().copy(title), design::context().copy(message), icon, {}, {}, this);
    // The card already pads by 20 and 24; clearing the inner margins stops the two from adding up.
    state->layout()->setContentsMargins(0, 0, 0, 0);
    state->titleLabel()->setObjectName(QStringLiteral("crm_empty_title"));
    setChild(state);
}
