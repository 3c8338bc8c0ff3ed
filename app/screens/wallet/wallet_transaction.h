// How one wallet activity reads: its kind (pending, requested, added, withdrawn) from the free-form words
// the back end sends, the sign before its amount, its title and its detail line.
#pragma once

#include "locale/formats.h"
#include "models/wallet/wallet_records.h"

#include <QString>

#include <initializer_list>

enum class WalletTransactionKind { pending, requested, add, withdrawn };

struct WalletTransactionPresentation {
    WalletTransactionKind kind = WalletTransactionKind::withdrawn;

    // The kind of `row`. A transaction type naming a withdrawal counts as a debit, like "debit".
    [[nodiscard]] static WalletTransactionPresentation from(const WalletHistory& row);
    // Whether `text` holds any of `words` as a substring.
    [[nodiscard]] static bool containsAny(const QString& text, std::initializer_list<const char*> words);

    // "Pending", "Requested", "Add", "Withdrawn" (English; the page passes it through the UI copy).
    [[nodiscard]] QString label() const;
    // The icon of the app's set: a closed lock (pending), an arrow up and to the right (requested,
    // withdrawn) or down and to the left (add).
    [[nodiscard]] QString icon() const;
    // "+", "-" or empty (pending).
    [[nodiscard]] QString sign() const;
    // The formatted amount with the sign in front, unless it is "-" or already starts with a sign.
    [[nodiscard]] QString amountText(const QString& formatted) const;
};

namespace wallet_rows {
// The row's amount: the activity's "credit_debit_amount" in the price format with its sign; "-" when
// the row has no activity data.
[[nodiscard]] QString amountText(const WalletHistory& row, const NumExtension::PriceSettings& settings);
// "Deal #<id>" (with " • <reference>"), replaced by the activity title, else the provider name.
[[nodiscard]] QString detailLine(const WalletHistory& row);
// The activity message; empty when there is none (the page then shows "Transaction").
[[nodiscard]] QString title(const WalletHistory& row);
// The title as shown: the activity message, else "Transaction" in the current language.
[[nodiscard]] QString shownTitle(const WalletHistory& row);
// The row's date as the pages show it.
[[nodiscard]] QString dateText(const WalletHistory& row);
}  // namespace wallet_rows
