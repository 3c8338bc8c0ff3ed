#include "screens/crm/deals/deals_page.h"

#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "services/crm/crm_state.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

namespace {

QCoro::Task<void> removeDeal(QPointer<QWidget> card, AppState* state, QString id) {
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(card, QStringLiteral("Delete deal?"),
                                    QStringLiteral("This removes the deal and related deal tasks."));
    const bool yes = co_await std::move(asking);
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto deleting = state->deleteDeal(id);
        co_await std::move(deleting);
    } catch (...) {
        platform_errors::report(std::current_exception());
    }
}

class DownArrow final : public QWidget {
public:
    explicit DownArrow(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        app_icons::paint(painter, QRectF(rect()), u"arrow_downward", design::theme().palette.primaryText);
    }
};

QLabel* line(const QString& text, QWidget* parent) {
    QLabel* view = crm_home::label(text, design::theme().text.bodyMedium, crm_home::secondaryText(), parent);
    view->setWordWrap(false);
    view->setMinimumWidth(0);
    view->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return view;
}

}  // namespace

// ---- Card ----------------------------------------------------------------------------------------------

DealCard::DealCard(const Deal& deal, AppState& state, DealsPipelinePage* board, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(14, 14, 14, 14), parent), m_deal(deal), m_state(state), m_board(board) {
    const AppTheme& theme = design::theme();
    setRadius(18);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    const QString leadName = state.nameOfLead(deal.leadId);
    TextStyle titleStyle = theme.text.titleMedium;
    titleStyle.weight = 700;
    auto* title = new ClampedText(leadName, titleStyle, theme.palette.textPrimary, 1, content);
    title->setAccessibleName(leadName);
    column->addWidget(title);
    const QString client = deal.clientId.isEmpty() ? QStringLiteral("—") : state.nameOfClient(deal.clientId);
    const QString project = deal.projectId.isEmpty() ? QStringLiteral("—") : state.nameOfProject(deal.projectId);
    column->addWidget(line(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Client: {value1}")), {{QStringLiteral("value1"), client}}), content));
    column->addWidget(line(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Project: {value1}")), {{QStringLiteral("value1"), project}}), content));
    column->addWidget(new CrmWrap(
        {new Pill(deal_pipeline::valueText(deal)),
         new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Updated: {value1}")),
                                       {{QStringLiteral("value1"), crm_home::fmtDateTime(deal.updatedAt)}}))},
        8, false, content));
    QPointer<DealCard> self(this);
    auto* remove = new CrmGlassButton(QStringLiteral("Delete"), QStringLiteral("delete"), [self] {
        if (self) {
            self->deleteDeal();
        }
    });
    remove->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    column->addWidget(remove);
    setChild(content);
    AppState* store = &state;
    setOnTap([self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openDealEditor(self, *store, self->m_deal);
        }
    });
    setAccessibleName(leadName);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(deal_pipeline::kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (m_board) {
            m_board->beginDrag(this, mapToGlobal(m_pressAt));
        }
    });
}

void DealCard::deleteDeal() {
    [[maybe_unused]] auto removing = removeDeal(QPointer<QWidget>(this), &m_state, m_deal.id);
}

void DealCard::mousePressEvent(QMouseEvent* event) {
    if (m_board && event->button() == Qt::LeftButton) {
        m_pressAt = event->position().toPoint();
        m_longPress.start();
    }
    PremiumCrmCard::mousePressEvent(event);
}

