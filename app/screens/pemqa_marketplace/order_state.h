// One buyer order of the marketplace: loading it, the steps its "available_actions" offer (accept,
// start, deliver, decline), one step at a time, and the rules of the decline and delivery dialogs.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PemqaOrderState {
public:
    explicit PemqaOrderState(QString orderPublicId);
    ~PemqaOrderState();
    PemqaOrderState(const PemqaOrderState&) = delete;
    PemqaOrderState& operator=(const PemqaOrderState&) = delete;

    // A public id as a notification may carry it: 1 to 64 letters, digits, "_" or "-".
    [[nodiscard]] static bool isValidOrderId(const QString& id);
    // "This order link is not valid." in the current language.
    [[nodiscard]] static QString invalidLinkText();

    [[nodiscard]] const QString& orderPublicId() const { return m_id; }
    // Fetches the order; a failure with an order shown changes nothing visible.
    void load();
    [[nodiscard]] const std::optional<boost::json::object>& order() const { return m_order; }
    [[nodiscard]] const QString& errorText() const { return m_error; }
    [[nodiscard]] bool busy() const { return m_busy; }
    // The order number, else "PEMQA order".
    [[nodiscard]] QString title() const;

    struct Line {
        QString title;
        QString detail;
    };
    // The buyer's answers (objects only; a missing value shows "—") and the deliveries made.
    [[nodiscard]] std::vector<Line> requirements() const;
    [[nodiscard]] std::vector<Line> deliveries() const;
    // The steps offered, in the page's order: accepted, in_progress, delivered, rejected_by_seller.
    [[nodiscard]] QStringList steps() const;

    // One transition (accept, start, or decline with its reason); a failure is toasted.
    void runStep(const QString& action, std::optional<QString> reason = std::nullopt);
    void deliver(const QStringList& links, const QString& note);

    // The dialogs: a reason or a note is sendable from 10 characters (trimmed); links are the lines.
    static constexpr int kMinimumText = 10;
    [[nodiscard]] static bool isSendable(const QString& text);
    [[nodiscard]] static QStringList links(const QString& text);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);
    void setToast(std::function<void(const QString&)> toast) { m_toast = std::move(toast); }

private:
    static QCoro::Task<void> fetch(std::weak_ptr<int> alive, PemqaOrderState* self);
    static QCoro::Task<void> send(std::weak_ptr<int> alive, PemqaOrderState* self, QCoro::Task<boost::json::object> step);
    void changed();

    QString m_id;
    std::optional<boost::json::object> m_order;
    QString m_error;
    bool m_busy = false;
    std::function<void(const QString&)> m_toast;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
