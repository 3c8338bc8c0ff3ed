// Mortgage, affordability, buyer qualification and equity release, and the loan balance after some years.
#include "services/tools/calculator_reading.h"

namespace calculator_specs {

using namespace calculator_reading;
using namespace real_estate_tools_screen;

// Unlike the other calculators in this file it sets no opening texts and has no fallbacks: each of
// the four inputs must be readable, or the result is an error. A typed 0 is accepted for the down
// payment and the rate, but not for the price or the term.
CalculatorSpec mortgage(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Mortgage Calculator", "حاسبة الرهن العقاري");
    spec.subtitle = pick(arabic, "Calculate estimated monthly payment and total interest.",
                         "احسب الدفعة الشهرية المقدرة وإجمالي الفائدة.");
    spec.icon = QStringLiteral("account_balance");
    spec.fields = {
        numberField("property_price", pick(arabic, "Price", "السعر"), "e.g. 1500000"),
        numberField("down_payment", pick(arabic, "Down Payment (AED)", "الدفعة المقدّمة (AED)"),
                    "e.g. 300000"),
        numberField("rate", pick(arabic, "Annual Interest Rate %", "نسبة الفائدة السنوية %"), "e.g. 4.25"),
        numberField("years", pick(arabic, "Loan Term Years", "مدة القرض بالسنوات"), "e.g. 25"),
    };
    spec.compute = [arabic](const ToolValues& values) {
        const auto price = positive(text(values, "property_price"));
        const auto down = nonNegative(text(values, "down_payment"));
        const auto rate = nonNegative(text(values, "rate"));
        const auto years = positive(text(values, "years"));
        if (!price || !down || !rate || !years) {
            return ToolResult::error(pick(arabic, "Enter valid property price, down payment, rate, and term.",
                                          "أدخل سعر عقار ودفعة مقدمة ونسبة فائدة ومدة صحيحة."));
        }
        const ToolDecimal loan = *price - *down;
        // A down payment equal to the price is refused as well, so the annuity below always starts
        // from a loan above 0.
        if (loan <= 0) {
            return ToolResult::error(pick(arabic, "Loan amount must be greater than zero.",
                                          "يجب أن يكون مبلغ القرض أكبر من صفر."));
        }
        // The term is rounded after the conversion to months, so 2.5 years become 30 payments. The
        // same count feeds the payment and the total, which keeps the two consistent.
        const ToolDecimal months = roundHalfAway(*years * 12);
        // The yearly percentage becomes a monthly fraction: 4.25 / 100 / 12 is about 0.00354.
        const ToolDecimal payment = annuityPayment(loan, *rate / 100 / 12, months);
        // Uses the payment at full precision. Multiplying the displayed cents by the number of
        // months can therefore differ slightly from the total shown.
        const ToolDecimal totalPaid = months * payment;
        return ToolResult::success({
            amount(pick(arabic, "Loan Amount", "مبلغ القرض"), loan),
            amount(pick(arabic, "Monthly payment", "القسط الشهري"), payment, true),
            amount(pick(arabic, "Total Interest", "إجمالي الفائدة"), totalPaid - loan),
            amount(pick(arabic, "Total Paid", "إجمالي المدفوع"), totalPaid),
        });
    };
    return spec;
}

// Works backwards from income: the largest payment first, then the loan that payment can carry,
// then the price that loan fits. An income of 30,000 with debts of 3,000 leaves 12,000 a month,
// which over 25 years at 4.25 % carries a loan of about 2.2 million.
CalculatorSpec affordability() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Affordability");
    spec.subtitle = QStringLiteral("Max loan & property budget from income (UAE 50% DBR)");
    spec.icon = QStringLiteral("savings");
    spec.fields = {
        numberField("income", "Monthly income (AED)", "e.g. 30000"),
        numberField("debts", "Existing monthly debts", "e.g. 3000"),
        numberField("rate", "Interest rate %", "e.g. 4.25"),
        numberField("years", "Loan term (years)", "e.g. 25"),
    };
    spec.defaults = {{"debts", "0"}, {"rate", "4.25"}, {"years", "25"}};
    spec.compute = [](const ToolValues& values) {
        const auto income = positive(text(values, "income"));
        if (!income) {
            return ToolResult::error(QStringLiteral("Enter a valid monthly income."));
        }
        const ToolDecimal debts = orElse(nonNegative(text(values, "debts")), "0");
        const ToolDecimal rate = orElse(nonNegative(text(values, "rate")), "4.25");
        const ToolDecimal years = orElse(positive(text(values, "years")), "25");
        const ToolDecimal maxPayment = *income * ToolDecimal("0.5") - debts;
        // Debts of exactly half the income end here too, since nothing would be left for a
        // payment.
        if (maxPayment <= 0) {
            return ToolResult::error(QStringLiteral("Existing debts already exceed the 50% DBR limit."));
        }
        const ToolDecimal months = roundHalfAway(years * 12);
        const ToolDecimal i = rate / 100 / 12;
        ToolDecimal maxLoan;
        // At a rate of 0 the formula below would divide by zero. Without interest the loan is
        // simply the sum of the payments: 300 × 12,000 = 3,600,000.
        if (i == 0) {
            maxLoan = months * maxPayment;
        } else {
            // The annuity formula solved for the loan instead of the payment. A very short term
            // that rounds to 0 months gives a growth of 1 and therefore a loan of 0, not a
            // failure.
            const ToolDecimal growth = powWhole(1 + i, months);
            maxLoan = maxPayment * (growth - 1) / (i * growth);
        }
        // The loan is taken as 80 % of the price, so the budget is the loan divided by 0.8 and the
        // down payment line is the other 20 %. A loan of 3,600,000 gives 4,500,000 and 900,000;
        // the two factors must keep adding up to 1.
        const ToolDecimal budget = maxLoan / ToolDecimal("0.8");
        return ToolResult::success({
            amount(QStringLiteral("Max monthly payment"), maxPayment),
            amount(QStringLiteral("Max loan amount"), maxLoan, true),
            amount(QStringLiteral("Est. property budget"), budget),
            amount(QStringLiteral("Indicative down payment (20%)"), budget * ToolDecimal("0.2")),
        });
    };
    return spec;
}

