// The CRM shell's sidebar, rail, more button and command bar.
#include "screens/crm/shell/crm_shell_widgets.h"

#include "kivo/pages/page_controls.h"
#include "locale/ui_copy.h"
#include "screens/crm/kit/crm_page_kit.h"
#include "screens/crm/shell/crm_pages.h"
#include "screens/crm/shell/crm_shell_state.h"
#include "services/crm/crm_state.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/toast_clearance.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

#include <algorithm>

namespace {

// The style comes in by value, so the theme's own style keeps its weight and only the returned
// copy changes.
TextStyle withWeight(TextStyle style, int weight) {
    style.weight = weight;
    return style;
}

// A selection change shown over `ms`: an animation from `wasSelected` towards `selected`, none when they
// agree or motion is reduced.
FrameAnimation* selectionMotion(QWidget* owner, bool wasSelected, bool selected, int ms) {
    // Callers store the null as it is: shownOf then reports the end state at once, so a skipped
    // motion needs no branch of its own in the painting code.
    if (wasSelected == selected || DesignContext::instance().animationsDisabled()) {
        return nullptr;
    }
    // The owning control is the motion's parent, so a motion still running when the control is
    // destroyed goes with it.
    auto* motion = new FrameAnimation(std::chrono::milliseconds(ms), owner);
    // Each new value only asks for a repaint; the paint code then reads the motion through
    // shownOf. The empty qOverload picks the update() without arguments among QWidget's overloads.
    QObject::connect(motion, &FrameAnimation::valueChanged, owner, qOverload<>(&QWidget::update));
    motion->forward();
    return motion;
}

// How selected a control shows (0 to 1) while its motion runs from `from`.
double shownOf(const FrameAnimation* motion, bool from, bool selected) {
    // A finished motion counts the same as none, so it can stay in the member until the next
    // animateSelectionFrom or the control's end.
    if (motion == nullptr || !motion->isRunning()) {
        return selected ? 1.0 : 0.0;
    }
    const double t = motion->value();
    // This relies on `from` being the opposite of the current state, which selectionMotion ensures
    // by making no motion when the two agree. A tile losing its selection has from = true: at t =
    // 0.25 it shows 0.75, at t = 1 it shows 0.
    return from ? 1.0 - t : t;
}

// The start edge's x of a box `w` wide at logical x inside a widget `total` wide.
double mirrored(double x, double w, double total, bool rtl) {
    // With x = 16, w = 22 and total = 260 the result is 16 from left to right and 260 - 16 - 22 =
    // 222 from right to left, so the box keeps its distance of 16 from the edge where reading
    // starts.
    return rtl ? total - x - w : x;
}

}  // namespace

// ---- PremiumModuleTile ----------------------------------------------------------------------------

PremiumModuleTile::PremiumModuleTile(const QString& title, const QString& icon, bool selected,
                                     std::optional<QString> badge, std::function<void()> onTap,
                                     QWidget* parent)
    : TapControl(parent, 0.98),
      m_title(title),
      m_icon(icon),
      m_selected(selected),
      m_badge(std::move(badge)) {
    setFixedHeight(48);
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("crm_module_tile"));
    setAccessibleName(design::context().copy(title));
    if (m_badge) {
        setAccessibleDescription(*m_badge);
    }
    setProperty("selected", selected);
    crm_tap::onTap(this, std::move(onTap));
}

// A refresh passes every tile its badge again, so an equal value returns early and costs no
// repaint. A badge that goes away also clears the accessible description, which would otherwise
// still announce the old one.
void PremiumModuleTile::setBadge(std::optional<QString> badge) {
    if (badge == m_badge) {
        return;
    }
    m_badge = std::move(badge);
    setAccessibleDescription(m_badge.value_or(QString()));
    update();
}

// The selected state is set at construction and has no setter, so a page change is shown by a new
// tile that starts from the state its predecessor had. Deleting the earlier motion first means
// that a second call restarts the change instead of running two at once.
void PremiumModuleTile::animateSelectionFrom(bool wasSelected) {
    delete m_motion;
    m_from = wasSelected;
    m_motion = selectionMotion(this, wasSelected, m_selected, kSelectionMs);
}

