// The gate views and the workspace module boundary.
#include "shell/module_gates/module_gate_views.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "locale/ui_copy.h"
#include "services/module_controls/module_gate_service.h"
#include "shell/app_navigator.h"
#include "shell/module_gates/module_gate_tap.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPromise>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

// Turns gate decisions into widgets: a dimmed part under a tappable shell, a screen swapped for a
// blocked one, and a boundary whose content exists only while its module is open. ZeltoModuleGate,
// ZeltoModuleScreenGate and a keyed WorkspaceModuleBoundary observe the service's revision, fetch
// a decision from module_gate_rules and pass it to their own apply, which switches the widgets.
// Their buttons lead to ZeltoModuleGateTap or to the service's refresh, and a changed revision
// comes back through the same apply. The first two keep their child alive while blocked; the
// boundary discards its content and builds it again.
QString language() {
    return DesignContext::instance().languageCode();
}

QString copy(const QString& english) {
    return ui_copy::zeltoUiCopy(language(), english);
}

// Widgets are swapped from inside reactions that one of their own buttons may have set off (a call to
// action whose refresh changed the controls): they go on a later turn, never under a running slot.
template <class T>
void retire(QPointer<T>& widget) {
    if (T* old = widget.data()) {
        // Hidden at once, because deletion waits for the event loop and the old widget would
        // otherwise stay visible beside its replacement.
        old->hide();
        if (QWidget* parent = old->parentWidget(); parent != nullptr && parent->layout() != nullptr) {
            parent->layout()->removeWidget(old);
        }
        old->deleteLater();
    }
    // deleteLater leaves the pointer set until the widget really goes. Clearing it now lets the
    // apply methods treat the place as empty straight away and build a successor in the same call.
    widget = nullptr;
}

// A changed control alone makes this false, for instance a new message under the same blocked
// outcome; ZeltoModuleScreenGate then builds its blocked screen again.
bool sameDecision(const GateDecision& a, const GateDecision& b) {
    return a.outcome == b.outcome && a.control == b.control && a.maintenance == b.maintenance &&
           a.teamDenied == b.teamDenied;
}

QLabel* textLabel(const QString& text, std::function<TextStyle()> style, std::function<QColor()> color,
                  QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    kivo_style::bindLabel(label, std::move(style), std::move(color));
    return label;
}

// Runs a call to action without a sheet to close (the blocked screen's button).
QCoro::Task<void> ctaThenFinish(std::shared_ptr<QPromise<void>> promise, QPointer<QWidget> context,
                                std::optional<ZeltoModuleControl> control) {
    // A failure ends here without a report, so that the promise is finished on either path and the
    // button's future completes.
    try {
        // The empty dismiss is allowed: runCta tests it before each call.
        QCoro::Task<void> cta = ZeltoModuleGateTap::runCta(context, std::move(control), {});
        co_await std::move(cta);
    } catch (...) {
    }
    promise->finish();
}

}  // namespace

// ---- ModuleBlockedShell ------------------------------------------------------------------------

ModuleBlockedShell::ModuleBlockedShell(QWidget* parent) : TapControl(parent, 1.0) {
    setObjectName(QStringLiteral("module_blocked_shell"));
    setFocusPolicy(Qt::StrongFocus);
    refreshName();
    // The accessible name depends on the language and the badge on language and theme, so both are
    // renewed on any design change.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        refreshName();
        update();
    });
}

void ModuleBlockedShell::setMaintenance(bool maintenance) {
    // ZeltoModuleGate calls this on every blocked decision; an unchanged state costs no repaint.
    if (m_maintenance == maintenance) {
        return;
    }
    m_maintenance = maintenance;
    refreshName();
    update();
}

QString ModuleBlockedShell::badgeText() const {
    return copy(m_maintenance ? QStringLiteral("Maintenance") : QStringLiteral("Locked"));
}

// The amber is the same in every theme, while the locked colour follows the theme's text colour
// and is read again on each paint.
QColor ModuleBlockedShell::badgeColor() const {
    return m_maintenance ? module_gate_style::maintenanceAmber()
                         : colors::withOpacity(design::palette().textPrimary, 0.85);
}

// In maintenance the spoken name differs from the painted badge: a screen reader gets "Temporarily
// unavailable" where the badge says "Maintenance".
void ModuleBlockedShell::refreshName() {
    setAccessibleName(
        copy(m_maintenance ? QStringLiteral("Temporarily unavailable") : QStringLiteral("Locked")));
}

