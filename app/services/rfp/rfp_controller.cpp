// The RFP controller.
#include "services/rfp/rfp_controller.h"

#include "networks/rfp/rfp_api.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QUuid>

namespace {

// Runs the request-for-proposal screens: restoring stored drafts and the session, signing in by
// code, listing and reading briefs, changing the open one, and publishing. Most operations pass
// through run(), which admits one at a time, clears the last error, awaits a step function and
// turns an exception into an error code. Step functions hold a guarded pointer and shared copies
// of the services, and check after awaiting that the controller is still alive before they write
// its fields. A publication is stored as pending before it is sent, so it can be repeated with the
// same request id.
boost::json::object storedObject(const QString& text) {
    boost::json::value parsed = json_read::parse(text.toUtf8());
    if (!parsed.is_object()) {
        throw RfpFormatError("Invalid stored value");
    }
    return std::move(parsed.get_object());
}

QString serialized(const boost::json::object& object) {
    return QString::fromStdString(json_write::serialize(object));
}

}  // namespace

RfpController::RfpController(QString account, std::shared_ptr<RfpRepository> api, std::shared_ptr<RfpPrivateStore> store,
                             std::function<QString()> newRequestId, QObject* parent)
    : QObject(parent),
      m_account(std::move(account)),
      m_api(std::move(api)),
      m_store(std::move(store)),
      m_newRequestId(std::move(newRequestId)) {
    if (!m_newRequestId) {
        m_newRequestId = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); };
    }
}

// Closes the repository unless dispose() has already done so.
RfpController::~RfpController() {
    if (!m_disposed) {
        m_disposed = true;
        m_api->close();
    }
}

// The account is part of the key, so each account has a draft and a pending entry of its own in a
// shared store.
QString RfpController::draftKey() const {
    return QString::fromLatin1(rfp_keys::kDraft) + m_account;
}

QString RfpController::pendingKey() const {
    return QString::fromLatin1(rfp_keys::kPending) + m_account;
}

void RfpController::notify() {
    if (!m_disposed) {
        Q_EMIT changed();
    }
}

// Rethrows to sort the failure by type. An RfpFailure gives its own code, anything else becomes
// "connection". A status of 401 or 403 also ends the signed-in state and drops the briefs, while
// the draft and the pending publication stay.
void RfpController::fail(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RfpFailure& rfp) {
        m_error = rfp.code();
        // Not loaded means that mutate() refuses until a later load succeeds, even though the old
        // list may still be on show.
        m_loaded = false;
        if (rfp.status() == 401 || rfp.status() == 403) {
            m_signedIn = false;
            m_detail.reset();
            m_briefs.clear();
        }
    } catch (...) {
        m_error = QStringLiteral("connection");
        m_loaded = false;
    }
}

// Gives true when the steps ended without an exception and the controller is not disposed. A call
// made while another runs returns false at once and leaves the current error as it is. State is
// reached through self because the controller may be destroyed during the await.
QCoro::Task<bool> RfpController::run(QPointer<RfpController> self, Steps steps) {
    if (!self || self->m_busy || self->m_disposed) {
        co_return false;
    }
    self->m_busy = true;
    self->m_error.reset();
    self->notify();
    bool failed = false;
    try {
        auto running = steps(self);
        co_await std::move(running);
    } catch (...) {
        failed = true;
        if (alive(self)) {
            self->fail(std::current_exception());
        }
    }
    // Destroyed meanwhile: not even the busy flag may be touched.
    if (!self) {
        co_return false;
    }
    self->m_busy = false;
    // The error was cleared at the start, so unreadable storage is reported again after an
    // otherwise successful step. It does not turn the result into false.
    if (!self->m_storageReady && self->m_signedIn && !self->m_error) {
        self->m_error = QStringLiteral("storage");
    }
    self->notify();
    co_return !failed && !self->m_disposed;
}

// ---- Start -------------------------------------------------------------------------------------------

QCoro::Task<void> RfpController::start() {
    return startSteps(QPointer<RfpController>(this));
}

