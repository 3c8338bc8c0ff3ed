// The read-only review of a deal before it is saved: a glass header, the summary pills, every value in
// titled sections of icon tiles, the document images in a grid of three, and "Edit" / "Confirm" under a
// layer that covers the page while the wizard is busy.
#pragma once

#include "models/deals/service_data.h"
#include "services/deal_wizard/deal_wizard_state.h"

#include <QWidget>

#include <functional>
#include <vector>

class ZeltoLiquidButton;

struct DealReviewValues {
    QString dealKind, stage, source, fullName, nationality, mobile, email, idType, idNumber, residency, address;
    QString price, booking, commissionPct, commissionAmount;
    QString emirate, area, project, building, community, propertyType, bedrooms, bathrooms, unitSize, parking,
        furnished, view, offerDate, transferDate;
    QString sellerTitleDeed, sellerPhone, sellerEmail, sellingPrice, buyerPhone, buyerEmail, split2Pct, split2Amount;
    QStringList imageFiles;
    std::vector<Attachments> attachments;

    // What the wizard hands over: the main wizard's stage "lead", international mobile and ID type
    // "emirates_id"; the agent-prefilled wizard's own stage, typed mobile and ID type.
    [[nodiscard]] static DealReviewValues from(DealWizardState& state);
    // Stored attachment addresses, then picked paths; blanks and repeats dropped.
    [[nodiscard]] QStringList images() const;
    [[nodiscard]] bool isSecondary() const { return dealKind == QLatin1String("secondary"); }
    // The summary pill: the kind's label, " • " and the stage through the copy table ("-" when blank).
    [[nodiscard]] QString summary() const;
};

namespace deal_review {
// The brand orange of the summary pill, the tiles' icons and Confirm.
inline constexpr QRgb kBrandOrange = 0xFFFF5A1F;
// What a bottom bar button keeps of itself while the wizard is busy, and the busy layer's black.
inline constexpr double kDimmedOpacity = 0.45;
inline constexpr double kBusyShade = 0.35;
// A text that begins with "http" is loaded from the network ("Uploaded"), any other one is a local file.
[[nodiscard]] bool isUploaded(const QString& image);
}  // namespace deal_review

class DealReviewPage final : public QWidget {
    Q_OBJECT
public:
    DealReviewPage(DealReviewValues values, std::function<void()> onEdit, std::function<void()> onConfirm,
                   QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ZeltoLiquidButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] ZeltoLiquidButton* editButton() const { return m_edit; }
    [[nodiscard]] QWidget* busyLayer() const { return m_layer; }
    [[nodiscard]] double scale() const { return m_scale; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DealReviewValues m_values;
    double m_scale = 1.0;
    ZeltoLiquidButton* m_edit;
    ZeltoLiquidButton* m_confirm;
    QWidget* m_layer;
    bool m_busy = false;
};
