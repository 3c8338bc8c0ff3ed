// The desktop workspace shell: the window content of a signed-in agent on a wide window. A sidebar of
// sections along the start edge and, beside it, the optional header and the page of the selected
// section; the eight most recently selected section pages stay alive.
#pragma once

#include "platform/subscription.h"

#include "screens/navigation/desktop_navigation.h"
#include "screens/workspace/desktop/section_access.h"
#include "screens/workspace/desktop/shell_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ProviderDesktopSidebar;
class ProviderDesktopUtilityNotifier;
class ProviderSectionHost;
class ProviderShellHeader;
class ProviderShellPane;
class ProviderSidebarResizeHandle;
class QStackedLayout;
class QStackedWidget;
class QHBoxLayout;
class QVariantAnimation;

class ProviderDesktopShell final : public QWidget {
    Q_OBJECT
public:
    explicit ProviderDesktopShell(ProviderSectionId initialSection = ProviderSectionId::home, QWidget* parent = nullptr,
                                  SectionEnvironment environment = SectionEnvironment::live());
    ~ProviderDesktopShell() override;

    // The shell a section page lies in, or null outside it: the home page selects other sections with
    // selectBySection and draws their state with entitlementForSection.
    [[nodiscard]] static ProviderDesktopShell* of(const QWidget* widget);

    [[nodiscard]] const DesktopShellState& state() const { return m_state; }
    [[nodiscard]] ProviderSectionId currentSection() const { return m_state.currentSection(); }
    [[nodiscard]] ProviderDesktopSidebar* sidebar() const { return m_sidebar; }
    [[nodiscard]] ProviderShellHeader* header() const { return m_header; }
    [[nodiscard]] ProviderShellPane* pane() const { return m_pane; }
    // The alive section's host, or null.
    [[nodiscard]] ProviderSectionHost* hostFor(ProviderSectionId section) const;
    // The sections whose pages are built now.
    [[nodiscard]] QList<ProviderSectionId> builtSections() const;
    [[nodiscard]] ResolvedSidebarLayout sidebarLayout() const { return m_layout; }
    // The sidebar column and the gap as drawn now: they follow the resolved layout over 240 ms.
    [[nodiscard]] int sidebarColumnWidth() const;
    [[nodiscard]] int sidebarGapWidth() const;
    // "No desktop sections are available" is shown.
    [[nodiscard]] bool showsNoSections() const;

    // Selects at once (the section goes back to its root page).
    void select(ProviderSectionId section);
    // The sidebar's tap: the access checks (with their sheets), then the selection.
    QCoro::Task<void> handleSelection(ProviderSectionId section);
    // Pages and header actions: a section that has no entry or is not available recovers home with
    // the notice "That desktop section is unavailable right now."
    QCoro::Task<void> selectBySection(ProviderSectionId section);
    QCoro::Task<void> openFullscreen(QPointer<QWidget> context, ProviderSectionId section);
    [[nodiscard]] ProviderDesktopSectionEntitlement entitlementForSection(ProviderSectionId section) const;
    bool popCurrentSectionOrRecover();
    void recoverDesktopShell(DesktopFallbackTarget target, const std::optional<QString>& notice = std::nullopt);
    void focusSidebarSearch();

    // The hook of the assistant and support quick actions: a factory whose widget the shell keeps
    // floating at the bottom end corner of the workspace (over the content pane). Install once from
    // app/main: ProviderDesktopShell::setQuickActionsFactory([](QWidget* parent) { return …; });
    using QuickActionsFactory = std::function<QWidget*(QWidget* parent)>;
    static void setQuickActionsFactory(QuickActionsFactory factory);
    [[nodiscard]] QWidget* quickActions() const { return m_quickActions; }

    // Runs a pending rebuild now (tests; the shell otherwise rebuilds on the next turn of the loop).
    void rebuildNow();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void scheduleRebuild();
    void rebuild();
    [[nodiscard]] ProviderDesktopSidebar* createSidebar();
    void rebuildForLanguage();
    void relayoutRow();
    // Moves the sidebar column and the gap to their resolved widths: at once the first time and while
    // motion is reduced, otherwise from where they are drawn over 240 ms, easing out.
    void moveRowTo(double column, double gap);
    void applyRowWidths(double column, double gap);
    void onModuleControlsChanged();
    [[nodiscard]] SectionAccessRules rules() const;
    [[nodiscard]] ProviderDesktopUtilityNotifier* notifierFor(ProviderSectionId section);
    void persist(const ProviderDesktopShellSnapshot& snapshot);

    SectionEnvironment m_environment;
    DesktopShellState m_state;
    ResolvedSidebarLayout m_layout;
    QStackedLayout* m_outer = nullptr;
    QWidget* m_workspace = nullptr;
    QPointer<QWidget> m_noSections;
    QHBoxLayout* m_row = nullptr;
    ProviderDesktopSidebar* m_sidebar = nullptr;
    QWidget* m_sidebarColumn = nullptr;
    QVariantAnimation* m_rowMotion = nullptr;
    double m_shownColumn = -1;
    double m_shownGap = -1;
    double m_fromColumn = 0;
    double m_fromGap = 0;
    double m_toColumn = -1;
    double m_toGap = -1;
    ProviderSidebarResizeHandle* m_handle = nullptr;
    QWidget* m_gap = nullptr;
    ProviderShellHeader* m_header = nullptr;
    ProviderShellPane* m_pane = nullptr;
    QStackedWidget* m_stack = nullptr;
    QHash<ProviderSectionId, QPointer<ProviderSectionHost>> m_hosts;
    QHash<ProviderSectionId, ProviderDesktopUtilityNotifier*> m_notifiers;
    std::optional<ProviderSectionId> m_effective;
    QPointer<QWidget> m_quickActions;
    qint64 m_lastRevision = -1;
    bool m_rebuildPending = false;
    bool m_rebuilding = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    platform::Subscription m_languageSubscription;
};
