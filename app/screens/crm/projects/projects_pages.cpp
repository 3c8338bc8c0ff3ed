// The projects and developers pages and their cards.
#include "screens/crm/projects/projects_pages.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/catalogue/catalogue_pickers.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/kit/crm_responsive.h"
#include "screens/crm/projects/project_editors.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "services/error_reporting/error_reporting.h"
#include "ui/app_theme/app_theme.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

// Starts a coroutine whose result nobody waits for.
void detach(QCoro::Task<void> task) {
    QCoro::connect(std::move(task), qApp, [] {});
}
void detachBool(QCoro::Task<bool> task) {
    QCoro::connect(std::move(task), qApp, [](bool) {});
}

// A card's switch wide enough for its whole label in either language: the row keeps 62 px before the
// text and 84 px for the switch after it.
void fitSwitch(KivoSwitchRow* toggle, const QString& label) {
    const QFontMetrics metrics(design::font(design::theme().text.bodyLarge));
    toggle->setFixedWidth(62 + metrics.horizontalAdvance(label) + 8 + 84);
}

// Pages alive per kind, to hand the filters over to the page that replaces one.
template <class Page>
QList<QPointer<Page>>& livePages() {
    static QList<QPointer<Page>> pages;
    return pages;
}

QLabel* iconLabel(const QString& icon, const QColor& color, int size, QWidget* parent) {
    auto* view = new QLabel(parent);
    view->setTextFormat(Qt::PlainText);
    view->setPixmap(app_icons::icon(icon, color, size).pixmap(size, size));
    view->setFixedSize(size, size);
    return view;
}

QCoro::Task<bool> saveProjectCopy(AppState* state, Project project) {
    auto saving = state->saveProject(std::move(project));
    co_await std::move(saving);
    co_return true;
}

QCoro::Task<bool> saveDeveloperCopy(AppState* state, Developer developer) {
    auto saving = state->saveDeveloper(std::move(developer));
    co_await std::move(saving);
    co_return true;
}

// Deletes after the question; a failure goes to the error reporter (the card stays).
QCoro::Task<void> deleteAfterConfirm(QPointer<QWidget> context, AppState* state, QString id, bool developer) {
    const std::shared_ptr<const bool> alive = state->lifeToken();
    auto asking = crm_home::confirm(context, developer ? QStringLiteral("Delete developer?") : QStringLiteral("Delete project?"),
                                    developer ? QStringLiteral("This will remove its projects too.")
                                              : QStringLiteral("Deals will keep history but unlink the project."));
    const bool yes = co_await std::move(asking);
    if (!yes || !*alive) {
        co_return;
    }
    try {
        auto removing = developer ? state->deleteDeveloper(id) : state->deleteProject(id);
        co_await std::move(removing);
    } catch (...) {
        platform_errors::report(std::current_exception());
    }
}

