// The brochure tray sheet over the map page.
#include "screens/maps_v3/brochure/maps_v3_brochure_tray.h"

#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_page.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/presentation/design_context.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

}  // namespace

// Lays out a tray snapshot as one row per project and turns its buttons into calls on three
// callbacks, so the widget itself knows neither the store nor the navigation. showBrochureTray
// takes the snapshot, supplies the callbacks and builds the widget inside a bottom sheet. Each
// callback also closes the sheet, so one action ends its use. The callbacks hold the sheet, the
// store and the calling widget through QPointers, since those can go before a button is pressed.
MapsV3BrochureTraySheet::MapsV3BrochureTraySheet(const MapsV3SelectionStore::Tray& tray,
                                                 const MapsV3ProjectList& catalogue, Actions actions,
                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("maps-v3-brochure-tray-sheet"));
    // The map holds plain pointers into the catalogue's list and is used only inside this
    // constructor. If an id occurs twice, the later project wins. With no catalogue the map stays
    // empty and each row reads as unavailable.
    QHash<QString, const MapsV3Project*> byId;
    if (catalogue) {
        for (const MapsV3Project& project : *catalogue) {
            byId.insert(project.id, &project);
        }
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(10);
    column->addWidget(
        page_text::label(heading(static_cast<int>(tray.size())), page_text::Role::heading, this));
    column->addWidget(
        page_text::label(DesignContext::instance().copy("Generate a collection PDF or open an existing project brochure."),
                         page_text::Role::secondary, this, true));
    if (tray.empty()) {
        column->addWidget(
            page_text::label(DesignContext::instance().copy("No projects selected."), page_text::Role::secondary, this));
    }
    for (const auto& [id, units] : tray) {
        const MapsV3Project* project = byId.value(id, nullptr);
        // A copy of its own: the catalogue may change while the sheet is open.
        const std::optional<MapsV3Project> known =
            project != nullptr ? std::optional<MapsV3Project>(*project) : std::nullopt;
        // Stays empty for a project the catalogue does not have: the row then gets no action and
        // its download button is disabled. "Remove" is still connected, so such an entry can be
        // taken out of the tray.
        std::function<void()> open;
        if (known) {
            // The callback and the project are captured by value, because `actions` and the loop's
            // variables end long before a tap. openProject is called without a test, so the caller
            // has to set it.
            open = [open = actions.openProject, known] { open(*known); };
        }
        auto* row = new ListRow(known ? known->name : DesignContext::instance().copy("Selected project unavailable."),
                                QString::number(units.size()) + QLatin1Char(' ') + DesignContext::instance().copy("units selected"),
                                QStringLiteral("apartment"), open, this);
        row->setObjectName(QStringLiteral("maps-v3-brochure-selection-") + id);
        auto* download =
            new KivoIconButton(QStringLiteral("download"), DesignContext::instance().copy("Download brochure"), 40, 22, row);
        download->setEnabled(known.has_value());
        // An empty std::function throws when it is called, so it is not connected.
        if (open) {
            connect(download, &TapControl::tapped, this, open);
        }
        auto* remove = new KivoIconButton(QStringLiteral("delete"), DesignContext::instance().copy("Remove"), 40, 22, row);
        // Like openProject, `remove` is copied into the handler and called without a test, so it
        // has to be set as well.
        connect(remove, &TapControl::tapped, this, [remove = actions.remove, id] { remove(id); });
        row->addTrailing(download);
        row->addTrailing(remove);
        column->addWidget(row);
    }
    auto* generate =
        new GlassButton(DesignContext::instance().copy("Generate brochure"), QStringLiteral("picture_as_pdf"), true, this);
    generate->setObjectName(QStringLiteral("maps-v3-open-brochure-generator"));
    generate->setUsable(!tray.empty());
    generate->setOnPressed(actions.generate);
    column->addWidget(generate);
}

// The 10 is plain text and nothing here enforces it: 3 projects give "Brochure tray (3/10)". The
// shortcut's label writes the same limit separately, so a new limit has to be changed in both.
QString MapsV3BrochureTraySheet::heading(int count) {
    return DesignContext::instance().copy("Brochure tray") + QStringLiteral(" (") + QString::number(count) + QStringLiteral("/10)");
}

namespace maps_v3_brochure {

void showBrochureTray(QWidget* context, MapsV3SelectionStore& store, MapsV3ProjectList catalogue,
                      std::function<void(const MapsV3Project&)> openProject) {
    // The snapshot: later changes of the store do not reach the open sheet.
    const MapsV3SelectionStore::Tray tray = store.brochure();
    QPointer<QWidget> from(context);
    // Taken as a QPointer because "Remove" may be pressed long after this function has returned.
    QPointer<MapsV3SelectionStore> selection(&store);
    BottomSheetOptions options;
    options.useSafeArea = true;
    options.maxWidth = 640;
    (void)showZeltoLiquidBottomSheet(
        context,
        [tray, catalogue, from, selection, openProject](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> guard(sheet);
            MapsV3BrochureTraySheet::Actions actions;
            // The sheet is closed before the project page is asked for. An empty openProject is
            // allowed here: the tap then just closes the sheet.
            actions.openProject = [guard, openProject](const MapsV3Project& project) {
                if (guard) {
                    guard->close();
                }
                if (openProject) {
                    openProject(project);
                }
            };
            // The row came from the tray, so toggling its id takes the project out. The rows are
            // built once from the snapshot and cannot show that change, so the sheet closes
            // instead of redrawing. If the store is gone, closing is all that happens.
            actions.remove = [guard, selection](const QString& id) {
                if (selection) {
                    selection->toggleBrochure(id);
                }
                if (guard) {
                    guard->close();
                }
            };
            // The brochure page gets the same snapshot the user saw in the rows, even if the store
            // has changed since. `from` reads as null if the calling widget has gone in the
            // meantime.
            actions.generate = [guard, from, tray, catalogue] {
                if (guard) {
                    guard->close();
                }
                openBrochurePage(from, tray, catalogue);
            };
            return new MapsV3BrochureTraySheet(tray, catalogue, std::move(actions), sheet);
        },
        options);
}

}  // namespace maps_v3_brochure
