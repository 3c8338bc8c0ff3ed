// The application's page stack: the root navigator of the window and nested ones inside sections.
#pragma once

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <optional>

class QPixmap;
class QStackedLayout;
class RouteTransitionOverlay;

// How a pushed page arrives and, when it is popped, leaves: it fades in on an ease-out cubic curve
// (out on an ease-in cubic one) while sliding from an offset, given as fractions of the page's width
// and height, to its place. Under reduced motion it comes and goes at once.
struct RouteTransition {
    std::chrono::milliseconds in{0};
    std::chrono::milliseconds out{0};
    double offsetX = 0;
    double offsetY = 0;
};

namespace route_transition {
struct Frame {
    double opacity = 1;
    // The moving page's offset in fractions of its width and height.
    double dx = 0;
    double dy = 0;
};
// The moving page at time fraction `t` (0 … 1) of its arrival (`entering`) or of its leaving.
[[nodiscard]] Frame frameAt(const RouteTransition& transition, double t, bool entering);
}  // namespace route_transition

// "zelto.navigation": routes, workspace sections and list pages as they change (the UI script and the
// end-to-end tests read it).
Q_DECLARE_LOGGING_CATEGORY(lcNavigation)

// Shows the top page only. Pages it drops are deleted once control is back in the event loop, so a
// page may replace itself from one of its own handlers.
class AppNavigator final : public QWidget {
    Q_OBJECT
public:
    explicit AppNavigator(QWidget* parent = nullptr);
    ~AppNavigator() override;

    // The window's root navigator (the newest one built by the root view), or null.
    [[nodiscard]] static AppNavigator* root();
    static void setRoot(AppNavigator* navigator);
    // The nearest navigator above `widget`, or null.
    [[nodiscard]] static AppNavigator* of(const QWidget* widget);
    // With the logging category "zelto.screen.texts" at info level, writes the texts a user reads on
    // `screen` (labels, buttons, accessible names) on the next turn of the event loop; for
    // end-to-end tests, which cannot look at the window of another process.
    static void logScreenTexts(QWidget* screen, const QString& reason);

    // Makes `page` the only page.
    void replaceAll(QWidget* page, const QString& routeName);
    void push(QWidget* page, const QString& routeName,
              std::optional<RouteTransition> transition = std::nullopt);
    // The transition that runs now, if any (its overlay covers the pages while it runs).
    [[nodiscard]] bool isTransitioning() const;
    // Pops the top page unless it is the only one; false when nothing was popped.
    bool maybePop();
    [[nodiscard]] bool canPop() const { return m_pages.size() > 1; }
    // True when `widget` is, or lies in, one of this navigator's pages above the first (a page pushed
    // over another, which its back control pops).
    [[nodiscard]] bool isAboveFirst(const QWidget* widget) const;
    // True when some navigator above `widget` holds it on a page above that navigator's first. The page
    // kit asks this for the back buttons of its page headers (page_navigation::canGoBack).
    [[nodiscard]] static bool canGoBackFrom(const QWidget* widget);
    // The back step of a page header on a pushed page: pops the nearest navigator above `widget` that
    // holds it on a page above its first and lies inside `within` (anywhere when null).
    static bool popFrom(const QWidget* widget, const QWidget* within);
    [[nodiscard]] int depth() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] QWidget* currentPage() const;
    [[nodiscard]] QString currentRouteName() const;
    [[nodiscard]] QStringList routeNames() const;

Q_SIGNALS:
    void routeChanged(const QString& routeName);

private:
    struct Entry {
        QPointer<QWidget> page;
        QString name;
        std::optional<RouteTransition> transition;
    };
    void drop(const Entry& entry);
    [[nodiscard]] bool transitionRuns(const RouteTransition& transition, bool entering) const;
    void playTransition(const RouteTransition& transition, QWidget* moving, QPixmap below, bool entering);
    void announce();

    QStackedLayout* m_stack;
    QList<Entry> m_pages;
    QPointer<RouteTransitionOverlay> m_overlay;
};
