// The deal wizard's state: every value of the three steps, the automatic commission amounts, the step
// checks, the deal record request ("service-save") with its deal summary, the review's values, the
// single submission and the agent-prefilled draft. No widgets: the wizard page draws it.
#pragma once

#include "models/deals/service_detail.h"
#include "models/deals/shop_model.h"
#include "models/multi_language_request.h"
#include "models/record_json.h"
#include "models/user_data.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <optional>

// How the wizard was opened: a new deal, the edit of a saved deal record, or a deal drafted by the AI
// agent (a plain source field, no skipping, the draft's stage and ID type).
enum class DealWizardMode { newDeal, editRecord, agentDraft };

// The text inputs of the wizard (and, for errors only, the developer picker).
enum class DealField {
    dealSource,
    buyerName,
    buyerNationality,
    buyerMobile,
    buyerEmail,
    buyerIdNumber,
    buyerAddress,
    cityArea,
    developer,
    developerRequest,
    projectName,
    name,
    building,
    community,
    bedrooms,
    bathrooms,
    unitSize,
    parking,
    view,
    price,
    bookingAmount,
    commissionPercent,
    commissionAmount,
    offerDate,
    transferDate,
    sellerTitleDeed,
    sellerPhone,
    sellerEmail,
    sellerSellingPrice,
    secondaryBuyerPhone,
    secondaryBuyerEmail,
    commissionPercent2,
    commissionAmount2,
    description,
    discount,
    advancePaymentAmount,
};

using DealFieldErrors = std::map<DealField, QString>;

// What the deal record save ends in: the saved id, or the failure text.
struct DealSaveOutcome {
    std::optional<qint64> id;
    QString message;
    // The wizard closed while the save ran: the outcome is told, nothing more happens.
    bool closed = false;
};

// What removing a listed document ended in: whether it left the lists, and the text to show (the back
// end's message after a stored attachment was deleted, or the failure's text).
struct DocumentRemoval {
    bool removed = false;
    bool failed = false;
    QString message;
};

// The commission figures: gross G, agent percent A and the agent's amount R.
struct CommissionFigures {
    double price = 0;
    double percent = 0;
    double gross = 0;
    std::optional<double> agentPercent;
    double agentAmount = 0;
};

class DealWizardState final : public QObject {
    Q_OBJECT
public:
    using SaveRecord = std::function<QCoro::Task<std::optional<boost::json::object>>(
        QStringList files, QList<qint64> zones, boost::json::object fields)>;

    struct Collaborators {
        // The signed-in user's id; default: the app store's.
        std::function<qint64()> userId;
        // The agent's commission percent (0 to 100) from the account's data, or none.
        std::function<std::optional<double>()> agentCommissionPercent;
        // "service-save"; default rest_apis::addServiceMultiPartWithResult.
        SaveRecord saveRecord;
        // Agent-prefilled wizard only: may the save go ahead (team permission "deals", the module
        // control "workspace.addDeal", the page still shown). Default: yes.
        std::function<QCoro::Task<bool>()> mayProceed;
        // The configuration's switches; default: the configuration store's.
        std::function<bool()> digitalServiceStatus;
        std::function<bool()> advancePaymentAllowed;
        // The account's time slots; default: the time-slot store's refresh (never fails).
        std::function<QCoro::Task<void>()> loadTimeSlots;
        // An edited record's slots; default: handed to the time-slot store.
        std::function<void(const std::vector<SlotData>& slots)> takeRecordSlots;
        // Every lead attached to a deal record; default: "shop-list" with "all" and the record's id.
        std::function<QCoro::Task<std::vector<ShopModel>>(qint64 serviceId)> loadRecordLeads;
        // "remove-file"; default rest_apis::deleteImage.
        std::function<QCoro::Task<BaseResponseModel>(boost::json::object body)> removeFile;
    };

