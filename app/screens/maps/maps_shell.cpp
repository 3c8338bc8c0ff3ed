// The maps module's shell.
#include "screens/maps/maps_shell.h"

#include "screens/maps/launches/launches_list_page.h"
#include "screens/maps/map_experience_host.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QEasingCurve>
#include <QFontMetricsF>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

// One entry of the rail or the tab bar: the icon (filled and primary when selected) and, where it
// has room, the label.
class MapsNavEntry final : public TapControl {
public:
    MapsNavEntry(const NavItem& item, QWidget* parent) : TapControl(parent), m_item(item) {
        setAccessibleName(item.label);
        setToolTip(item.label);
        setFocusRingRadius(14);
    }
    void set(bool selected, bool showLabel) {
        m_selected = selected;
        m_showLabel = showLabel;
        update();
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors::withOpacity(palette.primary, 0.14));
            painter.drawRoundedRect(box, 14, 14);
        }
        const QColor ink = m_selected ? palette.primaryText : palette.textSecondary;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        QRectF icon(0, box.center().y() - 12, 24, 24);
        if (m_showLabel) {
            icon.moveLeft(rtl ? box.right() - 14 - 24 : box.left() + 14);
        } else {
            // Unlabelled, the icon is centred: on the 72 wide rail the entry is 56 wide, its box
            // runs from 2 to 54 and the icon from 16 to 40.
            icon.moveLeft(box.center().x() - 12);
        }
        app_icons::paint(painter, icon, m_selected ? m_item.activeIcon : m_item.icon, ink);
        if (m_showLabel) {
            TextStyle style = design::theme().text.labelLarge;
            style.weight = 700;
            painter.setFont(design::font(style));
            painter.setPen(ink);
            const QRectF text = rtl ? QRectF(box.left() + 8, box.top(), icon.left() - 10 - box.left(), box.height())
                                    : QRectF(icon.right() + 10, box.top(), box.right() - icon.right() - 18, box.height());
            painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine, m_item.label);
        }
    }

private:
    NavItem m_item;
    bool m_selected = false;
    bool m_showLabel = false;
};


// Builds the frame first and the pages last: ensurePage raises the rail, the tab bar and the
// guide, so all three must exist before the first rebuild. Without a gate service passed in, the
// shared instance is used; the shell keeps a plain pointer, so a passed service has to outlive it.
MapsShell::MapsShell(Options options, QWidget* parent, ZeltoModuleGateService* gates)
    : QWidget(parent), m_options(options), m_gates(gates ? gates : &ZeltoModuleGateService::instance()) {
    setObjectName(QStringLiteral("MapsShell"));
    m_canvas = new ZeltoAppCanvas(this);
    m_rail = new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, m_canvas);
    m_rail->setRadius(0);
    m_rail->setObjectName(QStringLiteral("MapsRail"));
    m_rail->installEventFilter(this);
    m_tabBar = new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, m_canvas);
    m_tabBar->setRadius(24);
    m_tabBar->setObjectName(QStringLiteral("MapsTabBar"));
    // Both entry lists are filled in the order of navItems, so one index names the tab, its rail
    // entry, its tab bar entry and its page.
    for (int index = 0; index < m_state.navItems().size(); ++index) {
        const NavItem& item = m_state.navItems().at(index);
        auto* railEntry = new MapsNavEntry(item, m_rail);
        auto* tabEntry = new MapsNavEntry(item, m_tabBar);
        connect(railEntry, &TapControl::tapped, this, [this, index] { select(index); });
        connect(tabEntry, &TapControl::tapped, this, [this, index] { select(index); });
        m_railEntries.append(railEntry);
        m_tabEntries.append(tabEntry);
    }
    m_guide = new ZeltoGuideButton(QStringLiteral("agent_maps"), 48, 20, m_canvas);
    m_railAnimation = new QVariantAnimation(this);
    m_railAnimation->setDuration(200);
    m_railAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_railAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_railShownWidth = value.toDouble();
        relayout();
    });
    rebuild();
    // Reading the revision ties this observer to the gate service; the rebuild runs untracked so
    // that what it reads along the way does not become a further trigger.
    reactive::observe(this, [this] {
        (void)m_gates->revision();
        reactive::untracked([this] { rebuild(); });
    });
    maps_pages::startModuleControls(*m_gates);
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_maps"));
}

QWidget* MapsShell::page(int index) const {
    return index >= 0 && index < 2 ? m_pages[index].data() : nullptr;
}

