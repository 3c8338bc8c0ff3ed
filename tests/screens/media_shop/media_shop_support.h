// Fakes of the shop's and the booking sheet's back-end operations, answering after a short pause.
#pragma once

#include "screens/media_shop/media_booking_flow.h"
#include "screens/media_shop/media_shop_state.h"
#include "utils/json_read.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QElapsedTimer>

#include <boost/json.hpp>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace media_shop_tests {

// Turns the event loop until `done` holds or `ms` milliseconds have passed. The fakes answer
// through timers, so their coroutines advance only while events are processed, and a test that
// checks without settling sees the state before the answer.
inline bool mediaSettle(const std::function<bool()>& done, int ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Widgets added to a shown page show on the next turn of the event loop.
    QCoreApplication::processEvents();
    // Asked again because the last turn may have changed the result; false means the time ran out.
    return done();
}

// The short sleep makes the operation truly suspend, so callers pass through their busy state as
// with a real request. The value is taken by copy and lives in the coroutine, so a temporary may
// be passed.
template <typename T>
QCoro::Task<T> mediaAfter(T value) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    co_return value;
}

// The throw comes after the pause, so the failure reaches the caller at its co_await and not at
// the call. T appears only in the return type and must be named by the caller.
template <typename T>
QCoro::Task<T> mediaFailAfter(std::string text) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    throw std::runtime_error(text);
}

inline BaseResponseModelV2 mediaAnswer(const char* json) {
    return BaseResponseModelV2::fromJson(json_read::parse(json).as_object());
}

inline ZeltoMediaService mediaService(std::int64_t id, double price, const char* title = "Listing photos") {
    ZeltoMediaService service;
    service.id = id;
    service.priceAed = price;
    service.title = QString::fromUtf8(title);
    return service;
}

// Passes the name, email and phone checks, so a flow built with it fails only for the reason its
// test sets up.
inline MediaBookingForm mediaForm() {
    return MediaBookingForm{QStringLiteral("Layla Haddad"), QStringLiteral("layla@al-waha.ae"),
                            QStringLiteral("+971501234567"), std::nullopt, {}, {}};
}

// The back end and the card sheet as the booking sheet sees them; `calls` records each step.
struct FakeMediaBackEnd {
    // Holds prepare, pay, confirm and services in the order they were called; asking for the
    // gateways leaves no entry.
    std::vector<std::string> calls;
    // Read at each call, so a test can swap the answer between two loads. Service 8 stands first
    // on purpose, to give the sorting something to do.
    const char* servicesAnswer = R"({"status": true, "data": [{"id": 8, "title": "Drone video", "price_aed": 7500},
        {"id": 1, "title": "Listing photos", "price_aed": 250, "duration_minutes": "45", "unit_label": "per visit"}]})";
    const char* prepareAnswer = R"({"status": true, "data": {"order_id": 31, "amount_to_pay": 250,
        "publishable_key": "pk_test", "payment_intent_id": "pi_31", "client_secret": "pi_31_secret"}})";
    std::vector<std::string> confirmAnswers;  // one a call, the last repeats; empty: yes
    std::optional<std::string> payFailure;
    std::optional<std::string> confirmThrows;
    bool withStripe = true;
    boost::json::object lastBooking;

    // The operations capture `this`, so the fake must stay at its address and outlive whatever
    // uses them. The lambdas are not coroutines themselves: they read the fake at once and return
    // the task of mediaAfter or mediaFailAfter.
    MediaBookingFlow::Operations booking() {
        MediaBookingFlow::Operations ops;
        ops.gateways = [this]() -> QCoro::Task<std::vector<PaymentSetting>> {
            PaymentSetting gateway;
            gateway.type = withStripe ? QStringLiteral("stripe") : QStringLiteral("Stripe");
            return mediaAfter(std::vector<PaymentSetting>{gateway});
        };
        ops.prepare = [this](boost::json::object request) -> QCoro::Task<BaseResponseModelV2> {
            calls.emplace_back("prepare");
            lastBooking = request;
            return mediaAfter(mediaAnswer(prepareAnswer));
        };
        ops.pay = [this](ZeltoMediaPrepareResult prepared, StripePayOption) -> QCoro::Task<QVariantMap> {
            // Recorded before the failure is decided, so a refused card still shows up in `calls`.
            calls.push_back("pay:" + prepared.paymentIntentId.toStdString());
            if (payFailure) {
                return mediaFailAfter<QVariantMap>(*payFailure);
            }
            return mediaAfter(QVariantMap{{QStringLiteral("transaction_id"), prepared.paymentIntentId}});
        };
        ops.confirm = [this](std::int64_t order, QString intent) { return confirm(order, std::move(intent)); };
        return ops;
    }

    ZeltoMediaShopState::Operations shop() {
        ZeltoMediaShopState::Operations ops;
        ops.services = [this]() -> QCoro::Task<BaseResponseModelV2> {
            calls.emplace_back("services");
            return mediaAfter(mediaAnswer(servicesAnswer));
        };
        ops.confirm = [this](std::int64_t order, QString intent) { return confirm(order, std::move(intent)); };
        return ops;
    }

private:
    // Shared by booking() and shop(), so both draw on the same answers and count. The reference to
    // the intent is used up before the task is returned, so it need not outlive the call.
    QCoro::Task<BaseResponseModelV2> confirm(std::int64_t order, const QString& intent) {
        calls.push_back("confirm:" + std::to_string(order) + ":" + intent.toStdString());
        if (confirmThrows) {
            return mediaFailAfter<BaseResponseModelV2>(*confirmThrows);
        }
        // With three answers the calls take index 0, 1, 2 and then 2 again. With none the index
        // stays 0 and is not used, as the default yes is sent. A call that throws returns earlier
        // and uses up no answer.
        const std::size_t index = std::min(confirmCount++, confirmAnswers.empty() ? 0 : confirmAnswers.size() - 1);
        return mediaAfter(mediaAnswer(confirmAnswers.empty() ? R"({"status": true})" : confirmAnswers[index].c_str()));
    }
    std::size_t confirmCount = 0;
};

}  // namespace media_shop_tests
