// The stand-in's sign-in pages of the social networks: "Allow" and "Cancel" for a pending connection.
#include "demo_oauth.h"

#include "demo_pages.h"
#include "http_stub/stub_server.h"

#include <QRegularExpression>

#include <cstdio>

using demo_pages::escapeHtml;
using demo_pages::htmlPage;

// Keeps a table of pending connections, keyed by a random state, and lets a browser page settle
// each one once. A caller first gets a state from begin, then opens the address from
// authorizePath; the route from install finds the entry again by that state. Settled entries stay
// in the table, which is how a second visit gets "already finished" instead of "not found".
std::string DemoOAuth::begin(const std::string& network, Completion completion) {
    // Two 64-bit numbers at 16 hex digits each make 32 characters, plus the terminating zero.
    char state[33];
    std::snprintf(state, sizeof state, "%016llx%016llx", static_cast<unsigned long long>(m_random()),
                  static_cast<unsigned long long>(m_random()));
    m_pending[state] = Pending{network, false, false, std::move(completion)};
    return state;
}

// The network goes in unchanged, so it must be in lower case to match the route pattern in
// install.
std::string DemoOAuth::authorizePath(const std::string& network, const std::string& state) {
    return "/oauth/" + network + "/authorize?state=" + state;
}

void DemoOAuth::install(StubServer& server) {
    // Static, so the handler can use it without capturing it after install has returned.
    static const QRegularExpression route(QStringLiteral("^/oauth/([a-z0-9_-]+)/(authorize|allow|cancel)$"));
    server.onRegex("GET", route.pattern(), [this](const RecordedRequest& request) {
        const QRegularExpressionMatch match = route.match(request.path);
        const std::string network = match.captured(1).toStdString();
        const QString step = match.captured(2);
        const std::string state = request.queryItem(u"state").toStdString();
        const auto found = m_pending.find(state);
        // The state must also belong to the network in the path: one begun for another network
        // gets the same 404 as an unknown one.
        if (found == m_pending.end() || found->second.network != network) {
            return htmlPage(404, "Sign-in link not found",
                            "<h1>Sign-in link not found</h1><p id=\"unknown\">This sign-in link is not valid. "
                            "Start the connection again from ZELTO.</p>");
        }
        Pending& pending = found->second;
        const std::string name = escapeHtml(network);
        // Checked before the step, so reloading "allow" or following "cancel" afterwards can't run
        // the completion twice or change the outcome.
        if (pending.finished) {
            return htmlPage(409, "Sign-in already finished",
                            std::string("<h1>Sign-in already finished</h1><p id=\"finished\">This connection to ") +
                                name + (pending.allowed ? " was allowed" : " was cancelled") +
                                ". Return to ZELTO.</p>");
        }
        if (step == u"authorize") {
            const std::string query = "?state=" + escapeHtml(state);
            return htmlPage(200, "Connect " + network + " to ZELTO",
                            "<h1>Connect " + name + " to ZELTO</h1>"
                            "<p>Stand-in sign-in page of the demo back end: no account of " + name +
                                " is used.</p>"
                                "<p><a id=\"allow\" href=\"/oauth/" + name + "/allow" + query +
                                "\">Allow</a> &nbsp; <a id=\"cancel\" href=\"/oauth/" + name + "/cancel" + query +
                                "\">Cancel</a></p>");
        }
        // Marked as finished before the completion runs, so a request handled meanwhile would
        // already see the outcome. Should the completion call begin, `pending` stays valid,
        // because inserting into a std::map moves no entries.
        pending.finished = true;
        pending.allowed = step == u"allow";
        if (const Completion completion = std::move(pending.completion)) {
            completion(pending.allowed);
        }
        return htmlPage(200, pending.allowed ? "Connected" : "Connection cancelled",
                        pending.allowed
                            ? "<h1>Connected</h1><p id=\"allowed\">" + name + " is connected. Return to ZELTO.</p>"
                            : "<h1>Connection cancelled</h1><p id=\"cancelled\">Nothing was connected. Return to "
                              "ZELTO.</p>");
    });
}
