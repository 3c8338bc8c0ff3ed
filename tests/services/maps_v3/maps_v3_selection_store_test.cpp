// The third-generation map's favourites and brochure tray, kept per account.
#include "services/maps_v3/maps_v3_selection_store.h"
#include "support/fakes/memory_preference_store.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

// The limit of ten counts projects and not units. A full tray refuses a new project with or
// without a unit, but still takes changes to the projects it holds.
TEST(MapsV3SelectionStore, TrayHoldsTenProjects) {
    fakes::MemoryPreferenceStore preferences;
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    store.load();
    // The ids run from "0" to "9", so the project "3" used further down is already in the tray.
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(store.toggleBrochure(QString::number(i)));
    }
    // Created after the tray is filled, so the additions above do not count.
    QSignalSpy spy(&store, &MapsV3SelectionStore::changed);
    EXPECT_FALSE(store.toggleBrochure(QStringLiteral("eleven")));
    EXPECT_FALSE(store.toggleBrochure(QStringLiteral("eleven"), QStringLiteral("u1")));
    EXPECT_EQ(spy.count(), 0) << "a refusal tells nobody";
    EXPECT_EQ(store.brochureCount(), 10);
    // Allowed although the tray is full, because no project is added.
    EXPECT_TRUE(store.toggleBrochure(QStringLiteral("3"), QStringLiteral("u1")));
    EXPECT_EQ(store.brochureUnits(QStringLiteral("3")), QStringList({"u1"}));
    EXPECT_TRUE(store.toggleBrochure(QStringLiteral("3"), QStringLiteral("u1")));
    EXPECT_TRUE(store.inBrochure(QStringLiteral("3"))) << "removing the last unit keeps the project";
    // Without a unit the toggle acts on the project itself and takes it out.
    EXPECT_TRUE(store.toggleBrochure(QStringLiteral("3")));
    EXPECT_FALSE(store.inBrochure(QStringLiteral("3")));
}

TEST(MapsV3SelectionStore, LoadsOncePerAccountAndToleratesBadTrays) {
    // The stored values are written before the stores exist. In account 7 the number 2 in a unit
    // list is read as the text "2", and a project whose value is no list is dropped, which leaves
    // one.
    fakes::MemoryPreferenceStore preferences;
    (void)preferences.setValue(MapsV3SelectionStore::brochureKey(QStringLiteral("7")),
                               QStringLiteral(R"({"p1":["u1",2],"p2":"plain"})"));
    (void)preferences.setValue(MapsV3SelectionStore::favoritesKey(QStringLiteral("7")), QStringList({"a", "b"}));
    (void)preferences.setValue(MapsV3SelectionStore::brochureKey(QStringLiteral("8")), QStringLiteral("not json"));
    MapsV3SelectionStore store(preferences, QStringLiteral("7"));
    QSignalSpy spy(&store, &MapsV3SelectionStore::changed);
    store.load();
    // The second load does nothing, so the spy sees one signal and not two.
    store.load();
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(store.brochureCount(), 1);
    EXPECT_EQ(store.brochureUnits(QStringLiteral("p1")), QStringList({"u1", "2"}));
    EXPECT_EQ(store.favorites(), QStringList({"a", "b"}));
    MapsV3SelectionStore other(preferences, QStringLiteral("8"));
    other.load();
    EXPECT_EQ(other.brochureCount(), 0);
    EXPECT_TRUE(other.favorites().isEmpty()) << "another account sees its own selections";
}

TEST(MapsV3SelectionStore, FavouritesKeepTheirOrderAndPersist) {
    fakes::MemoryPreferenceStore preferences;
    {
        // This store is gone before the next one is made, so the preferences alone carry the
        // selections over.
        MapsV3SelectionStore store(preferences, QStringLiteral("7"));
        store.load();
        store.toggleFavorite(QStringLiteral("a"));
        store.toggleFavorite(QStringLiteral("b"));
        // This removes "a", and the next toggle adds it again at the end, giving b, a.
        store.toggleFavorite(QStringLiteral("a"));
        store.toggleFavorite(QStringLiteral("a"));
        store.toggleBrochure(QStringLiteral("p"), QStringLiteral("u"));
        EXPECT_EQ(store.favorites(), QStringList({"b", "a"}));
    }
    MapsV3SelectionStore later(preferences, QStringLiteral("7"));
    later.load();
    EXPECT_EQ(later.favorites(), QStringList({"b", "a"}));
    EXPECT_EQ(later.brochureUnits(QStringLiteral("p")), QStringList({"u"}));
}
