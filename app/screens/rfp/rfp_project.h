// A proposal's project: the checks before it opens (same app account with the "crm" and "maps" team
// permissions, the maps module controls and service access), the loader that reads the project from the
// third-generation catalogue for exactly the requested id with the map's selection store, and the page
// that frames it inside the RFP and maps module boundaries with "Back to proposals". The map's project
// sheet itself comes from the map's feature through the environment the wiring installs.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "screens/rfp/rfp_copy.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MapsV3Api;
class MapsV3CancelToken;
class MapsV3SelectionStore;
class QVBoxLayout;

namespace rfp_project {

struct Environment {
    // Signed in as `account` with the team permissions "crm" and "maps".
    std::function<bool(const QString& account)> identityAllowed;
    // The module gate of a key (shows the blocked sheet where it shows one).
    std::function<QCoro::Task<bool>(QPointer<QWidget> context, QString moduleKey)> canOpenModule;
    // The maps service's access (shows its sheet where it shows one).
    std::function<QCoro::Task<bool>(QPointer<QWidget> context)> requireMaps;
    // The map generation in use is the third.
    std::function<bool()> mapsV3;
    // Pushes a full page over `from` and completes when it closes.
    std::function<QCoro::Task<void>(QWidget* from, std::function<QWidget*(QWidget*)> build)> pushAndWait;
    std::function<void(const QString&)> message;
    std::function<std::shared_ptr<MapsV3Api>()> makeApi;
    // A loaded-on-demand selection store of the signed-in user (owned by the caller).
    std::function<std::unique_ptr<MapsV3SelectionStore>()> makeSelection;
    // The map's project sheet as a full page with the back label; none when the map is not installed.
    std::function<QWidget*(MapsV3Project project, std::shared_ptr<MapsV3Api> api, MapsV3SelectionStore* selection,
                           QString backLabel, QWidget* parent)>
        sheet;
};

void setEnvironment(Environment environment);
[[nodiscard]] const Environment& environment();

inline constexpr char kRfpModule[] = "workspace.zeltoRfp";
inline constexpr char kMapsModule[] = "workspace.zeltoMaps";
inline constexpr char kClosedReason[] = "RFP project closed";

}  // namespace rfp_project

// Loads one project for the maps-project screen: loading → loaded, or → failed → (again) loading.
class RfpProjectLoader final : public QObject {
    Q_OBJECT
public:
    RfpProjectLoader(QString projectId, std::shared_ptr<MapsV3Api> api,
                     std::function<std::unique_ptr<MapsV3SelectionStore>()> makeSelection, QObject* parent = nullptr);
    ~RfpProjectLoader() override;

    [[nodiscard]] const QString& projectId() const { return m_projectId; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const std::optional<MapsV3Project>& project() const { return m_project; }
    [[nodiscard]] MapsV3SelectionStore* selection() const { return m_selection.get(); }
    [[nodiscard]] const std::shared_ptr<MapsV3Api>& api() const { return m_api; }
    [[nodiscard]] bool closed() const { return m_closed; }

    QCoro::Task<void> load();
    // The screen closes: the request in flight is cancelled, the store released.
    void close();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> loadSteps(QPointer<RfpProjectLoader> self);

    QString m_projectId;
    std::shared_ptr<MapsV3Api> m_api;
    std::function<std::unique_ptr<MapsV3SelectionStore>()> m_makeSelection;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    std::optional<MapsV3Project> m_project;
    std::unique_ptr<MapsV3SelectionStore> m_selection;
    bool m_failed = false;
    bool m_closed = false;
};

// The message page: a progress indicator (no message) or the message, "Try again" when given, and
// always "Back to proposals".
class RfpProjectMessage final : public QWidget {
    Q_OBJECT
public:
    RfpProjectMessage(const RfpCopy& copy, std::optional<QString> message, std::function<void()> onRetry,
                      QWidget* parent = nullptr);
};

// The maps-project screen: the loader's progress, its failure with "Try again", or the project sheet.
class RfpMapsProject final : public QWidget {
    Q_OBJECT
public:
    RfpMapsProject(QString projectId, QWidget* parent = nullptr);
    ~RfpMapsProject() override;
    [[nodiscard]] RfpProjectLoader& loader() const { return *m_loader; }

private:
    void showCurrent();
    RfpCopy m_copy;
    RfpProjectLoader* m_loader;
    QVBoxLayout* m_layout;
    QWidget* m_current = nullptr;
};

// The destination page: the RFP and maps module boundaries around the project or the unavailable message.
class RfpProjectDestination final : public QWidget {
    Q_OBJECT
public:
    RfpProjectDestination(QString account, QString projectId, QWidget* parent = nullptr);

    // The checks, then the page pushed over `context`; completes when it closes or at once.
    static QCoro::Task<void> open(QPointer<QWidget> context, QString account, QString projectId);
};
