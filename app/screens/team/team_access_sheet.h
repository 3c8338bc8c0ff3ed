// The team access sheet: an employee's role and feature permissions with one "Save access".
#pragma once

#include "screens/team/team_access_state.h"

#include <QWidget>

#include <functional>

class QBoxLayout;
class QVBoxLayout;
class QLabel;
class ZeltoLiquidButton;
class KivoIconButton;

class TeamAccessSheet final : public QWidget {
    Q_OBJECT
public:
    // `close` ends the sheet: true after a successful save, false for the close button.
    TeamAccessSheet(UserData employee, std::vector<TeamPermissionDefinition> catalog, bool canManage,
                    std::function<void(bool saved)> close, TeamAccessState::Collaborators collaborators = {},
                    QWidget* parent = nullptr);

    [[nodiscard]] TeamAccessState& state() { return *m_state; }
    [[nodiscard]] ZeltoLiquidButton* saveButton() const { return m_save; }

    // Opens the sheet over `context`'s window; true when it saved.
    [[nodiscard]] static QCoro::Task<bool> open(QWidget* context, UserData employee,
                                                std::vector<TeamPermissionDefinition> catalog, bool canManage);

private:
    void rebuild();

    std::function<void(bool)> m_close;
    std::unique_ptr<TeamAccessState> m_state;
    QVBoxLayout* m_tiles = nullptr;
    ZeltoLiquidButton* m_member = nullptr;
    ZeltoLiquidButton* m_manager = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
};
