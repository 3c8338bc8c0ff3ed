// The cards of a list filled page by page, kept by their row's place while the list's rows are only
// appended to: a page that arrives makes the cards of its own rows, not again those of every row before it.
#pragma once

#include "kivo/pages/virtual_list.h"

#include <QRgb>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The keys of a list's rows, taken in order: a row's own id, or its place ("row-<index>") when it has
// none or repeats one already taken.
class RowKeys {
public:
    [[nodiscard]] QString take(std::optional<std::int64_t> id, std::size_t index) {
        QString key = id ? QString::number(*id) : QString();
        if (key.isEmpty() || m_taken.contains(key)) {
            key = QStringLiteral("row-%1").arg(index);
        }
        m_taken.insert(key);
        return key;
    }

private:
    QSet<QString> m_taken;
};

class PagedCards {
public:
    using Card = std::shared_ptr<const VirtualCard>;

    // Notes the language and the theme the cards are made in: they carry the language's words and the
    // theme's colours, so when either changed since last noted every card is let go (and true returned).
    // Called before each rebuild of the rows, and where the page hears the theme or language change.
    bool noteLook();

    // The card of the row at `index` of `list` while the list is in `epoch` (a number that changes
    // whenever rows are taken out of it), made by `make()` when none is kept.
    template <class Make>
    [[nodiscard]] const Card& at(const void* list, std::uint64_t epoch, std::size_t index, Make&& make) {
        if (list != m_list || epoch != m_epoch) {
            m_cards.clear();
            m_list = list;
            m_epoch = epoch;
        }
        if (index >= m_cards.size()) {
            m_cards.resize(index + 1);
        }
        Card& card = m_cards[index];
        if (!card) {
            card = std::make_shared<const VirtualCard>(make());
            ++m_made;
        }
        return card;
    }

    // Lets every card go (something they show, not their row, changed).
    void letGo() { m_cards.clear(); }

    // How many cards were made so far (the lists' tests and benchmarks read it).
    [[nodiscard]] std::uint64_t made() const { return m_made; }

private:
    struct Look {
        QString language;
        bool dark = false;
        QRgb primary = 0;
        bool operator==(const Look&) const = default;
    };

    const void* m_list = nullptr;
    std::uint64_t m_epoch = 0;
    std::vector<Card> m_cards;
    Look m_look;
    std::uint64_t m_made = 0;
};
