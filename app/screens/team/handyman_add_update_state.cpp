// The employee editor's state.
#include "screens/team/handyman_add_update_state.h"

#include "kivo/pages/page_states.h"
#include "locale/contact_addresses.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_lookups.h"
#include "networks/rest_apis_registration.h"
#include "networks/failure_text.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"

#include <QRegularExpression>

#include <boost/json.hpp>

#include <cmath>

namespace {

// Treats a missing value, an empty one and the literal text "null" alike, so a record holding
// "null" opens as a blank input instead of showing that word.
QString cleaned(const std::optional<QString>& text) {
    if (!text || text->isEmpty() || *text == QLatin1String("null")) {
        return QString();
    }
    return *text;
}

// The enumerator's numeric value is the slot in m_texts, so renumbering Field moves every stored
// text along with it.
int index(HandymanAddUpdateScreenState::Field field) {
    return static_cast<int>(field);
}

QString required(const QString& languageCode) {
    return languageCode == QLatin1String("ar") ? QStringLiteral("هذا الحقل مطلوب")
                                               : QStringLiteral("This field is required");
}

std::optional<double> parseNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Default zone loader. A null result from the request becomes an empty list, so loadZones() never
// has to deal with a pointer.
QCoro::Task<std::vector<ZoneResponse>> zonesOf(std::int64_t ownerId) {
    auto list = std::make_shared<std::vector<ZoneResponse>>();
    auto loading = rest_apis::getZoneWithPagination(ownerId, list);
    const std::shared_ptr<std::vector<ZoneResponse>> zones = co_await std::move(loading);
    co_return zones ? *zones : std::vector<ZoneResponse>{};
}

// Default type loader. It asks for the "handyman" types of one owner; an answer without data gives
// an empty list, not a failure.
QCoro::Task<std::vector<UserTypeData>> typesOf(std::int64_t ownerId) {
    auto loading = rest_apis::getCommissionType(QStringLiteral("handyman"), ownerId);
    const UserTypeResponse answer = co_await std::move(loading);
    std::vector<UserTypeData> types;
    if (answer.data) {
        types.assign(answer.data->begin(), answer.data->end());
    }
    co_return types;
}

// Takes the fields by value so that the coroutine frame owns them while the request is pending. An
// answer without a message returns an empty string, which save() takes as nothing to show.
QCoro::Task<QString> registerWith(boost::json::object fields) {
    auto sending = rest_apis::registerUser(std::move(fields));
    const RegisterResponse answer = co_await std::move(sending);
    co_return answer.message.value_or(QString());
}

QCoro::Task<QString> updateWith(boost::json::object fields) {
    auto sending = rest_apis::updateProfile(std::move(fields));
    const CommonResponseModel answer = co_await std::move(sending);
    co_return answer.message.value_or(QString());
}

}  // namespace