// A budget of 1,500,000 at 20 % plus 6 % requires 390,000, so 400,000 in cash leaves a buffer of
// 10,000.
CalculatorSpec buyerQualification(bool arabic) {
    CalculatorSpec spec;
    spec.title = pick(arabic, "Buyer Qualification", "تأهيل المشتري");
    spec.subtitle = pick(arabic, "Quick check for budget, down payment and buying power.",
                         "فحص سريع للميزانية، الدفعة الأولى والقدرة الشرائية.");
    spec.icon = QStringLiteral("verified_user");
    spec.fields = {
        numberField("budget", pick(arabic, "Buyer Budget", "ميزانية المشتري"), "e.g. 1500000"),
        numberField("cash", pick(arabic, "Available Cash", "السيولة المتاحة"), "e.g. 400000"),
        numberField("down_pct", pick(arabic, "Required Down Payment %", "نسبة الدفعة المقدمة المطلوبة %"),
                    "e.g. 20"),
        numberField("fees_pct", pick(arabic, "Estimated Fees %", "نسبة الرسوم التقديرية %"), "e.g. 6"),
    };
    spec.defaults = {{"down_pct", "20"}, {"fees_pct", "6"}};
    spec.compute = [arabic](const ToolValues& values) {
        const auto budget = positive(text(values, "budget"));
        const auto cash = nonNegative(text(values, "cash"));
        if (!budget || !cash) {
            return ToolResult::error(pick(arabic, "Enter valid budget and available cash.",
                                          "أدخل ميزانية صحيحة وسيولة متاحة صحيحة."));
        }
        const ToolDecimal downPct = orElse(nonNegative(text(values, "down_pct")), "20");
        const ToolDecimal feesPct = orElse(nonNegative(text(values, "fees_pct")), "6");
        // Both percentages are taken of the full budget, which is why they can be added first.
        const ToolDecimal required = *budget * ((downPct + feesPct) / 100);
        const ToolDecimal margin = *cash - required;
        QList<ResultLine> lines = {
            amount(pick(arabic, "Required Cash", "السيولة المطلوبة"), required),
            amount(pick(arabic, "Available Cash", "السيولة المتاحة"), *cash),
        };
        // Cash that exactly matches the requirement qualifies, with a buffer of 0.
        if (margin >= 0) {
            lines.append({pick(arabic, "Pre-Qualified", "مؤهل مسبقاً"),
                          QStringLiteral("Yes - AED ") + money2(margin) + QStringLiteral(" buffer"), true,
                          false});
        } else {
            // The margin is negative here; its sign is dropped because the wording already says
            // that the amount is lacking.
            lines.append({pick(arabic, "Cash gap", "فجوة السيولة"),
                          QStringLiteral("AED ") + money2(abs(margin)) + QStringLiteral(" needed"), true,
                          true});
        }
        return ToolResult::success(lines);
    };
    return spec;
}

