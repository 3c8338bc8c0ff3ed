// The installed CRM record dialogs, or the honest notice when one is not part of this version yet.
#include "screens/crm/kit/crm_openers.h"

#include "screens/workspace/feature_unavailable_page.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

namespace crm_openers {

// One shared holder, created on the first call. The functions below read it at each opening, so a
// newly installed opener takes effect from the next one.
Openers& set() {
    static Openers holder;
    return holder;
}

}  // namespace crm_openers

namespace {

void notAvailable(const char* name) {
    common::showAppToast(FeatureUnavailablePage::messageFor(design::context().copy(QString::fromUtf8(name))));
}

// The arguments are taken by value so they live in the coroutine's frame while the dialog is open,
// after the calling function has returned. AppState is passed through std::ref so that it is not
// copied. The name must outlast the call too; the callers pass literals.
template <class Opener, class... Args>
QCoro::Task<void> run(const Opener& opener, const char* name, Args... args) {
    if (!opener) {
        notAvailable(name);
        co_return;
    }
    const Opener copy = opener;  // the installed opener may be replaced while it runs
    auto opened = copy(std::move(args)...);
    co_await std::move(opened);
}

}  // namespace

namespace crm_home {

// Not a coroutine itself: it hands on the task of run(), which owns the moved lead.
QCoro::Task<void> openLeadDetails(QWidget* context, AppState& state, Lead lead) {
    return run(crm_openers::set().openLeadDetails, "Lead details", context, std::ref(state), std::move(lead));
}
QCoro::Task<void> showCrmLeadEditor(QWidget* context, AppState& state, std::optional<Lead> lead) {
    // The title and the move are arguments of the same call, in no fixed order. That is harmless:
    // a moved-from optional still holds a value, so the test gives the same title either way.
    return run(crm_openers::set().showLeadEditor, lead ? "Edit Lead" : "New Lead", context, std::ref(state),
               std::move(lead));
}
QCoro::Task<void> openClientEditor(QWidget* context, AppState& state, std::optional<Client> client) {
    return run(crm_openers::set().openClientEditor, client ? "Edit Client" : "New Client", context,
               std::ref(state), std::move(client));
}
QCoro::Task<void> openProjectEditor(QWidget* context, AppState& state, std::optional<Project> project) {
    return run(crm_openers::set().openProjectEditor, project ? "Edit Project" : "New Project", context,
               std::ref(state), std::move(project));
}
QCoro::Task<void> openDealEditor(QWidget* context, AppState& state, std::optional<Deal> deal) {
    return run(crm_openers::set().openDealEditor, deal ? "Edit Deal" : "New Deal", context, std::ref(state),
               std::move(deal));
}
QCoro::Task<void> openTaskEditor(QWidget* context, AppState& state, std::optional<FollowUpTask> task) {
    return run(crm_openers::set().openTaskEditor, task ? "Edit Task" : "New Task", context, std::ref(state),
               std::move(task));
}

}  // namespace crm_home
