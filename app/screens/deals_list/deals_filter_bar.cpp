// The deals filter bar.
#include "screens/deals_list/deals_filter_bar.h"

#include "components/date_range/date_range_picker.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "locale/main.h"
#include "store/filter_store.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

namespace {

// Builds the deals filter panel and paints its chips, clear pill and date button. The bar's
// constructor lays everything out once from the given inputs, and each tap goes back to the page
// through a callback held in m_inputs. A tap leaves the chips as they are: the new selection
// arrives when the page calls showChoices, which updates chips and pill in place. The date button
// opens a picker dialog preset from the filter store, and the chosen range goes out as two texts.
// Sizes are design units multiplied by the scale the page passes in.
int scaled(double value, double scale) {
    // Rounds to the nearest pixel instead of cutting off: 14 at scale 1.25 is 17.5 and gives 18.
    return static_cast<int>(std::lround(value * scale));
}

// Shared by the size hints and the painting of chips and pill, so the measured text width is the
// width drawn.
QFont chipFont() {
    return design::font(design::theme().text.labelLarge.withWeight(700));
}

// Puts the chips on a row inside a horizontal scroller. At scale 1 the scroller is 42 high: 34 for
// a chip, 4 for the row's margins and 4 to spare.
QWidget* sidewaysRow(const QList<DealFilterChip*>& chips, double scale, QWidget* parent) {
    auto* scroller = new QScrollArea(parent);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroller->setFixedHeight(scaled(34, scale) + 8);
    // An unfilled viewport lets the filter card show through behind the chips.
    scroller->viewport()->setAutoFillBackground(false);
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(scaled(8, scale));
    for (DealFilterChip* chip : chips) {
        // The chips come without a parent; from here the row owns them, and setWidget below hands
        // the row to the scroller.
        chip->setParent(row);
        layout->addWidget(chip);
    }
    // The row is as wide as the viewport or wider, so the stretch takes the spare width and keeps
    // the chips together at the start.
    layout->addStretch(1);
    scroller->setWidget(row);
    // The chips stand on the filter card itself (setWidget fills the row's background).
    row->setAutoFillBackground(false);
    return scroller;
}

// The search box's frame: the search icon at the start, the field, and the close icon when given.
class SearchBox final : public QWidget {
public:
    SearchBox(double scale, QWidget* parent) : QWidget(parent), m_scale(scale) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the 0.8 edge, which reaches 0.4 to either side of its line,
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.divider, 0.8));
        painter.setBrush(palette.surfaceInset);
        const double radius = 14 * m_scale;
        painter.drawRoundedRect(box, radius, radius);
    }

private:
    double m_scale;
};

// The picker's dialog: over grey at 50 %, closed (as a cancel) by a click beside its card.
class DateRangeDialog final : public ZeltoLiquidDialog {
public:
    DateRangeDialog(QWidget* content, QWidget* parent) : ZeltoLiquidDialog(content, options(), parent) {}

protected:
    // Paints the whole dialog area and does not call the base painting, so this grey is the
    // dialog's own backdrop.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), colors::withOpacity(colors::argb(0xFF9E9E9E), 0.5));
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The card's rectangle is mapped into the dialog's coordinates, the same ones the mouse
        // position uses; without that the hit test would compare different origins.
        const QRect card(surface()->mapTo(this, QPoint()), surface()->size());
        if (!card.contains(event->position().toPoint())) {
            event->accept();
            reject();
            return;
        }
        ZeltoLiquidDialog::mousePressEvent(event);
    }

private:
    // Static because the constructor calls it to fill the base class's arguments, before there is
    // a dialog object to call it on.
    static Options options() {
        Options o;
        o.maxWidth = 440;
        return o;
    }
};

}  // namespace

// ---- Chip ----------------------------------------------------------------------------------------

DealFilterChip::DealFilterChip(const QString& label, bool selected, double scale, QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected), m_scale(scale), m_shown(selected ? 1.0 : 0.0) {
    // m_shown already stands at its end value here, so a new chip is painted in its final look
    // without a fade.
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(scaled(34, scale));
}

