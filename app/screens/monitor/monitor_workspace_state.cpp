// The market monitor's page state: tabs, filters, sort, metrics, trends, paging and comparison.
#include "screens/monitor/monitor_workspace_state.h"

#include "models/insights/property_insight_models.h"
#include "services/intelligence/intelligence_access.h"
#include "services/intelligence/intelligence_v2_controller.h"
#include "services/monitor/monitor_access.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>

#include <algorithm>
#include <limits>
#include <map>

namespace {

using monitor_workspace::kTabCount;

// Holds what the monitor page shows and derives its lists from the records the MonitorController
// has loaded. Input methods change a field, mark the view stale where it depends on that field,
// and emit changed; the next call of view() then filters, sorts and summarises in one pass. Below
// that, prepared() keeps one cache of ready-made records per dataset, renewed when the snapshot's
// revision moves. Controller changes arrive in controllerChanged(), which also clears private
// values when access is gone. The owner connects to changed, calls start(), and may call close()
// before destruction.
struct TabTitle {
    const char16_t* en;
    const char16_t* ar;
};

// The position is the tab number, so the order must match the tab constants, and there must be an
// entry for each index below kTabCount.
constexpr TabTitle kTitles[] = {
    {u"Market", u"السوق"},        {u"Areas", u"المناطق"},      {u"Transactions", u"المعاملات"},
    {u"Compare", u"قارن"},        {u"Calculators", u"الحاسبات"}, {u"Insights", u"الرؤى"},
};

QString pick(bool arabic, const char16_t* en, const char16_t* ar) { return QString::fromUtf16(arabic ? ar : en); }

// 1 January 1900, UTC: where an undated transaction sorts under "Latest".
constexpr std::int64_t kUndatedMicros = -2'208'988'800'000'000LL;

// A QSet has no fixed order, so the values are sorted to keep the filter menus the same from build
// to build. The comparison goes by character code, not by the language's alphabet.
QStringList sortedDistinct(QSet<QString> values) {
    QStringList out(values.begin(), values.end());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

QStringList monitor_workspace::titles(bool arabic) {
    QStringList out;
    for (const TabTitle& title : kTitles) {
        out.append(pick(arabic, title.en, title.ar));
    }
    return out;
}

// An index outside the tabs gives an empty string instead of reading past the table.
QString monitor_workspace::title(int tab, bool arabic) {
    if (tab < 0 || tab >= kTabCount) {
        return {};
    }
    return pick(arabic, kTitles[tab].en, kTitles[tab].ar);
}

QString monitor_workspace::pageTitle(int tab, bool arabic) {
    return tab == kInsightsTab ? pick(arabic, u"Zelto Insights", u"رؤى زيلتو")
                               : pick(arabic, u"Zelto Monitor", u"مراقب زيلتو");
}

// Market and Areas share the areas dataset, so switching between them needs no other records. The
// calculators and insights tabs also fall through to areas, which gives view() and snapshot() a
// valid dataset on any tab.
MonitorDataset monitor_workspace::datasetOf(int tab) {
    if (tab == kTransactionsTab) {
        return MonitorDataset::transactions;
    }
    if (tab == kCompareTab) {
        return MonitorDataset::buildings;
    }
    return MonitorDataset::areas;
}

bool monitor_workspace::hasRecords(int tab) { return tab >= 0 && tab < kCalculatorsTab; }

// The limits belong to the wider mode: 599 gives the bottom bar, 600 the icon rail, 899 still the
// icon rail and 900 the wide rail.
MonitorNavMode monitor_workspace::navMode(double width) {
    if (width < 600) {
        return MonitorNavMode::bottomBar;
    }
    return width < 900 ? MonitorNavMode::iconRail : MonitorNavMode::wideRail;
}

// The bottom bar takes no width at the side, hence 0. Large text widens only the labelled rail: at
// width 1000 a text scale of 1.4 gives 250 and 1.5 gives 330.
int monitor_workspace::railWidth(double width, double textScale) {
    switch (navMode(width)) {
        case MonitorNavMode::bottomBar:
            return 0;
        case MonitorNavMode::iconRail:
            return 84;
        case MonitorNavMode::wideRail:
            break;
    }
    return textScale > 1.4 ? 330 : 250;
}

// -1 means that none of the bar's own tabs is selected, as for Compare, Calculators and Insights.
int monitor_workspace::bottomBarSelection(int tab) { return tab >= 0 && tab <= kTransactionsTab ? tab : -1; }

// The gaps of 12 between cards are taken off before dividing: at 780 three cards get (780 - 24) /
// 3 = 252 each, at 480 two get (480 - 12) / 2 = 234, and below that one card takes the whole
// width.
double monitor_workspace::metricCardWidth(double width) {
    if (width >= 780) {
        return (width - 24) / 3;
    }
    if (width >= 480) {
        return (width - 12) / 2;
    }
    return width;
}

// The keys must be those setSortKey() accepts. "activity" has two meanings: the newest date on
// Transactions and the number of transactions elsewhere, and its label changes with it.
std::vector<std::pair<QString, QString>> monitor_workspace::sortOptions(int tab, bool arabic) {
    return {
        {QStringLiteral("activity"),
         tab == kTransactionsTab ? pick(arabic, u"Latest", u"الأحدث") : pick(arabic, u"Transactions", u"المعاملات")},
        {QStringLiteral("price"), pick(arabic, u"Lowest price / sq ft", u"أقل سعر للقدم")},
        {QStringLiteral("yield"), pick(arabic, u"Highest reported yield", u"أعلى عائد وارد")},
    };
}

// The keys are day counts as text, the same numbers setPeriodDays() accepts; 0 stands for no
// limit.
std::vector<std::pair<QString, QString>> monitor_workspace::periodOptions(bool arabic) {
    return {
        {QStringLiteral("0"), pick(arabic, u"All loaded dates", u"كل التواريخ المحمّلة")},
        {QStringLiteral("30"), pick(arabic, u"Last 30 days", u"آخر ٣٠ يومًا")},
        {QStringLiteral("90"), pick(arabic, u"Last 90 days", u"آخر ٩٠ يومًا")},
        {QStringLiteral("365"), pick(arabic, u"Last 12 months", u"آخر ١٢ شهرًا")},
    };
}

// A tab outside the range is moved to the nearest valid one, so 9 opens Insights and -1 opens
// Market. Nothing is loaded yet: that waits for start(), which lets the owner connect to changed
// first.
MonitorWorkspaceState::MonitorWorkspaceState(int tab, Deps deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps)), m_tab(std::clamp(tab, 0, kTabCount - 1)) {
    m_source = m_deps.source ? m_deps.source : std::make_shared<IntelligenceMonitorSource>();
    std::function<bool()> allowed = m_deps.allowed ? m_deps.allowed : std::function<bool()>(&MonitorAccess::allowed);
    std::function<QString()> identity =
        m_deps.identity ? m_deps.identity : std::function<QString()>([] { return IntelligenceV2Access::identity(); });
    // The controller gets a bare pointer to the source; m_source holds the shared ownership that
    // keeps it alive.
    m_controller = std::make_unique<MonitorController>(std::move(allowed), std::move(identity), m_source.get());
    connect(m_controller.get(), &MonitorController::changed, this, &MonitorWorkspaceState::controllerChanged);
}

MonitorWorkspaceState::~MonitorWorkspaceState() { close(); }

void MonitorWorkspaceState::start() {
    if (monitor_workspace::hasRecords(m_tab)) {
        // The task is not awaited; the outcome arrives through the controller's changed signal.
        [[maybe_unused]] QCoro::Task<void> loading = m_controller->load(dataset());
    }
}

// Can run twice, from the page's destructor and again from this object's, so the flag makes the
// second call do nothing.
void MonitorWorkspaceState::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    // Disconnected before the controllers are disposed, so that a signal sent meanwhile can't lead
    // to a redraw during the teardown.
    disconnect(m_controller.get(), nullptr, this, nullptr);
    if (m_reviewController) {
        m_reviewController->dispose();
    }
    m_controller->dispose();
}

