// The map page's filter dialog or sheet, and its "Filters" action.
#include "screens/maps_v3/filters/maps_v3_filter_sheet.h"

#include "kivo/dialogs/liquid_dialog.h"
#include "screens/maps_v3/filters/maps_v3_filter_editor.h"
#include "screens/maps_v3/maps_v3_page.h"
#include "services/maps_v3/maps_v3_filter_flow.h"
#include "services/maps_v3/maps_v3_selection_store.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/bottom_sheet.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

#include <memory>

namespace maps_v3_filter_sheet {

namespace {

// The editor's answer, kept apart from the editor (which goes with its dialog or sheet).
struct Answer {
    std::optional<MapsV3Filters> filters;
};

// The editor's answer travels through a shared Answer: applying fills it and accepts the dialog,
// closing rejects the dialog and leaves it empty, and both end the wait on "finished" below.
QCoro::Task<std::optional<MapsV3Filters>> showDialog(QWidget* window, MapsV3FilterEditorInputs inputs) {
    auto* editor = new MapsV3FilterEditor(std::move(inputs));
    ZeltoLiquidDialog::Options options;
    options.insetPadding = QMargins(24, 24, 24, 24);
    options.insetAnimationDuration = std::chrono::milliseconds(100);
    // Leaves the 24 px inset on both sides: an 840 px window gives a 792 px dialog, and from 1088
    // px on the width stays at 1040.
    const int width = std::min(1040, window->width() - 48);
    options.minWidth = width;
    options.maxWidth = width;
    editor->setFixedSize(width, static_cast<int>(window->height() * 0.9));
    editor->setScreenWidth(window->width());
    auto* dialog = new ZeltoLiquidDialog(editor, options, window);
    dialog->setObjectName(QStringLiteral("maps-v3-filter-dialog"));
    // Deleted once its end has been heard: QCoro hears "finished" through a queued call, which a
    // delete-on-close dialog would not live to deliver.
    const auto answer = std::make_shared<Answer>();
    QObject::connect(editor, &MapsV3FilterEditor::applied, dialog, [dialog, editor, answer] {
        // The filters must be stored before accept(), because the coroutine that wakes after it
        // reads them only from the answer.
        answer->filters = editor->state().value();
        dialog->accept();
    });
    QObject::connect(editor, &MapsV3FilterEditor::closed, dialog, &QDialog::reject);
    dialog->open();
    // The window is the dialog's parent and may delete it while this coroutine is suspended, so
    // the pointer is checked again before deleteLater().
    const QPointer<ZeltoLiquidDialog> shown(dialog);
    co_await qCoro(dialog, &QDialog::finished);
    if (shown) {
        shown->deleteLater();
    }
    co_return answer->filters;
}

// The editor is built inside the sheet's callback, so the size values are captured by value and
// the answer is shared with this coroutine.
QCoro::Task<std::optional<MapsV3Filters>> showSheet(QWidget* window, MapsV3FilterEditorInputs inputs) {
    const auto answer = std::make_shared<Answer>();
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.useSafeArea = true;
    options.maxWidth = kDialogFromWidth;
    options.background = &KivoPalette::surface;
    const int height = static_cast<int>(window->height() * 0.94);
    const int screen = window->width();
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        window,
        [inputs = std::move(inputs), answer, height, screen](ZeltoBottomSheet* sheet) -> QWidget* {
            // The callback is a const lambda, so the editor gets a copy of the captured inputs,
            // not the inputs themselves.
            auto* editor = new MapsV3FilterEditor(inputs);
            editor->setObjectName(QStringLiteral("maps-v3-filter-editor"));
            editor->setFixedHeight(height);
            editor->setScreenWidth(screen);
            editor->setLiftAboveKeyboard(true);
            QObject::connect(editor, &MapsV3FilterEditor::applied, sheet, [sheet, editor, answer] {
                answer->filters = editor->state().value();
                // The true result marks an applied sheet and is what the check after the wait
                // looks for.
                sheet->close(QVariant(true));
            });
            QObject::connect(editor, &MapsV3FilterEditor::closed, sheet, &ZeltoBottomSheet::dismiss);
            return editor;
        },
        options);
    const QVariant result = co_await closed;
    // An empty QVariant converts to false, so a sheet that ends without a result yields no
    // filters.
    co_return result.toBool() ? answer->filters : std::nullopt;
}

}  // namespace

// The context is needed only at the start: a QCoro task runs at once up to its first suspension,
// so the window's size is read before anything can wait.
QCoro::Task<std::optional<MapsV3Filters>> showMapsV3FilterSheet(QPointer<QWidget> context,
                                                                 MapsV3FilterEditorInputs inputs) {
    if (!context) {
        co_return std::nullopt;
    }
    QWidget* window = context->window();
    QCoro::Task<std::optional<MapsV3Filters>> showing =
        window->width() >= kDialogFromWidth ? showDialog(window, std::move(inputs)) : showSheet(window, std::move(inputs));
    co_return co_await std::move(showing);
}

// Turns the page into a set of hooks, so the apply flow can ask for projects, editor and messages
// without knowing the page's widgets.
QCoro::Task<void> openFilters(QPointer<MapsV3Page> page) {
    if (!page) {
        co_return;
    }
    MapsV3PageState* state = &page->state();
    // A message may arrive after the editor was open for a while, when the state could be gone, so
    // that hook keeps a guarded pointer instead of the raw one.
    const QPointer<MapsV3PageState> stateAlive(state);
    maps_v3_filter_flow::Hooks hooks;
    // Both run before the sheet opens, while the page is certainly there.
    hooks.withinRadius = [state](const MapsV3ProjectList& projects) { return state->clusters().withinRadius(projects); };
    hooks.favorites = [state] { return state->selection().favorites(); };
    hooks.show = [page](MapsV3FilterEditorInputs inputs) {
        // If the page has gone by now, the context is null and the flow receives no filters.
        return showMapsV3FilterSheet(QPointer<QWidget>(page.data()), std::move(inputs));
    };
    hooks.message = [stateAlive](const QString& text) {
        if (stateAlive) {
            Q_EMIT stateAlive->message(text);
        }
    };
    const QPointer<MapsV3CatalogController> controller(&state->controller());
    QCoro::Task<void> flow = maps_v3_filter_flow::openFilters(controller, std::move(hooks));
    co_await std::move(flow);
}

}  // namespace maps_v3_filter_sheet
