// One ticket's page state.
#include "screens/help_desk/help_desk_detail_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "utils/event_bus.h"

namespace {

// Drives one ticket's page. Loading, replying and closing run as static coroutines that get a raw
// self and a weak_ptr to m_alive; after an await they check that pointer before touching self, as
// the page may be gone. Loads go through m_paging, which hands out a serial at the start and gets
// it back with the result. A sent reply and a closed ticket both return to page 1 and load again,
// and changed() tells the listeners.
QString detailCopy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

}  // namespace

HelpDeskDetailState::HelpDeskDetailState(HelpDeskListData ticket, Hooks hooks)
    : m_ticket(std::move(ticket)), m_hooks(std::move(hooks)) {}

// Destroying m_alive expires the weak_ptr of a coroutine that is still waiting, which is how it
// learns that self is gone.
HelpDeskDetailState::~HelpDeskDetailState() = default;

// The constructor requests nothing; the first page is fetched from here, without the busy flag.
void HelpDeskDetailState::start() {
    load(false);
}

void HelpDeskDetailState::load(bool busy) {
    if (busy) {
        main::appStore().setLoading(true);
    }
    const std::uint64_t serial = m_paging.begin();
    // The list goes in as a shared_ptr copy, so a request that outlasts this object still has a
    // live list to work on. Dropping the Task does not cancel the coroutine.
    QCoro::Task<void> loading = run(m_alive, this, serial, m_paging.page, m_list);
    (void)loading;
    changed();
}

QCoro::Task<void> HelpDeskDetailState::run(std::weak_ptr<int> alive, HelpDeskDetailState* self, std::uint64_t serial,
                                           int page, std::shared_ptr<rest_apis::HelpDeskActivityList> list) {
    QString failure;
    bool lastPage = false;
    QString status;
    try {
        auto request = rest_apis::getHelpDeskDetail(self->ticketNumber(), page, list,
                                                    [&lastPage, &status](bool last, const QString& answered) {
                                                        // Both locals are captured by reference; they live
                                                        // in the coroutine frame, which stays in place while
                                                        // the request is awaited.
                                                        lastPage = last;
                                                        status = answered;
                                                    });
        co_await std::move(request);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    // A failed load, or one that finish() turns down, leaves the earlier status standing.
    if (self->m_paging.finish(serial, failure, lastPage) && failure.isEmpty()) {
        self->m_status = status;
    }
    self->changed();
}

void HelpDeskDetailState::refresh() {
    m_paging.page = 1;
    load(true);
}

void HelpDeskDetailState::loadMore() {
    if (!m_paging.canLoadMore()) {
        return;
    }
    // load() reads m_paging.page, so the step comes first: from page 1 this requests page 2.
    ++m_paging.page;
    load(true);
}

HelpDeskDetailState::Area HelpDeskDetailState::area() const {
    if (m_paging.failed) {
        return Area::failed;
    }
    return m_paging.answered ? Area::activities : Area::loading;
}

bool HelpDeskDetailState::canAct() const {
    return !help_desk_status::isClosedLike(m_status);
}

bool HelpDeskDetailState::showsNote() const {
    return canAct() && !help_desk_status::isClosedLike(m_ticket.status.value_or(QString()));
}

void HelpDeskDetailState::openReply() {
    m_composing = true;
    m_replyError.clear();
    changed();
}

void HelpDeskDetailState::closeReply() {
    m_composing = false;
    m_replyError.clear();
    changed();
}

QCoro::Task<bool> HelpDeskDetailState::sendReply(QString text, QStringList files) {
    return reply(m_alive, this, std::move(text), std::move(files));
}

QCoro::Task<bool> HelpDeskDetailState::reply(std::weak_ptr<int> alive, HelpDeskDetailState* self, QString text,
                                             QStringList files) {
    // A second send while one is under way returns false without a message and leaves the first
    // alone.
    if (self->m_sending) {
        co_return false;
    }
    if (text.trimmed().isEmpty()) {
        self->m_replyError = detailCopy(QStringLiteral("This field is required"));
        self->changed();
        co_return false;
    }
    self->m_replyError.clear();
    // Remote addresses are never sent back.
    QStringList local;
    for (const QString& file : files) {
        if (!file.contains(QLatin1String("http"))) {
            local.append(file);
        }
    }
    self->m_sending = true;
    self->changed();
    auto sending = rest_apis::saveHelpDeskActivity(self->ticketNumber(), local, text);
    const rest_apis::HelpDeskReplyOutcome outcome = co_await std::move(sending);
    // The caller still gets the real outcome when the page has gone, but self is not read.
    if (alive.expired()) {
        co_return outcome.sent;
    }
    // Cleared ahead of both outcomes, so a refused reply can be sent again from the form, which is
    // still open.
    self->m_sending = false;
    if (!outcome.sent) {
        self->toast(outcome.message.isEmpty() ? detailCopy(QStringLiteral("Your reply could not be sent. Please try again."))
                                              : outcome.message,
                    true);
        self->changed();
        co_return false;
    }
    if (!outcome.message.isEmpty()) {
        self->toast(outcome.message, false);
    }
    self->m_composing = false;
    self->m_paging.page = 1;
    self->load(false);
    co_return true;
}

QCoro::Task<void> HelpDeskDetailState::closeTicket() {
    return close(m_alive, this);
}

QCoro::Task<void> HelpDeskDetailState::close(std::weak_ptr<int> alive, HelpDeskDetailState* self) {
    if (self->m_hooks.confirmClose) {
        auto asking = self->m_hooks.confirmClose();
        const bool accepted = co_await std::move(asking);
        if (alive.expired() || !accepted) {
            co_return;
        }
    }
    AppStore& store = main::appStore();
    store.setLoading(true);
    QString message;
    bool closed = false;
    try {
        auto closing = rest_apis::helpDeskClosed(self->ticketNumber());
        const BaseResponseModel answer = co_await std::move(closing);
        message = answer.message.value_or(QString());
        closed = true;
    } catch (const std::exception& error) {
        message = main::services()->errorText(error);
    }
    // Comes before the alive check because the store belongs to the whole app: leaving the page
    // during the request must not leave the busy flag on.
    store.setLoading(false);
    if (alive.expired()) {
        co_return;
    }
    self->toast(message, !closed);
    if (!closed) {
        co_return;
    }
    appEventBus().emitEvent(QString::fromLatin1(app_events::kLiveStreamUpdateHelpDeskList), QStringLiteral("open"));
    // Set ahead of the reload, so canAct() judges "closed" without waiting for the answer; if the
    // reload fails, this value stays.
    self->m_status = QStringLiteral("closed");
    self->m_paging.page = 1;
    self->load(false);
}

void HelpDeskDetailState::toast(const QString& message, bool error) const {
    if (m_hooks.toast && !message.isEmpty()) {
        m_hooks.toast(message, error);
    }
}

platform::Subscription HelpDeskDetailState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void HelpDeskDetailState::changed() {
    m_listeners.notify();
}
