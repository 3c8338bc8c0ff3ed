/*
 * Shows the handover video page and reports how the user left it. The open() coroutine pushes the
 * page, waits until the page object is destroyed and then reads the result its close callback
 * stored. The page owns both the player and a state object that decides when leaving is allowed;
 * every state change runs refresh(), which copies the state into the widgets. The player is
 * created after the first show, so refresh() must also work without one. On leaving, the state is
 * detached from the player before anything else is torn down.
 */
#include "screens/lead_store/video/lead_purchase_video_page.h"

#include "services/lead_store/lead_store_texts.h"
#include "kivo/controls/icon_button.h"
#include "kivo/indicators/loaders.h"
#include "screens/lead_store/lead_ui_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/app_bars.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QCoro/QCoroSignal>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QStackedLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Keeps its child at the given aspect ratio, centred, on a black ground with rounded corners.
class AspectBox final : public QWidget {
public:
    explicit AspectBox(QWidget* parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding); }
    void setChild(QWidget* child) {
        m_child = child;
        child->setParent(this);
        child->show();
        place();
    }
    // Ignores zero and negative ratios, because area() divides by the ratio, and skips changes too
    // small to matter since refresh() calls this on each notice of the player.
    void setAspect(double aspect) {
        if (aspect > 0 && std::abs(aspect - m_aspect) > 1e-3) {
            m_aspect = aspect;
            place();
        }
    }
    [[nodiscard]] double aspect() const { return m_aspect; }
    // Finds the largest centred rectangle of the wanted ratio. It tries the full width first and
    // falls back to the full height when that is too tall. At 16:9, a 400 by 200 box would need a
    // height of about 225, so it becomes 355 by 200 with 22 pixels free on the left.
    [[nodiscard]] QRect area() const {
        const int w = width();
        const int h = height();
        int aw = w;
        int ah = static_cast<int>(w / m_aspect);
        if (ah > h) {
            ah = h;
            aw = static_cast<int>(h * m_aspect);
        }
        return {(w - aw) / 2, (h - ah) / 2, aw, ah};
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(area()), 18, 18);
    }

private:
    // Repaints even without a child, because the black ground is drawn from the same area() and
    // has to move with it.
    void place() {
        if (m_child != nullptr) {
            m_child->setGeometry(area());
        }
        update();
    }
    QWidget* m_child = nullptr;
    double m_aspect = 16.0 / 9.0;
};

QString copy(const QString& english) {
    return lead_store_texts::tr(english);
}

}  // namespace

