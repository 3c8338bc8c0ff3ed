/*
 * Puts together the AI studio page: a fixed frame made once in the constructor, and a section
 * column that is emptied and refilled whenever the state reports a change. Data flows one way,
 * from AiSubscriptionDashboardState through its changed signal into rebuild(), which picks the
 * placeholder, the tools or the overview. Taps go back either as calls on the state, which may
 * lead to another rebuild, or as openTarget(), which pushes a page and for the sites targets
 * reloads afterwards. Pages and sheets are awaited in coroutines, so code that resumes later holds
 * the dashboard through a QPointer and checks it again. Controls that a rebuild removes are
 * deleted later rather than at once, because one of them may have started that rebuild.
 */
#include "screens/ai_studio/ai_subscription_dashboard.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "locale/launchers.h"
#include "screens/ai_studio/ai_studio_pages.h"
#include "screens/ai_studio/ai_studio_sections.h"
#include "screens/ai_studio/ai_studio_views.h"
#include "screens/home/modules/home_module_card.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/glass/liquid_surface.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/quick_actions/quick_action_openers.h"
#include "screens/workspace/quick_actions/quick_actions.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "services/ai/zelto_chat_repository.h"
#include "services/ai_studio/ai_studio_rules.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/page_metrics.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroFuture>

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

// Looks the English text up in the design context at the moment of the call, so a text already
// placed in a label keeps its wording until that label is built again.
QString studioCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// The support sheet's dark translucent card, in the sheet's own shape (its top corners curved; its
// bottom ones too where the sheet floats above the window's edge).
class StudioSupportCard final : public QWidget {
public:
    explicit StudioSupportCard(ZeltoBottomSheet* sheet) : m_sheet(sheet) {}

protected:
    // Paints the background by hand in the sheet's outline, with a slightly see-through fill
    // (alpha 236 of 255).
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The sheet counts as floating when its surface is more than a pixel narrower than the
        // sheet widget. With a sheet 1200 wide, a surface of 640 floats (640 < 1199), while one of
        // 1200 does not; the pixel of slack absorbs rounding. Without a sheet or a surface the
        // card is drawn as not floating.
        const bool floating = m_sheet && m_sheet->surface() != nullptr && m_sheet->surface()->width() < m_sheet->width() - 1;
        const CornerRadii radii = bottom_sheet::shownRadii(std::nullopt, layoutDirection() == Qt::RightToLeft, floating);
        painter.fillPath(radii.path(QRectF(rect())), QColor(18, 20, 26, 236));
    }

private:
    // A guarded pointer, since the card does not own the sheet: it turns null when the sheet is
    // destroyed, and paintEvent tests it before use.
    QPointer<ZeltoBottomSheet> m_sheet;
};

// The support card's drag handle: 44 × 4, scaled, a light bar on the dark card.
class StudioSheetHandle final : public QWidget {
public:
    StudioSheetHandle(double scale, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("studio-support-handle"));
        // The height never falls below one pixel, so the bar stays visible at tiny scales: at 0.1
        // the 4 becomes 0.4, which rounds to 0 and is raised to 1.
        setFixedSize(qRound(44 * scale), std::max(1, qRound(4 * scale)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 110));
        // A corner radius of half the height makes both ends fully round whatever the scale.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

// True strictly above 1.35, the limit at which the page switches to its shorter texts; exactly
// 1.35 still gets the long ones.
bool studioLargeText() {
    return DesignContext::instance().textScale() > 1.35;
}

// Runs `open` and, when `reload` is set, reloads the dashboard after the pushed page closes (while the
// dashboard is still shown).
QCoro::Task<void> openStudioTarget(QPointer<AiSubscriptionDashboard> page, StudioTarget target,
                                     std::optional<QString> conversationId, bool reload) {
    // The page arrives as a QPointer held by value, so the coroutine keeps its own guarded copy
    // across the wait below instead of a reference that could dangle.
    if (!page) {
        co_return;
    }
    // The overview from the current snapshot is handed over as the page opens; a reload after
    // closing does not reach back into it.
    QCoro::Task<void> shown =
        ai_studio_pages::open(page, target, std::move(conversationId), page->state().snapshot().overview);
    co_await std::move(shown);
    // The dashboard may have been destroyed while the pushed page was open, so the pointer is
    // tested again after the wait and not just at the start.
    if (reload && page) {
        // Nobody waits for this load. A QCoro task starts running when it is called and carries on
        // after its handle is dropped; the result shows up through the state's changed signal.
        QCoro::Task<void> loading = page->state().loadDashboard();
        (void)loading;
    }
}

// Opens a support address in its application; a refused one has already shown "Invalid URL: …".
void launchSupport(const QUrl& url) {
    // The error is caught here so that it does not escape into the tap handler or coroutine that
    // asked for the launch.
    try {
        common::commonLaunchUrl(url.toString(QUrl::FullyEncoded));
    } catch (const common::LaunchError&) {
        return;
    }
}

// The four sites targets ask for a fresh dashboard once their page closes; for the others
// openStudioTarget() ends without a reload.
bool studioReloadsAfter(StudioTarget target) {
    return target == StudioTarget::sites || target == StudioTarget::sitesCreate || target == StudioTarget::sitesList ||
           target == StudioTarget::sitesLeads;
}

}  // namespace

