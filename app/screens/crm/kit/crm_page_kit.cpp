// The CRM's page kit: frames, cards, buttons, chips and labels.
#include "screens/crm/kit/crm_page_kit.h"

#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_viewport_insets.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace crm_home {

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
            return scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    }
    return scheme.primary;
}

QColor accentColor(CrmAccent accent) {
    const AppTheme& theme = design::theme();
    return accentColor(accent, theme.scheme, theme.tokens);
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

QString copy(const QString& english) {
    return design::context().copy(english);
}

QString copyFormat(const QString& english, const QList<QPair<QString, QString>>& values) {
    QVariantMap map;
    for (const auto& [key, value] : values) {
        map.insert(key, value);
    }
    return ui_copy::formatZeltoUiCopy(copy(english), map);
}

void setLabelColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel* label(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent) {
    auto* view = new QLabel(text, parent);
    view->setTextFormat(Qt::PlainText);
    view->setAccessibleName(text);
    view->setFont(design::font(style));
    setLabelColor(view, color.isValid() ? color : design::theme().scheme.onSurface);
    return view;
}

QColor secondaryText() {
    const AppTheme& theme = design::theme();
    return text_contrast::readableOn(
        theme.palette.surfaceCard,
        {theme.palette.textSecondary, theme.scheme.onSurfaceVariant, theme.scheme.onSurface});
}

}  // namespace crm_home

namespace {

void makeTransparent(QScrollArea* area) {
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    area->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
}

TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

// Lays `widgets` out in runs `spacing` apart within `width`, each run aligned to the end; returns the
// height used. With `apply` the widgets are placed at `origin`, mirrored for right-to-left.
int wrapRuns(const QList<QWidget*>& widgets, int width, int spacing, QPoint origin, bool apply,
             const QWidget* host) {
    struct Item {
        QWidget* widget;
        QSize size;
    };
    std::vector<std::vector<Item>> runs(1);
    int lineWidth = 0;
    for (QWidget* widget : widgets) {
        QSize size = widget->sizeHint().expandedTo(widget->minimumSizeHint());
        size.setWidth(std::min(size.width(), width));
        const int needed = runs.back().empty() ? size.width() : lineWidth + spacing + size.width();
        if (!runs.back().empty() && needed > width) {
            runs.emplace_back();
            lineWidth = size.width();
        } else {
            lineWidth = needed;
        }
        runs.back().push_back({widget, size});
    }
    int y = 0;
    for (const auto& run : runs) {
        if (run.empty()) {
            continue;
        }
        int runWidth = 0;
        int runHeight = 0;
        for (const Item& item : run) {
            runWidth += item.size.width();
            runHeight = std::max(runHeight, item.size.height());
        }
        runWidth += spacing * static_cast<int>(run.size() - 1);
        if (apply) {
            int x = width - runWidth;
            for (const Item& item : run) {
                const QRect logical(origin.x() + x, origin.y() + y + (runHeight - item.size.height()) / 2,
                                    item.size.width(), item.size.height());
                item.widget->setGeometry(QStyle::visualRect(host->layoutDirection(), host->rect(), logical));
                x += item.size.width() + spacing;
            }
        }
        y += runHeight + spacing;
    }
    return std::max(0, y - spacing);
}

int hintHeight(QWidget* widget, int width) {
    if (widget->hasHeightForWidth()) {
        return widget->heightForWidth(width);
    }
    return std::max(widget->sizeHint().height(), widget->minimumSizeHint().height());
}

}  // namespace

// ---- PremiumCrmCard ---------------------------------------------------------------------------------

PremiumCrmCard::PremiumCrmCard(QWidget* child, const QMargins& padding, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent) {
    setRadius(28);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(padding);
    m_layout->setSpacing(0);
    setChild(child);
}

void PremiumCrmCard::setChild(QWidget* child) {
    if (m_child != nullptr) {
        m_layout->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child != nullptr) {
        m_layout->addWidget(child);
    }
}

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
        m_pressed = false;
        update();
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
    control->setToolTip(crm_home::copy(label));
    control->setAccessibleName(crm_home::copy(label));
}

