// The CRM's page kit: its colours and cards; the frames (crm_page_frames.h) and controls
// (crm_controls.h) come with it. Fixed texts and texts handed in by callers go through the copy table
// (DesignContext::copy; an already translated text comes back as is).
#pragma once

#include "kivo/pages/status_pill.h"
#include "models/crm/crm_records.h"
#include "screens/crm/kit/crm_controls.h"
#include "screens/crm/kit/crm_page_frames.h"
#include "ui/glass/liquid_surface.h"

#include <QColor>
#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;
struct ColorScheme;
struct TextStyle;
struct ZeltoThemeTokens;

// ---- Colours ---------------------------------------------------------------------------------------

// The accent colours callers name for status chips and tints; each is taken to the theme's own colour.
enum class CrmAccent { green, red, amber, cyan, blue, purple, primary, secondary, tertiary };

namespace crm_home {
// green → the tokens' success, red → the scheme's error, amber → warning, cyan/blue → info, purple →
// the scheme's secondary; primary/secondary/tertiary are the scheme's (tertiary falls back to secondary).
[[nodiscard]] QColor accentColor(CrmAccent accent);
[[nodiscard]] QColor accentColor(CrmAccent accent, const ColorScheme& scheme, const ZeltoThemeTokens& tokens);
// The status pill's tone of an accent: green → success, red → danger, amber → warning, cyan/blue → info,
// purple/primary → primary, secondary/tertiary → neutral.
[[nodiscard]] PillTone pillTone(CrmAccent accent);
// low: primary at 60 %; medium: secondary at 70 %; high: tertiary (else secondary) at 85 %; urgent: red at 85
// %.
[[nodiscard]] QColor priorityColor(Priority priority);
[[nodiscard]] QColor priorityColor(Priority priority, const ColorScheme& scheme,
                                   const ZeltoThemeTokens& tokens);
// A plain-text label in `style` and `color` (the scheme's on-surface when invalid); its accessible name
// is the text.
[[nodiscard]] QLabel* label(const QString& text, const TextStyle& style, const QColor& color,
                            QWidget* parent);
void setLabelColor(QLabel* label, const QColor& color);
// The theme's secondary text colour, readable on cards in light and dark.
[[nodiscard]] QColor secondaryText();
}  // namespace crm_home

// ---- Cards -----------------------------------------------------------------------------------------

// The CRM's card: an overview-role standard surface of radius 28 with the given padding and optional
// fixed height. With a tap action it reacts to clicks, Enter and Space and is a button to assistive
// technology; otherwise it is inert.
class PremiumCrmCard : public ZeltoSurface {
    Q_OBJECT
public:
    explicit PremiumCrmCard(QWidget* child = nullptr, const QMargins& padding = QMargins(16, 16, 16, 16),
                            QWidget* parent = nullptr);
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return m_child; }
    void setOnTap(std::function<void()> onTap);
    void setCardHeight(std::optional<int> height);
    [[nodiscard]] bool isTappable() const { return static_cast<bool>(m_onTap); }
    // Runs the tap action (what a click does).
    Q_INVOKABLE void activate();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_layout;
    QWidget* m_child = nullptr;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

// A PremiumCrmCard with padding 12 around one child (in practice a CrmActionBar).
class CrmSection final : public PremiumCrmCard {
    Q_OBJECT
public:
    explicit CrmSection(QWidget* child, QWidget* parent = nullptr);
};

// A figure card of the dashboards: icon and title, the value in the large headline, the caption.
class CrmMobileDashboardCard final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmMobileDashboardCard(const QString& title, const QString& value, const QString& caption,
                           const QString& icon, std::optional<QColor> accent = std::nullopt,
                           std::function<void()> onTap = {}, QWidget* parent = nullptr);
    [[nodiscard]] QString valueText() const;
    // Shows another value in place (the card keeps its size and place in its grid).
    void setValue(const QString& value);

private:
    QString m_title;
    QLabel* m_value;
};

// Centred in a card: a 54-round badge with the icon, the title (bold) and the message (dimmed).
class CrmEmptyState final : public PremiumCrmCard {
    Q_OBJECT
public:
    CrmEmptyState(const QString& title, const QString& message, const QString& icon,
                  QWidget* parent = nullptr);
};
