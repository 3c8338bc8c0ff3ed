// The contrast check: every text and icon a page draws, against the pixels behind it.
#include "probes/contrast_probe.h"

#include "probes/text_recorder.h"
#include "ui/app_theme/text_contrast.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

namespace contrast_probe {
namespace {

using text_recorder::DrawnText;

// The opacity the kit paints a control that is off with (a virtual card's disabled button).
constexpr double kInactiveOpacity = 0.4;

using text_recorder::coveredAt;
using text_recorder::shownPart;

int channelDistance(QRgb a, const QColor& b) {
    return std::max(
        {std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}

// The most common colour among `pixels`, by buckets of 16 levels a channel; the bucket's mean.
QColor dominant(const QList<QRgb>& pixels) {
    struct Bucket {
        int count = 0;
        qint64 r = 0, g = 0, b = 0;
    };
    QHash<int, Bucket> buckets;
    int bestKey = -1;
    int bestCount = 0;
    for (const QRgb px : pixels) {
        const int key = ((qRed(px) >> 4) << 8) | ((qGreen(px) >> 4) << 4) | (qBlue(px) >> 4);
        Bucket& bucket = buckets[key];
        ++bucket.count;
        bucket.r += qRed(px);
        bucket.g += qGreen(px);
        bucket.b += qBlue(px);
        if (bucket.count > bestCount) {
            bestCount = bucket.count;
            bestKey = key;
        }
    }
    const Bucket& best = buckets[bestKey];
    return QColor(int(best.r / best.count), int(best.g / best.count), int(best.b / best.count));
}

// How far a pixel may stray from the line between a background and an ink and still count as the ink
// blended into it (an antialiased edge, a faint gradient behind).
constexpr int kOffTheBlend = 24;

// The share of a text's or an icon's drawn pixels that must reach the colour it is judged in: its
// strokes' cores. Antialiased edges do not lower it (a stroke a pixel wide or more reaches the ink
// along its middle), but a stroke thinner than a pixel never does and is seen lighter than its ink (a
// thin face at a small size).
constexpr double kStrokeCore = 0.1;
// The icon that is all a control shows (an icon button) is what tells the user the control is there,
// and a text smaller than kSmallText is a shape more than letters: each is seen in the colour most of
// its drawn pixels show. Dots, hairlines and letters a pixel or two across are mostly edge, and read
// paler than their ink.
constexpr double kWholeShape = 0.5;
constexpr double kSmallText = 9.0;

struct Seen {
    QColor color;  // the ink as far as `core` of the drawn pixels reach it, over the background
    // Whether the strokes show at all: their strongest tenth reach half the ink. A text or icon under
    // another drawing (a toast over the header) leaves only a stray pixel or two on the blend.
    bool shown = false;
};

// How `ink` drawn over `background` shows in `samples` (a text's or an icon's box): of the pixels that
// blend the two, the blend reached by the strongest `core` share of them.
Seen seenInk(const QList<QRgb>& samples, const QColor& background, const QColor& ink, double core) {
    const int dr = ink.red() - background.red();
    const int dg = ink.green() - background.green();
    const int db = ink.blue() - background.blue();
    const double length2 = double(dr * dr + dg * dg + db * db);
    if (length2 < 1.0) {
        return {ink, true};
    }
    QList<double> blends;
    for (const QRgb px : samples) {
        const int pr = qRed(px) - background.red();
        const int pg = qGreen(px) - background.green();
        const int pb = qBlue(px) - background.blue();
        const double t = (pr * dr + pg * dg + pb * db) / length2;
        const double er = pr - t * dr;
        const double eg = pg - t * dg;
        const double eb = pb - t * db;
        if (t >= 0.1 && er * er + eg * eg + eb * eb <= kOffTheBlend * kOffTheBlend) {
            blends.append(std::min(t, 1.0));
        }
    }
    if (blends.isEmpty()) {
        return {background, false};
    }
    std::sort(blends.begin(), blends.end(), std::greater<>());
    const double t = blends[qsizetype(double(blends.size() - 1) * core)];
    const QColor seen(int(std::lround(background.red() + dr * t)),
                      int(std::lround(background.green() + dg * t)),
                      int(std::lround(background.blue() + db * t)));
    return {seen, blends[qsizetype(double(blends.size() - 1) * kStrokeCore)] >= 0.5};
}

// A text with no letter and no digit (a separator dot, a bracket cut off its words) is not read.
bool readable(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

double pixelSizeOf(const QFont& font, int dpi) {
    return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF() * dpi / 72.0;
}

}  // namespace

QList<ContrastFault> contrastFaults(QWidget* root, const QImage& shot) {
    return judgeContrast(root, shot).faults;
}

ContrastReport judgeContrast(QWidget* root, const QImage& shot) {
    const text_recorder::Recording recorder(root);
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const double dpr = shot.devicePixelRatio();
    // Controls whose only face is an icon: they take the keyboard focus, and neither they nor a child of
    // theirs (a row's label) draw a text.
    QSet<const QWidget*> labelled;
    for (const DrawnText& drawn : recorder.texts()) {
        if (!drawn.icon && readable(drawn.text)) {
            for (const QWidget* widget = drawn.owner; widget != nullptr; widget = widget->parentWidget()) {
                labelled.insert(widget);
                if (widget == root) {
                    break;
                }
            }
        }
    }
    const auto iconOnlyControl = [&labelled](const QWidget* owner) {
        return owner != nullptr && (owner->focusPolicy() & Qt::TabFocus) != 0 && !labelled.contains(owner);
    };
    // What a widget shades around itself ("coveredArea", its own coordinates: a toast's shadow over the
    // page) covers the texts beneath, as a widget on top does.
    QList<QPair<const QWidget*, QRectF>> shades;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant area = widget->property("coveredArea");
        if (area.isValid() && widget->isVisible()) {
            const QRect local = area.toRect();
            shades.append({widget, QRectF(QRect(widget->mapTo(root, local.topLeft()), local.size()))});
        }
    }
    const auto shaded = [&shades](const DrawnText& drawn) {
        return std::any_of(shades.begin(), shades.end(), [&drawn](const auto& shade) {
            return drawn.owner != shade.first && !(drawn.owner && shade.first->isAncestorOf(drawn.owner)) &&
                   shade.second.intersects(drawn.visible);
        });
    };
    ContrastReport report;
    for (DrawnText drawn : recorder.texts()) {
        if (drawn.owner != nullptr && root->isAncestorOf(drawn.owner)) {
            drawn.visible &= shownPart(root, drawn.owner);
        }
        if (drawn.visible.isEmpty() ||
            drawn.visible.width() * drawn.visible.height() < 0.4 * drawn.box.width() * drawn.box.height()) {
            continue;  // clipped away (scrolled out, behind a viewport edge)
        }
        // Inactive controls are exempt: a disabled widget, and a control painted faded inside another (a
        // list card's button that is off, drawn at the kit's 38 % opacity).
        if ((drawn.owner != nullptr && !drawn.owner->isEnabled()) || drawn.opacity <= kInactiveOpacity) {
            continue;
        }
        if (!drawn.icon && !readable(drawn.text)) {
            continue;
        }
        if (coveredAt(root, drawn.owner, drawn.visible.center().toPoint()) || shaded(drawn)) {
            continue;
        }
        const QRect pixels =
            QRectF(drawn.visible.topLeft() * dpr, drawn.visible.size() * dpr).toAlignedRect() & image.rect();
        if (pixels.width() < 2 || pixels.height() < 4) {
            continue;
        }
        QList<QRgb> samples;
        samples.reserve(pixels.width() * pixels.height());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                samples.append(line[x]);
            }
        }
        if (drawn.icon && drawn.brush.style() == Qt::SolidPattern) {
            // A filled icon may cover most of its box: what is behind it is what is not its colour.
            const QColor pen = drawn.brush.color();
            QList<QRgb> behind;
            for (const QRgb px : samples) {
                if (channelDistance(px, pen) > 12) {
                    behind.append(px);
                }
            }
            if (behind.size() < samples.size() / 5) {
                continue;
            }
            const QColor background = dominant(behind);
            const QColor ink = text_contrast::over(
                QColor(pen.red(), pen.green(), pen.blue(), int(pen.alpha() * drawn.opacity)), background);
            const Seen seen =
                seenInk(samples, background, ink, iconOnlyControl(drawn.owner) ? kWholeShape : kStrokeCore);
            const QColor foreground = seen.color;
            const double ratio = text_contrast::ratio(foreground, background);
            const bool shown = seen.shown;
            report.judged += shown ? 1 : 0;
            if (shown && ratio + 1e-6 < text_contrast::kLargeText) {
                report.faults.append(
                    {drawn.text, foreground, background, ratio, text_contrast::kLargeText, drawn.box, ink});
            }
            continue;
        }
        const QColor background = dominant(samples);
        QColor foreground;
        QColor ink;
        if (drawn.brush.style() == Qt::SolidPattern) {
            QColor pen = drawn.brush.color();
            pen.setAlphaF(float(pen.alphaF() * drawn.opacity));
            if (pen.alphaF() < 0.05F) {
                continue;  // drawn to measure, not to be read
            }
            ink = text_contrast::over(pen, background);
            const double size = pixelSizeOf(drawn.font, root->logicalDpiY()) * drawn.scale;
            const Seen seen =
                seenInk(samples, background, ink, size < kSmallText ? kWholeShape : kStrokeCore);
            if (!seen.shown) {
                continue;  // painted over by something drawn later (a sheet, a scrim)
            }
            foreground = seen.color;
        } else {
            // A gradient or textured pen: the drawn pixel that stands out most from the background.
            double best = 0.0;
            for (const QRgb px : samples) {
                const double r = text_contrast::ratio(QColor(px), background);
                if (r > best) {
                    best = r;
                    foreground = QColor(px);
                }
            }
            ink = foreground;
        }
        ++report.judged;
        const double ratio = text_contrast::ratio(foreground, background);
        const double required = text_contrast::required(
            pixelSizeOf(drawn.font, root->logicalDpiY()) * drawn.scale, drawn.font.weight());
        if (ratio + 1e-6 < required) {
            const bool known = std::any_of(report.faults.begin(), report.faults.end(), [&](const ContrastFault& f) {
                return f.text == drawn.text && f.box.intersects(drawn.box);
            });
            if (!known) {
                report.faults.append({drawn.text, foreground, background, ratio, required, drawn.box, ink});
            }
        }
    }
    return report;
}

}  // namespace contrast_probe
