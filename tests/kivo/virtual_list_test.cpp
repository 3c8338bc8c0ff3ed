// The virtual list and board: the model's signals from one set of rows to the next, and offscreen the
// list's place through changes, keyboard, taps on a card's buttons, repaints, accessible rows and the
// board's moves, keys and mirroring.
#include "kivo_fixture.h"

#include "kivo/pages/virtual_board.h"
#include "kivo/pages/virtual_list.h"
#include "support/loopback/loopback_server.h"
#include "support/manual_clock.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/keyboard_host.h"
#include "ui/presentation/presentation_host.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

namespace {

using kivo_test::settle;

VirtualCard cardOf(const QString& key, int version = 0) {
    VirtualCard card;
    card.key = key;
    card.title = QStringLiteral("Card ") + key + (version > 0 ? QStringLiteral(" v") + QString::number(version) : QString());
    card.subtitle = {VirtualCardLine{QStringLiteral("+971 50 000 ") + key}};
    card.pills = {VirtualCardPill{QStringLiteral("High"), QStringLiteral("flag"), QColor(Qt::red)},
                  VirtualCardPill{QStringLiteral("Score 40"), {}, {}}};
    card.footer = QStringLiteral("Dubai Marina");
    card.actions = {VirtualCardAction{QStringLiteral("stage"), QStringLiteral("swap_horiz"), QStringLiteral("Stage"),
                                      QStringLiteral("Change stage")}};
    card.corner = VirtualCardAction{QStringLiteral("star"), QStringLiteral("star_border"), {}, QStringLiteral("Star")};
    card.accessibleName = card.title;
    return card;
}

std::vector<VirtualCard> cardsOf(const QString& keys) {
    std::vector<VirtualCard> rows;
    for (const QChar key : keys) {
        rows.push_back(cardOf(QString(key)));
    }
    return rows;
}

std::vector<VirtualCard> numbered(int count, int from = 0) {
    std::vector<VirtualCard> rows;
    for (int i = from; i < from + count; ++i) {
        rows.push_back(cardOf(QString::number(i)));
    }
    return rows;
}

std::vector<std::shared_ptr<const VirtualCard>> sharedNumbered(int count) {
    std::vector<std::shared_ptr<const VirtualCard>> rows;
    for (VirtualCard& card : numbered(count)) {
        rows.push_back(std::make_shared<const VirtualCard>(std::move(card)));
    }
    return rows;
}

struct Signals {
    explicit Signals(VirtualListModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted),
          removed(&model, &QAbstractItemModel::rowsRemoved),
          moved(&model, &QAbstractItemModel::rowsMoved),
          changed(&model, &QAbstractItemModel::dataChanged),
          reset(&model, &QAbstractItemModel::modelReset) {}
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy moved;
    QSignalSpy changed;
    QSignalSpy reset;
};

TEST(VirtualListModel, EachChangeReachesTheViewAsTheSmallestSignals) {
    struct Case {
        const char* before;
        const char* after;
        const char* changedKey;  // that row's card changes too
        int inserted, removed, moved, changed;
    };
    const Case cases[] = {
        {"abcd", "abxcd", nullptr, 1, 0, 0, 0}, {"abcd", "acd", nullptr, 0, 1, 0, 0},
        {"abcd", "bcda", nullptr, 0, 0, 1, 0},  {"abcd", "dabc", nullptr, 0, 0, 1, 0},
        {"abcd", "abcd", "b", 0, 0, 0, 1},      {"abcd", "xyabcd", nullptr, 1, 0, 0, 0},
        {"abcdef", "af", nullptr, 0, 1, 0, 0},  {"abcd", "cbxd", "d", 1, 1, 1, 1},
        {"", "abc", nullptr, 1, 0, 0, 0},       {"abc", "", nullptr, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        VirtualListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        model.setRows(cardsOf(QString::fromLatin1(c.before)));
        Signals spy(model);
        std::vector<VirtualCard> next = cardsOf(QString::fromLatin1(c.after));
        for (VirtualCard& card : next) {
            if (c.changedKey != nullptr && card.key == QLatin1String(c.changedKey)) {
                card = cardOf(card.key, 2);
            }
        }
        model.setRows(next);
        const std::string label = std::string(c.before) + " → " + c.after;
        EXPECT_EQ(spy.inserted.size(), c.inserted) << label;
        EXPECT_EQ(spy.removed.size(), c.removed) << label;
        EXPECT_EQ(spy.moved.size(), c.moved) << label;
        EXPECT_EQ(spy.changed.size(), c.changed) << label;
        EXPECT_EQ(spy.reset.size(), 0) << label;
        EXPECT_EQ(model.keys().join(QString()), QString::fromLatin1(c.after)) << label;
    }
}

TEST(VirtualListModel, RandomEditsEndInTheNewOrderAndKeepUnchangedRowsStamps) {
    VirtualListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::mt19937 random(7);
    std::vector<VirtualCard> rows = numbered(300);
    model.setRows(rows);
    int next = 300;
    for (int round = 0; round < 60; ++round) {
        const auto pick = [&](std::size_t size) { return std::uniform_int_distribution<std::size_t>(0, size - 1)(random); };
        for (int edit = 0; edit < 6; ++edit) {
            switch (pick(4)) {
                case 0:
                    rows.insert(rows.begin() + static_cast<long>(pick(rows.size() + 1)), cardOf(QString::number(next++)));
                    break;
                case 1:
                    rows.erase(rows.begin() + static_cast<long>(pick(rows.size())));
                    break;
                case 2: {
                    const std::size_t from = pick(rows.size());
                    VirtualCard moving = rows[from];
                    rows.erase(rows.begin() + static_cast<long>(from));
                    rows.insert(rows.begin() + static_cast<long>(pick(rows.size() + 1)), moving);
                    break;
                }
                default:
                    rows[pick(rows.size())].title += QStringLiteral("!");
            }
        }
        const std::uint64_t firstStamp = model.stamp(0);
        const QString firstKey = model.card(0).key;
        Signals spy(model);
        model.setRows(rows);
        ASSERT_EQ(spy.reset.size(), 0);
        QStringList expected;
        for (const VirtualCard& card : rows) {
            expected.append(card.key);
        }
        ASSERT_EQ(model.keys(), expected) << "round " << round;
        for (int i = 0; i < model.rowCount(); ++i) {
            ASSERT_EQ(model.card(i), rows[static_cast<std::size_t>(i)]);
        }
        if (const std::optional<int> row = model.rowOf(firstKey); row && model.card(*row) == rows[static_cast<std::size_t>(*row)]) {
            if (spy.changed.isEmpty()) {
                EXPECT_EQ(model.stamp(*row), firstStamp);
            }
        }
    }
}

TEST(VirtualListModel, ASearchTypedOrErasedIsRunsOfRemovalsOrInsertionsAndALargeReorderOneReset) {
    struct Case {
        const char* name;
        std::function<bool(int)> kept;  // which of 1,000 numbered rows the next set holds
        bool reversed;
        int removed, inserted, resets;
    };
    const Case cases[] = {
        {"narrowed to every third", [](int i) { return i % 3 == 0; }, false, 333, 0, 0},
        {"narrowed to one run", [](int i) { return i >= 200 && i < 300; }, false, 2, 0, 0},
        {"reordered", [](int) { return true; }, true, 0, 0, 1},
    };
    for (const Case& c : cases) {
        VirtualListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRows(numbered(1000));
        const std::uint64_t stampOf600 = model.stamp(600);
        std::vector<VirtualCard> next;
        for (int i = 0; i < 1000; ++i) {
            if (c.kept(i)) {
                next.push_back(cardOf(QString::number(i)));
            }
        }
        if (c.reversed) {
            std::reverse(next.begin(), next.end());
        }
        Signals spy(model);
        model.setRows(next);
        EXPECT_EQ(spy.removed.size(), c.removed) << c.name;
        EXPECT_EQ(spy.inserted.size(), 0) << c.name;
        EXPECT_EQ(spy.reset.size(), c.resets) << c.name;
        EXPECT_EQ(model.rowCount(), static_cast<int>(next.size())) << c.name;
        if (const std::optional<int> row = model.rowOf(QStringLiteral("600"))) {
            EXPECT_EQ(model.stamp(*row), stampOf600) << c.name;
        }

        // Widened back (the search erased): the rows come back as runs, with the stamps they left with.
        if (!c.reversed) {
            Signals back(model);
            model.setRows(numbered(1000));
            EXPECT_EQ(back.inserted.size(), c.removed) << c.name;
            EXPECT_EQ(back.removed.size() + back.reset.size() + back.changed.size(), 0) << c.name;
            EXPECT_EQ(model.stamp(600), stampOf600) << c.name;
            EXPECT_EQ(model.keys(), [] {
                QStringList keys;
                for (int i = 0; i < 1000; ++i) {
                    keys.append(QString::number(i));
                }
                return keys;
            }()) << c.name;
        }
    }
}

TEST(VirtualListModel, SharedCardsAreTheSameRowsWhetherTheSameObjectOrAnEqualCopy) {
    VirtualListModel model;
    std::vector<std::shared_ptr<const VirtualCard>> rows = sharedNumbered(5);
    model.setRows(rows);
    std::vector<std::uint64_t> stamps;
    for (int i = 0; i < 5; ++i) {
        stamps.push_back(model.stamp(i));
    }
    Signals spy(model);
    rows[1] = std::make_shared<const VirtualCard>(*rows[1]);        // an equal copy
    rows[3] = std::make_shared<const VirtualCard>(cardOf(QStringLiteral("3"), 2));  // a changed card
    model.setRows(rows);
    ASSERT_EQ(spy.changed.size(), 1);
    EXPECT_EQ(spy.changed[0][0].value<QModelIndex>().row(), 3);
    EXPECT_EQ(spy.changed[0][1].value<QModelIndex>().row(), 3);
    EXPECT_EQ(spy.inserted.size() + spy.removed.size() + spy.moved.size() + spy.reset.size(), 0);
    EXPECT_EQ(model.stamp(1), stamps[1]);
    EXPECT_NE(model.stamp(3), stamps[3]);
    EXPECT_EQ(model.card(3).title, QStringLiteral("Card 3 v2"));
}

TEST(VirtualListModel, RowsThatLeaveAndComeBackWithTheSameCardKeepTheirStamps) {
    VirtualListModel model;
    std::vector<std::shared_ptr<const VirtualCard>> all = sharedNumbered(300);
    model.setRows(all);
    const std::uint64_t seven = model.stamp(*model.rowOf(QStringLiteral("7")));
    const std::uint64_t nine = model.stamp(*model.rowOf(QStringLiteral("9")));
    const std::uint64_t changed = model.stamp(*model.rowOf(QStringLiteral("201")));
    std::vector<std::shared_ptr<const VirtualCard>> evens;  // 150 runs removed
    for (int i = 0; i < 300; i += 2) {
        evens.push_back(all[static_cast<std::size_t>(i)]);
    }
    model.setRows(evens);
    evens.insert(evens.begin() + 4, all[9]);  // one row back, one by one
    model.setRows(evens);
    EXPECT_EQ(model.stamp(*model.rowOf(QStringLiteral("9"))), nine);
    all[7] = std::make_shared<const VirtualCard>(*all[7]);  // an equal copy comes back
    all[201] = std::make_shared<const VirtualCard>(cardOf(QStringLiteral("201"), 3));  // a changed card
    model.setRows(all);
    EXPECT_EQ(model.stamp(*model.rowOf(QStringLiteral("7"))), seven);
    EXPECT_EQ(model.stamp(*model.rowOf(QStringLiteral("9"))), nine);
    EXPECT_NE(model.stamp(*model.rowOf(QStringLiteral("201"))), changed);
}

// A page of new rows put in at their places (the held rows neither compared nor copied): the same rows,
// runs and stamps as the whole new set given to setRows, and the index follows; rows that do not fit
// change nothing.
TEST(VirtualListModel, CardsPutInAtTheirRowsAreWhatTheWholeNewSetGives) {
    std::vector<std::shared_ptr<const VirtualCard>> all = sharedNumbered(40);
    std::vector<std::shared_ptr<const VirtualCard>> held;
    std::vector<VirtualListModel::NewCard> added;
    for (int i = 0; i < 40; ++i) {
        // New: every fifth and 30 to 33, one run at the start, one of four, single ones between.
        const bool isNew = i % 5 == 0 || (i >= 30 && i < 34);
        if (isNew) {
            added.push_back({i, all[static_cast<std::size_t>(i)]});
        } else {
            held.push_back(all[static_cast<std::size_t>(i)]);
        }
    }
    VirtualListModel whole;
    whole.setRows(held);
    Signals wholeSpy(whole);
    whole.setRows(all);

    VirtualListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRows(held);
    ASSERT_EQ(model.rowOf(QStringLiteral("6")), 4);
    const std::uint64_t sixStamp = model.stamp(4);
    Signals spy(model);
    QSignalSpy settled(&model, &VirtualListModel::rowsSettled);
    ASSERT_TRUE(model.insertCards(added));
    EXPECT_EQ(model.keys(), whole.keys());
    ASSERT_EQ(spy.inserted.size(), wholeSpy.inserted.size());
    for (qsizetype run = 0; run < spy.inserted.size(); ++run) {
        EXPECT_EQ(spy.inserted[run][1], wholeSpy.inserted[run][1]) << run;
        EXPECT_EQ(spy.inserted[run][2], wholeSpy.inserted[run][2]) << run;
    }
    EXPECT_EQ(spy.removed.size() + spy.moved.size() + spy.changed.size() + spy.reset.size(), 0);
    EXPECT_EQ(settled.size(), 1);
    EXPECT_EQ(model.rowOf(QStringLiteral("6")), 6);
    EXPECT_EQ(model.stamp(6), sixStamp) << "a held row keeps its stamp";
    EXPECT_EQ(model.rowOf(QStringLiteral("33")), 33);
    EXPECT_EQ(model.rowNear(QStringLiteral("29"), 22), 29) << "found near where it was";

    const std::vector<std::vector<VirtualListModel::NewCard>> misfits = {
        {{41, all[0]}},                // beyond the rows there would be
        {{3, all[1]}, {3, all[2]}},    // two at one row
        {{5, all[1]}, {2, all[2]}},    // not rising
        {{-1, all[1]}},
    };
    for (const auto& misfit : misfits) {
        EXPECT_FALSE(model.insertCards(misfit));
    }
    EXPECT_EQ(model.keys(), whole.keys());
}

class VirtualListTest : public kivo_test::KivoTest {
protected:
    VirtualList* showList(std::vector<VirtualCard> rows, int height = 400) {
        auto* list = new VirtualList(&window);
        list->setRows(std::move(rows));
        window.resize(360, height);
        list->setGeometry(0, 0, 360, height);
        list->show();  // a list made after the window was shown is hidden until shown (and is not laid out)
        window.show();
        QApplication::setActiveWindow(&window);
        settle(10);
        return list;
    }
    QWidget window;
};

TEST_F(VirtualListTest, ScrollCurrentRowAndSelectionSurviveChangesOfTheRows) {
    VirtualList* list = showList(numbered(200));
    list->setCurrentKey(QStringLiteral("120"));
    list->scrollTo(list->cards()->index(100), QAbstractItemView::PositionAtTop);
    settle();
    const QModelIndex top = list->indexAt(QPoint(10, 1));
    const QString topKey = top.data(VirtualListModel::KeyRole).toString();
    const int topY = list->visualRect(top).top();
    ASSERT_GT(list->verticalScrollBar()->value(), 0);

    // Small change: rows above the view come and go.
    std::vector<VirtualCard> rows = numbered(200);
    rows.erase(rows.begin() + 3);
    rows.insert(rows.begin(), cardOf(QStringLiteral("new")));
    rows.insert(rows.begin() + 1, cardOf(QStringLiteral("newer")));
    list->setRows(rows);
    settle();
    EXPECT_EQ(list->currentKey(), QStringLiteral("120"));
    EXPECT_TRUE(list->selectionModel()->isSelected(list->cards()->index(*list->cards()->rowOf(QStringLiteral("120")))));
    EXPECT_EQ(list->visualRect(list->cards()->index(*list->cards()->rowOf(topKey))).top(), topY);

    // Large change (a reset: every pair of rows swapped, new rows between them): the same rows still
    // hold their place.
    std::vector<VirtualCard> others;
    const std::vector<VirtualCard> pairs = numbered(200);
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        others.push_back(pairs[i + 1]);
        others.push_back(pairs[i]);
        others.push_back(cardOf(QStringLiteral("x") + pairs[i].key));
    }
    QSignalSpy reset(list->cards(), &QAbstractItemModel::modelReset);
    list->setRows(others);
    settle();
    ASSERT_EQ(reset.size(), 1);
    EXPECT_EQ(list->currentKey(), QStringLiteral("120"));
    EXPECT_EQ(list->visualRect(list->cards()->index(*list->cards()->rowOf(topKey))).top(), topY);

    // Pages of rows put in above, among and below the rows in view: the same, whether the place is asked
    // before the view has laid the rows out again or after, and when a second page comes before the
    // first is laid out; the scroll range then holds every row.
    const auto put = [list](const QString& prefix, std::initializer_list<int> rows) {
        std::vector<VirtualListModel::NewCard> cards;
        for (const int row : rows) {
            cards.push_back({row, std::make_shared<const VirtualCard>(cardOf(prefix + QString::number(row)))});
        }
        return list->cards()->insertCards(std::move(cards));
    };
    const auto topOf = [list, &topKey] { return list->visualRect(list->cards()->index(*list->cards()->rowOf(topKey))).top(); };
    const int count = list->cards()->rowCount();
    ASSERT_TRUE(put(QStringLiteral("a"), {0, 5, 50, count + 3}));
    EXPECT_EQ(topOf(), topY) << "asked before the view laid the rows out";
    settle();
    EXPECT_EQ(topOf(), topY);
    ASSERT_TRUE(put(QStringLiteral("b"), {2, 40, count + 6}));
    ASSERT_TRUE(put(QStringLiteral("c"), {1, 99}));
    settle();
    EXPECT_EQ(topOf(), topY) << "two pages before a layout";
    EXPECT_EQ(list->currentKey(), QStringLiteral("120"));
    ASSERT_EQ(list->cards()->rowCount(), count + 9);
    list->scrollToBottom();
    settle();
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->cards()->index(count + 8)).bottomLeft()));
}