bool onTap(TapControl* control, std::function<void()> action) {
    if (!action) {
        return false;
    }
    QObject::connect(control, &TapControl::tapped, control, [action = std::move(action)] {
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
    app_icons::paint(painter, QRectF(10, 10, 22, 22), m_icon, theme.palette.primaryText);
}

// ---- CrmMobileDashboardCard ---------------------------------------------------------------------------

namespace {

// The icon in the colour, `size` across; as a badge, on a round tint of the colour and inset.
class IconMark final : public QWidget {
public:
    enum class Shape { bare, badge };
    IconMark(QString icon, QColor color, int size, Shape shape, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_color(std::move(color)), m_shape(shape) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        double inset = 0;
        if (m_shape == Shape::badge) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors::withOpacity(m_color, 0.14));
            painter.drawEllipse(QRectF(rect()));
            inset = width() * 0.28;
        }
        app_icons::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_icon, m_color);
    }

private:
    QString m_icon;
    QColor m_color;
    Shape m_shape;
};

}  // namespace

CrmMobileDashboardCard::CrmMobileDashboardCard(const QString& title, const QString& value,
                                               const QString& caption, const QString& icon,
                                               std::optional<QColor> accent, std::function<void()> onTap,
                                               QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent) {
    const AppTheme& theme = design::theme();
    const QColor tint = accent.value_or(theme.scheme.primary);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* top = new QHBoxLayout();
    top->setSpacing(8);
    top->addWidget(new IconMark(icon, tint, 18, IconMark::Shape::bare, body));
    auto* titleLabel = crm_home::label(crm_home::copy(title), styled(theme.text.labelLarge, 13, 800),
                                       crm_home::secondaryText(), body);
    titleLabel->setWordWrap(true);
    top->addWidget(titleLabel, 1);
    column->addLayout(top);
    TextStyle headline = theme.text.headlineMedium;
    headline.weight = 900;
    headline.height = 1.0;
    m_value = crm_home::label(value, headline, theme.scheme.onSurface, body);
    column->addWidget(m_value);
    auto* captionLabel = crm_home::label(crm_home::copy(caption), styled(theme.text.labelSmall, 12, 600),
                                         crm_home::secondaryText(), body);
    captionLabel->setWordWrap(true);
    column->addWidget(captionLabel);
    setChild(body);
    setAccessibleName(crm_home::copy(title) + QStringLiteral(": ") + value);
    if (onTap) {
        setOnTap(std::move(onTap));
    }
}

QString CrmMobileDashboardCard::valueText() const {
    return m_value->text();
}

CrmEmptyState::CrmEmptyState(const QString& title, const QString& message, const QString& icon,
                             QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(20, 24, 20, 24), parent) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new IconMark(icon, theme.palette.primaryText, 54, IconMark::Shape::badge, body), 0,
                      Qt::AlignHCenter);
    auto* titleLabel = crm_home::label(crm_home::copy(title), styled(theme.text.titleMedium, 16, 700),
                                       theme.scheme.onSurface, body);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    titleLabel->setObjectName(QStringLiteral("crm_empty_title"));
    column->addWidget(titleLabel);
    auto* messageLabel =
        crm_home::label(crm_home::copy(message), theme.text.bodyMedium, crm_home::secondaryText(), body);
    messageLabel->setAlignment(Qt::AlignCenter);
    messageLabel->setWordWrap(true);
    column->addWidget(messageLabel);
    column->addStretch(1);
    setChild(body);
}

// ---- CrmPage ------------------------------------------------------------------------------------------

CrmPage::CrmPage(const QList<QWidget*>& children, std::optional<QMargins> padding, QWidget* parent)
    : QScrollArea(parent), m_padding(padding) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body = new QWidget();
    m_body->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_body);
    m_column->setSpacing(14);
    m_column->setAlignment(Qt::AlignTop);
    for (QWidget* child : children) {
        m_column->addWidget(child);
    }
    setWidget(m_body);
    m_body->setAutoFillBackground(false);  // setWidget turns it on
    applyPadding();
}

