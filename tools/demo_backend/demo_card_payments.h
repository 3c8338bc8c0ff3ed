// The stand-in's card payments with its test processor: a prepare step creates a payment intent for an
// amount in AED and hands the client the three keys of a prepared card payment ("publishable_key",
// "payment_intent_id", "client_secret"); the processor's confirm charges a card against the intent
// (4242 4242 4242 4242 pays, 4000 0000 0000 0002 is declined); a confirm step of the back end reads the
// intent's state. Every intent lives in the one registry the listings keep (records "listings"."intents"),
// each with what it pays for (its purpose, e.g. {"listing_id": 7005} or {"order_uuid": "…"}).
#pragma once

#include <boost/json/object.hpp>

#include <random>
#include <string>
#include <string_view>

namespace demo_card_payments {

inline constexpr char kPublishableKey[] = "pk_test_zelto_demo";
inline constexpr char kPayingCard[] = "4242424242424242";
inline constexpr char kDecliningCard[] = "4000000000000002";

// The registry of intents inside the stand-in's records (made on first use).
[[nodiscard]] boost::json::object& intentsOf(boost::json::object& records);

// A new intent for `amountAed` (the processor's smallest unit is kept as it is given), requiring a card.
// The answer holds the three keys; the client secret is unguessable and never logged.
[[nodiscard]] boost::json::object prepare(boost::json::object& intents, double amountAed, boost::json::object purpose,
                                          std::mt19937_64& random);

enum class IntentState { paid, declined, open, unknown };
[[nodiscard]] std::string_view stateName(IntentState state);

struct Confirmation {
    IntentState state = IntentState::unknown;
    // True only for the first confirmation of a paid intent: the caller applies what the payment buys then,
    // and a second confirmation of the same intent counts once.
    bool first = false;
};

// What a confirm step of the back end reads: the state of `intentId`, unknown when no intent has that id
// or it pays for something else than `purpose` (every key of `purpose` must match).
[[nodiscard]] Confirmation confirm(boost::json::object& intents, std::string_view intentId,
                                   const boost::json::object& purpose);

// The confirmation knobs, from the environment: ZELTO_DEMO_CARD_CONFIRM_REFUSALS=N answers the first N
// confirmations of each intent 503 before anything is confirmed ("1": the confirmation is refused once);
// ZELTO_DEMO_CARD_CONFIRM_DELAY_MS=M confirms at once but answers M ms late (a program killed meanwhile
// never hears the yes).
struct ConfirmKnobs {
    int refusals = 0;
    int delayMs = 0;
    [[nodiscard]] static ConfirmKnobs fromEnvironment();
};
// Counts a confirmation asked for `intentId`; true when the knobs refuse this one.
[[nodiscard]] bool refusesConfirmation(boost::json::object& intents, std::string_view intentId, const ConfirmKnobs& knobs);
// What the processor and the back ends did, for the tests: {"charges": intents the processor charged,
// "confirmations": intents a back end confirmed (each counts once), "confirmation_requests": every
// confirmation asked for, "intents": intents prepared}.
[[nodiscard]] boost::json::object counts(const boost::json::object& intents);

// The processor's answer to a card charged against an intent: an HTTP status and its JSON body.
struct ProcessorAnswer {
    int status = 200;
    boost::json::object body;
};
// `secret` must be the intent's own client secret; `cardDigits` is the card number's digits only.
[[nodiscard]] ProcessorAnswer charge(boost::json::object& intents, std::string_view intentId, std::string_view secret,
                                     std::string_view cardDigits);

}  // namespace demo_card_payments
