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
#include "store/app_stores.h"
#include "store/reactive.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>

namespace {


ProfileOpeners& openersStore() {
    static ProfileOpeners openers;
    return openers;
}

double screenShortestSide(const QWidget* widget) {
    const QScreen* screen = widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? std::min(screen->size().width(), screen->size().height()) : 390;
}

void openOr(const std::function<void(QWidget*)>& opener, QWidget* from, const QString& what) {
    if (opener) {
        opener(from);
    } else {
        page_toast::showUnavailable(what);
    }
}

QCoro::Task<bool> dialogAnswer(QPointer<QDialog> dialog) {
    if (!dialog) {
        co_return false;
    }
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const std::optional<int> result = co_await std::move(finished);
    co_return result && *result == QDialog::Accepted;
}

// The delete confirmation, naming the account.
QCoro::Task<bool> confirmDeletion(QPointer<QWidget> page) {
    if (!page) {
        co_return false;
    }
    const account_actions::DeletionTexts texts = account_actions::deletionTexts();
    const confirm_dialog::Built built = confirm_dialog::build(
        page->window(), ConfirmQuestion{texts.title, texts.account, texts.confirm, texts.cancel,
                                        QStringLiteral("delete_account_dialog"), QStringLiteral("confirm_yes"),
                                        QStringLiteral("confirm_no")});
    built.confirm->setColor(design::palette().danger);
    auto* dialog = built.dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(built.confirm, &TapControl::tapped, dialog, &QDialog::accept);
    dialog->open();
    QCoro::Task<bool> answer = dialogAnswer(dialog);
    co_return co_await std::move(answer);
}

QCoro::Task<void> runDeletion(QPointer<QWidget> page, account_actions::Variant variant) {
    std::function<QCoro::Task<bool>()> confirm = [page] { return confirmDeletion(page); };
    QCoro::Task<account_actions::DeletionOutcome> deletion =
        account_actions::deleteAccount(std::move(confirm), variant);
    (void)co_await std::move(deletion);
}

// The logout dialog: "Oh No, You Are Leaving!", "Do you want to logout?", No and Yes. While offline
// "Yes" only shows the offline toast and the dialog stays.
QCoro::Task<void> runLogout(QPointer<QWidget> page) {
    if (!page) {
        co_return;
    }
    const rest_apis::LogoutDialogTexts texts = rest_apis::logoutDialogTexts();
    const confirm_dialog::Built built = confirm_dialog::build(
        page->window(), ConfirmQuestion{texts.title, texts.body, texts.yes, texts.no, QStringLiteral("logout_dialog"),
                                        QStringLiteral("confirm_yes"), QStringLiteral("confirm_no")});
    QPointer<ZeltoLiquidAlertDialog> dialog = built.dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->surface()->setMaximumWidth(rest_apis::logoutDialogWidth(page->window()->width()));
    QObject::connect(built.confirm, &TapControl::tapped, dialog, [dialog] {
        rest_apis::startDetached(
            [](QPointer<ZeltoLiquidAlertDialog> shown) -> QCoro::Task<void> {
                QCoro::Task<rest_apis::LogoutResult> logout = rest_apis::confirmLogout();
                const rest_apis::LogoutResult result = co_await std::move(logout);
                if (result == rest_apis::LogoutResult::SignedOut && shown) {
                    shown->accept();
                }
            }(dialog),
            "Logout");
    });
    dialog->open();
    co_return;
}

}  // namespace

namespace profile_dialogs {

void showLogout(QWidget* from) {
    app_stores::appStore().setLoading(false);
    rest_apis::startDetached(runLogout(QPointer<QWidget>(from)), "Logout dialog");
}

void deleteAccount(QWidget* from, account_actions::Variant variant) {
    rest_apis::startDetached(runDeletion(QPointer<QWidget>(from), variant), "Account deletion");
}

}  // namespace profile_dialogs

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
    m_row = new KivoSwitchRow(design::context().copy(QStringLiteral("App Notifications")), QString(), QStringLiteral("mail_outline"), this);
    m_row->setObjectName(QStringLiteral("push_switch_row"));
    m_row->setMinimumHeight(static_cast<int>(52 * scale));
    layout->addWidget(m_row);
    QPointer<SwitchPushNotificationSubscriptionComponent> self(this);
    connect(m_row, &KivoSwitchRow::toggled, this, [self](bool requested) {
        if (!self) {
            return;
        }
        rest_apis::startDetached(
            [](QPointer<SwitchPushNotificationSubscriptionComponent> row, bool wanted) -> QCoro::Task<void> {
                QCoro::Task<void> toggle = row->m_state.toggle(wanted);
                co_await std::move(toggle);
                if (row) {
                    row->refresh();
                }
            }(self, requested),
            "Push switch");
    });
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

