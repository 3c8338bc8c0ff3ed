// The Qt Positioning geolocation: a replayed receiver's log gives its fix; no source gives none. The
// platform services reach it through the location module in the program's data folder.
#include "platform/desktop/location/positioning_geolocation.h"
#include "platform/desktop/module_geolocation.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::desktop::ModuleGeolocation;
using platform::desktop::PositioningGeolocation;

namespace {

// A receiver's log of two fixes at 25.08 N, 55.14 E, in `dir`.
QString writeReplayLog(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("fix.nmea"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("$GPRMC,061200.00,A,2504.8000,N,05508.4000,E,0.0,0.0,181226,,,A*52\n"
                   "$GPRMC,061201.00,A,2504.8000,N,05508.4000,E,0.0,0.0,181226,,,A*53\n");
    }
    return path;
}

}  // namespace

// Directly and through the location module in the program's data folder.
TEST(PositioningGeolocation, ReplayedLogGivesItsFix) {
    QTemporaryDir dir;
    const QString path = writeReplayLog(dir);
    const QString dataDir = QFileInfo(test_paths::appBinary()).dir().filePath(QStringLiteral("data"));
    PositioningGeolocation direct(path);
    ModuleGeolocation throughTheModule(dataDir, path);
    for (platform::Geolocation* geolocation : {static_cast<platform::Geolocation*>(&direct),
                                               static_cast<platform::Geolocation*>(&throughTheModule)}) {
        EXPECT_TRUE(geolocation->isAvailable());
        const std::optional<platform::GeoPosition> fix = QCoro::waitFor(geolocation->currentPosition());
        ASSERT_TRUE(fix.has_value());
        EXPECT_NEAR(fix->latitude, 25.08, 1e-6);
        EXPECT_NEAR(fix->longitude, 55.14, 1e-6);
    }
}

TEST(PositioningGeolocation, MissingReplayFileIsUnavailableAndGivesNone) {
    PositioningGeolocation geolocation(QStringLiteral("/nonexistent/zelto/fix.nmea"));
    EXPECT_FALSE(geolocation.isAvailable());
    EXPECT_FALSE(QCoro::waitFor(geolocation.currentPosition()).has_value());
}

TEST(PositioningGeolocation, WithoutTheModuleNoPositionCanBeHad) {
    QTemporaryDir dir;
    QTemporaryDir empty;
    for (const QString& folder : {empty.path(), QString()}) {
        ModuleGeolocation geolocation(folder, writeReplayLog(dir));
        EXPECT_FALSE(geolocation.isAvailable());
        EXPECT_FALSE(QCoro::waitFor(geolocation.currentPosition()).has_value());
    }
}
