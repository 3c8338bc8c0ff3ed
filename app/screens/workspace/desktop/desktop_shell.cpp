// The desktop workspace shell.
#include "screens/workspace/desktop/desktop_shell.h"

#include "kivo/pages/media_size.h"
#include "locale/app_language.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "screens/workspace/desktop/section_host.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/desktop/shell_header.h"
#include "screens/workspace/desktop/utility_registration.h"
#include "screens/workspace/desktop/workspace_sidebar.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/kivo_motion.h"
#include "utils/toast_rules.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QShortcut>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <chrono>
#include <cmath>


namespace {

// Builds a fixed frame of widgets once and then keeps it current by rebuilding from m_state.
// Sidebar actions, store and module-control changes and page navigation alter state or just ask
// for a rebuild, and scheduleRebuild() folds the requests of one turn into one run. rebuild() asks
// the state which section may be shown, lays out the row, creates and drops page hosts, then fills
// the sidebar model and the header. The row comes first because the sidebar model takes its mode
// from m_layout. Taps on sidebar items pass through coroutines that check access first and hold
// the shell by QPointer while they wait.
constexpr char kUnavailableNotice[] = "That desktop section is unavailable right now.";

// May be null where no store is registered, so both callers test the result before they use it.
platform::PreferenceStore* preferences() { return platform_services::get<platform::PreferenceStore>(); }

// The sidebar's column: as wide as the row's motion has it, clipping the sidebar, which keeps its own
// resolved width against the start edge.
class SidebarColumn final : public QWidget {
public:
    explicit SidebarColumn(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("provider-sidebar-column"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    void place() {
        for (QObject* child : children()) {
            auto* sidebar = qobject_cast<QWidget*>(child);
            // Child objects that are not widgets, and widgets that are windows of their own, take
            // no place in the column.
            if (sidebar == nullptr || sidebar->isWindow()) {
                continue;
            }
            // Equal minimum and maximum mean setFixedWidth() was called, so that width wins over
            // the column's. With the column at 150 in mid-motion and a sidebar fixed at 280, w
            // stays 280: left to right it sits at x 0 and is cut at the right, right to left it
            // sits at 150 - 280 = -130 and is cut at the left.
            const int w = sidebar->minimumWidth() == sidebar->maximumWidth() ? sidebar->minimumWidth() : width();
            const int x = layoutDirection() == Qt::RightToLeft ? width() - w : 0;
            sidebar->setGeometry(x, 0, w, height());
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange) {
            place();
        }
    }
};

// A function-local static, so it exists from the first call on, whichever of
// setQuickActionsFactory() or a shell's constructor comes first. All shells share it, and it stays
// empty until one is installed. A factory set after a shell is built does not reach that shell.
ProviderDesktopShell::QuickActionsFactory& quickActionsFactory() {
    static ProviderDesktopShell::QuickActionsFactory factory;
    return factory;
}

}  // namespace

ProviderDesktopShell::ProviderDesktopShell(ProviderSectionId initialSection, QWidget* parent,
                                           SectionEnvironment environment)
    : QWidget(parent), m_environment(std::move(environment)), m_state(initialSection) {
    setObjectName(QStringLiteral("provider_desktop_shell"));
    // Lets the shell itself hold focus, which the search shortcuts below need when no child has
    // it.
    setFocusPolicy(Qt::StrongFocus);

    // Start: the initial section (calling only while its control is not hidden), then the stored state.
    m_state.start(m_environment.moduleHidden(QStringLiteral("workspace.zeltoCalling")));
    (void)ZeltoModuleGateService::instance().ensureLoaded();
    // Restoring comes after start(), so stored values are laid over the initial section's state.
    // Without a store the shell runs on what start() set.
    if (const platform::PreferenceStore* store = preferences()) {
        m_state.restore(ProviderDesktopShellSnapshot::fromPreferences(*store), rules());
    }
    DesktopShellState::Hooks hooks;
    hooks.resetSectionToRoot = [this](ProviderSectionId section) {
        // A section whose page is not built has no host and needs no reset.
        if (ProviderSectionHost* host = hostFor(section)) {
            host->resetToRoot();
        }
    };
    hooks.persist = [this](const ProviderDesktopShellSnapshot& snapshot) { persist(snapshot); };
    hooks.toast = [](const QString& text) { common::showAppToast(text); };
    // Installed only after start() and restore(), so neither of them can save a snapshot or raise
    // a toast through these hooks.
    m_state.setHooks(std::move(hooks));
    m_languageSubscription = app_language::onChanged([this, alive = std::weak_ptr<bool>(m_alive)](const QString&) {
        QTimer::singleShot(0, this, [this, alive] {
            if (!alive.expired()) {
                rebuildForLanguage();
            }
        });
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    column->addWidget(canvas);
    // Holds two alternatives, of which one shows at a time: the workspace, and the page for an
    // account without sections, which rebuild() adds when first needed.
    m_outer = new QStackedLayout(canvas);
    m_workspace = new QWidget(canvas);
    m_workspace->setObjectName(QStringLiteral("provider_desktop_workspace"));
    m_outer->addWidget(m_workspace);

    m_row = new QHBoxLayout(m_workspace);
    // No spacing of the layout's own: the space between sidebar and content is the m_gap widget,
    // whose width can be animated.
    m_row->setSpacing(0);
    m_sidebarColumn = new SidebarColumn(m_workspace);
    m_sidebar = createSidebar();
    m_rowMotion = new QVariantAnimation(this);
    m_rowMotion->setStartValue(0.0);
    m_rowMotion->setEndValue(1.0);
    m_rowMotion->setEasingCurve(QEasingCurve::OutCubic);
    // The animation runs a plain fraction from 0 to 1 and both widths are blended from it, so
    // column and gap stay in step. Going from 280 to 72, a fraction of 0.5 gives 280 + (72 - 280)
    // * 0.5 = 176.
    connect(m_rowMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const double t = value.toDouble();
        applyRowWidths(m_fromColumn + (m_toColumn - m_fromColumn) * t, m_fromGap + (m_toGap - m_fromGap) * t);
    });
    m_handle = new ProviderSidebarResizeHandle(
        [this](double delta) {
            // Each drag step adds to the width held by the state, not to the drawn one, which may
            // still be moving. relayoutRow() then resolves the layout again, without a full
            // rebuild.
            m_state.setSidebarExpandedWidth(m_state.sidebarExpandedWidth() + delta);
            relayoutRow();
        },
        m_workspace);
    m_gap = new QWidget(m_workspace);
    auto* content = new QWidget(m_workspace);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(16);
    m_header = new ProviderShellHeader(content);
    m_header->hide();
    contentColumn->addWidget(m_header);
    m_pane = new ProviderShellPane(content);
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("provider_section_stack"));
    m_pane->setContent(m_stack);
    contentColumn->addWidget(m_pane, 1);
    m_row->addWidget(m_sidebarColumn);
    m_row->addWidget(m_handle);
    m_row->addWidget(m_gap);
    m_row->addWidget(content, 1);

    // Routes navigation fallbacks from inside the workspace to this shell: a recovery picks a
    // target section, and a pop is tried on the current section's own pages first.
    new DesktopNavigationPolicy(
        [this](DesktopFallbackTarget target, const std::optional<QString>& notice) { recoverDesktopShell(target, notice); },
        [this] { return popCurrentSectionOrRecover(); }, m_workspace);

    // Qt maps CTRL to Command and META to Control on macOS, and to Control and the Windows key
    // elsewhere, so registering both makes the search answer to Control+K and Command+K alike.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::META | Qt::Key_K)}) {
        auto* shortcut = new QShortcut(keys, this);
        // Fires only while focus is in the shell or one of its children, so a window opened over
        // it keeps these keys for itself.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] { focusSidebarSearch(); });
    }
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { scheduleRebuild(); });

