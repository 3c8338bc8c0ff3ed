// The registration documents step: the document list, attachments, the terms and the registration.
#include "screens/auth/upload_documents_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_defaults.h"
#include "models/user_data.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/response_handling.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_registration.h"
#include "networks/rest_transport.h"
#include "networks/transport_failure.h"
#include "networks/zelto_network_exception.h"
#include "screens/auth/auth_step_support.h"
#include "screens/route_table.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/json_read.h"

#include <QLoggingCategory>

#include <algorithm>

// Runs the documents step of sign-up: it loads the document list, records a picked file per entry
// and sends the registration as one multipart request. Each asynchronous method hands a QPointer
// of the object to a coroutine that tests it again after waiting, because the page may close
// meanwhile. The app store's loading flag doubles as the busy state, so work elsewhere that sets
// it also blocks submitting. A registration failure arrives as RegistrationError and becomes a
// toast, with attachments and terms kept. After success the flow gets a token, saves the user and
// opens the splash route, falling back to sign-in.
Q_LOGGING_CATEGORY(lcUploadDocuments, "zelto.signup.documents")

namespace {

using auth_step::copy;

using auth_step::genericError;

void toast(const QString& text) {
    auth_step::plainToast(text);
}

QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcUploadDocuments(), "Documents step failed:");
}

QString registrationFailed() {
    return QStringLiteral("Registration failed");
}

// Stands in for the pickFile collaborator when none was given, so it has that callback's
// signature.
QCoro::Task<QStringList> platformPick() {
    return auth_step::pickDocuments(false);
}

// Stands in for a missing confirmUpload collaborator: the picked file is then accepted without a
// question.
QCoro::Task<bool> alwaysYes() {
    co_return true;
}

}  // namespace

// ---- Registration request ------------------------------------------------------------------------------

namespace upload_documents {

QString fileSizeMessage() {
    return copy(QStringLiteral("File size is too large. Please upload a smaller file."));
}

// Status 413 wins over any text, so a 413 that carries its own message still shows the file size
// text. For other statuses, or none, the text is shown as it came unless it is blank; "   " gives
// the general registration text.
QString failureMessage(std::optional<int> httpStatus, const QString& text) {
    if (httpStatus == 413) {
        return fileSizeMessage();
    }
    return text.trimmed().isEmpty() ? registrationFailed() : text;
}

QString fileName(const QString& path) {
    // The later of the two separators counts, so mixed paths work: in C:\docs/id.png the last one
    // is at index 7 and the name is id.png. With neither, both searches give -1 and the whole path
    // is returned.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return slash < 0 ? path : path.mid(slash + 1);
}

bool isPdfPath(const QString& path) {
    return path.contains(QLatin1String(".pdf"));
}

// The text is kept twice: as a UTF-8 copy for what() and as the QString that can be shown without
// converting back.
RegistrationError::RegistrationError(const QString& message, std::optional<int> httpStatus)
    : std::runtime_error(message.toStdString()), m_message(message), m_status(httpStatus) {}

// Throws RegistrationError for unreadable files, network and transport failures, unparsable
// answers and refusals; a std::logic_error passes through unchanged. The caller must already have
// put the document ids into fields, as nothing here derives them from attached.
QCoro::Task<RegisterResponse> sendRegistration(boost::json::object fields, QList<Documents> attached) {
    MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("register"));
    request.setFields(network_utils::getMultipartFields(fields));
    // A list with optional documents alone can be submitted with nothing attached; the request
    // then carries neither files nor attachment_count.
    if (!attached.isEmpty()) {
        QStringList paths;
        for (const Documents& document : attached) {
            // Paths keep the order of attached, which is also the order in which runSignUp
            // numbered the document ids. Reordering one without the other would pair files with
            // the wrong ids.
            paths.append(document.filePath.value_or(QString()));
        }
        try {
            request.files.append(rest_apis::getMultipartImages(paths, QStringLiteral("provider_document_")));
        } catch (const std::exception& error) {
            qCWarning(lcUploadDocuments) << "An attached file cannot be read:" << error.what();
            // Raised before anything is sent, and without a status because there was no HTTP
            // answer.
            throw RegistrationError(genericError(), std::nullopt);
        }
        request.setField(QStringLiteral("attachment_count"), QString::number(attached.size()));
    }
    request.addHeaders(network_utils::buildHeaderTokens());

