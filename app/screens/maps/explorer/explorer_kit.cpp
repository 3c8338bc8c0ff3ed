// The details sheet's and the explorer's blocks.
#include "screens/maps/explorer/explorer_kit.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/status_pill.h"
#include "screens/maps/filters/filter_controls.h"
#include "services/maps/explorer_formats.h"
#include "services/maps/explorer_tab_texts.h"
#include "ui/app_theme/type_scale.h"
#include "ui/app_theme/app_theme.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <QGridLayout>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The column goes into the row with stretch 1, so the texts take the width that fixed items leave
// free. Items land in call order: a leading icon has to be added before this call and a trailing
// button after it. The row owns the returned layout.
QVBoxLayout* texts(QHBoxLayout* row) {
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    row->addLayout(column, 1);
    return column;
}

// Installs the row as the layout of `box`, so `box` must not have a layout yet. `horizontal` is
// used for both the left and right margin and `vertical` for top and bottom, which keeps the box
// the same when mirrored.
QHBoxLayout* rowOf(QWidget* box, int horizontal, int vertical) {
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(horizontal, vertical, horizontal, vertical);
    row->setSpacing(10);
    return row;
}

}  // namespace

namespace project_details {

// The sheet's texts are English in both languages: the title shows as given.
Section::Section(const QString& title, QWidget* parent) : SectionCard(title, {}, parent) {
    setSpacing(8);
}

// The way to build a tile from data that may be missing: a value that is empty or just spaces
// gives nullptr instead of a tile with a bare label. Callers must check the result before they add
// it to a layout.
InfoTile* InfoTile::make(Options options, QWidget* parent) {
    if (options.value.trimmed().isEmpty()) {
        return nullptr;
    }
    return new InfoTile(std::move(options), parent);
}

// `options.onTap` is moved out here, so the body has to test m_onTap and not the option. The other
// options are still intact when the body reads them.
InfoTile::InfoTile(Options options, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, parent), m_onTap(std::move(options.onTap)) {
    setRadius(14);
    const QString value = options.value.trimmed();
    const QString label = options.label;  // English in both languages, as the sheet's other texts
    setAccessibleName(label + QStringLiteral(": ") + value);
    QHBoxLayout* row = rowOf(this, 12, 8);
    if (!options.icon.isEmpty()) {
        row->addWidget(maps::filter_kit::icon(options.icon, this, 20), 0, Qt::AlignTop);
    }
    QVBoxLayout* column = texts(row);
    column->addWidget(page_text::label(label, page_text::Role::label, this));
    m_value = page_text::label(value, page_text::Role::strong, this, true);
    // Text selection by mouse and keyboard is opt-in, for values a user may want to copy.
    if (options.selectable) {
        m_value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    column->addWidget(m_value);
    if (options.trailing) {
        auto* button = new KivoIconButton(options.trailing->icon, options.trailing->tooltip, 36, 20, this);
        // `run` is copied into the lambda because `options` ends with the constructor while the
        // button lives on. An empty `run` is allowed and makes the tap do nothing.
        connect(button, &TapControl::tapped, this, [run = options.trailing->run] {
            if (run) {
                run();
            }
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    if (m_onTap) {
        setCursor(Qt::PointingHandCursor);
    }
}

// A tap counts on release of the left button while the pointer is still inside the tile, so
// pressing and then dragging out cancels it. The callback comes last, after the base class has
// handled the event, so nothing here touches the tile once it has run.
void InfoTile::mouseReleaseEvent(QMouseEvent* event) {
    ZeltoSurface::mouseReleaseEvent(event);
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
}

// Takes over `child`, which must not be null: it is reparented to the card, placed in the card's
// layout and destroyed with it. `inset` is the same margin on all four sides.
PrimaryCard::PrimaryCard(QWidget* child, int inset, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, parent) {
    setRadius(16);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    child->setParent(this);
    column->addWidget(child);
}

// No image is requested here. The size is not known yet, so the first resize event with a
// non-empty size creates the image widget.
CoverImage::CoverImage(QString address, double radius, QWidget* parent)
    : QWidget(parent), m_address(std::move(address)), m_radius(radius) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
}

// Rebuilds the inner image whenever the widget gets a new, non-empty size. An empty size is
// skipped because there is nothing to decode for, and an unchanged size is skipped so that a
// repeated event doesn't request the image again.
void CoverImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize size = event->size();
    if (size.isEmpty() || (m_image != nullptr && m_image->size() == size)) {
        return;
    }
    // The cache decodes at the shown width, so a new size asks for the image again.
    delete m_image;
    CachedImageWidget::Options options;
    options.height = size.height();
    options.width = size.width();
    options.fit = ImageFit::cover;
    options.radius = m_radius;
    m_image = new CachedImageWidget(m_address, options, this);
    m_image->move(0, 0);
    // The failure handling is wired up just when m_brokenLook is already set at this point, so it
    // has to be switched on before the widget gets its size. HeroGallery does so right after
    // constructing the image.
    if (m_brokenLook) {
        connect(m_image, &CachedImageWidget::stateChanged, this, [this](CachedImageWidget::State state) {
            // The old value is kept so that failedChanged goes out on a real change and not on
            // each state the image passes through. Hiding the failed image uncovers the box that
            // paintEvent draws on this widget.
            const bool was = m_failed;
            m_failed = state == CachedImageWidget::State::failed;
            if (m_image != nullptr) {
                m_image->setVisible(!m_failed);
            }
            update();
            if (was != m_failed) {
                Q_EMIT failedChanged();
            }
        });
        // The image may have failed while it was being constructed, before the connection above
        // existed, and that signal would be missed. The state is therefore checked once by hand,
        // and the early return keeps the failed image from being shown again below.
        if (m_image->state() == CachedImageWidget::State::failed) {
            const bool was = m_failed;
            m_failed = true;
            m_image->hide();
            update();
            if (!was) {
                Q_EMIT failedChanged();
            }
            return;
        }
    }
    m_image->show();
}

// Paints nothing unless the image has failed, since a working image covers this widget. The
// colours are read from the theme at each paint, with the plain surface colour as fallback for a
// theme that has no highest container colour.
void CoverImage::paintEvent(QPaintEvent*) {
    if (!m_failed) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& scheme = design::theme().scheme;
    const QColor fill = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    // The icon can be off while the box is still drawn: HeroGallery switches it off when a mark
    // above its shade shows the icon instead, which would otherwise appear twice.
    if (m_brokenIcon) {
        // Subtracting half of 40 centres the icon: in a widget 300 wide it runs from x = 130 to
        // 170.
        const QRectF icon(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40);
        app_icons::paint(painter, icon, QStringLiteral("broken_image"), colors::withOpacity(scheme.onSurface, 0.5));
    }
}

// Returns a box even for an empty list, so a caller that wants no empty row has to check first, as
// UnitCard does. An empty icon name is passed on as it is for a chip with text alone.
QWidget* chipRow(const QList<QPair<QString, QString>>& iconAndText, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* flow = new maps::ChipFlowLayout(box, 6);
    for (const auto& [icon, text] : iconAndText) {
        auto* chip = new StatusPill(text, PillTone::neutral, icon, box);
        chip->setAsWritten(true);
        flow->addWidget(chip);
    }
    return box;
}

namespace {
// Shared by sizeHint and paintEvent so that the measured text and the painted text use the same
// font. The label uses weight 500 and the value weight 800.
QFont summaryFont(int weight) {
    return design::font(design::theme().text.labelMedium.withSize(12).withWeight(weight));
}
}  // namespace

// The size policy is fixed in both directions because paintEvent places everything by sizeHint's
// widths and neither wraps nor shortens the text.
SummaryPill::SummaryPill(QString icon, QString label, QString value, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_label(std::move(label)), m_value(std::move(value)) {
    setAccessibleName(m_label + QStringLiteral(": ") + m_value);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SummaryPill::sizeHint() const {
    const QFontMetrics plain(summaryFont(500));
    const QFontMetrics heavy(summaryFont(800));
    // From the leading edge: 10 margin, 14 icon, 6 gap, label, value, 12 margin. With a label 40
    // wide and a value 30 wide that gives 112. paintEvent repeats these numbers, so a change here
    // must be made there too.
    const int width = 10 + 14 + 6 + plain.horizontalAdvance(m_label + QStringLiteral(": ")) + heavy.horizontalAdvance(m_value) + 12;
    return {width, std::max(plain.height(), heavy.height()) + 10};
}

void SummaryPill::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const ColorScheme& scheme = design::theme().scheme;
    const QColor fill = colors::withOpacity(scheme.onSurface, 0.06);
    // The half-pixel inset keeps the 1-pixel outline, which is centred on its path, inside the
    // widget instead of being cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colors::withOpacity(scheme.onSurface, 0.14), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Right to left, the positions are counted back from the right edge. At width 112 with a label
    // of 40 and a value of 30, the icon starts at 88, the label at 42 and the value at 12, which
    // leaves the same 12 margin at the far end.
    const double iconX = rtl ? width() - 10 - 14 : 10;
    app_icons::paint(painter, QRectF(iconX, (height() - 14) / 2.0, 14, 14), m_icon, palette.textSecondary);
    const QString lead = m_label + QStringLiteral(": ");
    const QFont plainFont = summaryFont(500);
    const QFont heavyFont = summaryFont(800);
    const double leadWidth = QFontMetricsF(plainFont).horizontalAdvance(lead);
    const double valueWidth = QFontMetricsF(heavyFont).horizontalAdvance(m_value);
    const double start = rtl ? iconX - 6 - leadWidth : iconX + 14 + 6;
    painter.setPen(palette.textPrimary);
    painter.setFont(plainFont);
    painter.drawText(QRectF(start, 0, leadWidth, height()), Qt::AlignVCenter | Qt::TextSingleLine, lead);
    painter.setFont(heavyFont);
    const double valueX = rtl ? start - valueWidth : start + leadWidth;
    // The extra pixel gives the last glyph room when the measured width is fractional.
    painter.drawText(QRectF(valueX, 0, valueWidth + 1, height()), Qt::AlignVCenter | Qt::TextSingleLine, m_value);
}

// Builds the card from the parts that have content: empty details, identity or contact add no row,
// and the chip row appears when there is a price or an identity. A price that is set is shown as
// given, even if its text is empty.
UnitCard::UnitCard(const QString& title, const QString& details, const std::optional<QString>& price, const QString& identity,
                   const QString& contact, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, parent) {
    setObjectName(QStringLiteral("details_unit_card"));
    setRadius(14);
    setAccessibleName(title);
    QHBoxLayout* row = rowOf(this, 12, 10);
    auto* square = new ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::raised, this);
    square->setRadius(10);
    square->setFixedSize(40, 40);
    auto* squareRow = new QVBoxLayout(square);
    squareRow->setContentsMargins(0, 0, 0, 0);
    squareRow->addWidget(maps::filter_kit::icon(QStringLiteral("home"), square, 20), 0, Qt::AlignCenter);
    row->addWidget(square, 0, Qt::AlignTop);
    QVBoxLayout* column = texts(row);
    column->setSpacing(4);
    const auto titleFont = [] { return design::font(design::theme().text.titleSmall.withWeight(800)); };
    m_title = new ClampedText(title, titleFont(), design::palette().textPrimary, 1, this);
    m_title->setObjectName(QStringLiteral("details_unit_title"));
    // The title receives a fixed colour when built, so it has to be recoloured when the design
    // changes. With m_title as the context object, Qt drops the connection when the title is
    // destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, [text = m_title] {
        text->setColour(design::palette().textPrimary);
    });
    column->addWidget(m_title);
    if (!details.isEmpty()) {
        column->addWidget(page_text::label(details, page_text::Role::caption, this, true));
    }
    QList<QPair<QString, QString>> chips;
    if (price) {
        chips.append({QStringLiteral("payments"), *price});
    }
    if (!identity.isEmpty()) {
        chips.append({QString(), identity});
    }
    if (!chips.isEmpty()) {
        QWidget* chipBox = chipRow(chips, this);
        // The pills are collected from the finished box because chipRow returns the container
        // alone. The widgets still belong to that box.
        m_chips = chipBox->findChildren<StatusPill*>();
        column->addWidget(chipBox);
    }
    if (!contact.isEmpty()) {
        column->addWidget(page_text::label(contact, page_text::Role::small, this, true));
    }
}

}  // namespace project_details