// Fills each empty collaborator used without a check with a session or network default, then
// copies the record into the editable texts. `changed`, `saved` and `close` get no default here,
// so their callers test them before the call. The session defaults read the store at call time,
// not now, so a later change of user type or permission is seen.
HandymanAddUpdateScreenState::HandymanAddUpdateScreenState(std::optional<UserData> record, Collaborators collaborators)
    : m_record(std::move(record)), m_collaborators(std::move(collaborators)) {
    auto& c = m_collaborators;
    if (!c.loadZones) {
        c.loadZones = [](std::int64_t owner) { return zonesOf(owner); };
    }
    if (!c.loadCommissionTypes) {
        c.loadCommissionTypes = [](std::int64_t owner) { return typesOf(owner); };
    }
    if (!c.registerEmployee) {
        c.registerEmployee = [](boost::json::object fields) { return registerWith(std::move(fields)); };
    }
    if (!c.updateEmployee) {
        c.updateEmployee = [](boost::json::object fields) { return updateWith(std::move(fields)); };
    }
    if (!c.toast) {
        c.toast = [](const QString& text) { page_toast::show(text); };
    }
    if (!c.userType) {
        c.userType = [] { return main::appStore().userType(); };
    }
    if (!c.userId) {
        c.userId = [] { return static_cast<std::int64_t>(main::appStore().userId()); };
    }
    if (!c.providerId) {
        c.providerId = [] { return static_cast<std::int64_t>(main::appStore().providerId()); };
    }
    if (!c.handymanEdit) {
        c.handymanEdit = [] { return main::rolesAndPermissionStore().handymanEdit(); };
    }
    if (!c.setBusy) {
        c.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    if (!c.isBusy) {
        c.isBusy = [] { return main::appStore().isLoading(); };
    }

    if (m_record) {
        const UserData& user = *m_record;
        m_texts[index(Field::firstName)] = cleaned(user.firstName);
        m_texts[index(Field::lastName)] = cleaned(user.lastName);
        m_texts[index(Field::email)] = cleaned(user.email);
        m_texts[index(Field::username)] = cleaned(user.username);
        m_texts[index(Field::designation)] = cleaned(user.designation);
        const QString contact = cleaned(user.contactNumber);
        // A stored number is split at the dash into calling code and local part: "971-501234567"
        // gives the code "971" and the text "501234567".
        if (contact.contains(QLatin1Char('-'))) {
            m_texts[index(Field::mobile)] = contact.mid(contact.lastIndexOf(QLatin1Char('-')) + 1);
            m_callingCode = contact.left(contact.indexOf(QLatin1Char('-')));
        } else {
            // No calling code of its own: the default country's stays and the number shows as stored.
            m_texts[index(Field::mobile)] = contact;
        }
        m_zoneId = user.handymanZoneId;
        // 0 stands in for a record without a type. loadCommissionTypes() later compares this id
        // with the loaded types.
        m_recordTypeId = user.handymantypeId.value_or(0);
        // Anything but "manager", in whatever letter case, becomes "member", including a missing
        // role. The role must be settled before the permissions are read below, since fromJson()
        // takes it as an argument.
        m_role = user.teamRole && user.teamRole->toLower() == QLatin1String("manager") ? QStringLiteral("manager")
                                                                                       : QStringLiteral("member");
        m_permissions = TeamPermissionKeys::fromJson(boost::json::value(user.teamPermissions.toJson()), m_role);
        if (user.employeeSplitPercent) {
            m_texts[index(Field::split)] = user.employeeSplitPercent->toString();
            // A whole percent stored as a real is rewritten without its fraction, so 40.0 is shown
            // as "40". A value such as 37.5 keeps its own text.
            if (user.employeeSplitPercent->isReal() &&
                user.employeeSplitPercent->toDouble() == std::floor(user.employeeSplitPercent->toDouble())) {
                m_texts[index(Field::split)] = QString::number(user.employeeSplitPercent->toInt64());
            }
        }
        // The plan's commission percent caps the employee's split; without one the cap is 100.
        m_ceiling = m_collaborators.planCommissionPercent.value_or(100.0);
    }
}

HandymanAddUpdateScreenState::~HandymanAddUpdateScreenState() = default;

void HandymanAddUpdateScreenState::notify() {
    if (m_collaborators.changed) {
        m_collaborators.changed();
    }
}

void HandymanAddUpdateScreenState::setBusy(bool busy) {
    m_collaborators.setBusy(busy);
}

QString HandymanAddUpdateScreenState::text(Field field) const {
    return m_texts[index(field)];
}

// Only the split notifies, because employeeGetsText() and partnerKeepsText() are derived from it.
// The other fields are stored silently.
void HandymanAddUpdateScreenState::setText(Field field, const QString& text) {
    m_texts[index(field)] = text;
    if (field == Field::split) {
        notify();
    }
}

// The account that zones, types and the saved employee belong to. A signed-in handyman acts for
// their provider, so the provider's id is used; any other user type counts as the owner itself.
std::int64_t HandymanAddUpdateScreenState::ownerId() const {
    return m_collaborators.userType() == QLatin1String("handyman") ? m_collaborators.providerId()
                                                                    : m_collaborators.userId();
}

// Adding is open regardless of the permission; editing an existing record needs the handyman edit
// permission.
bool HandymanAddUpdateScreenState::inputsEnabled() const {
    return !isEditMode() || m_collaborators.handymanEdit();
}

// Stricter than inputsEnabled(): even with the inputs open, only a provider may change the role.
bool HandymanAddUpdateScreenState::roleLocked() const {
    return !inputsEnabled() || m_collaborators.userType() != QLatin1String("provider");
}

// Only a provider can switch tiles. For the provider too, the home tile stays fixed, and the team
// management tile opens only while the role is manager.
bool HandymanAddUpdateScreenState::tileLocked(const QString& key) const {
    return m_collaborators.userType() != QLatin1String("provider") || key == QLatin1String(TeamPermissionKeys::kHome) ||
           (key == QLatin1String(TeamPermissionKeys::kTeamManagement) && m_role != QLatin1String("manager"));
}

void HandymanAddUpdateScreenState::chooseRole(const QString& role) {
    if (roleLocked()) {
        return;
    }
    m_role = role;
    // Dropping to member revokes team management at once. It goes straight to m_permissions
    // because setPermission() would refuse: with the role already changed, that tile is locked.
    // Choosing manager unlocks the tile but doesn't grant it.
    if (role == QLatin1String("member")) {
        m_permissions.set(QString::fromLatin1(TeamPermissionKeys::kTeamManagement), false);
    }
    notify();
}

// Repeats the lock check, so a call for a locked tile changes nothing and sends no notification.
void HandymanAddUpdateScreenState::setPermission(const QString& key, bool granted) {
    if (tileLocked(key)) {
        return;
    }
    m_permissions.set(key, granted);
    notify();
}

int HandymanAddUpdateScreenState::enabledCount() const {
    int count = 0;
    for (const auto& [key, granted] : m_permissions.entries()) {
        count += granted ? 1 : 0;
    }
    return count;
}

void HandymanAddUpdateScreenState::setCallingCode(const QString& code) {
    m_callingCode = code;
    notify();
}

// Uses the first run of digits in the stored code, so "971" is shown as "+971". A code without
// digits leaves a bare "+".
QString HandymanAddUpdateScreenState::callingCodeLabel() const {
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = digits.match(m_callingCode);
    return QStringLiteral("+") + (match.hasMatch() ? match.captured() : QString());
}

// A number typed in the international form ("+…" or "00…") is sent as "+" and its digits; one typed
// in the local form with the trunk 0 ("050…") and no country code is sent in the international form
// of the chosen calling code ("+97150…"): a bare "0501234567" behind "971-" is no dialable number.
// Anything else is the calling code, "-" and the number.
QString HandymanAddUpdateScreenState::buildMobileNumber() const {
    // The leading "+" of the label is cut off, so internationalPhone() gets only the digits of the
    // code. When it returns nothing, "501234567" with the code "971" becomes "971-501234567", the
    // same shape the constructor splits.
    const QString mobile = text(Field::mobile).trimmed();
    if (std::optional<QString> international =
            contact_addresses::internationalPhone(mobile, callingCodeLabel().mid(1))) {
        return *international;
    }
    return m_callingCode + QLatin1Char('-') + mobile;
}

// Empty or unreadable text counts as 0, which keeps the two percent previews defined while the
// user is still typing.
double HandymanAddUpdateScreenState::splitValue() const {
    return parseNumber(text(Field::split)).value_or(0.0);
}

// Whole values lose their decimals and others get exactly two: 40 gives "40%", 37.5 gives
// "37.50%".
QString HandymanAddUpdateScreenState::formatPercent(double value) {
    if (value == std::floor(value)) {
        return QString::number(static_cast<qint64>(value)) + QLatin1Char('%');
    }
    return QString::number(value, 'f', 2) + QLatin1Char('%');
}

QString HandymanAddUpdateScreenState::employeeGetsText() const {
    return formatPercent(splitValue());
}

// What remains of the ceiling after the split, held between 0 and the ceiling. With a ceiling of
// 80, a split of 30 leaves "50%", while 90 shows "0%" rather than a negative share.
QString HandymanAddUpdateScreenState::partnerKeepsText() const {
    return formatPercent(std::clamp(m_ceiling - splitValue(), 0.0, m_ceiling));
}

// Keeps the zone itself and its id together: the id is what requestFields() sends.
void HandymanAddUpdateScreenState::chooseZone(const ZoneResponse& zone) {
    if (!inputsEnabled()) {
        return;
    }
    m_selectedZone = zone;
    m_zoneId = zone.id;
    notify();
}

// Returns the message for one field, or an empty string when the field passes. isValid() relies on
// that, so a new rule must not return an empty text for a rejected value.
QString HandymanAddUpdateScreenState::error(Field field, const QString& languageCode) const {
    const QString value = text(field);
    const QString trimmed = value.trimmed();
    switch (field) {
        case Field::firstName:
        case Field::lastName:
            return trimmed.isEmpty() ? required(languageCode) : QString();
        case Field::username:
            if (trimmed.isEmpty()) {
                return required(languageCode);
            }
            return value.contains(QLatin1Char(' ')) ? QStringLiteral("Username should not contain space") : QString();
        case Field::email: {
            if (trimmed.isEmpty()) {
                return required(languageCode);
            }
            static const QRegularExpression pattern(QStringLiteral(
                R"([a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?(?:\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,61}[a-zA-Z0-9])?)+)"));
            return pattern.match(trimmed).hasMatch() ? QString() : QStringLiteral("Email is invalid");
        }
        case Field::mobile:
            if (!value.isEmpty()) {
                return QString();
            }
            return languageCode == QLatin1String("ar") ? QStringLiteral("يرجى إدخال رقم الهاتف المتحرك")
                                                       : QStringLiteral("Please Enter Mobile Number");
        case Field::designation:
            return QString();
        case Field::password: {
            // An edit neither checks nor sends a password; requestFields() includes it only for a
            // new employee.
            if (isEditMode()) {
                return QString();
            }
            if (value.isEmpty()) {
                return required(languageCode);
            }
            // Counts code points rather than UTF-16 units, so an emoji stored as a surrogate pair
            // counts once. Both 8 and 12 are accepted.
            const qsizetype length = value.toUcs4().size();
            if (length < 8 || length > 12) {
                return languageCode == QLatin1String("ar") ? QStringLiteral("يجب أن تتراوح كلمة المرور بين 8 و12 حرفًا.")
                                                           : QStringLiteral("Password length should be 8 to 12 characters.");
            }
            return QString();
        }
        case Field::split: {
            if (trimmed.isEmpty()) {
                return QStringLiteral("Enter the employee split percent");
            }
            const double split = splitValue();
            if (split < 0 || split > m_ceiling) {
                return QStringLiteral("Split must be between 0 and ") + QString::number(static_cast<qint64>(m_ceiling)) +
                       QLatin1Char('%');
            }
            return QString();
        }
    }
    return QString();
}

// Walks the numeric values 0 to 7, one for each case in error(). This needs Field to be numbered
// from 0 without gaps, and the bound must grow with any new field or that field goes unchecked.
bool HandymanAddUpdateScreenState::isValid(const QString& languageCode) const {
    for (int field = 0; field < 8; ++field) {
        if (!error(static_cast<Field>(field), languageCode).isEmpty()) {
            return false;
        }
    }
    return true;
}

// Builds the body for both adding and editing. The id goes in only with a record and the password
// only without one.
boost::json::object HandymanAddUpdateScreenState::requestFields() const {
    boost::json::object fields;
    if (m_record) {
        fields["id"] = m_record->id;
    }
    fields["first_name"] = text(Field::firstName).toStdString();
    fields["last_name"] = text(Field::lastName).toStdString();
    fields["username"] = text(Field::username).toStdString();
    fields["user_type"] = "handyman";
    fields["provider_id"] = ownerId();
    fields["status"] = 1;
    fields["contact_number"] = buildMobileNumber().toStdString();
    fields["designation"] = text(Field::designation).toStdString();
    fields["team_role"] = m_role.toStdString();
    // The permissions travel as JSON text inside a string value, not as a nested object.
    fields["team_permissions"] = m_permissions.toJsonText().toStdString();
    fields["employee_split_percent"] = text(Field::split).trimmed().toStdString();
    // An id of -1 is treated like no choice, so the key is left out instead of sending -1.
    if (m_zoneId && *m_zoneId != -1) {
        fields["handyman_zone_id"] = *m_zoneId;
    }
    fields["email"] = text(Field::email).toStdString();
    // The type id is included only after loadCommissionTypes() has found the record's type among
    // the loaded ones.
    if (m_matchedTypeId && *m_matchedTypeId != -1) {
        fields["handymantype_id"] = *m_matchedTypeId;
    }
    if (!m_record) {
        fields["password"] = text(Field::password).toStdString();
    }
    return fields;
}

// Starts both loads without waiting for either. QCoro tasks begin running when called, and
// dropping the task object doesn't cancel them, so each load must check for itself that the state
// still exists.
void HandymanAddUpdateScreenState::init() {
    [[maybe_unused]] auto zones = loadZones();
    [[maybe_unused]] auto types = loadCommissionTypes();
}

QCoro::Task<void> HandymanAddUpdateScreenState::loadZones() {
    // The weak pointer expires once the state is destroyed. After the co_await no member may be
    // touched until it has been checked.
    const std::weak_ptr<int> alive = m_alive;
    // Copied: the page may be gone when the request ends, and the busy flag must still be cleared.
    const std::function<void(bool)> busy = m_collaborators.setBusy;
    busy(true);
    std::vector<ZoneResponse> zones;
    std::exception_ptr failure;
    try {
        auto loading = m_collaborators.loadZones(ownerId());
        zones = co_await std::move(loading);
    } catch (...) {
        // The exception is kept rather than handled here, so that the busy flag is cleared on
        // success and failure alike before anything else happens.
        failure = std::current_exception();
    }
    busy(false);
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        m_collaborators.toast(network_failure::text(failure));
        notify();
        co_return;
    }
    m_zones = std::move(zones);
    // Turns the stored zone id into a full zone for the selection. If the id isn't in the list,
    // the selection is left as it was and m_zoneId is kept.
    for (const ZoneResponse& zone : m_zones) {
        if (zone.id && m_zoneId && *zone.id == *m_zoneId) {
            m_selectedZone = zone;
        }
    }
    notify();
}

