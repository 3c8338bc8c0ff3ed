// The classic filter panel's six tab views.
#include "screens/maps/filters/filter_tabs.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/filters/filter_tab_rules.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/dart_values.h"

#include <QCalendarWidget>
#include <QCoro/QCoroSignal>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSlider>
#include <QVBoxLayout>

namespace maps {
namespace {

// Builds the tab pages that edit one ProjectFilters draft handed in by reference, which therefore
// has to outlive them. In most handlers a user's action writes the draft first, then refresh()
// sets the widgets from the draft, and last changed() tells the owner; single number fields skip
// the refresh. Widgets are matched to draft members by index or by pointer to member, so the
// orders in which they are created and refreshed must agree. The handover tab waits for its date
// picker in a coroutine, during which the tab may be destroyed.
const QString kDigits = QStringLiteral("[0-9,]");
// Only the service charge fields take a decimal point, because only they are read with
// parseDecimal; in a field read with parseWhole a point would turn the whole entry into none.
const QString kDecimal = QStringLiteral("[0-9.,]");

QVBoxLayout* column(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    return layout;
}

// The row has no parent until addLayout hands it to the outer layout, which then owns it. Callers
// only fill the returned row.
QHBoxLayout* pair(QVBoxLayout* into) {
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    into->addLayout(row);
    return row;
}

// Writes the field only when its text means another value, so the user's own writing ("1,500,000")
// stays as typed.
void showNumber(QLineEdit* field, std::optional<double> value, bool caretToEnd) {
    // Compares values, not texts: "1,500,000" against 1500000 returns here and keeps its commas.
    // An empty field against a value of 0 does not match, since empty means none, so "0" is
    // written.
    if (filter_rules::parseWhole(field->text()) == value && !(value && field->text().isEmpty())) {
        return;
    }
    // setText does not emit textEdited, so writing here does not run the handlers that store typed
    // text in the draft.
    field->setText(filter_rules::wholeText(value));
    if (caretToEnd) {
        field->setCursorPosition(static_cast<int>(field->text().size()));
    }
}

// The status's own colour, read when painting: green, blue, red.
std::function<QColor()> statusColour(const QString& status) {
    // The status is captured by copy because the chip keeps this function after the caller's loop
    // variable is gone.
    return [status] {
        const KivoPalette& palette = design::palette();
        return status == QLatin1String("available") ? palette.success
               : status == QLatin1String("launch")  ? palette.info
                                                    : palette.danger;
    };
}

// One picker is shared by every handover tab of the process. It is empty until setDatePicker fills
// it, and pick() then falls back to calendarDialog. The reference is what lets setDatePicker
// assign to it.
FiltersTabHandover::DatePicker& datePicker() {
    static FiltersTabHandover::DatePicker picker;
    return picker;
}

// Shows a calendar without blocking the event loop and gives the chosen day, or none when the
// dialog is cancelled or closed. The parent widget is only used before the wait, so the code after
// co_await does not depend on it.
QCoro::Task<std::optional<QDate>> calendarDialog(QWidget* from, QDate initial, QDate first, QDate last) {
    auto* dialog = new QDialog(from != nullptr ? from->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Select date"));
    auto* layout = new QVBoxLayout(dialog);
    auto* calendar = new QCalendarWidget(dialog);
    calendar->setDateRange(first, last);
    // A draft date can lie outside the range. It then opens on the nearer end: with a range from 1
    // January 2021, a date in 2015 shows that first day. std::clamp needs first not to be after
    // last.
    calendar->setSelectedDate(std::clamp(initial, first, last));
    layout->addWidget(calendar);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog deletes itself on closing and takes the calendar with it, so the pointer is
    // checked again after the wait before the date is read.
    QPointer<QCalendarWidget> shown(calendar);
    // open() returns at once and the dialog can only finish once the event loop runs again, so
    // awaiting the signal on the next line does not come too late.
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (result != QDialog::Accepted || !shown) {
        co_return std::nullopt;
    }
    co_return shown->selectedDate();
}

}  // namespace

// ---- FilterTabView ----

FilterTabView::FilterTabView(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), m_filters(filters), m_onChanged(std::move(onChanged)) {}

// An empty callback is allowed here. RangeFields calls its own callback without such a check, so
// it must be given a real one; the tabs pass a lambda that ends in this method.
void FilterTabView::changed() {
    if (m_onChanged) {
        m_onChanged();
    }
}

// ---- Status ----

FiltersTabStatus::FiltersTabStatus(projects::ProjectFilters& filters, std::function<void()> onChanged,
                                   QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabStatus"));
    QVBoxLayout* layout = column(this);
    layout->addWidget(page_text::label(QStringLiteral("Project status"), page_text::Role::heading, this));
    auto* chips = new QWidget(this);
    auto* flow = new ChipFlowLayout(chips);
    // Chips are appended in the order of statusOptions(), and refresh() relies on that to pair
    // chip i with option i.
    for (const filter_rules::StatusOption& option : filter_rules::statusOptions()) {
        auto* chip = new SelectChip(option.label, false, chips);
        chip->setDot(statusColour(option.value));
        connect(chip, &TapControl::tapped, this, [this, value = option.value] {
            filter_rules::toggleStatus(m_filters, value);
            // One tap can alter more than its own chip, as toggling "sold_out" also turns the
            // switch on and locks it, so the whole tab is set from the draft again.
            refresh();
            changed();
        });
        m_chips.append(chip);
        flow->addWidget(chip);
    }
    layout->addWidget(chips);
    layout->addWidget(filter_kit::divider(this));
    m_soldOut = new KivoSwitchRow(QStringLiteral("Include sold out"), QStringLiteral("Show sold-out projects in results"),
                                  {}, this);
    connect(m_soldOut, &KivoSwitchRow::toggled, this, [this](bool requested) {
        m_filters.includeSoldOut = requested;
        refresh();
        changed();
    });
    layout->addWidget(m_soldOut);
    layout->addStretch(1);
    // Comes last because refresh() uses the chips and the switch, which must exist by then.
    refresh();
}

void FiltersTabStatus::refresh() {
    const QList<filter_rules::StatusOption> options = filter_rules::statusOptions();
    for (int i = 0; i < m_chips.size(); ++i) {
        m_chips[i]->setSelected(m_filters.statuses.contains(options.at(i).value));
    }
    m_soldOut->setValue(filter_rules::soldOutSwitchOn(m_filters));
    m_soldOut->setEnabled(filter_rules::soldOutSwitchEnabled(m_filters));
}

// ---- RangeFields ----

RangeFields::RangeFields(projects::ProjectFilters& filters, Spec spec, std::function<void()> onChanged,
                         QWidget* parent)
    : QWidget(parent), m_filters(filters), m_spec(std::move(spec)), m_onChanged(std::move(onChanged)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    layout->addLayout(row);
    m_min = filter_kit::numberField(m_spec.minLabel, kDigits, m_spec.icon, this, row);
    m_max = filter_kit::numberField(m_spec.maxLabel, kDigits, m_spec.icon, this, row);
    // One loop wires both ends. minEnd is copied into the handler, which uses it to choose the
    // draft member to write.
    for (QLineEdit* field : {m_min, m_max}) {
        const bool minEnd = field == m_min;
        connect(field, &QLineEdit::textEdited, this, [this, minEnd](const QString& text) {
            (m_filters.*(minEnd ? m_spec.min : m_spec.max)) = filter_rules::parseWhole(text);
            // While the user types, a field has the focus, so this leaves the texts alone and only
            // updates the slider. An entry that does not parse stores none for that end and hides
            // the slider.
            refresh();
            m_onChanged();
        });
        // The two change places only once editing ends: swapped on every keystroke, the first digit of a
        // maximum would move the minimum into the field being typed in, and the rest of the number would
        // be written after it (9,000,000 typed over a minimum of 2,000,000 would read 2,000,000,000,000).
        connect(field, &QLineEdit::editingFinished, this, [this] {
            // Fires on Enter or when the field loses the focus. Without a swap there is nothing
            // new to report, because each keystroke has already called m_onChanged.
            if (putInOrder()) {
                refresh();
                m_onChanged();
            }
        });
    }
    // The first function gives the text for one end, read from the draft at the time of the call;
    // the second receives both ends after a move.
    m_slider = new FilterRangeSlider(
        m_spec.sliderName, m_spec.sliderMax, 200,
        [this](bool startEnd) { return filter_rules::wholeText(m_filters.*(startEnd ? m_spec.min : m_spec.max)); },
        [this](double start, double end) { slid(start, end); }, this);
    layout->addWidget(m_slider);
    // Reversed ends in the draft are swapped before anything is shown, and refresh() needs the
    // slider made just above.
    putInOrder();
    rewriteFields();
    refresh();
}

// Unlike rewriteFields(), this replaces both texts unconditionally, typed commas included. It
// serves the cases where the values themselves have moved, after a swap or a slide.
void RangeFields::writeBoth() {
    m_min->setText(filter_rules::wholeText(m_filters.*m_spec.min));
    m_max->setText(filter_rules::wholeText(m_filters.*m_spec.max));
    if (m_spec.caretToEnd) {
        m_min->setCursorPosition(static_cast<int>(m_min->text().size()));
        m_max->setCursorPosition(static_cast<int>(m_max->text().size()));
    }
}

// Restores min <= max when both ends are set and tells whether it had to. A minimum of 3,000,000
// left over a maximum of 2,000,000 becomes 2000000 and 3000000, with both fields rewritten. The
// order is restored when editing ends, so during typing the draft may hold the ends reversed. An
// open end is left as it is.
bool RangeFields::putInOrder() {
    if (!filter_rules::normalizeMinMax(m_filters.*m_spec.min, m_filters.*m_spec.max)) {
        return false;
    }
    writeBoth();
    return true;
}

void RangeFields::rewriteFields() {
    showNumber(m_min, m_filters.*m_spec.min, m_spec.caretToEnd);
    showNumber(m_max, m_filters.*m_spec.max, m_spec.caretToEnd);
}

void RangeFields::refresh() {
    const std::optional<double> min = m_filters.*m_spec.min;
    const std::optional<double> max = m_filters.*m_spec.max;
    // A draft changed from outside is shown; the field being typed in keeps its text.
    if (!m_min->hasFocus() && !m_max->hasFocus()) {
        // Focus in either field holds back both, so the other end's text also waits until neither
        // has the focus.
        rewriteFields();
    }
    // The slider has a thumb for each end and cannot show an open one, so a "from" or "up to"
    // range hides it.
    const bool both = min.has_value() && max.has_value();
    m_slider->setVisible(both);
    if (both) {
        m_slider->setValues(*min, *max);
    }
}

void RangeFields::slid(double start, double end) {
    // Both ends as whole numbers: the moved one on its step, the other where its thumb stands.
    m_filters.*m_spec.min = std::round(start);
    m_filters.*m_spec.max = std::round(end);
    putInOrder();
    // putInOrder() writes the fields only when it swaps, so an ordinary slide needs this call to
    // bring the new numbers into the texts, whatever has the focus.
    writeBoth();
    m_onChanged();
}

// ---- Price ----

FiltersTabPrice::FiltersTabPrice(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabPrice"));
    QVBoxLayout* layout = column(this);
    layout->addWidget(page_text::label(QStringLiteral("Price range (AED)"), page_text::Role::heading, this));
    // The spec is filled by position: the two labels, the icon, the slider's top value, the caret
    // flag, the draft members for min and max, and the slider's name. Swapping the two members
    // would compile, as they have the same type.
    m_range = new RangeFields(m_filters,
                              {QStringLiteral("Min"), QStringLiteral("Max"), QStringLiteral("attach_money"),
                               filter_rules::kPriceSlider.max, true, &projects::ProjectFilters::minPrice,
                               &projects::ProjectFilters::maxPrice, QStringLiteral("Price range")},
                              [this] { changed(); }, this);
    layout->addWidget(m_range);
    // The layout holds the heading at 0 and the range at 1 here, so index 2 puts the hint beneath
    // the range. A widget added earlier would shift this.
    layout->insertWidget(2, page_text::label(QStringLiteral("Keep max empty for \"from\", min empty for \"up to\"."),
                                             page_text::Role::small, this, true));
    layout->addWidget(filter_kit::divider(this));
    layout->addWidget(page_text::label(QStringLiteral("Price / sqft (optional)"), page_text::Role::heading, this));
    QHBoxLayout* psf = pair(layout);
    m_minPsf = filter_kit::numberField(QStringLiteral("Min / sqft"), kDigits, {}, this, psf);
    m_maxPsf = filter_kit::numberField(QStringLiteral("Max / sqft"), kDigits, {}, this, psf);
    layout->addWidget(
        page_text::label(QStringLiteral("Minimum down payment (optional)"), page_text::Role::heading, this));
    m_down = filter_kit::numberField(QStringLiteral("Min down payment"), kDigits, {}, this, layout);
    // Pairs each single field with the draft member it edits, so that one loop can fill and
    // connect them all.
    const QList<std::pair<QLineEdit*, std::optional<double> projects::ProjectFilters::*>> fields{
        {m_minPsf, &projects::ProjectFilters::minPricePerSqft},
        {m_maxPsf, &projects::ProjectFilters::maxPricePerSqft},
        {m_down, &projects::ProjectFilters::minDownPaymentPercent}};
    for (const auto& [field, member] : fields) {
        field->setText(filter_rules::wholeText(m_filters.*member));
        // The member pointer is copied into the handler, because the loop's bindings refer to the
        // local list, which is gone once the constructor returns.
        connect(field, &QLineEdit::textEdited, this, [this, member = member](const QString& text) {
            // No refresh is needed: the field being typed in is the only widget of this tab that
            // shows the value.
            m_filters.*member = filter_rules::parseWhole(text);
            changed();
        });
    }
    layout->addStretch(1);
}

// Passes on to the range only; the single number fields are filled once, when the tab is built.
void FiltersTabPrice::refresh() { m_range->refresh(); }

// ---- Area ----

FiltersTabArea::FiltersTabArea(projects::ProjectFilters& filters, std::function<void()> onChanged, QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabArea"));
    QVBoxLayout* layout = column(this);
    layout->addWidget(page_text::label(QStringLiteral("Area range (sqft)"), page_text::Role::heading, this));
    // Has no icon and leaves the caret alone. With a top value of 20,000 and 200 divisions, one
    // slider step is 100 sqft.
    m_range = new RangeFields(m_filters,
                              {QStringLiteral("Min sqft"), QStringLiteral("Max sqft"), {}, filter_rules::kAreaSlider.max,
                               false, &projects::ProjectFilters::minArea, &projects::ProjectFilters::maxArea,
                               QStringLiteral("Area range")},
                              [this] { changed(); }, this);
    layout->addWidget(m_range);
    layout->addStretch(1);
}

void FiltersTabArea::refresh() { m_range->refresh(); }

// ---- Units ----

FiltersTabUnits::FiltersTabUnits(projects::ProjectFilters& filters, const map_shared::FilterOptions& options,
                                 std::function<void()> onChanged, QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabUnits"));
    QVBoxLayout* layout = column(this);
    // Describes one chip group; the pointer to member lets a single loop read and write four
    // different lists of the draft.
    struct Group {
        QString title;
        QString icon;
        QStringList options;
        QStringList projects::ProjectFilters::*selection;
    };
    // The order here sets the index of each group in m_groups, and the list in refresh() has to
    // follow it.
    const QList<Group> groups{
        {QStringLiteral("Unit types"), QStringLiteral("home_work"), options.unitTypes,
         &projects::ProjectFilters::unitTypes},
        {QStringLiteral("Unit layouts"), QStringLiteral("dashboard_customize"), options.unitLayouts,
         &projects::ProjectFilters::unitLayouts},
        {QStringLiteral("Finishes"), QStringLiteral("brush"), options.finishes, &projects::ProjectFilters::finishes},
        {QStringLiteral("Sale type"), QStringLiteral("sell"), options.saleTypes, &projects::ProjectFilters::saleTypes},
    };
    for (const Group& group : groups) {
        // True from the second group on, so dividers stand between groups and none comes before
        // the first.
        if (!m_groups.isEmpty()) {
            layout->addWidget(filter_kit::divider(this));
        }
        auto* chips = new FiltersMultiSelectChips(group.title, group.icon, group.options, m_filters.*group.selection,
                                                  [this, member = group.selection](QStringList selected) {
                                                      // The chips hand over their complete new selection,
                                                      // which replaces the draft's list instead of being
                                                      // merged into it.
                                                      m_filters.*member = std::move(selected);
                                                      refresh();
                                                      changed();
                                                  },
                                                  this);
        // Read before the append, so the size is this group's own index: 0 for unit types up to 3
        // for sale types.
        chips->setProperty("zeltoFilterMember", QVariant::fromValue(static_cast<int>(m_groups.size())));
        m_groups.append(chips);
        layout->addWidget(chips);
    }
    layout->addStretch(1);
}

void FiltersTabUnits::refresh() {
    // Same order as the groups in the constructor. A group added there needs an entry here too, or
    // at(i) would go out of range.
    const QList<QStringList> selections{m_filters.unitTypes, m_filters.unitLayouts, m_filters.finishes,
                                        m_filters.saleTypes};
    for (int i = 0; i < m_groups.size(); ++i) {
        m_groups[i]->setSelected(selections.at(i));
    }
}

// ---- Handover ----

class FilterDateField final : public TapControl {
public:
    // A tile showing one date, with two actions: a tap on the tile runs onPick, and its close
    // button runs onClear. It stores no date itself; setDate() is called with the draft's value
    // after each change.
    FilterDateField(const QString& label, std::function<void()> onPick, std::function<void()> onClear,
                    QWidget* parent)
        : TapControl(parent, 1.0), m_label(label) {
        setObjectName(label);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(56);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 6, 6);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(page_text::label(label, page_text::Role::label, this));
        m_text = page_text::label(QString(), page_text::Role::body, this);
        texts->addWidget(m_text);
        row->addLayout(texts, 1);
        m_clear = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Clear ") + label, 32, 18, this);
        connect(m_clear, &TapControl::tapped, this, [onClear] { onClear(); });
        row->addWidget(m_clear);
        m_calendar = filter_kit::icon(QStringLiteral("calendar_today"), this, 20);
        row->addWidget(m_calendar);
        connect(this, &TapControl::tapped, this, [onPick] { onPick(); });
    }
    // Shows the quarter, not the day: 15 August 2027 reads "Q3 2027", and no date reads "Any" in
    // the secondary colour. The close button and the calendar icon take turns, so clearing is
    // offered only when there is a date to clear. The accessible name is rebuilt as well, for
    // example "Handover from: Q3 2027".
    void setDate(const std::optional<dart::DartDateTime>& date) {
        const std::optional<QString> quarter = filter_rules::quarterText(date);
        page_text::setText(m_text, quarter.value_or(QStringLiteral("Any")));
        page_text::setColor(m_text, page_text::color(quarter ? page_text::Role::body : page_text::Role::secondary));
        m_clear->setVisible(quarter.has_value());
        m_calendar->setVisible(!quarter.has_value());
        setAccessibleName(m_label + QStringLiteral(": ") + quarter.value_or(QStringLiteral("Any")));
    }
    [[nodiscard]] QString shownText() const { return m_text->text(); }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(palette.outlineStrong, 1));
        painter.setBrush(palette.surfaceInset);
        // Drawn one pixel inside the widget's edges so that the outline and its smoothing are not
        // cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 14, 14);
    }

