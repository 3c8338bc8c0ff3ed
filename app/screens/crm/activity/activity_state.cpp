/*
 * Turns logged activities into what a timeline card shows and keeps the choices of the note form.
 * The crm_activity functions only read the activity and the store and return new values.
 * AddNoteState keeps a reference to the store, which must outlive it. In the form, chooseType()
 * empties the related id and items() fills it again, so items() has to run between a type change
 * and a read of relatedId().
 */
#include "screens/crm/activity/activity_state.h"

#include "locale/ui_copy.h"
#include "services/crm/crm_state.h"

#include <algorithm>

namespace crm_activity {

std::vector<Activity> newestFirst(const std::vector<Activity>& activities) {
    std::vector<Activity> sorted = activities;
    // The comparison is strict, so equal times count as ties and the stable sort keeps them in
    // list order: A at 9:00, B at 10:00, C at 9:00 come out as B, A, C.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Activity& a, const Activity& b) { return a.at.isAfter(b.at); });
    return sorted;
}

QString relatedLabel(const AppState& state, const Activity& activity) {
    const QString& type = activity.relatedType;
    if (type == u"lead") {
        return QStringLiteral("Lead: ") + state.nameOfLead(activity.relatedId);
    }
    if (type == u"client") {
        return QStringLiteral("Client: ") + state.nameOfClient(activity.relatedId);
    }
    if (type == u"project") {
        return QStringLiteral("Project: ") + state.nameOfProject(activity.relatedId);
    }
    if (type == u"deal") {
        return QStringLiteral("Deal");
    }
    return {};
}

QString typeIcon(ActivityType type) {
    switch (type) {
        case ActivityType::note:
            return QStringLiteral("sticky_note_2");
        case ActivityType::call:
            return QStringLiteral("phone_in_talk");
        case ActivityType::email:
            return QStringLiteral("mail_outline");
        case ActivityType::meeting:
            return QStringLiteral("event_available");
        case ActivityType::whatsapp:
            return QStringLiteral("chat_bubble");
        case ActivityType::system:
            return QStringLiteral("bolt");
    }
    return QStringLiteral("bolt");
}

QString shownMessage(const Activity& activity, bool arabic) {
    if (arabic && activity.type == ActivityType::system) {
        return ui_copy::zeltoArabicDynamicCopy(activity.message);
    }
    return activity.message;
}

}  // namespace crm_activity

AddNoteState::AddNoteState(const AppState& state) : m_state(state) {
    // The form starts on "lead", so the first lead is preselected; without leads the id stays
    // empty until items() finds a record.
    if (!state.leads().empty()) {
        m_relatedId = state.leads().front().id;
    }
}

std::vector<crm_related::Item> AddNoteState::items() {
    std::vector<crm_related::Item> list = crm_related::items(m_state, m_relatedType);
    m_relatedId = crm_related::firstWhenEmpty(list, m_relatedId);
    return list;
}

void AddNoteState::chooseType(const QString& type) {
    m_relatedType = type;
    m_relatedId.clear();
}

std::optional<QString> AddNoteState::note() const {
    const QString trimmed = m_text.trimmed();
    // Spaces and line breaks alone count as blank, while "  Call back " gives "Call back"; m_text
    // itself keeps what was typed.
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}
