// The map's promotion shortcuts.
#include "screens/maps_v3/maps_v3_promotion_shortcuts.h"

#include "kivo/pages/page_text.h"
#include "screens/maps_v3/maps_v3_marker_look.h"
#include "services/maps/developer_assets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QColor kTileFill(0x16, 0x1B, 0x26);

QString pickText(const QString& english, const QString& arabic) {
    return DesignContext::instance().pick(english, arabic);
}

QString tileName(const HomePromotion& campaign, bool selected) {
    return selected ? pickText(QStringLiteral("Clear promotion filter"), QStringLiteral("إزالة فلتر العرض"))
                    : pickText(QStringLiteral("Show projects"), QStringLiteral("عرض المشاريع")) + QStringLiteral(": ") +
                          campaign.targetName();
}

// The logo: the developer's asset, else an apartment glyph (the logo address is a web image the
// shared strip does not wait for).
QPixmap logoOf(const HomePromotion& campaign) {
    const QString asset = DeveloperAssets::logoForDeveloper(campaign.developerName());
    return asset != DeveloperAssets::kDefaultLogo ? app_assets::pixmap(asset) : QPixmap();
}

class ShortcutTile final : public TapControl {
public:
    ShortcutTile(const HomePromotion& campaign, bool selected, QWidget* parent)
        : TapControl(parent), m_name(campaign.targetName()), m_selected(selected), m_logo(logoOf(campaign)) {
        setObjectName(QStringLiteral("maps-v3-promotion-") + campaign.id());
        const QString spoken = tileName(campaign, selected);
        setToolTip(spoken);
        setAccessibleName(spoken);
        setFixedHeight(40);
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor gold = QColor::fromRgba(maps_v3_markers::kGold);
        QColor accent = gold;
        accent.setAlphaF(m_selected ? 1.0 : 0.6);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(accent, m_selected ? 2.5 : 1.5));
        painter.setBrush(kTileFill);
        painter.drawRoundedRect(box, 12, 12);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF logo(rtl ? box.right() - 34 : box.left() + 6, box.center().y() - 14, 28, 28);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x2A, 0x31, 0x40));
        painter.drawRoundedRect(logo, 7, 7);
        if (!m_logo.isNull()) {
            const QSizeF scaled = QSizeF(m_logo.size()).scaled(logo.size() - QSizeF(4, 4), Qt::KeepAspectRatio);
            painter.drawPixmap(QRectF(logo.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
                               m_logo, QRectF(m_logo.rect()));
        } else {
            app_icons::paint(painter, logo.adjusted(5, 5, -5, -5), u"apartment", Qt::white);
        }
        const double closeSpace = m_selected ? 18 : 0;
        const QRectF text = rtl ? QRectF(box.left() + 8 + closeSpace, box.top(), logo.left() - box.left() - 14 - closeSpace,
                                         box.height())
                                : QRectF(logo.right() + 6, box.top(), box.right() - logo.right() - 14 - closeSpace,
                                         box.height());
        QFont font = page_text::font(page_text::Role::label);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, text.width()));
        if (m_selected) {
            const QRectF mark(rtl ? box.left() + 6 : box.right() - 20, box.center().y() - 7, 14, 14);
            app_icons::paint(painter, mark, u"close", gold);
        }
    }

private:
    QString m_name;
    bool m_selected;
    QPixmap m_logo;
};

}  // namespace

MapsV3PromotionShortcuts::MapsV3PromotionShortcuts(IsSelected isSelected, OnSelect onSelect, QWidget* parent)
    : QWidget(parent), m_isSelected(std::move(isSelected)), m_onSelect(std::move(onSelect)), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 4, 0, 0);
    m_layout->setSpacing(6);
    hide();
}

void MapsV3PromotionShortcuts::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor fill = kTileFill;
    fill.setAlphaF(0.92);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

int MapsV3PromotionShortcuts::tileCount() const {
    return static_cast<int>(findChildren<TapControl*>().size());
}

