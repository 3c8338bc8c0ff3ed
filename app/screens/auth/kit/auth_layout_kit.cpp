// The authentication layout kit: layout modes, page frames, panes, the pinned form step and the two controls.
#include "screens/auth/kit/auth_layout_kit.h"

#include "kivo/controls/tab_slot.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// A layout that places its items in rows from the start edge and wraps them (chips, action bars).
class WrapLayout final : public QLayout {
public:
    WrapLayout(QWidget* parent, int spacing, int runSpacing)
        : QLayout(parent), m_h(spacing), m_v(runSpacing) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~WrapLayout() override {
        while (QLayoutItem* item = takeAt(0)) {
            delete item;
        }
    }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return static_cast<int>(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        return arrange(QRect(0, 0, width, 0), false);
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override {
        QSize size;
        for (QLayoutItem* item : m_items) {
            size = size.expandedTo(item->minimumSize());
        }
        return size;
    }

private:
    int arrange(const QRect& rect, bool apply) const {
        const bool rtl = parentWidget() && parentWidget()->layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = rect.y();
        int lineHeight = 0;
        for (QLayoutItem* item : m_items) {
            QSize hint = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
            if (item->hasHeightForWidth()) {
                hint.setHeight(item->heightForWidth(hint.width()));
            }
            if (x > 0 && x + hint.width() > rect.width()) {
                x = 0;
                y += lineHeight + m_v;
                lineHeight = 0;
            }
            if (apply) {
                const int left = rtl ? rect.right() + 1 - x - hint.width() : rect.x() + x;
                item->setGeometry(QRect(QPoint(left, y), hint));
            }
            x += hint.width() + m_h;
            lineHeight = std::max(lineHeight, hint.height());
        }
        return y + lineHeight - rect.y();
    }
    QList<QLayoutItem*> m_items;
    int m_h;
    int m_v;
};

// The scroll panes show the page canvas through them.
const QString kTransparentScroll = QStringLiteral(
    "QScrollArea { background: transparent; }"
    " QScrollArea > QWidget#qt_scrollarea_viewport { background: transparent; }"
    " QWidget#auth_scroll_holder { background: transparent; }");

QColor onSurface(double opacity = 1.0) {
    return colors::withOpacity(design::theme().scheme.onSurface, opacity);
}

void setTextColor(QLabel* label, const QColor& color) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QFont sized(double size, int weight, double letterSpacing = 0.0) {
    TextStyle style = design::theme().text.bodyMedium;
    style.size = size;
    style.weight = weight;
    style.letterSpacing = letterSpacing;
    return design::font(style);
}

}  // namespace

// ---- Modes ------------------------------------------------------------------------------------------

namespace AuthResponsive {

AuthLayoutMode modeForWidth(double width) {
    if (width >= kDesktopWidth) {
        return AuthLayoutMode::desktop;
    }
    return width >= kTabletWidth ? AuthLayoutMode::tablet : AuthLayoutMode::mobile;
}

AuthLayoutMode modeOf(const QWidget* widget) {
    if (widget == nullptr) {
        return AuthLayoutMode::mobile;
    }
    const QWidget* top = widget->window();
    return modeForWidth(top != nullptr ? top->width() : widget->width());
}

bool isMobile(const QWidget* widget) {
    return modeOf(widget) == AuthLayoutMode::mobile;
}

bool isWide(const QWidget* widget) {
    return !isMobile(widget);
}

int capFor(AuthLayoutMode mode, int desktopMaxWidth, int tabletMaxWidth) {
    switch (mode) {
        case AuthLayoutMode::desktop:
            return desktopMaxWidth;
        case AuthLayoutMode::tablet:
            return tabletMaxWidth;
        case AuthLayoutMode::mobile:
            return 0;
    }
    return 0;
}

}  // namespace AuthResponsive

