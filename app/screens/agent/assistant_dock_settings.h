// The assistant shortcut's settings: a title with a close button, the explanation, and one radio row
// per dock mode (both, agent, ai) with the current one marked. Choosing a row applies the mode at once
// and stores it; a failed save says "Could not save your choice. Try again." while the sheet shows.
//
//   ZeltoAssistantDockSettings::show(from);   // the profile page and the dock's chooser
#pragma once

#include "services/agent/assistant_dock_preferences.h"

#include <QWidget>

#include <functional>

class ListRow;
class QLabel;

class ZeltoAssistantDockSettingsView final : public QWidget {
    Q_OBJECT
public:
    // `onClose`: the close button; `preferences`: the run's instance unless given.
    explicit ZeltoAssistantDockSettingsView(std::function<void()> onClose, QWidget* parent = nullptr,
                                            ZeltoAssistantDockPreferences* preferences = nullptr);

    [[nodiscard]] ListRow* row(ZeltoAssistantDockMode mode) const;

Q_SIGNALS:
    // A choice could not be saved (the view has shown its notice).
    void saveFailed();

private:
    void refreshMarks();
    void choose(ZeltoAssistantDockMode mode);

    ZeltoAssistantDockPreferences& m_preferences;
    QList<ListRow*> m_rows;
};

namespace ZeltoAssistantDockSettings {
// Opens the settings as a bottom sheet (scroll-controlled, within the safe area, at most 600 wide) over
// the window of `context`.
void show(QWidget* context);
}  // namespace ZeltoAssistantDockSettings