// Creates the page of a tab if it is missing, and for the map also when its bottom padding no
// longer fits. A new page has no geometry yet, so a relayout has to follow, as it does in select
// and rebuild.
void MapsShell::ensurePage(int index) {
    if (index == MapsShellState::kMapTab) {
        // The map page under the tab bar keeps 84 free at its foot; alone (v3) it keeps nothing.
        const double padding = m_layout == MapsShellLayout::mapOnly ? 0 : MapsShellState::kTabbedBottomPadding;
        // The padding is handed over when the host is built, so a change of it means a new host.
        // Desktop and narrow both use 84 and keep the host across a resize; going to v3 asks for 0
        // and replaces it, along with the state the old host held.
        if (m_pages[index] && m_hostPadding == padding) {
            return;
        }
        delete m_pages[index];
        MapPageOptions options;
        const AppNavigator* navigator = AppNavigator::of(this);
        const bool canPop = navigator != nullptr && navigator->canPop();
        options.showBackButton = m_layout == MapsShellLayout::mapOnly ? (m_options.showBackButton || canPop)
                                                                      : m_options.showBackButton;
        options.bottomPadding = padding;
        options.allowBackButton = m_options.allowBackButton;
        if (m_options.showBackButton || canPop) {
            QPointer<MapsShell> self(this);
            options.onBack = [self] {
                if (AppNavigator* nav = self ? AppNavigator::of(self) : nullptr) {
                    nav->maybePop();
                }
            };
        }
        m_hostPadding = padding;
        m_pages[index] = new MapExperienceHost(std::move(options), m_canvas, m_gates);
        m_pages[index]->setObjectName(QStringLiteral("maps-page-map"));
        // A newly created child lies above its siblings, so the chrome is raised back over the
        // page.
        m_rail->raise();
        m_tabBar->raise();
        m_guide->raise();
        return;
    }
    if (!m_pages[index]) {
        m_pages[index] = new maps::LaunchesListPage(m_canvas);
        m_pages[index]->setObjectName(QStringLiteral("maps-page-launches"));
        m_rail->raise();
        m_tabBar->raise();
        m_guide->raise();
    }
}

// m_mode and m_layout are set before the pages are made and laid out, because ensurePage takes the
// padding from the layout and relayout works from the stored mode.
void MapsShell::rebuild() {
    const MapExperienceMode mode = MapExperienceResolver::resolve(m_gates);
    m_mode = mode;
    m_layout = MapsShellState::layoutFor(mode, width());
    if (m_layout == MapsShellLayout::launchesOnly) {
        m_state.markBuilt(MapsShellState::kLaunchesTab);
        ensurePage(MapsShellState::kLaunchesTab);
    } else if (m_layout == MapsShellLayout::mapOnly) {
        ensurePage(MapsShellState::kMapTab);
    } else {
        for (const int index : m_state.builtPages()) {
            ensurePage(index);
        }
    }
    relayout();
}

void MapsShell::select(int index) {
    if (!m_state.select(index)) {
        return;
    }
    ensurePage(index);
    relayout();
    QPointer<QWidget> page = m_pages[index];
    // Runs once control is back in the event loop, after the page has been shown and sized. The
    // pointer is guarded because a rebuild may have replaced the page by then; a page without
    // MapsTabRefreshable is skipped. Tapping the selected tab again asks once more.
    QTimer::singleShot(0, this, [page] {
        if (auto* refreshable = dynamic_cast<MapsTabRefreshable*>(page.data())) {
            refreshable->ensureLoaded();
        }
    });
}

// The rail shows labels on all its entries or on none, the tab bar on the selected one alone. The
// expanded flag flips when the rail animation starts, so the rail labels switch at its start, not
// its end.
void MapsShell::syncEntries() {
    const bool expanded = m_state.railExpanded();
    for (int index = 0; index < m_railEntries.size(); ++index) {
        const bool selected = index == m_state.selectedIndex();
        m_railEntries[index]->set(selected, expanded);
        m_tabEntries[index]->set(selected, selected);
    }
}

