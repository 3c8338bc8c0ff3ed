// The application's page stack.
#include "shell/app_navigator.h"

#include "kivo/pages/page_navigation.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPainter>
#include <QPixmap>
#include <QStackedLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>

// Keeps a list of page entries beside a QStackedLayout and changes the two together, so the last
// entry is the page on show. Entries hold guarded pointers: a page deleted elsewhere leaves its
// entry in the list with a null page. A transition never moves a real page. The stack switches at
// once, and an overlay paints a picture of the moving page on top until its animation completes.
// The static back functions climb from a widget through the navigators around it, which is how
// nested navigators share one back step.
Q_LOGGING_CATEGORY(lcNavigation, "zelto.navigation")
Q_LOGGING_CATEGORY(lcScreenTexts, "zelto.screen.texts", QtWarningMsg)

namespace {
QPointer<AppNavigator>& rootNavigator() {
    // Guarded, so root() becomes null by itself once the registered navigator is deleted.
    static QPointer<AppNavigator> navigator;
    return navigator;
}

QPixmap pictureOf(QWidget* page, const QSize& size) {
    if (page == nullptr) {
        return {};
    }
    if (page->size() != size) {
        // A grab takes the page at its present size, and a page can be pictured before any layout
        // has sized it. Without the resize the picture would not fit the overlay.
        page->resize(size);
    }
    return page->grab();
}
}  // namespace

namespace route_transition {

Frame frameAt(const RouteTransition& transition, double t, bool entering) {
    t = std::clamp(t, 0.0, 1.0);
    // Arriving: ease-out cubic over the time; leaving: the way back on ease-in cubic.
    const double shown = entering ? 1.0 - std::pow(1.0 - t, 3.0) : std::pow(1.0 - t, 3.0);
    // With offsetX 0.2 and t = 0.5, an arriving page has shown = 1 - 0.125 = 0.875 and dx = 0.025,
    // nearly in place. A leaving one has shown = 0.125 and dx = 0.175.
    return {shown, (1.0 - shown) * transition.offsetX, (1.0 - shown) * transition.offsetY};
}

}  // namespace route_transition

// Covers the navigator while a page arrives or leaves: the page below as it stood (arriving) or the
// live page below showing through (leaving), and the moving page's picture at its opacity and offset.
class RouteTransitionOverlay final : public QWidget {
public:
    RouteTransitionOverlay(const RouteTransition& transition, QPixmap moving, QPixmap below, bool entering,
                           QWidget* parent)
        : QWidget(parent),
          m_transition(transition),
          m_moving(std::move(moving)),
          m_below(std::move(below)),
          m_entering(entering),
          m_animation(new FrameAnimation(entering ? transition.in : transition.out, this)) {
        setObjectName(QStringLiteral("route-transition"));
        setGeometry(parent->rect());
        connect(m_animation, &FrameAnimation::valueChanged, this, qOverload<>(&QWidget::update));
        // Hiding uncovers the live page at once. Deletion waits for the event loop because this
        // runs inside a signal of the overlay's own animation; until then isTransitioning() still
        // answers true.
        connect(m_animation, &FrameAnimation::completed, this, [this] {
            hide();
            deleteLater();
        });
        show();
        raise();
        m_animation->forward();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Painted before the opacity is set, so the page below stays opaque while only the moving
        // picture fades.
        if (!m_below.isNull()) {
            painter.drawPixmap(0, 0, m_below);
        }
        const route_transition::Frame frame =
            route_transition::frameAt(m_transition, m_animation->value(), m_entering);
        painter.setOpacity(frame.opacity);
        // The offsets are fractions of the overlay's size: dx = 0.025 on a width of 400 shifts the
        // picture 10 pixels to the right.
        painter.drawPixmap(QPointF(frame.dx * width(), frame.dy * height()), m_moving);
    }

private:
    RouteTransition m_transition;
    QPixmap m_moving;
    QPixmap m_below;
    bool m_entering;
    FrameAnimation* m_animation;
};

