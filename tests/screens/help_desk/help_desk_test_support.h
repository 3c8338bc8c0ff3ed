// The help desk's screen tests: a signed-in agent with the help-desk rights on the loopback back end,
// pages of tickets and files to pick.
#pragma once

#include "networks/account_test_support.h"
#include "store/roles_and_permission_store.h"
#include "utils/toast_rules.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace help_desk_tests {

using network_tests::pumpUntil;

inline std::string ticketRows(int count, int firstId, std::string_view status = "open") {
    std::string json = R"({"data":[)";
    for (int index = 0; index < count; ++index) {
        json += (index > 0 ? "," : "") + std::string(R"({"id":)") + std::to_string(firstId - index) +
                R"(,"subject":"Login issue","description":"I cannot log in","status":")" + std::string(status) +
                R"(","created_at":"2025-10-30T09:30:00.000000Z","updated_at":"2025-10-30T11:00:00.000000Z"})";
    }
    return json + "]}";
}

class HelpDeskFixture : public account_tests::AccountFixture {
protected:
    HelpDeskFixture() {
        toasts::center().clear();
        toasts::center().setToastContext(qApp);
        signIn();
        auto& roles = main::rolesAndPermissionStore();
        EXPECT_TRUE(run(roles.setHelpDeskAdd(true)).ok());
        EXPECT_TRUE(run(roles.setHelpDeskList(true)).ok());
    }
    ~HelpDeskFixture() override {
        toasts::center().clear();
        toasts::center().setToastContext(nullptr);
    }

    // A file of `bytes` bytes in the test's folder.
    QString file(const QString& name, qint64 bytes = 16) {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(static_cast<int>(bytes), 'x'));
        return out.fileName();
    }

    QTemporaryDir folder;
};

}  // namespace help_desk_tests
