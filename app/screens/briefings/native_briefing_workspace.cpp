/*
 * Plays the live briefing and its recordings in one view made of a stage, an information column
 * and two tabs. build() creates the widgets once; taps and keys go to the controller or its video
 * player, and the controller's changed signal brings the result back to refresh(), which sets
 * texts and visibility from the controller's state. arrange() then measures the body and lets
 * place() move the two columns between one common scroll view and two separate ones. Work begins
 * with the first show event, and leaving the section or the application suspends it. A 401 or 403
 * covers the whole frame with a denial view until the status changes.
 */
#include "screens/briefings/native_briefing_workspace.h"

#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_kit.h"
#include "kivo/pages/page_navigation.h"
#include "networks/briefings/native_briefing_api.h"
#include "screens/briefings/briefing_recording_sections.h"
#include "screens/briefings/native_briefing_media.h"
#include "screens/navigation/desktop_navigation.h"
#include "services/briefings/briefing_controller.h"
#include "services/briefings/briefing_display.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>

namespace {

QString workspaceCopy(const QString& english) { return DesignContext::instance().copy(english); }

// The asset when installed, else the same picture drawn here: the portrait is a host's silhouette on
// the brand's dusk gradient, the wordmark the product name in white.
// `picture` drawn at `opacity` on a clear ground.
QPixmap faded(const QPixmap& picture, double opacity) {
    // QPixmap::size() counts device pixels, so the ratio has to be copied as well; without it a
    // picture with ratio 2 would come out twice as large on screen.
    QPixmap out(picture.size());
    out.setDevicePixelRatio(picture.devicePixelRatio());
    // A new pixmap has undefined contents, which would show through the half-transparent picture.
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setOpacity(opacity);
    painter.drawPixmap(0, 0, picture);
    return out;
}

// Looks beside the executable first. An installed picture keeps its proportions and may be smaller
// than `size` in one direction, while a drawn one has exactly that size. The name only matters for
// the choice between wordmark and portrait.
QPixmap briefingPicture(const QString& name, const QSize& size) {
    QPixmap installed(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("data/assets/briefing/") + name));
    if (!installed.isNull()) {
        return installed.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap drawn(size);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    painter.setRenderHint(QPainter::Antialiasing);
    if (name.contains(QLatin1String("wordmark"))) {
        QFont font = painter.font();
        font.setBold(true);
        // Two thirds of the height: 24 pixels for the 36-pixel wordmark.
        font.setPixelSize(size.height() * 2 / 3);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        painter.setFont(font);
        painter.setPen(QColor(0xF4, 0xF6, 0xFA));
        painter.drawText(drawn.rect(), Qt::AlignCenter, QStringLiteral("ZELTO"));
        return drawn;
    }
    QLinearGradient dusk(0, 0, size.width(), size.height());
    dusk.setColorAt(0, QColor(0xFF, 0x5A, 0x1F));
    dusk.setColorAt(1, QColor(0x3B, 0x1C, 0x6E));
    painter.setBrush(dusk);
    painter.setPen(Qt::NoPen);
    // The figure is laid out in shares of the shorter side. At 200 by 200 the disc fills the
    // square, the head is a circle 64 across from y 40 to 104, and the shoulders begin at y 112.
    const int side = std::min(size.width(), size.height());
    const QRectF disc((size.width() - side) / 2.0, (size.height() - side) / 2.0, side, side);
    painter.drawEllipse(disc);
    painter.setBrush(QColor(0x0B, 0x0F, 0x14, 200));
    painter.drawEllipse(QRectF(disc.center().x() - side * 0.16, disc.top() + side * 0.2, side * 0.32, side * 0.32));
    // Angles count in sixteenths of a degree from three o'clock, anticlockwise, so 0 to 180 * 16
    // is the upper half of the ellipse. At side 200 its flat edge lies at y 172, inside the disc.
    painter.drawChord(QRectF(disc.center().x() - side * 0.32, disc.top() + side * 0.56, side * 0.64, side * 0.6), 0, 180 * 16);
    return drawn;
}

// `content` may be null; the stage and information scroll views start empty and get their widgets
// in place().
QScrollArea* scrolling(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    if (content != nullptr) {
        area->setWidget(content);
        // Must follow setWidget(), which switches the background fill on.
        content->setAutoFillBackground(false);
    }
    return area;
}

}  // namespace

