// What a screen reader hears from the program's own accessible interfaces: a virtual list's card that
// takes the focus, changes its name or description, comes or goes, its buttons' names and states, and a
// kit control's checked state and value; and that nothing is told of a card no client was handed, or
// while nobody listens.
#include "kivo_fixture.h"

#include "kivo/pages/page_controls.h"
#include "kivo/pages/virtual_list.h"
#include "ui/controls/accessibility.h"

#include <QAccessible>
#include <QTest>

#include <vector>

namespace {

using kivo_test::settle;

// One event as a recorder hears it: read as it comes, while what it is about is still there.
struct Heard {
    QAccessible::Event type;
    QString name;  // the name of what it is about
    QAccessible::State changed;
    QString value;
};

std::vector<Heard>& heardEvents() {
    static std::vector<Heard> events;
    return events;
}

void recordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* about = event->accessibleInterface();
    Heard entry{event->type(),
                about != nullptr && about->isValid() ? about->text(QAccessible::Name) : QString(),
                {},
                {}};
    if (event->type() == QAccessible::StateChanged) {
        entry.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    }
    if (event->type() == QAccessible::ValueChanged) {
        entry.value = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    heardEvents().push_back(entry);
}

// The events of `type` heard since the last look, by the name of what each is about.
QStringList heardOf(QAccessible::Event type) {
    QStringList names;
    for (const Heard& event : heardEvents()) {
        if (event.type == type) {
            names << event.name;
        }
    }
    return names;
}

class AccessibilityEvents : public kivo_test::KivoTest {
protected:
    void SetUp() override {
        KivoTest::SetUp();
        accessibility::listenWithoutScreenReader(recordEvent);
        window.resize(420, 600);
    }
    void TearDown() override {
        accessibility::listenWithoutScreenReader(nullptr);
        heardEvents().clear();
        KivoTest::TearDown();
    }
    VirtualList* show(std::vector<VirtualCard> rows) {
        auto* list = new VirtualList(&window);
        list->setGeometry(0, 0, 420, 600);
        list->setRows(std::move(rows));
        window.show();
        settle();
        return list;
    }
    static void listen() { heardEvents().clear(); }
    QWidget window;
};

VirtualCard leadCard(const QString& key) {
    VirtualCard row;
    row.key = key;
    row.title = QStringLiteral("Lead ") + key;
    row.accessibleDescription = QStringLiteral("New");
    row.actions = {
        VirtualCardAction{QStringLiteral("call"), QStringLiteral("call"), {}, QStringLiteral("Call")}};
    return row;
}

std::vector<VirtualCard> leadCards(std::initializer_list<const char*> keys) {
    std::vector<VirtualCard> rows;
    for (const char* key : keys) {
        rows.push_back(leadCard(QString::fromLatin1(key)));
    }
    return rows;
}

// The list's cards a client was handed: each card's interface, and its buttons'.
void handOutCards(VirtualList* list) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface* row = face->child(i);
        for (int j = 0; j < row->childCount(); ++j) {
            row->child(j);
        }
    }
}

}  // namespace

TEST_F(AccessibilityEvents, TheFocusMovingBetweenCardsIsToldOnTheCardThatTakesIt) {
    VirtualList* list = show(leadCards({"a", "b", "c"}));
    list->setFocus();
    settle();
    listen();
    list->setCurrentKey(QStringLiteral("b"));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Home);
    EXPECT_EQ(heardOf(QAccessible::Focus),
              (QStringList{QStringLiteral("Lead b"), QStringLiteral("Lead c"), QStringLiteral("Lead a")}));

    // Without the focus in the list, a new current card takes no focus.
    auto* elsewhere = new QWidget(&window);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    elsewhere->show();
    elsewhere->setFocus();
    settle();
    listen();
    list->setCurrentKey(QStringLiteral("c"));
    EXPECT_TRUE(heardOf(QAccessible::Focus).isEmpty());
}

