// What the opportunity feed's detail, evidence, brief and action views need of the rest of the app:
// the feed's controller, its access rule and account identity, the module gates and registry, the agent,
// the pages it pushes and waits for, the clipboard and the short messages. Every member left empty is
// bound to the live app by `withDefaults()`; tests hand in fakes. Function members must not be capturing
// lambda coroutines: return a coroutine function's task.
#pragma once

#include "models/zero/zero_models.h"
#include "services/module_controls/workspace_module_keys.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class ZeroController;
class IntelligenceV3Controller;
class IntelligenceV3Entity;

struct ZeroScreenHooks {
    // The feed's controller, shared with the workspace; the detail page reads it and listens to it.
    QPointer<ZeroController> controller;
    // The workspace's gate in front of ZeroActions::open (its `_action`); empty: zero_actions::gate,
    // which runs the action only while `controller` is authorized and not stale and the opportunity
    // has not expired.
    std::function<QCoro::Task<void>(QPointer<QWidget> context, QString key, ZeroOpportunity opportunity)> onAction;

    // ZeroAccess::allowed and ZeroAccess::identity.
    std::function<bool()> allowed;
    std::function<QString()> identity;
    // The UI language code ("en" or "ar").
    std::function<QString()> languageCode;
    // AppStore::canAccessTeamFeature (an agent always may).
    std::function<bool(QString feature)> canAccessTeamFeature;
    // IntelligenceV2Access::permitted and ::identity.
    std::function<bool()> intelligencePermitted;
    std::function<QString()> intelligenceIdentity;

    // ZeltoModuleGateTap::canOpen (shows the module's blocked sheet itself).
    std::function<QCoro::Task<bool>(QPointer<QWidget> context, QString moduleKey)> canOpen;
    // requireServiceAccessOrShowSheet of the module registry.
    std::function<QCoro::Task<bool>(QPointer<QWidget> context, ServiceKey key)> requireServiceAccess;
    // ServiceDefinition::onStart of the registry's entry for `key`, whatever that module's state.
    std::function<QCoro::Task<void>(QPointer<QWidget> context, ServiceKey key)> startModule;
    // ZeltoAgentLauncher::open with the prompt and the caller's still-allowed test.
    std::function<QCoro::Task<void>(QPointer<QWidget> context, QString prompt, std::function<bool()> stillAllowed)>
        openAgent;
    // Pushes the page `build` makes over `context` and completes once it has closed.
    std::function<QCoro::Task<void>(QPointer<QWidget> context, std::function<QWidget*(QWidget*)> build, QString route)>
        pushAndWait;
    // The project map at `projectId` inside the module boundary of "workspace.zeltoMaps".
    std::function<QWidget*(QString projectId, QWidget* parent)> mapPage;
    // The intelligence detail sheet of one building or area, reading only while `canRead` holds.
    std::function<QWidget*(std::shared_ptr<const IntelligenceV3Entity> entity, IntelligenceV3Controller* controller,
                           std::function<bool()> canRead, std::function<void()> close, QWidget* parent)>
        intelligenceSheet;
    // A new intelligence controller for the account `identity` (the evidence page owns and disposes it).
    std::function<IntelligenceV3Controller*(QString identity, QObject* parent)> intelligenceController;
    // IntelligenceV3Access::open: the intelligence map page, one at a time.
    std::function<QCoro::Task<void>(QPointer<QWidget> context)> openIntelligenceMap;
    // Puts the text on the system clipboard.
    std::function<void(QString text)> copyText;
    // A message that disappears by itself.
    std::function<void(QString message)> toast;

    // A copy with every empty member bound to the live app.
    [[nodiscard]] ZeroScreenHooks withDefaults() const;
    // The Arabic text when the language code is "ar", else the English one.
    [[nodiscard]] QString copy(const QString& english, const QString& arabic) const;
};
