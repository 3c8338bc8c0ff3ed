// The onboarding's overlay cards: their size tiers, contents and the card that draws one of them.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <optional>

class FrameAnimation;

enum class OverlayTier { wide, compact, regular };

// Every size of a card, by the space it is given (see fromSize for the tiers).
struct OverlayMetrics {
    OverlayTier tier = OverlayTier::regular;
    double sideMargin = 24;
    double verticalAlignment = -0.18;  // -1 top, 0 centre, +1 bottom
    double cardPadding = 20;
    double cardRadius = 32;
    double headerGap = 20;     // under the header line; above the stats panel
    double paragraphGap = 16;  // above the paragraph and the badge; map card: above the facts
    double mapTitleGap = 8;
    double pinIconSize = 14;
    double pinGap = 6;
    double locationFontSize = 10;
    double tagPaddingH = 10;
    double tagPaddingV = 5;
    double tagRadius = 10;
    double tagFontSize = 9;
    double iconTileSize = 56;
    double iconTileRadius = 18;  // also the map card's fact chip radius
    double iconSize = 28;
    double iconTileGap = 16;
    double titleFontSize = 18;
    double paragraphFontSize = 13;
    double statsPadding = 12;
    double statsRadius = 20;
    double statSpacing = 10;
    double statRunSpacing = 10;
    double statWidth = 102;
    double mapFactWidth = 88;
    double factIconSize = 20;
    double factFontSize = 10;
    double factGap = 6;
    double mapHeight = 110;
    double mapChipInset = 16;
    double cardWidthCap = 280;

    // Wide from a width of 460; below it compact when the width is under 390 or the height under 760;
    // regular otherwise.
    [[nodiscard]] static OverlayMetrics fromSize(double width, double height);
};

namespace overlay_cards {
inline constexpr double kGlassCardWidth = 320;
inline constexpr double kMapCardWidth = 330;
// The card width: 0 when nothing is available; else the preferred width clamped into
// [min(cap, available), available].
[[nodiscard]] double safeCardWidth(double available, double cap, double preferred);
// Top-left corners of the map card's five pins, as fractions of the card width and the map height.
[[nodiscard]] QList<QPointF> mapPins(double cardWidth, double mapHeight);
}  // namespace overlay_cards

struct OverlayStatItem {
    QString icon;
    QString label;
};

enum class OverlayBadge { none, commissionProgress, aiChat, weeklyBriefing, leadScore, exclusive, ready };

// One card's content. Fixed English texts: the onboarding shows them in both languages.
struct OnboardingOverlayData {
    bool mapCard = false;
    std::optional<QColor> accent;  // none: the theme's on-surface colour
    QString locationLabel;
    QString tag;
    QString icon;
    QString title;
    QString description;
    QList<OverlayStatItem> stats;
    OverlayBadge badge = OverlayBadge::none;
};

namespace overlay_cards {
// The icon to draw for a Material name: the name itself when the app's icon set has it, else the
// nearest icon the set has.
[[nodiscard]] QString drawableIcon(const QString& name);
// The card of slide `index` (0-based, 0..7); an index out of range gives the first.
[[nodiscard]] const OnboardingOverlayData& forSlide(int index);
}  // namespace overlay_cards

// Draws one card inside whatever box it is given and plays its appear animation once.
class OnboardingOverlayCard final : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingOverlayCard(const OnboardingOverlayData& data, QWidget* parent = nullptr);
    [[nodiscard]] const OnboardingOverlayData& data() const { return m_data; }
    [[nodiscard]] OverlayMetrics metrics() const;
    // The card's rectangle inside the widget at its current size.
    [[nodiscard]] QRectF cardRect() const;
    [[nodiscard]] double appearValue() const;
    // As much as the wide tier wants; the card itself fits whatever it is given.
    [[nodiscard]] QSize sizeHint() const override { return {520, 600}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    [[nodiscard]] double contentHeight(const OverlayMetrics& m, double cardWidth) const;
    double paintGlass(QPainter& painter, const OverlayMetrics& m, const QRectF& card, bool measureOnly) const;
    double paintMap(QPainter& painter, const OverlayMetrics& m, const QRectF& card, bool measureOnly) const;
    double paintBadge(QPainter& painter, const OverlayMetrics& m, double x, double y, double width,
                      bool measureOnly) const;

    OnboardingOverlayData m_data;
    FrameAnimation* m_appear;
    bool m_started = false;
};
