// Small content blocks: stars, dashed rule, selection mark, settings section, "View all", empty and error.
#include "kivo/content/content_blocks.h"

#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "kivo/surfaces/feature_blocks.h"
#include "locale/text_direction.h"
#include "locale/ui_copy.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

// Paints small marks and rules, and assembles headings, rows and badges into ready-made blocks.
// The choice of stars and the dash layout are plain functions of a number, so the paint handlers
// only walk through their results and mirror positions for right-to-left layouts. Star colours are
// read from the theme on each paint, whereas texts and accessible names are fetched when a widget
// is built or, for the selection mark, set. The composed blocks put their parts into Qt layouts,
// which makes those parts children of the block.
QString galleryFileTypeName(GalleryFileTypes type) {
    switch (type) {
        case GalleryFileTypes::CANCEL:
            return QStringLiteral("GalleryFileTypes.CANCEL");
        case GalleryFileTypes::CAMERA:
            return QStringLiteral("GalleryFileTypes.CAMERA");
        case GalleryFileTypes::GALLERY:
            return QStringLiteral("GalleryFileTypes.GALLERY");
    }
    // Reached only by a value cast from outside the enumerators. Leaving out a default case lets
    // the compiler warn when a new enumerator is not handled.
    return {};
}

// ---- DisabledRatingBarWidget -----------------------------------------------------------------------

namespace rating_bar {

Star star(int position, double rating) {
    // Any fraction counts as a half star: 3.1 and 3.9 both give three full, one half and one
    // empty. A rating of 4 gives four full and one empty, since 4 - 1 < 3 is false for position 3.
    if (rating <= position) {
        return Star::empty;
    }
    if (rating - 1 < position && position < rating) {
        return Star::half;
    }
    return Star::full;
}

QColor starColor(double rating) {
    // Converting NaN or infinity to an integer is undefined, so such ratings count as 0 and get
    // the default colour. Truncation puts 3.9 with 3, while 2.9 and 6 fall to the default.
    const long whole = std::isfinite(rating) ? long(std::trunc(rating)) : 0;
    if (whole == 3) {
        return colors::argb(0xFFFF6200);
    }
    if (whole == 4 || whole == 5) {
        return colors::argb(0xFF73CB92);
    }
    return colors::argb(0xFFF5C609);
}

}  // namespace rating_bar

DisabledRatingBarWidget::DisabledRatingBarWidget(double rating, QWidget* parent)
    : QWidget(parent), m_rating(rating) {
    setFixedSize(5 * 18, 18);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    accessibility::setRole(this, QAccessible::StaticText);
    // Three significant digits without trailing zeros: 4 reads as "4" and 4.333 as "4.33".
    const QString value = QString::number(rating, 'g', 3);
    setAccessibleName(ui_copy::formatZeltoUiCopy(DesignContext::instance().copy(QStringLiteral("Rating {value} of 5")),
                                                 {{QStringLiteral("value"), value}}));
}

void DisabledRatingBarWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Stars are read as the rating: 3:1 on the page and on a card, in either theme.
    const KivoPalette& palette = design::palette();
    // Worked out on every paint rather than stored, so a repaint is enough to follow a theme
    // change.
    const QColor page = design::theme().qPalette().color(QPalette::Window);
    const QColor filled =
        text_contrast::atLeast(rating_bar::starColor(m_rating), {page, palette.surfaceCard}, text_contrast::kLargeText + 0.2);
    const QColor grey =
        text_contrast::atLeast(colors::argb(0xFF9E9E9E), {page, palette.surfaceCard}, text_contrast::kLargeText + 0.2);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 5; ++i) {
        // In the 90-wide widget star 0 starts at x = 0 left-to-right and at 72 right-to-left,
        // where star 4 ends up at 0.
        const QRectF box(rtl ? width() - (i + 1) * 18.0 : i * 18.0, 0, 18, 18);
        switch (rating_bar::star(i, m_rating)) {
            case rating_bar::Star::empty:
                app_icons::paint(painter, box, u"star_border", grey);
                break;
            case rating_bar::Star::half:
                if (rtl) {
                    // The filled half faces the start edge.
                    painter.save();
                    // Together the two transforms map x to twice the centre minus x, which mirrors
                    // the glyph within its own box. For a box from 18 to 36 the centre is 27, so
                    // 18 maps to 36 and 36 to 18. The save and restore around them keep the other
                    // stars unmirrored.
                    painter.translate(box.center().x() * 2, 0);
                    painter.scale(-1, 1);
                    app_icons::paint(painter, box, u"star_half", filled);
                    painter.restore();
                } else {
                    app_icons::paint(painter, box, u"star_half", filled);
                }
                break;
            case rating_bar::Star::full:
                app_icons::paint(painter, box, u"star", filled);
                break;
        }
    }
}

