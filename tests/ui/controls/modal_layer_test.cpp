// The modal layer over a page: inert beneath it for keys, shortcuts and accessible actions, a modal
// dialog to a screen reader, the page given back as it was, and the focus back on the opener or its
// successor.
#include "ui/controls/modal_layer.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/kivo_controls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// Named: its helpers stand beside those of the other files built with it.
namespace modal_layer_test {

namespace {

void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void press(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// An accessible press of a Qt button clicks it a moment later, as its animation ends.
void pressAndWait(QWidget* widget) {
    press(widget);
    QTest::qWait(250);
}

void key(Qt::Key which, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, which, modifiers);
}

// A window with a page: a button that opens a sheet holding a scrolled body with two named fields
// (and a search field, a button switched off on its own and a page shortcut beside it).
struct Page {
    QWidget window;
    QWidget* page = new QWidget(&window);
    KivoButton* opener = new KivoButton(QStringLiteral("Filters"), {}, page);
    QLineEdit* search = new QLineEdit(page);
    QPushButton* off = new QPushButton(QStringLiteral("Off"), page);
    QPushButton* plain = new QPushButton(QStringLiteral("Export"), page);
    KivoButton* other = new KivoButton(QStringLiteral("Deals"), {}, page);
    QShortcut* shortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), page);
    int otherPressed = 0;
    int plainClicked = 0;
    int shortcutFired = 0;

    Page() {
        window.resize(800, 600);
        page->setGeometry(window.rect());
        auto* column = new QVBoxLayout(page);
        opener->setObjectName(QStringLiteral("filters"));
        search->setAccessibleName(QStringLiteral("Search"));
        off->setEnabled(false);
        for (QWidget* control :
             {static_cast<QWidget*>(opener), static_cast<QWidget*>(search), static_cast<QWidget*>(off),
              static_cast<QWidget*>(plain), static_cast<QWidget*>(other)}) {
            column->addWidget(control);
        }
        QObject::connect(other, &TapControl::tapped, [this] { ++otherPressed; });
        QObject::connect(plain, &QPushButton::clicked, [this] { ++plainClicked; });
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcutFired; });
        connectOpener(opener);
        window.show();
        settle();
    }

    void connectOpener(KivoButton* button) {
        QObject::connect(button, &TapControl::tapped, &window, [this] { open(); });
    }

    ZeltoBottomSheet* open() {
        (void)showZeltoLiquidBottomSheet(&window, [](ZeltoBottomSheet* sheet) {
            sheet->setAccessibleName(QStringLiteral("Lead Filters"));
            auto* fields = new QWidget();
            auto* column = new QVBoxLayout(fields);
            for (const char* name : {"Status", "Source"}) {
                auto* field = new QLineEdit(fields);
                field->setAccessibleName(QString::fromLatin1(name));
                column->addWidget(field);
            }
            return new ZeltoSheetScroll(sheet, fields);
        });
        return window.findChild<ZeltoBottomSheet*>();
    }

    [[nodiscard]] ZeltoBottomSheet* sheet() const { return window.findChild<ZeltoBottomSheet*>(); }
};

// A dialog drawn in the window, its content shown before it (as a QDialog shows its children first).
class InWindowDialog final : public modal_layer::Layer<QWidget> {
public:
    explicit InWindowDialog(QWidget* window) : Layer(window) {
        setGeometry(window->rect());
        auto* column = new QVBoxLayout(this);
        auto* title = new QLabel(QStringLiteral("Developer"), this);
        accessibility::setRole(title, QAccessible::Heading);
        column->addWidget(title);
        column->addWidget(search);
        search->setAccessibleName(QStringLiteral("Search choices"));
    }
    void dismiss() override { hide(); }
    QLineEdit* search = new QLineEdit(this);
};

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QStringLiteral("<nothing>")
                            : QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
}

}  // namespace

