// The desktop shell's state without a window: kept-alive sections, selection, back and recovery, the
// stored sidebar, its geometry by width, the header's layout and the shared width rules.
#include "workspace_test_support.h"

#include "support/fakes/fake_platform.h"
#include "kivo/pages/media_size.h"
#include "screens/workspace/desktop/page_scaffolds.h"
#include "screens/workspace/desktop/shell_state.h"

#include <gtest/gtest.h>

using S = ProviderSectionId;
using G = ProviderNavGroupId;
using workspace_test::environmentOf;
using workspace_test::FakeSession;

namespace {

// The default argument makes a new session at each call, so tests do not share one. A test that
// needs a restricted session passes its own and sets it up first, because the navigation items are
// built from it here.
SectionAccessRules agentRules(const std::shared_ptr<FakeSession>& session = std::make_shared<FakeSession>()) {
    const SectionEnvironment env = environmentOf(session);
    return SectionAccessRules(env, provider_sections::buildItems(env));
}

// The hooks write into this object through `this`, so it has to outlive the state. The tests
// declare it before the state, which makes it the last of the two to be destroyed.
struct Recorder {
    QList<S> resets;
    QList<ProviderDesktopShellSnapshot> saves;
    QStringList toasts;
    DesktopShellState::Hooks hooks() {
        DesktopShellState::Hooks h;
        h.resetSectionToRoot = [this](S s) { resets.append(s); };
        h.persist = [this](const ProviderDesktopShellSnapshot& snap) { saves.append(snap); };
        h.toast = [this](const QString& text) { toasts.append(text); };
        return h;
    }
};

}  // namespace

// touch() works on the list alone: the id leaves its old place, goes to the end, and the front
// entry is dropped if there are now more than eight. With a full list, a new id such as zeltoAgent
// pushes home out, while selecting home again only moves it and loses nothing.
TEST(DesktopShellKeptAlive, TouchKeepsTheEightMostRecentlySelectedLeastRecentFirst) {
    struct Case {
        QList<S> before;
        S id;
        QList<S> after;
    };
    const QList<Case> cases = {
        {{}, S::home, {S::home}},
        {{S::home, S::deals}, S::home, {S::deals, S::home}},
        {{S::home, S::deals, S::wallet}, S::wallet, {S::home, S::deals, S::wallet}},
        {{S::home, S::deals, S::closeDeal, S::zeltoMaps, S::intelligenceMap, S::zeltoAcademy, S::zeltoMedia,
          S::weeklyBrief},
         S::zeltoAgent,
         {S::deals, S::closeDeal, S::zeltoMaps, S::intelligenceMap, S::zeltoAcademy, S::zeltoMedia, S::weeklyBrief,
          S::zeltoAgent}},
        {{S::home, S::deals, S::closeDeal, S::zeltoMaps, S::intelligenceMap, S::zeltoAcademy, S::zeltoMedia,
          S::weeklyBrief},
         S::home,
         {S::deals, S::closeDeal, S::zeltoMaps, S::intelligenceMap, S::zeltoAcademy, S::zeltoMedia, S::weeklyBrief,
          S::home}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopShellState::touch(c.before, c.id), c.after);
    }
}

TEST(DesktopShellKeptAlive, TheNinthDistinctSelectionEvictsTheLeastRecentlyUsed) {
    Recorder recorder;
    DesktopShellState state;
    state.setHooks(recorder.hooks());
    state.start(false);
    // These seven and home, which start() has already opened, fill the eight places exactly.
    const QList<S> order = {S::deals, S::closeDeal, S::zeltoMaps, S::intelligenceMap,
                            S::zeltoAcademy, S::zeltoMedia, S::weeklyBrief};
    for (S s : order) {
        state.select(s);
    }
    EXPECT_EQ(state.keptAlive().size(), 8);
    EXPECT_TRUE(state.isKeptAlive(S::home));
    state.select(S::deals);  // recently used again: home stays the oldest
    // This is the ninth distinct section: home leaves the front of the list, zeltoAgent joins at
    // the end and the size stays at eight.
    state.select(S::zeltoAgent);
    EXPECT_EQ(state.keptAlive().size(), 8);
    EXPECT_FALSE(state.isKeptAlive(S::home));
    EXPECT_TRUE(state.isKeptAlive(S::deals));
    EXPECT_EQ(state.keptAlive().last(), S::zeltoAgent);
}

