// The agent's set-up dialog.
#include "screens/agent/agent_setup_dialog.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "shell/app_navigator.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/glass_text_field.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <QCoro/QCoroSignal>

namespace {

// The dialog's frame: while a save runs, neither Escape nor the window's close gesture closes it.
class AgentSetupFrame final : public ZeltoLiquidDialog {
public:
    AgentSetupFrame(QWidget* child, QWidget* parent, std::function<bool()> mayClose)
        : ZeltoLiquidDialog(child, options(), parent), m_mayClose(std::move(mayClose)) {}

    void reject() override {
        if (!m_mayClose || m_mayClose()) {
            ZeltoLiquidDialog::reject();
        }
    }

private:
    static Options options() {
        Options options;
        options.maxWidth = 560;
        return options;
    }
    std::function<bool()> m_mayClose;
};

QLabel* heading(const QString& text, QWidget* parent) {
    QLabel* label = page_text::label(text, page_text::Role::heading, parent, true);
    accessibility::setRole(label, QAccessible::Heading);
    return label;
}

}  // namespace

ZeltoAgentSetupDialog::ZeltoAgentSetupDialog(ZeltoAgentIdentity& identity, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_state(new ZeltoAgentSetupDialogState(identity, AgentSetupCopy::current(), this)), m_close(std::move(close)) {
    setObjectName(QStringLiteral("agent_setup_dialog"));
    const AgentSetupCopy& copy = m_state->copy();
    const auto text = [&copy](const char* english) { return copy.text(QString::fromUtf8(english)); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 20, 20, 16);
    outer->setSpacing(12);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("agent_setup_scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(10);

    auto* hub = KivoIconButton::decoration(QStringLiteral("hub"), 48, 32, body);
    hub->setColor(design::palette().primaryText);
    column->addWidget(hub, 0, Qt::AlignHCenter);
    column->addWidget(heading(m_state->title(), body));
    column->addWidget(page_text::label(
        text("Your private real-estate assistant in ZELTO. Give it a name that feels like yours."), page_text::Role::secondary, body, true));

    m_field = new GlassTextField(text("Agent name"), text("For example, Nora or Atlas"), 1.0, body);
    m_field->setObjectName(QStringLiteral("agent_name_field"));
    m_field->lineEdit()->setMaxLength(40);
    m_field->lineEdit()->setAccessibleName(text("Agent name"));
    m_field->setText(m_state->name());
    connect(m_field->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& value) {
        if (!m_syncing) {
            m_state->setName(value);
        }
    });
    connect(m_field->lineEdit(), &QLineEdit::returnPressed, this, [this] { save(); });
    column->addWidget(m_field);
    column->addWidget(page_text::label(text("2–40 characters. Use letters, numbers, spaces, hyphens, apostrophes or periods."),
                                       page_text::Role::small, body, true));

    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    const QStringList suggestions = copy.suggestions();
    for (int index = 0; index < suggestions.size(); ++index) {
        auto* chip = new SelectChip(suggestions.at(index), false, body);
        connect(chip, &TapControl::tapped, this, [this, index] { m_state->pickSuggestion(index); });
        m_suggestions.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch();
    column->addLayout(chips);

    auto* previewRow = new QHBoxLayout();
    auto* previewIcon = KivoIconButton::decoration(QStringLiteral("hub"), 28, 20, body);
    previewIcon->setColor(design::palette().primaryText);
    previewRow->addWidget(previewIcon);
    m_preview = page_text::label(m_state->preview(), page_text::Role::strong, body, true);
    m_preview->setObjectName(QStringLiteral("agent_name_preview"));
    m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * 2 + 4);
    previewRow->addWidget(m_preview, 1);
    column->addLayout(previewRow);
    column->addWidget(page_text::label(text("Saved to your account across devices. Change it anytime from the Agent menu."),
                                       page_text::Role::secondary, body, true));

    column->addWidget(heading(text("How I help you"), body));
    for (const auto& [title, description] : copy.capabilities()) {
        column->addWidget(page_text::label(title, page_text::Role::strong, body, true));
        column->addWidget(page_text::label(description, page_text::Role::secondary, body, true));
    }
    column->addWidget(page_text::label(text("I use your ZELTO data and public sources for public questions when needed. I prepare "
                                            "changes for your review and approval. Your wallet stays read-only."),
                                       page_text::Role::secondary, body, true));
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    m_error = page_text::label(QString(), page_text::Role::danger, this, true);
    m_error->setObjectName(QStringLiteral("agent_name_error"));
    m_error->hide();
    outer->addWidget(m_error);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->addStretch();
    m_secondary = new GlassButton(m_state->secondaryLabel(), {}, false, this);
    m_secondary->setObjectName(QStringLiteral("agent_name_later"));
    m_secondary->setOnPressed([this] {
        if (m_state->mayClose() && m_close) {
            m_close();
        }
    });
    buttons->addWidget(m_secondary);
    m_save = new GlassButton(m_state->saveLabel(), {}, true, this);
    m_save->setObjectName(QStringLiteral("agent_name_save"));
    m_save->setOnPressed([this] { save(); });
    buttons->addWidget(m_save);
    outer->addLayout(buttons);

    connect(m_state, &ZeltoAgentSetupDialogState::changed, this, [this] { refresh(); });
    connect(m_state, &ZeltoAgentSetupDialogState::closeRequested, this, [this] {
        if (m_close) {
            m_close();
        }
    });
    if (QWidget* top = QApplication::activeWindow()) {
        // At most 88 % of the window's height, its content scrolling inside.
        const int cap = static_cast<int>(top->height() * 0.88);
        setMaximumHeight(cap);
        setMinimumHeight(std::min(620, cap - 48));
    } else {
        setMinimumHeight(520);
    }
    refresh();
}

void ZeltoAgentSetupDialog::save() {
    QPointer<ZeltoAgentSetupDialog> self(this);
    m_field->lineEdit()->clearFocus();
    QCoro::connect(m_state->save(), this, [self](bool saved) {
        if (saved && self && self->m_close) {
            self->m_close();
        }
    });
}

void ZeltoAgentSetupDialog::refresh() {
    const bool saving = m_state->saving();
    if (m_field->text() != m_state->name()) {
        m_syncing = true;
        m_field->setText(m_state->name());
        m_syncing = false;
    }
    m_field->lineEdit()->setEnabled(!saving);
    m_field->setError(m_state->validationText());
    for (SelectChip* chip : std::as_const(m_suggestions)) {
        chip->setInteractive(!saving);
    }
    page_text::setText(m_preview, m_state->preview());
    // Read out as "Name preview" with the name the agent would take.
    m_preview->setAccessibleName(m_state->copy().text(QStringLiteral("Name preview")));
    m_preview->setAccessibleDescription(m_state->preview());
    const QString error = m_state->errorText();
    if (error != m_error->text()) {
        page_text::setText(m_error, error);
        m_error->setVisible(!error.isEmpty());
        if (!error.isEmpty()) {
            accessibility::announce(m_error, error);
        }
    }
    m_save->setLabel(m_state->saveLabel());
    m_save->setUsable(!saving);
    m_secondary->setUsable(!saving);
}

namespace agent_setup_dialog {

QCoro::Task<void> show(ZeltoAgentIdentity& identity) {
    AppNavigator* navigator = AppNavigator::root();
    QWidget* window = navigator != nullptr ? navigator->window() : QApplication::activeWindow();
    if (window == nullptr) {
        co_return;
    }
    auto holder = std::make_shared<QPointer<QDialog>>();
    auto* content = new ZeltoAgentSetupDialog(identity, [holder] {
        if (*holder) {
            (*holder)->accept();
        }
    });
    QPointer<ZeltoAgentSetupDialog> view(content);
    QPointer<QDialog> dialog = new AgentSetupFrame(content, window, [view] { return !view || view->state().mayClose(); });
    *holder = dialog;
    dialog->setObjectName(QStringLiteral("agent_setup_frame"));
    dialog->setAccessibleName(content->state().title());
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    co_await std::move(finished);
    if (dialog) {
        dialog->deleteLater();
    }
}

}  // namespace agent_setup_dialog
