// A scripted RFP service for the controller's and the screens' tests: briefs and details held in
// memory, every call recorded, failures queued per operation, and a gate that holds a publication in
// flight until the test opens it.
#pragma once

#include "networks/rfp/rfp_api.h"
#include "utils/json_read.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QMap>
#include <QPromise>
#include <QStringList>

#include <deque>
#include <exception>

namespace rfp_tests {

// Holds a publication until open() runs.
class RfpGate {
public:
    // The promise must be started before open() can finish it. Once opened it stays finished, so
    // later publications pass straight through.
    RfpGate() { m_promise.start(); }
    void open() { m_promise.finish(); }
    [[nodiscard]] QFuture<void> future() { return m_promise.future(); }

private:
    QPromise<void> m_promise;
};

inline boost::json::object rfpObject(std::string_view json) {
    return json_read::parse(json).as_object();
}

// Most operations log the call and then take one queued failure before they touch any state, so a
// failed call shows in `calls` but leaves the briefs and session as they were. restore(), logout()
// and close() leave the queue alone. status(), extend(), shortlist() and rate() only log: the
// stored briefs and replies do not change.
class FakeRfpRepository final : public RfpRepository {
public:
    QCoro::Task<QString> requestCode(QString email) override {
        calls << QStringLiteral("requestCode ") + email;
        rethrowQueued();
        co_return QString(64, u'c');
    }
    QCoro::Task<void> verify(QString challenge, QString code) override {
        calls << QStringLiteral("verify ") + code;
        rethrowQueued();
        // A queued failure is thrown before this check. A wrong code leaves any earlier session in
        // place.
        if (code != QLatin1String("246810")) {
            throw RfpFailure(QStringLiteral("validation"), 422);
        }
        // The session's address comes from nextEmail, not from the one given to requestCode(), so
        // a test that needs another sets it before verifying.
        session = RfpSession{nextEmail, QString(64, u'e'), QDateTime::currentDateTimeUtc().addSecs(3600)};
        (void)challenge;
        co_return;
    }
    QCoro::Task<std::optional<RfpSession>> restore() override {
        calls << QStringLiteral("restore");
        std::optional<RfpSession> copy = session;
        co_return copy;
    }
    QCoro::Task<void> logout() override {
        calls << QStringLiteral("logout");
        session.reset();
        co_return;
    }
    QCoro::Task<std::vector<RfpBrief>> list() override {
        calls << QStringLiteral("list");
        rethrowQueued();
        std::vector<RfpBrief> copy = briefs;
        co_return copy;
    }
    QCoro::Task<RfpDetail> detail(QString briefId) override {
        calls << QStringLiteral("detail ") + briefId;
        rethrowQueued();
        for (const RfpBrief& brief : briefs) {
            if (brief.id() == briefId) {
                // A brief with no entry in `replies` gets an empty list, not a failure.
                co_return RfpDetail{brief, replies.value(briefId)};
            }
        }
        throw RfpFailure(QStringLiteral("missing"), 404);
    }
    QCoro::Task<RfpBrief> publish(boost::json::object payload) override {
        calls << QStringLiteral("publish");
        // Recorded ahead of the gate and the queue, so a test can inspect the payload while the
        // publication is held, and refused payloads are kept too.
        published.push_back(payload);
        if (gate) {
            co_await gate->future();
        }
        // Read after the gate: a failure queued while the publication is held still reaches it,
        // unless another operation takes it first.
        rethrowQueued();
        // The brief is the payload with id, status and expiry set over whatever it carried.
        boost::json::object raw = payload;
        raw["id"] = publishedId.toStdString();
        raw["status"] = "open";
        raw["expiresAt"] = QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate).toStdString();
        RfpBrief brief(raw);
        // Publishing again under the same id replaces the earlier brief and moves it to the front:
        // [a, rfp-new] becomes [rfp-new, a].
        std::erase_if(briefs, [this](const RfpBrief& b) { return b.id() == publishedId; });
        briefs.insert(briefs.begin(), brief);
        co_return brief;
    }
    QCoro::Task<void> status(QString briefId, QString value) override {
        calls << QStringLiteral("status %1 %2").arg(briefId, value);
        rethrowQueued();
        co_return;
    }
    QCoro::Task<void> extend(QString briefId) override {
        calls << QStringLiteral("extend ") + briefId;
        rethrowQueued();
        co_return;
    }
    QCoro::Task<void> shortlist(QString briefId, QString replyId, bool shortlisted, bool callNotice) override {
        // The flags are logged as digits, as in "shortlist b1 r2 1 0".
        calls << QStringLiteral("shortlist %1 %2 %3 %4").arg(briefId, replyId).arg(shortlisted).arg(callNotice);
        rethrowQueued();
        co_return;
    }
    QCoro::Task<void> rate(QString briefId, QString replyId, std::optional<QString> rating) override {
        calls << QStringLiteral("rate %1 %2 %3").arg(briefId, replyId, rating.value_or(QStringLiteral("none")));
        rethrowQueued();
        co_return;
    }
    void close() override { closed = true; }

    // The next operation that reads the queue throws this.
    void failNext(std::exception_ptr failure) { failures.push_back(std::move(failure)); }
    void failNext(const QString& code, std::optional<int> status = std::nullopt) {
        failNext(std::make_exception_ptr(RfpFailure(code, status)));
    }

    std::optional<RfpSession> session;
    QString nextEmail = QStringLiteral("agent@alwaha.example");
    std::vector<RfpBrief> briefs;
    QMap<QString, std::vector<RfpReply>> replies;
    std::vector<boost::json::object> published;
    QString publishedId = QStringLiteral("rfp-new");
    QStringList calls;
    // Not owned: the test keeps the gate alive while a publication waits on it. Null lets
    // publications through at once.
    RfpGate* gate = nullptr;
    bool closed = false;

private:
    void rethrowQueued() {
        if (!failures.empty()) {
            // Oldest first, and removed before the throw, so each queued failure hits one call.
            std::exception_ptr next = failures.front();
            failures.pop_front();
            std::rethrow_exception(next);
        }
    }
    std::deque<std::exception_ptr> failures;
};

}  // namespace rfp_tests
