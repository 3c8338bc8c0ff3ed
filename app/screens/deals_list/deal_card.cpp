// The deal card.
#include "screens/deals_list/deal_card.h"

#include "components/price_widget.h"
#include "locale/formats.h"
#include "screens/deals_list/page_kit.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

using page_kit::copy;

double numberOf(const std::optional<json_read::JsonNumber>& value) {
    return value ? value->toDouble() : 0.0;
}

QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(alpha);
    return colour;
}

// The kind tile drawn where the developer logo goes: a square in the kind's accent with a large faint
// "O" or "S" and the kind's label.
class DealTypeTile final : public QWidget {
public:
    DealTypeTile(DealKind kind, double size, QWidget* parent) : QWidget(parent), m_kind(kind) {
        setFixedSize(static_cast<int>(size), static_cast<int>(size));
        setAccessibleName(copy(m_kind == DealKind::offPlan ? QStringLiteral("Off-plan") : QStringLiteral("Secondary")));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = m_kind == DealKind::offPlan ? QColor(0xFFFF5A1F) : QColor(0xFF4CAF50);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(accent, 1.5));
        painter.setBrush(withAlpha(accent, 0.12));
        painter.drawRoundedRect(box, 14, 14);
        // The faint letter is a watermark, not text to read (the kind's label is written below it): drawn
        // as a shape, so it is no text for screen readers or the contrast check.
        const QFont big = design::font(design::theme().text.displaySmall.withWeight(900));
        const QString letter = m_kind == DealKind::offPlan ? QStringLiteral("O") : QStringLiteral("S");
        const QFontMetricsF metrics(big);
        QPainterPath mark;
        mark.addText(box.right() - 6 - metrics.horizontalAdvance(letter), box.bottom() - 2 - metrics.descent(), big, letter);
        painter.fillPath(mark, withAlpha(accent, 0.35));
        painter.setFont(design::font(design::theme().text.labelSmall.withWeight(700)));
        painter.setPen(design::palette().textPrimary);
        painter.drawText(box.adjusted(6, 8, -6, 0), Qt::AlignHCenter | Qt::AlignTop, accessibleName());
    }

private:
    DealKind m_kind;
};

// Four equal segments, filled in the stage colour up to the step.
class StepProgress final : public QWidget {
public:
    StepProgress(int step, QColor colour, QWidget* parent) : QWidget(parent), m_step(step), m_colour(colour) {
        setFixedHeight(6);
        accessibility_name();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double gap = 6;
        const double width = (this->width() - 3 * gap) / 4;
        for (int i = 1; i <= 4; ++i) {
            const QRectF segment((i - 1) * (width + gap), 0, width, height());
            if (i <= m_step) {
                QLinearGradient fill(segment.topLeft(), segment.topRight());
                fill.setColorAt(0, withAlpha(m_colour, 0.95));
                fill.setColorAt(1, withAlpha(m_colour, 0.55));
                painter.setBrush(fill);
            } else {
                painter.setBrush(withAlpha(design::palette().textPrimary, 0.10));
            }
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(segment, 3, 3);
        }
    }

private:
    void accessibility_name() { setAccessibleName(QStringLiteral("%1/4").arg(m_step)); }
    int m_step;
    QColor m_colour;
};

QLabel* chip(const QString& text, QWidget* parent) {
    auto* label = page_kit::label(text, design::theme().text.labelMedium.withWeight(700), parent);
    label->setContentsMargins(8, 3, 8, 3);
    label->setStyleSheet(QStringLiteral("QLabel{border:1px solid %1;border-radius:9px;}")
                             .arg(design::palette().divider.name(QColor::HexArgb)));
    return label;
}

}  // namespace

