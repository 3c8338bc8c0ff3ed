// The project page's Units tab.
#include "screens/maps_v3/project/maps_v3_units_tab.h"

#include "kivo/controls/field_shell.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/virtual_list.h"
#include "models/maps_v3/maps_v3_project_presentation.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "services/maps_v3/maps_v3_units.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Lays out the unit list with its filters and redraws it from the units state, which holds the
// rows, query, status and paging. User input goes to that state or to the hooks, and the state's
// change signal brings it back through redraw, so the widgets hold no truth of their own. A change
// of the tray store takes a shorter path and redraws just the cards. Cards are cached by row key
// and tray membership until the state's row revision moves.
QString unitsCopy(const char* english) {
    return design::context().copy(QString::fromUtf8(english));
}

}  // namespace

// Hidden or empty parts are created here too, because the redraw at the end touches all of them;
// the row-dependent texts are filled there.
MapsV3UnitsTab::MapsV3UnitsTab(MapsV3UnitsState& state, Hooks hooks, QWidget* parent)
    : QWidget(parent), m_state(state), m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("maps_v3_units_tab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    column->addWidget(page_text::label(unitsCopy("Units"), page_text::Role::heading, this));
    column->addSpacing(6);
    m_count = page_text::named(page_text::label(QString(), page_text::Role::body, this), QStringLiteral("maps_v3_units_count"));
    column->addWidget(m_count);
    column->addSpacing(6);
    column->addWidget(page_text::label(unitsCopy("A missing unit is not a sold unit."), page_text::Role::small, this, true));

    m_filters = new QWidget(this);
    auto* filters = new QVBoxLayout(m_filters);
    filters->setContentsMargins(0, 16, 0, 0);
    filters->setSpacing(10);
    m_search = new QLineEdit(m_filters);
    m_search->setObjectName(QStringLiteral("maps_v3_units_search"));
    m_search->setPlaceholderText(unitsCopy("Search loaded units"));
    m_search->setAccessibleName(unitsCopy("Search loaded units"));
    m_search->setClearButtonEnabled(true);
    auto* searchIcon = new QAction(m_search);
    searchIcon->setObjectName(QStringLiteral("maps_v3_units_search_icon"));
    // The icon is drawn in a palette colour, so it has to be painted again when the design context
    // changes. With the action as the connection's context object, the connection ends with it.
    const auto paintSearchIcon = [searchIcon] {
        searchIcon->setIcon(app_icons::icon(u"search", design::palette().textSecondary, 20));
    };
    paintSearchIcon();
    connect(&DesignContext::instance(), &DesignContext::changed, searchIcon, paintSearchIcon);
    m_search->addAction(searchIcon, QLineEdit::LeadingPosition);
    // A rebuilt tab takes over the query kept in the state. This comes before the connect, so
    // restoring the text does not send it back as an edit.
    m_search->setText(m_state.query());
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) { m_state.setQuery(text); });
    filters->addWidget(new KivoFieldShell(m_search, m_filters));
    auto* chips = new QWidget(m_filters);
    m_chipRow = new QHBoxLayout(chips);
    m_chipRow->setContentsMargins(0, 0, 0, 0);
    m_chipRow->setSpacing(8);
    // The trailing stretch keeps the chips to the left; redrawChips inserts them in front of it.
    m_chipRow->addStretch(1);
    filters->addWidget(chips);
    column->addWidget(m_filters);
    column->addSpacing(14);

    m_empty = page_text::named(page_text::label(QString(), page_text::Role::secondary, this, true),
                               QStringLiteral("maps_v3_units_empty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(0, 28, 0, 28);
    column->addWidget(m_empty);

    m_list = new VirtualList(this);
    m_list->setObjectName(QStringLiteral("maps_v3_units_list"));
    m_list->setAccessibleName(unitsCopy("Units"));
    m_list->setGrowsWithRows(true);
    m_list->setFrameShape(QFrame::NoFrame);
    // The key names the card's row; pressTray looks the row up again rather than holding on to it.
    connect(m_list, &VirtualList::actionTriggered, this, [this](const QString& key, const QString& action, const QRect&) {
        if (action == QLatin1String(kTrayAction)) {
            pressTray(key);
        }
    });
    column->addWidget(m_list);

    m_errorRow = new QWidget(this);
    auto* error = new QHBoxLayout(m_errorRow);
    error->setContentsMargins(0, 10, 0, 0);
    error->setSpacing(8);
    m_error = page_text::named(page_text::label(QString(), page_text::Role::danger, m_errorRow, true),
                               QStringLiteral("maps_v3_units_error"));
    error->addWidget(m_error, 1);
    // A text button, as under the other messages of the page.
    auto* retry = new KivoTextButton(unitsCopy("Retry"), m_errorRow);
    retry->setObjectName(QStringLiteral("maps_v3_units_retry"));
    retry->setIcon(QStringLiteral("refresh"));
    connect(retry, &TapControl::tapped, this, [this] {
        if (m_hooks.retryUnits) {
            m_hooks.retryUnits();
        }
    });
    error->addWidget(retry);
    column->addWidget(m_errorRow);

    m_more = page_buttons::secondary(unitsCopy("Load more units"), QStringLiteral("maps_v3_units_more"), this);
    m_more->setOutlineLook(true);
    m_more->setIcon(QStringLiteral("keyboard_arrow_down"));
    // The cursor is read at the press, so it is the one for the next page at that moment; without
    // a cursor the press does nothing. The task is not awaited: progress and errors show through
    // the state in redraw.
    m_more->setSyncAction([this] {
        if (const std::optional<QString> cursor = m_state.moreCursor()) {
            [[maybe_unused]] QCoro::Task<void> loading = m_state.loadMore(*cursor);
        }
    });
    column->addSpacing(10);
    column->addWidget(m_more);
    column->addStretch(1);

    connect(&m_state, &MapsV3UnitsState::changed, this, &MapsV3UnitsTab::redraw);
    // The tray affects the cards alone, so the count, chips and paging row are left as they are.
    if (m_hooks.selection != nullptr) {
        connect(m_hooks.selection, &MapsV3SelectionStore::changed, this, &MapsV3UnitsTab::redrawCards);
    }
    redraw();
}

void MapsV3UnitsTab::redraw() {
    page_text::setText(m_count, m_state.countText() + QLatin1Char(' ') + unitsCopy("recorded units"));
    // This asks for all loaded rows, not the shown ones: a search that matches nothing must keep
    // its field visible so that it can be cleared.
    const bool hasRows = !m_state.rows().empty();
    m_filters->setVisible(hasRows);
    // While the user types, the field already equals the query and is left alone; setText would
    // move the cursor to the end.
    if (m_search->text() != m_state.query()) {
        m_search->setText(m_state.query());
    }
    redrawChips();
    redrawCards();
    const std::optional<QString>& error = m_state.loadMoreError();
    m_errorRow->setVisible(error.has_value());
    if (error) {
        page_text::setText(m_error, design::context().copy(*error));
    }
    // The button shows as long as there is a next cursor and is disabled during a load, so a
    // second press cannot ask for the same page twice.
    const bool loading = m_state.loadingMore();
    m_more->setVisible(m_state.moreCursor().has_value());
    m_more->setLabel(loading ? unitsCopy("Loading…") : unitsCopy("Load more units"));
    m_more->setIcon(loading ? QStringLiteral("hourglass_empty") : QStringLiteral("keyboard_arrow_down"));
    m_more->setButtonEnabled(!loading);
}

// Chips are rebuilt only when the list of statuses differs, otherwise just their selection is
// updated. The remembered list starts empty, so as long as no status is known no chip is made, not
// even "All".
void MapsV3UnitsTab::redrawChips() {
    const QStringList statuses = m_state.statuses();
    if (statuses != m_chipStatuses) {
        m_chipStatuses = statuses;
        qDeleteAll(m_chips);
        m_chips.clear();
        const auto add = [this](const QString& label, std::optional<QString> status) {
            auto* chip = new SelectChip(label, false, m_chipRow->parentWidget());
            chip->setObjectName(status ? QStringLiteral("maps_v3_units_status_") + *status
                                       : QStringLiteral("maps_v3_units_status_all"));
            connect(chip, &SelectChip::tapped, this, [this, status] { m_state.setStatus(status); });
            // The index is the number of chips added so far, which puts each one after its
            // predecessor and before the stretch.
            m_chipRow->insertWidget(static_cast<int>(m_chips.size()), chip);
            m_chips.append(chip);
        };
        add(unitsCopy("All"), std::nullopt);
        for (const QString& status : statuses) {
            // The label is the readable form, while the tap and the object name use the raw status
            // that the state filters by.
            add(maps_v3_project_cards::mapsV3ReadableStatus(std::optional<QString>(status)), status);
        }
    }
    const std::optional<QString>& chosen = m_state.status();
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        // Chip 0 is "All" and is selected when no status is chosen; chip i stands for status i −
        // 1. With statuses A and B and B chosen, chip 2 is selected.
        m_chips[i]->setSelected(i == 0 ? !chosen.has_value() : chosen == m_chipStatuses[i - 1]);
    }
}

