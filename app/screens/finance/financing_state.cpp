// The financing page's state.
#include "screens/finance/financing_state.h"

#include "models/deals/booking_kyc.h"
#include "networks/rest_apis_deals.h"
#include "networks/rest_apis_finance.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/store_services.h"

#include <boost/json.hpp>

#include <cmath>

namespace {

// Makes the tier comparison ignore case and surrounding blanks: " Green_List " becomes
// "green_list". The three functions by tier below all go through it.
QString tierKey(const QString& tier) {
    return tier.trimmed().toLower();
}

// Fills in only the calls the creator left empty, so a caller may replace one and keep the rest.
// Afterwards every one is set and is called without a check. The defaults look up the store and
// services when they are called, not when the state is created.
FinancingState::Collaborators withDefaults(FinancingState::Collaborators c) {
    if (!c.loadDeal) {
        c.loadDeal = [](std::int64_t bookingId) {
            return rest_apis::bookingDetail(boost::json::object{{"booking_id", std::to_string(bookingId)}});
        };
    }
    if (!c.lookup) {
        c.lookup = [](std::int64_t bookingId) { return rest_apis::fetchFinanceRequestByBooking(bookingId); };
    }
    if (!c.apply) {
        c.apply = [](bool accepted, std::int64_t bookingId, double percent, double fee) {
            return rest_apis::applyFinanceRequest(accepted, bookingId, percent, fee);
        };
    }
    if (!c.toast) {
        c.toast = [](const QString& text) { main::services()->showToast(text); };
    }
    if (!c.setBusy) {
        c.setBusy = [](bool busy) { main::appStore().setLoading(busy); };
    }
    if (!c.errorText) {
        c.errorText = [](const std::exception& error) { return main::services()->errorText(error); };
    }
    return c;
}

}  // namespace

// Loads nothing by itself; init() starts the work, once a listener can be in place.
FinancingState::FinancingState(std::int64_t bookingId, Collaborators collaborators)
    : m_bookingId(bookingId), m_c(withDefaults(std::move(collaborators))) {}

// Destroying the state releases m_alive. Running coroutines hold only a weak reference to it and
// learn from its expiry that `self` must not be touched.
FinancingState::~FinancingState() = default;

bool FinancingState::isEligible(const QString& tier) {
    const QString key = tierKey(tier);
    return key == u"green_list" || key == u"normal_list";
}

// Must name the same tiers as isEligible() and feeSubtitleByTier(); a tier missing here costs 0
// percent.
double FinancingState::fixedFeePercentByTier(const QString& tier) {
    const QString key = tierKey(tier);
    if (key == u"green_list") {
        return 2.5;
    }
    return key == u"normal_list" ? 5.0 : 0.0;
}

QString FinancingState::feeSubtitleByTier(const QString& tier) {
    const QString key = tierKey(tier);
    if (key == u"green_list") {
        return QStringLiteral("2.5% per every 30 days");
    }
    return key == u"normal_list" ? QStringLiteral("5%") : QStringLiteral("-");
}

// Finds the position of the option closest to a stored percent. The percent is rounded first, and
// infinity or NaN counts as 0. On a tie the earlier option wins, because only a strictly smaller
// difference replaces the best so far. The table need not be sorted.
int FinancingState::nearestFinanceIndex(double percent) {
    const double whole = std::isfinite(percent) ? std::round(percent) : 0.0;
    int best = 0;
    double bestDifference = std::abs(whole - kOptions[0]);
    for (int index = 1; index < static_cast<int>(kOptions.size()); ++index) {
        const double difference = std::abs(whole - kOptions[static_cast<std::size_t>(index)]);
        if (difference < bestDifference) {
            best = index;
            bestDifference = difference;
        }
    }
    return best;
}

// Matches exactly, unlike the tiers: "PAID" is not found and is returned as written, so a new
// status still shows something.
QString FinancingState::statusLabel(const QString& status) {
    static const std::array<std::pair<const char*, const char*>, 8> kLabels{{{"pending", "Pending"},
                                                                             {"in_review", "In Review"},
                                                                             {"needs_docs", "Needs Docs"},
                                                                             {"approved", "Approved"},
                                                                             {"pending_payment", "Pending Payment"},
                                                                             {"paid", "Paid"},
                                                                             {"rejected", "Rejected"},
                                                                             {"cancelled", "Cancelled"}}};
    for (const auto& [key, label] : kLabels) {
        if (status == QLatin1String(key)) {
            return QString::fromLatin1(label);
        }
    }
    return status;
}

