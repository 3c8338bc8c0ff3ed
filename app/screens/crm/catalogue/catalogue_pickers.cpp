// The "Add from Zelto" pickers: catalogue fetch, search, "Already in CRM" marks, and the editor a chosen
// entry opens.
#include "screens/crm/catalogue/catalogue_pickers.h"

#include "kivo/indicators/loaders.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_wheel_scroll.h"
#include "screens/crm/projects/project_editors.h"
#include "services/crm/crm_state.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/toast_rules.h"

#include <QApplication>
#include <QDateTime>
#include <QBoxLayout>
#include <QPainter>
#include <QSet>

namespace crm_home {

std::optional<Developer> findExistingDeveloper(const std::vector<Developer>& developers, const QString& name) {
    // Both names go through developerNameKey, so two spellings match exactly when their keys are
    // equal. The result is a copy of the record, which stays usable after the store's list
    // changes.
    const QString key = developerNameKey(name);
    for (const Developer& developer : developers) {
        if (developerNameKey(developer.name) == key) {
            return developer;
        }
    }
    return std::nullopt;
}

std::optional<Project> findExistingProject(const std::vector<Project>& projects,
                                           const std::vector<Developer>& developers, const QString& projectName,
                                           const QString& developerName) {
    const QString key = projectLookupKey(projectName, developerName);
    for (const Project& project : projects) {
        // Stays empty when no developer has the project's developerId. Such a project is keyed by
        // its own name and an empty developer name, so it can match only a lookup whose key comes
        // out the same.
        QString ownDeveloper;
        for (const Developer& developer : developers) {
            if (developer.id == project.developerId) {
                ownDeveloper = developer.name;
                break;
            }
        }
        if (projectLookupKey(project.name, ownDeveloper) == key) {
            return project;
        }
    }
    return std::nullopt;
}

}  // namespace crm_home

namespace catalogue_pickers {
namespace {
ServiceFactory& factory() {
    // Created on the first call and shared by the setter and makeService(). It starts as an empty
    // function, which makeService() reads as "use the default".
    static ServiceFactory holder;
    return holder;
}
}  // namespace

void setServiceFactory(ServiceFactory make) {
    // Takes effect from the next makeService() call; a picker that is already open keeps the
    // service it was given.
    factory() = std::move(make);
}

std::unique_ptr<CrmProjectDeveloperLookupService> makeService() {
    if (factory()) {
        return factory()();
    }
    return std::make_unique<CrmProjectDeveloperLookupService>();
}

QString joinSubtitle(const QStringList& parts) {
    QStringList kept;
    for (const QString& part : parts) {
        // Blank parts are dropped before joining, so no separator is left dangling: "Acme", "", "
        // villa " becomes "Acme  |  villa".
        if (!part.trimmed().isEmpty()) {
            kept.append(part.trimmed());
        }
    }
    return kept.join(QStringLiteral("  |  "));
}

}  // namespace catalogue_pickers

// ---- States --------------------------------------------------------------------------------------------

QList<CrmProjectDeveloperLookup> CatalogueDeveloperPickerState::visible() const {
    // Query and fields are both lowercased, which makes the search ignore case, and the query is
    // trimmed, so " ACME " finds "Acme Homes". A blank query keeps every entry, and the
    // catalogue's order is kept in any case.
    const QString needle = query.trimmed().toLower();
    QList<CrmProjectDeveloperLookup> kept;
    for (const CrmProjectDeveloperLookup& entry : entries) {
        if (needle.isEmpty() || entry.name.toLower().contains(needle) || entry.website.toLower().contains(needle) ||
            entry.phone.toLower().contains(needle)) {
            kept.append(entry);
        }
    }
    return kept;
}

bool CatalogueDeveloperPickerState::marked(const CrmProjectDeveloperLookup& entry, const AppState& state) {
    // The same lookup as in select(), so a row marked "Already in CRM" leads to the existing
    // record and not to a draft.
    return crm_home::findExistingDeveloper(state.developers(), entry.name).has_value();
}

QString CatalogueDeveloperPickerState::subtitle(const CrmProjectDeveloperLookup& entry, bool isMarked) {
    return isMarked ? design::context().copy(QStringLiteral("Already in CRM"))
                    : catalogue_pickers::joinSubtitle({entry.website, entry.phone});
}

