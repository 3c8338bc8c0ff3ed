// The deal case page's cards and the pieces its flows share: the section card that frames every card
// and flow, the status chip of a step, the label-value, percent and amount rows, the deal header, the
// commission overview and the deal information card. Every card is built anew from the shown detail.
#pragma once

#include "models/deals/booking_detail.h"
#include "ui/app_theme/type_scale.h"

#include <QColor>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace deal_case_cards {

// The text in the current language through the copy table.
[[nodiscard]] QString copy(const QString& english);
// The English or the Arabic text by the current language.
[[nodiscard]] QString pick(const char* english, const char* arabic);
// True when the current language is English.
[[nodiscard]] bool english();

// The secondary text style of these cards: the surface text colour at 76 % (or `color`), at `size`.
[[nodiscard]] TextStyle secondaryTextStyle(double size = 12, std::optional<QColor> color = std::nullopt);

// A framed card: a glass panel with 6 around it, the content inset by `margin` (6 more at the leading
// edge) beside a 4-wide primary-colour accent bar along the leading edge. The card takes `content`.
QWidget* sectionCard(QWidget* content, QWidget* parent, QMargins margin = QMargins(16, 14, 16, 14));
// A section card around a new column; `column` receives its layout.
QWidget* sectionCard(QVBoxLayout** column, QWidget* parent, QMargins margin = QMargins(16, 14, 16, 14));

// The pill beside a step: override (text and colour given), "Complete", "In progress" or "Pending".
QWidget* statusChip(bool active, bool done, QWidget* parent, const std::optional<QString>& overrideText = std::nullopt,
                    const std::optional<QColor>& overrideColor = std::nullopt);

// "Label: value" (null when the trimmed value is empty).
QWidget* kvRow(const QString& label, const QString& value, QWidget* parent);
// Label and the number with two decimals and "%" (null when !showAtZero and number <= 0).
QWidget* percentRow(const QString& label, double number, bool showAtZero, QWidget* parent);
// Label and the amount as a price (null when amount <= 0).
QWidget* moneyRow(const QString& label, double amount, QWidget* parent,
                  const std::optional<QColor>& valueColor = std::nullopt);

// The tier's colour (green, orange, red, or the primary colour).
[[nodiscard]] QColor tierColor(const QString& tierKey);

// The deal header; null when the detail has no record. `availableWidth`: the width the identity block
// gets (side by side from 310 up with a text scale of at most 1.3).
QWidget* dealHeader(const BookingDetailResponse& detail, QWidget* parent);
// Whether the header's logo stands beside the texts.
[[nodiscard]] bool headerSideBySide(double blockWidth, double textScale);
// The commission overview card, or null (no record, or every figure 0).
QWidget* commissionOverviewCard(const BookingDetailResponse& detail, QWidget* parent);
// The deal information card, or null (no record, or nothing to show).
QWidget* dealInfoCard(const BookingDetailResponse& detail, QWidget* parent);

}  // namespace deal_case_cards
