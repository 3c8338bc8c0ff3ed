// The CRM's first page: computes the dashboard at each build and shows the mobile dashboard when the
// CRM's pane is narrower than 600, else the desktop one. The shell builds it afresh whenever the store
// notifies; the page itself re-lays out only when its width crosses that line.
#pragma once

#include <QWidget>

#include <memory>

class AppState;
class DashboardState;
class DesktopCrmDashboard;
class MobileCrmDashboard;
class QVBoxLayout;

class DashboardPage final : public QWidget {
    Q_OBJECT
public:
    explicit DashboardPage(AppState& store, QWidget* parent = nullptr);
    ~DashboardPage() override;

    [[nodiscard]] const DashboardState& state() const { return *m_state; }
    [[nodiscard]] bool showsMobile() const { return m_mobile != nullptr; }
    [[nodiscard]] DesktopCrmDashboard* desktop() const { return m_desktop; }
    [[nodiscard]] MobileCrmDashboard* mobile() const { return m_mobile; }
    // Computes the figures again and rebuilds (after a change of the store or of the layout).
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] bool wantsMobile() const;
    AppState* m_store;
    std::unique_ptr<DashboardState> m_state;
    QVBoxLayout* m_column;
    QWidget* m_content = nullptr;
    DesktopCrmDashboard* m_desktop = nullptr;
    MobileCrmDashboard* m_mobile = nullptr;
};
