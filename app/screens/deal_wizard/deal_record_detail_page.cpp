// The deal record detail page with its header, packages and removal.
#include "screens/deal_wizard/deal_record_detail_page.h"

#include "screens/deal_wizard/package_info_sheet.h"

#include "networks/rest_apis_deals.h"
#include "screens/deal_wizard/deal_gallery_page.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/deal_wizard/deal_gallery_state.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include <QBoxLayout>
#include <QLabel>
#include "kivo/controls/icon_button.h"
#include "ui/controls/liquid_button.h"
#include <QScrollArea>

using deal_wizard_ui::copy;

namespace {

QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

QCoro::Task<ServiceDetailResponse> loadOverNetwork(qint64 serviceId) {
    return rest_apis::getServiceDetail(boost::json::object{{"service_id", serviceId}});
}

QCoro::Task<bool> removeOverNetwork(qint64 serviceId) {
    auto removing = rest_apis::deleteService(serviceId);
    (void)co_await std::move(removing);
    co_return true;
}

QString expandable(const QString& text, int limit) {
    return text.size() > limit ? text.left(limit) + QStringLiteral(" ...read more") : text;
}

}  // namespace

DealRecordDetailPage::HeaderLines DealRecordDetailPage::headerLines(const ServiceDetailResponse& detail) {
    HeaderLines lines;
    static const ServiceData empty;
    const ServiceData& record = detail.serviceDetail ? *detail.serviceDetail : empty;
    const QString developer = record.categoryName.value_or(QString());
    const QString project = record.subcategoryName.value_or(QString());
    lines.developerAndProject = project.isEmpty() ? developer : developer + QStringLiteral("  >  ") + project;
    lines.phone = detail.provider ? detail.provider->contactNumber.value_or(QString()) : QString();
    const QMap<QString, QString> summary = deal_confirmation::parseDealSummaryFields(record.description);
    const QString deposit = summary.value(QStringLiteral("Booking / Deposit Amount"));
    lines.deposit = deposit.isEmpty() ? QString() : deposit + QStringLiteral(" AED");
    return lines;
}

