// The real zelto_app against the stand-in back end: after the splash the assistant's edge dock shows on
// the trailing edge (the left one in Arabic) and tucks away; its chooser opens the agent, whose one-time
// set-up offer names it ("Noor", "نور") and the panel's title follows; an approved action shows the
// blocks the back end returns; the agent's Close a Deal answer opens the deal wizard filled from the safe
// draft. An employee without the team right "ai" sees no dock. In English in the light theme and in
// Arabic in the dark one. A click at the dock's place that closes What's New leaves the dock there, and a
// visit to the agent's page hides it only while the page shows.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using demo_backend_tests::DemoBackendProcess;

QString agentSaid(bool english, const char* text) {
    return e2e::inLanguage(english, text);
}

QString agentPick(bool english, const char* en, const char* ar) {
    return QString::fromUtf8(english ? en : ar);
}

// Every agent of the stand-in starts unnamed in this road (the others meet the agent "Atlas").
struct UnnamedAgents {
    UnnamedAgents() { qputenv("ZELTO_DEMO_AGENT_NAMES", "none"); }
    ~UnnamedAgents() { qunsetenv("ZELTO_DEMO_AGENT_NAMES"); }
};

TEST(AgentRoad, DockChooserSetupApprovalAndTheDealDraftThenNoDockForARestrictedEmployee) {
    const QDir pictures(e2e::picturesDir());
    for (const bool english : {true, false}) {
        const UnnamedAgents unnamed;
        DemoBackendProcess backend;
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
        ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(english, !english)));
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        const auto shot = [&](const char* name) -> QString {
            return QStringLiteral("shot ") + pictures.filePath(QString::fromLatin1(name) + suffix);
        };
        const QString dock = agentPick(english, "Ask Zelto", "اسأل زيلتو");
        const QString menu = agentPick(english, "Zelto assistant shortcut", "اختصار مساعد زيلتو");
        const QString name = agentPick(english, "Noor", "نور");
        // The agent's composer takes several lines: Return breaks the line, the button sends.
        const QString message = agentSaid(english, "Message");
        const QStringList steps = e2e::agentSignInSteps(english) + QStringList{
            QStringLiteral("window 1440x900"),
            // The agent has no name yet: the dashboard offers the set-up once it is in front.
            QStringLiteral("wait ") + agentPick(english, "Name your Agent", "سمِّ وكيلك"),
            QStringLiteral("gone ") + agentSaid(english, "Your Account signed in successfully."),
            shot("agent-setup"),
            QStringLiteral("contrast"),
            QStringLiteral("type ") + agentPick(english, "Agent name", "اسم الوكيل") + QStringLiteral(" = ") + name,
            QStringLiteral("click ") + agentPick(english, "Save and continue", "حفظ ومتابعة"),
            QStringLiteral("gone ") + agentPick(english, "Name your Agent", "سمِّ وكيلك"),
            // With the dialog gone the dock stands on the trailing edge, then tucks after three seconds.
            QStringLiteral("wait ") + dock,
            shot("agent-dock"),
            // The dock's own three seconds before it tucks.
            QStringLiteral("pause 3600"),
            shot("agent-dock-tucked"),
            QStringLiteral("click ") + dock,
            QStringLiteral("wait ") + menu,
            // The chooser names the agent by its new name.
            QStringLiteral("wait ") + name,
            shot("agent-chooser"),
            QStringLiteral("key ") + menu + QStringLiteral(" Return"),
            QStringLiteral("wait ") + agentSaid(english, "Workspace pulse"),
            QStringLiteral("wait ") + name,
            QStringLiteral("gone ") + dock,
            shot("agent-panel"),
            QStringLiteral("contrast"),
            QStringLiteral("click ") + agentSaid(english, "Full page"),
            QStringLiteral("type ") + message + QStringLiteral(" = Create a follow-up task for Ahmed"),
            QStringLiteral("click ") + agentSaid(english, "Send message"),
            // The back end's button titles: the answers' fixed phrases in Arabic.
            QStringLiteral("wait ") + agentPick(english, "Approve", "موافقة"),
            QStringLiteral("click ") + agentPick(english, "Approve", "موافقة"),
            shot("agent-approving"),
            QStringLiteral("wait is saved in your CRM"),
            shot("agent-approved"),
            QStringLiteral("type ") + message + QStringLiteral(" = Help me prepare a Close a Deal submission."),
            QStringLiteral("click ") + agentSaid(english, "Send message"),
            QStringLiteral("wait Open the deal form"),
            QStringLiteral("click Open the deal form"),
            QStringLiteral("route /add-deal-ai"),
            shot("agent-deal-draft"),
            QStringLiteral("quit"),
        };
        const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 150000, e2e::Display::xvfbWhereInstalled);
        ASSERT_TRUE(run.finished) << run.log.toStdString();
        ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
        for (const char* picture : {"agent-dock", "agent-chooser", "agent-setup", "agent-panel", "agent-deal-draft"}) {
            e2e::keepPicture(pictures.filePath(QString::fromLatin1(picture) + suffix));
        }
    }
}