// The order matters here: the state comes first because later steps read it, the frame and section
// column come before the first rebuild(), and the signals are connected before the state starts.
AiSubscriptionDashboard::AiSubscriptionDashboard(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("ai_studio"));
    const DesignContext& context = DesignContext::instance();
    setLayoutDirection(context.layoutDirection());
    setAccessibleName(studioCopy(QStringLiteral("AI Studio")));
    // Sources given in the options win, which lets a caller supply its own data; otherwise live
    // ones are made over a new chat repository.
    AiStudioSources sources = m_options.sources ? *m_options.sources
                                                : AiStudioSources::live(std::make_shared<ZeltoChatRepository>());
    m_state = new AiSubscriptionDashboardState(std::move(sources), this);

    PageFrame::Options frameOptions;
    frameOptions.maxWidth = 1180;
    // The larger bottom margin lets the last section scroll clear of the floating chat button. At
    // scale 1 the button reaches 56 + 16 = 72 above the bar, so 88 leaves 16 free.
    frameOptions.padding = QMargins(16, 12, 16, m_options.inWorkspace ? 24 : 88);
    frameOptions.spacing = 14;
    m_frame = new PageFrame(frameOptions);
    m_frame->setObjectName(QStringLiteral("studio-scroll"));

    if (showsHeader()) {
        auto* buttons = new QWidget(m_frame->body());
        auto* row = new QHBoxLayout(buttons);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addStretch(1);
        m_badges = new AiBadgeStack(QStringLiteral("notifications_none"));
        m_badges->setObjectName(QStringLiteral("studio-notification-badges"));
        m_bell = new AiHeaderActionButton(m_badges, studioCopy(QStringLiteral("Notifications")), buttons);
        m_bell->setObjectName(QStringLiteral("studio-notifications"));
        // The opener is looked up at the time of the tap, so one registered after this page was
        // built still works; when none is set the tap does nothing.
        connect(m_bell, &TapControl::tapped, this, [this] {
            if (const auto& open = ai_studio_pages::openers().openNotifications) {
                open(this);
            }
        });
        row->addWidget(m_bell);
        // The image address is read once, while the button is built, and not inside the observer
        // that keeps the bell up to date.
        auto* profile = new AiProfileButton(main::appStore().userProfileImage(),
                                            studioCopy(QStringLiteral("Profile")), buttons);
        profile->setObjectName(QStringLiteral("studio-profile"));
        connect(profile, &TapControl::tapped, this, [this] {
            if (const auto& open = ai_studio_pages::openers().openProfile) {
                open(this);
            }
        });
        row->addWidget(profile);
        m_frame->addWidget(buttons);
        reactive::observe(m_bell, [bell = m_bell, badges = m_badges] {
            // The unread count as text ("99+" above 99), a badge only above 0.
            const qint64 unread = main::appStore().notificationCount().toInt64();
            badges->setCount(ai_studio::badgeText(unread), unread > 0);
            // The count is also given to screen readers, on the button and not on the painted
            // badge. At 0 unread the description is cleared, so no old count is read out.
            bell->setAccessibleDescription(badges->showsBadge() ? badges->countText() : QString());
        });
    }
    // This column is the part that rebuild() empties. The header buttons, the bottom bar and the
    // chat button live outside it and therefore survive every change of view.
    m_sections = new QWidget(m_frame->body());
    auto* sectionsLayout = new QVBoxLayout(m_sections);
    sectionsLayout->setContentsMargins(0, 0, 0, 0);
    sectionsLayout->setSpacing(14);
    m_frame->addWidget(m_sections);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (showsHeader()) {
        auto* help = new KivoIconButton(QStringLiteral("help_outline"), studioCopy(QStringLiteral("Help")), 40, 22);
        help->setObjectName(QStringLiteral("studio-help"));
        connect(help, &TapControl::tapped, this, [this] { section_pages::showGuide(this, QStringLiteral("agent_ai_studio")); });
        GlobalGlassScaffold::Options scaffold;
        scaffold.title = studioCopy(studioLargeText() ? QStringLiteral("Studio") : QStringLiteral("AI Studio"));
        scaffold.icon = QStringLiteral("dashboard_customize");
        scaffold.showBack = true;
        // The scaffold keeps this callback, so it holds a guarded pointer and does nothing once
        // the dashboard is gone.
        scaffold.onBack = [self = QPointer<QWidget>(this)] {
            if (self) {
                desktop_navigation::desktopSafePop(self);
            }
        };
        scaffold.actions = {help};
        scaffold.body = m_frame;
        scaffold.maxWidth = 1180;
        layout->addWidget(new GlobalGlassScaffold(scaffold, this), 1);
    } else {
        // The frame was created without a parent. With a header the scaffold receives it as its
        // body; here the dashboard takes it directly.
        m_frame->setParent(this);
        layout->addWidget(m_frame, 1);
    }

    if (showsNavigation()) {
        const QPointer<AiSubscriptionDashboard> self(this);
        // Makes a tap handler for one target: open(StudioTarget::sites) returns a function that
        // remembers the target and a guarded page pointer, both by value, since the handlers
        // outlive this block.
        const auto open = [self](StudioTarget target) {
            return [self, target] {
                if (self) {
                    self->openTarget(target);
                }
            };
        };
        AiGlassNavBar bar;
        // The order is the order on screen, and Studio has to stay first because the bar draws its
        // first tab as the selected one.
        bar.tabs = {
            {QStringLiteral("Studio"), QStringLiteral("dashboard_outlined"), QStringLiteral("dashboard"),
             [self] {
                 if (self) {
                     // This tab opens no page, since the studio is already showing; it brings the
                     // view back to all tools.
                     self->m_state->setView(AiSubscriptionDashboardState::allTools);
                 }
             }},
            {QStringLiteral("AI Chat"), QStringLiteral("auto_awesome"), QStringLiteral("auto_awesome"),
             open(StudioTarget::aiChat)},
            {QStringLiteral("Autopilot"), QStringLiteral("campaign"), QStringLiteral("campaign"),
             open(StudioTarget::yevo)},
            {QStringLiteral("Sites"), QStringLiteral("public"), QStringLiteral("public"),
             open(StudioTarget::sites)},
            {QStringLiteral("Support"), QStringLiteral("support_agent"), QStringLiteral("support_agent"),
             [self] {
                 if (self) {
                     self->showSupportSheet();
                 }
             }}};
        m_nav = bar.build(this);
        m_nav->setObjectName(QStringLiteral("studio-nav"));
        layout->addWidget(m_nav);
        // The button is in no layout, so that it can float over the page; placeFab() gives it its
        // size and position.
        auto* fab = new AiChatFab(studioCopy(QStringLiteral("AI Chat")), this);
        fab->setObjectName(QStringLiteral("studio-chat-fab"));
        connect(fab, &TapControl::tapped, this, [this] { openTarget(StudioTarget::aiChat); });
        m_fab = fab;
    }

    // Connected before start() so that a change or an error message sent during the start is not
    // missed.
    connect(m_state, &AiSubscriptionDashboardState::changed, this, &AiSubscriptionDashboard::rebuild);
    connect(m_state, &AiSubscriptionDashboardState::toastRequested, this,
            [](const QString& message) { page_toast::show(studioCopy(message), AppToastType::error); });
    m_state->start();
    // Fills the column once by hand, so the page has content even if start() has reported no
    // change yet.
    rebuild();
    // Offered once, when the studio is on top and its first load has ended.
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_ai_studio"),
                                           [self = QPointer<AiSubscriptionDashboard>(this)] {
                                               // The condition the guide launcher asks about: the
                                               // page must still exist and must not be loading.
                                               return self && !self->m_state->loading();
                                           });
}

