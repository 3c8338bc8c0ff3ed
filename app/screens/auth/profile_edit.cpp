// The profile editing page.
#include "screens/auth/profile_edit.h"

#include "components/add_item_dialogs.h"
#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/scaffolds.h"
#include "platform/image_picker.h"
#include "platform/platform_services.h"
#include "screens/auth/access_task_future.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/phone_countries.h"
#include "screens/auth/sign_in_screen.h"
#include "screens/deal_wizard/deal_confirmation_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/app_navigator.h"
#include "services/ai/ai_writing.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_form_style.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <cmath>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVariantAnimation>

namespace {

// Builds a scrolling profile form whose data lives in a separate state object that the widgets
// mirror. Typing and picking write into m_state; its change notice calls refresh, which copies the
// values back and rebuilds the pickers, chips and zone rows. Text is compared before it is set, so
// this round trip neither loops nor disturbs the cursor. Loading, saving, e-mail verification and
// photo picking run as coroutines, and the form is disabled while the store reports loading. Sizes
// follow the window through applyScale. Leaving goes through desktopSafePop unless the caller
// supplied a closePage of its own.
ProfileEditState::Collaborators withClose(ProfileEditState::Collaborators collaborators, QWidget* page) {
    if (!collaborators.closePage) {
        // The callback is stored and may run late; the guarded pointer turns null when the page is
        // destroyed, where a raw one would dangle.
        QPointer<QWidget> context(page);
        collaborators.closePage = [context] {
            if (context) {
                desktop_navigation::desktopSafePop(context);
            }
        };
    }
    return collaborators;
}

// The language is read at the moment of the call. Texts set once in the constructor keep that
// choice, while those set in refresh are picked again on each refresh. Both literals must be
// UTF-8.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// Drops the outcome so that the button's action has a task without a value to convert. The state
// is held by plain pointer and has to outlive the save.
QCoro::Task<void> saveForm(ProfileEditState* state) {
    [[maybe_unused]] const ProfileEditState::SaveOutcome outcome = co_await state->save();
}

// Starts work from a signal handler, which cannot await: the caller goes on at once and gets
// neither a result nor a notice of the end.
void start(QCoro::Task<void> task) {
    // The runner keeps itself alive until the task ends; dropping its handle does not cancel it.
    [[maybe_unused]] auto runner = std::move(task);
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Plain text keeps characters such as "<" and "&" visible instead of letting the label guess
    // at rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::font(DesignContext::instance().theme().text.titleSmall));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, DesignContext::instance().theme().scheme.onSurface);
    label->setPalette(colours);
    label->setAccessibleName(text);
    return label;
}

// The photo circle's round edit badge: a pencil on the primary colour at 95 %.
class EditBadge final : public TapControl {
public:
    explicit EditBadge(QWidget* parent) : TapControl(parent) {
        setObjectName(QStringLiteral("profile_photo_edit"));
        setFixedSize(30, 30);
        setFocusPolicy(Qt::StrongFocus);
        // Half the 30 side, so the focus ring is a circle like the badge itself.
        setFocusRingRadius(15);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(palette.primary, 0.95));
        // One pixel inside the box, so the smoothed edge of the circle is not cut off.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        // The icon is centred: 7 + 16 + 7 fills the 30 side. Its colour is chosen against the
        // primary colour, so it stays readable on whatever the theme brings.
        app_icons::paint(painter, QRectF(7, 7, 16, 16), u"edit", colors::contrastOn(palette.primary));
    }
};

// The head of the zone section: its title at the start, its arrow at the end, the arrow cross-fading
// between down and up in 200 ms as the section expands or collapses.
class ZoneToggle final : public TapControl {
public:
    explicit ZoneToggle(const QString& title, QWidget* parent) : TapControl(parent, 0.98), m_title(title) {
        setObjectName(QStringLiteral("profile_zone_toggle"));
        setAccessibleName(title);
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(12);
        setCursor(Qt::PointingHandCursor);
        m_fade = new QVariantAnimation(this);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
        // The animation drives a single number from 0 to 1; paintContent derives the opacity of
        // both arrows from it.
        connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            m_progress = value.toDouble();
            update();
        });
    }
    void setExpanded(bool expanded) {
        // refresh passes the current value each time it runs; without this test an unrelated
        // change would restart the fade.
        if (expanded == m_expanded) {
            return;
        }
        m_expanded = expanded;
        m_fade->stop();
        const int duration = kivo_motion::duration(this, kFadeMs);
        // With no time to animate, the end state is shown directly: at progress 1 the old arrow is
        // not drawn at all.
        if (duration <= 0) {
            m_progress = 1.0;
            update();
            return;
        }
        // Reset by hand so that a repaint before the first animation step does not show the
        // finished arrow for a moment.
        m_progress = 0.0;
        m_fade->setDuration(duration);
        m_fade->start();
    }
    [[nodiscard]] bool expanded() const { return m_expanded; }
    // The 48 beyond the title covers the 24 arrow and the 8 gap kept in paintContent, and leaves
    // 16 spare.
    [[nodiscard]] QSize sizeHint() const override { return {QFontMetrics(titleFont()).horizontalAdvance(m_title) + 48, 40}; }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = design::palette().primaryText;
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Painter coordinates are not mirrored, so the side is chosen here: at a width of 300 the
        // arrow starts at 276 left to right and at 0 right to left.
        const QRectF arrow(rtl ? 0 : width() - kArrow, (height() - kArrow) / 2.0, kArrow, kArrow);
        painter.setFont(titleFont());
        painter.setPen(colour);
        // Keeps 32 free on the arrow's side, so a long title is not drawn under it.
        const QRect text = rect().adjusted(rtl ? kArrow + 8 : 0, 0, rtl ? 0 : -(kArrow + 8), 0);
        // Without AlignAbsolute the painter mirrors the alignment itself: the title sits at the start.
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, m_title);
        // The arrow of the new state fades in over the one of the old.
        const QString now = m_expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down");
        const QString before = m_expanded ? QStringLiteral("keyboard_arrow_down") : QStringLiteral("keyboard_arrow_up");
        // A quarter of the way through, the old arrow is drawn at 0.75 and the new one at 0.25.
        if (m_progress < 1.0) {
            painter.setOpacity(1.0 - m_progress);
            app_icons::paint(painter, arrow, before, colour);
        }
        painter.setOpacity(m_progress);
        app_icons::paint(painter, arrow, now, colour);
        // The painter belongs to the caller, so the opacity is put back for whatever is drawn
        // afterwards.
        painter.setOpacity(1.0);
    }

