// State of the notifications page.
#include "screens/notifications/notification_screen_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"

#include <boost/json/serialize.hpp>

#include <QSet>

namespace {

const std::vector<NotificationData>& emptyList() {
    static const std::vector<NotificationData> list;
    return list;
}

QString idText(const boost::json::value& id) {
    if (id.is_string()) {
        return QString::fromUtf8(id.get_string().data(), static_cast<qsizetype>(id.get_string().size()));
    }
    return QString::fromStdString(boost::json::serialize(id));
}

}  // namespace

NotificationScreenState::NotificationScreenState() = default;

NotificationScreenState::~NotificationScreenState() {
    m_markAllEvent.unsubscribe();
}

void NotificationScreenState::start() {
    m_markAllEvent = appEventBus().subscribe(QString::fromLatin1(app_events::kLiveStreamUpdateNotifications),
                                             [this](const QVariant&) { markAllRead(); });
    init();
}

void NotificationScreenState::init(const QString& type) {
    m_phase = Phase::pending;
    m_failure.clear();
    const std::uint64_t serial = ++m_serial;
    rest_apis::startDetached(run(m_alive, this, serial, type, m_list), "Notification list");
    changed();
}

void NotificationScreenState::refresh() {
    main::appStore().setLoading(true);
    init();
}

void NotificationScreenState::markAllRead() {
    main::appStore().setLoading(true);
    init(QStringLiteral("markas_read"));
}

void NotificationScreenState::retry() {
    main::appStore().setLoading(true);
    init();
}

const std::vector<NotificationData>& NotificationScreenState::shown() const {
    if (m_answered) {
        return m_all;
    }
    if (const auto cache = rest_apis::cachedNotificationList()) {
        return *cache;
    }
    return emptyList();
}

bool NotificationScreenState::showsLoader() const {
    return m_phase == Phase::pending && !m_answered && !rest_apis::cachedNotificationList();
}

std::vector<const NotificationData*> NotificationScreenState::rowsFor(NotifTab tab) const {
    std::vector<const NotificationData*> rows;
    for (const NotificationData& notification : shown()) {
        if (notification_rules::matchesTab(notification, tab)) {
            rows.push_back(&notification);
        }
    }
    return rows;
}

int NotificationScreenState::countFor(NotifTab tab) const {
    if (m_answered) {
        return m_counts[static_cast<std::size_t>(tab)];
    }
    return notification_rules::countFor(shown(), tab);
}

void NotificationScreenState::count(const NotificationData& row) {
    for (const NotifTabInfo& info : notification_rules::tabs()) {
        m_counts[static_cast<std::size_t>(info.tab)] += notification_rules::matchesTab(row, info.tab) ? 1 : 0;
    }
}

void NotificationScreenState::recount() {
    m_counts.fill(0);
    for (const NotificationData& row : m_all) {
        count(row);
    }
}

void NotificationScreenState::setCurrentTab(NotifTab tab) {
    m_tab = tab;
    changed();
}

platform::Subscription NotificationScreenState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void NotificationScreenState::changed() {
    m_listeners.notify();
}