namespace lead_purchase_video {

// Accepts any scheme as long as a host is present, so a bare relative path such as "clips/a.mp4"
// is refused. Surrounding spaces are ignored here and trimmed again before the player gets the
// address.
bool isOpenableUrl(const QString& videoUrl) {
    const QUrl url(videoUrl.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
}

// Takes the strings by value because a coroutine outlives the call that started it, and references
// could dangle once it suspends.
QCoro::Task<bool> open(QWidget* context, QString videoUrl, QString title) {
    if (context == nullptr || !isOpenableUrl(videoUrl)) {
        co_return false;
    }
    // Shared between this coroutine and the page's close callback, so the value can still be read
    // after the page and its callback are gone. It stays empty when the page is destroyed without
    // close() having run.
    auto result = std::make_shared<std::optional<bool>>();
    QPointer<QWidget> page;
    QPointer<QWidget> anchor(context);
    desktop_navigation::desktopPush(
        context,
        [&page, result, videoUrl, title](QWidget* parent) -> QWidget* {
            QPointer<QWidget>* slot = &page;
            auto* built = new LeadPurchaseVideoPage(
                videoUrl, title,
                [result](std::optional<bool> value) { *result = value; }, parent);
            *slot = built;
            return built;
        },
        QStringLiteral("LeadPurchaseVideoPlayerScreen"));
    // The builder must have run by the time desktopPush returns; a page that is still null here
    // means nothing was pushed, and waiting would have no object to watch.
    if (!page) {
        co_return false;
    }
    QObject* watched = page.data();
    // close() stores the result before it pops the page, so the value is in place when destroyed
    // resumes this coroutine. An empty result, as left by the system back, counts as false.
    auto closing = qCoro(watched, &QObject::destroyed);
    co_await std::move(closing);
    co_return result->value_or(false);
}

}  // namespace lead_purchase_video

VideoProgressBar::VideoProgressBar(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setObjectName(QStringLiteral("lead_video_progress"));
    setFixedHeight(18);
    // An empty range stands for an unknown duration; paintEvent then draws the knob at the start
    // instead of dividing by zero.
    setRange(0, 0);
}

void VideoProgressBar::setBuffered(double share) {
    share = std::clamp(share, 0.0, 1.0);
    if (std::abs(share - m_buffered) > 1e-4) {
        m_buffered = share;
        update();
    }
}

// Draws the whole bar itself, in layers from back to front: track, buffered part, played part,
// knob. The track is inset by 8 pixels on both sides so that the knob, with a radius of up to 7,
// is not cut off at the ends.
void VideoProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double span = maximum() > minimum() ? static_cast<double>(maximum() - minimum()) : 0;
    const double played = span > 0 ? std::clamp((value() - minimum()) / span, 0.0, 1.0) : 0;
    const QRectF track(8, height() / 2.0 - 2, std::max(0, width() - 16), 4);
    // Measures a share from the reading start. With a width of 216 the track runs from 8 to 208,
    // so a share of 0.25 covers 8 to 58 left to right and 158 to 208 right to left.
    const auto part = [&](double share) {
        const double w = track.width() * share;
        return QRectF(rtl ? track.right() - w : track.left(), track.top(), w, track.height());
    };
    // On the video's black: a faint whole, the buffered part lighter, the played part in the accent.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 60));
    painter.drawRoundedRect(track, 2, 2);
    painter.setBrush(QColor(255, 255, 255, 130));
    // The buffered part reaches at least as far as the played part, even if the last buffered
    // share is older than the current position.
    painter.drawRoundedRect(part(std::max(m_buffered, played)), 2, 2);
    const QColor accent = design::theme().scheme.primary;
    painter.setBrush(accent);
    const QRectF done = part(played);
    painter.drawRoundedRect(done, 2, 2);
    const double knobX = rtl ? done.left() : done.right();
    painter.drawEllipse(QPointF(knobX, track.center().y()), isSliderDown() ? 7 : 6, isSliderDown() ? 7 : 6);
}

