/*
 * Builds the studio's visual parts, such as cards, tiles, buttons, usage bars and an adaptive
 * grid, from plain values and callbacks, without reading the studio's state. Tappable parts derive
 * from TapControl, draw themselves in paintContent() and report through its tapped signal. The
 * functions in ai_studio_views at the end assemble these classes into finished pieces for a parent
 * widget. Translated texts are chosen while a widget is built, so a change of language needs new
 * widgets, whereas the colours used in the paint methods that come from the theme are read again
 * at each paint.
 */
#include "screens/ai_studio/ai_studio_views.h"

#include "kivo/content/cached_image.h"
#include "kivo/controls/bottom_nav.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/status_pill.h"
#include "locale/ui_copy.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// The shared background of list rows, header buttons and the profile button. It fills the whole
// widget, so a radius of half the side gives a circle, as with 24 on the 48 px profile button.
void paintStudioCard(QPainter& painter, const QWidget* widget, double radius) {
    const DesignContext& context = DesignContext::instance();
    liquid_paint::paint(painter, widget, QRectF(widget->rect()),
                        {surface_rules::glassRoleFor(ZeltoSurfaceRole::overview), CornerRadii::all(radius),
                         context.theme().tokens.surface, context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
}

// The end of the reading direction's arrow.
QString studioForwardIcon() {
    return DesignContext::instance().isArabic() ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right");
}

// A square tile bordered in the accent with the icon in the theme's readable accent colour.
class StudioIconTile final : public QWidget {
public:
    // `accent` invalid: the theme's accent, read when painting.
    StudioIconTile(const QString& icon, int size, QWidget* parent, QColor accent = {})
        : QWidget(parent), m_icon(icon), m_accent(accent) {
        setFixedSize(size, size);
        // Clicks pass the tile by and reach the row it sits in.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Reading the theme's accent here rather than in the constructor lets a tile without its
        // own colour follow a theme change by a repaint alone.
        const QColor accent = m_accent.isValid() ? m_accent : page_text::color(page_text::Role::accent);
        QColor fill = accent;
        fill.setAlphaF(0.12F);
        QColor border = accent;
        border.setAlphaF(0.45F);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
        // widget and on whole pixels.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(box, width() * 0.28, height() * 0.28);
        // The icon's inset and the corners grow with the tile: at size 40 the corner radius is
        // 11.2 and the inset 10, which leaves a 19 px icon in the 39 px box.
        const double inset = width() * 0.25;
        // A tile's own accent is deepened where needed for its glyph to stand at 3:1 on the card.
        const KivoPalette& palette = design::palette();
        // The ink is tested on the tile's tint laid over both surface colours, because the
        // contrast has to hold on either of them. The theme's own accent is taken as it is.
        const QColor ink = m_accent.isValid() ? text_contrast::atLeast(accent, {text_contrast::over(fill, palette.surfaceCard),
                                                                               text_contrast::over(fill, palette.surface)}, 3.0)
                                              : accent;
        app_icons::paint(painter, box.adjusted(inset, inset, -inset, -inset), m_icon, ink);
    }

private:
    QString m_icon;
    QColor m_accent;
};

// A tappable row made of child widgets: the whole row runs the tap.
class StudioTapRow final : public TapControl {
public:
    StudioTapRow(double radius, QWidget* parent) : TapControl(parent, 0.98), m_radius(radius) {}

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        // Qt paints children after their parent, so the card lies beneath the icon and the texts.
        paintStudioCard(painter, this, m_radius);
    }

private:
    double m_radius;
};

// An outlined button: a rounded outline, the icon and the label.
class StudioOutlinedButton final : public TapControl {
public:
    StudioOutlinedButton(const QString& icon, const QString& label, QWidget* parent) : TapControl(parent) {
        setAccessibleName(label);
        setMinimumHeight(48);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 6, 14, 6);
        row->setSpacing(8);
        auto* glyph = new KivoIconButton(icon, QString(), 20, 18, this);
        // The forward arrow (an empty state's action) points along the reading direction.
        glyph->setIcon(icon, icon == QLatin1String("arrow_forward"));
        // The icon button serves here as a drawing only. Without taps, focus, name or tooltip of
        // its own, the outlined button stays a single control for pointer, keyboard and screen
        // reader.
        glyph->setInteractive(false);
        glyph->setFocusPolicy(Qt::NoFocus);
        glyph->setAccessibleName(QString());
        glyph->setToolTip(QString());
        row->addWidget(glyph);
        row->addWidget(page_text::label(label, page_text::Role::strong, this));
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        QColor outline = page_text::color(page_text::Role::secondary);
        outline.setAlphaF(0.45F);
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    }
};

}  // namespace