// Returns the cached card when the unit's tray membership is the same as when it was made;
// otherwise builds a new one and replaces the entry. After one unit is toggled, the other rows get
// their same card objects back.
std::shared_ptr<const VirtualCard> MapsV3UnitsTab::cardOf(const MapsV3UnitsState::Row& unit, bool inTray) {
    const QString& key = unit.key;
    const boost::json::object& row = unit.json;
    if (const auto found = m_cards.constFind(key); found != m_cards.constEnd() && found->first == inTray) {
        return found->second;
    }
    const maps_v3_units::UnitCardText text = maps_v3_units::unitCard(row);
    auto card = std::make_shared<VirtualCard>();
    card->key = key;
    card->title = text.title;
    card->titleLines = 2;
    card->inset = 18;
    if (text.price) {
        VirtualCardLine price{*text.price, {}, 1, true, true};
        price.large = true;
        card->subtitle.push_back(std::move(price));
    }
    for (const auto& [label, value] : text.facts) {
        card->facts.push_back(VirtualCardTile{design::context().copy(label), value, {}});
    }
    card->gapAboveFacts = 16;
    card->gapAboveActions = 12;
    // A row without a unit id gets no tray button, since the tray identifies units by that id.
    if (unit.unitId && m_hooks.selection) {
        const QString label = inTray ? unitsCopy("Unit selected for tray") : unitsCopy("Select unit for tray");
        // A text button: the icon and label in the primary colour, without fill or outline.
        VirtualCardAction tray{QString::fromLatin1(kTrayAction),
                               inTray ? QStringLiteral("check_circle") : QStringLiteral("add_circle"), label, label, inTray};
        tray.flat = true;
        card->actions.push_back(std::move(tray));
    }
    card->accessibleName = text.title;
    // The price and the facts, as the card shows them.
    QStringList described;
    // For a price of "AED 950,000" and a fact "Area" with "900", the description reads "AED
    // 950,000, Area: 900".
    if (text.price) {
        described << *text.price;
    }
    for (const VirtualCardTile& fact : card->facts) {
        described << fact.label + QStringLiteral(": ") + fact.value;
    }
    card->accessibleDescription = described.join(QStringLiteral(", "));
    m_cards.insert(key, {inTray, card});
    return card;
}

