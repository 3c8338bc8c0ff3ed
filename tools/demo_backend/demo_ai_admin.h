// The stand-in AI service's administration state for one run: the provider models, the chat modes with
// their system prompts, the image types, the knowledge seeds, the message limits, the credit wallets and
// ledger, and the answers already given to idempotency keys. The chat's own lists are read from it.
#pragma once

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct DemoAiAdmin {
    boost::json::array models;
    boost::json::array modes;
    boost::json::array presets;
    boost::json::array seeds;
    boost::json::array limits;
    boost::json::array wallets;
    boost::json::array ledger;  // newest first
    bool limitsEnforced = false;
    std::int64_t nextId = 100;
    // (path, Idempotency-Key) → the status and body first answered.
    std::map<std::string, std::pair<int, std::string>> answered;
};

namespace demo_ai_admin {

// The seeded state: 6 models, 5 modes, 8 image types, 12 seeds, a global and two user limits, 30
// wallets and 80 ledger entries.
[[nodiscard]] std::shared_ptr<DemoAiAdmin> make();
// What the chat offers: "auto" and the models that are on and configured; the modes and image types
// that are on.
[[nodiscard]] boost::json::array chatModels(const DemoAiAdmin& admin);
[[nodiscard]] boost::json::array chatModes(const DemoAiAdmin& admin);
[[nodiscard]] boost::json::array chatImageTypes(const DemoAiAdmin& admin);

}  // namespace demo_ai_admin