// Paints only the badge; the dimming of the part underneath is done by ZeltoModuleGate. The pill
// is measured from the translated text, so a longer word widens it towards the start side. With a
// text 50 wide and a line height of 16, the height is 16 + 8 = 24 and the width 8 + 14 + 4 + 50 +
// 8 = 84.
void ModuleBlockedShell::paintContent(QPainter& painter) {
    const QFont font = design::font(design::theme().text.labelSmall.withWeight(700));
    const QFontMetricsF metrics(font);
    const QString text = badgeText();
    constexpr double kIcon = 14.0;
    constexpr double kPad = 8.0;
    constexpr double kGap = 4.0;
    const double height = std::max(kIcon, metrics.height()) + 8.0;
    const double width = kPad + kIcon + kGap + metrics.horizontalAdvance(text) + kPad;
    // Written for left to right, 8 pixels from the right and top edges: in a shell 200 wide an 84
    // wide pill starts at 200 - 84 - 8 = 108. Icon and text choose their sides by layout direction
    // further down.
    const QRectF logical(this->width() - width - 8.0, 8.0, width, height);
    const QRectF pill = kivo_style::visual(this, logical);
    const QColor color = badgeColor();

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.0));
    painter.setBrush(colors::withOpacity(design::palette().scrim, 0.7));
    painter.drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), height / 2, height / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double iconX = rtl ? pill.right() - kPad - kIcon : pill.left() + kPad;
    const QRectF iconBox(iconX, pill.center().y() - kIcon / 2, kIcon, kIcon);
    app_icons::paint(painter, iconBox, m_maintenance ? u"build" : u"lock", color);
    // What remains after both pads, the icon and the gap is exactly the text's advance: 84 - 16 -
    // 14 - 4 = 50. In right to left the box starts at the left pad and the icon stands to its
    // right.
    const QRectF textBox =
        rtl ? QRectF(pill.left() + kPad, pill.top(), pill.width() - 2 * kPad - kIcon - kGap, height)
            : QRectF(iconBox.right() + kGap, pill.top(), pill.width() - 2 * kPad - kIcon - kGap, height);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignHCenter, text);
}

// ---- ZeltoModuleGate ---------------------------------------------------------------------------

ZeltoModuleGate::ZeltoModuleGate(QString moduleKey, QWidget* child, QWidget* parent)
    : QWidget(parent), m_moduleKey(std::move(moduleKey)), m_child(child) {
    setObjectName(QStringLiteral("module_gate"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child != nullptr) {
        layout->addWidget(child);
    }
    // The shell stays out of the layout, because it has to lie over the child and not below it;
    // apply and resizeEvent give it its geometry. It must exist before the reaction is registered,
    // since apply uses it without a null check.
    m_shell = new ModuleBlockedShell(this);
    m_shell->hide();
    // Reads m_decision at the time of the tap, so the sheet explains the current refusal and not
    // the one that first showed the shell.
    connect(m_shell, &TapControl::tapped, this,
            [this] { (void)ZeltoModuleGateTap::showBlockedSheet(this, m_decision); });
    // The revision's value is discarded; reading it inside the reaction is what ties the gate to
    // the service. Without that read a change of the controls would not bring a new decision here.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        apply(module_gate_rules::forPart(m_moduleKey));
    });
}

// Outcomes can follow each other in any order, so each branch sets everything it depends on
// instead of trusting the previous state. Blocked and open both lift the zero size that hidden
// leaves, and open also removes the dimming and enables the child again, which hidden leaves
// untouched.
void ZeltoModuleGate::apply(const GateDecision& decision) {
    m_decision = decision;
    switch (decision.outcome) {
        case GateOutcome::hidden:
            if (m_child) {
                m_child->hide();
            }
            m_shell->hide();
            // Fixes minimum and maximum at zero, so the gate itself takes no room in its parent's
            // layout.
            setFixedSize(0, 0);
            return;
        case GateOutcome::blocked:
            // Undoes setFixedSize from the hidden branch; without this a gate that was once hidden
            // would stay at zero size.
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (m_child) {
                m_child->show();
                // Disabling also keeps the keyboard out; the shell on top stops only the pointer.
                m_child->setEnabled(false);
                // setGraphicsEffect deletes the effect installed before, so repeated blocked
                // decisions do not add up: the opacity stays 0.55 and does not fall to 0.55 *
                // 0.55, about 0.3.
                auto* dim = new QGraphicsOpacityEffect(m_child);
                dim->setOpacity(0.55);
                m_child->setGraphicsEffect(dim);
            }
            m_shell->setMaintenance(decision.maintenance);
            // Set here as well as in resizeEvent, because a decision can change without any change
            // of size.
            m_shell->setGeometry(rect());
            m_shell->show();
            m_shell->raise();
            return;
        case GateOutcome::open:
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            if (m_child) {
                // A null effect removes and deletes the dimming.
                m_child->setGraphicsEffect(nullptr);
                m_child->setEnabled(true);
                m_child->show();
            }
            m_shell->hide();
            return;
    }
}

