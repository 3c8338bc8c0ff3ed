// The home reminder of deal cases that wait for their client's KYC.
#include "screens/deal_case/kyc/booking_kyc_home_reminder.h"

#include "kivo/pages/page_text.h"
#include "kivo/controls/icon_button.h"
#include "screens/deal_case/uploads/case_ui.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "shell/app_lifecycle.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/kivo_motion.h"
#include "kivo/pages/clamped_text.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QEasingCurve>
#include <QTimer>

#include <algorithm>
#include <cmath>


namespace {

// One reminder page's row, announced as a button.
class ReminderRow final : public TapControl {
public:
    explicit ReminderRow(QWidget* parent) : TapControl(parent, 0.98) {
        setFocusPolicy(Qt::StrongFocus);
        setFocusRingRadius(20);
    }

protected:
    // Draws nothing itself; the tile, labels and chevron laid out inside the row are its content.
    void paintContent(QPainter& /*painter*/) override {}
};

// One line, cut with an ellipsis when too long.
QWidget* oneLine(const QString& text, page_text::Role role, QWidget* parent) {
    auto* line = page_text::clamped(text, role, 1, parent);
    // Screen readers get the full text even where the drawn line is cut.
    line->setAccessibleName(text);
    line->setMinimumWidth(40);
    // With the size hint ignored, a long project name cannot widen the row; the layout may shrink
    // the line down to the 40 set above.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return line;
}

// Flutter-like ease-out: cubic (0.25, 0.1, 0.25, 1).
double easeOut(double t) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The two control points come first and the end point (1, 1) last, so progress 0 gives 0 and
    // progress 1 gives 1.
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve.valueForProgress(t);
}

}  // namespace

// ---- Pager -----------------------------------------------------------------------------------------

ReminderPager::ReminderPager(QWidget* parent) : QWidget(parent), m_slide(new FrameAnimation(kSlide, this)) {
    setObjectName(QStringLiteral("kyc_reminder_pages"));
    // The position is a fractional page index: going from page 1 to page 2, an eased value of 0.8
    // gives 1.8.
    connect(m_slide, &FrameAnimation::valueChanged, this, [this](double t) {
        m_position = m_from + (m_to - m_from) * easeOut(t);
        place();
    });
    // Ends on the exact target, so no fraction of a page is left over from the last frame.
    connect(m_slide, &FrameAnimation::completed, this, [this] {
        m_position = m_to;
        place();
    });
}

// The pager becomes the page's parent and so its owner. Reparenting hides a widget in Qt; place()
// then shows it if it is in view.
void ReminderPager::addPage(QWidget* page) {
    page->setParent(this);
    m_pages.append(page);
    place();
}

// The slide is stopped first, or its next frame would overwrite the position set here. The index
// is not checked: one outside the pages leaves them all out of view.
void ReminderPager::jumpTo(int index) {
    m_slide->stop();
    m_position = m_to = index;
    place();
}

void ReminderPager::slideTo(int index) {
    if (design::reduceKivoMotion() || !isVisible()) {
        jumpTo(index);
        return;
    }
    // Starts from where the pages are now, not from a whole page: a tap at position 1.4 during a
    // slide goes on from 1.4 without a jump. Both ends are set before the animation is touched,
    // because its handler reads them.
    m_from = m_position;
    m_to = index;
    m_slide->setValue(0);
    m_slide->forward();
}

bool ReminderPager::sliding() const {
    return m_slide->isRunning();
}

// During a slide this is the nearest page: 1.4 gives 1 and 1.5 gives 2.
int ReminderPager::currentPage() const {
    return static_cast<int>(std::lround(m_position));
}

void ReminderPager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ReminderPager::place() {
    // Pages side by side in reading order, the one at `m_position` filling the pager.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        // With width 300 and position 1.25, page 1 lies at -75 and page 2 at 225, while page 0 at
        // -375 is hidden. Right-to-left flips the signs, so page 2 comes in from the left at -225.
        const double offset = (static_cast<double>(i) - m_position) * width();
        const int x = static_cast<int>(std::lround(rtl ? -offset : offset));
        m_pages[i]->setGeometry(x, 0, width(), height());
        // Hiding pages that are out of view also keeps their rows from taking keyboard focus. At
        // width 0 no page passes the test, so all stay hidden until a resize places them again.
        m_pages[i]->setVisible(x < width() && x + width() > 0);
    }
}

namespace {

}  // namespace

