// The map filters' holder.
#include "services/projects/filters_controller.h"

namespace projects {

// The new filters are stored before the listeners are called, so a listener that reads filters()
// during the notification already sees the new set.
void FiltersController::setFilters(ProjectFilters filters) {
    m_filters = std::move(filters);
    m_listeners.notify();
}

void FiltersController::reset() {
    m_filters.reset();
    m_listeners.notify();
}

platform::Subscription FiltersController::addListener(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

}  // namespace projects
