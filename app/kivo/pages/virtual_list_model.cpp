// VirtualListModel: the smallest signals from one set of rows to the next.
#include "kivo/pages/virtual_list.h"

#include "utils/shown_text.h"

#include <algorithm>

// ---- VirtualListModel ------------------------------------------------------------------------------

namespace {

// The card with every text it shows cut to the shown length: a title or a line of megabytes from the
// back end would take the UI thread for minutes to shape. The same card when nothing is that long.
std::shared_ptr<const VirtualCard> shownCard(std::shared_ptr<const VirtualCard> card) {
    const auto tooLong = [](const QString& text) { return text.size() > shown_text::kLimit; };
    const auto lineTooLong = [&tooLong](const auto& line) { return tooLong(line.text); };
    const bool cut = tooLong(card->title) || tooLong(card->footer) || tooLong(card->accessibleName) ||
                     tooLong(card->accessibleDescription) ||
                     std::any_of(card->subtitle.begin(), card->subtitle.end(), lineTooLong) ||
                     std::any_of(card->lines.begin(), card->lines.end(), lineTooLong) ||
                     std::any_of(card->linesAfterActions.begin(), card->linesAfterActions.end(), lineTooLong) ||
                     std::any_of(card->pills.begin(), card->pills.end(), lineTooLong) ||
                     std::any_of(card->chips.begin(), card->chips.end(), lineTooLong) ||
                     std::any_of(card->tiles.begin(), card->tiles.end(),
                                 [&tooLong](const VirtualCardTile& tile) {
                                     return tooLong(tile.label) || tooLong(tile.value);
                                 }) ||
                     std::any_of(card->facts.begin(), card->facts.end(),
                                 [&tooLong](const VirtualCardTile& fact) {
                                     return tooLong(fact.label) || tooLong(fact.value);
                                 }) ||
                     (card->titlePill && tooLong(card->titlePill->text)) ||
                     (card->titlePillAfter && tooLong(card->titlePillAfter->text)) ||
                     (card->titleBadge && tooLong(card->titleBadge->text));
    // The pointer itself is handed back when no text is over the limit. Later comparisons rely on
    // this: sameCard and arriving recognise an unchanged card by its address, without comparing
    // its fields.
    if (!cut) {
        return card;
    }
    // The incoming card is const and may be held elsewhere, so the cutting is done on a copy. The
    // result has a new address, and from then on it matches a held card by value only.
    auto shown = std::make_shared<VirtualCard>(*card);
    shown->title = shown_text::clipped(shown->title);
    shown->footer = shown_text::clipped(shown->footer);
    shown->accessibleName = shown_text::clipped(shown->accessibleName);
    shown->accessibleDescription = shown_text::clipped(shown->accessibleDescription);
    for (VirtualCardLine& line : shown->subtitle) {
        line.text = shown_text::clipped(line.text);
    }
    for (VirtualCardLine& line : shown->lines) {
        line.text = shown_text::clipped(line.text);
    }
    for (VirtualCardLine& line : shown->linesAfterActions) {
        line.text = shown_text::clipped(line.text);
    }
    for (VirtualCardPill& pill : shown->pills) {
        pill.text = shown_text::clipped(pill.text);
    }
    for (VirtualCardPill& pill : shown->chips) {
        pill.text = shown_text::clipped(pill.text);
    }
    for (VirtualCardTile& tile : shown->tiles) {
        tile.label = shown_text::clipped(tile.label);
        tile.value = shown_text::clipped(tile.value);
    }
    for (VirtualCardTile& fact : shown->facts) {
        fact.label = shown_text::clipped(fact.label);
        fact.value = shown_text::clipped(fact.value);
    }
    if (shown->titlePill) {
        shown->titlePill->text = shown_text::clipped(shown->titlePill->text);
    }
    if (shown->titlePillAfter) {
        shown->titlePillAfter->text = shown_text::clipped(shown->titlePillAfter->text);
    }
    if (shown->titleBadge) {
        shown->titleBadge->text = shown_text::clipped(shown->titleBadge->text);
    }
    return shown;
}

// The same card object, or an equal one.
bool sameCard(const std::shared_ptr<const VirtualCard>& a, const std::shared_ptr<const VirtualCard>& b) {
    // The address test spares the field-by-field comparison for a card passed in again. Two
    // different pointers are both dereferenced, so neither may be null.
    return a == b || *a == *b;
}

// Cards of the same record.
bool sameKey(const std::shared_ptr<const VirtualCard>& a, const std::shared_ptr<const VirtualCard>& b) {
    return a == b || a->key == b->key;
}

// Whether the `innerSize` cards of `innerAt` are those of `outerAt` with some left out, the rest in the
// same order (keys are unique).
template <typename Inner, typename Outer>
bool within(const Inner& innerAt, std::size_t innerSize, const Outer& outerAt, std::size_t outerSize) {
    // One walk over the outer cards, matching the next inner card still wanted. With outer A B C
    // D, inner B D is found at 1 and 3. Inner D B fails at 3, where one card is left and two are
    // wanted. An empty inner list is within anything, so clearing the list counts as narrowing.
    std::size_t found = 0;
    for (std::size_t at = 0; at < outerSize && found < innerSize; ++at) {
        if (outerSize - at < innerSize - found) {
            return false;
        }
        if (sameKey(innerAt(found), outerAt(at))) {
            ++found;
        }
    }
    return found == innerSize;
}

// Positions (into `values`) of one longest strictly increasing subsequence.
std::vector<bool> longestIncreasing(const std::vector<int>& values) {
    // Takes n log n steps. For the values 2 0 1, the 0 replaces the 2 as best tail of length one
    // and the 1 extends it, so the result is false, true, true.
    std::vector<int> tails;    // index into values of the smallest tail of each length
    std::vector<int> previous(values.size(), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        // lower_bound finds the first tail not smaller than the value. An equal value therefore
        // replaces that tail instead of extending it, which keeps the subsequence strictly
        // increasing.
        const auto at = std::lower_bound(tails.begin(), tails.end(), values[static_cast<std::size_t>(i)],
                                         [&values](int tail, int value) {
                                             return values[static_cast<std::size_t>(tail)] < value;
                                         });
        if (at != tails.begin()) {
            previous[static_cast<std::size_t>(i)] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<bool> kept(values.size(), false);
    // The last tail ends a longest subsequence, and the links in previous lead back to its start,
    // where -1 stops the walk. Without values there is no tail and nothing is marked.
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[static_cast<std::size_t>(i)]) {
        kept[static_cast<std::size_t>(i)] = true;
    }
    return kept;
}

}  // namespace

VirtualListModel::VirtualListModel(QObject* parent) : QAbstractListModel(parent) {}

int VirtualListModel::rowCount(const QModelIndex& parent) const {
    // While runs are removed or inserted, m_rows is larger than the list the view knows, and the
    // slots from m_gapAt up to m_gapEnd are not rows. Leaving them out makes the count right
    // between two signals. Outside such work both are 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size() - (m_gapEnd - m_gapAt));
}

QModelIndex VirtualListModel::index(int row, int column, const QModelIndex& parent) const {
    // Asked of every row whenever the view lays the rows out: without the base's calls through rowCount
    // and columnCount.
    return row >= 0 && column == 0 && !parent.isValid() && row < rowCount() ? createIndex(row, 0) : QModelIndex();
}

QVariant VirtualListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const VirtualCard& shown = card(index.row());
    switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return shown.accessibleName.isEmpty() ? shown.title : shown.accessibleName;
        case Qt::AccessibleDescriptionRole:
            return shown.accessibleDescription;
        case Qt::ToolTipRole:
            return shown.title;
        case KeyRole:
            return shown.key;
        default:
            return {};
    }
}