bool MonitorWorkspaceState::authorized() const { return m_controller->authorized(); }

// Joins the right and the account into one text, such as "true:" followed by the identity. It
// differs when either part changes, which is how the page notices another account with the same
// right.
QString MonitorWorkspaceState::accessSignature() const {
    const bool allowed = m_deps.allowed ? m_deps.allowed() : MonitorAccess::allowed();
    const QString identity = m_deps.identity ? m_deps.identity() : IntelligenceV2Access::identity();
    return QString::fromLatin1(allowed ? "true" : "false") + QLatin1Char(':') + identity;
}

// Acts only when the controller no longer counts as authorised; a signature change that leaves it
// authorised is ignored. The other private values are cleared in controllerChanged().
void MonitorWorkspaceState::accessChanged() {
    if (m_closed || m_controller->authorized()) {
        return;
    }
    m_compared.clear();
    m_controller->revoke();
}

// With access, the compared records are renewed from the loaded data. Without it, the comparison,
// the calculator texts and the review controller's private data are dropped before changed is
// emitted, so the redraw can't show them.
void MonitorWorkspaceState::controllerChanged() {
    if (m_controller->authorized()) {
        if (!m_compared.empty()) {
            // The newest copy of each selected record, from any dataset (areas, buildings, transactions;
            // the last found wins).
            m_compared.synchronize([this](const QString& key) {
                IntelligenceV2EntityPtr found;
                for (MonitorDataset dataset : kMonitorDatasets) {
                    // Called for its effect: it brings byKey up to date with the snapshot before
                    // the lookup. The result stays null when no dataset holds the key.
                    static_cast<void>(prepared(dataset));
                    const Prepared& cache = m_prepared[static_cast<std::size_t>(dataset)];
                    if (const auto hit = cache.byKey.constFind(key); hit != cache.byKey.cend()) {
                        found = *hit;
                    }
                }
                return found;
            });
        }
    } else {
        m_compared.clear();
        m_calculatorValues.clear();
        if (m_reviewController) {
            m_reviewController->clearPrivateData();
        }
    }
    invalidate();
    Q_EMIT changed();
}

