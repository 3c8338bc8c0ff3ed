// The mobile and tablet home page of a signed-in agent or employee, in its two forms: the tab
// dashboard's Home tab (ProviderHomeFragmentV2: header, highlights, module grid and the home's
// placements, with the loading skeleton and the error panel) and the More page that the profile page
// opens (ProviderHomeMorePage: the secondary cards). ProviderHomeState holds their rules.
//
//   dashboard_openers::setPage(DashboardPage::home, [](const DashboardPageContext& c, QWidget* parent) {
//       return new ProviderHomeFragmentV2(c.employeeMode, parent);
//   });
#pragma once

#include "components/home/home_cards.h"
#include "screens/home/mobile/provider_home_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class HomeModulesBlock;
class HomeSectionColumn;
class ProviderDashboardShimmer;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class ZeltoHomeActivityDeck;

class ProviderHomeFragment : public QWidget {
    Q_OBJECT
public:
    ProviderHomeFragment(bool employeeMode, provider_home::Form form, QWidget* parent = nullptr,
                         ProviderHomeState::Collaborators collaborators = {});
    ~ProviderHomeFragment() override;

    [[nodiscard]] ProviderHomeState& state() { return *m_state; }
    [[nodiscard]] HomeSectionColumn* sections() const { return m_sections; }
    // The ids of the sections on screen, top to bottom.
    [[nodiscard]] QStringList shownSections() const;
    [[nodiscard]] ProviderDashboardShimmer* skeleton() const { return m_skeleton; }
    [[nodiscard]] QWidget* errorPanel() const { return m_errorPanel; }
    // The line above the sections after a refresh failed while data was showing.
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    // The density scale s of the window, which the cards' sizes follow.
    [[nodiscard]] double densityScale() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMainFrame();
    void buildMoreFrame();
    void rebuild();
    // The queued rebuild of a change in what the page reads: now, or when the page is shown again if
    // another tab is in front of it.
    void rebuildQueued();
    void rebuildSections();
    [[nodiscard]] QWidget* section(const QString& id);
    // The cached view of `id` while its signature is unchanged, else a new one from `build`.
    QWidget* cached(const QString& id, const QString& signature, const std::function<QWidget*()>& build);
    [[nodiscard]] QWidget* briefingCard(bool highlightForm);
    [[nodiscard]] QList<ZeltoHomeHighlightItem> updateItems();
    void openLeadAlert(const QString& alertId);
    void openCrm();
    void refreshFromPage(bool forced);
    static QCoro::Task<void> openAlertThenCrm(QPointer<ProviderHomeFragment> page, QString alertId);

    std::unique_ptr<ProviderHomeState> m_state;
    QVBoxLayout* m_frame = nullptr;
    ProviderDashboardShimmer* m_skeleton = nullptr;
    QWidget* m_errorPanel = nullptr;
    QLabel* m_errorText = nullptr;
    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_column = nullptr;
    HomeSectionColumn* m_sections = nullptr;
    struct Cached {
        QString signature;
        QPointer<QWidget> view;
    };
    QHash<QString, Cached> m_cache;
    QPointer<ZeltoHomeActivityDeck> m_deck;
    QString m_deckSignature;
    QString m_deckLanguage;
    QPointer<HomeModulesBlock> m_modules;
    double m_builtScale = 0;
    bool m_rebuildQueued = false;
    bool m_staleWhileHidden = false;
    // The promotion host over this page (main form), when the feature is installed.
    QPointer<QObject> m_promotions;
};

// The tab dashboard's Home tab.
class ProviderHomeFragmentV2 final : public ProviderHomeFragment {
    Q_OBJECT
public:
    explicit ProviderHomeFragmentV2(bool employeeMode, QWidget* parent = nullptr,
                                    ProviderHomeState::Collaborators collaborators = {});
};

// The More page: the home's secondary cards.
class ProviderHomeMorePage final : public ProviderHomeFragment {
    Q_OBJECT
public:
    explicit ProviderHomeMorePage(bool employeeMode, QWidget* parent = nullptr,
                                  ProviderHomeState::Collaborators collaborators = {});
    // Pushes the page from `from` (the profile page's "More" tile), in employee mode for a signed-in
    // user of type "handyman".
    static void open(QWidget* from);
};