TEST_F(VirtualListTest, KeysMoveThroughTheRowsAndEnterOrATapOpensOnlyOutsideTheButtons) {
    VirtualList* list = showList(numbered(30));
    QSignalSpy opened(list, &VirtualList::opened);
    QSignalSpy actions(list, &VirtualList::actionTriggered);
    list->setFocus();
    list->setCurrentKey(QStringLiteral("0"));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentKey(), QStringLiteral("2"));
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentKey(), QStringLiteral("29"));
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.takeFirst().at(0).toString(), QStringLiteral("0"));

    // A tap on the card's "Stage" button reports it; a tap elsewhere opens the card.
    const QModelIndex first = list->cards()->index(0);
    const QRect box = list->visualRect(first);
    std::optional<QPoint> onButton;
    for (int y = box.top(); y < box.bottom() && !onButton; y += 2) {
        for (int x = box.left(); x < box.right() && !onButton; x += 2) {
            const auto hit = list->cardDelegate()->actionAt(box, list->layoutDirection(), first, QPoint(x, y));
            if (hit && hit->id == QLatin1String("stage")) {
                onButton = hit->box.center();
            }
        }
    }
    ASSERT_TRUE(onButton.has_value());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, *onButton);
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.at(0).at(1).toString(), QStringLiteral("stage"));
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.topLeft() + QPoint(30, 12));
    EXPECT_EQ(opened.size(), 1);
}

// A line's end icon with a tooltip of its own names itself where it is drawn (mirrored in Arabic), and
// nowhere else on the card; an end icon without one has none.
TEST_F(VirtualListTest, ALineEndIconShowsItsOwnTooltipWhereItIsDrawn) {
    VirtualCard card = cardOf(QStringLiteral("Marina Tower"));
    card.lines.push_back(VirtualCardLine{QStringLiteral("Rising"), {}, 1});
    card.lines.back().trailingIcon = QStringLiteral("location_off");
    card.lines.back().trailingTooltip = QStringLiteral("Coordinates unavailable");
    card.lines.push_back(VirtualCardLine{QStringLiteral("AED 1,200,000"), {}, 1});
    card.lines.back().trailingIcon = QStringLiteral("open_in_new");
    VirtualList* list = showList({card});
    const QModelIndex first = list->cards()->index(0);
    const QRect box = list->visualRect(first);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        int tipped = 0;
        QStringList tips;
        for (int y = box.top(); y < box.bottom(); y += 2) {
            for (int x = box.left(); x < box.right(); x += 2) {
                if (const auto tip = list->cardDelegate()->trailingTooltipAt(box, direction, first, QPoint(x, y))) {
                    ++tipped;
                    tips.append(*tip);
                }
            }
        }
        tips.removeDuplicates();
        EXPECT_EQ(tips, QStringList{QStringLiteral("Coordinates unavailable")}) << direction;
        EXPECT_GT(tipped, 0);
        EXPECT_LT(tipped, 200) << "only over the small icon";
    }
}

// A field in a list's scrolling header, focused while the list is scrolled past it, comes back into
// view by its upper edge; one the list already shows moves nothing.
TEST_F(VirtualListTest, AFocusedFieldOfTheScrollingHeaderIsScrolledIntoView) {
    auto* list = new VirtualList;
    list->setRows(numbered(200));
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    auto* search = new QLineEdit;
    column->addWidget(search);
    list->setScrollingHeader(header);
    ZeltoKeyboardHost host(list);
    host.resize(360, 400);
    host.show();
    QApplication::setActiveWindow(&host);
    settle(10);
    ViewEnvironment environment;
    environment.disableAnimations = true;  // the scroll happens at once
    DesignContext::instance().setEnvironment(environment);

    list->setFocus();
    list->verticalScrollBar()->setValue(2000);
    settle(2);
    ASSERT_LT(search->mapTo(list->viewport(), QPoint(0, 0)).y(), 0);
    search->setFocus();
    settle(5);
    EXPECT_EQ(search->mapTo(list->viewport(), QPoint(0, 0)).y(), 0);

    list->setFocus();
    list->verticalScrollBar()->setValue(0);
    settle(2);
    search->setFocus();
    settle(5);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
}

