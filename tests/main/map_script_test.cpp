// A UI script drives a map as a user would: "wheel" zooms it, "drag" pans it and "click" presses a
// marker through the map's accessible children.
#include "kivo/map/map_view.h"
#include "main/app_driver.h"
#include "ui_script/ui_script.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(MapScript, WheelDragAndMarkerClickMoveAndPressATestMap) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("map.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("wait Downtown\nwheel Map 2\ndrag Map 100 0\npause 300\nclick Downtown\nlog map script done\n");
    file.close();
    qputenv("ZELTO_UI_SCRIPT", path.toUtf8());

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* map = new MapView(&window);
    map->setAnimationsEnabled(false);
    layout->addWidget(map);
    window.resize(600, 400);
    window.show();
    map->camera().moveTo({{25.2, 55.27}, 12.0, 0.0}, MapEventSource::Controller);
    map->setMarkers({{.id = "downtown", .position = {25.2, 55.27}, .label = "Downtown"}});
    QStringList pressed;
    QObject::connect(map, &MapView::markerPressed, [&](const QString& id) { pressed.append(id); });

    ui_script::driver().prepare(app_driver::appReach());
    ui_script::driver().start(&window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pressed.isEmpty(); }, 15000));
    qunsetenv("ZELTO_UI_SCRIPT");
    EXPECT_DOUBLE_EQ(map->camera().position().zoom, 13.0);
    EXPECT_LT(map->camera().position().center.lng, 55.27);  // dragged to the right: west comes into view
    EXPECT_EQ(pressed, QStringList{"downtown"});
}