    std::optional<RegistrationError> failure;
    std::optional<RegisterResponse> response;
    try {
        QCoro::Task<HttpResponse> sending = network_utils::transport().sendMultipart(std::move(request));
        const HttpResponse answer = co_await std::move(sending);
        const QString body = network_utils::responseBodyText(network_utils::checkResponse(answer));
        response = RegisterResponse::fromJson(json_read::asObject(json_read::parse(body.toUtf8())));
    } catch (const ZeltoNetworkException& error) {
        // The status has to travel with the message, since failureMessage needs it to recognise a
        // 413.
        failure.emplace(error.message(), error.statusCode());
    } catch (const TransportFailure& error) {
        const bool arabic = network_utils::usesArabicMessages();
        // Timeout and socket failures get their own codes; any other kind is reported as a failed
        // upload.
        const QLatin1String code = error.kind() == TransportFailure::Kind::Timeout ? network_codes::kUploadTimeout
                                   : error.kind() == TransportFailure::Kind::Socket ? network_codes::kOffline
                                                                                     : network_codes::kUploadFailed;
        failure.emplace(ZeltoNetworkException::fromCode(code, arabic).message(), std::nullopt);
    } catch (const json_read::JsonReadError&) {
        failure.emplace(ZeltoNetworkException::fromCode(network_codes::kInvalidResponse,
                                                        network_utils::usesArabicMessages())
                            .message(),
                        std::nullopt);
    } catch (const std::logic_error&) {
        // std::logic_error derives from std::exception, so this handler must stay above the next
        // one. Below it, such an error would be turned into an ordinary failed registration.
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcUploadDocuments) << "Registration not sent:" << error.what();
        failure.emplace(registrationFailed(), std::nullopt);
    }
    if (failure) {
        throw *failure;
    }
    // An answer that arrived and parsed can still be a refusal. Its message is used unless it is
    // absent, empty or the literal text "null", which all give the general text.
    if (!response->status) {
        const QString message = response->message.value_or(QString());
        throw RegistrationError(
            message.isEmpty() || message == QLatin1String("null") ? registrationFailed() : message, std::nullopt);
    }
    // Reached after an accepted registration, so failed attempts are not counted. The hook may be
    // unset.
    if (rest_apis::sessionHooks().trackSignupCompleted) {
        rest_apis::sessionHooks().trackSignupCompleted(fields);
    }
    // Started detached: the registration result does not wait for this mail.
    rest_apis::startDetached(rest_apis::sendReferralAgreementEmailAfterRegister(fields), "Referral agreement mail");
    co_return std::move(*response);
}

}  // namespace upload_documents

// ---- State ---------------------------------------------------------------------------------------------

UploadDocumentsState::UploadDocumentsState(boost::json::object registrationFields, Collaborators collaborators,
                                           QObject* parent)
    : QObject(parent), m_fields(std::move(registrationFields)), m_collaborators(std::move(collaborators)) {}

UploadDocumentsState::~UploadDocumentsState() = default;

// Exactly 1 means required. A missing flag, 0 or any other number makes the document optional.
bool UploadDocumentsState::isRequired(const Documents& document) {
    return document.isRequired.value_or(0) == 1;
}

bool UploadDocumentsState::isAttached(const Documents& document) {
    return !document.filePath.value_or(QString()).isEmpty();
}

// Returns indexes into m_documents, the same positions that attach and pickFor take. With flags 1,
// 0, 1 the result is 0 and 2, and optionalPositions gives 1. The indexes hold until a load
// replaces the list.
QList<int> UploadDocumentsState::requiredPositions() const {
    QList<int> positions;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (isRequired(m_documents.at(i))) {
            positions.append(i);
        }
    }
    return positions;
}

QList<int> UploadDocumentsState::optionalPositions() const {
    QList<int> positions;
    for (int i = 0; i < m_documents.size(); ++i) {
        if (!isRequired(m_documents.at(i))) {
            positions.append(i);
        }
    }
    return positions;
}

void UploadDocumentsState::setTermsAccepted(bool accepted) {
    m_termsAccepted = accepted;
    Q_EMIT changed();
}

void UploadDocumentsState::toggleOptionalDocuments() {
    m_showOptional = !m_showOptional;
    Q_EMIT changed();
}

bool UploadDocumentsState::hasMissingRequiredDocs() const {
    // An empty list counts as missing, so registration stays blocked before the first load has
    // finished and when the server returns no documents.
    if (m_documents.isEmpty()) {
        return true;
    }
    return std::any_of(m_documents.cbegin(), m_documents.cend(),
                       [](const Documents& document) { return isRequired(document) && !isAttached(document); });
}

