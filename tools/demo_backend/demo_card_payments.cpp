/*
 * Plays a card processor for the demo back end, with its payment intents kept as JSON objects
 * inside the caller's records. intentsOf() finds or creates the table, prepare() adds an intent
 * with its secret, charge() settles or declines it by the card number, and confirm() tells the
 * back end what became of it. The functions share no state but that table, and they rely on the
 * fields prepare() writes, since at() throws when "status" or "confirmed" is missing.
 */
#include "demo_card_payments.h"

#include <boost/json/value.hpp>

#include <QtGlobal>

namespace demo_card_payments {

namespace {

constexpr char kSecretAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string secretPart(std::mt19937_64& random) {
    std::string part;
    for (int index = 0; index < 24; ++index) {
        // The array's size includes the terminating zero, so 1 is taken off: the index runs from 0
        // to 61 over 62 characters.
        part.push_back(kSecretAlphabet[random() % (sizeof(kSecretAlphabet) - 1)]);
    }
    return part;
}

boost::json::object errorBody(std::string_view code, std::string_view message) {
    return boost::json::object{{"error", boost::json::object{{"code", code}, {"message", message}}}};
}

// Each pair asked for has to be in the kept purpose with an equal value, while extra kept pairs
// are ignored: kept {"a": 1, "b": 2} serves {"a": 1} but not {"a": 2}.
bool servesPurpose(const boost::json::object& intent, const boost::json::object& purpose) {
    const auto* kept = intent.if_contains("purpose");
    if (kept == nullptr || !kept->is_object()) {
        return false;
    }
    for (const auto& [key, value] : purpose) {
        const auto* has = kept->get_object().if_contains(key);
        if (has == nullptr || *has != value) {
            return false;
        }
    }
    return true;
}

// Success is tested first, so an error left by an earlier attempt cannot hide a payment. Declined
// is not final: charge() still accepts another card.
IntentState stateOf(const boost::json::object& intent) {
    if (intent.at("status") == "succeeded") {
        return IntentState::paid;
    }
    const auto* lastError = intent.if_contains("last_error");
    return lastError != nullptr && lastError->is_string() ? IntentState::declined : IntentState::open;
}

}  // namespace

boost::json::object& intentsOf(boost::json::object& records) {
    // Looked up before anything is inserted: operator[] may move the table even for a key it holds.
    auto* listings = records.if_contains("listings");
    if (listings == nullptr || !listings->is_object()) {
        // Replaces a value of the wrong type with an empty object. The pointer is fetched again
        // because the insertion may have moved the table.
        records["listings"].emplace_object();
        listings = records.if_contains("listings");
    }
    boost::json::object& store = listings->get_object();
    auto* intents = store.if_contains("intents");
    if (intents == nullptr || !intents->is_object()) {
        store["intents"].emplace_object();
        intents = store.if_contains("intents");
    }
    return intents->get_object();
}

boost::json::object prepare(boost::json::object& intents, double amountAed, boost::json::object purpose,
                            std::mt19937_64& random) {
    // The number follows the table's size: with 2 intents kept the next is pi_demo_3. Ids stay
    // unique as long as intents are not removed from the table.
    const std::string intentId = "pi_demo_" + std::to_string(intents.size() + 1);
    const std::string secret = intentId + "_secret_" + secretPart(random);
    intents[intentId] = boost::json::object{{"amount", amountAed},
                                            {"currency", "AED"},
                                            {"status", "requires_payment_method"},
                                            {"client_secret", secret},
                                            {"confirmed", false},
                                            {"purpose", std::move(purpose)}};
    return boost::json::object{{"publishable_key", kPublishableKey}, {"payment_intent_id", intentId}, {"client_secret", secret}};
}

std::string_view stateName(IntentState state) {
    switch (state) {
    case IntentState::paid:
        return "paid";
    case IntentState::declined:
        return "declined";
    case IntentState::open:
        return "open";
    case IntentState::unknown:
        break;
    }
    return "unknown";
}

// An unknown id and an intent for another purpose both give the default Confirmation. For a paid
// intent, "first" is true once: the first call returns {paid, true} and sets the flag, later ones
// return {paid, false}. A caller can use it to act on a payment a single time.
Confirmation confirm(boost::json::object& intents, std::string_view intentId, const boost::json::object& purpose) {
    auto* found = intents.if_contains(intentId);
    if (found == nullptr || !found->is_object() || !servesPurpose(found->get_object(), purpose)) {
        return {};
    }
    boost::json::object& intent = found->get_object();
    Confirmation confirmation{stateOf(intent), false};
    if (confirmation.state == IntentState::paid && intent.at("confirmed") != true) {
        intent["confirmed"] = true;
        confirmation.first = true;
    }
    return confirmation;
}

ConfirmKnobs ConfirmKnobs::fromEnvironment() {
    ConfirmKnobs knobs;
    // An unset or non-numeric variable reads as 0, which turns the knob off. Negative values also
    // become 0, and a delay of 75000 is cut to 60000 ms.
    knobs.refusals = qMax(0, qEnvironmentVariableIntValue("ZELTO_DEMO_CARD_CONFIRM_REFUSALS"));
    knobs.delayMs = qBound(0, qEnvironmentVariableIntValue("ZELTO_DEMO_CARD_CONFIRM_DELAY_MS"), 60000);
    return knobs;
}

// Counts the request in the intent itself and refuses the first ones: with refusals at 2, requests
// 1 and 2 return true and request 3 returns false. An unknown id is neither counted nor refused.
bool refusesConfirmation(boost::json::object& intents, std::string_view intentId, const ConfirmKnobs& knobs) {
    auto* found = intents.if_contains(intentId);
    if (found == nullptr || !found->is_object()) {
        return false;
    }
    boost::json::object& intent = found->get_object();
    const auto* asked = intent.if_contains("confirm_requests");
    const std::int64_t count = (asked != nullptr && asked->is_int64() ? asked->as_int64() : 0) + 1;
    intent["confirm_requests"] = count;
    return count <= knobs.refusals;
}

boost::json::object counts(const boost::json::object& intents) {
    std::int64_t charges = 0;
    std::int64_t confirmations = 0;
    std::int64_t requests = 0;
    for (const auto& [id, value] : intents) {
        const auto* intent = value.if_object();
        // An entry that is not an object is left out of the sums but still counts in "intents",
        // which is the table's size.
        if (intent == nullptr) {
            continue;
        }
        charges += intent->at("status") == "succeeded" ? 1 : 0;
        confirmations += intent->at("confirmed") == true ? 1 : 0;
        const auto* asked = intent->if_contains("confirm_requests");
        requests += asked != nullptr && asked->is_int64() ? asked->as_int64() : 0;
    }
    return boost::json::object{{"charges", charges},
                               {"confirmations", confirmations},
                               {"confirmation_requests", requests},
                               {"intents", static_cast<std::int64_t>(intents.size())}};
}

ProcessorAnswer charge(boost::json::object& intents, std::string_view intentId, std::string_view secret,
                       std::string_view cardDigits) {
    auto* found = intents.if_contains(intentId);
    const auto* kept = found != nullptr && found->is_object() ? found->get_object().if_contains("client_secret") : nullptr;
    // A wrong secret gets the same 404 as an unknown id, and an empty one is refused before the
    // comparison.
    if (kept == nullptr || !kept->is_string() || secret.empty() || kept->get_string() != secret) {
        return {404, errorBody("resource_missing", "No such payment intent.")};
    }
    boost::json::object& intent = found->get_object();
    // Tested before the card, so charging a paid intent again succeeds whatever the card, and a
    // declining card cannot undo the payment.
    if (intent.at("status") == "succeeded") {
        return {200, {{"id", intentId}, {"status", "succeeded"}}};
    }
    if (cardDigits == kDecliningCard) {
        intent["last_error"] = "card_declined";
        return {402, errorBody("card_declined", "Your card was declined.")};
    }
    if (cardDigits != kPayingCard) {
        intent["last_error"] = "incorrect_number";
        return {402, errorBody("incorrect_number", "Your card number is incorrect.")};
    }
    intent["status"] = "succeeded";
    intent.erase("last_error");
    return {200, {{"id", intentId}, {"status", "succeeded"}}};
}

}  // namespace demo_card_payments