private:
    static constexpr int kFadeMs = 200;
    static constexpr int kArrow = 24;
    [[nodiscard]] static QFont titleFont() { return design::font(design::theme().text.labelLarge); }
    QString m_title;
    bool m_expanded = false;
    // Starts at the end of the fade, so the first paint shows the current arrow alone.
    double m_progress = 1.0;
    QVariantAnimation* m_fade;
};

// The thin ring round the photo: the on-surface colour at 25 %.
class PhotoRing final : public QWidget {
public:
    // The ring lies over the entire photo; letting the mouse through keeps it from taking clicks
    // meant for what is below.
    explicit PhotoRing(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colors::withOpacity(design::theme().scheme.onSurface, 0.25), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The pen is 1.5 wide and reaches 0.75 outwards from the line, so an inset of 1 keeps the
        // ring inside the widget.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

// A chip of a text list: the text on a small glass panel, a red cancel mark at its top right.
class ListChip final : public QWidget {
public:
    // The chip holds no list data: it shows its text and calls `remove` on a tap. The chip
    // disappears when the page rebuilds the list, not by its own doing.
    ListChip(const QString& text, const QString& removeName, std::function<void()> remove, QWidget* parent)
        : QWidget(parent) {
        auto* label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        label->setFont(design::font(DesignContext::instance().theme().text.bodyMedium));
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, DesignContext::instance().theme().scheme.onSurface);
        label->setPalette(colours);
        label->setAccessibleName(text);
        glass_panel::Options panel;
        panel.padding = QMargins(12, 8, 12, 8);
        panel.borderRadius = 14;
        panel.role = ZeltoSurfaceRole::denseContent;
        auto* box = glass_panel::glassPanel(label, panel, this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 8, 8, 0);  // room for the cancel mark over the corner
        layout->addWidget(box);
        // The mark is a direct child outside the layout, so that it can overlap the corner of the
        // panel; resizeEvent gives it its place.
        m_cancel = new CancelMark(this);
        m_cancel->setAccessibleName(removeName);
        QObject::connect(m_cancel, &TapControl::tapped, this, [remove = std::move(remove)] { remove(); });
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Uses absolute coordinates, which do not follow the layout direction, so the
        // right-to-left case is written out. The position depends on the width and has to be set
        // again on each resize.
        m_cancel->move(rtl ? 0 : width() - m_cancel->width(), 0);
        m_cancel->raise();
    }

private:
    class CancelMark final : public TapControl {
    public:
        explicit CancelMark(QWidget* parent) : TapControl(parent) {
            setFixedSize(18, 18);
            setFocusPolicy(Qt::StrongFocus);
            setFocusRingRadius(9);
            setCursor(Qt::PointingHandCursor);
        }

    protected:
        void paintContent(QPainter& painter) override {
            painter.setRenderHint(QPainter::Antialiasing);
            app_icons::paint(painter, QRectF(rect()), u"cancel", design::theme().scheme.error);
        }
    };
    CancelMark* m_cancel;
};

// A multi-line glass field: the glass field's fill and state border round a plain text of `minLines`
// that grows to `maxLines` (then scrolls), at most `maxLength` characters (0: no limit), its message below.
// A plain text edit whose room inside the fill can be set from outside: its placeholder keeps that room on
// both sides, where a document margin is not kept at the end of a right-to-left placeholder.
class AreaEdit final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    using QAbstractScrollArea::setViewportMargins;
};

