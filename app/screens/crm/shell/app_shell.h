// The CRM's frame once its data has loaded: the nine pages in a desktop (sidebar + command bar), medium
// (rail + command bar) or mobile (bottom bar + more sheet) layout, and the CRM-wide actions.
#pragma once

#include "screens/crm/shell/crm_shell_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AppState;
class GlassScaffold;
class QPixmap;
class QStackedLayout;

class AppShell final : public QWidget {
    Q_OBJECT
public:
    explicit AppShell(AppState& state, QWidget* parent = nullptr);
    ~AppShell() override;

    // The shell around `widget`, or null outside every shell.
    [[nodiscard]] static AppShell* of(const QWidget* widget);
    // Selects the page (taken as given; out of range shows the dashboard) and rebuilds.
    static void goToIndex(const QWidget* from, int index);
    void goToIndex(int index);

    [[nodiscard]] AppState& state() const { return *m_state; }
    [[nodiscard]] int selectedIndex() const { return m_shellState.selectedIndex(); }
    [[nodiscard]] CrmShellLayout layoutKind() const { return m_layout; }
    [[nodiscard]] QWidget* currentPage() const { return m_page; }
    // A page change cross-fades the pages over this long, the new one sliding in from 2.5 % of its width
    // to the right and 1.8 % of its height down (ease-out cubic in, ease-in cubic out).
    static constexpr int kPageSwitchMs = 260;
    // The leaving page's picture while a page change fades it out (null otherwise).
    [[nodiscard]] QWidget* leavingPage() const;
    [[nodiscard]] bool syncing() const { return m_shellState.syncing(); }

    // "Sync completed." after a real sync; "Unable to sync CRM. Your current data is still available." after
    // a failure; a second call while one runs is ignored.
    QCoro::Task<void> sync();
    QCoro::Task<void> openImportExport();
    QCoro::Task<void> openMoreSheet();
    QCoro::Task<void> openSearch();
    QCoro::Task<void> quickCreate(QString kind);  // "lead", "deal" or "task"
    [[nodiscard]] std::optional<QString> badgeForIndex(int index) const;

    // Rebuilds everything now (normally on the next turn of the event loop after a change).
    void rebuild();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Rebuilds when the pane's width now asks for another layout (or another bottom bar).
    void checkLayout();
    void scheduleRebuild();
    // A change of the store: the page stays (each page follows the store itself); the desktop sidebar's
    // counts, badges and insight change in place.
    void storeChanged();
    [[nodiscard]] QWidget* makeSidebar(int index, QWidget* parent);
    void registerUtilityActions();
    QWidget* buildDesktop(QWidget* parent, int index);
    QWidget* buildMedium(QWidget* parent, int index);
    QWidget* buildMobile(QWidget* parent, int index);
    QWidget* buildPageArea(QWidget* parent, int index);
    // Fades `outgoing` (the leaving page's picture) out over the page host while the new page comes in.
    void crossFadePage(const QPixmap& outgoing);

    AppState* m_state;
    CrmShellState m_shellState;
    CrmShellLayout m_layout = CrmShellLayout::desktop;
    int m_listenerId = 0;
    int m_builtWidth = -1;
    // The page and layout of the last build; the page selected before a page change while it animates.
    int m_builtIndex = -1;
    std::optional<CrmShellLayout> m_builtLayout;
    std::optional<int> m_previousIndex;
    bool m_rebuildQueued = false;
    bool m_importOffered = false;
    QStackedLayout* m_root = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_pageHost = nullptr;
    QPointer<QWidget> m_page;
    std::shared_ptr<bool> m_alive;
};
