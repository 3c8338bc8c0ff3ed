// The agent's own records: its profile with the name rules, and the workspace summary.
#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>

// Trims, then turns every run of space separators into one ordinary space.
[[nodiscard]] QString normalizeAgentName(const QString& name);
// Normalised: 2 to 40 code points of letters, combining marks, digits (any script), spaces, ".", "'",
// "’" and "-", with at least one letter.
[[nodiscard]] bool validAgentName(const QString& name);

struct ZeltoAgentProfile {
    QString displayName;  // always valid and normalised

    // {"display_name": text}; ZeltoChatFormatError "Invalid Agent profile" unless the name is valid.
    [[nodiscard]] static ZeltoAgentProfile fromJson(const boost::json::object& json);
    [[nodiscard]] boost::json::object toJson() const;
};

struct ZeltoAgentWorkspaceSummary {
    std::int64_t healthScore = 0;
    std::int64_t overdueFollowUps = 0;
    std::int64_t pipelineCount = 0;
    std::int64_t openTickets = 0;
    std::int64_t urgentTickets = 0;
    std::int64_t periodSessions = 0;

    // The answer's "data" object, or the answer itself; unreadable figures are 0. Never fails.
    [[nodiscard]] static ZeltoAgentWorkspaceSummary fromJson(const boost::json::value& answer);
};