// The widget paints fill and border itself, behind an editor made transparent for that purpose,
// and fixes the editor's height from its line count. Validation stays outside: the page decides on
// a message and hands it to setError.
class GlassArea final : public QWidget {
public:
    GlassArea(const QString& hint, int minLines, int maxLines, int maxLength, QWidget* parent)
        : QWidget(parent), m_hint(hint), m_minLines(minLines), m_maxLines(maxLines), m_maxLength(maxLength) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        m_edit = new AreaEdit(this);
        m_edit->setFrameShape(QFrame::NoFrame);
        m_edit->setPlaceholderText(hint);
        m_edit->setAccessibleName(hint);
        // Tab moves on to the next field instead of putting a tab character into the text.
        m_edit->setTabChangesFocus(true);
        m_edit->viewport()->setAutoFillBackground(false);
        m_edit->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; border: none; }"));
        // Focus goes to the inner editor while the border is painted by this widget, so the
        // editor's focus events have to be watched from here.
        m_edit->installEventFilter(this);
        column->addWidget(m_edit);
        m_error = new QLabel(this);
        m_error->setTextFormat(Qt::PlainText);
        m_error->setWordWrap(true);
        m_error->hide();
        column->addWidget(m_error);
        connect(m_edit, &QPlainTextEdit::textChanged, this, [this] {
            // Cuts typed, pasted and assistant-written text alike. setPlainText emits textChanged
            // again from inside this handler; the nested run finds the length at the limit and
            // goes straight to fit, so it ends after one round.
            if (m_maxLength > 0 && m_edit->toPlainText().size() > m_maxLength) {
                QTextCursor cursor = m_edit->textCursor();
                m_edit->setPlainText(m_edit->toPlainText().left(m_maxLength));
                // setPlainText puts the cursor at the start; it is moved to the end so that typing
                // goes on behind the kept text.
                cursor.movePosition(QTextCursor::End);
                m_edit->setTextCursor(cursor);
            }
            fit();
        });
        restyle();
        connect(&DesignContext::instance(), &DesignContext::changed, this, &GlassArea::restyle);
    }
    [[nodiscard]] QPlainTextEdit* edit() const { return m_edit; }
    [[nodiscard]] QString text() const { return m_edit->toPlainText(); }
    void setText(const QString& text) {
        // Setting the same text again would send the cursor to the start and clear the undo
        // history, and refresh calls this even while the user is typing here.
        if (m_edit->toPlainText() != text) {
            m_edit->setPlainText(text);
        }
    }
    void setError(const QString& error) {
        m_message = error;
        m_error->setText(error);
        // An empty message hides the label, which gives its row in the column back. The border
        // colour depends on the message too, hence the update below.
        m_error->setVisible(!error.isEmpty());
        // The message also becomes the editor's description, so a screen reader can give it
        // together with the field.
        m_edit->setAccessibleDescription(error);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto border = m_decoration.borderFor(isEnabled(), m_edit->hasFocus(), !m_message.isEmpty());
        // The decoration may offer no border for a state; the fill is then drawn without an
        // outline and with a radius of 16.
        const double radius = border ? border->radius : 16.0;
        painter.setBrush(m_decoration.fill);
        painter.setPen(border ? QPen(border->side, border->width) : QPen(Qt::NoPen));
        // Drawn round the editor alone, so the message below stays outside the fill. The
        // half-pixel inset lets a one-pixel line fall on whole pixels.
        painter.drawRoundedRect(QRectF(m_edit->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
            update();
        }
        // Focus events are only observed here; passing them on leaves the editor's own handling as
        // it was.
        return QWidget::eventFilter(watched, event);
    }

private:
    // Runs once in the constructor and again on each design change. Font and inset both enter the
    // height, so fit has to come after them.
    void restyle() {
        const AppTheme& theme = design::theme();
        m_decoration = glassInputDecoration(theme.scheme, 1.0, m_hint);
        TextStyle style = GlassFormStyle::textStyle(theme.scheme, 1.0);
        style.family = theme.text.bodyMedium.family;
        m_edit->setFont(design::font(style));
        QPalette palette = m_edit->palette();
        palette.setColor(QPalette::Text, style.color);
        palette.setColor(QPalette::PlaceholderText, m_decoration.hintStyle.color);
        palette.setColor(QPalette::Base, Qt::transparent);
        m_edit->setPalette(palette);
        // The room inside the fill: the viewport's margins, then a small document margin.
        m_inset = m_decoration.contentPadding - 4;
        // The inset is shared between the two margins so that they always add up to m_inset: an
        // inset of 14 gives 10 outside and 4 in the document. An inset below 4 leaves nothing
        // outside and goes to the document whole.
        const int outer = std::max(0, int(std::lround(m_inset - kDocumentMargin)));
        m_edit->setViewportMargins(outer, outer, outer, outer);
        m_edit->document()->setDocumentMargin(m_inset - outer);
        TextStyle error = m_decoration.errorStyle;
        m_error->setFont(design::font(error));
        QPalette errorPalette = m_error->palette();
        errorPalette.setColor(QPalette::WindowText, error.color);
        m_error->setPalette(errorPalette);
        fit();
        update();
    }
    // As tall as its lines, between the least and the most it shows.
    void fit() {
        // Taken from the editor's present font, so a theme with another text size changes the
        // height as well.
        const double line = QFontMetricsF(m_edit->font()).lineSpacing();
        int lines = 0;
        for (QTextBlock block = m_edit->document()->begin(); block.isValid(); block = block.next()) {
            // A paragraph counts with its wrapped lines, and with at least one even when it is
            // empty or not yet laid out; an empty field therefore has one line.
            lines += std::max(1, block.layout() != nullptr ? block.layout()->lineCount() : 1);
        }
        // With limits of 3 and 5, one line is shown as three, and seven lines as five, the rest
        // being reached by scrolling.
        const int shown = std::clamp(lines, m_minLines, m_maxLines);
        // For three lines of 20 and an inset of 14 this is 60 + 28 + 2 = 90. The rounding up and
        // the extra 2 keep the last line from being cut and a scroll bar from appearing too early.
        m_edit->setFixedHeight(static_cast<int>(std::ceil(shown * line + 2 * m_inset)) + 2);
    }

    QString m_hint;
    int m_minLines;
    int m_maxLines;
    int m_maxLength;
    QString m_message;
    GlassInputDecoration m_decoration;
    static constexpr double kDocumentMargin = 4.0;
    double m_inset = 0;
    AreaEdit* m_edit;
    QLabel* m_error;
};

