// The performance panel's and the publication view's rules.
#include "screens/intelligence_map/sheets/v3_publication_rules.h"

#include "locale/formats.h"
#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace {

// Turns one market data publication into ready-to-draw models, with every text chosen for the
// locale. Both build functions first check that the publication is validated: the performance
// panel then stays hidden, while the publication view explains why nothing can be shown. Each then
// settles on one layout row, trying the requested key, then the first row with useful figures,
// then the first row, and takes the layout's tiles from that row through the shared metric table.
// Published records take a separate path: the period filter decides which reach the model, and
// each is turned into a card on its own. Nothing is kept between calls, and pointers to rows and
// metrics are used only while a model is being built.
bool arabic(const QLocale& locale) {
    return locale.language() == QLocale::Arabic;
}

QString c(const QLocale& locale, const char16_t* en, const char16_t* ar) {
    return v3Copy(locale, en, ar);
}

// The same lookup serves for matching a requested layout, for the drop-down values and for the
// selector ids. These have to agree, or a chosen layout would not be found again on the next
// build.
QString keyOf(const boost::json::object& row) {
    return v3Text(row, {"key", "layoutKey"});
}

QString layoutText(const QLocale& locale, const boost::json::object& row) {
    return v3LayoutTitle(locale, row) + QStringLiteral(" · ") + v3LayoutSize(locale, row);
}

// An empty text gives no date without reaching the parser. Callers have to test the result, since
// a non-empty text may also give none.
std::optional<dart::DartDateTime> dateAt(const boost::json::object& row, std::string_view path) {
    const QString text = v3Text(row, {path});
    return text.isEmpty() ? std::nullopt : v3Date(text);
}

// The date is taken in UTC, so a period starting at midnight UTC does not slip into the previous
// month in a zone behind UTC. Digits are folded to ASCII, so the year looks the same in both
// languages while the month name follows the locale.
QString monthYear(const QLocale& locale, const dart::DartDateTime& at) {
    const QDate date = at.toQDateTime().toUTC().date();
    return common::foldToAsciiDigits(locale.toString(date, QStringLiteral("MMM yyyy")));
}

// Adds only the percent sign. A figure that is not a percentage comes back as a bare number, and a
// caller that wants a currency has to put it in front.
QString withPercent(const QLocale& locale, double value, bool percent) {
    return v3FinancialNumber(locale, value) + (percent ? QStringLiteral("%") : QString());
}

}  // namespace

QString v3CategoryLabel(const QLocale& locale, IntelligenceV3Category category) {
    switch (category) {
        case IntelligenceV3Category::metrics:
            return c(locale, u"Layouts & ROI", u"المخططات والعوائد");
        case IntelligenceV3Category::sales:
            return c(locale, u"Sales history", u"سجل المبيعات");
        case IntelligenceV3Category::rentals:
            return c(locale, u"Rental history", u"سجل الإيجارات");
        case IntelligenceV3Category::newRents:
            return c(locale, u"New rents", u"الإيجارات الجديدة");
        case IntelligenceV3Category::renewals:
            return c(locale, u"Renewals", u"التجديدات");
        case IntelligenceV3Category::serviceCharges:
            return c(locale, u"Service charges", u"رسوم الخدمات");
    }
    // Reached only for a value outside the enumerators. The switch has no default, so a compiler
    // that warns about unhandled enumerators can point here when a category is added.
    return {};
}

// ---- Performance panel ----

