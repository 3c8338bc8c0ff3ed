// The pane's media size and the workspace's width rules.
#include "kivo/pages/media_size.h"

#include <QWidget>

#include <algorithm>

// Tells a page which size to lay itself out for and turns widths into paddings and width limits. A
// scope is a plain child object of a pane; lookups climb from a widget through its parents and
// stop at the first one that carries a scope. The width rules keep no state and share the cutoffs
// 600, 1100 and 1600, each of which belongs to the wider range.
MediaSizeScope::MediaSizeScope(QWidget* owner) : QObject(owner) {
    setObjectName(QStringLiteral("media_size_scope"));
}

void MediaSizeScope::setSize(QSize size) {
    if (size == m_size) {
        return;
    }
    m_size = size;
    Q_EMIT sizeChanged(size);
}

MediaSizeScope* MediaSizeScope::of(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // Direct children only, so a scope deeper inside a parent, such as one on a neighbouring
        // pane, is not taken by mistake.
        if (auto* scope = w->findChild<MediaSizeScope*>(QString(), Qt::FindDirectChildrenOnly)) {
            return scope;
        }
    }
    return nullptr;
}

namespace media_size {

QSize of(const QWidget* widget) {
    if (const MediaSizeScope* scope = MediaSizeScope::of(widget)) {
        return scope->size();
    }
    const QWidget* window = widget != nullptr ? widget->window() : nullptr;
    return window != nullptr ? window->size() : QSize();
}

}  // namespace media_size

namespace provider_responsive {

bool isDesktop(int width) { return width >= kDesktopWidth; }

QMargins shellPadding(int width) {
    int side = 8;
    int vertical = 12;
    if (width >= kWidestWidth) {
        side = 16;
        vertical = 20;
    } else if (width >= kDesktopWidth) {
        side = 12;
        vertical = 20;
    } else if (width >= kWideWidth) {
        side = 10;
        vertical = 16;
    }
    return {side, vertical, side, vertical};
}

int contentMaxWidth(int width) {
    if (width >= kDesktopWidth) {
        return 1800;
    }
    if (width >= kWideWidth) {
        return 1180;
    }
    // A negative width becomes 0, so the result can serve as a maximum width.
    return std::max(width, 0);
}

bool shouldUseDesktopWorkspace(QSize windowSize, bool desktopPlatform, bool tabletPreference) {
    // Checked first, so even a desktop platform gets false at 599. At 800 off the desktop the
    // preference decides; at 1100 it no longer counts.
    if (windowSize.width() < kWideWidth) {
        return false;
    }
    if (desktopPlatform || windowSize.width() >= kDesktopWidth) {
        return true;
    }
    return tabletPreference;
}

int pagePadding(int width) {
    if (width < kWideWidth) {
        return 8;
    }
    if (width < kDesktopWidth) {
        return 10;
    }
    if (width < kWidestWidth) {
        return 12;
    }
    return 16;
}

}  // namespace provider_responsive