TEST_F(VirtualListTest, AScrollingHeaderStandsAboveTheFirstRowsMovesWithThemAndComesFirstByKeyAndToAScreenReader) {
    // A header with a button over a long list: the first row starts below it, a scroll moves both, the
    // header's button comes before the rows by Tab and the header is the list's first accessible child.
    VirtualList* list = showList(numbered(3000));
    const QRect plainFirst = list->visualRect(list->cards()->index(0));
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("All projects"));
    title->setFixedHeight(60);
    column->addWidget(title);
    auto* sort = new QPushButton(QStringLiteral("Sort"));
    sort->setFocusPolicy(Qt::StrongFocus);
    column->addWidget(sort);
    list->setScrollingHeader(header);
    settle(10);
    const int room = header->height();
    ASSERT_GT(room, 60);
    EXPECT_EQ(header->width(), list->viewport()->width());
    EXPECT_EQ(header->y(), 0);
    const QRect first = list->visualRect(list->cards()->index(0));
    EXPECT_EQ(first.top(), plainFirst.top() + room);
    EXPECT_EQ(first.height(), plainFirst.height());
    EXPECT_EQ(list->visualRect(list->cards()->index(1)).top() - first.bottom(), 1) << "rows stay packed below";
    EXPECT_FALSE(list->indexAt(QPoint(40, room / 2)).isValid()) << "a tap on the header is no row's";

    list->verticalScrollBar()->setValue(40);
    settle(2);
    EXPECT_EQ(header->y(), -40);
    EXPECT_EQ(list->visualRect(list->cards()->index(0)).top(), first.top() - 40);
    list->verticalScrollBar()->setValue(0);
    settle(2);

    sort->setFocus();
    QTest::keyClick(sort, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus()) << "the rows come after the header's controls";
    QTest::keyClick(list, Qt::Key_Backtab);
    EXPECT_TRUE(sort->hasFocus());
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->childCount(), 3001);
    ASSERT_NE(shown->child(0), nullptr);
    EXPECT_EQ(shown->child(0)->object(), header);
    EXPECT_EQ(shown->indexOfChild(shown->child(0)), 0);
    ASSERT_NE(shown->child(1), nullptr);
    EXPECT_EQ(shown->child(1)->text(QAccessible::Name), QStringLiteral("Card 0"));
    EXPECT_EQ(shown->indexOfChild(shown->child(1)), 1);

    // Without rows the list is as tall as its header; rows back, it grows again.
    list->setRows(std::vector<VirtualCard>{});
    settle(4);
    EXPECT_EQ(list->maximumHeight(), room);
    list->setRows(numbered(5));
    settle(4);
    EXPECT_EQ(list->maximumHeight(), QWIDGETSIZE_MAX);
}

TEST_F(VirtualListTest, OnlyRowsInViewArePaintedAndAChangedCardIsPaintedAgain) {
    VirtualList* list = showList(numbered(5000));
    EXPECT_LT(list->cardDelegate()->paintCount(), 20) << "only the rows in view are painted";
    list->cardDelegate()->resetPaintCount();
    std::vector<VirtualCard> rows = numbered(5000);
    rows[1].title = QStringLiteral("Renamed");
    list->setRows(rows);
    settle(10);
    EXPECT_GE(list->cardDelegate()->paintsOf(QStringLiteral("1")), 1);
    // Only rows in view are painted again (the window repaints the list's viewport as a whole), none of
    // the thousands outside it, and nothing is laid out again.
    EXPECT_LE(list->cardDelegate()->paintCount(), 4);
}

// On screen a card is copied from pictures kept of it (its face among them); drawn straight onto an
// image it is painted shape by shape: both look the same.
TEST_F(VirtualListTest, ACardOnScreenLooksTheSameAsTheCardDrawnStraight) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window.setLayoutDirection(direction);
        std::vector<VirtualCard> rows = numbered(6);
        rows[1].accent = QColor(0x1E, 0x88, 0xE5);
        rows[2].pills.push_back(VirtualCardPill{QStringLiteral("Hot"), {}, QColor(0xE5, 0x39, 0x35)});
        // A face of the accent with tiles, a ring, chips after the lines and filled split buttons.
        rows[3].accent = QColor(0x8F, 0x5C, 0xFF);
        rows[3].accentFace = true;
        rows[3].tiles = {{QStringLiteral("total"), QStringLiteral("AED 1,500"), rows[3].accent},
                         {QStringLiteral("Images"), QStringLiteral("2/3"), rows[3].accent}};
        VirtualCardPill ring{QStringLiteral("Quality"), {}, QColor(0x4C, 0xAF, 0x50)};
        ring.ring = VirtualCardRing{0.6, QStringLiteral("60"), QColor(0x4C, 0xAF, 0x50), 32};
        rows[3].pills.push_back(ring);
        rows[3].chips.push_back(VirtualCardPill{QStringLiteral("Portal"), QStringLiteral("check"), QColor(0x4C, 0xAF, 0x50)});
        rows[3].actions.push_back(VirtualCardAction{QStringLiteral("go"), QStringLiteral("send"), QStringLiteral("Go")});
        rows[3].actions.back().fill = QColor(0xFF, 0x5A, 0x1F);
        rows[3].actionsSplitWidth = 300;
        VirtualList* list = showList(std::move(rows));
        list->show();  // the window was shown already for the second list
        list->setCurrentIndex({});
        list->clearSelection();
        list->viewport()->repaint();
        const QRect area(list->viewport()->mapTo(&window, QPoint(0, 0)), list->viewport()->size());
        const QImage screen =
            window.screen()->grabWindow(window.winId()).toImage().copy(area).convertToFormat(QImage::Format_RGB32);
        // The same rows painted straight onto the list's background (the first row is left out: the
        // pointer of the offscreen screen rests on it).
        QImage straight = screen.copy();
        {
            QPainter painter(&straight);
            const QRect first = list->visualRect(list->cards()->index(0));
            const QColor background = screen.pixelColor(first.center().x(), first.bottom() - 2);
            for (int row = 1; row < 3; ++row) {
                QStyleOptionViewItem option;
                option.rect = list->visualRect(list->cards()->index(row));
                option.direction = direction;
                option.state = QStyle::State_Enabled;
                painter.fillRect(option.rect, background);
                list->cardDelegate()->paint(&painter, option, list->cards()->index(row));
            }
        }
        int worst = 0;
        for (int y = list->visualRect(list->cards()->index(1)).top(); y < screen.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x) {
                worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                  std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
        }
        // Only the rounding of blending an edge once or twice may differ.
        EXPECT_LE(worst, 2) << (direction == Qt::RightToLeft ? "right to left" : "left to right");
        delete list;
    }
}

// One picture held back until the test releases it: the connection is answered on demand.
class HeldPicture {
public:
    HeldPicture() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_waiting.push_back(socket);
            }
        });
    }
    [[nodiscard]] QString address() const { return QStringLiteral("http://127.0.0.1:%1/held.png").arg(m_server.serverPort()); }
    [[nodiscard]] int asked() const { return static_cast<int>(m_waiting.size()); }
    void release(const QColor& colour) {
        QImage image(96, 96, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        for (QTcpSocket* socket : m_waiting) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(png.size()) + "\r\n\r\n" + png);
            socket->flush();
        }
    }

private:
    QTcpServer m_server;
    std::vector<QTcpSocket*> m_waiting;
};

TEST_F(VirtualListTest, APictureIsAskedOnlyForRowsInViewAndItsArrivalRepaintsOnlyItsRow) {
    LoopbackServer others;  // answers every other picture 404 (the placeholder stays, nothing repaints)
    others.start();
    HeldPicture held;
    std::vector<VirtualCard> rows = numbered(300);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].picture = VirtualCardPicture{others.baseUrl() + QStringLiteral("/photo/%1.png").arg(i), QSize(48, 48)};
    }
    rows[1].picture->address = held.address();
    rows[2].picture->address = QStringLiteral("assets/not-a-web-address.png");
    VirtualList* list = showList(rows);
    for (int turn = 0; turn < 400 && held.asked() == 0; ++turn) {
        QTest::qWait(5);
    }
    ASSERT_EQ(held.asked(), 1);
    // The other rows' requests reach the loopback server in their own time (late under load).
    for (int turn = 0; turn < 400 && others.requests().empty(); ++turn) {
        QTest::qWait(5);
    }
    settle(10);
    // Every address asked belongs to a row in view, each asked once; the rows below ask nothing.
    const QRect view = list->viewport()->rect();
    QStringList asked;
    for (const RecordedRequest& request : others.requests()) {
        asked.push_back(request.path);
    }
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(asked.size(), QSet<QString>(asked.begin(), asked.end()).size()) << asked.join(u' ').toStdString();
    for (const QString& path : asked) {
        const int row = path.section(u'/', 2).section(u'.', 0, 0).toInt();
        EXPECT_TRUE(list->visualRect(list->cards()->index(row)).intersects(view)) << path.toStdString();
    }
    EXPECT_FALSE(asked.contains(QStringLiteral("/photo/200.png")));
    EXPECT_FALSE(asked.contains(QStringLiteral("/photo/2.png")));

    // The held picture arrives: only its row is painted again, now with the picture.
    list->cardDelegate()->resetPaintCount();
    held.release(QColor(200, 30, 30));
    for (int turn = 0; turn < 400 && list->cardDelegate()->paintsOf(QStringLiteral("1")) == 0; ++turn) {
        QTest::qWait(5);
    }
    settle(10);
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("1")), 1);
    EXPECT_EQ(list->cardDelegate()->paintCount(), 1);
    const QRect box = list->visualRect(list->cards()->index(1));
    const QImage shot = list->viewport()->grab().toImage();
    const QColor middle = shot.pixelColor(QPoint(box.left() + 14 + 24, box.top() + 12 + 24) * shot.devicePixelRatio());
    EXPECT_GT(middle.red(), 150);
    EXPECT_LT(middle.green(), 80);
}

// A cover that spins while its picture is on its way paints its row again frame after frame, and stops
// once the picture is in; a cover without the spinner paints nothing until its picture comes.
TEST_F(VirtualListTest, ACoverSpinsWhileItsPictureLoadsAndStopsOnceItIsIn) {
    HeldPicture spinning;
    HeldPicture still;
    std::vector<VirtualCard> rows = numbered(2);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        VirtualCardCover cover;
        cover.alongStart = false;
        cover.picture = VirtualCardPicture{i == 0 ? spinning.address() : still.address(), QSize(320, 120),
                                           QStringLiteral("apartment"), {}};
        cover.picture.spinnerWhileLoading = i == 0;
        rows[i].cover = cover;
    }
    VirtualList* list = showList(rows);
    for (int turn = 0; turn < 400 && (spinning.asked() == 0 || still.asked() == 0); ++turn) {
        QTest::qWait(5);
    }
    ASSERT_EQ(spinning.asked(), 1);
    ASSERT_EQ(still.asked(), 1);
    list->cardDelegate()->resetPaintCount();
    QTest::qWait(300);
    EXPECT_GE(list->cardDelegate()->paintsOf(QStringLiteral("0")), 3) << "the spinner turns";
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("1")), 0);
    spinning.release(QColor(30, 120, 200));
    for (int turn = 0; turn < 400 && list->cardDelegate()->pictureLoading(rows[0].cover->picture, list->devicePixelRatioF());
         ++turn) {
        QTest::qWait(5);
    }
    settle(10);
    QTest::qWait(60);
    list->cardDelegate()->resetPaintCount();
    QTest::qWait(200);
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("0")), 0) << "the picture is in: no more turns";
}

