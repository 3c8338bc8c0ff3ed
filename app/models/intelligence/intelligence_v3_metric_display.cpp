// The intelligence metric catalogue and layout names.
#include "models/intelligence/intelligence_v3_metric_display.h"

#include "models/intelligence/intelligence_v3_copy.h"

#include <QRegularExpression>

#include <utility>

// Holds the fixed table of metrics and turns a publication row into display text. An entry names a
// value path, a count path and a minimum; value() hands these to the publication, and formatted()
// turns a refusal into a dash. The layout helpers work from the text of the row's layout key
// alone, finding type, bedrooms and size by pattern. The table is built on first use and then
// shared by reference.
const std::array<V3MetricDisplay, 10>& v3Metrics() {
    // Entries are filled by position, so the struct's field order is part of this table. The size
    // is fixed in the type: with fewer rows than 10 the rest would be zeroed, and value() would
    // read a null path.
    static const std::array<V3MetricDisplay, 10> metrics = {{
        {u"Median sale price", u"وسيط سعر البيع", "sales.medianPriceAED", "sales.count", "sales", 5, false},
        {u"Average price / sq ft", u"متوسط السعر / قدم²", "sales.averagePricePerSqftAED", "sales.pricePerSqftCount",
         "sales", 1, false},
        {u"Annual rent", u"الإيجار السنوي", "rentals.all.medianAnnualRentAED", "rentals.all.count", "rent", 5, false},
        {u"New contract rent", u"إيجار العقد الجديد", "rentals.new.medianAnnualRentAED", "rentals.new.count", "rent", 5,
         false},
        {u"Renewal rent", u"إيجار التجديد", "rentals.renewal.medianAnnualRentAED", "rentals.renewal.count", "rent", 5,
         false},
        {u"Gross rental yield", u"العائد الإيجاري الإجمالي", "grossYield", "sales.count", "returns", 1, true},
        {u"Yield after service charges", u"العائد بعد رسوم الخدمات", "serviceCharges.yieldAfterChargePct",
         "serviceCharges.count", "returns", 1, true},
        {u"Price growth · 1 year", u"نمو السعر · سنة", "returns.appreciationPct.1y", "returns.appreciationCounts.1y",
         "returns", 1, true},
        {u"Price growth · 3 years", u"نمو السعر · ٣ سنوات", "returns.appreciationPct.3y", "returns.appreciationCounts.3y",
         "returns", 1, true},
        {u"Price growth · 5 years", u"نمو السعر · ٥ سنوات", "returns.appreciationPct.5y", "returns.appreciationCounts.5y",
         "returns", 1, true},
    }};
    return metrics;
}

QString V3MetricDisplay::label(const QLocale& locale) const {
    return v3Copy(locale, english, arabic);
}

std::optional<double> V3MetricDisplay::value(const IntelligenceV3Publication& publication,
                                             const boost::json::object& row) const {
    // "grossYield" is a marker, not a path: the publication applies its own rule, so this entry's
    // countPath and minimum are not passed on. The string_view makes this a comparison of
    // characters; two plain pointers would compare addresses.
    if (std::string_view(path) == "grossYield") {
        return publication.grossYield(row);
    }
    return publication.metric(row, path, countPath, minimum);
}

QString V3MetricDisplay::formatted(const QLocale& locale, const IntelligenceV3Publication& publication,
                                   const boost::json::object& row) const {
    const std::optional<double> number = value(publication, row);
    // Leaving here keeps the percent sign off a refused figure. An accepted 6.254 in a percent
    // entry becomes "6.25%".
    if (!number) {
        return QStringLiteral("—");
    }
    return v3FinancialNumber(locale, *number) + (percent ? QStringLiteral("%") : QString());
}

namespace {

// "key" wins over "layoutKey" when both hold text. A row with neither gives an empty key, which
// leads to the generic title and size below.
QString layoutKey(const boost::json::object& row) {
    return v3Text(row, {"key", "layoutKey"});
}

}  // namespace

