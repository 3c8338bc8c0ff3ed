// The financing page's state: the deal case and the finance request filed for it (loaded side by side),
// the developer tier's eligibility and fee, the commission preview in decimal, the finance percent on
// its sixteen options, the terms, the client-KYC gate and Apply Now. No widgets: the page draws it.
#pragma once

#include "models/deals/booking_detail.h"
#include "models/finance/finance_request.h"
#include "platform/subscription.h"
#include "screens/finance/finance_amounts.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class FinancingState {
public:
    struct Collaborators {
        // Default: rest_apis::bookingDetail with {"booking_id": "<id>"}.
        std::function<QCoro::Task<BookingDetailResponse>(std::int64_t bookingId)> loadDeal;
        // Default: rest_apis::fetchFinanceRequestByBooking.
        std::function<QCoro::Task<std::optional<FinanceRequestModel>>(std::int64_t bookingId)> lookup;
        // Default: rest_apis::applyFinanceRequest.
        std::function<QCoro::Task<FinanceRequestModel>(bool acceptedTerms, std::int64_t bookingId,
                                                       double financePercent, double interestPercent)>
            apply;
        // Default: the application toast.
        std::function<void(const QString&)> toast;
        // Default: the session's busy flag (AppStore::setLoading).
        std::function<void(bool)> setBusy;
        // Default: the session's error text (a network failure's user message, else the text).
        std::function<QString(const std::exception&)> errorText;
    };

    enum class Phase { waiting, failed, answered };

    static constexpr std::array<int, 16> kOptions{25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

    explicit FinancingState(std::int64_t bookingId, Collaborators collaborators = {});
    ~FinancingState();
    FinancingState(const FinancingState&) = delete;
    FinancingState& operator=(const FinancingState&) = delete;

    // ---- The developer tier table (trimmed, lower case: "green_list", "normal_list", anything else) ----
    [[nodiscard]] static bool isEligible(const QString& tier);
    [[nodiscard]] static double fixedFeePercentByTier(const QString& tier);
    [[nodiscard]] static QString feeSubtitleByTier(const QString& tier);
    // The option nearest to `percent` brought to a whole number (halves away from zero); a tie keeps
    // the lower option.
    [[nodiscard]] static int nearestFinanceIndex(double percent);
    // "Pending", "In Review", … "Cancelled"; any other status as it is.
    [[nodiscard]] static QString statusLabel(const QString& status);
    // The status's colour: pending blue, in review teal, needs docs orange, approved and paid green,
    // pending payment amber, rejected red, cancelled red accent; none for any other (the theme's primary).
    [[nodiscard]] static std::optional<QRgb> statusColor(const QString& status);

    // Starts the deal case request (replacing the one pending) and, without waiting, the lookup of the
    // deal case's finance request.
    void init();
    // Busy flag on, load, wait for the deal case, busy flag off.
    QCoro::Task<void> refresh();
    // The retry button of the failed panel: the same as refresh.
    void retry();

    [[nodiscard]] std::int64_t bookingId() const { return m_bookingId; }
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] const QString& failure() const { return m_failure; }
    // The last deal case answer (kept during a refresh).
    [[nodiscard]] const std::optional<BookingDetailResponse>& detail() const { return m_detail; }
    [[nodiscard]] const std::optional<FinanceRequestModel>& existingRequest() const { return m_existing; }
    // Changes whenever the cards change shape (a deal case answer or failure, the request found or
    // filed); the finance percent and the terms leave it alone.
    [[nodiscard]] std::uint64_t version() const { return m_version; }

    // ---- The application card, from the last answer ----
    // The record's developer tier as written; "unknown" when missing or empty.
    [[nodiscard]] QString developerTier() const;
    [[nodiscard]] bool eligible() const { return isEligible(developerTier()); }
    [[nodiscard]] double feePercent() const { return fixedFeePercentByTier(developerTier()); }
    // True only when the deal case has a client-KYC state that keeps "finance_request" locked.
    [[nodiscard]] bool kycBlocks() const;
    [[nodiscard]] finance_amounts::Decimal commission() const;
    // financePercent of the commission, within 0 and the commission; 0 without a commission.
    [[nodiscard]] finance_amounts::Decimal financed() const;
    [[nodiscard]] finance_amounts::Decimal fee() const;
    [[nodiscard]] finance_amounts::Decimal net() const;

    [[nodiscard]] double financePercent() const { return m_financePercent; }
    [[nodiscard]] int sliderIndex() const { return nearestFinanceIndex(m_financePercent); }
    [[nodiscard]] bool acceptedTerms() const { return m_acceptedTerms; }
    // The slider reacts, the check box is enabled, Apply Now is active and teal.
    [[nodiscard]] bool sliderEnabled() const { return eligible(); }
    [[nodiscard]] bool termsEnabled() const { return eligible() && !kycBlocks(); }
    [[nodiscard]] bool applyActive() const { return !kycBlocks(); }
    [[nodiscard]] bool applyHighlighted() const { return eligible() && !kycBlocks(); }

    // The slider moved to `value` (rounded, kept within 0..15).
    void moveSlider(double value);
    void setAcceptedTerms(bool accepted);
    // Apply Now: the tier, commission and terms checks (each a toast), then the application. A refusal
    // toasts its message and keeps the choices.
    QCoro::Task<void> applyNow();
    [[nodiscard]] bool applying() const { return m_applying; }

    [[nodiscard]] platform::Subscription onChanged(std::function<void()> listener);

private:
    static QCoro::Task<void> loadDeal(std::weak_ptr<int> alive, FinancingState* self, std::uint64_t generation);
    static QCoro::Task<void> loadExisting(std::weak_ptr<int> alive, FinancingState* self);
    void changed();

    std::int64_t m_bookingId;
    Collaborators m_c;
    Phase m_phase = Phase::waiting;
    QString m_failure;
    std::optional<BookingDetailResponse> m_detail;
    std::optional<FinanceRequestModel> m_existing;
    double m_financePercent = 70;
    bool m_acceptedTerms = false;
    bool m_applying = false;
    std::uint64_t m_version = 0;
    std::uint64_t m_generation = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    platform::Listeners<> m_listeners;
};