void SwitchPushNotificationSubscriptionComponent::refresh() {
    m_row->setValue(m_state.shownValue());
    const QString reason = m_state.offReason();
    m_row->setSubtitle(reason);
    m_row->setAccessibleDescription(reason);
}

// ---- Profile page -----------------------------------------------------------------------------------

ProviderProfileFragment::ProviderProfileFragment(QWidget* parent, bool desktop)
    : QWidget(parent), m_state(std::make_unique<ProviderProfileState>()), m_desktop(desktop) {
    setObjectName(QStringLiteral("profile_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(design::context().copy(QStringLiteral("Profile")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("profile_scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroller);
    m_content = new QWidget();
    m_content->setAutoFillBackground(false);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, desktop ? 4 : 16, 16, desktop ? 28 : 16);
    scroller->setWidget(m_content);
    busy_overlay::follow(this);

    QPointer<ProviderProfileFragment> self(this);
    m_subscription = m_state->onChanged([self] {
        if (self) {
            self->rebuild();
        }
    });
    // Rebuild when a store value the page reads changes.
    reactive::observe(this, [self] {
        AppStore& store = app_stores::appStore();
        (void)store.isLoggedIn();
        (void)store.userType();
        (void)store.userWalletAmount();
        (void)store.isDarkMode();
        (void)app_stores::appConfigurationStore().onlinePaymentStatus();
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
    rebuild();
    rest_apis::startDetached(m_state->load(), "Profile load");
    // After the first frame the page clears the busy flag.
    QMetaObject::invokeMethod(this, [] { app_stores::appStore().setLoading(false); }, Qt::QueuedConnection);
}

ProviderProfileFragment::~ProviderProfileFragment() = default;

void ProviderProfileFragment::queueRebuild() {
    if (m_rebuildQueued) {
        return;
    }
    m_rebuildQueued = true;
    QPointer<ProviderProfileFragment> self(this);
    QMetaObject::invokeMethod(this, [self] {
        if (self) {
            self->m_rebuildQueued = false;
            self->rebuild();
        }
    }, Qt::QueuedConnection);
}

KivoListRow* ProviderProfileFragment::tile(const QString& key) const {
    // Only the current body: a rebuilt one's tiles may still wait for their deletion.
    return m_body != nullptr ? m_body->findChild<KivoListRow*>(QStringLiteral("profile_tile_") + key) : nullptr;
}

QWidget* ProviderProfileFragment::buildHeader() {
    const AppStore& store = app_stores::appStore();
    if (!store.isLoggedIn()) {
        return nullptr;
    }
    const AppTheme& theme = design::theme();
    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(16);
    auto* avatar = new KivoIconButton(QStringLiteral("account_circle"), design::context().copy(QStringLiteral("Profile")),
                                      m_desktop ? 76 : 62, m_desktop ? 34 : 28, header);
    avatar->setInteractive(false);
    row->addWidget(avatar);
    auto* column = new QVBoxLayout();
    auto* name = page_text::label(store.userFullName(), theme.text.titleLarge.withWeight(900), header);
    name->setObjectName(QStringLiteral("profile_name"));
    column->addWidget(name);
    // The line under the name keeps to the header's width: cut with "…" when narrower, with the whole
    // address as tooltip and accessible description (it takes the pointer so the tooltip shows).
    const QString email = store.userEmail();
    auto* subtitle = new ClampedText(email, theme.text.bodySmall, theme.palette.textSecondary, 1, header);
    subtitle->setObjectName(QStringLiteral("profile_subtitle"));
    subtitle->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    subtitle->setToolTip(email);
    subtitle->setAccessibleDescription(email);
    subtitle->setMinimumWidth(0);
    column->addWidget(subtitle);
    auto* actions = new QHBoxLayout();
    auto* edit = new ZeltoLiquidButton(design::context().copy(QStringLiteral("Edit")), header);
    edit->setObjectName(QStringLiteral("profile_edit"));
    edit->setSyncAction([this] { openOr(openersStore().openEditProfile, this, QStringLiteral("Editing the profile")); });
    actions->addWidget(edit);
    if (m_desktop && app_stores::appConfigurationStore().onlinePaymentStatus()) {
        const QString amount = formats::toPriceFormat(store.userWalletAmount().toDouble(), price_display::settings());
        auto* pill = page_text::label(design::context().copy(QStringLiteral("Wallet Balance")) + QStringLiteral("  ") + amount,
                                     theme.text.labelMedium.withWeight(800).withColor(theme.palette.successText), header);
        pill->setObjectName(QStringLiteral("profile_wallet_pill"));
        actions->addWidget(pill);
    }
    actions->addStretch(1);
    column->addLayout(actions);
    row->addLayout(column, 1);
    return glass_panel::glassPanel(header);
}

QWidget* ProviderProfileFragment::placementSlot(const QString& id) {
    // The server-driven blocks of the slot, without a loading placeholder; an empty slot takes no room
    // (the column's spacing is the gap below a filled one).
    int maxBlocks = 0;
    for (const ProfilePlacement& placement : ProviderProfileState::placements()) {
        maxBlocks = placement.id == id ? placement.maxBlocks : maxBlocks;
    }
    return new DynamicBlocksPlacement(id, nullptr, maxBlocks, false);
}

QWidget* ProviderProfileFragment::buildSection(const QString& title, const std::vector<ProfileTile>& tiles, bool danger) {
    auto* group = new KivoGroup(danger ? design::context().copy(title).toUpper() : design::context().copy(title), QString());
    group->setObjectName(QStringLiteral("profile_section_") + title);
    for (const ProfileTile& tile : tiles) {
        auto* row = new KivoListRow(design::context().copy(tile.title), design::context().copy(tile.subtitle), tile.icon);
        row->setObjectName(QStringLiteral("profile_tile_") + tile.key);
        if (tile.key == u"wallet_balance") {
            const QString amount =
                formats::toPriceFormat(app_stores::appStore().userWalletAmount().toDouble(), price_display::settings());
            row->setSubtitle(amount);
        }
        if (tile.key == u"assistant") {
            // The shortcut's subtitle follows the stored dock mode, also when it changes from here.
            connect(&ZeltoAssistantDockPreferences::instance(), &ZeltoAssistantDockPreferences::modeChanged, row,
                    [row](ZeltoAssistantDockMode mode) {
                        row->setSubtitle(design::context().copy(ProviderProfileState::assistantSubtitle(assistant_dock_mode::name(mode))));
                    });
        }
        const QString key = tile.key;
        connect(row, &TapControl::tapped, this, [this, key] { tapTile(key); });
        group->addRow(row);
    }
    return group;
}

QWidget* ProviderProfileFragment::buildOtherSection() {
    auto* group = new KivoGroup(design::context().copy(QStringLiteral("OTHER")), QString());
    group->setObjectName(QStringLiteral("profile_section_OTHER"));
    group->addRow(new SwitchPushNotificationSubscriptionComponent(ProviderProfileState::scaleFor(m_desktop, screenShortestSide(this))));
    auto* update = new KivoSwitchRow(design::context().copy(QStringLiteral("Optional Update Notify")), QString(), QStringLiteral("restart_alt"));
    update->setObjectName(QStringLiteral("profile_update_notify"));
    update->setValue(m_state->updateNotify());
    ProviderProfileState* state = m_state.get();
    connect(update, &KivoSwitchRow::toggled, this, [state](bool requested) { state->setUpdateNotify(requested); });
    group->addRow(update);
    auto* appearance = new KivoListRow(design::context().copy(QStringLiteral("Appearance")), m_state->appearanceSubtitle(), QStringLiteral("contrast"));
    appearance->setObjectName(QStringLiteral("profile_tile_appearance"));
    connect(appearance, &TapControl::tapped, this, [this] { tapTile(QStringLiteral("appearance")); });
    group->addRow(appearance);
    return group;
}

void ProviderProfileFragment::rebuild() {
    layout_items::clear(m_column);
    const AppTheme& theme = design::theme();
    const double s = ProviderProfileState::scaleFor(m_desktop, screenShortestSide(this));
    if (!m_desktop) {
        m_column->addWidget(page_text::label(design::context().copy(QStringLiteral("Profile")), theme.text.headlineSmall.withWeight(800), m_content));
    }
    if (QWidget* header = buildHeader()) {
        m_column->addWidget(header);
    }
    m_column->addSpacing(m_desktop ? 18 : static_cast<int>(14 * s));

    m_first = new QWidget();
    auto* first = new QVBoxLayout(m_first);
    first->setContentsMargins(0, 0, 0, 0);
    first->setSpacing(static_cast<int>(14 * s));
    const auto& placements = ProviderProfileState::placements();
    first->addWidget(placementSlot(placements[0].id));
    if (m_state->isEmployee()) {
        auto* card = new QWidget();
        card->setObjectName(QStringLiteral("profile_managed_access"));
        auto* cardRow = new QVBoxLayout(card);
        cardRow->setContentsMargins(18, 14, 18, 14);
        cardRow->addWidget(page_text::label(QStringLiteral("Managed partner access"), theme.text.titleSmall.withWeight(800), card));
        cardRow->addWidget(page_text::label(QString::number(m_state->enabledFeatureCount()) + QStringLiteral(" features enabled"),
                                           theme.text.bodySmall.withColor(theme.palette.textSecondary), card));
        first->addWidget(glass_panel::glassPanel(card));
    }
    first->addWidget(placementSlot(placements[1].id));
    first->addWidget(buildSection(QStringLiteral("General"), m_state->generalTiles()));
    first->addWidget(placementSlot(placements[2].id));
    const auto help = m_state->helpTiles();
    if (!help.empty()) {
        first->addWidget(buildSection(QStringLiteral("Help & Support"), help));
    }
    first->addWidget(placementSlot(placements[3].id));
    first->addStretch(1);

    m_second = new QWidget();
    auto* second = new QVBoxLayout(m_second);
    second->setContentsMargins(0, 0, 0, 0);
    second->setSpacing(static_cast<int>(14 * s));
    second->addWidget(buildOtherSection());
    second->addWidget(buildSection(QStringLiteral("SETTING"), m_state->settingTiles()));
    second->addWidget(placementSlot(placements[4].id));
    second->addWidget(buildSection(QStringLiteral("Danger Zone"), m_state->dangerTiles(), true));
    auto* more = new KivoGroup(QString(), QString());
    auto* moreRow = new KivoListRow(design::context().copy(QStringLiteral("More")), QString(), QStringLiteral("dashboard_customize"));
    moreRow->setObjectName(QStringLiteral("profile_tile_more"));
    connect(moreRow, &TapControl::tapped, this, [this] { tapTile(QStringLiteral("more")); });
    more->addRow(moreRow);
    second->addWidget(more);
    second->addStretch(1);

    m_body = new QWidget();
    m_bodyLayout = new QBoxLayout(QBoxLayout::TopToBottom, m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(18);
    m_bodyLayout->addWidget(m_first, 7);
    m_bodyLayout->addWidget(m_second, 5);
    m_column->addWidget(m_body);
    QString version;
    if (const auto* info = platform_services::get<platform::AppInfo>()) {
        version = info->describe().version;
    }
    if (!version.isEmpty()) {
        auto* label = page_text::label(QStringLiteral("v") + version, theme.text.labelSmall.withColor(theme.palette.textSecondary), m_content);
        label->setAlignment(Qt::AlignCenter);
        m_column->addSpacing(static_cast<int>(16 * s));
        m_column->addWidget(label);
    }
    m_column->addStretch(1);
    arrange();
}

void ProviderProfileFragment::arrange() {
    if (m_bodyLayout == nullptr) {
        return;
    }
    const int available = width() - m_column->contentsMargins().left() - m_column->contentsMargins().right();
    m_twoColumns = ProviderProfileState::twoColumns(m_desktop, available);
    m_bodyLayout->setDirection(m_twoColumns ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    const int maxWidth = m_desktop ? ProviderProfileState::kDesktopMaxWidth : ProviderProfileState::kCompactMaxWidth;
    m_content->setMaximumWidth(std::max(maxWidth, 0));
}

void ProviderProfileFragment::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ProviderProfileFragment::tapTile(const QString& key) {
    const ProfileOpeners& openers = openersStore();
    if (key == u"team") {
        openOr(openers.openTeamCommandCenter, this, QStringLiteral("The team command centre"));
    } else if (key == u"wallet_balance") {
        if (app_stores::appConfigurationStore().onlinePaymentStatus()) {
            openOr(openers.openWallet, this, QStringLiteral("The wallet"));
        }
    } else if (key == u"wallet_history") {
        openOr(openers.openWallet, this, QStringLiteral("The wallet"));
    } else if (key == u"verify_id") {
        openOr(openers.openVerifyId, this, QStringLiteral("Identity verification"));
    } else if (key == u"bank_details") {
        openOr(openers.openBankDetails, this, QStringLiteral("Bank details"));
    } else if (key == u"help_support") {
        if (openers.openHelpComposer) {
            openers.openHelpComposer(this, ProviderProfileState::helpTopics());
        } else {
            page_toast::showUnavailable(QStringLiteral("The support composer"));
        }
    } else if (key == u"support_tickets") {
        openOr(openers.openSupportTickets, this, QStringLiteral("Support tickets"));
    } else if (key == u"appearance") {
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

void ProviderProfileFragment::deleteAccount() {
    profile_dialogs::deleteAccount(this, account_actions::Variant::providerPage);
}

void ProviderProfileFragment::logout() {
    profile_dialogs::showLogout(this);
}
