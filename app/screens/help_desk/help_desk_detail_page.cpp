// One support ticket's page.
#include "screens/help_desk/help_desk_detail_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "screens/help_desk/help_desk_kit.h"
#include "screens/help_desk/image_picker_view.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/help_desk/help_topics.h"
#include "shell/busy_overlay.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/common_lookups.h"
#include "store/reactive.h"
#include "locale/main.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextLayout>

#include <cmath>

namespace {

using help_desk_kit::text;

// The accent of the question before a ticket is closed.
constexpr QRgb kCloseAccent = 0xFFFF5A1F;

// "Replied by ", the sender's name, " on <date>".
struct ActivitySentence {
    // The three parts stay apart so that ActivityLine can work out where the name begins and ends
    // in the joined sentence. The separating spaces belong to before and after, never to name, so
    // the bold range covers the name alone.
    QString before;
    QString name;
    QString after;
    [[nodiscard]] QString whole() const { return before + name + after; }
};

ActivitySentence activitySentence(const HelpDeskActivityData& activity) {
    // A missing type or sender becomes an empty string, so the sentence is still built. The name
    // is clipped here, before anything measures it, which keeps the text drawn and the bold range
    // cut from the same string.
    return {text(intExt::toHelpDeskActivityType(activity.activityType.value_or(QString()))) + QLatin1Char(' '),
            shown_text::clipped(activity.senderName.value_or(QString())),
            QLatin1Char(' ') + text(QStringLiteral("on")) + QLatin1Char(' ') + help_desk_kit::ticketDate(activity.updatedAt)};
}

// The same sentence as plain text. A "closed_helpdesk" event shows it as its message body.
QString activityLine(const HelpDeskActivityData& activity) {
    return activitySentence(activity).whole();
}

// The activity's line, wrapping in the body's font and colour with only the sender's name in bold: plain
// text with one bold range, its colour read when it paints.
class ActivityLine final : public QWidget {
public:
    // The bold range is kept as an offset and a length in QString units, the units QTextLayout
    // counts in. With "Replied by ", "Support" and " on ..." it starts at 11 and is 7 long. m_text
    // never changes afterwards, so the range stays valid; a setter for the text would have to
    // recompute both numbers.
    ActivityLine(const ActivitySentence& sentence, QWidget* parent)
        : QWidget(parent),
          m_text(sentence.whole()),
          m_boldStart(static_cast<int>(sentence.before.size())),
          m_boldLength(static_cast<int>(sentence.name.size())) {
        setObjectName(QStringLiteral("help_desk_activity_line"));
        accessibility::setRole(this, QAccessible::StaticText);
        setAccessibleName(m_text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] const QString& text() const { return m_text; }
    // The sender's name, the part drawn in bold.
    [[nodiscard]] QString boldPart() const { return m_text.mid(m_boldStart, m_boldLength); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Runs the same layout as painting, at the asked width, so the height reserved is the height
    // drawn. A width of 0 or less is treated as 1.
    [[nodiscard]] int heightForWidth(int width) const override {
        QTextLayout layout;
        return lay(layout, std::max(1, width));
    }
    [[nodiscard]] QSize sizeHint() const override {
        // The one-line width is measured in the regular weight, with 8 pixels added, although the
        // name is drawn bold. The height comes from the real layout at that width, so it still
        // fits if the bold name makes the line wrap.
        const int wide = QFontMetrics(page_text::font(page_text::Role::body)).horizontalAdvance(m_text) + 8;
        return {wide, heightForWidth(wide)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {40, QFontMetrics(page_text::font(page_text::Role::body)).height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(page_text::color(page_text::Role::body));
        QTextLayout layout;
        lay(layout, std::max(1, width()));
        layout.draw(&painter, QPointF(0, 0));
    }

private:
    // Lays the sentence out from the top and returns its height, rounded up so that the last line
    // is not cut. Measuring and painting both go through here; a font, wrap or direction set in
    // only one of them would make the reserved height and the drawn text disagree.
    int lay(QTextLayout& layout, int width) const {
        layout.setText(m_text);
        layout.setFont(page_text::font(page_text::Role::body));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The direction is the widget's, not one guessed from the text, so a sender's name in
        // another script cannot turn the line around.
        option.setTextDirection(layoutDirection());
        option.setAlignment(layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
        layout.setTextOption(option);
        QTextLayout::FormatRange bold;
        bold.start = m_boldStart;
        bold.length = m_boldLength;
        // Only the weight is set in this range. The colour is left to the painter's pen, which
        // paintEvent sets from the palette each time.
        bold.format.setFontWeight(QFont::Bold);
        layout.setFormats({bold});
        layout.beginLayout();
        qreal y = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the height is read, because it decides how much text
            // the line takes. Each line is placed under the sum of the heights before it.
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        return static_cast<int>(std::ceil(y));
    }

    QString m_text;
    int m_boldStart;
    int m_boldLength;
};

// "Show Message" in the primary colour with an arrow down while collapsed and up while expanded.
class MessageToggle final : public TapControl {
public:
    explicit MessageToggle(QWidget* parent) : TapControl(parent), m_label(text(QStringLiteral("Show Message"))) {
        setObjectName(QStringLiteral("help_desk_show_message"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(m_label);
        setFocusRingRadius(10);
        const QFontMetrics metrics(labelFont());
        // The width is the text plus 6 before it, the 20 pixel arrow, and 12 shared by the gap and
        // the far edge. A text 100 wide gives 138. The sizes are repeated as numbers in
        // paintContent, so a change to one needs the other.
        setFixedSize(metrics.horizontalAdvance(m_label) + 20 + 6 + 12, std::max(36, metrics.height() + 12));
    }
    void setExpanded(bool expanded) {
        m_expanded = expanded;
        update();
    }
    [[nodiscard]] bool expanded() const { return m_expanded; }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = page_text::color(page_text::Role::accent);
        painter.setFont(labelFont());
        painter.setPen(ink);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QFontMetrics metrics(labelFont());
        const int textWidth = metrics.horizontalAdvance(m_label);
        // In a left-to-right layout a text 100 wide fills 6 to 105 and the arrow starts at 111.
        // Right to left, in the 138 wide control, the text starts at 32 and the arrow at 6, so the
        // order is mirrored inside the same width.
        const QRect textBox = rtl ? QRect(width() - 6 - textWidth, 0, textWidth, height()) : QRect(6, 0, textWidth, height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, m_label);
        const double side = 20;
        const double x = rtl ? textBox.left() - 6 - side : textBox.right() + 6;
        app_icons::paint(painter, QRectF(x, (height() - side) / 2, side, side),
                         m_expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"), ink);
    }

private:
    static QFont labelFont() { return page_text::font(page_text::Role::accent); }
    QString m_label;
    bool m_expanded = false;
};

// An attachment's 60 × 60 thumbnail that opens the full-screen viewer over every address, from the first.
class AttachmentThumbnail final : public TapControl {
public:
    // The list must hold at least one address, because the first one is read without a check.
    // ActivityRow builds a thumbnail only for a list that is not empty.
    AttachmentThumbnail(QStringList files, QWidget* parent) : TapControl(parent), m_files(std::move(files)) {
        setObjectName(QStringLiteral("help_desk_attachment"));
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(text(QStringLiteral("View attachment")));
        setFixedSize(60, 60);
        setFocusRingRadius(10);
        CachedImageWidget::Options thumb;
        thumb.height = 60;
        thumb.width = 60;
        thumb.radius = 10;
        thumb.fit = ImageFit::cover;
        auto* image = new CachedImageWidget(m_files.constFirst(), thumb, this);
        // The picture covers the whole control, so it has to let mouse events through; otherwise
        // the press would land on the picture and not on the TapControl that reports the tap.
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        image->setGeometry(0, 0, 60, 60);
        connect(this, &TapControl::tapped, this, [this] {
            // The viewer is a hook that may be unset, and then a tap does nothing.
            if (help_desk_kit::navigation().openImages) {
                help_desk_kit::navigation().openImages(this, m_files);
            }
        });
    }

protected:
    // Nothing is drawn here because the child picture fills the 60 × 60 area.
    void paintContent(QPainter&) override {}

private:
    QStringList m_files;
};

// One event of the thread: the sender's picture, the line, and the message behind "Show Message".
class ActivityRow final : public QWidget {
public:
    // Builds the row once from the activity and keeps no copy of it. Whether the message is open
    // lives only in this row's widgets, so it is lost when render() replaces the rows, and the new
    // row starts collapsed.
    ActivityRow(const HelpDeskActivityData& activity, QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 4);
        column->setSpacing(6);
        auto* top = new QHBoxLayout();
        top->setSpacing(10);
        CachedImageWidget::Options avatar;
        avatar.height = 40;
        avatar.width = 40;
        avatar.circle = true;
        avatar.fit = ImageFit::cover;
        top->addWidget(new CachedImageWidget(activity.senderImage.value_or(QString()), avatar, this), 0, Qt::AlignTop);
        top->addWidget(new ActivityLine(activitySentence(activity), this), 1);
        column->addLayout(top);

        auto* toggle = new MessageToggle(this);
        column->addWidget(toggle, 0, Qt::AlignLeading);
        auto* body = new SectionCard({}, {}, this);
        body->setObjectName(QStringLiteral("help_desk_activity_message"));
        const QStringList files = activity.shownAttachments();
        if (!files.isEmpty()) {
            // One 60 × 60 thumbnail of the first address; a tap opens the viewer over all of them.
            auto* thumbnail = new AttachmentThumbnail(files, body);
            body->addWidget(thumbnail);
        }
        // A closing event repeats its own sentence as the message. Other types show the ticket
        // description made from their messages, for which the current language is passed along.
        // Both are clipped before they reach the label.
        const bool closedEvent = activity.activityType.value_or(QString()) == u"closed_helpdesk";
        body->addWidget(page_text::label(
            shown_text::clipped(closedEvent ? activityLine(activity)
                                            : help_topics::ticketDescription(activity.messages.value_or(QString()),
                                                                             help_desk_kit::arabic())),
            page_text::Role::body, body, true));
        body->hide();
        column->addWidget(body);
        connect(toggle, &TapControl::tapped, this, [toggle, body] {
            // The body's visibility is the single source for the new state, and the arrow is set
            // from the same value, so the two cannot drift apart.
            const bool open = !body->isVisible();
            body->setVisible(open);
            toggle->setExpanded(open);
        });
    }
};

// The thread's rows fade in one after another (220 ms each, 60 ms apart, at most eight apart).
void fadeIn(QWidget* row, int index) {
    // The duration comes from the motion settings for this row. When it is zero or less, the row
    // gets no effect at all and is simply shown.
    const int duration = kivo_motion::duration(row, 220);
    if (duration <= 0) {
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(row);
    // Named like the lists' entrances: a picture of the page waits until it has ended.
    effect->setObjectName(QStringLiteral("slide_in"));
    // The row is made transparent at once, not when its animation starts, since it may wait up to
    // 480 ms for its turn and would otherwise be seen, vanish and fade in again.
    effect->setOpacity(0);
    row->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", row);
    fade->setDuration(duration);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QPointer<QWidget> target(row);
    // Setting no effect deletes the old one, so the row paints directly again, and the "slide_in"
    // object is gone as soon as the fade has ended.
    QObject::connect(fade, &QPropertyAnimation::finished, row, [target] {
        if (target) {
            target->setGraphicsEffect(nullptr);
        }
    });
    QPointer<QPropertyAnimation> later(fade);
    // At the full 220 ms, row 3 waits 180 ms and is done at about 400 ms; row 8 and those after it
    // wait 480 ms and end together at about 700 ms. The row is the timer's context, so a row
    // removed by a rebuild in the meantime drops its start.
    QTimer::singleShot(std::min(index, 8) * 60, row, [later] {
        if (later) {
            later->start(QAbstractAnimation::DeleteWhenStopped);
        }
    });
}

}  // namespace

// Builds the widgets once: the ticket card, the loading line, the error panel, the activity card
// with rows, reply form and buttons, and the closing note. From then on render() only shows, hides
// and refills them from m_state. User actions go to m_state, whose change notice leads back to
// render().
HelpDeskDetailScreen::HelpDeskDetailScreen(HelpDeskListData ticket, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("help_desk_detail"));
    // The callbacks below hold this guarded pointer, because a dialog, a request or a change
    // notice can finish after the page has been destroyed.
    QPointer<HelpDeskDetailScreen> self(this);
    HelpDeskDetailState::Hooks hooks;
    hooks.toast = [](const QString& message, bool error) {
        page_toast::show(message, error ? AppToastType::error : AppToastType::success);
    };
    // This lambda hands back the task of confirm() without awaiting it, so it is no coroutine
    // itself and its captured pointer is read during the call, before anything can suspend.
    hooks.confirmClose = [self]() -> QCoro::Task<bool> {
        return help_desk_kit::confirm(self, text(QStringLiteral("Do you want closed this query")),
                                      DesignContext::instance().pick(QStringLiteral("Closed"), QStringLiteral("مغلق")),
                                      text(QStringLiteral("No")), false, QColor(kCloseAccent));
    };
    // The ticket and the hooks are moved into the state here, so the parameter must not be read
    // below. The card takes its values from m_state->ticket() instead.
    m_state = std::make_unique<HelpDeskDetailState>(std::move(ticket), std::move(hooks));
    const HelpDeskListData& row = m_state->ticket();
    setAccessibleName(help_desk_kit::title() + QStringLiteral(" #") + QString::number(m_state->ticketNumber()));

    // The glass header: back and "Reload" (the thread again from its first page).
    PageFrame::Options frameOptions;
    frameOptions.padding = QMargins(0, 4, 0, 32);
    frameOptions.spacing = 14;
    m_frame = new PageFrame(frameOptions);
    GlobalGlassScaffold::Options options;
    options.title = help_desk_kit::title();
    options.showBack = true;
    options.onBack = [self] {
        if (self) {
            (void)desktop_navigation::desktopSafePop(self);
        }
    };
    options.onReload = [self] {
        if (self) {
            self->m_state->refresh();
        }
    };
    options.body = m_frame;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new GlobalGlassScaffold(options, this));

    // The ticket as the list showed it.
    auto* header = new SectionCard({}, {}, m_frame);
    header->setObjectName(QStringLiteral("help_desk_ticket"));
    auto* pills = new QHBoxLayout();
    pills->addWidget(new StatusPill(QStringLiteral("#") + QString::number(m_state->ticketNumber()), PillTone::primary, {}, header));
    pills->addStretch();
    // A ticket without a status goes on as an empty string, and the pill's text and its tone are
    // both derived from that same value.
    const QString status = row.status.value_or(QString());
    auto* statusPill = new HelpDeskStatusPill(help_desk_kit::statusText(status), help_desk_status::tone(status, true), header);
    statusPill->setObjectName(QStringLiteral("help_desk_status"));
    pills->addWidget(statusPill);
    header->body()->addLayout(pills);
    header->addWidget(page_text::label(help_desk_kit::ticketDate(row.createdAt), page_text::Role::caption, header));
    header->addWidget(page_text::label(
        help_topics::ticketSubject(row.subject.value_or(QString()), help_desk_kit::arabic()), page_text::Role::title, header, true));
    header->addWidget(page_text::label(
        shown_text::clipped(help_topics::ticketDescription(row.description.value_or(QString()), help_desk_kit::arabic())),
        page_text::Role::body, header, true));
    m_frame->addWidget(header);

    // The loading line, the error panel and the activity card all stay in the frame; render()
    // shows each one only while area() names it.
    m_loading = new LoadingState(LoadingState::Style::line, text(QStringLiteral("Loading")), 3, m_frame);
    m_frame->addWidget(m_loading);
    m_error = new HelpDeskErrorPanel([self] {
        if (self) {
            self->m_state->refresh();
        }
    }, m_frame);
    m_frame->addWidget(m_error);

    m_activity = SectionCard::panel(m_frame, 8, 20);
    m_activity->setObjectName(QStringLiteral("help_desk_activity"));
    // The title row: "Activity" and the count of the activities loaded so far.
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(8);
    titleRow->addWidget(page_text::label(text(QStringLiteral("Activity")), page_text::Role::heading, m_activity));
    m_count = new StatusPill(QStringLiteral("0"), PillTone::info, {}, m_activity);
    titleRow->addWidget(m_count);
    titleRow->addStretch(1);
    m_activity->body()->addLayout(titleRow);
    // The rows get a column of their own, so render() can empty it without touching the title
    // above or the reply form and buttons below.
    m_rows = editor_form::rowsColumn(m_activity->body(), 8);

    // The reply form: kept through every change of the thread, so what was typed stays.
    m_form = new QWidget(m_activity);
    m_form->setObjectName(QStringLiteral("help_desk_reply_form"));
    auto* form = new QVBoxLayout(m_form);
    form->setContentsMargins(0, 8, 0, 0);
    form->setSpacing(8);
    form->addWidget(new PageDivider(m_form));
    form->addWidget(page_text::label(text(QStringLiteral("Reply")), page_text::Role::heading, m_form));
    ImagePickerState::Hooks pickerHooks;
    // m_files mirrors the picker's images, and submit() sends this copy. Anything that empties one
    // has to empty the other, as clearReply() does.
    pickerHooks.imagesChanged = [self](const QStringList& files) {
        if (self) {
            self->m_files = files;
        }
    };
    // Removing the image asks first; "Cancel" keeps it.
    pickerHooks.confirmRemove = [self](const QString&) -> QCoro::Task<bool> {
        return help_desk_kit::confirm(self, text(QStringLiteral("Remove Image")), text(QStringLiteral("Delete")),
                                      text(QStringLiteral("Cancel")), true);
    };
    // One image; small thumbnails, icon and label.
    const double scale = CustomImagePicker::scaleFor(this);
    m_picker = new CustomImagePicker({false, 50 * scale, 26 * scale, 10}, std::move(pickerHooks), m_form);
    form->addWidget(m_picker);
    m_replyText = editor_form::notesEdit(QStringLiteral("Description"), QString(), 3, m_form);
    m_replyText->setObjectName(QStringLiteral("help_desk_reply_text"));
    m_replyText->setPlaceholderText(text(QStringLiteral("e.g. How to close a deal in the app")));
    // Three lines high, growing to ten as the text needs them.
    editor_form::growWithText(m_replyText, 3, 10);
    form->addWidget(editor_form::labelled(QStringLiteral("Description"), m_replyText, m_form));
    // Typing hides an old reply error at once. Only the label is hidden: the state keeps its error
    // text, and render() decides from that. The handler reads m_replyError, which is created a few
    // lines below, so the reply's text must not be changed in between.
    connect(m_replyText, &QPlainTextEdit::textChanged, this, [self] {
        if (self && self->m_replyError->isVisible()) {
            self->m_replyError->hide();
        }
    });
    m_replyError = page_text::label(QString(), page_text::Role::danger, m_form, true);
    form->addWidget(m_replyError);

    // The AI writing help: its own prompt, and the text it writes replaces the reply's.
    m_writer = new AiWritingState(QStringLiteral("Write a clear, polite message for a customer-support ticket."),
                                  main::appConfigurationStore().testWithoutKey(), {}, this);
    auto* writerRow = new QWidget(m_form);
    writerRow->setObjectName(QStringLiteral("help_desk_reply_writer"));
    auto* writerLine = new QHBoxLayout(writerRow);
    writerLine->setContentsMargins(0, 0, 0, 0);
    writerLine->setSpacing(8);
    m_writerPrompt = new GlassTextField(QString(), text(QStringLiteral("Write Here")), 1.0, writerRow);
    m_writerPrompt->setObjectName(QStringLiteral("help_desk_writer_prompt"));
    m_writerPrompt->setLeadingIcon(QStringLiteral("auto_awesome"));
    m_writerPrompt->setAccessibleName(text(QStringLiteral("Write Here")));
    m_writerPrompt->lineEdit()->setAccessibleName(text(QStringLiteral("Write Here")));
    // textEdited reports the user's typing only. A prompt set from code through setText would not
    // reach m_writer this way.
    connect(m_writerPrompt->lineEdit(), &QLineEdit::textEdited, this, [self](const QString& prompt) {
        if (self) {
            self->m_writer->setPrompt(prompt);
        }
    });
    writerLine->addWidget(m_writerPrompt, 1);
    m_writerGenerate = new ZeltoLiquidButton(text(QStringLiteral("Generate")), writerRow);
    m_writerGenerate->setObjectName(QStringLiteral("help_desk_writer_generate"));
    m_writerGenerate->setIcon(QStringLiteral("auto_awesome"));
    m_writerGenerate->setSyncAction([self] {
        if (!self) {
            return;
        }
        // The current reply goes along as the input, read at the moment of the press, so the text
        // typed since the last attempt is included.
        self->m_writer->generate(self->m_replyText->toPlainText());
    });
    writerLine->addWidget(m_writerGenerate, 0, Qt::AlignVCenter);
    form->addWidget(writerRow);
    m_writerError = page_text::label(QString(), page_text::Role::danger, m_form, true);
    m_writerError->setObjectName(QStringLiteral("help_desk_writer_error"));
    form->addWidget(m_writerError);
    // The whole writing row follows the chatGPTStatus setting while the page is open. The error
    // label stands outside this row and is controlled by renderWriter().
    reactive::observe(writerRow, [writerRow] { writerRow->setVisible(main::appConfigurationStore().chatGPTStatus()); });
    connect(m_writer, &AiWritingState::changed, this, [self] {
        if (!self) {
            return;
        }
        // A finished suggestion is used up right here. Setting the text also fires textChanged,
        // which hides a visible reply error, and it clears the editor's undo history, so the user
        // cannot undo back to the earlier text. renderWriter() is skipped on this path.
        if (self->m_writer->phase() == AiWritingState::Phase::suggested) {
            // The written text replaces the reply's; the prompt stays for another try.
            self->m_replyText->setPlainText(self->m_writer->suggestion());
            self->m_writer->dismiss();
            return;
        }
        self->renderWriter();
    });
    renderWriter();
    auto* formButtons = new QHBoxLayout();
    auto* cancel = new GlassButton(text(QStringLiteral("Close")), {}, false, m_form);
    // Closing the form discards the draft and the image.
    cancel->setOnPressed([self] {
        if (self) {
            self->clearReply();
            self->m_state->closeReply();
        }
    });
    m_submit = new GlassButton(text(QStringLiteral("Submit")), QStringLiteral("check"), true, m_form);
    m_submit->setObjectName(QStringLiteral("help_desk_reply_submit"));
    m_submit->setOnPressed([self] {
        if (self) {
            self->submit();
        }
    });
    formButtons->addWidget(cancel, 1);
    formButtons->addWidget(m_submit, 1);
    form->addLayout(formButtons);
    m_activity->addWidget(m_form);

    m_actions = new QWidget(m_activity);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 8, 0, 0);
    auto* markClosed = new GlassButton(text(QStringLiteral("Mark as Closed")), QStringLiteral("task_alt"), false, m_actions);
    markClosed->setObjectName(QStringLiteral("help_desk_mark_closed"));
    markClosed->setOnPressed([self] {
        if (self) {
            // The task is started by the call and nobody waits for it; dropping a QCoro task does
            // not cancel it. The state asks for confirmation through its confirmClose hook, and
            // the outcome shows through its change notice.
            QCoro::Task<void> closing = self->m_state->closeTicket();
            (void)closing;
        }
    });
    auto* reply = new GlassButton(text(QStringLiteral("Reply")), QStringLiteral("chat_bubble"), true, m_actions);
    reply->setObjectName(QStringLiteral("help_desk_reply"));
    reply->setOnPressed([self] {
        if (self) {
            // The form opens empty.
            self->clearReply();
            // render() shows the form once composing() is true, so the focus is requested after
            // the state has been told to open it.
            self->m_state->openReply();
            self->m_replyText->setFocus();
        }
    });
    actions->addWidget(markClosed, 1);
    actions->addWidget(reply, 1);
    m_activity->addWidget(m_actions);
    m_frame->addWidget(m_activity);

    m_note = page_text::label(QStringLiteral("*") + text(QStringLiteral("You can mark this as closed if you are satisfied with our answer")),
                              page_text::Role::secondary, m_frame, true);
    QFont italic = m_note->font();
    italic.setItalic(true);
    m_note->setFont(italic);
    m_frame->addWidget(m_note);

    // The thread's end asks for its next page.
    connect(m_frame->verticalScrollBar(), &QScrollBar::valueChanged, this, [self](int value) {
        // With a maximum of 1000 the next page is asked for from 960 on. The test for a value
        // above 0 matters for a short thread: with a maximum of 0 the limit is -40, which the top
        // position would already pass. Each further scroll step inside the last 40 pixels calls
        // loadMore() again.
        if (self && value > 0 && value >= self->m_frame->verticalScrollBar()->maximum() - 40) {
            self->m_state->loadMore();
        }
    });
    m_changes = m_state->onChanged([self] {
        if (self) {
            self->render();
        }
    });
    // "Submit" rests while the session is busy (a send, a page of the thread, a close).
    reactive::observe(m_submit, [self] {
        // The loading flag is read first and on its own, so each run reads it, whatever the other
        // conditions are. render() sets the button by the same rule, since sending() changes
        // through the state's notice and not through the store; keep the two rules alike.
        const bool busy = main::appStore().isLoading();
        if (self) {
            self->m_submit->setUsable(!busy && !self->m_state->sending());
        }
    });
    busy_overlay::follow(this);
    // The first render needs every widget above to exist. The state is started last, with the
    // change subscription already in place, so a change reported during start() reaches the page.
    render();
    m_state->start();
}

HelpDeskDetailScreen::~HelpDeskDetailScreen() = default;

void HelpDeskDetailScreen::submit() {
    QPointer<HelpDeskDetailScreen> self(this);
    // The coroutine is a lambda without captures. The lambda object is gone when this statement
    // ends, while parameters are copied into the coroutine's frame and live until it finishes, so
    // the page, text and files must stay parameters.
    QCoro::Task<bool> sending = [](QPointer<HelpDeskDetailScreen> page, QString typed, QStringList files) -> QCoro::Task<bool> {
        // The page is used unchecked here because the task runs at once, still inside submit(), up
        // to its first suspension. After the await the page may be gone, hence the check below.
        auto replying = page->m_state->sendReply(std::move(typed), std::move(files));
        const bool sent = co_await std::move(replying);
        // Only a confirmed reply empties the form; a failed one keeps the text and the image.
        if (page && sent) {
            page->clearReply();
        }
        co_return sent;
    }(self, m_replyText->toPlainText(), m_files);
    (void)sending;
}

// The draft lives in three places: the editor, m_files and the picker's own state. With m_files
// left filled, the next reply would send the old image even though the picker looks empty.
// refresh() then makes the picker's view match its cleared state.
void HelpDeskDetailScreen::clearReply() {
    m_replyText->clear();
    m_files.clear();
    m_picker->state().clear();
    m_picker->refresh();
}

// Brings the writing row in line with the writer's phase. While it works, the prompt is read-only
// rather than disabled, so it keeps its text and focus. The error label holds text only in the
// failed phase and is empty and hidden otherwise.
void HelpDeskDetailScreen::renderWriter() {
    const bool working = m_writer->phase() == AiWritingState::Phase::working;
    m_writerGenerate->setBusyShown(working);
    m_writerGenerate->setButtonEnabled(m_writer->canGenerate());
    m_writerPrompt->lineEdit()->setReadOnly(working);
    const bool failed = m_writer->phase() == AiWritingState::Phase::failed;
    page_text::setText(m_writerError, failed ? text(m_writer->error()) : QString());
    m_writerError->setVisible(failed);
}

// Redraws the page from m_state after each change notice. It writes nothing back to the state, so
// it may run at any time once the constructor has built the widgets.
void HelpDeskDetailScreen::render() {
    const HelpDeskDetailState::Area area = m_state->area();
    m_loading->setVisible(area == HelpDeskDetailState::Area::loading);
    m_error->setVisible(area == HelpDeskDetailState::Area::failed);
    if (area == HelpDeskDetailState::Area::failed) {
        m_error->setMessage(m_state->failureText());
    }
    m_activity->setVisible(area == HelpDeskDetailState::Area::activities);
    // The rows are thrown away and built anew on each call, also when only the form has changed,
    // so nothing outside may keep a pointer to a row. The reply form is not in this column and
    // keeps its draft.
    editor_form::clearRows(m_rows);
    const auto& activities = m_state->activities();
    for (std::size_t index = 0; index < activities.size(); ++index) {
        auto* row = new ActivityRow(activities[index], m_activity);
        m_rows->addWidget(row);
        fadeIn(row, static_cast<int>(index));
    }
    // The empty notice is also added while the thread is loading or has failed, but it stays
    // unseen then, because the activity card around it is hidden.
    if (activities.empty()) {
        m_rows->addWidget(new EmptyState(text(QStringLiteral("No Activity Yet")), text(QStringLiteral("No records found")),
                                         QStringLiteral("inbox")));
    }
    m_count->setText(QString::number(activities.size()));
    // The count and the action buttons share one condition, while the form follows composing(), so
    // opening the reply is a matter for the state and not for this page.
    m_count->setVisible(m_state->canAct());
    m_actions->setVisible(m_state->canAct());
    m_form->setVisible(m_state->composing());
    m_submit->setUsable(!m_state->sending() && !main::appStore().isLoading());
    page_text::setText(m_replyError, m_state->replyError());
    m_replyError->setVisible(!m_state->replyError().isEmpty());
    m_note->setVisible(m_state->showsNote());
}
