// The platform's view settings changed for one test, put back as they were when it ends.
#pragma once

#include "ui/presentation/design_context.h"

#include <functional>

class EnvironmentGuard {
public:
    EnvironmentGuard() : m_saved(DesignContext::instance().environment()) {}
    ~EnvironmentGuard() { DesignContext::instance().setEnvironment(m_saved); }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

    void set(const std::function<void(ViewEnvironment&)>& change) {
        ViewEnvironment next = DesignContext::instance().environment();
        change(next);
        DesignContext::instance().setEnvironment(next);
    }
    // Motion off: sheets and dialogs open in place, animations stand still.
    void stillMotion() {
        set([](ViewEnvironment& e) { e.disableAnimations = true; });
    }

private:
    ViewEnvironment m_saved;
};
