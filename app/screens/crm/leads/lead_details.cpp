// The lead details and their actions.
#include "screens/crm/leads/lead_details.h"

#include "kivo/pages/clamped_text.h"
#include "locale/ui_copy.h"
#include "screens/crm/charts/crm_charts.h"
#include "screens/crm/kit/crm_dialogs.h"
#include "screens/crm/kit/crm_mutations.h"
#include "screens/crm/kit/crm_openers.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/leads/lead_contact.h"
#include "screens/crm/leads/lead_details_slots.h"
#include "screens/crm/leads/lead_widgets.h"
#include "services/crm/crm_state.h"
#include "services/crm/dashboard_metrics.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// Takes the style by value, so the theme's shared style keeps its own size and weight.
TextStyle styled(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return style;
}

// Callers pass the English text; it is put into the current language here.
QWidget* title(const QString& english) {
    const AppTheme& theme = design::theme();
    return crm_home::label(design::context().copy(english), styled(theme.text.titleSmall, 15, 800), theme.scheme.onSurface,
                           nullptr);
}

// The equal stretch factors give both buttons the same share of the row. The row has no parent
// until the caller adds it to a layout, and it takes over both buttons.
QWidget* twoButtons(QWidget* first, QWidget* second) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(first, 1);
    layout->addWidget(second, 1);
    return row;
}

}  // namespace

namespace lead_details_rules {

// The minimum budget plays no part in the test: a lead with a minimum of 500000 and nothing else
// has no line. With a blank area and 2 bedrooms the line starts "— • 2 BR". The trimmed area
// serves only to test for blank; the text shows the area as stored.
std::optional<QString> requirementsLine(const Lead& lead) {
    const QString area = lead.preferredArea.trimmed();
    if (area.isEmpty() && lead.budgetMax <= 0 && lead.bedrooms <= 0) {
        return std::nullopt;
    }
    return ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("{value1} • {value2} BR • {value3} - {value4}")),
                                {{QStringLiteral("value1"), area.isEmpty() ? QStringLiteral("—") : lead.preferredArea},
                                 {QStringLiteral("value2"), QString::number(lead.bedrooms)},
                                 {QStringLiteral("value3"), crm_home::money(lead.budgetMin)},
                                 {QStringLiteral("value4"), crm_home::money(lead.budgetMax)}});
}

// Status, priority and score are there for every lead; starred, purchased and duplicate are added
// when they apply, so the result has three to six chips. The kind tells LeadDetailsContent how to
// draw a chip, and only priority and duplicate differ from the plain pill.
std::vector<Chip> chips(const AppState& store, const Lead& lead) {
    const auto one = [](const char* english, const QString& value) {
        // The whole phrase is translated with its placeholder still in it and the value goes in
        // afterwards, so a translation can put the value where its grammar needs it.
        return ui_copy::formatZeltoUiCopy(design::context().copy(QString::fromUtf8(english)), {{QStringLiteral("value1"), value}});
    };
    std::vector<Chip> out;
    out.push_back({one("Status: {value1}", design::context().copy(crm_home::enumLabel(lead.status)))});
    out.push_back({one("Priority: {value1}", design::context().copy(crm_home::enumLabel(lead.priority))), Chip::Kind::priority});
    out.push_back({one("Score: {value1}/100", QString::number(AppState::leadScore(lead)))});
    if (lead.starred) {
        out.push_back({design::context().copy(QStringLiteral("Starred"))});
    }
    if (lead.purchased) {
        out.push_back({one("Purchased • AED {value1}", leads_ui::wholeNumber(lead.cost))});
    }
    if (const std::optional<Lead> other = store.findDuplicateLead(lead.phone, lead.email, lead.id)) {
        out.push_back({one("Duplicate: {value1}", other->name), Chip::Kind::duplicate});
    }
    return out;
}

}  // namespace lead_details_rules

