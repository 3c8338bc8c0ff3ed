// The browser in the end-to-end roads: a plain HTTP/1.0 request to the stand-in back end on a blocking
// socket, and a wait for the first link the app handed to the URL launcher (recorded instead of opened).
// Both run on a thread of their own, without an event loop.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTcpSocket>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <thread>

namespace e2e_browser {

inline QByteArray fetch(const QUrl& url, const QByteArray& method = "GET") {
    QTcpSocket socket;
    socket.connectToHost(url.host(), static_cast<quint16>(url.port(80)));
    if (!socket.waitForConnected(5000)) {
        return {};
    }
    const QByteArray target = url.path(QUrl::FullyEncoded).toUtf8() +
                              (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toUtf8() : QByteArray());
    socket.write(method + " " + target + " HTTP/1.0\r\nHost: " + url.host().toUtf8() + ":" +
                 QByteArray::number(url.port(80)) + "\r\nContent-Length: 0\r\n\r\n");
    socket.waitForBytesWritten(5000);
    QByteArray answer;
    while (socket.waitForReadyRead(5000)) {
        answer += socket.readAll();
    }
    answer += socket.readAll();
    return answer;
}

// The first line of `recordPath` once there is one (empty when `stop` is set or 150 s pass first).
inline QString firstLaunchedLink(const QString& recordPath, const std::atomic<bool>& stop) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(150);
    while (!stop && std::chrono::steady_clock::now() < deadline) {
        QFile record(recordPath);
        if (record.open(QIODevice::ReadOnly)) {
            const QByteArray firstLine = record.readLine().trimmed();
            if (!firstLine.isEmpty()) {
                return QString::fromUtf8(firstLine);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

}  // namespace e2e_browser
