/*
 * Shows the store's deals as a board of stages or as one stage's card list, and turns taps, drags
 * and card buttons into store calls. The constructor builds both layouts, showMode hides one of
 * them, and refresh regroups the deals and fills the one that shows. A card's key is its deal's
 * id, which the handlers look up in the store again before acting, so a card whose deal is gone
 * does nothing. Stage, column and group share one index, the position in kStages.
 */
#include "screens/crm/deals/deals_page.h"

#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_controls.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_frames.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "services/crm/crm_state.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPointer>

#include <algorithm>

namespace {

// Runs detached, since runAction drops the task. What it needs after the question therefore lives
// in the coroutine's own frame: the id by value and the widget through a QPointer that turns null
// with it.
QCoro::Task<void> removeDeal(QPointer<QWidget> card, AppState* state, QString id) {
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(card, QStringLiteral("Delete deal?"),
                                    QStringLiteral("This removes the deal and related deal tasks."));
    const bool yes = co_await std::move(asking);
    // The store may be destroyed while the question is open. The shared token outlives it, so it
    // is read before `state` is touched again.
    if (!yes || !*alive) {
        co_return;
    }
    // Nobody awaits this task, so a failed delete would pass unseen if it were not reported here.
    try {
        auto deleting = state->deleteDeal(id);
        co_await std::move(deleting);
    } catch (...) {
        platform_errors::report(std::current_exception());
    }
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------------

VirtualCard deal_cards::card(const Deal& deal, const AppState& state) {
    VirtualCard card;
    card.key = deal.id;
    card.title = state.nameOfLead(deal.leadId);
    const QString client = deal.clientId.isEmpty() ? QStringLiteral("—") : state.nameOfClient(deal.clientId);
    const QString project = deal.projectId.isEmpty() ? QStringLiteral("—") : state.nameOfProject(deal.projectId);
    // Translates the template first and fills in the value afterwards, so the copy table is asked
    // for "Client: {value1}" and not for a text with a name in it.
    const auto filled = [](const char* english, const QString& value) {
        return ui_copy::formatZeltoUiCopy(design::context().copy(QString::fromUtf8(english)),
                                          {{QStringLiteral("value1"), value}});
    };
    card.subtitle.push_back(VirtualCardLine{filled("Client: {value1}", client)});
    card.subtitle.push_back(VirtualCardLine{filled("Project: {value1}", project)});
    card.pills.push_back(VirtualCardPill{deal_pipeline::valueText(deal), {}, {}});
    card.pills.push_back(VirtualCardPill{filled("Updated: {value1}", crm_home::fmtDateTime(deal.updatedAt)), {}, {}});
    const QString remove = design::context().copy(QStringLiteral("Delete"));
    // A full-width outlined button.
    VirtualCardAction removeAction{kDelete, QStringLiteral("delete"), remove, remove};
    removeAction.outlined = true;
    card.actions = {removeAction};
    card.actionsSplitWidth = 1;
    card.accessibleName = card.title;
    // Reads the two subtitle lines by index, so both must have been added by now.
    card.accessibleDescription = card.subtitle[0].text + QStringLiteral(" • ") + card.subtitle[1].text;
    return card;
}

// ---- Page ----------------------------------------------------------------------------------------------

namespace {

// Called once for each layout, because a widget can sit in just one of them. The handler checks
// the page through a QPointer but holds the store as a plain pointer, so the store has to outlive
// the button.
QWidget* newDealButton(DealsPipelinePage* page, AppState& state) {
    QPointer<DealsPipelinePage> self(page);
    AppState* store = &state;
    return new CrmPrimaryActionButton(QStringLiteral("New Deal"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openDealEditor(self, *store);
        }
    });
}

}  // namespace

DealsPipelinePage::DealsPipelinePage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_deals_page"));
    // This call also registers the new page as the current one for the store. The old page's stage
    // must be copied before the first refresh, which goes by m_selected.
    if (auto* previous = qobject_cast<DealsPipelinePage*>(crm_records_ui::previousPage("deals", &state, this))) {
        m_selected = previous->m_selected;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The board: its header, then the columns filling the rest.
    m_boardPart = new QWidget(this);
    m_boardPart->setObjectName(QStringLiteral("crm_deals_board"));
    auto* boardColumn = new QVBoxLayout(m_boardPart);
    boardColumn->setContentsMargins(0, 0, 0, 0);
    boardColumn->setSpacing(12);
    boardColumn->addWidget(new CrmActionBar(
        new Header(QStringLiteral("Deals Pipeline"), QStringLiteral("Drag cards between stages (Kanban).")),
        {newDealButton(this, state)}));
    m_board = new VirtualBoard(m_boardPart);
    m_board->setObjectName(QStringLiteral("crm_deals_board_columns"));
    m_board->setAccessibleName(design::context().copy(QStringLiteral("Deal stages")));
    // Titles go in kStages order, which makes column i the column of kStages[i]; refresh and the
    // move handler rely on that.
    QStringList titles;
    for (const DealStage stage : deal_pipeline::kStages) {
        titles.append(design::context().copy(deal_pipeline::stageTitle(stage)));
    }
    m_board->setPlaceholder(design::context().copy(QStringLiteral("Drop here")));
    m_board->setColumnWidth(320);
    m_board->setDropArrows(true);
    // Has to come before the loop below, which asks the board how many columns it has.
    m_board->setColumns(titles);
    for (int i = 0; i < m_board->columnCount(); ++i) {
        // The card stays in its place at 35 % while a copy 300 wide follows the pointer.
        m_board->list(i)->setDragLook(0.35, 300);
    }
    // Every column takes any deal, its own column's too (the drop saves it unchanged).
    m_board->setMoveFilter([this](const QString& key, int column) {
        // With seven stages, columns 0 to 6 pass and 7 is refused: the range in which the move
        // handler can index kStages.
        return dealOf(key) != nullptr && column >= 0 && column < static_cast<int>(deal_pipeline::kStages.size());
    });
    connect(m_board, &VirtualBoard::moveRequested, this, [this](const QString& key, int column) {
        if (const Deal* deal = dealOf(key)) {
            dropDeal(*deal, deal_pipeline::kStages[static_cast<std::size_t>(column)]);
        }
    });
    connect(m_board, &VirtualBoard::opened, this, &DealsPipelinePage::openDeal);
    connect(m_board, &VirtualBoard::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect&) { runAction(key, actionId); });
    boardColumn->addWidget(m_board, 1);
    layout->addWidget(m_boardPart);

