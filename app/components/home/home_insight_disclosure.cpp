// A header with a body that folds away by itself after a while on screen.
#include "components/home/home_insight_disclosure.h"

#include "components/home/home_insight_disclosure_state.h"
#include "components/home/home_interaction_watch.h"
#include "ui/controls/accessibility.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QScrollBar>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

// A scroll view counts as scrolling until its position has rested this long.
constexpr std::chrono::milliseconds kScrollSettle{150};

// The fold: shows the top `factor` of the body at the body's full height, so it shrinks upwards.
class DisclosureFold final : public QWidget {
public:
    // Takes the body over as a child. The fixed vertical policy makes the outer layout use exactly
    // the height reported by the hints, which is how the factor becomes visible.
    DisclosureFold(QWidget* body, QWidget* parent) : QWidget(parent), m_body(body) {
        setObjectName(QStringLiteral("home-insights-fold"));
        body->setParent(this);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The new hint lets the outer layout change this widget's height, while place() sets the body
    // at once without waiting for a resize.
    void setFactor(double factor) {
        m_factor = factor;
        updateGeometry();
        place();
    }
    // Prefers the height for the given width, since wrapped text grows as it narrows; without a
    // usable width it falls back to the size hint. The clamp matches the limits that setGeometry()
    // applies to the body, so the fold and the body agree on the full height.
    [[nodiscard]] int bodyHeight(int width) const {
        int natural = m_body->sizeHint().height();
        if (m_body->hasHeightForWidth() && width > 0) {
            natural = m_body->heightForWidth(width);
        }
        return std::clamp(natural, m_body->minimumHeight(), m_body->maximumHeight());
    }
    [[nodiscard]] QSize sizeHint() const override {
        const int w = width() > 0 ? width() : m_body->sizeHint().width();
        return {m_body->sizeHint().width(), static_cast<int>(std::lround(bodyHeight(w) * m_factor))};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // Rounded to whole pixels: a body 301 high at factor 0.5 gives 151.
        return static_cast<int>(std::lround(bodyHeight(width) * m_factor));
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    bool event(QEvent* event) override {
        // The fold has no layout of its own, so Qt posts this event here when the body's size hint
        // changes. Without handling it, a body whose content grows would keep its old height.
        if (event->type() == QEvent::LayoutRequest) {
            updateGeometry();
            place();
        }
        return QWidget::event(event);
    }

private:
    // The body keeps its full height whatever the factor; the smaller fold clips its lower part,
    // so nothing inside is laid out again during the motion.
    void place() { m_body->setGeometry(0, 0, width(), bodyHeight(width())); }
    QWidget* m_body;
    double m_factor = 1.0;
};

}  // namespace

HomeInsightDisclosure::HomeInsightDisclosure(HomeInsightDisclosureConfig config, QWidget* body,
                                             QWidget* parent, Clock* clock)
    : QWidget(parent),
      m_config(std::move(config)),
      m_state(std::make_unique<HomeInsightDisclosureState>(m_config.collapsible, m_config.initiallyCollapsed,
                                                           clock != nullptr ? *clock : appClock())),
      m_layout(new QVBoxLayout(this)),
      m_fold(nullptr),
      m_body(body != nullptr ? body : new QWidget()),
      m_effect(nullptr),
      m_clock(clock != nullptr ? clock : &appClock()),
      m_scrollSettle(std::make_unique<TimerHandle>()) {
    setAttribute(Qt::WA_Hover);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto* fold = new DisclosureFold(m_body, this);
    m_fold = fold;
    accessibility::setRole(m_fold, QAccessible::Grouping);
    m_effect = new QGraphicsOpacityEffect(m_fold);
    m_effect->setEnabled(false);
    m_fold->setGraphicsEffect(m_effect);
    m_layout->addWidget(m_fold);
    m_state->setHoldOpen(m_config.holdOpen);
    m_state->setOnExpandedChanged([this](bool expanded) {
        if (m_config.onExpandedChanged) {
            m_config.onExpandedChanged(expanded);
        }
    });
    // Asked when the fold timer fires, not when it is planned, so the position at that moment
    // counts.
    m_state->setFullyVisible([this] { return fullyVisible(); });
    m_state->setOnChanged([this] { refreshFold(); });
    // Set before the first refreshFold(), which would otherwise build the header a second time for
    // a block that starts folded.
    m_lastCollapsedShown = m_state->collapsed();
    rebuildHeader();
    m_interaction = std::make_unique<HomeInteractionWatch>(
        this, HomeInteractionWatch::Handlers{
                  .pointer = [this](bool down) { down ? m_state->pointerDown() : m_state->pointerUp(); },
                  .hover = [this](bool over) { m_state->setHovering(over); },
                  .focus = [this](bool inside) { m_state->setFocused(inside); },
              });
    connect(&DesignContext::instance(), &DesignContext::changed, this,
            &HomeInsightDisclosure::followSurroundings);
    refreshFold();
}

// The watch's handlers and the state's callbacks hold a bare `this`. The watch goes first, as its
// handlers use m_state; the callbacks are then emptied so that nothing calls back into a
// half-destroyed widget while the state goes.
HomeInsightDisclosure::~HomeInsightDisclosure() {
    m_interaction.reset();
    m_scrollSettle->cancel();
    m_state->setOnChanged({});
    m_state->setOnExpandedChanged({});
    m_state->setFullyVisible({});
    m_state.reset();
}

// Both comparisons must come before the move, which overwrites the old values. initiallyCollapsed
// is read only in the constructor, so a new value here does not fold the block. The header is
// rebuilt even when the folded state is the same, because the builder may produce something
// different.
void HomeInsightDisclosure::setConfig(HomeInsightDisclosureConfig config) {
    const bool holdChanged = config.holdOpen != m_config.holdOpen;
    const bool collapsibleChanged = config.collapsible != m_config.collapsible;
    m_config = std::move(config);
    m_state->setCollapsible(m_config.collapsible);
    m_state->setHoldOpen(m_config.holdOpen);
    if (holdChanged || collapsibleChanged) {
        m_state->schedule();
    }
    rebuildHeader();
    refreshFold();
}

// Replaces the header with a fresh one for the current folded state. With no builder, or a builder
// that returns null, the block consists of the fold alone.
void HomeInsightDisclosure::rebuildHeader() {
    if (m_header != nullptr) {
        // The toggle may be the one running now: the old header goes once its event is over.
        m_layout->removeWidget(m_header);
        m_header->hide();
        m_header->deleteLater();
        m_header = nullptr;
    }
    if (!m_config.headerBuilder) {
        return;
    }
    // The header may keep the toggle longer than this block lives; the guarded pointer then makes
    // the call do nothing.
    QPointer<HomeInsightDisclosure> guard(this);
    m_header = m_config.headerBuilder(m_state->collapsed(), [guard] {
        if (guard) {
            guard->m_state->toggle();
        }
    });
    if (m_header != nullptr) {
        m_layout->insertWidget(0, m_header);
        if (m_interaction) {
            m_interaction->watch(m_header);
        }
        m_header->show();
    }
}

// Brings the widgets in line with the state. It runs on each animation frame as well as on each
// flip, so its steps have to bear repetition: focus policies are saved once per fold and the
// header is rebuilt only when the folded state differs from the last one shown.
void HomeInsightDisclosure::refreshFold() {
    auto* fold = static_cast<DisclosureFold*>(m_fold);
    const double motion = m_state->motion();
    fold->setFactor(m_state->sizeFactor());
    const double opacity = m_state->opacity();
    // At full opacity the effect is switched off, which spares drawing the body through an
    // offscreen image.
    m_effect->setEnabled(opacity < 1.0);
    m_effect->setOpacity(opacity);
    // Folded to nothing it takes no room and is neither painted nor hit.
    m_fold->setVisible(motion > 0.0);
    // While folded (also during the fold) the body takes no pointer and no keyboard focus, and screen
    // readers skip it.
    const bool collapsed = m_state->collapsed();
    m_fold->setAttribute(Qt::WA_TransparentForMouseEvents, collapsed);
    accessibility::setReaderHidden(m_fold, collapsed);
    if (collapsed) {
        // Setting a widget to NoFocus does not take away focus it already has, so it is cleared
        // explicitly; otherwise keys would still reach the folded body.
        if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && m_fold->isAncestorOf(focus)) {
            focus->clearFocus();
        }
        // Only the first pass of a fold saves the policies. A second pass would read the NoFocus
        // set by the first and the real policies would be lost.
        if (m_savedFocus.isEmpty()) {
            QList<QWidget*> widgets = m_body->findChildren<QWidget*>();
            // findChildren() returns descendants only, so the body itself is added.
            widgets.prepend(m_body);
            for (QWidget* widget : widgets) {
                m_savedFocus.append({widget, widget->focusPolicy()});
                widget->setFocusPolicy(Qt::NoFocus);
            }
        }
    } else if (!m_savedFocus.isEmpty()) {
        for (const auto& [widget, policy] : m_savedFocus) {
            // A widget deleted while the block was folded leaves a null pointer here and is
            // skipped.
            if (!widget.isNull()) {
                widget->setFocusPolicy(policy);
            }
        }
        m_savedFocus.clear();
    }
    if (collapsed != m_lastCollapsedShown) {
        m_lastCollapsedShown = collapsed;
        rebuildHeader();
    }
}

