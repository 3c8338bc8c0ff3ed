// The date-range picker: a month calendar with range taps, "From"/"To" header, Cancel and Apply.
#pragma once

#include "components/date_range/calendar_state.h"

#include <QWidget>

#include <functional>
#include <memory>

class GlassTextField;
class QLabel;

// How the picker asks: an optional help line over the range and typed entry in place of the calendar
// (two "yyyy-mm-dd" fields, for large text where a month grid no longer fits).
struct DateRangePickerOptions {
    QString helpText;  // already translated; none when empty
    bool typedEntry = false;
};

// The month grid with its navigation; reports a range only when both ends are set.
class CustomCalendar final : public QWidget {
    Q_OBJECT
public:
    CustomCalendar(QDateTime first, QDateTime last, std::optional<QDate> presetStart, std::optional<QDate> presetEnd,
                   QColor accent, QWidget* parent = nullptr);
    [[nodiscard]] CalendarState& state() { return *m_state; }
    // Taps a day as the user would (the day must be on the grid).
    void tapDay(QDate day);
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void rangeChanged(QDate start, QDate end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    [[nodiscard]] QRectF cellRect(int index) const;
    [[nodiscard]] double headerHeight() const { return 90; }
    std::unique_ptr<CalendarState> m_state;
    QColor m_accent;
};

// The picker page's card: header with the last complete range, the calendar, Cancel and Apply.
// Apply stays disabled until the calendar has reported a complete range.
class FrameAnimation;

class CustomDateRangePicker final : public QWidget {
    Q_OBJECT
public:
    using Apply = std::function<void(QDate start, QDate end)>;
    CustomDateRangePicker(QDateTime first, QDateTime last, std::optional<QDate> presetStart,
                          std::optional<QDate> presetEnd, Apply onApply, std::function<void()> onCancel,
                          QWidget* parent = nullptr, DateRangePickerOptions options = {});
    // Null in typed entry.
    [[nodiscard]] CustomCalendar* calendar() const { return m_calendar; }
    // The typed fields (null with the calendar) and the line that says what is wrong with them.
    [[nodiscard]] GlassTextField* fromField() const { return m_fromField; }
    [[nodiscard]] GlassTextField* toField() const { return m_toField; }
    [[nodiscard]] QLabel* typedError() const { return m_typedError; }
    [[nodiscard]] QLabel* helpLabel() const { return m_help; }
    [[nodiscard]] QString fromText() const;
    [[nodiscard]] QString toText() const;
    [[nodiscard]] bool canApply() const { return m_start && m_end; }
    // The entrance, started forward when the picker is made.
    [[nodiscard]] const FrameAnimation* entrance() const { return m_entrance; }
    void apply();
    void cancel();

Q_SIGNALS:
    void closed();

private:
    void refresh();
    void typed();
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    Apply m_onApply;
    std::function<void()> m_onCancel;
    CustomCalendar* m_calendar = nullptr;
    GlassTextField* m_fromField = nullptr;
    GlassTextField* m_toField = nullptr;
    QLabel* m_typedError = nullptr;
    QLabel* m_help = nullptr;
    QDate m_firstDay;
    QDate m_lastDay;
    QLabel* m_from;
    QLabel* m_to;
    QWidget* m_applyButton;
    FrameAnimation* m_entrance = nullptr;
};

namespace date_range {
// The picker's accent: the selection, the range band, the weekday names, the days from today on.
inline constexpr QRgb kAccent = 0xFFFF5A1F;
}  // namespace date_range

// Opens the picker on a page of its own over the window of `parent` (a modal layer) and returns at
// once; Apply hands over the range, a tap beside the card or Escape closes it without an answer.
void showCustomDateRangePicker(QWidget* parent, std::optional<QDate> presetEnd, QDateTime last, QDateTime first,
                               CustomDateRangePicker::Apply onApply, std::function<void()> onCancel,
                               std::optional<QDate> presetStart, DateRangePickerOptions options = {});