// Opened by the keyboard, by a click and by the opener's accessible press: the sheet is a modal dialog
// named by its title and starts on its first named field; beneath it nothing takes the focus, a key, a
// shortcut or a press, and the tree says so; Tab goes round inside; Escape gives the page back as it was
// (the button switched off on its own stays off) with the focus on the opener.
TEST(ModalLayer, HoldsThePageInertWhileOpenAndGivesItBackUnchanged) {
    for (const char* how : {"key", "click", "action"}) {
        SCOPED_TRACE(how);
        Page page;
        page.search->setFocus();
        settle();
        if (std::string_view(how) == "key") {
            page.opener->setFocus();
            key(Qt::Key_Return);
        } else if (std::string_view(how) == "click") {
            QTest::mouseClick(page.opener, Qt::LeftButton);
        } else {
            press(page.opener);
        }
        ZeltoBottomSheet* sheet = page.sheet();
        ASSERT_NE(sheet, nullptr);
        settle();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(sheet);
        EXPECT_EQ(face->role(), QAccessible::Dialog);
        EXPECT_TRUE(face->state().modal);
        EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Lead Filters"));
        EXPECT_EQ(focusName(), QStringLiteral("Status"));

        QAccessibleInterface* beneath = QAccessible::queryAccessibleInterface(page.other);
        EXPECT_TRUE(beneath->state().disabled) << "the tree shows the page beneath as usable";
        EXPECT_TRUE(beneath->actionInterface()->actionNames().isEmpty());
        beneath->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(page.otherPressed, 0) << "a press reached the page beneath";
        // Qt's own controls beneath too: switched off, so their own interfaces say so and refuse.
        for (QWidget* control : {static_cast<QWidget*>(page.search), static_cast<QWidget*>(page.plain)}) {
            EXPECT_TRUE(QAccessible::queryAccessibleInterface(control)->state().disabled)
                << control->metaObject()->className() << " beneath shows as usable";
        }
        pressAndWait(page.plain);
        EXPECT_EQ(page.plainClicked, 0) << "a press reached a Qt button beneath";
        page.search->setFocus();
        settle();
        EXPECT_TRUE(sheet->isAncestorOf(QApplication::focusWidget())) << "the focus stayed beneath";
        key(Qt::Key_A);  // typed: to the focus
        EXPECT_TRUE(page.search->text().isEmpty()) << "a key reached a field beneath";
        key(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(page.shortcutFired, 0) << "a page shortcut fired under the sheet";
        QStringList round;
        for (int i = 0; i < 4; ++i) {
            key(Qt::Key_Tab);
            round << focusName();
        }
        for (int i = 0; i < 4; ++i) {
            key(Qt::Key_Backtab);
            round << focusName();
        }
        EXPECT_EQ(round.join(u','),
                  QStringLiteral("Source,Status,Source,Status,Source,Status,Source,Status"));

        key(Qt::Key_Escape);
        settle();
        EXPECT_EQ(page.sheet(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), page.opener);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(page.other)->state().disabled);
        EXPECT_TRUE(page.search->isEnabled() && page.plain->isEnabled() && page.other->isEnabled() &&
                    page.page->isEnabled());
        EXPECT_FALSE(page.off->isEnabled()) << "a control off on its own came back on";
        pressAndWait(page.plain);
        EXPECT_EQ(page.plainClicked, 1);
        press(page.other);
        key(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(page.otherPressed, 1);
        EXPECT_EQ(page.shortcutFired, 1);
    }
}

// Qt's own controls beneath stay off for as long as a layer covers them: one the page adds or switches
// on while it is open, and one under a second layer when the first closes; one moved into the layer is
// usable there.
TEST(ModalLayer, KeepsQtControlsBeneathOffWhileAnyLayerCoversThem) {
    Page page;
    page.opener->setFocus();
    page.open();
    settle();
    auto* added = new QPushButton(QStringLiteral("Added"), page.page);
    page.page->layout()->addWidget(added);
    added->show();
    page.search->setEnabled(true);  // its owner switching it on again
    auto* moved = new QLineEdit(page.page);
    moved->show();
    settle();
    EXPECT_FALSE(added->isEnabled()) << "a control added beneath is usable";
    EXPECT_FALSE(page.search->isEnabled()) << "a control switched on beneath is usable";
    EXPECT_FALSE(moved->isEnabled());
    moved->setParent(page.sheet());
    moved->show();
    EXPECT_TRUE(moved->isEnabled()) << "a control moved into the sheet stayed off";

    // A second layer over the first: closing the first leaves the page under the second.
    ZeltoBottomSheet* first = page.sheet();
    ZeltoBottomSheet* second = nullptr;
    (void)showZeltoLiquidBottomSheet(&page.window, [&second](ZeltoBottomSheet* opened) {
        second = opened;
        return new QLineEdit();
    });
    settle();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(moved->isEnabled()) << "the first sheet's field is usable under the second";
    first->dismiss();
    settle();
    EXPECT_FALSE(page.search->isEnabled() || added->isEnabled()) << "the page came back under the second";
    second->dismiss();
    settle();
    EXPECT_TRUE(page.search->isEnabled() && added->isEnabled() && page.plain->isEnabled());
    EXPECT_FALSE(page.off->isEnabled());
}

// A dialog opened over a sheet: its own field, shown while the sheet was the top layer, is usable in it,
// and the dialog, given no name, is named by the title it shows.
TEST(ModalLayer, ALayerOverAnotherHasItsOwnControlsAndItsShownTitle) {
    Page page;
    page.opener->setFocus();
    page.open();
    settle();
    auto* dialog = new InWindowDialog(&page.window);
    dialog->show();
    settle();
    EXPECT_TRUE(dialog->search->isEnabled()) << "the dialog's own field is held as if beneath";
    EXPECT_EQ(focusName(), QStringLiteral("Search choices"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name),
              QStringLiteral("Developer"));
    EXPECT_FALSE(page.search->isEnabled());
    delete dialog;
    settle();
    EXPECT_FALSE(page.search->isEnabled()) << "the page came back under the sheet";
    page.sheet()->dismiss();
    settle();
    EXPECT_TRUE(page.search->isEnabled());
}

// A sheet is named by its title: the name its builder gives it, else its content's, else the heading it
// shows, else the larger of the texts at its top (a field's label below it is no title); "Sheet" only
// when it shows no text at all.
TEST(ModalLayer, NamesASheetByItsTitle) {
    struct Case {
        const char* what;
        const char* builderName;
        const char* contentName;
        bool heading;
        const char* expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"builder", "Lead Filters", "Filters frame", true, "Lead Filters"},
             {"content", nullptr, "Import / Export", true, "Import / Export"},
             {"heading", nullptr, nullptr, true, "Market layers"},
             {"top text", nullptr, nullptr, false, "Lead details"},
             {"no text", nullptr, nullptr, false, "Sheet"},
         }) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.resize(800, 600);
        window.show();
        const bool texts = std::string_view(c.what) != "no text";
        (void)showZeltoLiquidBottomSheet(&window, [&c, texts](ZeltoBottomSheet* sheet) {
            if (c.builderName != nullptr) {
                sheet->setAccessibleName(QString::fromUtf8(c.builderName));
            }
            auto* content = new QWidget();
            if (c.contentName != nullptr) {
                content->setAccessibleName(QString::fromUtf8(c.contentName));
            }
            auto* column = new QVBoxLayout(content);
            auto* row = new QHBoxLayout();
            column->addLayout(row);
            if (texts) {
                auto* small = new QLabel(QStringLiteral("New"), content);
                auto* title = new QLabel(QStringLiteral("<b>Lead</b> details"), content);
                QFont large = title->font();
                large.setPointSizeF(large.pointSizeF() * 2);
                title->setFont(large);
                row->addWidget(small);
                row->addWidget(title);
                column->addWidget(new QLabel(QStringLiteral("Status"), content));
                auto* heading = new QLabel(QStringLiteral("Market layers"), content);
                if (c.heading) {
                    accessibility::setRole(heading, QAccessible::Heading);
                }
                column->addWidget(heading);
            }
            column->addWidget(new QLineEdit(content));
            return content;
        });
        auto* sheet = window.findChild<ZeltoBottomSheet*>();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(sheet)->text(QAccessible::Name),
                  QString::fromUtf8(c.expected));
        sheet->dismiss();
        settle();
    }
}

