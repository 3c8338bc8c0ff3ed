// The matching rules of the map filters.
#include "services/projects/project_matching.h"

#include <QSet>

namespace map_shared {

namespace {

using projects::Project;
using projects::ProjectFilters;

// Compared with a status exactly, letter case included, unlike the text lists, which are trimmed
// and lower-cased first.
const QString kSoldOut = QStringLiteral("sold_out");

// Trimming and lower-casing make " Pool" and "pool" one entry. Callers must normalise the value
// they look up in the same way.
QSet<QString> normalisedSet(const QStringList& values) {
    QSet<QString> set;
    for (const QString& value : values) {
        set.insert(value.trimmed().toLower());
    }
    return set;
}

// Text of spaces only counts as not set, so a blank filter field filters nothing.
bool isSetText(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// A range of the project against a range of the filter: they must overlap.
bool rangeOverlaps(std::optional<double> projectMin, std::optional<double> projectMax, std::optional<double> filterMin,
                   std::optional<double> filterMax) {
    // The filter's minimum is held against the project's upper end, or its lower end when that is
    // all there is. A project from 100 to 200 passes a minimum of 150 because 200 reaches it. With
    // neither end known the project fails.
    if (filterMin) {
        const std::optional<double> upper = projectMax ? projectMax : projectMin;
        if (!upper || *upper < *filterMin) {
            return false;
        }
    }
    // The mirrored test: the project's lower end must not exceed the filter's maximum, so the same
    // project passes a maximum of 120 and fails 90.
    if (filterMax) {
        const std::optional<double> lower = projectMin ? projectMin : projectMax;
        if (!lower || *lower > *filterMax) {
            return false;
        }
    }
    return true;
}

// A missing value passes only while neither bound is set; the bounds themselves are within.
bool withinBounds(std::optional<double> value, std::optional<double> low, std::optional<double> high) {
    if (!low && !high) {
        return true;
    }
    return value && (!low || *value >= *low) && (!high || *value <= *high);
}

bool containsText(const std::optional<QString>& haystack, const std::optional<QString>& needle) {
    if (!isSetText(needle)) {
        return true;
    }
    // A missing haystack is read as empty text, which cannot contain the non-blank needle, so the
    // project fails.
    return haystack.value_or(QString()).toLower().contains(needle->trimmed().toLower());
}

}  // namespace

// Plan order decides, not size: items with no percent, 20 and 10 give 20.
std::optional<double> downPaymentPercent(const Project& project) {
    for (const projects::PaymentPlanItem& item : project.paymentPlan) {
        if (item.percent) {
            return item.percent;
        }
    }
    return std::nullopt;
}

bool containsAny(const QStringList& projectValues, const QStringList& wanted) {
    if (wanted.isEmpty()) {
        return true;
    }
    const QSet<QString> have = normalisedSet(projectValues);
    for (const QString& value : wanted) {
        if (have.contains(value.trimmed().toLower())) {
            return true;
        }
    }
    return false;
}

bool containsAll(const QStringList& projectValues, const QStringList& wanted) {
    if (wanted.isEmpty()) {
        return true;
    }
    const QSet<QString> have = normalisedSet(projectValues);
    for (const QString& value : wanted) {
        // The first wanted value that is missing decides. Wanting "Gym" and "pool" passes for
        // "gym, Pool, spa" and fails for "gym" alone.
        if (!have.contains(value.trimmed().toLower())) {
            return false;
        }
    }
    return true;
}

bool dateWithin(const std::optional<dart::DartDateTime>& date, const std::optional<dart::DartDateTime>& from,
                const std::optional<dart::DartDateTime>& to) {
    if (!from && !to) {
        return true;
    }
    if (!date) {
        return false;
    }
    // Each bound is tested only when set, and by negation, so a date equal to a bound passes.
    return !(from && date->isBefore(*from)) && !(to && date->isAfter(*to));
}

bool projectMatchesFilters(const Project& project, const ProjectFilters& filters) {
    if (!filters.statuses.isEmpty() && !filters.statuses.contains(project.status)) {
        return false;
    }
    // Without a status list, sold-out projects stay hidden unless includeSoldOut is set or the
    // single status asks for them. A non-empty list has already decided above, so naming
    // "sold_out" there is enough.
    if (filters.statuses.isEmpty() && !filters.includeSoldOut && project.status == kSoldOut &&
        filters.status != kSoldOut) {
        return false;
    }
    if (!rangeOverlaps(project.minPrice, project.maxPrice, filters.minPrice, filters.maxPrice) ||
        !rangeOverlaps(project.minArea, project.maxArea, filters.minArea, filters.maxArea)) {
        return false;
    }
    if (filters.minPricePerSqft || filters.maxPricePerSqft) {
        std::optional<double> perSqft;
        // The rate comes from the lowest price and the smallest area: 1,000,000 over 800 gives
        // 1250. A missing or zero area leaves it unset, which avoids the division and fails the
        // bounds check.
        if (project.minPrice && project.minArea && *project.minArea > 0) {
            perSqft = *project.minPrice / *project.minArea;
        }
        if (!withinBounds(perSqft, filters.minPricePerSqft, filters.maxPricePerSqft)) {
            return false;
        }
    }
    if (filters.minDownPaymentPercent) {
        const std::optional<double> down = downPaymentPercent(project);
        if (!down || *down < *filters.minDownPaymentPercent) {
            return false;
        }
    }
    if (!withinBounds(project.serviceCharge, filters.minServiceCharge, filters.maxServiceCharge)) {
        return false;
    }
    // Amenities must all be present, while one common value is enough for the other lists.
    if (!containsAll(project.amenities, filters.amenities) || !containsAny(project.unitTypes, filters.unitTypes) ||
        !containsAny(project.unitLayouts, filters.unitLayouts) || !containsAny(project.finishes, filters.finishes) ||
        !containsAny(project.saleTypes, filters.saleTypes)) {
        return false;
    }
    if (isSetText(filters.ownershipType) &&
        project.ownershipType.value_or(QString()).toLower().trimmed() != filters.ownershipType->toLower().trimmed()) {
        return false;
    }
    // The outer test spares parsing the date when neither bound is set; dateWithin would pass then
    // anyway.
    if ((filters.handoverFrom || filters.handoverTo) &&
        !dateWithin(ProjectFilters::parseProjectDate(project.handover), filters.handoverFrom, filters.handoverTo)) {
        return false;
    }
    if ((filters.salesStartFrom || filters.salesStartTo) &&
        !dateWithin(ProjectFilters::parseProjectDate(project.startOfSales), filters.salesStartFrom, filters.salesStartTo)) {
        return false;
    }
    if (filters.hasBrochure && project.brochureUrl.value_or(QString()).trimmed().isEmpty()) {
        return false;
    }
    if (filters.hasPaymentPlan && project.paymentPlan.isEmpty()) {
        return false;
    }
    return containsText(project.districtName, filters.district) && containsText(project.developerName, filters.developer);
}

QList<Project> applyClientFilters(const QList<Project>& list, const ProjectFilters& filters) {
    // includeSoldOut is asked separately because the unfiltered branch drops sold-out projects;
    // with that flag, projects must go through projectMatchesFilters, which lets them pass.
    const bool filtering = filters.hasFilters() || filters.includeSoldOut;
    QList<Project> kept;
    for (const Project& project : list) {
        if (filtering ? projectMatchesFilters(project, filters) : project.status != kSoldOut) {
            kept.append(project);
        }
    }
    return kept;
}

}  // namespace map_shared
