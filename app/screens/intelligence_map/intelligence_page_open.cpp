// The live way in of the intelligence map pages.
#include "screens/intelligence_map/intelligence_page_open.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "screens/intelligence_map/intelligence_text.h"
#include "screens/navigation/pushed_pages.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "store/reactive.h"

#include <QLabel>
#include <QVBoxLayout>

namespace intelligence_page_open {
namespace {

// The page in its module's boundary on the nearest navigator, until it is gone (pushAndWait settles on
// the page's destruction: an awaited `destroyed` signal never resumes).
QCoro::Task<void> pushPage(QPointer<QWidget> context, std::function<QWidget*(QWidget* parent)> page, QString route) {
    // Both arguments are taken by value, so they live in the coroutine's frame and outlast the
    // caller while this is suspended. `context` is read once, here; nothing looks at it after the
    // wait.
    QCoro::Task<void> shown = desktop_navigation::pushAndWait(
        context.data(),
        [page = std::move(page)](QWidget* parent) -> QWidget* {
            // The boundary gets the builder and not a finished page. The lambda is not mutable, so
            // `page` is left intact by a call.
            return new WorkspaceModuleBoundary(QString::fromLatin1(IntelligenceV3Access::kModuleKey), page, parent);
        },
        std::move(route));
    co_await std::move(shown);
}

QCoro::Task<bool> canOpenOver(QPointer<QWidget> context, QString moduleKey) {
    QCoro::Task<bool> check = ZeltoModuleGateTap::canOpen(context, std::move(moduleKey));
    co_return co_await std::move(check);
}

}  // namespace

// Each hook holds its own QPointer, so a view destroyed between two steps reads as not mounted
// instead of leaving a dangling pointer.
IntelligenceV3OpenHooks liveOpenHooks(QPointer<QWidget> context, std::function<QWidget*(QWidget* parent)> page,
                                      QString route) {
    IntelligenceV3OpenHooks hooks;
    hooks.isMounted = [context] { return !context.isNull(); };
    // A plain lambda that returns the task of a separate coroutine: `context` is copied into that
    // coroutine's frame, so the running check does not depend on the hook object staying alive.
    hooks.canOpen = [context](QString moduleKey) { return canOpenOver(context, std::move(moduleKey)); };
    // `page` and `route` are copied out on each call, so the hook can be run again with the same
    // values.
    hooks.pushPage = [context, page = std::move(page), route = std::move(route)] { return pushPage(context, page, route); };
    return hooks;
}

QWidget* accessChangedScreen(const QString& title, const QString& objectName, QWidget* parent) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    // Equal stretches above and below the label keep it centred vertically.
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

std::shared_ptr<reactive::Reaction> watchAccessKey(std::function<QString()> key, std::function<void()> changed,
                                                   const QString& name) {
    return std::make_shared<reactive::Reaction>(
        [key = std::move(key), changed = std::move(changed), last = QString()]() mutable {
            QString now = key();
            // A null string marks "nothing read yet", while an empty but non-null key counts as a
            // reading. With readings "1:a", "1:a", "0:a" the first is stored, the second ignored
            // and the third runs `changed` once.
            if (last.isNull()) {
                last = std::move(now);
                return;
            }
            if (now == last) {
                return;
            }
            // Stored before the callback, so `last` already holds the new key while `changed`
            // runs.
            last = std::move(now);
            // If these reads were tracked, whatever `changed` looks at would also wake this
            // reaction.
            reactive::untracked(changed);
        },
        name);
}

}  // namespace intelligence_page_open
