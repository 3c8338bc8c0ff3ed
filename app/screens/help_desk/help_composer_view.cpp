// The support-ticket composer's view.
#include "screens/help_desk/help_composer_view.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "screens/help_desk/help_composer_pickers.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/image_picker_view.h"
#include "ui/controls/glass_text_field.h"
#include "ui/glass/liquid_surface.h"

#include <QBoxLayout>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

using help_desk_kit::text;

QLabel* fieldLabel(const QString& english, QWidget* parent) {
    return page_text::label(text(english), page_text::Role::label, parent);
}

// A field's label and its select field on a glass panel; a tap runs `open` while it is enabled.
QWidget* selectField(const QString& label, const QString& icon, const QString& value, const QString& hint,
                     bool enabled, const QString& objectName, std::function<void()> open, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(fieldLabel(label, holder));
    auto* field = new GlassSelectField(text(label), icon, value, hint, holder);
    field->setObjectName(objectName);
    field->setEnabled(enabled);
    QObject::connect(field, &TapControl::tapped, field, std::move(open));
    glass_panel::Options panel;
    panel.borderRadius = 18;
    panel.padding = QMargins(0, 0, 0, 0);
    panel.role = ZeltoSurfaceRole::input;
    column->addWidget(glass_panel::glassPanel(field, panel, holder));
    return holder;
}

QPlainTextEdit* textArea(const QString& label, const QString& hint, int lines, QWidget* parent) {
    QPlainTextEdit* area = editor_form::notesEdit(label, QString(), lines, parent);
    area->setPlaceholderText(text(hint));
    return area;
}

}  // namespace