BookingKycHomeReminder::BookingKycHomeReminder(OpenDealCase openDealCase,
                                               std::shared_ptr<BookingKycRepository> repository, QWidget* parent)
    : QWidget(parent), m_openDealCase(std::move(openDealCase)),
      m_repository(repository ? std::move(repository) : std::make_shared<BookingKycRepository>()) {
    setObjectName(QStringLiteral("booking_kyc_home_reminder"));
    // Must come before rebuild(), which reads the direction for the chevrons and the pager.
    setLayoutDirection(DesignContext::instance().layoutDirection());
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this, [this](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) {
            // A QCoro task starts running when called and goes on after its Task object is
            // dropped, so nothing has to hold it here.
            [[maybe_unused]] auto running = refresh();
        }
    });
    // The pages draw the theme's colours: a live theme switch draws them again.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setLayoutDirection(DesignContext::instance().layoutDirection());
        rebuild();
    });
    m_timer = new QTimer(this);
    m_timer->setInterval(60'000);
    connect(m_timer, &QTimer::timeout, this, &BookingKycHomeReminder::timerTick);
    m_timer->start();
    // The first fetch waits for the event loop, so it runs after the constructor has finished;
    // with this widget as context it is cancelled if the widget is destroyed before then.
    QTimer::singleShot(0, this, [this] { [[maybe_unused]] auto running = refresh(); });
}

BookingKycHomeReminder::~BookingKycHomeReminder() = default;

void BookingKycHomeReminder::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Back from a deal case opened here.
    if (m_awaitingReturn) {
        // Cleared before the refresh, so only the first show after openCurrent() fetches here;
        // rebuild() also shows this widget, and that must not count as another return.
        m_awaitingReturn = false;
        [[maybe_unused]] auto running = refresh();
    }
}

void BookingKycHomeReminder::timerTick() {
    // A visible parent is enough, because rebuild() hides this widget when there is nothing to
    // remind of. Testing only its own visibility would end the polling then, and new reminders
    // would not appear by the timer.
    const bool inFront = window() != nullptr && window()->isVisible() &&
                         (isVisible() || (parentWidget() != nullptr && parentWidget()->isVisible()));
    if (inFront && AppLifecycle::instance().isForeground()) {
        [[maybe_unused]] auto running = refresh();
    }
}

// Runs one request at a time; triggers from the timer, the foreground, a return or the retry
// button are dropped meanwhile. An exception counts as a failure, while an empty list is a normal
// answer.
QCoro::Task<void> BookingKycHomeReminder::refresh() {
    if (!m_state.beginRefresh()) {
        co_return;
    }
    // The widget can be destroyed while the request is awaited. The pointer then turns null, and
    // no member may be touched after the await before it is checked.
    QPointer<BookingKycHomeReminder> self(this);
    std::optional<std::vector<BookingKycReminder>> answer;
    try {
        auto request = m_repository->reminders();
        answer = co_await std::move(request);
    } catch (...) {
        answer.reset();
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        m_state.applyAnswer(std::move(*answer));
    } else {
        m_state.applyFailure();
    }
    // Needed after success and failure alike: with the flag left set, every later refresh would be
    // dropped.
    m_state.endRefresh();
    rebuild();
}

void BookingKycHomeReminder::showPage(int index) {
    m_state.setIndex(index);
    // Without a pager, as when the retry panel is up or nothing is shown, there is nothing to
    // slide. A deferred arrow tap can arrive in that state after a refresh has replaced the
    // content.
    if (m_pages == nullptr) {
        rebuild();
        return;
    }
    // Slides there over 200 ms (at once while motion is reduced); the row follows at once.
    m_pages->slideTo(m_state.index());
    refreshNavigation();
}

void BookingKycHomeReminder::refreshNavigation() {
    // These three exist only when the navigation row was built, so each may be null.
    if (m_counter != nullptr) {
        page_text::setText(m_counter, m_state.counterText());
    }
    if (m_previous != nullptr) {
        m_previous->setInteractive(m_state.canGoBack());
    }
    if (m_next != nullptr) {
        m_next->setInteractive(m_state.canGoForward());
    }
}

// Does nothing without a reminder at the index or without a callback, and then leaves the return
// flag unset.
void BookingKycHomeReminder::openCurrent() {
    const auto& reminders = m_state.reminders();
    if (m_state.index() >= static_cast<int>(reminders.size()) || !m_openDealCase) {
        return;
    }
    // Set before the call, since the callback may already hide and show this widget before it
    // returns.
    m_awaitingReturn = true;
    m_openDealCase(this, reminders[static_cast<std::size_t>(m_state.index())].bookingId);
}

