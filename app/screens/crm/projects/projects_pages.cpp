// The projects and developers pages and their cards.
#include "screens/crm/projects/projects_pages.h"

#include "kivo/pages/virtual_list.h"
#include "locale/ui_copy.h"
#include "screens/crm/catalogue/catalogue_pickers.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/deals/record_widgets.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/projects/project_editors.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/app_theme/app_theme.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace {

// Starts a coroutine whose result nobody waits for.
void detach(QCoro::Task<void> task) {
    // The application object is the context, so the empty continuation is not tied to the page
    // that started the work and may be gone by the time it ends.
    QCoro::connect(std::move(task), qApp, [] {});
}
void detachBool(QCoro::Task<bool> task) {
    QCoro::connect(std::move(task), qApp, [](bool) {});
}

// Pages alive per kind, to hand the filters over to the page that replaces one.
template <class Page>
QList<QPointer<Page>>& livePages() {
    // A static inside a template exists once per Page type, so projects pages and developers pages
    // are kept in separate lists. Pages add themselves in adoptFilters and leave in their
    // destructors.
    static QList<QPointer<Page>> pages;
    return pages;
}

// Wraps the save as a Task<bool>, the form handed to runCrmMutation. It yields true or throws,
// never false. The project comes by value, so it lives in the coroutine frame while the save is
// suspended; a reference to the caller's local copy would dangle.
QCoro::Task<bool> saveProjectCopy(AppState* state, Project project) {
    auto saving = state->saveProject(std::move(project));
    co_await std::move(saving);
    co_return true;
}

// The developer counterpart of saveProjectCopy, with the same contract: true on success, an
// exception on failure, and its own copy of the record.
QCoro::Task<bool> saveDeveloperCopy(AppState* state, Developer developer) {
    auto saving = state->saveDeveloper(std::move(developer));
    co_await std::move(saving);
    co_return true;
}

// Deletes after the question; a failure goes to the error reporter (the card stays).
QCoro::Task<void> deleteAfterConfirm(QPointer<QWidget> context, AppState* state, QString id, bool developer) {
    // Taken before the question is asked, because `state` may be gone by the time the user
    // answers. The shared flag can still be read then, the store cannot.
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(context, developer ? QStringLiteral("Delete developer?") : QStringLiteral("Delete project?"),
                                    developer ? QStringLiteral("This will remove its projects too.")
                                              : QStringLiteral("Deals will keep history but unlink the project."));
    const bool yes = co_await std::move(asking);
    // Has to come before `state` is used again: a "no" and a store that has ended both stop here
    // without touching it.
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto removing = developer ? state->deleteDeveloper(id) : state->deleteProject(id);
        co_await std::move(removing);
    } catch (...) {
        // The task runs detached, so no caller is there to catch the exception; it is reported
        // here instead.
        platform_errors::report(std::current_exception());
    }
}

}  // namespace

// ---- Cards --------------------------------------------------------------------------------------------

namespace {

// Puts the same text, passed through copy(), into both text fields of the action. The flag
// switches then overwrite the tooltip with one that also names the state, such as "Active: On".
VirtualCardAction button(const QString& id, const QString& icon, const QString& english) {
    const QString label = design::context().copy(english);
    return VirtualCardAction{id, icon, label, label};
}

void addNotes(VirtualCard& card, const QString& notes) {
    // Notes of spaces or line breaks alone count as none, so the card gets no blank line.
    if (!notes.trimmed().isEmpty()) {
        card.lines.push_back(VirtualCardLine{notes.trimmed(), {}, 2});
    }
}

}  // namespace