// ---- DottedLine ------------------------------------------------------------------------------------

namespace dotted_line {

Pattern pattern(double length) {
    // Written as a negation so that NaN is caught along with zero and negative lengths.
    if (!(length > 0)) {
        return {};
    }
    // One dash and one gap take 8 + 5 = 13. A length of 100 holds 7 pairs with 9 left over, enough
    // for an eighth dash, so it ends on a dash. A length of 95 leaves only 4, giving 7 dashes, 7
    // gaps and a blank end.
    const int n = int(std::floor(length / 13.0));
    const double rest = length - 13.0 * n;
    const bool lastDash = rest >= 8.0;
    return {n + (lastDash ? 1 : 0), n, lastDash};
}

}  // namespace dotted_line

DottedLine::DottedLine(const QColor& dashColor, QWidget* parent) : QWidget(parent), m_color(dashColor) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    accessibility::setRole(this, QAccessible::Separator);
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Divider")));
}

void DottedLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Recomputed from the current width on each paint, so a resize needs no stored pattern to be
    // updated.
    const dotted_line::Pattern p = dotted_line::pattern(width());
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < p.dashes; ++i) {
        const double start = 13.0 * i;
        // Right-to-left, the dashes are counted from the right edge: at width 100 the first starts
        // at 92, and any blank remainder falls on the left.
        painter.fillRect(QRectF(rtl ? width() - start - 8 : start, 0, 8, 1), m_color);
    }
}

// ---- SelectedItemWidget ----------------------------------------------------------------------------

SelectedItemWidget::SelectedItemWidget(bool selected, QWidget* parent)
    : QWidget(parent), m_selected(selected) {
    setFixedSize(18, 18);
    accessibility::setRole(this, QAccessible::CheckBox);
    // Runs the setter although the member is already initialised, because the setter also gives
    // the mark its accessible name and checked state.
    setSelected(selected);
}

void SelectedItemWidget::setSelected(bool selected) {
    m_selected = selected;
    // The name is the same in both states; the checked state set next is what tells them apart.
    setAccessibleName(DesignContext::instance().copy(QStringLiteral("Selected")));
    accessibility::setChecked(this, true, selected);
    update();
}

QColor SelectedItemWidget::markerOrange() {
    return colors::argb(0xFFFF5A1F);
}

void SelectedItemWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The marker's own orange (white on it reaches 3.1:1, enough for an icon), white when not selected.
    const QColor orange = markerOrange();
    painter.setPen(QPen(orange, 1));
    painter.setBrush(m_selected ? orange : QColor(Qt::white));
    // The inset of half the pen width keeps the 1-wide border inside the 18×18 widget instead of
    // being cut at its edge.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (m_selected) {
        // The 12-point check drawn with a 2-point stroke: its core is full white, which the thin glyph
        // never reaches at this size (white on this orange is only just 3:1).
        painter.setPen(QPen(QColor(Qt::white), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // The points are in widget coordinates and rely on the fixed 18×18 size: a short stroke
        // down to (8, 12), then a longer one up to the right.
        const QPointF check[] = {{5.5, 9.5}, {8.0, 12.0}, {12.5, 6.5}};
        painter.drawPolyline(check, 3);
    }
}

