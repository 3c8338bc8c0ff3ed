// What the third-generation map narrows its catalogue by (sixteen filter groups with exact matching
// rules), the one text normalisation behind every comparison (English and Arabic), the ranked token
// search, the developer identity that selects a brand under any of its names, and the facet choices
// of a field.
#pragma once

#include "models/maps_v3/maps_v3_project.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace maps_v3_filters {
// Lower case, "&" → " and ", Arabic diacritics (U+064B–U+065F, U+0670) and tatweel (U+0640) removed,
// runs of anything but letters and digits → one space, trimmed. Idempotent.
[[nodiscard]] QString normalizeMapsV3Facet(const QString& text);
}  // namespace maps_v3_filters

using MapsV3TextSet = std::set<QString>;

class MapsV3Filters {
public:
    // The payment plan types, the only values paymentPlanTypes holds.
    static constexpr char kMonthlyOnePercent[] = "monthly_1_percent";
    static constexpr char kPostHandover[] = "post handover";
    static constexpr char kNoPostHandover[] = "no post handover";
    static constexpr char kMonthly[] = "monthly";

    MapsV3TextSet projectIds;
    MapsV3TextSet completion;  // "ready", "offplan"
    MapsV3TextSet availability;
    std::optional<bool> developerStock;
    std::optional<bool> resale;
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minPricePerSqft;
    std::optional<double> maxPricePerSqft;
    MapsV3TextSet paymentPlanTypes;
    std::optional<bool> brochureAvailable;
    MapsV3TextSet layouts;
    MapsV3TextSet propertyTypes;
    std::optional<QDate> handoverFrom;
    std::optional<QDate> handoverTo;
    MapsV3TextSet developers;
    MapsV3TextSet areas;
    MapsV3TextSet emiratesOrCountries;
    MapsV3TextSet ownership;

    // The one empty value (every group inactive).
    [[nodiscard]] static const MapsV3Filters& empty();

    // What a copy changes: a given value replaces its field, an omitted one keeps it; a set is cleared by
    // giving an empty one. A true clear flag makes its field absent, whatever value is given beside it.
    // The project ids are not among them: every copy keeps them.
    struct Changes {
        std::optional<MapsV3TextSet> completion;
        std::optional<MapsV3TextSet> availability;
        std::optional<bool> developerStock;
        std::optional<bool> resale;
        std::optional<double> minPrice;
        std::optional<double> maxPrice;
        std::optional<double> minPricePerSqft;
        std::optional<double> maxPricePerSqft;
        std::optional<MapsV3TextSet> paymentPlanTypes;
        std::optional<bool> brochureAvailable;
        std::optional<MapsV3TextSet> layouts;
        std::optional<MapsV3TextSet> propertyTypes;
        std::optional<QDate> handoverFrom;
        std::optional<QDate> handoverTo;
        std::optional<MapsV3TextSet> developers;
        std::optional<MapsV3TextSet> areas;
        std::optional<MapsV3TextSet> emiratesOrCountries;
        std::optional<MapsV3TextSet> ownership;
        bool clearDeveloperStock = false;
        bool clearResale = false;
        bool clearMinPrice = false;
        bool clearMaxPrice = false;
        bool clearMinPricePerSqft = false;
        bool clearMaxPricePerSqft = false;
        bool clearBrochure = false;
        bool clearHandoverFrom = false;
        bool clearHandoverTo = false;
    };
    // A changed copy (written with named members: `filters.copyWith({.minPrice = 1e6, .clearMaxPrice = true})`).
    [[nodiscard]] MapsV3Filters copyWith(const Changes& changes) const;
    [[nodiscard]] MapsV3Filters copyWith() const { return *this; }

    // `developerKey`, when given, stands in for the project's developer in the developer group.
    [[nodiscard]] bool matches(const MapsV3Project& project, const std::optional<QString>& developerKey = {}) const;
    // 0 to 16 (each price range and the handover range count once).
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool isEmpty() const { return activeCount() == 0; }
    // A payment plan type other than "monthly_1_percent" is selected.
    [[nodiscard]] bool requiresPaymentMetadata() const;

