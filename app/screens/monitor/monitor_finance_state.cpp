// The monitor's investment calculator: fields, validation, results and the agent prompt.
#include "screens/monitor/monitor_finance_state.h"

#include "models/insights/property_insight_models.h"
#include "services/monitor/monitor_calculations.h"
#include "utils/json_write.h"

#include <boost/json/object.hpp>

#include <limits>

namespace {

using real_estate_tools_screen::roundHalfAway;

// Keeps the typed texts as they are and turns them into numbers only when a calculation asks for
// them. The position of a key in this table is also its index in m_texts and in the inputs that
// calculate() builds, so lookups by key go through fieldIndex(). calculate() first checks each
// text by its own rule, then runs the formulas and stores inputs and results together. setText()
// drops the results, so results that are set belong to the current texts, while discussPrompt()
// works from the stored numbers.
const std::array<MonitorFinanceField, 13> kFields = {{
    {"price", u"Purchase price (AED)", u"سعر الشراء (درهم)"},
    {"rent", u"Annual rent (AED)", u"الإيجار السنوي (درهم)"},
    {"sqft", u"Property size (sq ft)", u"مساحة العقار (قدم مربع)"},
    {"costs", u"Annual operating costs (AED)", u"التكاليف التشغيلية السنوية (درهم)"},
    {"vacancy", u"Vacancy allowance (%)", u"نسبة الشغور (%)"},
    {"transfer", u"DLD / transfer fee (%)", u"رسوم التسجيل / نقل الملكية (%)"},
    {"brokerage", u"Brokerage incl. tax (%)", u"الوساطة شاملة الضريبة (%)"},
    {"fixed", u"Other acquisition costs (AED)", u"تكاليف الاستحواذ الأخرى (درهم)"},
    {"loan", u"Loan principal (AED)", u"أصل القرض (درهم)"},
    {"interest", u"Annual mortgage rate (%)", u"معدل الرهن السنوي (%)"},
    {"years", u"Mortgage term (years)", u"مدة الرهن (سنوات)"},
    {"exit", u"Expected sale price (AED)", u"سعر البيع المتوقع (درهم)"},
    {"selling", u"Selling costs (AED)", u"تكاليف البيع (درهم)"},
}};

// Labels are found by key, so each key here must match the string that calculate() emits for that
// row. A result set can hold fewer rows than this table, since three of them depend on optional
// fields.
const std::array<MonitorFinanceResultKind, 9> kResults = {{
    {"acquisition_aed", u"Total acquisition cost", u"تكلفة الاستحواذ الإجمالية"},
    {"upfront_cash_aed", u"Cash required upfront", u"النقد المطلوب مقدمًا"},
    {"gross_yield_pct", u"Gross rental yield", u"العائد الإيجاري الإجمالي"},
    {"net_yield_on_total_cost_pct", u"Net yield on total cost", u"العائد الصافي على التكلفة الإجمالية"},
    {"price_per_sqft_aed", u"Price per sq ft", u"سعر القدم المربع"},
    {"mortgage_monthly_aed", u"Monthly mortgage", u"قسط الرهن الشهري"},
    {"cash_flow_annual_aed", u"Annual cash flow", u"التدفق النقدي السنوي"},
    {"capital_appreciation_pct", u"Scenario capital appreciation", u"نمو رأس المال في السيناريو"},
    {"resale_roi_excluding_rent_pct", u"Resale ROI, excluding rent", u"عائد إعادة البيع دون الإيجار"},
}};

// Gives -1 for an unknown key. Callers that take keys from outside must test for that before using
// the result as an array index.
int fieldIndex(const QString& key) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (key == QLatin1String(kFields[i].key)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Keys are written as UTF-8 and the decimals are narrowed to double here, so the JSON carries
// double precision while the stored values keep their full decimal digits. An empty list gives an
// empty object.
boost::json::object numbersObject(const MonitorFinanceState::Values& values) {
    boost::json::object out;
    for (const auto& [key, value] : values) {
        const QByteArray utf8 = key.toUtf8();
        // Reals, as the agent reads them: one million is written 1000000.0.
        out[std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size()))] =
            value.convert_to<double>();
    }
    return out;
}

}  // namespace

const std::array<MonitorFinanceField, 13>& monitor_finance::fields() { return kFields; }

const std::array<MonitorFinanceResultKind, 9>& monitor_finance::resultKinds() { return kResults; }

QString monitor_finance::resultLabel(const QString& key, bool arabic) {
    for (const MonitorFinanceResultKind& kind : kResults) {
        if (key == QLatin1String(kind.key)) {
            return QString::fromUtf16(arabic ? kind.labelAr : kind.labelEn);
        }
    }
    return {};
}

