// The card payment journal: the tables of its steps and of a restart's decisions, the file as a kill
// leaves it (each step written before the next one happens, ids and steps only), an unreadable file kept
// aside, and a settle that confirms each due payment once, even when two run side by side.
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "services/card_payments/card_payment_journal.h"
#include "services/card_payments/stripe_service_new.h"

#include <QCoro/QCoroFuture>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using card_payments::CardPaymentJournal;
using card_payments::ConfirmAnswer;
using card_payments::JournalEntry;
using card_payments::PaymentStep;
using card_payments::RestartDecision;
using card_payments::SheetOutcome;

namespace {

constexpr auto kPrepared = PaymentStep::prepared;
constexpr auto kCharged = PaymentStep::charged;
constexpr auto kConfirmed = PaymentStep::confirmed;

// The second and third values, 5001 and 7, are the same in each entry built here, so tests that
// record several payments tell them apart by intent, step and road alone.
JournalEntry entryOf(const char* intent, PaymentStep step, const char* road = "media") {
    return JournalEntry{QString::fromLatin1(road), QStringLiteral("5001"), QStringLiteral("7"), QString::fromLatin1(intent), step};
}

// Gives an empty array when the file cannot be opened. A check that something is absent from the
// result therefore needs a check beside it that something is present, since an empty array
// contains nothing either.
QByteArray fileOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Suspends until the gate's promise is finished. The gate is taken by value, so the coroutine
// frame shares ownership of the promise while it waits.
QCoro::Task<void> answerWith(std::shared_ptr<QPromise<void>> gate) {
    co_await gate->future();
}

// Runs the journal's charge to its end: the failure's text, none when it went through.
QCoro::Task<std::optional<QString>> chargeEnded(CardPaymentJournal& journal, JournalEntry entry,
                                                std::function<QCoro::Task<void>()> charging) {
    // The try covers the call to charge() as well as the await, so an exception ends up as text
    // whether it leaves the call or the task. The journal is held by reference and must outlive
    // this task.
    try {
        QCoro::Task<void> paying = journal.charge(std::move(entry), std::move(charging));
        co_await std::move(paying);
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return std::nullopt;
}

}  // namespace

TEST(CardPaymentJournalTables, EachStepHasOneRestartDecision) {
    EXPECT_EQ(card_payments::restartDecision(kPrepared), RestartDecision::ask);
    EXPECT_EQ(card_payments::restartDecision(kCharged), RestartDecision::confirm);
    EXPECT_EQ(card_payments::restartDecision(kConfirmed), RestartDecision::forget);
    // Names and steps must be exact inverses, because the name is what the file holds and a
    // reopened journal has to get the same step back from it.
    for (const PaymentStep step : {kPrepared, kCharged, kConfirmed}) {
        EXPECT_EQ(card_payments::stepNamed(card_payments::stepName(step)), step);
    }
    // An unknown name yields no step rather than a default one. The damaged file further down uses
    // the same word "paid" to make a record that cannot be read.
    EXPECT_FALSE(card_payments::stepNamed(QStringLiteral("paid")).has_value());
}

TEST(CardPaymentJournalTables, AConfirmationMovesAPaymentOnlyForward) {
    struct Case {
        PaymentStep step;
        ConfirmAnswer answer;
        // An empty value means removal, which differs from a step that stays as it is: prepared
        // and refused gives none, prepared and unreachable gives prepared again.
        std::optional<PaymentStep> next;  // none: the entry goes
    };
    const Case cases[] = {
        // Killed after the charge but before "charged" was written: the back end's yes confirms it.
        {kPrepared, ConfirmAnswer::confirmed, kConfirmed},
        // Killed before the processor was asked: the back end says not paid, and nothing is due.
        {kPrepared, ConfirmAnswer::refused, std::nullopt},
        {kPrepared, ConfirmAnswer::unreachable, kPrepared},
        {kCharged, ConfirmAnswer::confirmed, kConfirmed},
        // A charged card is never forgotten, whatever the back end says: "Retry confirmation" stays.
        {kCharged, ConfirmAnswer::refused, kCharged},
        {kCharged, ConfirmAnswer::unreachable, kCharged},
        {kConfirmed, ConfirmAnswer::refused, kConfirmed},
        {kConfirmed, ConfirmAnswer::unreachable, kConfirmed},
    };
    for (const Case& c : cases) {
        // The answer is traced as its enum number, while the step is traced by name.
        SCOPED_TRACE(card_payments::stepName(c.step).toStdString() + " answered " + std::to_string(static_cast<int>(c.answer)));
        EXPECT_EQ(card_payments::stepAfterConfirmation(c.step, c.answer), c.next);
    }
    // The end of the sheet feeds the same steps: paid moves on to charged, refused drops the
    // entry, and an unknown end stays prepared, which restartDecision turns into a question at the
    // next start.
    EXPECT_EQ(card_payments::stepAfterSheet(SheetOutcome::paid), kCharged);
    EXPECT_EQ(card_payments::stepAfterSheet(SheetOutcome::refused), std::nullopt);
    EXPECT_EQ(card_payments::stepAfterSheet(SheetOutcome::unknown), kPrepared);
}

TEST(CardPaymentJournalFile, EachStepIsOnDiskBeforeTheNextOneAndAReopenedJournalKeepsWhatIsDue) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The data folder does not exist yet, as QTemporaryDir makes only its own root. The first
    // write has to create it, or the charge below would end with a failure.
    const QString path = dir.filePath(QStringLiteral("data/card-payments.json"));
    {
        // The inner scope destroys this journal before the path is opened again, so the second
        // journal can know only what the file holds.
        CardPaymentJournal journal(path);
        QByteArray duringCharge;
        const QString secret = QStringLiteral("pi_1_secret_abcdef");
        // The outer lambda is a plain function that reads the file at the moment the journal calls
        // it. Only the inner lambda is a coroutine, and it captures nothing, so no coroutine
        // depends on captures kept in a closure object.
        const auto charging = [&duringCharge, &path]() -> QCoro::Task<void> {
            duringCharge = fileOf(path);
            return []() -> QCoro::Task<void> { co_return; }();
        };
        EXPECT_EQ(QCoro::waitFor(chargeEnded(journal, entryOf("pi_1", kPrepared), charging)), std::nullopt);
        EXPECT_TRUE(duringCharge.contains("\"prepared\"")) << "written before the processor was asked: " << duringCharge.toStdString();
        // By the time the charge has ended, the same entry must have been rewritten from prepared
        // to charged, without a separate call to record().
        EXPECT_TRUE(fileOf(path).contains("\"charged\""));
        ASSERT_TRUE(journal.record(entryOf("pi_2", kCharged, "academy")));
        ASSERT_TRUE(journal.record(entryOf("pi_3", kConfirmed, "listing")));
        const QByteArray written = fileOf(path);
        EXPECT_FALSE(written.contains("secret")) << "ids and steps only";
        EXPECT_FALSE(written.contains(secret.toUtf8()));
    }
    CardPaymentJournal reopened(path);
    // The order is that of recording: pi_1 through charge(), then pi_2. The confirmed pi_3 is
    // dropped on reopening, although a journal that stays open keeps its confirmed entries, as the
    // settle test shows.
    const std::vector<JournalEntry> expected{entryOf("pi_1", kCharged), entryOf("pi_2", kCharged, "academy")};
    EXPECT_EQ(reopened.entries(), expected) << "a confirmed payment is not carried into the next start";
    EXPECT_EQ(reopened.dueFor(QStringLiteral("academy"), QStringLiteral("7")), expected[1]);
    // The only listing payment was pi_3, which was confirmed, so nothing is due on that road.
    EXPECT_FALSE(reopened.dueFor(QStringLiteral("listing"), QStringLiteral("7")).has_value());
}

