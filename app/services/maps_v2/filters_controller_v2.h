// The observable holder of the second-generation map's current filters (one immutable value): the filter
// sheet and the active chips replace it on every tap, the catalogue recomputes its visible list, the
// search panel's filter button shows its count. Views read `current()` inside a reaction
// (reactive::observe) and re-run when another value is set.
#pragma once

#include "models/maps_v2/filters_v2.h"
#include "store/reactive.h"

#include <functional>

class FiltersControllerV2 {
public:
    FiltersControllerV2();
    FiltersControllerV2(const FiltersControllerV2&) = delete;
    FiltersControllerV2& operator=(const FiltersControllerV2&) = delete;

    // The current value (a read observers record).
    [[nodiscard]] const FiltersV2Ptr& current() const { return m_value.get(); }
    [[nodiscard]] const FiltersV2& value() const { return *m_value.get(); }
    // Stores `filters` and notifies, unless it is the very same object as the current value.
    void set(FiltersV2Ptr filters);
    // `set` of what `change` makes of the current value.
    void update(const std::function<FiltersV2Ptr(const FiltersV2&)>& change);
    // `set` of the shared empty value.
    void clear();
    [[nodiscard]] int activeCount() const { return value().activeCount(); }
    [[nodiscard]] bool hasFilters() const { return activeCount() > 0; }

private:
    reactive::Observable<FiltersV2Ptr> m_value;
};
