// The agent's module table, its payload readers and the safe deal draft.
#include "models/agent/agent_module_rules.h"

#include <boost/json/serialize.hpp>

#include <algorithm>

namespace agent_modules {

// Keeps the fixed table of modules an agent may open and reads the loosely typed JSON that comes
// with such a request. moduleName() gives the name in the form entry() looks up, and bookingId()
// lets through positive integers only. A deal draft takes two steps in a fixed order:
// agentSafeDealDraft() filters keys and value kinds, then agentDealDraftForWizard() renames or
// drops keys without checking values itself. Both tables are function-local statics built on first
// use, so the references handed out stay valid between calls.
const QList<AgentModuleEntry>& entries() {
    using K = AgentModuleKind;
    static const QList<AgentModuleEntry> list{
        {QLatin1String("zeltoMonitor"), K::monitor, QLatin1String()},
        {QLatin1String("propertyInsights"), K::propertyInsights, QLatin1String()},
        {QLatin1String("deals"), K::dealCase, QLatin1String("deals")},
        {QLatin1String("addDeal"), K::addDeal, QLatin1String("deals")},
        {QLatin1String("crm"), K::registry, QLatin1String("crm")},
        {QLatin1String("buyLeads"), K::registry, QLatin1String("lead_store")},
        {QLatin1String("zeltoMaps"), K::registry, QLatin1String("maps")},
        {QLatin1String("intelligenceMap"), K::registry, QLatin1String("intelligence_map")},
        {QLatin1String("zeltoListing"), K::registry, QLatin1String("tools")},
        {QLatin1String("referZelto"), K::registry, QLatin1String("tools")},
        {QLatin1String("zeltoConcierge"), K::registry, QLatin1String("tools")},
        {QLatin1String("zeltoAiStudio"), K::registry, QLatin1String("ai")},
        {QLatin1String("aiChat"), K::registry, QLatin1String("ai")},
        {QLatin1String("pemqaMarketplace"), K::registry, QLatin1String("tools")},
    };
    return list;
}

std::optional<AgentModuleEntry> entry(const QString& module) {
    const auto& list = entries();
    // The comparison is exact and case-sensitive: "deals" is found, "Deals" is not. The first
    // match wins, so a second entry with the same name would never be reached.
    const auto found = std::find_if(list.begin(), list.end(), [&module](const AgentModuleEntry& e) { return e.name == module; });
    return found == list.end() ? std::nullopt : std::optional<AgentModuleEntry>(*found);
}

std::optional<QString> moduleName(const boost::json::object& payload) {
    const boost::json::value* value = payload.if_contains("module");
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    if (value->is_string()) {
        return QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()));
    }
    // A number or boolean becomes its JSON text, so 5 gives "5". A list or object is serialized
    // too, and its text matches no entry name.
    return QString::fromStdString(boost::json::serialize(*value));
}

std::optional<qint64> bookingId(const boost::json::object& payload) {
    const boost::json::value* value = payload.if_contains("booking_id");
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_int64() && value->get_int64() > 0) {
        return value->get_int64();
    }
    // Boost.JSON keeps signed and unsigned integers as different kinds, so both are tested. The
    // upper bound must come before the cast: 9223372036854775808 is one above INT64_MAX and would
    // turn negative, so it gives none.
    if (value->is_uint64() && value->get_uint64() > 0 && value->get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<qint64>(value->get_uint64());
    }
    return std::nullopt;
}

// A key added here reaches the wizard under its own name unless agentDealDraftForWizard() renames
// or drops it.
const QStringList& dealDraftKeys() {
    static const QStringList keys{
        QStringLiteral("deal_kind"),         QStringLiteral("emirate"),
        QStringLiteral("city_area"),         QStringLiteral("buyer_full_name"),
        QStringLiteral("buyer_mobile"),      QStringLiteral("buyer_nationality"),
        QStringLiteral("buyer_email"),       QStringLiteral("buyer_residency_status"),
        QStringLiteral("buyer_address"),     QStringLiteral("developer_name"),
        QStringLiteral("developer_tier"),    QStringLiteral("project_name"),
        QStringLiteral("property_price"),    QStringLiteral("booking_amount"),
        QStringLiteral("commission_pct"),    QStringLiteral("commission_amount"),
        QStringLiteral("date_of_offer"),     QStringLiteral("building_number"),
        QStringLiteral("property_type"),     QStringLiteral("bedrooms"),
        QStringLiteral("furnished_status"),  QStringLiteral("description"),
        QStringLiteral("show_name_on_deal_page")};
    return keys;
}

}  // namespace agent_modules

boost::json::object agentSafeDealDraft(const boost::json::value& draft) {
    boost::json::object safe;
    if (!draft.is_object()) {
        return safe;
    }
    const QStringList& allowed = agent_modules::dealDraftKeys();
    for (const auto& item : draft.get_object()) {
        const QString key = QString::fromUtf8(item.key().data(), static_cast<qsizetype>(item.key().size()));
        // The key is checked before its value is looked at, so an unlisted key is dropped whatever
        // it holds.
        if (!allowed.contains(key)) {
            continue;
        }
        const boost::json::value& value = item.value();
        if (value.is_string()) {
            const QString text = QString::fromUtf8(value.get_string().data(), static_cast<qsizetype>(value.get_string().size()));
            QString cut = text.left(agent_modules::kDraftTextLimit);
            // Half of a surrogate pair cannot be written as UTF-8: the cut then keeps one unit less.
            if (!cut.isEmpty() && cut.back().isHighSurrogate()) {
                cut.chop(1);
            }
            safe[item.key()] = cut.toStdString();
        } else if (value.is_number() || value.is_bool()) {
            // Copied as it is, so an integer stays an integer. Null, lists and nested objects
            // match neither branch and are left out.
            safe[item.key()] = value;
        }
    }
    return safe;
}

// Expects the output of agentSafeDealDraft(), because every key it does not name is passed on.
// Neither "notes" nor "date_of_offer_text" is a whitelisted key, so in a filtered draft the
// renamed entries cannot overwrite others.
boost::json::object agentDealDraftForWizard(const boost::json::object& safeDraft) {
    boost::json::object wizard;
    for (const auto& item : safeDraft) {
        const std::string_view key = item.key();
        if (key == "developer_tier" || key == "show_name_on_deal_page") {
            continue;
        }
        if (key == "date_of_offer") {
            wizard["date_of_offer_text"] = item.value();
        } else if (key == "description") {
            wizard["notes"] = item.value();
        } else {
            wizard[key] = item.value();
        }
    }
    return wizard;
}
