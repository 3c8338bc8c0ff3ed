// How wallet rows read: the kind from the record's words, the sign before the amount, the detail line,
// and the masked account numbers of the payout cards.
#include "locale/formats.h"
#include "screens/wallet/bank_details_state.h"
#include "screens/wallet/wallet_transaction.h"
#include "utils/json_read.h"

#include <gtest/gtest.h>

namespace {

// Every record here starts as JSON text and goes through WalletHistory::fromJson, so a key left
// out of the text is tested as a missing field and not as a value set by hand.
WalletHistory row(std::string_view json) {
    return WalletHistory::fromJson(json_read::asObject(json_read::parse(json)));
}

// One record is checked twice, for its kind and for its amount text, because the sign depends on
// the kind: add puts "+", withdrawn and requested put "-", and pending puts no sign.
struct KindCase {
    const char* name;
    const char* json;
    WalletTransactionKind kind;
    const char* amount;  // with the test's price settings (symbol left, 2 decimals)
};

const NumExtension::PriceSettings kPrice{QStringLiteral("AED"), QStringLiteral("left"), 2};

// The cases fix an order of precedence. A request word wins over a pending word, and a pending
// word wins over transaction_type, so a locked credit of 900 reads "AED900.00" without a plus. The
// type decides next, and the message words count only when there is no type. Words match as parts
// of longer words and are also looked for in activity_type, which is how "account holder change"
// becomes pending.
TEST(WalletTransactionRow, KindSignAndAmountFollowTheRecordsWords) {
    // With a type present, debit and withdraw take money out and "bonus" counts as a credit. With
    // no type, "credited" or "Top up" gives add, and a text without such a word falls to
    // withdrawn. A record without activity_data has no amount, so its text is a bare "-", which is
    // a placeholder and not a sign.
    const KindCase cases[] = {
        {"credit top up", R"({"activity_message":"Wallet top up","activity_data":{"transaction_type":"credit","credit_debit_amount":250}})",
         WalletTransactionKind::add, "+AED250.00"},
        {"debit without words", R"({"activity_message":"Payout","activity_data":{"transaction_type":"debit","credit_debit_amount":40}})",
         WalletTransactionKind::withdrawn, "-AED40.00"},
        {"request beats pending",
         R"({"activity_message":"Withdrawal request pending approval","activity_data":{"transaction_type":"debit","credit_debit_amount":1500}})",
         WalletTransactionKind::requested, "-AED1,500.00"},
        {"locked credit is pending",
         R"({"activity_message":"Commission locked until the deal closes","activity_data":{"transaction_type":"credit","credit_debit_amount":900}})",
         WalletTransactionKind::pending, "AED900.00"},
        {"unlocked contains lock", R"({"activity_message":"Funds unlocked","activity_data":{"transaction_type":"credit","credit_debit_amount":5}})",
         WalletTransactionKind::pending, "AED5.00"},
        {"holder contains hold", R"({"activity_type":"account holder change","activity_data":{"credit_debit_amount":5}})",
         WalletTransactionKind::pending, "AED5.00"},
        {"any other type is credit", R"({"activity_message":"Bonus","activity_data":{"transaction_type":"bonus","credit_debit_amount":10}})",
         WalletTransactionKind::add, "+AED10.00"},
        {"withdraw type is a debit", R"({"activity_message":"Paid out","activity_data":{"transaction_type":"withdraw","credit_debit_amount":1000}})",
         WalletTransactionKind::withdrawn, "-AED1,000.00"},
        {"no type, no word", R"({"activity_message":"Adjustment","activity_data":{"credit_debit_amount":12}})",
         WalletTransactionKind::withdrawn, "-AED12.00"},
        {"no type, credited word", R"({"activity_message":"Amount credited","activity_data":{"credit_debit_amount":12}})",
         WalletTransactionKind::add, "+AED12.00"},
        {"no activity data", R"({"activity_message":"Top up received"})", WalletTransactionKind::add, "-"},
        {"negative amount keeps one sign",
         R"({"activity_message":"Refund","activity_data":{"transaction_type":"debit","credit_debit_amount":-75}})",
         WalletTransactionKind::withdrawn, "-AED75.00"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WalletHistory record = row(c.json);
        EXPECT_EQ(WalletTransactionPresentation::from(record).kind, c.kind);
        EXPECT_EQ(wallet_rows::amountText(record, kPrice), QString::fromUtf8(c.amount));
    }
    // A negative amount with the symbol on the right already starts with its minus sign.
    const NumExtension::PriceSettings right{QStringLiteral("AED"), QStringLiteral("right"), 0};
    // The formatted number is "-75AED" here, so adding the debit's own minus would give "--75AED".
    // With the symbol on the left the minus has to stand before "AED" instead, as in the last case
    // of the table.
    EXPECT_EQ(wallet_rows::amountText(row(R"({"activity_data":{"transaction_type":"debit","credit_debit_amount":-75}})"), right),
              QStringLiteral("-75AED"));
}

TEST(WalletTransactionRow, DetailLinePrefersTitleThenDealThenProvider) {
    EXPECT_EQ(wallet_rows::detailLine(row(R"({"activity_data":{"booking_id":1042,"reference":"INV-77"}})")),
              QStringLiteral("Deal #1042 • INV-77"));
    EXPECT_EQ(wallet_rows::detailLine(row(R"({"activity_data":{"booking_id":1042}})")), QStringLiteral("Deal #1042"));
    // A title stands alone: neither the deal number nor the provider is added to it.
    EXPECT_EQ(wallet_rows::detailLine(row(R"({"activity_data":{"booking_id":1042,"title":"Commission","provider_name":"Layla"}})")),
              QStringLiteral("Commission"));
    EXPECT_EQ(wallet_rows::detailLine(row(R"({"activity_data":{"provider_name":"Layla"}})")), QStringLiteral("Layla"));
    // A null QString compares equal to an empty one, so this accepts either form of "nothing to
    // show".
    EXPECT_EQ(wallet_rows::detailLine(row(R"({"activity_message":"x"})")), QString());
    EXPECT_EQ(WalletTransactionPresentation{WalletTransactionKind::pending}.label(), QStringLiteral("Pending"));
    EXPECT_EQ(WalletTransactionPresentation{WalletTransactionKind::requested}.label(), QStringLiteral("Requested"));
}

// One star replaces one hidden character, so the masked text keeps the length of the number: 20
// characters give 16 stars and the last four.
TEST(PayoutAccountCard, MasksAllButTheLastFourAndShowsADashForNoHolder) {
    EXPECT_EQ(common::bankAccountWidget(QStringLiteral("AE070331234567890123")),
              QString(16, QLatin1Char('*')) + QStringLiteral("0123"));
    const QString iban = QStringLiteral("AE070331234567890123456");
    // left(22) returns the whole string if it is shorter than that, so the length is checked
    // before the 18 stars plus 4 characters are expected.
    ASSERT_EQ(iban.size(), 23);
    const QString twentyTwo = iban.left(22);
    EXPECT_EQ(common::bankAccountWidget(twentyTwo), QString(18, QLatin1Char('*')) + twentyTwo.right(4));
    // Four characters are all shown; the fifth is the first to bring a star.
    EXPECT_EQ(common::bankAccountWidget(QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(common::bankAccountWidget(QStringLiteral("12345")), QStringLiteral("*2345"));
    BankHistory account;
    EXPECT_EQ(BankDetailsState::holderText(account), QStringLiteral("—"));
    // The card takes the holder's name from branchName, so that is the field that replaces the
    // dash.
    account.branchName = QStringLiteral("Layla Haddad");
    EXPECT_EQ(BankDetailsState::holderText(account), QStringLiteral("Layla Haddad"));
    // "is_default" given as a text or a boolean is not the integer 1.
    for (const char* json : {R"({"is_default":"1"})", R"({"is_default":true})"}) {
        EXPECT_FALSE(BankDetailsState::isDefault(BankHistory::fromJson(json_read::asObject(json_read::parse(json)))));
    }
    EXPECT_TRUE(BankDetailsState::isDefault(BankHistory::fromJson(json_read::asObject(json_read::parse(R"({"is_default":1})")))));
}

}  // namespace