private:
    QString m_label;
    QLabel* m_text;
    KivoIconButton* m_clear;
    QLabel* m_calendar;
};

// Applies to every handover tab from its next pick on; an empty function brings the calendar
// dialog back.
void FiltersTabHandover::setDatePicker(DatePicker picker) { datePicker() = std::move(picker); }

FiltersTabHandover::FiltersTabHandover(projects::ProjectFilters& filters, std::function<void()> onChanged,
                                       QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabHandover"));
    QVBoxLayout* layout = column(this);
    layout->addWidget(page_text::label(QStringLiteral("Handover date"), page_text::Role::heading, this));
    // Starts as an empty row with its layout; the first refresh() creates the preset chips in it.
    m_presetRow = new QWidget(this);
    (void)new ChipFlowLayout(m_presetRow);
    layout->addWidget(m_presetRow);
    // The position of a label is the field number that date() and pick() understand, so the two
    // must be changed together.
    const QStringList labels{QStringLiteral("Handover from"), QStringLiteral("Handover to"),
                             QStringLiteral("Sales from"), QStringLiteral("Sales to")};
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < labels.size(); ++i) {
        if (i == 2) {
            layout->addWidget(filter_kit::divider(this));
            layout->addWidget(page_text::label(QStringLiteral("Start of sales"), page_text::Role::heading, this));
        }
        // Even positions start a new row, which puts "from" and "to" side by side: 0 and 1, then 2
        // and 3.
        if (i % 2 == 0) {
            row = pair(layout);
        }
        auto* field = new FilterDateField(
            labels.at(i), [this, i] { pick(i); },
            [this, i] {
                // date() returns a reference into the draft, so reset() clears the draft's own
                // value.
                date(i).reset();
                refresh();
                changed();
            },
            this);
        row->addWidget(field);
        m_dates.append(field);
    }
    layout->addStretch(1);
    refresh();
}

