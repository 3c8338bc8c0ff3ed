// Accessible interfaces and what they speak for: once a painted row, a marker or a whole page goes, no
// interface that a screen reader was handed for it is still reachable by its id or presses something
// else in its place.
#include "kivo_fixture.h"

#include "kivo/map/map_marker_proxy.h"
#include "kivo/map/map_view.h"
#include "kivo/pages/virtual_list.h"
#include "ui/controls/accessibility.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <vector>

namespace {

using kivo_test::settle;

class AccessibleLifetime : public kivo_test::KivoTest {};

// Every interface below `root` by id, as a screen reader walks the tree (names read on the way).
std::vector<QAccessible::Id> walk(QAccessibleInterface* root) {
    std::vector<QAccessible::Id> ids;
    std::vector<QAccessibleInterface*> pending{root};
    while (!pending.empty()) {
        QAccessibleInterface* iface = pending.back();
        pending.pop_back();
        if (iface == nullptr || !iface->isValid()) {
            continue;
        }
        ids.push_back(QAccessible::uniqueId(iface));
        (void)iface->text(QAccessible::Name);
        for (int i = 0; i < iface->childCount(); ++i) {
            pending.push_back(iface->child(i));
        }
    }
    return ids;
}

// The ids among `ids` that still lead to an interface.
std::vector<QAccessible::Id> reachable(const std::vector<QAccessible::Id>& ids) {
    std::vector<QAccessible::Id> left;
    for (const QAccessible::Id id : ids) {
        if (QAccessible::accessibleInterface(id) != nullptr) {
            left.push_back(id);
        }
    }
    return left;
}

VirtualCard card(const QString& key) {
    VirtualCard row;
    row.key = key;
    row.title = QStringLiteral("Card ") + key;
    return row;
}

}  // namespace

TEST_F(AccessibleLifetime, RowsThatGoAndAPageThatGoesLeaveNoInterfaceBehind) {
    QWidget window;
    window.resize(600, 700);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new QWidget(&window);
    layout->addWidget(page);
    auto* column = new QVBoxLayout(page);
    auto* list = new VirtualList(page);
    column->addWidget(list);
    list->setRows(std::vector<VirtualCard>{card("a"), card("b"), card("c")});
    auto* map = new MapView(page);
    map->setAnimationsEnabled(false);
    column->addWidget(map);
    auto* button = new QWidget(page);
    accessibility::setRole(button, QAccessible::Button);
    button->setAccessibleName(QStringLiteral("Press"));
    column->addWidget(button);
    window.show();
    settle();
    map->setMarkers({{.id = "m1", .position = *map->camera().toLatLng(QPointF(map->width() / 2.0, map->height() / 2.0)),
                      .label = "Alpha"}});
    settle();

    // The rows a client was handed go with their rows; the list's new row is there to be read.
    QAccessibleInterface* listFace = QAccessible::queryAccessibleInterface(list);
    const std::vector<QAccessible::Id> rows = walk(listFace);
    ASSERT_GE(rows.size(), 4U);  // the list and its three rows
    list->setRows(std::vector<VirtualCard>{card("z")});
    settle();
    EXPECT_EQ(reachable(rows), std::vector<QAccessible::Id>{QAccessible::uniqueId(listFace)});
    bool found = false;
    for (int i = 0; i < listFace->childCount(); ++i) {
        found = found || (listFace->child(i) != nullptr && listFace->child(i)->text(QAccessible::Name) == "Card z");
    }
    EXPECT_TRUE(found);

    // The whole page goes while the client holds every interface below it.
    const std::vector<QAccessible::Id> everything = walk(QAccessible::queryAccessibleInterface(page));
    ASSERT_GE(everything.size(), 5U);  // the page, the list and its row, the map and its marker, the button
    delete page;
    settle();
    EXPECT_TRUE(reachable(everything).empty());
}

TEST_F(AccessibleLifetime, AMarkerPutAsidePressesNothingInItsPlace) {
    QWidget window;
    window.resize(512, 384);
    auto* map = new MapView(&window);
    map->setAnimationsEnabled(false);
    map->setGeometry(0, 0, 512, 384);
    window.show();
    settle();
    const LatLng centre = *map->camera().toLatLng(QPointF(256, 192));
    map->setMarkers({{.id = "shown", .position = centre, .label = "Alpha"}});
    settle();
    const auto proxies = map->findChildren<MapMarkerProxy*>();
    ASSERT_FALSE(proxies.isEmpty());
    QAccessibleInterface* held = QAccessible::queryAccessibleInterface(proxies.front());
    ASSERT_EQ(held->text(QAccessible::Name), QStringLiteral("Alpha"));
    // The markers change for one off the screen: the proxy is put aside, the client still holds it.
    map->setMarkers({{.id = "elsewhere", .position = {0.0, 0.0}, .label = "Far away"}});
    settle();
    QSignalSpy pressed(map, &MapView::markerPressed);
    for (const QString& action : held->actionInterface()->actionNames()) {
        held->actionInterface()->doAction(action);
    }
    QMetaObject::invokeMethod(proxies.front(), "activate");
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_TRUE(held->text(QAccessible::Name).isEmpty());
}