QCoro::Task<void> NotificationScreenState::run(std::weak_ptr<int> alive, NotificationScreenState* self,
                                               std::uint64_t serial, QString type,
                                               std::shared_ptr<rest_apis::NotificationList> list) {
    boost::json::object body;
    body["type"] = type.toStdString();
    QString failure;
    bool failed = false;
    bool lastPage = true;
    try {
        auto request = rest_apis::getNotification(std::move(body), [&lastPage](bool last) { lastPage = last; }, list);
        (void)co_await std::move(request);
    } catch (const std::exception& error) {
        failed = true;
        failure = main::services()->errorText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    if (!failed) {
        // Every answer refills the list; the shown outcome follows the newest load only.
        self->m_answered = true;
        self->merge(*list, list->size(), lastPage, serial);
    }
    if (serial == self->m_serial) {
        self->m_phase = failed ? Phase::failed : Phase::ready;
        self->m_failure = failure;
    }
    self->changed();
    if (!failed && serial == self->m_serial) {
        QCoro::Task<void> more = readLaterPages(std::move(alive), self, serial, std::move(list), lastPage);
        co_await std::move(more);
    }
}

QCoro::Task<void> NotificationScreenState::readLaterPages(std::weak_ptr<int> alive, NotificationScreenState* self,
                                                          std::uint64_t serial,
                                                          std::shared_ptr<rest_apis::NotificationList> list,
                                                          bool lastPage) {
    // The first page is shown; the others follow one by one while pages come full. A back end that
    // ignores the page number answers the same rows again: a page that brings nothing new ends it.
    std::vector<NotificationData> fresh = *list;
    QSet<QString> seen;
    for (const NotificationData& row : fresh) {
        seen.insert(row.id.value_or(QString()));
    }
    for (int page = 2; !lastPage && page <= kMaxPages; ++page) {
        auto next = std::make_shared<rest_apis::NotificationList>();
        try {
            auto request = rest_apis::getNotification(boost::json::object{{"type", ""}},
                                                      [&lastPage](bool last) { lastPage = last; }, next, page);
            (void)co_await std::move(request);
        } catch (const std::exception&) {
            co_return;  // the rows shown stay; the next load reads the rest
        }
        if (alive.expired() || serial != self->m_serial) {
            co_return;
        }
        std::size_t added = 0;
        for (NotificationData& row : *next) {
            const QString id = row.id.value_or(QString());
            if (!seen.contains(id)) {
                seen.insert(id);
                fresh.push_back(std::move(row));
                ++added;
            }
        }
        self->merge(fresh, added, lastPage || added == 0 || page == kMaxPages, serial);
        self->changed();
        if (added == 0) {
            co_return;
        }
    }
}

void NotificationScreenState::merge(const std::vector<NotificationData>& fresh, std::size_t added, bool complete,
                                    std::uint64_t serial) {
    // A later page of the load shown, with no rows of an earlier load after it: its rows are added at
    // the end, whatever the rows before them.
    const std::size_t before = fresh.size() - added;
    if (before > 0 && serial == m_freshSerial && before == m_fresh && m_all.size() == m_fresh) {
        for (std::size_t at = before; at < fresh.size(); ++at) {
            m_all.push_back(fresh[at]);
            count(m_all.back());
        }
        m_fresh = m_all.size();
        return;
    }
    // Until the last page came, the rows of the previous load past the pages read stay shown, so a
    // reload changes only the rows that changed instead of cutting the list to one page and growing it.
    std::vector<NotificationData> rows = fresh;
    if (!complete) {
        QSet<QString> ids;
        for (const NotificationData& row : fresh) {
            ids.insert(row.id.value_or(QString()));
        }
        for (const NotificationData& row : m_all) {
            if (!ids.contains(row.id.value_or(QString()))) {
                rows.push_back(row);
            }
        }
    }
    m_all = std::move(rows);
    m_fresh = fresh.size();
    m_freshSerial = serial;
    ++m_epoch;
    recount();
}

void NotificationScreenState::handleTap(const NotificationData& notification,
                                        std::function<void(const TapOutcome&)> done) {
    rest_apis::startDetached(tap(m_alive, this, notification, std::move(done)), "Notification tap");
}

QCoro::Task<void> NotificationScreenState::readNotificationGeneric(boost::json::value id, QString kind) {
    std::weak_ptr<int> alive = m_alive;
    bool marked = false;
    try {
        boost::json::object body;
        if (kind == u"booking") {
            body["booking_id"] = idText(id).toStdString();
            auto request = rest_apis::bookingDetail(std::move(body));
            (void)co_await std::move(request);
        } else {
            body["service_id"] = id;
            auto request = rest_apis::getServiceDetail(std::move(body));
            (void)co_await std::move(request);
        }
        marked = true;
    } catch (const std::exception&) {
        // The read marking is best effort: the target screen loads its own data.
        main::appStore().setLoading(false);
    }
    if (marked && !alive.expired()) {
        init();
    }
}

QCoro::Task<void> NotificationScreenState::tap(std::weak_ptr<int> alive, NotificationScreenState* self,
                                               NotificationData notification,
                                               std::function<void(const TapOutcome&)> done) {
    using notification_rules::TapAction;
    const notification_rules::TapRoute route =
        notification_rules::routeFor(notification, main::appStore().userType());
    TapOutcome outcome{route.action, 0, route.insightId, notification};
    // The read marking first, waited for; its reload runs on its own. Then the id must be an integer,
    // else the detail sheet opens in place of the screen.
    if (!route.readKind.isEmpty()) {
        QCoro::Task<void> read = self->readNotificationGeneric(*notification.data->id, route.readKind);
        co_await std::move(read);
        if (alive.expired()) {
            co_return;
        }
        if (const auto id = notification_rules::integerId(notification)) {
            outcome.id = *id;
        } else {
            outcome.action = TapAction::detailSheet;
        }
    }
    if (done) {
        done(outcome);
    }
}
