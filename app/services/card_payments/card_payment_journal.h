// The journal of card payments whose confirmation is due, shared by every road that pays by card (media
// services, the academy checkout, a listing's payment). A payment is written before the processor is
// asked (prepared), again once the processor charged the card (charged) and once the road's back end
// confirmed it (confirmed); each write replaces the file whole, so a kill at any moment leaves the last
// step that was written. At the next start and whenever a road opens, its due payments are confirmed with
// the same intent and the same order, once; a road that finds a charged payment for what it sells offers
// "Retry confirmation" on that order instead of a new payment.
//
// The journal holds ids and steps only: never a card number, a security code or a client secret.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace card_payments {

enum class PaymentStep { prepared, charged, confirmed };

// "prepared", "charged", "confirmed"; none for any other text.
[[nodiscard]] QString stepName(PaymentStep step);
[[nodiscard]] std::optional<PaymentStep> stepNamed(const QString& name);

// One payment of one road.
struct JournalEntry {
    QString road;     // "media", "academy", "listing"
    QString order;    // the road's order: a media order id, an academy order uuid, a listing id
    QString subject;  // what the road sells there (a media service id, "course/program", a listing id)
    QString intent;   // the payment intent id
    PaymentStep step = PaymentStep::prepared;

    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// What a start (or an opened road) does with an entry.
enum class RestartDecision {
    // The processor may have charged the card after the last write: ask the back end to confirm; a back
    // end that answers "not paid" means nothing was charged.
    ask,
    // Charged and unconfirmed: confirm with the same intent and order.
    confirm,
    // Confirmed: nothing is due; the entry goes.
    forget,
};
[[nodiscard]] RestartDecision restartDecision(PaymentStep step);

// How one confirmation ended.
enum class ConfirmAnswer {
    confirmed,
    // The back end answered and did not confirm (the intent is not paid, the order is unknown).
    refused,
    // No answer that can be read: the network, a 5xx, a time-out.
    unreachable,
};
// The entry's step after a confirmation; none when the entry goes (nothing was charged).
[[nodiscard]] std::optional<PaymentStep> stepAfterConfirmation(PaymentStep step, ConfirmAnswer answer);

// How the processor's sheet ended.
enum class SheetOutcome {
    paid,
    // The processor refused (a declined card, a closed sheet): nothing was charged.
    refused,
    // Anything else (the sheet's connection broke): the charge may have happened.
    unknown,
};
// The entry's step after the sheet; none when the entry goes.
[[nodiscard]] std::optional<PaymentStep> stepAfterSheet(SheetOutcome outcome);

class CardPaymentJournal {
public:
    static constexpr char kWriteFailedText[] =
        "The payment could not be recorded on this computer, so it was not started. Free some disk space and try again.";

    // The journal's file in the application's data folder.
    [[nodiscard]] static QString defaultPath();
    // The application's journal (at defaultPath(), read on first use).
    [[nodiscard]] static CardPaymentJournal& shared();
    // `journal`, or one in memory for this run when it is none.
    [[nodiscard]] static CardPaymentJournal& orInMemory(CardPaymentJournal* journal);

    // Reads `path`; what cannot be read of it is kept aside in "<path>.unreadable". An empty path keeps
    // the journal in memory only (for this run).
    explicit CardPaymentJournal(QString path);
    CardPaymentJournal(const CardPaymentJournal&) = delete;
    CardPaymentJournal& operator=(const CardPaymentJournal&) = delete;

    // Adds the payment or moves it to `entry.step` (found by road and intent), then writes the file.
    // False when the file could not be written (the entry is still kept for this run).
    [[nodiscard]] bool record(const JournalEntry& entry);
    // Removes the payment of `road` with `intent` and writes the file.
    bool drop(const QString& road, const QString& intent);

    [[nodiscard]] const std::vector<JournalEntry>& entries() const { return m_entries; }
    // The road's payments for `subject` that are not confirmed, charged ones first.
    [[nodiscard]] std::optional<JournalEntry> dueFor(const QString& road, const QString& subject) const;
    // The road's payments that are not confirmed.
    [[nodiscard]] std::vector<JournalEntry> due(const QString& road) const;
    [[nodiscard]] const QString& path() const { return m_path; }

    // Runs `charging` (the processor's sheet for `entry`'s intent) with the payment recorded around it:
    // prepared before it (a journal that cannot be written stops the payment first, with
    // kWriteFailedText as a std::runtime_error), dropped when the processor refused or had no sheet to
    // show (CardPaymentError, UnavailableError, a StripePaymentFailure that was not maybe charged),
    // charged once it paid; any other failure leaves it prepared. The failure passes on.
    [[nodiscard]] QCoro::Task<void> charge(JournalEntry entry, std::function<QCoro::Task<void>()> charging);

    using Confirmer = std::function<QCoro::Task<ConfirmAnswer>(JournalEntry)>;
    // Confirms `entry` once with `confirm` (a failure it raises counts as unreachable) and records the
    // step that follows. A payment whose confirmation is already running elsewhere (a settle, a road's
    // retry) is not sent twice: that answers unreachable at once.
    [[nodiscard]] QCoro::Task<ConfirmAnswer> confirmOne(JournalEntry entry, Confirmer confirm);
    // confirmOne() for each due payment of `road` (a settle of the road already running is left to do
    // it); the payments still charged and unconfirmed after it.
    [[nodiscard]] QCoro::Task<std::vector<JournalEntry>> settle(QString road, Confirmer confirm);

private:
    [[nodiscard]] bool write() const;
    [[nodiscard]] bool claim(const QString& intent);
    void release(const QString& intent);

    QString m_path;
    std::vector<JournalEntry> m_entries;
    std::set<QString> m_confirming;
    std::set<QString> m_settling;
};

}  // namespace card_payments
