// The CRM's width classes and default page padding, read from the width the CRM's pane gives it.
#pragma once

#include <QMargins>

class QWidget;

enum class CrmBreakpoint { mobile, tablet, desktop };

// Breakpoints of the CRM by the media width (media_size::widthOf: the workspace pane's width inside the
// workspace, the window's outside it): mobile below 600, tablet 600 to below 1100, desktop from 1100.
class CrmResponsive {
public:
    static constexpr int kTabletWidth = 600;
    static constexpr int kDesktopWidth = 1100;

    [[nodiscard]] static CrmBreakpoint breakpointFor(int width);
    [[nodiscard]] static bool isMobileWidth(int width) { return width < kTabletWidth; }
    // Page padding (left, top, right, bottom): desktop 2,2,2,26; tablet 2,2,2,24; mobile 0,0,0,16.
    [[nodiscard]] static QMargins pagePaddingFor(int width);

    [[nodiscard]] static int widthOf(const QWidget* widget);
    [[nodiscard]] static CrmBreakpoint breakpoint(const QWidget* widget) {
        return breakpointFor(widthOf(widget));
    }
    [[nodiscard]] static bool isMobile(const QWidget* widget) { return isMobileWidth(widthOf(widget)); }
    [[nodiscard]] static QMargins pagePadding(const QWidget* widget) {
        return pagePaddingFor(widthOf(widget));
    }
};