CatalogueDeveloperPickerState::Selection CatalogueDeveloperPickerState::select(const CrmProjectDeveloperLookup& entry,
                                                             const AppState& state) {
    Selection selection;
    // The draft below is filled even when a record is found; openProjectDeveloperPicker() passes
    // it on only when `existing` is empty.
    selection.existing = crm_home::findExistingDeveloper(state.developers(), entry.name);
    selection.draft.name = entry.name;
    selection.draft.phone = entry.phone;
    selection.draft.website = entry.website;
    selection.draft.notes = entry.about;
    selection.draft.email.clear();
    selection.draft.featured = false;
    return selection;
}

QList<CrmZeltoProjectLookup> CatalogueProjectPickerState::visible() const {
    // Works like the developer search, with the developer's name, the location and the property
    // type searched as well: one field containing the text is enough to keep the entry.
    const QString needle = query.trimmed().toLower();
    QList<CrmZeltoProjectLookup> kept;
    for (const CrmZeltoProjectLookup& entry : entries) {
        if (needle.isEmpty() || entry.name.toLower().contains(needle) ||
            entry.developerName.toLower().contains(needle) || entry.location.toLower().contains(needle) ||
            entry.propertyType.toLower().contains(needle)) {
            kept.append(entry);
        }
    }
    return kept;
}

bool CatalogueProjectPickerState::marked(const CrmZeltoProjectLookup& entry, const AppState& state) {
    // The entry's key does not change during the loop, so it is computed once; each store project
    // is then keyed with the developer name the store gives for its id.
    const QString key = crm_home::projectLookupKey(entry.name, entry.developerName);
    for (const Project& project : state.projects()) {
        if (crm_home::projectLookupKey(project.name, state.nameOfDeveloper(project.developerId)) == key) {
            return true;
        }
    }
    return false;
}

QString CatalogueProjectPickerState::subtitle(const CrmZeltoProjectLookup& entry, bool isMarked) {
    return isMarked ? design::context().copy(QStringLiteral("Already in CRM"))
                    : catalogue_pickers::joinSubtitle({entry.developerName, entry.location, entry.propertyType});
}

CatalogueProjectPickerState::Selection CatalogueProjectPickerState::select(const CrmZeltoProjectLookup& entry, const AppState& state,
                                                         std::int64_t currentYear) {
    Selection selection;
    // The developer is settled before the project, because both the match with a stored project
    // and the draft's developerId depend on it. The outcome is a refusal, an existing project, or
    // a draft with or without a pending developer.
    std::optional<Developer> developer = crm_home::findExistingDeveloper(state.developers(), entry.developerName);
    if (!developer && !entry.developerName.trimmed().isEmpty()) {
        Developer fresh;
        fresh.name = entry.developerName;
        fresh.phone = entry.developerPhone;
        fresh.website = entry.developerWebsite;
        fresh.notes = entry.developerAbout;
        fresh.featured = false;
        // This developer is not in the store yet. It travels beside the draft so that the editor
        // receives both, and nothing is stored in this method.
        selection.pendingDeveloper = fresh;
        developer = fresh;
    }
    // Reached without a developer only when the entry's developer name is blank and matches no
    // stored record. The early return leaves the draft unfilled, so callers must check `refusal`
    // first.
    if (!developer) {
        selection.refusal = QStringLiteral("Project developer is required.");
        return selection;
    }
    // A pending developer means that no stored developer has this name key, so the search for an
    // existing project is skipped and the entry becomes a new draft.
    if (!selection.pendingDeveloper) {
        selection.existing =
            crm_home::findExistingProject(state.projects(), state.developers(), entry.name, entry.developerName);
    }
    Project& draft = selection.draft;
    draft.name = entry.name;
    draft.developerId = developer->id;
    draft.location = entry.location;
    // A blank type, spaces included, falls back to "apartment"; any other text is taken over
    // untrimmed.
    draft.propertyType = entry.propertyType.trimmed().isEmpty() ? QStringLiteral("apartment") : entry.propertyType;
    draft.priceFrom = entry.priceFrom;
    // Years below 1 count as not given: with 2030 as the current year, 0 becomes 2030, while 2027
    // stays 2027.
    draft.handoverYear = entry.handoverYear >= 1 ? entry.handoverYear : currentYear;
    draft.paymentPlan = entry.paymentPlan;
    draft.active = entry.active;
    draft.notes = entry.description;
    return selection;
}

// ---- Picker bodies -------------------------------------------------------------------------------------

namespace {

// Lets a task run with nobody awaiting it; the empty callback ignores its completion. The pickers
// start their fetch this way because a constructor cannot co_await.
void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}

