// The demo back end's usage tracking: it accepts the engagement events (single and batched), session
// starts and ends, answers the engagement policy, and keeps what it received for the run.
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <cstdio>
#include <deque>
#include <mutex>

namespace {

// What the app sent, newest last, at most this many (the handlers run one at a time; the lock is for
// readers on other threads).
constexpr std::size_t kKept = 2000;

// Take lock before touching items, for reading as well as writing; keep holds it across both the
// push and the trim.
struct Received {
    std::mutex lock;
    std::deque<boost::json::object> items;
};

// The store is created on the first call and shared by every caller after that. C++ makes this
// first construction thread-safe, so the lock inside only has to protect the list.
Received& received() {
    static Received store;
    return store;
}

// Builds the whole record, including its own copy of the body, before taking the lock, so a reader
// waits only for the push and the trim.
void keep(std::string_view kind, std::int64_t accountId, const boost::json::value& body) {
    boost::json::object item{{"kind", kind}, {"account_id", accountId}, {"body", body}};
    const std::scoped_lock guard(received().lock);
    received().items.push_back(std::move(item));
    // Trimming right after each push holds the list at the cap: the 2001st record pushes out the
    // first. A batch of 3000 events would leave just its last 2000.
    while (received().items.size() > kKept) {
        received().items.pop_front();
    }
}

ScriptedResponse reply(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse failure(int status, std::string_view message) {
    return reply(status, boost::json::object{{"status", false}, {"message", message}});
}

// Uses the parse overload that reports through an error code, so malformed or empty text gives
// nullopt instead of an exception. Any valid JSON passes, even a bare number or a list; the route
// wrapper is what insists on an object.
std::optional<boost::json::value> bodyOf(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value value = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    if (error) {
        return std::nullopt;
    }
    return value;
}

// Serves the log line only. A non-object, a missing "event" or one that is not a string gives "?",
// so {"event": 5} is still kept but logged as "?".
std::string eventName(const boost::json::value& event) {
    const boost::json::object* object = event.if_object();
    const boost::json::value* name = object != nullptr ? object->if_contains("event") : nullptr;
    return name != nullptr && name->is_string() ? std::string(name->get_string()) : std::string("?");
}

}  // namespace

void DemoBackend::installEngagement(StubServer& server) {
    // Every engagement route wants a signed-in account and a JSON object body (the policy: no body).
    const auto route = [this, &server](
                           const char* method, const std::string& path,
                           std::function<ScriptedResponse(std::int64_t, const boost::json::value&)> act) {
        // Collects the methods registered for a path into one text: a GET followed by a POST on
        // the same path would read "GET, POST".
        std::string& methods = m_methodsByPath[path];
        methods += methods.empty() ? method : std::string(", ") + method;
        // act is captured by value because the handler runs after this function has returned. The
        // captured this means the backend must still exist whenever the server calls a handler.
        server.on(method, QString::fromStdString(path), [this, act](const RecordedRequest& request) {
            const demo_seed::Account* account = signedIn(request);
            // The account is checked before the body, so an unsigned request gets 401 even when
            // its JSON is broken.
            if (account == nullptr) {
                return finish(failure(401, "Unauthenticated."));
            }
            boost::json::value body;
            // For a POST, act is reached only with an object, which is why the handlers below call
            // get_object without testing the kind. For a GET the body stays null.
            if (request.method == "POST") {
                const std::optional<boost::json::value> parsed = bodyOf(request);
                if (!parsed || !parsed->is_object()) {
                    return finish(failure(422, "The request body must be a JSON object."));
                }
                body = *parsed;
            }
            // The account id falls back to 0 when the seed user has none or holds it as something
            // other than a signed integer, such as a string.
            const boost::json::value* id = account->user.if_contains("id");
            return finish(act(id != nullptr && id->is_int64() ? id->get_int64() : 0, body));
        });
    };
    route("POST", "/api/zelto-engagement/events", [](std::int64_t id, const boost::json::value& body) {
        if (!body.get_object().contains("event")) {
            return failure(422, "The event field is required.");
        }
        keep("event", id, body);
        std::fprintf(stderr, "engagement: %s (account %lld)\n", eventName(body).c_str(),
                     static_cast<long long>(id));
        return reply(200, boost::json::object{{"status", true}, {"message", "Event recorded."}});
    });
    route("POST", "/api/zelto-engagement/events/batch", [](std::int64_t id, const boost::json::value& body) {
        const boost::json::value* events = body.get_object().if_contains("events");
        if (events == nullptr || !events->is_array()) {
            return failure(422, "The events field must be a list.");
        }
        // Each entry becomes a record of its own with the same kind as a single event, so readers
        // need not tell the two routes apart. The lock is taken per entry, so a reader may see
        // part of a batch. An empty list succeeds with "recorded" 0.
        for (const boost::json::value& event : events->get_array()) {
            keep("event", id, event);
        }
        std::fprintf(stderr, "engagement: batch of %zu events (account %lld)\n", events->get_array().size(),
                     static_cast<long long>(id));
        return reply(200, boost::json::object{{"status", true},
                                              {"message", "Events recorded."},
                                              {"recorded", events->get_array().size()}});
    });
    // No field is required here: an empty object is accepted, while a request with no body at all
    // has already been answered with 422 by the wrapper.
    route("POST", "/api/zelto-engagement/session/start", [](std::int64_t id, const boost::json::value& body) {
        keep("session_start", id, body);
        return reply(200, boost::json::object{{"status", true}, {"message", "Session started."}});
    });
    route("POST", "/api/zelto-engagement/session/end", [](std::int64_t id, const boost::json::value& body) {
        keep("session_end", id, body);
        return reply(200, boost::json::object{{"status", true}, {"message", "Session ended."}});
    });
    // The policy is fixed, so every signed-in account gets the same answer whatever it has sent
    // before.
    route("GET", "/api/zelto-engagement/policy", [](std::int64_t, const boost::json::value&) {
        boost::json::object policy{{"state", "subscriber"},
                                   {"should_ask_for_review", false},
                                   {"should_show_onboarding_tip", false},
                                   {"cooldowns", boost::json::object{{"review_prompt_days", 14}}},
                                   {"limits", boost::json::object{{"max_events_per_batch", 50},
                                                                  {"min_event_interval_seconds", 15}}}};
        return reply(200, boost::json::object{{"status", true}, {"data", std::move(policy)}});
    });
}
