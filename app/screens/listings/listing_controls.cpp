/*
 * Draws and lays out the building blocks of the listing pages, from status tones and a score ring
 * to an action bar, a picture grid and a busy veil. A control that scales builds its children
 * first, then hands followScale a function that multiplies its lengths by the window's UI scale.
 * That function runs once inside the call and again when the control is shown or reparented under
 * another scale, so the widgets it touches must exist by then. The action bar and the picture grid
 * also rearrange their children themselves when resized.
 */
#include "screens/listings/listing_controls.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "locale/app_language.h"
#include "locale/languages.h"
#include "services/listings/listing_formatting.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/page_metrics.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/checked_integer.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The step header's progress: a bar with rounded ends, filled in the success colour over a faint track.
class ListingProgressBar final : public QProgressBar {
public:
    explicit ListingProgressBar(QWidget* parent) : QProgressBar(parent) {}

protected:
    // Replaces the style's own drawing completely, so colours and direction come from the design
    // theme and the widget's layout direction. The corner radius is half the height, which keeps
    // the ends round at whatever height the step header sets.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto& theme = design::theme();
        const QRectF track = QRectF(rect());
        const double radius = track.height() / 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.palette.surfaceInset);
        painter.drawRoundedRect(track, radius, radius);
        // A range whose maximum is not above its minimum counts as empty, which avoids a division
        // by zero. With the range 0 to 1000 and the value 456, span is 0.456, so a track 200 wide
        // is filled for 91.2.
        const double span = maximum() > minimum() ? double(value() - minimum()) / double(maximum() - minimum()) : 0.0;
        const double filled = std::clamp(span, 0.0, 1.0) * track.width();
        // Stops before the second shape at zero progress, leaving the bare track.
        if (filled <= 0) {
            return;
        }
        // The fill grows from the reading start: from the right edge in a right-to-left layout,
        // otherwise from the left.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF fill(rtl ? track.right() - filled : track.left(), track.top(), filled, track.height());
        painter.setBrush(theme.tokens.success);
        painter.drawRoundedRect(fill, radius, radius);
    }
};

// A round dark mark with a white cross: removes a picked picture.
class ListingRemoveMark final : public TapControl {
public:
    static constexpr int kSide = 26;
    explicit ListingRemoveMark(QWidget* parent) : TapControl(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel is taken off each side so the antialiased edge of the disc is not cut by
        // the widget's border.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 0xB3));
        painter.drawEllipse(box);
        painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre = box.center();
        // The cross reaches a fifth of the disc's width from the centre along both axes, so it
        // grows with the mark: a 26 pixel mark has a 25 pixel disc and arms of 5.
        const double arm = box.width() * 0.2;
        painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    }
};

// The image grid's add tile: a soft rounded square (corners 18 times the UI scale) with an add-photo icon.
class ListingAddTile final : public TapControl {
public:
    explicit ListingAddTile(QWidget* parent) : TapControl(parent) { setFocusPolicy(Qt::StrongFocus); }
    // Called by the grid's scale function, since the tile does not work out its own scale; the
    // repaint is needed because the radius is read only while painting.
    void setCornerRadius(double radius) {
        m_radius = radius;
        update();
    }
    [[nodiscard]] double cornerRadius() const { return m_radius; }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const KivoPalette& palette = design::palette();
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(palette.primaryText, 1));
        painter.setBrush(palette.primarySoft);
        painter.drawRoundedRect(box, m_radius, m_radius);
        // The icon takes 40 percent of the box height but stops at 28: a 92 pixel tile has a box
        // of 91, where 36.4 is cut to 28, while a 50 pixel tile gives 19.6.
        const double side = std::min(28.0, box.height() * 0.4);
        app_icons::paint(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                         QStringLiteral("add_a_photo"), palette.primaryText);
    }

private:
    double m_radius = 18;
};

// The mark over a picture that could not be loaded.
class ListingBrokenMark final : public QWidget {
public:
    // The mark lies over the picture, so it lets mouse events pass through to what is beneath it.
    explicit ListingBrokenMark(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // At most 28 pixels and never larger than the widget itself, so the icon still fits when
        // the overlay is small.
        const int side = std::min({28, width(), height()});
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        painter.drawPixmap(box, app_icons::icon(QStringLiteral("broken_image"), design::palette().textSecondary, side).pixmap(side, side));
    }
};

// Gives a label fixed to the icon's size, so a layout cannot stretch it. A caller that scales must
// replace both the pixmap and the fixed size, as the info row does.
QLabel* listingIconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(app_icons::icon(icon, colour, size).pixmap(size, size));
    label->setFixedSize(size, size);
    return label;
}

