// State of the employee editor: the form of a new or an existing employee (identity, contact number,
// job title, temporary password, team role and permissions, split and zone), its rules and its save.
#pragma once

#include "models/deals/service_data.h"
#include "models/registration_documents.h"
#include "models/team_permissions.h"
#include "models/user_data.h"
#include "utils/dart_values.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <boost/json/object.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class HandymanAddUpdateScreenState {
public:
    enum class Field { firstName, lastName, username, email, mobile, designation, password, split };

    struct Collaborators {
        // The owner's zones (rest_apis::getZoneWithPagination by default).
        std::function<QCoro::Task<std::vector<ZoneResponse>>(std::int64_t ownerId)> loadZones;
        // The owner's employee commission types (rest_apis::getCommissionType "handyman" by default).
        std::function<QCoro::Task<std::vector<UserTypeData>>(std::int64_t ownerId)> loadCommissionTypes;
        // Add mode: multipart "register"; edit mode: JSON "update-profile". Each answers its message.
        std::function<QCoro::Task<QString>(boost::json::object)> registerEmployee;
        std::function<QCoro::Task<QString>(boost::json::object)> updateEmployee;
        // The caller's reload, awaited after a successful save, before the page closes.
        std::function<QCoro::Task<void>()> saved;
        // Closes the page after a successful save. The state may be gone when it returns.
        std::function<void()> close;
        // Messages (the process-wide toast by default).
        std::function<void(const QString&)> toast;
        // The session: user type, user id, provider id, the "handyman_edit" flag, the busy flag.
        std::function<QString()> userType;
        std::function<std::int64_t()> userId;
        std::function<std::int64_t()> providerId;
        std::function<bool()> handymanEdit;
        std::function<void(bool)> setBusy;
        std::function<bool()> isBusy;
        std::function<void()> changed;
        // The record's "provider_plan_commission_percent" (the split's ceiling), which the shared
        // account record does not carry; none: 100.
        std::optional<double> planCommissionPercent;
    };

    explicit HandymanAddUpdateScreenState(std::optional<UserData> record, Collaborators collaborators = {});
    ~HandymanAddUpdateScreenState();
    HandymanAddUpdateScreenState(const HandymanAddUpdateScreenState&) = delete;
    HandymanAddUpdateScreenState& operator=(const HandymanAddUpdateScreenState&) = delete;

    [[nodiscard]] bool isEditMode() const { return m_record.has_value(); }
    [[nodiscard]] const std::optional<UserData>& record() const { return m_record; }
    [[nodiscard]] QString text(Field field) const;
    void setText(Field field, const QString& text);

    // The owner of zones, types and team: the provider id for an employee, else the user's own id.
    [[nodiscard]] std::int64_t ownerId() const;
    // Add mode always; edit mode only with the "handyman_edit" flag.
    [[nodiscard]] bool inputsEnabled() const;
    // The role choice reacts only for the agency owner (and while inputs are enabled).
    [[nodiscard]] bool roleLocked() const;
    [[nodiscard]] bool tileLocked(const QString& key) const;

    [[nodiscard]] const QString& role() const { return m_role; }
    void chooseRole(const QString& role);
    [[nodiscard]] const TeamPermissions& permissions() const { return m_permissions; }
    void setPermission(const QString& key, bool granted);
    [[nodiscard]] int enabledCount() const;

    [[nodiscard]] const QString& callingCode() const { return m_callingCode; }
    void setCallingCode(const QString& code);
    // "+" and the first run of digits of the calling code.
    [[nodiscard]] QString callingCodeLabel() const;
    // The contact number as sent; see the .cpp for the numbers typed without a country code.
    [[nodiscard]] QString buildMobileNumber() const;

    [[nodiscard]] double ceiling() const { return m_ceiling; }
    // The trimmed split text as a number; 0 when empty or not a number.
    [[nodiscard]] double splitValue() const;
    [[nodiscard]] QString employeeGetsText() const;
    [[nodiscard]] QString partnerKeepsText() const;
    // Without decimals when whole, else two decimals.
    [[nodiscard]] static QString formatPercent(double value);

    [[nodiscard]] const std::vector<ZoneResponse>& zones() const { return m_zones; }
    [[nodiscard]] std::optional<std::int64_t> zoneId() const { return m_zoneId; }
    [[nodiscard]] std::optional<ZoneResponse> selectedZone() const { return m_selectedZone; }
    void chooseZone(const ZoneResponse& zone);
    [[nodiscard]] std::optional<std::int64_t> matchedTypeId() const { return m_matchedTypeId; }

    // The field's message in `languageCode`; empty when valid.
    [[nodiscard]] QString error(Field field, const QString& languageCode) const;
    [[nodiscard]] bool isValid(const QString& languageCode) const;
    [[nodiscard]] boost::json::object requestFields() const;

    // Starts both lookups without waiting for either.
    void init();
    QCoro::Task<void> loadZones();
    QCoro::Task<void> loadCommissionTypes();
    enum class Outcome { invalid, refused, saved, failed };
    QCoro::Task<Outcome> save(const QString& languageCode);

    // The joined strip's text: "<display name> joined <relative time>"; empty without a creation time.
    [[nodiscard]] QString joinedText(const dart::DartDateTime& now) const;
    [[nodiscard]] static QString relativeTime(const dart::DartDateTime& then, const dart::DartDateTime& now);

private:
    void notify();
    void setBusy(bool busy);

    std::optional<UserData> m_record;
    Collaborators m_collaborators;
    QString m_texts[8];
    QString m_callingCode = QStringLiteral("971");
    QString m_role = QStringLiteral("member");
    TeamPermissions m_permissions = TeamPermissionKeys::defaultsForRole(u"member");
    double m_ceiling = 100;
    std::vector<ZoneResponse> m_zones;
    std::optional<ZoneResponse> m_selectedZone;
    std::optional<std::int64_t> m_zoneId;
    std::int64_t m_recordTypeId = 0;
    std::optional<std::int64_t> m_matchedTypeId;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
