// The real zelto_app against the stand-in back end walks the listing wizard: a standard listing is
// created on the route step (Bayut, a Bayut fee and a package; the estimate shows their sum), filled step by step with five
// picked photos, submitted and found under "Pending review"; a pocket listing is saved with a title.
// English in the light theme, Arabic in the dark one; the stand-in then holds both listings.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// The English wording goes in on both passes and e2e::inLanguage returns the text for the pass;
// labels whose Arabic is spelled out in this test go through pickedLabel instead.
QString wizardSay(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

// The caller supplies both wordings, and the result names the field in a "type" step, so each must
// match the label on screen. fromUtf8 is needed for the Arabic, which fromLatin1 would garble.
QString pickedLabel(bool english, const char* en, const char* ar) {
    return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
}

// The listing of that title as the stand-in keeps it, or an empty object.
boost::json::object listingTitled(DemoBackendProcess& backend, const QString& token, const QString& title) {
    // Each call fetches the list anew, so the result reflects what the back end holds at that
    // moment.
    const auto reply = backend.call("GET", QStringLiteral("/api/zelto/listings"), {}, token);
    // The data pointer below points into this object, so it has to stay alive until the loop is
    // done.
    const boost::json::object answer = reply.object();
    const auto* data = answer.if_contains("data");
    // The rows may sit directly under "data" or one level deeper, as in {"data": {"data": [...]}}.
    // Without an inner "data" the pointer becomes null, which the next check catches.
    if (data != nullptr && data->is_object()) {
        data = data->as_object().if_contains("data");
    }
    if (data == nullptr || !data->is_array()) {
        return {};
    }
    for (const auto& row : data->as_array()) {
        // A row that is not an object, or one without a title, throws here and fails the test
        // instead of being skipped.
        const auto& listing = row.as_object();
        // The match is exact, on UTF-8 text, so it works for the Arabic titles too; the first
        // match wins.
        if (listing.at("title") == title.toStdString().c_str()) {
            return listing;
        }
    }
    return {};
}

}  // namespace

