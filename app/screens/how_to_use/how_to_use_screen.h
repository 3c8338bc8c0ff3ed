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

class QVariantAnimation;

// A card drawn at one scale while pressed, another while hovered, else 1, moving over 140 ms.
class CardPointerScale final : public QObject {
    Q_OBJECT
public:
    CardPointerScale(QWidget* card, double pressed, double hovered);
    void setState(bool pressed, bool hovered);
    [[nodiscard]] double scale() const { return m_scale; }

private:
    void apply(double scale);
    QWidget* m_card;
    double m_pressedScale;
    double m_hoveredScale;
    bool m_pressed = false;
    bool m_hovered = false;
    double m_scale = 1.0;
    QVariantAnimation* m_animation;
};

// One guide: its icon tile, an arrow, its title and subtitle; a tap opens it. Drawn at 0.975 while
// pressed and 1.012 while hovered; the arrow button lights up with either.
class GuideCard final : public TapControl {
    Q_OBJECT
public:
    GuideCard(const ZeltoGuideEntry& entry, QWidget* parent = nullptr);
    [[nodiscard]] const CardPointerScale* pointerScale() const { return m_scale; }

protected:
    void paintContent(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void pointerChanged();
    CardPointerScale* m_scale;
    QWidget* m_arrow = nullptr;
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
    [[nodiscard]] const CardPointerScale* pointerScale() const { return m_scale; }

protected:
    void paintContent(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void pointerChanged();
    CardPointerScale* m_scale;
    QWidget* m_pod = nullptr;
};