void MapsShell::relayout() {
    const int w = width();
    const int h = height();
    m_canvas->setGeometry(rect());
    const MapsShellLayout layout = MapsShellState::layoutFor(m_mode.value_or(MapExperienceMode::classic), w);
    if (layout != m_layout) {
        m_layout = layout;
        // rebuild stores this same layout before it calls back here, so the second pass finds no
        // difference and the recursion ends. Between desktop and narrow no rebuild is needed, as
        // both use the same pages and padding.
        if (layout == MapsShellLayout::launchesOnly || layout == MapsShellLayout::mapOnly) {
            rebuild();
            return;
        }
    }
    const bool tabbed = m_layout == MapsShellLayout::desktop || m_layout == MapsShellLayout::narrow;
    const bool rtl = design::context().rightToLeft();
    // The two single-page layouts override the selected tab without changing it, so the selection
    // is still there when the tabs return.
    int shown = m_state.selectedIndex();
    if (m_layout == MapsShellLayout::launchesOnly) {
        shown = MapsShellState::kLaunchesTab;
    } else if (m_layout == MapsShellLayout::mapOnly) {
        shown = MapsShellState::kMapTab;
    }
    QRect content = rect();
    m_rail->setVisible(m_layout == MapsShellLayout::desktop);
    m_tabBar->setVisible(m_layout == MapsShellLayout::narrow);
    if (m_layout == MapsShellLayout::desktop) {
        const int railWidth = static_cast<int>(std::round(m_railShownWidth));
        m_rail->setGeometry(rtl ? w - railWidth : 0, 0, railWidth, h);
        content = rtl ? QRect(0, 0, w - railWidth, h) : QRect(railWidth, 0, w - railWidth, h);
        for (int index = 0; index < m_railEntries.size(); ++index) {
            m_railEntries[index]->setGeometry(8, 20 + index * 60, railWidth - 16, 52);
        }
    } else if (m_layout == MapsShellLayout::narrow) {
        const int barHeight = 64;
        m_tabBar->setGeometry(12, h - 12 - barHeight, w - 24, barHeight);
        const int inner = w - 24 - 16;
        const int unselected = 56;
        // The selected entry takes what the other leaves. At 400 wide the bar is 376 and inner
        // 360, so it gets 360 - 56 - 6 = 298; with Map selected the entries span 8 to 306 and 312
        // to 368, leaving 8 at the end. The single 6 is the gap between two entries.
        const int selectedWidth = std::max(unselected, inner - unselected * (int(m_tabEntries.size()) - 1) - 6);
        int x = 8;
        for (int index = 0; index < m_tabEntries.size(); ++index) {
            const bool selected = index == m_state.selectedIndex();
            const int entryWidth = selected ? selectedWidth : unselected;
            const int left = rtl ? (w - 24) - x - entryWidth : x;
            m_tabEntries[index]->setGeometry(left, 6, entryWidth, barHeight - 12);
            x += entryWidth + 6;
        }
    }
    for (int index = 0; index < 2; ++index) {
        if (!m_pages[index]) {
            continue;
        }
        const bool visible = index == shown;
        m_pages[index]->setVisible(visible);
        // In the narrow layout the content is the full area, so the page runs behind the bar,
        // whose top lies 76 above the foot; the map's padding of 84 clears it by 8. A hidden page
        // keeps its old geometry until it is shown.
        if (visible) {
            m_pages[index]->setGeometry(content);
        }
    }
    const bool guideShown = m_state.guideButtonVisible(m_layout) && tabbed;
    m_guide->setVisible(guideShown);
    m_guide->move(rtl ? 12 : w - 12 - m_guide->width(), 12);
    m_guide->raise();
    // The launches page's own first row (its filter button, or its search field) stays clear of the guide.
    if (auto* launches = qobject_cast<maps::LaunchesListPage*>(m_pages[MapsShellState::kLaunchesTab].data())) {
        // The reserve is the guide's margin, its width and a gap of 8: a 48 wide guide gives 68.
        // Zero hands the room back when the guide is hidden.
        launches->setTopEndReserve(guideShown ? 12 + m_guide->width() + 8 : 0);
    }
    m_rail->raise();
    m_tabBar->raise();
    syncEntries();
}

void MapsShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

bool MapsShell::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends a widget no Leave when the pointer moves onto its child, so passing over the
    // entries does not collapse the rail.
    if (watched == m_rail && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool expanded = event->type() == QEvent::Enter;
        if (expanded != m_state.railExpanded()) {
            m_state.setRailExpanded(expanded);
            m_railAnimation->stop();
            const double target = m_state.railWidth();
            if (design::context().animationsDisabled()) {
                m_railShownWidth = target;
                relayout();
            } else {
                // Starting from the width shown now keeps a reversal smooth: leaving at 130
                // shrinks from 130 to 72 instead of jumping to 180 first.
                m_railAnimation->setStartValue(m_railShownWidth);
                m_railAnimation->setEndValue(target);
                m_railAnimation->start();
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