namespace auth_fonts {
QFont style(double size) {
    TextStyle text = design::theme().text.labelLarge;
    text.family = AppFonts::bodyFamily(AppFonts::isRightToLeftLanguage(design::context().languageCode()));
    text.size = size;
    text.weight = 700;
    text.letterSpacing = 0.0;
    return design::font(text);
}
}  // namespace auth_fonts

// ---- Content width and scaffold -----------------------------------------------------------------------

AuthContentWidth::AuthContentWidth(QWidget* child, int desktopMaxWidth, int tabletMaxWidth, QWidget* parent)
    : QWidget(parent), m_child(child), m_desktop(desktopMaxWidth), m_tablet(tabletMaxWidth) {
    m_child->setParent(this);
}

int AuthContentWidth::currentCap() const {
    return AuthResponsive::capFor(AuthResponsive::modeOf(this), m_desktop, m_tablet);
}

void AuthContentWidth::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AuthContentWidth::place() {
    const int cap = currentCap();
    const int w = cap > 0 ? std::min(cap, width()) : width();
    m_child->setGeometry((width() - w) / 2, 0, w, height());
}

AuthDesktopScaffold::AuthDesktopScaffold(QWidget* child, QWidget* overlay, const Options& options,
                                         QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_canvas(new ZeltoAppCanvas(this)),
      m_content(new AuthContentWidth(child, options.desktopMaxWidth, options.tabletMaxWidth, this)),
      m_overlay(overlay) {
    if (m_overlay != nullptr) {
        m_overlay->setParent(this);
        m_overlay->raise();
    }
}

void AuthDesktopScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void AuthDesktopScaffold::paintEvent(QPaintEvent* event) {
    if (m_options.backgroundColor) {
        QPainter painter(this);
        painter.fillRect(rect(), *m_options.backgroundColor);
    }
    QWidget::paintEvent(event);
}

void AuthDesktopScaffold::place() {
    m_canvas->setGeometry(rect());
    m_canvas->setVisible(!m_options.backgroundColor);
    const int side = AuthResponsive::isWide(this) ? 12 : 0;
    m_content->setGeometry(side, 0, std::max(0, width() - 2 * side), height());
    if (m_overlay != nullptr) {
        m_overlay->setGeometry(rect());
        m_overlay->raise();
    }
}

// ---- Scroll pane and split ------------------------------------------------------------------------------

AuthAdaptiveScrollView::AuthAdaptiveScrollView(QWidget* child, const QMargins& padding, bool alwaysScrollable,
                                               QWidget* parent)
    : QWidget(parent), m_scroll(new QScrollArea(this)), m_holder(new QWidget) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(kTransparentScroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(alwaysScrollable ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_holder->setAutoFillBackground(false);
    m_holder->setObjectName(QStringLiteral("auth_scroll_holder"));
    auto* column = new QVBoxLayout(m_holder);
    column->setContentsMargins(padding);
    column->addStretch(1);
    column->addWidget(child);
    column->addStretch(1);
    m_scroll->setWidget(m_holder);
}

void AuthAdaptiveScrollView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At least as tall as the pane, so the stretches centre short content.
    m_holder->setMinimumHeight(m_scroll->viewport()->height());
}

AuthSplitLayout::AuthSplitLayout(QWidget* leading, QWidget* trailing, const Options& options, QWidget* parent)
    : QWidget(parent),
      m_options(options),
      m_leading(leading),
      m_trailing(trailing),
      m_layout(new QVBoxLayout(this)) {
    m_leading->setParent(this);
    m_trailing->setParent(this);
    relayout();
}

int AuthSplitLayout::stretchOf(double flex) {
    return static_cast<int>(std::lround(100.0 * flex));
}

void AuthSplitLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (AuthResponsive::isWide(this) != m_row) {
        relayout();
    }
}

