// The voice session's views.
#include "screens/ai_chat/voice/voice_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QConicalGradient>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace {

// Builds and paints the voice session's widgets: an animated orb, a full workspace with captions
// and controls, a slim status bar, and a stage that swaps ordinary content for the workspace. The
// workspace, bar and stage subscribe to the same ZeltoAgentVoice and rework themselves in
// refresh() on its change notifications; taps go back to it through toggleMute() and stop().
// Workspace and bar read one VoiceSnapshot per refresh and leave texts, layout bands and orb
// values to voice_view, so the code here mostly applies results. The stage looks just at whether
// the session is live, and creates or retires the workspace when that flips.
QString voiceCopy(const QString& english) {
    return DesignContext::instance().copy(english);
}

// Replaces the colour's alpha rather than multiplying it, so a colour that is already translucent
// ends at exactly the given opacity.
QColor withAlpha(QColor colour, double opacity) {
    colour.setAlphaF(static_cast<float>(opacity));
    return colour;
}

// Derives the font from the theme's medium body style, so family and the other text settings
// follow the theme while size and weight are chosen here.
QFont sized(double size, int weight) {
    return design::font(design::theme().text.bodyMedium.withSize(size).withWeight(weight));
}

// Builds a centred label in the primary text colour. The format is plain text because captions
// carry what was said or answered: a text holding "<b>" must appear as typed, not as markup.
QLabel* textLabel(const QString& name, const QFont& font, QWidget* parent, bool wrap = true) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter);
    page_text::setColor(label, design::palette().textPrimary);
    return label;
}

// A centred line of the workspace (page_text keeps texts at the start edge).
void setCentred(QLabel* label, const QString& text) {
    page_text::setText(label, text);
    // Set after the text, since setting the text puts the label back at the start edge. Swapped,
    // the line would lose its centring at each refresh.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

// A card with a small accent title above a large selectable text.
QWidget* captionCard(QLabel*& title, QLabel*& text, const QString& textName, QWidget* parent) {
    auto* card = SectionCard::panel(parent, 6, 20);
    title = textLabel(QString(), sized(12, QFont::Bold), card);
    // Overrides the centring that textLabel gives. Leading follows the layout direction, so the
    // title starts on the right in a right-to-left layout.
    title->setAlignment(Qt::AlignLeading);
    page_text::setColor(title, page_text::readable(voice_view::kAccent, design::palette().surfaceCard));
    card->addWidget(title);
    text = textLabel(textName, sized(20, QFont::Normal), card);
    text->setAlignment(Qt::AlignLeading);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    card->addWidget(text);
    return card;
}

}  // namespace

// ---- VoiceControl ----

VoiceControl::VoiceControl(const QString& key, const QString& icon, QWidget* parent)
    : TapControl(parent, 0.94), m_icon(icon) {
    setObjectName(key);
    // Half of the 64 pixel circle, so the focus ring's corners follow its curve.
    setFocusRingRadius(32);
    // The circle and the whole label, never squeezed by a short panel.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Takes the whole look at once, so the callers' refresh can repeat it freely. The short label is
// painted under the circle, while the longer tooltip text also goes to accessibility. The size
// hint depends on the label, hence updateGeometry() as well as update().
void VoiceControl::setLook(const QString& label, const QString& tooltip, const QString& icon,
                           bool destructive, bool selected) {
    m_label = label;
    m_icon = icon;
    m_destructive = destructive;
    m_selected = selected;
    setToolTip(tooltip);
    accessibility::announce(this, tooltip);
    updateGeometry();
    update();
}

void VoiceControl::setShowLabel(bool show) {
    // An unchanged value costs no new layout pass, which matters because the workspace calls this
    // on each refresh and resize.
    if (show != m_showLabel) {
        m_showLabel = show;
        updateGeometry();
        update();
    }
}

// Fixed size policy makes this the real size. The height is the 64 pixel circle plus, with a
// label, an 8 pixel gap and two line heights: at a line height of 17 that is 64 + 8 + 34 = 106.
// The label's width counts even while it is hidden, so hiding it changes the height alone.
QSize VoiceControl::sizeHint() const {
    // Room for a label in a fallback script (Arabic glyphs stand taller than the Latin font's line).
    const int labelHeight = m_showLabel ? 8 + QFontMetrics(sized(14, QFont::DemiBold)).height() * 2 : 0;
    // At least 96 wide: a label 60 pixels long gives 96, one 100 pixels long gives 108.
    return {std::max(96, QFontMetrics(sized(14, QFont::DemiBold)).horizontalAdvance(m_label) + 8),
            64 + labelHeight};
}

// Draws circle, icon and optional label from the flags that setLook and setShowLabel store.
// Destructive wins over selected, and a disabled control changes just its icon colour, whatever
// its fill.
void VoiceControl::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    // Half a pixel in from the top and 63 across, so the 1 pixel border, drawn centred on the
    // edge, fills exactly 0 to 64 and is not cut off at the top.
    const QRectF circle(width() / 2.0 - 32, 0.5, 63, 63);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = withAlpha(palette.textPrimary, 0.08);
    QColor border = withAlpha(palette.textPrimary, 0.12);
    QColor icon = palette.textPrimary;
    if (m_destructive) {
        fill = voice_view::kAccent;
        border = voice_view::kAccent;
        icon = Qt::white;
    } else if (m_selected) {
        fill = withAlpha(voice_view::kAccent, 0.16);
    }
    if (!isEnabled()) {
        icon = palette.textDisabled;
    }
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    app_icons::paint(painter, QRectF(circle.center() - QPointF(14, 14), QSizeF(28, 28)), m_icon, icon);
    if (m_showLabel) {
        painter.setFont(sized(14, QFont::DemiBold));
        painter.setPen(palette.textPrimary);
        // Starts at 72, the circle's 64 plus the 8 pixel gap that sizeHint reserves. The two
        // numbers must change together.
        painter.drawText(QRectF(0, 72, width(), height() - 72), Qt::AlignHCenter | Qt::AlignTop, m_label);
    }
}

