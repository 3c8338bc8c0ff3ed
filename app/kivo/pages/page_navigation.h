// Where pages meet navigation: going back safely, section roots that drop back buttons, the image viewer.
#pragma once

#include <QStringList>

#include <functional>

class QWidget;

namespace page_navigation {

// The desktop workspace marks its section pages with this property; back buttons inside them are dropped.
inline constexpr char kSectionRootProperty[] = "zeltoDesktopSectionRoot";
void markSectionRoot(QWidget* widget, bool sectionRoot = true);
// True inside a marked section root.
[[nodiscard]] bool hidesBackButton(const QWidget* widget);

// True when the page stack `widget` lies in holds a page to go back to, or an outer navigator (the
// shell's, installed with setOuterCanGoBack) holds `widget` on a page above its first.
[[nodiscard]] bool canGoBack(const QWidget* widget);
void setOuterCanGoBack(std::function<bool(const QWidget* widget)> probe);
// The safe back step: pops the nearest page stack holding `from` on a page it can pop (the kit's, or an
// outer navigator's, installed with setOuterPop); with nothing to pop, the installed fallback runs.
void safePop(QWidget* from);
void setFallback(std::function<void(QWidget* from)> fallback);
// The outer navigators' back step: pops the nearest navigator that holds `widget` on a page above its
// first and lies inside `within` (anywhere when null); false when none did.
void setOuterPop(std::function<bool(const QWidget* widget, const QWidget* within)> pop);

// The full-screen image viewer, installed by the feature that has one; without it nothing opens.
void setImageViewer(std::function<void(QWidget* from, const QStringList& images, int index)> viewer);
void openImages(QWidget* from, const QStringList& images, int index);

}  // namespace page_navigation
