// The dashboards' texts and series from the store's lists; every figure comes from DashboardMetrics
// and the crm_dashboard series, composed here in the build's language.
#include "screens/crm/dashboard/dashboard_state.h"

#include "locale/ui_copy.h"
#include "services/crm/crm_state.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace crm_dashboard_ui;

namespace {

// The order matters: leadFunnelDescription() pairs entry i with count i, while leadsPerStatus()
// counts at the status's enum value. The list has to follow the enum's own order, and its length
// sets the number of counters, so a new status must be added here too.
constexpr std::array<LeadStatus, 7> kStatuses = {
    LeadStatus::newLead,     LeadStatus::contacted, LeadStatus::qualified, LeadStatus::viewing,
    LeadStatus::negotiating, LeadStatus::won,       LeadStatus::lost};

// Plain digits without grouping, so 12345 stays "12345" in both languages.
QString number(std::int64_t value) {
    return QString::number(static_cast<long long>(value));
}

// Takes a list of counts or of fractions and converts its elements to double, the one form in
// which the cards and charts receive their series.
std::vector<double> toVector(const auto& values) {
    return {values.begin(), values.end()};
}

// Local wall-clock form of a time the server sent in UTC.
crm_home::DateTime local(const crm_home::DateTime& value) {
    // Converts only a time marked as UTC; one that is already local passes through and is not
    // shifted a second time.
    return value.isUtc() ? value.toLocal() : value;
}

// Counts the leads that keep accepts, one slot per status. Two accepted new leads and one won give
// 2, 0, 0, 0, 0, 1, 0: a status without leads keeps its zero, so a bar's position still tells its
// status.
template <class Keep>
std::vector<double> leadsPerStatus(const std::vector<Lead>& leads, Keep keep) {
    std::vector<double> counts(kStatuses.size(), 0.0);
    for (const Lead& lead : leads) {
        if (keep(lead)) {
            counts[static_cast<std::size_t>(lead.status)] += 1;
        }
    }
    return counts;
}

}  // namespace

// The metrics are computed once, here, while the methods below read the store's lists again at
// each call. The store is held by reference and has to outlive this object; after a change of the
// store a new state is needed, or the metrics and the lists would describe different moments.
DashboardState::DashboardState(const AppState& store, crm_home::DateTime now, QString languageCode)
    : m_store(store),
      m_now(std::move(now)),
      m_language(std::move(languageCode)),
      m_metrics(DashboardMetrics::from(store)) {}

QString DashboardState::copy(const QString& english) const {
    return ui_copy::zeltoUiCopy(m_language, english);
}

// The template is translated before it is filled, so a translation has to keep the placeholder
// names. In English "{value1} active deals" with 4 becomes "4 active deals"; a value that needs
// translating must be translated by the caller.
QString DashboardState::format(const QString& english, const QList<QPair<QString, QString>>& values) const {
    ui_copy::Values map;
    for (const auto& [name, value] : values) {
        map.insert(name, value);
    }
    return ui_copy::formatZeltoUiCopy(copy(english), map);
}

QString DashboardState::aed(double amount) const {
    return format(QStringLiteral("AED {value1}"), {{QStringLiteral("value1"), crm_home::money(amount)}});
}

QString DashboardState::percent(double fraction) {
    // A ratio such as 0/0 is not a number, and clamp would let it through to the rounding, so it
    // is taken as 0 first. Afterwards 0.256 reads "26%", and 1.7 is held at "100%".
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(fraction, 0.0, 1.0);
    return number(std::llround(clamped * 100)) + u'%';
}

// ---- desktop ---------------------------------------------------------------------------------------

QList<InsightCard> DashboardState::insightCards() const {
    const DashboardMetrics& m = m_metrics;
    const auto mix = crm_dashboard::pipelineMix(m);
    // CommandCenterHero takes the entries at 0 and 1 without checking the length, so this list
    // must keep at least two. The tasks card passes no sparkline at all, which differs from
    // passing an empty series.
    return {
        {copy(QStringLiteral("Pipeline")), aed(m.pipelineValue),
         format(QStringLiteral("{value1} active deals"), {{QStringLiteral("value1"), number(m.openDeals)}}),
         QStringLiteral("auto_graph"), Tint::primary, toVector(mix)},
        {copy(QStringLiteral("Tasks")), percent(m.taskCompletion),
         format(QStringLiteral("{value1} due today"), {{QStringLiteral("value1"), number(m.dueTodayTasks)}}),
         QStringLiteral("task_alt"), Tint::tertiary, std::nullopt},
    };
}

