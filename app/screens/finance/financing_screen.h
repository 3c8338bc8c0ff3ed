// The financing page of one deal case: the deal header, then either the application card (tier and
// fee, commission preview, finance percent slider, terms, the client-KYC gate, Apply Now) or the
// request already filed, and the actions card.
#pragma once

#include "platform/subscription.h"
#include "screens/finance/financing_state.h"

#include <QWidget>

#include <cstdint>

class KivoSliderRow;
class PageFrame;
class QCheckBox;
class QLabel;
class QStackedWidget;
class ZeltoLiquidButton;

class FinancingScreen final : public QWidget {
    Q_OBJECT
public:
    explicit FinancingScreen(std::int64_t bookingId, FinancingState::Collaborators collaborators = {},
                             QWidget* parent = nullptr);
    ~FinancingScreen() override;

    [[nodiscard]] FinancingState& state() { return m_state; }
    // The application card's controls (null while it is not shown).
    [[nodiscard]] KivoSliderRow* slider() const { return m_slider; }
    [[nodiscard]] QCheckBox* terms() const { return m_terms; }
    [[nodiscard]] ZeltoLiquidButton* applyButton() const { return m_apply; }

private:
    void render();
    void rebuildCards();
    void updateValues();
    [[nodiscard]] QWidget* dealHeaderCard(QWidget* parent);
    [[nodiscard]] QWidget* applyCard(QWidget* parent);
    [[nodiscard]] QWidget* existingRequestCard(const FinanceRequestModel& request, QWidget* parent);
    [[nodiscard]] QWidget* actionsCard(QWidget* parent);

    FinancingState m_state;
    QStackedWidget* m_content = nullptr;
    QWidget* m_shimmer = nullptr;
    QWidget* m_failedHolder = nullptr;
    PageFrame* m_frame = nullptr;
    QWidget* m_cards = nullptr;
    std::uint64_t m_builtVersion = 0;
    bool m_built = false;
    // Whether the cards last built show a filed request (else the application card).
    bool m_builtWithRequest = false;
    // The application card's changing parts.
    QLabel* m_financed = nullptr;
    QLabel* m_fee = nullptr;
    QLabel* m_net = nullptr;
    QLabel* m_percent = nullptr;
    KivoSliderRow* m_slider = nullptr;
    QCheckBox* m_terms = nullptr;
    ZeltoLiquidButton* m_apply = nullptr;
    platform::Subscription m_changes;
};