// A busy button shows a turning ring in place of its icon and label, keeps its width and its name, and a
// tap on it neither reports it nor opens the card; the same button not busy reports its tap.
TEST_F(VirtualListTest, ABusyButtonTurnsKeepsItsWidthAndIgnoresTaps) {
    std::vector<VirtualCard> rows = numbered(2);
    rows[0].actions.front().busy = true;
    rows[0].actions.front().enabled = false;  // as a page marks a post on its way out
    VirtualList* list = showList(rows);
    QSignalSpy opened(list, &VirtualList::opened);
    QSignalSpy actions(list, &VirtualList::actionTriggered);
    const auto stageOf = [&](int row) {
        const QModelIndex index = list->cards()->index(row);
        for (const VirtualCardDelegate::Hit& hit : list->cardDelegate()->actionsOf(list->visualRect(index), list->layoutDirection(), index)) {
            if (hit.id == QLatin1String("stage")) {
                return std::optional<VirtualCardDelegate::Hit>(hit);
            }
        }
        return std::optional<VirtualCardDelegate::Hit>();
    };
    const std::optional<VirtualCardDelegate::Hit> busy = stageOf(0);
    const std::optional<VirtualCardDelegate::Hit> idle = stageOf(1);
    ASSERT_TRUE(busy && idle);
    EXPECT_FALSE(busy->enabled);
    EXPECT_EQ(busy->name, QStringLiteral("Change stage"));
    EXPECT_EQ(busy->box.width(), idle->box.width());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, busy->box.center());
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, idle->box.center());
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions.at(0).at(0).toString(), QStringLiteral("1"));
    settle(10);
    QTest::qWait(60);
    list->cardDelegate()->resetPaintCount();
    QTest::qWait(300);
    EXPECT_GE(list->cardDelegate()->paintsOf(QStringLiteral("0")), 3) << "the ring turns";
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("1")), 0);
    rows[0].actions.front().busy = false;
    list->setRows(rows);
    settle(10);
    QTest::qWait(60);
    list->cardDelegate()->resetPaintCount();
    QTest::qWait(200);
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("0")), 0) << "no longer busy: no more turns";
}

// A bare banner whose picture cannot be had leaves its room empty; the usual one shows its placeholder.
TEST_F(VirtualListTest, ABareBannerThatFailsToLoadShowsNothingInItsRoom) {
    LoopbackServer missing;  // answers every picture 404
    missing.start();
    std::vector<VirtualCard> rows;
    for (int i = 0; i < 2; ++i) {
        VirtualCard card;
        card.key = QString::number(i);
        card.title = QStringLiteral("Post");
        card.banner = VirtualCardPicture{missing.baseUrl() + QStringLiteral("/photo/%1.png").arg(i), QSize(640, 150)};
        card.banner->bare = i == 0;
        rows.push_back(card);
    }
    VirtualList* list = showList(rows, 600);
    const qreal ratio = list->devicePixelRatioF();
    ASSERT_TRUE(missing.waitForRequests(2)) << "both pictures asked for";
    for (int turn = 0; turn < 400 && (list->cardDelegate()->pictureLoading(*rows[0].banner, ratio) ||
                                      list->cardDelegate()->pictureLoading(*rows[1].banner, ratio));
         ++turn) {
        QTest::qWait(5);
    }
    settle(10);
    list->viewport()->update();
    settle(10);
    const QImage shown = list->viewport()->grab().toImage();
    // The colours met along a row of pixels through the banner's middle, away from the card's edges.
    const auto colours = [&](int row) {
        const QRect box = list->visualRect(list->cards()->index(row));
        QSet<QRgb> met;
        const int y = static_cast<int>((box.bottom() - 100) * shown.devicePixelRatio());
        for (int x = 40; x < box.width() - 40; ++x) {
            met.insert(shown.pixel(static_cast<int>(x * shown.devicePixelRatio()), y));
        }
        return met.size();
    };
    EXPECT_EQ(colours(0), 1) << "nothing drawn in the bare banner's room";
    EXPECT_GT(colours(1), 1) << "the placeholder's icon";
}

// Cards of different heights: `extra(i)` more lines under row i's title.
std::vector<VirtualCard> varied(int count, const std::function<int(int)>& extra) {
    std::vector<VirtualCard> rows = numbered(count);
    for (int i = 0; i < count; ++i) {
        rows[static_cast<std::size_t>(i)].lines.assign(static_cast<std::size_t>(extra(i)), VirtualCardLine{QStringLiteral("Line")});
    }
    return rows;
}

int measured(VirtualList* list, int row) {
    QStyleOptionViewItem option;
    option.widget = list;
    return list->cardDelegate()->measure(option, list->cards()->index(row));
}

// The rows in view are laid out at their measured heights, one right under the other.
void expectRowsInViewMeasured(VirtualList* list) {
    const QModelIndex first = list->indexAt(QPoint(5, 0));
    ASSERT_TRUE(first.isValid()) << "a row at the top of the view";
    for (int row = first.row(); row < list->cards()->rowCount(); ++row) {
        const QRect box = list->visualRect(list->cards()->index(row));
        if (box.top() >= list->viewport()->height()) {
            break;
        }
        EXPECT_EQ(list->cardDelegate()->laidOut(row), measured(list, row)) << "row " << row;
        if (row + 1 < list->cards()->rowCount()) {
            EXPECT_EQ(list->visualRect(list->cards()->index(row + 1)).top(), box.bottom() + 1) << "row " << row;
        }
    }
}

TEST_F(VirtualListTest, RowsOutOfViewAreGuessedAndMeasuredWhenTheyComeIntoView) {
    VirtualList* list = showList(varied(3000, [](int i) { return (i * 5) % 7; }));
    int guessed = 0;
    for (int row = 0; row < 3000; ++row) {
        guessed += list->cardDelegate()->laidOut(row) < 0 ? 1 : 0;
    }
    EXPECT_GT(guessed, 2950) << "only the rows in view are measured";
    expectRowsInViewMeasured(list);

    // Jumping to the end shows the last rows as measured, the last one at the bottom.
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum());
    settle();
    expectRowsInViewMeasured(list);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_EQ(list->visualRect(list->cards()->index(2999)).bottom() + 1, list->viewport()->height());

    // So does End from the top.
    bar->setValue(0);
    settle();
    list->setFocus();
    list->setCurrentKey(QStringLiteral("0"));
    QTest::keyClick(list, Qt::Key_End);
    settle();
    EXPECT_EQ(list->currentKey(), QStringLiteral("2999"));
    const QRect last = list->visualRect(list->cards()->index(2999));
    EXPECT_GE(last.top(), 0);
    EXPECT_LE(last.bottom(), list->viewport()->height());
    expectRowsInViewMeasured(list);
}

TEST_F(VirtualListTest, TheScrollRangeGrowsOrShrinksToTheMeasuredRowsAsTheyComeIntoView) {
    struct Case {
        const char* name;
        std::function<int(int)> extra;
        bool grows;
    };
    const std::vector<Case> cases = {
        {"taller than the first", [](int i) { return i == 0 ? 0 : 6; }, true},
        {"shorter than the first", [](int i) { return i == 0 ? 6 : 0; }, false},
    };
    for (const Case& c : cases) {
        VirtualList* list = showList(varied(300, c.extra));
        QScrollBar* bar = list->verticalScrollBar();
        const int first = bar->maximum();
        int previous = first;
        bool oneWay = true;
        for (int page = 0; page < 1000 && bar->value() < bar->maximum(); ++page) {
            bar->setValue(bar->value() + bar->pageStep());
            settle(1);
            oneWay = oneWay && (c.grows ? bar->maximum() >= previous : bar->maximum() <= previous);
            previous = bar->maximum();
        }
        EXPECT_TRUE(oneWay) << c.name;
        EXPECT_TRUE(c.grows ? bar->maximum() > first : bar->maximum() < first) << c.name;
        // The jump to the end passed rows by; paging back up shows them too. Every row has been in view:
        // the range is the rows' measured heights.
        for (int page = 0; page < 1000 && bar->value() > 0; ++page) {
            bar->setValue(bar->value() - bar->pageStep());
            settle(1);
        }
        int total = 0;
        for (int row = 0; row < 300; ++row) {
            total += measured(list, row);
        }
        EXPECT_EQ(bar->maximum() + list->viewport()->height(), total) << c.name;
        delete list;
    }
}

TEST_F(VirtualListTest, RowsInViewStayPutWhileRowsAboveAreMeasuredOrLaidOutAgain) {
    VirtualList* list = showList(varied(2000, [](int i) { return (i * 3) % 7; }));
    QScrollBar* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    settle();
    const QModelIndex top = list->indexAt(QPoint(5, 0));
    ASSERT_TRUE(top.isValid());
    const QString key = top.data(VirtualListModel::KeyRole).toString();
    const int topY = list->visualRect(top).top();
    const auto topOf = [&] { return list->visualRect(list->cards()->index(*list->cards()->rowOf(key))).top(); };

    // Scrolling up brings guessed rows into view: they are measured above the row, which only scrolls.
    bar->setValue(bar->value() - 150);
    settle();
    EXPECT_EQ(topOf(), topY + 150);
    expectRowsInViewMeasured(list);

    // A card above the view that grows, and a new width: the row stays where it is.
    std::vector<VirtualCard> rows = varied(2000, [](int i) { return (i * 3) % 7; });
    const int above = *list->cards()->rowOf(key) - 30;
    rows[static_cast<std::size_t>(above)].lines.assign(8, VirtualCardLine{QStringLiteral("More")});
    list->setRows(rows);
    settle();
    EXPECT_EQ(topOf(), topY + 150);
    list->setGeometry(0, 0, 320, 400);
    settle();
    EXPECT_EQ(topOf(), topY + 150);
    expectRowsInViewMeasured(list);
}

// Cards whose measures fit on one line when wide and wrap when narrow, in a list that scrolls and in one
// that grows with its rows inside a scrolling page: a new width alone (the height kept) lays every row
// in view out again at its new measure, one right under the other.
TEST_F(VirtualListTest, ANewWidthAloneMeasuresTheRowsAgain) {
    std::vector<VirtualCard> rows = numbered(12);
    for (VirtualCard& card : rows) {
        card.pillsAsText = true;
        card.pills = {VirtualCardPill{QStringLiteral("Price / sq ft: 1,311.21 AED"), {}, {}},
                      VirtualCardPill{QStringLiteral("Amount: 1,146,000 AED"), {}, {}},
                      VirtualCardPill{QStringLiteral("Dec 18, 2026"), {}, {}}};
    }
    for (const bool grows : {false, true}) {
        SCOPED_TRACE(grows ? "grows with its rows" : "scrolls");
        QWidget page;
        auto* scroll = new QScrollArea(&page);
        scroll->setWidgetResizable(true);
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* list = new VirtualList(grows ? body : &page);
        list->setGrowsWithRows(grows);
        list->setRows(rows);
        if (grows) {
            column->addWidget(list);
            column->addStretch(1);
            scroll->setWidget(body);
            scroll->setGeometry(0, 0, 800, 500);
        } else {
            delete body;
            scroll->hide();
            list->setGeometry(0, 0, 800, 500);
        }
        page.resize(800, 500);
        page.show();
        settle(10);
        const int wide = list->visualRect(list->cards()->index(0)).height();
        if (grows) {
            scroll->setGeometry(0, 0, 340, 500);
        } else {
            list->setGeometry(0, 0, 340, 500);
        }
        settle(10);
        ASSERT_GT(measured(list, 0), wide) << "the measures wrap when narrow";
        for (int row = 0; row + 1 < list->cards()->rowCount(); ++row) {
            const QRect box = list->visualRect(list->cards()->index(row));
            if (box.top() >= list->viewport()->height()) {
                break;
            }
            EXPECT_EQ(box.height(), measured(list, row)) << "row " << row;
            EXPECT_EQ(list->visualRect(list->cards()->index(row + 1)).top(), box.bottom() + 1) << "row " << row;
        }
        if (grows) {
            int total = 0;
            for (int row = 0; row < list->cards()->rowCount(); ++row) {
                total += measured(list, row);
            }
            EXPECT_EQ(list->height(), total + 2 * list->frameWidth()) << "the list holds its rows";
        }
    }
}