void CrmPage::addChild(QWidget* child) {
    m_column->addWidget(child);
}

void CrmPage::setPadding(std::optional<QMargins> padding) {
    m_padding = padding;
    applyPadding();
}

QMargins CrmPage::effectivePadding() const {
    QMargins margins = m_padding.value_or(CrmResponsive::pagePadding(this));
    margins.setTop(margins.top() + static_cast<int>(std::lround(CrmViewportInsets::topOf(this))));
    margins.setBottom(margins.bottom() + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
    return margins;
}

void CrmPage::applyPadding() {
    const QMargins margins = effectivePadding();
    if (m_column->contentsMargins() != margins) {
        m_column->setContentsMargins(margins);
    }
}

void CrmPage::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    applyPadding();
}

void CrmPage::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    if (CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this)) {
        connect(insets, &CrmViewportInsets::changed, this, &CrmPage::applyPadding, Qt::UniqueConnection);
    }
    applyPadding();
}

// ---- CrmScrollableListPage and CrmAdaptiveList -----------------------------------------------------

CrmScrollableListPage::CrmScrollableListPage(QWidget* header, int itemCount, ItemBuilder itemBuilder,
                                             QWidget* emptyState, QWidget* parent)
    : QScrollArea(parent), m_count(std::max(0, itemCount)) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* body = new QWidget();
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_topSpacer = new QWidget(body);
    m_topSpacer->setFixedHeight(0);
    m_column->addWidget(m_topSpacer);
    if (header != nullptr) {
        m_column->addWidget(header);
    }
    m_column->addSpacing(10);
    if (m_count == 0) {
        if (emptyState != nullptr) {
            m_column->addWidget(emptyState, 1);
        } else {
            m_column->addStretch(1);
        }
    } else {
        for (int i = 0; i < m_count; ++i) {
            if (i > 0) {
                m_column->addSpacing(10);
            }
            if (QWidget* item = itemBuilder ? itemBuilder(i) : nullptr) {
                m_column->addWidget(item);
            }
        }
        m_column->addStretch(1);
        if (emptyState != nullptr) {
            emptyState->deleteLater();
        }
    }
    m_bottomSpacer = new QWidget(body);
    m_bottomSpacer->setFixedHeight(16);
    m_column->addWidget(m_bottomSpacer);
    setWidget(body);
    body->setAutoFillBackground(false);
    QMetaObject::invokeMethod(this, &CrmScrollableListPage::applyInsets, Qt::QueuedConnection);
}

void CrmScrollableListPage::applyInsets() {
    CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this);
    if (insets != nullptr) {
        connect(insets, &CrmViewportInsets::changed, this, &CrmScrollableListPage::applyInsets,
                Qt::UniqueConnection);
    }
    m_topSpacer->setFixedHeight(insets != nullptr ? static_cast<int>(std::lround(insets->top())) : 0);
    m_topSpacer->setVisible(insets != nullptr);
    m_bottomSpacer->setFixedHeight(16 + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
}