// Takes the English wording and asks the design context for the copy to show. Texts set from it in
// a constructor stay as they were then unless the control sets them again.
QString listingCopy(const QString& english) { return design::context().copy(english); }

// Calls its control's apply function again when the control is shown in a window of another scale.
class ListingScaleFollower final : public QObject {
public:
    // Being a child of the control, the follower is destroyed with it, so the raw pointer and the
    // widgets captured by the function need no separate cleanup. The refresh here makes the first
    // call to the function before the constructor returns.
    ListingScaleFollower(QWidget* control, std::function<void(double)> apply)
        : QObject(control), m_control(control), m_apply(std::move(apply)) {
        control->installEventFilter(this);
        refresh();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A control is usually built before it sits in its final window, so its scale is looked up
        // again on these two events. Resizing the window of a control that stays visible sends
        // neither of them to the control.
        if (watched == m_control && (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)) {
            refresh();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void refresh() {
        const double scale = listing_controls::uiScale(m_control);
        // Showing a control again under the same scale costs nothing, because the function runs
        // only when the number has changed.
        if (scale != m_scale) {
            m_scale = scale;
            m_apply(scale);
        }
    }
    QWidget* m_control;
    std::function<void(double)> m_apply;
    // Zero differs from the 1.0 given to a control that has no window around it yet, so the first
    // refresh applies even that default.
    double m_scale = 0;
};

// A bold title in `size` times the UI scale.
void setTitleFont(QLabel* label, double size, double scale) {
    TextStyle style = page_text::style(page_text::Role::title);
    style.size = size * scale;
    style.weight = 700;
    label->setFont(design::font(style));
}

// A wrapping row of widgets: as many as fit a line, lines `spacing` apart.
void wrapInto(QVBoxLayout* column, const QList<QWidget*>& widgets, int width, int spacing, Qt::Alignment alignment) {
    QHBoxLayout* line = nullptr;
    int used = 0;
    for (QWidget* widget : widgets) {
        // The width a layout would give: the size hint held between the widget's minimum and
        // maximum. The upper bound is raised to the minimum when needed, because std::clamp is
        // undefined when its bounds are reversed. Callers therefore set the width limits before
        // wrapping.
        const int wanted = std::clamp(widget->sizeHint().width(), widget->minimumWidth(), std::max(widget->minimumWidth(), widget->maximumWidth()));
        // The test on used lets a widget wider than the whole line still take a line of its own
        // instead of leaving an empty one. With a width of 400, a spacing of 8 and four widgets of
        // 118, the line grows to 118, 244 and 370; the fourth would need 496 and starts the next
        // line.
        if (line == nullptr || (used > 0 && used + spacing + wanted > width)) {
            line = new QHBoxLayout;
            line->setSpacing(spacing);
            // The stretch goes in before the widgets and takes the free space, which pushes them
            // to the end edge of the line.
            if (alignment & Qt::AlignTrailing) {
                line->addStretch(1);
            }
            column->addLayout(line);
            used = 0;
        }
        line->addWidget(widget);
        used += (used > 0 ? spacing : 0) + wanted;
    }
}

}  // namespace

namespace listing_controls {

// Gives 0 for a null widget. A widget without a parent is its own window, so its own width is
// returned; the breakpoint functions below depend on this value, so their answer can change once
// the widget is placed.
int windowWidth(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    return window ? window->width() : 0;
}

bool isDesktop(const QWidget* widget) { return listing_layout::isDesktop(windowWidth(widget)); }

bool isWideDesktop(const QWidget* widget) { return listing_layout::isWideDesktop(windowWidth(widget)); }

std::optional<int> maxContentWidth(const QWidget* widget) { return listing_layout::maxContentWidth(windowWidth(widget)); }

double uiScale(const QWidget* widget) {
    const QWidget* window = widget ? widget->window() : nullptr;
    // A widget that is still its own window has only a provisional size, so it gets the neutral
    // scale of 1 until it is placed in a real window.
    if (window == nullptr || window == widget || window->size().isEmpty()) {
        return 1.0;
    }
    return page_metrics::uiScale(QSizeF(window->size()));
}

// Rounds to the nearest whole pixel, halves away from zero: 92 at a scale of 1.25 gives 115, and
// 26 gives 32.5 and so 33. Code that must agree on a length should scale the same base number, not
// add up scaled parts.
int scaled(double length, double scale) { return static_cast<int>(std::lround(length * scale)); }

// Runs apply before returning, so call it at the end of a constructor, after the members and
// children that apply uses are set. The control owns the follower, which is why the pointer is not
// kept.
void followScale(QWidget* control, std::function<void(double scale)> apply) {
    new ListingScaleFollower(control, std::move(apply));
}

// Compares without regard to case or surrounding spaces, so " Published " is a success. An empty
// or unknown status falls through to neutral, so a new status needs its own case here to gain a
// colour.
PillTone statusTone(const QString& status) {
    const QString key = status.trimmed().toLower();
    if (key == u"draft") {
        return PillTone::neutral;
    }
    if (key == u"pending_review" || key == u"changes_requested") {
        return PillTone::warning;
    }
    if (key == u"pending_payment") {
        return PillTone::info;
    }
    if (key == u"paid" || key == u"published" || key == u"ready" || key == u"published_ready") {
        return PillTone::success;
    }
    return PillTone::neutral;
}

// Anything other than "paid", including an empty status, is shown as a warning.
PillTone paymentTone(const QString& paymentStatus) {
    return paymentStatus.trimmed().toLower() == u"paid" ? PillTone::success : PillTone::warning;
}

// An empty status reads as the translated "Draft". Other statuses appear as lower-case words with
// spaces and are not translated here: "Pending_Review" becomes "pending review". The copy of key
// is needed because replace changes the string it is called on.
QString statusBadgeText(const QString& status) {
    const QString key = status.trimmed().toLower();
    return key.isEmpty() ? listingCopy(QStringLiteral("Draft")) : QString(key).replace(u'_', u' ');
}

// Follows the same rule as statusBadgeText, with the translated "not paid" for an empty status.
QString paymentBadgeText(const QString& paymentStatus) {
    const QString key = paymentStatus.trimmed().toLower();
    return key.isEmpty() ? listingCopy(QStringLiteral("not paid")) : QString(key).replace(u'_', u' ');
}

// The index counts from zero, so index 0 of 5 fills the template with 1 and 5. The numbers go in
// as named values, which lets a translation place them in its own order.
QString stepText(int stepIndex, int stepCount) {
    return main::languages().uiFormat(QStringLiteral("Step {value1}/{value2}"),
                                         {{QStringLiteral("value1"), QString::number(stepIndex + 1)},
                                          {QStringLiteral("value2"), QString::number(stepCount)}});
}

QString percentText(double completion) {
    // Infinity and NaN count as 0. The fraction is not limited to 1, so 1.2 reads 120 percent,
    // although the step header's bar stops at full for the same input.
    const double value = std::isfinite(completion) ? completion * 100.0 : 0.0;
    return QString::number(checked_integer::clamped<qint64>(value, checked_integer::Rounding::nearest)) +
           u'%';
}

}  // namespace listing_controls

ZeltoListingQualityBadge::ZeltoListingQualityBadge(int score, bool large, QWidget* parent)
    : QWidget(parent), m_score(score), m_ring(large ? 44 : 32) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(label() + u' ' + QString::number(score));
    // The label depends on the language and its width on the font, so a design change needs a new
    // accessible name, a new size hint and a repaint. Using this badge as the context ends the
    // connection when it is destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        setAccessibleName(label() + u' ' + QString::number(m_score));
        updateGeometry();
        update();
    });
}

