// The page frame and its header.
#include "kivo/pages/page_frame.h"

#include "kivo/pages/page_text.h"
#include "locale/text_direction.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

// Lays out a page as nested boxes: a scroll area, a padded body, a centred widget capped in width,
// and in it the header above the content column. The header's icon is not in a layout: a spacer
// holds its room, and it is placed by hand from the title's geometry whenever the title moves or
// resizes. Each resize of the header also decides whether the actions stand beside the titles or
// under them. Theme changes repaint the icon through the design context.
PageHeader::PageHeader(const QString& title, const QString& subtitle, const QList<QWidget*>& actions,
                       QWidget* parent)
    : QWidget(parent) {
    toast_clearance::keepClearOf(this);
    m_row = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(12);
    auto* titles = new QVBoxLayout();
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(4);
    m_title = page_text::label(title, page_text::Role::title, this, true);
    m_subtitle = page_text::label(subtitle, page_text::Role::secondary, this, true);
    // A hidden label takes no place in the layout, so the 4 px gap goes with it.
    m_subtitle->setVisible(!subtitle.isEmpty());
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    // The icon, when there is one, and the titles stay side by side when the actions stack under them.
    m_lead = new QHBoxLayout();
    m_lead->setContentsMargins(0, 0, 0, 0);
    m_lead->setSpacing(10);
    m_lead->addLayout(titles, 1);
    m_row->addLayout(m_lead, 1);
    m_actions = new QHBoxLayout();
    m_actions->setContentsMargins(0, 0, 0, 0);
    m_actions->setSpacing(8);
    m_row->addLayout(m_actions);
    for (QWidget* action : actions) {
        addAction(action);
    }
    // The header never grows past its size hint, so spare height goes to the content below.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void PageHeader::setTitle(const QString& title) {
    page_text::setText(m_title, title);
}

void PageHeader::setSubtitle(const QString& subtitle) {
    page_text::setText(m_subtitle, subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

// The icon, its spacer, the event filter and the theme connection are made once, at the first name
// that isn't empty; later calls reuse them. An empty name hides the icon and shrinks its room to
// 0.
void PageHeader::setIcon(const QString& icon) {
    m_iconName = icon;
    if (m_icon == nullptr) {
        if (icon.isEmpty()) {
            return;
        }
        // The layout keeps the icon's room before the titles; the icon itself follows the title line
        // (centred on it however tall the row of actions makes the title).
        m_iconRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        m_lead->insertItem(0, m_iconRoom);
        m_icon = new QLabel(this);
        m_icon->setObjectName(QStringLiteral("pageHeaderIcon"));
        m_icon->setTextFormat(Qt::PlainText);
        m_icon->setFixedSize(iconSize, iconSize);
        m_icon->setAccessibleName(QString());
        m_title->installEventFilter(this);
        connect(&DesignContext::instance(), &DesignContext::changed, m_icon, [this] { paintIcon(); });
    }
    m_icon->setVisible(!icon.isEmpty());
    // Box layouts put no spacing around a spacer, so the gap is counted in: 28 + 10 = 38 px.
    m_iconRoom->changeSize(icon.isEmpty() ? 0 : iconSize + m_lead->spacing(), 0, QSizePolicy::Fixed,
                           QSizePolicy::Minimum);
    // A layout doesn't notice changeSize() by itself; without this the titles would keep their old
    // place.
    m_lead->invalidate();
    paintIcon();
    // Swapping one icon for another leaves the title where it is, so no move event would place it.
    placeIcon();
}

// Only watches the title; the event still goes on to it.
bool PageHeader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeIcon();
    }
    return QWidget::eventFilter(watched, event);
}

void PageHeader::placeIcon() {
    if (m_icon == nullptr || m_iconName.isEmpty()) {
        return;
    }
    const QRect title = m_title->geometry();
    const int gap = m_lead->spacing();
    // Left to right, a title starting at 38 puts the icon at 38 - 10 - 28 = 0. Right to left,
    // right() is the last pixel inside the title, hence the + 1 before the gap.
    const int x = layoutDirection() == Qt::RightToLeft ? title.right() + 1 + gap : title.left() - gap - iconSize;
    m_icon->move(x, title.center().y() + 1 - iconSize / 2);
}