// Same pattern as loadZones(), but a failure shows no toast: the page is only notified and
// m_matchedTypeId stays unchanged.
QCoro::Task<void> HandymanAddUpdateScreenState::loadCommissionTypes() {
    const std::weak_ptr<int> alive = m_alive;
    std::vector<UserTypeData> types;
    bool failed = false;
    const std::function<void(bool)> busy = m_collaborators.setBusy;
    try {
        auto loading = m_collaborators.loadCommissionTypes(ownerId());
        types = co_await std::move(loading);
    } catch (...) {
        failed = true;
    }
    busy(false);
    if (alive.expired()) {
        co_return;
    }
    if (failed) {
        notify();
        co_return;
    }
    for (const UserTypeData& type : types) {
        // Without a record nothing is matched, so a new employee is sent without a type id.
        if (m_record && type.id && *type.id == m_recordTypeId) {
            m_matchedTypeId = type.id;
        }
    }
    notify();
}

// Validates, sends, runs the caller's reload and then closes the page, in that order. `invalid`
// and `refused` end before any request is made; `failed` leaves the page open and skips the
// reload.
QCoro::Task<HandymanAddUpdateScreenState::Outcome> HandymanAddUpdateScreenState::save(const QString& languageCode) {
    const std::weak_ptr<int> alive = m_alive;
    if (!isValid(languageCode)) {
        co_return Outcome::invalid;
    }
    if (text(Field::split).trimmed().isEmpty()) {
        m_collaborators.toast(QStringLiteral("Please enter the employee split percent"));
        co_return Outcome::refused;
    }
    const double split = splitValue();
    if (split < 0 || split > m_ceiling) {
        m_collaborators.toast(QStringLiteral("Employee split must be between 0 and ") +
                              QString::number(static_cast<qint64>(m_ceiling)) + QLatin1Char('%'));
        co_return Outcome::refused;
    }
    // The body is built before the first suspension, so edits made while the request is running
    // don't alter what is sent.
    boost::json::object fields = requestFields();
    // These three callbacks are copied into the coroutine frame because they are used after the
    // request, when the state that owns the originals may already be destroyed.
    const std::function<void(bool)> busy = m_collaborators.setBusy;
    const std::function<void(const QString&)> toast = m_collaborators.toast;
    const std::function<QCoro::Task<void>()> saved = m_collaborators.saved;
    busy(true);
    QString message;
    std::exception_ptr failure;
    try {
        auto sending = isEditMode() ? m_collaborators.updateEmployee(std::move(fields))
                                    : m_collaborators.registerEmployee(std::move(fields));
        message = co_await std::move(sending);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        toast(network_failure::text(failure));
        busy(false);
        co_return Outcome::failed;
    }
    if (!message.isEmpty()) {
        toast(message);
    }
    // The caller's reload runs even when the page has gone meanwhile.
    if (saved) {
        auto reloading = saved();
        co_await std::move(reloading);
    }
    // The busy flag stays set through the reload and is cleared only now, before the page closes.
    busy(false);
    // The expiry test must come first: it keeps m_collaborators from being read after the state is
    // gone.
    if (!alive.expired() && m_collaborators.close) {
        m_collaborators.close();
    }
    co_return Outcome::saved;
}

