// The map's promotion shortcuts.
#include "screens/maps_v3/maps_v3_promotion_shortcuts.h"

#include "kivo/map/maps_v3_public_image.h"
#include "kivo/pages/page_text.h"
#include "screens/maps_v3/maps_v3_promotions.h"
#include "screens/maps_v3/maps_v3_marker_look.h"
#include "services/maps/developer_assets.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Paints the strip of promotion shortcuts and the sheet that lists them all. setShortcuts boils
// its input down to one string and, when that differs from the last, discards the old widgets and
// builds a heading, up to three tiles and perhaps a button. A tile paints its frame, name and mark
// around a child logo widget, and a tap goes to the owner's callback. Selection is not stored in
// the strip but asked through m_isSelected when tiles or rows are built. openMore reuses the tile
// class for its rows and works on copies, since the sheet may outlast the strip.
const QColor kTileFill(0x16, 0x1B, 0x26);
const QColor kLogoTile(0x2A, 0x31, 0x40);
// What reads on the dark tiles.
const QColor kTileForeground(Qt::white);

QString pickText(const QString& english, const QString& arabic) {
    return DesignContext::instance().pick(english, arabic);
}

// A selected tile speaks of what a tap will undo and leaves the target out; otherwise a target
// called Marina gives Show projects: Marina.
QString tileName(const HomePromotion& campaign, bool selected) {
    return selected ? pickText(QStringLiteral("Clear promotion filter"), QStringLiteral("إزالة فلتر العرض"))
                    : pickText(QStringLiteral("Show projects"), QStringLiteral("عرض المشاريع")) + QStringLiteral(": ") +
                          campaign.targetName();
}

// The campaign's logo on a dark rounded tile, hidden from accessibility and from the pointer: the
// developer logo address's image (decoded 80 px wide, fitted inside) when the campaign has one, with the
// fallback when it cannot be had; the fallback is the developer's logo asset, or an 18 px apartment glyph
// in the tile's foreground for a developer without one. Nothing but the tile shows while the image loads.
class PromotionLogo final : public QWidget {
public:
    PromotionLogo(const HomePromotion& campaign, int side, QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        accessibility::setRole(this, QAccessible::NoRole);
        setFixedSize(side, side);
        const QString asset = DeveloperAssets::logoForDeveloper(campaign.developerName());
        // The default logo stands for a developer without one: m_asset then stays null, which
        // paintEvent takes as the cue for the glyph.
        if (asset != DeveloperAssets::kDefaultLogo) {
            m_asset = app_assets::pixmap(asset);
        }
        if (const std::optional<QString> address = campaign.developerLogoUrl(MapsV3PromotionSession::mapsHost())) {
            m_image = new MapsV3PublicImage(*address, ImageFit::contain, nullptr, 80, this);
            m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
            accessibility::setRole(m_image, QAccessible::NoRole);
            // rect() already has its final size here because setFixedSize ran first. The 2 px
            // inset keeps a rim of the tile: a side of 28 leaves 24 for the image.
            m_image->setGeometry(rect().adjusted(2, 2, -2, -2));
            // The fallback is painted by this widget, not by the image, so it must repaint when
            // the load fails.
            connect(m_image, &MapsV3PublicImage::stateChanged, this, [this] { update(); });
        }
    }
    // False while the image is still loading, so the fallback does not flash up before it.
    [[nodiscard]] bool showsFallback() const {
        return m_image == nullptr || m_image->state() == MapsV3PublicImage::State::failed;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kLogoTile);
        painter.drawRoundedRect(QRectF(rect()), 7, 7);
        if (!showsFallback()) {
            return;
        }
        const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
        if (!m_asset.isNull()) {
            // Fitted whole and centred: an asset of 100 x 50 in a 24 px box becomes 24 x 12.
            const QSizeF scaled = QSizeF(m_asset.size()).scaled(box.size(), Qt::KeepAspectRatio);
            painter.drawPixmap(QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_asset,
                               QRectF(m_asset.rect()));
        } else {
            const QRectF glyph(QRectF(rect()).center() - QPointF(9, 9), QSizeF(18, 18));
            app_icons::paint(painter, glyph, u"apartment", kTileForeground);
        }
    }

private:
    QPixmap m_asset;
    MapsV3PublicImage* m_image = nullptr;
};

// A shortcut tile beside the map (28 px logo, a close mark when selected) or a row of the full list
// (32 px logo and a chevron).
class ShortcutTile final : public TapControl {
public:
    enum class Kind { tile, row };