// The AI writing help of a text of several lines, offered while the configuration switches it on: the
// button under the field opens the assistant's panel below it, and the text taken from it replaces the
// field's. `subject` says what the assistant writes.
QWidget* withWritingHelp(GlassArea* area, const QString& subject, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // The area was created on the form; it moves into the holder so that field, button and panel
    // form one unit in the page's column.
    area->setParent(holder);
    column->addWidget(area);
    auto* button = new KivoIconButton(QStringLiteral("auto_awesome"), pick("Write Here", "اكتب هنا"), 36, 20, holder);
    // Derived from the area's name, so the area has to be named before it is passed in.
    button->setObjectName(area->objectName() + QStringLiteral("_ai"));
    column->addWidget(button, 0, Qt::AlignTrailing);
    // The panel keeps its callbacks and may call them after the field has gone; the guarded
    // pointer then gives an empty text, or drops the new one.
    QPointer<GlassArea> target(area);
    QObject::connect(button, &TapControl::tapped, holder, [holder, column, target, subject] {
        // One panel per field: while one is open under this holder, further taps do nothing. Each
        // holder is searched on its own, so the two fields with writing help can both have a panel
        // open.
        if (holder->findChild<AiWritingPanel*>() != nullptr) {
            return;
        }
        auto* panel = AiWritingPanel::forText(
            QStringLiteral("Write ") + subject + QStringLiteral(" for a real-estate agent's profile."),
            [target] { return target ? target->text() : QString(); },
            [target](const QString& text) {
                if (target) {
                    target->setText(text);
                }
            },
            {}, holder);
        // Added at the end of the column, which places the panel below the button.
        column->addWidget(panel);
    });
    reactive::observe(button, [button] { button->setVisible(main::appConfigurationStore().chatGPTStatus()); });
    return holder;
}

// The gallery, then "Are you sure want to perform this action?": "Ok" takes the picked photo, "No" drops
// the chosen one (also one taken before).
QCoro::Task<void> pickPhoto(QPointer<ProfileEditScreen> self) {
    // The page may be closed while the gallery or the question is open, so `self` is a guarded
    // pointer and is tested again after each wait before it is used.
    auto* picker = platform_services::get<platform::ImagePicker>();
    if (picker == nullptr || !self) {
        co_return;
    }
    QCoro::Task<std::optional<QString>> picking = picker->pickImage(platform::ImageSource::gallery);
    const std::optional<QString> path = co_await std::move(picking);
    // Leaving the gallery without a picture changes nothing, unlike "No" to the question that
    // follows, which also clears an earlier choice.
    if (!self || !path || path->isEmpty()) {
        co_return;
    }
    ConfirmQuestion question{pick("Are you sure want to perform this action?", "هل أنت متأكد من تنفيذ هذا الإجراء؟"),
                             QString(),
                             pick("Ok", "حسنًا"),
                             pick("No", "لا"),
                             QStringLiteral("profile_photo_confirm"),
                             QStringLiteral("confirm_yes"),
                             QStringLiteral("confirm_no")};
    QCoro::Task<bool> asking = confirm_dialog::ask(self, std::move(question));
    const bool accepted = co_await std::move(asking);
    if (!self) {
        co_return;
    }
    // Without a chosen photo, refreshPhoto falls back to the profile image in the store.
    self->state().setPhoto(accepted ? path : std::nullopt);
}

}  // namespace