// ---- ZeltoVoiceOrb ----

ZeltoVoiceOrb::ZeltoVoiceOrb(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A picture of the session's phase, which the status line already says: nothing for a reader.
    accessibility::setReaderHidden(this, true);
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(2800);
    // Loops without end. The value runs evenly from 0 to 1 in 2800 ms, so it is 0.5 after 1400 ms,
    // then starts again at 0; the drawing values from orbPaint have to meet at both ends for a
    // smooth loop.
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pulse = value.toDouble();
        update();
    });
    // The platform's or the user's wish for no animations, taken as it changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { syncPulse(); });
    // Comes last because setState reaches syncPulse, which needs m_animation to exist. It gives
    // the orb a name and a fixed size before any owner sets a state.
    setState(m_size, m_phase, m_muted);
}

// Stores the state, then lets syncPulse decide whether to animate. The object name spells out the
// state, the phase name followed by "_true" or "_false" for muted, so the orb can be looked up by
// what it shows.
void ZeltoVoiceOrb::setState(double size, AgentVoicePhase phase, bool muted) {
    m_size = size;
    m_phase = phase;
    m_muted = muted;
    setObjectName(QStringLiteral("voice_orb_") + agent_voice::phaseName(phase) + QLatin1Char('_') +
                  (muted ? QStringLiteral("true") : QStringLiteral("false")));
    // Rounded up so the drawing is not clipped: a size of 150.4 gives a widget of 151, while
    // painting goes on using 150.4.
    setFixedSize(static_cast<int>(std::ceil(size)), static_cast<int>(std::ceil(size)));
    syncPulse();
    update();
}

bool ZeltoVoiceOrb::pulsing() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

// Brings the animation in line with phase, mute and the motion setting. It acts just on a
// difference, so repeated calls during a session do not restart the pulse.
void ZeltoVoiceOrb::syncPulse() {
    const bool run = voice_view::orbPulses(kivo_motion::reduceMotion(this), m_phase, m_muted);
    if (run && !pulsing()) {
        m_animation->start();
    } else if (!run && pulsing()) {
        // Paused, not rewound: m_pulse keeps its last value, so an orb muted at 0.4 goes on being
        // drawn at 0.4 instead of jumping to the start of the pulse.
        m_animation->pause();
    }
}