// Moves the chip to a new selection and fades its look there. It emits nothing, so the page can
// call it without setting off a callback. An unchanged value returns early and leaves a running
// fade alone.
void DealFilterChip::setSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    // The accessible state switches at once; what is painted follows over the fade.
    accessibility::setChecked(this, true, selected);
    const int ms = kivo_motion::duration(this, kTransitionMs);
    // With no time to animate, the look jumps straight to its end value.
    if (ms <= 0) {
        m_shown = selected ? 1.0 : 0.0;
        update();
        return;
    }
    // The animation is made at the first fade and then reused; the chip is its parent and deletes
    // it.
    if (!m_fade) {
        m_fade = new QVariantAnimation(this);
        m_fade->setEasingCurve(QEasingCurve::Linear);
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_shown = value.toDouble();
            update();
        });
    }
    m_fade->stop();
    // The time shrinks with the distance left, so the fade keeps one speed when it is turned round
    // midway. Deselecting at m_shown 0.25 with 180 ms leaves 180 * 0.25 = 45 ms.
    m_fade->setDuration(static_cast<int>(ms * std::abs((selected ? 1.0 : 0.0) - m_shown)));
    // Starting from the painted value, not from 0 or 1, avoids a jump when a fade is interrupted.
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(selected ? 1.0 : 0.0);
    m_fade->start();
}

QSize DealFilterChip::sizeHint() const {
    const QFontMetrics metrics(chipFont());
    // The 28 added to the text width leaves 14 on each side of the centred label.
    return {metrics.horizontalAdvance(m_label) + scaled(28, m_scale), scaled(34, m_scale)};
}

// One value, m_shown, drives fill, edge, text colour and edge width together, so a half-done fade
// is consistent in all of them.
void DealFilterChip::paintContent(QPainter& painter) {
    const ColorScheme& scheme = design::theme().scheme;
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const double t = m_shown;
    const QColor fill = colors::lerp(scheme.surfaceContainerHigh, scheme.primaryContainer, t);
    const QColor border = colors::lerp(scheme.outlineVariant, scheme.primary, t);
    const QColor text = colors::lerp(palette.textPrimary, scheme.onPrimaryContainer, t);
    // The edge grows from 0.8 to 1.2; at t = 0.5 it is 1.0, and the box below is then inset by 0.5
    // so the stroke stays inside the widget.
    const double width = 0.8 + (1.2 - 0.8) * t;
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(border, width));
    painter.setBrush(fill);
    // A radius of half the height makes both ends full half circles.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(chipFont());
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, m_label);
}

// ---- Clear pill ----------------------------------------------------------------------------------

DealsClearPill::DealsClearPill(const QString& label, double scale, QWidget* parent)
    : TapControl(parent), m_label(label), m_scale(scale) {
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(scaled(34, scale));
}

void DealsClearPill::setLabel(const QString& label) {
    if (label == m_label) {
        return;
    }
    m_label = label;
    setAccessibleName(label);
    // The width hint depends on the label, so the layout must be asked again; going from "Clear
    // (9)" to "Clear (10)" would otherwise keep the narrower width.
    updateGeometry();
    update();
}

QSize DealsClearPill::sizeHint() const {
    const QFontMetrics metrics(chipFont());
    // The sum is padding, icon, gap and padding, 50 in all, and has to match the pad, icon and gap
    // used in paintContent.
    return {metrics.horizontalAdvance(m_label) + scaled(14 + 16 + 6 + 14, m_scale), scaled(34, m_scale)};
}

void DealsClearPill::paintContent(QPainter& painter) {
    const QColor red = design::palette().danger;
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the 1.2 edge.
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    painter.setPen(QPen(red, 1.2));
    painter.setBrush(colors::withOpacity(red, 0.10));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double icon = 16 * m_scale;
    const double pad = 14 * m_scale;
    const double gap = 6 * m_scale;
    // The icon stands at the reading start, so on the right in a right-to-left layout. At scale 1
    // and a width of 120 the box runs from 0.6 to 119.4, and left to right the icon covers 14.6 to
    // 30.6.
    const QRectF iconBox(rtl ? box.right() - pad - icon : box.left() + pad, box.center().y() - icon / 2, icon, icon);
    app_icons::paint(painter, iconBox, u"close", red);
    // The text gets the rest of the box after the gap, right up to the far edge; in the same
    // example that is 36.6 to 119.4.
    const QRectF textBox = rtl ? QRectF(box.left(), box.top(), iconBox.left() - gap - box.left(), box.height())
                               : QRectF(iconBox.right() + gap, box.top(), box.right() - iconBox.right() - gap, box.height());
    painter.setFont(chipFont());
    painter.setPen(red);
    painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), m_label);
}