// A selection takes the chosen section back to its root whether or not it is the current one, but
// only a change of section is saved. Home and then wallet give two resets and one save. Starting
// up saves nothing either.
TEST(DesktopShellSelection, SelectingTheCurrentSectionOnlyReturnsItToItsRootAndSavesNothing) {
    Recorder recorder;
    DesktopShellState state;
    state.setHooks(recorder.hooks());
    state.start(false);
    state.select(S::home);
    EXPECT_EQ(recorder.resets, QList<S>{S::home});
    EXPECT_TRUE(recorder.saves.isEmpty());
    state.select(S::wallet);
    EXPECT_EQ(recorder.resets, (QList<S>{S::home, S::wallet}));
    ASSERT_EQ(recorder.saves.size(), 1);
    EXPECT_EQ(recorder.saves.last().lastSection, S::wallet);
}

// The argument of popCurrentSectionOrRecover says whether the section's own navigation has already
// popped a page. If so, the section stays. If not, the shell goes to home, and it returns false
// only when it is there already.
TEST(DesktopShellSelection, BackAndRecoveryLandOnHomeOrProfile) {
    Recorder recorder;
    DesktopShellState state;
    state.setHooks(recorder.hooks());
    state.start(false);
    EXPECT_FALSE(state.popCurrentSectionOrRecover(false)) << "home at its root has nowhere to go";
    EXPECT_EQ(state.currentSection(), S::home);
    state.select(S::deals);
    EXPECT_TRUE(state.popCurrentSectionOrRecover(true));
    EXPECT_EQ(state.currentSection(), S::deals) << "an inner page was popped";
    EXPECT_TRUE(state.popCurrentSectionOrRecover(false));
    EXPECT_EQ(state.currentSection(), S::home);

    state.recover(DesktopFallbackTarget::profile, QString());
    EXPECT_EQ(state.currentSection(), S::profile);
    EXPECT_TRUE(recorder.toasts.isEmpty()) << "an empty notice shows no toast";
    for (DesktopFallbackTarget target : {DesktopFallbackTarget::root, DesktopFallbackTarget::dismiss}) {
        // The state is moved away from home first, so that each of the two targets has to bring it
        // back by itself.
        state.select(S::wallet);
        state.recover(target, QStringLiteral("That desktop section is unavailable right now."));
        EXPECT_EQ(state.currentSection(), S::home);
    }
    // One toast for each turn of the loop; the empty notice sent with the profile target added
    // none.
    EXPECT_EQ(recorder.toasts.size(), 2);
}

TEST(DesktopShellSelection, StartAndRestoreFallBackToHomeForCallingHiddenAndInvalidStoredSections) {
    // The calling section is no valid place to start, even when the constructor asks for it.
    DesktopShellState calling(S::zeltoCalling);
    calling.start(true);
    EXPECT_EQ(calling.currentSection(), S::home);

    auto session = std::make_shared<FakeSession>();
    // Turning maps off must come before agentRules(), which builds its items from this session.
    // The stored zeltoMaps below is then refused.
    session->mapsOff = true;
    const SectionAccessRules rules = agentRules(session);
    struct Case {
        std::optional<S> stored;
        S expected;
    };
    // Only wallet is open under these rules and comes back as stored. The other values, including
    // no value, lead to home and not to an error.
    for (const Case& c : {Case{S::zeltoMaps, S::home}, Case{std::nullopt, S::home}, Case{S::wallet, S::wallet},
                          Case{S::zeltoCalling, S::home}, Case{S::overview, S::home}}) {
        DesktopShellState state;
        state.start(false);
        ProviderDesktopShellSnapshot snapshot;
        snapshot.lastSection = c.stored;
        state.restore(snapshot, rules);
        EXPECT_EQ(state.currentSection(), c.expected);
    }
}

