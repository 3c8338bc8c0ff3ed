// A CRM store filled in memory for the leads tests (no back end), English first, and small lead
// builders.
#pragma once

#include "locale/language_fixture.h"
#include "services/crm/crm_state.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <memory>
#include <vector>

namespace crm_leads_tests {

using crm_home::DateTime;

inline Lead lead(const char* id, const char* name) {
    Lead made;
    made.setServerId(QString::fromLatin1(id));
    made.name = QString::fromUtf8(name);
    return made;
}

class LeadsStoreFixture : public EnglishFirst {
protected:
    AppState& fill(std::vector<Lead> leads, std::vector<Client> clients = {}) {
        auto repository = std::make_unique<LaravelRepository>();
        repository->replaceHeldLists(std::move(leads), std::move(clients), {}, {}, {}, {}, {});
        store = std::make_unique<AppState>(std::move(repository), [this] { return manager; });
        [[maybe_unused]] auto taking = store->refreshAll();  // synchronous: the lists are held already
        return *store;
    }

    bool manager = false;
    std::unique_ptr<AppState> store;
};

}  // namespace crm_leads_tests
