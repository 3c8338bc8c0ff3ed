// The console's editor dialogs.
#include "screens/ai_chat/admin/chat_admin_dialogs.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "kivo/pages/page_kit.h"
#include "screens/ai_chat/admin/chat_admin_catalog_state.h"
#include "screens/ai_chat/admin/chat_admin_controls.h"
#include "screens/ai_chat/admin/chat_admin_rules.h"
#include "ui/controls/liquid_button.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace chat_admin_dialogs {

namespace {

using SaveResult = ChatAdminListState::SaveResult;

// Builds the console's three editors on one frame. Each editor keeps a shared values object, lays
// its fields in the column from dialogContent() and gives both to showDialog(), which adds Cancel
// and the primary button. Pressing the primary button copies the typed text into the values,
// starts the state's save and leaves awaitSave() to close the dialog once an answer comes. The
// state is held as a plain pointer because it belongs to the tab, so editorClosed() is called only
// while the tab still exists.
struct DialogParts {
    QWidget* content = nullptr;
    QVBoxLayout* fields = nullptr;
};

DialogParts dialogContent() {
    DialogParts parts;
    // Made without a parent, because the dialog does not exist yet; showDialog() passes it on to
    // the dialog's constructor.
    parts.content = new QWidget;
    parts.fields = new QVBoxLayout(parts.content);
    parts.fields->setContentsMargins(0, 0, 0, 0);
    parts.fields->setSpacing(10);
    return parts;
}

// Waits for the save; closes the dialog with its answer and tells the tab. `state` belongs to `tab`. The
// seed dialog's Add rests while it runs (`hold`); an editor's Save stays enabled.
QCoro::Task<void> awaitSave(QPointer<QWidget> tab, ChatAdminListState* state, QPointer<ZeltoLiquidAlertDialog> dialog,
                            QPointer<ZeltoLiquidButton> save, QCoro::Task<SaveResult> saving, bool hold = false) {
    // `hold` is set by the seed dialog alone. The button is a guarded pointer and is tested again
    // after the wait, since the dialog and its buttons may have gone by then.
    if (save && hold) {
        save->setButtonEnabled(false);
    }
    const SaveResult result = co_await std::move(saving);
    // Enabled again before the result is looked at, so that a save without an answer leaves a
    // button that can be pressed for another try.
    if (save && hold) {
        save->setButtonEnabled(true);
    }
    // An empty result means no answer came: the dialog stays open with its fields as typed, and
    // the tab is not told. If the dialog itself has gone, there is nothing left to close.
    if (!result || !dialog) {
        co_return;
    }
    // Any answer closes the dialog, a refusal too: true ends it with 1, false with 0. The tab then
    // hears the same answer through editorClosed().
    dialog->done(*result ? 1 : 0);
    if (tab) {
        state->editorClosed(*result);
    }
}

// The alert dialog over `tab` with Cancel and the primary action, open at once.
ZeltoLiquidAlertDialog* showDialog(QWidget* tab, ChatAdminListState& state, const QString& title, QWidget* content,
                                   const QString& primary, std::function<void(ZeltoLiquidAlertDialog*, ZeltoLiquidButton*)> onPrimary) {
    // Both button actions run long after this function has returned. The guard tells whether the
    // tab, and with it the state behind the plain pointer, is still there.
    QPointer<QWidget> tabGuard(tab);
    ChatAdminListState* statePointer = &state;
    auto* cancel = page_buttons::secondary(QStringLiteral("Cancel"), QStringLiteral("Cancel"), nullptr, 40);
    auto* save = page_buttons::primary(primary, primary, nullptr, 40);
    auto* dialog = new ZeltoLiquidAlertDialog({title, {}, content, {cancel, save}, std::nullopt}, tab);
    dialog->setObjectName(QStringLiteral("adminDialog"));
    dialog->setAccessibleName(title);
    // The dialog deletes itself once closed, so callbacks reach it through a QPointer, which turns
    // null at that moment, and no caller may delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<ZeltoLiquidAlertDialog> guard(dialog);
    cancel->setSyncAction([guard, tabGuard, statePointer] {
        if (!guard) {
            return;
        }
        // Cancel ends with 0, the same code as a refused save, and reports false to the tab.
        guard->done(0);
        if (tabGuard) {
            statePointer->editorClosed(false);
        }
    });
    // `onPrimary` gets the dialog and its button but does not close anything here; closing is left
    // to awaitSave(), which lets a failed check keep the dialog open.
    save->setSyncAction([guard, save, onPrimary = std::move(onPrimary)] {
        if (guard) {
            onPrimary(guard, save);
        }
    });
    // Returns without waiting for the user; what happens next arrives only through the two button
    // actions.
    dialog->open();
    return dialog;
}

}  // namespace

