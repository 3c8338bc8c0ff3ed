// The second-generation map's filters: one immutable set of filter values (shared by pointer, so that
// "the same value" is the same object), how many of them are active, and the rule a project must pass.
#pragma once

#include "models/maps_v2/catalog_project.h"
#include "utils/dart_values.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

class FiltersV2;
using FiltersV2Ptr = std::shared_ptr<const FiltersV2>;

// An argument of FiltersV2::copyWith for a number or a date: left out (the default) keeps the field,
// given as none (`std::nullopt`) clears it, given a value sets it.
template <class T>
class Clearable {
public:
    Clearable() = default;
    Clearable(std::nullopt_t) : m_given(true) {}  // NOLINT(google-explicit-constructor)
    Clearable(T value) : m_given(true), m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    Clearable(std::optional<T> value) : m_given(true), m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool given() const { return m_given; }
    // The field after the copy: this value when given, else `current`.
    [[nodiscard]] std::optional<T> over(const std::optional<T>& current) const { return m_given ? m_value : current; }

private:
    bool m_given = false;
    std::optional<T> m_value;
};

// The changes of one FiltersV2::copyWith. Sets and flags left out (or none) keep the field.
struct FiltersV2Changes {
    Clearable<double> minPrice;
    Clearable<double> maxPrice;
    Clearable<double> minPpsf;
    Clearable<double> maxPpsf;
    std::optional<QStringList> statuses;
    std::optional<QStringList> emirates;
    std::optional<QStringList> areas;
    std::optional<QStringList> developers;
    std::optional<QStringList> unitTypes;
    std::optional<QStringList> unitLayouts;
    std::optional<QStringList> ownership;
    Clearable<dart::DartDateTime> handoverFrom;
    Clearable<dart::DartDateTime> handoverTo;
    std::optional<bool> hasBrochure;
    std::optional<bool> hasPaymentPlan;
};

class FiltersV2 {
public:
    static constexpr int kMaxActive = 12;

    // Prices in AED: the bounds of a project's minimum price and of its price per square foot.
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::optional<double> minPpsf;
    std::optional<double> maxPpsf;
    // Sets that keep the order in which values were added (the active chips follow it).
    QStringList statuses;  // lower-case
    QStringList emirates;
    QStringList areas;
    QStringList developers;
    QStringList unitTypes;
    QStringList unitLayouts;
    QStringList ownership;  // lower-case
    std::optional<dart::DartDateTime> handoverFrom;
    std::optional<dart::DartDateTime> handoverTo;
    bool hasBrochure = false;
    bool hasPaymentPlan = false;

    // The one empty value: every set empty, no number, no date, both flags off.
    [[nodiscard]] static const FiltersV2Ptr& empty();

    // A new value that differs by `changes`:  filters->copyWith({.minPrice = std::nullopt}) clears the
    // minimum price; filters->copyWith({.statuses = QStringList{u"launch"_s}}) replaces the statuses.
    [[nodiscard]] FiltersV2Ptr copyWith(const FiltersV2Changes& changes) const;
    // 0 to 12: one for the price pair, one for the price-per-square-foot pair, one per non-empty set, one
    // for the handover pair, one for each flag that is on.
    [[nodiscard]] int activeCount() const;
    [[nodiscard]] bool isEmpty() const { return activeCount() == 0; }
    // Every active rule holds (both ends of each range inclusive).
    [[nodiscard]] bool matches(const projects::Project& project) const;
    // The same over a record's prepared values (the catalogue's own path: no date parsing per match).
    [[nodiscard]] bool matches(const CatalogProject& record) const;

    friend bool operator==(const FiltersV2&, const FiltersV2&) = default;
};
