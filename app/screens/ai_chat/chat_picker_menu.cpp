// The pickers' anchored menu.
#include "screens/ai_chat/chat_picker_menu.h"

#include "kivo/pages/section_card.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

// Builds a menu that serves one choice: the constructor makes a row for each entry, measures them,
// places the panel by the anchor and shows the result. Control ends in one of two ways, a tapped
// row through choose() or a press beside the panel through dismiss(), and the shared m_done flag
// lets just the first of them act. Keys pressed on a row pass through the event filter to
// moveFocus(). Rows paint from their own copy of the entry, with the same fonts and spacing that
// sizeHint() measured.
constexpr int kMenuPadding = 12;
constexpr int kMenuIcon = 20;
constexpr int kMenuGap = 12;
constexpr int kMenuMinWidth = 200;
constexpr int kMenuMaxWidth = 340;
constexpr int kMenuInset = 4;
constexpr int kMenuMargin = 8;

QFont menuTitleFont() {
    return design::font(design::theme().text.labelLarge.withSize(14).withWeight(700));
}

QFont menuSubtitleFont() {
    return design::font(design::theme().text.labelMedium.withSize(11).withWeight(400));
}

}  // namespace

ChatMenuEntryRow::ChatMenuEntryRow(ChatMenuEntry entry, QWidget* parent) : TapControl(parent, 1.0), m_entry(std::move(entry)) {
    setObjectName(QStringLiteral("chat_menu_entry_") + m_entry.key);
    accessibility::setRole(this, QAccessible::MenuItem);
    accessibility::setChecked(this, true, m_entry.current);
    setAccessibleName(m_entry.title);
    setAccessibleDescription(m_entry.subtitle);
    setFocusRingRadius(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The menu adds up row->height() before any layout has run, so the height has to be settled
    // here. It is not measured again later.
    setFixedHeight(sizeHint().height());
}

QSize ChatMenuEntryRow::sizeHint() const {
    const QFontMetrics title(menuTitleFont());
    const QFontMetrics subtitle(menuSubtitleFont());
    int text = title.horizontalAdvance(m_entry.title);
    int height = title.height();
    if (!m_entry.subtitle.isEmpty()) {
        text = std::max(text, subtitle.horizontalAdvance(m_entry.subtitle));
        // The 2 pixels between the lines appear again in paintContent(), in the block height and
        // in the subtitle's top. Change them together, or the text is no longer centred.
        height += subtitle.height() + 2;
    }
    // The icon, the texts and the room of the check mark, each side padded.
    const int width = kMenuPadding + kMenuIcon + kMenuGap + text + kMenuGap + kMenuIcon + kMenuPadding;
    // A title 17 high over a subtitle 14 high needs 17 + 2 + 14 + 12 = 45, so the entry height of
    // 48 stands. Larger fonts make the row grow past it.
    return {width, std::max(ChatPickerMenu::kEntryHeight, height + 12)};
}

QColor ChatMenuEntryRow::iconColour() const {
    const KivoPalette& palette = design::palette();
    return m_entry.current ? palette.primaryText : palette.textSecondary;
}

void ChatMenuEntryRow::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Turns a distance from the leading edge into a left x. In a row 300 wide the icon (from 12,
    // width 20) starts at 12 when reading left to right and at 300 - 12 - 20 = 268 when reading
    // right to left.
    const auto lead = [&](qreal from, qreal width) {
        return rtl ? box.right() - from - width : box.left() + from;
    };
    const qreal middle = box.center().y();
    app_icons::paint(painter, QRectF(lead(kMenuPadding, kMenuIcon), middle - kMenuIcon / 2.0, kMenuIcon, kMenuIcon), m_entry.icon,
                     iconColour());
    const qreal textFrom = kMenuPadding + kMenuIcon + kMenuGap;
    // The check mark's column is taken off whether or not the entry is current, so titles are cut
    // at the same place in each row: 300 - 44 - 12 - 20 - 12 = 212.
    const qreal textWidth = box.width() - textFrom - kMenuGap - kMenuIcon - kMenuPadding;
    const QFontMetrics titleMetrics(menuTitleFont());
    const QFontMetrics subtitleMetrics(menuSubtitleFont());
    const bool twoLines = !m_entry.subtitle.isEmpty();
    const qreal block = titleMetrics.height() + (twoLines ? subtitleMetrics.height() + 2 : 0);
    qreal top = middle - block / 2;
    const int align = Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine;
    painter.setFont(menuTitleFont());
    painter.setPen(palette.textPrimary);
    painter.drawText(QRectF(lead(textFrom, textWidth), top, textWidth, titleMetrics.height()), align,
                     titleMetrics.elidedText(m_entry.title, Qt::ElideRight, static_cast<int>(textWidth)));
    if (twoLines) {
        top += titleMetrics.height() + 2;
        // Half the text's opacity, kept readable on the menu's surface.
        const QColor surface = palette.surfaceElevated;
        const QColor faint = text_contrast::atLeast(text_contrast::over(colors::withOpacity(palette.textPrimary, 0.5), surface),
                                                    {surface, palette.surfaceCard}, text_contrast::kNormalText);
        painter.setFont(menuSubtitleFont());
        painter.setPen(faint);
        painter.drawText(QRectF(lead(textFrom, textWidth), top, textWidth, subtitleMetrics.height()), align,
                         subtitleMetrics.elidedText(m_entry.subtitle, Qt::ElideRight, static_cast<int>(textWidth)));
    }
    if (m_entry.current) {
        app_icons::paint(painter,
                         QRectF(rtl ? box.left() + kMenuPadding : box.right() - kMenuPadding - kMenuIcon, middle - kMenuIcon / 2.0,
                                kMenuIcon, kMenuIcon),
                         u"check", palette.primaryText);
    }
}

ChatPickerMenu::ChatPickerMenu(QWidget* anchor, const QString& name, const QList<ChatMenuEntry>& entries,
                               std::function<void(const QString& key)> chosen)
    : Layer(anchor != nullptr ? anchor->window() : nullptr), m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("chat_picker_menu"));
    setAccessibleName(name);
    // close() also schedules the menu's deletion, so a pointer to it must not be kept past
    // closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    auto* card = SectionCard::panel(this, 0, 16);
    card->setObjectName(QStringLiteral("chat_picker_menu_list"));
    card->setPadding(QMargins(kMenuInset, kMenuInset, kMenuInset, kMenuInset));
    card->setSurfaceRole(ZeltoSurfaceRole::overlay);
    card->setLevel(ZeltoSurfaceLevel::raised);
    m_panel = card;
    auto* scroll = new QScrollArea(card);
    m_scroll = scroll;
    scroll->setFrameShape(QFrame::NoFrame);
    // The list follows the viewport's width, which stretches the rows across the panel.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    int width = 0;
    int height = 0;
    ChatMenuEntryRow* current = nullptr;
    for (const ChatMenuEntry& entry : entries) {
        auto* row = new ChatMenuEntryRow(entry, list);
        // The key is captured by value because `entries` belongs to the caller and may be gone by
        // the time of the tap.
        QObject::connect(row, &TapControl::tapped, this, [this, key = entry.key] { choose(key); });
        row->installEventFilter(this);
        column->addWidget(row);
        m_rows.append(row);
        width = std::max(width, row->sizeHint().width());
        height += row->height();
        // If several entries are marked current, the first one gets the focus.
        if (entry.current && current == nullptr) {
            current = row;
        }
    }
    // Takes up spare height, so the rows stay together at the top.
    column->addStretch();
    scroll->setWidget(list);
    card->addWidget(scroll, 1);
    // The current choice takes the focus, as a menu opened on its value does.
    if (current != nullptr) {
        modal_layer::setFirstFocus(this, current);
    }
    QWidget* window = parentWidget();
    if (window != nullptr && anchor != nullptr) {
        setGeometry(window->rect());
        // The menu covers the window from its origin, so window coordinates also serve as the
        // menu's own.
        const QRect face(anchor->mapTo(window, QPoint(0, 0)), anchor->size());
        // What the card draws round its list (its padding, its rim), measured once laid out.
        m_panel->resize(400, 400);
        // The menu is still hidden, so the layout is run by hand to make both sizes real before
        // they are subtracted. The 400 is a probe that cancels out: a scroll area of 390 inside it
        // means 10 of chrome.
        m_panel->layout()->activate();
        const QSize chrome = m_panel->size() - scroll->size();
        // With a widest row of 180, an anchor of 150 and 10 of chrome, the width is 200 + 10 =
        // 210. A window 320 wide caps it at 320 - 16 = 304.
        const int menuWidth = std::min(std::max({width, anchor->width(), kMenuMinWidth}) + chrome.width(),
                                       std::min(kMenuMaxWidth, window->width() - 2 * kMenuMargin));
        // Five rows of 48 and 10 of chrome want 250; a window 200 high allows 184, and the rest
        // scrolls.
        const int menuHeight = std::min(height + chrome.height(), std::max(kEntryHeight, window->height() - 2 * kMenuMargin));
        const bool rtl = anchor->layoutDirection() == Qt::RightToLeft;
        // Under the face, its leading edge in line with the face's, kept inside the window.
        const int x = rtl ? face.right() + 1 - menuWidth : face.left();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. A face at 100 and
        // 40 high has its bottom at 139, and the menu starts at 144.
        const int y = face.bottom() + 1 + kMenuInset;
        // std::clamp needs an upper bound no lower than its lower one, which the inner std::max
        // ensures in a small window. A menu too tall for the room below moves up, over the face if
        // need be.
        m_panel->setGeometry(std::clamp(x, kMenuMargin, std::max(kMenuMargin, window->width() - menuWidth - kMenuMargin)),
                             std::clamp(y, kMenuMargin, std::max(kMenuMargin, window->height() - menuHeight - kMenuMargin)),
                             menuWidth, menuHeight);
        show();
        raise();
    }
}