QList<KpiCard> DashboardState::kpiCards() const {
    const DashboardMetrics& m = m_metrics;
    const std::vector<Lead>& leads = m_store.leads();
    // Deal value per stage in thousands, so 250000 is drawn as 250. A stage whose sum is zero or
    // negative keeps its place with 0, which leaves the other stages in their positions.
    std::vector<double> thousands;
    for (const double value : crm_dashboard::dealValuePerStage(m_store.deals())) {
        thousands.push_back(value > 0 ? value / 1000 : 0.0);
    }
    const auto n = [](std::int64_t value) { return number(value); };
    // The values are matched to KpiCard's fields by position, so a field added to the struct has
    // to be added in the same place here. The empty last value is the accessible name, filled in
    // below. The last card is the one whose trend can point down: with two overdue tasks it shows
    // "-2", with none "Clear" and up.
    QList<KpiCard> cards = {
        {copy(QStringLiteral("Total Leads")),
         n(static_cast<std::int64_t>(leads.size())),
         format(QStringLiteral("{buyers} buyers • {sellers} sellers"),
                {{QStringLiteral("buyers"), n(m.buyers)}, {QStringLiteral("sellers"), n(m.sellers)}}),
         QStringLiteral("people_outline"),
         toVector(crm_dashboard::leadCountPerStatus(leads)),
         u'+' + n(m.purchasedLeads),
         true,
         kLeadsPage,
         {}},
        {copy(QStringLiteral("Purchased Leads")),
         n(m.purchasedLeads),
         copy(QStringLiteral("Delivered from the Lead Store")),
         QStringLiteral("shopping_bag"),
         leadsPerStatus(leads, [](const Lead& lead) { return lead.purchased; }),
         format(QStringLiteral("{count} new"), {{QStringLiteral("count"), n(m.purchasedNew)}}),
         true,
         kLeadsPage,
         {}},
        {copy(QStringLiteral("Website Leads")),
         n(m.websiteLeads),
         copy(QStringLiteral("Captured from KOLVARIS")),
         QStringLiteral("public"),
         leadsPerStatus(leads, [](const Lead& lead) { return lead.isWebsiteLead(); }),
         format(QStringLiteral("{count} new"), {{QStringLiteral("count"), n(m.websiteNew)}}),
         true,
         kLeadsPage,
         {}},
        {copy(QStringLiteral("Open Pipeline")),
         n(m.openDeals),
         format(QStringLiteral("AED {amount} live value"),
                {{QStringLiteral("amount"), crm_home::money(m.pipelineValue)}}),
         QStringLiteral("view_kanban"),
         toVector(crm_dashboard::dealCountPerStage(m_store.deals())),
         percent(m.winRate),
         true,
         kDealsPage,
         {}},
        {copy(QStringLiteral("Closed Value")),
         aed(m.closedValue),
         format(QStringLiteral("{count} closed deals"), {{QStringLiteral("count"), n(m.closedDeals)}}),
         QStringLiteral("attach_money"),
         thousands,
         n(m.closedDeals),
         true,
         kDealsPage,
         {}},
        {copy(QStringLiteral("Today Focus")),
         n(m.dueTodayTasks),
         format(QStringLiteral("{overdue} overdue • {upcoming} upcoming"),
                {{QStringLiteral("overdue"), n(m.overdueTasks)},
                 {QStringLiteral("upcoming"), n(m.upcomingTasks)}}),
         QStringLiteral("task_alt"),
         toVector(crm_dashboard::taskMix(m)),
         m.overdueTasks == 0 ? copy(QStringLiteral("Clear")) : u'-' + n(m.overdueTasks),
         m.overdueTasks == 0,
         kTasksPage,
         {}},
    };
    // Runs after the list is complete because the name is joined from texts that are already
    // translated and filled, such as "Purchased Leads: 12. Delivered from the Lead Store. 3 new".
    for (KpiCard& card : cards) {
        card.accessibleName = card.title + QStringLiteral(": ") + card.value + QStringLiteral(". ") +
                              card.caption + QStringLiteral(". ") + card.trend;
    }
    return cards;
}

QString DashboardState::pipelineChip() const {
    return aed(m_metrics.pipelineValue);
}

