// What the feed page tests share: hooks over fakes that record what the pages asked of the app (module
// gates, modules started, pages pushed, the agent, the clipboard, messages), a gate wait during which a
// test can change the account, and the visible texts of a widget tree.
#pragma once

#include "models/intelligence/intelligence_v3_models.h"
#include "screens/zero/zero_screen_hooks.h"

#include <boost/json/parse.hpp>

#include <QCoreApplication>
#include <QLabel>
#include <QWidget>

#include <memory>

namespace zero_screen_tests {

struct Pushed {
    QString route;
    QString pageName;
};

// One opening of the agent, with the permission as it stood at that moment; a later change of the
// account does not alter the record.
struct AgentCall {
    QString prompt;
    bool stillAllowedAtOpen = false;
};

// One fake app; `hooks()` points into it, so it must outlive every page made with them.
struct FakeApp {
    bool allowed = true;
    QString identity = QStringLiteral("1:2:provider:null:{}");
    QString language = QStringLiteral("en");
    QStringList deniedTeamFeatures;
    bool intelligence = true;
    bool gateAnswer = true;
    // Runs while a module gate "waits" (the account may change meanwhile).
    std::function<void()> duringWait;

    QStringList gatesAsked;
    QList<ServiceKey> servicesAsked;
    QList<ServiceKey> started;
    QList<Pushed> pushed;
    QList<AgentCall> agent;
    // The predicate of the latest `openAgent` call, kept so that a test can change the account
    // afterwards and ask it again.
    std::function<bool()> lastStillAllowed;
    QStringList copied;
    QStringList toasts;
    QStringList mapsOpened;
    QList<std::shared_ptr<const IntelligenceV3Entity>> sheets;
    int intelligenceMapOpened = 0;
    QList<std::pair<QString, QString>> actions;  // key, opportunity id (the workspace's gate)
    // Handed to the page builders as the parent widget, so a page built on it stays alive until
    // the fake app is destroyed, long enough for a test to inspect it.
    std::unique_ptr<QWidget> pushHost = std::make_unique<QWidget>();

    // The key is recorded before `duringWait` runs and `gateAnswer` is read after it, so a
    // callback can both see the question and change the answer. The coroutines here are static and
    // take the app as a pointer, because a coroutine lambda's captures would die with the lambda.
    static QCoro::Task<bool> gate(FakeApp* app, QString key) {
        app->gatesAsked.append(key);
        if (app->duringWait) {
            app->duringWait();
        }
        co_return app->gateAnswer;
    }
    // Shares `gateAnswer` and `duringWait` with `gate`; only the list that records the question
    // differs, which tells a test which of the two gates a page used.
    static QCoro::Task<bool> service(FakeApp* app, ServiceKey key) {
        app->servicesAsked.append(key);
        if (app->duringWait) {
            app->duringWait();
        }
        co_return app->gateAnswer;
    }
    static QCoro::Task<void> start(FakeApp* app, ServiceKey key) {
        app->started.append(key);
        co_return;
    }
    static QCoro::Task<void> openAgent(FakeApp* app, QString prompt, std::function<bool()> stillAllowed) {
        // Asked before the next line moves the predicate away; after the move it could no longer
        // be called here.
        app->agent.append({prompt, stillAllowed()});
        app->lastStillAllowed = std::move(stillAllowed);
        co_return;
    }
    // Completes once the page is built instead of waiting for it to close, so the code awaiting it
    // goes on at once. A builder that returns null still leaves an entry, with an empty
    // `pageName`.
    static QCoro::Task<void> push(FakeApp* app, std::function<QWidget*(QWidget*)> build, QString route) {
        QWidget* page = build(app->pushHost.get());
        app->pushed.append({route, page != nullptr ? page->objectName() : QString()});
        co_return;
    }
    static QCoro::Task<void> openMap(FakeApp* app) {
        ++app->intelligenceMapOpened;
        co_return;
    }
    static QCoro::Task<void> action(FakeApp* app, QString key, ZeroOpportunity opportunity) {
        app->actions.append({key, opportunity.id()});
        co_return;
    }