// Builds a card from the store's current values and keeps no link to the record except `key`. The
// list sends that key back with each action, and runAction uses it to find the record again.
VirtualCard crm_catalogue_cards::project(const AppState& state, const Project& project) {
    VirtualCard card;
    card.key = project.id;
    card.title = project.name;
    // The project holds only the developer's id, so the name is looked up in the store. The line
    // serves twice, as the subtitle and as the accessible description.
    const QString line = state.nameOfDeveloper(project.developerId) + QStringLiteral(" • ") + project.location;
    VirtualCardLine subtitle{line, QStringLiteral("apartment")};
    // The apartment icon in the primary colour while the project is active, else the text colour at half.
    subtitle.iconTone = project.active ? design::theme().scheme.primary
                                       : colors::withOpacity(design::theme().scheme.onSurface, 0.5);
    card.subtitle.push_back(subtitle);
    card.pills.push_back(VirtualCardPill{project.propertyType, {}, {}});
    // The pattern goes through copy() with its placeholder still in it, and the value is filled in
    // afterwards. The text looked up is therefore the same for every price; for the handover pill
    // below, 2027 turns "Handover {value1}" into "Handover 2027".
    card.pills.push_back(VirtualCardPill{ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("From {value1}")),
                                                                    {{QStringLiteral("value1"), crm_home::money(project.priceFrom)}}),
                                         {}, {}});
    card.pills.push_back(VirtualCardPill{ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Handover {value1}")),
                                                                    {{QStringLiteral("value1"), QString::number(project.handoverYear)}}),
                                         {}, {}});
    // The plan is optional in the editor, so a blank one gets no pill. The type, price and
    // handover pills are added for every project.
    if (!project.paymentPlan.trimmed().isEmpty()) {
        card.pills.push_back(VirtualCardPill{ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Plan {value1}")),
                                                                        {{QStringLiteral("value1"), project.paymentPlan}}),
                                             {}, {}});
    }
    addNotes(card, project.notes);
    // The switch on the name's row, bound to the flag.
    VirtualCardAction flag = button(kFlag, QString(), QStringLiteral("Active"));
    // The switch shows the stored flag. Toggling it sends kFlag to runAction, which saves a
    // flipped copy; the card shows the new state once it is rebuilt from the store.
    flag.on = project.active;
    flag.tooltip = design::context().copy(QStringLiteral("Active")) + QStringLiteral(": ") +
                   design::context().copy(project.active ? QStringLiteral("On") : QStringLiteral("Off"));
    flag.checkable = true;
    card.titleSwitch = flag;
    card.corner = VirtualCardAction{kMenu, QStringLiteral("more_vert"), {}, design::context().copy(QStringLiteral("More"))};
    card.accessibleName = project.name;
    card.accessibleDescription = line;
    return card;
}

VirtualCard crm_catalogue_cards::developer(const AppState& state, const Developer& developer) {
    VirtualCard card;
    card.key = developer.id;
    card.title = developer.name;
    // A missing website becomes a dash, so the subtitle is not left empty. The same text opens the
    // accessible description below.
    const QString website = developer.website.isEmpty() ? QStringLiteral("—") : developer.website;
    VirtualCardLine subtitle{website, QStringLiteral("business")};
    // The business icon in the primary colour while featured, else the text colour at 70 %.
    subtitle.iconTone = developer.featured ? design::theme().scheme.primary
                                           : colors::withOpacity(design::theme().scheme.onSurface, 0.7);
    card.subtitle.push_back(subtitle);
    // projectCount walks all projects for each card, so a full rebuild costs developers times
    // projects: 20 developers and 50 projects make 1000 comparisons.
    card.pills.push_back(VirtualCardPill{
        ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Projects: {value1}")),
                                   {{QStringLiteral("value1"), QString::number(DevelopersPageState::projectCount(state, developer.id))}}),
        {}, {}});
    // A missing phone gets no pill at all, unlike the website, whose place is held by a dash. The
    // two isolate characters have to stay a pair: the first opens the left-to-right run, the
    // second closes it.
    if (!developer.phone.isEmpty()) {
        // Isolated left to right so the "+" stays in front of the number in Arabic.
        card.pills.push_back(VirtualCardPill{QChar(0x2066) + developer.phone + QChar(0x2069), {}, {}});
    }
    addNotes(card, developer.notes);
    // The switch on the name's row, bound to the flag.
    VirtualCardAction flag = button(kFlag, QString(), QStringLiteral("Featured"));
    flag.on = developer.featured;
    flag.tooltip = design::context().copy(QStringLiteral("Featured")) + QStringLiteral(": ") +
                   design::context().copy(developer.featured ? QStringLiteral("On") : QStringLiteral("Off"));
    flag.checkable = true;
    card.titleSwitch = flag;
    card.corner = VirtualCardAction{kMenu, QStringLiteral("more_vert"), {}, design::context().copy(QStringLiteral("More"))};
    card.accessibleName = developer.name;
    // The phone is joined on only when there is one, so the description does not end in a loose
    // bullet.
    card.accessibleDescription = developer.phone.isEmpty() ? website : website + QStringLiteral(" • ") + developer.phone;
    return card;
}

