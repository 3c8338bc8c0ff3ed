// The deal wizard's state and rules.
#include "services/deal_wizard/deal_wizard_state.h"

#include "models/model_json.h"
#include "networks/rest_apis.h"
#include "networks/rest_apis_deals.h"
#include "services/error_reporting/error_reporting.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_configuration_store.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/store_services.h"
#include "store/time_slot_store.h"
#include "utils/clock.h"
#include "utils/json_read.h"
#include "utils/json_write.h"

#include <QDate>
#include <QPointer>
#include <QRegularExpression>

#include <boost/json.hpp>

#include <algorithm>
#include <chrono>

namespace {

using deal_numbers::fixed;
using deal_numbers::numberIn;
using deal_numbers::onlyNumber;

constexpr char kRequired[] = "This field is required";
constexpr char kNotANumber[] = "Enter a valid number";

boost::json::string jsonText(const QString& text) {
    return model_json::toJsonText(text);
}

QString textOf(const boost::json::object& json, std::string_view key) {
    const auto* value = json.if_contains(key);
    if (value == nullptr || value->is_null()) {
        return {};
    }
    return json_read::textForm(*value);
}

// An amount as it is sent: the plain Western number when the text is one, else the text itself.
QString amountText(const QString& text) {
    return deal_numbers::canonicalAmount(text).value_or(text);
}

// A percentage as it is sent: the number without its per-cent sign when the text is one.
QString percentText(const QString& text) {
    QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char('%')) || trimmed.endsWith(QChar(0x066A))) {
        trimmed.chop(1);
    }
    return deal_numbers::canonicalAmount(trimmed).value_or(text);
}

bool requiredFails(const QString& text) {
    return text.trimmed().isEmpty();
}

QCoro::Task<bool> alwaysProceed() {
    co_return true;
}

QCoro::Task<void> refreshTimeSlots() {
    return app_stores::timeSlotStore().timeSlotForProvider();
}

void handRecordSlots(const std::vector<SlotData>& slots) {
    auto list = std::make_shared<QList<store_records::SlotData>>();
    for (const SlotData& day : slots) {
        list->append(store_records::SlotData{day.day, day.slot});
    }
    QCoro::Task<void> handing = app_stores::timeSlotStore().initializeSlots(std::move(list));
    (void)handing;
}

QCoro::Task<std::vector<ShopModel>> recordLeadsOverNetwork(qint64 serviceId) {
    auto loading = rest_apis::getShopList({}, QStringLiteral("all"), QString::number(serviceId), nullptr);
    const std::shared_ptr<std::vector<ShopModel>> leads = co_await std::move(loading);
    co_return leads ? *leads : std::vector<ShopModel>{};
}

}  // namespace

DealWizardState::DealWizardState(DealWizardMode mode, Collaborators collaborators, QObject* parent)
    : QObject(parent), m_mode(mode), m_collaborators(std::move(collaborators)) {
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
    m_visitType = visitTypes().constFirst();
}

DealWizardState::~DealWizardState() = default;

qint64 DealWizardState::userId() const {
    return m_collaborators.userId ? m_collaborators.userId() : app_stores::appStore().userId();
}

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
    const auto found = m_texts.find(field);
    return found == m_texts.end() ? QString() : found->second;
}

void DealWizardState::writeText(DealField field, const QString& text) {
    if (this->text(field) == text) {
        return;
    }
    m_texts[field] = text;
    Q_EMIT fieldWritten(field);
}

void DealWizardState::setText(DealField field, const QString& text) {
    if (this->text(field) == text) {
        return;
    }
    m_texts[field] = text;
    if (field == DealField::projectName) {
        m_texts[DealField::name] = text;
    }
    if (field == DealField::price) {
        recalc();
        recalc2();
    } else if (field == DealField::commissionPercent) {
        recalc();
    } else if (field == DealField::commissionPercent2) {
        recalc2();
    }
}

void DealWizardState::recalc() {
    const double price = numberIn(text(DealField::price));
    const double percent = numberIn(text(DealField::commissionPercent));
    const QString amount = price > 0 && percent > 0 ? fixed(price * percent / 100.0, 2) : QString();
    writeText(DealField::commissionAmount, amount);
}

void DealWizardState::recalc2() {
    const double price = numberIn(text(DealField::price));
    const double percent = numberIn(text(DealField::commissionPercent2));
    const QString amount = price > 0 && percent > 0 ? fixed(price * percent / 100.0, 2) : QString();
    writeText(DealField::commissionAmount2, amount);
}

// ---- Choices --------------------------------------------------------------------------------------

void DealWizardState::setDealType(const QString& value) {
    m_dealType = value;
    Q_EMIT changed();
}

void DealWizardState::setDealStage(const QString& value) {
    m_dealStage = value;
    Q_EMIT changed();
}

void DealWizardState::setDealSourceChoice(const QString& value) {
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
    digits.remove(QLatin1Char('+'));
    m_callingCode = digits.trimmed();
    Q_EMIT changed();
}

void DealWizardState::pickOfferDate(const QDate& date, bool storeSelected) {
    const QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    writeText(DealField::offerDate, text);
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
    QStringList types{QStringLiteral("on_site")};
    const bool digital = m_collaborators.digitalServiceStatus
                             ? m_collaborators.digitalServiceStatus()
                             : app_stores::appConfigurationStore().digitalServiceStatus();
    if (digital) {
        types << QStringLiteral("online") << QStringLiteral("on_shop");
    }
    return types;
}

// ---- Developer ------------------------------------------------------------------------------------

bool DealWizardState::pickDeveloper(std::optional<std::int64_t> id, std::optional<QString> name,
                                    std::optional<QString> tier) {
    const std::int64_t newId = id.value_or(-1);
    m_developerName = std::move(name);
    m_developerTier = std::move(tier);
    if (newId == -1) {
        m_projectId = -1;
    }
    const bool switchesToOther = m_developerId != kOtherDeveloperId && newId == kOtherDeveloperId;
    m_developerId = newId;
    if (newId != kOtherDeveloperId) {
        writeText(DealField::developerRequest, QString());
        m_developerDelayNoticeShown = false;
    }
    bool showNotice = false;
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
    if (m_mode == DealWizardMode::agentDraft) {
        return;
    }
    m_buyerSkipped = true;
    Q_EMIT changed();
}

