// The widget-per-card leads board (the benchmark's yardstick), as the leads page drew it before.
#include "widget_lead_board.h"

#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_controls.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "screens/crm/leads/lead_widgets.h"
#include "screens/crm/leads/leads_page_state.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVariantAnimation>

namespace yardstick {
namespace {

// The style is taken by value, so the size and weight change a copy and the theme's own text style
// stays as it was.
TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

// A scroll area and its viewport each fill their own background. Both are turned off so that the
// rounded box painted by the column shows through behind the cards.
void transparentArea(QScrollArea* area) {
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    area->viewport()->setAutoFillBackground(false);
}

}  // namespace

// ---- LeadStageActionButton -------------------------------------------------------------------------

LeadStageActionButton::LeadStageActionButton(const Lead& lead, AppState& store, QWidget* parent)
    : TapControl(parent), m_lead(lead), m_store(&store) {
    setFocusRingRadius(999);
    setToolTip(design::context().copy(QStringLiteral("Change stage")));
    setAccessibleName(design::context().copy(QStringLiteral("Stage")));
    setAccessibleDescription(design::context().copy(QStringLiteral("Change stage")));
    setMinimumHeight(48);
    connect(this, &TapControl::tapped, this, [this] {
        // A new menu is built for each tap. popup() returns at once, so the menu has to live on
        // the heap and delete itself when it closes; without WA_DeleteOnClose the closed menus
        // would pile up as children of the button.
        QMenu* menu = buildMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(mapToGlobal(QPoint(0, height())));
    });
}

QMenu* LeadStageActionButton::buildMenu(QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(design::context().copy(QStringLiteral("Change stage")));
    menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 16px 4px 8px;}"));
    // The actions are connected with the menu as context, and the menu may belong to another
    // parent than this button. The guarded pointer turns a pick into a no-op once the button is
    // gone.
    QPointer<LeadStageActionButton> self(this);
    for (const LeadStatus stage : leads_rules::kStages) {
        // The current stage is marked by its icon alone and can still be picked; choose() then
        // asks movesTo whether anything is to be done.
        const bool current = stage == m_lead.status;
        QAction* action = menu->addAction(
            app_icons::icon(current ? QStringLiteral("check_circle") : QStringLiteral("radio_unchecked"),
                            current ? theme.palette.primaryText : theme.palette.textSecondary, 20),
            design::context().copy(crm_home::enumLabel(stage)));
        action->setCheckable(false);
        connect(action, &QAction::triggered, menu, [self, stage] {
            if (self) {
                self->choose(stage);
            }
        });
    }
    return menu;
}

// Both the menu and any direct caller end here, so the movesTo test stands before the mutation and
// a refused stage leaves the store untouched and shows no message.
void LeadStageActionButton::choose(LeadStatus stage) {
    if (!leads_rules::movesTo(m_lead, stage)) {
        return;
    }
    leads_ui::runMutation(this, m_store->changeLeadStatus(m_lead, stage),
                          QStringLiteral("Stage changed to ") + crm_home::enumLabel(stage));
}

// The width is the text plus an 18 px icon, an 8 px gap and 32 px for both ends: a 40 px text
// gives 98 by 48. The font must match the one in paintContent(), or the measured width no longer
// fits what is drawn.
QSize LeadStageActionButton::sizeHint() const {
    QFont font = design::font(design::theme().text.labelLarge);
    font.setWeight(QFont::DemiBold);
    return {QFontMetrics(font).horizontalAdvance(design::context().copy(QStringLiteral("Stage"))) + 18 + 8 + 32, 48};
}

void LeadStageActionButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 px keeps the outline inside the widget. At a height of 48 the box is 46 high
    // and the radius 23, so the ends are full half circles.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    // The tint is blended into the card colour first, so that the foreground below is chosen
    // against the resulting colour and not against a translucent one.
    const QColor fill = text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.10), theme.palette.surfaceCard);
    painter.setBrush(fill);
    painter.setPen(QPen(colors::withOpacity(theme.scheme.primary, 0.35), 1));
    painter.drawRoundedRect(box, radius, radius);
    const QColor foreground = text_contrast::readableOn(fill, {theme.palette.primaryText, theme.scheme.onSurface});
    QFont font = design::font(theme.text.labelLarge);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const QString text = design::context().copy(QStringLiteral("Stage"));
    const QFontMetrics metrics(font);
    const int contentWidth = 18 + 8 + metrics.horizontalAdvance(text);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Icon, gap and text are centred as one block. With a width of 98 and a 40 px text the block
    // is 66 wide and x is 16: the icon starts at 16 and the text at 42. Right to left, the text
    // starts at 16 and the icon at 64.
    const double x = (width() - contentWidth) / 2.0;
    app_icons::paint(painter, QRectF(rtl ? x + contentWidth - 18 : x, (height() - 18) / 2.0, 18, 18),
                     QStringLiteral("sync_alt"), foreground);
    painter.setPen(foreground);
    painter.drawText(QRectF(rtl ? x : x + 26, 0, metrics.horizontalAdvance(text) + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

// ---- LeadStarButton --------------------------------------------------------------------------------

LeadStarButton::LeadStarButton(const Lead& lead, AppState& store, QWidget* parent)
    : TapControl(parent), m_starred(lead.starred) {
    setFixedSize(44, 44);
    setFocusRingRadius(22);
    crm_tap::name(this, QStringLiteral("Star"));
    if (m_starred) {
        setAccessibleDescription(design::context().copy(QStringLiteral("Starred")));
    }
    AppState* storePointer = &store;
    // The tap handler outlives this constructor, while the lead passed in may not: the board
    // builds its cards from a vector that lasts for one loop pass. Hence the handler holds its own
    // copy. The store is held by pointer and must outlive the button.
    const Lead copy = lead;
    connect(this, &TapControl::tapped, this, [this, storePointer, copy] {
        // The handler doesn't touch m_starred, so the icon keeps the state the button was built
        // with. The success text is likewise worked out from the lead as it was before the toggle.
        leads_ui::runMutation(this, storePointer->toggleLeadStar(copy), leads_ui::starSuccessText(copy));
    });
}

void LeadStarButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = m_starred ? text_contrast::readableOn(theme.palette.surfaceCard,
                                                               {theme.palette.warning, theme.scheme.onSurface})
                                   : theme.palette.textSecondary;
    app_icons::paint(painter, QRectF((width() - 22) / 2.0, (height() - 22) / 2.0, 22, 22),
                     m_starred ? QStringLiteral("star") : QStringLiteral("star_border"), color);
}

// ---- LeadMiniKanbanCard ----------------------------------------------------------------------------

LeadMiniKanbanCard::LeadMiniKanbanCard(const Lead& lead, AppState& store, QWidget* parent)
    : PremiumCrmCard(nullptr, QMargins(12, 12, 12, 10), parent), m_lead(lead) {
    const AppTheme& theme = design::theme();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    const QString name = lead.name.isEmpty() ? design::context().copy(QStringLiteral("Unnamed Lead")) : lead.name;
    header->addWidget(new ClampedText(name, styled(theme.text.titleSmall, 15, 800), theme.scheme.onSurface, 1), 1);
    header->addWidget(new LeadStarButton(lead, store));
    column->addLayout(header);

    const QString contact = leads_ui::contactText(lead);
    column->addWidget(new ClampedText(contact.isEmpty() ? design::context().copy(QStringLiteral("No contact saved")) : contact,
                                      theme.text.bodySmall, crm_home::secondaryText(), 1));

    // Two or three pills: priority and score are always there, the assignee only when the name is
    // more than blanks.
    QList<QWidget*> pills;
    pills.append(crm_priority::pill(lead.priority));
    if (!lead.assignedTo.trimmed().isEmpty()) {
        pills.append(new Pill(lead.assignedTo));
    }
    pills.append(new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Score {value1}")),
                                               {{QStringLiteral("value1"), QString::number(AppState::leadScore(lead))}})));
    column->addWidget(new CrmWrap(pills, 6));

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    // The place falls back from the preferred area to the source and then to a fixed text. Blanks
    // count as empty: an area of two spaces with the source "Web" shows "Web".
    QString place = lead.preferredArea;
    if (place.trimmed().isEmpty()) {
        place = lead.source.trimmed().isEmpty() ? design::context().copy(QStringLiteral("No area/source")) : lead.source;
    }
    bottom->addWidget(new ClampedText(place, theme.text.bodySmall, crm_home::secondaryText(), 1), 1);
    bottom->addWidget(new LeadStageActionButton(lead, store));
    column->addLayout(bottom);
    setChild(body);

    AppState* storePointer = &store;
    QPointer<LeadMiniKanbanCard> self(this);
    setOnTap([self, storePointer] {
        if (self) {
            leads_ui::detach(crm_home::openLeadDetails(self, *storePointer, self->m_lead));
        }
    });
    setAccessibleName(name);

    // The timer decides between tap and drag: a left press starts it, a release or an early move
    // stops it, and running out calls startDrag().
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(yardstick::kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, &LeadMiniKanbanCard::startDrag);
}

void LeadMiniKanbanCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The position serves twice: mouseMoveEvent() measures the slip from it, and startDrag()
        // derives the preview's hot spot from it.
        m_pressAt = event->position().toPoint();
        m_longPress->start();
    }
    PremiumCrmCard::mousePressEvent(event);
}

void LeadMiniKanbanCard::mouseMoveEvent(QMouseEvent* event) {
    // Moving away before the press is long enough is a scroll or a slip, not a drag.
    if (m_longPress->isActive() &&
        (event->position().toPoint() - m_pressAt).manhattanLength() > QApplication::startDragDistance() * 2) {
        // The limit is twice the platform's drag distance, measured as horizontal plus vertical
        // travel. With a distance of 10, a move of 15 and 4 (19) keeps the press alive, and one of
        // 15 and 6 (21) ends it.
        m_longPress->stop();
    }
    PremiumCrmCard::mouseMoveEvent(event);
}

void LeadMiniKanbanCard::mouseReleaseEvent(QMouseEvent* event) {
    m_longPress->stop();
    PremiumCrmCard::mouseReleaseEvent(event);
}

// Shows the card as a drag preview, fades the card in place and blocks in exec() until the drag
// ends. Events can still arrive during that time, so m_dragging keeps a second drag from starting
// inside the first.
void LeadMiniKanbanCard::startDrag() {
    if (m_dragging) {
        return;
    }
    m_dragging = true;
    QPointer<LeadMiniKanbanCard> self(this);
    // The preview: the card 310 wide at 92 %, held where it was grabbed.
    const QPixmap shot = grab();
    const double scale = shot.width() > 0 ? double(yardstick::kDragPreviewWidth) / width() : 1.0;
    const QPixmap scaled = shot.scaledToWidth(yardstick::kDragPreviewWidth, Qt::SmoothTransformation);
    QPixmap preview(scaled.size());
    preview.setDevicePixelRatio(scaled.devicePixelRatio());
    // A new pixmap has undefined content, so it is cleared before the translucent drawing goes on
    // top.
    preview.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&preview);
        painter.setOpacity(0.92);
        painter.drawPixmap(0, 0, scaled);
    }
    // The fade is set only after the card was grabbed; set earlier, it would show in the preview
    // too. The widget owns the effect, and setting a null effect later deletes it.
    auto* faded = new QGraphicsOpacityEffect(this);
    faded->setOpacity(0.35);
    setGraphicsEffect(faded);

    auto* data = new QMimeData;
    // Only the id travels, as UTF-8. The receiving column looks the lead up in the store, so it
    // works with the lead's state at that moment and not at the start of the drag.
    data->setData(yardstick::kLeadMime, m_lead.id.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(preview);
    drag->setHotSpot(QPoint(int(m_pressAt.x() * scale), int(m_pressAt.y() * scale)));
    // The result isn't needed here: the stage change is made by the column's dropEvent(), and the
    // card is restored after a drop and a cancelled drag alike.
    drag->exec(Qt::MoveAction);
    // The drop may change the leads and with them the board, so the card can be gone when exec()
    // returns. No member may be touched before this test.
    if (self) {
        setGraphicsEffect(nullptr);
        m_dragging = false;
    }
}

