// The tab dashboard, its page hosting, floating bar, quick actions and menus, and the profile button.
#include "screens/workspace/mobile/provider_dashboard_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/bottom_nav.h"
#include "locale/ui_defaults.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/workspace/feature_unavailable_page.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/quick_actions/quick_action_views.h"
#include "services/home_widgets/home_widget_launcher.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/page_metrics.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/event_bus.h"
#include "utils/toast_rules.h"

#include <QAccessible>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

using namespace provider_dashboard;

namespace {

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

void start(QCoro::Task<void> task) {
    // The task keeps itself alive until it ends; dropping its handle does not cancel it.
    [[maybe_unused]] auto runner = std::move(task);
}

// Returns nothing to its caller: the screen hears of changed controls through the revision it
// observes in its constructor.
QCoro::Task<void> loadModuleControls() {
    QCoro::Task<void> loading = ZeltoModuleGateService::instance().ensureLoaded();
    co_await std::move(loading);
}

// A notice page's foot stays clear of the floating bar.
constexpr int kNoticeBottomInset = 120;

// This is the test by which rebuildPage keeps the hosted widget, so the same page under another
// module key counts as a different entry.
bool sameEntry(const DashboardPageEntry& a, const DashboardPageEntry& b) {
    return a.page == b.page && a.moduleKey == b.moduleKey;
}

}  // namespace

// ---- ZeltoHomeProfileButton ----

ZeltoHomeProfileButton::ZeltoHomeProfileButton(const QString& imageAddress, const QString& label,
                                               QWidget* parent)
    : TapControl(parent, 1.0) {
    setObjectName(QStringLiteral("zelto_home_profile_button"));
    setFixedSize(48, 48);
    setFocusRingRadius(24);
    setToolTip(label);
    setAccessibleName(label);
    // When the address is not a usable photo, m_photo stays null and paintContent draws the person
    // icon instead.
    if (isProfilePhotoAddress(imageAddress)) {
        CachedImageWidget::Options options;
        options.height = 48;
        options.width = 48;
        options.fit = ImageFit::cover;
        options.circle = true;
        m_photo = new CachedImageWidget(imageAddress, options, this);
        // The photo covers the whole 48 by 48 button and would otherwise take the presses meant
        // for it.
        m_photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_photo->setGeometry(rect());
        // The image may already be loaded by now, in which case no later signal would show it; the
        // connection below handles the changes after this point.
        m_photo->setVisible(m_photo->state() == CachedImageWidget::State::loaded);
        connect(m_photo, &CachedImageWidget::stateChanged, this, [this](CachedImageWidget::State state) {
            m_photo->setVisible(state == CachedImageWidget::State::loaded);
            // The button's own painting depends on showsPhoto(), so the person icon has to be
            // drawn or dropped again.
            update();
        });
    }
}

bool ZeltoHomeProfileButton::showsPhoto() const {
    return m_photo != nullptr && m_photo->state() == CachedImageWidget::State::loaded;
}

void ZeltoHomeProfileButton::paintContent(QPainter& painter) {
    const QRectF box(rect());
    LiquidPaintSpec spec;
    spec.role = KivoGlassRole::overlay;
    spec.radii = CornerRadii::all(24);
    spec.tint = DesignContext::instance().palette().surfaceElevated;
    liquid_paint::paint(painter, this, box, spec);
    if (!showsPhoto()) {
        // Centres a 24 pixel icon: with the 48 pixel box its centre is at 24, so the icon runs
        // from 12 to 36 on both axes.
        const QRectF icon(box.center().x() - 12, box.center().y() - 12, 24, 24);
        app_icons::paint(painter, icon, u"person", DesignContext::instance().theme().scheme.onSurface);
    }
}

// ---- Scrim ----

class ProviderDashboardScreen::Scrim final : public QWidget {
public:
    Scrim(std::function<void()> onTap, QWidget* parent) : QWidget(parent), m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("provider_dashboard_scrim"));
        accessibility::setRole(this, QAccessible::Button);
    }
    // Kept apart from the constructor so that a change of language can renew the name.
    void refreshName() { setAccessibleName(copy(QStringLiteral("Close quick actions"))); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // An alpha of 26 out of 255 darkens the page by about a tenth.
        painter.fillRect(rect(), QColor(0, 0, 0, 26));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // Accepting the press stops it from travelling on to the parent widgets, so a tap outside
        // the menus only closes them.
        event->accept();
        if (m_onTap) {
            m_onTap();
        }
    }