QCoro::Task<void> RfpController::startSteps(QPointer<RfpController> self) {
    // These copies keep the store and the repository alive through the awaits, even if the
    // controller goes first.
    const std::shared_ptr<RfpPrivateStore> store = self->m_store;
    const std::shared_ptr<RfpRepository> api = self->m_api;
    const QString draftKey = self->draftKey();
    const QString pendingKey = self->pendingKey();
    try {
        auto readingDraft = store->read(draftKey);
        const std::optional<QString> draft = co_await std::move(readingDraft);
        auto readingPending = store->read(pendingKey);
        const std::optional<QString> pending = co_await std::move(readingPending);
        if (!alive(self)) {
            co_return;
        }
        // Both stored values are parsed into locals before a field is assigned. A damaged entry
        // thus leaves m_storageReady false, and saveDraft() and publish() then refuse, so they do
        // not write over what is stored.
        boost::json::object draftValue = draft ? storedObject(*draft) : boost::json::object();
        std::optional<boost::json::object> pendingPayload;
        std::optional<QString> pendingEmail;
        if (pending) {
            const boost::json::object entry = storedObject(*pending);
            const boost::json::value* payload = entry.if_contains("payload");
            const boost::json::value* email = entry.if_contains("email");
            // Both parts are required: the payload is what gets sent again, and the email ties it
            // to the identity that wrote it.
            if (payload == nullptr || !payload->is_object() || email == nullptr || !email->is_string()) {
                throw RfpFormatError("Invalid pending publication");
            }
            pendingPayload = payload->get_object();
            pendingEmail = rfp_values::text(email);
        }
        self->m_draft = std::move(draftValue);
        self->m_pending = std::move(pendingPayload);
        self->m_pendingEmail = std::move(pendingEmail);
        // The dividing line for errors: a failure before this point is reported as "storage", a
        // later one by its own kind.
        self->m_storageReady = true;
        auto restoring = api->restore();
        const std::optional<RfpSession> session = co_await std::move(restoring);
        if (!alive(self)) {
            co_return;
        }
        self->m_signedIn = session.has_value();
        self->m_email = session ? std::optional<QString>(session->email) : std::nullopt;
        // Without a session no list is requested and m_loaded stays as it was, which is not an
        // error.
        if (self->m_signedIn) {
            auto listing = api->list();
            std::vector<RfpBrief> briefs = co_await std::move(listing);
            if (!alive(self)) {
                co_return;
            }
            self->m_briefs = std::move(briefs);
            self->m_loaded = true;
        }
    } catch (...) {
        if (alive(self)) {
            self->fail(self->m_storageReady ? std::current_exception()
                                            : std::make_exception_ptr(RfpFailure(QStringLiteral("storage"))));
        }
    }
    if (alive(self)) {
        self->m_starting = false;
        self->notify();
    }
}

// ---- List and detail ---------------------------------------------------------------------------------

