// Page headers: the floating glass app bar, the standard page header on it, and the classic liquid app bar.
#include "ui/controls/app_bars.h"

#include "locale/text_direction.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/controls/toast_clearance.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace {
QColor barFg() {
    return theme_colors::barForeground(DesignContext::instance().darkMode());
}
}  // namespace

// ---- GlassAppBarActionTile -------------------------------------------------------------------------

GlassAppBarActionTile::GlassAppBarActionTile(const GlassAppBarAction& action, double iconSize,
                                             QWidget* parent)
    : TapControl(parent, 1.0), m_icon(action.icon), m_iconSize(iconSize) {
    setFixedSize(48, 48);
    setInkSplash(true);
    setFocusRingRadius(24);
    setAccessibleName(action.tooltip.isEmpty() ? action.icon : action.tooltip);
    if (!action.tooltip.isEmpty()) {
        setToolTip(action.tooltip);
    }
    if (action.onTap) {
        connect(this, &TapControl::tapped, this, action.onTap);
    }
}

void GlassAppBarActionTile::setIconSize(double size) {
    m_iconSize = size;
    update();
}

void GlassAppBarActionTile::paintContent(QPainter& painter) {
    const bool dark = DesignContext::instance().darkMode();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(colors::withOpacity(dark ? Qt::white : Qt::black, dark ? 0.10 : 0.05));
    painter.setPen(QPen(colors::withOpacity(dark ? Qt::white : Qt::black, dark ? 0.12 : 0.08), 1));
    painter.drawRoundedRect(box, 24, 24);
    const QRectF icon(box.center().x() - m_iconSize / 2, box.center().y() - m_iconSize / 2, m_iconSize, m_iconSize);
    app_icons::paint(painter, icon, m_icon, m_iconColor.value_or(barFg()));
}

void GlassAppBarActionTile::setIconColor(std::optional<QColor> color) {
    m_iconColor = std::move(color);
    update();
}

// ---- GlassAppBar -----------------------------------------------------------------------------------

GlassAppBar::GlassAppBar(Config config, QWidget* parent) : QWidget(parent), m_config(std::move(config)) {
    toast_clearance::keepClearOf(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget(this);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(0);
    m_panel = glass_panel::glassPanel(content, {.borderRadius = 28, .role = ZeltoSurfaceRole::chrome}, this);
    outer->addWidget(m_panel);
    if (m_config.showBack && m_config.canGoBack) {
        m_back = new ZeltoBackButton(48, content);
        m_row->addWidget(m_back);
        connect(m_back, &TapControl::tapped, this, [this] {
            if (m_config.onBack) {
                m_config.onBack();
            } else {
                Q_EMIT backRequested();
            }
        });
    }
    if (!m_config.icon.isEmpty()) {
        m_leading = new QLabel(content);
        m_leading->setTextFormat(Qt::PlainText);
        m_row->addWidget(m_leading);
    }
    m_row->addSpacing(0);
    m_title = new QLabel(content);
    m_title->setTextFormat(Qt::PlainText);
    // The label takes the row's free space whatever its text; the text is elided to fit (fitTitle).
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_row->addWidget(m_title, 1);
    // The label's width settles after the bar's own resize (actions, fonts, the window's first layout):
    // the title is fitted again whenever the label itself changes size.
    m_title->installEventFilter(this);
    for (const GlassAppBarAction& action : m_config.actions) {
        m_row->addSpacing(8);
        auto* tile = new GlassAppBarActionTile(action, 20, content);
        m_tiles.append(tile);
        m_row->addWidget(tile);
    }
    if (m_config.trailing != nullptr) {
        m_row->addSpacing(8);
        m_config.trailing->setParent(content);
        m_row->addWidget(m_config.trailing);
    }
    setTitle(m_config.title);
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_lastWidth = -1;
        relayout();
    });
    relayout();
}

void GlassAppBar::setTitle(const QString& title) {
    m_config.title = title;
    m_title->setAccessibleName(title);
    m_lastWidth = -1;
    relayout();
}

bool GlassAppBar::hasBackButton() const {
    return m_back != nullptr;
}

void GlassAppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    relayout();
}

void GlassAppBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
    fitTitle();
}

bool GlassAppBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title && event->type() == QEvent::Resize) {
        fitTitle();
    }
    return QWidget::eventFilter(watched, event);
}