// Limits only the arc: a score of 130 fills the whole ring and -5 leaves it empty, while the
// figure in the middle still shows the score as given.
double ZeltoListingQualityBadge::filled() const { return std::clamp(m_score, 0, 100) / 100.0; }

QString ZeltoListingQualityBadge::label() const {
    return design::context().isArabic() ? QStringLiteral("الجودة") : QStringLiteral("Quality");
}

QSize ZeltoListingQualityBadge::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelMedium));
    // The 8 is the gap between ring and label, and paintEvent uses the same 8. The last 2 are
    // spare pixels for the text, so the two methods must be changed together.
    return {m_ring + 8 + metrics.horizontalAdvance(label()) + 2, std::max(m_ring, metrics.height())};
}

void ZeltoListingQualityBadge::changeEvent(QEvent* event) {
    // The side of the ring is chosen while painting, so a change of direction needs a repaint but
    // no new size.
    if (event->type() == QEvent::LayoutDirectionChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void ZeltoListingQualityBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto& theme = design::theme();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double stroke = m_ring >= 44 ? 4.0 : 3.0;
    const QRectF ring(rtl ? width() - m_ring : 0, (height() - m_ring) / 2.0, m_ring, m_ring);
    // A pen is centred on its path, so the path is moved inwards by half the stroke; otherwise the
    // outer half of the ring would be cut at the widget's edge.
    const QRectF arc = ring.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(theme.palette.divider, stroke));
    painter.drawEllipse(arc);
    if (filled() > 0) {
        painter.setPen(QPen(theme.tokens.success, stroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // The arc therefore starts at 90 degrees, the top, and the negative span runs clockwise: a
        // score of 75 gives -4320, which is 270 degrees.
        painter.drawArc(arc, 90 * 16, -static_cast<int>(std::lround(filled() * 360 * 16)));
    }
    TextStyle figure = theme.text.labelSmall;
    figure.size = m_ring >= 44 ? 13 : 10.5;
    figure.weight = 800;
    painter.setFont(design::font(figure));
    painter.setPen(theme.palette.textPrimary);
    painter.drawText(ring, Qt::AlignCenter, QString::number(m_score));
    painter.setFont(design::font(theme.text.labelMedium));
    painter.setPen(theme.palette.textSecondary);
    const QRectF text = rtl ? QRectF(0, 0, width() - m_ring - 8, height()) : QRectF(m_ring + 8, 0, width() - m_ring - 8, height());
    painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), label());
}

