// The employee profile tab's state.
#include "screens/employee/handyman_profile_state.h"

#include "kivo/pages/page_states.h"
#include "ui/presentation/design_context.h"
#include "networks/rest_apis.h"
#include "networks/rest_api_requests.h"
#include "networks/rest_apis_lookups.h"
#include "networks/failure_text.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "services/lifecycle/biometric_auth_service.h"
#include "utils/json_read.h"

#include <boost/json.hpp>

namespace {

// Fetches one user's record and turns the "data" object of the answer into an account. A missing
// or wrongly shaped "data" surfaces as an exception, which loadAccount() catches, leaving the
// account it already holds in place.
QCoro::Task<EmployeeAccount> accountOf(std::int64_t userId) {
    // The flag is cleared here only when the answer arrives. If the request throws, the line that
    // clears it is skipped, and the catch in loadAccount() does that through setBusy.
    main::appStore().setLoading(true);
    auto loading = rest_requests::getObject(QStringLiteral("user-detail?id=") + rest_requests::encoded(userId));
    const boost::json::object answer = co_await std::move(loading);
    main::appStore().setLoading(false);
    co_return EmployeeAccount::fromJson(json_read::asObject(answer.at("data"), "data"));
}

// Sends the employee's verdict on the split and gives back the server's message, empty when the
// answer carries none. Failures propagate as exceptions, which is how decideSplit() tells a
// refused request from an accepted one.
QCoro::Task<QString> decide(bool approve) {
    auto sending = approve ? rest_apis::approveEmployeeSplit() : rest_apis::rejectEmployeeSplit();
    const CommonResponseModel answer = co_await std::move(sending);
    co_return answer.message.value_or(QString());
}

QCoro::Task<QString> sendAvailabilityOf(boost::json::object body) {
    auto sending = rest_apis::updateHandymanAvailabilityApi(std::move(body));
    const BaseResponseModel answer = co_await std::move(sending);
    co_return answer.message.value_or(QString());
}

QCoro::Task<void> storeAvailability(std::int64_t value) {
    auto storing = main::appStore().setHandymanAvailability(value);
    co_await std::move(storing);
}

// May be null when no store is registered, so callers test the pointer before using it.
platform::PreferenceStore* preferences() { return platform_services::get<platform::PreferenceStore>(); }

// The fallback covers two cases: no preference store at all, and a store without a value for the
// key.
bool boolPreference(const QString& key, bool fallback) {
    const platform::PreferenceStore* store = preferences();
    return store != nullptr ? store->getBool(key).value_or(fallback) : fallback;
}

// An absent number reads as "0", so the sentences built from it never have a gap before their
// percent sign.
QString plain(const std::optional<json_read::JsonNumber>& number) {
    return number ? number->toString() : QStringLiteral("0");
}

}  // namespace

// The plan's commission percent comes from the same record as the user but is kept beside
// UserData, and is optional: readers test it or print it through plain().
EmployeeAccount EmployeeAccount::fromJson(const boost::json::object& record) {
    return EmployeeAccount{UserData::fromJson(record), json_read::tolerantNumber(record, "provider_plan_commission_percent")};
}

namespace {

// Fills in the notice only when the caller left it empty; a text supplied from outside wins.
PushSwitchState::Collaborators employeePush(PushSwitchState::Collaborators push) {
    if (push.unavailableToast.isEmpty()) {
        push.unavailableToast =
            QString::fromLatin1(HandymanProfileState::kPushUnavailable);  // English in both languages
    }
    return push;
}

}  // namespace

