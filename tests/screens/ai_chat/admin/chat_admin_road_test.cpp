// The console's road, offscreen, against zelto_demo_backend with the administrator's session: the chat
// page and the console side by side; a model switched off leaves the chat's model list, a mode added
// appears in its mode list, a grant changes the wallet. The chat page follows the language (English,
// then Arabic in the dark theme); the console stays English. Pictures of each tab go to the roads' folder.
#include "demo_backend/demo_backend_process.h"
#include "demo_backend/stand_in_session.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "networks/account_test_support.h"
#include "screens/ai_chat/admin/chat_admin_entry.h"
#include "screens/ai_chat/admin/chat_admin_screen.h"
#include "screens/ai_chat/chat_page.h"
#include "screens/ai_chat/chat_page_service_backend.h"
#include "services/ai/zelto_ai_config.h"
#include "support/shown_dialogs.h"
#include "support/test_paths.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using network_tests::pumpUntil;

// Finds a descendant of the given type by its accessible name, skipping those hidden within their
// window, such as controls of a tab not in front. Returns null when there is none, which lets
// callers poll with it until a control appears.
template <class T>
T* roadNamed(const QWidget& root, const QString& accessibleName) {
    for (T* widget : root.findChildren<T*>()) {
        if (widget->accessibleName() == accessibleName && widget->isVisibleTo(root.window())) {
            return widget;
        }
    }
    return nullptr;
}

// A visible control named so in any window.
QWidget* anywhere(const QString& accessibleName) {
    // Searches the descendants of each top-level window, because a sheet or dialog may open in a
    // window of its own; the windows themselves are not compared.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (widget->accessibleName() == accessibleName && widget->isVisible()) {
                return widget;
            }
        }
    }
    return nullptr;
}

// Asks the page's state rather than its widgets, so a model counts as listed without its menu
// being open.
bool hasModel(ChatPage& page, const char* key) {
    for (const AiModelOption& model : page.state().models()) {
        if (model.key == QLatin1String(key)) {
            return true;
        }
    }
    return false;
}

// Reads the effective modes, the list in which a mode added in the console has to turn up after a
// reload.
bool hasMode(ChatPage& page, const char* key) {
    for (const ChatModeOption& mode : page.state().effectiveModes()) {
        if (mode.key == QLatin1String(key)) {
            return true;
        }
    }
    return false;
}

// The process-wide stores with the administrator signed in, the transport routed to the stand-in.
class ChatAdminRoad : public ::testing::Test {
protected:
    // The order matters: the backend must run before the session can use its address, and the
    // login must succeed before there is a user to save and a token to hand out. A failed
    // assertion here also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        session = std::make_unique<demo_backend_tests::StandInSession>(backend.baseUrl());
        ASSERT_TRUE(session->run(main::appStore().restoreSession()));
        const auto login = backend.post(QStringLiteral("login"), {{"email", "admin@zelto.example"}, {"password", "Zelto@2025"}});
        ASSERT_EQ(login.status, 200) << login.body.toStdString();
        const boost::json::object answer = login.object();
        const UserData user = UserData::fromJson(answer.at("data").as_object());
        ASSERT_TRUE(session->run(rest_apis::saveUserData(user)));
        const QString token = user.apiToken.value_or(QString());
        // The token is captured by value because the getter is kept by a process-wide object and
        // called long after this function has returned.
        ZeltoAiConfig::instance().setTokenGetter([token] { return token; });
    }
    // The token getter, the design context and the session hooks belong to the process, so they
    // are put back by hand. The test ends in Arabic and dark, which would otherwise carry over to
    // whatever runs next.
    void TearDown() override {
        ZeltoAiConfig::instance().setTokenGetter({});
        DesignContext::instance().setLanguageCode(QStringLiteral("en"));
        DesignContext::instance().setDarkMode(false);
        rest_apis::setSessionHooks({});
        QTest::qWait(20);
        session.reset();
    }
    void shoot(QWidget& widget, const QString& name) {
        QTest::qWait(80);  // the rebuilt lists laid out
        QDir().mkpath(test_paths::picturesDir());
        widget.grab().save(QDir(test_paths::picturesDir()).filePath(name));
    }

    // Declared before the session, so the backend process is destroyed after it.
    demo_backend_tests::DemoBackendProcess backend;
    std::unique_ptr<demo_backend_tests::StandInSession> session;
};

