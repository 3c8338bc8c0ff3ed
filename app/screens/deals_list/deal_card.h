// One deal case as a card: kind tile, deal number, kind and stage chips, title, price, the four-step
// progress, the status line and (on the deals list) the date-and-name panel. A tap opens the deal case.
#pragma once

#include "models/deals/booking_data.h"
#include "screens/deals_list/deal_rules.h"
#include "ui/controls/tap_control.h"

#include <QString>

#include <functional>

class BookingItemComponent final : public TapControl {
    Q_OBJECT
public:
    BookingItemComponent(const BookingData& deal, bool showDateAndName, double scale, QWidget* parent = nullptr);

    [[nodiscard]] qint64 dealId() const { return m_id; }
    [[nodiscard]] const DealStageInfo& stage() const { return m_stage; }
    // The date-and-time value of the panel ("" when the deal has no date).
    [[nodiscard]] static QString dateAndTimeText(const BookingData& deal);
    // The price line: the price of `total_amount`, and without a package the hourly rate and discount.
    [[nodiscard]] static QString priceText(const BookingData& deal);

protected:
    void paintContent(QPainter& painter) override;

private:
    qint64 m_id = 0;
    DealKind m_kind = DealKind::offPlan;
    DealStageInfo m_stage;
    double m_scale = 1.0;
};