Qt::ItemFlags VirtualListModel::flags(const QModelIndex& index) const {
    // ItemNeverHasChildren tells a view that it need not ask a row for children, in line with
    // rowCount giving 0 for a valid parent.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

// May rebuild the index of all rows first, when the rows have changed since it was last built. A
// key not in the list gives nullopt.
std::optional<int> VirtualListModel::rowOf(const QString& key) const {
    const QHash<QString, int>& byKey = rowByKey();
    const auto found = byKey.constFind(key);
    return found == byKey.constEnd() ? std::nullopt : std::optional<int>(found.value());
}

QStringList VirtualListModel::keys() const {
    QStringList out;
    out.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        out.append(held(row).card->key);
    }
    return out;
}

std::optional<int> VirtualListModel::rowNear(const QString& key, int near) const {
    // Outwards from `near`, as far as a page of rows could have moved it.
    constexpr int kReach = 1024;
    const int count = rowCount();
    // Searching nearby is worth it only while the index is stale, since it can spare a rebuild
    // over all rows. With near 10 and the card now at 8, the rows tried are 10, 11, 9, 12, 8. A
    // near outside the list, or a card beyond the reach, falls through to rowOf.
    if (m_indexStale && near >= 0 && near < count) {
        for (int step = 0; step <= kReach; ++step) {
            if (near + step < count && card(near + step).key == key) {
                return near + step;
            }
            if (step > 0 && near - step >= 0 && card(near - step).key == key) {
                return near - step;
            }
        }
    }
    return rowOf(key);
}

