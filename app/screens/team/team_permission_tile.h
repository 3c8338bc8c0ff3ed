// One team-permission switch: icon, title over description, and a switch that a locked tile ignores.
#pragma once

#include <QWidget>

#include <functional>

class KivoSwitchRow;

class TeamPermissionTile final : public QWidget {
    Q_OBJECT
public:
    // Without a change action the tile is locked. `identity` becomes the object name.
    TeamPermissionTile(const QString& title, const QString& description, const QString& icon, bool value,
                       std::function<void(bool)> onChanged, const QString& identity, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const;
    [[nodiscard]] bool isLocked() const { return !m_onChanged; }
    [[nodiscard]] KivoSwitchRow* row() const { return m_row; }

private:
    std::function<void(bool)> m_onChanged;
    KivoSwitchRow* m_row;
};
