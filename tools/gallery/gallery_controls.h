// The gallery's catalogue: one builder per design-system control, each making a widget to photograph.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace gallery {

struct Entry {
    QString name;
    int width;
    // Builds the control inside `host` (a canvas) and returns the widget to lay out in it.
    std::function<QWidget*(QWidget* host)> build;
    // Runs once the host is shown (to focus a field, open a sheet, fail a controller …).
    std::function<void(QWidget* built)> afterShow;
};

[[nodiscard]] QList<Entry> catalogue();

// A sample text as a screen shows it: the English text through the UI copy table in the current
// language (unchanged where the table has no row for it).
[[nodiscard]] QString uiCopy(const char* english);
// The children side by side, `spacing` apart, from the start edge.
[[nodiscard]] QWidget* row(const QList<QWidget*>& children, int spacing = 12);

}  // namespace gallery
