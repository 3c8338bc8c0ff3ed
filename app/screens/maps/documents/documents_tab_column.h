// The scrolling column the explorer's file and network tabs rebuild their sections in.
#pragma once

class QVBoxLayout;
class QWidget;

namespace documents_tab_column {
// A frameless scroll area filling `tab` with a padded column inside; the column's parent holds the sections.
[[nodiscard]] QVBoxLayout* install(QWidget* tab);
// Deletes every section of the column.
void clear(QVBoxLayout* column);
}  // namespace documents_tab_column
