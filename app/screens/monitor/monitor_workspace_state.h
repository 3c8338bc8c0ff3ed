// The market monitor's page without its window: six tabs (Market, Areas, Transactions, Compare,
// Calculators, Insights) over one MonitorController; the records tabs' search, property-type, bedrooms,
// period and maximum-amount filters, the sort, the metric cards and the monthly trend of the loaded
// records, 30 cards at a time and the next API page; the comparison selection; the calculator's texts
// kept across tab switches; the navigation's widths. Access lost or another account: everything dropped.
//
// The records view is derived from prepared records (MonitorRecord: measures and search keys read once
// per record) and cached until a record, a filter, the sort or the tab changes.
#pragma once

#include "models/monitor/monitor_data.h"
#include "networks/monitor/intelligence_monitor_source.h"
#include "screens/monitor/monitor_compare_state.h"
#include "services/monitor/monitor_controller.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class IntelligenceV2Controller;
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

enum class MonitorNavMode { bottomBar, iconRail, wideRail };

namespace monitor_workspace {

inline constexpr int kMarketTab = 0;
inline constexpr int kAreasTab = 1;
inline constexpr int kTransactionsTab = 2;
inline constexpr int kCompareTab = 3;
inline constexpr int kCalculatorsTab = 4;
inline constexpr int kInsightsTab = 5;
inline constexpr int kTabCount = 6;
inline constexpr int kVisibleStep = 30;

// The tab titles in the language ("Market" / "السوق" …).
[[nodiscard]] QStringList titles(bool arabic);
[[nodiscard]] QString title(int tab, bool arabic);
// The page title: "Zelto Monitor", on tab 5 "Zelto Insights".
[[nodiscard]] QString pageTitle(int tab, bool arabic);
// Tab 2 transactions, tab 3 buildings, every other tab areas.
[[nodiscard]] MonitorDataset datasetOf(int tab);
// Tabs 0 to 3 show (and load) records.
[[nodiscard]] bool hasRecords(int tab);

// Below 600 a bottom bar, below 900 an 84-wide icon rail, else the wide rail.
[[nodiscard]] MonitorNavMode navMode(double width);
// 0 for the bottom bar, 84, or 250 (330 when the text scale is above 1.4).
[[nodiscard]] int railWidth(double width, double textScale);
// The bottom bar's highlighted entry: the tab when 0 to 2, else -1 (none).
[[nodiscard]] int bottomBarSelection(int tab);
// The metric card width in a row `width` wide: three, two or one per line.
[[nodiscard]] double metricCardWidth(double width);

// The "Sort" options in display order (value, shown text); "activity" reads "Latest" on tab 2.
[[nodiscard]] std::vector<std::pair<QString, QString>> sortOptions(int tab, bool arabic);
// The "Period" options: "0", "30", "90", "365".
[[nodiscard]] std::vector<std::pair<QString, QString>> periodOptions(bool arabic);

inline constexpr char16_t kSignIn[] =
    u"Sign in with an account permitted to view market data, then reopen Monitor.";
inline constexpr char16_t kSignInAr[] = u"سجّل الدخول بحساب لديه صلاحية عرض بيانات السوق، ثم أعد فتح المراقب.";
inline constexpr char16_t kLoadFailed[] =
    u"Could not finish loading. Existing records may be out of date. Retry to update.";
inline constexpr char16_t kLoadFailedAr[] = u"تعذر إكمال التحميل. قد تكون السجلات الحالية قديمة. أعد المحاولة للتحديث.";
inline constexpr char16_t kNoMatches[] = u"No matching records. Adjust filters or load more from the source.";
inline constexpr char16_t kNoMatchesAr[] = u"لا توجد سجلات مطابقة. عدّل المرشحات أو حمّل المزيد من المصدر.";
inline constexpr char16_t kPositiveAmount[] = u"Enter a positive amount";
inline constexpr char16_t kPositiveAmountAr[] = u"أدخل مبلغًا موجبًا";

}  // namespace monitor_workspace

