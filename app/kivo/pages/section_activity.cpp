// The activity flag of workspace sections.
#include "kivo/pages/section_activity.h"

#include <QVariant>
#include <QWidget>

namespace section_activity {

// Climbs through the parents until a flag says false, so one hidden host outweighs active ones
// inside or around it. Unset flags are passed over, and a null widget counts as active.
bool isActive(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant flag = w->property(kActiveProperty);
        if (flag.isValid() && !flag.toBool()) {
            return false;
        }
    }
    return true;
}

void apply(QWidget* host, bool active) {
    if (host == nullptr) {
        return;
    }
    // Set before the calls below, so a page that asks isActive() meanwhile gets the new state.
    host->setProperty(kActiveProperty, active);
    if (auto* own = dynamic_cast<SectionActivity*>(host)) {
        own->setSectionActive(active);
    }
    for (QWidget* child : host->findChildren<QWidget*>()) {
        if (auto* page = dynamic_cast<SectionActivity*>(child)) {
            page->setSectionActive(active);
        }
    }
}

}  // namespace section_activity