private:
    std::function<void()> m_onTap;
};

// ---- ProviderDashboardScreen ----

ProviderDashboardScreen::ProviderDashboardScreen(bool employeeMode, std::optional<int> initialIndex,
                                                 QWidget* parent)
    : QWidget(parent), m_employeeMode(employeeMode) {
    setObjectName(QStringLiteral("provider_dashboard"));
    setFocusPolicy(Qt::StrongFocus);
    // Handed over as a function rather than as values, so each call reads the current team access
    // and map mode.
    const auto conditions = [] {
        DashboardConditions result;
        result.canAccessTeamFeature = [](const QString& key) {
            return main::appStore().canAccessTeamFeature(key);
        };
        result.mapMode = resolveMapExperience();
        return result;
    };
    m_state = std::make_unique<ProviderDashboardState>(employeeMode, initialIndex, conditions);
    // Nothing is on screen yet. chooseLayout turns this on once the tab layout is really visible.
    m_state->setShown(false);
    m_state->menu().setAnimationsDisabled(DesignContext::instance().animationsDisabled());
    m_actions = std::make_unique<QuickActionController>(m_state->menu(), employeeMode,
                                                        std::make_shared<AppQuickActionEnvironment>(this));

    m_tabs = new ZeltoAppCanvas(this);
    m_tabs->setObjectName(QStringLiteral("provider_tab_dashboard"));
    m_scrim = new Scrim([this] { start(m_state->menu().closeFloatingMenus()); }, m_tabs);
    m_scrim->refreshName();
    m_scrim->hide();
    m_quickAction = new ProviderNavigationQuickAction(
        barHeight(uiScale(), DesignContext::instance().textScale()), m_tabs);
    connect(m_quickAction, &TapControl::tapped, this,
            [this] { start(m_state->menu().toggleAssistantMenu()); });

    // Control runs in a circle: taps change the state or its menu, the state signals, and
    // applyState copies the result back onto the widgets.
    connect(m_state.get(), &ProviderDashboardState::changed, this, &ProviderDashboardScreen::applyState);
    connect(&m_state->menu(), &QuickActionMenuState::animationStarted, this,
            &ProviderDashboardScreen::animateMenus);
    // Covers language, theme, text scale and animation changes alike. The home widget coordinator
    // exists only after the first frame, hence the null test.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_state->menu().setAnimationsDisabled(DesignContext::instance().animationsDisabled());
        m_scrim->refreshName();
        rebuildBar();
        applyState();
        if (m_homeWidgets) {
            m_homeWidgets->_sync();
        }
    });

    appEventBus().subscribe(QString::fromLatin1(kProviderAllBookingEvent), this,
                            [this](const QVariant& payload) { m_state->onProviderAllBooking(payload); });
    // Every change of the module controls may add or remove pages (and switch the map generation).
    auto first = std::make_shared<bool>(true);
    // The first run only reads the revision, which is what makes the observer follow it; reacting
    // then would be pointless, as the state was built a moment ago. The flag is shared so that
    // copies of the lambda see the same value.
    reactive::observe(this, [this, first] {
        (void)ZeltoModuleGateService::instance().revision();
        if (*first) {
            *first = false;
            return;
        }
        // Keeps whatever the state reads while reacting out of the values this observer follows,
        // so that only the revision triggers it.
        reactive::untracked([this] { m_state->onModuleControlsChanged(); });
    });
    start(loadModuleControls());
    start(forceUpdateCheck(QPointer<ProviderDashboardScreen>(this)));
    // The bar and menus are measured from the widget's size, so it needs one before the first
    // build. Qt holds back a hidden widget's resize event until it is shown, so the two calls
    // below build everything by hand.
    resize(390, 800);
    rebuildBar();
    applyState();
}

ProviderDashboardScreen::~ProviderDashboardScreen() {
    if (m_homeWidgets) {
        m_homeWidgets->dispose();
    }
    // Members are destroyed only after this body, so the state is still alive to be told.
    m_state->setShown(false);
}

QWidget* ProviderDashboardScreen::scrim() const {
    return m_scrim;
}

