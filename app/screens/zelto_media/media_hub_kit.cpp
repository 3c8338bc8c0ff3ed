// The media pages' shared pieces: inner frame, loader card, pill, quick action, option card, badges.
#include "screens/zelto_media/media_hub_kit.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/scaffolds.h"
#include "kivo/pages/section_card.h"
#include "kivo/pages/slide_in.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/zelto_media/media_hub_state.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// A bullet's check mark in a small circle tinted with the card's accent.
class CheckDot final : public QWidget {
public:
    // The dot ignores the mouse, so a click on it reaches the card underneath. It starts at the
    // regular 20 pixels; HubOptionCard::applySizes() switches it between 20 and 16.
    CheckDot(QColor accent, QWidget* parent) : QWidget(parent), m_accent(accent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSide(20);
    }
    void setSide(int side) { setFixedSize(side, side); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor surface = design::palette().surface;
        // The tint is flattened onto the surface first, because the mark's contrast has to be
        // measured against the colour that actually shows, not against a translucent one.
        const QColor fill = text_contrast::over(colors::withOpacity(m_accent, 0.16), surface);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()));
        // The mark takes 70% of the width and is centred: a 20 pixel dot gets a 14 pixel mark with
        // 3 pixels around it.
        const double mark = width() * 0.7;
        app_icons::paint(painter, QRectF((width() - mark) / 2, (height() - mark) / 2, mark, mark), u"check",
                         text_contrast::atLeast(m_accent, {fill}, text_contrast::kNormalText));
    }

private:
    QColor m_accent;
};

}  // namespace

// Builds the page from the inside out: the children go into a PageFrame, the frame becomes the
// scaffold's body, and the scaffold fills this widget. The title goes through copy() here, so
// callers pass it unconverted.
YevoInnerScaffold::YevoInnerScaffold(const QString& title, const QString& icon, const QList<QWidget*>& children,
                                     QWidget* parent, std::function<void()> onReload)
    : QWidget(parent) {
    setLayoutDirection(DesignContext::instance().layoutDirection());
    PageFrame::Options options;
    options.maxWidth = 1120;
    options.padding = QMargins(16, 12, 16, 24);
    options.spacing = 14;
    m_frame = new PageFrame(options);
    // The children slide into place one after the other, as the hub's own list does.
    for (qsizetype i = 0; i < children.size(); ++i) {
        m_frame->addWidget(children[i]);
        slide_in::play(children[i], static_cast<int>(i));
    }
    GlobalGlassScaffold::Options scaffold;
    scaffold.title = DesignContext::instance().copy(title);
    scaffold.icon = icon;
    scaffold.showBack = true;
    // The callback is stored in the scaffold and may be called later, so it holds a guarded
    // pointer and does nothing once the page is gone.
    scaffold.onBack = [self = QPointer<QWidget>(this)] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    scaffold.onReload = std::move(onReload);
    scaffold.body = m_frame;
    auto* layout = new QVBoxLayout(this);
    // Without this the style's default margins would be added to the padding the frame already
    // sets.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GlobalGlassScaffold(scaffold, this), 1);
}

// The accessible name is read back from the label, so it matches the text shown after copy().
InfoPill::InfoPill(const QString& text, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    QLabel* label = page_text::label(DesignContext::instance().copy(text), page_text::Role::small, this);
    row->addWidget(label);
    setAccessibleName(label->text());
    setAttribute(Qt::WA_StyledBackground, false);
}

