// The size a page lays itself out for, and the shared width rules of the workspace and its pages.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

class QWidget;

// Placed on a pane (the workspace's section pane) to tell everything inside it the pane's own size as
// its screen size. Pages never read the window's width: they ask media_size::of(this), which answers
// the nearest scope's size, or the window's size outside every scope.
class MediaSizeScope final : public QObject {
    Q_OBJECT
public:
    explicit MediaSizeScope(QWidget* owner);
    [[nodiscard]] QSize size() const { return m_size; }
    void setSize(QSize size);

    // The nearest scope on `widget` or above it, or null.
    [[nodiscard]] static MediaSizeScope* of(const QWidget* widget);

Q_SIGNALS:
    void sizeChanged(QSize size);

private:
    QSize m_size;
};

namespace media_size {
// The nearest scope's size; outside every scope the window's size (0 × 0 without a window).
[[nodiscard]] QSize of(const QWidget* widget);
[[nodiscard]] inline int widthOf(const QWidget* widget) { return of(widget).width(); }
}  // namespace media_size

// The width rules the workspace shell and its pages share (logical pixels).
namespace provider_responsive {

inline constexpr int kWideWidth = 600;
inline constexpr int kDesktopWidth = 1100;
inline constexpr int kWidestWidth = 1600;

// 1100 or more.
[[nodiscard]] bool isDesktop(int width);
[[nodiscard]] inline bool isDesktop(const QWidget* widget) { return isDesktop(media_size::widthOf(widget)); }
// The workspace's outer padding: 8/12 (sides/top and bottom) below 600, 10/16 below 1100, 12/20 below
// 1600, 16/20 from 1600.
[[nodiscard]] QMargins shellPadding(int width);
// 1800 from 1100, 1180 from 600, otherwise the width itself.
[[nodiscard]] int contentMaxWidth(int width);
// False below 600; otherwise true on a desktop platform or from 1100; otherwise the tablet preference.
[[nodiscard]] bool shouldUseDesktopWorkspace(QSize windowSize, bool desktopPlatform, bool tabletPreference);
// The padding of a page scaffold by the width it sees: 8 below 600, 10 below 1100, 12 below 1600, 16.
[[nodiscard]] int pagePadding(int width);

}  // namespace provider_responsive
