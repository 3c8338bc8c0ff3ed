// What the administration console writes through ZeltoChatRepository: each field becomes one body key,
// always present; an absent value goes as JSON null.
#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

// POST "zelto-chat/admin/modes": adds or edits the mode named by its key.
struct AdminModeFields {
    QString key;
    QString title;
    std::optional<QString> subtitle;
    QString icon;
    std::optional<QString> systemPrompt;
    QString seedTag;
    bool enabled = true;
};

// POST "zelto-chat/admin/image-presets": adds or edits the image type named by its key.
struct AdminImagePresetFields {
    QString key;
    QString label;
    std::optional<QString> icon;
    QString aspect;
    QString size;
    std::optional<QString> promptTemplate;
    std::optional<QString> aiInstructions;
    bool enabled = true;
};

// POST "zelto-chat/admin/seeds".
struct AdminSeedFields {
    QString sourceType;
    QString modeTag;
    QString title;
    std::optional<QString> text;
    std::optional<QString> link;
};

// POST "zelto-chat/admin/limits": scope "global" (no user) or "user"; a limit of 0 means none.
struct AdminLimitFields {
    QString scope;
    std::optional<std::int64_t> userId;
    std::int64_t dailyLimit = 0;
    std::int64_t monthlyLimit = 0;
    bool enabled = true;
};

namespace zelto_chat_admin {
// The objects of a list in an answer, in order; entries that are not objects are skipped and a missing
// list is empty.
[[nodiscard]] QList<boost::json::object> objectsOf(const boost::json::object& answer, std::string_view key);
}  // namespace zelto_chat_admin
