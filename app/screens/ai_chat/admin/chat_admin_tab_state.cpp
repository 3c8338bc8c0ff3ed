// The console's tabs: shared hooks and client.
#include "screens/ai_chat/admin/chat_admin_tab_state.h"

#include "services/ai/zelto_chat_repository.h"

ChatAdminTabState::ChatAdminTabState(std::shared_ptr<ZeltoChatRepository> repository, Hooks hooks)
    : m_repository(std::move(repository)), m_hooks(std::move(hooks)) {}

void ChatAdminTabState::notify() const {
    if (m_hooks.changed) {
        m_hooks.changed();
    }
}

void ChatAdminTabState::say(const QString& text) const {
    if (m_hooks.message) {
        m_hooks.message(text);
    }
}
