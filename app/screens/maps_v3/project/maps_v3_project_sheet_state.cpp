// The project page's loads, merged record, retries, saved toggle and messages.
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"

#include "networks/maps_v3/maps_v3_api.h"
#include "networks/maps_v3/maps_v3_http.h"
#include "services/maps_v3/maps_v3_selection_store.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <iterator>

namespace {

// Runs the page's six requests as coroutines and folds their answers into one record. start() and
// retry() both go through launch(), which numbers the attempt, signals the waiting state and hands
// the request to run(); run() awaits it, and finish() stores the outcome and signals it. The
// generation number and the disposed flag decide there whether an answer still counts. The
// overview answer also rebuilds the merged record, which saved(), toggleSaved(),
// shortcutProjects() and later retries read.
Q_LOGGING_CATEGORY(lcProjectSheet, "zelto.maps_v3.project")

// The developer network's merge is a later feature: the maps service's contacts as they are.
QCoro::Task<boost::json::object> legacyContacts(boost::json::object answer, std::optional<QString>) {
    co_return answer;
}

std::size_t indexOf(const QString& key) {
    const auto& keys = maps_v3_loads::kAll;
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const char* name) { return key == QLatin1String(name); });
    // Any other key stands for the contacts.
    return found == keys.end() ? keys.size() - 1 : static_cast<std::size_t>(std::distance(keys.begin(), found));
}

}  // namespace

// m_merged copies m_inputs.project, not the parameter, which has already been moved from; this
// relies on m_inputs being declared before m_merged.
MapsV3ProjectSheetState::MapsV3ProjectSheetState(MapsV3ProjectSheetInputs inputs, ContactsMerge contacts, QObject* parent)
    : QObject(parent),
      m_inputs(std::move(inputs)),
      m_contacts(contacts ? std::move(contacts) : ContactsMerge(&legacyContacts)),
      m_cancel(MapsV3CancelToken::create()),
      m_merged(m_inputs.project) {
    if (m_inputs.selection) {
        connect(m_inputs.selection.data(), &MapsV3SelectionStore::changed, this, [this] {
            if (!m_disposed) {
                Q_EMIT selectionChanged();
            }
        });
    }
}

MapsV3ProjectSheetState::~MapsV3ProjectSheetState() {
    dispose();
}

void MapsV3ProjectSheetState::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before the cancel, so that a request which ends during cancel() already finds the page
    // closed and finish() ignores it.
    m_disposed = true;
    m_cancel->cancel(QString::fromLatin1(kClosedReason));
}

MapsV3Load& MapsV3ProjectSheetState::entry(const QString& key) {
    return m_loads[indexOf(key)];
}

const MapsV3Load& MapsV3ProjectSheetState::load(const QString& key) const {
    return m_loads[indexOf(key)];
}

void MapsV3ProjectSheetState::start() {
    if (m_started || m_disposed) {
        return;
    }
    m_started = true;
    for (const char* key : maps_v3_loads::kAll) {
        // The contacts step gets the catalogue record's developer here, because the overview
        // request starts in this same loop; a later overview answer does not start the contacts
        // again.
        launch(QString::fromLatin1(key), m_inputs.project.developer);
    }
}

void MapsV3ProjectSheetState::retry(const QString& key) {
    if (m_disposed) {
        return;
    }
    // Turns an unknown key into the real one before it is signalled: "foo" gives index 5, so
    // loadChanged carries "contacts".
    const QString name = QString::fromLatin1(maps_v3_loads::kAll[indexOf(key)]);
    launch(name, m_merged.developer);
}

