// The desktop dashboard, top to bottom: hero, KPI grid, pipeline and analytics beside agenda,
// performance and hot leads, then top projects beside the activity feed.
#include "screens/crm/dashboard/desktop_dashboard.h"

#include "kivo/pages/clamped_text.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <array>

using namespace crm_dashboard_ui;

namespace {

// Asked for again at each use, so a repaint reads the theme afresh, while colours handed to child
// widgets are read when those are built.
const AppTheme& theme() {
    return design::theme();
}

// Works on its own copy of the style, so the theme's shared text styles keep their weight.
TextStyle weighted(TextStyle style, int weight) {
    style.weight = weight;
    return style;
}

// Puts the children below one another without outer margins. Adding them to the layout makes the
// box their parent, so callers may create them without one.
QWidget* stack(const QList<QWidget*>& children, int spacing, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (QWidget* child : children) {
        column->addWidget(child);
    }
    return box;
}

// The accents are fewer than the tints, so some meanings share a colour: success is green, error
// is red and info is blue. The return after the switch covers a value that matches no case.
CrmAccent accentOf(Tint tint) {
    switch (tint) {
        case Tint::purple:
            return CrmAccent::purple;
        case Tint::blue:
            return CrmAccent::blue;
        case Tint::cyan:
            return CrmAccent::cyan;
        case Tint::amber:
            return CrmAccent::amber;
        case Tint::green:
        case Tint::success:
            return CrmAccent::green;
        case Tint::red:
        case Tint::error:
            return CrmAccent::red;
        case Tint::tertiary:
            return CrmAccent::tertiary;
        case Tint::info:
            return CrmAccent::blue;
        case Tint::primary:
            return CrmAccent::primary;
    }
    return CrmAccent::primary;
}

// Starts an opener and leaves it running: a saved change reaches the dashboard through the store.
template <class Open>
std::function<void()> opener(QWidget* context, AppState& store, Open open) {
    // The callback may be called after its widget has been destroyed, since a change of the store
    // rebuilds the page. The guarded pointer is then null and the call does nothing. The store is
    // held by plain address, so it has to outlive the callback.
    QPointer<QWidget> guard(context);
    AppState* state = &store;
    return [guard, state, open] {
        if (guard) {
            // What the opener returns is dropped at the end of this block, so the callback does
            // not learn whether anything was saved.
            [[maybe_unused]] auto opening = open(guard.data(), *state);
        }
    };
}

// A card of a fixed height whatever its width (the analytics cards): the responsive section reads
// its height from here rather than from the content's own height for a width.
class FixedHeightCard final : public PremiumCrmCard {
public:
    explicit FixedHeightCard(int height)
        : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16)), m_height(height) {
        // The card gets the height here, and the size hints below repeat it from m_height; both
        // have to come from the same value, or the layout would reserve a different space than the
        // card takes.
        setCardHeight(height);
    }
    // A layout that is told there is no height for a width goes by the size hints, which carry the
    // fixed height.
    [[nodiscard]] bool hasHeightForWidth() const override { return false; }
    [[nodiscard]] QSize sizeHint() const override { return {PremiumCrmCard::sizeHint().width(), m_height}; }
    // The minimum height equals the preferred one, so a layout that respects it does not squeeze
    // the card. The width still follows the content.
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {PremiumCrmCard::minimumSizeHint().width(), m_height};
    }

    // A column the caller fills.
    QVBoxLayout* body(int spacing) {
        // The content goes into the card while its column is still empty. The column belongs to
        // the content, so rows the caller adds afterwards land inside the card.
        auto* content = new QWidget(this);
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(spacing);
        setChild(content);
        return column;
    }

private:
    // The fixed height that both size hints return.
    int m_height;
};

