// Services the host registers before the first frame do no work until they are first used.
#include "platform/desktop/network_connectivity.h"

#include <QNetworkInformation>
#include <gtest/gtest.h>

namespace {

TEST(NetworkConnectivity, LoadsTheNetworkInformationBackendOnTheFirstQuestionOnly) {
    if (QNetworkInformation::instance() != nullptr) {
        GTEST_SKIP() << "a backend was loaded earlier in this process";
    }
    platform::desktop::NetworkConnectivity connectivity;
    EXPECT_EQ(QNetworkInformation::instance(), nullptr) << "registering the service loads nothing";
    const platform::ConnectivityStatus status = connectivity.status();
    EXPECT_EQ(connectivity.hasBackend(), QNetworkInformation::instance() != nullptr);
    if (!connectivity.hasBackend()) {
        EXPECT_EQ(status, platform::ConnectivityStatus::unknown);
    }
}

}  // namespace
