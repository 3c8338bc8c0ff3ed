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
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroTask>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {

using help_desk_kit::text;

// Takes the English copy and translates it itself, so callers pass the untranslated text.
QLabel* fieldLabel(const QString& english, QWidget* parent) {
    return page_text::label(text(english), page_text::Role::label, parent);
}

// A field's label and its select field on a glass panel; a tap runs `open` while it is enabled.
QWidget* selectField(const QString& label, const QString& icon, const QString& value, const QString& hint,
                     bool enabled, const QString& objectName, std::function<void()> open, double scale,
                     QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(fieldLabel(label, holder));
    // The label is still English and is translated here; value and hint are used as given, so the
    // caller has to translate them first.
    auto* field = new GlassSelectField(text(label), icon, value, hint, holder);
    field->setObjectName(objectName);
    field->setEnabled(enabled);
    // The field is also the connection's context object, so the handler goes away with it when
    // rebuildChoices() replaces the row.
    QObject::connect(field, &TapControl::tapped, field, std::move(open));
    glass_panel::Options panel;
    panel.borderRadius = 18 * scale;
    panel.padding = QMargins(0, 0, 0, 0);
    panel.role = ZeltoSurfaceRole::input;
    column->addWidget(glass_panel::glassPanel(field, panel, holder));
    return holder;
}

// The composer's colours with a meaning: red for the error panel, amber for what is required, green
// for the success mark.
const QColor kErrorRed = QColor::fromRgba(0xFFFF6D6D);
const QColor kRequiredAmber = QColor::fromRgba(0xFFF5C451);
const QColor kSuccessGreen = QColor::fromRgba(0xFF2ED3A7);
// The border of a focused AreaFrame. It is a fixed colour, so it does not change with the palette
// that supplies the frame's fill.
const QColor kFocusOrange = QColor::fromRgba(0xFFFF5A1F);

// A rounded panel tinted by `tone` with a border of it, the theme's surface read when painting.
class TonePanel final : public QWidget {
public:
    TonePanel(QColor tone, double radius, QWidget* parent) : QWidget(parent), m_tone(tone), m_radius(radius) {}

protected:
    // Both colours are translucent, 14% for the fill and 60% for the edge, so what lies behind the
    // panel shows through. The rectangle is inset by half the 1-pixel pen, which keeps the whole
    // border inside the widget.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_tone;
        fill.setAlphaF(0.14F);
        QColor edge = m_tone;
        edge.setAlphaF(0.6F);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    QColor m_tone;
    double m_radius;
};

// The sheet's drag handle: a bar 42 by 5 (scaled), fully rounded, in a strip the pointer drags the sheet by.
class DragHandle final : public QWidget {
public:
    // Keeps a pointer to the callback, not a copy: the function may be set or replaced after the
    // handle is built, and it has to outlive the handle's mouse events.
    DragHandle(std::function<void(double dy, bool done)>* onDrag, double scale, QWidget* parent)
        : QWidget(parent), m_onDrag(onDrag), m_scale(scale) {
        setObjectName(QStringLiteral("help_composer_handle"));
        // The strip is larger than the drawn bar, which gives the pointer more to grab: at scale 1
        // it is 72 by 15 around a bar of 42 by 5.
        setFixedSize(static_cast<int>(std::lround(72 * scale)), static_cast<int>(std::lround(15 * scale)));
        setCursor(Qt::SizeVerCursor);
    }
    [[nodiscard]] QSizeF bar() const { return {42 * m_scale, 5 * m_scale}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(design::palette().textTertiary);
        const QSizeF size = bar();
        painter.drawRoundedRect(QRectF((width() - size.width()) / 2.0, (height() - size.height()) / 2.0,
                                       size.width(), size.height()),
                                size.height() / 2, size.height() / 2);
    }
    // Positions are global because the handle moves along with the sheet it drags; local
    // coordinates would shift under the pointer with each step.
    void mousePressEvent(QMouseEvent* event) override {
        m_lastY = event->globalPosition().y();
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Reports the movement since the last event, not since the press: a pointer going from 100
        // to 104 to 110 gives 4 and then 6. The receiver has to add the steps up. An empty
        // callback is skipped.
        if (m_lastY && *m_onDrag) {
            (*m_onDrag)(event->globalPosition().y() - *m_lastY, false);
            m_lastY = event->globalPosition().y();
        }
        event->accept();
    }
    // Hands over the remaining movement with done set, which may be 0, so the receiver learns of
    // the end even after a plain click. Clearing m_lastY makes later moves count for nothing until
    // the next press.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (m_lastY && *m_onDrag) {
            (*m_onDrag)(event->globalPosition().y() - *m_lastY, true);
        }
        m_lastY.reset();
        event->accept();
    }