void AiSubscriptionDashboard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The chat button is placed by hand, so it has to be moved with every change of size; no
    // layout does it.
    placeFab();
}

// Sizes the chat button first and then places it, measuring from the bottom bar. Without the bar
// there is no button, and the call does nothing.
void AiSubscriptionDashboard::placeFab() {
    if (m_fab == nullptr) {
        return;
    }
    if (auto* fab = qobject_cast<AiChatFab*>(m_fab)) {
        // The scale comes before the position because the sums below use the button's width and
        // height, which follow the scale.
        fab->setScale(page_metrics::uiScale(window() != nullptr ? QSizeF(window()->size()) : QSizeF(size())));
    }
    const int bottom = m_nav != nullptr ? m_nav->height() : 0;
    // The circle 20 from the end edge and 16 above the bar; its shadow in the margin around it.
    const int shadow = AiChatFab::kShadow;
    // The shadow margin belongs to the widget but not to the visible circle, so it is taken back
    // out. In a page 400 wide with a 72 wide button, x is 400 - 72 + 8 - 20 = 316; the circle then
    // spans 324 to 380, which is 20 from the edge. Right to left, x is 12 and the circle starts at
    // 20.
    const int x = layoutDirection() == Qt::RightToLeft ? 20 - shadow : width() - m_fab->width() + shadow - 20;
    // In a page 800 high with a bar of 60, y is 800 - 60 - 72 + 8 - 16 = 660. The circle ends at
    // 724, 16 above the bar's top at 740.
    m_fab->move(x, height() - bottom - m_fab->height() + shadow - 16);
    // Keeps the button above its sibling widgets, which would otherwise be able to cover it and
    // take its taps.
    m_fab->raise();
}

