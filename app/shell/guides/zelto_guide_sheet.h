// A built-in guide on screen: the paged walk through its steps (ZeltoGuideContent), the bottom sheet
// that holds it, the icon tile of a step, and the direction a guide text reads in.
//
//   (void)zelto_guide_sheet::show(this, *ZeltoGuideRegistry::getGuide(QStringLiteral("agent_crm")));
#pragma once

#include "models/guide/zelto_guide_catalog.h"

#include <QColor>
#include <QFuture>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

struct BottomSheetOptions;
class FrameAnimation;
class QLabel;
class QStackedWidget;
class ZeltoLiquidButton;

namespace zelto_guide_sheet {
// Right to left when the text holds a character of the Arabic script blocks.
[[nodiscard]] Qt::LayoutDirection zeltoGuideTextDirection(const QString& text);
// The icon set's name for a guide icon (Material names; an unknown one falls back to a help icon).
[[nodiscard]] QString drawnIcon(const QString& icon);
// The paged sheets' frame: at most 720 wide, scroll-controlled, in the safe area, on the surface colour,
// top corners of `topRadius`.
[[nodiscard]] BottomSheetOptions pagedSheetOptions(double topRadius);
// Opens the guide in the liquid bottom sheet over `context`'s window (at most 720 wide, as tall as the
// smaller of 90 % of the window and 760); finishes when the sheet closes.
QFuture<QVariant> show(QWidget* context, const ZeltoGuide& guide);
}  // namespace zelto_guide_sheet

// The footer rules the paged sheets share (the guides, what's new).
namespace guide_pager {
// True when `index` is a page to show; past the last page runs `close` instead, before the first nothing.
[[nodiscard]] bool accepts(int index, int count, const std::function<void()>& close);
// "2 / 5" in `counter` (announced when it changes), Back from the second page on, Next or Ok (last page).
void showPosition(int index, int count, QLabel* counter, ZeltoLiquidButton* back, ZeltoLiquidButton* next);
}  // namespace guide_pager

// A rounded square tile in a guide's accent with its icon.
class ZeltoGuideIconTile final : public QWidget {
    Q_OBJECT
public:
    ZeltoGuideIconTile(const QString& icon, const QColor& color, int size, int iconSize = 0,
                       QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    QColor m_color;
    int m_iconSize;
};

// The steps side by side, one in view: going to another step slides them over 220 ms with an ease-out
// cubic curve (at once when the platform asks for no animations). Pages follow the text direction.
class ZeltoGuidePager final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 220;
    explicit ZeltoGuidePager(QWidget* parent = nullptr);
    void addPage(QWidget* page);
    void setCurrentIndex(int index);
    [[nodiscard]] int currentIndex() const { return m_target; }
    // Where the view stands, in pages (a fraction while it slides).
    [[nodiscard]] double position() const { return m_position; }
    [[nodiscard]] bool isSliding() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void place();
    QList<QWidget*> m_pages;
    FrameAnimation* m_slide;
    int m_target = 0;
    double m_from = 0;
    double m_position = 0;
};

// The guide's title with a close button, one page per step (icon tile, "2 / 5", title, text), the
// progress segments, the counter, and Back with Next (Ok on the last step, which closes the guide).
class ZeltoGuideContent final : public QWidget {
    Q_OBJECT
public:
    // `onClose` ends the guide (closes the sheet or pops the page).
    // `visual` defaults to ZeltoGuideVisual::forGuide(guide) (which knows a registry guide by identity).
    ZeltoGuideContent(const ZeltoGuide& guide, bool showHandle, std::function<void()> onClose,
                      QWidget* parent = nullptr, std::optional<ZeltoGuideVisual> visual = std::nullopt);

    [[nodiscard]] int currentStep() const { return m_step; }
    [[nodiscard]] int stepCount() const { return static_cast<int>(m_steps.size()); }
    [[nodiscard]] ZeltoGuidePager* pager() const { return m_pages; }
    // Goes to `index`; past the last step the guide closes.
    void go(int index);

private:
    void refresh();
    QList<ZeltoGuideStep> m_steps;
    QColor m_accent;
    std::function<void()> m_onClose;
    int m_step = 0;
    ZeltoGuidePager* m_pages;
    QLabel* m_counter;
    QWidget* m_progress;
    ZeltoLiquidButton* m_back;
    ZeltoLiquidButton* m_next;
};
