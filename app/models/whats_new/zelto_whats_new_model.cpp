// The compiled-in release notes.
#include "models/whats_new/zelto_whats_new_model.h"

namespace zelto_whats_new {

// Supplies the fixed content of the release notes page: the release itself, the label for a badge
// and the choice between an item's two pictures. A caller takes the release from currentRelease,
// walks its items and passes an item's badge to badgeLabel and the item to mediaPath. The release
// is one shared constant object, built on first use, while the other two functions depend only on
// their arguments.
QString badgeLabel(ZeltoWhatsNewBadge badge) {
    // There is no default case, so a compiler with switch warnings on can point here when a badge
    // is added without a label.
    switch (badge) {
        case ZeltoWhatsNewBadge::newFeature:
            return QStringLiteral("NEW");
        case ZeltoWhatsNewBadge::updated:
            return QStringLiteral("UPDATED");
        case ZeltoWhatsNewBadge::improved:
            return QStringLiteral("IMPROVED");
        // The label is shorter than the enumerator's name, and no item of the release below
        // carries this badge.
        case ZeltoWhatsNewBadge::comingSoon:
            return QStringLiteral("SOON");
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer. The
    // result is then a null string.
    return {};
}

// The local static is built on the first call, and the language guarantees that this happens once
// even with several threads. Later calls return the same object.
const ZeltoWhatsNewRelease& currentRelease() {
    // The braces fill the structs by position: version, title, subtitle and items, and within an
    // item title, description, icon, badge, animated media, still image. Most of these are
    // strings, so a swapped pair would compile and show in the wrong place. Texts with a long dash
    // or a middle dot go through fromUtf8, which needs the source file to be stored as UTF-8.
    static const ZeltoWhatsNewRelease release{
        QStringLiteral("2.6.22"),
        QStringLiteral("What's New in ZELTO"),
        QString::fromUtf8("A faster, smarter ZELTO — built to help you close more deals."),
        {
            {QStringLiteral("Brand-new look & feel"),
             QString::fromUtf8("A refreshed, cleaner interface across the whole app — faster to navigate, easier to "
                               "read, and beautiful in both light and dark mode."),
             QStringLiteral("auto_awesome"), ZeltoWhatsNewBadge::updated, QStringLiteral("assets/guide/home_update.webp"),
             QStringLiteral("assets/modules/how_to.png")},
            {QStringLiteral("ZELTO AI Studio"),
             QString::fromUtf8("Your new AI creative workspace. Generate listings, captions, descriptions, and "
                               "marketing content in seconds — all in one place."),
             QStringLiteral("dashboard_customize"), ZeltoWhatsNewBadge::newFeature,
             QStringLiteral("assets/guide/ai_studio.webp"), QStringLiteral("assets/modules/studio.png")},
            {QString::fromUtf8("KOLVARIS · AI Website Builder"),
             QString::fromUtf8("Describe your business and KOLVARIS builds you a complete, publish-ready website with "
                               "AI — no design skills needed."),
             QStringLiteral("public"), ZeltoWhatsNewBadge::newFeature, QStringLiteral("assets/guide/kolvaris.webp"),
             QStringLiteral("assets/modules/kolvaris.jpg")},
            {QStringLiteral("ZELTO Maps, upgraded"),
             QStringLiteral("A rebuilt maps experience with smoother browsing, clearer project pins, and faster "
                            "discovery of opportunities around you."),
             QStringLiteral("map"), ZeltoWhatsNewBadge::updated, QStringLiteral("assets/guide/maps.webp"),
             QStringLiteral("assets/modules/maps-off.png")},
            {QStringLiteral("ZELTO Listings"),
             QStringLiteral("Create, manage, and showcase your property listings with a brand-new listings "
                            "experience designed to convert."),
             QStringLiteral("add_home_work"), ZeltoWhatsNewBadge::newFeature, QStringLiteral("assets/guide/listings.webp"),
             QStringLiteral("assets/modules/listings.png")},
            {QStringLiteral("Leads: more than one project"),
             QString::fromUtf8("A major leads update — you can now receive and manage leads across more than one "
                               "project at the same time."),
             QStringLiteral("shopping_bag"), ZeltoWhatsNewBadge::improved, QStringLiteral("assets/guide/leads.webp"),
             QStringLiteral("assets/modules/leads.png")},
            {QStringLiteral("And many more improvements"),
             QStringLiteral("Dozens of refinements, speed boosts, and fixes throughout the app to make your "
                            "day-to-day work smoother."),
             QStringLiteral("rocket_launch"), ZeltoWhatsNewBadge::improved, QStringLiteral("assets/guide/and_more.webp"),
             QStringLiteral("assets/modules/ai.png")},
        }};
    // The reference stays valid until the program ends its static objects, so callers need no
    // copy.
    return release;
}

// A plain choice without fallback: an item whose chosen path is empty gives an empty path. For the
// maps item, animations off gives the png under modules, and animations on gives the webp under
// guide.
QString mediaPath(const ZeltoWhatsNewItem& item, bool animationsDisabled) {
    return animationsDisabled ? item.stillImage : item.animatedMedia;
}

}  // namespace zelto_whats_new