namespace v3_performance {

// The width limit is inclusive and the scale limit is not: 460 at scale 1.4 gives two columns, 460
// at 1.5 gives one. The publication view has a function of the same name with other limits, so the
// namespace decides which one a call gets.
int columnsFor(double width, double textScale) {
    return width >= 460 && textScale < 1.5 ? 2 : 1;
}

// Works in a fixed order: filter the rows, choose the layout, choose the growth period, then fill
// the model. `shown` stays false on the early returns, and the other fields then hold only their
// defaults.
V3PerformanceModel build(const QLocale& locale, const IntelligenceV3Publication& publication,
                         const std::optional<QString>& layoutKey, const QString& period, double width,
                         double textScale) {
    V3PerformanceModel out;
    if (!publication.validated()) {
        return out;
    }
    std::vector<boost::json::object> rows;
    for (boost::json::object& row : publication.layouts()) {
        // An unverified row is dropped here, so it appears neither in the drop-down nor as a
        // fallback, even when its key was requested.
        if (!IntelligenceV3Publication::layoutVerified(row)) {
            continue;
        }
        const auto start = dateAt(row, "period.start");
        const auto end = dateAt(row, "period.endExclusive");
        // Keeps only rows with both dates and an end after the start. The period line further down
        // dereferences these dates without testing them again, so loosening this check would break
        // it.
        if (start && end && end->isAfter(*start)) {
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) {
        return out;
    }
    // Holds pointers into the metric table, in table order. That order decides which period is the
    // fallback and how the chips are lined up.
    std::vector<const V3MetricDisplay*> growth;
    for (const V3MetricDisplay& metric : v3Metrics()) {
        if (std::string_view(metric.path).starts_with("returns.appreciationPct.")) {
            growth.push_back(&metric);
        }
    }
    // Will point into `rows`, so that vector must not grow or be reordered once a row is chosen. A
    // requested layout wins even if it has no yield; an unknown key falls through to the next
    // choices.
    const boost::json::object* r = nullptr;
    for (const auto& row : rows) {
        if (layoutKey && keyOf(row) == *layoutKey) {
            r = &row;
            break;
        }
    }
    // With no usable request, the first row with a gross yield is preferred, so the headline tile
    // opens with a number where one exists.
    if (r == nullptr) {
        for (const auto& row : rows) {
            if (publication.grossYield(row)) {
                r = &row;
                break;
            }
        }
    }
    if (r == nullptr) {
        r = &rows.front();
    }
    const V3MetricDisplay* d = nullptr;
    for (const V3MetricDisplay* g : growth) {
        // The period is matched as the end of the path, so "3y" picks
        // "returns.appreciationPct.3y". The metric must also have a value for the chosen row;
        // otherwise the requested period is passed over. An empty period matches each path and so
        // gives the first growth metric with a value.
        if (std::string_view(g->path).ends_with(period.toStdString()) && g->value(publication, *r)) {
            d = g;
            break;
        }
    }
    if (d == nullptr) {
        for (const V3MetricDisplay* g : growth) {
            if (g->value(publication, *r)) {
                d = g;
                break;
            }
        }
    }
    // No growth figure exists for this layout, yet the tile still needs a label and a formatted
    // text, so the first period stands in. This relies on the metric table holding at least one
    // appreciation metric.
    if (d == nullptr) {
        d = growth.front();
    }
    const std::optional<double> y = publication.grossYield(*r);
    const std::optional<double> v = d->value(publication, *r);

    out.shown = true;
    for (const auto& row : rows) {
        out.layouts.push_back({keyOf(row), layoutText(locale, row)});
    }
    out.layoutKey = keyOf(*r);
    // Contains both the scope and the layout key, so the id changes when either of them does.
    out.selectorId = QStringLiteral("v3-performance-layout:") + publication.scopeId() + QLatin1Char(':') + out.layoutKey;
    const dart::DartDateTime from = *dateAt(*r, "period.start");
    // The stored end is exclusive, so one day is taken off to name the last month covered: an end
    // of 1 July becomes 30 June and reads "Jun", not "Jul". A day is 86,400,000,000 microseconds,
    // which does not fit in 32 bits, hence the LL suffix.
    const dart::DartDateTime to = dateAt(*r, "period.endExclusive")->addMicroseconds(-86'400LL * 1'000'000);
    out.periodLine = monthYear(locale, from) + QStringLiteral(" – ") + monthYear(locale, to) + QStringLiteral(" · ") +
                     c(locale, u"Updated", u"آخر تحديث") + QLatin1Char(' ') +
                     v3DateLabel(locale, v3Date(publication.metrics().if_contains("asOfDate")));
    out.columns = columnsFor(width, textScale);
    // Without a yield the tile stays in place with a dash, and its caption gives the condition for
    // having one. The gain colour needs a yield above zero, so a yield of exactly 0 is shown
    // uncoloured.
    out.yield = V3Block::tile(c(locale, u"Gross rental yield", u"العائد الإيجاري الإجمالي"),
                              y ? v3FinancialNumber(locale, *y) + QStringLiteral("%") : QStringLiteral("—"),
                              y ? c(locale, u"New annual rent · before ownership costs",
                                    u"الإيجار السنوي الجديد · قبل تكاليف الملكية")
                                : c(locale, u"At least five comparable sales and rents are required.",
                                    u"يلزم توفر خمس معاملات بيع وإيجار مماثلة على الأقل."),
                              y && *y > 0 ? kV3Gain : QColor());
    out.growth = V3Block::tile(d->label(locale), d->formatted(locale, publication, *r),
                               c(locale, u"Historical price change", u"التغير التاريخي في السعر"),
                               !v ? QColor() : (*v >= 0 ? kV3Gain : kV3Loss));
    for (const V3MetricDisplay* g : growth) {
        // Takes the part after the last dot, so "returns.appreciationPct.5y" gives "5y". English
        // shows it as "5Y"; Arabic cuts the last character, formats the 5 and adds the word for
        // year. A new path must therefore end in digits and a single letter.
        const QString last = QString::fromLatin1(g->path).section(QLatin1Char('.'), -1);
        V3PerformanceChip chip;
        chip.period = last;
        if (arabic(locale)) {
            QString digits = last;
            digits.chop(1);
            chip.label = v3Value(locale, digits.toDouble()) + QStringLiteral(" سنة");
        } else {
            chip.label = last.toUpper();
        }
        // Enabled depends on the chosen layout, so the same period can be open for one layout and
        // closed for another. The selected chip marks the metric in use, which may differ from the
        // requested period, and it can be disabled when no period has a value.
        chip.enabled = g->value(publication, *r).has_value();
        chip.selected = g == d;
        out.chips.push_back(chip);
    }
    for (const V3MetricDisplay& metric : v3Metrics()) {
        const QString english = QString::fromUtf16(metric.english);
        // The two metrics are picked by their English label, in the Arabic locale too. Rewording
        // either label in the metric table without changing it here would silently drop its tile.
        if (english != QLatin1String("Median sale price") && english != QLatin1String("New contract rent")) {
            continue;
        }
        const std::optional<double> figure = metric.value(publication, *r);
        // A missing figure leaves its tile out, so this list can hold two tiles, one or none,
        // unlike the yield and growth tiles, which are present whenever the panel is shown.
        if (!figure) {
            continue;
        }
        out.saleAndRent.push_back(V3Block::tile(
            metric.label(locale),
            c(locale, u"AED", u"درهم") + QLatin1Char(' ') + withPercent(locale, *figure, metric.percent),
            std::string_view(metric.path).starts_with("sales") ? c(locale, u"Comparable sales", u"مبيعات مماثلة")
                                                               : c(locale, u"New rental agreements", u"عقود إيجار جديدة")));
    }
    const QString sales = v3Value(locale, v3Number(*r, std::string("sales.count")));
    const QString rents = v3Value(locale, v3Number(*r, std::string("rentals.new.count")));
    out.counts = arabic(locale) ? sales + QStringLiteral(" مبيعات · ") + rents + QStringLiteral(" عقود إيجار جديدة")
                                : sales + QStringLiteral(" sales · ") + rents + QStringLiteral(" new rental agreements");
    return out;
}

}  // namespace v3_performance

// ---- Publication view ----

namespace v3_publication {

namespace {

// Starts with a capital because the English no-data sentence opens with it, as in "Sales records
// aren’t available for this building yet." In Arabic it follows the verb instead.
QString noun(const QLocale& locale, IntelligenceV3Category category) {
    switch (category) {
        case IntelligenceV3Category::metrics:
            return c(locale, u"Market insights", u"بيانات السوق");
        case IntelligenceV3Category::sales:
            return c(locale, u"Sales records", u"سجلات المبيعات");
        case IntelligenceV3Category::rentals:
            return c(locale, u"Rental records", u"سجلات الإيجار");
        case IntelligenceV3Category::newRents:
            return c(locale, u"New rental records", u"سجلات الإيجارات الجديدة");
        case IntelligenceV3Category::renewals:
            return c(locale, u"Renewal records", u"سجلات تجديد الإيجارات");
        case IntelligenceV3Category::serviceCharges:
            return c(locale, u"Service charge records", u"سجلات رسوم الخدمات");
    }
    return {};
}

// Narrows by path for three categories only. Sales and rentals get the whole table back, so a
// caller must also apply the groups from `groupsOf` to get the right metrics.
std::vector<const V3MetricDisplay*> metricsOf(IntelligenceV3Category category) {
    const char* only = nullptr;
    if (category == IntelligenceV3Category::newRents) {
        only = "rentals.new.medianAnnualRentAED";
    } else if (category == IntelligenceV3Category::renewals) {
        only = "rentals.renewal.medianAnnualRentAED";
    } else if (category == IntelligenceV3Category::serviceCharges) {
        only = "serviceCharges.yieldAfterChargePct";
    }
    std::vector<const V3MetricDisplay*> out;
    for (const V3MetricDisplay& metric : v3Metrics()) {
        if (only == nullptr || std::string_view(metric.path) == only) {
            out.push_back(&metric);
        }
    }
    return out;
}

// The order of the returned names is the order of the sections on screen. New rents and renewals
// share the rent group with rentals and differ only through the single path kept by `metricsOf`.
std::vector<const char*> groupsOf(IntelligenceV3Category category) {
    switch (category) {
        case IntelligenceV3Category::sales:
            return {"sales"};
        case IntelligenceV3Category::rentals:
        case IntelligenceV3Category::newRents:
        case IntelligenceV3Category::renewals:
            return {"rent"};
        case IntelligenceV3Category::serviceCharges:
            return {"returns"};
        case IntelligenceV3Category::metrics:
            break;
    }
    return {"rent", "sales", "returns"};
}

// Applies the same category and group tests as the sections themselves. A true result therefore
// means that at least one section will have a tile; if the two drifted apart, a layout could be
// chosen that shows nothing.
bool hasFigures(const IntelligenceV3Publication& publication, IntelligenceV3Category category,
                const boost::json::object& row) {
    const auto groups = groupsOf(category);
    for (const V3MetricDisplay* metric : metricsOf(category)) {
        const bool inGroup = std::any_of(groups.begin(), groups.end(),
                                         [metric](const char* g) { return std::string_view(g) == metric->group; });
        if (inGroup && metric->value(publication, row)) {
            return true;
        }
    }
    return false;
}

// Builds one section: title, then tiles or a short no-data text, then perhaps a note about gaps. A
// group name other than "rent" or "sales" gets the returns title, so a new group needs its own
// branch.
V3Blocks metricGroup(const QLocale& locale, const IntelligenceV3Publication& publication,
                     IntelligenceV3Category category, const boost::json::object& row, const char* group,
                     double width, double textScale) {
    V3Blocks out;
    const std::string_view name(group);
    out.push_back(V3Block::text(name == "rent"    ? c(locale, u"Rental income", u"الدخل الإيجاري")
                                : name == "sales" ? c(locale, u"Sale prices", u"أسعار البيع")
                                                  : c(locale, u"Returns & price growth", u"العوائد ونمو الأسعار"),
                                V3Block::Tone::smallTitle));
    V3Block tiles;
    tiles.kind = V3Block::Kind::tiles;
    tiles.columns = columnsFor(width, textScale);
    tiles.gap = 10;
    // Counts the section's metrics whether or not they have a value, to tell a partly filled
    // section from a full one. With 4 candidates, 3 values give tiles and the note, 4 give tiles
    // alone, and 0 gives only the no-data text.
    int candidates = 0;
    for (const V3MetricDisplay* metric : metricsOf(category)) {
        if (name != metric->group) {
            continue;
        }
        ++candidates;
        const std::optional<double> value = metric->value(publication, row);
        if (!value) {
            continue;
        }
        QString caption;
        // A metric without a sample count keeps its tile and just has an empty caption.
        if (const std::optional<double> count = v3Number(row, std::string(metric->countPath))) {
            caption = v3Value(locale, count) + QLatin1Char(' ') + c(locale, u"observations", u"ملاحظة");
        }
        tiles.children.push_back(V3Block::tile(metric->label(locale), withPercent(locale, *value, metric->percent), caption));
    }
    // Read before the tiles are moved into the output, because the check for gaps further down
    // still needs the number.
    const int withValues = static_cast<int>(tiles.children.size());
    if (withValues > 0) {
        out.push_back(std::move(tiles));
    } else {
        out.push_back(V3Block::text(c(locale, u"No data for this layout yet", u"لا تتوفر بيانات لهذا المخطط بعد"),
                                    V3Block::Tone::small));
    }
    if (withValues > 0 && withValues < candidates) {
        out.push_back(V3Block::text(c(locale, u"Other figures in this section are not available yet.",
                                      u"الأرقام الأخرى في هذا القسم غير متوفرة بعد."),
                                    V3Block::Tone::small));
    }
    return out;
}

// One amount a record may carry, with its label in both languages. `en` and `ar` may be null only
// where the card code picks the label itself, as for "valueAED". `currency` decides whether the
// AED prefix is added.
struct AmountRow {
    const char* key;
    const char16_t* en;
    const char16_t* ar;
    bool currency;
};

}  // namespace

// Two columns start at 500 here and hold until a text scale of 1.7. At width 480 and scale 1, the
// performance panel has two columns and this view has one.
int columnsFor(double width, double textScale) {
    return width >= 500 && textScale < 1.7 ? 2 : 1;
}

QString noDataMessage(const QLocale& locale, const IntelligenceV3Publication& publication,
                      IntelligenceV3Category category) {
    // Only the scope type "area" is worded as an area; any other value reads as a building.
    const bool area = publication.scopeType() == QLatin1String("area");
    if (arabic(locale)) {
        return QStringLiteral("لا تتوفر ") + noun(locale, category) + QLatin1Char(' ') +
               (area ? QStringLiteral("لهذه المنطقة") : QStringLiteral("لهذا المبنى")) +
               QStringLiteral(" حاليًا. يرجى التحقق لاحقًا.");
    }
    return noun(locale, category) + QStringLiteral(" aren’t available for ") +
           (area ? QStringLiteral("this area") : QStringLiteral("this building")) +
           QStringLiteral(" yet. Please check back later.");
}

// Chooses the explanation by HTTP status, and the order matters. An expired publication that also
// has status 404 or 503 keeps the message for that status; expiry counts only for the statuses
// left over.
V3Block unavailable(const QLocale& locale, const IntelligenceV3Publication& publication,
                    IntelligenceV3Category category) {
    const int status = publication.httpStatus();
    if (status == 404) {
        return V3Block::info(c(locale, u"No records available yet", u"لا تتوفر سجلات بعد"),
                             noDataMessage(locale, publication, category), QStringLiteral("chart"));
    }
    if (status == 503) {
        return V3Block::info(c(locale, u"Data temporarily unavailable", u"البيانات غير متوفرة مؤقتًا"),
                             c(locale, u"Please try again shortly.", u"يرجى المحاولة مجددًا بعد قليل."),
                             QStringLiteral("chart"));
    }
    if (status == 409 || status == 410 || publication.expired()) {
        return V3Block::info(c(locale, u"Refresh to see the latest data", u"حدّث لعرض أحدث البيانات"),
                             c(locale, u"Refresh this section to continue.", u"حدّث هذا القسم للمتابعة."),
                             QStringLiteral("chart"));
    }
    return V3Block::info(c(locale, u"No data available yet", u"لا تتوفر بيانات بعد"),
                         noDataMessage(locale, publication, category), QStringLiteral("chart"));
}

// The first key with a non-null value decides. If that value yields no date, the later keys are
// not tried, so the order of the list is also the order of trust.
std::optional<dart::DartDateTime> recordDate(const boost::json::object& record) {
    for (const char* key : {"date", "transactionDate", "registrationDate"}) {
        if (const boost::json::value* value = record.if_contains(key); value != nullptr && !value->is_null()) {
            return v3Date(value);
        }
    }
    return std::nullopt;
}

dart::DartDateTime cutoff(const dart::DartDateTime& asOf, int years) {
    const QDate date = asOf.toQDateTime().toUTC().date();
    // Goes to the first of the month and then counts days forward, because 29 February does not
    // exist in most years and building it directly would give an invalid date. From 29 February
    // with one year taken off, 1 February plus 28 days lands on 1 March.
    const QDate day = QDate(date.year() - years, date.month(), 1).addDays(date.day() - 1);
    // Midnight UTC drops the time of day of the as-of date, so a record dated on the cutoff day
    // itself still counts as inside the period.
    return dart::DartDateTime::fromQDateTime(QDateTime(day, QTime(0, 0), Qt::UTC));
}

// Fills the model from top to bottom: status lines, period filter, layout figures, then closing
// notes. Without validation, only `years` and the one explanation in `top` are set.
V3PublicationModel build(const QLocale& locale, const IntelligenceV3Publication& publication,
                         const std::vector<boost::json::object>* given, IntelligenceV3Category category,
                         const std::optional<QString>& layout, int years, double width, double textScale) {
    V3PublicationModel out;
    out.years = years;
    if (!publication.validated()) {
        out.top.push_back(unavailable(locale, publication, category));
        return out;
    }
    out.validated = true;
    const boost::json::object& metrics = publication.metrics();
    const std::vector<boost::json::object> layouts = publication.layouts();
    // Kept as a named vector because `records` is a reference that may be bound to it for the rest
    // of the function. A given list that is empty is used as it is; only a null pointer brings in
    // the publication's own records.
    const std::vector<boost::json::object> own = given == nullptr ? publication.records() : std::vector<boost::json::object>{};
    const std::vector<boost::json::object>& records = given == nullptr ? own : *given;
    // Tells a list of published records from a set of layout figures. It switches the period
    // filter on and changes the closing notes. For a building without the named contract it
    // depends on records being present, so an empty list turns it off.
    const bool recordsMode = v3Text(metrics, {"contract"}) == QLatin1String("zelto-saved-building-records-v1") ||
                             (publication.scopeType() == QLatin1String("building") && !records.empty());
    // New rents and renewals get no period filter, even in records mode. `years` then has no
    // effect and all their records are shown.
    out.periodFilter = recordsMode && (category == IntelligenceV3Category::sales || category == IntelligenceV3Category::rentals);
    const std::optional<dart::DartDateTime> asOf = v3Date(metrics.if_contains("asOfDate"));
    const bool hasNext = publication.nextPage().has_value();

    for (const boost::json::object& record : records) {
        if (years > 0 && out.periodFilter) {
            const auto date = recordDate(record);
            // Once a period is chosen, a record without a date is left out, and without an as-of
            // date no record can pass. With an as-of day of 15 June and 2 years, a record of 15
            // June two years earlier stays and one of the day before goes.
            if (!date || !asOf || date->isBefore(cutoff(*asOf, years))) {
                continue;
            }
        }
        out.shown.push_back(record);
    }

    // Points into `layouts`, which stays unchanged below. A requested layout is kept even when it
    // has no figures for this category, so the reader sees a message about their own choice
    // instead of being moved to another layout.
    const boost::json::object* row = nullptr;
    for (const auto& candidate : layouts) {
        if (layout && keyOf(candidate) == *layout) {
            row = &candidate;
            break;
        }
    }
    if (row == nullptr) {
        for (const auto& candidate : layouts) {
            if (hasFigures(publication, category, candidate)) {
                row = &candidate;
                break;
            }
        }
    }
    // No layout has figures, but the drop-down still needs a current entry, so the first one is
    // taken.
    if (row == nullptr && !layouts.empty()) {
        row = &layouts.front();
    }

    V3Block verified = V3Block::text(c(locale, u"Verified data", u"بيانات موثقة") + QStringLiteral(" · ") +
                                         v3DateLabel(locale, asOf),
                                     V3Block::Tone::small);
    verified.icon = QStringLiteral("verified");
    out.top.push_back(std::move(verified));
    if (v3Text(metrics, {"sourceScope"}) == QLatin1String("development")) {
        out.top.push_back(V3Block::info(c(locale, u"Development records", u"سجلات المشروع"),
                                        c(locale, u"These records may cover more than one building in the development.",
                                          u"قد تشمل هذه السجلات أكثر من مبنى في المشروع.")));
    }
    if (out.periodFilter) {
        // Zero stands for no limit, matching the filter above, which runs only for more than 0
        // years. Its label is quoted in the message for an empty period, so the two wordings must
        // change together.
        for (int n : {0, 1, 2, 3, 5}) {
            QString label;
            if (n == 0) {
                label = c(locale, u"Available records", u"السجلات المتوفرة");
            } else if (arabic(locale)) {
                label = v3Value(locale, n) + QStringLiteral(" سنة");
            } else {
                label = QString::number(n) + QLatin1Char('Y');
            }
            out.periods.emplace_back(n, label);
        }
        // Counts the records left after the filter. If a further page exists, the total is not
        // known yet, so 12 records read "12 loaded records" instead of "12 records".
        const int count = static_cast<int>(out.shown.size());
        if (arabic(locale)) {
            out.countLine = QStringLiteral("عدد السجلات") + (hasNext ? QStringLiteral(" المحمّلة") : QString()) +
                            QStringLiteral(": ") + v3Value(locale, count);
        } else {
            out.countLine = QString::number(count) + QLatin1Char(' ') +
                            (hasNext ? QStringLiteral("loaded records") : QStringLiteral("records"));
        }
    }
    if (row != nullptr) {
        for (const auto& candidate : layouts) {
            out.layouts.push_back({keyOf(candidate), layoutText(locale, candidate)});
        }
        out.layoutKey = keyOf(*row);
        out.selectorId = QStringLiteral("v3-layout-selector:") + publication.scopeId() + QLatin1Char(':') + out.layoutKey;
        // When the layout has a figure somewhere, each group gets its section, and one without
        // values carries its own short text. The single larger message appears only when no group
        // has a value.
        if (hasFigures(publication, category, *row)) {
            for (const char* group : groupsOf(category)) {
                V3Blocks section = metricGroup(locale, publication, category, *row, group, width, textScale);
                out.figures.insert(out.figures.end(), section.begin(), section.end());
            }
        } else {
            out.figures.push_back(V3Block::info(c(locale, u"No data for this layout yet", u"لا تتوفر بيانات لهذا المخطط بعد"),
                                                c(locale, u"Choose another layout or check back for updates.",
                                                  u"اختر مخططًا آخر أو تحقق لاحقًا من التحديثات.")));
        }
    }
    // Needs records that the filter has removed completely. The next check needs an empty record
    // list, so the two messages cannot appear together.
    if (out.periodFilter && !records.empty() && out.shown.empty()) {
        out.bottom.push_back(V3Block::info(
            c(locale, u"No records in this period", u"لا توجد سجلات في هذه الفترة"),
            hasNext ? c(locale, u"Load earlier records or choose Available records.", u"حمّل سجلات أقدم أو اختر السجلات المتوفرة.")
                    : c(locale, u"Choose Available records to explore other dates.", u"اختر السجلات المتوفرة لاستكشاف تواريخ أخرى.")));
    }
    if (layouts.empty() && records.empty()) {
        // A source that declares itself empty gets a definite answer that there are no records.
        // Any other status gets the softer wording that data is not available yet.
        const bool empty = v3Text(metrics, {"sourcePublicationStatus"}) == QLatin1String("empty");
        QString body;
        if (empty) {
            const bool charges = category == IntelligenceV3Category::serviceCharges;
            body = arabic(locale) ? (charges ? QStringLiteral("لا توجد سجلات لرسوم الخدمات لهذا المبنى.")
                                             : QStringLiteral("لا توجد سجلات منشورة لهذا المبنى."))
                                  : QStringLiteral("There are no ") +
                                        (charges ? QStringLiteral("service charge") : QStringLiteral("published")) +
                                        QStringLiteral(" records for this building.");
        } else {
            body = noDataMessage(locale, publication, category);
        }
        out.bottom.push_back(V3Block::info(empty ? c(locale, u"No records found", u"لم يُعثر على سجلات")
                                                 : c(locale, u"No data available yet", u"لا تتوفر بيانات بعد"),
                                           body));
    }
    // Figure tiles show bare numbers, so the currency is named once here. Records mode leaves the
    // note out because currency amounts on the cards carry their own AED prefix.
    if (!recordsMode) {
        out.bottom.push_back(V3Block::text(c(locale, u"Financial amounts are shown in AED.", u"المبالغ المالية معروضة بالدرهم."),
                                           V3Block::Tone::small));
    }
    out.bottom.push_back(V3Block::collapsible(
        c(locale, u"Data source & coverage", u"مصدر البيانات وتغطيتها"),
        {V3Block::text(recordsMode ? c(locale, u"Records are shown as published. Development records may cover more than one building.",
                                       u"تظهر السجلات كما نُشرت. قد تشمل سجلات المشروع أكثر من مبنى.")
                                   : c(locale, u"Figures use matching property layouts and published sample counts. Historical performance is not a forecast.",
                                       u"تستخدم الأرقام مخططات عقارات متماثلة وأعداد عينات منشورة. الأداء السابق ليس توقعًا."),
                       V3Block::Tone::small),
         V3Block::text(c(locale, u"Publication", u"المنشور") + QStringLiteral(": ") + v3Text(metrics, {"snapshotVersion"}),
                       V3Block::Tone::small)}));
    return out;
}

VirtualCard recordCard(const QLocale& locale, IntelligenceV3Category category, const boost::json::object& record,
                       int index) {
    VirtualCard card;
    // The index in front keeps keys apart when two records share an id or have none. It also ties
    // the key to the position, so the same record gets another key when its place in the list
    // changes.
    card.key = QString::number(index) + QLatin1Char(':') + v3Text(record, {"id"});
    if (const auto date = recordDate(record)) {
        card.title = v3DateLabel(locale, date);
    }
    const QString layoutKey = v3Text(record, {"layoutKey", "layoutComparableType"});
    if (!layoutKey.isEmpty()) {
        // The label function takes a layout row, so the bare key is wrapped in a small object with
        // just that field. Without a key the unit type is shown as it stands, and without either
        // the card has no subtitle.
        card.subtitle.push_back({v3LayoutLabel(locale, boost::json::object{{"key", layoutKey.toStdString()}})});
    } else if (const QString unit = v3Text(record, {"unitType"}); !unit.isEmpty()) {
        card.subtitle.push_back({unit});
    }
    // Only the mixed rentals list needs the pill, since the other two rental categories already
    // name the kind. An unknown kind gets none.
    if (category == IntelligenceV3Category::rentals) {
        const QString kind = v3Text(record, {"registrationKind"});
        if (kind == QLatin1String("new")) {
            card.pills.push_back({c(locale, u"New contract", u"عقد جديد")});
        } else if (kind == QLatin1String("renewal")) {
            card.pills.push_back({c(locale, u"Renewal contract", u"تجديد عقد")});
        }
    }
    const QString scope = v3Text(record, {"amountScope"});
    // The order here is the order of the lines on the card, and the first line present can also
    // become the title of an undated record.
    static const AmountRow kRows[] = {
        {"registeredAmountAED", u"Registered sale amount", u"قيمة البيع المسجلة", true},
        {"registeredAmountPerSqftAED", u"Registered amount / sq ft", u"القيمة المسجلة / قدم²", true},
        {"priceAED", u"Sale price", u"سعر البيع", true},
        {"amountAED", u"Amount", u"المبلغ", true},
        {"annualRentAED", u"Annual rent", u"الإيجار السنوي", true},
        {"valueAED", nullptr, nullptr, true},
        {"serviceChargePerSqftAED", u"Service charge / sq ft", u"رسوم الخدمات / قدم²", true},
        {"ratePerSqft", u"Annual service charge / sq ft", u"رسوم الخدمات السنوية / قدم²", true},
        {"recordedComponentValue", u"Recorded component value", u"قيمة البند المسجلة", false},
    };
    // Read before the loop because two rows depend on it. A rate of 0 or more shows the rate and
    // hides the recorded component value; a missing or negative rate does the opposite, so a card
    // never shows both.
    const std::optional<double> rate = v3NumberOf(record.if_contains("ratePerSqft"));
    for (const AmountRow& row : kRows) {
        // Tests for the key, not for a number. An absent key gives no line, while a present one
        // without a usable number generally shows a dash; the rate is the exception and is
        // skipped.
        if (!record.contains(row.key)) {
            continue;
        }
        const std::string_view key(row.key);
        QString label;
        // This amount is shown for rentals only, and its meaning depends on the scope. Calling the
        // total of a whole agreement "Annual rent" would mislead, so an unknown scope gets the
        // neutral "Recorded amount".
        if (key == "valueAED") {
            if (category != IntelligenceV3Category::rentals) {
                continue;
            }
            label = scope == QLatin1String("single_component_agreement") ? c(locale, u"Annual rent", u"الإيجار السنوي")
                    : scope == QLatin1String("whole_agreement_not_building_allocation")
                        ? c(locale, u"Total agreement amount", u"إجمالي قيمة الاتفاقية")
                        : c(locale, u"Recorded amount", u"القيمة المسجلة");
        } else if (key == "ratePerSqft") {
            if (!rate || *rate < 0) {
                continue;
            }
            label = c(locale, row.en, row.ar);
        } else if (key == "recordedComponentValue") {
            if (rate && *rate >= 0) {
                continue;
            }
            label = c(locale, row.en, row.ar);
        } else {
            label = c(locale, row.en, row.ar);
        }
        const std::optional<double> number = v3NumberOf(record.if_contains(row.key));
        QString value = QStringLiteral("—");
        if (number) {
            value = (row.currency ? c(locale, u"AED ", u"درهم ") : QString()) + v3FinancialNumber(locale, *number);
        }
        // The label, then the amount in bold.
        VirtualCardLine line;
        line.label = label;
        line.text = value;
        line.strong = true;
        line.titleValue = true;
        card.lines.push_back(std::move(line));
    }
    // Depends on the scope alone, so the note appears in any category and even when no amount was
    // shown. Placed after the amounts, it qualifies the lines above it.
    if (scope == QLatin1String("whole_agreement_not_building_allocation")) {
        card.lines.push_back({c(locale, u"This agreement covers multiple components; a building-specific amount is not available.",
                                u"تشمل هذه الاتفاقية عدة بنود؛ ولا تتوفر قيمة مخصصة لهذا المبنى."),
                              {}, 3});
    }
    if (record.contains("year")) {
        card.lines.push_back({c(locale, u"Year", u"السنة") + QStringLiteral(": ") +
                              v3Value(locale, v3NumberOf(record.if_contains("year")))});
    }
    // Runs last because it borrows from the finished lines. An undated record with a sale price
    // gets a title such as "Sale price: AED 900,000", and the line itself stays on the card. A
    // line without a label gives its text alone, and a card without lines gets a dash.
    if (card.title.isEmpty()) {
        const VirtualCardLine* first = card.lines.empty() ? nullptr : &card.lines.front();
        card.title = first == nullptr ? QStringLiteral("—")
                     : first->label.isEmpty() ? first->text
                                              : first->label + QStringLiteral(": ") + first->text;
    }
    return card;
}

}  // namespace v3_publication
