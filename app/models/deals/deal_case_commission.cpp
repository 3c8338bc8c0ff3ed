// The deal case's amounts, option labels and developer tier.
#include "models/deals/deal_case_commission.h"

#include "models/deals/deal_case_status.h"

#include <array>
#include <utility>

namespace deal_case_commission {
namespace {

// An absent number becomes 0, so callers of these amounts cannot tell "not sent" from a real zero.
double number(const std::optional<json_read::JsonNumber>& value) {
    return value ? value->toDouble() : 0.0;
}

// Reads one optional number by member pointer, which keeps the check for a missing record in a
// single place for the plain getters.
template <typename Field>
double field(const BookingDetailResponse& detail, Field BookingData::*member) {
    return detail.bookingDetail ? number((*detail.bookingDetail).*member) : 0.0;
}

}  // namespace

double propertyPrice(const BookingDetailResponse& detail) {
    return field(detail, &BookingData::propertyPrice);
}

double bookingAmount(const BookingDetailResponse& detail) {
    return field(detail, &BookingData::bookingAmount);
}

// The choice goes by presence, not by value: a gross percentage sent as 0 wins over a plain
// percentage of 2, and the result is 0.
double commissionPct(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail) {
        return 0.0;
    }
    const BookingData& deal = *detail.bookingDetail;
    if (deal.grossCommissionPct) {
        return deal.grossCommissionPct->toDouble();
    }
    return number(deal.commissionPct);
}

// Falls back in two stages: a stored amount first, then an estimate from price and percentage.
double commissionAmountCalculated(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail) {
        return 0.0;
    }
    const BookingData& deal = *detail.bookingDetail;
    // A gross amount that is present hides the plain one even when it is 0; with gross 0 and plain
    // 5000 the code goes on to the estimate and does not use 5000.
    const double amount = deal.grossCommissionAmount ? deal.grossCommissionAmount->toDouble()
                                                     : number(deal.commissionAmount);
    if (amount > 0) {
        return amount;
    }
    const double price = propertyPrice(detail);
    const double percent = commissionPct(detail);
    // With a price of 1,000,000 and 2 percent this gives 20,000. A zero or negative factor gives 0
    // rather than a negative commission.
    return price > 0 && percent > 0 ? price * percent / 100.0 : 0.0;
}

// The payable amount is worked out by the record itself. Without a record the fallback finds none
// either, so the result is 0.
double agentCommissionAmount(const BookingDetailResponse& detail) {
    if (!detail.bookingDetail) {
        return commissionAmountCalculated(detail);
    }
    return detail.bookingDetail->agentPayableCommission().toDouble();
}

double zeltoCommissionAmount(const BookingDetailResponse& detail) {
    return detail.bookingDetail ? detail.bookingDetail->zeltoCommissionShare().toDouble() : 0.0;
}

double agentCommissionPercent(const BookingDetailResponse& detail) {
    return field(detail, &BookingData::agentCommissionPercent);
}

double lockedAmount(const BookingDetailResponse& detail) {
    return field(detail, &BookingData::commissionLockedAmount);
}

double releasedAmount(const BookingDetailResponse& detail) {
    return field(detail, &BookingData::commissionReleasedAmount);
}

// Maps free text to one of the three keys the other tier functions compare with. The first match
// wins, so "Normal / Black" becomes the normal list; an unknown tier is kept in lower case so that
// it can still be shown.
QString normalizeTier(const std::optional<QString>& raw) {
    const QString tier = deal_case_status::textOrEmpty(raw).toLower().trimmed();
    if (tier.contains(QLatin1String("green"))) {
        return QString::fromLatin1(kGreenList);
    }
    if (tier.contains(QLatin1String("normal"))) {
        return QString::fromLatin1(kNormalList);
    }
    if (tier.contains(QLatin1String("black"))) {
        return QString::fromLatin1(kBlackList);
    }
    return tier;
}

// Without a record the key is empty, which tierLabel shows as "-" and tierTone paints in the
// primary tone.
QString developerTier(const BookingDetailResponse& detail) {
    return detail.bookingDetail ? normalizeTier(detail.bookingDetail->developerTier) : QString();
}

// Expects a key from normalizeTier, because the comparison is exact; any other text is returned
// unchanged as its own label.
QString tierLabel(const QString& tierKey) {
    if (tierKey == QLatin1String(kGreenList)) {
        return QStringLiteral("Green List");
    }
    if (tierKey == QLatin1String(kNormalList)) {
        return QStringLiteral("Normal List");
    }
    if (tierKey == QLatin1String(kBlackList)) {
        return QStringLiteral("Black List");
    }
    return tierKey.isEmpty() ? QStringLiteral("-") : tierKey;
}

TierTone tierTone(const QString& tierKey) {
    if (tierKey == QLatin1String(kGreenList)) {
        return TierTone::green;
    }
    if (tierKey == QLatin1String(kNormalList)) {
        return TierTone::orange;
    }
    if (tierKey == QLatin1String(kBlackList)) {
        return TierTone::red;
    }
    return TierTone::primary;
}

// A list of allowed tiers: the black list, an unknown tier and an empty key all get no financing.
bool offersFinancing(const QString& tierKey) {
    return tierKey == QLatin1String(kGreenList) || tierKey == QLatin1String(kNormalList);
}

// Lower-cases the text and turns underscores into spaces before the lookup, so "NON_UAE_RESIDENT"
// and "non uae resident" find the same label.
QString enumLabel(const QString& stored) {
    QString text = stored.trimmed().toLower();
    text.replace(u'_', u' ');
    // Keys must be written in lower case with spaces, or the normalised text can never equal them.
    // Labels are decoded as Latin-1, so they cannot hold characters outside that set.
    static const std::array<std::pair<const char*, const char*>, 12> kLabels = {{
        {"uae resident", "UAE resident"},
        {"non uae resident", "Non-UAE resident"},
        {"non resident", "Non-resident"},
        {"resident", "Resident"},
        {"apartment", "Apartment"},
        {"villa", "Villa"},
        {"townhouse", "Townhouse"},
        {"penthouse", "Penthouse"},
        {"studio", "Studio"},
        {"furnished", "Furnished property"},
        {"unfurnished", "Unfurnished"},
        {"semi furnished", "Semi-furnished"},
    }};
    for (const auto& [key, label] : kLabels) {
        if (text == QLatin1String(key)) {
            return QString::fromLatin1(label);
        }
    }
    if (text.isEmpty()) {
        return {};
    }
    // An option without an entry still gets a readable label: "hotel_apartment" becomes "Hotel
    // apartment". Capitals in the stored text are lost by this point, which is why "UAE" needs
    // table entries.
    return text.left(1).toUpper() + text.mid(1);
}

}  // namespace deal_case_commission