ZeltoHelpComposer::ZeltoHelpComposer(ZeltoHelpComposerState::Options options, bool showHandle,
                                     std::function<void()> onClose, QWidget* parent, ZeltoHelpComposerState::Sender sender)
    : QWidget(parent), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("help_composer"));
    m_state = std::make_unique<ZeltoHelpComposerState>(std::move(options), std::move(sender));
    QPointer<ZeltoHelpComposer> self(this);
    const bool guest = !m_state->options().isSignedIn;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    outer->addWidget(m_form);

    if (showHandle) {
        auto* top = new QHBoxLayout();
        top->addWidget(page_text::label(text(QStringLiteral("Help & Support")), page_text::Role::title, m_form), 1);
        auto* close = new KivoIconButton(QStringLiteral("close"), text(QStringLiteral("Close")), 40, 22, m_form);
        close->setAccessibleName(text(QStringLiteral("Close")));
        connect(close, &TapControl::tapped, this, [self] {
            if (self && self->m_onClose) {
                self->m_onClose();
            }
        });
        top->addWidget(close);
        column->addLayout(top);
    }
    auto* intro = new SectionCard(
        text(guest ? QStringLiteral("Tell ZELTO what blocked you so support can reach you quickly.")
                   : QStringLiteral("Tell ZELTO what you need help with.")),
        text(QStringLiteral("Choose a topic, review the generated message, and send your request with diagnostics.")), m_form);
    column->addWidget(intro);

    m_choices = editor_form::rowsColumn(column, 10);

    auto* guidance = new WarningBanner(QString(), m_form);
    guidance->setObjectName(QStringLiteral("help_composer_guidance"));
    column->addWidget(guidance);
    m_guidance = guidance->messageLabel();

    column->addWidget(fieldLabel(QStringLiteral("Priority"), m_form));
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    for (const ZeltoHelpPriority priority :
         {ZeltoHelpPriority::low, ZeltoHelpPriority::medium, ZeltoHelpPriority::high, ZeltoHelpPriority::urgent}) {
        auto* chip = new SelectChip(help_topics::priorityLabel(priority, help_desk_kit::arabic()), false, m_form);
        chip->setObjectName(QStringLiteral("help_priority_") + help_topics::priorityWire(priority));
        connect(chip, &TapControl::tapped, this, [self, priority] {
            if (self) {
                self->m_state->setPriority(priority);
            }
        });
        chips->addWidget(chip);
        m_priorities.push_back(chip);
    }
    chips->addStretch();
    column->addLayout(chips);

    // The details: title, message, additional details.
    m_details = new QWidget(m_form);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(8);
    m_title = new GlassTextField(text(QStringLiteral("Title")), text(QStringLiteral("Short summary")), 1.0, m_details);
    m_title->setObjectName(QStringLiteral("help_composer_title"));
    connect(m_title->lineEdit(), &QLineEdit::textEdited, this, [self](const QString& typed) {
        if (self) {
            self->m_state->title = typed;
        }
    });
    details->addWidget(m_title);
    details->addWidget(fieldLabel(QStringLiteral("Message"), m_details));
    m_message = textArea(QStringLiteral("Message"), QStringLiteral("Describe the issue"), 5, m_details);
    m_message->setObjectName(QStringLiteral("help_composer_message"));
    connect(m_message, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->m_state->message = self->m_message->toPlainText();
        }
    });
    details->addWidget(m_message);
    m_messageError = page_text::label(QString(), page_text::Role::danger, m_details);
    details->addWidget(m_messageError);
    details->addWidget(fieldLabel(QStringLiteral("Additional details (optional)"), m_details));
    m_extra = textArea(QStringLiteral("Additional details (optional)"),
                       QStringLiteral("Anything else ZELTO Support should know"), 3, m_details);
    connect(m_extra, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->m_state->details = self->m_extra->toPlainText();
        }
    });
    details->addWidget(m_extra);
    column->addWidget(m_details);

    // The preview of what is sent while the details are hidden.
    m_preview = new SectionCard(text(QStringLiteral("This will be sent")), {}, m_form);
    m_preview->setObjectName(QStringLiteral("help_composer_preview"));
    m_previewTitle = page_text::label(QString(), page_text::Role::strong, m_preview, true);
    m_previewMessage = page_text::label(QString(), page_text::Role::body, m_preview, true);
    m_preview->addWidget(m_previewTitle);
    m_preview->addWidget(m_previewMessage);
    column->addWidget(m_preview);

    // The screenshots.
    m_attachments = new QWidget(m_form);
    auto* attachments = new QVBoxLayout(m_attachments);
    attachments->setContentsMargins(0, 0, 0, 0);
    attachments->setSpacing(6);
    m_attachmentsHeading = page_text::label(QString(), page_text::Role::heading, m_attachments);
    attachments->addWidget(m_attachmentsHeading);
    m_attachmentPrompt = page_text::label(QString(), page_text::Role::secondary, m_attachments, true);
    attachments->addWidget(m_attachmentPrompt);
    ImagePickerState::Hooks pickerHooks;
    pickerHooks.imagesChanged = [self](const QStringList& files) {
        if (self) {
            self->m_state->attachments = files;
            self->render();
        }
    };
    m_picker = new CustomImagePicker({true, 150, 74}, std::move(pickerHooks), m_attachments);
    attachments->addWidget(m_picker);
    m_attachmentStatus = page_text::label(QString(), page_text::Role::secondary, m_attachments, true);
    attachments->addWidget(m_attachmentStatus);
    column->addWidget(m_attachments);

    m_addDetails = new GlassButton(text(QStringLiteral("Add details / write your own")), QStringLiteral("edit_note"), false, m_form);
    m_addDetails->setOnPressed([self] {
        if (self) {
            self->m_state->showDetails();
        }
    });
    column->addWidget(m_addDetails);

    // A guest's contact.
    m_guest = new QWidget(m_form);
    auto* contact = new QVBoxLayout(m_guest);
    contact->setContentsMargins(0, 0, 0, 0);
    const auto guestField = [&](const QString& label, const QString& hint, QString ZeltoHelpComposerState::*field,
                                Qt::InputMethodHints hints) {
        auto* edit = new GlassTextField(text(label), text(hint), 1.0, m_guest);
        edit->setText(m_state.get()->*field);
        edit->lineEdit()->setInputMethodHints(hints);
        connect(edit->lineEdit(), &QLineEdit::textEdited, this, [self, field](const QString& typed) {
            if (self) {
                self->m_state.get()->*field = typed;
            }
        });
        contact->addWidget(edit);
    };
    guestField(QStringLiteral("Name (optional)"), QStringLiteral("Your name"), &ZeltoHelpComposerState::guestName, Qt::ImhNone);
    guestField(QStringLiteral("Email"), QStringLiteral("Email address"), &ZeltoHelpComposerState::guestEmail,
               Qt::ImhEmailCharactersOnly);
    guestField(QStringLiteral("Phone"), QStringLiteral("Phone number"), &ZeltoHelpComposerState::guestPhone,
               Qt::ImhDialableCharactersOnly);
    m_guest->setVisible(guest);
    column->addWidget(m_guest);

    m_error = page_text::label(QString(), page_text::Role::danger, m_form, true);
    m_error->setObjectName(QStringLiteral("help_composer_error"));
    column->addWidget(m_error);
    m_send = new GlassButton(QString(), QStringLiteral("check"), true, m_form);
    m_send->setObjectName(QStringLiteral("help_composer_send"));
    m_send->setOnPressed([self] {
        if (self) {
            QCoro::Task<void> sending = self->m_state->send();
            (void)sending;
        }
    });
    column->addWidget(m_send);
    auto* footnote = page_text::label(text(QStringLiteral("ZELTO includes your selected topic, support form details, app "
                                                          "version, platform and diagnostics when available.")),
                                      page_text::Role::small, m_form, true);
    column->addWidget(footnote);

    // The confirmation.
    m_confirmation = new SectionCard(text(QStringLiteral("Support request sent")),
                                     text(QStringLiteral("Your request has been sent to ZELTO Support. We’ll review it and "
                                                         "contact you as soon as possible.")),
                                     this);
    m_confirmation->setObjectName(QStringLiteral("help_composer_sent"));
    auto* done = new GlassButton(text(QStringLiteral("Done")), QStringLiteral("check"), true, m_confirmation);
    done->setOnPressed([self] {
        if (self && self->m_onClose) {
            self->m_onClose();
        }
    });
    static_cast<SectionCard*>(m_confirmation)->addWidget(done);
    outer->addWidget(m_confirmation);
    outer->addStretch();

    m_changes = m_state->onChanged([self] {
        if (self) {
            self->render();
        }
    });
    render();
}

