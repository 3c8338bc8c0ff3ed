// The built-in guides: lookups by key and title, the Help Center's sections and the visual of a guide.
#include "models/guide/zelto_guide_catalog.h"

#include <gtest/gtest.h>

namespace {

TEST(GuideRegistry, LooksUpByKeyAndByExactTitle) {
    // A miss is a null pointer and not an empty guide, so the result has to be checked before it
    // is dereferenced.
    EXPECT_EQ(ZeltoGuideRegistry::getGuide(QString()), nullptr);
    EXPECT_EQ(ZeltoGuideRegistry::getGuide(QStringLiteral("agent_unknown")), nullptr);
    const ZeltoGuide* home = ZeltoGuideRegistry::getGuide(QStringLiteral("agent_home"));
    ASSERT_NE(home, nullptr);
    // The pointers are compared, not the contents. Both keys must lead to the same object, because
    // the visual lookup further down depends on which object it is given.
    EXPECT_EQ(ZeltoGuideRegistry::getGuide(QStringLiteral("user_home")), home) << "one shared guide value";
    // The title has to match in full and in case; the lower-case form finds nothing.
    EXPECT_EQ(ZeltoGuideRegistry::getGuideFor(QStringLiteral("Your ZELTO Home")), home);
    EXPECT_EQ(ZeltoGuideRegistry::getGuideFor(QStringLiteral("your zelto home")), nullptr);
    EXPECT_EQ(ZeltoGuideRegistry::getGuideFor(QStringLiteral("صفحة زيلتو الرئيسية")), nullptr);
    // Twenty entries stand for nineteen guides: the table below has nineteen keys, and "user_home"
    // is a second key for the guide of "agent_home". A new guide changes this number, the table
    // and the section counts together.
    EXPECT_EQ(ZeltoGuideRegistry::entries().size(), 20);

    const std::pair<const char*, int> steps[] = {
        {"agent_home", 3},      {"agent_academy", 3},  {"agent_media_hub", 4},   {"agent_sites", 4},
        {"weekly_briefings", 4}, {"account_wallet", 5}, {"agent_close_deal", 3},  {"agent_maps", 6},
        {"agent_crm", 5},        {"agent_leads", 4},    {"agent_ai", 4},          {"agent_listings", 4},
        {"referral_home", 5},    {"agent_concierge", 4}, {"agent_ai_studio", 3},  {"agent_monitor", 4},
        {"agent_calculators", 4}, {"account_support", 3}, {"account_financing", 4},
    };
    for (const auto& [key, count] : steps) {
        const ZeltoGuide* guide = ZeltoGuideRegistry::getGuide(QLatin1String(key));
        // ASSERT ends the test here, since the next lines dereference the pointer.
        ASSERT_NE(guide, nullptr) << key;
        EXPECT_EQ(guide->steps.size(), count) << key;
        for (const ZeltoGuideStep& step : guide->steps) {
            EXPECT_FALSE(step.icon.isEmpty()) << key << " " << step.title.toStdString();
        }
    }
}

TEST(GuideCatalog, ResolvesFiveSectionsWithoutTheKeptOutHomeAndWithoutMore) {
    const QList<ZeltoGuideResolvedSection> sections = ZeltoGuideCatalog::resolvedSections();
    // The loop below indexes sections 0 to 4, so a wrong size must stop the test first.
    ASSERT_EQ(sections.size(), 5);
    const QStringList titles{QStringLiteral("Get started"), QStringLiteral("Daily work"), QStringLiteral("Create & grow"),
                             QStringLiteral("Intelligence & tools"), QStringLiteral("Account & billing")};
    // The counts add up to 19, which is the 20 registry entries less "user_home".
    const QList<int> counts{1, 6, 6, 2, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sections[i].title, titles[i]);
        EXPECT_EQ(sections[i].entries.size(), counts[i]) << titles[i].toStdString();
        for (const ZeltoGuideEntry& entry : sections[i].entries) {
            EXPECT_NE(entry.key, QStringLiteral("user_home"));
        }
    }
    EXPECT_EQ(sections[1].entries.first().key, QStringLiteral("agent_close_deal"));
    EXPECT_EQ(sections[1].entries.first().accent, 0xFF4CAF82u);
    EXPECT_EQ(sections[1].entries.first().icon, QStringLiteral("handshake_rounded"));
}

TEST(GuideCatalog, AccentsIconsAndVisuals) {
    EXPECT_EQ(ZeltoGuideCatalog::accentFor(QStringLiteral("user_home")), 0xFF44BBA4u) << "no entry: the default";
    EXPECT_EQ(ZeltoGuideCatalog::accentFor(QStringLiteral("agent_crm")), 0xFF8F5CFFu);
    // The icon is found from the key alone: no guide is passed, and the key has no section entry
    // either.
    EXPECT_EQ(ZeltoGuideCatalog::iconFor(QStringLiteral("user_home"), nullptr), QStringLiteral("dashboard_rounded"));

    // The shared home guide resolves under its first key, "user_home".
    const ZeltoGuideVisual home = ZeltoGuideVisual::forGuide(*ZeltoGuideRegistry::getGuide(QStringLiteral("agent_home")));
    EXPECT_EQ(home.icon, QStringLiteral("dashboard_rounded"));
    EXPECT_EQ(home.accent, 0xFF44BBA4u);
    const ZeltoGuideVisual maps = ZeltoGuideVisual::forGuide(*ZeltoGuideRegistry::getGuide(QStringLiteral("agent_maps")));
    EXPECT_EQ(maps.accent, 0xFF2F80FFu);

    // A guide made on the fly (the contextual help): its first step's icon, or the book, and the default accent.
    const ZeltoGuide noIcon{QStringLiteral("Unit"), QString(), {{QStringLiteral("Unit"), QStringLiteral("Why"), QString()}}};
    // The only step has an empty icon, so the choice falls through to the book.
    EXPECT_EQ(ZeltoGuideVisual::forGuide(noIcon).icon, QStringLiteral("menu_book_rounded"));
    EXPECT_EQ(ZeltoGuideVisual::forGuide(noIcon).accent, 0xFF44BBA4u);
    ZeltoGuide copy = *ZeltoGuideRegistry::getGuide(QStringLiteral("agent_crm"));
    // The copy has the same key texts and steps, but it is another object, so it isn't recognised
    // as the registered guide. It gets its first step's icon and the default accent in place of
    // 0xFF8F5CFF. Code that passes guides by value would lose their accent this way; pass the
    // registry's own pointer or reference.
    EXPECT_EQ(ZeltoGuideVisual::forGuide(copy).icon, QStringLiteral("groups_rounded")) << "a copy is not the value";
    EXPECT_EQ(ZeltoGuideVisual::forGuide(copy).accent, 0xFF44BBA4u);
}

}  // namespace