TEST(DesktopShellSnapshot, ReadsTheFourKeysTolerantlyAndWritesThemBack) {
    fakes::FakePlatform platform;
    auto& prefs = platform.preferences();
    // "hidden" is read as a rail. The comparison is exact, so "Rail" with a capital is an unknown
    // word and gets the default, expanded, just as a missing key does.
    struct ModeCase {
        std::optional<QString> stored;
        ProviderSidebarMode mode;
    };
    for (const ModeCase& c : {ModeCase{QStringLiteral("hidden"), ProviderSidebarMode::rail},
                              ModeCase{QStringLiteral("rail"), ProviderSidebarMode::rail},
                              ModeCase{QStringLiteral("Rail"), ProviderSidebarMode::expanded},
                              ModeCase{std::nullopt, ProviderSidebarMode::expanded}}) {
        (void)prefs.remove(QString(ProviderDesktopShellSnapshot::kModeKey));
        // The preferences are shared by all the cases, so without the removal above the
        // missing-key case would read the value of the case before it.
        if (c.stored) {
            (void)prefs.setText(QString(ProviderDesktopShellSnapshot::kModeKey), *c.stored);
        }
        EXPECT_EQ(ProviderDesktopShellSnapshot::fromPreferences(prefs).sidebarMode, c.mode) << c.stored.value_or("none").toStdString();
    }
    struct WidthCase {
        std::optional<double> stored;
        double width;
    };
    // A stored width is held within 240 to 360 as it is read, and a missing one becomes 264.
    for (const WidthCase& c : {WidthCase{500, 360}, WidthCase{100, 240}, WidthCase{std::nullopt, 264}, WidthCase{300, 300}}) {
        (void)prefs.remove(QString(ProviderDesktopShellSnapshot::kWidthKey));
        if (c.stored) {
            (void)prefs.setDouble(QString(ProviderDesktopShellSnapshot::kWidthKey), *c.stored);
        }
        EXPECT_DOUBLE_EQ(ProviderDesktopShellSnapshot::fromPreferences(prefs).sidebarExpandedWidth, c.width);
    }
    (void)prefs.setTextList(QString(ProviderDesktopShellSnapshot::kGroupsKey),
                            {QStringLiteral("support"), QStringLiteral("nope"), QStringLiteral("sales")});
    (void)prefs.setText(QString(ProviderDesktopShellSnapshot::kLastSectionKey), QStringLiteral("notASection"));
    ProviderDesktopShellSnapshot read = ProviderDesktopShellSnapshot::fromPreferences(prefs);
    // An unknown group name is skipped without losing the known ones beside it, and an unknown
    // section name reads as no section.
    EXPECT_EQ(read.collapsedGroups, (QSet<G>{G::sales, G::support}));
    EXPECT_FALSE(read.lastSection.has_value());

    read.lastSection = S::walletHistory;
    ASSERT_TRUE(read.saveToPreferences(prefs));
    // A QSet has no fixed order, so saving has to put the names in one: "sales" now stands before
    // "support", although they were stored the other way round.
    EXPECT_EQ(prefs.getTextList(QString(ProviderDesktopShellSnapshot::kGroupsKey)),
              (QStringList{QStringLiteral("sales"), QStringLiteral("support")}));
    EXPECT_EQ(prefs.getText(QString(ProviderDesktopShellSnapshot::kLastSectionKey)), QStringLiteral("walletHistory"));
    // The mode key was missing when the snapshot was read, so the default is now written out as a
    // word.
    EXPECT_EQ(prefs.getText(QString(ProviderDesktopShellSnapshot::kModeKey)), QStringLiteral("expanded"));
}

// The expanded width is the smaller of the stored width and the fit, where the fit is the
// available width less 728, held within 240 to 360. For 1076 the fit is 348, so a stored 360 shows
// as 348 and a stored 264 stays. At 967 the fit would be 239, below the minimum, so the rail is
// used.
TEST(DesktopSidebarGeometry, ModeWidthGapAndHandleFollowTheAvailableWidth) {
    struct Case {
        bool desktop;
        double available;
        double stored;
        ProviderSidebarMode chosen;
        ResolvedSidebarLayout expected;
    };
    using M = ProviderSidebarMode;
    // In the expected layout the fourth value is true while there is room for an expanded sidebar,
    // even if a rail was chosen. The fifth is true only while the sidebar is expanded and can be
    // dragged.
    const QList<Case> cases = {
        // A 1100-wide window with 12 padding each side: fit = 1076 − 728 = 348.
        {true, 1076, 360, M::expanded, {M::expanded, 348, 18, true, true}},
        {true, 1076, 264, M::expanded, {M::expanded, 264, 18, true, true}},
        // fit is held within 240..360.
        {true, 968, 300, M::expanded, {M::expanded, 240, 18, true, true}},
        {true, 2000, 400, M::expanded, {M::expanded, 360, 18, true, true}},
        // Below 968 the rail, whatever was chosen.
        {true, 967, 300, M::expanded, {M::rail, 104, 18, false, false}},
        // Not a desktop window (narrower than 1100): the 104 rail with a 14 gap.
        {false, 1079, 264, M::expanded, {M::rail, 104, 14, false, false}},
        {false, -20, 264, M::expanded, {M::rail, 104, 14, false, false}},
        // A chosen rail stays a rail and has no handle.
        {true, 1600, 264, M::rail, {M::rail, 104, 18, true, false}},
    };
    for (const Case& c : cases) {
        // Each case restores into a new state, so no width or mode carries over from the case
        // before.
        DesktopShellState state;
        ProviderDesktopShellSnapshot snapshot;
        snapshot.sidebarMode = c.chosen;
        snapshot.sidebarExpandedWidth = c.stored;
        state.restore(snapshot, agentRules());
        EXPECT_EQ(state.resolveSidebarLayout(c.desktop, c.available), c.expected)
            << "desktop " << c.desktop << " W " << c.available;
    }
}

