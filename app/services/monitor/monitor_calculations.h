// The market monitor's investment formulas in the calculators' decimal arithmetic: mortgage payment,
// acquisition cost, rental yield, cash flow, capital appreciation, resale return and price per square
// foot. Every input must be finite and from 0 to 1e12 (positive ones at least 1e-9, rates at most 100);
// the first input out of bounds, in the order each formula lists, raises MonitorInvalidArgument.
#pragma once

#include "services/tools/tool_numbers.h"

#include <QString>

#include <stdexcept>

// An input outside its bounds: the input's name, its value and why ("Must be finite and positive",
// "Must be finite and nonnegative", "Maximum 100%", "Must be a whole number from 1 to 600").
class MonitorInvalidArgument : public std::invalid_argument {
public:
    MonitorInvalidArgument(QString name, ToolDecimal value, QString message);
    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] const ToolDecimal& value() const { return m_value; }
    [[nodiscard]] const QString& message() const { return m_message; }

private:
    QString m_name;
    ToolDecimal m_value;
    QString m_message;
};

namespace MonitorCalculations {

inline constexpr int kMaxMonths = 600;

// The value when finite, 0 ≤ value ≤ 1e12 and (with `positive`) ≥ 1e-9; raises otherwise.
ToolDecimal valid(const QString& name, const ToolDecimal& value, bool positive = false);
// valid, then at most 100.
ToolDecimal rate(const QString& name, const ToolDecimal& value);

// Monthly payment; 0 for no principal, principal / months below a rate of 1e-8.
[[nodiscard]] ToolDecimal calculateMortgage(const ToolDecimal& principal, const ToolDecimal& annualRate,
                                            const ToolDecimal& months);
[[nodiscard]] ToolDecimal calculateTotalAcquisitionCost(const ToolDecimal& price, const ToolDecimal& transferRate,
                                                        const ToolDecimal& brokerageRate,
                                                        const ToolDecimal& fixedCosts);
[[nodiscard]] ToolDecimal calculateRentalYield(const ToolDecimal& annualRent, const ToolDecimal& price,
                                               const ToolDecimal& annualCosts = ToolDecimal(0),
                                               const ToolDecimal& vacancyRate = ToolDecimal(0));
[[nodiscard]] ToolDecimal calculateCashFlow(const ToolDecimal& annualRent, const ToolDecimal& vacancyRate,
                                            const ToolDecimal& annualCosts, const ToolDecimal& monthlyDebt);
[[nodiscard]] ToolDecimal calculateCapitalAppreciation(const ToolDecimal& initial, const ToolDecimal& current);
[[nodiscard]] ToolDecimal calculateROI(const ToolDecimal& exitValue, const ToolDecimal& invested,
                                       const ToolDecimal& sellingCosts);
[[nodiscard]] ToolDecimal calculatePricePerSqft(const ToolDecimal& price, const ToolDecimal& sqft);

}  // namespace MonitorCalculations