// Empty when there is no record, no creation date or a date that can't be parsed, so the caller
// gets either a full sentence or nothing.
QString HandymanAddUpdateScreenState::joinedText(const dart::DartDateTime& now) const {
    if (!m_record || !m_record->createdAt) {
        return QString();
    }
    const std::optional<dart::DartDateTime> created = dart::DartDateTime::tryParse(m_record->createdAt->trimmed());
    if (!created) {
        return QString();
    }
    return m_record->displayName.value_or(QString()) + QStringLiteral(" joined ") + relativeTime(*created, now);
}

QString HandymanAddUpdateScreenState::relativeTime(const dart::DartDateTime& then, const dart::DartDateTime& now) {
    const std::int64_t seconds = (now.microsecondsSinceEpoch() - then.microsecondsSinceEpoch()) / 1000000;
    // Also catches a creation time later than `now`, where the difference is negative, as can
    // happen when clocks disagree.
    if (seconds < 2) {
        return QStringLiteral("Just now");
    }
    // A QString, not the builder: the builder would outlive the temporaries it points at.
    const auto unit = [](std::int64_t count, const char* word) -> QString {
        // The plural "s" starts at 2: 90 seconds give "1 minute ago", 7200 give "2 hours ago".
        return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(word) +
               (count < 2 ? QString() : QStringLiteral("s")) + QStringLiteral(" ago");
    };
    if (seconds < 60) {
        return QString::number(seconds) + QStringLiteral(" seconds ago");
    }
    const std::int64_t days = seconds / 86400;
    if (seconds < 3600) {
        return unit(seconds / 60, "minute");
    }
    if (seconds < 86400) {
        return unit(seconds / 3600, "hour");
    }
    // Days and weeks are cut down, not rounded: 13 days read "1 week ago".
    if (days < 7) {
        return unit(days, "day");
    }
    if (days < 28) {
        return unit(days / 7, "week");
    }
    if (days < 365) {
        // Months are rounded to 30-day units, unlike the other steps: 44 days give "1 month ago",
        // 45 give "2 months ago" and 364 give "12 months ago". From 365 days on, years are
        // counted.
        return unit(std::max<std::int64_t>(1, std::llround(days / 30.0)), "month");
    }
    return unit(days / 365, "year");
}