const QHash<QString, int>& VirtualListModel::rowByKey() const {
    // The index is built on the first question after a change, so several changes in a row cost
    // one rebuild. It records positions in m_rows as they stand, so they are row numbers only
    // while the gap is closed.
    if (m_indexStale) {
        m_indexStale = false;
        m_rowByKey.clear();
        m_rowByKey.reserve(static_cast<qsizetype>(m_rows.size()));
        for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
            m_rowByKey.insert(m_rows[static_cast<std::size_t>(i)].card->key, i);
        }
    }
    return m_rowByKey;
}

void VirtualListModel::setRows(std::vector<VirtualCard> rows) {
    std::vector<std::shared_ptr<const VirtualCard>> shared;
    shared.reserve(rows.size());
    // These cards get new addresses, so the overload called below can recognise unchanged ones
    // only by comparing their contents.
    for (VirtualCard& row : rows) {
        shared.push_back(std::make_shared<const VirtualCard>(std::move(row)));
    }
    setRows(std::move(shared));
}

void VirtualListModel::depart(const Row& row) {
    // The store is emptied as a whole when it has grown past its bound, so it holds at most
    // kDepartedKept + 1 rows. A row forgotten this way merely gets a new stamp if it comes back.
    if (m_departed.size() > kDepartedKept) {
        m_departed.clear();
    }
    m_departed.insert(row.card->key, row);
}

std::uint64_t VirtualListModel::stampFor(const std::shared_ptr<const VirtualCard>& card) {
    const auto left = m_departed.constFind(card->key);
    // A card that comes back with equal contents gets its old stamp, and any other card gets a
    // number not used before. Two rows with different contents thus never share a stamp, which
    // must stay so if stamps are given out elsewhere.
    return left != m_departed.constEnd() && sameCard(left->card, card) ? left->stamp : m_nextStamp++;
}

bool VirtualListModel::narrowOrWiden(std::vector<std::shared_ptr<const VirtualCard>>& rows) {
    const auto newAt = [&rows](std::size_t at) -> const std::shared_ptr<const VirtualCard>& { return rows[at]; };
    const auto heldAt = [this](std::size_t at) -> const std::shared_ptr<const VirtualCard>& { return m_rows[at].card; };
    // Both tests compare keys alone, so cards with changed contents still count as the same rows;
    // changeRuns deals with them afterwards. If neither test holds, false is returned with m_rows
    // untouched, and setRows goes the general way.
    if (within(newAt, rows.size(), heldAt, m_rows.size())) {
        removeRuns(rows);
    } else if (within(heldAt, m_rows.size(), newAt, rows.size())) {
        insertRuns(rows);
    } else {
        return false;
    }
    // Rows and m_rows now have the same keys in the same order. Rows that just arrived already
    // share their pointer with m_rows. The others must be cut before changeRuns compares them, or
    // an overlong text would differ from its held, cut form each time and be stored uncut.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (rows[at] != m_rows[at].card) {
            rows[at] = shownCard(std::move(rows[at]));
        }
    }
    return true;
}

