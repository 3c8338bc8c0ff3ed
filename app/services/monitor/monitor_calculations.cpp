// The market monitor's bounded investment formulas.
#include "services/monitor/monitor_calculations.h"

#include <boost/multiprecision/number.hpp>

namespace {

// Checks every input of the investment formulas against fixed bounds, then computes with decimals.
// Each formula passes its arguments through `valid` or `rate`, which throw
// `MonitorInvalidArgument` naming the first bad one, so no arithmetic runs on unchecked values.
// Rates are percentages, 5 meaning 5%, and the bounds cover inputs, not results.
const ToolDecimal& upperBound() {
    static const ToolDecimal bound("1000000000000");
    return bound;
}

// Floor for values used as divisors, which keeps quotients bounded as well as ruling out zero.
const ToolDecimal& smallestPositive() {
    static const ToolDecimal bound("0.000000001");
    return bound;
}

// In percent per year; below it a loan counts as free of interest.
const ToolDecimal& smallestRate() {
    static const ToolDecimal bound("0.00000001");
    return bound;
}

bool finite(const ToolDecimal& value) { return boost::multiprecision::isfinite(value); }

}  // namespace

MonitorInvalidArgument::MonitorInvalidArgument(QString name, ToolDecimal value, QString message)
    : std::invalid_argument(QString(name + QStringLiteral(": ") + message).toStdString()),
      m_name(std::move(name)),
      m_value(std::move(value)),
      m_message(std::move(message)) {}

ToolDecimal MonitorCalculations::valid(const QString& name, const ToolDecimal& value, bool positive) {
    // The finite test is needed because NaN compares false with everything and would pass the
    // range checks. Zero passes unless `positive` is set.
    if (!finite(value) || value < 0 || value > upperBound() || (positive && value < smallestPositive())) {
        throw MonitorInvalidArgument(
            name, value, QStringLiteral("Must be finite and ") + QLatin1String(positive ? "positive" : "nonnegative"));
    }
    return value;
}

ToolDecimal MonitorCalculations::rate(const QString& name, const ToolDecimal& value) {
    valid(name, value);
    // Exactly 100 is accepted.
    if (value > 100) {
        throw MonitorInvalidArgument(name, value, QStringLiteral("Maximum 100%"));
    }
    return value;
}

ToolDecimal MonitorCalculations::calculateMortgage(const ToolDecimal& principal, const ToolDecimal& annualRate,
                                                   const ToolDecimal& months) {
    valid(QStringLiteral("principal"), principal);
    rate(QStringLiteral("annualRate"), annualRate);
    // Finiteness is tested before rounding; 12.5 fails because rounding changes it. Bad months are
    // refused even when the principal is zero.
    if (!finite(months) || months < 1 || months > kMaxMonths || months != real_estate_tools_screen::roundHalfAway(months)) {
        throw MonitorInvalidArgument(QStringLiteral("months"), months,
                                     QStringLiteral("Must be a whole number from 1 to 600"));
    }
    if (principal == 0) {
        return ToolDecimal(0);
    }
    // The usual annuity formula divides by zero at a zero rate, so the principal is spread evenly:
    // 120,000 over 120 months gives 1,000.
    if (annualRate < smallestRate()) {
        return principal / months;
    }
    // 1200 turns a yearly percentage into a monthly fraction: 12 becomes 0.01.
    return real_estate_tools_screen::annuityPayment(principal, annualRate / 1200, months);
}

ToolDecimal MonitorCalculations::calculateTotalAcquisitionCost(const ToolDecimal& price,
                                                               const ToolDecimal& transferRate,
                                                               const ToolDecimal& brokerageRate,
                                                               const ToolDecimal& fixedCosts) {
    valid(QStringLiteral("price"), price, true);
    rate(QStringLiteral("transferRate"), transferRate);
    rate(QStringLiteral("brokerageRate"), brokerageRate);
    valid(QStringLiteral("fixedCosts"), fixedCosts);
    // Both rates apply to the price alone: 1,000,000 at 4 and 2 with 5,000 fixed gives 1,065,000.
    return price * (1 + transferRate / 100 + brokerageRate / 100) + fixedCosts;
}

ToolDecimal MonitorCalculations::calculateRentalYield(const ToolDecimal& annualRent, const ToolDecimal& price,
                                                      const ToolDecimal& annualCosts,
                                                      const ToolDecimal& vacancyRate) {
    valid(QStringLiteral("annualRent"), annualRent);
    rate(QStringLiteral("vacancyRate"), vacancyRate);
    valid(QStringLiteral("annualCosts"), annualCosts);
    valid(QStringLiteral("price"), price, true);
    // Vacancy reduces rent, not costs: 100,000 at 5 less 15,000 leaves 80,000, or 8% of 1,000,000.
    // Costs above the rent give a negative yield.
    return (annualRent * (1 - vacancyRate / 100) - annualCosts) / price * 100;
}

ToolDecimal MonitorCalculations::calculateCashFlow(const ToolDecimal& annualRent, const ToolDecimal& vacancyRate,
                                                   const ToolDecimal& annualCosts, const ToolDecimal& monthlyDebt) {
    valid(QStringLiteral("annualRent"), annualRent);
    rate(QStringLiteral("vacancyRate"), vacancyRate);
    valid(QStringLiteral("annualCosts"), annualCosts);
    valid(QStringLiteral("monthlyDebt"), monthlyDebt);
    // Only the debt is monthly, hence the 12: 95,000 after vacancy, less 15,000 and 12 times
    // 5,000, gives 20,000.
    return annualRent * (1 - vacancyRate / 100) - annualCosts - monthlyDebt * 12;
}

ToolDecimal MonitorCalculations::calculateCapitalAppreciation(const ToolDecimal& initial,
                                                              const ToolDecimal& current) {
    valid(QStringLiteral("current"), current);
    valid(QStringLiteral("initial"), initial, true);
    // From 800,000 to 1,000,000 gives 25; a current value of zero gives -100.
    return (current / initial - 1) * 100;
}

ToolDecimal MonitorCalculations::calculateROI(const ToolDecimal& exitValue, const ToolDecimal& invested,
                                              const ToolDecimal& sellingCosts) {
    valid(QStringLiteral("exitValue"), exitValue);
    valid(QStringLiteral("sellingCosts"), sellingCosts);
    valid(QStringLiteral("invested"), invested, true);
    // 1,200,000 less 50,000 selling costs on 1,000,000 invested gives 15.
    return (exitValue - sellingCosts - invested) / invested * 100;
}

ToolDecimal MonitorCalculations::calculatePricePerSqft(const ToolDecimal& price, const ToolDecimal& sqft) {
    // A zero price is refused too, not just a zero area.
    valid(QStringLiteral("price"), price, true);
    valid(QStringLiteral("sqft"), sqft, true);
    return price / sqft;
}
