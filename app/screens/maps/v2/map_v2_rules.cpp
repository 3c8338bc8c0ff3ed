// The second-generation map's rules without a window.
#include "screens/maps/v2/map_v2_rules.h"

#include "services/maps/map_shared_format.h"
#include "utils/checked_integer.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace map_v2 {

// Computes the map's numbers and texts from plain values, without keeping state between calls. The
// camera functions choose where a flight ends and where it stands at a given progress:
// easeInOutCubic shapes the time and flightAt mixes the two positions. The marker functions supply
// labels, badge sizes and ids, and the text functions turn optional project data into display
// lines. For the filters, activeChips pairs a label with a function that returns changed filters,
// and toggled does the work for the values held in sets.
double clampZoom(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double flightEndZoom(double currentZoom, std::optional<double> givenZoom) {
    if (givenZoom) {
        return *givenZoom;
    }
    // The limit is strict: a current zoom of 13.0 stays at 13.0. A given zoom has already been
    // returned as it came, without passing through clampZoom.
    return currentZoom < 13.0 ? 14.5 : currentZoom;
}

double zoomStep(double currentZoom, double step) {
    return clampZoom(currentZoom + step);
}

std::optional<Flight> clusterFlight(const LatLngBounds& bounds, double currentZoom) {
    const LatLng centre = bounds.center();
    // NaN or infinite coordinates would spread through the mixing in flightAt, so such bounds
    // yield no flight and the caller must handle the empty result.
    if (!std::isfinite(centre.lat) || !std::isfinite(centre.lng)) {
        return std::nullopt;
    }
    // From zoom 17 the sum is 18.6 and is held at 18.
    return Flight{centre, clampZoom(currentZoom + 1.6)};
}

double easeInOutCubic(double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The two halves mirror each other and meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and
    // t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

// t is used as given, so values outside 0..1 would run past the end points; easeInOutCubic returns
// values within that range. Zoom 10 to 14 at t = 0.25 gives 11.
Flight flightAt(const Flight& from, const Flight& to, double t) {
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return {{mix(from.centre.lat, to.centre.lat), mix(from.centre.lng, to.centre.lng)}, mix(from.zoom, to.zoom)};
}

int clusterBadgeSide(int count) {
    if (count <= 9) {
        return 40;
    }
    if (count <= 49) {
        return 46;
    }
    return count <= 149 ? 52 : 58;
}

QString clusterBadgeLabel(int count) {
    if (count < 1000) {
        return QString::number(count);
    }
    // Dividing by a double keeps the decimal that an integer division would drop: 1499 gives 1.499
    // and shows as "1.5k".
    return QString::number(count / 1000.0, 'f', 1) + u'k';
}

QString shortName(const QString& name) {
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QString stripped = name;
    // Needs a closing quote to match, so a single stray quote stays in the name.
    stripped.remove(quoted);
    stripped = stripped.trimmed();
    return stripped.isEmpty() ? name : stripped;
}

QString pillLabel(const projects::Project& project) {
    // Tests whether a price is present, not its value, so a price of 0 still goes to the money
    // formatter.
    return project.minPrice ? map_shared::formatMoneyCompact(project.minPrice) : shortName(project.name);
}

QString pillLabel(const CatalogProject& record) {
    return record.minPrice ? map_shared::formatMoneyCompact(record.minPrice) : shortName(record.name);
}

// The running number keeps ids distinct when a key repeats: keys a, b, a give mv2-a-0, mv2-b-0,
// mv2-a-1. An id therefore depends on the order of the keys, not on the key alone.
QStringList markerIds(const QStringList& keys) {
    QStringList ids;
    ids.reserve(keys.size());
    QHash<QString, int> seen;
    for (const QString& key : keys) {
        // A key seen for the first time is inserted with the count 0.
        int& count = seen[key];
        ids.append(QStringLiteral("mv2-") + key + u'-' + QString::number(count));
        ++count;
    }
    return ids;
}

QString selectionMarkerId(const QString& key) {
    return QStringLiteral("mv2-sel-") + key;
}

QString joinMeta(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QStringLiteral(" • "));
}

QString metaLine(const projects::Project& project) {
    // Absent names become empty texts, which joinMeta drops, so a single name gets no separator.
    return joinMeta({project.developerName.value_or(QString()), project.districtName.value_or(QString())});
}

QString metaLine(const CatalogProject& record) {
    return joinMeta({record.developerName, record.districtName});
}

QString moreOnMap(int visibleCount) {
    // With 12 visible the text says 4 more; with exactly 8 it is empty.
    if (visibleCount <= kResultsShown) {
        return {};
    }
    return QStringLiteral("+ ") + QString::number(visibleCount - kResultsShown) + QStringLiteral(" more on the map");
}

QString projectCount(int count, bool english) {
    return QString::number(count) + (english ? QStringLiteral(" projects") : QStringLiteral(" مشروعاً"));
}

QString paymentSummary(const QList<projects::PaymentPlanItem>& plan) {
    if (plan.isEmpty()) {
        return {};
    }
    const projects::PaymentPlanItem& first = plan.first();
    // The milestone steps in when the title is absent; a title that is present but empty is kept.
    QString text = first.title.value_or(first.milestone.value_or(QString()));
    // A text of exactly 90 stays whole, while one of 91 becomes 87 characters plus the ellipsis,
    // 88 in all.
    if (text.size() > kSummaryLimit) {
        text = text.left(87) + QStringLiteral("…");
    }
    return text;
}

QString capitalised(const QString& text) {
    if (text.isEmpty()) {
        return text;
    }
    return text.left(1).toUpper() + text.mid(1);
}

QString perSqftText(double value) {
    // Goes through an integer because QString::number on a double would switch to exponent form
    // for large values.
    return QStringLiteral("AED ") +
           QString::number(checked_integer::clamped<qint64>(value, checked_integer::Rounding::nearest));
}

StatusBadge statusBadge(const QString& status) {
    const QString lower = status.toLower();
    StatusBadge badge;
    badge.tone = static_cast<int>(map_shared::getStatusColor(lower));
    // Known is derived from the tone: a status for which getStatusColor answers grey counts as
    // unknown and keeps its lower-cased text.
    badge.known = badge.tone != static_cast<int>(map_shared::MapStatusTone::grey);
    badge.text = badge.known ? map_shared::statusLabel(lower) : lower;
    return badge;
}

QString percentText(double progress, bool unknown) {
    if (unknown) {
        return QStringLiteral("…");
    }
    // 0.456 becomes 45.6 and rounds to 46%.
    return QString::number(std::lround(progress * 100)) + u'%';
}

std::pair<double, bool> downloadProgress(std::int64_t received, std::int64_t total) {
    // A total of zero or less means the size is unknown, and returning here also keeps the
    // division below from a zero divisor.
    if (total < 1) {
        return {0.0, true};
    }
    return {static_cast<double>(received) / static_cast<double>(total), false};
}

QString chipLabel(const QString& label, int count) {
    return count >= 1 ? label + QStringLiteral("  ") + QString::number(count) : label;
}

QStringList toggled(const QStringList& set, const QString& value) {
    QStringList next = set;
    if (next.contains(value)) {
        // removeAll also drops repeated entries, so one toggle is enough to clear the value. The
        // comparison is case-sensitive.
        next.removeAll(value);
    } else {
        next.append(value);
    }
    return next;
}

FacetOptions filteredChips(const FacetOptions& options, const QString& search, const QStringList& selected) {
    const QString needle = search.trimmed().toLower();
    FacetOptions shown;
    for (const FacetOption& option : options) {
        // The limit applies to the matches alone; selected values are added afterwards, so 40
        // matches and 2 other selected values give 42 chips.
        if (static_cast<int>(shown.size()) >= kChipLimit) {
            break;
        }
        if (needle.isEmpty() || option.value.toLower().contains(needle)) {
            shown.push_back(option);
        }
    }
    for (const QString& value : selected) {
        // Looks in shown, not in options, so a selected value hidden by the search or the limit
        // comes back and can still be deselected. Its count of 0 makes chipLabel show the label
        // alone.
        const bool present = std::any_of(shown.begin(), shown.end(),
                                         [&value](const FacetOption& option) { return option.value == value; });
        if (!present) {
            shown.insert(shown.begin(), FacetOption{value, 0});
        }
    }
    return shown;
}

// The remove functions work on the filters passed to them, not on the ones the chips were built
// from. For set values they use toggled, so those filters must still hold the value; otherwise it
// would be added.
std::vector<ActiveChip> activeChips(const FiltersV2& filters) {
    std::vector<ActiveChip> chips;
    const auto whole = [](std::optional<double> value) {
        return value ? QString::number(
                           checked_integer::clamped<qint64>(*value, checked_integer::Rounding::nearest))
                     : QString();
    };
    // One end is enough for a chip, and the open end reads "0" or "Any". Both ends share the chip
    // and its removal.
    if (filters.minPrice || filters.maxPrice) {
        const QString min = filters.minPrice ? map_shared::formatMoneyCompact(filters.minPrice) : QStringLiteral("0");
        const QString max = filters.maxPrice ? map_shared::formatMoneyCompact(filters.maxPrice) : QStringLiteral("Any");
        chips.push_back({min + QStringLiteral(" – ") + max + QStringLiteral(" AED"), [](const FiltersV2& f) {
                             return f.copyWith({.minPrice = std::nullopt, .maxPrice = std::nullopt});
                         }});
    }
    if (filters.minPpsf || filters.maxPpsf) {
        const QString min = filters.minPpsf ? whole(filters.minPpsf) : QStringLiteral("0");
        const QString max = filters.maxPpsf ? whole(filters.maxPpsf) : QStringLiteral("Any");
        chips.push_back({QStringLiteral("PPSF ") + min + QStringLiteral(" – ") + max, [](const FiltersV2& f) {
                             return f.copyWith({.minPpsf = std::nullopt, .maxPpsf = std::nullopt});
                         }});
    }
    for (const QString& status : filters.statuses) {
        // status is captured by value because the chip outlives the loop and may outlive the
        // filters.
        chips.push_back({map_shared::statusLabel(status), [status](const FiltersV2& f) {
                             return f.copyWith({.statuses = toggled(f.statuses, status)});
                         }});
    }
    // The set groups in their order, each value removed from its own set.
    using Member = QStringList FiltersV2::*;
    // A row must name the same set in both structs: the value is read through the first pointer
    // and written through the second. The order of the rows is the order of the chips.
    const std::pair<Member, std::optional<QStringList> FiltersV2Changes::*> groups[] = {
        {&FiltersV2::emirates, &FiltersV2Changes::emirates},     {&FiltersV2::areas, &FiltersV2Changes::areas},
        {&FiltersV2::developers, &FiltersV2Changes::developers}, {&FiltersV2::unitTypes, &FiltersV2Changes::unitTypes},
        {&FiltersV2::unitLayouts, &FiltersV2Changes::unitLayouts}, {&FiltersV2::ownership, &FiltersV2Changes::ownership},
    };
    for (const auto& [member, change] : groups) {
        for (const QString& value : filters.*member) {
            chips.push_back({value, [member, change, value](const FiltersV2& f) {
                                 FiltersV2Changes changes;
                                 // Sets a single field of the changes and leaves the others at
                                 // their defaults.
                                 changes.*change = toggled(f.*member, value);
                                 return f.copyWith(changes);
                             }});
        }
    }
    if (filters.handoverFrom || filters.handoverTo) {
        chips.push_back({QStringLiteral("Handover ") + map_shared::formatDateRange(filters.handoverFrom, filters.handoverTo),
                         [](const FiltersV2& f) {
                             return f.copyWith({.handoverFrom = std::nullopt, .handoverTo = std::nullopt});
                         }});
    }
    if (filters.hasBrochure) {
        chips.push_back({QStringLiteral("Has brochure"),
                         [](const FiltersV2& f) { return f.copyWith({.hasBrochure = false}); }});
    }
    if (filters.hasPaymentPlan) {
        chips.push_back({QStringLiteral("Has payment plan"),
                         [](const FiltersV2& f) { return f.copyWith({.hasPaymentPlan = false}); }});
    }
    return chips;
}

}  // namespace map_v2