ChatPickerMenu::~ChatPickerMenu() = default;

ChatPickerMenu* ChatPickerMenu::openOver(const QWidget* window) {
    if (window == nullptr) {
        return nullptr;
    }
    // Menus are parented to the window itself, so direct children are enough. The visibility test
    // passes over one that has closed but is not yet deleted.
    for (auto* menu : window->findChildren<ChatPickerMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (menu->isVisible()) {
            return menu;
        }
    }
    return nullptr;
}

void ChatPickerMenu::dismiss() {
    if (m_done) {
        return;
    }
    // Set before close(), so a call that arrives during closing returns at once.
    m_done = true;
    close();
}

void ChatPickerMenu::choose(const QString& key) {
    if (m_done) {
        return;
    }
    m_done = true;
    // Moved out of the member first, since the callback runs when the menu may already be deleted.
    // The timer's lambda holds its own copy of the key for the same reason.
    std::function<void(const QString&)> chosen = std::move(m_chosen);
    close();
    if (chosen) {
        // After the menu has gone and the focus is back on the face.
        QTimer::singleShot(0, [chosen = std::move(chosen), key] { chosen(key); });
    }
}

void ChatPickerMenu::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        dismiss();
    }
    // Accepted wherever it lands, so the press does not travel on to the page below.
    event->accept();
}