double PremiumModuleTile::shownSelection() const {
    return shownOf(m_motion, m_from, m_selected);
}

// Paints from back to front: shadow and tint, hover, accent bar, icon, badge, title. The badge
// comes before the title because its width decides how much room the title has.
void PremiumModuleTile::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // How selected the tile shows: 0 or 1, between them while its selection changes.
    const double selection = shownSelection();
    // The translucent primary is blended over the card colour first, because the text colour below
    // has to be chosen against the colour that is seen, not against one with alpha.
    const QColor selectedFill = text_contrast::over(colors::withOpacity(theme.scheme.primary, theme.dark ? 0.22 : 0.12),
                                                    theme.palette.surfaceCard);
    // The painter may arrive with an opacity of its own. Each fading layer multiplies it and then
    // puts it back, so neither the fades nor later layers lose it.
    const qreal opacity = painter.opacity();
    painter.setPen(Qt::NoPen);
    if (selection > 0) {
        // A soft shadow under the tinted tile.
        painter.setOpacity(opacity * selection);
        painter.setBrush(
            colors::withOpacity(theme.scheme.shadow.isValid() ? theme.scheme.shadow : QColor(Qt::black),
                                theme.dark ? 0.28 : 0.08));
        painter.drawRoundedRect(box.translated(0, 2), 16, 16);
        painter.setBrush(selectedFill);
        painter.drawRoundedRect(box, 16, 16);
        painter.setOpacity(opacity);
    }
    // Hover fades out as the selection fades in: a hovered tile at selection 0.75 gets the hover
    // layer at a quarter of its strength, and a fully selected tile gets none.
    if (selection < 1 && isHovered()) {
        painter.setOpacity(opacity * (1 - selection));
        painter.setBrush(colors::withOpacity(theme.scheme.onSurface, 0.05));
        painter.drawRoundedRect(box, 16, 16);
        painter.setOpacity(opacity);
    }
    const QColor selectedText = text_contrast::readableOn(selectedFill, {theme.palette.primaryText, theme.scheme.onSurface});
    const QColor plainText = text_contrast::readableOn(theme.palette.surfaceCard, {theme.scheme.onSurface});
    // Both ends are worked out against their own background and then mixed by the same fraction as
    // the tint, so text and fill change together.
    const QColor textColor = colors::lerp(plainText, selectedText, selection);
    if (selection > 0) {
        painter.setOpacity(opacity * selection);
        painter.setBrush(theme.scheme.primary);
        // The bar starts at x = 1 to meet the inset box and leaves 12 free above and below, which
        // makes it 24 tall in a tile of 48.
        painter.drawRoundedRect(QRectF(mirrored(1, 4, width(), rtl), 12, 4, height() - 24), 2, 2);
        painter.setOpacity(opacity);
    }
    app_icons::paint(painter, QRectF(mirrored(16, 22, width(), rtl), (height() - 22) / 2.0, 22, 22), m_icon,
                     colors::lerp(crm_home::secondaryText(), selectedText, selection));
    int badgeWidth = 0;
    QFont badgeFont = design::font(withWeight(theme.text.labelSmall, 800));
    if (m_badge) {
        const QFontMetrics metrics(badgeFont);
        // The minimum of 24 keeps a one-digit badge from becoming narrower than the pill is tall
        // (22). An advance of 8 gives 22 and is raised to 24; an advance of 20 gives 34.
        badgeWidth = std::max(24, metrics.horizontalAdvance(*m_badge) + 14);
        const QRectF pill(mirrored(width() - 12 - badgeWidth, badgeWidth, width(), rtl),
                          (height() - 22) / 2.0, badgeWidth, 22);
        // The pill follows m_selected directly, so its colours switch at once while the rest of
        // the tile is still fading.
        const QColor pillFill = m_selected
                                    ? theme.scheme.primary
                                    : text_contrast::over(colors::withOpacity(theme.scheme.onSurface, 0.10),
                                                          theme.palette.surfaceCard);
        painter.setBrush(pillFill);
        painter.drawRoundedRect(pill, 11, 11);
        painter.setFont(badgeFont);
        painter.setPen(m_selected ? theme.scheme.onPrimary
                                  : text_contrast::readableOn(pillFill, {theme.scheme.onSurface}));
        painter.drawText(pill, Qt::AlignCenter, *m_badge);
        // From here on the value includes a gap of 8 between title and pill. Without a badge it
        // stays 0 and the title runs on to the end margin.
        badgeWidth += 8;
    }
    // The weight changes in one step at the middle of the motion, not gradually. The elision below
    // must measure with this same font, since the bold title is wider.
    QFont font = design::font(withWeight(theme.text.bodyMedium, selection >= 0.5 ? 700 : 500));
    painter.setFont(font);
    painter.setPen(textColor);
    const double textStart = 16 + 22 + 12;
    // A tile 260 wide with a badge of 24 leaves 260 - 50 - 12 - 32 = 166 for the title: it ends at
    // 216, and the pill starts at 224. The lower limit of 0 keeps a very narrow tile from
    // producing a negative width.
    const double textWidth = std::max(0.0, width() - textStart - 12 - badgeWidth);
    const QString shown =
        QFontMetrics(font).elidedText(design::context().copy(m_title), Qt::ElideRight, int(textWidth));
    painter.drawText(QRectF(mirrored(textStart, textWidth, width(), rtl), 0, textWidth, height()),
                     Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), shown);
}