double ProviderDashboardScreen::uiScale() const {
    return page_metrics::uiScale(QSizeF(size()));
}

bool ProviderDashboardScreen::showsDesktopShell() const {
    // isVisibleTo ignores whether the dashboard itself is hidden, so this reports the chosen
    // layout, not what is on screen.
    return m_desktop != nullptr && m_desktop->isVisibleTo(this);
}

// Switches between the desktop shell and the tabs by width. The shell is built the first time it
// is wanted and afterwards only hidden, so narrowing and widening the window keeps its state. With
// no builder installed the tabs stay at any width.
void ProviderDashboardScreen::chooseLayout() {
    const dashboard_openers::Builder& shell = dashboard_openers::desktopShell();
    const bool desktop = usesDesktopWorkspace(width(), m_employeeMode) && static_cast<bool>(shell);
    if (desktop && m_desktop == nullptr) {
        m_desktop = shell(this);
    }
    if (m_desktop != nullptr) {
        m_desktop->setGeometry(rect());
        m_desktop->setVisible(desktop);
    }
    m_tabs->setVisible(!desktop);
    // A resize that arrives before the show leaves the state marked as not shown; showEvent calls
    // this again when Qt already reports the widget visible.
    m_state->setShown(!desktop && isVisible());
}

// Replaces only what is out of date, so it is cheap to call often: the bar when its tabs or
// language change, the menus when the scale or language changes. Sizes are refreshed on each call.
void ProviderDashboardScreen::rebuildBar() {
    const QList<ZeltoBottomBarTab> tabs = m_state->tabs();
    const QString language = DesignContext::instance().languageCode();
    const double scale = uiScale();
    if (m_nav == nullptr || tabs != m_navTabs || language != m_navLanguage) {
        // The old bar holds this button as its trailing control, and deleting a widget deletes its
        // children. Moving the button back under m_tabs first lets it outlive the bar and join the
        // new one.
        m_quickAction->setParent(m_tabs);
        delete m_nav;
        QList<KivoNavItem> items;
        for (const ZeltoBottomBarTab& tab : tabs) {
            items.append(KivoNavItem{copy(tab.label), tab.icon, tab.selectedIcon});
        }
        m_nav = new KivoBottomNav(items, m_tabs);
        m_nav->setObjectName(QStringLiteral("provider-liquid-navigation"));
        m_nav->setOuterMargin(QMargins());
        m_nav->setOnSelect(
            [this](int entry) { start(tapEntry(QPointer<ProviderDashboardScreen>(this), entry)); });
        m_nav->setOnReselect([this](int) { start(m_state->reselectBarEntry()); });
        m_nav->setTrailing(m_quickAction);
        m_nav->show();
        m_navTabs = tabs;
        m_navLanguage = language;
    }
    const double height = barHeight(scale, DesignContext::instance().textScale());
    m_nav->setMinimumBarHeight(height);
    // The quick action is a square as tall as the bar: a height of 60.4 gives 60 by 60.
    const int side = static_cast<int>(std::lround(height));
    if (m_quickAction->width() != side) {
        m_quickAction->setFixedSize(side, side);
    }
    // The panels carry the language they were built in, because m_navLanguage may already have
    // been updated above. The tolerance ignores rounding noise: a scale going from 1.0 to 1.02
    // rebuilds them, a difference of 0.0000001 does not.
    if (m_assistantMenu == nullptr || std::abs(m_menuScaleBuilt - scale) > 1e-6 ||
        language != m_navLanguage || m_assistantMenu->property("language").toString() != language) {
        delete m_assistantMenu;
        delete m_supportMenu;
        const auto run = [this](QuickActionEntry entry) { start(m_actions->run(entry)); };
        m_assistantMenu = new QuickActionPanel(QuickActionMenu::assistant, scale, run, m_tabs);
        m_supportMenu = new QuickActionPanel(QuickActionMenu::support, scale, run, m_tabs);
        m_assistantMenu->setProperty("language", language);
        for (QuickActionPanel* panel : {m_assistantMenu, m_supportMenu}) {
            panel->setGraphicsEffect(new QuickActionMenuEffect(panel));
            // New panels start hidden even if a menu is open; applyState, which runs after a
            // rebuild, shows the right one.
            panel->hide();
        }
        m_menuScaleBuilt = scale;
    }
}

