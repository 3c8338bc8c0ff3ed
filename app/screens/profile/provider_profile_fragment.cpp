// The profile page, its push switch row and the Danger Zone's dialogs.
#include "screens/profile/provider_profile_fragment.h"

#include "services/agent/assistant_dock_preferences.h"
#include "components/appearance/appearance_dialog.h"
#include "screens/dynamic_blocks/dynamic_blocks_placement.h"
#include "components/price_widget.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "locale/formats.h"
#include "networks/rest_apis.h"
#include "platform/app_info.h"
#include "platform/platform_services.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/page_states.h"
#include "shell/busy_overlay.h"
#include "screens/languages/languages_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/profile/account_actions.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/app_bars.h"
#include "screens/profile/profile_widgets.h"
#include "store/roles_and_permission_store.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <cmath>
#include <QScrollArea>
#include <QShortcut>

namespace {


// Builds the profile page from its state and the stores, and builds its content anew when they
// change. State changes call rebuild directly, while store, theme and scale changes go through
// queueRebuild, which folds a burst into one run. Tile taps bring a key to tapTile, which calls a
// registered opener, a built-in page or a dialog. The openers live in this function's static and
// are read at tap time, so they can be set after the page exists. Longer work runs in detached
// coroutines that hold widgets by QPointer, as these may close first.
ProfileOpeners& openersStore() {
    static ProfileOpeners openers;
    return openers;
}

// Measures the window and not the page, so the scale does not depend on the layout that it helps
// to size. A window of 900 by 600 gives 600.
double windowShortestSide(const QWidget* widget) {
    const QWidget* window = widget->window();
    const QSize size = window != nullptr ? window->size() : widget->size();
    return std::min(size.width(), size.height());
}

// An empty std::function throws when called, so an opener that was not set leads to a message
// naming the feature instead.
void openOr(const std::function<void(QWidget*)>& opener, QWidget* from, const QString& what) {
    if (opener) {
        opener(from);
    } else {
        page_toast::showUnavailable(what);
    }
}

// Turns the dialog's finished signal into a yes or no. Only Accepted is a yes; a dialog that is
// already gone, an empty result and every other way of closing count as no.
QCoro::Task<bool> dialogAnswer(QPointer<QDialog> dialog) {
    if (!dialog) {
        co_return false;
    }
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const std::optional<int> result = co_await std::move(finished);
    co_return result && *result == QDialog::Accepted;
}

// The delete confirmation: the warning as its title, "Cancel" and "Delete".
QCoro::Task<bool> confirmDeletion(QPointer<QWidget> page) {
    // The page is looked at when the question is due, which may be later than the tap. With the
    // page gone there is no window to ask in, and the answer is no.
    if (!page) {
        co_return false;
    }
    const account_actions::DeletionTexts texts = account_actions::deletionTexts();
    const confirm_dialog::Built built = confirm_dialog::build(
        page->window(), ConfirmQuestion{texts.title, QString(), texts.confirm, texts.cancel,
                                        QStringLiteral("delete_account_dialog"), QStringLiteral("confirm_yes"),
                                        QStringLiteral("confirm_no")});
    built.confirm->setColor(design::palette().danger);
    auto* dialog = built.dialog;
    // The dialog deletes itself once closed, so nothing here frees it and no pointer to it may be
    // used after the answer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(built.confirm, &TapControl::tapped, dialog, &QDialog::accept);
    // open() returns at once and does not block. The wait for the answer starts right after it,
    // before the event loop can deliver a click, so the finished signal is not missed.
    dialog->open();
    QCoro::Task<bool> answer = dialogAnswer(dialog);
    co_return co_await std::move(answer);
}

QCoro::Task<void> runDeletion(QPointer<QWidget> page, account_actions::Variant variant) {
    // The question is handed over as a callback, so deleteAccount chooses the moment to ask. The
    // callback holds the page weakly and does not keep it alive.
    std::function<QCoro::Task<bool>()> confirm = [page] { return confirmDeletion(page); };
    QCoro::Task<account_actions::DeletionOutcome> deletion =
        account_actions::deleteAccount(std::move(confirm), variant);
    (void)co_await std::move(deletion);
}

// Keeps the logout dialog's surface as wide as its window allows (the window less 40, at most 380).
class LogoutWidthFollower final : public QObject {
public:
    // The surface is the parent, so the follower goes when the dialog's surface goes, and Qt then
    // drops the event filter from the window. The first apply gives the width before any resize
    // happens.
    LogoutWidthFollower(QWidget* surface, QWidget* window) : QObject(surface), m_surface(surface), m_window(window) {
        window->installEventFilter(this);
        apply();
    }

