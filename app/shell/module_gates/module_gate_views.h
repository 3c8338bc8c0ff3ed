// Views that put the module controls on screen and switch live between content and blocked forms.
#pragma once

#include "services/module_controls/module_gate_rules.h"
#include "store/reactive.h"
#include "ui/controls/tap_control.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QVBoxLayout;
class KivoIconButton;
class ZeltoBackButton;
class ZeltoLiquidButton;
class GlassAppBar;

// The blocked form of a guarded part: a tap anywhere shows the blocked sheet. One button to assistive
// technology ("Locked", or "Temporarily unavailable" in maintenance), with the status badge painted at
// the top end corner.
class ModuleBlockedShell final : public TapControl {
    Q_OBJECT
public:
    explicit ModuleBlockedShell(QWidget* parent = nullptr);
    void setMaintenance(bool maintenance);
    [[nodiscard]] bool maintenance() const { return m_maintenance; }
    // The badge's word ("Maintenance" or "Locked") in the current language.
    [[nodiscard]] QString badgeText() const;
    // Amber in maintenance, else the theme's foreground at 85 %.
    [[nodiscard]] QColor badgeColor() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    void refreshName();
    bool m_maintenance = false;
};

// Guards a part of a screen: shows it, takes no room (hidden), or shows it at 55 % opacity without
// input under a ModuleBlockedShell (locked, maintenance, unknown status).
class ZeltoModuleGate final : public QWidget {
    Q_OBJECT
public:
    ZeltoModuleGate(QString moduleKey, QWidget* child, QWidget* parent = nullptr);
    [[nodiscard]] GateOutcome outcome() const { return m_decision.outcome; }
    [[nodiscard]] ModuleBlockedShell* shell() const { return m_shell; }
    [[nodiscard]] QWidget* child() const { return m_child; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply(const GateDecision& decision);
    QString m_moduleKey;
    QPointer<QWidget> m_child;
    ModuleBlockedShell* m_shell;
    GateDecision m_decision;
};

// The blocked screen of ZeltoModuleScreenGate: glass title bar, status tile, title, message and the
// control's call to action.
class ModuleBlockedScreen final : public QWidget {
    Q_OBJECT
public:
    ModuleBlockedScreen(const GateDecision& decision, const QString& title, QWidget* parent = nullptr);
    [[nodiscard]] ZeltoLiquidButton* ctaButton() const { return m_cta; }

private:
    ZeltoLiquidButton* m_cta = nullptr;
};

// Guards a whole screen: the screen only while its module is enabled, otherwise the blocked screen.
class ZeltoModuleScreenGate final : public QWidget {
    Q_OBJECT
public:
    ZeltoModuleScreenGate(QString moduleKey, QWidget* child, QString title, QWidget* parent = nullptr);
    [[nodiscard]] bool showsChild() const;
    [[nodiscard]] ModuleBlockedScreen* blockedScreen() const { return m_blocked; }

private:
    void apply(const GateDecision& decision);
    QString m_moduleKey;
    QString m_title;
    QPointer<QWidget> m_child;
    QPointer<ModuleBlockedScreen> m_blocked;
    QStackedLayout* m_stack;
    GateDecision m_decision;
};

// The blocked page of a workspace boundary: page background, outlined lock, title and message in the
// user's language, a refresh button and (when there is a page to go back to) a back button.
class ModuleBlockedPage final : public QWidget {
    Q_OBJECT
public:
    ModuleBlockedPage(const GateDecision& decision, QWidget* parent = nullptr);
    void setDecision(const GateDecision& decision);
    [[nodiscard]] QString titleText() const;
    [[nodiscard]] QString messageText() const;
    [[nodiscard]] KivoIconButton* refreshButton() const { return m_refresh; }
    [[nodiscard]] ZeltoBackButton* backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshTexts();
    void refreshBack();
    GateDecision m_decision;
    QLabel* m_title;
    QLabel* m_message;
    KivoIconButton* m_refresh;
    ZeltoBackButton* m_back;
};

// Wraps a workspace section, module page or opened action: builds the content while the module's
// control (and, for an employee, the team permission) allows it, otherwise the blocked page; keeps the
// controls polled every 60 s while it exists, with or without a key.
class WorkspaceModuleBoundary final : public QWidget {
    Q_OBJECT
public:
    using Builder = std::function<QWidget*(QWidget* parent)>;

    WorkspaceModuleBoundary(std::optional<QString> moduleKey, Builder builder, QWidget* parent = nullptr);
    ~WorkspaceModuleBoundary() override;

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] ModuleBlockedPage* blockedPage() const { return m_blocked; }
    [[nodiscard]] bool showsContent() const { return m_content != nullptr && m_blocked == nullptr; }

private:
    void apply(const GateDecision& decision);
    std::optional<QString> m_moduleKey;
    Builder m_builder;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    QPointer<ModuleBlockedPage> m_blocked;
};
