// The fit check: every text a page draws against the room its widget gives it.
#include "probes/text_fit_probe.h"

#include "probes/text_recorder.h"
#include "ui/controls/pans_content.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace text_fit_probe {
namespace {

// A cut of up to this many pixels is anti-aliasing and rounding, not a cut text.
constexpr double kTolerance = 1.0;

QRectF boundsIn(const QWidget* root, const QWidget* widget) {
    return {QPointF(widget->mapTo(root, QPoint(0, 0))), QSizeF(widget->size())};
}

// A widget whose content moves under it: a scroll area's viewport, or one that says so.
bool pans(const QWidget* widget) {
    if (pans_content::marked(widget)) {
        return true;
    }
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area != nullptr && area->viewport() == widget;
}

// A field that scrolls its own text as the user types or moves the caret.
bool editable(const QWidget* widget) {
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(at) != nullptr ||
            qobject_cast<const QAbstractSpinBox*>(at) != nullptr ||
            qobject_cast<const QTextEdit*>(at) != nullptr ||
            qobject_cast<const QPlainTextEdit*>(at) != nullptr) {
            return true;
        }
    }
    return false;
}

QString ownerName(const QWidget* owner) {
    const QString name = owner->objectName();
    return QString::fromLatin1(owner->metaObject()->className()) + (name.isEmpty() ? QString() : u'#' + name);
}

struct Room {
    QRectF room;  // where the text may draw
    QRectF view;  // what of it the window, scroll areas and panning widgets show
};

// The room is the widget and every ancestor short of the first that pans (and the painter's own clip);
// that one and those above it only decide what is in view.
Room roomOf(const QWidget* root, const text_recorder::DrawnText& drawn) {
    constexpr double kHuge = std::numeric_limits<int>::max() / 4.0;
    const QWidget* owner = drawn.owner;
    bool panned = pans(owner);
    Room where{panned ? QRectF(-kHuge, -kHuge, 2 * kHuge, 2 * kHuge) : boundsIn(root, owner),
               QRectF(root->rect())};
    if (panned) {
        where.view &= boundsIn(root, owner);
    }
    for (const QWidget* ancestor = owner->parentWidget(); ancestor != nullptr && ancestor != root;
         ancestor = ancestor->parentWidget()) {
        panned = panned || pans(ancestor);
        (panned ? where.view : where.room) &= boundsIn(root, ancestor);
    }
    if (drawn.painterClip) {
        where.room &= *drawn.painterClip;
    }
    return where;
}

struct Judged {
    const text_recorder::DrawnText* drawn;
    QRectF room;
};

// The text the widget holds, where it tells it (a label's, else its accessible name).
QString heldText(const QWidget* owner) {
    if (const auto* label = qobject_cast<const QLabel*>(owner)) {
        return label->text();
    }
    return owner->accessibleName();
}

// A line broken though its room holds the next line's first word after it: the text was laid out
// narrower than its box (a chip's two words on two lines). Only a widget about one line high is asked
// (a chip, a pill, a button: a taller one may lay other things out beside its text), and only lines of
// one item each, of one font, one right under the other; a widget whose text has line breaks of its
// own is left alone.
void appendNeedlessBreaks(std::vector<Judged>& judged, QList<FitFault>& faults) {
    std::stable_sort(judged.begin(), judged.end(), [](const Judged& a, const Judged& b) {
        return a.drawn->owner.data() != b.drawn->owner.data() ? a.drawn->owner.data() < b.drawn->owner.data()
                                                              : a.drawn->box.top() < b.drawn->box.top();
    });
    const auto alone = [&](std::size_t i) {
        const auto sameLine = [&](std::size_t j) {
            return j < judged.size() && judged[j].drawn->owner == judged[i].drawn->owner &&
                   std::abs(judged[j].drawn->box.top() - judged[i].drawn->box.top()) < 1.0;
        };
        return !sameLine(i + 1) && (i == 0 || !sameLine(i - 1));
    };
    for (std::size_t i = 0; i + 1 < judged.size(); ++i) {
        const text_recorder::DrawnText& above = *judged[i].drawn;
        const text_recorder::DrawnText& below = *judged[i + 1].drawn;
        const double height = above.box.height();
        const double step = below.box.top() - above.box.top();
        if (above.owner != below.owner || above.owner->height() > 2.5 * height || above.font != below.font ||
            step < 0.8 * height || step > 1.6 * height || below.box.left() > above.box.right() ||
            below.box.right() < above.box.left() || !alone(i) || !alone(i + 1) ||
            heldText(above.owner).contains(u'\n') || heldText(above.owner).contains(QChar::LineSeparator)) {
            continue;
        }
        const QString next = below.text.trimmed().section(u' ', 0, 0);
        const double joined = above.box.width() + QFontMetricsF(above.font).horizontalAdvance(u' ' + next) *
                                                      std::max(1.0, above.scale);
        if (!next.isEmpty() && joined + kTolerance < judged[i].room.width()) {
            faults.append({above.text + u' ' + below.text, ownerName(above.owner), above.box | below.box,
                           judged[i].room, true});
        }
    }
}

}  // namespace

QList<FitFault> fitFaults(QWidget* root) {
    QList<FitFault> faults;
    std::vector<Judged> judged;
    const text_recorder::Recording recording(root);
    for (const text_recorder::DrawnText& drawn : recording.texts()) {
        const QWidget* owner = drawn.owner;
        if (drawn.icon || owner == nullptr || (owner != root && !root->isAncestorOf(owner))) {
            continue;
        }
        // A field scrolls its own text sideways as the user types: only a field too low for its line is cut.
        const bool across = !editable(owner);
        const Room where = roomOf(root, drawn);
        // Across the line its advance, up and down its glyphs' own extent: a fallback font's ascent and
        // descent reach far past the ink of a Latin word in an Arabic interface.
        const QRectF ink = QFontMetricsF(drawn.font).tightBoundingRect(drawn.text);
        const QRectF glyphs(drawn.box.left(), drawn.baseline + ink.top() * drawn.scale, drawn.box.width(),
                            ink.height() * drawn.scale);
        const QRectF inView = glyphs & where.view;
        const QRectF kept = inView & where.room;
        // Whether a sheet covers it is asked where its widget shows it (a line cut away entirely lies
        // over the widget's neighbours).
        const QRectF shown = kept.isEmpty() ? text_recorder::shownPart(root, owner) : kept;
        if (inView.isEmpty() || shown.isEmpty() ||
            text_recorder::coveredAt(root, owner, shown.center().toPoint())) {
            continue;
        }
        const bool cutAcross =
            kept.left() - inView.left() > kTolerance || inView.right() - kept.right() > kTolerance;
        const bool cutDown =
            kept.top() - inView.top() > kTolerance || inView.bottom() - kept.bottom() > kTolerance;
        const bool cut = across ? kept.isEmpty() || cutAcross || cutDown : !kept.isEmpty() && cutDown;
        if (cut) {
            faults.append({drawn.text, ownerName(owner), drawn.box, where.room & where.view, false});
        }
        if (across) {
            judged.push_back({&drawn, where.room});
        }
    }
    appendNeedlessBreaks(judged, faults);
    return faults;
}

}  // namespace text_fit_probe