// ---- LeadKanbanColumn ------------------------------------------------------------------------------

LeadKanbanColumn::LeadKanbanColumn(AppState& store, LeadStatus stage, const std::vector<Lead>& leads,
                                   QWidget* parent)
    : QWidget(parent), m_store(&store), m_stage(stage), m_count(static_cast<int>(leads.size())) {
    const AppTheme& theme = design::theme();
    setFixedWidth(yardstick::kColumnWidth);
    setAcceptDrops(true);
    m_animation = new QVariantAnimation(this);
    // The animation's only effect is to move m_glow and ask for a repaint; paintEvent() turns the
    // value into the outline's colour and width.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_glow = value.toDouble();
        update();
    });
    const QString stageName = design::context().copy(crm_home::enumLabel(stage));
    setAccessibleName(stageName);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(new ClampedText(stageName, styled(theme.text.titleSmall, 15, 800), theme.scheme.onSurface, 1), 1);
    header->addWidget(new Pill(QString::number(m_count)));
    column->addLayout(header);

    if (leads.empty()) {
        auto* empty = crm_home::label(design::context().copy(QStringLiteral("Drop leads here")), theme.text.bodyMedium,
                                      crm_home::secondaryText(), nullptr);
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty, 1);
        // An empty column needs no list. It still takes drops, since the drag handlers sit on the
        // column itself and not on the list.
        return;
    }
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    for (const Lead& lead : leads) {
        cards->addWidget(new LeadMiniKanbanCard(lead, store));
    }
    // The stretch takes up the spare height, so that a few cards stay at the top instead of
    // spreading over the column.
    cards->addStretch(1);
    auto* scroll = new QScrollArea;
    transparentArea(scroll);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    // This has to follow setWidget(), which switches the widget's background filling on again.
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

}

QSize LeadKanbanColumn::sizeHint() const {
    return {yardstick::kColumnWidth, 520};
}

// An id the store doesn't know gives no index and is refused. The drag handlers and dropLead()
// share this test, so the highlight and the drop follow the same rule.
bool LeadKanbanColumn::accepts(const QString& leadId) const {
    const std::optional<int> index = m_store->leadIndex(leadId);
    return index && leads_rules::movesTo(m_store->leads()[static_cast<std::size_t>(*index)], m_stage);
}

bool LeadKanbanColumn::dropLead(const QString& leadId) {
    // A drop sends no leave event, so the glow is put out here, before the test, and also goes out
    // when the lead is refused.
    setHighlighted(false);
    if (!accepts(leadId)) {
        return false;
    }
    // accepts() has just found the index, so it can be dereferenced. The lead is copied because
    // the change below works on the store that holds it.
    const Lead lead = m_store->leads()[static_cast<std::size_t>(*m_store->leadIndex(leadId))];
    leads_ui::runMutation(this, m_store->changeLeadStatus(lead, m_stage),
                          QStringLiteral("Lead moved to ") + crm_home::enumLabel(m_stage));
    // True means that the change was started, not that it succeeded.
    return true;
}

