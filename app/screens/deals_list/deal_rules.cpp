// The deal card's rules.
#include "screens/deals_list/deal_rules.h"

namespace {

// Derives kind, stage, step and colour from a deal's raw fields and filters rows by the results.
// The kind is settled first, since off-plan and secondary deals use separate status names;
// off-plan statuses then pass through normalizeOffplanStatus() before they are compared.
// dealStageInfo() supplies what a card displays, while dealIsClosedOf() and dealStepOf() supply
// what passesDealFilters() compares. The same status lists appear in several of these functions,
// so a new status has to be added to each of them. The functions keep no state between calls apart
// from two constant filter lists.
QString statusOf(const BookingData& deal) {
    return deal.status.value_or(QString());
}

// Exact and case-sensitive, so callers normalise the text first where that matters.
bool isOneOf(const QString& text, std::initializer_list<const char*> values) {
    for (const char* value : values) {
        if (text == QLatin1String(value)) {
            return true;
        }
    }
    return false;
}

bool nonBlank(const std::optional<QString>& text) {
    return text && !text->trimmed().isEmpty();
}

// Expects a status already matched to the stage that label and step describe. Anything other than
// the two given names counts as in progress: "offplan_spa_rejected" gives the rejected tone,
// "SPA", "Rejected" and 4, while "offplan_pending_spa_upload" gives in progress with the same
// label and step.
DealStageInfo byStatus(const QString& status, const char* rejected, const char* awaiting, const char* label,
                       int step) {
    if (status == QLatin1String(rejected)) {
        return {DealStageInfo::Tone::rejected, QString::fromLatin1(label), QStringLiteral("Rejected"), step};
    }
    if (status == QLatin1String(awaiting)) {
        return {DealStageInfo::Tone::awaitingApproval, QString::fromLatin1(label), QStringLiteral("Pending"),
                step};
    }
    return {DealStageInfo::Tone::inProgress, QString::fromLatin1(label), QStringLiteral("In progress"), step};
}

}  // namespace

DealKind dealKindOf(const BookingData& deal) {
    if (deal.dealKind) {
        // Tolerates case and surrounding blanks, so " Off_Plan " is recognised. A value outside
        // the known names does not decide anything and falls through to the service name.
        const QString kind = deal.dealKind->toLower().trimmed();
        if (kind == u"secondary") {
            return DealKind::secondary;
        }
        if (isOneOf(kind, {"offplan", "off_plan", "offplan_deal"})) {
            return DealKind::offPlan;
        }
    }
    const QString name = deal.serviceName.value_or(QString()).toLower();
    // Tested before "secondary", so a service name containing both phrases counts as off-plan.
    if (name.contains(u"off plan") || name.contains(u"off-plan")) {
        return DealKind::offPlan;
    }
    if (name.contains(u"secondary")) {
        return DealKind::secondary;
    }
    // Off-plan is also the default for a deal with neither a usable kind nor a telling name.
    return DealKind::offPlan;
}

// Folds one status into the downpayment upload status, so the lists below need to name only the
// latter. A deal with "offplan_pending_payments" therefore shows "Downpayment" at step 3. Other
// values, the empty one included, pass unchanged.
QString normalizeOffplanStatus(const QString& status) {
    if (status == u"offplan_pending_payments") {
        return QStringLiteral("offplan_pending_downpayment_upload");
    }
    return status;
}

bool dealIsClosedOf(const BookingData& deal) {
    if (dealKindOf(deal) == DealKind::offPlan) {
        return isOneOf(normalizeOffplanStatus(statusOf(deal)), {"offplan_closed", "offplan_financing_done"});
    }
    return statusOf(deal) == u"secondary_trustee_appointment";
}