// The rows of a table in a rounded frame; the heading row tinted with the primary colour at 8 %.
class DataTable final : public QWidget {
public:
    DataTable(const QStringList& columns, const QList<QList<QWidget*>>& rows, QWidget* parent)
        : QWidget(parent) {
        // Minimum widths for the six project columns; columns beyond them get 100. They add up to
        // 706, and with five gaps of 18 and side margins of 28 the table is at least 824 wide,
        // which is why its card puts it in a horizontal scroller.
        static constexpr std::array<int, 6> kWidths = {170, 140, 130, 56, 100, 110};
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(14, 10, 14, 12);
        m_grid->setHorizontalSpacing(18);
        m_grid->setVerticalSpacing(12);
        for (int c = 0; c < columns.size(); ++c) {
            auto* heading = crm_home::label(columns[c], weighted(theme().text.labelMedium, 800),
                                            theme().scheme.onSurface, this);
            m_grid->addWidget(heading, 0, c);
            m_grid->setColumnMinimumWidth(
                c, c < static_cast<int>(kWidths.size()) ? kWidths[static_cast<std::size_t>(c)] : 100);
            // The first column, which holds the names, has twice the stretch of the others when
            // there is room to share.
            m_grid->setColumnStretch(c, c == 0 ? 2 : 1);
        }
        for (int r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                // Grid row 0 holds the headings, so record r goes to row r + 1. Leading alignment
                // follows the layout direction and moves the cells to the right in a right-to-left
                // language. The grid also makes the table the parent of the cells.
                m_grid->addWidget(rows[r][c], r + 1, c, Qt::AlignVCenter | Qt::AlignLeading);
            }
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Drawn half a pixel inside, the 1-pixel frame falls on whole pixels and none of it is cut
        // off at the widget's edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath outline;
        outline.addRoundedRect(frame, 18, 18);
        const QRect first = m_grid->cellRect(0, 0);
        // Places the lower edge of the tint halfway into the 12-pixel gap below the headings.
        // QRect's bottom is the last row of pixels: headings from 10 to 29 end the tint at 36, six
        // below their true edge at 30. That 36 also serves while the grid has no valid cell yet.
        const double headingBottom = first.isValid() ? first.bottom() + 7 : 36;
        painter.save();
        // The clip gives the tinted band the frame's rounded corners. It is lifted again before
        // the frame is drawn, because it would cut away the outer half of that line.
        painter.setClipPath(outline);
        painter.fillRect(QRectF(0, 0, width(), headingBottom),
                         colors::withOpacity(theme().scheme.primary, 0.08));
        painter.restore();
        painter.setPen(QPen(colors::withOpacity(theme().scheme.onSurface, 0.10), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outline);
    }

private:
    // Kept so that paintEvent can ask where the heading row ended up.
    QGridLayout* m_grid;
};

}  // namespace

// ---- CommandCenterHero ---------------------------------------------------------------------------

CommandCenterHero::CommandCenterHero(const DashboardState& state, AppState& store, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(20, 20, 20, 20), parent) {
    // The texts and buttons form one column, which the responsive section at the end sets beside
    // the two insight cards.
    auto* left = new QWidget(this);
    auto* lines = new QVBoxLayout(left);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    auto* chipRow = new QHBoxLayout();
    chipRow->addWidget(new StatusPill(QStringLiteral("ZELTO AI REAL ESTATE CRM"), PillTone::primary,
                                      QStringLiteral("auto_awesome"), left));
    chipRow->addStretch(1);
    lines->addLayout(chipRow);
    lines->addWidget(new ClampedText(state.copy(QStringLiteral("CRM overview")),
                                     weighted(theme().text.headlineSmall, 900), theme().scheme.onSurface, 2,
                                     left));
    lines->addWidget(new ClampedText(
        state.copy(QStringLiteral("Track your leads, deals, projects and follow-ups in one workspace.")),
        theme().text.bodyMedium, crm_home::secondaryText(), 3, left));
    lines->addSpacing(4);
    // The editors open with the hero as their context, so a click handled after the hero is gone
    // opens nothing. Nothing here refreshes the figures after a save; that comes through the store
    // and a rebuild of the page.
    QList<QWidget*> buttons = {
        new CrmPrimaryActionButton(
            QStringLiteral("New Lead"), QStringLiteral("add"),
            opener(this, store, [](QWidget* c, AppState& s) { return crm_home::showCrmLeadEditor(c, s); })),
        new CrmGlassButton(
            QStringLiteral("New Deal"), QStringLiteral("handshake"),
            opener(this, store, [](QWidget* c, AppState& s) { return crm_home::openDealEditor(c, s); })),
        new CrmGlassButton(
            QStringLiteral("New Task"), QStringLiteral("playlist_add"),
            opener(this, store, [](QWidget* c, AppState& s) { return crm_home::openTaskEditor(c, s); })),
    };
    lines->addWidget(new CrmWrap(buttons, 10, false, left));
    // Takes up spare height at the bottom, so the texts stay together at the top when the column
    // is given more room than it needs.
    lines->addStretch(1);

    // The list has to be filled before the next step, which takes its first two cards by position.
    for (const InsightCard& insight : state.insightCards()) {
        m_insights.append(new CrmFloatingInsightCard(insight));
    }
    m_pair = new CrmResponsiveSection(m_insights[0], m_insights[1], 1, 1, 360, 10);
    // The pair is a responsive section of its own inside this one, so the two cards can be
    // arranged independently of the texts beside them.
    setChild(new CrmResponsiveSection(left, m_pair, 3, 2, 0, 18, this));
    setAccessibleName(state.copy(QStringLiteral("CRM overview")));
}

