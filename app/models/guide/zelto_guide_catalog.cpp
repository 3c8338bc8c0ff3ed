// The Help Center's sections, accents and icons.
#include "models/guide/zelto_guide_catalog.h"

#include <QHash>
#include <QSet>

namespace {

// One Help Center section as written: its English title and subtitle and its guide keys in order.
struct ZeltoGuideSection {
    // Title and subtitle stay plain literals here; resolvedSections turns them into QStrings.
    const char* title;
    const char* subtitle;
    QStringList keys;
};

// Both the order of the sections and the order of keys within each are the display order. A key
// must match the registry's spelling exactly: place() silently skips one that is not registered,
// and a section left without entries disappears.
const QList<ZeltoGuideSection>& sections() {
    static const QList<ZeltoGuideSection> value{
        {"Get started", "The basics of moving around ZELTO.", {QStringLiteral("agent_home")}},
        {"Daily work",
         "Close deals, find clients, and run your pipeline.",
         {QStringLiteral("agent_close_deal"), QStringLiteral("agent_maps"), QStringLiteral("agent_crm"),
          QStringLiteral("agent_leads"), QStringLiteral("agent_listings"), QStringLiteral("agent_ai")}},
        {"Create & grow",
         "Build your brand, content, and referral network.",
         {QStringLiteral("agent_media_hub"), QStringLiteral("agent_ai_studio"), QStringLiteral("agent_sites"),
          QStringLiteral("agent_academy"), QStringLiteral("referral_home"), QStringLiteral("agent_concierge")}},
        {"Intelligence & tools",
         "Market data and quick calculators.",
         {QStringLiteral("agent_monitor"), QStringLiteral("agent_calculators")}},
        {"Account & billing",
         "Wallet, briefings, financing, and support.",
         {QStringLiteral("account_wallet"), QStringLiteral("weekly_briefings"), QStringLiteral("account_financing"),
          QStringLiteral("account_support")}},
    };
    return value;
}

// "user_home" is registered for the same guide as "agent_home". No section names it, so without
// this set the final pass of resolvedSections would show the home guide a second time, under
// "More".
const QSet<QString>& keptOut() {
    static const QSet<QString> value{QStringLiteral("user_home")};
    return value;
}

// Colours are ARGB with full alpha (the leading FF). "user_home" has no entry and gets
// kDefaultAccent, which equals the colour listed for "agent_home", so the home guide looks the
// same under either key.
const QHash<QString, quint32>& accents() {
    static const QHash<QString, quint32> value{
        {QStringLiteral("agent_home"), 0xFF44BBA4},        {QStringLiteral("agent_academy"), 0xFFFFB23D},
        {QStringLiteral("agent_media_hub"), 0xFFFF5C9A},   {QStringLiteral("agent_sites"), 0xFF36C5C0},
        {QStringLiteral("weekly_briefings"), 0xFF5CA8FF},  {QStringLiteral("account_wallet"), 0xFF44BBA4},
        {QStringLiteral("agent_close_deal"), 0xFF4CAF82},  {QStringLiteral("agent_maps"), 0xFF2F80FF},
        {QStringLiteral("agent_crm"), 0xFF8F5CFF},         {QStringLiteral("agent_leads"), 0xFFFF8A3D},
        {QStringLiteral("agent_ai"), 0xFF4DEBFF},          {QStringLiteral("agent_listings"), 0xFF4DB1FF},
        {QStringLiteral("referral_home"), 0xFF6CD66C},     {QStringLiteral("agent_concierge"), 0xFFE0A04D},
        {QStringLiteral("agent_ai_studio"), 0xFFB06CFF},   {QStringLiteral("agent_monitor"), 0xFF5C9DFF},
        {QStringLiteral("agent_calculators"), 0xFF7E8CFF}, {QStringLiteral("account_support"), 0xFF6CC0FF},
        {QStringLiteral("account_financing"), 0xFF4CB07A},
    };
    return value;
}

// Unlike the accents, this map does list "user_home". forGuide needs it, because keyOf finds that
// key first for the home guide.
const QHash<QString, QString>& icons() {
    static const QHash<QString, QString> value{
        {QStringLiteral("user_home"), QStringLiteral("dashboard_rounded")},
        {QStringLiteral("agent_home"), QStringLiteral("dashboard_rounded")},
        {QStringLiteral("agent_academy"), QStringLiteral("school_rounded")},
        {QStringLiteral("agent_media_hub"), QStringLiteral("perm_media_rounded")},
        {QStringLiteral("agent_sites"), QStringLiteral("public_rounded")},
        {QStringLiteral("weekly_briefings"), QStringLiteral("event_rounded")},
        {QStringLiteral("account_wallet"), QStringLiteral("account_balance_wallet_rounded")},
        {QStringLiteral("agent_close_deal"), QStringLiteral("handshake_rounded")},
        {QStringLiteral("agent_maps"), QStringLiteral("map_rounded")},
        {QStringLiteral("agent_crm"), QStringLiteral("groups_rounded")},
        {QStringLiteral("agent_leads"), QStringLiteral("shopping_bag_rounded")},
        {QStringLiteral("agent_ai"), QStringLiteral("auto_awesome_rounded")},
        {QStringLiteral("agent_listings"), QStringLiteral("add_home_work_rounded")},
        {QStringLiteral("referral_home"), QStringLiteral("alt_route_rounded")},
        {QStringLiteral("agent_concierge"), QStringLiteral("room_service_rounded")},
        {QStringLiteral("agent_ai_studio"), QStringLiteral("dashboard_customize_rounded")},
        {QStringLiteral("agent_monitor"), QStringLiteral("monitor_heart_rounded")},
        {QStringLiteral("agent_calculators"), QStringLiteral("calculate_rounded")},
        {QStringLiteral("account_support"), QStringLiteral("support_agent_rounded")},
        {QStringLiteral("account_financing"), QStringLiteral("account_balance_rounded")},
    };
    return value;
}

// The fallback for keys without a catalogue icon. It accepts a null guide, a guide without steps
// and a first step without an icon; each of these ends in kFallbackIcon.
QString firstStepIcon(const ZeltoGuide* guide) {
    if (guide != nullptr && !guide->steps.isEmpty() && !guide->steps.first().icon.isEmpty()) {
        return guide->steps.first().icon;
    }
    return QString::fromLatin1(ZeltoGuideCatalog::kFallbackIcon);
}

// Appends the entry of `key` unless it is placed, kept out or unregistered.
void place(const QString& key, QSet<QString>& placed, QList<ZeltoGuideEntry>& entries) {
    // `placed` is shared by all sections of one resolvedSections call, so the first section to
    // name a key wins.
    if (placed.contains(key) || keptOut().contains(key)) {
        return;
    }
    const ZeltoGuide* guide = ZeltoGuideRegistry::getGuide(key);
    if (guide == nullptr) {
        return;
    }
    // The entry points at the registry's own guide and does not copy it.
    entries.append({guide, key, ZeltoGuideCatalog::iconFor(key, guide), ZeltoGuideCatalog::accentFor(key)});
    placed.insert(key);
}

}  // namespace

