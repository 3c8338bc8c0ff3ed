// The second-generation workspace's window-free rules.
#include "services/intelligence/intelligence_v2_workspace_rules.h"

#include <algorithm>
#include <cmath>

// Pure functions turn facts passed in by the caller into a choice, a size or a localized text;
// none keeps state between calls. The sheet functions connect through their arguments: the answer
// of v2SmallSheet selects the extents and the fallback fraction, and that fraction becomes the
// bottom margin of v2FitPadding on a compact map. Widths are compared so that a value equal to a
// limit belongs to the wider case.
V2Layout v2Layout(IntelligenceV2View view, double width) {
    if (view != IntelligenceV2View::map) {
        return V2Layout::fullCatalogue;
    }
    return width < v3_workspace::kWideWindow ? V2Layout::compactMap : V2Layout::wideMap;
}

bool v2CompactPage(double windowWidth) {
    return windowWidth < v2_workspace::kCompactPage;
}

V2HeaderLook v2HeaderLook(double blockWidth, double textScale) {
    // The two tests are independent: a 400 px block at text scale 1.7 keeps the 50 px controls but
    // loses its title.
    return V2HeaderLook{blockWidth >= 380 ? 50.0 : 48.0, !(blockWidth < 440 && textScale >= 1.7)};
}

V2Escape v2EscapeAction(bool searchFocused, bool chromeHidden) {
    // One step per call: with a focused search over hidden chrome, three calls blur, show the
    // chrome, then close, provided the caller carries out each answer.
    if (searchFocused) {
        return V2Escape::blurSearch;
    }
    return chromeHidden ? V2Escape::showChrome : V2Escape::closeRoute;
}

bool v2SmallSheet(double windowWidth, double textScale) {
    return windowWidth < 360 || textScale >= 1.5;
}

V2SheetExtents v2SheetExtents(bool small) {
    return small ? V2SheetExtents{0.24, 0.22, v2_workspace::kSheetMax}
                 : V2SheetExtents{0.15, 0.13, v2_workspace::kSheetMax};
}

double v2SheetFraction(std::optional<double> reported, bool small) {
    // The fallbacks equal the initial extents in v2SheetExtents; change both together, or the
    // camera fit assumes a sheet height the sheet does not start with.
    return reported ? *reported : (small ? 0.24 : 0.15);
}

bool v2HeaderShown(bool chromeHidden, std::optional<double> sheetExtent) {
    // An extent of exactly 0.35 still shows the header, and without a reported extent only
    // chromeHidden decides.
    return !chromeHidden && !(sheetExtent && *sheetExtent > v2_workspace::kSheetHidesHeader);
}

QMarginsF v2FitPadding(QSizeF view, bool chromeHidden, bool compactMap, double sheetFraction) {
    const double w = view.width();
    const double h = view.height();
    const double side = std::min(0.12 * w, 52.0);
    const double top = chromeHidden ? 24.0 : std::min(0.32 * h, 245.0);
    const double s = compactMap ? sheetFraction : 0.0;
    // The cap keeps a tall sheet from using up the map: in a 400 x 800 view, fraction 0.15 gives
    // 120 + 28 = 148, while 0.5 would give 428 and is cut to 240.
    const double bottom = std::min(0.3 * h, h * s + 28.0);
    return QMarginsF(side, top, side, bottom);
}

double v2ZoomStep(double zoom, double step) {
    return std::clamp(zoom + step, v3_workspace::kMinZoom, v3_workspace::kMaxZoom);
}

bool v2AutoFitAllowed(const V2AutoFitFacts& facts) {
    if (!facts.mapReady || !facts.mapView || !facts.allowed || facts.locked) {
        return false;
    }
    // After a first fit, another is allowed only when loading has ended and the batch count
    // differs from the fitted one: 120 fitted and 150 now passes, 120 and 120 does not.
    if (facts.done && (facts.loading || (facts.batchCount && *facts.batchCount == facts.fittedCount))) {
        return false;
    }
    return !facts.userMoved && facts.located > 0;
}

