// The developer and project picker's rules.
#include "services/deal_wizard/developer_picker_state.h"

#include "networks/rest_apis_lookups.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"

#include <QPointer>

namespace {

// Returns a copy of the first entry with this id. An entry whose own id is missing never matches,
// because an empty optional is unequal to every number.
std::optional<CategoryData> findById(const std::vector<CategoryData>& list, std::int64_t id) {
    for (const CategoryData& entry : list) {
        if (entry.id == id) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace

// Only the busy flag and the two loaders get defaults. The other handlers may stay empty, so each
// call to them is guarded by a check.
DeveloperPickerState::DeveloperPickerState(Handlers handlers, LoadDevelopers loadDevelopers,
                                           LoadProjects loadProjects, QObject* parent)
    : QObject(parent),
      m_handlers(std::move(handlers)),
      m_loadDevelopers(std::move(loadDevelopers)),
      m_loadProjects(std::move(loadProjects)) {
    if (!m_handlers.setBusy) {
        m_handlers.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    if (!m_loadDevelopers) {
        m_loadDevelopers = &rest_apis::getCategoryList;
    }
    if (!m_loadProjects) {
        m_loadProjects = &rest_apis::getSubCategoryList;
    }
}

// Puts the entry with id 1 last and keeps the order of the rest: ids 3, 1, 2 become 3, 2, 1.
// Without such an entry the order is unchanged.
std::vector<CategoryData> DeveloperPickerState::moveOtherToEnd(std::vector<CategoryData> list) {
    if (list.empty()) {
        return list;
    }
    std::vector<CategoryData> ordered;
    std::optional<CategoryData> other;
    for (CategoryData& entry : list) {
        if (entry.id == 1) {
            other = std::move(entry);
        } else {
            ordered.push_back(std::move(entry));
        }
    }
    if (other) {
        ordered.push_back(std::move(*other));
    }
    return ordered;
}

// A missing, "other" or unknown value has no label and gives an empty string.
QString DeveloperPickerState::tierLabel(const std::optional<QString>& color) {
    const QString value = color.value_or(QString());
    if (value == QLatin1String("green_list") || value == QLatin1String("normal_list")) {
        return QStringLiteral("Eligible");
    }
    if (value == QLatin1String("black_list")) {
        return QStringLiteral("Not Eligible");
    }
    return {};
}

// The dot is finer than the label: "normal_list" reads Eligible like "green_list" but is amber.
// Amber is also the fallback for a missing or unknown value.
DeveloperPickerState::Dot DeveloperPickerState::tierDot(const std::optional<QString>& color) {
    const QString value = color.value_or(QString());
    if (value == QLatin1String("green_list")) {
        return Dot::green;
    }
    if (value == QLatin1String("black_list")) {
        return Dot::red;
    }
    if (value == QLatin1String("other")) {
        return Dot::neutral;
    }
    return Dot::amber;
}

// Matches any part of the name, ignoring case and outer spaces. A blank query gives the whole
// list; otherwise nameless entries drop out. List order is kept, so the entry moved to the end
// stays last.
std::vector<CategoryData> DeveloperPickerState::filtered(const QString& query) const {
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty()) {
        return m_developers;
    }
    std::vector<CategoryData> result;
    for (const CategoryData& entry : m_developers) {
        if (entry.name.value_or(QString()).toLower().contains(wanted)) {
            result.push_back(entry);
        }
    }
    return result;
}

QCoro::Task<void> DeveloperPickerState::load(std::optional<std::int64_t> developerId,
                                             std::optional<std::int64_t> projectId, QString languageCode) {
    QPointer<DeveloperPickerState> self(this);
    // A copy held by the coroutine, because the picker may be destroyed during the wait and the
    // busy flag must still be switched off then.
    const std::function<void(bool)> setBusy = m_handlers.setBusy;
    setBusy(true);
    std::optional<CategoryResponse> answer;
    QString failure;
    try {
        auto loading = m_loadDevelopers(languageCode);
        answer = co_await std::move(loading);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
        if (auto services = main::services()) {
            failure = services->errorText(error);
        }
    }
    // Comes before the check on self, so the flag is cleared on success, on failure and when the
    // picker is gone. From here on, members may be touched only after that check.
    setBusy(false);
    if (!self) {
        co_return;
    }
    // A failed load keeps the earlier list and selection, and changed() is not emitted.
    if (!answer) {
        if (m_handlers.showError) {
            m_handlers.showError(failure);
        }
        co_return;
    }
    m_developers = moveOtherToEnd(answer->data.value_or(std::vector<CategoryData>{}));
    if (developerId) {
        m_selected = findById(m_developers, *developerId);
        if (!m_selected) {
            // Never a guess: a developer the list does not hold leaves the field empty for a new choice.
            if (m_handlers.developerPicked) {
                m_handlers.developerPicked(std::nullopt);
            }
            if (m_handlers.showError) {
                m_handlers.showError(QString::fromLatin1(kMissingDeveloper));
            }
        } else {
            if (m_handlers.developerPicked) {
                m_handlers.developerPicked(m_selected);
            }
            if (projectId) {
                co_await loadProjects(*developerId, projectId, languageCode);
                // The nested load waits as well, so the picker may have gone since the last check.
                if (!self) {
                    co_return;
                }
            }
        }
    }
    Q_EMIT changed();
}

// Fetches the projects of one developer and, given a projectId, selects that project and reports
// it through projectPicked. A failure is silent and leaves the earlier projects in place.
QCoro::Task<void> DeveloperPickerState::loadProjects(std::int64_t developerId, std::optional<std::int64_t> projectId,
                                                     QString languageCode) {
    QPointer<DeveloperPickerState> self(this);
    std::optional<CategoryResponse> answer;
    try {
        auto loading = m_loadProjects(developerId, languageCode);
        answer = co_await std::move(loading);
    } catch (...) {
        // Leaves without touching a member, since the picker may no longer exist here.
        co_return;
    }
    if (!self) {
        co_return;
    }
    m_projects = answer->data.value_or(std::vector<CategoryData>{});
    if (projectId) {
        m_selectedProject = findById(m_projects, *projectId);
        if (m_selectedProject && m_handlers.projectPicked) {
            m_handlers.projectPicked(m_selectedProject->id.value_or(0));
        }
    }
    Q_EMIT changed();
}

// Takes its arguments by value, so they outlive the caller's while the projects load.
QCoro::Task<void> DeveloperPickerState::pick(CategoryData developer, std::optional<std::int64_t> projectId,
                                             QString languageCode) {
    QPointer<DeveloperPickerState> self(this);
    m_selected = developer;
    // The old project belongs to the previous developer, so it is dropped and the handler told
    // before developerPicked runs and the new projects are requested.
    if (m_selectedProject) {
        m_selectedProject.reset();
        m_projects.clear();
        if (m_handlers.projectPicked) {
            m_handlers.projectPicked(std::nullopt);
        }
    }
    Q_EMIT changed();
    if (m_handlers.developerPicked) {
        m_handlers.developerPicked(developer);
    }
    co_await loadProjects(developer.id.value_or(0), projectId, languageCode);
    if (self) {
        Q_EMIT changed();
    }
}

// Returns without waiting for either load; each one emits changed() when its answer has been
// applied.
void DeveloperPickerState::reloadForLanguage(std::optional<std::int64_t> developerId,
                                             std::optional<std::int64_t> projectId, const QString& languageCode) {
    QCoro::connect(load(developerId, projectId, languageCode), this, [] {});
    if (m_selected) {
        QCoro::connect(loadProjects(m_selected->id.value_or(0), projectId, languageCode), this, [] {});
    }
}

// Follows a developer set outside the picker. It never calls developerPicked, so the change is not
// echoed back to where it came from.
void DeveloperPickerState::syncFromWizard(std::optional<std::int64_t> developerId, QString languageCode) {
    // With no list there is nothing to look the id up in; load() selects the developer itself when
    // it is given an id.
    if (m_developers.empty()) {
        return;
    }
    if (!developerId) {
        m_selected.reset();
        m_selectedProject.reset();
        m_projects.clear();
        Q_EMIT changed();
        return;
    }
    // Already in step, for instance after pick() reported this same id: the chosen project and the
    // project list stay, and nothing is fetched again.
    if (m_selected && m_selected->id == developerId) {
        return;
    }
    m_selected = findById(m_developers, *developerId);
    if (m_selectedProject) {
        m_selectedProject.reset();
        m_projects.clear();
    }
    // Passes no project id, so the list is filled but no project is selected. An id not found in
    // the list leaves no developer selected and starts no load.
    if (m_selected && m_selected->id) {
        QCoro::connect(loadProjects(*m_selected->id, std::nullopt, languageCode), this, [] {});
    }
    Q_EMIT changed();
}
