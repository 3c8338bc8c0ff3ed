// The payout account list page: account cards with their actions, the empty and error panels, the
// busy loader; laid out by its own width.
#pragma once

#include "screens/wallet/bank_details_state.h"

#include <QSet>
#include <QWidget>

class GlobalGlassAppBar;
class BankAddButton;
class LoaderWidget;
class ZeltoAppCanvas;
class QScrollArea;
class QVBoxLayout;
class ZeltoLiquidButton;

class BankDetails final : public QWidget {
    Q_OBJECT
public:
    explicit BankDetails(QWidget* parent = nullptr);
    // Collaborators left empty get the page's own (code sheet, dialog, pushed editor).
    // Inside a desktop section root (`sectionRoot`) the page draws no header and no canvas of its own.
    explicit BankDetails(BankDetailsState::Collaborators collaborators, QWidget* parent = nullptr,
                         bool sectionRoot = false);

    [[nodiscard]] BankDetailsState& state() { return m_state; }
    [[nodiscard]] bool isSectionRoot() const { return m_sectionRoot; }
    // Page 1 again (F5 does the same).
    void reload() { m_state.reload(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BankDetailsState::Collaborators withDefaults(BankDetailsState::Collaborators collaborators);
    void rebuild();
    void fill();
    QWidget* card(const BankHistory& account);
    [[nodiscard]] QWidget* shimmer(QWidget* parent) const;
    BankDetailsState m_state;
    bool m_sectionRoot;
    double m_scale;
    QScrollArea* m_scroll;
    QVBoxLayout* m_list;
    ZeltoAppCanvas* m_canvas = nullptr;
    GlobalGlassAppBar* m_header = nullptr;
    BankAddButton* m_add = nullptr;
    LoaderWidget* m_loader;
    // The accounts already shown once: a card fades in only as it first appears.
    QSet<std::int64_t> m_seen;
};