// The suffix alone decides, so a new percentage result needs a key ending in "pct" or it is shown
// as an amount in AED.
QString monitor_finance::resultUnit(const QString& key) {
    return key.endsWith(QLatin1String("pct")) ? QStringLiteral("%") : QStringLiteral("AED");
}

// Wraps the number and its unit in a small JSON row because insightValue() takes its input in that
// form; the formatting is thus shared with the property insights.
QString monitor_finance::formatResult(const QLocale& locale, const QString& key, const ToolDecimal& value) {
    boost::json::object row;
    row["value"] = value.convert_to<double>();
    row["unit"] = resultUnit(key).toStdString();
    return property_insight_models::insightValue(locale, row);
}

// Blank counts as zero so that optional fields can be left empty; validate() refuses blank
// separately where a number is required. Other text must pass both the folding and the budget
// reading before the folded form is parsed.
std::optional<ToolDecimal> monitor_finance::fieldNumber(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return ToolDecimal(0);
    }
    const std::optional<QString> folded = property_insight_models::insightBudgetText(text);
    if (!folded || !property_insight_models::insightBudgetNumber(text)) {
        return std::nullopt;
    }
    return real_estate_tools_screen::parseDouble(*folded);
}

// If a key occurs twice, the later text wins. Nothing is validated or calculated here.
MonitorFinanceState::MonitorFinanceState(const Texts& initialValues) {
    for (const auto& [key, text] : initialValues) {
        if (const int index = fieldIndex(key); index >= 0) {
            m_texts[static_cast<std::size_t>(index)] = text;
        }
    }
}

MonitorFinanceState::Texts MonitorFinanceState::texts() const {
    Texts out;
    out.reserve(kFields.size());
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        out.emplace_back(QString::fromLatin1(kFields[i].key), m_texts[i]);
    }
    return out;
}

QString MonitorFinanceState::text(const QString& key) const {
    const int index = fieldIndex(key);
    return index >= 0 ? m_texts[static_cast<std::size_t>(index)] : QString();
}

// Results and formula error go at once, since they describe the old texts. m_invalid and m_inputs
// stay: the field marks last until the next calculate(), and the inputs until the next successful
// one.
void MonitorFinanceState::setText(const QString& key, const QString& text) {
    const int index = fieldIndex(key);
    if (index < 0) {
        return;
    }
    m_texts[static_cast<std::size_t>(index)] = text;
    m_results.reset();
    m_calculationError.reset();
}

// Unreadable text becomes NaN, so callers must test isfinite() before they compare: comparisons
// with NaN do not order it.
ToolDecimal MonitorFinanceState::value(const QString& key) const {
    const std::optional<ToolDecimal> number = monitor_finance::fieldNumber(text(key));
    return number ? *number : std::numeric_limits<ToolDecimal>::quiet_NaN();
}

bool MonitorFinanceState::fieldValid(const QString& key) const { return !m_invalid.contains(key); }

// Rules that involve two fields read the other field's current text, so the outcome does not
// depend on the order in which fields are checked.
bool MonitorFinanceState::validate(const QString& key) const {
    const ToolDecimal v = value(key);
    // Applies to all fields: finite and from 0 to 1e12 inclusive. The finite test comes first to
    // catch the NaN of unreadable text.
    if (!boost::multiprecision::isfinite(v) || v < 0 || v > ToolDecimal("1000000000000")) {
        return false;
    }
    if (key == QLatin1String("price")) {
        // Zero is refused, which also makes the price mandatory, since a blank text reads as 0.
        return v > 0;
    }
    if (key == QLatin1String("rent")) {
        // A typed 0 is a valid rent, but a blank is not. The number alone cannot tell them apart,
        // so the text is checked.
        return !text(key).trimmed().isEmpty();
    }
    if (key == QLatin1String("vacancy") || key == QLatin1String("transfer") || key == QLatin1String("brokerage") ||
        key == QLatin1String("interest")) {
        return v <= 100;
    }
    if (key == QLatin1String("loan")) {
        const ToolDecimal price = value(QStringLiteral("price"));
        // An unreadable price fails the loan as well, because there is no limit to compare it
        // with. A loan equal to the price passes.
        return boost::multiprecision::isfinite(price) && v <= price;
    }
    if (key == QLatin1String("years")) {
        const ToolDecimal loan = value(QStringLiteral("loan"));
        // The term matters only with a loan. Then it must be a whole number from 1 to 50: 25
        // passes, while 12.5 differs from its rounded value and fails. Without a loan a blank term
        // is accepted.
        if (boost::multiprecision::isfinite(loan) && loan > 0) {
            return v >= 1 && v <= 50 && v == roundHalfAway(v);
        }
    }
    return true;
}

