// The journal of due card-payment confirmations, one JSON file replaced whole at each step.
#include "services/card_payments/card_payment_journal.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "models/model_json.h"
#include "platform/card_payment_sheet.h"
#include "platform/errors.h"
#include "services/card_payments/stripe_service_new.h"
#include "utils/atomic_file.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <boost/json.hpp>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcCardPaymentJournal, "zelto.card_payments.journal")

namespace card_payments {

namespace {

// Joined to the application data folder by defaultPath(). Under another name the payments of an
// existing file would no longer be found at start.
constexpr char kFileName[] = "card-payments.json";
// The file's form, so that a later form can tell an older file apart.
constexpr std::int64_t kVersion = 1;

// Turns one row of the file into an entry, or none when the row is not usable. A missing text
// becomes empty first, so that a single check below covers both missing and empty values.
std::optional<JournalEntry> entryFrom(const boost::json::value& value) {
    const auto* row = value.if_object();
    if (row == nullptr) {
        return std::nullopt;
    }
    JournalEntry entry;
    entry.road = json_read::text(*row, "road").value_or(QString());
    entry.order = json_read::text(*row, "order").value_or(QString());
    entry.subject = json_read::text(*row, "subject").value_or(QString());
    entry.intent = json_read::text(*row, "intent").value_or(QString());
    const std::optional<PaymentStep> step = stepNamed(json_read::text(*row, "step").value_or(QString()));
    // The subject is left out of this check on purpose of use: due() finds a row by road alone, so
    // a row without a subject can still be confirmed. A step word that stepNamed() does not know
    // rejects the whole row.
    if (entry.road.isEmpty() || entry.order.isEmpty() || entry.intent.isEmpty() || !step) {
        return std::nullopt;
    }
    entry.step = *step;
    return entry;
}

}  // namespace

// These words are what write() puts into the file and entryFrom() reads back. Changing one makes
// the rows of existing files unreadable. The last step leaves the switch by break, so that every
// path returns a value.
QString stepName(PaymentStep step) {
    switch (step) {
    case PaymentStep::prepared:
        return QStringLiteral("prepared");
    case PaymentStep::charged:
        return QStringLiteral("charged");
    case PaymentStep::confirmed:
        break;
    }
    return QStringLiteral("confirmed");
}

// Compares against stepName() rather than a second list of words, so writing and reading cannot
// drift apart. The match is exact: "Charged" gives none. A new step must be added to this list
// too, or its rows are rejected on load.
std::optional<PaymentStep> stepNamed(const QString& name) {
    for (const PaymentStep step : {PaymentStep::prepared, PaymentStep::charged, PaymentStep::confirmed}) {
        if (stepName(step) == name) {
            return step;
        }
    }
    return std::nullopt;
}

// The constructor and due() both decide by this function whether an entry is still owed a
// confirmation, so a new step needs its answer here.
RestartDecision restartDecision(PaymentStep step) {
    switch (step) {
    case PaymentStep::prepared:
        return RestartDecision::ask;
    case PaymentStep::charged:
        return RestartDecision::confirm;
    case PaymentStep::confirmed:
        break;
    }
    return RestartDecision::forget;
}

std::optional<PaymentStep> stepAfterConfirmation(PaymentStep step, ConfirmAnswer answer) {
    // Confirmed is final: even a late refusal leaves it confirmed. For the other steps, prepared
    // with refused gives none, prepared with unreachable stays prepared, and charged with refused
    // stays charged.
    if (step == PaymentStep::confirmed || answer == ConfirmAnswer::confirmed) {
        return PaymentStep::confirmed;
    }
    // A prepared payment the back end refuses was never charged; a charged one stays due whatever the
    // back end says, and so does one whose answer could not be read.
    if (step == PaymentStep::prepared && answer == ConfirmAnswer::refused) {
        return std::nullopt;
    }
    return step;
}

// charge() passes paid when the sheet raised nothing. An unknown outcome stays prepared, so the
// entry remains due and a later settle() asks the back end.
std::optional<PaymentStep> stepAfterSheet(SheetOutcome outcome) {
    switch (outcome) {
    case SheetOutcome::paid:
        return PaymentStep::charged;
    case SheetOutcome::refused:
        return std::nullopt;
    case SheetOutcome::unknown:
        break;
    }
    return PaymentStep::prepared;
}

QString CardPaymentJournal::defaultPath() {
    // Qt builds this folder from the organization and application names, so both must be set
    // before the first call of shared(), which fixes the path for the whole run.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QString::fromLatin1(kFileName));
}

CardPaymentJournal& CardPaymentJournal::shared() {
    // Built, and the file read, at the first call; later calls return the same object.
    static CardPaymentJournal journal(defaultPath());
    return journal;
}

CardPaymentJournal& CardPaymentJournal::orInMemory(CardPaymentJournal* journal) {
    // Also one object for the whole process: every caller that passes null shares the same
    // entries, which are gone when the program ends.
    static CardPaymentJournal inMemory{QString()};
    return journal != nullptr ? *journal : inMemory;
}

CardPaymentJournal::CardPaymentJournal(QString path) : m_path(std::move(path)) {
    QFile file(m_path);
    // No file yet is the normal state of a first start, so it gives no warning and no copy.
    if (m_path.isEmpty() || !file.exists()) {
        return;
    }
    // Stays false unless the payments array is found, so a file that cannot be opened, or lacks
    // that array, is copied aside as well.
    bool readable = false;
    if (file.open(QIODevice::ReadOnly)) {
        try {
            const boost::json::value document = json_read::parse(file.readAll());
            const boost::json::object& root = json_read::asObject(document);
            if (const auto* payments = json_read::array(root, "payments")) {
                readable = true;
                for (const boost::json::value& row : *payments) {
                    std::optional<JournalEntry> entry = entryFrom(row);
                    if (!entry) {
                        // One bad row does not cost the others. With three rows of which the
                        // second has no intent, the first and third are loaded and the file still
                        // counts as not read whole.
                        readable = false;
                        continue;
                    }
                    // Confirmed rows end here: they are not loaded, and they vanish from the file
                    // at the next write().
                    if (restartDecision(entry->step) != RestartDecision::forget) {
                        m_entries.push_back(std::move(*entry));
                    }
                }
            }
        } catch (const std::exception&) {
            // Rows taken before the exception stay in m_entries.
            readable = false;
        }
        file.close();
    }
    if (!readable) {
        // Kept for whoever looks into it; what could be read goes on.
        const QString aside = m_path + QStringLiteral(".unreadable");
        // QFile::copy() does not overwrite, so an older copy has to go first; only the latest one
        // is kept. The copy is made before any write() of this object can replace the original.
        QFile::remove(aside);
        QFile::copy(m_path, aside);
        qCWarning(lcCardPaymentJournal) << "the card payment journal could not be read whole; a copy is at" << aside;
    }
}

// Writes all of m_entries, not just the entry that changed, since the file is replaced as a whole.
bool CardPaymentJournal::write() const {
    if (m_path.isEmpty()) {
        // Success without a file lets record() and charge() work the same way for a journal in
        // memory.
        return true;
    }
    boost::json::array payments;
    for (const JournalEntry& entry : m_entries) {
        payments.push_back(boost::json::object{{"road", model_json::toJsonText(entry.road)},
                                               {"order", model_json::toJsonText(entry.order)},
                                               {"subject", model_json::toJsonText(entry.subject)},
                                               {"intent", model_json::toJsonText(entry.intent)},
                                               {"step", model_json::toJsonText(stepName(entry.step))}});
    }
    const boost::json::object root{{"version", kVersion}, {"payments", std::move(payments)}};
    // The data folder may not exist yet when the first payment is recorded.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const bool written = atomic_file::replace(m_path, QByteArray::fromStdString(json_write::serialize(root)));
    if (!written) {
        qCWarning(lcCardPaymentJournal) << "the card payment journal could not be written at" << m_path;
    }
    return written;
}

bool CardPaymentJournal::record(const JournalEntry& entry) {
    // Road and intent together are the key. A match is overwritten whole, so order and subject
    // change along with the step.
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&entry](const JournalEntry& kept) {
        return kept.road == entry.road && kept.intent == entry.intent;
    });
    if (found == m_entries.end()) {
        m_entries.push_back(entry);
    } else {
        *found = entry;
    }
    // Memory has changed by now, so after a failed write it is ahead of the file; the next
    // successful write carries this entry too.
    return write();
}

