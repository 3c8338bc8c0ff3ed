// A calculator page: the status panel, one input a field, the result area, and Reset and Calculate in
// the fixed bottom bar. It draws a CalculatorPageState and forwards the input to it.
#pragma once

#include "screens/tools/calculator_page_state.h"

#include <QWidget>

class InsightPanel;
class SheetInput;
class ToolResultArea;

class CalculatorToolPage final : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorToolPage(CalculatorSpec spec, QWidget* parent = nullptr);
    [[nodiscard]] const CalculatorPageState& state() const { return m_state; }

    void calculate();
    void reset();

private:
    void showResult();

    CalculatorPageState m_state;
    InsightPanel* m_status;
    QList<SheetInput*> m_inputs;
    ToolResultArea* m_result;
};
