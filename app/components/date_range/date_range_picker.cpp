// The date-range picker: a month calendar with range taps, "From"/"To" header, Cancel and Apply.
#include "components/date_range/date_range_picker.h"

#include "kivo/pages/page_text.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/glass_text_field.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/presentation_host.h"
#include "utils/clock.h"

#include <QDialog>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr double kNavSize = 38;
}

CustomCalendar::CustomCalendar(QDateTime first, QDateTime last, std::optional<QDate> presetStart,
                               std::optional<QDate> presetEnd, QColor accent, QWidget* parent)
    : QWidget(parent),
      m_state(std::make_unique<CalendarState>(
          std::move(first), std::move(last), presetStart, presetEnd, appClock().now().toLocalTime().date(),
          date_range::firstDayOfWeek(DesignContext::instance().languageCode()))),
      m_accent(std::move(accent)) {
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Calendar")));
    setMinimumSize(280, 330);
    connect(&DesignContext::instance(), &DesignContext::changed, this, qOverload<>(&QWidget::update));
}

QSize CustomCalendar::sizeHint() const {
    return {360, 420};
}

QRectF CustomCalendar::cellRect(int index) const {
    const double cell = std::min(width() / 7.0, (height() - headerHeight()) / 6.0);
    const double left = (width() - cell * 7) / 2;
    // Week rows read from the start edge: right to left in Arabic.
    const int column = layoutDirection() == Qt::RightToLeft ? 6 - index % 7 : index % 7;
    return {left + column * cell, headerHeight() + (index / 7) * cell, cell, cell};
}

void CustomCalendar::tapDay(QDate day) {
    if (const auto range = m_state->tap(day)) {
        Q_EMIT rangeChanged(range->first, range->second);
    }
    update();
}

void CustomCalendar::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (p.y() < 48) {
        // The previous month sits at the start edge, the next one at the end edge.
        const bool rtl = layoutDirection() == Qt::RightToLeft;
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
    const QString language = DesignContext::instance().languageCode();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Header: the chevrons in light grey circles around the month title. Each points the way its month
    // lies in reading order: in Arabic the right one (›) goes back, the left one (‹) forward.
    p.setPen(QPen(QColor(0xD0, 0xD0, 0xD0), 1));
    for (const QRectF& nav : {QRectF(4, 5, kNavSize, kNavSize), QRectF(width() - kNavSize - 4, 5, kNavSize, kNavSize)}) {
        p.drawEllipse(nav);
    }
    app_icons::paint(p, QRectF(4 + 9, 14, 20, 20), u"chevron_left", onSurface);
    app_icons::paint(p, QRectF(width() - kNavSize - 4 + 9, 14, 20, 20), u"chevron_right", onSurface);
    p.setPen(onSurface);
    p.setFont(design::font(theme.text.titleMedium));
    p.drawText(QRectF(0, 5, width(), kNavSize), Qt::AlignCenter,
               date_range::monthTitle(m_state->shownMonth(), language));
    p.setFont(design::font(theme.text.bodySmall));
    p.setPen(theme.palette.textSecondary);
    const QList<QDate>& days = m_state->visibleDays();
    for (int i = 0; i < 7; ++i) {
        const QRectF cell = cellRect(i);
        p.drawText(QRectF(cell.left(), 54, cell.width(), 28), Qt::AlignCenter,
                   date_range::weekdayName(days[i], language));
    }
    const bool bigNumbers = window()->width() > 360;
    for (int i = 0; i < days.size(); ++i) {
        const QDate day = days[i];
        const QRectF cell = cellRect(i);
        const CalendarState::Band band = m_state->bandFor(day);
        if (band.shown) {
            const bool roundedLeft = rtl ? band.roundedEnd : band.roundedStart;
            const bool roundedRight = rtl ? band.roundedStart : band.roundedEnd;
            QRectF b = cell.adjusted(roundedLeft ? 4 : 0, 2, roundedRight ? -4 : 0, -2);
            const CornerRadii r{roundedLeft ? 24.0 : 0.0, roundedRight ? 24.0 : 0.0, roundedRight ? 24.0 : 0.0,
                                roundedLeft ? 24.0 : 0.0};
            p.fillPath(r.path(b), colors::withOpacity(m_accent, 0.4));
        }
        const bool end = m_state->isStartOrEnd(day);
        const QRectF disc = cell.adjusted(4, 4, -4, -4);
        if (end) {
            p.setBrush(m_accent);
            p.setPen(QPen(onSurface, 2));
            p.drawEllipse(disc);
        }
        QFont font = design::font(theme.text.bodyMedium);
        font.setPixelSize(bigNumbers ? 18 : 16);
        font.setBold(end);
        p.setFont(font);
        // The accent is a fill here, never a text colour: numbers on its disc take the colour made for
        // text on it, on its band the surface's text, elsewhere the accent's text shade.
        const QColor number = end                     ? theme.scheme.onPrimary
                              : m_state->isPast(day) ? theme.palette.textTertiary
                              : band.shown           ? onSurface
                                                     : theme.palette.primaryText;
        p.setPen(number);
        p.drawText(disc, Qt::AlignCenter, QString::number(day.day()));
        if (day == m_state->today()) {
            const bool inside = m_state->isInside(day);
            p.setPen(Qt::NoPen);
            p.setBrush(inside ? onSurface : m_accent);
            p.drawEllipse(QPointF(cell.center().x(), cell.bottom() - 9), 3, 3);
        }
    }
}

