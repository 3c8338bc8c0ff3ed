// The observable holder of the second-generation map's filters.
#include "services/maps_v2/filters_controller_v2.h"

FiltersControllerV2::FiltersControllerV2() : m_value(QStringLiteral("maps_v2.filters"), FiltersV2::empty()) {}

void FiltersControllerV2::set(FiltersV2Ptr filters) {
    if (filters) {
        m_value.set(std::move(filters));
    }
}

void FiltersControllerV2::update(const std::function<FiltersV2Ptr(const FiltersV2&)>& change) {
    set(change(*m_value.peek()));
}

void FiltersControllerV2::clear() {
    set(FiltersV2::empty());
}
