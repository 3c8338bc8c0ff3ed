// The dock mode: the single-flight load and the pick that applies at once and writes once.
#include "services/agent/assistant_dock_preferences.h"

#include "platform/platform_services.h"
#include "utils/clock.h"


#include <array>

namespace {

// Keeps the dock mode in memory and mirrors it in the preference store as a short name. load()
// reads that name once and shares the read among its callers, while select() applies a pick first
// and writes it afterwards. Both let one clock turn pass before touching the store, and a counter
// raised by each pick tells whichever resumes later that a newer pick has taken over.
constexpr std::array<const char*, 3> kDockModeNames = {"both", "agent", "ai"};

}  // namespace

namespace assistant_dock_mode {

QString name(ZeltoAssistantDockMode mode) {
    // The enum value is the index, so the name table must keep the enum's order: `agent` is 1 and
    // gives "agent".
    return QString::fromLatin1(kDockModeNames.at(static_cast<std::size_t>(mode)));
}

QString text(ZeltoAssistantDockMode mode) {
    return QStringLiteral("ZeltoAssistantDockMode.") + name(mode);
}

std::optional<ZeltoAssistantDockMode> fromName(const QString& text) {
    for (std::size_t i = 0; i < kDockModeNames.size(); ++i) {
        if (text == QLatin1String(kDockModeNames[i])) {
            return static_cast<ZeltoAssistantDockMode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace assistant_dock_mode

ZeltoAssistantDockPreferences::ZeltoAssistantDockPreferences(StoreSource store, QObject* parent)
    : QObject(parent), m_store(std::move(store)) {}

ZeltoAssistantDockPreferences& ZeltoAssistantDockPreferences::instance() {
    static auto* preferences = new ZeltoAssistantDockPreferences();
    return *preferences;
}

platform::PreferenceStore* ZeltoAssistantDockPreferences::store() const {
    return m_store ? m_store() : platform_services::get<platform::PreferenceStore>();
}

clock_utils::DelayAwaiter ZeltoAssistantDockPreferences::openingStore() {
    return clock_utils::delay(std::chrono::milliseconds::zero());
}

void ZeltoAssistantDockPreferences::setMode(ZeltoAssistantDockMode mode) {
    m_mode = mode;
    Q_EMIT modeChanged(mode);
}

QCoro::Task<void> ZeltoAssistantDockPreferences::load() {
    if (!m_loadTask) {
        const auto task = std::make_shared<SharedOutcome<void>>();
        // Stored before the first suspension, so a caller arriving during the read finds it and
        // waits instead of starting a second one.
        m_loadTask = task;
        QCoro::Task<void> reading = runLoad();
        co_await std::move(reading);
        // Reached even after a failed read, because runLoad() catches its exceptions; otherwise
        // waiting callers would stay suspended.
        task->resolve(std::monostate{});
        co_return;
    }
    // A later caller waits for the same load.
    co_await SharedOutcome<void>::Awaiter(m_loadTask);
}

QCoro::Task<void> ZeltoAssistantDockPreferences::runLoad() {
    const int generation = m_selectionGeneration;
    try {
        co_await openingStore();
        platform::PreferenceStore* preferences = store();
        if (preferences == nullptr) {
            co_return;
        }
        const std::optional<QString> stored = preferences->getText(QString(kKey));
        // If a pick raises the counter from 0 to 1 during the wait, the stored mode is dropped so
        // that it can't overwrite the pick.
        if (m_selectionGeneration != generation) {
            co_return;
        }
        setMode(assistant_dock_mode::fromName(stored.value_or(QString())).value_or(ZeltoAssistantDockMode::both));
    } catch (...) {
        // The mode stays.
    }
}

QCoro::Task<bool> ZeltoAssistantDockPreferences::select(ZeltoAssistantDockMode mode) {
    const int generation = ++m_selectionGeneration;
    setMode(mode);
    try {
        co_await openingStore();
        platform::PreferenceStore* preferences = store();
        // With quick picks `agent` (1) and `ai` (2), the first resumes, sees 2 and returns true
        // unwritten. This comes before the null check, so a replaced pick succeeds even without a
        // store.
        if (m_selectionGeneration != generation) {
            co_return true;
        }
        if (preferences == nullptr) {
            co_return false;
        }
        co_return preferences->setText(QString(kKey), assistant_dock_mode::name(mode));
    } catch (...) {
        co_return false;
    }
}
