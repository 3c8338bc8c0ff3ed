// The team home shortcut.
#include "screens/team/partner_team_home_shortcut.h"

#include "locale/main.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/navigation/pushed_pages.h"
#include "screens/team/partner_team_dashboard_screen.h"
#include "screens/workspace/tiles/service_logo_tile.h"
#include "store/app_store.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace team_access {

// Offers the team page from home: a rule for who sees the entry, a coroutine that opens the page,
// and a tile control that paints itself. The entry needs the "provider" user type and no employee
// mode, and the opening coroutine tests this again before pushing. The tile measures its wrapped
// texts in heightForWidth() and lays them out again in paintContent(), so both must use the same
// fonts, line limit and spacings.
bool canShowTeamCommandCenterEntry() {
    return main::appStore().userType() == QLatin1String("provider");
}

}  // namespace team_access

namespace partner_team_home_shortcut {

bool canShowPartnerTeamHomeShortcut(bool isEmployeeMode) {
    return !isEmployeeMode && team_access::canShowTeamCommandCenterEntry();
}

QString routeName() {
    return DesignContext::instance().pick(QStringLiteral("Team Command Center"), QStringLiteral("مركز إدارة الفريق"));
}

QCoro::Task<void> openPartnerTeamFromHome(QWidget* context, bool isEmployeeMode) {
    if (context == nullptr || !canShowPartnerTeamHomeShortcut(isEmployeeMode)) {
        co_return;
    }
    QPointer<QWidget> guard(context);
    auto pushing = desktop_navigation::pushAndWait(
        context,
        [](QWidget* parent) -> QWidget* {
            // The back callback is built before the page exists, so it captures a shared holder
            // that is filled once the page is constructed. The QPointer inside does not own the
            // page and turns null when the page is destroyed, so a late call does nothing and no
            // ownership cycle arises.
            auto holder = std::make_shared<QPointer<QWidget>>();
            auto* page = new PartnerTeamDashboardScreen(
                {},
                [holder] {
                    if (*holder) {
                        desktop_navigation::desktopSafePop(holder->data());
                    }
                },
                parent);
            *holder = page;
            return page;
        },
        routeName());
    co_await std::move(pushing);
}

}  // namespace partner_team_home_shortcut

PartnerTeamHomeShortcut::PartnerTeamHomeShortcut(std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 1.0) {
    setObjectName(QStringLiteral("partner_team_home_shortcut"));
    setInkSplash(true);
    // The same radius as the painted surface, so the focus ring follows its corners.
    setFocusRingRadius(kRadius);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    // The texts are painted rather than held in child labels, so assistive tools get them through
    // this name.
    setAccessibleName(title() + QStringLiteral(", ") + subtitle());
    // An empty onTap is allowed; the tap then has no further effect here.
    connect(this, &TapControl::tapped, this, [onTap] {
        if (onTap) {
            onTap();
        }
    });
}

QString PartnerTeamHomeShortcut::title() const {
    return DesignContext::instance().pick(QStringLiteral("Team Command Center"), QStringLiteral("مركز إدارة الفريق"));
}

QString PartnerTeamHomeShortcut::subtitle() const {
    return design::context().copy("Manage employees, roles and feature access");
}

namespace {

QFont titleFont() {
    return design::font(design::theme().text.titleMedium.withSize(15).withWeight(800));
}

QFont subtitleFont() {
    return design::font(design::theme().text.bodySmall.withSize(12));
}

// The room the texts have beside the logo tile and the chevron.
double textWidth(int width) {
    // Subtracts the 1 px inset on both sides, 14 of padding, the 42 logo, a 12 gap and 36 for the
    // chevron: 106 in all, so a width of 320 leaves 214. These numbers must match the positions in
    // paintContent(), or the measured line count differs from the painted one. The floor of 40
    // keeps wrapping workable at tiny widths.
    return std::max(40.0, width - 2.0 - 14 - 42 - 12 - 36);
}

}  // namespace

// A scale of exactly 1.4 still gives one line; the second is granted only above it, to title and
// subtitle alike.
int PartnerTeamHomeShortcut::lineLimit(double textScale) {
    return textScale > 1.4 ? 2 : 1;
}

