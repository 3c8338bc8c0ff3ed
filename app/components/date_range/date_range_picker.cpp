// The date-range picker: a month calendar with range taps, "From"/"To" header, Cancel and Apply.
#include "components/date_range/date_range_picker.h"

#include "kivo/pages/page_text.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/modal_layer.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Shows a modal page with a card on which the user picks a date range, by tapping a calendar or by
// typing two dates. The function at the end builds the covering layer and the picker inside it,
// then links the picker's closed signal to the layer's close, which deletes both. In either mode
// the picker keeps the chosen ends in its own start and end, and a refresh after each change
// updates the header texts and the Apply button. The calendar widget turns clicks into taps on its
// CalendarState and paints from that state, using one cell geometry for both.
constexpr double kNavSize = 38;

// The accent as a small text on `background`: its own colour when it reads at 4.5:1 as drawn, else the
// least deepened (or lightened) shade that does, strokes counted as a screen draws them.
QColor accentAsText(const QColor& accent, const QColor& background, bool rightToLeft) {
    QColor shade = accent;
    // The shade is asked for at a rising nominal ratio, 0.25 more each round, until its contrast
    // as drawn text reaches the normal limit. If no round up to 12 gets there, the last shade
    // tried is returned.
    for (double wanted = text_contrast::kNormalText; wanted <= 12.0; wanted += 0.25) {
        shade = text_contrast::atLeast(accent, {background}, wanted);
        if (text_contrast::ratio(text_contrast::seenAsText(shade, background, rightToLeft), background) >=
            text_contrast::kNormalText) {
            break;
        }
    }
    return shade;
}
}  // namespace

CustomCalendar::CustomCalendar(QDateTime first, QDateTime last, std::optional<QDate> presetStart,
                               std::optional<QDate> presetEnd, QColor accent, QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<CalendarState>(
          std::move(first), std::move(last), presetStart, presetEnd, appClock().now().toLocalTime().date(),
          Qt::Monday)),
      m_accent(std::move(accent)) {
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Calendar")));
    setMinimumSize(280, 330);
    // Painting reads the theme afresh each time, so a repaint is all a theme switch needs here.
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

QSize CustomCalendar::sizeHint() const {
    return {360, 420};
}

QRectF CustomCalendar::cellRect(int index) const {
    // Cells are square, so the tighter of the two directions sets the size: a seventh of the width
    // or a sixth of the height below the header. When the height is the limit, the grid is centred
    // across the spare width.
    const double cell = std::min(width() / 7.0, (height() - headerHeight()) / 6.0);
    const double left = (width() - cell * 7) / 2;
    // Week rows read from the start edge: right to left in Arabic.
    const int column = layoutDirection() == Qt::RightToLeft ? 6 - index % 7 : index % 7;
    // The integer division index / 7 gives the row. Painting and hit testing both call this
    // method, so a change here moves the drawn cells and their tap areas together.
    return {left + column * cell, headerHeight() + (index / 7) * cell, cell, cell};
}

void CustomCalendar::tapDay(QDate day) {
    // The signal carries complete ranges only. A tap that leaves one end unset still changes what
    // is drawn, hence the repaint outside the condition.
    if (const auto range = m_state->tap(day)) {
        Q_EMIT rangeChanged(range->first, range->second);
    }
    update();
}

void CustomCalendar::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // The top strip belongs to month navigation and returns early, so a click there never reaches
    // a day. Clicks between the two buttons only cause a repaint.
    if (p.y() < 48) {
        // The previous month sits at the start edge, the next one at the end edge.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The circles span 4 to 42 from their edge, and the tap area reaches 46, a little past
        // them.
        const bool leftEdge = p.x() < kNavSize + 8;
        const bool rightEdge = p.x() > width() - kNavSize - 8;
        if (rtl ? rightEdge : leftEdge) {
            m_state->showPreviousMonth();
        } else if (rtl ? leftEdge : rightEdge) {
            m_state->showNextMonth();
        }
        update();
        return;
    }
    for (int i = 0; i < m_state->visibleDays().size(); ++i) {
        // QRectF::contains counts the edges, so a point on a shared border lies in two cells. The
        // lower index wins, and returning at once keeps one click from tapping twice.
        if (cellRect(i).contains(p)) {
            tapDay(m_state->visibleDays()[i]);
            return;
        }
    }
}