BookingItemComponent::BookingItemComponent(const BookingData& deal, bool showDateAndName, double scale,
                                           QWidget* parent)
    : TapControl(parent, 0.99), m_id(deal.id.value_or(0)), m_kind(dealKindOf(deal)),
      m_stage(dealStageInfo(deal)), m_scale(scale) {
    setObjectName(QStringLiteral("deal_card_%1").arg(m_id));
    const AppTheme& theme = design::theme();
    const QColor colour = stageColor(m_stage.tone, theme.palette.primary);
    const QString kindLabel = copy(m_kind == DealKind::offPlan ? QStringLiteral("Off-plan") : QStringLiteral("Secondary"));
    const QString title = deal.bookingPackage && deal.bookingPackage->name ? *deal.bookingPackage->name
                                                                           : deal.serviceName.value_or(QString());
    const QString stepText = copy(QStringLiteral("Step")) + QStringLiteral(" %1/4").arg(m_stage.step);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(static_cast<int>(18 * scale), static_cast<int>(14 * scale),
                               static_cast<int>(14 * scale), static_cast<int>(14 * scale));
    column->setSpacing(static_cast<int>(8 * scale));
    auto* top = new QHBoxLayout();
    top->setSpacing(static_cast<int>(12 * scale));
    top->addWidget(new DealTypeTile(m_kind, 80 * scale, this), 0, Qt::AlignTop);
    auto* chips = new QVBoxLayout();
    chips->setSpacing(6);
    auto* chipRow = new QHBoxLayout();
    chipRow->setSpacing(6);
    chipRow->addWidget(chip(QStringLiteral("#%1").arg(m_id), this));
    chipRow->addWidget(chip(kindLabel, this));
    chipRow->addStretch(1);
    chips->addLayout(chipRow);
    auto* stageChip = chip(stepText + QStringLiteral("  |  ") + copy(m_stage.stageLabel), this);
    stageChip->setStyleSheet(QStringLiteral("QLabel{border:1px solid %1;border-radius:9px;}")
                                 .arg(colour.name(QColor::HexArgb)));
    chips->addWidget(stageChip, 0, Qt::AlignLeading);
    chips->addStretch(1);
    top->addLayout(chips, 1);
    column->addLayout(top);

    auto* titleLabel = page_kit::label(title, theme.text.titleMedium.withWeight(700), this);
    titleLabel->setObjectName(QStringLiteral("deal_title"));
    column->addWidget(titleLabel);
    auto* price = page_kit::label(priceText(deal), theme.text.bodyLarge.withWeight(700).withColor(theme.palette.primaryText), this);
    price->setObjectName(QStringLiteral("deal_price"));
    column->addWidget(price);
    column->addWidget(new StepProgress(m_stage.step, colour, this));
    const QString statusLine = copy(m_stage.statusText) + QStringLiteral(" \u2022 ") + stepText;
    auto* status = page_kit::label(QStringLiteral("\u25CF ") + statusLine,
                                   theme.text.bodySmall.withColor(theme.palette.textSecondary), this);
    status->setObjectName(QStringLiteral("deal_status"));
    column->addWidget(status);

    if (showDateAndName) {
        const QString when = dateAndTimeText(deal);
        const QString name = deal.providerName.value_or(QString());
        auto addRow = [&](const QString& label, const QString& value) {
            if (value.trimmed().isEmpty()) {
                return;
            }
            auto* row = new QHBoxLayout();
            row->addWidget(page_kit::label(label, theme.text.bodySmall.withColor(theme.palette.textSecondary), this), 2);
            auto* valueLabel = page_kit::label(value, theme.text.bodySmall.withWeight(700), this, true);
            row->addWidget(valueLabel, 5);
            column->addLayout(row);
        };
        addRow(copy(QStringLiteral("Date")) + QStringLiteral(" & ") + copy(QStringLiteral("Time")) + QStringLiteral(":"), when);
        addRow(copy(QStringLiteral("Name")) + QStringLiteral(":"), name);
    }
    accessibility::setRole(this, QAccessible::Button);
    setAccessibleName(QStringLiteral("#%1 %2, %3, %4").arg(m_id).arg(title, copy(m_stage.stageLabel), statusLine));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QString BookingItemComponent::dateAndTimeText(const BookingData& deal) {
    const QString date = deal.date.value_or(QString());
    if (date.isEmpty()) {
        return {};
    }
    const formats::DateDisplaySettings settings = formats::currentDateSettings();
    QString timeSource = date;
    if (deal.bookingSlot) {
        try {
            timeSource = formats::slotWithDate(date, *deal.bookingSlot);
        } catch (const std::exception&) {
            // A slot or date off its pattern: the date's own time.
            timeSource = date;
        }
    }
    return formats::formatDate(date, settings) + QStringLiteral(" ") + copy(QStringLiteral("at")) +
           QStringLiteral(" ") + formats::formatDate(timeSource, settings, true);
}

QString BookingItemComponent::priceText(const BookingData& deal) {
    const bool arabic = DesignContext::instance().isArabic();
    const bool free = deal.type.value_or(QString()) == u"free";
    QString text = price_display::amountText(numberOf(deal.totalAmount), free, arabic);
    if (deal.bookingPackage) {
        return text;
    }
    if (deal.isHourlyService()) {
        text += QStringLiteral("  ") + formats::toPriceFormat(numberOf(deal.amount), price_display::settings()) +
                QStringLiteral("/") + copy(QStringLiteral("hr"));
    }
    if (deal.discount && deal.discount->toDouble() != 0) {
        text += QStringLiteral("  (") + deal.discount->toString() + QStringLiteral("% ") + copy(QStringLiteral("Off")) +
                QStringLiteral(")");
    }
    return text;
}

void BookingItemComponent::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 22, 22);
    painter.setPen(QPen(palette.hairline, 1));
    painter.setBrush(palette.surfaceCard);
    painter.drawPath(shape);
    // The stage bar along the start edge.
    const QColor colour = stageColor(m_stage.tone, palette.primary);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF bar(rtl ? box.right() - 5 : box.left(), box.top(), 5, box.height());
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, withAlpha(colour, 0.95));
    fill.setColorAt(1, withAlpha(colour, 0.25));
    painter.save();
    painter.setClipPath(shape);
    painter.fillRect(bar, fill);
    painter.restore();
}
