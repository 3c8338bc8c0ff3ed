// Installs the workspace's screens: the tab dashboard (which hands a wide window to the desktop shell)
// on the agent's route, the employee workspace on the employee's, each built feature's page on its
// section, and the openers one feature offers another. An opener left unset shows the honest "not
// available in this version yet" notice of the page that offers it.
#include "main/workspace_wiring.h"

#include "main/wiring/feature_wiring.h"

#include "components/appearance/appearance_dialog.h"
#include "components/home/home_cards.h"
#include "kivo/pages/page_navigation.h"
#include "screens/auth/change_password.h"
#include "screens/auth/profile_edit.h"
#include "screens/auth/sign_up_routes.h"
#include "screens/crm/dashboard/dashboard_page.h"
#include "screens/crm/entry/real_estate_crm_app.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/deal_wizard/deal_wizard_openers.h"
#include "screens/deal_wizard/deal_wizard_page.h"
#include "screens/deals_list/booking_fragment.h"
#include "screens/deals_list/deals_filter_bar.h"
#include "screens/dynamic_blocks/dynamic_block_action_handler.h"
#include "screens/employee/handyman_dashboard_screen.h"
#include "screens/employee/zoom_image_screen.h"
#include "screens/help_desk/help_desk_list_page.h"
#include "screens/home/desktop/desktop_home_page.h"
#include "screens/home/mobile/provider_home_fragment.h"
#include "screens/languages/languages_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/notifications/notification_fragment.h"
#include "screens/profile/provider_profile_fragment.h"
#include "screens/profile/routing_control_page.h"
#include "screens/route_table.h"
#include "screens/team/partner_team_dashboard_screen.h"
#include "screens/wallet/bank_details.h"
#include "screens/wallet/wallet_screen.h"
#include "screens/workspace/desktop/desktop_shell.h"
#include "screens/workspace/desktop/section_catalogue.h"
#include "screens/workspace/desktop/section_host.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/desktop/shell_header.h"
#include "screens/workspace/mobile/dashboard_openers.h"
#include "screens/workspace/mobile/provider_dashboard_screen.h"
#include "screens/workspace/registry/service_registry.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "shell/help_desk_openers.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/notification_routes.h"
#include "utils/toast_rules.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace workspace_wiring {
namespace {

// Page must be constructible from a lone parent widget. The screens whose constructors take
// options first, such as ChangePasswordScreen, call desktopPush with a builder of their own
// instead. The page is made inside the builder, so its parent is the one the navigation hands over
// and not `from`.
template <typename Page>
void push(QWidget* from, const QString& routeName) {
    desktop_navigation::desktopPush(from, [](QWidget* parent) { return new Page(parent); }, routeName);
}

void openWallet(QWidget* from) {
    push<WalletScreen>(from, QStringLiteral("/wallet"));
}
void openWalletHistory(QWidget* from) {
    push<WalletHistoryScreen>(from, QStringLiteral("/wallet-history"));
}
void openChangePassword(QWidget* from) {
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) { return new ChangePasswordScreen({}, parent); }, QStringLiteral("/change-password"));
}
void openEditProfile(QWidget* from) {
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) { return new ProfileEditScreen({}, parent); }, QStringLiteral("/edit-profile"));
}
void openLanguages(QWidget* from) {
    desktop_navigation::desktopPush(
        from, [](QWidget* parent) { return new LanguagesPage({}, parent); }, QStringLiteral("/languages"));
}

// The employee profile tab's neighbours, by the names the tab uses.
void openEmployeePage(QWidget* from, const QString& page) {
    if (page == u"wallet_history") {
        openWalletHistory(from);
    } else if (page == u"language") {
        openLanguages(from);
    } else if (page == u"change_password") {
        openChangePassword(from);
    } else if (page == u"edit_profile") {
        openEditProfile(from);
    } else if (page == u"theme") {
        showUiThemeSelector(from);
    } else if (page == u"logout") {
        profile_dialogs::showLogout(from);
    } else if (page == u"delete_account") {
        // The employeeTab variant tells the shared deletion dialog which screen it was started
        // from.
        profile_dialogs::deleteAccount(from, account_actions::Variant::employeeTab);
    } else if (page == u"routing_control") {
        routing_control_access::open(from);
    } else if (page == u"help_desk") {
        help_desk_openers::openTicketList(from);
    } else {
        common::showAppToast(notification_routes::unavailableMessage());
    }
}

}  // namespace

