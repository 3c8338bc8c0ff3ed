// DashboardMetrics and the dashboard's series: linear passes over the store's lists; rankings sort
// index copies by precomputed keys, never the lists themselves.
#include "services/crm/dashboard_metrics.h"

#include "services/crm/crm_state.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace crm_home {

// Turns the store's lists of leads, deals, projects and tasks into dashboard figures, chart series
// and short rankings, and formats amounts as compact text. DashboardMetrics::from gathers the
// totals in one pass per list, and taskMix, pipelineMix and radar only reshape those totals, so
// they need a filled DashboardMetrics first. The rankings read AppState directly and return
// indexes, which hold only while the store's lists keep their order. Day decisions go through
// LocalDay, so the task totals and the agenda draw the line between days in the same way.
QString toStringAsFixed(double value, int digits) {
    // NaN and the infinities have no decimal digits to cut or round, so they leave before the
    // digit work below.
    if (!std::isfinite(value)) {
        return dart::doubleToQString(value);
    }
    // The exact decimal expansion of the double (a double has at most 1074 fraction digits; amounts
    // have far fewer), then rounding half away from zero at `digits`.
    char buffer[1600];  // 309 whole digits at most, the point and 1100 fraction digits
    // The sign is dropped here and put back at the end. With 1100 fraction digits to_chars has
    // nothing left to round, so the rounding below sees the true stored value: 1.005 is held as
    // 1.00499…, which gives "1.00" at two digits.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 1100);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    // Guarantees that the digit after the last kept one exists before it is read; the max keeps
    // the resize from ever shortening the fraction.
    fraction.resize(std::max<std::size_t>(fraction.size(), static_cast<std::size_t>(digits) + 1), '0');
    // One digit is enough to decide, because the digits are exact: 5 or more here means at least
    // half a unit of the last kept place.
    const bool roundUp = fraction[static_cast<std::size_t>(digits)] >= '5';
    std::string kept = whole + fraction.substr(0, static_cast<std::size_t>(digits));
    if (roundUp) {
        // Carries the rounding through trailing nines. For 9.96 at one digit, kept is "99" and the
        // next digit is 6, so both nines become 0, i drops below 0 and a leading 1 makes "100".
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[static_cast<std::size_t>(i)];
        }
    }
    // Counted from kept after the carry, not from whole, since the carry may have added a digit:
    // "100" with one decimal splits into "10" and ".0".
    const std::size_t wholeDigits = kept.size() - static_cast<std::size_t>(digits);
    std::string out = kept.substr(0, wholeDigits);
    if (digits > 0) {
        out += '.' + kept.substr(wholeDigits);
    }
    // Only a value that is itself zero loses its sign. -0.0 gives "0.00", while -0.001 at two
    // digits rounds to zeros but still gives "-0.00".
    const bool zero = std::all_of(kept.begin(), kept.end(), [](char c) { return c == '0'; });
    if (std::signbit(value) && !(zero && value == 0.0)) {
        out.insert(out.begin(), '-');
    }
    return QString::fromStdString(out);
}