bool UploadDocumentsState::canSubmit() const {
    return m_termsAccepted && !m_documents.isEmpty() && !hasMissingRequiredDocs() && !busy();
}

bool UploadDocumentsState::busy() const {
    return main::appStore().isLoading();
}

// ---- List ----------------------------------------------------------------------------------------------

QCoro::Task<void> UploadDocumentsState::load() {
    // The first load leaves the store's loading flag alone; progress shows through m_status.
    return runLoad(QPointer<UploadDocumentsState>(this), false);
}

QCoro::Task<void> UploadDocumentsState::reload() {
    // Unlike load, this raises the store's loading flag, so submitting is blocked until the answer
    // is in.
    return runLoad(QPointer<UploadDocumentsState>(this), true);
}

QCoro::Task<void> UploadDocumentsState::runLoad(QPointer<UploadDocumentsState> self, bool withBusy) {
    if (!self) {
        co_return;
    }
    AppStore& store = main::appStore();
    // Each load takes a new number, and an answer counts only while its number is still the
    // latest. If a load holds 4 and a reload then takes 5, the answer to 4 is dropped even when it
    // arrives last.
    const int generation = ++self->m_loadGeneration;
    self->m_status = ListStatus::loading;
    self->m_listError.clear();
    if (withBusy) {
        store.setLoading(true);
    }
    Q_EMIT self->changed();
    std::optional<DocumentListResponse> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<DocumentListResponse> request = rest_apis::getDocTypeList(QStringLiteral("provider_document"));
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Must come before the early return below. The flag belongs to the app store, so it would stay
    // raised if the page closed or a newer load took over.
    if (withBusy) {
        store.setLoading(false);
    }
    if (!self || generation != self->m_loadGeneration) {
        co_return;
    }
    if (failure || !answer) {
        // A failed load changes the status and error text but keeps the previous documents and
        // their attachments.
        self->m_status = ListStatus::failed;
        self->m_listError = failureText(failure);
    } else {
        self->m_status = ListStatus::ready;
        // The whole list is replaced, so paths attached to the old entries go with it. An answer
        // without data gives an empty list, which cannot be submitted.
        self->m_documents = answer->data.value_or(QList<Documents>());
    }
    Q_EMIT self->changed();
}

// ---- Attachments ---------------------------------------------------------------------------------------

void UploadDocumentsState::attach(int position, const QString& path) {
    // The list can be replaced by a shorter one while the picker is open, so the position is
    // checked again here. An out-of-range position or empty path changes nothing and emits
    // nothing.
    if (position < 0 || position >= m_documents.size() || path.isEmpty()) {
        return;
    }
    m_documents[position].filePath = path;
    Q_EMIT changed();
}

QCoro::Task<void> UploadDocumentsState::pickFor(int position) {
    return runPick(QPointer<UploadDocumentsState>(this), position);
}

QCoro::Task<void> UploadDocumentsState::runPick(QPointer<UploadDocumentsState> self, int position) {
    if (!self) {
        co_return;
    }
    const auto pick = self->m_collaborators.pickFile ? self->m_collaborators.pickFile
                                                     : std::function<QCoro::Task<QStringList>()>(platformPick);
    QCoro::Task<QStringList> picking = pick();
    const QStringList paths = co_await std::move(picking);
    // An empty result, as after a cancelled pick, leaves any earlier attachment in place. If
    // several paths come back, the first is used.
    if (!self || paths.isEmpty() || paths.constFirst().isEmpty()) {
        co_return;
    }
    const QString path = paths.constFirst();
    const auto confirm = self->m_collaborators.confirmUpload ? self->m_collaborators.confirmUpload
                                                             : std::function<QCoro::Task<bool>()>(alwaysYes);
    QCoro::Task<bool> asking = confirm();
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) {
        co_return;
    }
    QPointer<UploadDocumentsState> guard = self;
    // The lambda owns its copies of the pointer, position and path, so it does not depend on this
    // coroutine's frame and can find the page gone.
    common::ifNotTester(main::appStore().isTester(), [guard, position, path] {
        if (guard) {
            guard->attach(position, path);
        }
    });
}

// ---- Registration --------------------------------------------------------------------------------------

QCoro::Task<void> UploadDocumentsState::signUp() {
    return runSignUp(QPointer<UploadDocumentsState>(this));
}

