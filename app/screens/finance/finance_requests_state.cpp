// The finance requests list and details states.
#include "screens/finance/finance_requests_state.h"

#include "locale/main.h"
#include "ui/presentation/design_context.h"
#include "store/store_services.h"

#include <array>

namespace finance_labels {

// Holds the finance request labels and the two states behind the list and the details views. Both
// states work alike: a public call marks the state as busy and starts a static coroutine, which
// awaits the request, writes the result back and notifies the listeners. The coroutine carries a
// weak pointer to m_alive and checks it after the wait, so an answer that arrives after the
// state's destruction touches nothing. The list allows one load at a time, whereas the details
// allow overlapping requests and keep only the newest.
QString statusLabel(const QString& status, bool arabic) {
    struct Label {
        const char* key;
        const char* english;
        const char* arabic;
    };
    static const std::array<Label, 8> kLabels{{{"pending", "Pending", "قيد الانتظار"},
                                               {"in_review", "In Review", "قيد المراجعة"},
                                               {"needs_docs", "Needs Docs", "يحتاج لوثائق"},
                                               {"approved", "Approved", "معتمد"},
                                               {"pending_payment", "Pending Payment", "دفع معلق"},
                                               {"paid", "Paid", "تم الدفع"},
                                               {"rejected", "Rejected", "مرفوض"},
                                               {"cancelled", "Cancel", "إلغاء"}}};
    // A linear search by exact, case-sensitive key. A status without an entry is returned
    // unchanged, so a new one shows up as its raw key until it gets a row above.
    for (const Label& label : kLabels) {
        if (status == QLatin1String(label.key)) {
            return QString::fromUtf8(arabic ? label.arabic : label.english);
        }
    }
    return status;
}

// Theme colours are looked up on each call and follow a theme change; the four fixed ones are the
// same in every theme. Callers that store the result must ask again after a change.
QColor listStatusColor(const QString& status) {
    const AppTheme& theme = design::theme();
    if (status == u"pending") {
        return theme.tokens.info;
    }
    if (status == u"approved" || status == u"paid") {
        return theme.tokens.success;
    }
    if (status == u"rejected") {
        return theme.palette.danger;
    }
    static const std::array<std::pair<const char*, QRgb>, 4> kFixed{{{"in_review", 0xFF009688},
                                                                      {"needs_docs", 0xFFFF9800},
                                                                      {"pending_payment", 0xFFFFC107},
                                                                      {"cancelled", 0xFFFF5252}}};
    for (const auto& [key, colour] : kFixed) {
        if (status == QLatin1String(key)) {
            return QColor::fromRgba(colour);
        }
    }
    return theme.palette.textPrimary;
}

// Built once and shared by reference. The empty string in front stands for no filter, and
// filterLabel() relies on that to show "All".
const QStringList& filters() {
    static const QStringList all = QStringList{QString()} + finance_status::vocabulary();
    return all;
}

QString filterLabel(const QString& filter, bool arabic) {
    if (filter.isEmpty()) {
        return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
    }
    return statusLabel(filter, arabic);
}

// The text "null" counts as missing too, so it does not reach the page as a date.
QString timelineText(const std::optional<QString>& date) {
    return !date || date->isEmpty() || *date == u"null" ? QStringLiteral("-") : *date;
}

std::optional<QString> shownNotes(const std::optional<QString>& notes) {
    if (!notes || notes->isEmpty() || *notes == u"null") {
        return std::nullopt;
    }
    return notes;
}

QString developerAndProject(const FinanceRequestModel& request) {
    return request.developerName.value_or(QStringLiteral("-")) + QStringLiteral(" \u2022 ") +
           request.projectName.value_or(QStringLiteral("-"));
}

}  // namespace finance_labels

namespace {

// The default looks up the services when an error occurs, not when the state is constructed.
FinanceRequestsState::ErrorText sessionErrorText(FinanceRequestsState::ErrorText given) {
    if (given) {
        return given;
    }
    return [](const std::exception& error) { return main::services()->errorText(error); };
}

}  // namespace

FinanceRequestsState::FinanceRequestsState(Loader loader, ErrorText errorText)
    : m_loader(loader ? std::move(loader)
                      : Loader([](int page, std::function<void(bool)> lastPage,
                                  std::shared_ptr<rest_apis::FinanceRequestPages> list, QString status) {
                            return rest_apis::getMyFinanceRequests(page, std::move(lastPage), std::move(list),
                                                                   std::move(status));
                        })),
      m_errorText(sessionErrorText(std::move(errorText))) {}

FinanceRequestsState::~FinanceRequestsState() = default;

// Returning during a load keeps the shared list from being emptied while a request is filling it.
// m_isLastPage must be cleared before load(), which would otherwise return at once. The filter is
// left alone, and load() clears the old error.
void FinanceRequestsState::loadFirst() {
    if (m_isLoading) {
        return;
    }
    m_page = 1;
    m_isLastPage = false;
    // A new generation: a late page of the earlier one is dropped.
    m_list->reset();
    changed();
    load();
}

