// The application's page stack.
#include "shell/app_navigator.h"

#include "kivo/pages/page_navigation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QTimer>

Q_LOGGING_CATEGORY(lcNavigation, "zelto.navigation")
Q_LOGGING_CATEGORY(lcScreenTexts, "zelto.screen.texts", QtWarningMsg)

namespace {
QPointer<AppNavigator>& rootNavigator() {
    static QPointer<AppNavigator> navigator;
    return navigator;
}
}  // namespace

AppNavigator::AppNavigator(QWidget* parent) : QWidget(parent), m_stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("app_navigator"));
    m_stack->setContentsMargins(0, 0, 0, 0);
    // The page kit's headers show their back button on pages pushed on a navigator too.
    static const bool answersBack = [] {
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
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<AppNavigator*>(w)) {
            return navigator;
        }
    }
    return nullptr;
}

void AppNavigator::replaceAll(QWidget* page, const QString& routeName) {
    const auto old = std::exchange(m_pages, {});
    push(page, routeName);
    for (const Entry& entry : old) {
        drop(entry);
    }
}

void AppNavigator::push(QWidget* page, const QString& routeName) {
    if (page == nullptr) {
        return;
    }
    page->setParent(this);
    // Listed before it shows: a page asks, as it shows, whether it can go back (isAboveFirst).
    m_pages.append({page, routeName});
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
    announce();
}

bool AppNavigator::maybePop() {
    if (!canPop()) {
        return false;
    }
    const Entry top = m_pages.takeLast();
    if (QWidget* page = currentPage()) {
        m_stack->setCurrentWidget(page);
    }
    drop(top);
    announce();
    return true;
}

bool AppNavigator::isAboveFirst(const QWidget* widget) const {
    for (qsizetype i = 1; i < m_pages.size(); ++i) {
        const QWidget* page = m_pages[i].page.data();
        if (page != nullptr && widget != nullptr && (page == widget || page->isAncestorOf(widget))) {
            return true;
        }
    }
    return false;
}

bool AppNavigator::canGoBackFrom(const QWidget* widget) {
    for (const AppNavigator* navigator = of(widget); navigator != nullptr; navigator = of(navigator)) {
        if (navigator->isAboveFirst(widget)) {
            return true;
        }
    }
    return false;
}

bool AppNavigator::popFrom(const QWidget* widget, const QWidget* within) {
    for (AppNavigator* navigator = of(widget); navigator != nullptr; navigator = of(navigator)) {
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
        m_stack->removeWidget(page);
        page->hide();
        page->deleteLater();
    }
}

void AppNavigator::logScreenTexts(QWidget* screen, const QString& reason) {
    if (screen == nullptr || !lcScreenTexts().isInfoEnabled()) {
        return;
    }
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
                text = edit->placeholderText();
            }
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
    if (this == root()) {
        qCInfo(lcNavigation).noquote() << "route:" << name;
        if (!m_pages.isEmpty()) {
            logScreenTexts(m_pages.constLast().page.data(), name);
        }
    }
    Q_EMIT routeChanged(name);
}
