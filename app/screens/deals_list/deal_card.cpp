// The deal card.
#include "screens/deals_list/deal_card.h"

#include "components/price_widget.h"
#include "locale/formats.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "screens/deals_list/deal_rules.h"
#include "services/deal_wizard/deal_developer_catalog.h"
#include "ui/presentation/design_context.h"

#include <QHash>

namespace deal_cards {

namespace {

// Turns one deal into the finished content of its list card. card() is the entry point: it takes
// kind, stage and step from the deal rules, passes the fixed labels through text(), and collects
// the picture, price, progress and panel from the other functions here. The rules hand over
// English labels, so translation happens in this code and nowhere earlier. priceText() and
// priceSpans() build the same line twice, once plain and once in coloured runs, and have to be
// changed together. Missing numbers count as 0 and missing names as empty text, so an incomplete
// deal still produces a card.
double numberOf(const std::optional<json_read::JsonNumber>& value) {
    return value ? value->toDouble() : 0.0;
}

}  // namespace

// Translates whole labels by exact match, including case, so callers must pass the bare word and
// add numbers or punctuation afterwards. "Step" is found in the table, while "Step 2/4" would go
// on to the general UI copy.
QString text(const QString& english) {
    if (!DesignContext::instance().isArabic()) {
        return english;
    }
    // Built once, on the first call made in Arabic, and shared by later calls.
    static const QHash<QString, QString> kArabic = {
        {QStringLiteral("Off-plan"), QStringLiteral("على المخطط")},
        {QStringLiteral("Secondary"), QStringLiteral("إعادة البيع")},
        {QStringLiteral("Step"), QStringLiteral("الخطوة")},
        {QStringLiteral("Reservation"), QStringLiteral("الحجز")},
        {QStringLiteral("SPA"), QStringLiteral("SPA")},
        {QStringLiteral("Trustee office appointment"), QStringLiteral("موعد مكتب أمين التسجيل")},
        {QStringLiteral("Contract A"), QStringLiteral("العقد")},
        {QStringLiteral("Contract B"), QStringLiteral("العقد B")},
        {QStringLiteral("Contract F"), QStringLiteral("العقد F")},
        {QStringLiteral("Complete"), QStringLiteral("مكتمل")},
        {QStringLiteral("Pending"), QStringLiteral("قيد الانتظار")},
        {QStringLiteral("In progress"), QStringLiteral("قيد التنفيذ")},
        {QStringLiteral("Rejected"), QStringLiteral("مرفوض")},
        {QStringLiteral("hr"), QStringLiteral("ساعة")},
        {QStringLiteral("Off"), QStringLiteral("خصم")},
        {QStringLiteral("Date"), QStringLiteral("التاريخ")},
        {QStringLiteral("Time"), QStringLiteral("الوقت")},
        {QStringLiteral("at"), QStringLiteral("في")},
        {QStringLiteral("Name"), QStringLiteral("الاسم")},
    };
    const auto found = kArabic.constFind(english);
    return found != kArabic.constEnd() ? *found : DesignContext::instance().copy(english);
}

VirtualCardPicture developerLogo(const BookingData& deal, double scale) {
    const DealKind kind = dealKindOf(deal);
    VirtualCardPicture logo;
    // Rounded to whole pixels: a scale of 0.9 gives 72, and 1.1 gives 88.
    const int side = static_cast<int>(std::lround(80 * scale));
    logo.size = QSize(side, side);
    // Returns before the catalogue is consulted, so a developer name or logo address on a
    // secondary deal has no effect.
    if (kind == DealKind::secondary) {
        // The kind's tile: never a developer's logo.
        logo.icon = QStringLiteral("home_work");
        logo.tone = QColor(0xFF4CAF50);
        logo.caption = text(QStringLiteral("Secondary"));
        logo.mark = QStringLiteral("S");
        return logo;
    }
    // An off-plan deal: the developer's logo, round, the developer's initials (or a building) until it
    // arrives or when it cannot be had.
    const DealDeveloperCatalog::Resolution resolution =
        DealDeveloperCatalog::shared().resolveView(deal.developerLogoUrl, deal.developerName, true);
    logo.address = resolution.address.value_or(QString());
    // A needed lookup replaces the address set above, with an empty string if the catalogue has no
    // logo cached yet. The name is dereferenced without a check, so needsLookup must go together
    // with a present developerName.
    if (resolution.needsLookup) {
        // Looked up by the developer's name in the catalogue the page asks for.
        logo.address = DealDeveloperCatalog::shared().cachedLogo(*deal.developerName).value_or(QString());
    }
    // Set even when an address is known, because the initials stand in while the picture loads.
    logo.initials = DealDeveloperLogo::initials(deal.developerName.value_or(QString()));
    logo.icon = QStringLiteral("apartment");
    logo.tone = QColor(0xFFFF5A1F);
    return logo;
}

QString keyOf(const BookingData& deal) {
    // A deal without an id gets the key "0", in line with the "#0" that card() shows for it.
    return QString::number(deal.id.value_or(0));
}

VirtualCard card(const BookingData& deal, double scale) {
    const qint64 id = deal.id.value_or(0);
    const DealKind kind = dealKindOf(deal);
    const DealStageInfo stage = dealStageInfo(deal);
    const AppTheme& theme = design::theme();
    const QColor colour = stageColor(stage.tone, theme.palette.primary);
    const QString kindLabel = text(kind == DealKind::offPlan ? QStringLiteral("Off-plan") : QStringLiteral("Secondary"));
    // The package name wins over the service name; with neither, the title is empty.
    const QString title = deal.bookingPackage && deal.bookingPackage->name ? *deal.bookingPackage->name
                                                                           : deal.serviceName.value_or(QString());
    // arg() applies to the literal alone, so the translated word is never scanned for place
    // markers. Step 2 in English reads "Step 2/4".
    const QString stepText = text(QStringLiteral("Step")) + QStringLiteral(" %1/4").arg(stage.step);
    const QString stageLabel = text(stage.stageLabel);
    const QString statusLine = text(stage.statusText) + QStringLiteral(" \u2022 ") + stepText;

    VirtualCard card;
    card.key = keyOf(deal);
    card.title = title;
    // The line carries the plain text as well as the spans, so both must spell out the same
    // characters.
    VirtualCardLine price{priceText(deal), {}, 1, true};
    price.spans = priceSpans(deal);
    card.subtitle.push_back(price);
    // The number and kind on plain glass, the stage bordered in its colour, beside the logo; the title
    // and the rest across the card under that row.
    card.picture = developerLogo(deal, scale);
    card.titleUnderPicture = true;
    card.spaceScale = scale;
    card.pillsFirst = true;
    card.lastPillBelow = true;
    card.pills.push_back(VirtualCardPill{QStringLiteral("#%1").arg(id), {}, {}});
    card.pills.push_back(VirtualCardPill{kindLabel, {}, {}});
    // Pushed after the number and the kind, because lastPillBelow is meant for this chip; a pill
    // added later would take its place.
    VirtualCardPill stageChip{stepText, {}, colour};
    stageChip.after = stageLabel;
    card.pills.push_back(stageChip);
    // The 4 is the same total that stepText writes out, so a change in the number of steps has to
    // reach both.
    card.progress = VirtualCardProgress{stage.step, 4, colour, true};
    VirtualCardLine status{statusLine, QStringLiteral("circle"), 1, false};
    status.iconTone = colour;
    card.lines.push_back(status);
    card.panel = panelLines(deal);
    card.accent = colour;
    // The three texts go into one arg() call, which fills them in a single pass, so a "%3" inside
    // a title stays as it is. An example result is "#12 Marina, Reservation, In progress • Step
    // 2/4".
    card.accessibleName = QStringLiteral("#%1 %2, %3, %4").arg(id).arg(title, stageLabel, statusLine);
    return card;
}

std::vector<VirtualCardLine> panelLines(const BookingData& deal, bool shown) {
    std::vector<VirtualCardLine> rows;
    const QString when = dateAndTimeText(deal);
    const QString name = deal.providerName.value_or(QString());
    // Tests the raw date and name for emptiness. A name made of blanks passes here and is dropped
    // by the row helper below, so the result can still be empty.
    if (!shown || (deal.date.value_or(QString()).isEmpty() && name.isEmpty())) {
        return rows;
    }
    // Bold in the main colour: a lone Arabic-Indic one ("١ يناير", "١:٠٠") is a single hairline stroke,
    // which the muted colour leaves below a readable contrast once antialiased.
    const auto row = [&rows](const QString& icon, const QString& label, const QString& value) {
        if (value.trimmed().isEmpty()) {
            return;
        }
        VirtualCardLine line{value, icon, 2, true};
        line.label = label;
        rows.push_back(line);
    };
    row(QStringLiteral("schedule"),
        text(QStringLiteral("Date")) + QStringLiteral(" & ") + text(QStringLiteral("Time")) + QStringLiteral(":"), when);
    row(QStringLiteral("person"), text(QStringLiteral("Name")) + QStringLiteral(":"), name);
    return rows;
}

std::vector<VirtualCardSpan> priceSpans(const BookingData& deal) {
    const bool arabic = DesignContext::instance().isArabic();
    const bool free = deal.type.value_or(QString()) == u"free";
    std::vector<VirtualCardSpan> spans{VirtualCardSpan{price_display::amountText(numberOf(deal.totalAmount), free, arabic),
                                                       QColor(0xFFFF5A1F)}};
    // A package deal shows its total alone: neither the hourly rate nor the discount follows, even
    // if the deal carries them.
    if (deal.bookingPackage) {
        return spans;
    }
    if (deal.isHourlyService()) {
        // The two leading blanks belong to the run itself, as they do in priceText(), and keep it
        // apart from the price before it.
        VirtualCardSpan rate{QStringLiteral("  ") + NumExtension::toPriceFormat(numberOf(deal.amount), price_display::settings()) +
                             QStringLiteral("/") + text(QStringLiteral("hr"))};
        rate.muted = true;
        spans.push_back(rate);
    }
    // A discount of 0 is treated like a missing one. A discount of 10 adds "  (10% Off)" in
    // English.
    if (deal.discount && deal.discount->toDouble() != 0) {
        VirtualCardSpan off{QStringLiteral("  (") + deal.discount->toString() + QStringLiteral("% ") + text(QStringLiteral("Off")) +
                            QStringLiteral(")")};
        off.tone = QColor(0xFF4CAF50);
        off.bold = true;
        spans.push_back(off);
    }
    return spans;
}

QString dateAndTimeText(const BookingData& deal) {
    const QString date = deal.date.value_or(QString());
    // The empty result makes panelLines() leave out the whole date row, label included.
    if (date.isEmpty()) {
        return {};
    }
    const common::DateDisplaySettings settings = common::currentDateSettings();
    // Starts as the booking date, so a deal without a slot shows the time contained in that date.
    QString timeSource = date;
    if (deal.bookingSlot) {
        try {
            timeSource = common::getSlotWithDate(date, *deal.bookingSlot);
        } catch (const std::exception&) {
            // A slot or date off its pattern: the date's own time.
            timeSource = date;
        }
    }
    // The date is always formatted from the deal's date; only the part after "at" comes from
    // timeSource, which may carry the slot's time.
    return common::formatDate(date, settings) + QStringLiteral(" ") + text(QStringLiteral("at")) +
           QStringLiteral(" ") + common::formatDate(timeSource, settings, true);
}

QString priceText(const BookingData& deal) {
    // Branches in the same order as priceSpans(): total, stop for a package, hourly rate,
    // discount.
    const bool arabic = DesignContext::instance().isArabic();
    const bool free = deal.type.value_or(QString()) == u"free";
    QString line = price_display::amountText(numberOf(deal.totalAmount), free, arabic);
    if (deal.bookingPackage) {
        return line;
    }
    if (deal.isHourlyService()) {
        line += QStringLiteral("  ") + NumExtension::toPriceFormat(numberOf(deal.amount), price_display::settings()) +
                QStringLiteral("/") + text(QStringLiteral("hr"));
    }
    if (deal.discount && deal.discount->toDouble() != 0) {
        line += QStringLiteral("  (") + deal.discount->toString() + QStringLiteral("% ") + text(QStringLiteral("Off")) +
                QStringLiteral(")");
    }
    return line;
}

}  // namespace deal_cards