// m_push is built from m_collaborators.push, so m_collaborators has to be declared before m_push
// in the class: members are initialised in declaration order, whatever the order written here.
HandymanProfileState::HandymanProfileState(Collaborators collaborators)
    : m_collaborators(std::move(collaborators)), m_push(employeePush(m_collaborators.push)) {
    // Each default is installed only into an empty slot, so a caller can replace one collaborator
    // and keep the rest. From here on these are called without a null test; loadSettings and
    // changed get no default and are tested where they are used.
    auto& c = m_collaborators;
    if (!c.loadAccount) {
        c.loadAccount = [](std::int64_t id) { return accountOf(id); };
    }
    if (!c.decideSplit) {
        c.decideSplit = [](bool approve) { return decide(approve); };
    }
    if (!c.sendAvailability) {
        c.sendAvailability = [](boost::json::object body) { return sendAvailabilityOf(std::move(body)); };
    }
    if (!c.userId) {
        c.userId = [] { return static_cast<std::int64_t>(main::appStore().userId()); };
    }
    if (!c.isTester) {
        c.isTester = [] { return main::appStore().isTester(); };
    }
    if (!c.availability) {
        c.availability = [] { return static_cast<std::int64_t>(main::appStore().handymanAvailability()); };
    }
    if (!c.setAvailability) {
        // The collaborator is a plain function, so the storing task is started but not awaited:
        // callers carry on without learning when the write has finished.
        c.setAvailability = [](std::int64_t value) { [[maybe_unused]] auto storing = storeAvailability(value); };
    }
    if (!c.setBusy) {
        c.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    if (!c.toast) {
        c.toast = [](const QString& text) { page_toast::show(text); };
    }
}

HandymanProfileState::~HandymanProfileState() = default;

void HandymanProfileState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

// Settings come first, the account second. The final notify() in loadAccount() is what announces
// both, so nothing is signalled in between.
QCoro::Task<void> HandymanProfileState::load() {
    const std::weak_ptr<int> alive = m_alive;
    // A supplied loadSettings replaces the whole default block below: wallet, update preference
    // and biometrics alike.
    if (m_collaborators.loadSettings) {
        auto settling = m_collaborators.loadSettings(*this);
        co_await std::move(settling);
    } else {
        // Detached, so a slow or failing wallet request does not hold up the profile.
        rest_apis::startDetached(main::appStore().setUserWalletAmount(), "Wallet amount for the employee profile");
        m_forceUpdate = boolPreference(QStringLiteral("FORCE_UPDATE_PROVIDER_APP"), false);
        // A forced update overrides the user's own choice: AUTO_UPDATE is stored as false whenever
        // the force flag is set.
        if (m_forceUpdate && preferences() != nullptr) {
            [[maybe_unused]] const bool stored = preferences()->setBool(QStringLiteral("AUTO_UPDATE"), false);
        }
        const BiometricAvailability biometric = biometric_auth::getAvailability();
        m_biometricAvailable = biometric.isSupported && biometric.canAuthenticate;
        m_biometricLabel = biometric.label;
        const bool lock = boolPreference(QString::fromLatin1(biometric_auth::kEnabledKey), false);
        // The switch shows on only if the lock is stored and the device can still authenticate.
        // With a stored lock of true and no usable biometrics, it shows off, and the stored value
        // is then turned off as well.
        m_biometricLockEnabled = lock && m_biometricAvailable;
        if (lock && !m_biometricAvailable) {
            try {
                QCoro::Task<void> off = biometric_auth::setEnabled(false);
                co_await std::move(off);
            } catch (const std::exception&) {
                // The lock stays as stored; the next load tries again.
            }
        }
        // Turning the lock off may suspend, and the tab can be destroyed meanwhile; members must
        // not be touched after that.
        if (alive.expired()) {
            co_return;
        }
    }
    auto loading = loadAccount();
    co_await std::move(loading);
}

// Loads the account and notifies whether or not it succeeded. Also run by decideSplit() after an
// accepted verdict, to pick up the new split status.
QCoro::Task<void> HandymanProfileState::loadAccount() {
    const std::weak_ptr<int> alive = m_alive;
    std::optional<EmployeeAccount> account;
    // Copied: the tab may be gone when the request ends, and the busy flag must still be cleared.
    const std::function<void(bool)> setBusy = m_collaborators.setBusy;
    try {
        auto loading = m_collaborators.loadAccount(m_collaborators.userId());
        account = co_await std::move(loading);
    } catch (...) {
        setBusy(false);
    }
    // The weak pointer expires with this object, so everything below, which uses members, runs
    // only while it still exists.
    if (alive.expired()) {
        co_return;
    }
    // After a failure the local is empty and the previous account stays, so a failed refresh does
    // not blank the page.
    if (account) {
        m_account = std::move(account);
    }
    notify();
}

// Optimistic: the new value is stored and shown before the server answers, then put back if the
// request fails.
QCoro::Task<void> HandymanProfileState::toggleAvailability(bool on) {
    const std::weak_ptr<int> alive = m_alive;
    if (m_collaborators.isTester()) {
        m_collaborators.toast(design::context().copy("Demo user cannot be granted for this action"));
        // Nothing was stored, yet listeners are told, so that a switch already moved by the user
        // can return to the stored value.
        notify();
        co_return;
    }
    m_collaborators.setAvailability(on ? 1 : 0);
    notify();
    boost::json::object body{{"is_available", on ? 1 : 0}, {"id", m_collaborators.userId()}};
    // The collaborators outlive nothing here: copies, so that the answer is handled after the tab closed.
    auto toast = m_collaborators.toast;
    auto setAvailability = m_collaborators.setAvailability;
    try {
        auto sending = m_collaborators.sendAvailability(std::move(body));
        const QString message = co_await std::move(sending);
        toast(message);
    } catch (...) {
        const QString text = network_failure::text(std::current_exception());
        // Undoes the early write by storing the opposite: a failed switch to on (1) goes back to
        // 0. It uses the copied function, so the rollback happens even after the tab has closed.
        setAvailability(on ? 0 : 1);
        toast(text);
    }
    if (!alive.expired()) {
        notify();
    }
}

// Busy spans both the verdict and the reload that follows. Success and failure each end in a
// toast, and the exception does not reach the caller.
QCoro::Task<void> HandymanProfileState::decideSplit(bool approve) {
    const std::weak_ptr<int> alive = m_alive;
    m_collaborators.setBusy(true);
    auto toast = m_collaborators.toast;
    auto setBusy = m_collaborators.setBusy;
    bool sent = false;
    try {
        auto sending = m_collaborators.decideSplit(approve);
        const QString message = co_await std::move(sending);
        toast(message);
        sent = true;
    } catch (...) {
        toast(network_failure::text(std::current_exception()));
    }
    // Reloads only after an accepted verdict; a failed one leaves the proposal as it was, ready
    // for another try.
    if (sent && !alive.expired()) {
        auto reloading = loadAccount();
        co_await std::move(reloading);
    }
    // Called through the local copy, because this object may have gone during either wait.
    setBusy(false);
}

QCoro::Task<void> HandymanProfileState::togglePush(bool wanted) {
    const std::weak_ptr<int> alive = m_alive;
    auto toggling = m_push.toggle(wanted);
    co_await std::move(toggling);
    if (!alive.expired()) {
        notify();
    }
}

// Whole elapsed days below 365, whole years from there on, both rounded down: 364 days gives "364
// Day", 365 gives "1 Year", 800 gives "2 Year". A year is a flat 365 days, and the unit keeps its
// singular form. An unreadable date gives "0" with no unit.
QString HandymanProfileState::experienceText(const QString& createdAt, const dart::DartDateTime& now, bool arabic) {
    const std::optional<dart::DartDateTime> created = dart::DartDateTime::tryParse(createdAt.trimmed());
    if (!created) {
        return QStringLiteral("0");
    }
    const std::int64_t days =
        (now.microsecondsSinceEpoch() - created->microsecondsSinceEpoch()) / (24LL * 3600 * 1000 * 1000);
    if (days < 365) {
        return QString::number(days) + QLatin1Char(' ') + (arabic ? QStringLiteral("يوم") : QStringLiteral("Day"));
    }
    return QString::number(days / 365) + QLatin1Char(' ') + (arabic ? QStringLiteral("سنة") : QStringLiteral("Year"));
}

// Needs a loaded account, a pending status and a proposed percent together; a pending status
// without a number shows nothing.
bool HandymanProfileState::showsProposal() const {
    return m_account && m_account->user.splitStatus == QStringLiteral("pending") && m_account->user.employeeSplitPercent;
}

// With 60, 40 and 10 it reads "Your provider proposed 60% for you and 40% retained by the provider
// from the 10% plan commission." Empty before an account is loaded.
QString HandymanProfileState::proposalText() const {
    if (!m_account) {
        return QString();
    }
    return QStringLiteral("Your provider proposed ") + plain(m_account->user.employeeSplitPercent) +
           QStringLiteral("% for you and ") + plain(m_account->user.providerRetainedPercent) +
           QStringLiteral("% retained by the provider from the ") + plain(m_account->planCommissionPercent) +
           QStringLiteral("% plan commission.");
}

// An agreed employee percent takes precedence over the stored commission, whose name and value are
// then ignored. The plan line is decided separately and can accompany either form.
HandymanProfileState::CommissionLines HandymanProfileState::commissionLines(const Commission& commission,
                                                                            const std::optional<EmployeeAccount>& account,
                                                                            const QString& currencySymbol, bool arabic) {
    CommissionLines lines;
    const bool split = account && account->user.employeeSplitPercent;
    if (split) {
        lines.typeValue = design::context().copy("Employee agreement");
        lines.commissionValue = account->user.employeeSplitPercent->toString() + QLatin1Char('%');
    } else {
        lines.typeValue = commission.name.value_or(QString());
        const QString value = commission.commission ? commission.commission->toString() : QStringLiteral("0");
        // A value of 15 becomes "15%" for the percent type; for other types 20 with the symbol "$"
        // becomes "$20", followed by the suffix in brackets.
        if (commission.type == QStringLiteral("percent")) {  // the shared percent-type rule
            lines.commissionValue = value + QLatin1Char('%');
        } else {
            lines.commissionValue = currencySymbol + value;
            lines.suffix = QStringLiteral(" (") + (arabic ? QStringLiteral("فيلا") : QStringLiteral("Villa")) + QLatin1Char(')');
        }
    }
    if (account && account->planCommissionPercent) {
        lines.planLine = QStringLiteral("Provider plan ") + account->planCommissionPercent->toString() +
                         QStringLiteral("% | Provider keeps ") + plain(account->user.providerRetainedPercent) +
                         QLatin1Char('%');
    }
    return lines;
}

// Blank, malformed or non-object text gives no commission instead of an exception, so callers
// handle a single empty case.
std::optional<Commission> HandymanProfileState::storedCommission(const QString& text) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        return Commission::fromJson(json_read::asObject(json_read::parse(text.toUtf8())));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
