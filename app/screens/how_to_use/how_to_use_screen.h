// The Help Center: every built-in guide as a card under its section, the What's New banner on top, and a
// chosen guide opened as a full page; the mobile home's "How to Use App" card that opens it.
//
//   ZeltoGuidePage::show(from, *ZeltoGuideRegistry::getGuide(QStringLiteral("agent_crm")));
#pragma once

#include "models/guide/zelto_guide_catalog.h"
#include "ui/controls/tap_control.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace help_center {
// A card's height: 218 + 78 × (text scale − 1), the factor kept between 0 and 1.
[[nodiscard]] int cardHeight(double textScale);
// Columns of at most 270 wide with 12 between them.
[[nodiscard]] int columns(int width);
}  // namespace help_center

class DealHowToUseScreen final : public QWidget {
    Q_OBJECT
public:
    explicit DealHowToUseScreen(QWidget* parent = nullptr);
    static void open(QWidget* from);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void arrange();
    QWidget* m_column = nullptr;
    QList<QWidget*> m_grids;
};

// One guide: its icon tile, an arrow, its title and subtitle; a tap opens it.
class GuideCard final : public TapControl {
    Q_OBJECT
public:
    GuideCard(const ZeltoGuideEntry& entry, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};

// A guide on a page of its own (no drag handle); closing it returns to the page below.
class ZeltoGuidePage final : public QWidget {
    Q_OBJECT
public:
    ZeltoGuidePage(const ZeltoGuide& guide, QWidget* parent = nullptr,
                   std::optional<ZeltoGuideVisual> visual = std::nullopt);
    static void show(QWidget* from, const ZeltoGuide& guide);
};

// "How to Use App": opens the Help Center; its close button runs `onClose` (hidden for good).
class DealHowToUseHomeCard final : public TapControl {
    Q_OBJECT
public:
    DealHowToUseHomeCard(std::function<void()> onClose, QWidget* parent = nullptr);

protected:
    void paintContent(QPainter& painter) override;
};