private:
    std::function<void(double, bool)>* m_onDrag;
    double m_scale;
    std::optional<double> m_lastY;
};

// A text area as the composer's other fields are drawn: filled with the card colour, corners of 18
// (scaled), bordered 1.5 in the accent while it has focus and in red while its field has an error.
class AreaFrame final : public QWidget {
public:
    // Takes over the text area as its child and strips its own frame and background, so that the
    // rounded card drawn by this widget shows through. The event filter is there because focus
    // goes to the area, not to this frame.
    AreaFrame(QPlainTextEdit* area, double scale, QWidget* parent)
        : QWidget(parent), m_area(area), m_scale(scale) {
        auto* row = new QVBoxLayout(this);
        const int inset = static_cast<int>(std::lround(4 * scale));
        row->setContentsMargins(inset, inset, inset, inset);
        area->setParent(this);
        area->setFrameShape(QFrame::NoFrame);
        area->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
        area->viewport()->setAutoFillBackground(false);
        area->installEventFilter(this);
        row->addWidget(area);
        followDirection();
    }
    // Repaints only on a real change, as render() calls this on each pass.
    void setError(bool error) {
        if (error != m_error) {
            m_error = error;
            update();
        }
    }
    [[nodiscard]] bool hasError() const { return m_error; }

protected:
    // The direction can change after construction, and the document's text option does not follow
    // the widget by itself.
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::LayoutDirectionChange) {
            followDirection();
        }
    }
    // Focus changes of the area only trigger a repaint of the border; the event is passed on, so
    // the area still handles it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_area && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool focused = m_area->hasFocus();
        const double radius = 18 * m_scale;
        painter.setBrush(design::palette().surfaceCard);
        // An error decides the colour and focus decides the width: error with focus is red at 1.5,
        // error alone red at 1, focus alone orange at 1.5, and with neither there is no border.
        if (m_error || focused) {
            const double width = focused ? 1.5 : 1.0;
            painter.setPen(QPen(m_error ? kErrorRed : kFocusOrange, width));
        } else {
            painter.setPen(Qt::NoPen);
        }
        // The inset of 0.75 is half the widest pen of 1.5, so the border is not clipped and the
        // card keeps its size when focus changes.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    }

private:
    // Lines start at the reading direction's edge (the text area itself would keep them at the left).
    void followDirection() {
        // Starts from the document's current option so that its other settings, such as wrapping,
        // are kept.
        QTextOption option = m_area->document()->defaultTextOption();
        option.setTextDirection(layoutDirection());
        // AlignAbsolute is needed because Qt otherwise mirrors left and right in right-to-left
        // text, which would turn AlignRight back to the left edge.
        option.setAlignment(layoutDirection() == Qt::RightToLeft ? Qt::AlignRight | Qt::AlignAbsolute
                                                                 : Qt::AlignLeft | Qt::AlignAbsolute);
        m_area->document()->setDefaultTextOption(option);
    }
    QPlainTextEdit* m_area;
    double m_scale;
    bool m_error = false;
};

// A text field of `minLines` lines growing to `maxLines` with its text.
QPlainTextEdit* textArea(const QString& label, const QString& hint, int minLines, int maxLines, QWidget* parent) {
    // Starts with no text; for the message, render() fills it in from the state.
    QPlainTextEdit* area = editor_form::notesEdit(label, QString(), minLines, parent);
    area->setPlaceholderText(text(hint));
    editor_form::growWithText(area, minLines, maxLines);
    return area;
}

}  // namespace

