// The live way in of the intelligence map pages.
#include "screens/intelligence_map/intelligence_page_open.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QVBoxLayout>

namespace intelligence_page_open {
namespace {

QCoro::Task<void> pushPage(QPointer<QWidget> context, std::function<QWidget*(QWidget* parent)> page, QString route) {
    AppNavigator* navigator = context ? AppNavigator::of(context) : nullptr;
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        co_return;
    }
    auto* boundary = new WorkspaceModuleBoundary(QString::fromLatin1(IntelligenceV3Access::kModuleKey), std::move(page));
    QPointer<QWidget> pushed(boundary);
    navigator->push(boundary, route);
    if (pushed) {
        auto closed = qCoro(pushed.data(), &QObject::destroyed);
        co_await std::move(closed);
    }
}

QCoro::Task<bool> canOpenOver(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> check = ZeltoModuleGateTap::canOpen(context, std::move(moduleKey));
    co_return co_await std::move(check);
}

}  // namespace

IntelligenceV3OpenHooks liveOpenHooks(QPointer<QWidget> context, std::function<QWidget*(QWidget* parent)> page,
                                      QString route) {
    IntelligenceV3OpenHooks hooks;
    hooks.isMounted = [context] { return !context.isNull(); };
    hooks.canOpen = [context](QString moduleKey) { return canOpenOver(context, std::move(moduleKey)); };
    hooks.pushPage = [context, page = std::move(page), route = std::move(route)] { return pushPage(context, page, route); };
    return hooks;
}

QWidget* accessChangedScreen(const QString& title, const QString& objectName, QWidget* parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->addStretch(1);
    QLabel* text = page_text::label(v3_text::pick(u"Map access changed. Return and reopen after signing in with an eligible account.",
                                                  u"تغير الوصول إلى الخريطة. ارجع وافتحها مجددًا بعد تسجيل الدخول بحساب مؤهل."),
                                    page_text::Role::body, body, true);
    text->setAlignment(Qt::AlignCenter);
    text->setObjectName(objectName);
    column->addWidget(text);
    column->addStretch(1);
    AppScaffold::Options options;
    options.title = title;
    options.body = body;
    return new AppScaffold(std::move(options), parent);
}

}  // namespace intelligence_page_open
