// The keyboard host: reading-order field moves, the field bar above an on-screen keyboard, revealing the focused field.
#include "ui/controls/keyboard_host.h"

#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/page_metrics.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/design_context.h"
#include "ui/presentation/kivo_motion.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace keyboard_host {

// Returns indexes into `fields`, not the fields themselves: rows are formed top to bottom, each
// row is sorted along the reading direction, and fields with an explicit order are then moved to
// the front.
QList<int> order(const QList<FieldPlace>& fields, bool rightToLeft) {
    QList<int> reading(fields.size());
    std::iota(reading.begin(), reading.end(), 0);
    std::stable_sort(reading.begin(), reading.end(), [&](int a, int b) { return fields[a].rect.top() < fields[b].rect.top(); });
    QList<int> rowOrdered;
    QList<int> remaining = reading;
    // Each pass takes the topmost field left and gathers the fields whose vertical centre lies in
    // its band. With the first at 0 to 40, one at 10 to 50 (centre 30) joins the row and one at 45
    // to 85 (centre 65) waits for the next pass. The first field's centre lies in its own band as
    // long as its height is not negative, so `remaining` shrinks and the loop ends.
    while (!remaining.isEmpty()) {
        const QRectF& first = fields[remaining.first()].rect;
        QList<int> row;
        QList<int> rest;
        for (int i : remaining) {
            const double centre = fields[i].rect.center().y();
            (centre >= first.top() && centre <= first.bottom() ? row : rest).append(i);
        }
        // Rows run from the start edge of the language: by left edge rising, or by right edge
        // falling when right to left. A field a few pixels lower but further towards the start
        // therefore still comes first.
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) {
            return rightToLeft ? fields[a].rect.right() > fields[b].rect.right() : fields[a].rect.left() < fields[b].rect.left();
        });
        rowOrdered += row;
        remaining = rest;
    }
    QList<int> result;
    QList<int> ordered;
    for (int i : rowOrdered) {
        (fields[i].explicitOrder ? ordered : result).append(i);
    }
    // The stable sort leaves fields of equal explicit order in reading order. Orders 2, 1 and none
    // give 1, 2, none.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&](int a, int b) { return *fields[a].explicitOrder < *fields[b].explicitOrder; });
    return ordered + result;
}

// A null widget gives false, since qobject_cast passes null through; callers rely on this and need
// no check of their own.
bool isWritableField(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        return !line->isReadOnly();
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !plain->isReadOnly();
    }
    return false;
}

namespace {
// A field that Tab could reach now. The size check also keeps collapsed fields, which have no
// place on screen, out of the reading order.
bool usable(const QWidget* w) {
    return isWritableField(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) &&
           w->width() > 0 && w->height() > 0;
}
}  // namespace

// The fields of the focused widget's whole window in traversal order, or an empty list when the
// focused widget is not itself a usable field.
QList<QWidget*> editableFields(QWidget* focused) {
    if (focused == nullptr || !usable(focused)) {
        return {};
    }
    QWidget* scope = focused->window();
    QList<QWidget*> candidates;
    QList<FieldPlace> places;
    for (QWidget* w : scope->findChildren<QWidget*>()) {
        // findChildren also descends into child windows such as dialogs; their fields belong to
        // another traversal and are dropped here.
        if (w->window() != scope || !usable(w)) {
            continue;
        }
        candidates.append(w);
        // Positions are mapped to the window, because rects relative to different parents could
        // not be compared. `places` and `candidates` grow together, so an index from order() fits
        // both.
        FieldPlace place{QRectF(QRect(w->mapTo(scope, QPoint(0, 0)), w->size())), std::nullopt};
        const QVariant explicitOrder = w->property(kTraversalOrderProperty);
        if (explicitOrder.isValid()) {
            place.explicitOrder = explicitOrder.toDouble();
        }
        places.append(place);
    }
    QList<QWidget*> result;
    for (int i : order(places, scope->layoutDirection() == Qt::RightToLeft)) {
        result.append(candidates[i]);
    }
    return result;
}

