// The brand studio's canvas card.
#include "screens/zelto_media/brand_canvas_view.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/zelto_media/brand_canvas.h"
#include "screens/zelto_media/brand_studio_state.h"
#include "screens/zelto_media/media_hub_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Painted under the composition in paintEvent, so this colour is what shows whenever no photo is
// held. The leading 0xFF keeps it opaque.
constexpr QRgb kEmptyCanvas = 0xFF0C0C24;

// The photo icon of the empty canvas.
class PhotoGlyph final : public QWidget {
public:
    explicit PhotoGlyph(QWidget* parent) : QWidget(parent) { setFixedSize(44, 44); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(p, QRectF(rect()), u"image", QColor(0xFFB8B8D0));
    }
};

}  // namespace

// Builds each child once; refresh() afterwards only toggles them, so nothing is recreated when the
// state changes. The state is borrowed and read on every paint and layout query, so it must
// outlive the view. Siblings stack in creation order, which is why the busy layer is made last: it
// has to cover both the empty canvas and the loader.
BrandCanvasView::BrandCanvasView(BrandStudioState* state, QWidget* parent) : QWidget(parent), m_state(state) {
    setObjectName(QStringLiteral("brand-studio-canvas"));
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Brand Studio")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

    m_empty = new QWidget(this);
    auto* column = new QVBoxLayout(m_empty);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(10);
    column->addStretch(1);
    column->addWidget(new PhotoGlyph(m_empty), 0, Qt::AlignHCenter);
    // The empty canvas is dark in both themes: its texts are light.
    QLabel* title = page_text::label(DesignContext::instance().copy(QStringLiteral("Add a photo to start")), page_text::Role::heading,
                                     m_empty, true, QColor(Qt::white));
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* caption = page_text::label(DesignContext::instance().copy(QStringLiteral("Upload a property photo or use a generated image")),
                                       page_text::Role::body, m_empty, true, QColor(0xFFD4D4E4));
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    ZeltoLiquidButton* upload = page_buttons::primary(DesignContext::instance().copy(QStringLiteral("Upload photo")),
                                                      QStringLiteral("brand-studio-canvas-upload"), m_empty);
    // The accent button of the media pages.
    upload->setFill(QColor::fromRgba(media_hub::kAccent));
    upload->setTextColor(colors::contrastOn(QColor::fromRgba(media_hub::kAccent)));
    // The view only reports the tap; whoever owns it connects the signal and decides how a photo
    // is picked.
    upload->setSyncAction([this] { Q_EMIT uploadRequested(); });
    column->addWidget(upload, 0, Qt::AlignHCenter);
    column->addStretch(1);

    m_loading = new KivoLoader(28, this);
    m_loading->setColor(Qt::white);

    m_busy = new QWidget(this);
    auto* busyColumn = new QVBoxLayout(m_busy);
    busyColumn->addStretch(1);
    auto* busyLoader = new KivoLoader(28, m_busy);
    busyLoader->setColor(Qt::white);
    busyColumn->addWidget(busyLoader, 0, Qt::AlignHCenter);
    m_busyLabel = page_text::label({}, page_text::Role::strong, m_busy, false, QColor(Qt::white));
    m_busyLabel->setAlignment(Qt::AlignCenter);
    busyColumn->addWidget(m_busyLabel);
    busyColumn->addStretch(1);
    // A plain QWidget needs this attribute to paint its stylesheet background. The 20px radius
    // matches the clip in paintEvent, so the dimming follows the card's corners; alpha 138 of 255
    // is about 54% black.
    m_busy->setAttribute(Qt::WA_StyledBackground, true);
    m_busy->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 138); border-radius: 20px;"));

    connect(m_state, &BrandStudioState::changed, this, &BrandCanvasView::refresh);
    // A new preview changes pixels only, so it skips refresh() and its visibility and geometry
    // work.
    connect(m_state, &BrandStudioState::previewChanged, this, qOverload<>(&QWidget::update));
    refresh();
}

// Aspect is width over height, so at aspect 0.8 a width of 400 gives 500, while a width of 600 is
// first capped to 460 and gives 575. Keep the cap and rounding equal to canvasRect(), or the
// widget and its canvas differ in height.
int BrandCanvasView::heightForWidth(int width) const {
    const int shown = std::min(width, kMaxWidth);
    return static_cast<int>(std::lround(shown / brand_studio::aspectOf(m_state->settings().format)));
}

QSize BrandCanvasView::sizeHint() const {
    return {kMaxWidth, heightForWidth(kMaxWidth)};
}

QRect BrandCanvasView::canvasRect() const {
    const int shown = std::min(width(), kMaxWidth);
    const int tall = static_cast<int>(std::lround(shown / brand_studio::aspectOf(m_state->settings().format)));
    return {(width() - shown) / 2, 0, shown, tall};
}

// Runs inside the state's changed handler through refresh(), so setCanvas() must not emit changed
// for values it already holds, or the two would call each other without end.
void BrandCanvasView::place() {
    const QRect canvas = canvasRect();
    m_empty->setGeometry(canvas);
    m_busy->setGeometry(canvas);
    m_loading->move(canvas.center() - QPoint(m_loading->width() / 2, m_loading->height() / 2));
    m_state->setCanvas(canvas.width(), devicePixelRatioF());
}

void BrandCanvasView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The loader appears only while there is no photo yet; loading a replacement leaves the current
// composition visible.
void BrandCanvasView::refresh() {
    const bool photo = !m_state->photo().isNull();
    m_empty->setVisible(!photo && !m_state->imageLoading());
    m_loading->setVisible(!photo && m_state->imageLoading());
    m_busy->setVisible(m_state->busy());
    page_text::setText(m_busyLabel, DesignContext::instance().copy(m_state->busyLabel()));
    // Needed when the format changes: the width stays the same, so the parent layout must be told
    // to ask heightForWidth() again. place() follows directly because no resize event comes if the
    // size ends up unchanged.
    if (heightForWidth(width()) != height()) {
        updateGeometry();
    }
    place();
    update();
}

void BrandCanvasView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect canvas = canvasRect();
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(canvas), 20, 20);
    p.setClipPath(rounded);
    p.fillRect(canvas, QColor::fromRgba(kEmptyCanvas));
    if (m_state->photo().isNull()) {
        return;
    }
    // The composition is drawn from (0, 0), so the origin moves to the canvas corner, for example
    // x = 70 in a 600 wide view. The clip was set before the move and stays where it was.
    p.translate(canvas.topLeft());
    brand_canvas::paint(p, m_state->scene(), m_state->preview());
}
