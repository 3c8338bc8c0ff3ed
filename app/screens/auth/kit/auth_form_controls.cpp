// The authentication forms' controls: the pinned form step, the primary pill button and the mode tabs.
#include "screens/auth/kit/auth_form_controls.h"

#include "kivo/controls/tab_slot.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- Form step --------------------------------------------------------------------------------------------

namespace auth_form_fit {

// Decides in two steps: below the pin threshold nothing is pinned, and above it the secondary part
// is pinned only if the whole form fits. At text scale 1, a body of 300, a primary of 60 and a
// secondary of 80 need 300 + 20 + 12 + 60 + 12 + 80 + 12 = 496, so a height of 500 gives pinAll
// and 480 gives pinPrimary.
Arrangement arrange(double availableHeight, double textScale, int bodyHeight, int primaryHeight, int secondaryHeight) {
    if (!AuthFormStep::pinsAction(availableHeight, textScale)) {
        return Arrangement::scrollAll;
    }
    // With no secondary part, or a hidden one that contentHeight reports as 0, there is nothing to
    // move under the body, so the action is pinned however tall the body is.
    if (secondaryHeight <= 0) {
        return Arrangement::pinAll;
    }
    // The body's 20 of bottom padding, the action's 12 above and 12 below, and 12 between its parts.
    const double whole = bodyHeight + 20.0 + 12.0 + primaryHeight + 12.0 + secondaryHeight + 12.0;
    return whole <= availableHeight ? Arrangement::pinAll : Arrangement::pinPrimary;
}

}  // namespace auth_form_fit

AuthFormStep::AuthFormStep(const QString& key, QWidget* body, QWidget* action, QWidget* parent, QWidget* secondary)
    : QWidget(parent),
      m_key(key),
      m_body(body),
      m_action(action),
      m_secondary(secondary),
      m_scroll(new QScrollArea(this)),
      m_scrollHolder(new QWidget),
      m_holderLayout(new QVBoxLayout(m_scrollHolder)),
      m_actionHolder(new QWidget(this)) {
    // The constructor builds a fixed skeleton, a scroll area above an action holder, and relayout
    // then moves the action and the secondary part between the two. The body and the action must
    // not be null; the secondary part may be.
    setObjectName(QStringLiteral("auth_step_") + key);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder fill the viewport, so its trailing stretch can absorb spare height, and
    // still grow past it to scroll.
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(auth_scroll::transparentStyle());
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scrollHolder->setAutoFillBackground(false);
    // The stylesheet from auth_scroll selects the holder by this name; renaming it here alone
    // would bring back an opaque background.
    m_scrollHolder->setObjectName(QStringLiteral("auth_scroll_holder"));
    m_holderLayout->setContentsMargins(0, 0, 0, 0);
    m_holderLayout->setSpacing(0);
    m_holderLayout->addWidget(m_body);
    m_scroll->setWidget(m_scrollHolder);
    outer->addWidget(m_scroll, 1);
    auto* actionLayout = new QVBoxLayout(m_actionHolder);
    actionLayout->setContentsMargins(0, 12, 0, 12);
    actionLayout->setSpacing(12);
    outer->addWidget(m_actionHolder);
    // A change of the body's content (another mode, an error shown) may want another arrangement.
    m_body->installEventFilter(this);
    if (m_secondary != nullptr) {
        m_secondary->installEventFilter(this);
    }
    // focusChanged reports focus across the whole application, so reveal has to sort out the
    // widgets that are not in this body.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { reveal(now); });
    relayout(true);
}

double AuthFormStep::pinThreshold(double textScale) {
    // A text scale of 1 gives 228 and a scale of 1.5 gives 252.
    return 180.0 + 48.0 * textScale;
}

bool AuthFormStep::pinsAction(double availableHeight, double textScale) {
    return availableHeight >= pinThreshold(textScale);
}

// Negative insets count as 0. The relayout is forced because a new inset changes margins and
// spacing without necessarily changing the arrangement, and an unforced call would then return
// early.
void AuthFormStep::setBottomInset(int inset) {
    m_bottomInset = std::max(0, inset);
    relayout(true);
}

void AuthFormStep::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout(false);
}

bool AuthFormStep::eventFilter(QObject* watched, QEvent* event) {
    // Qt posts a layout request when a part's size needs change. The work waits for the event loop
    // because relayout may reparent the very widget whose event is being delivered here.
    if (event->type() == QEvent::LayoutRequest && (watched == m_body || watched == m_secondary)) {
        QPointer<AuthFormStep> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->relayout(false);
            }
        });
    }
    return QWidget::eventFilter(watched, event);
}

