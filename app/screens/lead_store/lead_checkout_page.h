// The browser checkout page of a lead purchase: a summary of what is paid, the three steps, "Prepare
// secure checkout" / "Open secure checkout" and "Check payment status". It closes itself once the back
// end reports the purchase as paid.
#pragma once

#include "services/lead_store/lead_checkout_state.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QVBoxLayout;

class LeadCheckoutPage final : public QWidget {
    Q_OBJECT
public:
    // `onPaid` runs once for a paid answer, before the page closes itself.
    LeadCheckoutPage(LeadCheckoutConfig config, LeadCheckoutState::Hooks hooks, std::function<void()> onPaid,
                     QWidget* parent = nullptr);
    [[nodiscard]] LeadCheckoutState& state() { return *m_state; }

    // The route name the purchase flow pushes it under: "/checkout/<purchase id>".
    [[nodiscard]] static QString routeName(std::int64_t purchaseId);
    // Pushes the page on the navigator nearest `context` and finishes when it closes: true when paid.
    [[nodiscard]] static QCoro::Task<bool> open(QWidget* context, LeadCheckoutConfig config);

private:
    void rebuild();
    LeadCheckoutState* m_state;
    std::function<void()> m_onPaid;
    QVBoxLayout* m_body;
};
