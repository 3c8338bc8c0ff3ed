// The second-generation map's rules without a window.
#include "screens/maps/v2/map_v2_rules.h"

#include "services/maps/map_shared_format.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace map_v2 {

double clampZoom(double zoom) {
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

double flightEndZoom(double currentZoom, std::optional<double> givenZoom) {
    if (givenZoom) {
        return *givenZoom;
    }
    return currentZoom < 13.0 ? 14.5 : currentZoom;
}

double zoomStep(double currentZoom, double step) {
    return clampZoom(currentZoom + step);
}

std::optional<Flight> clusterFlight(const LatLngBounds& bounds, double currentZoom) {
    const LatLng centre = bounds.center();
    if (!std::isfinite(centre.lat) || !std::isfinite(centre.lng)) {
        return std::nullopt;
    }
    return Flight{centre, clampZoom(currentZoom + 1.6)};
}

double easeInOutCubic(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}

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
    return QString::number(count / 1000.0, 'f', 1) + u'k';
}

QString shortName(const QString& name) {
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QString stripped = name;
    stripped.remove(quoted);
    stripped = stripped.trimmed();
    return stripped.isEmpty() ? name : stripped;
}

QString pillLabel(const projects::Project& project) {
    return project.minPrice ? map_shared::formatMoneyCompact(project.minPrice) : shortName(project.name);
}

QStringList markerIds(const QStringList& keys) {
    QStringList ids;
    ids.reserve(keys.size());
    QHash<QString, int> seen;
    for (const QString& key : keys) {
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
    return joinMeta({project.developerName.value_or(QString()), project.districtName.value_or(QString())});
}

QString moreOnMap(int visibleCount) {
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
    QString text = first.title.value_or(first.milestone.value_or(QString()));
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
    return QStringLiteral("AED ") + QString::number(static_cast<qint64>(std::llround(value)));
}

StatusBadge statusBadge(const QString& status) {
    const QString lower = status.toLower();
    StatusBadge badge;
    badge.tone = static_cast<int>(map_shared::getStatusColor(lower));
    badge.known = badge.tone != static_cast<int>(map_shared::MapStatusTone::grey);
    badge.text = badge.known ? map_shared::statusLabel(lower) : lower;
    return badge;
}

QString percentText(double progress, bool unknown) {
    if (unknown) {
        return QStringLiteral("…");
    }
    return QString::number(std::lround(progress * 100)) + u'%';
}

std::pair<double, bool> downloadProgress(std::int64_t received, std::int64_t total) {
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
        next.removeAll(value);
    } else {
        next.append(value);
    }
    return next;
}

std::vector<ChipOption> filteredChips(const std::vector<ChipOption>& options, const QString& search,
                                      const QStringList& selected) {
    const QString needle = search.trimmed().toLower();
    std::vector<ChipOption> shown;
    for (const ChipOption& option : options) {
        if (static_cast<int>(shown.size()) >= kChipLimit) {
            break;
        }
        if (needle.isEmpty() || option.value.toLower().contains(needle)) {
            shown.push_back(option);
        }
    }
    for (const QString& value : selected) {
        const bool present = std::any_of(shown.begin(), shown.end(),
                                         [&value](const ChipOption& option) { return option.value == value; });
        if (!present) {
            shown.insert(shown.begin(), ChipOption{value, 0});
        }
    }
    return shown;
}

PriceSlider priceSlider(std::optional<double> upper, std::optional<double> min, std::optional<double> max,
                        bool money) {
    PriceSlider slider;
    slider.bound = upper && *upper > 0 ? *upper : 1.0;
    slider.start = std::clamp(min.value_or(0.0), 0.0, slider.bound);
    slider.end = std::clamp(max.value_or(slider.bound), 0.0, slider.bound);
    if (!min && !max) {
        slider.label = QStringLiteral("Any");
        slider.dim = true;
        return slider;
    }
    const auto text = [money](double value) {
        return money ? map_shared::formatMoneyCompact(value) : QString::number(static_cast<qint64>(std::llround(value)));
    };
    slider.label = text(slider.start) + QStringLiteral(" — ") + (max ? text(slider.end) : QStringLiteral("Any"));
    slider.dim = false;
    return slider;
}

std::pair<std::optional<double>, std::optional<double>> sliderReport(double start, double end, double bound) {
    std::optional<double> min;
    std::optional<double> max;
    if (start > 0) {
        min = start;
    }
    if (end < bound) {
        max = end;
    }
    return {min, max};
}

double sliderValue(int step, double bound) {
    return bound * std::clamp(step, 0, 100) / 100.0;
}

int sliderStep(double value, double bound) {
    return bound > 0 ? static_cast<int>(std::lround(std::clamp(value / bound, 0.0, 1.0) * 100)) : 0;
}

dart::DartDateTime yearStart(int year) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, 1, 1), QTime(0, 0)));
}

dart::DartDateTime yearEnd(int year) {
    return dart::DartDateTime::fromQDateTime(QDateTime(QDate(year, 12, 31), QTime(0, 0)));
}

QList<int> handoverYears(int currentYear) {
    QList<int> years;
    for (int i = 0; i < kHandoverYears; ++i) {
        years.append(currentYear + i);
    }
    return years;
}

bool yearSelected(int year, const Date& from, const Date& to) {
    if (!from && !to) {
        return false;
    }
    const dart::DartDateTime lower = from.value_or(yearStart(1900));
    const dart::DartDateTime upper = to.value_or(yearStart(2999));
    return !yearEnd(year).isBefore(lower) && !yearStart(year).isAfter(upper);
}

std::pair<Date, Date> tapYear(int year, const Date& from, const Date& to) {
    if (!from && !to) {
        return {yearStart(year), yearEnd(year)};
    }
    const int fromYear = from ? from->year() : year;
    const int toYear = to ? to->year() : year;
    if (fromYear == year && toYear == year) {
        return {std::nullopt, std::nullopt};
    }
    if (year < fromYear) {
        return {yearStart(year), to};
    }
    if (year > toYear) {
        return {from, yearEnd(year)};
    }
    return {yearStart(year), yearEnd(year)};
}

}  // namespace map_v2
