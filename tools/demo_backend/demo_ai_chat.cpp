// The stand-in AI service: the general AI chat ("zelto-chat/…") and the private agent
// ("v1/zelto-agent/…") as the app's AI client calls them, with the state of one run.
#include "demo_ai_admin.h"
#include "demo_ai_chat.h"
#include "demo_backend.h"

#include "http_stub/backend_json.h"

#include <boost/json.hpp>

#include <QRegularExpression>

#include <algorithm>

namespace demo_ai_http {

// Answers the AI chat and agent routes from one DemoAiChat state that installAiChat creates and
// seeds. Its guarded wrapper checks scenario and session, then passes the request and that state
// to the route. A chat send goes through aiChatReply and an agent message through its own route;
// both take their conversation from aiConversationFor and append the user's message and the answer
// to it. The model, mode and image type lists come from the administration state, which is shared
// with the console. The demo_ai_http helpers have external linkage, so other sources can use them
// too.
ScriptedResponse aiJson(int status, const boost::json::value& body) {
    return ScriptedResponse::json(status, backend_json::write(body));
}

ScriptedResponse aiRefusal(int status, std::string_view message) {
    return aiJson(status, boost::json::object{{"ok", false}, {"message", message}});
}

// Parses with an error code instead of exceptions, straight from the request's bytes. An empty
// body, broken JSON and JSON that is not an object all give no value.
std::optional<boost::json::object> aiBodyOf(const RecordedRequest& request) {
    boost::system::error_code error;
    boost::json::value parsed = boost::json::parse(
        std::string_view(request.body.constData(), static_cast<std::size_t>(request.body.size())), error);
    if (error || !parsed.is_object()) {
        return std::nullopt;
    }
    return std::move(parsed.get_object());
}

}  // namespace demo_ai_http

namespace {

using demo_ai_http::aiBodyOf;
using demo_ai_http::aiJson;
using demo_ai_http::aiRefusal;

// 12,582,912 bytes. The LL suffix makes the product 64-bit from the start.
constexpr qint64 kAiAttachmentLimit = 12LL * 1024 * 1024;

// Missing and wrongly typed fields both read as empty, so a number sent as "message" is refused
// like no message at all.
std::string aiTextOf(const boost::json::object& body, std::string_view key) {
    const auto* value = body.if_contains(key);
    return value != nullptr && value->is_string() ? std::string(value->get_string()) : std::string();
}

// UTC in ISO form, to the second. The fields run from year to second at fixed width, so comparing
// two of these strings as text also orders them by time; the conversation list relies on that.
std::string aiNow() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

// The last path segment ("…/conversations/<id>").
std::string aiLastSegment(const RecordedRequest& request) {
    return request.path.section(u'/', -1).toStdString();
}

// Line breaks and repeated spaces collapse first, so the title is one line. Up to 48 characters
// stay whole; a longer text is cut to 47 plus an ellipsis, which makes 48 again.
std::string aiTitleOf(const std::string& message) {
    const QString text = QString::fromStdString(message).simplified();
    return (text.size() > 48 ? text.left(47) + QChar(0x2026) : text).toStdString();
}

// The row for lists and details leaves the messages out and sends their count, taken from the
// stored list each time.
boost::json::object aiConversationRow(const DemoAiChat::Conversation& conversation) {
    return {{"id", conversation.id},
            {"mode", conversation.mode},
            {"title", conversation.title},
            {"created_at", conversation.createdAt},
            {"last_activity_at", conversation.lastActivityAt},
            {"message_count", conversation.messages.size()}};
}

// The conversation of a send: the one named, or a new one.
DemoAiChat::Conversation& aiConversationFor(DemoAiChat& chat, const boost::json::object& body, const std::string& scope,
                                            const std::string& mode, const std::string& message) {
    // A known id continues that conversation with its stored scope, mode and title; the arguments
    // matter only for a new one.
    const std::string sessionId = aiTextOf(body, "session_id");
    if (!sessionId.empty()) {
        if (DemoAiChat::Conversation* known = chat.find(sessionId)) {
            return *known;
        }
    }
    // An unknown session id from the client is kept as the new conversation's id, so its next send
    // finds it. Without one the id is built from scope and counter: "ai-7" when nextSession is 7.
    const std::string id = !sessionId.empty() ? sessionId : scope + "-" + std::to_string(chat.nextSession++);
    chat.conversations.push_back({id, scope, mode, aiTitleOf(message), aiNow(), aiNow(), {}});
    // The reference points into chat.conversations, so it must be used before conversations are
    // added or removed.
    return chat.conversations.back();
}

}  // namespace

// Returns a pointer to the stored conversation, so changes through it are kept, or null for an
// unknown id. It holds only until the container is next changed.
DemoAiChat::Conversation* DemoAiChat::find(const std::string& id) {
    const auto found = std::find_if(conversations.begin(), conversations.end(),
                                    [&id](const Conversation& conversation) { return conversation.id == id; });
    return found == conversations.end() ? nullptr : &*found;
}