TEST(CardPaymentJournalFile, TheSheetsEndDecidesWhatStays) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::optional<PaymentStep> kept;
    };
    // A refusal by the sheet, a missing sheet and a StripePaymentFailure whose flag is false all
    // remove the entry. A true flag, or an exception of another type, leaves the charge in doubt,
    // so the entry stays prepared.
    const Case cases[] = {
        {"declined", [] { throw platform::CardPaymentError(QStringLiteral("card_declined"), QStringLiteral("Declined.")); }, std::nullopt},
        {"no sheet", [] { throw platform::UnavailableError(QStringLiteral("unavailable"), QStringLiteral("No sheet.")); }, std::nullopt},
        {"service refused", [] { throw StripePaymentFailure(QStringLiteral("Declined."), false); }, std::nullopt},
        {"service unsure", [] { throw StripePaymentFailure(QStringLiteral("Connection lost."), true); }, kPrepared},
        {"anything else", [] { throw std::runtime_error("Connection lost."); }, kPrepared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CardPaymentJournal journal{QString()};
        const auto fail = c.fail;
        const auto charging = [fail]() -> QCoro::Task<void> {
            // The thrower is passed as a parameter and so lives in the coroutine's own frame. It
            // throws inside the coroutine, which makes the failure surface when the returned task
            // is awaited, not when charging is called.
            return [](std::function<void()> thrower) -> QCoro::Task<void> {
                thrower();
                co_return;
            }(fail);
        };
        // The failure must reach the caller in every row, including those where the journal has
        // already removed the entry.
        EXPECT_TRUE(QCoro::waitFor(chargeEnded(journal, entryOf("pi_1", kPrepared), charging)).has_value());
        if (c.kept) {
            // This has to be an ASSERT: it leaves the test when the list is empty, before front()
            // is called on it.
            ASSERT_EQ(journal.entries().size(), 1U);
            EXPECT_EQ(journal.entries().front().step, *c.kept);
        } else {
            EXPECT_TRUE(journal.entries().empty());
        }
    }
}

