// The business telephony page: `ZeltoCallingPage` puts `CallingWorkspace` inside the module boundary of
// "workspace.zeltoCalling"; the workspace draws CallingWorkspaceState and forwards input.
#pragma once

#include "screens/zelto_calling/calling_workspace_state.h"

#include <QWidget>

class GlassComboBox;
class GlassTextField;
class KivoIconButton;
class PageFrame;
class QVBoxLayout;
class VirtualList;
class ZeltoLiquidButton;

class CallingWorkspace final : public QWidget {
    Q_OBJECT
public:
    explicit CallingWorkspace(CallingWorkspaceState::Hooks hooks = {}, QWidget* parent = nullptr);
    ~CallingWorkspace() override;
    [[nodiscard]] CallingWorkspaceState& state() { return *m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void rebuildPanels();
    [[nodiscard]] QWidget* minutesPanel();
    [[nodiscard]] QWidget* dialPanel();
    [[nodiscard]] QWidget* ratesPanel();
    [[nodiscard]] QWidget* packagesPanel();
    [[nodiscard]] QWidget* numbersPanel();
    void fillCallerChoice();
    void fillLists();

    CallingWorkspaceState* m_state;
    PageFrame* m_frame;
    KivoIconButton* m_refresh;
    QWidget* m_panels;
    QVBoxLayout* m_panelsLayout;
    // Kept across refreshes: what the user types and picks, and the lists that can grow.
    GlassTextField* m_phone;
    GlassComboBox* m_caller;
    ZeltoLiquidButton* m_prepare;
    VirtualList* m_calls;
    VirtualList* m_ledger;
    VirtualList* m_orders;
    QWidget* m_callsPanel;
    QWidget* m_ledgerPanel;
    QWidget* m_ordersPanel;
    QWidget* m_dialBox;
    calling_page::ScrollMemory m_scroll{QString::fromLatin1(calling_page::kStorageKey)};
    // The panels stand in two columns (the content is at least 900 wide).
    bool m_wide = false;
};

class ZeltoCallingPage final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoCallingPage(QWidget* parent = nullptr);
};
