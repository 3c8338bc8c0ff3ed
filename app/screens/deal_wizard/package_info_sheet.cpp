/*
 * Builds the draggable bottom sheet that shows one package. `open()` hands the sheet a builder for
 * `PackageInfoSheet`, which stacks a fixed drag handle over a scroll area holding the texts and a
 * card for each deal request. The height is kept as a share of the sheet's height: the handle's
 * mouse events reach `eventFilter()`, which turns them into a share, and `sizeHint()` turns that
 * share into pixels for the layout. The cards' text lines run a separate cycle in which a rest
 * timer starts an animation pass and the end of the pass starts the timer again.
 */
#include "screens/deal_wizard/package_info_sheet.h"

#include "screens/deal_wizard/deal_wizard_controls.h"

#include "components/price_widget.h"
#include "ui/controls/tap_control.h"
#include "kivo/content/cached_image.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/wheel_offset.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>

namespace package_info {

// Dragging up (a smaller y) raises the share by the moved part of the height: from 0.5, pressed at
// 600 and now at 500 on 800, it gives 0.5 + 100 / 800 = 0.625. The result is held to 0..1 and not
// to `kLeastShare`, so the caller can still see a drag that went below the least height.
double draggedShare(double start, int pressY, int y, int available) {
    if (available <= 0) {
        // Without a height there is nothing to divide by, so the share stays where the drag began.
        return start;
    }
    return std::clamp(start + static_cast<double>(pressY - y) / available, 0.0, 1.0);
}

// Does nothing without a context. The builder captures its own copy of the package, so it doesn't
// depend on the caller's object still being there when it runs.
void open(QWidget* context, const PackageData& package) {
    if (context == nullptr) {
        return;
    }
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.background = &KivoPalette::surfaceCard;
    (void)showZeltoLiquidBottomSheet(
        context, [package](ZeltoBottomSheet* sheet) -> QWidget* { return new PackageInfoSheet(package, sheet); }, options);
}

}  // namespace package_info

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The size is in pixels, multiplied by the app's text scale and rounded because `setPixelSize`
// takes an int: 14 at a scale of 1.3 is 18.2, so 18.
QFont boldFont(double size) {
    QFont font = design::font(design::theme().text.bodyMedium);
    font.setPixelSize(qRound(size * DesignContext::instance().textScale()));
    font.setBold(true);
    return font;
}

// Plain text format keeps markup in a package's name from being interpreted. The colour is read
// once, here, unlike the runs of `PackageScrollingLine`, which ask for theirs at each paint.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAccessibleName(text);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, design::theme().scheme.onSurface);
    label->setPalette(palette);
    return label;
}