void AuthFormStep::reveal(QWidget* focused) {
    // The new focus is null when no widget holds it. Focus in the action or the secondary part is
    // ignored too, since neither lies inside the body.
    if (focused == nullptr || !m_body->isAncestorOf(focused) || !isVisible()) {
        return;
    }
    // The whole field (its label and box), with the fields' scroll padding of 24.
    QWidget* field = focused->parentWidget() != nullptr && focused->parentWidget() != m_body ? focused->parentWidget() : focused;
    // For an input inside a field box the box is revealed; a widget placed directly in the body is
    // revealed by itself, because its parent would be the whole body.
    m_scroll->ensureWidgetVisible(field, 0, 24);
}

namespace {

// Wrapped text changes height with width, so heightForWidth is preferred to the size hint when the
// widget supports it and the width is known.
int contentHeight(const QWidget* widget, int width) {
    // Hidden on purpose (not merely not shown yet): it takes no room.
    if (widget == nullptr || (widget->testAttribute(Qt::WA_WState_ExplicitShowHide) && widget->isHidden())) {
        return 0;
    }
    return widget->hasHeightForWidth() && width > 0 ? widget->heightForWidth(width) : widget->sizeHint().height();
}

}  // namespace

// Measures the parts, asks arrange where they belong, and rebuilds both layouts only when the
// answer changes or force is set. Resizes and content changes pass false, so they move no widgets
// while the arrangement stays the same.
void AuthFormStep::relayout(bool force) {
    // Falls back to the step's own width while the viewport has none.
    const int width = m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width() : this->width();
    const auth_form_fit::Arrangement arrangement =
        auth_form_fit::arrange(height(), design::context().textScale(), contentHeight(m_body, width),
                               contentHeight(m_action, width), contentHeight(m_secondary, width));
    if (!force && m_initialised && arrangement == m_arrangement) {
        return;
    }
    m_initialised = true;
    m_arrangement = arrangement;
    // Take the action and the trailing items out, then put them where this height wants them.
    while (m_holderLayout->count() > 1) {
        // Item 0 is the body, which stays in place. Deleting a layout item does not delete its
        // widget, so the action and the secondary part survive to be added again below.
        delete m_holderLayout->takeAt(1);
    }
    auto* actionLayout = static_cast<QVBoxLayout*>(m_actionHolder->layout());
    while (actionLayout->count() > 0) {
        delete actionLayout->takeAt(0);
    }
    using auth_form_fit::Arrangement;
    if (arrangement != Arrangement::scrollAll) {
        m_holderLayout->addSpacing(20);
        if (arrangement == Arrangement::pinPrimary && m_secondary != nullptr) {
            // addWidget reparents the secondary part, which takes it out of the action holder if
            // it was pinned there before.
            m_holderLayout->addWidget(m_secondary);
            m_holderLayout->addSpacing(12);
        }
        m_holderLayout->addStretch(1);
        // The inset is added to the usual 12 below the pinned action, so an inset of 30 leaves 42
        // under it.
        actionLayout->setContentsMargins(0, 12, 0, m_bottomInset + 12);
        actionLayout->addWidget(m_action);
        if (arrangement == Arrangement::pinAll && m_secondary != nullptr) {
            actionLayout->addWidget(m_secondary);
        }
        m_actionHolder->show();
    } else {
        m_holderLayout->addSpacing(20);
        m_holderLayout->addWidget(m_action);
        if (m_secondary != nullptr) {
            m_holderLayout->addSpacing(12);
            m_holderLayout->addWidget(m_secondary);
        }
        // Nothing is pinned in this branch, so the inset goes to the end of the scrolled content,
        // where the last part can be scrolled clear of it.
        m_holderLayout->addSpacing(m_bottomInset + 12);
        m_holderLayout->addStretch(1);
        m_actionHolder->hide();
    }
    // Moving a widget to another parent hides it, so the action is shown again after either
    // branch.
    m_action->show();
}

// ---- Primary button
// ----------------------------------------------------------------------------------------

AuthPrimaryButton::AuthPrimaryButton(const QString& label, QWidget* parent)
    : QWidget(parent), m_label(label), m_button(new ZeltoLiquidButton(label, this)) {
    auto* layout = new QHBoxLayout(this);
    // This margin of 2 is the room in which paintEvent draws the focus ring; with the 56-high
    // button it makes the control 60 high.
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_button);
    m_button->setGlass(true);
    m_button->setRequestedHeight(56);
    m_button->setMinimumHeight(56);
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setFont(auth_fonts::style(16));
    m_button->installEventFilter(this);
    // Keyboard focus belongs to the inner button and not to this wrapper, so the event filter on
    // the button is how the wrapper learns of it.
    setFocusPolicy(Qt::NoFocus);
    setAction({});
}

