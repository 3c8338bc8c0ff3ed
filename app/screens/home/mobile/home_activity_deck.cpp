// The activity deck and its updates rail.
#include "screens/home/mobile/home_activity_deck.h"

#include "kivo/controls/icon_button.h"
#include "locale/ui_copy.h"
#include "screens/home/mobile/home_card_texts.h"
#include "screens/home/mobile/home_mobile_kit.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/frame_animation.h"
#include "ui/presentation/design_context.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// How long one page slide takes. While it runs the rail reports itself as scrolling, and the
// automatic walk skips its step.
constexpr auto kSlide = 360ms;

double railTextScale() {
    return std::clamp(design::context().textScale(), 1.0, 3.0);
}

// Either setting is enough. The state object reads this through its surroundings: it then stops
// the automatic walk and asks for page changes without a slide.
bool reducedMotion() {
    const DesignContext& context = design::context();
    return context.animationsDisabled() || context.environment().accessibleNavigation;
}

// The 2-pixel progress line under the rail's pages.
class ProgressLine final : public QWidget {
public:
    explicit ProgressLine(QWidget* parent) : QWidget(parent) {
        setFixedHeight(2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setObjectName(QStringLiteral("home-updates-line"));
        // Presses on the line go to the control row beneath it, which the rail watches for the
        // pause rule.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setValue(double value) {
        m_value = value;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const ColorScheme& scheme = design::theme().scheme;
        painter.setBrush(colors::withOpacity(scheme.outlineVariant, 0.4));
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
        QRectF bar(rect());
        // The clamp keeps the bar inside the track: a value of 0.25 on a 200-pixel line fills 50
        // pixels.
        bar.setWidth(bar.width() * std::clamp(m_value, 0.0, 1.0));
        if (layoutDirection() == Qt::RightToLeft) {
            // Right to left the bar grows from the right edge, so those 50 pixels cover 150 to
            // 200.
            bar.moveRight(width());
        }
        painter.setBrush(scheme.primary);
        painter.drawRoundedRect(bar, 2, 2);
    }

private:
    double m_value = 0;
};

}  // namespace

// The horizontal pager: every page side by side, `offset` pages scrolled, mirrored right to left.
class HomeActivityUpdatesRail::Pager final : public QWidget {
public:
    explicit Pager(HomeActivityUpdatesRail* rail) : QWidget(rail), m_rail(rail) {
        setObjectName(QStringLiteral("home-updates-pages"));
    }
    // Lays the pages out from the rail's fractional offset. With an offset of 0.25 and a width of
    // 320, page 0 sits at -80 and page 1 at 240; right to left the signs flip to 80 and -240. It
    // must run after any change of the offset, the page list, the size or the direction, since
    // nothing else moves the pages.
    void place() {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int w = width();
        for (int i = 0; i < m_rail->m_pages.size(); ++i) {
            ZeltoHomeHighlightPresentation* page = m_rail->m_pages[i];
            const double position = (i - m_rail->m_offset) * w;
            const int x = static_cast<int>(std::lround(rtl ? -position : position));
            page->setGeometry(x, 0, w, height());
            // Pages wholly outside the pager stay out of the focus chain and the accessibility tree.
            page->setVisible(std::abs(i - m_rail->m_offset) < 1.0);
        }
    }

protected:
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    HomeActivityUpdatesRail* m_rail;
};