// Without a controller the workspace makes its own, with the network API and two media players.
// The controller owns both; m_videoMedia is only a borrowed pointer to the one for video, needed
// for its picture surface, and it is not set here when a controller is passed in.
NativeBriefingWorkspace::NativeBriefingWorkspace(bool library, std::optional<BriefingRecording> initialRecording,
                                                 std::unique_ptr<BriefingController> controller, QWidget* parent)
    : QWidget(parent), m_controller(std::move(controller)), m_initialRecording(std::move(initialRecording)) {
    setObjectName(QStringLiteral("native_briefing_workspace"));
    setFocusPolicy(Qt::StrongFocus);
    if (!m_controller) {
        auto video = std::make_unique<NativeBriefingMedia>();
        m_videoMedia = video.get();
        m_controller = std::make_unique<BriefingController>(std::make_unique<NativeBriefingApi>(),
                                                            std::make_unique<NativeBriefingMedia>(), std::move(video));
    }
    // An initial recording opens the library even when `library` is false. This comes before the
    // signal is connected, and build() comes before it too, because refresh() touches the widgets
    // made there.
    m_controller->setLibrary(library || m_initialRecording.has_value());
    build();
    QPointer<NativeBriefingWorkspace> self(this);
    connect(m_controller.get(), &BriefingController::changed, this, [self] {
        if (self) {
            // Called ahead of refresh(), so that the refresh reads the controller after the
            // video's failure has been noted.
            self->m_controller->noteVideoFailure();
            self->refresh();
        }
    });
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [self](AppLifecycleState state) {
        if (!self) {
            return;
        }
        // Coming back to the application resumes only a section that is on show. Any other state
        // suspends regardless and gives up the automatic start, so a recording doesn't begin by
        // itself later.
        if (state == AppLifecycleState::resumed && self->m_visible) {
            QCoro::connect(self->m_controller->resume(), self.data(), [] {});
        } else if (state != AppLifecycleState::resumed) {
            self->m_autoPlayPending = false;
            self->m_controller->suspend();
        }
    });
    refresh();
}

// The controller is disposed of here, while the workspace's members still exist.
NativeBriefingWorkspace::~NativeBriefingWorkspace() { m_controller->dispose(); }

