// A scripted monitor source for the controller's and the workspace's tests: every fetch is recorded
// and held until the test answers it with a page or a failure (or answered at once by `autoAnswer`).
#pragma once

#include "models/intelligence/intelligence_v2_entity.h"
#include "networks/monitor/intelligence_monitor_source.h"
#include "networks/single_flight.h"

#include <boost/json/parse.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace monitor_test {

// A repository that is never asked (the fake answers every fetch itself).
inline std::shared_ptr<IntelligenceMapRepository> idleRepository() {
    IntelligenceMapConfig config;
    config.baseUrl = QStringLiteral("http://127.0.0.1:9");
    config.token = QStringLiteral("token");
    return std::make_shared<IntelligenceMapRepository>(config, nullptr, nullptr, [] { return QString(); });
}

inline IntelligenceV2EntityPtr entity(const std::string& json, IntelligenceV2Layer layer) {
    return makeV2Entity(boost::json::parse(json).as_object(), layer);
}

// `count` records "<prefix><i>" of the layer, starting at `from`.
inline IntelligenceV2Entities records(IntelligenceV2Layer layer, int from, int count, const std::string& prefix = "r") {
    IntelligenceV2Entities out;
    for (int i = from; i < from + count; ++i) {
        const std::string id = prefix + std::to_string(i);
        out.push_back(entity(R"({"id":")" + id + R"(","transactionId":")" + id + R"(","name":"Record )" + id +
                                 R"(","area":"Dubai Marina","totalTransactions":)" + std::to_string(i) + "}",
                             layer));
    }
    return out;
}

inline MonitorPage page(IntelligenceV2Entities items, std::optional<QString> next = std::nullopt, bool done = true,
                        std::optional<std::int64_t> total = std::nullopt) {
    MonitorPage out;
    out.items = std::move(items);
    out.nextCursor = std::move(next);
    out.done = done;
    out.total = total;
    out.source = QStringLiteral("Test source");
    return out;
}

class FakeMonitorSource final : public IntelligenceMonitorSource {
public:
    struct Call {
        MonitorDataset dataset;
        std::optional<QString> cursor;
        bool refresh;
        std::shared_ptr<MapsV3CancelToken> cancel;
        std::shared_ptr<SharedOutcome<MonitorPage>> outcome;
    };

    FakeMonitorSource() : IntelligenceMonitorSource(idleRepository()) {}

    // When set, every fetch is answered at once by it (it may throw).
    std::function<MonitorPage(const Call&)> autoAnswer;

    QCoro::Task<MonitorPage> fetch(MonitorDataset dataset, std::shared_ptr<MapsV3CancelToken> cancel,
                                   std::optional<QString> cursor, bool refresh) override {
        auto outcome = std::make_shared<SharedOutcome<MonitorPage>>();
        calls.push_back(Call{dataset, cursor, refresh, cancel, outcome});
        if (autoAnswer) {
            try {
                outcome->resolve(autoAnswer(calls.back()));
            } catch (...) {
                outcome->fail(std::current_exception());
            }
        }
        co_return co_await SharedOutcome<MonitorPage>::wait(outcome);
    }

    // Answers the oldest open call.
    void answer(MonitorPage page) { open().outcome->resolve(std::move(page)); }
    template <class Failure>
    void fail(Failure failure) {
        open().outcome->fail(std::make_exception_ptr(std::move(failure)));
    }
    [[nodiscard]] int openCalls() const {
        int count = 0;
        for (const Call& call : calls) {
            count += call.outcome->isSettled() ? 0 : 1;
        }
        return count;
    }

    std::deque<Call> calls;

private:
    Call& open() {
        for (Call& call : calls) {
            if (!call.outcome->isSettled()) {
                return call;
            }
        }
        throw std::logic_error("no open fetch");
    }
};

}  // namespace monitor_test
