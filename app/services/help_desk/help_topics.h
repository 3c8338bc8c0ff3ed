// The support topics a ticket can be about: the catalogue by key, the category order, the filters that
// decide what a host offers (guests see fewer), and the help texts in English and Arabic, including the
// translation of ticket subjects and descriptions the back end stores in English.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

enum class ZeltoHelpPriority { low, medium, high, urgent };
enum class ZeltoHelpSource { helpDesk, profile };

struct ZeltoHelpContext {
    ZeltoHelpSource source = ZeltoHelpSource::helpDesk;
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    std::optional<QString> userPhone;
};

struct ZeltoHelpTopicDefinition {
    QString key;
    QString label;
    QString category;
    ZeltoHelpPriority priority = ZeltoHelpPriority::medium;
    // A Material icon name ("support_agent_rounded"); the views map it to their own glyph.
    QString icon;
    QString title;
    QString message;
    QString guidance;
    bool availableForGuests = true;
    bool requiresAttachment = false;
    QString attachmentPrompt;

    // The topics' texts read nothing of the context today; the context stays their input.
    [[nodiscard]] QString buildTitle(const ZeltoHelpContext& context) const;
    [[nodiscard]] QString buildMessage(const ZeltoHelpContext& context) const;
    [[nodiscard]] std::optional<QString> buildGuidance(const ZeltoHelpContext& context) const;
};

namespace help_topics {

// The whole catalogue in its order.
[[nodiscard]] const std::vector<ZeltoHelpTopicDefinition>& all();
[[nodiscard]] const ZeltoHelpTopicDefinition* find(const QString& key);
// The categories in the order they are always listed.
[[nodiscard]] const QStringList& categoryOrder();

// What the new-ticket screen offers, in order.
[[nodiscard]] const QStringList& newTicketTopicKeys();

[[nodiscard]] std::vector<const ZeltoHelpTopicDefinition*> topicsForCategory(const QString& category,
                                                                            const QStringList& topicKeys,
                                                                            bool isSignedIn);
[[nodiscard]] QStringList categoriesForTopics(const QStringList& topicKeys, bool isSignedIn);

[[nodiscard]] QString priorityWire(ZeltoHelpPriority priority);
[[nodiscard]] QString sourceWire(ZeltoHelpSource source);
[[nodiscard]] QString categoryIcon(const QString& category);

// Whether help texts are Arabic: the session's language code, lower-cased, begins with "ar".
[[nodiscard]] bool arabicHelp();
[[nodiscard]] bool arabicHelpFor(const QString& languageCode);
[[nodiscard]] QString helpText(const QString& english, const QString& arabic);

// Each in the given language: true for Arabic.
[[nodiscard]] QString topicLabel(const ZeltoHelpTopicDefinition& topic, bool arabic);
[[nodiscard]] QString topicTitle(const ZeltoHelpTopicDefinition& topic, const ZeltoHelpContext& context, bool arabic);
[[nodiscard]] QString topicMessage(const ZeltoHelpTopicDefinition& topic, const ZeltoHelpContext& context,
                                   bool arabic);
[[nodiscard]] QString categoryLabel(const QString& category, bool arabic);
[[nodiscard]] QString priorityLabel(ZeltoHelpPriority priority, bool arabic);
[[nodiscard]] QString ticketSubject(const QString& subject, bool arabic);
[[nodiscard]] QString ticketDescription(const QString& description, bool arabic);

}  // namespace help_topics