AppNavigator::AppNavigator(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("app_navigator"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The page kit's headers show their back button on pages pushed on a navigator too.
    static const bool answersBack = [] {
        // Runs once per process, with the first navigator built. Both hooks are static functions
        // that find their navigator from the widget, so they stay valid whichever navigators come
        // and go.
        page_navigation::setOuterCanGoBack(&AppNavigator::canGoBackFrom);
        page_navigation::setOuterPop(&AppNavigator::popFrom);
        return true;
    }();
    (void)answersBack;
}

AppNavigator::~AppNavigator() = default;

AppNavigator* AppNavigator::root() {
    return rootNavigator().data();
}

void AppNavigator::setRoot(AppNavigator* navigator) {
    rootNavigator() = navigator;
}

AppNavigator* AppNavigator::of(const QWidget* widget) {
    // Starts at the parent, so a navigator passed in yields the one around it, never itself. The
    // outward climbs in canGoBackFrom and popFrom rely on this.
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<AppNavigator*>(w)) {
            return navigator;
        }
    }
    return nullptr;
}

void AppNavigator::replaceAll(QWidget* page, const QString& routeName) {
    // Emptying the list first makes the new page the first entry by the time it shows, so it finds
    // nothing to go back to. The old pages are dropped only after the stack has switched. `page`
    // must not be one of them, or it would be dropped too.
    const auto old = std::exchange(m_pages, {});
    push(page, routeName);
    for (const Entry& entry : old) {
        drop(entry);
    }
}

void AppNavigator::push(QWidget* page, const QString& routeName, std::optional<RouteTransition> transition) {
    if (page == nullptr) {
        return;
    }
    // The page it covers, as it stands, for the arrival to play over.
    const bool plays = transition && currentPage() != nullptr && transitionRuns(*transition, true);
    // Grabbed while the old page is still current; after the switch below, currentPage() is
    // already the new one.
    QPixmap below = plays ? pictureOf(currentPage(), size()) : QPixmap();
    // From here the navigator owns the page as its parent.
    page->setParent(this);
    // Listed before it shows: a page asks, as it shows, whether it can go back (isAboveFirst).
    m_pages.append({page, routeName, transition});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    announce();
    if (plays) {
        playTransition(*transition, page, std::move(below), true);
    }
}

// With one page left this refuses, so a navigator that has shown a page is not emptied by going
// back.
bool AppNavigator::maybePop() {
    if (!canPop()) {
        return false;
    }
    // Taken off the list before the page below shows, so that page sees the shortened list when it
    // asks whether it can go back.
    const Entry top = m_pages.takeLast();
    if (top.transition && top.page && transitionRuns(*top.transition, false)) {
        // The leaving page is pictured before drop() hides it. No picture of the page below is
        // passed: the stack switches underneath and the live page shows through.
        playTransition(*top.transition, top.page, QPixmap(), false);
    }
    if (QWidget* page = currentPage()) {
        m_stack->setCurrentWidget(page);
    }
    drop(top);
    announce();
    return true;
}

bool AppNavigator::isTransitioning() const {
    return m_overlay != nullptr;
}

bool AppNavigator::transitionRuns(const RouteTransition& transition, bool entering) const {
    const std::chrono::milliseconds duration = entering ? transition.in : transition.out;
    // Each direction is judged by its own duration, so a transition with an `out` of zero can play
    // its arrival and still leave at once. A hidden or empty navigator has no area to play over.
    return duration.count() > 0 && !kivo_motion::reduceMotion(this) && isVisible() && !size().isEmpty();
}

void AppNavigator::playTransition(const RouteTransition& transition, QWidget* moving, QPixmap below,
                                  bool entering) {
    // Cuts short a transition that is still running, so there is one overlay at most. The pointer
    // is null if the last one has already gone, and deleting null does nothing.
    delete m_overlay.data();
    // The overlay lets its pictures go when it ends.
    m_overlay = new RouteTransitionOverlay(transition, pictureOf(moving, size()), std::move(below), entering,
                                           this);
}