void NativeBriefingWorkspace::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(this);
    outer->addWidget(m_faces);

    // The floating bottom navigation: Live (a sensor) and Recordings (a video collection).
    m_tabs = new KivoBottomNav({{workspaceCopy(QStringLiteral("Live")), QStringLiteral("sensors"), {}},
                                {workspaceCopy(QStringLiteral("Recordings")), QStringLiteral("video_library"), {}}});
    m_tabs->setObjectName(QStringLiteral("briefing_tabs"));
    m_tabs->setSelectedIndex(0);
    // Choosing a tab by hand cancels the automatic start of the initial recording.
    m_tabs->setOnSelect([this](int index) {
        m_autoPlayPending = false;
        // The task runs on with nothing to do at its end; the interface is updated through
        // BriefingController::changed. The other empty continuations in this class work the same
        // way.
        QCoro::connect(m_controller->selectTab(index == 1), this, [] {});
    });

    // The body takes one of two arrangements (see arrange()): one scrolling column, or the stage and the
    // information column each in a scroll view of its own.
    m_body = new QStackedWidget();
    m_body->setObjectName(QStringLiteral("briefing_body"));
    m_single = scrolling(new QWidget(), m_body);
    m_single->setObjectName(QStringLiteral("briefing_single_scroll"));
    auto* singleAcross = new QHBoxLayout(m_single->widget());
    singleAcross->setContentsMargins(16, 16, 16, 16);
    singleAcross->setSpacing(0);
    // The 1 : 1000 : 1 stretch lets the column fill the width up to its maximum of 1200 and
    // centres it beyond that.
    singleAcross->addStretch(1);
    auto* singleInner = new QWidget(m_single->widget());
    singleInner->setMaximumWidth(1200);
    singleInner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_singleColumn = new QVBoxLayout(singleInner);
    m_singleColumn->setContentsMargins(0, 0, 0, 0);
    m_singleColumn->setSpacing(16);
    singleAcross->addWidget(singleInner, 1000);
    singleAcross->addStretch(1);
    m_body->addWidget(m_single);

    m_fixed = new QWidget(m_body);
    m_fixed->setObjectName(QStringLiteral("briefing_fixed"));
    auto* fixedAcross = new QHBoxLayout(m_fixed);
    fixedAcross->setContentsMargins(0, 16, 0, 16);
    fixedAcross->setSpacing(0);
    fixedAcross->addStretch(1);
    m_fixedInner = new QWidget(m_fixed);
    m_split = new QBoxLayout(QBoxLayout::LeftToRight, m_fixedInner);
    m_split->setContentsMargins(0, 0, 0, 0);
    fixedAcross->addWidget(m_fixedInner);
    fixedAcross->addStretch(1);
    m_stageScroll = scrolling(nullptr, m_fixedInner);
    m_stageScroll->setObjectName(QStringLiteral("briefing_stage_scroll"));
    // Only the bar is hidden; a stage taller than its view can still be scrolled with the wheel.
    m_stageScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_infoScroll = scrolling(nullptr, m_fixedInner);
    m_infoScroll->setObjectName(QStringLiteral("briefing_info_scroll"));
    m_infoScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_split->addWidget(m_stageScroll);
    m_split->addWidget(m_infoScroll);
    m_body->addWidget(m_fixed);

    // The stage.
    // In a holder of its own, so that a scroll view taller than the stage does not stretch it.
    m_stageHolder = new QWidget();
    m_stageHolder->setAutoFillBackground(false);
    auto* stageColumn = new QVBoxLayout(m_stageHolder);
    stageColumn->setContentsMargins(0, 0, 0, 0);
    m_stage = SectionCard::panel(m_stageHolder, 10);
    stageColumn->addWidget(m_stage);
    stageColumn->addStretch(1);
    m_stage->setObjectName(QStringLiteral("briefing_stage"));
    m_stageLabel = page_text::label(QString(), page_text::Role::caption, m_stage);
    m_stage->addWidget(m_stageLabel);
    m_screen = new QWidget(m_stage);
    m_screen->setObjectName(QStringLiteral("briefing_screen"));
    m_screen->setStyleSheet(QStringLiteral("#briefing_screen { background: #0B0F14; border-radius: 16px; }"));
    auto* screenLayout = new QVBoxLayout(m_screen);
    screenLayout->setContentsMargins(0, 0, 0, 0);
    m_portrait = new QLabel(m_screen);
    m_portrait->setTextFormat(Qt::PlainText);
    m_portrait->setAlignment(Qt::AlignCenter);
    m_portrait->setAccessibleName(QStringLiteral("ZELTO"));
    // The portrait at 65 % opacity, a progress indicator over it while the briefing loads or opens.
    m_portrait->setPixmap(faded(briefingPicture(QStringLiteral("zelto-portrait.png"), QSize(200, 200)), 0.65));
    screenLayout->addWidget(m_portrait);
    // Not in the screen's layout, because it has to lie over the portrait. It is therefore centred
    // by hand in arrange() and refresh().
    m_stageProgress = new ZeltoActivityIndicator(std::nullopt, m_screen);
    m_stageProgress->setObjectName(QStringLiteral("briefing_stage_progress"));
    m_stageProgress->setFixedSize(36, 36);
    m_stage->addWidget(m_screen);
    m_status = page_text::named(page_text::label(QString(), page_text::Role::strong, m_stage, true),
                                QStringLiteral("briefing_status"));
    m_stage->addWidget(m_status);
    // A text button at the start edge.
    m_music = new KivoTextButton(workspaceCopy(QStringLiteral("Play theme song")), m_stage);
    m_music->setObjectName(QStringLiteral("briefing_music"));
    connect(m_music, &TapControl::tapped, this, [this] { QCoro::connect(m_controller->toggleMusic(), this, [] {}); });
    m_music->setIcon(QStringLiteral("play_arrow"));
    m_stage->body()->addWidget(m_music, 0, Qt::AlignLeading);
    m_mutedNote = page_text::label(workspaceCopy(QStringLiteral("Music stays off on this device until you press Play.")),
                                   page_text::Role::small, m_stage, true);
    m_stage->addWidget(m_mutedNote);
    m_controls = new QWidget(m_stage);
    auto* controlRow = new QHBoxLayout(m_controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    m_playPause = new KivoIconButton(QStringLiteral("play_arrow"), workspaceCopy(QStringLiteral("Play")), 40, 24, m_controls);
    connect(m_playPause, &TapControl::tapped, this, [this] {
        // Asks the player itself at the moment of the tap rather than relying on the icon, which
        // is only as recent as the last refresh().
        auto& video = m_controller->videoMedia();
        video.playing() ? video.pause() : video.play();
    });
    controlRow->addWidget(m_playPause);
    m_slider = new QSlider(Qt::Horizontal);
    // Read as a slider whose value is the position in seconds ("125 seconds"): the role is given before
    // anything asks the slider for its accessible face.
    accessibility::setRole(m_slider, QAccessible::Slider);
    m_slider->setParent(m_controls);
    m_slider->setObjectName(QStringLiteral("briefing_position"));
    m_slider->setAccessibleName(workspaceCopy(QStringLiteral("Position")));
    // Every change the user makes (a drag, a click on the track, a key) seeks to that second.
    connect(m_slider, &QSlider::valueChanged, this, [this](int seconds) {
        // refresh() moves the slider too, and that also emits valueChanged. Without this test each
        // refresh would seek to a whole second: at 125.8 seconds the slider is set to 125, and
        // playback would jump back.
        if (m_settingSlider) {
            return;
        }
        m_controller->videoMedia().seek(std::chrono::seconds(seconds));
        accessibility::setValue(m_slider, QString::number(seconds) + QLatin1Char(' ') + workspaceCopy(QStringLiteral("seconds")));
    });
    controlRow->addWidget(m_slider, 1);
    m_liveNow = page_text::label(workspaceCopy(QStringLiteral("Live now")), page_text::Role::accent, m_controls);
    controlRow->addWidget(m_liveNow, 1);
    auto* reconnect = new KivoIconButton(QStringLiteral("refresh"), workspaceCopy(QStringLiteral("Reconnect")), 40, 22, m_controls);
    // Plays the current recording again, or the live briefing when no recording is chosen and the
    // argument is empty.
    connect(reconnect, &TapControl::tapped, this,
            [this] { QCoro::connect(m_controller->play(m_controller->recording(), true), this, [] {}); });
    controlRow->addWidget(reconnect);
    m_stage->addWidget(m_controls);

    // The information column: a failure, the details and, on the Recordings tab, the recordings.
    m_info = new QWidget();
    m_info->setObjectName(QStringLiteral("briefing_info"));
    auto* infoColumn = new QVBoxLayout(m_info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    // No spacing in the layout: the gaps are widgets of their own, so that each can be hidden
    // together with the part it belongs to.
    infoColumn->setSpacing(0);
    auto* info = m_info;
    m_failure = SectionCard::panel(info);
    m_failure->setObjectName(QStringLiteral("briefing_failure"));
    m_failureText = page_text::label(QString(), page_text::Role::danger, m_failure, true);
    m_failure->addWidget(m_failureText);
    // A text button with the refresh icon.
    auto* retryButton = new KivoTextButton(workspaceCopy(QStringLiteral("Retry")), m_failure);
    retryButton->setObjectName(QStringLiteral("briefing_retry"));
    retryButton->setIcon(QStringLiteral("refresh"));
    connect(retryButton, &TapControl::tapped, this, [this] { retry(); });
    m_failure->body()->addWidget(retryButton, 0, Qt::AlignLeading);
    infoColumn->addWidget(m_failure);
    m_failureGap = new QWidget(info);
    m_failureGap->setFixedHeight(16);
    infoColumn->addWidget(m_failureGap);

    auto* details = SectionCard::panel(info, 8);
    details->setObjectName(QStringLiteral("briefing_details"));
    auto* wordmark = new QLabel(details);
    wordmark->setTextFormat(Qt::PlainText);
    wordmark->setAccessibleName(QStringLiteral("ZELTO"));
    wordmark->setFixedSize(180, 48);
    wordmark->setAlignment(Qt::AlignCenter);
    wordmark->setStyleSheet(QStringLiteral("background: #0B0F14; border-radius: 12px;"));
    wordmark->setPixmap(briefingPicture(QStringLiteral("zelto-wordmark.png"), QSize(160, 36)));
    details->addWidget(wordmark);
    m_heading = page_text::named(page_text::label(QString(), page_text::Role::heading, details, true), QStringLiteral("briefing_heading"));
    details->addWidget(m_heading);
    m_summary = page_text::label(QString(), page_text::Role::secondary, details, true);
    details->addWidget(m_summary);
    m_timeLine = page_text::label(QString(), page_text::Role::caption, details);
    details->addWidget(m_timeLine);
    m_metadata = page_text::label(QString(), page_text::Role::secondary, details, true);
    details->addWidget(m_metadata);
    m_chip = new StatusPill(QString(), PillTone::info, {}, details);
    details->addWidget(m_chip, 0);
    details->addWidget(page_text::label(workspaceCopy(QStringLiteral("Your weekly market briefing, live and on demand.")),
                                        page_text::Role::secondary, details, true));
    m_toRecordings = page_buttons::secondary(workspaceCopy(QStringLiteral("Briefing recordings")),
                                             QStringLiteral("briefing_open_recordings"), details, 38);
    m_toRecordings->setIcon(QStringLiteral("video_library"));
    // Does the same as the Recordings tab, including giving up the automatic start.
    m_toRecordings->setSyncAction([this] {
        m_autoPlayPending = false;
        QCoro::connect(m_controller->selectTab(true), this, [] {});
    });
    details->addWidget(m_toRecordings);
    infoColumn->addWidget(details);
    m_recordingsGap = new QWidget(info);
    m_recordingsGap->setFixedHeight(20);
    infoColumn->addWidget(m_recordingsGap);
    m_sectionsLoading = new ZeltoActivityIndicator(std::nullopt, info);
    m_sectionsLoading->setObjectName(QStringLiteral("briefing_sections_loading"));
    m_sectionsLoading->setFixedSize(36, 36);
    m_sectionsLoading->setAccessibleName(workspaceCopy(QStringLiteral("Loading")));
    infoColumn->addWidget(m_sectionsLoading, 0, Qt::AlignHCenter);
    // A chosen recording goes straight to the controller; the list itself keeps no playback state.
    m_sections = new BriefingRecordingSections(
        [this](const BriefingRecording& recording) { QCoro::connect(m_controller->play(recording), this, [] {}); }, info);
    infoColumn->addWidget(m_sections);
    infoColumn->addSpacing(24);
    infoColumn->addStretch(1);

    // The page frame titled "Weekly Briefing", Retry as its reload action, a back button unless the page
    // is a section's root, the tabs floating at its foot.
    QPointer<NativeBriefingWorkspace> self(this);
    GlassScaffold::Options frame;
    frame.title = workspaceCopy(QStringLiteral("Weekly Briefing"));
    frame.icon.clear();
    frame.body = m_body;
    frame.bottomBar = m_tabs;
    frame.onReload = [self] {
        if (self) {
            self->retry();
        }
    };
    if (!page_navigation::hidesBackButton(this)) {
        frame.onBack = [self] {
            if (self) {
                (void)desktop_navigation::desktopSafePop(self);
            }
        };
    }
    m_main = new GlassScaffold(frame, m_faces);
    m_main->setObjectName(QStringLiteral("briefing_frame"));
    m_faces->addWidget(m_main);
    // The arrangement depends on the body's size inside the frame, not on the workspace's own, so
    // the body's resize events are watched.
    m_body->installEventFilter(this);
    // Gives both columns a home before the first resize event, so that refresh() in the
    // constructor works on a complete tree.
    place(false, false);
}

// The event is only observed: the base class decides what is returned, and the body still handles
// its resize.
bool NativeBriefingWorkspace::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::Resize) {
        arrange();
    }
    return QWidget::eventFilter(watched, event);
}

