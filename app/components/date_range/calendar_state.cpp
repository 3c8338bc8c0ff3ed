// The date-range calendar's state: the six-week grid from the week's first day, month navigation, range taps.
#include "components/date_range/calendar_state.h"

#include <QLocale>

// Turns taps on a six-week grid into a date range, and parses, checks and formats the dates the
// picker shows or takes as typed text. The constructor sets the shown month before building the
// grid from it, and the two navigation methods rebuild the grid whenever that month changes. A tap
// moves the optional range ends, and the band, end and inside queries then read those same ends
// for painting. The free functions at the end keep no state, so typed entry works without a
// calendar.
CalendarState::CalendarState(QDateTime firstSelectable, QDateTime lastSelectable, std::optional<QDate> presetStart,
                             std::optional<QDate> presetEnd, QDate today, Qt::DayOfWeek firstDayOfWeek)
    : m_first(std::move(firstSelectable)), m_last(std::move(lastSelectable)), m_today(today), m_shownMonth(today),
      m_firstDayOfWeek(firstDayOfWeek) {
    m_visibleDays = gridFor(m_shownMonth, m_firstDayOfWeek);
    if (presetStart) {
        m_rangeStart = presetStart;
    }
    if (presetEnd) {
        m_rangeEnd = presetEnd;
    }
}

QList<QDate> CalendarState::gridFor(QDate month, Qt::DayOfWeek firstDay) {
    // The anchor is the previous month's last day; the lead days end with it unless the month's 1st
    // is itself the week's first day.
    const QDate anchor = QDate(month.year(), month.month(), 1).addDays(-1);
    // Adding 7 keeps the remainder from going negative. With Monday first, July 2026 has the
    // anchor Tuesday 30 June: (2 - 1 + 1 + 7) % 7 = 2 lead days, 29 and 30 June. For June 2026 the
    // anchor is a Sunday and the lead is 0.
    const int lead = (anchor.dayOfWeek() - int(firstDay) + 1 + 7) % 7;
    QList<QDate> days;
    days.reserve(42);
    for (int i = lead - 1; i >= 0; --i) {
        days.append(anchor.addDays(-i));
    }
    // Counting on from the anchor fills the grid to exactly 42 days; for July 2026 that is 40
    // more, 1 July to 9 August.
    for (int i = 1; i <= 42 - lead; ++i) {
        days.append(anchor.addDays(i));
    }
    return days;
}

void CalendarState::showPreviousMonth() {
    // Stepping from the 1st avoids the clamping of addMonths on days a shorter month lacks.
    const QDate first(m_shownMonth.year(), m_shownMonth.month(), 1);
    m_shownMonth = first.addMonths(-1);
    m_visibleDays = gridFor(m_shownMonth, m_firstDayOfWeek);
}

void CalendarState::showNextMonth() {
    // The last day of the next month.
    const QDate first(m_shownMonth.year(), m_shownMonth.month(), 1);
    // From any day in June: 1 June plus two months is 1 August, and one day back is 31 July.
    m_shownMonth = first.addMonths(2).addDays(-1);
    m_visibleDays = gridFor(m_shownMonth, m_firstDayOfWeek);
}

bool CalendarState::selectable(QDate day) const {
    const QDateTime midnight(day, QTime(0, 0));
    // Both bounds are strict. If the first moment is 15:00 on the 10th, the lower bound is 15:00
    // on the 9th, so midnight of the 10th passes and midnight of the 9th does not.
    return midnight > m_first.addSecs(-24 * 3600) && midnight < m_last.addSecs(24 * 3600);
}

std::optional<std::pair<QDate, QDate>> CalendarState::tap(QDate d) {
    if (!selectable(d)) {
        return std::nullopt;
    }
    auto sameDayMonth = [](QDate a, QDate b) { return a.day() == b.day() && a.month() == b.month(); };
    // The first matching branch decides: set a missing start, then a missing end, else clear the
    // end that was tapped. With both ends set, a tap elsewhere matches none of them and is left to
    // the widening below.
    if (!m_rangeStart) {
        m_rangeStart = d;
    } else if (d != *m_rangeStart && !m_rangeEnd) {
        m_rangeEnd = d;
    } else if (sameDayMonth(d, *m_rangeStart)) {
        m_rangeStart.reset();
    } else if (m_rangeEnd && sameDayMonth(d, *m_rangeEnd)) {
        m_rangeEnd.reset();
    }
    // A lone end becomes the start, so a single chosen day is always held in the start and the
    // next tap can fill the end.
    if (!m_rangeStart && m_rangeEnd) {
        m_rangeStart = m_rangeEnd;
        m_rangeEnd.reset();
    }
    if (m_rangeStart && m_rangeEnd) {
        // The second tap may fall before the first: 10 then 5 June is stored as 5 to 10 June.
        if (!(*m_rangeEnd > *m_rangeStart)) {
            std::swap(m_rangeStart, m_rangeEnd);
        }
        // With 5 to 10 June set, a tap on the 12th moves the end to the 12th. A tap on the 7th
        // changes nothing, yet the range is returned again.
        if (d < *m_rangeStart) {
            m_rangeStart = d;
        }
        if (d > *m_rangeEnd) {
            m_rangeEnd = d;
        }
        return std::make_pair(*m_rangeStart, *m_rangeEnd);
    }
    return std::nullopt;
}

