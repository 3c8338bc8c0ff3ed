// The calls screen and the in-call screen.
#include "screens/calling/calls_pages.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/scaffolds.h"
#include "platform/clipboard.h"
#include "platform/platform_services.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"

#include <QCoro/QCoroTask>
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace {

// The callback queue's band: tinted with the accent colour (read when painting), rounded 18.
class AccentBand final : public QWidget {
public:
    explicit AccentBand(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    // Outline and tint share one rounded rectangle, and the palette is read on each paint, so a
    // repaint after a theme change picks up the new accent without any stored colour.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setPen(QPen(colors::withOpacity(palette.primary, 0.30), 1));
        painter.setBrush(text_contrast::over(colors::withOpacity(palette.primary, 0.12), palette.background));
        // The one-pixel pen is centred on the path, so the rectangle is pulled in by half a pixel
        // on each side. On the widget's full rectangle, half of the outline would fall outside and
        // be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

// Builds the icon and heading row that opens a card. The row belongs to the given parent, and the
// caller still has to add it to that card's column.
QWidget* cardTitle(const QString& icon, const QString& title, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(page_text::glyph(icon, 24, row));
    // The stretch of 1 gives the heading all the spare width, so the glyph beside it stays at its
    // own size.
    layout->addWidget(page_text::label(title, page_text::Role::heading, row), 1);
    return row;
}

// A round call control's fill: the accent while highlighted, else the inset surface (read when painting).
QColor roundFill(bool highlighted) {
    // Used inside the fill callbacks of the round buttons, so the colour is worked out from the
    // current palette and state when asked for, not when the button is built.
    const KivoPalette& palette = design::palette();
    return highlighted ? palette.primary : palette.surfaceInset;
}

// A round control with its label below.
QWidget* roundControl(KivoIconButton* button, QLabel* label, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(button, 0, Qt::AlignHCenter);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    return box;
}

}  // namespace

// ---- In-call ----

InCallScreen::InCallScreen(std::unique_ptr<InCallState> state, QWidget* parent)
    : QWidget(parent), m_state(std::move(state)) {
    setObjectName(QStringLiteral("in_call_page"));
    // The page needs keyboard focus for keyPressEvent() to receive Escape and Back.
    setFocusPolicy(Qt::StrongFocus);
    auto* frame = new PageFrame(PageFrame::Options{.maxWidth = 520}, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // The back control: refused while the call is live (it hangs up instead), else it closes.
    auto* back = new ZeltoBackButton(48);
    back->setObjectName(QStringLiteral("call_back"));
    connect(back, &TapControl::tapped, this, [this] { goBack(); });
    frame->addWidget(back);
    frame->column()->setAlignment(back, Qt::AlignLeading);
    auto* card = SectionCard::panel(nullptr, 14, 28);
    card->setPadding(QMargins(24, 32, 24, 32));
    // The large round avatar: the call's icon on a round tonal fill.
    m_avatar = KivoIconButton::decoration(m_state->isQova() ? QStringLiteral("real_estate_agent") : QStringLiteral("support_agent"),
                                          112, 56, card);
    m_avatar->setObjectName(QStringLiteral("call_avatar"));
    m_avatar->setTonal(true);
    card->body()->addWidget(m_avatar, 0, Qt::AlignHCenter);
    // The three text lines start empty. refresh() fills them from the state, at the end of the
    // constructor and again on each change.
    m_label = page_text::named(page_text::label(QString(), page_text::Role::title, card, true), QStringLiteral("call_label"));
    m_label->setAlignment(Qt::AlignHCenter);
    card->addWidget(m_label);
    m_status = page_text::named(page_text::label(QString(), page_text::Role::value, card, true), QStringLiteral("call_status"));
    m_status->setAlignment(Qt::AlignHCenter);
    card->addWidget(m_status);
    m_participants = page_text::named(page_text::label(QString(), page_text::Role::secondary, card), QStringLiteral("call_participants"));
    m_participants->setAlignment(Qt::AlignHCenter);
    card->addWidget(m_participants);

    // The live and the finished controls are two separate boxes in the same card. refresh() shows
    // or hides each as a whole, so a control added to one of them needs no visibility rule of its
    // own.
    m_liveControls = new QWidget(card);
    auto* live = new QVBoxLayout(m_liveControls);
    live->setContentsMargins(0, 12, 0, 0);
    live->setSpacing(18);
    auto* row = new QHBoxLayout();
    row->setSpacing(24);
    row->addStretch(1);
    m_mute = new KivoIconButton(QStringLiteral("mic"), QStringLiteral("Mute"), 64, 28, m_liveControls);
    m_mute->setObjectName(QStringLiteral("call_mute"));
    // The fill reads the engine through this screen, so the button needs no separate highlighted
    // flag. Icon, icon colour and label are not covered by the callback; refresh() sets those.
    m_mute->setFill([this] { return roundFill(m_state->engine().muted()); });
    connect(m_mute, &TapControl::tapped, this, [this] { m_state->engine().toggleMute(); });
    m_muteLabel = page_text::label(QStringLiteral("Mute"), page_text::Role::label, m_liveControls);
    row->addWidget(roundControl(m_mute, m_muteLabel, m_liveControls));
    m_speaker = new KivoIconButton(QStringLiteral("hearing"), QStringLiteral("Speaker"), 64, 28, m_liveControls);
    m_speaker->setObjectName(QStringLiteral("call_speaker"));
    m_speaker->setFill([this] { return roundFill(m_state->engine().speakerOn()); });
    connect(m_speaker, &TapControl::tapped, this, [this] { m_state->engine().toggleSpeaker(); });
    row->addWidget(roundControl(m_speaker, page_text::label(QStringLiteral("Speaker"), page_text::Role::label, m_liveControls), m_liveControls));
    auto* addCx = new KivoIconButton(QStringLiteral("person_add"), QStringLiteral("Add CX"), 64, 28, m_liveControls);
    addCx->setObjectName(QStringLiteral("call_add_cx"));
    // Never highlighted.
    addCx->setFill([] { return roundFill(false); });
    // Two pointers are kept for this control: the button, whose icon colour refresh() sets, and
    // m_addCx, the box around button and label, which is what gets hidden. Hiding only the button
    // would leave its label standing.
    m_addCxButton = addCx;
    connect(addCx, &TapControl::tapped, this, [this] {
        QCoro::Task<std::optional<QString>> adding = m_state->addCx();
        // The result arrives later through the event loop or at once, depending on the task. With
        // this screen as context the callback is not run after the screen is gone. A message is
        // shown as a toast; an empty optional means there is nothing to say.
        QCoro::connect(std::move(adding), this, [](const std::optional<QString>& message) {
            if (message) {
                page_toast::show(*message);
            }
        });
    });
    m_addCx = roundControl(addCx, page_text::label(QStringLiteral("Add CX"), page_text::Role::label, m_liveControls), m_liveControls);
    row->addWidget(m_addCx);
    row->addStretch(1);
    live->addLayout(row);
    // Below the row, the larger red round hang-up button.
    m_hangUp = new KivoIconButton(QStringLiteral("call_end"), QStringLiteral("Hang up"), 80, 34, m_liveControls);
    m_hangUp->setObjectName(QStringLiteral("call_hang_up"));
    m_hangUp->setFill([] { return design::palette().danger; });
    connect(m_hangUp, &TapControl::tapped, this, [this] {
        // Hanging up is asynchronous and the button stays tappable meanwhile. The flag drops a
        // second tap, so hangUp() is not started twice and the page is not closed twice from here.
        if (m_hangingUp) {
            return;
        }
        // Set before hangUp() is called, because a QCoro task begins to run at the call itself and
        // may already have changed the state by the time it returns.
        m_hangingUp = true;
        QCoro::Task<void> ending = m_state->hangUp();
        // The screen can be destroyed while the hang-up is still running, for example when its
        // parent goes away. The callback therefore reaches it through a guarded pointer and does
        // nothing once that is null.
        QPointer<InCallScreen> self(this);
        QCoro::connect(std::move(ending), this, [self] {
            if (self) {
                self->m_hangingUp = false;
                self->closePage();
            }
        });
    });
    live->addWidget(m_hangUp, 0, Qt::AlignHCenter);
    card->addWidget(m_liveControls);

    m_finishedControls = new QWidget(card);
    auto* finished = new QVBoxLayout(m_finishedControls);
    finished->setContentsMargins(0, 12, 0, 0);
    finished->setSpacing(10);
    m_refresh = new ZeltoLiquidButton(QStringLiteral("Refresh callback status"), m_finishedControls);
    m_refresh->setObjectName(QStringLiteral("call_refresh_queue"));
    m_refresh->setFill(design::palette().primary);
    m_refresh->setTextColor(design::palette().onPrimary);
    m_refresh->setSyncAction([this] {
        // The task starts at the call and its handle is dropped, so nothing here waits for the
        // answer. The button is a plain synchronous action and shows no progress for it.
        QCoro::Task<void> refreshing = m_state->engine().refreshCallbackStatus();
        (void)refreshing;
    });
    finished->addWidget(m_refresh);
    auto* close = new ZeltoLiquidButton(QStringLiteral("Close"), m_finishedControls);
    close->setObjectName(QStringLiteral("call_close"));
    close->setSyncAction([this] { closePage(); });
    finished->addWidget(close);
    card->addWidget(m_finishedControls);
    frame->addWidget(card);

    connect(m_state.get(), &InCallState::changed, this, [this] { refresh(); });
    // The round controls' icon colours follow the theme.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refresh(); });
    // The first run fills the texts and picks the visible controls before the page is shown,
    // without waiting for a change from the state.
    refresh();
}

// Covers the ways out that skip closePage(), such as a parent deleting the page. After closePage()
// this is a second call, so InCallState::close() must accept being called more than once.
InCallScreen::~InCallScreen() {
    m_state->close();
}

void InCallScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // After the first frame.
    QTimer::singleShot(0, this, [this] { m_state->begin(); });
}

void InCallScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Escape and the platform's Back key take the same route as the back control. Returning
        // without the base handler keeps the event accepted, so it does not travel on to the
        // parent and close something else as well.
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InCallScreen::goBack() {
    // The state decides whether leaving is allowed. True closes the page here; false leaves it
    // open, and the state has dealt with the request in its own way.
    if (m_state->back()) {
        closePage();
    }
}

void InCallScreen::closePage() {
    // The state is closed first, before the page is taken down, so the call does not depend on
    // when the widget is really destroyed.
    m_state->close();
    // Popping is right only while this page is on top; otherwise the navigator would take away a
    // different page. Without a navigator, or when another page is current, the page deletes
    // itself.
    if (AppNavigator* navigator = AppNavigator::of(this); navigator != nullptr && navigator->currentPage() == this) {
        navigator->maybePop();
    } else {
        // Deletion is deferred because this often runs inside a tap handler of one of the page's
        // own buttons. Deleting at once would destroy the sender while it is still emitting.
        deleteLater();
    }
}

void InCallScreen::refresh() {
    // Everything visible is set again from the state and the engine, with nothing carried over
    // from the last run, so it can be called at any time and in any number.
    const WebRtcCallEngine& engine = m_state->engine();
    page_text::setText(m_label, m_state->label());
    page_text::setText(m_status, m_state->statusLine());
    const QString participants = m_state->participantsLine();
    page_text::setText(m_participants, participants);
    // Setting a text holds it at the start edge again: these stand centred under the avatar.
    for (QLabel* centred : {m_label, m_status, m_participants}) {
        centred->setAlignment(Qt::AlignCenter);
    }
    // An empty line is hidden rather than left blank, so it takes no room in the card's column.
    m_participants->setVisible(!participants.isEmpty());
    m_liveControls->setVisible(m_state->isLive());
    m_finishedControls->setVisible(m_state->isFinished());
    m_refresh->setVisible(m_state->showsRefresh());
    m_addCx->setVisible(m_state->showsAddCx());
    // The text names what a tap will do, while the icon shows the present state: a muted call
    // reads "Unmute" beside the crossed-out microphone. The same text becomes the accessible name,
    // as the button itself carries only an icon.
    const QString muteText = engine.muted() ? QStringLiteral("Unmute") : QStringLiteral("Mute");
    m_mute->setIcon(engine.muted() ? QStringLiteral("mic_off") : QStringLiteral("mic"));
    // A highlighted control carries its icon in the accent's ink, the others in the text colour.
    const KivoPalette& palette = design::palette();
    m_mute->setColor(engine.muted() ? palette.onPrimary : palette.textPrimary);
    m_addCxButton->setColor(palette.textPrimary);
    m_mute->setAccessibleName(muteText);
    page_text::setText(m_muteLabel, muteText);
    // The loudspeaker while the speaker is on, the ear while it is off.
    m_speaker->setIcon(engine.speakerOn() ? QStringLiteral("volume_up") : QStringLiteral("hearing"));
    m_speaker->setColor(engine.speakerOn() ? palette.onPrimary : palette.textPrimary);
    m_speaker->setAccessibleName(engine.speakerOn() ? QStringLiteral("Speaker on") : QStringLiteral("Speaker"));
}

// ---- Calls screen ----

CallsScreen::CallsScreen(CallEnvironment environment, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("calls_page"));
    // The default has to be filled in before the environment is moved into the state below. A
    // caller that supplies its own toast keeps it.
    if (!environment.toast) {
        environment.toast = [](const QString& text) { page_toast::show(text); };
    }
    // The state is a child of this widget, so Qt deletes it after the destructor body has run.
    // That is why the destructor can still call close() on it.
    m_state = new CallsState(std::move(environment), this);
    auto* frame = new PageFrame(PageFrame::Options{.maxWidth = 720}, this);
    PageHeader* header = frame->setHeader(QString::fromLatin1(calls_screen::kTitle));
    header->setLeading(new BackWidget());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // Checked once, while building: the banner exists only when calling is not configured at that
    // moment, and m_notice is otherwise not set here.
    if (!m_state->configured()) {
        m_notice = new WarningBanner(m_state->notConfiguredNotice(), frame->body());
        m_notice->setObjectName(QStringLiteral("calls_not_configured"));
        frame->addWidget(m_notice);
    }

    auto* queue = new AccentBand();
    queue->setObjectName(QStringLiteral("calls_queue"));
    auto* queueRow = new QHBoxLayout(queue);
    queueRow->setContentsMargins(16, 12, 12, 12);
    queueRow->setSpacing(10);
    queueRow->addWidget(page_text::glyph(QStringLiteral("schedule"), 22, queue));
    m_queueText = page_text::named(page_text::label(QString(), page_text::Role::accent, queue, true), QStringLiteral("calls_queue_text"));
    queueRow->addWidget(m_queueText, 1);
    auto* refreshQueue = new KivoIconButton(QStringLiteral("refresh"), QStringLiteral("Refresh callback status"), 36, 20, queue);
    connect(refreshQueue, &TapControl::tapped, this, [this] {
        QCoro::Task<void> loading = m_state->loadCallbackStatus();
        (void)loading;
    });
    queueRow->addWidget(refreshQueue);
    // The band is kept as a whole so refresh() can hide it together with its icon and button when
    // there is no banner text.
    m_queue = queue;
    frame->addWidget(queue);

    auto* cx = SectionCard::panel(nullptr, 10, 22);
    cx->addWidget(cardTitle(QStringLiteral("support_agent"), QStringLiteral("Customer Experience"), cx));
    cx->addWidget(page_text::label(QStringLiteral("Call the ZELTO Customer Experience team directly. If no agent is "
                                                  "available, we’ll queue you for a callback."),
                                   page_text::Role::secondary, cx, true));
    m_callCx = new ZeltoLiquidButton(QStringLiteral("Call CX Team"), cx);
    m_callCx->setObjectName(QStringLiteral("calls_call_cx"));
    m_callCx->setSyncAction([this] { callCx(); });
    cx->addWidget(m_callCx);
    frame->addWidget(cx);

    auto* qova = SectionCard::panel(nullptr, 10, 22);
    qova->addWidget(cardTitle(QStringLiteral("dialpad"), QStringLiteral("Call a Sales Manager"), qova));
    qova->addWidget(page_text::label(QStringLiteral("Enter the manager’s anonymous 4-digit code."),
                                     page_text::Role::secondary, qova, true));
    // No label of its own: the card's text says what to type.
    m_code = new GlassTextField(QString(), QStringLiteral("0000"), 1.4, qova);
    m_code->setObjectName(QStringLiteral("calls_code"));
    m_code->lineEdit()->setMaxLength(4);
    m_code->lineEdit()->setAlignment(Qt::AlignCenter);
    m_code->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // The digits-only hint merely suggests a keyboard; this validator is what refuses other
    // characters. It accepts zero to four digits so that partial typing passes. "12" therefore
    // counts as acceptable, and Enter sends it on, so the length still has to be judged in
    // launchQovaCall().
    m_code->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_code));
    m_code->lineEdit()->setAccessibleName(QStringLiteral("Call code"));
    // Large spaced digits.
    QFont digits = m_code->lineEdit()->font();
    // Scales the field's own font instead of fixing a size: a 12 point field shows 18 point
    // digits.
    digits.setPointSizeF(digits.pointSizeF() * 1.5);
    digits.setLetterSpacing(QFont::AbsoluteSpacing, 8);
    m_code->lineEdit()->setFont(digits);
    connect(m_code->lineEdit(), &QLineEdit::returnPressed, this, [this] { callCode(); });
    qova->addWidget(m_code);
    m_callCode = new ZeltoLiquidButton(QStringLiteral("Call"), qova);
    m_callCode->setObjectName(QStringLiteral("calls_call_code"));
    m_callCode->setSyncAction([this] { callCode(); });
    qova->addWidget(m_callCode);
    frame->addWidget(qova);

    auto* own = SectionCard::panel(nullptr, 8, 22);
    auto* ownRow = new QHBoxLayout();
    ownRow->setSpacing(12);
    ownRow->addWidget(page_text::glyph(QStringLiteral("badge"), 28, own));
    auto* ownColumn = new QVBoxLayout();
    ownColumn->addWidget(page_text::label(QStringLiteral("Your call code"), page_text::Role::caption, own));
    m_ownCode = page_text::named(page_text::label(QString(), page_text::Role::value, own), QStringLiteral("calls_own_code"));
    QFont spaced = m_ownCode->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    m_ownCode->setFont(spaced);
    ownColumn->addWidget(m_ownCode);
    ownRow->addLayout(ownColumn, 1);
    m_copy = new KivoIconButton(QStringLiteral("content_copy"), QStringLiteral("Copy call code"), 44, 22, own);
    m_copy->setObjectName(QStringLiteral("calls_copy_code"));
    m_copy->setTonal(true);
    connect(m_copy, &TapControl::tapped, this, [this] { copyCode(); });
    ownRow->addWidget(m_copy);
    own->body()->addLayout(ownRow);
    frame->addWidget(own);

    connect(m_state, &CallsState::changed, this, [this] { refresh(); });
    // Opened only after the signal is connected, so changes reported during open() already reach
    // refresh(). The direct call that follows covers an open() that reports nothing yet.
    m_state->open();
    refresh();
}