// Maps a field number to its draft member, in the order of the labels in the constructor. Any
// number other than 0, 1 or 2 gives the end of the sales range.
std::optional<dart::DartDateTime>& FiltersTabHandover::date(int field) {
    switch (field) {
        case 0: return m_filters.handoverFrom;
        case 1: return m_filters.handoverTo;
        case 2: return m_filters.salesStartFrom;
        default: return m_filters.salesStartTo;
    }
}

void FiltersTabHandover::refresh() {
    // The presets follow the moment of this build (the clock's year).
    const QList<filter_rules::HandoverPreset> presets = filter_rules::handoverPresets(dart::DartDateTime::now());
    // The cast relies on the constructor having given this row a ChipFlowLayout.
    auto* flow = static_cast<ChipFlowLayout*>(m_presetRow->layout());
    for (int i = 0; i < presets.size(); ++i) {
        // Chips are created on the first run only. Later runs reuse them and renew their labels,
        // so a tab left open over New Year moves on to the next years at its next refresh.
        if (i >= m_presets.size()) {
            auto* chip = new SelectChip(presets.at(i).label, false, m_presetRow);
            connect(chip, &TapControl::tapped, this, [this, i] {
                // Worked out again at the tap, so "Ready now" stores the moment of the tap and not
                // the moment the chip was made.
                const filter_rules::HandoverPreset preset =
                    filter_rules::handoverPresets(dart::DartDateTime::now()).at(i);
                m_filters.handoverFrom = preset.from;
                m_filters.handoverTo = preset.to;
                refresh();
                changed();
            });
            flow->addWidget(chip);
            m_presets.append(chip);
        }
        m_presets[i]->setLabel(presets.at(i).label);
        // "Ready now", at index 0, is never shown as selected: its end is the current moment,
        // which has moved on by the next comparison. The others light up whenever both ends match,
        // so picking 1 January and 31 December of this year by hand selects the year's chip.
        m_presets[i]->setSelected(i > 0 && m_filters.handoverFrom == presets.at(i).from &&
                                  m_filters.handoverTo == presets.at(i).to);
    }
    for (int i = 0; i < m_dates.size(); ++i) {
        m_dates[i]->setDate(date(i));
    }
}

