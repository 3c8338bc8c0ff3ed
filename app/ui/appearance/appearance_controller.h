// The process-wide holder of the appearance settings: change, notify, persist one write at a time.
#pragma once

#include "platform/subscription.h"
#include "store/reactive.h"
#include "platform/preference_store.h"
#include "ui/appearance/appearance_settings.h"

#include <QFuture>
#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

template <class T>
class QPromise;

// Every change is visible at once (first notification) and then written in the background, behind
// all earlier writes, so a later value is never overwritten by an earlier one (second notification).
// Failures land in lastError(); the returned futures always finish normally. UI thread only.
class ZeltoAppearanceController final : public QObject {
    Q_OBJECT
public:
    explicit ZeltoAppearanceController(ZeltoRuntimeTarget target = ZeltoRuntimeTarget::windows,
                                       QObject* parent = nullptr);
    ~ZeltoAppearanceController() override;

    // Reads the stored settings once; later calls do nothing. A failed read keeps the defaults of
    // the fields it did not reach and is kept in lastError().
    QFuture<void> initialize();
    [[nodiscard]] bool isInitialized() const { return m_initialized; }

    // A new snapshot on every call. Reading it (or lastError) inside reactive::observe re-runs the
    // observer on every notification, like a listener.
    [[nodiscard]] ZeltoAppearanceData data() const;
    [[nodiscard]] std::optional<QString> lastError() const;

    QFuture<void> setPreference(ZeltoAppearancePreference preference);
    QFuture<void> setReduceEffects(bool value);
    QFuture<void> setReduceTransparency(bool value);
    QFuture<void> setAmbientBackground(bool value);
    // Non-finite numbers are refused without a notification; others are clamped to their range.
    QFuture<void> setIntensity(double value);
    QFuture<void> setBlur(double value);
    QFuture<void> setTextScale(double value);
    // Every setting back to its default; the stored keys are removed (the schema and legacy keys stay).
    QFuture<void> reset();

    // The last queued persistence step.
    [[nodiscard]] QFuture<void> pendingWrite() const { return m_pendingWrite; }

    // Later changes still apply but no longer notify.
    void dispose();
    [[nodiscard]] bool isDisposed() const { return m_disposed; }

    // Called after every notification, like the changed() signal.
    platform::Subscription subscribe(std::function<void()> listener);

Q_SIGNALS:
    void changed();

private:
    struct Step;

    QFuture<void> save(const char* baseKey, const platform::PreferenceValue& value);
    QFuture<void> enqueue(std::function<void()> step);
    void drain();
    void notify();

    ZeltoRuntimeTarget m_target;
    ZeltoAppearancePreference m_preference = ZeltoAppearancePreference::platformDefault;
    bool m_reduceEffects = false;
    bool m_reduceTransparency = false;
    bool m_ambientBackground = true;
    double m_glassIntensity = 0.0;
    double m_blur = 0.0;
    double m_textScale = 0.9;
    bool m_initialized = false;
    bool m_disposed = false;
    bool m_drainScheduled = false;
    std::optional<QString> m_lastError;
    QFuture<void> m_pendingWrite;
    std::deque<std::unique_ptr<Step>> m_queue;
    platform::Listeners<> m_listeners;
    reactive::Observable<quint64> m_notifications{QStringLiteral("appearance.notifications"), 0};
};

// The one controller of the run, created on first use.
[[nodiscard]] ZeltoAppearanceController& zeltoAppearanceController();

// Start-up step, after the preference store is open and before the first screen: writes the legacy
// keys (failures ignored) and initialises the controller.
QFuture<void> migrateZeltoAppearance();
