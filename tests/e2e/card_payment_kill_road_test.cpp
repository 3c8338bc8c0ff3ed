// The real zelto_app against the stand-in back end, killed at each step of a card payment on each road
// that pays by card (the media services shop, the academy checkout, a listing's quote): while the card
// sheet is open (before the processor was asked), after the charge while the back end refuses the
// confirmation, and while the confirmation is on its way. Started again on the same profile, it confirms
// the charged payment with the same intent and order, or pays anew what was never charged: the stand-in's
// processor counts one charge and its back ends one confirmation each time. English and Arabic.
#include "app_copy.h"
#include "demo_backend/demo_backend_process.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

using demo_backend_tests::DemoBackendProcess;

enum class Kill { beforeTheProcessor, afterTheCharge, duringTheConfirmation };

struct ProcessorCounts {
    std::int64_t charges = -1;
    std::int64_t confirmations = -1;
    std::int64_t intents = -1;
};

ProcessorCounts countsOf(DemoBackendProcess& backend) {
    const boost::json::object answer = backend.call("GET", QStringLiteral("/demo/processor/counts")).object();
    ProcessorCounts counts;
    counts.charges = json_read::intOr(answer, "charges", -1);
    counts.confirmations = json_read::intOr(answer, "confirmations", -1);
    counts.intents = json_read::intOr(answer, "intents", -1);
    return counts;
}

// The stand-in's confirmation knobs for one test, set while its back end starts.
class ConfirmKnobs {
public:
    ConfirmKnobs(int refusals, int delayMs) {
        qputenv("ZELTO_DEMO_CARD_CONFIRM_REFUSALS", QByteArray::number(refusals));
        qputenv("ZELTO_DEMO_CARD_CONFIRM_DELAY_MS", QByteArray::number(delayMs));
    }
    ~ConfirmKnobs() {
        qunsetenv("ZELTO_DEMO_CARD_CONFIRM_REFUSALS");
        qunsetenv("ZELTO_DEMO_CARD_CONFIRM_DELAY_MS");
    }
    ConfirmKnobs(const ConfirmKnobs&) = delete;
    ConfirmKnobs& operator=(const ConfirmKnobs&) = delete;
};

// One road's script: from the first screen to its card sheet with the test card typed in, the sheet's
// pay button, what the road shows once paid, and what it shows when the confirmation was refused.
struct Road {
    // The picture of its offered confirmation ("<name>-en.png", "<name>-ar.png").
    QString picture;
    // From the first screen to the road opened again in a later run, showing its payment that waits for
    // its confirmation (never as a new payment).
    std::function<QStringList(bool english)> offered;
    std::function<QStringList(bool english, bool firstVisit)> toSheet;
    std::function<QString(bool english)> sheetPay;
    std::function<QString(bool english)> paid;
    std::function<QString(bool english)> unconfirmed;
    // The path of the road's confirmation to its back end, as the back end's record ends it.
    QString confirmation;
};

QString say(bool english, const char* text) { return e2e::inLanguage(english, text); }

QStringList openSection(bool english, const QString& section, bool firstVisit) {
    QStringList steps = e2e::agentSignInSteps(english) + QStringList{
        QStringLiteral("window 1440x900"),
        // A later start reopens the section the last one was left on, whose page may hold a control of the
        // section's name (the listings hub's "Listings" card): from the home, the navigation's is the one.
        QStringLiteral("click ") + say(english, "Home"),
        QStringLiteral("next section: home"),
        QStringLiteral("type ") + say(english, "Search workspace navigation") + QStringLiteral(" = ") + section,
        QStringLiteral("click ") + section,
    };
    if (firstVisit) {
        // The section's guide shows itself on the first visit only.
        const QString closeGuide = english ? QStringLiteral("Close guide") : QStringLiteral("إغلاق الدليل");
        // It marks itself seen once its sheet has finished closing, a moment after its button is gone.
        steps << QStringLiteral("wait ") + closeGuide << QStringLiteral("click ") + closeGuide << QStringLiteral("gone ") + closeGuide
              << QStringLiteral("logged marked seen");
    }
    return steps;
}

QStringList typedTestCard(bool english) {
    return {
        QStringLiteral("type ") + say(english, "Card number") + QStringLiteral(" = 4242 4242 4242 4242"),
        QStringLiteral("type ") + say(english, "Expiry (MM/YY)") + QStringLiteral(" = 12/30"),
        QStringLiteral("type ") + say(english, "CVC") + QStringLiteral(" = 123"),
    };
}