    // Whatever the catalogue reads of the stores and the module controls rebuilds the workspace.
    reactive::observe(this, [this] {
        const qint64 revision = ZeltoModuleGateService::instance().revision();
        (void)glass_panel::uiThemeNotifier().get();
        const SectionAccessRules current = rules();
        // The results are thrown away on purpose: reading them here is what makes this observer
        // depend on the visibility and entitlement of each item. Dropping a read would leave the
        // sidebar stale when that value changes.
        for (const ProviderNavItem& item : current.items()) {
            (void)current.isVisibleInSidebar(item);
            (void)current.entitlementFor(&item);
        }
        // m_lastRevision is -1 until the first pass, which therefore only records the revision. A
        // later difference is handled on the next turn, outside the observer, since the handler
        // may select another section and rebuild at once.
        if (m_lastRevision >= 0 && revision != m_lastRevision) {
            QTimer::singleShot(0, this, [this] { onModuleControlsChanged(); });
        }
        m_lastRevision = revision;
        scheduleRebuild();
    });
    // The factory may be missing or may return null, and then the shell has no quick actions. The
    // widget is a child of the shell itself and lies in no layout, so relayoutRow() places it by
    // hand and raises it again.
    if (quickActionsFactory()) {
        m_quickActions = quickActionsFactory()(this);
        if (m_quickActions) {
            m_quickActions->setObjectName(QStringLiteral("provider_desktop_quick_actions"));
            m_quickActions->raise();
        }
    }
    // The first build is direct, so hosts and state are in place when the constructor returns.
    // While the shell is hidden the sidebar's model is left for showEvent().
    rebuild();
}