// Each pass has its own back end and its own folder, so no listing carries over from English to
// Arabic. A failed ASSERT leaves the whole test, so a failure in the English pass means the Arabic
// one does not run.
TEST(ListingsWizardRoad, CreatesSubmitsAndSavesListingsInBothLanguages) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        // This token serves the test's own reads after the run; the app signs in for itself
        // through the steps.
        const QString token = backend.signIn("layla@alwaha.example");
        ASSERT_FALSE(token.isEmpty());

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The copy needs the back end's address, so the back end has to be started first.
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // Language and theme are stored before the app starts, so it opens with them. Tying the
        // theme to the language gives two combinations, not all four.
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        QStringList photos;
        for (int i = 0; i < 5; ++i) {
            QImage photo(1600, 1200, QImage::Format_RGB32);
            // The hues run 0, 60, 120, 180, 240, so the five pictures differ in content as well as
            // in name. The fill also sets every pixel, which a new QImage leaves uninitialized.
            photo.fill(QColor::fromHsv(i * 60, 120, 200));
            const QString name = QStringLiteral("photo%1.jpg").arg(i + 1);
            // With no format given, QImage picks JPEG from the .jpg suffix.
            ASSERT_TRUE(photo.save(QDir(dir.path()).filePath(name)));
            // Only the bare name is kept; the file itself lies in the folder that runScript is
            // given.
            photos.append(name);
        }
        // Both passes write into the same pictures folder, and the suffix stops the second from
        // overwriting the first.
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        // Both wordings clear the 20 character minimum: 45 characters in English, 37 in Arabic.
        const QString title = english ? QStringLiteral("Bright two bedroom apartment with marina view")
                                      : QStringLiteral("شقة غرفتين مشرقة بإطلالة على المارينا");
        // It must differ from the title above, because the listings are looked up by title alone.
        const QString pocketTitle = english ? QStringLiteral("Quiet family villa off market")
                                            : QStringLiteral("فيلا عائلية هادئة خارج السوق");
        // The repeats carry the text past the 250 character minimum. The English passage has 103
        // characters, so three make 308 after trimming; the Arabic has 80, so four make 319, while
        // three would stop at 239.
        const QString description = QString(english ? "Spacious apartment with open views of the marina, "
                                                      "a large balcony, fitted kitchen and covered parking. "
                                                    : "شقة واسعة بإطلالة مفتوحة على المارينا وشرفة كبيرة ومطبخ مجهز "
                                                      "وموقف سيارات مغطى. ")
                                        .repeated(english ? 3 : 4)
                                        .trimmed();
        const QString section = english ? QStringLiteral("Listings") : QStringLiteral("الإدراجات");
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // Two of these follow each other after the pricing step, because the step between pricing
        // and media is passed with nothing filled in.
        const QString next = QStringLiteral("click ") + wizardSay(english, "Next");
        const QString type = QStringLiteral("type ");
        // The order matters, since each step acts on the screen the previous ones left. Latitude
        // is first given 95, beyond the limit of 90, to bring up the error, and then 25.08, so the
        // wizard goes on with a valid value.
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            type + wizardSay(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
            QStringLiteral("click ") + section,
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            QStringLiteral("click ") + wizardSay(english, "View listings"),
            QStringLiteral("click ") + wizardSay(english, "New Listing"),
            // The route step: Bayut and its featured fee; the estimate follows.
            QStringLiteral("wait ") + wizardSay(english, "Listing route & portals"),
            QStringLiteral("click ") + wizardSay(english, "Bayut"),
            QStringLiteral("click Bayut featured"),
            // The package and the fee: the back end's estimate is their sum.
            QStringLiteral("click Essential"),
            QStringLiteral("wait AED 1600.00"),
            shot("listing-wizard-route"),
            QStringLiteral("contrast"),
            next,
            type + pickedLabel(english, "Listing title - minimum 20 characters", "عنوان الإدراج - 20 حرفاً كحد أدنى") +
                QStringLiteral(" = ") + title,
            type + pickedLabel(english, "Marketing description - minimum 250 characters",
                               "الوصف التسويقي - 250 حرفاً كحد أدنى") +
                QStringLiteral(" = ") + description,
            next,
            type + pickedLabel(english, "Community - Marina, Downtown...", "المنطقة - مارينا، داون تاون...") +
                QStringLiteral(" = Dubai Marina"),
            type + pickedLabel(english, "Latitude", "خط العرض") + QStringLiteral(" = 95"),
            QStringLiteral("wait Enter a valid number"),
            type + pickedLabel(english, "Latitude", "خط العرض") + QStringLiteral(" = 25.08"),
            next,
            type + pickedLabel(english, "Built-up area sqft", "المساحة المبنية قدم مربع") + QStringLiteral(" = 1250"),
            type + pickedLabel(english, "Property asking price in AED", "السعر المطلوب بالدرهم") +
                QStringLiteral(" = 2150000"),
            shot("listing-wizard-pricing"),
            next,
            next,
            QStringLiteral("pick ") + photos.join(QStringLiteral("; ")),
            QStringLiteral("click ") + wizardSay(english, "Add images"),
            // The media row's text is written the same in both languages.
            QStringLiteral("wait Minimum media requirement is complete."),
            shot("listing-wizard-media"),
            next,
            QStringLiteral("wait ") + wizardSay(english, "Review & submit"),
            shot("listing-wizard-review"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + wizardSay(english, "Submit for review"),
            // The wizard's toasts are English in both languages.
            QStringLiteral("wait Listing sent for admin review."),
            QStringLiteral("click ") + wizardSay(english, "Pending review"),
            QStringLiteral("wait ") + title,
            shot("listing-pending-review"),
            // A pocket listing is saved with a title alone and stays open as a draft.
            QStringLiteral("click ") + wizardSay(english, "Back"),
            QStringLiteral("click ") + wizardSay(english, "Open Pocket Listings"),
            QStringLiteral("click ") + wizardSay(english, "New Pocket Listing"),
            QStringLiteral("wait ") + wizardSay(english, "Property basics"),
            type + pickedLabel(english, "Listing title - minimum 20 characters", "عنوان الإدراج - 20 حرفاً كحد أدنى") +
                QStringLiteral(" = ") + pocketTitle,
            QStringLiteral("click ") + wizardSay(english, "Save"),
            QStringLiteral("wait Listing saved. You can submit it after completing all required checks."),
            shot("listing-wizard-pocket"),
            QStringLiteral("contrast"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 180000, e2e::Display::xvfbWhereInstalled);
        // This comes before the exit code, which says nothing about a run that did not finish. The
        // script's log is printed on failure.
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

        // The app has quit by now, so these checks cover what the back end stored, not what the
        // screen showed.
        const boost::json::object created = listingTitled(backend, token, title);
        // On an empty object the at() calls below would throw, so a missing listing stops the test
        // here.
        ASSERT_FALSE(created.empty());
        EXPECT_EQ(created.at("status"), "pending_review");
        EXPECT_EQ(created.at("listing_type"), "standard");
        // One entry for each of the five picked photos.
        EXPECT_EQ(created.at("media").as_array().size(), 5U);
        const boost::json::object pocket = listingTitled(backend, token, pocketTitle);
        ASSERT_FALSE(pocket.empty());
        EXPECT_EQ(pocket.at("listing_type"), "pocket");
        // The pocket listing was saved but never submitted, so it has to remain a draft.
        EXPECT_EQ(pocket.at("status"), "draft");
        // No price was typed for it: the key must be present and hold null, and a 0 would fail.
        EXPECT_TRUE(pocket.at("price").is_null());
    }
}
