// The real zelto_app against the stand-in back end: signed out, the sign-in screen invites developers
// to the network and opens its application page (recorded by the test); narrowed below 600 logical
// pixels (the tab dashboard), the agent opens "Exclusive", the network's directory, finds a manager by
// an Arabic name typed with a hamza, opens the profile and starts a WhatsApp chat (recorded). In English
// in the light theme and in Arabic in the dark one, with pictures of the hub, the directory and a profile.
// Then the offers: a search, "Load more", an offer and its website (recorded); and a curated pick whose
// project opens on the third-generation map.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString pair(bool english, const char* en, const char* ar) {
    return QString::fromUtf8(english ? en : ar);
}

QStringList recordedLinks(const QString& record) {
    QFile file(record);
    QStringList links;
    if (file.open(QIODevice::ReadOnly)) {
        while (!file.atEnd()) {
            links.append(QString::fromUtf8(file.readLine().trimmed()));
        }
    }
    return links;
}

TEST(NetworkRoad, TheSignInInvitesDevelopersAndTheDirectoryLeadsToAManagersWhatsApp) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // The third-generation map, on which a pick's project opens.
        qputenv("ZELTO_DEMO_MAP_MODE", "v3");
        DemoBackendProcess backend;
        qunsetenv("ZELTO_DEMO_MAP_MODE");
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString record = QDir(dir.path()).absoluteFilePath(QStringLiteral("launched-links.txt"));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const auto said = [english](const char* text) { return e2e::inLanguage(english, text); };
        const QString join = pair(english, "Join the QOVA network", "انضم إلى شبكة QOVA");
        const QString network = pair(english, "QOVA network", "شبكة QOVA");
        const QString search = pair(english, "Search name, developer, language or ID", "ابحث بالاسم أو المطور أو اللغة أو الرقم");
        const QString official = pair(english, "Official QOVA network", "شبكة QOVA الرسمية");
        const QString offers = pair(english, "Offers", "العروض");
        const QString offersSearch = said("Search projects, developers and offers");
        // Every offer's title holds it (45 offers: three pages of 20).
        const QString offerQuery = pair(english, "launch offer", "عرض إطلاق");
        const QString picks = pair(english, "The Pick’s", "مختارات زيلتو");
        const QString viewOnMap = pair(english, "View project on map", "عرض المشروع على الخريطة");
        QStringList steps = e2e::agentSignInSteps(english);
        // Signed out, on the entry step: the invitation, below the sign-in button.
        steps.insert(2, QStringLiteral("wait ") + join);
        steps.insert(3, shot("network-sign-in"));
        steps.insert(4, QStringLiteral("click ") + join);
        steps << QStringLiteral("resize 560 720") << QStringLiteral("gone ") + said("Your Account signed in successfully.")
              << QStringLiteral("click ") + said("Exclusive")
              << QStringLiteral("wait ") + network << shot("network-hub")
              << QStringLiteral("contrast") << QStringLiteral("click ") + network
              << QStringLiteral("wait ") + search << QStringLiteral("gone ") + said("Loading…")
              << shot("network-directory") << QStringLiteral("contrast")
              // Typed with a hamza; the seed writes it with the hamza too, with a bare-alef name beside it.
              << QStringLiteral("type ") + search + QString::fromUtf8(" = أحمد الهاشمي")
              << QStringLiteral("first ") + official + QString::fromUtf8(" holds أحمد الهاشمي")
              << QStringLiteral("row first in ") + official
              << QStringLiteral("wait ") + pair(english, "Manager profile", "ملف المدير")
              << QStringLiteral("wait WhatsApp") << shot("network-profile")
              << QStringLiteral("contrast") << QStringLiteral("click WhatsApp")
              // Back to the hub, then the offers: a search, the next page, an item and its website.
              << QStringLiteral("click ") + said("Back") << QStringLiteral("wait ") + search
              << QStringLiteral("click ") + said("Back") << QStringLiteral("wait ") + offers
              << QStringLiteral("click ") + offers << QStringLiteral("wait ") + offersSearch
              << QStringLiteral("type ") + offersSearch + QStringLiteral(" = ") + offerQuery
              << QStringLiteral("wait ") + said("Load more") << shot("network-offers")
              << QStringLiteral("contrast") << QStringLiteral("click ") + said("Load more")
              << QStringLiteral("gone ") + said("Loading…")
              << QStringLiteral("row first in ") + offers << QStringLiteral("wait ") + said("Description")
              << QStringLiteral("reveal ") + said("Website")
              << shot("network-offer") << QStringLiteral("contrast")
              << QStringLiteral("click ") + said("Website")
              // Back to the hub, then a curated pick and its project on the map.
              << QStringLiteral("click ") + said("Back") << QStringLiteral("wait ") + offersSearch
              << QStringLiteral("click ") + said("Back") << QStringLiteral("wait ") + picks
              << QStringLiteral("click ") + picks << QStringLiteral("wait ") + pair(english, "Search picks", "ابحث في المختارات")
              << QStringLiteral("gone ") + said("Loading…") << shot("network-picks")
              << QStringLiteral("row first in ") + picks
              << QStringLiteral("wait ") + viewOnMap << shot("network-pick")
              << QStringLiteral("contrast") << QStringLiteral("click ") + viewOnMap
              << QStringLiteral("wait ") + said("Project details")
              // The map behind the project flies to it and rests, with no sign on screen.
              << QStringLiteral("pause 1500") << shot("network-pick-project")
              << QStringLiteral("quit");
        const e2e::ScriptRun run =
            e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled,
                           {QStringLiteral("QT_SCALE_FACTOR=2"), QStringLiteral("ZELTO_URL_LAUNCHER_RECORD=") + record,
                            QStringLiteral("ZELTO_PUBLIC_MAPS_HOST=") + QUrl(backend.baseUrl()).authority()});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        const QStringList links = recordedLinks(record);
        ASSERT_EQ(links.size(), 3) << links.join(u'\n').toStdString();
        EXPECT_TRUE(links[0].endsWith(QLatin1String("/qova/apply/"))) << links[0].toStdString();
        EXPECT_TRUE(links[1].startsWith(QLatin1String("https://wa.me/9715"))) << links[1].toStdString();
        EXPECT_EQ(links[2], QStringLiteral("https://www.nakheel.example.ae")) << links[2].toStdString();
        for (const char* name : {"network-sign-in", "network-hub", "network-directory", "network-profile", "network-offers", "network-offer", "network-picks", "network-pick", "network-pick-project"}) {
            const QString picture = pictures.filePath(QString::fromLatin1(name) + suffix);
            EXPECT_TRUE(QFile::exists(picture)) << picture.toStdString();
            e2e::keepPicture(picture);
        }
    }
}