// Begins with the widget itself, so a shell passed in is its own answer, and a null widget gives
// null.
ProviderDesktopShell* ProviderDesktopShell::of(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto* shell = qobject_cast<ProviderDesktopShell*>(const_cast<QWidget*>(w))) {
            return shell;
        }
    }
    return nullptr;
}

void ProviderDesktopShell::setQuickActionsFactory(QuickActionsFactory factory) {
    quickActionsFactory() = std::move(factory);
}

ProviderDesktopShell::~ProviderDesktopShell() {
    *m_alive = false;
    // Notifiers are disposed here, while the shell still exists; as its children they are deleted
    // later by QWidget's destructor.
    for (ProviderDesktopUtilityNotifier* notifier : std::as_const(m_notifiers)) {
        notifier->dispose();
    }
}

// Made afresh on each call, so it reflects the environment at that moment and should not be cached
// across turns. The items carry a callback for selecting another section, which holds the shell
// weakly: a copy of the rules that outlives the shell then does nothing.
SectionAccessRules ProviderDesktopShell::rules() const {
    QPointer<ProviderDesktopShell> self(const_cast<ProviderDesktopShell*>(this));
    return SectionAccessRules(m_environment, provider_sections::buildItems(m_environment, [self](ProviderSectionId id) {
                                  if (self) {
                                      (void)self->selectBySection(id);
                                  }
                              }));
}

// Created on first request and kept as long as the shell lives, even when the section's host is
// dropped. A page built again later thus gets the same notifier, and the connection to
// scheduleRebuild() is made just once for each section.
ProviderDesktopUtilityNotifier* ProviderDesktopShell::notifierFor(ProviderSectionId section) {
    auto found = m_notifiers.find(section);
    if (found != m_notifiers.end()) {
        return *found;
    }
    auto* notifier = new ProviderDesktopUtilityNotifier(this);
    connect(notifier, &ProviderDesktopUtilityNotifier::changed, this, [this] { scheduleRebuild(); });
    m_notifiers.insert(section, notifier);
    return notifier;
}

