/*
 * Keeps a verdict on briefing access up to date by repeating an asynchronous check and emitting
 * changed() when a result is taken. The timer, a user change, activation and a return to the
 * foreground all lead to refresh(), which runs one check at a time and notes a request made
 * meanwhile. A generation counter ties each answer to the moment it was asked, so an overtaken one
 * is dropped.
 */
#include "services/briefings/briefing_eligibility_gate.h"

#include "networks/briefings/native_briefing_api.h"

#include <QPointer>

BriefingEligibilityGate::BriefingEligibilityGate(std::int64_t userId, ApiFactory factory, QObject* parent)
    : QObject(parent), m_userId(userId), m_factory(std::move(factory)) {
    if (!m_factory) {
        m_factory = [] { return std::make_unique<NativeBriefingApi>(); };
    }
}

BriefingEligibilityGate::~BriefingEligibilityGate() {
    ++m_generation;
    m_timer.cancel();
}

void BriefingEligibilityGate::start() {
    schedule();
    if (!m_started) {
        m_started = true;
        QCoro::connect(refresh(), this, [] {});
    }
}

void BriefingEligibilityGate::schedule() {
    m_timer.cancel();
    if (!m_foreground || !m_active) {
        return;
    }
    QPointer<BriefingEligibilityGate> self(this);
    m_timer = appClock().singleShot(kRecheck, [self] {
        // Rearms before checking, so the interval does not depend on how long a check takes.
        if (self) {
            self->schedule();
            QCoro::connect(self->refresh(), self.data(), [] {});
        }
    });
}

QCoro::Task<void> BriefingEligibilityGate::refresh() {
    if (!m_foreground || !m_active) {
        co_return;
    }
    if (m_busy) {
        m_pending = true;
        co_return;
    }
    m_busy = true;
    m_pending = false;
    const int generation = ++m_generation;
    QPointer<BriefingEligibilityGate> self(this);
    auto api = m_factory();
    std::exception_ptr failure;
    try {
        co_await api->checkEligibility();
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is held until here so that both outcomes close the client, even when the gate
    // itself is gone.
    api->close();
    if (!self) {
        co_return;
    }
    if (generation == m_generation) {
        m_hasVerdict = true;
        if (!failure) {
            m_allowed = true;
            m_code.reset();
        } else {
            try {
                std::rethrow_exception(failure);
            } catch (const BriefingFailure& refused) {
                m_statusCode = refused.statusCode();
                m_code = refused.code();
                // A 404 or 405 counts as allowed; a 403, for instance, does not.
                m_allowed = m_statusCode == 404 || m_statusCode == 405;
            } catch (...) {
                m_statusCode = 503;
                m_code.reset();
                m_allowed = false;
            }
        }
        Q_EMIT changed();
    }
    // Runs for a dropped answer too, or the gate would stay busy and the waiting check would never
    // start.
    m_busy = false;
    if (m_pending) {
        QCoro::connect(refresh(), this, [] {});
    }
}

void BriefingEligibilityGate::setUserId(std::int64_t userId) {
    if (userId == m_userId) {
        return;
    }
    m_userId = userId;
    // Invalidates a check still running for the previous user; the pending flag then makes a new
    // one follow it.
    ++m_generation;
    m_hasVerdict = false;
    m_allowed = false;
    m_pending = true;
    Q_EMIT changed();
    QCoro::connect(refresh(), this, [] {});
}

void BriefingEligibilityGate::setActive(bool active) {
    const bool wasActive = m_active;
    m_active = active;
    schedule();
    if (active && !wasActive) {
        QCoro::connect(refresh(), this, [] {});
    }
}

void BriefingEligibilityGate::didChangeAppLifecycleState(AppLifecycleState state) {
    m_foreground = state == AppLifecycleState::resumed;
    schedule();
    if (m_foreground) {
        QCoro::connect(refresh(), this, [] {});
    } else {
        // Unlike deactivation, leaving the foreground also discards the running check's answer.
        // Nothing needs to stay pending, because resuming asks again.
        ++m_generation;
        m_pending = false;
    }
}
