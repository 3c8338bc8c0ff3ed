// The RFP workspace's state.
#include "screens/rfp/rfp_workspace_state.h"

#include "models/rfp/rfp_models.h"
#include "networks/rfp/rfp_api.h"
#include "services/rfp/rfp_controller.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace rfp_workspace {

bool validEmail(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"));
    return pattern.match(text.trimmed()).hasMatch();
}

// Without Unicode properties "\d" matches ASCII digits only, so digits of another script count
// only once rfpAsciiNumber has folded them. Five or seven digits fail.
bool validCode(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\d{6}$"));
    return pattern.match(rfp_values::rfpAsciiNumber(text)).hasMatch();
}

// Only the open count depends on the time; proposals and shortlisted are summed over every brief
// whatever its status. An open brief with 3 responses and a closed one with 2 give open 1,
// proposals 5.
Counts countsOf(const std::vector<RfpBrief>& briefs, const QDateTime& now) {
    Counts counts;
    for (const RfpBrief& brief : briefs) {
        counts.open += brief.statusAt(now) == QLatin1String("open") ? 1 : 0;
        counts.proposals += brief.responseCount();
        counts.shortlisted += brief.shortlistCount();
    }
    return counts;
}

// The result points into `briefs`, so it is valid only while that vector lives and is not changed.
// A filter that matches no status gives an empty list.
std::vector<const RfpBrief*> visible(const std::vector<RfpBrief>& briefs, const QString& filter, const QDateTime& now) {
    std::vector<const RfpBrief*> shown;
    for (const RfpBrief& brief : briefs) {
        if (filter == QLatin1String("all") || brief.statusAt(now) == filter) {
            shown.push_back(&brief);
        }
    }
    return shown;
}

// The pointers refer to elements of `replies` and must not outlive them or survive a change to
// that vector.
std::vector<const RfpReply*> visibleReplies(const std::vector<RfpReply>& replies, bool shortlistedOnly) {
    std::vector<const RfpReply*> shown;
    for (const RfpReply& reply : replies) {
        if (!shortlistedOnly || reply.shortlisted()) {
            shown.push_back(&reply);
        }
    }
    return shown;
}

QString avatarLetter(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Q");
    }
    // Cutting at a grapheme boundary keeps a surrogate pair or a letter with combining marks
    // whole, where taking one QChar could split it. The boundary is an index in UTF-16 units,
    // which is what left() expects; the fallback of 1 covers a missing boundary.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    const qsizetype end = graphemes.toNextBoundary();
    return trimmed.left(end > 0 ? end : 1).toUpper();
}

}  // namespace rfp_workspace

RfpWorkspaceState::RfpWorkspaceState(QString account, QString email, Hooks hooks, RfpCopy copy, QObject* parent)
    : QObject(parent), m_account(std::move(account)), m_email(std::move(email)), m_hooks(std::move(hooks)), m_copy(copy) {
    // Gaps in the hooks are filled in this order because the default client is built on the store,
    // and the controller then shares both. The controller is a child of this object, and its
    // changed signal is passed on as this object's own.
    if (!m_hooks.store) {
        m_hooks.store = std::make_shared<RfpSecureStore>();
    }
    if (!m_hooks.api) {
        m_hooks.api = std::make_shared<ZeltoRfpApi>(m_account, m_hooks.currentAccount, m_hooks.store);
    }
    m_controller = new RfpController(m_account, m_hooks.api, m_hooks.store, {}, this);
    connect(m_controller, &RfpController::changed, this, &RfpWorkspaceState::changed);
}

// The controller is still alive in this body, since QObject deletes its children only afterwards.
// An owner that has already called dispose() causes a second call here, so disposing has to stay
// repeatable.
RfpWorkspaceState::~RfpWorkspaceState() {
    dispose();
}

void RfpWorkspaceState::start() {
    if (m_started) {
        return;
    }
    // Set before the controller starts, so a call that comes back in through one of its signals
    // returns at once.
    m_started = true;
    (void)m_controller->start();
    startTimer();
}

void RfpWorkspaceState::dispose() {
    m_timer.cancel();
    m_controller->dispose();
}

