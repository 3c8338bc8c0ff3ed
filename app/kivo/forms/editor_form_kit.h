// The editor form kit: the one column every record editor is built of. Labelled fields with their
// validation message (texts bound to the editor's state, amounts with the numeric keyboard, multi-line
// notes, choices), pairs side by side, the date-time button and picker, and the save / cancel / delete bar
// with its busy and failure states; Enter in a one-line field saves and Escape cancels.
#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class GlassButton;
class GlassDropdownField;
class GlassTextField;
class QLabel;
class QLayout;
class QPlainTextEdit;
class QVBoxLayout;

namespace editor_form {

// A modal choice: shows `content` titled `title` (English, translated by the frame) with "Cancel" and
// "OK" over `context`'s window; the value of `value` when "OK" was pressed, an invalid one otherwise.
using Chooser = std::function<QCoro::Task<QVariant>(QWidget* context, QString title, QWidget* content,
                                                    std::function<QVariant()> value)>;

// The design system's own chooser: an alert dialog on liquid glass.
QCoro::Task<QVariant> chooseInAlert(QWidget* context, QString title, QWidget* content,
                                    std::function<QVariant()> value);

// The date picker (1 January 2020 … 1 January 2100) then the time picker ("HH:mm"), both preset to
// `initial` (local time); the chosen local date and time (seconds 0), or none when either is dismissed.
// `dates`, when given, bounds the date picker instead (first and last date).
QCoro::Task<std::optional<QDateTime>> pickDateTime(QWidget* context, QDateTime initial, Chooser chooser = {},
                                                   std::optional<std::pair<QDate, QDate>> dates = std::nullopt);

// A multi-line text of `lines` visible lines, named and hinted by `label` (translated), holding `text`;
// `prefixIcon`, when given, is drawn at the start of its first line (text secondary, 20 px), the text
// kept clear of it.
[[nodiscard]] QPlainTextEdit* notesEdit(const QString& label, const QString& text, int lines,
                                        QWidget* parent, const QString& prefixIcon = {});
// Makes `field` as tall as the lines its text takes at its width (wrapped lines count), from `minLines`
// to `maxLines` (it scrolls beyond), following every edit and resize.
void growWithText(QPlainTextEdit* field, int minLines, int maxLines);
// `field` under its label (translated) in the form's secondary label style.
[[nodiscard]] QWidget* labelled(const QString& label, QWidget* field, QWidget* parent);
// A dropdown of (shown text, value) items showing `value` (none when it is empty or matches no item); a
// choice calls `onChanged` with the item's value.
[[nodiscard]] GlassDropdownField* choice(const QString& label, const QList<QPair<QString, QString>>& items,
                                         const QString& value, std::function<void(const QString&)> onChanged,
                                         QWidget* parent);

// A column for rows that are built anew (choices that depend on one another), added to `into`: no
// margins, `spacing` between rows.
[[nodiscard]] QVBoxLayout* rowsColumn(QVBoxLayout* into, int spacing);
// Takes every row out of `column`: hidden at once, deleted later.
void clearRows(QLayout* column);

}  // namespace editor_form

class EditorForm final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> save;
        std::function<void()> cancel;
        // The bar offers "Delete" only with an action.
        std::function<void()> remove;
        // What "Save" reads while busy, and whether it stays pressable then (the editor refuses the
        // second save itself).
        QString busyLabel = QStringLiteral("Saving…");
        bool enabledWhileBusy = false;
        // The icon of "Save" (a check mark by default).
        QString saveIcon = QStringLiteral("check");
    };

    explicit EditorForm(int spacing = 14, QWidget* parent = nullptr);

    // ---- Fields: made as children of the form; place them with add() or addPair() ----------------------
    // A one-line field labelled `label` (translated) that shows `*bound` and writes every edit back to it;
    // an edit clears the field's validation message.
    GlassTextField* textField(const QString& label, QString* bound, Qt::InputMethodHints hints = Qt::ImhNone);
    // The same with the numeric keyboard; its text is read by amount_input::read (see readAmount).
    GlassTextField* amountField(const QString& label, QString* bound);
    // Multi-line notes under their label; writes every edit to `*bound`.
    QWidget* notesField(const QString& label, QString* bound, int lines = 3);
    // A button with `icon` that shows a date-time (the caller words it) and runs `onPick`.
    GlassButton* dateTimeButton(const QString& text, const QString& icon, std::function<void()> onPick);

    void add(QWidget* row);
    // Two fields side by side on wide rows, stacked on narrow ones.
    void addPair(QWidget* first, QWidget* second);
    [[nodiscard]] QVBoxLayout* column() const { return m_column; }

    // ---- The bar: "Cancel" and "Save" (and "Delete"), with the failure line above it ------------------
    void addActions(Actions actions);
    // Busy: "Save" reads the busy label (disabled unless the actions say otherwise).
    void setBusy(bool busy);
    [[nodiscard]] bool busy() const { return m_busy; }
    // A message above the bar (plain text, announced); empty hides it.
    void setFailure(const QString& message);
    [[nodiscard]] QString failure() const;
    [[nodiscard]] GlassButton* saveButton() const { return m_save; }
    [[nodiscard]] GlassButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] GlassButton* deleteButton() const { return m_delete; }

    // Reads an amount field's text: its number (none when blank); a text that is not a number shows
    // amount_input's message on the field and gives an invalid reading.
    struct Amount {
        bool valid = true;
        std::optional<double> value;
    };
    static Amount readAmount(GlassTextField* field);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* m_column;
    Actions m_actions;
    bool m_busy = false;
    QLabel* m_failure = nullptr;
    GlassButton* m_save = nullptr;
    GlassButton* m_cancel = nullptr;
    GlassButton* m_delete = nullptr;
};
