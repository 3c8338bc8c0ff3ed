// The CRM shell: picks its layout by the pane's width, keeps its page through a change of the store (the
// pages follow the store themselves; the sidebar's counts and badges change in place), and runs the CRM-wide actions (search, sync, import and export, quick create, the more sheet).
#include "screens/crm/shell/app_shell.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/media_size.h"
#include "kivo/pages/page_navigation.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_viewport_insets.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/crm/shell/crm_shell_widgets.h"
#include "screens/crm/tools/crm_search.h"
#include "screens/crm/tools/import_export_sheet.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/desktop/utility_registration.h"
#include "services/crm/crm_state.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTimer>

namespace {

// Builds one widget tree for the selected page and the pane's width, and replaces that whole tree
// when either calls for another. Page choices, design changes and width checks meet in
// scheduleRebuild(); rebuild() then takes the index from m_shellState, picks the layout and wraps
// a scaffold around a fresh page host and page. Store changes skip that path and only refresh the
// sidebar. The actions are coroutines that open a sheet or run a sync, and those that touch the
// shell after a wait first check a QPointer, since the shell may be gone by then.
const QString kSyncDone = QStringLiteral("Sync completed.");
const QString kSyncFailed = QStringLiteral("Unable to sync CRM. Your current data is still available.");

// The area of the open page: the page fills it, shifted by an offset while a page change slides it in.
class CrmPageHost final : public QWidget {
public:
    explicit CrmPageHost(QWidget* parent) : QWidget(parent) {}
    void setPage(QWidget* page) {
        m_page = page;
        place();
    }
    void setOffset(QPoint offset) {
        m_offset = offset;
        place();
    }
    [[nodiscard]] QSize sizeHint() const override { return m_page ? m_page->sizeHint() : QSize(); }
    [[nodiscard]] QSize minimumSizeHint() const override { return m_page ? m_page->minimumSizeHint() : QSize(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Moves the page without resizing it: in an 800 x 600 host an offset of (20, 11) keeps the
    // page at 800 x 600, and the host clips what hangs over its right and bottom edges.
    void place() {
        if (m_page) {
            m_page->setGeometry(rect().translated(m_offset));
        }
    }
    // Becomes null by itself if the page is deleted first, which place() and the size hints check.
    QPointer<QWidget> m_page;
    QPoint m_offset;
};

// Starts a coroutine whose result nobody waits for (its failures are handled inside it).
void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

}  // namespace

// The closing rebuild() runs at once, so a new shell already has content. That first build has no
// old content and m_builtIndex is still -1, so nothing is animated.
AppShell::AppShell(AppState& state, QWidget* parent)
    : QWidget(parent), m_state(&state), m_alive(std::make_shared<bool>(true)) {
    setObjectName(QStringLiteral("crm_app_shell"));
    m_root = new QStackedLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    QPointer<AppShell> self(this);
    // The store holds this callback outside Qt's parent tree, so it needs both the QPointer here
    // and the removal in the destructor.
    m_listenerId = m_state->addListener([self] {
        if (self) {
            self->storeChanged();
        }
    });
    connect(&DesignContext::instance(), &DesignContext::changed, this, &AppShell::scheduleRebuild);
    // The workspace section's utility bar gets "CRM help" and "Sync CRM" (nothing happens outside it).
    ProviderDesktopUtilityConfig config;
    config.actions.append(
        {QStringLiteral("CRM help"), QStringLiteral("help_outline"),
         [](QWidget* context) { section_pages::showGuide(context, QStringLiteral("agent_crm")); }, false});
    config.actions.append({QStringLiteral("Sync CRM"), QStringLiteral("cloud_sync"),
                           [self](QWidget*) {
                               if (self) {
                                   detach(self->sync());
                               }
                           },
                           false});
    new ProviderDesktopUtilityRegistration(this, config);
    rebuild();
}

AppShell::~AppShell() {
    *m_alive = false;
    // A disposed store is not called again; otherwise the listener is taken out before the shell's
    // memory goes.
    if (!m_state->disposed()) {
        m_state->removeListener(m_listenerId);
    }
}

AppShell* AppShell::of(const QWidget* widget) {
    // The walk starts at the widget itself, so passing the shell returns the shell. A null widget
    // ends the loop at once and gives null.
    for (QWidget* at = const_cast<QWidget*>(widget); at != nullptr; at = at->parentWidget()) {
        if (auto* shell = qobject_cast<AppShell*>(at)) {
            return shell;
        }
    }
    return nullptr;
}

void AppShell::goToIndex(const QWidget* from, int index) {
    if (AppShell* shell = of(from)) {
        shell->goToIndex(index);
    }
}

// Stores the index unchecked; rebuild() brings it into range through resolveIndex(), so until then
// selectedIndex() can return an out-of-range value. Choosing the page already shown still rebuilds
// it, but without a cross-fade.
void AppShell::goToIndex(int index) {
    m_shellState.select(index);
    scheduleRebuild();
}

// Follows the more sheet's rule, so the projects page gives no badge here although the sidebar
// shows one.
std::optional<QString> AppShell::badgeForIndex(int index) const {
    return crm_shell::moreSheetBadge(*m_state, index, crm_home::DateTime::now());
}

// Merges requests made in the same turn into one build: three calls queue one timer. Waiting for
// the next turn also lets the tapped button's handler return before its widget tree is replaced.
void AppShell::scheduleRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QPointer<AppShell> self(this);
    QTimer::singleShot(0, this, [self] {
        // A direct rebuild() in the meantime clears the flag, and the pending timer then does
        // nothing.
        if (self && self->m_rebuildQueued) {
            self->rebuild();
        }
    });
}

void AppShell::storeChanged() {
    if (m_content == nullptr || m_state->disposed()) {
        return;
    }
    // Finds nothing in a layout without the sidebar, and the change then needs no work here.
    if (auto* sidebar = m_content->findChild<CrmDesktopSidebar*>()) {
        sidebar->refresh(*m_state);
    }
}

// m_previousIndex has a value only while rebuild() handles an animated page change, so the sidebar
// can turn from the old tile to the new one; otherwise it is empty.
QWidget* AppShell::makeSidebar(int index, QWidget* parent) {
    QPointer<AppShell> self(this);
    return new CrmDesktopSidebar(
        *m_state, index,
        [self](int i) {
            if (self) {
                self->goToIndex(i);
            }
        },
        parent, m_previousIndex);
}

void AppShell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pane's media size may follow this resize only after it: look again on the next turn.
    QPointer<AppShell> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            self->checkLayout();
        }
    });
}