void MapsV3UnitsTab::redrawCards() {
    // A row may keep its key while its contents change, so a new revision drops every cached card.
    if (m_cardsRevision != m_state.rowsRevision()) {
        m_cards.clear();
        m_cardsRevision = m_state.rowsRevision();
    }
    // Without a selection store the tray counts as empty, and cardOf leaves the button out.
    const QStringList tray = m_hooks.selection ? m_hooks.selection->brochureUnits(m_hooks.projectId) : QStringList();
    // These pointers lead into the state's rows and are used within this call only; the cards keep
    // their own texts.
    const std::vector<const MapsV3UnitsState::Row*> shown = m_state.shownRows();
    std::vector<std::shared_ptr<const VirtualCard>> cards;
    cards.reserve(shown.size());
    for (const MapsV3UnitsState::Row* row : shown) {
        cards.push_back(cardOf(*row, row->unitId && tray.contains(*row->unitId)));
    }
    // Emptiness is read here and below before the cards are moved into the list; after the move
    // the vector can no longer tell.
    m_empty->setVisible(cards.empty());
    // With no rows at all the text says nothing is recorded; with rows that are all filtered out
    // it speaks of the search.
    page_text::setText(m_empty, m_state.rows().empty() ? unitsCopy("No recorded units.") : unitsCopy("No units match your search."));
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

// Searches all loaded rows for the key, so the filter in force does not matter. The first match
// with a unit id is toggled and ends the search; an unknown key changes nothing.
void MapsV3UnitsTab::pressTray(const QString& key) {
    if (m_hooks.selection == nullptr) {
        return;
    }
    for (const MapsV3UnitsState::Row& row : m_state.rows()) {
        if (row.key != key || !row.unitId) {
            continue;
        }
        // The project record is fetched at the press, so the tray gets the page's present one;
        // without the hook it is an empty object.
        const boost::json::object project = m_hooks.projectRaw ? m_hooks.projectRaw() : boost::json::object();
        const std::optional<QString> message =
            maps_v3_units::toggleUnit(*m_hooks.selection, m_hooks.projectId, project, *row.unitId, row.json);
        // toggleUnit's text is translated here, because the message hook expects text that is
        // ready to show.
        if (message && m_hooks.message) {
            m_hooks.message(design::context().copy(*message));
        }
        return;
    }
}