CrmAdaptiveList::CrmAdaptiveList(int itemCount, const std::function<QWidget*(int index)>& itemBuilder,
                                 QWidget* emptyView, QWidget* parent)
    : QScrollArea(parent) {
    makeTransparent(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget();
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(0, 0, 0, 16);
    m_column->setSpacing(10);
    if (itemCount <= 0) {
        if (emptyView != nullptr) {
            m_column->addWidget(emptyView);
        }
    } else {
        for (int i = 0; i < itemCount; ++i) {
            if (QWidget* item = itemBuilder ? itemBuilder(i) : nullptr) {
                m_column->addWidget(item);
            }
        }
        if (emptyView != nullptr) {
            emptyView->deleteLater();
        }
    }
    m_column->addStretch(1);
    setWidget(body);
    body->setAutoFillBackground(false);
    QMetaObject::invokeMethod(this, &CrmAdaptiveList::applyInsets, Qt::QueuedConnection);
}

void CrmAdaptiveList::applyInsets() {
    if (CrmViewportInsets* insets = CrmViewportInsets::maybeOf(this)) {
        connect(insets, &CrmViewportInsets::changed, this, &CrmAdaptiveList::applyInsets,
                Qt::UniqueConnection);
    }
    m_column->setContentsMargins(0, 0, 0,
                                 16 + static_cast<int>(std::lround(CrmViewportInsets::bottomOf(this))));
}

// ---- CrmPlacedView ---------------------------------------------------------------------------------

CrmPlacedView::CrmPlacedView(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CrmPlacedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place(width(), true);
    if (place(width(), false) != height()) {
        updateGeometry();
    }
}

// ---- CrmActionBar -------------------------------------------------------------------------------------

CrmActionBar::CrmActionBar(QWidget* leading, const QList<QWidget*>& actions, QWidget* parent)
    : CrmPlacedView(parent), m_leading(leading), m_actions(actions) {
    if (m_leading != nullptr) {
        m_leading->setParent(this);
    }
    for (QWidget* action : m_actions) {
        action->setParent(this);
    }
}

int CrmActionBar::place(int width, bool apply) const {
    const bool stacked = crm_action_bar::stacks(width);
    if (apply) {
        m_stacked = stacked;
    }
    const int gap = 10;
    if (stacked || m_actions.isEmpty()) {
        const int leadingHeight = m_leading != nullptr ? hintHeight(m_leading, width) : 0;
        if (apply && m_leading != nullptr) {
            m_leading->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, width, leadingHeight)));
        }
        if (m_actions.isEmpty()) {
            return leadingHeight;
        }
        const int top = leadingHeight + (m_leading != nullptr ? gap : 0);
        const int actionsHeight = wrapRuns(m_actions, width, 8, QPoint(0, top), apply, this);
        return top + actionsHeight;
    }
    int natural = 0;
    for (QWidget* action : m_actions) {
        natural += action->sizeHint().width();
    }
    natural += 8 * static_cast<int>(m_actions.size() - 1);
    const int minimumLeading = m_leading != nullptr ? std::min(240, width / 3) : 0;
    const int actionsWidth = std::max(1, std::min(natural, width - gap - minimumLeading));
    const int leadingWidth = std::max(0, width - gap - actionsWidth);
    const int actionsHeight = wrapRuns(m_actions, actionsWidth, 8, QPoint(0, 0), false, this);
    const int leadingHeight = m_leading != nullptr ? hintHeight(m_leading, leadingWidth) : 0;
    const int height = std::max(actionsHeight, leadingHeight);
    if (apply) {
        if (m_leading != nullptr) {
            m_leading->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(),
                                   QRect(0, (height - leadingHeight) / 2, leadingWidth, leadingHeight)));
        }
        wrapRuns(m_actions, actionsWidth, 8, QPoint(width - actionsWidth, (height - actionsHeight) / 2), true,
                 this);
    }
    return height;
}

QSize CrmActionBar::sizeHint() const {
    const int width = std::max(this->width(), 600);
    return {width, heightForWidth(width)};
}

QSize CrmActionBar::minimumSizeHint() const {
    return {120, 0};
}

// ---- CrmAdaptiveGrid ----------------------------------------------------------------------------------

namespace crm_grid {

int columns(double width, int desktop, int tablet, int mobile, double spacing, double textScale) {
    int wanted = width >= 1100 ? desktop : width >= 600 ? tablet : mobile;
    wanted = std::clamp(wanted, 1, 6);
    const double item = 150.0 * textScale + spacing;
    int fit = item > 0 ? static_cast<int>(std::floor((width + spacing) / item)) : 1;
    fit = std::clamp(fit, 1, 6);
    return std::min(wanted, fit);
}

double itemWidth(double width, int columns, double spacing) {
    const int count = std::max(1, columns);
    return (width - (count - 1) * spacing) / count;
}

}  // namespace crm_grid

