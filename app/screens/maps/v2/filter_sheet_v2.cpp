// The second-generation map's filter sheet and active filter chips.
#include "screens/maps/v2/filter_sheet_v2.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/map_controls.h"
#include "screens/maps/v2/map_v2_rules.h"
#include "services/maps/map_shared_format.h"
#include "services/maps_v2/filter_ranges_v2.h"
#include "services/maps_v2/map_catalog_controller.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/glass_form_style.h"
#include "ui/controls/kivo_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/dart_values.h"

#include <QAccessible>
#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The titles are also keys: the constructor makes one slot per entry, in this order, and rebuild()
// looks slots up by the same text and dereferences the result unchecked. A title changed here must
// change in rebuild() and in the "Area" and "Developer" tests too. Each entry has 24 bytes with
// its terminator, so 23 characters is the limit; "Price per sqft (AED)" takes 20.
constexpr char kSections[][24] = {"Status", "Emirate", "Price (AED)", "Price per sqft (AED)", "Unit type", "Layout",
                                  "Handover", "Area", "Developer", "Ownership", "More"};

// Upper-cases the text for display only; the slot keys keep the spelling of kSections.
QLabel* sectionTitle(const QString& title, QWidget* parent) {
    QLabel* label = page_text::label(title.toUpper(), page_text::Role::small, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    label->setFont(font);
    return label;
}

// The chips of one section: "No options available yet." without options.
QWidget* chipWrap(const FacetOptions& options, const QStringList& selected,
                  const std::function<QString(const QString&)>& labelOf,
                  const std::function<void(const QString&)>& onToggle, QWidget* parent,
                  const std::function<QColor(const QString&)>& colorOf = {}) {
    auto* box = new QWidget(parent);
    // This branch makes no SelectChip, so chipLabels() returns an empty list for such a section.
    if (options.empty()) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(page_text::label(QStringLiteral("No options available yet."), page_text::Role::small, box));
        return box;
    }
    auto* flow = new maps::ChipFlowLayout(box, 6);
    for (const FacetOption& option : options) {
        // The label is for display only. Selection and toggling work on the raw option value, so a
        // section can reword its chips without touching what the filters store.
        const QString label = labelOf ? labelOf(option.value) : option.value;
        auto* chip = new SelectChip(map_v2::chipLabel(label, option.count), selected.contains(option.value), box);
        // The handlers run long after this call, while the option list belongs to the caller, so
        // they capture a copy of the value and not the loop's reference.
        const QString value = option.value;
        // Selected: filled with its accent at 22 % and bordered in it; the status colour, else the primary.
        if (colorOf) {
            // Passed as a function, so the colour is looked up when the chip asks for it and not
            // fixed here.
            chip->setAccent([colorOf, value] { return colorOf(value); });
        } else {
            chip->setAccent([] { return design::palette().primary; });
        }
        QObject::connect(chip, &TapControl::tapped, box, [onToggle, value] {
            // The sheet rebuilds on the change: the chip must not go inside its own signal.
            QTimer::singleShot(0, [onToggle, value] { onToggle(value); });
        });
        flow->addWidget(chip);
    }
    return box;
}

// A dense search field: the search icon at its start, the rounded liquid outline (radius 18), small
// text and a clear button while it holds text; its colours are read again when the theme changes.
QLineEdit* searchField(const QString& hint, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    field->setClearButtonEnabled(true);
    // Starts with an empty icon because paint below sets the real one, both now and after each
    // theme change. The field owns the action, so the captured pointer lasts as long as the field.
    QAction* icon = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    icon->setObjectName(QStringLiteral("filter_search_icon"));
    const auto paint = [field, icon] {
        const KivoPalette& palette = design::palette();
        icon->setIcon(app_icons::icon(QStringLiteral("search"), page_text::color(page_text::Role::secondary), 18));
        field->setFont(page_text::font(page_text::Role::caption));
        // The outline is written as #AARRGGBB to keep its transparency; the text colour is written
        // without alpha and so is opaque.
        field->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; padding: 4px 10px; "
                                            "background: transparent; color: %3; }")
                                 .arg(palette.outline.name(QColor::HexArgb))
                                 .arg(ZeltoLiquidInputBorder{}.radius)
                                 .arg(palette.textPrimary.name()));
    };
    paint();
    // The field is the connection's context: once it is destroyed, paint is no longer called with
    // its dangling pointers. The queued call restyles the field after the signal's emission has
    // returned.
    QObject::connect(&DesignContext::instance(), &DesignContext::changed, field, paint, Qt::QueuedConnection);
    return field;
}