QCoro::Task<void> RfpController::refresh() {
    auto running = run(QPointer<RfpController>(this), [](QPointer<RfpController> self) { return refreshSteps(self); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::refreshSteps(QPointer<RfpController> self) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    // The id is taken before the first await, so the detail read belongs to the brief that was
    // open when the refresh began.
    const std::optional<QString> openId = self->m_detail ? std::optional<QString>(self->m_detail->brief.id()) : std::nullopt;
    auto listing = api->list();
    std::vector<RfpBrief> briefs = co_await std::move(listing);
    std::optional<RfpDetail> detail;
    if (openId) {
        auto reading = api->detail(*openId);
        detail = co_await std::move(reading);
    }
    if (!alive(self)) {
        co_return;
    }
    // Assigned after both answers have arrived, so a failing detail request does not leave a new
    // list beside an old detail.
    self->m_briefs = std::move(briefs);
    if (detail) {
        self->m_detail = std::move(detail);
    }
    self->m_loaded = true;
}

// Keeps the list and the open brief visible but blocks mutate() until they have been read again.
void RfpController::invalidate() {
    m_loaded = false;
    notify();
}

QCoro::Task<void> RfpController::open(QString briefId) {
    // The lambda is no coroutine itself. It passes the captured id by value to openSteps(), whose
    // frame keeps that copy across its awaits.
    auto running = run(QPointer<RfpController>(this),
                       [briefId](QPointer<RfpController> self) { return openSteps(self, briefId); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::openSteps(QPointer<RfpController> self, QString briefId) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    auto reading = api->detail(briefId);
    RfpDetail detail = co_await std::move(reading);
    if (!alive(self)) {
        co_return;
    }
    self->m_detail = std::move(detail);
    self->m_loaded = true;
}

void RfpController::back() {
    m_detail.reset();
    notify();
}

// ---- Sign-in -----------------------------------------------------------------------------------------

QCoro::Task<void> RfpController::sendCode(QString email) {
    auto running = run(QPointer<RfpController>(this),
                       [email](QPointer<RfpController> self) { return sendCodeSteps(self, email); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::sendCodeSteps(QPointer<RfpController> self, QString email) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    auto asking = api->requestCode(email);
    const QString challenge = co_await std::move(asking);
    if (alive(self)) {
        // Kept for verifyCode(), which cannot run without it.
        self->m_challenge = challenge;
    }
}

QCoro::Task<void> RfpController::verifyCode(QString code) {
    auto running = run(QPointer<RfpController>(this),
                       [code](QPointer<RfpController> self) { return verifySteps(self, code); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::verifySteps(QPointer<RfpController> self, QString code) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    if (!self->m_challenge) {
        throw std::runtime_error("No sign-in code was requested");
    }
    // The challenge is cleared further down, after success, so a mistyped code can be followed by
    // another try without requesting a new one.
    auto verifying = api->verify(*self->m_challenge, code);
    co_await std::move(verifying);
    // The answer to verify() is not used; the session, with its email, is read back through
    // restore().
    auto restoring = api->restore();
    const std::optional<RfpSession> session = co_await std::move(restoring);
    if (!alive(self)) {
        co_return;
    }
    if (!session) {
        // An accepted code without a session counts as unauthorized, and fail() then clears the
        // signed-in state.
        throw RfpFailure(QStringLiteral("auth"), 401);
    }
    self->m_email = session->email;
    self->m_signedIn = true;
    self->m_challenge.reset();
    // Shows the signed-in state before the list arrives. If the list then fails with something
    // other than 401 or 403, the user stays signed in.
    self->notify();
    auto listing = api->list();
    std::vector<RfpBrief> briefs = co_await std::move(listing);
    if (!alive(self)) {
        co_return;
    }
    self->m_briefs = std::move(briefs);
    self->m_loaded = true;
}

void RfpController::clearChallenge() {
    m_challenge.reset();
    notify();
}

QCoro::Task<void> RfpController::signOut() {
    auto running = run(QPointer<RfpController>(this), [](QPointer<RfpController> self) { return signOutSteps(self); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::signOutSteps(QPointer<RfpController> self) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    // Held back so that the local state is cleared even when the logout request fails; the rethrow
    // below lets run() report it. Draft and pending publication are not touched.
    std::exception_ptr failure;
    try {
        auto leaving = api->logout();
        co_await std::move(leaving);
    } catch (...) {
        failure = std::current_exception();
    }
    if (alive(self)) {
        self->m_signedIn = false;
        self->m_detail.reset();
        self->m_briefs.clear();
        self->m_challenge.reset();
        self->m_loaded = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// ---- Changes of the open request ---------------------------------------------------------------------

QCoro::Task<void> RfpController::mutate(Change change) {
    // A change needs an open brief that is up to date. Otherwise the call ends quietly, without
    // setting an error.
    if (!m_detail || !m_loaded) {
        co_return;
    }
    auto running = run(QPointer<RfpController>(this),
                       [change](QPointer<RfpController> self) { return mutateSteps(self, change); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::mutateSteps(QPointer<RfpController> self, Change change) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    // Checked again because run() notifies before the steps start, and a listener may have called
    // back() in answer.
    if (!self->m_detail) {
        co_return;
    }
    const QString briefId = self->m_detail->brief.id();
    auto changing = change(*api, briefId);
    co_await std::move(changing);
    // The change's own result is not used; detail and list are read anew. If that reading fails,
    // the change has still been made, and m_loaded goes false until a later load.
    auto reading = api->detail(briefId);
    RfpDetail detail = co_await std::move(reading);
    auto listing = api->list();
    std::vector<RfpBrief> briefs = co_await std::move(listing);
    if (!alive(self)) {
        co_return;
    }
    self->m_detail = std::move(detail);
    self->m_briefs = std::move(briefs);
    self->m_loaded = true;
}

// ---- Draft and publication ---------------------------------------------------------------------------

QCoro::Task<void> RfpController::saveDraft(boost::json::object draft) {
    // Saving a draft does not pass through run(): it works while another operation is busy, and
    // failures reach the caller as exceptions instead of m_error.
    if (!m_storageReady) {
        throw RfpFailure(QStringLiteral("storage"));
    }
    // While a publication is pending, the draft is frozen until it has been published or
    // discarded.
    if (m_pending || m_disposed) {
        co_return;
    }
    const QPointer<RfpController> self(this);
    const std::shared_ptr<RfpPrivateStore> store = m_store;
    auto writing = store->write(draftKey(), serialized(draft));
    co_await std::move(writing);
    if (alive(self)) {
        // Follows the write, so a failed write leaves the earlier draft in memory.
        self->m_draft = std::move(draft);
    }
}

QCoro::Task<bool> RfpController::publish(boost::json::object payload) {
    auto running = run(QPointer<RfpController>(this),
                       [payload](QPointer<RfpController> self) { return publishSteps(self, payload); });
    // False does not prove that nothing was published: the brief may have been accepted and a
    // later step, such as reading its detail, have failed.
    const bool completed = co_await std::move(running);
    co_return completed;
}

QCoro::Task<void> RfpController::publishSteps(QPointer<RfpController> self, boost::json::object payload) {
    const std::shared_ptr<RfpRepository> api = self->m_api;
    const std::shared_ptr<RfpPrivateStore> store = self->m_store;
    if (!self->m_storageReady) {
        throw RfpFailure(QStringLiteral("storage"));
    }
    if (!self->m_signedIn || !self->m_email) {
        throw RfpFailure(QStringLiteral("auth"), 401);
    }
    // A pending publication goes out under the email that created it; someone signed in with
    // another one gets "identity" until it is discarded.
    if (self->m_pending && self->m_pendingEmail != self->m_email) {
        throw RfpFailure(QStringLiteral("identity"));
    }
    // With a publication already pending, the payload passed in is ignored and the stored one is
    // sent again under its old clientRequestId.
    if (!self->m_pending) {
        boost::json::object copy = std::move(payload);
        copy["clientRequestId"] = self->m_newRequestId().toStdString();
        boost::json::object entry;
        entry["email"] = self->m_email->toStdString();
        entry["payload"] = copy;
        // Copied before the await so that the email kept in memory is the one written to the
        // store, even if m_email changes meanwhile.
        const QString email = *self->m_email;
        // Stored before sending: if the app stops or the answer is lost, the next start finds the
        // same payload and request id to repeat.
        auto writing = store->write(self->pendingKey(), serialized(entry));
        co_await std::move(writing);
        if (!alive(self)) {
            co_return;
        }
        self->m_pending = std::move(copy);
        self->m_pendingEmail = email;
    }
    const boost::json::object sent = *self->m_pending;
    const QString draftKey = self->draftKey();
    const QString pendingKey = self->pendingKey();
    auto publishing = api->publish(sent);
    RfpBrief brief = co_await std::move(publishing);
    if (!alive(self)) {
        co_return;
    }
    const QString id = brief.id();
    // A repeated publication may already be listed, so its old entry is removed first: publishing
    // b into a, b, c gives b, a, c.
    std::erase_if(self->m_briefs, [&id](const RfpBrief& listed) { return listed.id() == id; });
    self->m_briefs.insert(self->m_briefs.begin(), brief);
    self->m_detail = RfpDetail{brief, {}};
    // The detail set above is provisional, built from the brief alone. Changes stay blocked until
    // the full one is read at the end.
    self->m_loaded = false;
    // The draft goes before the pending entry. If this stops in between, the pending entry remains
    // and is repeated with its id; the other order could leave a draft that would be published
    // again under a new id.
    auto droppingDraft = store->remove(draftKey);
    co_await std::move(droppingDraft);
    if (!alive(self)) {
        co_return;
    }
    self->m_draft = boost::json::object();
    auto droppingPending = store->remove(pendingKey);
    co_await std::move(droppingPending);
    if (!alive(self)) {
        co_return;
    }
    self->m_pending.reset();
    self->m_pendingEmail.reset();
    // Shows the brief as published before its detail arrives; a failure from here on no longer
    // leaves anything pending.
    self->notify();
    auto reading = api->detail(id);
    RfpDetail detail = co_await std::move(reading);
    if (!alive(self)) {
        co_return;
    }
    self->m_detail = std::move(detail);
    self->m_loaded = true;
}

QCoro::Task<void> RfpController::discardPending() {
    auto running = run(QPointer<RfpController>(this), [](QPointer<RfpController> self) { return discardSteps(self); });
    co_await std::move(running);
}

QCoro::Task<void> RfpController::discardSteps(QPointer<RfpController> self) {
    const std::shared_ptr<RfpPrivateStore> store = self->m_store;
    // Removed from the store first: if that fails, the publication stays pending in memory too.
    // The draft is kept and can be edited again.
    auto removing = store->remove(self->pendingKey());
    co_await std::move(removing);
    if (alive(self)) {
        self->m_pending.reset();
        self->m_pendingEmail.reset();
    }
}

void RfpController::dispose() {
    if (m_disposed) {
        return;
    }
    // Set before closing, so that steps still waiting find the controller disposed and notify()
    // stays silent. A second call does nothing.
    m_disposed = true;
    m_api->close();
}