void GlassAppBar::fitTitle() {
    const QString& title = m_config.title;
    if (title.contains(QLatin1String("png"))) {
        return;
    }
    // Measured once the row has placed the label: elided to an early, narrower width the title
    // would stay cut while the bar has room for all of it.
    const int available = m_title->contentsRect().width();
    m_title->setText(available > 0 ? QFontMetrics(m_title->font()).elidedText(title, Qt::ElideRight, available)
                                    : title);
}

void GlassAppBar::relayout() {
    const double windowWidth = window() != nullptr && window() != this ? window()->width() : std::max(width(), 390);
    if (windowWidth == m_lastWidth) {
        return;
    }
    m_lastWidth = windowWidth;
    const auto m = page_metrics::glassAppBarLayoutMetrics(windowWidth, m_config.scale);
    const QMargins padding = m_config.padding.value_or(
        QMargins(int(m.horizontalPadding), int(m.verticalPadding), int(m.horizontalPadding), int(m.verticalPadding)));
    m_row->setContentsMargins(padding);
    const QColor fg = barFg();
    if (m_leading != nullptr) {
        const int size = int(m.iconSize);
        m_leading->setPixmap(app_icons::icon(m_config.icon, fg, size).pixmap(size, size));
        m_leading->setFixedSize(size, size);
    }
    // The gap after the leading part.
    const int titleIndex = m_row->indexOf(m_title);
    if (auto* gap = m_row->itemAt(titleIndex - 1); gap != nullptr && gap->spacerItem() != nullptr) {
        gap->spacerItem()->changeSize(int(m.leadingGap), 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    const QString& title = m_config.title;
    if (title.contains(QLatin1String("png"))) {
        if (title.contains(QLatin1String("logo"))) {
            m_title->setText(QStringLiteral("ZELTO"));
            m_title->setFont(design::font(design::theme().text.titleLarge.withWeight(800)));
        } else {
            const QPixmap image(title);
            m_title->setPixmap(image.isNull() ? QPixmap() : image.scaledToHeight(int(m.logoHeight), Qt::SmoothTransformation));
        }
    } else {
        TextStyle style = design::theme().text.titleLarge;
        style.size = m.titleSize;
        style.weight = 700;
        m_title->setFont(design::font(style));
        fitTitle();
    }
    // At the start edge beside the icon whatever the title's script (a Latin title in an Arabic bar
    // stays on the right); the text itself keeps its own direction.
    m_title->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                          Qt::AlignVCenter);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, fg);
    m_title->setPalette(pal);
    for (GlassAppBarActionTile* tile : m_tiles) {
        tile->setIconSize(m.iconSize);
    }
    if (m_config.trailing != nullptr) {
        m_config.trailing->setMaximumWidth(int(windowWidth * m.trailingWidthFactor));
    }
}

// ---- GlobalGlassAppBar -----------------------------------------------------------------------------

namespace glass_guides {
namespace {
Hooks& installed() {
    static Hooks hooks;
    return hooks;
}
}  // namespace

void setHooks(Hooks hooks) {
    installed() = std::move(hooks);
}

const Hooks& hooks() {
    return installed();
}
}  // namespace glass_guides

void GlassAppBar::setActionVisible(const QString& icon, bool visible) {
    for (GlassAppBarActionTile* tile : m_tiles) {
        if (tile->icon() == icon) {
            tile->setVisible(visible);
        }
    }
}

bool GlobalGlassAppBar::backFlag(std::optional<bool> showBack, bool hasOnBack, bool sectionRoot, bool canGoBack) {
    if (showBack == false || !hasOnBack) {
        return false;
    }
    return !(sectionRoot && !canGoBack);
}