// A contained deal request: a card in the page's background colour (with a divider-coloured border in the
// dark theme), its 70 × 70 picture, then the name, developer and project, and price.
class RequestCard final : public QWidget {
public:
    RequestCard(const ServiceData& service, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("package_request_card"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(16);
        // Missing pictures become an empty list, which has to be tested before `first()` is called
        // below; the picture widget then gets an empty source.
        const QStringList images = service.attchments.value_or(QStringList());
        CachedImageWidget::Options picture;
        picture.height = 70;
        picture.width = 70;
        picture.fit = ImageFit::cover;
        picture.radius = 8;
        auto* image = new CachedImageWidget(images.isEmpty() ? QString() : images.first(), picture, this);
        image->setFixedSize(70, 70);
        row->addWidget(image, 0, Qt::AlignLeading | Qt::AlignVCenter);
        auto* column = new QVBoxLayout();
        column->setSpacing(4);
        const QString name = service.name.value_or(QString());
        auto* title = new PackageScrollingLine(
            {{name, boldFont(14), [] { return design::theme().scheme.onSurface; }}}, this);
        title->setObjectName(QStringLiteral("package_request_name"));
        title->setAccessibleName(name);
        column->addWidget(title);
        const QString developer = service.categoryName.value_or(QString());
        const QString project = service.subcategoryName.value_or(QString());
        // Both colours read as it paints: the primary text colour, and the grey of the developer's name
        // pushed only as far as it must go to read on the card.
        const auto primary = [] { return design::palette().primaryText; };
        const auto grey = [] {
            return text_contrast::atLeast(QColor(0x75, 0x75, 0x75), {design::palette().background},
                                          text_contrast::kNormalText);
        };
        std::vector<PackageScrollingLine::Run> runs;
        // Without a project the developer stands alone in the primary colour, with no separator;
        // with one, the developer and the separator step back to grey and the project takes the
        // primary colour.
        if (project.isEmpty()) {
            runs.push_back({developer, boldFont(12), primary});
        } else {
            runs.push_back({developer, boldFont(12), grey});
            runs.push_back({QStringLiteral("  >  "), boldFont(14), grey});
            runs.push_back({project, boldFont(12), primary});
        }
        auto* where = new PackageScrollingLine(std::move(runs), this);
        where->setObjectName(QStringLiteral("package_request_where"));
        where->setAccessibleName(project.isEmpty() ? developer : developer + QStringLiteral("  >  ") + project);
        column->addWidget(where);
        PriceWidget::Options price;
        price.size = 14;
        // A request without a price is shown with 0.
        column->addWidget(new PriceWidget(service.price ? service.price->toDouble() : 0.0, price, this), 0, Qt::AlignLeading);
        row->addLayout(column, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        painter.setBrush(palette.background);
        painter.setPen(design::context().darkMode() ? QPen(palette.divider, 1) : Qt::NoPen);
        // The half-pixel inset puts the centre of the 1 wide border at 0.5, so its stroke covers 0
        // to 1 and isn't cut off at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

// The 40 × 2 bar the sheet is dragged by, in grey at 30 %.
class SheetHandle final : public QWidget {
public:
    explicit SheetHandle(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("package_sheet_handle"));
        setFixedHeight(34);  // 8 above the bar, the bar, the 24 gap under it
        setCursor(Qt::SizeVerCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(QRectF((width() - 40) / 2.0, 8, 40, 2), QColor(0x80, 0x80, 0x80, 77));
    }
};

}  // namespace

namespace {
constexpr int kScrollRestMs = 1000;
constexpr double kScrollPixelsPerSecond = 30;
}  // namespace

// The timer and the animation are children of the line and are deleted with it. Neither starts
// here: the cycle begins in `restart()`, once the line is shown or resized.
PackageScrollingLine::PackageScrollingLine(std::vector<Run> runs, QWidget* parent)
    : QWidget(parent), m_runs(std::move(runs)), m_pass(new QVariantAnimation(this)), m_rest(new QTimer(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pass->setEasingCurve(QEasingCurve::InOutSine);
    m_rest->setSingleShot(true);
    m_rest->setInterval(kScrollRestMs);
    connect(m_rest, &QTimer::timeout, this, &PackageScrollingLine::pass);
    connect(m_pass, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        update();
    });
    // Reached only when a pass runs to its end. `stop()` partway doesn't emit `finished`, so
    // `restart()` and `hideEvent()` can stop a pass without turning the direction round.
    connect(m_pass, &QVariantAnimation::finished, this, [this] {
        m_forward = !m_forward;
        if (canMove()) {
            m_rest->start();
        }
    });
}

// Adds up the same advances by which `paintEvent()` steps from run to run, so the scroll's end
// matches the painted text's end.
int PackageScrollingLine::textWidth() const {
    int width = 0;
    for (const Run& run : m_runs) {
        width += QFontMetrics(run.font).horizontalAdvance(run.text);
    }
    return width;
}

// The tallest font sets the height. The 2 extra pixels of width are the 1 pixel margin at each end
// that `paintEvent()` starts from.
QSize PackageScrollingLine::sizeHint() const {
    int height = 0;
    for (const Run& run : m_runs) {
        height = std::max(height, QFontMetrics(run.font).height());
    }
    return {textWidth() + 2, height + 2};
}

// A least width of 1 lets a layout make the line narrower than its text, which is what creates an
// overflow to scroll.
QSize PackageScrollingLine::minimumSizeHint() const {
    return {1, sizeHint().height()};
}

// The farthest offset, never negative: text 298 wide in a box of 200 gives 298 + 2 - 200 = 100.
double PackageScrollingLine::overflow() const {
    return std::max(0, textWidth() + 2 - width());
}

bool PackageScrollingLine::moving() const {
    return m_pass->state() == QAbstractAnimation::Running || m_rest->isActive();
}

bool PackageScrollingLine::canMove() const {
    return isVisible() && overflow() > 1 && !DesignContext::instance().animationsDisabled() && !QAccessible::isActive();
}

// Both sources of movement are stopped before the offset is set, so no running pass can overwrite
// it.
void PackageScrollingLine::restart() {
    m_pass->stop();
    m_rest->stop();
    m_forward = true;
    // When the line can't move by itself, an offset set by the wheel survives a resize, cut down
    // to the new overflow.
    m_offset = std::clamp(m_offset, 0.0, overflow());
    if (canMove()) {
        m_offset = 0;
        m_rest->start();
    }
    update();
}

// The conditions are tested again because they may have changed during the rest. If they no longer
// hold the cycle ends, until the next show or resize.
void PackageScrollingLine::pass() {
    if (!canMove()) {
        return;
    }
    const double extent = overflow();
    m_pass->setStartValue(m_offset);
    m_pass->setEndValue(m_forward ? extent : 0.0);
    // The time follows the distance: 100 pixels take about 3333 ms. Short ones are held to 400 ms,
    // as 6 pixels would otherwise pass in 200.
    m_pass->setDuration(std::max(400, static_cast<int>(extent / kScrollPixelsPerSecond * 1000)));
    m_pass->start();
}

void PackageScrollingLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    restart();
}

void PackageScrollingLine::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    restart();
}

void PackageScrollingLine::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_pass->stop();
    m_rest->stop();
}