AiUsageBar::AiUsageBar(const QString& givenLabel, const QString& givenValue, std::optional<double> fraction,
                       const QColor& colour, QWidget* parent)
    : QWidget(parent), m_fraction(fraction), m_colour(colour) {
    // Both texts are expected in English; every language code other than "en" gets the Arabic
    // form. They are converted before the accessible name and value are set, so that a reader
    // hears what the labels show.
    const bool english = DesignContext::instance().languageCode() == QLatin1String("en");
    const QString label = english ? givenLabel : ui_copy::zeltoArabicDynamicCopy(givenLabel);
    const QString value = english ? givenValue : ui_copy::zeltoArabicDynamicCopy(givenValue);
    // A reader hears the bar as a meter: the label, then the value text.
    accessibility::setRole(this, QAccessible::ProgressBar);
    setAccessibleName(label);
    accessibility::setValue(this, value);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(page_text::label(label, page_text::Role::strong, this));
    column->addWidget(page_text::label(value, page_text::Role::secondary, this, true));
    // An empty widget that only reserves the bar's place in the layout; paintEvent() draws the bar
    // at its geometry.
    m_track = new QWidget(this);
    m_track->setFixedHeight(6);
    m_track->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_track);
}

void AiUsageBar::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The child's geometry is already in this widget's coordinates, so it can be painted on
    // without mapping.
    const QRectF track = QRectF(m_track->geometry());
    QColor faint = page_text::color(page_text::Role::body);
    faint.setAlphaF(0.12F);
    painter.setPen(Qt::NoPen);
    painter.setBrush(faint);
    painter.drawRoundedRect(track, 3, 3);
    // Without a fraction only the faint track shows. Values outside 0 to 1 are clamped, so 1.3
    // fills the bar and does not run past it.
    if (m_fraction) {
        const double share = std::clamp(*m_fraction, 0.0, 1.0);
        QRectF filled = track;
        filled.setWidth(track.width() * share);
        // The fill starts at the reading side: on a track 200 wide, 0.25 covers 0 to 50 from left
        // to right, and 150 to 200 from right to left.
        if (layoutDirection() == Qt::RightToLeft) {
            filled.moveRight(track.right());
        }
        painter.setBrush(m_colour);
        painter.drawRoundedRect(filled, 3, 3);
    }
}

// The first function turns the width into a column count, the second turns that count into a tile
// height. Either may be empty, which means one column or natural heights.
AdaptiveGrid::AdaptiveGrid(std::function<int(double)> columns, std::function<std::optional<double>(int)> height,
                           int gap, QWidget* parent)
    : QWidget(parent), m_columnsFor(std::move(columns)), m_heightFor(std::move(height)), m_grid(new QGridLayout(this)) {
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(gap);
}

void AdaptiveGrid::addTile(QWidget* tile) {
    tile->setParent(this);
    m_tiles.append(tile);
    // arrange() works with at least one column, so 0 never matches and forces the grid to be laid
    // out again with the new tile.
    m_columns = 0;
    arrange();
}