    // Only watches: the event is passed on through the base class, so the window still handles its
    // own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Resize) {
            apply();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        // The surface and the window can be destroyed in either order, so both are checked. The
        // width is held at 0 or more, since a very small window less the margin would go negative.
        if (m_surface && m_window) {
            m_surface->setFixedWidth(std::max(0, rest_apis::logoutDialogWidth(m_window->width())));
        }
    }

    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_window;
};

void followLogoutWidth(QWidget* surface, QWidget* window) {
    // Not kept in a variable, because the surface owns the object as its parent.
    new LogoutWidthFollower(surface, window);
}

// The logout dialog: "Oh No, You Are Leaving!", "Do you want to logout?", No and Yes. While offline
// "Yes" only shows the offline toast and the dialog stays.
QCoro::Task<void> runLogout(QPointer<QWidget> page) {
    if (!page) {
        co_return;
    }
    const rest_apis::LogoutDialogTexts texts = rest_apis::logoutDialogTexts();
    ConfirmQuestion question{texts.title, texts.body, texts.yes, texts.no, QStringLiteral("logout_dialog"),
                             QStringLiteral("confirm_yes"), QStringLiteral("confirm_no")};
    // A round red sign-out mark above the title, over a barrier of black at 55 %.
    question.icon = QStringLiteral("logout");
    // A function and not a colour, so the palette is read when the colour is asked for.
    question.iconTileColor = [] { return design::palette().danger; };
    question.roundIconTile = true;
    question.barrier = QColor::fromRgbF(0, 0, 0, 0.55F);
    const confirm_dialog::Built built = confirm_dialog::build(page->window(), question);
    // Held weakly because the sign-out below can outlast the dialog, which deletes itself on
    // closing.
    QPointer<ZeltoLiquidAlertDialog> dialog = built.dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // As wide as the window less 40, at most 380, while the window changes size.
    followLogoutWidth(dialog->surface(), page->window());
    // The session's loader covers the dialog while the sign-out runs.
    busy_overlay::follow(dialog->surface());
    QObject::connect(built.confirm, &TapControl::tapped, dialog, [dialog] {
        // The lambda captures nothing and takes the dialog as a parameter. Parameters are copied
        // into the coroutine's frame, while captures would be lost with the temporary lambda at
        // the first suspension.
        rest_apis::startDetached(
            [](QPointer<ZeltoLiquidAlertDialog> shown) -> QCoro::Task<void> {
                QCoro::Task<rest_apis::LogoutResult> logout = rest_apis::confirmLogout();
                const rest_apis::LogoutResult result = co_await std::move(logout);
                // Only a completed sign-out closes the dialog. Any other result leaves it open for
                // another try, and a dialog closed meanwhile is left alone.
                if (result == rest_apis::LogoutResult::SignedOut && shown) {
                    shown->accept();
                }
            }(dialog),
            "Logout");
    });
    dialog->open();
    // Ends as soon as the dialog is open; from here on the connection above drives the sign-out.
    co_return;
}

}  // namespace

namespace profile_dialogs {

void showLogout(QWidget* from) {
    // The dialog follows the session's loader, so a busy flag left on from earlier would cover it
    // as soon as it opened.
    main::appStore().setLoading(false);
    rest_apis::startDetached(runLogout(QPointer<QWidget>(from)), "Logout dialog");
}

// Returns at once; the question and the deletion go on in the background, so the caller learns no
// outcome here.
void deleteAccount(QWidget* from, account_actions::Variant variant) {
    rest_apis::startDetached(runDeletion(QPointer<QWidget>(from), variant), "Account deletion");
}

}  // namespace profile_dialogs

// Replaces the whole set, so an opener left empty in the new one is unset even if it was set
// before.
void setProfileOpeners(ProfileOpeners openers) {
    openersStore() = std::move(openers);
}

const ProfileOpeners& profileOpeners() {
    return openersStore();
}

// ---- Push switch row ----------------------------------------------------------------------------------