// Only sets a mark; the work waits for the next view(), so several changes before a drawing cost
// one rebuild.
void MonitorWorkspaceState::invalidate() { m_viewStale = true; }

const MonitorSnapshot& MonitorWorkspaceState::snapshot() const { return m_controller->snapshot(dataset()); }

// Query, type and bedroom filter start afresh, while the sort, the period and the maximum amount
// stay. Choosing the current tab again does the same and asks for a load too.
void MonitorWorkspaceState::go(int tab) {
    if (tab < 0 || tab >= kTabCount) {
        return;
    }
    m_tab = tab;
    m_query.clear();
    m_typeFilter.clear();
    m_bedroomFilter.clear();
    m_visibleCount = monitor_workspace::kVisibleStep;
    invalidate();
    // Emitted before the load, so the new tab is drawn at once with what is already there.
    Q_EMIT changed();
    if (monitor_workspace::hasRecords(tab)) {
        [[maybe_unused]] QCoro::Task<void> loading = m_controller->load(dataset());
    }
}

QCoro::Task<void> MonitorWorkspaceState::refresh() {
    m_compared.clear();
    invalidate();
    Q_EMIT changed();
    // The dataset is taken from the current tab before the first suspension, so switching tabs
    // while this waits doesn't redirect the request.
    QCoro::Task<void> loading = m_controller->load(dataset(), false, true);
    co_await std::move(loading);
}

QCoro::Task<void> MonitorWorkspaceState::loadNextPage() {
    QCoro::Task<void> loading = m_controller->load(dataset(), true);
    co_await std::move(loading);
}

void MonitorWorkspaceState::setQuery(const QString& query) {
    m_query = query;
    // Another query gives another list, so it starts again from the first step of cards.
    m_visibleCount = monitor_workspace::kVisibleStep;
    invalidate();
    Q_EMIT changed();
}

void MonitorWorkspaceState::setMaxAmount(const QString& text) {
    // Kept as typed, even when it can't be read, so that the field can go on showing it next to
    // its error.
    m_maxAmount = text;
    invalidate();
    Q_EMIT changed();
}

// An empty field means no limit and is not an error; unreadable text, zero and negative numbers
// are.
bool MonitorWorkspaceState::maxAmountInvalid() const {
    if (m_maxAmount.isEmpty()) {
        return false;
    }
    const std::optional<double> amount = property_insight_models::insightBudgetNumber(m_maxAmount);
    return !amount || *amount <= 0;
}

