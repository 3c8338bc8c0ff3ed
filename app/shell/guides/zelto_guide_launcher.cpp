// The guide launcher and the small help controls.
#include "shell/guides/zelto_guide_launcher.h"

#include "kivo/controls/icon_button.h"
#include "models/guide/zelto_guide_registry.h"
#include "services/guide/guide_launch_rules.h"
#include "shell/app_navigator.h"
#include "shell/guides/zelto_guide_sheet.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/modal_layer.h"
#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QPainter>
#include <cmath>

#include <QApplication>
#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include <exception>

// Opens guide sheets, either from a help button or by itself on a first visit. The automatic path
// goes from ZeltoGuideAutoOpen to maybeShowFirstTime, which reserves the key, and on to
// firstVisit, which waits for the screen to be on top, shows the guide, marks it seen and releases
// the key. Both paths meet in show(), where a shared flag lets one guide on screen at a time.
// ZeltoContextualHelp skips the registry and hands the sheet a guide made from its own texts.
Q_LOGGING_CATEGORY(lcGuideLauncher, "zelto.guides.launcher")

namespace ZeltoGuideLauncher {
namespace {

QCoro::Task<void> firstVisit(QPointer<QWidget> context, QString key, std::function<bool()> canShow) {
    try {
        auto alive = [context] { return !context.isNull(); };
        auto ready = [context, canShow] { return context && onTop(context) && (!canShow || canShow()); };
        auto waiting = guide_launch_rules::waitUntil(alive, ready);
        const bool onTime = co_await std::move(waiting);
        // Asked again after the wait, because by the time the coroutine resumes the screen may be
        // gone, `canShow` may have changed its answer or the guide may have been seen.
        if (onTime && context && (!canShow || canShow()) && !guide_launch_rules::seen(key)) {
            auto showing = show(context, key);
            // Marked only when show() reports that the sheet was opened and closed. A refused
            // guide stays unseen and can be offered on a later visit.
            if (co_await std::move(showing)) {
                guide_launch_rules::markSeen(key);
                qCInfo(lcGuideLauncher).noquote() << QStringLiteral("guide %1 marked seen").arg(key);
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcGuideLauncher).noquote() << QStringLiteral("Unable to open ZELTO guide \"%1\": ").arg(key)
                                             << error.what();
    }
    // Reached after success, a refusal or a caught exception alike. A key left reserved could not
    // be scheduled again.
    guide_launch_rules::release(key);
}

}  // namespace

bool onTop(const QWidget* view) {
    // A hidden view is asked about every half second while its guide waits: not worth a line each time.
    if (view == nullptr || !view->isVisible()) {
        return false;
    }
    // Checks each navigator on the way up, not just the nearest. A view on the current page of a
    // section is still covered when another page has been pushed over that section on the root.
    for (const QWidget* at = view; at != nullptr; at = at->parentWidget()) {
        const auto* navigator = qobject_cast<const AppNavigator*>(at->parentWidget());
        if (navigator != nullptr && navigator->currentPage() != nullptr && navigator->currentPage() != at &&
            !navigator->currentPage()->isAncestorOf(at)) {
            qCDebug(lcGuideLauncher) << "not on top: covered by" << navigator->currentRouteName();
            return false;
        }
    }
    // A modal window counts as covering only when the view is outside it, so a view inside a
    // dialog can still be on top.
    if (const QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && modal != view->window() && !modal->isAncestorOf(view)) {
        qCDebug(lcGuideLauncher) << "not on top: a dialog";
        return false;
    }
    // A sheet or a dialog drawn in the window over the view.
    if (const QWidget* layer = modal_layer::top(view->window());
        layer != nullptr && !layer->isAncestorOf(view)) {
        qCDebug(lcGuideLauncher) << "not on top:"
                                 << (qobject_cast<const ZeltoBottomSheet*>(layer) ? "a sheet" : "a dialog");
        return false;
    }
    return true;
}

// Finishes when the sheet closes, not when it opens. False means that nothing was shown: no
// context, another guide on screen, an unknown key or a covered view.
QCoro::Task<bool> show(QPointer<QWidget> context, QString guideKey) {
    if (!context || guide_launch_rules::onScreen()) {
        co_return false;
    }
    const ZeltoGuide* guide = ZeltoGuideRegistry::getGuide(guideKey);
    if (guide == nullptr) {
        qCDebug(lcGuideLauncher).noquote() << QStringLiteral("No ZELTO guide registered for \"%1\".").arg(guideKey);
        co_return false;
    }
    if (!onTop(context)) {
        co_return false;
    }
    // Nothing suspends between the onScreen() check and this line, so two calls on the GUI thread
    // cannot both get through.
    guide_launch_rules::setOnScreen(true);
    try {
        QFuture<QVariant> closed = zelto_guide_sheet::show(context, *guide);
        co_await closed;
    } catch (...) {
        // Left set, the flag would make every later show() refuse. The exception goes on to the
        // caller, so firstVisit logs it and does not mark the guide seen.
        guide_launch_rules::setOnScreen(false);
        throw;
    }
    guide_launch_rules::setOnScreen(false);
    co_return true;
}

void maybeShowFirstTime(QWidget* context, const QString& guideKey, std::function<bool()> canShow) {
    // A refused key ends here; an accepted one stays reserved until firstVisit releases it.
    if (!guide_launch_rules::schedule(guideKey)) {
        return;
    }
    QPointer<QWidget> guard(context);
    // After the current frame: the screen has been laid out and shown.
    QTimer::singleShot(0, [guard, guideKey, canShow = std::move(canShow)]() mutable {
        // The coroutine takes its arguments by value, since it goes on waiting long after this
        // lambda has returned.
        QCoro::connect(firstVisit(guard, guideKey, std::move(canShow)), qApp, [] {});
    });
}

}  // namespace ZeltoGuideLauncher

ZeltoGuideAutoOpen::ZeltoGuideAutoOpen(QString guideKey, QWidget* screen)
    : QObject(screen), m_key(std::move(guideKey)), m_screen(screen) {
    // A screen already visible may get no further Show event, so the offer is made now; otherwise
    // the filter waits for one.
    if (screen != nullptr && screen->isVisible()) {
        offer();
    } else if (screen != nullptr) {
        screen->installEventFilter(this);
    }
}

bool ZeltoGuideAutoOpen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_screen && event->type() == QEvent::Show) {
        // Removed before the offer, so this object offers its guide once, however often the screen
        // is hidden and shown again.
        m_screen->removeEventFilter(this);
        offer();
    }
    return QObject::eventFilter(watched, event);
}

