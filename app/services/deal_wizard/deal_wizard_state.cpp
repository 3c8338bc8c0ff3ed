// The deal wizard's state: its texts, choices, developer, skipping, documents and start-up. The step
// checks, the request, the save and the record's loading live beside it (deal_wizard_*.cpp).
#include "services/deal_wizard/deal_wizard_state.h"

#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "services/deal_wizard/deal_numbers.h"
#include "services/error_reporting/error_reporting.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"
#include "store/time_slot_store.h"

#include <QDate>
#include <QPointer>

#include <algorithm>

namespace {

using deal_numbers::fixed;
using deal_numbers::numberIn;

QCoro::Task<bool> alwaysProceed() {
    co_return true;
}

QCoro::Task<void> refreshTimeSlots() {
    return main::timeSlotStore().timeSlotForProvider();
}

// Copies the record's days into the store's own slot type. The store's task is not awaited, so
// init goes on without waiting for it to finish.
void handRecordSlots(const std::vector<SlotData>& slots) {
    auto list = std::make_shared<QList<store_records::SlotData>>();
    for (const SlotData& day : slots) {
        list->append(store_records::SlotData{day.day, day.slot});
    }
    QCoro::Task<void> handing = main::timeSlotStore().initializeSlots(std::move(list));
    (void)handing;
}

QCoro::Task<std::vector<ShopModel>> recordLeadsOverNetwork(qint64 serviceId) {
    auto loading = rest_apis::getShopList({}, QStringLiteral("all"), QString::number(serviceId), nullptr);
    const std::shared_ptr<std::vector<ShopModel>> leads = co_await std::move(loading);
    // A missing list becomes an empty one. init treats that as a record without leads, which
    // differs from a failed load.
    co_return leads ? *leads : std::vector<ShopModel>{};
}

}  // namespace

DealWizardState::DealWizardState(DealWizardMode mode, Collaborators collaborators, QObject* parent)
    : QObject(parent), m_mode(mode), m_collaborators(std::move(collaborators)) {
    // The collaborators filled in here are later called without a check, so each needs a default.
    // The others, such as userId or digitalServiceStatus, may stay empty and are tested where they
    // are used.
    if (!m_collaborators.saveRecord) {
        m_collaborators.saveRecord = &rest_apis::addServiceMultiPartWithResult;
    }
    if (!m_collaborators.mayProceed) {
        m_collaborators.mayProceed = &alwaysProceed;
    }
    if (!m_collaborators.loadTimeSlots) {
        m_collaborators.loadTimeSlots = &refreshTimeSlots;
    }
    if (!m_collaborators.takeRecordSlots) {
        m_collaborators.takeRecordSlots = &handRecordSlots;
    }
    if (!m_collaborators.loadRecordLeads) {
        m_collaborators.loadRecordLeads = &recordLeadsOverNetwork;
    }
    if (!m_collaborators.removeFile) {
        m_collaborators.removeFile = &rest_apis::deleteImage;
    }
    if (m_mode != DealWizardMode::agentDraft) {
        m_texts[DealField::dealSource] = QStringLiteral("ZELTO Leads");
    }
    // visitTypes() starts with "on_site" in any configuration, so the list is never empty here. It
    // reads the collaborators, which are already in place.
    m_visitType = visitTypes().constFirst();
}

DealWizardState::~DealWizardState() = default;

qint64 DealWizardState::userId() const {
    return m_collaborators.userId ? m_collaborators.userId() : main::appStore().userId();
}

// The agent's share in per cent, or no value in the agent draft, without a collaborator, or when
// the share is unknown or negative. 120 is cut to 100, -5 gives no value, and 0 stays 0.
std::optional<double> DealWizardState::agentPercent() const {
    if (m_mode == DealWizardMode::agentDraft || !m_collaborators.agentCommissionPercent) {
        return std::nullopt;
    }
    const std::optional<double> percent = m_collaborators.agentCommissionPercent();
    if (!percent || *percent < 0) {
        return std::nullopt;
    }
    return std::min(*percent, 100.0);
}

