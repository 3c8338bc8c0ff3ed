/*
 * Filters and orders the clients for the list, and turns the editor's form into a record. The list
 * functions work on copies and leave the store's clients untouched. The form is filled once from
 * the edited client, changed by the editor's fields and read by build, which can be called
 * repeatedly.
 */
#include "screens/crm/clients/clients_state.h"

#include <algorithm>

namespace client_list {

std::vector<Client> visible(const std::vector<Client>& clients, const QString& query, bool starredOnly) {
    const QString needle = query.trimmed().toLower();
    std::vector<Client> out;
    for (const Client& client : clients) {
        if (starredOnly && !client.starred) {
            continue;
        }
        // An empty needle skips the text test, so a query of blanks keeps everyone.
        if (!needle.isEmpty() && !client.name.toLower().contains(needle) &&
            !client.phone.toLower().contains(needle) && !client.email.toLower().contains(needle) &&
            !client.type.toLower().contains(needle)) {
            continue;
        }
        out.push_back(client);
    }
    // Stability keeps the list order within both groups: A, B starred, C, D starred becomes B, D,
    // A, C.
    std::stable_sort(out.begin(), out.end(),
                     [](const Client& a, const Client& b) { return a.starred && !b.starred; });
    return out;
}

QString avatarLetter(const Client& client) {
    const QString trimmed = client.name.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("?");
    }
    // A whole character, also outside the basic plane.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    // A letter stored as a surrogate pair takes two QChars; cutting after one would leave half a
    // character.
    return trimmed.left(length).toUpper();
}

QString starToast(const Client& client) {
    return client.starred ? QStringLiteral("Unstarred") : QStringLiteral("Starred");
}

}  // namespace client_list

ClientEditorState::ClientEditorState(std::optional<Client> existing) : m_existing(std::move(existing)) {
    if (m_existing) {
        name = m_existing->name;
        phone = m_existing->phone;
        email = m_existing->email;
        type = m_existing->type;
        notes = m_existing->notes;
        starred = m_existing->starred;
    }
}

ClientEditorState::Outcome ClientEditorState::build(const crm_home::DateTime& now) const {
    Outcome outcome;
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty()) {
        outcome.toast = kNameRequiredText;
        return outcome;
    }
    Client client;
    if (m_existing) {
        // Starting from the whole edited record keeps the values the form has no field for; the
        // form's own fields are then written over it.
        client = Client::fromJson(m_existing->toJson());
    } else {
        client.createdAt = now;
    }
    client.name = trimmedName;
    client.phone = phone.trimmed();
    client.email = email.trimmed();
    const QString trimmedType = type.trimmed();
    // A type cleared by the user falls back to the default, also when editing.
    client.type = trimmedType.isEmpty() ? QStringLiteral("end-user") : trimmedType;
    client.notes = notes.trimmed();
    client.starred = starred;
    outcome.client = std::move(client);
    return outcome;
}