void AdaptiveGrid::replaceTiles(const QList<QWidget*>& tiles) {
    const QList<QWidget*> old = m_tiles;
    m_tiles.clear();
    // An old tile is deleted only when control is back in the event loop, so a tap handler running
    // inside one may replace the tiles. The new list must hold other widgets than the old one,
    // because a tile carried over would still be deleted.
    for (QWidget* tile : old) {
        m_grid->removeWidget(tile);
        tile->hide();
        tile->setParent(nullptr);
        tile->deleteLater();
    }
    for (QWidget* tile : tiles) {
        tile->setParent(this);
        // setParent() makes a widget invisible, and the grid may already be on screen.
        tile->show();
        m_tiles.append(tile);
    }
    m_columns = 0;
    arrange();
}

void AdaptiveGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void AdaptiveGrid::arrange() {
    // Before its first layout the grid may have no width yet; the parent's width then gives a
    // better first guess than 0.
    const double available = width() > 0 ? width() : (parentWidget() != nullptr ? parentWidget()->width() : 0);
    // At least 1, whatever the function returns, since the count is a divisor below.
    const int columns = std::max(1, m_columnsFor ? m_columnsFor(available) : 1);
    const std::optional<double> height = m_heightFor ? m_heightFor(columns) : std::nullopt;
    for (QWidget* tile : m_tiles) {
        if (height) {
            tile->setFixedHeight(static_cast<int>(std::lround(*height)));
        } else {
            // setFixedHeight() pins both the minimum and the maximum, so both have to be released
            // for a tile to find its own height again.
            tile->setMinimumHeight(0);
            tile->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
    // Most steps of a resize leave the column count alone; stopping here spares the grid from
    // being rebuilt and arranged() from being emitted for each of them.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (QWidget* tile : m_tiles) {
        m_grid->removeWidget(tile);
    }
    // Tiles fill the grid row by row in list order: with 3 columns, the tile at index 4 goes to
    // row 1, column 1.
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        m_grid->addWidget(m_tiles[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    }
    // QGridLayout keeps a column's stretch when its tiles leave. Going from 3 columns to 2 must
    // set the third to 0, or it would go on taking a share of the width.
    for (int c = 0; c < 6; ++c) {
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
    }
    Q_EMIT arranged();
}

AiBadgeStack::AiBadgeStack(const QString& icon, QWidget* parent) : QWidget(parent), m_icon(icon) {
    setFixedSize(48, 48);
    // This widget only draws; pointer and focus belong to the control around it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void AiBadgeStack::setCount(const QString& countText, bool showBadge) {
    m_countText = countText;
    m_showBadge = showBadge;
    update();
}

void AiBadgeStack::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF icon(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24);
    app_icons::paint(painter, icon, m_icon, page_text::color(page_text::Role::body));
    if (!m_showBadge) {
        return;
    }
    QFont font = this->font();
    font.setPixelSize(10);
    font.setWeight(QFont::Black);
    painter.setFont(font);
    const double textWidth = QFontMetricsF(font).horizontalAdvance(m_countText);
    // With the 24 px icon spanning 12 to 36, a text 5 wide gives the least width of 18 and a left
    // edge of min(28, 28) = 28. A text 20 wide gives 28 and a left edge of 18, so a longer count
    // grows to the left and still ends 2 px before the edge.
    const double w = std::max(18.0, textWidth + 8);
    // Centred near the icon's top-right corner, kept inside the square.
    const double left = std::min(icon.right() - 8, width() - w - 2);
    const QRectF pill(left, icon.top() - 10, w, 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFB42318));
    painter.drawRoundedRect(pill, 8, 8);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, m_countText);
}

AiHeaderActionButton::AiHeaderActionButton(QWidget* child, const QString& tooltip, QWidget* parent)
    : TapControl(parent), m_child(child) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(48, 48);
    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    // The button becomes the child's parent and so its owner. A child that handles mouse events
    // itself would keep taps from the button; AiBadgeStack lets them through.
    child->setParent(this);
    centre->addWidget(child, 0, Qt::AlignCenter);
}

void AiHeaderActionButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintStudioCard(painter, this, 16);
}