// Cards in columns under the program's style sheet (its slim scroll bar): the columns asked for the
// width are the columns shown, whether the rows overflow (a scroll bar shows) or not, and whatever the
// bar's policy.
TEST_F(VirtualListTest, ColumnsShownAreTheColumnsAskedWithOrWithoutAScrollBar) {
    presentation::applyTheme(&window);
    // The line each row starts on, by its top.
    const auto columnsShown = [](VirtualList* list) {
        const int firstTop = list->visualRect(list->cards()->index(0)).top();
        int columns = 0;
        while (columns < list->cards()->rowCount() &&
               list->visualRect(list->cards()->index(columns)).top() == firstTop) {
            ++columns;
        }
        return columns;
    };
    for (const Qt::ScrollBarPolicy policy : {Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOn}) {
        for (const int width : {560, 700, 899, 900, 901, 1000, 1240}) {
            std::optional<int> fewRowsAsked;
            for (const int rows : {4, 60}) {
                SCOPED_TRACE(testing::Message() << "policy " << policy << ", " << rows << " rows, " << width << " wide");
                VirtualList* list = showList(numbered(rows));
                list->setVerticalScrollBarPolicy(policy);
                std::vector<int> asked;
                list->setColumns([&asked](int available) {
                    asked.push_back(available);
                    return available >= 880 ? 3 : 2;
                });
                window.resize(width, 400);
                list->setGeometry(0, 0, width, 400);
                list->show();
                settle(10);
                ASSERT_EQ(list->verticalScrollBar()->isVisible(), rows > 4 || policy == Qt::ScrollBarAlwaysOn);
                ASSERT_FALSE(asked.empty());
                // Whether the bar shows or not, the same width is asked.
                const int available = asked.back();
                if (fewRowsAsked) {
                    EXPECT_EQ(available, *fewRowsAsked);
                }
                fewRowsAsked = available;
                EXPECT_EQ(list->columnCount(), available >= 880 ? 3 : 2);
                EXPECT_EQ(columnsShown(list), list->columnCount());
                EXPECT_GE(available, width - 24);
                delete list;
            }
        }
    }
}

// A card with a hover scale grows to it while the pointer is over it and back when the pointer moves on,
// each change over 140 ms of the app clock; at once while motion is reduced. A card without one stays put.
TEST_F(VirtualListTest, AHoveredCardGrowsToItsHoverScaleOnTheClockAndBackWhenLeft) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    std::vector<VirtualCard> rows = numbered(3);
    rows[0].hoverScale = 1.01;
    rows[1].hoverScale = 1.01;
    VirtualList* list = showList(rows);
    const auto hoverAt = [list](const QString& key) {
        const QPointF at = key.isEmpty() ? QPointF(-5, -5) : QRectF(list->rowRect(key)).center();
        QHoverEvent move(key.isEmpty() ? QEvent::HoverLeave : QEvent::HoverMove, at, at, at);
        QApplication::sendEvent(list->viewport(), &move);
    };
    const QString first = QStringLiteral("0");
    const QString second = QStringLiteral("1");
    hoverAt(first);
    EXPECT_EQ(list->hoveredKey(), first);
    EXPECT_DOUBLE_EQ(list->scaleOf(first), 1.0);
    clock.advance(std::chrono::milliseconds(64));
    EXPECT_GT(list->scaleOf(first), 1.0);
    EXPECT_LT(list->scaleOf(first), 1.01);
    clock.advance(std::chrono::milliseconds(80));
    EXPECT_DOUBLE_EQ(list->scaleOf(first), 1.01);

    hoverAt(second);  // the first shrinks back as the second grows
    clock.advance(std::chrono::milliseconds(160));
    EXPECT_DOUBLE_EQ(list->scaleOf(first), 1.0);
    EXPECT_DOUBLE_EQ(list->scaleOf(second), 1.01);
    hoverAt(QStringLiteral("2"));  // no hover scale of its own
    clock.advance(std::chrono::milliseconds(160));
    EXPECT_DOUBLE_EQ(list->scaleOf(second), 1.0);
    EXPECT_DOUBLE_EQ(list->scaleOf(QStringLiteral("2")), 1.0);

    reduceEffects();
    hoverAt(first);
    EXPECT_DOUBLE_EQ(list->scaleOf(first), 1.01) << "no animation under reduced motion";
    hoverAt(QString());
    EXPECT_DOUBLE_EQ(list->scaleOf(first), 1.0);
}

// A button that fades its changes goes between full strength and its disabled share over its fade on the
// app clock when a new setRows turns it off or on, from where it stands when turned back midway; at once
// while motion is reduced. A button without a fade, and a card new to the list, change at once.
TEST_F(VirtualListTest, AButtonsChangeOfEnabledFadesOverItsOwnLength) {
    ManualClock clock;
    ScopedClockOverride overrideClock(clock);
    const auto rowsWith = [](bool enabled) {
        std::vector<VirtualCard> rows = numbered(2);
        for (VirtualCard& card : rows) {
            VirtualCardAction publish;
            publish.id = QStringLiteral("publish");
            publish.label = QStringLiteral("Publish");
            publish.enabled = enabled;
            publish.disabledOpacity = 0.5;
            publish.enabledFadeMs = card.key == QStringLiteral("0") ? 150 : 0;
            card.actions.push_back(publish);
        }
        return rows;
    };
    VirtualList* list = showList(rowsWith(true));
    const auto strength = [list](const QString& key) {
        const std::optional<int> row = list->cards()->rowOf(key);
        return list->actionOpacityOf(key, list->cards()->card(*row).actions.back());
    };
    const QString fading = QStringLiteral("0");
    const QString plain = QStringLiteral("1");
    EXPECT_DOUBLE_EQ(strength(fading), 1.0);

    list->setRows(rowsWith(false));
    EXPECT_TRUE(list->actionsFading(fading));
    EXPECT_FALSE(list->actionsFading(plain));
    EXPECT_DOUBLE_EQ(strength(plain), 0.5);
    clock.advance(std::chrono::milliseconds(64));
    const double midway = strength(fading);
    EXPECT_LT(midway, 1.0);
    EXPECT_GT(midway, 0.5);
    list->setRows(rowsWith(true));  // back before it has faded out
    EXPECT_DOUBLE_EQ(strength(fading), midway);
    clock.advance(std::chrono::milliseconds(160));
    EXPECT_DOUBLE_EQ(strength(fading), 1.0);
    EXPECT_FALSE(list->actionsFading(fading));

    std::vector<VirtualCard> grown = rowsWith(false);
    grown.push_back(numbered(3).back());
    grown.back().actions = grown.front().actions;
    list->setRows(grown);
    EXPECT_DOUBLE_EQ(strength(QStringLiteral("2")), 0.5) << "a new card shows as it is";

    reduceEffects();
    list->setRows(rowsWith(true));
    EXPECT_DOUBLE_EQ(strength(fading), 1.0) << "no fade under reduced motion";
}