// ---- Pages --------------------------------------------------------------------------------------------

namespace {

// The card's menu: "Edit", then "Delete" ("Delete (cascade projects)" for a developer), popped under the
// menu button; each runs the page's action for the record.
template <class Page>
void popCardMenu(Page* page, const QString& id, bool developer, const QRect& at) {
    // The menu can outlive the page, so its entries hold a guarded pointer and test it before use.
    // They also hold the id and not the record, which lets runAction look it up afresh and do
    // nothing if it was deleted in the meantime.
    QPointer<Page> self(page);
    // Builds one closure per entry: run(kEdit) returns a function without arguments that calls
    // runAction(id, kEdit). No rectangle is passed, since Edit and Delete do not use it.
    const auto run = [self, id](const QString& actionId) {
        return [self, id, actionId] {
            if (self) {
                self->runAction(id, actionId);
            }
        };
    };
    crm_records_ui::popMenu({{QStringLiteral("Edit"), run(crm_catalogue_cards::kEdit)},
                             {developer ? QStringLiteral("Delete (cascade projects)") : QStringLiteral("Delete"),
                              run(crm_catalogue_cards::kDelete)}},
                            page, at);
}

// A page built while another page of its kind for the same store still exists (the shell builds the new
// one before it drops the old) takes over that page's filters.
template <class Page, class Filters>
void adoptFilters(Page* page, const AppState* state, Filters& filters) {
    QList<QPointer<Page>>& pages = livePages<Page>();
    // Drops the entries whose page has already been destroyed; their guarded pointers have become
    // null.
    pages.removeAll(QPointer<Page>());
    for (const QPointer<Page>& other : pages) {
        // Filters are taken over only within one store, so a page for another AppState starts with
        // its own. The loop does not stop at a match: with several matching pages, the last one
        // registered wins.
        if (other && other != page && other->store() == state) {
            filters = other->pageState();
        }
    }
    // Registered after the search, so this page can be a source for the next one. The destructor
    // removes it again.
    pages.append(QPointer<Page>(page));
}

// Swaps `current` for `next` in `column` (appended when there is none yet).
void swapIn(QVBoxLayout* column, QWidget*& current, QWidget* next, int stretch) {
    // `current` is a reference to the page's member, so the last line updates m_header itself.
    // Replacing keeps the old widget's place in the column; `stretch` counts only for the first
    // insertion.
    if (current != nullptr) {
        column->replaceWidget(current, next);
        current->hide();
        // Deferred because the swap can be started by a button inside the widget being replaced:
        // the filter chip's handler calls rebuildHeader(). Deleting at once would destroy the chip
        // while its handler is still running.
        current->deleteLater();
    } else {
        column->addWidget(next, stretch);
    }
    current = next;
}

// The section is created without a parent. It gets one when swapIn puts it into the page's layout,
// so the result must not be dropped before that.
QWidget* header(QWidget* search, const QList<QWidget*>& actions) {
    return new CrmSection(new CrmActionBar(search, actions));
}

VirtualList* catalogueList(const QString& objectName, const char* english, QVBoxLayout* column) {
    auto* list = new VirtualList;
    list->setObjectName(objectName);
    list->setAccessibleName(design::context().copy(QString::fromLatin1(english)));
    // The stretch of 1 gives the list the height left over by the header, which is added with 0.
    column->addWidget(list, 1);
    return list;
}

// Shows `records` as cards in `list`, the empty state instead when there are none.
template <class Record, class ToCard>
void showCards(VirtualList* list, QWidget* empty, const std::vector<Record>& records, ToCard toCard) {
    // Converts every record into a card on each call, then hands the whole set to the list.
    // `toCard` is called in the order of `records`, so the order from visible() is the order on
    // screen.
    std::vector<VirtualCard> cards;
    cards.reserve(records.size());
    for (const Record& record : records) {
        cards.push_back(toCard(record));
    }
    // Both tests of `cards` must come before the move below, after which its content is no longer
    // known. Exactly one of the two widgets is set visible, whether the store is empty or the
    // filters hide everything.
    empty->setVisible(cards.empty());
    list->setVisible(!cards.empty());
    list->setRows(std::move(cards));
}

// A copy of the record with that id (none when the store no longer holds it).
template <class Record>
std::optional<Record> recordOf(const std::vector<Record>& records, const QString& id) {
    // Returns a copy so that the caller can go on using the record while the store's vector
    // changes. If an id occurred twice, the first record would be returned.
    const auto found = std::find_if(records.begin(), records.end(), [&id](const Record& record) { return record.id == id; });
    return found == records.end() ? std::nullopt : std::optional<Record>(*found);
}

// Icon, highlight and accessible description are all fixed from `on` when the chip is built. A
// changed filter therefore needs a new chip, which is why the toggles call rebuildHeader().
CrmGlassButton* filterChip(const QString& label, bool on, std::function<void()> toggle) {
    auto* chip = new CrmGlassButton(label, on ? QStringLiteral("check") : QStringLiteral("tune"), std::move(toggle), on);
    chip->setAccessibleDescription(design::context().copy(on ? QStringLiteral("On") : QStringLiteral("Off")));
    return chip;
}

}  // namespace