QList<MetricLine> DashboardState::revenueLines() const {
    return {{copy(QStringLiteral("Closed value")), aed(m_metrics.closedValue)},
            {copy(QStringLiteral("Pipeline value")), aed(m_metrics.pipelineValue)},
            {copy(QStringLiteral("Average deal")), aed(m_metrics.averageDealValue)}};
}

// The chart's bars and the spoken description both come from this series, so they give the same
// counts in the same order.
std::vector<double> DashboardState::leadFunnel() const {
    return toVector(crm_dashboard::leadCountPerStatus(m_store.leads()));
}

QString DashboardState::leadFunnelDescription() const {
    // Reads one count per entry of kStatuses, so the series must have at least seven. The result
    // is a single sentence for assistive technology, with zero counts included.
    const std::vector<double> counts = leadFunnel();
    QStringList parts;
    for (std::size_t i = 0; i < kStatuses.size(); ++i) {
        parts << copy(crm_home::enumLabel(kStatuses[i])) + QStringLiteral(": ") +
                     number(static_cast<std::int64_t>(counts[i]));
    }
    return copy(QStringLiteral("Leads Funnel")) + QStringLiteral(". ") + parts.join(QStringLiteral(", "));
}

QList<LegendChip> DashboardState::leadStatusLegend() {
    QList<LegendChip> chips;
    for (const LeadStatus status : kStatuses) {
        LegendChip chip{crm_home::enumLabel(status), QStringLiteral("circle"), Tint::purple};
        // There is no default case, so a compiler that checks enum switches can point out a status
        // added later; until it gets a case here, such a status would stay purple.
        switch (status) {
            case LeadStatus::newLead:
                chip.tint = Tint::purple;
                break;
            case LeadStatus::contacted:
                chip.tint = Tint::blue;
                break;
            case LeadStatus::qualified:
                chip.tint = Tint::cyan;
                break;
            case LeadStatus::viewing:
            // Both statuses share amber, so the label is what tells these two chips apart.
            case LeadStatus::negotiating:
                chip.tint = Tint::amber;
                break;
            case LeadStatus::won:
                // The closing statuses also change the icon, so the whole chip is replaced. The
                // new value is built from the old label before it is assigned, which is why the
                // label survives.
                chip = {chip.label, QStringLiteral("verified"), Tint::green};
                break;
            case LeadStatus::lost:
                chip = {chip.label, QStringLiteral("cancel"), Tint::red};
                break;
        }
        chips.append(chip);
    }
    return chips;
}

QList<MetricLine> DashboardState::performanceLines() const {
    return {{copy(QStringLiteral("Active projects")), number(m_metrics.activeProjects)},
            {copy(QStringLiteral("Purchased leads")), number(m_metrics.purchasedLeads)},
            {copy(QStringLiteral("Website leads")), number(m_metrics.websiteLeads)}};
}

std::vector<double> DashboardState::radar() const {
    return toVector(crm_dashboard::radar(m_metrics, m_store.leads().size()));
}

QString DashboardState::radarDescription() const {
    const std::vector<double> axes = radar();
    // The names stand in the order of the radar's axes and are matched to them by position, so
    // changing one side alone would attach figures to the wrong names. The values are read as
    // fractions: 0.4 is spoken as "40%".
    const std::array<QString, 5> names = {
        copy(QStringLiteral("Lead volume")), copy(QStringLiteral("Pipeline load")),
        copy(QStringLiteral("Win rate")), copy(QStringLiteral("Task completion")),
        copy(QStringLiteral("Project coverage"))};
    QStringList parts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        parts << names[i] + QStringLiteral(": ") + percent(axes[i]);
    }
    return copy(QStringLiteral("CRM Performance")) + QStringLiteral(". ") + parts.join(QStringLiteral(", "));
}

QList<ProjectEntry> DashboardState::topProjects() const {
    QList<ProjectEntry> rows;
    // Each pair holds a position in the store's project list and that project's number of deals.
    // The texts are put into the row at once, so the position is of no use later and is not kept.
    for (const auto& [index, deals] : crm_dashboard::topProjects(m_store)) {
        const Project& project = m_store.projects()[static_cast<std::size_t>(index)];
        // Name, developer, location, deals, price and activity follow the order of
        // projectColumns(). A missing location shows a dash, so the cell is not left blank.
        rows.append({project.name, m_store.nameOfDeveloper(project.developerId),
                     project.location.isEmpty() ? QStringLiteral("—") : project.location,
                     QString::number(deals), aed(project.priceFrom), project.active});
    }
    return rows;
}

