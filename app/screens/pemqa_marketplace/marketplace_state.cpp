// The seller workspace's state.
#include "screens/pemqa_marketplace/marketplace_state.h"

#include "networks/pemqa_marketplace_api.h"
#include "screens/pemqa_marketplace/pemqa_rules.h"

#include <algorithm>
#include <exception>

// Keeps the selected tab and the last loaded seller data, turns that data into display text, and
// notifies listeners when something changes. A load fetches dashboard, services and orders
// together and stores them only if all three succeed. Publishing or unpublishing a service sends
// one request and, on success, runs a full load. Both coroutines can outlive the object, so they
// check a weak token before touching it, and a serial number lets only the newest load store its
// result.
PemqaMarketplaceState::PemqaMarketplaceState(int initialTab) : m_tab(clampTab(initialTab)) {}
PemqaMarketplaceState::~PemqaMarketplaceState() = default;

// Relies on overview and profileTab being the lowest and highest tab values; an index below or
// above them lands on the nearer one.
int PemqaMarketplaceState::clampTab(int tab) {
    return std::clamp(tab, static_cast<int>(overview), static_cast<int>(profileTab));
}

// Compares after clamping, so an out-of-range index that maps to the current tab notifies nobody.
void PemqaMarketplaceState::setTab(int tab) {
    if (clampTab(tab) != m_tab) {
        m_tab = clampTab(tab);
        changed();
    }
}

void PemqaMarketplaceState::load() {
    m_loading = true;
    m_error.clear();
    // Makes any load still in flight stale: if one started with serial 1 and this one takes 2, the
    // first finds the mismatch when it resumes and drops its answers.
    const std::uint64_t serial = ++m_serial;
    // A QCoro task starts at once and keeps running after its handle is destroyed, so the result
    // can be ignored here.
    QCoro::Task<void> loading = run(m_alive, this, serial);
    (void)loading;
    changed();
}

QCoro::Task<void> PemqaMarketplaceState::run(std::weak_ptr<int> alive, PemqaMarketplaceState* self,
                                             std::uint64_t serial) {
    const PemqaMarketplaceApi& api = PemqaMarketplaceApi::instance();
    // All three are on their way before the first answer is awaited.
    QCoro::Task<boost::json::object> dashboard = api.dashboard();
    QCoro::Task<std::vector<boost::json::object>> services = api.services();
    QCoro::Task<std::vector<boost::json::object>> orders = api.orders();
    std::exception_ptr failure;
    boost::json::object dashboardData;
    std::vector<boost::json::object> serviceRows;
    std::vector<boost::json::object> orderRows;
    // Each request has its own try block, so a failure in one does not skip awaiting the others.
    try {
        dashboardData = co_await std::move(dashboard);
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        serviceRows = co_await std::move(services);
    } catch (...) {
        // Keeps the first failure in await order, not in time: if services and orders both fail,
        // the services error is the one reported.
        failure = failure ? failure : std::current_exception();
    }
    try {
        orderRows = co_await std::move(orders);
    } catch (...) {
        failure = failure ? failure : std::current_exception();
    }
    // The token must be tested first, since reading self->m_serial is only valid while the object
    // exists. A superseded run leaves m_loading alone because the newer load still needs it.
    if (alive.expired() || serial != self->m_serial) {
        co_return;
    }
    self->m_loading = false;
    if (failure) {
        // The last data stays in memory but is not shown while the error is.
        self->m_error = pemqa::loadFailureText(failure);
    } else {
        // Replaced as a set, so the counts and the rows come from the same load.
        self->m_stats = pemqa::objectOf(dashboardData, "stats");
        self->m_profile = pemqa::objectOf(dashboardData, "profile");
        self->m_services = std::move(serviceRows);
        self->m_orders = std::move(orderRows);
    }
    self->changed();
}