ProjectsPage::ProjectsPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
    setObjectName(QStringLiteral("crm_projects_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Projects")));
    // Comes before rebuildHeader(), so that the search field and the chip are built from the
    // filters taken over.
    adoptFilters(this, &state, m_page);
    m_column = new QVBoxLayout(this);
    QMargins padding = CrmResponsive::pagePadding(parent != nullptr ? parent : this);
    // No bottom margin: the list runs down to the lower edge of the page.
    padding.setBottom(0);
    m_column->setContentsMargins(padding);
    m_column->setSpacing(10);
    // The order of these calls sets the order in the column: header, empty state, list. Later
    // calls replace the header in place.
    rebuildHeader();
    m_empty = new CrmEmptyState(QStringLiteral("No projects"), QStringLiteral("Add a project or clear filters."),
                                QStringLiteral("apartment"));
    m_column->addWidget(m_empty);
    m_list = catalogueList(QStringLiteral("crm_projects_list"), "Projects", m_column);
    // Opening a card is the same as choosing Edit, so both go through runAction and its check that
    // the record still exists.
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { runAction(key, crm_catalogue_cards::kEdit); });
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect& at) { runAction(key, actionId, at); });
    // Connected only after m_empty and m_list exist, because rebuildList() uses both without a
    // null check. The direct call below fills the page the first time.
    crm_home::followStore(this, state, [this] { rebuildList(); });
    rebuildList();
}

ProjectsPage::~ProjectsPage() {
    // Runs while the QObject base is still intact, so a guarded pointer made from `this` still
    // equals the one in the list.
    livePages<ProjectsPage>().removeAll(QPointer<ProjectsPage>(this));
}

