// The stateless rules of the intelligence workspace's screens.
#include "services/intelligence/intelligence_v3_workspace_rules.h"

#include "models/intelligence/intelligence_v3_copy.h"
#include "models/intelligence/intelligence_v3_metric_display.h"
#include "models/intelligence/intelligence_v3_publication.h"
#include "networks/intelligence/intelligence_settings.h"
#include "utils/maps_media.h"

#include <QUrl>

#include <boost/json/value.hpp>

#include <algorithm>
#include <cmath>

namespace {

QString v3WorkspaceCount(const QLocale& locale, std::size_t n) {
    return v3Value(locale, static_cast<double>(n));
}

}  // namespace

// ---- Layout ----

std::optional<double> v3SidePanelWidth(double requested, double windowWidth) {
    if (windowWidth < v3_workspace::kWideWindow) {
        return std::nullopt;
    }
    const double upper = std::min(v3_workspace::kPanelMax, windowWidth / 2);
    return std::clamp(requested, std::min(v3_workspace::kPanelMin, upper), upper);
}

double v3DraggedCatalogWidth(double width, double dx, bool rightToLeft) {
    return std::clamp(rightToLeft ? width + dx : width - dx, v3_workspace::kPanelMin, v3_workspace::kPanelMax);
}

int v3CatalogColumns(IntelligenceV3View view, double width, double textScale) {
    if (view != IntelligenceV3View::grid) {
        return 1;
    }
    const double cell = textScale > 1.4 ? 380 : 300;
    const double columns = std::floor(std::max(0.0, width) / cell);
    return static_cast<int>(std::clamp(columns, 1.0, 4.0));
}

int v3CatalogRows(int v3WorkspaceCount, int columns) {
    if (v3WorkspaceCount <= 0 || columns <= 0) {
        return 0;
    }
    return (v3WorkspaceCount + columns - 1) / columns;
}

double v3BottomNavEndInset(IntelligenceV3View view, double windowWidth, double requestedPanelWidth) {
    const std::optional<double> panel = v3SidePanelWidth(requestedPanelWidth, windowWidth);
    return view == IntelligenceV3View::map && panel ? *panel + v3_workspace::kDividerWidth : 0;
}

bool v3HeaderCompact(bool searchOpen, double availableWidth) {
    return !searchOpen && availableWidth < 330;
}

double v3MapControlsBottomMargin(double availableHeight, double navigationClearance) {
    return std::min(navigationClearance + 12, std::max(12.0, availableHeight - 76));
}

double v3AttributionLift(double navigationClearance) {
    return navigationClearance + 4;
}

QMarginsF v3FitPadding(const V3FitMeasure& measure) {
    const double width = measure.view.width();
    const double height = measure.view.height();
    const double side = std::min(0.12 * width, 52.0);
    double top = 24;
    if (!measure.chromeHidden) {
        const double chrome = measure.headerHeight.value_or(v3_workspace::kHeaderFallbackHeight) +
                              measure.statusHeight.value_or(v3_workspace::kStatusFallbackHeight) + 12;
        top = std::min(chrome, 0.65 * height);
    }
    const double bottom = std::min(0.3 * height, measure.navigationClearance + 12);
    return {side, top, side, bottom};
}

// ---- Texts ----

QString v3LocationLabel(const QLocale& locale, const IntelligenceV3Entity& entity) {
    if (entity.layer() == IntelligenceV3Layer::projects && entity.location()) {
        return v3Copy(locale, u"Published project location", u"موقع المشروع المنشور");
    }
    if (entity.locationKind() == IntelligenceV3LocationKind::api) {
        return v3Copy(locale, u"Approved building point", u"نقطة مبنى معتمدة");
    }
    return v3Copy(locale, u"Location not provided", u"الموقع غير متوفر");
}

QString v3SortLabel(const QLocale& locale, IntelligenceV3Sort sort) {
    switch (sort) {
    case IntelligenceV3Sort::name: return v3Copy(locale, u"Name", u"الاسم");
    case IntelligenceV3Sort::priceLow: return v3Copy(locale, u"Starting price: low to high", u"سعر البداية: تصاعدي");
    case IntelligenceV3Sort::priceHigh: return v3Copy(locale, u"Starting price: high to low", u"سعر البداية: تنازلي");
    }
    return {};
}