// Stretches above and below keep the card in the vertical middle, and its width is capped at 420.
// The texts are fixed at construction. onCancel is used only when cancellable is true; otherwise
// it is dropped.
YevoFullscreenLoader::YevoFullscreenLoader(const QString& title, const QString& subtitle, const QStringList& pills,
                                           bool cancellable, std::function<void()> onCancel, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 18, 18, 18);
    outer->addStretch(1);
    auto* card = SectionCard::panel(this, 12, 34);
    card->setPadding(QMargins(24, 24, 24, 24));
    card->setMaximumWidth(420);
    // The logo kind paints its own word mark, so the badge needs no icon or text source.
    card->addWidget(new HubBadge(HubBadge::Kind::yevoLogo, {}, card));
    card->body()->setAlignment(Qt::AlignHCenter);
    QLabel* heading = page_text::label(DesignContext::instance().copy(title), page_text::Role::heading, card, true);
    heading->setAlignment(Qt::AlignCenter);
    card->addWidget(heading);
    QLabel* caption = page_text::label(DesignContext::instance().copy(subtitle), page_text::Role::secondary, card, true);
    caption->setAlignment(Qt::AlignCenter);
    card->addWidget(caption);
    auto* loader = new KivoLoader(34, card);
    card->body()->addWidget(loader, 0, Qt::AlignHCenter);
    auto* pillRow = new QWidget(card);
    auto* pillLayout = new QHBoxLayout(pillRow);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    pillLayout->setSpacing(8);
    // Equal stretches on both sides keep the pills centred as a group; with no pills the row holds
    // only the stretches.
    pillLayout->addStretch(1);
    for (const QString& pill : pills) {
        pillLayout->addWidget(new InfoPill(pill, pillRow));
    }
    pillLayout->addStretch(1);
    card->addWidget(pillRow);
    if (cancellable) {
        auto* cancel = new GlassButton(DesignContext::instance().copy(QStringLiteral("Cancel")), QStringLiteral("close"), false, card);
        // The button only runs the callback, so removing the loader is up to whoever supplied it.
        cancel->setOnPressed(std::move(onCancel));
        card->body()->addWidget(cancel, 0, Qt::AlignHCenter);
    }
    outer->addWidget(card, 0, Qt::AlignHCenter);
    outer->addStretch(1);
}

BrandColourDot::BrandColourDot(const QColor& colour, int size, QWidget* parent) : QWidget(parent), m_colour(colour) {
    setFixedSize(size, size);
}

// The hairline rim keeps a colour close to the background visible. The pen is centred on the
// outline and needs half a pixel outside it, so the circle is inset by 1 to avoid clipping: a size
// of 20 draws an 18 pixel circle.
void BrandColourDot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(design::palette().hairline, 1));
    p.setBrush(m_colour);
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// The label goes through copy() once, and the same text serves the painting and the accessible
// name. The width may grow while the height keeps to the hint of 84, which the fixed offsets in
// paintContent() are laid out for.
HubQuickAction::HubQuickAction(const QString& icon, const QString& label, QWidget* parent)
    : TapControl(parent), m_icon(icon), m_label(DesignContext::instance().copy(label)) {
    setAccessibleName(m_label);
    setFocusRingRadius(18);
    setMinimumHeight(84);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HubQuickAction::sizeHint() const {
    return {120, 84};
}

void HubQuickAction::paintContent(QPainter& p) {
    const KivoPalette& palette = design::palette();
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset puts the 1 pixel outline on whole pixels, so it stays crisp and inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(palette.hairline, 1));
    p.setBrush(palette.surfaceCard);
    p.drawRoundedRect(box, 18, 18);
    // The accent is adjusted against the card's own surface, as that is what lies behind the icon.
    const QColor accent = page_text::readable(QColor::fromRgba(media_hub::kAccent), palette.surfaceCard, 3.0);
    // The icon runs from 16 to 38 below the top of the box, leaving a gap of 6 before the label at
    // 44. Moving or enlarging one means moving the other.
    app_icons::paint(p, QRectF(box.center().x() - 11, box.top() + 16, 22, 22), m_icon, accent);
    p.setPen(page_text::color(page_text::Role::strong));
    p.setFont(page_text::font(page_text::Role::strong));
    const QRectF text(box.left() + 6, box.top() + 44, box.width() - 12, box.height() - 50);
    // A label too long for the box is cut with an ellipsis here; the accessible name keeps the
    // full text.
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
               p.fontMetrics().elidedText(m_label, Qt::ElideRight, static_cast<int>(text.width())));
}

