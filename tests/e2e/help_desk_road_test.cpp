// The real zelto_app against the stand-in back end: the agent filters tickets in the Help Desk section,
// replies to one with a screenshot, closes it and sees the list reload its open tickets, then sends a
// new ticket (closing the guide the new-ticket page offers on its first visit); in English in the light
// theme and in Arabic in the dark one.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString say(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

TEST(HelpDeskRoad, FiltersRepliesWithAScreenshotClosesAndSendsANewTicket) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        // A fresh back end for each language, so both walk the same seeded tickets.
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        // A one-pixel PNG: the test process has no image plugins of its own.
        QFile screenshot(QDir(dir.path()).filePath(QStringLiteral("screenshot.png")));
        ASSERT_TRUE(screenshot.open(QIODevice::WriteOnly));
        screenshot.write(QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII="));
        screenshot.close();
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        // Tickets are seeded newest first: #7000 open, #6999 pending, #6998 resolved, #6997 closed.
        const QString pending = english ? QStringLiteral("#6999, Lead replacement request")
                                        : QStringLiteral("#6999, طلب استبدال عميل محتمل");
        const QString resolved = english ? QStringLiteral("#6998, Not receiving leads")
                                         : QStringLiteral("#6998, عدم استلام العملاء المحتملين");
        const QString newest = english ? QStringLiteral("#7000, Login issue") : QStringLiteral("#7000, مشكلة في تسجيل الدخول");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            QStringLiteral("type ") + say(english, "Search workspace navigation") + (english ? QStringLiteral(" = help") : QStringLiteral(" = المساعدة")),
            QStringLiteral("click ") + (english ? QStringLiteral("Help Desk") : QStringLiteral("مركز المساعدة")),
            QStringLiteral("wait ") + newest,
            // The closed filter shows the resolved and closed tickets only.
            QStringLiteral("click ") + (english ? QStringLiteral("Closed") : QStringLiteral("مغلق")),
            QStringLiteral("wait ") + resolved,
            QStringLiteral("gone ") + newest,
            shot("help-desk-closed"),
            QStringLiteral("click ") + (english ? QStringLiteral("All") : QStringLiteral("الكل")),
            QStringLiteral("wait ") + newest,
            shot("help-desk-list"),
            // A reply with a screenshot.
            QStringLiteral("click ") + pending,
            QStringLiteral("wait ") + say(english, "Mark as Closed"),
            QStringLiteral("click ") + say(english, "Reply"),
            QStringLiteral("click ") + say(english, "Submit"),
            QStringLiteral("wait ") + say(english, "This field is required"),
            QStringLiteral("type ") + say(english, "Description") + QStringLiteral(" = Here is the lead's screen."),
            QStringLiteral("pick screenshot.png"),
            QStringLiteral("click ") + say(english, "Choose Image"),
            QStringLiteral("wait ") + say(english, "Gallery"),
            shot("help-desk-image-source"),
            QStringLiteral("click ") + say(english, "Gallery"),
            QStringLiteral("wait ") + say(english, "Change Image"),
            shot("help-desk-reply"),
            QStringLiteral("click ") + say(english, "Submit"),
            QStringLiteral("wait Reply sent successfully."),
            // Closing it tells the list to reload its open tickets.
            QStringLiteral("click ") + say(english, "Mark as Closed"),
            QStringLiteral("wait ") + say(english, "Do you want closed this query"),
            QStringLiteral("click ") + (english ? QStringLiteral("Closed") : QStringLiteral("مغلق")),
            QStringLiteral("wait Ticket closed successfully."),
            QStringLiteral("gone ") + say(english, "Mark as Closed"),
            shot("help-desk-detail"),
            QStringLiteral("click ") + say(english, "Back"),
            QStringLiteral("wait ") + newest,
            QStringLiteral("gone ") + resolved,
            // A new ticket from the support panel.
            QStringLiteral("click ") + say(english, "New ticket"),
            // The page offers its guide by itself on this first visit.
            QStringLiteral("wait ") + say(english, "Include the essentials"),
            QStringLiteral("click ") + (english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل")),
            QStringLiteral("gone ") + say(english, "Include the essentials"),
            QStringLiteral("wait ") + say(english, "Tell ZELTO what you need help with."),
            shot("help-desk-new-ticket"),
            QStringLiteral("reveal ") + say(english, "Send request"),
            QStringLiteral("click ") + say(english, "Send request"),
            QStringLiteral("wait ") + say(english, "Support request sent"),
            QStringLiteral("click ") + say(english, "Done"),
            QStringLiteral("wait ") + newest,
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 90000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
    }
}

}  // namespace
