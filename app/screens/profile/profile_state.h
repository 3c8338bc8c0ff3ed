// State of the profile page: which tiles show for the signed-in user, the block placements, the
// appearance and assistant subtitles, the update switch, the page's load, and the push switch's rules.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// Which colour a tile's icon takes: the muted icon colour, the brand orange, the danger red, the theme's
// primary, or the update switch's own (white in dark mode, else grey).
enum class ProfileIconTint { muted, accent, danger, primary, updateNotify };

// One tile as the page draws it (English texts; the page passes them through the copy table).
struct ProfileTile {
    QString key;
    QString title;
    QString subtitle;
    QString icon;
    bool destructive = false;
    ProfileIconTint tint = ProfileIconTint::muted;
    // The Wallet Balance tile is shown but does nothing while online payment is off.
    bool inert = false;

    friend bool operator==(const ProfileTile&, const ProfileTile&) = default;
};

// A server-driven block placement: its id and the most blocks it shows.
struct ProfilePlacement {
    QString id;
    int maxBlocks = 0;
};

class ProviderProfileState {
public:
    static constexpr int kTwoColumnWidth = 860;
    static constexpr int kDesktopMaxWidth = 1040;
    static constexpr int kCompactMaxWidth = 760;

    ProviderProfileState();
    ~ProviderProfileState();
    ProviderProfileState(const ProviderProfileState&) = delete;
    ProviderProfileState& operator=(const ProviderProfileState&) = delete;

    // 1 in desktop mode; else shortest side / 390 clamped to 0.9 … 1.1 (… 1.25 from 600).
    [[nodiscard]] static double scaleFor(bool desktop, double shortestSide);
    // Two columns (7 : 5) only in desktop mode with at least 860 of width.
    [[nodiscard]] static bool twoColumns(bool desktop, double width);
    // "Light Mode" (0), "System Mode" (2), "Dark Mode" (anything else).
    [[nodiscard]] static QString themeLabel(int themeModeIndex);
    [[nodiscard]] static QString surfaceLabel(bool glass);
    // "both", "agent", "ai".
    [[nodiscard]] static QString assistantSubtitle(const QString& dockMode);

    [[nodiscard]] bool isEmployee() const;
    [[nodiscard]] bool signedIn() const;
    // Number of team permissions the employee holds.
    [[nodiscard]] int enabledFeatureCount() const;

    [[nodiscard]] std::vector<ProfileTile> generalTiles() const;
    [[nodiscard]] std::vector<ProfileTile> helpTiles() const;
    [[nodiscard]] std::vector<ProfileTile> settingTiles() const;
    [[nodiscard]] std::vector<ProfileTile> dangerTiles() const;
    [[nodiscard]] static const std::vector<ProfilePlacement>& placements();
    // The help composer's topics, in order.
    [[nodiscard]] static const QStringList& helpTopics();

    // "theme_mode_index" (default 1) and the surface label.
    [[nodiscard]] QString appearanceSubtitle() const;
    // "UPDATE_NOTIFY", true when absent.
    [[nodiscard]] bool updateNotify() const;
    void setUpdateNotify(bool value);

    // Wallet refresh (not awaited), the force-update flag, the biometric settings (a stored lock on a
    // computer without biometric unlocking is switched off).
    [[nodiscard]] QCoro::Task<void> load();
    // Pull to refresh: the load, then the five placements refreshed in their order, then 400 ms before
    // the indicator closes. `refreshPlacements` defaults to the shared blocks provider's.
    [[nodiscard]] QCoro::Task<void> refresh(std::function<QCoro::Task<void>(QStringList)> refreshPlacements = {});
    static constexpr int kRefreshSettleMs = 400;
    [[nodiscard]] bool forceUpdate() const { return m_forceUpdate; }
    [[nodiscard]] bool biometricAvailable() const { return m_biometricAvailable; }
    [[nodiscard]] bool biometricLockEnabled() const { return m_biometricLockEnabled; }

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    bool m_forceUpdate = false;
    bool m_biometricAvailable = false;
    bool m_biometricLockEnabled = false;
    QString m_biometricLabel = QStringLiteral("Biometric unlock");
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};

// The "App Notifications" row's rules: the stored choice, what the switch shows, and the toggle.
class PushSwitchState {
public:
    struct Collaborators {
        // Hosted services initialised here (default: the push service's answer).
        std::function<bool()> runtimeAvailable;
        // The hosted authentication service has a signed-in user.
        std::function<bool()> hostedUserSignedIn;
        std::function<QCoro::Task<bool>()> subscribe;
        std::function<QCoro::Task<bool>(qint64 userId)> unsubscribe;
        // The toast of a change without hosted services, as shown (empty: kUnavailable, in English in
        // both languages as the failure toast is).
        QString unavailableToast;
    };
    static constexpr char kChoiceKey[] = "IS_SUBSCRIBED_NOTIFICATION";
    static constexpr char kUnavailable[] =
        "Push notifications are unavailable on this device. You can read updates in Notifications.";
    static constexpr char kSaveFailed[] = "Notification preferences could not be saved. Please try again.";

    explicit PushSwitchState(Collaborators collaborators = {});

    // The session's push flag takes the stored choice.
    [[nodiscard]] QCoro::Task<void> start();
    [[nodiscard]] bool storedChoice() const;
    // On only with hosted services, a hosted user and the stored choice.
    [[nodiscard]] bool shownValue() const;
    // Why the switch is off regardless of the choice ("" when it can be on).
    [[nodiscard]] QCoro::Task<void> toggle(bool wanted);

private:
    Collaborators m_collaborators;
};