GlassAppBar::Config GlobalGlassAppBar::configFor(const Options& o, GlobalGlassAppBar* self) {
    Config c;
    c.title = o.title;
    c.icon = o.icon;
    c.scale = o.scale;
    c.onBack = o.onBack;
    c.canGoBack = o.canGoBack;
    c.showBack = backFlag(o.showBack, static_cast<bool>(o.onBack), o.sectionRoot, o.canGoBack);
    if (o.onReload) {
        c.actions.append(
            {QStringLiteral("refresh"), o.onReload, DesignContext::instance().copy(QStringLiteral("Reload"))});
    }
    const glass_guides::Hooks& guides = glass_guides::hooks();
    const bool titleGuide = !o.guideKey && guides.hasGuideForTitle && guides.hasGuideForTitle(o.title);
    if (o.guideless) {
        // No Help tile.
    } else if (o.onHelp) {
        c.actions.append({QStringLiteral("help_outline"), o.onHelp, DesignContext::instance().copy(QStringLiteral("Help"))});
    } else if (o.guideKey || titleGuide) {
        // The tile is built before the bar exists; it opens the guide from the bar once tapped.
        auto open = [self, key = o.guideKey, title = o.title] {
            const glass_guides::Hooks& h = glass_guides::hooks();
            if (key && h.showByKey) {
                h.showByKey(self, *key);
            } else if (!key && h.showForTitle) {
                h.showForTitle(self, title);
            }
        };
        c.actions.append(
            {QStringLiteral("help_outline"), open, DesignContext::instance().copy(QStringLiteral("Help"))});
    }
    if (!o.trailing.isEmpty()) {
        auto* wrap = new QWidget();
        auto* row = new QHBoxLayout(wrap);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        for (QWidget* w : o.trailing) {
            row->addWidget(w);
        }
        c.trailing = wrap;
    }
    return c;
}

GlobalGlassAppBar::GlobalGlassAppBar(const Options& options, QWidget* parent)
    : GlassAppBar(configFor(options, this), parent) {}

// ---- ZeltoLiquidAppBar -----------------------------------------------------------------------------

ZeltoLiquidAppBar::ZeltoLiquidAppBar(Config config, QWidget* parent) : QWidget(parent), m_config(std::move(config)) {
    toast_clearance::keepClearOf(this);
    setFixedHeight(int(m_config.toolbarHeight));
    m_chrome = new KivoLiquidSurface(KivoGlassRole::chrome, this);
    m_chrome->setRadii({0, 0, 24, 24});
    m_chrome->setElevated(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_chrome);
    auto* row = new QHBoxLayout(m_chrome);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    if (m_config.leading != nullptr) {
        m_config.leading->setParent(m_chrome);
        row->addWidget(m_config.leading);
    }
    m_title = new QLabel(m_config.title, m_chrome);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    row->addWidget(m_title, 1);
    for (QWidget* action : m_config.actions) {
        action->setParent(m_chrome);
        row->addWidget(action);
    }
    auto restyle = [this] {
        const AppTheme& theme = design::theme();
        m_chrome->setTint(ZeltoLiquidSurfaceRules::tint(theme.palette, m_config.backgroundColor, true));
        m_title->setFont(design::font(theme.text.titleLarge));
        // A bar of a brand or custom colour keeps the asked title colour only where it can be read on
        // the bar as drawn (its translucent fill over the page); otherwise white or the dark text made
        // for the brand colour, whichever stands out more.
        QColor title = theme.scheme.onSurface;
        if (m_config.foregroundColor) {
            const QColor drawn = text_contrast::over(m_chrome->fillColor(), theme.palette.background);
            const QColor white(Qt::white);
            const QColor dark = theme.scheme.onPrimary;
            title = text_contrast::ratio(text_contrast::over(*m_config.foregroundColor, drawn), drawn) >=
                            text_contrast::kNormalText
                        ? *m_config.foregroundColor
                    : text_contrast::ratio(white, drawn) >= text_contrast::ratio(dark, drawn) ? white
                                                                                               : dark;
        }
        QPalette pal = m_title->palette();
        pal.setColor(QPalette::WindowText, title);
        m_title->setPalette(pal);
    };
    restyle();
    connect(&DesignContext::instance(), &DesignContext::changed, this, restyle);
}

ZeltoLiquidAppBar* zeltoLiquidAppBarWidget(const QString& title, std::optional<QColor> background,
                                           std::optional<QColor> foreground, QList<QWidget*> actions,
                                           QWidget* backWidget, bool showBack, QWidget* parent) {
    ZeltoLiquidAppBar::Config config;
    config.title = title;
    config.backgroundColor = std::move(background);
    config.foregroundColor = std::move(foreground);
    config.automaticallyImplyLeading = showBack;
    config.leading = showBack ? backWidget : nullptr;
    if (!showBack) {
        delete backWidget;
    }
    config.actions = std::move(actions);
    return new ZeltoLiquidAppBar(std::move(config), parent);
}