// Builds every part once, including those that do not apply yet, and leaves showing and hiding to
// render(). User edits go straight into the state's public fields, choices go through its methods,
// and the state's change notification brings control back to render(). Only the two select fields
// are rebuilt later, by rebuildChoices().
ZeltoHelpComposer::ZeltoHelpComposer(ZeltoHelpComposerState::Options options, bool showHandle,
                                     std::function<void()> onClose, QWidget* parent, ZeltoHelpComposerState::Sender sender)
    : QWidget(parent), m_onClose(std::move(onClose)) {
    setObjectName(QStringLiteral("help_composer"));
    // Has to exist before the widgets: the code below reads the scale, the guest flag and the
    // guest's prefilled contact from it. The options are moved away here, so they are read through
    // m_state from now on.
    m_state = std::make_unique<ZeltoHelpComposerState>(std::move(options), std::move(sender));
    // The callbacks below hold this guarded pointer and check it, so one that arrives after the
    // composer is gone does nothing.
    QPointer<ZeltoHelpComposer> self(this);
    const bool guest = !m_state->options().isSignedIn;
    const double scale = m_state->options().layoutScale;
    // Rounds to whole pixels, halves upwards for these positive sizes: at scale 1.25 a 10 becomes
    // 12.5 and then 13.
    const auto scaled = [scale](double size) { return static_cast<int>(std::lround(size * scale)); };

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_form = new QWidget(this);
    auto* column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaled(12));
    outer->addWidget(m_form);

    if (showHandle) {
        // The handle gets the address of m_handleDrag, so a callback assigned to that member after
        // construction takes effect without rebuilding the handle.
        column->addWidget(new DragHandle(&m_handleDrag, scale, m_form), 0, Qt::AlignHCenter);
        auto* top = new QHBoxLayout();
        top->addWidget(page_text::label(text(QStringLiteral("Help & Support")), page_text::Role::title, m_form), 1);
        auto* close = new KivoIconButton(QStringLiteral("close"), text(QStringLiteral("Close")), 40, 22, m_form);
        close->setAccessibleName(text(QStringLiteral("Close")));
        // The callback is optional; without one the button does nothing.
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

    // Only reserves the place between the introduction and the guidance; rebuildChoices() puts the
    // category and topic fields into it.
    m_choices = editor_form::rowsColumn(column, 10);

    // The topic's guidance: an amber panel with an info icon.
    auto* guidance = new TonePanel(kRequiredAmber, 16 * scale, m_form);
    guidance->setObjectName(QStringLiteral("help_composer_guidance"));
    auto* guidanceRow = new QHBoxLayout(guidance);
    guidanceRow->setContentsMargins(scaled(14), scaled(12), scaled(14), scaled(12));
    guidanceRow->setSpacing(scaled(10));
    m_guidanceIcon = new QLabel(guidance);
    m_guidanceIcon->setTextFormat(Qt::PlainText);
    m_guidanceIcon->setFixedSize(20, 20);
    m_guidanceIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    guidanceRow->addWidget(m_guidanceIcon, 0, Qt::AlignTop);
    m_guidance = page_text::label(QString(), page_text::Role::body, guidance, true);
    guidanceRow->addWidget(m_guidance, 1);
    column->addWidget(guidance);

    column->addWidget(fieldLabel(QStringLiteral("Priority"), m_form));
    auto* chips = new QHBoxLayout();
    chips->setSpacing(8);
    // The chips are stored in this order, and render() matches them by index with an array of its
    // own. A priority added or moved here has to change there too.
    for (const ZeltoHelpPriority priority :
         {ZeltoHelpPriority::low, ZeltoHelpPriority::medium, ZeltoHelpPriority::high, ZeltoHelpPriority::urgent}) {
        auto* chip = new SelectChip(help_topics::priorityLabel(priority, help_desk_kit::arabic()), false, m_form);
        chip->setObjectName(QStringLiteral("help_priority_") + help_topics::priorityWire(priority));
        chip->setSolidSelection(true);
        // The chip does not select itself: setPriority() notifies, and render() then marks the one
        // chip that matches the state.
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
    m_title = new GlassTextField(text(QStringLiteral("Title")), text(QStringLiteral("Short summary")), scale,
                                 m_details);
    m_title->setObjectName(QStringLiteral("help_composer_title"));
    // textEdited fires for the user's typing but not for text set by code, so render() can refill
    // the title without writing back here. Storing the text does not notify, so typing causes no
    // render.
    connect(m_title->lineEdit(), &QLineEdit::textEdited, this, [self](const QString& typed) {
        if (self) {
            self->m_state->title = typed;
        }
    });
    details->addWidget(m_title);
    details->addWidget(fieldLabel(QStringLiteral("Message"), m_details));
    m_message = textArea(QStringLiteral("Message"), QStringLiteral("Describe the issue"), 4, 8, m_details);
    m_message->setObjectName(QStringLiteral("help_composer_message"));
    // Unlike textEdited, textChanged also fires when code sets the text, which is why render()
    // blocks this widget's signals while it refills the message.
    connect(m_message, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->m_state->message = self->m_message->toPlainText();
        }
    });
    m_messageFrame = new AreaFrame(m_message, scale, m_details);
    details->addWidget(m_messageFrame);
    m_messageError = page_text::label(QString(), page_text::Role::danger, m_details);
    details->addWidget(m_messageError);
    details->addWidget(fieldLabel(QStringLiteral("Additional details (optional)"), m_details));
    m_extra = textArea(QStringLiteral("Additional details (optional)"),
                       QStringLiteral("Anything else ZELTO Support should know"), 3, 6, m_details);
    // render() does not write to this field, so no signal blocking is needed, and its text
    // survives a change of topic.
    connect(m_extra, &QPlainTextEdit::textChanged, this, [self] {
        if (self) {
            self->m_state->details = self->m_extra->toPlainText();
        }
    });
    details->addWidget(new AreaFrame(m_extra, scale, m_details));
    column->addWidget(m_details);

    // The preview of what is sent while the details are hidden.
    m_preview = new SectionCard(QString(), {}, m_form);
    m_preview->setObjectName(QStringLiteral("help_composer_preview"));
    auto* previewHead = new QHBoxLayout();
    previewHead->setSpacing(8);
    previewHead->addWidget(page_text::glyph(QStringLiteral("outgoing_mail"), 20, m_preview));
    previewHead->addWidget(page_text::label(text(QStringLiteral("This will be sent")), page_text::Role::heading, m_preview), 1);
    m_preview->body()->addLayout(previewHead);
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
    auto* attachmentsHead = new QHBoxLayout();
    attachmentsHead->setSpacing(8);
    m_attachmentsIcon = new QLabel(m_attachments);
    m_attachmentsIcon->setTextFormat(Qt::PlainText);
    m_attachmentsIcon->setFixedSize(20, 20);
    m_attachmentsIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    attachmentsHead->addWidget(m_attachmentsIcon);
    m_attachmentsHeading = page_text::label(QString(), page_text::Role::heading, m_attachments);
    attachmentsHead->addWidget(m_attachmentsHeading);
    // The amber "Required" badge.
    m_requiredBadge = new TonePanel(kRequiredAmber, 10 * scale, m_attachments);
    m_requiredBadge->setObjectName(QStringLiteral("help_composer_required"));
    auto* badgeRow = new QHBoxLayout(m_requiredBadge);
    badgeRow->setContentsMargins(8, 2, 8, 2);
    badgeRow->addWidget(page_text::label(text(QStringLiteral("Required")), page_text::Role::label, m_requiredBadge));
    attachmentsHead->addWidget(m_requiredBadge);
    attachmentsHead->addStretch(1);
    attachments->addLayout(attachmentsHead);
    m_attachmentPrompt = page_text::label(QString(), page_text::Role::secondary, m_attachments, true);
    attachments->addWidget(m_attachmentPrompt);
    ImagePickerState::Hooks pickerHooks;
    // The attachments are a plain field whose change does not notify, so render() is called
    // directly to update the count and the status line.
    pickerHooks.imagesChanged = [self](const QStringList& files) {
        if (self) {
            self->m_state->attachments = files;
            self->render();
        }
    };
    m_picker = new CustomImagePicker({true, {}, {}, {}}, std::move(pickerHooks), m_attachments);
    attachments->addWidget(m_picker);
    m_attachmentStatus =
        page_text::named(page_text::label(QString(), page_text::Role::secondary, m_attachments, true),
                         QStringLiteral("help_composer_attachment_status"));
    attachments->addWidget(m_attachmentStatus);
    column->addWidget(m_attachments);

    auto* addDetails = new AddDetailsButton(scale, m_form);
    m_addDetails = addDetails;
    connect(addDetails, &TapControl::tapped, this, [self] {
        if (self) {
            self->m_state->showDetails();
        }
    });
    column->addWidget(m_addDetails);

    // A guest's contact.
    m_guest = new QWidget(m_form);
    auto* contact = new QVBoxLayout(m_guest);
    contact->setContentsMargins(0, 0, 0, 0);
    // The pointer to member lets one lambda serve the three contact fields. The inner handler has
    // to capture field by value, because it runs long after this lambda's arguments are gone.
    const auto guestField = [&](const QString& label, const QString& hint,
                                QString ZeltoHelpComposerState::*field, Qt::InputMethodHints hints) {
        auto* edit = new GlassTextField(text(label), text(hint), scale, m_guest);
        // Prefills what the state took from the user's account. This happens once: render() does
        // not refill the contact fields.
        edit->setText(m_state.get()->*field);
        edit->lineEdit()->setInputMethodHints(hints);
        // Goes through get() because unique_ptr has no ->* operator.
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
    // Set once, because the signed-in flag does not change during the composer's life. The fields
    // exist for signed-in users too, only hidden.
    m_guest->setVisible(guest);
    column->addWidget(m_guest);

    // The error in a red panel.
    m_errorPanel = new TonePanel(kErrorRed, 16 * scale, m_form);
    auto* errorRow = new QHBoxLayout(m_errorPanel);
    errorRow->setContentsMargins(14, 10, 14, 10);
    m_error = page_text::label(QString(), page_text::Role::body, m_errorPanel, true);
    m_error->setObjectName(QStringLiteral("help_composer_error"));
    errorRow->addWidget(m_error);
    column->addWidget(m_errorPanel);
    m_send = new GlassButton(QString(), QStringLiteral("check"), true, m_form);
    m_send->setObjectName(QStringLiteral("help_composer_send"));
    // Full width; while sending, disabled and drawn at 45 % opacity.
    m_send->setSizePolicy(QSizePolicy::Expanding, m_send->sizePolicy().verticalPolicy());
    // The button takes ownership of the effect. It starts disabled so that the button is normally
    // painted directly; render() enables it while sending.
    m_sendFade = new QGraphicsOpacityEffect(m_send);
    m_sendFade->setOpacity(1.0);
    m_sendFade->setEnabled(false);
    m_send->setGraphicsEffect(m_sendFade);
    m_send->setOnPressed([self] {
        if (self) {
            // A QCoro task starts running when it is called and goes on after its Task object is
            // destroyed, so the result can be dropped. The outcome comes back through the state's
            // notification, not through this task.
            QCoro::Task<void> sending = self->m_state->send();
            (void)sending;
        }
    });
    column->addWidget(m_send);
    auto* footnote = page_text::label(text(QStringLiteral("ZELTO includes your selected topic, support form details, app "
                                                          "version, platform and diagnostics when available.")),
                                      page_text::Role::small, m_form, true);
    footnote->setAlignment(Qt::AlignHCenter);
    column->addWidget(footnote);

    // The confirmation: a centred panel with the green check, its texts and "Done".
    auto* confirmation = new SectionCard(QString(), QString(), this);
    m_confirmation = confirmation;
    m_confirmation->setObjectName(QStringLiteral("help_composer_sent"));
    // A green check in a round badge.
    confirmation->body()->addWidget(new RoundTintBadge(QStringLiteral("check"), kSuccessGreen, 64, 32, 0.18, 3.0, confirmation), 0,
                                    Qt::AlignHCenter);
    QLabel* sentTitle = page_text::label(text(QStringLiteral("Support request sent")), page_text::Role::title, confirmation, true);
    sentTitle->setAlignment(Qt::AlignHCenter);
    confirmation->addWidget(sentTitle);
    QLabel* sentText = page_text::label(text(QStringLiteral("Your request has been sent to ZELTO Support. We’ll review it and "
                                                            "contact you as soon as possible.")),
                                        page_text::Role::secondary, confirmation, true);
    sentText->setAlignment(Qt::AlignHCenter);
    confirmation->addWidget(sentText);
    auto* done = new GlassButton(text(QStringLiteral("Done")), QStringLiteral("check"), true, confirmation);
    done->setSizePolicy(QSizePolicy::Expanding, done->sizePolicy().verticalPolicy());
    // Runs the same callback as the close button in the header, and likewise does nothing when
    // there is none.
    done->setOnPressed([self] {
        if (self && self->m_onClose) {
            self->m_onClose();
        }
    });
    confirmation->addWidget(done);
    outer->addWidget(m_confirmation);
    // Takes up the spare height so that the form or the confirmation stays at the top.
    outer->addStretch();

    // Subscribed after the state's constructor has already applied its first topic, so that
    // notification did not reach the view; the render() at the end of this constructor makes up
    // for it.
    m_changes = m_state->onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // The colours set here (the amber status line, the attachments' icon) follow a live theme switch.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self) {
            self->render();
        }
    });
    render();
}

