/*
 * Fetches a member through the directory API and, once it has arrived, that member's projects,
 * then derives the page's texts and the filtered project list from them. Both fetches are detached
 * coroutines, so each carries a generation number and a QPointer to the state, and leaves the
 * state untouched when either shows that its answer is outdated. Reloading the member also
 * outdates a running project fetch, while reloading the projects keeps the member. One signal
 * without details announces changes, so listeners read the state again.
 */
#include "screens/qova/qova_profile_state.h"

#include "screens/qova/qova_copy.h"

#include <algorithm>

using qova_copy::qovaCopy;

QovaProfileState::QovaProfileState(QString directoryId, QovaDirectoryApi api, QObject* parent)
    : QObject(parent), m_directoryId(std::move(directoryId)), m_api(std::move(api)) {}

QovaProfileState::~QovaProfileState() {
    ++m_generation;
    ++m_projectsGeneration;
}

void QovaProfileState::load() {
    const quint64 generation = ++m_generation;
    // A project answer still under way belongs to the previous load; raising its number here keeps
    // it from filling the list cleared below.
    ++m_projectsGeneration;
    m_loading = true;
    m_failed = false;
    m_member.reset();
    m_projects.clear();
    m_projectsFailed = false;
    m_projectsLoading = true;
    Q_EMIT changed();
    (void)runMember(QPointer<QovaProfileState>(this), generation, m_api, m_directoryId);
}

// Static and with its arguments by value, because the state may be deleted while the coroutine
// waits.
QCoro::Task<void> QovaProfileState::runMember(QPointer<QovaProfileState> self, quint64 generation, QovaDirectoryApi api,
                                              QString directoryId) {
    try {
        QovaMember member = co_await api.member(directoryId);
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_member = std::move(member);
        self->m_loading = false;
    } catch (...) {
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_loading = false;
        self->m_failed = true;
        Q_EMIT self->changed();
        co_return;
    }
    // The success path emits nothing itself: loadProjects() emits changed(), which announces the
    // new member too.
    self->loadProjects();
}

void QovaProfileState::loadProjects() {
    if (!m_member) {
        return;
    }
    const quint64 generation = ++m_projectsGeneration;
    m_projectsLoading = true;
    m_projectsFailed = false;
    m_projects.clear();
    Q_EMIT changed();
    (void)runProjects(QPointer<QovaProfileState>(this), generation, m_api, *m_member);
}

QCoro::Task<void> QovaProfileState::runProjects(QPointer<QovaProfileState> self, quint64 generation,
                                                QovaDirectoryApi api, QovaMember member) {
    try {
        std::vector<QovaPublicProject> projects = co_await api.projects(member);
        if (!self || self->m_projectsGeneration != generation || !self->m_member ||
            self->m_member->zeltoId != member.zeltoId) {
            co_return;
        }
        self->m_projects = std::move(projects);
        self->m_projectsLoading = false;
    } catch (...) {
        if (!self || self->m_projectsGeneration != generation) {
            co_return;
        }
        self->m_projectsLoading = false;
        self->m_projectsFailed = true;
    }
    Q_EMIT self->changed();
}

void QovaProfileState::setProjectQuery(const QString& query) {
    if (query != m_projectQuery) {
        m_projectQuery = query;
        Q_EMIT changed();
    }
}

// The pointers lead into m_projects, so they hold only until a load clears or replaces that list.
std::vector<const QovaPublicProject*> QovaProfileState::shownProjects() const {
    const QStringList terms = qova_directory::searchTerms(m_projectQuery);
    std::vector<const QovaPublicProject*> out;
    for (const QovaPublicProject& project : m_projects) {
        const QString text = qova_directory::searchText(project.name + u' ' + project.area);
        // With no terms all_of is true, so every project is kept.
        if (std::all_of(terms.begin(), terms.end(), [&text](const QString& term) { return text.contains(term); })) {
            out.push_back(&project);
        }
    }
    return out;
}

QString QovaProfileState::numberLine() const {
    return m_member ? qovaCopy(QStringLiteral("QOVA number")) + QStringLiteral(": ") + m_member->displayId() : QString();
}

QString QovaProfileState::personLine() const {
    return m_member ? qovaCopy(QStringLiteral("ZELTO person ID")) + QStringLiteral(": ") + m_member->zeltoId : QString();
}

QString QovaProfileState::projectsHeading() const {
    // Counts the loaded list, not the matches: 12 projects with 3 matching still give 12.
    return qovaCopy(QStringLiteral("Developer projects")) + QStringLiteral(" · ") + QString::number(m_projects.size());
}
