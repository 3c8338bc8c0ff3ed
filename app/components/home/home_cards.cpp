// The home pages' cards: highlight card and its scope, briefing card, section heading.
#include "components/home/home_cards.h"

#include "components/home/home_text.h"
#include "kivo/controls/icon_button.h"
#include "kivo/foundation/kivo_style.h"
#include "locale/text_direction.h"
#include "ui/controls/app_icons.h"
#include "ui/glass/liquid_surface.h"
#include "ui/glass/surface_rules.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using home_cards::HighlightForm;
using home_text::Spec;

namespace {

// Shared by the painted surface and the focus rings of both card types, so changing it here keeps
// outline and corner together.
constexpr double kRadius = 22;

// ---- the shared look -------------------------------------------------------------------------------

QColor secondaryColor() {
    const ColorScheme& scheme = design::theme().scheme;
    // Falls back to the main text colour when the scheme leaves the variant colour unset, so
    // secondary text does not get an invalid colour.
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

QColor onSurface() {
    return design::theme().scheme.onSurface;
}

// The brand colour as text and icons on the card.
QColor primaryInk() {
    return design::palette().primaryText;
}

// Builds the spec for measuring as well as drawing. Callers that only measure pass an empty
// colour, and paintPlain sets scaleDown and endAligned on the result afterwards, as they are not
// parameters here.
Spec text(double size, int weight, const QColor& color, int maxLines = 1, double lineHeight = 0) {
    Spec spec;
    spec.size = size;
    spec.weight = weight;
    spec.color = color;
    spec.maxLines = maxLines;
    spec.lineHeight = lineHeight;
    return spec;
}

// Fills the widget's whole rectangle, so it has to run before any text or icon is drawn. Colour
// and the glass setting are read from the design context at paint time.
void paintSurface(QPainter& painter, const QWidget* widget) {
    const DesignContext& context = DesignContext::instance();
    liquid_paint::paint(
        painter, widget, QRectF(widget->rect()),
        {surface_rules::glassRoleFor(ZeltoSurfaceRole::overview), CornerRadii::all(kRadius),
         context.theme().tokens.surface, context.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
}

// An icon that points along the reading direction, mirrored right to left.
void paintDirectional(QPainter& painter, const QRectF& box, const QString& forward, const QString& backward,
                      const QColor& color, Qt::LayoutDirection direction) {
    // The caller names both icons, and right to left the backward one is drawn in place of the
    // forward one; the picture itself is not flipped.
    app_icons::paint(painter, box, direction == Qt::RightToLeft ? backward : forward, color);
}

QString joinNonEmpty(std::initializer_list<QString> parts) {
    // Skipping empty parts avoids stray separators: a title "Maths", an empty subtitle and a value
    // "B" give "Maths, B".
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept.append(part);
        }
    }
    return kept.join(QStringLiteral(", "));
}

// Logical box from the start edge, placed for the widget's direction.
QRectF at(const QWidget* widget, double x, double y, double w, double h) {
    return kivo_style::visual(widget, QRectF(x, y, w, h));
}

// ---- the fallback logo tile ------------------------------------------------------------------------

class GradientSquare final : public QWidget {
public:
    GradientSquare(const QColor& color, const QString& icon, double size, QWidget* parent)
        : QWidget(parent), m_color(color), m_icon(icon), m_size(size) {
        setFixedSize(QSize(qRound(size), qRound(size)));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, colors::withOpacity(m_color, 0.34));
        gradient.setColorAt(1, colors::withOpacity(m_color, 0.12));
        // Corner and icon scale with the tile: at size 36 the radius is 10.8 and the icon 18.72
        // wide.
        painter.fillPath(CornerRadii::all(0.3 * m_size).path(box), gradient);
        const double icon = 0.52 * m_size;
        app_icons::paint(painter, QRectF(box.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)),
                         m_icon, onSurface());
    }

private:
    QColor m_color;
    QString m_icon;
    double m_size;
};

// Holds the one builder that all tiles share. As a static inside the function it is created on
// first use, so it can be set or read during static initialisation without depending on the order
// of files.
home_cards::LogoTileBuilder& logoBuilder() {
    static home_cards::LogoTileBuilder builder;
    return builder;
}

}  // namespace

// ---- rules -----------------------------------------------------------------------------------------