// The order matters: the widgets are built first, then the page subscribes to the state, fills and
// scales the form, and only then opens the state. Opening may report changes at once, and refresh
// touches nearly all of the widgets made here.
ProfileEditScreen::ProfileEditScreen(ProfileEditState::Collaborators collaborators, QWidget* parent)
    : QWidget(parent), m_state(withClose(std::move(collaborators), this)) {
    setObjectName(QStringLiteral("profile_edit_screen"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    setAccessibleName(pick("Edit profile", "تعديل الملف الشخصي"));

    m_form = new QWidget();
    auto* column = new QVBoxLayout(m_form);
    m_formColumn = column;
    column->setContentsMargins(16, 14, 16, 20);
    column->setSpacing(10);
    // The three multi-line texts are made through this helper, which registers them by field so
    // that refresh can find them. A maxLength of 0 sets no limit.
    const auto addArea = [&](ProfileField which, const QString& hint, const char* name, int minLines, int maxLines,
                             int maxLength) -> GlassArea* {
        auto* area = new GlassArea(hint, minLines, maxLines, maxLength, m_form);
        area->setObjectName(QString::fromLatin1(name));
        m_areas.insert(which, area);
        connect(area->edit(), &QPlainTextEdit::textChanged, this, [this, which, area] {
            // textChanged also fires when refresh sets the text. Equal texts mean that nothing was
            // typed, and skipping them keeps a freshly loaded form from being validated before the
            // user has touched it.
            if (m_state.text(which) == area->text()) {
                return;  // drawn from the state, not typed
            }
            // The state is written first; a refresh set off by this then finds both texts equal
            // and leaves the cursor alone.
            m_state.setText(which, area->text());
            area->setError(ProfileEditState::fieldError(which, area->text(), DesignContext::instance().languageCode()));
        });
        return area;
    };
    const auto addField = [&](ProfileField which, const QString& hint, const char* name) {
        auto* field = new GlassTextField(QString(), hint, 1.0, m_form);
        field->setObjectName(QString::fromLatin1(name));
        field->lineEdit()->setAccessibleName(hint);
        m_fields.insert(which, field);
        // textEdited reports the user's typing but not setText, so the single-line fields need no
        // comparison like the one for the areas.
        connect(field->lineEdit(), &QLineEdit::textEdited, this, [this, which, field](const QString& text) {
            m_state.setText(which, text);
            field->setError(
                ProfileEditState::fieldError(which, text, DesignContext::instance().languageCode()));
        });
        return field;
    };
    // The photo: a 96 circle with a thin ring on a round glass panel, the edit badge at its lower right.
    m_photoHolder = new QWidget(m_form);
    m_photoHolder->setFixedSize(kPhotoSize, kPhotoSize);
    m_photoRing = new PhotoRing(m_photoHolder);
    m_photoRing->setGeometry(0, 0, kPhotoSize, kPhotoSize);
    auto* badge = new EditBadge(m_photoHolder);
    badge->setAccessibleName(pick("Edit photo", "تعديل الصورة"));
    // The lower right corner: at a side of 96 and a badge of 30 this is 66, 66. applyScale repeats
    // the sum for other sizes.
    badge->move(kPhotoSize - badge->width(), kPhotoSize - badge->height());
    connect(badge, &TapControl::tapped, this, [this] { start(pickPhoto(QPointer<ProfileEditScreen>(this))); });
    m_photoBadge = badge;
    glass_panel::Options photoPanel;
    photoPanel.padding = QMargins(4, 4, 4, 4);
    photoPanel.borderRadius = 999;
    photoPanel.role = ZeltoSurfaceRole::chrome;
    column->addWidget(glass_panel::glassPanel(m_photoHolder, photoPanel), 0, Qt::AlignHCenter);

    GlassTextField* first =
        addField(ProfileField::firstName, pick("First Name", "الاسم الأول"), "profile_first_name");
    first->setLeadingIcon(QStringLiteral("person"));
    column->addWidget(first);
    GlassTextField* last = addField(ProfileField::lastName, pick("Last Name", "اسم العائلة"), "profile_last_name");
    last->setLeadingIcon(QStringLiteral("badge"));
    column->addWidget(last);
    GlassTextField* user = addField(ProfileField::userName, pick("User Name", "اسم المستخدم"), "profile_user_name");
    user->setLeadingIcon(QStringLiteral("alternate_email"));
    column->addWidget(user);
    GlassTextField* mail =
        addField(ProfileField::email, pick("Email Address", "عنوان البريد الإلكتروني"), "profile_email");
    mail->setLeadingIcon(QStringLiteral("mail_outline"));
    column->addWidget(mail);
    // The verification chip at the end of the line, on a glass panel of radius 14.
    m_verify = new KivoTextButton(QString(), m_form);
    m_verify->setObjectName(QStringLiteral("profile_verify_email"));
    connect(m_verify, &TapControl::tapped, this, [this] { start(m_state.verifyEmail()); });
    // Enter goes on to the phone number and skips the chip, since it starts the check itself,
    // though not for an empty address. The number field is created further down, so it is looked
    // up when the key is pressed.
    connect(mail->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        m_fields.value(ProfileField::contactNumber)->lineEdit()->setFocus(Qt::TabFocusReason);
        if (!m_state.text(ProfileField::email).isEmpty()) {
            start(m_state.verifyEmail());
        }
    });
    glass_panel::Options chipPanel;
    chipPanel.padding = QMargins(6, 2, 6, 2);
    chipPanel.borderRadius = 14;
    chipPanel.role = ZeltoSurfaceRole::denseContent;
    m_chipPanel = glass_panel::glassPanel(m_verify, chipPanel);
    column->addWidget(m_chipPanel, 0, Qt::AlignTrailing);

    // The phone prefix (the phone country's code, picked from the country sheet) and the number.
    auto* phoneRow = new QHBoxLayout();
    m_phoneCode = new KivoTextButton(QString(), m_form);
    m_phoneCode->setObjectName(QStringLiteral("profile_phone_code"));
    m_phoneCode->setLayoutDirection(Qt::LeftToRight);  // "+971" reads left to right in both languages
    connect(m_phoneCode, &TapControl::tapped, this, [this] {
        // The country sheet calls back later, possibly after this page has closed, hence the
        // guarded pointer instead of `this`.
        QPointer<ProfileEditScreen> self(this);
        SignInScreen::showCountrySheet(this, [self](const phone_countries::Country& country) {
            if (self) {
                // The code is passed on as digits, without the "+"; refresh adds the sign for
                // display.
                self->m_state.setPhoneCode(country.callingCode);
            }
        });
    });
    glass_panel::Options prefixPanel;
    prefixPanel.padding = QMargins(6, 6, 6, 6);
    prefixPanel.borderRadius = 18;
    prefixPanel.role = ZeltoSurfaceRole::input;
    phoneRow->addWidget(glass_panel::glassPanel(m_phoneCode, prefixPanel), 0, Qt::AlignVCenter);
    GlassTextField* contact =
        addField(ProfileField::contactNumber, pick("Contact Number", "رقم التواصل"), "profile_contact");
    contact->setLeadingIcon(QStringLiteral("phone"));
    contact->lineEdit()->setMaxLength(ProfileEditState::kContactMaxLength);
    phoneRow->addWidget(contact, 1);
    column->addLayout(phoneRow);
    // The keyboard's "next": first name, last name, user name, e-mail (whose own submit is above).
    const std::pair<GlassTextField*, GlassTextField*> chain[] = {{first, last}, {last, user}, {user, mail}};
    // Each lambda copies the target's pointer into `next`, because the loop's own variables are
    // gone by the time a key is pressed.
    for (const auto& [from, to] : chain) {
        connect(from->lineEdit(), &QLineEdit::returnPressed, this,
                [next = to] { next->lineEdit()->setFocus(Qt::TabFocusReason); });
    }
    column->addWidget(
        addField(ProfileField::designation, pick("Designation", "المسمى الوظيفي"), "profile_designation"));

    const auto picker = [&](const QString& label, const char* name) {
        auto* box = new GlassComboBox(1.0, m_form);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(label);
        box->setPlaceholderText(label);
        return box;
    };
    auto* places = new QHBoxLayout();
    m_country = picker(pick("Select Country", "اختر الدولة"), "profile_country");
    m_stateBox = picker(pick("Select State", "اختر الولاية"), "profile_state");
    m_city = picker(pick("Select City", "اختر المدينة"), "profile_city");
    places->setSpacing(0);
    places->addWidget(m_country, 1);
    // The 10-wide gap stands only beside a shown state picker.
    m_stateGap = new QWidget(m_form);
    m_stateGap->setFixedWidth(10);
    places->addWidget(m_stateGap);
    places->addWidget(m_stateBox, 1);
    column->addLayout(places);
    column->addWidget(m_city);
    // `activated` is sent for a choice by the user and not for one made in code, so filling the
    // lists in refresh does not count as a new pick. Country and state picks are tasks, while the
    // city pick is a plain call.
    connect(m_country, &QComboBox::activated, this,
            [this](int index) { start(m_state.pickCountry(m_country->itemData(index).toLongLong())); });
    connect(m_stateBox, &QComboBox::activated, this,
            [this](int index) { start(m_state.pickState(m_stateBox->itemData(index).toLongLong())); });
    connect(m_city, &QComboBox::activated, this,
            [this](int index) { m_state.pickCity(m_city->itemData(index).toLongLong()); });
    column->addWidget(addArea(ProfileField::address, pick("Enter Address", "أدخل العنوان"), "profile_address", 3, 5, 0));

    // Agents: "Select County", collapsed at first, opening onto a checkbox row for every zone.
    auto* zoneContent = new QWidget(m_form);
    m_zoneColumn = new QVBoxLayout(zoneContent);
    m_zoneColumn->setContentsMargins(0, 0, 0, 0);
    m_zoneToggle = new ZoneToggle(pick("Select County", "اختر المنطقة"), zoneContent);
    // Whether the section is open is kept by the page and not by the state, so no change notice
    // comes and refresh is called by hand.
    connect(m_zoneToggle, &TapControl::tapped, this, [this] {
        m_zonesExpanded = !m_zonesExpanded;
        refresh();
    });
    // The toggle must stay the first item of this column: refresh clears everything from the
    // second item on.
    m_zoneColumn->addWidget(m_zoneToggle);
    glass_panel::Options zonePanel;
    zonePanel.padding = QMargins(12, 8, 12, 8);
    zonePanel.borderRadius = 18;
    m_zones = glass_panel::glassPanel(zoneContent, zonePanel, m_form);
    column->addWidget(m_zones);

    column->addWidget(listSection(ProfileEditState::TextList::languages,
                                  pick("Known Languages", "اللغات المعروفة"),
                                  pick("Add Known Language", "إضافة لغة معروفة")));
    column->addWidget(listSection(ProfileEditState::TextList::skills,
                                  pick("Essential Skills", "المهارات الأساسية"),
                                  pick("Add Essential Skill", "إضافة مهارة أساسية")));
    // The limit of 120 stands twice, once for the field and once in the request to the assistant.
    // If they differ, a longer suggestion is cut when it reaches the field.
    column->addWidget(withWritingHelp(
        addArea(ProfileField::whyChooseMe,
                pick("Write short line about, Why Choose Me?", "اكتب سطرًا قصيرًا يوضح لماذا يختارك العملاء؟"),
                "profile_why", 2, 3, 120),
        QStringLiteral("one short line (at most 120 characters) on why clients should choose the agent"), m_form));
    column->addWidget(withWritingHelp(addArea(ProfileField::about, pick("About you", "نبذة عنك"), "profile_about", 3, 5, 0),
                                      QStringLiteral("a short about text"), m_form));
    column->addWidget(
        listSection(ProfileEditState::TextList::reasons,
                    pick("Reasons to choose your Deal Request", "أسباب اختيار طلب الصفقة العقارية الخاص بك"),
                    pick("Add Reasons", "إضافة أسباب")));

    m_save = new ZeltoLiquidButton(pick("Save Changes", "حفظ التغييرات"), m_form);
    m_save->setObjectName(QStringLiteral("profile_save"));
    m_save->setFill(QColor(0xFFFF5A1F));
    m_save->setRequestedHeight(44);
    // The button takes a future and not a coroutine, so the task is converted. The save works on
    // m_state, which belongs to this page.
    m_save->setAction([this] { return access_tasks::toFuture(saveForm(&m_state)); });
    glass_panel::Options savePanel;
    savePanel.padding = QMargins(6, 6, 6, 6);
    savePanel.borderRadius = 22;
    m_savePanel = glass_panel::glassPanel(m_save, savePanel);
    column->addWidget(m_savePanel);
    m_bottomGap = new QWidget(m_form);
    m_bottomGap->setFixedHeight(18);
    column->addWidget(m_bottomGap);
    column->addStretch(1);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->setWidget(m_form);
    // Has to come after setWidget, which switches the background fill of its widget on. Form and
    // viewport both stay unfilled so that the scaffold's background shows through.
    m_form->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    GlobalGlassScaffold::Options options;
    options.title = pick("Edit profile", "تعديل الملف الشخصي");
    options.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    options.onReload = [this] { start(m_state.loadDetail()); };
    options.body = scroll;
    options.maxWidth = 720;
    // The form's own side padding is the page's whole inset.
    options.bodySideInset = 0;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new GlobalGlassScaffold(options, this);
    layout->addWidget(m_scaffold);

    m_loader = new LoaderWidget(this);
    // Disabling the whole form keeps the user from typing into fields that a running load may
    // overwrite. The loader is raised because it lies over the scaffold as a sibling, outside the
    // layout.
    reactive::observe(this, [this] {
        const bool busy = main::appStore().isLoading();
        m_loader->setVisible(busy);
        m_form->setEnabled(!busy);
        if (busy) {
            m_loader->raise();
        }
    });
    // Subscribed before open() is started below, so that changes reported during the opening
    // already reach the form.
    m_subscription = m_state.onChanged([this] { refresh(); });
    // The colours set in refresh follow a live theme switch.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ProfileEditScreen::refresh);
    refresh();
    // Follows refresh and has the last word on sizes: it replaces the fixed values given above,
    // including the photo just made.
    applyScale();
    start(m_state.open());
    AppNavigator::logScreenTexts(this, QStringLiteral("Edit profile"));
}

void ProfileEditScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The loader is in no layout and would keep its old size without this.
    m_loader->setGeometry(rect());
    m_bottomGap->setFixedHeight(AuthResponsive::isWide(this) ? 24 : 18);
    applyScale();
}