// Keeps at most one timer pending: a call while one is running changes nothing. The disposed check
// stops a late tick or foreground notice from arming it again after dispose().
void RfpWorkspaceState::startTimer() {
    if (m_timer.isPending() || m_controller->disposed()) {
        return;
    }
    // The callback holds a guarded pointer, so it does nothing if it fires after the state is
    // destroyed.
    const QPointer<RfpWorkspaceState> self(this);
    m_timer = appClock().singleShot(rfp_workspace::kRefreshEvery, [self] {
        if (self) {
            self->tick();
        }
    });
}

// Each tick arms the next one, and the cancel comes first because a direct call may find a timer
// still pending, which startTimer() would otherwise leave on its old schedule. The signal goes out
// even when no refresh follows, since the open count and the filtered list depend on the current
// time.
void RfpWorkspaceState::tick() {
    m_timer.cancel();
    Q_EMIT changed();
    if (m_controller->signedIn() && !m_controller->busy() && !m_composing) {
        (void)m_controller->refresh();
    }
    startTimer();
}

// Repeated foreground notices do not stack timers, because startTimer() leaves a pending one
// alone. When signed in, invalidation comes before the new refresh; on leaving the foreground it
// happens whether signed in or not.
void RfpWorkspaceState::setForeground(bool foreground) {
    if (foreground) {
        startTimer();
        if (m_controller->signedIn()) {
            m_controller->invalidate();
            (void)m_controller->refresh();
        }
        return;
    }
    m_timer.cancel();
    m_controller->invalidate();
}

// The work runs in a static coroutine that holds a QPointer, because the state can be destroyed
// while a request is suspended. Code after a co_await there must check `self` before touching
// members; the other asynchronous steps follow the same pattern.
QCoro::Task<void> RfpWorkspaceState::submit() {
    auto steps = submitSteps(QPointer<RfpWorkspaceState>(this));
    co_await std::move(steps);
}

QCoro::Task<void> RfpWorkspaceState::submitSteps(QPointer<RfpWorkspaceState> self) {
    RfpController& controller = *self->m_controller;
    if (controller.busy()) {
        co_return;
    }
    // A challenge held by the controller decides the step: without one the button sends a code to
    // the e-mail, with one it checks the code.
    if (!controller.challenge()) {
        const bool valid = rfp_workspace::validEmail(self->m_email);
        // A valid field also clears its earlier error, and the signal precedes the request so the
        // view drops the message without waiting for the reply.
        self->m_emailError = valid ? std::nullopt : std::optional<QString>(self->m_copy.pick("Enter a valid email", "أدخل بريداً صالحاً"));
        Q_EMIT self->changed();
        if (valid) {
            auto sending = controller.sendCode(self->m_email.trimmed());
            co_await std::move(sending);
        }
        co_return;
    }
    const bool valid = rfp_workspace::validCode(self->m_code);
    self->m_codeError = valid ? std::nullopt : std::optional<QString>(self->m_copy.pick("Enter all 6 digits", "أدخل الأرقام الستة"));
    Q_EMIT self->changed();
    if (valid) {
        // Sends the folded digits, the same form validCode() has just checked, while the field
        // keeps what was typed.
        auto verifying = controller.verifyCode(rfp_values::rfpAsciiNumber(self->m_code));
        co_await std::move(verifying);
        // `self` is tested first because the controller is destroyed along with the state, which
        // would leave the reference dangling. If verification did not sign in, the code stays in
        // the field for correction.
        if (self && controller.signedIn()) {
            self->m_code.clear();
        }
    }
}

// Ignored while a request is running. The typed e-mail is kept for editing, and nothing is emitted
// here, so a redraw depends on the controller's own signal.
void RfpWorkspaceState::anotherEmail() {
    if (m_controller->busy()) {
        return;
    }
    m_code.clear();
    m_codeError.reset();
    m_controller->clearChallenge();
}

QCoro::Task<void> RfpWorkspaceState::disconnect() {
    auto steps = disconnectSteps(QPointer<RfpWorkspaceState>(this));
    co_await std::move(steps);
}