// Builds the rail around two parts: the state object decides which page is due, and this widget
// shows it. User input goes to the state first and comes back as pageRequested, which moves the
// pages, and changed, which refreshes the control row.
HomeActivityUpdatesRail::HomeActivityUpdatesRail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("home-updates-rail"));
    accessibility::setRole(this, QAccessible::Grouping);
    setAccessibleName(design::context().copy(QStringLiteral("Home updates")));
    HomeActivityRailState::Surroundings surroundings;
    surroundings.reducedMotion = [] { return reducedMotion(); };
    surroundings.animationsEnabled = [this] {
        // The state reads this when it arms its timer, so showEvent and hideEvent ask it to arm
        // again.
        return isVisible() && window() != nullptr && !window()->isMinimized();
    };
    // This is read at each tick and not when the timer is armed: a rail scrolled out of view goes
    // on ticking without moving and resumes its walk once it is back.
    surroundings.visible = [this] { return whollyVisible(); };
    // The callback uses m_slide, which is created further down. That works because the state's
    // constructor only stores the callbacks, and this one is first called from a timer tick.
    surroundings.scrolling = [this] { return m_slide->isRunning() || m_scrollerDown; };
    m_state = std::make_unique<HomeActivityRailState>(appClock(), std::move(surroundings));

    m_slide = new FrameAnimation(kSlide, this);
    // The animation's value is taken as linear progress and eased here, so the offset starts and
    // ends slowly between the two pages.
    connect(m_slide, &FrameAnimation::valueChanged, this, [this](double t) {
        m_offset = m_slideFrom +
                   (m_slideTo - m_slideFrom) * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(t);
        m_pager->place();
    });
    connect(m_slide, &FrameAnimation::completed, this, [this] {
        // Ending on the exact target leaves a whole offset, which lets place() hide the page that
        // has just left.
        m_offset = m_slideTo;
        m_pager->place();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_pager = new Pager(this);
    column->addWidget(m_pager);

    m_controls = new QWidget(this);
    m_controls->setObjectName(QStringLiteral("home-updates-controls"));
    auto* row = new QHBoxLayout(m_controls);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(0);
    m_label = home_kit::label(design::context().copy(QStringLiteral("Home updates")), home_kit::Text::small,
                              m_controls);
    m_label->setFont(design::font(design::theme().text.labelSmall.withSize(10).withWeight(500)));
    row->addWidget(m_label);
    row->addSpacing(10);
    auto* line = new ProgressLine(m_controls);
    // The member is a plain QWidget because ProgressLine is known only in this source file;
    // refreshControls casts it back.
    m_line = line;
    // The stretch factor gives the line whatever width the label, counter and buttons leave over.
    row->addWidget(line, 1);
    row->addSpacing(10);
    m_counter = home_kit::label(QString(), home_kit::Text::small, m_controls);
    m_counter->setFont(m_label->font());
    m_counter->setObjectName(QStringLiteral("home-updates-counter"));
    row->addWidget(m_counter);
    row->addSpacing(4);
    // The chevrons point along the reading direction, so they swap for right to left. changeEvent
    // repeats the swap when the direction changes later.
    const bool rtl = design::context().rightToLeft();
    m_previous =
        new KivoIconButton(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"),
                           design::context().copy(QStringLiteral("Previous page")), 30, 18, m_controls);
    m_previous->setObjectName(QStringLiteral("home-updates-previous"));
    m_next = new KivoIconButton(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                                design::context().copy(QStringLiteral("Next page")), 30, 18, m_controls);
    m_next->setObjectName(QStringLiteral("home-updates-next"));
    row->addWidget(m_previous);
    row->addWidget(m_next);
    // The buttons don't move the pager themselves. The state pauses the walk, picks the page and
    // asks for it through pageRequested.
    connect(m_previous, &TapControl::tapped, this, [this] { m_state->previous(); });
    connect(m_next, &TapControl::tapped, this, [this] { m_state->next(); });
    column->addWidget(m_controls);

    connect(m_state.get(), &HomeActivityRailState::pageRequested, this, &HomeActivityUpdatesRail::moveTo);
    connect(m_state.get(), &HomeActivityRailState::changed, this, &HomeActivityUpdatesRail::refreshControls);
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            &HomeActivityUpdatesRail::applyEnvironment);
    // Keyboard focus on a control or card inside the rail holds the walk. When focus leaves the
    // application the new widget is null, which counts as not focused.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { m_state->setFocused(now != nullptr && isAncestorOf(now)); });
    // This comes after the row is filled so that the labels and buttons already in it are watched
    // too.
    watch(m_controls);
    applyEnvironment();
    refreshControls();
}