QString money(double amount) {
    // Written as a negated comparison so that NaN, which fails every comparison, also gets the
    // dash.
    if (!(amount > 0)) {
        return QStringLiteral("—");
    }
    if (amount >= 1'000'000) {
        // The decimals depend on the amount, not on the rounded text: 2,000,000 gives "2M", but
        // 2,001,000 is no whole million and gives "2.00M".
        const bool whole = std::fmod(amount, 1'000'000) == 0;
        return toStringAsFixed(amount / 1'000'000, whole ? 0 : 2) + u'M';
    }
    if (amount >= 1'000) {
        const bool whole = std::fmod(amount, 1'000) == 0;
        return toStringAsFixed(amount / 1'000, whole ? 0 : 1) + u'K';
    }
    return toStringAsFixed(amount, 0);
}

}  // namespace crm_home

namespace crm_dashboard {

LocalDay LocalDay::of(const crm_home::DateTime& now) {
    const QDate today = now.toQDateTime().toLocalTime().date();
    // Each midnight is built from a date in local time and then turned into an instant, so the
    // time zone's offset on that very date is used.
    const auto midnight = [](QDate date) {
        return crm_home::DateTime::fromQDateTime(QDateTime(date, QTime(0, 0), Qt::LocalTime))
            .microsecondsSinceEpoch();
    };
    // The end is the next date's midnight rather than the start plus 24 hours, because a day on
    // which the clocks change lasts longer or shorter.
    return {midnight(today), midnight(today.addDays(1))};
}

// The day is half open: a task due exactly at startMicros is due today, one due exactly at
// endMicros is upcoming. Overdue means before today's midnight, so a task due at 09:00 still
// counts as due today at 15:00.
TaskBucket LocalDay::bucketOf(const crm_home::DateTime& dueAt) const {
    const std::int64_t due = dueAt.microsecondsSinceEpoch();
    if (due < startMicros) {
        return TaskBucket::overdue;
    }
    return due < endMicros ? TaskBucket::dueToday : TaskBucket::upcoming;
}

// Works out the local day anew on each call. Loops over many tasks should build one LocalDay and
// ask it, as agenda and DashboardMetrics::from do.
TaskBucket bucketOf(const crm_home::DateTime& dueAt, const crm_home::DateTime& now) {
    return LocalDay::of(now).bucketOf(dueAt);
}

// The stage's numeric value is the slot, without a range check, so each stage must lie in 0 to 6.
// A further enumerator needs a larger array here and in dealValuePerStage.
std::array<double, 7> dealCountPerStage(const std::vector<Deal>& deals) {
    std::array<double, 7> counts{};
    for (const Deal& deal : deals) {
        counts[static_cast<std::size_t>(deal.stage)] += 1;
    }
    return counts;
}

std::array<double, 7> dealValuePerStage(const std::vector<Deal>& deals) {
    std::array<double, 7> values{};
    for (const Deal& deal : deals) {
        values[static_cast<std::size_t>(deal.stage)] += deal.value;
    }
    return values;
}

std::array<double, 7> leadCountPerStatus(const std::vector<Lead>& leads) {
    std::array<double, 7> counts{};
    for (const Lead& lead : leads) {
        counts[static_cast<std::size_t>(lead.status)] += 1;
    }
    return counts;
}

// The order is done, due today, upcoming, overdue, which differs from TaskBucket's own order;
// whoever labels the values must follow this one.
std::array<double, 4> taskMix(const DashboardMetrics& m) {
    return {static_cast<double>(m.doneTasks), static_cast<double>(m.dueTodayTasks),
            static_cast<double>(m.upcomingTasks), static_cast<double>(m.overdueTasks)};
}

// Sums are divided by 100,000 to stand beside the counts: three open deals worth 450,000 together
// give 3 and 4.5. A negative sum becomes 0.
std::array<double, 4> pipelineMix(const DashboardMetrics& m) {
    const auto positive = [](double x) { return x > 0 ? x : 0.0; };
    return {static_cast<double>(m.openDeals), positive(m.pipelineValue / 100'000),
            static_cast<double>(m.closedDeals), positive(m.closedValue / 100'000)};
}

// Each axis is a share of a fixed full mark, capped at 1: 60 leads, 30 open deals, 20 active
// projects. So 30 leads give 0.5 and 90 give 1. An empty leads list gives 0.12 instead of 0.
std::array<double, 5> radar(const DashboardMetrics& m, std::size_t leadCount) {
    const auto cap = [](double x) { return std::clamp(x, 0.0, 1.0); };
    return {cap(leadCount == 0 ? 0.12 : static_cast<double>(leadCount) / 60),
            cap(static_cast<double>(m.openDeals) / 30), cap(m.winRate), cap(m.taskCompletion),
            cap(static_cast<double>(m.activeProjects) / 20)};
}

std::vector<int> hotLeads(const AppState& state, std::size_t count) {
    const std::vector<int>& scores = state.scores();
    std::vector<int> order(scores.size());
    std::iota(order.begin(), order.end(), 0);
    // partial_sort needs its middle within the range, so a count larger than the list is cut to
    // the list's size.
    const std::size_t taken = std::min(count, order.size());
    // Orders only the first `taken` places. partial_sort is not stable, so equal scores are
    // settled by index: scores 5, 9, 9 with a count of 2 give indexes 1 and 2.
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(taken), order.end(),
                      [&scores](int a, int b) {
                          const int sa = scores[static_cast<std::size_t>(a)];
                          const int sb = scores[static_cast<std::size_t>(b)];
                          return sa != sb ? sa > sb : a < b;
                      });
    order.resize(taken);
    return order;
}

std::vector<std::pair<int, int>> topProjects(const AppState& state) {
    QHash<QString, int> dealsPerProject;
    for (const Deal& deal : state.deals()) {
        ++dealsPerProject[deal.projectId];
    }
    std::vector<std::pair<int, int>> rows;
    rows.reserve(state.projects().size());
    for (std::size_t i = 0; i < state.projects().size(); ++i) {
        // value() yields 0 for a project without deals, so such projects are still listed. Deals
        // whose projectId matches no project are counted in the hash but never looked up.
        rows.emplace_back(static_cast<int>(i), dealsPerProject.value(state.projects()[i].id));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The min matters for short lists: a plain resize to 8 would pad them with rows naming project
    // 0.
    rows.resize(std::min<std::size_t>(rows.size(), 8));
    return rows;
}

std::vector<int> agenda(const AppState& state, const crm_home::DateTime& now) {
    const auto& tasks = state.tasks();
    std::vector<int> open;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!tasks[i].done) {
            open.push_back(static_cast<int>(i));
        }
    }
    // Sorting before the day filter lets the loop below take the earliest tasks of today by simply
    // stopping at five; tasks due at the same instant keep list order.
    std::stable_sort(open.begin(), open.end(), [&tasks](int a, int b) {
        return tasks[static_cast<std::size_t>(a)].dueAt.isBefore(tasks[static_cast<std::size_t>(b)].dueAt);
    });
    const LocalDay day = LocalDay::of(now);
    std::vector<int> today;
    for (int index : open) {
        if (today.size() < 5 &&
            day.bucketOf(tasks[static_cast<std::size_t>(index)].dueAt) == TaskBucket::dueToday) {
            today.push_back(index);
        }
    }
    if (!today.empty()) {
        return today;
    }
    // Reached only when no open task is due today. The list is in due order, so overdue tasks come
    // ahead of upcoming ones.
    open.resize(std::min<std::size_t>(open.size(), 5));
    return open;
}

}  // namespace crm_dashboard

DashboardMetrics DashboardMetrics::from(const AppState& state) {
    DashboardMetrics m;
    // Taken once, so that all tasks are measured against the same day even if midnight passes
    // during the loops.
    const crm_dashboard::LocalDay day = crm_dashboard::LocalDay::of(crm_home::DateTime::now());
    for (const Lead& lead : state.leads()) {
        (lead.type == LeadType::buyer ? m.buyers : m.sellers) += 1;
        const bool isNew = lead.status == LeadStatus::newLead;
        // The two checks are independent: a lead that is both purchased and from the website
        // counts in both groups.
        if (lead.purchased) {
            ++m.purchasedLeads;
            m.purchasedNew += isNew ? 1 : 0;
        }
        if (lead.isWebsiteLead()) {
            ++m.websiteLeads;
            m.websiteNew += isNew ? 1 : 0;
        }
    }
    for (const Project& project : state.projects()) {
        m.activeProjects += project.active ? 1 : 0;
    }
    std::int64_t canceled = 0;
    // Covers deals of every stage, canceled ones included, because averageDealValue divides by the
    // whole list's size.
    double allValue = 0;
    for (const Deal& deal : state.deals()) {
        allValue += deal.value;
        if (deal.stage == DealStage::closed) {
            ++m.closedDeals;
            m.closedValue += deal.value;
        } else if (deal.stage == DealStage::canceled) {
            ++canceled;
        } else {
            ++m.openDeals;
            m.pipelineValue += deal.value;
        }
    }
    const auto dealCount = static_cast<double>(state.deals().size());
    m.averageDealValue = state.deals().empty() ? 0 : allValue / dealCount;
    // Only decided deals count: 3 closed, 1 canceled and 10 open give 0.75. With none decided the
    // rate is 0, which avoids dividing by zero.
    m.winRate =
        m.closedDeals + canceled == 0
            ? 0
            : std::clamp(static_cast<double>(m.closedDeals) / static_cast<double>(m.closedDeals + canceled),
                         0.0, 1.0);
    for (const FollowUpTask& task : state.tasks()) {
        // A done task skips the day buckets, so it is never overdue and the four task counts add
        // up to the list's size.
        if (task.done) {
            ++m.doneTasks;
            continue;
        }
        switch (day.bucketOf(task.dueAt)) {
            case crm_dashboard::TaskBucket::overdue:
                ++m.overdueTasks;
                break;
            case crm_dashboard::TaskBucket::dueToday:
                ++m.dueTodayTasks;
                break;
            case crm_dashboard::TaskBucket::upcoming:
                ++m.upcomingTasks;
                break;
        }
    }
    m.taskCompletion =
        state.tasks().empty()
            ? 0
            : std::clamp(static_cast<double>(m.doneTasks) / static_cast<double>(state.tasks().size()), 0.0,
                         1.0);
    return m;
}
