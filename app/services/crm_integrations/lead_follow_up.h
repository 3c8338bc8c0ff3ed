// AI follow-up questions for one CRM lead: the goals, the prompt, the chat request with its own 60 s
// time-out, the tolerant reading of the answer (numbered lines first, JSON as the fallback), and the
// state of the lead details' section (generate, copy, WhatsApp, notes, tasks).
#pragma once

#include "models/crm/crm_records.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <boost/json/fwd.hpp>
#include <boost/json/object.hpp>

#include <chrono>
#include <functional>
#include <optional>

class AppState;

enum class FollowUpGoal {
    automatic,  // by the lead's status
    qualify,
    rapport,
    scheduleViewing,
    presentOptions,
    gatherFeedback,
    handleObjection,
    negotiate,
    reEngage,
    closeReferral,
};

struct LeadFollowUpQuestion {
    QString question;
    QString reason;
    friend bool operator==(const LeadFollowUpQuestion&, const LeadFollowUpQuestion&) = default;
};

namespace lead_follow_up {

inline constexpr int kQuestionCount = 5;
// The setting naming WhatsApp's click-to-chat host (default "wa.me"); links always go over https.
inline constexpr char kChatHostSetting[] = "ZELTO_WHATSAPP_CHAT_HOST";

// Every goal in the chips' order.
[[nodiscard]] const QList<FollowUpGoal>& goals();
[[nodiscard]] QString goalLabel(FollowUpGoal goal);
[[nodiscard]] QString goalIcon(FollowUpGoal goal);
// The goal sentence sent to the AI (for `automatic`, the one of the lead's status).
[[nodiscard]] QString goalText(FollowUpGoal goal, LeadStatus status);

[[nodiscard]] bool looksArabic(const Lead& lead);
[[nodiscard]] QString buildPrompt(const QString& goalText, const Lead& lead);

// The chat body: mode "chat", the prompt as "message", model "auto", no session, no recent messages.
[[nodiscard]] boost::json::object chatBody(const QString& prompt);
// The texts of the answer's "text" blocks, each trimmed, one a line, trimmed as a whole.
[[nodiscard]] QString joinText(const boost::json::value& answer);

// The parsing chain: fence removal, numbered or bulleted lines, then the first JSON slice.
[[nodiscard]] QList<LeadFollowUpQuestion> parseQuestions(const QString& text);
[[nodiscard]] QList<LeadFollowUpQuestion> parseLines(const QString& text);
[[nodiscard]] std::optional<QString> firstJsonSlice(const QString& text);
[[nodiscard]] QList<LeadFollowUpQuestion> questionsFromDecoded(const boost::json::value& decoded);

// "2025-03-07 09:05" of a local time.
[[nodiscard]] QString shortStamp(const QDateTime& local);
// The lead's new notes with the questions appended under a stamped header (reasons are not written).
[[nodiscard]] QString notesWithQuestions(const QString& notes, const QList<LeadFollowUpQuestion>& questions,
                                         FollowUpGoal goal, const QDateTime& localNow);
// The follow-up task of one question, due 24 hours after `now`.
[[nodiscard]] FollowUpTask taskFor(const LeadFollowUpQuestion& question, const Lead& lead,
                                   const crm_home::DateTime& now);
// Digits of the phone ("+" and everything else dropped; a leading 0 becomes 971); empty when none.
[[nodiscard]] QString whatsAppNumber(const QString& phone);
// https://<host>/<digits>?text=<question>; none without a number or with a host that is not a plain
// host name.
[[nodiscard]] std::optional<QUrl> whatsAppUrl(const QString& phone, const QString& text, const QString& host);
// The configured click-to-chat host.
[[nodiscard]] QString chatHost();

}  // namespace lead_follow_up

class CrmAiFollowupService {
public:
    // Posts the chat body and gives the decoded answer; throws on any failure.
    using Chat = std::function<QCoro::Task<boost::json::value>(boost::json::object body)>;

    // Over the AI client's send ("zelto-chat/chat", chat mode, model "auto", 60 s a request).
    CrmAiFollowupService();
    explicit CrmAiFollowupService(Chat chat);

    // At most kQuestionCount questions, possibly none; failures of the chat pass on to the caller.
    [[nodiscard]] QCoro::Task<QList<LeadFollowUpQuestion>> generate(FollowUpGoal goal, Lead lead);

private:
    Chat m_chat;
};

// The section's state: one generation at a time, the questions and the error, and the actions on one
// question. Toasts only while it exists (it lives as long as the section).
class LeadFollowUpState final : public QObject {
    Q_OBJECT
public:
    static inline const QString kNoQuestionsText = QStringLiteral("No questions came back — tap to try again.");
    static inline const QString kUnreachableText =
        QStringLiteral("Could not reach Zelto AI. Check your connection and retry.");

    // `state` must outlive this object.
    LeadFollowUpState(AppState& state, Lead lead, CrmAiFollowupService::Chat chat = {},
                      QObject* parent = nullptr);

    [[nodiscard]] FollowUpGoal goal() const { return m_goal; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool generatedOnce() const { return m_generatedOnce; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QList<LeadFollowUpQuestion>& questions() const { return m_questions; }
    [[nodiscard]] const Lead& lead() const { return m_lead; }

    // Selects the goal (also the selected one again) and generates at once.
    void chooseGoal(FollowUpGoal goal);
    // Nothing while a generation runs.
    void generate();
    void copy(const LeadFollowUpQuestion& question);
    void whatsapp(const LeadFollowUpQuestion& question);
    QCoro::Task<void> saveToNotes(QList<LeadFollowUpQuestion> questions);
    QCoro::Task<void> createTask(LeadFollowUpQuestion question);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> run(QPointer<LeadFollowUpState> self, FollowUpGoal goal, Lead lead);
    [[nodiscard]] Lead currentLead() const;

    AppState* m_state;
    Lead m_lead;
    CrmAiFollowupService m_service;
    FollowUpGoal m_goal = FollowUpGoal::automatic;
    bool m_busy = false;
    bool m_generatedOnce = false;
    QString m_error;
    QList<LeadFollowUpQuestion> m_questions;
};