// ---- Date button ---------------------------------------------------------------------------------

DealsDateButton::DealsDateButton(bool rangeSet, double scale, QWidget* parent)
    : TapControl(parent), m_set(rangeSet), m_scale(scale) {
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(design::context().copy(QStringLiteral("Date range")));
    // Reads back the name set just above, so tooltip and accessible name stay the same text.
    setToolTip(accessibleName());
    setFocusPolicy(Qt::StrongFocus);
    setFocusRingRadius(14 * scale);
    // The size depends on m_set, which is fixed at construction and has no setter; showing a
    // changed range state therefore takes a new button.
    setFixedSize(sizeHint());
}

QSize DealsDateButton::sizeHint() const {
    // A set range adds 22 to the width, 66 instead of 44, to make room for the check icon and its
    // gap.
    return {scaled(m_set ? 44 + 22 : 44, m_scale), scaled(44, m_scale)};
}

void DealsDateButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    const ColorScheme& scheme = design::theme().scheme;
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6);
    const double radius = 14 * m_scale;
    const QColor ink = m_set ? palette.primaryText : palette.textPrimary;
    painter.setPen(QPen(m_set ? scheme.primary : palette.divider, m_set ? 1.2 : 0.8));
    painter.setBrush(m_set ? colors::withOpacity(scheme.primary, 0.14) : palette.surfaceInset);
    painter.drawRoundedRect(box, radius, radius);
    const double icon = 22 * m_scale;
    if (!m_set) {
        app_icons::paint(painter, QRectF(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon), u"date_range", ink);
        return;
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double small = 16 * m_scale;
    const double gap = 4 * m_scale;
    // Both icons are centred as one group: 22 + 4 + 16 = 42. At scale 1 in the 66 wide button the
    // group starts at 12, the date icon covers 12 to 34 and the check 38 to 54; right to left the
    // check takes 12 to 28 and the date icon 32 to 54.
    const double whole = icon + gap + small;
    const double start = box.center().x() - whole / 2;
    const QRectF dateBox(rtl ? start + small + gap : start, box.center().y() - icon / 2, icon, icon);
    const QRectF checkBox(rtl ? start : start + icon + gap, box.center().y() - small / 2, small, small);
    app_icons::paint(painter, dateBox, u"date_range", ink);
    app_icons::paint(painter, checkBox, u"check_circle", ink);
}

// ---- Bar -----------------------------------------------------------------------------------------

QString DealsFilterBar::stageText(DealStageFilter filter, bool arabic) {
    // English uses the labels shared with the deal rules; the switch below is for Arabic alone.
    if (!arabic) {
        return stageFilterLabel(filter);
    }
    switch (filter) {
    case DealStageFilter::all:
        return QStringLiteral("الكل");
    case DealStageFilter::reservation:
        return QStringLiteral("الحجز");
    case DealStageFilter::downpayment:
        return design::context().copy(QStringLiteral("Downpayment"));
    case DealStageFilter::spa:
        return QStringLiteral("SPA");
    case DealStageFilter::closed:
        return QStringLiteral("مكتمل");
    }
    // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
    // when a new filter lacks a text.
    return {};
}

QString DealsFilterBar::typeText(DealTypeFilter filter, bool arabic) {
    if (!arabic) {
        return typeFilterLabel(filter);
    }
    switch (filter) {
    case DealTypeFilter::all:
        return QStringLiteral("الكل");
    case DealTypeFilter::offPlan:
        return QStringLiteral("على المخطط");
    case DealTypeFilter::secondary:
        return QStringLiteral("إعادة البيع");
    }
    return {};
}

QString DealsFilterBar::clearText(int count, bool arabic) {
    // The count is appended the same way in both languages: 3 gives "Clear (3)". A count of 0 is
    // formatted too; hiding the pill is left to the callers.
    return (arabic ? QStringLiteral("مسح") : QStringLiteral("Clear")) + QStringLiteral(" (%1)").arg(count);
}