TEST(CardPaymentJournalFile, AJournalThatCannotBeWrittenStopsThePaymentBeforeTheProcessor) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the file should be: the file can never be replaced.
    const QString path = dir.filePath(QStringLiteral("card-payments.json"));
    // The subfolder keeps the folder at the path from being empty, so it cannot simply be removed
    // or renamed over to make room for the file.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/blocked")));
    CardPaymentJournal journal(path);
    bool asked = false;
    // The flag is set in the plain outer lambda, so even a call whose task is never awaited would
    // show.
    const auto charging = [&asked]() -> QCoro::Task<void> {
        asked = true;
        return []() -> QCoro::Task<void> { co_return; }();
    };
    EXPECT_EQ(QCoro::waitFor(chargeEnded(journal, entryOf("pi_1", kPrepared), charging)),
              QString::fromLatin1(CardPaymentJournal::kWriteFailedText));
    EXPECT_FALSE(asked);
    // A failed write must not leave the entry in memory either, or the journal would list a
    // payment that was never started.
    EXPECT_TRUE(journal.entries().empty());
}

TEST(CardPaymentJournalFile, AnUnreadableFileIsKeptAsideAndWhatCanBeReadGoesOn) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("card-payments.json"));
    // Only pi_1 is complete. pi_2 has no order or subject, and pi_3 has no subject and a step that
    // stepNamed does not know, so one entry of three is left.
    const QByteArray damaged =
        R"({"version":1,"payments":[{"road":"media","order":"5001","subject":"5001","intent":"pi_1","step":"charged"},)"
        R"({"road":"media","intent":"pi_2","step":"charged"},{"road":"media","order":"9","intent":"pi_3","step":"paid"}]})";
    // The second content is cut off in the middle of the JSON and yields no entries. It runs with
    // the first round's copy still in the folder, so the copy kept aside has to replace an older
    // one.
    for (const QByteArray& content : {damaged, QByteArray("{\"payments\":[{\"road\":")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the buffered content; the journal opened next must find the whole file.
        file.close();
        const CardPaymentJournal journal(path);
        EXPECT_EQ(fileOf(path + QStringLiteral(".unreadable")), content);
        EXPECT_EQ(journal.entries().size(), content == damaged ? 1U : 0U);
    }
}