// Handles one chat send: it validates, records the message, checks the balance, then answers and
// records the answer. It works on m_aiChat and so needs installAiChat to have run.
ScriptedResponse DemoBackend::aiChatReply(const RecordedRequest& request) {
    DemoAiChat& chat = *m_aiChat;
    const auto body = aiBodyOf(request);
    const std::string message = body ? aiTextOf(*body, "message") : std::string();
    // No body also leaves the message empty, so this one check covers both cases and makes the
    // later uses of *body valid.
    if (message.empty()) {
        return finish(aiRefusal(422, "The message field is required."));
    }
    std::string mode = aiTextOf(*body, "mode");
    if (mode.empty()) {
        mode = "chat";
    }
    std::string model = aiTextOf(*body, "model");
    // "auto" is resolved to a concrete model here, so the reply and the history name the model
    // rather than the choice.
    if (model.empty() || model == "auto") {
        model = "zelto-swift";
    }
    DemoAiChat::Conversation& conversation = aiConversationFor(chat, *body, "ai", mode, message);
    const std::string at = aiNow();
    // Recorded before the limit check, so a message that meets the limit still appears in the
    // conversation, with no answer after it.
    conversation.messages.push_back(boost::json::object{{"role", "user"}, {"text", message}, {"at", at}, {"mode", mode}});
    conversation.lastActivityAt = at;
    boost::json::object reply{{"session_id", conversation.id}, {"mode", mode}, {"model", model}};
    // Reaching the limit is a normal 200 answer with "limited" set, not an error status. The
    // aiLimited scenario forces it without touching the stored balance.
    if (chat.balance <= 0 || m_scenario == Scenario::aiLimited) {
        reply["blocks"] = boost::json::array{boost::json::object{{"type", "text"}, {"text", "Your message limit has been reached."}}};
        reply["limited"] = true;
        reply["balance"] = 0;
        return finish(aiJson(200, reply));
    }
    // Each answered message costs one credit. With a balance of 1 this message is still answered
    // and reports 0; the next one is limited.
    --chat.balance;
    // Built from the Host header, so it carries the host and port the client itself used.
    const std::string origin = "http://" + request.header("host").toStdString();
    demo_ai_answers::AiAnswer answer = demo_ai_answers::aiAnswer(message, mode, *body, origin, chat.nextImage);
    // The number moves on only after an image answer, so text answers leave no gaps.
    if (mode == "image") {
        ++chat.nextImage;
    }
    // The history takes its copy of the blocks before the next statement moves them into the
    // reply; in the other order the stored answer would be empty. The text is blank because the
    // content is in the blocks.
    conversation.messages.push_back(boost::json::object{
        {"role", "assistant"}, {"text", ""}, {"at", at}, {"mode", mode}, {"model", model}, {"blocks", answer.blocks}});
    reply["blocks"] = std::move(answer.blocks);
    // The balance goes out as a string here, but as a number in the limited reply and in the
    // credits route, so a client has to read both forms.
    reply["balance"] = std::to_string(chat.balance);
    reply["limited"] = false;
    if (answer.suggestedMode) {
        reply["suggested_mode"] = *answer.suggestedMode;
    }
    return finish(aiJson(200, reply));
}