bool CardPaymentJournal::drop(const QString& road, const QString& intent) {
    const auto removed = std::erase_if(m_entries, [&](const JournalEntry& kept) { return kept.road == road && kept.intent == intent; });
    // With nothing removed the file is already right and is not touched. If the write fails, the
    // row is gone from memory but still in the file, and comes back at the next start.
    return removed == 0 || write();
}

std::optional<JournalEntry> CardPaymentJournal::dueFor(const QString& road, const QString& subject) const {
    std::optional<JournalEntry> found;
    for (const JournalEntry& entry : m_entries) {
        if (entry.road != road || entry.subject != subject || entry.step == PaymentStep::confirmed) {
            continue;
        }
        // The first match is held and gives way only to a charged one. Prepared A, charged B,
        // charged C gives B; prepared A and prepared D gives A.
        if (!found || (entry.step == PaymentStep::charged && found->step != PaymentStep::charged)) {
            found = entry;
        }
    }
    return found;
}

// Returns copies, so a caller can keep walking them while record() or drop() changes m_entries.
std::vector<JournalEntry> CardPaymentJournal::due(const QString& road) const {
    std::vector<JournalEntry> found;
    std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(found), [&road](const JournalEntry& entry) {
        return entry.road == road && restartDecision(entry.step) != RestartDecision::forget;
    });
    return found;
}

// False when the intent is already being confirmed. Each successful claim needs its release(), or
// every later confirmation of that intent in this run answers unreachable.
bool CardPaymentJournal::claim(const QString& intent) { return m_confirming.insert(intent).second; }