// Throws the whole section column away and builds it again from the state, with no attempt to
// update widgets in place. Pointers to widgets inside the column must therefore not be kept across
// a call.
void AiSubscriptionDashboard::rebuild() {
    // The cast relies on the constructor having given the section column a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(m_sections->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once (a control of it may still be running its tap), deleted later.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item over to the caller, so it is deleted here; deleting the
        // item does not delete the widget it held.
        delete item;
    }
    if (m_state->showsSkeleton()) {
        column->addWidget(ai_studio_views::loadingPlaceholder(
            page_metrics::uiScale(window() != nullptr ? QSizeF(window()->size()) : QSizeF(size())),
            m_sections));
        // Nothing else is built while the placeholder shows. The chat button keeps the place it
        // last had, since placeFab() at the end is not reached.
        return;
    }
    const int view = m_state->view();
    // The greeting heads the two tool views; the overview goes straight to the tabs.
    if (view != AiSubscriptionDashboardState::overview) {
        buildGreeting(column);
    }
    auto* tabs = new ZeltoOverlayTabBar({{AiSubscriptionDashboardState::allTools, QStringLiteral("apps"), studioCopy(QStringLiteral("All tools"))},
                                         {AiSubscriptionDashboardState::favoriteTools, QStringLiteral("star"), studioCopy(QStringLiteral("Favorites"))},
                                         {AiSubscriptionDashboardState::overview, QStringLiteral("insights"), studioCopy(QStringLiteral("Overview"))}},
                                        view,
                                        [self = QPointer<AiSubscriptionDashboard>(this)](const QVariant& value) {
                                            if (self) {
                                                // After the tap has finished: the bar is rebuilt with the view.
                                                QTimer::singleShot(0, self, [self, value] {
                                                    if (self) {
                                                        // The tab's value is the view number itself, so it
                                                        // goes back to the state without any mapping.
                                                        self->m_state->setView(value.toInt());
                                                    }
                                                });
                                            }
                                        },
                                        m_sections);
    tabs->setObjectName(QStringLiteral("studio-views"));
    column->addWidget(tabs);
    const QString title = view == AiSubscriptionDashboardState::favoriteTools ? QStringLiteral("Favorites")
                          : view == AiSubscriptionDashboardState::overview ? QStringLiteral("Overview")
                                                                           : QStringLiteral("AI Studio tools");
    column->addWidget(page_text::label(studioCopy(title), page_text::Role::heading, m_sections));
    if (view == AiSubscriptionDashboardState::overview) {
        buildOverview(column);
    } else {
        buildTools(column);
    }
    // Places the chat button again after the new content is in, which also raises it back to the
    // top.
    placeFab();
}

