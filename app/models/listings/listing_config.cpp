// Reading the listing configuration and the portal-key helpers.
#include "models/listings/listing_config.h"

#include "utils/json_read.h"

#include <QRegularExpression>
#include <QSet>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace listing_config_reading {

// Null counts as absent here, so the readers below give their fallback for both. The pointer leads
// into the object passed in and holds only while that object lives unchanged.
const boost::json::value* presentMember(const boost::json::object& json, std::string_view key) {
    const auto it = json.find(key);
    if (it == json.end() || it->value().is_null()) {
        return nullptr;
    }
    return &it->value();
}

QString memberText(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = presentMember(json, key);
    return value ? json_read::textForm(*value) : QString();
}

// Goes through the value's text, so the number 12 and the text "12" read alike. A value that is
// present but does not parse, such as "12.5" or one beyond 64 bits, gives the same fallback as a
// missing one and never throws.
std::int64_t memberWhole(const boost::json::object& json, std::string_view key, std::int64_t fallback) {
    const boost::json::value* value = presentMember(json, key);
    if (!value) {
        return fallback;
    }
    return listing_config::parseWhole(json_read::textForm(*value)).value_or(fallback);
}

double memberNumber(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = presentMember(json, key);
    if (!value) {
        return 0;
    }
    return listing_config::parseNumber(json_read::textForm(*value)).value_or(0);
}

// The choice rests on presence, not content: an empty "name" is still taken and "label" is not
// looked at; only a missing or null "name" leads to "label".
QString nameOrLabel(const boost::json::object& json) {
    if (presentMember(json, "name")) {
        return memberText(json, "name");
    }
    return memberText(json, "label");
}

// A list key: missing or null is no list; anything else but an array is malformed.
const boost::json::array* listMember(const boost::json::object& json, std::string_view key) {
    const boost::json::value* value = presentMember(json, key);
    if (!value) {
        return nullptr;
    }
    if (!value->is_array()) {
        throw json_read::JsonReadError(std::string(key), "list", "other");
    }
    return &value->get_array();
}

// The key is the name of the list the value came from and serves only the error. The reference
// leads into the value, so nothing is copied.
const boost::json::object& objectMember(const boost::json::value& value, std::string_view key) {
    if (!value.is_object()) {
        throw json_read::JsonReadError(std::string(key), "object", "other");
    }
    return value.get_object();
}

// The comparison is exact, so callers pass keys that are already normalized; "Bayut" and "bayut"
// would both be kept. Dropping empty keys lets callers hand over the "" of a global option without
// a check.
void appendUnique(QStringList& list, const QString& key) {
    if (!key.isEmpty() && !list.contains(key)) {
        list.append(key);
    }
}

}  // namespace listing_config_reading

namespace lcr = listing_config_reading;

// A wrong scalar never fails a package: an unreadable price becomes 0 and the other fields take
// their defaults.
ZeltoListingPackage ZeltoListingPackage::fromJson(const boost::json::object& json) {
    ZeltoListingPackage package;
    package.id = lcr::memberWhole(json, "id", 0);
    package.name = lcr::nameOrLabel(json);
    package.price = lcr::memberNumber(json, "price");
    package.durationDays = lcr::memberWhole(json, "duration_days", 30);
    return package;
}

ZeltoListingPaidOption ZeltoListingPaidOption::fromJson(const boost::json::object& json) {
    ZeltoListingPaidOption option;
    option.id = lcr::memberWhole(json, "id", 0);
    option.name = lcr::nameOrLabel(json);
    option.code = lcr::memberText(json, "code");
    option.type = lcr::memberText(json, "type");
    option.portalName = lcr::memberText(json, "portal_name");
    option.description = lcr::memberText(json, "description");
    option.price = lcr::memberNumber(json, "price");
    // The first key with a non-null value decides alone: with "active" null and "status"
    // "disabled" the option is inactive, while "active" true hides any "status". With none of them
    // the pointer ends as null, which activeValue reads as active.
    const boost::json::value* activity = nullptr;
    for (const std::string_view key : {"active", "is_active", "status"}) {
        if ((activity = lcr::presentMember(json, key))) {
            break;
        }
    }
    option.active = listing_config::activeValue(activity);
    return option;
}

