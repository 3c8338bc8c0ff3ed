// The fit check of the UI script: every text a page draws either fits the room it is drawn in or is
// cut by the program itself with an ellipsis, never clipped mid-word by its box.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QWidget;

namespace text_fit_probe {

// One text clipped by its own box (the part of its line box cut away is more than a pixel wide or high),
// or broken onto a further line although its box holds the next word on the line before.
struct FitFault {
    QString text;
    QString owner;  // the drawing widget's class and object name
    QRectF box;     // the text's line box (both lines' when broken), in `root`'s coordinates
    QRectF room;    // where it could show: its widget (and what clips it short of a scroll area)
    bool broken = false;
};

// Renders `root` through the text recorder and judges every text it draws (icons aside) against the
// room its widget gives it. A cut made by a scroll area's viewport, by a widget that pans its content
// (a map, marked by pans_content::mark) or by the window's edge is not the text's fault: the user
// scrolls or pans to it. The text of an editable field (which scrolls it sideways) is judged only
// up and down; texts under another widget (a sheet over the page) and texts outside the window are not
// judged.
[[nodiscard]] QList<FitFault> fitFaults(QWidget* root);

}  // namespace text_fit_probe