// A null `mode` opens the editor for a new mode, as the tab's Add button does; an edit passes the
// row. The pointer is used only during this call and no callback captures it.
void editMode(QWidget* tab, ChatAdminListState& state, const boost::json::object* mode, Say say) {
    // Shared, because the drop-downs, the switch and the Save action each hold the values after
    // this function has returned.
    auto values = std::make_shared<chat_admin::ModeEditorValues>(chat_admin::ModeEditorValues::from(mode));
    DialogParts parts = dialogContent();
    // The key can be typed only for a new mode. For an existing one the field is disabled, so Save
    // reads back the key the row came with.
    QLineEdit* key = admin_controls::field(QStringLiteral("key (e.g. invest)  — lowercase, no spaces"), values->key,
                                           parts.content, values->isNew);
    QLineEdit* title = admin_controls::field(QStringLiteral("Title (pill label, e.g. Invest)"), values->title, parts.content);
    QLineEdit* subtitle =
        admin_controls::field(QStringLiteral("Subtitle (e.g. ROI & flip analysis)"), values->subtitle, parts.content);
    parts.fields->addWidget(key);
    parts.fields->addWidget(title);
    parts.fields->addWidget(subtitle);
    // Drop-downs and the switch write into the values as soon as they change, unlike the text
    // fields, which are read only when Save is pressed.
    parts.fields->addWidget(admin_controls::dropdownRow(QStringLiteral("Icon"), values->icon, chat_admin::modeIconOptions(),
                                                        [values](const QString& chosen) { values->icon = chosen; },
                                                        parts.content));
    parts.fields->addWidget(admin_controls::dropdownRow(QStringLiteral("Seeds"), values->seedTag,
                                                        chat_admin::seedGroupOptions(),
                                                        [values](const QString& chosen) { values->seedTag = chosen; },
                                                        parts.content));
    QPlainTextEdit* prompt = admin_controls::multiLineField(values->promptHint(), values->systemPrompt, 6, parts.content);
    parts.fields->addWidget(prompt);
    parts.fields->addWidget(admin_controls::switchRow(QStringLiteral("Enabled"), values->enabled,
                                                      [values](bool on) { values->enabled = on; }, parts.content));
    QPointer<QWidget> tabGuard(tab);
    ChatAdminListState* statePointer = &state;
    showDialog(tab, state, values->isNew ? QStringLiteral("Add mode") : QStringLiteral("Edit mode"), parts.content,
               QStringLiteral("Save"),
               [values, key, title, subtitle, prompt, say, tabGuard, statePointer](ZeltoLiquidAlertDialog* dialog,
                                                                                   ZeltoLiquidButton* save) {
                   // The typed text is copied first, because problem() and fields() look at the
                   // values and not at the widgets.
                   values->key = key->text();
                   values->title = title->text();
                   values->subtitle = subtitle->text();
                   values->systemPrompt = prompt->toPlainText();
                   // A problem is shown through `say` and ends the action before any save starts,
                   // so the dialog stays open and can be corrected.
                   if (const auto problem = values->problem()) {
                       say(*problem);
                       return;
                   }
                   // saveMode() is called first, as an argument, and its task is moved into
                   // awaitSave(). A QCoro task starts at once and runs on after its handle is
                   // dropped, so the local variable may end with this lambda.
                   QCoro::Task<void> waiting = awaitSave(tabGuard, statePointer, dialog, save,
                                                         statePointer->saveMode(values->fields()));
                   (void)waiting;
               });
}

