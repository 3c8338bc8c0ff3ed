// The pages behind one opportunity of the feed: the detail page (fetched afresh: what happened, why it
// matters, the score and its parts, the value, the evidence, the AI interpretation, a refresh warning,
// the opportunity's actions in the bottom bar), the market brief page with its copy, and the
// intelligence evidence page around the market-intelligence sheet of the subject. Each shows
// "Access changed. Reopen ZERO." instead of data once the feed's access rule fails.
#pragma once

#include "screens/zero/zero_screen_hooks.h"

#include <QWidget>

#include <memory>

class PageFrame;
class ZeroDetailState;

// The detail page of `item` (only its id is used: the page fetches it afresh through the hooks'
// controller). Closed by its back control.
[[nodiscard]] QWidget* makeZeroDetailPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent = nullptr);
// The market brief page of `item` for the account of `hooks.identity()` now.
[[nodiscard]] QWidget* makeZeroReportPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent = nullptr);
// The intelligence evidence page of `item`'s subject; its owner is fixed when it is made.
[[nodiscard]] QWidget* makeZeroIntelligenceEvidence(const ZeroOpportunity& item, ZeroScreenHooks hooks,
                                                    QWidget* parent = nullptr);

// The detail page: ZeroDetailState holds its rules; this view draws them.
class ZeroDetailPage final : public QWidget {
    Q_OBJECT
public:
    ZeroDetailPage(const ZeroOpportunity& item, ZeroScreenHooks hooks, QWidget* parent = nullptr);
    ~ZeroDetailPage() override;
    [[nodiscard]] ZeroDetailState& state() const { return *m_state; }

private:
    void rebuild();
    void addContent(PageFrame* frame, const ZeroOpportunity& shown);

    ZeroDetailState* m_state;
    QWidget* m_frame = nullptr;
    int m_scroll = 0;
};

namespace zero_screens {

// The workspace's `_detail`: pushes the detail page over `context` and completes once it has closed.
QCoro::Task<void> openDetail(QPointer<QWidget> context, ZeroOpportunity item, ZeroScreenHooks hooks);

}  // namespace zero_screens
