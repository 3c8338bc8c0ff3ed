// Desktop navigation that never leaves the window blank: guarded pages, a back action that always
// lands somewhere, recovery to a fallback target, and the recovery views.
#pragma once

#include "services/error_reporting/error_reporting.h"
#include "shell/app_navigator.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

enum class DesktopFallbackTarget { home, root, profile, dismiss };

struct DesktopSectionRoute {
    QString label;
    DesktopFallbackTarget fallbackTarget = DesktopFallbackTarget::home;
};

using DesktopPageBuilder = std::function<QWidget*(QWidget* parent)>;

// A rounded card: a badge and the title in bold, the message, and "Return to Home", which recovers to
// the view's fallback target.
class DesktopRouteUnavailableView final : public QWidget {
    Q_OBJECT
public:
    DesktopRouteUnavailableView(const QString& title, const QString& message, DesktopFallbackTarget fallbackTarget,
                                QWidget* parent = nullptr);
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] DesktopFallbackTarget fallbackTarget() const { return m_fallbackTarget; }
    [[nodiscard]] static QString actionLabel() { return QStringLiteral("Return to Home"); }

private:
    QString m_title;
    QString m_message;
    DesktopFallbackTarget m_fallbackTarget;
};

// What stands in for a view whose build failed: a dark surface with the recovery card, at most 720
// wide, naming the failure, falling back to a fresh start.
class DesktopFrameworkErrorView final : public QWidget {
    Q_OBJECT
public:
    explicit DesktopFrameworkErrorView(const FrameworkErrorDetails& details, QWidget* parent = nullptr);
    [[nodiscard]] static QString title() { return QStringLiteral("ZELTO recovered from a screen error"); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Builds its page once; a builder that throws is reported (at most once per 5 s for the same error)
// and the card "This page could not open" shows in its place.
class DesktopNavigationGuard final : public QWidget {
    Q_OBJECT
public:
    DesktopNavigationGuard(DesktopSectionRoute route, const DesktopPageBuilder& builder, QWidget* parent = nullptr);
    [[nodiscard]] const DesktopSectionRoute& route() const { return m_route; }
    // The page, or null when its build failed.
    [[nodiscard]] QWidget* page() const { return m_page; }
    [[nodiscard]] bool failed() const { return m_page == nullptr; }

private:
    DesktopSectionRoute m_route;
    QPointer<QWidget> m_page;
};

// The workspace shell's own back and recovery actions, placed as a child of the shell's content.
class DesktopNavigationPolicy final : public QObject {
    Q_OBJECT
public:
    using RecoverShell = std::function<void(DesktopFallbackTarget target, const std::optional<QString>& notice)>;
    using PopSectionOrRecover = std::function<bool()>;

    DesktopNavigationPolicy(RecoverShell recoverShell, PopSectionOrRecover popSectionOrRecover, QWidget* scope);

    void recoverShell(DesktopFallbackTarget target, const std::optional<QString>& notice = std::nullopt) const;
    [[nodiscard]] bool popSectionOrRecover() const;

    // The nearest policy on `widget` or above it, or null outside the workspace shell.
    [[nodiscard]] static DesktopNavigationPolicy* maybeOf(const QWidget* widget);

private:
    RecoverShell m_recoverShell;
    PopSectionOrRecover m_popSectionOrRecover;
};

namespace desktop_navigation {

inline constexpr int kDesktopMinimumWidth = 700;

// Pushes a guarded page (fallback home) onto the nearest navigator (else the root one).
void desktopPush(QWidget* context, const DesktopPageBuilder& page, const QString& routeName);
// The same, the page arriving and leaving with its own transition.
void desktopPush(QWidget* context, const DesktopPageBuilder& page, const QString& routeName,
                 const RouteTransition& transition);
// Makes a guarded page (fallback root) the only page of the root navigator.
void desktopOpenRoot(const DesktopPageBuilder& page, const QString& routeName);
// The back action: pop, else the shell's own recovery, else the root navigator, else (wide windows
// only) recovery to `fallbackTarget`. False when nothing happened.
bool desktopSafePop(QWidget* context, DesktopFallbackTarget fallbackTarget = DesktopFallbackTarget::home);
// Inside the shell its recovery; outside, "dismiss" pops the root navigator and every other target
// starts afresh at the splash screen.
void desktopRecover(QWidget* context, DesktopFallbackTarget target);
// True when the window is at least 700 wide; no window counts as 0 wide.
[[nodiscard]] bool isDesktopNavigationContext(const QWidget* context);

}  // namespace desktop_navigation