void CustomCalendar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppTheme& theme = design::theme();
    const QColor onSurface = theme.scheme.onSurface;
    // The card's surface, on which the accent is a text colour only where it reads (4.5:1).
    const QColor surface = theme.scheme.surface;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Worked out once per paint against the plain card surface; numbers on the band need their own
    // shade, computed further down.
    const QColor accentText = accentAsText(m_accent, surface, rtl);
    // Header: the chevrons in light grey circles around the month title. Each points the way its month
    // lies in reading order: in Arabic the right one (›) goes back, the left one (‹) forward.
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    for (const QRectF& nav : {QRectF(4, 5, kNavSize, kNavSize), QRectF(width() - kNavSize - 4, 5, kNavSize, kNavSize)}) {
        p.drawEllipse(nav);
    }
    // The 20 wide icon is centred in the 38 wide circle: (38 - 20) / 2 = 9 from its edge, both
    // across and down.
    app_icons::paint(p, QRectF(4 + 9, 14, 20, 20), u"chevron_left", onSurface);
    app_icons::paint(p, QRectF(width() - kNavSize - 4 + 9, 14, 20, 20), u"chevron_right", onSurface);
    p.setPen(onSurface);
    p.setFont(design::font(theme.text.titleMedium));
    p.drawText(QRectF(0, 5, width(), kNavSize), Qt::AlignCenter,
               date_range::monthTitle(m_state->shownMonth()));
    p.setFont(design::font(theme.text.bodySmall));
    p.setPen(accentText);
    const QList<QDate>& days = m_state->visibleDays();
    // The names are taken from the first seven days of the grid, so they follow its first weekday,
    // and cellRect puts them over the right columns in mirrored layouts too.
    for (int i = 0; i < 7; ++i) {
        const QRectF cell = cellRect(i);
        p.drawText(QRectF(cell.left(), 54, cell.width(), 28), Qt::AlignCenter,
                   date_range::weekdayName(days[i]));
    }
    // Judged by the whole window's width, not by the calendar's own, which is smaller inside the
    // card.
    const bool bigNumbers = window()->width() > 360;
    const QColor bandColour = colors::withOpacity(m_accent, 0.4);
    // The band is translucent, so contrast is measured against its colour laid over the surface,
    // not against the raw accent.
    const QColor onBand = accentAsText(m_accent, text_contrast::over(bandColour, surface), rtl);
    for (int i = 0; i < days.size(); ++i) {
        const QDate day = days[i];
        const QRectF cell = cellRect(i);
        const CalendarState::Band band = m_state->bandFor(day);
        if (band.shown) {
            // The state describes the band in reading order, while painting needs physical sides,
            // so the two flags trade places in a mirrored layout.
            const bool roundedLeft = rtl ? band.roundedEnd : band.roundedStart;
            const bool roundedRight = rtl ? band.roundedStart : band.roundedEnd;
            // An open side gets no inset, so the bands of neighbouring days touch and read as one
            // strip; a closed side stops 4 short and is rounded.
            QRectF b = cell.adjusted(roundedLeft ? 4 : 0, 2, roundedRight ? -4 : 0, -2);
            const CornerRadii r{roundedLeft ? 24.0 : 0.0, roundedRight ? 24.0 : 0.0, roundedRight ? 24.0 : 0.0,
                                roundedLeft ? 24.0 : 0.0};
            p.fillPath(r.path(b), bandColour);
        }
        const bool end = m_state->isStartOrEnd(day);
        const QRectF disc = cell.adjusted(4, 4, -4, -4);
        if (end) {
            // A soft grey shadow (60 %, blur 4) under the disc.
            p.setPen(Qt::NoPen);
            // Four discs of 15 % opacity are stacked, grown by 2, 1.5, 1 and 0.5 on each side and
            // moved 1 down. They overlap more towards the middle, which makes the edge fade out.
            for (int k = 4; k >= 1; --k) {
                p.setBrush(colors::withOpacity(QColor(Qt::gray), 0.6 / 4));
                p.drawEllipse(disc.adjusted(-k * 0.5, -k * 0.5 + 1, k * 0.5, k * 0.5 + 1));
            }
            // Painted after the band and the shadow, so that the disc covers both.
            p.setBrush(m_accent);
            p.setPen(QPen(onSurface, 2));
            p.drawEllipse(disc);
        }
        QFont font = design::font(theme.text.bodyMedium);
        font.setPixelSize(bigNumbers ? 18 : 16);
        font.setBold(end);
        p.setFont(font);
        // The on-surface colour on a start or end disc, grey before today, the accent from today on;
        // each as the nearest shade that reads on what lies under it.
        const QColor number = end                     ? text_contrast::readableOn(m_accent, {onSurface, theme.scheme.onPrimary})
                              : m_state->isPast(day) ? theme.palette.textTertiary
                              : band.shown           ? onBand
                                                     : accentText;
        p.setPen(number);
        p.drawText(disc, Qt::AlignCenter, QString::number(day.day()));
        if (day == m_state->today()) {
            const bool inside = m_state->isInside(day);
            p.setPen(Qt::NoPen);
            // Inside the range the dot would be accent on an accent-tinted band, so it switches to
            // the on-surface colour there.
            p.setBrush(inside ? onSurface : m_accent);
            // 6 across, its lower edge 9 above the cell's.
            p.drawEllipse(QPointF(cell.center().x(), cell.bottom() - 9 - 3), 3, 3);
        }
    }
}