// Title and subtitle are shown as given, without copy(). The tile is announced as a checkable
// button, so the selection is not conveyed by colour alone. The height is fixed at the end from
// sizeHint(), which reads the icon, title and subtitle and therefore needs them set first.
YevoChoiceTile::YevoChoiceTile(const QString& icon, const QString& title, const QString& subtitle, bool selected,
                               QWidget* parent)
    : TapControl(parent), m_icon(icon), m_title(title), m_subtitle(subtitle), m_selected(selected) {
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setFocusRingRadius(16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

QSize YevoChoiceTile::sizeHint() const {
    const int iconRoom = m_icon.isEmpty() ? 0 : 30;
    const int subtitleRoom = m_subtitle.isEmpty() ? 0 : 18;
    const QFontMetrics metrics(page_text::font(page_text::Role::strong));
    const int width = std::max(64, metrics.horizontalAdvance(m_title) + 20);
    return {width, 20 + iconRoom + metrics.height() + subtitleRoom};
}

// Narrower than the hint's least width of 64, so a crowded row can squeeze the tiles; the texts
// are then elided. The height does not give way.
QSize YevoChoiceTile::minimumSizeHint() const {
    return {56, sizeHint().height()};
}

void YevoChoiceTile::paintContent(QPainter& p) {
    const KivoPalette& palette = design::palette();
    p.setRenderHint(QPainter::Antialiasing);
    // The inset is half of the thicker 1.5 pen, so a selected tile's outline is not clipped and
    // the box keeps its place in both states.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    const QColor accent = QColor::fromRgba(media_hub::kAccent);
    QColor fill = palette.surfaceInset;
    QColor edge = palette.hairline;
    QColor ink = page_text::color(page_text::Role::secondary);
    // The fill's 0.12 opacity and the 0.12 blend used for the edge describe the same tint and have
    // to change together, or the contrast is worked out for a background that is not there. Only
    // the box and the icon follow the selection; the texts keep their colours.
    if (m_selected) {
        fill = accent;
        fill.setAlphaF(0.12);
        // The icon and the edge held at 3:1 on the tint as it shows over the card.
        edge = page_text::readable(accent, colors::lerp(palette.surfaceCard, accent, 0.12), 3.4);
        ink = edge;
    }
    p.setPen(QPen(edge, m_selected ? 1.5 : 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(box, 16, 16);
    // y is the top of the next item. Without an icon it stays at 10, so the title moves up into
    // the room that sizeHint() did not reserve.
    double y = box.top() + 10;
    if (!m_icon.isEmpty()) {
        app_icons::paint(p, QRectF(box.center().x() - 11, y, 22, 22), m_icon, ink);
        y += 30;
    }
    const QFont strong = page_text::font(page_text::Role::strong);
    p.setFont(strong);
    p.setPen(page_text::color(page_text::Role::strong));
    const int lineHeight = QFontMetrics(strong).height();
    const QRectF title(box.left() + 6, y, box.width() - 12, lineHeight);
    p.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
               p.fontMetrics().elidedText(m_title, Qt::ElideRight, static_cast<int>(title.width())));
    if (!m_subtitle.isEmpty()) {
        const QFont small = page_text::font(page_text::Role::caption);
        p.setFont(small);
        p.setPen(page_text::color(page_text::Role::secondary));
        // The gap of 2 and the line of 16 make up the 18 that sizeHint() adds for a subtitle.
        const QRectF line(box.left() + 6, y + lineHeight + 2, box.width() - 12, 16);
        p.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(m_subtitle, Qt::ElideRight, static_cast<int>(line.width())));
    }
}

// The kind has to be set before sizeHint() is asked, as it decides between 88 and 52 pixels. What
// the source string means depends on the kind: an icon name for studioIcon, the words themselves
// for a partner, and nothing for the logo.
HubBadge::HubBadge(Kind kind, const QString& iconOrAsset, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_source(iconOrAsset) {
    const QSize size = sizeHint();
    setFixedSize(size);
}

QSize HubBadge::sizeHint() const {
    return m_kind == Kind::yevoLogo ? QSize(88, 88) : QSize(52, 52);
}

// The logo branch paints a tile of its own and returns; the other kinds share the inset tile and
// differ only in what is drawn on it.
void HubBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::yevoLogo) {
        // A flat violet tile with a faint lighter corner, the word mark in the ink that reads on it.
        const QColor violet = QColor::fromRgba(media_hub::kYevoAccent);
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        // The lighter shade fades out over the first 35% of the diagonal, so the middle, where the
        // word sits, is mostly plain violet. That is why the ink below is chosen against violet
        // alone.
        gradient.setColorAt(0, violet.lighter(112));
        gradient.setColorAt(0.35, violet);
        gradient.setColorAt(1, violet);
        p.setPen(QPen(palette.hairline, 1));
        p.setBrush(gradient);
        p.drawRoundedRect(box, 28, 28);
        QFont font = page_text::font(page_text::Role::title);
        font.setBold(true);
        p.setFont(font);
        p.setPen(colors::contrastOn(violet));
        const QRectF mark = p.fontMetrics().boundingRect(QStringLiteral("YEVO"));
        // Only the size of the measured bounds is used. Moving back from the centre by half of it
        // puts the word in the middle: a 50 by 20 mark starts 25 left of the centre and 10 above
        // it.
        p.drawText(QRectF(box.center() - QPointF(mark.width() / 2, mark.height() / 2), mark.size()), Qt::AlignCenter,
                   QStringLiteral("YEVO"));
        return;
    }
    p.setPen(QPen(palette.hairline, 1));
    p.setBrush(palette.surfaceInset);
    p.drawRoundedRect(box, 20, 20);
    if (m_kind == Kind::studioIcon) {
        const QColor accent = page_text::readable(QColor::fromRgba(media_hub::kAccent), palette.surfaceInset, 3.0);
        // An inset of 11 on each side leaves a 29 pixel icon in the 51 pixel box.
        app_icons::paint(p, box.adjusted(11, 11, -11, -11), m_source, accent);
        return;
    }
    // The partner's word mark.
    QFont font = page_text::font(page_text::Role::strong);
    // A fixed pixel size, because the tile's 52 pixels do not grow with the theme's font.
    font.setPixelSize(12);
    p.setFont(font);
    p.setPen(page_text::color(page_text::Role::strong));
    p.drawText(box, Qt::AlignCenter, m_source);
}

// The content is taken by value and kept, since painting needs its accent later. Title and tag go
// through copy(), while the description, bullets and button label are shown as given. Everything
// applySizes() touches has to exist before the call that ends this constructor.
HubOptionCard::HubOptionCard(Content content, QWidget* parent) : TapControl(parent, 0.98), m_content(std::move(content)) {
    setFocusRingRadius(14);
    setAccessibleName(DesignContext::instance().copy(m_content.title));
    m_column = new QVBoxLayout(this);
    m_column->setSpacing(10);
    auto* head = new QHBoxLayout();
    head->setSpacing(12);
    // The badge is optional. Once given, it becomes a child of the card and is deleted with it, so
    // the caller must not delete it or use it in a second card.
    if (m_content.badge != nullptr) {
        m_content.badge->setParent(this);
        head->addWidget(m_content.badge, 0, Qt::AlignTop);
    }
    auto* titles = new QVBoxLayout();
    titles->setSpacing(6);
    m_title = page_text::label(DesignContext::instance().copy(m_content.title), page_text::Role::title, this, true);
    m_tag = page_text::label(DesignContext::instance().copy(m_content.tag), page_text::Role::small, this);
    titles->addWidget(m_title);
    // The tag keeps to the size of its text, because paintContent() draws the pill around the
    // label's geometry; a stretched label would give a stretched pill.
    m_tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The pill reaches 3 pixels above the label, so this extra room keeps it clear of the title.
    titles->addSpacing(4);
    titles->addWidget(m_tag, 0, Qt::AlignLeading);
    titles->addStretch(1);
    head->addLayout(titles, 1);
    m_column->addLayout(head);
    m_description = page_text::label(m_content.description, page_text::Role::body, this, true);
    m_column->addWidget(m_description);
    for (const QString& bullet : m_content.bullets) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        // The dots and lines are kept in lists so that applySizes() can resize them later.
        auto* dot = new CheckDot(m_content.accent, this);
        m_checks.append(dot);
        row->addWidget(dot, 0, Qt::AlignTop);
        QLabel* line = page_text::label(bullet, page_text::Role::secondary, this, true);
        m_bullets.append(line);
        row->addWidget(line, 1);
        m_column->addLayout(row);
    }
    // The bar in the accent colour is a button of its own, named by its label, doing what the card does;
    // its forward arrow points the way the page reads.
    m_button = new ZeltoLiquidButton(m_content.button, this);
    m_button->setIcon(QStringLiteral("arrow_forward"), true);
    m_button->setIconTrailing(true);
    m_button->setFill(m_content.accent);
    m_button->setTextColor(colors::contrastOn(m_content.accent));
    m_button->setAccessibleName(m_content.button);
    // The button takes its own clicks, so it forwards them to the card's activate(); both ways in
    // lead to the same action.
    m_button->setSyncAction([this] { activate(); });
    m_column->addWidget(m_button);
    // Labels let the mouse through, so pressing on text counts as pressing the card. The search
    // covers only children that exist by now, so it has to follow the last label added.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    applySizes(false);
}