// ---- Texts ----------------------------------------------------------------------------------------

QString DealWizardState::text(DealField field) const {
    // A field that was never written reads as empty, and looking it up adds no entry to the map.
    const auto found = m_texts.find(field);
    return found == m_texts.end() ? QString() : found->second;
}

// Used for texts the wizard writes itself: fieldWritten tells listeners to take over the new
// value. setText sends no such signal for the field it is given.
void DealWizardState::writeText(DealField field, const QString& text) {
    if (this->text(field) == text) {
        return;
    }
    m_texts[field] = text;
    Q_EMIT fieldWritten(field);
}

void DealWizardState::setText(DealField field, const QString& text) {
    // An unchanged text ends here, so a listener that answers fieldWritten by calling setText with
    // the same value starts no loop.
    if (this->text(field) == text) {
        return;
    }
    m_texts[field] = text;
    // The deal's name follows the project name. It is stored directly, without a fieldWritten
    // signal.
    if (field == DealField::projectName) {
        m_texts[DealField::name] = text;
    }
    // The price feeds both commission amounts, while each percentage feeds its own. The amounts
    // are written through writeText, so they do not come back into this method.
    if (field == DealField::price) {
        recalc();
        recalc2();
    } else if (field == DealField::commissionPercent) {
        recalc();
    } else if (field == DealField::commissionPercent2) {
        recalc2();
    }
}

// Fills the commission amount from price and percentage: 1000000 at 2 per cent gives 20000,
// written with two decimals. If either is zero or less the amount is cleared, so no outdated
// figure stays behind.
void DealWizardState::recalc() {
    const double price = numberIn(text(DealField::price));
    const double percent = numberIn(text(DealField::commissionPercent));
    const QString amount = price > 0 && percent > 0 ? fixed(price * percent / 100.0, 2) : QString();
    writeText(DealField::commissionAmount, amount);
}

// Works like recalc for the second percentage, which also applies to the whole price and not to
// the first commission.
void DealWizardState::recalc2() {
    const double price = numberIn(text(DealField::price));
    const double percent = numberIn(text(DealField::commissionPercent2));
    const QString amount = price > 0 && percent > 0 ? fixed(price * percent / 100.0, 2) : QString();
    writeText(DealField::commissionAmount2, amount);
}

// ---- Choices --------------------------------------------------------------------------------------

void DealWizardState::setDealType(const QString& value) {
    // Sets the type alone and leaves the stage as it is; the adjustment of the stage belongs to
    // pickDealType.
    m_dealType = value;
    Q_EMIT changed();
}

void DealWizardState::pickDealType(const QString& value) {
    // The agent-prefilled wizard's stage starts over at "lead" with an off-plan deal, unless it is a
    // stage an off-plan deal has ("lead", "reservation").
    if (m_mode == DealWizardMode::agentDraft && value == QLatin1String("off_plan") &&
        m_dealStage != QLatin1String("lead") && m_dealStage != QLatin1String("reservation")) {
        m_dealStage = QStringLiteral("lead");
    }
    // The stage is corrected before this call sends changed(), so listeners never see an off-plan
    // deal with the old stage.
    setDealType(value);
}

void DealWizardState::setDealStage(const QString& value) {
    m_dealStage = value;
    Q_EMIT changed();
}

void DealWizardState::setDealSourceChoice(const QString& value) {
    // The key of the choice is kept beside the readable text that the summary and request use. Any
    // key other than "zelto_leads" is written as "Other".
    m_dealSourceChoice = value;
    writeText(DealField::dealSource,
              value == QLatin1String("zelto_leads") ? QStringLiteral("ZELTO Leads") : QStringLiteral("Other"));
    Q_EMIT changed();
}

void DealWizardState::setResidency(const QString& value) {
    m_residency = value;
    Q_EMIT changed();
}

