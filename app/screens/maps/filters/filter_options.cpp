// The classic filter panel's option lists.
#include "screens/maps/filters/filter_options.h"

#include <QMap>

#include <algorithm>

namespace map_shared {
namespace {

// Gathers the texts the projects hold and merges them into fixed entries to give the lists a
// filter panel offers. Both overloads of buildFilterOptions take the same path: each project is
// added to a Found, then merged() passes the gathered lists through mergeOptions, which drops
// repeats and sorts. Districts and developers have no fixed entries, so without projects those two
// come out empty while the other lists still hold theirs.
const QStringList kUnitTypes{QStringLiteral("Studio"), QStringLiteral("1 BR"), QStringLiteral("2 BR"),      QStringLiteral("3 BR"),      QStringLiteral("4 BR"),   QStringLiteral("5+ BR"),
                             QStringLiteral("Penthouse"), QStringLiteral("Villa"), QStringLiteral("Townhouse"), QStringLiteral("Duplex"), QStringLiteral("Office"), QStringLiteral("Retail")};
const QStringList kUnitLayouts{QStringLiteral("Standard"), QStringLiteral("Duplex"), QStringLiteral("Penthouse"), QStringLiteral("Simplex"),
                               QStringLiteral("Loft"),     QStringLiteral("Corner"), QStringLiteral("Garden")};
const QStringList kFinishes{QStringLiteral("Fully furnished"), QStringLiteral("Semi-furnished"), QStringLiteral("Unfurnished"), QStringLiteral("Shell & core")};
const QStringList kSaleTypes{QStringLiteral("Primary"), QStringLiteral("Resale"), QStringLiteral("Assignment")};
const QStringList kAmenities{QStringLiteral("Pool"),     QStringLiteral("Gym"),      QStringLiteral("Beach access"), QStringLiteral("Park"),
                             QStringLiteral("Kids area"), QStringLiteral("Security"), QStringLiteral("Parking"),      QStringLiteral("Retail"),
                             QStringLiteral("Sauna"),    QStringLiteral("Spa"),      QStringLiteral("Yoga"),         QStringLiteral("Tennis"),
                             QStringLiteral("Concierge"), QStringLiteral("Smart home"), QStringLiteral("Co-working"), QStringLiteral("BBQ area")};

struct Found {
    QStringList unitTypes, unitLayouts, finishes, saleTypes, amenities, districts, developers;

    // Only gathers: repeats and blanks inside the project's own lists stay in until mergeOptions
    // drops them.
    void add(const projects::Project& project) {
        unitTypes += project.unitTypes;
        unitLayouts += project.unitLayouts;
        finishes += project.finishes;
        saleTypes += project.saleTypes;
        amenities += project.amenities;
        addText(districts, project.districtName);
        addText(developers, project.developerName);
    }
    static void addText(QStringList& list, const std::optional<QString>& text) {
        if (text && !text->trimmed().isEmpty()) {
            list.append(text->trimmed());
        }
    }
    // FilterOptions is filled by position, so these lines must follow the order of its fields.
    // They are all string lists, so a swapped pair would still compile.
    [[nodiscard]] FilterOptions merged() const {
        return {mergeOptions(kUnitTypes, unitTypes),
                mergeOptions(kUnitLayouts, unitLayouts),
                mergeOptions(kFinishes, finishes),
                mergeOptions(kSaleTypes, saleTypes),
                mergeOptions(kAmenities, amenities),
                mergeOptions({}, districts),
                mergeOptions({}, developers),
                {QStringLiteral("Freehold"), QStringLiteral("Leasehold")}};
    }
};

}  // namespace

QStringList mergeOptions(const QStringList& fixed, const QStringList& found) {
    // QMap orders its keys by plain character order, which is the order the lists are shown in.
    QMap<QString, QString> byKey;
    for (const QString& entry : fixed) {
        byKey.insert(entry.trimmed().toLower(), entry);
    }
    for (const QString& text : found) {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        const QString key = trimmed.toLower();
        // QMap::insert replaces the value of an existing key, so without this check a project's
        // "STUDIO" would take the place of the fixed "Studio".
        if (!byKey.contains(key)) {
            byKey.insert(key, trimmed);
        }
    }
    // Character order is not numeric order: a found "10 BR" lands between "1 BR" and "2 BR", and
    // "Studio" comes after "Retail" whatever the order of the constants above.
    return byKey.values();
}

FilterOptions buildFilterOptions(const QList<projects::Project>& projects) {
    Found found;
    for (const projects::Project& project : projects) {
        found.add(project);
    }
    return found.merged();
}

FilterOptions buildFilterOptions(const QList<std::shared_ptr<const projects::Project>>& projects) {
    Found found;
    for (const auto& project : projects) {
        // A null pointer in the list is skipped rather than dereferenced.
        if (project) {
            found.add(*project);
        }
    }
    return found.merged();
}

}  // namespace map_shared
