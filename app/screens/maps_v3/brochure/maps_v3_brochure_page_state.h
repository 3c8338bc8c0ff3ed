// The brochure page's state, without a widget: the tray snapshot it was opened with, the form (PDF
// language, display currency, three branding switches), the page's brochure controller, and what the page
// shows for it (progress, failure with its message, the generate, ready and edit blocks); the exports
// (preview, save, share) go through the sinks the page lends.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_brochure_controller.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class PreferenceStore;
}

// What the state needs from outside (the page builds it from the session; tests hand in their own).
struct MapsV3BrochureServices {
    platform::PreferenceStore* preferences = nullptr;
    // None: a new client on the main back end's brochure service.
    std::shared_ptr<MapsV3BrochureApi> api;
    // The account the page opens for, and the signed-in account at any moment (none: signed out).
    QString accountId;
    MapsV3BrochureController::AccountSource currentAccount;
    // The application's language code.
    QString languageCode = QStringLiteral("en");
    bool foreground = true;

    // The exports. `save` asks where (none: the user cancelled) and writes there; `share` hands the PDF
    // on; `preview` shows it. Each may throw; the state tells the user.
    std::function<void(const QByteArray& pdf, const QString& fileName)> preview;
    std::function<QCoro::Task<std::optional<QString>>(QByteArray pdf, QString fileName)> save;
    std::function<void(const QByteArray& pdf, const QString& fileName, QObject* anchor)> share;
};

class MapsV3BrochurePageState final : public QObject {
    Q_OBJECT
public:
    // One selected project as the page lists it.
    struct Row {
        QString id;
        // The catalogue's name, or "Selected project unavailable." (in the current language).
        QString title;
        int units = 0;
        bool known = false;
    };
    struct Failure {
        QString code;
        QString text;
    };

    MapsV3BrochurePageState(MapsV3SelectionStore::Tray tray, MapsV3ProjectList catalogue,
                            MapsV3BrochureServices services, QObject* parent = nullptr);
    ~MapsV3BrochurePageState() override;

    // Listens to the controller and starts its initialisation (not awaited).
    void start();
    // Tells the controller it is in the background and disposes it.
    void dispose();

    // The text shown for an error code and the message that came with it (current language).
    [[nodiscard]] static QString message(const QString& code, const QString& text);

    [[nodiscard]] MapsV3BrochureController& controller() { return *m_controller; }
    [[nodiscard]] const MapsV3BrochureController& controller() const { return *m_controller; }

    // The form.
    [[nodiscard]] const QString& language() const { return m_language; }
    [[nodiscard]] const QString& currency() const { return m_currency; }
    [[nodiscard]] bool includePhoto() const { return m_includePhoto; }
    [[nodiscard]] bool includeContact() const { return m_includeContact; }
    [[nodiscard]] bool includeDescription() const { return m_includeDescription; }
    // Each refused while locked.
    void setLanguage(const QString& language);
    void setCurrency(const QString& currency);
    void setIncludePhoto(bool include);
    void setIncludeContact(bool include);
    void setIncludeDescription(bool include);

    // The request's projects (a submitted or restored request wins over the tray).
    [[nodiscard]] boost::json::array selected() const;
    [[nodiscard]] boost::json::object payload() const;
    [[nodiscard]] std::vector<Row> rows() const;

    // What the page shows.
    [[nodiscard]] bool locked() const;
    [[nodiscard]] bool ready() const;
    [[nodiscard]] std::optional<Failure> failure() const;
    [[nodiscard]] bool showsProgress() const;
    // "Generating PDF…" or "Preparing brochure…" (current language).
    [[nodiscard]] QString progressText() const;
    [[nodiscard]] bool showsGenerate() const;
    [[nodiscard]] bool generateEnabled() const;
    [[nodiscard]] bool showsProjectOnly() const;
    [[nodiscard]] bool projectOnlyEnabled() const;
    // "New brochure" when ready, "Edit brochure" otherwise (current language); empty when not offered.
    [[nodiscard]] QString editLabel() const;
    [[nodiscard]] bool exporting() const { return m_exporting; }

    // Actions.
    QCoro::Task<void> generate();
    QCoro::Task<void> retry();
    void editBrochure();
    QCoro::Task<void> generateProjectOnly();
    // "preview", "download" or "share"; `button` is the pressed control (the export stops when it goes).
    QCoro::Task<void> exportPdf(QString action, QPointer<QObject> button);
    void setForeground(bool foreground);

Q_SIGNALS:
    void changed();
    // A short message at the bottom of the page (current language).
    void toast(const QString& text);

private:
    void onController();

    MapsV3SelectionStore::Tray m_tray;
    MapsV3ProjectList m_catalogue;
    MapsV3BrochureServices m_services;
    std::unique_ptr<MapsV3BrochureController> m_controller;
    QString m_language = QStringLiteral("en");
    QString m_currency = QStringLiteral("AED");
    bool m_includePhoto = true;
    bool m_includeContact = true;
    bool m_includeDescription = true;
    bool m_exporting = false;
    quint64 m_appliedRevision = 0;
    bool m_disposed = false;
};
