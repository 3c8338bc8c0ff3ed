// The second-generation intelligence screens' words.
#include "models/intelligence/intelligence_v2_copy.h"

#include <cmath>

// No value, NaN and both infinities give the same "Unavailable" text, without the suffix.
QString v2Value(const QLocale& locale, std::optional<double> value, int decimals, const QString& suffix) {
    if (!value || !std::isfinite(*value)) {
        return v3Copy(locale, u"Unavailable", u"غير متوفر");
    }
    double shown = *value;
    // Anything under half a unit of the last shown digit would print as zero, and a negative one
    // with a stray minus. With one decimal the limit is 0.05, so -0.04 prints "0.0" while -0.06
    // stays "-0.1". A negative count of decimals is treated as 0.
    if (std::abs(shown) < 0.5 * std::pow(10.0, -std::max(decimals, 0))) {
        shown = 0;  // no "-0.0"
    }
    // A fresh locale is built from language and territory, so number options set on the passed
    // one, such as omitted group separators, do not carry over.
    QString text = QLocale(locale.language(), locale.territory()).toString(shown, 'f', std::max(decimals, 0));
    if (!suffix.isEmpty()) {
        text += QLatin1Char(' ') + suffix;
    }
    return text;
}

QString v2DateLabel(const QLocale& locale, const std::optional<dart::DartDateTime>& date) {
    return v3DateLabel(locale, date);
}

// There is no default case, so compilers can warn when a new signal lacks a text. The empty result
// after the switch serves only values outside the enumerators.
QString v2SignalLabel(const QLocale& locale, IntelligenceV2Signal signal) {
    switch (signal) {
        case IntelligenceV2Signal::rising:
            return v3Copy(locale, u"Rising", u"ارتفاع");
        case IntelligenceV2Signal::falling:
            return v3Copy(locale, u"Falling", u"انخفاض");
        case IntelligenceV2Signal::stable:
            return v3Copy(locale, u"Stable", u"مستقر");
        case IntelligenceV2Signal::unavailable:
            return v3Copy(locale, u"Change unavailable", u"التغير غير متوفر");
    }
    return {};
}

// Unavailable leaves the switch and shares the dash with any value outside the enumerators.
QString v2SignalIcon(IntelligenceV2Signal signal) {
    switch (signal) {
        case IntelligenceV2Signal::rising:
            return QStringLiteral("trending_up");
        case IntelligenceV2Signal::falling:
            return QStringLiteral("trending_down");
        case IntelligenceV2Signal::stable:
            return QStringLiteral("trending_flat");
        case IntelligenceV2Signal::unavailable:
            break;
    }
    return QStringLiteral("remove");
}

// The leading FF makes the fixed colours opaque, and the dark theme gets the lighter shade of each
// pair.
std::uint32_t v2SignalColor(IntelligenceV2Signal signal, bool dark, std::uint32_t neutral) {
    switch (signal) {
        case IntelligenceV2Signal::rising:
            return dark ? 0xFF73BAFFu : 0xFF1767ADu;
        case IntelligenceV2Signal::falling:
            return dark ? 0xFFFFC36Du : 0xFF945400u;
        case IntelligenceV2Signal::stable:
        case IntelligenceV2Signal::unavailable:
            return neutral;
    }
    return neutral;
}

// locationKind() puts the record's own coordinates first, so a record that has them is labelled
// "API location" even after a project or area match was attached.
QString v2LocationLabel(const QLocale& locale, const IntelligenceV2Entity& entity) {
    switch (entity.locationKind()) {
        case IntelligenceV2LocationKind::api:
            return v3Copy(locale, u"API location", u"موقع من API");
        case IntelligenceV2LocationKind::project:
            return v3Copy(locale, u"Matched project location", u"موقع المشروع المطابق");
        case IntelligenceV2LocationKind::area:
            return v3Copy(locale, u"Area overview · approximate", u"نظرة على المنطقة · موقع تقريبي");
        case IntelligenceV2LocationKind::unavailable:
            return v3Copy(locale, u"Location not provided", u"الموقع غير متوفر");
    }
    return {};
}

// These are the translated names for display; v2LayerName gives the fixed ones that go into record
// keys.
QString v2LayerLabel(const QLocale& locale, IntelligenceV2Layer layer) {
    switch (layer) {
        case IntelligenceV2Layer::buildings:
            return v3Copy(locale, u"Buildings", u"المباني");
        case IntelligenceV2Layer::areas:
            return v3Copy(locale, u"Areas", u"المناطق");
        case IntelligenceV2Layer::transactions:
            return v3Copy(locale, u"Transactions", u"المعاملات");
        case IntelligenceV2Layer::projects:
            return v3Copy(locale, u"Projects", u"المشاريع");
        case IntelligenceV2Layer::market:
            return v3Copy(locale, u"Market", u"السوق");
    }
    return {};
}