// A selectable text is painted like any other, and on the card under the pointer (else the current one
// while the list holds the focus) a selectable label with it stands in its box: one card's labels at a
// time, kept while a selection in them is being copied, none on a card without such texts.
TEST_F(VirtualListTest, SelectableTextsStandAsLabelsOnTheCardUnderThePointerOrTheFocus) {
    std::vector<VirtualCard> rows = numbered(3);
    for (int i = 0; i < 2; ++i) {
        VirtualCardLine message{QStringLiteral("Message %1: a long reply that wraps over several lines of the card's width.").arg(i), {}, 1000, true};
        message.selectable = true;
        rows[static_cast<std::size_t>(i)].lines.push_back(message);
        VirtualCardLine phone{QStringLiteral("+971 50 000 000%1").arg(i), {}, 1, true, true};
        phone.selectable = true;
        rows[static_cast<std::size_t>(i)].linesAfterActions.push_back(phone);
    }
    VirtualList* list = showList(rows);
    const auto hoverAt = [list](const QString& key) {
        const QPointF at = key.isEmpty() ? QPointF(-5, -5) : QRectF(list->rowRect(key)).center();
        QHoverEvent move(key.isEmpty() ? QEvent::HoverLeave : QEvent::HoverMove, at, at, at);
        QApplication::sendEvent(list->viewport(), &move);
        settle(3);
    };
    const auto texts = [list] {
        QStringList shown;
        for (const QLabel* label : list->selectableLabels()) {
            shown << (label->isVisible() ? label->text() : QStringLiteral("hidden"));
        }
        return shown;
    };
    list->clearFocus();
    hoverAt(QString());
    EXPECT_TRUE(list->selectableLabels().empty()) << "no label before a card is pointed at or focused";

    hoverAt(QStringLiteral("0"));
    ASSERT_EQ(texts(), (QStringList{rows[0].lines.back().text, rows[0].linesAfterActions.back().text}));
    for (const QLabel* label : list->selectableLabels()) {
        EXPECT_TRUE(list->rowRect(QStringLiteral("0")).contains(label->geometry())) << label->text().toStdString();
        EXPECT_TRUE(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        EXPECT_TRUE(label->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    }
    EXPECT_TRUE(list->selectableLabels()[0]->wordWrap());
    EXPECT_GT(list->selectableLabels()[0]->height(), 2 * list->selectableLabels()[0]->fontMetrics().lineSpacing() - 1)
        << "the message's box holds its wrapped lines";
    EXPECT_EQ(list->selectableLabels()[1]->layoutDirection(), Qt::LeftToRight) << "the phone reads left to right";

    hoverAt(QStringLiteral("1"));
    EXPECT_EQ(list->selectableKey(), QStringLiteral("1"));
    EXPECT_EQ(texts(), (QStringList{rows[1].lines.back().text, rows[1].linesAfterActions.back().text}));

    // A selection in the labels keeps them where they are while the pointer crosses other cards.
    QLabel* phone = list->selectableLabels()[1];
    phone->setFocus();
    phone->setSelection(0, 4);
    settle(3);
    hoverAt(QStringLiteral("2"));
    EXPECT_EQ(list->selectableKey(), QStringLiteral("1"));
    EXPECT_EQ(phone->selectedText(), QStringLiteral("+971"));

    phone->setSelection(0, 0);
    hoverAt(QStringLiteral("0"));
    hoverAt(QStringLiteral("2"));
    EXPECT_TRUE(list->selectableLabels().empty()) << "a card without selectable texts has none";

    // By keyboard: the current card's labels while the list has the focus, next in the Tab order.
    hoverAt(QString());
    list->setCurrentKey(QStringLiteral("0"));
    list->setFocus();
    settle(3);
    EXPECT_EQ(list->selectableKey(), QStringLiteral("0"));
    ASSERT_EQ(list->selectableLabels().size(), 2U);
    QTest::keyClick(list, Qt::Key_Tab);
    settle(3);
    EXPECT_EQ(QApplication::focusWidget(), list->selectableLabels()[0])
        << "Tab goes from the list to the message";
    EXPECT_EQ(list->selectableKey(), QStringLiteral("0")) << "kept while one of its labels has the focus";

    list->setLayoutDirection(Qt::RightToLeft);
    settle(3);
    ASSERT_FALSE(list->selectableLabels().empty());
    EXPECT_TRUE(list->selectableLabels()[1]->alignment().testFlag(Qt::AlignRight)) << "held at the start edge in Arabic";
}

TEST_F(VirtualListTest, RowsAreAccessibleByTheirNamesInEitherLanguage) {
    for (const char* language : {"en", "ar"}) {
        DesignContext::instance().setLanguageCode(QString::fromLatin1(language));
        std::vector<VirtualCard> rows = numbered(3);
        rows[0].accessibleName = QString::fromLatin1(language) == QLatin1String("ar") ? QStringLiteral("عميل جديد")
                                                                                        : QStringLiteral("New client");
        rows[0].accessibleDescription = QStringLiteral("+971");
        VirtualList* list = showList(rows);
        list->setLayoutDirection(QString::fromLatin1(language) == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
        ASSERT_NE(iface, nullptr);
        ASSERT_GE(iface->childCount(), 3);
        bool found = false;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (child != nullptr && child->text(QAccessible::Name) == rows[0].accessibleName) {
                found = true;
                EXPECT_EQ(child->text(QAccessible::Description), QStringLiteral("+971"));
            }
        }
        EXPECT_TRUE(found) << language;
        delete list;
    }
}

TEST_F(VirtualListTest, APictureAndATitleOfTwoLinesTakeTheRoomTheyNeed) {
    const QString longTitle = QStringLiteral("A title long enough to wrap onto a second line in a card this narrow");
    std::vector<VirtualCard> rows = numbered(4);
    for (VirtualCard& row : rows) {
        row.corner.reset();  // two title lines fit beside a corner button's height
    }
    rows[0].title = longTitle;  // one line, elided
    rows[1].title = longTitle;
    rows[1].titleLines = 2;
    rows[2].titleLines = 2;  // a short title stays on one line
    rows[3].picture = VirtualCardPicture{QString(), QSize(120, 120)};  // taller than its title and subtitle
    VirtualList* list = showList(rows);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_GT(height(1), height(0));
    EXPECT_EQ(height(2), height(0));
    EXPECT_GE(height(3), 12 + 120 + 10) << "the picture is not cut";
    EXPECT_GT(height(3), height(0));
}

// A title in the medium title style takes that style's lines; the space above the pills is the card's
// own when it asks for one.
TEST_F(VirtualListTest, AMediumTitleTakesItsStylesLinesAndThePillsKeepTheirAskedGap) {
    const QString longTitle = QStringLiteral("A title long enough to wrap onto a second line in a card this narrow");
    std::vector<VirtualCard> rows = numbered(4);
    for (VirtualCard& row : rows) {
        row.corner.reset();
        row.titleMedium = true;
    }
    rows[1].title = longTitle;
    rows[1].titleLines = 2;
    rows[2].gapAbovePills = 12;
    rows[3].titleMedium = false;
    rows[3].gapAbovePills = 12;
    rows[3].pills.clear();  // no pills: no gap of theirs
    VirtualList* list = showList(rows);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    const QFontMetrics medium(design::font(design::theme().text.titleMedium));
    EXPECT_EQ(height(1) - height(0), 2 * medium.lineSpacing() - medium.height()) << "the title's lines are the medium style's";
    EXPECT_EQ(height(2) - height(0), 12 - 8) << "12 above the pills instead of the card's 8";
    VirtualCard plain = numbered(1)[0];
    plain.corner.reset();
    plain.pills.clear();
    list->cards()->setRows(std::vector<VirtualCard>{rows[3], plain});
    EXPECT_EQ(height(0), height(1));
}

// A contact's badges stand beside its avatar (no row of their own under it) and are smaller than the
// usual pills; a title in the large headline or at its own size takes that type's line; the gaps asked
// above a line and under the lines over the title are the ones used.
TEST_F(VirtualListTest, BadgesBesideThePictureOwnTitleTypesAndAskedLineGapsTakeTheirRoom) {
    std::vector<VirtualCard> rows = numbered(8);
    for (VirtualCard& row : rows) {
        row.corner.reset();
        row.actions.clear();
        row.footer.clear();
        row.pills = {VirtualCardPill{QStringLiteral("ZELTO10"), {}, {}}, VirtualCardPill{QStringLiteral("Arabic, English"), {}, {}}};
    }
    for (int i = 0; i < 4; ++i) {
        rows[static_cast<std::size_t>(i)].picture = VirtualCardPicture{QString(), QSize(120, 120)};
    }
    rows[1].pillsBesidePicture = true;
    rows[2].pills.clear();
    rows[3].badgePixels = 10;
    rows[4].pills.clear();
    rows[5] = rows[4];
    rows[5].titleHeadline = true;
    rows[6] = rows[4];
    rows[6].titlePixels = 30;
    rows[7] = rows[4];
    rows[7].subtitle.front().gapAbove = 20;
    VirtualList* list = showList(rows);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_GT(height(0), height(2)) << "under the picture, the pills add their row";
    EXPECT_EQ(height(1), height(2)) << "beside a picture tall enough, they add none";
    EXPECT_LT(height(3), height(0)) << "small badges take a lower row than the usual pills";
    EXPECT_GT(height(5), height(4)) << "the large headline is taller than the card's title";
    EXPECT_GT(height(6), height(5)) << "a bold title of 30 taller still";
    EXPECT_EQ(height(7) - height(4), 20 - 2) << "20 above the subtitle instead of its usual 2";

    // The lines over the title: their own gap under them instead of 4.
    VirtualCard head = rows[4];
    head.headLines = {VirtualCardLine{QStringLiteral("12 Mar 2026")}};
    VirtualCard spaced = head;
    spaced.key = QStringLiteral("spaced");
    spaced.gapBelowHeadLines = 10;
    list->cards()->setRows(std::vector<VirtualCard>{head, spaced});
    EXPECT_EQ(height(1) - height(0), 10 - 4);

    // A banner moved ahead of the title (under the pills ahead of it) keeps the card's height: one gap
    // above it and one under it, as in its usual place.
    VirtualCard pictured = rows[4];
    pictured.banner = VirtualCardPicture{QString(), QSize(300, 150)};
    pictured.pills = {VirtualCardPill{QStringLiteral("Single post"), {}, {}}, VirtualCardPill{QStringLiteral("Draft"), {}, {}}};
    pictured.pillsFirst = true;
    pictured.pillsFirstCount = 2;
    VirtualCard first = pictured;
    first.key = QStringLiteral("first");
    first.picturesFirst = true;
    list->cards()->setRows(std::vector<VirtualCard>{pictured, first});
    EXPECT_EQ(height(1), height(0));
}

// A column at the end (an amount over its kind's pill) takes its width from everything else, so a title
// that fitted on one line wraps beside it; a card shorter than the column grows to hold it.
TEST_F(VirtualListTest, AnEndColumnNarrowsTheContentAndHoldsItsOwnHeight) {
    TextStyle titleStyle = design::theme().text.titleSmall;
    titleStyle.size = 15;
    titleStyle.weight = 800;
    const QFontMetrics title(design::font(titleStyle));
    const QFontMetrics body(design::font(design::theme().text.bodySmall));
    VirtualCard plain;
    plain.key = QStringLiteral("plain");
    plain.title = QStringLiteral("Paid out");
    plain.subtitle = {VirtualCardLine{QStringLiteral("20 Nov 2025")}};
    VirtualCardEndColumn end;
    end.text = QStringLiteral("+AED 1,250.00");
    end.tone = QColor(0xFF1B7F4B);
    end.leftToRight = true;
    end.pill = VirtualCardPill{QStringLiteral("Add"), {}, QColor(0xFF1B7F4B)};
    VirtualCard ended = plain;
    ended.key = QStringLiteral("ended");
    ended.endColumn = end;
    VirtualCard tall = plain;
    tall.key = QStringLiteral("tall");
    tall.titleLines = 2;
    tall.subtitle.push_back(VirtualCardLine{QStringLiteral("Deal #1042")});
    VirtualCard tallEnded = tall;
    tallEnded.key = QStringLiteral("tallEnded");
    tallEnded.endColumn = end;
    VirtualList* list = showList({plain, ended, tall, tallEnded});
    // A title as wide as most of the card: one line at the card's width, two beside the column.
    const int room = list->cardWidth() - 2 * 14;
    QString words = QStringLiteral("Commission");
    while (title.horizontalAdvance(words + QStringLiteral(" paid")) < room - 20) {
        words += QStringLiteral(" paid");
    }
    ASSERT_GT(title.horizontalAdvance(words), room - 132 - 12);
    for (const int row : {2, 3}) {
        VirtualCard card = row == 2 ? tall : tallEnded;
        card.title = words;
        (row == 2 ? tall : tallEnded) = card;
    }
    list->cards()->setRows(std::vector<VirtualCard>{plain, ended, tall, tallEnded});
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_EQ(height(1) - height(0), title.height() + 4 + 24 - (title.height() + 2 + body.lineSpacing()))
        << "the amount over its pill is taller than a title over one line";
    EXPECT_EQ(height(3) - height(2), 2 * title.lineSpacing() - title.height()) << "the title wraps beside the column";
}

// A line asked to stand beside the one before it shares that line's row while both fit whole, and takes a
// row of its own when they do not.
TEST_F(VirtualListTest, ALineBesideThePreviousSharesItsRowOnlyWhileBothFit) {
    VirtualCard one;
    one.key = QStringLiteral("one");
    one.title = QStringLiteral("Commission");
    one.subtitle = {VirtualCardLine{QStringLiteral("20 Nov 2025")}};
    VirtualCard beside = one;
    beside.key = QStringLiteral("beside");
    VirtualCardLine detail{QStringLiteral("Deal #1042")};
    detail.besidePrevious = true;
    beside.subtitle.push_back(detail);
    VirtualCard crowded = beside;
    crowded.key = QStringLiteral("crowded");
    crowded.subtitle.back().text = QStringLiteral("A detail long enough that it cannot stand beside the date on a narrow card");
    VirtualCard stacked = crowded;
    stacked.key = QStringLiteral("stacked");
    stacked.subtitle.back().besidePrevious = false;
    VirtualList* list = showList({one, beside, crowded, stacked});
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_EQ(height(1), height(0)) << "a short detail stands after the date";
    EXPECT_GT(height(2), height(1)) << "a long one takes a row of its own";
    EXPECT_EQ(height(2), height(3));
}

// A title under its picture's row, a framed panel and a larger space scale each add the room they take;
// a panel's value wraps in its five sevenths of the width.
TEST_F(VirtualListTest, ATitleUnderThePictureAPanelAndTheSpaceScaleTakeTheirRoom) {
    std::vector<VirtualCard> rows = numbered(5);
    for (VirtualCard& row : rows) {
        row.corner.reset();
        row.picture = VirtualCardPicture{QString(), QSize(80, 80)};
    }
    rows[1].titleUnderPicture = true;
    VirtualCardLine row{QStringLiteral("Layla"), QStringLiteral("person"), 2, true};
    row.label = QStringLiteral("Name:");
    rows[2].panel = {row};
    rows[3].spaceScale = 1.5;
    VirtualCardLine wrapping = row;
    wrapping.text = QStringLiteral("A value long enough to need a second line in five sevenths of a narrow card");
    rows[4].panel = {wrapping};
    VirtualList* list = showList(rows);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int index) { return list->cardDelegate()->measure(option, list->cards()->index(index)); };
    EXPECT_GT(height(1), height(0) + 20) << "the title and subtitle moved under the picture";
    EXPECT_GT(height(2), height(0)) << "the panel adds its frame and row";
    EXPECT_GT(height(3), height(0)) << "the paddings grew";
    EXPECT_GT(height(4), height(2)) << "the long value wraps onto its second line";
}

// Split buttons share their row in equal widths on a card at least that wide, else stand one above
// the other, full width, in their order; chips and tiles add their room.
TEST_F(VirtualListTest, SplitButtonsShareTheirRowFromTheirWidthElseStackInOrder) {
    VirtualCard card = numbered(1)[0];
    card.corner.reset();
    card.actions = {VirtualCardAction{QStringLiteral("details"), QStringLiteral("open_in_new"), QStringLiteral("Details")},
                    VirtualCardAction{QStringLiteral("go"), QStringLiteral("send"), QStringLiteral("Go")}};
    card.actionsSplitWidth = 360;
    VirtualList* list = showList({card});
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window.setLayoutDirection(direction);
        for (const int width : {480, 330}) {
            window.resize(width, 400);
            list->setGeometry(0, 0, width, 400);
            settle(10);
            const bool wide = list->cardWidth() >= 360;
            ASSERT_EQ(wide, width == 480) << list->cardWidth();
            const auto details = list->actionRect(card.key, QStringLiteral("details"));
            const auto go = list->actionRect(card.key, QStringLiteral("go"));
            ASSERT_TRUE(details && go);
            EXPECT_EQ(details->width(), go->width()) << width;
            if (wide) {
                EXPECT_EQ(details->top(), go->top());
                EXPECT_EQ(direction == Qt::LeftToRight, details->right() < go->left()) << "the details button first";
                EXPECT_GT(details->width(), list->cardWidth() / 3);
            } else {
                EXPECT_LT(details->bottom(), go->top()) << "the details button above";
                EXPECT_GT(details->width(), list->cardWidth() * 2 / 3);
            }
        }
    }
    window.setLayoutDirection(Qt::LeftToRight);
    QStyleOptionViewItem option;
    option.widget = list;
    const int plain = list->cardDelegate()->measure(option, list->cards()->index(0));
    card.tiles = {{QStringLiteral("total"), QStringLiteral("AED 1"), {}}};
    card.chips = {VirtualCardPill{QStringLiteral("Portal")}};
    list->setRows(std::vector<VirtualCard>{card});
    EXPECT_GE(list->cardDelegate()->measure(option, list->cards()->index(0)), plain + 2 * 24) << "tiles and chips take room";
}