// Moves focus one field on or back without wrapping: with three fields, going forward from index 2
// gives target 3, so focus stays and the result is false. Without a usable focused field the list
// is empty, the index is -1 and the result is false too.
bool moveField(bool forward) {
    QWidget* focused = QApplication::focusWidget();
    const QList<QWidget*> fields = editableFields(focused);
    const qsizetype index = fields.indexOf(focused);
    if (index < 0) {
        return false;
    }
    const qsizetype target = forward ? index + 1 : index - 1;
    if (target < 0 || target >= fields.size()) {
        return false;
    }
    fields[target]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace keyboard_host

namespace {

// A button of the field bar: a 48-pixel square when it has an icon, otherwise as wide as its text.
class BarButton final : public TapControl {
public:
    BarButton(const QString& icon, QWidget* parent) : TapControl(parent, 0.96), m_icon(icon) {
        // A tap must leave focus in the text field, because the move and Done actions both look up
        // the focused widget when they run.
        setFocusPolicy(Qt::NoFocus);
        if (m_icon.isEmpty()) {
            // As wide as its text, measured when the bar is first laid out (it is hidden on the desktop,
            // so the program's start measures nothing with this font).
            setFixedHeight(48);
            setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        } else {
            setFixedSize(48, 48);
        }
    }
    void setText(const QString& text) {
        m_text = text;
        setAccessibleName(text);
        setToolTip(m_icon.isEmpty() ? QString() : text);
        if (m_icon.isEmpty()) {
            // The width hint depends on the text, so a new text or language has to make the layout
            // ask again. Icon buttons have a fixed size and need no such call.
            updateGeometry();
        }
        update();
    }
    [[nodiscard]] QSize sizeHint() const override {
        if (!m_icon.isEmpty()) {
            return {48, 48};
        }
        // 32 is 16 of room on each side of the centred text. The font is looked up on each call,
        // so the hint follows the current theme.
        return {QFontMetrics(design::font(design::theme().text.labelLarge)).horizontalAdvance(m_text) + 32, 48};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintContent(QPainter& p) override {
        const QColor color = isEnabled() ? design::palette().primaryText : design::palette().textDisabled;
        if (!m_icon.isEmpty()) {
            // A 24-pixel icon at offset 12 is centred in the 48-pixel square.
            app_icons::paint(p, QRectF(12, 12, 24, 24), m_icon, isEnabled() ? design::palette().textPrimary : color);
            return;
        }
        p.setFont(design::font(design::theme().text.labelLarge));
        p.setPen(color);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }

private:
    QString m_icon;
    QString m_text;
};

class FieldBar final : public QWidget {
public:
    explicit FieldBar(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const ColorScheme& scheme = design::theme().scheme;
        p.fillRect(rect(), scheme.surfaceContainer.isValid() ? scheme.surfaceContainer : scheme.surface);
    }
};

// The bar's elevation (3): a soft shadow cast upwards over the page, which takes no pointer input.
class FieldBarShadow final : public QWidget {
public:
    // resizeEvent of the host places a strip of this height directly above the bar.
    static constexpr int kHeight = 6;
    explicit FieldBarShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        // The shade is strongest at the bottom, where it meets the bar, and fades out upwards. The
        // dark theme doubles the alpha.
        shade.setColorAt(1, QColor(0, 0, 0, design::context().darkMode() ? 72 : 36));
        p.fillRect(rect(), shade);
    }
};

}  // namespace

// The host owns the page and the bar and divides its height between them. Focus changes and design
// changes both lead to refresh(), which sets the bar's state and lays everything out, and to a
// queued reveal of the field.
ZeltoKeyboardHost::ZeltoKeyboardHost(QWidget* child, QWidget* parent) : QWidget(parent), m_child(child) {
    child->setParent(this);
    m_bar = new FieldBar(this);
    m_barShadow = new FieldBarShadow(this);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(0, 0, 8, 0);
    auto* previous = new BarButton(QStringLiteral("keyboard_arrow_up"), m_bar);
    auto* next = new BarButton(QStringLiteral("keyboard_arrow_down"), m_bar);
    auto* done = new BarButton(QString(), m_bar);
    previous->setObjectName(QStringLiteral("zelto-keyboard-previous"));
    next->setObjectName(QStringLiteral("zelto-keyboard-next"));
    done->setObjectName(QStringLiteral("zelto-keyboard-done"));
    m_previous = previous;
    m_next = next;
    m_done = done;
    row->addWidget(previous);
    row->addWidget(next);
    row->addStretch(1);
    row->addWidget(done);
    connect(previous, &TapControl::tapped, this, [] { keyboard_host::moveField(false); });
    connect(next, &TapControl::tapped, this, [] { keyboard_host::moveField(true); });
    connect(done, &TapControl::tapped, this, [] {
        if (QWidget* focused = QApplication::focusWidget()) {
            // Clearing focus emits focusChanged with a null widget, through which refresh() hides
            // the bar.
            focused->clearFocus();
        }
    });
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget*, QWidget* now) { focusChanged(now); });
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
        refresh();
        queueReveal();
    });
    refresh();
}

