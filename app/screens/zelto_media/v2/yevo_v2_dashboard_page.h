// The second-generation publishing dashboard: the brand panel with its credits and platforms pills, the
// brief banner and six navigation cards, behind the studio's module control. Its widgets are built once
// and a reload changes their texts, pills, badges and visibility in place, so a press or the keyboard
// focus on a card outlives a silent reload.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_dashboard_state.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SectionCard;
class YevoV2EmptyState;
class YevoV2NavCard;
class YevoV2Pill;
class YevoV2BrandLogoTile;
class YevoV2TargetBadge;

class YevoV2DashboardPage final : public QWidget {
    Q_OBJECT
public:
    explicit YevoV2DashboardPage(QWidget* parent = nullptr, std::optional<YevoV2DashboardSources> sources = std::nullopt);

    [[nodiscard]] YevoV2DashboardState& state() { return *m_state; }
    // Runs a card as its tap does (tests, the road).
    void open(yevo_v2_dashboard::Destination destination);

private:
    struct CardView {
        yevo_v2_dashboard::Destination destination;
        YevoV2NavCard* row;
    };

    // Shows the spinner, the failure panel or the dashboard, each made on its first showing.
    void apply();
    void buildDashboard();
    void updateDashboard();
    static QCoro::Task<void> runOpen(QPointer<YevoV2DashboardPage> self, yevo_v2_dashboard::Destination destination);

    YevoV2DashboardState* m_state;
    QWidget* m_content;
    QVBoxLayout* m_column;
    QWidget* m_spinner = nullptr;
    YevoV2EmptyState* m_failure = nullptr;
    QWidget* m_dashboard = nullptr;
    SectionCard* m_brand = nullptr;
    YevoV2BrandLogoTile* m_logo = nullptr;
    QLabel* m_brandName = nullptr;
    YevoV2Pill* m_credits = nullptr;
    YevoV2Pill* m_platformsPill = nullptr;
    QHBoxLayout* m_pills = nullptr;
    QHBoxLayout* m_badges = nullptr;
    std::vector<YevoV2TargetBadge*> m_targets;  // one per connected platform; the surplus hidden
    YevoV2NavCard* m_banner = nullptr;
    std::vector<CardView> m_cards;
};