// Runs as a coroutine that the tile's handler starts without keeping the task; the work goes on
// after the handler returns and resumes when the picker gives its answer.
QCoro::Task<void> FiltersTabHandover::pick(int field) {
    // The tab can be deleted while the picker is open. After the wait everything goes through this
    // pointer, which is null by then if the tab is gone.
    QPointer<FiltersTabHandover> self(this);
    const dart::DartDateTime now = dart::DartDateTime::now();
    const std::optional<dart::DartDateTime> current = date(field);
    // Starts the picker on the stored date's local calendar day, or on today when the field is
    // empty.
    const QDate initial = (current ? current->toLocal() : now.toLocal()).toQDateTime().date();
    const DatePicker& installed = datePicker();
    QCoro::Task<std::optional<QDate>> picking =
        installed ? installed(this, initial, filter_rules::pickerFirstDate(now), filter_rules::pickerLastDate(now))
                  : calendarDialog(this, initial, filter_rules::pickerFirstDate(now), filter_rules::pickerLastDate(now));
    const std::optional<QDate> picked = co_await std::move(picking);
    // Leaves the draft untouched and reports nothing if the tab is gone, the user cancelled, or an
    // installed picker returned an invalid date.
    if (!self || !picked || !picked->isValid()) {
        co_return;
    }
    // The field is looked up again by number after the wait, so the result goes into the draft as
    // it stands now.
    self->date(field) = filter_rules::localMidnight(*picked);
    self->refresh();
    self->changed();
}