// No value means that the status has no colour of its own and the caller has to choose one. A
// status added to the labels above needs an entry here too.
std::optional<QRgb> FinancingState::statusColor(const QString& status) {
    static const std::array<std::pair<const char*, QRgb>, 8> kColours{{{"pending", 0xFF2196F3},
                                                                        {"in_review", 0xFF009688},
                                                                        {"needs_docs", 0xFFFF9800},
                                                                        {"approved", 0xFF4CAF50},
                                                                        {"pending_payment", 0xFFFFC107},
                                                                        {"paid", 0xFF4CAF50},
                                                                        {"rejected", 0xFFF44336},
                                                                        {"cancelled", 0xFFFF5252}}};
    for (const auto& [key, colour] : kColours) {
        if (status == QLatin1String(key)) {
            return colour;
        }
    }
    return std::nullopt;
}

void FinancingState::init() {
    // Each load of the deal takes a new number, which makes the answers of earlier loads stale.
    const std::uint64_t generation = ++m_generation;
    // A QCoro task starts at once and runs on after its Task object is dropped, so both loads
    // proceed side by side and neither is waited for.
    QCoro::Task<void> deal = loadDeal(m_alive, this, generation);
    (void)deal;
    QCoro::Task<void> existing = loadExisting(m_alive, this);
    (void)existing;
}

// Loads deal and request again while the current phase and data stay in place, so the page keeps
// its cards until the new answer arrives.
QCoro::Task<void> FinancingState::refresh() {
    std::weak_ptr<int> alive = m_alive;
    // The shared flag is cleared even when the page has gone meanwhile.
    const auto setBusy = m_c.setBusy;
    setBusy(true);
    changed();
    const std::uint64_t generation = ++m_generation;
    // Not waited for: the busy flag lasts as long as the deal's load, and the request's answer
    // notifies on its own.
    QCoro::Task<void> existing = loadExisting(m_alive, this);
    (void)existing;
    QCoro::Task<void> deal = loadDeal(m_alive, this, generation);
    co_await std::move(deal);
    // Also reached when the load fails, as loadDeal turns a std::exception into the failed phase.
    // It uses the local copy because the state may be gone after the wait; members are used only
    // once `alive` has been checked.
    setBusy(false);
    if (alive.expired()) {
        co_return;
    }
    changed();
}

// For callbacks that cannot wait for a task.
void FinancingState::retry() {
    QCoro::Task<void> refreshing = refresh();
    (void)refreshing;
}

// Takes the state as a pointer with a separate sign of life, because the page can be closed while
// the answer is on its way. After the co_await, `self` may be used only once `alive` has been
// checked.
QCoro::Task<void> FinancingState::loadDeal(std::weak_ptr<int> alive, FinancingState* self, std::uint64_t generation) {
    auto loader = self->m_c.loadDeal;
    std::optional<BookingDetailResponse> answer;
    QString failure;
    try {
        auto request = loader(self->m_bookingId);
        answer = co_await std::move(request);
    } catch (const std::exception& error) {
        if (!alive.expired()) {
            failure = self->m_c.errorText(error);
        }
    }
    // Drops an answer that a later load has overtaken: if init() took number 1 and a refresh
    // number 2, the answer to 1 changes nothing, even when it arrives last.
    if (alive.expired() || generation != self->m_generation) {
        co_return;
    }
    if (answer) {
        self->m_detail = std::move(answer);
        self->m_phase = Phase::answered;
        self->m_failure.clear();
    } else {
        // The earlier detail is left in place, but the page shows the failure because the phase
        // decides.
        self->m_phase = Phase::failed;
        self->m_failure = failure;
    }
    // Raised before notifying, since the listener compares versions to decide whether to rebuild
    // the cards.
    ++self->m_version;
    self->changed();
}

// Failure is silent here, unlike in loadDeal: the phase is not touched, and the page works without
// this answer.
QCoro::Task<void> FinancingState::loadExisting(std::weak_ptr<int> alive, FinancingState* self) {
    auto lookup = self->m_c.lookup;
    std::optional<FinanceRequestModel> found;
    try {
        auto request = lookup(self->m_bookingId);
        found = co_await std::move(request);
    } catch (const std::exception&) {
        // The last known state holds.
        co_return;
    }
    if (alive.expired()) {
        co_return;
    }
    // An empty answer is stored too, which brings the application card back if a request shown
    // before no longer exists.
    self->m_existing = std::move(found);
    ++self->m_version;
    self->changed();
}

// A missing deal, a missing tier and an empty tier all give "unknown", so callers never have to
// deal with an empty text.
QString FinancingState::developerTier() const {
    if (!m_detail || !m_detail->bookingDetail) {
        return QStringLiteral("unknown");
    }
    const QString tier = m_detail->bookingDetail->developerTier.value_or(QString());
    return tier.isEmpty() ? QStringLiteral("unknown") : tier;
}