// A confirmation starts on its safe answer, whatever comes first in it.
TEST(ModalLayer, StartsOnTheControlItIsGivenFirst) {
    Page page;
    page.opener->setFocus();
    (void)showZeltoLiquidBottomSheet(&page.window, [](ZeltoBottomSheet* sheet) {
        auto* row = new QWidget();
        auto* layout = new QVBoxLayout(row);
        auto* yes = new QPushButton(QStringLiteral("Yes"), row);
        auto* no = new QPushButton(QStringLiteral("No"), row);
        layout->addWidget(yes);
        layout->addWidget(no);
        modal_layer::setFirstFocus(sheet, no);
        return row;
    });
    settle();
    EXPECT_EQ(focusName(), QStringLiteral("No"));
}

// The opener rebuilt while the sheet is open, or as it closes: the focus goes to the control that
// replaced it; gone
// with nothing in its place, to the page's first named control; half scrolled away, to the opener,
// brought into view.
TEST(ModalLayer, GivesTheFocusToTheOpenersSuccessorOrBringsItIntoView) {
    {
        Page page;
        page.opener->setFocus();
        page.open();
        settle();
        delete page.opener;
        auto* rebuilt = new KivoButton(QStringLiteral("Filters"), {}, page.page);
        rebuilt->setObjectName(QStringLiteral("filters"));
        page.page->layout()->addWidget(rebuilt);
        settle();
        page.sheet()->dismiss();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), rebuilt);
    }
    {
        // Rebuilt as the answer comes in, just after the sheet closed.
        Page page;
        page.opener->setFocus();
        page.open();
        settle();
        page.sheet()->dismiss();
        settle();
        ASSERT_EQ(QApplication::focusWidget(), page.opener);
        delete page.opener;
        auto* rebuilt = new KivoButton(QStringLiteral("Filters"), {}, page.page);
        rebuilt->setObjectName(QStringLiteral("filters"));
        page.page->layout()->addWidget(rebuilt);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), rebuilt);
    }
    {
        Page page;
        page.other->setFocus();
        page.open();
        settle();
        delete page.other;
        page.sheet()->dismiss();
        settle();
        EXPECT_EQ(focusName(), QStringLiteral("Filters")) << "not on the page's first named control";
    }
    {
        QWidget window;
        window.resize(400, 300);
        auto* scroll = new QScrollArea(&window);
        scroll->setGeometry(window.rect());
        auto* body = new QWidget();
        body->resize(380, 1000);
        auto* opener = new QPushButton(QStringLiteral("Appearance"), body);
        opener->setGeometry(10, 280, 200, 40);  // the viewport ends at 300: half of it out of view
        scroll->setWidget(body);
        window.show();
        settle();
        opener->setFocus();
        ZeltoBottomSheet* sheet = nullptr;
        (void)showZeltoLiquidBottomSheet(&window, [&sheet](ZeltoBottomSheet* opened) {
            sheet = opened;
            return new QLineEdit();
        });
        settle();
        ASSERT_NE(QApplication::focusWidget(), opener);
        sheet->dismiss();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), opener);
        EXPECT_EQ(opener->visibleRegion(), QRegion(opener->rect())) << "left half scrolled away";
    }
}