bool CalendarState::isStartOrEnd(QDate day) const {
    return (m_rangeStart && day == *m_rangeStart) || (m_rangeEnd && day == *m_rangeEnd);
}

bool CalendarState::isInside(QDate day) const {
    return m_rangeStart && m_rangeEnd && day > *m_rangeStart && day < *m_rangeEnd;
}

CalendarState::Band CalendarState::bandFor(QDate day) const {
    Band band;
    if (!m_rangeStart || !m_rangeEnd) {
        return band;
    }
    band.shown = isStartOrEnd(day) || isInside(day);
    auto sameDayMonth = [](QDate a, QDate b) { return a.day() == b.day() && a.month() == b.month(); };
    // The weekday before the first one, in Qt's 1 to 7 numbering: Monday gives (1 + 5) % 7 + 1 =
    // 7, Sunday gives 6.
    const int lastDay = (int(m_firstDayOfWeek) + 5) % 7 + 1;
    band.roundedStart = sameDayMonth(day, *m_rangeStart) || day.dayOfWeek() == int(m_firstDayOfWeek);
    band.roundedEnd = sameDayMonth(day, *m_rangeEnd) || day.dayOfWeek() == lastDay;
    return band;
}

namespace date_range {
namespace {

QLocale english() {
    // A fixed locale keeps the names independent of the application's default one.
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

}  // namespace

QString headerText(const std::optional<QDate>& date) {
    if (!date) {
        return QStringLiteral("--/-- ");
    }
    return english().toString(*date, QStringLiteral("ddd, dd MMM"));
}

std::optional<QDate> parseTypedDate(QStringView text) {
    QString ascii;
    for (const QChar c : text.trimmed()) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669) {
            ascii.append(QChar(u'0' + (u - 0x0660)));
        } else if (u >= 0x06F0 && u <= 0x06F9) {
            ascii.append(QChar(u'0' + (u - 0x06F0)));
        } else {
            ascii.append(c);
        }
    }
    const QStringList parts = ascii.split(QLatin1Char('-'));
    // split keeps empty parts, so "2026--5" also yields three and must be rejected here. The
    // length limits also keep the numbers small enough for toInt.
    if (parts.size() != 3 || parts[0].size() != 4 || parts[1].isEmpty() || parts[1].size() > 2 || parts[2].isEmpty() ||
        parts[2].size() > 2) {
        return std::nullopt;
    }
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        for (const QChar c : parts[i]) {
            // Checked before toInt, which would accept a sign or blanks, as in "+5".
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return std::nullopt;
            }
        }
        numbers[i] = parts[i].toInt();
    }
    const QDate date(numbers[0], numbers[1], numbers[2]);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

QString typedDateText(QDate date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

TypedRange typedRange(QStringView from, QStringView to, QDate first, QDate last) {
    // A half-filled form is not an error yet, so it gives neither a range nor a text.
    if (from.trimmed().isEmpty() || to.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<QDate> start = parseTypedDate(from);
    const std::optional<QDate> end = parseTypedDate(to);
    if (!start || !end) {
        return {std::nullopt, QStringLiteral("Enter a valid date (YYYY-MM-DD).")};
    }
    // Each end is tested against both limits because the order of the two is not known yet; a
    // start after the last day is reported as out of range even when the end lies before it.
    if (*start < first || *end > last || *start > last || *end < first) {
        return {std::nullopt, QStringLiteral("Date out of range.")};
    }
    if (*end < *start) {
        return {std::nullopt, QStringLiteral("The end date is before the start date.")};
    }
    return {std::make_pair(*start, *end), QString()};
}

QString monthTitle(QDate month) {
    return english().toString(month, QStringLiteral("MMMM, yyyy"));
}

QString weekdayName(QDate day) {
    return english().toString(day, QStringLiteral("ddd"));
}

}  // namespace date_range