SwitchPushNotificationSubscriptionComponent::SwitchPushNotificationSubscriptionComponent(
    double scale, QWidget* parent, PushSwitchState::Collaborators collaborators)
    : QWidget(parent), m_state(std::move(collaborators)) {
    setObjectName(QStringLiteral("push_switch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_row = new KivoSwitchRow(design::context().copy(QStringLiteral("App Notifications")), QString(), QStringLiteral("notifications_none"), this);
    m_row->setObjectName(QStringLiteral("push_switch_row"));
    m_row->setMinimumHeight(static_cast<int>(52 * scale));
    // The notification icon 20 × scale across in a square 40 × scale across, the switch at 85 % of its size.
    m_row->setLeadingIcon(40 * scale, 20 * scale);
    m_row->setSwitchScale(0.85);
    layout->addWidget(m_row);
    QPointer<SwitchPushNotificationSubscriptionComponent> self(this);
    // The row asks for a value and the state carries it out. The wanted value travels as a
    // coroutine parameter, so it is still there after the wait.
    connect(m_row, &KivoSwitchRow::toggled, this, [self](bool requested) {
        if (!self) {
            return;
        }
        rest_apis::startDetached(
            [](QPointer<SwitchPushNotificationSubscriptionComponent> row, bool wanted) -> QCoro::Task<void> {
                QCoro::Task<void> toggle = row->m_state.toggle(wanted);
                co_await std::move(toggle);
                // The row may have been rebuilt away while the toggle ran. If it is still here, it
                // is set to what the state now holds, whether or not the wanted value was reached.
                if (row) {
                    row->refresh();
                }
            }(self, requested),
            "Push switch");
    });
    // Shows the value known now, so the switch is right before start has finished; the coroutine
    // below refreshes it again afterwards.
    refresh();
    rest_apis::startDetached(
        [](QPointer<SwitchPushNotificationSubscriptionComponent> row) -> QCoro::Task<void> {
            QCoro::Task<void> start = row->m_state.start();
            co_await std::move(start);
            if (row) {
                row->refresh();
            }
        }(self),
        "Push switch start");
}

// The state is the one source for the switch; the row's own value is overwritten each time.
void SwitchPushNotificationSubscriptionComponent::refresh() {
    m_row->setValue(m_state.shownValue());
}

// ---- Profile page -----------------------------------------------------------------------------------

ProviderProfileFragment::ProviderProfileFragment(QWidget* parent, bool desktop)
    : QWidget(parent), m_state(std::make_unique<ProviderProfileState>()), m_desktop(desktop) {
    setObjectName(QStringLiteral("profile_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy(QStringLiteral("Profile")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("profile_scroller"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    // The content keeps to its widest and stands centred at the top.
    m_scroller->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Leaves the page's background visible behind the scrolled content.
    m_scroller->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroller);
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("profile_content"));
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setSpacing(0);
    m_scroller->setWidget(m_content);
    // The bar has to exist before the first rebuild, which sets its title and takes the content's
    // top margin from its height. On the desktop there is none, and m_bar is tested for null
    // wherever it is used.
    if (!desktop) {
        buildAppBar();
    }
    busy_overlay::follow(this);

    // Pull to refresh has no pointer gesture on the desktop: the refresh key runs the same refresh.
    auto* refreshKey = new QShortcut(QKeySequence::Refresh, this);
    // The key works while the focus is on this page or inside it, so other pages in the window
    // keep their own refresh key.
    refreshKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refreshKey, &QShortcut::activated, this, [this] { (void)refresh(); });

    QPointer<ProviderProfileFragment> self(this);
    // A state change rebuilds at once, unlike the store and theme changes below, which are queued.
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    // Rebuild when a store value the page reads changes.
    reactive::observe(this, [self] {
        // Reading a value here is what ties the page to it; the results are thrown away. A store
        // value newly used by a build method needs a read here too, or the page will not follow
        // it.
        AppStore& store = main::appStore();
        (void)store.isLoggedIn();
        (void)store.userType();
        (void)store.userWalletAmount();
        (void)store.isDarkMode();
        (void)main::appConfigurationStore().onlinePaymentStatus();
        const RolesAndPermissionStore& roles = main::rolesAndPermissionStore();
        (void)roles.providerDocumentList();
        (void)roles.bankList();
        (void)roles.helpDeskList();
        (void)glass_panel::uiThemeNotifier().get();
        // The observer can fire after the page has gone, so it checks before it queues.
        if (self) {
            self->queueRebuild();
        }
    });
    // The page's colours and texts (the name, the appearance row's "Dark Mode") are taken when it is
    // built: a theme or language change, however it came, builds it again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self) {
            self->queueRebuild();
        }
    });
    // Shows the page with what is known now, before the load below has brought anything.
    rebuild();
    rest_apis::startDetached(m_state->load(), "Profile load");
    // After the first frame the page clears the busy flag.
    QMetaObject::invokeMethod(this, [] { main::appStore().setLoading(false); }, Qt::QueuedConnection);
}

ProviderProfileFragment::~ProviderProfileFragment() = default;

// Computed on each call, since the window can change size between two builds. Build methods read
// it once and pass it down, so one build keeps to one scale.
double ProviderProfileFragment::scale() const {
    return ProviderProfileState::scaleFor(m_desktop, windowShortestSide(this));
}

