// The gate tap and the blocked sheet.
#include "shell/module_gates/module_gate_tap.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "platform/platform_services.h"
#include "platform/url_launcher.h"
#include "services/module_controls/module_gate_service.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPromise>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

// Decides whether a tap may open a module and explains a refusal in a bottom sheet. run waits for
// canOpen, which asks module_gate_rules::forTap and, when the outcome is blocked, waits for
// showBlockedSheet to close before answering false. The sheet's button goes through ctaForButton
// to runCta, which refreshes the controls or hands an address to launchExternal. No gate state is
// kept between calls: the coroutines own copies of the decision or control, and hold the context
// and the sheet by guarded pointers, since either may be destroyed while a call is suspended.
Q_LOGGING_CATEGORY(lcModuleGate, "zelto.module_gate")

namespace {

QString language() {
    return DesignContext::instance().languageCode();
}

// Runs the call to action for a button and finishes its future when done (the button is busy meanwhile).
QCoro::Task<void> ctaForButton(std::shared_ptr<QPromise<void>> promise, QPointer<QWidget> context,
                               std::optional<ZeltoModuleControl> control, std::function<void()> dismiss) {
    // The exception is caught here so that finish() is reached on success and failure alike; the
    // future held by the button then ends normally in both cases.
    try {
        QCoro::Task<void> cta = ZeltoModuleGateTap::runCta(context, std::move(control), std::move(dismiss));
        co_await std::move(cta);
    } catch (...) {
        qCDebug(lcModuleGate) << "the call to action failed";
    }
    promise->finish();
}

QLabel* centredLabel(const QString& text, std::function<TextStyle()> style, std::function<QColor()> color,
                     QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // Plain text, so that markup characters in a title or message show as typed.
    label->setTextFormat(Qt::PlainText);
    kivo_style::bindLabel(label, std::move(style), std::move(color));
    return label;
}

}  // namespace

namespace module_gate_style {

QColor maintenanceAmber() {
    return colors::argb(0xFFE0A100);
}

QColor statusIconColor(bool maintenance) {
    return maintenance ? maintenanceAmber() : QColor(Qt::white);
}

namespace {

// A square tile on a dark translucent ground, so that the white lock reads on the light theme as on the
// dark one; the icon is painted with the tile.
class StatusTile final : public QWidget {
public:
    StatusTile(bool maintenance, QWidget* parent) : QWidget(parent), m_maintenance(maintenance) {
        setFixedSize(64, 64);
        setAccessibleName(maintenance ? QStringLiteral("Maintenance") : QStringLiteral("Locked"));
        connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor icon = statusIconColor(m_maintenance);
        painter.setPen(QPen(colors::withOpacity(icon, 0.45), 1.0));
        painter.setBrush(colors::argb(0xD9101418));
        // The pen is centred on the path, so a half pixel inset keeps it inside the widget: on the
        // 64 pixel tile the outline runs from 0.5 to 63.5 and covers 0 to 64.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20.0, 20.0);
        app_icons::paint(painter, QRectF(16, 16, 32, 32), m_maintenance ? u"build" : u"lock", icon);
    }

private:
    bool m_maintenance;
};

}  // namespace

QWidget* statusTile(bool maintenance, QWidget* parent) {
    auto* tile = new StatusTile(maintenance, parent);
    // The two looks get different object names, so a lookup by name can tell them apart.
    tile->setObjectName(maintenance ? QStringLiteral("module_gate_tile_maintenance")
                                    : QStringLiteral("module_gate_tile_locked"));
    return tile;
}

}  // namespace module_gate_style

// The decision is read once, before the sheet opens. A blocked tap therefore answers false even if
// a refresh from the sheet has opened the module meanwhile; the next tap gets a new decision. When
// the context is already gone the refusal stands, only without a sheet.
QCoro::Task<bool> ZeltoModuleGateTap::canOpen(QPointer<QWidget> context, QString moduleKey) {
    const GateDecision decision = module_gate_rules::forTap(moduleKey);
    switch (decision.outcome) {
        case GateOutcome::open:
            co_return true;
        case GateOutcome::hidden:
            co_return false;
        case GateOutcome::blocked:
            break;
    }
    if (context) {
        QCoro::Task<void> sheet = showBlockedSheet(context, decision);
        co_await std::move(sheet);
    }
    co_return false;
}

QCoro::Task<bool> ZeltoModuleGateTap::run(QPointer<QWidget> context, QString moduleKey, Action action) {
    QCoro::Task<bool> allowed = canOpen(context, std::move(moduleKey));
    if (!co_await std::move(allowed)) {
        co_return false;
    }
    // An empty action is accepted and still gives true. An exception from the action is not caught
    // here and reaches whoever awaits run.
    if (action) {
        QCoro::Task<void> running = action();
        co_await std::move(running);
    }
    co_return true;
}

