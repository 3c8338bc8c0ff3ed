// The monitor's investment calculator view.
#include "screens/monitor/monitor_finance.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "locale/app_language.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>

namespace {

// The language is read at the moment of the call, and the text is returned as a plain string. Both
// arguments must end with a null character, as `fromUtf16` is given no length.
QString financeText(const char16_t* english, const char16_t* arabic) {
    return design::context().pick(QString::fromUtf16(english), QString::fromUtf16(arabic));
}

}  // namespace

// Builds the form once, while the area below the button is rebuilt by `showOutcome`. Texts go from
// the fields to `m_state` on each edit; calculating reads only the state. Either callback may be
// empty.
MonitorFinance::MonitorFinance(MonitorFinanceState::Texts initialValues,
                               std::function<void(MonitorFinanceState::Texts)> onChanged,
                               std::function<void(QString)> onDiscuss, QWidget* parent)
    : QWidget(parent), m_state(initialValues), m_onChanged(std::move(onChanged)), m_onDiscuss(std::move(onDiscuss)) {
    setObjectName(QStringLiteral("monitor_finance"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(page_text::named(
        page_text::label(financeText(monitor_finance::kTitle, monitor_finance::kTitleAr), design::theme().text.headlineSmall, this),
        QStringLiteral("monitor_finance_title")));
    column->addWidget(page_text::label(
        design::context().pick(
            QStringLiteral("Enter your assumptions. Blank optional costs and rates mean zero, not verified fees. Include "
                           "service charges, maintenance, insurance and any taxes. Mortgage assumes a constant rate; ROI "
                           "below is unlevered resale return excluding rent."),
            QStringLiteral("أدخل افتراضاتك. الرسوم والمعدلات الاختيارية الفارغة تعني صفرًا وليست رسومًا مؤكدة. أضف رسوم "
                           "الخدمات والصيانة والتأمين والضرائب. يفترض الرهن معدلًا ثابتًا؛ عائد إعادة البيع أدناه دون تمويل "
                           "أو إيجار.")),
        page_text::Role::secondary, this, true));
    m_grid = new QGridLayout();
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(16);
    m_grid->setVerticalSpacing(12);
    QPointer<MonitorFinance> self(this);
    for (const MonitorFinanceField& spec : monitor_finance::fields()) {
        // The key ties a field to its text in the state and, behind the prefix "monitor_finance_",
        // forms its object name. `field` and `showOutcome` rely on that name.
        const QString key = QString::fromLatin1(spec.key);
        const QString label = financeText(spec.labelEn, spec.labelAr);
        auto* field = new GlassTextField(label, {}, 1.0, this);
        field->setObjectName(QStringLiteral("monitor_finance_") + key);
        field->lineEdit()->setAccessibleName(label);
        field->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setText(m_state.text(key));
        // `textEdited` reports typing only, not `setText`, so filling a field from code does not
        // come back here as an edit.
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [self, key](const QString& text) {
            if (!self || self->m_filling) {
                return;
            }
            // Taken before `setText`, so it tells whether results were there before this edit.
            // Only then is the area rebuilt. Otherwise the messages under the fields stay until
            // the next calculation.
            const bool shown = self->m_state.results().has_value();
            self->m_state.setText(key, text);
            if (self->m_onChanged) {
                self->m_onChanged(self->m_state.texts());
            }
            if (shown) {
                self->showOutcome();
            }
        });
        connect(field->lineEdit(), &QLineEdit::returnPressed, this, [self] {
            if (self) {
                self->calculate();
            }
        });
        m_fields.append(field);
    }
    column->addLayout(m_grid);
    // The fields are in `m_fields` but not yet in the grid, and this call places them. `arrange`
    // returns early when `m_columns` already equals the wanted count, so that member must not
    // start out as 1 or 2.
    arrange(width());
    auto* calculateButton = new GlassButton(design::context().pick(QStringLiteral("Calculate"), QStringLiteral("احسب")),
                                            QStringLiteral("calculate"), true, this);
    calculateButton->setObjectName(QStringLiteral("monitor_finance_calculate"));
    calculateButton->setOnPressed([self] {
        if (self) {
            self->calculate();
        }
    });
    column->addWidget(calculateButton, 0, Qt::AlignLeading);
    // Has to exist before `showOutcome` runs, which adds the error or the results to it.
    m_outcome = new QVBoxLayout();
    m_outcome->setContentsMargins(0, 0, 0, 0);
    m_outcome->setSpacing(12);
    column->addLayout(m_outcome);
    showOutcome();
}

GlassTextField* MonitorFinance::field(const QString& key) const {
    for (GlassTextField* field : m_fields) {
        // Compares full object names, prefix included; an unknown key gives null.
        if (field->objectName() == QStringLiteral("monitor_finance_") + key) {
            return field;
        }
    }
    return nullptr;
}

void MonitorFinance::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Uses the new width from the event to choose between one and two columns.
    arrange(event->size().width());
}