// Sets all measures for one of the two densities and records which one is in force, so
// resizeEvent() can tell when to switch. It can be called repeatedly.
void HubOptionCard::applySizes(bool compact) {
    m_compact = compact;
    const int pad = compact ? 12 : 18;
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(compact ? 8 : 10);
    // A font carries either a pixel or a point size, and the unused one reads as not positive, so
    // the one in use is scaled. A 20 pixel title at 0.88 comes to 17.6 and is rounded to 18; the
    // floor of 1 is there because Qt rejects a pixel size of zero.
    const auto sized = [](QFont font, double factor) {
        if (font.pixelSize() > 0) {
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * factor))));
        } else if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * factor);
        }
        return font;
    };
    // Scaling starts from the theme's font and not from the label's current one, so switching back
    // and forth does not shrink the text further each time.
    const QFont title = sized(page_text::font(page_text::Role::title), compact ? 0.88 : 1.0);
    m_title->setFont(title);
    const QFont body = sized(page_text::font(page_text::Role::body), compact ? 0.92 : 1.0);
    m_description->setFont(body);
    for (QLabel* bullet : m_bullets) {
        bullet->setFont(body);
    }
    // The cast holds because the constructor adds nothing but CheckDot objects to m_checks.
    for (QWidget* check : m_checks) {
        static_cast<CheckDot*>(check)->setSide(compact ? 16 : 20);
    }
    m_button->setRequestedHeight(compact ? 36.0 : 42.0);
}

