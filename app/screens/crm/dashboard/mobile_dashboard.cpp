// The mobile dashboard's column and the taps of its figure cards.
#include "screens/crm/dashboard/mobile_dashboard.h"

#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/tools/crm_search.h"
#include "services/crm/crm_state.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QPointer>

using namespace crm_dashboard_ui;

// ---- CrmMobileHeader -----------------------------------------------------------------------------

CrmMobileHeader::CrmMobileHeader(std::function<void()> onNewLead, std::function<void()> onSearch,
                                 std::function<void()> onTasks, QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* search =
        new CrmGlassButton(QStringLiteral("Search CRM"), QStringLiteral("search"), std::move(onSearch));
    auto* tasks = new CrmIconAction(QStringLiteral("Tasks"), QStringLiteral("task_alt"), std::move(onTasks));
    auto* newLead =
        new CrmIconAction(QStringLiteral("New Lead"), QStringLiteral("add"), std::move(onNewLead));
    column->addWidget(new CrmWrap({search, tasks, newLead}, 8, false, this));
}

// ---- MobileCrmDashboard --------------------------------------------------------------------------

MobileCrmDashboard::MobileCrmDashboard(AppState& store, const DashboardState& state, QWidget* parent)
    : QWidget(parent), m_store(&store) {
    setObjectName(QStringLiteral("crm_mobile_dashboard"));
    const DashboardMetrics& m = state.metrics();
    QPointer<MobileCrmDashboard> self(this);
    AppState* storePointer = &store;
    auto* header = new CrmMobileHeader(
        [self, storePointer] {
            if (self) {
                [[maybe_unused]] auto opening = crm_home::showCrmLeadEditor(self, *storePointer);
            }
        },
        [self, storePointer] {
            if (self) {
                [[maybe_unused]] auto searching = crm_home::openCrmSearch(self, *storePointer);
            }
        },
        [self] {
            if (self) {
                crm_dash::goTo(self, kTasksPage);
            }
        });

    QList<QWidget*> figures;
    for (const MobileCard& card : state.mobileCards()) {
        const MobileTap tap = card.tap;
        auto* view = new CrmMobileDashboardCard(card.title, card.value, card.caption, card.icon,
                                                crm_dash::tintColor(card.accent), [this, tap] { open(tap); });
        view->setAccessibleName(card.title + QStringLiteral(": ") + card.value + QStringLiteral(". ") +
                                card.caption);
        m_cards.append(view);
        figures.append(view);
    }
    auto* grid = new CrmAdaptiveGrid(figures, CrmAdaptiveGrid::Columns{4, 2, 2}, 12, 0);

    QVBoxLayout* summary = nullptr;
    QWidget* summaryCard = crm_dash::card(&summary, nullptr, 10);
    summary->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Pipeline summary")),
                                 state.copy(QStringLiteral("Current deals and task completion."))));
    for (const MetricLine& line : state.pipelineSummary()) {
        summary->addWidget(new MetricRow(line.label, line.value));
    }
    m_completion = new CrmLinearMeter(m.taskCompletion, design::theme().scheme.primary, 8);
    m_completion->setAccessibleName(state.copy(QStringLiteral("Task completion")));
    summary->addWidget(m_completion);
    summaryCard->setAccessibleName(state.copy(QStringLiteral("Pipeline summary")));

    QVBoxLayout* ongoing = nullptr;
    QWidget* ongoingCard = crm_dash::card(&ongoing, nullptr, 10);
    ongoing->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Ongoing Deals")),
                                 state.copy(QStringLiteral("Pipeline progress by active stage.")),
                                 new CrmGlyph(QStringLiteral("layers"), design::theme().scheme.primary, 20)));
    for (const StageProgress& stage : state.ongoingDeals()) {
        auto* row =
            new MobileProgressRow(stage.label, stage.count, stage.total, crm_dash::tintColor(stage.tint));
        m_stages.append(row);
        ongoing->addWidget(row);
    }
    ongoingCard->setAccessibleName(state.copy(QStringLiteral("Ongoing Deals")));

    QVBoxLayout* hot = nullptr;
    QWidget* hotCard = crm_dash::card(&hot, nullptr, 10);
    hot->addWidget(
        new PremiumSectionHeader(state.copy(QStringLiteral("Hot Leads")),
                                 state.copy(QStringLiteral("Highest-scoring prospects to contact."))));
    m_hotLeads = hotLeadRows(state, store, 3, nullptr);
    if (m_hotLeads.isEmpty()) {
        hot->addWidget(new CrmEmptyState(QStringLiteral("No leads yet"),
                                         QStringLiteral("Create a lead to start your pipeline."),
                                         QStringLiteral("person_add")));
    }
    for (HotLeadRow* row : m_hotLeads) {
        hot->addWidget(row);
    }
    hotCard->setAccessibleName(state.copy(QStringLiteral("Hot Leads")));

    // The last card clears the floating bottom bar.
    QMargins padding = CrmResponsive::pagePadding(parent != nullptr ? parent : this);
    padding.setBottom(padding.bottom() + 92);
    auto* page = new CrmPage({header, grid, summaryCard, ongoingCard, new CrmAgendaCard(state), hotCard,
                              new CrmActivityFeedCard(state, 5)},
                             padding, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(page);
    setAccessibleName(state.copy(QStringLiteral("Zelto CRM")));
}

void MobileCrmDashboard::open(MobileTap tap) {
    switch (tap) {
        case MobileTap::purchasedLeads:
            // One-shot: the leads page takes it when it is next created (no notification).
            m_store->pendingLeadsFocus = LeadsFocus::purchased;
            crm_dash::goTo(this, kLeadsPage);
            return;
        case MobileTap::websiteLeads:
            m_store->pendingLeadsFocus = LeadsFocus::website;
            crm_dash::goTo(this, kLeadsPage);
            return;
        case MobileTap::deals:
            crm_dash::goTo(this, kDealsPage);
            return;
        case MobileTap::tasks:
            crm_dash::goTo(this, kTasksPage);
            return;
    }
}
