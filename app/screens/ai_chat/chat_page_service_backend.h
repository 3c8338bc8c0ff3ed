// The chat page's back end in the program: the AI service client (60 s a request) and the maps-mode
// context over the resource API; and the answer rules the page applies.
#pragma once

#include "screens/ai_chat/chat_page_backend.h"
#include "screens/ai_chat/chat_page_state.h"

#include <memory>

namespace chat_page_service {

[[nodiscard]] std::shared_ptr<ChatPageBackend> makeBackend();
[[nodiscard]] ChatPageState::AnswerRules answerRules();

}  // namespace chat_page_service