QCoro::Task<void> RfpWorkspaceState::disconnectSteps(QPointer<RfpWorkspaceState> self) {
    if (!self->m_controller->signedIn() || self->m_controller->busy()) {
        co_return;
    }
    const RfpCopy copy = self->m_copy;
    // Without a confirm hook the sign-out goes ahead unasked.
    bool confirmed = true;
    if (self->m_hooks.confirm) {
        auto asking = self->m_hooks.confirm(copy.pick("Disconnect RFP?", "إنهاء التحقق؟"),
                                            copy.pick("Your published requests stay available after you verify again.",
                                                      "تبقى طلباتك المنشورة متاحة بعد التحقق مجدداً."),
                                            copy.pick("Disconnect", "إنهاء التحقق"));
        confirmed = co_await std::move(asking);
    }
    // The dialog can outlast the state, so `self` is checked before the answer is acted on.
    if (!self || !confirmed) {
        co_return;
    }
    auto leaving = self->m_controller->signOut();
    co_await std::move(leaving);
}

// Only the names in kFilters are accepted; an unknown name or the current filter changes nothing
// and emits nothing.
void RfpWorkspaceState::setFilter(const QString& filter) {
    for (const char* known : rfp_workspace::kFilters) {
        if (filter == QLatin1String(known) && filter != m_filter) {
            m_filter = filter;
            Q_EMIT changed();
        }
    }
}

// The order sets the priority: a pending publication wins over a draft, and a draft over a new
// request.
QString RfpWorkspaceState::newButtonLabel() const {
    if (m_controller->pending()) {
        return m_copy.pick("Resume publication", "متابعة النشر");
    }
    if (!m_controller->draft().empty()) {
        return m_copy.pick("Continue draft", "متابعة المسودة");
    }
    return m_copy.newRequest();
}

bool RfpWorkspaceState::canCompose() const {
    return !m_controller->busy() && m_controller->storageReady() && !m_composing;
}

QCoro::Task<void> RfpWorkspaceState::compose() {
    auto steps = composeSteps(QPointer<RfpWorkspaceState>(this));
    co_await std::move(steps);
}

QCoro::Task<void> RfpWorkspaceState::composeSteps(QPointer<RfpWorkspaceState> self) {
    if (!self->canCompose() || !self->m_hooks.compose) {
        co_return;
    }
    // Raised before the composer opens, so tick() skips its refresh and canCompose() refuses a
    // second composer until this one closes.
    self->m_composing = true;
    Q_EMIT self->changed();
    auto composing = self->m_hooks.compose(*self->m_controller);
    co_await std::move(composing);
    if (self) {
        self->m_composing = false;
        Q_EMIT self->changed();
    }
}

void RfpWorkspaceState::setShortlistedOnly(bool on) {
    if (on != m_shortlistedOnly) {
        m_shortlistedOnly = on;
        Q_EMIT changed();
    }
}

// Shared gate of the request changes below: each returns silently while the controller is busy or
// has not loaded.
bool RfpWorkspaceState::actionsAllowed() const {
    return !m_controller->busy() && m_controller->loaded();
}

// Keeps "unknown" apart from "not shortlisted": nullopt means no detail is open or the reply is
// not in it, and callers must not read that as false.
std::optional<bool> RfpWorkspaceState::shortlistedOf(const QString& replyId) const {
    if (!m_controller->detail()) {
        return std::nullopt;
    }
    for (const RfpReply& reply : m_controller->detail()->responses) {
        if (reply.id() == replyId) {
            return reply.shortlisted();
        }
    }
    return std::nullopt;
}

// Asks first, then hands `change` to the controller, which supplies the repository and the request
// id when it runs it. With no confirm hook the change runs directly; a refusal or a destroyed
// state ends it without a request.
QCoro::Task<void> RfpWorkspaceState::askThenMutate(QPointer<RfpWorkspaceState> self, QString title, QString message,
                                                   QString confirm, std::function<QCoro::Task<void>(RfpRepository&, QString)> change) {
    bool confirmed = true;
    if (self->m_hooks.confirm) {
        auto asking = self->m_hooks.confirm(std::move(title), std::move(message), std::move(confirm));
        confirmed = co_await std::move(asking);
    }
    if (!self || !confirmed) {
        co_return;
    }
    auto changing = self->m_controller->mutate(std::move(change));
    co_await std::move(changing);
}