QString sheetPayOf(bool english, const char* amount) {
    return QStringLiteral("click ") + say(english, "Pay {amount}").replace(QStringLiteral("{amount}"), QString::fromLatin1(amount));
}

QStringList toMediaShop(bool english, bool firstVisit) {
    const QString section = english ? QStringLiteral("ZELTO Media") : QStringLiteral("Zelto ميديا");
    return openSection(english, section, firstVisit) + QStringList{
        QStringLiteral("reveal Open Tamso Services"),
        QStringLiteral("click Open Tamso Services"),
        QStringLiteral("wait AED 250"),
    };
}

Road mediaRoad() {
    Road road;
    road.picture = QStringLiteral("media-retry-confirmation");
    road.offered = [](bool english) -> QStringList {
        return toMediaShop(english, false) + QStringList{QStringLiteral("reveal Confirm Payment"), QStringLiteral("wait #5001")};
    };
    road.toSheet = [](bool english, bool firstVisit) -> QStringList {
        return toMediaShop(english, firstVisit) + QStringList{
            QStringLiteral("click Agent Headshots"),
            QStringLiteral("gone Select a service to continue."),
            QStringLiteral("click Book & Pay"),
            QStringLiteral("wait Book Service"),
            QStringLiteral("click Pay AED 450"),
        } + typedTestCard(english);
    };
    road.sheetPay = [](bool english) -> QString { return sheetPayOf(english, "AED 450.00"); };
    road.paid = [](bool) -> QString { return QStringLiteral("wait Paid ✅"); };
    road.unconfirmed = [](bool) -> QString { return QStringLiteral("wait Retry confirmation"); };
    road.confirmation = QStringLiteral("/zelto-media/confirm-payment");
    return road;
}

QStringList toAcademyCheckout(bool english, bool firstVisit) {
    const QString section = english ? QStringLiteral("Zelto Academy") : QStringLiteral("أكاديمية Zelto");
    const QString type = QStringLiteral("type ");
    return openSection(english, section, firstVisit) + QStringList{
            QStringLiteral("wait ") + say(english, "Powered by HADRO Academy"),
            QStringLiteral("reveal ") + say(english, "Search Academy courses"),
            type + say(english, "Search Academy courses") + QStringLiteral(" = Negotiation"),
            QStringLiteral("row Negotiation Mastery Professional"),
            QStringLiteral("wait ") + say(english, "Available Programs"),
            // The program card's button reads as written in both languages.
            QStringLiteral("click Enroll Now Program #10701"),
            type + say(english, "First name") + QStringLiteral(" = Layla"),
            type + say(english, "Last name") + QStringLiteral(" = Haddad"),
            type + say(english, "Email") + QStringLiteral(" = layla@alwaha.example"),
            type + say(english, "Mobile") + QStringLiteral(" = 0501234567"),
            QStringLiteral("click ") + say(english, "Continue to Payment"),
            QStringLiteral("wait Academy Checkout"),
    };
}

Road academyRoad() {
    Road road;
    road.picture = QStringLiteral("academy-retry-confirmation");
    road.offered = [](bool english) -> QStringList {
        return toAcademyCheckout(english, false) + QStringList{QStringLiteral("wait Retry confirmation")};
    };
    road.toSheet = [](bool english, bool firstVisit) -> QStringList {
        return toAcademyCheckout(english, firstVisit) + QStringList{
            QStringLiteral("type Promo code = WELCOME10"),
            QStringLiteral("click Apply"),
            // AED 5750 and an exam of AED 350, less 10 %, plus 5 % VAT.
            QStringLiteral("wait Pay AED 5764.50"),
            QStringLiteral("click Pay AED 5764.50"),
        } + typedTestCard(english);
    };
    road.sheetPay = [](bool english) -> QString { return sheetPayOf(english, "AED 5764.50"); };
    road.paid = [](bool) -> QString { return QStringLiteral("wait Payment Successful"); };
    road.unconfirmed = [](bool) -> QString { return QStringLiteral("wait Retry confirmation"); };
    road.confirmation = QStringLiteral("/zelto-academy/confirm-payment");
    return road;
}