void AuthPrimaryButton::setLabel(const QString& label) {
    m_label = label;
    m_button->setLabel(label);
}

// The presence of an action decides the enabled state. The action is replaced before the button is
// enabled, so it is not enabled while still holding the previous one.
void AuthPrimaryButton::setAction(Action action) {
    if (action) {
        m_button->setSyncAction(std::move(action));
        m_button->setButtonEnabled(true);
    } else {
        m_button->setSyncAction({});
        m_button->setButtonEnabled(false);
    }
}

bool AuthPrimaryButton::isUsable() const {
    return m_button->isUsable();
}

bool AuthPrimaryButton::eventFilter(QObject* watched, QEvent* event) {
    // Only observes focus: the event still goes on to the button. The comparison with m_focused
    // avoids repainting when nothing changed.
    if (watched == m_button && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (focused != m_focused) {
            m_focused = focused;
            update();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AuthPrimaryButton::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (!m_focused) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 2-wide pen is centred on its path, so an inset of 1 keeps the stroke inside the widget and
    // clear of the button. At a height of 60 the ring is 58 high, and the radius of 29 rounds its
    // ends fully.
    const QRectF ring = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(design::palette().primary, 2));
    painter.setBrush(Qt::NoBrush);
    const double radius = ring.height() / 2;
    painter.drawRoundedRect(ring, radius, radius);
}

// ---- Mode tabs
// ---------------------------------------------------------------------------------------------

namespace auth_tabs {
std::optional<int> moveFor(int key, Qt::KeyboardModifiers modifiers, int current, int count, bool rightToLeft,
                           bool enabled) {
    if (!enabled || count <= 0) {
        return std::nullopt;
    }
    // The keypad modifier is not in this mask, because keypad arrows, and ordinary arrows on
    // macOS, carry it and must still count as unmodified.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held != Qt::NoModifier) {
        return std::nullopt;
    }
    int delta = 0;
    switch (key) {
        case Qt::Key_Right:
            delta = rightToLeft ? -1 : 1;
            break;
        case Qt::Key_Left:
            delta = rightToLeft ? 1 : -1;
            break;
        case Qt::Key_Home:
            return 0;
        case Qt::Key_End:
            return count - 1;
        default:
            return std::nullopt;
    }
    // A current index outside the row is pulled to the nearest tab before stepping. clamp needs
    // count - 1 to be at least 0, which the first check ensures.
    const int from = std::clamp(current, 0, count - 1);
    // A C++ remainder keeps the sign of its dividend, so count is added before the second
    // remainder. With 3 tabs, a step back from 0 gives (-1 % 3 + 3) % 3 = 2, and a step forward
    // from 2 gives 0.
    return ((from + delta) % count + count) % count;
}
}  // namespace auth_tabs

namespace {

// One tab of the row. It draws its background and label from its selected and interactive state,
// which AuthModeTabs::restyle pushes in.
class AuthModeTab final : public TabSlot {
public:
    AuthModeTab(const QString& label, QWidget* parent) : TabSlot(label, parent, 20), m_label(label) {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(44, 48);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setLabel(const QString& label) {
        m_label = label;
        setAccessibleName(label);
        update();
    }
    [[nodiscard]] bool selected() const { return m_selected; }
    [[nodiscard]] QSize sizeHint() const override {
        // Measures at 14, the largest size paintContent tries, so the preferred width leans
        // towards one line before the row shares out the real width.
        const QFontMetrics metrics(auth_fonts::style(14));
        return {metrics.horizontalAdvance(m_label) + 16, std::max(48, metrics.height() + 24)};
    }

protected:
    void paintContent(QPainter& painter) override {
        const ColorScheme& scheme = design::theme().scheme;
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_selected) {
            painter.setPen(Qt::NoPen);
            // A scheme without a container colour falls back to the plain one; the label colour
            // below has a fallback of the same kind.
            painter.setBrush(scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary);
            painter.drawRoundedRect(box, 20, 20);
        }
        const QColor fg =
            m_selected ? (scheme.onPrimaryContainer.isValid() ? scheme.onPrimaryContainer : scheme.onPrimary)
                       : (scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface);
        painter.setPen(isEnabled() && isInteractive() ? fg : colors::withOpacity(fg, 0.6));
        // A tab of 120 by 48 leaves a text box of 102 by 42 after both insets.
        const QRectF textBox = box.adjusted(8, 2, -8, -2);
        // A label too long for its share of the row (Arabic "رمز البريد الإلكتروني OTP") takes two
        // lines, then a smaller size, before it is ever cut.
        const QString label = m_label;
        // Each size tries one line first and wrapped lines second, so a label wraps at 14 before
        // it shrinks to 13.
        for (const double size : {14.0, 13.0, 12.0, 11.0}) {
            const QFont font = auth_fonts::style(size);
            const QFontMetricsF metrics(font);
            if (metrics.horizontalAdvance(label) <= textBox.width()) {
                painter.setFont(font);
                painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, label);
                return;
            }
            const QRectF wrapped = metrics.boundingRect(textBox, Qt::AlignCenter | Qt::TextWordWrap, label);
            // Word wrapping does not break inside a long word, so the width is checked as well as
            // the height; the 0.5 tolerates fractional measurements.
            if (wrapped.height() <= textBox.height() && wrapped.width() <= textBox.width() + 0.5) {
                painter.setFont(font);
                painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, label);
                return;
            }
        }
        // Reached only when the label does not fit even at 11, on one line or wrapped; it is then
        // cut with an ellipsis.
        painter.setFont(auth_fonts::style(11));
        painter.drawText(
            textBox, Qt::AlignCenter | Qt::TextSingleLine,
            painter.fontMetrics().elidedText(label, Qt::ElideRight, static_cast<int>(textBox.width())));
    }