KivoBottomNav* AiGlassNavBar::build(QWidget* parent) const {
    const DesignContext& context = DesignContext::instance();
    // Above a text scale of 1.35 only the icons show; the tooltips and names still say the tabs.
    const bool iconsOnly = context.textScale() > 1.35;
    QStringList labels;
    QList<KivoNavItem> items;
    for (const AiNavTab& tab : tabs) {
        labels.append(context.copy(tab.label));
        // The bar's item loses its text in icon-only mode, while labels keeps it for the tooltips
        // and names set below.
        items.append({iconsOnly ? QString() : labels.last(), tab.icon, tab.activeIcon});
    }
    auto* nav = new KivoBottomNav(items, parent);
    const QList<TapControl*> slots = nav->slotControls();
    // Bounded by both lists, so a bar with fewer or more slots than tabs is not read past its end.
    for (qsizetype i = 0; i < slots.size() && i < labels.size(); ++i) {
        slots[i]->setToolTip(labels[i]);
        slots[i]->setAccessibleName(labels[i]);
    }
    nav->setMaximumBarWidth(640);
    // The selected tab on the theme's primary container colour at half opacity, over the bar's face
    // (the container colour is itself a tint: it is laid on the face first).
    nav->setSelectionTint([] {
        const DesignContext& design = DesignContext::instance();
        const QColor face = design.palette().surfaceElevated;
        const QColor container = text_contrast::over(design.theme().scheme.primaryContainer, face);
        return text_contrast::over(colors::withOpacity(container, 0.5), face);
    });
    nav->setOuterMargin(QMargins(12, 4, 12, 8));
    nav->setSelectedIndex(0);
    // The actions are copied out of the tabs, so the handler keeps working after this
    // AiGlassNavBar is gone.
    QList<std::function<void()>> taps;
    for (const AiNavTab& tab : tabs) {
        taps.append(tab.onTap);
    }
    const QPointer<KivoBottomNav> guarded(nav);
    const auto run = [guarded, taps](int index) {
        // The first tab always shows as the selected one; each tab runs its own action.
        if (guarded) {
            guarded->setSelectedIndex(0);
        }
        // A tab without an action is allowed: its tap does nothing beyond restoring the selection.
        if (index >= 0 && index < taps.size() && taps[index]) {
            taps[index]();
        }
    };
    nav->setOnSelect(run);
    // The first tab stays selected, so a tap on it is a reselect and needs the same handler for
    // its action to run.
    nav->setOnReselect(run);
    return nav;
}

AiProfileButton::AiProfileButton(const QString& imageUrl, const QString& tooltip, QWidget* parent)
    : TapControl(parent) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(48, 48);
    const QString address = imageUrl.trimmed();
    // A blank address leaves just the person icon. With a photo the icon is painted all the same,
    // and the photo, being a child, is drawn over it as a 40 px circle inside a 4 px rim.
    if (!address.isEmpty()) {
        CachedImageWidget::Options photoOptions;
        photoOptions.height = 40;
        photoOptions.width = 40;
        photoOptions.fit = ImageFit::cover;
        photoOptions.circle = true;
        auto* photo = new CachedImageWidget(address, photoOptions, this);
        photo->setObjectName(QStringLiteral("studio-profile-photo"));
        photo->setGeometry(4, 4, 40, 40);
        photo->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void AiProfileButton::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintStudioCard(painter, this, 24);
    app_icons::paint(painter, QRectF(13, 13, 22, 22), u"person", page_text::color(page_text::Role::body));
}

AiChatFab::AiChatFab(const QString& label, QWidget* parent) : TapControl(parent) {
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(sizeHint());
}

void AiChatFab::setScale(double scale) {
    // Zero, negative and unchanged scales are ignored, so repeated calls with the same value cause
    // no new layout.
    if (scale > 0 && !qFuzzyCompare(scale, m_scale)) {
        m_scale = scale;
        setFixedSize(sizeHint());
        update();
    }
}