std::optional<double> MonitorWorkspaceState::maxAmountLimit() const {
    if (m_maxAmount.isEmpty()) {
        return std::nullopt;
    }
    // The number as read, also zero or less (its field shows the error and no record with an amount
    // matches); an unreadable text sets no limit.
    return property_insight_models::insightBudgetNumber(m_maxAmount);
}

void MonitorWorkspaceState::setTypeFilter(const QString& value) {
    m_typeFilter = value;
    invalidate();
    Q_EMIT changed();
}

void MonitorWorkspaceState::setBedroomFilter(const QString& value) {
    m_bedroomFilter = value;
    invalidate();
    Q_EMIT changed();
}

void MonitorWorkspaceState::setSortKey(const QString& key) {
    // An unknown key is ignored and the old order stays; rebuild() would otherwise treat it as
    // "activity" without notice.
    if (key != QLatin1String("activity") && key != QLatin1String("price") && key != QLatin1String("yield")) {
        return;
    }
    m_sortKey = key;
    invalidate();
    Q_EMIT changed();
}

void MonitorWorkspaceState::setPeriodDays(int days) {
    // Only the offered periods pass; in particular a negative number never reaches the date
    // arithmetic in rebuild().
    if (days != 0 && days != 30 && days != 90 && days != 365) {
        return;
    }
    m_periodDays = days;
    invalidate();
    Q_EMIT changed();
}

// No invalidate() here: the matching list is the same and only a longer part of it is shown.
void MonitorWorkspaceState::showMore() {
    m_visibleCount += monitor_workspace::kVisibleStep;
    Q_EMIT changed();
}

// Gives the dataset's records in display-ready form, converted again only when the snapshot's
// revision differs from the cached one. The reference points into the cache, whose content a later
// call may replace.
const MonitorRecords& MonitorWorkspaceState::prepared(MonitorDataset dataset) {
    Prepared& cache = m_prepared[static_cast<std::size_t>(dataset)];
    const MonitorSnapshot& snapshot = m_controller->snapshot(dataset);
    if (cache.revision == snapshot.revision) {
        return cache.records;
    }
    QHash<const IntelligenceV2Entity*, MonitorRecordPtr> byEntity;
    QHash<QString, IntelligenceV2EntityPtr> byKey;
    QSet<QString> types;
    QSet<QString> bedrooms;
    MonitorRecords records;
    const IntelligenceV2Entities& items = snapshot.items();
    records.reserve(items.size());
    byEntity.reserve(static_cast<qsizetype>(items.size()));
    byKey.reserve(static_cast<qsizetype>(items.size()));
    for (const IntelligenceV2EntityPtr& entity : items) {
        // The entity's address serves as its identity. An object that is still in the snapshot
        // keeps its record, so after another page only the new objects are prepared; a new object
        // with an old key is prepared afresh.
        MonitorRecordPtr record = cache.byEntity.value(entity.get());
        if (!record) {
            record = std::make_shared<const MonitorRecord>(MonitorRecord::prepare(entity));
        }
        if (!record->propertyType.isEmpty()) {
            types.insert(record->propertyType);
        }
        if (!record->bedrooms.isEmpty()) {
            bedrooms.insert(record->bedrooms);
        }
        byEntity.insert(entity.get(), record);
        // If two entities share a key, the later one stays in this table, while both remain in the
        // records.
        byKey.insert(entity->key(), entity);
        records.push_back(std::move(record));
    }
    // The old tables are replaced only after the loop, which still reads records from the previous
    // byEntity.
    cache.records = std::move(records);
    cache.byEntity = std::move(byEntity);
    cache.byKey = std::move(byKey);
    cache.propertyTypes = sortedDistinct(std::move(types));
    cache.bedrooms = sortedDistinct(std::move(bedrooms));
    cache.revision = snapshot.revision;
    return cache.records;
}

// The view is reused only if nothing marked it stale, the tab is the same and the cache matches
// the controller's present revision. The last test catches data that changed without invalidate()
// having run yet. The reference stays valid, but the next rebuild changes its content in place.
const MonitorRecordsView& MonitorWorkspaceState::view() {
    const MonitorDataset current = dataset();
    if (!m_viewStale && m_view.tab == m_tab &&
        m_prepared[static_cast<std::size_t>(current)].revision == m_controller->snapshot(current).revision) {
        return m_view;
    }
    rebuild();
    return m_view;
}

