// The contrast check of the gallery and of the UI script: every text and icon a page draws, against the
// pixels behind it.
#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>

class QImage;
class QWidget;

namespace contrast_probe {

// One text drawn below the required ratio.
struct ContrastFault {
    QString text;
    QColor foreground;  // as seen over the background (pen alpha, painter opacity and stroke width applied)
    QColor background;
    double ratio = 1.0;
    double required = 4.5;
    QRectF box;  // in `root`'s coordinates
    QColor ink;  // the pen over the background, as a stroke wider than a pixel would show it
};

// Renders `root` once more through a recording paint engine to learn every text it draws (position,
// font, pen), then measures each text in `shot` (a photograph of `root` at one image pixel per logical
// pixel): the background is the most common colour in the text's box apart from the text's own, the
// foreground the colour its strokes are seen in there: the pen composited over the background as far
// as the strongest tenth of the glyphs' pixels reach it (antialiased edges do not count against a text,
// strokes thinner than a pixel do). Texts of disabled controls (and of controls painted faded, at 40 %
// opacity or less, as a list card paints its buttons that are off), texts hidden under other drawing
// (under a sheet, or no pixel of their colour in the box), texts clipped away and texts with no letter
// or digit are not judged. Icons of the app's set (app_icons::paint) are measured the same way and need
// 3:1; their name reads "icon <name>".
struct ContrastReport {
    int judged = 0;  // texts and icons measured; a check that judged nothing proves nothing
    QList<ContrastFault> faults;
};
[[nodiscard]] ContrastReport judgeContrast(QWidget* root, const QImage& shot);
[[nodiscard]] QList<ContrastFault> contrastFaults(QWidget* root, const QImage& shot);

}  // namespace contrast_probe