void AiChatFab::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The circle is moved in by kShadow to leave room for the shadow around it.
    const QRectF circle(kShadow, kShadow, diameter(), diameter());
    // The soft shadow: rings fading out below the circle.
    painter.setPen(Qt::NoPen);
    // The rings overlap at a very low opacity, so the shade is darkest next to the circle, where
    // all of them lie on top of each other. Ring 8 reaches 4 px above, 6 px to each side and 8 px
    // below, which makes the shadow fall downwards.
    for (int ring = kShadow; ring >= 1; --ring) {
        painter.setBrush(QColor(0, 0, 0, 6));
        painter.drawEllipse(circle.adjusted(-ring * 0.75, -ring * 0.5, ring * 0.75, ring));
    }
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    gradient.setColorAt(0, QColor(0xFF0F766E));
    gradient.setColorAt(1, QColor(0xFF1D4ED8));
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
    painter.setBrush(gradient);
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    const double icon = 26 * m_scale;
    app_icons::paint(painter, QRectF(circle.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), u"auto_awesome",
                     Qt::white);
}

QuickActionBtn::QuickActionBtn(double scale, const QString& icon, const QString& label, const QColor& accent,
                               QWidget* parent)
    : TapControl(parent),
      m_scale(scale),
      m_icon(icon),
      m_label(DesignContext::instance().languageCode() == QLatin1String("en") ? label
                                                                              : ui_copy::zeltoArabicDynamicCopy(label)),
      m_accent(accent) {
    // The painted label may be cut short with an ellipsis, so the tooltip and the name carry it
    // whole.
    setToolTip(m_label);
    setAccessibleName(m_label);
    setFixedSize(sizeHint());
}

QSize QuickActionBtn::sizeHint() const {
    QFont font = this->font();
    // setPixelSize() needs a value above 0, which a very small scale would round down to.
    font.setPixelSize(std::max(1, qRound(11 * m_scale)));
    const double line = QFontMetricsF(font).height();
    // The height repeats the steps of paintContent(): 12 above the circle, 38 for it, an 8 gap,
    // the text line and 12 below. At scale 1 with a line of 13 this is 83. A change to one place
    // must be made in the other.
    return {qRound(92 * m_scale), qRound(12 * m_scale + 38 * m_scale + 8 * m_scale + line + 12 * m_scale)};
}