namespace home_cards {

// Compact outranks briefing, so a scope with both flags gives the compact form. The expanded and
// secondary flags play no part here; they vary the primary form when it is painted.
HighlightForm formFor(const HomeHighlightScope* scope) {
    if (scope == nullptr) {
        return HighlightForm::plain;
    }
    if (scope->briefing && !scope->compact) {
        return HighlightForm::briefing;
    }
    return scope->compact ? HighlightForm::compact : HighlightForm::primary;
}

bool plainTwoColumns(double width, double textScale, const ZeltoHomeHighlightData& data) {
    // All three conditions must hold. A width of 330 is enough while a text scale of exactly 1.4
    // is already too large, and without a caption or metric there is nothing to put in the second
    // column.
    return width >= 330 && textScale < 1.4 && (!data.caption.isEmpty() || !data.metric.isEmpty());
}

QString spokenLabel(const ZeltoHomeHighlightData& data) {
    // The order here is the order in which the card is read out, with the value ahead of the
    // subtitle.
    return joinNonEmpty({data.title, data.value, data.subtitle, data.metric, data.caption, data.footer});
}

bool tapSelects(const HomeHighlightScope& scope) {
    // True when a tap should bring the card into focus instead of running its own action. An
    // expanded or compact card goes straight to the action, as does one whose scope has no
    // onFocus.
    return !scope.expanded && !scope.compact && static_cast<bool>(scope.onFocus);
}

bool briefingScheduled(const QString& subtitle, const QString& metric) {
    // Both texts are required: a subtitle without a metric, or the reverse, gives the single-row
    // layout.
    return !subtitle.isEmpty() && !metric.isEmpty();
}

bool briefingWide(double width, double textScale) {
    // Both limits are inclusive, so 260 at a scale of 1.35 still places date and time side by
    // side.
    return width >= 260 && textScale <= 1.35;
}

// Affects tiles built from now on; those already on a card stay until the card rebuilds them. An
// empty function brings back the built-in square.
void setLogoTileBuilder(LogoTileBuilder builder) {
    logoBuilder() = std::move(builder);
}

QWidget* logoTile(const QColor& color, const QString& icon, double size,
                  const std::optional<QString>& assetPath, QWidget* parent) {
    // The returned tile is stored and deleted by the card that asked for it, so a builder should
    // hand out a new widget on each call.
    QWidget* tile = logoBuilder() ? logoBuilder()(color, icon, size, assetPath, parent) : nullptr;
    if (tile == nullptr) {
        tile = new GradientSquare(color, icon, size, parent);
    }
    // The card speaks for its tile.
    tile->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Cleared after building, so a name given by a custom builder is dropped too.
    tile->setAccessibleName(QString());
    return tile;
}

}  // namespace home_cards

// ---- presentation scope ----------------------------------------------------------------------------

ZeltoHomeHighlightPresentation::ZeltoHomeHighlightPresentation(HomeHighlightScope scope, QWidget* child,
                                                               QWidget* parent)
    : QWidget(parent), m_scope(std::move(scope)), m_child(child) {
    // The layout takes the child over and makes it fill this widget with no margins, so the
    // wrapper adds no space of its own. A null child leaves the wrapper empty.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child != nullptr) {
        layout->addWidget(child);
    }
}

void ZeltoHomeHighlightPresentation::setScope(HomeHighlightScope scope) {
    // Functions cannot be compared: every replacement counts as a change, which costs a repaint.
    m_scope = std::move(scope);
    // Emitted after the assignment, because the cards' refresh reads the scope back from here and
    // would otherwise see the old one.
    Q_EMIT scopeChanged();
}

ZeltoHomeHighlightPresentation* ZeltoHomeHighlightPresentation::maybeOf(const QWidget* widget) {
    // Starts at the parent, so a presentation passed in finds the one around it and not itself.
    // With nested presentations the nearest one wins.
    for (QWidget* up = widget != nullptr ? widget->parentWidget() : nullptr; up != nullptr;
         up = up->parentWidget()) {
        if (auto* scope = qobject_cast<ZeltoHomeHighlightPresentation*>(up)) {
            return scope;
        }
    }
    return nullptr;
}

// ---- highlight card --------------------------------------------------------------------------------

ZeltoHomeHighlightCard::ZeltoHomeHighlightCard(ZeltoHomeHighlightData data, QWidget* parent)
    : TapControl(parent, 0.985), m_data(std::move(data)) {
    setFocusRingRadius(kRadius);
    // Expands in both directions; the spare height is shared out between the rows by the paint
    // methods.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(this, &TapControl::tapped, this, &ZeltoHomeHighlightCard::runTap);
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoHomeHighlightCard::refresh);
    // Looks for a scope and then calls refresh(), which sets the form, accessible texts and tile
    // for the first time. If the card is put into its presentation later, event() repeats the
    // search.
    followScope();
}

void ZeltoHomeHighlightCard::setData(ZeltoHomeHighlightData data) {
    m_data = std::move(data);
    // The tile is dropped on every change of data because accent, icon and asset path all go into
    // it. placeLogo would otherwise keep the old one as long as the size is the same.
    delete m_logo;
    m_logo = nullptr;
    refresh();
}

const HomeHighlightScope* ZeltoHomeHighlightCard::scope() const {
    // Null stands for a card outside any presentation. The result points at the presentation's own
    // scope, so callers fetch it again for each use and do not store it.
    return m_scope ? &m_scope->scope() : nullptr;
}

bool ZeltoHomeHighlightCard::event(QEvent* event) {
    // ParentChange reaches only the widget that was itself moved. When an ancestor is put into a
    // presentation instead, the card learns of it through the Show event that follows.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        followScope();
    }
    return TapControl::event(event);
}

void ZeltoHomeHighlightCard::followScope() {
    ZeltoHomeHighlightPresentation* found = ZeltoHomeHighlightPresentation::maybeOf(this);
    // The connection is renewed only when the presentation differs, so repeated Show events do not
    // stack up connections and run refresh several times per change.
    if (found != m_scope.data()) {
        // Cut the link to the old presentation first, or its later changes would still refresh
        // this card. Disconnecting an empty connection has no effect, which covers the first call.
        disconnect(m_scopeConnection);
        m_scope = found;
        if (found != nullptr) {
            m_scopeConnection = connect(found, &ZeltoHomeHighlightPresentation::scopeChanged, this,
                                        &ZeltoHomeHighlightCard::refresh);
        }
    }
    // Runs even when the presentation is the same, since the constructor relies on it for the
    // initial setup.
    refresh();
}

