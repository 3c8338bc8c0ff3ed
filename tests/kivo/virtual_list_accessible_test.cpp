// A virtual list's cards as a screen reader meets them: list items that open by their press, the default
// action, as a tap does; their painted buttons as buttons under them; Enter and Space on the focused card;
// and interfaces that go with their cards and buttons while those that stay keep theirs.
#include "kivo_fixture.h"

#include "kivo/pages/virtual_list.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {

using kivo_test::settle;

class VirtualListAccessible : public kivo_test::KivoTest {
protected:
    VirtualList* show(std::vector<VirtualCard> rows, Qt::LayoutDirection direction = Qt::LeftToRight) {
        // The window owns the list, so a test that does not delete it leaves that to the fixture's
        // window. Tests that loop delete it themselves before the next one is shown.
        auto* list = new VirtualList(&window);
        list->setLayoutDirection(direction);
        list->setGeometry(0, 0, 420, 600);
        list->setRows(std::move(rows));
        window.resize(420, 600);
        window.show();
        settle();
        return list;
    }
    QWidget window;
};

// The title and the accessible name differ on purpose: "560" gives "Deal 560" on the card and
// "#560 Townhouse, Town Square" to a screen reader, so a lookup by the latter shows which of the
// two is exposed. `starEnabled` affects only the corner button.
VirtualCard dealCard(const QString& key, bool starEnabled = true) {
    VirtualCard row;
    row.key = key;
    row.title = QStringLiteral("Deal ") + key;
    row.accessibleName = QStringLiteral("#") + key + QStringLiteral(" Townhouse, Town Square");
    row.accessibleDescription = QStringLiteral("Step 2 of 4");
    // The star has no label, so its accessible name has to come from the last text, "Star". "Pay
    // now" below is the opposite case: a label and no separate name.
    row.corner = VirtualCardAction{QStringLiteral("star"),
                                   QStringLiteral("star_border"),
                                   {},
                                   QStringLiteral("Star"),
                                   false,
                                   starEnabled};
    row.actions = {
        VirtualCardAction{QStringLiteral("pay"), QStringLiteral("payments"), QStringLiteral("Pay now"), {}}};
    return row;
}

// Searches by name, so callers need not know the card's position. It returns null when the list
// has no interface or no child has that name, which is why callers assert on the result before
// using it.
QAccessibleInterface* namedCard(VirtualList* list, const QString& name) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; face != nullptr && i < face->childCount(); ++i) {
        QAccessibleInterface* child = face->child(i);
        if (child != nullptr && child->text(QAccessible::Name) == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

TEST_F(VirtualListAccessible, ACardOpensByItsPressAndItsButtonsByTheirsInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // The card under test is the second one, so an answer that fell back to the first row
        // would show up in the key and index checks.
        VirtualList* list =
            show({dealCard(QStringLiteral("559")), dealCard(QStringLiteral("560"), false)}, direction);
        QSignalSpy opened(list, &VirtualList::opened);
        QSignalSpy pressed(list, &VirtualList::actionTriggered);
        QAccessibleInterface* deal = namedCard(list, QStringLiteral("#560 Townhouse, Town Square"));
        ASSERT_NE(deal, nullptr) << direction;
        EXPECT_EQ(deal->role(), QAccessible::ListItem);
        EXPECT_EQ(deal->text(QAccessible::Description), QStringLiteral("Step 2 of 4"));
        EXPECT_EQ(deal->parent(), QAccessible::queryAccessibleInterface(list));
        // Child indexes start at 0 and this list has no header, so the second card is child 1.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->indexOfChild(deal), 1);
        // The press, what a button offers, comes first: it is the default action.
        ASSERT_NE(deal->actionInterface(), nullptr);
        const QStringList actions = deal->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty());
        // Compared by position, not just by presence, since a screen reader may run the first
        // action without asking which one it is.
        EXPECT_EQ(actions.front(), QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(actions.contains(QAccessibleActionInterface::toggleAction()));
        deal->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(opened.size(), 1);
        // Taking the entry out empties the spy, so the check at the end of the loop can tell
        // whether pressing a button opened the card as well.
        EXPECT_EQ(opened.takeFirst().at(0).toString(), QStringLiteral("560"));
        // Opening a card through its press also makes it the list's current one.
        EXPECT_EQ(list->currentKey(), QStringLiteral("560"));

        // The star (disabled on this card) and "Pay now" are buttons under the card, inside its box.
        ASSERT_EQ(deal->childCount(), 2);
        // The order of the children is fixed: the corner button first, then the actions in their
        // row. The later checks rely on these indexes.
        QAccessibleInterface* star = deal->child(0);
        QAccessibleInterface* pay = deal->child(1);
        EXPECT_EQ(star->role(), QAccessible::Button);
        EXPECT_EQ(star->text(QAccessible::Name), QStringLiteral("Star"));
        EXPECT_TRUE(star->state().disabled);
        // Besides reporting the disabled state, the button offers no action at all, so there is
        // nothing for a screen reader to run.
        EXPECT_TRUE(star->actionInterface()->actionNames().isEmpty());
        EXPECT_EQ(pay->text(QAccessible::Name), QStringLiteral("Pay now"));
        EXPECT_EQ(pay->parent(), deal);
        EXPECT_EQ(deal->indexOfChild(pay), 1);
        EXPECT_TRUE(deal->rect().contains(pay->rect())) << direction;
        // Accessible rectangles are in screen coordinates, which is also what childAt expects. The
        // point lies in the card and in the button, and the button has to win.
        EXPECT_EQ(deal->childAt(pay->rect().center().x(), pay->rect().center().y()), pay);
        pay->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_EQ(pressed.size(), 1);
        // The signal carries the card's key first and the action's id second; both are needed, as
        // each card here has a "pay" button.
        EXPECT_EQ(pressed.front().at(0).toString(), QStringLiteral("560"));
        EXPECT_EQ(pressed.front().at(1).toString(), QStringLiteral("pay"));
        EXPECT_TRUE(opened.isEmpty());
        // Removes this list before the next direction adds its own to the same window.
        delete list;
    }
}

TEST_F(VirtualListAccessible, EnterAndSpaceOnTheFocusedCardOpenIt) {
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        VirtualList* list = show({dealCard(QStringLiteral("1")), dealCard(QStringLiteral("2"))});
        QSignalSpy opened(list, &VirtualList::opened);
        // A screen reader's focus on the card makes it the list's current one.
        QAccessibleInterface* second = namedCard(list, QStringLiteral("#2 Townhouse, Town Square"));
        ASSERT_NE(second, nullptr);
        // Moves the focus without opening anything: the spy is already listening, so the count of
        // one after the key press also shows that this step sent no signal.
        second->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        EXPECT_EQ(list->currentKey(), QStringLiteral("2"));
        QTest::keyClick(list, key);
        ASSERT_EQ(opened.size(), 1) << key;
        EXPECT_EQ(opened.front().at(0).toString(), QStringLiteral("2"));
        delete list;
    }
}