// Builds the whole header anew from m_page and swaps it in. Typing in the search field rebuilds
// only the list, so the field being typed in is not replaced; toggling the chip rebuilds both.
void ProjectsPage::rebuildHeader() {
    QPointer<ProjectsPage> self(this);
    AppState* store = m_state;
    auto* search = new CrmSearchField(design::context().copy(QStringLiteral("Search projects")), [self](const QString& text) {
        // The comparison also protects the first build. The constructor calls this before m_list
        // exists, so if setText() below reports a change, the text equals the query and
        // rebuildList() is not reached.
        if (self && self->m_page.query != text) {
            self->m_page.query = text;
            self->rebuildList();
        }
    });
    search->setText(m_page.query);
    auto* chip = filterChip(QStringLiteral("Active only"), m_page.activeOnly, [self] {
        if (self) {
            // The filter is flipped first, since both rebuilds read it: the header for the chip's
            // look, the list for the rows.
            self->m_page.activeOnly = !self->m_page.activeOnly;
            self->rebuildHeader();
            self->rebuildList();
        }
    });
    auto* fromZelto = new CrmGlassButton(QStringLiteral("Add from Zelto"), QStringLiteral("auto_awesome"), [self, store] {
        if (self) {
            detach(crm_home::openZeltoProjectPicker(self, *store));
        }
    });
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add"), QStringLiteral("add"), [self, store] {
        if (self) {
            // Passing nullopt for the existing project, with no draft, opens an empty "New
            // Project" dialog.
            detach(crm_home::openProjectEditorFor(self, *store, std::nullopt));
        }
    });
    swapIn(m_column, m_header, header(search, {chip, fromZelto, add}), 0);
}

// The single path from store to screen: filter and sort in visible(), then one card per project.
// Both a store change and a filter change come through here.
void ProjectsPage::rebuildList() {
    showCards(m_list, m_empty, m_page.visible(*m_state),
              [this](const Project& project) { return crm_catalogue_cards::project(*m_state, project); });
}

void ProjectsPage::runAction(const QString& id, const QString& actionId, const QRect& at) {
    // The id comes from a card or an open menu and may be out of date. A record deleted since then
    // is not found, and the action is ignored.
    const std::optional<Project> found = recordOf(m_state->projects(), id);
    if (!found) {
        return;
    }
    const Project& record = *found;
    QPointer<QWidget> self(this);
    if (actionId == crm_catalogue_cards::kFlag) {
        // The flag is flipped on a copy, so the store's own record stays as it is until the save
        // goes through.
        Project copy = crm_projects::copyOf(record);
        copy.active = !record.active;
        // The toast in English, as written.
        detachBool(crm_home::runCrmMutation(self, saveProjectCopy(m_state, copy),
                                            copy.active ? QStringLiteral("Project active") : QStringLiteral("Project inactive")));
    } else if (actionId == crm_catalogue_cards::kMenu) {
        openMenu(record.id, false, at);
    } else if (actionId == crm_catalogue_cards::kEdit) {
        detach(crm_home::openProjectEditorFor(self, *m_state, record));
    } else if (actionId == crm_catalogue_cards::kDelete) {
        // The last argument false picks the project wording and deleteProject. Nothing is removed
        // here; the row goes when the store's change triggers rebuildList().
        detach(deleteAfterConfirm(self, m_state, record.id, false));
    }
}

DevelopersPage::DevelopersPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
    setObjectName(QStringLiteral("crm_developers_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Developers")));
    // Same order as on the projects page, for the same reasons: filters first, then the header
    // that shows them, then the list, and the store's signal last.
    adoptFilters(this, &state, m_page);
    m_column = new QVBoxLayout(this);
    QMargins padding = CrmResponsive::pagePadding(parent != nullptr ? parent : this);
    padding.setBottom(0);
    m_column->setContentsMargins(padding);
    m_column->setSpacing(10);
    rebuildHeader();
    m_empty = new CrmEmptyState(QStringLiteral("No developers"), QStringLiteral("Add a developer or clear filters."),
                                QStringLiteral("business"));
    m_column->addWidget(m_empty);
    m_list = catalogueList(QStringLiteral("crm_developers_list"), "Developers", m_column);
    connect(m_list, &VirtualList::opened, this, [this](const QString& key) { runAction(key, crm_catalogue_cards::kEdit); });
    connect(m_list, &VirtualList::actionTriggered, this,
            [this](const QString& key, const QString& actionId, const QRect& at) { runAction(key, actionId, at); });
    // rebuildList() needs m_empty and m_list, so the page starts following the store only once
    // both are there. Changes to projects matter here too, as each card shows a project count.
    crm_home::followStore(this, state, [this] { rebuildList(); });
    rebuildList();
}