// Hands the state what it needs to know about the window, then plans the fold again. Runs on show,
// on hide and on each change of the design context. The values are set first because the planning
// at the end reads them.
void HomeInsightDisclosure::followSurroundings() {
    const DesignContext& context = DesignContext::instance();
    const ViewEnvironment& environment = context.environment();
    QAbstractScrollArea* area = nullptr;
    // The nearest enclosing scroll area wins; outer ones are not watched.
    for (QWidget* up = parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (auto* found = qobject_cast<QAbstractScrollArea*>(up)) {
            area = found;
            break;
        }
    }
    // Reconnects only when the area differs, for instance after the block was moved to another
    // parent. The old connections are cut first, or the former scroll bars would go on reporting
    // scrolling here.
    if (area != m_scrollArea.data()) {
        for (QMetaObject::Connection& watch : m_scrollWatch) {
            disconnect(watch);
        }
        m_scrollArea = area;
        m_scrollViewport = area != nullptr ? area->viewport() : nullptr;
        if (area != nullptr) {
            m_scrollWatch = {connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                                     &HomeInsightDisclosure::onScrolled),
                             connect(area->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                                     &HomeInsightDisclosure::onScrolled)};
        }
    }
    if (!m_config.collapsible && m_state->collapsed()) {
        m_state->forceOpen();
        refreshFold();
    }
    m_state->setReducedMotion(kivo_motion::reduceMotion(this));
    m_state->setAccessibleNavigation(environment.accessibleNavigation);
    // On hide this is false, so the planning below cancels the timer and starts none; the next
    // show begins a full delay.
    m_state->setAnimationsOn(isVisible());
    m_state->setRouteCurrent(isVisible());
    if (environment.appResumed != m_appResumed) {
        m_appResumed = environment.appResumed;
        m_state->lifecycleChanged(m_appResumed);
        // lifecycleChanged() has already planned the fold with the values set above.
        return;
    }
    m_state->setAppResumed(m_appResumed);
    m_state->schedule();
}

