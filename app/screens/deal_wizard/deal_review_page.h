// The read-only review of a deal before it is saved: every value in titled sections, the document
// images, and "Edit" / "Confirm".
#pragma once

#include "models/deals/service_data.h"
#include "services/deal_wizard/deal_wizard_state.h"

#include <QWidget>

#include <functional>
#include <vector>

class ZeltoLiquidButton;
class QLabel;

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
};

class DealReviewPage final : public QWidget {
    Q_OBJECT
public:
    DealReviewPage(DealReviewValues values, std::function<void()> onEdit, std::function<void()> onConfirm,
                   QWidget* parent = nullptr);
    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ZeltoLiquidButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] ZeltoLiquidButton* editButton() const { return m_edit; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DealReviewValues m_values;
    ZeltoLiquidButton* m_edit;
    ZeltoLiquidButton* m_confirm;
    QWidget* m_layer;
    bool m_busy = false;
};