bool ZeltoHomeHighlightCard::twoColumns() const {
    // Uses the live width, so the same card can change between one and two columns as it is
    // resized.
    return home_cards::plainTwoColumns(width(), DesignContext::instance().textScale(), m_data);
}

// Zero means that the form has no tile, and placeLogo then removes one left from an earlier form.
// The other sizes match the space that the paint methods keep free beside the title.
double ZeltoHomeHighlightCard::logoSize() const {
    switch (m_form) {
        case HighlightForm::plain:
            return m_data.showHeader ? 36 : 0;
        case HighlightForm::compact:
            return 32;
        case HighlightForm::primary:
            return 28;
        case HighlightForm::briefing:
            return 0;
    }
    return 0;
}

QRectF ZeltoHomeHighlightCard::logoRect() const {
    const double size = logoSize();
    switch (m_form) {
        case HighlightForm::plain:
            // The 7 is also the top margin in paintPlain, so the 36 high tile lines up with the
            // header row.
            return at(this, 12, 7, size, size);
        case HighlightForm::compact:
            // Centred vertically: in a card 72 high the 32 tile starts at 20.
            return at(this, 12, (height() - size) / 2.0, size, size);
        case HighlightForm::primary:
            return at(this, 10, 10, size, size);
        case HighlightForm::briefing:
            break;
    }
    return {};
}

// Expects m_form to be up to date, as both the size and the position come from it.
void ZeltoHomeHighlightCard::placeLogo() {
    const double size = logoSize();
    if (size <= 0) {
        delete m_logo;
        m_logo = nullptr;
        return;
    }
    // A tile is built for one size, so a change of form needs a new one: going from primary to
    // compact replaces the 28 tile with one of 32. With the same size the old tile is just moved.
    if (m_logo == nullptr || m_logoBuiltSize != size) {
        delete m_logo;
        const QColor accent = m_data.accent.value_or(design::theme().scheme.primary);
        m_logo = home_cards::logoTile(accent, m_data.icon, size, m_data.assetPath, this);
        m_logoBuiltSize = size;
    }
    m_logo->setGeometry(logoRect().toRect());
    m_logo->show();
}

// Works out the form from the scope and brings everything that hangs on it into line. It runs on
// new data, a new scope and a design change, so it must also undo what the previous form left
// behind.
void ZeltoHomeHighlightCard::refresh() {
    const HomeHighlightScope* current = scope();
    m_form = home_cards::formFor(current);
    if (!m_data.key.isEmpty()) {
        setObjectName(m_data.key);
    }
    // In this form the card is only a frame: a child briefing card gets the data, draws itself and
    // takes the taps. The scope cannot be null here, since formFor returns briefing only for a
    // real one.
    if (m_form == HighlightForm::briefing) {
        ZeltoHomeBriefingData briefing;
        briefing.title = m_data.title;
        briefing.value = m_data.value;
        briefing.icon = m_data.icon;
        briefing.assetPath = m_data.assetPath;
        briefing.subtitle = m_data.subtitle;
        briefing.metric = m_data.metric;
        briefing.caption = m_data.caption;
        briefing.footer = m_data.footer;
        briefing.onTap = m_data.onTap;
        briefing.hint = current->actionLabel ? current->actionLabel(m_data.title) : QString();
        // This width decides whether date and time stand side by side. A width given by the scope
        // wins; otherwise that of the whole window is used, not that of this card.
        briefing.width = current->width.value_or(window() != nullptr ? window()->width() : width());
        if (m_briefing == nullptr) {
            m_briefing = new ZeltoHomeBriefingCard(briefing, this);
        } else {
            // Reusing the child lets it keep its logo tile when icon and path are unchanged.
            m_briefing->setData(briefing);
        }
        m_briefing->setGeometry(rect());
        m_briefing->show();
        // The briefing card is the button; this one only holds it.
        setInteractive(false);
        setAccessibleName(QString());
        setAccessibleDescription(QString());
        // The briefing card has its own tile, so one left from an earlier form would lie on this
        // card as a second one.
        delete m_logo;
        m_logo = nullptr;
        updateGeometry();
        update();
        return;
    }
    if (m_briefing != nullptr) {
        // Hidden at once so that it neither covers the new form nor takes taps, but deleted later:
        // this code may be running inside the child's own tap, for example when onTap changes the
        // scope.
        m_briefing->hide();
        m_briefing->deleteLater();
        // Cleared right away, because resizeEvent and the size hint use the pointer to tell
        // whether a briefing child exists.
        m_briefing = nullptr;
    }
    // Takes back the setInteractive(false) of the briefing form; without it a card that returns
    // from that form would ignore taps.
    setInteractive(true);
    setAccessibleName(home_cards::spokenLabel(m_data));
    if (m_form == HighlightForm::plain) {
        setAccessibleDescription(QString());
    } else {
        if (m_data.key.isEmpty()) {
            // A card without a key gets a name from its title, such as "activity-card-Maths".
            // Cards with equal titles then share a name, so a key is needed to tell them apart.
            setObjectName(QStringLiteral("activity-card-") + m_data.title);
        }
        // The scope is not null in this branch, because formFor gives plain for a null one. The
        // action text becomes the description, and a scope without actionLabel leaves it empty.
        setAccessibleDescription(current->actionLabel ? current->actionLabel(m_data.title) : QString());
    }
    placeLogo();
    // The size hints depend on form and data, so the layout has to ask for them again.
    updateGeometry();
    update();
}