// Both rounds run against one backend, so the second starts from what the first changed. That is
// why each round has its own model and mode key, and why the balance keeps growing.
TEST_F(ChatAdminRoad, SwitchAModelOffAddAModeAndGrantCredits) {
    EXPECT_EQ(main::appStore().userType(), QStringLiteral("super_admin"));
    EXPECT_TRUE(chat_admin_entry::shown());
    for (const bool english : {true, false}) {
        // Language and theme are set before the page is constructed, so it is built in them from
        // the start.
        DesignContext::instance().setLanguageCode(english ? QStringLiteral("en") : QStringLiteral("ar"));
        DesignContext::instance().setDarkMode(!english);
        const QString suffix = english ? QStringLiteral("-en-light.png") : QStringLiteral("-ar-dark.png");
        ChatPage::Options options;
        options.backend = chat_page_service::makeBackend();
        options.rules = chat_page_service::answerRules();
        options.offerGuide = false;
        ChatPage page(options);
        page.resize(1000, 900);
        page.show();
        page.state().start();
        // The models arrive asynchronously. This one is listed at the start of both rounds, since
        // the first round switches off the other model.
        ASSERT_TRUE(pumpUntil([&] { return hasModel(page, "zelto-swift"); }));
        const char* model = english ? "zelto-deep" : "zelto-swift";
        const QString modelLabel = english ? QStringLiteral("Zelto Deep Research") : QStringLiteral("Zelto Swift");
        const char* modeKey = english ? "offplan" : "yields";
        EXPECT_TRUE(hasModel(page, model));
        EXPECT_FALSE(hasMode(page, modeKey));
        page.findChild<TapControl*>(QStringLiteral("chat_more"))->activate();
        ASSERT_TRUE(pumpUntil([&] { return anywhere(QStringLiteral("Admin")) != nullptr; }));
        // A fixed wait for the animation; the entry can be found before the sheet has come to
        // rest, and the picture would catch it halfway.
        QTest::qWait(500);  // the sheet slides in
        shoot(*anywhere(QStringLiteral("Admin"))->window(), QStringLiteral("ai-admin-entry") + suffix);
        QTest::keyClick(anywhere(QStringLiteral("Admin"))->window(), Qt::Key_Escape);

        ChatAdminScreen console;
        console.resize(1000, 760);
        console.show();
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<QWidget>(console, QStringLiteral("Seeds: 12")) != nullptr; }));
        // Checked in the Arabic round as well, where the console must still run left to right.
        EXPECT_EQ(console.layoutDirection(), Qt::LeftToRight);
        shoot(console, QStringLiteral("ai-admin-overview") + suffix);

        console.showTab(1);
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<KivoSwitchRow>(console, modelLabel) != nullptr; }));
        roadNamed<KivoSwitchRow>(console, modelLabel)->activate();
        // The row is looked up afresh on each poll, since the list may be rebuilt after the
        // change. Waiting for it to be both enabled and off means the switch has settled, not
        // merely been pressed.
        ASSERT_TRUE(pumpUntil([&] {
            auto* row = roadNamed<KivoSwitchRow>(console, modelLabel);
            return row != nullptr && row->isEnabled() && !row->value();
        }));
        shoot(console, QStringLiteral("ai-admin-models") + suffix);
        // The open chat page keeps the options it loaded, so it has to reload before the model can
        // disappear from its list.
        page.state().reloadOptions();
        ASSERT_TRUE(pumpUntil([&] { return !hasModel(page, model); }));

        console.showTab(2);
        auto* add = static_cast<ZeltoLiquidButton*>(nullptr);
        ASSERT_TRUE(pumpUntil([&] { return (add = roadNamed<ZeltoLiquidButton>(console, QStringLiteral("Add mode"))) != nullptr; }));
        add->activate();
        ZeltoLiquidAlertDialog* editor = nullptr;
        // The cast yields null while nothing or another kind of dialog is on top, so polling goes
        // on until the editor itself is there.
        ASSERT_TRUE(pumpUntil([&] {
            return (editor = qobject_cast<ZeltoLiquidAlertDialog*>(shown_dialogs::onTop())) != nullptr;
        }));
        // Fields are found by their full accessible name, so the text must match character for
        // character, including the double space before the dash.
        roadNamed<QLineEdit>(*editor, QStringLiteral("key (e.g. invest)  — lowercase, no spaces"))
            ->setText(QString::fromLatin1(modeKey));
        // Both rounds use the same title; it is the key that tells the two modes apart, and the
        // check on the chat page goes by the key.
        roadNamed<QLineEdit>(*editor, QStringLiteral("Title (pill label, e.g. Invest)"))->setText(QStringLiteral("Off-plan"));
        roadNamed<QPlainTextEdit>(*editor, QStringLiteral("System prompt — how this mode should behave"))
            ->setPlainText(QStringLiteral("Compare payment plans and handover dates."));
        shoot(*editor, QStringLiteral("ai-admin-mode-editor") + suffix);
        roadNamed<ZeltoLiquidButton>(*editor, QStringLiteral("Save"))->activate();
        ASSERT_TRUE(pumpUntil([&] { return shown_dialogs::onTop() == nullptr; }));
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<QWidget>(console, QStringLiteral("Off-plan")) != nullptr; }));
        shoot(console, QStringLiteral("ai-admin-modes") + suffix);
        page.state().reloadOptions();
        ASSERT_TRUE(pumpUntil([&] { return hasMode(page, modeKey); }));

        console.showTab(6);
        // One grant adds 1000 credits: 500 becomes 1500 in the first round, and the second starts
        // there and ends at 2500. Only the user id is typed; the amount is the one the console
        // already holds.
        const QString before = english ? QStringLiteral("User #1001: 500 cr") : QStringLiteral("User #1001: 1500 cr");
        const QString after = english ? QStringLiteral("User #1001: 1500 cr") : QStringLiteral("User #1001: 2500 cr");
        // The old balance has to be on screen first, so that the new one can be put down to this
        // grant.
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<QWidget>(console, before) != nullptr; }));
        roadNamed<QLineEdit>(console, QStringLiteral("User ID"))->setText(QStringLiteral("1001"));
        roadNamed<ZeltoLiquidButton>(console, QStringLiteral("Grant"))->activate();
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<QWidget>(console, after) != nullptr; }));
        EXPECT_EQ(console.message(), QStringLiteral("Credits granted"));
        shoot(console, QStringLiteral("ai-admin-credits") + suffix);
        console.showTab(5);
        ASSERT_TRUE(pumpUntil([&] { return roadNamed<QWidget>(console, QStringLiteral("global  ·  daily ∞  ·  monthly 300")) != nullptr; }));
        shoot(console, QStringLiteral("ai-admin-limits") + suffix);
        // Taken last, when the chat page has already reloaded without the model and with the new
        // mode.
        shoot(page, QStringLiteral("ai-admin-chat-page") + suffix);
    }
}

}  // namespace
