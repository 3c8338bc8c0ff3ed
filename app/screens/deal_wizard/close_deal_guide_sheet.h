// The close-deal guide as a bottom sheet: its title with a close button, one page per step (icon,
// "1 / 3", title, text), the progress segments, the counter, and Back with Next (Ok on the last step).
#pragma once

#include <QFuture>
#include <QVariant>
#include <QWidget>

class QLabel;
class QStackedWidget;
class ZeltoLiquidButton;
class ZeltoBottomSheet;

class CloseDealGuideContent final : public QWidget {
    Q_OBJECT
public:
    // `onClose` ends the guide (the sheet's close).
    CloseDealGuideContent(std::function<void()> onClose, QWidget* parent = nullptr);

    [[nodiscard]] int currentStep() const { return m_step; }
    [[nodiscard]] int stepCount() const;
    // Goes to `index`; past the last step the guide closes.
    void go(int index);

private:
    void refresh();
    std::function<void()> m_onClose;
    int m_step = 0;
    QStackedWidget* m_pages;
    QLabel* m_counter;
    QWidget* m_progress;
    ZeltoLiquidButton* m_back;
    ZeltoLiquidButton* m_next;
};

namespace close_deal_guide_sheet {
// Opens the guide over `context`'s window; finishes when the sheet closes. Marks the guide sheet open
// meanwhile (close_deal_guide::sheetOpen).
QFuture<QVariant> show(QWidget* context);
}  // namespace close_deal_guide_sheet
