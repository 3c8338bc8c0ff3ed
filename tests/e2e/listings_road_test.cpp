// The real zelto_app against the stand-in back end: the agent opens "Listings", reads both counts on the
// dashboard, opens the standard listings, filters "Need images" and searches "marina". English in the
// light theme, Arabic in the dark one; the counts are those the stand-in's list answers.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString listingsSay(bool english, const char* text) { return e2e::inLanguage(english, text); }

struct ListingCounts {
    int standard = 0;
    int pocket = 0;
    // Standard listings: in Dubai Marina (community or building) needing images, and the others.
    QStringList shownTitles;
    QStringList hiddenTitles;
};

ListingCounts countListings(DemoBackendProcess& backend, const QString& token) {
    ListingCounts counts;
    const auto reply = backend.call("GET", QStringLiteral("/api/zelto/listings"), {}, token);
    EXPECT_EQ(reply.status, 200) << reply.body.left(300).toStdString();
    const boost::json::object answer = reply.object();
    for (const auto& row : answer.at("data").at("data").as_array()) {
        const auto& listing = row.as_object();
        const bool pocket = listing.at("listing_type") == "pocket";
        (pocket ? counts.pocket : counts.standard) += 1;
        int images = 0;
        for (const auto& media : listing.at("media").as_array()) {
            images += media.at("type") == "image" ? 1 : 0;
        }
        const QString community = QString::fromStdString(std::string(listing.at("community").as_string()));
        const QString building = QString::fromStdString(std::string(listing.at("building_name").as_string()));
        const QString title = QString::fromStdString(std::string(listing.at("title").as_string()));
        if (!pocket) {
            const bool marina = QString(community + building).contains(QStringLiteral("marina"), Qt::CaseInsensitive);
            (marina && images < 5 ? counts.shownTitles : counts.hiddenTitles).push_back(title);
        }
    }
    return counts;
}

}  // namespace

TEST(ListingsRoad, CountsFiltersAndSearchesInBothLanguages) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const QString token = backend.signIn("layla@alwaha.example");
        ASSERT_FALSE(token.isEmpty());
        const ListingCounts counts = countListings(backend, token);
        ASSERT_EQ(counts.standard, 36);
        ASSERT_EQ(counts.pocket, 8);
        ASSERT_FALSE(counts.shownTitles.isEmpty());

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            const QString file = pictures.filePath(QString::fromLatin1(name) + suffix);
            return QStringLiteral("shot ") + file;
        };
        // The workspace section's own name.
        const QString section = english ? QStringLiteral("Listings") : QStringLiteral("الإدراجات");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        const QString activeLine = listingsSay(english, "{count} active").replace(QStringLiteral("{count}"), QString::number(counts.standard));
        const QString privateLine = listingsSay(english, "{count} private").replace(QStringLiteral("{count}"), QString::number(counts.pocket));
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + listingsSay(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            // The module's guide shows itself on this first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            QStringLiteral("wait ") + activeLine,
            QStringLiteral("wait ") + privateLine,
            shot("listings-home"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + listingsSay(english, "View listings"),
            QStringLiteral("wait ") + listingsSay(english, "Need images"),
            QStringLiteral("click ") + listingsSay(english, "Need images"),
            QStringLiteral("type ") + listingsSay(english, "Search listings") + QStringLiteral(" = marina"),
            QStringLiteral("wait ") + counts.shownTitles.front(),
            QStringLiteral("gone ") + counts.hiddenTitles.front(),
            QStringLiteral("gone ") + counts.hiddenTitles.back(),
            shot("listings-need-images-marina"),
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        const auto run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        EXPECT_TRUE(run.finished) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const char* name : {"listings-home", "listings-need-images-marina"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(name) + suffix));
        }
    }
}
