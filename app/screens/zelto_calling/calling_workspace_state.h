// The business telephony page as state: the account overview with its 15 s refresh in the foreground,
// one action at a time, the dial flow through the back end's dialer page in the browser, purchases
// through the hosted checkout page, and the rules of what the page shows and allows.
#pragma once

#include "networks/zelto_calling/zelto_calling_api.h"
#include "screens/zelto_calling/calling_copy.h"
#include "utils/clock.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <boost/json/object.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace calling_page {

inline constexpr auto kRefreshEvery = std::chrono::seconds(15);
inline constexpr char kDialerPath[] = "/zelto-calling/dialer";

// "^\+[1-9]\d{7,14}$" on the trimmed text.
[[nodiscard]] bool validPhone(const QString& text);
// "price_minor" / 100 with two decimals, a blank and "currency" upper-cased ("12.50 AED").
[[nodiscard]] QString price(const boost::json::object& row);
// "amount_minor" / 100 with two decimals, a blank and "currency" unchanged.
[[nodiscard]] QString orderAmount(const boost::json::object& row);
// The locale's decimal pattern ("ar" or "en").
[[nodiscard]] QString number(double value, bool arabic);
// The member parsed as a date-time: "yMMMd" and 24-hour hours and minutes; empty when unreadable.
[[nodiscard]] QString date(const boost::json::value* value, bool arabic);
// "name_ar" in Arabic, else "name_en"; empty when missing.
[[nodiscard]] QString localizedName(const boost::json::object& row, bool arabic);
// `text` isolated left to right (phone numbers inside Arabic sentences keep their plus at the start).
[[nodiscard]] QString leftToRight(const QString& text);
// A member's text form (numbers as their decimal text), empty when missing.
[[nodiscard]] QString text(const boost::json::object& row, std::string_view key);
// The dialer link to open: https (or http to a loopback API host), no user information, the API base's
// host and exactly the dialer path, its query replaced by "lang" and "theme"; nothing when refused.
[[nodiscard]] std::optional<QUrl> dialerLink(const QString& link, const QString& apiBase, bool arabic, bool dark);
// The checkout link to open unchanged: https (or http to a loopback checkout host) on the checkout host,
// no user information.
[[nodiscard]] std::optional<QUrl> checkoutLink(const QString& link, const QString& checkoutHost);

inline constexpr char kStorageKey[] = "zelto-calling-workspace";

// A page's scroll position kept for the session under its page-storage key. A new page is given the
// kept offset back once its content is tall enough to hold it; a scroll before that (the user's, or the
// content growing past the offset) replaces it, and every scroll after it is kept.
class ScrollMemory {
public:
    explicit ScrollMemory(QString key);
    // The scroll range's new maximum: the offset to scroll to now, once.
    [[nodiscard]] std::optional<int> rangeChanged(int maximum);
    // The scroll position changed to `offset`.
    void scrolled(int offset);
    [[nodiscard]] static std::optional<int> kept(const QString& key);

private:
    QString m_key;
    std::optional<int> m_pending;
};

}  // namespace calling_page

class CallingWorkspaceState final : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::shared_ptr<ZeltoCallingApi> api;  // made at first use when empty
        std::function<QString()> userId;
        // The page's confirmation dialog: true only when confirmed.
        std::function<QCoro::Task<bool>(QString title, QString message, QString confirm)> confirm;
        // Opens a link in the browser: false when it could not.
        std::function<bool(const QUrl&)> launch;
        std::function<void(const QString&)> message;
        std::function<QString()> newKey;
        std::function<QString()> apiBase;
        std::function<QString()> checkoutHost;
        std::function<bool()> darkTheme;
        std::function<bool()> foreground;
    };

    // Hooks left empty use the program's.
    explicit CallingWorkspaceState(Hooks hooks = {}, QObject* parent = nullptr);
    ~CallingWorkspaceState() override;

    // The page opens: loads and starts the refresh timer.
    void open();
    void close();
    // The application's lifecycle: foreground restarts the timer and loads; anything else stops it.
    void setForeground(bool foreground);

    [[nodiscard]] CallingCopy copy() const { return CallingCopy(m_arabic ? QStringLiteral("ar") : QStringLiteral("en")); }
    void setArabic(bool arabic) { m_arabic = arabic; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool loadError() const { return m_loadError; }
    [[nodiscard]] const std::optional<CallingSnapshot>& snapshot() const { return m_snapshot; }
    [[nodiscard]] bool hiddenPage() const { return m_snapshot && m_snapshot->hidden(); }
    [[nodiscard]] bool timerRunning() const { return m_timer.isPending(); }
    [[nodiscard]] std::optional<std::int64_t> selectedNumber() const { return m_selectedNumber; }
    void selectNumber(std::optional<std::int64_t> id);
    [[nodiscard]] const QString& phone() const { return m_phone; }
    void setPhone(const QString& phone) { m_phone = phone; }
    [[nodiscard]] const std::optional<QString>& phoneError() const { return m_phoneError; }
    [[nodiscard]] const QMap<QString, QString>& purchaseKeys() const { return m_purchaseKeys; }
    [[nodiscard]] const std::optional<QString>& callRequestKey() const { return m_callKey; }

    [[nodiscard]] std::vector<boost::json::object> activeCalls() const;
    [[nodiscard]] std::vector<boost::json::object> callerNumbers() const;
    [[nodiscard]] bool canAct() const { return !m_busy && !m_loadError; }
    [[nodiscard]] bool dialControlsEnabled() const { return canAct() && activeCalls().empty(); }
    [[nodiscard]] bool canPrepareCall() const;
    // A dedicated number the user may reserve.
    [[nodiscard]] bool reservable(const boost::json::object& number) const;

    QCoro::Task<void> load();
    QCoro::Task<void> dial();
    QCoro::Task<void> endCall(QString callId);
    // `kind`: "minutes" or "number".
    QCoro::Task<void> buy(QString kind, boost::json::object row);
    QCoro::Task<void> checkOrder(QString orderId);

Q_SIGNALS:
    void changed();

private:
    using Action = std::function<QCoro::Task<void>(QPointer<CallingWorkspaceState>)>;
    void startTimer();
    void message(const char* english, const char* arabic);
    QCoro::Task<void> run(Action action);
    static QCoro::Task<void> runLoad(QPointer<CallingWorkspaceState> self);
    static QCoro::Task<void> runAction(QPointer<CallingWorkspaceState> self, Action action);
    static QCoro::Task<void> dialSteps(QPointer<CallingWorkspaceState> self);
    static QCoro::Task<void> endSteps(QPointer<CallingWorkspaceState> self, QString callId);
    static QCoro::Task<void> buySteps(QPointer<CallingWorkspaceState> self, QString kind, boost::json::object row);
    static QCoro::Task<void> orderSteps(QPointer<CallingWorkspaceState> self, QString orderId);

    Hooks m_hooks;
    bool m_open = false;
    bool m_arabic = false;
    bool m_loading = true;
    bool m_busy = false;
    bool m_fetching = false;
    bool m_loadError = false;
    std::optional<CallingSnapshot> m_snapshot;
    std::optional<std::int64_t> m_selectedNumber;
    QString m_phone;
    std::optional<QString> m_phoneError;
    QMap<QString, QString> m_purchaseKeys;
    std::optional<QString> m_callKey;
    TimerHandle m_timer;
};
