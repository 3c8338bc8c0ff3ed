// What the REST transport needs around it in a benchmark: a signed-in session, preferences in memory
// and a routing service whose primary origin is a loopback server.
#pragma once

#include "networks/rest_transport.h"
#include "networks/routing/routing_service.h"
#include "networks/session_access.h"
#include "platform/preference_store.h"
#include "utils/dotenv.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace bench_rig {

// A listening socket on 127.0.0.1 (a free port) served by a child process, out of this process so that
// the CPU time and memory read here are the client's alone. The child runs `serve` on the listener
// until it is killed, and ends with this process too (PR_SET_PDEATHSIG).
class ChildServer {
public:
    explicit ChildServer(void (*serve)(int listener)) {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(listener, 128) != 0) {
            throw std::runtime_error("bench server: cannot listen");
        }
        socklen_t length = sizeof(address);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_child = ::fork();
        if (m_child < 0) {
            throw std::runtime_error("bench server: cannot fork");
        }
        if (m_child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            serve(listener);
            ::_exit(0);
        }
        ::close(listener);
    }
    ~ChildServer() {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    ChildServer(const ChildServer&) = delete;
    ChildServer& operator=(const ChildServer&) = delete;

    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

private:
    quint16 m_port = 0;
    pid_t m_child = -1;
};

class BenchSession final : public SessionAccess {
public:
    [[nodiscard]] bool isLoggedIn() const override { return true; }
    [[nodiscard]] QString token() const override { return QStringLiteral("bench-token-0123456789abcdef"); }
    [[nodiscard]] QString languageCode() const override { return QStringLiteral("en"); }
    void clearBusyFlag() override {}
};

class BenchPreferences final : public platform::PreferenceStore {
public:
    [[nodiscard]] std::optional<platform::PreferenceValue> value(const QString& key) const override {
        const auto it = m_values.find(key);
        return it == m_values.end() ? std::nullopt : std::optional(it->second);
    }
    [[nodiscard]] QStringList keys() const override {
        QStringList names;
        for (const auto& entry : m_values) {
            names.append(entry.first);
        }
        return names;
    }
    [[nodiscard]] bool setValue(const QString& key, const platform::PreferenceValue& value) override {
        m_values[key] = value;
        return true;
    }
    [[nodiscard]] bool remove(const QString& key) override {
        m_values.erase(key);
        return true;
    }
    [[nodiscard]] bool clear() override {
        m_values.clear();
        return true;
    }
    [[nodiscard]] QString lastError() const override { return {}; }
    void reload() override {}

private:
    std::map<QString, platform::PreferenceValue> m_values;
};

// The transport on a routing service whose primary origin is the loopback server.
struct TransportRig {
    explicit TransportRig(const QString& baseUrl) : sessionOverride(session) {
        environment.loadFromString(QStringLiteral("ZELTO_PRIMARY_DOMAIN_URL=") + baseUrl);
        routing = std::make_unique<ZeltoRoutingService>(preferences, environment, nullptr);
        transport = std::make_unique<RestTransport>(*routing);
    }

    BenchSession session;
    network_session::ScopedSessionOverride sessionOverride;
    BenchPreferences preferences;
    DotEnv environment;
    std::unique_ptr<ZeltoRoutingService> routing;
    std::unique_ptr<RestTransport> transport;
};

}  // namespace bench_rig