// A thin divider (1 high) in the theme's divider colour.
class PickerDivider final : public QWidget {
public:
    explicit PickerDivider(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("crm_picker_divider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        // The colour is read at paint time, so a changed theme shows with the next repaint.
        painter.fillRect(rect(), design::theme().palette.divider);
    }
};

// The body under the search field for one state of the fetch.
template <class Entry>
QWidget* pickerBody(CatalogueFetch fetch, const QList<Entry>& shown, const QString& failedTitle,
                    const QString& emptyTitle, int listHeight, const std::function<QWidget*(const Entry&)>& row) {
    // The fetch state is tested before the list. While the fetch runs, or after it failed, the
    // list is empty too, and testing that first would show "nothing found" instead of the spinner
    // or the load error. The widget returned has no parent; rebuild() gives it one by adding it to
    // the layout.
    if (fetch == CatalogueFetch::running) {
        auto* box = new QWidget();
        auto* layout = new QVBoxLayout(box);
        auto* spinner = new ZeltoActivityIndicator();
        spinner->setAccessibleName(design::context().copy(QStringLiteral("Loading...")));
        layout->addWidget(spinner, 0, Qt::AlignCenter);
        return box;
    }
    if (fetch == CatalogueFetch::failed) {
        return new CrmEmptyState(failedTitle, QStringLiteral("Check your connection and try again."),
                                 QStringLiteral("cloud_off"));
    }
    if (shown.isEmpty()) {
        return new CrmEmptyState(emptyTitle, QStringLiteral("Try another search or add manually."),
                                 QStringLiteral("search_off"));
    }
    auto* inner = new QWidget();
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (i > 0) {
            column->addWidget(new PickerDivider(inner));
        }
        column->addWidget(row(shown[i]));
    }
    // Takes up spare height below the last row, so a short list stays at the top instead of
    // spreading out.
    column->addStretch(1);
    auto* region = new CrmScrollRegion(inner);
    region->setObjectName(QStringLiteral("crm_picker_list"));
    region->setMaximumHeight(listHeight);
    // Asks for 64 per entry up to the limit: with a limit of 420, three entries ask for 192 and
    // seven, at 448, are held to 420. Beyond that the list scrolls.
    region->setMinimumHeight(std::min(listHeight, static_cast<int>(shown.size()) * 64));
    return region;
}

KivoListRow* entryRow(const QString& title, const QString& subtitle, bool isMarked, const QString& icon,
                      std::function<void()> onTap) {
    auto* row = new KivoListRow(title, subtitle, isMarked ? QStringLiteral("check_circle") : icon);
    // One line each, and a trailing chevron.
    row->setLineLimits(1, 1);
    row->setForwardChevron(true);
    row->setAccessibleName(title);
    row->setAccessibleDescription(subtitle);
    // The row is also the connection's context, so the handler goes away with the row when the
    // body is replaced.
    QObject::connect(row, &TapControl::tapped, row, std::move(onTap));
    return row;
}

}  // namespace

// The constructor adds the search field and the store listener but no body. buildBody() is pure
// virtual here and the derived part does not exist yet, so each derived constructor has to call
// rebuild() itself.
CataloguePickerFrame::CataloguePickerFrame(AppState& state, const QString& searchHint, const QString& objectName,
                                           QWidget* parent)
    : QWidget(parent), m_state(&state), m_storeAlive(state.lifeToken()) {
    setObjectName(objectName);
    setMinimumWidth(320);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(12);
    QPointer<CataloguePickerFrame> self(this);
    m_column->addWidget(new CrmSearchField(searchHint, [self](const QString& text) {
        if (self) {
            // The query has to be stored before the rebuild, since buildBody() filters with the
            // stored text. The search field stays outside the replaced body, so typing is not
            // interrupted.
            self->setQuery(text);
            self->rebuild();
        }
    }));
    // A store change can alter which entries are already in the CRM, so the rows are built again
    // with fresh marks. The id is kept for the destructor, which removes the listener.
    m_listener = state.addListener([self] {
        if (self) {
            self->rebuild();
        }
    });
}

CataloguePickerFrame::~CataloguePickerFrame() {
    // The token turns false when the store is gone. m_state then points at a destroyed object and
    // must not be touched, not even to remove the listener.
    if (*m_storeAlive) {
        m_state->removeListener(m_listener);
    }
}

void CataloguePickerFrame::rebuild() {
    if (!*m_storeAlive) {
        return;
    }
    // The new body is complete before the old one leaves the layout, and it takes over the same
    // place in the column.
    QWidget* body = buildBody();
    if (m_body != nullptr) {
        m_column->replaceWidget(m_body, body);
        // Replacing a widget in a layout leaves it a visible child of the frame, so it is hidden
        // at once. Deletion waits for the event loop, because a rebuild may have been set off from
        // a widget inside the old body, such as a tapped row.
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_column->addWidget(body, 1);
    }
    m_body = body;
}