std::vector<IntelligenceV3Sort> v3SortOptions(IntelligenceV3Layer layer) {
    if (layer == IntelligenceV3Layer::projects) {
        return {IntelligenceV3Sort::name, IntelligenceV3Sort::priceLow, IntelligenceV3Sort::priceHigh};
    }
    return {IntelligenceV3Sort::name};
}

QString v3BasemapLabel(const QLocale& locale, V3Basemap basemap) {
    switch (basemap) {
    case V3Basemap::street: return v3Copy(locale, u"Street", u"الشوارع");
    case V3Basemap::dark: return v3Copy(locale, u"Dark", u"داكن");
    case V3Basemap::satellite: return v3Copy(locale, u"Satellite", u"القمر الصناعي");
    }
    return {};
}

QString v3SearchHint(const QLocale& locale, IntelligenceV3Layer layer) {
    switch (layer) {
    case IntelligenceV3Layer::projects: return v3Copy(locale, u"Search projects", u"ابحث عن مشروع");
    case IntelligenceV3Layer::all:
        return v3Copy(locale, u"Search projects, buildings, areas", u"ابحث عن المشاريع والمباني والمناطق");
    case IntelligenceV3Layer::buildings: return v3Copy(locale, u"Search buildings", u"ابحث عن مبنى");
    default: return v3Copy(locale, u"Search official areas", u"ابحث في المناطق الرسمية");
    }
}

bool v3OffPlanSelected(IntelligenceV3Layer layer, const IntelligenceV3Filters& filters) {
    return layer == IntelligenceV3Layer::projects && filters.ready.has_value() && !*filters.ready;
}

IntelligenceV3Filters v3OffPlanFilters() {
    IntelligenceV3Filters filters;
    filters.ready = false;
    return filters;
}

std::optional<V3WorkspaceKey> v3WorkspaceShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers relevant =
        modifiers & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (key == Qt::Key_F && (relevant == Qt::ControlModifier || relevant == Qt::MetaModifier)) {
        return V3WorkspaceKey::openSearch;
    }
    if (key == Qt::Key_Escape && relevant == Qt::NoModifier) {
        return V3WorkspaceKey::escape;
    }
    return std::nullopt;
}

// ---- Loading strip ----

V3Strip v3StatusStrip(const QLocale& locale, const V3StripInput& in) {
    V3Strip strip;
    const bool incomplete = !in.loading && in.hasBatch && !in.complete && in.view != IntelligenceV3View::map;
    strip.warning = in.loadError || in.partialError || incomplete;
    if (!in.loading && !strip.warning && in.items == 0) {
        return strip;  // empty: takes no space
    }
    const QString n = v3WorkspaceCount(locale, in.items);
    const QString t = in.total ? v3Value(locale, static_cast<double>(*in.total)) : QString();
    if (in.loading && in.refreshing) {
        strip.message = v3Copy(locale, u"Checking for updates · ", u"جارٍ البحث عن تحديثات · ") + n +
                        v3Copy(locale, u" available", u" متوفر");
    } else if (in.loading && !in.total && in.items == 0) {
        strip.message = v3Copy(locale, u"Loading map locations…", u"جارٍ تحميل مواقع الخريطة…");
    } else if (in.loading && !in.total) {
        strip.message = n + v3Copy(locale, u" profiles loaded", u" ملف محمل");
    } else if (in.loading) {
        strip.message = n + v3Copy(locale, u" of ", u" من ") + t + v3Copy(locale, u" profiles", u" ملف");
    } else if (strip.warning) {
        strip.message = n + v3Copy(locale, u" profiles available · some data could not load",
                                   u" ملف متوفر · تعذر تحميل بعض البيانات");
    } else if (in.view != IntelligenceV3View::map || !in.total) {
        strip.message = n + v3Copy(locale, u" profiles ready to explore", u" ملف جاهز للاستكشاف");
    } else {
        strip.message =
            n + v3Copy(locale, u" mapped · ", u" موقع · ") + t + v3Copy(locale, u" searchable profiles", u" ملف قابل للبحث");
    }
    strip.summaryShown = in.view == IntelligenceV3View::map && in.insightOn;
    if (in.loading || strip.warning || in.view != IntelligenceV3View::map) {
        strip.kind = V3Strip::Kind::full;
        strip.icon = strip.warning ? V3Strip::Icon::info : in.loading ? V3Strip::Icon::sync : V3Strip::Icon::check;
        strip.liveRegion = in.loading || strip.warning;
        strip.retryShown = strip.warning;
        strip.retryEnabled = strip.warning && !in.loading;
        strip.progressShown = in.loading;
        if (in.loading && in.total && *in.total >= 1) {
            strip.progress = std::clamp(static_cast<double>(in.items) / static_cast<double>(*in.total), 0.0, 1.0);
        }
    } else {
        strip.kind = V3Strip::Kind::summaryOnly;
        strip.message.clear();
    }
    return strip;
}

