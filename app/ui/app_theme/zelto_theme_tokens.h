// The app's own colour tokens, from which its palette is derived; one set per brightness.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QLinearGradient;
class QRectF;

// A linear gradient in unit coordinates of the box it fills ((0,0) top left, (1,1) bottom right).
struct GradientSpec {
    QPointF begin{0.0, 0.0};
    QPointF end{1.0, 1.0};
    QList<QColor> colors;
    QList<double> stops;  // empty: evenly spaced

    [[nodiscard]] QLinearGradient toGradient(const QRectF& box) const;
    // The stops as drawn: the given ones, or evenly spaced over the colours.
    [[nodiscard]] QList<double> resolvedStops() const;
    // Colours, stops and end points interpolated; gradients of different lengths switch at t = 0.5.
    [[nodiscard]] GradientSpec lerp(const GradientSpec& other, double t) const;
    friend bool operator==(const GradientSpec&, const GradientSpec&) = default;
};

struct ZeltoThemeTokens {
    QColor background;
    QColor surface;        // tint of standard and raised panels
    QColor surfaceInset;   // tint of inset panels
    QColor textSecondary;
    QColor textTertiary;
    QColor border;
    QColor success;
    QColor warning;
    QColor info;
    GradientSpec brandGradient;
    GradientSpec backgroundGradient;

    [[nodiscard]] static const ZeltoThemeTokens& light();
    [[nodiscard]] static const ZeltoThemeTokens& dark();
    [[nodiscard]] static const ZeltoThemeTokens& forBrightness(bool dark) { return dark ? ZeltoThemeTokens::dark() : light(); }
    // The tokens of a brightness for the script the language is written in. Almarai, the face of the
    // right-to-left languages, draws its regular strokes thinner than a pixel at the sizes secondary text
    // takes, so they are seen paler than their ink (Inter's nearly reach it): the secondary greys of those
    // languages stand further from the background (darker in light mode; in dark mode the tertiary one is
    // the secondary one), seen at the contrast the Latin ones are.
    [[nodiscard]] static ZeltoThemeTokens forScript(bool dark, bool rightToLeft);

    [[nodiscard]] ZeltoThemeTokens lerp(const ZeltoThemeTokens* other, double t) const;
    friend bool operator==(const ZeltoThemeTokens&, const ZeltoThemeTokens&) = default;
};