void PageHeader::paintIcon() {
    if (m_icon == nullptr || m_iconName.isEmpty()) {
        return;
    }
    m_icon->setPixmap(app_icons::icon(m_iconName, design::palette().primaryText, iconSize).pixmap(iconSize, iconSize));
}

void PageHeader::setLeading(QWidget* control) {
    if (control == nullptr) {
        return;
    }
    control->setParent(this);
    m_lead->insertWidget(0, control, 0, Qt::AlignVCenter);
}

void PageHeader::addAction(QWidget* action) {
    if (action == nullptr) {
        return;
    }
    action->setParent(this);
    m_actions->addWidget(action, 0, Qt::AlignVCenter);
}

void PageHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void PageHeader::arrange(int width) {
    // 559 px stacks and 560 does not; without actions the header never stacks.
    const bool stacked = width < stackWidth && m_actions->count() > 0;
    // Only crossing the threshold touches the layout, not every step of a resize.
    if (stacked == m_stacked) {
        return;
    }
    m_stacked = stacked;
    // The box follows the layout direction, so the actions keep to the end side by side and to the
    // start when stacked, in English and in Arabic alike.
    m_row->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // Side by side, the empty alignment clears the one left from stacking.
    m_row->setAlignment(m_actions, stacked ? text_direction::startEdge(layoutDirection()) : Qt::Alignment());
}

PageFrame::PageFrame(QWidget* parent) : PageFrame(Options{}, parent) {}

PageFrame::PageFrame(Options options, QWidget* parent) : QScrollArea(parent), m_options(options) {
    build();
}

void PageFrame::build() {
    // The page's body is no stop of its own: Tab goes to its controls, which it scrolls into view, and
    // the page keys (Page Down) reach it from them.
    setFocusPolicy(Qt::NoFocus);
    // The body follows the viewport's width, so content wraps to it; there is no horizontal bar to
    // reach anything wider.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    m_body = new QWidget();
    m_body->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(m_body);
    row->setContentsMargins(m_options.padding);
    row->setSpacing(0);
    auto* cap = new QWidget(m_body);
    cap->setMaximumWidth(m_options.maxWidth);
    row->addStretch(0);
    // The cap takes all the width up to its maximum, and the two stretches share the rest. A 1400
    // px viewport less 48 of padding leaves 1352; the default cap takes 1120, and 116 stays on
    // each side.
    row->addWidget(cap, 1);
    row->addStretch(0);
    m_outer = new QVBoxLayout(cap);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(m_options.spacing);
    m_column = new QVBoxLayout();
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(m_options.spacing);
    if (m_options.fillHeight) {
        m_outer->addLayout(m_column, 1);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        m_outer->addLayout(m_column);
        // Takes the spare height, so a short page stays at the top instead of spreading out.
        m_outer->addStretch(1);
    }
    // Comes last because a scroll area needs the widget's layout in place before it is set; the
    // area then owns the body.
    setWidget(m_body);
}

// Later calls return the same header with its texts replaced, and the given actions join those
// already there.
PageHeader* PageFrame::setHeader(const QString& title, const QString& subtitle,
                                 const QList<QWidget*>& actions) {
    if (m_header == nullptr) {
        m_header = new PageHeader(title, subtitle, actions, m_column->parentWidget());
        // Index 0 keeps the header above the column even when content was added first.
        m_outer->insertWidget(0, m_header);
        return m_header;
    }
    m_header->setTitle(title);
    m_header->setSubtitle(subtitle);
    for (QWidget* action : actions) {
        m_header->addAction(action);
    }
    return m_header;
}

void PageFrame::addWidget(QWidget* child, int stretch) {
    m_column->addWidget(child, stretch);
}

void PageFrame::addSpacing(int space) {
    m_column->addSpacing(space);
}

void PageFrame::setMaxWidth(int width) {
    m_options.maxWidth = width;
    // The column is nested in the outer layout, so its parent widget is the capped one made in
    // build().
    m_column->parentWidget()->setMaximumWidth(width);
}
