// What a screen reader meets in a VirtualList: a list whose children are its cards, one list item a card
// (named and described by the card), pressed as a tap on the card is, with the card's painted buttons as
// its children, each pressed as a tap on it is. A card's and a button's interface goes with its row or
// button: a client that kept one finds nothing in its place.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <QAccessible>

class QAccessibleInterface;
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

private:
    void dropGone();
    VirtualList* m_list;
    QHash<QString, QAccessible::Id> m_cards;
};