void PackageScrollingLine::wheelEvent(QWheelEvent* event) {
    const double extent = overflow();
    // An ignored wheel event goes on to the parent, so the sheet's content can still scroll while
    // the pointer is over a line that moves by itself or fits.
    if (canMove() || extent <= 1) {
        event->ignore();
        return;
    }
    m_offset = wheel_offset::along(m_offset, extent, event->angleDelta());
    update();
    event->accept();
}

void PackageScrollingLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setClipRect(rect());
    // Right to left, `x` is the right edge of the next run: in a box of 200 the first run ends at
    // 199 and the following ones are placed to its left. A growing offset then moves the text
    // right, uncovering its end on the left.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The runs in reading order from the start edge; in Arabic from the right.
    double x = rtl ? width() - 1 + m_offset : 1 - m_offset;
    for (const Run& run : m_runs) {
        const QFontMetrics metrics(run.font);
        const int advance = metrics.horizontalAdvance(run.text);
        const QRectF box(rtl ? x - advance : x, 0, advance + 1, height());
        painter.setFont(run.font);
        // A run may come without a colour function; calling an empty one would throw.
        painter.setPen(run.colour ? run.colour() : design::theme().scheme.onSurface);
        painter.drawText(box, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run.text);
        x += rtl ? -advance : advance;
    }
}