// ---- More ----

FiltersTabMore::FiltersTabMore(projects::ProjectFilters& filters, const map_shared::FilterOptions& options,
                               std::function<void()> onChanged, QWidget* parent)
    : FilterTabView(filters, std::move(onChanged), parent) {
    setObjectName(QStringLiteral("FiltersTabMore"));
    QVBoxLayout* layout = column(this);
    // Makes the handler for an optional text member; district, developer and ownership share it.
    // The returned function keeps its own copies of this and the member pointer, so it stays
    // usable after the constructor ends.
    auto textSetter = [this](std::optional<QString> projects::ProjectFilters::*member) {
        return [this, member](std::optional<QString> value) {
            m_filters.*member = std::move(value);
            refresh();
            changed();
        };
    };
    m_district = new SearchableSelectTile(QStringLiteral("District"), QStringLiteral("location_on"), m_filters.district,
                                          options.districts, textSetter(&projects::ProjectFilters::district), this);
    layout->addWidget(m_district);
    m_developer = new SearchableSelectTile(QStringLiteral("Developer"), QStringLiteral("business"), m_filters.developer,
                                           options.developers, textSetter(&projects::ProjectFilters::developer), this);
    layout->addWidget(m_developer);
    layout->addWidget(filter_kit::divider(this));
    m_amenities = new FiltersMultiSelectChips(QStringLiteral("Amenities"), QStringLiteral("pool"),
                                              options.amenities, m_filters.amenities,
                                              [this](QStringList selected) {
                                                  m_filters.amenities = std::move(selected);
                                                  refresh();
                                                  changed();
                                              },
                                              this);
    layout->addWidget(m_amenities);
    layout->addWidget(filter_kit::divider(this));
    m_ownership = new SingleSelectChips(QStringLiteral("Ownership"), QStringLiteral("shield"), options.ownership,
                                        m_filters.ownershipType, textSetter(&projects::ProjectFilters::ownershipType),
                                        this);
    layout->addWidget(m_ownership);
    layout->addWidget(filter_kit::divider(this));
    (void)filter_kit::heading(QStringLiteral("receipt_long"), QStringLiteral("Service charge (AED / sqft / yr)"), this,
                              layout);
    QHBoxLayout* row = pair(layout);
    m_minSvc = filter_kit::numberField(QStringLiteral("Min"), kDecimal, {}, this, row);
    m_maxSvc = filter_kit::numberField(QStringLiteral("Max"), kDecimal, {}, this, row);
    m_minSvc->setAccessibleName(QStringLiteral("Min service charge"));
    m_maxSvc->setAccessibleName(QStringLiteral("Max service charge"));
    // Copies each field and member pair out of the temporary list, and the handler below copies
    // the member again, so nothing refers to the list later.
    for (auto [field, member] : {std::pair{m_minSvc, &projects::ProjectFilters::minServiceCharge},
                                 std::pair{m_maxSvc, &projects::ProjectFilters::maxServiceCharge}}) {
        field->setText(filter_rules::wholeText(m_filters.*member));
        connect(field, &QLineEdit::textEdited, this, [this, member = member](const QString& text) {
            // A number still being written already counts: "12." is read as 12 and "12.5" as 12.5,
            // while "1.2.3" stores none. The text itself is not rewritten, so the trailing point
            // survives.
            m_filters.*member = filter_rules::parseDecimal(text);
            changed();
        });
    }
    layout->addWidget(filter_kit::divider(this));
    // May capture by reference because it is only called inside this constructor. The inner
    // handler lives longer and therefore copies the member pointer.
    auto makeSwitch = [&](const QString& title, const QString& subtitle, bool projects::ProjectFilters::*member) {
        auto* row = new KivoSwitchRow(title, subtitle, {}, this);
        connect(row, &KivoSwitchRow::toggled, this, [this, member](bool requested) {
            m_filters.*member = requested;
            refresh();
            changed();
        });
        layout->addWidget(row);
        return row;
    };
    m_brochure = makeSwitch(QStringLiteral("Has brochure"), QStringLiteral("Only projects with a downloadable brochure"),
                            &projects::ProjectFilters::hasBrochure);
    m_paymentPlan = makeSwitch(QStringLiteral("Has payment plan"), QStringLiteral("Only projects with a payment plan"),
                               &projects::ProjectFilters::hasPaymentPlan);
    layout->addStretch(1);
    // Has to follow the creation of the last switch, since refresh() uses each of the controls
    // stored above without a null check.
    refresh();
}

// Sets every control but the two service charge fields, so a change elsewhere in the tab leaves a
// number typed there exactly as written.
void FiltersTabMore::refresh() {
    m_district->setValue(m_filters.district);
    m_developer->setValue(m_filters.developer);
    m_amenities->setSelected(m_filters.amenities);
    m_ownership->setValue(m_filters.ownershipType);
    m_brochure->setValue(m_filters.hasBrochure);
    m_paymentPlan->setValue(m_filters.hasPaymentPlan);
}

}  // namespace maps