std::vector<PemqaMarketplaceState::Metric> PemqaMarketplaceState::metrics() const {
    const auto value = [this](std::string_view key) { return pemqa::textOf(m_stats, key, QStringLiteral("0")); };
    return {
        {pemqa::text(QStringLiteral("Live services"), QStringLiteral("الخدمات المنشورة")), value("published_services"),
         QStringLiteral("public")},
        {pemqa::text(QStringLiteral("Active orders"), QStringLiteral("الطلبات النشطة")), value("orders_active"),
         QStringLiteral("work_history")},
        {pemqa::text(QStringLiteral("Needs response"), QStringLiteral("تحتاج رد")), value("orders_waiting"),
         QStringLiteral("notifications_active")},
        {pemqa::text(QStringLiteral("Completed"), QStringLiteral("مكتملة")), value("orders_completed"),
         QStringLiteral("task_alt")},
    };
}

QString PemqaMarketplaceState::earningsText() const {
    // The amount is held in hundredths: 12345 becomes "123.45", with two decimals and no digit
    // grouping.
    return pemqa::textOf(m_stats, "currency", QStringLiteral("AED")) + QLatin1Char(' ') +
           QString::number(pemqa::numberOf(m_stats, "earned_amount") / 100.0, 'f', 2);
}

QString PemqaMarketplaceState::ratingText() const {
    return pemqa::textOf(m_stats, "rating_average", QStringLiteral("0")) + QStringLiteral(" ★");
}

std::vector<PemqaMarketplaceState::Rate> PemqaMarketplaceState::rates() const {
    const auto rate = [this](const QString& label, std::string_view key) {
        // The number and its text are built from the same clamped value, so they cannot disagree.
        const double value = pemqa::clampedRate(m_stats, key);
        return Rate{label, value, pemqa::rateText(value)};
    };
    return {rate(pemqa::text(QStringLiteral("Acceptance"), QStringLiteral("القبول")), "acceptance_rate"),
            rate(pemqa::text(QStringLiteral("Completion"), QStringLiteral("الإنجاز")), "completion_rate"),
            rate(pemqa::text(QStringLiteral("On-time delivery"), QStringLiteral("التسليم في الوقت")), "on_time_rate")};
}

bool PemqaMarketplaceState::isLive(const boost::json::object& service) {
    return pemqa::textOf(service, "publish_status") == QLatin1String("published");
}

bool PemqaMarketplaceState::isApproved(const boost::json::object& service) {
    return pemqa::textOf(service, "moderation_status") == QLatin1String("approved");
}

// Reads the id and live flag before the request starts, so the coroutine does not depend on the
// caller's row, which a reload may replace.
void PemqaMarketplaceState::togglePublished(const boost::json::object& service) {
    QCoro::Task<void> sending = publish(m_alive, this, pemqa::textOf(service, "public_id"), isLive(service));
    (void)sending;
}

QCoro::Task<void> PemqaMarketplaceState::publish(std::weak_ptr<int> alive, PemqaMarketplaceState* self, QString id,
                                                 bool live) {
    QString failure;
    try {
        // Sends the opposite of the state the row had when toggled: live true requests false.
        QCoro::Task<boost::json::object> request = PemqaMarketplaceApi::instance().setPublished(id, !live);
        (void)co_await std::move(request);
    } catch (const std::exception& error) {
        failure = pemqa::failureText(error);
    }
    if (alive.expired()) {
        co_return;
    }
    if (!failure.isEmpty()) {
        // A failure leaves the stored data untouched and triggers no notification; the message
        // goes out only if a toast handler is set.
        if (self->m_toast) {
            self->m_toast(failure);
        }
        co_return;
    }
    // Reloads everything instead of patching the row, so the dashboard figures are refreshed along
    // with the service.
    self->load();
}

// Listeners receive no arguments, so they must read the new values back from the state.
platform::Subscription PemqaMarketplaceState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void PemqaMarketplaceState::changed() {
    m_listeners.notify();
}