// The day limits are copied out of the two date-times here, before the body moves those into the
// calendar. Typed entry checks against these days, while the calendar applies its own selectable
// rule to the full date-times.
CustomDateRangePicker::CustomDateRangePicker(QDateTime first, QDateTime last, std::optional<QDate> presetStart,
                                             std::optional<QDate> presetEnd, Apply onApply,
                                             std::function<void()> onCancel, QWidget* parent,
                                             DateRangePickerOptions options)
    : QWidget(parent), m_start(presetStart), m_end(presetEnd), m_onApply(std::move(onApply)),
      m_onCancel(std::move(onCancel)), m_firstDay(first.date()), m_lastDay(last.date()) {
    const QColor accent = QColor::fromRgba(date_range::kAccent);
    // Its texts are English in both languages, as written (checks of Arabic pages pass over them).
    setProperty("keepsEnglishCopy", true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BoxDecoration decoration;
    decoration.color = design::theme().scheme.surface;
    decoration.radius = BorderRadiusSpec{CornerRadii::all(24)};
    auto* card = new ZeltoLiquidContainer(decoration, this);
    outer->addWidget(card);
    // The card is the theme's surface, taken again on a theme switch.
    connect(&DesignContext::instance(), &DesignContext::changed, card, [card] {
        // Changing a copy of the current decoration keeps the corner radius and replaces only the
        // colour.
        BoxDecoration now = card->decoration();
        now.color = design::theme().scheme.surface;
        card->setDecoration(now);
    });
    // The 400 ms entrance: the card fades in on a decelerating curve (at once under reduced motion).
    m_entrance = new FrameAnimation(std::chrono::milliseconds(400), this);
    if (DesignContext::instance().animationsDisabled()) {
        m_entrance->setValue(1.0);
    } else {
        auto* fade = new QGraphicsOpacityEffect(card);
        // Starts fully transparent, so the card does not flash at full strength before the first
        // animation step.
        fade->setOpacity(0.0);
        card->setGraphicsEffect(fade);
        connect(m_entrance, &FrameAnimation::valueChanged, fade, [fade](double t) {
            // The curve is fast at first: halfway through the time, the opacity is already 1 -
            // 0.5³ = 0.875.
            fade->setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
        });
        // Removing the effect deletes it, and the card is painted directly again rather than
        // through an off-screen image on every repaint.
        connect(m_entrance, &FrameAnimation::completed, card, [card] { card->setGraphicsEffect(nullptr); });
        m_entrance->forward();
    }
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    const DesignContext& context = DesignContext::instance();
    if (!options.helpText.isEmpty()) {
        m_help = page_text::named(page_text::label(options.helpText, page_text::Role::label, card, true),
                                  QStringLiteral("date_range_help"));
        column->addWidget(m_help);
    }
    // The chosen ends in words; typed entry names them in its own fields instead.
    auto* headerBox = new QWidget(card);
    auto* header = new QHBoxLayout(headerBox);
    header->setContentsMargins(0, 0, 0, 0);
    // Builds one captioned column and stores its value label in the member passed by reference,
    // for refresh to fill later.
    auto makeColumn = [&](const QString& caption, QLabel*& value) {
        auto* box = new QVBoxLayout();
        auto* title = new QLabel(caption, card);
        title->setTextFormat(Qt::PlainText);
        title->setAlignment(Qt::AlignCenter);
        value = new QLabel(card);
        value->setTextFormat(Qt::PlainText);
        value->setAlignment(Qt::AlignCenter);
        value->setFont(design::font(design::theme().text.titleMedium));
        box->addWidget(title);
        box->addWidget(value);
        header->addLayout(box, 1);
        // The theme's colours, read again on a theme switch.
        const auto colour = [title, value] {
            for (QLabel* label : {title, value}) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, label == title ? design::palette().textSecondary
                                                                      : design::theme().scheme.onSurface);
                label->setPalette(palette);
            }
        };
        colour();
        connect(&DesignContext::instance(), &DesignContext::changed, title, colour);
    };
    // The picker's texts are English in both languages.
    makeColumn(QStringLiteral("From"), m_from);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(74);
    header->addWidget(divider);
    makeColumn(QStringLiteral("To"), m_to);
    column->addWidget(headerBox);
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    // The header is built in both modes and merely hidden for typed entry, since refresh writes to
    // its labels without a null check.
    headerBox->setVisible(!options.typedEntry);
    line->setVisible(!options.typedEntry);
    if (options.typedEntry) {
        const double scale = context.textScale();
        m_fromField = new GlassTextField(QStringLiteral("From"), QStringLiteral("YYYY-MM-DD"), scale, card);
        m_toField = new GlassTextField(QStringLiteral("To"), QStringLiteral("YYYY-MM-DD"), scale, card);
        m_fromField->setObjectName(QStringLiteral("date_range_from"));
        m_toField->setObjectName(QStringLiteral("date_range_to"));
        for (GlassTextField* field : {m_fromField, m_toField}) {
            field->lineEdit()->setInputMethodHints(Qt::ImhDate | Qt::ImhNoPredictiveText);
            column->addWidget(field);
        }
        // Filled before textChanged is connected below: typed() writes to the error label, which
        // does not exist yet at this point. A single preset leaves both fields empty.
        if (presetStart && presetEnd) {
            m_fromField->setText(date_range::typedDateText(*presetStart));
            m_toField->setText(date_range::typedDateText(*presetEnd));
        }
        m_typedError = page_text::named(page_text::label(QString(), page_text::Role::danger, card, true),
                                        QStringLiteral("date_range_error"));
        m_typedError->hide();
        column->addWidget(m_typedError);
        for (GlassTextField* field : {m_fromField, m_toField}) {
            connect(field->lineEdit(), &QLineEdit::textChanged, this, [this] { typed(); });
        }
        // Takes up the spare height, so the buttons stay at the bottom as they do under the
        // calendar.
        column->addStretch(1);
    } else {
        m_calendar = new CustomCalendar(std::move(first), std::move(last), presetStart, presetEnd, accent, card);
        column->addWidget(m_calendar, 1);
        // Only complete ranges arrive through this signal, so both ends are replaced together.
        connect(m_calendar, &CustomCalendar::rangeChanged, this, [this](QDate start, QDate end) {
            m_start = start;
            m_end = end;
            refresh();
        });
    }
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    // Both alike: the accent as fill and outline in the liquid stadium, the label in the on-surface
    // colour at 18 (its nearest shade that reads on the accent).
    auto* cancelButton = new ZeltoLiquidButton(QStringLiteral("Cancel"), card);
    cancelButton->setSyncAction([this] { cancel(); });
    auto* applyButton = new ZeltoLiquidButton(QStringLiteral("Apply"), card);
    applyButton->setSyncAction([this] { apply(); });
    for (ZeltoLiquidButton* button : {cancelButton, applyButton}) {
        button->setFill(accent);
        button->setLabelPixelSize(18);
        // The accent stays fixed but the on-surface colour follows the theme, so the label colour
        // is chosen again on each switch, with a fixed dark colour as the other candidate.
        const auto ink = [button, accent] {
            button->setTextColor(text_contrast::readableOn(accent, {design::theme().scheme.onSurface,
                                                                    colors::argb(0xFF17182A)}));
        };
        ink();
        connect(&DesignContext::instance(), &DesignContext::changed, button, ink);
    }
    m_applyButton = applyButton;
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(applyButton, 1);
    column->addLayout(buttons);
    // Must come last, as it needs both header labels and the Apply button to exist.
    refresh();
}