void VirtualListModel::removeRuns(const std::vector<std::shared_ptr<const VirtualCard>>& rows) {
    // Front to back: the rows kept so far at the start of m_rows, those not reached yet after the gap.
    std::size_t kept = 0;
    std::size_t next = 0;
    // Relies on within having succeeded: the held rows are met in the order of `rows`, so
    // comparing with the next wanted card is enough to decide whether a row stays.
    const auto keeps = [&] { return kept < rows.size() && sameKey(m_rows[next].card, rows[kept]); };
    while (next < m_rows.size()) {
        if (keeps()) {
            // Until the first removed run the two positions are equal and the row is already in
            // its place.
            if (next != kept) {
                m_rows[kept] = std::move(m_rows[next]);
            }
            m_gapAt = ++kept;
            m_gapEnd = ++next;
            continue;
        }
        const std::size_t first = next;
        while (next < m_rows.size() && !keeps()) {
            ++next;
        }
        // The numbers are those the view knows, not positions in m_rows. From A B C D E to A D E,
        // the run B C is announced as rows 1 to 2, then D and E move down to slots 1 and 2.
        beginRemoveRows({}, static_cast<int>(kept), static_cast<int>(kept + (next - first)) - 1);
        // The rows are remembered before kept rows are moved over their slots.
        std::for_each(m_rows.begin() + static_cast<std::ptrdiff_t>(first), m_rows.begin() + static_cast<std::ptrdiff_t>(next),
                      [this](const Row& row) { depart(row); });
        // Widening the gap is what takes the run out of rowCount, so it has to happen between the
        // begin and end signals.
        m_gapEnd = next;
        endRemoveRows();
    }
    // What lies behind the kept rows is moved-from or departed. The gap reached to the end of
    // m_rows by now, so cutting the tail and closing the gap leave the row count as it was.
    m_rows.resize(kept);
    m_gapAt = m_gapEnd = 0;
}

VirtualListModel::Row VirtualListModel::arriving(std::shared_ptr<const VirtualCard>& card) {
    // A row back with the very card it left with was cut to the shown length then.
    const auto left = m_departed.constFind(card->key);
    // The same address means the very object that was stored on leaving, so both the cutting and
    // the comparison of contents can be skipped and the old stamp is used again.
    if (left != m_departed.constEnd() && left->card == card) {
        return *left;
    }
    // The cut card is written back to the caller's slot too, so narrowOrWiden finds the same
    // pointer in `rows` and m_rows and does not cut it again.
    card = shownCard(std::move(card));
    return Row{card, stampFor(card)};
}

void VirtualListModel::insertRuns(std::vector<std::shared_ptr<const VirtualCard>>& rows) {
    // The held rows move to the end, behind a gap as wide as the rows to come; front to back, each new
    // run fills the start of the gap.
    const std::size_t heldCount = m_rows.size();
    // With B D held and A B C D to come, B and D go to slots 2 and 3. A fills slot 0, B moves to
    // 1, C fills 2, and D is already in place.
    m_rows.resize(rows.size());
    // The old and new ranges can overlap, and as the rows move towards the end, the last one has
    // to be moved first.
    std::move_backward(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(heldCount), m_rows.end());
    std::size_t placed = 0;
    // Cannot wrap below zero, because within has shown that the held rows are no more than the new
    // ones.
    std::size_t next = rows.size() - heldCount;
    m_gapAt = placed;
    m_gapEnd = next;
    const auto heldIs = [&](std::size_t at) { return next < m_rows.size() && sameKey(m_rows[next].card, rows[at]); };
    while (placed < rows.size()) {
        if (heldIs(placed)) {
            if (next != placed) {
                m_rows[placed] = std::move(m_rows[next]);
            }
            m_gapAt = ++placed;
            m_gapEnd = ++next;
            continue;
        }
        std::size_t end = placed;
        while (end < rows.size() && !heldIs(end)) {
            ++end;
        }
        beginInsertRows({}, static_cast<int>(placed), static_cast<int>(end) - 1);
        for (std::size_t at = placed; at < end; ++at) {
            m_rows[at] = arriving(rows[at]);
        }
        // The filled slots are still part of the gap until this line, so the count rises between
        // the begin and end signals.
        m_gapAt = placed = end;
        endInsertRows();
    }
    m_gapAt = m_gapEnd = 0;
}

