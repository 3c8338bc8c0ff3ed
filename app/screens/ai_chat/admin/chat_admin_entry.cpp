// The console's entry on the chat page.
#include "screens/ai_chat/admin/chat_admin_entry.h"

#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_screen.h"
#include "screens/navigation/pushed_pages.h"
#include "store/app_store.h"
#include "locale/main.h"

#include <QPointer>

namespace chat_admin_entry {

// Decides from the user type whether the console is offered, and pushes it over a page with a
// coroutine that runs the caller's callback once it has gone.
bool shown() {
    return chat_admin::showsAdminEntry(main::appStore().userType());
}

namespace {

QCoro::Task<void> openAndWait(QPointer<QWidget> context, std::function<void()> closed) {
    QCoro::Task<void> showing = desktop_navigation::pushAndWait(
        context, [](QWidget* parent) -> QWidget* { return new ChatAdminScreen(parent); },
        QStringLiteral("ChatAdminScreen"));
    co_await std::move(showing);
    // The page may have been destroyed during the wait; the callback is then dropped. An empty
    // callback is allowed.
    if (context && closed) {
        closed();
    }
}

}  // namespace

void open(QWidget* context, std::function<void()> closed) {
    QCoro::Task<void> opening = openAndWait(context, std::move(closed));
    (void)opening;
}

}  // namespace chat_admin_entry
