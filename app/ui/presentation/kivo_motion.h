// Reduced motion as the design system's animations ask for it.
#pragma once

#include "ui/presentation/design_context.h"

#include <chrono>

namespace design {

// True while the design system animates nothing: the platform asks for it or effects are reduced.
[[nodiscard]] inline bool reduceKivoMotion() {
    return DesignContext::instance().animationsDisabled();
}

// `duration`, or none while motion is reduced: the design system's animations take their lengths so.
[[nodiscard]] inline std::chrono::milliseconds kivoDuration(std::chrono::milliseconds duration) {
    return reduceKivoMotion() ? std::chrono::milliseconds::zero() : duration;
}

}  // namespace design