// Actions with a gap of their own: 8 apart; under the half width each takes half the content less 4,
// two to a row; from it they keep their own widths.
TEST_F(VirtualListTest, ActionsTakeHalfTheRowUnderTheirWidthAndKeepTheirGap) {
    VirtualCard card = numbered(1)[0];
    card.corner.reset();
    card.footer.clear();
    card.actions.clear();
    for (const char* id : {"a", "b", "c"}) {
        card.actions.push_back(
            VirtualCardAction{QString::fromLatin1(id), QStringLiteral("send"), QStringLiteral("Go")});
    }
    card.actionGap = 8;
    card.actionsHalfBelow = 360;
    VirtualList* list = showList({card});
    for (const int width : {600, 330}) {
        window.resize(width, 400);
        list->setGeometry(0, 0, width, 400);
        settle(10);
        const auto a = list->actionRect(card.key, QStringLiteral("a"));
        const auto b = list->actionRect(card.key, QStringLiteral("b"));
        const auto c = list->actionRect(card.key, QStringLiteral("c"));
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(a->top(), b->top()) << width;
        EXPECT_EQ(b->left() - a->right() - 1, 8) << width;
        if (width == 330) {
            EXPECT_EQ(a->width(), b->width());
            EXPECT_GT(c->top(), a->bottom()) << "the third on the next row";
            EXPECT_EQ(c->top() - a->bottom() - 1, 8);
            EXPECT_GT(a->width(), width / 3);
        } else {
            EXPECT_EQ(c->top(), a->top()) << "all on one row, as wide as they need";
        }
    }
}

TEST_F(VirtualListTest, ABannerAndAStripOfTilesTakeTheirRoomAndATileRepaintsItsRowWhenItArrives) {
    HeldPicture held;
    std::vector<VirtualCard> rows = numbered(4);
    rows[1].banner = VirtualCardPicture{QString(), QSize(640, 150)};
    for (int i = 0; i < 3; ++i) {
        rows[2].strip.push_back(VirtualCardPicture{QString(), QSize(84, 84)});
    }
    for (int i = 0; i < 7; ++i) {
        rows[3].strip.push_back(VirtualCardPicture{i == 0 ? held.address() : QString(), QSize(84, 84)});
    }
    VirtualList* list = showList(rows, 900);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_GE(height(1), height(0) + 150);
    EXPECT_GE(height(2), height(0) + 84);
    // Seven tiles do not fit one row of a card this narrow: they wrap onto further rows, 8 apart.
    EXPECT_GE(height(3), height(2) + 2 * (84 + 8));
    for (int turn = 0; turn < 400 && held.asked() == 0; ++turn) {
        QTest::qWait(5);
    }
    ASSERT_EQ(held.asked(), 1);
    list->cardDelegate()->resetPaintCount();
    held.release(QColor(30, 160, 60));
    for (int turn = 0; turn < 400 && list->cardDelegate()->paintsOf(QStringLiteral("3")) == 0; ++turn) {
        QTest::qWait(5);
    }
    settle(10);
    EXPECT_EQ(list->cardDelegate()->paintsOf(QStringLiteral("3")), 1);
    EXPECT_EQ(list->cardDelegate()->paintCount(), 1);
}

TEST_F(VirtualListTest, ASidewaysStripKeepsOneRowAndItsWheelScrollsItWithinItsRoom) {
    std::vector<VirtualCard> rows = numbered(3);
    for (int i = 0; i < 7; ++i) {
        rows[1].strip.push_back(VirtualCardPicture{QString(), QSize(84, 84)});
        rows[2].strip.push_back(VirtualCardPicture{QString(), QSize(84, 84)});
    }
    rows[2].stripScrolls = true;
    VirtualList* list = showList(rows, 600);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    // Seven tiles are wider than the card: wrapped they take three rows, sideways one.
    EXPECT_GE(height(1), height(0) + 3 * 84 + 2 * 8);
    EXPECT_GE(height(2), height(0) + 84);
    EXPECT_LT(height(2), height(0) + 84 + 8 + 84);

    const auto turn = [&](const QPoint& at, QPoint delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        settle(2);
        return list->cardDelegate()->stripOffset(QStringLiteral("2"));
    };
    const QRect wrapped = list->visualRect(list->cards()->index(1));
    const QRect sideways = list->visualRect(list->cards()->index(2));
    // A sideways turn over a wrapping strip scrolls nothing.
    for (int y = wrapped.top(); y < wrapped.bottom(); y += 6) {
        (void)turn(QPoint(60, y), QPoint(-120, 0));
    }
    EXPECT_EQ(list->cardDelegate()->stripOffset(QStringLiteral("1")), 0);
    // Find the strip: the first point of the card where a sideways turn moves it.
    QPoint over;
    for (int y = sideways.top(); y < sideways.bottom() && over.isNull(); y += 6) {
        if (turn(QPoint(60, y), QPoint(-120, 0)) > 0) {
            over = QPoint(60, y);
        }
    }
    ASSERT_FALSE(over.isNull()) << "a sideways turn over the strip scrolls it";
    const int first = list->cardDelegate()->stripOffset(QStringLiteral("2"));
    EXPECT_GT(turn(over, QPoint(0, -120), Qt::ShiftModifier), first) << "Shift turns the wheel sideways";
    const int scrolled = list->cardDelegate()->stripOffset(QStringLiteral("2"));
    EXPECT_EQ(turn(over, QPoint(0, -120)), scrolled) << "a plain turn scrolls the list, not the strip";
    // However far it is turned, the last tile stops at the content's edge.
    const int room = turn(over, QPoint(-120 * 40, 0));
    EXPECT_GT(room, scrolled);
    EXPECT_LT(room, 7 * 84 + 6 * 8);
    EXPECT_EQ(turn(over, QPoint(-120, 0)), room);
    EXPECT_EQ(turn(over, QPoint(120 * 40, 0)), 0) << "and back to the first tile";
    // Above the strip (the title), a sideways turn leaves it.
    (void)turn(over, QPoint(-120, 0));
    const int kept = list->cardDelegate()->stripOffset(QStringLiteral("2"));
    EXPECT_EQ(turn(QPoint(60, sideways.top() + 4), QPoint(-120 * 40, 0)), kept);

    // By keyboard: the arrows move the current card's strip a tile at a time, right towards its end.
    (void)turn(over, QPoint(120 * 40, 0));
    list->setFocus();
    list->setCurrentKey(QStringLiteral("2"));
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->cardDelegate()->stripOffset(QStringLiteral("2")), 92);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->cardDelegate()->stripOffset(QStringLiteral("2")), 0);
    // In a right-to-left list the strip runs from the right: left is towards its end.
    list->setLayoutDirection(Qt::RightToLeft);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->cardDelegate()->stripOffset(QStringLiteral("2")), 92);
    list->setCurrentKey(QStringLiteral("1"));
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->cardDelegate()->stripOffset(QStringLiteral("1")), 0) << "a wrapping strip does not move";
}

class VirtualBoardTest : public kivo_test::KivoTest {
protected:
    VirtualBoard* showBoard() {
        auto* board = new VirtualBoard(&window);
        board->setPlaceholder(QStringLiteral("Drop here"));
        board->setColumns({QStringLiteral("New"), QStringLiteral("Contacted"), QStringLiteral("Won")});
        board->setRows(0, cardsOf(QStringLiteral("abc")));
        board->setRows(1, cardsOf(QStringLiteral("d")));
        board->setMoveFilter([board](const QString& key, int column) {
            const int from = board->columnOf(key);
            return from >= 0 && from != column;
        });
        window.resize(1200, 600);
        board->setGeometry(0, 0, 1200, 600);
        window.show();
        QApplication::setActiveWindow(&window);
        settle(10);
        return board;
    }
    QWidget window;
};

