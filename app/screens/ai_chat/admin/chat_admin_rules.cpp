// The administration console's reading rules.
#include "screens/ai_chat/admin/chat_admin_rules.h"

#include "models/ai_chat/chat_json_values.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

namespace chat_admin {

QString textOf(const boost::json::object& row, std::string_view key, const QString& fallback) {
    return chat_json::text(row, key, fallback);
}

bool isSet(const boost::json::object& row, std::string_view key) {
    const auto* value = row.if_contains(key);
    return value != nullptr && value->is_bool() && value->get_bool();
}

std::optional<std::int64_t> wholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        const bool sign = i == 0 && c == u'-' && trimmed.size() > 1;
        if (!sign && (c < u'0' || c > u'9')) {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<std::int64_t> rowId(const boost::json::object& row) {
    const auto text = chat_json::optText(row, "id");
    return text ? wholeNumber(*text) : std::nullopt;
}

bool showsAdminEntry(const QString& userType) {
    return userType.toLower().contains(QLatin1String("admin"));
}

QList<OverviewTile> overviewTiles(const boost::json::object& stats) {
    struct Spec {
        const char* label;
        const char* key;
        const char* icon;
    };
    static const Spec specs[] = {
        {"Conversations", "conversations", "forum"},
        {"Messages", "messages", "chat_bubble"},
        {"Active users (30d)", "active_users_30d", "groups"},
        {"Messages today", "messages_today", "calendar_today"},
        {"Credits spent (30d)", "credits_spent_30d", "token"},
        {"Tokens (30d)", "tokens_30d", "memory"},
        {"Seeds", "seeds", "eco"},
        {"Saved items", "saved_items", "bookmark"},
    };
    QList<OverviewTile> tiles;
    for (const Spec& spec : specs) {
        tiles.append({QString::fromLatin1(spec.label), QString::fromLatin1(spec.key), QString::fromLatin1(spec.icon),
                      textOf(stats, spec.key, QStringLiteral("0"))});
    }
    return tiles;
}

int overviewColumns(int windowWidth) {
    return windowWidth > 700 ? 4 : 2;
}

namespace {

QString limitValue(const boost::json::object& limit, std::string_view key) {
    const QString text = textOf(limit, key);
    return text == QLatin1String("0") ? QStringLiteral("∞") : text;
}

}  // namespace

QString limitRowText(const boost::json::object& limit) {
    const QString scope = textOf(limit, "scope");
    QString head = scope;
    if (scope == QLatin1String("user")) {
        head += QStringLiteral(" #") + textOf(limit, "user_id");
    }
    return head + QStringLiteral("  ·  daily ") + limitValue(limit, "daily_limit") + QStringLiteral("  ·  monthly ") +
           limitValue(limit, "monthly_limit");
}

bool limitEnabled(const boost::json::object& limit) {
    const auto* value = limit.if_contains("enabled");
    if (value == nullptr) {
        return false;
    }
    return (value->is_bool() && value->get_bool()) || (value->is_int64() && value->get_int64() == 1) ||
           (value->is_uint64() && value->get_uint64() == 1);
}

LedgerAmount ledgerAmount(const boost::json::object& entry) {
    const std::int64_t amount = chat_json::integerFromText(entry, "credits_charged").value_or(0);
    return {amount > 0 ? QStringLiteral("+") + QString::number(amount) : QString::number(amount), amount < 0};
}

QString ledgerLine(const boost::json::object& entry) {
    return QStringLiteral("User #") + textOf(entry, "user_id") + QStringLiteral(" · ") + textOf(entry, "reason") +
           QStringLiteral(" · ") + textOf(entry, "model_key", QStringLiteral("-"));
}

QStringList dropdownOptions(const QString& current, const QStringList& options) {
    if (current.isEmpty() || options.contains(current)) {
        return options;
    }
    return QStringList{current} + options;
}

}  // namespace chat_admin
