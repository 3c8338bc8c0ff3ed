// Hand-answered stand-ins for the website builder screens' calls: every call waits on an outcome the
// test settles (or answers at once with a value queued beforehand), and records what it was asked.
#pragma once

#include "networks/single_flight.h"
#include "networks/zelto_network_exception.h"
#include "screens/sites/sites_backend.h"
#include "support/fakes/fake_platform.h"
#include "support/fakes/recording_services.h"
#include "utils/toast_rules.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTest>

#include <boost/json.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace sites_screens_tests {

template <class T>
using Outcome = std::shared_ptr<SharedOutcome<T>>;

inline std::exception_ptr refusal(const QString& message) {
    return std::make_exception_ptr(ZeltoNetworkException(QStringLiteral("request_not_accepted"), message, 422));
}

// One call's outcomes in order: the test settles them (or queues a value before the call comes).
template <class T>
struct Calls {
    std::vector<Outcome<T>> asked;
    std::deque<std::function<void(const Outcome<T>&)>> ready;

    QCoro::Task<T> next() {
        auto outcome = std::make_shared<SharedOutcome<T>>();
        asked.push_back(outcome);
        if (!ready.empty()) {
            auto settle = std::move(ready.front());
            ready.pop_front();
            settle(outcome);
        }
        return SharedOutcome<T>::wait(outcome);
    }
    // Answers every later call at once with `value` (until cleared).
    void alwaysAnswer(typename SharedOutcome<T>::Stored value) {
        m_always = [value](const Outcome<T>& outcome) { outcome->resolve(value); };
    }
    void queue(typename SharedOutcome<T>::Stored value) {
        ready.push_back([value](const Outcome<T>& outcome) { outcome->resolve(value); });
    }
    void queueFailure(const QString& message) {
        ready.push_back([message](const Outcome<T>& outcome) { outcome->fail(refusal(message)); });
    }
    [[nodiscard]] const Outcome<T>& last() const { return asked.back(); }
    [[nodiscard]] std::size_t count() const { return asked.size(); }
    std::function<void(const Outcome<T>&)> m_always;
};

struct FakeSites {
    Calls<ZeltoSitesDashboard> dashboard;
    Calls<ZeltoSitesLimits> limits;
    Calls<QList<ZeltoSiteSummary>> sites;
    Calls<ZeltoSiteDetail> site;
    Calls<void> publish;
    Calls<void> unpublish;
    Calls<void> deleteSite;
    Calls<QString> previewUrl;
    Calls<QList<ZeltoSiteTemplate>> templates;
    Calls<QList<ZeltoSiteAiDesignPrompt>> designPrompts;
    Calls<bool> slugAvailable;
    Calls<ZeltoSiteDetail> createSite;
    Calls<ZeltoSiteDetail> generate;
    Calls<QList<ZeltoSiteDomain>> domains;
    Calls<ZeltoSiteDomain> addDomain;
    Calls<ZeltoSiteDomain> verifyDomain;
    Calls<void> deleteDomain;
    Calls<ZeltoSiteLeadPage> leads;
    Calls<ZeltoSiteLeadPage> allLeads;
    Calls<void> markLeadRead;

    // What the calls were asked.
    std::vector<std::int64_t> siteIds;
    QStringList slugs;
    std::vector<ZeltoSiteCreateRequest> created;
    std::vector<ZeltoSiteGenerationRequest> generations;
    std::vector<std::shared_ptr<CancelHandle>> cancels;
    QStringList domainNames;
    struct LeadAsk {
        std::optional<std::int64_t> siteId;
        int page = 0;
        QString search;
        std::optional<QString> status;
    };
    std::vector<LeadAsk> leadAsks;
    std::vector<std::pair<std::int64_t, std::int64_t>> marked;

    // The platform's services (URL launcher, clipboard) the screens reach.
    fakes::FakePlatform platform;

    FakeSites();
    ~FakeSites();
};

// The last toast shown (the application toast, else the plain one), empty without one.
inline QString lastToast() {
    if (const auto& toast = toasts::center().appToast()) {
        return toast->message;
    }
    if (const auto& toast = toasts::center().plainToast()) {
        return toast->message;
    }
    return {};
}

inline void pump(int turns = 3) {
    for (int i = 0; i < turns; ++i) {
        QCoreApplication::processEvents();
    }
}

// Summaries, leads and details with only what a test needs.
ZeltoSiteSummary summary(std::int64_t id, const QString& name, const QString& status = QStringLiteral("draft"),
                         std::int64_t leads = 0, const QString& updatedAt = {});
ZeltoSiteLead lead(std::int64_t id, const QString& name, const QString& status = QStringLiteral("new"),
                   const QString& phone = {}, const QString& email = {}, std::int64_t siteId = 7);
ZeltoSiteLeadPage leadPage(std::vector<ZeltoSiteLead> items, std::int64_t current, std::int64_t last);
ZeltoSiteDetail detail(std::int64_t id, const QString& name, const QString& slug = QStringLiteral("aman"));

}  // namespace sites_screens_tests