int dealStepOf(const BookingData& deal) {
    if (dealKindOf(deal) == DealKind::offPlan) {
        const QString status = normalizeOffplanStatus(statusOf(deal));
        // Closed deals share step 4 with the SPA statuses, so the step alone cannot tell them
        // apart; passesDealFilters() checks dealIsClosedOf() as well.
        if (isOneOf(status, {"offplan_closed", "offplan_financing_done"})) {
            return 4;
        }
        if (isOneOf(status, {"offplan_pending_downpayment_upload", "offplan_pending_zelto_approval_downpayment",
                             "offplan_downpayment_rejected"})) {
            return 3;
        }
        if (isOneOf(status,
                    {"offplan_pending_spa_upload", "offplan_pending_zelto_approval_spa", "offplan_spa_rejected"})) {
            return 4;
        }
        // An off-plan deal never gets step 1 here: an empty or unlisted status counts as 2 and so
        // matches the reservation filter.
        return 2;
    }
    const QString status = statusOf(deal);
    if (status == u"secondary_trustee_appointment") {
        return 4;
    }
    if (status == u"secondary_contract_f") {
        return 3;
    }
    if (status == u"secondary_contract_b") {
        return 2;
    }
    // Secondary deals start at 1, which also covers an empty or unknown status.
    return 1;
}

bool hasQrOrInferredFromStatus(const BookingData& deal) {
    if (nonBlank(deal.qrToken) || nonBlank(deal.qrLink)) {
        return true;
    }
    // A deal that has any status at all is taken to be past the QR step, even when it carries no
    // token or link.
    return !normalizeOffplanStatus(statusOf(deal)).isEmpty();
}

DealStageInfo dealStageInfo(const BookingData& deal) {
    using Tone = DealStageInfo::Tone;
    if (dealKindOf(deal) == DealKind::offPlan) {
        const QString status = normalizeOffplanStatus(statusOf(deal));
        if (isOneOf(status, {"offplan_closed", "offplan_financing_done"})) {
            return {Tone::complete, QStringLiteral("SPA"), QStringLiteral("Complete"), 4};
        }
        // With an empty status the helper's answer rests on the token and link alone. Without
        // either, the deal is at step 1, "Generate QR"; with one of them it goes on to the
        // reservation branch at step 2.
        if (status.isEmpty() && !hasQrOrInferredFromStatus(deal)) {
            return {Tone::notStarted, QStringLiteral("Generate QR"), QStringLiteral("Pending"), 1};
        }
        // An empty status gets here only when a QR token or link exists. A status made of blanks
        // gets here too, and byStatus() reports both as in progress.
        if (status.trimmed().isEmpty() ||
            isOneOf(status, {"offplan_pending_reservation", "offplan_pending_zelto_approval_reservation",
                             "offplan_reservation_rejected"})) {
            return byStatus(status, "offplan_reservation_rejected", "offplan_pending_zelto_approval_reservation",
                            "Reservation", 2);
        }
        if (isOneOf(status, {"offplan_pending_downpayment_upload", "offplan_pending_zelto_approval_downpayment",
                             "offplan_downpayment_rejected"})) {
            return byStatus(status, "offplan_downpayment_rejected", "offplan_pending_zelto_approval_downpayment",
                            "Downpayment", 3);
        }
        if (isOneOf(status,
                    {"offplan_pending_spa_upload", "offplan_pending_zelto_approval_spa", "offplan_spa_rejected"})) {
            return byStatus(status, "offplan_spa_rejected", "offplan_pending_zelto_approval_spa", "SPA", 4);
        }
        // An unlisted off-plan status is shown as a running reservation, in line with the 2 that
        // dealStepOf() returns.
        return {Tone::inProgress, QStringLiteral("Reservation"), QStringLiteral("In progress"), 2};
    }
    const QString status = statusOf(deal);
    if (status == u"secondary_trustee_appointment") {
        return {Tone::complete, QStringLiteral("Trustee office appointment"), QStringLiteral("Complete"), 4};
    }
    if (status == u"secondary_contract_f") {
        return {Tone::inProgress, QStringLiteral("Contract F"), QStringLiteral("In progress"), 3};
    }
    if (status == u"secondary_contract_b") {
        return {Tone::inProgress, QStringLiteral("Contract B"), QStringLiteral("In progress"), 2};
    }
    return {Tone::notStarted, QStringLiteral("Contract A"), QStringLiteral("Pending"), 1};
}

