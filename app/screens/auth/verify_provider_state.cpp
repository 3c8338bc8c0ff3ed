// The agent's document verification: lists, status counts, uploads (every picked file), deletion.
#include "screens/auth/verify_provider_state.h"

#include "locale/app_language.h"
#include "locale/languages.h"
#include "locale/ui_copy.h"
#include "locale/ui_defaults.h"
#include "networks/multipart_request.h"
#include "networks/network_utils.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_registration.h"
#include "screens/auth/auth_step_support.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"

#include <QLoggingCategory>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcVerifyProvider, "zelto.provider.documents")

namespace {

using auth_step::copy;

bool arabic() {
    return app_language::currentCode() == QLatin1String("ar");
}

using auth_step::genericError;

void toast(const QString& text) {
    auth_step::plainToast(text);
}

QString failureText(const std::exception_ptr& failure) {
    return auth_step::failureText(failure, lcVerifyProvider(), "Document request failed:");
}


// Stands in for a confirmation that was not supplied. It is a coroutine so that it fits the same
// std::function type as a real dialog and the callers can await either one.
QCoro::Task<bool> alwaysYes() {
    co_return true;
}

}  // namespace

// ---- Status --------------------------------------------------------------------------------------------

namespace provider_documents {

// The text wins over the flag: "rejected" with is_verified 1 stays "rejected", and an empty text
// with is_verified 1 gives "verified". Any other text is returned unchanged and then matches none
// of the three tests below.
QString effectiveStatus(const ProviderDocuments& document) {
    const QString status = document.verificationStatus.value_or(QString());
    if (!status.isEmpty()) {
        return status;
    }
    return document.isVerified.value_or(0) == 1 ? QStringLiteral("verified") : QStringLiteral("pending");
}

bool isPending(const ProviderDocuments& document) {
    return effectiveStatus(document) == QLatin1String("pending");
}

bool isVerified(const ProviderDocuments& document) {
    return effectiveStatus(document) == QLatin1String("verified");
}

bool isRejected(const ProviderDocuments& document) {
    return effectiveStatus(document) == QLatin1String("rejected");
}

// Searches the whole address instead of its ending, so "scan.PDF?v=2" counts as a PDF too. A
// missing address gives false.
bool isPdf(const ProviderDocuments& document) {
    return document.providerDocument.value_or(QString()).toLower().contains(QLatin1String(".pdf"));
}

// The three status counts need not add up to the total. Statuses "verified", "pending" and
// "expired" give total 3, verified 1, pending 1, rejected 0.
Counts count(const QList<ProviderDocuments>& documents) {
    Counts counts;
    counts.total = static_cast<int>(documents.size());
    for (const ProviderDocuments& document : documents) {
        counts.verified += isVerified(document) ? 1 : 0;
        counts.pending += isPending(document) ? 1 : 0;
        counts.rejected += isRejected(document) ? 1 : 0;
    }
    return counts;
}

}  // namespace provider_documents

// ---- State ---------------------------------------------------------------------------------------------

VerifyProviderState::VerifyProviderState(Collaborators collaborators, QObject* parent)
    : QObject(parent), m_collaborators(std::move(collaborators)) {}

VerifyProviderState::~VerifyProviderState() = default;

void VerifyProviderState::selectType(int index) {
    // Storing -1 for anything out of range keeps m_selectedIndex either -1 or a valid index, which
    // selectedTypeId() relies on when it calls at(). With an empty list every index becomes -1.
    m_selectedIndex = index >= 0 && index < m_types.size() ? index : -1;
    Q_EMIT changed();
}

qint64 VerifyProviderState::selectedTypeId() const {
    return m_selectedIndex < 0 ? 0 : m_types.at(m_selectedIndex).id.value_or(0);
}

// The flag lives in the shared app store, not in this object. Setting it does not redraw the page,
// so the coroutines below emit changed() after they switch it.
bool VerifyProviderState::busy() const {
    return main::appStore().isLoading();
}

bool VerifyProviderState::canAdd() const {
    return selectedTypeId() != 0 && main::rolesAndPermissionStore().providerDocumentAdd();
}

// A verified document is locked whatever the account's permissions are; the same test guards
// canDelete().
bool VerifyProviderState::canReplace(const ProviderDocuments& document) const {
    return !provider_documents::isVerified(document) && main::rolesAndPermissionStore().providerDocumentEdit();
}