void DealWizardState::undoSkipBuyerDetails() {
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
    m_emiratesIdFiles.removeAll(path);
    m_passportFiles.removeAll(path);
    m_imageFiles.removeAll(path);
    rebuildCombinedImageFiles();
    Q_EMIT changed();
}

void DealWizardState::forgetAttachment(std::int64_t id) {
    m_existingAttachments.erase(
        std::remove_if(m_existingAttachments.begin(), m_existingAttachments.end(),
                       [id](const Attachments& attachment) { return attachment.id == id; }),
        m_existingAttachments.end());
    Q_EMIT changed();
}

QCoro::Task<DocumentRemoval> DealWizardState::removeDocument(QString path) {
    QPointer<DealWizardState> self(this);
    const auto stored = std::find_if(m_existingAttachments.begin(), m_existingAttachments.end(),
                                     [&path](const Attachments& attachment) { return attachment.url == path; });
    const bool webAddress = path.startsWith(QLatin1String("http"));
    if (!webAddress || stored == m_existingAttachments.end() || !stored->id) {
        removeFromAllListsByPath(path);
        co_return DocumentRemoval{true, false, QString()};
    }
    if (m_dealLoading) {
        co_return DocumentRemoval{};
    }
    const std::int64_t id = *stored->id;
    setDealLoading(true);
    DocumentRemoval outcome;
    try {
        auto removing = m_collaborators.removeFile(boost::json::object{{"type", "service_attachment"}, {"id", id}});
        const BaseResponseModel answer = co_await std::move(removing);
        outcome.removed = true;
        outcome.message = answer.message.value_or(QString()).trimmed();
    } catch (const std::exception& error) {
        outcome.failed = true;
        outcome.message = app_stores::services()->errorText(error);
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
    if (isEditing() && m_record && m_record->serviceDetail && m_record->serviceDetail->slots) {
        m_collaborators.takeRecordSlots(*m_record->serviceDetail->slots);
    }
    try {
        auto slots = m_collaborators.loadTimeSlots();
        co_await std::move(slots);
    } catch (...) {
        ZeltoAppErrorReporter::record(std::current_exception());
    }
    if (!self) {
        co_return;
    }
    if (isEditing()) {
        const qint64 id = m_record && m_record->serviceDetail ? m_record->serviceDetail->id.value_or(0) : 0;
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
            if (leads->size() > 5) {
                leads->resize(5);
            }
            m_shops = std::move(*leads);
        }
    }
    m_initialised = true;
    Q_EMIT changed();
}

// ---- Steps and checks -----------------------------------------------------------------------------

void DealWizardState::setCurrentStep(int step) {
    if (step < 0 || step > 2 || step == m_currentStep) {
        return;
    }
    m_currentStep = step;
    Q_EMIT changed();
}

bool DealWizardState::isEmailLike(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.!#$%&'*+,\\-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text.trimmed()).hasMatch();
}