private:
    QString m_label;
};

}  // namespace

AuthModeTabs::AuthModeTabs(const QStringList& labels, QWidget* parent)
    : QWidget(parent),
      m_surface(new ZeltoSurface(ZeltoSurfaceRole::chrome, ZeltoSurfaceLevel::standard, this)) {
    setObjectName(QStringLiteral("auth_mode_tabs"));
    accessibility::setRole(this, QAccessible::PageTabList);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_surface);
    m_surface->setRadius(28);
    m_surface->setContentsMargins(6, 6, 6, 6);
    auto* row = new QHBoxLayout(m_surface);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(4);
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new AuthModeTab(labels.at(i), m_surface);
        tab->setObjectName(QStringLiteral("auth-mode-%1").arg(i));
        tab->installEventFilter(this);
        QObject::connect(tab, &TapControl::tapped, this, [this, i] { press(i); });
        row->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    restyle();
}

void AuthModeTabs::setLabels(const QStringList& labels) {
    // Stops at the shorter list: spare tabs keep their labels and extra labels are ignored. The
    // cast holds because the constructor puts only AuthModeTab objects into m_tabs.
    for (int i = 0; i < m_tabs.size() && i < labels.size(); ++i) {
        static_cast<AuthModeTab*>(m_tabs.at(i))->setLabel(labels.at(i));
    }
}

// Does not emit changed, so an owner can call this from its changed handler without causing a
// loop.
void AuthModeTabs::setSelectedIndex(int index) {
    if (index == m_selected) {
        return;
    }
    m_selected = index;
    restyle();
}

// Uses the tabs' interactive flag rather than the widgets' enabled state; press and the key
// handling check m_enabled themselves.
void AuthModeTabs::setTabsEnabled(bool enabled) {
    if (enabled == m_enabled) {
        return;
    }
    m_enabled = enabled;
    restyle();
}

QWidget* AuthModeTabs::tab(int index) const {
    // An index outside the row gives null.
    return m_tabs.value(index);
}

// Reports the request without touching m_selected. The highlight moves only when the owner answers
// with setSelectedIndex, and the keyboard path in eventFilter works the same way.
void AuthModeTabs::press(int index) {
    if (!m_enabled) {
        return;
    }
    Q_EMIT changed(index);
}

bool AuthModeTabs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int index = static_cast<int>(m_tabs.indexOf(static_cast<QWidget*>(watched)));
        if (index >= 0) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A focused tab steps from its own place, which differs from the selection when the
            // owner has not followed an earlier changed signal.
            const int current = m_tabs.at(index)->hasFocus() ? index : m_selected;
            const bool rtl = layoutDirection() == Qt::RightToLeft;
            if (const auto next =
                    auth_tabs::moveFor(key->key(), key->modifiers(), current, count(), rtl, m_enabled)) {
                m_tabs.at(*next)->setFocus(Qt::TabFocusReason);
                Q_EMIT changed(*next);
                return true;
            }
            // While disabled, the navigation keys are swallowed, with or without modifiers, so
            // neither the tab nor its parents act on them. Other keys pass through.
            if (!m_enabled && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                               key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AuthModeTabs::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) {
        restyle();
    }
}

// The constructor and the setters all pass selection and interactivity to the tabs through here.
// An index that matches no tab leaves them all unselected.
void AuthModeTabs::restyle() {
    for (int i = 0; i < m_tabs.size(); ++i) {
        auto* tab = static_cast<AuthModeTab*>(m_tabs.at(i));
        tab->setSelected(i == m_selected);
        tab->setInteractive(m_enabled);
    }
}
