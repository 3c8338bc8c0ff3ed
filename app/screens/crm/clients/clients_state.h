// The clients page's rules without widgets: search, the starred filter and order, the avatar letter,
// and the client editor's form.
#pragma once

#include "models/crm/crm_records.h"

#include <QString>

#include <optional>
#include <vector>

namespace client_list {

// Clients kept by the filter (starred only when `starredOnly`) and the trimmed, case-blind query in
// name, phone, e-mail or type; starred first, otherwise in list order.
[[nodiscard]] std::vector<Client> visible(const std::vector<Client>& clients, const QString& query,
                                          bool starredOnly);
// The first character of the trimmed name in upper case, "?" when it is empty.
[[nodiscard]] QString avatarLetter(const Client& client);
// "Unstarred" when the client is starred now, else "Starred".
[[nodiscard]] QString starToast(const Client& client);

}  // namespace client_list

// The client editor's form: five texts and the star.
class ClientEditorState {
public:
    static inline const QString kNameRequiredText = QStringLiteral("Name is required.");

    explicit ClientEditorState(std::optional<Client> existing);

    [[nodiscard]] bool editing() const { return m_existing.has_value(); }
    [[nodiscard]] QString title() const {
        return editing() ? QStringLiteral("Edit Client") : QStringLiteral("New Client");
    }

    QString name;
    QString phone;
    QString email;
    QString type = QStringLiteral("end-user");
    QString notes;
    bool starred = false;

    struct Outcome {
        std::optional<Client> client;
        QString toast;
    };
    // The record to save (a copy of the edited client keeping its id and creation time, or a new one
    // created `now`), or why not.
    [[nodiscard]] Outcome build(const crm_home::DateTime& now) const;

private:
    std::optional<Client> m_existing;
};
