// The process-wide access to the platform services the host registered.
#pragma once

namespace platform {
class Registry;
}

namespace platform_services {

// The registry in force. Before the entry sets one (and in tests that set none) an empty registry
// answers, so every lookup gives "not registered" rather than a crash.
[[nodiscard]] platform::Registry& registry();

// Set by the application's entry (and by tests); nullptr restores the empty registry.
void setRegistry(platform::Registry* registry);

template <class Service>
[[nodiscard]] Service* get();

}  // namespace platform_services

#include "platform/registry.h"

template <class Service>
Service* platform_services::get() {
    return registry().template get<Service>();
}