// m_isLoading is set before the listeners hear of it, so a listener that calls load() again is
// turned away. The coroutine goes on after its task object is dropped.
void FinanceRequestsState::load() {
    if (m_isLastPage || m_isLoading) {
        return;
    }
    m_isLoading = true;
    m_loadError.reset();
    changed();
    QCoro::Task<void> loading = run(m_alive, this, m_loader, m_page, m_statusFilter, m_list);
    (void)loading;
}

// Static, with its parameters taken by value, so that the loader, the filter and the list live in
// the coroutine's own frame even if the state is destroyed during the wait. The rows returned by
// the loader are not used here; items() reads the shared list handed to it.
QCoro::Task<void> FinanceRequestsState::run(std::weak_ptr<int> alive, FinanceRequestsState* self, Loader loader,
                                            int page, QString status,
                                            std::shared_ptr<rest_apis::FinanceRequestPages> list) {
    std::optional<QString> failure;
    bool lastPage = false;
    bool told = false;
    try {
        auto request = loader(page, [&lastPage, &told](bool last) {
            lastPage = last;
            told = true;
        }, list, status);
        co_await std::move(request);
    } catch (const std::exception& error) {
        // The error text is reached through self, so it may be asked for only while the state
        // exists.
        if (!alive.expired()) {
            failure = self->m_errorText(error);
        }
    }
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        self->m_loadError = failure;
    } else {
        // The page number advances only on success. If page 3 fails it stays 3 and Reload asks for
        // page 3 again; once that succeeds, the next load asks for 4.
        ++self->m_page;
        // A loader that never reports a last page leaves the flag as it was, so loading can
        // continue.
        if (told) {
            self->m_isLastPage = lastPage;
        }
    }
    self->m_isLoading = false;
    self->changed();
}

// The filter is stored before loadFirst(), because load() passes the stored value to the request.
void FinanceRequestsState::setFilter(const QString& status) {
    if (m_isLoading || status == m_statusFilter) {
        return;
    }
    m_statusFilter = status;
    loadFirst();
}

// After a failure scrolling loads nothing more, which avoids a new request at each scroll step; an
// explicit load() clears the error and lets it resume.
void FinanceRequestsState::scrolled(int offset, int remainingBelow) {
    if (offset > 0 && remainingBelow < 200 && !m_loadError) {
        load();
    }
}

// The order decides: loading hides an old error, and an error comes before "empty", so a failed
// first page is not presented as having no requests.
FinanceRequestsState::Footer FinanceRequestsState::footer() const {
    if (m_isLoading) {
        return Footer::spinner;
    }
    if (m_loadError) {
        return Footer::error;
    }
    return items().empty() ? Footer::empty : Footer::none;
}

platform::Subscription FinanceRequestsState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void FinanceRequestsState::changed() {
    m_listeners.notify();
}

// Sends nothing yet; the phase stays waiting until refresh() is called and answered.
FinanceRequestDetailsState::FinanceRequestDetailsState(std::int64_t requestId, Fetch fetch, ErrorText errorText)
    : m_requestId(requestId),
      m_fetch(fetch ? std::move(fetch) : Fetch([](std::int64_t id) { return rest_apis::getFinanceRequestById(id); })),
      m_errorText(sessionErrorText(std::move(errorText))) {}

FinanceRequestDetailsState::~FinanceRequestDetailsState() = default;

// Unlike the list, this may be called while a request runs: each call takes a new generation,
// which makes the earlier one obsolete.
void FinanceRequestDetailsState::refresh() {
    m_running = true;
    QCoro::Task<void> loading = run(m_alive, this, m_fetch, ++m_generation);
    (void)loading;
    m_listeners.notify();
}

// m_requestId is read before the first suspension, while refresh() is still on the stack. With two
// refreshes, generation 1 no longer equals the current 2 and is dropped, and m_running stays true
// until 2 finishes.
QCoro::Task<void> FinanceRequestDetailsState::run(std::weak_ptr<int> alive, FinanceRequestDetailsState* self,
                                                  Fetch fetch, std::uint64_t generation) {
    std::optional<FinanceRequestModel> answer;
    QString failure;
    try {
        auto request = fetch(self->m_requestId);
        answer = co_await std::move(request);
    } catch (const std::exception& error) {
        if (!alive.expired()) {
            failure = self->m_errorText(error);
        }
    }
    if (alive.expired() || generation != self->m_generation) {
        co_return;
    }
    self->m_running = false;
    if (answer) {
        self->m_request = std::move(answer);
        self->m_phase = Phase::answered;
    } else {
        // m_request is not cleared, so an earlier answer remains available next to the failure.
        self->m_failure = failure;
        self->m_phase = Phase::failed;
    }
    self->m_listeners.notify();
}

platform::Subscription FinanceRequestDetailsState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}
