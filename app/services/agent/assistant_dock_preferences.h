// Which assistant the edge dock offers (`both`, `agent`, `ai`), kept under
// "zelto_assistant_dock_mode_v1" as the mode's name. One instance for the whole run; the mode is `both`
// until the stored one is read. A pick applies at once (modeChanged before anything is written).
#pragma once

#include "networks/single_flight.h"
#include "platform/preference_store.h"
#include "utils/clock.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

enum class ZeltoAssistantDockMode { both, agent, ai };

namespace assistant_dock_mode {
[[nodiscard]] QString name(ZeltoAssistantDockMode mode);
// The mode's text form: "ZeltoAssistantDockMode." followed by its name.
[[nodiscard]] QString text(ZeltoAssistantDockMode mode);
// The mode whose name equals `text` exactly (letter case too), else none.
[[nodiscard]] std::optional<ZeltoAssistantDockMode> fromName(const QString& text);
}  // namespace assistant_dock_mode

class ZeltoAssistantDockPreferences : public QObject {
    Q_OBJECT

public:
    static constexpr QLatin1String kKey{"zelto_assistant_dock_mode_v1"};
    // The preference store to use, or none (nothing is read, a write fails). Default: the registry's.
    using StoreSource = std::function<platform::PreferenceStore*()>;

    explicit ZeltoAssistantDockPreferences(StoreSource store = {}, QObject* parent = nullptr);
    [[nodiscard]] static ZeltoAssistantDockPreferences& instance();

    [[nodiscard]] ZeltoAssistantDockMode mode() const { return m_mode; }
    [[nodiscard]] int selectionGeneration() const { return m_selectionGeneration; }

    // Reads the stored mode the first time it is called (every later call shares that one load): an
    // unknown or missing text gives `both`; a pick made while reading wins; any failure keeps the mode.
    QCoro::Task<void> load();
    // Applies `mode` at once, then writes it: true when written, or when a newer pick made the write
    // unnecessary (only the last of quick picks is written); false when the store is missing or the
    // write failed (the mode stays applied for the rest of the run).
    QCoro::Task<bool> select(ZeltoAssistantDockMode mode);

Q_SIGNALS:
    void modeChanged(ZeltoAssistantDockMode mode);

private:
    QCoro::Task<void> runLoad();
    // Opening the store takes one turn of the app clock (a pick in that gap wins over the load, and
    // of quick picks only the last writes).
    [[nodiscard]] static clock_utils::DelayAwaiter openingStore();
    [[nodiscard]] platform::PreferenceStore* store() const;
    void setMode(ZeltoAssistantDockMode mode);

    StoreSource m_store;
    ZeltoAssistantDockMode m_mode = ZeltoAssistantDockMode::both;
    int m_selectionGeneration = 0;
    // Made when the first load starts; settled once it has finished.
    std::shared_ptr<SharedOutcome<void>> m_loadTask;
};