QString CustomDateRangePicker::fromText() const {
    return date_range::headerText(m_start);
}

QString CustomDateRangePicker::toText() const {
    return date_range::headerText(m_end);
}

// Runs on every edit of either field and checks both again. Any text that does not give a full
// valid range clears both ends, so an earlier range does not outlive the text it came from.
void CustomDateRangePicker::typed() {
    const date_range::TypedRange checked =
        date_range::typedRange(m_fromField->text(), m_toField->text(), m_firstDay, m_lastDay);
    m_start = checked.range ? std::optional<QDate>(checked.range->first) : std::nullopt;
    m_end = checked.range ? std::optional<QDate>(checked.range->second) : std::nullopt;
    page_text::setText(m_typedError, checked.error.isEmpty() ? QString() : DesignContext::instance().copy(checked.error));
    // An empty error also covers a field still being filled in, so the message stays hidden until
    // both hold some text.
    m_typedError->setVisible(!checked.error.isEmpty());
    refresh();
}

void CustomDateRangePicker::refresh() {
    m_from->setText(fromText());
    m_to->setText(toText());
    // The cast relies on the constructor having stored a ZeltoLiquidButton in this member.
    static_cast<ZeltoLiquidButton*>(m_applyButton)->setButtonEnabled(canApply());
}