// Shared by the slider geometry (half of it, 18), the layout's top margin and sizeHint(). The
// three must agree, or the label below would overlap the track or be cut off.
constexpr int kTrackHeight = 36;

}  // namespace

// Keeps the limits in two forms: optional ends in m_min and m_max, which the label is made from,
// and thumb positions in the base class. The raw upper value goes through price_range_v2::bound()
// first, so later code uses bound() and not the argument.
PriceRange::PriceRange(const QString& name, double upper, std::optional<double> min, std::optional<double> max,
                       bool money, Changed onChanged, QWidget* parent)
    : RangeSlider(name, price_range_v2::bound(upper), price_range_v2::kDivisions, Geometry{kTrackHeight / 2.0, 14, 14},
                  parent),
      m_money(money),
      m_min(min),
      m_max(max),
      m_onChanged(std::move(onChanged)) {
    // An unset end has no number of its own, so thumbs() turns the optional pair into two
    // positions within the bound.
    const auto [first, last] = price_range_v2::thumbs(bound(), min, max);
    setEnds(first, last);
    setObjectName(QStringLiteral("price_range"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kTrackHeight, 0, 0);
    m_label = page_text::label(QString(), page_text::Role::strong, this);
    column->addWidget(m_label);
    // Must follow the creation of m_label, which showRange() writes to.
    showRange();
}

QSize PriceRange::sizeHint() const {
    return {240, kTrackHeight + m_label->sizeHint().height()};
}

// Turns the thumb positions back into optional ends and refreshes the label before reporting. The
// label thus follows a drag by itself, without relying on the sheet, whose rebuild leaves a
// dragged range in place.
void PriceRange::moved() {
    const auto [low, high] = price_range_v2::reported(bound(), start(), end());
    m_min = low;
    m_max = high;
    showRange();
    if (m_onChanged) {
        m_onChanged(low, high);
    }
}

void PriceRange::showRange() {
    const bool any = price_range_v2::isAny(m_min, m_max);
    page_text::setText(m_label, price_range_v2::label(bound(), m_min, m_max, m_money));
    page_text::setColor(m_label, any ? page_text::color(page_text::Role::small) : page_text::color(page_text::Role::accent));
    // Read back from the label after its text is set, so a screen reader gets the same wording
    // that is shown.
    setAccessibleDescription(m_label->text());
}

// Builds the fixed frame: header, section titles, search fields and one empty slot per section.
// rebuild() fills the slots, so the observers are set up last, when m_slots and both search fields
// exist. The controller is held by reference and must outlive the sheet.
FilterSheetV2::FilterSheetV2(MapCatalogController& controller, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("filter_sheet_v2"));
    setAccessibleName(QStringLiteral("Filters"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    auto* panel = glass_panel::glassPanelV4(content, {.padding = QMargins(16, 10, 16, 12)}, this);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Header: the grab handle, "Filters", the count, "Clear all" and "Done".
    auto* handle = new QWidget(content);
    handle->setFixedSize(40, 4);
    const auto paintHandle = [handle] {
        handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                                  .arg(design::palette().outline.name(QColor::HexArgb)));
    };
    paintHandle();
    connect(&DesignContext::instance(), &DesignContext::changed, handle, paintHandle, Qt::QueuedConnection);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(page_text::label(QStringLiteral("Filters"), page_text::Role::title, content));
    m_count = page_text::named(page_text::label(QString(), page_text::Role::secondary, content),
                               QStringLiteral("filter_sheet_count"));
    header->addWidget(m_count);
    header->addStretch(1);
    m_clearAll = new KivoTextButton(QStringLiteral("Clear all"), content);
    // Clears without a zero timer, unlike the chips: rebuild() replaces only the section bodies,
    // so this header button survives the change it causes.
    connect(m_clearAll, &TapControl::tapped, this, [this] { m_controller.filters().clear(); });
    header->addWidget(m_clearAll);
    auto* done = new KivoIconButton(QStringLiteral("check"), QStringLiteral("Done"), 36, 22, content);
    // An empty onDone is allowed; the button then does nothing.
    connect(done, &TapControl::tapped, this, [onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
    });
    header->addWidget(done);
    column->addLayout(header);

    auto* scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The scroll area, its viewport and the body all leave their background unpainted, so that the
    // glass panel shows behind the sections.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(0, 4, 0, 4);
    sections->setSpacing(6);
    for (const char* title : kSections) {
        const QString name = QString::fromLatin1(title);
        sections->addSpacing(6);
        sections->addWidget(sectionTitle(name, body));
        // The search fields sit beside the slot and not in it. Each keystroke runs rebuild(),
        // which replaces the slot's content; a field inside it would be destroyed while being
        // typed in and lose its focus and text.
        if (name == QLatin1String("Area")) {
            m_areaSearch = searchField(QStringLiteral("Filter areas…"), body);
            sections->addWidget(m_areaSearch);
        } else if (name == QLatin1String("Developer")) {
            m_developerSearch = searchField(QStringLiteral("Filter developers…"), body);
            sections->addWidget(m_developerSearch);
        }
        // A slot shows one body at a time. As it is nested in the layout of the scrolled body, its
        // parentWidget() is that body, which rebuild() uses as the parent for new section content.
        auto* slot = new QVBoxLayout;
        slot->setContentsMargins(0, 0, 0, 0);
        sections->addLayout(slot);
        m_slots.insert(name, slot);
    }
    sections->addStretch(1);
    // A change in either search text rebuilds all sections, not just the list it narrows.
    connect(m_areaSearch, &QLineEdit::textChanged, this, &FilterSheetV2::rebuild);
    connect(m_developerSearch, &QLineEdit::textChanged, this, &FilterSheetV2::rebuild);

    // Has its own observer, so that a change in the visible projects or the language can update
    // this label without touching the sections.
    reactive::observe(m_count, [this] {
        page_text::setText(m_count, map_v2::projectCount(static_cast<int>(m_controller.visible().get().size()),
                                                         !main::languages().isArabic()));
    });
    // The two reads with dropped results subscribe this observer to the filters and to the whole
    // catalogue. A changed filter or newly loaded projects then refresh both the button's state
    // and the sections.
    reactive::observe(m_clearAll, [this] {
        (void)m_controller.filters().current();
        (void)m_controller.all().get();
        m_clearAll->setEnabled(m_controller.filters().hasFilters());
        m_clearAll->setInteractive(m_controller.filters().hasFilters());
        rebuild();
    });
}

// Reads the labels from the widgets now in place, with the option counts that chipLabel() was
// given. An unknown title gives an empty list, as do the price ranges and "More", which hold no
// SelectChip.
QStringList FilterSheetV2::chipLabels(const QString& section) const {
    QStringList labels;
    if (QWidget* body = m_bodies.value(section)) {
        for (SelectChip* chip : body->findChildren<SelectChip*>()) {
            labels.append(chip->label());
        }
    }
    return labels;
}

// Replaces the section bodies from one snapshot of the filters. Control runs in a circle: a tap
// queues a change, the change sets the filters, and the constructor's observer calls this again.
// The handlers read filters.value() when they run and not the snapshot, so two taps made before a
// rebuild both count.
void FilterSheetV2::rebuild() {
    FiltersControllerV2& filters = m_controller.filters();
    const FiltersV2Ptr current = filters.current();
    const CatalogFacets& facets = m_controller.facets();
    // Swaps a section's body; null keeps the present one. The old body is hidden at once so that
    // the two are not shown together, but deleted later, since one of its own widgets may still be
    // handling an event. m_bodies then points to the new body only.
    const auto place = [this](const QString& name, QWidget* body) {
        if (body == nullptr) {
            return;
        }
        if (QWidget* old = m_bodies.value(name)) {
            old->hide();
            old->deleteLater();
        }
        m_bodies.insert(name, body);
        m_slots.value(name)->addWidget(body);
    };
    const auto slotParent = [this](const QString& name) { return m_slots.value(name)->parentWidget(); };
    // Makes the tap handler of a multiple-choice section from two member pointers: the list to
    // read and the change field to write. Both must name the same filter, or a tap in one section
    // would overwrite another's list. The field is an optional, so an emptied list still counts as
    // a change, unlike a field left unset.
    const auto toggle = [&filters](QStringList FiltersV2::*member, std::optional<QStringList> FiltersV2Changes::*field) {
        return [&filters, member, field](const QString& value) {
            FiltersV2Changes changes;
            changes.*field = map_v2::toggled(filters.value().*member, value);
            filters.set(filters.value().copyWith(changes));
        };
    };
    const QString status = QStringLiteral("Status");
    // The only section that passes a colour function; the other chips take the primary colour.
    place(status, chipWrap(facets.statuses, current->statuses, &map_shared::statusLabel,
                           toggle(&FiltersV2::statuses, &FiltersV2Changes::statuses), slotParent(status),
                           &map_controls::statusColor));
    const QString emirate = QStringLiteral("Emirate");
    place(emirate, chipWrap(facets.emirates, current->emirates, {},
                            toggle(&FiltersV2::emirates, &FiltersV2Changes::emirates), slotParent(emirate)));

    // The two price ranges: one range slider each, 100 steps up to the bound, reporting as it moves.
    const auto range = [&](const QString& name, double upper, std::optional<double> min, std::optional<double> max,
                           bool money, bool perSqft) -> QWidget* {
        // A range being dragged stays: it already shows what it reported.
        if (auto* shown = qobject_cast<PriceRange*>(m_bodies.value(name)); shown != nullptr && shown->dragging()) {
            // Tells place() to leave the slider where it is. A new one would take the pointer's
            // drag away halfway.
            return nullptr;
        }
        return new PriceRange(name, upper, min, max, money,
                              [&filters, perSqft](std::optional<double> low, std::optional<double> high) {
                                  // Deferred so that moved() returns before the filters change,
                                  // since the rebuild that follows may replace this slider.
                                  QTimer::singleShot(0, [&filters, perSqft, low, high] {
                                      // Both ends go into one change, so a move sets the filters
                                      // once and no half-updated range is seen.
                                      filters.set(perSqft ? filters.value().copyWith({.minPpsf = low, .maxPpsf = high})
                                                          : filters.value().copyWith({.minPrice = low, .maxPrice = high}));
                                  });
                              },
                              slotParent(name));
    };
    const QString price = QStringLiteral("Price (AED)");
    // Without a maximum price in the facets, the default gives the slider its upper bound. The
    // last two arguments pick the money label and the total price fields; the call for the price
    // per sqft reverses both.
    place(price, range(price, facets.maxPrice.value_or(price_range_v2::kDefaultMaxPrice), current->minPrice,
                       current->maxPrice, true, false));
    const QString ppsf = QStringLiteral("Price per sqft (AED)");
    place(ppsf, range(ppsf, facets.maxPpsf.value_or(price_range_v2::kDefaultMaxPpsf), current->minPpsf,
                      current->maxPpsf, false, true));

    const QString unitType = QStringLiteral("Unit type");
    place(unitType, chipWrap(facets.unitTypes, current->unitTypes, {},
                             toggle(&FiltersV2::unitTypes, &FiltersV2Changes::unitTypes), slotParent(unitType)));
    const QString layout = QStringLiteral("Layout");
    place(layout, chipWrap(facets.unitLayouts, current->unitLayouts, {},
                           toggle(&FiltersV2::unitLayouts, &FiltersV2Changes::unitLayouts), slotParent(layout)));

    // Handover: the current year and the next seven.
    const QString handover = QStringLiteral("Handover");
    {
        auto* box = new QWidget(slotParent(handover));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        // The chips get a widget of their own, so that the range text can stand below their
        // flowing rows.
        auto* chips = new QWidget(box);
        auto* flow = new maps::ChipFlowLayout(chips, 6);
        const handover_range_v2::Range pair{current->handoverFrom, current->handoverTo};
        for (const int year : handover_range_v2::years(dart::DartDateTime::now().year())) {
            auto* chip = new SelectChip(QString::number(year), handover_range_v2::isSelected(year, pair), chips);
            chip->setAccent([] { return design::palette().primary; });
            QObject::connect(chip, &TapControl::tapped, chips, [&filters, year] {
                QTimer::singleShot(0, [&filters, year] {
                    // Reads the range again at this point, because the pair the chips were drawn
                    // from may be out of date. The reference stays in use until copyWith() has
                    // built the new value, which set() then stores.
                    const FiltersV2& now = filters.value();
                    const auto [from, to] = handover_range_v2::tapped(year, {now.handoverFrom, now.handoverTo});
                    filters.set(now.copyWith({.handoverFrom = from, .handoverTo = to}));
                });
            });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
        // One end is enough for the text to appear, so a range open on one side is spelt out too.
        if (current->handoverFrom || current->handoverTo) {
            column->addWidget(page_text::label(map_shared::formatDateRange(current->handoverFrom, current->handoverTo),
                                               page_text::Role::accent, box));
        }
        place(handover, box);
    }

    const QString area = QStringLiteral("Area");
    // The search text narrows only the chips on offer. The selection is passed whole and toggling
    // works on the stored list, so an area stays selected whether or not its chip is shown.
    place(area, chipWrap(map_v2::filteredChips(facets.areas, m_areaSearch->text(), current->areas), current->areas, {},
                         toggle(&FiltersV2::areas, &FiltersV2Changes::areas), slotParent(area)));
    const QString developer = QStringLiteral("Developer");
    place(developer, chipWrap(map_v2::filteredChips(facets.developers, m_developerSearch->text(), current->developers),
                              current->developers, {}, toggle(&FiltersV2::developers, &FiltersV2Changes::developers),
                              slotParent(developer)));
    const QString ownership = QStringLiteral("Ownership");
    // capitalised() changes the chip's label alone; the filter keeps the catalogue's spelling.
    place(ownership, chipWrap(facets.ownership, current->ownership, &map_v2::capitalised,
                              toggle(&FiltersV2::ownership, &FiltersV2Changes::ownership), slotParent(ownership)));

    const QString more = QStringLiteral("More");
    {
        auto* box = new QWidget(slotParent(more));
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* brochure = new KivoSwitchRow(QStringLiteral("Has brochure"), QString(), QString(), box);
        // Set before the signal is connected, so that showing the stored value can't be taken for
        // a tap and set the filters again.
        brochure->setValue(current->hasBrochure);
        QObject::connect(brochure, &KivoSwitchRow::toggled, box, [&filters](bool on) {
            QTimer::singleShot(0, [&filters, on] { filters.set(filters.value().copyWith({.hasBrochure = on})); });
        });
        auto* plan = new KivoSwitchRow(QStringLiteral("Has payment plan"), QString(), QString(), box);
        plan->setValue(current->hasPaymentPlan);
        QObject::connect(plan, &KivoSwitchRow::toggled, box, [&filters](bool on) {
            QTimer::singleShot(0, [&filters, on] { filters.set(filters.value().copyWith({.hasPaymentPlan = on})); });
        });
        column->addWidget(brochure);
        column->addWidget(plan);
        place(more, box);
    }
}

// The strip and its row are made once and only their pills are replaced, so both must exist before
// the observer at the end is set up. The controller is held by reference and must outlive this
// widget.
ActiveFilterChipsV2::ActiveFilterChipsV2(MapCatalogController& controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("active_filter_chips_v2"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar of no height takes nothing from the 40 pixels of the row, while the pills can still
    // scroll sideways.
    scroll->horizontalScrollBar()->setFixedHeight(0);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    m_strip = new QWidget;
    m_strip->setAutoFillBackground(false);
    m_strip->setAttribute(Qt::WA_TranslucentBackground);
    m_row = new QHBoxLayout(m_strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(6);
    scroll->setWidget(m_strip);
    outer->addWidget(scroll);
    setFixedHeight(40);
    reactive::observe(this, [this] {
        (void)m_controller.filters().current();
        rebuild();
    });
}

// Deleted pills remain children of the strip until the event loop runs, so straight after a
// rebuild both old and new ones are found. Those marked "leaving" are skipped. "Clear" has no such
// object name and is not listed.
QStringList ActiveFilterChipsV2::labels() const {
    QStringList labels;
    for (QLabel* label : m_strip->findChildren<QLabel*>(QStringLiteral("active_chip_label"))) {
        if (!label->parent()->property("leaving").toBool()) {
            labels.append(label->text());
        }
    }
    return labels;
}

void ActiveFilterChipsV2::rebuild() {
    // takeAt() hands over the layout item, which must be deleted here; the widget is separate and
    // goes through deleteLater(). The closing stretch is an item without a widget, hence the test.
    while (QLayoutItem* item = m_row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->setProperty("leaving", true);
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const FiltersV2& filters = m_controller.filters().value();
    const std::vector<map_v2::ActiveChip> chips = map_v2::activeChips(filters);
    // Without active filters the whole row is hidden, "Clear" included. The signal is still sent,
    // so that a listener can use the space that came free.
    setVisible(!chips.empty());
    if (chips.empty()) {
        Q_EMIT rebuilt();
        return;
    }
    // The queued handlers copy this pointer and need neither the pill nor this widget, either of
    // which may be gone when they run. The filters controller itself must still exist then.
    FiltersControllerV2* holder = &m_controller.filters();
    for (const map_v2::ActiveChip& chip : chips) {
        auto* pill = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_strip);
        pill->setRadius(16);
        pill->setContentsMargins(12, 2, 4, 2);
        auto* row = new QHBoxLayout(pill);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        QLabel* label = page_text::named(page_text::label(chip.label, page_text::Role::strong, pill),
                                         QStringLiteral("active_chip_label"));
        row->addWidget(label);
        auto* remove = new KivoIconButton(QStringLiteral("close"), QStringLiteral("Remove ") + chip.label, 28, 14, pill);
        // Copied out because the list of chips is local and ends with this call, long before the
        // button is tapped.
        const auto change = chip.remove;
        QObject::connect(remove, &TapControl::tapped, pill, [holder, change] {
            QTimer::singleShot(0, [holder, change] { holder->update(change); });
        });
        row->addWidget(remove);
        m_row->addWidget(pill);
    }
    // "Clear" on a pill of its own: the row lies over the map.
    auto* clearPill = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, m_strip);
    clearPill->setRadius(16);
    clearPill->setContentsMargins(8, 2, 8, 2);
    auto* clearRow = new QHBoxLayout(clearPill);
    clearRow->setContentsMargins(0, 0, 0, 0);
    auto* clear = new KivoTextButton(QStringLiteral("Clear"), clearPill);
    clear->setColor(page_text::color(page_text::Role::accent));
    // Deferred because clearing rebuilds the row and disposes of the pill that holds this button.
    QObject::connect(clear, &TapControl::tapped, clear, [holder] {
        QTimer::singleShot(0, [holder] { holder->clear(); });
    });
    clearRow->addWidget(clear);
    m_row->addWidget(clearPill);
    // Takes up the spare width so that the pills keep to the start of the row and are not
    // stretched.
    m_row->addStretch(1);
    Q_EMIT rebuilt();
}

namespace filter_sheet_v2 {

// The builder refers to the controller, and so does the sheet it makes, so the controller must
// live until the sheet has closed.
QFuture<QVariant> showFilterSheetV2(QWidget* context, MapCatalogController& controller) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.maxWidth = 640;
    QWidget* window = context != nullptr ? context->window() : nullptr;
    // 85 % of the window's height in whole pixels: 800 gives 680. It is measured once, on opening,
    // and doesn't follow a later resize. Without a window the limit is 640.
    const int height = window != nullptr ? window->height() * 85 / 100 : 640;
    return showZeltoLiquidBottomSheet(
        context,
        [&controller, height](ZeltoBottomSheet* sheet) -> QWidget* {
            // A guarded pointer becomes null when the sheet is destroyed, so "Done" then has
            // nothing to close and does nothing.
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* content = new FilterSheetV2(controller, [owner] {
                if (owner) {
                    owner->close();
                }
            }, sheet);
            content->setMaximumHeight(height);
            // The minimum must not exceed the maximum set above. A window 600 high gives a limit
            // of 510, so the minimum is 510 and not 560.
            content->setMinimumHeight(std::min(height, 560));
            return content;
        },
        options);
}

}  // namespace filter_sheet_v2
