// The workspace's home section on a desktop: the hero, the overview metrics, the command centre and the
// two columns of cards (current deals, purchased leads, weekly briefings, lead alerts; weather, wallet,
// overview signals, radio), drawn from DesktopHomeState. Its tiles select other sections of the shell.
//
// Installed as the home section's page:
//   section_pages::setBuilder(ProviderSectionId::home,
//                             [](QWidget* parent) { return new ProviderDesktopHomeDashboardPage(parent); });
#pragma once

#include "screens/home/desktop/desktop_home_content.h"
#include "screens/home/desktop/desktop_home_state.h"
#include "screens/workspace/desktop/section_access.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;
class QBoxLayout;

// Cards of other features that the home embeds, installed by app/main once they exist. Without a
// briefing card the Weekly Briefings card says that this version has none yet; without the
// property-insights slider that place takes no room.
namespace desktop_home_slots {
using Builder = std::function<QWidget*(QWidget* parent)>;
// The weekly briefing home card in its full form (it loads and opens the briefings itself).
void setBriefingCard(Builder builder);
// The property-insights home slider with every presentation option off.
void setPropertyInsightsSlider(Builder builder);
[[nodiscard]] const Builder& briefingCard();
[[nodiscard]] const Builder& propertyInsightsSlider();
}  // namespace desktop_home_slots

class ProviderDesktopHomeDashboardPage final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        // Selects a workspace section; empty: the enclosing shell's selectBySection.
        std::function<QCoro::Task<void>(ProviderSectionId)> onSelectSection;
        // A section's lock state; empty: the enclosing shell's entitlementForSection (outside a shell,
        // the live section rules).
        std::function<ProviderDesktopSectionEntitlement(ProviderSectionId)> sectionEntitlement;
        // Opens the new-ticket screen; empty: pushes the installed one under "Add help desk".
        std::function<void(QWidget* from)> openNewTicket;
    };

    explicit ProviderDesktopHomeDashboardPage(QWidget* parent = nullptr);
    ProviderDesktopHomeDashboardPage(Inputs inputs, DesktopHomeState::Collaborators collaborators,
                                     QWidget* parent = nullptr);
    ~ProviderDesktopHomeDashboardPage() override;

    [[nodiscard]] DesktopHomeState& state() { return *m_state; }
    // The entitlement the cards show, asked afresh at every rebuild.
    [[nodiscard]] ProviderDesktopSectionEntitlement sectionAccess(ProviderSectionId section) const;
    // The columns stand side by side (from 1180 px of available width).
    [[nodiscard]] bool columnsSideBySide() const;
    // Runs a pending rebuild now (tests; the page otherwise rebuilds on the next turn of the loop, or,
    // while another section is in front of it, once when it is shown again).
    void rebuildNow();

    // Runs a card's tap (tests and the cards).
    void tap(const DesktopHomeTap& tap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<void> selectVia(QPointer<ProviderDesktopHomeDashboardPage> page,
                                       ProviderSectionId section);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void onStateChanged(unsigned changes);
    void scheduleRebuild();
    void attachPromotionsAndWhatsNew();
    void offerWhatsNew();
    void rebuild();
    [[nodiscard]] DesktopHomeInputs inputs() const;
    void select(ProviderSectionId section);

    QWidget* buildLoading(QWidget* parent);
    QWidget* buildErrorCard(const QString& failure, QWidget* parent);
    QWidget* buildHero(const DashboardResponse& data, const DesktopHomeInputs& in, QWidget* parent);
    QWidget* buildMetrics(const DashboardResponse& data, const DesktopHomeInputs& in, QWidget* parent);
    QWidget* buildCommandCenter(const DesktopHomeInputs& in, QWidget* parent);
    QWidget* buildPrimaryColumn(const DashboardResponse& data, QWidget* parent);
    QWidget* buildSecondaryColumn(const DashboardResponse& data, const DesktopHomeInputs& in,
                                  QWidget* parent);
    QWidget* buildCurrentDeals(const DashboardResponse& data, QWidget* parent);
    QWidget* buildLeadStore(const DashboardResponse& data, QWidget* parent);
    QWidget* buildWeeklyBriefing(QWidget* parent);
    QWidget* buildWeatherCard(QWidget* parent);
    QWidget* buildWallet(const DashboardResponse& data, const DesktopHomeInputs& in, QWidget* parent);
    QWidget* buildSignals(const DashboardResponse& data, QWidget* parent);
    QWidget* buildRadio(QWidget* parent);
    void fillCommandCenter();
    void fillLeadAlerts();
    void fillWeather();
    void refreshClock();
    void applyColumns();

    Inputs m_inputs;
    std::unique_ptr<DesktopHomeState> m_state;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column = nullptr;
    QPointer<QVBoxLayout> m_commandSlot;
    QPointer<QVBoxLayout> m_alertsSlot;
    QPointer<QVBoxLayout> m_weatherSlot;
    QPointer<QLabel> m_clockLabel;
    QPointer<QLabel> m_weatherDate;
    QPointer<QWidget> m_columns;
    QPointer<QBoxLayout> m_columnsLayout;
    QPointer<QWidget> m_briefing;
    // The property-insights slider: kept across rebuilds too (it holds its feed and its polling).
    QPointer<QWidget> m_insights;
    bool m_rebuildPending = false;
    bool m_started = false;
    QPointer<QObject> m_promotions;
    bool m_hasPromotions = false;
};