    // The narrow list: header, stage chips, then the chosen stage's cards.
    auto* page = new CrmPage({}, std::nullopt, this);
    page->setObjectName(QStringLiteral("crm_deals_list"));
    m_listPart = page;
    page->addChild(new CrmSection(new CrmActionBar(
        new Header(QStringLiteral("Deals Pipeline"), QStringLiteral("Track each deal from intake to close.")),
        {newDealButton(this, state)})));
    // Kept so that refresh and rebuildChips can insert the empty state and the chips directly
    // above m_list.
    m_listColumn = page->column();
    m_list = new VirtualList;
    m_list->setObjectName(QStringLiteral("crm_deals_cards"));
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Deals")));
    connect(m_list, &VirtualList::opened, this, &DealsPipelinePage::openDeal);
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect&) { runAction(key, actionId); });
    page->addChild(m_list);
    crm_list_view::keepFitted(m_list, this);
    layout->addWidget(m_listPart);

    // The page has not been laid out yet, so the first layout is picked from the parent's width,
    // or from widthOf when there is no parent or it has no width. resizeEvent corrects the choice
    // later if needed.
    const int width = parent != nullptr && parent->width() > 0 ? parent->width() : CrmResponsive::widthOf(parent);
    m_wide = deal_pipeline::showsBoard(width);
    crm_home::followStore(this, state, [this] { refresh(); });
    showMode();
    refresh();
}

void DealsPipelinePage::selectStage(DealStage stage) {
    if (m_selected == stage) {
        return;
    }
    m_selected = stage;
    refresh();
}

// Only crossing the limit matters: 620 to 599 switches to the list, while 620 to 900 keeps the
// board. The refresh is needed because the layout coming into view was not filled while hidden.
void DealsPipelinePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = deal_pipeline::showsBoard(width());
    if (wide != m_wide) {
        m_wide = wide;
        showMode();
        refresh();
    }
}

void DealsPipelinePage::showMode() {
    m_boardPart->setVisible(m_wide);
    m_listPart->setVisible(!m_wide);
}

