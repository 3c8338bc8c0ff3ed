// State of the registration documents step: the document types a new agent uploads, one file each, the
// terms, and the one multipart registration that creates the account and signs it in.
#pragma once

#include "models/registration_documents.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <stdexcept>

enum class AppRoute;

namespace upload_documents {

// The file-size message of a registration the back end turned down as too large.
[[nodiscard]] QString fileSizeMessage();
// What a failed registration shows: the file-size message for HTTP 413, else the failure's own text.
[[nodiscard]] QString failureMessage(std::optional<int> httpStatus, const QString& text);
// The part of a path after its last "/" or "\".
[[nodiscard]] QString fileName(const QString& path);
// The path contains ".pdf" in small letters.
[[nodiscard]] bool isPdfPath(const QString& path);

// A registration the back end refused or that did not arrive: its HTTP status when there was an answer.
class RegistrationError : public std::runtime_error {
public:
    RegistrationError(const QString& message, std::optional<int> httpStatus);
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] std::optional<int> httpStatus() const { return m_status; }

private:
    QString m_message;
    std::optional<int> m_status;
};

// Multipart POST "register": every field as text, "document_id[i]" already in the fields, then
// "attachment_count" and one part "provider_document_<i>" per attached document. Fails with
// RegistrationError (nothing shown here); on acceptance starts the sign-up tracking and the
// referral-agreement mail without waiting.
[[nodiscard]] QCoro::Task<RegisterResponse> sendRegistration(boost::json::object fields,
                                                             QList<Documents> attached);

}  // namespace upload_documents

class UploadDocumentsState final : public QObject {
    Q_OBJECT
public:
    enum class ListStatus { loading, failed, ready };

    struct Collaborators {
        // One file (jpg, png, jpeg or pdf); empty when cancelled. Default: the platform's file picker.
        std::function<QCoro::Task<QStringList>()> pickFile;
        // "Are you sure you want to upload this document?": true for "Yes". Default: yes.
        std::function<QCoro::Task<bool>()> confirmUpload;
        // Makes a route's page the only page (the splash screen or the sign-in screen).
        std::function<void(AppRoute)> openRoot;
        std::function<void()> startHostedUserCheck;
    };

    explicit UploadDocumentsState(boost::json::object registrationFields, Collaborators collaborators = {},
                                  QObject* parent = nullptr);
    ~UploadDocumentsState() override;

    // ---- List ---------------------------------------------------------------------------------------
    // Requests the "provider_document" types; a new answer replaces the list and drops every file.
    QCoro::Task<void> load();
    // "Reload": the same with the busy flag set until the answer or the failure.
    QCoro::Task<void> reload();
    [[nodiscard]] ListStatus listStatus() const { return m_status; }
    [[nodiscard]] const QString& listError() const { return m_listError; }
    [[nodiscard]] const QList<Documents>& documents() const { return m_documents; }
    // Positions in documents(), in the answer's order.
    [[nodiscard]] QList<int> requiredPositions() const;
    [[nodiscard]] QList<int> optionalPositions() const;
    [[nodiscard]] static bool isRequired(const Documents& document);
    [[nodiscard]] static bool isAttached(const Documents& document);

    // ---- Toggles ------------------------------------------------------------------------------------
    void setTermsAccepted(bool accepted);
    [[nodiscard]] bool termsAccepted() const { return m_termsAccepted; }
    void toggleOptionalDocuments();
    [[nodiscard]] bool showsOptionalDocuments() const { return m_showOptional; }

    // ---- Derived ------------------------------------------------------------------------------------
    [[nodiscard]] bool hasMissingRequiredDocs() const;
    [[nodiscard]] bool canSubmit() const;
    [[nodiscard]] bool busy() const;
    [[nodiscard]] const boost::json::object& registrationFields() const { return m_fields; }

    // ---- Actions ------------------------------------------------------------------------------------
    // A tap on a tile: pick, confirm, attach (the demo tester gets the refusal instead).
    QCoro::Task<void> pickFor(int position);
    // Attaches a file to the document at `position` (picking again replaces it).
    void attach(int position, const QString& path);
    // "Sign Up": registers while canSubmit(), otherwise says what is missing.
    QCoro::Task<void> signUp();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runLoad(QPointer<UploadDocumentsState> self, bool withBusy);
    static QCoro::Task<void> runPick(QPointer<UploadDocumentsState> self, int position);
    static QCoro::Task<void> runSignUp(QPointer<UploadDocumentsState> self);

    boost::json::object m_fields;
    Collaborators m_collaborators;
    ListStatus m_status = ListStatus::loading;
    QString m_listError;
    QList<Documents> m_documents;
    bool m_termsAccepted = false;
    bool m_showOptional = false;
    // Counts the list requests so that only the newest answer is taken.
    int m_loadGeneration = 0;
};