// Turns single position changes into one scroll with a start and an end. Each change starts the
// settle time again: changes at 0, 100 and 200 ms end the scroll at 350 ms.
void HomeInsightDisclosure::onScrolled() {
    if (!m_state->scrolling()) {
        m_state->scrollStarted();
    }
    QPointer<HomeInsightDisclosure> guard(this);
    *m_scrollSettle = m_clock->singleShot(kScrollSettle, [guard] {
        if (guard) {
            guard->m_state->scrollEnded();
        }
    });
}

// Compares rectangles in window coordinates, header included. A block taller than the scroll
// viewport can never pass, so it does not fold by itself.
bool HomeInsightDisclosure::fullyVisible() const {
    if (!isVisible() || window() == nullptr) {
        return false;
    }
    const QWidget* top = window();
    const QRect mine(mapTo(top, QPoint(0, 0)), size());
    const double keyboard = DesignContext::instance().environment().keyboardInset;
    // The keyboard's inset is rounded up, so a partly covered pixel row counts as covered: a
    // window 800 high with an inset of 300.2 leaves 499.
    QRect area(0, 0, top->width(), top->height() - static_cast<int>(std::ceil(keyboard)));
    if (m_scrollViewport && m_scrollViewport->isVisible()) {
        const QWidget* viewport = m_scrollViewport;
        area = area.intersected(QRect(viewport->mapTo(top, QPoint(0, 0)), viewport->size()));
    }
    return area.contains(mine);
}

void HomeInsightDisclosure::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followSurroundings();
}

void HomeInsightDisclosure::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    followSurroundings();
}