TEST_F(VirtualBoardTest, ADropOrCtrlArrowAsksToMoveOneCardOnlyToAnotherColumn) {
    VirtualBoard* board = showBoard();
    QSignalSpy moves(board, &VirtualBoard::moveRequested);
    EXPECT_FALSE(board->requestMove(QStringLiteral("a"), 0)) << "its own column";
    EXPECT_FALSE(board->requestMove(QStringLiteral("unknown"), 1));
    EXPECT_TRUE(board->requestMove(QStringLiteral("a"), 1));
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(moves.at(0).at(1).toInt(), 1);

    // The owner's store moves it: one row leaves a column and one arrives in the other.
    QSignalSpy left(board->list(0)->cards(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy arrived(board->list(1)->cards(), &QAbstractItemModel::rowsInserted);
    board->setRows(0, cardsOf(QStringLiteral("bc")));
    board->setRows(1, cardsOf(QStringLiteral("ad")));
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(arrived.size(), 1);
    EXPECT_EQ(board->column(1)->count(), 2);

    board->list(0)->setFocus();
    board->list(0)->setCurrentKey(QStringLiteral("b"));
    QTest::keyClick(board->list(0), Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(1).at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(moves.at(1).at(1).toInt(), 1);
    EXPECT_EQ(board->list(2)->accessibleDescription(), QStringLiteral("Drop here"));
}

TEST_F(VirtualBoardTest, TheBoardMirrorsInArabicAndArrowsFollowTheReadingDirection) {
    VirtualBoard* board = showBoard();
    EXPECT_LT(board->column(0)->mapTo(&window, QPoint()).x(), board->column(1)->mapTo(&window, QPoint()).x());
    board->list(0)->setFocus();
    QTest::keyClick(board->list(0), Qt::Key_Right);
    EXPECT_TRUE(board->list(1)->hasFocus());

    window.setLayoutDirection(Qt::RightToLeft);
    settle(10);
    EXPECT_GT(board->column(0)->mapTo(&window, QPoint()).x(), board->column(1)->mapTo(&window, QPoint()).x());
    board->list(0)->setFocus();
    QTest::keyClick(board->list(0), Qt::Key_Left);
    EXPECT_TRUE(board->list(1)->hasFocus()) << "Left goes to the next column in Arabic";
    EXPECT_EQ(board->column(1)->accessibleName(), QStringLiteral("Contacted"));
}

}  // namespace

namespace {

// The title's second pill stands on the title's row after the first (the card no taller than with one
// pill, taller than with both as pills under the subtitle), and its text is bounded like the others.
TEST_F(VirtualListTest, TheTitlesSecondPillSharesTheTitlesRow) {
    VirtualCard one = cardOf(QStringLiteral("one"));
    one.pills.clear();
    one.titlePill = VirtualCardPill{QStringLiteral("IMAGE PENDING"), {}, {}};
    VirtualCard two = one;
    two.key = QStringLiteral("two");
    two.titlePillAfter = VirtualCardPill{QStringLiteral("DRAFT") + QString(5000, QLatin1Char('x')), {}, {}};
    VirtualCard under = one;
    under.key = QStringLiteral("under");
    under.titlePill.reset();
    under.pills = {*one.titlePill, VirtualCardPill{QStringLiteral("DRAFT"), {}, {}}};
    VirtualList* list = showList({one, two, under});
    const auto heightOf = [list](int at) { return list->visualRect(list->cards()->index(at)).height(); };
    EXPECT_EQ(heightOf(1), heightOf(0));
    EXPECT_LT(heightOf(1), heightOf(2));
    ASSERT_TRUE(list->cards()->card(1).titlePillAfter.has_value());
    EXPECT_LT(list->cards()->card(1).titlePillAfter->text.size(), 5000);
}

TEST_F(VirtualListTest, ACoveredCardIsAtLeastItsFixedHeightAndATopCoverAddsItsHeight) {
    VirtualCard plain = cardOf(QStringLiteral("plain"));
    VirtualCard row = cardOf(QStringLiteral("row"));
    row.cover = VirtualCardCover{VirtualCardPicture{QString(), QSize(122, 300)}, true, QStringLiteral("Selling")};
    row.minHeight = 300;
    VirtualCard tile = cardOf(QStringLiteral("tile"));
    tile.cover = VirtualCardCover{VirtualCardPicture{QString(), QSize(700, 170)}, false, QString()};
    VirtualList* list = showList({plain, row, tile});
    const auto heightOf = [list](int at) { return list->visualRect(list->cards()->index(at)).height(); };
    EXPECT_GE(heightOf(1), 300);
    EXPECT_LT(heightOf(0), 300) << "without a fixed height a card is as tall as its content";
    EXPECT_GE(heightOf(2), heightOf(0) + 170);
}

}  // namespace

// A tile at the start of the title's row makes the row as tall as the tile and is drawn at the reading
// start; a pill after the footer's text is drawn on the footer's row, which grows to hold it.
TEST_F(VirtualListTest, ATitleTileAndAFooterPillStandOnTheirRowsAndTakeTheirRoom) {
    std::vector<VirtualCard> rows = numbered(4);
    for (VirtualCard& row : rows) {
        row.corner.reset();
        row.actions.clear();
        row.pills.clear();
        row.subtitle.clear();
    }
    rows[0].footer.clear();
    rows[1].footer.clear();
    rows[1].titleTile = VirtualCardTile{QStringLiteral("MAR"), QStringLiteral("14"), QColor(0xFF, 0x5A, 0x1F)};
    rows[3].footerPill = VirtualCardPill{QStringLiteral("group"), {}, {}};
    VirtualList* list = showList(rows);
    QStyleOptionViewItem option;
    option.widget = list;
    const auto height = [&](int row) { return list->cardDelegate()->measure(option, list->cards()->index(row)); };
    EXPECT_GE(height(1) - height(0), 18) << "the title's row of about 22 grows to the tile's 48";
    EXPECT_GE(height(3), height(2)) << "the footer's row holds the pill";
    const int plainHeight = height(0);
    const auto drawn = [&](VirtualCard card, Qt::LayoutDirection direction) {
        card.key = QStringLiteral("drawn");
        card.title = QStringLiteral("Card");
        list->cards()->setRows(std::vector<VirtualCard>{card});
        QImage image(360, 120, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem paintOption;
        paintOption.widget = list;
        paintOption.rect = image.rect();
        paintOption.direction = direction;
        paintOption.state = QStyle::State_Enabled;
        list->cardDelegate()->paint(&painter, paintOption, list->cards()->index(0));
        return image;
    };
    // The first and last columns where two drawings differ between `top` and `bottom` (first > last:
    // they do not).
    const auto changedColumns = [](const QImage& a, const QImage& b, int top = 0, int bottom = 120) {
        int first = a.width();
        int last = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 8; x < a.width() - 8; ++x) {  // the card's shadow at its sides follows its height
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return std::pair{first, last};
    };
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char* side = direction == Qt::RightToLeft ? "right to left" : "left to right";
        // A short title: along the middle of the plain card's title row (clear of the rounded corners,
        // which differ with the card's height), the tile and the title beside it change only the start side.
        const auto [first, last] = changedColumns(drawn(rows[0], direction), drawn(rows[1], direction), 18,
                                                  std::max(19, plainHeight - 18));
        ASSERT_LE(first, last) << side;
        if (direction == Qt::LeftToRight) {
            EXPECT_LT(first, 40) << side;
            EXPECT_LT(last, 240) << side;
        } else {
            EXPECT_GT(first, 120) << side;
            EXPECT_GT(last, 320) << side;
        }
        const auto [pillFirst, pillLast] = changedColumns(drawn(rows[2], direction), drawn(rows[3], direction));
        EXPECT_LE(pillFirst, pillLast) << "the pill is drawn, " << side;
    }
}

// A status dot stands at the end of the title's row, in either reading direction, and a chosen row's
// frame lies on the primary tint.
// A frame part way to the chosen look (a selection changing) paints its face that far between the plain
// face and the primary tint.
TEST_F(VirtualListTest, AFramePartWayToTheChosenLookPaintsItsFaceBetween) {
    const AppTheme& theme = design::theme();
    const QColor plain = theme.scheme.surfaceContainerLow;
    const QColor tint = text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.10), plain);
    std::vector<VirtualCard> rows = numbered(3);
    const double mixes[] = {0.0, 0.5, 1.0};
    for (int row = 0; row < 3; ++row) {
        rows[row].frame = VirtualCardFrame{};
        rows[row].frame->primaryMix = mixes[row];
    }
    VirtualList* list = showList(std::move(rows));
    QImage painted(list->viewport()->size(), QImage::Format_RGB32);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        for (int row = 0; row < 3; ++row) {
            QStyleOptionViewItem option;
            option.rect = list->visualRect(list->cards()->index(row));
            option.state = QStyle::State_Enabled;
            list->cardDelegate()->paint(&painter, option, list->cards()->index(row));
        }
    }
    for (int row = 0; row < 3; ++row) {
        const QRect box = list->visualRect(list->cards()->index(row));
        QHash<QRgb, int> met;
        for (int y = box.top() + 4; y < box.bottom() - 14; ++y) {
            for (int x = box.left() + 4; x < box.right() - 4; ++x) {
                ++met[painted.pixel(x, y)];
            }
        }
        const QRgb face = std::max_element(met.begin(), met.end()).key();
        const QColor wanted = colors::lerp(plain, tint, mixes[row]);
        EXPECT_LE(std::abs(qRed(face) - wanted.red()) + std::abs(qGreen(face) - wanted.green()) + std::abs(qBlue(face) - wanted.blue()), 6)
            << mixes[row] << ": " << QColor(face).name().toStdString() << " for " << wanted.name().toStdString();
    }
    delete list;
}

TEST_F(VirtualListTest, AStatusDotEndsTheTitlesRowAndAChosenFrameTakesThePrimaryTint) {
    const QColor dot(0x00, 0xC8, 0x53);
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        window.setLayoutDirection(direction);
        std::vector<VirtualCard> rows = numbered(2);
        rows[0].title = QStringLiteral("A project name long enough to reach the end of its row and beyond it");
        rows[0].titleDot = dot;
        rows[1].frame = VirtualCardFrame{0.60, 1.5, false, true};
        VirtualList* list = showList(std::move(rows));
        QImage painted(list->viewport()->size(), QImage::Format_RGB32);
        painted.fill(Qt::white);
        {
            QPainter painter(&painted);
            for (int row = 0; row < 2; ++row) {
                QStyleOptionViewItem option;
                option.rect = list->visualRect(list->cards()->index(row));
                option.direction = direction;
                option.state = QStyle::State_Enabled;
                list->cardDelegate()->paint(&painter, option, list->cards()->index(row));
            }
        }
        const QRect first = list->visualRect(list->cards()->index(0));
        int dotPixels = 0;
        int atStartHalf = 0;
        for (int y = first.top(); y <= first.bottom(); ++y) {
            for (int x = first.left(); x <= first.right(); ++x) {
                if (painted.pixel(x, y) == dot.rgb()) {
                    ++dotPixels;
                    const bool leftHalf = x < first.center().x();
                    atStartHalf += leftHalf == (direction == Qt::LeftToRight) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(dotPixels, 20) << "the dot is drawn";
        EXPECT_EQ(atStartHalf, 0) << "at the row's end";
        const AppTheme& theme = design::theme();
        const QColor tint = text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.10), theme.scheme.surfaceContainerLow);
        const QRect second = list->visualRect(list->cards()->index(1));
        QHash<QRgb, int> met;
        for (int y = second.top() + 4; y < second.bottom() - 14; ++y) {
            for (int x = second.left() + 4; x < second.right() - 4; ++x) {
                ++met[painted.pixel(x, y)];
            }
        }
        const QRgb face = std::max_element(met.begin(), met.end()).key();
        EXPECT_LE(std::abs(qRed(face) - tint.red()) + std::abs(qGreen(face) - tint.green()) + std::abs(qBlue(face) - tint.blue()), 6)
            << QColor(face).name().toStdString() << " for " << tint.name().toStdString();
        delete list;
    }
}