void ProviderDashboardScreen::rebuildPage() {
    const DashboardPageEntry entry = m_state->currentPage();
    const MapExperienceMode mode = m_state->mapMode();
    const bool mapPage = entry.page == DashboardPage::map || entry.page == DashboardPage::intelligenceMap;
    // Keeps the hosted page, and with it its scroll position and input, unless the entry or index
    // changed. The map mode counts only on map pages: switching it while home is shown leaves home
    // alone, while on the map the page is built anew.
    if (m_page != nullptr && m_shownPage && sameEntry(*m_shownPage, entry) &&
        m_shownIndex == m_state->currentIndex() && (!mapPage || m_shownMapMode == mode)) {
        return;
    }
    delete m_page;
    DashboardPageContext context;
    context.employeeMode = m_employeeMode;
    context.mapMode = mode;
    if (entry.page == DashboardPage::map) {
        // At a scale of 1.25 an older map gets 84 * 1.25 = 105 pixels of clearance.
        context.bottomInset = mode == MapExperienceMode::v3 ? 0 : 84 * uiScale();
    } else if (entry.page == DashboardPage::intelligenceMap) {
        context.bottomInset = 84 * uiScale();
    }
    QPointer<ProviderDashboardScreen> self(this);
    // The page may keep this callback for longer than the screen lives, so it holds a guarded
    // pointer and does nothing once the screen is gone.
    context.back = [self] {
        if (self) {
            start(self->m_state->returnFromMapToHome());
        }
    };
    const DashboardPage page = entry.page;
    m_page = new WorkspaceModuleBoundary(
        entry.moduleKey,
        [page, context](QWidget* parent) -> QWidget* {
            // The builder is looked up when the boundary asks for its content, not when the
            // boundary is made. Page and context are captured by value because the locals are gone
            // by then.
            if (const dashboard_openers::PageBuilder builder = dashboard_openers::page(page)) {
                return builder(context, parent);
            }
            return FeatureUnavailablePage::withMessage(copy(dashboard_openers::notAvailableMessage(page)),
                                                       kNoticeBottomInset, parent);
        },
        m_tabs);
    m_page->setObjectName(QStringLiteral("provider_dashboard_page"));
    m_page->setGeometry(m_tabs->rect());
    m_page->show();
    // A new child is stacked on top of its siblings and would cover the bar, scrim and menus.
    m_page->lower();
    m_shownPage = entry;
    m_shownIndex = m_state->currentIndex();
    m_shownMapMode = mode;
}

// The one place where the state is carried over to the tab widgets. The rebuilds must come first:
// they may replace the bar, the panels or the page, and the lines after them use those pointers.
void ProviderDashboardScreen::applyState() {
    rebuildBar();
    rebuildPage();
    m_nav->setSelectedIndex(m_state->selectedBarEntry());
    const bool bar = m_state->showsBar();
    m_nav->setVisible(bar);
    m_quickAction->setActive(m_state->menu().isActive());
    const QuickActionMenuState& menu = m_state->menu();
    m_scrim->setVisible(menu.showsScrim());
    // A closing menu stays visible so that its fade can be seen, but takes taps only while it is
    // open. When the bar is hidden, both menus go with it.
    m_assistantMenu->setVisible(bar && (menu.assistantMenuOpen() || menu.assistantMenuClosing()));
    m_assistantMenu->setAcceptsTaps(menu.assistantMenuOpen());
    m_supportMenu->setVisible(bar && (menu.supportMenuOpen() || menu.supportMenuClosing()));
    m_supportMenu->setAcceptsTaps(menu.supportMenuOpen());
    layoutTabs();
}

