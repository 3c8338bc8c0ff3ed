// The project page's state without a widget: the catalogue record it was opened with, the six loads of
// the public maps service started at once (overview, units, payment, media, intelligence, contacts),
// each with its own retry, the record every tab reads (the catalogue record with the overview answer
// laid over it), the one cancel token of the page, and the page's messages. The page draws it; each tab
// follows only its own load.
#pragma once

#include "models/maps_v3/maps_v3_project.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <boost/json/object.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class MapsV3Api;
class MapsV3CancelToken;

// The load keys, in the order the page starts them.
namespace maps_v3_loads {
inline constexpr char kOverview[] = "overview";
inline constexpr char kUnits[] = "units";
inline constexpr char kPayment[] = "payment";
inline constexpr char kMedia[] = "media";
inline constexpr char kIntelligence[] = "intelligence";
inline constexpr char kContacts[] = "contacts";
inline constexpr std::array<const char*, 6> kAll{kOverview, kUnits, kPayment, kMedia, kIntelligence, kContacts};
}  // namespace maps_v3_loads

// One load of the page: waiting for its request, ready with the answer, or failed (an error, a request
// that could not start). A cancelled request leaves it waiting and is never reported.
struct MapsV3Load {
    enum class Status { waiting, ready, failed };
    Status status = Status::waiting;
    boost::json::object value;
    // Grows with every (re)start of the load; an answer of an older start is dropped.
    quint64 generation = 0;

    [[nodiscard]] bool waiting() const { return status == Status::waiting; }
    [[nodiscard]] bool ready() const { return status == Status::ready; }
    [[nodiscard]] bool failed() const { return status == Status::failed; }
};

// A message strip's action: its label (already translated) and what it does.
struct MapsV3MessageAction {
    QString label;
    std::function<void()> run;
    QString icon;  // of the app's icon set; none when empty
};

// What the page is opened with.
struct MapsV3ProjectSheetInputs {
    MapsV3Project project;
    std::shared_ptr<MapsV3Api> api;
    // The map's (or the opening feature's) selection: saved projects and the brochure tray. Not owned.
    QPointer<MapsV3SelectionStore> selection;
    // The back button's label; none: "Back to map".
    std::optional<QString> backLabel;
    // The catalogue's projects (for the brochure shortcut); empty outside the map.
    MapsV3ProjectList projects = makeProjectList();
};

class MapsV3ProjectSheetState final : public QObject {
    Q_OBJECT
public:
    // The developer network's step after the contacts answer (the maps service's answer and the
    // developer's name → the contacts the tab shows). The default passes the answer through unchanged.
    using ContactsMerge =
        std::function<QCoro::Task<boost::json::object>(boost::json::object answer, std::optional<QString> developer)>;

    static constexpr char kClosedReason[] = "closed";

    explicit MapsV3ProjectSheetState(MapsV3ProjectSheetInputs inputs, ContactsMerge contacts = {},
                                     QObject* parent = nullptr);
    // Cancels every request still running (dispose).
    ~MapsV3ProjectSheetState() override;

    // Starts the six loads at once (once; later calls do nothing). An id the client refuses fails every
    // load at once without a request.
    void start();
    // Starts the load of `key` again with the page's token; for "contacts" with the developer of the
    // record in use. The key's entry goes back to waiting at once. An unknown key reloads the contacts.
    void retry(const QString& key);
    // Cancels the token ("closed"); later answers change nothing and nothing more is signalled.
    void dispose();
    [[nodiscard]] bool disposed() const { return m_disposed; }

    [[nodiscard]] const MapsV3Load& load(const QString& key) const;
    // The record every tab reads: the catalogue record until the overview answer arrives; then that
    // record's raw object with the answer's keys laid over it. An answer that blanks the id or the name
    // leaves the catalogue record in use.
    [[nodiscard]] const MapsV3Project& project() const { return m_merged; }
    // The overview answer, once it has arrived.
    [[nodiscard]] const std::optional<boost::json::object>& detail() const { return m_detail; }
    [[nodiscard]] const MapsV3ProjectSheetInputs& inputs() const { return m_inputs; }
    [[nodiscard]] MapsV3Api& api() const { return *m_inputs.api; }
    [[nodiscard]] MapsV3SelectionStore* selection() const { return m_inputs.selection.data(); }
    [[nodiscard]] const std::shared_ptr<MapsV3CancelToken>& cancelToken() const { return m_cancel; }
    // The catalogue's projects without this one, followed by the record in use (the brochure shortcut's).
    [[nodiscard]] MapsV3ProjectList shortcutProjects() const;

    // Saved-project toggle of the record in use.
    [[nodiscard]] bool saved() const;
    void toggleSaved();

    // Shows `text` (already translated) in the page's message strip; with an action it stays until
    // dismissed or replaced.
    void message(const QString& text, std::optional<MapsV3MessageAction> action = std::nullopt);

Q_SIGNALS:
    // The load of `key` changed (started again, arrived, failed).
    void loadChanged(const QString& key);
    // The record in use changed (the overview answer arrived).
    void projectChanged();
    // The selection store changed (saved projects, the tray).
    void selectionChanged();
    void messageRequested(const QString& text, const std::optional<MapsV3MessageAction>& action);

private:
    [[nodiscard]] MapsV3Load& entry(const QString& key);
    void launch(const QString& key, const std::optional<QString>& developer);
    void finish(const QString& key, quint64 generation, std::optional<boost::json::object> answer);
    // `api` stays alive until the request has ended, even when the page is gone first.
    static QCoro::Task<void> run(QPointer<MapsV3ProjectSheetState> self, QString key, quint64 generation,
                                 std::shared_ptr<MapsV3Api> api, QCoro::Task<boost::json::object> request,
                                 ContactsMerge contacts, std::optional<QString> developer);

    MapsV3ProjectSheetInputs m_inputs;
    ContactsMerge m_contacts;
    std::shared_ptr<MapsV3CancelToken> m_cancel;
    std::array<MapsV3Load, 6> m_loads;
    std::optional<boost::json::object> m_detail;
    MapsV3Project m_merged;
    bool m_started = false;
    bool m_disposed = false;
};
