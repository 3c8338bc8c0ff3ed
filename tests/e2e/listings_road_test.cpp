// The real zelto_app against the stand-in back end: the agent opens "Listings", reads both counts on the
// dashboard, opens the standard listings, filters "Need images" and searches "marina", then pays a quoted
// listing on the test processor's card sheet: a declined card first, then the test card. English in the
// light theme, Arabic in the dark one; the counts are those the stand-in's list answers.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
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
    // A standard draft in Dubai Marina that needs images.
    std::int64_t draftId = 0;
    QString draftTitle;
    // The first standard listing waiting for the payment of its quote, and the quote.
    std::int64_t quotedId = 0;
    QString quotedTitle;
    double quote = 0;
};

int listingImages(DemoBackendProcess& backend, const QString& token, std::int64_t id) {
    const auto reply = backend.call("GET", QStringLiteral("/api/zelto/listings/%1").arg(id), {}, token);
    const boost::json::object answer = reply.object();
    return static_cast<int>(answer.at("data").at("media").as_array().size());
}

bool listingPaid(DemoBackendProcess& backend, const QString& token, std::int64_t id) {
    const auto reply = backend.call("GET", QStringLiteral("/api/zelto/listings/%1").arg(id), {}, token);
    const boost::json::object answer = reply.object();
    return answer.at("data").at("payment_status") == "paid";
}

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
        if (!pocket && counts.quotedId == 0 && listing.at("status") == "pending_payment" &&
            listing.at("payment_status") != "paid") {
            counts.quotedId = listing.at("id").as_int64();
            counts.quotedTitle = title;
            counts.quote = listing.at("total_amount").to_number<double>();
        }
        if (!pocket) {
            const bool marina = QString(community + building).contains(QStringLiteral("marina"), Qt::CaseInsensitive);
            (marina && images < 5 ? counts.shownTitles : counts.hiddenTitles).push_back(title);
            if (marina && images < 5 && counts.draftId == 0 && listing.at("status") == "draft") {
                counts.draftId = listing.at("id").as_int64();
                counts.draftTitle = title;
            }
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
        ASSERT_NE(counts.quotedId, 0);
        ASSERT_NE(counts.draftId, 0);
        const QString payLabel =
            listingsSay(english, "Pay {amount}").replace(QStringLiteral("{amount}"), QStringLiteral("AED %1").arg(counts.quote, 0, 'f', 2));
        // The option picker's heading and tiles are in English in both languages.
        const QString pickerHeading = QStringLiteral("Pay AED %1").arg(counts.quote, 0, 'f', 2);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const int draftImages = listingImages(backend, token, counts.draftId);
        // Two photos to add to the draft (1 × 1 PNGs).
        for (const char* name : {"balcony.png", "kitchen.png"}) {
            QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromBase64(
                "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
        }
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
            // Two photos for a draft that needs images: it then has five and leaves the filter.
            QStringLiteral("pick balcony.png; kitchen.png"),
            // The card's next-step labels are English in both languages.
            QStringLiteral("press Add images on ") + counts.draftTitle,
            // The list's toasts are English in both languages.
            QStringLiteral("wait Images uploaded."),
            QStringLiteral("gone ") + counts.draftTitle,
            // Pay a quoted listing: a declined card leaves it unpaid with the processor's text, the test card pays.
            QStringLiteral("click ") + listingsSay(english, "Clear search"),
            QStringLiteral("click ") + listingsSay(english, "Pending payment"),
            QStringLiteral("press Pay now on ") + counts.quotedTitle,
            QStringLiteral("wait ") + pickerHeading,
            QStringLiteral("click Card"),
            QStringLiteral("type ") + listingsSay(english, "Card number") + QStringLiteral(" = 4000 0000 0000 0002"),
            QStringLiteral("type ") + listingsSay(english, "Expiry (MM/YY)") + QStringLiteral(" = 12/30"),
            QStringLiteral("type ") + listingsSay(english, "CVC") + QStringLiteral(" = 123"),
            QStringLiteral("click ") + payLabel,
            QStringLiteral("wait Your card was declined."),
            QStringLiteral("press Pay now on ") + counts.quotedTitle,
            QStringLiteral("click Card"),
            QStringLiteral("type ") + listingsSay(english, "Card number") + QStringLiteral(" = 4242 4242 4242 4242"),
            QStringLiteral("type ") + listingsSay(english, "Expiry (MM/YY)") + QStringLiteral(" = 12/30"),
            QStringLiteral("type ") + listingsSay(english, "CVC") + QStringLiteral(" = 123"),
            // The whole sheet fits the window: its pay button is never below the edge.
            QStringLiteral("whole ") + payLabel,
            shot("listings-card-sheet"),
            QStringLiteral("click ") + payLabel,
            QStringLiteral("wait Payment received. ZELTO will continue processing your listing."),
            QStringLiteral("gone ") + counts.quotedTitle,
            shot("listings-paid"),
            // The paid listing's command center.
            QStringLiteral("click ") + listingsSay(english, "All"),
            QStringLiteral("type ") + listingsSay(english, "Search listings") + QStringLiteral(" = ") + counts.quotedTitle,
            QStringLiteral("press ") + listingsSay(english, "Listing Details") + QStringLiteral(" on ") + counts.quotedTitle,
            QStringLiteral("wait ") + listingsSay(english, "Listing command center"),
            // The command center's values are written the same in both languages.
            QStringLiteral("wait paid • paid"),
            shot("listing-detail"),
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        const auto run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        EXPECT_TRUE(run.finished) << run.log.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.log.toStdString();
        EXPECT_TRUE(listingPaid(backend, token, counts.quotedId));
        EXPECT_EQ(listingImages(backend, token, counts.draftId), draftImages + 2);
        for (const char* name : {"listings-home", "listings-need-images-marina", "listings-card-sheet", "listings-paid", "listing-detail"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(name) + suffix));
        }
    }
}
