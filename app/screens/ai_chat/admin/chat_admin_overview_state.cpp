// The console's Overview tab.
#include "screens/ai_chat/admin/chat_admin_overview_state.h"

#include "services/ai/zelto_chat_repository.h"

void ChatAdminOverviewState::load() {
    ++m_generation;
    QCoro::Task<void> loading = runLoad(life(), this, m_generation);
    (void)loading;
}

QCoro::Task<void> ChatAdminOverviewState::runLoad(std::weak_ptr<int> life, ChatAdminOverviewState* self,
                                                  int generation) {
    std::optional<boost::json::object> answer;
    try {
        QCoro::Task<boost::json::object> asking = self->repository().adminStats();
        answer = co_await std::move(asking);
    } catch (const std::exception&) {
        answer.reset();
    }
    if (life.expired() || generation != self->m_generation) {
        co_return;
    }
    if (!answer) {
        self->m_stats.reset();
        self->m_noStats = false;
        self->m_error = QStringLiteral("Not authorized or unavailable.");
    } else if (const auto* stats = answer->if_contains("stats"); stats != nullptr && stats->is_object()) {
        self->m_stats = stats->get_object();
        self->m_error.reset();
        self->m_noStats = false;
    } else {
        self->m_stats.reset();
        self->m_error.reset();
        self->m_noStats = true;
    }
    self->notify();
}

QList<chat_admin::OverviewTile> ChatAdminOverviewState::tiles() const {
    return m_stats ? chat_admin::overviewTiles(*m_stats) : QList<chat_admin::OverviewTile>{};
}
