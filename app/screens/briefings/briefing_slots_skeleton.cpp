/*
 * Builds a tree of placeholder blocks once, then only shows, hides and re-places parts of it. The
 * helpers compose single blocks into rows, insets, headings and whole cards, each parented to the
 * widget passed in, so Qt's ownership frees them. The constructor makes every card the wide view
 * can need and ends in arrange(), which setWide() runs again when the mode flips. Card and column
 * counts derive from m_wide alone, so that flag has to change before arrange() is called.
 */
#include "screens/briefings/briefing_slots_skeleton.h"

#include "kivo/pages/page_kit.h"
#include "ui/app_theme/kivo_palette.h"
#include "screens/briefings/briefing_slots_parts.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace {

// Used between the columns, the rows and the grid cells alike, so the panels stand equally far
// apart in both directions.
constexpr int kSkeletonGap = 14;

// Without a width the block is left to its layout, which is how callers get bars that stretch.
// Without the accent an empty colour is passed on.
QWidget* skeletonBlock(QWidget* parent, int height, std::optional<int> width = std::nullopt, bool accent = false) {
    std::optional<QColor> colour;
    if (accent) {
        colour = QColor::fromRgba(briefing_slots_colours::kAccent);
    }
    return new BriefingPlaceholderBlock(height, width, colour, parent);
}

// A row of `count` blocks of equal width, `gap` apart.
QWidget* skeletonRow(QWidget* parent, int count, int height, int gap) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(gap);
    for (int i = 0; i < count; ++i) {
        // Equal stretch shares out what the gaps leave: four blocks with gaps of 8 in a row 400
        // wide get (400 - 24) / 4 = 94 each.
        line->addWidget(skeletonBlock(row, height), 1);
    }
    return row;
}

// An inset panel of `rows` dot-and-line rows.
QWidget* skeletonInset(QWidget* parent, int rows) {
    auto* inset = SectionCard::panel(parent, 10, 14);
    for (int i = 0; i < rows; ++i) {
        auto* row = new QWidget(inset);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(10);
        // The dot has no stretch, so the bar after it takes the rest of the row.
        line->addWidget(skeletonBlock(row, 10, 10));
        line->addWidget(skeletonBlock(row, 10), 1);
        inset->addWidget(row);
    }
    return inset;
}

// A block at the start and, beside it, lines of the given widths (none: the row's width).
QWidget* skeletonHeading(QWidget* parent, int block, const std::vector<std::optional<int>>& lines, bool accent) {
    auto* head = new QWidget(parent);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Pinned to the top because the lines can be taller than the block: three lines make 3 * 12 +
    // 2 * 8 = 52 beside the hero's block of 44.
    row->addWidget(skeletonBlock(head, block, block, accent), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(8);
    for (const auto& width : lines) {
        if (width) {
            // A line of given width stays at the reading start, which Qt mirrors in right-to-left
            // layouts.
            texts->addWidget(skeletonBlock(head, 12, width), 0, Qt::AlignLeading);
        } else {
            texts->addWidget(skeletonBlock(head, 12));
        }
    }
    row->addLayout(texts, 1);
    return head;
}

QWidget* skeletonSlotCard(QWidget* parent) {
    auto* card = SectionCard::panel(parent, 10);
    card->setObjectName(QStringLiteral("briefing_slots_skeleton_card"));
    auto* head = new QWidget(card);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // The fixed width keeps the date tile from growing, so the title bars take the spare width
    // through their stretch of 1.
    auto* date = SectionCard::panel(head, 6, 14);
    date->setFixedWidth(56);
    date->addWidget(skeletonBlock(date, 10));
    date->addWidget(skeletonBlock(date, 18));
    row->addWidget(date);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(8);
    titles->addWidget(skeletonBlock(head, 14));
    titles->addWidget(skeletonBlock(head, 12, 180), 0, Qt::AlignLeading);
    row->addLayout(titles, 1);
    row->addWidget(skeletonBlock(head, 24, 72), 0, Qt::AlignTop);
    card->addWidget(head);
    card->addWidget(skeletonRow(card, 4, 24, 8));
    card->addWidget(skeletonInset(card, 3));
    return card;
}

}  // namespace