namespace crm_home {

// Builds the content, wraps it in a dialog, gives the content a way to close that dialog, then
// waits until it closes. A null `context` opens nothing.
QCoro::Task<void> showLeadDetailsDialog(QWidget* context, AppState& store, Lead lead) {
    if (context == nullptr) {
        co_return;
    }
    // Copied before the lead is moved into the content, as the dialog's title still needs the
    // name.
    const QString name = lead.name;
    auto* content = new LeadDetailsContent(store, std::move(lead));
    auto* dialog = new GlassDialog(ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("Lead • {value1}")), {{QStringLiteral("value1"), name}}),
                                   content, true);
    dialog->setCloseOnOutsideTap(true);
    QPointer<GlassDialog> guard(dialog);
    // The closer holds a guarded pointer, so a late call after the dialog is gone does nothing. It
    // must be set before the dialog opens, because the buttons can be pressed from then on.
    content->setCloser([guard] {
        if (guard) {
            guard->closeWith(true);
        }
    });
    auto opened = GlassDialog::open(context, dialog);
    co_await std::move(opened);
}

}  // namespace crm_home

// Builds the view once, top to bottom, from the lead it was given. Nothing here redraws it when
// the lead changes in the store, so it goes on showing the lead as it was when opened.
LeadDetailsContent::LeadDetailsContent(AppState& store, Lead lead, QWidget* parent)
    : QWidget(parent), m_store(&store), m_lead(std::move(lead)) {
    setObjectName(QStringLiteral("crm_lead_details"));
    const AppTheme& theme = design::theme();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<LeadDetailsContent> self(this);
    AppState* storePointer = &store;
    // The button callbacks capture this copy and the guarded pointer instead of reading m_lead, so
    // they stay valid even if one runs while the view is going away.
    const Lead copy = m_lead;

    // 1. Chips.
    QList<QWidget*> chips{new TypeBadge(m_lead.type)};
    // The rule's name is spelt out in full because the local list `chips` hides it.
    for (const lead_details_rules::Chip& chip : lead_details_rules::chips(store, m_lead)) {
        switch (chip.kind) {
            case lead_details_rules::Chip::Kind::priority: {
                // Tinted with the store's priority colour.
                auto* pill = new StatusPill(chip.text, crm_priority::tone(m_lead.priority),
                                            crm_priority::glyph(m_lead.priority));
                pill->setColour(crm_home::priorityColor(m_lead.priority));
                chips.append(pill);
            } break;
            case lead_details_rules::Chip::Kind::duplicate:
                chips.append(new StatusPill(chip.text, PillTone::danger, QStringLiteral("priority_high")));
                break;
            case lead_details_rules::Chip::Kind::plain:
                chips.append(new Pill(chip.text));
                break;
        }
    }
    column->addWidget(new CrmWrap(chips, 8));

    // 2. Contact.
    column->addWidget(title(QStringLiteral("Contact")));
    column->addWidget(new LeadContactRow(m_lead));
    QList<QWidget*> contact;
    // `self` is not checked in these three callbacks: once the view is gone it turns into a null
    // context, which the launchers accept, leaving out only the failure toast.
    contact.append(new LeadActionButton(QStringLiteral("Call"), QStringLiteral("phone_in_talk"),
                                        [self, copy] { crm_home::callLead(self, copy); }));
    contact.append(new LeadActionButton(QStringLiteral("WhatsApp"), QStringLiteral("chat_bubble"),
                                        [self, copy] { crm_home::whatsappLead(self, copy); }));
    contact.append(new LeadActionButton(QStringLiteral("Email"), QStringLiteral("mail_outline"),
                                        [self, copy] { crm_home::emailLead(self, copy); }));
    column->addWidget(new CrmWrap(contact, 8));

    // 3. Requirements.
    if (const std::optional<QString> line = lead_details_rules::requirementsLine(m_lead)) {
        // The heading is added together with its line, so a lead without requirements shows
        // neither.
        column->addWidget(title(QStringLiteral("Requirements")));
        column->addWidget(new ClampedText(*line, theme.text.bodyMedium, theme.scheme.onSurface, 3));
    }

    // 4. Notes.
    column->addWidget(title(QStringLiteral("Notes")));
    // Notes that are empty or only spaces show a dash, so the heading never stands over nothing.
    auto* notes = crm_home::label(m_lead.notes.trimmed().isEmpty() ? QStringLiteral("—") : m_lead.notes,
                                  theme.text.bodyMedium, theme.scheme.onSurface, nullptr);
    notes->setWordWrap(true);
    column->addWidget(notes);

    // 5. The follow-up section, when one is installed.
    if (QWidget* section = lead_details_slots::followUpSection(store, m_lead, this)) {
        column->addWidget(section);
    }

    // 6–8. Next steps.
    auto* edit = new LeadActionButton(QStringLiteral("Edit lead"), QStringLiteral("edit_note"), [self, storePointer, copy] {
        if (self) {
            // The editor starts from `copy`, the lead as this view shows it. The view stays open
            // underneath and does not take over what the editor saves.
            leads_ui::detach(crm_home::showCrmLeadEditor(self, *storePointer, copy));
        }
    });
    // Label and icon are chosen once from the lead's present star. They need no update afterwards,
    // since a successful toggle closes the view.
    auto* star = new LeadActionButton(m_lead.starred ? QStringLiteral("Unstar") : QStringLiteral("Star"),
                                      m_lead.starred ? QStringLiteral("star") : QStringLiteral("star_border"), [self] {
                                          if (self) {
                                              self->toggleStar();
                                          }
                                      });
    column->addWidget(twoButtons(edit, star));
    auto* convert = new LeadActionButton(QStringLiteral("Convert to Client"), QStringLiteral("person_add"), [self] {
        if (self) {
            self->convertToClient();
        }
    });
    auto* deal = new LeadActionButton(QStringLiteral("Create Deal"), QStringLiteral("handshake"), [self, storePointer, copy] {
        if (self) {
            // Only the lead's id is filled in; the other fields keep the defaults of a new deal.
            Deal prefilled;
            prefilled.leadId = copy.id;
            leads_ui::detach(crm_home::openDealEditor(self, *storePointer, prefilled));
        }
    });
    column->addWidget(twoButtons(convert, deal));
    column->addWidget(new LeadActionButton(QStringLiteral("Create Follow-up Task"), QStringLiteral("add_task"),
                                           [self, storePointer, copy] {
                                               if (self) {
                                                   FollowUpTask prefilled;
                                                   // The type and the id belong together: the id alone
                                                   // would not say that the task is about a lead.
                                                   prefilled.relatedType = QStringLiteral("lead");
                                                   prefilled.relatedId = copy.id;
                                                   leads_ui::detach(crm_home::openTaskEditor(self, *storePointer, prefilled));
                                               }
                                           }));
    setAccessibleName(m_lead.name);
}