ZeltoHelpComposer::~ZeltoHelpComposer() = default;

void ZeltoHelpComposer::rebuildChoices() {
    editor_form::clearRows(m_choices);
    const ZeltoHelpComposerState& state = *m_state;
    const bool arabic = help_desk_kit::arabic();
    QPointer<ZeltoHelpComposer> self(this);
    const bool categories = !state.categories().isEmpty();
    m_choices->addWidget(selectField(
        QStringLiteral("1. Category"), help_topics::categoryIcon(state.category()),
        categories ? help_topics::categoryLabel(state.category(), arabic)
                   : text(QStringLiteral("No categories available")),
        state.categoryHint(), categories, QStringLiteral("help_composer_category"),
        [self] { [[maybe_unused]] auto picking = pick(self, false); }, m_form));
    const ZeltoHelpTopicDefinition* topic = state.topic();
    const bool topics = !state.topics().empty();
    QString topicValue = text(QStringLiteral("No topics in this category"));
    if (topics) {
        topicValue = topic != nullptr ? help_topics::topicLabel(*topic, arabic) : QString();
    }
    m_choices->addWidget(selectField(
        QStringLiteral("2. Support topic"), topic != nullptr ? topic->icon : QStringLiteral("help_outline"),
        topicValue, state.topicHint(), topics, QStringLiteral("help_composer_topic"),
        [self] { [[maybe_unused]] auto picking = pick(self, true); }, m_form));
}