int ProfileEditScreen::photoSize() const {
    return int(std::lround(kPhotoSize * m_scale));
}

void ProfileEditScreen::applyScale() {
    // Measured on the whole window and not on the page, so the page can change size without a new
    // scale.
    const double scale = glass_form::decorationScale(QSizeF(window()->size()));
    // Resizing sends many events, and the same scale needs no rework. m_scaled lets the first call
    // through even if the scale equals the starting value of m_scale.
    if (m_scaled && qFuzzyCompare(scale, m_scale)) {
        return;
    }
    m_scaled = true;
    m_scale = scale;
    const auto scaled = [scale](double value) { return int(std::lround(value * scale)); };
    // The app bar 16 from the sides and 8 from the top; the form begins 14 below the bar's top edge
    // plus its height, so 6 below the bar.
    m_scaffold->setHeaderInsets(QMargins(scaled(16), scaled(8), scaled(16), 0));
    // Both parts are rounded before the subtraction, in the same way as the header's inset above,
    // so the two stay in step: at a scale of 1.5 this is 21 - 12 = 9.
    m_formColumn->setContentsMargins(scaled(16), scaled(14) - scaled(8), scaled(16), scaled(20));
    const int side = photoSize();
    m_photoHolder->setFixedSize(side, side);
    m_photoRing->setGeometry(0, 0, side, side);
    // The badge keeps its own size and only moves: at a scale of 1.25 the side is 120 and the
    // badge goes to 90, 90.
    m_photoBadge->move(side - m_photoBadge->width(), side - m_photoBadge->height());
    m_chipPanel->setRadius(14 * scale);
    m_savePanel->setRadius(22 * scale);
    m_save->setRequestedHeight(44 * scale);
    delete m_photo;  // drawn again at the new size
    // Cleared because refreshPhoto reads the pointer, and an address that has not changed would
    // otherwise end it early.
    m_photo = nullptr;
    refreshPhoto();
}