void AuthSplitLayout::relayout() {
    const bool row = AuthResponsive::isWide(this);
    if (m_laidOut && row == m_row) {
        return;
    }
    m_laidOut = true;
    m_row = row;
    while (m_layout->count() > 0) {
        delete m_layout->takeAt(0);
    }
    // A horizontal box follows the widget's layout direction, so Arabic mirrors the panes.
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setContentsMargins(row ? m_options.widePadding : m_options.compactPadding);
    m_layout->setSpacing(m_options.gap);
    m_layout->addWidget(m_leading, row ? stretchOf(m_options.leadingFlex) : 0);
    m_layout->addWidget(m_trailing, row ? stretchOf(m_options.trailingFlex) : 0);
}

// ---- Card, chips, rail, visual, action bar ---------------------------------------------------------------

AuthFormCard::AuthFormCard(QWidget* child, const QMargins& padding, int maxWidth, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    glass_panel::Options options;
    options.borderRadius = 14;
    options.padding = padding;
    m_panel = glass_panel::glassPanel(child, options, this);
    m_panel->setMaximumWidth(maxWidth);
    layout->addWidget(m_panel);
    setMaximumWidth(maxWidth);
}

AuthHighlightChip::AuthHighlightChip(const QString& icon, const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* glyph = new QLabel(row);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(icon, onSurface(), 18).pixmap(18, 18));
    glyph->setAccessibleName(QString());
    layout->addWidget(glyph);
    auto* text = new QLabel(label, row);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setFont(sized(13, 700));
    setTextColor(text, onSurface(0.88));
    layout->addWidget(text, 1);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    glass_panel::Options options;
    options.borderRadius = 18;
    options.padding = QMargins(14, 12, 14, 12);
    outer->addWidget(glass_panel::glassPanel(row, options, this));
    setAccessibleName(label);
}

AuthFeatureRail::AuthFeatureRail(const Content& content, QWidget* parent)
    : QWidget(parent), m_column(new QVBoxLayout(this)) {
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);

    BoxDecoration pill;
    pill.color = onSurface(0.08);
    pill.borderColor = onSurface(0.18);
    pill.borderWidth = 1;
    pill.radius = BorderRadiusSpec{CornerRadii::all(999), false};
    auto* eyebrowBox = new ZeltoLiquidContainer(pill, this);
    auto* eyebrowLayout = new QHBoxLayout(eyebrowBox);
    eyebrowLayout->setContentsMargins(14, 9, 14, 9);
    m_eyebrow = new QLabel(content.eyebrow, eyebrowBox);
    m_eyebrow->setTextFormat(Qt::PlainText);
    m_eyebrow->setObjectName(QStringLiteral("auth_rail_eyebrow"));
    eyebrowLayout->addWidget(m_eyebrow);
    auto* eyebrowRow = new QHBoxLayout;
    eyebrowRow->addWidget(eyebrowBox);
    eyebrowRow->addStretch(1);
    m_column->addLayout(eyebrowRow);
    m_column->addSpacing(24);

    m_title = new QLabel(content.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("auth_rail_title"));
    m_title->setWordWrap(true);
    m_title->setAccessibleName(content.title);
    m_column->addWidget(m_title);
    m_column->addSpacing(18);

    m_description = new QLabel(content.description, this);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setObjectName(QStringLiteral("auth_rail_description"));
    m_description->setWordWrap(true);
    m_column->addWidget(m_description);

    if (!content.highlights.isEmpty()) {
        m_hasChips = true;
        m_column->addSpacing(24);
        auto* chips = new QWidget(this);
        auto* wrap = new WrapLayout(chips, 12, 12);
        for (AuthHighlightChip* chip : content.highlights) {
            wrap->addWidget(chip);
        }
        m_column->addWidget(chips);
    }
    if (content.footer != nullptr) {
        m_hasFooter = true;
        m_column->addSpacing(28);
        m_column->addWidget(content.footer);
    }
    m_column->addStretch(1);
    restyle();
}

