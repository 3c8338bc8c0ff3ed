// Desktop navigation and the recovery views.
#include "screens/navigation/desktop_navigation.h"

#include "shell/app_navigator.h"
#include "screens/route_table.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

// Builds the recovery card: badge and heading in a row, then the message and one action button,
// all inside a glass panel centred in the view. The fallback target is only stored here and is
// used when the button is pressed.
DesktopRouteUnavailableView::DesktopRouteUnavailableView(const QString& title, const QString& message,
                                                         DesktopFallbackTarget fallbackTarget, QWidget* parent)
    : QWidget(parent), m_title(title), m_message(message), m_fallbackTarget(fallbackTarget) {
    setObjectName(QStringLiteral("desktop_route_unavailable"));
    auto* outer = new QVBoxLayout(this);
    outer->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setSpacing(14);
    auto* header = new QHBoxLayout();
    // The small badge: the shield in the brand colour on its soft tint.
    auto* badge = new QLabel(content);
    badge->setTextFormat(Qt::PlainText);
    badge->setObjectName(QStringLiteral("route_unavailable_badge"));
    badge->setFixedSize(36, 36);
    badge->setAlignment(Qt::AlignCenter);
    const auto paintBadge = [badge] {
        const KivoPalette& palette = design::palette();
        badge->setPixmap(app_icons::icon(u"shield", palette.primaryText, 20).pixmap(20, 20));
        badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;")
                                 .arg(colors::withOpacity(palette.primary, 0.14).name(QColor::HexArgb)));
    };
    paintBadge();
    // The badge is the connection's context object, so the connection ends when the badge is
    // destroyed and the captured pointer is not used after that. The direct call above is still
    // needed, because the signal only covers later changes.
    connect(&DesignContext::instance(), &DesignContext::changed, badge, paintBadge);
    auto* heading = new QLabel(title, content);
    heading->setTextFormat(Qt::PlainText);
    heading->setObjectName(QStringLiteral("route_unavailable_title"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setWordWrap(true);
    // Held at the page's start edge, whatever the direction of the (English) texts.
    const Qt::Alignment start =
        (DesignContext::instance().layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
        Qt::AlignAbsolute | Qt::AlignVCenter;
    // AlignAbsolute stops QLabel from mirroring left and right by itself. Without it, the
    // AlignRight chosen for a right-to-left layout would be flipped back to the left. The value is
    // computed once, at construction.
    heading->setAlignment(start);
    header->addWidget(badge);
    header->addWidget(heading, 1);
    column->addLayout(header);
    auto* body = new QLabel(message, content);
    // The message can carry exception text, as it does from the framework error view. Plain text
    // keeps any markup in it from being rendered.
    body->setTextFormat(Qt::PlainText);
    body->setObjectName(QStringLiteral("route_unavailable_message"));
    body->setWordWrap(true);
    body->setAlignment(start);
    column->addWidget(body);
    auto* action = new ZeltoLiquidButton(actionLabel(), content);
    action->setObjectName(QStringLiteral("route_unavailable_action"));
    action->setIcon(QStringLiteral("home"));
    // The policy or navigator is looked up from this view at press time, so it reflects where the
    // view sits then, not where it was built.
    action->setSyncAction([this] { desktop_navigation::desktopRecover(this, m_fallbackTarget); });
    column->addWidget(action, 0, Qt::AlignLeading);

    glass_panel::Options options;
    options.borderRadius = 24;
    options.padding = QMargins(22, 20, 22, 20);
    outer->addWidget(glass_panel::glassPanel(content, options, this));
}

namespace {
QString frameworkErrorMessage(const FrameworkErrorDetails& details) {
    return QStringLiteral("A desktop page hit an invalid state and was stopped before showing a broken workspace.\n\n") +
           error_reporting::describe(details.exception);
}
}  // namespace

// Reuses the recovery card with the root target, since no route is known here to supply one, and
// caps its width so that long error text wraps.
DesktopFrameworkErrorView::DesktopFrameworkErrorView(const FrameworkErrorDetails& details, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktop_framework_error"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto* card = new DesktopRouteUnavailableView(title(), frameworkErrorMessage(details), DesktopFallbackTarget::root, this);
    card->setMaximumWidth(720);
    layout->addWidget(card);
}

// Fills with a fixed dark colour instead of a palette one, so the background does not depend on
// the design context.
void DesktopFrameworkErrorView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x0B, 0x0F, 0x17));
}