TEST(AgentRoad, ModuleButtonsOpenWhatTheAccountMayAndSayWhenNot) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
    const QStringList steps = e2e::agentSignInSteps(true) + QStringList{
        QStringLiteral("window 1440x900"),
        // The stand-in's agent is named "Atlas": no set-up offer, and the chooser names it.
        QStringLiteral("click Ask Zelto"),
        QStringLiteral("wait Atlas"),
        QStringLiteral("wait Zelto assistant shortcut"),
        QStringLiteral("key Zelto assistant shortcut Return"),
        QStringLiteral("wait Workspace pulse"),
        QStringLiteral("click Full page"),
        QStringLiteral("type Message = Open my modules"),
        QStringLiteral("click Send message"),
        // A booking id in text form opens nothing.
        QStringLiteral("wait Open deal case 12"),
        QStringLiteral("click Open deal case 12"),
        QStringLiteral("wait This module is not available for your current account."),
        // The market monitor opens through its gates on its first tab, the agent standing aside.
        QStringLiteral("click Market monitor"),
        QStringLiteral("wait Your market, in focus"),
        QStringLiteral("gone Workspace pulse"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
}

TEST(AgentRoad, AnEmployeeWithoutTheTeamRightAiSeesNoDock) {
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(true, false)));
    QStringList steps = e2e::employeeSignInSteps(QStringLiteral("sara@alwaha.example"));
    steps += QStringList{
        // The dashboard's answer (the team's rights again) is in before the dock is looked for.
        QStringLiteral("backend /api/handyman-dashboard -> 200"),
        QStringLiteral("gone Ask Zelto"),
        QStringLiteral("quit"),
    };
    const e2e::ScriptRun run =
        e2e::runScript(dir.path(), steps, 90000, e2e::Display::offscreen, {record.scriptEnvironment()});
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString() << record.text();
}

// What's New over the home on a return visit (the agent's page first, where the workspace was left): a
// pointer's click at the dock's place on the trailing edge closes the sheet; the dock is there again, its
// next click opens its shortcut menu, and it stands aside on the agent's page only.
TEST(AgentRoad, AClickAtTheDocksPlaceOverWhatsNewLeavesTheDockThere) {
    DemoBackendProcess backend;
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    QByteArray members = e2e::releaseNotesSeen();
    members.replace(R"(,"zelto_whats_new_seen_version_v1":"2.6.22")", "");
    ASSERT_TRUE(e2e::storeExactPreferences(
        dir.path(), "{" + members + R"(,"PROVIDER_DESKTOP_LAST_SECTION":"zeltoAgent",)" +
                        e2e::languageAndTheme(true, false) + "}"));
    // The dock's middle at 1280 x 720: 24 from the right edge, 62 % down the edge's free travel.
    const QString spot = QStringLiteral("click at 1256 %1").arg(static_cast<int>((720 - 56) * 0.62) + 28);
    const QStringList steps =
        e2e::agentSignInSteps() + QStringList{
                                      QStringLiteral("window 1280x720"),
                                      QStringLiteral("wait Message"),
                                      QStringLiteral("gone Ask Zelto"),
                                      QStringLiteral("click Home"),
                                      QStringLiteral("wait What's New in ZELTO"),
                                      spot,
                                      QStringLiteral("gone What's New in ZELTO"),
                                      QStringLiteral("wait Ask Zelto"),
                                      spot,
                                      QStringLiteral("wait Zelto assistant shortcut"),
                                      QStringLiteral("key Zelto assistant shortcut Escape"),
                                      QStringLiteral("gone Zelto assistant shortcut"),
                                      QStringLiteral("click CRM"),
                                      QStringLiteral("wait Ask Zelto"),
                                      QStringLiteral("click Zelto Agent"),
                                      QStringLiteral("gone Ask Zelto"),
                                      QStringLiteral("click Home"),
                                      QStringLiteral("wait Ask Zelto"),
                                      QStringLiteral("quit"),
                                  };
    const e2e::ScriptRun run = e2e::runScript(dir.path(), steps, 120000, e2e::Display::xvfbWhereInstalled);
    ASSERT_TRUE(run.finished) << run.log.toStdString();
    ASSERT_EQ(run.exitCode, 0) << run.log.toStdString();
}

}  // namespace
