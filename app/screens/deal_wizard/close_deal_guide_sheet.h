// The close-deal guide ("agent_close_deal" of the guide registry) in the shared guide sheet.
#pragma once

#include <QFuture>
#include <QVariant>

class QWidget;

namespace close_deal_guide_sheet {
// Opens the guide over `context`'s window; finishes when the sheet closes. Marks the guide sheet open
// meanwhile (close_deal_guide::sheetOpen).
QFuture<QVariant> show(QWidget* context);
}  // namespace close_deal_guide_sheet
