// The explorer tabs' scrolling column.
#include "screens/maps/documents/documents_tab_column.h"

#include <QLayoutItem>
#include <QScrollArea>
#include <QVBoxLayout>

namespace documents_tab_column {

// Wraps a tab in a resizable scroll area and hands back the column for its sections, which can
// later be emptied and filled again without rebuilding the scroll area.
QVBoxLayout* install(QWidget* tab) {
    auto* scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return column;
}

void clear(QVBoxLayout* column) {
    while (QLayoutItem* item = column->takeAt(0)) {
        // The widget is fetched before its item is deleted; for a spacer it is null, which delete
        // accepts.
        delete item->widget();
        delete item;
    }
}

}  // namespace documents_tab_column