// The card menu: "Edit" and the delete entry.
KivoIconButton* cardMenu(const QString& deleteLabel, std::function<void()> onEdit, std::function<void()> onDelete,
                         QWidget* parent) {
    auto* more = new KivoIconButton(QStringLiteral("more_vert"), design::context().copy(QStringLiteral("More")), 40, 20, parent);
    QObject::connect(more, &TapControl::tapped, more, [more, deleteLabel, onEdit, onDelete] {
        auto* menu = new QMenu(more);
        menu->setObjectName(QStringLiteral("crm_card_menu"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setAccessibleName(design::context().copy(QStringLiteral("More")));
        QObject::connect(menu->addAction(design::context().copy(QStringLiteral("Edit"))), &QAction::triggered, more, onEdit);
        QObject::connect(menu->addAction(design::context().copy(deleteLabel)), &QAction::triggered, more, onDelete);
        menu->popup(more->mapToGlobal(QPoint(0, more->height())));
    });
    return more;
}

QWidget* header(QWidget* search, const QList<QWidget*>& actions) {
    return new CrmSection(new CrmActionBar(search, actions));
}

QWidget* notesView(const QString& notes, QWidget* parent) {
    const AppTheme& theme = design::theme();
    auto* view = new ClampedText(notes.trimmed(), theme.text.bodySmall, crm_home::secondaryText(), 2, parent);
    view->setAccessibleName(notes.trimmed());
    return view;
}

}  // namespace

// ---- ProjectCard ---------------------------------------------------------------------------------------

ProjectCard::ProjectCard(AppState& state, const Project& project, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crm_project_card"));
    const AppTheme& theme = design::theme();
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QColor dim = theme.scheme.onSurface;
    dim.setAlphaF(0.5);
    row->addWidget(iconLabel(QStringLiteral("apartment"), project.active ? theme.scheme.primary : dim, 26, content), 0,
                   Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    auto* top = new QHBoxLayout();
    auto* name = new ClampedText(project.name, theme.text.titleMedium, theme.scheme.onSurface, 1, content);
    name->setAccessibleName(project.name);
    top->addWidget(name, 1);
    auto* toggle = new KivoSwitchRow(design::context().copy(QStringLiteral("Active")), {}, {}, content);
    toggle->setValue(project.active);
    toggle->setAccessibleName(design::context().copy(QStringLiteral("Active")) + QStringLiteral(": ") + project.name);
    fitSwitch(toggle, design::context().copy(QStringLiteral("Active")));
    QPointer<QWidget> self(this);
    AppState* store = &state;
    const Project record = project;
    connect(toggle, &KivoSwitchRow::toggled, this, [self, store, record](bool requested) {
        Project copy = crm_projects::copyOf(record);
        copy.active = requested;
        detachBool(crm_home::runCrmMutation(self, saveProjectCopy(store, copy),
                                            design::context().copy(requested ? QStringLiteral("Project active")
                                                                     : QStringLiteral("Project inactive"))));
    });
    top->addWidget(toggle);
    top->addWidget(cardMenu(
        QStringLiteral("Delete"),
        [self, store, record] {
            if (self) {
                detach(crm_home::openProjectEditorFor(self, *store, record));
            }
        },
        [self, store, record] {
            if (self) {
                detach(deleteAfterConfirm(self, store, record.id, false));
            }
        },
        content));
    column->addLayout(top);
    const QString line = state.nameOfDeveloper(project.developerId) + QStringLiteral(" • ") + project.location;
    // Clamped text keeps a Latin line at the start of the card in Arabic too.
    column->addWidget(new ClampedText(line, theme.text.bodySmall, crm_home::secondaryText(), 1, content));
    QList<QWidget*> pills{new Pill(project.propertyType),
                          new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("From {value1}")),
                                                        {{QStringLiteral("value1"), crm_home::money(project.priceFrom)}})),
                          new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Handover {value1}")),
                                                        {{QStringLiteral("value1"), QString::number(project.handoverYear)}}))};
    if (!project.paymentPlan.trimmed().isEmpty()) {
        pills.append(new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Plan {value1}")),
                                                   {{QStringLiteral("value1"), project.paymentPlan}})));
    }
    column->addWidget(new CrmWrap(pills, 6, false, content));
    if (!project.notes.trimmed().isEmpty()) {
        column->addWidget(notesView(project.notes, content));
    }
    row->addLayout(column, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PremiumCrmCard(content, QMargins(16, 14, 16, 14)));
    setAccessibleName(project.name);
}

// ---- DeveloperCard -------------------------------------------------------------------------------------

