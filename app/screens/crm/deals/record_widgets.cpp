/*
 * Builds the controls shared by the record pages: two painted tap controls, a popup menu with its
 * button, a card frame, and a register that lets a rebuilt page find its predecessor. The chip and
 * the switch report their state to assistive technology on every change, and mirror their drawing
 * for right-to-left layouts. The chip leaves selection to its owner, while the switch flips itself
 * and then tells its callback.
 */
#include "screens/crm/deals/record_widgets.h"

#include "kivo/forms/glass_form_kit.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

namespace crm_records_ui {

ChoiceChip::ChoiceChip(const QString& label, bool selected, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected) {
    setFocusRingRadius(18);
    setAccessibleName(label);
    setToolTip(label);
    accessibility::setRole(this, QAccessible::CheckBox);
    accessibility::setChecked(this, true, selected);
    // A tap does not change m_selected; the owner calls setSelected or builds a new chip. Without
    // a callback a tap has no effect here.
    if (onTap) {
        connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] { onTap(); });
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChoiceChip::setSelected(bool selected) {
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    // The check mark makes a selected chip 22 wider, so the layout has to ask for the size again.
    updateGeometry();
    update();
}

QSize ChoiceChip::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    const int text = QFontMetrics(font).horizontalAdvance(m_label);
    // A label 60 wide gives 92 unselected and 114 selected, the extra 22 being the 16 wide check
    // mark and a gap of 6.
    return {text + 32 + (m_selected ? 22 : 0), 40};
}

void ChoiceChip::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 so that the outline is not cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    painter.setPen(QPen(m_selected ? theme.palette.primaryText : theme.palette.outlineStrong, 1));
    painter.setBrush(m_selected ? theme.palette.primarySoft : QColor(Qt::transparent));
    painter.drawRoundedRect(box, radius, radius);
    // The soft fill may be translucent, so contrast is measured against its blend with the card
    // surface. If the accent text is too weak on that, the normal text colour replaces it.
    const QColor background =
        m_selected ? text_contrast::over(theme.palette.primarySoft, theme.palette.surfaceCard) : theme.palette.surfaceCard;
    QColor foreground = m_selected ? theme.palette.primaryText : theme.palette.textPrimary;
    if (text_contrast::ratio(foreground, background) < text_contrast::kNormalText) {
        foreground = theme.palette.textPrimary;
    }
    QFont font = design::font(theme.text.labelLarge);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int iconPart = m_selected ? 22 : 0;
    const int content = iconPart + metrics.horizontalAdvance(m_label);
    // Centres mark and label as one block. For a selected chip 114 wide with a 60 wide label, x is
    // 16: the mark starts at 16 and the label at 38, or in right-to-left the label at 16 and the
    // mark at 82.
    const double x = (width() - content) / 2.0;
    if (m_selected) {
        app_icons::paint(painter, QRectF(rtl ? x + content - 16 : x, (height() - 16) / 2.0, 16, 16),
                         QStringLiteral("check"), foreground);
    }
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + iconPart, 0, metrics.horizontalAdvance(m_label) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, m_label);
}

QMenu* popMenu(const QList<MenuItem>& items, QWidget* owner, const QRect& under) {
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("crm_record_menu"));
    // The menu deletes itself when it closes, so the returned pointer must not be kept beyond
    // that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 18px;}"));
    QPointer<QWidget> alive(owner);
    for (const MenuItem& item : items) {
        QAction* action = menu->addAction(design::context().copy(item.label));
        // The action's text is translated, while its data keeps the English label as a
        // language-independent name.
        action->setData(item.label);
        QObject::connect(action, &QAction::triggered, owner, [alive, run = item.action] {
            if (alive && run) {
                run();
            }
        });
    }
    const bool rtl = owner->layoutDirection() == Qt::RightToLeft;
    // QRect's bottomRight lies one pixel inside the true corner, hence the added point. A box at x
    // 300, 40 wide, with a menu 180 wide puts the menu at 160, so both end at 340.
    menu->popup(rtl ? under.bottomLeft() : under.bottomRight() + QPoint(1, 1) - QPoint(menu->sizeHint().width(), 0));
    return menu;
}