QColor stageColor(DealStageInfo::Tone tone, const QColor& primary) {
    // There is no default label, so compilers that check switches over enums can point out a newly
    // added tone. inProgress leaves the switch and takes the caller's primary colour, which lets
    // it follow the theme.
    switch (tone) {
    case DealStageInfo::Tone::complete:
        return QColor(0xFF4CAF50);
    case DealStageInfo::Tone::notStarted:
        return QColor(0xFF9E9E9E);
    case DealStageInfo::Tone::rejected:
        return QColor(0xFFF44336);
    case DealStageInfo::Tone::awaitingApproval:
        return QColor(0xFFFF9800);
    case DealStageInfo::Tone::inProgress:
        break;
    }
    return primary;
}

const std::vector<DealStageFilter>& dealStageFilters() {
    static const std::vector<DealStageFilter> filters = {DealStageFilter::all, DealStageFilter::reservation,
                                                         DealStageFilter::downpayment, DealStageFilter::spa,
                                                         DealStageFilter::closed};
    return filters;
}

const std::vector<DealTypeFilter>& dealTypeFilters() {
    static const std::vector<DealTypeFilter> filters = {DealTypeFilter::all, DealTypeFilter::offPlan,
                                                        DealTypeFilter::secondary};
    return filters;
}

// The labels are English keys and are not translated here. The closed filter reads "Complete", the
// same word that dealStageInfo() uses as status text for closed deals.
QString stageFilterLabel(DealStageFilter filter) {
    switch (filter) {
    case DealStageFilter::all:
        return QStringLiteral("All");
    case DealStageFilter::reservation:
        return QStringLiteral("Reservation");
    case DealStageFilter::downpayment:
        return QStringLiteral("Downpayment");
    case DealStageFilter::spa:
        return QStringLiteral("SPA");
    case DealStageFilter::closed:
        return QStringLiteral("Complete");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

QString typeFilterLabel(DealTypeFilter filter) {
    switch (filter) {
    case DealTypeFilter::all:
        return QStringLiteral("All");
    case DealTypeFilter::offPlan:
        return QStringLiteral("Off-plan");
    case DealTypeFilter::secondary:
        return QStringLiteral("Secondary");
    }
    return {};
}

bool passesDealFilters(const BookingData& deal, DealStageFilter stage, DealTypeFilter type) {
    if (type == DealTypeFilter::offPlan && dealKindOf(deal) != DealKind::offPlan) {
        return false;
    }
    if (type == DealTypeFilter::secondary && dealKindOf(deal) != DealKind::secondary) {
        return false;
    }
    const bool closed = dealIsClosedOf(deal);
    const int step = dealStepOf(deal);
    // Steps are compared without regard to kind, so secondary deals match as well: contract B
    // (step 2) passes the reservation filter and contract F (step 3) the downpayment filter. A
    // secondary deal at step 1 passes only "all" and "closed" rejects it. The spa filter lets no
    // secondary deal through, because its step 4 is already closed.
    switch (stage) {
    case DealStageFilter::all:
        return true;
    case DealStageFilter::reservation:
        return !closed && step == 2;
    case DealStageFilter::downpayment:
        return !closed && step == 3;
    case DealStageFilter::spa:
        return !closed && step == 4;
    case DealStageFilter::closed:
        return closed;
    }
    return true;
}

// Returns addresses of elements in rows, in their original order, without copying a deal. The
// caller must keep that vector alive and unchanged for as long as the pointers are used, and must
// not pass a temporary.
std::vector<const BookingData*> applyDealFilters(const std::vector<BookingData>& rows, DealStageFilter stage,
                                                 DealTypeFilter type) {
    std::vector<const BookingData*> kept;
    for (const BookingData& row : rows) {
        if (passesDealFilters(row, stage, type)) {
            kept.push_back(&row);
        }
    }
    return kept;
}