void QuickActionBtn::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = m_scale;
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = m_accent;
    fill.setAlphaF(0.10);
    QColor border = m_accent;
    border.setAlphaF(0.55);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 16 * s, 16 * s);
    const QRectF circle(width() / 2.0 - 19 * s, 12 * s, 38 * s, 38 * s);
    QColor tint = m_accent;
    tint.setAlphaF(0.20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(circle);
    app_icons::paint(painter, QRectF(circle.center() - QPointF(10 * s, 10 * s), QSizeF(20 * s, 20 * s)), m_icon, m_accent);
    QFont font = this->font();
    font.setPixelSize(std::max(1, qRound(11 * s)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    // The label gets the button's width less 6 on each side, so 80 at scale 1; a longer text is
    // elided to that width.
    const QRectF line(6 * s, circle.bottom() + 8 * s, width() - 12 * s, metrics.height());
    painter.setPen(QColor(255, 255, 255, 235));
    painter.drawText(line, Qt::AlignCenter, metrics.elidedText(m_label, Qt::ElideRight, line.width()));
}

namespace ai_studio_views {

KivoIconButton* favoriteStar(const QString& id, const QString& title, bool favorite, bool enabled,
                             std::function<void(const QString& id)> onToggle, QWidget* parent) {
    const DesignContext& context = DesignContext::instance();
    const QString templateText =
        favorite ? QStringLiteral("Remove {tool} from favorites") : QStringLiteral("Add {tool} to favorites");
    // The sentence is looked up with {tool} still in it, so one entry serves all tools; the title
    // is put in afterwards and should already be in the display language.
    const QString starLabel = context.copy(templateText).replace(QStringLiteral("{tool}"), title);
    auto* star = new KivoIconButton(favorite ? QStringLiteral("star") : QStringLiteral("star_border"), starLabel, 40, 22, parent);
    star->setObjectName(QStringLiteral("studio-favorite-") + id);
    star->setInteractive(enabled);
    star->setEnabled(enabled);
    if (favorite) {
        star->setColor(page_text::color(page_text::Role::accent));
    }
    // The tap only reports the id. This code does not turn the star over, so the caller has to
    // build a new one from the changed favourites.
    QObject::connect(star, &TapControl::tapped, star, [id, onToggle = std::move(onToggle)] {
        if (onToggle) {
            onToggle(id);
        }
    });
    return star;
}

QWidget* sectionHeader(const QString& title, const QString& description, const QString& actionLabel,
                       std::function<void()> action, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout();
    row->setSpacing(8);
    row->addWidget(page_text::label(title, page_text::Role::heading, header, true), 1);
    // A label without an action, or an action without a label, gives a header with no button.
    if (!actionLabel.isEmpty() && action) {
        auto* button = new KivoTextButton(actionLabel + QStringLiteral("  ") +
                                              (DesignContext::instance().isArabic() ? QStringLiteral("←") : QStringLiteral("→")),
                                          header);
        // Replaces the visible text for screen readers, which would otherwise come with the arrow
        // character.
        button->setAccessibleName(actionLabel);
        QObject::connect(button, &TapControl::tapped, header, [action] { action(); });
        row->addWidget(button, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    if (!description.isEmpty()) {
        column->addWidget(page_text::label(description, page_text::Role::secondary, header, true));
    }
    return header;
}

QWidget* miniMetric(const QString& label, const QString& value, QWidget* parent) {
    // The value large on its line above the label small on its own.
    auto* tile = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::inset, parent);
    tile->setObjectName(QStringLiteral("studio-metric"));
    tile->setRadius(16);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(2);
    column->addWidget(page_text::named(page_text::label(value, page_text::Role::heading, tile), QStringLiteral("studio-metric-value")));
    column->addWidget(page_text::named(page_text::label(label, page_text::Role::caption, tile), QStringLiteral("studio-metric-label")));
    // A reader hears the label first, as in "Posts: 4", although the value stands above it on
    // screen.
    tile->setAccessibleName(label + QStringLiteral(": ") + value);
    return tile;
}

QWidget* infoBanner(const QString& icon, const QString& message, QWidget* parent) {
    auto* banner = SectionCard::panel(parent, 0, 18);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    // The icon tile in the studio's orange.
    row->addWidget(new StudioIconTile(icon, 34, banner, ai_studio_views::kStudioOrange), 0, Qt::AlignTop);
    row->addWidget(page_text::label(message, page_text::Role::body, banner, true), 1);
    banner->body()->addLayout(row);
    // The message names the banner as a whole, so its meaning does not hang on the icon.
    banner->setAccessibleName(message);
    return banner;
}

QWidget* listTile(const QString& icon, const QString& givenTitle, const QString& givenSubtitle,
                  const QString& givenFooter, std::function<void()> onTap, QWidget* parent,
                  const QString& imageUrl) {
    // Outside English the texts (a conversation's or a site's name among them) take their Arabic forms.
    const bool english = DesignContext::instance().languageCode() == QLatin1String("en");
    const QString title = english ? givenTitle : ui_copy::zeltoArabicDynamicCopy(givenTitle);
    const QString subtitle = english ? givenSubtitle : ui_copy::zeltoArabicDynamicCopy(givenSubtitle);
    const QString footer = english ? givenFooter : ui_copy::zeltoArabicDynamicCopy(givenFooter);
    auto* tile = new StudioTapRow(20, parent);
    tile->setAccessibleName(title);
    tile->setAccessibleDescription(subtitle);
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(12);
    // Icon tile and picture both take 40 px, so the texts of neighbouring rows line up whichever
    // of the two is used.
    if (imageUrl.trimmed().isEmpty()) {
        row->addWidget(new StudioIconTile(icon, 40, tile), 0, Qt::AlignTop);
    } else {
        CachedImageWidget::Options picture;
        picture.height = 40;
        picture.width = 40;
        picture.fit = ImageFit::cover;
        picture.radius = 10;
        auto* image = new CachedImageWidget(imageUrl.trimmed(), picture, tile);
        image->setFixedSize(40, 40);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(image, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // The clamps keep rows at similar heights: one line for the title, two for the subtitle, one
    // for the footer, which is left out altogether when blank.
    texts->addWidget(page_text::clamped(title, page_text::Role::strong, 1, tile));
    texts->addWidget(page_text::clamped(subtitle, page_text::Role::secondary, 2, tile));
    if (!footer.trimmed().isEmpty()) {
        texts->addWidget(page_text::clamped(footer, page_text::Role::accent, 1, tile));
    }
    row->addLayout(texts, 1);
    auto* arrow = new KivoIconButton(studioForwardIcon(), QString(), 28, 18, tile);
    // As in the outlined button, the arrow is only drawn, and the tap belongs to the whole row.
    arrow->setInteractive(false);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setToolTip(QString());
    arrow->setAccessibleName(QString());
    row->addWidget(arrow, 0, Qt::AlignVCenter);
    // The callback moves into the connection and lives as long as the tile does; an empty one
    // makes the tap do nothing.
    QObject::connect(tile, &TapControl::tapped, tile, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return tile;
}

QWidget* inlineButton(const QString& icon, const QString& label, std::function<void()> onTap, QWidget* parent) {
    auto* button = new StudioOutlinedButton(icon, label, parent);
    QObject::connect(button, &TapControl::tapped, button, [onTap = std::move(onTap)] {
        if (onTap) {
            onTap();
        }
    });
    return button;
}

// Gives access to StudioIconTile, which is local to the unnamed namespace above; an invalid accent
// selects the theme's.
QWidget* iconTile(const QString& icon, int size, QWidget* parent, const QColor& accent) {
    return new StudioIconTile(icon, size, parent, accent);
}

QWidget* wrapRow(const QList<QWidget*>& children, QWidget* parent) {
    const int count = static_cast<int>(children.size());
    // One column for each full 190 px, but no more than there are children: 600 px gives 3, or 2
    // with two children, and 150 px gives 1. The inner max keeps the upper bound at 1 for an empty
    // list, because std::clamp() needs its bounds in order.
    auto* grid = new AdaptiveGrid([count](double width) { return std::clamp(static_cast<int>(width / 190), 1, std::max(1, count)); },
                                  {}, 8, parent);
    for (QWidget* child : children) {
        grid->addTile(child);
    }
    return grid;
}

QWidget* loadingPlaceholder(double scale, QWidget* parent) {
    auto* column = new QWidget(parent);
    column->setObjectName(QStringLiteral("studio-loading"));
    column->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading…")));
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qRound(12 * scale));
    for (int i = 0; i < 4; ++i) {
        auto* panel = SectionCard::panel(column, 10, 24);
        QColor faint = page_text::color(page_text::Role::body);
        // Width and height of the three bars before scaling. A width of 0 means no fixed width, so
        // the layout stretches that bar across the panel.
        for (const auto& [w, h] : {std::pair{0, 16}, std::pair{180, 12}, std::pair{0, 68}}) {
            auto* bar = new QWidget(panel);
            bar->setObjectName(QStringLiteral("studio-loading-bar"));
            bar->setFixedHeight(qRound(h * scale));
            if (w > 0) {
                bar->setFixedWidth(qRound(w * scale));
            }
            // Panels alternate between two strengths: the first and third are slightly darker than
            // the second and fourth.
            faint.setAlphaF(i % 2 == 0 ? 0.08F : 0.06F);
            // A plain child widget paints no background of its own; only with this does the
            // palette's Window colour show.
            bar->setAutoFillBackground(true);
            QPalette palette = bar->palette();
            palette.setColor(QPalette::Window, faint);
            bar->setPalette(palette);
            panel->addWidget(bar);
        }
        layout->addWidget(panel);
    }
    return column;
}

}  // namespace ai_studio_views
