// The CRM's width classes by the media width its pane gives it.
#include "screens/crm/kit/crm_responsive.h"

#include "kivo/pages/media_size.h"

// Sorts a width into one of three classes, testing the widest threshold first, and derives the
// page padding from that class, so both change at the same widths.
CrmBreakpoint CrmResponsive::breakpointFor(int width) {
    if (width >= kDesktopWidth) {
        return CrmBreakpoint::desktop;
    }
    return width >= kTabletWidth ? CrmBreakpoint::tablet : CrmBreakpoint::mobile;
}

QMargins CrmResponsive::pagePaddingFor(int width) {
    switch (breakpointFor(width)) {
        case CrmBreakpoint::desktop:
            return {2, 2, 2, 26};
        case CrmBreakpoint::tablet:
            return {2, 2, 2, 24};
        // Mobile leaves the switch and takes the return below it.
        case CrmBreakpoint::mobile:
            break;
    }
    return {0, 0, 0, 16};
}

int CrmResponsive::widthOf(const QWidget* widget) {
    return media_size::widthOf(widget);
}
