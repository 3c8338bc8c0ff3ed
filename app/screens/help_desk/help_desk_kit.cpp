// The help desk's shared texts, dates, tones, confirmation and navigation.
#include "screens/help_desk/help_desk_kit.h"

#include "kivo/controls/icon_button.h"
#include "kivo/dialogs/liquid_dialog.h"
#include "screens/navigation/desktop_navigation.h"
#include "kivo/content/content_blocks.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "ui/controls/liquid_button.h"
#include "locale/formats.h"
#include "store/common_lookups.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace help_desk_kit {

// Supplies what the help desk's pages share: wording, date and colour choices, a back button, a
// yes/no question, an error panel and a status pill. Wording follows the language DesignContext
// has at the moment of the call, so a widget built earlier keeps the words it was given. confirm()
// builds a dialog and waits on runDialog(), which ends when the dialog closes or is destroyed. One
// static Navigation value is filled by setNavigation() and read through navigation().
QString text(const QString& english) {
    return DesignContext::instance().copy(english);
}

bool arabic() {
    return DesignContext::instance().isArabic();
}

QString title() {
    return DesignContext::instance().pick(QStringLiteral("Help Desk"), QStringLiteral("مركز المساعدة"));
}

// A missing or empty value gives an empty text, and one the formatter throws on is shown as it was
// received.
QString ticketDate(const std::optional<QString>& value) {
    if (!value || value->isEmpty()) {
        return QString();
    }
    try {
        return common::formatBookingDate(*value, QStringLiteral("dd/MM/yyyy, hh:mm a"),
                                          DesignContext::instance().languageCode());
    } catch (const std::exception&) {
        return *value;
    }
}

QColor statusColour(help_desk_status::Tone tone) {
    return colors::argb(help_desk_status::pillArgb(tone));
}

// Picks the text colour by the fill's luminance: a white fill (1.0) gets the dark colour, a black
// one (0.0) gets white. The status pill and the accented confirm button both use it.
QColor statusTextColour(const QColor& fill) {
    return colors::relativeLuminance(fill) > 0.179 ? colors::argb(0xFF17182A) : QColor(Qt::white);
}

QString statusText(const QString& status) {
    return text(intExt::toHelpDeskStatus(status));
}

// The shorter side over 390, held between 0.92 and 1.14: 320 gives 0.82 and is raised to 0.92, 400
// gives about 1.03, 800 gives 2.05 and is cut to 1.14. A window without a size gets 1.0.
double layoutScale(const QSize& window) {
    const int shorter = std::min(window.width(), window.height());
    return shorter <= 0 ? 1.0 : std::clamp(shorter / 390.0, 0.92, 1.14);
}

QWidget* backButton(QWidget* parent) {
    auto* back = new KivoIconButton(QStringLiteral("arrow_back"), text(QStringLiteral("Back")), 44, 22, parent);
    back->setObjectName(QStringLiteral("help_desk_back"));
    back->setAccessibleName(text(QStringLiteral("Back")));
    if (DesignContext::instance().rightToLeft()) {
        back->setIcon(QStringLiteral("arrow_forward"));
    }
    QObject::connect(back, &TapControl::tapped, back, [back] { (void)desktop_navigation::desktopSafePop(back); });
    return back;
}

QCoro::Task<void> runDialog(QDialog* dialog) {
    QPointer<QDialog> shown(dialog);
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    QFuture<int> closed = promise->future();
    // Closing and destruction can both report, but the promise is finished once: the first call
    // wins and later ones do nothing. The lambda shares ownership of the promise, so the
    // connections can outlast the coroutine.
    const auto settle = [promise](int result) {
        if (!promise->future().isFinished()) {
            promise->addResult(result);
            promise->finish();
        }
    };
    QObject::connect(dialog, &QDialog::finished, dialog, settle);
    // Covers a dialog deleted, for instance with its parent window, before it finished; without
    // this the await would not end.
    QObject::connect(dialog, &QObject::destroyed, [settle] { settle(0); });
    dialog->open();
    co_await std::move(closed);
    if (shown) {
        shown->deleteLater();
    }
}