bool VirtualListModel::insertCards(std::vector<NewCard> cards) {
    const std::size_t heldCount = m_rows.size();
    const std::size_t total = heldCount + cards.size();
    // Each row number is the card's place in the finished list, so they must ascend strictly and
    // stay below the total. This is checked before any signal or change: on false the list is as
    // it was. Keys are not checked here, so the cards must bring keys the list does not hold.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::size_t row = static_cast<std::size_t>(cards[i].row);
        if (cards[i].row < 0 || row >= total || (i > 0 && cards[i].row <= cards[i - 1].row) || !cards[i].card) {
            return false;
        }
    }
    Q_EMIT rowsAboutToChange();
    if (!cards.empty()) {
        // As insertRuns: the held rows move to the end behind a gap, and each run of new rows fills its start.
        m_rows.resize(total);
        std::move_backward(m_rows.begin(), m_rows.begin() + static_cast<std::ptrdiff_t>(heldCount), m_rows.end());
        std::size_t placed = 0;
        std::size_t next = total - heldCount;
        std::size_t put = 0;
        m_gapAt = placed;
        m_gapEnd = next;
        // Once the last card is in, the gap is closed and the rows after it are in place.
        while (put < cards.size()) {
            // With A B C held and cards for rows 1, 2 and 4, A moves to 0 and the first two cards
            // go in as one run, rows 1 to 2. Then B moves to 3 and the third card goes in at 4. C
            // is already in slot 5.
            const std::size_t until = static_cast<std::size_t>(cards[put].row);
            for (; placed < until; ++placed, ++next) {
                m_rows[placed] = std::move(m_rows[next]);
            }
            m_gapAt = placed;
            m_gapEnd = next;
            std::size_t end = placed;
            // The run goes on as long as the following card is meant for the very next row, so
            // neighbours share one insert signal.
            while (put + (end - placed) < cards.size() && static_cast<std::size_t>(cards[put + (end - placed)].row) == end) {
                ++end;
            }
            beginInsertRows({}, static_cast<int>(placed), static_cast<int>(end) - 1);
            for (std::size_t at = placed; at < end; ++at, ++put) {
                m_rows[at] = arriving(cards[put].card);
            }
            m_gapAt = placed = end;
            endInsertRows();
        }
        m_gapAt = m_gapEnd = 0;
        m_indexStale = true;
    }
    Q_EMIT rowsSettled();
    return true;
}

