// The Qt Positioning geolocation: a replayed receiver's log gives its fix; no source gives none.
#include "platform/desktop/positioning_geolocation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::desktop::PositioningGeolocation;

TEST(PositioningGeolocation, ReplayedLogGivesItsFix) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fix.nmea"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("$GPRMC,061200.00,A,2504.8000,N,05508.4000,E,0.0,0.0,181226,,,A*52\n"
               "$GPRMC,061201.00,A,2504.8000,N,05508.4000,E,0.0,0.0,181226,,,A*53\n");
    file.close();

    PositioningGeolocation geolocation(path);
    EXPECT_TRUE(geolocation.isAvailable());
    const std::optional<platform::GeoPosition> fix = QCoro::waitFor(geolocation.currentPosition());
    ASSERT_TRUE(fix.has_value());
    EXPECT_NEAR(fix->latitude, 25.08, 1e-6);
    EXPECT_NEAR(fix->longitude, 55.14, 1e-6);
}

TEST(PositioningGeolocation, MissingReplayFileIsUnavailableAndGivesNone) {
    PositioningGeolocation geolocation(QStringLiteral("/nonexistent/zelto/fix.nmea"));
    EXPECT_FALSE(geolocation.isAvailable());
    EXPECT_FALSE(QCoro::waitFor(geolocation.currentPosition()).has_value());
}
