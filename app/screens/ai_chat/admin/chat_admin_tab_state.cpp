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

void ChatAdminTabState::loadObject(ObjectCall call, ApplyObject apply) {
    ++m_objectGeneration;
    QCoro::Task<void> loading =
        runLoadObject(life(), this, m_objectGeneration, (repository().*call)(), std::move(apply));
    (void)loading;
}

QCoro::Task<void> ChatAdminTabState::runLoadObject(std::weak_ptr<int> life, ChatAdminTabState* self, int generation,
                                                   QCoro::Task<boost::json::object> asking, ApplyObject apply) {
    std::optional<boost::json::object> answer;
    try {
        answer = co_await std::move(asking);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (life.expired() || generation != self->m_objectGeneration) {
        co_return;
    }
    apply(std::move(answer));
}