DealFieldErrors DealWizardState::validateBuyer() const {
    DealFieldErrors errors;
    if (m_buyerSkipped) {
        return errors;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    // The name is checked untrimmed in the main wizard; the draft's text fields use the trimmed rule.
    const QString name = text(DealField::buyerName);
    if (draft ? requiredFails(name) : name.isEmpty()) {
        errors[DealField::buyerName] = QString::fromLatin1(kRequired);
    }
    for (const DealField field : {DealField::buyerNationality, DealField::buyerMobile}) {
        if (requiredFails(text(field))) {
            errors[field] = QString::fromLatin1(kRequired);
        }
    }
    const QString email = text(DealField::buyerEmail);
    if (requiredFails(email)) {
        errors[DealField::buyerEmail] = QString::fromLatin1(kRequired);
    } else if (!isEmailLike(email)) {
        errors[DealField::buyerEmail] = QStringLiteral("Email is invalid");
    }
    return errors;
}

DealFieldErrors DealWizardState::validateProperty() const {
    DealFieldErrors errors;
    const QString required = QString::fromLatin1(kRequired);
    if (m_mode == DealWizardMode::agentDraft && requiredFails(text(DealField::cityArea))) {
        errors[DealField::cityArea] = required;
    }
    if (m_developerId == -1) {
        errors[DealField::developer] = required;
    }
    if (m_developerId == kOtherDeveloperId && requiredFails(text(DealField::developerRequest))) {
        errors[DealField::developerRequest] = required;
    }
    if (requiredFails(text(DealField::projectName))) {
        errors[DealField::projectName] = required;
    }
    if (requiredFails(text(DealField::building))) {
        errors[DealField::building] = required;
    }
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
    const QString bedrooms = text(DealField::bedrooms).trimmed();
    if (!bedrooms.isEmpty()) {
        if (!whole.match(bedrooms).hasMatch()) {
            errors[DealField::bedrooms] = QStringLiteral("Enter a valid number");
        } else if (bedrooms.toLongLong() < 0) {
            errors[DealField::bedrooms] = QStringLiteral("Cannot be negative");
        } else if (bedrooms.toLongLong() > 70) {
            errors[DealField::bedrooms] = QStringLiteral("Too large");
        }
    }
    const QString size = text(DealField::unitSize).trimmed();
    if (!size.isEmpty()) {
        const std::optional<double> value = deal_numbers::tryParseDouble(size);
        if (!value) {
            errors[DealField::unitSize] = QStringLiteral("Enter a valid number");
        } else if (*value < 0) {
            errors[DealField::unitSize] = QStringLiteral("Cannot be negative");
        }
    }
    return errors;
}

DealFieldErrors DealWizardState::validateFinances() const {
    DealFieldErrors errors;
    const QString required = QString::fromLatin1(kRequired);
    // Amounts are numbers: grouped digits ("1,500,000") and Arabic-Indic digits are read as such, and
    // anything else is refused here rather than sent, or saved, as 0.
    const QString price = text(DealField::price);
    if (price.isEmpty()) {
        errors[DealField::price] = required;
    } else {
        const std::optional<double> value = deal_numbers::parseAmount(price);
        if (!value || *value <= 0) {
            errors[DealField::price] = QStringLiteral("Price amount should be greater than 0");
        }
    }
    const QString booking = text(DealField::bookingAmount);
    if (requiredFails(booking)) {
        errors[DealField::bookingAmount] = required;
    } else if (const std::optional<double> value = deal_numbers::parseAmount(booking); !value) {
        errors[DealField::bookingAmount] = QString::fromLatin1(kNotANumber);
    } else if (*value < 0) {
        errors[DealField::bookingAmount] = QStringLiteral("Cannot be negative");
    }
    if (const std::optional<double> percent = deal_numbers::parsePercent(text(DealField::commissionPercent));
        !percent || *percent <= 0) {
        errors[DealField::commissionPercent] = QStringLiteral("Enter commission percentage");
    }
    if (requiredFails(text(DealField::commissionAmount))) {
        errors[DealField::commissionAmount] = required;
    }
    if (requiredFails(text(DealField::offerDate))) {
        errors[DealField::offerDate] = required;
    }
    const bool secondary = m_dealType != QLatin1String("off_plan");
    if (!secondary) {
        return errors;
    }
    if (requiredFails(text(DealField::transferDate))) {
        errors[DealField::transferDate] = required;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    QList<DealField> requiredFields{DealField::sellerTitleDeed, DealField::secondaryBuyerPhone};
    if (draft) {
        requiredFields << DealField::sellerPhone << DealField::sellerSellingPrice;
    }
    for (const DealField field : requiredFields) {
        if (requiredFails(text(field))) {
            errors[field] = required;
        }
    }
    // Optional amounts of the secondary sale: empty, or a number.
    for (const DealField field : {DealField::sellerSellingPrice, DealField::commissionPercent2}) {
        const QString value = text(field);
        const bool number = field == DealField::commissionPercent2 ? deal_numbers::parsePercent(value).has_value()
                                                                   : deal_numbers::parseAmount(value).has_value();
        if (!value.trimmed().isEmpty() && !number && errors.count(field) == 0) {
            errors[field] = QString::fromLatin1(kNotANumber);
        }
    }
    QList<DealField> emailFields{DealField::secondaryBuyerEmail};
    if (draft) {
        emailFields << DealField::sellerEmail;
    }
    for (const DealField field : emailFields) {
        if (requiredFails(text(field))) {
            errors[field] = required;
        } else if (!isEmailLike(text(field))) {
            errors[field] = QStringLiteral("Email is invalid");
        }
    }
    return errors;
}

DealFieldErrors DealWizardState::validateStep(int step) const {
    switch (step) {
        case 0:
            return validateBuyer();
        case 1:
            return validateProperty();
        default:
            return validateFinances();
    }
}

std::optional<DealWizardState::ReviewBlock> DealWizardState::checkBeforeReview() const {
    // The agent-prefilled wizard opens on its last step; every step is checked before its review.
    const QList<int> steps = m_mode == DealWizardMode::agentDraft ? QList<int>{0, 1, 2} : QList<int>{2};
    for (const int step : steps) {
        DealFieldErrors errors = validateStep(step);
        if (!errors.empty()) {
            return ReviewBlock{step, QString(), std::move(errors)};
        }
    }
    if (m_imageFiles.isEmpty() && !m_documentsSkipped) {
        return ReviewBlock{2, QStringLiteral("Please Select images"), {}};
    }
    if (m_serviceZones.isEmpty()) {
        return ReviewBlock{2, QStringLiteral("Please Select Deal Request Zone"), {}};
    }
    if (m_visitType == QLatin1String("on_shop") && m_selectedShops.isEmpty()) {
        return ReviewBlock{2, QStringLiteral("Please select at least one shop"), {}};
    }
    return std::nullopt;
}

// ---- Request and summary --------------------------------------------------------------------------

CommissionFigures DealWizardState::commissionFigures() const {
    CommissionFigures figures;
    figures.price = numberIn(text(DealField::price));
    figures.percent = numberIn(text(DealField::commissionPercent));
    figures.gross = figures.percent > 0 ? figures.price * figures.percent / 100.0 : 0.0;
    figures.agentPercent = agentPercent();
    figures.agentAmount = figures.gross > 0 && figures.agentPercent && *figures.agentPercent > 0
                              ? *figures.agentPercent * figures.gross / 100.0
                              : 0.0;
    return figures;
}

QString DealWizardState::buildMobileNumber() const {
    const QString typed = text(DealField::buyerMobile);
    if (m_mode == DealWizardMode::agentDraft) {
        return typed;
    }
    if (typed.isEmpty()) {
        return {};
    }
    QString digits;
    for (const QChar c : typed) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(c);
        }
    }
    return QLatin1Char('+') + m_callingCode + digits;
}