namespace project_explorer_page {

// Unlike InfoTile::make, this builds the tile for any value, so a caller has to leave out empty
// ones itself. With a callback, the arrow button and the tile's own surface both run it; without
// one there is no button and no hand cursor.
CompactInfoTile::CompactInfoTile(const QString& icon, const QString& label, const QString& value,
                                 std::function<void()> onTap, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::denseContent, ZeltoSurfaceLevel::inset, parent), m_onTap(std::move(onTap)) {
    setRadius(14);
    setAccessibleName(label + QStringLiteral(": ") + value);
    QHBoxLayout* row = rowOf(this, 12, 9);
    auto* glyph = new QLabel(this);
    glyph->setTextFormat(Qt::PlainText);
    glyph->setPixmap(app_icons::icon(icon, design::palette().primaryText, 20).pixmap(20, 20));
    glyph->setFixedSize(20, 20);
    row->addWidget(glyph, 0, Qt::AlignTop);
    QVBoxLayout* column = texts(row);
    column->addWidget(page_text::label(label, page_text::Role::label, this));
    column->addWidget(page_text::label(value, page_text::Role::strong, this, true));
    if (m_onTap) {
        auto* open = new KivoIconButton(QStringLiteral("north_east"), label, 32, 18, this);
        // The lambda can use `this` without a guard because the button is a child of the tile and
        // the connection ends with the tile.
        connect(open, &TapControl::tapped, this, [this] { m_onTap(); });
        row->addWidget(open, 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
    }
}

void CompactInfoTile::mouseReleaseEvent(QMouseEvent* event) {
    ZeltoSurface::mouseReleaseEvent(event);
    if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onTap();
    }
}

// The value may take two lines before it is clamped, while the label beside the icon takes the
// rest of the head row.
MetricTile::MetricTile(const QString& label, const QString& value, const QString& icon, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent) {
    setRadius(18);
    setAccessibleName(label + QStringLiteral(": ") + value);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    auto* head = new QHBoxLayout();
    head->setSpacing(6);
    head->addWidget(maps::filter_kit::icon(icon, this, 18));
    head->addWidget(page_text::label(label, page_text::Role::label, this), 1);
    column->addLayout(head);
    column->addWidget(page_text::clamped(value, page_text::Role::strong, 2, this));
}

namespace {
constexpr int kMiniTagMaxWidth = 180;
}  // namespace

// Of the 180 maximum, the margins take 20, the icon 16 and the gap 6, which leaves about 138 for
// the text on its single line.
MiniGlassTag::MiniGlassTag(const QString& icon, const QString& text, QWidget* parent)
    : ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::raised, parent) {
    setRadius(14);
    setAccessibleName(text);
    // As wide as its text asks, at most 180 (a longer text is cut with an ellipsis).
    setMaximumWidth(kMiniTagMaxWidth);
    QHBoxLayout* row = rowOf(this, 10, 5);
    row->setSpacing(6);
    row->addWidget(maps::filter_kit::icon(icon, this, 16));
    row->addWidget(page_text::clamped(text, page_text::Role::strong, 1, this), 1);
}

