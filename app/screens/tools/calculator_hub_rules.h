// The calculator hub's tools and its grid: which eighteen tiles it shows in which order and language,
// how many columns a width holds, how tall a tile is, and how long each tile's entrance runs.
#pragma once

#include <QColor>
#include <QList>
#include <QString>

enum class RealEstateCalculatorTool {
    mortgage,
    rentalRoi,
    propertyFlip,
    dldFees,
    commission,
    sellerNet,
    sqftConverter,
    buyerQualification,
    goldenVisa,
    affordability,
    rentVsBuy,
    offPlanPlan,
    closingCost,
    refinance,
    chequePlanner,
    aiListing,
    aiValuation,
    aiLeadReply,
};

// One hub tile.
struct ToolData {
    QString icon;
    QString title;
    QString subtitle;
    QColor color;
    RealEstateCalculatorTool tool;
};

namespace calculator_hub {

// The eighteen tiles in hub order: the first nine in English or Arabic by `arabic`, the last nine in
// English (the tile shows them through the UI copy).
[[nodiscard]] QList<ToolData> tools(bool arabic);

struct GridLayout {
    int columns = 2;
    // A fixed tile height (large text), else 0 and the tile's width ÷ `aspectRatio`.
    double tileHeight = 0;
    double aspectRatio = 1.15;
};
// The grid for the available width and the text scale (the platform's scale of 14 px, ÷ 14).
[[nodiscard]] GridLayout gridLayout(double width, double textScale);
// The entrance of the tile at `index`: 260 ms + 35 ms × the index clamped to 0 … 10.
[[nodiscard]] int entranceMs(int index);

}  // namespace calculator_hub