TEST_F(VirtualListAccessible, ACardThatStaysKeepsItsInterfaceAndOnesThatGoLeaveNone) {
    VirtualList* list =
        show({dealCard(QStringLiteral("a")), dealCard(QStringLiteral("b")), dealCard(QStringLiteral("c"))});
    QAccessibleInterface* kept = namedCard(list, QStringLiteral("#b Townhouse, Town Square"));
    QAccessibleInterface* going = namedCard(list, QStringLiteral("#c Townhouse, Town Square"));
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(going, nullptr);
    // Ids are noted instead of relying on the pointers, because an interface that goes is
    // destroyed and its pointer must not be touched again. Looking up an id gives null once its
    // interface has gone.
    const QAccessible::Id keptId = QAccessible::uniqueId(kept);
    const QAccessible::Id goingId = QAccessible::uniqueId(going);
    const QAccessible::Id goingButton = QAccessible::uniqueId(going->child(1));
    const QAccessible::Id keptStar = QAccessible::uniqueId(kept->child(0));
    const QAccessible::Id keptPay = QAccessible::uniqueId(kept->child(1));

    // "c" goes, "a" moves after "b", and "b" loses its "Pay now" button.
    VirtualCard changed = dealCard(QStringLiteral("b"));
    // Only the row of actions is emptied. The star is the corner button and stays, so one child is
    // left of the two.
    changed.actions.clear();
    std::vector<VirtualCard> rows;
    rows.push_back(changed);
    rows.push_back(dealCard(QStringLiteral("a")));
    // The order goes from a, b, c to b, a, so "b" moves from row 1 to row 0 while its card changes
    // too: its interface has to survive both at once.
    list->setRows(std::move(rows));
    settle();
    EXPECT_EQ(QAccessible::accessibleInterface(goingId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(goingButton), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(keptPay), nullptr);
    // Compares the pointer, not only the presence of an interface. It is an assertion because
    // `kept` is used right after, and would dangle if the interface had been replaced.
    ASSERT_EQ(QAccessible::accessibleInterface(keptId), kept);
    EXPECT_EQ(QAccessible::accessibleInterface(keptStar), kept->child(0));
    // The interface answers for its card's new row, not for the row it had when it was first asked
    // for.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(list)->child(0), kept);
    EXPECT_EQ(kept->childCount(), 1);

    // All of them go with the list.
    delete list;
    // No events are processed between the deletion and these lookups, so the interfaces must go as
    // part of the list's destruction and not some time later.
    EXPECT_EQ(QAccessible::accessibleInterface(keptId), nullptr);
    EXPECT_EQ(QAccessible::accessibleInterface(keptStar), nullptr);
}
