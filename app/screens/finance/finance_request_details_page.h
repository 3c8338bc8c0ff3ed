// One finance request ("Finance Request"): its header card, the finance summary, the timeline, the
// notes when there are any, and "Open Financing Screen" for its deal case.
#pragma once

#include "platform/subscription.h"
#include "screens/finance/finance_requests_state.h"

#include <QWidget>

class PageFrame;
class QStackedWidget;

class FinanceRequestDetailsPage final : public QWidget {
    Q_OBJECT
public:
    explicit FinanceRequestDetailsPage(std::int64_t requestId, FinanceRequestDetailsState::Fetch fetch = {},
                                       QWidget* parent = nullptr);
    ~FinanceRequestDetailsPage() override;

    [[nodiscard]] FinanceRequestDetailsState& state() { return m_state; }

private:
    void render();
    [[nodiscard]] QWidget* cards(const FinanceRequestModel& request, QWidget* parent);

    FinanceRequestDetailsState m_state;
    QStackedWidget* m_content = nullptr;
    QWidget* m_waiting = nullptr;
    PageFrame* m_frame = nullptr;
    QWidget* m_body = nullptr;
    platform::Subscription m_changes;
};
