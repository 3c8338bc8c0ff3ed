// State of profile editing.
#include "screens/auth/profile_edit_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "networks/network_utils.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_hosted_user.h"
#include "networks/rest_apis_lookups.h"
#include "networks/zelto_network_exception.h"
#include "platform/hosted_auth.h"
#include "platform/platform_services.h"
#include "platform/preference_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/dart_values.h"
#include "utils/json_read.h"
#include "utils/toast_rules.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <boost/json.hpp>

Q_LOGGING_CATEGORY(lcProfileEdit, "zelto.account.profile")

namespace {

// The verified mark is kept under this key: open() reads it as the first answer, and loadDetail()
// and verifyEmail() overwrite it with what the server says.
constexpr char kEmailVerifiedKey[] = "IS_EMAIL_VERIFIED";

QString copy(const QString& languageCode, const char* english) {
    return ui_copy::zeltoUiCopy(languageCode, QString::fromUtf8(english));
}

// Each caller tests the result for null before use, so the form also works where no preference
// store is registered.
platform::PreferenceStore* preferences() {
    return platform_services::get<platform::PreferenceStore>();
}

// Takes its text by value because remove() edits in place; "+1 (555) 010" becomes "1555010".
QString digitsOnly(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\D")));
}

// Reads a JSON array kept as text into a list. Missing, empty, malformed or non-array text all
// give an empty list, so callers need no error path.
QStringList jsonTextList(const std::optional<QString>& text) {
    QStringList list;
    if (!text || text->isEmpty()) {
        return list;
    }
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8());
    if (!document.isArray()) {
        return list;
    }
    for (const QJsonValue& value : document.array()) {
        // An element that is not a string goes through its variant, so the array ["en",5] gives
        // "en" and "5".
        list.append(value.isString() ? value.toString() : value.toVariant().toString());
    }
    return list;
}

// The counterpart of jsonTextList() for saving: compact JSON, with "[]" for an empty list.
QString jsonText(const QStringList& list) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(list)).toJson(QJsonDocument::Compact));
}

// Rethrows the stored exception to pick its text by type: the two API error types carry their own
// message, and everything else gets the general translated one.
QString failureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const ZeltoNetworkException& error) {
        return error.message();
    } catch (const rest_apis::ApiMessageError& error) {
        return error.message();
    } catch (...) {
        return main::languages().somethingWentWrong();
    }
}

// The hosted users collection keeps the account's photo and the time of the change; a failure ends it quietly.
QCoro::Task<void> updateHostedPhoto(QString uid, QString photo) {
    // Both arguments are held by value in the coroutine's frame. save() starts this detached and
    // can finish first, so references to its locals would dangle.
    try {
        QVariantMap fields;
        fields.insert(QStringLiteral("profile_image"), photo);
        fields.insert(QStringLiteral("updated_at"), dart::DartDateTime::now().toString());
        QCoro::Task<void> update = main::userService().updateDocument(std::move(fields), std::move(uid));
        co_await std::move(update);
    } catch (const std::exception& error) {
        qCDebug(lcProfileEdit) << "the hosted user's photo was not updated:" << error.what();
    }
}

// A photo larger than 1800 × 1800 goes at that size, in its own format and under its own name; one
// that cannot be decoded goes as it is.
void shrinkPhoto(MultipartFile& photo) {
    constexpr int kMaxSide = 1800;
    QImageReader reader(photo.path);
    const QSize size = reader.size();
    // size() comes from the image's header without decoding the pixels. An unreadable size, or
    // both sides within the limit, leaves the photo untouched.
    if (!size.isValid() || (size.width() <= kMaxSide && size.height() <= kMaxSide)) {
        return;
    }
    // The format has to be asked before read(), because the reader reports an empty format once
    // the image has been consumed.
    const QByteArray format = reader.format();
    // Set before read() so that the decoder delivers the small image directly. The longer side
    // becomes 1800: 3600 × 2400 comes out as 1800 × 1200.
    reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failure to decode, open the buffer or encode returns before the photo is changed, so the
    // original file is still what goes out.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.constData())) {
        return;
    }
    photo.bytes = std::move(bytes);
    // Counted on the member, since the local array has just been moved from. Clearing the path
    // afterwards leaves the bytes as the photo's one source.
    photo.size = photo.bytes.size();
    photo.path.clear();
}