    friend bool operator==(const MapsV3Filters&, const MapsV3Filters&) = default;
};

// One developer under all its names, for one project list. Built from the list alone (a worker may build
// it); immutable once built.
class MapsV3DeveloperIdentity {
public:
    explicit MapsV3DeveloperIdentity(const MapsV3ProjectSequence& projects);

    // The normalised brand id, else the one brand of the normalised developer name, else that name.
    [[nodiscard]] QString keyFor(const MapsV3Project& project) const;
    // keyFor of the record at `position` of the list it was built for, worked out with it (one text for
    // every record of a developer).
    [[nodiscard]] const QString& keyAt(std::size_t position) const { return m_keys[position]; }

    std::unordered_map<QString, std::set<QString>> brandsByAlias;
    std::unordered_map<QString, std::set<QString>> keysByAlias;

private:
    std::vector<QString> m_keys;
};

struct MapsV3FacetValue {
    QString value;
    QString label;
    int count = 0;
    QStringList variants;
};

// A project's completion class: "ready", "offplan" or none.
[[nodiscard]] std::optional<QString> mapsV3CompletionClass(const MapsV3Project& project);

namespace maps_v3_filters {

// The matching projects of `projects`, ranked by the search tokens (name start 30, name 20, developer
// 12, district 8, emirate and country 4; every token must be found), ties by name in code-unit order.
[[nodiscard]] MapsV3ProjectList searchAndFilterMapsV3(const MapsV3ProjectList& projects, const QString& search,
                                                      const MapsV3Filters& filters);
// The identity of a list, built at its first use (here, unless one was kept) and kept while the list lives.
// The kept identities are the UI thread's.
[[nodiscard]] std::shared_ptr<const MapsV3DeveloperIdentity> mapsV3DeveloperIdentity(const MapsV3ProjectList& projects);
// The kept identity of a list; none (nothing built) when it has none yet.
[[nodiscard]] std::shared_ptr<const MapsV3DeveloperIdentity> keptMapsV3DeveloperIdentity(const MapsV3ProjectList& projects);
// Whether searchAndFilterMapsV3 with `filters` over `projects` would build the list's identity first.
[[nodiscard]] bool needsMapsV3DeveloperIdentity(const MapsV3ProjectList& projects, const MapsV3Filters& filters);
// The identity of a list built on a worker and kept on the UI thread once built, in one step; the kept one
// at once. One work-out per list: a second caller meanwhile waits for the same one.
[[nodiscard]] QCoro::Task<std::shared_ptr<const MapsV3DeveloperIdentity>> workOutMapsV3DeveloperIdentity(
    MapsV3ProjectList projects);
// Prepares the search over `projects` (its normalised texts and name order) on a worker and keeps it on
// the UI thread, in a turn of its own; at once when it is kept already. searchAndFilterMapsV3 over the
// list then prepares nothing.
[[nodiscard]] QCoro::Task<void> prepareMapsV3Search(MapsV3ProjectList projects);
// Whether the search over `projects` is prepared and kept.
[[nodiscard]] bool mapsV3SearchPrepared(const MapsV3ProjectList& projects);
// Work-outs started (tests).
[[nodiscard]] int mapsV3DeveloperIdentityWorkOuts();
// The choices of a field's raw values (texts only), sorted by lower-case label.
[[nodiscard]] std::vector<MapsV3FacetValue> buildMapsV3Facets(const QStringList& values);

// The search as a plain scan would do it (normalising both sides in every comparison); kept for the
// benchmark that measures the prepared search against it.
[[nodiscard]] MapsV3ProjectList searchAndFilterMapsV3Plain(const MapsV3ProjectList& projects, const QString& search,
                                                           const MapsV3Filters& filters);

}  // namespace maps_v3_filters