// Paints back to front: halo, rings, sweep arc, core with its rim, then the voice bars. The
// geometry comes from orbPaint for the current pulse value, and the core covers whatever lies
// beneath it, so the order is part of the look.
void ZeltoVoiceOrb::paintEvent(QPaintEvent*) {
    constexpr double pi = std::numbers::pi;
    const voice_view::OrbPaint orb =
        voice_view::orbPaint(m_size, m_pulse, m_phase, m_muted, design::context().darkMode());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double s = m_size;

    QRadialGradient halo(c, s / 2);
    halo.setColorAt(0.15, withAlpha(orb.base, orb.haloOpacity));
    halo.setColorAt(0.65, withAlpha(orb.base, 0.08));
    // The gradient reaches zero at half the orb's size, so the halo fades out before the widget's
    // edge instead of ending in a visible cut.
    halo.setColorAt(1.0, withAlpha(orb.base, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(c, orb.haloRadius, orb.haloRadius);

    painter.setBrush(Qt::NoBrush);
    for (const voice_view::OrbRing& ring : orb.rings) {
        painter.setPen(QPen(withAlpha(orb.base, ring.opacity), ring.stroke));
        painter.drawEllipse(c, ring.radius, ring.radius);
    }

    // Qt counts angles anticlockwise from three o'clock; the sweep turns clockwise.
    QConicalGradient sweep(c, -orb.sweepStartRadians * 180 / pi);
    sweep.setColorAt(0, withAlpha(orb.base, 0.05));
    // Gradient positions run anticlockwise from the sweep's start, so the clockwise arc meets them
    // backwards: it leaves in the base colour, is lightest after half a turn and then fades. An
    // arc of three quarters of a turn ends at position 0.25, halfway between the faint and the
    // light stop.
    sweep.setColorAt(0.5, orb.light);
    sweep.setColorAt(1, orb.base);
    QPen arcPen(QBrush(sweep), 2.4, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arcPen);
    const QRectF arcBox(c - QPointF(orb.sweepRadius, orb.sweepRadius),
                        QSizeF(2 * orb.sweepRadius, 2 * orb.sweepRadius));
    // drawArc takes sixteenths of a degree, and negative values go clockwise. A start of pi / 2
    // becomes -90 * 16 = -1440, which is six o'clock.
    painter.drawArc(arcBox, static_cast<int>(-orb.sweepStartRadians * 180 / pi * 16),
                    static_cast<int>(-orb.sweepSpanRadians * 180 / pi * 16));

    const double b = orb.coreRadius;
    // The gradient's centre sits up and to the left, so the core looks lit from there. For a core
    // radius of 40 it lies at (-16, -22) with a reach of 50; the far lower right edge is beyond
    // that reach and takes the last stop's colour.
    QRadialGradient core(c + QPointF(-0.4 * b, -0.55 * b), 1.25 * b);
    if (orb.mutedLook) {
        core.setColorAt(0, QColor(0x99, 0x9B, 0xAD));
        core.setColorAt(1, QColor(0x35, 0x36, 0x44));
    } else {
        core.setColorAt(0, QColor(0xFF, 0xD2, 0xA0));
        core.setColorAt(0.4, QColor(0xFF, 0x5A, 0x1F));
        core.setColorAt(0.78, QColor(0xA7, 0x25, 0x05));
        core.setColorAt(1, QColor(0x43, 0x1B, 0x18));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(core);
    painter.drawEllipse(c, b, b);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(withAlpha(orb.light, 0.55), 1.3));
    painter.drawEllipse(c, b, b);

    painter.setPen(QPen(withAlpha(Qt::white, 0.92), orb.barStroke, Qt::SolidLine, Qt::RoundCap));
    for (const voice_view::OrbBar& bar : orb.bars) {
        painter.drawLine(QPointF(c.x() + bar.x, c.y() - bar.half), QPointF(c.x() + bar.x, c.y() + bar.half));
    }
}

// ---- ZeltoVoiceWorkspace ----

ZeltoVoiceWorkspace::ZeltoVoiceWorkspace(ZeltoAgentVoice& voice, bool forAgent,
                                         std::optional<QString> speakerName, QWidget* parent)
    : QWidget(parent), m_voice(voice), m_forAgent(forAgent), m_speakerName(std::move(speakerName)) {
    setObjectName(QStringLiteral("zelto_voice_workspace"));
    setAccessibleName(voiceCopy(QStringLiteral("ZELTO VOICE")));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(16, 12, 16, 16);
    root->setSpacing(12);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("voice_caption_scroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with the same setting on the inner widget, this lets the background behind the
    // workspace show through the scroll area.
    m_scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(m_scroll);
    inner->setAutoFillBackground(false);
    auto* centring = new QHBoxLayout(inner);
    centring->setContentsMargins(0, 0, 0, 0);
    // At most 640 wide, centred.
    auto* column = new QWidget(inner);
    column->setObjectName(QStringLiteral("voice_caption_column"));
    column->setMaximumWidth(640);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    centring->addStretch(1);
    // The large stretch gives the column nearly all the width until its maximum applies. At 500 it
    // takes about 498; at 1000 it stops at 640 and the two outer stretches share the rest equally.
    centring->addWidget(column, 1000);
    centring->addStretch(1);
    auto* content = new QVBoxLayout(column);
    content->setContentsMargins(0, 8, 0, 8);
    content->setSpacing(12);

    auto* header = new QHBoxLayout();
    header->addStretch(1);
    auto* dot = KivoIconButton::decoration(QStringLiteral("circle"), 12, 8, column);
    dot->setColor(page_text::readable(voice_view::kAccent, design::palette().background, 3.3));
    header->addWidget(dot);
    auto* title = textLabel(QStringLiteral("voice_header"), sized(12, QFont::Bold), column, false);
    QFont headerFont = title->font();
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    title->setFont(headerFont);
    setCentred(title, voiceCopy(QStringLiteral("ZELTO VOICE")));
    header->addWidget(title);
    header->addStretch(1);
    content->addLayout(header);

    m_orb = new ZeltoVoiceOrb(column);
    content->addWidget(m_orb, 0, Qt::AlignHCenter);
    m_status = textLabel(QStringLiteral("voice_status"), sized(32, QFont::Bold), column);
    content->addWidget(m_status);
    m_hint = textLabel(QStringLiteral("voice_hint"), sized(15, QFont::Normal), column);
    page_text::setColor(m_hint, design::palette().textSecondary);
    content->addWidget(m_hint);
    m_notice = textLabel(QStringLiteral("voice_notice"), sized(14, QFont::DemiBold), column);
    page_text::setColor(m_notice, page_text::color(page_text::Role::danger));
    content->addWidget(m_notice);
    // The question's title never changes, so a local pointer is enough. The answer's title is a
    // member because refresh() fills it with the speaker's name.
    QLabel* questionTitle = nullptr;
    m_questionCard = captionCard(questionTitle, m_questionText, QStringLiteral("voice_caption"), column);
    page_text::setText(questionTitle, voiceCopy(QStringLiteral("You said")));
    content->addWidget(m_questionCard);
    m_answerCard = captionCard(m_answerTitle, m_answerText, QStringLiteral("voice_caption"), column);
    content->addWidget(m_answerCard);
    m_innerDisclosure = textLabel(QStringLiteral("voice_disclosure"), sized(12, QFont::Normal), column);
    page_text::setColor(m_innerDisclosure, design::palette().textSecondary);
    content->addWidget(m_innerDisclosure);
    content->addStretch(1);
    m_scroll->setWidget(inner);
    root->addWidget(m_scroll, 1);
    // A scroll the user makes stops following the captions.
    connect(m_scroll->verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this] { m_followCaptions = false; });

    // The controls live outside the scroll area, so however long the captions grow, mute and end
    // stay in view.
    auto* panel = new QWidget(this);
    panel->setMaximumWidth(560);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(10);
    const QString latestTip = DesignContext::instance().isArabic() ? QStringLiteral("آخر نص للمحادثة")
                                                                   : QStringLiteral("Latest transcript");
    m_latest = new KivoIconButton(QStringLiteral("subtitles"), latestTip, 44, 22, panel);
    m_latest->setObjectName(QStringLiteral("voice_latest_transcript"));
    connect(m_latest, &TapControl::tapped, this, [this] { showLatest(); });
    panelColumn->addWidget(m_latest, 0, Qt::AlignHCenter);
    auto* row = new QHBoxLayout();
    row->setSpacing(20);
    row->addStretch(1);
    m_mute = new VoiceControl(QStringLiteral("agent_voice_mute"), QStringLiteral("mic"), panel);
    connect(m_mute, &TapControl::tapped, this, [this] { m_voice.toggleMute(); });
    row->addWidget(m_mute);
    // A second copy of the transcript button, placed between mute and end for the dense layout.
    // Both share one object name, and refresh() shows at most one of them.
    m_latestInRow = new KivoIconButton(QStringLiteral("subtitles"), latestTip, 44, 22, panel);
    m_latestInRow->setObjectName(QStringLiteral("voice_latest_transcript"));
    connect(m_latestInRow, &TapControl::tapped, this, [this] { showLatest(); });
    row->addWidget(m_latestInRow, 0, Qt::AlignVCenter);
    m_end = new VoiceControl(QStringLiteral("agent_voice_stop"), QStringLiteral("call_end"), panel);
    // The end control looks the same in all phases, so it is set once here; refresh() changes just
    // whether its label shows.
    m_end->setLook(voiceCopy(QStringLiteral("Back to chat")),
                   voiceCopy(QStringLiteral("End voice conversation")), QStringLiteral("call_end"), true,
                   false);
    connect(m_end, &TapControl::tapped, this, [this] {
        // The task is dropped and not awaited, so the tap returns while stopping may still be
        // under way. The views follow through the change notifications.
        QCoro::Task<void> stopping = m_voice.stop();
        (void)stopping;
    });
    row->addWidget(m_end);
    row->addStretch(1);
    panelColumn->addLayout(row);
    m_disclosure = textLabel(QStringLiteral("voice_disclosure"), sized(12, QFont::Normal), panel);
    page_text::setColor(m_disclosure, design::palette().textSecondary);
    panelColumn->addWidget(m_disclosure);
    root->addWidget(panel, 0, Qt::AlignHCenter);

    m_subscription = m_voice.onChanged([this] { refresh(); });
    // Has to come after all the widgets are made, as refresh() touches them without null checks.
    // It fills the views from the present state without waiting for a change.
    refresh();
}

// The layout bands depend on width and height, so a resize reruns the whole refresh, which also
// picks the font and orb sizes for the new space.
void ZeltoVoiceWorkspace::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

// Works from one snapshot, so that texts, visibility and captions agree with each other within a
// refresh. Phases, mute and captions all arrive this way; it has to give the same result when
// repeated, since resizes call it too.
void ZeltoVoiceWorkspace::refresh() {
    const voice_view::VoiceSnapshot voice = voice_view::VoiceSnapshot::of(m_voice);
    const bool arabic = DesignContext::instance().isArabic();
    const voice_view::WorkspaceTexts texts =
        voice_view::workspaceTexts(voice, m_forAgent, m_speakerName, arabic, voiceCopy);
    const bool hasCaption = !texts.caption.isEmpty();
    const voice_view::WorkspaceBands bands =
        voice_view::workspaceBands(width() > 0 ? width() : 800, height() > 0 ? height() : 700, hasCaption,
                                   DesignContext::instance().textScale());

    m_orb->setState(bands.orbSize, voice.phase, voice.muted);
    // A caption shrinks the status line to 22 whatever the band; without one it is 26 in the
    // compact band and 32 otherwise.
    m_status->setFont(sized(hasCaption ? 22 : (bands.compact ? 26 : 32), QFont::Bold));
    setCentred(m_status, texts.status);
    accessibility::announce(m_status, texts.status);
    setCentred(m_hint, texts.hint);
    m_hint->setVisible(!bands.compact && !texts.hint.isEmpty());
    m_notice->setVisible(voice.notice.has_value());
    setCentred(m_notice, voice.notice ? voiceCopy(*voice.notice) : QString());
    m_questionCard->setVisible(!voice.heardText.isEmpty());
    page_text::setText(m_questionText, voice.heardText);
    // With an answer showing, the question gives up the name "voice_caption", so among the visible
    // labels just the newest caption carries it.
    m_questionText->setObjectName(voice.answerText.isEmpty() ? QStringLiteral("voice_caption")
                                                             : QStringLiteral("voice_question_caption"));
    m_answerCard->setVisible(!voice.answerText.isEmpty());
    // A missing name and an empty one are treated alike: both fall back to the product title.
    page_text::setText(m_answerTitle, m_speakerName && !m_speakerName->isEmpty()
                                          ? *m_speakerName
                                          : voiceCopy(QStringLiteral("ZELTO")));
    page_text::setText(m_answerText, voice.answerText);
    setCentred(m_innerDisclosure, texts.disclosure);
    // The disclosure exists twice and exactly one copy is shown: inside the scrolling column when
    // the layout is dense, to spare height for the fixed panel, else below the controls.
    m_innerDisclosure->setVisible(bands.dense);
    setCentred(m_disclosure, texts.disclosure);
    m_disclosure->setVisible(!bands.dense);
    m_latest->setVisible(hasCaption && !bands.dense);
    m_latestInRow->setVisible(hasCaption && bands.dense);
    m_mute->setLook(
        voiceCopy(voice.muted ? QStringLiteral("Unmute") : QStringLiteral("Mute")),
        voiceCopy(voice.muted ? QStringLiteral("Unmute microphone") : QStringLiteral("Mute microphone")),
        voice.muted ? QStringLiteral("mic_off") : QStringLiteral("mic"), false, voice.muted);
    m_mute->setEnabled(voice.phase != AgentVoicePhase::connecting);
    m_mute->setShowLabel(!bands.dense);
    m_end->setShowLabel(!bands.dense);

    // Scrolls just when the caption itself changed, so a resize or a mute leaves the position
    // alone. Suppose the user scrolls away while a reply grows from "It" to "It is": the kind is
    // the same and following stays off. When the next question replaces the reply, the kind
    // changes and following starts again.
    if (texts.caption != m_lastCaption || texts.captionKind != m_lastCaptionKind) {
        if (texts.captionKind != m_lastCaptionKind || m_lastCaption.isEmpty()) {
            m_followCaptions = true;
        }
        m_lastCaption = texts.caption;
        m_lastCaptionKind = texts.captionKind;
        if (hasCaption) {
            reveal(texts.captionKind == QLatin1String("reply") ? m_answerCard : m_questionCard);
        }
    }
}

// Turns following back on before revealing; after a scroll by the user, reveal() would otherwise
// return without moving.
void ZeltoVoiceWorkspace::showLatest() {
    m_followCaptions = true;
    reveal(m_lastCaptionKind == QLatin1String("reply") ? m_answerCard : m_questionCard);
}

// Scrolls a card's top to the top of the view on the next pass of the event loop. The caller has
// just changed texts and visibility, and the delay gives the layout a chance to settle before
// positions are read.
void ZeltoVoiceWorkspace::reveal(QWidget* card) {
    const QPointer<QWidget> target(card);
    QTimer::singleShot(0, this, [this, target] {
        // Checked when the timer fires, not when it was set: in between, the card may have been
        // deleted or hidden, or the user may have scrolled.
        if (!target || !m_followCaptions || !target->isVisible()) {
            return;
        }
        QScrollBar* bar = m_scroll->verticalScrollBar();
        // Limited to the scroll range. A card at 900 with a maximum of 700 scrolls to 700, so the
        // animation does not spend time on distance the bar cannot travel.
        const int top = std::min(target->mapTo(m_scroll->widget(), QPoint(0, 0)).y(), bar->maximum());
        const int duration = kivo_motion::duration(this, 220);
        if (duration == 0) {
            bar->setValue(top);
            return;
        }
        // No start value is set, so it begins wherever the bar stands. Moving the value this way
        // does not emit actionTriggered, so the workspace's own scrolling does not switch
        // following off.
        auto* animation = new QPropertyAnimation(bar, "value", this);
        animation->setDuration(duration);
        animation->setEndValue(top);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

// ---- ZeltoAgentVoiceBar ----

ZeltoAgentVoiceBar::ZeltoAgentVoiceBar(ZeltoAgentVoice& voice, bool forAgent, QWidget* parent)
    : QWidget(parent), m_voice(voice), m_forAgent(forAgent) {
    setObjectName(QStringLiteral("agent_voice_bar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    m_icon = KivoIconButton::decoration(QStringLiteral("info_outline"), 24, 20, this);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_status =
        page_text::named(page_text::label(QString(), design::theme().text.bodySmall.withSize(12), this, true),
                         QStringLiteral("agent_voice_status"));
    texts->addWidget(m_status);
    m_subtitle = page_text::label(QString(), design::theme().text.bodySmall.withSize(10), this, true);
    m_subtitle->setObjectName(QStringLiteral("agent_voice_subtitle"));
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    // Made without a tooltip because its wording depends on the mute state; refresh() supplies
    // tooltip and accessible name.
    m_mute = new KivoIconButton(QStringLiteral("mic"), {}, 40, 22, this);
    m_mute->setObjectName(QStringLiteral("agent_voice_mute"));
    connect(m_mute, &TapControl::tapped, this, [this] { m_voice.toggleMute(); });
    row->addWidget(m_mute);
    m_end = new KivoIconButton(QStringLiteral("call_end"),
                               voiceCopy(QStringLiteral("End voice conversation")), 40, 22, this);
    m_end->setObjectName(QStringLiteral("agent_voice_stop"));
    connect(m_end, &TapControl::tapped, this, [this] {
        QCoro::Task<void> stopping = m_voice.stop();
        (void)stopping;
    });
    row->addWidget(m_end);
    column->addLayout(row);
    m_heard = new ClampedText(QString(), design::theme().text.bodySmall.withSize(12),
                              withAlpha(design::palette().textPrimary, 0.7), 2, this);
    column->addWidget(m_heard);
    // Room to spare stays below the lines (the notice's panel may be taller than they are).
    column->addStretch(1);
    m_subscription = m_voice.onChanged([this] { refresh(); });
    // The colours are the theme's: a theme switched while the bar shows gives it the new ones.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoAgentVoiceBar::refresh);
    refresh();
}

// Reapplies colours as well as texts, since it also serves as the handler for theme changes. When
// the session is not live, just the icon and the status line remain, so a notice can stay readable
// after the session ends.
void ZeltoAgentVoiceBar::refresh() {
    const voice_view::VoiceSnapshot voice = voice_view::VoiceSnapshot::of(m_voice);
    const bool live = agent_voice::isLive(voice.phase);
    const KivoPalette& palette = design::palette();
    const QColor accent = page_text::readable(voice_view::kAccent, palette.background, 3.3);
    m_icon->setColor(accent);
    m_end->setColor(accent);
    page_text::setColor(m_status, palette.textPrimary);
    page_text::setColor(m_subtitle, withAlpha(palette.textPrimary, 0.65));
    m_heard->setColour(withAlpha(palette.textPrimary, 0.7));
    m_icon->setIcon(live ? QStringLiteral("graphic_eq") : QStringLiteral("info_outline"));
    const QString status = voice_view::barStatus(voice, voiceCopy);
    page_text::setText(m_status, status);
    accessibility::announce(m_status, status);
    m_subtitle->setVisible(live);
    page_text::setText(m_subtitle, voice_view::disclosure(m_forAgent, voiceCopy));
    m_mute->setVisible(live);
    m_mute->setIcon(voice.muted ? QStringLiteral("mic_off") : QStringLiteral("mic"));
    const QString muteTip =
        voiceCopy(voice.muted ? QStringLiteral("Unmute microphone") : QStringLiteral("Mute microphone"));
    m_mute->setToolTip(muteTip);
    m_mute->setAccessibleName(muteTip);
    m_end->setVisible(live);
    // Needs both conditions: once the session is over, words still held in the snapshot are not
    // shown.
    m_heard->setVisible(live && !voice.heardText.isEmpty());
    m_heard->setText(voice.heardText);
}

// ---- ZeltoVoiceStage ----

void VoiceLayerEffect::set(double opacity, double scale) {
    m_opacity = opacity;
    m_scale = scale;
    update();
}

// Draws the widget's picture once, faded and scaled about its centre, which a plain opacity effect
// cannot do. No padding is requested because the scales used here stay between 0.96 and 1, so the
// picture never outgrows its bounds.
void VoiceLayerEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) {
        return;
    }
    // Uses the size in logical units: on a display with a ratio of 2, a pixmap 1600 pixels wide
    // counts as 800. Raw pixels would put the centre too far right and down.
    const QPointF centre = QRectF(QPointF(offset), pixmap.deviceIndependentSize()).center();
    painter->save();
    // Multiplied by the painter's present opacity, so a fade applied further out is kept.
    painter->setOpacity(painter->opacity() * m_opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Moving to the centre, scaling and moving back keeps the centre fixed. With the centre at
    // (400, 300) and a scale of 0.96, the corner (0, 0) lands at (16, 12).
    painter->translate(centre);
    painter->scale(m_scale, m_scale);
    painter->translate(-centre);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

ZeltoVoiceStage::ZeltoVoiceStage(ZeltoAgentVoice& voice, QWidget* content, bool forAgent,
                                 std::optional<QString> speakerName, QWidget* parent)
    : QWidget(parent),
      m_voice(voice),
      m_content(content),
      m_forAgent(forAgent),
      m_speakerName(std::move(speakerName)) {
    setObjectName(QStringLiteral("zelto_voice_stage"));
    auto* stack = new QStackedLayout(this);
    // All layers are shown together with the current one on top. The cross-fade depends on this,
    // as showing one page at a time would hide the layer that is fading out.
    stack->setStackingMode(QStackedLayout::StackAll);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_content);
    m_subscription = m_voice.onChanged([this] { refresh(); });
    refresh();
}

// Runs the content's half of the transition; the canvas goes through moveLayer. The effect must
// already be set on the target. With no duration or no effect it goes straight to the end state,
// so both paths finish through the same closure.
void ZeltoVoiceStage::fade(QWidget* target, QGraphicsOpacityEffect* effect, double from, double to,
                           bool hideAtEnd) {
    const int duration = kivo_motion::duration(this, 320);
    const QPointer<QWidget> guarded(target);
    const auto finish = [guarded, to, hideAtEnd] {
        if (!guarded) {
            return;
        }
        if (hideAtEnd) {
            guarded->hide();
        }
        if (to >= 1.0) {
            // A finished fade-in draws the content without an effect again.
            guarded->setGraphicsEffect(nullptr);
        }
    };
    if (duration == 0 || effect == nullptr) {
        finish();
        return;
    }
    effect->setOpacity(from);
    // Owned by the effect, so replacing the effect also removes this animation and its finish
    // never runs. If a session ends 100 ms into the fade-out, the new effect set by refresh()
    // discards the pending hide, and the content stays visible.
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(duration);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QAbstractAnimation::finished, this, finish);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Brings the canvas in by fading it up while it grows from 0.96 to full size, or takes it out the
// opposite way. A canvas that has left is hidden, taken out of the stack and deleted, so the
// caller must have dropped its own pointers to it.
void ZeltoVoiceStage::moveLayer(QWidget* canvas, bool incoming) {
    const int duration = kivo_motion::duration(this, 320);
    const QPointer<QWidget> guarded(canvas);
    auto* stack = static_cast<QStackedLayout*>(layout());
    // The closure runs up to 320 ms later, so canvas and layout are both held weakly and checked
    // before use.
    const auto finish = [guarded, incoming, stack = QPointer<QStackedLayout>(stack)] {
        if (!guarded) {
            return;
        }
        if (incoming) {
            guarded->setGraphicsEffect(nullptr);
            return;
        }
        guarded->hide();
        if (stack) {
            stack->removeWidget(guarded);
        }
        guarded->deleteLater();
    };
    if (duration == 0) {
        finish();
        return;
    }
    auto* effect = new VoiceLayerEffect(canvas);
    // The first values are set before the effect is attached, so an incoming canvas is not painted
    // at full opacity for a frame.
    effect->set(incoming ? 0.0 : 1.0, incoming ? 0.96 : 1.0);
    canvas->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(effect);
    animation->setDuration(duration);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(incoming ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    connect(animation, &QVariantAnimation::valueChanged, effect, [effect, incoming](const QVariant& value) {
        const double t = value.toDouble();
        const double shown = incoming ? t : 1.0 - t;
        // Opacity and scale share one value: when an incoming layer is half shown, it has opacity
        // 0.5 and scale 0.96 + 0.04 * 0.5 = 0.98.
        effect->set(shown, 0.96 + 0.04 * shown);
    });
    connect(animation, &QAbstractAnimation::finished, this, finish);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Acts just when liveness and the existence of a workspace disagree; other notifications, such as
// a new caption, pass through without effect. m_workspace thus serves as the record of which side
// is showing.
void ZeltoVoiceStage::refresh() {
    const bool live = m_voice.isLive();
    auto* stack = static_cast<QStackedLayout*>(layout());
    const bool animate = kivo_motion::duration(this, 320) > 0;
    if (live && !m_workspace) {
        auto* canvas = new ZeltoAppCanvas(this);
        canvas->setObjectName(QStringLiteral("zelto_voice_canvas"));
        auto* holder = new QVBoxLayout(canvas);
        holder->setContentsMargins(0, 0, 0, 0);
        m_workspace = new ZeltoVoiceWorkspace(m_voice, m_forAgent, m_speakerName, canvas);
        holder->addWidget(m_workspace);
        m_canvas = canvas;
        stack->addWidget(canvas);
        stack->setCurrentWidget(canvas);
        canvas->raise();
        canvas->show();
        // Out of reach at once, while it still fades: no pointer, no keyboard focus, nothing for a reader.
        QWidget* focused = QApplication::focusWidget();
        // Focus moves just if it was inside the content. Focus held elsewhere in the window, such
        // as in a side panel, is left where it is.
        if (focused != nullptr && m_content->isAncestorOf(focused)) {
            m_workspace->setFocus(Qt::OtherFocusReason);
        }
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        accessibility::setReaderHidden(m_content, true);
        // Stays null without animation, which tells fade() to hide the content at once.
        QGraphicsOpacityEffect* contentFade = nullptr;
        if (animate) {
            contentFade = new QGraphicsOpacityEffect(m_content);
            m_content->setGraphicsEffect(contentFade);
        }
        moveLayer(canvas, true);
        fade(m_content, contentFade, 1.0, 0.0, true);
    } else if (!live && m_workspace) {
        // The workspace leaves over the content, which takes pointers and focus at once; it is deleted
        // after this notification at the earliest (the end control that stopped the session may be
        // running now).
        const QPointer<QWidget> leaving = m_canvas;
        // Cleared before the canvas has finished leaving, so a session that starts during the fade
        // builds a new workspace, while the old canvas carries on to its own deletion.
        m_canvas = nullptr;
        m_workspace = nullptr;
        m_content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        accessibility::setReaderHidden(m_content, false);
        // The earlier fade-out ended by hiding the content, so it has to be shown again before it
        // can fade in.
        m_content->show();
        stack->setCurrentWidget(m_content);
        if (leaving) {
            leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
            QWidget* focused = QApplication::focusWidget();
            if (focused != nullptr && leaving->isAncestorOf(focused)) {
                m_content->setFocus(Qt::OtherFocusReason);
            }
            // Making the content current has just put it on top, so the canvas is raised again to
            // fade out over it. It no longer takes pointers, so clicks reach the content beneath.
            leaving->raise();
            moveLayer(leaving, false);
        }
        QGraphicsOpacityEffect* contentFade = nullptr;
        if (animate) {
            contentFade = new QGraphicsOpacityEffect(m_content);
            m_content->setGraphicsEffect(contentFade);
        }
        // Without animation this clears any effect still left from the fade-out, because a target
        // of 1 removes the effect at the end.
        fade(m_content, contentFade, 0.0, 1.0, false);
    }
}
