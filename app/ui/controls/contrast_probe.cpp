// The contrast check: every text and icon a page draws, against the pixels behind it.
#include "ui/controls/contrast_probe.h"

#include "ui/app_theme/text_contrast.h"
#include "ui/controls/text_recorder.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

double pixelSizeOf(const QFont& font, int dpi) {
    return font.pixelSize() > 0 ? double(font.pixelSize()) : font.pointSizeF() * dpi / 72.0;
}

}  // namespace

QList<ContrastFault> contrastFaults(QWidget* root, const QImage& shot) {
    const text_recorder::Recording recorder(root);
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    const double dpr = shot.devicePixelRatio();
    QList<ContrastFault> faults;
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
        if (coveredAt(root, drawn.owner, drawn.visible.center().toPoint())) {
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
            const QColor foreground = text_contrast::over(
                QColor(pen.red(), pen.green(), pen.blue(), int(pen.alpha() * drawn.opacity)), background);
            const double ratio = text_contrast::ratio(foreground, background);
            const bool shown = std::any_of(samples.begin(), samples.end(),
                                           [&](QRgb px) { return channelDistance(px, foreground) <= 40; });
            if (shown && ratio + 1e-6 < text_contrast::kLargeText) {
                faults.append({drawn.text, foreground, background, ratio, text_contrast::kLargeText, drawn.box});
            }
            continue;
        }
        const QColor background = dominant(samples);
        QColor foreground;
        if (drawn.brush.style() == Qt::SolidPattern) {
            QColor pen = drawn.brush.color();
            pen.setAlphaF(float(pen.alphaF() * drawn.opacity));
            if (pen.alphaF() < 0.05F) {
                continue;  // drawn to measure, not to be read
            }
            foreground = text_contrast::over(pen, background);
            const bool shown = std::any_of(samples.begin(), samples.end(),
                                           [&](QRgb px) { return channelDistance(px, foreground) <= 40; });
            if (!shown) {
                continue;  // painted over by something drawn later (a sheet, a scrim)
            }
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
        }
        const double ratio = text_contrast::ratio(foreground, background);
        const double required = text_contrast::required(
            pixelSizeOf(drawn.font, root->logicalDpiY()) * drawn.scale, drawn.font.weight());
        if (ratio + 1e-6 < required) {
            const bool known = std::any_of(faults.begin(), faults.end(), [&](const ContrastFault& f) {
                return f.text == drawn.text && f.box.intersects(drawn.box);
            });
            if (!known) {
                faults.append({drawn.text, foreground, background, ratio, required, drawn.box});
            }
        }
    }
    return faults;
}

}  // namespace contrast_probe