void AuthFeatureRail::restyle() {
    const bool wide = AuthResponsive::isWide(this);
    m_eyebrow->setFont(sized(11, 700, 1.8));
    setTextColor(m_eyebrow, onSurface(0.88));
    m_title->setFont(sized(wide ? 50 : 36, 800, -1.2));
    m_title->setMaximumWidth(wide ? 520 : 420);
    setTextColor(m_title, onSurface());
    m_description->setFont(sized(wide ? 17 : 15, 500));
    m_description->setMaximumWidth(wide ? 500 : 420);
    setTextColor(m_description, onSurface(0.68));
}

void AuthFeatureRail::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

AuthDesktopVisual::AuthDesktopVisual(QWidget* child, int maxWidth, int maxHeight, int padding,
                                     QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    const bool wide = AuthResponsive::isWide(parent != nullptr ? parent : this);
    child->setMaximumSize(wide ? maxWidth : 420, maxHeight);
    if (wide) {
        layout->addStretch(1);
    }
    layout->addWidget(child, 0, Qt::AlignVCenter);
    if (!wide) {
        layout->setAlignment(child, Qt::AlignCenter);
    }
}

AuthActionBar::AuthActionBar(const QList<QWidget*>& children, int spacing, QWidget* parent)
    : QWidget(parent) {
    auto* wrap = new WrapLayout(this, spacing, spacing);
    for (QWidget* child : children) {
        wrap->addWidget(child);
    }
}

// ---- Form step --------------------------------------------------------------------------------------------

AuthFormStep::AuthFormStep(const QString& key, QWidget* body, QWidget* action, QWidget* parent)
    : QWidget(parent),
      m_key(key),
      m_body(body),
      m_action(action),
      m_scroll(new QScrollArea(this)),
      m_scrollHolder(new QWidget),
      m_holderLayout(new QVBoxLayout(m_scrollHolder)),
      m_actionHolder(new QWidget(this)) {
    setObjectName(QStringLiteral("auth_step_") + key);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(kTransparentScroll);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scrollHolder->setAutoFillBackground(false);
    m_scrollHolder->setObjectName(QStringLiteral("auth_scroll_holder"));
    m_holderLayout->setContentsMargins(0, 0, 0, 0);
    m_holderLayout->setSpacing(0);
    m_holderLayout->addWidget(m_body);
    m_scroll->setWidget(m_scrollHolder);
    outer->addWidget(m_scroll, 1);
    auto* actionLayout = new QVBoxLayout(m_actionHolder);
    actionLayout->setContentsMargins(0, 12, 0, 12);
    outer->addWidget(m_actionHolder);
    relayout(true);
}

double AuthFormStep::pinThreshold(double textScale) {
    return 180.0 + 48.0 * textScale;
}

bool AuthFormStep::pinsAction(double availableHeight, double textScale) {
    return availableHeight >= pinThreshold(textScale);
}

void AuthFormStep::setBottomInset(int inset) {
    m_bottomInset = std::max(0, inset);
    relayout(true);
}

void AuthFormStep::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout(false);
}

void AuthFormStep::relayout(bool force) {
    const bool pinned = pinsAction(height(), design::context().textScale());
    if (!force && m_initialised && pinned == m_pinned) {
        return;
    }
    m_initialised = true;
    m_pinned = pinned;
    // Take the action and the trailing items out, then put them where this height wants them.
    while (m_holderLayout->count() > 1) {
        delete m_holderLayout->takeAt(1);
    }
    auto* actionLayout = static_cast<QVBoxLayout*>(m_actionHolder->layout());
    actionLayout->removeWidget(m_action);
    m_holderLayout->removeWidget(m_action);
    if (pinned) {
        m_holderLayout->addSpacing(20);
        m_holderLayout->addStretch(1);
        actionLayout->setContentsMargins(0, 12, 0, m_bottomInset + 12);
        actionLayout->addWidget(m_action);
        m_actionHolder->show();
    } else {
        m_holderLayout->addSpacing(20);
        m_holderLayout->addWidget(m_action);
        m_holderLayout->addSpacing(m_bottomInset + 12);
        m_holderLayout->addStretch(1);
        m_actionHolder->hide();
    }
    m_action->show();
}

