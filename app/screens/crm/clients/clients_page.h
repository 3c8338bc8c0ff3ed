// The CRM's clients page: search, "Starred only", "Add", and a card per client with its star button
// and a menu to edit or delete it.
#pragma once

#include "models/crm/crm_records.h"

#include <QWidget>

class AppState;
class CrmSearchField;
class QVBoxLayout;

class ClientCard final : public QWidget {
    Q_OBJECT
public:
    ClientCard(const Client& client, AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] const Client& client() const { return m_client; }
    // The star button: flips the star through the store ("Starred" / "Unstarred").
    void toggleStar();
    void edit();
    // The menu's "Delete": asks, then deletes the client through the store.
    void deleteClient();

private:
    Client m_client;
    AppState& m_state;
};

class ClientsPage final : public QWidget {
    Q_OBJECT
public:
    explicit ClientsPage(AppState& state, QWidget* parent = nullptr);
    [[nodiscard]] const QString& query() const { return m_query; }
    [[nodiscard]] bool starredOnly() const { return m_starredOnly; }
    void setQuery(const QString& query);
    void setStarredOnly(bool starredOnly);

private:
    void rebuildList();
    AppState& m_state;
    QString m_query;
    bool m_starredOnly = false;
    QVBoxLayout* m_list = nullptr;
    QWidget* m_starChip = nullptr;
};