// The width starts at 264, so 264.05 is a change of 0.05 and is dropped without a save. This keeps
// tiny pointer movements from writing the preferences again and again.
TEST(DesktopSidebarGeometry, DraggingChangesTheStoredWidthOnlyByATenthOrMore) {
    Recorder recorder;
    DesktopShellState state;
    state.setHooks(recorder.hooks());
    state.setSidebarExpandedWidth(264.05);
    EXPECT_TRUE(recorder.saves.isEmpty());
    state.setSidebarMode(ProviderSidebarMode::rail);
    ASSERT_EQ(recorder.saves.size(), 1);
    state.setSidebarExpandedWidth(284);
    EXPECT_DOUBLE_EQ(state.sidebarExpandedWidth(), 284);
    EXPECT_EQ(state.sidebarMode(), ProviderSidebarMode::expanded) << "a drag expands the sidebar";
    state.setSidebarExpandedWidth(500);
    EXPECT_DOUBLE_EQ(state.sidebarExpandedWidth(), 360);
    // One save for the rail, one for 284 and one for 500, which is held at 360. The drag to 284
    // changes both width and mode but saves once.
    EXPECT_EQ(recorder.saves.size(), 3);
    EXPECT_DOUBLE_EQ(recorder.saves.last().sidebarExpandedWidth, 360);
    // fit below the stored width: the drag still changes the stored width, the shown one stays at fit.
    state.setSidebarExpandedWidth(300);
    // The fit is 1000 − 728 = 272. Keeping 300 as the stored width lets the sidebar return to it
    // when the window grows.
    EXPECT_DOUBLE_EQ(state.resolveSidebarLayout(true, 1000).width, 272);
    EXPECT_DOUBLE_EQ(state.sidebarExpandedWidth(), 300);
}

// With three commands, the labelled width is 3 × 48 for them, 8 between neighbours, and the
// rounded-up label plus 60 for each action. When the header is narrower than this plus the title's
// minimum and 16, the actions lose their labels. The commands leave the title's row by a separate
// limit, in which every action counts as one more 48-wide command, so the two flags change at
// different widths.
TEST(DesktopShellHeaderLayout, ActionsTurnIconOnlyAndCommandsWrapByWidth) {
    struct Case {
        double width;
        QList<double> labels;
        double scale;
        ShellHeaderLayout expected;
        // The first six cases leave this at three; only the last two, for the deals section, set
        // four.
        int fixedCommands = 3;
    };
    const QList<Case> cases = {
        // labelled = 32 + 144 + (60 + 60) + (80 + 60) = 436; compact below 436 + 160 + 16 = 612.
        {612, {60, 80}, 1.0, {160, 436, false, true}},
        {611, {60, 80}, 1.0, {160, 436, true, true}},
        // 5 commands: rowNeed = 160 + 16 + 5 × 48 + 4 × 8 = 448.
        {448, {60, 80}, 1.0, {160, 436, true, true}},
        {447, {60, 80}, 1.0, {160, 436, true, false}},
        // Labels round up; text scale 2 → titleMin 280; scale 0 counts as 1.
        {2000, {59.2}, 2.0, {280, 24 + 144 + 120, false, true}},
        {300, {}, 0.0, {160, 160, true, false}},
        // The deals section's filter makes four fixed commands: rowNeed = 160 + 16 + 4 × 48 + 3 × 8 = 392.
        {392, {}, 1.0, {160, 160, false, true}, 4},
        {391, {}, 1.0, {160, 160, false, false}, 4},
    };
    for (const Case& c : cases) {
        // For the width of 300 with no actions both limits are 160 + 16 + 160 = 336, so both flags
        // change together.
        EXPECT_EQ(shell_header_layout::compute(c.width, c.labels, c.scale, c.fixedCommands), c.expected)
            << "W " << c.width;
    }
}

