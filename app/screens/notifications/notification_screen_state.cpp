// State of the notifications page.
#include "screens/notifications/notification_screen_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"

#include <boost/json/serialize.hpp>

namespace {

const std::vector<NotificationData>& emptyList() {
    // Static, so that shown() can return a reference that outlives the call.
    static const std::vector<NotificationData> list;
    return list;
}

QString idText(const boost::json::value& id) {
    // A string is taken as it is, because serializing it would add quotes: both the string "42"
    // and the number 42 give the text 42.
    if (id.is_string()) {
        return QString::fromUtf8(id.get_string().data(), static_cast<qsizetype>(id.get_string().size()));
    }
    return QString::fromStdString(boost::json::serialize(id));
}

}  // namespace

NotificationScreenState::NotificationScreenState() = default;

NotificationScreenState::~NotificationScreenState() {
    // The event handler holds a bare `this`, so it must go before the object does. Running
    // coroutines are covered separately: m_alive dies with the object and their weak pointers
    // expire.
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
    // Each load takes the next serial, and run compares it on return. If load 2 starts while load
    // 1 is under way, the answer to load 1 refills the rows but the phase stays pending until load
    // 2 ends.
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

// The pointers lead into the vector behind shown(). An answer assigns m_all anew, so they must not
// be kept across a change; fetch the rows again.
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
    // After an answer the stored counts are read; before that the cached rows are counted on each
    // call.
    if (m_answered) {
        return m_counts[static_cast<std::size_t>(tab)];
    }
    return notification_rules::countFor(shown(), tab);
}

void NotificationScreenState::count(const NotificationData& row) {
    for (const NotifTabInfo& info : notification_rules::tabs()) {
        // One row can raise several counters: an unread booking adds one to all, unread and
        // bookings.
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

// Takes `self` beside a weak pointer because the object may be destroyed during the wait. Nothing
// may touch `self` after the co_await until `alive` has been checked.
QCoro::Task<void> NotificationScreenState::run(std::weak_ptr<int> alive, NotificationScreenState* self,
                                               std::uint64_t serial, QString type,
                                               std::shared_ptr<rest_apis::NotificationList> list) {
    boost::json::object body;
    body["type"] = type.toStdString();
    QString failure;
    bool failed = false;
    try {
        // The first page of 25 is the whole list: no later page is asked for, whatever came.
        auto request = rest_apis::getNotification(
            std::move(body), [](bool) {}, list);
        (void)co_await std::move(request);
    } catch (const std::exception& error) {
        // The error is kept in locals here, since the object may be gone by now; it is stored
        // after the check below.
        failed = true;
        failure = main::services()->errorText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    if (!failed) {
        // Every answer refills the list; the shown outcome follows the newest load only.
        self->m_answered = true;
        // A copy, because each load is given the same m_list; the rows on show then stay put while
        // another load fills it. A failed load leaves the earlier rows and counts alone.
        self->m_all = *list;
        // Raised before changed() runs, so listeners see the new epoch together with the new rows.
        ++self->m_epoch;
        self->recount();
    }
    if (serial == self->m_serial) {
        self->m_phase = failed ? Phase::failed : Phase::ready;
        self->m_failure = failure;
    }
    self->changed();
}

void NotificationScreenState::handleTap(const NotificationData& notification,
                                        std::function<void(const TapOutcome&)> done) {
    // The notification is passed by value: the row it came from may be replaced by a reload while
    // the tap is still waiting.
    rest_apis::startDetached(tap(m_alive, this, notification, std::move(done)), "Notification tap");
}

QCoro::Task<void> NotificationScreenState::readNotificationGeneric(boost::json::value id, QString kind) {
    // Copied into the coroutine before the first wait; m_alive itself cannot be read once the
    // object is gone.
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
    // Only a marking that went through is worth a reload, and init needs the object to be still
    // there.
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
        // The dereferences hold because routeFor fills readKind just for routes where hasDataId
        // was true.
        QCoro::Task<void> read = self->readNotificationGeneric(*notification.data->id, route.readKind);
        co_await std::move(read);
        // If the page went away during the wait, `done` is not called.
        if (alive.expired()) {
            co_return;
        }
        // hasDataId accepts any id that is not null, so a string id such as "12" is still sent for
        // the read marking but opens the sheet here.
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