DeveloperCard::DeveloperCard(AppState& state, const Developer& developer, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("crm_developer_card"));
    const AppTheme& theme = design::theme();
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QColor dim = theme.scheme.onSurface;
    dim.setAlphaF(0.7);
    row->addWidget(iconLabel(QStringLiteral("business"), developer.featured ? theme.scheme.primary : dim, 26, content),
                   0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(6);
    auto* top = new QHBoxLayout();
    auto* name = new ClampedText(developer.name, theme.text.titleMedium, theme.scheme.onSurface, 1, content);
    name->setAccessibleName(developer.name);
    top->addWidget(name, 1);
    auto* toggle = new KivoSwitchRow(design::context().copy(QStringLiteral("Featured")), {}, {}, content);
    toggle->setValue(developer.featured);
    toggle->setAccessibleName(design::context().copy(QStringLiteral("Featured")) + QStringLiteral(": ") + developer.name);
    fitSwitch(toggle, design::context().copy(QStringLiteral("Featured")));
    QPointer<QWidget> self(this);
    AppState* store = &state;
    const Developer record = developer;
    connect(toggle, &KivoSwitchRow::toggled, this, [self, store, record](bool requested) {
        Developer copy = crm_projects::copyOf(record);
        copy.featured = requested;
        detachBool(crm_home::runCrmMutation(self, saveDeveloperCopy(store, copy),
                                            design::context().copy(requested ? QStringLiteral("Featured") : QStringLiteral("Unfeatured"))));
    });
    top->addWidget(toggle);
    top->addWidget(cardMenu(
        QStringLiteral("Delete (cascade projects)"),
        [self, store, record] {
            if (self) {
                detach(crm_home::openDeveloperEditor(self, *store, record));
            }
        },
        [self, store, record] {
            if (self) {
                detach(deleteAfterConfirm(self, store, record.id, true));
            }
        },
        content));
    column->addLayout(top);
    column->addWidget(new ClampedText(developer.website.isEmpty() ? QStringLiteral("—") : developer.website,
                                      theme.text.bodySmall, crm_home::secondaryText(), 1, content));
    QList<QWidget*> pills{new Pill(ui_copy::formatZeltoUiCopy(design::context().copy(
        QStringLiteral("Projects: {value1}")),
        {{QStringLiteral("value1"), QString::number(DevelopersPageState::projectCount(state, developer.id))}}))};
    if (!developer.phone.isEmpty()) {
        // Isolated left to right so the "+" stays in front of the number in Arabic.
        auto* phone = new Pill(QChar(0x2066) + developer.phone + QChar(0x2069));
        phone->setAccessibleName(developer.phone);
        pills.append(phone);
    }
    column->addWidget(new CrmWrap(pills, 6, false, content));
    if (!developer.notes.trimmed().isEmpty()) {
        column->addWidget(notesView(developer.notes, content));
    }
    row->addLayout(column, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PremiumCrmCard(content, QMargins(16, 14, 16, 14)));
    setAccessibleName(developer.name);
}

// ---- Pages --------------------------------------------------------------------------------------------

namespace {

// A page built while another page of its kind for the same store still exists (the shell builds the new
// one before it drops the old) takes over that page's filters.
template <class Page, class Filters>
void adoptFilters(Page* page, const AppState* state, Filters& filters) {
    QList<QPointer<Page>>& pages = livePages<Page>();
    pages.removeAll(QPointer<Page>());
    for (const QPointer<Page>& other : pages) {
        if (other && other != page && other->store() == state) {
            filters = other->pageState();
        }
    }
    pages.append(QPointer<Page>(page));
}

// Swaps `current` for `next` in `column` (appended when there is none yet).
void swapIn(QVBoxLayout* column, QWidget*& current, QWidget* next, int stretch) {
    if (current != nullptr) {
        column->replaceWidget(current, next);
        current->hide();
        current->deleteLater();
    } else {
        column->addWidget(next, stretch);
    }
    current = next;
}

CrmGlassButton* filterChip(const QString& label, bool on, std::function<void()> toggle) {
    auto* chip = new CrmGlassButton(label, on ? QStringLiteral("check") : QStringLiteral("tune"), std::move(toggle), on);
    chip->setAccessibleDescription(design::context().copy(on ? QStringLiteral("On") : QStringLiteral("Off")));
    return chip;
}

}  // namespace