// ---- RevenueAndLeadAnalytics ---------------------------------------------------------------------

RevenueAndLeadAnalytics::RevenueAndLeadAnalytics(const DashboardState& state, QWidget* parent)
    : QWidget(parent) {
    const DashboardMetrics& m = state.metrics();
    // Both cards use the same fixed height, so they line up when they stand side by side; change
    // the two numbers together.
    auto* revenue = new FixedHeightCard(288);
    QVBoxLayout* revenueBody = revenue->body(12);
    revenueBody->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Revenue / Deal Value")),
                                 state.copy(QStringLiteral("Closed, average, and live pipeline value.")),
                                 new CrmGlyph(QStringLiteral("insights"), theme().scheme.primary, 20)));
    auto* figures = new QHBoxLayout();
    figures->setSpacing(16);
    // The ring and the text inside it come from the same win rate. The text is clamped and rounded
    // by percent(), while the ring receives the fraction itself.
    auto* ring = new CrmProgressRing(m.winRate, 118, 8, DashboardState::percent(m.winRate),
                                     state.copy(QStringLiteral("win rate")));
    figures->addWidget(ring, 0, Qt::AlignVCenter);
    auto* rows = new QVBoxLayout();
    rows->setSpacing(0);
    const QList<MetricLine> lines = state.revenueLines();
    for (int i = 0; i < lines.size(); ++i) {
        // A stretch goes between the rows but not before the first or after the last, so three
        // rows get two equal gaps and spread over the height beside the ring.
        if (i > 0) {
            rows->addStretch(1);
        }
        rows->addWidget(new MetricRow(lines[i].label, lines[i].value));
    }
    figures->addLayout(rows, 1);
    revenueBody->addLayout(figures, 1);

    auto* funnel = new FixedHeightCard(288);
    QVBoxLayout* funnelBody = funnel->body(10);
    funnelBody->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Leads Funnel")),
                                 state.copy(QStringLiteral("Status distribution across your lead board."))));
    // The chart receives bare numbers, so the accessible description carries the names of the
    // statuses. The bars and the chips below both follow the order of the statuses.
    auto* bars = new CrmMiniBarChart(state.leadFunnel());
    bars->setAccessibleName(state.leadFunnelDescription());
    // The card's height is fixed, and the wrapped chips take more of it as the card gets narrower;
    // the minimum keeps the bars from shrinking away.
    bars->setMinimumHeight(40);
    funnelBody->addWidget(bars, 1);
    QList<QWidget*> chips;
    for (const LegendChip& chip : DashboardState::leadStatusLegend()) {
        // The label is passed in English, as the legend supplies it. The tint is narrowed to an
        // accent first and then to a pill tone, so the chips share the mapping in accentOf().
        chips.append(new StatusPill(chip.label, crm_home::pillTone(accentOf(chip.tint)), chip.icon));
    }
    funnelBody->addWidget(new CrmWrap(chips, 8));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_section = new CrmResponsiveSection(revenue, funnel, 1, 1, 840, 14, this);
    column->addWidget(m_section);
}

// The section is the only child and the column has no margins, so its height is the height of the
// whole widget. Margins added to the column would have to be added here as well.
int RevenueAndLeadAnalytics::heightForWidth(int width) const {
    return m_section->heightForWidth(width);
}

// ---- AgentProductivityCard -----------------------------------------------------------------------