// Runs in two stages: every field is checked, so all bad ones are marked in one go, and the
// formulas run only if none failed.
bool MonitorFinanceState::calculate() {
    m_invalid.clear();
    for (const MonitorFinanceField& field : kFields) {
        if (!validate(QString::fromLatin1(field.key))) {
            m_invalid.insert(QString::fromLatin1(field.key));
        }
    }
    if (!m_invalid.isEmpty()) {
        return false;
    }
    Values inputs;
    for (const MonitorFinanceField& field : kFields) {
        inputs.emplace_back(QString::fromLatin1(field.key), value(QString::fromLatin1(field.key)));
    }
    // Relies on inputs having been filled in table order, so that fieldIndex() finds the matching
    // pair. The key must be one from kFields, as there is no check for -1.
    const auto in = [&](const char* key) -> const ToolDecimal& {
        return inputs[static_cast<std::size_t>(fieldIndex(QString::fromLatin1(key)))].second;
    };
    namespace calc = MonitorCalculations;
    try {
        const ToolDecimal acquisition =
            calc::calculateTotalAcquisitionCost(in("price"), in("transfer"), in("brokerage"), in("fixed"));
        // With no loan the term may be 0, so the mortgage formula is skipped and the payment is 0.
        // Otherwise years become months: 25 years give 300 payments.
        const ToolDecimal mortgage = in("loan") == 0 ? ToolDecimal(0)
                                                     : calc::calculateMortgage(in("loan"), in("interest"),
                                                                               roundHalfAway(in("years") * 12));
        Values results;
        results.emplace_back(QStringLiteral("acquisition_aed"), acquisition);
        // The loan covers part of the total cost: 1,070,000 to acquire with a loan of 750,000
        // leaves 320,000 upfront.
        results.emplace_back(QStringLiteral("upfront_cash_aed"), acquisition - in("loan"));
        results.emplace_back(QStringLiteral("gross_yield_pct"), calc::calculateRentalYield(in("rent"), in("price")));
        // Measured against the full acquisition cost and after costs and vacancy, unlike the gross
        // yield above, which uses the price alone.
        results.emplace_back(QStringLiteral("net_yield_on_total_cost_pct"),
                             calc::calculateRentalYield(in("rent"), acquisition, in("costs"), in("vacancy")));
        // A blank or zero size leaves the row out and avoids asking for a price per zero square
        // feet.
        if (in("sqft") > 0) {
            results.emplace_back(QStringLiteral("price_per_sqft_aed"),
                                 calc::calculatePricePerSqft(in("price"), in("sqft")));
        }
        results.emplace_back(QStringLiteral("mortgage_monthly_aed"), mortgage);
        results.emplace_back(QStringLiteral("cash_flow_annual_aed"),
                             calc::calculateCashFlow(in("rent"), in("vacancy"), in("costs"), mortgage));
        // Both resale rows need a sale price. Without one they are left out, so a calculation
        // yields between six and nine rows.
        if (in("exit") > 0) {
            results.emplace_back(QStringLiteral("capital_appreciation_pct"),
                                 calc::calculateCapitalAppreciation(in("price"), in("exit")));
            results.emplace_back(QStringLiteral("resale_roi_excluding_rent_pct"),
                                 calc::calculateROI(in("exit"), acquisition, in("selling")));
        }
        // Stored only after every formula has succeeded, so an exception cannot leave a partial
        // set. The lambda above refers to inputs and must not be used after this move.
        m_inputs = std::move(inputs);
        m_results = std::move(results);
        m_calculationError.reset();
        return true;
    } catch (const MonitorInvalidArgument& bound) {
        // A bound the fields let through (a size below 1e-9, an acquisition cost above 1e12).
        m_results.reset();
        m_calculationError = bound.name() + QStringLiteral(": ") + bound.message();
        return false;
    }
}

// Uses the inputs of the last successful calculation, not the current texts. After an edit the
// results are therefore an empty object beside the earlier inputs.
QString MonitorFinanceState::discussPrompt() const {
    boost::json::object body;
    body["inputs"] = numbersObject(m_inputs);
    body["results"] = m_results ? numbersObject(*m_results) : boost::json::object();
    return QString::fromLatin1(monitor_finance::kPromptLead) + QString::fromStdString(json_write::serialize(body));
}
