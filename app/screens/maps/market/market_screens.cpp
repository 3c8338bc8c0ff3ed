// The market pages: dossier, buildings grid, building detail.
#include "screens/maps/market/market_screens.h"
#include "ui/glass/liquid_surface.h"

#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/status_pill.h"
#include "kivo/pages/virtual_list.h"
#include "screens/maps/filters/filter_controls.h"
#include "screens/maps/market/market_views.h"
#include "services/maps/market_buildings_model.h"
#include "shell/app_navigator.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace maps {
namespace {


// Builds the pushed market pages on one scheme: a screen makes its model as a QObject child,
// connects the model's changed signal to redraw(), draws once for the starting state and then
// starts load(). A redraw reads the model afresh and tests loading first, then the error, then the
// data. The dossier and detail pages hand a new widget tree to a scrolling MarketColumn, while the
// buildings page switches a stack between a state box and a virtual grid. The grid reports its
// last visible row back to its model, and opening a cell pushes the detail page with that
// building.
constexpr int kWideFrom = 1100;
// Limits the content between the side margins, not the page itself: place() turns it into margins.
constexpr int kColumnCap = 900;
// Each cell of the buildings grid, 12 apart.
constexpr int kBuildingCellHeight = 168;
// Serves both as the gap between rows and as the gap between columns.
constexpr int kBuildingCellGap = 12;

// The page: an app bar with the title over the body.
QVBoxLayout* scaffold(QWidget* page, const QString& title, QWidget* body) {
    // The page must not have a layout yet, since Qt refuses a second one on the same widget. The
    // bodies passed in are made without a parent and get their place in the tree through the
    // scaffold.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppScaffold({title, {}, body, {}}, page));
    return layout;
}

// A tinted icon box, the title in large bold text and the subtitle muted.
QWidget* header(const QString& icon, const QString& title, const QString& subtitle, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // A 28 pixel glyph centred in a 48 pixel box leaves 10 pixels of tint on each side.
    QLabel* glyph = filter_kit::icon(icon, box, 28);
    glyph->setFixedSize(48, 48);
    glyph->setAlignment(Qt::AlignCenter);
    glyph->setStyleSheet(QStringLiteral("background:%1;border-radius:14px;").arg(design::palette().primarySoft.name()));
    row->addWidget(glyph, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    texts->addWidget(page_text::label(title, page_text::Role::title, box, true));
    // With an empty subtitle no label is made, so no blank line and no 4 pixel gap follow the
    // title.
    if (!subtitle.isEmpty()) {
        texts->addWidget(page_text::label(subtitle, page_text::Role::secondary, box, true));
    }
    // The stretch gives the texts all the width that the fixed icon box leaves.
    row->addLayout(texts, 1);
    return box;
}

// The value is already in percent, not a fraction: 7 becomes "7.0%" and 12.34 becomes "12.3%".
QString oneDecimalPercent(double value) { return QString::number(value, 'f', 1) + QLatin1Char('%'); }

// The index becomes the card's key, and open() parses it back to find the building, so it has to
// be the building's position in the model's items. Figures the building lacks are left out rather
// than shown as zero.
VirtualCard buildingCard(const MarketBuilding& building, int index) {
    VirtualCard card;
    // Names repeat across pages: the position keeps keys unique.
    card.key = QString::number(index);
    card.title = building.name;
    // The header row: the apartment icon, the name on one line, the growth badge.
    VirtualCardPill icon{{}, QStringLiteral("apartment"), design::palette().primary};
    icon.bare = true;
    card.titleBadge = icon;
    // Without a known growth there is no badge at all. The sign is told by the arrow and the
    // colour, so the text takes the absolute value: -3.2 shows "3.2%" with a downward arrow in the
    // danger tone, and 0 counts as growth, "0.0%" with an upward arrow.
    if (building.capitalAppreciationPct) {
        const double growth = *building.capitalAppreciationPct;
        card.titlePill = VirtualCardPill{oneDecimalPercent(std::abs(growth)),
                                         growth >= 0 ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                                         status_pill::toneColor(growth >= 0 ? PillTone::success : PillTone::danger)};
    }
    if (building.area) {
        card.subtitle.push_back({*building.area, QStringLiteral("location_on")});
    }
    // The known figures, each a bold value above its label, in a row that wraps.
    if (building.avgPriceSqft) {
        // The unit is written as it stands, while the other labels go through copy() for the
        // current language.
        card.facts.push_back({QStringLiteral("AED/sqft"), marketFigure(building.avgPriceSqft), {}});
    }
    if (building.grossYieldPct) {
        card.facts.push_back({DesignContext::instance().copy(QStringLiteral("Yield")), oneDecimalPercent(*building.grossYieldPct), {}});
    }
    if (building.salesCount) {
        card.facts.push_back({DesignContext::instance().copy(QStringLiteral("Sales")), QString::number(*building.salesCount), {}});
    }
    if (building.totalVolume) {
        card.facts.push_back({DesignContext::instance().copy(QStringLiteral("Volume")), marketFigure(building.totalVolume), {}});
    }
    card.factsInRow = true;
    // Each cell is 168 high with its figures at its bottom.
    card.factsAtBottom = true;
    card.minHeight = kBuildingCellHeight;
    // On the standard glass panel, its radius by the panel rule.
    card.glassFace = true;
    card.radius = surface_rules::panelRadius(std::nullopt, std::nullopt, ZeltoSurfaceRole::overview, 28.0);
    // Joins the facts gathered above into one spoken line, so this has to come after the last of
    // them: a yield of 6.5 and 42 sales read "6.5% Yield, 42 Sales".
    QStringList figures;
    for (const VirtualCardTile& fact : card.facts) {
        figures.append(fact.value + QLatin1Char(' ') + fact.label);
    }
    card.accessibleName = building.name;
    card.accessibleDescription = figures.join(QStringLiteral(", "));
    return card;
}

}  // namespace

// Takes the page over in both outcomes: it goes to a navigator or is deleted here. A caller must
// therefore not touch the page after this call unless it knows that a navigator was found.
void market_screens::push(QWidget* from, QWidget* page, const QString& routeName) {
    AppNavigator* navigator = AppNavigator::of(from);
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator == nullptr) {
        // With no navigator nobody would own the page, which open() creates without a parent, so
        // it is freed here instead of leaking.
        delete page;
        return;
    }
    navigator->push(page, routeName);
}