// A page's action list replaces the default list as a whole and is not joined to it: two defaults
// and "Sync CRM" give one action. A subtitle or list that the page leaves empty falls back to the
// default.
TEST(DesktopShellUtilityConfig, MergeKeepsDefaultsWhereThePageLeavesThemOutAndAddsFullScreenOnce) {
    ProviderDesktopUtilityConfig base;
    base.subtitle = QStringLiteral("Your business at a glance.");
    base.actions = {{QStringLiteral("Add Deal"), {}, {}, true}, {QStringLiteral("Open CRM"), {}, {}, false}};
    ProviderDesktopUtilityConfig page;
    page.actions = {{QStringLiteral("Sync CRM"), {}, {}, false}};
    ProviderDesktopUtilityConfig merged = base.mergeWith(page);
    EXPECT_EQ(merged.subtitle, QStringLiteral("Your business at a glance."));
    ASSERT_EQ(merged.actions.size(), 1);
    EXPECT_EQ(merged.actions.first().label, QStringLiteral("Sync CRM"));
    // mergeWith returns a new config and leaves base as it was, which is why base can be merged
    // again here and still has its two actions.
    EXPECT_EQ(base.mergeWith(ProviderDesktopUtilityConfig{}).actions.size(), 2) << "an empty action list keeps the default";
    EXPECT_EQ(base.mergeWith(std::nullopt).actions.size(), 2);

    ProviderNavItem item;
    item.allowFullscreen = true;
    item.utilityConfig = base;
    const ProviderDesktopUtilityConfig resolved = resolveUtilityConfig(item, std::nullopt, {});
    // The two default actions come first and the full screen action is added at the end.
    ASSERT_EQ(resolved.actions.size(), 3);
    EXPECT_EQ(resolved.actions.last().label, QStringLiteral("Open Full Screen"));
    ProviderDesktopUtilityConfig withOwn;
    withOwn.actions = {{QStringLiteral("Open Full Screen"), {}, {}, false}};
    // The page already has an action with this label, so no second one is added, and its list of
    // one has replaced the two defaults.
    EXPECT_EQ(resolveUtilityConfig(item, withOwn, {}).actions.size(), 1);
    item.allowFullscreen = false;
    // Without permission for full screen the default list stays as it is.
    EXPECT_EQ(resolveUtilityConfig(item, std::nullopt, {}).actions.size(), 2);
}

// Below 600 the desktop workspace is refused even with both flags set. From 600 up to 1100 either
// flag alone is enough, and from 1100 on no flag is needed.
TEST(ProviderResponsive, WidthRulesOfTheWorkspaceAndItsPages) {
    using namespace provider_responsive;
    EXPECT_FALSE(shouldUseDesktopWorkspace({599, 800}, true, true));
    EXPECT_TRUE(shouldUseDesktopWorkspace({600, 800}, true, false));
    EXPECT_FALSE(shouldUseDesktopWorkspace({800, 800}, false, false));
    EXPECT_TRUE(shouldUseDesktopWorkspace({800, 800}, false, true));
    EXPECT_TRUE(shouldUseDesktopWorkspace({1100, 800}, false, false));
    struct Case {
        int width;
        int maxWidth;
        QMargins padding;
        int page;
    };
    // Below 600 the content may take the full width; the limit is 1180 up to 1099 and 1800 from
    // 1100. The side margins of the shell equal the page padding in all of these cases: 8, 10, 12
    // and 16. QMargins lists left, top, right and bottom.
    for (const Case& c : {Case{599, 599, {8, 12, 8, 12}, 8}, Case{600, 1180, {10, 16, 10, 16}, 10},
                          Case{1099, 1180, {10, 16, 10, 16}, 10}, Case{1100, 1800, {12, 20, 12, 20}, 12},
                          Case{1600, 1800, {16, 20, 16, 20}, 16}}) {
        EXPECT_EQ(contentMaxWidth(c.width), c.maxWidth) << c.width;
        EXPECT_EQ(shellPadding(c.width), c.padding) << c.width;
        EXPECT_EQ(pagePadding(c.width), c.page) << c.width;
    }
    struct Grid {
        double width;
        int count;
        int columns;
    };
    // The three numbers after the width are the columns for wide, medium and narrow pages. The
    // item count caps the result, so three items on a wide page get three columns and not four.
    // With no items the result is still 1, which keeps a later division by the column count valid.
    for (const Grid& g : {Grid{1200, 3, 3}, Grid{1200, 8, 4}, Grid{500, 8, 1}, Grid{800, 8, 2}, Grid{1200, 0, 1}}) {
        EXPECT_EQ(adaptive_grid::columns(g.width, 4, 2, 1, g.count), g.columns) << g.width << " " << g.count;
    }
    // Three columns have two gaps of 14 between them, so 28 is taken off before the width is
    // shared: 1172 / 3, about 390.67.
    EXPECT_DOUBLE_EQ(adaptive_grid::itemWidth(1200, 3, 14), (1200.0 - 28) / 3);
}
