// The lead store's purchase page: the header with "More options", the step bar, the current step page
// (with the store notice card on top; the three step pages stay alive, one shown) and the bottom action
// bar. Its rules live in BuyLeadsRankedState.
#pragma once

#include "services/lead_store/buy_leads_state.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>

class QBoxLayout;
class QVBoxLayout;
class QScrollArea;
class QLabel;
class QHBoxLayout;
class LeadStepPage;
namespace lead_ui_kit {
class LeadStepBar;
}

class BuyLeadsRankedPage final : public QWidget {
    Q_OBJECT
public:
    // Hooks left empty push the checkout page, play the purchase video, toast and pop the page.
    explicit BuyLeadsRankedPage(QWidget* parent = nullptr, LeadStoreBackend backend = {}, BuyLeadsHooks hooks = {});
    ~BuyLeadsRankedPage() override;
    [[nodiscard]] BuyLeadsRankedState& state() { return *m_state; }

    // The page menu and what it does.
    void showMoreOptions();
    // While the step pages slide, the step bar and the bottom bar still show the step that was left, and
    // the bottom bar takes no taps; both follow the new step when the slide ends.
    [[nodiscard]] bool barsHeld() const { return m_barsHeld; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The content's width by the page's: at most 820 from 1100, 720 from 760, the whole width below;
    // side margins 24 (from 760) or 16, times the page's scale.
    void applyWidthRules();
    // Brings the page up to date with the flow: the current step page in place, the notice and the
    // bottom bar built again only when what they show changed.
    void rebuild();
    void rebuildNow();
    // Slides from the page that was shown (`before`) to the current one, 280 ms, easing out; the bars
    // are held until it ends.
    void slideSteps(const QPixmap& before, bool forward);
    void releaseBars();
    void finishChange();
    BuyLeadsRankedState* m_state;
    lead_ui_kit::LeadStepBar* m_stepBar;
    QScrollArea* m_scroll;
    QVBoxLayout* m_content;
    QWidget* m_frame = nullptr;
    QBoxLayout* m_outer = nullptr;
    double m_scale = 1.0;
    QWidget* m_notice;
    std::array<LeadStepPage*, 3> m_steps{};
    QString m_noticeSignature;
    bool m_noticeBuilt = false;
    QString m_bottomSignature;
    bool m_bottomBuilt = false;
    QWidget* m_bottomBar;
    QVBoxLayout* m_bottom;
    QWidget* m_overlay;
    bool m_started = false;
    int m_shownStep = 0;
    QPointer<QWidget> m_slide;
    bool m_barsHeld = false;
    int m_heldStep = 0;
};