// ---- CompactNavButton and CrmMoreAction -----------------------------------------------------------------

CompactNavButton::CompactNavButton(const QString& icon, const QString& tooltip, bool selected,
                                   std::function<void()> onTap, QWidget* parent)
    : TapControl(parent), m_icon(icon), m_selected(selected) {
    setFixedSize(58, 52);
    setFocusRingRadius(16);
    crm_tap::name(this, tooltip);
    setProperty("selected", selected);
    crm_tap::onTap(this, std::move(onTap));
}

// Like the tile, the button cannot change its selected state after construction, so this is called
// on a new button with the state of the one it replaces.
void CompactNavButton::animateSelectionFrom(bool wasSelected) {
    delete m_motion;
    m_from = wasSelected;
    m_motion = selectionMotion(this, wasSelected, m_selected, kSelectionMs);
}

double CompactNavButton::shownSelection() const {
    return shownOf(m_motion, m_from, m_selected);
}

void CompactNavButton::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    const double shown = shownSelection();
    // Selection and hover share one tint, and hover counts only for the unselected part. In the
    // light theme a hovered button goes from 0.06 through 0.07 + 0.03 = 0.10 halfway to 0.14 when
    // selected, without a jump.
    const double tint = shown * (theme.dark ? 0.24 : 0.14) + (isHovered() ? (1 - shown) * 0.06 : 0.0);
    if (tint > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(theme.scheme.primary, tint));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 16, 16);
    }
    // The icon is all the button shows: the text colour, not the secondary grey, when it is not selected.
    app_icons::paintFace(painter, QRectF((width() - 24) / 2.0, (height() - 24) / 2.0, 24, 24), m_icon,
                         colors::lerp(theme.palette.textPrimary, theme.palette.primaryText, shown));
}

CrmMoreAction::CrmMoreAction(int size, bool selected, std::function<void()> onTap, QWidget* parent)
    : TapControl(parent, 0.96), m_selected(selected) {
    setFixedSize(size, size);
    // Half the size makes the focus ring a circle around the round button, whatever size the
    // caller asks for.
    setFocusRingRadius(size / 2.0);
    crm_tap::name(this, QStringLiteral("More CRM modules"));
    setObjectName(QStringLiteral("crm_more_action"));
    setProperty("selected", selected);
    crm_tap::onTap(this, std::move(onTap));
}

// This button has no selection motion: it paints straight from m_selected, with fill, outline and
// icon colours switching together.
void CrmMoreAction::paintContent(QPainter& painter) {
    const AppTheme& theme = design::theme();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 2 leaves room for the outline, which is drawn half outside the ellipse's edge
    // and would otherwise be cut off by the widget.
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(QPen(m_selected ? theme.scheme.primary : theme.palette.outline, 1));
    painter.setBrush(m_selected ? theme.scheme.primary : theme.palette.surfaceElevated);
    painter.drawEllipse(box);
    app_icons::paint(painter, QRectF((width() - 26) / 2.0, (height() - 26) / 2.0, 26, 26), u"more_horiz",
                     m_selected ? theme.scheme.onPrimary : theme.scheme.onSurface);
}

