// The console's Overview tab: the service's statistics as eight tiles, or why there are none.
#pragma once

#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "screens/ai_chat/admin/chat_admin_tab_state.h"

#include <QCoro/QCoroTask>

#include <boost/json/object.hpp>

#include <optional>

class ChatAdminOverviewState : public ChatAdminTabState {
public:
    using ChatAdminTabState::ChatAdminTabState;

    // Asks for the statistics; a shown grid stays until the answer replaces it.
    void load();

    [[nodiscard]] bool loading() const { return !m_stats && !m_error && !m_noStats; }
    // "Not authorized or unavailable." after any failure.
    [[nodiscard]] const std::optional<QString>& error() const { return m_error; }
    // An answer without "stats": a short note instead of the loading view for good.
    [[nodiscard]] bool noStatistics() const { return m_noStats; }
    [[nodiscard]] QList<chat_admin::OverviewTile> tiles() const;

private:
    std::optional<boost::json::object> m_stats;
    std::optional<QString> m_error;
    bool m_noStats = false;
};
