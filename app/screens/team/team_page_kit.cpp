// The team and employee pages' shared building blocks.
#include "screens/team/team_page_kit.h"

#include "shell/notification_routes.h"
#include "ui/controls/layout_items.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "networks/rest_apis.h"
#include "networks/zelto_network_exception.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

namespace team_kit {

// Builds small widgets for the team pages and offers two coroutines that wait on the user: confirm
// awaits a dialog's finished signal, pushAndWait awaits the destruction of a pushed page. The
// builders set the look and leave behaviour to the caller. Both coroutines end at once on a null
// context and touch no widget after their wait. A panel's column is handed back through layout,
// which may be null when the caller does not need it.
ZeltoSurface* panel(QWidget* parent, QVBoxLayout** layout, int spacing) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    surface->setRadius(20);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(spacing);
    if (layout != nullptr) {
        *layout = column;
    }
    return surface;
}

ZeltoLiquidButton* button(const QString& text, const QString& objectName, QWidget* parent, bool outlined) {
    auto* control = new ZeltoLiquidButton(text, parent);
    control->setObjectName(objectName);
    control->setRequestedHeight(42);
    if (outlined) {
        control->setGlass(true);
    } else {
        control->setFill(QColor(0xFFFF5A1F));
    }
    return control;
}

KivoSwitchRow* switchRow(const QString& title, const QString& subtitle, const QString& objectName,
                         QWidget* parent) {
    auto* row = new KivoSwitchRow(title, subtitle, QString(), parent);
    row->setObjectName(objectName);
    return row;
}

void clearLayout(QVBoxLayout* layout) {
    layout_items::clear(layout);
}

// The texts are taken by value because the coroutine outlives the call: its frame keeps its own
// copies while the dialog is open, when the caller's temporaries may be gone.
QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString confirmLabel) {
    if (context == nullptr) {
        co_return false;
    }
    auto* cancel = new KivoTextButton(design::context().copy(QStringLiteral("Cancel")));
    cancel->setObjectName(QStringLiteral("team_confirm_cancel"));
    auto* accept = new KivoTextButton(confirmLabel);
    accept->setObjectName(QStringLiteral("team_confirm_accept"));
    accept->setColor(design::palette().primaryText);
    ZeltoLiquidAlertDialog::Content content;
    content.title = title;
    content.message = message;
    content.actions = {cancel, accept};
    content.backgroundColor = design::theme().scheme.surface;
    // WA_DeleteOnClose deletes the dialog once it closes, so it is held in a QPointer, which then
    // turns null instead of dangling.
    QPointer<ZeltoLiquidAlertDialog> dialog = new ZeltoLiquidAlertDialog(content, context->window());
    dialog->setObjectName(QStringLiteral("team_confirm_dialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cancel, &TapControl::tapped, dialog, &QDialog::reject);
    QObject::connect(accept, &TapControl::tapped, dialog, &QDialog::accept);
    // open() returns at once, so the choice has to come from the finished signal awaited below.
    dialog->open();
    auto finished = qCoro(dialog.data(), &QDialog::finished);
    const std::optional<int> result = co_await std::move(finished);
    // An empty result counts as a refusal, just like Rejected.
    co_return result && *result == QDialog::Accepted;
}

// Rethrows the stored exception to sort it by type. Handlers are tried in order, so the specific
// ones stay ahead of std::exception.
QString errorText(std::exception_ptr failure) {
    try {
        // Rethrowing a null exception_ptr is undefined behaviour; with no failure the function
        // falls through to the empty text at the end.
        if (failure) {
            std::rethrow_exception(failure);
        }
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return design::context().copy(QStringLiteral("Something Went Wrong"));
    }
    return QString();
}

}  // namespace team_kit

#include "screens/navigation/desktop_navigation.h"

#include <memory>

namespace team_kit {

QCoro::Task<void> pushAndWait(QWidget* context, std::function<QWidget*(QWidget*)> builder, QString routeName) {
    if (context == nullptr) {
        co_return;
    }
    // The lambda and this coroutine share one QPointer, so the page is reported back even if the
    // navigation copies the lambda, and it reads null once the page is deleted.
    auto pushed = std::make_shared<QPointer<QWidget>>();
    desktop_navigation::desktopPush(
        context,
        [builder, pushed](QWidget* parent) {
            QWidget* page = builder(parent);
            *pushed = page;
            return page;
        },
        routeName);
    // Without a live page when desktopPush returns, for example because the builder gave null,
    // there is nothing to wait for.
    if (!*pushed) {
        co_return;
    }
    QWidget* page = pushed->data();
    // destroyed is emitted from QObject's own destructor, so page must not be used after this
    // wait.
    auto destroyed = qCoro(page, &QObject::destroyed);
    co_await std::move(destroyed);
}

QString notAvailableText() {
    return notification_routes::unavailableMessage();
}

QWidget* notAvailable(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    QLabel* text = page_text::named(page_text::label(notAvailableText(), page_text::Role::secondary, holder, true),
                                    QStringLiteral("not_available_notice"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    layout->addStretch(1);
    return holder;
}

}  // namespace team_kit
