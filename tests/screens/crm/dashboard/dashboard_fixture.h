// A CRM store filled in memory for the dashboard tests: the clock stands at 10:00 on 5 March 2026 in
// Dubai (06:00 UTC) and the process runs in the Asia/Dubai zone, so UTC times from the server land on
// the agent's local day and clock.
#pragma once

#include "locale/language_fixture.h"
#include "services/crm/crm_state.h"
#include "support/manual_clock.h"
#include "utils/clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <ctime>
#include <memory>

namespace crm_dashboard_tests {

using crm_home::DateTime;

// The process's zone for the test's lifetime.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone)
        : m_had(qEnvironmentVariableIsSet("TZ")), m_previous(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedZone() {
        if (m_had) {
            qputenv("TZ", m_previous);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    bool m_had;
    QByteArray m_previous;
};

// A UTC instant as the server sends it.
inline DateTime utc(const char* iso) {
    return DateTime::parse(QString::fromLatin1(iso));
}

template <class T>
T saved(T record, const char* id) {
    record.setServerId(QString::fromLatin1(id));
    return record;
}

class DashboardFixture : public EnglishFirst {
protected:
    struct Lists {
        std::vector<Lead> leads;
        std::vector<Client> clients;
        std::vector<Developer> developers;
        std::vector<Project> projects;
        std::vector<Deal> deals;
        std::vector<FollowUpTask> tasks;
        std::vector<Activity> activities;
    };

    // Replaces the store with one holding `lists`, as a full load would.
    AppState& fill(Lists lists) {
        auto repository = std::make_unique<LaravelRepository>();
        repository->replaceHeldLists(std::move(lists.leads), std::move(lists.clients),
                                     std::move(lists.developers), std::move(lists.projects),
                                     std::move(lists.deals), std::move(lists.tasks),
                                     std::move(lists.activities));
        store = std::make_unique<AppState>(std::move(repository), [] { return false; });
        [[maybe_unused]] auto taking = store->refreshAll();  // synchronous: the lists are held already
        return *store;
    }

    [[nodiscard]] static DateTime now() { return DateTime::now(); }

    ScopedZone zone{"Asia/Dubai"};
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(6, 0), QTimeZone::utc())};
    ScopedClockOverride clockOverride{clock};
    std::unique_ptr<AppState> store;
};

}  // namespace crm_dashboard_tests
