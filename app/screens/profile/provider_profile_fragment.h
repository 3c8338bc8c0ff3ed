// The profile page: the user's identity with its edit entry, the block placements, and the General,
// Help & Support, Other, Setting and Danger Zone sections. Lays out by its own width: two columns
// (7 : 5) from 860 in desktop mode.
#pragma once

#include "screens/profile/account_actions.h"

#include "platform/subscription.h"
#include "screens/profile/profile_state.h"
#include "services/home_widgets/home_widget_models.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlassAppBar;
class KivoListRow;
class KivoSwitchRow;
class QScrollArea;
class QBoxLayout;
class QHBoxLayout;
class QVBoxLayout;

// Where the profile page's tiles lead. The application fills them; an empty one shows that the page is
// not available in this version yet.
struct ProfileOpeners {
    std::function<void(QWidget* from)> openTeamCommandCenter;
    std::function<void(QWidget* from)> openWallet;
    std::function<void(QWidget* from)> openVerifyId;
    std::function<void(QWidget* from)> openBankDetails;
    std::function<void(QWidget* from, const QStringList& topics)> openHelpComposer;
    std::function<void(QWidget* from)> openSupportTickets;
    // Empty: the appearance dialog of the design system.
    std::function<void(QWidget* from)> openAppearance;
    std::function<void(QWidget* from)> openAssistantSettings;
    // Empty: the languages page.
    std::function<void(QWidget* from)> openLanguages;
    std::function<void(QWidget* from)> openChangePassword;
    std::function<void(QWidget* from)> openEditProfile;
    std::function<void(QWidget* from)> openMore;
};
void setProfileOpeners(ProfileOpeners openers);
[[nodiscard]] const ProfileOpeners& profileOpeners();

// The profile's two account dialogs, for other pages that offer them (the employee's profile tab).
namespace profile_dialogs {
// "Oh No, You Are Leaving!": signs out on "Yes".
void showLogout(QWidget* from);
// The confirmation naming the account, then the deletion (see account_actions::deleteAccount).
void deleteAccount(QWidget* from, account_actions::Variant variant);
}  // namespace profile_dialogs

// The "App Notifications" row: a switch that follows the push rules and says why it stays off.
class SwitchPushNotificationSubscriptionComponent final : public QWidget {
    Q_OBJECT
public:
    explicit SwitchPushNotificationSubscriptionComponent(double scale, QWidget* parent = nullptr,
                                                         PushSwitchState::Collaborators collaborators = {});
    [[nodiscard]] KivoSwitchRow* row() const { return m_row; }
    [[nodiscard]] PushSwitchState& state() { return m_state; }
    void refresh();

private:
    PushSwitchState m_state;
    KivoSwitchRow* m_row;
};

class ProviderProfileFragment final : public QWidget {
    Q_OBJECT
public:
    // `desktop`: hosted as a workspace section (no app bar, scale 1, two columns from 860).
    explicit ProviderProfileFragment(QWidget* parent = nullptr, bool desktop = true);
    ~ProviderProfileFragment() override;

    [[nodiscard]] ProviderProfileState& state() { return *m_state; }
    [[nodiscard]] bool twoColumns() const { return m_twoColumns; }
    // The tile of a key ("wallet_balance", "logout", …), or null when it is not shown.
    [[nodiscard]] KivoListRow* tile(const QString& key) const;

    // The Danger Zone's actions as their tiles run them.
    void deleteAccount();
    void logout();
    // Pull to refresh (the refresh key here): the load, the placements, then a short settle. False when
    // one runs already.
    bool refresh();
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    // 1 in the workspace; else the window's shortest side / 390 within 0.9 … 1.1 (… 1.25 from 600).
    [[nodiscard]] double scale() const;
    // The language of home-widget settings, taken from the page's language at each build; no such
    // settings are shown on this desktop.
    [[nodiscard]] const HomeWidgetCopy& homeWidgetCopy() const { return m_homeWidgetCopy; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // One rebuild on the next turn of the event loop, however many changes ask for it meanwhile.
    void queueRebuild();
    void arrange();
    void tapTile(const QString& key);
    QWidget* buildHeader();
    QWidget* buildSection(const QString& title, const std::vector<ProfileTile>& tiles, bool danger = false,
                          double closingGap = 6);
    QWidget* buildOtherSection();
    QWidget* buildManagedAccessCard();
    // The placement, then its gap of 14 × scale shown only while it has blocks.
    void addPlacement(QVBoxLayout* column, const QString& id);
    void placeAppBar();
    void buildAppBar();

    std::unique_ptr<ProviderProfileState> m_state;
    HomeWidgetCopy m_homeWidgetCopy;
    bool m_desktop;
    bool m_twoColumns = false;
    bool m_rebuildQueued = false;
    bool m_refreshing = false;
    GlassAppBar* m_bar = nullptr;
    QScrollArea* m_scroller = nullptr;
    platform::Subscription m_subscription;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_column = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_first = nullptr;
    QWidget* m_second = nullptr;
    QBoxLayout* m_bodyLayout = nullptr;
};