QStringList DashboardState::projectColumns() {
    // The headings stay in English here because the function is static and has no language;
    // TopProjectsTable sends them through copy(). Their order has to match the cells it builds.
    return {QStringLiteral("Project"), QStringLiteral("Developer"), QStringLiteral("Location"),
            QStringLiteral("Deals"),   QStringLiteral("From"),      QStringLiteral("Status")};
}

// ---- both ------------------------------------------------------------------------------------------

QList<AgendaEntry> DashboardState::agenda() const {
    QList<AgendaEntry> rows;
    // Taken once before the loop, so the tasks are judged against the same instant that picked
    // them.
    const std::int64_t now = m_now.microsecondsSinceEpoch();
    for (const int index : crm_dashboard::agenda(m_store, m_now)) {
        const FollowUpTask& task = m_store.tasks()[static_cast<std::size_t>(index)];
        // The local form serves the two texts only; lateness is worked out from the stored time.
        const crm_home::DateTime due = local(task.dueAt);
        // Dropping five characters leaves out the year and its dash, so "2031-04-09" becomes
        // "04-09". A task is late when it is open and due strictly before now; one due at this
        // very instant is not. Both sides count microseconds since the epoch, so the time zone
        // plays no part.
        rows.append({index, crm_home::fmtTime(due), crm_home::fmtDate(due).mid(5), task.title, task.priority,
                     !task.done && task.dueAt.microsecondsSinceEpoch() < now});
    }
    return rows;
}

QList<HotLeadEntry> DashboardState::hotLeads(int count) const {
    QList<HotLeadEntry> rows;
    // A negative count is raised to 0 before the cast, because -1 as an unsigned size would ask
    // for an enormous number of leads.
    for (const int index : crm_dashboard::hotLeads(m_store, static_cast<std::size_t>(std::max(count, 0)))) {
        const Lead& lead = m_store.leads()[static_cast<std::size_t>(index)];
        const QString place = lead.preferredArea.isEmpty() ? lead.source : lead.preferredArea;
        // The same index finds the lead and its score, and goes into the entry so that a row can
        // lead back to the record. It is a position, not an identifier, and holds only while the
        // store's list keeps its order.
        rows.append({index, lead.name, m_store.scoreAt(static_cast<std::size_t>(index)),
                     format(QStringLiteral("{value1} • {value2} AED"),
                            {{QStringLiteral("value1"), place},
                             {QStringLiteral("value2"), crm_home::money(lead.budgetMax)}}),
                     lead.priority});
    }
    return rows;
}

QString DashboardState::activityIcon(ActivityType type) {
    // The names are looked up through dashboard_icons; sticky_note_2 is the one of them that its
    // own table draws. The return after the switch covers a value that matches no case.
    switch (type) {
        case ActivityType::note:
            return QStringLiteral("sticky_note_2");
        case ActivityType::call:
            return QStringLiteral("phone_in_talk");
        case ActivityType::email:
            return QStringLiteral("mail_outline");
        case ActivityType::meeting:
            return QStringLiteral("people_outline");
        case ActivityType::whatsapp:
            return QStringLiteral("chat_bubble");
        case ActivityType::system:
            return QStringLiteral("auto_awesome");
    }
    return QStringLiteral("auto_awesome");
}

QList<ActivityEntry> DashboardState::activityFeed(int count) const {
    QList<ActivityEntry> rows;
    const std::vector<Activity>& list = m_store.activities();
    // Only the primary part of the code counts, so "en-GB" and "en_US" are English too. An empty
    // code is not.
    const bool english = m_language.section(u'-', 0, 0).section(u'_', 0, 0).toLower() == QLatin1String("en");
    // Walks backwards from the end of the store's list, so the entries stored last come first. A
    // count of 0 or less gives an empty feed.
    for (auto it = list.rbegin(); it != list.rend() && rows.size() < count; ++it) {
        const Activity& activity = *it;
        // Only the app's own system messages are translated. Notes, calls and other entries keep
        // the text they were stored with, whatever the language.
        const QString message = activity.type == ActivityType::system && !english
                                    ? ui_copy::zeltoArabicDynamicCopy(activity.message)
                                    : activity.message;
        // In a right-to-left line the date would be split at its dashes and read backwards; a
        // left-to-right mark keeps "yyyy-MM-dd HH:mm" in one piece.
        const QString when = crm_home::fmtDateTime(local(activity.at));
        rows.append({message,
                     copy(crm_home::enumLabel(activity.type)) + QStringLiteral(" • ") +
                         (english ? when : QChar(0x200E) + when),
                     activityIcon(activity.type), activity.type});
    }
    return rows;
}

