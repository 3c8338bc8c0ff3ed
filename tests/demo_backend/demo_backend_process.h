// zelto_demo_backend as a child process for the tests: started on a free port, asked over HTTP, ended.
#pragma once

#include "utils/json_read.h"
#include "support/test_paths.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include <chrono>
#include <memory>

namespace demo_backend_tests {

inline constexpr char kAgentEmail[] = "layla@alwaha.example";
inline constexpr char kEmployeeEmail[] = "omar@alwaha.example";
inline constexpr char kEmployeePhone[] = "+971559876543";
inline constexpr char kPassword[] = "Zelto@2025";
inline constexpr std::int64_t kAgentId = 1001;
inline constexpr std::int64_t kEmployeeId = 1002;

// One HTTP answer of the demo back end.
struct Answer {
    int status = 0;
    QByteArray body;
    QByteArray contentType;
    qint64 elapsedMs = 0;

    // The body read by the app's own JSON reader, as an object; fails the test when it is not one.
    // Keep it in a variable before taking pointers into it (json_read::object, json_read::array).
    [[nodiscard]] boost::json::object object() const {
        try {
            return json_read::asObject(json_read::parse(body));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not a JSON object: " << error.what() << "\n" << body.toStdString();
            return {};
        }
    }
    [[nodiscard]] QString message() const { return json_read::text(object(), "message").value_or(QString()); }
};

class DemoBackendProcess {
public:
    // Starts the program with "--port 0" and `arguments`; started() tells whether it printed its port.
    explicit DemoBackendProcess(const QStringList& arguments = {}) {
        m_process.setProgram(test_paths::demoBackendBinary());
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0")} + arguments);
        m_process.start();
        QElapsedTimer elapsed;
        elapsed.start();
        // The port line comes first, the accounts and the code right after it.
        while (!m_output.contains("One-time code:") && elapsed.elapsed() < 10000 &&
               m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        const qsizetype newline = m_output.indexOf('\n');
        bool ok = false;
        m_port = newline > 0 ? m_output.left(newline).toUShort(&ok) : 0;
        if (!ok) {
            m_port = 0;
        }
    }
    ~DemoBackendProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    DemoBackendProcess(const DemoBackendProcess&) = delete;
    DemoBackendProcess& operator=(const DemoBackendProcess&) = delete;

    [[nodiscard]] bool started() const { return m_port != 0; }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    [[nodiscard]] QString output() const { return QString::fromUtf8(m_output); }
    // Everything printed so far: the banner and what came after it (the voice peers' heard levels).
    [[nodiscard]] QString latestOutput() {
        m_process.waitForReadyRead(0);
        m_output += m_process.readAllStandardOutput();
        return QString::fromUtf8(m_output);
    }
    // The one-time code the banner prints.
    [[nodiscard]] QString oneTimeCode() const {
        return QRegularExpression(QStringLiteral("One-time code: (\\d+)")).match(output()).captured(1);
    }
    // Ends the program as scripts/demo does; its exit code.
    int stop() {
        m_process.terminate();
        m_process.waitForFinished(5000);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }

    // `method` on "/api/" + `path` (or on `path` itself when it starts with "/") with `body` as it is,
    // and a bearer token when `token` is not empty; the body's type is JSON unless `contentType` says;
    // `headers` are added as they are.
    Answer call(const QByteArray& method, const QString& path, const QByteArray& body = {},
                const QString& token = {},
                const QByteArray& contentType = QByteArrayLiteral("application/json; charset=utf-8"),
                const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
        QNetworkRequest request(
            QUrl(baseUrl() + (path.startsWith(u'/') ? path : QStringLiteral("/api/") + path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        if (!token.isEmpty()) {
            request.setRawHeader("authorization", "Bearer " + token.toUtf8());
        }
        for (const auto& [name, value] : headers) {
            request.setRawHeader(name, value);
        }
        QElapsedTimer elapsed;
        elapsed.start();
        std::unique_ptr<QNetworkReply> reply(m_network.sendCustomRequest(request, method, body));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        loop.exec();
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.contentType = reply->rawHeader("Content-Type");
        answer.elapsedMs = elapsed.elapsed();
        return answer;
    }
    Answer post(const QString& path, const boost::json::object& body, const QString& token = {}) {
        return call("POST", path, QByteArray::fromStdString(boost::json::serialize(body)), token);
    }

    // Signs in with the password; the session token, or empty.
    QString signIn(const char* email) {
        const boost::json::object answer =
            post(QStringLiteral("login"), {{"email", email}, {"password", kPassword}}).object();
        const auto* data = json_read::object(answer, "data");
        return data != nullptr ? json_read::text(*data, "api_token").value_or(QString()) : QString();
    }

private:
    QProcess m_process;
    QByteArray m_output;
    quint16 m_port = 0;
    QNetworkAccessManager m_network;
};

// Runs the program to its end (for arguments it refuses): exit code and error output.
struct Refused {
    int exitCode = -1;
    QString errorOutput;
};
inline Refused runToExit(const QStringList& arguments) {
    QProcess process;
    process.start(test_paths::demoBackendBinary(), arguments);
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace demo_backend_tests