// ---- Brand block, group label, insight --------------------------------------------------------------------

namespace {

// A fixed picture with no input handling. The theme is read on each paint, so a repaint is enough
// to pick up new colours.
class AgentTile final : public QWidget {
public:
    explicit AgentTile(QWidget* parent) : QWidget(parent) { setFixedSize(46, 46); }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = design::theme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.scheme.primary);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        // The icon is centred by its numbers: 11 + 24 + 11 makes the 46 of the tile, so changing
        // one of them means changing the others.
        app_icons::paint(painter, QRectF(11, 11, 24, 24), u"real_estate_agent", theme.scheme.onPrimary);
    }
};

}  // namespace

PremiumBrandBlock::PremiumBrandBlock(const AppState& state, QWidget* parent) : QWidget(parent) {
    const AppTheme& theme = design::theme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(12);
    row->addWidget(new AgentTile(this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    texts->addWidget(crm_home::label(design::context().copy(QStringLiteral("ZELTO CRM")),
                                     withWeight(theme.text.titleMedium, 800), theme.scheme.onSurface, this));
    // Created empty, because refresh() writes the text at the end of the constructor. The label
    // must exist by then, as refresh() compares with what it shows.
    m_counts = crm_home::label(QString(), theme.text.bodySmall, crm_home::secondaryText(), this);
    m_counts->setObjectName(QStringLiteral("crm_brand_counts"));
    texts->addWidget(m_counts);
    row->addLayout(texts, 1);
    refresh(state);
}

void PremiumBrandBlock::refresh(const AppState& state) {
    // The numbers are filled in after the sentence has gone through copy(), so one entry serves
    // all counts: 12 leads and 3 deals give "12 leads • 3 deals" in English.
    const QString counts =
        ui_copy::formatZeltoUiCopy(design::context().copy(QStringLiteral("{value1} leads • {value2} deals")),
                                   {{QStringLiteral("value1"), QString::number(state.leads().size())},
                                    {QStringLiteral("value2"), QString::number(state.deals().size())}});
    // The label is touched only when the text differs, which spares a layout pass on refreshes
    // that change nothing. The accessible name is set along with it so that the two stay equal.
    if (counts != m_counts->text()) {
        m_counts->setText(counts);
        m_counts->setAccessibleName(counts);
    }
}

QString PremiumBrandBlock::countsText() const {
    return m_counts->text();
}

SidebarGroupLabel::SidebarGroupLabel(const QString& text, QWidget* parent) : QWidget(parent) {
    const AppTheme& theme = design::theme();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 2);
    TextStyle style = withWeight(theme.text.labelSmall, 800);
    style.letterSpacing = 1.2;
    const QString shown = design::context().copy(text);
    // Capitals are applied after copy(), which has to be given the text as the caller wrote it.
    // Arabic script has no capitals, so that text is shown unchanged.
    row->addWidget(crm_home::label(design::context().isArabic() ? shown : shown.toUpper(), style,
                                   crm_home::secondaryText(), this));
}

// ---- CrmDesktopSidebar
// --------------------------------------------------------------------------------------

std::optional<QString> CrmDesktopSidebar::badgeForIndex(const AppState& state, int index) {
    // Takes the current time for this one lookup. The constructor and refresh() call sidebarBadge
    // themselves, because they use one time for a whole pass.
    return crm_shell::sidebarBadge(state, index, crm_home::DateTime::now());
}

namespace {

// Both the constructor and refresh() build the sentence here, which is what lets refresh() compare
// the new text with the shown one.
QString insightLine(const crm_shell::InsightCounts& counts) {
    return ui_copy::formatZeltoUiCopy(
        design::context().copy(QStringLiteral("Focus today: {value1} follow-ups and {value2} active deals.")),
        {{QStringLiteral("value1"), QString::number(counts.followUpsToday)},
         {QStringLiteral("value2"), QString::number(counts.activeDeals)}});
}

}  // namespace

// Stacks brand block, heading, scrolling page tiles and insight card in one column, then wraps the
// column in a card that fills the sidebar. The store is read here only for the first values; later
// changes arrive through refresh().
CrmDesktopSidebar::CrmDesktopSidebar(const AppState& state, int selectedIndex,
                                     std::function<void(int)> onSelect, QWidget* parent,
                                     std::optional<int> previousIndex)
    : QWidget(parent) {
    setObjectName(QStringLiteral("crm_desktop_sidebar"));
    setFixedWidth(284);
    const AppTheme& theme = design::theme();
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 14, 12, 14);
    column->setSpacing(10);
    m_brand = new PremiumBrandBlock(state, body);
    column->addWidget(m_brand);
    column->addWidget(new SidebarGroupLabel(QStringLiteral("Main"), body));

    auto* list = new QWidget();
    auto* tiles = new QVBoxLayout(list);
    tiles->setContentsMargins(0, 0, 0, 0);
    tiles->setSpacing(7);
    // One moment is used for all badges and for the insight below, so they cannot disagree because
    // time passed while the sidebar was being built.
    const crm_home::DateTime now = crm_home::DateTime::now();
    for (int i = 0; i < crm_pages::kCount; ++i) {
        // Tiles are appended in page order, so a position in m_tiles is also the page index.
        // refresh() depends on that when it hands out badges.
        m_tiles.append(new PremiumModuleTile(
            crm_pages::title(i), crm_pages::icon(i), i == selectedIndex,
            crm_shell::sidebarBadge(state, i, now),
            [onSelect, i] {
                // An empty std::function throws when it is called, so a sidebar built without a
                // handler ignores taps instead. The lambda holds its own copies of the handler and
                // the index, since it outlives the constructor.
                if (onSelect) {
                    onSelect(i);
                }
            },
            list));
        if (previousIndex) {
            // Every tile is told its earlier state, but only those whose state changed get a
            // motion. Going from page 2 to page 5, tile 2 fades out and tile 5 fades in, while the
            // others see equal states and stay still.
            m_tiles.last()->animateSelectionFrom(i == *previousIndex);
        }
        tiles->addWidget(m_tiles.last());
    }
    // The list is stretched to the height of the viewport; this takes up the spare space at the
    // end, so the tiles stay together at the top.
    tiles->addStretch(1);
    auto* scroll = new QScrollArea(body);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turns it on
    // The list follows the viewport's width, which the horizontal bar switched off below depends
    // on: tiles that are too narrow elide their titles instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own: Tab goes to the controls inside
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // List, viewport and scroll area each have to give up their background, or the card behind
    // them would be covered.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    // Only the scroll area stretches. In a low window the page tiles scroll, while the brand block
    // and the insight card stay in view.
    column->addWidget(scroll, 1);

    const crm_shell::InsightCounts counts = crm_shell::insightCounts(state, now);
    auto* insight = new QWidget();
    auto* insightColumn = new QVBoxLayout(insight);
    insightColumn->setContentsMargins(0, 0, 0, 0);
    insightColumn->setSpacing(6);
    auto* heading = new QHBoxLayout();
    heading->setSpacing(8);
    // The glyph is given a function that reads the theme whenever it is called, while the labels
    // next to it are given the colour as it is now.
    heading->addWidget(new GlyphView(
        QStringLiteral("auto_awesome"), 22, [] { return design::theme().palette.primaryText; }, insight));
    heading->addWidget(
        crm_home::label(design::context().copy(QStringLiteral("ZELTO AI Insight")),
                        withWeight(theme.text.titleSmall, 800), theme.scheme.onSurface, insight),
        1);
    insightColumn->addLayout(heading);
    m_insight = crm_home::label(insightLine(counts), theme.text.bodySmall, crm_home::secondaryText(), insight);
    m_insight->setWordWrap(true);
    m_insight->setObjectName(QStringLiteral("crm_insight_text"));
    insightColumn->addWidget(m_insight);
    column->addWidget(new PremiumCrmCard(insight, QMargins(14, 14, 14, 14), body));

    // The outer card has no padding because the column already carries the margins.
    auto* card = new PremiumCrmCard(body, QMargins(0, 0, 0, 0), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QString CrmDesktopSidebar::insightText() const {
    return m_insight->text();
}

// Changes texts and badges on the existing widgets instead of building new ones, so the scroll
// position, the focus and a running selection motion survive. The selected page is not updated
// here.
void CrmDesktopSidebar::refresh(const AppState& state) {
    const crm_home::DateTime now = crm_home::DateTime::now();
    m_brand->refresh(state);
    for (int i = 0; i < m_tiles.size(); ++i) {
        m_tiles[i]->setBadge(crm_shell::sidebarBadge(state, i, now));
    }
    const QString insight = insightLine(crm_shell::insightCounts(state, now));
    if (insight != m_insight->text()) {
        m_insight->setText(insight);
        m_insight->setAccessibleName(insight);
    }
}

// Offers the same pages in the same order as the sidebar, but takes no store: it shows no badges
// and has nothing to refresh.
CrmNavRail::CrmNavRail(int selectedIndex, std::function<void(int)> onSelect, QWidget* parent,
                       std::optional<int> previousIndex)
    : QWidget(parent) {
    setObjectName(QStringLiteral("crm_nav_rail"));
    setFixedWidth(90);
    auto* list = new QWidget();
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(8);
    for (int i = 0; i < crm_pages::kCount; ++i) {
        // The icon comes before the title here, the other way round from PremiumModuleTile. Both
        // are strings, so swapped arguments would still compile.
        auto* button = new CompactNavButton(
            crm_pages::icon(i), crm_pages::title(i), i == selectedIndex,
            [onSelect, i] {
                if (onSelect) {
                    onSelect(i);
                }
            },
            list);
        if (previousIndex) {
            button->animateSelectionFrom(i == *previousIndex);
        }
        // The buttons keep their fixed width of 58 and are centred, which leaves 16 on each side
        // of the 90-wide rail.
        column->addWidget(button, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    auto* scroll = new QScrollArea();
    scroll->setWidget(list);
    list->setAutoFillBackground(false);  // setWidget turns it on
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // no stop of its own: Tab goes to the controls inside
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A visible bar would take width from the narrow rail and push the buttons off centre. In a
    // low window the list can still be moved with the wheel, and moving the focus with Tab brings
    // a hidden button into view.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    glass_panel::Options options;
    options.borderRadius = 28;
    options.padding = QMargins(0, 0, 0, 0);
    auto* panel = glass_panel::glassPanel(scroll, options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
}

// ---- CrmCommandBar
// ------------------------------------------------------------------------------------------

CrmCommandBar::CrmCommandBar(const QString& title, const QString& subtitle, const QString& icon,
                             Actions actions, bool sectionShowsUtilityBar, bool sectionRoot, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
    setObjectName(QStringLiteral("crm_command_bar"));
    toast_clearance::keepClearOf(this);
    // The two section flags are turned into a choice of parts once, here. The results are kept in
    // members for the has...() queries, and the layout below is not rebuilt if the section
    // changes.
    const crm_shell::CommandBarContent content =
        crm_shell::commandBarContent(sectionShowsUtilityBar, sectionRoot);
    m_titleRow = content.titleRow;
    m_sync = content.sync;
    m_quickCreate = content.quickCreate;
    const AppTheme& theme = design::theme();
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    if (m_titleRow) {
        auto* row = new QHBoxLayout();
        row->setSpacing(12);
        row->addWidget(new CrmIconTile(icon, body), 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        texts->addWidget(crm_home::label(design::context().copy(title), withWeight(theme.text.titleLarge, 800),
                                         theme.scheme.onSurface, body));
        auto* sub =
            crm_home::label(design::context().copy(subtitle), theme.text.bodySmall, crm_home::secondaryText(), body);
        sub->setWordWrap(true);
        texts->addWidget(sub);
        row->addLayout(texts, 1);
        // The title row brings its own quick-create button whenever it is shown, without looking
        // at m_quickCreate.
        row->addWidget(quickCreateButton(body), 0, Qt::AlignTop);
        column->addLayout(row);
    }
    auto* actionsRow = new QHBoxLayout();
    actionsRow->setSpacing(10);
    auto* search = new CrmGlassButton(QStringLiteral("Search CRM"), QStringLiteral("search"),
                                      m_actions.onSearch, false, body);
    search->setObjectName(QStringLiteral("crm_search_button"));
    search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Search takes all the width the icon actions leave, so it grows when sync or quick create is
    // absent.
    actionsRow->addWidget(search, 1);
    if (m_sync) {
        auto* sync = new CrmIconAction(QStringLiteral("Sync CRM"), QStringLiteral("cloud_sync"),
                                       m_actions.onSync, body);
        sync->setObjectName(QStringLiteral("crm_sync_button"));
        actionsRow->addWidget(sync);
    }
    // Without a title row the button moves down here. The second condition keeps the bar from
    // showing two of them.
    if (m_quickCreate && !m_titleRow) {
        actionsRow->addWidget(quickCreateButton(body));
    }
    auto* transfer = new CrmIconAction(QStringLiteral("Import / Export"), QStringLiteral("sync_alt"),
                                       m_actions.onImportExport, body);
    transfer->setObjectName(QStringLiteral("crm_import_export_button"));
    actionsRow->addWidget(transfer);
    column->addLayout(actionsRow);
    auto* card = new PremiumCrmCard(body, QMargins(14, 12, 14, 12), this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
}

QWidget* CrmCommandBar::quickCreateButton(QWidget* parent) {
    QPointer<CrmCommandBar> self(this);
    // No handler is passed, because the menu needs the finished button as its anchor; the tapped
    // signal connected below opens it instead.
    auto* button = new CrmIconAction(QStringLiteral("Quick create"), QStringLiteral("add"), nullptr, parent);
    button->setObjectName(QStringLiteral("crm_quick_create"));
    button->setInteractive(true);
    QPointer<CrmIconAction> anchor(button);
    // The bar is the connection's context, so the connection ends with it. The guarded pointers
    // are tested before the menu is built from them.
    connect(button, &TapControl::tapped, this, [self, anchor] {
        if (!self || !anchor) {
            return;
        }
        auto* menu = new QMenu(anchor);
        menu->setObjectName(QStringLiteral("crm_quick_create_menu"));
        // Each tap builds a new menu. Without this attribute the closed ones would pile up as
        // children of the button until it is destroyed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setStyleSheet(QStringLiteral("QMenu::item{min-height:40px;padding:4px 18px;}"));
        // The first text is what the user reads and goes through copy(); the second is the fixed
        // key that quickCreate() compares, so it must stay the same in every language.
        const QList<QPair<QString, QString>> items{{QStringLiteral("New Lead"), QStringLiteral("lead")},
                                                   {QStringLiteral("New Deal"), QStringLiteral("deal")},
                                                   {QStringLiteral("New Task"), QStringLiteral("task")}};
        for (const auto& [label, value] : items) {
            QAction* action = menu->addAction(design::context().copy(label));
            action->setData(value);
            // popup() returns at once and the list of items is gone before the user chooses, so
            // the action carries its own copy of the key.
            QObject::connect(action, &QAction::triggered, self, [self, value = value] {
                if (self) {
                    self->quickCreate(value);
                }
            });
        }
        const bool rtl = anchor->layoutDirection() == Qt::RightToLeft;
        // The menu hangs from the button's lower corner at the end side: the right one from left
        // to right, the left one from right to left.
        const QPoint at = anchor->mapToGlobal(QPoint(rtl ? 0 : anchor->width(), anchor->height()));
        // From left to right the menu is moved back by its own width so that the right edges line
        // up: a corner at 900 and a menu of 160 put its left edge at 740. The size hint is used
        // because the menu has not been shown and has no final width yet.
        menu->popup(rtl ? at : at - QPoint(menu->sizeHint().width(), 0));
    });
    return button;
}

void CrmCommandBar::quickCreate(const QString& value) {
    // Stays empty for an unknown key or an action the owner did not set, and the call then does
    // nothing. The handler is copied, and nothing after the call reads the bar, so the running
    // function does not depend on m_actions.
    std::function<void()> action;
    if (value == u"lead") {
        action = m_actions.onNewLead;
    } else if (value == u"deal") {
        action = m_actions.onNewDeal;
    } else if (value == u"task") {
        action = m_actions.onNewTask;
    }
    if (action) {
        action();
    }
}