void AppShell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // An import the last run left unfinished: the sheet offers to resume or undo it, once a start.
    if (!m_importOffered) {
        // Set before the journal is read, so later shows of this shell neither read it again nor
        // offer the sheet twice.
        m_importOffered = true;
        if (CrmImportJournal(CrmImportJournal::defaultDirectory()).interrupted()) {
            QPointer<AppShell> self(this);
            // Opens the sheet on the next turn, after this show event has been handled.
            QTimer::singleShot(0, this, [self] {
                if (self) {
                    QCoro::connect(self->openImportExport(), self.data(), [] {});
                }
            });
        }
    }
    if (MediaSizeScope* scope = MediaSizeScope::of(this)) {
        // Show events repeat, and the unique connection keeps one link per scope. Qt can only
        // detect duplicates for member function slots, so a lambda would not work here.
        connect(scope, &MediaSizeScope::sizeChanged, this, &AppShell::checkLayout, Qt::UniqueConnection);
    }
    checkLayout();
}

// Compares the current width with the last build, since m_layout and m_builtWidth are written only
// by rebuild(). A mobile shell built at 380 has four bar entries; at 350 it needs three and is
// rebuilt, while at 590 it still has four and stays.
void AppShell::checkLayout() {
    const int width = CrmResponsive::widthOf(this);
    // Without a usable width the present build is kept.
    if (width <= 0) {
        return;
    }
    const bool layoutChanged = crm_shell::layoutFor(width) != m_layout;
    const bool barChanged = m_layout == CrmShellLayout::mobile &&
                            crm_shell::bottomBarEntries(width) != crm_shell::bottomBarEntries(m_builtWidth);
    if (layoutChanged || barChanged) {
        scheduleRebuild();
    }
}