void DealWizardState::setBuyerIdType(const QString& value) {
    m_buyerIdType = value;
    Q_EMIT changed();
}

void DealWizardState::setEmirate(const QString& value) {
    m_emirate = value;
    Q_EMIT changed();
}

void DealWizardState::setPropertyType(const QString& value) {
    m_propertyType = value;
    Q_EMIT changed();
}

void DealWizardState::setFurnishedStatus(const QString& value) {
    m_furnishedStatus = value;
    Q_EMIT changed();
}

void DealWizardState::setCallingCode(const QString& code) {
    QString digits = code;
    // The plus is removed because buildMobileNumber puts its own in front: "+971" is kept as
    // "971".
    digits.remove(QLatin1Char('+'));
    m_callingCode = digits.trimmed();
    Q_EMIT changed();
}

void DealWizardState::pickOfferDate(const QDate& date, bool storeSelected) {
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    writeText(DealField::offerDate, text);
    // The field is filled in either case, but dealContext reads m_selectedOfferDate, so the date
    // reaches the deal context only when storeSelected is true.
    if (storeSelected) {
        m_selectedOfferDate = text;
    }
    Q_EMIT changed();
}

void DealWizardState::pickTransferDate(const QDate& date) {
    writeText(DealField::transferDate, date.toString(QStringLiteral("yyyy-MM-dd")));
    Q_EMIT changed();
}

QStringList DealWizardState::emirates() {
    return {QStringLiteral("Dubai"),          QStringLiteral("Abu Dhabi"),     QStringLiteral("Sharjah"),
            QStringLiteral("Ajman"),          QStringLiteral("Ras Al Khaimah"), QStringLiteral("Umm Al Quwain"),
            QStringLiteral("Fujairah")};
}

QStringList DealWizardState::propertyTypes() {
    return {QStringLiteral("apartment"), QStringLiteral("villa"),  QStringLiteral("townhouse"),
            QStringLiteral("plot"),      QStringLiteral("office"), QStringLiteral("warehouse")};
}

QStringList DealWizardState::furnishedStatuses() {
    return {QStringLiteral("furnished"), QStringLiteral("semi_furnished"), QStringLiteral("unfurnished")};
}

QStringList DealWizardState::visitTypes() const {
    // "on_site" has to stay first, since the constructor takes the first entry as the starting
    // visit type. The other two types depend on the digital service setting.
    QStringList types{QStringLiteral("on_site")};
    const bool digital = m_collaborators.digitalServiceStatus
                             ? m_collaborators.digitalServiceStatus()
                             : main::appConfigurationStore().digitalServiceStatus();
    if (digital) {
        types << QStringLiteral("online") << QStringLiteral("on_shop");
    }
    return types;
}

// ---- Developer ------------------------------------------------------------------------------------

bool DealWizardState::pickDeveloper(std::optional<std::int64_t> id, std::optional<QString> name,
                                    std::optional<QString> tier) {
    // A missing id becomes -1, the mark for no developer. The project is then reset too, as it
    // cannot stand without one.
    const std::int64_t newId = id.value_or(-1);
    m_developerName = std::move(name);
    m_developerTier = std::move(tier);
    if (newId == -1) {
        m_projectId = -1;
    }
    // Compared before m_developerId is overwritten; afterwards the change to "other" could no
    // longer be seen.
    const bool switchesToOther = m_developerId != kOtherDeveloperId && newId == kOtherDeveloperId;
    m_developerId = newId;
    // Moving to a listed developer, or to none, clears the typed developer request and lets the
    // delay notice appear again the next time "other" is picked.
    if (newId != kOtherDeveloperId) {
        writeText(DealField::developerRequest, QString());
        m_developerDelayNoticeShown = false;
    }
    bool showNotice = false;
    // The result tells the caller to show the notice. The flag keeps it from being shown again
    // while the choice stays on "other".
    if (switchesToOther && !m_developerDelayNoticeShown) {
        m_developerDelayNoticeShown = true;
        showNotice = true;
    }
    Q_EMIT changed();
    return showNotice;
}