// A confirmation over a sheet gives the focus back to the button inside the sheet that asked for it, and
// the sheet then back to the page's opener; a layer closing beneath another leaves the focus in the one
// on top.
TEST(ModalLayer, ALayerClosedOverAnotherGivesTheFocusBackToItsOpenerInside) {
    Page page;
    page.opener->setFocus();
    ZeltoBottomSheet* sheet = nullptr;
    QPushButton* markAll = nullptr;
    (void)showZeltoLiquidBottomSheet(&page.window, [&sheet, &markAll](ZeltoBottomSheet* opened) {
        sheet = opened;
        auto* body = new QWidget();
        auto* column = new QVBoxLayout(body);
        auto* filter = new QLineEdit(body);
        filter->setAccessibleName(QStringLiteral("Filter"));
        column->addWidget(filter);
        markAll = new QPushButton(QStringLiteral("Mark all as Read"), body);
        column->addWidget(markAll);
        return body;
    });
    settle();
    ASSERT_NE(markAll, nullptr);
    markAll->setFocus();
    settle();
    auto* confirmation = new InWindowDialog(&page.window);
    confirmation->show();
    settle();
    ASSERT_EQ(focusName(), QStringLiteral("Search choices"));
    confirmation->dismiss();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), markAll) << "the focus went to " << focusName().toStdString();
    EXPECT_TRUE(markAll->isEnabled());
    EXPECT_FALSE(page.search->isEnabled()) << "the page came back while the sheet is open";

    // The sheet closing while a dialog over it stays open: the dialog keeps the focus.
    auto* over = new InWindowDialog(&page.window);
    over->show();
    settle();
    sheet->dismiss();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), over->search);
    delete over;
    settle();
    EXPECT_TRUE(page.search->isEnabled());
}

