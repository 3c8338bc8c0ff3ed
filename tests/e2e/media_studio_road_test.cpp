// The real zelto_app against the stand-in back end: the agent opens "ZELTO Media" from the sidebar, the
// hub shows the brand of Al Waha Properties; "Edit a photo" opens the brand studio, a photo is picked,
// the badge "Just Listed" gets a price, the headline is typed, "AI Edit" → "Run AI edit" replaces the
// photo with the stand-in's edited one ("AI edit applied"), and "Save" writes a 1080 × 1350 PNG into the
// scratch profile's downloads. In English in the light theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString mediaSays(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

// A PNG written by hand (the test process has no image plugins): `width` × `height`, 8-bit RGB, a sky
// over a sand-coloured ground.
QByteArray mediaPhotoPng(int width, int height) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    const auto crc = [&](const QByteArray& bytes) {
        quint32 c = 0xFFFFFFFFU;
        for (const char byte : bytes) {
            c = table[(c ^ static_cast<quint8>(byte)) & 0xFFU] ^ (c >> 8);
        }
        return c ^ 0xFFFFFFFFU;
    };
    const auto be32 = [](quint32 value) {
        QByteArray out(4, '\0');
        qToBigEndian(value, out.data());
        return out;
    };
    const auto chunk = [&](const char* type, const QByteArray& data) -> QByteArray {
        const QByteArray typed = QByteArray(type) + data;
        return be32(static_cast<quint32>(data.size())) + typed + be32(crc(typed));
    };
    QByteArray raw;
    raw.reserve((width * 3 + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.append('\0');
        const bool sky = y < height * 3 / 5;
        for (int x = 0; x < width; ++x) {
            if (sky) {
                raw.append(static_cast<char>(90 + 60 * y / height));
                raw.append(static_cast<char>(150 + 50 * y / height));
                raw.append(static_cast<char>(230 - 20 * x / width));
            } else {
                raw.append(static_cast<char>(210 - 40 * y / height));
                raw.append(static_cast<char>(180 - 40 * y / height));
                raw.append(static_cast<char>(130));
            }
        }
    }
    QByteArray header = be32(static_cast<quint32>(width));
    header += be32(static_cast<quint32>(height));
    header.append(static_cast<char>(8));  // bit depth
    header.append(static_cast<char>(2));  // RGB
    header.append(3, '\0');
    QByteArray png = QByteArray::fromHex("89504E470D0A1A0A");
    png += chunk("IHDR", header);
    png += chunk("IDAT", qCompress(raw, 6).mid(4));
    png += chunk("IEND", {});
    return png;
}

// A PNG's width and height from its IHDR.
QSize pngSize(const QByteArray& png) {
    if (png.size() < 24 || !png.startsWith(QByteArray::fromHex("89504E470D0A1A0A"))) {
        return {};
    }
    return {static_cast<int>(qFromBigEndian<quint32>(png.constData() + 16)),
            static_cast<int>(qFromBigEndian<quint32>(png.constData() + 20))};
}

TEST(MediaStudioRoad, TheHubShowsTheBrandAndTheStudioEditsAndSavesABrandedPng) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        const e2e::BackendRecord record;
        DemoBackendProcess backend(record.backendArguments());
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        QFile photo(QDir(dir.path()).filePath(QStringLiteral("villa.png")));
        ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
        photo.write(mediaPhotoPng(1600, 1200));
        photo.close();
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString section = english ? QStringLiteral("ZELTO Media") : QString::fromUtf8("Zelto ميديا");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QString::fromUtf8("إغلاق الدليل");
        QStringList steps = QStringList{QStringLiteral("window 1440x900")} + e2e::agentSignInSteps(english);
        steps << QStringLiteral("gone ") + mediaSays(english, "Your Account signed in successfully.")
              << QStringLiteral("reveal ") + section << QStringLiteral("click ") + section
              // The hub offers its guide on the first visit.
              << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide
              << QStringLiteral("gone ") + closeGuide << QStringLiteral("wait Al Waha Properties")
              << QStringLiteral("wait ") + mediaSays(english, "Brand colors")
              << shot("media-hub") << QStringLiteral("contrast")
              << QStringLiteral("click ") + mediaSays(english, "Edit a photo")
              << QStringLiteral("wait ") + mediaSays(english, "Add a photo to start")
              << QStringLiteral("pick villa.png") << QStringLiteral("click ") + mediaSays(english, "Upload photo")
              << QStringLiteral("wait ") + mediaSays(english, "Brand layer")
              << shot("brand-studio-brand") << QStringLiteral("contrast")
              << QStringLiteral("click ") + mediaSays(english, "Badge")
              << QStringLiteral("wait ") + mediaSays(english, "Listing badge")
              << QStringLiteral("type ") + mediaSays(english, "Price") + QStringLiteral(" = AED 2.4M")
              << QStringLiteral("type ") + mediaSays(english, "Beds") + QStringLiteral(" = 3")
              << QStringLiteral("click ") + mediaSays(english, "Text")
              << QStringLiteral("type ") + mediaSays(english, "Type a headline") +
                     QStringLiteral(" = Sea views in Dubai Marina")
              << QStringLiteral("click ") + mediaSays(english, "AI Edit")
              << QStringLiteral("wait ") + mediaSays(english, "Server-side AI editing. Uses image credits.")
              << QStringLiteral("click ") + mediaSays(english, "Run AI edit") << QStringLiteral("wait AI edit applied")
              << shot("brand-studio") << QStringLiteral("contrast")
              << QStringLiteral("click ") + mediaSays(english, "Save") << QStringLiteral("wait Saved to your device")
              << QStringLiteral("quit");
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled);
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        // The edit went to the stand-in; its image came back from the stand-in's own origin.
        EXPECT_EQ(record.requests(QStringLiteral("POST /api/yevo/images/edit")).size(), 1) << record.text();
        const QStringList saved =
            QDir(QDir(dir.path()).filePath(QStringLiteral("downloads"))).entryList({QStringLiteral("zelto_media_*.png")});
        ASSERT_EQ(saved.size(), 1);
        QFile png(QDir(QDir(dir.path()).filePath(QStringLiteral("downloads"))).filePath(saved.front()));
        ASSERT_TRUE(png.open(QIODevice::ReadOnly));
        EXPECT_EQ(pngSize(png.readAll()), QSize(1080, 1350));
        for (const char* name : {"media-hub", "brand-studio-brand", "brand-studio"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