TEST(CardPaymentJournalSettle, EachDuePaymentIsConfirmedOnceEvenWithTwoSettlesAtOnce) {
    CardPaymentJournal journal{QString()};
    // The media entries share road, order and subject and differ by intent, yet each one is kept:
    // recording one payment must not replace another with a different intent.
    ASSERT_TRUE(journal.record(entryOf("pi_never_charged", kPrepared)));
    ASSERT_TRUE(journal.record(entryOf("pi_unsure", kPrepared)));
    ASSERT_TRUE(journal.record(entryOf("pi_refused", kCharged)));
    ASSERT_TRUE(journal.record(entryOf("pi_paid", kCharged)));
    ASSERT_TRUE(journal.record(entryOf("pi_other_road", kCharged, "listing")));
    ASSERT_TRUE(journal.record(entryOf("pi_done", kConfirmed)));
    // The other road's payment and the confirmed one have no answer here, so asking about either
    // would make at() throw in the confirmer.
    const std::map<QString, ConfirmAnswer> answers{{QStringLiteral("pi_never_charged"), ConfirmAnswer::refused},
                                                   {QStringLiteral("pi_unsure"), ConfirmAnswer::unreachable},
                                                   {QStringLiteral("pi_refused"), ConfirmAnswer::refused},
                                                   {QStringLiteral("pi_paid"), ConfirmAnswer::confirmed}};
    QStringList sent;
    // The gate keeps the first confirmation unanswered, so the second settle starts while the
    // first is still in the middle of its work.
    auto gate = std::make_shared<QPromise<void>>();
    gate->start();
    // The intent is noted before anything suspends, so sent counts the requests made, not the
    // answers received. The gate and the answer go to the inner coroutine as parameters, so they
    // live in its frame.
    const CardPaymentJournal::Confirmer confirm = [&sent, &answers, gate](JournalEntry entry) -> QCoro::Task<ConfirmAnswer> {
        sent.push_back(entry.intent);
        return [](std::shared_ptr<QPromise<void>> held, ConfirmAnswer answer) -> QCoro::Task<ConfirmAnswer> {
            co_await answerWith(held);
            co_return answer;
        }(gate, answers.at(entry.intent));
    };
    // QCoro tasks begin to run when they are called. Both settles are therefore under way before
    // the gate opens, and the waits below only drive them to their end.
    QCoro::Task<std::vector<JournalEntry>> first = journal.settle(QStringLiteral("media"), confirm);
    QCoro::Task<std::vector<JournalEntry>> second = journal.settle(QStringLiteral("media"), confirm);
    gate->finish();
    const std::vector<JournalEntry> still = QCoro::waitFor(std::move(first));
    (void)QCoro::waitFor(std::move(second));
    EXPECT_EQ(sent.count(QStringLiteral("pi_paid")), 1) << sent.join(u',').toStdString();
    // This payment is still charged after its answer and so still looks due. A second settle that
    // merely looked again after the first would send it twice.
    EXPECT_EQ(sent.count(QStringLiteral("pi_refused")), 1);
    EXPECT_FALSE(sent.contains(QStringLiteral("pi_other_road")));
    EXPECT_FALSE(sent.contains(QStringLiteral("pi_done")));
    // The result lists what is still charged on this road. The unsure payment is left out, as it
    // is only prepared, though it remains in the journal.
    EXPECT_EQ(still, std::vector<JournalEntry>{entryOf("pi_refused", kCharged)});
    // Traced by the table: never_charged is refused while prepared and goes, unsure is unreachable
    // and stays prepared, refused stays charged, paid becomes confirmed. The other two are
    // untouched, and the recording order holds.
    const std::vector<JournalEntry> left{entryOf("pi_unsure", kPrepared), entryOf("pi_refused", kCharged),
                                         entryOf("pi_paid", kConfirmed), entryOf("pi_other_road", kCharged, "listing"),
                                         entryOf("pi_done", kConfirmed)};
    EXPECT_EQ(journal.entries(), left);
}