// Builds the widgets once and leaves their changing content to refresh(). No player exists yet, so
// the page starts with the spinner, a locked continue button and a bar without a back action. The
// state object is a child of the page and is deleted with it.
LeadPurchaseVideoPage::LeadPurchaseVideoPage(QString videoUrl, QString title, std::function<void(std::optional<bool>)> onClose,
                                             QWidget* parent)
    : QWidget(parent),
      m_url(std::move(videoUrl)),
      m_title(std::move(title)),
      m_onClose(std::move(onClose)),
      m_state(new LeadPurchaseVideoState(this)) {
    setObjectName(QStringLiteral("lead_purchase_video_page"));
    setFocusPolicy(Qt::StrongFocus);
    const AppTheme& theme = design::theme();
    const double scale = lead_ui_kit::densityScale(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(static_cast<int>(16 * scale), static_cast<int>(12 * scale), static_cast<int>(16 * scale),
                               static_cast<int>(16 * scale));
    column->setSpacing(static_cast<int>(14 * scale));
    // Holds a fixed place at the top of the column, so that rebuildBar() can swap the bar without
    // disturbing the order of the rest.
    m_barHost = new QVBoxLayout();
    column->addLayout(m_barHost);
    column->addWidget(lead_ui_kit::leadSectionHeader(
        QStringLiteral("This handover video explains your purchased leads and the next follow-up steps."),
        QStringLiteral("smart_display"), QStringLiteral("Watch this before CRM"), scale, {}, this));

    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    panel->setRadius(24);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(14, 14, 14, 14);
    inside->setSpacing(12);
    auto* box = new AspectBox(panel);
    box->setObjectName(QStringLiteral("lead_video_area"));
    m_videoArea = box;
    auto* stackHost = new QWidget();
    auto* stack = new QStackedLayout(stackHost);
    stack->setStackingMode(QStackedLayout::StackOne);
    // Loading: a dim ground with the indicator.
    m_spinner = new QWidget();
    auto* spinColumn = new QVBoxLayout(m_spinner);
    spinColumn->addStretch();
    spinColumn->addWidget(new ZeltoActivityIndicator(), 0, Qt::AlignCenter);
    spinColumn->addStretch();
    stack->addWidget(m_spinner);
    // Failed: the error text, light on a dark translucent ground.
    m_error = new QLabel();
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(QStringLiteral("QLabel { color: #FFFFFF; background: rgba(0,0,0,160); padding: 16px; }"));
    stack->addWidget(m_error);
    // Ready: the video and its progress bar.
    m_videoHolder = new QWidget();
    auto* videoColumn = new QVBoxLayout(m_videoHolder);
    videoColumn->setContentsMargins(0, 0, 0, 0);
    videoColumn->setSpacing(0);
    m_progress = new VideoProgressBar();
    m_progress->setAccessibleName(copy(QStringLiteral("Video progress")));
    m_progress->setRange(0, 0);
    QPointer<LeadPurchaseVideoPage> self(this);
    // The slider's value is the position in milliseconds. sliderMoved comes from dragging and not
    // from setValue(), so the position updates in refresh() do not cause seeks.
    connect(m_progress, &QSlider::sliderMoved, this, [self](int value) {
        if (self && self->m_player) {
            self->m_player->seek(value);
        }
    });
    // Keeps the progress bar at the bottom until startPlayer() puts the video view in this place.
    videoColumn->addStretch();
    videoColumn->addWidget(m_progress);
    stack->addWidget(m_videoHolder);
    box->setChild(stackHost);
    inside->addWidget(box, 1);

    auto* controls = new QHBoxLayout();
    controls->setSpacing(10);
    m_playPause = new KivoIconButton(QStringLiteral("smart_display"), copy(QStringLiteral("Play")), 44, 24, panel);
    connect(m_playPause, &TapControl::tapped, this, [self] {
        if (self) {
            self->m_state->togglePlay();
        }
    });
    controls->addWidget(m_playPause);
    m_status = new QLabel(panel);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->setFont(design::font(theme.text.bodyMedium));
    controls->addWidget(m_status, 1);
    inside->addLayout(controls);
    column->addWidget(panel, 1);

    m_buttonHost = new QVBoxLayout();
    column->addLayout(m_buttonHost);

    connect(m_state, &LeadPurchaseVideoState::changed, this, &LeadPurchaseVideoPage::refresh);
    connect(&DesignContext::instance(), &DesignContext::changed, this, [self] {
        if (self) {
            self->m_buttonUnlocked.reset();
            self->m_bar = nullptr;
            self->refresh();
        }
    });
    refresh();
}

// Runs before the base class deletes the child widgets. Detaching clears the state's player
// pointer, so the state's own destructor, which runs later, does not touch the released player.
LeadPurchaseVideoPage::~LeadPurchaseVideoPage() {
    // The listener goes first, then the player (its view is still a child of this page).
    m_state->detach();
    m_player.reset();
}

void LeadPurchaseVideoPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown more than once, but the player is started a single time. The zero timer
    // lets the show event finish first.
    if (!m_started) {
        m_started = true;
        QPointer<LeadPurchaseVideoPage> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->startPlayer();
            }
        });
    }
}

void LeadPurchaseVideoPage::startPlayer() {
    // The page may have been closed between the show event and the timer.
    if (m_closed) {
        return;
    }
    QString reason;
    m_player = video_module::createPlayer(&reason);
    if (m_player) {
        QWidget* view = m_player->view();
        auto* column = static_cast<QVBoxLayout*>(m_videoHolder->layout());
        column->insertWidget(0, view, 1);
        // Inserting the view at index 0 moved the stretch to index 1. takeAt() hands over
        // ownership of the layout item, so it is deleted here.
        delete column->takeAt(1);  // the stretch gives way to the video
    }
    // A null player is passed on deliberately: the state treats it as a failure, which shows the
    // error and lets the user continue.
    m_state->start(m_player.get(), QUrl(m_url.trimmed()));
    refresh();
}

bool LeadPurchaseVideoPage::videoAreaIsSixteenByNine() const {
    return std::abs(static_cast<AspectBox*>(m_videoArea)->aspect() - 16.0 / 9.0) < 1e-3;
}

// Replaces the bar when the permission to go back changes. Since the state never withdraws that
// permission, the usual course is one bar without a back action, then one with it.
void LeadPurchaseVideoPage::rebuildBar() {
    const bool allowBack = m_state->mayContinue();
    if (m_bar && allowBack == m_barAllowsBack) {
        return;
    }
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
    }
    QPointer<LeadPurchaseVideoPage> self(this);
    GlobalGlassAppBar::Options options;
    options.title = m_title;
    options.scale = lead_ui_kit::densityScale(this);
    options.showBack = allowBack;
    options.canGoBack = allowBack;
    if (allowBack) {
        options.onBack = [self] {
            if (self) {
                self->close(true);
            }
        };
    }
    auto* bar = new GlobalGlassAppBar(options, this);
    m_barHost->addWidget(bar);
    m_bar = bar;
    m_barAllowsBack = allowBack;
}

