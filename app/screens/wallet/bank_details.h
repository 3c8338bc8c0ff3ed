// The payout account list page: account cards with their actions, the empty and error panels, the
// busy loader; laid out by its own width.
#pragma once

#include "screens/wallet/bank_details_state.h"

#include <QWidget>

class LoaderWidget;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;

class BankDetails final : public QWidget {
    Q_OBJECT
public:
    explicit BankDetails(QWidget* parent = nullptr);
    // Collaborators left empty get the page's own (code sheet, dialog, pushed editor).
    explicit BankDetails(BankDetailsState::Collaborators collaborators, QWidget* parent = nullptr);

    [[nodiscard]] BankDetailsState& state() { return m_state; }
    // Page 1 again (F5 does the same).
    void reload() { m_state.reload(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BankDetailsState::Collaborators withDefaults(BankDetailsState::Collaborators collaborators);
    void rebuild();
    void fill();
    QWidget* card(const BankHistory& account);
    BankDetailsState m_state;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    ZeltoLiquidButton* m_add;
    LoaderWidget* m_loader;
};