// ---- SettingSectionCustom --------------------------------------------------------------------------

SettingSectionCustom::SettingSectionCustom(QWidget* heading, const QList<QWidget*>& rows, QWidget* parent)
    : QWidget(parent) {
    accessibility::setRole(this, QAccessible::Grouping);
    // The section is named after its heading once, during construction; a later change to the
    // heading's text does not reach it. Without a heading no name is set.
    if (auto* label = qobject_cast<QLabel*>(heading)) {
        setAccessibleName(label->text());
    } else if (heading != nullptr) {
        setAccessibleName(heading->accessibleName());
    }
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (heading != nullptr) {
        auto* box = new QWidget(content);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(16, 16, 16, 16);
        // Adding a widget to a layout reparents it to the box, so heading and rows belong to the
        // section from here on and are deleted with it. The caller must not delete or reuse them.
        boxLayout->addWidget(heading);
        column->addWidget(box);
    }
    // Rows keep the heading's inset from the panel's rim; the last one also from its bottom edge.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        auto* box = new QWidget(content);
        auto* boxLayout = new QVBoxLayout(box);
        // With a heading and two rows, the first row gets 6 above and below, and the last 6 above
        // and 16 below. Neighbouring rows are thus 12 apart. A single row without a heading gets
        // 16 on all sides.
        boxLayout->setContentsMargins(16, i == 0 && heading == nullptr ? 16 : 6, 16, i + 1 == rows.size() ? 16 : 6);
        boxLayout->addWidget(rows[i]);
        column->addWidget(box);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(glass_panel::glassPanel(content, {}, this));
}

// ---- ViewAllLabel ----------------------------------------------------------------------------------

ViewAllLabel::ViewAllLabel(const QString& label, int listLength, std::function<void()> onViewAll,
                           QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(label, this);
    // By default QLabel guesses whether a text is rich text; plain text makes a label containing
    // markup characters appear literally.
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    kivo_style::bindLabel(
        heading,
        [] {
            // Works on a copy, so the theme's own body style is unchanged; only size and weight
            // differ from it.
            TextStyle bold = design::theme().text.bodyMedium;
            bold.size = 14;
            bold.weight = 700;
            return bold;
        },
        [] { return design::theme().scheme.onSurface; });
    // The stretch gives the heading all spare width, which pushes the link to the end of the row.
    row->addWidget(heading, 1);
    const bool link = showsLink(listLength);
    m_link = new KivoTextButton(
        link ? DesignContext::instance().copy(QStringLiteral("View all"))
             : QString(),
        this);
    // Short lists get an empty, disabled button in the same place.
    m_link->setEnabled(link);
    // Calling an empty std::function throws, so it is connected only when it holds something. The
    // test has to precede the move, which may leave the original empty.
    if (link && onViewAll) {
        connect(m_link, &TapControl::tapped, this, std::move(onViewAll));
    }
    row->addWidget(m_link);
}

// ---- Empty and error blocks ------------------------------------------------------------------------

namespace {
// Shared by the empty and error blocks. It installs the block's layout, so it must run once per
// block. The centre alignment keeps the badge at its own size instead of stretching it over the
// block.
void buildStateBlock(QWidget* block, const QString& icon, const QString& name) {
    block->setFixedHeight(110);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZeltoFeedbackIcon(icon, name, block), 0, Qt::AlignCenter);
}
}  // namespace

EmptyStateWidget::EmptyStateWidget(QWidget* parent) : QWidget(parent) {
    buildStateBlock(
        this, QStringLiteral("inbox"),
        DesignContext::instance().copy(QStringLiteral("No items")));
}

ErrorStateWidget::ErrorStateWidget(QWidget* parent) : QWidget(parent) {
    // Differs from the empty block only in the icon and text it passes on, so both keep the same
    // height and placement.
    buildStateBlock(
        this, QStringLiteral("cloud_off"),
        DesignContext::instance().copy(QStringLiteral("Could not load")));
}