HomeActivityUpdatesRail::~HomeActivityUpdatesRail() = default;

int HomeActivityUpdatesRail::pageHeight(double textScale) {
    const double s = std::clamp(textScale, 1.0, 3.0);
    // The height grows linearly with the text: 80 at scale 1, 119 at 1.5 and 236 at 3, with scales
    // outside that range held at its ends.
    return static_cast<int>(std::lround(80 + (s - 1) * 78));
}

QSize HomeActivityUpdatesRail::sizeHint() const {
    if (m_pages.isEmpty()) {
        return {0, 0};
    }
    // The page count is asked as well because isVisible is false while the rail itself is still
    // hidden, and the hint must already include the row then. The 6 matches the column's spacing.
    const int controls =
        m_controls->isVisible() || m_pages.size() >= 2 ? m_controls->sizeHint().height() + 6 : 0;
    return {320, pageHeight(railTextScale()) + controls};
}

QWidget* HomeActivityUpdatesRail::pageAt(int index) const {
    return index >= 0 && index < m_pages.size() ? m_pages[index] : nullptr;
}

void HomeActivityUpdatesRail::setItems(const QList<ZeltoHomeHighlightItem>& items) {
    // The old pages go; the new views take their places (the state finds the card that was on screen).
    qDeleteAll(m_pages);
    // The list now holds deleted pages and must be emptied before anything walks it, as place()
    // does.
    m_pages.clear();
    QStringList ids;
    for (const ZeltoHomeHighlightItem& item : items) {
        HomeHighlightScope scope;
        scope.expanded = true;
        scope.compact = true;
        // The card's spoken action is built from its title when asked for, through the same text
        // as the briefing card's.
        scope.actionLabel = [](const QString& title) { return ZeltoHomeActivityDeck::openLabel(title); };
        auto* page = new ZeltoHomeHighlightPresentation(std::move(scope), item.child, m_pager);
        page->setObjectName(item.id);
        m_pages.append(page);
        ids.append(item.id);
        // Each new page needs the filter too, or presses on its card would not pause the walk.
        watch(page);
    }
    m_state->setItems(ids);
    // The state may have returned early because the ids are unchanged, and then it emits nothing.
    // The page widgets are new all the same, so the offset, the placing and the controls are
    // brought up to date here in any case.
    m_offset = m_state->index();
    m_pager->place();
    setVisible(!items.isEmpty());
    refreshControls();
    updateGeometry();
}

// Mouse events go to the innermost widget, so the rail would miss presses that a card or button
// accepts. A filter on each descendant sees them first. Qt keeps one entry for a filter installed
// twice on the same object, so watching a widget again does not double the events.
void HomeActivityUpdatesRail::watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

bool HomeActivityUpdatesRail::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_state->pointerDown();
            break;
        case QEvent::MouseButtonRelease:
            m_state->pointerUp();
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
                // The child may still be in its constructor at this point, so nothing but the
                // filter is attached. Once watched, it reports its own later children in the same
                // way.
                child->installEventFilter(this);
            }
            break;
        default:
            break;
    }
    // The base class returns false, so the watched widget still receives the event and its taps
    // keep working.
    return QWidget::eventFilter(watched, event);
}

// Runs for each page the state requests. Stopping the slide first keeps a running one from
// overwriting the new offset.
void HomeActivityUpdatesRail::moveTo(int page, bool animate) {
    m_slide->stop();
    // A hidden rail jumps straight to the page, since nobody would see the slide.
    if (!animate || !isVisible()) {
        m_offset = page;
        m_pager->place();
        return;
    }
    // The slide starts from wherever the pages are now: interrupted at 0.4 on the way to page 1
    // and sent to page 2, it runs from 0.4 to 2 without a jump. Both ends are set before the
    // animation is touched, because its value handler reads them.
    m_slideFrom = m_offset;
    m_slideTo = page;
    m_slide->setValue(0);
    m_slide->forward();
}