// Replaces the whole content in a fixed order: record what the old build showed, picture its page,
// build the new tree, swap it in, then start the fade. The old values must be read first, because
// the build overwrites m_page, m_pageHost and the m_built fields.
void AppShell::rebuild() {
    m_rebuildQueued = false;
    if (m_state->disposed()) {
        return;
    }
    // Also corrects an out-of-range selection to 0, so the code below can rely on a valid page
    // index.
    const int index = m_shellState.resolveIndex();
    // Falls back to the shell's own width when the responsive lookup gives none.
    const int width = CrmResponsive::widthOf(this) > 0 ? CrmResponsive::widthOf(this) : this->width();
    m_builtWidth = width;
    m_layout = crm_shell::layoutFor(width);
    const bool sectionRoot = page_navigation::hidesBackButton(this);

    QWidget* old = m_content;
    // A page change in the same layout animates: the tiles or the rail's buttons turn, the pages cross-fade.
    const bool pageChanged = old != nullptr && m_builtIndex >= 0 && m_builtIndex != index && m_builtLayout == m_layout;
    m_previousIndex = pageChanged ? std::optional<int>(m_builtIndex) : std::nullopt;
    QPixmap outgoing;
    if (pageChanged && m_page != nullptr && m_page->isVisible() && !DesignContext::instance().animationsDisabled()) {
        // Must happen before the build, while m_page still points at the leaving page. The pixmap
        // stays null when no fade is wanted, and that is what the end of this method tests.
        outgoing = m_page->grab();
    }
    m_builtIndex = index;
    m_builtLayout = m_layout;
    QPointer<AppShell> self(this);
    GlassScaffold::Options options;
    options.showHeader = !sectionRoot;
    options.title = design::context().copy(m_layout == CrmShellLayout::mobile ? crm_pages::title(index)
                                                                      : QStringLiteral("ZELTO AI CRM"));
    if (m_layout == CrmShellLayout::mobile) {
        auto* help = new KivoIconButton(QStringLiteral("help_outline"),
                                        design::context().copy(QStringLiteral("Help")), 48, 20);
        QObject::connect(help, &TapControl::tapped, help,
                         [help] { section_pages::showGuide(help, QStringLiteral("agent_crm")); });
        auto* syncButton =
            new KivoIconButton(QStringLiteral("cloud_sync"), design::context().copy(QStringLiteral("Sync")), 48, 20);
        syncButton->setObjectName(QStringLiteral("crm_mobile_sync"));
        QObject::connect(syncButton, &TapControl::tapped, syncButton, [self] {
            if (self) {
                detach(self->sync());
            }
        });
        options.actions = {help, syncButton};
        options.useViewportInsets = true;
        options.body = buildMobile(nullptr, index);
        // The bottom bar and its more button.
        const int entries = crm_shell::bottomBarEntries(width);
        QList<KivoNavItem> items;
        for (int i = 0; i < entries; ++i) {
            items.append(
                {i == 0 ? design::context().copy(QStringLiteral("Home")) : design::context().copy(crm_pages::title(i)),
                 crm_pages::icon(i),
                 {}});
        }
        auto* nav = new KivoBottomNav(items);
        nav->setObjectName(QStringLiteral("crm_bottom_nav"));
        nav->setMinimumBarHeight(68);
        // A page outside the bar selects no entry, and the more button is marked instead: with
        // four entries, page 6 gives -1 here and a selected more button.
        nav->setSelectedIndex(index < entries ? index : -1);
        nav->setOnSelect([self](int i) {
            if (self) {
                self->goToIndex(i);
            }
        });
        auto* more = new CrmMoreAction(68, index >= entries, [self] {
            if (self) {
                detach(self->openMoreSheet());
            }
        });
        nav->setTrailing(more);
        options.bottomBar = nav;
    } else {
        options.body =
            m_layout == CrmShellLayout::desktop ? buildDesktop(nullptr, index) : buildMedium(nullptr, index);
    }
    auto* scaffold = new GlassScaffold(options, this);
    scaffold->setObjectName(QStringLiteral("crm_shell_scaffold"));
    // buildMobile() has just set m_pageHost, so this marks the new host and not the old one.
    if (m_layout == CrmShellLayout::mobile && m_pageHost != nullptr) {
        CrmViewportInsets* insets = CrmViewportInsets::ensure(m_pageHost);
        const ViewportInsets now = scaffold->viewportInsets();
        // The signal reports only later changes, so the present insets are set by hand first.
        insets->setInsets(now.top, now.bottom);
        QPointer<CrmViewportInsets> marker(insets);
        connect(scaffold, &GlassScaffold::viewportInsetsChanged, insets, [marker](ViewportInsets value) {
            if (marker) {
                marker->setInsets(value.top, value.bottom);
            }
        });
    }
    m_content = scaffold;
    m_root->addWidget(scaffold);
    m_root->setCurrentWidget(scaffold);
    // The old tree leaves the stack after the new one is current. It is deleted later, not here,
    // so code of the old tree that may still be on the call stack can finish.
    if (old != nullptr) {
        m_root->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    // Only the navigation widgets made above may see the previous page; a later build sets it
    // anew.
    m_previousIndex.reset();
    if (!outgoing.isNull()) {
        // Comes last because it works on the new m_pageHost and m_page.
        crossFadePage(outgoing);
    }
}

QWidget* AppShell::leavingPage() const {
    return m_pageHost != nullptr ? m_pageHost->findChild<QLabel*>(QStringLiteral("crm_page_leaving")) : nullptr;
}

// Lays the old page's picture over the new page and runs both opposite ways. The picture owns the
// animation and is a child of the host, so a rebuild in mid-fade removes host, picture and
// animation together.
void AppShell::crossFadePage(const QPixmap& outgoing) {
    // The cast holds because buildPageArea() is the only place that sets m_pageHost, and it makes
    // a CrmPageHost.
    auto* host = static_cast<CrmPageHost*>(m_pageHost);
    QWidget* page = m_page;
    if (host == nullptr || page == nullptr) {
        return;
    }
    auto* picture = new QLabel(host);
    picture->setObjectName(QStringLiteral("crm_page_leaving"));
    picture->setTextFormat(Qt::PlainText);
    // Clicks during the fade go through the picture to the new page.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setPixmap(outgoing);
    // On a display with a scale of 2, an 800 wide page gives a 1600 pixel pixmap; the label needs
    // the 800.
    const QSize size = outgoing.deviceIndependentSize().toSize();
    picture->setGeometry(QRect(QPoint(0, 0), size));
    picture->show();
    picture->raise();
    auto* leaving = new QGraphicsOpacityEffect(picture);
    picture->setGraphicsEffect(leaving);
    auto* coming = new QGraphicsOpacityEffect(page);
    coming->setOpacity(0);
    page->setGraphicsEffect(coming);
    auto* fade = new FrameAnimation(std::chrono::milliseconds(kPageSwitchMs), picture);
    const QPointer<QWidget> arriving(page);
    const QPointer<CrmPageHost> within(host);
    // Turns visibility into distance: in a 1000 x 800 area, shown 0 gives (25, 14) and shown 1
    // gives (0, 0).
    const auto slide = [](double shown, const QSize& area) {
        return QPoint(qRound((1 - shown) * 0.025 * area.width()), qRound((1 - shown) * 0.018 * area.height()));
    };
    // Halfway, at t = 0.5, the new page has opacity 0.875 and the old one 0.125. In an area 1000
    // wide the new page is then 3 pixels from its place and the picture has moved 22.
    connect(fade, &FrameAnimation::valueChanged, picture, [=](double t) {
        const double in = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t);
        const double out = QEasingCurve(QEasingCurve::InCubic).valueForProgress(1 - t);
        leaving->setOpacity(out);
        picture->move(slide(out, size));
        if (arriving && within) {
            coming->setOpacity(in);
            within->setOffset(slide(in, within->size()));
        }
    });
    connect(fade, &FrameAnimation::completed, picture, [picture, arriving, within] {
        if (arriving) {
            // Removing the effect also deletes it, and the page paints directly again instead of
            // through an offscreen image.
            arriving->setGraphicsEffect(nullptr);
        }
        if (within) {
            within->setOffset({});
        }
        picture->deleteLater();
    });
    // Puts the page at its starting offset before the first frame, so it does not show at its
    // final place and then jump.
    within->setOffset(slide(0, host->size()));
    fade->forward();
}

