// The lead store's small visual kit, shared by the purchase flow, the checkout page and the purchase
// video page: package cards, choice tiles, section headers, loading / empty / warning tiles, the step
// bar, the primary button, summary rows, the accent colours and the store notice card and dialog.
// Texts handed in as English source texts pass the UI copy table before they are shown.
#pragma once

#include "models/lead_store/lead_store_models.h"

#include <QCoro/QCoroTask>
#include <QColor>
#include <QLinearGradient>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class TapControl;

namespace lead_ui_kit {

// The window's shortest side divided by 390, limited to 0.92 to 1.15 (the store's density scale).
[[nodiscard]] double densityScale(const QWidget* widget);

// Badges, "Selected" marks and the step counter: primary in a dark theme, on-surface in a light one.
[[nodiscard]] QColor accentText();
// The colour turned 24 degrees in hue, saturation +0.08 and lightness +0.05 (both limited to 0..1).
[[nodiscard]] QColor leadAccent2(const QColor& color);
// From the colour (top-left) to its second accent (bottom-right) over `box`.
[[nodiscard]] QLinearGradient leadAccentGradient(const QColor& color, const QRectF& box);

// An icon of the app's set, `size` square, in the accent colour ("lead_section_icon"); decorative.
[[nodiscard]] QWidget* leadIcon(const QString& icon, int size, QWidget* parent = nullptr);
// The page kit's section card: the icon (in the accent colour) beside the title as its heading over the
// subtitle as its caption; the badge (accent, label role) below when given.
[[nodiscard]] QWidget* leadSectionHeader(const QString& subtitle, const QString& icon, const QString& title,
                                         double scale, const QString& badge = {}, QWidget* parent = nullptr);
// The page kit's empty state (information icon) where a list is empty; texts through the table.
[[nodiscard]] QWidget* leadEmptyTile(const QString& title, const QString& message, double scale,
                                     QWidget* parent = nullptr);
// The page kit's warning banner: the title over the fixed "payments are temporarily disabled" line.
[[nodiscard]] QWidget* leadWarningCard(const QString& title, double scale, QWidget* parent = nullptr);
// The page kit's loading line with the text (through the table).
[[nodiscard]] QWidget* leadLoadingTile(const QString& text, QWidget* parent = nullptr);
// The page kit's summary row (both texts through the table), named "label: value".
[[nodiscard]] QWidget* leadSummaryRow(const QString& icon, const QString& label, const QString& value,
                                      QWidget* parent = nullptr);
// A full-width filled button: no action while disabled or loading; a spinner instead of the icon while
// loading; the label passes the copy table.
[[nodiscard]] TapControl* leadPrimaryButton(bool disabled, const QString& icon, const QString& label,
                                                   std::function<void()> action, bool loading = false,
                                                   QWidget* parent = nullptr);

// In a section card: "STEP {step} OF {total}" in the accent colour, three bars with Package, Projects
// and Languages under them (the current one bold in the accent colour), and the step's hint.
class LeadStepBar final : public QWidget {
    Q_OBJECT
public:
    explicit LeadStepBar(int step, QWidget* parent = nullptr);
    void setStep(int step);
    [[nodiscard]] int step() const { return m_step; }

private:
    int m_step = 0;
    QLabel* m_counter;
    QWidget* m_bar;
    QLabel* m_hint;
};

struct LeadPackageCardData {
    QString title;
    qint64 leadCount = 0;
    double price = 0;
    double pricePerLead = 0;
    bool selected = false;
    bool bestValue = false;
};
// The package as one button: label, "Includes {count} qualified leads", price, per-lead price,
// "Selected" / "Select this package", "Best value", a radio mark.
[[nodiscard]] QWidget* leadPackageCard(const LeadPackageCardData& data, double scale, std::function<void()> onTap,
                                       QWidget* parent = nullptr);

// A tappable choice card: icon, title, subtitle (both shown unchanged), "Selected" when selected, a
// radio mark or (multi-select) a check box. Announced as one element with its selected state.
class LeadChoiceTile final : public QWidget {
    Q_OBJECT
public:
    struct Data {
        QString title;
        QString subtitle;
        QString icon;
        bool selected = false;
        bool enabled = true;
        bool multiSelect = false;
    };
    LeadChoiceTile(Data data, std::function<void()> onTap, QWidget* parent = nullptr);
    [[nodiscard]] const Data& data() const { return m_data; }
    // What a tap does (nothing while disabled).
    void activate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Data m_data;
    std::function<void()> m_onTap;
};

// The notice's title (or "Leads notice") as a heading, the image when allowed, the body.
[[nodiscard]] QWidget* leadStoreNoticeContent(const LeadStoreNotice& notice, bool allowImage,
                                              QWidget* parent = nullptr);
// Nothing (a hidden, zero-height widget) with purchases enabled and an invisible notice; otherwise the
// paused lines and / or the notice content without its image and "View notice".
[[nodiscard]] QWidget* leadStoreNoticeCard(const LeadStoreSettings& settings, QWidget* parent = nullptr);
// Opens the notice dialog for a visible notice and finishes when it closes; nothing otherwise.
[[nodiscard]] QCoro::Task<void> showLeadStoreNotice(QPointer<QWidget> context, LeadStoreNotice notice);

}  // namespace lead_ui_kit