// ---- Primary button
// ----------------------------------------------------------------------------------------

AuthPrimaryButton::AuthPrimaryButton(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_button(new ZeltoLiquidButton(label, this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_button);
    m_button->setGlass(true);
    m_button->setRequestedHeight(56);
    m_button->setMinimumHeight(56);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setFont(auth_fonts::style(16));
    m_button->installEventFilter(this);
    setFocusPolicy(Qt::NoFocus);
    setAction({});
}

void AuthPrimaryButton::setLabel(const QString& label) {
    m_label = label;
    m_button->setLabel(label);
}

void AuthPrimaryButton::setAction(Action action) {
    if (action) {
        m_button->setSyncAction(std::move(action));
        m_button->setButtonEnabled(true);
    } else {
        m_button->setSyncAction({});
        m_button->setButtonEnabled(false);
    }
}

bool AuthPrimaryButton::isUsable() const {
    return m_button->isUsable();
}

bool AuthPrimaryButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_button && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (focused != m_focused) {
            m_focused = focused;
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AuthPrimaryButton::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_focused) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(design::palette().primary, 2));
    painter.setBrush(Qt::NoBrush);
    const double radius = ring.height() / 2;
    painter.drawRoundedRect(ring, radius, radius);
}

// ---- Mode tabs
// ---------------------------------------------------------------------------------------------

namespace auth_tabs {
std::optional<int> moveFor(int key, Qt::KeyboardModifiers modifiers, int current, int count, bool rightToLeft,
                           bool enabled) {
    if (!enabled || count <= 0) {
        return std::nullopt;
    }
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier) {
        return std::nullopt;
    }
    int delta = 0;
    switch (key) {
        case Qt::Key_Right:
            delta = rightToLeft ? -1 : 1;
            break;
        case Qt::Key_Left:
            delta = rightToLeft ? 1 : -1;
            break;
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return count - 1;
        default:
            return std::nullopt;
    }
    const int from = std::clamp(current, 0, count - 1);
    return ((from + delta) % count + count) % count;
}
}  // namespace auth_tabs

namespace {

class AuthModeTab final : public TabSlot {
public:
    AuthModeTab(const QString& label, QWidget* parent) : TabSlot(label, parent, 20), m_label(label) {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(44, 48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setLabel(const QString& label) {
        m_label = label;
        setAccessibleName(label);
        update();
    }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(auth_fonts::style(14));
        return {metrics.horizontalAdvance(m_label) + 16, std::max(48, metrics.height() + 24)};
    }

protected:
    void paintContent(QPainter& painter) override {
        const ColorScheme& scheme = design::theme().scheme;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary);
            painter.drawRoundedRect(box, 20, 20);
        }
        const QColor fg =
            m_selected ? (scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer : scheme.onPrimary)
                       : (scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
        painter.setPen(isEnabled() && isInteractive() ? fg : colors::withOpacity(fg, 0.6));
        painter.setFont(auth_fonts::style(14));
        const QRectF textBox = box.adjusted(8, 0, -8, 0);
        painter.drawText(
            textBox, Qt::AlignCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(m_label, Qt::ElideRight, static_cast<int>(textBox.width())));
    }

private:
    QString m_label;
};

}  // namespace

AuthModeTabs::AuthModeTabs(const QStringList& labels, QWidget* parent)
    : QWidget(parent),
      m_surface(new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, this)) {
    setObjectName(QStringLiteral("auth_mode_tabs"));
    accessibility::setRole(this, QAccessible::PageTabList);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_surface);
    m_surface->setRadius(28);
    m_surface->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout(m_surface);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new AuthModeTab(labels.at(i), m_surface);
        tab->setObjectName(QStringLiteral("auth-mode-%1").arg(i));
        tab->installEventFilter(this);
        QObject::connect(tab, &TapControl::tapped, this, [this, i] { press(i); });
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    restyle();
}

