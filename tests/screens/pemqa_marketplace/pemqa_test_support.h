// The marketplace's screen tests: a signed-in agent on the loopback back end with the marketplace's
// answers scripted, toasts recorded.
#pragma once

#include "kivo/pages/status_pill.h"
#include "locale/app_language.h"
#include "networks/account_test_support.h"
#include "utils/toast_rules.h"

#include <QLabel>
#include <QTest>

#include <string>

namespace pemqa_tests {

using network_tests::pumpUntil;

// Some values fall outside the usual: an acceptance rate above 100, a completion rate below 0, an
// empty language list, and allow_calls as the text "true", which the profile editor's state reads
// as false.
inline constexpr char kPemqaDashboard[] =
    R"({"data":{"stats":{"published_services":3,"orders_active":2,"orders_waiting":1,"orders_completed":9,)"
    R"("earned_amount":123456,"rating_average":4.8,"acceptance_rate":120,"completion_rate":-5,"on_time_rate":87.25},)"
    R"("profile":{"display_name":"Layla Haddad","languages":[],"allow_calls":"true","seller_status":"approved"}}})";
// The second service has no summary, publish status or price, so code that reads this list meets
// absent keys.
inline constexpr char kPemqaServices[] =
    R"({"data":[{"public_id":"s1","title":"Marina report","summary":"Prices","moderation_status":"approved",)"
    R"("publish_status":"published","starting_price":{"amount":25000}},)"
    R"({"public_id":"s2","title":"JVC search","moderation_status":"rejected","moderation_reason":"Say more"}]})";
// Order o1 has a status_label but no customer_name, and o2 the reverse.
inline constexpr char kPemqaOrders[] =
    R"({"data":[{"public_id":"o1","order_number":"PQ-1","title":"Marina report","status":"paid","status_label":"Paid — waiting"},)"
    R"({"public_id":"o2","order_number":"PQ-2","title":"JVC search","status":"accepted","customer_name":"Omar"}]})";

// The texts the window shows under `root`: its labels' and its pills'.
inline QStringList shownTexts(const QWidget* root) {
    // Labels come first and pills after them, so the list does not follow the order on screen;
    // look a text up in it, not by position.
    QStringList texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show once its window does, so this also works
        // for a window that was never shown.
        if (label->isVisibleTo(root->window())) {
            texts.append(label->text());
        }
    }
    for (const StatusPill* pill : root->findChildren<StatusPill*>()) {
        if (pill->isVisibleTo(root->window())) {
            texts.append(pill->text());
        }
    }
    return texts;
}

class PemqaFixture : public account_tests::AccountFixture {
protected:
    PemqaFixture() {
        // The toast center outlives a single test, so a toast left over from before is dropped
        // first.
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        signIn();
        // These are the default answers. A test that needs others calls serve again or scripts the
        // path itself, before the screen asks.
        serve(kPemqaDashboard, kPemqaServices, kPemqaOrders);
    }
    ~PemqaFixture() override {
        toasts::center().clear();
        toasts::center().setToastContext(nullptr);
        // arabic() switches the process's language: the tests after this one start in English.
        app_language::set(QStringLiteral("en"));
    }
    void serve(std::string_view dashboard, std::string_view services, std::string_view orders) {
        backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/dashboard"), 200, dashboard);
        backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/services"), 200, services);
        backend.respondJson("GET", QStringLiteral("/api/pemqa-marketplace/orders"), 200, orders);
    }
    void arabic() { run(store().setLanguage(QStringLiteral("ar"))); }
    // Empty both when no toast is recorded and when its message is empty.
    [[nodiscard]] static QString toastText() {
        const auto& toast = toasts::center().appToast();
        return toast ? toast->message : QString();
    }
};

}  // namespace pemqa_tests