// Rebuilds the cards from the store's present deals, whether the data, the stage or the layout
// changed. In the list, chips and empty state are both inserted at m_list's position, so the chips
// must go in first to end up on top.
void DealsPipelinePage::refresh() {
    auto groups = deal_pipeline::group(m_state.deals());
    if (m_wide) {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            std::vector<VirtualCard> cards;
            cards.reserve(groups[i].size());
            for (const Deal& deal : groups[i]) {
                cards.push_back(deal_cards::card(deal, m_state));
            }
            m_board->setRows(static_cast<int>(i), std::move(cards));
        }
        return;
    }
    rebuildChips(groups);
    const std::vector<Deal>& selected = groups[static_cast<std::size_t>(m_selected)];
    // deleteLater waits for the event loop, so the old widget is hidden now to keep it from
    // showing beside its replacement.
    if (m_empty != nullptr) {
        m_empty->hide();
        m_empty->deleteLater();
        m_empty = nullptr;
    }
    if (selected.empty()) {
        m_empty = new CrmEmptyState(
            ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("No deals in {value1}")),
                                       {{QStringLiteral("value1"), design::context().copy(deal_pipeline::stageTitle(m_selected))}}),
            QStringLiteral("Choose another stage or create a deal."), QStringLiteral("inbox"));
        m_listColumn->insertWidget(m_listColumn->indexOf(m_list), m_empty);
    }
    std::vector<VirtualCard> cards;
    cards.reserve(selected.size());
    for (const Deal& deal : selected) {
        cards.push_back(deal_cards::card(deal, m_state));
    }
    // Must be asked before the next line moves the cards away.
    m_list->setVisible(!cards.empty());
    m_list->setRows(std::move(cards));
}

// A chip's tap leads through selectStage and refresh back to here, so the tapped chip sits in the
// bar being replaced. The old bar goes through deleteLater because deleting it at once would
// destroy the chip in the middle of its own signal.
void DealsPipelinePage::rebuildChips(const std::array<std::vector<Deal>, 7>& groups) {
    QPointer<DealsPipelinePage> self(this);
    QList<QWidget*> chips;
    for (std::size_t i = 0; i < deal_pipeline::kStages.size(); ++i) {
        const DealStage stage = deal_pipeline::kStages[i];
        chips.append(new crm_records_ui::ChoiceChip(deal_pipeline::chipLabel(stage, static_cast<int>(groups[i].size())),
                                                    stage == m_selected, [self, stage] {
                                                        if (self) {
                                                            self->selectStage(stage);
                                                        }
                                                    }));
    }
    auto* bar = new CrmFilterChipBar(chips);
    bar->setAccessibleName(design::context().copy(QStringLiteral("Deal stages")));
    if (m_chips != nullptr) {
        // replaceWidget returns the old bar's layout item, which the caller owns. The delete frees
        // that item, not the bar itself.
        delete m_listColumn->replaceWidget(m_chips, bar);
        m_chips->hide();
        m_chips->deleteLater();
    } else {
        m_listColumn->insertWidget(m_listColumn->indexOf(m_list), bar);
    }
    m_chips = bar;
}

// Returns null for an unknown id. The pointer leads into the store's list, so it must not be kept
// across a change of the deals.
const Deal* DealsPipelinePage::dealOf(const QString& id) const {
    const auto found = std::find_if(m_state.deals().begin(), m_state.deals().end(),
                                    [&id](const Deal& deal) { return deal.id == id; });
    return found == m_state.deals().end() ? nullptr : &*found;
}

void DealsPipelinePage::openDeal(const QString& id) {
    if (const Deal* deal = dealOf(id)) {
        [[maybe_unused]] auto opening = crm_home::openDealEditor(this, m_state, *deal);
    }
}

// Checking the deal first avoids asking about one that has already gone. The QCoro task has
// started by the time it is dropped and carries on by itself.
void DealsPipelinePage::runAction(const QString& id, const QString& actionId) {
    if (actionId == deal_cards::kDelete && dealOf(id) != nullptr) {
        [[maybe_unused]] auto removing = removeDeal(QPointer<QWidget>(this), &m_state, id);
    }
}

// Moves no card itself: a card's column follows from its deal's stage the next time refresh runs.
void DealsPipelinePage::dropDeal(const Deal& deal, DealStage stage) {
    auto change = m_state.changeDealStage(deal, stage);
    [[maybe_unused]] auto running =
        crm_home::runCrmMutation(this, std::move(change), deal_pipeline::movedText(stage));
}