    static constexpr std::int64_t kOtherDeveloperId = 1;
    static constexpr char kUnableToPrepare[] = "Unable to prepare next step. Please open it from the list.";

    explicit DealWizardState(DealWizardMode mode = DealWizardMode::newDeal, Collaborators collaborators = {},
                             QObject* parent = nullptr);
    ~DealWizardState() override;

    [[nodiscard]] DealWizardMode mode() const { return m_mode; }
    [[nodiscard]] bool isEditing() const { return m_mode == DealWizardMode::editRecord; }
    [[nodiscard]] bool isAgentDraft() const { return m_mode == DealWizardMode::agentDraft; }

    // ---- Text inputs ----
    [[nodiscard]] QString text(DealField field) const;
    // Runs the commission calculations when the price or a percent changed.
    void setText(DealField field, const QString& text);

    // ---- Choices ----
    [[nodiscard]] const QString& dealType() const { return m_dealType; }
    void setDealType(const QString& value);
    // The deal type picked in the first step (the agent-prefilled wizard resets its stage, see there).
    void pickDealType(const QString& value);
    [[nodiscard]] const QString& dealStage() const { return m_dealStage; }
    void setDealStage(const QString& value);
    [[nodiscard]] const QString& dealSourceChoice() const { return m_dealSourceChoice; }
    void setDealSourceChoice(const QString& value);
    [[nodiscard]] const QString& residency() const { return m_residency; }
    void setResidency(const QString& value);
    [[nodiscard]] const QString& buyerIdType() const { return m_buyerIdType; }
    void setBuyerIdType(const QString& value);
    [[nodiscard]] const QString& emirate() const { return m_emirate; }
    void setEmirate(const QString& value);
    [[nodiscard]] const QString& propertyType() const { return m_propertyType; }
    void setPropertyType(const QString& value);
    [[nodiscard]] const QString& furnishedStatus() const { return m_furnishedStatus; }
    void setFurnishedStatus(const QString& value);
    [[nodiscard]] QString callingCode() const { return m_callingCode; }
    void setCallingCode(const QString& code);
    [[nodiscard]] std::optional<QString> selectedOfferDate() const { return m_selectedOfferDate; }
    // A picked date: written as yyyy-MM-dd; the offer date also becomes the selected offer date.
    void pickOfferDate(const QDate& date, bool storeSelected);
    void pickTransferDate(const QDate& date);

    [[nodiscard]] static QStringList emirates();
    [[nodiscard]] static QStringList propertyTypes();
    [[nodiscard]] static QStringList furnishedStatuses();
    [[nodiscard]] QStringList visitTypes() const;

    // ---- Developer ----
    [[nodiscard]] std::int64_t developerId() const { return m_developerId; }
    [[nodiscard]] std::int64_t projectId() const { return m_projectId; }
    [[nodiscard]] std::optional<QString> developerName() const { return m_developerName; }
    [[nodiscard]] std::optional<QString> developerTier() const { return m_developerTier; }
    // The picker's developer handler; true when the delay notice is to be shown (a switch to Other).
    bool pickDeveloper(std::optional<std::int64_t> id, std::optional<QString> name, std::optional<QString> tier);
    void pickProject(std::optional<std::int64_t> id);
    // The guide's Other button; true when the delay notice is to be shown.
    bool selectOtherDeveloper();
    [[nodiscard]] bool developerGuideExpanded() const { return m_developerGuideExpanded; }
    void setDeveloperGuideExpanded(bool expanded);

    // ---- Skipping ----
    [[nodiscard]] bool buyerDetailsSkipped() const { return m_buyerSkipped; }
    void skipBuyerDetails();
    void undoSkipBuyerDetails();
    [[nodiscard]] bool documentsSkipped() const { return m_documentsSkipped; }
    void skipDocuments();
    void undoSkipDocuments();

