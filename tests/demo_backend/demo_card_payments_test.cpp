// The stand-in's card payments, in-process: a prepared intent's three keys with an unguessable secret, the
// processor's answers to a wrong secret, a declined and a paying card, and the confirm step's reading of
// an intent (open, declined, paid once, unknown for another purpose) in the one registry of intents.
#include "demo_backend/demo_card_payments.h"

#include <boost/json.hpp>

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using demo_card_payments::IntentState;

// Returns a copy, so the result stays usable apart from the object. at() throws when the key is
// missing, which ends the test instead of comparing against an empty text.
std::string text(const boost::json::object& object, const char* key) {
    return std::string(object.at(key).as_string());
}

}  // namespace

// Both intents live in one local records object. The first is taken through every charge step and
// confirmed after each, while the second serves for comparison and for the declined message.
TEST(DemoCardPayments, APreparedIntentIsChargedAndConfirmedOnce) {
    boost::json::object records;
    // A fixed seed gives the same random sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(7);
    boost::json::object& intents = demo_card_payments::intentsOf(records);
    const boost::json::object purpose{{"order_uuid", "ord-1"}};
    const boost::json::object prepared = demo_card_payments::prepare(intents, 2350, purpose, random);
    // Drawn from the same generator but for a listing instead of an order, so ids and secrets can
    // be compared between two intents.
    const boost::json::object other = demo_card_payments::prepare(intents, 99, {{"listing_id", 7005}}, random);
    EXPECT_EQ(text(prepared, "publishable_key"), "pk_test_zelto_demo");
    const std::string id = text(prepared, "payment_intent_id");
    const std::string secret = text(prepared, "client_secret");
    EXPECT_EQ(prepared.size(), 3u);
    EXPECT_NE(id, text(other, "payment_intent_id"));
    // rfind with position 0 matches at the start only, so this is a prefix check: the secret must
    // begin with the intent's own id.
    EXPECT_EQ(secret.rfind(id + "_secret_", 0), 0u) << secret;
    // The id is cut off both secrets first. The ids differ already, so comparing whole secrets
    // would pass even if the random part were the same.
    EXPECT_NE(secret.substr(id.size()), text(other, "client_secret").substr(id.size())) << "each secret is its own";
    // The addresses are compared, not the contents: a second call must hand back the existing
    // registry rather than a new one.
    EXPECT_EQ(&demo_card_payments::intentsOf(records), &intents) << "one registry";
    EXPECT_EQ(records.at("listings").at("intents").as_object().size(), 2u);

    struct Step {
        const char* name;
        std::string secret;
        const char* card;
        int status;
        // The state that confirm reports after this row's charge, not the state before it.
        IntentState after;
        // Whether confirm reports the payment as new. Only the row that first reaches paid expects
        // true.
        bool first;
    };
    // The rows run in order on one intent and build on each other. A wrong or empty secret leaves
    // it open, a declined card does not stop a later payment, and charging a paid intent again
    // answers 200 without counting as a first payment.
    const Step steps[] = {
        {"wrong secret", id + "_secret_guess", demo_card_payments::kPayingCard, 404, IntentState::open, false},
        {"no secret", "", demo_card_payments::kPayingCard, 404, IntentState::open, false},
        {"declined", secret, demo_card_payments::kDecliningCard, 402, IntentState::declined, false},
        {"pays", secret, demo_card_payments::kPayingCard, 200, IntentState::paid, true},
        {"charged again", secret, demo_card_payments::kPayingCard, 200, IntentState::paid, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const auto answer = demo_card_payments::charge(intents, id, step.secret, step.card);
        EXPECT_EQ(answer.status, step.status) << boost::json::serialize(answer.body);
        // Confirming has an effect of its own: the confirmation after "pays" uses up the first
        // flag, which is why "charged again" expects false.
        const auto confirmation = demo_card_payments::confirm(intents, id, purpose);
        EXPECT_EQ(demo_card_payments::stateName(confirmation.state), demo_card_payments::stateName(step.after));
        EXPECT_EQ(confirmation.first, step.first);
    }
    const auto declined = demo_card_payments::charge(intents, text(other, "payment_intent_id"), text(other, "client_secret"),
                                                     demo_card_payments::kDecliningCard);
    EXPECT_EQ(declined.body.at("error").at("message"), "Your card was declined.");

    // The intent is paid by now, yet a purpose that differs from the prepared one reads as unknown
    // and not as paid.
    EXPECT_EQ(demo_card_payments::confirm(intents, id, {{"order_uuid", "ord-2"}}).state, IntentState::unknown) << "another order";
    EXPECT_EQ(demo_card_payments::confirm(intents, id, {{"listing_id", 7005}}).state, IntentState::unknown);
    EXPECT_EQ(demo_card_payments::confirm(intents, "pi_nope", purpose).state, IntentState::unknown);
}
