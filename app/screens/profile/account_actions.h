// The Danger Zone's two actions: permanent deletion of the signed-in account (after a confirmation),
// followed by the local sign-out; and sign-out behind the logout dialog.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace account_actions {

// Which page asks: the profile page removes the hosted records only when a hosted uid is known; the
// employee tab always tries.
enum class Variant { providerPage, employeeTab };

struct DeletionTexts {
    QString title;
    QString cancel;
    QString confirm;
};
// In the current language.
[[nodiscard]] DeletionTexts deletionTexts();

enum class DeletionOutcome { cancelled, demoAccount, deleted, failed };

// `confirm` shows the confirmation and answers whether "Delete" was chosen. On "Delete": the demo
// account gets its toast; else the busy flag is set, "delete-account" is sent, and on success the hosted
// records go (failures logged), the session is cleared, the answer's message is shown (nothing when it
// is empty) and the sign-in screen becomes the only page. A failed request shows the error's text and
// leaves the user signed in.
[[nodiscard]] QCoro::Task<DeletionOutcome> deleteAccount(std::function<QCoro::Task<bool>()> confirm,
                                                         Variant variant = Variant::providerPage);

// The hosted authentication user: deleted when the hosted runtime runs and a user is signed in to it;
// this platform's hosted authentication offers no deletion, so that is logged. Never fails.
[[nodiscard]] QCoro::Task<void> deleteHostedUser();

}  // namespace account_actions