void LeadKanbanColumn::setHighlighted(bool on) {
    if (on == m_highlighted) {
        return;
    }
    m_highlighted = on;
    const double target = on ? 1.0 : 0.0;
    // With animations off the glow jumps straight to its end value, and the repaint must be asked
    // for here because no valueChanged follows.
    if (m_animation == nullptr || DesignContext::instance().environment().disableAnimations) {
        m_glow = target;
        update();
        return;
    }
    m_animation->stop();
    m_animation->setDuration(160);
    // Starting from the present glow avoids a jump when the direction turns midway: a drag that
    // leaves at 0.4 fades from 0.4 to 0, again over 160 ms.
    m_animation->setStartValue(m_glow);
    m_animation->setEndValue(target);
    m_animation->start();
}

void LeadKanbanColumn::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(colors::withOpacity(theme.palette.surfaceCard, theme.dark ? 0.72 : 0.82));
    const QColor faint = colors::withOpacity(theme.scheme.onSurface, 0.08);
    const QColor lit = colors::withOpacity(theme.scheme.primary, 0.55);
    QColor outline;
    // Each channel, opacity included, is mixed linearly between the two colours. At a glow of 0.5
    // the opacity lies halfway between 0.08 and 0.55, at about 0.315, and the pen is 1.2 wide.
    outline.setRgbF(faint.redF() + (lit.redF() - faint.redF()) * m_glow,
                    faint.greenF() + (lit.greenF() - faint.greenF()) * m_glow,
                    faint.blueF() + (lit.blueF() - faint.blueF()) * m_glow,
                    faint.alphaF() + (lit.alphaF() - faint.alphaF()) * m_glow);
    painter.setPen(QPen(outline, 1.0 + 0.4 * m_glow));
    painter.drawRoundedRect(box, 22, 22);
}

// Qt sends move and drop events only to a widget that accepted the enter event, so a refusal here
// keeps the column out of the drag until it is entered again.
void LeadKanbanColumn::dragEnterEvent(QDragEnterEvent* event) {
    const QString id = QString::fromUtf8(event->mimeData()->data(yardstick::kLeadMime));
    if (event->mimeData()->hasFormat(yardstick::kLeadMime) && accepts(id)) {
        setHighlighted(true);
        event->acceptProposedAction();
        return;
    }
    event->ignore();
}

void LeadKanbanColumn::dragMoveEvent(QDragMoveEvent* event) {
    const QString id = QString::fromUtf8(event->mimeData()->data(yardstick::kLeadMime));
    // The answer to the latest move decides whether a release becomes a drop, so the test is
    // repeated for each move.
    if (accepts(id)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void LeadKanbanColumn::dragLeaveEvent(QDragLeaveEvent* event) {
    setHighlighted(false);
    QWidget::dragLeaveEvent(event);
}

void LeadKanbanColumn::dropEvent(QDropEvent* event) {
    const QString id = QString::fromUtf8(event->mimeData()->data(yardstick::kLeadMime));
    if (dropLead(id)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// ---- LeadsKanbanBoard ------------------------------------------------------------------------------

LeadsKanbanBoard::LeadsKanbanBoard(AppState& store, const std::vector<Lead>& leads, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(design::context().copy(QStringLiteral("Kanban board")));
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    auto* columns = new QHBoxLayout(row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(12);
    // One moment is taken for all columns, so that no column is sorted against a later time than
    // another.
    const crm_home::DateTime now = crm_home::DateTime::now();
    for (const LeadStatus stage : leads_rules::kStages) {
        // Each stage gets a column, even without leads. The vector is a separate one that ends
        // with this loop pass, so the caller's order stays unchanged and the column must take what
        // it needs while it is being built.
        std::vector<Lead> inStage = leads_rules::inStage(leads, stage);
        leads_rules::sortByScore(inStage, now);
        auto* column = new LeadKanbanColumn(store, stage, inStage);
        m_columns.append(column);
        columns->addWidget(column);
    }
    columns->addStretch(1);
    auto* scroller = new CrmHorizontalWheelScroll(row);
    // The board scrolls sideways only; up and down, each filled column scrolls its own cards.
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
}

}  // namespace yardstick
