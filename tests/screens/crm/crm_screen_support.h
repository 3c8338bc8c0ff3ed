// The CRM screens' tests: the CRM store on the loopback back end (every list "[]" until scripted), a
// back end that saves and deletes records with fresh ids, and the toasts shown.
#pragma once

#include "services/crm_test_support.h"
#include "utils/toast_rules.h"

#include <boost/json/parse.hpp>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace crm_screen_tests {

using namespace std::chrono_literals;

class CrmScreenFixture : public crm_tests::CrmStoreFixture {
protected:
    CrmScreenFixture() {
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        m_toasts = toasts::center().onChanged([this] {
            const auto& current = toasts::center().appToast();
            if (current && current->id != m_lastToast) {
                m_lastToast = current->id;
                shown.push_back(current->message);
            }
        });
    }
    ~CrmScreenFixture() override { toasts::center().clear(); }

    // POST "crm/<kind>" answers the record with the id it was sent or a new one (1000, 1001 …); DELETE
    // "crm/<kind>/<id>" answers 200. `failOnPost` makes the n-th POST (from 1) answer 500.
    void acceptWrites(int failOnPost = 0) {
        auto counter = m_posts;
        for (const char* kind : {"leads", "clients", "developers", "projects", "deals", "tasks"}) {
            backend.on("POST", QStringLiteral("/api/crm/") + QString::fromLatin1(kind),
                       [counter, failOnPost](const RecordedRequest& request) {
                           const int n = ++*counter;
                           if (failOnPost > 0 && n == failOnPost) {
                               return ScriptedResponse::json(500, R"({"message":"Server error"})");
                           }
                           boost::json::object body =
                               boost::json::parse(request.body.toStdString()).as_object();
                           if (!body.contains("id")) {
                               body["id"] = 1000 + n;
                           }
                           boost::json::object answer;
                           answer["data"] = body;
                           return ScriptedResponse::jsonValue(200, answer);
                       });
            backend.onPrefix(
                "DELETE", QStringLiteral("/api/crm/") + QString::fromLatin1(kind) + u'/',
                [](const RecordedRequest&) { return ScriptedResponse::json(200, R"({"status":true})"); });
        }
    }

    // Runs the event loop until `done` holds (false after the time-out).
    template <class Condition>
    bool waitFor(Condition done, int timeoutMs = 5000) {
        return QTest::qWaitFor(done, timeoutMs);
    }

    [[nodiscard]] bool toasted(const QString& text) const {
        return std::find(shown.begin(), shown.end(), text) != shown.end();
    }

    std::vector<QString> shown;

private:
    std::shared_ptr<std::atomic<int>> m_posts = std::make_shared<std::atomic<int>>(0);
    platform::Subscription m_toasts;
    std::uint64_t m_lastToast = 0;
};

// A lead list answer in the back end's snake_case.
inline std::string leadsJson(int count, int firstId = 1) {
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        out += (i == 0 ? "" : ",") + std::string(R"({"id":)") + std::to_string(id) + R"(,"name":"Lead )" +
               std::to_string(id) + R"(","phone":"+97150000)" + std::to_string(1000 + id) +
               R"(","email":"lead)" + std::to_string(id) +
               R"(@example.com","type":"buyer","status":"newLead"})";
    }
    return out + "]";
}

}  // namespace crm_screen_tests