void MonitorWorkspaceState::rebuild() {
    const MonitorDataset current = dataset();
    const MonitorRecords& loaded = prepared(current);
    // Read after prepared(), which has just renewed this entry.
    const Prepared& cache = m_prepared[static_cast<std::size_t>(current)];
    // Rebuilt in place: the loaded list is copied only when the records changed, and the scratch lists
    // keep their capacity from build to build.
    MonitorRecordsView& view = m_view;
    if (view.dataset != current || m_viewRevision != cache.revision || view.loaded.size() != loaded.size()) {
        view.loaded = loaded;
        view.propertyTypes = cache.propertyTypes;
        view.bedrooms = cache.bedrooms;
        m_viewRevision = cache.revision;
    }
    view.tab = m_tab;
    view.dataset = current;
    view.matching.clear();
    view.metrics = MonitorMetrics();
    view.trends.clear();

    MonitorFilterValues values;
    values.query = m_query;
    values.propertyType = m_typeFilter;
    values.bedrooms = m_bedroomFilter;
    // Period and maximum amount apply to Transactions alone. The values stay stored on the other
    // tabs but have no effect there.
    if (m_tab == monitor_workspace::kTransactionsTab) {
        if (m_periodDays > 0) {
            // The clock is read once, so both ends belong to the same moment: a period of 30 runs
            // from this time of day 30 days ago until now.
            const QDateTime now = appClock().now();
            values.from = dart::DartDateTime::fromQDateTime(now.addDays(-m_periodDays));
            values.to = dart::DartDateTime::fromQDateTime(now);
        }
        values.maxAmount = maxAmountLimit();
    }
    const MonitorPreparedFilter filter = MonitorPreparedFilter::from(values);
    // Points at the entries of the cached list instead of copying shared pointers; the cache must
    // therefore stay untouched until the matching list is filled below.
    std::vector<const MonitorRecordPtr*>& passed = m_passed;
    passed.clear();
    passed.reserve(loaded.size());
    for (const MonitorRecordPtr& record : loaded) {
        if (filter.passes(*record)) {
            passed.push_back(&record);
        }
    }

    // One sort key per matching record, read once; the position breaks ties, so the order is stable.
    // Records without a value sort last.
    constexpr double kLast = std::numeric_limits<double>::infinity();
    // Price and yield sort the same way on each tab. The remaining key, "activity", becomes the
    // date order on Transactions and the transaction count elsewhere.
    enum class Order { price, yield, latest, activity };
    const Order order = m_sortKey == QLatin1String("price")   ? Order::price
                        : m_sortKey == QLatin1String("yield") ? Order::yield
                        : m_tab == monitor_workspace::kTransactionsTab ? Order::latest
                                                                       : Order::activity;
    std::vector<std::pair<double, std::uint32_t>>& keys = m_sortKeys;
    keys.clear();
    keys.reserve(passed.size());
    for (std::uint32_t i = 0; i < passed.size(); ++i) {
        const MonitorRecord& record = **passed[i];
        double key = kLast;
        switch (order) {
            case Order::price:
                key = record.priceSqft.value_or(kLast);
                break;
            // Keys sort upwards, so the yield is negated to put the highest first: 8 becomes -8
            // and comes before 5, which becomes -5. A missing yield gets infinity and goes last.
            case Order::yield:
                // The yield as delivered, without the 0 to 100 check of the card's gross yield.
                key = record.deliveredYieldPct ? -*record.deliveredYieldPct : kLast;
                break;
            // Negated for newest first. An undated record takes the 1900 value, whose key is a
            // large positive number, and lands after all records with a later date. Microseconds
            // of this size still fit a double exactly.
            case Order::latest:
                key = -static_cast<double>(record.dateMicros.value_or(kUndatedMicros));
                break;
            // A missing count is read as -1, which keeps it apart from a real zero: 40 gives the
            // key -40, 0 gives 0 and none gives 1, so the unknown ones come last.
            case Order::activity:
                key = -record.transactions.value_or(-1);
                break;
        }
        keys.emplace_back(key, i);
    }
    std::sort(keys.begin(), keys.end());
    view.matching.reserve(keys.size());
    for (const auto& [key, index] : keys) {
        view.matching.push_back(*passed[index]);
    }

    // Figures for all matching records, not only the cards shown so far. Other tabs keep the empty
    // metrics set above.
    if (m_tab == monitor_workspace::kMarketTab) {
        std::vector<std::optional<double>> prices;
        std::vector<std::optional<double>> yields;
        prices.reserve(view.matching.size());
        // Stays empty until a record brings a count, so "nothing reported" differs from a sum of
        // zero: 10, none and 5 give 15, while none alone gives no sum.
        std::optional<double> sum;
        for (const MonitorRecordPtr& record : view.matching) {
            prices.push_back(record->priceSqft);
            if (record->yieldPct) {
                yields.push_back(record->yieldPct);
            }
            if (record->transactions) {
                sum = sum.value_or(0) + *record->transactions;
            }
        }
        view.metrics.loadedAreas = static_cast<int>(view.matching.size());
        view.metrics.medianPriceSqft = monitorMedian(prices);
        view.metrics.hasYield = !yields.empty();
        view.metrics.medianYield = monitorMedian(yields, false);
        view.metrics.transactionSum = sum;
    }

    // Groups the matching transactions by month and keeps the latest six months that have any.
    // Months without records leave no gap entry.
    if (m_tab == monitor_workspace::kTransactionsTab) {
        // Months as year × 100 + month: ordered like their "YYYY-MM" keys.
        std::map<int, std::pair<QString, std::vector<std::optional<double>>>> months;
        for (const MonitorRecordPtr& record : view.matching) {
            // 0 marks a record without a usable month; it still counts as a match but not in the
            // trend.
            if (record->month != 0) {
                auto& month = months[record->month];
                if (month.first.isEmpty()) {
                    month.first = record->monthKey;
                }
                month.second.push_back(record->priceSqft);
            }
        }
        auto first = months.begin();
        // The map is ordered by month, so skipping from the front drops the oldest: with 8 months
        // the start moves on by 2.
        if (months.size() > 6) {
            std::advance(first, static_cast<std::ptrdiff_t>(months.size() - 6));
        }
        // Taken over the shown months only, so the busiest of them fills its bar: counts of 4, 10
        // and 5 give fills of 0.4, 1 and 0.5.
        std::size_t largest = 0;
        for (auto it = first; it != months.end(); ++it) {
            largest = std::max(largest, it->second.second.size());
        }
        for (auto it = first; it != months.end(); ++it) {
            MonitorTrendMonth month;
            month.key = it->second.first;
            month.count = static_cast<int>(it->second.second.size());
            month.medianPriceSqft = monitorMedian(it->second.second);
            month.fill = largest > 0 ? static_cast<double>(month.count) / static_cast<double>(largest) : 0;
            view.trends.push_back(std::move(month));
        }
    }
    m_viewStale = false;
}

