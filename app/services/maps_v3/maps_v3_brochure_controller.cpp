// The collection-brochure job of one brochure page: stored request and key, re-attach, polling, the PDF.
#include "services/maps_v3/maps_v3_brochure_controller.h"

#include "platform/preference_store.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QUuid>

#include <boost/json.hpp>

#include <algorithm>
#include <set>

using namespace maps_v3_brochure;

namespace {

constexpr char kPageClosed[] = "The brochure page was closed.";
constexpr char kPersistenceFailed[] = "Your brochure retry state could not be saved. Please retry.";

// The type is tested first because get_string() may only be called on a value that holds a string;
// distinctIds relies on that too when it takes the text after this returns true.
bool isSelectionId(const boost::json::value& value) {
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    return value.is_string() && id.match(QString::fromUtf8(value.get_string().data(),
                                                           static_cast<qsizetype>(value.get_string().size())))
                                    .hasMatch();
}

bool oneOf(const boost::json::value* value, std::initializer_list<std::string_view> allowed) {
    return value != nullptr && value->is_string() &&
           std::find(allowed.begin(), allowed.end(), std::string_view(value->get_string())) != allowed.end();
}

// Each element a selection id, none twice, at most `limit`.
bool distinctIds(const boost::json::array& ids, std::size_t limit) {
    if (ids.size() > limit) {
        return false;
    }
    std::set<std::string_view> seen;
    for (const boost::json::value& id : ids) {
        if (!isSelectionId(id) || !seen.insert(id.get_string()).second) {
            return false;
        }
    }
    return true;
}

MapsV3BrochureException requestFailed() {
    return {QStringLiteral("REQUEST_FAILED"), QString::fromLatin1(kRequestFailedRetry)};
}

}  // namespace

// Only keeps its arguments. No record is read and no call is made until initialize() or
// setForeground(true).
MapsV3BrochureController::MapsV3BrochureController(QString accountId, std::shared_ptr<MapsV3BrochureApi> api,
                                                   AccountSource currentAccount, QString origin,
                                                   platform::PreferenceStore& preferences, QObject* parent)
    : QObject(parent),
      m_accountId(std::move(accountId)),
      m_api(std::move(api)),
      m_currentAccount(std::move(currentAccount)),
      m_origin(std::move(origin)),
      m_preferences(preferences) {}

MapsV3BrochureController::~MapsV3BrochureController() = default;

bool MapsV3BrochureController::validRequest(const boost::json::object& request) {
    if (!oneOf(request.if_contains("language"), {"en", "ar", "fa"}) ||
        !oneOf(request.if_contains("currency"), {"AED", "USD", "RUB", "ALL"})) {
        return false;
    }
    const boost::json::value* projects = request.if_contains("projects");
    if (projects == nullptr || !projects->is_array() || projects->get_array().empty() ||
        projects->get_array().size() > static_cast<std::size_t>(kMaxProjects)) {
        return false;
    }
    const boost::json::value* branding = request.if_contains("branding");
    if (branding == nullptr || !branding->is_object()) {
        return false;
    }
    for (const char* flag : {"include_photo", "include_contact", "include_description"}) {
        const boost::json::value* value = branding->get_object().if_contains(flag);
        if (value == nullptr || !value->is_bool()) {
            return false;
        }
    }
    // The project ids are gathered so that one distinctIds call can check their form and find a
    // project named twice. Unit ids are compared within their own project only, so two projects
    // may both list unit "u1", and an empty unit list is accepted.
    boost::json::array projectIds;
    for (const boost::json::value& project : projects->get_array()) {
        if (!project.is_object()) {
            return false;
        }
        const boost::json::value* id = project.get_object().if_contains("id");
        const boost::json::value* units = project.get_object().if_contains("unit_ids");
        if (id == nullptr || units == nullptr || !units->is_array() ||
            !distinctIds(units->get_array(), 100)) {
            return false;
        }
        projectIds.push_back(*id);
    }
    return distinctIds(projectIds, kMaxProjects);
}

