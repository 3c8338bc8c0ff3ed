// The calling service over HTTP for the call engine and the calls screen.
#include "services/calling/call_signalling.h"

#include "networks/calling/calling_api_client.h"

// Routes each call operation to one of two wrappers over a single CallingApiClient: the caller's
// CallKind picks m_qova or m_cx, and operations that take no kind go to a fixed one. Both wrappers
// are built from *m_client, so m_client has to stay declared, and therefore constructed, before
// them.
RestCallSignalling::RestCallSignalling()
    : m_client(std::make_unique<CallingApiClient>()),
      m_cx(std::make_unique<CxCallApi>(*m_client)),
      m_qova(std::make_unique<QovaCallApi>(*m_client)) {}

// Defined here, where the classes the header only forward-declares are complete, as unique_ptr
// needs to delete them.
RestCallSignalling::~RestCallSignalling() = default;

// Only the QOVA branch passes the code on; for CX it is dropped.
QCoro::Task<CallEligibility> RestCallSignalling::eligibility(CallKind kind, QString code) {
    return kind == CallKind::qova ? m_qova->eligibility(std::move(code)) : m_cx->eligibility();
}

QCoro::Task<CallSession> RestCallSignalling::initiate(CallKind kind, QString code) {
    return kind == CallKind::qova ? m_qova->initiate(std::move(code)) : m_cx->initiate();
}

QCoro::Task<CallStatusResult> RestCallSignalling::status(CallKind kind, QString callId) {
    return kind == CallKind::qova ? m_qova->status(std::move(callId)) : m_cx->status(std::move(callId));
}

QCoro::Task<void> RestCallSignalling::end(CallKind kind, QString callId) {
    return kind == CallKind::qova ? m_qova->end(std::move(callId)) : m_cx->end(std::move(callId));
}

QCoro::Task<void> RestCallSignalling::postOffer(QString callId, boost::json::object offer) {
    return m_cx->postOffer(std::move(callId), std::move(offer));
}

QCoro::Task<std::optional<boost::json::object>> RestCallSignalling::getAnswer(QString callId) {
    return m_cx->getAnswer(std::move(callId));
}

QCoro::Task<void> RestCallSignalling::postCandidate(QString callId, boost::json::object candidate) {
    return m_cx->postCandidate(std::move(callId), std::move(candidate));
}

QCoro::Task<CallbackStatus> RestCallSignalling::callbackStatus() {
    return m_cx->callbackStatus();
}

QCoro::Task<void> RestCallSignalling::addCxAgent(QString callId) {
    return m_qova->addCxAgent(std::move(callId));
}

QCoro::Task<MyCode> RestCallSignalling::myCode() {
    return m_qova->myCode();
}

// One client carries the requests of both wrappers, so this reaches both kinds of call.
void RestCallSignalling::dispose() {
    m_client->dispose();
}