DevelopersPage::~DevelopersPage() {
    // Takes the page off the list for its kind, so that a later page does not look at it for
    // filters.
    livePages<DevelopersPage>().removeAll(QPointer<DevelopersPage>(this));
}

void DevelopersPage::rebuildHeader() {
    QPointer<DevelopersPage> self(this);
    AppState* store = m_state;
    auto* search = new CrmSearchField(design::context().copy(QStringLiteral("Search developers")), [self](const QString& text) {
        // Skips text equal to the stored query, so putting the query back into a new field does
        // not rebuild the list, which does not exist yet during construction.
        if (self && self->m_page.query != text) {
            self->m_page.query = text;
            self->rebuildList();
        }
    });
    search->setText(m_page.query);
    auto* chip = filterChip(QStringLiteral("Featured only"), m_page.featuredOnly, [self] {
        if (self) {
            // Flip, then header, then list: the new chip and the new rows both read the changed
            // filter.
            self->m_page.featuredOnly = !self->m_page.featuredOnly;
            self->rebuildHeader();
            self->rebuildList();
        }
    });
    auto* fromZelto = new CrmGlassButton(QStringLiteral("Add from Zelto"), QStringLiteral("auto_awesome"), [self, store] {
        if (self) {
            detach(crm_home::openProjectDeveloperPicker(self, *store));
        }
    });
    auto* add = new CrmPrimaryActionButton(QStringLiteral("Add Manual"), QStringLiteral("add"), [self, store] {
        if (self) {
            detach(crm_home::openDeveloperEditor(self, *store, std::nullopt));
        }
    });
    swapIn(m_column, m_header, header(search, {chip, fromZelto, add}), 0);
}

void DevelopersPage::rebuildList() {
    showCards(m_list, m_empty, m_page.visible(*m_state),
              [this](const Developer& developer) { return crm_catalogue_cards::developer(*m_state, developer); });
}

void DevelopersPage::runAction(const QString& id, const QString& actionId, const QRect& at) {
    // Works on a copy taken at the time of the action; an id the store no longer holds ends it
    // here.
    const std::optional<Developer> found = recordOf(m_state->developers(), id);
    if (!found) {
        return;
    }
    const Developer& record = *found;
    QPointer<QWidget> self(this);
    if (actionId == crm_catalogue_cards::kFlag) {
        Developer copy = crm_projects::copyOf(record);
        copy.featured = !record.featured;
        // `copy` is passed as it is, not moved: the message argument reads copy.featured, and the
        // order in which arguments are evaluated is not fixed.
        detachBool(crm_home::runCrmMutation(self, saveDeveloperCopy(m_state, copy),
                                            copy.featured ? QStringLiteral("Featured") : QStringLiteral("Unfeatured")));
    } else if (actionId == crm_catalogue_cards::kMenu) {
        openMenu(record.id, true, at);
    } else if (actionId == crm_catalogue_cards::kEdit) {
        detach(crm_home::openDeveloperEditor(self, *m_state, record));
    } else if (actionId == crm_catalogue_cards::kDelete) {
        // The last argument true picks deleteDeveloper and the question warning that the
        // developer's projects go too.
        detach(deleteAfterConfirm(self, m_state, record.id, true));
    }
}

// Only forwards to the shared template. `developer` affects the wording of the Delete entry; what
// is deleted is decided by this page's own runAction.
void ProjectsPage::openMenu(const QString& id, bool developer, const QRect& at) {
    popCardMenu(this, id, developer, at);
}

// The same forwarding for developers, where runAction passes true and the entry names the cascade.
void DevelopersPage::openMenu(const QString& id, bool developer, const QRect& at) {
    popCardMenu(this, id, developer, at);
}