QCoro::Task<void> RfpWorkspaceState::extend() {
    if (!actionsAllowed() || !m_controller->detail() || !m_controller->detail()->brief.canExtendAt(now())) {
        co_return;
    }
    auto steps = askThenMutate(
        QPointer<RfpWorkspaceState>(this), m_copy.pick("Extend the response window?", "تمديد مدة الرد؟"),
        m_copy.pick("The deadline becomes 48 hours after original publication. This is available once, before shortlisting or rating a proposal good fit.",
                    "يصبح الموعد النهائي بعد 48 ساعة من النشر الأصلي. يتاح ذلك مرة واحدة قبل اختيار مقترح أو تقييمه مناسباً."),
        m_copy.pick("Extend once", "تمديد مرة واحدة"), [](RfpRepository& api, QString id) { return api.extend(id); });
    co_await std::move(steps);
}

QCoro::Task<void> RfpWorkspaceState::closeOrReopen() {
    if (!actionsAllowed() || !m_controller->detail()) {
        co_return;
    }
    // This reference points into the controller's detail and is read only before the first
    // co_await; do not carry it past one, as the detail may be replaced meanwhile.
    const RfpBrief& brief = m_controller->detail()->brief;
    const QPointer<RfpWorkspaceState> self(this);
    if (brief.statusAt(now()) == QLatin1String("open")) {
        auto steps = askThenMutate(self, m_copy.pick("Close this request?", "إغلاق الطلب؟"),
                                   m_copy.pick("New proposals will stop. Existing proposals remain available.",
                                               "ستتوقف المقترحات الجديدة وتبقى المقترحات الحالية متاحة."),
                                   m_copy.pick("Close request", "إغلاق الطلب"),
                                   [](RfpRepository& api, QString id) { return api.status(id, QStringLiteral("closed")); });
        co_await std::move(steps);
    } else if (brief.canReopen(now())) {
        auto steps = askThenMutate(self, m_copy.pick("Reopen this request?", "إعادة فتح الطلب؟"),
                                   m_copy.pick("The original deadline stays unchanged.", "يبقى الموعد النهائي الأصلي كما هو."),
                                   m_copy.pick("Reopen", "إعادة الفتح"),
                                   [](RfpRepository& api, QString id) { return api.status(id, QStringLiteral("open")); });
        co_await std::move(steps);
    }
}

// Runs without a confirmation. An absent rating is passed on as it is.
QCoro::Task<void> RfpWorkspaceState::rate(QString replyId, std::optional<QString> rating) {
    if (!actionsAllowed()) {
        co_return;
    }
    auto changing = m_controller->mutate([replyId, rating](RfpRepository& api, QString id) { return api.rate(id, replyId, rating); });
    co_await std::move(changing);
}

QCoro::Task<void> RfpWorkspaceState::toggleShortlist(QString replyId) {
    const std::optional<bool> shortlisted = shortlistedOf(replyId);
    if (!actionsAllowed() || !shortlisted) {
        co_return;
    }
    // The target value is fixed from the reply as now shown, so the request states the wanted
    // result rather than "flip": a reply shown as not shortlisted sends true.
    const bool next = !*shortlisted;
    auto changing = m_controller->mutate([replyId, next](RfpRepository& api, QString id) { return api.shortlist(id, replyId, next, false); });
    co_await std::move(changing);
}

QCoro::Task<void> RfpWorkspaceState::callIntention(QString replyId) {
    // Comparing with an engaged true rejects both a reply that is not shortlisted and one that is
    // not in the detail.
    if (!actionsAllowed() || shortlistedOf(replyId) != std::optional<bool>(true)) {
        co_return;
    }
    auto steps = askThenMutate(QPointer<RfpWorkspaceState>(this), m_copy.pick("Send call intention?", "إرسال إشعار نية الاتصال؟"),
                               m_copy.pick("This sends the QOVA an in-app notice that you plan to call.",
                                           "يُرسل إشعاراً داخل التطبيق لممثل QOVA بأنك تنوي الاتصال."),
                               m_copy.pick("Notify QOVA", "إشعار QOVA"),
                               [replyId](RfpRepository& api, QString id) { return api.shortlist(id, replyId, true, true); });
    co_await std::move(steps);
}

// Needs a well-formed project id and an installed hook, otherwise nothing opens. It is not held
// back by a busy controller, since it changes no request.
QCoro::Task<void> RfpWorkspaceState::viewProject(QString projectId) {
    if (!rfp_values::isProjectId(projectId) || !m_hooks.openProject) {
        co_return;
    }
    auto opening = m_hooks.openProject(m_account, projectId);
    co_await std::move(opening);
}