// The tab 0 metric cards over the matching records.
struct MonitorMetrics {
    int loadedAreas = 0;
    std::optional<double> medianPriceSqft;
    // Some matching record has a gross yield: the third card is the median yield (0 counted), else the
    // sum of the reported transaction counts (none when no record has one).
    bool hasYield = false;
    std::optional<double> medianYield;
    std::optional<double> transactionSum;
};

// One month of the transactions trend ("2025-03"), oldest of the last six first.
struct MonitorTrendMonth {
    QString key;
    int count = 0;
    std::optional<double> medianPriceSqft;
    // count / the largest month's count.
    double fill = 0;
};

// What the records tabs draw, derived from the current dataset's snapshot and the page's filters.
struct MonitorRecordsView {
    int tab = 0;
    MonitorDataset dataset = MonitorDataset::areas;
    // L (load order) and M (matching, sorted).
    MonitorRecords loaded;
    MonitorRecords matching;
    // The distinct non-empty values of L, ascending (empty: the drop-down is absent).
    QStringList propertyTypes;
    QStringList bedrooms;
    MonitorMetrics metrics;                 // tab 0
    std::vector<MonitorTrendMonth> trends;  // tab 2
};

class MonitorWorkspaceState final : public QObject {
    Q_OBJECT

public:
    struct Deps {
        // MonitorAccess::allowed / IntelligenceV2Access::identity when empty.
        std::function<bool()> allowed;
        std::function<QString()> identity;
        // A new IntelligenceMonitorSource when none.
        std::shared_ptr<IntelligenceMonitorSource> source;
        // Hands a prompt to the agent (ai false) or the AI chat (ai true); the launchers are not awaited.
        std::function<void(const QString& prompt, bool ai)> ask;
        // Makes the review controller at the first review (a default IntelligenceV2Controller when empty).
        std::function<std::unique_ptr<IntelligenceV2Controller>()> makeReviewController;
    };

    explicit MonitorWorkspaceState(int tab, Deps deps = {}, QObject* parent = nullptr);
    ~MonitorWorkspaceState() override;

    // Loads the first tab's dataset when it has records.
    void start();
    // The page closes: the controller is disposed.
    void close();

    [[nodiscard]] MonitorController& controller() { return *m_controller; }
    [[nodiscard]] const MonitorController& controller() const { return *m_controller; }
    [[nodiscard]] bool authorized() const;
    // The watched access signature: allowed ("true"/"false"), ":" and the identity.
    [[nodiscard]] QString accessSignature() const;
    // The signature changed: when no longer authorised, the selection is emptied and the controller
    // revoked for the page's life.
    void accessChanged();

