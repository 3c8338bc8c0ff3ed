// The social networks' sign-in pages as the stand-in back end shows them on this computer: a pending
// connection, known by its state, that the page's "Allow" completes and its "Cancel" refuses.
#pragma once

#include <functional>
#include <map>
#include <random>
#include <string>

class StubServer;

class DemoOAuth {
public:
    // Runs once when the page is answered: true for "Allow", false for "Cancel".
    using Completion = std::function<void(bool allowed)>;

    // A pending connection to `network` (letters, digits, "-" and "_"); answers its state.
    std::string begin(const std::string& network, Completion completion);
    // "/oauth/<network>/authorize?state=<state>", the page the browser opens.
    [[nodiscard]] static std::string authorizePath(const std::string& network, const std::string& state);

    // GET "/oauth/<network>/authorize", "/oauth/<network>/allow" and "/oauth/<network>/cancel", each
    // with "?state=". An unknown or finished state says so and changes nothing.
    void install(StubServer& server);

private:
    struct Pending {
        std::string network;
        bool finished = false;
        bool allowed = false;
        Completion completion;
    };

    std::map<std::string, Pending> m_pending;
    std::mt19937_64 m_random{std::random_device{}()};
};
