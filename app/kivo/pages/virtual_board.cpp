// VirtualBoard: the columns, their header and highlight, drops and the keyboard between columns.
#include "kivo/pages/virtual_board.h"

#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVariantAnimation>

namespace {
// The header is painted, not a widget: the layout leaves 44 + 12 = 56 pixels free above the list,
// and paintEvent draws the title and the count in the 38 rows from 12 to 49 of that strip. A
// change here moves the list's top and the strip that updateNames repaints.
constexpr int kHeaderHeight = 44;
constexpr int kPad = 12;
}  // namespace

// ---- VirtualBoardColumn ----------------------------------------------------------------------------

VirtualBoardColumn::VirtualBoardColumn(const QString& title, int width, QWidget* parent)
    : QWidget(parent),
      m_title(title),
      m_list(new VirtualList(this)),
      m_width(width),
      m_animation(new QVariantAnimation(this)) {
    setFixedWidth(m_width);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kPad, kHeaderHeight + kPad, kPad, kPad);
    layout->addWidget(m_list);
    m_list->setCardDragEnabled(true);
    // One value drives both the outline's colour and its width, so a step of the animation needs
    // just this number and a repaint.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_glow = value.toDouble();
        update();
    });
    connect(m_list, &VirtualList::dropHighlightChanged, this, [this](bool on) {
        const double target = on ? 1.0 : 0.0;
        if (DesignContext::instance().environment().disableAnimations) {
            m_glow = target;
            update();
            return;
        }
        // It starts from the glow as it stands, so a card that leaves in the middle of the
        // brightening fades back from there instead of jumping to full first.
        m_animation->stop();
        m_animation->setDuration(160);
        m_animation->setStartValue(m_glow);
        m_animation->setEndValue(target);
        m_animation->start();
    });
    // Once per new set of rows, however many runs of rows it took.
    connect(m_list->cards(), &VirtualListModel::rowsSettled, this, [this] {
        // The names hold the count, so a new set of rows with the same count changes nothing in
        // them.
        if (count() != m_namedCount) {
            updateNames();
        }
    });
    updateNames();
}

void VirtualBoardColumn::setTitle(const QString& title) {
    m_title = title;
    updateNames();
}

// Puts the title on both the column and its list for assistive tools, describes the list by its
// count (by its placeholder when empty), and repaints the header strip alone, since the cards
// below depend on neither.
void VirtualBoardColumn::updateNames() {
    m_namedCount = count();
    setAccessibleName(m_title);
    m_list->setAccessibleName(m_title);
    m_list->setAccessibleDescription(count() == 0 ? m_list->placeholder() : QString::number(count()));
    update(0, 0, width(), kHeaderHeight + kPad);
}

QSize VirtualBoardColumn::sizeHint() const {
    return {m_width, 520};
}

void VirtualBoardColumn::paintEvent(QPaintEvent*) {
    const AppTheme& theme = design::theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor fill = colors::withOpacity(theme.palette.surfaceCard, theme.dark ? 0.72 : 0.82);
    painter.setBrush(fill);
    // At rest the outline is the text colour at 8 % and one pixel wide; at full glow it is the
    // primary colour at 55 % and 1.4 wide. Half way gives the mixture at 1.2.
    painter.setPen(QPen(colors::lerp(colors::withOpacity(theme.scheme.onSurface, 0.08),
                                     colors::withOpacity(theme.palette.primary, 0.55), m_glow),
                        1.0 + 0.4 * m_glow));
    painter.drawRoundedRect(box, 22, 22);

    // Header: the title at the start, the count in a pill at the end.
    const Qt::LayoutDirection direction = layoutDirection();
    QFont countFont = design::font(theme.text.labelMedium);
    countFont.setWeight(QFont::DemiBold);
    const QString countText = QString::number(count());
    const int pillWidth = QFontMetrics(countFont).horizontalAdvance(countText) + 20;
    QRect header(kPad, kPad, width() - 2 * kPad, kHeaderHeight - kPad / 2);
    // The drop arrow takes the header's end while a card it takes is over the column.
    QRect arrow;
    if (showsDropArrow()) {
        // QRect::right() is the last pixel inside, hence the + 1 that sets the box flush with the
        // header's end. The header then gives up 28 pixels, 20 for the arrow and 8 between, before
        // the pill and the title are placed in it.
        arrow = QRect(header.right() - 20 + 1, header.top() + (header.height() - 20) / 2, 20, 20);
        if (direction == Qt::RightToLeft) {
            arrow.moveLeft(header.left());
            header.adjust(28, 0, 0, 0);
        } else {
            header.adjust(0, 0, -28, 0);
        }
    }
    QRect pill(header.right() - pillWidth + 1, header.top() + (header.height() - 24) / 2, pillWidth, 24);
    QRect titleBox = header.adjusted(0, 0, -(pillWidth + 8), 0);
    if (direction == Qt::RightToLeft) {
        pill.moveLeft(header.left());
        titleBox = header.adjusted(pillWidth + 8, 0, 0, 0);
    }
    // The column's fill lets the page through, so the text's contrast is judged on the colour the
    // two make together.
    const QColor background = text_contrast::over(fill, theme.palette.background);
    TextStyle titleStyle = theme.text.titleSmall;
    titleStyle.size = 15;
    titleStyle.weight = 800;
    const QFont titleFont = design::font(titleStyle);
    painter.setFont(titleFont);
    painter.setPen(text_contrast::readableOn(background, {theme.palette.textPrimary, theme.scheme.onSurface}));
    painted_text::drawAtStart(painter, titleBox, Qt::AlignVCenter,
                              QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, titleBox.width()),
                              direction);
    const QColor pillFill = text_contrast::over(theme.palette.surfaceInset, background);
    painter.setBrush(pillFill);
    painter.setPen(QPen(theme.palette.hairline, 1));
    painter.drawRoundedRect(QRectF(pill).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.setFont(countFont);
    painter.setPen(text_contrast::readableOn(pillFill, {theme.palette.textSecondary, theme.palette.textPrimary}));
    painter.drawText(pill, Qt::AlignCenter, countText);
    if (!arrow.isNull()) {
        app_icons::paint(painter, QRectF(arrow), u"arrow_downward", theme.palette.primaryText);
    }
}