void ZeltoHomeHighlightCard::runTap() {
    const HomeHighlightScope* current = scope();
    // Focusing replaces the card's own action: for a collapsed primary card with onFocus set,
    // onTap is not called. Once the scope marks the card as expanded, the same tap reaches onTap.
    if (current != nullptr && m_form != HighlightForm::plain && home_cards::tapSelects(*current)) {
        current->onFocus();
        return;
    }
    if (m_data.onTap) {
        m_data.onTap();
    }
}

void ZeltoHomeHighlightCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_briefing != nullptr) {
        m_briefing->setGeometry(rect());
        // Without a width in the scope the briefing child was laid out for the window's width, so
        // its data has to be rebuilt after a resize. With a fixed width the new geometry is
        // enough.
        if (!scope()->width.has_value()) {
            refresh();
        }
    }
    // Compact tiles are centred on the height, so their position changes with the card's size.
    if (m_logo != nullptr) {
        m_logo->setGeometry(logoRect().toRect());
    }
}

QSize ZeltoHomeHighlightCard::sizeHint() const {
    switch (m_form) {
        case HighlightForm::briefing:
            // The fixed size covers the case where no briefing child exists yet.
            return m_briefing != nullptr ? m_briefing->sizeHint() : QSize(300, 112);
        case HighlightForm::compact:
            return {
                300,
                static_cast<int>(std::ceil(
                    12 * 2 +
                    std::max(32.0, home_text::height(text(12, 700, {}), m_data.title, 200) + 3 +
                                       home_text::height(
                                           text(11, 500, {}, 2),
                                           m_data.caption.isEmpty() ? m_data.value : m_data.caption, 200))))};
        case HighlightForm::primary:
            return {220, 150};
        case HighlightForm::plain:
            break;
    }
    const double header = m_data.showHeader ? 36.0 + 6 : 0.0;
    // Measured with a "0" in place of the real value, so the height does not depend on how long
    // the value is.
    const double value = home_text::height(text(22, 800, {}), QStringLiteral("0"), 200) +
                         home_text::height(text(11, 400, {}), m_data.subtitle, 200);
    const double footer =
        m_data.footer.isEmpty() ? 0.0 : 6 + home_text::height(text(11, 400, {}), m_data.footer, 200);
    // The width of 330 is the least at which plainTwoColumns allows two columns.
    return {330, static_cast<int>(std::ceil(7 * 2 + header + value + footer + 28))};
}

QSize ZeltoHomeHighlightCard::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // Most forms may shrink to 160 by 72, or to their hint where that is smaller. The briefing
    // form keeps its full hint height, so its text is not squeezed.
    return {std::min(hint.width(), 160),
            m_form == HighlightForm::briefing ? hint.height() : std::min(hint.height(), 72)};
}

void ZeltoHomeHighlightCard::paintContent(QPainter& painter) {
    // The briefing child paints its own surface and text, so painting here as well would draw the
    // surface twice.
    if (m_form == HighlightForm::briefing) {
        return;
    }
    paintSurface(painter, this);
    switch (m_form) {
        case HighlightForm::plain:
            paintPlain(painter);
            break;
        case HighlightForm::compact:
            paintCompact(painter);
            break;
        case HighlightForm::primary:
            paintPrimary(painter);
            break;
        case HighlightForm::briefing:
            break;
    }
}

