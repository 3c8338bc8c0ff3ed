// One team-permission switch on a glass row: the feature's icon on an accent-tinted square, the title
// (bold) over the description, and a switch whose thumb shows a lock, a check mark or a minus sign.
#pragma once

#include "ui/glass/liquid_surface.h"
#include "ui/controls/tap_control.h"

#include <functional>

// A feature's icon on a rounded square tinted with the accent colour, `side` across (the tile's, the
// editor's section heads and header). It never takes the pointer.
class TeamAccentIconSquare final : public QWidget {
public:
    TeamAccentIconSquare(QString icon, int side, QWidget* parent = nullptr);
    [[nodiscard]] const QString& icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
};

// The tile's switch: the track in the accent colour when on, dimmed when locked; a locked switch does
// not react. Announced as a check box named by the tile's title, ". " and its description.
class TeamPermissionSwitch final : public TapControl {
    Q_OBJECT
public:
    TeamPermissionSwitch(bool value, bool locked, QWidget* parent = nullptr);
    [[nodiscard]] bool value() const { return m_value; }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    // The thumb's glyph: "lock" when locked, "check" when on, "remove" (a minus sign) when off.
    [[nodiscard]] QString thumbIcon() const;
    [[nodiscard]] QSize sizeHint() const override { return {54, 32}; }

protected:
    void paintContent(QPainter& painter) override;

private:
    bool m_value;
    bool m_locked;
};

class TeamPermissionTile final : public ZeltoSurface {
    Q_OBJECT
public:
    // Without a change action the tile is locked. `identity` becomes the object name.
    TeamPermissionTile(const QString& title, const QString& description, const QString& icon, bool value,
                       std::function<void(bool)> onChanged, const QString& identity, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const;
    [[nodiscard]] bool isLocked() const { return !m_onChanged; }
    [[nodiscard]] TeamPermissionSwitch* switchControl() const { return m_switch; }
    // The lines the title and the description take at most: 2, or none (wrapping freely) once the
    // text scale makes a 13-point font larger than 18 points.
    [[nodiscard]] static int lineLimit(double textScale);

private:
    std::function<void(bool)> m_onChanged;
    TeamPermissionSwitch* m_switch;
};