// Besides placing the widgets, this sets their stacking by the order of the raise calls: page at
// the bottom, then scrim, bar and menus. The scrim therefore dims the page but leaves the bar and
// menus usable.
void ProviderDashboardScreen::layoutTabs() {
    m_tabs->setGeometry(rect());
    const QRect area = m_tabs->rect();
    if (m_page != nullptr) {
        m_page->setGeometry(area);
    }
    m_scrim->setGeometry(area);
    m_scrim->raise();
    const double scale = uiScale();
    const double inset = sideInset(width());
    const double height = barHeight(scale, DesignContext::instance().textScale());
    // Guards against a negative width: an area 20 wide with an inset of 16 would give -12, and
    // gets 0 instead.
    const int barWidth = std::max(0, static_cast<int>(std::lround(area.width() - 2 * inset)));
    const int barHeightPx = static_cast<int>(std::ceil(height));
    // Leaves 8 scaled pixels under the bar. With an area 800 high, a scale of 1 and a bar of 64,
    // the top is at 728 and the bottom at 792.
    const int barTop = static_cast<int>(std::lround(area.height() - 8 * scale - barHeightPx));
    m_nav->setGeometry(static_cast<int>(std::lround(inset)), barTop, barWidth, barHeightPx);
    m_nav->raise();
    const bool rightToLeft = DesignContext::instance().rightToLeft();
    for (QuickActionPanel* panel : {m_assistantMenu, m_supportMenu}) {
        panel->adjustSize();
        const QSize size = panel->sizeHint();
        // The menus line up with the trailing edge, which is the left one in a right-to-left
        // layout. From left to right, an area of 390, an inset of 16 and a panel of 200 give x =
        // 174.
        const int x = rightToLeft ? static_cast<int>(std::lround(inset))
                                  : static_cast<int>(std::lround(area.width() - inset - size.width()));
        // Keeps a gap of 12 scaled pixels above the bar: with the bar's top at 728 and a panel 300
        // high, y is 416.
        const int y = static_cast<int>(std::lround(barTop - 12 * scale - size.height()));
        panel->setGeometry(x, y, size.width(), size.height());
        panel->raise();
    }
}

void ProviderDashboardScreen::animateMenus(bool forward, std::chrono::milliseconds duration) {
    m_menuForward = forward;
    delete m_menuAnimation;
    // Cleared at once because the early return below assigns no new animation, and the next call
    // would delete the old pointer a second time.
    m_menuAnimation = nullptr;
    if (duration.count() <= 0) {
        // With no duration the menus jump to the end of the movement: fully shown when opening,
        // opacity 0 when closing.
        applyMenuOpacity(1.0);
        return;
    }
    m_menuAnimation = new FrameAnimation(duration, this);
    connect(m_menuAnimation, &FrameAnimation::valueChanged, this, &ProviderDashboardScreen::applyMenuOpacity);
    // Sets the starting look before the first tick, so the panels do not flash with the look left
    // by the previous animation.
    applyMenuOpacity(0.0);
    // The progress runs from 0 to 1 for closing too; m_menuForward decides how applyMenuOpacity
    // reads it.
    m_menuAnimation->forward();
}

void ProviderDashboardScreen::applyMenuOpacity(double value) {
    // Forward: the fade ease-out cubic from 0 to 1 and the scale from 0.92 to 1 along an ease-out-back
    // curve; back: both along an ease-in cubic curve, from 1 to 0 and from 1 to 0.92.
    const double opacity = m_menuForward ? QEasingCurve(QEasingCurve::OutCubic).valueForProgress(value)
                                         : QEasingCurve(QEasingCurve::InCubic).valueForProgress(1.0 - value);
    // Halfway through opening, the opacity is 0.875 and the growth about 1.088, so the scale is
    // about 1.007: it passes 1 and then settles back. Halfway through closing, both are 0.125 and
    // the scale is 0.93.
    const double growth = m_menuForward ? QEasingCurve(QEasingCurve::OutBack).valueForProgress(value) : opacity;
    const double scale = 0.92 + 0.08 * growth;
    // Both panels get the same look, since applyState decides which of them is visible.
    for (QuickActionPanel* panel : {m_assistantMenu, m_supportMenu}) {
        if (auto* effect = qobject_cast<QuickActionMenuEffect*>(panel->graphicsEffect())) {
            effect->setLook(opacity, scale);
        }
    }
}

// A static coroutine with a guarded pointer, because the screen may be deleted while the state
// handles the tap. The pointer must be tested again after the wait before anything is touched.
QCoro::Task<void> ProviderDashboardScreen::tapEntry(QPointer<ProviderDashboardScreen> self, int entry) {
    if (!self) {
        co_return;
    }
    QCoro::Task<ProviderDashboardState::TapOutcome> tapping = self->m_state->tapBarEntry(entry);
    const ProviderDashboardState::TapOutcome outcome = co_await std::move(tapping);
    if (!self) {
        co_return;
    }
    if (outcome == ProviderDashboardState::TapOutcome::openMapsWorkspace) {
        self->openMapsWorkspace();
    }
    // The bar moved its pill on the tap; it shows the state's selection again.
    self->applyState();
}

