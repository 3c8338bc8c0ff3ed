// The CRM's root view: owns the CRM's store for as long as it is open, covers everything below it with
// the busy overlay, and shows the loading page, the load error with "Reload", or the shell.
//
// The workspace hosts it as its CRM section and the module registry opens it (both inside the module
// boundary of "workspace.crm"):
//   section_pages::setBuilder(ProviderSectionId::zeltoLeads, [](QWidget* p) { return new RealEstateCrmApp(p);
//   });
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class AppBusyController;
class AppShell;
class AppState;
class ClampedText;
class QLabel;
class QStackedLayout;

// "Zelto CRM" frame (its header only outside a workspace section root) with "Loading CRM".
class CrmLoadingPage final : public QWidget {
    Q_OBJECT
public:
    explicit CrmLoadingPage(QWidget* parent = nullptr);
};

// Dims everything below it (black at 45 %), takes every pointer event, and shows the busy label beside a
// small activity indicator on a glass panel.
class BusyOverlay final : public QWidget {
    Q_OBJECT
public:
    explicit BusyOverlay(QWidget* parent = nullptr);
    void setLabel(const QString& label);
    [[nodiscard]] QString labelText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    ClampedText* m_label;
};

// The child with the overlay on top while the controller's count is above 0.
class BusyScope final : public QWidget {
    Q_OBJECT
public:
    BusyScope(AppBusyController& busy, QWidget* child, QWidget* parent = nullptr);
    ~BusyScope() override;
    [[nodiscard]] BusyOverlay* overlay() const { return m_overlay; }
    [[nodiscard]] bool overlayShown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    AppBusyController* m_busy;
    QWidget* m_child;
    BusyOverlay* m_overlay;
    int m_listener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Loads the store after the first frame: the loading page meanwhile, then the shell, or the error view
// "Unable to load CRM" with "Reload". Records the load skipped as unreadable are counted in a notice above
// the shell.
class LockGate final : public QWidget {
    Q_OBJECT
public:
    explicit LockGate(AppState& state, QWidget* parent = nullptr);
    ~LockGate() override;
    [[nodiscard]] bool booting() const { return m_booting; }
    [[nodiscard]] AppShell* shell() const;
    // "{value1} records could not be read and were left out." while some were; empty otherwise.
    [[nodiscard]] QString skippedNotice() const;
    // What "Reload" does.
    void reload();

private:
    void boot();
    void show(QWidget* view);
    void refreshNotice();
    AppState* m_state;
    bool m_booting = true;
    QStackedLayout* m_stack;
    QPointer<QWidget> m_current;
    QPointer<AppShell> m_shell;
    QPointer<QWidget> m_notice;
    int m_dismissedSkips = 0;
    int m_listener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class RealEstateCrmApp final : public QWidget {
    Q_OBJECT
public:
    explicit RealEstateCrmApp(QWidget* parent = nullptr);
    ~RealEstateCrmApp() override;
    [[nodiscard]] AppState& state() const { return *m_state; }
    [[nodiscard]] LockGate* gate() const { return m_gate; }
    [[nodiscard]] BusyScope* busyScope() const { return m_scope; }

private:
    std::unique_ptr<AppState> m_state;
    BusyScope* m_scope = nullptr;
    LockGate* m_gate = nullptr;
};