bool AppNavigator::isAboveFirst(const QWidget* widget) const {
    // Index 0 is skipped because the first page has nothing beneath it. The widget may lie on a
    // covered page as well as on the top one.
    for (qsizetype i = 1; i < m_pages.size(); ++i) {
        const QWidget* page = m_pages[i].page.data();
        if (page != nullptr && widget != nullptr && (page == widget || page->isAncestorOf(widget))) {
            return true;
        }
    }
    return false;
}

bool AppNavigator::canGoBackFrom(const QWidget* widget) {
    // A section's navigator may show its first page while the section itself sits on the root's
    // second page. The inner one then answers false and the root true, so the header still gets
    // its back button.
    for (const AppNavigator* navigator = of(widget); navigator != nullptr; navigator = of(navigator)) {
        if (navigator->isAboveFirst(widget)) {
            return true;
        }
    }
    return false;
}

bool AppNavigator::popFrom(const QWidget* widget, const QWidget* within) {
    for (AppNavigator* navigator = of(widget); navigator != nullptr; navigator = of(navigator)) {
        // Checked before each navigator is asked. Once one is not strictly inside `within`, those
        // further out cannot be either, so the climb ends here.
        if (within != nullptr && !within->isAncestorOf(navigator)) {
            return false;
        }
        if (navigator->isAboveFirst(widget)) {
            return navigator->maybePop();
        }
    }
    return false;
}

QWidget* AppNavigator::currentPage() const {
    return m_pages.isEmpty() ? nullptr : m_pages.constLast().page.data();
}

QString AppNavigator::currentRouteName() const {
    return m_pages.isEmpty() ? QString() : m_pages.constLast().name;
}

QStringList AppNavigator::routeNames() const {
    QStringList names;
    for (const Entry& entry : m_pages) {
        names.append(entry.name);
    }
    return names;
}

void AppNavigator::drop(const Entry& entry) {
    if (QWidget* page = entry.page.data()) {
        // removeWidget only takes the page out of the layout. It stays a child of the navigator,
        // hence the explicit hide and the deferred deletion.
        m_stack->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
}

void AppNavigator::logScreenTexts(QWidget* screen, const QString& reason) {
    if (screen == nullptr || !lcScreenTexts().isInfoEnabled()) {
        return;
    }
    // With `screen` as its context, the timer does not fire once the screen is destroyed, so the
    // captured pointer is valid whenever the lambda runs.
    QTimer::singleShot(0, screen, [screen, reason] {
        QStringList texts;
        for (const QWidget* widget : screen->findChildren<QWidget*>()) {
            if (!widget->isVisible()) {
                continue;
            }
            QString text;
            if (const auto* label = qobject_cast<const QLabel*>(widget)) {
                text = label->text();
            } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                text = button->text();
            } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
                // The placeholder and not the content, so what a user typed does not reach the log
                // from here.
                text = edit->placeholderText();
            }
            // A button with only an icon has no text and is listed by its accessible name.
            if (text.trimmed().isEmpty()) {
                text = widget->accessibleName();
            }
            if (!text.trimmed().isEmpty() && !texts.contains(text.trimmed())) {
                texts.append(text.trimmed());
            }
        }
        qCInfo(lcScreenTexts).noquote() << "texts on" << reason << ":" << texts.join(QStringLiteral(" | "));
    });
}

void AppNavigator::announce() {
    const QString name = currentRouteName();
    // Nested navigators emit the signal but write no route line, so the log follows the root's
    // pages only.
    if (this == root()) {
        qCInfo(lcNavigation).noquote() << "route:" << name;
        if (!m_pages.isEmpty()) {
            logScreenTexts(m_pages.constLast().page.data(), name);
        }
    }
    Q_EMIT routeChanged(name);
}
