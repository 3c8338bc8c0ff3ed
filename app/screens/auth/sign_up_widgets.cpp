// Shared pieces of the sign-up and document pages.
#include "screens/auth/sign_up_widgets.h"

#include "kivo/foundation/kivo_style.h"

#include "kivo/dialogs/confirm_dialog.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/indicators/loaders.h"
#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "kivo/controls/icon_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

namespace sign_up_widgets {

// The language is read at the moment of the call, so a text already put on a widget stays as it is
// until it is set again.
QString copy(const QString& english) {
    return ui_copy::zeltoUiCopy(app_language::currentCode(), english);
}

QColor onSurface(double opacity) {
    return colors::withOpacity(design::theme().scheme.onSurface, opacity);
}

QLabel* label(const QString& text, double size, int weight, const QColor& color, QWidget* parent) {
    auto* view = new QLabel(text, parent);
    // Plain text is forced because QLabel would otherwise detect markup by itself and render a
    // text that looks like HTML. The colour and font are fixed here, at building time.
    view->setTextFormat(Qt::PlainText);
    view->setWordWrap(true);
    TextStyle style = design::theme().text.bodyMedium;
    style.size = size;
    style.weight = weight;
    view->setFont(design::font(style));
    QPalette p = view->palette();
    p.setColor(QPalette::WindowText, color);
    view->setPalette(p);
    view->setAccessibleName(text);
    return view;
}

void setLabelText(QLabel* view, const QString& text) {
    view->setText(text);
    // The accessible name is a separate copy of the text, so both must change together; a bare
    // setText would leave the old one announced.
    view->setAccessibleName(text);
}

QLabel* heading(const QString& text, double size, QWidget* parent) {
    QLabel* view = label(text, size, 700, onSurface(), parent);
    accessibility::setRole(view, QAccessible::Heading);
    return view;
}

StepProgress::StepProgress(double trackOpacity, QWidget* parent) : QWidget(parent), m_trackOpacity(trackOpacity) {
    setFixedHeight(5);
    accessibility::setRole(this, QAccessible::ProgressBar);
}

void StepProgress::setFull(bool full) {
    m_full = full;
    accessibility::setValue(this, full ? QStringLiteral("2/2") : QStringLiteral("1/2"));
    update();
}

void StepProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track(rect());
    painter.setBrush(onSurface(m_trackOpacity));
    // The radius is half the fixed height of 5, which gives the track fully round ends.
    painter.drawRoundedRect(track, 2.5, 2.5);
    QRectF fill = track;
    fill.setWidth(m_full ? track.width() : track.width() / 2);
    if (layoutDirection() == Qt::RightToLeft) {
        // Right-to-left layouts fill from the right: on a track 300 wide the half fill is 150 and
        // is moved to cover 150 to 300.
        fill.moveRight(track.right());
    }
    painter.setBrush(onSurface());
    painter.drawRoundedRect(fill, 2.5, 2.5);
}

QWidget* wideFormRoot(QWidget* cardHolder, const std::function<QWidget*()>& buildLeading) {
    auto* card = new AuthFormCard(cardHolder, QMargins(24, 20, 24, 16), 500);
    card->setMinimumHeight(560);
    card->setMaximumHeight(780);
    auto* trailing = new QWidget;
    auto* trailingLayout = new QHBoxLayout(trailing);
    trailingLayout->setContentsMargins(0, 0, 0, 0);
    // The card takes its full width where the window has it (a narrow card wraps every line and pushes
    // the form under its edge); the rest goes before it.
    trailingLayout->addStretch(1);
    // The stretch of 100 against 1 leaves nearly all the width to the card: of 505 pixels it is
    // offered about 500 and the gap 5, within the card's own size limits.
    trailingLayout->addWidget(card, 100);
    AuthSplitLayout::Options split;
    split.leadingFlex = 1.05;
    split.trailingFlex = 0.95;
    auto* root = new QWidget;
    auto* wideLayout = new QVBoxLayout(root);
    wideLayout->setContentsMargins(36, 16, 36, 16);
    // The leading side is built once, here, and passed on with the trailing side. The returned
    // root has no parent, so the caller has to place it in a layout or own it.
    wideLayout->addWidget(new AuthSplitLayout(buildLeading(), trailing, split));
    return root;
}

QWidget* railScroll(AuthFeatureRail* rail) {
    rail->setMaximumWidth(560);
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rail, 1);
    // With a factor of 0 against the rail's 1, this space grows only after the rail has reached
    // 560, which keeps the rail at the leading edge.
    row->addStretch(0);
    return new AuthAdaptiveScrollView(holder, QMargins(0, 12, 0, 12), false);
}

QWidget* busyOverlay(const QString& objectName) {
    auto* overlay = new QWidget;
    auto* layout = new QVBoxLayout(overlay);
    layout->addWidget(new LoaderWidget(overlay), 0, Qt::AlignCenter);
    overlay->setObjectName(objectName);
    // The explicit hide is needed: a child that was hidden this way stays hidden when its parent
    // is shown, until someone calls show or setVisible on it.
    overlay->hide();
    return overlay;
}

QCoro::Task<bool> confirm(QWidget* context, QString title, QString message, QString objectName) {
    // The texts are taken by value so they can be moved in here; the parameters are empty or
    // unspecified afterwards and must not be read again below.
    ConfirmQuestion question{std::move(title), std::move(message), copy(QStringLiteral("Yes")),
                             copy(QStringLiteral("No")), std::move(objectName),
                             QStringLiteral("confirm_yes"), QStringLiteral("confirm_no")};
    // The title in bold 18, the message in the secondary style at 72 %.
    question.dress = [](ZeltoLiquidAlertDialog& dialog) {
        kivo_style::bindLabel(
            dialog.titleLabel(),
            [] {
                TextStyle style = design::theme().text.titleMedium;
                style.size = 18;
                style.weight = 700;
                return style;
            },
            [] { return design::theme().scheme.onSurface; });
        // The message label is found by its object name, so renaming it in the dialog would
        // silently drop this styling. Without such a label the step is skipped.
        if (auto* message = dialog.findChild<QLabel*>(QStringLiteral("zeltoAlertMessage"))) {
            kivo_style::bindLabel(
                message, [] { return design::theme().text.bodyMedium; },
                [] { return colors::withOpacity(design::theme().scheme.onSurfaceVariant, 0.72); });
        }
    };
    return confirm_dialog::ask(context, std::move(question));
}

}  // namespace sign_up_widgets