// The account id and the origin are both part of the key, so two accounts, or two services, never
// restore each other's request. The encoding turns ":" into "%3A" and "/" into "%2F".
QString MapsV3BrochureController::recordKey() const {
    return QString::fromLatin1(kRecordPrefix) +
           QString::fromLatin1(QUrl::toPercentEncoding(m_origin, "!'()*")) + QLatin1Char('_') + m_accountId;
}

std::optional<QString> MapsV3BrochureController::currentAccount() const {
    // An empty source counts as nobody signed in; calling an empty std::function would throw
    // instead.
    return m_currentAccount ? m_currentAccount() : std::nullopt;
}

void MapsV3BrochureController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

void MapsV3BrochureController::check() const {
    if (m_disposed) {
        throw MapsV3BrochureException(QStringLiteral("REQUEST_CANCELLED"), QString::fromLatin1(kPageClosed));
    }
    // No account compares unequal to any id, so signing out ends a step just as switching accounts
    // does.
    if (currentAccount() != m_accountId) {
        throw MapsV3BrochureException(QStringLiteral("SESSION_EXPIRED"), QString::fromLatin1(kSessionExpired),
                                      401);
    }
}

// Turns whatever a step threw into m_error; an exception of another type becomes REQUEST_FAILED
// without a status. It neither notifies nor schedules, which is left to the caller. After disposal
// it does nothing, so the REQUEST_CANCELLED that check() throws then is not recorded.
void MapsV3BrochureController::failed(const std::exception_ptr& failure) {
    if (m_disposed) {
        return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const MapsV3BrochureException& error) {
        m_error = error;
    } catch (...) {
        m_error = requestFailed();
    }
    const std::optional<int> status = m_error->statusCode();
    // A refusal also drops the PDF and blocks submit() until initialize() has discovered the
    // service again. The SESSION_EXPIRED of check() carries 401, so a change of account ends up
    // here too.
    if (status == 401 || status == 403 || m_error->code() == QLatin1String("SERVICE_UNAVAILABLE")) {
        m_available = false;
        m_pdfBytes.reset();
    }
}

// Plans at most one next poll, cancelling the earlier one first. A recorded error stops the chain:
// after one failed poll nothing more is asked until initialize() succeeds, through retry() or a
// return to the foreground.
void MapsV3BrochureController::schedule() {
    m_pollTimer.cancel();
    if (m_disposed || !m_foreground || m_error || !m_job || !m_job->pending()) {
        return;
    }
    m_pollTimer = appClock().singleShot(kPollInterval, [this] { [[maybe_unused]] auto polling = refresh(); });
}

void MapsV3BrochureController::setRequest(boost::json::object request) {
    // An equal request leaves the revision alone, so restoring the same record on each return to
    // the foreground does not look like a new selection.
    if (!m_request || *m_request != request) {
        m_request = std::move(request);
        ++m_requestRevision;
    }
}