void DealCard::mouseMoveEvent(QMouseEvent* event) {
    if (m_board && m_board->drag().dragging() && m_board->drag().dealId() == m_deal.id) {
        m_board->dragMoved(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    PremiumCrmCard::mouseMoveEvent(event);
}

void DealCard::mouseReleaseEvent(QMouseEvent* event) {
    m_longPress.stop();
    if (m_board && m_board->drag().dragging() && m_board->drag().dealId() == m_deal.id) {
        // Ends the card's own press without a tap, then drops.
        QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(-1, -1), event->globalPosition(), event->button(),
                            event->buttons(), event->modifiers());
        PremiumCrmCard::mouseReleaseEvent(&outside);
        QPointer<DealsPipelinePage> board = m_board;
        board->dragReleased(event->globalPosition().toPoint());  // may rebuild the page
        return;
    }
    PremiumCrmCard::mouseReleaseEvent(event);
}

// ---- Column --------------------------------------------------------------------------------------------

KanbanColumn::KanbanColumn(DealStage stage, const std::vector<Deal>& deals, AppState& state,
                           DealsPipelinePage* board, QWidget* parent)
    : QWidget(parent), m_stage(stage) {
    const AppTheme& theme = design::theme();
    setFixedWidth(320);
    setObjectName(QStringLiteral("crm_kanban_") + crm_home::enumLabel(stage));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new PremiumCrmCard(nullptr, QMargins(12, 12, 12, 12), this);
    outer->addWidget(panel);
    auto* content = new QWidget(panel);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    TextStyle titleStyle = theme.text.titleMedium;
    titleStyle.weight = 700;
    const QString title = design::context().copy(deal_pipeline::stageTitle(stage));
    header->addWidget(crm_home::label(title, titleStyle, theme.palette.textPrimary, content));
    header->addWidget(new Pill(QString::number(deals.size())));
    header->addStretch(1);
    m_arrow = new DownArrow(content);
    m_arrow->hide();
    header->addWidget(m_arrow);
    column->addLayout(header);
    if (deals.empty()) {
        QLabel* hint = crm_home::label(design::context().copy(QStringLiteral("Drop here")), theme.text.bodyMedium,
                                       crm_home::secondaryText(), content);
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint, 1);
    } else {
        auto* list = new QWidget();
        auto* cards = new QVBoxLayout(list);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(10);
        for (const Deal& deal : deals) {
            cards->addWidget(new DealCard(deal, state, board, list));
        }
        cards->addStretch(1);
        auto* scroll = new QScrollArea(content);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        scroll->viewport()->setAutoFillBackground(false);
        list->setAutoFillBackground(false);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
    }
    panel->setChild(content);
    setAccessibleName(title);
}

void KanbanColumn::setDropTarget(bool over) {
    if (m_over != over) {
        m_over = over;
        m_arrow->setVisible(over);
    }
}

// ---- Page ----------------------------------------------------------------------------------------------

DealsPipelinePage::DealsPipelinePage(AppState& state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("crm_deals_page"));
    if (auto* previous = qobject_cast<DealsPipelinePage*>(crm_records_ui::previousPage("deals", &state, this))) {
        m_selected = previous->m_selected;
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    const int width = parent != nullptr && parent->width() > 0 ? parent->width() : CrmResponsive::widthOf(parent);
    m_board = deal_pipeline::showsBoard(width);
    rebuild();
}

void DealsPipelinePage::selectStage(DealStage stage) {
    m_selected = stage;
    if (!m_board) {
        rebuild();
    }
}

void DealsPipelinePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool board = deal_pipeline::showsBoard(width());
    if (board != m_board && !m_drag.dragging()) {
        m_board = board;
        rebuild();
    }
}

void DealsPipelinePage::rebuild() {
    m_drag.cancel();
    if (m_ghost) {
        m_ghost->deleteLater();
    }
    m_columns.clear();
    QWidget* old = m_content;
    m_content = m_board ? buildBoard() : buildList();
    m_layout->addWidget(m_content);
    if (old != nullptr) {
        old->hide();
        old->deleteLater();
    }
}

QWidget* DealsPipelinePage::buildBoard() {
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("crm_deals_board"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<DealsPipelinePage> self(this);
    AppState* store = &m_state;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("New Deal"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openDealEditor(self, *store);
        }
    });
    column->addWidget(new CrmActionBar(
        new Header(QStringLiteral("Deals Pipeline"), QStringLiteral("Drag cards between stages (Kanban).")), {add}));
    const auto groups = deal_pipeline::group(m_state.deals());
    auto* row = new QWidget();
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);
    for (std::size_t i = 0; i < deal_pipeline::kStages.size(); ++i) {
        auto* stageColumn = new KanbanColumn(deal_pipeline::kStages[i], groups[i], m_state, this, row);
        m_columns.append(stageColumn);
        columns->addWidget(stageColumn);
    }
    columns->addSpacing(12);
    auto* scroller = new CrmHorizontalWheelScroll(row, body);
    scroller->setObjectName(QStringLiteral("crm_deals_board_scroll"));
    column->addWidget(scroller, 1);
    return body;
}

