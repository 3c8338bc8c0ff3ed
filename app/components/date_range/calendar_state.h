// The date-range calendar's state: the six-week grid from the week's first day, month navigation, range taps.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QStringView>

#include <optional>

class CalendarState {
public:
    // Opens on `today`'s month; the presets become the range when given. Week rows start on
    // `firstDayOfWeek` (the picker's on Monday, in both languages).
    CalendarState(QDateTime firstSelectable, QDateTime lastSelectable, std::optional<QDate> presetStart,
                  std::optional<QDate> presetEnd, QDate today, Qt::DayOfWeek firstDayOfWeek = Qt::Monday);

    // The 42 days of the month of `month` in reading order: from the `firstDay` on or before the 1st.
    [[nodiscard]] static QList<QDate> gridFor(QDate month, Qt::DayOfWeek firstDay = Qt::Monday);
    [[nodiscard]] Qt::DayOfWeek firstDayOfWeek() const { return m_firstDayOfWeek; }

    [[nodiscard]] const QList<QDate>& visibleDays() const { return m_visibleDays; }
    [[nodiscard]] QDate shownMonth() const { return m_shownMonth; }
    [[nodiscard]] std::optional<QDate> rangeStart() const { return m_rangeStart; }
    [[nodiscard]] std::optional<QDate> rangeEnd() const { return m_rangeEnd; }
    [[nodiscard]] QDate today() const { return m_today; }

    void showPreviousMonth();
    void showNextMonth();

    // Whether a tap on the day counts: strictly after first − 24 h and strictly before last + 24 h.
    [[nodiscard]] bool selectable(QDate day) const;
    // Applies one tap; returns the complete range to report, or none while an end is unset. Taps on
    // days that are not selectable change nothing.
    std::optional<std::pair<QDate, QDate>> tap(QDate day);

    [[nodiscard]] bool isStartOrEnd(QDate day) const;
    // Strictly between the two ends of a complete range.
    [[nodiscard]] bool isInside(QDate day) const;
    // The band behind a day: shown for a complete range's ends and the days between; its start and
    // end sides (in reading order: left and right in English, right and left in Arabic) are closed
    // (rounded, with a margin) at the range's ends and at the ends of a week row.
    struct Band {
        bool shown = false;
        bool roundedStart = false;
        bool roundedEnd = false;
    };
    [[nodiscard]] Band bandFor(QDate day) const;
    // Days before today are greyed.
    [[nodiscard]] bool isPast(QDate day) const { return day < m_today; }

private:
    QDateTime m_first;
    QDateTime m_last;
    QDate m_today;
    QDate m_shownMonth;
    Qt::DayOfWeek m_firstDayOfWeek;
    QList<QDate> m_visibleDays;
    std::optional<QDate> m_rangeStart;
    std::optional<QDate> m_rangeEnd;
};

namespace date_range {
// The picker's texts are English in both languages of the application (United States forms).
// "EEE, dd MMM" ("Mon, 01 Jun"), or "--/-- " for no date.
[[nodiscard]] QString headerText(const std::optional<QDate>& date);
// "MMMM, yyyy" ("June, 2026").
[[nodiscard]] QString monthTitle(QDate month);
// "Mon" … "Sun".
[[nodiscard]] QString weekdayName(QDate day);

// A typed date: "yyyy-mm-dd" (month and day of one or two digits; Arabic-Indic and Persian digits read
// as ASCII ones), blanks around it ignored; none for any other text or a day that does not exist.
[[nodiscard]] std::optional<QDate> parseTypedDate(QStringView text);
// The yyyy-MM-dd form a typed field shows for a date.
[[nodiscard]] QString typedDateText(QDate date);

// Two typed ends checked against the selectable days (first to last, both included): the range when
// both are dates within them and the end is not before the start; otherwise the English text of the
// first problem ("" while a field is still empty).
struct TypedRange {
    std::optional<std::pair<QDate, QDate>> range;
    QString error;
};
[[nodiscard]] TypedRange typedRange(QStringView from, QStringView to, QDate first, QDate last);
}  // namespace date_range
