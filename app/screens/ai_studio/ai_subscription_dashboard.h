// The AI Studio: the hub over the AI features. It greets the agent, offers the six studio tools with
// their stars (the "All tools" and "Favorites" views) and one overview section at a time ("Overview").
// Hosted by the workspace it is a section page (with its header only full screen); pushed on its own it
// has its header, a bottom bar ("Studio", "AI Chat", "Autopilot", "Sites", "Support") and a floating
// "AI Chat" button. The state lives in AiSubscriptionDashboardState; this widget draws it.
#pragma once

#include "screens/ai_studio/ai_studio_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AiBadgeStack;
class AiHeaderActionButton;
class KivoBottomNav;
class PageFrame;
class QVBoxLayout;

class AiSubscriptionDashboard final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool inWorkspace = false;
        bool fullscreen = false;
        // None: the live sources (a chat client of the page's own).
        std::optional<AiStudioSources> sources;
    };
    explicit AiSubscriptionDashboard(Options options, QWidget* parent = nullptr);

    [[nodiscard]] AiSubscriptionDashboardState& state() { return *m_state; }
    [[nodiscard]] bool showsHeader() const { return !m_options.inWorkspace || m_options.fullscreen; }
    [[nodiscard]] bool showsNavigation() const { return !m_options.inWorkspace; }

    // The support sheet: "WhatsApp", "Email" and "Ticket"; each closes the sheet before it acts.
    void showSupportSheet();
    void openWhatsAppSupport();
    void openEmailSupport();
    void openTicket();
    void openCalls();
    void openTarget(StudioTarget target, std::optional<QString> conversationId = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> runSupportSheet(QPointer<AiSubscriptionDashboard> self);
    void rebuild();
    void buildGreeting(QVBoxLayout* column);
    void buildTools(QVBoxLayout* column);
    void buildOverview(QVBoxLayout* column);
    void placeFab();

    Options m_options;
    AiSubscriptionDashboardState* m_state;
    PageFrame* m_frame = nullptr;
    QWidget* m_sections = nullptr;
    AiHeaderActionButton* m_bell = nullptr;
    AiBadgeStack* m_badges = nullptr;
    KivoBottomNav* m_nav = nullptr;
    QWidget* m_fab = nullptr;
};
