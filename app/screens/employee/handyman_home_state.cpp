// The employee home tab's state.
#include "screens/employee/handyman_home_state.h"

#include "networks/rest_apis_dashboards.h"
#include "networks/failure_text.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <QVariantMap>

#include <cmath>
#include <iterator>

#include <boost/json.hpp>

// Keeps the dashboard answer that the tab shows and makes the texts for its greeting, chart and
// links. The constructor fills in the collaborators left empty and then takes the cached answer,
// so content can show before the first load. Both reload() and refresh() raise the busy flag and
// go through load(), which stores an answer or a failure text and calls `changed`. A weak token
// for the object's life and a generation number for newer loads decide whether a finished request
// may still touch the state.
HandymanHomeState::HandymanHomeState(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.load) {
        m_collaborators.load = [](bool force) { return rest_apis::handymanDashboard(force); };
    }
    if (!m_collaborators.cached) {
        m_collaborators.cached = [] { return rest_apis::cachedHandymanDashboardResponse(); };
    }
    if (!m_collaborators.setBusy) {
        m_collaborators.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    m_answer = m_collaborators.cached();
}

HandymanHomeState::~HandymanHomeState() = default;

void HandymanHomeState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

// A failure hides an answer still held: load() leaves m_answer alone when it fails, and the next
// success resets m_failed.
HandymanHomeState::View HandymanHomeState::view() const {
    if (m_failed) {
        return View::error;
    }
    return m_answer ? View::content : View::placeholder;
}

QCoro::Task<void> HandymanHomeState::load(bool forceSyncAppConfigurations) {
    const std::weak_ptr<int> alive = m_alive;
    const std::uint64_t generation = ++m_generation;
    std::optional<HandymanDashBoardResponse> answer;
    std::exception_ptr failure;
    // Copied: the tab may be gone when the request ends, and the busy flag must still be cleared.
    const std::function<void(bool)> setBusy = m_collaborators.setBusy;
    try {
        auto request = m_collaborators.load(forceSyncAppConfigurations);
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        setBusy(false);
    }
    // The token is tested first, because m_generation must not be read once the object is gone.
    // With loads 1 and 2 running, load 1 finds the counter at 2 and drops its result.
    if (alive.expired() || generation != m_generation) {
        co_return;
    }
    if (failure) {
        m_failed = true;
        m_error = network_failure::text(failure);
    } else {
        m_failed = false;
        m_answer = std::move(answer);
    }
    notify();
}

QCoro::Task<void> HandymanHomeState::reload() {
    m_collaborators.setBusy(true);
    // The old failure still stands here, so view() stays at error until the load ends.
    notify();
    auto loading = load(false);
    co_await std::move(loading);
}

QCoro::Task<void> HandymanHomeState::refresh() {
    m_collaborators.setBusy(true);
    auto loading = load(true);
    co_await std::move(loading);
}

QString HandymanHomeState::greeting(const QString& name, bool arabic) {
    return (arabic ? QStringLiteral("مرحبًا") : QStringLiteral("Hello")) + QStringLiteral(", ") + name;
}

QString HandymanHomeState::chartLegend(const QString& currencySymbol, bool arabic) {
    const QString monthly = arabic ? QStringLiteral("شهري") : QStringLiteral("Monthly");
    const QString revenue = arabic ? QStringLiteral("الإيرادات") : QStringLiteral("Revenue");
    return monthly + QLatin1Char(' ') + revenue + QStringLiteral(" in ") + currencySymbol;
}

QString HandymanHomeState::compactAmount(double amount, const QString& currencySymbol) {
    const bool negative = amount < 0;
    double value = std::abs(amount);
    static constexpr const char* kUnits[] = {"", "K", "M", "B", "T"};
    std::size_t unit = 0;
    // Stops at the last unit, so 5e15 comes out as 5000T.
    while (value >= 1000.0 && unit + 1 < std::size(kUnits)) {
        value /= 1000.0;
        ++unit;
    }
    // One decimal below 10 of a unit (none for plain amounts), rounded; a rounding up to 1000 moves on.
    const int decimals = unit > 0 && value < 10.0 ? 1 : 0;
    double shown = std::round(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    // 999.6 passes the loop undivided, rounds to 1000 and becomes 1 with K, printed as "1K".
    if (shown >= 1000.0 && unit + 1 < std::size(kUnits)) {
        shown /= 1000.0;
        ++unit;
    }
    // Judged by the rounded figure: 9960 is 9.96 thousands, rounds to 10.0 and prints as "10K",
    // while 1234 prints as "1.2K".
    QString number = QString::number(shown, 'f', shown < 10.0 && unit > 0 ? 1 : 0);
    if (number.endsWith(QStringLiteral(".0"))) {
        number.chop(2);
    }
    return (negative ? QStringLiteral("-") : QString()) + currencySymbol + number + QString::fromLatin1(kUnits[unit]);
}

QVariant HandymanHomeState::totalDealsEvent() {
    return QVariantMap{{QStringLiteral("index"), 1}};
}

QVariant HandymanHomeState::completedDealsEvent() {
    return QVariantMap{{QStringLiteral("index"), 1}, {QStringLiteral("booking_type"), QStringLiteral("completed")}};
}