// Builds the welcome panel from the state's greeting and the stored first name, both read at this
// moment; a later change of name appears at the next rebuild.
void AiSubscriptionDashboard::buildGreeting(QVBoxLayout* column) {
    auto* panel = SectionCard::panel(m_sections, 8, 24);
    panel->setObjectName(QStringLiteral("studio-greeting"));
    auto* row = new QHBoxLayout();
    row->setSpacing(14);
    QWidget* logo = serviceLogoTile(QColor(0xFFFF5A1F), QStringLiteral("auto_awesome"), 52,
                                    QStringLiteral("assets/modules/studio.png"), panel);
    logo->setAccessibleName(studioCopy(QStringLiteral("AI Studio")));
    row->addWidget(logo, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    // Trimming makes a name of nothing but spaces count as missing, so the greeting is not left
    // with a dangling comma. " Sara " gives the greeting followed by ", Sara".
    const QString firstName = main::appStore().userFirstName().trimmed();
    const QString greeting =
        firstName.isEmpty() ? m_state->greeting() : QString(m_state->greeting() + QStringLiteral(", ") + firstName);
    texts->addWidget(page_text::label(greeting, page_text::Role::title, panel, true));
    texts->addWidget(page_text::label(
        studioCopy(studioLargeText() ? QStringLiteral("Tools and favorites") : QStringLiteral("Choose a tool. Star it for quick access.")),
        page_text::Role::secondary, panel, true));
    row->addLayout(texts, 1);
    panel->body()->addLayout(row);
    column->addWidget(panel);
}

// Shows the tools of the current view as cards in a grid, or a panel that explains how to save
// favourites when the list is empty.
void AiSubscriptionDashboard::buildTools(QVBoxLayout* column) {
    // A copy of the list, which the card builder below keeps, so cards made again later show the
    // same tools as the first set.
    const QStringList ids = m_state->visibleTools();
    if (ids.isEmpty()) {
        // A large outlined star, the two centred lines and a text button back to every tool, on a
        // standard overview surface.
        auto* empty = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_sections);
        empty->setRadius(22);
        auto* emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setContentsMargins(24, 28, 24, 24);
        emptyColumn->setSpacing(10);
        emptyColumn->addWidget(KivoIconButton::decoration(QStringLiteral("star_border"), 64, 56, empty), 0, Qt::AlignHCenter);
        auto* emptyTitle = page_text::label(studioCopy(QStringLiteral("Your favorite tools appear here.")), page_text::Role::title, empty, true);
        emptyTitle->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(emptyTitle);
        auto* emptyText = page_text::label(studioCopy(QStringLiteral("Tap the star on any tool to save it.")), page_text::Role::secondary, empty, true);
        emptyText->setAlignment(Qt::AlignCenter);
        emptyColumn->addWidget(emptyText);
        auto* allTools = new KivoTextButton(studioCopy(QStringLiteral("All tools")), empty);
        allTools->setObjectName(QStringLiteral("studio-favorites-all-tools"));
        allTools->setIcon(QStringLiteral("apps"));
        connect(allTools, &TapControl::tapped, this, [self = QPointer<AiSubscriptionDashboard>(this)] {
            if (self) {
                // Changes the view straight from the tap. If that rebuilds the page, this button
                // is taken out of the tree but deleted later, so its own handler can still finish.
                self->m_state->setView(AiSubscriptionDashboardState::allTools);
            }
        });
        emptyColumn->addWidget(allTools, 0, Qt::AlignHCenter);
        empty->setObjectName(QStringLiteral("studio-favorites-empty"));
        column->addWidget(empty);
        return;
    }
    // Read once and captured by value, so the column count, the tile height and the first guess at
    // the card form all use the same text scale.
    const double textScale = DesignContext::instance().textScale();
    auto* grid = new AdaptiveGrid([textScale](double width) { return ai_studio::gridColumns(width, textScale); },
                                  [textScale](int columns) { return ai_studio::tileHeight(columns, textScale); },
                                  static_cast<int>(ai_studio::kGridGap), m_sections);
    grid->setObjectName(QStringLiteral("studio-tools"));
    // Each tool is a home module card: its compact grid form beside others, its list form alone in a
    // column. The cards follow the columns the grid finds room for: a change of form makes them again.
    QPointer<AiSubscriptionDashboard> self(this);
    // Makes a fresh set of cards in one of the two forms. It is kept for as long as the grid may
    // need new cards, so it holds the ids by value and the page through a guarded pointer, and
    // gives an empty list once the page is gone.
    const auto makeCards = [self, ids](bool gridForm) {
        QList<QWidget*> cards;
        if (!self) {
            return cards;
        }
        for (const QString& id : ids) {
            const ai_studio::StudioTool* tool = ai_studio::toolById(id);
            // An id with no known tool is skipped, so the grid can hold fewer cards than there are
            // ids.
            if (tool == nullptr) {
                continue;
            }
            // The title of the sites tool is shown as it stands, without translation; the other
            // titles are translated.
            const QString title = id == QLatin1String("sites") ? tool->title : studioCopy(tool->title);
            ZeltoHomeModuleCardData data;
            data.icon = tool->icon;
            data.title = title;
            data.subtitle = studioCopy(tool->subtitle);
            data.grid = gridForm;
            data.onTap = [self, id] {
                if (self) {
                    // The target is worked out when the card is tapped and not when it is made, so
                    // it follows the state at that time.
                    self->openTarget(self->m_state->targetForTool(id));
                }
            };
            auto* card = new ZeltoHomeModuleCard(std::move(data));
            card->setObjectName(QStringLiteral("studio-tool-") + id);
            card->setAccessibleName(title + QStringLiteral(", ") + studioCopy(QStringLiteral("Open")));
            // The star's look and whether it can be used are fixed as the card is made; a change
            // in the favourites shows once the cards are made again.
            card->setTrailing(ai_studio_views::favoriteStar(id, title, self->m_state->isFavorite(id), self->m_state->favoritesLoaded(),
                                                            [self](const QString& star) {
                                                                // After the tap: toggling rebuilds the grid the star belongs to.
                                                                QTimer::singleShot(0, self, [self, star] {
                                                                    if (self) {
                                                                        self->m_state->toggleFavorite(star);
                                                                    }
                                                                });
                                                            }),
                              true);
            cards.append(card);
        }
        return cards;
    };
    // The column may have no width before its first layout, so the dashboard's own width stands in
    // for it.
    const double available = m_sections->width() > 0 ? m_sections->width() : width();
    // A guess at the form before the grid has been laid out, to avoid building cards that would be
    // replaced at once. It is shared because connect() stores a copy of `follow`: the direct call
    // and the stored copy must see the same current form.
    auto form = std::make_shared<bool>(ai_studio::gridColumns(available, textScale) > 1);
    for (QWidget* card : makeCards(*form)) {
        grid->addTile(card);
    }
    const auto follow = [grid, form, makeCards] {
        const bool wanted = grid->columns() > 1;
        // Cards are made again when the grid crosses between one column and several: going from 1
        // to 2 replaces them, going from 2 to 3 leaves them alone. The new form is recorded before
        // the tiles are replaced, so a further arranged signal during the replacement finds
        // nothing to do.
        if (wanted != *form) {
            *form = wanted;
            grid->replaceTiles(makeCards(wanted));
        }
    };
    // Checked once by hand, because a signal sent while the tiles were being added came before the
    // connection below.
    follow();
    // With the grid as the context object the connection ends with the grid, so `follow` cannot
    // run with a dangling grid pointer.
    connect(grid, &AdaptiveGrid::arranged, grid, follow);
    column->addWidget(grid);
}