void DemoBackend::installAiChat(StubServer& server) {
    // Each install starts with a new chat state, while an existing administration state is kept
    // with its changes.
    m_aiChat = std::make_shared<DemoAiChat>();
    if (!m_aiAdmin) {
        m_aiAdmin = demo_ai_admin::make();
    }
    demo_ai_answers::seed(*m_aiChat, QDateTime::currentDateTimeUtc());
    // Every route checks the scenario and the bearer first.
    const auto guarded = [this](auto route) {
        // The state is read through m_aiChat when a request arrives, not copied at install time,
        // so all routes see the same conversations, credits and attachments.
        return [this, route](const RecordedRequest& request) {
            if (m_scenario == Scenario::down) {
                return finish(aiRefusal(503, "Service unavailable."));
            }
            if (signedIn(request) == nullptr) {
                return finish(aiRefusal(401, "Unauthenticated."));
            }
            return finish(route(request, *m_aiChat));
        };
    };
    using Request = const RecordedRequest&;

    server.on("GET", QStringLiteral("/api/zelto-chat/conversations"), guarded([](Request request, DemoAiChat& chat) {
        // Any scope other than "agent", a missing one included, lists the general chat.
        const std::string scope = request.queryItem(u"scope") == u"agent" ? "agent" : "ai";
        std::vector<const DemoAiChat::Conversation*> rows;
        for (const auto& conversation : chat.conversations) {
            if (conversation.scope == scope) {
                rows.push_back(&conversation);
            }
        }
        // Newest activity first. Times are only to the second, so ties are likely, and the stable
        // sort keeps those in stored order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto* a, const auto* b) { return a->lastActivityAt > b->lastActivityAt; });
        boost::json::array list;
        for (const auto* row : rows) {
            list.push_back(aiConversationRow(*row));
        }
        return aiJson(200, boost::json::object{{"conversations", std::move(list)}});
    }));
    server.onRegex("GET", QStringLiteral("^/api/zelto-chat/conversations/[^/]+$"), guarded([](Request request, DemoAiChat& chat) {
        const DemoAiChat::Conversation* conversation = chat.find(aiLastSegment(request));
        if (conversation == nullptr) {
            return aiRefusal(404, "Conversation not found.");
        }
        return aiJson(200, boost::json::object{{"conversation", aiConversationRow(*conversation)},
                                               {"messages", conversation->messages}});
    }));
    server.onRegex("DELETE", QStringLiteral("^/api/zelto-chat/conversations/[^/]+$"), guarded([](Request request, DemoAiChat& chat) {
        const std::string id = aiLastSegment(request);
        // Comparing the size before and after tells whether a row went, so deleting the same
        // conversation twice gives 404 the second time.
        const auto before = chat.conversations.size();
        std::erase_if(chat.conversations, [&id](const DemoAiChat::Conversation& row) { return row.id == id; });
        return chat.conversations.size() == before ? aiRefusal(404, "Conversation not found.")
                                                   : aiJson(200, boost::json::object{{"ok", true}});
    }));
    server.on("GET", QStringLiteral("/api/zelto-chat/credits"), guarded([](Request, DemoAiChat& chat) {
        return aiJson(200, boost::json::object{
                               {"enabled", true}, {"balance", chat.balance}, {"monthly_allowance", DemoAiChat::kMonthlyAllowance}});
    }));
    // The lists the administration console configures (demo_ai_admin.cpp).
    server.on("GET", QStringLiteral("/api/zelto-chat/models"), guarded([this](Request, DemoAiChat&) {
        // Built from the administration state on each request, so a model switched in the console
        // appears or disappears on the next fetch.
        return aiJson(200, boost::json::object{{"models", demo_ai_admin::chatModels(*m_aiAdmin)}});
    }));
    server.on("GET", QStringLiteral("/api/zelto-chat/modes"), guarded([this](Request, DemoAiChat&) {
        return aiJson(200, boost::json::object{{"modes", demo_ai_admin::chatModes(*m_aiAdmin)}});
    }));
    server.on("GET", QStringLiteral("/api/zelto-chat/image-types"), guarded([this](Request, DemoAiChat&) {
        return aiJson(200, boost::json::object{{"types", demo_ai_admin::chatImageTypes(*m_aiAdmin)}});
    }));
    server.on("GET", QStringLiteral("/api/zelto-chat/saved"), guarded([](Request, DemoAiChat& chat) {
        return aiJson(200, boost::json::object{{"items", chat.saved}});
    }));
    server.on("POST", QStringLiteral("/api/zelto-chat/saved"), guarded([](Request request, DemoAiChat& chat) {
        const auto body = aiBodyOf(request);
        // Only ref_id is required: a missing type becomes "answer" and a missing title stays
        // empty. Saving the same ref_id again adds a second item with its own id.
        if (!body || aiTextOf(*body, "ref_id").empty()) {
            return aiRefusal(422, "The ref_id field is required.");
        }
        boost::json::object item{{"id", chat.nextSaved++},
                                  {"type", aiTextOf(*body, "type").empty() ? "answer" : aiTextOf(*body, "type")},
                                  {"ref_id", aiTextOf(*body, "ref_id")},
                                  {"title", aiTextOf(*body, "title")}};
        // The list gets a copy first, because the next line moves the item into the answer.
        chat.saved.push_back(item);
        return aiJson(201, boost::json::object{{"ok", true}, {"item", std::move(item)}});
    }));
    server.onRegex("DELETE", QStringLiteral("^/api/zelto-chat/saved/\\d+$"), guarded([](Request request, DemoAiChat& chat) {
        const std::int64_t id = std::stoll(aiLastSegment(request));
        const auto before = chat.saved.size();
        // remove_if shifts the kept rows forward and erase cuts the rest. An unchanged size means
        // that no row had this id.
        chat.saved.erase(std::remove_if(chat.saved.begin(), chat.saved.end(),
                                        [id](const boost::json::value& row) { return row.at("id").to_number<std::int64_t>() == id; }),
                         chat.saved.end());
        return chat.saved.size() == before ? aiRefusal(404, "Saved item not found.") : aiJson(200, boost::json::object{{"ok", true}});
    }));
    // Voice sessions: demo_voice.cpp.

    // ---- The agent ----
    server.on("POST", QStringLiteral("/api/v1/zelto-agent/chat"), guarded([](Request request, DemoAiChat& chat) {
        const auto body = aiBodyOf(request);
        const std::string message = body ? aiTextOf(*body, "message") : std::string();
        if (message.empty()) {
            return aiRefusal(422, "The message field is required.");
        }
        // Each attachment serves one message: erasing its id both checks and consumes it, so an id
        // sent twice is refused. This runs before the conversation is looked up, so a refusal
        // creates none. A value that is not an array is ignored.
        if (const auto* attached = body->if_contains("attachments"); attached != nullptr && attached->is_array()) {
            for (const boost::json::value& id : attached->get_array()) {
                if (!id.is_string() || chat.attachments.erase(std::string(id.get_string())) == 0) {
                    return aiRefusal(422, "Unknown attachment.");
                }
            }
        }
        DemoAiChat::Conversation& conversation = aiConversationFor(chat, *body, "agent", "chat", message);
        // The id is made before the answer so that the answer can name it, but the counter
        // advances only if an action was proposed. With nextAction at 3, "act-3" is offered again
        // after an answer that proposes nothing.
        const std::string actionId = "act-" + std::to_string(chat.nextAction);
        bool proposed = false;
        boost::json::array blocks = demo_agent::answer(message, actionId, proposed, chat);
        if (proposed) {
            chat.pendingActions.insert(actionId);
            ++chat.nextAction;
        }
        const std::string at = aiNow();
        conversation.messages.push_back(boost::json::object{{"role", "user"}, {"text", message}, {"at", at}});
        // The blocks are copied into the history here and moved into the reply below, so this
        // order has to stay.
        conversation.messages.push_back(boost::json::object{{"role", "assistant"}, {"text", ""}, {"at", at}, {"blocks", blocks}});
        conversation.lastActivityAt = at;
        return aiJson(200, boost::json::object{{"ok", true}, {"session_id", conversation.id}, {"blocks", std::move(blocks)}});
    }));
    server.on("POST", QStringLiteral("/api/v1/zelto-agent/attachments"), guarded([](Request request, DemoAiChat& chat) {
        const auto file = std::find_if(request.parts.begin(), request.parts.end(),
                                       [](const RecordedPart& part) { return part.name == u"file"; });
        if (file == request.parts.end()) {
            return aiRefusal(422, "The file field is required.");
        }
        // A file of exactly the limit is accepted; one byte more gets 413.
        if (file->body.size() > kAiAttachmentLimit) {
            return aiRefusal(413, "The file is larger than 12 MB.");
        }
        const std::string id = "att-" + std::to_string(chat.nextAttachment++);
        const std::string name = file->fileName.isEmpty() ? "Attachment" : file->fileName.toStdString();
        // Only the name is kept under the new id, not the file's content. The entry stays until an
        // agent message uses it or the client deletes it.
        chat.attachments[id] = name;
        return aiJson(201, boost::json::object{{"ok", true}, {"attachment", boost::json::object{{"id", id}, {"name", name}}}});
    }));
    server.onRegex("DELETE", QStringLiteral("^/api/v1/zelto-agent/attachments/[^/]+$"), guarded([](Request request, DemoAiChat& chat) {
        // erase returns the number removed, so 0 means the id is unknown, already deleted or
        // already used by a message.
        return chat.attachments.erase(aiLastSegment(request)) == 0 ? aiRefusal(404, "Attachment not found.")
                                                                   : aiJson(200, boost::json::object{{"ok", true}});
    }));
    // The agent's profile, capabilities and decisions on its actions: demo_agent.cpp.
    server.on("GET", QStringLiteral("/api/v1/zelto-agent/command-center-summary"), guarded([](Request, DemoAiChat&) {
        // Fixed figures. A nested list such as {{"score", 78}} becomes an object, because
        // Boost.JSON reads a list of string and value pairs that way.
        return aiJson(200, boost::json::object{
                               {"ok", true},
                               {"data", boost::json::object{{"health", {{"score", 78}}},
                                                            {"leads", {{"overdue_followups", 4}}},
                                                            {"deals", {{"crm_pipeline_count", 12}}},
                                                            {"tickets", {{"open", 3}, {"urgent", 1}}},
                                                            {"engagement", {{"period_sessions", 41}}}}}});
    }));
    // Registered without guarded, so a plain image request needs no bearer. The number comes from
    // the file name: "7.png" is cut at the dot and gives 7, and the pattern admits digits only.
    server.onRegex("GET", QStringLiteral("^/demo-media/ai-images/\\d+\\.png$"), [](const RecordedRequest& request) {
        const int number = request.path.section(u'/', -1).section(u'.', 0, 0).toInt();
        return ScriptedResponse::text(200, demo_ai_answers::aiImagePng(number), "image/png");
    });
}