// No layout manages the shell, so it has to follow the gate's size by hand to go on covering the
// child.
void ZeltoModuleGate::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_shell->setGeometry(rect());
}

// ---- ModuleBlockedScreen -------------------------------------------------------------------------

ModuleBlockedScreen::ModuleBlockedScreen(const GateDecision& decision, const QString& title, QWidget* parent)
    : QWidget(parent) {
    // Texts, icon and buttons are fixed from the decision when the screen is built, and there is
    // no setter. ZeltoModuleScreenGate replaces the whole screen when the decision or the design
    // context changes.
    setObjectName(QStringLiteral("module_blocked_screen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new ZeltoAppCanvas(this);
    outer->addWidget(canvas);
    auto* column = new QVBoxLayout(canvas);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);

    AppNavigator* navigator = AppNavigator::of(parent);
    GlassAppBar::Config bar;
    bar.title = title;
    bar.icon = decision.maintenance ? QStringLiteral("build") : QStringLiteral("lock");
    // Read once at construction: a later change of the navigator's stack does not add or remove
    // this back button. The navigator is looked up again when the button is pressed.
    bar.canGoBack = navigator != nullptr && navigator->canPop();
    bar.showBack = bar.canGoBack;
    // The callbacks below are stored in other objects, so they hold the screen by a guarded
    // pointer and check or pass it on instead of relying on this.
    QPointer<ModuleBlockedScreen> self(this);
    bar.onBack = [self] {
        if (self) {
            if (AppNavigator* nav = AppNavigator::of(self)) {
                nav->maybePop();
            }
        }
    };
    column->addWidget(new GlassAppBar(bar, canvas));
    column->addStretch(1);

    auto* body = new QWidget(canvas);
    auto* inner = new QVBoxLayout(body);
    inner->setSpacing(12);
    inner->addWidget(module_gate_style::statusTile(decision.maintenance, body), 0, Qt::AlignHCenter);
    QLabel* heading = textLabel(
        module_gate_rules::resolveTitle(decision.control, decision.maintenance),
        [] { return design::theme().text.titleLarge.withWeight(700); }, {}, body);
    heading->setObjectName(QStringLiteral("module_blocked_title"));
    inner->addWidget(heading);
    QLabel* message = textLabel(
        module_gate_rules::resolveMessage(decision.control, decision.maintenance),
        [] { return design::theme().text.bodyMedium; }, [] { return design::palette().textSecondary; }, body);
    message->setObjectName(QStringLiteral("module_blocked_message"));
    inner->addWidget(message);
    // Without a label there is no button at all, and the screen only explains.
    if (const std::optional<QString> label = module_gate_rules::resolveCtaLabel(decision.control)) {
        m_cta = new ZeltoLiquidButton(*label, body);
        m_cta->setObjectName(QStringLiteral("module_blocked_cta"));
        const std::optional<ZeltoModuleControl> control = decision.control;
        // The shared promise outlives this lambda: the coroutine keeps it while the call runs, and
        // the button gets the matching future at once.
        m_cta->setAction([self, control] {
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            QFuture<void> done = promise->future();
            (void)ctaThenFinish(promise, QPointer<QWidget>(self.data()), control);
            return done;
        });
        inner->addWidget(m_cta);
    }
    ZeltoSurface* panel = glass_panel::glassPanel(body, {.padding = QMargins(24, 24, 24, 24)}, canvas);
    panel->setMaximumWidth(520);
    column->addWidget(panel, 0, Qt::AlignHCenter);
    // One part of stretch above the panel and two below: of 300 spare pixels 100 go above and 200
    // below, which puts the panel a little over the middle.
    column->addStretch(2);
}

// ---- ZeltoModuleScreenGate -----------------------------------------------------------------------

ZeltoModuleScreenGate::ZeltoModuleScreenGate(QString moduleKey, QWidget* child, QString title,
                                             QWidget* parent)
    : QWidget(parent), m_moduleKey(std::move(moduleKey)), m_title(std::move(title)), m_child(child) {
    setObjectName(QStringLiteral("module_screen_gate"));
    m_stack = new QStackedLayout(this);
    if (child != nullptr) {
        m_stack->addWidget(child);
    }
    m_decision.outcome = GateOutcome::open;
    // Reading the revision subscribes this reaction to the service. It runs for any change of the
    // controls, those of other modules included, which is why apply first looks for an unchanged
    // decision.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        apply(module_gate_rules::forScreen(m_moduleKey));
    });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        if (m_blocked) {
            // The texts are in the user's language: built again on a language change.
            GateDecision decision = m_decision;
            // The decision itself has not changed, so apply would return early. Marking the stored
            // one as open makes the two differ and forces a new screen; the copy is needed because
            // apply takes a reference and the stored value has just been altered.
            m_decision.outcome = GateOutcome::open;
            apply(decision);
        }
    });
}

