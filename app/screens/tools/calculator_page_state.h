// A calculator page's state without its widgets: the text of every field, the last result, Calculate and
// Reset, and the status the page shows about them.
#pragma once

#include "services/tools/calculator_specs.h"

class CalculatorPageState {
public:
    explicit CalculatorPageState(CalculatorSpec spec);

    [[nodiscard]] const CalculatorSpec& spec() const { return m_spec; }
    [[nodiscard]] const QList<ToolField>& fields() const { return m_spec.fields; }
    // The field's text now; its opening text before anything was typed.
    [[nodiscard]] QString text(const QString& key) const { return m_values.value(key); }
    void setText(const QString& key, const QString& text);
    [[nodiscard]] const ToolValues& values() const { return m_values; }
    [[nodiscard]] const std::optional<ToolResult>& result() const { return m_result; }

    // Runs the calculation on the texts as typed and keeps its result.
    void calculate();
    // Every field back to its opening text; no result.
    void reset();

    // The status panel: "{value1} inputs required" with the number of fields until a result exists,
    // then "Result ready" (English; the page shows them through the UI copy).
    [[nodiscard]] QString statusTitle() const;
    [[nodiscard]] QString statusMessage() const;
    // The error box's message: the result's, else "Invalid input." (none while there is no failed result).
    [[nodiscard]] std::optional<QString> errorMessage() const;
    // Whether submitting the field at `index` calculates (the last field) or moves on to the next.
    [[nodiscard]] bool submitCalculates(int index) const {
        return index >= static_cast<int>(m_spec.fields.size()) - 1;
    }

private:
    CalculatorSpec m_spec;
    ToolValues m_values;
    std::optional<ToolResult> m_result;
};