// Works as editMode() does: null means a new image type, and the values are shared with the
// callbacks that outlive this call.
void editImagePreset(QWidget* tab, ChatAdminListState& state, const boost::json::object* preset, Say say) {
    auto values = std::make_shared<chat_admin::ImagePresetEditorValues>(chat_admin::ImagePresetEditorValues::from(preset));
    DialogParts parts = dialogContent();
    QLineEdit* key = admin_controls::field(QStringLiteral("key (e.g. poster) — lowercase"), values->key, parts.content,
                                           values->isNew);
    QLineEdit* label = admin_controls::field(QStringLiteral("Label (e.g. Poster)"), values->label, parts.content);
    // Free text here, while the mode editor offers its icons as a fixed choice.
    QLineEdit* icon = admin_controls::field(QStringLiteral("Icon keyword (e.g. campaign)"), values->icon, parts.content);
    parts.fields->addWidget(key);
    parts.fields->addWidget(label);
    parts.fields->addWidget(icon);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(8);
    QLineEdit* aspect = admin_controls::field(QStringLiteral("Aspect (1:1, 3:4, 16:9)"), values->aspect, parts.content);
    QLineEdit* size = admin_controls::field(QStringLiteral("Size (1024x1024)"), values->size, parts.content);
    // Equal stretch gives the two short fields half of the row each.
    pair->addWidget(aspect, 1);
    pair->addWidget(size, 1);
    parts.fields->addLayout(pair);
    // {prompt} is shown literally in the hint; nothing in this dialog replaces it, and the
    // template is stored as typed.
    QPlainTextEdit* promptTemplate = admin_controls::multiLineField(QStringLiteral("Prompt template — use {prompt}"),
                                                                    values->promptTemplate, 5, parts.content);
    QPlainTextEdit* instructions = admin_controls::multiLineField(QStringLiteral("AI instructions (for Enhance with AI)"),
                                                                  values->aiInstructions, 4, parts.content);
    parts.fields->addWidget(promptTemplate);
    parts.fields->addWidget(instructions);
    parts.fields->addWidget(admin_controls::switchRow(QStringLiteral("Enabled"), values->enabled,
                                                      [values](bool on) { values->enabled = on; }, parts.content));
    QPointer<QWidget> tabGuard(tab);
    ChatAdminListState* statePointer = &state;
    showDialog(tab, state, values->isNew ? QStringLiteral("Add image type") : QStringLiteral("Edit image type"),
               parts.content, QStringLiteral("Save"),
               [values, key, label, icon, aspect, size, promptTemplate, instructions, say, tabGuard,
                statePointer](ZeltoLiquidAlertDialog* dialog, ZeltoLiquidButton* save) {
                   // As in the mode editor, the seven text fields go into the values before the
                   // check; the switch has already written its own.
                   values->key = key->text();
                   values->label = label->text();
                   values->icon = icon->text();
                   values->aspect = aspect->text();
                   values->size = size->text();
                   values->promptTemplate = promptTemplate->toPlainText();
                   values->aiInstructions = instructions->toPlainText();
                   if (const auto problem = values->problem()) {
                       say(*problem);
                       return;
                   }
                   // `hold` keeps its default of false, so the Save button is not disabled during
                   // the wait.
                   QCoro::Task<void> waiting = awaitSave(tabGuard, statePointer, dialog, save,
                                                         statePointer->saveImagePreset(values->fields()));
                   (void)waiting;
               });
}

void addSeed(QWidget* tab, ChatAdminListState& state, Say say) {
    (void)say;
    // Starts from default values and takes no row, since seeds can be added but not edited.
    auto values = std::make_shared<chat_admin::SeedDialogValues>();
    DialogParts parts = dialogContent();
    // Created before the Type drop-down, whose callback captures it, although it goes into the
    // column last, below the title.
    QPlainTextEdit* content = admin_controls::multiLineField(values->contentHint(), {}, values->contentLines(), parts.content);
    parts.fields->addWidget(admin_controls::dropdownRow(
        QStringLiteral("Type"), values->type, {QStringLiteral("text"), QStringLiteral("link")},
        [values, content](const QString& chosen) {
            // The type must be set first, because the hint and the line count are then asked from
            // the values again. Only the placeholder changes; text already typed stays.
            values->type = chosen;
            content->setPlaceholderText(values->contentHint());
            content->setAccessibleName(values->contentHint());
            // Room for the new number of lines plus 20 for the frame: at a line spacing of 18,
            // four lines give 18 * 4 + 20 = 92.
            content->setFixedHeight(content->fontMetrics().lineSpacing() * values->contentLines() + 20);
        },
        parts.content));
    parts.fields->addWidget(admin_controls::dropdownRow(QStringLiteral("Mode"), values->mode, chat_admin::seedGroupOptions(),
                                                        [values](const QString& chosen) { values->mode = chosen; },
                                                        parts.content));
    QLineEdit* title = admin_controls::field(QStringLiteral("Title"), {}, parts.content);
    parts.fields->addWidget(title);
    parts.fields->addWidget(content);
    QPointer<QWidget> tabGuard(tab);
    ChatAdminListState* statePointer = &state;
    showDialog(tab, state, QStringLiteral("Add seed"), parts.content, QStringLiteral("Add"),
               [values, title, content, tabGuard, statePointer](ZeltoLiquidAlertDialog* dialog, ZeltoLiquidButton* save) {
                   values->title = title->text();
                   values->content = content->toPlainText();
                   // The last argument turns on `hold`, so Add is disabled until addSeed() has
                   // ended and a second press cannot send the seed twice.
                   QCoro::Task<void> waiting = awaitSave(tabGuard, statePointer, dialog, save,
                                                         statePointer->addSeed(values->fields()), true);
                   (void)waiting;
               });
}

}  // namespace chat_admin_dialogs
