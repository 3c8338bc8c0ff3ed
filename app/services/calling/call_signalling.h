// What the call engine asks of the in-app calling service: eligibility, the call itself, its REST
// signalling, status and end, the CX callback queue and adding a CX agent, each for the call's kind.
// The program's calls go to the service over its own CallingApiClient (RestCallSignalling); tests put
// a scripted service in its place.
#pragma once

#include "networks/calling/call_records.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class CallingApiClient;
class CxCallApi;
class QovaCallApi;

class CallSignalling {
public:
    virtual ~CallSignalling() = default;

    // `code`: the QOVA call code (unused for CX).
    [[nodiscard]] virtual QCoro::Task<CallEligibility> eligibility(CallKind kind, QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<CallSession> initiate(CallKind kind, QString code) = 0;
    [[nodiscard]] virtual QCoro::Task<CallStatusResult> status(CallKind kind, QString callId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> end(CallKind kind, QString callId) = 0;
    // REST signalling: the CX endpoints serve both kinds of call.
    [[nodiscard]] virtual QCoro::Task<void> postOffer(QString callId, boost::json::object offer) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<boost::json::object>> getAnswer(QString callId) = 0;
    [[nodiscard]] virtual QCoro::Task<void> postCandidate(QString callId, boost::json::object candidate) = 0;
    [[nodiscard]] virtual QCoro::Task<CallbackStatus> callbackStatus() = 0;
    [[nodiscard]] virtual QCoro::Task<void> addCxAgent(QString callId) = 0;
    [[nodiscard]] virtual QCoro::Task<MyCode> myCode() = 0;
    // Requests still waiting fail, later ones too.
    virtual void dispose() = 0;
};

// The calling service over HTTP, on a client of its own.
class RestCallSignalling final : public CallSignalling {
public:
    RestCallSignalling();
    ~RestCallSignalling() override;

    QCoro::Task<CallEligibility> eligibility(CallKind kind, QString code) override;
    QCoro::Task<CallSession> initiate(CallKind kind, QString code) override;
    QCoro::Task<CallStatusResult> status(CallKind kind, QString callId) override;
    QCoro::Task<void> end(CallKind kind, QString callId) override;
    QCoro::Task<void> postOffer(QString callId, boost::json::object offer) override;
    QCoro::Task<std::optional<boost::json::object>> getAnswer(QString callId) override;
    QCoro::Task<void> postCandidate(QString callId, boost::json::object candidate) override;
    QCoro::Task<CallbackStatus> callbackStatus() override;
    QCoro::Task<void> addCxAgent(QString callId) override;
    QCoro::Task<MyCode> myCode() override;
    void dispose() override;

private:
    std::unique_ptr<CallingApiClient> m_client;
    std::unique_ptr<CxCallApi> m_cx;
    std::unique_ptr<QovaCallApi> m_qova;
};