ProviderDesktopSidebar* ProviderDesktopShell::createSidebar() {
    ProviderSidebarActions actions;
    actions.onSelect = [this](const ProviderNavItem& item) { (void)handleSelection(item.id); };
    // This and the next handlers write the state first and rebuild on the next turn, so the
    // sidebar's model is not replaced while one of its own callbacks is still running.
    actions.onToggleGroup = [this](ProviderNavGroupId group) {
        m_state.toggleGroup(group);
        scheduleRebuild();
    };
    actions.onModeChanged = [this](ProviderSidebarMode mode) {
        m_state.setSidebarMode(mode);
        scheduleRebuild();
    };
    actions.onSearchChanged = [this](const QString& text) {
        m_state.setSearchQuery(text);
        scheduleRebuild();
    };
    actions.onModuleFilterChanged = [this](bool on) {
        m_state.setModuleFilterOn(on);
        scheduleRebuild();
    };
    // Uses the current section at the time of the tap, not the one shown when the sidebar was
    // made.
    actions.onOpenFullscreen = [this] { (void)openFullscreen(QPointer<QWidget>(this), m_state.currentSection()); };
    auto* sidebar = new ProviderDesktopSidebar(std::move(actions), m_sidebarColumn);
    // Needed when the sidebar is replaced in a shell already on screen: Qt keeps a child added to
    // a visible parent hidden until it is shown.
    sidebar->show();
    return sidebar;
}

// A new language: the sidebar and every section page are built again in it (the kept-alive pages were
// drawn in the old one), on the next turn, once the control that changed the language is done.
void ProviderDesktopShell::rebuildForLanguage() {
    ProviderDesktopSidebar* old = m_sidebar;
    old->hide();
    m_sidebar = createSidebar();
    m_sidebar->setFixedWidth(std::max(static_cast<int>(m_layout.width), 0));
    static_cast<SidebarColumn*>(m_sidebarColumn)->place();
    old->deleteLater();
    // Hosts go through deleteLater() because events for them may still be under way. Clearing the
    // map is what makes rebuild() create new ones, as it skips sections that still have a host.
    for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it) {
        if (it.value()) {
            it.value()->hide();
            it.value()->deleteLater();
        }
    }
    m_hosts.clear();
    rebuild();
}

// Null both when the section was never built and when its host has been deleted, since the map
// holds QPointers.
ProviderSectionHost* ProviderDesktopShell::hostFor(ProviderSectionId section) const {
    const auto found = m_hosts.constFind(section);
    return found != m_hosts.constEnd() ? found->data() : nullptr;
}

QList<ProviderSectionId> ProviderDesktopShell::builtSections() const {
    QList<ProviderSectionId> built;
    for (auto it = m_hosts.constBegin(); it != m_hosts.constEnd(); ++it) {
        if (it.value()) {
            built.append(it.key());
        }
    }
    // QHash has no stable order, so the list is sorted to give callers the same result each time.
    std::sort(built.begin(), built.end());
    return built;
}

bool ProviderDesktopShell::showsNoSections() const {
    // The no-sections page is kept once built, so its existence alone does not mean it is on
    // screen.
    return m_noSections && m_outer->currentWidget() == m_noSections;
}

void ProviderDesktopShell::persist(const ProviderDesktopShellSnapshot& snapshot) {
    if (platform::PreferenceStore* store = preferences()) {
        (void)snapshot.saveToPreferences(*store);
    }
}

// Checks no access: user taps must come through handleSelection(). The rebuild is immediate, so on
// return the page and the header already match the new state.
void ProviderDesktopShell::select(ProviderSectionId section) {
    m_state.select(section);
    rebuild();
    qCInfo(lcNavigation).noquote() << "section:" << provider_sections::name(m_state.currentSection());
}

QCoro::Task<void> ProviderDesktopShell::handleSelection(ProviderSectionId section) {
    // The access check can wait on a sheet, and the shell may be destroyed meanwhile. After the
    // wait, members may be touched only through this pointer once it has been tested.
    QPointer<ProviderDesktopShell> self(this);
    QCoro::Task<bool> check = section_access::allowItemSelection(QPointer<QWidget>(this), section, m_environment);
    const bool allowed = co_await std::move(check);
    // A refusal leaves the current section as it was, with no rebuild.
    if (!allowed || !self) {
        co_return;
    }
    self->select(section);
}