// Copies the state into the control row. It runs on changes of the state, the item list and the
// design context, so it has to give the right result however often it is called.
void HomeActivityUpdatesRail::refreshControls() {
    const int count = m_state->count();
    const bool controls = count >= 2;
    m_controls->setVisible(controls);
    // Above a text scale of 1.5 the label goes, which leaves its width to the progress line and
    // the counter.
    m_label->setVisible(railTextScale() <= 1.5);
    static_cast<ProgressLine*>(m_line)->setValue(m_state->progress());
    m_counter->setText(home_card_texts::railCounter(m_state->index(), count));
    m_counter->setAccessibleName(home_card_texts::railCounterLabel(m_state->index(), count));
    m_previous->setInteractive(m_state->canGoPrevious());
    m_previous->setEnabled(m_state->canGoPrevious());
    m_next->setInteractive(m_state->canGoNext());
    m_next->setEnabled(m_state->canGoNext());
    // The height is set again each time because the text scale may have changed since the last
    // call.
    m_pager->setFixedHeight(pageHeight(railTextScale()));
}

void HomeActivityUpdatesRail::applyEnvironment() {
    // Besides passing on the application's state, this call arms the timer again, so a changed
    // reduced-motion setting takes effect at once.
    m_state->setAppActive(design::context().environment().appResumed);
    refreshControls();
}

bool HomeActivityUpdatesRail::whollyVisible() const {
    const QWidget* top = window();
    if (!isVisible() || top == nullptr || !top->isVisible()) {
        return false;
    }
    // All rectangles are compared in the window's coordinates, starting with the window's own
    // area.
    QRect area = top->rect();
    for (const QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (const auto* scroller = qobject_cast<const QAbstractScrollArea*>(ancestor)) {
            const QWidget* viewport = scroller->viewport();
            area &= QRect(viewport->mapTo(top, QPoint(0, 0)), viewport->size());
            // Only the nearest scroll view narrows the area; outer ones are not looked at.
            break;
        }
    }
    const QRect mine(mapTo(top, QPoint(0, 0)), size());
    // Both corners inside means the whole rectangle is inside. QRect's bottom right is the last
    // pixel within it, so a rail of width 320 at 0 ends at 319 and still fits an area exactly 320
    // wide.
    return area.contains(mine.topLeft()) && area.contains(mine.bottomRight());
}

void HomeActivityUpdatesRail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pager->place();
}

void HomeActivityUpdatesRail::keyPressEvent(QKeyEvent* event) {
    // A key the state does not use, or the repeat of a held key, goes to the base class, so the
    // surrounding page can still handle it.
    if (m_state->keyPressed(event->key(), layoutDirection() == Qt::RightToLeft, event->isAutoRepeat())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void HomeActivityUpdatesRail::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_state->setHovering(true);
}

void HomeActivityUpdatesRail::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Leaving starts a full new period; time that passed before the pointer came in is not
    // counted.
    m_state->setHovering(false);
}

void HomeActivityUpdatesRail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The nearest scroll view: a held scroll bar counts as a scroll in progress.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* scroller = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            QScrollBar* bar = scroller->verticalScrollBar();
            // A rail can be shown many times. Connecting only when the bar differs keeps one pair
            // of handlers on it.
            if (bar != m_scrollBar) {
                if (m_scrollBar) {
                    // After a move to another scroll view the old bar must no longer set the flag.
                    // The guarded pointer is null if that bar has already been destroyed.
                    m_scrollBar->disconnect(this);
                }
                m_scrollBar = bar;
                connect(bar, &QScrollBar::sliderPressed, this, [this] { m_scrollerDown = true; });
                connect(bar, &QScrollBar::sliderReleased, this, [this] { m_scrollerDown = false; });
            }
            break;
        }
    }
    // The rail now counts as visible, so a walk that was refused while it was hidden can be armed.
    m_state->syncTimer();
}