// Measures header, body and footer, shares the spare height between them and then draws from top
// to bottom. The measuring and drawing steps must use the same specs and widths, or the rows drift
// apart.
void ZeltoHomeHighlightCard::paintPlain(QPainter& painter) {
    const Qt::LayoutDirection direction = layoutDirection();
    const double w = width() - 24;
    const QColor secondary = secondaryColor();
    const bool two = twoColumns();

    // The rows, measured first so the free height spreads between them.
    const double headerH =
        m_data.showHeader ? std::max(36.0, home_text::height(text(12, 700, {}), m_data.title, w)) : 0;
    Spec valueSpec = text(22, 800, onSurface());
    valueSpec.scaleDown = two;
    const Spec subtitleSpec = text(11, 400, secondary);
    Spec metricSpec = text(16, 800, onSurface());
    metricSpec.scaleDown = two;
    metricSpec.endAligned = two;
    const bool hasMetric = !m_data.metric.isEmpty();
    // Under a metric the caption is a small line. Without one it takes the metric's place in bold,
    // on up to two lines when there are two columns.
    Spec captionSpec = hasMetric ? text(11, 500, secondary, 1) : text(13, 700, secondary, two ? 2 : 1);
    captionSpec.endAligned = two;
    // At a card width of 330, w is 306 and the columns get 178.8 and 119.2. The second starts at
    // 12 + 178.8 + 8 = 198.8 and ends at 318, the right margin.
    const double valueW = two ? (w - 8) * 3.0 / 5.0 : w;
    const double sideW = two ? (w - 8) * 2.0 / 5.0 : w;
    const double valueColH = home_text::height(valueSpec, m_data.value, valueW) +
                             home_text::height(subtitleSpec, m_data.subtitle, valueW);
    const double sideColH = home_text::height(metricSpec, m_data.metric, sideW) +
                            home_text::height(captionSpec, m_data.caption, sideW);
    const bool hasSide = hasMetric || !m_data.caption.isEmpty();
    // Side by side the taller column sets the body height. Stacked, the metric and caption count
    // only if at least one of them has text.
    const double bodyH = two ? std::max(valueColH, sideColH) : valueColH + (hasSide ? sideColH : 0);
    const Spec footerSpec = text(11, 400, secondary);
    const double footerH = home_text::height(footerSpec, m_data.footer, w);
    const int rows = (m_data.showHeader ? 1 : 0) + 1 + (footerH > 0 ? 1 : 0);
    // Never negative, so in a card that is too low the rows follow each other without gaps and run
    // over the bottom instead of overlapping.
    const double free = std::max(0.0, height() - 14 - headerH - bodyH - footerH);
    // For a height of 160 with header 36, body 50 and footer 14, the free space is 160 - 14 - 114
    // = 46, so each of the two gaps is 23 and the footer ends at 153. A lone body gets half the
    // free space above it and is centred.
    const double between = rows > 1 ? free / (rows - 1) : free / 2;
    double y = 7 + (rows > 1 ? 0 : between);

    if (m_data.showHeader) {
        // The 45 taken off is the 36 tile plus the gap of 9 before the title.
        const double titleH = home_text::height(text(12, 700, {}), m_data.title, w - 45);
        home_text::draw(painter, at(this, 12 + 36 + 9, y + (headerH - titleH) / 2, w - 45, titleH),
                        text(12, 700, onSurface()), m_data.title, direction);
        y += headerH + between;
    }
    if (two) {
        double vy = y;
        vy += home_text::draw(painter, at(this, 12, vy, valueW, 40), valueSpec, m_data.value, direction);
        home_text::draw(painter, at(this, 12, vy, valueW, 20), subtitleSpec, m_data.subtitle, direction);
        // Both columns start at the same y, so each needs its own running position.
        double sy = y;
        const double sideX = 12 + valueW + 8;
        sy += home_text::draw(painter, at(this, sideX, sy, sideW, 30), metricSpec, m_data.metric, direction);
        home_text::draw(painter, at(this, sideX, sy, sideW, 40), captionSpec, m_data.caption, direction);
    } else {
        double vy = y;
        vy += home_text::draw(painter, at(this, 12, vy, w, 40), valueSpec, m_data.value, direction);
        vy += home_text::draw(painter, at(this, 12, vy, w, 20), subtitleSpec, m_data.subtitle, direction);
        if (hasSide) {
            vy += home_text::draw(painter, at(this, 12, vy, w, 30), metricSpec, m_data.metric, direction);
            home_text::draw(painter, at(this, 12, vy, w, 40), captionSpec, m_data.caption, direction);
        }
    }
    y += bodyH + between;
    if (footerH > 0) {
        home_text::draw(painter, at(this, 12, y, w, footerH), footerSpec, m_data.footer, direction);
    }
}

void ZeltoHomeHighlightCard::paintCompact(QPainter& painter) {
    const Qt::LayoutDirection direction = layoutDirection();
    const QColor secondary = secondaryColor();
    const Spec valueSpec = text(14, 800, onSurface());
    // A long value is held to 88 so that it cannot take the title's space; a shorter one gets just
    // its own width plus 1.
    const double valueW = std::min(88.0, home_text::advance(valueSpec, m_data.value) + 1);
    const double x0 = 12 + 32 + 10;
    // For a width of 300 and a value 50 wide, the title gets 300 - 54 - 8 - 50 - 6 - 16 - 12 =
    // 154. The lower limit of 1 keeps the text width positive in a very narrow card.
    const double columnW = std::max(1.0, width() - x0 - 8 - valueW - 6 - 16 - 12);
    const Spec titleSpec = text(12, 700, onSurface());
    const Spec lineSpec = text(11, 500, secondary, 2);
    const QString line = m_data.caption.isEmpty() ? m_data.value : m_data.caption;
    const double columnH =
        home_text::height(titleSpec, m_data.title, columnW) + 3 + home_text::height(lineSpec, line, columnW);
    double y = (height() - columnH) / 2;
    y += home_text::draw(painter, at(this, x0, y, columnW, 20), titleSpec, m_data.title, direction) + 3;
    home_text::draw(painter, at(this, x0, y, columnW, 40), lineSpec, line, direction);
    const double valueX = x0 + columnW + 8;
    // The height of a "0" gives one line, so the value is centred on the card by its line height
    // whatever it contains.
    const double valueH = home_text::height(valueSpec, QStringLiteral("0"), valueW);
    home_text::draw(painter, at(this, valueX, (height() - valueH) / 2, valueW, valueH), valueSpec,
                    m_data.value, direction);
    paintDirectional(painter, at(this, valueX + valueW + 6, (height() - 16) / 2, 16, 16),
                     QStringLiteral("arrow_forward"), QStringLiteral("arrow_back"), primaryInk(), direction);
}

