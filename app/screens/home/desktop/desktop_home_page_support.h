// What the desktop home page's files share: its gaps, the column and section-card builders, and the
// way a rebuild shows what it added. Internal to the page.
#pragma once

#include "screens/workspace/desktop/page_scaffolds.h"

#include <QBoxLayout>
#include <QLayout>
#include <QString>
#include <QWidget>

namespace desktop_home_page_support {

inline constexpr int kGap = 18;
inline constexpr int kGridSpacing = 14;

// An English key of the copy table as a text (the views look it up themselves).
[[nodiscard]] inline QString english(const char* text) {
    return QString::fromUtf8(text);
}

[[nodiscard]] inline QVBoxLayout* columnOf(QWidget* widget, int spacing) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

[[nodiscard]] inline QWidget* sectionCard(QWidget* body, const char* title, const char* description,
                                          QWidget* parent, const char* objectName) {
    auto* card = new ProviderSectionCard(body, english(title), english(description), {}, parent);
    card->setObjectName(QString::fromLatin1(objectName));
    card->setAccessibleName(english(title));
    return card;
}

// Shows what a rebuild put into `layout` at once (a layout shows new children only on the next turn of
// the event loop, which would leave a frame without them).
inline void showAdded(QLayout* layout) {
    if (layout == nullptr) {
        return;
    }
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (widget != nullptr && widget->parentWidget() != nullptr && widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }
}

}  // namespace desktop_home_page_support
