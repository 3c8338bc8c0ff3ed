// A pushed page a caller waits for.
#include "screens/navigation/pushed_pages.h"

#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>
#include <QPointer>
#include <QPromise>
#include <QWidget>

#include <memory>

namespace desktop_navigation {

QCoro::Task<void> pushAndWait(QWidget* context, std::function<QWidget*(QWidget*)> build, QString routeName) {
    if (context == nullptr) {
        co_return;
    }
    // Shared with the builder, which the navigator may keep after this coroutine has finished.
    auto pushed = std::make_shared<QPointer<QWidget>>();
    desktopPush(
        context,
        [build = std::move(build), pushed](QWidget* parent) {
            QWidget* page = build(parent);
            *pushed = page;
            return page;
        },
        routeName);
    if (!*pushed) {
        co_return;
    }
    // A promise settled from the page's destroyed signal: QCoro's own signal awaiter never resumes on
    // destroyed (it listens with the dying object as its context).
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> closed = promise->future();
    QObject::connect(pushed->data(), &QObject::destroyed, [promise] { promise->finish(); });
    co_await closed;
}

QCoro::Task<QVariant> pushForResult(QWidget* context, ResultPageBuilder build, QString routeName) {
    // Finished once: with the page's value, or empty when the page goes without one.
    auto promise = std::make_shared<QPromise<QVariant>>();
    promise->start();
    auto settle = [promise](const QVariant& value) {
        if (!promise->future().isFinished()) {
            promise->addResult(value);
            promise->finish();
        }
    };
    QFuture<QVariant> closed = promise->future();
    desktopPush(
        context,
        [build = std::move(build), settle](QWidget* parent) -> QWidget* {
            auto page = std::make_shared<QPointer<QWidget>>();
            *page = build(parent, [settle, page](QVariant value) {
                settle(value);
                if (*page) {
                    desktopSafePop(*page);
                }
            });
            QObject::connect(*page, &QObject::destroyed, [settle] { settle(QVariant()); });
            return page->data();
        },
        routeName);
    // No page was built (no navigator): nothing to wait for.
    if (!promise->future().isFinished() && AppNavigator::root() == nullptr && AppNavigator::of(context) == nullptr) {
        settle(QVariant());
    }
    const QVariant value = co_await closed;
    co_return value;
}

}  // namespace desktop_navigation