ProjectsPage::ProjectsPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
    setObjectName(QStringLiteral("crm_projects_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Projects")));
    adoptFilters(this, &state, m_page);
    m_column = new QVBoxLayout(this);
    QMargins padding = CrmResponsive::pagePadding(parent != nullptr ? parent : this);
    padding.setBottom(0);
    m_column->setContentsMargins(padding);
    m_column->setSpacing(10);
    rebuildHeader();
    rebuildList();
}

ProjectsPage::~ProjectsPage() {
    livePages<ProjectsPage>().removeAll(QPointer<ProjectsPage>(this));
}

void ProjectsPage::rebuildHeader() {
    QPointer<ProjectsPage> self(this);
    AppState* store = m_state;
    auto* search = new CrmSearchField(design::context().copy(QStringLiteral("Search projects")), [self](const QString& text) {
        if (self && self->m_page.query != text) {
            self->m_page.query = text;
            self->rebuildList();
        }
    });
    search->setText(m_page.query);
    auto* chip = filterChip(QStringLiteral("Active only"), m_page.activeOnly, [self] {
        if (self) {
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
            detach(crm_home::openProjectEditorFor(self, *store, std::nullopt));
        }
    });
    swapIn(m_column, m_header, header(search, {chip, fromZelto, add}), 0);
}

void ProjectsPage::rebuildList() {
    const std::vector<Project> projects = m_page.visible(*m_state);
    AppState* store = m_state;
    auto* list = new CrmAdaptiveList(
        static_cast<int>(projects.size()),
        [projects, store](int index) { return new ProjectCard(*store, projects[static_cast<std::size_t>(index)]); },
        new CrmEmptyState(QStringLiteral("No projects"), QStringLiteral("Add a project or clear filters."),
                          QStringLiteral("apartment")));
    list->setObjectName(QStringLiteral("crm_projects_list"));
    swapIn(m_column, m_list, list, 1);
}

DevelopersPage::DevelopersPage(AppState& state, QWidget* parent) : QWidget(parent), m_state(&state) {
    setObjectName(QStringLiteral("crm_developers_page"));
    setAccessibleName(design::context().copy(QStringLiteral("Developers")));
    adoptFilters(this, &state, m_page);
    m_column = new QVBoxLayout(this);
    QMargins padding = CrmResponsive::pagePadding(parent != nullptr ? parent : this);
    padding.setBottom(0);
    m_column->setContentsMargins(padding);
    m_column->setSpacing(10);
    rebuildHeader();
    rebuildList();
}

DevelopersPage::~DevelopersPage() {
    livePages<DevelopersPage>().removeAll(QPointer<DevelopersPage>(this));
}

void DevelopersPage::rebuildHeader() {
    QPointer<DevelopersPage> self(this);
    AppState* store = m_state;
    auto* search = new CrmSearchField(design::context().copy(QStringLiteral("Search developers")), [self](const QString& text) {
        if (self && self->m_page.query != text) {
            self->m_page.query = text;
            self->rebuildList();
        }
    });
    search->setText(m_page.query);
    auto* chip = filterChip(QStringLiteral("Featured only"), m_page.featuredOnly, [self] {
        if (self) {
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
    const std::vector<Developer> developers = m_page.visible(*m_state);
    AppState* store = m_state;
    auto* list = new CrmAdaptiveList(
        static_cast<int>(developers.size()),
        [developers, store](int index) {
            return new DeveloperCard(*store, developers[static_cast<std::size_t>(index)]);
        },
        new CrmEmptyState(QStringLiteral("No developers"), QStringLiteral("Add a developer or clear filters."),
                          QStringLiteral("business")));
    list->setObjectName(QStringLiteral("crm_developers_list"));
    swapIn(m_column, m_list, list, 1);
}
