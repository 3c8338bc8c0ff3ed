/*
 * Offers the record types something can be linked to and builds the id and label pairs of one type
 * from the store. The values in typeChoices() are the strings items() compares with, so a new type
 * needs an entry in both.
 */
#include "screens/crm/activity/related_items.h"

#include "services/crm/crm_state.h"

namespace crm_related {

const std::vector<TypeChoice>& typeChoices() {
    static const std::vector<TypeChoice> choices{{QStringLiteral("lead"), QStringLiteral("Lead")},
                                                 {QStringLiteral("client"), QStringLiteral("Client")},
                                                 {QStringLiteral("project"), QStringLiteral("Project")},
                                                 {QStringLiteral("deal"), QStringLiteral("Deal")}};
    return choices;
}

std::vector<Item> items(const AppState& state, const QString& type) {
    std::vector<Item> out;
    if (type == u"lead") {
        for (const Lead& lead : state.leads()) {
            out.push_back({lead.id, lead.name});
        }
    } else if (type == u"client") {
        for (const Client& client : state.clients()) {
            out.push_back({client.id, client.name});
        }
    } else if (type == u"project") {
        for (const Project& project : state.projects()) {
            out.push_back({project.id, project.name});
        }
    } else if (type == u"deal") {
        for (const Deal& deal : state.deals()) {
            // The label comes from the deal's lead, so two deals of one lead read the same and
            // differ only in their id.
            out.push_back({deal.id, QStringLiteral("Deal: ") + state.nameOfLead(deal.leadId)});
        }
    }
    return out;
}

QString firstWhenEmpty(const std::vector<Item>& items, const QString& id) {
    // A set id is returned without being looked up in the list; with no id and no items the result
    // is the empty id.
    if (!id.isEmpty() || items.empty()) {
        return id;
    }
    return items.front().id;
}

}  // namespace crm_related
