// The second-generation publishing dashboard: the brand panel with its credits and platforms pills, the
// brief banner and six navigation cards, behind the studio's module control.
#pragma once

#include "screens/zelto_media/v2/yevo_v2_dashboard_state.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

class YevoV2DashboardPage final : public QWidget {
    Q_OBJECT
public:
    explicit YevoV2DashboardPage(QWidget* parent = nullptr, std::optional<YevoV2DashboardSources> sources = std::nullopt);

    [[nodiscard]] YevoV2DashboardState& state() { return *m_state; }
    // Runs a card as its tap does (tests, the road).
    void open(yevo_v2_dashboard::Destination destination);

private:
    void rebuild();
    void buildDashboard();
    static QCoro::Task<void> runOpen(QPointer<YevoV2DashboardPage> self, yevo_v2_dashboard::Destination destination);

    YevoV2DashboardState* m_state;
    QWidget* m_content;
    QVBoxLayout* m_column;
};