    // ---- Documents ----
    [[nodiscard]] const QStringList& emiratesIdFiles() const { return m_emiratesIdFiles; }
    [[nodiscard]] const QStringList& passportFiles() const { return m_passportFiles; }
    [[nodiscard]] const QStringList& imageFiles() const { return m_imageFiles; }
    [[nodiscard]] const std::vector<Attachments>& existingAttachments() const { return m_existingAttachments; }
    void setEmiratesIdFiles(QStringList files);
    void setPassportFiles(QStringList files);
    void removeFromAllListsByPath(const QString& path);
    // Forgets a stored attachment (after the back end removed it).
    void forgetAttachment(std::int64_t id);
    // Removes a listed document. A local file leaves the lists at once. A stored attachment of an
    // edited record (a web address among its attachments) is deleted on the back end first, with
    // the deal-loading flag on meanwhile, and leaves the lists only when that succeeded: a failed
    // removal keeps it, so the record and the wizard never disagree.
    [[nodiscard]] QCoro::Task<DocumentRemoval> removeDocument(QString path);

    // ---- Steps and checks ----
    [[nodiscard]] int currentStep() const { return m_currentStep; }
    void setCurrentStep(int step);
    // The step's field errors (empty when it passes).
    [[nodiscard]] DealFieldErrors validateStep(int step) const;
    // The check before the review: none when the review may open, else the step to show and a toast
    // text (empty when the fields show their own messages).
    struct ReviewBlock {
        int step = 2;
        QString toast;
        DealFieldErrors errors;
    };
    [[nodiscard]] std::optional<ReviewBlock> checkBeforeReview() const;

    // ---- Request and summary ----
    [[nodiscard]] CommissionFigures commissionFigures() const;
    [[nodiscard]] QString buildMobileNumber() const;
    [[nodiscard]] QString buildDealSummaryDescription() const;
    // The "service-save" map; replaces the English pair by the project name and the deal summary.
    [[nodiscard]] boost::json::object buildServiceRequest();
    [[nodiscard]] QString buildFingerprint(const boost::json::object& request) const;
    [[nodiscard]] boost::json::object dealContext() const;
    [[nodiscard]] ServiceDetailResponse buildLocalDetailPreview() const;
    void updateTranslation();
    void removeEnTranslations();

    // ---- Saving ----
    [[nodiscard]] std::optional<qint64> savedServiceId() const { return m_savedServiceId; }
    [[nodiscard]] std::optional<QString> lastFingerprint() const { return m_lastFingerprint; }
    [[nodiscard]] bool dealLoading() const { return m_dealLoading; }
    void setDealLoading(bool loading);
    // Saves the deal record once for the same content (new deals), always for an edited record.
    [[nodiscard]] QCoro::Task<DealSaveOutcome> submitFromReview();
    // The preview prepared at the first opening of the review.
    [[nodiscard]] const std::optional<ServiceDetailResponse>& previewDetail() const { return m_previewDetail; }
    void preparePreview();

    // ---- Start-up ----
    // The asynchronous part of the start-up: the account's time slots, then (edit mode) the record's
    // leads, which become the selected leads. Never fails; a failed lead load leaves none selected.
    [[nodiscard]] QCoro::Task<void> init();
    [[nodiscard]] bool initialised() const { return m_initialised; }
    // The loaded leads, the selected ones first, at most 5.
    [[nodiscard]] const std::vector<ShopModel>& shops() const { return m_shops; }

    // ---- Edit mode and the agent's draft ----
    void loadRecord(const ServiceDetailResponse& detail);
    [[nodiscard]] const std::optional<ServiceDetailResponse>& editedRecord() const { return m_record; }
    [[nodiscard]] QList<qint64> serviceZones() const { return m_serviceZones; }
    void setServiceZones(QList<qint64> zones) { m_serviceZones = std::move(zones); }
    [[nodiscard]] const QString& visitType() const { return m_visitType; }
    void setVisitType(const QString& visitType) { m_visitType = visitType; }
    void setSelectedShops(QList<qint64> ids) { m_selectedShops = std::move(ids); }
    [[nodiscard]] const QList<qint64>& selectedShops() const { return m_selectedShops; }
    // The lead the confirmation page takes: the first selected lead when the visit is "on_shop",
    // else none.
    [[nodiscard]] std::optional<ShopModel> selectedShop() const;
    // Applies the AI agent's draft; false when the draft is empty (nothing applied).
    bool applyAiDraft(const boost::json::object& draft);

