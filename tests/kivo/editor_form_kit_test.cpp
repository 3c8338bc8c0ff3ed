// The editor form kit offscreen: bound fields and amounts, the bar's busy and failure states, the
// keyboard, and the date-time picker.
#include "kivo_fixture.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/forms/editor_form_kit.h"
#include "kivo/forms/glass_form_kit.h"
#include "locale/amount_input.h"
#include "ui/controls/glass_text_field.h"

#include <QCalendarWidget>
#include <QCoro/QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>

using namespace kivo_test;

namespace {

class EditorFormKit : public KivoTest {
protected:
    // A form with one text, one amount and notes, and a bar that counts its presses.
    struct Built {
        QString name = QStringLiteral("Villa");
        QString price;
        QString notes;
        int saves = 0;
        int cancels = 0;
        int removes = 0;
        EditorForm* form = nullptr;
        GlassTextField* nameField = nullptr;
        GlassTextField* priceField = nullptr;
    };

    static void build(Built& built, EditorForm::Actions actions, QWidget* parent) {
        built.form = new EditorForm(14, parent);
        built.nameField = built.form->textField(QStringLiteral("Name"), &built.name);
        built.priceField = built.form->amountField(QStringLiteral("Price from"), &built.price);
        built.form->addPair(built.nameField, built.priceField);
        built.form->add(built.form->notesField(QStringLiteral("Notes"), &built.notes));
        Built* counts = &built;
        actions.save = [counts] { ++counts->saves; };
        actions.cancel = [counts] { ++counts->cancels; };
        built.form->addActions(std::move(actions));
    }
};

TEST_F(EditorFormKit, FieldsWriteTheirStateAndAmountsReadThroughTheLocale) {
    QWidget window;
    Built built;
    build(built, {}, &window);
    EXPECT_EQ(built.nameField->text(), QStringLiteral("Villa"));
    EXPECT_EQ(built.priceField->lineEdit()->inputMethodHints(), Qt::ImhFormattedNumbersOnly);
    built.nameField->lineEdit()->setText(QStringLiteral("Villa 2"));
    EXPECT_EQ(built.name, QStringLiteral("Villa 2"));
    built.form->findChild<QPlainTextEdit*>()->setPlainText(QStringLiteral("two\nlines"));
    EXPECT_EQ(built.notes, QStringLiteral("two\nlines"));

    struct Case {
        QString typed;
        bool valid;
        std::optional<double> value;
    };
    for (const Case& each :
         {Case{QString(), true, std::nullopt}, Case{QStringLiteral("1,500,000.5"), true, 1500000.5},
          Case{QStringLiteral("١٬٥٠٠"), true, 1500.0}, Case{QStringLiteral("twelve"), false, std::nullopt}}) {
        built.priceField->lineEdit()->setText(each.typed);
        const EditorForm::Amount amount = EditorForm::readAmount(built.priceField);
        EXPECT_EQ(amount.valid, each.valid) << each.typed.toStdString();
        EXPECT_EQ(amount.value, each.value) << each.typed.toStdString();
        EXPECT_EQ(built.priceField->error(), each.valid ? QString() : amount_input::invalidMessage());
    }
    built.priceField->lineEdit()->setText(QStringLiteral("12"));  // an edit clears the message
    EXPECT_TRUE(built.priceField->error().isEmpty());
    EXPECT_EQ(built.price, QStringLiteral("12"));
}

TEST_F(EditorFormKit, TheBarShowsBusyAndFailureStates) {
    QWidget window;
    Built built;
    EditorForm::Actions actions;
    actions.remove = [&built] { ++built.removes; };
    build(built, actions, &window);
    window.show();
    EXPECT_EQ(built.form->saveButton()->accessibleName(), QStringLiteral("Save"));
    EXPECT_EQ(built.form->cancelButton()->accessibleName(), QStringLiteral("Cancel"));
    ASSERT_NE(built.form->deleteButton(), nullptr);
    built.form->saveButton()->activate();
    built.form->deleteButton()->activate();
    EXPECT_EQ(built.saves, 1);
    EXPECT_EQ(built.removes, 1);

    built.form->setBusy(true);
    EXPECT_EQ(built.form->saveButton()->label(), QStringLiteral("Saving…"));
    EXPECT_FALSE(built.form->saveButton()->isEnabled());
    EXPECT_FALSE(built.form->deleteButton()->isEnabled());
    EXPECT_TRUE(built.form->cancelButton()->isEnabled());
    built.form->setBusy(false);
    EXPECT_EQ(built.form->saveButton()->label(), QStringLiteral("Save"));
    EXPECT_TRUE(built.form->saveButton()->isEnabled());

    auto* failure = built.form->findChild<QLabel*>(QStringLiteral("editor_form_failure"));
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->isVisible());
    built.form->setFailure(QStringLiteral("<b>Could not save.</b>"));
    EXPECT_TRUE(failure->isVisible());
    EXPECT_EQ(failure->textFormat(), Qt::PlainText);
    built.form->setFailure({});
    EXPECT_FALSE(failure->isVisible());

