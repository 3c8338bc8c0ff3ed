// The records a note or a task can be linked to: the four related types and each type's items, and the
// short text that names a linked record on a card.
#pragma once

#include <QString>

#include <vector>

class AppState;

namespace crm_related {

// "lead", "client", "project", "deal" with their labels "Lead", "Client", "Project", "Deal".
struct TypeChoice {
    QString value;
    QString label;
};
[[nodiscard]] const std::vector<TypeChoice>& typeChoices();

struct Item {
    QString id;
    QString label;
};
// The records of `type` in the store's order: leads, clients and projects by name, deals as "Deal: "
// and the name of their lead; no items for any other type.
[[nodiscard]] std::vector<Item> items(const AppState& state, const QString& type);

// The related id to use: `id` when it is not empty, else the first item's id (empty without items).
[[nodiscard]] QString firstWhenEmpty(const std::vector<Item>& items, const QString& id);

}  // namespace crm_related
