// The observable holder of one set of map filters that a screen and its filter panels share.
#pragma once

#include "models/projects/project_filters.h"
#include "platform/subscription.h"

#include <functional>

namespace projects {

class FiltersController {
public:
    FiltersController() = default;
    FiltersController(const FiltersController&) = delete;
    FiltersController& operator=(const FiltersController&) = delete;

    [[nodiscard]] const ProjectFilters& filters() const { return m_filters; }
    // Replaces the filters and notifies, even when nothing changed. Screens hand in copies.
    void setFilters(ProjectFilters filters);
    // Clears the filters in place and notifies.
    void reset();
    [[nodiscard]] int activeCount() const { return m_filters.activeCount(); }
    [[nodiscard]] bool hasFilters() const { return m_filters.hasFilters(); }

    [[nodiscard]] platform::Subscription addListener(std::function<void()> listener);

private:
    ProjectFilters m_filters;
    platform::Listeners<> m_listeners;
};

}  // namespace projects