// The chip itself handles taps, focus and accessibility, and the MiniGlassTag inside it supplies
// the looks. An empty callback is accepted and makes the tap do nothing.
ActionChip::ActionChip(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 0.96) {
    setAccessibleName(label);
    setFocusRingRadius(16);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // Room around the tag for the focus ring.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tag = new MiniGlassTag(icon, label, this);
    // Without this the tag, which covers nearly the whole chip, would receive the mouse events in
    // place of the chip.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    // MiniGlassTag names itself after its text in its constructor. The name is cleared afterwards
    // so that the label is not announced for both the chip and the tag.
    tag->setAccessibleName(QString());
    layout->addWidget(tag);
    connect(this, &TapControl::tapped, this, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
}

void ActionChip::paintContent(QPainter& painter) {
    (void)painter;  // the tag draws the chip
}

// The tone and the label are both derived from the raw status. A status that falls under Other
// keeps the neutral tone. The text is translated first and then upper-cased, since the translation
// is looked up by the label as statusLabel spells it.
QWidget* statusPill(const QString& status, QWidget* parent) {
    PillTone tone = PillTone::neutral;
    switch (statusTone(status)) {
        case ExplorerStatusTone::Available: tone = PillTone::success; break;
        case ExplorerStatusTone::SoldOut: tone = PillTone::danger; break;
        case ExplorerStatusTone::Launch: tone = PillTone::info; break;
        case ExplorerStatusTone::Other: break;
    }
    auto* pill = new StatusPill(DesignContext::instance().copy(statusLabel(status)).toUpper(), tone, {}, parent);
    pill->setObjectName(QStringLiteral("explorer_status"));
    // The status colour at 18 % inside an outline at 55 %.
    pill->setTint(0.18, 0.55);
    pill->setAsWritten(true);
    return pill;
}

// ---- HeroGallery ----

namespace {

class GalleryPlaceholder final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = design::theme().scheme;
        painter.fillRect(rect(), scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface);
        const QRectF icon(width() / 2.0 - 32, height() / 2.0 - 32, 64, 64);
        app_icons::paint(painter, icon, QStringLiteral("apartment"), colors::withOpacity(scheme.onSurface, 0.5));
    }
};