BriefingSlotsSkeleton::BriefingSlotsSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("briefing_slots_skeleton"));
    // The placeholders are given no text of their own, so this name is what assistive tools can
    // announce.
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading…")));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSkeletonGap);

    auto* top = new QHBoxLayout();
    top->setSpacing(kSkeletonGap);
    auto* hero = SectionCard::panel(this, 12);
    hero->setObjectName(QStringLiteral("briefing_slots_skeleton_hero"));
    hero->addWidget(skeletonHeading(hero, 44, {std::nullopt, 240, 160}, true));
    hero->addWidget(skeletonRow(hero, 3, 64, 10));
    auto* next = new QWidget(hero);
    auto* nextRow = new QHBoxLayout(next);
    nextRow->setContentsMargins(0, 0, 0, 0);
    nextRow->setSpacing(10);
    nextRow->addWidget(skeletonBlock(next, 16, 16, true));
    nextRow->addWidget(skeletonBlock(next, 12), 1);
    hero->addWidget(next);
    // The hero takes what the focus card leaves: in a row 1200 wide, 1200 - 14 - 332 = 854. With
    // the focus card hidden, the layout gives it the full row.
    top->addWidget(hero, 1);
    auto* focus = SectionCard::panel(this, 10);
    focus->setObjectName(QStringLiteral("briefing_slots_skeleton_focus"));
    focus->setFixedWidth(332);
    focus->addWidget(skeletonHeading(focus, 28, {120}, false));
    focus->addWidget(skeletonBlock(focus, 14));
    focus->addWidget(skeletonBlock(focus, 12, 200));
    auto* pills = new QWidget(focus);
    auto* pillRow = new QHBoxLayout(pills);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(8);
    pillRow->addWidget(skeletonBlock(pills, 24, 110));
    pillRow->addWidget(skeletonBlock(pills, 24, 90));
    pillRow->addStretch(1);
    focus->addWidget(pills);
    focus->addWidget(skeletonInset(focus, 3));
    m_focus = focus;
    top->addWidget(m_focus, 0, Qt::AlignTop);
    column->addLayout(top);

    auto* tabs = SectionCard::panel(this, 0);
    tabs->addWidget(skeletonRow(tabs, 2, 28, 10));
    column->addWidget(tabs);
    auto* header = SectionCard::panel(this, 0);
    header->addWidget(skeletonHeading(header, 36, {180, 260}, false));
    column->addWidget(header);

    m_cards = new QGridLayout();
    m_cards->setHorizontalSpacing(kSkeletonGap);
    m_cards->setVerticalSpacing(kSkeletonGap);
    // Four is the largest value cardCount() returns. Raising that value means making more cards
    // here too, since arrange() only places cards that exist.
    for (int i = 0; i < 4; ++i) {
        m_cardPlaceholders.append(skeletonSlotCard(this));
    }
    column->addLayout(m_cards);
    column->addStretch(1);
    // Has to come last: arrange() uses m_focus, m_cards and the finished card list.
    arrange();
}

void BriefingSlotsSkeleton::setWide(bool wide) {
    if (wide != m_wide) {
        m_wide = wide;
        arrange();
    }
}

int BriefingSlotsSkeleton::cardCount() const {
    return m_wide ? 4 : 3;
}

// Safe to repeat: the cards are reused, never rebuilt, and their cells are worked out afresh from
// m_wide.
void BriefingSlotsSkeleton::arrange() {
    m_focus->setVisible(m_wide);
    for (QWidget* card : std::as_const(m_cardPlaceholders)) {
        // Taking a card out of the grid does not delete it; it stays a child of this widget.
        // Emptying the grid first keeps a card from holding its old cell after the column count
        // changes.
        m_cards->removeWidget(card);
    }
    const int columns = columnCount();
    for (int i = 0; i < m_cardPlaceholders.size(); ++i) {
        QWidget* card = m_cardPlaceholders.at(i);
        const bool shown = i < cardCount();
        card->setVisible(shown);
        if (shown) {
            // Cells fill row by row: with two columns card 3 lands in row 1, column 1; with one
            // column card 2 lands in row 2, column 0.
            m_cards->addWidget(card, i / columns, i % columns);
        }
    }
    // A grid keeps a column's stretch even when the column is empty, so going narrow must reset it
    // to 0, or the unused second column would go on claiming half the width.
    m_cards->setColumnStretch(1, m_wide ? 1 : 0);
    m_cards->setColumnStretch(0, 1);
}