// With the legacy directory, the hub's network card lists all 140 of the resource API's developer contacts
// (more than one page of 100), a search narrows them and a contact's page opens; English in the dark
// theme, Arabic in the light one.
TEST(NetworkRoad, TheLegacyDirectoryListsTheResourceContacts) {
    for (const bool english : {true, false}) {
        DemoBackendProcess backend({QStringLiteral("--scenario"), QStringLiteral("qova-legacy")});
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        if (!english) {
            ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(false, false)));
        }
        const QString suffix = english ? QStringLiteral("-en-dark.png") : QStringLiteral("-ar-light.png");
        const QString list = QDir(e2e::picturesDir()).filePath(QStringLiteral("network-legacy") + suffix);
        const QString contact = QDir(e2e::picturesDir()).filePath(QStringLiteral("network-legacy-contact") + suffix);
        const QString managers = pair(english, "QOVA Managers", "مديرو QOVA");
        const QString search = pair(english, "Search name, promo or language…", "ابحث بالاسم أو الرمز الترويجي أو اللغة…");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            // Applications are off in this configuration: the invitation is nowhere.
            QStringLiteral("resize 560 720"),
            QStringLiteral("gone ") + e2e::inLanguage(english, "Your Account signed in successfully."),
            QStringLiteral("click ") + e2e::inLanguage(english, "Exclusive"),
            QStringLiteral("click ") + managers,
            QStringLiteral("wait ") + pair(english, "140 contacts", "140 جهة اتصال"),
            QStringLiteral("wait ") + e2e::inLanguage(english, "QOVA developer contacts"),
            QStringLiteral("shot ") + list,
            QStringLiteral("contrast"),
            QStringLiteral("gone ") + pair(english, "Join the QOVA network", "انضم إلى شبكة QOVA"),
            QStringLiteral("type ") + search + QStringLiteral(" = Mona"),
            QStringLiteral("wait ") + pair(english, "1 contacts", "1 جهة اتصال"),
            QStringLiteral("row first in ") + managers,
            QStringLiteral("wait ") + e2e::inLanguage(english, "Manager Profile"),
            QStringLiteral("wait EMR-OFFPLAN"),
            QStringLiteral("shot ") + contact,
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::offscreen,
                                                  {QStringLiteral("QT_SCALE_FACTOR=2")});
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const QString& picture : {list, contact}) {
            e2e::keepPicture(picture);
        }
    }
}

}  // namespace
