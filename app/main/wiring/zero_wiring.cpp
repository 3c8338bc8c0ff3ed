// The opportunity feed: the "ZELTO ZERO" section shows ZeltoZeroPage as a section root (no app bar);
// the registry's zeltoZero module opens it through ZeroAccess::open (one page at a time, after the
// module's gate, for the same account); a card opens its detail page, whose actions go through the
// workspace's gate to ZeroActions::open.
#include "main/wiring/feature_wiring.h"

#include "networks/rest_apis.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/workspace/desktop/section_pages.h"
#include "screens/workspace/registry/service_registry.h"
#include "screens/zero/zelto_zero_page.h"
#include "screens/zero/zero_actions.h"
#include "screens/zero/zero_detail_page.h"
#include "services/zero/zero_access.h"
#include "services/zero/zero_controller.h"
#include "shell/module_gates/module_gate_tap.h"

#include <QPointer>

namespace feature_wiring {
namespace {

QCoro::Task<void> openZeroDetail(QWidget* from, ZeroController* controller, ZeroOpportunity opportunity,
                                 std::function<QCoro::Task<void>(QString, ZeroOpportunity)> onAction) {
    ZeroScreenHooks hooks;
    hooks.controller = controller;
    // The workspace's gate; the detail page's context is not needed by it.
    hooks.onAction = [onAction](QPointer<QWidget>, QString key, ZeroOpportunity item) { return onAction(std::move(key), std::move(item)); };
    QCoro::Task<void> shown = zero_screens::openDetail(QPointer<QWidget>(from), std::move(opportunity), std::move(hooks));
    co_await std::move(shown);
}

QCoro::Task<void> runZeroAction(QWidget* from, QString key, ZeroOpportunity opportunity) {
    QCoro::Task<void> running = ZeroActions::open(QPointer<QWidget>(from), std::move(key), std::move(opportunity), ZeroScreenHooks{});
    co_await std::move(running);
}

QCoro::Task<bool> zeroCanOpen(QPointer<QWidget> context, QString key) {
    QCoro::Task<bool> asking = ZeltoModuleGateTap::canOpen(context, std::move(key));
    co_return co_await std::move(asking);
}

QCoro::Task<void> pushZeroPage(QPointer<QWidget> context) {
    if (!context) {
        co_return;
    }
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        context.data(), [](QWidget* parent) -> QWidget* { return new ZeltoZeroPage(false, parent); }, QStringLiteral("/zelto-zero"));
    co_await std::move(shown);
}

QCoro::Task<void> openZeroFrom(QPointer<QWidget> context) {
    ZeroOpenHooks hooks;
    hooks.isMounted = [context] { return !context.isNull(); };
    hooks.canOpen = [context](QString key) { return zeroCanOpen(context, std::move(key)); };
    hooks.pushPage = [context] { return pushZeroPage(context); };
    QCoro::Task<void> opening = ZeroAccess::open(std::move(hooks));
    co_await std::move(opening);
}

}  // namespace

void installZero() {
    zero_pages::Openers openers;
    openers.detail = &openZeroDetail;
    openers.action = &runZeroAction;
    zero_pages::setOpeners(std::move(openers));
    section_pages::setBuilder(ProviderSectionId::zeltoZero, [](QWidget* parent) -> QWidget* { return new ZeltoZeroPage(true, parent); });
    service_registry::setAccessOpener(ServiceKey::zeltoZero, [](QWidget* context) {
        rest_apis::startDetached(openZeroFrom(QPointer<QWidget>(context)), "opportunity feed");
    });
}

}  // namespace feature_wiring
