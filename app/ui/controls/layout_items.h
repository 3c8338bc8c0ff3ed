// Emptying a layout that a page rebuilds: one way for every page.
#pragma once

class QLayout;

namespace layout_items {

// Takes every item out of `layout` (and out of the layouts nested in it). Their widgets are hidden at
// once and deleted once control is back in the event loop, so a widget may clear the layout it sits in
// from one of its own handlers.
void clear(QLayout* layout);

}  // namespace layout_items