void MapsV3ProjectSheetState::launch(const QString& key, const std::optional<QString>& developer) {
    MapsV3Load& load = entry(key);
    // Retrying while attempt 1 is still running makes this 2; when attempt 1 answers, finish()
    // compares 1 with 2 and drops it.
    const quint64 generation = ++load.generation;
    load.status = MapsV3Load::Status::waiting;
    load.value = {};
    Q_EMIT loadChanged(key);
    QString id;
    try {
        id = MapsV3Api::id(m_inputs.project.id);
    } catch (const MapsV3ApiException&) {
        // A load that cannot start shows its tab's panel at once.
        finish(key, generation, std::nullopt);
        return;
    }
    MapsV3Api& api = *m_inputs.api;
    const std::size_t index = indexOf(key);
    // These positions follow the order of maps_v3_loads::kAll, as does the test for 5 below;
    // reordering that array alone would pair keys with the wrong requests.
    QCoro::Task<boost::json::object> request = index == 0   ? api.project(id, m_cancel)
                                               : index == 1 ? api.units(id, m_cancel)
                                               : index == 2 ? api.paymentPlans(id, m_cancel)
                                               : index == 3 ? api.media(id, m_cancel)
                                               : index == 4 ? api.intelligence(id, m_cancel)
                                                            : api.contacts(id, m_cancel);
    // The task handle is dropped at the end of launch(), but a QCoro coroutine runs on without it.
    // It is static and owns its arguments, so it does not depend on the page object surviving.
    QCoro::Task<void> running = run(QPointer(this), key, generation, m_inputs.api, std::move(request),
                                    index == 5 ? m_contacts : ContactsMerge(), developer);
}

QCoro::Task<void> MapsV3ProjectSheetState::run(QPointer<MapsV3ProjectSheetState> self, QString key, quint64 generation,
                                               std::shared_ptr<MapsV3Api> api, QCoro::Task<boost::json::object> request,
                                               ContactsMerge contacts, std::optional<QString> developer) {
    Q_UNUSED(api);
    std::optional<boost::json::object> answer;
    try {
        boost::json::object value = co_await std::move(request);
        if (contacts) {
            // A failure in this step lands in the same handlers as a failed request, so the
            // contacts load fails even though the service answered.
            QCoro::Task<boost::json::object> merging = contacts(std::move(value), developer);
            value = co_await std::move(merging);
        }
        answer = std::move(value);
    } catch (const MapsV3HttpCancelled&) {
        co_return;  // the page closed: nothing to show
    } catch (const std::exception& failure) {
        qCInfo(lcProjectSheet) << "project load failed:" << key << failure.what();
    }
    // The page may have been destroyed during an await; the QPointer is null then.
    if (self) {
        self->finish(key, generation, std::move(answer));
    }
}

void MapsV3ProjectSheetState::finish(const QString& key, quint64 generation, std::optional<boost::json::object> answer) {
    MapsV3Load& load = entry(key);
    if (m_disposed || load.generation != generation) {
        return;
    }
    load.status = answer ? MapsV3Load::Status::ready : MapsV3Load::Status::failed;
    load.value = answer ? std::move(*answer) : boost::json::object();
    if (key == QLatin1String(maps_v3_loads::kOverview) && load.ready()) {
        // Kept apart from load.value, which a retry clears: if that retry fails, the earlier
        // detail and merged record stay in use.
        m_detail = load.value;
        try {
            // Always starts from the catalogue record, so keys from an earlier overview answer do
            // not linger after a retry.
            m_merged = m_inputs.project.enriched(*m_detail);
        } catch (const MapsV3FormatError&) {
            // An answer that blanks the id or the name: the catalogue record stays in use.
            m_merged = m_inputs.project;
        }
        // Sent before loadChanged, so whoever redraws on the overview load already reads the new
        // record.
        Q_EMIT projectChanged();
    }
    Q_EMIT loadChanged(key);
}

// With A, B, C in the catalogue and B open, the result is A, C, B, where B is the merged record.
// Without a catalogue list it holds just the open project.
MapsV3ProjectList MapsV3ProjectSheetState::shortcutProjects() const {
    MapsV3Projects records;
    if (m_inputs.projects) {
        records.reserve(m_inputs.projects->size() + 1);
        for (const MapsV3Project& project : *m_inputs.projects) {
            if (project.id != m_merged.id) {
                records.push_back(project);
            }
        }
    }
    records.push_back(m_merged);
    return makeProjectList(std::move(records));
}

bool MapsV3ProjectSheetState::saved() const {
    // The store is not owned; once it is gone the pointer is null and the project reads as not
    // saved.
    return m_inputs.selection && m_inputs.selection->isFavorite(m_merged.id);
}

void MapsV3ProjectSheetState::toggleSaved() {
    if (m_inputs.selection && !m_disposed) {
        // Signals nothing itself; selectionChanged is only passed on from the store's own changed
        // signal.
        m_inputs.selection->toggleFavorite(m_merged.id);
    }
}

void MapsV3ProjectSheetState::message(const QString& text, std::optional<MapsV3MessageAction> action) {
    if (!m_disposed) {
        Q_EMIT messageRequested(text, action);
    }
}