// Runs the page builder inside a try block, so a page that fails to build is replaced by a
// recovery card in the same layout. The route is moved into m_route, so the body must read the
// member, not the emptied parameter.
DesktopNavigationGuard::DesktopNavigationGuard(DesktopSectionRoute route, const DesktopPageBuilder& builder,
                                               QWidget* parent)
    : QWidget(parent), m_route(std::move(route)) {
    setObjectName(QStringLiteral("desktop_navigation_guard"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    try {
        QWidget* page = builder ? builder(this) : nullptr;
        if (page == nullptr) {
            // Turns an empty builder or a null page into an exception, so both share the handler
            // below with builders that throw.
            throw std::runtime_error("the route built no page");
        }
        page->setParent(this);
        layout->addWidget(page);
        // Set only after the page is in the layout; on the failure path it is never assigned.
        m_page = page;
    } catch (...) {
        FrameworkErrorDetails details;
        // Must be read inside the handler, where the exception is still current.
        details.exception = std::current_exception();
        details.library = QStringLiteral("desktop_navigation");
        details.context = QStringLiteral("building route ") + m_route.label;
        DesktopErrorReporter::reportRecoverable(details);
        layout->addWidget(new DesktopRouteUnavailableView(
            QStringLiteral("This page could not open"),
            QStringLiteral("ZELTO redirected away from an invalid desktop route before it could leave the workspace blank."),
            m_route.fallbackTarget, this));
    }
}

// The policy becomes a child of the scope widget. That parentage sets its lifetime and is also how
// maybeOf finds it.
DesktopNavigationPolicy::DesktopNavigationPolicy(RecoverShell recoverShell, PopSectionOrRecover popSectionOrRecover,
                                                 QWidget* scope)
    : QObject(scope), m_recoverShell(std::move(recoverShell)), m_popSectionOrRecover(std::move(popSectionOrRecover)) {}

void DesktopNavigationPolicy::recoverShell(DesktopFallbackTarget target, const std::optional<QString>& notice) const {
    if (m_recoverShell) {
        m_recoverShell(target, notice);
    }
}

// False means that no callback was given or that it handled nothing; desktopSafePop then calls
// recoverShell.
bool DesktopNavigationPolicy::popSectionOrRecover() const {
    return m_popSectionOrRecover && m_popSectionOrRecover();
}

// Walks from the widget itself up through its parents and returns the nearest policy, so an inner
// scope wins over an outer one. Null input gives null.
DesktopNavigationPolicy* DesktopNavigationPolicy::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // Direct children only: a recursive search from a shared ancestor could return a policy
        // that belongs to a sibling branch.
        if (auto* policy = w->findChild<DesktopNavigationPolicy*>(QString(), Qt::FindDirectChildrenOnly)) {
            return policy;
        }
    }
    return nullptr;
}

namespace desktop_navigation {

namespace {
// Uses the navigator around the context, else the root one. With neither, nothing happens and the
// builder is not run, because the guard that runs it is created only for the push.
void pushGuarded(QWidget* context, const DesktopPageBuilder& page, const QString& routeName,
                 std::optional<RouteTransition> transition) {
    AppNavigator* navigator = AppNavigator::of(context);
    if (navigator == nullptr) {
        navigator = AppNavigator::root();
    }
    if (navigator != nullptr) {
        navigator->push(new DesktopNavigationGuard({routeName, DesktopFallbackTarget::home}, page), routeName,
                        transition);
    }
}
}  // namespace

void desktopPush(QWidget* context, const DesktopPageBuilder& page, const QString& routeName) {
    pushGuarded(context, page, routeName, std::nullopt);
}

void desktopPush(QWidget* context, const DesktopPageBuilder& page, const QString& routeName,
                 const RouteTransition& transition) {
    pushGuarded(context, page, routeName, transition);
}

// Replaces the whole root stack, so a failed build here falls back to root, whereas pushed pages
// fall back to home.
void desktopOpenRoot(const DesktopPageBuilder& page, const QString& routeName) {
    if (AppNavigator* navigator = AppNavigator::root()) {
        navigator->replaceAll(new DesktopNavigationGuard({routeName, DesktopFallbackTarget::root}, page), routeName);
    }
}

// Tries the nearest navigator, then the policy, then the root navigator, then recovery by window
// width. False is left for a context with no policy, nothing to pop and a window that is null or
// below the minimum width.
bool desktopSafePop(QWidget* context, DesktopFallbackTarget fallbackTarget) {
    AppNavigator* nearest = AppNavigator::of(context);
    if (nearest != nullptr && nearest->maybePop()) {
        return true;
    }
    // Once a policy is found it decides the outcome: the call returns true and the root navigator
    // is not tried.
    if (const DesktopNavigationPolicy* policy = DesktopNavigationPolicy::maybeOf(context)) {
        if (!policy->popSectionOrRecover()) {
            policy->recoverShell(fallbackTarget);
        }
        return true;
    }
    AppNavigator* root = AppNavigator::root();
    // A root that is also the nearest navigator has already declined to pop above, so it is not
    // asked twice.
    if (root != nullptr && root != nearest && root->maybePop()) {
        return true;
    }
    if (isDesktopNavigationContext(context)) {
        desktopRecover(context, fallbackTarget);
        return true;
    }
    return false;
}

// A policy in scope receives the target unchanged and the root stack is left to it. Without one,
// dismiss asks the root to pop once, while every other target replaces the stack with the splash
// route.
void desktopRecover(QWidget* context, DesktopFallbackTarget target) {
    if (const DesktopNavigationPolicy* policy = DesktopNavigationPolicy::maybeOf(context)) {
        policy->recoverShell(target);
        return;
    }
    if (target == DesktopFallbackTarget::dismiss) {
        if (AppNavigator* root = AppNavigator::root()) {
            root->maybePop();
        }
        return;
    }
    if (AppNavigator* root = AppNavigator::root()) {
        root->replaceAll(app_routes::build(AppRoute::splash), QStringLiteral("desktop-recover-root"));
    }
}

// Measures the top-level window, not the widget, so a narrow panel in a wide window still counts.
// A width equal to the minimum passes; a null context does not.
bool isDesktopNavigationContext(const QWidget* context) {
    const QWidget* window = context ? context->window() : nullptr;
    return window != nullptr && window->width() >= kDesktopMinimumWidth;
}

}  // namespace desktop_navigation
