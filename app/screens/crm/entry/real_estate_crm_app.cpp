// The CRM's root view, busy overlay and lock gate.
#include "screens/crm/entry/real_estate_crm_app.h"
#include "shell/guides/zelto_guide_launcher.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/glass_scaffold.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/shell/app_shell.h"
#include "services/crm/crm_state.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QPointer>
#include <QBoxLayout>
#include <QCoro/QCoroTask>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>

// ---- CrmLoadingPage -----------------------------------------------------------------------------------

CrmLoadingPage::CrmLoadingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crm_loading_page"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GlassScaffold::Options options;
    options.title = design::context().copy(QStringLiteral("Zelto CRM"));
    // Decided once, from the parent passed in at construction. Moving the page to another parent
    // later does not change its header.
    options.showHeader = !page_navigation::hidesBackButton(parent);
    options.body = new ZeltoLoading(
        design::context().copy(QStringLiteral("Loading CRM")),
        design::context().copy(QStringLiteral("Preparing your leads, clients, projects and tasks.")));
    layout->addWidget(new GlassScaffold(options, this));
}

// ---- BusyOverlay and BusyScope -------------------------------------------------------------------------

BusyOverlay::BusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crm_busy_overlay"));
    // Stops mouse events from travelling on to the parent widget, which would otherwise receive
    // those the overlay does not accept.
    setAttribute(Qt::WA_NoMousePropagation);
    // Lets the overlay take keyboard focus by click or Tab, which it needs for key events to reach
    // event().
    setFocusPolicy(Qt::StrongFocus);
    const AppTheme& theme = design::theme();
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(16, 16, 16, 16);
    centre->addStretch(1);
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* indicator = new ZeltoActivityIndicator(std::nullopt, content);
    indicator->setFixedSize(22, 22);
    row->addWidget(indicator);
    // At most two lines, cut with an ellipsis.
    m_label = new ClampedText(QString(), theme.text.titleSmall, theme.scheme.onSurface, 2, content);
    m_label->setObjectName(QStringLiteral("crm_busy_label"));
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(m_label, 1);
    glass_panel::Options options;
    options.borderRadius = 22;
    options.padding = QMargins(16, 16, 16, 16);
    auto* panel = glass_panel::glassPanel(content, options, this);
    panel->setMaximumWidth(420);
    centre->addWidget(panel, 0, Qt::AlignHCenter);
    centre->addStretch(1);
}

// Looks the label up in the interface copy and reads the text colour from the theme again, so each
// call also picks up a theme change. The label and the overlay get the same accessible name.
void BusyOverlay::setLabel(const QString& label) {
    const QString text = design::context().copy(label);
    m_label->setColour(design::theme().scheme.onSurface);
    m_label->setText(text);
    m_label->setAccessibleName(text);
    setAccessibleName(text);
}

QString BusyOverlay::labelText() const {
    return m_label->text();
}

void BusyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An alpha of 115 out of 255 is about 0.45.
    painter.fillRect(rect(), QColor(0, 0, 0, 115));  // black at 45 %
}

// Swallows input before QWidget::event() can pass it to the usual handlers. Since key presses end
// here too, Tab does not move the focus away while the overlay has it. Paint, resize, focus and
// other events take the default path.
bool BusyOverlay::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            event->accept();
            return true;  // nothing below can be used while it is up
        default:
            return QWidget::event(event);
    }
}

// Takes over `child` as its own and keeps a plain pointer to `busy`, so the controller must
// outlive the scope. There is no layout: apply() and resizeEvent() place the overlay by hand, and
// resizeEvent() places the child.
BusyScope::BusyScope(AppBusyController& busy, QWidget* child, QWidget* parent)
    : QWidget(parent), m_busy(&busy), m_child(child) {
    setObjectName(QStringLiteral("crm_busy_scope"));
    m_child->setParent(this);
    m_overlay = new BusyOverlay(this);
    m_overlay->hide();
    // The listener shares this flag and can still read it after the scope is destroyed, when
    // touching `this` would be invalid.
    const std::shared_ptr<bool> alive = m_alive;
    m_listener = m_busy->addListener([this, alive] {
        if (*alive) {
            apply();
        }
    });
    // The controller may already be busy, and the listener reports only later changes.
    apply();
}

BusyScope::~BusyScope() {
    *m_alive = false;
}

bool BusyScope::overlayShown() const {
    // Tests the overlay's own hidden flag, not isVisible(), so the answer is right even while a
    // parent widget is not on screen.
    return !m_overlay->isHidden();
}

