// The team access sheet: an employee's role and feature permissions with one "Save access".
#pragma once

#include "screens/team/team_access_state.h"

#include <QWidget>

#include <functional>
#include <optional>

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

    // The sheet's height as a share of the window's: it opens at 88 % and is dragged between 62 % and
    // 96 %; let go below 62 % it closes without a result.
    static constexpr double kOpenExtent = 0.88;
    static constexpr double kMinExtent = 0.62;
    static constexpr double kMaxExtent = 0.96;
    // The share shown while dragging (never above the highest extent), and the one kept on letting go
    // (none: the sheet closes).
    [[nodiscard]] static double draggedExtent(double fraction);
    [[nodiscard]] static std::optional<double> settledExtent(double fraction);
    [[nodiscard]] double extent() const { return m_extent; }
    void setExtent(double fraction);
    void settleExtent();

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
    double m_extent = kOpenExtent;
};