void VirtualListModel::changeRuns(std::vector<std::shared_ptr<const VirtualCard>>& rows) {
    // Needs m_rows and `rows` to have the same length and the same keys in the same order. If rows
    // 2, 3 and 7 differ, dataChanged is sent for 2 to 3 and for 7 alone.
    for (int i = 0; i < static_cast<int>(rows.size());) {
        if (sameCard(m_rows[static_cast<std::size_t>(i)].card, rows[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < static_cast<int>(rows.size()) &&
               !sameCard(m_rows[static_cast<std::size_t>(i)].card, rows[static_cast<std::size_t>(i)])) {
            // The contents differ from what was held under the old stamp, so the row gets a new
            // one. The card is moved out, leaving that entry of `rows` null for the caller.
            m_rows[static_cast<std::size_t>(i)] = Row{std::move(rows[static_cast<std::size_t>(i)]), m_nextStamp++};
            ++i;
        }
        Q_EMIT dataChanged(index(first), index(i - 1));
    }
}

void VirtualListModel::setRows(std::vector<std::shared_ptr<const VirtualCard>> rows) {
    Q_EMIT rowsAboutToChange();
    const std::size_t before = m_rows.size();
    // A search typed or erased: the rows only narrow or widen, in the same order.
    if (narrowOrWiden(rows)) {
        changeRuns(rows);
        // One key sequence lies within the other, so equal sizes mean the same keys in the same
        // rows, and the index still holds.
        if (m_rows.size() != before) {
            m_indexStale = true;
        }
        Q_EMIT rowsSettled();
        return;
    }
    for (std::shared_ptr<const VirtualCard>& row : rows) {
        // Cut before any comparison, so that held cards, which were cut when they came in, are
        // compared with cut ones.
        row = shownCard(std::move(row));
    }
    // This refers to the index of the rows as they were on entry. It is not marked stale until the
    // work is done, so it keeps telling which keys were held before. Its positions are usable only
    // until m_rows is first altered.
    const QHash<QString, int>& rowByKey = this->rowByKey();
    const auto& same = sameCard;
    const auto stampOf = [this](const std::shared_ptr<const VirtualCard>& card) { return stampFor(card); };
    const auto depart = [this](const Row& row) { this->depart(row); };
    QHash<QString, int> target;
    target.reserve(static_cast<qsizetype>(rows.size()));
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        target.insert(rows[static_cast<std::size_t>(i)]->key, i);
    }

    // How much changes: runs of removed rows, runs of new rows and rows out of order.
    int changes = 0;
    // The new position of each surviving row, listed in the old order. From A B C D to D A B C
    // this is 1 2 3 0: the longest run in order is A B C, so one move counts as one change.
    std::vector<int> survivorTargets;
    survivorTargets.reserve(m_rows.size());
    bool inRemovedRun = false;
    for (const Row& row : m_rows) {
        const auto found = target.constFind(row.card->key);
        if (found == target.constEnd()) {
            changes += inRemovedRun ? 0 : 1;
            inRemovedRun = true;
        } else {
            survivorTargets.push_back(found.value());
            inRemovedRun = false;
        }
    }
    bool inNewRun = false;
    for (const std::shared_ptr<const VirtualCard>& row : rows) {
        if (!rowByKey.contains(row->key)) {
            changes += inNewRun ? 0 : 1;
            inNewRun = true;
        } else {
            inNewRun = false;
        }
    }
    const std::vector<bool> inOrder = longestIncreasing(survivorTargets);
    changes += static_cast<int>(std::count(inOrder.begin(), inOrder.end(), false));

    // Step by step, each moved row costs a scan of the whole list, and each run or move a pair of
    // signals. Past this limit the view is told once to start over.
    if (changes > kLargeChange) {
        beginResetModel();
        for (const Row& row : m_rows) {
            if (!target.contains(row.card->key)) {
                depart(row);
            }
        }
        std::vector<Row> next;
        next.reserve(rows.size());
        for (std::shared_ptr<const VirtualCard>& row : rows) {
            const auto old = rowByKey.constFind(row->key);
            // A row with an equal card keeps its stamp through the reset. This reads m_rows by the
            // old positions, so m_rows may be replaced only after the loop.
            const bool kept = old != rowByKey.constEnd() && same(m_rows[static_cast<std::size_t>(old.value())].card, row);
            const std::uint64_t stamp = kept ? m_rows[static_cast<std::size_t>(old.value())].stamp : stampOf(row);
            next.push_back(Row{std::move(row), stamp});
        }
        m_rows = std::move(next);
        m_indexStale = true;
        endResetModel();
        Q_EMIT rowsSettled();
        return;
    }

    // Removals, last run first.
    for (int i = static_cast<int>(m_rows.size()) - 1; i >= 0;) {
        if (target.contains(m_rows[static_cast<std::size_t>(i)].card->key)) {
            --i;
            continue;
        }
        const int last = i;
        while (i >= 0 && !target.contains(m_rows[static_cast<std::size_t>(i)].card->key)) {
            --i;
        }
        beginRemoveRows({}, i + 1, last);
        std::for_each(m_rows.begin() + i + 1, m_rows.begin() + last + 1, depart);
        m_rows.erase(m_rows.begin() + i + 1, m_rows.begin() + last + 1);
        endRemoveRows();
    }

    // Moves: each row outside the longest run already in order goes right after the placed row that
    // comes last before it in the new order.
    std::vector<bool> placed = inOrder;
    // Only survivors are left in m_rows now, in their old order, so the flags in `placed` match
    // its rows one to one. The position stored here goes out of date with the first move and is
    // looked up again below.
    std::vector<std::pair<int, int>> moving;  // (target, current position)
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        if (!placed[static_cast<std::size_t>(i)]) {
            moving.emplace_back(target.value(m_rows[static_cast<std::size_t>(i)].card->key), i);
        }
    }
    // Handled by rising goal, so that when a row is placed, the survivors that belong before it
    // are already placed.
    std::sort(moving.begin(), moving.end());
    for (const auto& [goal, unused] : moving) {
        int from = -1;
        int after = -1;
        for (int j = 0; j < static_cast<int>(m_rows.size()); ++j) {
            const int at = target.value(m_rows[static_cast<std::size_t>(j)].card->key);
            if (at == goal) {
                from = j;
            } else if (placed[static_cast<std::size_t>(j)] && at < goal) {
                after = j;
            }
        }
        // Placed rows stand in rising order of goal, so the last one found below the goal is the
        // direct predecessor. If there is none, after is -1 and the row goes to the front.
        const int destination = after + 1;
        // These two destinations mean that the row stays where it is, and Qt does not accept such
        // a move within one parent.
        if (destination != from && destination != from + 1) {
            beginMoveRows({}, from, from, {}, destination);
            Row row = std::move(m_rows[static_cast<std::size_t>(from)]);
            m_rows.erase(m_rows.begin() + from);
            // Qt counts the destination with the row still in its old place. Moving A behind C in
            // A B C D gives destination 3, but once A is erased the slot is 2, for B C A D.
            const int insertAt = destination > from ? destination - 1 : destination;
            m_rows.insert(m_rows.begin() + insertAt, std::move(row));
            // The flags have to follow the rows, or later moves would read the flag of another
            // row.
            placed.erase(placed.begin() + from);
            placed.insert(placed.begin() + insertAt, true);
            endMoveRows();
        } else {
            placed[static_cast<std::size_t>(from)] = true;
        }
    }

    // Insertions, in runs.
    for (int i = 0; i < static_cast<int>(rows.size());) {
        // The survivors are in their final order, so a key that differs at i marks the start of
        // rows still to be put in.
        if (i < static_cast<int>(m_rows.size()) && m_rows[static_cast<std::size_t>(i)].card->key == rows[static_cast<std::size_t>(i)]->key) {
            ++i;
            continue;
        }
        int end = i;
        while (end < static_cast<int>(rows.size()) && !rowByKey.contains(rows[static_cast<std::size_t>(end)]->key)) {
            ++end;
        }
        // At least one row is put in per round, so the loop always advances.
        end = std::max(end, i + 1);
        beginInsertRows({}, i, end - 1);
        for (int j = i; j < end; ++j) {
            // The pointer is copied, not moved, because changeRuns still reads `rows`. There the
            // new rows have the same address as the held ones and are not reported as changed.
            m_rows.insert(m_rows.begin() + j, Row{rows[static_cast<std::size_t>(j)], stampOf(rows[static_cast<std::size_t>(j)])});
        }
        endInsertRows();
        i = end;
    }

    changeRuns(rows);
    // Marked before rowsSettled, so that a listener asking for a row by key gets an index of the
    // new rows.
    m_indexStale = true;
    Q_EMIT rowsSettled();
}
