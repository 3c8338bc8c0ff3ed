// The project page's Units and Media tabs and brochure bar, on the page's state.
#include "screens/maps_v3/project/maps_v3_units_slots.h"

#include "models/maps_v3/maps_v3_project.h"
#include "screens/maps_v3/project/maps_v3_media_tab.h"
#include "screens/maps_v3/project/maps_v3_project_sheet_state.h"
#include "screens/maps_v3/project/maps_v3_units_tab.h"
#include "services/maps_v3/maps_v3_document_downloads.h"
#include "services/maps_v3/maps_v3_units.h"
#include "ui/presentation/design_context.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace maps_v3_units_slots {
namespace {

// Builds the widgets for the page's unit, media and brochure slots and ties each to the page state
// by hooks. Two long-lived helpers, the units state and the downloads, are made on first use as
// named children of that state and found again by name, so a rebuilt tab meets the same objects.
// The hooks reach the page through a guarded pointer and read the project when called, not when
// the tab is built. Retry hooks go back to the page's own loads, whose new answer comes in again
// through the context.
constexpr char kUnitsName[] = "maps_v3_units_state";
constexpr char kDownloadsName[] = "maps_v3_document_downloads";

// The page's units, made with the first Units tab; `generation` the "units" load's start it last took.
MapsV3UnitsState& unitsOf(MapsV3ProjectSheetState& state) {
    auto* units = state.findChild<MapsV3UnitsState*>(QString::fromLatin1(kUnitsName), Qt::FindDirectChildrenOnly);
    if (units == nullptr) {
        units = new MapsV3UnitsState(state.api(), state.inputs().project.id, state.cancelToken(), &state);
        // The name is what the lookup above finds; without it the next tab would get a fresh state
        // and lose the search and later pages.
        units->setObjectName(QString::fromLatin1(kUnitsName));
    }
    return *units;
}

// The Media tab and the brochure bar both come here through mediaHooks, so they share one download
// object and its message handler.
MapsV3DocumentDownloads& downloadsOf(MapsV3ProjectSheetState& state) {
    auto* downloads =
        state.findChild<MapsV3DocumentDownloads*>(QString::fromLatin1(kDownloadsName), Qt::FindDirectChildrenOnly);
    if (downloads == nullptr) {
        downloads = new MapsV3DocumentDownloads(state.cancelToken(), {}, &state);
        downloads->setObjectName(QString::fromLatin1(kDownloadsName));
        // The handler belongs to a child of the page, so it holds the page weakly; disposed()
        // covers a page that still exists but has already been closed.
        QPointer<MapsV3ProjectSheetState> page(&state);
        downloads->setMessageHandler([page](const MapsV3DocumentDownloads::Message& message) {
            if (!page || page->disposed()) {
                return;
            }
            std::optional<MapsV3MessageAction> action;
            // The text is translated, but the "share" id is picked from the untranslated label, so
            // it holds in any language.
            if (message.action) {
                // The one action a download offers is sharing the saved file.
                action = MapsV3MessageAction{DesignContext::instance().copy(message.actionLabel), message.action,
                                             message.actionLabel == QLatin1String("Share") ? QStringLiteral("share")
                                                                                            : QString()};
            }
            page->message(DesignContext::instance().copy(message.text), std::move(action));
        });
    }
    return *downloads;
}

// The tab on the page's own scrolling page (the page area below the tab bar is one viewport high).
QWidget* scrolling(QWidget* tab, QWidget* parent) {
    // tabPage hands the inner column back through the pointer; addWidget then gives the parentless
    // tab its parent.
    QVBoxLayout* column = nullptr;
    QScrollArea* page = maps_v3_project_kit::tabPage(parent, 0, &column);
    column->addWidget(tab);
    return page;
}

maps_v3_media::Hooks mediaHooks(MapsV3ProjectSheetState& state) {
    QPointer<MapsV3ProjectSheetState> page(&state);
    maps_v3_media::Hooks hooks;
    hooks.downloads = &downloadsOf(state);
    hooks.projectRaw = [page] { return page ? page->project().raw() : boost::json::object(); };
    hooks.projectName = [page] { return page ? page->project().name : QString(); };
    hooks.message = [page](const QString& text) {
        if (page) {
            page->message(text);
        }
    };
    return hooks;
}

}  // namespace

QWidget* unitsTab(const MapsV3TabContext& context, QWidget* parent) {
    MapsV3ProjectSheetState& state = *context.state;
    MapsV3UnitsState& units = unitsOf(state);
    // Example: pages loaded under generation 1 stay when the tab is rebuilt under 1; after a retry
    // raises it to 2, they are dropped before the new first page is set. An unset property reads
    // as 0.
    const quint64 generation = state.load(context.loadKey).generation;
    if (units.property("loadGeneration").toULongLong() != generation) {
        units.setProperty("loadGeneration", generation);
        units.dropLaterPages();
    }
    // Unlike the Media tab, this tab is built without an answer too, and the state is then told
    // there is no first page.
    units.setFirstPage(context.answer != nullptr ? std::optional<boost::json::object>(*context.answer) : std::nullopt);
    QPointer<MapsV3ProjectSheetState> page(&state);
    MapsV3UnitsTab::Hooks hooks;
    hooks.selection = state.selection();
    hooks.projectId = state.inputs().project.id;
    hooks.projectRaw = [page] { return page ? page->project().raw() : boost::json::object(); };
    // The key is copied, since the context is a reference that need not outlast this call.
    hooks.retryUnits = [page, key = context.loadKey] {
        if (page) {
            page->retry(key);
        }
    };
    hooks.message = [page](const QString& text) {
        if (page) {
            page->message(text);
        }
    };
    return scrolling(new MapsV3UnitsTab(units, std::move(hooks)), parent);
}

QWidget* mediaTab(const MapsV3TabContext& context, QWidget* parent) {
    // No answer means no tab; the code below dereferences the answer.
    if (context.answer == nullptr) {
        return nullptr;
    }
    return scrolling(new MapsV3MediaTab(*context.answer, mediaHooks(*context.state),
                                        [](const QString& text) { return new MapsV3Unavailable(text); }),
                     parent);
}

QWidget* brochureBar(const MapsV3TabContext& context, QWidget* parent) {
    MapsV3ProjectSheetState& state = *context.state;
    MapsV3BrochureBar::Hooks hooks;
    hooks.media = mediaHooks(state);
    hooks.selection = state.selection();
    hooks.projectId = state.inputs().project.id;
    QPointer<MapsV3ProjectSheetState> page(&state);
    hooks.retryMedia = [page] {
        if (page) {
            page->retry(QString::fromLatin1(maps_v3_loads::kMedia));
        }
    };
    auto* bar = new MapsV3BrochureBar(std::move(hooks), parent);
    const MapsV3Load& media = state.load(QString::fromLatin1(maps_v3_loads::kMedia));
    // Anything neither ready nor failed counts as running, including a load that has not begun.
    const MapsV3BrochureBar::MediaLoad load = media.ready()    ? MapsV3BrochureBar::MediaLoad::finished
                                              : media.failed() ? MapsV3BrochureBar::MediaLoad::failed
                                                               : MapsV3BrochureBar::MediaLoad::running;
    bar->setMedia(load, context.answer != nullptr ? std::optional<boost::json::object>(*context.answer) : std::nullopt);
    return bar;
}

}  // namespace maps_v3_units_slots
