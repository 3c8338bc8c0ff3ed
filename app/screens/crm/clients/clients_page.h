// The CRM's clients page: search, "Starred only", "Add", and the clients as cards of a virtual list, each
// with its round avatar, its star and a menu of "Edit" and "Delete". The page follows the store itself: a change reaches
// the list as the rows that changed.
#pragma once

#include "kivo/pages/virtual_list.h"
#include "models/crm/crm_records.h"

#include <QWidget>

class AppState;
class CrmEmptyState;

namespace client_cards {
inline const QString kStar = QStringLiteral("star");
inline const QString kEdit = QStringLiteral("edit");
inline const QString kDelete = QStringLiteral("delete");
inline const QString kMenu = QStringLiteral("menu");

// The client's card: the round avatar (the name's first letter, "?" when blank), the name with the star
// (in the tertiary colour when starred), phone and e-mail, the type (through the copy table) and
// "Created:" pills, the notes, and the menu button ("More").
[[nodiscard]] VirtualCard card(const Client& client);
}  // namespace client_cards

class ClientsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ClientsPage(AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] bool starredOnly() const { return m_starredOnly; }
    void setQuery(const QString& query);
    void setStarredOnly(bool starredOnly);
    [[nodiscard]] VirtualList* list() const { return m_list; }

private:
    void refresh();
    // What a tap on a card's button or menu item does: flips the star, opens the menu (under `at`, global),
    // opens the editor, or asks and deletes.
    void runAction(const QString& id, const QString& actionId, const QRect& at = {});
    AppState& m_state;
    QString m_query;
    bool m_starredOnly = false;
    VirtualList* m_list = nullptr;
    CrmEmptyState* m_empty = nullptr;
    QWidget* m_starChip = nullptr;
};
