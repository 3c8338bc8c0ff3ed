// The agent page's own controls as data: the pulse's highlights and the capability deck's search and
// grouping.
#include "services/agent/agent_workspace.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// The key is just the label in lower case, so labels within one test should differ. Access
// defaults to read, which the deck shows as a LIVE badge.
ZeltoAgentCapability capabilityOf(const char* label, const char* description, const char* category,
                                  const char* access = "read") {
    ZeltoAgentCapability capability;
    capability.key = QString::fromUtf8(label).toLower();
    capability.label = QString::fromUtf8(label);
    capability.description = QString::fromUtf8(description);
    capability.category = QString::fromUtf8(category);
    capability.access = QString::fromUtf8(access);
    return capability;
}

TEST(AgentWorkspacePulse, HighlightsWhatNeedsAction) {
    ZeltoAgentWorkspaceSummary summary;
    // 54 and 55 sit on either side of the limit: health is highlighted at 54 and no longer at 55.
    summary.healthScore = 54;
    // A large count, to show that the pipeline metric stays plain whatever its size.
    summary.pipelineCount = 300;
    QList<PulseMetric> metrics = agent_workspace_pulse::metrics(summary);
    // Asserted rather than expected, because the lines below index into the list.
    ASSERT_EQ(metrics.size(), 4);
    EXPECT_TRUE(metrics[0].highlighted) << "health 54";
    EXPECT_FALSE(metrics[1].highlighted) << "no overdue follow-ups";
    EXPECT_FALSE(metrics[2].highlighted) << "pipeline: never";
    EXPECT_FALSE(metrics[3].highlighted) << "no urgent ticket";
    summary.healthScore = 55;
    summary.overdueFollowUps = 1;
    // Three open and one urgent keep the two apart: the metric's value shows the open count, while
    // its highlight follows the urgent one.
    summary.openTickets = 3;
    summary.urgentTickets = 1;
    metrics = agent_workspace_pulse::metrics(summary);
    EXPECT_FALSE(metrics[0].highlighted) << "health 55";
    EXPECT_TRUE(metrics[1].highlighted);
    EXPECT_EQ(metrics[3].value, QStringLiteral("3"));
    EXPECT_TRUE(metrics[3].highlighted);
    EXPECT_EQ(metrics[0].label, QStringLiteral("Health"));
}

TEST(AgentCapabilityDeck, SearchesLabelDescriptionAndCategoryInAnyCase) {
    const QList<ZeltoAgentCapability> all{
        capabilityOf("Today's follow-ups", "Overdue calls", "CRM"),
        capabilityOf("Pipeline review", "Your crm deals by stage", "Deals"),
        capabilityOf("Market pulse", "Dubai Marina this quarter", "Market"),
        capabilityOf("Draft a deal", "Prepare a booking", "Deals", "approval"),
    };
    ZeltoAgentCapabilityDeckState deck(all);
    QSignalSpy changed(&deck, &ZeltoAgentCapabilityDeckState::groupsChanged);
    // Outer spaces and case are ignored. The query becomes crm, which matches the first entry by
    // its category and the second by "crm" in its description, so two groups remain.
    deck.setQuery(QStringLiteral("  CrM "));
    ASSERT_EQ(deck.groups().size(), 2);
    EXPECT_EQ(deck.groups()[0].category, QStringLiteral("CRM"));
    EXPECT_EQ(deck.groups()[1].capabilities.front().label, QStringLiteral("Pipeline review"));
    deck.setQuery(QStringLiteral("penthouse"));
    EXPECT_TRUE(deck.empty());
    // Clearing the query brings everything back: four capabilities in three groups, as the two
    // Deals entries share one.
    deck.setQuery(QString());
    EXPECT_EQ(deck.groups().size(), 3);
    // One signal for each of the three setQuery calls, including the one that left no results.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(agent_capability_deck::badge(all[3]), QStringLiteral("APPROVAL"));
    EXPECT_EQ(agent_capability_deck::badge(all[0]), QStringLiteral("LIVE"));
}

// Categories B, A, B give the groups B (one, three) and A (two). Sorting by name would put A
// first, and grouping only neighbours would give three groups.
TEST(AgentCapabilityDeck, GroupsInTheOrderCategoriesFirstOccur) {
    const QList<AgentCapabilityGroup> groups = agent_capability_deck::group(
        {capabilityOf("one", "", "B"), capabilityOf("two", "", "A"), capabilityOf("three", "", "B")});
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].category, QStringLiteral("B"));
    ASSERT_EQ(groups[0].capabilities.size(), 2);
    EXPECT_EQ(groups[0].capabilities[1].label, QStringLiteral("three"));
    EXPECT_EQ(groups[1].category, QStringLiteral("A"));
}

TEST(AgentPromptStrip, HasTheFivePromptsInOrder) {
    // The strip hands out a reference to its list, so nothing is copied here.
    const QList<AgentPrompt>& prompts = agent_prompt_strip::prompts();
    ASSERT_EQ(prompts.size(), 5);
    EXPECT_EQ(prompts[1].label, QStringLiteral("Prepare a deal"));
    EXPECT_EQ(prompts[4].glyph, QStringLiteral("explore"));
}

}  // namespace