int PartnerTeamHomeShortcut::heightForWidth(int width) const {
    const int limit = lineLimit(DesignContext::instance().textScale());
    const double w = textWidth(width);
    const double titleHeight =
        static_cast<double>(painted_text::lines(titleFont(), title(), w, limit).size()) * QFontMetricsF(titleFont()).lineSpacing();
    const double subtitleHeight = static_cast<double>(painted_text::lines(subtitleFont(), subtitle(), w, limit).size()) *
                                  QFontMetricsF(subtitleFont()).lineSpacing();
    // The 2 is the gap between the texts and 28 the total room above and below them. Texts of 20
    // and 16 give 66, raised to the minimum of 74; two lines of each give 40 + 2 + 32 + 28 = 102.
    // Rounding up keeps a fractional line height from being cut.
    return std::max(74, static_cast<int>(std::ceil(titleHeight + 2 + subtitleHeight + 28)));
}

QSize PartnerTeamHomeShortcut::sizeHint() const {
    return {320, heightForWidth(320)};
}

void PartnerTeamHomeShortcut::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    liquid_paint::paint(painter, this, QRectF(rect()),
                        ZeltoSurface::paintSpec(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard,
                                                CornerRadii::all(kRadius)));
    // This inset is the 2.0 that textWidth() takes off.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const bool rtl = chevronPointsLeft();
    // At width 320 the box runs from 1 to 319. Left to right, the logo starts at 15 and the text
    // spans 69 to 283; mirrored, the logo starts at 263 and the text spans 37 to 251. Both leave
    // 214 for the text.
    const double logoX = rtl ? box.right() - 14 - 42 : box.left() + 14;
    const QRectF logo(logoX, box.center().y() - 21, 42, 42);
    paintServiceGradientTile(painter, logo, module_logo::tileLook(palette.primary, 42, std::nullopt),
                             QStringLiteral("people_outline"));
    const double textStart = rtl ? box.left() + 36 : logo.right() + 12;
    const double textEnd = rtl ? logo.left() - 12 : box.right() - 36;
    const double w = textEnd - textStart;
    const int limit = lineLimit(DesignContext::instance().textScale());
    const Qt::LayoutDirection direction = layoutDirection();
    const QFont titleFace = titleFont();
    const QFont subtitleFace = subtitleFont();
    const QStringList titleLines = painted_text::lines(titleFace, title(), w, limit, direction);
    const QStringList subtitleLines = painted_text::lines(subtitleFace, subtitle(), w, limit, direction);
    const double titleStep = QFontMetricsF(titleFace).lineSpacing();
    const double subtitleStep = QFontMetricsF(subtitleFace).lineSpacing();
    // Centres both texts as one block, using the actual line counts, so a subtitle that wraps
    // moves the title up.
    double y = box.center().y() - (static_cast<double>(titleLines.size()) * titleStep + 2 +
                                   static_cast<double>(subtitleLines.size()) * subtitleStep) / 2;
    painter.setFont(titleFace);
    painter.setPen(palette.textPrimary);
    for (const QString& line : titleLines) {
        painted_text::drawAtStart(painter, QRectF(textStart, y, w, titleStep), Qt::AlignVCenter, line, direction);
        y += titleStep;
    }
    y += 2;
    painter.setFont(subtitleFace);
    painter.setPen(palette.textSecondary);
    for (const QString& line : subtitleLines) {
        painted_text::drawAtStart(painter, QRectF(textStart, y, w, subtitleStep), Qt::AlignVCenter, line, direction);
        y += subtitleStep;
    }
    painter.setPen(QPen(palette.textSecondary, 2));
    // The chevron's centre lies 20 from the edge, inside the 36 kept free of text. The sign of dx
    // turns it: at width 320 the tip is at 303 left to right and at 17 mirrored.
    const double cx = rtl ? box.left() + 20 : box.right() - 20;
    const double cy = box.center().y();
    const double dx = rtl ? -4 : 4;
    painter.drawLine(QPointF(cx - dx, cy - 6), QPointF(cx + dx, cy));
    painter.drawLine(QPointF(cx + dx, cy), QPointF(cx - dx, cy + 6));
}