void CardPaymentJournal::release(const QString& intent) { m_confirming.erase(intent); }

// The entry is taken by value because it must outlive the suspension while the sheet is open.
QCoro::Task<void> CardPaymentJournal::charge(JournalEntry entry, std::function<QCoro::Task<void>()> charging) {
    entry.step = PaymentStep::prepared;
    // Must succeed before the sheet opens: a card charged without a record could not be confirmed
    // after a crash.
    if (!record(entry)) {
        // record() keeps the entry in memory even when writing fails, and a payment that never
        // started must not show up as due.
        drop(entry.road, entry.intent);
        // In the user's language: the roads show this text as it is.
        throw std::runtime_error(main::languages().ui(QString::fromLatin1(kWriteFailedText)).toStdString());
    }
    // Stays empty when nothing is thrown, which is read as paid below. The exception is held back
    // so that one piece of bookkeeping serves every outcome.
    std::optional<SheetOutcome> failed;
    std::exception_ptr failure;
    try {
        QCoro::Task<void> paying = charging();
        co_await std::move(paying);
    } catch (const platform::CardPaymentError&) {
        failed = SheetOutcome::refused;
        failure = std::current_exception();
    } catch (const platform::UnavailableError&) {
        // No sheet to show: the processor was never asked.
        failed = SheetOutcome::refused;
        failure = std::current_exception();
    } catch (const StripePaymentFailure& error) {
        failed = error.maybeCharged() ? SheetOutcome::unknown : SheetOutcome::refused;
        failure = std::current_exception();
    } catch (...) {
        // An unfamiliar exception says nothing about the card, so the charge has to be assumed
        // possible.
        failed = SheetOutcome::unknown;
        failure = std::current_exception();
    }
    // Paid gives charged, which is recorded; refused gives none and the entry is dropped; unknown
    // gives prepared, which is already on file, so nothing is written.
    const std::optional<PaymentStep> next = stepAfterSheet(failed.value_or(SheetOutcome::paid));
    if (!next) {
        drop(entry.road, entry.intent);
    } else if (*next != entry.step) {
        // A failed write leaves it prepared, which the next start asks the back end about all the same.
        entry.step = *next;
        (void)record(entry);
    }
    // Raised only after the journal is up to date, and with its original type. On success the
    // entry is charged, and confirming it is left to confirmOne().
    if (failure) {
        std::rethrow_exception(failure);
    }
}

QCoro::Task<ConfirmAnswer> CardPaymentJournal::confirmOne(JournalEntry entry, Confirmer confirm) {
    // The entry as it is now: another confirmation may have moved it on since the caller read it.
    const auto current = std::find_if(m_entries.begin(), m_entries.end(), [&entry](const JournalEntry& kept) {
        return kept.road == entry.road && kept.intent == entry.intent;
    });
    // An entry the journal does not hold goes on with the step the caller gave it.
    if (current != m_entries.end()) {
        // Confirmed entries stay in memory until the next start, so a second request is answered
        // here without asking the back end again.
        if (current->step == PaymentStep::confirmed) {
            co_return ConfirmAnswer::confirmed;
        }
        entry.step = current->step;
    }
    // Nothing suspends between the lookup and this claim, so the step read above is still current
    // when the claim is made.
    if (!claim(entry.intent)) {
        co_return ConfirmAnswer::unreachable;
    }
    ConfirmAnswer answer = ConfirmAnswer::unreachable;
    try {
        QCoro::Task<ConfirmAnswer> confirming = confirm(entry);
        answer = co_await std::move(confirming);
    } catch (...) {
        // Swallowed so that release() below is reached on every path.
        answer = ConfirmAnswer::unreachable;
    }
    release(entry.intent);
    // A charged entry answered with refused keeps its step, so nothing is written and it stays
    // due.
    const std::optional<PaymentStep> next = stepAfterConfirmation(entry.step, answer);
    if (!next) {
        drop(entry.road, entry.intent);
    } else if (*next != entry.step) {
        entry.step = *next;
        (void)record(entry);
    }
    co_return answer;
}

QCoro::Task<std::vector<JournalEntry>> CardPaymentJournal::settle(QString road, Confirmer confirm) {
    // One settle of a road at a time: a second one (the road opened again meanwhile) leaves it to the first.
    if (m_settling.insert(road).second) {
        // Confirmed one after another over a copy of the list, since each confirmation may change
        // or remove entries.
        for (const JournalEntry& entry : due(road)) {
            QCoro::Task<ConfirmAnswer> confirming = confirmOne(entry, confirm);
            (void)co_await std::move(confirming);
        }
        m_settling.erase(road);
    }
    std::vector<JournalEntry> still;
    // Read afresh, because the steps may have moved. Entries still prepared are left out, as no
    // charge is known for them. A call that skipped the loop gets the state of this moment, even
    // if the other settle is still running.
    for (const JournalEntry& entry : due(road)) {
        if (entry.step == PaymentStep::charged) {
            still.push_back(entry);
        }
    }
    co_return still;
}

}  // namespace card_payments
