// The real zelto_app against the stand-in back end: the agent opens "Zelto Refer", reads the seeded
// referrals under My Requests and filters the paid ones, refers a resale client with two files and lands
// on the new request's page; then in "Zelto Concierge" a bad e-mail is refused and a driver is requested.
// English in the light theme, Arabic in the dark one; the stand-in then holds both files and the role.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "models/service_requests/service_request.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

// Gives a label for a script step in the language of the run. Script texts that don't pass through
// here or through a choice on `english` are looked for in the same words in both runs, Arabic
// included.
QString requestSay(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

// The agent's requests as the stand-in lists them, newest first.
std::vector<ZeltoServiceRequest> agentRequests(DemoBackendProcess& backend, const QString& token) {
    // Reads the list page by page through the test's own token. Rows keep the order of the
    // answers, which the search for the newest request after the run relies on.
    std::vector<ZeltoServiceRequest> all;
    // The bound ends the walk even if each page comes back full: at most 30 × 25 = 750 requests
    // are gathered.
    for (int page = 1; page <= 30; ++page) {
        const auto answer = backend.call("GET", QStringLiteral("/api/zelto/my-requests?per_page=25&page=%1").arg(page),
                                         {}, token);
        // `data` points into this object, so the object has to stay alive until the page's rows
        // are read.
        const auto object = answer.object();
        const auto* data = object.if_contains("data");
        // Both shapes are taken: {"data": [...]} as it stands, and a paged answer {"data":
        // {"data": [...]}}, where the list lies one level deeper.
        if (data != nullptr && data->is_object()) {
            data = data->as_object().if_contains("data");
        }
        // An answer without a list ends the walk with the rows gathered so far. The function
        // reports no error itself; the test's count of 85 before the run and its null checks after
        // it show a list that came back empty.
        if (data == nullptr || !data->is_array()) {
            break;
        }
        for (const auto& row : data->as_array()) {
            all.push_back(ZeltoServiceRequest::fromJson(row.as_object()));
        }
        // A page with fewer than 25 rows is the last. With 85 rows, pages 1 to 3 are full and page
        // 4 brings 10, which ends the walk; with exactly 75, an empty page 4 ends it.
        if (data->as_array().size() < 25) {
            break;
        }
    }
    return all;
}

// Asks the back end twice in each language: before the run for the counts the script will look
// for, after it for what the program's submissions stored. An ASSERT that fails leaves the test at
// once, so a failure in English means the Arabic run does not start.
TEST(ServiceRequestsRoad, RefersWithTwoFilesAndRequestsADriver) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // Each language gets a back end of its own because a run adds a referral: on a shared one
        // the second run would count 86, not 85.
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        // This token serves the test's own calls before and after the run; the program signs in
        // for itself through the script's first steps.
        const QString token = backend.signIn("layla@alwaha.example");
        ASSERT_FALSE(token.isEmpty());
        int referrals = 0;
        int paid = 0;
        for (const auto& request : agentRequests(backend, token)) {
            if (service_requests::requestTypeOf(request) == RequestType::refer) {
                ++referrals;
                // Counted among the referrals only, since the number becomes part of the label the
                // script clicks, "Paid / Completed (%1)".
                paid += service_requests::isCompletedStatus(request.status) ? 1 : 0;
            }
        }
        // The script waits for "All (85)" literally, so a changed seed fails here, before the
        // program is started.
        ASSERT_EQ(referrals, 85);

        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        // The second argument is the opposite of `english`, which pairs English with light and
        // Arabic with dark, as the picture suffix below does.
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        // The script picks these two by bare name, so they have to lie in the run's folder before
        // it starts. Each is closed, and so written out, at the end of its turn of the loop.
        for (const char* name : {"deed.pdf", "brief.txt"}) {
            QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("attachment");
        }
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        // Builds a whole step: "refer-apply" in the English run becomes "shot", the pictures
        // folder's path and "refer-apply-en-light.png". The suffix keeps the two runs from
        // overwriting each other's pictures.
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // Only the start of a step; the text to search for is appended where it is used, "refer"
        // first and "concierge" later.
        const QString search = QStringLiteral("type ") + requestSay(english, "Search workspace navigation") + QStringLiteral(" = ");
        // The order matters: the files are named by "pick" before "Add files" is clicked, and the
        // guide is closed in each module before its page is used. The estimate waited for, 6000,
        // is 0.5% of the 1,200,000 typed just before.
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            search + QStringLiteral("refer"),
            QStringLiteral("click Zelto Refer"),
            // The module's guide shows itself on this first visit.
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            shot("refer-apply"),
            QStringLiteral("click ") + requestSay(english, "My Requests"),
            QStringLiteral("wait All (85)"),
            QStringLiteral("click Paid / Completed (%1)").arg(paid),
            shot("refer-requests"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + requestSay(english, "Start Referral"),
            QStringLiteral("click Property Resale"),
            shot("refer-choices"),
            QStringLiteral("type Client name = Sara Ahmed"),
            QStringLiteral("type Client phone = +971501112233"),
            QStringLiteral("click ") + requestSay(english, "Continue"),
            QStringLiteral("type Deal value to (AED) = 1,200,000"),
            QStringLiteral("wait 6000 AED estimated"),
            QStringLiteral("pick deed.pdf; brief.txt"),
            QStringLiteral("click ") + requestSay(english, "Add files"),
            QStringLiteral("wait brief.txt"),
            shot("refer-wizard"),
            QStringLiteral("click ") + requestSay(english, "Continue"),
            QStringLiteral("wait Referral summary"),
            QStringLiteral("wait 2 attached"),
            QStringLiteral("click Submit Request"),
            QStringLiteral("wait Request submitted"),
            QStringLiteral("wait ") + requestSay(english, "Request timeline"),
            QStringLiteral("wait Application received"),
            QStringLiteral("wait Sara Ahmed"),
            // The referral is titled by its service's name, never by the key the back end keeps.
            QStringLiteral("wait Service type: Property Resale"),
            QStringLiteral("gone propertyResale"),
            shot("request-details"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + requestSay(english, "Back"),
            QStringLiteral("wait ") + requestSay(english, "My Requests"),
            // Concierge: a bad e-mail is refused, then a driver is requested.
            search + QStringLiteral("concierge"),
            QStringLiteral("click Zelto Concierge"),
            QStringLiteral("wait ") + closeGuide,
            QStringLiteral("click ") + closeGuide,
            QStringLiteral("gone ") + closeGuide,
            QStringLiteral("click ") + requestSay(english, "Request Concierge"),
            QStringLiteral("click Driver / Chauffeur"),
            shot("concierge-choices"),
            QStringLiteral("type Full name = Lina Haddad"),
            QStringLiteral("type Phone = +971502223344"),
            QStringLiteral("type Email (optional) = lina@example"),
            QStringLiteral("click ") + requestSay(english, "Continue"),
            QStringLiteral("wait Enter a valid email or leave it blank"),
            QStringLiteral("type Email (optional) = lina@example.com"),
            QStringLiteral("click ") + requestSay(english, "Continue"),
            QStringLiteral("type Location = Dubai Marina"),
            QStringLiteral("click ") + requestSay(english, "Continue"),
            QStringLiteral("wait Concierge summary"),
            shot("concierge-wizard"),
            QStringLiteral("contrast"),
            QStringLiteral("click Submit Request"),
            QStringLiteral("wait Request submitted"),
            QStringLiteral("wait ") + requestSay(english, "Request timeline"),
            QStringLiteral("wait Role: Driver / Chauffeur"),
            shot("concierge-details"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
        // Checked before the exit code, so that a run that did not finish is told apart from one
        // that ended with a failure; both print the log.
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

        // The newest referral holds both files as file_0 and file_1; the newest concierge request the role.
        const auto after = agentRequests(backend, token);
        // The first match is the newest, as the list is newest first. The pointer leads into
        // `after`, which must stay unchanged while it is used; null means no request of that type.
        const auto newest = [&](RequestType type) -> const ZeltoServiceRequest* {
            for (const auto& request : after) {
                if (service_requests::requestTypeOf(request) == type) {
                    return &request;
                }
            }
            return nullptr;
        };
        const ZeltoServiceRequest* referral = newest(RequestType::refer);
        ASSERT_NE(referral, nullptr);
        // A seeded referral would be found too if the submission had stored nothing; the client's
        // name typed in the script tells the new one apart.
        EXPECT_EQ(referral->fieldString({"customer_name"}), QStringLiteral("Sara Ahmed"));
        const auto* attachments = referral->raw.if_contains("attachments");
        ASSERT_TRUE(attachments != nullptr && attachments->is_array());
        // Has to stop the test when it fails, because the next lines index both entries.
        ASSERT_EQ(attachments->as_array().size(), 2u);
        EXPECT_EQ(attachments->as_array()[0].as_object().at("name").as_string(), "file_0");
        EXPECT_EQ(attachments->as_array()[1].as_object().at("name").as_string(), "file_1");
        const ZeltoServiceRequest* concierge = newest(RequestType::concierge);
        ASSERT_NE(concierge, nullptr);
        EXPECT_EQ(concierge->fieldString({"role"}), QStringLiteral("Driver / Chauffeur"));
        // The corrected address, not the "lina@example" that the form refused first.
        EXPECT_EQ(concierge->fieldString({"email"}), QStringLiteral("lina@example.com"));
    }
}

}  // namespace