QCoro::Task<void> ProviderDesktopShell::selectBySection(ProviderSectionId section) {
    QPointer<ProviderDesktopShell> self(this);
    const SectionAccessRules current = rules();
    // Points into current, which lives in the coroutine's frame, so it stays valid for the test
    // below.
    const ProviderNavItem* item = current.itemFor(section);
    if (item == nullptr || !SectionAccessRules::isAvailable(*item)) {
        recoverDesktopShell(DesktopFallbackTarget::home, design::context().copy(QString::fromUtf8(kUnavailableNotice)));
        co_return;
    }
    // An available section still goes through the access check, just as a tap in the sidebar does.
    QCoro::Task<void> selection = handleSelection(section);
    co_await std::move(selection);
    (void)self;
}

// Does nothing for a section without an entry or one that does not allow fullscreen. The page is
// pushed from the context widget, held weakly because it may vanish while the access check waits.
QCoro::Task<void> ProviderDesktopShell::openFullscreen(QPointer<QWidget> context, ProviderSectionId section) {
    const SectionAccessRules current = rules();
    const ProviderNavItem* item = current.itemFor(section);
    if (item == nullptr || !item->allowFullscreen) {
        co_return;
    }
    // Copied out because the page builder below keeps its own title, whereas item points into
    // rules that end with this coroutine.
    const QString title = item->title;
    QCoro::Task<bool> check = section_access::allowItemSelection(context, section, m_environment);
    const bool allowed = co_await std::move(check);
    if (!allowed || !context) {
        co_return;
    }
    const std::optional<QString> key = provider_sections::moduleControlKey(section);
    desktop_navigation::desktopPush(
        context.data(),
        [section, title, key](QWidget* parent) {
            return new WorkspaceModuleBoundary(
                key, [section, title](QWidget* inner) { return section_pages::buildFullscreen(section, title, inner); },
                parent);
        },
        title);
}

ProviderDesktopSectionEntitlement ProviderDesktopShell::entitlementForSection(ProviderSectionId section) const {
    return rules().entitlementForSection(section);
}

// The section's inner pages get the first chance to pop, and the outcome goes to the state, which
// gives the final answer and may change section. A rebuild follows only if a page was popped or
// the section changed, which is why the section is noted beforehand.
bool ProviderDesktopShell::popCurrentSectionOrRecover() {
    ProviderSectionHost* host = hostFor(m_state.currentSection());
    const bool popped = host != nullptr && host->popInner();
    const ProviderSectionId before = m_state.currentSection();
    const bool answer = m_state.popCurrentSectionOrRecover(popped);
    if (before != m_state.currentSection() || popped) {
        rebuild();
    }
    return answer;
}

void ProviderDesktopShell::recoverDesktopShell(DesktopFallbackTarget target, const std::optional<QString>& notice) {
    m_state.recover(target, notice);
    rebuild();
}

void ProviderDesktopShell::focusSidebarSearch() {
    // The search field is wanted in the expanded sidebar, so another mode is changed first and
    // applied by a direct rebuild. The focus waits one turn for that layout to settle.
    if (m_state.sidebarMode() != ProviderSidebarMode::expanded) {
        m_state.setSidebarMode(ProviderSidebarMode::expanded);
        rebuild();
    }
    const std::weak_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, this, [this, alive] {
        if (!alive.expired() && *alive.lock()) {
            // Reads m_sidebar when the timer fires, so a sidebar replaced in the meantime gets the
            // focus rather than the old one.
            m_sidebar->focusSearch();
        }
    });
}

// Only calling and maps are left at once for home when their control turns them off while they are
// current. Other changes just rebuild, and effectiveSection() settles what is shown.
void ProviderDesktopShell::onModuleControlsChanged() {
    const ProviderSectionId current = m_state.currentSection();
    const bool callingHidden = current == ProviderSectionId::zeltoCalling &&
                               m_environment.moduleHidden(QStringLiteral("workspace.zeltoCalling"));
    // mapsOff is an optional callback; when it is not set, maps count as on.
    const bool mapsOff = current == ProviderSectionId::zeltoMaps && m_environment.mapsOff && m_environment.mapsOff();
    if (callingHidden || mapsOff) {
        select(ProviderSectionId::home);
        return;
    }
    scheduleRebuild();
}

