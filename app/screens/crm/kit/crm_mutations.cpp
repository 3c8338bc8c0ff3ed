// Running a keyed change of the CRM store from a page, and the editors' save step.
#include "screens/crm/kit/crm_mutations.h"

#include <QPointer>
#include <QTimer>

#include "services/crm/crm_state.h"
#include "utils/toast_rules.h"

#include <QPointer>
#include <QWidget>

namespace crm_home {

// Outcomes are first recorded as done, warning or failed, then reported after the wait, so an
// exception from the action does not reach the caller.
QCoro::Task<bool> runCrmMutation(QWidget* context, QCoro::Task<bool> action, QString successText) {
    // The widget may be deleted during the wait; the QPointer then reads null and the toasts are
    // skipped, while the result is still returned.
    const QPointer<QWidget> alive(context);
    bool done = false;
    std::optional<QString> warning;
    bool failed = false;
    try {
        done = co_await std::move(action);
    } catch (const CrmSaveWarning& saved) {
        warning = saved.message();
    } catch (...) {
        failed = true;
    }
    if (warning) {
        if (alive) {
            common::showAppToast(*warning);
        }
        co_return true;
    }
    if (failed) {
        if (alive) {
            common::showAppToast(kChangeFailedText);
        }
        co_return false;
    }
    if (done && alive) {
        common::showAppToast(successText);
    }
    co_return done;
}

}  // namespace crm_home

QCoro::Task<void> CrmEditorSubmission::submitEditor(QWidget* editor, std::function<QCoro::Task<void>()> save,
                                                    std::function<void()> closeDialog) {
    // A second submission while one is running returns without calling save. The flag is set
    // before the first wait, which is what makes this hold.
    if (m_saving) {
        co_return;
    }
    const QPointer<QWidget> alive(editor);
    m_saving = true;
    savingChanged();
    std::optional<QString> warning;
    bool failed = false;
    try {
        auto running = save();
        co_await std::move(running);
    } catch (const CrmSaveWarning& saved) {
        warning = saved.message();
    } catch (...) {
        failed = true;
    }
    // This must come before any use of a member, savingChanged() included.
    if (!alive) {
        co_return;  // the editor (and this state with it) is gone
    }
    if (warning) {
        common::showAppToast(*warning);
        if (closeDialog) {
            closeDialog();
        }
    } else if (failed) {
        common::showAppToast(crm_home::kSaveFailedText);
    }
    // Asked again because closeDialog() may have deleted the editor.
    if (alive) {
        m_saving = false;
        savingChanged();
    }
}

void crm_home::followStore(QWidget* page, AppState& state, std::function<void()> refresh) {
    auto* timer = new QTimer(page);
    timer->setSingleShot(true);
    // Starting a pending timer again only restarts it, so three changes in one turn give one
    // refresh.
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, page, std::move(refresh));
    QPointer<QTimer> guard(timer);
    const int listener = state.addListener([guard] {
        if (guard) {
            guard->start();
        }
    });
    // The page may outlive the state, so the token is read before the state reference is touched.
    QObject::connect(page, &QObject::destroyed, [&state, listener, alive = state.lifeToken()] {
        if (*alive) {
            state.removeListener(listener);
        }
    });
}