// Takes the stored record over into the members. Without a record they stay as they are. A parse
// error, a missing "request" or "key" and a value of the wrong form all end in the handler below.
void MapsV3BrochureController::restore() {
    const std::optional<QString> stored = m_preferences.getText(recordKey());
    if (!stored) {
        return;
    }
    try {
        const boost::json::value record = json_read::parse(stored->toUtf8());
        const boost::json::object& object = record.as_object();
        const boost::json::value& request = object.at("request");
        const boost::json::value& key = object.at("key");
        const boost::json::value* jobId = object.if_contains("job_id");
        const auto text = [](const boost::json::value& value) {
            return QString::fromUtf8(value.get_string().data(),
                                     static_cast<qsizetype>(value.get_string().size()));
        };
        // A missing or null "job_id" is valid and means the service's answer was never stored;
        // initialize() then sends the request again. A "job_id" that is there but is no UUID
        // spoils the whole record.
        if (!request.is_object() || !validRequest(request.get_object()) || !key.is_string() ||
            !isUuid(text(key)) ||
            (jobId != nullptr && !jobId->is_null() && !(jobId->is_string() && isUuid(text(*jobId))))) {
            throw MapsV3BrochureFormatError("Invalid saved brochure request.");
        }
        const std::optional<QString> storedJob =
            jobId != nullptr && jobId->is_string() ? std::optional<QString>(text(*jobId)) : std::nullopt;
        // The job and its PDF belong to one job id. When the stored id is the one already held,
        // both are kept and the PDF need not be downloaded again.
        if (storedJob != m_jobId) {
            m_job.reset();
            m_pdfBytes.reset();
        }
        setRequest(request.get_object());
        m_key = text(key);
        m_jobId = storedJob;
    } catch (const std::exception&) {
        // An unusable record is dropped silently; the page starts empty.
        (void)m_preferences.remove(recordKey());
        m_request.reset();
        // Without a key unresolved() is false, so a new submission is possible after a bad record.
        m_key.reset();
        m_jobId.reset();
        m_job.reset();
    }
}

// Writes request, key and job id as one record, with null for what is not known yet. A failed
// write throws, which keeps createStored() from calling the service with a key that was not saved.
void MapsV3BrochureController::store() {
    check();
    boost::json::object record{
        {"request", m_request ? boost::json::value(*m_request) : boost::json::value()},
        {"key", m_key ? boost::json::value(m_key->toStdString()) : boost::json::value()},
        {"job_id", m_jobId ? boost::json::value(m_jobId->toStdString()) : boost::json::value()}};
    if (!m_preferences.setText(recordKey(), QString::fromUtf8(json_write::toBytes(record)))) {
        throw MapsV3BrochureException(QStringLiteral("PERSISTENCE_FAILED"),
                                      QString::fromLatin1(kPersistenceFailed));
    }
}