void ZeltoGuideAutoOpen::offer() {
    if (m_screen) {
        ZeltoGuideLauncher::maybeShowFirstTime(m_screen, m_key);
    }
}

ZeltoGuideButton::ZeltoGuideButton(const QString& guideKey, int size, int iconSize, QWidget* parent)
    : QWidget(parent) {
    const QString help = DesignContext::instance().pick(QStringLiteral("Help"), QStringLiteral("المساعدة"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new KivoIconButton(QStringLiteral("help_outline"), help, size, iconSize, this);
    button->setObjectName(QStringLiteral("zelto_guide_button"));
    button->setAccessibleName(help);
    button->setFocusRingRadius(14);
    // A glass panel of size × size, radius 14, without padding, around the help icon.
    auto* panel = glass_panel::glassPanel(button, {.borderRadius = 14, .width = double(size), .height = double(size), .padding = QMargins()}, this);
    row->addWidget(new ZeltoGuideAttentionCue(panel, this));
    QPointer<QWidget> self(this);
    connect(button, &TapControl::tapped, this, [self, guideKey] {
        if (self) {
            // Passed as a guarded pointer because show() stays suspended while the sheet is open,
            // and the button may be deleted meanwhile.
            QCoro::connect(ZeltoGuideLauncher::show(self, guideKey), self.data(), [](bool) {});
        }
    });
}

namespace {

// The cue's ring over the button's edge, inert to the mouse.
class AttentionRing final : public QWidget {
public:
    AttentionRing(std::function<double()> glow, QWidget* parent) : QWidget(parent), m_glow(std::move(glow)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const double glow = m_glow();
        if (glow <= 0.0) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor colour = DesignContext::instance().palette().primary;
        colour.setAlphaF(0.55 * glow);
        // The ring grows outward as it brightens: at glow 0.5 the alpha is 0.275 and the inset 2,
        // at glow 1 they are 0.55 and 1. With a pen 2 wide, an inset of 1 just keeps the stroke
        // inside the widget.
        const double inset = 1.0 + 2.0 * (1.0 - glow);
        painter.setPen(QPen(colour, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), 14, 14);
    }

private:
    std::function<double()> m_glow;
};

}  // namespace

ZeltoGuideAttentionCue::ZeltoGuideAttentionCue(QWidget* child, QWidget* parent)
    : QWidget(parent), m_child(child), m_pulse(new FrameAnimation(std::chrono::milliseconds(kPulseMs), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    child->setParent(this);
    row->addWidget(child);
    // Kept out of the layout so that it can lie over the child; resizeEvent sizes it by hand. It
    // reads glow() at each paint and holds no state of its own.
    m_ring = new AttentionRing([this] { return glow(); }, this);
    m_ring->raise();
    connect(m_pulse, &FrameAnimation::valueChanged, m_ring, qOverload<>(&QWidget::update));
    connect(m_pulse, &FrameAnimation::completed, this, [this] {
        // The count includes the pulse that showEvent started: with 3 left, the first two
        // completions start another and the third stops. Reduced motion switched on in between
        // ends the series early.
        if (--m_pulsesLeft > 0 && !kivo_motion::reduceMotion(this)) {
            m_pulse->setValue(0.0);
            m_pulse->forward();
        } else {
            m_pulse->setValue(0.0);
            m_ring->update();
        }
    });
}

double ZeltoGuideAttentionCue::glow() const {
    // Half a sine wave, so one run rises and falls: 0 at the start, about 0.71 at a quarter, 1
    // halfway and 0 again at the end.
    return m_pulse->isRunning() ? std::sin(M_PI * m_pulse->value()) : 0.0;
}

bool ZeltoGuideAttentionCue::isPulsing() const {
    return m_pulse->isRunning();
}

void ZeltoGuideAttentionCue::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_started) {
        // Set under reduced motion too, so a cue that was skipped on its first show does not start
        // on a later one.
        m_started = true;
        if (!kivo_motion::reduceMotion(this)) {
            m_pulse->forward();
        }
    }
}

void ZeltoGuideAttentionCue::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_ring->setGeometry(rect());
    m_ring->raise();
}

ZeltoContextualHelp::ZeltoContextualHelp(const QString& title, const QString& body, QWidget* parent)
    : QWidget(parent) {
    const QString help = DesignContext::instance().pick(QStringLiteral("Help"), QStringLiteral("المساعدة"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new KivoIconButton(QStringLiteral("help_outline"), help, 40, 22, this);
    button->setAccessibleName(help);
    row->addWidget(button);
    connect(button, &TapControl::tapped, this, [this, title, body] {
        // The texts pass through the design context at each tap, not when the control is built, so
        // the sheet uses the context as it is then.
        const DesignContext& design = DesignContext::instance();
        ZeltoGuide guide{design.copy(title), QString(), {{design.copy(title), design.copy(body), QString()}}};
        (void)zelto_guide_sheet::show(this, guide);
    });
}