CrmAdaptiveGrid::CrmAdaptiveGrid(const QList<QWidget*>& children, Columns columns, double spacing,
                                 int minItemHeight, QWidget* parent)
    : CrmPlacedView(parent),
      m_children(children),
      m_columns(columns),
      m_spacing(spacing),
      m_minItemHeight(minItemHeight) {
    for (QWidget* child : m_children) {
        child->setParent(this);
    }
}

int CrmAdaptiveGrid::place(int width, bool apply) const {
    const double scale = design::context().textScale();
    const int count =
        crm_grid::columns(width, m_columns.desktop, m_columns.tablet, m_columns.mobile, m_spacing, scale);
    if (apply) {
        m_lastColumns = count;
    }
    const double itemWidth = crm_grid::itemWidth(width, count, m_spacing);
    const int spacing = static_cast<int>(std::lround(m_spacing));
    int y = 0;
    for (int start = 0; start < m_children.size(); start += count) {
        int rowHeight = m_minItemHeight;
        const int end = std::min<int>(start + count, static_cast<int>(m_children.size()));
        for (int i = start; i < end; ++i) {
            rowHeight = std::max(rowHeight, hintHeight(m_children[i], static_cast<int>(itemWidth)));
        }
        if (apply) {
            for (int i = start; i < end; ++i) {
                const int x = static_cast<int>(std::lround((i - start) * (itemWidth + m_spacing)));
                const QRect logical(x, y, static_cast<int>(std::lround(itemWidth)), rowHeight);
                m_children[i]->setGeometry(QStyle::visualRect(layoutDirection(), rect(), logical));
            }
        }
        y += rowHeight + spacing;
    }
    return std::max(0, y - spacing);
}

QSize CrmAdaptiveGrid::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 600;
    return {width, heightForWidth(width)};
}

QSize CrmAdaptiveGrid::minimumSizeHint() const {
    return {100, 0};
}

// ---- CrmResponsiveSection ----------------------------------------------------------------------------

CrmResponsiveSection::CrmResponsiveSection(QWidget* primary, QWidget* secondary, int primaryFlex,
                                           int secondaryFlex, int breakpoint, int spacing, QWidget* parent)
    : CrmPlacedView(parent),
      m_primary(primary),
      m_secondary(secondary),
      m_primaryFlex(std::max(1, primaryFlex)),
      m_secondaryFlex(std::max(1, secondaryFlex)),
      m_breakpoint(breakpoint),
      m_spacing(spacing) {
    m_primary->setParent(this);
    m_secondary->setParent(this);
}

int CrmResponsiveSection::place(int width, bool apply) const {
    const bool sideBySide = width >= m_breakpoint;
    if (apply) {
        m_sideBySide = sideBySide;
    }
    if (sideBySide) {
        const int free = std::max(0, width - m_spacing);
        const int primaryWidth = free * m_primaryFlex / (m_primaryFlex + m_secondaryFlex);
        const int secondaryWidth = free - primaryWidth;
        const int primaryHeight = hintHeight(m_primary, primaryWidth);
        const int secondaryHeight = hintHeight(m_secondary, secondaryWidth);
        if (apply) {
            m_primary->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(), QRect(0, 0, primaryWidth, primaryHeight)));
            m_secondary->setGeometry(
                QStyle::visualRect(layoutDirection(), rect(),
                                   QRect(primaryWidth + m_spacing, 0, secondaryWidth, secondaryHeight)));
        }
        return std::max(primaryHeight, secondaryHeight);
    }
    const int primaryHeight = hintHeight(m_primary, width);
    const int secondaryHeight = hintHeight(m_secondary, width);
    if (apply) {
        m_primary->setGeometry(QRect(0, 0, width, primaryHeight));
        m_secondary->setGeometry(QRect(0, primaryHeight + m_spacing, width, secondaryHeight));
    }
    return primaryHeight + m_spacing + secondaryHeight;
}