bool VerifyProviderState::canDelete(const ProviderDocuments& document) const {
    return !provider_documents::isVerified(document) &&
           main::rolesAndPermissionStore().providerDocumentDelete();
}

QString VerifyProviderState::summaryTitle() const {
    const provider_documents::Counts c = counts();
    if (c.total == 0) {
        return copy(QStringLiteral("Verification"));
    }
    const QString text = QString::number(c.verified) + QStringLiteral(" of ") + QString::number(c.total) +
                         QStringLiteral(" verified");
    // The sentence contains numbers, for example "2 of 5 verified", so it is built in English
    // first and then handed over whole for Arabic.
    return arabic() ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}

QString VerifyProviderState::summarySubtitle() const {
    const provider_documents::Counts c = counts();
    // The empty case has to come first: with no documents, verified and total are both 0 and the
    // comparison below would report everything as verified.
    if (c.total == 0) {
        return copy(QStringLiteral("Upload your documents to get verified"));
    }
    return c.verified == c.total ? copy(QStringLiteral("All documents verified"))
                                 : copy(QStringLiteral("Keep your documents up to date"));
}

// Whatever is neither verified nor rejected reads as pending here, including a status text that
// count() leaves out of its pending number.
QString VerifyProviderState::statusLabel(const ProviderDocuments& document) {
    if (provider_documents::isVerified(document)) {
        return copy(QStringLiteral("Verified"));
    }
    if (provider_documents::isRejected(document)) {
        return copy(QStringLiteral("Rejected"));
    }
    return copy(QStringLiteral("Pending review"));
}

// ---- Lists ---------------------------------------------------------------------------------------------

QCoro::Task<void> VerifyProviderState::loadTypes() {
    // The work runs in a static coroutine that holds only a QPointer, because the page may be
    // destroyed while a request is in flight. The other public operations follow the same pattern,
    // and the coroutines test the pointer again after an await before they touch the object.
    return runTypes(QPointer<VerifyProviderState>(this));
}

QCoro::Task<void> VerifyProviderState::runTypes(QPointer<VerifyProviderState> self) {
    std::optional<DocumentListResponse> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<DocumentListResponse> request = rest_apis::getDocTypeList(QStringLiteral("provider_document"));
        answer = co_await std::move(request);
    } catch (...) {
        // The exception is kept, not handled here, so that a thrown failure and a missing answer
        // leave through the same branch below.
        failure = std::current_exception();
    }
    if (failure || !answer) {
        // Comes before the check on self, so a failure is reported even when the page has gone.
        // The previous types and choice stay as they were.
        toast(failureText(failure));
        co_return;
    }
    if (!self) {
        co_return;
    }
    // Must be read before m_types is replaced, since the id is looked up through the index into
    // the old list. With ids 4 and 7 and index 1 the id is 7; if the new list is 7 and 9, the
    // choice moves to index 0.
    const qint64 selected = self->selectedTypeId();
    self->m_types = answer->data.value_or(QList<Documents>());
    // The choice survives a new answer when its type is still offered.
    self->m_selectedIndex = -1;
    // Without the test for 0, a type that has no id would match "nothing selected" and become the
    // choice. If an id occurs twice, the later entry wins.
    for (int i = 0; i < self->m_types.size() && selected != 0; ++i) {
        if (self->m_types.at(i).id.value_or(0) == selected) {
            self->m_selectedIndex = i;
        }
    }
    Q_EMIT self->changed();
}

QCoro::Task<void> VerifyProviderState::loadDocuments() {
    return runDocuments(QPointer<VerifyProviderState>(this));
}

