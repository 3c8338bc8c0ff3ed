// The classic filter tabs' rules.
#include "screens/maps/filters/filter_tab_rules.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace maps::filter_rules {
namespace {

// Turns what the user taps, types or drags into filter values, and values back into text. Chips
// are compared through one lower-cased, trimmed key; both parsers strip commas first, and
// wholeText writes plain digits that parseWhole can read back. Only toggleStatus and
// normalizeMinMax change their arguments; the other functions return new values. What depends on
// the year takes the moment as an argument and reads it in local time, so nothing here asks the
// clock.
QString key(const QString& text) { return text.trimmed().toLower(); }

// Trims after the commas are gone, so a space left beside a leading or trailing comma goes too.
// Spaces between digits stay and make the parsers give none.
QString withoutCommas(const QString& text) {
    QString out = text;
    out.remove(QLatin1Char(','));
    return out.trimmed();
}

// Goes through localMidnight, as a picked date does, so a preset's ends and the same days picked
// by hand are built alike and can be compared.
dart::DartDateTime localDate(int year, int month, int day) { return localMidnight(QDate(year, month, day)); }

}  // namespace

bool chipSelected(const QStringList& selection, const QString& option) {
    const QString wanted = key(option);
    return std::any_of(selection.begin(), selection.end(), [&](const QString& s) { return key(s) == wanted; });
}

QStringList toggleChip(const QStringList& selection, const QString& option) {
    // Toggling "Gym" in {"Pool", "gym "} gives {"Pool"}; toggling it again gives {"Pool", "Gym"},
    // in the option's own spelling.
    const bool selected = !chipSelected(selection, option);
    const QString wanted = key(option);
    QStringList next;
    for (const QString& entry : selection) {
        if (key(entry) != wanted) {
            next.append(entry);
        }
    }
    if (selected) {
        next.append(option);
    }
    return next;
}

std::optional<QString> toggleSingle(const std::optional<QString>& value, const QString& option) {
    // An exact comparison, unlike the chips' key: a stored "freehold" is replaced by "Freehold",
    // not cleared.
    if (value == option) {
        return std::nullopt;
    }
    return option;
}

QList<StatusOption> statusOptions() {
    return {{QStringLiteral("available"), QStringLiteral("Available")},
            {QStringLiteral("launch"), QStringLiteral("Launch")},
            {QStringLiteral("sold_out"), QStringLiteral("Sold out")}};
}

void toggleStatus(projects::ProjectFilters& filters, const QString& value) {
    const bool selected = !filters.statuses.contains(value);
    // Removes repeats of the value as well; a newly chosen one goes to the end, so the list keeps
    // the order of choice.
    filters.statuses.removeAll(value);
    if (selected) {
        filters.statuses.append(value);
    }
    filters.syncStatusFromList();
}

bool soldOutSwitchOn(const projects::ProjectFilters& filters) {
    return filters.includeSoldOut || filters.statuses.contains(QStringLiteral("sold_out"));
}

bool soldOutSwitchEnabled(const projects::ProjectFilters& filters) {
    // While "sold_out" is a chosen status the switch is held on and cannot be moved; otherwise
    // includeSoldOut alone decides.
    return !filters.statuses.contains(QStringLiteral("sold_out"));
}

std::optional<double> parseWhole(const QString& text) {
    const QString plain = withoutCommas(text);
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (plain.isEmpty() || !whole.match(plain).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

std::optional<double> parseDecimal(const QString& text) {
    const QString plain = withoutCommas(text);
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (plain.isEmpty() || !number.match(plain).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

QString wholeText(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) {
        return {};
    }
    // The 'f' format keeps large values out of exponent form: the default would write 1500000 as
    // "1.5e+06".
    return QString::number(std::round(*value), 'f', 0);
}

bool normalizeMinMax(std::optional<double>& min, std::optional<double>& max) {
    if (min && max && *min > *max) {
        std::swap(min, max);
        return true;
    }
    return false;
}

double RangeSlider::thumb(double value) const { return std::clamp(value, 0.0, max); }

// With the price slider's step of 250,000, a value of 1,370,000 is 5.48 steps, rounds to 5 and
// gives 1,250,000. Needs a max above 0, as the value is divided by the step.
double RangeSlider::snap(double value) const { return std::round(std::round(thumb(value) / step()) * step()); }

QList<HandoverPreset> handoverPresets(const dart::DartDateTime& now) {
    const int year = now.toLocal().year();
    return {
        {QStringLiteral("Ready now"), std::nullopt, now},
        {QString::number(year), localDate(year, 1, 1), localDate(year, 12, 31)},
        {QString::number(year + 1), localDate(year + 1, 1, 1), localDate(year + 1, 12, 31)},
        {QString::number(year + 2) + QStringLiteral("+"), localDate(year + 2, 1, 1), std::nullopt},
    };
}

std::optional<QString> quarterText(const std::optional<dart::DartDateTime>& date) {
    if (!date) {
        return std::nullopt;
    }
    // Integer division groups the months by three: August gives (8 - 1) / 3 + 1 = 3, so "Q3".
    return QStringLiteral("Q%1 %2").arg((date->month() - 1) / 3 + 1).arg(date->year());
}

QDate pickerFirstDate(const dart::DartDateTime& now) { return {now.toLocal().year() - 5, 1, 1}; }

QDate pickerLastDate(const dart::DartDateTime& now) { return {now.toLocal().year() + 15, 1, 1}; }

dart::DartDateTime localMidnight(const QDate& date) {
    return dart::DartDateTime::fromQDateTime(QDateTime(date, QTime(0, 0), Qt::LocalTime));
}

QStringList pickerMatches(const QStringList& options, const QString& query) {
    const QString wanted = query.toLower();
    QStringList out;
    for (const QString& option : options) {
        // An empty query is contained in every text, so it lists all options.
        if (option.toLower().contains(wanted)) {
            out.append(option);
        }
    }
    return out;
}

QString pickerTitle(const QString& title) { return QStringLiteral("Select ") + title; }

QString pickerHint(const QString& title) {
    return QStringLiteral("Search ") + title.toLower() + QStringLiteral("…");
}

int pickerOpenHeight(int windowHeight) {
    return qRound(windowHeight * 0.7);
}

int pickerDraggedHeight(int windowHeight, int startHeight, int draggedDown) {
    // For a window 1000 high, opened at 700: dragging down by 400 stops at 400, and dragging up by
    // 300 (a negative draggedDown) stops at 920.
    return std::clamp(startHeight - draggedDown, qRound(windowHeight * 0.4), qRound(windowHeight * 0.92));
}

}  // namespace maps::filter_rules