void MonitorFinance::arrange(int width) {
    const int columns = width >= kTwoColumnsWidth ? 2 : 1;
    // Most resize steps keep the same number of columns, and leaving here spares the grid a
    // rebuild on each of them.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    // All fields leave the grid before the first is put back, so old and new cells do not mix.
    // `removeWidget` only ends the layout's hold; the fields remain children of this widget.
    for (GlassTextField* field : m_fields) {
        m_grid->removeWidget(field);
    }
    for (int i = 0; i < m_fields.size(); ++i) {
        // Fills row by row. With two columns the field at index 3 goes to row 1, column 1; with
        // one column it goes to row 3, column 0.
        m_grid->addWidget(m_fields[i], i / columns, i % columns);
    }
    // Runs over both columns even when one is used: going from two to one must set the second back
    // to stretch 0, or the empty column would still claim width.
    for (int c = 0; c < 2; ++c) {
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
}

void MonitorFinance::calculate() {
    // `focusWidget()` is null when no child has had the focus. No text is collected here, since
    // each edit has already stored its own in the state.
    if (QWidget* focused = focusWidget()) {
        focused->clearFocus();
    }
    m_state.calculate();
    showOutcome();
}

// Redraws everything from `m_state`, so it can be called repeatedly: field messages first, then
// either an error, the results or nothing.
void MonitorFinance::showOutcome() {
    const QString invalid = financeText(monitor_finance::kInvalid, monitor_finance::kInvalidAr);
    for (GlassTextField* field : m_fields) {
        // Cuts the 16 characters of "monitor_finance_" off the object name to get the key back.
        // The prefix must stay the same as in the constructor.
        const QString key = field->objectName().mid(static_cast<int>(qstrlen("monitor_finance_")));
        // Valid fields are given an empty text, so a message from an earlier calculation does not
        // remain.
        field->setError(m_state.invalidFields().contains(key) ? invalid : QString());
    }
    if (m_error != nullptr) {
        // The old widget is deleted once control returns to the event loop. The pointer is cleared
        // at once, so a further call does not touch it again.
        m_error->deleteLater();
        m_error = nullptr;
    }
    if (m_results != nullptr) {
        m_results->deleteLater();
        m_results = nullptr;
    }
    // While single fields are marked invalid, their own messages stand and the general error is
    // held back.
    if (const std::optional<QString>& error = m_state.calculationError(); error && m_state.invalidFields().isEmpty()) {
        m_error = new ErrorState(*error, {}, this);
        m_error->setObjectName(QStringLiteral("monitor_finance_error"));
        m_outcome->addWidget(m_error);
    }
    const std::optional<MonitorFinanceState::Values>& results = m_state.results();
    if (!results) {
        return;
    }
    const bool arabic = design::context().isArabic();
    // Numbers follow the language chosen in the application, not the system's locale.
    const QLocale locale(app_language::currentCode());
    m_results = SectionCard::panel(this, 4);
    m_results->setObjectName(QStringLiteral("monitor_finance_results"));
    // The rows appear in the order in which the results are iterated, and the key also names each
    // row's object.
    for (const auto& [key, value] : *results) {
        auto* row = new SummaryRow(monitor_finance::resultLabel(key, arabic), monitor_finance::formatResult(locale, key, value), {}, m_results);
        row->setObjectName(QStringLiteral("monitor_result_") + key);
        // Lets the user mark a figure with the mouse or keyboard and copy it.
        row->valueView()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        m_results->addWidget(row);
    }
    auto* divider = new QFrame(m_results);
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    m_results->addWidget(divider);
    m_results->addWidget(page_text::label(
        design::context().pick(
            QStringLiteral("Gross = rent ÷ price. Net = (rent after vacancy − operating costs) ÷ acquisition cost. Cash flow "
                           "deducts debt payments. Estimates are sensitive to your inputs."),
            QStringLiteral("الإجمالي = الإيجار ÷ السعر. الصافي = (الإيجار بعد الشغور − التشغيل) ÷ تكلفة الاستحواذ. التدفق "
                           "النقدي يخصم أقساط القرض. النتائج تعتمد على مدخلاتك.")),
        page_text::Role::caption, m_results, true));
    auto* discuss = new GlassButton(design::context().pick(QStringLiteral("Discuss with Zelto Agent"), QStringLiteral("ناقش مع وكيل زيلتو")),
                                    QStringLiteral("hub"), false, m_results);
    discuss->setObjectName(QStringLiteral("monitor_finance_discuss"));
    // The button belongs to `m_results` and goes away with it. The prompt is built when pressed,
    // from the state at that moment.
    QPointer<MonitorFinance> self(this);
    discuss->setOnPressed([self] {
        if (self && self->m_onDiscuss) {
            self->m_onDiscuss(self->m_state.discussPrompt());
        }
    });
    m_results->addWidget(discuss);
    m_outcome->addWidget(m_results);
}