QWidget* DealsPipelinePage::buildList() {
    QPointer<DealsPipelinePage> self(this);
    AppState* store = &m_state;
    auto* add = new CrmPrimaryActionButton(QStringLiteral("New Deal"), QStringLiteral("add"), [self, store] {
        if (self) {
            [[maybe_unused]] auto opening = crm_home::openDealEditor(self, *store);
        }
    });
    auto* page = new CrmPage({}, std::nullopt, this);
    page->setObjectName(QStringLiteral("crm_deals_list"));
    page->addChild(new CrmSection(new CrmActionBar(
        new Header(QStringLiteral("Deals Pipeline"), QStringLiteral("Track each deal from intake to close.")), {add})));
    const auto groups = deal_pipeline::group(m_state.deals());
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
    page->addChild(bar);
    const std::vector<Deal>& selected = groups[static_cast<std::size_t>(m_selected)];
    if (selected.empty()) {
        page->addChild(new CrmEmptyState(
            ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("No deals in {value1}")),
                                 {{QStringLiteral("value1"), design::context().copy(deal_pipeline::stageTitle(m_selected))}}),
            QStringLiteral("Choose another stage or create a deal."), QStringLiteral("inbox")));
    } else {
        for (const Deal& deal : selected) {
            page->addChild(new DealCard(deal, m_state, nullptr));
        }
    }
    return page;
}

KanbanColumn* DealsPipelinePage::columnAt(const QPoint& global) const {
    for (const QPointer<KanbanColumn>& column : m_columns) {
        if (column && column->isVisible() && column->rect().contains(column->mapFromGlobal(global))) {
            return column;
        }
    }
    return nullptr;
}

void DealsPipelinePage::beginDrag(DealCard* card, const QPoint& globalGrab) {
    if (!m_board || card == nullptr || m_drag.dragging()) {
        return;
    }
    m_drag.press(card->deal().id);
    if (!m_drag.longPressElapsed()) {
        return;
    }
    m_dragCard = card;
    auto* dimmed = new QGraphicsOpacityEffect(card);
    dimmed->setOpacity(0.35);
    card->setGraphicsEffect(dimmed);
    // The copy that follows the pointer: 300 wide at 92 %, held where it was grabbed.
    const QPixmap shot = card->grab();
    const double scale = card->width() > 0 ? 300.0 / card->width() : 1.0;
    auto* ghost = new QLabel(this);
    ghost->setTextFormat(Qt::PlainText);
    ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost->setPixmap(shot.scaledToWidth(300, Qt::SmoothTransformation));
    ghost->resize(ghost->sizeHint());
    auto* faded = new QGraphicsOpacityEffect(ghost);
    faded->setOpacity(0.92);
    ghost->setGraphicsEffect(faded);
    m_grabOffset = card->mapFromGlobal(globalGrab) * scale;
    m_ghost = ghost;
    ghost->show();
    ghost->raise();
    dragMoved(globalGrab);
}

void DealsPipelinePage::dragMoved(const QPoint& global) {
    if (!m_drag.dragging()) {
        return;
    }
    if (m_ghost) {
        m_ghost->move(mapFromGlobal(global) - m_grabOffset);
    }
    KanbanColumn* over = columnAt(global);
    m_drag.hover(over != nullptr ? std::optional<DealStage>(over->stage()) : std::nullopt);
    for (const QPointer<KanbanColumn>& column : m_columns) {
        if (column) {
            column->setDropTarget(column == over);
        }
    }
}

void DealsPipelinePage::dragReleased(const QPoint& global) {
    dragMoved(global);
    std::optional<Deal> deal;
    if (m_dragCard) {
        deal = m_dragCard->deal();
        m_dragCard->setGraphicsEffect(nullptr);
    }
    if (m_ghost) {
        m_ghost->deleteLater();
    }
    for (const QPointer<KanbanColumn>& column : m_columns) {
        if (column) {
            column->setDropTarget(false);
        }
    }
    const auto dropped = m_drag.release();
    if (dropped && deal) {
        dropDeal(*deal, dropped->second);
    }
}

void DealsPipelinePage::dropDeal(const Deal& deal, DealStage stage) {
    auto change = m_state.changeDealStage(deal, stage);
    [[maybe_unused]] auto running =
        crm_home::runCrmMutation(this, std::move(change), deal_pipeline::movedText(stage));
}
