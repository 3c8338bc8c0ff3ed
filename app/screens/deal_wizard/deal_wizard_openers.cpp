// The openers of the deal pages.
#include "screens/deal_wizard/deal_wizard_openers.h"

#include "screens/deal_wizard/deal_gallery_page.h"
#include "screens/deal_wizard/deal_record_detail_page.h"
#include "screens/deal_wizard/deal_wizard_page.h"
#include "screens/navigation/desktop_navigation.h"
#include "shell/module_gates/module_gate_tap.h"
#include "shell/module_gates/module_gate_views.h"
#include "shell/notification_routes.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "utils/toast_rules.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <memory>

namespace deal_wizard_openers {
namespace {

// The shared cell is read when the question is asked, not when the callback is made, so it may
// still be empty at that point. A null cell or a destroyed page reaches mayProceed as a null
// pointer, which answers false.
QCoro::Task<bool> proceedFor(std::shared_ptr<QPointer<QWidget>> page) {
    return mayProceed(page ? *page : QPointer<QWidget>());
}

// One opener for the whole process, empty until setDealCaseOpener fills it. As a function-local
// static it is built on first use, so it can be set from start-up code in any order.
std::function<void(qint64)>& dealCaseOpener() {
    static std::function<void(qint64)> opener;
    return opener;
}

// Fallback for a wizard given no case opener of its own. It goes through openDealCase, so the
// toast appears only while no opener is registered; a registered one gets the booking ID.
void showCaseUnavailable(qint64 bookingId) {
    openDealCase(bookingId);
}

// A wizard pushed as a page of its own: closing it, or "Go to Home", goes back where it came from.
DealWizardPage* pushedWizard(DealWizardPage::Options options, QWidget* parent) {
    // The leave callback must exist before the wizard it closes, so it holds a shared cell that is
    // filled after construction. The QPointer turns null when the wizard is deleted, which makes a
    // late close do nothing.
    auto self = std::make_shared<QPointer<QWidget>>();
    const auto leave = [self] {
        if (*self) {
            desktop_navigation::desktopSafePop(self->data());
        }
    };
    options.onClose = leave;
    options.goHome = leave;
    if (!options.openDealCase) {
        options.openDealCase = &showCaseUnavailable;
    }
    auto* wizard = new DealWizardPage(std::move(options), parent);
    *self = wizard;
    return wizard;
}

// Waits until `page` is gone; true when a deal record was saved in it meanwhile.
QCoro::Task<bool> untilClosed(QPointer<QWidget> page, std::shared_ptr<bool> saved) {
    // A page that is already gone, or was never built, skips the wait and the flag is returned as
    // it stands.
    if (page) {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        const QFuture<void> closed = promise->future();
        // The connection's lambda shares ownership of the promise and keeps it alive until the
        // page is destroyed; a promise dropped unfinished would cancel the future instead.
        QObject::connect(page.data(), &QObject::destroyed, [promise] { promise->finish(); });
        co_await closed;
    }
    // Read after the wait, so a save made at any time while the page was open counts.
    co_return *saved;
}

// Both parameters are taken by value because the coroutine outlives the call: the detail page may
// be deleted and the caller's record may go while the wizard is open.
QCoro::Task<void> editRecord(QPointer<DealRecordDetailPage> detailPage, ServiceDetailResponse detail) {
    auto saved = std::make_shared<bool>(false);
    auto wizardPage = std::make_shared<QPointer<QWidget>>();
    desktop_navigation::desktopPush(
        detailPage,
        [detail, saved, wizardPage](QWidget* parent) {
            DealWizardPage::Options options;
            options.record = detail;
            DealWizardPage* wizard = pushedWizard(std::move(options), parent);
            // The flag is shared rather than owned by the wizard, since it is read after the
            // wizard has been destroyed.
            QObject::connect(wizard, &DealWizardPage::dealRecordSaved, wizard, [saved](qint64) { *saved = true; });
            *wizardPage = wizard;
            return wizard;
        },
        QStringLiteral("/edit-deal"));
    // Relies on desktopPush having run the builder by now: with the cell still null, untilClosed
    // would return false at once and the record would not be reloaded.
    auto closing = untilClosed(*wizardPage, saved);
    const bool changed = co_await std::move(closing);
    // The detail page can disappear during the wait, so it is tested again before the reload.
    if (changed && detailPage) {
        detailPage->reload();
    }
}

}  // namespace

// Replaces any earlier opener. Passing an empty function brings back the "unavailable" toast.
void setDealCaseOpener(std::function<void(qint64)> opener) {
    dealCaseOpener() = std::move(opener);
}

void openDealCase(qint64 bookingId) {
    if (dealCaseOpener()) {
        dealCaseOpener()(bookingId);
        return;
    }
    common::showAppToast(notification_routes::unavailableMessage());
}

// The allow-list for safeDraft: a key missing here is dropped from an agent's draft, so a new
// draft field has to be added to this list to reach the wizard.
const QStringList& draftKeys() {
    static const QStringList keys{
        QStringLiteral("deal_kind"),          QStringLiteral("deal_stage"),
        QStringLiteral("buyer_full_name"),    QStringLiteral("buyer_nationality"),
        QStringLiteral("buyer_mobile"),       QStringLiteral("buyer_email"),
        QStringLiteral("buyer_address"),      QStringLiteral("buyer_residency_status"),
        QStringLiteral("buyer_id_type"),      QStringLiteral("buyer_id_number"),
        QStringLiteral("property_price_text"), QStringLiteral("property_price"),
        QStringLiteral("booking_amount_text"), QStringLiteral("booking_amount"),
        QStringLiteral("commission_pct_text"), QStringLiteral("commission_pct"),
        QStringLiteral("commission_amount_text"), QStringLiteral("commission_amount"),
        QStringLiteral("emirate"),            QStringLiteral("city_area"),
        QStringLiteral("project_name"),       QStringLiteral("developer_name"),
        QStringLiteral("building_number"),    QStringLiteral("community"),
        QStringLiteral("property_type"),      QStringLiteral("bedrooms"),
        QStringLiteral("bathrooms"),          QStringLiteral("unit_size_sqft"),
        QStringLiteral("parking_spaces"),     QStringLiteral("furnished_status"),
        QStringLiteral("view"),               QStringLiteral("date_of_offer_text"),
        QStringLiteral("expected_transfer_date_text"), QStringLiteral("source"),
        QStringLiteral("notes")};
    return keys;
}

// Copies the listed keys whose values are a string, number or boolean; nulls, arrays and nested
// objects are left out. For example {"bedrooms": 2, "notes": null, "other": 1} becomes
// {"bedrooms": 2}. A draft that is no object gives an empty one.
boost::json::object safeDraft(const boost::json::value& draft) {
    boost::json::object safe;
    if (!draft.is_object()) {
        return safe;
    }
    const boost::json::object& source = draft.get_object();
    for (const QString& key : draftKeys()) {
        const std::string name = key.toStdString();
        const boost::json::value* value = source.if_contains(name);
        if (value != nullptr && (value->is_string() || value->is_number() || value->is_bool())) {
            safe[name] = *value;
        }
    }
    return safe;
}

// Checks the team permission first, so a refusal there ends without asking the module gate.
QCoro::Task<bool> mayProceed(QPointer<QWidget> page) {
    if (!page || !main::appStore().canAccessTeamFeature(u"deals")) {
        co_return false;
    }
    auto asking = ZeltoModuleGateTap::canOpen(page, QString(kAddDealModuleKey));
    const bool allowed = co_await std::move(asking);
    // The gate's answer arrives later, when the page may have been deleted or hidden; a yes then
    // no longer counts.
    co_return allowed && page && page->isVisible();
}

// The draft is filtered before the push and captured by value, so the builders don't depend on the
// caller's JSON staying alive.
void openAgentDraft(QWidget* from, const boost::json::value& draft) {
    const boost::json::object safe = safeDraft(draft);
    desktop_navigation::desktopPush(
        from,
        [safe](QWidget* parent) {
            return new WorkspaceModuleBoundary(
                QString(kAddDealModuleKey),
                [safe](QWidget* boundaryParent) {
                    // Made anew in each run of the inner builder, so the wizard's mayProceed
                    // callback asks about that same wizard and not one built earlier.
                    auto page = std::make_shared<QPointer<QWidget>>();
                    DealWizardPage::Options options;
                    options.draft = safe;
                    options.collaborators.mayProceed = [page] { return proceedFor(page); };
                    DealWizardPage* wizard = pushedWizard(std::move(options), boundaryParent);
                    *page = wizard;
                    return wizard;
                },
                parent);
        },
        QStringLiteral("/add-deal-ai"));
}

QCoro::Task<bool> openForEmployee(QWidget* from) {
    // Guards the raw pointer before the first wait, during which the calling widget may be
    // deleted.
    QPointer<QWidget> context(from);
    if (!context) {
        co_return false;
    }
    // The module control and, for an employee, the "deals" team permission: a refusal is explained by
    // the blocked sheet.
    auto asking = ZeltoModuleGateTap::canOpen(context, QString(kAddDealModuleKey));
    const bool allowed = co_await std::move(asking);
    if (!allowed || !context || !main::appStore().canAccessTeamFeature(u"deals")) {
        co_return false;
    }
    auto saved = std::make_shared<bool>(false);
    auto wizardPage = std::make_shared<QPointer<QWidget>>();
    desktop_navigation::desktopPush(
        context,
        [saved, wizardPage](QWidget* parent) {
            DealWizardPage* wizard = pushedWizard({}, parent);
            QObject::connect(wizard, &DealWizardPage::dealRecordSaved, wizard, [saved](qint64) { *saved = true; });
            *wizardPage = wizard;
            return wizard;
        },
        QStringLiteral("/add-deal"));
    auto closing = untilClosed(*wizardPage, saved);
    // Resolves once the wizard has been destroyed: true when a record was saved in it, false when
    // it was closed without saving.
    co_return co_await std::move(closing);
}

void openDealRecord(QWidget* from, qint64 serviceId) {
    desktop_navigation::desktopPush(
        from,
        [serviceId](QWidget* parent) {
            auto self = std::make_shared<QPointer<DealRecordDetailPage>>();
            DealRecordDetailPage::Options options;
            // The flag handed over on closing is ignored; the page is popped either way.
            options.onClose = [self](bool) {
                if (*self) {
                    desktop_navigation::desktopSafePop(self->data());
                }
            };
            options.onEdit = [self](const ServiceDetailResponse& detail) {
                if (*self) {
                    // onEdit is a plain callback and can't await, so the edit runs on as a
                    // detached task tied to the page, with nothing to do at its end. editRecord
                    // reloads the page itself.
                    QCoro::connect(editRecord(*self, detail), self->data(), [] {});
                }
            };
            options.openGallery = [self](const QStringList& images, const QString& name) {
                if (*self) {
                    // Calls the namespace function below, not the option of the same name, and
                    // pushes the gallery from the record page.
                    openGallery(self->data(), images, name);
                }
            };
            auto* page = new DealRecordDetailPage(serviceId, std::move(options), parent);
            *self = page;
            return page;
        },
        QStringLiteral("/deal-record"));
}

void openGallery(QWidget* from, const QStringList& images, const QString& recordName) {
    desktop_navigation::desktopPush(
        from,
        [images, recordName](QWidget* parent) {
            // The same late-filled cell as in pushedWizard, so onClose can pop a page that is
            // built after it.
            auto self = std::make_shared<QPointer<QWidget>>();
            DealGalleryPage::Options options;
            options.images = images;
            options.recordName = recordName;
            options.onClose = [self] {
                if (*self) {
                    desktop_navigation::desktopSafePop(self->data());
                }
            };
            auto* page = new DealGalleryPage(std::move(options), parent);
            *self = page;
            return page;
        },
        QStringLiteral("/deal-gallery"));
}

}  // namespace deal_wizard_openers
