// The composer's select field and picker sheet.
#include "screens/help_desk/help_composer_pickers.h"

#include "kivo/pages/page_text.h"
#include "screens/help_desk/help_desk_kit.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/bottom_sheet.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace {

// Where the row's leading icon lies (KivoListRow draws it 20 from the start edge, 26 wide), as drawn.
QRectF iconTile(const QWidget* row) {
    // The tile reaches 3 beyond the 26 wide icon on each side, hence 17 and 32. In a row 56 high
    // its top is at 12.
    const QRectF logical(17, row->height() / 2.0 - 16, 32, 32);
    if (row->layoutDirection() != Qt::RightToLeft) {
        return logical;
    }
    // Mirrored for right to left: in a row 300 wide the tile's right edge at 49 becomes a left
    // edge at 251, so it ends 17 before the row's right edge.
    return {row->width() - logical.right(), logical.top(), logical.width(), logical.height()};
}

// The accent tile behind the leading icon.
void paintTile(QPainter& painter, const QWidget* row) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(CornerRadii::all(10).path(iconTile(row)),
                     colors::withOpacity(design::palette().primary, 0.14));
    painter.restore();
}

// One option of a picker: a rounded tile of its own, tinted with the accent colour while it is the
// current one, which its check mark also says.
class GlassPickerRow final : public KivoListRow {
public:
    // The selected state is fixed when the row is built, and m_selected drives the tint, the
    // border and the check mark. Showing another choice takes a new row.
    GlassPickerRow(const ZeltoHelpComposerState::PickerOption& option, QWidget* parent)
        : KivoListRow(option.label, {}, help_composer_pickers::glyphFor(option.icon), parent),
          m_selected(option.selected) {
        setChoice(true, option.selected);
    }

protected:
    // The order matters: the row's fill first, then the icon's tile, then the base row's content
    // on top. Drawn earlier, the content would be tinted over by both.
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side, half the pen's width, so the border of 1 lies wholly
        // inside the row and is not cut at its edge.
        const QPainterPath shape = CornerRadii::all(16).path(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
        painter.fillPath(shape, m_selected ? colors::withOpacity(palette.primary, kSelectedTint)
                                           : colors::withOpacity(palette.textPrimary, 0.04));
        painter.setPen(QPen(m_selected ? colors::withOpacity(palette.primary, 0.5)
                                       : colors::withOpacity(palette.textPrimary, 0.08),
                            1));
        painter.drawPath(shape);
        // Ends the pen and antialiasing set above, so that the base row paints with the painter it
        // was given.
        painter.restore();
        paintTile(painter, this);
        KivoListRow::paintContent(painter);
    }

    // The check mark in the brand colour, dark enough to read on the tinted row; nothing on the others.
    void paintTrailing(QPainter& painter, const QRectF& box) override {
        if (!m_selected) {
            return;
        }
        const KivoPalette& palette = design::palette();
        // The tinted row as one opaque colour: 12 % of the accent over the elevated surface. The
        // contrast has to be measured against what the eye sees behind the mark, not against a
        // translucent tint.
        const QColor behind = colors::lerp(palette.surfaceElevated, palette.primary, kSelectedTint);
        const QRectF mark(box.center().x() - 12, box.center().y() - 12, 24, 24);
        app_icons::paint(painter, mark, u"check_circle",
                         page_text::readable(palette.primaryText, behind, 3.0));
    }

private:
    // Shared by the row's fill and the check mark's contrast colour, so the two stay in step when
    // the tint changes.
    static constexpr double kSelectedTint = 0.12;
    bool m_selected;
};

}  // namespace

// The row shows the hint while there is no value, but the accessible description stays empty then,
// so the hint is not read out as a choice. The base row gets no icon, because paintContent draws
// the glyph itself in another colour.
GlassSelectField::GlassSelectField(const QString& label, const QString& icon, const QString& value,
                                   const QString& hint, QWidget* parent)
    : KivoListRow(value.isEmpty() ? hint : value, {}, {}, parent),
      m_glyph(help_composer_pickers::glyphFor(icon)) {
    setAccessibleName(label);
    setAccessibleDescription(value);
    setToolTip(hint);
    setFadedWhenDisabled(true);
}

void GlassSelectField::paintContent(QPainter& painter) {
    // Disabled, the whole field (tile, icon, text and arrow in their own colours) at half opacity.
    painter.save();
    if (!isEnabled()) {
        // Multiplied into the opacity already set, so a painter at 0.8 goes to 0.4. It lasts until
        // the restore below and covers only the tile and the icon drawn here.
        painter.setOpacity(painter.opacity() * 0.5);
    }
    paintTile(painter, this);
    // The icon in the accent, held at 3:1 on its tile (the row's own leading icon is muted).
    const KivoPalette& palette = design::palette();
    const QRectF tile = iconTile(this);
    // The 0.14 repeats the tint in paintTile. If one changes, the other must follow, or the icon's
    // contrast is measured against the wrong colour.
    const QColor behind = colors::lerp(palette.surfaceCard, palette.primary, 0.14);
    app_icons::paint(painter, tile.adjusted(5, 5, -5, -5), m_glyph, page_text::readable(palette.primary, behind, 3.0));
    painter.restore();
    KivoListRow::paintContent(painter);
}

