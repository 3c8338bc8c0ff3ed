// The map filter editor.
#include "screens/maps_v3/filters/maps_v3_filter_editor.h"

#include "components/date_range/date_range_picker.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps_v3/filters/maps_v3_amount_range.h"
#include "screens/maps_v3/filters/maps_v3_facet_picker.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QInputMethod>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace editor_rules = maps_v3_filter_editor;

namespace {

// Texts made once during construction keep the wording they got then, while titles asked for in
// the refresh methods are looked up again on each rebuild.
QString editorText(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Decodes the literal as UTF-8 before the lookup, so a label with non-ASCII characters still
// matches its entry. Used for plain literals and for the C-string labels of choices and presets.
QString editorText(const char* english) {
    return editorText(QString::fromUtf8(english));
}

// The order within a group is the order of its buttons in the card. A facet belongs in one group
// only: m_facetHolders is keyed by facet, so a second entry would replace the first holder and
// leave that one empty.
constexpr MapsV3Facet kStatusFacets[] = {MapsV3Facet::availability};
constexpr MapsV3Facet kPropertyFacets[] = {MapsV3Facet::propertyType, MapsV3Facet::layout};
constexpr MapsV3Facet kLocationFacets[] = {MapsV3Facet::developer, MapsV3Facet::area, MapsV3Facet::emirateOrCountry,
                                           MapsV3Facet::ownership};

}  // namespace

// Builds header, scrolling body and footer in their order on screen, then connects the keyboard
// signals, then draws. The drawing has to come last, because redraw() uses widgets from all three
// parts without checking them for null.
MapsV3FilterEditor::MapsV3FilterEditor(MapsV3FilterEditorInputs inputs, QWidget* parent)
    : QWidget(parent), m_state(std::move(inputs)) {
    setObjectName(QStringLiteral("maps-v3-filter-editor"));
    setAccessibleName(editorText("Filters"));
    auto* column = new QVBoxLayout(this);
    m_column = column;
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    buildHeader(column);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_scroll->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below takes ownership. Cards and facet rows are
    // later created as its children.
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    m_scroll->setWidget(m_body);
    // The stretch gives the scroll area all spare height, so header and footer stay in view while
    // only the sections scroll.
    column->addWidget(m_scroll, 1);
    buildBody();
    buildFooter(column);
    if (QInputMethod* input = QGuiApplication::inputMethod()) {
        // Both signals matter, since the inset depends on the rectangle and on visibility, and
        // either can change without the other.
        connect(input, &QInputMethod::keyboardRectangleChanged, this, &MapsV3FilterEditor::followKeyboard);
        connect(input, &QInputMethod::visibleChanged, this, &MapsV3FilterEditor::followKeyboard);
    }
    // Picks up a keyboard that is already open when the editor is created, as no signal would
    // arrive for it.
    followKeyboard();
    // Still needed after followKeyboard(): with no keyboard and a state that isn't compact,
    // setBottomInset() returns early and nothing would have been drawn.
    redraw();
}

// Turns the input method's report into an inset. A hidden keyboard counts as 0 whatever rectangle
// it last reported, and a fractional height is rounded up, so 300.4 becomes 301 and no strip stays
// covered.
void MapsV3FilterEditor::followKeyboard() {
    const QInputMethod* input = QGuiApplication::inputMethod();
    const int height = input != nullptr && input->isVisible()
                           ? static_cast<int>(std::ceil(input->keyboardRectangle().height()))
                           : 0;
    setBottomInset(height);
}

// Negative insets count as 0. The early return also compares the compact flag, because the state
// is reachable through state() and may disagree with the stored inset even when the inset itself
// is unchanged.
void MapsV3FilterEditor::setBottomInset(int inset) {
    inset = std::max(0, inset);
    if (inset == m_bottomInset && m_state.compact() == (inset > 0)) {
        return;
    }
    m_bottomInset = inset;
    m_state.setCompact(inset > 0);
    // With an inset of 300 the bottom margin is 314 when lifting and stays 14 otherwise. The
    // compact form applies in both cases.
    m_column->setContentsMargins(16, 14, 16, 14 + (m_lift ? inset : 0));
    redraw();
}

// Reapplies the stored inset, so the order of this call and setBottomInset() doesn't matter. No
// redraw is needed, as lifting changes the margin but not the compact state.
void MapsV3FilterEditor::setLiftAboveKeyboard(bool lift) {
    m_lift = lift;
    m_column->setContentsMargins(16, 14, 16, 14 + (m_lift ? m_bottomInset : 0));
}

MapsV3FilterEditor::~MapsV3FilterEditor() {
    *m_alive = false;
}

// A width of 0 or less returns to measuring by the editor's own width. Only the form of "Clear
// all" follows this value; the column count is worked out from the editor's real width.
void MapsV3FilterEditor::setScreenWidth(int width) {
    m_screenWidth = width;
    redraw();
}

// ---- Header ---------------------------------------------------------------------------------------

void MapsV3FilterEditor::buildHeader(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = page_text::label(QString(), page_text::Role::title, this);
    // With an empty accessible name Qt reports the label's own text, which redraw() fills in and
    // keeps current.
    m_title->setAccessibleName(QString());
    titles->addWidget(m_title);
    m_active = page_text::label(QString(), page_text::Role::caption, this);
    titles->addWidget(m_active);
    row->addLayout(titles, 1);
    // The text and icon forms are the same command. Both exist all the time and exactly one is
    // shown, so switching on a resize needs no rebuilding.
    m_clearAllText = new KivoTextButton(editorText("Clear all"), this);
    m_clearAllIcon = new KivoIconButton(QStringLiteral("refresh"), editorText("Clear all"), 40, 22, this);
    // The casts to the common base let one loop wire both forms, so they can't drift apart in what
    // they do.
    for (TapControl* control : {static_cast<TapControl*>(m_clearAllText), static_cast<TapControl*>(m_clearAllIcon)}) {
        connect(control, &TapControl::tapped, this, [this] {
            m_state.reset();
            changed();
        });
        row->addWidget(control);
    }
    auto* close = new KivoIconButton(QStringLiteral("close"), editorText("Close"), 40, 22, this);
    // Only reports the tap. The editor doesn't hide or delete itself; whoever listens to closed()
    // does that.
    connect(close, &TapControl::tapped, this, [this] { Q_EMIT closed(); });
    row->addWidget(close);
    column->addLayout(row);
}

// ---- Body -----------------------------------------------------------------------------------------

MapsV3FilterEditor::Section MapsV3FilterEditor::section(const QString& english, std::function<void()> onClear) {
    // Makes a titled card and records it, but doesn't place it: placeSections() puts the recorded
    // cards into the grid in the order they were made, so the call order in buildBody() is the
    // order on screen.
    Section made;
    made.card = SectionCard::panel(m_body, 10);
    made.card->setObjectName(QStringLiteral("maps-v3-filter-section"));
    made.card->setAccessibleName(editorText(english));
    auto* header = new QHBoxLayout;
    header->addWidget(page_text::label(editorText(english), page_text::Role::heading, made.card), 1);
    // Without a handler the section's clear pointer stays null. Only the two amount sections pass
    // one, so code that touches the button must keep to those.
    if (onClear) {
        made.clear = new KivoIconButton(QStringLiteral("close"),
                                        editorText("Clear") + QStringLiteral(" \u00b7 ") + editorText(english), 32, 18,
                                        made.card);
        connect(made.clear, &TapControl::tapped, this, [this, onClear = std::move(onClear)] {
            onClear();
            changed();
        });
        header->addWidget(made.clear);
    }
    made.card->body()->addLayout(header);
    // Section holds plain pointers, so the stored copy and the returned one refer to the same
    // widgets.
    m_sections.push_back(made);
    return made;
}

QLabel* MapsV3FilterEditor::caption(const QString& english, QWidget* parent) {
    return page_text::label(editorText(english), page_text::Role::label, parent);
}

// The two lists run in parallel: entry i of `selected` tells whether the chip of entry i of `taps`
// is on, so `selected` must be at least as long. The caller places the returned box in a layout.
QWidget* MapsV3FilterEditor::chipRow(const std::vector<std::pair<QString, std::function<void()>>>& taps,
                                     const std::vector<std::function<bool()>>& selected, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new maps::ChipFlowLayout(box, 8);
    for (std::size_t i = 0; i < taps.size(); ++i) {
        // Created unselected whatever the state says; the redraw that ends the constructor sets
        // the real value.
        auto* chip = new SelectChip(taps[i].first, false, box);
        // The action is copied into the connection, because the callers' lists are locals that are
        // gone once the body is built.
        connect(chip, &TapControl::tapped, this, [this, tap = taps[i].second] {
            tap();
            changed();
        });
        flow->addWidget(chip);
        // A tap never sets the chip's look directly. It changes the state, and redraw() then asks
        // this predicate, so chips that influence each other all come out right.
        m_chips.push_back({chip, selected[i]});
    }
    return box;
}

void MapsV3FilterEditor::buildBody() {
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(12);
    m_search = page_text::label(QString(), page_text::Role::secondary, m_body, true);
    column->addWidget(m_search);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(16);
    column->addLayout(m_grid);
    // Takes up the leftover height, so short content stays at the top instead of spreading out.
    column->addStretch(1);

    const auto facetButtons = [this](SectionCard* card, const auto& facets) {
        for (const MapsV3Facet facet : facets) {
            // An empty layout marks the button's place in the card. refreshFacets() fills it and
            // can later swap the row without disturbing the widgets around it.
            auto* holder = new QVBoxLayout;
            holder->setContentsMargins(0, 0, 0, 0);
            card->body()->addLayout(holder);
            m_facetHolders[facet] = holder;
        }
    };

    // Chips that toggle a key of a filter set.
    const auto keyedChips = [this](const auto& choices, void (MapsV3FilterEditorState::*toggle)(const QString&),
                                   MapsV3TextSet MapsV3Filters::*field, QWidget* parent) {
        std::vector<std::pair<QString, std::function<void()>>> taps;
        std::vector<std::function<bool()>> selected;
        for (const MapsV3FilterChoice& choice : choices) {
            // The key is copied into both lambdas, so they don't depend on the choice list after
            // this loop.
            const QString key = QString::fromLatin1(choice.key);
            // `toggle` and `field` must belong together. A pair that didn't match would change one
            // set on a tap and show the ticks of another.
            taps.emplace_back(editorText(choice.label), [this, toggle, key] { (m_state.*toggle)(key); });
            selected.emplace_back([this, field, key] { return (m_state.value().*field).contains(key); });
        }
        return chipRow(taps, selected, parent);
    };

    // Project status.
    {
        SectionCard* card = section(QStringLiteral("Project status"), {}).card;
        card->addWidget(caption(QStringLiteral("Completion"), card));
        card->addWidget(keyedChips(editor_rules::completionChoices(), &MapsV3FilterEditorState::toggleCompletion,
                                   &MapsV3Filters::completion, card));
        facetButtons(card, kStatusFacets);
        card->addWidget(keyedChips(editor_rules::availabilityChoices(), &MapsV3FilterEditorState::toggleAvailability,
                                   &MapsV3Filters::availability, card));
        card->addWidget(caption(QStringLiteral("Stock & documents"), card));
        std::vector<std::pair<QString, std::function<void()>>> taps;
        std::vector<std::function<bool()>> selected;
        const std::pair<MapsV3FlagChip, const char*> flags[] = {{MapsV3FlagChip::developerStock, "Developer stock"},
                                                                {MapsV3FlagChip::resale, "Resale"},
                                                                {MapsV3FlagChip::brochure, "Official brochure"}};
        for (const auto& [flag, label] : flags) {
            // The init-capture `flag = flag` copies the structured binding, which can't be
            // captured by its bare name before C++20.
            taps.emplace_back(editorText(label), [this, flag = flag] { m_state.toggleFlag(flag); });
            selected.emplace_back([this, flag = flag] { return m_state.flagSelected(flag); });
        }
        card->addWidget(chipRow(taps, selected, card));
        card->addWidget(page_text::label(editorText("All selected conditions apply."), page_text::Role::caption, card, true));
    }
    buildAmountSection(MapsV3AmountSection::price);
    buildAmountSection(MapsV3AmountSection::pricePerSqft);
    facetButtons(section(QStringLiteral("Property & layout"), {}).card, kPropertyFacets);
    facetButtons(section(QStringLiteral("Location & developer"), {}).card, kLocationFacets);

    // Handover & payment.
    {
        SectionCard* card = section(QStringLiteral("Handover & payment"), {}).card;
        m_handover = page_buttons::secondary(QString(), QStringLiteral("maps-v3-handover-dates"), card);
        m_handover->setIcon(QStringLiteral("calendar_month"));
    m_handover->setSyncAction([this] { pickDates(); });
        card->addWidget(m_handover);
        m_clearHandover = new KivoTextButton(editorText("Clear handover dates"), card);
        connect(m_clearHandover, &TapControl::tapped, this, [this] {
            m_state.clearHandover();
            changed();
        });
        card->addWidget(m_clearHandover);
        card->addWidget(caption(QStringLiteral("Payment plan type"), card));
        card->addWidget(keyedChips(editor_rules::paymentChoices(), &MapsV3FilterEditorState::togglePaymentType,
                                   &MapsV3Filters::paymentPlanTypes, card));
        card->addWidget(
            page_text::label(editorText("Multiple choices in a list match any."), page_text::Role::caption, card, true));
    }
    // A first placement from whatever width the editor has before it is laid out; resizeEvent()
    // corrects it once the real size is known.
    placeSections();
}

void MapsV3FilterEditor::buildAmountSection(MapsV3AmountSection which) {
    // Kept in English because section() translates it. Translating here as well would look up an
    // already translated text.
    const QString title = QString::fromLatin1(editor_rules::sectionTitle(which));
    Section made = section(title, [this, which] { m_state.clearSection(which); });
    // Kept by section as well as in m_sections, so refreshAmount() can find the card and its clear
    // button directly.
    m_amountSections[which] = made;
    // A reference into a std::map stays valid when other entries are added.
    AmountSlot& slot = m_amounts[which];
    // Only the place for the range control is made here. The control itself comes from
    // refreshAmount(), so it can be replaced above the presets.
    slot.holder = new QVBoxLayout;
    slot.holder->setContentsMargins(0, 0, 0, 0);
    made.card->body()->addLayout(slot.holder);
    std::vector<std::pair<QString, std::function<void()>>> taps;
    std::vector<std::function<bool()>> selected;
    for (const MapsV3AmountPreset& preset : editor_rules::presets()) {
        if (preset.section != which) {
            continue;
        }
        // Captures the preset by reference, and the tap reads it much later, so presets() has to
        // return a list that outlives the editor.
        taps.emplace_back(editorText(preset.label), [this, &preset] { m_state.tapPreset(preset); });
        selected.emplace_back([this, &preset] { return m_state.presetSelected(preset); });
    }
    made.card->addWidget(chipRow(taps, selected, made.card));
    slot.coverage = page_text::label(QString(), page_text::Role::caption, made.card, true);
    made.card->addWidget(slot.coverage);
}

// Chooses one or two columns from body width and text scale, and moves the cards only when that
// choice changes, which keeps repeated resizes cheap.
void MapsV3FilterEditor::placeSections() {
    // The body's width: the editor's less its margins (the scroll area is laid out after this).
    const int bodyWidth = width() - 32;
    const bool two = editor_rules::twoColumns(bodyWidth, DesignContext::instance().textScale());
    // The count check lets the first call through: m_twoColumns starts false, so a narrow editor
    // would otherwise return here with an empty grid.
    if (two == m_twoColumns && m_grid->count() == static_cast<int>(m_sections.size())) {
        return;
    }
    m_twoColumns = two;
    for (const Section& placed : m_sections) {
        m_grid->removeWidget(placed.card);
    }
    for (std::size_t i = 0; i < m_sections.size(); ++i) {
        const int index = static_cast<int>(i);
        if (two) {
            // Fills row by row: with two columns the card at index 3 goes to row 1, column 1, and
            // index 4 to row 2, column 0.
            m_grid->addWidget(m_sections[i].card, index / 2, index % 2, Qt::AlignTop);
        } else {
            m_grid->addWidget(m_sections[i].card, index, 0, Qt::AlignTop);
        }
    }
    m_grid->setColumnStretch(0, 1);
    // Reset to 0 for one column, since a leftover stretch would reserve half the width for an
    // empty column.
    m_grid->setColumnStretch(1, two ? 1 : 0);
}

// ---- Footer ---------------------------------------------------------------------------------------

void MapsV3FilterEditor::buildFooter(QVBoxLayout* column) {
    m_count = page_text::named(page_text::label(QString(), page_text::Role::strong, this),
                               QStringLiteral("maps-v3-filter-count"));
    column->addWidget(m_count);
    m_catalogue = page_text::label(QString(), page_text::Role::caption, this);
    column->addWidget(m_catalogue);
    m_hint = page_text::label(editorText("Try fewer filters or a wider range."), page_text::Role::secondary, this, true);
    column->addWidget(m_hint);
    m_apply = page_buttons::primary(QString(), QStringLiteral("maps-v3-filter-apply"), this, 46);
    m_apply->setIcon(QStringLiteral("check"));
    // Checks the state again at the tap. Redraws after a change are deferred, so the button may
    // still look enabled for a moment when the state no longer allows applying.
    m_apply->setSyncAction([this] {
        if (m_state.applyEnabled()) {
            Q_EMIT applied();
        }
    });
    column->addWidget(m_apply);
}

// ---- Drawing --------------------------------------------------------------------------------------

void MapsV3FilterEditor::changed() {
    // Chips and buttons call this from inside their own tap; the redraw may replace controls.
    const std::weak_ptr<bool> alive = m_alive;
    // Runs once control is back in the event loop. Each change queues its own redraw, which reads
    // the state as it is by then, and naming `this` as the context drops the call if the editor is
    // destroyed first.
    QTimer::singleShot(0, this, [this, alive] {
        if (alive.lock()) {
            redraw();
        }
    });
}

// Copies the whole state into the widgets and keeps no record of what changed, so it can be called
// at any time after construction. Optional lines are hidden when absent, so they leave no gap.
void MapsV3FilterEditor::redraw() {
    page_text::setText(m_title, m_state.title());
    const std::optional<QString> active = m_state.activeLine();
    page_text::setText(m_active, active.value_or(QString()));
    m_active->setVisible(active.has_value());
    const int screen = m_screenWidth > 0 ? m_screenWidth : width();
    const bool asText = editor_rules::clearAllAsText(screen, DesignContext::instance().textScale());
    m_clearAllText->setVisible(asText);
    m_clearAllIcon->setVisible(!asText);
    for (TapControl* control : {static_cast<TapControl*>(m_clearAllText), static_cast<TapControl*>(m_clearAllIcon)}) {
        // Both forms are updated, including the hidden one, so a resize can show either without
        // another redraw.
        control->setEnabled(m_state.clearAllEnabled());
        control->setInteractive(m_state.clearAllEnabled());
    }

    const std::optional<QString> search = m_state.searchLine();
    page_text::setText(m_search, search.value_or(QString()));
    m_search->setVisible(search.has_value());
    for (const Chip& chip : m_chips) {
        chip.chip->setSelected(chip.selected());
    }
    refreshAmount(MapsV3AmountSection::price);
    refreshAmount(MapsV3AmountSection::pricePerSqft);
    refreshFacets();
    m_handover->setLabel(m_state.handoverLabel());
    m_clearHandover->setVisible(m_state.handoverSet());

    const QString count = m_state.countLine();
    // Redraws follow every edit, so the text is compared first and a screen reader hears the count
    // only when it really differs.
    if (m_count->text() != count) {
        page_text::setText(m_count, count);
        QAccessibleEvent announce(m_count, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&announce);
    }
    const std::optional<QString> catalogue = m_state.catalogueLine();
    page_text::setText(m_catalogue, catalogue.value_or(QString()));
    m_catalogue->setVisible(catalogue.has_value());
    m_hint->setVisible(m_state.emptyHint().has_value());
    m_apply->setLabel(m_state.applyLabel());
    m_apply->setButtonEnabled(m_state.applyEnabled());
}

// Looks up without inserting. The result is null while the section has no slot or its control
// hasn't been created, and a pointer kept by the caller goes stale once refreshAmount() replaces
// the control.
MapsV3AmountRange* MapsV3FilterEditor::range(MapsV3AmountSection section) const {
    const auto found = m_amounts.find(section);
    return found != m_amounts.end() ? found->second.control : nullptr;
}

// The control is replaced only when the section's revision differs from the one it was built for.
// While the revision stays the same it is left alone, so a redraw caused by typing doesn't take
// away the field being typed in.
void MapsV3FilterEditor::refreshAmount(MapsV3AmountSection which) {
    AmountSlot& slot = m_amounts[which];
    if (slot.revision != m_state.revision(which)) {
        // A preset, a section clear or "Clear all": a fresh control with the new bounds.
        if (slot.control != nullptr) {
            // Hidden at once because deleteLater() waits for the event loop, and old and new
            // controls would otherwise show together.
            slot.control->hide();
            slot.control->deleteLater();
        }
        const QString title = editorText(editor_rules::sectionTitle(which));
        slot.control = new MapsV3AmountRange(
            m_state.min(which), m_state.max(which), title,
            [this, which](std::optional<double> min, std::optional<double> max, bool valid) {
                m_state.rangeChanged(which, min, max, valid);
                changed();
            },
            m_amountSections[which].card);
        // The name carries the revision, so revision 3 of the price section gives "price-3" and a
        // replaced control can be told from its successor.
        slot.control->setObjectName((which == MapsV3AmountSection::price ? QStringLiteral("price-")
                                                                          : QStringLiteral("psf-")) +
                                    QString::number(m_state.revision(which)));
        slot.holder->addWidget(slot.control);
        slot.revision = m_state.revision(which);
    }
    page_text::setText(slot.coverage, m_state.coverage(which));
    // The button is never null here, as buildAmountSection() always passes a clear handler.
    m_amountSections[which].clear->setVisible(m_state.sectionClearShown(which));
}

// Rebuilds a facet's row only when its summary or number of chosen values differs from what the
// row was made with. Unchanged rows stay in place and keep their focus.
void MapsV3FilterEditor::refreshFacets() {
    for (const auto& [facet, holder] : m_facetHolders) {
        const QString title = editorText(editor_rules::facetTitle(facet));
        const QString summary = m_state.facetSummary(facet);
        const int chosen = static_cast<int>(m_state.facetSelection(facet).size());
        // A reference to the map entry, null on the first pass, so assigning the new row below
        // also updates the map.
        ListRow*& row = m_facetRows[facet];
        if (row != nullptr) {
            if (row->property("summary").toString() == summary && row->property("chosen").toInt() == chosen) {
                continue;
            }
            row->hide();
            row->deleteLater();
        }
        row = new ListRow(title, summary, QStringLiteral("tune"), [this, facet = facet] { openFacet(facet); },
                          m_body);
        row->setSubtitleLines(3);
        // These two properties are what the next redraw compares against. Going from 2 to 3 chosen
        // values, for example, makes a new row whose badge reads 3.
        row->setProperty("chosen", chosen);
        row->setProperty("summary", summary);
        row->setObjectName(QStringLiteral("maps-v3-facet"));
        if (chosen > 0) {
            auto* badge = page_text::label(QString::number(chosen), page_text::Role::accent, row);
            row->addTrailing(badge);
        }
        // A facet without values gets a disabled row, so a tap can't open an empty picker.
        const bool any = !m_state.facetValues(facet).empty();
        row->setEnabled(any);
        row->setInteractive(any);
        row->setAccessibleDescription(summary);
        holder->addWidget(row);
    }
}

// ---- Pickers --------------------------------------------------------------------------------------

void MapsV3FilterEditor::openFacet(MapsV3Facet facet) {
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    pickFacet(facet);
}

QCoro::Task<void> MapsV3FilterEditor::pickFacet(MapsV3Facet facet) {
    // The editor may be destroyed while the picker is open, so after the co_await no member may be
    // touched before this pointer is checked.
    QPointer<MapsV3FilterEditor> self(this);
    std::vector<MapsV3FacetValue> values = m_state.pickerValues(facet);
    const QString title = editorText(editor_rules::facetTitle(facet));
    QCoro::Task<std::optional<MapsV3TextSet>> picking =
        maps_v3_facet_picker::pick(this, title, std::move(values), m_state.facetSelection(facet));
    const std::optional<MapsV3TextSet> chosen = co_await std::move(picking);
    // No value means the picker was closed, and the filter stays as it was. An empty set is a real
    // answer: "Done" with nothing ticked goes on and clears the facet.
    if (!self || !chosen) {
        co_return;
    }
    m_state.applyFacet(facet, *chosen);
    redraw();
}

void MapsV3FilterEditor::pickDates() {
    const MapsV3Filters& value = m_state.value();
    // The current range is handed over only when both ends are set. With just one, the picker gets
    // neither and starts without a selection.
    const bool both = value.handoverFrom && value.handoverTo;
    QPointer<MapsV3FilterEditor> self(this);
    DateRangePickerOptions options;
    options.helpText = editorText("Handover range");
    options.typedEntry = editor_rules::typedDateEntry(DesignContext::instance().textScale());
    // The current end goes in first, while the current start follows the two callbacks. Cancelling
    // does nothing, so the state keeps its dates.
    showCustomDateRangePicker(
        this, both ? value.handoverTo : std::nullopt, QDateTime(QDate(2200, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        [self](QDate start, QDate end) {
            // The callback holds only the guarded pointer, not `this`, so a choice made after the
            // editor is gone is ignored.
            if (self) {
                self->m_state.setHandover(start, end);
                self->changed();
            }
        },
        [] {}, both ? value.handoverFrom : std::nullopt, std::move(options));
}

// Updates just what depends on width, the columns and the form of "Clear all", instead of a full
// redraw on every step of a resize.
void MapsV3FilterEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSections();
    // Must choose as redraw() does, or the button would switch form between a resize and the next
    // change. A width given through setScreenWidth() takes precedence over the editor's new width
    // here too.
    const int screen = m_screenWidth > 0 ? m_screenWidth : width();
    const bool asText = editor_rules::clearAllAsText(screen, DesignContext::instance().textScale());
    m_clearAllText->setVisible(asText);
    m_clearAllIcon->setVisible(!asText);
}