// The inputs are moved into m_inputs, so the code below reads them there and no longer from the
// parameter. A callback may be left empty, which is why each one is tested before its call.
DealsFilterBar::DealsFilterBar(Inputs inputs, QWidget* parent) : QWidget(parent), m_inputs(std::move(inputs)) {
    setObjectName(QStringLiteral("deals_filter_bar"));
    const double s = m_inputs.scale;
    const bool arabic = design::context().isArabic();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(scaled(14, s), scaled(14, s), scaled(14, s), scaled(14, s));
    column->setSpacing(0);

    auto* first = new QHBoxLayout();
    first->setSpacing(scaled(10, s));
    auto* box = new SearchBox(s, this);
    box->setFixedHeight(scaled(44, s));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(scaled(12, s), 0, scaled(4, s), 0);
    boxRow->setSpacing(scaled(8, s));
    boxRow->addWidget(KivoIconButton::decoration(QStringLiteral("search"), scaled(20, s), scaled(20, s), box));
    const QString hint = arabic ? QStringLiteral("ابحث هنا...") : QStringLiteral("Search here...");
    m_search = new QLineEdit(box);
    m_search->setObjectName(QStringLiteral("deals_search"));
    m_search->setFrame(false);
    m_search->setAttribute(Qt::WA_MacShowFocusRect, false);
    // The field's colours from the theme in force, again after a theme switch.
    auto colour = [edit = m_search] {
        const KivoPalette& palette = design::palette();
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Base, Qt::transparent);
        colours.setColor(QPalette::Text, palette.textPrimary);
        colours.setColor(QPalette::PlaceholderText, palette.textSecondary);
        edit->setPalette(colours);
    };
    colour();
    connect(&DesignContext::instance(), &DesignContext::changed, m_search, colour);
    m_search->setPlaceholderText(hint);
    m_search->setAccessibleName(hint);
    m_search->setText(m_inputs.searchText);
    m_search->setFont(design::font(design::theme().text.bodyMedium));
    // Typing reports nothing; the text reaches the page when Return is pressed.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        m_search->clearFocus();
        if (m_inputs.onSearch) {
            m_inputs.onSearch(m_search->text());
        }
    });
    boxRow->addWidget(m_search, 1);
    // The close button depends on the search text given at construction, so typing into an empty
    // field does not bring it up.
    if (!m_inputs.searchText.isEmpty()) {
        auto* clear = new KivoIconButton(QStringLiteral("close"), arabic ? QStringLiteral("مسح") : QStringLiteral("Clear"),
                                         scaled(36, s), scaled(20, s), box);
        clear->setObjectName(QStringLiteral("deals_search_clear"));
        connect(clear, &TapControl::tapped, this, [this] {
            // Clearing the field does not report anything by itself, so the empty search is sent
            // explicitly.
            m_search->clear();
            if (m_inputs.onSearch) {
                m_inputs.onSearch(QString());
            }
        });
        boxRow->addWidget(clear);
    }
    first->addWidget(box, 1);
    // The highlight comes from the stored start date, not from the inputs, and is read once here;
    // showChoices does not refresh it.
    m_date = new DealsDateButton(!main::filterStore().startDate().isEmpty(), s, this);
    m_date->setObjectName(QStringLiteral("deals_date_range"));
    connect(m_date, &TapControl::tapped, this, &DealsFilterBar::openDatePicker);
    first->addWidget(m_date);
    column->addLayout(first);

    for (DealStageFilter filter : dealStageFilters()) {
        auto* chip = new DealFilterChip(stageText(filter, arabic), filter == m_inputs.stage, s);
        // The name carries the enum's number, so the reservation chip is "stage_chip_1".
        chip->setObjectName(QStringLiteral("stage_chip_%1").arg(static_cast<int>(filter)));
        connect(chip, &TapControl::tapped, this, [this, filter] {
            if (m_inputs.onStage) {
                m_inputs.onStage(filter);
            }
        });
        // The position in this list is what stageChip looks up, so the order of appending matters.
        m_stageChips.append(chip);
    }
    column->addSpacing(scaled(12, s));
    column->addWidget(sidewaysRow(m_stageChips, s, this));

    auto* typeRow = new QHBoxLayout();
    typeRow->setSpacing(scaled(8, s));
    for (DealTypeFilter filter : dealTypeFilters()) {
        auto* chip = new DealFilterChip(typeText(filter, arabic), filter == m_inputs.type, s);
        chip->setObjectName(QStringLiteral("type_chip_%1").arg(static_cast<int>(filter)));
        connect(chip, &TapControl::tapped, this, [this, filter] {
            if (m_inputs.onType) {
                m_inputs.onType(filter);
            }
        });
        m_typeChips.append(chip);
    }
    // The stretch of 1 gives the chips the width that the clear pill leaves over.
    typeRow->addWidget(sidewaysRow(m_typeChips, s, this), 1);
    m_clear = new DealsClearPill(clearText(m_inputs.activeFilterCount, arabic), s, this);
    m_clear->setObjectName(QStringLiteral("deals_clear_filters"));
    // The pill is built even at a count of 0 and just hidden, so showChoices can bring it up
    // without rebuilding the bar.
    m_clear->setVisible(m_inputs.activeFilterCount > 0);
    connect(m_clear, &TapControl::tapped, this, [this] {
        if (m_inputs.onClearAll) {
            m_inputs.onClearAll();
        }
    });
    typeRow->addWidget(m_clear);
    column->addSpacing(scaled(10, s));
    column->addLayout(typeRow);
}

