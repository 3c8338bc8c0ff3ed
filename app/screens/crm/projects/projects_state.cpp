// The projects and developers pages' filters and the editors' rules.
#include "screens/crm/projects/projects_state.h"

#include "locale/amount_input.h"
#include "services/crm/crm_state.h"

#include <algorithm>

namespace {

// Holds the rules behind the two pages and the two editors, without any widgets. The page states
// filter the store's records by query and flag and put the marked ones first. The editor states
// copy a record into editable text fields, and build() checks those fields and returns either a
// refusal or a finished record. Records are copied through crm_projects::copyOf, so neither
// editing nor building changes the store; saving is left to the caller. Text search ignores case
// by lowering both sides, and the needle must already be lower case when it reaches the helper.
bool containsQuery(const QString& value, const QString& needle) {
    return value.toLower().contains(needle);
}

}  // namespace

std::vector<Project> ProjectsPageState::visible(const AppState& state) const {
    // Trimmed and lowered once for the whole loop: " Bay " searches for "bay". A query of spaces
    // alone becomes empty and filters nothing.
    const QString needle = query.trimmed().toLower();
    std::vector<Project> kept;
    for (const Project& project : state.projects()) {
        if (activeOnly && !project.active) {
            continue;
        }
        // One hit in the name, the location or the developer's name is enough to keep the project.
        // The store is asked for the developer's name only when the other two do not match.
        if (!needle.isEmpty() && !containsQuery(project.name, needle) && !containsQuery(project.location, needle) &&
            !containsQuery(state.nameOfDeveloper(project.developerId), needle)) {
            continue;
        }
        kept.push_back(project);
    }
    // Active projects come first, and the stable sort keeps the store's order within each group: A
    // off, B on, C on becomes B, C, A. Two projects with equal flags compare false both ways, as
    // the sort requires.
    std::stable_sort(kept.begin(), kept.end(), [](const Project& a, const Project& b) { return a.active && !b.active; });
    return kept;
}

std::vector<Developer> DevelopersPageState::visible(const AppState& state) const {
    const QString needle = query.trimmed().toLower();
    std::vector<Developer> kept;
    for (const Developer& developer : state.developers()) {
        if (featuredOnly && !developer.featured) {
            continue;
        }
        // The email can be searched although the card does not show it. Phone and notes are not
        // searched.
        if (!needle.isEmpty() && !containsQuery(developer.name, needle) &&
            !containsQuery(developer.website, needle) && !containsQuery(developer.email, needle)) {
            continue;
        }
        kept.push_back(developer);
    }
    // Featured developers first, otherwise in the store's order. With featuredOnly set, all flags
    // are equal and the sort changes nothing.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Developer& a, const Developer& b) { return a.featured && !b.featured; });
    return kept;
}

// Counts inactive projects as well. begin() and end() come from separate calls, so projects() has
// to return a reference to one container.
int DevelopersPageState::projectCount(const AppState& state, const QString& developerId) {
    return static_cast<int>(std::count_if(state.projects().begin(), state.projects().end(),
                                          [&](const Project& p) { return p.developerId == developerId; }));
}

namespace crm_projects {

// Copies by way of JSON, then sets localId by hand. A field that the JSON does not carry is lost
// unless it is copied here as well.
Project copyOf(const Project& project) {
    Project copy = Project::fromJson(project.toJson());
    copy.localId = project.localId;
    return copy;
}

Developer copyOf(const Developer& developer) {
    Developer copy = Developer::fromJson(developer.toJson());
    copy.localId = developer.localId;
    return copy;
}

}  // namespace crm_projects

// ---- Project editor ------------------------------------------------------------------------------------

ProjectEditorState::ProjectEditorState(const AppState& state, std::optional<Project> existing,
                                       std::optional<Project> draft, std::optional<Developer> pendingDeveloper,
                                       std::int64_t currentYear)
    : m_pendingDeveloper(std::move(pendingDeveloper)) {
    // Both records are kept as copies, as build() needs them later as its base. When both are
    // given, the existing project wins over the draft.
    if (existing) {
        m_existing = crm_projects::copyOf(*existing);
    }
    if (draft) {
        m_draft = crm_projects::copyOf(*draft);
    }
    const std::optional<Project>& source = m_existing ? m_existing : m_draft;
    if (source) {
        name = source->name;
        location = source->location;
        propertyType = source->propertyType;
        // Fixed notation without decimals gives 1250000 as "1250000"; Qt's default format would
        // put "1.25e+06" into the field.
        priceFrom = QString::number(source->priceFrom, 'f', 0);
        handoverYear = QString::number(source->handoverYear);
        paymentPlan = source->paymentPlan;
        notes = source->notes;
        developerId = source->developerId;
        active = source->active;
    } else {
        propertyType = QStringLiteral("apartment");
        // A new project starts with next year: 2025 gives "2026". With no developers in the store,
        // the id stays empty and build() refuses until one is chosen.
        handoverYear = QString::number(currentYear + 1);
        if (!state.developers().empty()) {
            developerId = state.developers().front().id;
        }
    }
}

