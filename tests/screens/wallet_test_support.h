// The wallet pages' tests: a signed-in account on the loopback back end, the shown toasts, and the
// back end's wallet and payout answers.
#pragma once

#include "networks/account_test_support.h"
#include "screens/wallet/bank_details_state.h"
#include "store/roles_and_permission_store.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

namespace wallet_tests {

using namespace std::chrono_literals;

// The arguments go into the JSON unescaped, so they must not contain quotes or backslashes. The
// holder is sent as branch_name and the SWIFT code as ifsc_no.
inline std::string bankJson(int id, std::string_view name, int isDefault, std::string_view account = "AE070331234567890123456",
                            std::string_view holder = "Layla Haddad", std::string_view swift = "EBILAEAD") {
    return "{\"id\":" + std::to_string(id) + R"(,"provider_id":7,"bank_name":")" + std::string(name) +
           R"(","branch_name":")" + std::string(holder) + R"(","account_no":")" + std::string(account) +
           R"(","ifsc_no":")" + std::string(swift) + R"(","is_default":)" + std::to_string(isDefault) + "}";
}

// Takes rows already written as JSON, such as those of bankJson; an empty vector gives an empty
// data array and a total of 0.
inline std::string bankList(const std::vector<std::string>& rows) {
    std::string out = R"({"status":true,"data":[)";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out += (i == 0 ? "" : ",") + rows[i];
    }
    return out + R"(],"pagination":{"total_items":)" + std::to_string(rows.size()) + "}}";
}

// std::to_string writes a double with six decimals, so 1250 is sent as 1250.000000, which is still
// a valid JSON number.
inline std::string historyRow(int id, std::string_view message, std::string_view type, double amount) {
    return "{\"id\":" + std::to_string(id) + R"(,"datetime":"2025-11-20 10:15:00","activity_type":"x","activity_message":")" +
           std::string(message) + R"(","activity_data":{"credit_debit_amount":)" + std::to_string(amount) +
           R"(,"transaction_type":")" + std::string(type) + R"("}})";
}

// Ids count up from firstId and amounts from 100, so historyPage(6, 26) has ids 26 to 31 and
// amounts 100 to 105. `balances` is pasted in after a comma and so needs at least one member,
// without braces.
inline std::string historyPage(int rows, int firstId = 1, std::string_view balances =
                                                              R"("available_balance":5000,"non_withdrawable_amount":1200)") {
    std::string out = R"({"status":true,"data":[)";
    for (int i = 0; i < rows; ++i) {
        out += (i == 0 ? "" : ",") + historyRow(firstId + i, "Commission released", "credit", 100 + i);
    }
    return out + "]," + std::string(balances) + "}";
}

class WalletFixture : public account_tests::AccountFixture {
protected:
    // The order matters: old toasts are cleared before the subscription, so none is recorded from
    // an earlier test, and signing in comes after it, so that its toasts are.
    WalletFixture() {
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        m_toasts = toasts::center().onChanged([this] {
            const auto& current = toasts::center().appToast();
            // A change is also reported when a toast goes away, and may be reported again for the
            // same one; comparing ids records each toast once.
            if (current && current->id != m_lastToast) {
                m_lastToast = current->id;
                shown.push_back(current->message);
            }
        });
        signIn();
        backend.respondJson("GET", QStringLiteral("/api/user-wallet-balance"), 200, R"({"balance":5000})");
    }
    // The toast centre is shared and outlives the test, so it is left empty and without a context.
    // The subscription is still live during clear(), which is fine because members are destroyed
    // only after this body.
    ~WalletFixture() override {
        toasts::center().clear();
        toasts::center().setToastContext(nullptr);
    }

    void setBankFlags(bool add, bool edit, bool remove) {
        auto& roles = main::rolesAndPermissionStore();
        ASSERT_TRUE(run(roles.setBankAdd(add)).ok());
        ASSERT_TRUE(run(roles.setBankEdit(edit)).ok());
        ASSERT_TRUE(run(roles.setBankDelete(remove)).ok());
    }

    [[nodiscard]] boost::json::object lastJson(const char* method, const QString& path) const {
        const auto sent = backend.requestsTo(method, path);
        if (sent.isEmpty()) {
            // ASSERT macros need a function returning void, so this records the failure and hands
            // back an empty object.
            ADD_FAILURE() << "nothing sent to " << path.toStdString();
            return {};
        }
        return json_read::asObject(json_read::parse(sent.back().body.toStdString()));
    }
    [[nodiscard]] QString lastToast() const { return shown.empty() ? QString() : shown.back(); }

    // A code check that confirms at once with `proof` (empty: an approval without a proof; none: the
    // user closed the sheet).
    static PayoutCodeCheck codeCheck(std::optional<QString> proof, std::vector<QString>* actions) {
        // The action is noted before the answer, so a closed sheet is recorded too. `actions` is
        // kept as a pointer and must outlive the returned check.
        return [proof, actions](QString action) -> QCoro::Task<std::optional<payout_requests::PayoutApproval>> {
            actions->push_back(action);
            if (!proof) {
                co_return std::nullopt;
            }
            co_return payout_requests::PayoutApproval{*proof};
        };
    }

    // Null when no descendant has both this type and this name.
    template <class W>
    static W* find(QWidget* root, const char* objectName) {
        return root->findChild<W*>(QString::fromLatin1(objectName));
    }
    // Every widget's accessible name under `root` that is shown.
    static QStringList visibleNames(QWidget* root) {
        QStringList names;
        // findChildren covers descendants only, so the name of `root` itself is never in the list.
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (widget->isVisibleTo(root) && !widget->accessibleName().isEmpty()) {
                names.push_back(widget->accessibleName());
            }
        }
        return names;
    }

    // Toast messages in the order they appeared, oldest first.
    std::vector<QString> shown;

private:
    platform::Subscription m_toasts;
    std::uint64_t m_lastToast = 0;
};

}  // namespace wallet_tests
