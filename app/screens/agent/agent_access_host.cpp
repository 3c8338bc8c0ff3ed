// The access host and the dock's chooser.
#include "screens/agent/agent_access_host.h"

#include "kivo/pages/page_kit.h"
#include "screens/agent/assistant_dock_settings.h"
#include "screens/agent/assistant_edge_dock.h"
#include "screens/ai_chat/zelto_ai_launcher.h"
#include "screens/route_table.h"
#include "services/agent/agent_launcher.h"
#include "services/agent/assistant_dock_route_observer.h"
#include "shell/app_navigator.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/modal_layer.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <QCoro/QCoroSignal>

namespace {

// Marks a widget as a popup for isPopup when its type does not. The chooser sets it on itself,
// being neither a sheet, a dialog nor a QMenu.
constexpr char kPopupProperty[] = "zelto_popup";
constexpr int kItemHeight = 48;
constexpr int kDividerHeight = 16;
constexpr int kMenuWidth = 260;

// Null gives false. An unset property reads as an invalid QVariant, whose toBool() is false, so an
// ordinary widget is not a popup.
bool isPopup(const QWidget* widget) {
    return widget != nullptr &&
           (qobject_cast<const ZeltoBottomSheet*>(widget) != nullptr || qobject_cast<const QDialog*>(widget) != nullptr ||
            qobject_cast<const QMenu*>(widget) != nullptr || widget->property(kPopupProperty).toBool());
}

}  // namespace

// ---- Chooser ----

AgentDockChooser::AgentDockChooser(const QList<AgentChooserItem>& items, const QRect& anchor, QWidget* window)
    : Layer(window) {
    setObjectName(QStringLiteral("assistant_dock_chooser"));
    // The menu is named by the shortcut it belongs to.
    setAccessibleName(ZeltoAssistantDockCopy{design::context().isArabic()}.title());
    setProperty(kPopupProperty, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Not a stop of its own: Tab goes round its items.
    setFocusPolicy(Qt::NoFocus);
    m_panel = SectionCard::panel(this, 0, 16);
    m_panel->setObjectName(QStringLiteral("assistant_dock_chooser_menu"));
    auto* card = static_cast<SectionCard*>(m_panel);
    card->setPadding(QMargins(4, 4, 4, 4));
    // Starts at the card's top and bottom padding, 4 + 4, and grows with each row. Three items and
    // one divider come to 8 + 3 * 48 + 16 = 168. The sum must follow the padding and row heights,
    // since the panel gets it as its fixed geometry below.
    int height = 8;
    for (const AgentChooserItem& item : items) {
        if (item.divider()) {
            auto* line = new QWidget(m_panel);
            line->setFixedHeight(kDividerHeight);
            card->addWidget(line);
            height += kDividerHeight;
            continue;
        }
        const QString icon = item.value == QLatin1String("agent") ? QStringLiteral("hub")
                             : item.value == QLatin1String("ai") ? QStringLiteral("auto_awesome")
                                                                 : QStringLiteral("tune");
        // The value is copied into the callback because `items` is only a reference that need not
        // outlive the constructor.
        auto* row = new ListRow(item.label, {}, icon, [this, value = item.value] { finish(value); }, m_panel);
        row->setObjectName(QStringLiteral("assistant_dock_choice_") + item.value);
        row->setMinimumHeight(kItemHeight);
        card->addWidget(row);
        // Dividers are left out of m_rows, so the arrow keys step over them.
        m_rows.append(row);
        height += kItemHeight;
    }
    if (window != nullptr) {
        setGeometry(window->rect());
        // Beside the dock, on its leading side, its middle level with the dock's where the window allows.
        const bool rtl = design::context().rightToLeft();
        // With the dock's left edge at 1000, the menu starts at 1000 - 260 - 8 = 732 and leaves a
        // gap of 8. Right to left it starts past the dock's right edge instead.
        const int x = rtl ? anchor.right() + 8 : anchor.left() - kMenuWidth - 8;
        int y = anchor.center().y() - height / 2;
        // std::clamp needs its upper bound no lower than its lower one, hence the inner max. In a
        // window 120 high, a menu of 168 would give 120 - 168 - 8 = -56; the max makes it 8 and
        // the menu starts at the top margin.
        y = std::clamp(y, 8, std::max(8, window->height() - height - 8));
        m_panel->setGeometry(std::clamp(x, 8, std::max(8, window->width() - kMenuWidth - 8)), y, kMenuWidth, height);
    }
    // As a menu: the first item takes the focus (the layer's first named control), Up and Down move it,
    // Return picks it.
    show();
    raise();
}

AgentDockChooser::~AgentDockChooser() = default;

// Goes through finish like a choice does, so the coroutine waiting in ZeltoAgentAccessHost::open
// is resumed with an empty value.
void AgentDockChooser::dismiss() {
    finish({});
}

// Reports the result at most once. The flag is set before the signal, so a slot that calls back
// into dismiss() or a second click returns at once. The signal goes out before close(), because
// WA_DeleteOnClose makes closing the end of this object.
void AgentDockChooser::finish(const QString& value) {
    if (m_done) {
        return;
    }
    m_done = true;
    Q_EMIT finished(value);
    close();
}

void AgentDockChooser::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
    // Accepted inside the panel's bounds as well, so a press that no row took does not travel on
    // to the parent widget.
    event->accept();
}

