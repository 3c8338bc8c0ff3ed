// The agent's document verification page, drawn from VerifyProviderState.
#pragma once

#include <QWidget>

class GlassComboBox;
class QLabel;
class QVBoxLayout;
class VerifyProviderState;
class ZeltoLiquidButton;

class VerifyProviderScreen final : public QWidget {
    Q_OBJECT
public:
    explicit VerifyProviderScreen(QWidget* parent = nullptr);
    ~VerifyProviderScreen() override;

    [[nodiscard]] VerifyProviderState& state() const { return *m_state; }
    [[nodiscard]] ZeltoLiquidButton* addButton() const { return m_add; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void refreshBusy();
    QWidget* documentTile(int index);

    VerifyProviderState* m_state;
    QWidget* m_busyOverlay = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_summaryTitle = nullptr;
    QLabel* m_summarySubtitle = nullptr;
    QWidget* m_progress = nullptr;
    QWidget* m_chips = nullptr;
    QLabel* m_pendingChip = nullptr;
    QLabel* m_verifiedChip = nullptr;
    QLabel* m_rejectedChip = nullptr;
    QLabel* m_pendingLabel = nullptr;
    QLabel* m_verifiedLabel = nullptr;
    QLabel* m_rejectedLabel = nullptr;
    GlassComboBox* m_types = nullptr;
    ZeltoLiquidButton* m_add = nullptr;
    QVBoxLayout* m_list = nullptr;
};