// ---- Market insights ----

QString v3InsightLabel(const QLocale& locale, IntelligenceV3Insight mode) {
    switch (mode) {
    case IntelligenceV3Insight::off: return v3Copy(locale, u"Building pins", u"دبابيس المباني");
    case IntelligenceV3Insight::rentalYield: return v3Copy(locale, u"Rental yield", u"العائد الإيجاري");
    case IntelligenceV3Insight::growth: return v3Copy(locale, u"Price growth · 1 year", u"نمو السعر · سنة");
    case IntelligenceV3Insight::activity: return v3Copy(locale, u"Area sales activity", u"نشاط مبيعات المناطق");
    }
    return {};
}

QString v3InsightBuildingCount(const QLocale& locale, std::size_t n) {
    if (locale.language() == QLocale::Arabic) {
        return QStringLiteral("عدد المباني: ") + v3WorkspaceCount(locale, n);
    }
    return QString::number(n) + (n == 1 ? QStringLiteral(" building") : QStringLiteral(" buildings"));
}

QString v3InsightValueText(const QLocale& locale, double value) {
    double rounded = std::round(value * 10) / 10;
    if (rounded == 0) {
        rounded = 0;  // −0.04 shows "0%", never "-0%"
    }
    return v3FinancialNumber(locale, rounded) + u'%';
}

V3InsightTone v3InsightTone(double value) {
    if (value >= 0) {
        return {v3_insight_colors::kPositive, v3_insight_colors::kPositiveFill, true};
    }
    return {v3_insight_colors::kNegative, v3_insight_colors::kNegativeFill, false};
}

QString v3InsightBadgeWord(const QLocale& locale, IntelligenceV3Insight mode) {
    return mode == IntelligenceV3Insight::growth ? v3Copy(locale, u"GROWTH", u"نمو") : v3Copy(locale, u"YIELD", u"عائد");
}

V3ActivityBand v3ActivityBand(const QString& band) {
    if (band == QLatin1String("top10")) {
        return {v3_insight_colors::kTop10, 45};
    }
    if (band == QLatin1String("average")) {
        return {v3_insight_colors::kAverage, 34};
    }
    return {v3_insight_colors::kOther, 34};
}

std::optional<QString> v3InsightSummaryLine(const QLocale& locale, const IntelligenceV3MapInsights& insights) {
    const IntelligenceV3Insight mode = insights.mode();
    if (mode == IntelligenceV3Insight::off) {
        return std::nullopt;
    }
    if (insights.loading()) {
        return v3Copy(locale, u"Loading market data…", u"جارٍ تحميل بيانات السوق…");
    }
    const std::size_t values = insights.values().size();
    if (insights.error()) {
        return values > 0 ? v3Copy(locale, u"Some data unavailable · view options", u"بعض البيانات غير متوفرة · عرض الخيارات")
                          : v3Copy(locale, u"Temporarily unavailable · view options", u"غير متوفر مؤقتاً · عرض الخيارات");
    }
    if (mode == IntelligenceV3Insight::activity) {
        const auto& activity = insights.activity();
        if (!activity || !activity->verified()) {
            return v3Copy(locale, u"Area sales data is not available yet", u"بيانات مبيعات المناطق غير متوفرة بعد");
        }
        QString line = activity->isLastAvailable() ? v3Copy(locale, u"Latest available · ", u"آخر المتوفر · ") : QString();
        line += v3DateLabel(locale, v3Date(activity->date())) + QStringLiteral(" · ") +
                v3WorkspaceCount(locale, activity->features().size()) + u' ' +
                v3Copy(locale, u"approximate circles", u"دائرة تقريبية");
        return line;
    }
    if (locale.language() == QLocale::Arabic) {
        return QStringLiteral("المباني المعروضة: ") + v3WorkspaceCount(locale, values) + QStringLiteral(" · تغيير المخطط");
    }
    return v3InsightBuildingCount(locale, values) + QStringLiteral(" shown · change layout");
}

