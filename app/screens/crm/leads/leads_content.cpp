// LeadsContent: which view shows, the rows of each, and the board's moves.
#include "screens/crm/leads/leads_content.h"

#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_boards.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>

// Builds each view of the leads area once, all hidden, and afterwards only swaps visibility and
// rows. show() takes indexes into the store's leads, picks one of four views, turns leads into
// cards through m_cards and lets showOnly() reveal the right part. Board columns are numbered by
// position in leads_rules::kStages, which the move filter, the move handler, moveToStage() and
// show() all rely on. A requested move becomes a changeLeadStatus() on the store, while taps leave
// through opened() or lead_cards::runAction().
LeadsContent::LeadsContent(AppState& store, QWidget* parent) : QWidget(parent), m_store(&store) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_empty = new CrmEmptyState(QStringLiteral("No leads found"), QStringLiteral("Add a lead or clear filters."),
                                QStringLiteral("inbox"));
    m_pickerHost = new QWidget;
    m_picker = new QVBoxLayout(m_pickerHost);
    m_picker->setContentsMargins(0, 0, 0, 0);
    m_stageEmpty = new CrmEmptyState(
        QStringLiteral("No leads in this stage"),
        QStringLiteral("Use the stage chips above or change a lead stage from the card button."), QStringLiteral("inbox"));
    m_board = new VirtualBoard;
    m_board->setAccessibleName(design::context().copy(QStringLiteral("Kanban board")));
    QStringList titles;
    for (const LeadStatus stage : leads_rules::kStages) {
        titles.append(design::context().copy(crm_home::enumLabel(stage)));
    }
    m_board->setPlaceholder(design::context().copy(QStringLiteral("Drop leads here")));
    m_board->setColumns(titles);
    // The checks run in this order because the later ones use what the earlier ones proved: a key
    // the store does not know stops before *index is read, and a column outside 0 to
    // kStages.size() - 1 stops before kStages is indexed.
    m_board->setMoveFilter([this](const QString& key, int column) {
        const std::optional<int> index = m_store->leadIndex(key);
        return index && column >= 0 && column < static_cast<int>(leads_rules::kStages.size()) &&
               leads_rules::movesTo(m_store->leads()[static_cast<std::size_t>(*index)],
                                    leads_rules::kStages[static_cast<std::size_t>(column)]);
    });
    connect(m_board, &VirtualBoard::moveRequested, this, [this](const QString& key, int column) {
        // The lead is copied out, so the value handed to changeLeadStatus() does not hang on an
        // element of the store's vector while the status changes.
        const Lead lead = m_store->leads()[static_cast<std::size_t>(*m_store->leadIndex(key))];
        const LeadStatus stage = leads_rules::kStages[static_cast<std::size_t>(column)];
        leads_ui::runMutation(this, m_store->changeLeadStatus(lead, stage),
                              QStringLiteral("Lead moved to ") + crm_home::enumLabel(stage));
    });
    m_list = new VirtualList;
    m_list->setAccessibleName(design::context().copy(QStringLiteral("Leads")));
    const auto act = [this](const QString& key, const QString& id, const QRect& box) {
        lead_cards::runAction(this, *m_store, key, id, box);
    };
    connect(m_board, &VirtualBoard::opened, this, &LeadsContent::opened);
    connect(m_board, &VirtualBoard::actionTriggered, this, act);
    connect(m_list, &VirtualList::opened, this, &LeadsContent::opened);
    connect(m_list, &VirtualList::actionTriggered, this, act);
    // The order of adding is the order from top to bottom: the stage picker has to come before the
    // empty-stage note and the list, which appear beneath it. Each part is hidden explicitly, so
    // none shows until show() has chosen a view.
    for (QWidget* part : {static_cast<QWidget*>(m_empty), m_pickerHost, static_cast<QWidget*>(m_stageEmpty),
                          static_cast<QWidget*>(m_board), static_cast<QWidget*>(m_list)}) {
        column->addWidget(part);
        part->hide();
    }
}

// Turns the stage into its column number, so the third stage of kStages becomes column 2. A stage
// missing from kStages gives kStages.size(), one past the last column, which the move filter
// refuses.
bool LeadsContent::moveToStage(const QString& leadId, LeadStatus stage) {
    const auto at = std::find(leads_rules::kStages.begin(), leads_rules::kStages.end(), stage);
    return m_board->requestMove(leadId, static_cast<int>(at - leads_rules::kStages.begin()));
}

void LeadsContent::setViewHeight(int height) {
    m_board->setFixedHeight(height);
    m_list->setFixedHeight(height);
}