ProjectDeveloperPicker::ProjectDeveloperPicker(AppState& state,
                                               std::function<void(const CrmProjectDeveloperLookup&)> onSelect,
                                               QWidget* parent)
    : CataloguePickerFrame(state, QStringLiteral("Search project developers"), QStringLiteral("crm_developer_picker"),
                           parent),
      m_onSelect(std::move(onSelect)) {
    // Shows the spinner first, since `fetch` starts as running; load() rebuilds again when the
    // fetch has ended.
    rebuild();
    detach(load(QPointer<ProjectDeveloperPicker>(this),
                std::shared_ptr<CrmProjectDeveloperLookupService>(catalogue_pickers::makeService())));
}

// Static, with a guarded pointer instead of `this`, because the dialog may close while the fetch
// is running. The coroutine holds its own share of the service, which keeps it alive until the
// fetch ends, with or without the picker.
QCoro::Task<void> ProjectDeveloperPicker::load(QPointer<ProjectDeveloperPicker> self,
                                               std::shared_ptr<CrmProjectDeveloperLookupService> service) {
    QList<CrmProjectDeveloperLookup> entries;
    bool failed = false;
    try {
        auto fetching = service->fetchDevelopers();
        entries = co_await std::move(fetching);
    } catch (...) {
        // The exception is only noted here; the body then shows the load error in place of the
        // list.
        failed = true;
    }
    // The picker may have been destroyed during the await, so it is checked before any member is
    // touched.
    if (!self) {
        co_return;
    }
    self->m_picker.entries = entries;
    self->m_picker.fetch = failed ? CatalogueFetch::failed : CatalogueFetch::done;
    self->rebuild();
}

QWidget* ProjectDeveloperPicker::buildBody() {
    QPointer<ProjectDeveloperPicker> self(this);
    const AppState& state = *m_state;
    return pickerBody<CrmProjectDeveloperLookup>(
        m_picker.fetch, m_picker.visible(), QStringLiteral("Could not load developers"),
        QStringLiteral("No developers found"), 420, [self, &state](const CrmProjectDeveloperLookup& entry) {
            const bool isMarked = CatalogueDeveloperPickerState::marked(entry, state);
            return entryRow(entry.name, CatalogueDeveloperPickerState::subtitle(entry, isMarked), isMarked,
                            QStringLiteral("business"), [self, entry] {
                                if (self && self->m_onSelect) {
                                    self->m_onSelect(entry);
                                }
                            });
        });
}

ZeltoProjectPicker::ZeltoProjectPicker(AppState& state, std::function<void(const CrmZeltoProjectLookup&)> onSelect,
                                       QWidget* parent)
    : CataloguePickerFrame(state, QStringLiteral("Search Zelto projects"), QStringLiteral("crm_project_picker"),
                           parent),
      m_onSelect(std::move(onSelect)) {
    // Same order as in the developer picker: the spinner body first, then the fetch that replaces
    // it.
    rebuild();
    detach(load(QPointer<ZeltoProjectPicker>(this),
                std::shared_ptr<CrmProjectDeveloperLookupService>(catalogue_pickers::makeService())));
}

// Follows the same rules as the developer fetch: the coroutine owns a share of the service and
// reaches the picker through a guarded pointer.
QCoro::Task<void> ZeltoProjectPicker::load(QPointer<ZeltoProjectPicker> self,
                                           std::shared_ptr<CrmProjectDeveloperLookupService> service) {
    QList<CrmZeltoProjectLookup> entries;
    bool failed = false;
    try {
        auto fetching = service->fetchProjects();
        entries = co_await std::move(fetching);
    } catch (...) {
        failed = true;
    }
    // Closing the dialog during the fetch ends here, and the fetched entries are dropped.
    if (!self) {
        co_return;
    }
    self->m_picker.entries = entries;
    self->m_picker.fetch = failed ? CatalogueFetch::failed : CatalogueFetch::done;
    self->rebuild();
}

QWidget* ZeltoProjectPicker::buildBody() {
    QPointer<ZeltoProjectPicker> self(this);
    const AppState& state = *m_state;
    return pickerBody<CrmZeltoProjectLookup>(
        m_picker.fetch, m_picker.visible(), QStringLiteral("Could not load projects"),
        QStringLiteral("No projects found"), 440, [self, &state](const CrmZeltoProjectLookup& entry) {
            // The mark is computed anew for each row on every rebuild, so a project stored while
            // the dialog is open is marked after the store's next notification.
            const bool isMarked = CatalogueProjectPickerState::marked(entry, state);
            return entryRow(entry.name, CatalogueProjectPickerState::subtitle(entry, isMarked), isMarked,
                            QStringLiteral("apartment"), [self, entry] {
                                if (self && self->m_onSelect) {
                                    self->m_onSelect(entry);
                                }
                            });
        });
}