// Makes the host before the page because the page's builder gets it as parent. Each call points
// m_pageHost and m_page at the new pair.
QWidget* AppShell::buildPageArea(QWidget* parent, int index) {
    auto* host = new CrmPageHost(parent);
    host->setObjectName(QStringLiteral("crm_page_host"));
    m_pageHost = host;
    QWidget* page = crm_pages::build(index, *m_state, host);
    // A name set by the builder is kept; an unnamed page 3 becomes crm_page_3.
    page->setObjectName(page->objectName().isEmpty() ? QStringLiteral("crm_page_") + QString::number(index)
                                                     : page->objectName());
    page->setProperty("crmPageTitle", crm_pages::title(index));
    host->setPage(page);
    m_page = page;
    return host;
}

// Serves the medium layout too, which swaps the sidebar afterwards. Each action goes through a
// QPointer and detach(), so the command bar's callbacks do nothing once the shell is gone.
QWidget* AppShell::buildDesktop(QWidget* parent, int index) {
    QPointer<AppShell> self(this);
    auto* body = new QWidget(parent);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    row->addWidget(makeSidebar(index, body));
    auto* column = new QVBoxLayout();
    column->setSpacing(12);
    CrmCommandBar::Actions actions;
    actions.onSearch = [self] {
        if (self) {
            detach(self->openSearch());
        }
    };
    actions.onSync = [self] {
        if (self) {
            detach(self->sync());
        }
    };
    actions.onImportExport = [self] {
        if (self) {
            detach(self->openImportExport());
        }
    };
    actions.onNewLead = [self] {
        if (self) {
            detach(self->quickCreate(QStringLiteral("lead")));
        }
    };
    actions.onNewDeal = [self] {
        if (self) {
            detach(self->quickCreate(QStringLiteral("deal")));
        }
    };
    actions.onNewTask = [self] {
        if (self) {
            detach(self->quickCreate(QStringLiteral("task")));
        }
    };
    const ProviderDesktopUtilityScope* scope = ProviderDesktopUtilityScope::maybeOf(this);
    const bool utilityBar = scope != nullptr && scope->showsShellHeader();
    column->addWidget(new CrmCommandBar(
        crm_pages::title(index),
        QStringLiteral("Command center for leads, deals, projects, follow-ups, and ZELTO activity."),
        crm_pages::icon(index), actions, utilityBar, page_navigation::hidesBackButton(this), body));
    // The stretch gives the page area all height the command bar leaves; the column's own stretch
    // below does the same for the width beside the sidebar.
    column->addWidget(buildPageArea(body, index), 1);
    row->addLayout(column, 1);
    return body;
}