// The key is found by the guide's address, not its content. Pass the registry's own object: a copy
// of a registered guide has no key and gets its first step's icon with the default accent. For the
// wallet guide that would be "visibility_rounded" instead of "account_balance_wallet_rounded".
ZeltoGuideVisual ZeltoGuideVisual::forGuide(const ZeltoGuide& guide) {
    const QString key = ZeltoGuideRegistry::keyOf(&guide);
    if (key.isEmpty()) {
        return {firstStepIcon(&guide), ZeltoGuideCatalog::kDefaultAccent};
    }
    return {ZeltoGuideCatalog::iconFor(key, &guide), ZeltoGuideCatalog::accentFor(key)};
}

namespace ZeltoGuideCatalog {

quint32 accentFor(const QString& key) {
    return accents().value(key, kDefaultAccent);
}

// The guide is looked at only when the key has no catalogue icon, so a null guide is fine here.
QString iconFor(const QString& key, const ZeltoGuide* guide) {
    const auto found = icons().constFind(key);
    return found != icons().cend() ? found.value() : firstStepIcon(guide);
}

QList<ZeltoGuideResolvedSection> resolvedSections() {
    QList<ZeltoGuideResolvedSection> result;
    // Lives across the section loop and the "More" pass; a fresh set for each would let the second
    // pass list every placed guide again.
    QSet<QString> placed;
    for (const ZeltoGuideSection& section : sections()) {
        QList<ZeltoGuideEntry> entries;
        for (const QString& key : section.keys) {
            place(key, placed, entries);
        }
        if (!entries.isEmpty()) {
            result.append({QString::fromUtf8(section.title), QString::fromUtf8(section.subtitle), entries});
        }
    }
    QList<ZeltoGuideEntry> more;
    // Catches guides that were registered but not given a section. Of the 20 registered keys the
    // sections place 19 and keptOut holds back the other, so `more` stays empty. A newly
    // registered key shows up here, in registry order, until a section names it.
    for (const auto& entry : ZeltoGuideRegistry::entries()) {
        place(entry.first, placed, more);
    }
    if (!more.isEmpty()) {
        result.append({QStringLiteral("More"), QStringLiteral("Additional guides."), more});
    }
    return result;
}

}  // namespace ZeltoGuideCatalog