QString upperFirst(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toUpper();
    }
    return text;
}

}  // namespace

// Fills in a default toast so that the rest of the class can call it without a test. closePage
// gets no default here and may stay empty, which save() checks.
ProfileEditState::ProfileEditState(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {
    if (!m_collaborators.toast) {
        m_collaborators.toast = [](const QString& message, ToastKind kind) {
            common::showAppToast(message, kind == ToastKind::error     ? AppToastType::error
                                          : kind == ToastKind::success ? AppToastType::success
                                                                       : AppToastType::info);
        };
    }
}

ProfileEditState::~ProfileEditState() = default;

// Stores without notifying, unlike the other setters here, so a change of text alone does not make
// listeners refresh.
void ProfileEditState::setText(ProfileField field, const QString& value) {
    m_texts.insert(field, value);
}

// Keeps digits only, so "+44" is held as "44", the same form splitContact() delivers and
// formatContact() puts its own plus sign in front of.
void ProfileEditState::setPhoneCode(const QString& code) {
    m_phoneCode = digitsOnly(code);
    notify();
}

bool ProfileEditState::isAgent() const {
    return main::appStore().userType() == QLatin1String("provider");
}

// Gives the message for one field, or an empty string when the text is acceptable. It is static
// and takes the text as an argument, so it can check a value that has not been stored yet.
QString ProfileEditState::fieldError(ProfileField field, const QString& text, const QString& languageCode) {
    // These three fields are optional: they leave before the required check, so empty text is fine
    // for them.
    switch (field) {
        case ProfileField::designation:
        case ProfileField::whyChooseMe:
        case ProfileField::about:
            return {};
        default:
            break;
    }
    if (text.trimmed().isEmpty()) {
        return copy(languageCode, "This field is required");
    }
    if (field == ProfileField::email) {
        // Static, so the pattern is built on the first email check and reused after that.
        static const QRegularExpression address(QStringLiteral(
            R"([a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"));
        if (!address.match(text.trimmed()).hasMatch()) {
            return QStringLiteral("Email is invalid");
        }
    }
    return {};
}

// Checks the six required fields through fieldError() and stops at the first that fails. Only
// whether a message exists matters, so the fixed language code has no effect on the result.
bool ProfileEditState::isValid() const {
    for (ProfileField field : {ProfileField::firstName, ProfileField::lastName, ProfileField::userName,
                               ProfileField::email, ProfileField::contactNumber, ProfileField::address}) {
        if (!fieldError(field, text(field), QStringLiteral("en")).isEmpty()) {
            return false;
        }
    }
    return true;
}

void ProfileEditState::addTo(TextList list, const QString& value) {
    // Any list other than languages and skills falls to the reasons, here and in removeFrom(); a
    // new TextList value needs its own branch in both.
    QStringList& target = list == TextList::languages ? m_languages
                          : list == TextList::skills  ? m_skills
                                                      : m_reasons;
    // The value is stored trimmed, so removeFrom() has to be given the trimmed form to find it. A
    // repeated value becomes a second entry.
    target.append(value.trimmed());
    notify();
}

void ProfileEditState::removeFrom(TextList list, const QString& value) {
    QStringList& target = list == TextList::languages ? m_languages
                          : list == TextList::skills  ? m_skills
                                                      : m_reasons;
    // Takes out the first exact match only and leaves other equal entries; a value that is not in
    // the list changes nothing.
    target.removeOne(value);
    notify();
}

// Zones are held as the decimal text of their ids, the same form loadZones() fills in. Call this
// on a real change of the check mark, since checking an id twice would list it twice.
void ProfileEditState::toggleZone(qint64 id, bool checked) {
    const QString text = QString::number(id);
    if (checked) {
        m_selectedZones.append(text);
    } else {
        m_selectedZones.removeOne(text);
    }
    notify();
}

// An empty optional drops the chosen photo, and save() then sends no photo part.
void ProfileEditState::setPhoto(std::optional<QString> path) {
    m_photo = std::move(path);
    notify();
}

// Splits a stored number into its country code and its local digits. Without a leading plus there
// is no code, and the caller keeps the one it has.
ProfileEditState::Contact ProfileEditState::splitContact(const QString& contactNumber) {
    const QString t = contactNumber.trimmed();
    if (t.startsWith(u'+')) {
        // The first group takes up to three digits, so for a shorter code it is the space that
        // ends it: "+44 20 5550" gives code "44" and number "205550".
        static const QRegularExpression pattern(QStringLiteral(R"(^\+(\d{1,3})\s*(.*)$)"));
        const QRegularExpressionMatch match = pattern.match(t);
        if (match.hasMatch()) {
            const QString number = digitsOnly(match.captured(2));
            // With nothing after the code, as in "+44", the number falls back to all the digits,
            // "44", instead of being empty.
            return {match.captured(1), number.isEmpty() ? digitsOnly(t) : number};
        }
    }
    return {std::nullopt, digitsOnly(t)};
}

// Builds the number in the form splitContact() reads back: "5550" with code "44" becomes "+44
// 5550". An empty number stays empty, so a code is never sent by itself.
QString ProfileEditState::formatContact(const QString& number, const QString& code) {
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    // Accepts the code with or without its plus, so the result does not get two.
    const QString bare = code.startsWith(u'+') ? code.mid(1) : code;
    return u'+' + (trimmed.startsWith(bare) ? trimmed : bare + u' ' + trimmed);
}

// Shows the stored account first, then replaces it with the server's answers. The lists load in
// order, country, state, city, because each request needs the id chosen one level above.
QCoro::Task<void> ProfileEditState::open() {
    const AppStore& store = main::appStore();
    m_texts.insert(ProfileField::firstName, store.userFirstName());
    m_texts.insert(ProfileField::lastName, store.userLastName());
    m_texts.insert(ProfileField::email, store.userEmail());
    m_texts.insert(ProfileField::userName, store.userName());
    const QString stored = store.userContactNumber();
    // Keeps what follows the last dash: "44-5550" gives "5550". Without a dash lastIndexOf() is
    // -1, so the cut starts at 0 and the whole number is kept.
    m_texts.insert(ProfileField::contactNumber, stored.mid(stored.lastIndexOf(u'-') + 1));
    m_texts.insert(ProfileField::address, store.address());
    m_texts.insert(ProfileField::designation, store.designation());
    m_countryId = store.countryId();
    m_stateId = store.stateId();
    m_cityId = store.cityId();
    if (auto* prefs = preferences()) {
        m_emailVerified = prefs->getBool(QString::fromLatin1(kEmailVerifiedKey)).value_or(false);
    }
    // Tells listeners before any request, so the form has the stored values while the network is
    // still answering.
    notify();
    // The page can be destroyed during any wait. This weak pointer lives in the coroutine's frame
    // and shows whether the state still exists; test it after each co_await before touching a
    // member.
    const std::weak_ptr<int> alive = m_alive;
    // The zones load beside the detail chain.
    QCoro::Task<void> zones = loadZones();
    co_await loadDetail();
    if (alive.expired()) {
        co_return;
    }
    co_await loadCountries();
    // An id of 0 means nothing is chosen, so there is no parent to ask the next list for.
    if (!alive.expired() && m_countryId != 0) {
        co_await loadStates(m_countryId);
        if (!alive.expired() && m_stateId != 0) {
            co_await loadCities(m_stateId);
        }
    }
    // Waits for the zones too, so the task that open() returns ends only when the side load has
    // ended.
    co_await std::move(zones);
}

// Replaces most of the stored values with the server's. Email, designation and the country, state
// and city ids are not taken from the answer and keep what open() set.
QCoro::Task<void> ProfileEditState::loadDetail() {
    const std::weak_ptr<int> alive = m_alive;
    const qint64 userId = main::appStore().userId();
    std::optional<UserData> detail;
    // The failure is kept instead of being handled in the catch, so success and failure both clear
    // the loading flag and pass the same check that the state is alive.
    std::exception_ptr failure;
    try {
        detail = (co_await rest_apis::getUserDetail(userId)).data;
    } catch (...) {
        failure = std::current_exception();
    }
    // The flag belongs to the app store, not to this object, so it is cleared before the alive
    // check; otherwise closing the page mid-request would leave the app marked as loading.
    main::appStore().setLoading(false);
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        toastFailure(failure);
        co_return;
    }
    // The failure branch has returned by now, so the optional holds a value.
    const UserData& d = *detail;
    // Only the value 1 counts as verified; a missing value reads as 0.
    m_emailVerified = d.isEmailVerified.value_or(0) == 1;
    if (auto* prefs = preferences()) {
        (void)prefs->setBool(QString::fromLatin1(kEmailVerifiedKey), m_emailVerified);
    }
    m_languages = jsonTextList(d.knownLanguages);
    const WhyChooseMe why = d.buildWhyChooseMe();
    m_reasons = why.reason;
    m_texts.insert(ProfileField::whyChooseMe, why.title);
    m_skills = jsonTextList(d.skills);
    m_texts.insert(ProfileField::about, why.aboutDescription);
    m_texts.insert(ProfileField::address, d.address.value_or(QString()));
    m_texts.insert(ProfileField::lastName, d.lastName.value_or(QString()));
    m_texts.insert(ProfileField::firstName, d.firstName.value_or(QString()));
    const Contact contact = splitContact(d.contactNumber.value_or(QString()));
    // A number stored without a code leaves the present phone code as it is.
    if (contact.code) {
        m_phoneCode = *contact.code;
    }
    m_texts.insert(ProfileField::contactNumber, contact.number);
    m_texts.insert(ProfileField::userName, d.username.value_or(QString()));
    notify();
}