AgentProductivityCard::AgentProductivityCard(const DashboardState& state, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent) {
    const DashboardMetrics& m = state.metrics();
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(new PremiumSectionHeader(
        state.copy(QStringLiteral("CRM Performance")),
        state.copy(QStringLiteral("Productivity, attention, and deal health.")), nullptr, body));
    auto* figures = new QHBoxLayout();
    figures->setSpacing(12);
    // The task completion is used twice, as a fraction for the ring and as rounded text in its
    // middle, so both show the same figure.
    figures->addWidget(new CrmProgressRing(m.taskCompletion, 96, 8, DashboardState::percent(m.taskCompletion),
                                           state.copy(QStringLiteral("done")), theme().scheme.primary, body),
                       0, Qt::AlignVCenter);
    auto* radar = new CrmRadarChart(state.radar(), body);
    // The height is fixed and the width has a lower limit only, so the chart takes the room left
    // beside the ring but does not fall below 110.
    radar->setFixedHeight(110);
    radar->setMinimumWidth(110);
    // The description is worked out from the same radar series, which puts the axis names and
    // percentages that a drawing cannot convey into words.
    radar->setAccessibleName(state.radarDescription());
    figures->addWidget(radar, 1);
    lines->addLayout(figures);
    for (const MetricLine& line : state.performanceLines()) {
        lines->addWidget(new MetricRow(line.label, line.value, body));
    }
    setChild(body);
    setAccessibleName(state.copy(QStringLiteral("CRM Performance")));
}

// ---- HotLeadsCard --------------------------------------------------------------------------------

HotLeadsCard::HotLeadsCard(const DashboardState& state, AppState& store, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent) {
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(10);
    lines->addWidget(new PremiumSectionHeader(
        state.copy(QStringLiteral("Hot Leads")), state.copy(QStringLiteral("Highest scoring prospects.")),
        new CrmGlyph(QStringLiteral("local_fire_department"), theme().scheme.primary, 20), body));
    // Asks for five rows; a store with fewer leads may give fewer. The rows are created inside the
    // body and kept in m_rows, then placed in the layout below.
    m_rows = hotLeadRows(state, store, 5, body);
    // Without rows the card explains itself instead of showing a bare heading, and the loop that
    // follows has nothing to add.
    if (m_rows.isEmpty()) {
        lines->addWidget(new CrmEmptyState(QStringLiteral("No hot leads"),
                                           QStringLiteral("Lead scores appear after you add prospects."),
                                           QStringLiteral("person_search"), body));
    }
    for (HotLeadRow* row : m_rows) {
        lines->addWidget(row);
    }
    setChild(body);
    setAccessibleName(state.copy(QStringLiteral("Hot Leads")));
}

// ---- CrmDataTableCard and TopProjectsTable -------------------------------------------------------

CrmDataTableCard::CrmDataTableCard(const QString& title, const QString& subtitle, const QStringList& columns,
                                   const QList<QList<QWidget*>>& rows, QWidget* action, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(16, 16, 16, 16), parent), m_rowCount(static_cast<int>(rows.size())) {
    auto* body = new QWidget(this);
    auto* lines = new QVBoxLayout(body);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    lines->addWidget(new PremiumSectionHeader(title, subtitle, action, body));
    // An empty list replaces the whole table, headings included, while the title and the action
    // stay, so a first record can still be added from here.
    if (rows.isEmpty()) {
        lines->addWidget(new CrmEmptyState(QStringLiteral("No records yet"),
                                           QStringLiteral("New CRM records will appear here."),
                                           QStringLiteral("table_chart"), body));
    } else {
        // Created without a parent because the scroller receives it on construction. The cell
        // widgets pass to the table here.
        auto* table = new DataTable(columns, rows, nullptr);
        table->setAccessibleName(title);
        auto* scroller = new CrmHorizontalWheelScroll(table, body);
        // The card shows through the table (a scroll area paints its widget's background otherwise), and
        // the scroll bar of a narrow card never covers the last row.
        table->setAutoFillBackground(false);
        // The size hint is only meaningful once the table holds its cells, which the constructor
        // has seen to. A table 240 high with a scroll bar of 14 gives a minimum of 254.
        scroller->setMinimumHeight(table->sizeHint().height() +
                                   scroller->horizontalScrollBar()->sizeHint().height());
        lines->addWidget(scroller);
    }
    setChild(body);
    setAccessibleName(title);
}

