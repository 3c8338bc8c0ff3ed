// The mark of a widget that pans its own content: a dynamic property.
#include "ui/controls/pans_content.h"

#include <QVariant>
#include <QWidget>

namespace pans_content {
namespace {

constexpr char kPansContent[] = "zeltoPansContent";

}  // namespace

void mark(QWidget* widget) {
    widget->setProperty(kPansContent, true);
}

bool marked(const QWidget* widget) {
    return widget->property(kPansContent).toBool();
}

}  // namespace pans_content
