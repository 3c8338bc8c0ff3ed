// The home pages' entry into the team command centre: the rule that offers it, the opening, and the tile.
#pragma once

#include "ui/controls/tap_control.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace team_access {
// An agency account (user type "provider"); employees, managers included, are not offered the entry.
[[nodiscard]] bool canShowTeamCommandCenterEntry();
}  // namespace team_access

namespace partner_team_home_shortcut {
[[nodiscard]] bool canShowPartnerTeamHomeShortcut(bool isEmployeeMode = false);
// The route name of the centre in the current language.
[[nodiscard]] QString routeName();
// Opens the centre when the shortcut may show; completes when it has closed. A window of at least
// 700 px pushes it through the desktop navigation, a narrower one as a plain page on the nearest
// navigator (the same navigator here).
[[nodiscard]] QCoro::Task<void> openPartnerTeamFromHome(QWidget* context, bool isEmployeeMode = false);
}  // namespace partner_team_home_shortcut

// One row on a standard overview surface of radius 22 (glass where the appearance allows it) that
// shows the ink splash when tapped: the team's logo tile, the title over the subtitle, the chevron.
class PartnerTeamHomeShortcut final : public TapControl {
    Q_OBJECT
public:
    static constexpr double kRadius = 22;
    explicit PartnerTeamHomeShortcut(std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // The lines the title and the subtitle each take at most: one, or two once the text scale turns
    // a size of 1 into more than 1.4.
    [[nodiscard]] static int lineLimit(double textScale);
    // True in a right-to-left layout: the chevron points left.
    [[nodiscard]] bool chevronPointsLeft() const { return layoutDirection() == Qt::RightToLeft; }

protected:
    void paintContent(QPainter& painter) override;
};