DealRecordDetailPage::DealRecordDetailPage(qint64 serviceId, Options options, QWidget* parent)
    : QWidget(parent), m_serviceId(serviceId), m_options(std::move(options)) {
    setObjectName(QStringLiteral("deal_record_detail_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    if (!m_options.load) {
        m_options.load = &loadOverNetwork;
    }
    if (!m_options.remove) {
        m_options.remove = &removeOverNetwork;
    }
    for (const auto& [id, cached] : rest_apis::listOfCachedData()) {
        if (id == serviceId) {
            m_detail = cached;
            break;
        }
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* host = new QWidget();
    m_body = new QVBoxLayout(host);
    m_body->setContentsMargins(16, 12, 16, 24);
    scroll->setWidget(host);
    root->addWidget(scroll);
    rebuild();
    reload();
}

void DealRecordDetailPage::reload() {
    QCoro::connect(fetch(this), this, [] {});
}

QCoro::Task<void> DealRecordDetailPage::fetch(QPointer<DealRecordDetailPage> self) {
    const qint64 id = self->m_serviceId;
    auto loading = self->m_options.load(id);
    std::optional<ServiceDetailResponse> answer;
    QString failure;
    try {
        answer = co_await std::move(loading);
    } catch (const std::exception& error) {
        failure = app_stores::services()->errorText(error);
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        self->m_detail = std::move(answer);
        self->m_error.clear();
    } else {
        self->m_detail.reset();
        self->m_error = failure.isEmpty() ? copy("Something went wrong") : failure;
    }
    self->rebuild();
}

void DealRecordDetailPage::rebuild() {
    while (QLayoutItem* item = m_body->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* header = new QHBoxLayout();
    auto* back = new ZeltoBackButton(40, this);
    connect(back, &TapControl::tapped, this, [this] {
        if (m_options.onClose) {
            m_options.onClose(false);
        }
    });
    header->addWidget(back);
    header->addStretch(1);
    auto* headerHost = new QWidget(this);
    headerHost->setLayout(header);
    m_body->addWidget(headerHost);
    if (!m_detail) {
        if (m_error.isEmpty()) {
            m_body->addWidget(deal_wizard_ui::label(copy("Loading..."), this, false, true));
        } else {
            m_body->addWidget(deal_wizard_ui::label(m_error, this, true));
            auto* retry = new ZeltoLiquidButton(pick("Reload", "إعادة تحميل"), this);
            retry->setSyncAction([this] { reload(); });
            m_body->addWidget(retry);
        }
        m_body->addStretch(1);
        return;
    }
    const ServiceDetailResponse& detail = *m_detail;
    static const ServiceData empty;
    const ServiceData& record = detail.serviceDetail ? *detail.serviceDetail : empty;

    const AppStore& store = app_stores::appStore();
    const bool provider = store.userType() == QLatin1String("provider");
    const bool canEdit = m_options.canEdit.value_or(provider && app_stores::rolesAndPermissionStore().serviceEdit());
    const bool canDelete = m_options.canDelete.value_or(provider && app_stores::rolesAndPermissionStore().serviceDelete());
    if (canEdit) {
        auto* edit = deal_wizard_ui::glassButton(pick("Edit", "تعديل"), this);
        edit->setSyncAction([this] {
            if (m_options.onEdit && m_detail) {
                m_options.onEdit(*m_detail);
            }
        });
        header->addWidget(edit);
    }
    if (canDelete) {
        auto* remove = deal_wizard_ui::glassButton(pick("Delete", "حذف"), this);
        remove->setObjectName(QStringLiteral("deal_record_delete"));
        remove->setSyncAction([this] {
            auto* box = deal_wizard_ui::panel(nullptr);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(16, 16, 16, 16);
            column->addWidget(deal_wizard_ui::label(
                pick("Are you sure want to perform this action?", "هل أنت متأكد من تنفيذ هذا الإجراء؟"), box, true));
            auto* row = new QHBoxLayout();
            auto* yes = new ZeltoLiquidButton(pick("Yes", "نعم"), box);
            auto* no = deal_wizard_ui::glassButton(pick("No", "لا"), box);
            row->addWidget(no);
            row->addWidget(yes);
            column->addLayout(row);
            no->setSyncAction([box] { box->deleteLater(); });
            yes->setSyncAction([this, box] {
                box->deleteLater();
                removeRecord();
            });
            deal_wizard_ui::showOverlay(this, box, pick("Are you sure want to perform this action?", "هل أنت متأكد من تنفيذ هذا الإجراء؟"));
            no->setFocus();
        });
        header->addWidget(remove);
    }

    // The document images: the first two as thumbnails that open at full size, "+N" for the rest,
    // which opens the whole gallery.
    const QStringList images = DealGalleryState::imagesOf(record);
    const QString recordName = record.name.value_or(QString());
    if (!images.isEmpty()) {
        auto* thumbnails = new QWidget(this);
        auto* row = new QHBoxLayout(thumbnails);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        const DealGalleryState gallery(images, recordName);
        const auto open = [this, images, recordName](std::optional<int> start) {
            if (m_options.openGallery) {
                m_options.openGallery(images, recordName, start);
            }
        };
        for (int index = 0; index < std::min<int>(2, gallery.count()); ++index) {
            auto* thumbnail = new ImageThumbnail(images.at(index), QString(), thumbnails);
            thumbnail->setAccessibleName(deal_gallery::imageName(index, gallery.count()));
            connect(thumbnail, &TapControl::tapped, this, [open, index] { open(index); });
            row->addWidget(thumbnail);
        }
        if (gallery.moreThanTwo() > 0) {
            auto* more = new ImageThumbnail(QString(), QStringLiteral("+") + QString::number(gallery.moreThanTwo()),
                                            thumbnails);
            more->setObjectName(QStringLiteral("deal_record_more_images"));
            more->setAccessibleName(gallery.title(copy("Gallery")));
            connect(more, &TapControl::tapped, this, [open] { open(std::nullopt); });
            row->addWidget(more);
        }
        row->addStretch(1);
        m_body->addWidget(thumbnails);
    }
    const HeaderLines lines = headerLines(detail);
    m_body->addWidget(deal_wizard_ui::label(lines.developerAndProject, this, false, true));
    m_body->addWidget(deal_wizard_ui::label(record.name.value_or(QString()), this, true));
    const double price = record.price ? record.price->toDouble() : 0.0;
    m_body->addWidget(deal_wizard_ui::label(deal_numbers::fixed(price, 2) + QStringLiteral(" AED"), this, true));
    if (!lines.phone.isEmpty()) {
        m_body->addWidget(deal_wizard_ui::label(pick("Phone Number", "رقم الهاتف") + QStringLiteral("  ") + lines.phone, this));
    }
    m_body->addWidget(deal_wizard_ui::label(pick("Deposit", "العربون") + QStringLiteral("  ") + lines.deposit, this));

    if (record.isOnlineService()) {
        m_body->addWidget(deal_wizard_ui::label(pick("Deal Request Viewing Type", "نوع متابعة طلب الصفقة العقارية"), this, true));
        m_body->addWidget(deal_wizard_ui::label(pick("This Deal Request will be completed Online/Remotely.",
                                                     "سيتم إكمال طلب الصفقة العقارية هذا عبر الإنترنت/عن بُعد."),
                                                this));
    }
    m_body->addWidget(deal_wizard_ui::label(pick("Description", "الوصف"), this, true));
    const QString description = record.description.value_or(QString());
    m_body->addWidget(deal_wizard_ui::label(
        description.isEmpty() ? pick("No Description Available", "لا يوجد وصف متاح") : expandable(description, 240), this));
    QStringList locations;
    if (detail.zones && !detail.zones->empty()) {
        for (const Zones& zone : *detail.zones) {
            locations << zone.name.value_or(QString());
        }
    } else if (record.serviceAddressMapping) {
        for (const ServiceAddressMapping& mapping : *record.serviceAddressMapping) {
            if (mapping.providerAddressMapping) {
                locations << mapping.providerAddressMapping->address.value_or(QString());
            }
        }
    }
    if (!locations.isEmpty()) {
        m_body->addWidget(deal_wizard_ui::label(pick("Location", "الموقع"), this, true));
        m_body->addWidget(deal_wizard_ui::label(locations.join(QStringLiteral(" · ")), this));
    }
    const std::vector<PackageData> packages = record.servicePackage.value_or(std::vector<PackageData>{});
    if (!packages.empty()) {
        m_body->addWidget(deal_wizard_ui::label(pick("Package Deal Request", "طلب صفقة عقارية ضمن الباقة"), this, true));
        for (const PackageData& package : packages) {
            auto* card = deal_wizard_ui::glassButton(package.name.value_or(QString()) + QStringLiteral("  ·  ") +
                                                         deal_numbers::fixed(package.price ? package.price->toDouble() : 0.0, 2) +
                                                         QStringLiteral(" AED  ⓘ"),
                                                     this);
            card->setAccessibleName(package.name.value_or(QString()));
            card->setSyncAction([this, package] { openPackage(package); });
            m_body->addWidget(card);
        }
    }
    m_body->addStretch(1);
}

void DealRecordDetailPage::openPackage(const PackageData& package) {
    package_info::open(this, package);
}

void DealRecordDetailPage::removeRecord() {
    if (app_stores::appStore().isTester()) {
        toasts::showAppToast(pick("Demo user cannot be granted for this action",
                                  "لا يُسمح لمستخدم التجربة بتنفيذ هذا الإجراء"),
                             AppToastType::error);
        return;
    }
    app_stores::appStore().setLoading(true);
    QCoro::connect(deleteRecord(this), this, [] {});
}

QCoro::Task<void> DealRecordDetailPage::deleteRecord(QPointer<DealRecordDetailPage> self) {
    const qint64 id = self->m_detail && self->m_detail->serviceDetail ? self->m_detail->serviceDetail->id.value_or(0) : 0;
    auto removing = self->m_options.remove(id);
    QString failure;
    bool removed = false;
    try {
        removed = co_await std::move(removing);
    } catch (const std::exception& error) {
        failure = app_stores::services()->errorText(error);
    }
    app_stores::appStore().setLoading(false);
    if (!self) {
        co_return;
    }
    if (!removed) {
        toasts::showAppToast(failure, AppToastType::error);
        co_return;
    }
    if (self->m_options.onClose) {
        self->m_options.onClose(true);
    }
}