CustomDateRangePicker::CustomDateRangePicker(QDateTime first, QDateTime last, std::optional<QDate> presetStart,
                                             std::optional<QDate> presetEnd, Apply onApply,
                                             std::function<void()> onCancel, QWidget* parent,
                                             DateRangePickerOptions options)
    : QWidget(parent), m_start(presetStart), m_end(presetEnd), m_onApply(std::move(onApply)),
      m_onCancel(std::move(onCancel)), m_firstDay(first.date()), m_lastDay(last.date()) {
    const QColor accent = design::palette().primary;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    BoxDecoration decoration;
    decoration.color = design::theme().scheme.surface;
    decoration.radius = BorderRadiusSpec{CornerRadii::all(24)};
    auto* card = new ZeltoLiquidContainer(decoration, this);
    outer->addWidget(card);
    // The 400 ms entrance: the card fades in on a decelerating curve (at once under reduced motion).
    m_entrance = new FrameAnimation(std::chrono::milliseconds(400), this);
    if (DesignContext::instance().animationsDisabled()) {
        m_entrance->setValue(1.0);
    } else {
        auto* fade = new QGraphicsOpacityEffect(card);
        fade->setOpacity(0.0);
        card->setGraphicsEffect(fade);
        connect(m_entrance, &FrameAnimation::valueChanged, fade, [fade](double t) {
            fade->setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
        });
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
    };
    makeColumn(context.copy(QStringLiteral("From")), m_from);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(74);
    header->addWidget(divider);
    makeColumn(context.copy(QStringLiteral("To")), m_to);
    column->addWidget(headerBox);
    auto* line = new QFrame(card);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    headerBox->setVisible(!options.typedEntry);
    line->setVisible(!options.typedEntry);
    if (options.typedEntry) {
        const double scale = context.textScale();
        m_fromField = new GlassTextField(context.copy(QStringLiteral("From")), QStringLiteral("YYYY-MM-DD"), scale, card);
        m_toField = new GlassTextField(context.copy(QStringLiteral("To")), QStringLiteral("YYYY-MM-DD"), scale, card);
        m_fromField->setObjectName(QStringLiteral("date_range_from"));
        m_toField->setObjectName(QStringLiteral("date_range_to"));
        for (GlassTextField* field : {m_fromField, m_toField}) {
            field->lineEdit()->setInputMethodHints(Qt::ImhDate | Qt::ImhNoPredictiveText);
            column->addWidget(field);
        }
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
        column->addStretch(1);
    } else {
        m_calendar = new CustomCalendar(std::move(first), std::move(last), presetStart, presetEnd, accent, card);
        column->addWidget(m_calendar, 1);
        connect(m_calendar, &CustomCalendar::rangeChanged, this, [this](QDate start, QDate end) {
            m_start = start;
            m_end = end;
            refresh();
        });
    }
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(16);
    auto* cancelButton = new ZeltoLiquidButton(context.copy(QStringLiteral("Cancel")), card);
    // The secondary action: the glass button beside the filled primary one.
    cancelButton->setGlass(true);
    cancelButton->setSyncAction([this] { cancel(); });
    auto* applyButton = new ZeltoLiquidButton(context.copy(QStringLiteral("Apply")), card);
    applyButton->setFill(accent);
    applyButton->setSyncAction([this] { apply(); });
    m_applyButton = applyButton;
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(applyButton, 1);
    column->addLayout(buttons);
    refresh();
}

QString CustomDateRangePicker::fromText() const {
    return date_range::headerText(m_start, DesignContext::instance().languageCode());
}

QString CustomDateRangePicker::toText() const {
    return date_range::headerText(m_end, DesignContext::instance().languageCode());
}

void CustomDateRangePicker::typed() {
    const date_range::TypedRange checked =
        date_range::typedRange(m_fromField->text(), m_toField->text(), m_firstDay, m_lastDay);
    m_start = checked.range ? std::optional<QDate>(checked.range->first) : std::nullopt;
    m_end = checked.range ? std::optional<QDate>(checked.range->second) : std::nullopt;
    page_text::setText(m_typedError, checked.error.isEmpty() ? QString() : DesignContext::instance().copy(checked.error));
    m_typedError->setVisible(!checked.error.isEmpty());
    refresh();
}

void CustomDateRangePicker::refresh() {
    m_from->setText(fromText());
    m_to->setText(toText());
    static_cast<ZeltoLiquidButton*>(m_applyButton)->setButtonEnabled(canApply());
}

void CustomDateRangePicker::apply() {
    if (!canApply()) {
        return;
    }
    if (m_onApply) {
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

void showCustomDateRangePicker(QWidget* parent, std::optional<QDate> presetEnd, QDateTime last, QDateTime first,
                               CustomDateRangePicker::Apply onApply, std::function<void()> onCancel,
                               std::optional<QDate> presetStart, DateRangePickerOptions options) {
    auto* dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    presentation::applyTheme(dialog);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* picker = new CustomDateRangePicker(std::move(first), std::move(last), presetStart, presetEnd,
                                             std::move(onApply), std::move(onCancel), dialog, std::move(options));
    layout->addWidget(picker);
    QObject::connect(picker, &CustomDateRangePicker::closed, dialog, &QDialog::accept);
    dialog->setModal(true);
    dialog->show();
}