// A failed image's broken-image icon drawn above the gallery's shade, in the on-surface colour at 50 %
// held at 3:1 on the box as the shade leaves it under the icon.
class BrokenMark final : public QWidget {
public:
    // `veilAt` gives the shade's opacity at a height y, and an empty function means no shade. The
    // mark ignores the mouse because it lies over the whole picture.
    BrokenMark(std::function<double(double y)> veilAt, QWidget* parent) : QWidget(parent), m_veilAt(std::move(veilAt)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ColorScheme& scheme = design::theme().scheme;
        const QColor fill = scheme.surfaceContainerHighest.isValid() ? scheme.surfaceContainerHighest : scheme.surface;
        // The shade is sampled at half height, where the icon is centred, and clamped to 0 to 1
        // before use as an opacity. A veil of 0.4, for example, puts 40 % black over the fill, and
        // the icon's contrast is then measured against that result.
        const double veil = m_veilAt ? std::clamp(m_veilAt(height() / 2.0), 0.0, 1.0) : 0.0;
        const QColor under = text_contrast::over(colors::withOpacity(QColor(Qt::black), veil), fill);
        const QColor ink = text_contrast::atLeast(text_contrast::over(colors::withOpacity(scheme.onSurface, 0.5), under),
                                                  {under}, 3.0);
        const QRectF icon(width() / 2.0 - 20, height() / 2.0 - 20, 40, 40);
        app_icons::paint(painter, icon, QStringLiteral("broken_image"), ink);
    }

private:
    std::function<double(double y)> m_veilAt;
};

}  // namespace