QSize CrmResponsiveSection::sizeHint() const {
    const int width = this->width() > 0 ? this->width() : 900;
    return {width, heightForWidth(width)};
}

QSize CrmResponsiveSection::minimumSizeHint() const {
    return {100, 0};
}

// ---- CrmSearchField -----------------------------------------------------------------------------------

CrmSearchField::CrmSearchField(const QString& label, std::function<void(const QString&)> onChanged,
                               QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)) {
    const AppTheme& theme = design::theme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 4, 12, 4);
    row->setSpacing(8);
    row->addWidget(
        new IconMark(QStringLiteral("search"), crm_home::secondaryText(), 20, IconMark::Shape::bare, this));
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->setPlaceholderText(label);
    m_edit->setAccessibleName(label);
    m_edit->setFont(design::font(theme.text.bodyLarge));
    m_edit->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, theme.scheme.onSurface);
    palette.setColor(QPalette::PlaceholderText, crm_home::secondaryText());
    m_edit->setPalette(palette);
    row->addWidget(m_edit, 1);
    setMinimumHeight(48);
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_onChanged) {
            m_onChanged(text);
        }
    });
}

QString CrmSearchField::text() const {
    return m_edit->text();
}

void CrmSearchField::setText(const QString& text) {
    m_edit->setText(text);
}

void CrmSearchField::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_edit->hasFocus() ? theme.scheme.primary : theme.palette.hairline, 1));
    painter.setBrush(theme.palette.surfaceInset);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
}

// ---- Buttons ------------------------------------------------------------------------------------------

CrmGlassButton::CrmGlassButton(const QString& label, const QString& icon, std::function<void()> action,
                               bool primary, QWidget* parent)
    : TapControl(parent), m_label(label), m_icon(icon), m_primary(primary) {
    setFocusRingRadius(999);
    setAction(std::move(action));
    connect(this, &TapControl::tapped, this, [this] {
        if (isUsable()) {
            const auto action = m_action;
            action();
        }
    });
}

void CrmGlassButton::setAction(std::function<void()> action) {
    m_action = std::move(action);
    refresh();
}

void CrmGlassButton::setLabel(const QString& label) {
    m_label = label;
    refresh();
    updateGeometry();
}

void CrmGlassButton::setButtonEnabled(bool enabled) {
    m_enabled = enabled;
    refresh();
}

bool CrmGlassButton::isUsable() const {
    return m_enabled && static_cast<bool>(m_action);
}

void CrmGlassButton::refresh() {
    setAccessibleName(crm_home::copy(m_label));
    setInteractive(isUsable());
    setEnabled(isUsable());
    update();
}

QSize CrmGlassButton::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    const int text = QFontMetrics(font).horizontalAdvance(crm_home::copy(m_label));
    const int iconPart = m_icon.isEmpty() ? 0 : 18 + 8;
    return {text + iconPart + 40, 44};
}

QSize CrmGlassButton::minimumSizeHint() const {
    return {std::min(sizeHint().width(), 96), 44};
}

void CrmGlassButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const bool usable = isUsable();
    QColor fill = m_primary ? theme.scheme.primary : QColor(Qt::transparent);
    QColor foreground = m_primary ? theme.scheme.onPrimary : theme.palette.primaryText;
    if (!usable) {
        fill = m_primary ? theme.palette.surfaceInset : QColor(Qt::transparent);
        foreground = theme.palette.textDisabled;
    }
    painter.setBrush(fill);
    painter.setPen(m_primary ? QPen(Qt::NoPen)
                             : QPen(usable ? theme.palette.outlineStrong : theme.palette.hairline, 1));
    painter.drawRoundedRect(box, radius, radius);
    if (isHovered() && usable) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(
            colors::withOpacity(m_primary ? theme.scheme.onPrimary : theme.scheme.primary, 0.08));
        painter.drawRoundedRect(box, radius, radius);
    }
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString text = crm_home::copy(m_label);
    const QFontMetrics metrics(font);
    const int iconPart = m_icon.isEmpty() ? 0 : 18 + 8;
    const int available = std::max(0, width() - 32 - iconPart);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, available);
    const int contentWidth = iconPart + metrics.horizontalAdvance(shown);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    double x = (width() - contentWidth) / 2.0;
    if (!m_icon.isEmpty()) {
        const double iconX = rtl ? x + contentWidth - 18 : x;
        app_icons::paint(painter, QRectF(iconX, (height() - 18) / 2.0, 18, 18), m_icon, foreground);
    }
    const double textX = rtl ? x : x + iconPart;
    painter.setPen(foreground);
    painter.drawText(QRectF(textX, 0, metrics.horizontalAdvance(shown) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, shown);
}