QCoro::Task<void> UploadDocumentsState::runSignUp(QPointer<UploadDocumentsState> self) {
    if (!self) {
        co_return;
    }
    // Two causes get a toast, terms first. An empty list falls under the second; when the app is
    // merely busy, the call ends silently.
    if (!self->canSubmit()) {
        if (!self->m_termsAccepted) {
            toast(copy(QStringLiteral("Please accept terms and condition")));
        } else if (self->hasMissingRequiredDocs()) {
            toast(copy(QStringLiteral("Please upload all required documents")));
        }
        co_return;
    }
    AppStore& store = main::appStore();
    // Raised before the first wait, so a second tap meanwhile fails canSubmit and cannot send a
    // duplicate registration.
    store.setLoading(true);
    Q_EMIT self->changed();
    // The fields as sent: this attempt's document ids on a copy, so a failed attempt leaves the form as
    // it was and a second one names only the files it sends.
    boost::json::object fields = self->m_fields;
    QList<Documents> attached;
    for (const Documents& document : self->m_documents) {
        if (isAttached(document)) {
            // The index counts attached documents, not list positions. If documents with ids 7, 9
            // and 12 have files on the first and third, the fields are document_id[0] = 7 and
            // document_id[1] = 12.
            const std::string key = "document_id[" + std::to_string(attached.size()) + "]";
            fields[key] = document.id.value_or(0);
            attached.append(document);
        }
    }
    // Copied because the page may be destroyed during the request, while the route must still be
    // opened afterwards. From here on, self is used just for the failure signal.
    const Collaborators collaborators = self->m_collaborators;
    std::optional<RegisterResponse> answer;
    std::optional<int> status;
    QString message;
    bool failed = false;
    try {
        QCoro::Task<RegisterResponse> sending = upload_documents::sendRegistration(fields, attached);
        answer = co_await std::move(sending);
    } catch (const upload_documents::RegistrationError& error) {
        failed = true;
        status = error.httpStatus();
        message = error.message();
    } catch (...) {
        failed = true;
        message = failureText(std::current_exception());
    }
    if (failed) {
        // Shown once, here: the step keeps its attachments and its ticked terms.
        store.setLoading(false);
        // The toast appears even if the page has closed; the signal below needs the object alive.
        toast(upload_documents::failureMessage(status, message));
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    store.setLoading(false);
    toast(answer->message.value_or(QString()));
    std::optional<UserData> user;
    try {
        QCoro::Task<std::optional<UserData>> ensuring = rest_apis::ensureTokenAfterRegister(answer->data, fields);
        user = co_await std::move(ensuring);
    } catch (...) {
        // The account already exists at this point, so a failed token request is not reported as a
        // failed registration. It leaves user empty and leads to the sign-in route below.
        user.reset();
    }
    const QString token = user ? user->apiToken.value_or(QString()) : QString();
    // Without a usable token there is no session to save. The text "null" counts as no token.
    if (!user || token.isEmpty() || token == QLatin1String("null")) {
        if (collaborators.openRoot) {
            collaborators.openRoot(AppRoute::signIn);
        }
        co_return;
    }
    std::exception_ptr saving;
    try {
        QCoro::Task<void> storing = rest_apis::saveUserData(*user);
        co_await std::move(storing);
        // The generated password is the only way to renew this session silently: it goes to the secure
        // store alone (never to the preference file); without a persistent one it is not kept.
        const auto* password = fields.if_contains("password");
        if (password != nullptr && password->is_string() && !password->get_string().empty()) {
            QCoro::Task<bool> keeping = rest_apis::rememberSignInPassword(json_read::textForm(*password));
            // A false answer is logged and the flow continues; an exception, here or from
            // saveUserData, ends in the sign-in route instead.
            if (!co_await std::move(keeping)) {
                qCInfo(lcUploadDocuments) << "No persistent secure store: the password is not kept for renewal";
            }
        }
    } catch (...) {
        saving = std::current_exception();
    }
    if (saving) {
        toast(failureText(saving));
        if (collaborators.openRoot) {
            collaborators.openRoot(AppRoute::signIn);
        }
        co_return;
    }
    if (collaborators.startHostedUserCheck) {
        collaborators.startHostedUserCheck();
    }
    if (collaborators.openRoot) {
        // Opened last, once the user data has been saved.
        collaborators.openRoot(AppRoute::splash);
    }
}