void ProfileEditScreen::refreshPhoto() {
    // A photo picked on this page comes before the stored one.
    const QString address = m_state.photoPath().value_or(main::appStore().userProfileImage());
    // refresh runs on each change of the state, and this test keeps the picture from being loaded
    // anew with every typed letter.
    if (m_photo != nullptr && m_photo->address() == address) {
        return;
    }
    // The pointer is null on the first run and after applyScale; deleting null does nothing.
    delete m_photo;
    CachedImageWidget::Options options;
    options.height = photoSize();
    options.width = photoSize();
    options.fit = ImageFit::cover;
    options.circle = true;
    options.radius = 999;
    m_photo = new CachedImageWidget(address, options, m_photoHolder);
    m_photo->setObjectName(QStringLiteral("profile_photo"));
    m_photo->setGeometry(0, 0, photoSize(), photoSize());
    // A child added to a parent that is already visible stays hidden until it is shown.
    m_photo->show();
    // The new picture is on top of its siblings, so ring and badge are lifted again, the badge
    // last because it overlaps the ring.
    m_photoRing->raise();
    m_photoBadge->raise();
}

// Builds the fixed parts of a section: title, empty chip row and add button. The chips come from
// refreshList, which finds the row through m_listChips, so all three sections must exist before
// the first refresh.
QWidget* ProfileEditScreen::listSection(ProfileEditState::TextList list, const QString& label,
                                        const QString& addLabel) {
    auto* section = new QWidget(m_form);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(sectionLabel(label, section));
    auto* chips = new QWidget(section);
    auth_layouts::wrap(chips, 8, 8)->setContentsMargins(0, 0, 0, 0);
    m_listChips.insert(static_cast<int>(list), chips);
    column->addWidget(chips);
    auto* add = new KivoTextButton(addLabel, section);
    add->setColor(DesignContext::instance().theme().palette.primaryText);
    const AddItemComponent::Kind kind =
        list == ProfileEditState::TextList::languages ? AddItemComponent::Kind::knownLanguage
        : list == ProfileEditState::TextList::skills  ? AddItemComponent::Kind::skill
                                                      : AddItemComponent::Kind::reason;
    connect(add, &TapControl::tapped, this, [this, list, kind] {
        // No value means the dialog was left without an entry. The new text goes to the state
        // alone; the chip appears through the refresh that follows its change notice.
        if (const std::optional<QString> text = showAddItemDialog(this, kind)) {
            m_state.addTo(list, *text);
        }
    });
    column->addWidget(add, 0, Qt::AlignLeft);
    return section;
}

void ProfileEditScreen::refreshList(ProfileEditState::TextList list) {
    QWidget* chips = m_listChips.value(static_cast<int>(list));
    QLayout* row = chips->layout();
    // Each takeAt shortens the row, so index 0 is asked for until nothing is left. Deleting a
    // layout item does not delete its widget, hence the two separate steps.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The call may come from a tap on one of these very chips; destroying it at once would
            // pull the object away from under its running signal.
            widget->deleteLater();
        }
        delete item;
    }
    const QStringList& items = list == ProfileEditState::TextList::languages ? m_state.languages()
                               : list == ProfileEditState::TextList::skills  ? m_state.skills()
                                                                             : m_state.reasons();
    for (const QString& item : items) {
        // The chip passes its text and not its position, so it stays right even when other entries
        // have moved in the meantime.
        row->addWidget(new ListChip(
            item, pick("Remove", "إزالة") + u' ' + item, [this, list, item] { m_state.removeFrom(list, item); }, chips));
    }
}