QCoro::Task<void> VerifyProviderState::runDocuments(QPointer<VerifyProviderState> self) {
    std::optional<ProviderDocumentListResponse> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<ProviderDocumentListResponse> request = rest_apis::getProviderDoc();
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Ends the busy state that runStart() began. It stands before every return and before the
    // check on self, otherwise a failed request or a closed page would leave the whole app marked
    // as loading.
    main::appStore().setLoading(false);
    if (failure || !answer) {
        toast(failureText(failure));
        // The list is unchanged after a failure, but busy() is not, so the page still has to be
        // told.
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // An answer without data empties the list, unlike a failed request, which keeps the old one.
    self->m_documents = answer->data.value_or(QList<ProviderDocuments>());
    Q_EMIT self->changed();
}

QCoro::Task<void> VerifyProviderState::start() {
    return runStart(QPointer<VerifyProviderState>(this));
}

QCoro::Task<void> VerifyProviderState::runStart(QPointer<VerifyProviderState> self) {
    if (!self) {
        co_return;
    }
    main::appStore().setLoading(true);
    Q_EMIT self->changed();
    // A QCoro task starts running when it is created, so both requests are under way before the
    // first await. Awaiting each call directly would send them one after the other. The busy state
    // ends with the documents, even if the types are still loading.
    QCoro::Task<void> types = self->loadTypes();
    QCoro::Task<void> documents = self->loadDocuments();
    co_await std::move(types);
    co_await std::move(documents);
}

QCoro::Task<void> VerifyProviderState::refresh() {
    return runRefresh(QPointer<VerifyProviderState>(this));
}

QCoro::Task<void> VerifyProviderState::runRefresh(QPointer<VerifyProviderState> self) {
    if (!self) {
        co_return;
    }
    QCoro::Task<void> types = self->loadTypes();
    co_await std::move(types);
    if (self) {
        // Not awaited: the refresh counts as finished once the types are in, and the documents
        // arrive later through changed(). The loading flag is not raised on this path.
        rest_apis::startDetached(self->loadDocuments(), "Provider documents");
    }
}

// ---- Upload --------------------------------------------------------------------------------------------

QCoro::Task<void> VerifyProviderState::addDocuments() {
    // The type id is taken at the moment of the call, so changing the picker while a dialog is
    // open does not alter this upload. The 0 marks a new document.
    return runUpload(QPointer<VerifyProviderState>(this), selectedTypeId(), 0);
}

QCoro::Task<void> VerifyProviderState::replace(ProviderDocuments document) {
    // Uses the type stored with the document, not the one chosen in the picker.
    return runUpload(QPointer<VerifyProviderState>(this), document.documentId.value_or(0), document.id.value_or(0));
}

// Picks, confirms, reads, sends and reloads, in that order. Every way out before the loading flag
// is set leaves the state and the flag untouched, so those returns need no clean-up.
QCoro::Task<void> VerifyProviderState::runUpload(QPointer<VerifyProviderState> self, qint64 typeId,
                                                 qint64 replacingId) {
    if (!self) {
        co_return;
    }
    // A replacement is one file; a new upload may be several, and every one of them is sent.
    const bool multiple = replacingId == 0;
    const auto pick = self->m_collaborators.pickFiles
                          ? self->m_collaborators.pickFiles
                          : std::function<QCoro::Task<QStringList>(bool)>(auth_step::pickDocuments);
    QCoro::Task<QStringList> picking = pick(multiple);
    QStringList picked = co_await std::move(picking);
    // An empty list means that nothing was picked, so no confirmation is asked.
    if (!self || picked.isEmpty()) {
        co_return;
    }
    const auto confirm = self->m_collaborators.confirmUpload ? self->m_collaborators.confirmUpload
                                                             : std::function<QCoro::Task<bool>()>(alwaysYes);
    QCoro::Task<bool> asking = confirm();
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) {
        co_return;
    }
    picked.removeIf([](const QString& path) { return path.isEmpty(); });
    // The picker can be supplied from outside and may return several files even when asked for
    // one; only the first is then kept for a replacement.
    if (!multiple && picked.size() > 1) {
        picked = picked.mid(0, 1);
    }
    // Only the callback sets the flag. If ifNotTester() does not run it, the upload ends here,
    // before any file is read.
    bool allowed = false;
    common::ifNotTester(main::appStore().isTester(), [&allowed] { allowed = true; });
    if (!allowed) {
        co_return;
    }
    // Every file is read before anything is sent: an unreadable one stops the upload with nothing sent.
    QList<MultipartFile> parts;
    try {
        for (const QString& path : picked) {
            parts.append(MultipartFile::fromPath(QStringLiteral("provider_document"), path));
        }
    } catch (...) {
        // The failure goes to the error reporter. The loading flag is not yet set, so there is
        // nothing to undo.
        ZeltoAppErrorReporter::record(std::current_exception());
        co_return;
    }
    // After the signal below, the sending uses only the store and local values. The upload
    // therefore runs to its end and clears the flag even if the page is closed meanwhile.
    AppStore& store = main::appStore();
    const qint64 providerId = store.userId();
    store.setLoading(true);
    Q_EMIT self->changed();
    // One request per file (the back end takes one "provider_document" per save); a file without one
    // still saves the document's fields.
    const int requests = std::max<int>(1, static_cast<int>(parts.size()));
    // Counts the saved files, both for the message and to decide whether the list has to be loaded
    // again.
    int sent = 0;
    QString failure;
    // Stops at the first failure. With three files and the second one failing, sent is 1 and the
    // third is never sent.
    for (int i = 0; i < requests && failure.isEmpty(); ++i) {
        MultipartRequest request = network_utils::getMultiPartRequest(QStringLiteral("provider-document-save"));
        // A new document goes out with an empty id plus the provider's id; a replacement sends its
        // own id and no provider_id.
        request.setField(QStringLiteral("id"), replacingId == 0 ? QString() : QString::number(replacingId));
        if (replacingId == 0) {
            request.setField(QStringLiteral("provider_id"), QString::number(providerId));
        }
        request.setField(QStringLiteral("document_id"), QString::number(typeId));
        request.setField(QStringLiteral("is_verified"), QStringLiteral("0"));
        if (i < parts.size()) {
            request.files.append(parts.at(i));
        }
        request.addHeaders(network_utils::buildHeaderTokens());
        // Both callbacks write to these locals by reference. They stay valid because the request
        // is awaited within the same turn of the loop.
        bool ok = false;
        QString error;
        std::function<void(const QString&)> onError = [&error](const QString& message) { error = message; };
        std::function<void(const QString&)> onSuccess = [&ok](const QString&) { ok = true; };
        QCoro::Task<void> sending =
            network_utils::sendMultiPartRequest(std::move(request), std::move(onError), std::move(onSuccess));
        co_await std::move(sending);
        if (ok) {
            ++sent;
        } else {
            // Must never end up empty, because a non-empty failure is what stops the loop and
            // selects the error message below.
            failure = error.isEmpty() ? genericError() : error;
        }
    }
    store.setLoading(false);
    // If the second of three files fails, the message is followed by "1/3" on a new line; if the
    // first fails, the message stands alone.
    if (!failure.isEmpty()) {
        // The files before the failed one are saved: say how far it got.
        toast(sent == 0 ? failure
                        : failure + QLatin1Char('\n') + QString::number(sent) + QLatin1Char('/') +
                              QString::number(requests));
    } else {
        toast(copy(QStringLiteral("Partner Document has been save successfully")));
    }
    // A partly failed upload reloads as well, since the earlier files are saved. loadDocuments()
    // emits changed() itself; when nothing was sent the signal is given here, because busy() has
    // changed.
    if (sent > 0 && self) {
        QCoro::Task<void> reloading = self->loadDocuments();
        co_await std::move(reloading);
    } else if (self) {
        Q_EMIT self->changed();
    }
}

