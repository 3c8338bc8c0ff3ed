// Shared drawing of the finance pages.
#include "screens/finance/finance_views.h"

#include "kivo/pages/page_navigation.h"
#include "kivo/pages/page_text.h"
#include "screens/finance/finance_request_details_page.h"
#include "screens/finance/financing_screen.h"
#include "screens/finance/financing_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_bars.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPointer>

namespace finance_views {

// Small building blocks for the finance pages: lines, label and value rows, status pills, a page
// header, and the calls that push the details and financing pages. Widgets are created under the
// parent passed in, and colours are read from the current palette at that moment, so a widget
// built earlier does not follow a later theme change by itself.
QWidget* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, design::palette().divider);
    line->setPalette(colours);
    return line;
}

// Takes over the value label, which must not be null: it is moved under the row and deleted with
// it. The widths are shared 5 to 6 between label and value, and long values wrap.
QWidget* valueRow(const QString& label, QLabel* value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 2, 0, 2);
    line->setSpacing(8);
    line->addWidget(page_text::label(label, page_text::Role::secondary, row, true), 5);
    value->setParent(row);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    value->setWordWrap(true);
    line->addWidget(value, 6);
    return row;
}

// The label is made without a parent because the other overload adopts it.
QWidget* valueRow(const QString& label, const QString& value, bool bold, QWidget* parent) {
    return valueRow(label, page_text::label(value, bold ? page_text::Role::strong : page_text::Role::body, nullptr),
                    parent);
}

// A status without a colour in FinancingState keeps the primary tone. This lookup is separate from
// finance_labels::listStatusColor, so a colour changed in one place does not change in the other.
StatusPill* requestStatusPill(const QString& label, const QString& status, double fill, double outline,
                              QWidget* parent) {
    auto* pill = new StatusPill(label, PillTone::primary, {}, parent);
    pill->setAsWritten(true);
    if (const std::optional<QRgb> colour = FinancingState::statusColor(status)) {
        pill->setColour(QColor::fromRgba(*colour));
    }
    pill->setTint(fill, outline);
    return pill;
}

QColor teal() {
    return QColor(0xFF00796B);
}

// Compares the whole code, so only exactly "ar" counts. It is asked anew on each call, and texts
// already built keep their language.
bool arabic() {
    return design::context().languageCode() == u"ar";
}

// The page must not have a layout yet, since this installs one. The column is returned with the
// header in place, for the caller to add its content below.
QVBoxLayout* pushedPageColumn(QWidget* page, const QString& title, const QString& icon, std::function<void()> onReload) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<QWidget> self(page);
    GlobalGlassAppBar::Options bar;
    bar.title = title;
    bar.icon = icon;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            page_navigation::safePop(self);
        }
    };
    bar.onReload = std::move(onReload);
    auto* headerBox = new QWidget(page);
    auto* headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(16, 8, 16, 4);
    headerRow->addWidget(new GlobalGlassAppBar(bar, headerBox));
    column->addWidget(headerBox);
    return column;
}

// The id is captured by value, so the builder does not depend on this call's frame. Request 41
// gets the route "/request/41".
void openDetails(QWidget* from, std::int64_t requestId) {
    desktop_navigation::desktopPush(
        from, [requestId](QWidget* parent) { return new FinanceRequestDetailsPage(requestId, {}, parent); },
        QStringLiteral("/request/") + QString::number(requestId));
}

// The route carries no id here; the booking reaches the screen only through the builder.
void openFinancing(QWidget* from, std::int64_t bookingId) {
    desktop_navigation::desktopPush(
        from, [bookingId](QWidget* parent) { return new FinancingScreen(bookingId, {}, parent); },
        QStringLiteral("/financing"));
}

}  // namespace finance_views
