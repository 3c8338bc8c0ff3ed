// The mark of a widget that pans its own content under its edges (a map under its markers, a zoomed
// photo): what its edge cuts is content the user pans to, not a text cut short by its box.
#pragma once

class QWidget;

namespace pans_content {

void mark(QWidget* widget);
[[nodiscard]] bool marked(const QWidget* widget);

}  // namespace pans_content
