// The support topic catalogue: what a host offers signed-in users and guests, and the help texts.
#include "services/help_desk/help_topics.h"

#include <gtest/gtest.h>

namespace {

// Checks the support topic catalogue as pure lookups: which categories and topics a set of keys
// yields for users and guests, which texts each language gets, and how stored English tickets are
// shown in Arabic. Topics are handed out as pointers to definitions, so the tests compare their
// keys. The later tests take a definition from find() and pass it to the text functions, which
// makes the catalogue itself the source of the expected Arabic messages.
QStringList keysOf(const std::vector<const ZeltoHelpTopicDefinition*>& topics) {
    QStringList keys;
    for (const auto* topic : topics) {
        keys.append(topic->key);
    }
    return keys;
}

}  // namespace

TEST(HelpTopics, CategoriesFollowTheFixedOrderAndTheGuestRule) {
    const QStringList& keys = help_topics::newTicketTopicKeys();
    EXPECT_EQ(help_topics::categoriesForTopics(keys, true),
              QStringList({"ai", "account", "leads", "payments", "crm", "technical", "other"}));
    // The same keys without the signed-in flag lose ai, leads and crm, while the remaining four
    // keep their relative order.
    EXPECT_EQ(help_topics::categoriesForTopics(keys, false), QStringList({"account", "payments", "technical", "other"}));
    EXPECT_TRUE(help_topics::categoriesForTopics({}, true).isEmpty());
    EXPECT_TRUE(help_topics::categoriesForTopics({"nope"}, true).isEmpty());

    // Three real keys and one unknown: a guest gets none of them because the category is closed to
    // guests, and a user gets the first three in the given order.
    const QStringList ai = {"ai_problem", "ai_human_review", "ai_privacy_safety", "unknown"};
    EXPECT_TRUE(help_topics::topicsForCategory("ai", ai, false).empty());
    EXPECT_EQ(keysOf(help_topics::topicsForCategory("ai", ai, true)), QStringList(ai.mid(0, 3)));
    EXPECT_EQ(keysOf(help_topics::topicsForCategory("account", keys, false)),
              QStringList({"cannot_login", "account_approval"}));
}

TEST(HelpTopics, TextsPickTheLanguageWhileGuidanceStaysEnglish) {
    const ZeltoHelpContext context;
    const ZeltoHelpTopicDefinition* replacement = help_topics::find("lead_replacement");
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->requiresAttachment);
    EXPECT_EQ(help_topics::topicLabel(*replacement, true), QStringLiteral("أريد استبدال عميل محتمل"));
    EXPECT_EQ(help_topics::topicTitle(*replacement, context, false), QStringLiteral("Lead replacement request"));
    EXPECT_TRUE(replacement->buildGuidance(context)->startsWith(QLatin1String("Attach a screenshot")));
    EXPECT_TRUE(replacement->message.contains(QLatin1String(").\n\nI have attached")));
    // Guidance is optional: a topic may have none, so callers must test the result before using
    // it.
    EXPECT_FALSE(help_topics::find("other_issue")->buildGuidance(context));

    // English title-cases each word of the key, acronyms too; Arabic without a name of its own shows the key.
    EXPECT_EQ(help_topics::categoryLabel("crm", false), QStringLiteral("Crm"));
    EXPECT_EQ(help_topics::categoryLabel("ai", false), QStringLiteral("Ai"));
    EXPECT_EQ(help_topics::categoryLabel("crm", true), QStringLiteral("crm"));
    // Blanks and underscores both separate words and empty pieces vanish, so this key leaves "ai"
    // and "x", shown as "Ai X".
    EXPECT_EQ(help_topics::categoryLabel("  __ai_ _x", false), QStringLiteral("Ai X"));
    EXPECT_EQ(help_topics::categoryLabel("ai", true), QStringLiteral("الذكاء الاصطناعي"));
    EXPECT_EQ(help_topics::categoryLabel("account", true), QStringLiteral("الحساب"));
    EXPECT_EQ(help_topics::categoryLabel("some_thing", false), QStringLiteral("Some Thing"));

    // The language code matches whatever its letter case, and a region suffix does not matter.
    EXPECT_TRUE(help_topics::arabicHelpFor("AR"));
    EXPECT_TRUE(help_topics::arabicHelpFor("ar_AE"));
    EXPECT_FALSE(help_topics::arabicHelpFor("en"));
}

TEST(HelpTopics, TicketsStoredInEnglishReadInArabic) {
    EXPECT_EQ(help_topics::ticketSubject(" Login issue ", true), QStringLiteral("مشكلة في تسجيل الدخول"));
    // Outer blanks are ignored when a subject is looked up, but letter case counts, so this one
    // comes back unchanged.
    EXPECT_EQ(help_topics::ticketSubject("login issue", true), QStringLiteral("login issue"));
    EXPECT_EQ(help_topics::ticketSubject("Login issue", false), QStringLiteral("Login issue"));
    // The stored text lacks the topic's attachment paragraph and has details appended, yet it
    // still maps to the complete Arabic message. Recognition therefore does not depend on an exact
    // match with the English message.
    const QString appended = QStringLiteral("I am requesting a lead replacement for two leads.\n\nAdditional details:\nx");
    EXPECT_EQ(help_topics::ticketDescription(appended, true),
              help_topics::topicMessage(*help_topics::find("lead_replacement"), {}, true));
    EXPECT_EQ(help_topics::ticketDescription(help_topics::find("paid_but_no_service")->message, true),
              help_topics::topicMessage(*help_topics::find("paid_but_no_service"), {}, true));
    EXPECT_EQ(help_topics::ticketDescription("Something else", true), QStringLiteral("Something else"));
}
