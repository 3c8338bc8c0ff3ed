// What a screen reader meets in a VirtualList: a list whose children are its cards, one list item a card
// (named and described by the card), pressed as a tap on the card is, with the card's painted buttons as
// its children, each pressed as a tap on it is. A card's and a button's interface goes with its row or
// button: a client that kept one finds nothing in its place. A screen reader hears what Qt's own item views
// tell of theirs: a card that takes the focus, changes its name or description (a button its name or
// state), comes or goes.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QAccessible>

#include <functional>

class QAccessibleInterface;
class QModelIndex;
class VirtualList;

// The interfaces handed out for the cards of one list, by the card's key; owned by the list, and ended
// before it: the interfaces of rows that went are dropped once a new set of rows is in.
class VirtualListAccessibility final : public QObject {
    Q_OBJECT
public:
    explicit VirtualListAccessibility(VirtualList* list);
    ~VirtualListAccessibility() override;
    VirtualListAccessibility(const VirtualListAccessibility&) = delete;
    VirtualListAccessibility& operator=(const VirtualListAccessibility&) = delete;

    // The card's interface (made and registered on first use), null when the list holds no such card.
    [[nodiscard]] QAccessibleInterface* card(const QString& key);
    // The list's current row became `current`: with the focus in the list, its card has the focus.
    void tellCurrent(const QModelIndex& current);

private:
    void dropGone();
    // Calls `tell` with the key and interface of each card of the rows `first` to `last` whose
    // interface was handed out, when the events are heard.
    void forHandedOut(int first, int last,
                      const std::function<void(const QString&, QAccessibleInterface*)>& tell);
    // Tells of the cards put in and changed by the set of rows just in.
    void tellSettled();
    VirtualList* m_list;
    QHash<QString, QAccessible::Id> m_cards;
    // The keys of the cards put in and of the handed-out cards changed, to be told once the rows are in.
    // Whether a client was ever handed a card of the list.
    bool m_read = false;
    QStringList m_added;
    bool m_addedTooMany = false;
    QStringList m_changed;
};