// Builds the section selector and, below it, the chosen section. The section gets its behaviour as
// a set of callbacks, so it can act on the page without knowing this class.
void AiSubscriptionDashboard::buildOverview(QVBoxLayout* column) {
    // A label's position is its section number: "Sites" stands at 4 and selects section 4. A new
    // label needs the loop's 7 raised with it, and its place must match what the section builder
    // expects for that number.
    static const char* const kLabels[] = {"Usage", "AI Chat", "Autopilot", "Brand Studio", "Sites", "Support", "Summary"};
    QList<GlassDropdownField::Item> items;
    for (int i = 0; i < 7; ++i) {
        items.append({studioCopy(QString::fromLatin1(kLabels[i])), i});
    }
    auto* selector = new GlassDropdownField(QStringLiteral("View overview section"), items, QVariant(m_state->section()), 1.0,
                                            m_sections);
    selector->setObjectName(QStringLiteral("studio-overview-selector"));
    selector->comboBox()->setAccessibleName(studioCopy(QStringLiteral("View overview section")));
    selector->setOnChanged([self = QPointer<AiSubscriptionDashboard>(this)](const QVariant& value) {
        // Waits for the next turn of the event loop, since choosing a section can rebuild the page
        // and remove this selector while it is still reporting the change.
        QTimer::singleShot(0, self, [self, value] {
            if (self) {
                // A value that is not valid is passed on as no section instead of being turned
                // into section 0.
                self->m_state->setSection(value.isValid() ? std::optional<int>(value.toInt()) : std::nullopt);
            }
        });
    });
    column->addWidget(selector);
    ai_studio_sections::Actions actions;
    QPointer<AiSubscriptionDashboard> self(this);
    // The sections may hold these callbacks for longer than this call, so they capture the guarded
    // pointer by value and do nothing once the page is gone.
    actions.open = [self](StudioTarget target, std::optional<QString> id) {
        if (self) {
            self->openTarget(target, std::move(id));
        }
    };
    actions.reload = [self] {
        if (self) {
            QCoro::Task<void> loading = self->m_state->loadDashboard();
            (void)loading;
        }
    };
    actions.openNotifications = [self] {
        // The opener is tested before the call because calling an empty std::function throws.
        if (self && ai_studio_pages::openers().openNotifications) {
            ai_studio_pages::openers().openNotifications(self);
        }
    };
    actions.openProfile = [self] {
        if (self && ai_studio_pages::openers().openProfile) {
            ai_studio_pages::openers().openProfile(self);
        }
    };
    actions.whatsApp = [self] {
        if (self) {
            self->openWhatsAppSupport();
        }
    };
    actions.email = [self] {
        if (self) {
            self->openEmailSupport();
        }
    };
    actions.ticket = [self] {
        if (self) {
            self->openTicket();
        }
    };
    actions.calls = [self] {
        if (self) {
            self->openCalls();
        }
    };
    column->addWidget(ai_studio_sections::build(m_state->section(), *m_state, actions, m_sections));
}

