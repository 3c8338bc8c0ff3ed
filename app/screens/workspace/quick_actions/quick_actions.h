// The assistant and support quick actions of the tab dashboard: the entries, their rules and the
// button's icon cycle. No widgets here; quick_action_views.h draws them.
//
// The dashboard owns one QuickActionController with its environment (what the entries reach: team
// permissions, toasts, the launchers, the pages they open). Screens that do not exist in this version
// yet are opened through workspace_openers (quick_action_openers.h); until the lead installs them the
// entry says "… is not available in this version yet."
#pragma once

#include "screens/workspace/quick_actions/quick_action_menu_state.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

enum class QuickActionMenu { assistant, support };
enum class QuickActionEntry { agent, ai, addDeal, support, whatsApp, email, openTicket };

// One tile of a menu.
struct QuickActionEntrySpec {
    QuickActionEntry entry = QuickActionEntry::agent;
    QuickActionMenu menu = QuickActionMenu::assistant;
    int row = 1;
    QString english;             // the label, and the key in the UI copy table
    QString arabic;              // the label in Arabic
    QString icon;                // app_icons name
    std::optional<QRgb> accent;  // none: the theme's on-surface colour
    // The team permission an employee needs (assistant entries only).
    std::optional<QString> permissionKey;
    // The toast of a refused employee.
    QString refusal;
    QString objectName;
};

namespace quick_actions {

// The tiles of a menu in reading order (two rows).
[[nodiscard]] const QList<QuickActionEntrySpec>& entries(QuickActionMenu menu);
[[nodiscard]] const QuickActionEntrySpec& spec(QuickActionEntry entry);
// The label in the language: English, or the Arabic of the entry.
[[nodiscard]] QString label(const QuickActionEntrySpec& spec, const QString& languageCode);
// "Zelto Agent is not available in this version yet." and the like, for an opener not installed yet.
[[nodiscard]] QString notAvailableMessage(QuickActionEntry entry);

// The support mailbox and WhatsApp's click-to-chat host.
inline constexpr QLatin1String kSupportMailbox{"support@zelto.ae"};
inline constexpr QLatin1String kWhatsAppHost{"wa.me"};

// Only the digits 0 to 9 of the helpline, in their order.
[[nodiscard]] QString helplineDigits(const QString& helpline);
// "Hi ZELTO support,", "Here is : <first name>", "id: <user id>", "I need help." joined by line feeds.
[[nodiscard]] QString supportMessage(const QString& firstName, qint64 userId);
// https://wa.me/<digits>?text=<message encoded as a URI component>, built with the URL's setters.
[[nodiscard]] QUrl whatsAppSupportUrl(const QString& helpline, const QString& firstName, qint64 userId);
// The same address carrying `message`.
[[nodiscard]] QUrl whatsAppUrl(const QString& helpline, const QString& message);
// mailto:<support mailbox>, built with the URL's setters.
[[nodiscard]] QUrl supportMailUrl();

}  // namespace quick_actions

// What the entries reach outside the menus. The dashboard's own implementation asks the session store,
// the configuration store, the toasts, the launchers and workspace_openers; tests script one.
class QuickActionEnvironment {
public:
    virtual ~QuickActionEnvironment() = default;
    [[nodiscard]] virtual bool canAccessTeamFeature(const QString& key) const = 0;
    virtual void showToast(const QString& text) = 0;
    // The agent and the AI chat over the dashboard; complete when they close.
    virtual QCoro::Task<void> openAgent() = 0;
    virtual QCoro::Task<void> openAi() = 0;
    // The deal wizard inside the "workspace.addDeal" boundary, and the new-ticket screen, as pages.
    virtual void openAddDeal() = 0;
    virtual void openTicket() = 0;
    // Opens a support address (https for WhatsApp, mailto for the e-mail entry).
    virtual void openExternal(const QUrl& url) = 0;
    [[nodiscard]] virtual QString helplineNumber() const = 0;
    [[nodiscard]] virtual QString userFirstName() const = 0;
    [[nodiscard]] virtual qint64 userId() const = 0;
};

// Runs the seven entries: each first closes its menu and waits for it; assistant entries then ask an
// employee's team permission (a refusal is a toast and nothing opens); "Support" opens the support
// menu. Nothing happens after a wait once the dashboard is gone.
class QuickActionController final : public QObject {
    Q_OBJECT
public:
    QuickActionController(QuickActionMenuState& menu, bool employeeMode,
                          std::shared_ptr<QuickActionEnvironment> environment, QObject* parent = nullptr);

    QCoro::Task<void> run(QuickActionEntry entry);
    [[nodiscard]] bool employeeMode() const { return m_employeeMode; }

private:
    static QCoro::Task<void> runEntry(QPointer<QuickActionController> self, QuickActionEntry entry);

    QPointer<QuickActionMenuState> m_menu;
    bool m_employeeMode;
    std::shared_ptr<QuickActionEnvironment> m_environment;
};

// The quick-action button's icon: the four assistant icons in turn, one step every 25 s while the
// button is shown, the app is in the foreground, its ticker is enabled and no menu is open; the close
// icon while a menu is open. The position is kept when the timer stops.
class QuickActionIconCycle {
public:
    static constexpr std::chrono::milliseconds kInterval{25'000};

    // `onTick` redraws the button; the timer runs on `clock` (appClock() when null).
    explicit QuickActionIconCycle(std::function<void()> onTick, Clock* clock = nullptr);
    QuickActionIconCycle(const QuickActionIconCycle&) = delete;
    QuickActionIconCycle& operator=(const QuickActionIconCycle&) = delete;

    void setShown(bool shown);
    void setAppResumed(bool resumed);
    void setTickerEnabled(bool enabled);
    void setActive(bool active);

    [[nodiscard]] int position() const { return m_position; }
    [[nodiscard]] bool timerRunning() const { return m_timer.isPending(); }
    [[nodiscard]] bool active() const { return m_active; }
    // "close" while active, else "action-" and the position.
    [[nodiscard]] QString iconKey() const;
    // The app_icons name drawn.
    [[nodiscard]] QString iconName() const;
    // The palette's primary colour while active or at position 0, else its text colour.
    [[nodiscard]] bool usesPrimaryColour() const { return m_active || m_position == 0; }
    // The English copy key of the tooltip and accessible name.
    [[nodiscard]] QString labelKey() const;

    // The cycle's icons: hub, sparkles, outlined handshake, support agent.
    [[nodiscard]] static QString cycleIcon(int position);

private:
    void sync();
    void tick();

    std::function<void()> m_onTick;
    Clock* m_clock;
    TimerHandle m_timer;
    int m_position = 0;
    bool m_shown = false;
    bool m_resumed = true;
    bool m_tickerEnabled = true;
    bool m_active = false;
};