template <class Row>
QCoro::Task<void> ProfileEditState::loadList(QCoro::Task<std::vector<Row>> request,
                                             std::vector<Row> ProfileEditState::*target) {
    // Shared by the country, state and city loads. The caller raises the loading flag and passes
    // the started request with the member to fill; this coroutine lowers the flag again, whatever
    // the outcome.
    const std::weak_ptr<int> alive = m_alive;
    std::optional<std::vector<Row>> answer;
    std::exception_ptr failure;
    try {
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    main::appStore().setLoading(false);
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        toastFailure(failure);
        co_return;
    }
    // The rows are replaced only on success; after a failure the previous list stays.
    this->*target = std::move(*answer);
    notify();
}

QCoro::Task<void> ProfileEditState::loadCountries() {
    // This is a plain function that hands back the task of loadList(). The flag goes up before the
    // request is made, and loadList() takes it down.
    main::appStore().setLoading(true);
    QCoro::Task<std::vector<CountryListResponse>> request = rest_apis::getCountryList();
    return loadList(std::move(request), &ProfileEditState::m_countries);
}

QCoro::Task<void> ProfileEditState::loadStates(qint64 countryId) {
    main::appStore().setLoading(true);
    boost::json::object body;
    body["country_id"] = countryId;
    QCoro::Task<std::vector<StateListResponse>> request = rest_apis::getStateList(std::move(body));
    return loadList(std::move(request), &ProfileEditState::m_states);
}