// The title is the English wording and is translated here. The completion is a fraction from 0 to
// 1, and complete adds its own pill without being derived from that fraction, so the caller must
// keep the two consistent.
ZeltoListingStepHeader::ZeltoListingStepHeader(int stepIndex, int stepCount, const QString& title, double completion,
                                               bool complete, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("listing_step_header"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    auto* top = new QHBoxLayout;
    top->addWidget(new StatusPill(listing_controls::stepText(stepIndex, stepCount), PillTone::primary, QStringLiteral("route"), body));
    if (complete) {
        top->addWidget(new StatusPill(listingCopy(QStringLiteral("COMPLETED")), PillTone::success, QStringLiteral("check"), body));
    }
    top->addStretch(1);
    top->addWidget(page_text::label(listing_controls::percentText(completion), page_text::Role::strong, body));
    column->addLayout(top);
    auto* heading = page_text::label(listingCopy(title), page_text::Role::title, body, true);
    heading->setObjectName(QStringLiteral("listing_step_title"));
    column->addWidget(heading);
    auto* bar = new ListingProgressBar(body);
    bar->setRange(0, 1000);
    // The range of 1000 gives steps of a tenth of a percent, so 0.456 becomes 456. NaN is replaced
    // before the clamp because it would pass through it, and converting it to an integer is
    // undefined.
    bar->setValue(static_cast<int>(std::round(std::clamp(std::isfinite(completion) ? completion : 0.0, 0.0, 1.0) * 1000)));
    bar->setTextVisible(false);
    bar->setAccessibleName(listing_controls::percentText(completion));
    column->addWidget(bar);
    glass_panel::Options options;
    options.borderRadius = 24;
    outer->addWidget(glass_panel::glassPanel(body, options, this));
    // The panel's inner spacing, the gaps, the title's type and the bar's height times the UI scale.
    listing_controls::followScale(this, [column, top, heading, bar](double scale) {
        const int inner = listing_controls::scaled(14, scale);
        column->setContentsMargins(inner, inner, inner, inner);
        column->setSpacing(inner);
        top->setSpacing(listing_controls::scaled(8, scale));
        setTitleFont(heading, 18, scale);
        bar->setFixedHeight(listing_controls::scaled(8, scale));
    });
}

// The label is English wording to translate, but the detail is shown as given, so the caller
// passes it in its final language. The state is told by both icon and colour, and the accessible
// name joins label and detail.
ZeltoListingChecklistRow::ZeltoListingChecklistRow(const QString& label, bool ok, const QString& detail, QWidget* parent)
    : QWidget(parent) {
    const auto& palette = design::palette();
    // The warning colour is passed through readable with the card surface, as it serves here as
    // text and not only as the icon's tint.
    const QColor colour = ok ? palette.successText : page_text::readable(palette.warning, palette.surfaceCard);
    auto* outer = new QHBoxLayout(this);
    auto* mark = new QLabel(this);
    mark->setTextFormat(Qt::PlainText);
    outer->addWidget(mark, 0, Qt::AlignTop);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight);
    auto* title = page_text::label(listingCopy(label), page_text::Role::body, this, true);
    m_row->addWidget(title, 1);
    auto* detailLabel = page_text::label(detail, page_text::Role::small, this, true, colour);
    detailLabel->setObjectName(QStringLiteral("listing_check_detail"));
    m_row->addWidget(detailLabel);
    outer->addLayout(m_row, 1);
    setAccessibleName(listingCopy(label) + QStringLiteral(": ") + detail);
    // Rows 9 apart, the mark and the gaps times the UI scale.
    const QString icon = ok ? QStringLiteral("check_circle") : QStringLiteral("warning_amber");
    // The mark has no picture until this function runs. The icon is rendered anew for each scale
    // instead of being stretched.
    listing_controls::followScale(this, [this, outer, mark, icon, colour](double scale) {
        outer->setContentsMargins(0, 0, 0, listing_controls::scaled(9, scale));
        outer->setSpacing(listing_controls::scaled(8, scale));
        m_row->setSpacing(listing_controls::scaled(4, scale));
        const int side = listing_controls::scaled(20, scale);
        mark->setPixmap(app_icons::icon(icon, colour, side).pixmap(side, side));
        mark->setFixedSize(side, side);
    });
}

void ZeltoListingChecklistRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool stacked = width() < 420;
    // Below 420 pixels the detail moves under the label. The direction is set only when the answer
    // changes, which avoids laying the row out again on every resize.
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_row->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
}

ZeltoListingInfoRow::ZeltoListingInfoRow(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    auto* box = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, this);
    auto* row = new QHBoxLayout(box);
    // Stays null when there is no icon, and the scale function below tests for that.
    QLabel* mark = nullptr;
    if (!icon.isEmpty()) {
        mark = listingIconLabel(icon, design::palette().primaryText, 20, box);
        row->addWidget(mark, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->addWidget(page_text::label(listingCopy(label), page_text::Role::caption, box, true));
    // The value passes through the listing formatting before it is shown, so callers hand over the
    // raw value; the label above it is translated as English wording.
    m_value = page_text::label(ZeltoListingFormatting::label(value), page_text::Role::strong, box, true);
    m_value->setObjectName(QStringLiteral("listing_info_value"));
    texts->addWidget(m_value);
    row->addLayout(texts, 1);
    outer->addWidget(box);
    // Radius 16, inner spacing 12 and 8 below, times the UI scale.
    listing_controls::followScale(this, [outer, box, row, texts, mark, icon](double scale) {
        outer->setContentsMargins(0, 0, 0, listing_controls::scaled(8, scale));
        box->setRadius(16 * scale);
        const int inner = listing_controls::scaled(12, scale);
        row->setContentsMargins(inner, inner, inner, inner);
        row->setSpacing(listing_controls::scaled(10, scale));
        texts->setSpacing(listing_controls::scaled(2, scale));
        if (mark) {
            const int side = listing_controls::scaled(20, scale);
            mark->setPixmap(app_icons::icon(icon, design::palette().primaryText, side).pixmap(side, side));
            mark->setFixedSize(side, side);
        }
    });
}

// The two forms of the leading text are created together or not at all, so arrange can test one
// and use both. The actions become children of the panel body, and m_actions keeps their order for
// each new arrangement.
ZeltoListingActionBar::ZeltoListingActionBar(const QList<QWidget*>& actions, const QString& leadingText, QWidget* parent)
    : QWidget(parent), m_actions(actions) {
    setObjectName(QStringLiteral("listing_action_bar"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_panelBody = new QWidget(this);
    // The layout attaches itself to the panel body and is fetched again in arrange, which casts it
    // to a vertical box layout, so its type must not change alone.
    new QVBoxLayout(m_panelBody);
    if (!leadingText.isEmpty()) {
        // The wide form's text wraps freely; the narrow form's is cut to two lines with an ellipsis.
        m_leading = page_text::label(leadingText, page_text::Role::secondary, m_panelBody, true);
        m_leading->setObjectName(QStringLiteral("listing_action_bar_text"));
        m_leadingClamped = page_text::clamped(leadingText, page_text::Role::secondary, 2, m_panelBody);
        m_leadingClamped->setObjectName(QStringLiteral("listing_action_bar_text_clamped"));
        m_leadingClamped->hide();
    }
    for (QWidget* action : m_actions) {
        action->setParent(m_panelBody);
    }
    glass_panel::Options options;
    options.borderRadius = 24;
    outer->addWidget(glass_panel::glassPanel(m_panelBody, options, this));
    listing_controls::followScale(this, [this](double scale) {
        m_scale = scale;
        // The available width is never negative, so -1 matches nothing and forces a new
        // arrangement even when the bar's width has stayed the same.
        m_arrangedWidth = -1;
        arrange();
    });
}

void ZeltoListingActionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

// Rebuilds the bar's content for its current width and scale. It is reached from the scale
// function and from resizeEvent, and the width kept from the last run ends repeated calls early.
void ZeltoListingActionBar::arrange() {
    const auto px = [this](double length) { return listing_controls::scaled(length, m_scale); };
    const int padding = px(10);
    const int available = std::max(0, width() - 2 * padding);
    if (available == m_arrangedWidth) {
        return;
    }
    m_arrangedWidth = available;
    // The breakpoint is in unscaled pixels and is compared with the whole width, including the
    // padding.
    m_stacked = width() < 520;
    auto* column = static_cast<QVBoxLayout*>(m_panelBody->layout());
    // Detach every child item (the widgets stay), then lay them out again.
    const auto clear = [](QLayout* layout, const auto& self) -> void {
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QLayout* inner = item->layout()) {
                self(inner, self);
            }
            delete item;
        }
    };
    clear(column, clear);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(px(8));
    const int gap = px(8);
    for (QWidget* action : m_actions) {
        // These limits must be set before wrapInto, which reads them to work out how wide an
        // action will be.
        action->setMinimumWidth(px(m_stacked ? 88 : 118));
        action->setMaximumWidth(m_stacked ? QWIDGETSIZE_MAX : px(220));
    }
    if (m_leading) {
        // Only the text of the current form is shown; the other is outside the layout after the
        // clearing and would otherwise lie over the actions.
        m_leading->setVisible(!m_stacked);
        m_leadingClamped->setVisible(m_stacked);
    }
    if (m_stacked) {
        if (m_leadingClamped) {
            column->addWidget(m_leadingClamped);
        }
        wrapInto(column, m_actions, available, gap, Qt::AlignTrailing);
        return;
    }
    // The actions take the width they need, wrapping when the row cannot hold them (the text keeps the
    // narrowest action's width); the text takes the free width beside them.
    auto* row = new QHBoxLayout;
    row->setSpacing(px(10));
    int natural = 0;
    for (QWidget* action : m_actions) {
        // Uses the same limits and gaps as wrapInto, so a row given this natural width holds the
        // actions on one line.
        natural += (natural > 0 ? gap : 0) + std::clamp(action->sizeHint().width(), px(118), px(220));
    }
    int actionsWidth = available;
    if (m_leading) {
        row->addWidget(m_leading, 1);
        // At a scale of 1, a bar 560 wide has 540 available and leaves the actions at most 540 -
        // 10 - 88 = 442. Three actions of 150 need 466, so the third wraps; with 600 the limit is
        // 482 and they fit on one line.
        actionsWidth = std::min(natural, std::max(0, available - px(10) - px(88)));
    } else {
        row->addStretch(1);
    }
    auto* actions = new QVBoxLayout;
    actions->setSpacing(gap);
    wrapInto(actions, m_actions, actionsWidth, gap, Qt::AlignTrailing);
    row->addLayout(actions);
    column->addLayout(row);
    // The column holds one layout per line, so its count is the number of lines.
    m_actionLines = actions->count();
}

// The stacked form does not count its lines and reports -1; m_actionLines may then still hold the
// number from an earlier wide arrangement.
int ZeltoListingActionBar::actionLines() const { return m_stacked ? -1 : m_actionLines; }

namespace {
// The largest UI scale a window gives (page_metrics::uiScale).
constexpr double kLargestScale = 1.25;
}  // namespace

// Tiles are made once, in a fixed order: stored pictures, local files, then the add tile. The grid
// has no layout object; place positions the tiles in that order, so they must be in m_tileWidgets
// before the scale function runs.
ZeltoListingImageGrid::ZeltoListingImageGrid(Inputs inputs, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listing_image_grid"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    const int side = kTile;
    QList<QWidget*> tiles;
    CachedImageWidget::Options image;
    // The grid gives each picture its tile's size (92 times the UI scale); the picture is decoded for
    // the largest scale so it stays sharp, and a late answer never shrinks it back.
    image.height = side * kLargestScale;
    image.width = side * kLargestScale;
    image.freeSize = true;
    image.fit = ImageFit::cover;
    image.radius = 18;  // not scaled
    const auto pictureTile = [&](const QString& address) {
        auto* broken = new ListingBrokenMark(nullptr);
        CachedImageWidget::Options options = image;
        options.overlay = broken;
        auto* tile = new CachedImageWidget(address, options, this);
        // The broken-image mark only once the picture could not be had, not while it loads.
        const auto follow = [broken](CachedImageWidget::State state) { broken->setVisible(state == CachedImageWidget::State::failed); };
        // The mark is the connection's context, so the function is not called after the mark is
        // destroyed. It is also called directly on the next line, because a state reached before
        // the connection was made sends no further signal.
        QObject::connect(tile, &CachedImageWidget::stateChanged, broken, follow);
        follow(tile->state());
        return tile;
    };
    for (const ZeltoListingMediaItem& media : inputs.stored) {
        // A stored item without an address gets no tile, so the number of tiles can be lower than
        // the number of stored items.
        if (media.url.trimmed().isEmpty()) {
            continue;
        }
        auto* tile = pictureTile(media.url.trimmed());
        // The name is the last part of the address's path, without the query: an address ending in
        // "photo.jpg?w=200" is announced as "photo.jpg".
        tile->setAccessibleName(QFileInfo(QUrl(media.url.trimmed()).path()).fileName());
        tiles.push_back(tile);
    }
    for (int position = 0; position < inputs.localFiles.size(); ++position) {
        auto* tile = pictureTile(inputs.localFiles[position]);
        tile->setAccessibleName(QFileInfo(inputs.localFiles[position]).fileName());
        // Without a handler there is no remove mark. Stored pictures get none in either case.
        if (inputs.onRemove) {
            auto* remove = new ListingRemoveMark(tile);
            remove->setObjectName(QStringLiteral("listing_image_remove"));
            remove->setAccessibleName(listingCopy(QStringLiteral("Remove")) + u' ' + tile->accessibleName());
            remove->setGeometry(side - 5 - ListingRemoveMark::kSide, 5, ListingRemoveMark::kSide, ListingRemoveMark::kSide);
            const auto onRemove = inputs.onRemove;
            // The handler receives the position in localFiles, not the tile's place in the grid:
            // with two stored pictures, the second local file is the fourth tile but reports 1.
            // The position is fixed here, so it is valid only for the list this grid was built
            // from.
            QObject::connect(remove, &TapControl::tapped, remove, [onRemove, position] { onRemove(position); });
            ++m_removeMarks;
        }
        tiles.push_back(tile);
    }
    if (inputs.addingAllowed) {
        auto* add = new ListingAddTile(this);
        add->setObjectName(QStringLiteral("listing_image_add"));
        add->setAccessibleName(listingCopy(QStringLiteral("Add images")));
        add->setToolTip(add->accessibleName());
        add->setFixedSize(side, side);
        const auto onAdd = inputs.onAdd;
        QObject::connect(add, &TapControl::tapped, add, [onAdd] {
            if (onAdd) {
                onAdd();
            }
        });
        tiles.push_back(add);
    }
    m_tileWidgets = tiles;
    m_tiles = static_cast<int>(tiles.size());
    // Tiles of 92, 10 apart and the add tile's corners times the UI scale; the pictures' corners stay 18.
    listing_controls::followScale(this, [this](double scale) {
        m_scale = scale;
        for (QWidget* tile : m_tileWidgets) {
            // The object name identifies the add tile for the cast. The class has no Q_OBJECT
            // macro, so qobject_cast is not available; the name must not be given to another kind
            // of tile.
            if (tile->objectName() == QLatin1String("listing_image_add")) {
                static_cast<ListingAddTile*>(tile)->setCornerRadius(18 * scale);
            }
        }
        // The size hints depend on the scale, so the parent layout is told before the tiles are
        // placed.
        updateGeometry();
        place();
    });
}

int ZeltoListingImageGrid::tileSide() const { return listing_controls::scaled(kTile, m_scale); }

int ZeltoListingImageGrid::tileGap() const { return listing_controls::scaled(kGap, m_scale); }

int ZeltoListingImageGrid::tilesPerRow(int width, double scale) {
    const int side = listing_controls::scaled(kTile, scale);
    const int gap = listing_controls::scaled(kGap, scale);
    // A row of n tiles has n - 1 gaps, so one gap is added to the width before dividing: with
    // tiles of 92 and gaps of 10, a width of 400 gives 410 / 102 = 4, which takes 398. At least 1
    // is returned, so the callers can divide by it.
    return std::max(1, (width + gap) / (side + gap));
}

int ZeltoListingImageGrid::heightForWidth(int width) const {
    if (m_tiles == 0) {
        return 0;
    }
    const int perRow = tilesPerRow(width, m_scale);
    // Division rounded up: 5 tiles at 4 per row make 2 rows, which are 2 * 92 + 10 = 194 high at a
    // scale of 1.
    const int rows = (m_tiles + perRow - 1) / perRow;
    return rows * tileSide() + (rows - 1) * tileGap();
}

// Asks for a single row holding the tiles side by side. An empty grid keeps the width of one tile
// but has no height.
QSize ZeltoListingImageGrid::sizeHint() const {
    const int across = std::max(1, m_tiles);
    const int width = across * tileSide() + (across - 1) * tileGap();
    return {width, heightForWidth(width)};
}

// The narrowest form is one tile wide, with the tiles in a single column; an empty grid can shrink
// to nothing.
QSize ZeltoListingImageGrid::minimumSizeHint() const { return {m_tiles > 0 ? tileSide() : 0, heightForWidth(tileSide())}; }

void ZeltoListingImageGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The tiles have fixed positions, so a change of direction mirrors them only when they are placed
// again.
void ZeltoListingImageGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        place();
    }
}

