// The listing wizard's state: the listing type fixed at opening, the steps and the shown one, every
// collected value (ListingWizardForm) with its checks, the configuration load, the route selections with
// the price estimate, and the save sequence (create or update, images, pocket registry, submit). No
// widgets: the wizard page draws it and forwards input.
#pragma once

#include "models/listings/listing_records.h"
#include "services/listings/listing_wizard_form.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ZeltoListingApi;
class QDate;

struct ListingWizardCollaborators {
    // The listings client of the module (required).
    std::shared_ptr<ZeltoListingApi> api;
    // The pocket registry of this account: whether an id is a pocket listing, and remembering one.
    std::function<bool(qint64)> isPocketId;
    std::function<QCoro::Task<void>(qint64)> rememberPocket;
    // The current language's code; default: app_language::currentCode.
    std::function<QString()> languageCode;
};

// The choices of the wizard's drop-downs.
enum class ListingChoice { purpose, propertyType, furnishing, completionStatus };

class ListingWizardState final : public QObject {
    Q_OBJECT
public:
    static constexpr char kTitleNeeded[] = "Add at least a title before saving.";
    static constexpr char kChecksNeeded[] = "Complete the required listing checks before submitting.";
    static constexpr char kSaved[] = "Listing saved. You can submit it after completing all required checks.";
    static constexpr char kSentForReview[] = "Listing sent for admin review.";
    static constexpr char kUpdatedAndSent[] = "Listing updated and sent for review.";

    // `initial`: the listing to edit, none for a new one; `requestedType` ("pocket" or "standard") counts
    // only without `initial`.
    ListingWizardState(std::optional<ZeltoListingItem> initial, const QString& requestedType,
                       ListingWizardCollaborators collaborators, QObject* parent = nullptr);
    ~ListingWizardState() override;

    // No listing: the requested type trimmed and lower-cased. A listing: "pocket" when its type says so
    // or the registry knows its id, else "standard".
    [[nodiscard]] static QString resolveListingType(const std::optional<ZeltoListingItem>& initial,
                                                    const QString& requestedType,
                                                    const std::function<bool(qint64)>& isPocketId);

    [[nodiscard]] const ListingWizardForm& form() const { return m_form; }
    [[nodiscard]] const QString& listingType() const { return m_form.listingType; }
    [[nodiscard]] bool isPocket() const { return m_form.isPocket(); }
    // Opened with a listing, or one has been saved since.
    [[nodiscard]] bool isEdit() const { return m_initial.has_value() || m_current.has_value(); }
    [[nodiscard]] const std::optional<ZeltoListingItem>& current() const { return m_current; }
    // The stored media of the listing as last returned (else as opened; none for a new listing).
    [[nodiscard]] QList<ZeltoListingMediaItem> storedMedia() const;

    // ---- Values ----
    void setText(ListingField field, const QString& text);
    void setChoice(ListingChoice choice, const QString& value);  // empty: the choice's default
    // Written as yyyy-MM-dd.
    void setHandoverDate(const QDate& date);
    void addImages(const QStringList& files);
    void removeImage(int index);

    // ---- Steps ----
    [[nodiscard]] QStringList stepKeys() const;
    [[nodiscard]] static QString stepTitle(const QString& key);
    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] QString stepKey() const;
    [[nodiscard]] bool isFirstStep() const { return m_step == 0; }
    [[nodiscard]] bool isLastStep() const;
    void setStep(int index);
    // Next step; on the last one the save with submit (run it with save(true)). Returns true when the
    // caller is to submit.
    [[nodiscard]] bool next();
    // Previous step; returns true on the first step, where the caller closes the page.
    [[nodiscard]] bool back();

    // ---- Checks ----
    [[nodiscard]] std::vector<ZeltoListingValidationResult> qualityChecks() const;
    [[nodiscard]] double completion() const;
    [[nodiscard]] bool stepComplete(const QString& key) const;
    [[nodiscard]] bool readyToSubmit() const;

    // ---- Configuration, route and estimate ----
    [[nodiscard]] bool loadingConfig() const { return m_loadingConfig; }
    // Loads the configuration, keeps the selections it offers, then asks for the estimate. A failure
    // leaves the empty configuration and shows one toast.
    QCoro::Task<void> loadConfig();
    // Only the latest request's answer sets the estimate; a pocket listing asks nothing (0).
    QCoro::Task<void> refreshPricing();
    // refreshPricing started without waiting (the "Refresh estimate" buttons).
    void refreshEstimate();
    void togglePortal(const QString& key);
    void togglePortalFee(const ZeltoListingPaidOption& option);
    void toggleAddon(const ZeltoListingPaidOption& option);
    // A selected package is deselected, any other becomes the choice.
    void togglePackage(qint64 id);
    [[nodiscard]] int selectedBoostCountForPortal(const QString& key) const;

    // ---- Saving ----
    [[nodiscard]] bool saving() const { return m_saving; }
    // The save sequence; `submit` for the last step's button. Toasts, the close after a submit and the
    // state changes are signalled.
    QCoro::Task<void> save(bool submit);

Q_SIGNALS:
    void changed();
    // A message for the user; `failure` for errors.
    void toastRequested(const QString& message, bool failure);
    // Before a submit's readiness test: every field is to show its message.
    void validateFieldsRequested();
    // A successful submit: the page is to close.
    void closeRequested();

private:
    void startPricing();
    // Selects or deselects a paid option in `ids`; a selected one pulls in its portal.
    void toggleOption(QList<qint64>& ids, const ZeltoListingPaidOption& option);
    void updateExistingImageCount();
    [[nodiscard]] QString languageCode() const;
    [[nodiscard]] bool validateForSubmit();

    ListingWizardCollaborators m_collaborators;
    std::optional<ZeltoListingItem> m_initial;
    std::optional<ZeltoListingItem> m_current;
    ListingWizardForm m_form;
    int m_step = 0;
    bool m_loadingConfig = true;
    bool m_saving = false;
    quint64 m_pricingGeneration = 0;
};