void ProfileEditScreen::fillPicker(GlassComboBox* picker, const QList<QPair<qint64, QString>>& entries,
                                   qint64 selected) {
    // Clearing and filling would otherwise send index changes that look like choices; the block
    // ends with the function.
    const QSignalBlocker block(picker);
    picker->clear();
    for (const auto& [id, name] : entries) {
        picker->addItem(name, id);
    }
    // An id that is not in the list gives -1, which selects nothing, lets the placeholder show and
    // sets off the message below. An empty list ends the same way.
    picker->setCurrentIndex(picker->findData(selected));
    picker->setError(picker->currentIndex() < 0 ? pick("This field is required", "هذا الحقل مطلوب")
                                                : QString());
}

// Brings the whole form in line with the state, whatever has changed. It runs for change notices,
// design changes and the zone toggle, so each step has to bear being repeated with the same
// values.
void ProfileEditScreen::refresh() {
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it) {
        // Setting a line edit moves its cursor to the end, which would disturb typing in the
        // middle of a word.
        if (it.value()->text() != m_state.text(it.key())) {
            it.value()->setText(m_state.text(it.key()));
        }
    }
    for (auto it = m_areas.cbegin(); it != m_areas.cend(); ++it) {
        // The cast holds because addArea, which puts nothing but a GlassArea into this map, is
        // where its entries come from.
        static_cast<GlassArea*>(it.value())->setText(m_state.text(it.key()));
    }
    refreshPhoto();
    // "+" and the code (never doubled), with a drop-down arrow.
    QString code = m_state.phoneCode();
    // Both "971" and "+971" are shown as "+971".
    if (!code.startsWith(u'+')) {
        code.prepend(u'+');
    }
    m_phoneCode->setLabel(code + QStringLiteral(" \u25BE"));
    m_phoneCode->setColor(DesignContext::instance().theme().scheme.onSurface);
    m_phoneCode->setAccessibleName(code);
    const AppTheme& theme = DesignContext::instance().theme();
    const bool verified = m_state.emailVerified();
    m_verify->setLabel(verified ? pick("Verified", "تم التحقق") : pick("Verify Email", "تحقق من البريد الإلكتروني"));
    m_verify->setIcon(verified ? QStringLiteral("verified") : QStringLiteral("refresh"));
    m_verify->setColor(verified ? theme.palette.successText : theme.palette.textPrimary);

    QList<QPair<qint64, QString>> countries;
    for (const CountryListResponse& c : m_state.countries()) {
        // An entry without an id gets 0 and one without a name an empty text, so the picker still
        // lists it.
        countries.append({c.id.value_or(0), c.name.value_or(QString())});
    }
    fillPicker(m_country, countries, m_state.countryId());
    QList<QPair<qint64, QString>> states;
    for (const StateListResponse& s : m_state.states()) {
        states.append({s.id.value_or(0), s.name.value_or(QString())});
    }
    fillPicker(m_stateBox, states, m_state.stateId());
    // A country without states shows no empty picker, and the country then takes the full row. The
    // city picker below is treated alike.
    m_stateBox->setVisible(!states.isEmpty());
    m_stateGap->setVisible(!states.isEmpty());
    QList<QPair<qint64, QString>> cities;
    for (const CityListResponse& c : m_state.cities()) {
        cities.append({c.id.value_or(0), c.name.value_or(QString())});
    }
    fillPicker(m_city, cities, m_state.cityId());
    m_city->setVisible(!cities.isEmpty());

    m_zones->setVisible(m_state.isAgent());
    static_cast<ZoneToggle*>(m_zoneToggle)->setExpanded(m_zonesExpanded);
    accessibility::setChecked(m_zoneToggle, true, m_zonesExpanded);
    // Item 0 is the toggle and stays; the zone rows behind it are dropped and made anew from the
    // state.
    while (m_zoneColumn->count() > 1) {
        QLayoutItem* item = m_zoneColumn->takeAt(1);
        if (QWidget* widget = item->widget()) {
            // Deferred for the same reason as with the chips: a box may still be at work when the
            // rows are rebuilt.
            widget->deleteLater();
        }
        delete item;
    }
    for (const ZoneModel& zone : m_state.zones()) {
        auto* box = new QCheckBox(zone.name.value_or(QString()), m_zones);
        const qint64 id = zone.id.value_or(0);
        // The chosen ids are kept as text, so the number is converted before the search. The tick
        // is set before the signal is connected, so drawing a row does not count as a choice.
        box->setChecked(m_state.selectedZoneIds().contains(QString::number(id)));
        connect(box, &QCheckBox::toggled, this, [this, id](bool checked) {
            // Toggling a zone can lead to a refresh that replaces this box. Queued, the call runs
            // after the box has finished its own click, and it is dropped if the page is destroyed
            // first.
            QMetaObject::invokeMethod(
                this, [this, id, checked] { m_state.toggleZone(id, checked); }, Qt::QueuedConnection);
        });
        // The rows exist while the section is closed too, just hidden; opening it runs refresh,
        // which builds them again as visible.
        box->setVisible(m_zonesExpanded);
        m_zoneColumn->addWidget(box);
    }
    for (ProfileEditState::TextList list :
         {ProfileEditState::TextList::languages, ProfileEditState::TextList::skills,
          ProfileEditState::TextList::reasons}) {
        refreshList(list);
    }
}