// ---- VirtualBoard ----------------------------------------------------------------------------------

VirtualBoard::VirtualBoard(QWidget* parent) : QWidget(parent), m_scroller(new QScrollArea(this)) {
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kColumnGap);
    // The stretch stays last: setColumns inserts at index i, in front of it, which keeps the
    // columns at the start when they do not fill the width.
    m_row->addStretch(1);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setAutoFillBackground(false);
    m_scroller->viewport()->setAutoFillBackground(false);
    m_scroller->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroller);
}

void VirtualBoard::setColumns(const QStringList& titles) {
    for (int i = 0; i < static_cast<int>(titles.size()); ++i) {
        // A second call renames the columns that exist and adds those beyond them; a shorter list
        // of titles removes none.
        if (i < columnCount()) {
            setColumnTitle(i, titles[i]);
            continue;
        }
        auto* column = new VirtualBoardColumn(titles[i], m_columnWidth);
        column->setDropArrow(m_dropArrows);
        VirtualList* list = column->list();
        list->setPlaceholder(m_placeholder);
        // The handlers keep their own copy of the position, so a column must hold its place in
        // m_columns for as long as the board lives. The filter reads m_accepts when it is asked,
        // so setMoveFilter may come later than setColumns.
        const int index = i;
        list->setDropFilter([this, index](const QString& key) { return m_accepts && m_accepts(key, index); });
        connect(list, &VirtualList::cardDropped, this, [this, index](const QString& key) { requestMove(key, index); });
        connect(list, &VirtualList::opened, this, &VirtualBoard::opened);
        connect(list, &VirtualList::actionTriggered, this, &VirtualBoard::actionTriggered);
        connect(list, &VirtualList::unhandledKey, this, [this, index](QKeyEvent* event) { sideKey(index, event); });
        m_row->insertWidget(i, column);
        m_columns.push_back(column);
    }
}

void VirtualBoard::setColumnTitle(int column, const QString& title) {
    this->column(column)->setTitle(title);
}

void VirtualBoard::setRows(int column, std::vector<std::shared_ptr<const VirtualCard>> rows) {
    list(column)->setRows(std::move(rows));
}

void VirtualBoard::setRows(int column, std::vector<VirtualCard> rows) {
    list(column)->setRows(std::move(rows));
}

void VirtualBoard::setPlaceholder(const QString& text) {
    m_placeholder = text;
    for (VirtualBoardColumn* column : m_columns) {
        column->list()->setPlaceholder(text);
    }
}

void VirtualBoard::setMoveFilter(std::function<bool(const QString&, int)> accepts) {
    m_accepts = std::move(accepts);
}

int VirtualBoard::columnOf(const QString& key) const {
    for (int i = 0; i < columnCount(); ++i) {
        if (list(i)->cards()->rowOf(key)) {
            return i;
        }
    }
    return -1;
}

bool VirtualBoard::requestMove(const QString& key, int column) {
    // The filter is asked here as well because a keyboard move does not pass the list's drop
    // filter. True means the signal went out, not that the card has moved.
    if (column < 0 || column >= columnCount() || !m_accepts || !m_accepts(key, column)) {
        return false;
    }
    Q_EMIT moveRequested(key, column);
    return true;
}

void VirtualBoard::sideKey(int from, QKeyEvent* event) {
    // The key's side follows the reading direction: Right goes to the next column in English and to
    // the previous one in Arabic.
    const bool forward = (event->key() == Qt::Key_Right) == (layoutDirection() == Qt::LeftToRight);
    const int to = from + (forward ? 1 : -1);
    // Past the first or the last column the key counts as handled and nothing moves.
    if (to < 0 || to >= columnCount()) {
        event->accept();
        return;
    }
    VirtualList* source = list(from);
    // With Ctrl the focus stays where it is; the card changes column when the owner answers
    // moveRequested with new rows.
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        const QString key = source->currentKey();
        if (!key.isEmpty()) {
            requestMove(key, to);
        }
        event->accept();
        return;
    }
    VirtualList* target = list(to);
    // The focus keeps its row as far as the other column reaches: from row 7 into a column of 3
    // cards it lands on row 2. Without a current card the row is -1 and becomes 0. An empty column
    // takes the focus with no card made current.
    const int row = std::max(0, source->currentIndex().row());
    if (target->cards()->rowCount() > 0) {
        target->setCurrentIndex(target->cards()->index(std::min(row, target->cards()->rowCount() - 1)));
    }
    target->setFocus(Qt::TabFocusReason);
    m_scroller->ensureWidgetVisible(column(to));
    event->accept();
}
