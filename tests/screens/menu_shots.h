// Pop-up menus as drawn: how much of an entry's text is red.
#pragma once

#include <QImage>
#include <QRect>

#include <algorithm>

namespace menu_shots {

// The pixels of `row` in `shot` (a left-to-right menu) past its icon that are clearly red: the ink of
// the entry's text when it is drawn in red.
inline int redTextPixels(const QImage& shot, const QRect& row) {
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left() + 30; x <= row.right(); ++x) {
            const QRgb pixel = shot.pixel(x, y);
            count += qRed(pixel) - std::max(qGreen(pixel), qBlue(pixel)) > 50 ? 1 : 0;
        }
    }
    return count;
}

}  // namespace menu_shots