CallsScreen::~CallsScreen() {
    m_state->close();
}

void CallsScreen::refresh() {
    const QString banner = calls_screen::queueBanner(m_state->callbackStatus());
    page_text::setText(m_queueText, banner);
    m_queue->setVisible(!banner.isEmpty());
    page_text::setText(m_ownCode, m_state->ownCodeText());
    // The copy button appears only when there is a code and no load is running, so a code that is
    // about to be replaced cannot be copied from it.
    m_copy->setVisible(m_state->myCode().has_value() && !m_state->loadingCode());
    // An in-call page that still exists is the sole sign of a running call. Its destruction, not
    // the end of the call, makes the buttons free again.
    const bool free = m_call.isNull();
    // A button whose flow runs shows it busy until the in-call screen has closed; the other waits.
    m_callCx->setBusyShown(!free && m_callIsCx);
    m_callCode->setBusyShown(!free && !m_callIsCx);
    m_callCx->setButtonEnabled(free);
    m_callCode->setButtonEnabled(free);
}

void CallsScreen::show(CallsState::Launch launch) {
    // A launch can come back without a call. No page is opened then, m_call stays empty and the
    // buttons remain usable.
    if (!launch.call) {
        return;
    }
    // The page takes over ownership of the call's state, leaving launch.call empty. It has no
    // parent here; the navigator takes it, or it stands as a window of its own.
    auto* page = new InCallScreen(std::move(launch.call));
    m_call = page;
    // Every way of closing the page ends in its destruction, so this one signal releases the
    // buttons. This screen is the context, so nothing is called if it is destroyed before the
    // page.
    connect(page, &QObject::destroyed, this, [this] {
        m_call = nullptr;
        refresh();
    });
    if (AppNavigator* navigator = AppNavigator::of(this)) {
        navigator->push(page, QStringLiteral("in_call"));
    } else {
        // Without a navigator the user can close the window directly. This attribute turns that
        // into a deletion, which the handler above depends on; a merely hidden page would keep the
        // buttons disabled.
        page->setAttribute(Qt::WA_DeleteOnClose);
        page->show();
    }
    refresh();
}

void CallsScreen::callCx() {
    if (m_call) {
        return;
    }
    // Set before show(), whose final refresh() reads it to choose the button that shows busy.
    m_callIsCx = true;
    show(m_state->launchCxCall());
}

void CallsScreen::callCode() {
    // The disabled button is not enough of a barrier, because Enter in the code field also leads
    // here. Without this check a second in-call page could open over the first.
    if (m_call) {
        return;
    }
    m_callIsCx = false;
    show(m_state->launchQovaCall(m_code->text()));
}

void CallsScreen::copyCode() {
    // The button is hidden while there is no code, yet the check stays, since the optional is
    // dereferenced below.
    if (!m_state->myCode()) {
        return;
    }
    if (auto* clipboard = platform_services::get<platform::Clipboard>()) {
        clipboard->setText(*m_state->myCode());
    }
    page_toast::show(QString::fromLatin1(calls_screen::kCodeCopied));
}