bool ChatPickerMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && moveFocus(static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return Layer::eventFilter(watched, event);
}

bool ChatPickerMenu::moveFocus(int key) {
    const auto focused = std::find(m_rows.begin(), m_rows.end(), focusWidget());
    // -1 stands for no row having the focus, and the arithmetic below relies on it.
    const qsizetype at = focused == m_rows.end() ? -1 : std::distance(m_rows.begin(), focused);
    const qsizetype count = m_rows.size();
    if (count == 0) {
        return false;
    }
    qsizetype next = -1;
    switch (key) {
    case Qt::Key_Down:
        // From -1 this gives the first row; from the last of four, (3 + 1) % 4 = 0 wraps to the
        // top.
        next = (at + 1) % count;
        break;
    case Qt::Key_Up:
        // Adding count keeps the remainder from going negative: (0 + 4 - 1) % 4 = 3. Without the
        // separate case, -1 would give 2 and miss the last row.
        next = at < 0 ? count - 1 : (at + count - 1) % count;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count - 1;
        break;
    default:
        return false;
    }
    // The reason follows the position in the list, not the key: Down from the last row to the
    // first counts as moving back.
    m_rows.at(next)->setFocus(next > at ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    m_scroll->ensureWidgetVisible(m_rows.at(next), 0, 0);
    return true;
}

void ChatPickerMenu::paintEvent(QPaintEvent*) {
    // A barrier that does not darken the page: it only catches taps beside the menu.
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 1));
}
