// Workspace module keys and the control lookup.
#include "services/module_controls/workspace_module_keys.h"

#include "models/team_permissions.h"

#include <boost/json.hpp>

#include <map>

namespace workspace_module_control {
namespace {

// Turns modules, sidebar section ids and block actions into "workspace." keys, maps those keys to
// team permissions, and picks the control that governs a key. The first half is fixed tables; the
// lookup half keeps no state and works on the controls, app version and time its caller passes in.
// A section id such as "zeltoLeads" becomes "workspace.crm", which then serves both the permission
// lookup and `resolve`. The names below are found by enum position, so this list must keep the
// order and length of `ServiceKey`.
constexpr std::array<const char*, 23> kServiceKeyNames = {
    "weeklyBrief", "zeltoRfp",   "zeltoCalling",    "zeltoMonitor",  "zeltoZero",        "propertyInsights",
    "addDeal",     "zeltoMaps",  "intelligenceMap", "crm",           "buyLeads",         "aiChat",
    "zeltoAgent",  "referZelto", "zeltoConcierge",  "zeltoListing",  "mediaHub",         "zeltoExclusive",
    "training",    "zeltoMedia", "zeltoAcademy",    "zeltoAiStudio", "pemqaMarketplace",
};

// The module name after "workspace." → the team permission it needs.
const std::map<QString, const char*>& teamFeatures() {
    using K = TeamPermissionKeys;
    // Holds more names than `ServiceKey` does: "deals", "wallet" and a few others have no enum
    // value and can only arrive as text, for instance from a section id or an action. Each name is
    // matched whole, without its prefix.
    static const std::map<QString, const char*> features = {
        {QStringLiteral("weeklyBrief"), K::kTools},
        {QStringLiteral("zeltoRfp"), K::kCrm},
        {QStringLiteral("zeltoCalling"), K::kCalls},
        {QStringLiteral("zeltoMonitor"), K::kIntelligenceMap},
        {QStringLiteral("zeltoZero"), K::kIntelligenceMap},
        {QStringLiteral("propertyInsights"), K::kIntelligenceMap},
        {QStringLiteral("addDeal"), K::kDeals},
        {QStringLiteral("deals"), K::kDeals},
        {QStringLiteral("zeltoMaps"), K::kMaps},
        {QStringLiteral("intelligenceMap"), K::kIntelligenceMap},
        {QStringLiteral("crm"), K::kCrm},
        {QStringLiteral("buyLeads"), K::kLeadStore},
        {QStringLiteral("aiChat"), K::kAi},
        {QStringLiteral("zeltoAgent"), K::kAi},
        {QStringLiteral("zeltoAiStudio"), K::kAi},
        {QStringLiteral("referZelto"), K::kSupport},
        {QStringLiteral("zeltoConcierge"), K::kSupport},
        {QStringLiteral("zeltoListing"), K::kTools},
        {QStringLiteral("mediaHub"), K::kTools},
        {QStringLiteral("zeltoMedia"), K::kTools},
        {QStringLiteral("training"), K::kTools},
        {QStringLiteral("zeltoAcademy"), K::kTools},
        {QStringLiteral("pemqaMarketplace"), K::kTools},
        {QStringLiteral("zeltoExclusive"), K::kExclusive},
        {QStringLiteral("exclusiveCatalog"), K::kExclusive},
        {QStringLiteral("financeRequests"), K::kFinance},
        {QStringLiteral("wallet"), K::kFinance},
        {QStringLiteral("walletHistory"), K::kFinance},
    };
    return features;
}

// Takes off the prefix only, so "workspace.crm.x" gives "crm.x", which matches no table entry, and
// a bare "workspace." gives an empty name rather than none.
std::optional<QString> moduleNameOf(const QString& moduleKey) {
    if (!moduleKey.startsWith(kWorkspacePrefix)) {
        return std::nullopt;
    }
    return moduleKey.mid(kWorkspacePrefix.size());
}

}  // namespace

const std::array<ServiceKey, 23>& allServiceKeys() {
    static const std::array<ServiceKey, 23> keys = [] {
        std::array<ServiceKey, 23> all{};
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The cast relies on the enum values running from 0 without gaps. A new module has to
            // raise the count of 23 here, in the header and in the name table together.
            all[i] = static_cast<ServiceKey>(i);
        }
        return all;
    }();
    return keys;
}

QString serviceKeyName(ServiceKey key) {
    // `at` throws std::out_of_range for a value cast from outside the enum instead of reading past
    // the table.
    return QString::fromLatin1(kServiceKeyNames.at(static_cast<std::size_t>(key)));
}

QString workspaceModuleKey(ServiceKey key) {
    return kWorkspacePrefix + serviceKeyName(key);
}

