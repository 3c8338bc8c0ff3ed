// The root view's toast host.
#include "main/toast_overlay.h"

#include "main/app_toast_panel.h"
#include "ui/presentation/design_context.h"

#include "ui/controls/toast_clearance.h"
#include "utils/toast_rules.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace {

QString colorText(std::uint32_t argb) {
    const QColor color = QColor::fromRgba(argb);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

// The same sheet again would polish the label anew (and resolve its font again).
void setSheet(QLabel* label, const QString& sheet) {
    if (label->styleSheet() != sheet) {
        label->setStyleSheet(sheet);
    }
}

QLabel* makeToastLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->hide();
    return label;
}

}  // namespace

ToastOverlay::ToastOverlay(QWidget* parent)
    : QWidget(parent),
      m_anchor(parent),
      m_appToast(new AppToastPanel(this)),
      m_plainToast(makeToastLabel(this, QStringLiteral("plain_toast"))) {
    setObjectName(QStringLiteral("toast_overlay"));
    m_appToast->setObjectName(QStringLiteral("app_toast"));
    // The panel's shadow is painted here, beneath it: repaint as it fades and when the theme changes.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        m_appToast->refreshStyle();
        place();
        update();
    });
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    parent->installEventFilter(this);
    ToastCenter& center = toasts::center();
    m_subscription = center.onChanged([this] { sync(); });
    m_headers = toast_clearance::onChanged([this] {
        if (m_appToast->isVisibleTo(this) || m_plainToast->isVisibleTo(this)) {
            place();
        }
    });
    center.setToastContext(this);
    setGeometry(parent->rect());
    sync();
}

void ToastOverlay::adoptHost() {
    // The window's top widget, not the view that made the overlay: sheets and panels open as children of
    // that top widget, and a toast they cause must show above them.
    QWidget* host = m_anchor ? m_anchor->window() : parentWidget();
    if (host == nullptr || host == parentWidget()) {
        return;
    }
    if (QWidget* old = parentWidget()) {
        old->removeEventFilter(this);
    }
    setParent(host);
    host->installEventFilter(this);
    setGeometry(host->rect());
    show();
}

ToastOverlay::~ToastOverlay() {
    m_headers.reset();
    m_subscription.reset();
    if (toasts::center().toastContext() == this) {
        toasts::center().setToastContext(nullptr);
    }
}

QString ToastOverlay::appToastText() const {
    return m_appToast->isVisibleTo(this) ? m_appToast->text() : QString();
}

QString ToastOverlay::plainToastText() const {
    return m_plainToast->isVisibleTo(this) ? m_plainToast->text() : QString();
}

bool ToastOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ToastOverlay::sync() {
    adoptHost();
    if (m_anchor && parentWidget() != m_anchor) {
        // Outside the presentation host now: its font and direction, as the toast had under the view.
        setFont(m_anchor->font());
        setLayoutDirection(m_anchor->layoutDirection());
    }
    const ToastCenter& center = toasts::center();
    const toast_rules::ToastTheme& theme = center.theme();
    if (const auto& toast = center.appToast()) {
        m_appTop = toast->position == ToastPosition::top;
        m_appToast->present(toast->message, toast->type);
    } else {
        m_appToast->dismiss();
    }
    if (const auto& toast = center.plainToast()) {
        m_plainToast->setText(toast->message);
        setSheet(m_plainToast, QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; "
                                              "padding: 10px 16px; }")
                                   .arg(colorText(theme.background), colorText(theme.text)));
        m_plainToast->show();
    } else {
        m_plainToast->hide();
    }
    place();
    raise();
}

void ToastOverlay::place() {
    const int toastWidth = static_cast<int>(toast_rules::width(width()));
    const int x = (width() - toastWidth) / 2;
    // The headers in view, in this overlay's coordinates (it covers the window's top widget).
    QList<QRect> headers;
    for (QWidget* header : toast_clearance::headers()) {
        if (header->window() != window() || !header->isVisible()) {
            continue;
        }
        const QRect shown = header->visibleRegion().boundingRect();
        if (!shown.isEmpty()) {
            headers.append(QRect(mapFrom(window(), header->mapTo(window(), shown.topLeft())), shown.size()));
        }
    }
    m_appToast->setWindowWidth(width());
    const auto placeLabel = [&](QLabel* label, Fit& fit, bool top, int bottomMargin) {
        // A hidden toast is neither sized nor placed; a shown one is measured again only when its text,
        // width, font or sheet changed (measuring a wrapped label lays its text out again, fonts looked
        // up).
        if (!label->isVisibleTo(this)) {
            return;
        }
        const Fit now{label->text(), toastWidth, label->font(), label->styleSheet()};
        if (!(now == fit)) {
            label->setFixedWidth(toastWidth);
            label->adjustSize();
            fit = now;
        }
        const std::optional<int> clear =
            top ? toast_rules::topClearOf(size(), label->size(), headers) : std::nullopt;
        label->move(x, clear.value_or(height() - label->height() - bottomMargin));
    };
    const ToastCenter& center = toasts::center();
    // A fading toast keeps its place.
    placeLabel(m_appToast, m_appFit, m_appTop, m_appToast->metrics().bottomMargin);
    placeLabel(m_plainToast, m_plainFit,
               center.plainToast() && center.plainToast()->position == ToastPosition::top, 18);
    update();  // the shadow follows the panel
}

void ToastOverlay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_appToast->paintShadow(painter);
}