// Takes the enum's value as the list index: reservation is 1 and finds the second chip. This needs
// dealStageFilters() to list the stages in the order the enum declares them. An index past the end
// gives null.
DealFilterChip* DealsFilterBar::stageChip(DealStageFilter filter) const {
    const int index = static_cast<int>(filter);
    return index < m_stageChips.size() ? m_stageChips[index] : nullptr;
}

// The same lookup for types, with the same need for dealTypeFilters() to follow the enum's order.
DealFilterChip* DealsFilterBar::typeChip(DealTypeFilter filter) const {
    const int index = static_cast<int>(filter);
    return index < m_typeChips.size() ? m_typeChips[index] : nullptr;
}

DealsClearPill* DealsFilterBar::clearPill() const {
    // Tells by the count, not by the widget, which exists in either case.
    return m_inputs.activeFilterCount > 0 ? m_clear : nullptr;
}

// Brings chips and pill in line with the page's choice without calling back. Search text and date
// button are left as built.
void DealsFilterBar::showChoices(DealStageFilter stage, DealTypeFilter type, int activeFilterCount) {
    m_inputs.stage = stage;
    m_inputs.type = type;
    m_inputs.activeFilterCount = activeFilterCount;
    for (DealStageFilter filter : dealStageFilters()) {
        // No null test is needed while the list is the one the constructor made its chips from.
        stageChip(filter)->setSelected(filter == stage);
    }
    for (DealTypeFilter filter : dealTypeFilters()) {
        typeChip(filter)->setSelected(filter == type);
    }
    m_clear->setLabel(clearText(activeFilterCount, design::context().isArabic()));
    m_clear->setVisible(activeFilterCount > 0);
}

// An invalid date becomes an empty text, as QDate formats it.
std::pair<QString, QString> DealsFilterBar::rangeTexts(QDate start, QDate end) {
    return {start.toString(QStringLiteral("yyyy-MM-dd")), end.toString(QStringLiteral("yyyy-MM-dd"))};
}

std::optional<QDate> DealsFilterBar::presetOf(const QString& text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // The first 10 characters are the length of "yyyy-MM-dd", so a time after the date is ignored;
    // an impossible day or month gives an invalid date and so no preset.
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

void DealsFilterBar::openDatePicker() {
    FilterStore& filters = main::filterStore();
    QPointer<DealsFilterBar> self(this);
    // The callbacks need the dialog, but the dialog is built around the picker that takes them.
    // They share this holder, which is filled once the dialog exists.
    auto holder = std::make_shared<QPointer<QDialog>>();
    auto onApply = [self, holder](QDate start, QDate end) {
        // The bar may be destroyed while the dialog is open, since the dialog belongs to the
        // window; then the range is dropped and the dialog still closes.
        if (self && self->m_inputs.onDateRange) {
            const auto [from, to] = rangeTexts(start, end);
            self->m_inputs.onDateRange(from, to);
        }
        // Tested after the page's callback has run, because that call could have destroyed the
        // dialog.
        if (*holder) {
            (*holder)->accept();
        }
    };
    auto onCancel = [holder] {
        if (*holder) {
            (*holder)->reject();
        }
    };
    auto* picker = new CustomDateRangePicker(QDateTime(QDate(2000, 1, 1), QTime(0, 0)),
                                             QDateTime(QDate(2100, 1, 1), QTime(0, 0)), presetOf(filters.startDate()),
                                             presetOf(filters.endDate()), onApply, onCancel);
    auto* dialog = new DateRangeDialog(picker, window());
    *holder = dialog;
    dialog->setObjectName(QStringLiteral("deals_date_range_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the callbacks outlive this method and hold their pointers by
    // value.
    dialog->open();
}