// Relies on buildDesktop() using a horizontal row as the body's layout with the sidebar in it; if
// that changes, the rail is no longer put in place.
QWidget* AppShell::buildMedium(QWidget* parent, int index) {
    QWidget* body = buildDesktop(parent, index);
    // The same column with the rail in place of the sidebar.
    auto* sidebar = body->findChild<CrmDesktopSidebar*>();
    auto* row = qobject_cast<QHBoxLayout*>(body->layout());
    QPointer<AppShell> self(this);
    auto* rail = new CrmNavRail(
        index,
        [self](int i) {
            if (self) {
                self->goToIndex(i);
            }
        },
        body, m_previousIndex);
    if (sidebar != nullptr && row != nullptr) {
        row->replaceWidget(sidebar, rail);
        sidebar->deleteLater();
    }
    return body;
}

QWidget* AppShell::buildMobile(QWidget* parent, int index) {
    return buildPageArea(parent, index);
}

QCoro::Task<void> AppShell::sync() {
    QPointer<AppShell> self(this);
    auto running = m_shellState.sync(*m_state);
    const std::optional<bool> outcome = co_await std::move(running);
    // An empty outcome means another sync was already running, and that one reports for itself. A
    // shell that is gone or hidden shows no message either.
    if (!outcome || !self || !self->isVisible()) {
        co_return;
    }
    common::showAppToast(*outcome ? kSyncDone : kSyncFailed);
}

