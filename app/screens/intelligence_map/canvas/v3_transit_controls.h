// The "Transport layers" panel of the intelligence map: one switch per transport kind, "Planned
// routes", what dashed lines mean, a bar while the network loads, "Retry transport data" after a
// failure and "Done". Every action asks the page's read check first; the panel re-renders on every
// change of the transit state.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class IntelligenceV3Transit;
class KivoSwitchRow;
class V3ProgressBar;
class KivoTextButton;

class V3TransitControls final : public QWidget {
    Q_OBJECT
public:
    V3TransitControls(IntelligenceV3Transit& transit, std::function<bool()> canRead, std::function<void()> onDone,
                      QWidget* parent = nullptr);

    [[nodiscard]] const std::vector<KivoSwitchRow*>& modeSwitches() const { return m_modes; }
    [[nodiscard]] KivoSwitchRow* plannedSwitch() const { return m_planned; }
    [[nodiscard]] KivoTextButton* retryButton() const { return m_retry; }

private:
    void refresh();
    [[nodiscard]] bool allowed() const { return !m_canRead || m_canRead(); }

    IntelligenceV3Transit& m_transit;
    std::function<bool()> m_canRead;
    std::vector<KivoSwitchRow*> m_modes;
    KivoSwitchRow* m_planned = nullptr;
    V3ProgressBar* m_loader = nullptr;
    KivoTextButton* m_retry = nullptr;
};
