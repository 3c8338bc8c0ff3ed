// A saved deal record: its header (the first image 400 high under a shade, the back button and the
// agent's menu over it, the thumbnails and the information card over its lower edge), the viewing type,
// the description, the location chips and the packages with their information sheet; the skeleton
// while nothing is shown yet, the error view with "Reload" when the request fails.
#pragma once

#include "models/deals/service_detail.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

class DealRecordDetailPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Default: rest_apis::getServiceDetail / rest_apis::deleteService.
        std::function<QCoro::Task<ServiceDetailResponse>(qint64 serviceId)> load;
        std::function<QCoro::Task<bool>(qint64 serviceId)> remove;
        // The page closes; true after a removal.
        std::function<void(bool removed)> onClose;
        // Edit opens the wizard on the record.
        std::function<void(const ServiceDetailResponse&)> onEdit;
        // The gallery page of the record's images (the "+N" tile); default: nothing. The thumbnails
        // open the full-screen image viewer (page_navigation::openImages) on all the images.
        std::function<void(const QStringList& images, const QString& recordName)> openGallery;
        // Who may change the record; default: an agent ("provider") with the role permissions.
        std::optional<bool> canEdit;
        std::optional<bool> canDelete;
    };
    DealRecordDetailPage(qint64 serviceId, Options options, QWidget* parent = nullptr);

    void reload();
    // Delete after the confirmation.
    void removeRecord();
    [[nodiscard]] const std::optional<ServiceDetailResponse>& detail() const { return m_detail; }
    enum class Shown { skeleton, record, error };
    [[nodiscard]] Shown shown() const { return m_shown; }
    // The agent's menu as it would open now: "Edit" (1) and "Delete" (2) where allowed; none: no menu.
    [[nodiscard]] QList<int> menuItems() const;
    // The chips of the location block: the zones' names, else the provider addresses (none: no block).
    [[nodiscard]] static QStringList locationChips(const ServiceDetailResponse& detail);
    void openMenuItem(int value);

    // The header's labelled lines: "Phone Number" carries the agent's phone and "Deposit" the deal's
    // booking / deposit amount from its summary.
    struct HeaderLines {
        QString developerAndProject;
        QString phone;
        QString deposit;
    };
    [[nodiscard]] static HeaderLines headerLines(const ServiceDetailResponse& detail);

private:
    static QCoro::Task<void> fetch(QPointer<DealRecordDetailPage> self);
    static QCoro::Task<void> deleteRecord(QPointer<DealRecordDetailPage> self);
    void rebuild();
    void fadeIn(QWidget* content);
    void confirmDelete();
    void openPackage(const PackageData& package);
    [[nodiscard]] bool canEdit() const;
    [[nodiscard]] bool canDelete() const;

    qint64 m_serviceId;
    Options m_options;
    std::optional<ServiceDetailResponse> m_detail;
    QString m_error;
    QVBoxLayout* m_body;
    Shown m_shown = Shown::skeleton;
    bool m_faded = false;
};