QCoro::Task<void> AppShell::openImportExport() {
    // The sheet's maker captures the store alone, so it does not reach back into the shell.
    AppState* state = m_state;
    auto opened = crm_home::showCrmBottomSheet(
        this, [state](ZeltoBottomSheet*) -> QWidget* { return new ImportExportSheet(*state); });
    co_await std::move(opened);
}

// Index and badges are read once before the sheet opens, so an open sheet keeps these values even
// if the store changes. The tapped tile closes the sheet with its index as the result.
QCoro::Task<void> AppShell::openMoreSheet() {
    QPointer<AppShell> self(this);
    const int selected = m_shellState.resolveIndex();
    const crm_home::DateTime now = crm_home::DateTime::now();
    std::vector<std::optional<QString>> badges;
    for (int i = 0; i < crm_pages::kCount; ++i) {
        badges.push_back(crm_shell::moreSheetBadge(*m_state, i, now));
    }
    auto opened = crm_home::showCrmBottomSheet(this, [selected, badges](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* list = new QWidget();
        auto* column = new QVBoxLayout(list);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        QPointer<ZeltoBottomSheet> owner(sheet);
        for (int i = 0; i < crm_pages::kCount; ++i) {
            column->addWidget(new PremiumModuleTile(
                crm_pages::title(i), crm_pages::icon(i), i == selected, badges[static_cast<std::size_t>(i)],
                [owner, i] {
                    if (owner) {
                        owner->close(QVariant(i));
                    }
                },
                list));
        }
        auto* frame = new CrmAdvancedBottomSheet(QStringLiteral("More CRM Modules"),
                                                 QStringLiteral("Jump between ZELTO CRM workspaces."), list);
        frame->setObjectName(QStringLiteral("crm_more_sheet"));
        return frame;
    });
    const QVariant chosen = co_await std::move(opened);
    // A sheet closed without a choice gives an invalid variant. Testing validity, not the number,
    // keeps page 0 selectable.
    if (self && chosen.isValid()) {
        self->goToIndex(chosen.toInt());
    }
}

QCoro::Task<void> AppShell::openSearch() {
    auto searching = crm_home::openCrmSearch(this, *m_state);
    co_await std::move(searching);
}

// Takes the kind by value so the coroutine owns its copy across the wait. Another kind than these
// three opens nothing.
QCoro::Task<void> AppShell::quickCreate(QString kind) {
    if (kind == u"lead") {
        auto opened = crm_home::showCrmLeadEditor(this, *m_state);
        co_await std::move(opened);
    } else if (kind == u"deal") {
        auto opened = crm_home::openDealEditor(this, *m_state);
        co_await std::move(opened);
    } else if (kind == u"task") {
        auto opened = crm_home::openTaskEditor(this, *m_state);
        co_await std::move(opened);
    }
}