// False without a child, even when the gate is open.
bool ZeltoModuleScreenGate::showsChild() const {
    return m_child != nullptr && m_stack->currentWidget() == m_child;
}

// Any outcome but open, hidden included, puts the blocked screen in front, since a screen already
// reached has to show something. The child stays in the stack with its state and returns as it
// was.
void ZeltoModuleScreenGate::apply(const GateDecision& decision) {
    // Keeps the present screen when nothing changed, so an unrelated revision does not take focus
    // away or replace a button whose action is still running.
    if (m_blocked && sameDecision(decision, m_decision)) {
        return;
    }
    m_decision = decision;
    if (decision.outcome == GateOutcome::open) {
        // The child becomes current before the blocked screen is taken out, so the stack does not
        // have to pick a successor itself.
        if (m_child) {
            m_stack->setCurrentWidget(m_child);
        }
        retire(m_blocked);
        return;
    }
    retire(m_blocked);
    m_blocked = new ModuleBlockedScreen(decision, m_title, this);
    m_stack->addWidget(m_blocked);
    m_stack->setCurrentWidget(m_blocked);
}

// ---- ModuleBlockedPage -------------------------------------------------------------------------

ModuleBlockedPage::ModuleBlockedPage(const GateDecision& decision, QWidget* parent)
    : QWidget(parent), m_decision(decision) {
    setObjectName(QStringLiteral("module_blocked_page"));
    setAutoFillBackground(true);
    // A widget's palette does not follow the design theme by itself, so the background is set once
    // now and again on each change.
    const auto paintBackground = [this] {
        QPalette p = palette();
        p.setColor(QPalette::Window, design::palette().background);
        setPalette(p);
    };
    paintBackground();
    connect(&DesignContext::instance(), &DesignContext::changed, this, paintBackground);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Viewport and body stay unfilled so that the page's own background shows through.
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch(1);

    auto* icon = new QLabel(body);
    icon->setTextFormat(Qt::PlainText);
    icon->setObjectName(QStringLiteral("module_blocked_icon"));
    icon->setAlignment(Qt::AlignCenter);
    // A pixmap keeps the colour it was drawn with, so the icon is drawn again when the theme
    // changes. The connection below uses the label as its context and ends with it.
    const auto paintIcon = [icon] {
        icon->setPixmap(app_icons::icon(u"lock_outline", design::palette().textSecondary, 56).pixmap(56, 56));
    };
    paintIcon();
    connect(&DesignContext::instance(), &DesignContext::changed, icon, paintIcon);
    column->addWidget(icon);

    // Title and message start empty; refreshTexts fills them at the end of the constructor.
    m_title = textLabel(
        {}, [] { return design::theme().text.titleLarge; }, {}, body);
    m_title->setObjectName(QStringLiteral("module_blocked_title"));
    column->addWidget(m_title);
    m_message = textLabel(
        {}, [] { return design::theme().text.bodyMedium; }, [] { return design::palette().textSecondary; },
        body);
    m_message->setObjectName(QStringLiteral("module_blocked_message"));
    column->addWidget(m_message);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    buttons->addStretch(1);
    m_back = new ZeltoBackButton(48, body);
    m_back->setObjectName(QStringLiteral("module_blocked_back"));
    connect(m_back, &TapControl::tapped, this, [this] {
        if (AppNavigator* navigator = AppNavigator::of(this)) {
            navigator->maybePop();
        }
    });
    buttons->addWidget(m_back);
    m_refresh = new KivoIconButton(QStringLiteral("refresh"), copy(QStringLiteral("Refresh")), 48, 24, body);
    m_refresh->setObjectName(QStringLiteral("module_blocked_refresh"));
    // Nothing is updated here directly: if the refresh changes the revision, the boundary's
    // reaction runs and either passes this page a new decision or retires it.
    connect(m_refresh, &TapControl::tapped, this, [] { (void)ZeltoModuleGateService::instance().refresh(); });
    buttons->addWidget(m_refresh);
    buttons->addStretch(1);
    column->addLayout(buttons);
    column->addStretch(2);

    // Has to come after both labels and the refresh button exist, because refreshTexts writes to
    // all three without checks.
    refreshTexts();
    refreshBack();
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] { refreshTexts(); });
}