// Replaces the bar instead of resizing it, because its scale is fixed by its config. resizeEvent
// later compares that config with the present scale.
void ProviderProfileFragment::buildAppBar() {
    // Compact: the glass app bar floats over the content, built at the page's scale.
    delete m_bar;
    GlassAppBar::Config bar;
    bar.scale = scale();
    bar.icon = QStringLiteral("person");
    bar.title = design::context().copy(QStringLiteral("Profile"));
    m_bar = new GlassAppBar(bar, this);
    m_bar->setObjectName(QStringLiteral("profile_app_bar"));
    // A child made after its parent is on screen stays hidden until it is shown, as happens when a
    // resize builds a new bar.
    m_bar->show();
    // Puts the bar over the scroller, which is its sibling.
    m_bar->raise();
}

// Tells whether a refresh was started: a second call while one is running does nothing and returns
// false.
bool ProviderProfileFragment::refresh() {
    if (m_refreshing) {
        return false;
    }
    m_refreshing = true;
    rest_apis::startDetached(
        [](QPointer<ProviderProfileFragment> page) -> QCoro::Task<void> {
            QCoro::Task<void> running = page->m_state->refresh();
            co_await std::move(running);
            // The flag is cleared only once the refresh has finished, and only if the page is
            // still there to hold it.
            if (page) {
                page->m_refreshing = false;
            }
        }(QPointer<ProviderProfileFragment>(this)),
        "Profile refresh");
    return true;
}

// Folds many changes into one rebuild: if five store values change in a row, the first call queues
// and the other four return early. The rebuild runs when control is back in the event loop, after
// the handler that caused it has finished.
void ProviderProfileFragment::queueRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QPointer<ProviderProfileFragment> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self) {
            // Cleared before the rebuild, so a change that arrives during it queues another one
            // instead of being lost.
            self->m_rebuildQueued = false;
            self->rebuild();
        }
    }, Qt::QueuedConnection);
}

// Finds a tile by the object name makeTile gives it: the key "logout" leads to
// "profile_tile_logout". Returns null before the first build and for a key the page does not show.
KivoListRow* ProviderProfileFragment::tile(const QString& key) const {
    // Only the current body: a rebuilt one's tiles may still wait for their deletion.
    return m_body != nullptr ? m_body->findChild<KivoListRow*>(QStringLiteral("profile_tile_") + key) : nullptr;
}

QWidget* ProviderProfileFragment::buildHeader() {
    const AppStore& store = main::appStore();
    // Without a signed-in user there is nothing to head the page; rebuild takes the null as no
    // header.
    if (!store.isLoggedIn()) {
        return nullptr;
    }
    const AppTheme& theme = design::theme();
    const double s = scale();
    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    // Desktop sizes here are fixed pixels, while compact ones grow with the scale: the margin is
    // 20 on the desktop and 14 × scale on a compact page, so 16 at a scale of 1.2.
    row->setContentsMargins(m_desktop ? 20 : int(14 * s), m_desktop ? 20 : int(14 * s), m_desktop ? 20 : int(14 * s),
                            m_desktop ? 20 : int(14 * s));
    row->setSpacing(m_desktop ? 18 : int(14 * s));
    auto* avatar = new ProfileAvatar(store.userProfileImage(), m_desktop ? 76 : 62 * s, m_desktop ? 34 : 28 * s, header);
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(m_desktop ? 4 : int(3 * s));
    auto* name = new ClampedText(store.userFullName(),
                                 theme.text.titleLarge.withSize(m_desktop ? 20 : 16 * s).withWeight(900),
                                 theme.text.titleLarge.color, 1, header);
    name->setObjectName(QStringLiteral("profile_name"));
    name->setToolTip(store.userFullName());
    // Lets the name shrink below its full width, so a long one is cut instead of widening the
    // page.
    name->setMinimumWidth(0);
    column->addWidget(name);
    // The line under the name keeps to the header's width: cut with "…" when narrower, with the whole
    // address as tooltip and accessible description (it takes the pointer so the tooltip shows).
    const QString email = store.userEmail();
    auto* subtitle = new ClampedText(email, theme.text.bodySmall.withSize(m_desktop ? 13 : 12 * s),
                                     theme.palette.textSecondary, 1, header);
    subtitle->setObjectName(QStringLiteral("profile_subtitle"));
    subtitle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    subtitle->setToolTip(email);
    subtitle->setAccessibleDescription(email);
    subtitle->setMinimumWidth(0);
    column->addWidget(subtitle);
    // The column adds its own spacing of 4, so the desktop gap above the buttons comes to 14.
    column->addSpacing(m_desktop ? 14 - 4 : int(8 * s));
    auto* actions = new QHBoxLayout();
    actions->setSpacing(10);
    auto* edit = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Edit")), header);
    edit->setObjectName(QStringLiteral("profile_edit"));
    edit->setIcon(QStringLiteral("edit"));
    // Looks the opener up at the tap, so one set after the header was built is used as well.
    edit->setSyncAction([this] { openOr(openersStore().openEditProfile, this, QStringLiteral("Editing the profile")); });
    actions->addWidget(edit);
    // The balance is shown in the header only on the desktop and only while online payments are
    // on.
    if (m_desktop && main::appConfigurationStore().onlinePaymentStatus()) {
        const QString amount = NumExtension::toPriceFormat(store.userWalletAmount().toDouble(), price_display::settings());
        actions->addWidget(new ProfileStatPill(QStringLiteral("account_balance_wallet"),
                                               design::context().copy(QStringLiteral("Wallet Balance")), amount, header));
    }
    actions->addStretch(1);
    column->addLayout(actions);
    column->addStretch(1);
    // The text column takes all the width the avatar leaves.
    row->addLayout(column, 1);
    auto* panel = glass_panel::glassPanel(header);
    panel->setObjectName(QStringLiteral("profile_header"));
    auto* inset = new QWidget();
    auto* insetLayout = new QVBoxLayout(inset);
    // The compact card is inset 16 × scale; the desktop header spans the content's width.
    insetLayout->setContentsMargins(m_desktop ? 0 : int(16 * s), 0, m_desktop ? 0 : int(16 * s), 0);
    insetLayout->addWidget(panel);
    return inset;
}