PackageInfoSheet::PackageInfoSheet(const PackageData& package, ZeltoBottomSheet* sheet)
    : QWidget(sheet), m_sheet(sheet) {
    setObjectName(QStringLiteral("package_info_sheet"));
    QPalette own = palette();
    own.setColor(QPalette::WindowText, design::theme().scheme.onSurface);
    setPalette(own);
    const QString name = package.name.value_or(QString());
    setAccessibleName(name);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_handle = new SheetHandle(this);
    // The drag is handled here rather than in the handle, since the share and the sheet to dismiss
    // belong to this widget.
    m_handle->installEventFilter(this);
    outer->addWidget(m_handle);

    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    column->addWidget(plainLabel(name, boldFont(14), body));
    column->addSpacing(4);
    // The description, or "No Description Available"; the links are the same in both languages.
    const QString description = package.description.value_or(QString());
    m_description = new ExpandableText(description.isEmpty() ? pick("No Description Available", "لا يوجد وصف متاح")
                                                             : description,
                                       package_info::kDescriptionLimit, design::font(design::theme().text.bodyMedium),
                                       body);
    m_description->setColours([] { return design::theme().scheme.onSurface; },
                              [] { return design::palette().primaryText; });
    m_description->setObjectName(QStringLiteral("package_description"));
    column->addWidget(m_description);
    column->addSpacing(16);
    QLabel* lead = plainLabel(pick("You will get these Deal Requests with this package",
                                   "ستحصل على طلبات الصفقات العقارية هذه ضمن هذه الباقة"),
                              design::font(design::theme().text.bodyMedium), body);
    lead->setWordWrap(true);
    column->addWidget(lead);
    column->addSpacing(8);
    // A package without services simply gets no cards. The 8 above and below each card add up to
    // 16 between two of them.
    for (const ServiceData& service : package.services.value_or(std::vector<ServiceData>{})) {
        column->addSpacing(8);
        column->addWidget(new RequestCard(service, body));
        column->addSpacing(8);
    }
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("package_info_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(body);
    // Has to follow `setWidget()`, which turns the body's background filling on; set earlier, it
    // would be undone and the body would cover the sheet's colour.
    body->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    outer->addWidget(scroll, 1);
    if (m_sheet) {
        m_sheet->installEventFilter(this);  // its height is the sheet's room
    }
}

// `m_sheet` is a `QPointer` and becomes null when the sheet is destroyed, so a fixed height stands
// in for it.
int PackageInfoSheet::available() const {
    return m_sheet ? m_sheet->height() : 720;
}

// At a share of 0.5, 800 available gives 400. The floor of 80 matches `minimumSizeHint()`.
QSize PackageInfoSheet::sizeHint() const {
    return {480, std::max(80, static_cast<int>(m_share * available()))};
}

// Changes of 0.0001 or less are dropped to spare a new layout; for others `updateGeometry()` makes
// the layout ask for `sizeHint()` again.
void PackageInfoSheet::setShare(double share) {
    share = std::clamp(share, package_info::kLeastShare, 1.0);
    if (std::abs(share - m_share) > 1e-4) {
        m_share = share;
        updateGeometry();
    }
}

// Watches two objects. A resize of the sheet only refreshes the size hint and is passed on, while
// the handle's press, move and release are consumed.
bool PackageInfoSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sheet && event->type() == QEvent::Resize) {
        updateGeometry();
    }
    if (watched != m_handle) {
        return QWidget::eventFilter(watched, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Global coordinates are needed because the handle moves with the sheet's edge during the
    // drag, which would shift a position measured inside it.
    const int y = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                          event->type() == QEvent::MouseButtonRelease
                      ? mouse->globalPosition().toPoint().y()
                      : 0;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The press records where the pointer and the share began, and each move is reckoned
            // from there, so rounding doesn't build up. Another button's press ends a drag.
            m_dragging = mouse->button() == Qt::LeftButton;
            m_pressY = y;
            m_pressShare = m_share;
            return true;
        case QEvent::MouseMove:
            if (m_dragging) {
                const double share = package_info::draggedShare(m_pressShare, m_pressY, y, available());
                // Tested before `setShare()`, which would raise the value to the least share and
                // hide the crossing. From 0.5, pressed at 600 on 800, y = 850 gives 0.1875 and
                // dismisses, while y = 800 gives 0.25 and resizes.
                if (share < package_info::kLeastShare && m_sheet) {
                    // Dragged down past its least height: the sheet goes.
                    m_dragging = false;
                    // The drag is already marked as over, so moves that still arrive with the
                    // button held don't dismiss the sheet again.
                    m_sheet->dismiss();
                    return true;
                }
                setShare(share);
            }
            return true;
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            return true;
        default:
            return QWidget::eventFilter(watched, event);
    }
}
