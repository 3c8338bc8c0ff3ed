// The activity page's rules without widgets: the timeline's order, what each entry's chips and badge
// say, and the add-note dialog's form.
#pragma once

#include "models/crm/crm_records.h"
#include "screens/crm/activity/related_items.h"

#include <QString>

#include <optional>
#include <vector>

class AppState;

namespace crm_activity {

// A copy of the list, newest `at` first (equal times keep the list's order).
[[nodiscard]] std::vector<Activity> newestFirst(const std::vector<Activity>& activities);
// "Lead: <name>", "Client: <name>", "Project: <name>" ("Unknown" for a missing record), "Deal", or
// empty (no chip) for any other related type.
[[nodiscard]] QString relatedLabel(const AppState& state, const Activity& activity);
// The badge's icon of the type.
[[nodiscard]] QString typeIcon(ActivityType type);
// The message as shown: a system entry through the Arabic dynamic copy when `arabic`, other types as
// written.
[[nodiscard]] QString shownMessage(const Activity& activity, bool arabic);

}  // namespace crm_activity

// The add-note dialog's form: the note, the related type ("lead" first) and the related id.
class AddNoteState {
public:
    static inline const QString kEmptyNoteText = QStringLiteral("Write a note.");

    explicit AddNoteState(const AppState& state);

    [[nodiscard]] const QString& relatedType() const { return m_relatedType; }
    [[nodiscard]] const QString& relatedId() const { return m_relatedId; }
    [[nodiscard]] const QString& text() const { return m_text; }
    // The items of the related type; taking them fills an empty related id with the first item's id.
    [[nodiscard]] std::vector<crm_related::Item> items();

    // Sets the type and empties the id, so the next items() picks the first record of the new type.
    void chooseType(const QString& type);
    void chooseItem(const QString& id) { m_relatedId = id; }
    void setText(const QString& text) { m_text = text; }

    // The trimmed note, or nothing when it is blank (the caller toasts kEmptyNoteText).
    [[nodiscard]] std::optional<QString> note() const;

private:
    const AppState& m_state;
    QString m_relatedType = QStringLiteral("lead");
    QString m_relatedId;
    QString m_text;
};
