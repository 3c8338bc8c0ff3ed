// The deal card.
#include "screens/deals_list/deal_card.h"

#include "components/price_widget.h"
#include "locale/formats.h"
#include "screens/deals_list/deal_rules.h"
#include "ui/presentation/design_context.h"

namespace deal_cards {

namespace {

double numberOf(const std::optional<json_read::JsonNumber>& value) {
    return value ? value->toDouble() : 0.0;
}

}  // namespace

QString keyOf(const BookingData& deal) {
    return QString::number(deal.id.value_or(0));
}

VirtualCard card(const BookingData& deal) {
    const qint64 id = deal.id.value_or(0);
    const DealKind kind = dealKindOf(deal);
    const DealStageInfo stage = dealStageInfo(deal);
    const AppTheme& theme = design::theme();
    const QColor colour = stageColor(stage.tone, theme.palette.primary);
    const QString kindLabel = design::context().copy(kind == DealKind::offPlan ? QStringLiteral("Off-plan") : QStringLiteral("Secondary"));
    const QString title = deal.bookingPackage && deal.bookingPackage->name ? *deal.bookingPackage->name
                                                                           : deal.serviceName.value_or(QString());
    const QString stepText = design::context().copy(QStringLiteral("Step")) + QStringLiteral(" %1/4").arg(stage.step);
    const QString stageLabel = design::context().copy(stage.stageLabel);
    const QString statusLine = design::context().copy(stage.statusText) + QStringLiteral(" \u2022 ") + stepText;

    VirtualCard card;
    card.key = keyOf(deal);
    card.title = title;
    card.subtitle.push_back(VirtualCardLine{priceText(deal), {}, 1, true});
    card.pills.push_back(VirtualCardPill{QStringLiteral("#%1").arg(id), {}, {}});
    card.pills.push_back(VirtualCardPill{kindLabel, {}, kind == DealKind::offPlan ? theme.palette.primary : QColor(0xFF4CAF50)});
    card.pills.push_back(VirtualCardPill{stepText + QStringLiteral("  |  ") + stageLabel, {}, colour});
    card.progress = VirtualCardProgress{stage.step, 4, colour};
    card.lines.push_back(VirtualCardLine{QStringLiteral("\u25CF ") + statusLine, {}, 1, false});
    const QString when = dateAndTimeText(deal);
    if (!when.trimmed().isEmpty()) {
        // In the main colour: a lone Arabic-Indic one ("١ يناير", "١:٠٠") is a single hairline stroke,
        // which the muted colour leaves below a readable contrast once antialiased.
        card.lines.push_back(VirtualCardLine{design::context().copy(QStringLiteral("Date")) + QStringLiteral(" & ") + design::context().copy(QStringLiteral("Time")) + QStringLiteral(": ") + when, {}, 2, true});
    }
    const QString name = deal.providerName.value_or(QString());
    if (!name.trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{design::context().copy(QStringLiteral("Name")) + QStringLiteral(": ") + name, {}, 1, true});
    }
    card.accent = colour;
    card.accessibleName = QStringLiteral("#%1 %2, %3, %4").arg(id).arg(title, stageLabel, statusLine);
    return card;
}

QString dateAndTimeText(const BookingData& deal) {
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
    return formats::formatDate(date, settings) + QStringLiteral(" ") + design::context().copy(QStringLiteral("at")) +
           QStringLiteral(" ") + formats::formatDate(timeSource, settings, true);
}

QString priceText(const BookingData& deal) {
    const bool arabic = DesignContext::instance().isArabic();
    const bool free = deal.type.value_or(QString()) == u"free";
    QString text = price_display::amountText(numberOf(deal.totalAmount), free, arabic);
    if (deal.bookingPackage) {
        return text;
    }
    if (deal.isHourlyService()) {
        text += QStringLiteral("  ") + formats::toPriceFormat(numberOf(deal.amount), price_display::settings()) +
                QStringLiteral("/") + design::context().copy(QStringLiteral("hr"));
    }
    if (deal.discount && deal.discount->toDouble() != 0) {
        text += QStringLiteral("  (") + deal.discount->toString() + QStringLiteral("% ") + design::context().copy(QStringLiteral("Off")) +
                QStringLiteral(")");
    }
    return text;
}

}  // namespace deal_cards