QString v3InsightShowingLine(const QLocale& locale, const IntelligenceV3MapInsights& insights) {
    if (insights.loading()) {
        return v3Copy(locale, u"Loading nearby buildings…", u"جارٍ تحميل المباني القريبة…");
    }
    const std::size_t values = insights.values().size();
    const std::size_t nearby = insights.nearby().size();
    if (locale.language() == QLocale::Arabic) {
        return QStringLiteral("المباني المعروضة: ") + v3WorkspaceCount(locale, values) + QStringLiteral(" · تم فحص ") +
               v3WorkspaceCount(locale, nearby) + QStringLiteral(" مبنى قريب");
    }
    return QStringLiteral("Showing ") + v3InsightBuildingCount(locale, values) + QStringLiteral(" · ") +
           QString::number(nearby) + QStringLiteral(" nearby checked");
}

std::optional<QString> v3InsightEmptyLine(const QLocale& locale, const IntelligenceV3MapInsights& insights) {
    const IntelligenceV3Insight mode = insights.mode();
    if (insights.loading() || insights.error() ||
        (mode != IntelligenceV3Insight::rentalYield && mode != IntelligenceV3Insight::growth) ||
        !insights.values().empty()) {
        return std::nullopt;
    }
    if (!insights.nearby().empty()) {
        return v3Copy(locale,
                      u"No figures are available for nearby buildings. Explore another area or try a different market layer.",
                      u"لا تتوفر أرقام للمباني القريبة. استكشف منطقة أخرى أو جرّب طبقة سوق مختلفة.");
    }
    return v3Copy(locale, u"Move the map to an area with buildings to explore market data.",
                  u"حرّك الخريطة إلى منطقة تضم مباني لاستكشاف بيانات السوق.");
}

std::optional<V3InsightErrorCard> v3InsightErrorCard(const QLocale& locale, const IntelligenceV3MapInsights& insights) {
    if (!insights.error()) {
        return std::nullopt;
    }
    const QString retryText = v3Copy(locale, u"Please try again to load the remaining building data.",
                                     u"يرجى المحاولة مجدداً لتحميل بيانات المباني المتبقية.");
    if (*insights.error() == QLatin1String(v3_insight_texts::kActivityError)) {
        return V3InsightErrorCard{
            v3Copy(locale, u"Area sales unavailable", u"مبيعات المناطق غير متوفرة"),
            v3Copy(locale, u"Area sales data is temporarily unavailable. Please try again later.",
                   u"بيانات مبيعات المناطق غير متوفرة مؤقتاً. يرجى المحاولة لاحقاً."),
            true};
    }
    if (!insights.values().empty()) {
        return V3InsightErrorCard{v3Copy(locale, u"Some data couldn’t be loaded", u"تعذر تحميل بعض البيانات"), retryText,
                                  false};
    }
    return V3InsightErrorCard{v3Copy(locale, u"Couldn’t load market data", u"تعذر تحميل بيانات السوق"), retryText, false};
}

std::vector<V3ActivityCircle> v3ActivityCircles(const QLocale& locale, const IntelligenceV3MapInsights& insights,
                                                const LatLngBounds& bounds) {
    std::vector<V3ActivityCircle> circles;
    const auto& activity = insights.activity();
    if (!insights.allowed() || insights.mode() != IntelligenceV3Insight::activity || !activity) {
        return circles;
    }
    return v3ActivityCircles(locale, activity->features(), bounds);
}