ZeltoHelpComposer::~ZeltoHelpComposer() = default;

// Replaces both select fields, as their icon, value and enabled state are passed in at
// construction. It reads only the state, so render() can call it whenever the category or topic
// has changed.
void ZeltoHelpComposer::rebuildChoices() {
    editor_form::clearRows(m_choices);
    const ZeltoHelpComposerState& state = *m_state;
    const bool arabic = help_desk_kit::arabic();
    QPointer<ZeltoHelpComposer> self(this);
    // An empty list disables the field and shows a text saying so instead of a value; a tap then
    // opens nothing.
    const bool categories = !state.categories().isEmpty();
    m_choices->addWidget(selectField(
        QStringLiteral("1. Category"), help_topics::categoryIcon(state.category()),
        categories ? help_topics::categoryLabel(state.category(), arabic)
                   : text(QStringLiteral("No categories available")),
        state.categoryHint(), categories, QStringLiteral("help_composer_category"),
        [self] { [[maybe_unused]] auto picking = pick(self, false); }, state.options().layoutScale, m_form));
    const ZeltoHelpTopicDefinition* topic = state.topic();
    const bool topics = !state.topics().empty();
    QString topicValue = text(QStringLiteral("No topics in this category"));
    // Topics without a chosen one leave the value empty, so the field falls back to its hint; the
    // "No topics" text is kept for a category that has none.
    if (topics) {
        topicValue = topic != nullptr ? help_topics::topicLabel(*topic, arabic) : QString();
    }
    m_choices->addWidget(selectField(
        QStringLiteral("2. Support topic"), topic != nullptr ? topic->icon : QStringLiteral("help_outline"),
        topicValue, state.topicHint(), topics, QStringLiteral("help_composer_topic"),
        [self] { [[maybe_unused]] auto picking = pick(self, true); }, state.options().layoutScale, m_form));
}

