// The employee editor page: account details, role and feature visibility, work setup, and the save.
#pragma once

#include "screens/team/handyman_add_update_state.h"

#include <QWidget>

#include <map>

class CallingCodeButton;
class GlassComboBox;
class GlobalGlassAppBar;
class GlassTextField;
class LoaderWidget;
class QLabel;
class QVBoxLayout;
class ZeltoLiquidButton;

class HandymanAddUpdateScreen final : public QWidget {
    Q_OBJECT
public:
    // No record: add mode. Collaborators left empty use the session and the shared requests; without
    // a `close` the page pops itself.
    HandymanAddUpdateScreen(std::optional<UserData> record, HandymanAddUpdateScreenState::Collaborators collaborators,
                            QWidget* parent = nullptr);

    [[nodiscard]] HandymanAddUpdateScreenState& state() { return *m_state; }
    [[nodiscard]] GlassTextField* field(HandymanAddUpdateScreenState::Field field) const { return m_fields.at(field); }
    [[nodiscard]] ZeltoLiquidButton* saveButton() const { return m_save; }
    [[nodiscard]] QWidget* callingCodeButton() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildTiles();
    void showErrors();

    std::unique_ptr<HandymanAddUpdateScreenState> m_state;
    std::map<HandymanAddUpdateScreenState::Field, GlassTextField*> m_fields;
    GlobalGlassAppBar* m_bar = nullptr;
    CallingCodeButton* m_country = nullptr;
    ZeltoLiquidButton* m_member = nullptr;
    ZeltoLiquidButton* m_manager = nullptr;
    QLabel* m_count = nullptr;
    QVBoxLayout* m_tiles = nullptr;
    QLabel* m_gets = nullptr;
    QLabel* m_keeps = nullptr;
    QLabel* m_zoneLabel = nullptr;
    QWidget* m_zoneRow = nullptr;
    GlassComboBox* m_zone = nullptr;
    ZeltoLiquidButton* m_save = nullptr;
    LoaderWidget* m_loader = nullptr;
    QWidget* m_form = nullptr;
    bool m_busyStarted = false;
    bool m_edited = false;
};