// Brings all widgets in line with the state and can be called at any time, with or without a
// player. It runs on each state change, so the costly parts, the bar and the continue button, are
// rebuilt only when needed.
void LeadPurchaseVideoPage::refresh() {
    rebuildBar();
    const AppTheme& theme = design::theme();
    auto* stack = static_cast<QStackedLayout*>(m_videoArea->findChild<QStackedLayout*>());
    // The error is checked before readiness because a failure during playback leaves ready() true.
    if (m_state->errorText()) {
        m_error->setText(*m_state->errorText());
        stack->setCurrentWidget(m_error);
    } else if (m_state->ready()) {
        stack->setCurrentWidget(m_videoHolder);
    } else {
        stack->setCurrentWidget(m_spinner);
    }
    if (m_player) {
        static_cast<AspectBox*>(m_videoArea)->setAspect(m_state->aspectRatio());
        const qint64 duration = std::max<qint64>(m_player->durationMs(), 0);
        // The range is set before the value, as a slider limits its value to the current range.
        // Milliseconds are capped because the slider works with int.
        m_progress->setRange(0, static_cast<int>(std::min<qint64>(duration, INT_MAX)));
        // While the knob is being dragged, the player's position must not pull it back.
        if (!m_progress->isSliderDown()) {
            m_progress->setValue(static_cast<int>(std::min<qint64>(m_player->positionMs(), INT_MAX)));
        }
        m_progress->setBuffered(m_state->bufferedShare());
    }
    const bool playing = m_state->playing();
    m_playPause->setIcon(playing ? QStringLiteral("pause") : QStringLiteral("smart_display"));
    const QString label = copy(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_playPause->setToolTip(label);
    m_playPause->setAccessibleName(label);
    m_playPause->setInteractive(m_state->ready() && !m_state->errorText());
    m_playPause->setEnabled(m_state->ready() && !m_state->errorText());
    m_status->setText(m_state->statusLine());
    m_status->setAccessibleName(m_state->statusLine());
    QPalette palette = m_status->palette();
    palette.setColor(QPalette::WindowText, m_state->mayContinue() ? theme.tokens.success : theme.scheme.onSurface);
    m_status->setPalette(palette);

    const bool unlocked = m_state->mayContinue();
    // Rebuilding on each notice would replace the button under the pointer and could lose a press,
    // so it is rebuilt when the lock state changes or no button exists.
    if (!m_buttonUnlocked || *m_buttonUnlocked != unlocked || !m_continue) {
        if (m_continue) {
            m_continue->hide();
            m_continue->deleteLater();
        }
        QPointer<LeadPurchaseVideoPage> self(this);
        TapControl* button = lead_ui_kit::leadPrimaryButton(
            !unlocked, unlocked ? QStringLiteral("arrow_forward") : QStringLiteral("lock"),
            unlocked ? QStringLiteral("Continue to CRM") : QStringLiteral("Watch video first"),
            [self] {
                if (self && self->m_state->mayContinue()) {
                    self->close(true);
                }
            },
            false, this);
        m_buttonHost->addWidget(button);
        m_continue = button;
        m_buttonUnlocked = unlocked;
    }
}

// Closes without a result, so open() yields false here, while the bar's back action and the
// continue button yield true.
bool LeadPurchaseVideoPage::requestSystemBack() {
    if (!m_state->mayContinue()) {
        return false;
    }
    close(std::nullopt);
    return true;
}

void LeadPurchaseVideoPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        requestSystemBack();
        // Accepted even when going back is refused, so that the key does not travel on to a parent
        // widget that might act on it.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Runs once; later calls return at once. The state is detached first so that pausing cannot
// trigger another refresh(), and the result is handed over before the pop, because open() reads it
// when the page is destroyed.
void LeadPurchaseVideoPage::close(std::optional<bool> result) {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_state->detach();
    if (m_player) {
        m_player->pause();
    }
    if (m_onClose) {
        m_onClose(result);
    }
    desktop_navigation::desktopSafePop(this, DesktopFallbackTarget::dismiss);
}
