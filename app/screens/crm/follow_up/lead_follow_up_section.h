// The lead details' "AI Follow-up Questions" section: goal chips, the questions with their actions
// (copy, WhatsApp, notes, task) and the generate button. Its rules live in LeadFollowUpState.
#pragma once

#include "models/crm/crm_records.h"
#include "services/crm_integrations/lead_follow_up.h"

#include <QWidget>

class AppState;
class QVBoxLayout;

class LeadAiFollowupSection final : public QWidget {
    Q_OBJECT
public:
    // With `autoStart` the first generation starts after the section is first shown. `chat` replaces the
    // back end's AI chat (tests).
    LeadAiFollowupSection(AppState& state, const Lead& lead, bool autoStart, QWidget* parent = nullptr,
                          CrmAiFollowupService::Chat chat = {});
    [[nodiscard]] LeadFollowUpState& followUp() { return *m_followUp; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* questionTile(int number, const LeadFollowUpQuestion& question);

    LeadFollowUpState* m_followUp;
    bool m_autoStart;
    bool m_started = false;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
};