TopProjectsTable::TopProjectsTable(const DashboardState& state, AppState& store, QWidget* parent)
    : QWidget(parent) {
    QList<QList<QWidget*>> rows;
    for (const ProjectEntry& project : state.topProjects()) {
        // The cells follow the order of projectColumns(): project, developer, location, deals,
        // price and status. They have no parent yet; the table's grid adopts them, and with no
        // projects none are created.
        rows.append({
            new ClampedText(project.name, weighted(theme().text.bodyMedium, 700), theme().scheme.onSurface,
                            1),
            new ClampedText(project.developer, theme().text.bodyMedium, theme().scheme.onSurface, 1),
            new ClampedText(project.location, theme().text.bodyMedium, crm_home::secondaryText(), 1),
            crm_home::label(project.deals, weighted(theme().text.bodyMedium, 800), theme().scheme.onSurface,
                            nullptr),
            crm_home::label(project.from, theme().text.bodyMedium, theme().scheme.onSurface, nullptr),
            project.active
                ? new StatusPill(QStringLiteral("active"), PillTone::success, QStringLiteral("check"))
                : new StatusPill(QStringLiteral("inactive"), PillTone::warning, QStringLiteral("pause")),
        });
    }
    QStringList columns;
    for (const QString& column : DashboardState::projectColumns()) {
        // The headings arrive in English and are translated here, one by one, so their order stays
        // that of the cells.
        columns << state.copy(column);
    }
    // Goes into the card's header as its action, so it is there even when the list is empty. The
    // editor's context is this widget, and the callback does nothing once the widget is gone.
    auto* newProject = new CrmGlassButton(
        QStringLiteral("New Project"), QStringLiteral("add_home_work"),
        opener(this, store, [](QWidget* c, AppState& s) { return crm_home::openProjectEditor(c, s); }));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_table =
        new CrmDataTableCard(state.copy(QStringLiteral("Top Projects")),
                             state.copy(QStringLiteral("Project activity, developers, and live pricing.")),
                             columns, rows, newProject, this);
    column->addWidget(m_table);
}

// ---- DesktopCrmDashboard -------------------------------------------------------------------------

DesktopCrmDashboard::DesktopCrmDashboard(AppState& store, const DashboardState& state, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("crm_desktop_dashboard"));
    QList<QWidget*> kpis;
    for (const KpiCard& card : state.kpiCards()) {
        // The callback keeps its own copy of the page number, because the card is gone after this
        // loop. It must not refer to the state either: DashboardPage replaces its state while the
        // old dashboard is still waiting to be deleted.
        const int page = card.page;
        auto* kpi = new PremiumKpiCard(card, [this, page] { goTo(page); });
        // Two lists hold the same widgets: m_kpis keeps their real type for the class, and kpis is
        // the plain widget list that the grid takes.
        m_kpis.append(kpi);
        kpis.append(kpi);
    }
    m_grid = new CrmAdaptiveGrid(kpis, CrmAdaptiveGrid::Columns{4, 2, 1}, 12, 188);

    QVBoxLayout* pipelineBody = nullptr;
    // The call creates the card and sets pipelineBody to the column inside it, so nothing can be
    // added before this line.
    QWidget* pipeline = crm_dash::card(&pipelineBody, nullptr, 14);
    pipelineBody->addWidget(new PremiumSectionHeader(
        state.copy(QStringLiteral("Pipeline Performance")),
        state.copy(QStringLiteral("Live deal flow by stage with deal value overlay.")),
        crm_home::statusChip(state.pipelineChip(), PillTone::primary, QStringLiteral("auto_graph"))));
    // The chart takes its deals from the store itself; the chip in the header above shows the
    // value that the state worked out.
    pipelineBody->addWidget(new CrmPipelineChart(store));
    pipeline->setAccessibleName(state.copy(QStringLiteral("Pipeline Performance")));

    // The sections are created without a parent and find one when they are placed: first in a
    // stack, then in a responsive section, and finally in the page.
    QWidget* left = stack({pipeline, new RevenueAndLeadAnalytics(state)}, 14, nullptr);
    QWidget* right =
        stack({new CrmAgendaCard(state), new AgentProductivityCard(state), new HotLeadsCard(state, store)},
              14, nullptr);
    auto* analytics = new CrmResponsiveSection(left, right, 2, 1, 980, 14);
    auto* records = new CrmResponsiveSection(new TopProjectsTable(state, store),
                                             new CrmActivityFeedCard(state, 6), 2, 1, 1050, 14);

    // The order of this list is the order from top to bottom. The page is the single child of a
    // column without margins, so it fills the dashboard.
    auto* page =
        new CrmPage({new CommandCenterHero(state, store), m_grid, analytics, records}, std::nullopt, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    setAccessibleName(state.copy(QStringLiteral("Zelto CRM")));
}

void DesktopCrmDashboard::goTo(int page) const {
    // Passes the dashboard itself as the starting point, along with the page number from the KPI
    // card that was pressed: leads, deals or tasks.
    crm_dash::goTo(this, page);
}