// Picture, shade layers, broken mark and control bar all share grid cell (0, 0), so what is
// visible depends on their stacking order and not on the layout. Without images the constructor
// stops after the placeholder, and showPage, refresh and addUnderlay check for the missing parts.
HeroGallery::HeroGallery(QStringList images, QWidget* parent) : QWidget(parent), m_images(std::move(images)) {
    setObjectName(QStringLiteral("hero_gallery"));
    setMinimumHeight(220);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    if (m_images.isEmpty()) {
        // The theme's highest surface colour with a large apartment icon, half transparent, in the middle.
        auto* placeholder = new GalleryPlaceholder(this);
        placeholder->setObjectName(QStringLiteral("hero_gallery_placeholder"));
        placeholder->setAccessibleName(DesignContext::instance().copy(QStringLiteral("No images available.")));
        grid->addWidget(placeholder, 0, 0);
        m_picture = placeholder;
        return;
    }
    m_image = new project_details::CoverImage(m_images.front(), 0, this);
    m_picture = m_image;
    m_image->setBrokenLook(true);
    grid->addWidget(m_image, 0, 0);
    // The controls ride over the image at its bottom edge.
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    // Each control stands on its own overlay glass, readable over any image.
    const auto onGlass = [bar](const char* icon, const char* name) {
        auto* glass = new ZeltoSurface(ZeltoSurfaceRole::overlay, ZeltoSurfaceLevel::raised, bar);
        glass->setRadius(18);
        auto* inside = new QHBoxLayout(glass);
        inside->setContentsMargins(0, 0, 0, 0);
        auto* button = new KivoIconButton(QString::fromLatin1(icon), DesignContext::instance().copy(QString::fromLatin1(name)), 36, 22, glass);
        inside->addWidget(button);
        return std::pair{glass, button};
    };
    // The arrows point the way the pages go, mirrored right to left.
    const bool mirrored = layoutDirection() == Qt::RightToLeft;
    const auto [previousGlass, previous] = onGlass(mirrored ? "chevron_right" : "chevron_left", "Previous image");
    const auto [nextGlass, next] = onGlass(mirrored ? "chevron_left" : "chevron_right", "Next image");
    // The index may run past either end here; showPage wraps it.
    connect(previous, &TapControl::tapped, this, [this] { showPage(m_current - 1); });
    connect(next, &TapControl::tapped, this, [this] { showPage(m_current + 1); });
    auto* counterBox = new QWidget;
    auto* inside = new QHBoxLayout(counterBox);
    inside->setContentsMargins(0, 0, 0, 0);
    TextStyle heavy = page_text::style(page_text::Role::strong);
    heavy.weight = 900;
    m_counter = page_text::named(page_text::label({}, heavy, counterBox), QStringLiteral("gallery_counter"));
    inside->addWidget(m_counter);
    ZeltoSurface* panel = glass_panel::glassPanelV4(counterBox, {.borderRadius = 12, .padding = QMargins(10, 4, 10, 4)}, bar);
    row->addWidget(previousGlass);
    row->addStretch(1);
    row->addWidget(panel);
    row->addWidget(nextGlass);
    // With a single image there is nothing to page through, so both arrows are hidden and the
    // counter stays.
    previousGlass->setVisible(m_images.size() > 1);
    nextGlass->setVisible(m_images.size() > 1);
    grid->addWidget(bar, 0, 0, Qt::AlignBottom);
    bar->raise();
    m_bar = bar;
    refresh();
}

