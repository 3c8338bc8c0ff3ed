// State of the support-ticket composer: the categories and topics its host offers (guests see fewer),
// the chosen topic's pre-filled title and message, priority, details, screenshots, a guest's contact,
// the checks before sending, and sending with diagnostics.
#pragma once

#include "services/help_desk/zelto_help_service.h"
#include "services/help_desk/help_topics.h"
#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class ZeltoHelpComposerState {
public:
    struct Options {
        ZeltoHelpSource source = ZeltoHelpSource::helpDesk;
        QStringList topicKeys;
        QString initialTopicKey;
        QList<QPair<QString, QString>> metadata;
        bool isSignedIn = true;
        std::function<void()> onSent;
        // Multiplies the composer's sizes (help_desk_kit::layoutScale of its window); no state depends on it.
        double layoutScale = 1.0;
    };
    // Sends the ticket; tests put a recorder here. Defaults to the support-ticket service.
    using Sender = std::function<QCoro::Task<ZeltoSupportTicketResult>(ZeltoSupportTicketPayload)>;

    explicit ZeltoHelpComposerState(Options options, Sender sender = {});
    ~ZeltoHelpComposerState();
    ZeltoHelpComposerState(const ZeltoHelpComposerState&) = delete;
    ZeltoHelpComposerState& operator=(const ZeltoHelpComposerState&) = delete;

    [[nodiscard]] const Options& options() const { return m_options; }
    [[nodiscard]] bool arabic() const;
    [[nodiscard]] const QStringList& categories() const { return m_categories; }
    [[nodiscard]] const QString& category() const { return m_category; }
    [[nodiscard]] const std::vector<const ZeltoHelpTopicDefinition*>& topics() const { return m_topics; }
    [[nodiscard]] const ZeltoHelpTopicDefinition* topic() const { return m_topic; }
    [[nodiscard]] ZeltoHelpPriority priority() const { return m_priority; }
    [[nodiscard]] const ZeltoHelpContext& context() const { return m_context; }
    [[nodiscard]] std::optional<QString> guidance() const;
    [[nodiscard]] bool requiresAttachment() const { return m_topic != nullptr && m_topic->requiresAttachment; }

    // One row of a picker: the value it gives back, its label and icon, and whether it is the current one.
    struct PickerOption {
        QString value;
        QString label;
        QString icon;
        bool selected = false;
    };
    struct Picker {
        QString title;
        QList<PickerOption> options;
    };
    // "Select category": the offered categories, the current one selected; none without categories.
    [[nodiscard]] std::optional<Picker> categoryPicker() const;
    // "Select support topic": the category's topics, the current one selected; none when it has none.
    [[nodiscard]] std::optional<Picker> topicPicker() const;
    // The fields' hints: "Choose a category", "Choose a topic".
    [[nodiscard]] QString categoryHint() const { return text(QStringLiteral("Choose a category")); }
    [[nodiscard]] QString topicHint() const { return text(QStringLiteral("Choose a topic")); }

    // A category picked (the current one changes nothing): its first topic is applied.
    void selectCategory(const QString& category);
    // A topic of the category picked: it is applied.
    void selectTopic(const QString& key);
    void setPriority(ZeltoHelpPriority priority);
    void showDetails();

    // The fields (the view writes every edit here).
    QString title;
    QString message;
    QString details;
    QString guestName;
    QString guestEmail;
    QString guestPhone;
    QStringList attachments;

    [[nodiscard]] bool detailsShown() const { return m_detailsShown; }
    [[nodiscard]] bool sending() const { return m_sending; }
    [[nodiscard]] bool submitted() const { return m_submitted; }
    [[nodiscard]] const QString& error() const { return m_error; }
    [[nodiscard]] const QString& titleError() const { return m_titleError; }
    [[nodiscard]] const QString& messageError() const { return m_messageError; }
    // Bumped when a topic replaces the title and message (the view refills its fields).
    [[nodiscard]] int fill() const { return m_fill; }

    // The checks, then the payload through the sender; nothing when it is already sending.
    QCoro::Task<void> send();
    // The payload the checks would send now (no checks).
    [[nodiscard]] ZeltoSupportTicketPayload payload() const;

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    void apply(const ZeltoHelpTopicDefinition* topic);
    static QCoro::Task<void> run(std::weak_ptr<int> alive, ZeltoHelpComposerState* self);
    [[nodiscard]] QString text(const QString& english) const;
    void changed();

    Options m_options;
    Sender m_sender;
    ZeltoHelpContext m_context;
    QStringList m_categories;
    QString m_category = QStringLiteral("other");
    std::vector<const ZeltoHelpTopicDefinition*> m_topics;
    const ZeltoHelpTopicDefinition* m_topic = nullptr;
    ZeltoHelpPriority m_priority = ZeltoHelpPriority::medium;
    bool m_detailsShown = false;
    bool m_sending = false;
    bool m_submitted = false;
    QString m_error;
    QString m_titleError;
    QString m_messageError;
    int m_fill = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