// Wrapped text makes the card taller as it gets narrower, so the layout is asked for the exact
// width. The answer uses the margins and fonts of the density currently applied.
int HubOptionCard::heightForWidth(int width) const {
    return m_column->totalHeightForWidth(width);
}

void HubOptionCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    // The density depends on the width alone. Resizing the contents may change the height and
    // bring another resize event, but at the same width the comparison below then finds nothing to
    // do, so this cannot loop.
    const bool compact = media_hub::compactCard(width());
    if (compact != m_compact) {
        applySizes(compact);
    }
}

void HubOptionCard::paintContent(QPainter& p) {
    const KivoPalette& palette = design::palette();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor border = m_content.accent;
    border.setAlphaF(0.32);
    p.setPen(QPen(border, 1.2));
    p.setBrush(palette.surfaceCard);
    p.drawRoundedRect(box, 14, 14);
    // The tag's pill, tinted with the accent.
    QColor tint = m_content.accent;
    tint.setAlphaF(0.14);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    // The pill is painted by the card, beneath the label, which is drawn afterwards as a child. A
    // 40 by 16 label gets a 56 by 22 pill, and the radius of half its height, 11, makes the ends
    // fully round.
    const QRect tag = m_tag->geometry().adjusted(-8, -3, 8, 3);
    p.drawRoundedRect(tag, tag.height() / 2.0, tag.height() / 2.0);
}