std::vector<ProjectEditorState::Choice> ProjectEditorState::developerChoices(const AppState& state) const {
    std::vector<Choice> choices;
    for (const Developer& developer : state.developers()) {
        choices.push_back({developer.id, developer.name});
    }
    // Offered last, under its own id, although the store does not hold it yet.
    // savesPendingDeveloper() later recognises the choice by that id.
    if (m_pendingDeveloper) {
        choices.push_back({m_pendingDeveloper->id, m_pendingDeveloper->name});
    }
    return choices;
}

void ProjectEditorState::selectFirstDeveloperIfEmpty(const AppState& state) {
    if (developerId.trimmed().isEmpty() && !state.developers().empty()) {
        developerId = state.developers().front().id;
    }
}

// True only while the pending developer is the one selected. If the user switches to another, the
// pending one is never stored.
bool ProjectEditorState::savesPendingDeveloper() const {
    return m_pendingDeveloper && developerId == m_pendingDeveloper->id;
}

// Checks name, developer and price in that order and reports only the first problem. The price has
// its own refusal type so the dialog can show it at the field.
ProjectEditorState::Outcome ProjectEditorState::build(std::int64_t currentYear) const {
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) {
        return Refusal{QStringLiteral("Name is required.")};
    }
    if (developerId.trimmed().isEmpty()) {
        return Refusal{QStringLiteral("Developer is required.")};
    }
    double price = 0;
    const amount_input::Reading reading = amount_input::read(priceFrom);
    if (reading.outcome == amount_input::Reading::Outcome::invalid) {
        return PriceRefusal{amount_input::invalidMessage()};
    }
    // Input that is neither invalid nor a number leaves the price at 0.
    if (reading.isNumber()) {
        price = reading.value;
    }
    Project base;
    // Starting from a copy keeps the values the form does not show, which a fresh Project would
    // lose. The fields below then overwrite what the form does show.
    if (m_existing) {
        base = crm_projects::copyOf(*m_existing);
    } else if (m_draft) {
        base = crm_projects::copyOf(*m_draft);
    } else {
        base.name = trimmedName;
        base.developerId = developerId;
    }
    base.name = trimmedName;
    base.developerId = developerId;
    base.location = location.trimmed();
    base.propertyType = propertyType.trimmed().isEmpty() ? QStringLiteral("apartment") : propertyType.trimmed();
    base.priceFrom = price;
    bool yearOk = false;
    const qlonglong year = handoverYear.trimmed().toLongLong(&yearOk);
    // Text that is not a whole number falls back to the current year, not the next one: in 2025 an
    // emptied field saves 2025.
    base.handoverYear = yearOk ? year : currentYear;
    base.paymentPlan = paymentPlan.trimmed();
    base.notes = notes.trimmed();
    base.active = active;
    return base;
}

// ---- Developer editor ----------------------------------------------------------------------------------

DeveloperEditorState::DeveloperEditorState(std::optional<Developer> existing, std::optional<Developer> draft) {
    if (existing) {
        m_existing = crm_projects::copyOf(*existing);
    }
    // Unlike in the project editor, the draft only fills the fields and is not kept; build() does
    // not see it.
    const std::optional<Developer> source = m_existing ? m_existing : draft;
    if (source) {
        name = source->name;
        phone = source->phone;
        email = source->email;
        website = source->website;
        notes = source->notes;
        featured = source->featured;
    }
}

std::variant<QString, Developer> DeveloperEditorState::build() const {
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) {
        return QStringLiteral("Name is required.");
    }
    // An edit keeps the stored record's other values. A new developer, with or without a draft,
    // starts from an empty record.
    Developer base = m_existing ? crm_projects::copyOf(*m_existing) : Developer{};
    base.name = trimmedName;
    base.phone = phone.trimmed();
    base.email = email.trimmed();
    base.website = website.trimmed();
    base.notes = notes.trimmed();
    base.featured = featured;
    return base;
}