void ZeltoListingImageGrid::place() {
    // Square tiles wrapping from the start edge, 10 apart.
    const int perRow = tilesPerRow(width(), m_scale);
    const int side = tileSide();
    const int gap = tileGap();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int index = 0; index < m_tileWidgets.size(); ++index) {
        const int column = index % perRow;
        const int row = index / perRow;
        const int x = column * (side + gap);
        QWidget* tile = m_tileWidgets[index];
        tile->setFixedSize(side, side);
        // In a right-to-left layout the position is mirrored within the width: at 400 wide, the
        // second tile's 102 becomes 400 - 102 - 92 = 206.
        tile->setGeometry(rtl ? width() - x - side : x, row * (side + gap), side, side);
        if (auto* remove = tile->findChild<QWidget*>(QStringLiteral("listing_image_remove"))) {
            const int mark = listing_controls::scaled(ListingRemoveMark::kSide, m_scale);
            const int inset = listing_controls::scaled(5, m_scale);
            // Keeps the mark in the tile's top right corner in both directions. At a scale of 1.25
            // the tile is 115, the mark 33 and the inset 6, so the mark starts at 76.
            remove->setGeometry(side - inset - mark, inset, mark, mark);
        }
    }
}

ZeltoListingSection::ZeltoListingSection(const QString& title, QWidget* trailing, QWidget* parent) : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 14);
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    auto* titleRow = new QHBoxLayout;
    auto* heading = page_text::label(listingCopy(title), page_text::Role::heading, panel, true);
    heading->setObjectName(QStringLiteral("listing_section_title"));
    titleRow->addWidget(heading, 1);
    // The trailing widget is optional and becomes a child of the panel, which then owns it.
    if (trailing) {
        trailing->setParent(panel);
        titleRow->addWidget(trailing);
    }
    column->addLayout(titleRow);
    m_body = new QVBoxLayout;
    // Rows such as the info row and the checklist row carry their own space below, so the body
    // adds none between its children.
    m_body->setSpacing(0);
    column->addLayout(m_body);
    glass_panel::Options options;
    options.borderRadius = 24;
    outer->addWidget(glass_panel::glassPanel(panel, options, this));
    setAccessibleName(listingCopy(title));
    // Inner spacing 14, 14 below, the title 15.5 bold and 10 above the children, times the UI scale.
    listing_controls::followScale(this, [outer, column, heading](double scale) {
        outer->setContentsMargins(0, 0, 0, listing_controls::scaled(14, scale));
        const int inner = listing_controls::scaled(14, scale);
        column->setContentsMargins(inner, inner, inner, inner);
        column->setSpacing(listing_controls::scaled(10, scale));
        setTitleFont(heading, 15.5, scale);
    });
}