// ---- MarketColumn ----

MarketColumn::MarketColumn(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    // The holder follows the viewport's width, so the content is laid out to the visible width and
    // the height is what grows and scrolls.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_holder = new QWidget(m_scroll);
    auto* row = new QHBoxLayout(m_holder);
    // Starting margins; place() replaces the side ones as soon as content arrives or the column is
    // resized.
    row->setContentsMargins(16, 16, 16, 24);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_holder);
    // On the page's own background (setWidget turned the fill on).
    m_holder->setAutoFillBackground(false);
    layout->addWidget(m_scroll);
}

// The content must not be null. It becomes a child of the holder, so the column owns it from here
// on.
void MarketColumn::setContent(QWidget* content) {
    if (m_content != nullptr) {
        // A redraw can start inside the old content, for example from its Retry button through
        // load() and the model's signal. Deleting at once could destroy the button while its
        // handler still runs, so the old content is hidden now and deleted from the event loop.
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    content->setParent(m_holder);
    // The cast holds because the constructor installs a QHBoxLayout on the holder and nothing here
    // replaces it.
    auto* row = static_cast<QHBoxLayout*>(m_holder->layout());
    while (row->count() > 0) {
        // Frees the layout item that takeAt() hands over, not its widget; the old content is
        // already on its way out through deleteLater().
        delete row->takeAt(0);
    }
    // Aligned to the top but not sideways, so the content fills the width between the margins and
    // keeps its own height.
    row->addWidget(content, 1, Qt::AlignTop);
    // Content set before the first resize event gets its margins here.
    place(width());
}

void MarketColumn::place(int pageWidth) {
    // From 1100 pixels of window width the column is at most 900 wide, centred by equal side margins.
    const int windowWidth = window() != nullptr ? window()->width() : pageWidth;
    // In a window 1200 wide, a page of 1000 gets sides of (1000 - 900) / 2 = 50 and a column of
    // 900. A page of 920 would get 10, which is raised to 16, leaving 888. In a window of 1099 the
    // sides are 16 whatever the page's width.
    const int side = windowWidth >= kWideFrom ? std::max(16, (pageWidth - kColumnCap) / 2) : 16;
    m_holder->layout()->setContentsMargins(side, 16, side, 24);
}

void MarketColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Takes the new width from the event. The breakpoint itself is tested against the window, so a
    // page narrower than its window can still get the wide layout.
    place(event->size().width());
}

