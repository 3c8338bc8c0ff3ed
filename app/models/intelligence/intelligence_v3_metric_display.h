// The published metrics the intelligence screens may show, in the order every screen lists them, with
// the rule that decides whether one may be shown, and the names of published property layouts.
#pragma once

#include "models/intelligence/intelligence_v3_publication.h"

#include <QLocale>

#include <array>

struct V3MetricDisplay {
    const char16_t* english;
    const char16_t* arabic;
    const char* path;  // "grossYield": the gross-yield rule
    const char* countPath;
    const char* group;  // "sales", "rent" or "returns"
    int minimum;
    bool percent;

    [[nodiscard]] QString label(const QLocale& locale) const;
    // None when the publication's rules refuse the figure.
    [[nodiscard]] std::optional<double> value(const IntelligenceV3Publication& publication,
                                              const boost::json::object& row) const;
    // "—" when refused; "6.25%" or "1,450,000" otherwise.
    [[nodiscard]] QString formatted(const QLocale& locale, const IntelligenceV3Publication& publication,
                                    const boost::json::object& row) const;
};

[[nodiscard]] const std::array<V3MetricDisplay, 10>& v3Metrics();

// "Apartment · 2 bedrooms", "Studio Apartment", "Property layout".
[[nodiscard]] QString v3LayoutTitle(const QLocale& locale, const boost::json::object& row);
// "750–1,000 sq ft", "Under 500 sq ft", "Comparable property layout".
[[nodiscard]] QString v3LayoutSize(const QLocale& locale, const boost::json::object& row);
[[nodiscard]] QString v3LayoutLabel(const QLocale& locale, const boost::json::object& row);
