// The liquid dialog drawn in its window: over the whole window (its header too) with the scrim, its card
// in the middle, the keyboard kept inside while it is open and given back when it closes; one made
// without a parent and given one later, and one over a page that goes, alike.
#include "kivo_fixture.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "ui/glass/liquid_surface.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

using kivo_test::settle;

// A window with a header field at its top and a page under it.
struct Window {
    QWidget top;
    QLineEdit* header;
    QWidget* page;
    Window() {
        top.resize(1280, 720);
        auto* layout = new QVBoxLayout(&top);
        header = new QLineEdit(&top);
        header->setAccessibleName(QStringLiteral("Search"));
        layout->addWidget(header);
        page = new QWidget(&top);
        layout->addWidget(page, 1);
        top.show();
        header->setFocus();
        settle();
    }
};

QWidget* dialogBody(const QString& first, const QString& second) {
    auto* body = new QWidget();
    body->setFixedSize(400, 240);
    auto* column = new QVBoxLayout(body);
    for (const QString& name : {first, second}) {
        auto* field = new QLineEdit(body);
        field->setAccessibleName(name);
        column->addWidget(field);
    }
    return body;
}

void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &down);
}

QString focusedName() {
    return QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->accessibleName() : QString();
}

class LiquidDialogTest : public kivo_test::KivoTest {};

}  // namespace

TEST_F(LiquidDialogTest, OverAPageItCoversTheWholeWindowWithTheScrimAndHoldsItsCardInTheMiddle) {
    Window window;
    const QRgb headerBefore = window.top.grab().toImage().pixel(window.header->geometry().center());
    auto* dialog =
        new ZeltoLiquidDialog(dialogBody(QStringLiteral("Name"), QStringLiteral("Notes")), window.page);
    dialog->open();
    settle();
    EXPECT_FALSE(dialog->isWindow()) << "no window of its own: nothing depends on a compositor";
    EXPECT_EQ(dialog->parentWidget(), &window.top);
    EXPECT_EQ(dialog->geometry(), window.top.rect());
    const QRect card = dialog->surface()->geometry();
    EXPECT_NEAR(card.center().x(), 640, 1);
    EXPECT_NEAR(card.center().y(), 360, 1);
    EXPECT_TRUE(window.top.rect().contains(card));
    // The header under the scrim: darker than it was, as every part of the window.
    const QImage shot = window.top.grab().toImage();
    EXPECT_LT(qGray(shot.pixel(window.header->geometry().center())), qGray(headerBefore));
    EXPECT_EQ(shot.pixel(5, 5), shot.pixel(1275, 715)) << "one shade from corner to corner";
    // A press on the scrim reaches nothing under it.
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dialog, &down);
    EXPECT_TRUE(down.isAccepted());
    EXPECT_TRUE(dialog->isVisible());
    // It follows the window's size and stays in its middle.
    window.top.resize(1440, 900);
    settle();
    EXPECT_EQ(dialog->geometry(), QRect(0, 0, 1440, 900));
    EXPECT_NEAR(dialog->surface()->geometry().center().x(), 720, 1);
    delete dialog;
}

TEST_F(LiquidDialogTest, TheKeyboardStaysInTheDialogAndGoesBackWhereItWasWhenItCloses) {
    Window window;
    ASSERT_EQ(focusedName(), QStringLiteral("Search"));
    auto* dialog =
        new ZeltoLiquidDialog(dialogBody(QStringLiteral("Name"), QStringLiteral("Notes")), window.page);
    QSignalSpy finished(dialog, &QDialog::finished);
    dialog->open();
    settle();
    EXPECT_EQ(focusedName(), QStringLiteral("Name")) << "the first control takes the focus";
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* next;
    } steps[] = {{Qt::NoModifier, "Notes"}, {Qt::NoModifier, "Name"}, {Qt::ShiftModifier, "Notes"}};
    for (const auto& step : steps) {
        press(QApplication::focusWidget(), Qt::Key_Tab, step.modifiers);
        EXPECT_EQ(focusedName(), QString::fromLatin1(step.next))
            << "Tab goes round the dialog, never under it";
    }
    press(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(focusedName(), QStringLiteral("Search")) << "the field that had the focus has it again";
    delete dialog;
}

TEST_F(LiquidDialogTest, OneGivenAParentLaterIsDrawnInItsWindowAndOneOverAPageGoesWithIt) {
    Window window;
    auto* later = new ZeltoLiquidDialog(dialogBody(QStringLiteral("A"), QStringLiteral("B")));
    EXPECT_TRUE(later->isWindow()) << "no parent: a window of its own";
    later->setParent(window.page, later->windowFlags());
    EXPECT_FALSE(later->isWindow());
    EXPECT_EQ(later->parentWidget(), &window.top);
    later->open();
    settle();
    EXPECT_EQ(later->geometry(), window.top.rect());
    later->accept();
    delete later;

    auto* page = new QWidget(&window.top);
    const QPointer<ZeltoLiquidDialog> dialog =
        new ZeltoLiquidDialog(dialogBody(QStringLiteral("A"), QStringLiteral("B")), page);
    dialog->open();
    settle();
    delete page;
    EXPECT_FALSE(dialog && dialog->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}