void NativeBriefingWorkspace::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnce();
}

// A widget gets a show event each time it reappears, but the controller is to be started by the
// first one alone. Later returns go through setSectionActive() and resume().
void NativeBriefingWorkspace::startOnce() {
    if (m_started) {
        return;
    }
    m_started = true;
    QPointer<NativeBriefingWorkspace> self(this);
    QCoro::connect(m_controller->start(), this, [self] {
        if (!self) {
            return;
        }
        auto& c = *self->m_controller;
        // Loading takes time, and the viewer may have left, changed tab or chosen another
        // recording meanwhile. The initial recording plays only if the library is open and idle,
        // nothing is chosen, nothing failed and the automatic start has not been cancelled.
        if (c.active() && c.library() && !c.loading() && !c.recording() && !c.failureStatus() && self->m_autoPlayPending &&
            self->m_initialRecording) {
            // Cleared before playing, so that the automatic start happens once at most.
            self->m_autoPlayPending = false;
            QCoro::connect(c.play(self->m_initialRecording), self.data(), [] {});
        }
    });
}

// A repeated call with the same value does nothing, so resume() and suspend() follow real changes
// only. Leaving the section also gives up the automatic start.
void NativeBriefingWorkspace::setSectionActive(bool active) {
    if (active == m_visible) {
        return;
    }
    m_visible = active;
    if (active) {
        QCoro::connect(m_controller->resume(), this, [] {});
    } else {
        m_autoPlayPending = false;
        m_controller->suspend();
    }
}