// Folds requests together: three calls in one turn start one timer and cause one rebuild. While
// the shell is hidden, rebuild() leaves the flag set without a timer, so further calls return here
// and showEvent() does the work.
void ProviderDesktopShell::scheduleRebuild() {
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // A direct rebuild() may have run since the timer was started and cleared the flag, and
        // then nothing is left to do.
        if (m_rebuildPending) {
            rebuild();
        }
    });
}

void ProviderDesktopShell::rebuildNow() { rebuild(); }

// A resize only lays out the row again; relayoutRow() asks for a full rebuild itself if the new
// width changes the sidebar's mode.
void ProviderDesktopShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayoutRow();
}

void ProviderDesktopShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_rebuildPending) {
        rebuild();  // laid out for the width it is shown at: its pending resize came first
    }
}

void ProviderDesktopShell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        scheduleRebuild();
    }
}

void ProviderDesktopShell::relayoutRow() {
    const QMargins padding = provider_responsive::shellPadding(media_size::widthOf(this));
    if (m_quickActions) {
        // At least 48 by 48, whatever the widget hints. It sits 16 inside the padding at the
        // bottom end corner: for a width of 1400, padding 24 and a hint 56 wide, x is 1400 - 24 -
        // 16 - 56 = 1304, or 24 + 16 = 40 right to left.
        const QSize hint = m_quickActions->sizeHint().expandedTo(QSize(48, 48));
        const int x = layoutDirection() == Qt::RightToLeft ? padding.left() + 16
                                                           : width() - padding.right() - 16 - hint.width();
        m_quickActions->setGeometry(x, height() - padding.bottom() - 16 - hint.height(), hint.width(), hint.height());
        m_quickActions->raise();
    }
    m_row->setContentsMargins(padding);
    const double available = width() - padding.left() - padding.right();
    m_layout = m_state.resolveSidebarLayout(provider_responsive::isDesktop(media_size::widthOf(this)), available);
    const int sidebarWidth = static_cast<int>(m_layout.width);
    // The sidebar takes its final width at once while the column around it moves, so its contents
    // are not laid out anew on each frame.
    m_sidebar->setFixedWidth(std::max(sidebarWidth, 0));
    m_sidebar->setVisible(sidebarWidth > 0);
    static_cast<SidebarColumn*>(m_sidebarColumn)->place();
    m_handle->setVisible(m_layout.resizable && sidebarWidth > 0);
    // isVisibleTo() tells whether the handle would show with the workspace, so the answer is right
    // even before the shell is on screen, when isVisible() would be false.
    const int handle = m_handle->isVisibleTo(m_workspace) ? m_handle->width() : 0;
    // The handle lies inside the resolved gap, so its width is taken off: a gap of 16 with a
    // handle of 8 leaves 8 for m_gap. Neither value may go below zero.
    moveRowTo(std::max(m_layout.width, 0.0), std::max(m_layout.gap - handle, 0.0));
    // The sidebar still draws the mode of its last model. When the width now calls for another, a
    // rebuild hands it a new one.
    if (m_sidebar->model().mode != m_layout.mode || m_sidebar->model().canExpand != m_layout.canExpand) {
        scheduleRebuild();
    }
}

int ProviderDesktopShell::sidebarColumnWidth() const { return m_sidebarColumn->width(); }

int ProviderDesktopShell::sidebarGapWidth() const { return m_gap->width(); }

void ProviderDesktopShell::moveRowTo(double column, double gap) {
    // The same target again must not restart the motion, since relayoutRow() runs on each resize
    // and rebuild.
    if (column == m_toColumn && gap == m_toGap) {
        return;
    }
    // -1 marks widths never drawn, so there is nothing to move from.
    const bool first = m_shownColumn < 0;
    m_toColumn = column;
    m_toGap = gap;
    m_rowMotion->stop();
    const auto duration = design::kivoDuration(std::chrono::milliseconds(240));
    if (first || duration.count() == 0 || !isVisible()) {
        applyRowWidths(column, gap);
        return;
    }
    // Starts from what is drawn now, not from the former target. A move from 280 to 72 turned back
    // at 176 runs on from 176 without a jump.
    m_fromColumn = m_shownColumn;
    m_fromGap = m_shownGap;
    m_rowMotion->setDuration(static_cast<int>(duration.count()));
    m_rowMotion->start();
}

