// The entry of property insights for the rest of the program: whether the signed-in user may see them,
// which insight a push announces, and opening the insight page from a push or the notification list,
// one page at a time and only for the account the insight belongs to.
//
// The page itself is pushed through the environment's `pushPage`, which the shell installs; until it
// does, nothing opens.
#pragma once

#include <boost/json/object.hpp>

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace property_insight_access {

inline constexpr QLatin1String kNotificationType{"zelto_property_insight"};

// A hyphenated 8-4-4-4-12 UUID, hexadecimal letters in either case, nothing before or after.
[[nodiscard]] bool validId(const QString& id);
// The announced insight's id: the kind ("notification_type", "notification-type", "type" at the top
// level, then "notification-type", "type" inside "additional_data") must be "zelto_property_insight"
// and the id ("insight_id", top level first) valid. Null otherwise, and null when "additional_data"
// is a text that is not JSON.
[[nodiscard]] std::optional<QString> notificationId(const boost::json::object& data);
// Push data as the platform hands it (every value a text).
[[nodiscard]] boost::json::object pushData(const QMap<QString, QString>& data);

}  // namespace property_insight_access

class PropertyInsightAccess {
public:
    static constexpr int kAttempts = 30;
    static constexpr std::chrono::milliseconds kRetryDelay{1000};

    struct Environment {
        // Insights are allowed now. Absent: intelligence access and the agent's own right, from the session.
        std::function<bool()> allowed;
        // The signed-in user's id, none when nobody is signed in. Absent: the session's.
        std::function<std::optional<qint64>()> signedInUserId;
        // The window can show a page now.
        std::function<bool()> navigatorReady;
        // Shows the insight page for an id; completes when it is closed. Absent: nothing opens.
        std::function<QCoro::Task<void>(QString id)> pushPage;
    };

    [[nodiscard]] static PropertyInsightAccess& instance();
    // Replaces the environment (tests, the shell).
    void setEnvironment(Environment environment);

    [[nodiscard]] bool allowed() const;
    // Opens the announced insight once the program can show it, for the right account only: up to 30
    // attempts a second apart while a recipient is known, one without; a newer tap ends older ones.
    QCoro::Task<void> openNotification(boost::json::object data);
    // Shows the insight page for a valid id when insights are allowed and no page opened here is on
    // screen; completes when it is closed. An error of the page clears the flag and reaches the caller.
    QCoro::Task<void> open(QString id);

    [[nodiscard]] bool opening() const { return m_opening; }
    [[nodiscard]] int tapGeneration() const { return m_tapGeneration; }

private:
    [[nodiscard]] std::optional<qint64> signedInUserId() const;
    [[nodiscard]] bool navigatorReady() const;

    Environment m_environment;
    bool m_opening = false;
    int m_tapGeneration = 0;
};
