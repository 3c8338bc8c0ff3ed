// The viewport-insets marker and its look-up.
#include "screens/crm/kit/crm_viewport_insets.h"

#include <QWidget>

#include <cmath>

// Keeps a top and a bottom inset in a QObject child of a widget and finds them again by climbing
// the parent chain, so a page needs no pointer to whoever sets them.
CrmViewportInsets::CrmViewportInsets(QWidget* owner) : QObject(owner) {
    setObjectName(QStringLiteral("crm_viewport_insets"));
}

void CrmViewportInsets::setInsets(double top, double bottom) {
    if (std::abs(top - m_top) < 1e-9 && std::abs(bottom - m_bottom) < 1e-9) {
        return;
    }
    // Both values are stored before changed() goes out, so a slot reads the new pair.
    m_top = top;
    m_bottom = bottom;
    Q_EMIT changed();
}

CrmViewportInsets* CrmViewportInsets::maybeOf(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        // Direct children only: a marker deeper down, in another branch, must not answer for this
        // widget.
        if (auto* marker = at->findChild<CrmViewportInsets*>(QString(), Qt::FindDirectChildrenOnly)) {
            return marker;
        }
    }
    return nullptr;
}

double CrmViewportInsets::topOf(const QWidget* widget) {
    const CrmViewportInsets* marker = maybeOf(widget);
    return marker != nullptr ? marker->top() : 0.0;
}

double CrmViewportInsets::bottomOf(const QWidget* widget) {
    const CrmViewportInsets* marker = maybeOf(widget);
    return marker != nullptr ? marker->bottom() : 0.0;
}

CrmViewportInsets* CrmViewportInsets::ensure(QWidget* owner) {
    if (auto* marker = owner->findChild<CrmViewportInsets*>(QString(), Qt::FindDirectChildrenOnly)) {
        return marker;
    }
    return new CrmViewportInsets(owner);
}