// The closer goes first; without one, the dialog around this widget is looked up and closed. With
// neither, as when the widget stands outside a dialog, nothing happens.
void LeadDetailsContent::close() {
    if (m_closer) {
        // Runs a copy because closing may destroy this widget, and m_closer with it, while the
        // function is still being called.
        const auto closer = m_closer;
        closer();
        return;
    }
    if (GlassDialog* dialog = GlassDialog::around(this)) {
        dialog->closeWith(true);
    }
}

// The success text is worked out from m_lead, the star as it was before the change. The view
// closes only when the mutation reports that it is done; otherwise it stays open so that the user
// can try again.
void LeadDetailsContent::toggleStar() {
    QPointer<LeadDetailsContent> self(this);
    QCoro::connect(crm_home::runCrmMutation(this, m_store->toggleLeadStar(m_lead), leads_ui::starSuccessText(m_lead)),
                   this, [self](bool done) {
                       if (done && self) {
                           self->close();
                       }
                   });
}

// Turns the lead into a client record through the store and then saves that record. The view stays
// open afterwards, unlike after toggleStar.
void LeadDetailsContent::convertToClient() {
    AppState* store = m_store;
    const Lead lead = m_lead;
    // The key is made per lead: id "L7" gives "convert:L7". The lambda is no coroutine itself but
    // returns saveClient's task, so its captures are read during the call and not after a
    // suspension. Adding a co_await to it would make their lifetime matter.
    auto converting = store->mutate(QStringLiteral("convert:") + lead.id, [store, lead]() -> QCoro::Task<void> {
        return store->saveClient(store->convertLeadToClient(lead));
    });
    leads_ui::runMutation(this, std::move(converting), QStringLiteral("Converted to client: ") + lead.name);
}