// A value of 2,200,000 at 80 % allows 1,760,000; with 900,000 outstanding, 860,000 can be
// released.
CalculatorSpec refinance() {
    CalculatorSpec spec;
    spec.title = QStringLiteral("Equity Release");
    spec.subtitle = QStringLiteral("Refinance headroom & new payment");
    spec.icon = QStringLiteral("real_estate_agent");
    spec.fields = {
        numberField("value", "Current property value (AED)", "e.g. 2200000"),
        numberField("outstanding", "Outstanding loan (AED)", "e.g. 900000"),
        numberField("max_ltv", "Max LTV %", "e.g. 80"),
        numberField("rate", "New rate %", "e.g. 4.25"),
        numberField("years", "New term (years)", "e.g. 25"),
    };
    spec.defaults = {{"outstanding", "0"}, {"max_ltv", "80"}, {"rate", "4.25"}, {"years", "25"}};
    spec.compute = [](const ToolValues& values) {
        const auto value = positive(text(values, "value"));
        if (!value) {
            return ToolResult::error(QStringLiteral("Enter a valid property value."));
        }
        const ToolDecimal outstanding = orElse(nonNegative(text(values, "outstanding")), "0");
        const ToolDecimal ltv = orElse(nonNegative(text(values, "max_ltv")), "80");
        const ToolDecimal rate = orElse(nonNegative(text(values, "rate")), "4.25");
        const ToolDecimal years = orElse(positive(text(values, "years")), "25");
        const ToolDecimal maxBorrowing = *value * ltv / 100;
        // The years are rounded before they become months here.
        const ToolDecimal months = roundHalfAway(years) * 12;
        // A term under half a year rounds to 0 years and shows a payment of 0 instead of asking
        // for an annuity over no months. The payment covers the whole maximum borrowing, not only
        // the equity released.
        const ToolDecimal payment =
            months <= 0 ? ToolDecimal(0) : annuityPayment(maxBorrowing, rate / 100 / 12, months);
        const ToolDecimal equity = maxBorrowing - outstanding;
        // The sign of the equity picks the label and the warning mark, and the amount itself is
        // shown without a sign. An equity of exactly 0 counts as releasable.
        return ToolResult::success({
            amount(QStringLiteral("Max borrowing (") + shortDecimal(ltv) + QStringLiteral("% LTV)"),
                   maxBorrowing),
            amount(
                equity >= 0 ? QStringLiteral("Equity you can release") : QStringLiteral("Over-leveraged by"),
                abs(equity), true, equity < 0),
            amount(QStringLiteral("New monthly payment"), payment),
        });
    };
    return spec;
}

}  // namespace calculator_specs

namespace real_estate_tools_screen {

// Rent versus buy calls this for the loan left at the end of the stay. At 0 %, a principal of
// 1,200,000 after 5 years has 60 of 300 months paid, so 960,000 remains.
ToolDecimal remainingBalance(const ToolDecimal& years, const ToolDecimal& principal,
                             const ToolDecimal& annualRatePercent) {
    static const ToolDecimal kTerm(300);
    // std::clamp deduces a single type for its three arguments, hence the explicit ToolDecimal
    // around the product. It returns a reference that may point to a temporary, so the result has
    // to be copied into a value, as here.
    const ToolDecimal paid = std::clamp(ToolDecimal(years * 12), ToolDecimal(0), kTerm);
    const ToolDecimal i = annualRatePercent / 100 / 12;
    // Handled apart because the general formula divides by the monthly rate. The principal is the
    // upper bound of the clamp in this branch, and std::clamp requires that it is not below the
    // lower bound of 0.
    if (i == 0) {
        return std::clamp(ToolDecimal((1 - paid / kTerm) * principal), ToolDecimal(0), principal);
    }
    const ToolDecimal payment = annuityPayment(principal, i, kTerm);
    const ToolDecimal growth = powWhole(1 + i, paid);
    // The principal grown with interest, less the payments made so far with their own interest.
    // With nothing paid the growth is 1 and the whole principal remains.
    const ToolDecimal balance = principal * growth - payment * (growth - 1) / i;
    // At the full term the two parts cancel, and rounding in the division can leave a tiny
    // negative remainder, which becomes 0 here.
    return balance < 0 ? ToolDecimal(0) : balance;
}

}  // namespace real_estate_tools_screen