void DealWizardState::pickProject(std::optional<std::int64_t> id) {
    m_projectId = id.value_or(-1);
    Q_EMIT changed();
}

bool DealWizardState::selectOtherDeveloper() {
    // The former developer is read first, so the notice is due only on a real change to "other".
    // The flag is shared with pickDeveloper, so the notice is not repeated across the two ways of
    // choosing.
    const std::int64_t previous = m_developerId;
    m_developerId = kOtherDeveloperId;
    m_projectId = -1;
    m_developerName = QStringLiteral("Other developer");
    m_developerTier = QStringLiteral("other");
    bool showNotice = false;
    if (previous != kOtherDeveloperId && !m_developerDelayNoticeShown) {
        m_developerDelayNoticeShown = true;
        showNotice = true;
    }
    Q_EMIT changed();
    return showNotice;
}

void DealWizardState::setDeveloperGuideExpanded(bool expanded) {
    m_developerGuideExpanded = expanded;
    Q_EMIT changed();
}

// ---- Skipping -------------------------------------------------------------------------------------

// A skipped buyer is recorded as skipped: nothing is written into the fields, and the request carries
// the fields the agent left empty as null together with "buyer_details_skipped".
void DealWizardState::skipBuyerDetails() {
    // The agent draft has no skipping, so its requests never carry the skip mark through this
    // method.
    if (m_mode == DealWizardMode::agentDraft) {
        return;
    }
    m_buyerSkipped = true;
    Q_EMIT changed();
}

void DealWizardState::undoSkipBuyerDetails() {
    // Clearing the flag is enough, because skipping left the fields as they were.
    m_buyerSkipped = false;
    Q_EMIT changed();
}

// Skipped documents are recorded as skipped ("kyc_documents_skipped"): no stand-in image is made, and
// the review opens without a document file.
void DealWizardState::skipDocuments() {
    if (m_mode == DealWizardMode::agentDraft) {
        return;
    }
    m_documentsSkipped = true;
    Q_EMIT changed();
}

void DealWizardState::undoSkipDocuments() {
    m_documentsSkipped = false;
    Q_EMIT changed();
}

// ---- Documents ------------------------------------------------------------------------------------

void DealWizardState::rebuildCombinedImageFiles() {
    // Merges both document lists, Emirates ID files first, and keeps the first of any duplicates:
    // A, B and B, C become A, B, C. The save takes its uploads and fingerprint from the merged
    // list, so it must be rebuilt after either source changes.
    QStringList combined;
    for (const QStringList* list : {&m_emiratesIdFiles, &m_passportFiles}) {
        for (const QString& path : *list) {
            if (!combined.contains(path)) {
                combined.append(path);
            }
        }
    }
    m_imageFiles = combined;
}

void DealWizardState::setEmiratesIdFiles(QStringList files) {
    m_emiratesIdFiles = std::move(files);
    rebuildCombinedImageFiles();
    Q_EMIT changed();
}

void DealWizardState::setPassportFiles(QStringList files) {
    m_passportFiles = std::move(files);
    rebuildCombinedImageFiles();
    Q_EMIT changed();
}

void DealWizardState::removeFromAllListsByPath(const QString& path) {
    // Both source lists must lose the path, because the merged list is rebuilt from them and would
    // otherwise bring it back.
    m_emiratesIdFiles.removeAll(path);
    m_passportFiles.removeAll(path);
    m_imageFiles.removeAll(path);
    rebuildCombinedImageFiles();
    Q_EMIT changed();
}

void DealWizardState::forgetAttachment(std::int64_t id) {
    // An attachment without an id matches nothing and stays in the list.
    m_existingAttachments.erase(
        std::remove_if(m_existingAttachments.begin(), m_existingAttachments.end(),
                       [id](const Attachments& attachment) { return attachment.id == id; }),
        m_existingAttachments.end());
    Q_EMIT changed();
}