// Works from the row that holds the focus; when none does, the first row counts as the current
// one, so Return activates it. Up and Down wrap round: with three rows, Up from row 0 gives (0 + 3
// - 1) % 3 = 2.
void AgentDockChooser::keyPressEvent(QKeyEvent* event) {
    const auto focused = std::find(m_rows.begin(), m_rows.end(), focusWidget());
    const qsizetype at = focused == m_rows.end() ? 0 : std::distance(m_rows.begin(), focused);
    switch (event->key()) {
    case Qt::Key_Down:
        if (!m_rows.isEmpty()) {
            m_rows.at((at + 1) % m_rows.size())->setFocus();
        }
        break;
    case Qt::Key_Up:
        if (!m_rows.isEmpty()) {
            m_rows.at((at + m_rows.size() - 1) % m_rows.size())->setFocus();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!m_rows.isEmpty()) {
            m_rows.at(at)->activate();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        // Leaves before the accept() below, so a key the menu has no use for can still pass on to
        // the parent.
        return;
    }
    event->accept();
}

void AgentDockChooser::paintEvent(QPaintEvent*) {
    // A barrier that does not darken the screen: only catches taps outside the menu.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
}

// ---- Host ----

ZeltoAgentAccessHost::ZeltoAgentAccessHost(QWidget* child, QWidget* parent, Openers openers,
                                           ZeltoAgentAccessHostState::Inputs inputs)
    : QWidget(parent), m_child(child), m_openers(std::move(openers)) {
    setObjectName(QStringLiteral("agent_access_host"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child != nullptr) {
        layout->addWidget(m_child);
    }
    // Only inputs the caller left empty are filled in, so a supplied function takes precedence
    // over the launcher's.
    if (!inputs.aiShowing) {
        inputs.aiShowing = [] { return ZeltoAiLauncher::showing(); };
    }
    if (!inputs.syncAiAccount) {
        inputs.syncAiAccount = [] { ZeltoAiLauncher::syncAccount(); };
    }
    // Owned by the unique_ptr although it also has this widget as parent. Members are destroyed
    // before QWidget deletes its children, and a deleted QObject leaves its parent's list, so it
    // is deleted once.
    m_state = std::make_unique<ZeltoAgentAccessHostState>(std::move(inputs), this);
    // The callback uses m_state, so the subscription is declared after it in the class and is
    // destroyed before it.
    m_aiShowing = ZeltoAiLauncher::onShowingChanged([this] { m_state->recompute(); });

    QPointer<ZeltoAgentAccessHost> self(this);
    m_dock = new ZeltoAssistantEdgeDock(
        [self](const QRect& anchor) {
            if (self) {
                // A QCoro task starts at once and keeps running when its Task object is dropped,
                // so the tap returns without waiting for the dialog.
                QCoro::Task<void> opening = self->open(anchor);
                (void)opening;
            }
        },
        m_state->dockIcon(), this);
    connect(m_state.get(), &ZeltoAgentAccessHostState::dockVisibleChanged, this, [this] { syncDock(); });
    connect(m_state.get(), &ZeltoAgentAccessHostState::dockChanged, this, [this] { m_dock->setIcon(m_state->dockIcon()); });
    // The signals above report changes only; this call applies the state the dock starts in.
    syncDock();

    if (auto* navigator = qobject_cast<AppNavigator*>(m_child)) {
        connect(navigator, &AppNavigator::routeChanged, this, &ZeltoAgentAccessHost::followRoute);
        // The navigator may already show a route, and routeChanged will not repeat it. Without
        // this call a splash already on screen would not hold the dock back.
        followRoute(navigator->currentRouteName());
    }
    // Installed on the application because popups are top-level widgets or children of the window,
    // not of this host, so their events would not pass through here otherwise.
    qApp->installEventFilter(this);
}

ZeltoAgentAccessHost::~ZeltoAgentAccessHost() {
    qApp->removeEventFilter(this);
    // A host destroyed during the splash still gives back its hold, which belongs to the shared
    // observer and would outlast it.
    if (m_splashRelease) {
        std::exchange(m_splashRelease, nullptr)();
    }
}

void ZeltoAgentAccessHost::syncDock() {
    // A hidden dock keeps its state (place, tucked) and comes back unchanged.
    m_dock->setVisible(m_state->dockVisible());
    if (m_state->dockVisible()) {
        m_dock->place();
    }
}

void ZeltoAgentAccessHost::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_dock->place();
}

// Holds at most one start-up hold at a time. Entering the splash takes it, a repeated splash keeps
// it, and the first other route releases it; later routes match neither branch. The exchange
// empties the member before the call, so a release runs once.
void ZeltoAgentAccessHost::followRoute(const QString& routeName) {
    const bool splash = routeName == app_routes::name(AppRoute::splash);
    if (splash && !m_splashRelease) {
        m_splashRelease = ZeltoAssistantDockRouteObserver::instance().holdStartup();
    } else if (!splash && m_splashRelease) {
        std::exchange(m_splashRelease, nullptr)();
    }
}

// Only watches: the result is the base class's, so no event is swallowed here. Changes of popups
// are gathered into one queued check, however many events arrive before it runs.
bool ZeltoAgentAccessHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Hide && m_chooser && watched == m_chooser.data()) {
        // The tab's own menu closing: the tab is back before the menu gives it the focus back.
        checkPopups();
        return QWidget::eventFilter(watched, event);
    }
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::ChildRemoved) && watched->isWidgetType() &&
        !m_popupCheckQueued) {
        auto* widget = static_cast<QWidget*>(watched);
        // On ChildRemoved the child may already be partly destroyed, so its type is not asked for;
        // a child leaving the window is enough reason to look again.
        if ((type == QEvent::ChildRemoved && widget == window()) || (type != QEvent::ChildRemoved && isPopup(widget))) {
            // After the change has settled (a closing sheet is hidden, then deleted).
            m_popupCheckQueued = true;
            QTimer::singleShot(0, this, [this] { checkPopups(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Recomputes the answer from what is on screen rather than counting shows and hides, so a missed
// or doubled event cannot leave it off by one. Modal and popup windows are asked for first, then
// the window's direct children, where the chooser lives.
void ZeltoAgentAccessHost::checkPopups() {
    m_popupCheckQueued = false;
    bool popup = QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
    if (!popup && window() != nullptr) {
        for (const QWidget* candidate : window()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (candidate->isVisible() && isPopup(candidate)) {
                popup = true;
                break;
            }
        }
    }
    // Only a change is reported. A second popup over the first sends nothing, and false is sent
    // once no popup is left.
    if (popup == m_popupOnTop) {
        return;
    }
    m_popupOnTop = popup;
    ZeltoAssistantDockRouteObserver::instance().didChangeTop(popup);
}

QWidget* ZeltoAgentAccessHost::openingContext() const {
    if (auto* navigator = qobject_cast<AppNavigator*>(m_child); navigator != nullptr && navigator->currentPage() != nullptr) {
        return navigator->currentPage();
    }
    return m_child;
}

// Takes the rectangle by value, since a reference could dangle after the first suspension. The
// host and the page are held by QPointer because either may be deleted while the chooser is open.
QCoro::Task<void> ZeltoAgentAccessHost::open(QRect anchor) {
    QPointer<ZeltoAgentAccessHost> self(this);
    QPointer<QWidget> context(openingContext());
    if (!context || !m_state->mayAct()) {
        co_return;
    }
    // These two lambdas hand back the opener's task and are not coroutines themselves, so their
    // captures are not needed once the call returns.
    const auto openAgent = [self](QPointer<QWidget> at) -> QCoro::Task<void> {
        return self && self->m_openers.agent ? self->m_openers.agent(at) : ZeltoAgentLauncher::open(QPointer<QObject>(at.data()));
    };
    const auto openAi = [self](QPointer<QWidget> at) -> QCoro::Task<void> {
        return self && self->m_openers.ai ? self->m_openers.ai(at) : ZeltoAiLauncher::open(at);
    };
    switch (m_state->openAction()) {
    case AgentDockOpen::nothing:
        co_return;
    case AgentDockOpen::agent: {
        QCoro::Task<void> opening = openAgent(context);
        co_await std::move(opening);
        co_return;
    }
    case AgentDockOpen::ai: {
        QCoro::Task<void> opening = openAi(context);
        co_await std::move(opening);
        co_return;
    }
    case AgentDockOpen::chooser:
        break;
    }
    // One chooser at a time: a further tap while it is open does nothing. The QPointer clears
    // itself when the chooser is deleted, which lets the next tap open a new one.
    if (m_chooser) {
        co_return;
    }
    m_chooser = new AgentDockChooser(m_state->chooserItems(ZeltoAssistantDockCopy{design::context().isArabic()}), anchor, window());
    const QString value = co_await qCoro(m_chooser.data(), &AgentDockChooser::finished);
    // Everything checked before the wait is checked again, as the host, the page or the user's
    // permission may have gone meanwhile. An empty value, from a dismissal, passes here but
    // matches no branch below.
    if (!self || !context || !self->m_state->mayAct()) {
        co_return;
    }
    if (value == QLatin1String("agent")) {
        QCoro::Task<void> opening = openAgent(context);
        co_await std::move(opening);
    } else if (value == QLatin1String("ai")) {
        QCoro::Task<void> opening = openAi(context);
        co_await std::move(opening);
    } else if (value == QLatin1String("settings")) {
        if (self->m_openers.settings) {
            self->m_openers.settings(context);
        } else {
            ZeltoAssistantDockSettings::show(context);
        }
    }
}
