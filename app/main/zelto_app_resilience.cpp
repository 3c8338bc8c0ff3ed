// The root message area and the recovery messages.
#include "main/zelto_app_resilience.h"

#include "ui/app_theme/app_theme.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>

namespace zelto_app_resilience {
namespace {

// Room around the bar and inside it.
constexpr int kSideMargin = 15;
constexpr int kBottomMargin = 10;
constexpr int kPaddingX = 16;
constexpr int kPaddingY = 14;
constexpr double kRadius = 4.0;
constexpr double kTextSize = 14.0;

}  // namespace

// Starts hidden and follows its parent through an event filter. Without a parent there is no
// filter, and place() returns early.
ZeltoMessageArea::ZeltoMessageArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("zelto_message_area"));
    accessibility::setRole(this, QAccessible::AlertMessage);
    // Clicks pass through the bar to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    if (parent != nullptr) {
        parent->installEventFilter(this);
    }
    // A new text scale can change the bar's height, hence place(); new colours alone change no
    // geometry, hence update().
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        place();
        update();
    });
}

// Used for both measuring and painting, so the text fits the height computed for it.
QFont ZeltoMessageArea::textFont() const {
    const AppTheme& theme = design::theme();
    TextStyle style = theme.text.bodyMedium;
    style.size = kTextSize;
    return style.font(design::context().textScale());
}

void ZeltoMessageArea::showMessage(const QString& text, bool isError) {
    // Cancels the previous timer too. A message shown at 0 s and replaced at 3 s would otherwise
    // close the new one at 4 s instead of 7 s.
    hideMessage();
    m_text = text;
    m_error = isError;
    // Needs m_text set first, as the height is measured from it.
    place();
    show();
    raise();
    accessibility::announce(this, text);
    m_close = appClock().singleShot(kShownFor, [guard = QPointer<ZeltoMessageArea>(this)] {
        if (guard) {
            guard->hideMessage();
        }
    });
}

void ZeltoMessageArea::hideMessage() {
    m_close.cancel();
    hide();
}

// In a 400 by 800 host the width is 370 and the text wraps at 338; text 20 high gives a bar 48
// high with its top at 742.
void ZeltoMessageArea::place() {
    QWidget* host = parentWidget();
    if (host == nullptr) {
        return;
    }
    // A host narrower than 30 gives width 0 rather than a negative one.
    const int width = std::max(0, host->width() - 2 * kSideMargin);
    const QFontMetrics metrics(textFont());
    const QRect textBox = metrics.boundingRect(QRect(0, 0, std::max(1, width - 2 * kPaddingX), 10'000),
                                               Qt::TextWordWrap, m_text);
    const int height = textBox.height() + 2 * kPaddingY;
    setGeometry(kSideMargin, host->height() - kBottomMargin - height, width, height);
}

bool ZeltoMessageArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ZeltoMessageArea::paintEvent(QPaintEvent*) {
    const ColorScheme& scheme = design::theme().scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_error ? scheme.error : scheme.inverseSurface);
    painter.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.setPen(m_error ? scheme.onError : scheme.onInverseSurface);
    painter.setFont(textFont());
    // The text starts at the language's start edge.
    painter.setLayoutDirection(DesignContext::instance().layoutDirection());
    // AlignLeading follows the painter's layout direction, so right-to-left text starts at the
    // right.
    const int flags = Qt::TextWordWrap | Qt::AlignVCenter | Qt::AlignLeading;
    painter.drawText(rect().adjusted(kPaddingX, kPaddingY, -kPaddingX, -kPaddingY), flags, m_text);
}

QPointer<ZeltoMessageArea>& zeltoScaffoldMessengerKey() {
    static QPointer<ZeltoMessageArea> key;
    return key;
}

void showZeltoResilienceMessage(const QString& text, bool isError) {
    ZeltoMessageArea* area = zeltoScaffoldMessengerKey().data();
    // With no area the message is dropped, not queued.
    if (area == nullptr) {
        return;
    }
    area->showMessage(text, isError);
}

}  // namespace zelto_app_resilience
