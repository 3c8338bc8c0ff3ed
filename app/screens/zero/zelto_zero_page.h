// The opportunity feed's entry page `ZeltoZeroPage` (the module boundary of "workspace.zeltoZero",
// then the workspace while the feed is allowed, else the access text) and `ZeroWorkspace`, which draws
// ZeroWorkspaceState: the head column (statistics, notices, briefing, sort), the cards on the kit's
// virtual list in one or two columns, discover more and the coverage panel, with the filters in the
// feed's bottom navigation.
#pragma once

#include "screens/zero/zero_workspace_state.h"

#include <QPointer>
#include <QWidget>

class FrameAnimation;
class GlassComboBox;
class KivoIconButton;
class KivoTextButton;
class QLabel;
class QProgressBar;
class QScrollArea;
class QVBoxLayout;
class SectionCard;
class VirtualList;
class ZeltoLiquidButton;
class ZeroNavigation;
class ZeroShell;

namespace zero_pages {

// What the feed's pages open beyond the workspace, installed by the wiring: the detail page of a card
// (with the workspace's controller and action gate) and an opportunity's action. Each completes when
// what it opened has closed; without one nothing opens.
struct Openers {
    std::function<QCoro::Task<void>(QWidget* from, ZeroController* controller, ZeroOpportunity opportunity,
                                    std::function<QCoro::Task<void>(QString, ZeroOpportunity)> onAction)>
        detail;
    std::function<QCoro::Task<void>(QWidget* from, QString action, ZeroOpportunity opportunity)> action;
};
void setOpeners(Openers openers);
[[nodiscard]] const Openers& openers();

}  // namespace zero_pages

class ZeroWorkspace final : public QWidget {
    Q_OBJECT
public:
    // `sectionRoot`: hosted as a desktop section root (no app bar). Hooks left empty take the
    // installed openers and the live access.
    explicit ZeroWorkspace(bool sectionRoot, ZeroWorkspaceState::Hooks hooks = {}, QWidget* parent = nullptr);
    ~ZeroWorkspace() override;
    [[nodiscard]] ZeroWorkspaceState& state() const { return *m_state; }
    [[nodiscard]] VirtualList* cards() const { return m_cards; }
    [[nodiscard]] ZeroNavigation* navigation() const { return m_navigation; }
    // The message shown at the bottom, empty when none.
    [[nodiscard]] QString messageText() const;
    // Presses the shown message's action.
    void triggerMessageAction();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class MessageStrip;
    class StatsRow;
    void buildShell(bool withChrome);
    void refresh();
    void refreshHead();
    void refreshFoot();
    void relayout();
    void showMessage(const zero_workspace::Message& message);
    void scrollTop();

    bool m_sectionRoot;
    ZeroWorkspaceState* m_state;
    ZeroShell* m_shell = nullptr;
    ZeroNavigation* m_navigation = nullptr;
    bool m_chrome = true;
    QScrollArea* m_scroll;
    QWidget* m_content;
    QVBoxLayout* m_column;
    // Head.
    QLabel* m_summary;
    QProgressBar* m_progress;
    QLabel* m_checking;
    SectionCard* m_access;
    StatsRow* m_stats;
    SectionCard* m_error;
    QLabel* m_errorMessage;
    SectionCard* m_briefing;
    QVBoxLayout* m_briefingBody;
    QString m_briefingId;
    QLabel* m_sectionTitle;
    KivoIconButton* m_savedToggle;
    GlassComboBox* m_sort;
    SectionCard* m_empty;
    QLabel* m_emptyTitle;
    QLabel* m_emptyMessage;
    // Cards and foot.
    VirtualList* m_cards;
    SectionCard* m_more;
    ZeltoLiquidButton* m_moreButton;
    SectionCard* m_coverage;
    QVBoxLayout* m_coverageLines;
    MessageStrip* m_message;
    FrameAnimation* m_toTop = nullptr;
    int m_topFrom = 0;
};

class ZeltoZeroPage final : public QWidget {
    Q_OBJECT
public:
    explicit ZeltoZeroPage(bool sectionRoot = false, QWidget* parent = nullptr);
};