ZeltoKeyboardHost::~ZeltoKeyboardHost() {
    // Destroying the child widgets can itself move focus. The connection would otherwise last
    // until the QObject base is destroyed, and the handler would run on a host whose own members
    // are already gone.
    disconnect(m_focusConnection);
}

double ZeltoKeyboardHost::barHeight() const {
    return page_metrics::keyboardFieldBarHeight(DesignContext::instance().textScale());
}

bool ZeltoKeyboardHost::barVisible() const {
    // Asks about the bar's own hidden state relative to the host, so the layout is right even
    // before the host is shown, when isVisible() would be false.
    return m_bar->isVisibleTo(this);
}

void ZeltoKeyboardHost::focusChanged(QWidget* now) {
    // Focus went to a widget outside the host, such as one in another window: the bar is brought
    // up to date, but there is nothing here to scroll to.
    if (now != nullptr && !isAncestorOf(now)) {
        refresh();
        return;
    }
    refresh();
    queueReveal();
}

void ZeltoKeyboardHost::refresh() {
    const DesignContext& context = DesignContext::instance();
    auto* previous = static_cast<BarButton*>(m_previous);
    auto* next = static_cast<BarButton*>(m_next);
    auto* done = static_cast<BarButton*>(m_done);
    previous->setText(context.copy(QStringLiteral("Previous field")));
    next->setText(context.copy(QStringLiteral("Next field")));
    done->setText(context.copy(QStringLiteral("Done")));
    QWidget* focused = QApplication::focusWidget();
    const bool show = context.environment().keyboardInset > 0 && focused != nullptr && isAncestorOf(focused) &&
                      keyboard_host::isWritableField(focused);
    const QList<QWidget*> fields = show ? keyboard_host::editableFields(focused) : QList<QWidget*>{};
    // -1 when the bar is hidden or the field is not in the traversal, which turns both arrows off.
    // With three fields, index 0 enables only next, index 1 both and index 2 only previous.
    const qsizetype index = fields.indexOf(focused);
    m_previous->setEnabled(index >= 1);
    m_next->setEnabled(index >= 0 && index < fields.size() - 1);
    m_bar->setVisible(show);
    m_barShadow->setVisible(show);
    // The inset or the bar's visibility may have changed without a resize, so the layout is redone
    // by hand. It has to follow setVisible, because it reads barVisible().
    resizeEvent(nullptr);
}

void ZeltoKeyboardHost::resizeEvent(QResizeEvent* event) {
    if (event != nullptr) {
        QWidget::resizeEvent(event);
    }
    const double inset = DesignContext::instance().environment().keyboardInset;
    const int bar = barVisible() ? int(barHeight()) : 0;
    const int keyboard = int(inset);
    // With a height of 800, a keyboard of 300 and a bar of 50, the page gets 450, the bar starts
    // at 450 and the shadow at 444. The page's height stops at 0 when the keyboard and bar need
    // more than there is.
    m_child->setGeometry(0, 0, width(), std::max(0, height() - keyboard - bar));
    m_bar->setGeometry(0, height() - keyboard - bar, width(), bar);
    m_barShadow->setGeometry(0, height() - keyboard - bar - FieldBarShadow::kHeight, width(), FieldBarShadow::kHeight);
    m_bar->raise();
    // The shadow overlaps the last pixels of the page, so it has to be stacked above it.
    m_barShadow->raise();
}

// Merges several requests into one reveal that runs from the event loop, after the current focus
// or layout change has finished.
void ZeltoKeyboardHost::queueReveal() {
    if (m_revealQueued) {
        return;
    }
    m_revealQueued = true;
    QMetaObject::invokeMethod(this, [this] {
        // Reset before the call, so a request made during reveal() queues a new run instead of
        // being lost.
        m_revealQueued = false;
        reveal();
    }, Qt::QueuedConnection);
}