QCoro::Task<void> ZeltoModuleGateTap::showBlockedSheet(QPointer<QWidget> context, GateDecision decision) {
    if (!context) {
        co_return;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    // The builder captures the context and the decision by value, so it does not depend on when
    // the sheet calls it.
    const std::function<QWidget*(ZeltoBottomSheet*)> builder = [context, decision](ZeltoBottomSheet* sheet) {
        return buildBlockedSheetContent(sheet, context, decision);
    };
    // Awaited as a plain completion: a sheet dismissed without a value has no result to read.
    QFuture<void> closed(showZeltoLiquidBottomSheet(context, builder, options));
    co_await closed;
}

// Everything hangs below the sheet: content is its child, and the labels and buttons are children
// of content. The decision is only borrowed for this call, so whatever a later tap needs is copied
// into the closures.
QWidget* ZeltoModuleGateTap::buildBlockedSheetContent(ZeltoBottomSheet* sheet, QPointer<QWidget> context,
                                                      const GateDecision& decision) {
    const QString code = language();
    // Decided once, when the sheet opens.
    const bool maintenance = decision.maintenance;
    const QString title = module_gate_rules::resolveTitle(decision.control, maintenance);
    // A team denial takes precedence over the control's own texts: with teamDenied set and a
    // control that has a button label, the sheet shows the team message and only the Close button.
    const QString message = decision.teamDenied
                                ? module_gate_rules::teamDeniedMessage(code)
                                : module_gate_rules::resolveMessage(decision.control, maintenance);
    const std::optional<QString> ctaLabel =
        decision.teamDenied ? std::nullopt : module_gate_rules::resolveCtaLabel(decision.control);

    auto* content = new QWidget(sheet);
    content->setObjectName(QStringLiteral("module_blocked_sheet"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 8, 24, 24);
    column->setSpacing(12);

    column->addWidget(module_gate_style::statusTile(maintenance, content), 0, Qt::AlignHCenter);

    QLabel* titleLabel = centredLabel(
        title, [] { return design::theme().text.titleLarge.withWeight(700); }, {}, content);
    titleLabel->setObjectName(QStringLiteral("module_blocked_title"));
    column->addWidget(titleLabel);
    QLabel* messageLabel = centredLabel(
        message, [] { return design::theme().text.bodyMedium; },
        [] { return design::palette().textSecondary; }, content);
    messageLabel->setObjectName(QStringLiteral("module_blocked_message"));
    column->addWidget(messageLabel);

    // Guarded because a refresh can end after the user has already closed the sheet; dismiss then
    // finds null and does nothing.
    const QPointer<ZeltoBottomSheet> openSheet(sheet);
    if (ctaLabel) {
        auto* cta = new ZeltoLiquidButton(*ctaLabel, content);
        cta->setObjectName(QStringLiteral("module_blocked_cta"));
        const std::optional<ZeltoModuleControl> control = decision.control;
        cta->setAction([context, control, openSheet] {
            // QPromise cannot be copied and must outlive this lambda, which returns while the
            // coroutine may still be suspended; the shared pointer keeps it alive in the coroutine
            // until finish().
            auto promise = std::make_shared<QPromise<void>>();
            promise->start();
            QFuture<void> done = promise->future();
            const std::function<void()> dismiss = [openSheet] {
                if (openSheet) {
                    openSheet->close();
                }
            };
            (void)ctaForButton(promise, context, control, dismiss);
            return done;
        });
        column->addWidget(cta);
    }
    auto* close = new KivoTextButton(QStringLiteral("Close"), content);  // as written in both languages
    close->setObjectName(QStringLiteral("module_blocked_close"));
    QObject::connect(close, &TapControl::tapped, content, [openSheet] {
        if (openSheet) {
            openSheet->close();
        }
    });
    close->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);  // full width, as the button above
    column->addWidget(close);
    return content;
}

// The moment of dismissal depends on the action. A refresh keeps the sheet open until the new
// controls have arrived, and one that throws never reaches dismiss. Any other action except none
// closes the sheet first and then launches, so an unknown action merely closes it.
QCoro::Task<void> ZeltoModuleGateTap::runCta(QPointer<QWidget> context,
                                             std::optional<ZeltoModuleControl> control,
                                             std::function<void()> dismiss) {
    (void)context;
    const QString action = module_gate_rules::ctaAction(control);
    if (action == QLatin1String("none")) {
        co_return;
    }
    if (action == QLatin1String("refresh")) {
        QCoro::Task<void> refreshed = ZeltoModuleGateService::instance().refresh();
        co_await std::move(refreshed);
        if (dismiss) {
            dismiss();
        }
        co_return;
    }
    if (dismiss) {
        dismiss();
    }
    if (action == QLatin1String("whatsapp")) {
        // Without a configured address nothing is launched, though the sheet has already been
        // closed above.
        if (const std::optional<QUrl> address = module_gate_rules::whatsAppAddress()) {
            launchExternal(*address);
        }
    } else if (action == QLatin1String("support")) {
        if (const std::optional<QUrl> address = module_gate_rules::supportAddress()) {
            launchExternal(*address);
        }
    }
}

void ZeltoModuleGateTap::launchExternal(const QUrl& address) {
    try {
        // Only https passes: an http or tel address ends here silently. QUrl keeps the scheme in
        // lower case, so an address typed with HTTPS compares equal too.
        if (!address.isValid() || address.scheme() != QLatin1String("https")) {
            return;
        }
        auto* launcher = platform_services::get<platform::UrlLauncher>();
        if (launcher == nullptr || !launcher->canLaunch(address)) {
            return;
        }
        (void)launcher->launch(address);
    } catch (...) {
        qCDebug(lcModuleGate) << "an external address could not be opened";
    }
}