// Works from a guarded pointer held by value in the coroutine, not from this, because the composer
// can be destroyed while the picker is open. The choice goes to the state, whose notification then
// redraws the fields.
QCoro::Task<void> ZeltoHelpComposer::pick(QPointer<ZeltoHelpComposer> self, bool topic) {
    if (!self) {
        co_return;
    }
    std::optional<ZeltoHelpComposerState::Picker> picker =
        topic ? self->m_state->topicPicker() : self->m_state->categoryPicker();
    // The state gives no picker when there is nothing to choose from, so no empty sheet is opened.
    if (!picker) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> choosing = help_composer_pickers::showGlassPicker(
        self, std::move(*picker), self->m_state->options().layoutScale);
    const std::optional<QString> chosen = co_await std::move(choosing);
    // The composer is checked again because it may have gone during the wait. A dismissed sheet
    // gives no value and leaves the selection as it was.
    if (!self || !chosen) {
        co_return;
    }
    if (topic) {
        self->m_state->selectTopic(*chosen);
    } else {
        self->m_state->selectCategory(*chosen);
    }
}

// Brings the widgets in line with the state and can be called at any time: it runs after each
// notification, after a change of attachments and after a theme change. The costly or disruptive
// steps, rebuilding the choices and refilling the text, are guarded by the last shown category and
// topic and by the last fill number.
void ZeltoHelpComposer::render() {
    const ZeltoHelpComposerState& state = *m_state;
    m_form->setVisible(!state.submitted());
    m_confirmation->setVisible(state.submitted());
    // The hidden form need not be kept current, because the state does not go back from submitted.
    if (state.submitted()) {
        return;
    }
    const QString shownTopic = state.topic() != nullptr ? state.topic()->key : QString();
    // The category and topic key are joined into one value, so a change of either rebuilds the
    // fields; category "other" without a topic gives "other/". A new priority or error leaves the
    // fields alone.
    if (m_shownCategory != state.category() + QLatin1Char('/') + shownTopic) {
        m_shownCategory = state.category() + QLatin1Char('/') + shownTopic;
        rebuildChoices();
    }
    // Refills only when a topic was applied. Doing so on each render would reset the cursor while
    // the user is working in the text.
    if (m_shownFill != state.fill()) {
        m_shownFill = state.fill();
        m_title->setText(state.title);
        // Keeps setPlainText() from firing textChanged and writing the text back to the state; the
        // signals return at the end of this block.
        const QSignalBlocker quiet(m_message);
        m_message->setPlainText(state.message);
    }
    const auto guidance = state.guidance();
    // The label's parent is the amber panel, so this hides the icon and the background too.
    // Putting the label inside another widget would break that.
    m_guidance->parentWidget()->setVisible(guidance.has_value());
    // Drawn again on each render so that the icon's colour follows the current palette.
    m_guidanceIcon->setPixmap(
        app_icons::icon(QStringLiteral("info_outline"),
                        page_text::readable(kRequiredAmber, design::palette().surface, 3.0), 20)
            .pixmap(20, 20));
    page_text::setText(m_guidance, guidance.value_or(QString()));
    // Must list the priorities in the order in which the constructor created the chips: medium,
    // for instance, is index 1 in both.
    static const ZeltoHelpPriority order[] = {ZeltoHelpPriority::low, ZeltoHelpPriority::medium, ZeltoHelpPriority::high,
                                              ZeltoHelpPriority::urgent};
    for (std::size_t index = 0; index < m_priorities.size(); ++index) {
        m_priorities[index]->setSelected(order[index] == state.priority());
    }
    const bool details = state.detailsShown();
    m_details->setVisible(details);
    // An empty error clears the mark. The state resets both field errors at the next send, not
    // while the user types.
    m_title->setError(state.titleError());
    page_text::setText(m_messageError, state.messageError());
    m_messageError->setVisible(!state.messageError().isEmpty());
    // m_messageFrame is created as an AreaFrame in the constructor, which this cast relies on.
    static_cast<AreaFrame*>(m_messageFrame)->setError(!state.messageError().isEmpty());
    m_preview->setVisible(!details);
    page_text::setText(m_previewTitle, state.topic() != nullptr
                                           ? help_topics::topicTitle(*state.topic(), state.context(), help_desk_kit::arabic())
                                           : QString());
    page_text::setText(m_previewMessage, state.message.trimmed());
    m_previewMessage->setVisible(!state.message.trimmed().isEmpty());
    const bool required = state.requiresAttachment();
    // A topic that requires a screenshot shows the picker even while the details are hidden,
    // because the state refuses to send without one.
    m_attachments->setVisible(details || required);
    page_text::setText(m_attachmentsHeading, text(required ? QStringLiteral("Screenshots") : QStringLiteral("Attachments")));
    m_attachmentsIcon->setPixmap(app_icons::icon(required ? QStringLiteral("image") : QStringLiteral("attach_file"),
                                                 page_text::color(page_text::Role::heading), 20)
                                     .pixmap(20, 20));
    m_requiredBadge->setVisible(required);
    const QString prompt = required && state.topic() != nullptr ? state.topic()->attachmentPrompt : QString();
    page_text::setText(m_attachmentPrompt, prompt);
    m_attachmentPrompt->setVisible(!prompt.isEmpty());
    const int count = static_cast<int>(state.attachments.size());
    // Files come first, then the requirement, then the optional hint: two files give "2
    // attachment(s) ready to send." whether or not the topic requires any. The space before
    // "attachment(s)" belongs to the text that is looked up.
    page_text::setText(m_attachmentStatus,
                       count > 0 ? QString::number(count) + text(QStringLiteral(" attachment(s) ready to send."))
                       : required ? text(QStringLiteral("At least one screenshot is required for a lead replacement."))
                                  : text(QStringLiteral("Optional screenshots or proofs can help ZELTO Support troubleshoot faster.")));
    // A missing required screenshot is said in amber (held readable on the surface behind it).
    page_text::setColor(m_attachmentStatus,
                        count == 0 && required
                            ? page_text::readable(kRequiredAmber, design::palette().surface)
                            : page_text::color(page_text::Role::secondary));
    // Offered only while the details are hidden; once they show, this view has no button to hide
    // them again, though applying another topic may.
    m_addDetails->setVisible(!details);
    page_text::setText(m_error, state.error());
    m_errorPanel->setVisible(!state.error().isEmpty());
    // Sending takes precedence over the two idle labels, which depend on whether the user edits
    // the details or sends the preview.
    m_send->setLabel(state.sending() ? text(QStringLiteral("Sending..."))
                     : details       ? text(QStringLiteral("Submit support request"))
                                     : text(QStringLiteral("Send request")));
    // Stops further taps during the wait; the state also ignores a send() made while one is
    // running.
    m_send->setUsable(!state.sending());
    // The opacity can be set on each render because it has no effect until the next line enables
    // the effect, which is only while sending.
    m_sendFade->setOpacity(0.45);
    m_sendFade->setEnabled(state.sending());
}
