// The outcome of one awaited request: its answer, or the exception it failed with.
#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

template <typename T>
struct RequestOutcome {
    std::optional<T> answer;  // empty when the request failed
    std::exception_ptr failure;
};

// Awaits `request` and catches its failure, so that the caller can clear its busy state first.
template <typename T>
QCoro::Task<RequestOutcome<T>> outcomeOf(QCoro::Task<T> request) {
    RequestOutcome<T> outcome;
    try {
        outcome.answer = co_await std::move(request);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}
