// Where pages meet navigation: going back safely, section roots that drop back buttons, the image viewer.
#include "kivo/pages/page_navigation.h"

#include "kivo/foundation/page_transition.h"

#include <QVariant>
#include <QWidget>

namespace page_navigation {
namespace {
// Keeps four process-wide callbacks, each in a function-local static that starts out empty, so
// pages can reach an outer navigator, a fallback and an image viewer they do not depend on. The
// setters replace whatever was installed before, and each callback is tested before it is called.
// Both the back step and the question whether one is possible find the kit's page stack from the
// widget and then consult these callbacks.
std::function<void(QWidget*)>& fallback() {
    static std::function<void(QWidget*)> handler;
    return handler;
}
std::function<bool(const QWidget*)>& outerCanGoBack() {
    static std::function<bool(const QWidget*)> probe;
    return probe;
}
std::function<bool(const QWidget*, const QWidget*)>& outerPop() {
    static std::function<bool(const QWidget*, const QWidget*)> pop;
    return pop;
}
std::function<void(QWidget*, const QStringList&, int)>& viewer() {
    static std::function<void(QWidget*, const QStringList&, int)> handler;
    return handler;
}
}  // namespace

void markSectionRoot(QWidget* widget, bool sectionRoot) {
    widget->setProperty(kSectionRootProperty, sectionRoot);
}

bool hidesBackButton(const QWidget* widget) {
    // The walk starts at the widget itself, so a marked page counts as inside its own section. An
    // unset property reads as false, as does a null widget, and a page marked false does not stop
    // an outer true.
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (w->property(kSectionRootProperty).toBool()) {
            return true;
        }
    }
    return false;
}

bool canGoBack(const QWidget* widget) {
    const KivoPageStack* stack = KivoPageStack::of(widget);
    if (stack != nullptr && stack->canPop()) {
        return true;
    }
    // The null test keeps the probe from ever being called without a widget.
    return widget != nullptr && outerCanGoBack() && outerCanGoBack()(widget);
}

void setOuterCanGoBack(std::function<bool(const QWidget*)> probe) {
    outerCanGoBack() = std::move(probe);
}

void safePop(QWidget* from) {
    KivoPageStack* stack = KivoPageStack::of(from);
    // A navigator between the page and the kit's stack is the nearer one and goes back first.
    if (stack != nullptr && outerPop() && outerPop()(from, stack)) {
        return;
    }
    if (stack != nullptr && stack->pop()) {
        return;
    }
    // Reached when there is no kit stack or it had nothing to pop; the null limit now lets a
    // navigator outside that stack take the step.
    if (outerPop() && outerPop()(from, nullptr)) {
        return;
    }
    if (fallback()) {
        fallback()(from);
    }
}

void setFallback(std::function<void(QWidget*)> handler) {
    fallback() = std::move(handler);
}

void setOuterPop(std::function<bool(const QWidget*, const QWidget*)> pop) {
    outerPop() = std::move(pop);
}

void setImageViewer(std::function<void(QWidget*, const QStringList&, int)> handler) {
    viewer() = std::move(handler);
}

void openImages(QWidget* from, const QStringList& images, int index) {
    if (viewer() && !images.isEmpty()) {
        viewer()(from, images, index);
    }
}

}  // namespace page_navigation