// The first standard listing whose quote waits for its payment: its title and quote.
std::pair<QString, double> quotedListing(DemoBackendProcess& backend) {
    const QString token = backend.signIn(demo_backend_tests::kAgentEmail);
    const auto reply = backend.call("GET", QStringLiteral("/api/zelto/listings"), {}, token);
    const boost::json::object answer = reply.object();
    for (const auto& row : answer.at("data").at("data").as_array()) {
        const auto& listing = row.as_object();
        if (listing.at("listing_type") != "pocket" && listing.at("status") == "pending_payment" &&
            listing.at("payment_status") != "paid") {
            return {QString::fromStdString(std::string(listing.at("title").as_string())),
                    listing.at("total_amount").to_number<double>()};
        }
    }
    return {};
}

QStringList toPendingListings(bool english, bool firstVisit) {
    const QString section = english ? QStringLiteral("Listings") : QStringLiteral("الإدراجات");
    return openSection(english, section, firstVisit) + QStringList{
        QStringLiteral("click ") + say(english, "View listings"),
        QStringLiteral("click ") + say(english, "Pending payment"),
    };
}

Road listingRoad(const QString& title, double quote) {
    Road road;
    road.picture = QStringLiteral("listing-retry-confirmation");
    const QString amount = QStringLiteral("AED %1").arg(quote, 0, 'f', 2);
    road.offered = [title](bool english) -> QStringList {
        // Pressed, it sends that payment's confirmation again (refused once more), never a new payment.
        return toPendingListings(english, false) + QStringList{
            QStringLiteral("press ") + say(english, "Retry confirmation") + QStringLiteral(" on ") + title,
            QStringLiteral("wait ") +
                say(english, "The card payment went through but ZELTO could not confirm it yet. Tap Retry confirmation to confirm the same payment."),
        };
    };
    road.toSheet = [title, amount](bool english, bool firstVisit) -> QStringList {
        // The option picker's heading and tiles are in English in both languages.
        return toPendingListings(english, firstVisit) + QStringList{
            QStringLiteral("press Pay now on ") + title,
            QStringLiteral("wait Pay ") + amount,
            QStringLiteral("click Card"),
        } + typedTestCard(english);
    };
    road.sheetPay = [amount](bool english) -> QString {
        return QStringLiteral("click ") + say(english, "Pay {amount}").replace(QStringLiteral("{amount}"), amount);
    };
    // The listing screens' toasts are English in both languages.
    road.paid = [](bool) -> QString { return QStringLiteral("wait Payment received. ZELTO will continue processing your listing."); };
    road.unconfirmed = [](bool english) -> QString {
        return QStringLiteral("wait ") +
               say(english, "The card payment went through but ZELTO could not confirm it yet. Tap Retry confirmation to confirm the same payment.");
    };
    road.confirmation = QStringLiteral("/stripe/confirm");
    return road;
}

struct KillCase {
    Kill kill;
    bool english;
    // The back end refuses every confirmation, in the next run too.
    bool keepsRefusing = false;
};