// Replaces the whole content with one of three results: the retry panel, nothing (the widget hides
// itself) or the carousel. The page index lives in the state and so outlasts the widgets.
void BookingKycHomeReminder::rebuild() {
    if (m_content != nullptr) {
        // Hidden at once so old and new content are not seen together, but deleted later, because
        // this can run inside a signal sent by a control in that content, such as the retry
        // button.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
        // The pager, counter and arrows belong to the old content; left set, they would dangle
        // once it is deleted.
        m_pages = nullptr;
        m_counter = nullptr;
        m_previous = nullptr;
        m_next = nullptr;
    }
    const AppTheme& theme = DesignContext::instance().theme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (m_state.showsRetryPanel()) {
        auto* panel = case_ui::panel(this, 22);
        panel->setObjectName(QStringLiteral("kyc_reminder_retry"));
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(14, 12, 14, 12);
        row->addWidget(case_ui::glyph(QStringLiteral("info_outline"), [] { return design::palette().primaryText; }, 22, panel));
        row->addWidget(page_text::label(design::context().copy(QStringLiteral("Could not refresh KYC reminders. Please retry.")), page_text::Role::body, panel, true), 1);
        auto* retry = case_ui::iconButton(QStringLiteral("refresh"), design::context().copy(QStringLiteral("Refresh KYC status")),
                                          QStringLiteral("kyc_reminder_refresh"), panel);
        connect(retry, &KivoIconButton::tapped, this, [this] { [[maybe_unused]] auto running = refresh(); });
        row->addWidget(retry);
        m_content = panel;
        m_column->addWidget(panel);
        // Qt does not show a child added to an already visible parent by itself, so it is shown
        // explicitly.
        panel->show();
        setVisible(true);
        return;
    }
    if (!m_state.showsCarousel()) {
        setVisible(false);
        return;
    }
    setVisible(true);
    auto* content = new QWidget(this);
    m_content = content;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_pages = new ReminderPager(content);
    m_pages->setLayoutDirection(layoutDirection());
    // Larger text makes the pages taller, smaller text does not make them lower: scale 1.5 gives
    // 135, scale 0.8 stays at 90.
    const double textScale = std::max(1.0, design::context().textScale());
    m_pages->setFixedHeight(static_cast<int>(90 * textScale));
    const auto& reminders = m_state.reminders();
    for (std::size_t i = 0; i < reminders.size(); ++i) {
        const BookingKycReminder& reminder = reminders[i];
        auto* panel = case_ui::panel(m_pages, 22);
        auto* panelLayout = new QVBoxLayout(panel);
        panelLayout->setContentsMargins(4, 4, 4, 4);
        auto* row = new ReminderRow(panel);
        row->setObjectName(QStringLiteral("kyc_reminder_row"));
        const QString title = design::context().copy(BookingKycReminderState::titleOf(reminder.kyc));
        const QString hint = design::context().copy(BookingKycReminderState::hintOf(reminder.kyc));
        // Title, project and hint are joined into one name, so the row is announced as a single
        // item.
        row->setAccessibleName(title + QStringLiteral(", ") + reminder.projectName + QStringLiteral(", ") + hint);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 6, 10, 6);
        rowLayout->setSpacing(10);
        QWidget* tile = serviceLogoTile(theme.palette.primary, QStringLiteral("badge"), 32,
                                        QStringLiteral("assets/modules/kyc.png"), row);
        tile->setAccessibleName(design::context().copy(QStringLiteral("Client KYC")));
        rowLayout->addWidget(tile);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(1);
        texts->addWidget(oneLine(title, page_text::Role::strong, row));
        texts->addWidget(oneLine(reminder.projectName, page_text::Role::body, row));
        texts->addWidget(oneLine(hint, page_text::Role::caption, row));
        rowLayout->addLayout(texts, 1);
        rowLayout->addWidget(case_ui::glyph(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                            [] { return design::palette().textSecondary; }, 20, row));
        // Opens the state's current reminder, not one bound to this row; during a slide that is
        // already the target page.
        connect(row, &TapControl::tapped, this, [this] { openCurrent(); });
        panelLayout->addWidget(row);
        m_pages->addPage(panel);
    }
    // Puts the current page straight in place, so a periodic refresh causes no sliding.
    m_pages->jumpTo(m_state.index());
    column->addWidget(m_pages);
    if (m_state.showsNavigation()) {
        auto* nav = new QHBoxLayout();
        nav->addStretch(1);
        // The arrows follow the reading direction.
        auto* previous = case_ui::iconButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                                             design::context().copy(QStringLiteral("Previous deal")), QStringLiteral("kyc_reminder_previous"),
                                             content, 32);
        m_previous = previous;
        // Deferred because showPage() may rebuild and discard this very button; its signal has
        // then finished. The index is read when the timer fires, so two quick taps move two pages
        // where the state allows it.
        connect(previous, &KivoIconButton::tapped, this,
                [this] { QTimer::singleShot(0, this, [this] { showPage(m_state.index() - 1); }); });
        auto* counter = page_text::label(m_state.counterText(), page_text::Role::caption, content, true);
        counter->setObjectName(QStringLiteral("kyc_reminder_counter"));
        // Keeps the parts of the counter in the same order in a right-to-left layout.
        counter->setLayoutDirection(Qt::LeftToRight);
        counter->setWordWrap(false);
        m_counter = counter;
        auto* next = case_ui::iconButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                         design::context().copy(QStringLiteral("Next deal")), QStringLiteral("kyc_reminder_next"), content, 32);
        m_next = next;
        connect(next, &KivoIconButton::tapped, this,
                [this] { QTimer::singleShot(0, this, [this] { showPage(m_state.index() + 1); }); });
        // The box layout mirrors itself in right-to-left, so "previous" lands on the right, where
        // its chosen chevron points.
        nav->addWidget(previous);
        nav->addWidget(counter);
        nav->addWidget(next);
        column->addLayout(nav);
        // Sets the new arrows to what the current index allows; they would otherwise keep their
        // initial state until the next page change.
        refreshNavigation();
    }
    m_column->addWidget(content);
    content->show();
}