QCoro::Task<void> ProfileEditState::loadCities(qint64 stateId) {
    main::appStore().setLoading(true);
    boost::json::object body;
    body["state_id"] = stateId;
    QCoro::Task<std::vector<CityListResponse>> request = rest_apis::getCityList(std::move(body));
    return loadList(std::move(request), &ProfileEditState::m_cities);
}

// Loads the user's own zones, then the catalogue to choose from. A failure of the first does not
// stop the second; only the catalogue's failure is shown.
QCoro::Task<void> ProfileEditState::loadZones() {
    const std::weak_ptr<int> alive = m_alive;
    const qint64 userId = main::appStore().userId();
    try {
        const SelectZoneModelResponse selected = co_await rest_apis::selectedZones(userId);
        if (alive.expired()) {
            co_return;
        }
        // Cleared only once an answer has arrived, so a failed request keeps the earlier
        // selection. Rows without an id are left out, as they could not be matched or saved.
        m_selectedZones.clear();
        for (const ZoneResponse& zone : selected.data.value_or(std::vector<ZoneResponse>{})) {
            if (zone.id) {
                m_selectedZones.append(QString::number(*zone.id));
            }
        }
        notify();
    } catch (...) {
        // No zone is checked; nothing to say.
    }
    // Needed again here because the catch above also leads to this point without having checked.
    if (alive.expired()) {
        co_return;
    }
    main::appStore().setLoading(true);
    std::exception_ptr failure;
    std::shared_ptr<std::vector<ZoneModel>> catalogue;
    try {
        catalogue = co_await rest_apis::getZoneList(std::make_shared<std::vector<ZoneModel>>());
    } catch (...) {
        failure = std::current_exception();
    }
    main::appStore().setLoading(false);
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        toastFailure(failure);
        co_return;
    }
    m_zones = *catalogue;
    notify();
}

