// A package's information in a sheet that is dragged between a fifth and all of the window's height (it
// opens at half): the name, the description that " ...read more" at its end expands, and
// each deal request of the package as a card with its picture, developer and project, and price.
#pragma once

#include "models/deals/service_data.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class ExpandableText;
class QTimer;
class QVariantAnimation;
class ZeltoBottomSheet;

namespace package_info {
// The description is cut after this many characters, " ...read more" following it on its line.
inline constexpr int kDescriptionLimit = 240;

// The sheet's height share after a drag of the handle from `pressY` to `y` that started at `start`,
// on a window `available` high: between a fifth and all of it (below a fifth it would close).
inline constexpr double kOpenShare = 0.5;
inline constexpr double kLeastShare = 0.2;
[[nodiscard]] double draggedShare(double start, int pressY, int y, int available);

// Opens the sheet over `context`'s window; it ends when dragged down past its least height, dismissed,
// or closed with Escape.
void open(QWidget* context, const PackageData& package);
}  // namespace package_info

// One line of runs of text (each its own font and a colour read when it paints) that, when wider than its
// box, scrolls to its end and back again, resting a second at each end, while it is shown, animations are
// on and no screen reader runs; otherwise the wheel moves it by hand, stopping at its ends.
class PackageScrollingLine final : public QWidget {
    Q_OBJECT
public:
    struct Run {
        QString text;
        QFont font;
        std::function<QColor()> colour;
    };
    explicit PackageScrollingLine(std::vector<Run> runs, QWidget* parent = nullptr);
    [[nodiscard]] double offset() const { return m_offset; }
    [[nodiscard]] double overflow() const;
    [[nodiscard]] bool moving() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    [[nodiscard]] int textWidth() const;
    [[nodiscard]] bool canMove() const;
    void restart();
    void pass();
    std::vector<Run> m_runs;
    double m_offset = 0;
    bool m_forward = true;
    QVariantAnimation* m_pass;
    QTimer* m_rest;
};

class PackageInfoSheet final : public QWidget {
    Q_OBJECT
public:
    PackageInfoSheet(const PackageData& package, ZeltoBottomSheet* sheet);
    [[nodiscard]] double share() const { return m_share; }
    void setShare(double share);
    [[nodiscard]] ExpandableText* description() const { return m_description; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return {200, 80}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int available() const;
    QPointer<ZeltoBottomSheet> m_sheet;
    ExpandableText* m_description = nullptr;
    QWidget* m_handle = nullptr;
    double m_share = package_info::kOpenShare;
    double m_pressShare = package_info::kOpenShare;
    int m_pressY = 0;
    bool m_dragging = false;
};