void HomeActivityUpdatesRail::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Checks the arming rules again, so a hidden rail is not left with a step pending.
    m_state->syncTimer();
}

void HomeActivityUpdatesRail::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        m_previous->setIcon(rtl ? QStringLiteral("chevron_right") : QStringLiteral("chevron_left"));
        m_next->setIcon(rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"));
        // The page positions are mirrored, so they must be worked out again along with the icons.
        m_pager->place();
    }
}

// ---- Deck --------------------------------------------------------------------------------------------

ZeltoHomeActivityDeck::ZeltoHomeActivityDeck(ZeltoHomeHighlightItem briefing,
                                             const QList<ZeltoHomeHighlightItem>& updates, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("home-primary-pair"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The gap is a widget and not layout spacing, so that it can be hidden when there are no
    // updates.
    m_gap = new QWidget(this);
    m_gap->setFixedHeight(10);
    m_rail = new HomeActivityUpdatesRail(this);
    column->addWidget(m_gap);
    column->addWidget(m_rail);
    // Comes last because it fills the rail, toggles the gap and inserts the briefing card above
    // both.
    setContent(std::move(briefing), updates);
}

QString ZeltoHomeActivityDeck::openLabel(const QString& title) {
    // The pattern is translated before the title is put in, so each language can place the title
    // where it needs it.
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Open {title}")),
                                      {{QStringLiteral("title"), title}});
}

QString ZeltoHomeActivityDeck::expandLabel(const QString& title) {
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Expand {title}")),
                                      {{QStringLiteral("title"), title}});
}

HomeHighlightScope ZeltoHomeActivityDeck::briefingScope() const {
    HomeHighlightScope scope;
    scope.expanded = true;
    scope.briefing = true;
    // Twenty pixels come off the deck's width, with 0 as the floor: a deck 360 wide gives 340, one
    // 15 wide gives 0.
    scope.width = std::max(0, width() - 20);
    // The focus callback is kept in the scope and could run after the deck is gone, so it holds a
    // guarded pointer. The const_cast is needed because this method is const and select() is not.
    QPointer<ZeltoHomeActivityDeck> self(const_cast<ZeltoHomeActivityDeck*>(this));
    scope.onFocus = [self] {
        if (self) {
            self->select(0);
        }
    };
    scope.actionLabel = [](const QString& title) { return openLabel(title); };
    return scope;
}

void ZeltoHomeActivityDeck::setContent(ZeltoHomeHighlightItem briefing,
                                       const QList<ZeltoHomeHighlightItem>& updates) {
    m_selected = 0;
    // Deleting the card also takes it out of the layout; on the first call the pointer is null and
    // nothing happens.
    delete m_primary;
    m_primary = new ZeltoHomeHighlightPresentation(briefingScope(), briefing.child, this);
    m_primary->setObjectName(QStringLiteral("home-primary-briefings"));
    // Position 0 keeps the card above the gap and the rail, which are already in the column.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_primary);
    setUpdates(updates);
}

void ZeltoHomeActivityDeck::setUpdates(const QList<ZeltoHomeHighlightItem>& updates) {
    m_rail->setItems(updates);
    m_gap->setVisible(!updates.isEmpty());
}

void ZeltoHomeActivityDeck::select(int index) {
    m_selected = index;
    update();
}

void ZeltoHomeActivityDeck::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Resizes can arrive before the card exists. Comparing widths avoids a new scope when only the
    // height changed, and corrects the width the card was given before the deck was laid out.
    if (m_primary != nullptr && m_primary->scope().width != std::max(0, width() - 20)) {
        m_primary->setScope(briefingScope());
    }
}
