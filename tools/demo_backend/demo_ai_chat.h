// The stand-in AI service: the state of the general AI chat and of the private agent for one run, and
// the scripted answers (demo_ai_chat_answers.cpp) that show every block kind the app draws.
#pragma once

#include <QByteArray>
#include <QDateTime>

#include "http_stub/stub_server.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct DemoAiChat {
    struct Conversation {
        std::string id;
        std::string scope;  // "ai" or "agent"
        std::string mode;
        std::string title;
        std::string createdAt;
        std::string lastActivityAt;
        boost::json::array messages;
    };

    static constexpr int kMonthlyAllowance = 500;
    // The seeded conversation's size: a long-running client file.
    static constexpr int kLongConversationMessages = 5000;

    std::vector<Conversation> conversations;
    boost::json::array saved;
    std::int64_t nextSaved = 1;
    std::map<std::string, std::string> attachments;  // id → file name
    std::set<std::string> pendingActions;
    int balance = 482;
    int nextSession = 1;
    int nextAttachment = 1;
    int nextAction = 1;
    int nextImage = 1;
    // A seeded deal case the agent's answers open (set by the agent's routes).
    std::int64_t agentBookingId = 0;

    [[nodiscard]] Conversation* find(const std::string& id);
};

namespace demo_ai_answers {

// What one scripted answer of the AI chat holds.
struct AiAnswer {
    boost::json::array blocks;
    std::optional<std::string> suggestedMode;
};

// Answers `message` in `mode` ("chat", "law", "maps", "image" or another key), reading the body's map
// context and image options; images are served by this back end at `origin` + "/demo-media/ai-images/".
[[nodiscard]] AiAnswer aiAnswer(const std::string& message, const std::string& mode, const boost::json::object& body,
                                const std::string& origin, int imageNumber);
// The agent's answer, its blocks written as JSON inside text the way the language model writes them;
// one kind of question gets an answer cut off in the middle. `actionId` names a change waiting for
// approval when the answer proposes one (it is then left in `proposed`).
[[nodiscard]] boost::json::array agentAnswer(const std::string& message, const std::string& actionId, bool& proposed);
// A drawn picture for an image answer.
[[nodiscard]] QByteArray aiImagePng(int number);
// Seeded conversations and saved items, the long conversation among them.
void seed(DemoAiChat& chat, const QDateTime& now);

}  // namespace demo_ai_answers

namespace demo_ai_http {

// The AI service's answers: a JSON body, {"ok": false, "message"} with a status, and a request's body
// as an object (none when it is not one).
[[nodiscard]] ScriptedResponse aiJson(int status, const boost::json::value& body);
[[nodiscard]] ScriptedResponse aiRefusal(int status, std::string_view message);
[[nodiscard]] std::optional<boost::json::object> aiBodyOf(const RecordedRequest& request);

}  // namespace demo_ai_http

namespace demo_agent {

// The agent's answer (demo_agent.cpp): module actions for a deal draft or the workspace's modules,
// otherwise demo_ai_answers::agentAnswer.
[[nodiscard]] boost::json::array answer(const std::string& message, const std::string& actionId, bool& proposed,
                                        const DemoAiChat& chat);

}  // namespace demo_agent