// ---- Delete --------------------------------------------------------------------------------------------

QCoro::Task<void> VerifyProviderState::remove(ProviderDocuments document) {
    return runRemove(QPointer<VerifyProviderState>(this), document.id.value_or(0));
}

// Follows the same steps as an upload: confirm, check for a tester, raise the flag, send, reload.
// The document is identified by the id taken at the call, so a reload in between cannot redirect
// the deletion to another row.
QCoro::Task<void> VerifyProviderState::runRemove(QPointer<VerifyProviderState> self, qint64 documentId) {
    if (!self) {
        co_return;
    }
    const auto confirm = self->m_collaborators.confirmDelete ? self->m_collaborators.confirmDelete
                                                             : std::function<QCoro::Task<bool>()>(alwaysYes);
    QCoro::Task<bool> asking = confirm();
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed) {
        co_return;
    }
    bool allowed = false;
    common::ifNotTester(main::appStore().isTester(), [&allowed] { allowed = true; });
    if (!allowed) {
        co_return;
    }
    AppStore& store = main::appStore();
    store.setLoading(true);
    Q_EMIT self->changed();
    std::optional<CommonResponseModel> answer;
    std::exception_ptr failure;
    try {
        QCoro::Task<CommonResponseModel> request = rest_apis::deleteProviderDoc(documentId);
        answer = co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // The reload that would clear the flag is not reached on this path, so it is cleared here
    // before the page is told.
    if (failure || !answer) {
        store.setLoading(false);
        toast(failureText(failure));
        if (self) {
            Q_EMIT self->changed();
        }
        co_return;
    }
    toast(answer->message.value_or(QString()));
    if (self) {
        // The entry is not removed locally; the list shown afterwards is the one the back end
        // returns.
        QCoro::Task<void> reloading = self->loadDocuments();
        co_await std::move(reloading);
    }
    // loadDocuments() has already cleared the flag when it ran. This call covers the case where
    // the page was gone and no reload took place.
    store.setLoading(false);
}