// Registers builders and openers only: the pages themselves are made later, when a builder runs
// with the parent it is given. The order matters in two ways. Several steps read a set of openers,
// change part of it and store it back, and the feature installers at the end add to sets stored
// above them, so moving an installer up can lose its entries.
void install() {
    // The kit's image blocks (a round image, a gallery) open the full-screen image viewer.
    page_navigation::setImageViewer([](QWidget* from, const QStringList& images, int index) {
        desktop_navigation::desktopPush(
            from,
            [images, index, opener = QPointer<QWidget>(from)](QWidget* parent) {
                // The constructor takes the index before the list, the reverse of the order in
                // which the opener receives them.
                auto* viewer = new ZoomImageScreen(index, images, parent);
                // The opener's picture of the same address flies into the viewer.
                viewer->flyFrom(opener.data());
                return viewer;
            },
            QStringLiteral("/zoom-image"));
    });
    // The tab dashboard's Home tab (below 600 wide, and always for an employee).
    dashboard_openers::setPage(provider_dashboard::DashboardPage::home,
                               [](const DashboardPageContext& context, QWidget* parent) {
                                   // The same fragment serves both kinds of account; the context's
                                   // employeeMode decides which one it shows.
                                   return new ProviderHomeFragmentV2(context.employeeMode, parent);
                               });
    dashboard_openers::setDesktopShell(
        [](QWidget* parent) { return new ProviderDesktopShell(ProviderSectionId::home, parent); });
    // This route and the employee-mode one below build the same screen and differ only in the
    // first argument: false here, true there.
    app_routes::setBuilder(AppRoute::workspace,
                           [](QWidget* parent) { return new ProviderDashboardScreen(false, std::nullopt, parent); });
    app_routes::setBuilder(AppRoute::workspaceEmployeeMode,
                           [](QWidget* parent) { return new ProviderDashboardScreen(true, std::nullopt, parent); });
    // The deals list's profile button (outside a workspace section): the profile page, pushed.
    DealsListOpeners deals = dealsListOpeners();
    deals.openProfile = [](QWidget* from) {
        // The false flag makes this the pushed form of the profile page; the profile section
        // further down passes true for its hosted form.
        desktop_navigation::desktopPush(
            from, [](QWidget* parent) { return new ProviderProfileFragment(parent, false); }, QStringLiteral("/profile"));
    };
    setDealsListOpeners(std::move(deals));
    app_routes::setBuilder(AppRoute::workspaceEmployee, [](QWidget* parent) {
        // A fresh set of openers is filled on each call of the builder, so moving it into the
        // screen leaves nothing stale for the next one.
        HandymanDashboardOpeners openers;
        openers.dealsTab = [](QWidget* tabParent) { return new BookingFragment(tabParent, true); };
        openers.openNotifications = [](QWidget* from) { (void)NotificationFragment::open(from); };
        // The tab's other entries arrive here as page names, and openEmployeePage turns each name
        // into a screen or a dialog.
        openers.openPage = openEmployeePage;
        openers.openDealWizard = &deal_wizard_openers::openForEmployee;
        return new HandymanDashboardScreen(std::move(openers), parent);
    });

    // "Close Deal" and the header's "Add Deal": the deal entry wizard; closing it or "Go to Home" shows home.
    section_pages::setBuilder(ProviderSectionId::closeDeal, [](QWidget* parent) {
        // The wizard's callbacks have to exist before the wizard does, so they share a slot that
        // is filled once it is constructed. The slot holds a QPointer: it owns nothing, so there
        // is no reference cycle, and it turns null when the wizard is deleted.
        auto page = std::make_shared<QPointer<QWidget>>();
        const auto showHome = [page] {
            // The shell is looked up from the wizard when the callback runs. With an empty slot,
            // or no shell around the wizard, the callback does nothing.
            if (ProviderDesktopShell* shell = *page ? ProviderDesktopShell::of(page->data()) : nullptr) {
                (void)shell->selectBySection(ProviderSectionId::home);
            }
        };
        DealWizardPage::Options options;
        // Set because this wizard lives inside a shell section. Leaving it means selecting another
        // section, as there is no route of its own to pop; the module's builder below leaves this
        // option at its default.
        options.sectionHosted = true;
        options.onClose = showHome;
        options.goHome = showHome;
        auto* wizard = new DealWizardPage(std::move(options), parent);
        *page = wizard;
        return wizard;
    });
    // The "Close Deal" module (home tiles, shortcuts, the agent): the deal entry wizard on a page of its
    // own inside the module's boundary; closing it, or "Go to Home", goes back where it came from.
    service_registry::setPageBuilder(ServiceKey::addDeal, [](QWidget* parent) {
        // The same late-filled slot as in the section's builder, but here the wizard stands on a
        // pushed page, so leaving pops that page instead of selecting home.
        auto page = std::make_shared<QPointer<QWidget>>();
        const auto leave = [page] {
            if (*page) {
                // Popping starts from the wizard itself, so the page that closes is the one
                // holding it. Once the wizard is gone the slot is null, and a late or repeated
                // callback pops nothing.
                desktop_navigation::desktopSafePop(page->data());
            }
        };
        DealWizardPage::Options options;
        options.onClose = leave;
        options.goHome = leave;
        auto* wizard = new DealWizardPage(std::move(options), parent);
        *page = wizard;
        return wizard;
    });
    section_pages::setBuilder(ProviderSectionId::home,
                              [](QWidget* parent) { return new ProviderDesktopHomeDashboardPage(parent); });
    section_pages::setBuilder(ProviderSectionId::deals, [](QWidget* parent) { return new BookingFragment(parent, true); });
    section_pages::setBuilder(ProviderSectionId::profile,
                              [](QWidget* parent) { return new ProviderProfileFragment(parent, true); });
    // The wallet, wallet history and bank details sections pass true as the last argument,
    // together with empty openers or collaborators. Their pushed forms are built from the parent
    // alone and keep the defaults.
    section_pages::setBuilder(ProviderSectionId::wallet,
                              [](QWidget* parent) { return new WalletScreen(WalletOpeners{}, parent, true); });
    section_pages::setBuilder(ProviderSectionId::walletHistory,
                              [](QWidget* parent) { return new WalletHistoryScreen(WalletOpeners{}, parent, true); });
    section_pages::setBuilder(ProviderSectionId::bankDetails, [](QWidget* parent) {
        return new BankDetails(BankDetailsState::Collaborators{}, parent, true);
    });
    // The CRM: the workspace's CRM section and the CRM module both open its root view.
    section_pages::setBuilder(ProviderSectionId::zeltoLeads, [](QWidget* parent) { return new RealEstateCrmApp(parent); });
    // The section and the module each get their own RealEstateCrmApp, so two instances can exist
    // at once, and widget state in one is not shared with the other.
    service_registry::setPageBuilder(ServiceKey::crm, [](QWidget* parent) { return new RealEstateCrmApp(parent); });
    crm_pages::setBuilder(crm_pages::dashboard, [](AppState& state, QWidget* parent) { return new DashboardPage(state, parent); });

    ProviderShellHeader::setNotificationsOpener([](QWidget* from) { (void)NotificationFragment::open(from); });
    // The header's "Filter deals" opens the shown deals list's date range, as its own date button does.
    ProviderShellHeader::setDealsFilterOpener([](QWidget* from) {
        const ProviderDesktopShell* shell = ProviderDesktopShell::of(from);
        // Each link of the chain may be missing: no shell around the header, no host for the deals
        // section, no list in it yet, or a list without a filter bar. In each case the click does
        // nothing. findChild searches all descendants, so the list need not be a direct child of
        // the host.
        const QWidget* host = shell != nullptr ? shell->hostFor(ProviderSectionId::deals) : nullptr;
        const auto* page = host != nullptr ? host->findChild<BookingFragment*>() : nullptr;
        if (page != nullptr && page->filterBar() != nullptr) {
            page->filterBar()->openDatePicker();
        }
    });

    // Starts from an empty set, unlike the deals openers above, so an opener not assigned before
    // setProfileOpeners stays unset.
    ProfileOpeners profile;
    profile.openTeamCommandCenter = [](QWidget* from) { push<PartnerTeamDashboardScreen>(from, QStringLiteral("/team")); };
    profile.openWallet = openWallet;
    profile.openBankDetails = [](QWidget* from) { push<BankDetails>(from, QStringLiteral("/bank-details")); };
    profile.openChangePassword = openChangePassword;
    profile.openEditProfile = openEditProfile;
    profile.openVerifyId = [](QWidget* from) { sign_up_routes::openVerifyProvider(from); };
    profile.openMore = &ProviderHomeMorePage::open;
    profile.openSupportTickets = &help_desk_openers::openTicketList;
    profile.openHelpComposer = [](QWidget* from, const QStringList& topics) {
        help_desk_openers::ComposerRequest request;
        // The source and the topic keys travel with the request, so the composer knows it was
        // opened from the profile and with which topics.
        request.source = QStringLiteral("profile");
        request.topicKeys = topics;
        help_desk_openers::openComposer(from, request);
    };
    setProfileOpeners(std::move(profile));

    // Server-driven blocks: the module controls before a module opens, and the pages a block may open
    // (each inside its module's boundary); the other actions say they are not available yet.
    AppDynamicBlockActionHandler::Hooks blocks;
    blocks.canOpen = &ZeltoModuleGateTap::canOpen;
    blocks.push = [](QWidget* from, std::optional<QString> key, AppDynamicBlockActionHandler::PageBuilder page,
                     QString route) {
        // The requested page is wrapped rather than pushed directly: the boundary receives the
        // module key and the page's builder. Both are captured by value, so they remain valid when
        // the navigation runs the builder. The key is optional, and an empty one is passed on as
        // it is.
        desktop_navigation::desktopPush(
            from, [key, page](QWidget* parent) { return new WorkspaceModuleBoundary(key, page, parent); }, route);
    };
    blocks.pages[QStringLiteral("open_wallet")] = [](QWidget* parent) { return new WalletScreen(parent); };
    blocks.pages[QStringLiteral("open_profile")] = [](QWidget* parent) {
        return new ProviderProfileFragment(parent, false);
    };
    // Copies the builder stored just above, so that entry must come first: reading an absent key
    // would copy an empty builder. The copy is independent, and replacing "open_profile" later
    // leaves "open_settings" on the old page.
    blocks.pages[QStringLiteral("open_settings")] = blocks.pages[QStringLiteral("open_profile")];
    blocks.pages[QStringLiteral("open_crm")] = [](QWidget* parent) { return new RealEstateCrmApp(parent); };
    // Leads and CRM open the same root view, again by copying the entry set on the line before.
    blocks.pages[QStringLiteral("open_leads")] = blocks.pages[QStringLiteral("open_crm")];
    blocks.pages[QStringLiteral("open_support")] = [](QWidget* parent) { return new HelpDeskListScreen(parent); };
    AppDynamicBlockActionHandler::setHooks(std::move(blocks));

    NotificationOpeners notifications;
    // Shares the function behind the employee tab's "wallet_history", so both ways in push the
    // same page under the same route name.
    notifications.openWalletHistory = openWalletHistory;
    notifications.openDealRecord = &deal_wizard_openers::openDealRecord;
    setNotificationOpeners(std::move(notifications));

    // The home cards draw their logo tiles with the workspace's module tiles.
    home_cards::setLogoTileBuilder(&serviceLogoTile);

    // The installers run after the shared sets above have been stored, since a later whole-set
    // store would overwrite what they add.
    feature_wiring::installCrmLeads();
    feature_wiring::installCrmRecords();
    feature_wiring::installCrmCatalogue();
    feature_wiring::installLeadStore();
    feature_wiring::installCrmSheets();
    feature_wiring::installDealCase();
    feature_wiring::installDealStages();
    feature_wiring::installClientKyc();
    feature_wiring::installHelpDesk();
    feature_wiring::installBriefings();
    feature_wiring::installGuides();
    // Reads the block hooks, adds "open_concierge" and stores them again. Run before setHooks
    // above, its entry would be lost when the new set replaced it.
    feature_wiring::installServiceRequests();
    feature_wiring::installAcademy();
    feature_wiring::installMediaShop();
    feature_wiring::installMarketplace();
    feature_wiring::installListings();
    feature_wiring::installAiChat();
    feature_wiring::installFinance();
    // Takes the current home openers and replaces just openCalculatorHub and openTools. An
    // installer that later stores a fresh set of home openers would drop both.
    feature_wiring::installTools();
    feature_wiring::installAgent();
    feature_wiring::installInsights();
    feature_wiring::installMaps();
    feature_wiring::installAiStudio();
    // Registers the site wizard twice: the AI Studio's builder pops the page itself when the
    // wizard finishes, while the sites openers' builder passes the result to the caller's
    // callback.
    feature_wiring::installSites();
    feature_wiring::installExplorer();
    feature_wiring::installCalling();
    feature_wiring::installRfp();
    feature_wiring::installMapsV3();
    feature_wiring::installMapsV2();
    feature_wiring::installIntelligenceMap();
    feature_wiring::installIntelligenceV2();
    feature_wiring::installMedia();
    feature_wiring::installNetwork();
    feature_wiring::installMonitor();
    // The section shows the feed as a root page, while the module's opener starts a detached
    // coroutine that holds its context in a QPointer, so a widget closed during the gate check is
    // noticed before the page is pushed.
    feature_wiring::installZero();
}

}  // namespace workspace_wiring