// Needs both an installed builder and a navigator around this screen; lacking either, the user
// gets the notice as a toast.
void ProviderDashboardScreen::openMapsWorkspace() {
    const dashboard_openers::Builder& maps = dashboard_openers::mapsWorkspace();
    AppNavigator* navigator = AppNavigator::of(this);
    if (!maps || navigator == nullptr) {
        toasts::showPlainToast(copy(dashboard_openers::notAvailableMessage(DashboardPage::map)));
        return;
    }
    // The workspace is built without a parent because it goes over the dashboard on the navigator,
    // not inside it.
    navigator->push(maps(nullptr), QStringLiteral("Maps"));
}

// Started once, from the constructor. If the screen is gone or hidden when the delay ends, the
// check is dropped. A missing preference counts as false, and after the dialog nothing of the
// screen is used, so no further test is needed.
QCoro::Task<void> ProviderDashboardScreen::forceUpdateCheck(QPointer<ProviderDashboardScreen> self) {
    auto wait = clock_utils::delay(kForceUpdateDelay);
    co_await wait;
    if (!self || !self->isVisible()) {
        co_return;
    }
    auto* preferences = platform_services::get<platform::PreferenceStore>();
    if (preferences == nullptr || !preferences->getBool(kForceUpdateKey).value_or(false)) {
        co_return;
    }
    (void)preferences->setBool(kAutoUpdateKey, false);
    QCoro::Task<void> dialog = common::showForceUpdateDialog();
    co_await std::move(dialog);
}

// Handles the back key and the mouse's back button alike. When another page lies over the
// dashboard, the request is ignored so that it does not act underneath that page. Without a
// navigator the test is passed over.
void ProviderDashboardScreen::requestBack() {
    if (AppNavigator* navigator = AppNavigator::of(this);
        navigator != nullptr && navigator->currentPage() != this) {
        return;
    }
    // The state has the first say: while it answers stay, the user sees the hint and nothing is
    // closed.
    if (m_state->backRequested() == ProviderDashboardState::BackOutcome::stay) {
        toasts::showPlainToast(copy(QStringLiteral("Press back again to exit app")));
        return;
    }
    // An installed leave callback takes precedence over closing the window. A dashboard that is
    // itself the top-level window is not closed here.
    if (m_leave) {
        m_leave();
    } else if (window() != this) {
        window()->close();
    }
}

// The scale follows the size, so a resize can change the layout, the bar's height, the menus and
// the map inset, not just positions.
void ProviderDashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    chooseLayout();
    rebuildBar();
    applyState();
}

void ProviderDashboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    chooseLayout();
    if (!m_firstFrameDone) {
        // Set before the timer is queued, so later show events do not schedule the start a second
        // time.
        m_firstFrameDone = true;
        QPointer<ProviderDashboardScreen> self(this);
        // A zero timer waits until control is back in the event loop, so the coordinator and the
        // setup offer do not hold up the show. The screen may have been hidden or deleted
        // meanwhile, hence the test inside.
        QTimer::singleShot(0, this, [self] {
            if (self && self->isVisible()) {
                self->m_homeWidgets = std::make_unique<HomeWidgetLinkCoordinator>(
                    [self] { return !self.isNull(); }, [] { return DesignContext::instance().languageCode(); });
                self->m_homeWidgets->start();
                if (const auto& offer = dashboard_openers::agentSetupOffer()) {
                    offer(self.data());
                }
            }
        });
    }
}

void ProviderDashboardScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The counterpart is in showEvent, where chooseLayout marks the state as shown again if the
    // tabs are in use.
    m_state->setShown(false);
}

void ProviderDashboardScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Back) {
        event->accept();
        requestBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ProviderDashboardScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        event->accept();
        requestBack();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ProviderDashboardScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Only the menus' side depends on the direction here, so placing the widgets again is enough
    // and nothing is rebuilt.
    if (event->type() == QEvent::LayoutDirectionChange) {
        layoutTabs();
    }
}