void ProviderProfileFragment::addPlacement(QVBoxLayout* column, const QString& id) {
    // The server-driven blocks of the slot, without a loading placeholder; an empty slot takes no room.
    int maxBlocks = 0;
    for (const ProfilePlacement& placement : ProviderProfileState::placements()) {
        // Looks up the slot's limit by its id; an id that is not in the list keeps 0.
        maxBlocks = placement.id == id ? placement.maxBlocks : maxBlocks;
    }
    auto* placement = new DynamicBlocksPlacement(id, nullptr, maxBlocks, false);
    auto* gap = new QWidget();
    gap->setObjectName(QStringLiteral("profile_gap_") + id);
    gap->setFixedHeight(int(14 * scale()));
    // The gap is a widget and not layout spacing so that it can hide: an empty slot would
    // otherwise leave 14 × scale of blank space.
    gap->setVisible(placement->hasBlocks());
    // Blocks can arrive or vanish after the build, and the gap then follows. With the gap as
    // context the connection ends when a rebuild deletes it.
    connect(placement, &DynamicBlocksPlacement::contentChanged, gap, [gap](bool hasBlocks) { gap->setVisible(hasBlocks); });
    column->addWidget(placement);
    column->addWidget(gap);
}

namespace {

ProfileTileRow* makeTile(const ProfileTile& tile, double s) {
    ProfileTileRow::Look look;
    look.scale = s;
    look.icon = tile.icon;
    look.tint = tile.tint;
    look.destructive = tile.destructive;
    // The size is left unscaled here because the tile multiplies it by its scale when painting.
    look.iconSize = tile.key == u"logout" ? 18 : 22;
    // Title and subtitle are looked up as copy texts, while the object name uses the key, so a
    // tile is found under the same name in each language. The row has no parent until a section
    // takes it.
    auto* row = new ProfileTileRow(design::context().copy(tile.title), design::context().copy(tile.subtitle), look);
    row->setObjectName(QStringLiteral("profile_tile_") + tile.key);
    return row;
}

}  // namespace

QWidget* ProviderProfileFragment::buildSection(const QString& title, const std::vector<ProfileTile>& tiles, bool danger,
                                               double closingGap) {
    const double s = scale();
    // The gap is scaled here because the section uses it as given: a closing gap of 12 at a scale
    // of 1.5 arrives as 18.
    auto* section = new ProfileSection(design::context().copy(title), s, closingGap * s);
    // Named by the untranslated title, so the name does not change with the language.
    section->setObjectName(QStringLiteral("profile_section_") + title);
    section->setDanger(danger);
    for (const ProfileTile& tile : tiles) {
        ProfileTileRow* row = makeTile(tile, s);
        if (tile.key == u"wallet_balance") {
            // A trailing amount takes the place of the chevron on this tile.
            row->setTrailingText(
                NumExtension::toPriceFormat(main::appStore().userWalletAmount().toDouble(), price_display::settings()));
        }
        if (tile.key == u"assistant") {
            // The shortcut's subtitle follows the stored dock mode, also when it changes from here.
            connect(&ZeltoAssistantDockPreferences::instance(), &ZeltoAssistantDockPreferences::modeChanged, row,
                    [row](ZeltoAssistantDockMode mode) {
                        row->setSubtitleText(design::context().copy(
                            ProviderProfileState::assistantSubtitle(assistant_dock_mode::name(mode))));
                    });
        }
        // The handler runs long after the loop, so it needs a copy of the key and not a reference
        // into the tile list.
        const QString key = tile.key;
        connect(row, &TapControl::tapped, this, [this, key] { tapTile(key); });
        section->addTile(row);
    }
    return section;
}