void MapsV3PromotionShortcuts::setShortcuts(const QList<HomePromotion>& shortcuts, double width) {
    QString shown = QString::number(width) + QLatin1Char('|') + QString::number(layoutDirection());
    for (const HomePromotion& campaign : shortcuts) {
        shown += campaign.id() + QLatin1Char(m_isSelected(campaign) ? '+' : '-') + campaign.targetName() + QChar(u'\0');
    }
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    m_shortcuts = shortcuts;
    // A tile may be the one whose tap rebuilt the strip: it goes once its signal has returned.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        delete item;
    }
    setVisible(!shortcuts.isEmpty());
    if (shortcuts.isEmpty()) {
        return;
    }
    setFixedWidth(static_cast<int>(width));
    auto* heading = new QWidget(this);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(4);
    auto* star = new QLabel(heading);
    star->setTextFormat(Qt::PlainText);
    star->setPixmap(app_icons::icon(u"star", QColor::fromRgba(maps_v3_markers::kGold), 16).pixmap(16, 16));
    row->addWidget(star);
    auto* title = new QLabel(pickText(QStringLiteral("Promoted"), QStringLiteral("عروض مروّجة")), heading);
    title->setTextFormat(Qt::PlainText);
    title->setFont(page_text::font(page_text::Role::label));
    // On the dark glass chip behind it the heading reads in white.
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, kTileFill);
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setContentsMargins(6, 2, 6, 2);
    row->addWidget(title);
    row->addStretch();
    m_layout->addWidget(heading);
    for (int i = 0; i < std::min<qsizetype>(3, shortcuts.size()); ++i) {
        const HomePromotion campaign = shortcuts.at(i);
        auto* tile = new ShortcutTile(campaign, m_isSelected(campaign), this);
        connect(tile, &TapControl::tapped, this, [this, campaign] { m_onSelect(campaign); });
        m_layout->addWidget(tile);
    }
    if (shortcuts.size() > 3) {
        const QString label = pickText(QStringLiteral("More"), QStringLiteral("المزيد"));
        auto* more = new ZeltoLiquidButton(label, this);
        more->setObjectName(QStringLiteral("maps-v3-promotion-more"));
        more->setAccessibleName(label);
        more->setSyncAction([this] { openMore(); });
        m_layout->addWidget(more);
    }
}

void MapsV3PromotionShortcuts::openMore() {
    // A bottom sheet 60 % of the window high listing every promotion; a choice closes it and, while the
    // strip is still shown, selects the campaign.
    QPointer<MapsV3PromotionShortcuts> self(this);
    const QList<HomePromotion> campaigns = m_shortcuts;
    const IsSelected isSelected = m_isSelected;
    const int height = static_cast<int>(std::round(window()->height() * 0.6));
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    const auto builder = [self, campaigns, isSelected, height](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* content = new QWidget();
        content->setObjectName(QStringLiteral("maps-v3-promotion-sheet"));
        content->setFixedHeight(std::max(height - 40, 120));
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(20, 8, 20, 20);
        column->setSpacing(8);
        const QString titleText =
            pickText(QStringLiteral("Promoted projects and developers"), QStringLiteral("مشاريع ومطوّرون مروّجون"));
        auto* title = page_text::label(titleText, page_text::Role::title, content);
        title->setAccessibleName(titleText);
        column->addWidget(title);
        auto* scroll = new QScrollArea(content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setAttribute(Qt::WA_TranslucentBackground);
        scroll->viewport()->setAutoFillBackground(false);
        auto* rows = new QWidget(scroll);
        rows->setAutoFillBackground(false);
        auto* rowLayout = new QVBoxLayout(rows);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(6);
        QPointer<ZeltoBottomSheet> open(sheet);
        for (const HomePromotion& campaign : campaigns) {
            auto* row = new ShortcutTile(campaign, isSelected(campaign), rows);
            row->setObjectName(QStringLiteral("maps-v3-promotion-more-") + campaign.id());
            QObject::connect(row, &TapControl::tapped, rows, [self, open, campaign] {
                if (open) {
                    open->close();
                }
                if (self && self->isVisible()) {
                    self->m_onSelect(campaign);
                }
            });
            rowLayout->addWidget(row);
        }
        rowLayout->addStretch(1);
        scroll->setWidget(rows);
        column->addWidget(scroll, 1);
        return content;
    };
    [[maybe_unused]] const QFuture<QVariant> closed = showZeltoLiquidBottomSheet(this, builder, options);
}
