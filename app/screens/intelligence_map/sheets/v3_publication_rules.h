// What the performance panel and the publication view show of one publication, worked out without a
// window: the layout rows offered and the one chosen, the headline tiles and growth period chips, the
// figure sections of a category, the period filter over published records and their cards, and the
// explanation of a publication that cannot be shown.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "screens/intelligence_map/sheets/v3_blocks.h"

#include <QLocale>

#include <optional>
#include <vector>

// One entry of a drop-down: its value and its text.
struct V3Choice {
    QString value;
    QString text;
    bool enabled = true;
    bool operator==(const V3Choice&) const = default;
};

inline const QColor kV3Gain = QColor::fromRgba(0xFF249A77);
inline const QColor kV3Loss = QColor::fromRgba(0xFFD95665);

// ---- Performance panel ----

struct V3PerformanceChip {
    QString label;
    QString period;  // "1y", "3y", "5y"
    bool enabled = false;
    bool selected = false;
};

struct V3PerformanceModel {
    bool shown = false;
    std::vector<V3Choice> layouts;
    QString layoutKey;  // R's key
    QString selectorId;  // "v3-performance-layout:" scope id ":" key
    QString periodLine;
    V3Block yield;
    V3Block growth;
    int columns = 1;
    std::vector<V3PerformanceChip> chips;
    V3Blocks saleAndRent;
    QString counts;
};

namespace v3_performance {
// Two columns at a width of at least 460 and a text scale below 1.5.
[[nodiscard]] int columnsFor(double width, double textScale);
[[nodiscard]] V3PerformanceModel build(const QLocale& locale, const IntelligenceV3Publication& publication,
                                       const std::optional<QString>& layoutKey, const QString& period, double width,
                                       double textScale);
}  // namespace v3_performance

// ---- Publication view ----

struct V3PublicationModel {
    bool validated = false;
    V3Blocks top;  // the unavailable card, or the verified line and the development card
    bool periodFilter = false;
    std::vector<std::pair<int, QString>> periods;  // years, label
    int years = 0;
    QString countLine;
    std::vector<V3Choice> layouts;
    QString layoutKey;
    QString selectorId;
    V3Blocks figures;
    std::vector<boost::json::object> shown;  // the records shown, in order
    V3Blocks bottom;
};

namespace v3_publication {
// The figure tiles' columns: two at a width of at least 500 and a text scale below 1.7.
[[nodiscard]] int columnsFor(double width, double textScale);
[[nodiscard]] QString noDataMessage(const QLocale& locale, const IntelligenceV3Publication& publication,
                                    IntelligenceV3Category category);
[[nodiscard]] V3Block unavailable(const QLocale& locale, const IntelligenceV3Publication& publication,
                                  IntelligenceV3Category category);
// The first present of "date", "transactionDate", "registrationDate".
[[nodiscard]] std::optional<dart::DartDateTime> recordDate(const boost::json::object& record);
// The UTC date `years` before the as-of date, on the as-of month and day (29 February → 1 March).
[[nodiscard]] dart::DartDateTime cutoff(const dart::DartDateTime& asOf, int years);
// `records` none: the publication's own records.
[[nodiscard]] V3PublicationModel build(const QLocale& locale, const IntelligenceV3Publication& publication,
                                       const std::vector<boost::json::object>* records,
                                       IntelligenceV3Category category, const std::optional<QString>& layout,
                                       int years, double width, double textScale);
// One record's card (its key unique within the list: `index` and the record's id).
[[nodiscard]] VirtualCard recordCard(const QLocale& locale, IntelligenceV3Category category,
                                     const boost::json::object& record, int index);
}  // namespace v3_publication

// "Layouts & ROI", "Sales history", …
[[nodiscard]] QString v3CategoryLabel(const QLocale& locale, IntelligenceV3Category category);