// Blocks only on a KYC record that says so for "finance_request"; without a loaded detail or a
// record the answer is false.
bool FinancingState::kycBlocks() const {
    if (!m_detail) {
        return false;
    }
    const std::optional<BookingKyc> kyc = bookingKycOf(m_detail->kyc);
    return kyc && kyc->blocks(QStringLiteral("finance_request"));
}

finance_amounts::Decimal FinancingState::commission() const {
    if (!m_detail || !m_detail->bookingDetail) {
        return 0;
    }
    const json_read::JsonNumber amount = m_detail->bookingDetail->agentPayableCommission();
    // A whole amount goes into Decimal directly, without the detour through double that a fraction
    // takes.
    if (const auto whole = amount.integer()) {
        return finance_amounts::Decimal(*whole);
    }
    return finance_amounts::of(amount.toDouble());
}

// The chosen percent of the commission, held between 0 and the commission itself. With a
// commission of 10,000 and a percent of 50 it gives 5,000; a percent above 100 would still give
// 10,000.
finance_amounts::Decimal FinancingState::financed() const {
    const finance_amounts::Decimal base = commission();
    if (base <= 0) {
        return 0;
    }
    finance_amounts::Decimal value = finance_amounts::percentOf(finance_amounts::of(m_financePercent), base);
    if (value < 0) {
        value = 0;
    }
    return value > base ? base : value;
}

// Charged on the financed amount, not on the commission: 2.5 percent of 5,000 is 125, which leaves
// a net of 4,875.
finance_amounts::Decimal FinancingState::fee() const {
    const finance_amounts::Decimal amount = financed();
    return amount > 0 ? finance_amounts::percentOf(finance_amounts::of(feePercent()), amount) : finance_amounts::Decimal(0);
}

finance_amounts::Decimal FinancingState::net() const {
    return financed() - fee();
}

// `value` is a position on the slider, not a percent: 3.6 selects the option at position 4. The
// version is left alone, so the page updates its amounts and keeps its cards.
void FinancingState::moveSlider(double value) {
    if (!sliderEnabled()) {
        return;
    }
    const int index = std::clamp(static_cast<int>(std::lround(value)), 0, static_cast<int>(kOptions.size()) - 1);
    m_financePercent = kOptions[static_cast<std::size_t>(index)];
    changed();
}

void FinancingState::setAcceptedTerms(bool accepted) {
    m_acceptedTerms = accepted;
    changed();
}

// Files the request after checking everything again, whatever the button showed. A filing under
// way and a KYC block return silently; the other refusals each give a toast, and the first that
// applies is the one shown.
QCoro::Task<void> FinancingState::applyNow() {
    if (m_applying || kycBlocks()) {
        co_return;
    }
    if (!eligible()) {
        m_c.toast(QStringLiteral("Not eligible (tier: ") + developerTier() + QLatin1Char(')'));
        co_return;
    }
    if (commission() <= 0) {
        m_c.toast(QStringLiteral("Commission amount is missing. Please update booking commission first."));
        co_return;
    }
    if (!m_acceptedTerms) {
        m_c.toast(QStringLiteral("Please accept terms"));
        co_return;
    }
    // The calls are copied before the wait so that the toast and the clearing of the busy flag
    // still happen if the page is closed meanwhile.
    std::weak_ptr<int> alive = m_alive;
    // Set before the first suspension, so a second press during the wait ends at the check on top.
    m_applying = true;
    m_c.setBusy(true);
    changed();
    auto apply = m_c.apply;
    auto toast = m_c.toast;
    auto errorText = m_c.errorText;
    auto setBusy = m_c.setBusy;
    std::optional<FinanceRequestModel> filed;
    QString failure;
    try {
        // Percent and fee are taken at this moment; a later change in the state does not alter the
        // request already sent.
        auto request = apply(m_acceptedTerms, m_bookingId, m_financePercent, feePercent());
        filed = co_await std::move(request);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    if (filed) {
        toast(QStringLiteral("Finance request submitted"));
    } else {
        toast(failure);
    }
    setBusy(false);
    if (alive.expired()) {
        co_return;
    }
    // Storing the answer and raising the version makes the page swap the application card for the
    // filed request. After a failure the version stays, and with it the card, the slider and the
    // tick, ready for another try.
    if (filed) {
        m_existing = std::move(filed);
        ++m_version;
    }
    m_applying = false;
    changed();
}

// The page keeps the returned subscription for as long as it wants to be told.
platform::Subscription FinancingState::onChanged(std::function<void()> listener) {
    return m_listeners.subscribe(std::move(listener));
}

// Call it after the fields are set, because listeners read the new values back from the state.
void FinancingState::changed() {
    m_listeners.notify();
}