// Draws header, middle rows and an optional action row. A collapsed card that is not secondary has
// no action row; the expanded and secondary flags decide the other differences.
void ZeltoHomeHighlightCard::paintPrimary(QPainter& painter) {
    // Needs no null check: this runs for the primary form, which formFor gives only when there is
    // a scope.
    const HomeHighlightScope& current = *scope();
    const bool expanded = current.expanded;
    const bool secondaryCard = current.secondary;
    const Qt::LayoutDirection direction = layoutDirection();
    const QColor muted = secondaryColor();
    const double w = width() - 20;
    constexpr double kLine = 1.2;

    // Header row.
    const bool chevron = expanded && !secondaryCard;
    // In a card 220 wide, w is 200 and the title gets 166, or 146 beside a chevron. The chevron
    // then starts at 10 + 28 + 6 + 146 + 4 = 194 and ends at 210, the right margin.
    const double titleW = w - 28 - 6 - (chevron ? 20 : 0);
    const Spec titleSpec = text(12, 700, onSurface(), 2, kLine);
    const double headerH = std::max(28.0, home_text::height(titleSpec, m_data.title, titleW));
    // The middle rows.
    const Spec subtitleSpec = text(10, 500, muted, 2, kLine);
    const Spec valueSpec = text(expanded ? 21 : 18, 800, onSurface(), 0, kLine);
    const Spec metricSpec = text(13, 700, onSurface(), 0, kLine);
    const Spec captionSpec = text(10, 500, muted, 2, kLine);
    // At most one of these two flags is true. A collapsed secondary card has neither, so its
    // metric is not drawn.
    const bool metricRow = !secondaryCard && !m_data.metric.isEmpty();
    const bool secondaryMetric = secondaryCard && expanded && !m_data.metric.isEmpty();
    const double metricTextW = w - 15 - 6;
    // This starting 8 is the gap above the middle rows, added again as the "+ 8" when y moves past
    // the header. The two have to change together.
    double middleH = 8;
    if (!m_data.subtitle.isEmpty()) {
        middleH += home_text::height(subtitleSpec, m_data.subtitle, w) + 2;
    }
    middleH += home_text::height(valueSpec, m_data.value, w);
    if (metricRow) {
        middleH +=
            7 +
            std::max(15.0, home_text::height(metricSpec, m_data.metric, metricTextW) +
                               (expanded ? home_text::height(captionSpec, m_data.caption, metricTextW) : 0));
    }
    if (secondaryMetric) {
        middleH += 6 + home_text::height(captionSpec, m_data.caption, w) +
                   home_text::height(metricSpec, m_data.metric, w);
    }
    // The action row.
    const bool actionRow = secondaryCard || expanded;
    // A collapsed secondary card puts a line above its action row and shows the scope's action
    // text there; an expanded card shows the footer without a line.
    const bool divider = secondaryCard && !expanded;
    const Spec actionSpec = text(10, 500, muted, secondaryCard && expanded ? 0 : 2, kLine);
    const QString actionText =
        divider ? (current.actionLabel ? current.actionLabel(m_data.title) : QString()) : m_data.footer;
    // A 16 icon with 6 around it on each side.
    const double badge = 16 + 12;
    const double actionTextW = w - 4 - badge;
    const double actionH =
        actionRow
            ? 6 + (divider ? 7 : 0) + std::max(badge, home_text::height(actionSpec, actionText, actionTextW))
            : 0;
    const int groups = actionRow ? 3 : 2;
    const double free = std::max(0.0, height() - 20 - headerH - middleH - actionH);
    // With an action row the spare height is split over two gaps. Without one it all goes between
    // header and middle rows: at a height of 150, header 28 and middle 60 leave 42, so the middle
    // rows end at 140, on the bottom margin.
    const double between = free / (groups - 1);

    double y = 10;
    const double titleH = home_text::height(titleSpec, m_data.title, titleW);
    home_text::draw(painter, at(this, 10 + 28 + 6, y + (headerH - titleH) / 2, titleW, titleH), titleSpec,
                    m_data.title, direction);
    if (chevron) {
        paintDirectional(painter, at(this, 10 + 28 + 6 + titleW + 4, y + (headerH - 16) / 2, 16, 16),
                         QStringLiteral("chevron_right"), QStringLiteral("chevron_left"), muted, direction);
    }
    y += headerH + between + 8;
    if (!m_data.subtitle.isEmpty()) {
        y += home_text::draw(painter, at(this, 10, y, w, 40), subtitleSpec, m_data.subtitle, direction) + 2;
    }
    y += home_text::draw(painter, at(this, 10, y, w, 60), valueSpec, m_data.value, direction);
    if (metricRow) {
        y += 7;
        app_icons::paint(painter, at(this, 10, y, 15, 15), QStringLiteral("schedule"), primaryInk());
        double my = y;
        my += home_text::draw(painter, at(this, 10 + 15 + 6, my, metricTextW, 40), metricSpec, m_data.metric,
                              direction);
        if (expanded) {
            my += home_text::draw(painter, at(this, 10 + 15 + 6, my, metricTextW, 40), captionSpec,
                                  m_data.caption, direction);
        }
        // The row is as high as the 15 clock icon or the text beside it, whichever is taller, as
        // it was in middleH.
        y = std::max(y + 15, my);
    }
    if (secondaryMetric) {
        y += 6;
        y += home_text::draw(painter, at(this, 10, y, w, 40), captionSpec, m_data.caption, direction);
        y += home_text::draw(painter, at(this, 10, y, w, 40), metricSpec, m_data.metric, direction);
    }
    if (!actionRow) {
        return;
    }
    y += between + 6;
    if (divider) {
        // Needs no at(): with equal margins of 10 on both sides the line is the same in either
        // reading direction.
        painter.fillRect(QRectF(10, y, w, 1),
                         colors::withOpacity(design::theme().scheme.outlineVariant, 0.5));
        // The 7 counted in actionH: 1 for the line and 6 below it.
        y += 7;
    }
    const double rowH = std::max(badge, home_text::height(actionSpec, actionText, actionTextW));
    const double textH = home_text::height(actionSpec, actionText, actionTextW);
    home_text::draw(painter, at(this, 10, y + (rowH - textH) / 2, actionTextW, textH), actionSpec, actionText,
                    direction);
    const QRectF badgeBox = at(this, 10 + actionTextW + 4, y + (rowH - badge) / 2, badge, badge);
    // Saved and restored so that the circle's pen and brush do not carry over into later drawing.
    painter.save();
    painter.setPen(QPen(colors::withOpacity(design::theme().scheme.outlineVariant, 0.4), 1));
    painter.setBrush(colors::withOpacity(design::theme().scheme.primary, 0.07));
    // Half a pixel inward keeps the 1 wide outline inside the badge box.
    painter.drawEllipse(badgeBox.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
    const QRectF iconBox = badgeBox.adjusted(6, 6, -6, -6);
    // The icon fits what a tap does: an arrow for an expanded card, which runs its action, and the
    // enlarge icon for a collapsed one, which asks for focus when onFocus is set.
    if (expanded) {
        paintDirectional(painter, iconBox, QStringLiteral("arrow_forward"), QStringLiteral("arrow_back"),
                         primaryInk(), direction);
    } else {
        app_icons::paint(painter, iconBox, QStringLiteral("open_in_full"), primaryInk());
    }
}

// ---- briefing card ---------------------------------------------------------------------------------

ZeltoHomeBriefingCard::ZeltoHomeBriefingCard(ZeltoHomeBriefingData data, QWidget* parent)
    : TapControl(parent, 0.985), m_data(std::move(data)) {
    setFocusRingRadius(kRadius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(this, &TapControl::tapped, this, [this] {
        if (m_data.onTap) {
            m_data.onTap();
        }
    });
    // Text scale and colours come from the design context, so a change there needs a new size hint
    // and a repaint.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &ZeltoHomeBriefingCard::refresh);
    refresh();
}

void ZeltoHomeBriefingCard::setData(ZeltoHomeBriefingData data) {
    // Matters for the highlight card, which passes in a full set of data on each of its refreshes;
    // the tile is rebuilt only if its icon or path really differs.
    const bool logoChanged = data.icon != m_data.icon || data.assetPath != m_data.assetPath;
    m_data = std::move(data);
    if (logoChanged) {
        delete m_logo;
        m_logo = nullptr;
    }
    refresh();
}

bool ZeltoHomeBriefingCard::scheduled() const {
    return home_cards::briefingScheduled(m_data.subtitle, m_data.metric);
}

bool ZeltoHomeBriefingCard::wide() const {
    return home_cards::briefingWide(m_data.width, DesignContext::instance().textScale());
}

QString ZeltoHomeBriefingCard::spokenLabel(const ZeltoHomeBriefingData& data) {
    // Puts the subtitle ahead of the value, in the order in which the scheduled layout shows them.
    return joinNonEmpty({data.title, data.subtitle, data.value, data.metric, data.caption, data.footer});
}

void ZeltoHomeBriefingCard::refresh() {
    setAccessibleName(spokenLabel(m_data));
    setAccessibleDescription(m_data.hint);
    if (m_logo == nullptr) {
        m_logo =
            home_cards::logoTile(design::theme().scheme.primary, m_data.icon, 32, m_data.assetPath, this);
    }
    m_logo->setGeometry(logoRect().toRect());
    m_logo->show();
    updateGeometry();
    update();
}

QRectF ZeltoHomeBriefingCard::logoRect() const {
    if (scheduled()) {
        return at(this, 12, 12, 32, 32);
    }
    return at(this, 12, (height() - 32) / 2.0, 32, 32);
}

void ZeltoHomeBriefingCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_logo != nullptr) {
        m_logo->setGeometry(logoRect().toRect());
    }
}

