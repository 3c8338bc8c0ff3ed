// A calculator page's state.
#include "screens/tools/calculator_page_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"

// Keeps a calculator's texts and its last result apart from any widget. The constructor fills the
// texts through reset(), setText() changes one of them, calculate() replaces the result, and the
// status and error texts are worked out from that result on each call. Typing leaves the result in
// place, so it can belong to earlier texts until calculate() or reset() runs.
CalculatorPageState::CalculatorPageState(CalculatorSpec spec) : m_spec(std::move(spec)) {
    reset();
}

void CalculatorPageState::setText(const QString& key, const QString& text) {
    m_values.insert(key, text);
}

void CalculatorPageState::calculate() {
    // A spec without a calculation gives a failed result, which errorMessage() then reports like
    // any other failure.
    m_result =
        m_spec.compute ? m_spec.compute(m_values) : ToolResult::error(QStringLiteral("Invalid input."));
}

void CalculatorPageState::reset() {
    // Clearing first also drops texts stored under keys that no field has.
    m_values.clear();
    for (const ToolField& field : m_spec.fields) {
        m_values.insert(field.key, tool_fields::initialValue(field, m_spec.defaults));
    }
    m_result.reset();
}

QString CalculatorPageState::statusTitle() const {
    if (m_result) {
        return QStringLiteral("Result ready");
    }
    return main::languages().uiFormat(
        QStringLiteral("{value1} inputs required"),
        {{QStringLiteral("value1"), QString::number(m_spec.fields.size())}});
}

QString CalculatorPageState::statusMessage() const {
    return m_result ? QStringLiteral("Adjust any value and calculate again to compare scenarios.")
                    : QStringLiteral("Use the bottom Calculate button after entering your numbers.");
}

std::optional<QString> CalculatorPageState::errorMessage() const {
    if (!m_result || m_result->ok) {
        return std::nullopt;
    }
    return m_result->message.value_or(QStringLiteral("Invalid input."));
}
