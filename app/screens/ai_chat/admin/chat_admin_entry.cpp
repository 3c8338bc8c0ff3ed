// The console's entry on the chat page.
#include "screens/ai_chat/admin/chat_admin_entry.h"

#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_screen.h"
#include "screens/navigation/desktop_navigation.h"
#include "store/app_store.h"
#include "store/app_stores.h"

namespace chat_admin_entry {

bool shown() {
    return chat_admin::showsAdminEntry(app_stores::appStore().userType());
}

void open(QWidget* context) {
    desktop_navigation::desktopPush(
        context, [](QWidget* parent) -> QWidget* { return new ChatAdminScreen(parent); },
        QStringLiteral("ChatAdminScreen"));
}

}  // namespace chat_admin_entry
