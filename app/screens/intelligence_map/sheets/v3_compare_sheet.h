// Records side by side: the compare sheet of two to four buildings or areas on one published layout that
// all of them share (same snapshot and data date), and the project comparison of the source comparison
// tool (catalogue facts of projects). The basis, the table rows and the table forms are pure rules.
#pragma once

#include "screens/intelligence_map/sheets/v3_detail_states.h"
#include "screens/intelligence_map/sheets/v3_publication_rules.h"

#include <QHash>
#include <QWidget>

class QScrollArea;

// One row of a comparison table: its label and one cell per record.
struct V3TableRow {
    QString label;
    QStringList cells;
    bool operator==(const V3TableRow&) const = default;
};

namespace v3_compare {
struct Basis {
    std::vector<boost::json::object> candidates;  // the first record's shared layout rows, in its order
    std::optional<QString> chosen;
};
[[nodiscard]] Basis basis(const IntelligenceV3Entities& records,
                          const QHash<QString, IntelligenceV3Publication>& publications,
                          const std::optional<QString>& layout);
// The metric rows with a value for some record, then the two observation rows.
[[nodiscard]] std::vector<V3TableRow> table(const QLocale& locale, const IntelligenceV3Entities& records,
                                            const QHash<QString, IntelligenceV3Publication>& publications,
                                            const QString& layoutKey);
// Exactly two records, narrower than 600 and a text scale below 1.5.
[[nodiscard]] bool stacked(int records, double width, double textScale);
// 20 + label column + n × (record column + 12) wider than the space (never in the stacked form).
[[nodiscard]] bool scrollHint(int records, double width, double textScale);
}  // namespace v3_compare

namespace v3_project_comparison {
[[nodiscard]] QString columnTitle(const QLocale& locale, const boost::json::object& item);
// The seven rows over the answer's items (labels only without items).
[[nodiscard]] std::vector<V3TableRow> rows(const QLocale& locale, const boost::json::object& answer);
[[nodiscard]] QStringList titles(const QLocale& locale, const boost::json::object& answer);
// Exactly two items and a text scale below 1.5.
[[nodiscard]] bool stacked(int items, double textScale);
}  // namespace v3_project_comparison

class IntelligenceV3CompareSheetState final : public QObject {
    Q_OBJECT
public:
    IntelligenceV3CompareSheetState(IntelligenceV3Controller* controller, std::shared_ptr<IntelligenceV3SheetSource> source,
                                    std::function<bool()> canRead, QObject* parent = nullptr);
    ~IntelligenceV3CompareSheetState() override;
    void start();
    void dispose();
    QCoro::Task<void> load();

    [[nodiscard]] bool allowed() const;
    // None while reading is refused.
    [[nodiscard]] IntelligenceV3Entities records() const;
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const QHash<QString, IntelligenceV3Publication>& publications() const { return m_publications; }
    [[nodiscard]] v3_compare::Basis basis() const;
    void chooseLayout(const QString& key);
    void remove(const IntelligenceV3EntityPtr& entity);
    void clear();
    [[nodiscard]] bool expiryPending() const { return m_expiry.isPending(); }

Q_SIGNALS:
    void changed();

private:
    void controllerChanged();
    QPointer<IntelligenceV3Controller> m_controller;
    std::shared_ptr<IntelligenceV3SheetSource> m_source;
    std::function<bool()> m_canRead;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    TimerHandle m_expiry;
    std::optional<QString> m_layout;
    QHash<QString, IntelligenceV3Publication> m_publications;
    bool m_loading = false;
    bool m_failed = false;
    bool m_disposed = false;
};

class IntelligenceV3CompareSheet final : public QWidget {
    Q_OBJECT
public:
    IntelligenceV3CompareSheet(IntelligenceV3Controller* controller, std::shared_ptr<IntelligenceV3SheetSource> source,
                               std::function<bool()> canRead, std::function<void()> close, QWidget* parent = nullptr);
    ~IntelligenceV3CompareSheet() override;
    [[nodiscard]] IntelligenceV3CompareSheetState& state() const { return *m_state; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void redraw();
    std::unique_ptr<IntelligenceV3CompareSheetState> m_state;
    std::function<void()> m_close;
    QWidget* m_content = nullptr;
    bool m_wasStacked = false;
    QString m_stamp;
};

// The project comparison of a source comparison answer.
class V3ProjectComparison final : public QWidget {
    Q_OBJECT
public:
    explicit V3ProjectComparison(const boost::json::object& answer, QWidget* parent = nullptr);
};

// The measures and styles of a comparison table, which each comparison gives its own.
struct V3TableLook {
    int labelWidth = 128;
    int columnWidth = 160;
    int titleLines = 3;    // a column title's lines at most, the last cut with an ellipsis
    int columnGap = 12;    // between the wide form's columns
    int margin = 10;       // around the wide form's grid
    int headingHeight = 80;
    int rowHeight = 58;    // a data row's least height
    // The stacked form: the box's corner radius, a divider under the titles, every other block on a light
    // tint (the first, third, …), and the cells in a semi-bold body style instead of bold.
    int boxRadius = 16;
    bool titleDivider = false;
    bool tintedBlocks = true;
    bool semiBoldCells = false;
};

namespace v3_compare {
// The compare sheet's table: 128 and 160 wide columns, 80 high headings and 58 high rows; 180, 220, 112
// and 76 when the text scale is above 1.4.
[[nodiscard]] V3TableLook tableLook(double textScale);
}  // namespace v3_compare

namespace v3_project_comparison {
// The project comparison's table at the text scale s (1..3): a 160 × s field column and 190 × s item
// columns 20 apart, titles of at most four lines under a 120 × s heading row, data rows at least 64 high.
[[nodiscard]] V3TableLook tableLook(double textScale);
}  // namespace v3_project_comparison

// A comparison table in its wide form (a horizontally scrolling grid, always showing its scroll bar) or
// its stacked form (one outlined box: the titles side by side, then each row's label over its cells).
[[nodiscard]] QWidget* v3ComparisonTable(const QStringList& titles, const std::vector<V3TableRow>& rows, bool stacked,
                                         const QString& corner, const V3TableLook& look, QWidget* parent);