CrmIconAction* menuButton(const QList<MenuItem>& items, QWidget* parent) {
    auto* button = new CrmIconAction(QStringLiteral("More"), QStringLiteral("more_vert"), nullptr, parent);
    button->setInteractive(true);
    QPointer<CrmIconAction> anchor(button);
    // The position is taken at the time of the tap, so the menu opens at the button even after
    // scrolling.
    QObject::connect(button, &TapControl::tapped, button, [anchor, items] {
        if (anchor) {
            popMenu(items, anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
        }
    });
    return button;
}

SwitchRow::SwitchRow(const QString& label, bool value, std::function<void(bool)> onChanged, QWidget* parent)
    : TapControl(parent, 1.0), m_label(label), m_value(value), m_onChanged(std::move(onChanged)) {
    setFocusRingRadius(14);
    setAccessibleName(design::context().copy(label));
    accessibility::setRole(this, QAccessible::CheckBox);
    accessibility::setChecked(this, true, value);
    connect(this, &TapControl::tapped, this, [this] {
        // The value changes before the callback runs, so value() already agrees with the argument.
        // setValue does not call the callback, so setting it from code causes no echo.
        setValue(!m_value);
        if (m_onChanged) {
            m_onChanged(m_value);
        }
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SwitchRow::setValue(bool value) {
    m_value = value;
    accessibility::setChecked(this, true, value);
    update();
}

QSize SwitchRow::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.bodyLarge));
    return {metrics.horizontalAdvance(design::context().copy(m_label)) + 80, 48};
}

void SwitchRow::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // The track keeps 4 from the end edge. In a row 200 wide it runs from 144 to 196, and the
    // label box from 4 to 136 leaves a gap of 8; right-to-left mirrors both.
    const QRectF track(rtl ? 4 : width() - 56, (height() - 28) / 2.0, 52, 28);
    painter.setPen(m_value ? QPen(Qt::NoPen) : QPen(theme.palette.outlineStrong, 1.5));
    painter.setBrush(m_value ? theme.scheme.primary : theme.palette.surfaceInset);
    painter.drawRoundedRect(track, 14, 14);
    const double knob = m_value ? 22 : 16;
    // "End" here means the right side: on sits right in left-to-right and left in right-to-left,
    // and off is the opposite.
    const bool knobAtEnd = m_value != rtl;
    const double cx = knobAtEnd ? track.right() - 14 : track.left() + 14;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_value ? theme.scheme.onPrimary : theme.palette.outlineStrong);
    painter.drawEllipse(QPointF(cx, track.center().y()), knob / 2, knob / 2);
    painter.setFont(design::font(theme.text.bodyLarge));
    painter.setPen(theme.palette.textPrimary);
    const QRectF textBox = rtl ? QRectF(64, 0, width() - 68, height()) : QRectF(4, 0, width() - 68, height());
    painter.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), design::context().copy(m_label));
}

QWidget* previousPage(const char* kind, const void* store, QWidget* page) {
    static QHash<QPair<QString, const void*>, QPointer<QWidget>> live;
    // The key is the kind's text together with the store's address, so pages over different stores
    // do not find each other. The QPointer turns null when its page is deleted.
    QPointer<QWidget>& slot = live[qMakePair(QString::fromLatin1(kind), store)];
    // Must be read before the slot is overwritten with the new page. A second call from the same
    // page finds itself and returns null.
    QWidget* previous = slot.data();
    slot = page;
    return previous == page ? nullptr : previous;
}

PremiumCrmCard* recordCard(QVBoxLayout** body, QWidget* parent, int spacing) {
    auto* card = new PremiumCrmCard(nullptr, QMargins(14, 14, 14, 14), parent);
    card->setRadius(18);
    auto* content = new QWidget(card);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    card->setChild(content);
    *body = column;
    return card;
}

}  // namespace crm_records_ui