int ZeltoHomeBriefingCard::heightForWidth(int width) const {
    constexpr double kLine = 1.2;
    const double w = width - 24;
    const QColor any;
    if (!scheduled()) {
        const double column =
            home_text::height(text(12, 700, any, 0, kLine), m_data.title, w - 32 - 10 - 6 - 20) + 4 +
            home_text::height(text(12, 500, any, 0, kLine), m_data.value, w - 32 - 10 - 6 - 20);
        // The floor of 72 holds until the text grows past 48: 24 of margin plus a 32 tile would
        // give just 56.
        return static_cast<int>(std::ceil(std::max(72.0, 24 + std::max(32.0, column))));
    }
    const double header =
        std::max(32.0, home_text::height(text(12, 700, any, 0, kLine), m_data.title, w - 32 - 8 - 20));
    const double partW = wide() ? (w - 12) * 0.6 : w;
    const double timeW = (wide() ? (w - 12) * 0.4 : w) - 15 - 6;
    const double date = home_text::height(text(10, 500, any, 0, kLine), m_data.subtitle, partW) + 2 +
                        home_text::height(text(20, 800, any, 0, kLine), m_data.value, partW);
    const double time =
        std::max(15.0, home_text::height(text(13, 700, any, 0, kLine), m_data.metric, timeW) +
                           home_text::height(text(10, 500, any, 2, kLine), m_data.caption, timeW));
    const double parts = wide() ? std::max(date, time) : date + 6 + time;
    const double footer =
        m_data.footer.isEmpty() ? 0 : 6 + home_text::height(text(10, 500, any, 2, kLine), m_data.footer, w);
    // Margins, header and gap already take 24 + 32 + 8 = 64, so the floor of 112 matters while the
    // remaining parts stay below 48.
    return static_cast<int>(std::ceil(std::max(112.0, 24 + header + 8 + parts + footer)));
}

QSize ZeltoHomeBriefingCard::sizeHint() const {
    const int w = m_data.width > 0 ? static_cast<int>(m_data.width) : 320;
    return {w, heightForWidth(w)};
}