// Builds the configuration in order: packages, paid options, then channels. The channels come last
// because they also draw on the options already read. A malformed list throws before anything is
// returned, so a caller never sees a half-filled configuration.
ZeltoListingConfigData ZeltoListingConfigData::fromJson(const boost::json::object& answer) {
    const boost::json::object* body = &answer;
    if (const auto it = answer.find("data"); it != answer.end() && it->value().is_object()) {
        body = &it->value().get_object();
    }
    ZeltoListingConfigData config;
    if (const auto* packages = lcr::listMember(*body, "packages")) {
        for (const auto& member : *packages) {
            config.packages.push_back(ZeltoListingPackage::fromJson(lcr::objectMember(member, "packages")));
        }
    }
    // Inactive options are dropped here, so they also add no channel further down.
    const auto readOptions = [body](std::string_view key, std::vector<ZeltoListingPaidOption>& into) {
        if (const auto* list = lcr::listMember(*body, key)) {
            for (const auto& member : *list) {
                auto option = ZeltoListingPaidOption::fromJson(lcr::objectMember(member, key));
                if (option.active) {
                    into.push_back(std::move(option));
                }
            }
        }
    };
    readOptions("addons", config.addons);
    readOptions("portal_fees", config.portalFees);

    QStringList answerChannels{QStringLiteral("zelto")};
    if (const auto* channels = lcr::listMember(*body, "channels")) {
        // A list in the answer replaces the default entirely, even when it is empty; the default
        // stands only when "channels" is missing or null.
        answerChannels.clear();
        for (const auto& member : *channels) {
            const QString text = json_read::textForm(member).trimmed();
            if (!text.isEmpty()) {
                answerChannels.append(text);
            }
        }
    }
    // "zelto" is put first whatever the answer lists, and later repeats are dropped: "Bayut",
    // "zelto", "bayut " gives zelto, bayut.
    config.channels = QStringList{QStringLiteral("zelto")};
    for (const QString& channel : answerChannels) {
        lcr::appendUnique(config.channels, listing_portals::normalizePortalKey(channel));
    }
    // A portal that has a paid option becomes a channel even if the answer's own list leaves it
    // out. Global options infer "" and add nothing.
    for (const auto* options : {&config.addons, &config.portalFees}) {
        for (const auto& option : *options) {
            lcr::appendUnique(config.channels, listing_portals::inferPortalFromOption(option));
        }
    }
    return config;
}

namespace listing_config {

// Numbers and texts follow different rules: the number 2 is inactive, but the text "2" is active
// because it is not among the listed words. Empty text is active too.
bool activeValue(const boost::json::value* value) {
    if (!value || value->is_null()) {
        return true;
    }
    if (value->is_bool()) {
        return value->get_bool();
    }
    if (value->is_number()) {
        return value->to_number<double>() == 1.0;  // 1 and 1.0 alike
    }
    const QString text = json_read::textForm(*value).trimmed().toLower();
    // The words must stay in lower case, as the text is lowered before the lookup.
    static const QStringList inactive{QStringLiteral("no"), QStringLiteral("inactive"), QStringLiteral("0"),
                                      QStringLiteral("false"), QStringLiteral("disabled")};
    return !inactive.contains(text);
}

std::optional<std::int64_t> parseWhole(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[-+]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    // The pattern sets no limit on length, so "9223372036854775808" passes it and fails only here,
    // by overflow.
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok);
    return ok ? std::optional<std::int64_t>(value) : std::nullopt;
}

std::optional<double> parseNumber(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    // An exponent too large for a double, as in "1e999", gives no value rather than infinity.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

double extractPricingTotal(const boost::json::object& answer) {
    const boost::json::object* body = &answer;
    if (const auto it = answer.find("data"); it != answer.end() && it->value().is_object()) {
        body = &it->value().get_object();
    }
    // The order is the priority. A key whose text does not parse is passed over, but a readable 0
    // ends the search: "total" "n/a" with "amount" "1500.50" gives 1500.5, while "total" 0 gives 0
    // whatever "amount" holds.
    for (const std::string_view key : {"total", "total_amount", "amount", "grand_total", "payable_amount"}) {
        const QString text = lcr::memberText(*body, key).trimmed();
        if (const auto whole = parseWhole(text)) {
            return static_cast<double>(*whole);
        }
        // Also catches whole numbers too long for 64 bits, which parseWhole refuses; they come
        // back as the nearest double.
        if (const auto number = parseNumber(text)) {
            return *number;
        }
    }
    return 0;
}

}  // namespace listing_config

