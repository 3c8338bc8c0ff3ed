// A picture that flies from one page into the next (a shared picture between two pages): the opening
// page hands over the picture it shows and where it stands under a tag; the page it opens takes it by
// the same tag and flies it from there onto its own picture, which stays hidden (keeping its room)
// until the flight lands.
//
//   picture_flight::depart({QStringLiteral("project_img_") + id, image, globalBox, 18});   // the card
//   if (auto departure = picture_flight::take(QStringLiteral("project_img_") + id)) {      // the page
//       picture_flight::fly(*departure, heroPicture, std::chrono::milliseconds(380));
//   }
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

class QWidget;

namespace picture_flight {

struct Departure {
    QString tag;
    QImage image;
    // Where it stands, in global coordinates.
    QRect from;
    // Its corners' radius there (the landing is square).
    double radius = 0;
    // Without an image, its placeholder: `icon` (38 across, in `ink`) at the centre of `fill`.
    QString icon;
    QColor fill;
    QColor ink;
};

// Waits for the page opened next, only while the events now queued are handled (a departure no page
// takes is dropped); a later departure replaces it.
void depart(Departure departure);
// The departure waiting under `tag`, taken (asked again: none).
[[nodiscard]] std::optional<Departure> take(const QString& tag);

// The flight's box and corner radius at progress `t` (0 to 1), eased fast out and slowly in.
struct Frame {
    QRectF box;
    double radius = 0;
};
[[nodiscard]] Frame frameAt(const QRectF& from, double fromRadius, const QRectF& to, double t);

// Flies the departure's picture, cropped to fill its box, onto `target` over `duration`, following the
// target as it moves (it may be rising with its page), over everything in the target's window. The
// target is hidden meanwhile and shown again when the flight lands; a target that goes ends the flight.
// Nothing flies while animations are off, without a place to leave from or without a picture (or
// placeholder); returns the flying widget (else null).
QWidget* fly(const Departure& departure, QWidget* target, std::chrono::milliseconds duration);

}  // namespace picture_flight