    // Tabs.
    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] MonitorDataset dataset() const { return monitor_workspace::datasetOf(m_tab); }
    [[nodiscard]] const MonitorSnapshot& snapshot() const;
    // Switches, clearing the search and the type and bedrooms filters and showing 30 again; loads the
    // tab's dataset when it has records (nothing when loaded or loading).
    void go(int tab);
    // Empties the selection, then reloads the current dataset skipping the cache.
    QCoro::Task<void> refresh();
    // "Load next API page".
    QCoro::Task<void> loadNextPage();

    // Filters and sort (each change rebuilds; the search also shows 30 again).
    [[nodiscard]] const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    [[nodiscard]] const QString& maxAmount() const { return m_maxAmount; }
    void setMaxAmount(const QString& text);
    // The maximum-amount field's error: a text that does not read as a number, or reads as 0 or less.
    [[nodiscard]] bool maxAmountInvalid() const;
    // The limit applied on tab 2 (a positive amount only).
    [[nodiscard]] std::optional<double> maxAmountLimit() const;
    [[nodiscard]] const QString& typeFilter() const { return m_typeFilter; }
    void setTypeFilter(const QString& value);
    [[nodiscard]] const QString& bedroomFilter() const { return m_bedroomFilter; }
    void setBedroomFilter(const QString& value);
    [[nodiscard]] const QString& sortKey() const { return m_sortKey; }
    // "activity", "price" or "yield"; an empty choice is ignored.
    void setSortKey(const QString& key);
    [[nodiscard]] int periodDays() const { return m_periodDays; }
    void setPeriodDays(int days);
    [[nodiscard]] int visibleCount() const { return m_visibleCount; }
    // "Show more loaded records": 30 more.
    void showMore();

    // The records view of the current tab (recomputed only when something it reads changed).
    [[nodiscard]] const MonitorRecordsView& view();
    // The first visibleCount matching records.
    [[nodiscard]] MonitorRecords visibleRecords();
    [[nodiscard]] bool canShowMore();
    // A next-page cursor exists: "Load next API page" is shown.
    [[nodiscard]] bool hasNextPage() const;
    // It is pressable: a cursor exists and the dataset is not loading.
    [[nodiscard]] bool canLoadNextPage() const;
    // "Retry": an error, or neither loaded nor loading.
    [[nodiscard]] bool showsRetry() const;
    // The empty notice: not loading and nothing matches.
    [[nodiscard]] bool showsNoMatches();

    // The source panel's lines.
    [[nodiscard]] QString countsLine(bool arabic);
    [[nodiscard]] QString sourceLine(bool arabic) const;
    [[nodiscard]] QString updatedLine(const QLocale& locale) const;

    // Comparison.
    [[nodiscard]] const MonitorCompareSelection& compared() const { return m_compared; }
    MonitorCompareOutcome toggleCompare(const IntelligenceV2EntityPtr& record);
    void removeCompared(const QString& key);
    // Hands the prompt on when authorised (nothing otherwise).
    void ask(const QString& prompt, bool ai = false);
    // The controller of the source review sheet: made at the first review while authorised and kept for
    // the page's life (its private data cleared when access is lost, disposed when the page closes); none
    // when not authorised.
    [[nodiscard]] IntelligenceV2Controller* reviewController();

    // The calculator's field texts, kept while the page lives.
    [[nodiscard]] const std::vector<std::pair<QString, QString>>& calculatorValues() const { return m_calculatorValues; }
    void setCalculatorValues(std::vector<std::pair<QString, QString>> values);

Q_SIGNALS:
    void changed();

private:
    void controllerChanged();
    void invalidate();
    void rebuild();
    [[nodiscard]] const MonitorRecords& prepared(MonitorDataset dataset);

    Deps m_deps;
    std::shared_ptr<IntelligenceMonitorSource> m_source;
    std::unique_ptr<MonitorController> m_controller;
    int m_tab = 0;
    QString m_query;
    QString m_maxAmount;
    QString m_typeFilter;
    QString m_bedroomFilter;
    QString m_sortKey = QStringLiteral("activity");
    int m_periodDays = 0;
    int m_visibleCount = monitor_workspace::kVisibleStep;
    MonitorCompareSelection m_compared;
    std::unique_ptr<IntelligenceV2Controller> m_reviewController;
    std::vector<std::pair<QString, QString>> m_calculatorValues;
    bool m_closed = false;

    // Prepared records per dataset, by snapshot revision, reused by entity across pages.
    struct Prepared {
        std::uint64_t revision = ~std::uint64_t{0};
        MonitorRecords records;
        QHash<const IntelligenceV2Entity*, MonitorRecordPtr> byEntity;
        QHash<QString, IntelligenceV2EntityPtr> byKey;
        QStringList propertyTypes;
        QStringList bedrooms;
    };
    std::array<Prepared, 3> m_prepared;
    MonitorRecordsView m_view;
    std::uint64_t m_viewRevision = ~std::uint64_t{0};
    bool m_viewStale = true;
    // Scratch lists of the rebuild, kept for their capacity.
    std::vector<const MonitorRecordPtr*> m_passed;
    std::vector<std::pair<double, std::uint32_t>> m_sortKeys;
};