    // The lambdas read the fields when they are called, not when the hooks are made, so a test may
    // change `allowed` or `identity` while a page is open. `identity` also answers for
    // `intelligenceIdentity`: one change reaches both.
    [[nodiscard]] ZeroScreenHooks hooks() {
        ZeroScreenHooks hooks;
        hooks.allowed = [this] { return allowed; };
        hooks.identity = [this] { return identity; };
        hooks.languageCode = [this] { return language; };
        hooks.canAccessTeamFeature = [this](const QString& feature) { return !deniedTeamFeatures.contains(feature); };
        hooks.intelligencePermitted = [this] { return intelligence; };
        hooks.intelligenceIdentity = [this] { return identity; };
        hooks.canOpen = [this](QPointer<QWidget>, QString key) { return gate(this, std::move(key)); };
        hooks.requireServiceAccess = [this](QPointer<QWidget>, ServiceKey key) { return service(this, key); };
        hooks.startModule = [this](QPointer<QWidget>, ServiceKey key) { return start(this, key); };
        hooks.openAgent = [this](QPointer<QWidget>, QString prompt, std::function<bool()> still) {
            return openAgent(this, std::move(prompt), std::move(still));
        };
        hooks.pushAndWait = [this](QPointer<QWidget>, std::function<QWidget*(QWidget*)> build, QString route) {
            return push(this, std::move(build), std::move(route));
        };
        hooks.mapPage = [this](QString projectId, QWidget* parent) {
            mapsOpened.append(projectId);
            auto* page = new QWidget(parent);
            page->setObjectName(QStringLiteral("map"));
            return page;
        };
        hooks.intelligenceSheet = [this](std::shared_ptr<const IntelligenceV3Entity> entity, IntelligenceV3Controller*,
                                         std::function<bool()>, std::function<void()>, QWidget* parent) -> QWidget* {
            // Holds a share of the entity, so it can be checked after the page has let go of its
            // own. The controller and both callbacks are ignored.
            sheets.append(entity);
            auto* sheet = new QLabel(QStringLiteral("intelligence sheet"), parent);
            sheet->setObjectName(QStringLiteral("fake-intelligence-sheet"));
            return sheet;
        };
        hooks.intelligenceController = [](const QString&, QObject*) -> IntelligenceV3Controller* { return nullptr; };
        hooks.openIntelligenceMap = [this](QPointer<QWidget>) { return openMap(this); };
        hooks.copyText = [this](const QString& text) { copied.append(text); };
        hooks.toast = [this](const QString& message) { toasts.append(message); };
        return hooks;
    }
    // The hooks with the workspace's gate recording instead of running the action.
    [[nodiscard]] ZeroScreenHooks hooksWithGate() {
        ZeroScreenHooks with = hooks();
        // Only `onAction` differs from `hooks()`, so key and opportunity id land in `actions`.
        with.onAction = [this](QPointer<QWidget>, QString key, ZeroOpportunity opportunity) {
            return action(this, std::move(key), std::move(opportunity));
        };
        return with;
    }
};

// The text must be a JSON object; malformed JSON throws out of the calling test.
inline ZeroOpportunity opportunity(const char* json) {
    return ZeroOpportunity(boost::json::parse(json).as_object());
}

// The texts of the labels shown under `root` (hidden and replaced frames left out).
inline QStringList shownTexts(const QWidget* root) {
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // `isVisibleTo` asks whether the label would show if `root` were shown, so this also works
        // for a tree that never got a window.
        if (label->isVisibleTo(root) && !label->text().isEmpty()) {
            texts.append(label->text());
        }
    }
    return texts;
}

// Returns the first visible match in `findChildren` order, or null if there is none. `root` itself
// is not considered, and without a name any child of type `T` will do.
template <class T>
T* shownChild(const QWidget* root, const QString& name = {}) {
    for (T* child : root->findChildren<T*>(name)) {
        if (child->isVisibleTo(root)) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace zero_screen_tests
