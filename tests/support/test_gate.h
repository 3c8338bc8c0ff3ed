// A gate a test's stand-in waits on: open() lets every waiter through, then the gate is closed again for
// the next. Awaited as a QFuture (a QObject's own signal carries Qt's private tag, which QCoro's signal
// awaiter binds as a null reference).
#pragma once

#include <QFuture>
#include <QPromise>

#include <memory>

class TestGate {
public:
    TestGate() { close(); }
    // Finishes when the gate next opens.
    [[nodiscard]] QFuture<void> opened() const { return m_promise->future(); }
    void open() {
        m_promise->finish();
        close();
    }

private:
    void close() {
        m_promise = std::make_shared<QPromise<void>>();
        m_promise->start();
    }
    std::shared_ptr<QPromise<void>> m_promise;
};