void ProviderDesktopShell::applyRowWidths(double column, double gap) {
    // The unrounded widths are kept for the next motion to start from; only the widgets get whole
    // pixels.
    m_shownColumn = column;
    m_shownGap = gap;
    m_sidebarColumn->setFixedWidth(static_cast<int>(std::lround(column)));
    m_gap->setFixedWidth(static_cast<int>(std::lround(gap)));
}

void ProviderDesktopShell::rebuild() {
    // Work below can lead back here, for instance through signals of the hosts, and a nested run
    // would change m_hosts while it is being walked.
    if (m_rebuilding) {
        return;
    }
    m_rebuilding = true;
    // Cleared at the start, not the end, so a request made during this run starts a new timer
    // instead of being lost.
    m_rebuildPending = false;
    const SectionAccessRules current = rules();
    const std::optional<ProviderSectionId> effective = m_state.effectiveSection(current);
    m_effective = effective;
    if (!effective) {
        if (!m_noSections) {
            auto* view = new DesktopRouteUnavailableView(
                design::context().copy(QStringLiteral("No desktop sections are available")),
                design::context().copy(
                    QStringLiteral("This account does not currently have any provider workspace sections enabled.")),
                DesktopFallbackTarget::home);
            m_noSections = new ProviderStandalonePageScaffold(view, provider_responsive::shellPadding(width()));
            m_noSections->setObjectName(QStringLiteral("provider_desktop_no_sections"));
            m_outer->addWidget(m_noSections);
        }
        m_outer->setCurrentWidget(m_noSections);
        // With nothing to show, no page is kept alive; the sections are built from scratch if
        // access returns.
        for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it) {
            delete it.value().data();
        }
        m_hosts.clear();
        // Both ways out must clear the guard, or each later rebuild would stop at the top.
        m_rebuilding = false;
        return;
    }
    m_outer->setCurrentWidget(m_workspace);
    // The chosen section can lose its access. The effective one is drawn in this run already, and
    // the state takes it over on the next turn, followed by another rebuild. The target is
    // captured by value, so it is the section decided here.
    if (*effective != m_state.currentSection()) {
        const std::weak_ptr<bool> alive = m_alive;
        const ProviderSectionId target = *effective;
        QTimer::singleShot(0, this, [this, alive, target] {
            if (!alive.expired() && *alive.lock()) {
                m_state.adoptEffectiveSection(target);
                rebuild();
            }
        });
    }

    // Before the sidebar model is filled: it sets m_layout, from which the model takes mode and
    // canExpand.
    relayoutRow();

    // Pages: the kept-alive sections plus the effective one, for visible items only.
    QList<ProviderSectionId> alive = m_state.keptAlive();
    // The effective section may not be in the kept list yet when the state has still to adopt it,
    // and its page is needed now.
    if (!alive.contains(*effective)) {
        alive.append(*effective);
    }
    // Points to items held by current, so the map must not be used beyond this run.
    QHash<ProviderSectionId, const ProviderNavItem*> visible;
    for (const ProviderNavItem& item : current.items()) {
        if (current.isVisibleInSidebar(item)) {
            visible.insert(item.id, &item);
        }
    }
    // Drops hosts that were deleted elsewhere, fell out of the kept list or are no longer visible.
    // With home and zeltoMaps kept and zeltoMaps now hidden, its page is deleted and home's is
    // left with its state. erase() returns the next position, so the loop advances only in the
    // other branch.
    for (auto it = m_hosts.begin(); it != m_hosts.end();) {
        if (!it.value() || !alive.contains(it.key()) || !visible.contains(it.key())) {
            delete it.value().data();
            it = m_hosts.erase(it);
        } else {
            ++it;
        }
    }
    for (ProviderSectionId section : alive) {
        const ProviderNavItem* item = visible.value(section, nullptr);
        if (item == nullptr || hostFor(section) != nullptr) {
            continue;
        }
        auto* host = new ProviderSectionHost(section, item->title, item->showShellHeader || item->showShellUtilityBar,
                                             notifierFor(section), m_stack);
        // Moving between a section's root and inner pages decides on the header and the fullscreen
        // offer, so it needs a rebuild.
        connect(host, &ProviderSectionHost::navigationChanged, this, [this] { scheduleRebuild(); });
        m_stack->addWidget(host);
        m_hosts.insert(section, host);
    }
    ProviderSectionHost* shown = hostFor(*effective);
    if (shown != nullptr) {
        m_stack->setCurrentWidget(shown);
    }
    // Runs over all hosts after the switch, so just the shown one is active.
    for (auto it = m_hosts.constBegin(); it != m_hosts.constEnd(); ++it) {
        if (it.value()) {
            it.value()->setActive(it.value() == shown);
        }
    }

    // The sidebar.
    const ProviderNavItem* currentItem = visible.value(*effective, nullptr);
    // Without a host there are no inner pages, which counts as being at the root.
    const bool atRoot = shown == nullptr || shown->atRoot();
    ProviderSidebarModel model;
    const auto grouped = m_state.groupVisibleItems(current);
    // Walking groups() fixes the order of the groups in the sidebar and leaves out those without
    // visible items.
    for (ProviderNavGroupId group : provider_sections::groups()) {
        if (grouped.count(group) != 0) {
            model.groups.append(group);
        }
    }
    model.groupedItems = grouped;
    model.currentSection = *effective;
    model.mode = m_layout.mode;
    model.canExpand = m_layout.canExpand;
    for (ProviderNavGroupId group : provider_sections::groups()) {
        if (m_state.isGroupCollapsed(group, m_layout.mode)) {
            model.collapsedGroups.insert(group);
        }
    }
    model.searchQuery = m_state.searchQuery();
    model.moduleFilterOn = m_state.moduleFilterOn();
    const auto counts = m_state.moduleCounts(current);
    model.availableModuleCount = counts.first;
    model.lockedModuleCount = counts.second;
    model.arabic = m_environment.arabic && m_environment.arabic();
    // The sidebar keeps the model after this run ends, so the callback holds its own copy of the
    // rules.
    const SectionAccessRules copyOfRules = current;
    model.entitlementFor = [copyOfRules](const ProviderNavItem& item) { return copyOfRules.entitlementFor(&item); };
    model.fullscreenOffered = currentItem != nullptr && currentItem->allowFullscreen && atRoot;
    if (isVisible()) {
        m_sidebar->setModel(model);
    } else {
        // Laid out once the shell shows, for the width it shows at (showEvent), not for the width of a
        // shell not placed yet, which would build it twice and take from a screen reader what it was given.
        m_rebuildPending = true;
    }

    // The header, only at the section's root page.
    const bool headerShown =
        currentItem != nullptr && atRoot && (currentItem->showShellHeader || currentItem->showShellUtilityBar);
    m_header->setVisible(headerShown);
    if (headerShown) {
        // Stays empty for a section with a header but no utility bar.
        std::optional<ProviderDesktopUtilityConfig> config;
        if (currentItem->showShellUtilityBar) {
            const ProviderSectionId section = currentItem->id;
            QPointer<ProviderDesktopShell> self(this);
            // Built from the item and the notifier's current value; a change of that value
            // schedules a rebuild, which resolves it again. The callback keeps the section by
            // value, so it opens the one this header was made for.
            config = resolveUtilityConfig(*currentItem, notifierFor(section)->value(), [self, section](QWidget* context) {
                if (self) {
                    (void)self->openFullscreen(QPointer<QWidget>(context), section);
                }
            });
        }
        QPointer<ProviderDesktopShell> self(this);
        m_header->setContent(*currentItem, config, [self] {
            if (self) {
                self->select(ProviderSectionId::profile);
            }
        });
    }
    m_rebuilding = false;
}