// The path is taken by value so that it outlives the waiting time. A stored document leaves the
// lists only after the server has removed it, while a local file is dropped at once.
QCoro::Task<DocumentRemoval> DealWizardState::removeDocument(QString path) {
    QPointer<DealWizardState> self(this);
    const auto stored = std::find_if(m_existingAttachments.begin(), m_existingAttachments.end(),
                                     [&path](const Attachments& attachment) { return attachment.url == path; });
    const bool webAddress = path.startsWith(QLatin1String("http"));
    // A local file, or an address with no stored attachment id behind it, has nothing to remove on
    // the server, so it only leaves the lists.
    if (!webAddress || stored == m_existingAttachments.end() || !stored->id) {
        removeFromAllListsByPath(path);
        co_return DocumentRemoval{true, false, QString()};
    }
    if (m_dealLoading) {
        co_return DocumentRemoval{};
    }
    // The id is copied now because the attachment list may change during the await, which would
    // leave the iterator invalid.
    const std::int64_t id = *stored->id;
    setDealLoading(true);
    DocumentRemoval outcome;
    try {
        auto removing = m_collaborators.removeFile(boost::json::object{{"type", "service_attachment"}, {"id", id}});
        const BaseResponseModel answer = co_await std::move(removing);
        outcome.removed = true;
        outcome.message = answer.message.value_or(QString()).trimmed();
    } catch (const std::exception& error) {
        // On failure the lists stay untouched, so the document remains visible and its removal can
        // be tried again.
        outcome.failed = true;
        outcome.message = main::services()->errorText(error);
    }
    if (!self) {
        co_return outcome;
    }
    if (outcome.removed) {
        // Only this address leaves the lists: the other stored documents stay counted.
        m_emiratesIdFiles.removeAll(path);
        m_passportFiles.removeAll(path);
        m_imageFiles.removeAll(path);
        forgetAttachment(id);
    }
    setDealLoading(false);
    co_return outcome;
}

// ---- Start-up -------------------------------------------------------------------------------------

QCoro::Task<void> DealWizardState::init() {
    QPointer<DealWizardState> self(this);
    // An edited record's own slots are handed to the store before the general loading of time
    // slots starts.
    if (isEditing() && m_record && m_record->serviceDetail && m_record->serviceDetail->slots) {
        m_collaborators.takeRecordSlots(*m_record->serviceDetail->slots);
    }
    try {
        auto slots = m_collaborators.loadTimeSlots();
        co_await std::move(slots);
    } catch (...) {
        // A failed loading of the slots is recorded and does not stop the start-up.
        ZeltoAppErrorReporter::record(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (isEditing()) {
        const qint64 id = m_record && m_record->serviceDetail ? m_record->serviceDetail->id.value_or(0) : 0;
        // Staying empty means that the loading failed, and the present selection is then kept. A
        // loaded but empty list clears it.
        std::optional<std::vector<ShopModel>> leads;
        try {
            auto loading = m_collaborators.loadRecordLeads(id);
            leads = co_await std::move(loading);
        } catch (...) {
            // The wizard goes on without selected leads; the failure is only recorded.
            ZeltoAppErrorReporter::record(std::current_exception());
        }
        if (!self) {
            co_return;
        }
        if (leads) {
            m_selectedShops.clear();
            for (ShopModel& lead : *leads) {
                lead.isSelected = true;
                m_selectedShops.append(lead.id);
            }
            std::stable_partition(leads->begin(), leads->end(), [](const ShopModel& lead) { return lead.isSelected; });
            // The cut comes after the ids were collected: with eight leads, all eight ids are
            // selected and five entries stay in m_shops.
            if (leads->size() > 5) {
                leads->resize(5);
            }
            m_shops = std::move(*leads);
        }
    }
    // Reached even when a loading failed; only a wizard destroyed meanwhile leaves earlier.
    m_initialised = true;
    Q_EMIT changed();
}