CrmIconAction::CrmIconAction(const QString& label, const QString& icon, std::function<void()> action,
                             QWidget* parent)
    : TapControl(parent), m_icon(icon) {
    setFixedSize(44, 44);
    setFocusRingRadius(22);
    crm_tap::name(this, label);
    if (!crm_tap::onTap(this, std::move(action))) {
        setInteractive(false);
    }
}

void CrmIconAction::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(theme.palette.outlineStrong, 1));
    painter.setBrush(isHovered() ? colors::withOpacity(theme.scheme.primary, 0.08) : QColor(Qt::transparent));
    painter.drawEllipse(box);
    app_icons::paint(painter, QRectF(12, 12, 20, 20), m_icon,
                     isInteractive() ? theme.palette.primaryText : theme.palette.textDisabled);
}

// ---- Chips and labels ---------------------------------------------------------------------------------

namespace {

QFont chipFont() {
    TextStyle style = design::theme().text.labelSmall;
    style.size = 11.5;
    style.weight = 800;
    return design::font(style);
}

// The chip's text colour: the status colour when it reads at 4.5:1 on the tinted fill over a card.
QColor chipTextColor(const QColor& color) {
    const AppTheme& theme = design::theme();
    const QColor card = theme.palette.surfaceCard;
    const QColor fill = text_contrast::over(colors::withOpacity(color, 0.12), card);
    QColor opaque = color;
    opaque.setAlphaF(1.0);
    return text_contrast::readableOn(fill, {opaque, theme.scheme.onSurface});
}

}  // namespace

CrmStatusChip::CrmStatusChip(const QString& label, const QString& icon, const QColor& color, QWidget* parent)
    : QWidget(parent), m_label(label), m_icon(icon), m_color(color) {
    setAccessibleName(crm_home::copy(label));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

CrmStatusChip::CrmStatusChip(const QString& label, const QString& icon, CrmAccent accent, QWidget* parent)
    : QWidget(parent), m_label(label), m_icon(icon), m_accent(accent) {
    setAccessibleName(crm_home::copy(label));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor CrmStatusChip::color() const {
    if (m_accent) {
        return crm_home::accentColor(*m_accent);
    }
    return m_color.value_or(design::theme().scheme.primary);
}

QSize CrmStatusChip::sizeHint() const {
    const QFontMetrics metrics(chipFont());
    return {10 + 13 + 5 + metrics.horizontalAdvance(crm_home::copy(m_label)) + 10,
            std::max(24, metrics.height() + 8)};
}

void CrmStatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base = color();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(base, 0.27), 1));
    painter.setBrush(colors::withOpacity(base, 0.12));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor text = chipTextColor(base);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double iconX = rtl ? width() - 10 - 13 : 10;
    QColor iconColor = text;  // the chip's readable text colour: the icon is read with it
    iconColor.setAlphaF(1.0);
    app_icons::paint(painter, QRectF(iconX, (height() - 13) / 2.0, 13, 13), m_icon, iconColor);
    painter.setFont(chipFont());
    painter.setPen(text);
    const QRectF textBox = rtl ? QRectF(10, 0, width() - 10 - 13 - 5 - 10, height())
                               : QRectF(10 + 13 + 5, 0, width() - 10 - 13 - 5 - 10, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter, crm_home::copy(m_label));
}

