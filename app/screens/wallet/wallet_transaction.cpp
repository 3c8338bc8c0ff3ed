// How one wallet activity reads.
#include "screens/wallet/wallet_transaction.h"
#include "locale/formats.h"
#include "locale/ui_copy.h"
#include "locale/app_language.h"

#include <QStringList>

namespace {

// Turns a wallet history row into the texts, icon and sign that the pages show. from() gathers the
// row's free-form texts into one lower-case string and picks a kind by the words found in it; the
// label, icon and sign then follow from that kind alone. The row functions below build on this:
// the amount gets its sign from the kind, while the title and detail line fall back through the
// optional fields until one has text. Nothing is stored, so each call classifies its row afresh.
QString lowerOf(const std::optional<QString>& text) {
    return text.value_or(QString()).toLower();
}

}  // namespace

// The comparison is case-sensitive, so the text must already be lower case, as from() makes it. An
// empty list of words gives false.
bool WalletTransactionPresentation::containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

WalletTransactionPresentation WalletTransactionPresentation::from(const WalletHistory& row) {
    const std::optional<ActivityData>& data = row.activityData;
    const QString type = data ? lowerOf(data->transactionType) : QString();
    QStringList parts;
    // Pointers to the optional fields let one loop skip both cases: a null pointer when the row
    // has no activity data, and a field without a value.
    for (const std::optional<QString>* part :
         {&row.activityType, &row.activityMessage, data ? &data->title : nullptr,
          data ? &data->providerName : nullptr, data ? &data->transactionType : nullptr}) {
        if (part != nullptr && part->has_value()) {
            parts.push_back(**part);
        }
    }
    const QString words = parts.join(QLatin1Char(' ')).toLower();
    const bool request =
        containsAny(words, {"request", "requested", "withdraw request", "withdrawal request", "payout request"});
    // The lock and hold words win even beside a request, but a bare "pending" gives way to one:
    // "withdraw request pending" is requested, while "withdraw request on hold" is pending.
    const bool pending = containsAny(words, {"locked", "lock", "hold", "on hold", "non_withdrawable",
                                             "non withdrawable", "non-withdrawable"}) ||
                         (words.contains(QLatin1String("pending")) && !request);
    // A "withdraw" transaction takes money out: it is a debit, not a credit.
    const bool debitType = type.contains(QLatin1String("debit")) || type.contains(QLatin1String("withdraw"));
    // A non-empty type that names neither debit nor withdraw is enough for a credit. Without a
    // type the words alone decide, so a message such as "Top up" still becomes an add.
    const bool credit = (!type.isEmpty() && !debitType) ||
                        containsAny(words, {"added", "add money", "top up", "topup", "deposit", "credit", "credited",
                                            "received"});
    // The order of these tests is the rule: a row can match several, and the first one wins. A row
    // that matches none of them reads as withdrawn.
    if (pending) {
        return {WalletTransactionKind::pending};
    }
    if (request) {
        return {WalletTransactionKind::requested};
    }
    if (credit) {
        return {WalletTransactionKind::add};
    }
    return {WalletTransactionKind::withdrawn};
}

QString WalletTransactionPresentation::label() const {
    switch (kind) {
    case WalletTransactionKind::pending:
        return QStringLiteral("Pending");
    case WalletTransactionKind::requested:
        return QStringLiteral("Requested");
    case WalletTransactionKind::add:
        return QStringLiteral("Add");
    case WalletTransactionKind::withdrawn:
        break;
    }
    return QStringLiteral("Withdrawn");
}

QString WalletTransactionPresentation::icon() const {
    switch (kind) {
    case WalletTransactionKind::pending:
        return QStringLiteral("lock");
    case WalletTransactionKind::add:
        return QStringLiteral("south_west");
    case WalletTransactionKind::requested:
    case WalletTransactionKind::withdrawn:
        break;
    }
    return QStringLiteral("north_east");
}

QString WalletTransactionPresentation::sign() const {
    switch (kind) {
    case WalletTransactionKind::pending:
        return {};
    case WalletTransactionKind::add:
        return QStringLiteral("+");
    case WalletTransactionKind::requested:
    case WalletTransactionKind::withdrawn:
        break;
    }
    return QStringLiteral("-");
}

QString WalletTransactionPresentation::amountText(const QString& formatted) const {
    // The lone "-" is the placeholder for no amount and must not become "--"; a text that already
    // carries a sign keeps just that one.
    if (formatted == QLatin1String("-") || formatted.startsWith(QLatin1Char('+')) ||
        formatted.startsWith(QLatin1Char('-'))) {
        return formatted;
    }
    return sign() + formatted;
}

namespace wallet_rows {

QString amountText(const WalletHistory& row, const NumExtension::PriceSettings& settings) {
    if (!row.activityData) {
        return QStringLiteral("-");
    }
    // Activity data without an amount counts as zero, which still gets the sign of its kind; the
    // "-" placeholder is kept for rows with no activity data at all.
    const double amount =
        row.activityData->creditDebitAmount ? row.activityData->creditDebitAmount->toDouble() : 0.0;
    const WalletTransactionPresentation presentation = WalletTransactionPresentation::from(row);
    // The back end sends debits as negative amounts: with the symbol on the left their own minus would
    // sit after it ("-AED-75.00"), so a negative amount shows its magnitude after the kind's sign.
    if (amount < 0 && presentation.kind != WalletTransactionKind::pending) {
        // For -75 on a withdrawn row, 75 is formatted and "-" is put in front. A pending row has
        // no sign of its own, so it skips this branch and its negative amount is formatted as it
        // is.
        return presentation.amountText(NumExtension::toPriceFormat(-amount, settings));
    }
    return presentation.amountText(NumExtension::toPriceFormat(amount, settings));
}

QString detailLine(const WalletHistory& row) {
    if (!row.activityData) {
        return {};
    }
    const ActivityData& data = *row.activityData;
    QString text;
    if (data.bookingId) {
        text = QStringLiteral("Deal #") + QString::number(*data.bookingId);
        if (!data.reference.value_or(QString()).isEmpty()) {
            text += QStringLiteral(" • ") + *data.reference;
        }
    }
    // A title replaces the deal text even when that was built. Booking 12 with reference "AB"
    // gives "Deal #12 • AB" only if the title is missing or empty.
    if (!data.title.value_or(QString()).isEmpty()) {
        return *data.title;
    }
    if (text.isEmpty()) {
        return data.providerName.value_or(QString());
    }
    return text;
}

QString title(const WalletHistory& row) {
    return row.activityMessage.value_or(QString());
}

QString shownTitle(const WalletHistory& row) {
    const QString message = title(row);
    // A missing message and an empty one both arrive here as an empty string, so both get the
    // fallback word.
    return message.isEmpty() ? ui_copy::zeltoUiCopy(app_language::currentCode(), QStringLiteral("Transaction")) : message;
}

QString dateText(const WalletHistory& row) {
    return common::formatDate(row.datetime.value_or(QString()), common::currentDateSettings(), false, true);
}

}  // namespace wallet_rows
