// The console's Overview tab.
#include "screens/ai_chat/admin/chat_admin_overview_state.h"

#include "services/ai/zelto_chat_repository.h"

void ChatAdminOverviewState::load() {
    loadObject(&ZeltoChatRepository::adminStats, [this](std::optional<boost::json::object> answer) {
        if (!answer) {
            m_stats.reset();
            m_noStats = false;
            m_error = QStringLiteral("Not authorized or unavailable.");
        } else if (const auto* stats = answer->if_contains("stats"); stats != nullptr && stats->is_object()) {
            m_stats = stats->get_object();
            m_error.reset();
            m_noStats = false;
        } else {
            m_stats.reset();
            m_error.reset();
            m_noStats = true;
        }
        notify();
    });
}

QList<chat_admin::OverviewTile> ChatAdminOverviewState::tiles() const {
    return m_stats ? chat_admin::overviewTiles(*m_stats) : QList<chat_admin::OverviewTile>{};
}
