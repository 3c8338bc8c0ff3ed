// The client of the market-intelligence service's module API ("/api/intelligence/modules"): a fixed set
// of paths, every body checked before it is sent, at most two requests in flight (the others wait in
// arrival order), project records kept 60 s (at most 40), and the analyses' answers checked against what
// was asked. Failures are IntelligenceV3ModuleError, or the cancellation of the caller's token.
#pragma once

#include "networks/intelligence/intelligence_v3_read_cache.h"

#include <QCoro/QCoroTask>

#include <boost/json/object.hpp>

#include <memory>
#include <optional>

class IntelligenceV3Modules {
public:
    static constexpr int kMaxInFlight = 2;
    static constexpr std::size_t kMaxProjects = 40;

    // `http` sends (the network when none); `serviceBase` is the service's base address (the setting when
    // none; an empty text when the setting was refused, which fails every request before sending).
    explicit IntelligenceV3Modules(std::shared_ptr<MapsV3Http> http = {}, std::optional<QString> serviceBase = {});
    ~IntelligenceV3Modules();
    IntelligenceV3Modules(const IntelligenceV3Modules&) = delete;
    IntelligenceV3Modules& operator=(const IntelligenceV3Modules&) = delete;

    [[nodiscard]] QCoro::Task<V3Json> get(QString path, std::shared_ptr<MapsV3CancelToken> cancel, V3Query query = {},
                                          bool refresh = false);
    [[nodiscard]] QCoro::Task<V3Json> post(QString path, boost::json::object body,
                                           std::shared_ptr<MapsV3CancelToken> cancel);

    [[nodiscard]] int active() const;
    [[nodiscard]] std::size_t waiting() const;
    [[nodiscard]] const QString& base() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
};