QCoro::Task<bool> confirm(QWidget* context, QString title, QString accept, QString cancel, bool danger,
                          std::optional<QColor> accent) {
    QPointer<QWidget> guard(context);
    if (!guard) {
        co_return false;
    }
    auto* no = new GlassButton(cancel, {}, false);
    QWidget* yes = nullptr;
    // The two button types take their action through different setters, and the action needs the
    // dialog, which is built later, so each branch stores its setter here. With an accent, danger
    // has no effect.
    std::function<void(std::function<void()>)> onYes;
    if (accent) {
        auto* filled = new ZeltoLiquidButton(accept);
        filled->setIcon(QStringLiteral("check"));
        filled->setFill(*accent);
        filled->setTextColor(statusTextColour(*accent));
        // As tall as the cancel button beside it.
        filled->setRequestedHeight(no->sizeHint().height());
        onYes = [filled](std::function<void()> pressed) { filled->setSyncAction(std::move(pressed)); };
        yes = filled;
    } else {
        auto* glass = new GlassButton(accept, danger ? QStringLiteral("delete") : QStringLiteral("check"), true);
        onYes = [glass](std::function<void()> pressed) { glass->setOnPressed(std::move(pressed)); };
        yes = glass;
    }
    no->setObjectName(QStringLiteral("help_desk_confirm_no"));
    yes->setObjectName(QStringLiteral("help_desk_confirm_yes"));
    ZeltoLiquidAlertDialog::Content content;
    content.title = title;
    content.actions = {no, yes};
    auto* dialog = new ZeltoLiquidAlertDialog(content, guard->window());
    dialog->setAccessibleName(title);
    QPointer<ZeltoLiquidAlertDialog> shown(dialog);
    // Shared with the yes button's action. Closing the dialog another way leaves it false, which
    // counts as no.
    auto accepted = std::make_shared<bool>(false);
    no->setOnPressed([shown] {
        if (shown) {
            shown->reject();
        }
    });
    onYes([shown, accepted] {
        if (shown) {
            *accepted = true;
            shown->accept();
        }
    });
    QCoro::Task<void> running = runDialog(dialog);
    co_await std::move(running);
    // A yes is dropped when the context widget died during the question, so the caller does not
    // act for a page that is gone.
    co_return guard && *accepted;
}

namespace {
Navigation& navigationStore() {
    static Navigation instance;
    return instance;
}
}  // namespace

void setNavigation(Navigation navigation) {
    navigationStore() = std::move(navigation);
}

const Navigation& navigation() {
    return navigationStore();
}

}  // namespace help_desk_kit

HelpDeskErrorPanel::HelpDeskErrorPanel(std::function<void()> reload, QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(12);
    // With the 2 at the bottom, a third of the spare height lies above the content: of 300 pixels,
    // 100 above and 200 below.
    column->addStretch(1);
    column->addWidget(new ErrorStateWidget(this));
    m_message = page_text::label(QString(), page_text::Role::body, this, true);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(m_message);
    auto* button = page_buttons::primary(help_desk_kit::text(QStringLiteral("Reload")), QStringLiteral("help_desk_reload"), this);
    button->setIcon(QStringLiteral("refresh"));
    button->setSyncAction(std::move(reload));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
}

void HelpDeskErrorPanel::setMessage(const QString& message) {
    page_text::setText(m_message, message);
    m_message->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

// The text is painted, not held in a label, so role and name are set by hand for screen readers.
// The fixed policy makes layouts keep to sizeHint().
HelpDeskStatusPill::HelpDeskStatusPill(const QString& text, help_desk_status::Tone tone, QWidget* parent)
    : QWidget(parent), m_text(text), m_tone(tone) {
    accessibility::setRole(this, QAccessible::StaticText);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize HelpDeskStatusPill::sizeHint() const {
    // Must match the font in paintEvent(), or the measured width would not fit. A text 60 wide
    // asks for 84 and is drawn in 62; a font height of 17 gives 25, raised to 26.
    const QFontMetrics metrics(design::font(design::theme().text.labelMedium.withWeight(700)));
    return {metrics.horizontalAdvance(m_text) + 24, std::max(26, metrics.height() + 8)};
}

void HelpDeskStatusPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor colour = fill();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const QFont font = design::font(design::theme().text.labelMedium.withWeight(700));
    painter.setFont(font);
    painter.setPen(help_desk_kit::statusTextColour(colour));
    // One pixel of slack: a text given exactly its advance may still elide by a rounding.
    painter.drawText(QRectF(rect()).adjusted(11, 0, -11, 0), Qt::AlignCenter,
                     QFontMetrics(font).elidedText(m_text, Qt::ElideRight, width() - 22));
}