namespace listing_portals {

// Portal keys are compared as plain strings throughout, so both sides of a comparison must pass
// through here. Normalizing a key twice changes nothing, which lets the helpers below accept raw
// or normalized text.
QString normalizePortalKey(const QString& text) {
    QString key = text.trimmed().toLower();
    if (key.isEmpty()) {
        return {};
    }
    // A mixed run collapses in one step: "Property - Finder" becomes "property_finder".
    // Underscores already in the text can still meet the new ones, as in "a_-b", which becomes
    // "a__b" and needs the second replacement to reach "a_b".
    static const QRegularExpression spacesAndDashes(QStringLiteral("[\\s\\-]+"));
    static const QRegularExpression underscores(QStringLiteral("_+"));
    key.replace(spacesAndDashes, QStringLiteral("_"));
    key.replace(underscores, QStringLiteral("_"));
    // After the collapse each end has at most one underscore, so a single cut is enough. Text made
    // only of separators shrinks to "_" and then to an empty key.
    if (key.startsWith(QLatin1Char('_'))) {
        key.remove(0, 1);
    }
    if (key.endsWith(QLatin1Char('_'))) {
        key.chop(1);
    }
    return key;
}

// A key without a fixed name gets one made from its words: "my_portal" becomes "My Portal".
// Sorting also uses these names, so changing one can reorder the portal lists.
QString portalDisplayName(const QString& key) {
    const QString portal = normalizePortalKey(key);
    if (portal == QLatin1String("zelto")) {
        return QStringLiteral("ZELTO Pocket Listing");
    }
    if (portal == QLatin1String("property_finder")) {
        return QStringLiteral("Property Finder");
    }
    if (portal == QLatin1String("bayut")) {
        return QStringLiteral("Bayut");
    }
    if (portal == QLatin1String("dubizzle")) {
        return QStringLiteral("Dubizzle");
    }
    if (portal.isEmpty()) {
        return QStringLiteral("Portal");
    }
    QStringList words = portal.split(QLatin1Char('_'));
    for (QString& word : words) {
        // Guards word[0], which must not be read on an empty string.
        if (!word.isEmpty()) {
            word[0] = word[0].toUpper();
        }
    }
    return words.join(QLatin1Char(' '));
}

QString portalDescription(const QString& key) {
    const QString portal = normalizePortalKey(key);
    if (portal == QLatin1String("zelto")) {
        return QStringLiteral("Private ZELTO Pocket Listing handled by ZELTO.");
    }
    if (portal == QLatin1String("property_finder") || portal == QLatin1String("bayut") ||
        portal == QLatin1String("dubizzle")) {
        return QStringLiteral("Prepare listing for %1.").arg(portalDisplayName(portal));
    }
    return QStringLiteral("Prepare listing for this portal.");
}

// Any other key, the empty one included, gets the general icon.
QString portalIconName(const QString& key) {
    const QString portal = normalizePortalKey(key);
    if (portal == QLatin1String("zelto")) {
        return QStringLiteral("home_work");
    }
    if (portal == QLatin1String("property_finder")) {
        return QStringLiteral("travel_explore");  // a globe with a magnifier
    }
    if (portal == QLatin1String("bayut")) {
        return QStringLiteral("apartment");
    }
    if (portal == QLatin1String("dubizzle")) {
        return QStringLiteral("storefront");
    }
    return QStringLiteral("public");
}

// Tries the clues from most to least explicit: the portal name, a known portal at the start of the
// code, the part before a dash, and last the code without its type or tier ending. An option with
// neither a portal name nor a code ends as "", which marks it as global.
QString inferPortalFromOption(const ZeltoListingPaidOption& option) {
    if (const QString named = normalizePortalKey(option.portalName); !named.isEmpty()) {
        return named;
    }
    QString code = normalizePortalKey(option.code);
    // This must run before the dash rule: "property-finder-premium" is normalized to
    // "property_finder_premium" and matches here, where the text before the first dash would give
    // only "property". Requiring the underscore after the name keeps a code like "bayutx" from
    // counting as bayut.
    for (const char* known : {"property_finder", "bayut", "dubizzle", "zelto"}) {
        const QString portal = QString::fromLatin1(known);
        if (code == portal || code.startsWith(portal + QLatin1Char('_'))) {
            return portal;
        }
    }
    // Starts again from the raw code, since normalizing has already turned the dashes into
    // underscores. A leading dash leaves an empty head, and the search goes on.
    const QString plainCode = option.code.trimmed().toLower();
    if (const auto dash = plainCode.indexOf(QLatin1Char('-')); dash >= 0) {
        if (const QString head = normalizePortalKey(plainCode.left(dash)); !head.isEmpty()) {
            return head;
        }
    }
    // Cuts the option's own type from the end: code "myportal_gold" with type "Gold" loses five
    // characters and leaves "myportal".
    const QString type = normalizePortalKey(option.type);
    if (!type.isEmpty() && code.endsWith(QLatin1Char('_') + type)) {
        code.chop(type.size() + 1);
    }
    // Endings that name a tier or a duration rather than a portal: "myportal_top_spot" gives
    // "myportal". The underscore is part of the match, so only a whole ending is cut, and the loop
    // stops at the first hit. A code with none of them is itself the portal key.
    static const std::array<const char*, 14> tiers{"premium", "featured",    "normal",  "signature", "hot",
                                                   "trucheck", "boost",      "preparation", "standard", "refresh",
                                                   "top_spot", "30",         "60",      "90"};
    for (const char* tier : tiers) {
        const QString ending = QLatin1Char('_') + QString::fromLatin1(tier);
        if (code.endsWith(ending)) {
            return code.left(code.size() - ending.size());
        }
    }
    return code;
}

std::vector<ZeltoListingPaidOption> optionsForPortal(const std::vector<ZeltoListingPaidOption>& options,
                                                     const QString& portal) {
    const QString key = normalizePortalKey(portal);
    std::vector<ZeltoListingPaidOption> out;
    for (const auto& option : options) {
        // Activity is checked again because the options may come from a list that
        // ZeltoListingConfigData::fromJson did not filter.
        if (option.active && inferPortalFromOption(option) == key) {
            out.push_back(option);
        }
    }
    return out;
}

// An empty portal normalizes to "", the same key that inferPortalFromOption gives a global option.
std::vector<ZeltoListingPaidOption> globalPaidOptions(const std::vector<ZeltoListingPaidOption>& options) {
    return optionsForPortal(options, QString());
}

// Takes the list by value, so the caller's own order is untouched. Keys with equal display names
// keep their relative order.
QStringList sortedByDisplayName(QStringList keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return QString::compare(portalDisplayName(a), portalDisplayName(b), Qt::CaseSensitive) < 0;
    });
    return keys;
}