// `attempts`: the confirmations the road sends before it gives up in one run.
void killAndRestart(int attempts, const std::function<Road(DemoBackendProcess&)>& roadOf, const KillCase& c) {
    const int delayMs = c.kill == Kill::duringTheConfirmation ? 4000 : 0;
    // The road's own attempts are all refused once the card is charged; the next run's confirmation is not.
    const int refusalsFor = c.kill == Kill::afterTheCharge ? 1 : 0;
    const ConfirmKnobs knobs(c.keepsRefusing ? 1000 : refusalsFor * attempts, delayMs);
    const e2e::BackendRecord record;
    DemoBackendProcess backend(record.backendArguments());
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    const std::optional<Road> road = roadOf(backend);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(e2e::installCopy(dir.path(), backend.baseUrl()));
    ASSERT_TRUE(e2e::storePreferences(dir.path(), e2e::languageAndTheme(c.english, !c.english)));

    QStringList first = road->toSheet(c.english, true);
    switch (c.kill) {
    case Kill::beforeTheProcessor:
        break;
    case Kill::afterTheCharge:
        first << road->sheetPay(c.english) << road->unconfirmed(c.english);
        break;
    case Kill::duringTheConfirmation:
        // The stand-in has taken the confirmation; its answer is still on its way (it waits delayMs before
        // it answers). Its record holds the request's line first, then the answer's.
        first << road->sheetPay(c.english) << QStringLiteral("backend ") + road->confirmation + u' ';
        break;
    }
    first << QStringLiteral("kill");
    const e2e::ScriptRun killed =
        e2e::runScript(dir.path(), first, 180000, e2e::Display::offscreen, {record.scriptEnvironment()});
    ASSERT_TRUE(killed.finished) << killed.log.toStdString();
    ASSERT_NE(killed.exitCode, 0) << "the program was killed: " << killed.log.toStdString();
    const ProcessorCounts atKill = countsOf(backend);
    EXPECT_EQ(atKill.charges, c.kill == Kill::beforeTheProcessor ? 0 : 1);

    QStringList second;
    if (c.keepsRefusing) {
        // Still refused: the road offers that payment's confirmation again, never a new payment.
        const QString picture =
            QDir(e2e::picturesDir()).filePath(road->picture + (c.english ? QStringLiteral("-en.png") : QStringLiteral("-ar.png")));
        second = road->offered(c.english);
        second << QStringLiteral("shot ") + picture;
    } else if (c.kill == Kill::beforeTheProcessor) {
        // Nothing was charged: paying again charges once and confirms once.
        second = road->toSheet(c.english, false);
        second << road->sheetPay(c.english) << road->paid(c.english);
    } else {
        // The session's start confirms the charged payment on its own.
        second = e2e::agentSignInSteps(c.english);
        second << QStringLiteral("backend ") + road->confirmation + QStringLiteral(" -> 200");
    }
    second << QStringLiteral("quit");
    const e2e::ScriptRun restarted =
        e2e::runScript(dir.path(), second, 180000, e2e::Display::offscreen, {record.scriptEnvironment()});
    ASSERT_TRUE(restarted.finished) << restarted.log.toStdString();
    ASSERT_EQ(restarted.exitCode, 0) << restarted.log.toStdString() << record.text();
    const ProcessorCounts after = countsOf(backend);
    if (c.keepsRefusing) {
        EXPECT_EQ(after.charges, 1);
        EXPECT_EQ(after.confirmations, 0);
        EXPECT_EQ(after.intents, atKill.intents) << "no second intent for a charged order";
        return;
    }
    // Nothing is left due in the profile's journal: confirmed, or never charged.
    QDirIterator journals(dir.path(), {QStringLiteral("card-payments.json")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(journals.hasNext()) << "the journal is in the data folder";
    QFile journal(journals.next());
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    const QByteArray kept = journal.readAll();
    EXPECT_FALSE(kept.contains("\"charged\"") || kept.contains("\"prepared\"")) << kept.toStdString();
    EXPECT_EQ(after.charges, 1) << "the card is charged once";
    EXPECT_EQ(after.confirmations, 1) << "the back end confirms once";
    if (c.kill != Kill::beforeTheProcessor) {
        EXPECT_EQ(after.intents, atKill.intents) << "no second intent for a charged order";
    }
}

const KillCase kKillCases[] = {
    {Kill::beforeTheProcessor, true},
    {Kill::afterTheCharge, true},
    {Kill::afterTheCharge, false},
    {Kill::duringTheConfirmation, false},
    {Kill::afterTheCharge, false, true},
};

std::string caseName(const KillCase& c) {
    const char* step = c.kill == Kill::beforeTheProcessor ? "before the processor"
                       : c.kill == Kill::afterTheCharge   ? "after the charge"
                                                          : "during the confirmation";
    return std::string(step) + (c.keepsRefusing ? ", refused again" : "") + (c.english ? " (English)" : " (Arabic)");
}

}  // namespace

TEST(CardPaymentKillRoad, MediaServicesChargeAndConfirmOnceWhateverEndsTheProgram) {
    for (const KillCase& c : kKillCases) {
        SCOPED_TRACE(caseName(c));
        killAndRestart(1, [](DemoBackendProcess&) { return mediaRoad(); }, c);
    }
}

TEST(CardPaymentKillRoad, TheAcademyCheckoutChargesAndConfirmsOnceWhateverEndsTheProgram) {
    for (const KillCase& c : kKillCases) {
        SCOPED_TRACE(caseName(c));
        killAndRestart(1, [](DemoBackendProcess&) { return academyRoad(); }, c);
    }
}

TEST(CardPaymentKillRoad, AListingsQuoteIsChargedAndConfirmedOnceWhateverEndsTheProgram) {
    for (const KillCase& c : kKillCases) {
        SCOPED_TRACE(caseName(c));
        killAndRestart(
            1 + 3, [](DemoBackendProcess& backend) {
                const auto [title, quote] = quotedListing(backend);
                return listingRoad(title, quote);
            },
            c);
    }
}