V2Strip v2StatusStrip(const QLocale& locale, const V2StripFacts& facts) {
    V2Strip strip;
    strip.problem =
        facts.error || facts.batchFailure || (!facts.loading && facts.hasBatch && !facts.complete);
    if (!facts.loading && !strip.problem && facts.items == 0) {
        return strip;
    }
    strip.shown = true;
    const QString n = v2Value(locale, static_cast<double>(facts.items));
    if (facts.loading) {
        // Loading texts win over the problem text, and locating wins over refreshing.
        if (facts.locating) {
            strip.text = v3Copy(locale, u"Locating ", u"جارٍ تحديد مواقع ") + n +
                         v3Copy(locale, u" records…", u" سجل…");
        } else if (facts.items > 0 && facts.refreshing) {
            strip.text = v3Copy(locale, u"Checking for updates · ", u"جارٍ البحث عن تحديثات · ") + n +
                         v3Copy(locale, u" records loaded", u" سجل محمل");
        } else if (facts.items > 0) {
            strip.text = v3Copy(locale, u"Loading records · ", u"جارٍ تحميل السجلات · تم تحميل ") + n +
                         v3Copy(locale, u" loaded", u"");
        } else {
            strip.text = v3Copy(locale, u"Loading map data…", u"جارٍ تحميل بيانات الخريطة…");
        }
    } else if (strip.problem) {
        strip.text = v3Copy(locale, u"Some data could not be loaded · ",
                            u"تعذر تحميل بعض البيانات · تم الاحتفاظ بـ ") +
                     n + v3Copy(locale, u" records kept", u" سجل");
    } else {
        strip.text = n + v3Copy(locale, u" records loaded", u" سجل محمل");
    }
    strip.buttonTooltip = strip.problem ? v3Copy(locale, u"Retry", u"إعادة المحاولة")
                                        : v3Copy(locale, u"Check for updates", u"البحث عن تحديثات");
    strip.buttonEnabled = !facts.loading;
    return strip;
}

V2TapAction v2TapAction(bool canRead, const IntelligenceV2Entities& records, bool areaOnly, double zoom) {
    if (!canRead) {
        return V2TapAction::nothing;
    }
    if (records.size() == 1) {
        return V2TapAction::openRecord;
    }
    if (records.size() > 1) {
        // Coordinates must match exactly, and one record without a location makes samePlace false.
        const std::optional<LatLng> first = records.front()->location();
        const bool samePlace =
            std::all_of(records.begin(), records.end(), [&first](const IntelligenceV2EntityPtr& r) {
                const std::optional<LatLng> at = r->location();
                return first && at && at->lat == first->lat && at->lng == first->lng;
            });
        // Records at one point would not separate by zooming in, so they are listed at any zoom.
        if (areaOnly || zoom >= v2_workspace::kListZoom || samePlace) {
            return V2TapAction::openList;
        }
    }
    return V2TapAction::fitRecords;
}

QString v2MarkerTooltip(const QLocale& locale, const V2MarkerFacts& marker) {
    // A count of 1 without its record falls back to the counted text.
    const bool single = marker.count == 1 && marker.record;
    const QString first =
        single ? marker.record->title()
               : QString::number(marker.count) + QLatin1Char(' ') + v3Copy(locale, u"records", u"سجل");
    // A name that matches no signal leaves this default in place.
    IntelligenceV2Signal signal = IntelligenceV2Signal::unavailable;
    for (const IntelligenceV2Signal candidate :
         {IntelligenceV2Signal::rising, IntelligenceV2Signal::falling, IntelligenceV2Signal::stable,
          IntelligenceV2Signal::unavailable}) {
        if (v2SignalName(candidate) == marker.signal) {
            signal = candidate;
        }
    }
    const QString second =
        marker.mixed ? v3Copy(locale, u"Mixed movement", u"حركة متنوعة") : v2SignalLabel(locale, signal);
    QString third;
    if (marker.areaOnly) {
        third = v3Copy(locale, u"Area overview · approximate", u"نظرة على المنطقة · موقع تقريبي");
    } else if (single) {
        third = v2LocationLabel(locale, *marker.record);
    }
    return QStringList({first, second, third}).join(QStringLiteral(" · "));
}

QString v2TransactionRange(const QLocale& locale, const std::vector<IntelligenceV2Event>& events) {
    std::optional<double> low;
    std::optional<double> high;
    for (const IntelligenceV2Event& event : events) {
        const std::optional<double> amount = event.amount();
        if (event.label() != QLatin1String("Transaction") || !amount) {
            continue;
        }
        low = low ? std::min(*low, *amount) : *amount;
        high = high ? std::max(*high, *amount) : *amount;
    }
    // Both bounds are set by the same event, so testing one is enough; a single amount appears on
    // both sides of the dash.
    if (!low) {
        return v2Value(locale, std::nullopt);
    }
    return v2Value(locale, low) + QStringLiteral(" – ") + v2Value(locale, high);
}