// ---- DossierScreen ----

DossierScreen::DossierScreen(QString title, QString subtitle, QString icon, DossierScreenModel::Loader loader,
                             QWidget* parent)
    : QWidget(parent),
      m_title(std::move(title)),
      m_subtitle(std::move(subtitle)),
      m_icon(std::move(icon)),
      m_model(new DossierScreenModel(std::move(loader), this)) {
    setObjectName(QStringLiteral("DossierScreen"));
    // Reads the member, since the title parameter has been moved from by now.
    setAccessibleName(m_title);
    m_column = new MarketColumn();
    scaffold(this, m_title, m_column);
    // Connected before load() starts, so a change signalled during the call already reaches
    // redraw().
    connect(m_model, &DossierScreenModel::changed, this, &DossierScreen::redraw);
    redraw();
    // A QCoro task starts running when it is called, and dropping the handle does not cancel it.
    // The result arrives through the model's changed signal, so nothing waits here.
    QCoro::Task<void> loading = m_model->load();
}

void DossierScreen::redraw() {
    // Has no parent until setContent() takes it at the end, so an early return in between would
    // leak it.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Tested first, so while the model reports loading, an error or data it may still hold is not
    // drawn.
    if (m_model->loading()) {
        column->addWidget(market_views::placeholders({120, 80, 160}, 12, content));
    } else if (!m_model->error().isEmpty()) {
        // The button's action holds a guarded pointer, which turns null when the model is
        // destroyed, so a late press does nothing.
        QPointer<DossierScreenModel> model(m_model);
        column->addWidget(new IntelEmptyState(QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Something went wrong")),
                                              DesignContext::instance().copy(m_model->error()), DesignContext::instance().copy(QStringLiteral("Retry")),
                                              [model] {
                                                  if (model) {
                                                      QCoro::Task<void> loading = model->load();
                                                  }
                                              },
                                              content));
    } else if (m_model->data().empty()) {
        column->addWidget(new IntelEmptyState(QStringLiteral("inbox"), DesignContext::instance().copy(QStringLiteral("No data available")),
                                              DesignContext::instance().copy(QStringLiteral("This dossier is empty right now.")), {}, {}, content));
    } else {
        // The header with icon and subtitle comes with the data; in the other states the title
        // stands in the app bar alone.
        column->addWidget(header(m_icon, m_title, m_subtitle, content));
        column->addWidget(new DossierView(m_model->report(), content));
    }
    m_column->setContent(content);
}

// ---- MarketBuildingsListScreen ----

MarketBuildingsListScreen::MarketBuildingsListScreen(std::shared_ptr<MarketClient> client, QString area,
                                                     QWidget* parent)
    : QWidget(parent), m_client(std::move(client)), m_model(new MarketBuildingsListModel(*m_client, area, this)) {
    // The model was built from *m_client, which works because m_client is declared before m_model
    // in the class and so is initialised first. Keep that order; the client must not be null.
    setObjectName(QStringLiteral("MarketBuildingsListScreen"));
    setAccessibleName(m_model->title());
    m_body = new QStackedWidget();
    m_body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_stateBox = new QWidget(m_body);
    // redraw() casts this box's layout back to QVBoxLayout, so the type has to stay the same in
    // both places.
    auto* stateLayout = new QVBoxLayout(m_stateBox);
    stateLayout->setContentsMargins(16, 16, 16, 16);
    m_body->addWidget(m_stateBox);
    m_grid = new VirtualList(m_body);
    m_grid->setObjectName(QStringLiteral("MarketBuildingsGrid"));
    m_grid->setAccessibleName(m_model->title());
    // By the page's width (3 from 1100, 2 from 700, else 1), not the grid's.
    m_grid->setColumns([this](int) { return MarketBuildingsListModel::columnsFor(width()); });
    // As in the launches grid: with the bar "as needed" a shown bar makes the view wrap a column early.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->cardDelegate()->setGap(kBuildingCellGap);
    m_grid->cardDelegate()->setColumnGap(kBuildingCellGap);
    m_body->addWidget(m_grid);
    scaffold(this, m_model->title(), m_body);
    connect(m_model, &MarketBuildingsListModel::changed, this, &MarketBuildingsListScreen::redraw);
    // A scroll passes true and a redraw passes false, which lets the model tell a user's movement
    // from a change of its own data.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { cellsBuilt(true); });
    connect(m_grid, &VirtualList::opened, this, &MarketBuildingsListScreen::open);
    // Needs the state box, the grid and the stack built above, as it fills one of them and brings
    // it to the front.
    redraw();
    QCoro::Task<void> loading = m_model->load();
}