std::optional<QString> workspaceSectionKey(const QString& sectionId) {
    static const QStringList ungoverned = {QStringLiteral("home"), QStringLiteral("overview"),
                                           QStringLiteral("profile"), QStringLiteral("bankDetails"),
                                           QStringLiteral("helpDesk")};
    if (ungoverned.contains(sectionId)) {
        return std::nullopt;
    }
    // Section ids whose module goes by another name. An id missing here is used unchanged, so
    // "wallet" gives "workspace.wallet" and an unknown id still gets a key.
    static const QHash<QString, QString> renamed = {
        {QStringLiteral("closeDeal"), QStringLiteral("addDeal")},
        {QStringLiteral("zeltoLeads"), QStringLiteral("crm")},
        {QStringLiteral("zeltoAi"), QStringLiteral("aiChat")},
        {QStringLiteral("aiStudio"), QStringLiteral("zeltoAiStudio")},
        {QStringLiteral("zeltoListings"), QStringLiteral("zeltoListing")},
        {QStringLiteral("zeltoRefer"), QStringLiteral("referZelto")},
    };
    return kWorkspacePrefix + renamed.value(sectionId, sectionId);
}

std::optional<QString> workspaceActionKey(const QString& action) {
    static const QHash<QString, QString> keys = {
        {QStringLiteral("open_wallet"), QStringLiteral("workspace.wallet")},
        {QStringLiteral("open_crm"), QStringLiteral("workspace.crm")},
        {QStringLiteral("open_leads"), QStringLiteral("workspace.crm")},
        {QStringLiteral("open_maps"), QStringLiteral("workspace.zeltoMaps")},
        {QStringLiteral("open_media_studio"), QStringLiteral("workspace.zeltoMedia")},
        {QStringLiteral("open_ai_chat"), QStringLiteral("workspace.zeltoAiStudio")},
        {QStringLiteral("open_listings"), QStringLiteral("workspace.zeltoListing")},
        {QStringLiteral("open_concierge"), QStringLiteral("workspace.zeltoConcierge")},
        {QStringLiteral("open_academy"), QStringLiteral("workspace.zeltoAcademy")},
        {QStringLiteral("open_briefings"), QStringLiteral("workspace.weeklyBrief")},
    };
    const auto found = keys.constFind(action);
    // Unlike a section id, an unknown action gets no key at all, so a new action stays ungoverned
    // until it is added to the table.
    if (found == keys.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

std::optional<QString> teamFeatureOf(const QString& moduleKey) {
    const std::optional<QString> name = moduleNameOf(moduleKey);
    if (!name) {
        return std::nullopt;
    }
    // The lookup does not climb to shorter keys as `resolve` does.
    const auto found = teamFeatures().find(*name);
    if (found == teamFeatures().end()) {
        return std::nullopt;
    }
    return QString::fromLatin1(found->second);
}

std::optional<QString> secondTeamFeatureOf(const QString& moduleKey) {
    const std::optional<QString> name = moduleNameOf(moduleKey);
    // An empty optional never equals a string, so keys outside the workspace fall through to none
    // without a check of their own.
    if (name == QStringLiteral("propertyInsights") || name == QStringLiteral("zeltoZero")) {
        return QString::fromLatin1(TeamPermissionKeys::kAi);
    }
    return std::nullopt;
}

}  // namespace workspace_module_control

namespace module_control_lookup {
namespace {

// Decides two things in `resolve`: whether shorter keys may answer for this one, and what is
// returned when nothing does.
bool isRestricted(const QString& key) {
    return key == workspace_module_control::kCallingKey || key == workspace_module_control::kRfpKey;
}

ZeltoModuleControl hiddenDefault(const QString& key) {
    // Goes through the same parser as other JSON controls, so callers get an ordinary
    // `ZeltoModuleControl` and need no special case for the fallback.
    boost::json::object object;
    object["module_key"] = key.toStdString();
    object["status"] = "hidden";
    object["platform"] = "all";
    object["title"] = "Unavailable";
    object["is_active"] = true;
    return *ZeltoModuleControl::tryParse(object);
}

}  // namespace

QStringList keyChain(const QString& key) {
    const QStringList parts = key.split(u'.', Qt::KeepEmptyParts);
    QStringList chain;
    chain.reserve(parts.size());
    // Counts down from the full key, so the most specific entry comes first. An empty key still
    // yields one entry, the empty string, because empty parts are kept.
    for (qsizetype n = parts.size(); n >= 1; --n) {
        chain.append(parts.first(n).join(u'.'));
    }
    return chain;
}

std::optional<ZeltoModuleControl> resolve(const Controls& controls, const QString& key,
                                          const std::optional<QString>& appVersion,
                                          const dart::DartDateTime& now) {
    const bool restricted = isRestricted(key);
    // Judged once from the key asked for, not from each entry of the chain. Asked for
    // "workspace.crm", a control on "workspace" must apply to count; asked for "workspace" itself,
    // which lacks the dot, the same control counts as it is.
    const bool mustApply = key.startsWith(workspace_module_control::kWorkspacePrefix);
    const QStringList chain = restricted ? QStringList{key} : keyChain(key);
    for (const QString& entry : chain) {
        const auto found = controls.constFind(entry);
        if (found == controls.constEnd()) {
            continue;
        }
        if (mustApply && !workspace_control_resolver::workspaceControlApplies(*found, appVersion, now)) {
            // A control that does not apply now is passed over, not treated as the answer: with
            // one on "workspace.crm" outside its time window and an applying one on "workspace",
            // the latter governs.
            continue;
        }
        return *found;
    }
    // Reached when no control was found or none applied. A control on "workspace" cannot open a
    // restricted key, as its chain held only the key itself.
    if (restricted) {
        return hiddenDefault(key);
    }
    return std::nullopt;
}

}  // namespace module_control_lookup
