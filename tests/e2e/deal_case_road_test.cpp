// The real zelto_app against the stand-in back end: the agent opens the deals list and, from it, the
// newest off-plan deal case still at its first stage; the deal case page shows its header, commission
// overview and deal information. Pictures of the list and the page in English and Arabic, light and dark.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"
#include "locale/ui_copy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

struct SeededCase {
    qint64 id = 0;
    QString name;
};

// The newest off-plan deal case without a status (its first stage), as the deals list's first page has it.
SeededCase firstStageOffPlanCase(DemoBackendProcess& backend) {
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    const boost::json::object page =
        backend.call("GET", QStringLiteral("booking-list?per_page=25&page=1"), {}, token).object();
    const auto* rows = json_read::array(page, "data");
    if (rows == nullptr) {
        return {};
    }
    for (const boost::json::value& row : *rows) {
        const boost::json::object& deal = row.get_object();
        if (json_read::text(deal, "deal_kind").value_or(QString()) == QLatin1String("off_plan") &&
            json_read::text(deal, "status").value_or(QString()).isEmpty()) {
            return {json_read::integer(deal, "id").value_or(0), json_read::text(deal, "service_name").value_or(QString())};
        }
    }
    return {};
}

// The deal card's accessible name for a deal case waiting for its QR link.
QString cardName(const SeededCase& seeded, bool english) {
    return QStringLiteral("#%1 %2, %3, %4 \u2022 %5 1/4")
        .arg(seeded.id)
        .arg(seeded.name, e2e::inLanguage(english, "Generate QR"), e2e::inLanguage(english, "Pending"), e2e::inLanguage(english, "Step"));
}

TEST(DealCaseRoad, TheNewestFirstStageOffPlanCaseOpensFromTheDealsList) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const SeededCase seeded = firstStageOffPlanCase(backend);
    ASSERT_GT(seeded.id, 0) << "the demo back end seeds an off-plan case at its first stage";

    const QDir pictures(e2e::picturesDir());
    // English in the light theme, Arabic in the dark one.
    for (const bool english : {true, false}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), english ? QByteArray(R"("selected_language_code":"en","theme_mode_index":0)")
                                                              : QByteArray(R"("selected_language_code":"ar","theme_mode_index":1)")));
        const QString picture = pictures.filePath(english ? QStringLiteral("deal-case-en-light.png")
                                                          : QStringLiteral("deal-case-ar-dark.png"));
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("click ") + (english ? QStringLiteral("Deals") : QStringLiteral("الصفقات العقارية")),
            QStringLiteral("logged deals: page 1 loaded"),
            QStringLiteral("wait ") + cardName(seeded, english),
            QStringLiteral("shot ") + pictures.filePath(english ? QStringLiteral("deals-list-en-light.png")
                                                                : QStringLiteral("deals-list-ar-dark.png")),
            QStringLiteral("click ") + cardName(seeded, english),
            QStringLiteral("wait ") + (english ? QStringLiteral("Commission Overview") : QStringLiteral("تفاصيل الصفقة")),
            QStringLiteral("wait #%1").arg(seeded.id),
            QStringLiteral("wait ") + e2e::inLanguage(english, "Green List"),
            // The first stage's sheet opens on arrival; Escape closes it at once.
            QStringLiteral("key ") + e2e::inLanguage(english, "Step 1: Generate QR") + QStringLiteral(" Escape"),
            QStringLiteral("shot ") + picture,
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 55000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

// The QR sheet in a 1280 × 720 window: its code and both link buttons are shown whole, in English in
// the light theme and in Arabic in the dark one.
TEST(DealCaseRoad, TheQrSheetFitsA1280By720Window) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // A back end of its own each time: generating the link moves the case on.
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const SeededCase seeded = firstStageOffPlanCase(backend);
        ASSERT_GT(seeded.id, 0);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), english ? QByteArray(R"("selected_language_code":"en","theme_mode_index":0)")
                                                              : QByteArray(R"("selected_language_code":"ar","theme_mode_index":1)")));
        const auto say = [english](const char* en, const char* ar) {
            return english ? QString::fromUtf8(en) : QString::fromUtf8(ar);
        };
        const QStringList steps = QStringList{QStringLiteral("window 1280x720")} + e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("click ") + say("Deals", "الصفقات العقارية"),
            QStringLiteral("logged deals: page 1 loaded"),
            QStringLiteral("wait ") + cardName(seeded, english),
            QStringLiteral("shot ") + pictures.filePath(english ? QStringLiteral("deals-list-en-light.png")
                                                                : QStringLiteral("deals-list-ar-dark.png")),
            QStringLiteral("click ") + cardName(seeded, english),
            QStringLiteral("wait #%1").arg(seeded.id),
            QStringLiteral("key ") + e2e::inLanguage(english, "Step 1: Generate QR") + QStringLiteral(" Escape"),
            QStringLiteral("click ") + say("Generate QR & Link", "إنشاء QR ورابط"),
            QStringLiteral("click ") + e2e::inLanguage(english, "View QR"),
            QStringLiteral("wait qr code"),
            QStringLiteral("whole qr code"),
            QStringLiteral("whole ") + say("Copy link", "نسخ الرابط"),
            QStringLiteral("whole ") + say("Share link", "مشاركة الرابط"),
            QStringLiteral("shot ") + pictures.filePath(english ? QStringLiteral("deal-qr-1280-en-light.png")
                                                              : QStringLiteral("deal-qr-1280-ar-dark.png")),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 55000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

// The same case walked on: the agent generates its QR link, opens the reservation stage's upload,
// submits a document, and the page comes back with the stage waiting for approval (the stand-in back
// end moves the case on when the document arrives).
TEST(DealCaseRoad, AnUploadedReservationMovesTheStageOnToApproval) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const SeededCase seeded = firstStageOffPlanCase(backend);
    ASSERT_GT(seeded.id, 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    QFile document(QDir(dir.path()).filePath(QStringLiteral("reservation.pdf")));
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n");
    document.close();

    const QStringList steps = e2e::agentSignInSteps() + QStringList{
        QStringLiteral("click Deals"),
        QStringLiteral("logged deals: page 1 loaded"),
        QStringLiteral("click ") + cardName(seeded, true),
        QStringLiteral("wait Commission Overview"),
        QStringLiteral("key Step 1: Generate QR Escape"),
        QStringLiteral("click Generate QR & Link"),
        QStringLiteral("wait Next: Reservation"),
        QStringLiteral("key QR Generated 🎉 Escape"),
        QStringLiteral("click Open Reservation"),
        QStringLiteral("wait Upload files"),
        QStringLiteral("pick reservation.pdf"),
        QStringLiteral("click Documents"),
        QStringLiteral("wait 1 selected"),
        QStringLiteral("click Submit"),
        QStringLiteral("wait Reservation uploaded. Waiting for Zelto approval."),
        QStringLiteral("wait Pending Zelto approval"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 55000);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();

    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    const boost::json::object detail =
        backend.post(QStringLiteral("booking-detail"), {{"booking_id", std::to_string(seeded.id)}}, token).object();
    const auto* booking = json_read::object(detail, "booking_detail");
    ASSERT_NE(booking, nullptr);
    EXPECT_EQ(json_read::text(*booking, "status").value_or(QString()),
              QStringLiteral("offplan_pending_zelto_approval_reservation"));
}

}  // namespace
