// State of the agent's document verification page: the document types, the uploaded documents with the
// review status the back end reports, and uploading, replacing and deleting documents.
#pragma once

#include "models/registration_documents.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace provider_documents {

// "verification_status" when not empty; else "verified" when "is_verified" is 1, else "pending".
[[nodiscard]] QString effectiveStatus(const ProviderDocuments& document);
[[nodiscard]] bool isPending(const ProviderDocuments& document);
[[nodiscard]] bool isVerified(const ProviderDocuments& document);
[[nodiscard]] bool isRejected(const ProviderDocuments& document);
// The address, lower-cased, contains ".pdf".
[[nodiscard]] bool isPdf(const ProviderDocuments& document);

struct Counts {
    int total = 0;
    int verified = 0;
    int pending = 0;
    int rejected = 0;
};
[[nodiscard]] Counts count(const QList<ProviderDocuments>& documents);

}  // namespace provider_documents

class VerifyProviderState final : public QObject {
    Q_OBJECT
public:
    struct Collaborators {
        // The file dialog (jpg, png, jpeg, pdf); several files when `multiple`. Default: the platform's.
        std::function<QCoro::Task<QStringList>(bool multiple)> pickFiles;
        // "Are you sure you want to upload this document?" / "Do you want to delete?": true to go on.
        // Default: yes.
        std::function<QCoro::Task<bool>()> confirmUpload;
        std::function<QCoro::Task<bool>()> confirmDelete;
    };

    explicit VerifyProviderState(Collaborators collaborators = {}, QObject* parent = nullptr);
    ~VerifyProviderState() override;

    // The first load: busy, both lists requested together.
    QCoro::Task<void> start();
    // Pull to refresh: the types awaited, the uploaded documents after them.
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadTypes();
    QCoro::Task<void> loadDocuments();

    [[nodiscard]] const QList<Documents>& types() const { return m_types; }
    [[nodiscard]] const QList<ProviderDocuments>& documents() const { return m_documents; }
    [[nodiscard]] provider_documents::Counts counts() const { return provider_documents::count(m_documents); }
    // Index into types(); out of range clears the choice.
    void selectType(int index);
    [[nodiscard]] int selectedTypeIndex() const { return m_selectedIndex; }
    // 0 while none is selected or the selected type has no id.
    [[nodiscard]] qint64 selectedTypeId() const;
    [[nodiscard]] bool busy() const;

    // Permissions of the signed-in account.
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool canReplace(const ProviderDocuments& document) const;
    [[nodiscard]] bool canDelete(const ProviderDocuments& document) const;

    // Texts of the summary in the current language.
    [[nodiscard]] QString summaryTitle() const;
    [[nodiscard]] QString summarySubtitle() const;
    [[nodiscard]] static QString statusLabel(const ProviderDocuments& document);

    // "Add Documents": several files may be picked; every one is uploaded, one request each, in order.
    QCoro::Task<void> addDocuments();
    // "Replace" / "Re-upload": one file for this document.
    QCoro::Task<void> replace(ProviderDocuments document);
    QCoro::Task<void> remove(ProviderDocuments document);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<void> runTypes(QPointer<VerifyProviderState> self);
    static QCoro::Task<void> runDocuments(QPointer<VerifyProviderState> self);
    static QCoro::Task<void> runStart(QPointer<VerifyProviderState> self);
    static QCoro::Task<void> runRefresh(QPointer<VerifyProviderState> self);
    static QCoro::Task<void> runUpload(QPointer<VerifyProviderState> self, qint64 typeId, qint64 replacingId);
    static QCoro::Task<void> runRemove(QPointer<VerifyProviderState> self, qint64 documentId);

    Collaborators m_collaborators;
    QList<Documents> m_types;
    QList<ProviderDocuments> m_documents;
    int m_selectedIndex = -1;
};