// Changes the texts in place, so the page keeps its focus and scroll position when the reason
// changes, for example from locked to maintenance.
void ModuleBlockedPage::setDecision(const GateDecision& decision) {
    m_decision = decision;
    refreshTexts();
}

QString ModuleBlockedPage::titleText() const {
    return m_title->text();
}

QString ModuleBlockedPage::messageText() const {
    return m_message->text();
}

// Serves both a new decision and a language change, and so reads the language afresh. The button's
// tooltip and accessible name are renewed with the texts, as they were translated when the button
// was made.
void ModuleBlockedPage::refreshTexts() {
    const QString code = language();
    m_title->setText(module_gate_rules::boundaryTitle(m_decision, code));
    m_message->setText(module_gate_rules::boundaryMessage(m_decision, code));
    m_refresh->setToolTip(copy(QStringLiteral("Refresh")));
    m_refresh->setAccessibleName(copy(QStringLiteral("Refresh")));
}

// The back button shows only when there is a page to return to; without a navigator around this
// page it stays hidden.
void ModuleBlockedPage::refreshBack() {
    const AppNavigator* navigator = AppNavigator::of(this);
    m_back->setVisible(navigator != nullptr && navigator->canPop());
}

void ModuleBlockedPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The navigator counts a pushed page only after showing it: follow its route changes as well.
    if (AppNavigator* navigator = AppNavigator::of(this)) {
        // showEvent comes on every show, and the unique connection keeps repeated shows from
        // adding further calls. Qt supports this for member functions but not for lambdas, so the
        // slot has to remain a method.
        connect(navigator, &AppNavigator::routeChanged, this, &ModuleBlockedPage::refreshBack,
                Qt::UniqueConnection);
    }
    refreshBack();
}

// ---- WorkspaceModuleBoundary -------------------------------------------------------------------

WorkspaceModuleBoundary::WorkspaceModuleBoundary(std::optional<QString> moduleKey, Builder builder,
                                                 QWidget* parent)
    : QWidget(parent), m_moduleKey(std::move(moduleKey)), m_builder(std::move(builder)) {
    setObjectName(QStringLiteral("workspace_module_boundary"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Comes before the early return below, because the destructor releases unconditionally; each
    // boundary thus retains and releases exactly once, with or without a key.
    ZeltoModuleGateService::instance().retainPolling();
    // Without a key there is no module to follow: apply runs once with a default decision, and
    // later changes of the controls do not reach this boundary.
    if (!m_moduleKey) {
        apply({});
        return;
    }
    // The revision is read for the subscription alone; forBoundary then supplies the decision for
    // the current controls.
    reactive::observe(this, [this] {
        (void)ZeltoModuleGateService::instance().revision();
        apply(module_gate_rules::forBoundary(m_moduleKey));
    });
}

WorkspaceModuleBoundary::~WorkspaceModuleBoundary() {
    ZeltoModuleGateService::instance().releasePolling();
}

// Content and blocked page exclude each other, and the one leaving is retired before the other is
// added to the layout. Over open, blocked, blocked, open the builder runs twice while the page is
// made once and then updated.
void WorkspaceModuleBoundary::apply(const GateDecision& decision) {
    if (decision.outcome == GateOutcome::open) {
        retire(m_blocked);
        // Existing content is kept when open is reported again. If the builder returned null,
        // nothing is added and it is asked again at the next open decision.
        if (!m_content && m_builder) {
            m_content = m_builder(this);
            if (m_content) {
                m_layout->addWidget(m_content);
            }
        }
        return;
    }
    // A blocked module's content does not go on running behind the page: it is built anew when the
    // module opens again.
    retire(m_content);
    // The page can take a new decision in place, so it is reused here, where ZeltoModuleScreenGate
    // has to build a new screen.
    if (m_blocked) {
        m_blocked->setDecision(decision);
        return;
    }
    m_blocked = new ModuleBlockedPage(decision, this);
    m_layout->addWidget(m_blocked);
}