// Returns a list of its own, which stays intact when the view is rebuilt. With 45 matches and a
// visible count of 30 it holds 30 records; after showMore() the count is 60 and it holds all 45.
MonitorRecords MonitorWorkspaceState::visibleRecords() {
    const MonitorRecords& matching = view().matching;
    const std::size_t count = std::min(matching.size(), static_cast<std::size_t>(std::max(0, m_visibleCount)));
    return MonitorRecords(matching.begin(), matching.begin() + static_cast<std::ptrdiff_t>(count));
}

// Concerns records already loaded; fetching further ones is the matter of hasNextPage().
bool MonitorWorkspaceState::canShowMore() {
    return static_cast<std::size_t>(m_visibleCount) < view().matching.size();
}

bool MonitorWorkspaceState::hasNextPage() const {
    return snapshot().cursor.has_value();
}

// Waits for the running load to end, so a second press can't ask for the same page again.
bool MonitorWorkspaceState::canLoadNextPage() const {
    return hasNextPage() && !snapshot().loading;
}

// Offered after an error, and also when the dataset was never loaded and no load is running, since
// nothing else on the tab would then start one.
bool MonitorWorkspaceState::showsRetry() const {
    const MonitorSnapshot& current = snapshot();
    return current.error.has_value() || (!current.loaded && !current.loading);
}

