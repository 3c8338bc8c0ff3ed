// The agent's accent: opaque orange, for its glyphs, fills and tints (texts keep the theme's readable roles).
#pragma once

#include <QColor>

namespace agent_accent {
[[nodiscard]] inline QColor color() {
    return {255, 90, 31};
}
}  // namespace agent_accent
