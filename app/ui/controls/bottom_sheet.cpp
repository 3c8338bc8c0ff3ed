// The one way screens open a modal bottom sheet: a scrim over the window, content on an overlay glass
// surface.
#include "ui/controls/bottom_sheet.h"

#include "ui/controls/accessibility.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/modal_layer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPromise>
#include <QTimer>
#include <QVBoxLayout>

namespace bottom_sheet {

CornerRadii sheetRadii(const std::optional<SheetShape>& shape, bool rightToLeft) {
    if (shape && shape->kind == SheetShape::Kind::roundedRectangle) {
        return shape->radius.resolve(rightToLeft);
    }
    return {32, 32, 0, 0};
}

CornerRadii shownRadii(const std::optional<SheetShape>& shape, bool rightToLeft, bool floating) {
    CornerRadii radii = sheetRadii(shape, rightToLeft);
    if (floating) {
        // Above the bottom edge the bottom corners are in view: a square one takes the top's rounding.
        radii.bottomLeft = radii.bottomLeft > 0 ? radii.bottomLeft : radii.topLeft;
        radii.bottomRight = radii.bottomRight > 0 ? radii.bottomRight : radii.topRight;
    }
    return radii;
}

}  // namespace bottom_sheet

namespace {

// The gap under a floating sheet and above a full-height one.
constexpr int kFloatingMargin = 16;

// The drag handle, drawn on the sheet's surface (over its glass, not under it).
class SheetHandle final : public QWidget {
public:
    explicit SheetHandle(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sheet_drag_handle"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(design::palette().outlineStrong);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

}  // namespace

struct ZeltoBottomSheet::State {
    QPromise<QVariant> promise;
    bool done = false;
};

ZeltoBottomSheet::ZeltoBottomSheet(QWidget* window, const BottomSheetOptions& options)
    : Layer(window),
      m_state(std::make_unique<State>()),
      m_options(options),
      m_surface(new KivoLiquidSurface(KivoGlassRole::overlay, this)),
      m_animation(new FrameAnimation(std::chrono::milliseconds(250), this)),
      m_animated(!kivo_motion::reduceMotion(window)) {
    m_state->promise.start();
    setAttribute(Qt::WA_DeleteOnClose);
    // Not a stop of its own: the focus starts on its first control and Tab goes round them; a sheet with
    // none holds the focus itself for Escape (modal_layer::opened).
    setFocusPolicy(Qt::NoFocus);
    // Named by its title once its content is in (a sheet with none stays "Sheet").
    setAccessibleName(untitled());
    m_surface->setRadii(bottom_sheet::sheetRadii(options.shape, DesignContext::instance().rightToLeft()));
    paintTheme();
    // The tint and border are the theme's: a theme switched while the sheet is open gives it the new ones.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoBottomSheet::paintTheme);
    m_surface->setElevated(false);
    m_surface->setFaceless(options.transparent);
    new QVBoxLayout(m_surface);
    m_surface->layout()->setContentsMargins(0, options.showDragHandle ? 20 : 0, 0, 0);
    if (options.showDragHandle) {
        m_handle = new SheetHandle(m_surface);
    }
    window->installEventFilter(this);
    // Content that grows or shrinks (a step shown, a line wrapped anew) asks its surface for a layout:
    // the sheet then takes the height the content needs at its width.
    m_surface->installEventFilter(this);
    setGeometry(window->rect());
    // The barrier's shade follows the animation: the whole window is drawn again, not only where the
    // surface moved (a screen that repaints only what changed would keep the first frame's shade).
    connect(m_animation, &FrameAnimation::valueChanged, this, [this] {
        place();
        update();
    });
    show();
    raise();
    if (m_animated) {
        m_animation->forward();
    } else {
        m_animation->setValue(1.0);
    }
    place();
}

ZeltoBottomSheet::~ZeltoBottomSheet() {
    finish(QVariant());
}

void ZeltoBottomSheet::setContent(QWidget* content) {
    m_content = content;
    content->setParent(m_surface);
    m_surface->layout()->addWidget(content);
    place();
    takeTitle();
    // Once the content is shown (a layout shows a new child on the next turn).
    QTimer::singleShot(0, this, [this] { modal_layer::focusFirst(this); });
}

void ZeltoBottomSheet::paintTheme() {
    const KivoPalette& palette = design::palette();
    m_surface->setTint(ZeltoLiquidSurfaceRules::tintFor(palette, m_options.background, true));
    if (m_options.border) {
        QColor border = palette.*(*m_options.border);
        border.setAlphaF(float(border.alphaF() * m_options.borderOpacity));
        m_surface->setAccentBorder(border);
    }
}

QString ZeltoBottomSheet::untitled() {
    return DesignContext::instance().copy(QStringLiteral("Sheet"));
}

void ZeltoBottomSheet::takeTitle() {
    if (m_content == nullptr || accessibleName() != untitled()) {
        return;  // named by its caller
    }
    m_surface->layout()->activate();
    QString title = m_content->accessibleName().simplified().left(modal_layer::kTitleLength);
    if (title.isEmpty()) {
        title = modal_layer::titleShownIn(m_content);
    }
    if (title.isEmpty()) {
        return;
    }
    setAccessibleName(title);
    if (accessibility::heard()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        accessibility::send(event);
    }
}

QFuture<QVariant> ZeltoBottomSheet::result() const {
    return m_state->promise.future();
}

void ZeltoBottomSheet::finish(const QVariant& value) {
    if (m_state->done) {
        return;
    }
    m_state->done = true;
    // Always one result, an invalid value when dismissed: a caller awaiting the future reads result().
    m_state->promise.addResult(value);
    m_state->promise.finish();
}

void ZeltoBottomSheet::close(const QVariant& value) {
    finish(value);
    QWidget::close();
}

void ZeltoBottomSheet::dismiss() {
    close(QVariant());
}

void ZeltoBottomSheet::place() {
    const QMargins gap = m_options.edgeGap.value_or(QMargins());
    const int room = std::max(0, width() - gap.left() - gap.right());
    const int w = std::min(room, m_options.maxWidth.value_or(room));
    // Wrapped texts need more height the narrower they are: ask the layout at the width the sheet has.
    const QLayout* layout = m_surface->layout();
    const int hint = m_content == nullptr          ? 200
                     : layout->hasHeightForWidth() ? layout->totalHeightForWidth(w)
                                                   : layout->totalSizeHint().height();
    // A sheet with its own gap keeps its shape's corners wherever it stands.
    const bool floating = !m_options.edgeGap && w < width();
    const int bottom = m_options.edgeGap ? gap.bottom() : floating ? kFloatingMargin : 0;
    const int top = m_options.edgeGap ? gap.top() : bottom;
    const int limit = m_options.isScrollControlled ? height() - top - bottom : height() * 9 / 16;
    const int h = std::min(hint, limit);
    const int offset = int((1.0 - m_animation->value()) * (h + bottom));
    m_surface->setGeometry(gap.left() + (room - w) / 2, height() - bottom - h + offset, w, h);
    if (floating != m_floating) {
        m_floating = floating;
        m_surface->setRadii(
            bottom_sheet::shownRadii(m_options.shape, DesignContext::instance().rightToLeft(), floating));
    }
    if (m_handle != nullptr) {
        m_handle->setGeometry((w - 40) / 2, 8, 40, 4);
        m_handle->raise();
    }
}

void ZeltoBottomSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor barrier = m_options.barrierColor.value_or(design::palette().scrim);
    barrier.setAlphaF(float(barrier.alphaF() * m_animation->value()));
    painter.fillRect(rect(), barrier);
}

void ZeltoBottomSheet::mousePressEvent(QMouseEvent* event) {
    if (!m_surface->geometry().contains(event->position().toPoint())) {
        dismiss();
        return;
    }
    QWidget::mousePressEvent(event);
}

void ZeltoBottomSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

bool ZeltoBottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    if (watched == m_surface && event->type() == QEvent::LayoutRequest) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

QFuture<QVariant> showZeltoLiquidBottomSheet(QWidget* context,
                                             const std::function<QWidget*(ZeltoBottomSheet*)>& builder,
                                             const BottomSheetOptions& options) {
    QWidget* window = context->window();
    auto* sheet = new ZeltoBottomSheet(window, options);
    if (builder) {
        if (QWidget* content = builder(sheet)) {
            sheet->setContent(content);
        }
    }
    return sheet->result();
}

ZeltoSheetScroll::ZeltoSheetScroll(ZeltoBottomSheet* sheet, QWidget* content, QWidget* parent)
    : QScrollArea(parent), m_sheet(sheet) {
    setFocusPolicy(Qt::NoFocus);  // no stop of its own: Tab goes to the fields inside, which it scrolls to
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setWidget(content);
    // After setWidget, which makes the content fill its background.
    content->setAutoFillBackground(false);
}

QSize ZeltoSheetScroll::sizeHint() const {
    QSize hint = widget() != nullptr ? widget()->sizeHint() : QScrollArea::sizeHint();
    if (m_sheet != nullptr) {
        hint.setHeight(std::min(hint.height(), static_cast<int>(m_sheet->height() * 0.84)));
    }
    return hint;
}

QSize ZeltoSheetScroll::minimumSizeHint() const {
    return {QScrollArea::minimumSizeHint().width(), std::min(sizeHint().height(), 120)};
}