    ShortcutTile(const HomePromotion& campaign, bool selected, Kind kind, QWidget* parent)
        : TapControl(parent), m_name(campaign.targetName()), m_selected(selected), m_kind(kind) {
        setObjectName(QStringLiteral("maps-v3-promotion-") + campaign.id());
        const QString spoken = tileName(campaign, selected);
        setToolTip(spoken);
        setAccessibleName(spoken);
        accessibility::setSelected(this, selected);
        setFixedHeight(kind == Kind::row ? 48 : 40);
        m_logo = new PromotionLogo(campaign, kind == Kind::row ? 32 : 28, this);
    }

protected:
    // The logo sits outside any layout, and paintContent measures the text from where it is put
    // here. At 200 px wide a 28 px logo lands at x = 7, or at 200 - 1 - 6 - 28 = 165 right to
    // left.
    void resizeEvent(QResizeEvent* event) override {
        TapControl::resizeEvent(event);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int side = m_logo->width();
        const int x = rtl ? width() - 1 - 6 - side : 1 + 6;
        m_logo->move(x, (height() - side) / 2);
    }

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
        const QRectF logo(QPointF(m_logo->geometry().topLeft()), QSizeF(m_logo->size()));
        const bool trailingMark = m_selected || m_kind == Kind::row;
        const double markSpace = trailingMark ? 18 : 0;
        // Keeps 6 from the logo and 8 from the frame, plus 18 when a mark follows. For a tile 200
        // wide with a 28 px logo, left to right, the text starts at 41 and is 150 wide, or 132
        // with a mark; right to left mirrors it.
        const QRectF text = rtl ? QRectF(box.left() + 8 + markSpace, box.top(), logo.left() - box.left() - 14 - markSpace,
                                         box.height())
                                : QRectF(logo.right() + 6, box.top(), box.right() - logo.right() - 14 - markSpace,
                                         box.height());
        QFont font = page_text::font(page_text::Role::label);
        painter.setFont(font);
        painter.setPen(kTileForeground);
        painter.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                         QFontMetricsF(font).elidedText(m_name, Qt::ElideRight, text.width()));
        const QRectF mark(rtl ? box.left() + 6 : box.right() - 20, box.center().y() - 7, 14, 14);
        // A row keeps its chevron even when selected; its heavier, opaque outline is what tells.
        if (m_kind == Kind::row) {
            app_icons::paint(painter, mark, rtl ? u"chevron_left" : u"chevron_right", accent);
        } else if (m_selected) {
            app_icons::paint(painter, mark, u"close", gold);
        }
    }

private:
    QString m_name;
    bool m_selected;
    Kind m_kind;
    PromotionLogo* m_logo = nullptr;
};

}  // namespace

// Starts hidden until setShortcuts brings something to show. Both callbacks are called without a
// test, so neither may be empty.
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

// Counted in the widget tree and not in m_shortcuts: tiles that wait for deleteLater are still
// children and count until they are gone.
int MapsV3PromotionShortcuts::tileCount() const {
    return static_cast<int>(findChildren<TapControl*>().size());
}

void MapsV3PromotionShortcuts::setShortcuts(const QList<HomePromotion>& shortcuts, double width) {
    QString shown = QString::number(width) + QLatin1Char('|') + QString::number(layoutDirection());
    // Width, direction and then the campaigns are strung together: one with id c1, unselected and
    // called Marina, at 220 wide left to right gives 220|0c1-Marina and a null character. That
    // null keeps a name from running into the next id. The selection is part of it, so a changed
    // selection alone rebuilds.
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
            // Deletion waits for the event loop, so the old widget is hidden and gives up its
            // object name now; otherwise it would show among the new ones and answer a lookup by
            // name.
            widget->hide();
            widget->setObjectName(QString());
            widget->deleteLater();
        }
        // takeAt hands over the layout item; the widget it held is not deleted with it.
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
        // A copy, because the lambda below holds on to it after a later call has replaced the
        // list.
        const HomePromotion campaign = shortcuts.at(i);
        auto* tile = new ShortcutTile(campaign, m_isSelected(campaign), ShortcutTile::Kind::tile, this);
        connect(tile, &TapControl::tapped, this, [this, campaign] { m_onSelect(campaign); });
        m_layout->addWidget(tile);
    }
    // Three campaigns fit as tiles and need no button; with four, the sheet lists all four and not
    // just the fourth.
    if (shortcuts.size() > 3) {
        const QString label = pickText(QStringLiteral("More"), QStringLiteral("المزيد"));
        auto* more = new ZeltoLiquidButton(label, this);
        more->setObjectName(QStringLiteral("maps-v3-promotion-more"));
        // An outlined gold button.
        more->setFill(QColor(Qt::transparent));
        more->setTextColor(QColor::fromRgba(maps_v3_markers::kGold));
        more->setOutlined(true);
        more->setAccessibleName(label);
        more->setSyncAction([this] { openMore(); });
        m_layout->addWidget(more);
    }
}

void MapsV3PromotionShortcuts::openMore() {
    // A bottom sheet 60 % of the window high listing every promotion; a choice closes it and, while the
    // strip is still shown, selects the campaign.
    QPointer<MapsV3PromotionShortcuts> self(this);
    // The sheet works on this snapshot: a setShortcuts while it is open does not change its rows.
    const QList<HomePromotion> campaigns = m_shortcuts;
    const IsSelected isSelected = m_isSelected;
    const int height = static_cast<int>(std::round(window()->height() * 0.6));
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    const auto builder = [self, campaigns, isSelected, height](ZeltoBottomSheet* sheet) -> QWidget* {
        auto* content = new QWidget();
        content->setObjectName(QStringLiteral("maps-v3-promotion-sheet"));
        // A window 800 high gives 480 and a content of 440; one 200 high gives 120, less 40 is 80,
        // and the floor of 120 applies.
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
            auto* row = new ShortcutTile(campaign, isSelected(campaign), ShortcutTile::Kind::row, rows);
            // Replaces the name given by the constructor, so that a row and the strip's tile for
            // the same campaign can be told apart.
            row->setObjectName(QStringLiteral("maps-v3-promotion-more-") + campaign.id());
            // The sheet is closed before the choice is passed on. Both pointers are guarded since
            // either widget may be gone by then, and rows as the context ends the connection with
            // the row list.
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
    // Nothing waits for the sheet's result; a choice travels through the row's callback.
    [[maybe_unused]] const QFuture<QVariant> closed = showZeltoLiquidBottomSheet(this, builder, options);
}