    // A form whose save stays pressable while it runs (the editor refuses the second save itself).
    Built kept;
    EditorForm::Actions dashes;
    dashes.busyLabel = QStringLiteral("---");
    dashes.enabledWhileBusy = true;
    build(kept, dashes, &window);
    EXPECT_EQ(kept.form->deleteButton(), nullptr);
    kept.form->setBusy(true);
    EXPECT_EQ(kept.form->saveButton()->label(), QStringLiteral("---"));
    EXPECT_TRUE(kept.form->saveButton()->isEnabled());
}

TEST_F(EditorFormKit, EnterInAOneLineFieldSavesAndEscapeCancels) {
    QWidget window;
    Built built;
    build(built, {}, &window);
    window.show();
    QTest::keyClick(built.nameField->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(built.saves, 1);
    QTest::keyClick(built.form->findChild<QPlainTextEdit*>(), Qt::Key_Return);  // a new line, no save
    EXPECT_EQ(built.saves, 1);
    built.form->setBusy(true);
    QTest::keyClick(built.priceField->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(built.saves, 1);
    QTest::keyClick(built.nameField->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(built.cancels, 1);
}

QCoro::Task<QVariant> chooseMarch7At0930(QWidget*, QString, QWidget* content,
                                         std::function<QVariant()> value) {
    if (auto* calendar = qobject_cast<QCalendarWidget*>(content)) {
        calendar->setSelectedDate(QDate(2026, 3, 7));
    }
    if (auto* time = qobject_cast<QTimeEdit*>(content)) {
        time->setTime(QTime(9, 30, 45));
    }
    const QVariant chosen = value();
    delete content;
    co_return chosen;
}

QCoro::Task<QVariant> dismissTime(QWidget* context, QString title, QWidget* content,
                                  std::function<QVariant()> value) {
    if (qobject_cast<QTimeEdit*>(content) != nullptr) {
        delete content;
        co_return QVariant();
    }
    auto choosing = chooseMarch7At0930(context, std::move(title), content, std::move(value));
    co_return co_await std::move(choosing);
}

TEST_F(EditorFormKit, ThePickerJoinsTheChosenDateAndTimeAndADismissalGivesNone) {
    QWidget window;
    const QDateTime initial(QDate(2026, 3, 5), QTime(14, 0), Qt::LocalTime);
    const auto picked = QCoro::waitFor(editor_form::pickDateTime(&window, initial, chooseMarch7At0930));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, QDateTime(QDate(2026, 3, 7), QTime(9, 30), Qt::LocalTime));
    EXPECT_FALSE(QCoro::waitFor(editor_form::pickDateTime(&window, initial, dismissTime)).has_value());

    // The design system's own chooser: "OK" on the date, "Cancel" on the time.
    window.resize(800, 600);
    window.show();
    std::optional<std::optional<QDateTime>> result;
    QCoro::connect(editor_form::pickDateTime(&window, initial), &window,
                   [&result](std::optional<QDateTime> value) { result = value; });
    const auto press = [&window](const QString& title, const QString& button) {
        ZeltoLiquidAlertDialog* dialog = nullptr;
        if (!QTest::qWaitFor([&] {
                for (auto* each : window.findChildren<ZeltoLiquidAlertDialog*>()) {
                    if (each->isVisible() && each->accessibleName() == title) {
                        dialog = each;
                    }
                }
                return dialog != nullptr;
            })) {
            return false;
        }
        for (GlassButton* each : dialog->findChildren<GlassButton*>()) {
            if (each->accessibleName() == button) {
                each->activate();
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(press(QStringLiteral("Select date"), QStringLiteral("OK")));
    ASSERT_TRUE(press(QStringLiteral("Select time"), QStringLiteral("Cancel")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }));
    EXPECT_FALSE(result->has_value());
}

}  // namespace