void AuthModeTabs::setLabels(const QStringList& labels) {
    for (int i = 0; i < m_tabs.size() && i < labels.size(); ++i) {
        static_cast<AuthModeTab*>(m_tabs.at(i))->setLabel(labels.at(i));
    }
}

void AuthModeTabs::setSelectedIndex(int index) {
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    restyle();
}

void AuthModeTabs::setTabsEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    restyle();
}

QWidget* AuthModeTabs::tab(int index) const {
    return m_tabs.value(index);
}

void AuthModeTabs::press(int index) {
    if (!m_enabled) {
        return;
    }
    Q_EMIT changed(index);
}

bool AuthModeTabs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int index = static_cast<int>(m_tabs.indexOf(static_cast<QWidget*>(watched)));
        if (index >= 0) {
            auto* key = static_cast<QKeyEvent*>(event);
            const int current = m_tabs.at(index)->hasFocus() ? index : m_selected;
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            if (const auto next =
                    auth_tabs::moveFor(key->key(), key->modifiers(), current, count(), rtl, m_enabled)) {
                m_tabs.at(*next)->setFocus(Qt::TabFocusReason);
                Q_EMIT changed(*next);
                return true;
            }
            if (!m_enabled && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                               key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AuthModeTabs::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

void AuthModeTabs::restyle() {
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto* tab = static_cast<AuthModeTab*>(m_tabs.at(i));
        tab->setSelected(i == m_selected);
        tab->setInteractive(m_enabled);
    }
}

// ---- Dialog and adaptive sheet
// -------------------------------------------------------------------------------

ZeltoLiquidDialog* AuthDialogScaffold::create(QWidget* child, const QMargins& padding, int maxWidth,
                                              QWidget* parent) {
    ZeltoLiquidDialog::Options options;
    options.backgroundColor = QColor(Qt::transparent);
    options.insetPadding = QMargins(24, 24, 24, 24);
    options.insetAnimationDuration = std::chrono::milliseconds(100);
    options.fullscreen = false;
    options.maxWidth = maxWidth + 48;
    auto* card = new AuthFormCard(child, padding, maxWidth);
    auto* dialog = new ZeltoLiquidDialog(card, options, parent);
    accessibility::setRole(dialog, QAccessible::Dialog);
    return dialog;
}

QFuture<QVariant> showAuthAdaptiveSheet(QWidget* context, const AuthSheetBuilder& builder) {
    if (!AuthResponsive::isWide(context)) {
        BottomSheetOptions options;
        options.backgroundColor = design::theme().scheme.surface;
        SheetShape shape;
        shape.kind = SheetShape::Kind::roundedRectangle;
        shape.radius = BorderRadiusSpec{CornerRadii{18, 18, 0, 0}, false};
        options.shape = shape;
        return showZeltoLiquidBottomSheet(
            context,
            [builder](ZeltoBottomSheet* sheet) {
                QPointer<ZeltoBottomSheet> guard(sheet);
                return builder([guard](const QVariant& value) {
                    if (guard) {
                        guard->close(value);
                    }
                });
            },
            options);
    }
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    QFuture<QVariant> future = promise->future();
    auto closedValue = std::make_shared<QVariant>();
    auto slot = std::make_shared<QPointer<ZeltoLiquidDialog>>();
    QWidget* content = builder([slot, closedValue](const QVariant& value) {
        if (*slot) {
            *closedValue = value;
            (*slot)->accept();
        }
    });
    ZeltoLiquidDialog* dialog = AuthDialogScaffold::create(content, QMargins(20, 20, 20, 20), 420,
                                                           context != nullptr ? context->window() : nullptr);
    *slot = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(dialog, &QDialog::finished, dialog, [promise, closedValue](int) {
        promise->addResult(*closedValue);
        promise->finish();
    });
    dialog->open();
    return future;
}
