// The monitor's comparison selection, desk rows and evidence prompt.
#include "screens/monitor/monitor_compare_state.h"

#include "models/monitor/monitor_data.h"
#include "utils/json_write.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <algorithm>
#include <cmath>

namespace {

using monitor_data::jsonNumber;
using monitor_data::jsonText;

// Boost.JSON stores doubles, signed and unsigned integers as separate kinds, and each getter is
// valid only for its own kind. So 1250 is read as an integer and becomes 1250.0. Null, text and
// other kinds give none, which keeps a missing value apart from zero.
std::optional<double> numberAt(const boost::json::value& value) {
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_double()) {
        return value.get_double();
    }
    if (value.is_int64()) {
        return static_cast<double>(value.get_int64());
    }
    if (value.is_uint64()) {
        return static_cast<double>(value.get_uint64());
    }
    return std::nullopt;
}

}  // namespace

// `record` must not be null. The test for an already selected key comes first, so a record can
// still be taken out when the selection is full.
MonitorCompareOutcome MonitorCompareSelection::toggle(const IntelligenceV2EntityPtr& record) {
    const QString& key = record->key();
    if (contains(key)) {
        remove(key);
        return MonitorCompareOutcome::removed;
    }
    if (size() >= kMax) {
        return MonitorCompareOutcome::full;
    }
    // At most one record is left at this point, and the size test also protects `front()` from an
    // empty selection. With one area selected, picking a building of another layer leaves just the
    // building, and the outcome is still `added`.
    if (size() == 1 && m_records.front()->layer() != record->layer()) {
        m_records.clear();
    }
    m_records.push_back(record);
    return MonitorCompareOutcome::added;
}

// A key that is not selected changes nothing.
void MonitorCompareSelection::remove(const QString& key) {
    std::erase_if(m_records, [&](const IntelligenceV2EntityPtr& record) { return record->key() == key; });
}

void MonitorCompareSelection::clear() { m_records.clear(); }

bool MonitorCompareSelection::contains(const QString& key) const {
    return std::any_of(m_records.begin(), m_records.end(),
                       [&](const IntelligenceV2EntityPtr& record) { return record->key() == key; });
}

bool MonitorCompareSelection::synchronize(const std::function<IntelligenceV2EntityPtr(const QString& key)>& find) {
    bool changed = false;
    for (IntelligenceV2EntityPtr& record : m_records) {
        // The pointers are compared, not the contents: a new object for the same key counts as a
        // change even when its values are equal. Replacing in place keeps the selection order.
        if (IntelligenceV2EntityPtr newest = find(record->key()); newest && newest != record) {
            record = std::move(newest);
            changed = true;
        }
    }
    return changed;
}

std::vector<MonitorComparisonRow> monitor_compare::rows(const IntelligenceV2Entity& left,
                                                        const IntelligenceV2Entity& right) {
    // The rows follow the order of the entries in this object; nothing is sorted here.
    const boost::json::object comparison = compareProperties(left, right);
    std::vector<MonitorComparisonRow> out;
    for (const auto& entry : comparison) {
        const std::string_view key = entry.key();
        // Only arrays of values become rows. "subjects" and "areas" describe the records compared,
        // not a figure, and are left out.
        if (!entry.value().is_array() || key == "subjects" || key == "areas") {
            continue;
        }
        MonitorComparisonRow row;
        row.key = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        if (key == "reported_price_sqft") {
            row.labelEn = QStringLiteral("Price / sq ft (AED)");
            row.labelAr = QStringLiteral("سعر القدم (درهم)");
        } else if (key == "reported_gross_yield_pct") {
            row.labelEn = QStringLiteral("Gross yield (%)");
            row.labelAr = QStringLiteral("العائد الإجمالي (%)");
        } else if (key == "reported_price_change_pct") {
            row.labelEn = QStringLiteral("Reported movement (%)");
            // Every remaining array key takes the transactions label, so a further property in the
            // comparison needs its own branch above this one.
            row.labelAr = QStringLiteral("الحركة الواردة (%)");
        } else {
            row.labelEn = QStringLiteral("Reported transactions");
            row.labelAr = QStringLiteral("المعاملات الواردة");
        }
        // The first element belongs to `left`, the second to `right`. [1250, null] gives 1250 and
        // none, and an array that is too short leaves the absent side at none.
        const boost::json::array& values = entry.value().get_array();
        if (!values.empty()) {
            row.left = numberAt(values[0]);
        }
        if (values.size() > 1) {
            row.right = numberAt(values[1]);
        }
        out.push_back(std::move(row));
    }
    return out;
}

// No records give an empty JSON array. The members keep the order in which they are assigned here.
QString monitor_compare::evidenceJson(const IntelligenceV2Entities& records) {
    boost::json::array items;
    for (const IntelligenceV2EntityPtr& record : records) {
        boost::json::object item;
        item["name"] = jsonText(record->title());
        item["area"] = jsonText(record->area());
        item["price_sqft"] = jsonNumber(monitorPriceSqft(*record));
        item["gross_yield_pct"] = jsonNumber(monitorYield(*record));
        item["change_pct"] = jsonNumber(record->change());
        item["transactions"] = jsonNumber(record->transactions());
        item["reported_avg_annual_rent"] = jsonNumber(record->number(IntelligenceV2Number::annualRent));
        item["rental_contracts"] = jsonNumber(record->number(IntelligenceV2Number::rentalContracts));
        // The year as the record gives it: the whole record is read here, for the few records compared.
        const boost::json::value* year = record->record().if_contains("rentalYear");
        // The year is copied with whatever JSON type it has, not converted to a number. The
        // explicit null value gives both branches the same type.
        item["rental_year"] = year != nullptr ? *year : boost::json::value(nullptr);
        item["source"] = jsonText(record->provenance());
        items.push_back(std::move(item));
    }
    return QString::fromStdString(json_write::serialize(items));
}

QString monitor_compare::evidencePrompt(const IntelligenceV2Entities& records) {
    // No separator is added, because the instruction already ends with a colon and a space.
    return QString::fromLatin1(kEvidenceLead) + evidenceJson(records);
}