QWidget* ProviderProfileFragment::buildOtherSection() {
    const double s = scale();
    auto* section = new ProfileSection(design::context().copy(QStringLiteral("OTHER")), s, 6 * s);
    section->setObjectName(QStringLiteral("profile_section_OTHER"));
    // The switch is made anew with each rebuild and starts its own state again.
    section->addTile(new SwitchPushNotificationSubscriptionComponent(s));
    ProfileTile updateTile{QStringLiteral("update_notify"), QStringLiteral("Optional Update Notify"), {},
                           QStringLiteral("restart_alt"), false, ProfileIconTint::updateNotify};
    ProfileTileRow* update = makeTile(updateTile, s);
    update->setToggle(m_state->updateNotify());
    ProviderProfileState* state = m_state.get();
    // The tile only asks for a value and the state takes it; the switch itself does not move until
    // setToggle is called again.
    connect(update, &ProfileTileRow::toggled, this, [state](bool requested) { state->setUpdateNotify(requested); });
    section->addTile(update);
    ProfileTile appearanceTile{QStringLiteral("appearance"), QStringLiteral("Appearance"), {}, QStringLiteral("contrast")};
    ProfileTileRow* appearance = makeTile(appearanceTile, s);
    // The subtitle is set afterwards because makeTile would look its text up as a copy key, while
    // the state already returns the text to show.
    appearance->setSubtitleText(m_state->appearanceSubtitle());
    connect(appearance, &TapControl::tapped, this, [this] { tapTile(QStringLiteral("appearance")); });
    section->addTile(appearance);
    return section;
}

QWidget* ProviderProfileFragment::buildManagedAccessCard() {
    const AppTheme& theme = design::theme();
    const double s = scale();
    auto* card = new QWidget();
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(int(16 * s), int(14 * s), int(16 * s), int(14 * s));
    row->setSpacing(int(14 * s));
    // Sizes are multiplied here, unlike a tile's icon size, because the square draws its icon at
    // exactly the size it is given.
    auto* badge = new ProfileIconSquare(QStringLiteral("business"), ProfileIconTint::accent, 40 * s, 22 * s, card);
    badge->setObjectName(QStringLiteral("profile_managed_access_icon"));
    row->addWidget(badge);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(int(2 * s));
    texts->addWidget(page_text::label(QStringLiteral("Managed partner access"),
                                      theme.text.titleSmall.withSize(15 * s).withWeight(800), card));
    texts->addWidget(page_text::label(QString::number(m_state->enabledFeatureCount()) + QStringLiteral(" features enabled"),
                                      theme.text.bodySmall.withSize(12 * s).withColor(theme.palette.textSecondary), card));
    row->addLayout(texts, 1);
    auto* panel = glass_panel::glassPanel(card);
    auto* inset = new QWidget();
    inset->setObjectName(QStringLiteral("profile_managed_access"));
    auto* insetLayout = new QVBoxLayout(inset);
    // The same side inset as the compact header card, so the panels line up.
    insetLayout->setContentsMargins(int(16 * s), 0, int(16 * s), 0);
    insetLayout->addWidget(panel);
    return inset;
}

void ProviderProfileFragment::placeAppBar() {
    if (m_bar == nullptr) {
        return;
    }
    const double s = scale();
    const int side = int(12 * s);
    const int height = m_bar->sizeHint().height();
    // At scale 1 in a page 400 wide the bar stands at 12, 8 and is 376 wide. The width is held at
    // 0 or more for a page narrower than both sides.
    m_bar->setGeometry(side, int(8 * s), std::max(0, width() - 2 * side), height);
    m_bar->raise();
    // The content starts below the bar: its height (72 × scale before it is measured), 16 × scale and
    // 8 × scale (no system inset on the desktop).
    const int measured = height > 0 ? height : int(72 * s);
    // With a bar 72 high at scale 1 the content starts at 72 + 16 + 8 = 96.
    const int top = measured + int(16 * s) + int(8 * s);
    // Runs on every resize, so the margins are touched only when the top has really changed, which
    // spares a needless layout pass.
    if (m_column->contentsMargins().top() != top) {
        m_column->setContentsMargins(0, top, 0, 16);
    }
}