// Places `layer` over the picture and under the controls, and takes ownership of it. A later layer
// goes directly beneath the bar and so above earlier ones. The cast holds because the constructor
// installs a QGridLayout with or without images.
void HeroGallery::addUnderlay(QWidget* layer, std::function<double(double y)> veilAt) {
    layer->setParent(this);
    layer->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(layer, 0, 0);
    if (m_bar != nullptr) {
        layer->stackUnder(m_bar);
    } else {
        layer->raise();
    }
    // The broken mark is created once, by the first call that brings a `veilAt` while there is an
    // image; a `veilAt` from a later call is not used. A mark that already exists is moved back
    // directly under the bar, as the new layer has just been stacked above it.
    if (veilAt && m_image != nullptr && m_brokenMark == nullptr) {
        m_veilAt = std::move(veilAt);
        m_brokenMark = new BrokenMark(m_veilAt, this);
        grid->addWidget(m_brokenMark, 0, 0);
        m_brokenMark->stackUnder(m_bar);
        watchImage();
    } else if (m_brokenMark != nullptr) {
        m_brokenMark->stackUnder(m_bar);
    }
}

// Ties the broken mark to the current image, so it has to run again each time refresh replaces the
// image. The visibility is set once straight away because the image may have failed already, and
// then follows failedChanged.
void HeroGallery::watchImage() {
    if (m_brokenMark == nullptr || m_image == nullptr) {
        return;
    }
    m_image->setBrokenIcon(false);
    m_brokenMark->setVisible(m_image->failed());
    connect(m_image, &project_details::CoverImage::failedChanged, m_brokenMark, [this] {
        if (m_image != nullptr && m_brokenMark != nullptr) {
            m_brokenMark->setVisible(m_image->failed());
        }
    });
}

void HeroGallery::showPage(int index) {
    if (m_images.isEmpty()) {
        return;
    }
    const int count = static_cast<int>(m_images.size());
    // The added count is needed because % keeps the sign in C++. With 5 images, -1 gives -1 + 5 =
    // 4, the last page, and 5 gives 0, the first, so m_current stays within the list.
    m_current = (index % count + count) % count;
    refresh();
}

QString HeroGallery::counterText() const {
    return galleryCounter(m_current, m_images.size());
}