// ---- Openers -------------------------------------------------------------------------------------------

namespace crm_home {

QCoro::Task<void> openProjectDeveloperPicker(QWidget* context, AppState& state) {
    if (context == nullptr) {
        co_return;
    }
    // The page and the store can both go away while the dialog is open, so each is watched: the
    // page by a guarded pointer, the store by its token.
    const QPointer<QWidget> page(context);
    const std::shared_ptr<const bool> storeAlive = state.lifeToken();
    // Shared between this coroutine and the picker's callback: the callback writes the entry, and
    // the code after the await reads it.
    auto chosen = std::make_shared<std::optional<CrmProjectDeveloperLookup>>();
    // The picker needs a way to close the dialog, yet has to exist before the dialog that contains
    // it. It therefore gets this empty holder, which is filled once the dialog has been created.
    auto close = std::make_shared<std::function<void()>>();
    auto* picker = new ProjectDeveloperPicker(state, [close, chosen](const CrmProjectDeveloperLookup& entry) {
        *chosen = entry;
        if (*close) {
            (*close)();
        }
    });
    auto* dialog = new GlassDialog(QStringLiteral("Add from Zelto"), picker, false, context->window());
    QPointer<GlassDialog> guard(dialog);
    *close = [guard] {
        if (guard) {
            guard->closeWith(QVariant(true));
        }
    };
    dialog->setCloseOnOutsideTap(true);
    auto opened = GlassDialog::open(context, dialog);
    // Resumes when the dialog has closed. The dialog's own result is not used; `chosen` tells a
    // selection from a dismissal.
    co_await std::move(opened);
    // A tap outside leaves `chosen` empty. The page and the store are checked again before the
    // editor, which needs both, is opened.
    if (!chosen->has_value() || !page || !*storeAlive) {
        co_return;
    }
    const CatalogueDeveloperPickerState::Selection selection = CatalogueDeveloperPickerState::select(**chosen, state);
    // An existing record is opened for editing and the draft is left out; otherwise the editor
    // starts with no record and the draft as its values.
    auto editing = selection.existing ? openDeveloperEditor(page, state, selection.existing)
                                      : openDeveloperEditor(page, state, std::nullopt, selection.draft);
    co_await std::move(editing);
}

QCoro::Task<void> openZeltoProjectPicker(QWidget* context, AppState& state) {
    if (context == nullptr) {
        co_return;
    }
    const QPointer<QWidget> page(context);
    const std::shared_ptr<const bool> storeAlive = state.lifeToken();
    // The choice and the close function are shared with the picker in the same way as in the
    // developer opener.
    auto chosen = std::make_shared<std::optional<CrmZeltoProjectLookup>>();
    auto close = std::make_shared<std::function<void()>>();
    auto* picker = new ZeltoProjectPicker(state, [close, chosen](const CrmZeltoProjectLookup& entry) {
        *chosen = entry;
        if (*close) {
            (*close)();
        }
    });
    auto* dialog = new GlassDialog(QStringLiteral("Add from Zelto"), picker, false, context->window());
    QPointer<GlassDialog> guard(dialog);
    *close = [guard] {
        if (guard) {
            guard->closeWith(QVariant(true));
        }
    };
    dialog->setCloseOnOutsideTap(true);
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
    if (!chosen->has_value() || !page || !*storeAlive) {
        co_return;
    }
    // The year is taken from local time, since around New Year the UTC date can lie in another
    // year: 22:00 UTC on 31 December is already January at UTC+4.
    const CatalogueProjectPickerState::Selection selection =
        CatalogueProjectPickerState::select(**chosen, state, appClock().now().toLocalTime().date().year());
    // Must come before the editor call: a refused selection holds neither a project nor a usable
    // draft, so the user gets the toast and nothing opens.
    if (selection.refusal) {
        common::showAppToast(*selection.refusal);
        co_return;
    }
    // The pending developer goes along with a new draft only. When `existing` is set, select() has
    // found a stored developer and left the pending one empty.
    auto editing = selection.existing
                       ? openProjectEditorFor(page, state, selection.existing)
                       : openProjectEditorFor(page, state, std::nullopt, selection.draft, selection.pendingDeveloper);
    co_await std::move(editing);
}

}  // namespace crm_home