QString v3LayoutTitle(const QLocale& locale, const boost::json::object& row) {
    const QString lower = layoutKey(row).toLower();
    static const std::array<std::pair<const char*, std::pair<const char16_t*, const char16_t*>>, 6> kTypes = {{
        {"apartment", {u"Apartment", u"شقة"}},
        {"villa", {u"Villa", u"فيلا"}},
        {"townhouse", {u"Townhouse", u"تاون هاوس"}},
        {"office", {u"Office", u"مكتب"}},
        {"shop", {u"Shop", u"متجر"}},
        {"land", {u"Land", u"أرض"}},
    }};
    std::pair<const char16_t*, const char16_t*> type{u"Property layout", u"مخطط العقار"};
    // A part between bars must equal a type name whole, and the first part that does decides. The
    // key "villa|3br" gives Villa here and "Villa · 3 bedrooms" at the end; with no known part the
    // generic name stays.
    for (const QString& token : lower.split(QLatin1Char('|'))) {
        const auto found = std::find_if(kTypes.begin(), kTypes.end(),
                                        [&token](const auto& entry) { return token == QLatin1String(entry.first); });
        if (found != kTypes.end()) {
            type = found->second;
            break;
        }
    }
    const QString english = QString::fromUtf16(type.first);
    const QString arabicLabel = QString::fromUtf16(type.second);
    // Looked for anywhere in the key and before the bedroom pattern, so a key with both "studio"
    // and "0br" is titled as a studio.
    if (lower.contains(QLatin1String("studio"))) {
        return v3Copy(locale, QString(QStringLiteral("Studio ") + english), QString(arabicLabel + QString::fromUtf8(" استوديو")));
    }
    // Matches digits directly before "br" at any place in the key. The search runs on the
    // lower-cased key, so "2BR" is found as well.
    static const QRegularExpression bedrooms(QStringLiteral("(\\d+)br"));
    const QRegularExpressionMatch match = bedrooms.match(lower);
    if (!match.hasMatch()) {
        return v3Copy(locale, english, arabicLabel);
    }
    const int count = match.captured(1).toInt();
    const QString dot = QStringLiteral(" · ");
    return v3Copy(locale,
                  QString(english + dot + QString::number(count) + (count == 1 ? QStringLiteral(" bedroom") : QStringLiteral(" bedrooms"))),
                  QString(arabicLabel + dot + v3Value(locale, count) + QString::fromUtf8(" غرف نوم")));
}

QString v3LayoutSize(const QLocale& locale, const boost::json::object& row) {
    const QString key = layoutKey(row);
    // Both patterns run on the key in its own case, unlike the title. "750-1000-sqft" matches the
    // band and gives "750–1,000 sq ft"; "under-500-sqft" has a single number, so only the second
    // pattern takes it.
    static const QRegularExpression band(QStringLiteral("(\\d+)-(\\d+)-sqft"));
    static const QRegularExpression under(QStringLiteral("under-(\\d+)-sqft"));
    if (const QRegularExpressionMatch match = band.match(key); match.hasMatch()) {
        return v3Value(locale, match.captured(1).toDouble()) + QChar(0x2013) + v3Value(locale, match.captured(2).toDouble()) +
               QLatin1Char(' ') + v3Copy(locale, u"sq ft", u"قدم²");
    }
    if (const QRegularExpressionMatch match = under.match(key); match.hasMatch()) {
        const QString n = v3Value(locale, match.captured(1).toDouble());
        return v3Copy(locale, QString(QStringLiteral("Under ") + n + QStringLiteral(" sq ft")),
                      QString(QString::fromUtf8("أقل من ") + n + QString::fromUtf8(" قدم²")));
    }
    return v3Copy(locale, u"Comparable property layout", u"مخطط عقار مماثل");
}

QString v3LayoutLabel(const QLocale& locale, const boost::json::object& row) {
    return v3LayoutTitle(locale, row) + QStringLiteral(" · ") + v3LayoutSize(locale, row);
}