// Brings the counter and the picture in line with m_current. The address is compared first, so the
// constructor's call, or paging between two equal addresses, keeps the image already there.
void HeroGallery::refresh() {
    if (m_counter == nullptr) {
        return;
    }
    page_text::setText(m_counter, counterText());
    if (m_image->address() != m_images.at(m_current)) {
        // Only the page on screen is built.
        auto* grid = static_cast<QGridLayout*>(layout());
        auto* image = new project_details::CoverImage(m_images.at(m_current), 0, this);
        image->setBrokenLook(true);
        grid->replaceWidget(m_image, image);
        // Deletion is deferred to the event loop, so the old image outlives this call. m_image
        // must point to the new image before watchImage runs, as that connects to whatever m_image
        // holds.
        m_image->deleteLater();
        m_image = image;
        m_picture = image;
        // A new child starts on top of its siblings, so without this the image would cover the
        // shade layers, the mark and the control bar.
        image->lower();
        watchImage();
    }
}

// ---- ExpandableDescription ----

namespace {
constexpr int kDescriptionFadeMs = 180;
}  // namespace

// The text is laid out in two widgets, one limited to 5 lines and one with 0 for the full text,
// and expanding swaps which is visible. The toggle is created just for texts that
// descriptionHasToggle accepts, so m_toggle can stay null.
ExpandableDescription::ExpandableDescription(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {
    setObjectName(QStringLiteral("expandable_description"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    TextStyle style = page_text::style(page_text::Role::body);
    style.height = 1.45;
    m_short = new ClampedText(m_text, style, page_text::color(page_text::Role::body), 5, this);
    m_full = new ClampedText(m_text, style, page_text::color(page_text::Role::body), 0, this);
    m_full->hide();
    column->addWidget(m_short);
    column->addWidget(m_full);
    if (descriptionHasToggle(m_text)) {
        m_toggle = new KivoTextButton(DesignContext::instance().copy(QStringLiteral("See more")), this);
        m_toggle->setIcon(QStringLiteral("keyboard_arrow_down"));
        m_toggle->setMinimumHeight(36);
        connect(m_toggle, &TapControl::tapped, this, [this] { setExpanded(!m_expanded); });
        column->addWidget(m_toggle, 0, Qt::AlignLeading);
    }
}

// Asking for the state already shown returns early, so the fade doesn't start over. Otherwise the
// two texts swap visibility, the toggle gets its new label and arrow, and the newly visible text
// fades in.
void ExpandableDescription::setExpanded(bool expanded) {
    if (expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    m_short->setVisible(!expanded);
    m_full->setVisible(expanded);
    if (m_toggle != nullptr) {
        m_toggle->setLabel(DesignContext::instance().copy(expanded ? QStringLiteral("See less") : QStringLiteral("See more")));
        m_toggle->setIcon(expanded ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    }
    // The text shown now fades in over 180 ms.
    ClampedText* shown = expanded ? m_full : m_short;
    auto* effect = new QGraphicsOpacityEffect(shown);
    effect->setOpacity(0.0);
    // The widget takes ownership of the effect and deletes the one it had before, which can be
    // left over from a fade that was cut short.
    shown->setGraphicsEffect(effect);
    if (m_fade == nullptr) {
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(kDescriptionFadeMs);
        m_fade->setStartValue(0.0);
        m_fade->setEndValue(1.0);
    }
    m_fade->stop();
    // The animation is reused, so the previous run's handlers are removed first; otherwise each
    // toggle would add another pair. Stopping it early does not emit finished, so the old cleanup
    // doesn't run either.
    m_fade->disconnect(this);
    // Guarded pointers, because the effect is deleted when the widget gets another one and the
    // text may be gone before the animation ends. The handlers then find null and do nothing.
    QPointer<QGraphicsOpacityEffect> fading(effect);
    QPointer<ClampedText> target(shown);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [fading](const QVariant& value) {
        if (fading) {
            fading->setOpacity(value.toDouble());
        }
    });
    connect(m_fade, &QVariantAnimation::finished, this, [target, fading] {
        // Done: the text is painted without the effect again.
        if (target && fading && target->graphicsEffect() == fading) {
            target->setGraphicsEffect(nullptr);
        }
    });
    m_fade->start();
}

}  // namespace project_explorer_page