// A control its owner switches off while a layer covers it (an answer saying "busy") stays off when the
// layer closes; one its owner switches off and on again comes back on.
TEST(ModalLayer, KeepsTheOwnersChoiceForAControlItSwitchedOffWhileCovered) {
    for (const bool onAgain : {false, true}) {
        SCOPED_TRACE(onAgain ? "off and on again" : "off");
        Page page;
        page.opener->setFocus();
        page.open();
        settle();
        ASSERT_FALSE(page.plain->isEnabled());
        page.plain->setEnabled(false);
        if (onAgain) {
            page.plain->setEnabled(true);
            EXPECT_FALSE(page.plain->isEnabled()) << "switched on under the sheet";
        }
        page.sheet()->dismiss();
        settle();
        EXPECT_EQ(page.plain->isEnabled(), onAgain);
        EXPECT_TRUE(page.search->isEnabled());
        EXPECT_FALSE(page.off->isEnabled());
    }
}

// A minimise and a restore of the window are no close and open: the page beneath stays inert while the
// window is minimised, and on restore the layer, the page and the focus on the field the user was in
// are as they were.
TEST(ModalLayer, AMinimiseAndRestoreLeaveTheLayerThePageAndTheFocusAsTheyWere) {
    Page page;
    page.opener->setFocus();
    ZeltoBottomSheet* sheet = page.open();
    settle();
    ASSERT_NE(sheet, nullptr);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusName(), QStringLiteral("Source"));
    QWidget* source = QApplication::focusWidget();

    // What a window manager's minimise and restore send: the window's state changes, and Qt hides and
    // shows its children as spontaneous events.
    struct HideProbe final : QObject {
        int spontaneous = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            spontaneous += (event->type() == QEvent::Hide && event->spontaneous()) ? 1 : 0;
            return false;
        }
    } probe;
    sheet->installEventFilter(&probe);
    page.window.setWindowState(Qt::WindowMinimized);
    QWindowStateChangeEvent minimised(Qt::WindowNoState);
    QApplication::sendEvent(&page.window, &minimised);
    settle();
    ASSERT_GT(probe.spontaneous, 0) << "the minimise sent the sheet no hide";
    EXPECT_TRUE(modal_layer::isOpen(sheet));
    EXPECT_TRUE(modal_layer::covered(page.other));
    EXPECT_FALSE(page.search->isEnabled()) << "the page came back while minimised";

    page.window.setWindowState(Qt::WindowNoState);
    QWindowStateChangeEvent restored(Qt::WindowMinimized);
    QApplication::sendEvent(&page.window, &restored);
    settle();
    EXPECT_EQ(page.sheet(), sheet);
    EXPECT_TRUE(modal_layer::isOpen(sheet));
    EXPECT_FALSE(page.search->isEnabled());
    EXPECT_EQ(page.window.focusWidget(), source) << "the focus moved to " << focusName().toStdString();
}

// Escape closes every kind of layer, the focus back on its opener.
TEST(ModalLayer, EscapeDismissesALayer) {
    Page page;
    page.opener->setFocus();
    settle();
    auto* dialog = new InWindowDialog(&page.window);
    dialog->show();
    settle();
    ASSERT_EQ(focusName(), QStringLiteral("Search choices"));
    key(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), page.opener);
    delete dialog;
}

}  // namespace modal_layer_test
