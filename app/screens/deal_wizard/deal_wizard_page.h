// The deal entry wizard: three steps (buyer; property and developer; finances and documents), the
// review, the confirmation page and the dialogs that save the deal case, all stacked inside one
// widget that lays out by its own width. The agent-prefilled wizard is the same page in its draft mode.
#pragma once

#include "models/deals/service_detail.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/deal_wizard/deal_wizard_state.h"
#include "services/deal_wizard/developer_picker_state.h"

#include <QPointer>
#include <QWidget>

#include <boost/json/object.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class CommissionCard;
class DeveloperGuide;
class DeveloperPickerField;
class GlassTextField;
class GlobalGlassAppBar;
class IdPassportPicker;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class SegmentedChoiceField;
class WizardNotesField;
class ZeltoLiquidButton;
class GlassDropdownField;
class DealReviewPage;
class DealConfirmationPage;

class DealWizardPage final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // Edit this deal record.
        std::optional<ServiceDetailResponse> record;
        // The AI agent's draft: the agent-prefilled wizard.
        std::optional<boost::json::object> draft;
        DealWizardState::Collaborators collaborators;
        DeveloperPickerState::LoadDevelopers loadDevelopers;
        DeveloperPickerState::LoadProjects loadProjects;
        // Hosted as a desktop workspace section (scale 1).
        bool sectionHosted = false;
        // The page closes (back on the first page).
        std::function<void()> onClose;
        // "Go to Home" and "Generate QR Code" of the thank-you dialog.
        std::function<void()> goHome;
        std::function<void(qint64 bookingId)> openDealCase;
        // The deal case save; default: the shared transport.
        std::function<std::shared_ptr<deal_confirmation::DealCaseSaver>()> makeSaver;
        // Offers the close-deal guide on the first visit (never in the agent-prefilled wizard).
        bool offerFirstTimeGuide = true;
    };

    explicit DealWizardPage(QWidget* parent = nullptr);
    explicit DealWizardPage(Options options, QWidget* parent = nullptr);
    ~DealWizardPage() override;

    [[nodiscard]] DealWizardState& state() { return *m_state; }
    [[nodiscard]] DeveloperPickerState& developerPicker() { return *m_picker; }
    [[nodiscard]] double scale() const;

    // The bottom bar's actions.
    void goNext();
    void goBack();
    // "Review Details": the check, then the review.
    void checkValidation();
    // The phone chip's country picker (with calling codes) and the nationality's (countries by name).
    void changeCountry();
    void showNationalityPicker();
    [[nodiscard]] DealReviewPage* reviewPage() const { return m_review; }
    [[nodiscard]] DealConfirmationPage* confirmationPage() const { return m_confirmation; }
    // Asks to remove a listed document (the confirmation first), as the pickers' remove controls do.
    void removeDocument(const QString& path);
    // The header's "Help": the close-deal guide (not in the agent-prefilled wizard).
    void showGuide();

Q_SIGNALS:
    // The deal record was saved (created or updated) from this wizard.
    void dealRecordSaved(qint64 serviceId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // The gaps above and below the page header, by where the wizard is hosted and its scale.
    void placeHeader();

private:
    void buildStep1(QWidget* page);
    void buildStep2(QWidget* page);
    void buildStep3(QWidget* page);
    GlassTextField* field(DealField key, const QString& label, QWidget* parent);
    void refresh();
    // The agent commission card, from the figures typed so far.
    void refreshCommissionCard();
    // The date picker for the date of offer (also the booking date) or the transfer date.
    void openDatePicker(DealField key, bool storeSelected);
    void showErrors(const DealFieldErrors& errors);
    void goToStep(int step);
    void showDelayNotice();
    void openReview();
    void closeReview();
    static QCoro::Task<void> confirmFromReview(QPointer<DealWizardPage> self);
    void openConfirmation(qint64 savedId);
    void refreshStoredDocuments();
    static QCoro::Task<void> offerGuide(QPointer<DealWizardPage> self);
    static QCoro::Task<void> removeConfirmed(QPointer<DealWizardPage> self, QString path);

    Options m_options;
    DealWizardState* m_state;
    DeveloperPickerState* m_picker;
    // The language code the developer list was last asked in.
    QString m_pickerLanguage;
    std::shared_ptr<deal_confirmation::DealCaseSaver> m_saver;
    std::optional<qint64> m_saverFor;
    QStackedWidget* m_pages;
    QStackedWidget* m_steps;
    QLabel* m_counter;
    QWidget* m_headerTop;
    GlobalGlassAppBar* m_header;
    QWidget* m_headerGap;
    double m_placedScale = 1.0;
    QWidget* m_busy;
    ZeltoLiquidButton* m_back;
    ZeltoLiquidButton* m_next;
    // One or more fields a text (the date of offer shows in the key dates and as the booking date).
    std::multimap<DealField, GlassTextField*> m_fields;
    SegmentedChoiceField* m_source = nullptr;
    SegmentedChoiceField* m_residency = nullptr;
    GlassDropdownField* m_dealType = nullptr;
    QWidget* m_buyerInputs = nullptr;
    QWidget* m_buyerSkipped = nullptr;
    QWidget* m_buyerSkip = nullptr;
    WizardNotesField* m_buyerAddress = nullptr;
    DeveloperPickerField* m_developerField = nullptr;
    QWidget* m_otherDeveloper = nullptr;
    DeveloperGuide* m_guide = nullptr;
    QWidget* m_secondary = nullptr;
    QWidget* m_keyDates = nullptr;
    QWidget* m_bookingDate = nullptr;
    QWidget* m_documents = nullptr;
    QWidget* m_documentsSkipped = nullptr;
    QWidget* m_documentsSkip = nullptr;
    QWidget* m_emiratesIdBlock = nullptr;
    IdPassportPicker* m_emiratesId = nullptr;
    IdPassportPicker* m_passport = nullptr;
    CommissionCard* m_commissionCard = nullptr;
    QWidget* m_storedDocuments = nullptr;
    QVBoxLayout* m_storedList = nullptr;
    DealReviewPage* m_review = nullptr;
    DealConfirmationPage* m_confirmation = nullptr;
    bool m_validating = false;
};