void ProviderProfileFragment::rebuild() {
    m_homeWidgetCopy = HomeWidgetCopy::fromLanguageCode(design::context().languageCode());
    // Empties the column first: everything below is built anew, and what the old content showed is
    // not carried over.
    layout_items::clear(m_column);
    const AppTheme& theme = design::theme();
    const double s = scale();
    // On a compact page the top margin belongs to placeAppBar, so the present one is kept. On the
    // desktop no bar lies over the content and a fixed 4 will do.
    m_column->setContentsMargins(0, m_desktop ? 4 : m_column->contentsMargins().top(), 0, m_desktop ? 28 : 16);
    if (m_bar != nullptr) {
        // The new title goes in before placeAppBar measures the bar, so that the height fits the
        // current language.
        m_bar->setTitle(design::context().copy(QStringLiteral("Profile")));
        placeAppBar();
    }
    if (QWidget* header = buildHeader()) {
        m_column->addWidget(header);
    }
    m_column->addSpacing(m_desktop ? 18 : static_cast<int>(14 * s));
    const int gap = static_cast<int>(14 * s);
    // The slots are taken by position, so the order of this list decides where each one appears,
    // and it has to hold at least five entries.
    const auto& placements = ProviderProfileState::placements();

    m_first = new QWidget();
    auto* first = new QVBoxLayout(m_first);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(0);
    addPlacement(first, placements[0].id);
    // The card is for employees only; its gap is added with it, so others see no extra space.
    if (m_state->isEmployee()) {
        first->addWidget(buildManagedAccessCard());
        first->addSpacing(gap);
    }
    addPlacement(first, placements[1].id);
    first->addWidget(buildSection(QStringLiteral("General"), m_state->generalTiles()));
    first->addSpacing(gap);
    addPlacement(first, placements[2].id);
    const auto help = m_state->helpTiles();
    // With no help tiles the section is left out, title and gap included.
    if (!help.empty()) {
        first->addWidget(buildSection(QStringLiteral("Help & Support"), help));
        first->addSpacing(gap);
    }
    addPlacement(first, placements[3].id);
    // Takes up spare height, so the sections stay at the top when the other column is taller.
    first->addStretch(1);

    m_second = new QWidget();
    auto* second = new QVBoxLayout(m_second);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(0);
    second->addWidget(buildOtherSection());
    second->addSpacing(gap);
    // Only this section is given a closing gap here, 12 before scaling; the others built by
    // buildSection use its default.
    second->addWidget(buildSection(QStringLiteral("SETTING"), m_state->settingTiles(), false, 12));
    second->addSpacing(gap);
    addPlacement(second, placements[4].id);
    second->addWidget(buildSection(QStringLiteral("Danger Zone"), m_state->dangerTiles(), true));
    second->addSpacing(static_cast<int>(12 * s));
    // A panel without a title for the single tile, with the same closing gap as the OTHER section.
    auto* more = new ProfileSection(QString(), s, 6 * s);
    more->setObjectName(QStringLiteral("profile-home-more"));
    ProfileTile moreTile{QStringLiteral("more"), QStringLiteral("More"), {}, QStringLiteral("dashboard_customize"), false,
                         ProfileIconTint::primary};
    ProfileTileRow* moreRow = makeTile(moreTile, s);
    connect(moreRow, &TapControl::tapped, this, [this] { tapTile(QStringLiteral("more")); });
    more->addTile(moreRow);
    second->addWidget(more);
    second->addStretch(1);

    m_body = new QWidget();
    // Starts as one column; arrange turns it sideways where there is room, without building the
    // sections again.
    m_bodyLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(18);
    // Side by side the halves share the width 7 to 5: of 1218 pixels, 18 go to the spacing and the
    // rest splits into 700 and 500, if the contents fit those widths.
    m_bodyLayout->addWidget(m_first, 7);
    m_bodyLayout->addWidget(m_second, 5);
    m_column->addWidget(m_body);
    QString version;
    // The app information may not be provided, and then the version line is left out.
    if (const auto* info = platform_services::get<platform::AppInfo>()) {
        version = info->describe().version;
    }
    m_column->addSpacing(static_cast<int>(16 * s));
    if (!version.isEmpty()) {
        auto* label = page_text::label(QStringLiteral("v") + version, theme.text.labelSmall.withColor(theme.palette.textSecondary), m_content);
        label->setObjectName(QStringLiteral("profile_version"));
        label->setAlignment(Qt::AlignCenter);
        m_column->addWidget(label);
    }
    m_column->addSpacing(static_cast<int>(16 * s));
    m_column->addStretch(1);
    // Comes last because it needs the new body layout to choose its direction.
    arrange();
}