void GlassSelectField::paintTrailing(QPainter& painter, const QRectF& box) {
    const QRectF arrow(box.center().x() - 12, box.center().y() - 12, 24, 24);
    app_icons::paint(painter, arrow, u"keyboard_arrow_down", design::palette().textSecondary);
}

AddDetailsButton::AddDetailsButton(double scale, QWidget* parent)
    : TapControl(parent),
      m_scale(scale),
      m_label(help_desk_kit::text(QStringLiteral("Add details / write your own"))) {
    setObjectName(QStringLiteral("help_composer_add_details"));
    setAccessibleName(m_label);
    // The same radius as the outline in paintContent, so the ring follows the button's corners.
    setFocusRingRadius(16 * scale);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The 80 covers the padding, icon and gap of paintContent (16 + 20 + 10 + 16 = 62) with 18 to
// spare, so the label is not shortened at this width. At scale 1, text 20 high gives the minimum
// of 48, and text 30 high gives 54.
QSize AddDetailsButton::sizeHint() const {
    const QFontMetrics metrics(design::font(page_text::style(page_text::Role::strong)));
    return {static_cast<int>(metrics.horizontalAdvance(m_label) + 80 * m_scale),
            static_cast<int>(std::lround(std::max(48.0 * m_scale, metrics.height() + 24 * m_scale)))};
}

void AddDetailsButton::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = 16 * m_scale;
    painter.setPen(QPen(colors::withOpacity(palette.primary, 0.7), 1.2));
    painter.setBrush(colors::withOpacity(palette.primary, 0.06));
    // Inset by half the 1.2 pen, which keeps the whole outline inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), radius, radius);
    const QColor behind = colors::lerp(palette.surface, palette.primary, 0.06);
    const QColor ink = page_text::readable(palette.primary, behind);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double icon = 20 * m_scale;
    const double pad = 16 * m_scale;
    const QRectF iconBox(rtl ? width() - pad - icon : pad, (height() - icon) / 2, icon, icon);
    // The icon asks for a contrast of 3:1, while the label's colour above takes the helper's
    // default.
    app_icons::paint(painter, iconBox, u"edit_note", page_text::readable(palette.primary, behind, 3.0));
    const QFont font = design::font(page_text::style(page_text::Role::strong));
    painter.setFont(font);
    painter.setPen(ink);
    const double start = pad + icon + 10 * m_scale;
    // At scale 1 and 300 wide, the icon covers 16 to 36 and the text 46 to 284; right to left, the
    // icon covers 264 to 284 and the text 16 to 254. A button narrower than its padding gets a
    // text width of 0 instead of a negative one.
    const QRectF textBox(rtl ? pad : start, 0, std::max(0.0, width() - start - pad), height());
    painter.drawText(
        textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft),
        QFontMetrics(font).elidedText(m_label, Qt::ElideRight, static_cast<int>(textBox.width())));
}

namespace help_composer_pickers {

QString glyphFor(const QString& icon) {
    // An icon name the icon set does not have becomes the question mark glyph, so a row or field
    // with an unknown name still shows an icon.
    return app_icons::has(icon) ? icon : QStringLiteral("help_outline");
}

// The picker comes by value, so the caller's copy may go while the sheet is open. The context is
// used only to open the sheet, before the wait, and is not touched after it.
QCoro::Task<std::optional<QString>> showGlassPicker(QWidget* context, ZeltoHelpComposerState::Picker picker,
                                                    double scale) {
    BottomSheetOptions options;
    options.isScrollControlled = true;
    options.showDragHandle = true;
    options.maxWidth = 560;
    SheetShape shape;
    const double corner = 28 * scale;
    shape.radius.radii = CornerRadii{corner, corner, 0, 0};
    options.shape = shape;
    const int gap = static_cast<int>(std::lround(8 * scale));
    QFuture<QVariant> closed = showZeltoLiquidBottomSheet(
        context,
        [picker, gap](ZeltoBottomSheet* sheet) -> QWidget* {
            QPointer<ZeltoBottomSheet> owner(sheet);
            auto* body = new QWidget();
            body->setObjectName(QStringLiteral("glass_picker"));
            body->setAccessibleName(picker.title);
            auto* column = new QVBoxLayout(body);
            column->setContentsMargins(20, 4, 20, 20);
            column->setSpacing(gap);
            QLabel* title =
                page_text::named(page_text::label(picker.title, page_text::Role::title, body, true),
                                 QStringLiteral("glass_picker_title"));
            column->addWidget(title);
            column->addSpacing(4);
            for (const ZeltoHelpComposerState::PickerOption& option : picker.options) {
                auto* row = new GlassPickerRow(option, body);
                row->setObjectName(QStringLiteral("glass_picker_option"));
                // A copy for the tap handler, which runs long after the loop and must not hold a
                // reference to the option.
                const QString value = option.value;
                QObject::connect(row, &TapControl::tapped, row, [owner, value] {
                    if (owner) {
                        owner->close(value);
                    }
                });
                column->addWidget(row);
            }
            return new ZeltoSheetScroll(sheet, body);
        },
        options);
    const QVariant chosen = co_await std::move(closed);
    // An invalid variant means the sheet closed without a choice, and the caller gets nullopt. A
    // chosen option whose value is an empty string is still valid and comes back as an empty
    // string, so callers should test the optional and not the text.
    if (!chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return chosen.toString();
}

}  // namespace help_composer_pickers