QCoro::Task<void> ZeltoHelpComposer::pick(QPointer<ZeltoHelpComposer> self, bool topic) {
    if (!self) {
        co_return;
    }
    std::optional<ZeltoHelpComposerState::Picker> picker =
        topic ? self->m_state->topicPicker() : self->m_state->categoryPicker();
    if (!picker) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> choosing =
        help_composer_pickers::showGlassPicker(self, std::move(*picker));
    const std::optional<QString> chosen = co_await std::move(choosing);
    if (!self || !chosen) {
        co_return;
    }
    if (topic) {
        self->m_state->selectTopic(*chosen);
    } else {
        self->m_state->selectCategory(*chosen);
    }
}

void ZeltoHelpComposer::render() {
    const ZeltoHelpComposerState& state = *m_state;
    m_form->setVisible(!state.submitted());
    m_confirmation->setVisible(state.submitted());
    if (state.submitted()) {
        return;
    }
    const QString shownTopic = state.topic() != nullptr ? state.topic()->key : QString();
    if (m_shownCategory != state.category() + QLatin1Char('/') + shownTopic) {
        m_shownCategory = state.category() + QLatin1Char('/') + shownTopic;
        rebuildChoices();
    }
    if (m_shownFill != state.fill()) {
        m_shownFill = state.fill();
        m_title->setText(state.title);
        const QSignalBlocker quiet(m_message);
        m_message->setPlainText(state.message);
    }
    const auto guidance = state.guidance();
    m_guidance->parentWidget()->setVisible(guidance.has_value());
    page_text::setText(m_guidance, guidance.value_or(QString()));
    static const ZeltoHelpPriority order[] = {ZeltoHelpPriority::low, ZeltoHelpPriority::medium, ZeltoHelpPriority::high,
                                              ZeltoHelpPriority::urgent};
    for (std::size_t index = 0; index < m_priorities.size(); ++index) {
        m_priorities[index]->setSelected(order[index] == state.priority());
    }
    const bool details = state.detailsShown();
    m_details->setVisible(details);
    m_title->setError(state.titleError());
    page_text::setText(m_messageError, state.messageError());
    m_messageError->setVisible(!state.messageError().isEmpty());
    m_preview->setVisible(!details);
    page_text::setText(m_previewTitle, state.topic() != nullptr
                                           ? help_topics::topicTitle(*state.topic(), state.context(), help_desk_kit::arabic())
                                           : QString());
    page_text::setText(m_previewMessage, state.message.trimmed());
    m_previewMessage->setVisible(!state.message.trimmed().isEmpty());
    const bool required = state.requiresAttachment();
    m_attachments->setVisible(details || required);
    page_text::setText(m_attachmentsHeading,
                       text(required ? QStringLiteral("Screenshots") : QStringLiteral("Attachments")) +
                           (required ? QStringLiteral(" · ") + text(QStringLiteral("Required")) : QString()));
    const QString prompt = required && state.topic() != nullptr ? state.topic()->attachmentPrompt : QString();
    page_text::setText(m_attachmentPrompt, prompt);
    m_attachmentPrompt->setVisible(!prompt.isEmpty());
    const int count = static_cast<int>(state.attachments.size());
    page_text::setText(m_attachmentStatus,
                       count > 0 ? QString::number(count) + text(QStringLiteral(" attachment(s) ready to send."))
                       : required ? text(QStringLiteral("At least one screenshot is required for a lead replacement."))
                                  : text(QStringLiteral("Optional screenshots or proofs can help ZELTO Support troubleshoot faster.")));
    m_addDetails->setVisible(!details);
    page_text::setText(m_error, state.error());
    m_error->setVisible(!state.error().isEmpty());
    m_send->setLabel(state.sending() ? text(QStringLiteral("Sending..."))
                     : details       ? text(QStringLiteral("Submit support request"))
                                     : text(QStringLiteral("Send request")));
    m_send->setUsable(!state.sending() && (!state.categories().isEmpty()));
}
