// The monitor's investment calculator without its window: field validation, results, edits hiding
// them, formula bounds shown as a message, and the agent prompt.
#include "screens/monitor/monitor_finance_state.h"

#include <gtest/gtest.h>

namespace {

using real_estate_tools_screen::money2;
using Texts = MonitorFinanceState::Texts;

// Turns the results into text by key, so one comparison checks names and rounded values together.
// Without results the map stays empty and no empty optional is dereferenced. The map sorts by key
// and so loses the order of the results, which therefore needs a check of its own.
std::map<QString, QString> resultsOf(const MonitorFinanceState& state) {
    std::map<QString, QString> out;
    if (state.results()) {
        for (const auto& [key, value] : *state.results()) {
            out[key] = money2(value);
        }
    }
    return out;
}

MonitorFinanceState with(const Texts& texts) { return MonitorFinanceState(texts); }

// Blank fees and a blank loan count as zero: the acquisition cost is the price itself, all of it
// is paid upfront, and both yields are 60000 / 1000000 = 6 %.
TEST(MonitorFinanceState, PriceAndRentAloneGiveTheBasicResults) {
    MonitorFinanceState state = with({{"price", "1,000,000"}, {"rent", "60000"}});
    ASSERT_TRUE(state.calculate());
    const std::map<QString, QString> expected = {
        {"acquisition_aed", "1000000.00"},  {"upfront_cash_aed", "1000000.00"}, {"gross_yield_pct", "6.00"},
        {"net_yield_on_total_cost_pct", "6.00"}, {"mortgage_monthly_aed", "0.00"},
        {"cash_flow_annual_aed", "60000.00"},
    };
    EXPECT_EQ(resultsOf(state), expected);  // no price per square foot, no sale results
    EXPECT_EQ(state.results()->front().first, QStringLiteral("acquisition_aed"));
}

TEST(MonitorFinanceState, TheFullScenarioGivesAcquisitionMortgageAndResale) {
    MonitorFinanceState state = with({{"price", "1000000"}, {"rent", "60000"}, {"transfer", "4"},
                                      {"brokerage", "2.1"}, {"fixed", "5000"}, {"loan", "800000"},
                                      {"interest", "4.5"}, {"years", "25"}, {"exit", "1200000"},
                                      {"selling", "20000"}, {"sqft", "1000"}, {"unknown", "9"}});
    ASSERT_TRUE(state.calculate());
    const std::map<QString, QString> results = resultsOf(state);
    // Transfer at 4 % is 40000 and brokerage at 2.1 % is 21000; with the fixed 5000 that makes
    // 1066000. The loan of 800000 leaves 266000 to pay upfront.
    EXPECT_EQ(results.at("acquisition_aed"), "1066000.00");
    EXPECT_EQ(results.at("upfront_cash_aed"), "266000.00");
    EXPECT_EQ(results.at("mortgage_monthly_aed"), "4446.66");
    EXPECT_EQ(results.at("price_per_sqft_aed"), "1000.00");
    EXPECT_EQ(results.at("capital_appreciation_pct"), "20.00");
    // The gain is measured against the acquisition cost: 1200000 - 20000 - 1066000 = 114000, and
    // 114000 / 1066000 is 10.69 %. The appreciation above compares the sale with the bare price.
    EXPECT_EQ(results.at("resale_roi_excluding_rent_pct"), "10.69");
    // The inputs are a fixed set of 13, blank ones included, so the unknown key adds no
    // fourteenth.
    EXPECT_EQ(state.inputs().size(), 13U);

    state.setText(QStringLiteral("interest"), QStringLiteral("0"));
    EXPECT_FALSE(state.results().has_value());  // an edit hides the results
    ASSERT_TRUE(state.calculate());
    // At zero interest the annuity formula would divide by zero. The payment is the loan spread
    // evenly: 800000 / 300 months = 2666.67.
    EXPECT_EQ(resultsOf(state).at("mortgage_monthly_aed"), "2666.67");
}

TEST(MonitorFinanceState, InvalidFieldsAreRefusedWithTheirMessage) {
    // Several limits are tried just outside their range: a loan of 101 on a price of 100, terms of
    // 0 and 51 years, a sale price one above 1e12.
    struct Case {
        Texts texts;
        QString invalid;
        QSet<QString> alsoInvalid = {};
    } cases[] = {
        {{{"price", ""}, {"rent", "1"}}, "price"},
        {{{"price", "100"}, {"rent", " "}}, "rent"},
        {{{"price", "100"}, {"rent", "1"}, {"loan", "101"}, {"years", "10"}}, "loan"},
        {{{"price", "100"}, {"rent", "1"}, {"loan", "50"}, {"years", "0"}}, "years"},
        {{{"price", "100"}, {"rent", "1"}, {"loan", "50"}, {"years", "51"}}, "years"},
        {{{"price", "100"}, {"rent", "1"}, {"loan", "50"}, {"years", "2.5"}}, "years"},
        {{{"price", "100"}, {"rent", "1"}, {"loan", "50"}}, "years"},  // a blank term with a loan
        {{{"price", "100"}, {"rent", "1"}, {"interest", "100.5"}}, "interest"},
        {{{"price", "100"}, {"rent", "-5"}}, "rent"},
        // An unreadable price is not a number: no loan can be at most it.
        {{{"price", "1,2,3"}, {"rent", "1"}}, "price", {"loan"}},
        {{{"price", "100"}, {"rent", "1"}, {"costs", "abc"}}, "costs"},
        {{{"price", "100"}, {"rent", "1"}, {"exit", "1000000000001"}}, "exit"},
    };
    for (const Case& c : cases) {
        MonitorFinanceState state = with(c.texts);
        EXPECT_FALSE(state.calculate()) << c.invalid.toStdString();
        // The sets must be equal, so a field flagged without cause fails the case too.
        EXPECT_EQ(state.invalidFields(), QSet<QString>{c.invalid} + c.alsoInvalid) << c.invalid.toStdString();
        EXPECT_FALSE(state.results().has_value());
    }
    // No term is needed without a loan.
    EXPECT_TRUE(with({{"price", "100"}, {"rent", "0"}, {"loan", "0"}}).calculate());
    EXPECT_EQ(QString::fromUtf16(monitor_finance::kInvalid), QStringLiteral("Enter a valid value. Loan ≤ price; term 1–50 years."));
}

TEST(MonitorFinanceState, ArabicIndicDigitsAndGroupsReadAlike) {
    EXPECT_EQ(monitor_finance::fieldNumber(QStringLiteral("١٢٠٠٠٠٠")), ToolDecimal(1200000));
    EXPECT_EQ(monitor_finance::fieldNumber(QStringLiteral("1,200,000")), ToolDecimal(1200000));
    // Blank reads as zero, not as unreadable. The demand for a price and a rent is therefore a
    // separate check: a rent of "0" passes, a rent of one space does not.
    EXPECT_EQ(monitor_finance::fieldNumber(QStringLiteral("  ")), ToolDecimal(0));
    EXPECT_FALSE(monitor_finance::fieldNumber(QStringLiteral("1,2,3")).has_value());
}

TEST(MonitorFinanceState, AFormulaBoundTheFieldsLetThroughShowsItsMessage) {
    // Fees that lift the acquisition cost above 1e12: the net yield's price bound refuses it.
    MonitorFinanceState state = with({{"price", "1000000000000"}, {"rent", "1"}, {"transfer", "4"}});
    // 4 % on 1e12 makes the acquisition cost 1.04e12. The fields themselves pass, so
    // invalidFields() stays empty and the refusal arrives through calculationError().
    EXPECT_FALSE(state.calculate());
    EXPECT_TRUE(state.invalidFields().isEmpty());
    EXPECT_EQ(state.calculationError(), QStringLiteral("price: Must be finite and positive"));
    EXPECT_FALSE(state.results().has_value());

    MonitorFinanceState tiny = with({{"price", "100"}, {"rent", "1"}, {"sqft", "0.0000000001"}});
    EXPECT_FALSE(tiny.calculate());
    EXPECT_EQ(tiny.calculationError(), QStringLiteral("sqft: Must be finite and positive"));
}

TEST(MonitorFinanceState, ThePromptCarriesInputsAndResultsAsReals) {
    MonitorFinanceState state = with({{"price", "1000000"}, {"rent", "60000"}});
    ASSERT_TRUE(state.calculate());
    const QString prompt = state.discussPrompt();
    const QString lead = QString::fromLatin1(monitor_finance::kPromptLead);
    ASSERT_TRUE(prompt.startsWith(lead));
    // Blank fields are sent as 0.0, in field order, and whole numbers keep a decimal part so that
    // they read as reals.
    EXPECT_TRUE(prompt.mid(lead.size()).startsWith(QStringLiteral(R"({"inputs":{"price":1000000.0,"rent":60000.0,"sqft":0.0,)")))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral(R"("results":{"acquisition_aed":1000000.0,)")));
    EXPECT_TRUE(prompt.endsWith(QStringLiteral(R"("cash_flow_annual_aed":60000.0}})")));
}

TEST(MonitorFinanceState, TextsComeBackInFieldOrderAndResultsAreFormatted) {
    MonitorFinanceState state = with({{"selling", "5"}, {"price", "7"}});
    const Texts texts = state.texts();
    // Two texts were given, selling before price; all 13 fields come back, in the order of the
    // form.
    ASSERT_EQ(texts.size(), 13U);
    EXPECT_EQ(texts.front(), (std::pair<QString, QString>{"price", "7"}));
    EXPECT_EQ(texts.back(), (std::pair<QString, QString>{"selling", "5"}));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The key decides the unit: an amount gets grouping, two decimals and AED, a percentage key
    // gets a percent sign.
    EXPECT_EQ(monitor_finance::formatResult(english, QStringLiteral("acquisition_aed"), ToolDecimal("1234567.891")),
              QStringLiteral("1,234,567.89 AED"));
    EXPECT_EQ(monitor_finance::formatResult(english, QStringLiteral("gross_yield_pct"), ToolDecimal("5.25")),
              QStringLiteral("5.25%"));
    EXPECT_EQ(monitor_finance::resultLabel(QStringLiteral("gross_yield_pct"), true), QStringLiteral("العائد الإيجاري الإجمالي"));
}

}  // namespace
