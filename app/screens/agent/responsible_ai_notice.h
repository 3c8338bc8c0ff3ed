// "About ZELTO AI": the limits of the AI's answers, and, for a signed-in user, three buttons that open
// the help desk's composer on the AI topics ("ai_problem", "ai_human_review", "ai_privacy_safety")
// with the workflow, the conversation's session id (when there is one) and the model as the ticket's
// reference values. Opened from the chat page's "More" menu in either experience.
#pragma once

#include <QStringList>
#include <QWidget>

#include <optional>

namespace help_desk_openers {
struct ComposerRequest;
}

class ZeltoResponsibleAiNotice final : public QWidget {
    Q_OBJECT
public:
    // `workflow`: "agent" or "general_ai".
    ZeltoResponsibleAiNotice(QString workflow, std::optional<QString> sessionId, std::optional<QString> model,
                             QWidget* parent = nullptr);

    // The composer request a topic's button sends.
    [[nodiscard]] static help_desk_openers::ComposerRequest request(const QString& workflow, const std::optional<QString>& sessionId,
                                                                    const std::optional<QString>& model, const QString& topicKey);
    [[nodiscard]] static const QStringList& topicKeys();

    // Pushes the notice over `from`.
    static void open(QWidget* from, const QString& workflow, const std::optional<QString>& sessionId,
                     const std::optional<QString>& model);

private:
    QString m_workflow;
    std::optional<QString> m_sessionId;
    std::optional<QString> m_model;
};