std::vector<V3ActivityCircle> v3ActivityCircles(const QLocale& locale, const std::vector<boost::json::object>& features,
                                                const LatLngBounds& bounds) {
    std::vector<V3ActivityCircle> circles;
    for (const boost::json::object& feature : features) {
        const auto point = v3Location(feature);
        if (!point || !bounds.contains(*point)) {
            continue;
        }
        const boost::json::value* properties = feature.if_contains("properties");
        const boost::json::object empty;
        const boost::json::object& props = properties != nullptr && properties->is_object() ? properties->get_object() : empty;
        boost::json::object record;
        if (const boost::json::value* id = props.if_contains("canonicalAreaId")) {
            record["id"] = *id;
        }
        if (const boost::json::value* name = props.if_contains("nameEn")) {
            record["officialName"] = *name;
        }
        IntelligenceV3EntityPtr area = makeV3Entity(std::move(record), IntelligenceV3Layer::areas);
        V3ActivityCircle circle;
        circle.point = *point;
        circle.band = v3ActivityBand(v3Text(props, {"activityBand"}));
        circle.count = v3Value(locale, v3Number(props, {"dailySalesCount"}));
        circle.title = area->title();
        circle.tooltip = circle.title + QStringLiteral(" · ") + v3Text(props, {"dailySalesDate"}) + QStringLiteral(" · ") +
                         v3Copy(locale, u"approximate area anchor", u"نقطة منطقة تقريبية");
        circle.entity = std::move(area);
        circles.push_back(std::move(circle));
    }
    return circles;
}

std::vector<V3InsightBadge> v3InsightBadges(const QLocale& locale, const IntelligenceV3MapInsights& insights,
                                            const LatLngBounds& bounds) {
    std::vector<V3InsightBadge> badges;
    if (!insights.allowed()) {
        return badges;
    }
    return v3InsightBadges(locale, insights.mode(), insights.values(), bounds);
}

std::vector<V3InsightBadge> v3InsightBadges(const QLocale& locale, IntelligenceV3Insight mode,
                                            const std::vector<IntelligenceV3MapValue>& values, const LatLngBounds& bounds) {
    std::vector<V3InsightBadge> badges;
    if (mode != IntelligenceV3Insight::rentalYield && mode != IntelligenceV3Insight::growth) {
        return badges;
    }
    for (const IntelligenceV3MapValue& value : values) {
        if (!value.entity) {
            continue;
        }
        const auto point = value.entity->location();
        if (!point || !bounds.contains(*point)) {
            continue;
        }
        V3InsightBadge badge;
        badge.point = *point;
        badge.tone = v3InsightTone(value.figure);
        badge.text = v3InsightValueText(locale, value.figure);
        badge.word = v3InsightBadgeWord(locale, mode);
        const QString asOf = v3DateLabel(locale, value.publication ? value.publication->asOf() : std::nullopt);
        badge.tooltip = QStringList{value.entity->title(), v3InsightLabel(locale, mode), badge.text,
                                    v3LayoutTitle(locale, value.row), v3LayoutSize(locale, value.row), asOf}
                            .join(QStringLiteral(" · "));
        badge.key = QStringLiteral("v3-market-badge:") + v3CanonicalId(*value.entity);
        badge.entity = value.entity;
        badges.push_back(std::move(badge));
    }
    return badges;
}

// ---- Public project links ----

std::optional<QString> v3PublicProjectUri(const boost::json::value* value) {
    return v3PublicProjectUri(value, maps_media::publicMapsHost(), intelligence_settings::baseUrl().value_or(QString()));
}

std::optional<QString> v3PublicProjectUri(const boost::json::value* value, const QString& mapsHost,
                                          const QString& intelligenceBase) {
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(value->get_string().data(), static_cast<qsizetype>(value->get_string().size()))
                             .trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid() || !parsed.userInfo().isEmpty()) {
        return std::nullopt;
    }
    // The ".." check reads the path as written: resolving would fold the segment away.
    const QStringList segments = parsed.path(QUrl::FullyDecoded).split(u'/');
    if (segments.contains(QStringLiteral(".."))) {
        return std::nullopt;
    }
    const QUrl mapsOrigin(maps_media::originFor(mapsHost));
    const QUrl url = parsed.scheme().isEmpty() && parsed.host().isEmpty() ? mapsOrigin.resolved(parsed) : parsed;
    const auto sameOrigin = [&url](const QUrl& origin) {
        return origin.isValid() && !origin.host().isEmpty() && url.scheme() == origin.scheme() &&
               url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 && url.port() == origin.port();
    };
    const QUrl intelligenceOrigin(intelligenceBase);
    if (!sameOrigin(mapsOrigin) && !sameOrigin(intelligenceOrigin)) {
        return std::nullopt;
    }
    // Secure scheme only: https, or http to a loopback stand-in whose origin is http itself.
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        return std::nullopt;
    }
    return url.toString();
}
