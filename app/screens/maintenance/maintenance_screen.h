// The maintenance screen: shown while the back end is in maintenance, with "Recheck".
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class KivoTextButton;

class MaintenanceModeScreen final : public QWidget {
    Q_OBJECT
public:
    // Reloads the configuration (the live one resets the sync time and fetches it afresh).
    using Reload = std::function<QCoro::Task<void>()>;

    explicit MaintenanceModeScreen(QWidget* parent = nullptr);
    MaintenanceModeScreen(Reload reload, QWidget* parent);

    [[nodiscard]] KivoTextButton* recheckButton() const { return m_recheck; }
    [[nodiscard]] QString animationAsset() const;

    // "Recheck": reload, then restart below the root's restart boundary. A failed reload goes to the
    // application's error reporter as an uncaught error and changes nothing.
    void recheck();

private:
    static QCoro::Task<void> runRecheck(QPointer<MaintenanceModeScreen> screen, Reload reload);

    Reload m_reload;
    QLabel* m_animation;
    KivoTextButton* m_recheck;
};
