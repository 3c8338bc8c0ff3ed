// Dialogs on liquid glass: the general dialog with its radius rule, the alert dialog with radius 32.
#include "kivo/dialogs/liquid_dialog.h"

#include "kivo/foundation/kivo_style.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "locale/text_direction.h"
#include "ui/controls/modal_layer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/window_shape.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/shown_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace liquid_dialog {

CornerRadii dialogRadius(const std::optional<BorderRadiusSpec>& roundedShape, bool rightToLeft) {
    return roundedShape ? roundedShape->resolve(rightToLeft) : CornerRadii::all(32);
}

}  // namespace liquid_dialog

namespace {

// The alert's message: as tall as its wrapped text up to `kMessageLines` lines, scrolling beyond them.
// Nothing of it is filled, so the dialog's surface shows behind the text as it does behind the title.
class AlertMessageScroll final : public QScrollArea {
public:
    static constexpr int kMessageLines = 12;
    static constexpr int kMinimumLines = 3;

    AlertMessageScroll(QLabel* message, QWidget* parent) : QScrollArea(parent), m_message(message) {
        setObjectName(QStringLiteral("zeltoAlertMessageScroll"));
        // Not a stop of its own: the message is read with the dialog, and its buttons take the keys.
        setFocusPolicy(Qt::NoFocus);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setWidget(message);
        // The scroll area fills the widget it is given and its viewport: neither may hide the glass.
        message->setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        return std::min(m_message->heightForWidth(width), lines(kMessageLines));
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QSize message = m_message->sizeHint();
        return {message.width(), heightForWidth(message.width())};
    }
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {0, std::min(m_message->heightForWidth(m_message->sizeHint().width()), lines(kMinimumLines))};
    }

private:
    [[nodiscard]] int lines(int count) const { return count * m_message->fontMetrics().lineSpacing(); }
    QLabel* m_message;
};

}  // namespace

ZeltoLiquidDialog::ZeltoLiquidDialog(QWidget* child, QWidget* parent)
    : ZeltoLiquidDialog(child, Options{}, parent) {}

ZeltoLiquidDialog::ZeltoLiquidDialog(QWidget* child, Options options, QWidget* parent)
    : Layer(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_options(std::move(options)),
      m_surface(new KivoLiquidSurface(KivoGlassRole::overlay, this)) {
    setModal(true);
    m_surface->setGlassAllowed(true);
    m_surface->setElevated(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_surface);
    auto* inner = new QVBoxLayout(m_surface);
    inner->setContentsMargins(0, 0, 0, 0);
    if (child != nullptr) {
        inner->addWidget(child);
    }
    if (!m_options.fullscreen) {
        const int shadow = 2 * KivoLiquidSurface::kShadowMargin;
        m_surface->setMinimumWidth(m_options.minWidth + shadow);
        m_surface->setMaximumWidth(m_options.maxWidth + shadow);
    }
    presentation::applyTheme(this);
    applyShape();
    settle();
    // A dialog opened over a page goes when the page does, as it did as the page's own window.
    if (parent != nullptr && parent != parentWidget()) {
        connect(parent, &QObject::destroyed, this, [this] {
            hide();
            deleteLater();
        });
    }
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        presentation::applyTheme(this);
        applyShape();
    });
}

ZeltoLiquidDialog::~ZeltoLiquidDialog() = default;

void ZeltoLiquidDialog::dismiss() {
    reject();
}

void ZeltoLiquidDialog::settle() {
    QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (window != nullptr && (isWindow() || parentWidget() != window)) {
        m_settling = true;
        setParent(window, Qt::Widget);
        m_settling = false;
    }
    QWidget* followed = inWindow() ? parentWidget() : nullptr;
    if (followed != m_followed) {
        if (m_followed != nullptr) {
            m_followed->removeEventFilter(this);
        }
        m_followed = followed;
        if (m_followed != nullptr) {
            m_followed->installEventFilter(this);
        }
    }
    // As a window of its own, only the surface shows (see through it where a compositor runs).
    setAttribute(Qt::WA_TranslucentBackground, !inWindow());
    const bool fills = m_options.fullscreen || !inWindow();
    auto* outer = static_cast<QBoxLayout*>(layout());
    outer->setContentsMargins(fills ? QMargins() : m_options.insetPadding);
    outer->setAlignment(m_surface, fills ? Qt::Alignment() : m_options.placement);
    if (m_followed != nullptr) {
        setGeometry(m_followed->rect());
    }
}

int ZeltoLiquidDialog::insetAnimationMs() const {
    return kivo_motion::duration(this, int(m_options.insetAnimationDuration.count()));
}

void ZeltoLiquidDialog::applyShape() {
    m_surface->setRadii(liquid_dialog::dialogRadius(m_options.shape, layoutDirection() == Qt::RightToLeft));
    m_surface->setTint(ZeltoLiquidSurfaceRules::tintFor(design::palette(), m_options.background, true));
}

bool ZeltoLiquidDialog::event(QEvent* event) {
    const bool handled = Layer::event(event);
    if (event->type() == QEvent::ParentChange && !m_settling) {
        settle();
    }
    return handled;
}

bool ZeltoLiquidDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_followed && event->type() == QEvent::Resize) {
        setGeometry(m_followed->rect());
    }
    return QDialog::eventFilter(watched, event);
}

void ZeltoLiquidDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LayoutDirectionChange) {
        applyShape();
    }
    QDialog::changeEvent(event);
}

void ZeltoLiquidDialog::showEvent(QShowEvent* event) {
    if (inWindow()) {
        // Over everything shown in the window so far, the header and any sheet too.
        setGeometry(m_followed->rect());
        raise();
    }
    Layer::showEvent(event);
    if (!inWindow() && !m_shaped) {
        m_shaped = true;
        // Where no compositor shows the translucent window, it is cut to the surface's rounded shape.
        window_shape::followSurface(this, m_surface);
    }
}

void ZeltoLiquidDialog::paintEvent(QPaintEvent* event) {
    if (!inWindow()) {
        QDialog::paintEvent(event);
        return;
    }
    // The scrim, read when painting: a theme switched under the dialog shades with the new one.
    QPainter painter(this);
    painter.fillRect(rect(), m_options.barrier.value_or(design::palette().scrim));
}

void ZeltoLiquidDialog::mousePressEvent(QMouseEvent* event) {
    if (inWindow()) {
        event->accept();  // the scrim holds the window under it
        if (m_options.dismissOnTapBeside && event->button() == Qt::LeftButton &&
            !m_surface->geometry().contains(event->position().toPoint())) {
            dismiss();
        }
        return;
    }
    QDialog::mousePressEvent(event);
}

namespace {

// The alert's icon: white on a rounded tile of its colour (deepened until the white reads at 3:1).
class AlertIconTile final : public QWidget {
public:
    AlertIconTile(QString icon, QColor tile, std::function<QColor()> tileColor, bool round, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_tile(tile), m_tileColor(std::move(tileColor)), m_round(round) {
        setFixedSize(48, 48);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QColor tile = m_tileColor ? m_tileColor() : m_tile;
        painter.setBrush(text_contrast::atLeast(tile, {QColor(Qt::white)}, 3.2));
        if (m_round) {
            painter.drawEllipse(QRectF(rect()));
        } else {
            painter.drawRoundedRect(QRectF(rect()), 14, 14);
        }
        app_icons::paint(painter, QRectF(rect()).adjusted(12, 12, -12, -12), m_icon, Qt::white);
    }

private:
    QString m_icon;
    QColor m_tile;
    std::function<QColor()> m_tileColor;
    bool m_round;
};

}  // namespace

ZeltoLiquidAlertDialog::ZeltoLiquidAlertDialog(const Content& content, QWidget* parent)
    : ZeltoLiquidDialog(build(content), optionsFor(content), parent),
      m_title(findChild<QLabel*>(QStringLiteral("zeltoAlertTitle"))) {
    setWindowTitle(shown_text::clipped(content.title));
    setAccessibleName(shown_text::clipped(content.title));
    setAccessibleDescription(shown_text::clipped(content.message));
}

ZeltoLiquidDialog::Options ZeltoLiquidAlertDialog::optionsFor(const Content& content) {
    Options options;
    options.background = content.background;
    // The alert keeps its fixed corners whatever shape the caller asks for.
    options.shape = BorderRadiusSpec{CornerRadii::all(content.cornerRadius.value_or(32.0))};
    options.barrier = content.barrier;
    return options;
}

QWidget* ZeltoLiquidAlertDialog::build(const Content& content) {
    auto* body = new QWidget();
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);
    // Title and message start at the language's edge whatever their script.
    const Qt::Alignment start = text_direction::startEdge(DesignContext::instance().layoutDirection());
    // A title or message may carry a text from the back end (a number, a name): cut to the shown length.
    if (!content.icon.isEmpty()) {
        auto* tile = new AlertIconTile(content.icon, content.iconTile, content.iconTileColor, content.roundIconTile, body);
        tile->setObjectName(QStringLiteral("zeltoAlertIcon"));
        layout->addWidget(tile, 0, start);
        layout->addSpacing(16);
    }
    auto* title = new QLabel(shown_text::clipped(content.title), body);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("zeltoAlertTitle"));
    title->setAlignment(start | Qt::AlignTop);
    title->setWordWrap(true);
    title->setVisible(!content.title.isEmpty());
    kivo_style::bindLabel(
        title, [] { return design::theme().text.headlineSmall; },
        [] { return design::theme().scheme.onSurface; });
    layout->addWidget(title);
    if (!content.message.isEmpty()) {
        layout->addSpacing(16);
        auto* message = new QLabel(shown_text::clipped(content.message));
        message->setObjectName(QStringLiteral("zeltoAlertMessage"));
        message->setTextFormat(Qt::PlainText);
        message->setAlignment(start | Qt::AlignTop);
        message->setWordWrap(true);
        kivo_style::bindLabel(
            message, [] { return design::theme().text.bodyMedium; },
            [] { return design::theme().scheme.onSurfaceVariant; });
        layout->addWidget(new AlertMessageScroll(message, body));
    }
    if (content.content != nullptr) {
        layout->addSpacing(16);
        content.content->setParent(body);
        layout->addWidget(content.content);
    }
    if (!content.actions.isEmpty()) {
        layout->addSpacing(24);
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        row->addStretch(1);
        for (QWidget* action : content.actions) {
            action->setParent(body);
            row->addWidget(action);
        }
        layout->addLayout(row);
    }
    return body;
}