void BusyScope::apply() {
    if (m_busy->isBusy()) {
        m_overlay->setLabel(m_busy->label());
        // Sized again before showing, because no layout keeps the overlay at the size of the
        // scope. Raising it puts it above the child, whatever was stacked since.
        m_overlay->setGeometry(rect());
        m_overlay->show();
        m_overlay->raise();
    } else {
        m_overlay->hide();
    }
}

void BusyScope::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The child and the overlay get the same rectangle, also while the overlay is hidden, so the
    // overlay covers the child completely when it appears.
    m_child->setGeometry(rect());
    m_overlay->setGeometry(rect());
}

// ---- LockGate -----------------------------------------------------------------------------------------

LockGate::LockGate(AppState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
    setObjectName(QStringLiteral("crm_lock_gate"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The stacked views live in a host of their own, which leaves the outer column free for
    // refreshNotice() to insert the notice above them.
    auto* host = new QWidget(this);
    m_stack = new QStackedLayout(host);
    outer->addWidget(host, 1);
    show(new CrmLoadingPage(this));
    const std::shared_ptr<bool> alive = m_alive;
    m_listener = m_state->addListener([this, alive] {
        if (*alive) {
            refreshNotice();
        }
    });
    // The first frame always shows the loading page; the load starts after it.
    QTimer::singleShot(0, this, [this] { boot(); });
}

AppShell* LockGate::shell() const {
    return m_shell;
}

LockGate::~LockGate() {
    *m_alive = false;
    // The listener is removed only from a store that is not yet disposed. The store object itself
    // must still exist here, which is why RealEstateCrmApp deletes its views first.
    if (!m_state->disposed()) {
        m_state->removeListener(m_listener);
    }
}

// Swaps the visible view and takes over the new one. This overload hides QWidget::show() for calls
// made through a LockGate.
void LockGate::show(QWidget* view) {
    QWidget* old = m_current;
    m_stack->addWidget(view);
    m_stack->setCurrentWidget(view);
    m_current = view;
    // The new view is already current, so the stack is never empty in between. Removing a widget
    // from a layout neither hides nor deletes it, hence both steps. Deletion is deferred because
    // "Reload" gets here from a button inside the old view, which must survive its own callback.
    if (old != nullptr) {
        m_stack->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
}

namespace {

// Waits for the store to load, then calls `done` only if both the gate and the store still exist.
// The parameters are taken by value because the coroutine outlives the call that started it;
// `state` is a plain pointer, so `stateAlive` tells whether it may still be used.
QCoro::Task<void> runBoot(QPointer<LockGate> gate, AppState* state, std::shared_ptr<const bool> stateAlive,
                          std::function<void()> done) {
    auto loading = state->init();
    co_await std::move(loading);
    if (gate && *stateAlive) {
        done();
    }
}

}  // namespace

void LockGate::boot() {
    // Blocks reload() and keeps skippedNotice() empty until the load has ended.
    m_booting = true;
    QPointer<LockGate> self(this);
    QCoro::connect(
        runBoot(self, m_state, m_state->lifeToken(),
                [self] {
                    if (!self) {
                        return;
                    }
                    self->m_booting = false;
                    // init() ending does not mean success: the outcome is read from loadError(),
                    // which chooses between the shell and the error view.
                    if (!self->m_state->loadError()) {
                        auto* shell = new AppShell(*self->m_state, self);
                        self->m_shell = shell;
                        self->show(shell);
                    } else {
                        auto* canvas = new ZeltoAppCanvas(self);
                        canvas->setObjectName(QStringLiteral("crm_load_error"));
                        auto* column = new QVBoxLayout(canvas);
                        const QPointer<LockGate> gate(self);
                        column->addWidget(new ZeltoFeedback(
                            QStringLiteral("cloud_off"), design::context().copy(QStringLiteral("Unable to load CRM")),
                            design::context().copy(QStringLiteral("Check your connection and try again.")),
                            design::context().pick(QStringLiteral("Reload"), QStringLiteral("إعادة تحميل")),
                            [gate] {
                                if (gate) {
                                    gate->reload();
                                }
                            },
                            canvas));
                        self->show(canvas);
                    }
                    // Has to come after `m_booting` is cleared. Changes the store reported during
                    // the load found an empty notice text, so without this call the notice could
                    // stay away until the next change.
                    self->refreshNotice();
                }),
        this, [] {});
}

void LockGate::reload() {
    // A second tap on "Reload" during a load is ignored, so two loads started here never overlap.
    // The flag is true from construction, which also covers the time before the first boot().
    if (m_booting) {
        return;
    }
    show(new CrmLoadingPage(this));
    boot();
}

QString LockGate::skippedNotice() const {
    const int skipped = m_state->skippedRecords().total();
    if (skipped <= 0 || m_booting || m_state->loadError()) {
        return {};
    }
    // The copy is looked up with the placeholder still in it and the number is filled in
    // afterwards, so one entry serves every count. With 3 skipped records, `{value1}` becomes 3.
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("{value1} records could not be read and were left out.")),
                                {{QStringLiteral("value1"), QString::number(skipped)}});
}

// Brings the notice in line with the store: removes it, updates its text or builds it. It can be
// called at any time and repeatedly, and at most one notice is held.
void LockGate::refreshNotice() {
    const int skipped = m_state->skippedRecords().total();
    const QString text = skippedNotice();
    // A dismissal holds for one count only. After dismissing at 3 the notice stays away while the
    // total is 3, and comes back if it becomes 4.
    const bool wanted = !text.isEmpty() && skipped != m_dismissedSkips;
    if (!wanted) {
        if (m_notice) {
            // "Dismiss" reaches this line from a button inside the notice, so the deletion is
            // deferred. The pointer is cleared at once so that the next call does not update a
            // notice that is about to go.
            m_notice->deleteLater();
            m_notice = nullptr;
        }
        return;
    }
    if (m_notice) {
        // An existing notice is kept and only its text changes, so the button in it is not
        // replaced under the user.
        if (auto* label = m_notice->findChild<QLabel*>(QStringLiteral("crm_skipped_text"))) {
            label->setText(text);
            label->setAccessibleName(text);
        }
        return;
    }
    const AppTheme& theme = design::theme();
    auto* body = new QWidget();
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* label = crm_home::label(text, theme.text.bodyMedium, theme.scheme.onSurface, body);
    label->setObjectName(QStringLiteral("crm_skipped_text"));
    label->setWordWrap(true);
    row->addWidget(label, 1);
    QPointer<LockGate> self(this);
    row->addWidget(new CrmGlassButton(
        QStringLiteral("Dismiss"), QStringLiteral("close"),
        [self] {
            if (self) {
                // Stores the total at the moment of the tap, not the one the notice was built
                // with. The refresh that follows then finds nothing wanted and removes the card.
                self->m_dismissedSkips = self->m_state->skippedRecords().total();
                self->refreshNotice();
            }
        },
        false, body));
    auto* card = new PremiumCrmCard(body, QMargins(16, 10, 10, 10), this);
    card->setObjectName(QStringLiteral("crm_skipped_notice"));
    auto* wrap = new QWidget(this);
    auto* wrapLayout = new QVBoxLayout(wrap);
    wrapLayout->setContentsMargins(14, 10, 14, 0);
    wrapLayout->addWidget(card);
    // The cast relies on the constructor having installed a QVBoxLayout on the gate. Index 0
    // places the notice above the host of the views.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, wrap);
    m_notice = wrap;
}

// ---- RealEstateCrmApp -----------------------------------------------------------------------------------

RealEstateCrmApp::RealEstateCrmApp(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("real_estate_crm_app"));
    // Created before the views, since the gate and the busy scope keep plain pointers into it. The
    // second argument asks for the manager role on each call instead of fixing it now.
    m_state = std::make_unique<AppState>(std::make_unique<LaravelRepository>(),
                                         [] { return main::appStore().isTeamManager(); });
    // Made inside this view so that the loading page already knows whether it is a section's root.
    m_gate = new LockGate(*m_state, this);
    // The scope becomes the gate's parent, so the gate is deleted along with it.
    m_scope = new BusyScope(m_state->busy(), m_gate, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scope);
    // The CRM's guide on the first visit, once nothing keeps the CRM busy.
    QPointer<RealEstateCrmApp> self(this);
    // The condition is checked through a weak pointer, as it may be asked after this view has
    // closed.
    ZeltoGuideLauncher::maybeShowFirstTime(this, QStringLiteral("agent_crm"),
                                           [self] { return self && self->m_state && !self->m_state->busy().isBusy(); });
}

// The order matters. Left to ~QWidget, the child views would be deleted after the members, and the
// gate's destructor would then ask a destroyed store whether it is disposed.
RealEstateCrmApp::~RealEstateCrmApp() {
    // The views go first (they stop listening), then the store is disposed with its repository.
    delete m_scope;
    m_scope = nullptr;
    m_gate = nullptr;
    m_state->dispose();
    m_state.reset();
}