void CrmStatusChip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

CrmPriorityChip::CrmPriorityChip(Priority priority, QWidget* parent)
    : CrmStatusChip(crm_home::enumLabel(priority), iconFor(priority), accentFor(priority), parent) {}

QString CrmPriorityChip::iconFor(Priority priority) {
    switch (priority) {
        case Priority::low:
            return QStringLiteral("arrow_downward");
        case Priority::medium:
            return QStringLiteral("drag_handle");
        case Priority::high:
            return QStringLiteral("arrow_upward");
        case Priority::urgent:
            return QStringLiteral("priority_high");
    }
    return QStringLiteral("drag_handle");
}

CrmAccent CrmPriorityChip::accentFor(Priority priority) {
    switch (priority) {
        case Priority::low:
            return CrmAccent::primary;
        case Priority::medium:
            return CrmAccent::blue;
        case Priority::high:
            return CrmAccent::amber;
        case Priority::urgent:
            return CrmAccent::red;
    }
    return CrmAccent::primary;
}

Pill::Pill(const QString& text, std::optional<QColor> fill, QWidget* parent)
    : QWidget(parent), m_text(text), m_fill(std::move(fill)) {
    setAccessibleName(crm_home::copy(text));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

namespace {
QFont pillFont() {
    TextStyle style = design::theme().text.labelMedium;
    style.size = 12;
    return design::font(style);
}
}  // namespace

QSize Pill::sizeHint() const {
    const QFontMetrics metrics(pillFont());
    return {metrics.horizontalAdvance(crm_home::copy(m_text)) + 20, std::max(24, metrics.height() + 8)};
}

void Pill::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_fill.value_or(colors::withOpacity(theme.scheme.onSurface, 0.08));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(theme.scheme.onSurface, 0.12), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor behind = text_contrast::over(fill, theme.palette.surfaceCard);
    painter.setPen(text_contrast::readableOn(behind, {theme.scheme.onSurface, colors::contrastOn(behind)}));
    painter.setFont(pillFont());
    painter.drawText(rect(), Qt::AlignCenter, crm_home::copy(m_text));
}

Header::Header(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    const AppTheme& theme = design::theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_title = crm_home::label(crm_home::copy(title), theme.text.titleLarge, theme.scheme.onSurface, this);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_subtitle =
        crm_home::label(crm_home::copy(subtitle), theme.text.bodyMedium, crm_home::secondaryText(), this);
    m_subtitle->setWordWrap(true);
    m_subtitle->setVisible(!subtitle.isEmpty());
    column->addWidget(m_subtitle);
}

TypeBadge::TypeBadge(LeadType type, QWidget* parent) : QWidget(parent), m_type(type) {
    setAccessibleName(text());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString TypeBadge::text() const {
    return crm_home::copy(m_type == LeadType::buyer ? QStringLiteral("Buyer") : QStringLiteral("Seller"));
}

QSize TypeBadge::sizeHint() const {
    const QFontMetrics metrics(chipFont());
    return {10 + 14 + 5 + metrics.horizontalAdvance(text()) + 10, std::max(24, metrics.height() + 8)};
}

void TypeBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base =
        crm_home::accentColor(m_type == LeadType::buyer ? CrmAccent::primary : CrmAccent::tertiary);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(base, 0.27), 1));
    painter.setBrush(colors::withOpacity(base, 0.12));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QColor textColor = chipTextColor(base);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double iconX = rtl ? width() - 10 - 14 : 10;
    app_icons::paint(painter, QRectF(iconX, (height() - 14) / 2.0, 14, 14),
                     m_type == LeadType::buyer ? QStringLiteral("shopping_cart") : QStringLiteral("sell"),
                     textColor);
    painter.setFont(chipFont());
    painter.setPen(textColor);
    const QRectF textBox =
        rtl ? QRectF(10, 0, width() - 39, height()) : QRectF(29, 0, width() - 39, height());
    painter.drawText(textBox, Qt::AlignCenter, text());
}
