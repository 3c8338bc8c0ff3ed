// How other features open the deal pages: the agent-prefilled wizard (the AI agent), the employee
// workspace's add-deal, a deal record by id (notifications) and a record's gallery.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <functional>
#include <optional>

class DealWizardPage;

namespace deal_wizard_openers {

inline constexpr QLatin1String kAddDealModuleKey{"workspace.addDeal"};

// The keys the agent-prefilled wizard reads from a draft.
[[nodiscard]] const QStringList& draftKeys();
// The draft reduced to those keys with text, number or true/false values; an empty map when the
// draft is not a map.
[[nodiscard]] boost::json::object safeDraft(const boost::json::value& draft);

// Whether the agent-prefilled wizard's save may go on: the signed-in user may use the team feature
// "deals", the module control "workspace.addDeal" lets the module open (a hidden module refuses
// without a word; a locked one or one in maintenance shows its blocked sheet), and the page is still
// shown.
[[nodiscard]] QCoro::Task<bool> mayProceed(QPointer<QWidget> page);

// Pushes the agent-prefilled wizard with `draft` (reduced by safeDraft) behind the workspace module
// boundary "workspace.addDeal". The AI agent calls it for an action that records a deal.
void openAgentDraft(QWidget* from, const boost::json::value& draft);

// The employee workspace's add-deal: only with the "deals" team permission and the module control's
// leave; pushes the wizard and completes when it has closed: true when a deal record was saved in it.
[[nodiscard]] QCoro::Task<bool> openForEmployee(QWidget* from);

// The deal case page for an id, for wizards opened without their own opener (installed by the deal
// case feature; until then a notice that the page is not available yet).
void setDealCaseOpener(std::function<void(qint64 bookingId)> opener);
void openDealCase(qint64 bookingId);

// Pushes the deal record detail page for `serviceId`; its Edit opens the wizard on the record and the
// page reloads after a save there.
void openDealRecord(QWidget* from, qint64 serviceId);

// Pushes the gallery page of a record's images.
void openGallery(QWidget* from, const QStringList& images, const QString& recordName);

}  // namespace deal_wizard_openers