TEST_F(AccessibilityEvents, ACardThatChangesTellsWhatChangedOnItsOwnInterface) {
    struct Case {
        const char* what;
        std::function<void(VirtualCard&)> change;
        QAccessible::Event type;
        QString about;  // the name of what the event is about
        std::function<bool(const QAccessible::State&)> changed = {};
    };
    const std::vector<Case> cases = {
        {"its name", [](VirtualCard& c) { c.title = QStringLiteral("Lead b, called"); },
         QAccessible::NameChanged, QStringLiteral("Lead b, called")},
        {"its description", [](VirtualCard& c) { c.accessibleDescription = QStringLiteral("Contacted"); },
         QAccessible::DescriptionChanged, QStringLiteral("Lead b")},
        {"a button's name", [](VirtualCard& c) { c.actions[0].tooltip = QStringLiteral("Call again"); },
         QAccessible::NameChanged, QStringLiteral("Call again")},
        {"a button going off", [](VirtualCard& c) { c.actions[0].enabled = false; },
         QAccessible::StateChanged, QStringLiteral("Call"),
         [](const QAccessible::State& s) { return bool(s.disabled); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualList* list = show(leadCards({"a", "b", "c"}));
        handOutCards(list);
        listen();
        std::vector<VirtualCard> rows = leadCards({"a", "b", "c"});
        c.change(rows[1]);
        list->setRows(rows);
        settle();
        std::vector<Heard> told;
        for (const Heard& event : heardEvents()) {
            if (event.type == QAccessible::NameChanged || event.type == QAccessible::DescriptionChanged ||
                event.type == QAccessible::StateChanged) {
                told.push_back(event);
            }
        }
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told[0].type, c.type);
        EXPECT_EQ(told[0].name, c.about);
        if (c.changed) {
            EXPECT_TRUE(c.changed(told[0].changed));
        }
        // The same rows again change nothing, and tell nothing.
        listen();
        list->setRows(rows);
        settle();
        EXPECT_TRUE(heardOf(QAccessible::NameChanged).isEmpty());
        EXPECT_TRUE(heardOf(QAccessible::StateChanged).isEmpty());
        delete list;
    }
}

TEST_F(AccessibilityEvents, NothingIsToldOfACardNoClientWasHandedNorWhileNobodyListens) {
    // The first rows of a list no client has read are not told one by one.
    listen();
    VirtualList* list = show(leadCards({"a", "b"}));
    EXPECT_TRUE(heardOf(QAccessible::ObjectCreated).isEmpty());
    listen();
    std::vector<VirtualCard> rows = leadCards({"a", "b"});
    rows[1].title = QStringLiteral("Lead b, called");
    list->setRows(rows);
    settle();
    EXPECT_TRUE(heardOf(QAccessible::NameChanged).isEmpty()) << "no client knows the card";

    handOutCards(list);
    accessibility::listenWithoutScreenReader(nullptr);
    listen();
    rows = leadCards({"b", "c"});
    list->setRows(rows);
    list->setFocus();
    list->setCurrentKey(QStringLiteral("c"));
    settle();
    for (const QAccessible::Event type : {QAccessible::NameChanged, QAccessible::ObjectCreated,
                                          QAccessible::ObjectDestroyed, QAccessible::Focus}) {
        EXPECT_TRUE(heardOf(type).isEmpty()) << type;
    }
}

TEST_F(AccessibilityEvents, CardsPutInAndTakenOutAreToldWhileTheyAreThere) {
    VirtualList* list = show(leadCards({"a", "b", "c"}));
    handOutCards(list);
    const QAccessible::Id going =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(list)->child(0));
    listen();
    // "a" goes, "d" comes between "b" and "c".
    list->setRows(leadCards({"b", "d", "c"}));
    settle();
    EXPECT_EQ(heardOf(QAccessible::ObjectDestroyed), QStringList{QStringLiteral("Lead a")})
        << "told while it could still be read";
    EXPECT_EQ(heardOf(QAccessible::ObjectCreated), QStringList{QStringLiteral("Lead d")});
    EXPECT_EQ(QAccessible::accessibleInterface(going), nullptr) << "and its interface went with it";

    // A long run of cards arriving is left to the list's own model event: no interface a card.
    listen();
    std::vector<VirtualCard> many = leadCards({"b", "d", "c"});
    for (int i = 0; i < VirtualListModel::kLargeChange * 2; ++i) {
        many.push_back(leadCard(QStringLiteral("n%1").arg(i)));
    }
    list->setRows(many);
    settle();
    EXPECT_TRUE(heardOf(QAccessible::ObjectCreated).isEmpty());
}

TEST_F(AccessibilityEvents, AKitControlTellsItsCheckedStateAndValueWhenTheyChange) {
    SelectChip chip(QStringLiteral("Hot"), false, &window);
    StepBar steps({QStringLiteral("Details"), QStringLiteral("Photos"), QStringLiteral("Price")}, 0, &window);
    window.show();
    settle();
    listen();
    chip.setSelected(true);
    chip.setSelected(true);
    ASSERT_EQ(heardOf(QAccessible::StateChanged).size(), 1) << "told once, when it changed";
    EXPECT_EQ(heardEvents().front().name, QStringLiteral("Hot"));
    EXPECT_TRUE(heardEvents().front().changed.checked);
    EXPECT_FALSE(heardEvents().front().changed.checkable);

    listen();
    steps.setCurrent(1);
    steps.setCurrent(1);
    std::vector<QString> values;
    for (const Heard& event : heardEvents()) {
        if (event.type == QAccessible::ValueChanged) {
            values.push_back(event.value);
        }
    }
    EXPECT_EQ(values, std::vector<QString>{QStringLiteral("2/3")});
}
