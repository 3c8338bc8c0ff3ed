// The intelligence workspace's filter sheets without their widgets: the general sheet (an area and the
// map-only switch, for every layer but projects), the project sheet (area, developer, completion, price
// range, type, handover year, payment, availability, published locations; choices drawn from the
// projects loaded so far), the typed-amount reader `v3ModuleInputNumber` and the rows of the cluster
// list. Apply and Reset do nothing once reading is no longer allowed.
#pragma once

#include "services/intelligence/intelligence_v3_workspace_list.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class IntelligenceV3Controller;

// A typed amount: trimmed, Arabic thousands separators and blanks removed, a well-grouped number's
// commas dropped, then v2InputNumber. "١٬٢٥٠٬٠٠٠" → 1250000, "1,5" → 1.5, "1,25,000" → none,
// "2,027" → 2027, "" → none.
[[nodiscard]] std::optional<double> v3ModuleInputNumber(const QString& text);

// The general filter sheet (pending values copied from the controller's filters when it opens).
class V3GeneralFilterForm {
public:
    explicit V3GeneralFilterForm(const IntelligenceV3Filters& current);

    // "" first ("All areas"), then the pending area when not empty, then `areaNames` without repeating it.
    [[nodiscard]] QStringList areaOptions(const QStringList& areaNames) const;
    [[nodiscard]] const QString& area() const { return m_area; }
    [[nodiscard]] bool mapped() const { return m_mapped; }
    void setArea(const QString& area) { m_area = area; }
    void setMapped(bool mapped) { m_mapped = mapped; }

    // The filters Apply writes: area and map-only from the sheet, every project field empty.
    [[nodiscard]] IntelligenceV3Filters applied() const;
    // Apply / Reset: when reading is allowed, replaces the controller's filters; true when the sheet closes.
    bool apply(IntelligenceV3Controller& controller, const std::function<bool()>& canRead) const;
    static bool reset(IntelligenceV3Controller& controller, const std::function<bool()>& canRead);

private:
    QString m_area;
    bool m_mapped = false;
};

// The project filter sheet.
class V3ProjectFilterForm {
public:
    enum class Completion { any, ready, offplan };
    enum class Field { minimum, maximum, year };

    // The fields take the controller's current filters.
    explicit V3ProjectFilterForm(const IntelligenceV3Filters& current);

    // Distinct sorted values under "developer", "propertyTypes", "paymentTags" or "availabilityStatus"
    // of the projects among `items` (list elements as text, else the record's text).
    [[nodiscard]] static QStringList options(const IntelligenceV3Entities& items, std::string_view key);
    // A choice's entries: "" ("Any"), the current value when not empty, then the options, no repeats.
    [[nodiscard]] static QStringList choices(const QString& current, const QStringList& options);
    // "Enter a valid number" / "أدخل رقماً صحيحاً" when a non-blank amount is unreadable or negative (or,
    // for the year, not a whole number a year can hold); none when it passes.
    [[nodiscard]] static std::optional<QString> amountError(const QLocale& locale, const QString& text, bool integer);
    // "1500000.0" for 1500000 (the shortest decimal form with a fraction part).
    [[nodiscard]] static QString priceText(std::optional<double> price);

    struct Outcome {
        bool closes = false;                         // the sheet closes (filters written)
        QHash<int, QString> fieldErrors;             // by Field, under the fields
        std::optional<QString> message;              // "Minimum price exceeds maximum"
    };
    // Apply: nothing when reading is not allowed; the field checks; minimum ≤ maximum; then the filters.
    Outcome apply(const QLocale& locale, IntelligenceV3Controller& controller,
                  const std::function<bool()>& canRead) const;
    // The filters Apply would write (the checks passed).
    [[nodiscard]] IntelligenceV3Filters applied() const;
    // Reset: the empty filters, when reading is allowed; true when the sheet closes.
    static bool reset(IntelligenceV3Controller& controller, const std::function<bool()>& canRead);

    QString area;
    QString developer;
    Completion completion = Completion::any;
    QString minimum;
    QString maximum;
    QString type;
    QString year;
    QString payment;
    QString availability;
    bool mapped = false;
};

[[nodiscard]] QString v3CompletionLabel(const QLocale& locale, V3ProjectFilterForm::Completion completion);

// One row of the cluster list: the record, its title, and its area, a line break and its location label.
struct V3ClusterListRow {
    IntelligenceV3EntityPtr entity;
    QString title;
    QString subtitle;
};
// The visible records whose key is in `keys`, in visible order; none while reading is not allowed.
[[nodiscard]] std::vector<V3ClusterListRow> v3ClusterListRows(const QLocale& locale,
                                                              const IntelligenceV3Entities& visible,
                                                              const QStringList& keys, bool canRead);