    [[nodiscard]] static QString normalizeDealKind(const QString& input, const QString& current);
    [[nodiscard]] static QString normalizeResidency(const QString& input, const QString& current);
    [[nodiscard]] static QString normalizeEmirate(const QString& input, const QString& current);
    // The notes of a description: the text under "NOTES" of an earlier deal summary ("-" is none), or
    // the whole description when it is not a deal summary.
    [[nodiscard]] static QString notesOf(const QString& description);
    [[nodiscard]] static bool isEmailLike(const QString& text);

Q_SIGNALS:
    // Anything that changes what the page shows (choices, lists, flags, steps).
    void changed();
    // A text written by the state itself (the automatic amounts, a draft, a picked date).
    void fieldWritten(DealField field);

private:
    void recalc();
    void recalc2();
    void rebuildCombinedImageFiles();
    [[nodiscard]] DealFieldErrors validateBuyer() const;
    [[nodiscard]] DealFieldErrors validateProperty() const;
    [[nodiscard]] DealFieldErrors validateFinances() const;
    [[nodiscard]] std::optional<double> agentPercent() const;
    [[nodiscard]] qint64 userId() const;
    void writeText(DealField field, const QString& text);

    DealWizardMode m_mode;
    Collaborators m_collaborators;
    std::map<DealField, QString> m_texts;
    int m_currentStep = 0;

    QString m_dealType = QStringLiteral("off_plan");
    QString m_dealStage = QStringLiteral("lead");
    QString m_dealSourceChoice = QStringLiteral("zelto_leads");
    QString m_residency = QStringLiteral("uae_resident");
    QString m_buyerIdType = QStringLiteral("emirates_id");
    QString m_emirate = QStringLiteral("Dubai");
    QString m_propertyType = QStringLiteral("apartment");
    QString m_furnishedStatus = QStringLiteral("unfurnished");
    QString m_callingCode = QStringLiteral("971");
    std::optional<QString> m_selectedOfferDate;

    std::int64_t m_developerId = -1;
    std::int64_t m_projectId = -1;
    std::optional<QString> m_developerName;
    std::optional<QString> m_developerTier;
    bool m_developerDelayNoticeShown = false;
    bool m_developerGuideExpanded = false;

    bool m_buyerSkipped = false;
    bool m_documentsSkipped = false;
    QStringList m_emiratesIdFiles;
    QStringList m_passportFiles;
    QStringList m_imageFiles;
    std::vector<Attachments> m_existingAttachments;

    QString m_serviceType = QStringLiteral("fixed");
    QString m_serviceStatus = QStringLiteral("Active");
    int m_durationHours = 0;
    int m_durationMinutes = 0;
    bool m_isFeatured = false;
    bool m_isSlot = false;
    bool m_advancePaymentEnabled = false;
    QString m_visitType = QStringLiteral("on_site");
    QList<qint64> m_serviceZones{1};
    QList<qint64> m_selectedShops;
    std::vector<ShopModel> m_shops;
    bool m_initialised = false;
    MultiLanguageRequest m_enTranslation;
    record_json::Translations m_translations;
    QString m_editingLanguage = QStringLiteral("en");

    std::optional<ServiceDetailResponse> m_record;
    std::optional<ServiceDetailResponse> m_previewDetail;
    std::optional<qint64> m_savedServiceId;
    std::optional<QString> m_lastFingerprint;
    std::optional<QString> m_lastSaveMessage;
    bool m_dealLoading = false;
};