QCoro::Task<void> ProfileEditState::pickCountry(qint64 id) {
    // Picking the same country again keeps the chosen state and city, unless its states have not
    // been loaded yet.
    if (id == m_countryId && !m_states.empty()) {
        co_return;
    }
    m_countryId = id;
    // The state and city belong to the former country. They are reset and their lists emptied
    // before the wait, so a save in between cannot pair them with the new country.
    m_stateId = 0;
    m_cityId = 0;
    m_states.clear();
    m_cities.clear();
    notify();
    co_await loadStates(id);
}

QCoro::Task<void> ProfileEditState::pickState(qint64 id) {
    // Unlike pickCountry(), this has no shortcut for the same id: picking a state again resets the
    // city and reloads the list.
    m_stateId = id;
    m_cityId = 0;
    m_cities.clear();
    notify();
    co_await loadCities(id);
}

void ProfileEditState::pickCity(qint64 id) {
    m_cityId = id;
    notify();
}

QCoro::Task<void> ProfileEditState::verifyEmail() {
    const std::weak_ptr<int> alive = m_alive;
    // Copied before the wait, so the request is about the address as it stood when the check
    // began, stored or not.
    const QString email = text(ProfileField::email);
    main::appStore().setLoading(true);
    std::exception_ptr failure;
    VerificationModel answer;
    try {
        answer = co_await rest_apis::verifyUserEmail(email);
    } catch (...) {
        failure = std::current_exception();
    }
    main::appStore().setLoading(false);
    if (alive.expired()) {
        co_return;
    }
    if (failure) {
        m_emailVerified = false;
        toastFailure(failure);
        notify();
        co_return;
    }
    // The server's answer decides, not the mere success of the call: a reply without the value 1
    // leaves the address unverified while its message is still shown.
    m_emailVerified = answer.isEmailVerified.value_or(0) == 1;
    m_collaborators.toast(answer.message.value_or(QString()), ToastKind::info);
    if (auto* prefs = preferences()) {
        (void)prefs->setBool(QString::fromLatin1(kEmailVerifiedKey), m_emailVerified);
    }
    notify();
}

// Collects the form as the text fields of the upload. Lists travel as JSON text, and an id of 0 is
// sent as "0" where nothing is chosen.
QList<QPair<QString, QString>> ProfileEditState::saveFields() const {
    const AppStore& store = main::appStore();
    QList<QPair<QString, QString>> fields = {
        {QStringLiteral("id"), QString::number(store.userId())},
        {QStringLiteral("first_name"), text(ProfileField::firstName)},
        {QStringLiteral("last_name"), text(ProfileField::lastName)},
        {QStringLiteral("username"), text(ProfileField::userName)},
        {QStringLiteral("user_type"), store.userType()},
        {QStringLiteral("contact_number"), formatContact(text(ProfileField::contactNumber), m_phoneCode)},
        {QStringLiteral("email"), text(ProfileField::email)},
        {QStringLiteral("country_id"), QString::number(m_countryId)},
        {QStringLiteral("state_id"), QString::number(m_stateId)},
        {QStringLiteral("city_id"), QString::number(m_cityId)},
        {QStringLiteral("address"), text(ProfileField::address)},
        {QStringLiteral("designation"), text(ProfileField::designation)},
        {QStringLiteral("known_languages"), jsonText(m_languages)},
        {QStringLiteral("skills"), jsonText(m_skills)},
        {QStringLiteral("reason"), jsonText(m_reasons)},
        {QStringLiteral("title"), text(ProfileField::whyChooseMe).trimmed()},
        {QStringLiteral("description"), text(ProfileField::about)},
        {QStringLiteral("display_name"), text(ProfileField::firstName) + u' ' + text(ProfileField::lastName)},
    };
    // The zones take two forms. A provider sends bare numbers, such as [3,7], and "[]" for none;
    // other users send quoted text, such as ["3","7"], and leave the field out when nothing is
    // selected.
    if (isAgent()) {
        QStringList numbers;
        for (const QString& id : m_selectedZones) {
            numbers.append(id);
        }
        fields.append({QStringLiteral("service_zones"), u'[' + numbers.join(u',') + u']'});
    } else if (!m_selectedZones.isEmpty()) {
        fields.append({QStringLiteral("service_zones"), jsonText(m_selectedZones)});
    }
    // Only a handyman with a real address id sends this field.
    if (store.userType() == QLatin1String("handyman") && store.serviceAddressId() > 0) {
        fields.append({QStringLiteral("service_address_id"), QString::number(store.serviceAddressId())});
    }
    return fields;
}