void CustomDateRangePicker::apply() {
    // Checked again here, whatever the button's state, because both optional ends are dereferenced
    // below.
    if (!canApply()) {
        return;
    }
    if (m_onApply) {
        // The callback runs before closed is emitted, as that signal closes the layer that owns
        // this picker.
        m_onApply(*m_start, *m_end);
    }
    Q_EMIT closed();
}

void CustomDateRangePicker::cancel() {
    if (m_onCancel) {
        m_onCancel();
    }
    Q_EMIT closed();
}

namespace {

// The page the picker opens on, over its window: the app's page background fills the window, the
// picker's card sits on it 24 from every edge, and a tap beside the card closes it without an answer.
class DateRangeLayer final : public modal_layer::Layer<QWidget> {
public:
    // A child widget does not follow its parent's size by itself, so the layer watches the window
    // for resizes and starts with the window's full rectangle. Deleting on close also removes the
    // canvas and the picker, which are its children.
    explicit DateRangeLayer(QWidget* window) : Layer(window), m_canvas(new ZeltoAppCanvas(this)) {
        setObjectName(QStringLiteral("date_range_page"));
        setAttribute(Qt::WA_DeleteOnClose);
        setFocusPolicy(Qt::NoFocus);
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Date range")));
        window->installEventFilter(this);
        setGeometry(window->rect());
    }

    void setPicker(CustomDateRangePicker* picker) {
        m_picker = picker;
        picker->setParent(this);
        place();
    }

    // Goes straight to closing, so neither the apply nor the cancel callback runs.
    void dismiss() override { close(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        place();
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press that the card's widgets leave unhandled travels up to this layer, so the
        // position is tested to keep such a press from closing the page.
        if (m_picker == nullptr || !m_picker->geometry().contains(event->position().toPoint())) {
            dismiss();
            return;
        }
        QWidget::mousePressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            // Setting the geometry triggers resizeEvent, which places the card again. The event is
            // only observed and still reaches the window.
            setGeometry(parentWidget()->rect());
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void place() {
        m_canvas->setGeometry(rect());
        // Before setPicker has run, only the canvas can be sized.
        if (m_picker == nullptr) {
            return;
        }
        constexpr int kMargin = 24;
        const int w = std::max(0, width() - 2 * kMargin);
        // In a window 800 high, a hint of 600 is kept and centred at 100, while a hint of 900 is
        // cut to 752 and starts at 24. The inner max keeps the upper bound from falling below 0 in
        // tiny windows, where std::clamp would be undefined.
        const int h = std::clamp(m_picker->sizeHint().height(), 0, std::max(0, height() - 2 * kMargin));
        m_picker->setGeometry(kMargin, (height() - h) / 2, w, h);
        // The canvas fills the same layer, so the card is lifted above it.
        m_picker->raise();
    }
    ZeltoAppCanvas* m_canvas;
    CustomDateRangePicker* m_picker = nullptr;
};

}  // namespace

// The end and the last moment come before the start and the first one here, the reverse of the
// picker's constructor. The types match, so swapped arguments would still compile. The parent must
// not be null, as its window hosts the layer.
void showCustomDateRangePicker(QWidget* parent, std::optional<QDate> presetEnd, QDateTime last, QDateTime first,
                               CustomDateRangePicker::Apply onApply, std::function<void()> onCancel,
                               std::optional<QDate> presetStart, DateRangePickerOptions options) {
    auto* layer = new DateRangeLayer(parent->window());
    auto* picker = new CustomDateRangePicker(std::move(first), std::move(last), presetStart, presetEnd,
                                             std::move(onApply), std::move(onCancel), layer, std::move(options));
    layer->setPicker(picker);
    // Connected before the layer is shown. Apply and Cancel both end in this signal, and closing
    // the layer then deletes the picker with it.
    QObject::connect(picker, &CustomDateRangePicker::closed, layer, &QWidget::close);
    layer->show();
    layer->raise();
    // Once its controls are shown, the focus starts on the first of them.
    QTimer::singleShot(0, layer, [layer] { modal_layer::focusFirst(layer); });
}