// Runs only when no other initialisation, submission or poll is under way. After each wait `self`
// is tested before any member is touched, because the controller may have been deleted meanwhile;
// check() then covers disposal and a changed account.
QCoro::Task<void> MapsV3BrochureController::initialize() {
    if (m_busy || m_refreshing || m_disposed) {
        co_return;
    }
    QPointer<MapsV3BrochureController> self(this);
    m_busy = true;
    notify();
    std::exception_ptr failure;
    try {
        check();
        restore();
        check();
        co_await m_api->discover();
        if (!self) {
            co_return;
        }
        check();
        m_available = true;
        m_error.reset();
        // With a job id the job is only read again. With a key but no id, the answer to the
        // creation was never stored, so the same request goes out under the same key.
        if (m_jobId) {
            check();
            MapsV3BrochureJob job = co_await m_api->status(*m_jobId);
            if (!self) {
                co_return;
            }
            check();
            m_job = std::move(job);
        } else if (m_key && m_request) {
            co_await createStored();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        finishBusy(failure);
    }
}

// Needs m_request and m_key to be set. The record is written twice: before the call without a job
// id, and after it with the id. If the second write fails, the stored record still has the key,
// and a later initialize() repeats the creation with it.
QCoro::Task<void> MapsV3BrochureController::createStored() {
    QPointer<MapsV3BrochureController> self(this);
    store();
    check();
    // Copies, so that the waiting call does not depend on members that can change or go away with
    // the controller.
    const boost::json::object request = *m_request;
    const QString key = *m_key;
    MapsV3BrochureJob job = co_await m_api->create(request, key);
    if (!self) {
        co_return;
    }
    check();
    m_jobId = job.id;
    m_job = std::move(job);
    store();
}

// The failure is recorded first because schedule() looks at m_error, and m_busy is cleared before
// the notice so that listeners see the finished state.
void MapsV3BrochureController::finishBusy(const std::exception_ptr& failure) {
    if (failure) {
        failed(failure);
    }
    m_busy = false;
    notify();
    schedule();
}

QCoro::Task<void> MapsV3BrochureController::submit(boost::json::object request) {
    // unresolved() must be asked before m_error is cleared below, since replaceable() reads it:
    // after a 422 without a job id a new submission is let through, after a lost connection it is
    // not.
    if (m_busy || unresolved() || !m_available || m_disposed) {
        co_return;
    }
    QPointer<MapsV3BrochureController> self(this);
    m_busy = true;
    m_error.reset();
    m_pdfBytes.reset();
    notify();
    std::exception_ptr failure;
    try {
        check();
        // A copy of its own: the caller's map can change afterwards.
        setRequest(json_read::parse(json_write::toBytes(request)).as_object());
        if (!validRequest(*m_request)) {
            throw MapsV3BrochureException(QStringLiteral("INVALID_SELECTION"),
                                          QString::fromLatin1(kReviewSelection), 422);
        }
        // A new key marks a new job. The old id and job are dropped before createStored(), or its
        // first write would pair the new key with the old job id.
        m_key = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_jobId.reset();
        m_job.reset();
        // Stored before the service hears of it: a crash during the call is repaired with the same key.
        co_await createStored();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        finishBusy(failure);
    }
}

// Does nothing without a job id, in the background or beside another step. A good answer clears an
// earlier error, which lets schedule() carry on while the job is pending.
QCoro::Task<void> MapsV3BrochureController::refresh() {
    if (m_busy || m_refreshing || !m_jobId || !m_foreground || m_disposed) {
        co_return;
    }
    QPointer<MapsV3BrochureController> self(this);
    m_refreshing = true;
    std::exception_ptr failure;
    try {
        check();
        MapsV3BrochureJob job = co_await m_api->status(*m_jobId);
        if (!self) {
            co_return;
        }
        check();
        m_job = std::move(job);
        m_error.reset();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        failed(failure);
    }
    m_refreshing = false;
    notify();
    schedule();
}

void MapsV3BrochureController::reset() {
    if (m_busy || m_refreshing || unresolved()) {
        return;
    }
    try {
        check();
        // The stored record goes first: if it cannot be removed, the members stay as they were and
        // still agree with it, and the failure is shown as m_error.
        if (!m_preferences.remove(recordKey())) {
            throw MapsV3BrochureException(QStringLiteral("PERSISTENCE_FAILED"),
                                          QString::fromLatin1(kPersistenceFailed));
        }
        check();
        m_pollTimer.cancel();
        m_job.reset();
        m_request.reset();
        m_key.reset();
        m_jobId.reset();
        m_pdfBytes.reset();
        m_error.reset();
    } catch (...) {
        failed(std::current_exception());
    }
    notify();
}

QCoro::Task<void> MapsV3BrochureController::retry() {
    if (m_busy || m_disposed) {
        co_return;
    }
    QPointer<MapsV3BrochureController> self(this);
    if (!replaceable()) {
        co_await initialize();
        co_return;
    }
    // Copied before reset() empties m_request.
    const std::optional<boost::json::object> remembered = m_request;
    reset();
    // With the record gone, this initialisation only discovers the service, which sets m_available
    // again after a refusal; submit() needs it.
    if (!m_request && !m_error) {
        co_await initialize();
        if (!self) {
            co_return;
        }
    }
    if (remembered && m_available && !m_error) {
        co_await submit(*remembered);
    }
}

QCoro::Task<QByteArray> MapsV3BrochureController::pdf() {
    check();
    if (!m_job || !m_job->ready()) {
        throw MapsV3BrochureException(QStringLiteral("PDF_NOT_READY"), QString::fromLatin1(kNotReady));
    }
    // Held here: a load that ends at once clears m_pdfLoad before this line goes on.
    std::shared_ptr<SharedOutcome<QByteArray>> load = m_pdfLoad;
    if (!load) {
        load = std::make_shared<SharedOutcome<QByteArray>>();
        // Set before loadPdf() is started, because the load may end at once and clears m_pdfLoad
        // itself. Set afterwards, a finished load would stay here and be handed to later callers.
        m_pdfLoad = load;
        [[maybe_unused]] auto settling = SharedOutcome<QByteArray>::settleFrom(load, loadPdf(load));
    }
    co_return co_await SharedOutcome<QByteArray>::wait(load);
}

QCoro::Task<QByteArray> MapsV3BrochureController::loadPdf(std::shared_ptr<SharedOutcome<QByteArray>> load) {
    QPointer<MapsV3BrochureController> self(this);
    const auto closed = [] {
        return MapsV3BrochureException(QStringLiteral("REQUEST_CANCELLED"), QString::fromLatin1(kPageClosed));
    };
    std::exception_ptr failure;
    QByteArray bytes;
    try {
        // The status is read again before every use: a job withdrawn on the server is not shown.
        MapsV3BrochureJob job = co_await m_api->status(m_job->id);
        // Thrown rather than returned, so that waiting callers get a cancellation and not an empty
        // PDF.
        if (!self) {
            throw closed();
        }
        check();
        m_job = std::move(job);
        if (!m_job->ready()) {
            throw MapsV3BrochureException(QStringLiteral("PDF_NOT_READY"), QString::fromLatin1(kNotReady));
        }
        // The kept bytes are used only after the fresh status has said ready.
        if (m_pdfBytes) {
            bytes = *m_pdfBytes;
        } else {
            // A copy for the download, since a poll or initialize() can replace m_job during the
            // wait.
            const MapsV3BrochureJob ready = *m_job;
            bytes = co_await m_api->download(ready);
            if (!self) {
                throw closed();
            }
            check();
            m_pdfBytes = bytes;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Cleared before the notice below, so a listener that calls pdf() again starts a new load
    // instead of joining this one.
    if (self && m_pdfLoad == load) {
        m_pdfLoad.reset();
    }
    if (failure) {
        if (self) {
            failed(failure);
            notify();
        }
        // The failure is both recorded for the page and passed on to everyone waiting on this
        // load.
        std::rethrow_exception(failure);
    }
    co_return bytes;
}

// Each call with true initialises again, even if the application was in the foreground already.
// When a step is still running, nothing is started here: that step calls schedule() at its end and
// finds the new m_foreground.
void MapsV3BrochureController::setForeground(bool foreground) {
    m_foreground = foreground;
    m_pollTimer.cancel();
    if (foreground && !m_disposed && !m_busy && !m_refreshing) {
        [[maybe_unused]] auto initialising = initialize();
    }
}

void MapsV3BrochureController::dispose() {
    m_disposed = true;
    m_pollTimer.cancel();
    m_pdfBytes.reset();
    disconnect(this, &MapsV3BrochureController::changed, nullptr, nullptr);
}

// True for a failed job, and for status 410 even when a job id is held. Status 422 and
// IDEMPOTENCY_CONFLICT count only without a job id, as they then mean that the creation itself was
// refused.
bool MapsV3BrochureController::replaceable() const {
    if (m_job && m_job->failed()) {
        return true;
    }
    const std::optional<int> status = m_error ? m_error->statusCode() : std::nullopt;
    if (status == 410) {
        return true;
    }
    if (m_jobId) {
        return false;
    }
    return status == 422 || (m_error && m_error->code() == QLatin1String("IDEMPOTENCY_CONFLICT"));
}

// For example, a creation that failed without a status leaves a key, no job and nothing
// replaceable, so this is true: submit() and reset() refuse, and retry() sends the stored request
// again under its key. After a 422 it is false.
bool MapsV3BrochureController::unresolved() const {
    return m_key && (!m_job || m_job->pending()) && !replaceable();
}
