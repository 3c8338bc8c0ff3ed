// The calculator hub's tiles and grid.
#include "screens/tools/calculator_hub_rules.h"

#include <algorithm>
#include <cmath>

namespace calculator_hub {

// Holds the hub's rules as plain functions: tools() builds the tile list in display order,
// gridLayout() turns a width and a text scale into a column count and a tile height or aspect
// ratio, and entranceMs() turns a tile's place into a duration. They keep no state, so they can be
// called in any order. The hub screen builds its tiles from one tools() list and calls
// gridLayout() again when its width changes.
QList<ToolData> tools(bool arabic) {
    using T = RealEstateCalculatorTool;
    // Both literals are read as UTF-8, which the Arabic ones need to come out right.
    const auto both = [arabic](const char* en, const char* ar) {
        return QString::fromUtf8(arabic ? ar : en);
    };
    return {
        {"account_balance", both("Mortgage", "التمويل العقاري"), both("Monthly payment", "القسط الشهري"),
         QColor(0xFF44BBA4), T::mortgage},
        {"trending_up", both("Rental ROI", "عائد الإيجار ROI"), both("Net yield", "العائد الصافي"),
         QColor(0xFF5E81F4), T::rentalRoi},
        {"price_change", both("DLD Fees", "رسوم DLD"), both("Transfer cost", "تكلفة التحويل"), QColor(0xFFE8A23B),
         T::dldFees},
        {"currency_exchange", both("Flip", "إعادة البيع السريع"), both("Profit & ROI", "الربح وROI"),
         QColor(0xFFDA5D7A), T::propertyFlip},
        {"handshake", both("Commission", "العمولة"), both("Agent split", "حصة الوسيط"), QColor(0xFF7E6CF2),
         T::commission},
        {"verified_user", both("Buyer Check", "فحص المشتري"), both("Cash gap", "فجوة السيولة"), QColor(0xFF2F9C95),
         T::buyerQualification},
        {"payments", both("Seller Net", "صافي البائع"), both("Take-home", "الصافي المستلم"),
         QColor(0xFFB86E3D), T::sellerNet},
        {"square_foot", both("Sqft / Sqm", "قدم² / متر²"), both("Converter", "محول"), QColor(0xFF2F80ED),
         T::sqftConverter},
        {"workspace_premium", both("Golden Visa", "الإقامة الذهبية"), both("AED 2M check", "فحص AED 2M"),
         QColor(0xFFE0B647), T::goldenVisa},
        {"savings", "Affordability", "Max loan", QColor(0xFF3DAE8B), T::affordability},
        {"compare_arrows", "Rent vs Buy", "Own vs rent", QColor(0xFF6C8AF5), T::rentVsBuy},
        {"apartment", "Off-Plan Plan", "Schedule", QColor(0xFFCF7A4E), T::offPlanPlan},
        {"account_balance_wallet", "Cash to Close", "Upfront cash", QColor(0xFF2F9C95), T::closingCost},
        {"real_estate_agent", "Equity Release", "Refinance", QColor(0xFF7E6CF2), T::refinance},
        {"event_repeat", "Cheque Planner", "Split rent", QColor(0xFFB86E3D), T::chequePlanner},
        {"edit_document", "AI Listing", "Zelto AI", QColor(0xFF8E5BF0), T::aiListing},
        {"insights", "AI Valuation", "Zelto AI", QColor(0xFF5E81F4), T::aiValuation},
        {"forum", "AI Lead Reply", "Zelto AI", QColor(0xFF44BBA4), T::aiLeadReply},
    };
}

GridLayout gridLayout(double width, double textScale) {
    // Widths from 900 give 4 columns, from 600 up to 900 give 3, and below that 2.
    const int base = width >= 900 ? 4 : (width >= 600 ? 3 : 2);
    GridLayout grid;
    if (textScale > 1.3) {
        // Large text needs wider tiles: at scale 1.5 a width of 1000 gives 1000 / 270 = 3.7, so 3
        // columns instead of 4, each 212.5 tall. The lower bound of 1 keeps the caller's division
        // by the column count valid.
        grid.columns = std::clamp(static_cast<int>(std::floor(width / (180 * textScale))), 1, base);
        grid.tileHeight = 75 * textScale + 100;
        return grid;
    }
    grid.columns = base;
    // A scale of 1.2 at width 700 gives 1.35 / 1.2 = 1.125, a taller tile; scales below 1 leave
    // the ratio alone.
    grid.aspectRatio = (width >= 600 ? 1.35 : 1.15) / std::max(1.0, textScale);
    return grid;
}

int entranceMs(int index) {
    // Index 3 runs 365 ms; from index 10 on it stays at 610 ms.
    return 260 + 35 * std::clamp(index, 0, 10);
}

}  // namespace calculator_hub