// Starts the opening and returns at once, without waiting for the page to close. Whether to reload
// afterwards is settled here, from the target alone.
void AiSubscriptionDashboard::openTarget(StudioTarget target, std::optional<QString> conversationId) {
    QCoro::Task<void> opening =
        openStudioTarget(QPointer<AiSubscriptionDashboard>(this), target, std::move(conversationId), studioReloadsAfter(target));
    (void)opening;
}

void AiSubscriptionDashboard::showSupportSheet() {
    QCoro::Task<void> shown = runSupportSheet(QPointer<AiSubscriptionDashboard>(this));
    (void)shown;
}

// Shows the sheet, waits for it to close and then acts on the choice. It works through `self` and
// not `this`, because the dashboard can be destroyed while the sheet is open.
QCoro::Task<void> AiSubscriptionDashboard::runSupportSheet(QPointer<AiSubscriptionDashboard> self) {
    if (!self) {
        co_return;
    }
    // Each button closes the sheet with its choice; the choice runs once the sheet has gone.
    const double scale = page_metrics::uiScale(self->window() != nullptr ? QSizeF(self->window()->size()) : QSizeF(self->size()));
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        self,
        [scale](ZeltoBottomSheet* sheet) -> QWidget* {
            auto* content = new StudioSupportCard(sheet);
            content->setObjectName(QStringLiteral("studio-support-sheet"));
            auto* column = new QVBoxLayout(content);
            column->setContentsMargins(qRound(20 * scale), qRound(10 * scale), qRound(20 * scale), qRound(22 * scale));
            column->setSpacing(qRound(8 * scale));
            auto* handle = new StudioSheetHandle(scale, content);
            column->addWidget(handle, 0, Qt::AlignHCenter);
            column->addSpacing(qRound(6 * scale));
            // The card is dark in either theme: its texts are light.
            column->addWidget(page_text::named(page_text::label(studioCopy(QStringLiteral("Support")), page_text::Role::title,
                                                                content, false, QColor(255, 255, 255, 240)),
                                               QStringLiteral("studio-support-title")));
            column->addWidget(page_text::named(
                page_text::label(studioCopy(QStringLiteral("Pick the fastest way to reach us.")), page_text::Role::secondary,
                                 content, true, QColor(255, 255, 255, 190)),
                QStringLiteral("studio-support-line")));
            column->addSpacing(qRound(6 * scale));
            auto* row = new QHBoxLayout();
            row->setSpacing(qRound(10 * scale));
            row->addStretch(1);
            struct Choice {
                const char* icon;
                const char* label;
                QColor accent;
            };
            const QColor lightBlue(0xFF40C4FF);
            // The order is part of the logic: a tile closes the sheet with its position in this
            // list, and the switch below reads that number. WhatsApp is 0, Email is 1 and Ticket
            // is 2.
            const QList<Choice> choices = {{"chat_bubble", "WhatsApp", QColor(0xFF25D366)},
                                           {"mail_outline", "Email", lightBlue},
                                           {"confirmation_number", "Ticket", lightBlue}};
            for (qsizetype i = 0; i < choices.size(); ++i) {
                QPointer<ZeltoBottomSheet> open(sheet);
                auto* tile = new QuickActionBtn(scale, QString::fromLatin1(choices[i].icon),
                                                QString::fromLatin1(choices[i].label), choices[i].accent, content);
                // The name is built from the English label, for example "studio-support-email", so
                // it stays the same in every language.
                tile->setObjectName(QStringLiteral("studio-support-") + QString::fromLatin1(choices[i].label).toLower());
                // The index is captured by value because the loop variable is gone when the tap
                // comes. The sheet is held by a guarded pointer, so a tap after it has been
                // destroyed does nothing.
                QObject::connect(tile, &TapControl::tapped, content, [open, i] {
                    if (open) {
                        open->close(QVariant(static_cast<int>(i)));
                    }
                });
                row->addWidget(tile);
            }
            row->addStretch(1);
            column->addLayout(row);
            return content;
        },
        BottomSheetOptions{.transparent = true});
    const QVariant choice = co_await closed;
    // The page is tested again after the wait. A result that is not valid means that no tile was
    // chosen, and then nothing opens.
    if (!self || !choice.isValid()) {
        co_return;
    }
    switch (choice.toInt()) {
        case 0:
            self->openWhatsAppSupport();
            break;
        case 1:
            self->openEmailSupport();
            break;
        // Covers Ticket, number 2. A tile added to the list without a case of its own would also
        // end up here.
        default:
            self->openTicket();
            break;
    }
}