QString DealWizardState::buildDealSummaryDescription() const {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const bool secondary = m_dealType == QLatin1String("secondary");
    const CommissionFigures f = commissionFigures();
    QStringList lines;
    const auto line = [&lines](const QString& label, const QString& value) { lines << label + value; };
    lines << QStringLiteral("DEAL INFO");
    line(QStringLiteral("Type: "),
         m_dealType == QLatin1String("off_plan") ? QStringLiteral("Off-plan") : QStringLiteral("Secondary"));
    line(QStringLiteral("Stage: "), m_dealStage);
    line(QStringLiteral("Source: "), text(DealField::dealSource));
    lines << QString() << QStringLiteral("BUYER");
    line(QStringLiteral("Name: "), text(DealField::buyerName));
    line(QStringLiteral("Nationality: "), text(DealField::buyerNationality));
    line(QStringLiteral("Mobile: "), buildMobileNumber());
    line(QStringLiteral("Email: "), text(DealField::buyerEmail));
    const bool emiratesId = !draft || m_buyerIdType == QLatin1String("emirates_id");
    line(QStringLiteral("ID Type: "), emiratesId ? QStringLiteral("Emirates ID") : QStringLiteral("Passport"));
    line(QStringLiteral("ID Number: "), text(DealField::buyerIdNumber));
    line(QStringLiteral("Residency: "), m_residency == QLatin1String("uae_resident") ? QStringLiteral("UAE Resident")
                                                                                      : QStringLiteral("Non-resident"));
    line(QStringLiteral("Address: "), secondary ? text(DealField::buyerAddress) : QStringLiteral("-"));
    lines << QString() << QStringLiteral("PROPERTY");
    line(QStringLiteral("Emirate: "), m_emirate);
    line(QStringLiteral("Area: "), text(DealField::cityArea));
    line(QStringLiteral("Project: "), text(DealField::projectName));
    line(QStringLiteral("Developer Request: "), text(DealField::developerRequest));
    line(QStringLiteral("Building No: "), text(DealField::building));
    line(QStringLiteral("Community: "), text(DealField::community));
    line(QStringLiteral("Property Type: "), m_propertyType);
    line(QStringLiteral("Bedrooms: "), text(DealField::bedrooms));
    line(QStringLiteral("Bathrooms: "), text(DealField::bathrooms));
    line(QStringLiteral("Unit Size (sqft): "), text(DealField::unitSize));
    line(QStringLiteral("Parking Spaces: "), text(DealField::parking));
    line(QStringLiteral("Furnished Status: "), m_furnishedStatus);
    line(QStringLiteral("View: "), text(DealField::view));
    lines << QString() << QStringLiteral("FINANCIAL");
    line(QStringLiteral("Price: "), fixed(f.price, 2) + QStringLiteral(" AED"));
    line(QStringLiteral("Booking / Deposit Amount: "),
         deal_numbers::canonicalAmount(text(DealField::bookingAmount)).value_or(onlyNumber(text(DealField::bookingAmount))));
    line(QStringLiteral("Commission %: "), fixed(f.percent, 2));
    line(QStringLiteral("Commission Amount: "), fixed(f.gross, 2));
    if (!draft) {
        line(QStringLiteral("Provider Share: "), deal_numbers::percentText(f.agentPercent));
        line(QStringLiteral("Provider Receives: "), fixed(f.agentAmount, 2) + QStringLiteral(" AED"));
    }
    lines << QString() << QStringLiteral("DATES");
    line(QStringLiteral("Offer Date: "), text(DealField::offerDate));
    line(QStringLiteral("Expected Transfer Date: "), text(DealField::transferDate));
    lines << QString();
    if (secondary) {
        lines << QStringLiteral("SECONDARY DETAILS") << QStringLiteral("Side: A (Seller)") << QString()
              << QStringLiteral("CONTACT A (SELLER)");
        line(QStringLiteral("  Title deed: "), text(DealField::sellerTitleDeed));
        line(QStringLiteral("  Phone: "), text(DealField::sellerPhone));
        line(QStringLiteral("  Email: "), text(DealField::sellerEmail));
        line(QStringLiteral("  Selling price: "), amountText(text(DealField::sellerSellingPrice)) + QStringLiteral(" AED"));
        lines << QStringLiteral("  ID/Passport: Upload in images section") << QString() << QStringLiteral("BUYER");
        line(QStringLiteral("  Phone: "), text(DealField::secondaryBuyerPhone));
        line(QStringLiteral("  Email: "), text(DealField::secondaryBuyerEmail));
        lines << QStringLiteral("  ID/Passport: Upload in images section") << QString() << QStringLiteral("COMMISSION");
        line(QStringLiteral("  Total: "),
             fixed(f.percent, 2) + QStringLiteral("% / ") + fixed(f.gross, 2) + QStringLiteral(" AED"));
        const double split = numberIn(text(DealField::commissionPercent2));
        if (split > 0) {
            line(QStringLiteral("  Split 2: "), fixed(split, 2) + QStringLiteral("% / ") +
                                                    fixed(split * f.price / 100.0, 2) + QStringLiteral(" AED"));
        }
        lines << QString();
    }
    lines << QStringLiteral("NOTES");
    if (draft) {
        lines << text(DealField::description);
    } else {
        const QString notes = text(DealField::description).trimmed();
        lines << (notes.isEmpty() ? QStringLiteral("-") : notes);
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString DealWizardState::notesOf(const QString& description) {
    if (!description.startsWith(QLatin1String("DEAL INFO"))) {
        return description.trimmed();
    }
    const qsizetype marker = description.lastIndexOf(QLatin1String("\nNOTES\n"));
    if (marker < 0) {
        return {};
    }
    const QString notes = description.mid(marker + 7).trimmed();
    return notes == QLatin1String("-") ? QString() : notes;
}

boost::json::object DealWizardState::buildServiceRequest() {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const bool secondary = m_dealType == QLatin1String("secondary");
    const QString summary = buildDealSummaryDescription();
    const QString project = text(DealField::projectName);
    m_enTranslation = MultiLanguageRequest{project.isEmpty() ? text(DealField::name) : project, summary};
    const CommissionFigures f = commissionFigures();

    boost::json::object r;
    const auto put = [&r](const char* key, const QString& value) { r[key] = jsonText(value); };
    // A skipped buyer's empty fields are sent as "not provided" (null), never as made-up values.
    const auto buyer = [&](const char* key, const QString& value) {
        if (m_buyerSkipped && value.trimmed().isEmpty()) {
            r[key] = nullptr;
        } else {
            put(key, value);
        }
    };
    put("name", m_enTranslation.name.value_or(QString()));
    r["provider_id"] = userId();
    r["category_id"] = m_developerId == -1 ? boost::json::value(nullptr) : boost::json::value(m_developerId);
    put("type", draft ? QStringLiteral("fixed") : m_serviceType);
    // "price" is the property price in both wizards; the commission amounts travel in their own keys.
    r["price"] = f.price;
    put("discount", QStringLiteral("0"));
    put("description", summary);
    put("is_featured", !draft && m_isFeatured ? QStringLiteral("1") : QStringLiteral("0"));
    put("is_slot", !draft && m_isSlot ? QStringLiteral("1") : QStringLiteral("0"));
    put("status", draft || m_serviceStatus == QLatin1String("Active") ? QStringLiteral("1") : QStringLiteral("0"));
    put("duration", QStringLiteral("%1:%2").arg(m_durationHours).arg(m_durationMinutes));
    put("visit_type", m_visitType);
    put("is_service_request", QStringLiteral("1"));
    if (draft) {
        put("is_enable_advance_payment", QStringLiteral("0"));
    } else {
        r["is_enable_advance_payment"] = m_advancePaymentEnabled;
    }
    put("deal_type", m_dealType);
    put("deal_stage", draft ? m_dealStage : QStringLiteral("lead"));
    put("deal_source", text(DealField::dealSource));
    buyer("buyer_full_name", text(DealField::buyerName));
    buyer("buyer_nationality", text(DealField::buyerNationality));
    buyer("buyer_mobile", buildMobileNumber());
    buyer("buyer_email", text(DealField::buyerEmail));
    put("buyer_id_type", draft ? m_buyerIdType : QStringLiteral("emirates_id"));
    put("buyer_id_number", text(DealField::buyerIdNumber));
    put("buyer_residency_status", m_residency);
    if (secondary) {
        put("buyer_address", text(DealField::buyerAddress));
    }
    put("booking_amount", amountText(text(DealField::bookingAmount)));
    put("commission_pct", percentText(text(DealField::commissionPercent)));
    if (draft) {
        put("commission_amount", amountText(text(DealField::commissionAmount)));
    } else {
        const QString gross = f.gross > 0 ? fixed(f.gross, 2) : QString();
        put("commission_amount", gross);
        put("provider_commission_pct", f.agentPercent ? fixed(*f.agentPercent, 2) : QString());
        put("provider_commission_amount", f.agentAmount > 0 ? fixed(f.agentAmount, 2) : QString());
        put("gross_commission_amount", gross);
    }
    put("emirate", m_emirate);
    put("city_area", text(DealField::cityArea));
    put("project_name", project);
    put("developer_request", text(DealField::developerRequest));
    put("building_number", text(DealField::building));
    put("community", text(DealField::community));
    put("property_type", m_propertyType);
    put("bedrooms", text(DealField::bedrooms));
    put("bathrooms", text(DealField::bathrooms));
    put("unit_size_sqft", text(DealField::unitSize));
    put("parking_spaces", text(DealField::parking));
    put("view", text(DealField::view));
    put("furnished_status", m_furnishedStatus);
    put("date_of_offer", text(DealField::offerDate));
    put("expected_transfer_date", text(DealField::transferDate));
    put("currency", QStringLiteral("AED"));
    if (secondary) {
        put("secondary_contract_side", QStringLiteral("A"));
        put("secondary_a_title_deed", text(DealField::sellerTitleDeed));
        put("secondary_a_phone", text(DealField::sellerPhone));
        put("secondary_a_email", text(DealField::sellerEmail));
        put("secondary_a_selling_price", amountText(text(DealField::sellerSellingPrice)));
        put("secondary_b_phone", text(DealField::secondaryBuyerPhone));
        put("secondary_b_email", text(DealField::secondaryBuyerEmail));
        put("secondary_commission_pct_2", percentText(text(DealField::commissionPercent2)));
        put("secondary_commission_amount_2", text(DealField::commissionAmount2));
    }
    if (m_projectId != -1) {
        r["subcategory_id"] = m_projectId;
    }
    if (!m_translations.empty()) {
        boost::json::object translations;
        for (const auto& [code, pair] : m_translations) {
            translations[code.toStdString()] = pair.toJson();
        }
        put("translations", QString::fromStdString(json_write::serialize(translations)));
    }
    if (isEditing()) {
        r["id"] = m_record && m_record->serviceDetail ? m_record->serviceDetail->id.value_or(0) : 0;
        boost::json::array zones;
        for (const qint64 zone : m_serviceZones) {
            zones.emplace_back(zone);
        }
        r["service_zones"] = std::move(zones);
    }
    const bool advanceAllowed = m_collaborators.advancePaymentAllowed
                                    ? m_collaborators.advancePaymentAllowed()
                                    : app_stores::appConfigurationStore().isAdvancePaymentAllowed();
    if (!draft && advanceAllowed && m_advancePaymentEnabled) {
        if (const auto amount = deal_numbers::tryParseDouble(text(DealField::advancePaymentAmount))) {
            r["advance_payment_amount"] = *amount;
        }
    }
    if (m_visitType == QLatin1String("on_shop") && !m_selectedShops.isEmpty()) {
        boost::json::array ids;
        for (const qint64 id : m_selectedShops) {
            ids.emplace_back(id);
        }
        r["shop_ids"] = std::move(ids);
    }
    if (m_buyerSkipped) {
        put("buyer_details_skipped", QStringLiteral("1"));
    }
    if (m_documentsSkipped) {
        put("kyc_documents_skipped", QStringLiteral("1"));
    }
    return r;
}

QString DealWizardState::buildFingerprint(const boost::json::object& request) const {
    QStringList zones;
    for (const qint64 zone : m_serviceZones) {
        zones << QString::number(zone);
    }
    QStringList shops;
    for (const qint64 shop : m_selectedShops) {
        shops << QString::number(shop);
    }
    return QString::fromStdString(json_write::serialize(request)) + QStringLiteral("|zones:") +
           zones.join(QLatin1Char(',')) + QStringLiteral("|shops:") + shops.join(QLatin1Char(',')) +
           QStringLiteral("|imgs:") + m_imageFiles.join(QLatin1Char(','));
}

boost::json::object DealWizardState::dealContext() const {
    const bool draft = m_mode == DealWizardMode::agentDraft;
    const CommissionFigures f = commissionFigures();
    boost::json::object context;
    const auto putText = [&context](const char* key, const std::optional<QString>& value) {
        if (value && !value->trimmed().isEmpty()) {
            context[key] = jsonText(*value);
        }
    };
    const auto putNumber = [&context](const char* key, std::optional<double> value) {
        if (value) {
            context[key] = *value;
        }
    };
    const auto withoutCommas = [this](DealField field) { return deal_numbers::parseAmount(text(field)); };
    putText("deal_kind", m_dealType);
    putText("buyer_full_name", text(DealField::buyerName).trimmed());
    putText("buyer_mobile", draft ? text(DealField::buyerMobile).trimmed() : buildMobileNumber());
    putText("buyer_email", text(DealField::buyerEmail).trimmed());
    putText("buyer_residency_status", m_residency);
    putNumber("property_price", withoutCommas(DealField::price));
    putNumber("booking_amount", withoutCommas(DealField::bookingAmount));
    putNumber("commission_pct", deal_numbers::parsePercent(text(DealField::commissionPercent)));
    const std::optional<double> amount = withoutCommas(DealField::commissionAmount);
    if (draft) {
        putNumber("commission_amount", amount);
    } else {
        const double value = amount.value_or(0.0);
        context["commission_amount"] = value;
        context["gross_commission_amount"] = value;
        putNumber("provider_commission_pct", f.agentPercent);
        context["provider_commission_amount"] =
            f.agentPercent && *f.agentPercent > 0 && value > 0 ? *f.agentPercent * value / 100.0 : 0.0;
    }
    putText("emirate", m_emirate);
    putText("city_area", text(DealField::cityArea).trimmed());
    putText("developer_name",
            m_developerId == kOtherDeveloperId ? std::optional<QString>(text(DealField::developerRequest).trimmed())
                                               : m_developerName);
    putText("project_name", text(DealField::projectName).trimmed());
    putText("developer_tier", m_developerTier);
    putText("building_number", text(DealField::building).trimmed());
    putText("property_type", m_propertyType);
    putText("bedrooms", text(DealField::bedrooms).trimmed());
    putText("furnished_status", m_furnishedStatus);
    putText("date_of_offer", m_selectedOfferDate);
    return context;
}

ServiceDetailResponse DealWizardState::buildLocalDetailPreview() const {
    if (isEditing() && m_record) {
        return *m_record;
    }
    const bool draft = m_mode == DealWizardMode::agentDraft;
    ServiceData data;
    if (m_savedServiceId) {
        data.id = *m_savedServiceId;
    }
    data.name = m_enTranslation.name;
    if (m_developerId != -1) {
        data.categoryId = m_developerId;
    }
    if (m_projectId != -1) {
        data.subcategoryId = m_projectId;
    }
    data.providerId = userId();
    if (const auto price = deal_numbers::parseAmount(text(DealField::price))) {
        data.price = json_read::JsonNumber(*price);
    }
    data.type = draft ? QStringLiteral("fixed") : m_serviceType;
    if (const auto discount = deal_numbers::tryParseDouble(text(DealField::discount))) {
        data.discount = json_read::JsonNumber(*discount);
    }
    data.duration = QStringLiteral("%1:%2").arg(m_durationHours).arg(m_durationMinutes);
    data.status = draft || m_serviceStatus == QLatin1String("Active") ? 1 : 0;
    data.isFeatured = !draft && m_isFeatured ? 1 : 0;
    data.isSlot = json_read::JsonNumber(std::int64_t{!draft && m_isSlot ? 1 : 0});
    data.isEnableAdvancePayment = json_read::JsonNumber(std::int64_t{!draft && m_advancePaymentEnabled ? 1 : 0});
    data.visitType = m_visitType;
    data.description = m_enTranslation.description;
    if (!draft && m_advancePaymentEnabled && !text(DealField::advancePaymentAmount).trimmed().isEmpty()) {
        if (const auto amount = deal_numbers::tryParseDouble(text(DealField::advancePaymentAmount))) {
            data.advancePaymentAmount = json_read::JsonNumber(*amount);
        }
    }
    record_json::Translations translations{{QStringLiteral("en"), m_enTranslation}};
    translations.insert(translations.end(), m_translations.begin(), m_translations.end());
    data.translations = std::move(translations);
    ServiceDetailResponse detail;
    detail.serviceDetail = std::move(data);
    return detail;
}

void DealWizardState::updateTranslation() {
    const QString name = text(DealField::name);
    const QString description = text(DealField::description);
    const auto found = std::find_if(m_translations.begin(), m_translations.end(),
                                    [this](const auto& entry) { return entry.first == m_editingLanguage; });
    if (name.isEmpty() && description.isEmpty()) {
        if (found != m_translations.end()) {
            m_translations.erase(found);
        }
        return;
    }
    if (m_editingLanguage == QLatin1String("en")) {
        m_enTranslation = MultiLanguageRequest{name, description};
        return;
    }
    if (found != m_translations.end()) {
        found->second = MultiLanguageRequest{name, description};
    } else {
        m_translations.emplace_back(m_editingLanguage, MultiLanguageRequest{name, description});
    }
}

void DealWizardState::removeEnTranslations() {
    m_translations.erase(std::remove_if(m_translations.begin(), m_translations.end(),
                                        [](const auto& entry) { return entry.first == QLatin1String("en"); }),
                         m_translations.end());
}

// ---- Saving ---------------------------------------------------------------------------------------

void DealWizardState::setDealLoading(bool loading) {
    if (m_dealLoading == loading) {
        return;
    }
    m_dealLoading = loading;
    Q_EMIT changed();
}

void DealWizardState::preparePreview() {
    updateTranslation();
    removeEnTranslations();
    (void)buildServiceRequest();
    if (!m_previewDetail) {
        m_previewDetail = buildLocalDetailPreview();
    }
}

QCoro::Task<DealSaveOutcome> DealWizardState::submitFromReview() {
    QPointer<DealWizardState> self(this);
    if (m_dealLoading) {
        co_return DealSaveOutcome{std::nullopt, QString()};
    }
    if (m_mode == DealWizardMode::agentDraft) {
        m_lastSaveMessage = QString::fromLatin1(kUnableToPrepare);
        auto asking = m_collaborators.mayProceed();
        const bool allowed = co_await std::move(asking);
        if (!self) {
            co_return DealSaveOutcome{std::nullopt, QString::fromLatin1(kUnableToPrepare)};
        }
        if (!allowed) {
            co_return DealSaveOutcome{std::nullopt, QString::fromLatin1(kUnableToPrepare)};
        }
    }
    removeEnTranslations();
    boost::json::object request = buildServiceRequest();
    setDealLoading(true);
    const QString fingerprint = buildFingerprint(request);
    std::optional<qint64> result;
    if (!isEditing() && m_savedServiceId && m_lastFingerprint == fingerprint) {
        result = m_savedServiceId;
    } else {
        if (!isEditing() && m_savedServiceId) {
            request["id"] = *m_savedServiceId;
            request["service_id"] = *m_savedServiceId;
        }
        const std::optional<qint64> target =
            isEditing() ? std::optional<qint64>(m_record && m_record->serviceDetail
                                                    ? m_record->serviceDetail->id.value_or(0)
                                                    : 0)
                        : m_savedServiceId;
        QStringList uploads;
        for (const QString& path : m_imageFiles) {
            if (!path.contains(QLatin1String("http"))) {
                uploads << path;
            }
        }
        m_lastSaveMessage.reset();
        auto saving = m_collaborators.saveRecord(uploads, m_serviceZones, std::move(request));
        const std::optional<boost::json::object> answer = co_await std::move(saving);
        if (!self) {
            co_return DealSaveOutcome{std::nullopt, QString()};
        }
        const bool failed = rest_apis::isSaveError(answer);
        if (answer && !failed) {
            const auto idOf = [](const boost::json::value* value) -> std::optional<qint64> {
                if (value == nullptr) {
                    return std::nullopt;
                }
                if (const auto number = json_read::tolerantNumber(*value)) {
                    return number->toInt64();
                }
                return std::nullopt;
            };
            result = idOf(answer->if_contains("service_id"));
            if (!result) {
                result = idOf(answer->if_contains("id"));
            }
            if (!result) {
                if (const auto* data = answer->if_contains("data"); data != nullptr && data->is_object()) {
                    result = idOf(data->get_object().if_contains("id"));
                }
            }
        }
        if (!result && target && (!answer || !failed)) {
            result = target;
        }
        if (!result) {
            const QString message = answer ? textOf(*answer, "message") : QString();
            m_lastSaveMessage = message.isEmpty() ? std::nullopt : std::optional<QString>(message);
        }
        if (result && !isEditing()) {
            if (!m_savedServiceId) {
                m_savedServiceId = result;
            }
            m_lastFingerprint = fingerprint;
        }
    }
    setDealLoading(false);
    if (!result) {
        co_return DealSaveOutcome{std::nullopt,
                                  m_lastSaveMessage.value_or(QString::fromLatin1(kUnableToPrepare))};
    }
    if (m_previewDetail && m_previewDetail->serviceDetail) {
        m_previewDetail->serviceDetail->id = *result;
    }
    co_return DealSaveOutcome{result, QString()};
}

// ---- Edit mode ------------------------------------------------------------------------------------

void DealWizardState::loadRecord(const ServiceDetailResponse& detail) {
    m_mode = DealWizardMode::editRecord;
    m_record = detail;
    if (!detail.serviceDetail) {
        return;
    }
    const ServiceData& record = *detail.serviceDetail;
    m_existingAttachments = record.attchmentsArray.value_or(std::vector<Attachments>{});
    m_imageFiles.clear();
    for (const Attachments& attachment : m_existingAttachments) {
        if (attachment.url && !attachment.url->isEmpty()) {
            m_imageFiles << *attachment.url;
        }
    }
    MultiLanguageRequest english;
    if (record.translations) {
        m_translations = *record.translations;
        for (const auto& [code, pair] : *record.translations) {
            if (code == QLatin1String("en")) {
                english = pair;
            }
        }
    }
    m_enTranslation = english;
    const QString name = english.name.value_or(QString());
    m_texts[DealField::name] = name;
    m_texts[DealField::projectName] = name;
    m_texts[DealField::developerRequest] = name;
    m_texts[DealField::price] = record.price ? record.price->toString() : QString();
    m_texts[DealField::discount] = record.discount ? record.discount->toString() : QString();
    // The description of a saved deal is its deal summary: only the agent's own notes come back, and
    // the next save writes a fresh summary around them.
    m_texts[DealField::description] = notesOf(english.description.value_or(QString()));
    m_developerId = record.categoryId.value_or(0);
    m_projectId = record.subcategoryId.value_or(0);
    m_isFeatured = record.isFeatured.value_or(0) == 1;
    m_serviceType = record.type.value_or(QString());
    m_serviceStatus = record.status.value_or(0) == 1 ? QStringLiteral("Active") : QStringLiteral("Inactive");
    m_serviceZones.clear();
    if (detail.zones) {
        for (const Zones& zone : *detail.zones) {
            m_serviceZones << zone.id.value_or(0);
        }
    }
    const QString duration = record.duration.value_or(QString());
    const qsizetype last = duration.lastIndexOf(QLatin1Char(':'));
    const qsizetype first = duration.indexOf(QLatin1Char(':'));
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const auto part = [](const QString& text) {
        return digits.match(text).hasMatch() ? text.toInt() : 0;
    };
    m_durationHours = last < 0 ? 0 : part(duration.left(last));
    m_durationMinutes = first < 0 ? 0 : part(duration.mid(first + 1));
    m_isSlot = record.isSlot && record.isSlot->toInt64() == 1;
    m_advancePaymentEnabled = record.isAdvancePayment();
    if (record.advancePaymentAmount) {
        m_texts[DealField::advancePaymentAmount] = record.advancePaymentAmount->toString();
    }
    const QString visit = record.visitType.value_or(QString());
    m_visitType = visitTypes().contains(visit) ? visit : visitTypes().constFirst();
    recalc();
    recalc2();
    Q_EMIT changed();
}

// ---- The agent's draft ----------------------------------------------------------------------------

QString DealWizardState::normalizeDealKind(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    s.replace(QLatin1Char('-'), QLatin1Char('_')).replace(QLatin1Char(' '), QLatin1Char('_'));
    if (s.contains(QLatin1String("off")) || input.contains(QStringLiteral("على المخطط"))) {
        return QStringLiteral("off_plan");
    }
    if (s.contains(QLatin1String("secondary")) || s.contains(QLatin1String("resale")) ||
        input.contains(QStringLiteral("ثانوي"))) {
        return QStringLiteral("secondary");
    }
    return current;
}

QString DealWizardState::normalizeResidency(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    s.remove(QLatin1Char('_')).remove(QLatin1Char('-')).remove(QLatin1Char(' '));
    if (s == QLatin1String("nonresident") || s == QLatin1String("nonuaeresident") || s.contains(QLatin1String("non")) ||
        input.contains(QStringLiteral("غير مقيم"))) {
        return QStringLiteral("non_resident");
    }
    if (s == QLatin1String("uaeresident") || s == QLatin1String("resident") || s == QLatin1String("uae") ||
        s.contains(QLatin1String("resident")) || input.contains(QStringLiteral("مقيم"))) {
        return QStringLiteral("uae_resident");
    }
    return current;
}

QString DealWizardState::normalizeEmirate(const QString& input, const QString& current) {
    QString s = input.trimmed().toLower();
    s.replace(QLatin1Char('_'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
    if (s.isEmpty()) {
        return current;
    }
    const auto has = [&s](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (s.contains(QString::fromUtf8(word))) {
                return true;
            }
        }
        return false;
    };
    if (has({"dubai", "دبي"})) {
        return QStringLiteral("Dubai");
    }
    if (has({"abu", "abudhabi", "أبو", "ابو"})) {
        return QStringLiteral("Abu Dhabi");
    }
    if (has({"sharjah", "الشارقة", "شارقة"})) {
        return QStringLiteral("Sharjah");
    }
    if (has({"ajman", "عجمان"})) {
        return QStringLiteral("Ajman");
    }
    if (has({"ras", "khaimah", "رأس", "راس"}) || s == QLatin1String("rak")) {
        return QStringLiteral("Ras Al Khaimah");
    }
    if (has({"umm", "quwain", "القيوين"})) {
        return QStringLiteral("Umm Al Quwain");
    }
    if (has({"fujairah", "الفجيرة"})) {
        return QStringLiteral("Fujairah");
    }
    return current;
}

bool DealWizardState::applyAiDraft(const boost::json::object& draft) {
    if (draft.empty()) {
        return false;
    }
    const auto trimmed = [&draft](std::string_view key) { return textOf(draft, key).trimmed(); };
    const auto always = [&](std::string_view key, DealField field) { writeText(field, trimmed(key)); };
    if (const QString kind = trimmed("deal_kind").toLower(); !kind.isEmpty()) {
        m_dealType = normalizeDealKind(kind, m_dealType);
    }
    if (const QString stage = trimmed("deal_stage").toLower(); !stage.isEmpty()) {
        m_dealStage = stage;
    }
    always("buyer_full_name", DealField::buyerName);
    always("buyer_nationality", DealField::buyerNationality);
    always("buyer_mobile", DealField::buyerMobile);
    always("buyer_email", DealField::buyerEmail);
    always("buyer_address", DealField::buyerAddress);
    if (const QString residency = trimmed("buyer_residency_status"); !residency.isEmpty()) {
        m_residency = normalizeResidency(residency, m_residency);
    }
    if (const QString idType = trimmed("buyer_id_type"); !idType.isEmpty()) {
        m_buyerIdType = idType;
    }
    always("buyer_id_number", DealField::buyerIdNumber);
    const auto amount = [&](std::string_view textKey, std::string_view plainKey, DealField field) {
        QString value = trimmed(textKey);
        if (value.isEmpty()) {
            value = textOf(draft, plainKey);
        }
        if (value.isEmpty()) {
            return;
        }
        static const QRegularExpression other(QStringLiteral("[^0-9.]"));
        value = deal_numbers::normalizeDigits(value);
        value.remove(other);
        setText(field, value);
        Q_EMIT fieldWritten(field);
    };
    amount("property_price_text", "property_price", DealField::price);
    amount("booking_amount_text", "booking_amount", DealField::bookingAmount);
    amount("commission_pct_text", "commission_pct", DealField::commissionPercent);
    amount("commission_amount_text", "commission_amount", DealField::commissionAmount);
    if (const QString emirate = trimmed("emirate"); !emirate.isEmpty()) {
        m_emirate = normalizeEmirate(emirate, m_emirate);
    }
    always("city_area", DealField::cityArea);
    always("project_name", DealField::projectName);
    m_texts[DealField::name] = text(DealField::projectName);
    always("developer_name", DealField::developerRequest);
    always("building_number", DealField::building);
    always("community", DealField::community);
    if (const QString type = trimmed("property_type"); !type.isEmpty()) {
        m_propertyType = type;
    }
    always("bedrooms", DealField::bedrooms);
    always("bathrooms", DealField::bathrooms);
    always("unit_size_sqft", DealField::unitSize);
    always("parking_spaces", DealField::parking);
    if (const QString furnished = trimmed("furnished_status"); !furnished.isEmpty()) {
        m_furnishedStatus = furnished;
    }
    always("view", DealField::view);
    always("date_of_offer_text", DealField::offerDate);
    always("expected_transfer_date_text", DealField::transferDate);
    always("source", DealField::dealSource);
    always("notes", DealField::description);
    m_currentStep = 2;
    Q_EMIT changed();
    return true;
}