QSize ZeltoHomeBriefingCard::minimumSizeHint() const {
    return {160, scheduled() ? 112 : 72};
}

void ZeltoHomeBriefingCard::paintContent(QPainter& painter) {
    paintSurface(painter, this);
    constexpr double kLine = 1.2;
    const Qt::LayoutDirection direction = layoutDirection();
    const QColor muted = secondaryColor();
    const double w = width() - 24;
    const Spec titleSpec = text(12, 700, onSurface(), 0, kLine);
    if (!scheduled()) {
        const double columnW = w - 32 - 10 - 6 - 20;
        const Spec valueSpec = text(12, 500, muted, 0, kLine);
        const double columnH = home_text::height(titleSpec, m_data.title, columnW) + 4 +
                               home_text::height(valueSpec, m_data.value, columnW);
        double y = (height() - columnH) / 2;
        y += home_text::draw(painter, at(this, 12 + 32 + 10, y, columnW, 40), titleSpec, m_data.title,
                             direction) +
             4;
        home_text::draw(painter, at(this, 12 + 32 + 10, y, columnW, 40), valueSpec, m_data.value, direction);
        paintDirectional(painter, at(this, 12 + w - 20, (height() - 20) / 2, 20, 20),
                         QStringLiteral("chevron_right"), QStringLiteral("chevron_left"), muted, direction);
        return;
    }
    const double titleW = w - 32 - 8 - 20;
    // A title lower than the 32 tile is centred beside it; a taller one makes the header grow and
    // pushes the parts down.
    const double headerH = std::max(32.0, home_text::height(titleSpec, m_data.title, titleW));
    const double titleH = home_text::height(titleSpec, m_data.title, titleW);
    home_text::draw(painter, at(this, 12 + 32 + 8, 12 + (headerH - titleH) / 2, titleW, titleH), titleSpec,
                    m_data.title, direction);
    paintDirectional(painter, at(this, 12 + w - 20, 12 + (headerH - 20) / 2, 20, 20),
                     QStringLiteral("chevron_right"), QStringLiteral("chevron_left"), muted, direction);
    double y = 12 + headerH + 8;
    const bool isWide = wide();
    const double dateW = isWide ? (w - 12) * 0.6 : w;
    const double timeX = isWide ? 12 + dateW + 12 : 12;
    const double timeW = isWide ? (w - 12) * 0.4 : w;
    double dy = y;
    dy += home_text::draw(painter, at(this, 12, dy, dateW, 40), text(10, 500, muted, 0, kLine),
                          m_data.subtitle, direction) +
          2;
    dy += home_text::draw(painter, at(this, 12, dy, dateW, 60), text(20, 800, onSurface(), 0, kLine),
                          m_data.value, direction);
    // Stacked, the clock row follows the date part, so it moves down when the date's value wraps.
    double ty = isWide ? y : dy + 6;
    app_icons::paint(painter, at(this, timeX, ty, 15, 15), QStringLiteral("schedule"), primaryInk());
    const double textX = timeX + 15 + 6;
    const double textW = timeW - 15 - 6;
    double my = ty;
    my += home_text::draw(painter, at(this, textX, my, textW, 40), text(13, 700, onSurface(), 0, kLine),
                          m_data.metric, direction);
    my += home_text::draw(painter, at(this, textX, my, textW, 40), text(10, 500, muted, 2, kLine),
                          m_data.caption, direction);
    y = std::max(dy, std::max(ty + 15, my));
    if (!m_data.footer.isEmpty()) {
        home_text::draw(painter, at(this, 12, y + 6, w, 40), text(10, 500, muted, 2, kLine), m_data.footer,
                        direction);
    }
}

// ---- section heading -------------------------------------------------------------------------------

ZeltoHomeSectionHeading::ZeltoHomeSectionHeading(const QString& title, const QString& actionLabel,
                                                 std::function<void()> onAction, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this)), m_button(new KivoTextButton(QString(), this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAccessibleName(title);
    m_title->setWordWrap(true);
    const auto align = [this] {
        m_title->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) |
                              Qt::AlignVCenter);
    };
    align();
    // The alignment is worked out again on each design change, because the layout direction can
    // change while the heading is shown.
    connect(&DesignContext::instance(), &DesignContext::changed, m_title, align);
    kivo_style::bindLabel(
        m_title, [] { return design::theme().text.titleLarge.withSize(20).withWeight(800); },
        [] { return design::theme().scheme.onSurface; });
    row->addWidget(m_title, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    m_button->setColor(design::palette().primaryText);
    connect(m_button, &TapControl::tapped, this, [this] {
        if (m_onAction) {
            m_onAction();
        }
    });
    // Goes through the same method as later updates, so the button starts hidden when no usable
    // action was given.
    setAction(actionLabel, std::move(onAction));
}

void ZeltoHomeSectionHeading::setTitle(const QString& title) {
    m_title->setText(title);
    // The accessible name is set separately from the text and would keep the old title if it were
    // left out here.
    m_title->setAccessibleName(title);
}

void ZeltoHomeSectionHeading::setAction(const QString& actionLabel, std::function<void()> onAction) {
    m_onAction = std::move(onAction);
    const bool shown = !actionLabel.isEmpty() && static_cast<bool>(m_onAction);
    m_button->setLabel(shown ? actionLabel : QString());
    m_button->setVisible(shown);
}

KivoTextButton* ZeltoHomeSectionHeading::actionButton() const {
    return m_button->isVisibleTo(this) ? m_button : nullptr;
}
