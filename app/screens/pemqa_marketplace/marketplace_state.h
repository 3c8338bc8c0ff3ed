// The seller workspace's state: the selected tab, the dashboard, services and orders loaded together,
// the load's failure, and publishing a service. Of overlapping loads the last one started wins.
#pragma once

#include "platform/subscription.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <vector>

class PemqaMarketplaceState {
public:
    enum Tab { overview = 0, servicesTab = 1, ordersTab = 2, profileTab = 3 };

    explicit PemqaMarketplaceState(int initialTab = overview);
    ~PemqaMarketplaceState();
    PemqaMarketplaceState(const PemqaMarketplaceState&) = delete;
    PemqaMarketplaceState& operator=(const PemqaMarketplaceState&) = delete;

    // Below 0 is Overview, above 3 Profile.
    [[nodiscard]] static int clampTab(int tab);
    [[nodiscard]] int tab() const { return m_tab; }
    void setTab(int tab);
    // The "New service" action shows on the Services tab only.
    [[nodiscard]] bool offersNewService() const { return m_tab == servicesTab; }

    // Loads the dashboard, the services and the orders at once; the tabs give way to the loading view
    // until all three have answered.
    void load();
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool failed() const { return !m_error.isEmpty(); }
    [[nodiscard]] const QString& errorText() const { return m_error; }

    [[nodiscard]] const boost::json::object& stats() const { return m_stats; }
    [[nodiscard]] const boost::json::object& profile() const { return m_profile; }
    [[nodiscard]] const std::vector<boost::json::object>& services() const { return m_services; }
    [[nodiscard]] const std::vector<boost::json::object>& orders() const { return m_orders; }

    // The overview's figures.
    struct Metric {
        QString label;
        QString value;
        QString icon;
    };
    [[nodiscard]] std::vector<Metric> metrics() const;
    [[nodiscard]] QString earningsText() const;
    [[nodiscard]] QString ratingText() const;
    struct Rate {
        QString label;
        double value = 0;
        QString text;
    };
    [[nodiscard]] std::vector<Rate> rates() const;

    // A service: live ("published"), approved (the publishing button is enabled only then).
    [[nodiscard]] static bool isLive(const boost::json::object& service);
    [[nodiscard]] static bool isApproved(const boost::json::object& service);
    // Publishes or unpublishes (the opposite of its live state), then loads again; a failure goes to
    // the toast and nothing is reloaded.
    void togglePublished(const boost::json::object& service);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);
    // Where the failure of a publishing change is told (the page shows it as a toast).
    void setToast(std::function<void(const QString&)> toast) { m_toast = std::move(toast); }

private:
    static QCoro::Task<void> run(std::weak_ptr<int> alive, PemqaMarketplaceState* self, std::uint64_t serial);
    static QCoro::Task<void> publish(std::weak_ptr<int> alive, PemqaMarketplaceState* self, QString id, bool live);
    void changed();

    int m_tab = overview;
    bool m_loading = true;
    QString m_error;
    boost::json::object m_stats;
    boost::json::object m_profile;
    std::vector<boost::json::object> m_services;
    std::vector<boost::json::object> m_orders;
    std::uint64_t m_serial = 0;
    std::function<void(const QString&)> m_toast;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