// Appends in call order under the title; the section's panel becomes the child's parent through
// the layout.
void ZeltoListingSection::addWidget(QWidget* child) { m_body->addWidget(child); }

// The parent must not be null: its events are watched here and its size is read later. The overlay
// is not added to a layout of the parent; it follows the parent's size through the event filter
// and starts hidden.
ZeltoListingBusyOverlay::ZeltoListingBusyOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("listing_busy_overlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    auto* column = new QVBoxLayout(this);
    // The loader's size is worked out once from the parent's scale at this moment and does not
    // follow later changes.
    auto* loader = new KivoLoader(listing_controls::scaled(28, listing_controls::uiScale(parent)), this);
    loader->setColor(Qt::white);
    column->addWidget(loader, 0, Qt::AlignCenter);
    setAccessibleName(listingCopy(QStringLiteral("Loading")));
    parent->installEventFilter(this);
    hide();
}

void ZeltoListingBusyOverlay::setBusy(bool busy) {
    if (busy) {
        setGeometry(parentWidget()->rect());
        // Siblings created after the overlay would lie above it, so it is brought to the front
        // each time it is shown.
        raise();
        show();
    } else {
        hide();
    }
}

bool ZeltoListingBusyOverlay::eventFilter(QObject* watched, QEvent* event) {
    // Keeps the overlay covering the parent while it is resized, also when hidden. The event is
    // passed on, so the parent still handles it.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

void ZeltoListingBusyOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A black of 82 out of 255, about a third opaque, dims the page while leaving it visible
    // behind the loader.
    painter.fillRect(rect(), QColor(0, 0, 0, 82));
}