// Reads the helpline from the configuration at each call. A number without usable digits gives an
// error message, since no chat address could be made from it.
void AiSubscriptionDashboard::openWhatsAppSupport() {
    const QString helpline = main::appConfigurationStore().helplineNumber();
    if (quick_actions::helplineDigits(helpline).isEmpty()) {
        page_toast::show(studioCopy(QStringLiteral("Support number is not available right now.")), AppToastType::error);
        return;
    }
    const AppStore& store = main::appStore();
    // The message is filled in with the user's first name and id, so support can tell who is
    // writing.
    launchSupport(quick_actions::whatsAppUrl(
        helpline, ai_studio::supportMessage(store.userFirstName(), store.userId())));
}

void AiSubscriptionDashboard::openEmailSupport() {
    // The mail application addressed to the product's support mailbox; a refused address has shown
    // "Invalid URL: …".
    try {
        common::launchMail(QString(quick_actions::kSupportMailbox));
    } catch (const common::LaunchError&) {
        // The error goes no further, as the launcher has already told the user.
        return;
    }
}

// Opens the new ticket page through a registered builder. While none is registered, the user is
// told that the help desk is unavailable.
void AiSubscriptionDashboard::openTicket() {
    const workspace_openers::PageBuilder& screen = workspace_openers::newTicketScreen();
    if (!screen) {
        page_toast::showUnavailable(QStringLiteral("Help Desk"));
        return;
    }
    // The task is dropped because nothing has to happen after the ticket page closes; the
    // dashboard is not reloaded.
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(this, screen, QStringLiteral("/add-help-desk"));
    (void)shown;
}

void AiSubscriptionDashboard::openCalls() {
    // Uses the common way of opening pages, which for this target means no reload when the page
    // closes.
    openTarget(StudioTarget::calls);
}