// Collects the groups in order of first appearance, then sorts the groups and finally the options
// inside each. Inactive and global options are left out, so the groups can hold fewer options than
// came in.
std::vector<std::pair<QString, std::vector<ZeltoListingPaidOption>>> groupPaidOptionsByPortal(
    const std::vector<ZeltoListingPaidOption>& options) {
    std::vector<std::pair<QString, std::vector<ZeltoListingPaidOption>>> groups;
    for (const auto& option : options) {
        if (!option.active) {
            continue;
        }
        const QString portal = inferPortalFromOption(option);
        if (portal.isEmpty()) {
            continue;
        }
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& group) { return group.first == portal; });
        if (it == groups.end()) {
            groups.emplace_back(portal, std::vector<ZeltoListingPaidOption>{});
            // Adding a group can move the vector's storage, so the iterator is taken anew before
            // use.
            it = std::prev(groups.end());
        }
        it->second.push_back(option);
    }
    // The pocket listing is compared before any name; by name alone, "Bayut" would come ahead of
    // "ZELTO Pocket Listing".
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
        const bool aPocket = a.first == QLatin1String("zelto");
        const bool bPocket = b.first == QLatin1String("zelto");
        if (aPocket != bPocket) {
            return aPocket;
        }
        return QString::compare(portalDisplayName(a.first), portalDisplayName(b.first), Qt::CaseSensitive) < 0;
    });
    for (auto& group : groups) {
        std::stable_sort(group.second.begin(), group.second.end(),
                         [](const auto& a, const auto& b) { return QString::compare(a.name, b.name) < 0; });
    }
    return groups;
}

// Joins the channels with the portals found in the active options. Channels are normalized again
// because a configuration need not have come from fromJson.
QStringList portalListForSelector(const ZeltoListingConfigData& config) {
    QStringList keys;
    for (const QString& channel : config.channels) {
        lcr::appendUnique(keys, normalizePortalKey(channel));
    }
    for (const auto* options : {&config.portalFees, &config.addons}) {
        for (const auto& group : groupPaidOptionsByPortal(*options)) {
            lcr::appendUnique(keys, group.first);
        }
    }
    // Removed only after everything is gathered, since both the channels and the options can bring
    // it in.
    keys.removeAll(QStringLiteral("zelto"));
    return sortedByDisplayName(keys);
}

}  // namespace listing_portals
