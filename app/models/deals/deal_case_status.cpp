// The deal case vocabulary.
#include "models/deals/deal_case_status.h"

#include "locale/ui_copy.h"

namespace deal_case_status {

QString dealKindName(DealKind kind) {
    return kind == DealKind::secondary ? QStringLiteral("DealKind.secondary") : QStringLiteral("DealKind.offPlan");
}

// The comparison is exact, so "NULL", " null" and a text of spaces do not count as empty.
bool countsAsEmpty(const std::optional<QString>& text) {
    return !text || text->isEmpty() || *text == QLatin1String("null");
}

// Reading the optional is valid because countsAsEmpty has already ruled out an absent value.
QString textOrEmpty(const std::optional<QString>& text) {
    return countsAsEmpty(text) ? QString() : *text;
}

// Case and outer spaces are ignored, so " Secondary " is secondary. Off-plan is the fallback for
// missing, empty and unknown kinds alike.
DealKind resolveDealKind(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail) {
        return DealKind::offPlan;
    }
    const QString kind = textOrEmpty(detail.bookingDetail->dealKind).toLower().trimmed();
    return kind == QLatin1String("secondary") ? DealKind::secondary : DealKind::offPlan;
}

// Unlike textOrEmpty this keeps the word "null" as it is, and it neither trims nor changes case,
// so the result can be matched against the exact keys of the table.
QString rawStatus(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail || !detail.bookingDetail->status) {
        return {};
    }
    return *detail.bookingDetail->status;
}

// Both keys have a row with the same step, phase and setter; mapping one to the other lets a
// caller compare against a single key.
QString normalizeOffplanStatusForUI(const QString& status) {
    if (status == QLatin1String("offplan_pending_payments")) {
        return QStringLiteral("offplan_pending_downpayment_upload");
    }
    return status;
}

// The rows are built once, on the first call, and stay unchanged until the program ends, so
// references to the table and pointers to its rows can be kept.
const std::vector<StatusRow>& statusTable() {
    using enum Phase;
    constexpr DealKind off = DealKind::offPlan;
    constexpr DealKind sec = DealKind::secondary;
    constexpr SetBy app = SetBy::thisSystem;
    constexpr SetBy back = SetBy::backEnd;
    // Values are matched to the StatusRow fields by position, so a new row must follow the order
    // of that struct. Keys are compared as Latin-1, while labels are decoded as UTF-8.
    static const std::vector<StatusRow> rows = {
        {"offplan_pending_reservation", off, 2, awaitingUpload, app, "Awaiting reservation", "بانتظار الحجز"},
        {"offplan_pending_zelto_approval_reservation", off, 2, underReview, app, "Reservation under review",
         "الحجز قيد المراجعة"},
        {"offplan_reservation_rejected", off, 2, rejected, back, "Reservation rejected", "الحجز مرفوض"},
        {"offplan_pending_downpayment_upload", off, 3, awaitingUpload, back, "Awaiting downpayment",
         "بانتظار الدفعة المقدمة"},
        {"offplan_pending_zelto_approval_downpayment", off, 3, underReview, app, "Downpayment under review",
         "الدفعة المقدمة قيد المراجعة"},
        {"offplan_downpayment_rejected", off, 3, rejected, back, "Downpayment rejected", "الدفعة المقدمة مرفوضة"},
        {"offplan_pending_spa_upload", off, 4, awaitingUpload, back, "Awaiting SPA",
         "بانتظار اتفاقية البيع والشراء"},
        {"offplan_pending_zelto_approval_spa", off, 4, underReview, app, "SPA under review", "الاتفاقية قيد المراجعة"},
        {"offplan_spa_rejected", off, 4, rejected, back, "SPA rejected", "الاتفاقية مرفوضة"},
        {"offplan_closed", off, 5, closed, back, "Closed", "مغلقة"},
        {"offplan_financing_done", off, 5, financingDone, back, "Financing complete", "اكتمل التمويل"},
        {"offplan_pending_payments", off, 3, awaitingUpload, back, "Awaiting downpayment", "بانتظار الدفعة المقدمة"},
        {"secondary_contract_a", sec, 1, contract, back, "Contract A", "العقد"},
        {"secondary_contract_b", sec, 2, contract, app, "Contract B", "العقد B"},
        {"secondary_contract_f", sec, 3, contract, app, "Contract F", "العقد F"},
        {"secondary_trustee_appointment", sec, 4, contract, app, "Trustee office appointment",
         "موعد مكتب أمين التسجيل"},
    };
    return rows;
}

// Scans in table order and returns the first match, so a key entered twice would only ever give
// its earlier row. The pointer refers into the static table and must not be deleted.
const StatusRow* findStatus(const QString& status) {
    for (const StatusRow& row : statusTable()) {
        if (status == QLatin1String(row.key)) {
            return &row;
        }
    }
    return nullptr;
}

// Handles three cases in turn: off-plan rows, secondary rows, and keys without a row.
QString statusLabel(const QString& status, bool english) {
    if (const StatusRow* row = findStatus(status)) {
        if (row->kind == DealKind::offPlan) {
            // The English label serves as the lookup key in both languages, so changing its
            // wording also changes what is looked up. The row's own Arabic is read here only for
            // secondary keys.
            return ui_copy::zeltoUiCopy(english ? QStringLiteral("en") : QStringLiteral("ar"),
                                        QString::fromUtf8(row->english));
        }
        return QString::fromUtf8(english ? row->english : row->arabic);
    }
    // An unknown status is shown rather than hidden: "on_hold" becomes "on hold" in English. An
    // empty status takes this path too and stays empty.
    QString text = status;
    text.replace(u'_', u' ');
    return english ? text : ui_copy::zeltoArabicDynamicCopy(text);
}

// Exactly one rule is chosen and reported in `rule` together with the text, so the drawing code
// can pick its colours without repeating the decision.
ChipSpec statusChipSpec(bool active, bool done, const std::optional<QString>& overrideText, bool hasOverrideColor,
                        bool english) {
    ChipSpec spec;
    // The override needs both its text and its colour. With a text alone the chip falls through to
    // the step's own state, and the text is not used.
    if (!countsAsEmpty(overrideText) && hasOverrideColor) {
        spec.rule = ChipSpec::Rule::override;
        // Done is tested before active, so a step that is flagged as both shows "Complete".
        spec.text = *overrideText;
    } else if (done) {
        spec.rule = ChipSpec::Rule::complete;
        spec.text = english ? QStringLiteral("Complete") : QStringLiteral("مكتمل");
    } else if (active) {
        spec.rule = ChipSpec::Rule::inProgress;
        spec.text = english ? QStringLiteral("In progress") : QStringLiteral("قيد التنفيذ");
    } else {
        spec.rule = ChipSpec::Rule::pending;
        spec.text = english ? QStringLiteral("Pending") : QStringLiteral("قيد الانتظار");
    }
    // Runs after the choice so that an override text, which may be in English, goes through the
    // Arabic copy as well as the fixed texts.
    if (!english) {
        spec.text = ui_copy::zeltoArabicDynamicCopy(spec.text);
    }
    return spec;
}

}  // namespace deal_case_status
