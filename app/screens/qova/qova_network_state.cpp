/*
 * Keeps the loaded members and derives from them what the page shows. load() empties the results,
 * emits changed and starts run(), which stores the answer or the failure and ends in refilter();
 * the setters end there too when a value differs. The matches are pointers into m_index, so
 * whoever replaces the index has to drop or rebuild them before they are read again. The
 * generation number ties each answer to the load that asked for it.
 */
#include "screens/qova/qova_network_state.h"

#include "screens/qova/qova_copy.h"

#include <QSet>

#include <algorithm>

using qova_copy::qovaCopy;

QovaNetworkState::QovaNetworkState(QovaDirectoryApi api, QObject* parent) : QObject(parent), m_api(std::move(api)) {}

QovaNetworkState::~QovaNetworkState() {
    ++m_generation;
}

void QovaNetworkState::load() {
    // With two loads in a row the first answer carries 1 while the counter stands at 2, so it is
    // dropped.
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_failed = false;
    // Cleared along with the index, whose members these pointers refer to. The query and filters
    // stay as they are across a reload.
    m_matches.clear();
    m_index = {};
    Q_EMIT changed();
    (void)run(QPointer<QovaNetworkState>(this), generation, m_api);
}

// Static, with its arguments by value: they live in the coroutine and stay valid while it waits,
// even if the state is deleted.
QCoro::Task<void> QovaNetworkState::run(QPointer<QovaNetworkState> self, quint64 generation, QovaDirectoryApi api) {
    try {
        std::vector<QovaMember> members = co_await api.members();
        // The pointer is tested first, since reading the generation needs a living object.
        if (!self || self->m_generation != generation) {
            co_return;
        }
        // Shown in folded-name order whatever the server's: sorted once here, not at every keystroke.
        self->m_index = QovaMemberIndex(std::move(members));
        self->m_loading = false;
        const auto& loaded = self->m_index.members();
        // A filter whose value is no longer loaded would hide every member, so it is reset. The
        // field is cleared directly, as refilter() follows below.
        if (std::none_of(loaded.begin(), loaded.end(),
                         [&](const QovaMember& member) { return member.developer == self->m_developer; })) {
            self->m_developer.clear();
        }
        if (std::none_of(loaded.begin(), loaded.end(),
                         [&](const QovaMember& member) { return member.languages.contains(self->m_language); })) {
            self->m_language.clear();
        }
    } catch (...) {
        if (!self || self->m_generation != generation) {
            co_return;
        }
        self->m_failed = true;
        self->m_loading = false;
    }
    self->refilter();
}

void QovaNetworkState::refilter() {
    m_matches = m_index.filter(m_developer, m_language, m_query, m_videoOnly);
    Q_EMIT changed();
}

// Resets the fields directly, so one filter pass and one signal cover all four.
void QovaNetworkState::clear() {
    m_query.clear();
    m_developer.clear();
    m_language.clear();
    m_videoOnly = false;
    refilter();
}

// An equal text ends here, so writing the query back into the field starts no new round.
void QovaNetworkState::setQuery(const QString& query) {
    if (query != m_query) {
        m_query = query;
        refilter();
    }
}

void QovaNetworkState::setDeveloper(const QString& developer) {
    if (developer != m_developer) {
        m_developer = developer;
        refilter();
    }
}

void QovaNetworkState::setLanguage(const QString& language) {
    if (language != m_language) {
        m_language = language;
        refilter();
    }
}

void QovaNetworkState::setVideoOnly(bool on) {
    if (on != m_videoOnly) {
        m_videoOnly = on;
        refilter();
    }
}

// The order matters: while loading or after a failure the members are empty too. With 180 loaded
// and none matching, the result is noMatches.
QovaNetworkState::Area QovaNetworkState::area() const {
    if (m_loading) {
        return Area::loading;
    }
    if (m_failed) {
        return Area::failed;
    }
    if (m_matches.empty()) {
        return m_index.members().empty() ? Area::noMembers : Area::noMatches;
    }
    return Area::grid;
}

namespace {

// Adding the selection keeps it in the list during a reload, when no members are there to supply
// it.
QStringList sortedOptions(QSet<QString> values, const QString& selected) {
    if (!selected.isEmpty()) {
        values.insert(selected);
    }
    QStringList out(values.begin(), values.end());
    std::sort(out.begin(), out.end());  // by character code
    return out;
}

}  // namespace

QStringList QovaNetworkState::developerOptions() const {
    QSet<QString> values;
    for (const QovaMember& member : m_index.members()) {
        values.insert(member.developer);
    }
    return sortedOptions(std::move(values), m_developer);
}

QStringList QovaNetworkState::languageOptions() const {
    QSet<QString> values;
    for (const QovaMember& member : m_index.members()) {
        for (const QString& language : member.languages) {
            values.insert(language);
        }
    }
    return sortedOptions(std::move(values), m_language);
}

bool QovaNetworkState::filtered() const {
    return !m_query.isEmpty() || !m_developer.isEmpty() || !m_language.isEmpty() || m_videoOnly;
}

// The developers are counted over all loaded members, not over the matches.
QString QovaNetworkState::countLine() const {
    return QStringList{qovaCopy(QStringLiteral("Showing")), QString::number(m_matches.size()), qovaCopy(QStringLiteral("of")),
                       QString::number(m_index.members().size()), qovaCopy(QStringLiteral("managers"))}
               .join(u' ') +
           QStringLiteral(" · ") + QString::number(developerOptions().size()) + u' ' + qovaCopy(QStringLiteral("developers"));
}

// The pointer is valid until the next load() replaces the index.
const QovaMember* QovaNetworkState::member(const QString& zeltoId) const {
    for (const QovaMember& member : m_index.members()) {
        if (member.zeltoId == zeltoId) {
            return &member;
        }
    }
    return nullptr;
}

int QovaNetworkState::columns(int width) {
    return width >= 1100 ? 3 : width >= 760 ? 2 : 1;
}

// Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, and 0 cells give 0.
int QovaNetworkState::rows(int count, int columns) {
    return columns <= 0 ? 0 : (count + columns - 1) / columns;
}