void LeadsContent::showOnly(QWidget* shown) {
    for (QWidget* part : {static_cast<QWidget*>(m_empty), static_cast<QWidget*>(m_board), static_cast<QWidget*>(m_list)}) {
        part->setVisible(part == shown);
    }
    // The picker and the empty-stage note stay up only for the list in stage view. The test reads
    // m_view, so callers set m_view first; with the old value, going from stage view to the plain
    // list would leave the picker above it.
    if (shown != m_list || m_view != View::stage) {
        m_pickerHost->hide();
        m_stageEmpty->hide();
    }
}

std::vector<LeadCardCache::Card> LeadsContent::listCards(const std::vector<int>& indexes) {
    const std::vector<Lead>& leads = m_store->leads();
    const std::vector<int>& scores = m_store->scores();
    const std::uint64_t generation = m_store->leadsGeneration();
    std::vector<LeadCardCache::Card> cards;
    cards.reserve(indexes.size());
    for (const int index : indexes) {
        cards.push_back(m_cards.listCardAt(index, leads[static_cast<std::size_t>(index)],
                                           scores[static_cast<std::size_t>(index)], generation));
    }
    return cards;
}

void LeadsContent::show(const std::vector<int>& indexes, const LeadsPageState& state, bool narrow,
                        std::function<void(LeadStatus)> onStage) {
    const std::vector<Lead>& leads = m_store->leads();
    const std::vector<int>& scores = m_store->scores();
    if (indexes.empty()) {
        m_view = View::empty;
        showOnly(m_empty);
        return;
    }
    if (!state.kanbanView) {
        m_view = View::list;
        m_list->setPlaceholder(QString());
        m_list->setRows(listCards(indexes));
        showOnly(m_list);
        return;
    }
    if (!narrow) {
        m_view = View::board;
        std::vector<std::vector<LeadCardCache::Card>> columns(leads_rules::kStages.size());
        const std::uint64_t generation = m_store->leadsGeneration();
        for (const int index : indexes) {
            const Lead& lead = leads[static_cast<std::size_t>(index)];
            const auto at = std::find(leads_rules::kStages.begin(), leads_rules::kStages.end(), lead.status);
            if (at != leads_rules::kStages.end()) {
                columns[static_cast<std::size_t>(at - leads_rules::kStages.begin())].push_back(
                    m_cards.boardCardAt(index, lead, scores[static_cast<std::size_t>(index)], generation));
            }
        }
        // Every column is set, the empty ones too, so a column that has just lost its last lead
        // drops its old row.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            m_board->setRows(static_cast<int>(i), std::move(columns[i]));
        }
        showOnly(m_board);
        return;
    }
    // Narrow: the picker with each stage's count, then the chosen stage's cards.
    m_view = View::stage;
    std::vector<int> counts(leads_rules::kStages.size(), 0);
    std::vector<int> inStage;
    for (const int index : indexes) {
        const LeadStatus status = leads[static_cast<std::size_t>(index)].status;
        const auto at = std::find(leads_rules::kStages.begin(), leads_rules::kStages.end(), status);
        if (at != leads_rules::kStages.end()) {
            ++counts[static_cast<std::size_t>(at - leads_rules::kStages.begin())];
        }
        if (status == state.mobileStage) {
            inStage.push_back(index);
        }
    }
    // Both optionals start empty and so differ from any value, which makes the first narrow call
    // build the picker. After that it is rebuilt only when a count or the chosen stage changes.
    if (m_pickerCounts != counts || m_pickerStage != state.mobileStage) {
        while (QLayoutItem* item = m_picker->takeAt(0)) {
            if (QWidget* widget = item->widget()) {
                widget->hide();
                widget->deleteLater();
            }
            delete item;
        }
        std::vector<Lead> shown;
        shown.reserve(indexes.size());
        for (const int index : indexes) {
            shown.push_back(leads[static_cast<std::size_t>(index)]);
        }
        m_picker->addWidget(new MobileLeadStageBoard(shown, state.mobileStage, std::move(onStage)));
        m_pickerCounts = counts;
        m_pickerStage = state.mobileStage;
    }
    m_list->setRows(listCards(inStage));
    showOnly(m_list);
    // showOnly() has just made the list visible, so these lines must follow it: an empty stage
    // swaps the list for the note, and the picker shows in either case.
    m_pickerHost->show();
    m_stageEmpty->setVisible(inStage.empty());
    m_list->setVisible(!inStage.empty());
}
