// The hidden routing control page: routing mode (auto, primary, backup 1, backup 2, custom), the custom
// address, the active target and its source. The About screen's footer opens it for a tester or an
// agent; the employee profile's entry only in developer builds or when the public settings file enables
// it. A custom address must be https (plain http only for this computer).
#pragma once

#include "platform/subscription.h"

#include <QWidget>

#include <memory>

class QLineEdit;
class QVBoxLayout;
class ZeltoRoutingControlState;
class ZeltoRoutingService;
class ZeltoLiquidButton;

namespace routing_control_access {
// The settings key that opens the page in a release build ("true", "1", "yes" or "on").
inline constexpr char kEnableKey[] = "ZELTO_ENABLE_ROUTING_CONTROL";
// A developer build, or the key set in the public settings.
[[nodiscard]] bool isAvailable();
[[nodiscard]] bool isAvailable(bool developerBuild, const QString& enableValue);
// Opens the page over `context`, or tells the user it is not available here.
void open(QWidget* context);
// Opens the page over `context` (the About screen's footer, which checks the account itself).
void push(QWidget* context);
}  // namespace routing_control_access

class ZeltoRoutingControlPage final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoRoutingControlPage(QWidget* parent = nullptr);
    // A given service (tests); the page does not own it.
    ZeltoRoutingControlPage(ZeltoRoutingService& service, QWidget* parent);
    ~ZeltoRoutingControlPage() override;

    [[nodiscard]] ZeltoRoutingControlState& state() { return *m_state; }
    [[nodiscard]] QLineEdit* customUrlField() const { return m_customUrl; }

private:
    void rebuild();

    std::unique_ptr<ZeltoRoutingControlState> m_state;
    platform::Subscription m_subscription;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_statusRows = nullptr;
    QVBoxLayout* m_modeRows = nullptr;
    QVBoxLayout* m_addressRows = nullptr;
    QLineEdit* m_customUrl = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
};
