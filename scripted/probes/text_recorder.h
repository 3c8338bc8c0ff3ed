// Every text and icon a widget tree draws, learnt by rendering it once more through a paint device
// that draws nothing: what the contrast and fit checks measure.
#pragma once

#include <QBrush>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

namespace text_recorder {

struct DrawnText {
    QPointer<QWidget> owner;  // the widget whose paint event drew it
    QString text;
    bool icon = false;  // an icon of the app's set ("icon <name>")
    QFont font;
    QBrush brush;
    double opacity = 1.0;
    double scale = 1.0;
    QRectF box;           // the text's line box (ascent and descent), device coordinates
    QRectF visible;       // the box within the clip
    double baseline = 0;  // the text's baseline, device coordinates
    // The clip the painter itself had (set by the widget, or by a drawText that clips to its rectangle),
    // apart from the widget's own bounds; none when the painter did not clip.
    std::optional<QRectF> painterClip;
};

// What `root` (and everything under it) draws: rendered once into a recorder when made, the texts and
// icons in `root`'s coordinates, in drawing order.
class Recording {
public:
    explicit Recording(QWidget* root);
    [[nodiscard]] const QList<DrawnText>& texts() const { return m_texts; }

private:
    QList<DrawnText> m_texts;
};

// The part of `owner` its ancestors up to `root` let show, in root's coordinates: a scroll area's
// viewport cuts what lies past its edge even where the recorded painter had no clip.
[[nodiscard]] QRectF shownPart(const QWidget* root, const QWidget* owner);
// Another widget on top of `owner` at `point` (a sheet and its scrim over the page): what it drew
// there is not part of what the user works with now.
[[nodiscard]] bool coveredAt(QWidget* root, const QWidget* owner, QPoint point);

}  // namespace text_recorder
