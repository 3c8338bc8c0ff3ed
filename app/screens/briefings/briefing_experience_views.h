// What every briefing entry point shows before it knows the briefing experience: a centred progress
// indicator while the first answer is pending, and, when it could not be had, a centred, scrolling note
// with a "Retry" text button that asks the experience service again.
#pragma once

class QWidget;

namespace briefing_experience_views {

[[nodiscard]] QWidget* pending(QWidget* parent);
[[nodiscard]] QWidget* unavailable(QWidget* parent);

}  // namespace briefing_experience_views