MarketBuildingsListScreen::~MarketBuildingsListScreen() = default;

void MarketBuildingsListScreen::redraw() {
    const MarketBuildingsListModel& model = *m_model;
    // Any one of the three brings up the state box, even when items are there: loading or an error
    // takes the grid's place.
    if (model.loading() || !model.error().isEmpty() || model.items().isEmpty()) {
        auto* layout = static_cast<QVBoxLayout*>(m_stateBox->layout());
        // Empties the box down to the last item. The stretch from the previous round has no
        // widget, so for it just the layout item is deleted.
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                // Deferred because the Retry button in this widget may be what led to this redraw.
                old->deleteLater();
            }
            delete item;
        }
        QWidget* state = nullptr;
        if (model.loading()) {
            state = market_views::placeholders({96, 96, 96, 96, 96, 96}, 10, m_stateBox);
        } else if (!model.error().isEmpty()) {
            QPointer<MarketBuildingsListModel> self(m_model);
            state = new IntelEmptyState(QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Could not load buildings")),
                                        DesignContext::instance().copy(model.error()), DesignContext::instance().copy(QStringLiteral("Retry")),
                                        [self] {
                                            if (self) {
                                                QCoro::Task<void> loading = self->load();
                                            }
                                        },
                                        m_stateBox);
        } else {
            state = new IntelEmptyState(QStringLiteral("apartment"), DesignContext::instance().copy(QStringLiteral("No buildings")),
                                        DesignContext::instance().copy(QStringLiteral("No market data for this area yet.")), {}, {}, m_stateBox);
        }
        layout->addWidget(state);
        // The stretch takes the spare height, so the state stays at the top of the page.
        layout->addStretch(1);
        m_body->setCurrentWidget(m_stateBox);
        // The grid keeps its former rows unseen behind the state box, and no cell is reported to
        // the model.
        return;
    }
    // The whole list is written anew, including rows shown before, so a card's key always matches
    // its position in the current items.
    std::vector<VirtualCard> rows;
    rows.reserve(static_cast<std::size_t>(model.items().size()));
    for (int i = 0; i < model.items().size(); ++i) {
        rows.push_back(buildingCard(model.items().at(i), i));
    }
    m_grid->setRows(std::move(rows));
    // Has to come before cellsBuilt(), which returns at once while the grid is not the stack's
    // current page.
    m_body->setCurrentWidget(m_grid);
    cellsBuilt(false);
}

void MarketBuildingsListScreen::cellsBuilt(bool byScroll) {
    // The scroll bar can also change its value while the state box is in front; such changes must
    // not count as cells seen.
    if (m_body->currentWidget() != m_grid || m_model->items().isEmpty()) {
        return;
    }
    // Item views lay out lazily. Without this, indexAt() and visualRect() could answer for the
    // rows as they were before setRows().
    m_grid->doItemsLayout();
    QWidget* viewport = m_grid->viewport();
    int last = -1;
    // Probes 2 pixels inside both bottom corners and keeps the higher row number. With three
    // columns and cells 15, 16 and 17 along the bottom, the left corner gives 15 and the right one
    // 17, so 17 is reported.
    for (const QPoint corner : {QPoint(2, viewport->height() - 2), QPoint(viewport->width() - 2, viewport->height() - 2)}) {
        const QModelIndex index = m_grid->indexAt(corner);
        last = std::max(last, index.isValid() ? index.row() : -1);
    }
    // The grid ends above the viewport's bottom: its last cell is in view.
    if (last < 0) {
        // Both corners can also fall into the 12 pixel gap between two lines of cells. If more
        // cells follow, the last one's top lies below the viewport and nothing is reported this
        // time.
        const QRect lastBox = m_grid->visualRect(m_grid->model()->index(m_grid->model()->rowCount() - 1, 0));
        if (lastBox.isValid() && lastBox.top() < viewport->height()) {
            last = m_grid->model()->rowCount() - 1;
        }
    }
    if (last >= 0) {
        // Just reports the position and the column count; whether a further page is loaded is the
        // model's decision.
        m_model->cellBuilt(last, m_grid->columnCount(), byScroll);
    }
}