// Also true when nothing was loaded at all; during a load it stays false, so the message doesn't
// flash before the records arrive.
bool MonitorWorkspaceState::showsNoMatches() { return !snapshot().loading && view().matching.empty(); }

// Reads for example "12 matching / 60 loaded · Partial coverage". The first number follows the
// filters, the second doesn't.
QString MonitorWorkspaceState::countsLine(bool arabic) {
    const MonitorRecordsView& current = view();
    const bool complete = snapshot().complete;
    const QString matching = QString::number(current.matching.size());
    const QString loaded = QString::number(current.loaded.size());
    if (arabic) {
        return matching + QStringLiteral(" مطابق / ") + loaded + QStringLiteral(" محمّل · ") +
               (complete ? QStringLiteral("اكتمل المصدر") : QStringLiteral("تغطية جزئية"));
    }
    return matching + QStringLiteral(" matching / ") + loaded + QStringLiteral(" loaded · ") +
           (complete ? QStringLiteral("Source complete") : QStringLiteral("Partial coverage"));
}

QString MonitorWorkspaceState::sourceLine(bool arabic) const {
    const MonitorSnapshot& current = snapshot();
    if (arabic) {
        return QStringLiteral("المصدر: ") + (current.source.isEmpty() ? QStringLiteral("واجهة خريطة الذكاء") : current.source) +
               QStringLiteral(" · ") + (current.cached ? QStringLiteral("استجابة مخزنة") : QStringLiteral("استجابة الواجهة"));
    }
    return QStringLiteral("Source: ") + (current.source.isEmpty() ? QStringLiteral("Intelligence Map API") : current.source) +
           QStringLiteral(" · ") + (current.cached ? QStringLiteral("Cached response") : QStringLiteral("API response"));
}

QString MonitorWorkspaceState::updatedLine(const QLocale& locale) const {
    const MonitorSnapshot& current = snapshot();
    // Stays a JSON null when the source gave no time, and insightDate() decides the wording for
    // that case.
    boost::json::value stamp;
    if (current.updatedAt) {
        stamp = current.updatedAt->toIso8601String().toStdString();
    }
    const QString date = property_insight_models::insightDate(locale, stamp);
    if (locale.language() == QLocale::Arabic) {
        return QStringLiteral("تحديث المصدر: ") + date + QStringLiteral(". الإحصاءات تصف السجلات المحمّلة فقط.");
    }
    return QStringLiteral("Source updated: ") + date + QStringLiteral(". Statistics describe loaded records only.");
}

MonitorCompareOutcome MonitorWorkspaceState::toggleCompare(const IntelligenceV2EntityPtr& record) {
    const MonitorCompareOutcome outcome = m_compared.toggle(record);
    // When the comparison is full nothing changed, so no redraw is asked for; the caller learns it
    // from the outcome.
    if (outcome != MonitorCompareOutcome::full) {
        Q_EMIT changed();
    }
    return outcome;
}

void MonitorWorkspaceState::removeCompared(const QString& key) {
    m_compared.remove(key);
    Q_EMIT changed();
}

void MonitorWorkspaceState::ask(const QString& prompt, bool ai) {
    // Access is checked at the moment of asking, so a button drawn earlier can't send a prompt
    // after access is lost.
    if (!m_controller->authorized() || !m_deps.ask) {
        return;
    }
    m_deps.ask(prompt, ai);
}

// Created on the first authorised call and kept until this object is destroyed. The caller gets a
// borrowed pointer and must not delete it, and must expect null without authorisation.
IntelligenceV2Controller* MonitorWorkspaceState::reviewController() {
    if (!m_controller->authorized()) {
        return nullptr;
    }
    if (!m_reviewController) {
        m_reviewController = m_deps.makeReviewController ? m_deps.makeReviewController()
                                                         : std::make_unique<IntelligenceV2Controller>();
    }
    return m_reviewController.get();
}

// Emits nothing: the calculator that reports these texts already shows them, and the state only
// keeps them for the next visit to the tab.
void MonitorWorkspaceState::setCalculatorValues(std::vector<std::pair<QString, QString>> values) {
    m_calculatorValues = std::move(values);
}
