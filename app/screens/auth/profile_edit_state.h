// State of profile editing: the form's fields, the pick lists and zones, e-mail verification and the save.
#pragma once

#include "models/deals/service_data.h"
#include "models/lookups/lookups.h"
#include "models/user_data.h"
#include "networks/multipart_request.h"
#include "platform/subscription.h"
#include "screens/auth/change_password_state.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class ProfileField {
    firstName,
    lastName,
    userName,
    email,
    contactNumber,
    designation,
    address,
    whyChooseMe,
    about
};

class ProfileEditState {
public:
    struct Collaborators {
        std::function<void(const QString&, ToastKind)> toast;
        // Closes the page after a successful save.
        std::function<void()> closePage;
    };

    static constexpr int kContactMaxLength = 15;

    explicit ProfileEditState(Collaborators collaborators = {});
    ~ProfileEditState();
    ProfileEditState(const ProfileEditState&) = delete;
    ProfileEditState& operator=(const ProfileEditState&) = delete;

    // ---- Fields ----
    [[nodiscard]] QString text(ProfileField field) const { return m_texts.value(field); }
    void setText(ProfileField field, const QString& value);
    // The phone code, digits only ("971").
    [[nodiscard]] QString phoneCode() const { return m_phoneCode; }
    void setPhoneCode(const QString& code);
    [[nodiscard]] bool emailVerified() const { return m_emailVerified; }
    [[nodiscard]] bool isAgent() const;

    // The message of a field in `languageCode`, empty when valid: first and last name, user name,
    // e-mail, contact number and address are required; the e-mail must hold an address. (The contact
    // field itself takes at most 15 characters.)
    [[nodiscard]] static QString fieldError(ProfileField field, const QString& text,
                                            const QString& languageCode);
    [[nodiscard]] bool isValid() const;

    // ---- Lists of texts ----
    [[nodiscard]] const QStringList& languages() const { return m_languages; }
    [[nodiscard]] const QStringList& skills() const { return m_skills; }
    [[nodiscard]] const QStringList& reasons() const { return m_reasons; }
    enum class TextList { languages, skills, reasons };
    // A returned dialog text is trimmed and appended (duplicates kept); removal takes the first equal.
    void addTo(TextList list, const QString& text);
    void removeFrom(TextList list, const QString& text);

    // ---- Location ----
    [[nodiscard]] const std::vector<CountryListResponse>& countries() const { return m_countries; }
    [[nodiscard]] const std::vector<StateListResponse>& states() const { return m_states; }
    [[nodiscard]] const std::vector<CityListResponse>& cities() const { return m_cities; }
    [[nodiscard]] qint64 countryId() const { return m_countryId; }
    [[nodiscard]] qint64 stateId() const { return m_stateId; }
    [[nodiscard]] qint64 cityId() const { return m_cityId; }
    // Another country clears the chosen state and city (their ids too, so a state of the old
    // country is never sent) and loads the new country's states.
    QCoro::Task<void> pickCountry(qint64 id);
    QCoro::Task<void> pickState(qint64 id);
    void pickCity(qint64 id);

    // ---- Zones (agents) ----
    [[nodiscard]] const std::vector<ZoneModel>& zones() const { return m_zones; }
    [[nodiscard]] const QStringList& selectedZoneIds() const { return m_selectedZones; }
    void toggleZone(qint64 id, bool checked);

    // ---- Photo ----
    [[nodiscard]] std::optional<QString> photoPath() const { return m_photo; }
    // The confirmed photo; none after "No" (also one accepted earlier).
    void setPhoto(std::optional<QString> path);

    // ---- Actions ----
    // Fills the form from the session, then loads the detail and the pick lists, and the zones.
    QCoro::Task<void> open();
    // The account's detail: names, address, user name, contact number, lists and texts (e-mail and
    // designation stay the session's). A failure keeps the form and is shown.
    QCoro::Task<void> loadDetail();
    QCoro::Task<void> verifyEmail();

    enum class SaveOutcome { busy, demoAccount, saved, failed };
    // Sends every field at once, as they stand: the form's checks only show their messages while the
    // user edits; a chosen photo goes at most 1800 × 1800. After a save, the hosted users collection
    // takes the returned photo when a hosted user is signed in.
    QCoro::Task<SaveOutcome> save();
    // The text fields of the save, in order.
    [[nodiscard]] QList<QPair<QString, QString>> saveFields() const;

    // Splits a detail's "contact_number" into phone code and national digits.
    struct Contact {
        std::optional<QString> code;  // none: keep the current code
        QString number;
    };
    [[nodiscard]] static Contact splitContact(const QString& contactNumber);
    // The sent "contact_number": empty for no number; else "+" and the number when it already starts
    // with the code, otherwise "+code number".
    [[nodiscard]] static QString formatContact(const QString& number, const QString& code);

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    QCoro::Task<void> loadCountries();
    QCoro::Task<void> loadStates(qint64 countryId);
    QCoro::Task<void> loadCities(qint64 stateId);
    // Loads one of the address lists into `target`; a failure keeps the list it had and says why.
    template <class Row>
    QCoro::Task<void> loadList(QCoro::Task<std::vector<Row>> request, std::vector<Row> ProfileEditState::*target);
    QCoro::Task<void> loadZones();
    void toastFailure(const std::exception_ptr& failure) const;
    void notify();

    Collaborators m_collaborators;
    QHash<ProfileField, QString> m_texts;
    QString m_phoneCode = QStringLiteral("971");
    bool m_emailVerified = false;
    QStringList m_languages;
    QStringList m_skills;
    QStringList m_reasons;
    std::vector<CountryListResponse> m_countries;
    std::vector<StateListResponse> m_states;
    std::vector<CityListResponse> m_cities;
    qint64 m_countryId = 0;
    qint64 m_stateId = 0;
    qint64 m_cityId = 0;
    std::vector<ZoneModel> m_zones;
    QStringList m_selectedZones;
    std::optional<QString> m_photo;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