void MarketBuildingsListScreen::open(const QString& key) {
    bool ok = false;
    const int index = key.toInt(&ok);
    // The key must be a number within the current items; anything else is ignored, so at() is
    // never called out of range.
    if (!ok || index < 0 || index >= m_model->items().size()) {
        return;
    }
    // The building is passed by value, so the detail page does not depend on this list's later
    // contents, and it shares the client.
    market_screens::push(this, new MarketBuildingDetailScreen(m_client, m_model->items().at(index)),
                         QStringLiteral("/maps/market/building"));
}

// ---- MarketBuildingDetailScreen ----

MarketBuildingDetailScreen::MarketBuildingDetailScreen(std::shared_ptr<MarketClient> client, MarketBuilding building,
                                                       QWidget* parent)
    : QWidget(parent), m_client(std::move(client)), m_model(new MarketBuildingDetailModel(*m_client, building, this)) {
    // As in the buildings page, m_client must stay declared before m_model, which is built from
    // it. The building is copied into the model rather than moved, so its name can still be read
    // below.
    setObjectName(QStringLiteral("MarketBuildingDetailScreen"));
    setAccessibleName(building.name);
    m_column = new MarketColumn();
    scaffold(this, building.name, m_column);
    connect(m_model, &MarketBuildingDetailModel::changed, this, &MarketBuildingDetailScreen::redraw);
    redraw();
    QCoro::Task<void> loading = m_model->load();
}

MarketBuildingDetailScreen::~MarketBuildingDetailScreen() = default;

void MarketBuildingDetailScreen::redraw() {
    const MarketBuildingDetailModel& model = *m_model;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // The headline panel is drawn in all states, from the building the page was opened with, so
    // name and figures stay visible while the dossier loads or after it fails.
    auto* panel = new QWidget(content);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(12);
    // A missing subtitle becomes an empty string, for which header() makes no label.
    panelColumn->addWidget(
        header(QStringLiteral("apartment"), model.building().name, model.subtitle().value_or(QString()), panel));
    auto* figures = new QWidget(panel);
    auto* flow = new ChipFlowLayout(figures, 20);
    for (const MarketBuildingDetailModel::Figure& figure : model.figures()) {
        flow->addWidget(market_views::figure(DesignContext::instance().copy(figure.label), figure.value, figures));
    }
    panelColumn->addWidget(figures);
    // Skipped when there are no tags, so the panel's 12 pixel spacing is not added for an empty
    // row.
    if (!model.tags().isEmpty()) {
        panelColumn->addWidget(market_views::tags(model.tags(), panel));
    }
    column->addWidget(glass_panel::glassPanelV4(panel, {.borderRadius = 16, .padding = QMargins(16, 16, 16, 16)}, content));
    // From here on just the part below the panel depends on the load: placeholders, an error with
    // Retry, or the dossier.
    if (model.loading()) {
        column->addWidget(market_views::placeholders({120, 160}, 12, content));
    } else if (!model.error().isEmpty()) {
        QPointer<MarketBuildingDetailModel> self(m_model);
        column->addWidget(new IntelEmptyState(QStringLiteral("cloud_off"), DesignContext::instance().copy(QStringLiteral("Something went wrong")),
                                              DesignContext::instance().copy(model.error()), DesignContext::instance().copy(QStringLiteral("Retry")),
                                              [self] {
                                                  if (self) {
                                                      QCoro::Task<void> loading = self->load();
                                                  }
                                              },
                                              content));
    } else {
        column->addWidget(new DossierView(model.report(), content));
    }
    m_column->setContent(content);
}

}  // namespace maps