QCoro::Task<ProfileEditState::SaveOutcome> ProfileEditState::save() {
    AppStore& store = main::appStore();
    // The loading flag also guards against a second save: it is raised below before the request is
    // awaited, so another call meanwhile returns busy.
    if (store.isLoading()) {
        co_return SaveOutcome::busy;
    }
    if (store.isTester()) {
        m_collaborators.toast(
            copy(app_language::currentCode(), "Demo user cannot be granted for this action"),
            ToastKind::error);
        co_return SaveOutcome::demoAccount;
    }
    // The form's checks are not run here: their messages show while the user edits.
    MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("update-profile"));
    request.addHeaders({{QStringLiteral("authorization"), QStringLiteral("Bearer ") + store.token()}});
    request.setFields(saveFields());
    // Without a newly chosen photo the request has no file part.
    if (m_photo) {
        try {
            MultipartFile photo = MultipartFile::fromPath(QStringLiteral("profile_image"), *m_photo);
            shrinkPhoto(photo);
            request.files.append(std::move(photo));
        } catch (const std::exception& error) {
            // Stops before anything is sent; the chosen file could not be read.
            qCWarning(lcProfileEdit) << "the chosen photo could not be read:" << error.what();
            co_return SaveOutcome::failed;
        }
    }
    const std::weak_ptr<int> alive = m_alive;
    // Copied because the state may be gone after the wait, while the result still has to be shown
    // through these callbacks.
    const Collaborators collaborators = m_collaborators;
    // The two callbacks share ownership of these results with this coroutine, so a callback never
    // writes to a destroyed local.
    auto error = std::make_shared<std::optional<QString>>();
    auto body = std::make_shared<std::optional<QString>>();
    store.setLoading(true);
    co_await network_utils::sendMultiPartRequest(
        std::move(request), [error](const QString& message) { *error = message; },
        [body](const QString& text) { *body = text; });
    main::appStore().setLoading(false);
    // A reported error wins over any body that arrived with it.
    if (*error) {
        collaborators.toast(**error, ToastKind::error);
        co_return SaveOutcome::failed;
    }
    boost::json::object answer;
    try {
        // A missing body becomes empty text, which fails to parse and ends in the catch as a
        // failed save.
        answer = json_read::asObject(json_read::parse(body->value_or(QString()).toStdString()));
    } catch (...) {
        // Not an account answer: nothing more happens and the page stays.
        co_return SaveOutcome::failed;
    }
    const UserUpdateResponse response = UserUpdateResponse::fromJson(answer);
    if (rest_apis::hostedServicesAvailable()) {
        const auto* auth = platform_services::get<platform::HostedAuth>();
        if (const std::optional<QString> uid = auth != nullptr ? auth->currentUid() : std::nullopt) {
            const QString photo = response.data ? response.data->profileImage.value_or(QString()) : QString();
            // Started detached, as is storing the profile below: closing the page does not wait
            // for either.
            rest_apis::startDetached(updateHostedPhoto(*uid, photo), "the hosted user's photo");
        }
    }
    if (response.data) {
        rest_apis::startDetached(rest_apis::saveUserData(*response.data), "storing the saved profile");
    }
    // The page closes only if the state still exists, that is, if the user has not already left.
    // Closing may destroy this object, so no member is used from here on.
    if (!alive.expired() && collaborators.closePage) {
        collaborators.closePage();
    }
    // Shown through the copied callbacks after closing, with its first letter raised: "profile
    // updated" becomes "Profile updated".
    collaborators.toast(upperFirst(response.message.value_or(QString())), ToastKind::success);
    co_return SaveOutcome::saved;
}

void ProfileEditState::toastFailure(const std::exception_ptr& failure) const {
    m_collaborators.toast(failureMessage(failure), ToastKind::error);
}

platform::Subscription ProfileEditState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

void ProfileEditState::notify() {
    m_listeners.notify();
}