void ProviderProfileFragment::arrange() {
    // A resize can arrive before the first build, when there is nothing to arrange yet.
    if (m_bodyLayout == nullptr) {
        return;
    }
    placeAppBar();
    const int maxWidth = m_desktop ? ProviderProfileState::kDesktopMaxWidth : ProviderProfileState::kCompactMaxWidth;
    const int viewport = m_scroller != nullptr ? m_scroller->viewport()->width() : width();
    // Columns are chosen by the width the content really gets: a very wide window counts only up
    // to the page's maximum.
    const int available = std::min(viewport, maxWidth);
    m_twoColumns = ProviderProfileState::twoColumns(m_desktop, available);
    // Flipping the direction keeps the same widgets, so crossing the limit while resizing costs no
    // rebuild.
    m_bodyLayout->setDirection(m_twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_content->setMaximumWidth(std::max(maxWidth, 0));
}

void ProviderProfileFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every compact size follows the window's shortest side: a new scale builds the bar and the page again.
    if (m_bar != nullptr && std::abs(m_bar->config().scale - scale()) > 1e-9) {
        // The bar is replaced at once, but the page is queued: dragging the window's edge sends
        // many resizes, and those that come before the event loop gets to the rebuild share it.
        buildAppBar();
        queueRebuild();
    }
    // Placement and column choice follow each resize directly, also when the scale stays the same.
    arrange();
}

// The keys are those given to the tiles, and one without a branch here does nothing. Most branches
// go through openOr; the ones with a page or dialog of their own are written out.
void ProviderProfileFragment::tapTile(const QString& key) {
    const ProfileOpeners& openers = openersStore();
    if (key == u"team") {
        openOr(openers.openTeamCommandCenter, this, QStringLiteral("The team command centre"));
    } else if (key == u"wallet_balance") {
        // While online payments are off, a tap on the balance does nothing and shows no message.
        if (main::appConfigurationStore().onlinePaymentStatus()) {
            openOr(openers.openWallet, this, QStringLiteral("The wallet"));
        }
    } else if (key == u"wallet_history") {
        openOr(openers.openWallet, this, QStringLiteral("The wallet"));
    } else if (key == u"verify_id") {
        openOr(openers.openVerifyId, this, QStringLiteral("Identity verification"));
    } else if (key == u"bank_details") {
        openOr(openers.openBankDetails, this, QStringLiteral("Bank details"));
    } else if (key == u"help_support") {
        // Written out because this opener also takes the help topics, which openOr cannot pass on.
        if (openers.openHelpComposer) {
            openers.openHelpComposer(this, ProviderProfileState::helpTopics());
        } else {
            page_toast::showUnavailable(QStringLiteral("The support composer"));
        }
    } else if (key == u"support_tickets") {
        openOr(openers.openSupportTickets, this, QStringLiteral("Support tickets"));
    } else if (key == u"appearance") {
        // A registered opener comes first; without one the built-in theme selector serves, so this
        // tile needs no registration.
        if (openers.openAppearance) {
            openers.openAppearance(this);
        } else {
            showUiThemeSelector(this);
        }
    } else if (key == u"assistant") {
        openOr(openers.openAssistantSettings, this, QStringLiteral("The assistant settings"));
    } else if (key == u"language") {
        if (openers.openLanguages) {
            openers.openLanguages(this);
        } else {
            // The page is passed as a factory, so the navigation makes it with the parent it
            // chooses.
            desktop_navigation::desktopPush(this, [](QWidget* parent) { return new LanguagesPage({}, parent); },
                                            QStringLiteral("/languages"));
        }
    } else if (key == u"change_password") {
        openOr(openers.openChangePassword, this, QStringLiteral("Changing the password"));
    } else if (key == u"delete_account") {
        deleteAccount();
    } else if (key == u"logout") {
        logout();
    } else if (key == u"more") {
        openOr(openers.openMore, this, QStringLiteral("The modules page"));
    }
}

// Goes through the shared dialog function, with the variant that stands for this page.
void ProviderProfileFragment::deleteAccount() {
    profile_dialogs::deleteAccount(this, account_actions::Variant::providerPage);
}

void ProviderProfileFragment::logout() {
    profile_dialogs::showLogout(this);
}
