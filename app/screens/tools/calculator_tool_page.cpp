// The calculator page.
#include "screens/tools/calculator_tool_page.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/tools/tool_page_views.h"

#include <QBoxLayout>

// Builds the calculator page and keeps its widgets in step with the page state. Typed text goes
// straight into the state, while calculate() and reset() change the state first and then call
// showResult(), which redraws the status panel and the result area from it. Submitting an input
// moves the focus on, and submitting the last one calculates.
CalculatorToolPage::CalculatorToolPage(CalculatorSpec spec, QWidget* parent)
    : QWidget(parent), m_state(std::move(spec)) {
    setObjectName(QStringLiteral("calculator_tool_page"));
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_status =
        new InsightPanel(QStringLiteral("edit_note"), m_state.statusTitle(), m_state.statusMessage(), body);
    m_status->setObjectName(QStringLiteral("calculator_status"));
    column->addWidget(m_status);
    const QList<ToolField>& fields = m_state.fields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const ToolField& field = fields[i];
        // The key is captured by value because the callback runs long after this loop's reference
        // has gone.
        auto* input = new SheetInput(
            field, m_state.text(field.key),
            [this, key = field.key](const QString& text) { m_state.setText(key, text); }, body);
        const int index = static_cast<int>(i);
        // With three fields, submitting index 0 or 1 moves the focus on and index 2 calculates, so
        // index + 1 stays inside m_inputs. The next input does not exist yet when this callback is
        // made, which is why it is looked up on submit.
        input->setOnSubmit([this, index] {
            if (m_state.submitCalculates(index)) {
                calculate();
            } else {
                m_inputs[index + 1]->takeFocus();
            }
        });
        m_inputs.append(input);
        column->addWidget(input);
    }
    m_result = new ToolResultArea(body);
    column->addWidget(m_result);

    auto* resetButton = tool_views::navActionButton(
        QStringLiteral("Reset"), QStringLiteral("refresh"), true, [this] { reset(); }, nullptr);
    auto* calculateButton = tool_views::navActionButton(
        QStringLiteral("Calculate"), QStringLiteral("arrow_forward"), false, [this] { calculate(); }, nullptr);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ToolPageScaffold(m_state.spec().title, m_state.spec().subtitle, m_state.spec().icon,
                                           body, {resetButton, calculateButton}, {1, 2}, this));
    // Needs m_status and m_result to exist; with no result yet it fills the area with the opening
    // hint.
    showResult();
}

void CalculatorToolPage::calculate() {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    m_state.calculate();
    showResult();
}

void CalculatorToolPage::reset() {
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    // The state goes first because the inputs below take their opening texts from it.
    m_state.reset();
    for (SheetInput* input : m_inputs) {
        input->setText(m_state.text(input->field().key));
    }
    showResult();
}

void CalculatorToolPage::showResult() {
    const auto& result = m_state.result();
    m_status->setContent(result ? QStringLiteral("check_circle") : QStringLiteral("edit_note"),
                         m_state.statusTitle(), m_state.statusMessage());
    if (!result) {
        m_result->show(
            new InsightPanel(QStringLiteral("bar_chart"), QStringLiteral("Results will appear here"),
                             QStringLiteral("The page keeps the inputs large and the action button fixed at "
                                            "the bottom for faster field work.")));
    } else if (const auto error = m_state.errorMessage()) {
        // With a result present, errorMessage() is empty only if the calculation succeeded, so the
        // last branch has lines to show.
        m_result->show(tool_views::errorBox(*error, nullptr));
    } else {
        m_result->show(tool_views::resultBox(result->lines, nullptr));
    }
}