void ZeltoKeyboardHost::reveal() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !isAncestorOf(focused) || !keyboard_host::isWritableField(focused) ||
        focused->width() <= 0) {
        return;
    }
    // The innermost scroll area above the field brings it into view: its end edge kept just inside the
    // viewport's (above the keyboard and the field bar), over 160 ms, then the caret. A scroll area is a
    // form's (the field inside its widget) or a list's that scrolls itself (the field inside its
    // viewport, as a virtual list's scrolling header is); a list as tall as its rows lets the page's
    // scroll area above it do it.
    QAbstractScrollArea* area = nullptr;
    // Starts at the parent, so a multi-line field, itself a scroll area, is not taken for the area
    // that scrolls it.
    for (QWidget* w = focused->parentWidget(); w != nullptr && w != this; w = w->parentWidget()) {
        if (qobject_cast<QScrollArea*>(w) != nullptr) {
            area = static_cast<QAbstractScrollArea*>(w);
            break;
        }
        auto* list = qobject_cast<QAbstractScrollArea*>(w);
        auto* items = qobject_cast<QAbstractItemView*>(w);
        if (items != nullptr && items->verticalScrollMode() != QAbstractItemView::ScrollPerPixel) {
            continue;  // its scroll bar counts rows, not pixels
        }
        if (list != nullptr && list->viewport()->isAncestorOf(focused) &&
            list->verticalScrollBar()->maximum() > list->verticalScrollBar()->minimum()) {
            area = list;
            break;
        }
    }
    // The caret step may run after the animation, when the field may be deleted or no longer
    // focused; the guarded pointer and the focus check cover both.
    const QPointer<QWidget> field(focused);
    const auto showCaret = [field] {
        if (field.isNull() || QApplication::focusWidget() != field) {
            return;
        }
        if (auto* text = qobject_cast<QTextEdit*>(field.data())) {
            text->ensureCursorVisible();
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(field.data())) {
            plain->ensureCursorVisible();
        }
    };
    auto* form = qobject_cast<QScrollArea*>(area);
    if (area == nullptr || (form != nullptr && (form->widget() == nullptr || !form->widget()->isAncestorOf(focused)))) {
        showCaret();
        return;
    }
    QScrollBar* bar = area->verticalScrollBar();
    // The field's top in the scrolled content: in a form's widget, or in a list's viewport plus its offset.
    const int top = form != nullptr ? focused->mapTo(form->widget(), QPoint(0, 0)).y()
                                    : focused->mapTo(area->viewport(), QPoint(0, 0)).y() + bar->value();
    const int bottom = top + focused->height();
    const int viewport = area->viewport()->height();
    // Scrolls no further than needed. With a viewport of 400 at offset 0, a field from 700 to 750
    // gives 350; at offset 300, a field from 100 to 150 gives 100.
    int target = bar->value();
    if (bottom > bar->value() + viewport) {
        target = bottom - viewport;
    }
    // Checked last so that the top wins for a field taller than the viewport: from 100 to 700 in
    // 400, the end edge asks for 300 but the target becomes 100.
    if (top < target) {
        target = top;
    }
    target = std::clamp(target, bar->minimum(), bar->maximum());
    // Ends a scroll still running, which would otherwise keep setting its own values against the
    // new one.
    delete m_revealScroll;
    if (target == bar->value() || design::kivoDuration(keyboard_host::kRevealDuration).count() == 0) {
        bar->setValue(target);
        showCaret();
        return;
    }
    m_revealScroll = new FrameAnimation(keyboard_host::kRevealDuration, this);
    const int from = bar->value();
    // The scroll area can be destroyed while the animation, owned by the host, is still running.
    const QPointer<QScrollBar> guardedBar(bar);
    connect(m_revealScroll, &FrameAnimation::valueChanged, this, [guardedBar, from, target](double t) {
        if (!guardedBar.isNull()) {
            // Eases out, fast at first and slow at the end: halfway in time, t = 0.5 gives 0.75 of
            // the distance, and t = 1 lands exactly on the target.
            const double eased = 1.0 - (1.0 - t) * (1.0 - t);
            guardedBar->setValue(from + int(std::lround((target - from) * eased)));
        }
    });
    connect(m_revealScroll, &FrameAnimation::completed, this, showCaret);
    m_revealScroll->forward();
}
