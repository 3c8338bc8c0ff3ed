// The network side of the third-generation map's HTTP seam: a connection that is not set up within its
// connect time-out fails at once, long before the answer's own time-out.
#include "networks/maps_v3/maps_v3_http.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QCoro::Task<QString> failureOf(std::shared_ptr<MapsV3Http> http, MapsV3HttpRequest request) {
    try {
        co_await http->get(std::move(request));
    } catch (const MapsV3HttpFailure& failure) {
        co_return QString::fromUtf8(failure.what());
    }
    co_return QString();
}

}  // namespace

TEST(MapsV3NetworkHttp, ASecureConnectionThatNeverCompletesEndsAtTheConnectTimeOut) {
    // The socket connects, but nothing ever answers its secure handshake.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    MapsV3HttpRequest request;
    request.url = QUrl(QStringLiteral("https://127.0.0.1:%1/api/maps/v2/projects/p1").arg(silent.serverPort()));
    request.connectTimeout = 300ms;
    request.receiveTimeout = 20s;
    QElapsedTimer clock;
    clock.start();
    const QString failure = QCoro::waitFor(failureOf(MapsV3Http::network(), request));
    EXPECT_EQ(failure, QStringLiteral("connection_timeout"));
    EXPECT_LT(clock.elapsed(), 10'000);
}
