// The ticket list's state.
#include "screens/help_desk/help_desk_list_state.h"

#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"

#include <QUrlQuery>

namespace {

// Holds what the ticket list page shows and turns its requests into page loads. Each action sets
// the chip and page first and then calls load(), which starts run() and notifies; run() waits for
// the answer, hands the outcome to m_paging and notifies again. area() and rows() are worked out
// from m_paging, m_list and the cached list whenever they are asked. Work that can outlast the
// object holds m_alive weakly and checks it before touching the state.
QString listCopy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

// Ignores case and outer spaces, so " Closed " finds closed. A word that is no chip's name gives
// nullopt, and the caller chooses what to do then.
std::optional<HelpDeskStatus> statusNamed(const QString& name) {
    for (const HelpDeskStatus status : HelpDeskListState::chips()) {
        if (help_desk_status::name(status) == name.trimmed().toLower()) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace

HelpDeskListState::HelpDeskListState() = default;
HelpDeskListState::~HelpDeskListState() = default;

// One static list, so the reference stays valid. Its order is the order of the chips on the page.
const std::vector<HelpDeskStatus>& HelpDeskListState::chips() {
    static const std::vector<HelpDeskStatus> all = {HelpDeskStatus::all, HelpDeskStatus::open, HelpDeskStatus::closed};
    return all;
}

QString HelpDeskListState::chipLabel(HelpDeskStatus status) {
    // The ticket's state words ("Open" as a state, not the verb of the shared copy table).
    const bool arabic = app_language::currentCode() == u"ar";
    switch (status) {
    case HelpDeskStatus::open:
        return arabic ? QStringLiteral("مفتوح") : QStringLiteral("Open");
    case HelpDeskStatus::closed:
        return arabic ? QStringLiteral("مغلق") : QStringLiteral("Closed");
    case HelpDeskStatus::all:
        break;
    }
    return arabic ? QStringLiteral("الكل") : QStringLiteral("All");
}

void HelpDeskListState::start() {
    // The handler and the coroutine hold this weakly; it expires with the state, and a late call
    // then stops before using `this`.
    std::weak_ptr<int> alive = m_alive;
    m_reloadEvent = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateHelpDeskList),
                                            [this, alive](const QVariant& value) {
                                                if (!alive.expired()) {
                                                    reloadFor(value.toString());
                                                }
                                            });
    // Loads without the busy flag, since the cached rows or the placeholder already fill the area.
    load(HelpDeskStatus::all, false);
}

void HelpDeskListState::load(HelpDeskStatus status, bool busy) {
    if (busy) {
        main::appStore().setLoading(true);
    }
    const std::uint64_t serial = m_paging.begin();
    // The task starts at once and runs on after its handle is dropped. The page is copied here, so
    // callers must set m_paging.page before load().
    QCoro::Task<void> loading = run(m_alive, this, serial, m_paging.page, help_desk_status::name(status), m_list);
    (void)loading;
    changed();
}

// Static, with its arguments by value: they live in the coroutine and survive the wait even if the
// state does not. The shared list also stays valid for the request.
QCoro::Task<void> HelpDeskListState::run(std::weak_ptr<int> alive, HelpDeskListState* self, std::uint64_t serial,
                                         int page, QString status, std::shared_ptr<rest_apis::HelpDeskList> list) {
    QString failure;
    bool lastPage = false;
    try {
        auto request = rest_apis::getHelpDeskList(page, status, list, [&lastPage](bool last) { lastPage = last; });
        co_await std::move(request);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    // Nothing of self may be read before this check, because the state may have been destroyed
    // during the wait.
    if (alive.expired()) {
        co_return;
    }
    self->m_paging.finish(serial, failure, lastPage);
    self->changed();
}

// Does not compare with the current chip, so tapping the lit one loads its first page again.
void HelpDeskListState::selectChip(HelpDeskStatus status) {
    m_selected = status;
    m_paging.page = 1;
    load(status, true);
}

void HelpDeskListState::refresh() {
    m_paging.page = 1;
    load(m_selected, false);
}

void HelpDeskListState::loadMore() {
    if (!m_paging.canLoadMore()) {
        return;
    }
    // Raised only after the check, since load() asks for whatever page stands here.
    ++m_paging.page;
    load(m_selected, true);
}

// Starts over from page 1, also when it was a later page that failed.
void HelpDeskListState::retry() {
    m_paging.page = 1;
    load(m_selected, true);
}

void HelpDeskListState::ticketSent() {
    selectChip(HelpDeskStatus::all);
}

void HelpDeskListState::reloadFor(const QString& status) {
    // The lit chip follows the rows shown (an unknown value keeps the chip and reloads it).
    m_selected = statusNamed(status).value_or(m_selected);
    m_paging.page = 1;
    load(m_selected, true);
}

// The order decides: a failure hides even rows already held, the cache counts only until the first
// answer, and from then on the loaded list alone tells empty from rows.
HelpDeskListState::Area HelpDeskListState::area() const {
    if (m_paging.failed) {
        return Area::failed;
    }
    if (!m_paging.answered) {
        const auto cache = rest_apis::cachedHelpDeskList();
        return cache && !cache->rows().empty() ? Area::rows : Area::placeholder;
    }
    return m_list->rows().empty() ? Area::empty : Area::rows;
}

const std::vector<HelpDeskListData>& HelpDeskListState::rows() const {
    // The same choice as in area(), so that Area::rows goes with the list that was found not
    // empty.
    if (!m_paging.answered) {
        if (const auto cache = rest_apis::cachedHelpDeskList()) {
            return cache->rows();
        }
    }
    return m_list->rows();
}

bool HelpDeskListState::canAdd() {
    return main::rolesAndPermissionStore().helpDeskAdd();
}

bool HelpDeskListState::canList() {
    return main::rolesAndPermissionStore().helpDeskList();
}

QString HelpDeskListState::emptyTitle() const {
    return listCopy(QStringLiteral("No support tickets yet"));
}

// For the closed chip the English parts join to "No records found for closed queries."
QString HelpDeskListState::emptyMessage() const {
    if (m_selected == HelpDeskStatus::open) {
        return listCopy(QStringLiteral("To submit your problems simply press add button and explain your concern"));
    }
    return listCopy(QStringLiteral("No records found for")) + QLatin1Char(' ') + chipLabel(m_selected).toLower() +
           QLatin1Char(' ') + listCopy(QStringLiteral("queries."));
}

bool HelpDeskListState::emptyOffersAdd() const {
    return m_selected == HelpDeskStatus::open && canAdd();
}

QUrl HelpDeskListState::supportChatLink() {
    QString digits;
    for (const QChar character : main::appConfigurationStore().helplineNumber()) {
        // Keeps only 0 to 9: "+1 (23) 45" becomes "12345". Digits of other scripts are dropped as
        // well.
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            digits.append(character);
        }
    }
    QUrl link(QStringLiteral("https://wa.me/") + digits);
    QUrlQuery query;
    // The greeting is encoded beforehand, so its spaces and comma travel as %20 and %2C; the
    // strict mode below then takes the query as already encoded.
    query.addQueryItem(QStringLiteral("text"),
                       QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Hi ZELTO support, I need help with my account."))));
    link.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return link;
}

// The caller has to keep the returned subscription for as long as it wants to be told.
platform::Subscription HelpDeskListState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void HelpDeskListState::changed() {
    m_listeners.notify();
}