// Repeats the step that matches the current state: the library without a chosen recording reloads
// the list, a chosen recording is opened again, no live event means starting over to look for one,
// and a live event is reconnected. The order matters, since a recording can be open while the
// library is selected.
void NativeBriefingWorkspace::retry() {
    auto& c = *m_controller;
    if (c.library() && !c.recording()) {
        QCoro::connect(c.loadRecordings(), this, [] {});
    } else if (c.recording()) {
        QCoro::connect(c.play(c.recording(), true), this, [] {});
    } else if (!c.currentEvent() || !c.currentEvent()->live) {
        QCoro::connect(c.start(), this, [] {});
    } else {
        QCoro::connect(c.play(std::nullopt, true), this, [] {});
    }
}

void NativeBriefingWorkspace::keyPressEvent(QKeyEvent* event) {
    // Space with a modifier is left to the base class. Plain Space is accepted even when no video
    // is ready, so it doesn't travel on to a parent widget.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        auto& video = m_controller->videoMedia();
        if (video.ready()) {
            video.playing() ? video.pause() : video.play();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The stage and the information column side by side (3 to 1, 20 apart) or stacked (16 apart), each
// scrolling by itself (`fixed`), else both in the one scrolling column.
void NativeBriefingWorkspace::place(bool fixed, bool wide) {
    // Runs on each resize and refresh, so an unchanged arrangement must cost nothing. m_placedOnce
    // lets the first call through even if both flags already match.
    if (m_placedFixed == fixed && m_placedWide == wide && m_placedOnce) {
        return;
    }
    m_placedOnce = true;
    m_placedFixed = fixed;
    m_placedWide = wide;
    if (fixed) {
        // The columns leave the common layout before the scroll views take them over. Only one of
        // the two arrangements can hold them at a time.
        m_singleColumn->removeWidget(m_stageHolder);
        m_singleColumn->removeWidget(m_info);
        // When only `wide` has changed, the holder is already in its scroll view and just the
        // direction, spacing and stretch below are new.
        if (m_stageScroll->widget() != m_stageHolder) {
            m_stageScroll->setWidget(m_stageHolder);
        }
        if (m_infoScroll->widget() != m_info) {
            m_infoScroll->setWidget(m_info);
        }
        // A row mirrors itself right to left: the stage stays at the start edge.
        m_split->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_split->setSpacing(wide ? 20 : 16);
        // Stacked, the stage gets no share of spare height because arrange() fixes its height; the
        // information column takes the rest.
        m_split->setStretchFactor(m_stageScroll, wide ? 3 : 0);
        m_split->setStretchFactor(m_infoScroll, 1);
        m_body->setCurrentWidget(m_fixed);
    } else {
        // A scroll area owns its widget, so the widget has to be taken back before it goes into
        // another layout.
        if (m_stageScroll->widget() == m_stageHolder) {
            (void)m_stageScroll->takeWidget();
        }
        if (m_infoScroll->widget() == m_info) {
            (void)m_infoScroll->takeWidget();
        }
        m_singleColumn->addWidget(m_stageHolder);
        m_singleColumn->addWidget(m_info);
        // takeWidget() leaves the widgets without a parent, which hides them, so they are shown
        // again explicitly.
        m_stageHolder->show();
        m_info->show();
        m_body->setCurrentWidget(m_single);
    }
}

// Places the columns for the present size and text scale, then sets the sizes that follow from it.
// place() comes first, so that the measurements below apply to the arrangement in force.
void NativeBriefingWorkspace::arrange() {
    const auto layout = briefing_display::layout(m_body->width(), m_body->height(), DesignContext::instance().textScale());
    place(layout.fixed, layout.wide);
    const int stageWidth = static_cast<int>(layout.stageWidth);
    // A 16 : 9 picture on the stage width less 40: a stage of 840 gives 800 * 9 / 16 = 450. A
    // stage narrower than 40 would give a negative height, hence the lower bound of 0.
    m_screen->setFixedHeight(std::max(0, (stageWidth - 40) * 9 / 16));
    if (layout.fixed) {
        m_fixedInner->setFixedWidth(static_cast<int>(layout.contentWidth));
        if (layout.wide) {
            // Undoes the fixed height that an earlier stacked arrangement left on the scroll view;
            // otherwise the stage would keep it side by side as well.
            m_stageScroll->setMinimumHeight(0);
            m_stageScroll->setMaximumHeight(QWIDGETSIZE_MAX);
        } else {
            // Stacked: the stage as tall as it is, the information column the rest.
            const int across = static_cast<int>(layout.contentWidth);
            // Wrapped texts make the stage's height depend on its width, so it is asked for the
            // height at this width where it can tell. The screen's height was fixed above and is
            // part of the result.
            m_stageScroll->setFixedHeight(m_stage->hasHeightForWidth() ? m_stage->heightForWidth(across) : m_stage->sizeHint().height());
        }
    }
    if (m_stageProgress != nullptr) {
        m_stageProgress->move((m_screen->width() - m_stageProgress->width()) / 2,
                              (m_screen->height() - m_stageProgress->height()) / 2);
    }
}

// Brings the widgets in line with the controller, and can be called at any time because it keeps
// no record of what changed. A denial is handled first and ends the method; the rest describes the
// stage, then the information column.
void NativeBriefingWorkspace::refresh() {
    auto& c = *m_controller;
    const bool arabic = DesignContext::instance().isArabic();
    const auto status = c.failureStatus();
    if (status && (*status == 401 || *status == 403)) {
        // The denial view is kept while the status stays the same, so its buttons survive repeated
        // signals. A change from 401 to 403 replaces it.
        if (!m_denied || m_deniedStatus != *status) {
            if (m_denied) {
                m_faces->removeWidget(m_denied);
                m_denied->deleteLater();
            }
            m_deniedStatus = *status;
            // Without a factory from setDeniedView() a plain message takes its place. The stack
            // becomes the parent of either one.
            m_denied = m_deniedView ? m_deniedView(*status, c.failureCode())
                                    : page_text::label(briefing_display::accessMessage(c.failureCode(), *status, *status == 401, arabic),
                                                       page_text::Role::body, nullptr, true);
            m_faces->addWidget(m_denied);
        }
        m_faces->setCurrentWidget(m_denied);
        return;
    }
    m_faces->setCurrentWidget(m_main);
    m_tabs->setSelectedIndex(c.library() ? 1 : 0);

    // A player that is ready doesn't count while another briefing is being opened, so the old
    // picture isn't shown under the new connection.
    const bool showVideo = c.videoMedia().ready() && !c.opening();
    QWidget* surface = showVideo && m_videoMedia ? m_videoMedia->video() : nullptr;
    // The video surface is moved only when it changes, not on each refresh. Without a surface the
    // portrait stands in.
    if (surface != m_placedVideo) {
        if (m_placedVideo) {
            m_placedVideo->hide();
        }
        if (surface) {
            m_screen->layout()->addWidget(surface);
            surface->show();
        }
        m_placedVideo = surface;
    }
    m_portrait->setVisible(!surface);
    m_stageProgress->setVisible(!surface && (c.loading() || c.opening()));
    m_stageProgress->move((m_screen->width() - m_stageProgress->width()) / 2, (m_screen->height() - m_stageProgress->height()) / 2);
    // The video surface may have been added to the screen later than the indicator, so the
    // indicator is brought to the front again.
    m_stageProgress->raise();
    m_stageLabel->setText(c.library() ? workspaceCopy(QStringLiteral("ZELTO Academy / Briefing recordings"))
                                      : workspaceCopy(QStringLiteral("ZELTO Intelligence / Live")));
    QString line;
    // The first state that applies wins: work in progress comes before waiting, and waiting before
    // the general hints. The English text is kept here and translated once below.
    if (c.opening()) {
        line = QStringLiteral("Connecting to the private stream…");
    } else if (c.loading()) {
        line = QStringLiteral("Checking the next briefing…");
    } else if (c.hostNotStarted()) {
        line = QStringLiteral("The host has not started yet.");
    } else if (c.waiting()) {
        line = QStringLiteral("We’ll be live soon");
    } else if (c.library()) {
        line = QStringLiteral("Choose a briefing to replay.");
    } else {
        line = QStringLiteral("The next briefing will appear here once scheduled.");
    }
    page_text::setText(m_status, workspaceCopy(line));
    m_status->setVisible(!showVideo);
    m_controls->setVisible(showVideo);
    const bool songPlaying = c.musicMedia().playing();
    m_music->setVisible(c.waiting());
    m_music->setLabel(songPlaying ? workspaceCopy(QStringLiteral("Stop theme song")) : workspaceCopy(QStringLiteral("Play theme song")));
    m_music->setIcon(songPlaying ? QStringLiteral("stop") : QStringLiteral("play_arrow"));
    // A song that is playing can be stopped even when no music is available any more.
    m_music->setInteractive(c.musicAvailable() || songPlaying);
    m_mutedNote->setVisible(c.waiting() && c.musicMuted());
    if (showVideo) {
        const bool playing = c.videoMedia().playing();
        m_playPause->setIcon(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
        m_playPause->setToolTip(playing ? workspaceCopy(QStringLiteral("Pause")) : workspaceCopy(QStringLiteral("Play")));
        m_playPause->setAccessibleName(m_playPause->toolTip());
        // Cut down to whole seconds, the slider's unit. A length of 0 leaves nothing to slide
        // along, so the label takes the slider's place then, as it does without a recording.
        const auto total = std::chrono::duration_cast<std::chrono::seconds>(c.videoMedia().duration()).count();
        const bool live = !c.recording() || total == 0;
        m_slider->setVisible(!live);
        m_liveNow->setVisible(live);
        // While the viewer holds the handle, playback must not pull it away.
        if (!live && !m_slider->isSliderDown()) {
            const auto at = std::chrono::duration_cast<std::chrono::seconds>(c.videoMedia().position()).count();
            m_settingSlider = true;
            // The range goes first because setValue() limits the value to the range in force:
            // after a 60-second recording, position 90 of a longer one would otherwise end at 60.
            // The clamp covers a position slightly past the end, such as 3601 of 3600.
            m_slider->setRange(0, static_cast<int>(total));
            m_slider->setValue(static_cast<int>(std::clamp<qint64>(at, 0, total)));
            m_settingSlider = false;
            // The handler returned early while the flag was set, so the spoken value is updated
            // here.
            accessibility::setValue(m_slider, QString::number(m_slider->value()) + QLatin1Char(' ') + workspaceCopy(QStringLiteral("seconds")));
        }
    }

    // A status that gets this far is neither 401 nor 403. Only 404 has a message of its own; the
    // others share the general one.
    m_failure->setVisible(status.has_value());
    m_failureGap->setVisible(status.has_value());
    if (status) {
        page_text::setText(m_failureText, *status == 404 ? workspaceCopy(QStringLiteral("This recording is not available yet."))
                                                         : workspaceCopy(QStringLiteral("Briefing is temporarily unavailable. Try again.")));
    }
    const auto& event = c.currentEvent();
    QString heading;
    // A chosen recording names the page before the library does, and the library before the event.
    // An empty title falls back to "Weekly Briefing".
    if (c.recording()) {
        heading = c.recording()->title;
    } else if (c.library()) {
        heading = workspaceCopy(QStringLiteral("Briefing recordings"));
    } else if (event) {
        heading = event->title;
    }
    page_text::setText(m_heading, heading.isEmpty() ? workspaceCopy(QStringLiteral("Weekly Briefing")) : heading);
    const bool liveSummary = !c.library() && !c.recording() && event && !event->summary.isEmpty();
    page_text::setText(m_summary, liveSummary ? event->summary : QString());
    m_summary->setVisible(liveSummary);
    // The list of recordings as a whole has no time of its own, so the line is hidden until one is
    // chosen. A recording shows when it was recorded, the live page when the event starts.
    const bool timeShown = !(c.library() && !c.recording());
    const auto moment = c.recording() ? c.recording()->recordedAt : (event ? event->startsAt : std::nullopt);
    page_text::setText(m_timeLine, timeShown ? briefing_display::dubaiTimeLine(moment, arabic) : QString());
    m_timeLine->setVisible(timeShown);
    const auto metadata = c.recording() ? c.recording()->metadata() : QString();
    page_text::setText(m_metadata, metadata);
    m_metadata->setVisible(!metadata.isEmpty());
    QString chip;
    if (c.library() && !c.recording()) {
        chip = QStringLiteral("On demand");
    } else if (c.recording()) {
        chip = QStringLiteral("Replay");
    } else {
        // An event marked live still counts as waiting while its host has not started.
        chip = event && event->live && !c.hostNotStarted() ? QStringLiteral("Live now") : QStringLiteral("Waiting for host");
    }
    m_chip->setText(workspaceCopy(chip));
    m_toRecordings->setVisible(!c.library());
    m_recordingsGap->setVisible(c.library());
    // The indicator and the list take turns: the list is hidden and not refilled while the library
    // is loading.
    m_sectionsLoading->setVisible(c.library() && c.loading());
    m_sections->setVisible(c.library() && !c.loading());
    if (c.library() && !c.loading()) {
        m_sections->setRecordings(c.recordings());
    }
    // Tells the list that a briefing is being opened, and clears this again on the refresh after
    // it ends.
    m_sections->setBusy(c.opening());
    // Comes last, because the texts and visibility set above can change the stage's height, which
    // the stacked arrangement has to measure again.
    arrange();
}