// ---- mobile ----------------------------------------------------------------------------------------

QList<MobileCard> DashboardState::mobileCards() const {
    const DashboardMetrics& m = m_metrics;
    // Counts the open tasks whatever their due time, while the caption names those due today and
    // those late. With 10 open, 2 today and 3 late, the other 5 appear in the large figure alone.
    // One overdue task is enough to turn the card to the error tint.
    const auto openTasks = static_cast<std::int64_t>(std::count_if(
        m_store.tasks().begin(), m_store.tasks().end(), [](const FollowUpTask& task) { return !task.done; }));
    return {
        {copy(QStringLiteral("Purchased Leads")), number(m.purchasedLeads),
         format(QStringLiteral("{count} new from Lead Store"),
                {{QStringLiteral("count"), number(m.purchasedNew)}}),
         QStringLiteral("shopping_bag"), Tint::primary, MobileTap::purchasedLeads},
        {copy(QStringLiteral("Website Leads")), number(m.websiteLeads),
         format(QStringLiteral("{count} new from KOLVARIS"),
                {{QStringLiteral("count"), number(m.websiteNew)}}),
         QStringLiteral("public"), Tint::info, MobileTap::websiteLeads},
        {copy(QStringLiteral("Active Deals")), number(m.openDeals),
         format(QStringLiteral("AED {amount} pipeline"),
                {{QStringLiteral("amount"), crm_home::money(m.pipelineValue)}}),
         QStringLiteral("view_kanban"), Tint::primary, MobileTap::deals},
        {copy(QStringLiteral("Open Tasks")), number(openTasks),
         format(QStringLiteral("{today} today • {late} late"),
                {{QStringLiteral("today"), number(m.dueTodayTasks)},
                 {QStringLiteral("late"), number(m.overdueTasks)}}),
         QStringLiteral("task_alt"), m.overdueTasks >= 1 ? Tint::error : Tint::success, MobileTap::tasks},
    };
}

// The number of finished tasks dates from construction and the total is read from the list now, so
// the two agree only while the store has not changed in between.
QList<MetricLine> DashboardState::pipelineSummary() const {
    const DashboardMetrics& m = m_metrics;
    return {{copy(QStringLiteral("Deals won")), number(m.closedDeals)},
            {copy(QStringLiteral("Win rate")), percent(m.winRate)},
            // A value, not a label: "3 of 10" as written in both languages.
            {copy(QStringLiteral("Tasks complete")),
             number(m.doneTasks) + QStringLiteral(" of ") + number(static_cast<std::int64_t>(m_store.tasks().size()))}};
}

QList<StageProgress> DashboardState::ongoingDeals() const {
    const auto counts = crm_dashboard::dealCountPerStage(m_store.deals());
    // With no open deals the total becomes 1, so the rows read 0 of 1 and a share can be worked
    // out without dividing by zero.
    const std::int64_t total = m_metrics.openDeals == 0 ? 1 : m_metrics.openDeals;
    // The order here is the order of the rows. Counts are looked up by the stage's enum value, not
    // by the place in this list, so rows can be moved without mixing up their figures.
    const std::array<std::pair<DealStage, Tint>, 5> stages = {{{DealStage::intake, Tint::purple},
                                                               {DealStage::shortlist, Tint::blue},
                                                               {DealStage::viewing, Tint::cyan},
                                                               {DealStage::offer, Tint::amber},
                                                               {DealStage::contract, Tint::amber}}};
    QList<StageProgress> rows;
    for (const auto& [stage, tint] : stages) {
        // The rows share one total: with 12 open deals, 3 of them in viewing, that row carries 3
        // of 12.
        rows.append({copy(crm_home::enumLabel(stage)),
                     static_cast<std::int64_t>(counts[static_cast<std::size_t>(stage)]), total, tint});
    }
    return rows;
}
