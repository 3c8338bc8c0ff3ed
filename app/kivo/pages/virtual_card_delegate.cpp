// VirtualCardDelegate: a card's measures (kept by its row's stamp and width) and its painting.
#include "kivo/pages/virtual_list.h"

#include "kivo/content/cached_image.h"
#include "locale/text_direction.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>
#include <QSet>
#include <QStaticText>
#include <QStyle>
#include <QTextOption>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

// ---- VirtualCardDelegate ---------------------------------------------------------------------------

namespace {

// Paddings and spacing at a scale of 1. layoutOf multiplies them by the card's spaceScale and
// rounds, or puts the card's inset in place of the three paddings; the sizes of buttons, pills and
// icons below are not scaled.
constexpr int kPadX = 14;
constexpr int kPadTop = 12;
constexpr int kPadBottom = 10;
constexpr int kSpacing = 8;
// Side of the square corner and leading buttons, and the least height of a title row that holds
// one of them or the switch.
constexpr int kCornerSize = 36;
// The title switch's box (its track 36 × 20 in the middle).
constexpr int kSwitchWidth = 44;
constexpr int kPillHeight = 24;
// Between pills, and also the default between footer buttons, between tiles and between the pieces
// of the title's row.
constexpr int kPillGap = 6;
constexpr int kTitleDotSize = 10;
// The state dot at the start of a title's row, and the space after it.
constexpr int kTitleStartDotSize = 8;
constexpr int kTitleStartDotGap = 8;
constexpr int kStripGap = 8;
constexpr int kActionHeight = 36;
// A pill's icon is 2 smaller and has 4 of space after it, which makes 14 + 4 = 18. The places that
// take an icon off a pill's text room write the same 18 as kIconSize + 2.
constexpr int kIconSize = 16;
// A heading's icon before the card's title, and the space between them.
constexpr int kTitleIconSize = 20;
constexpr int kTitleIconGap = 10;
// The tile at the start of a title's row (a date's month over its day).
constexpr int kTitleTileSize = 48;
constexpr int kTitleTileGap = 12;
constexpr double kRadius = 18;
constexpr int kProgressHeight = 6;
constexpr int kAccentWidth = 5;
// How much of the accent an accent face takes at its tinted corner.
constexpr double kAccentFaceTint = 0.14;

// The style comes by value, so the size and weight set here leave the theme's own style as it is.
QFont fontOf(TextStyle style, double size, int weight) {
    style.size = size;
    style.weight = weight;
    return design::font(style);
}

// The fonts of one theme with the line heights taken from them. Measuring in layoutOf and drawing
// in paint both go through this set; a font changed in just one of the two would no longer fit its
// boxes.
struct Fonts {
    QFont title;
    QFont titleMedium;  // the theme's medium title style
    QFont body;
    QFont pill;
    QFont action;
    QFont large;       // the large body text (a fact's value)
    QFont largeHeavy;  // the same, heavy (a price)
    int titleLine = 0;
    int titleMediumLine = 0;
    int bodyLine = 0;
};

// Counts theme changes. The caches of fonts and widths compare it with the revision they were made
// for and rebuild themselves when next asked, so nothing has to walk over them at the moment the
// theme changes.
int& themeRevision() {
    static int revision = 0;
    return revision;
}

const Fonts& fonts() {
    // Rebuilt when the theme (fonts, text scale, language) changes.
    static Fonts cached;
    static int forRevision = -1;
    // Made once, on the first call. The count starts at 0 and forRevision at -1, so that call
    // builds the fonts whether or not a change was ever signalled. Callers get a reference to the
    // one kept set, whose contents change with the theme.
    static const QMetaObject::Connection following =
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, [] { ++themeRevision(); });
    Q_UNUSED(following);
    const AppTheme& theme = design::theme();
    if (forRevision != themeRevision()) {
        cached.title = fontOf(theme.text.titleSmall, 15, 800);
        cached.body = design::font(theme.text.bodySmall);
        cached.pill = fontOf(theme.text.labelMedium, theme.text.labelMedium.size, 600);
        cached.action = fontOf(theme.text.labelLarge, theme.text.labelLarge.size, 600);
        cached.large = design::font(theme.text.bodyLarge);
        cached.largeHeavy = fontOf(theme.text.bodyLarge, theme.text.bodyLarge.size, 800);
        cached.titleLine = QFontMetrics(cached.title).height();
        cached.titleMedium = design::font(theme.text.titleMedium);
        cached.titleMediumLine = QFontMetrics(cached.titleMedium).height();
        cached.bodyLine = QFontMetrics(cached.body).height();
        forRevision = themeRevision();
    }
    return cached;
}

// Widths of short texts (pills, buttons) repeat across rows ("High", "Stage"): measured once a theme.
int advance(const QString& text, const QFontMetrics& metrics, int kind) {
    // One map per kind: 0 for pills, 1 for buttons, 2 for small badges. The key is the text alone,
    // so a kind holds the widths of a single font at a time; passing another font for the same
    // kind empties its map and starts again.
    static std::array<QHash<QString, int>, 3> cache;
    // The font a kind's widths were measured in: a theme's revision, or the same request resolved to
    // another face (the application font registered after the first rows were laid out), starts afresh.
    // The face is told by its metrics, which are read, not shaped (shaping a probe text on every call
    // cost more than the widths it saved).
    static std::array<std::tuple<int, int, int, int, int>, 3> measuredIn{};
    const std::tuple<int, int, int, int, int> font{themeRevision(), metrics.height(), metrics.ascent(),
                                                   metrics.averageCharWidth(), metrics.maxWidth()};
    auto& widths = cache[static_cast<std::size_t>(kind)];
    if (measuredIn[static_cast<std::size_t>(kind)] != font) {
        widths.clear();
        measuredIn[static_cast<std::size_t>(kind)] = font;
    }
    const auto found = widths.constFind(text);
    if (found != widths.constEnd()) {
        return found.value();
    }
    // Bounds the map when the texts keep differing: past 20000 entries it starts empty again and
    // refills from the rows asked for next.
    if (widths.size() > 20000) {
        widths.clear();
    }
    // One pixel over the rounded advance: the painter's elision measures the unrounded one.
    const int width = metrics.horizontalAdvance(text) + 1;
    widths.insert(text, width);
    return width;
}

// The bold head of a pill with a text after its divider.
const QFont& pillHeadFont() {
    // Kept apart from Fonts and measured directly, not through advance: the widths of kind 0
    // belong to the normal pill font, and asking for bold ones there would empty them.
    static QFont font;
    static int forRevision = -1;
    if (forRevision != themeRevision()) {
        font = fonts().pill;
        font.setWeight(QFont::Bold);
        forRevision = themeRevision();
    }
    return font;
}

// The gap either side of a pill's divider.
constexpr int kDividerGap = 7;

// The width a pill wants, its sides included; callers cap it and then take the same parts off
// again to get the room for its text. A text 40 wide gives 41 + 20 = 61, and with an icon 61 + 18
// = 79. A head with a second text adds the 7 + 1 + 7 of the divider between them.
int pillWidth(const VirtualCardPill& pill, const QFontMetrics& metrics) {
    if (!pill.after.isEmpty()) {
        return QFontMetrics(pillHeadFont()).horizontalAdvance(pill.text) + 1 + 2 * kDividerGap + 1 +
               advance(pill.after, metrics, 0) + 20 + (pill.icon.isEmpty() ? 0 : kIconSize - 2 + 4);
    }
    if (pill.ring) {
        // A ring's pill has no face, so it gets no sides: the circle, 6 of space, the text and 4
        // at the end.
        return pill.ring->size + 6 + advance(pill.text, metrics, 0) + 4;
    }
    return advance(pill.text, metrics, 0) + 20 + (pill.icon.isEmpty() ? 0 : kIconSize - 2 + 4);
}

// A card's small badge: its bold type `pixels` high, 9 at the sides and 3 above and below the text.
QFont badgeFont(int pixels) {
    return fontOf(design::theme().text.labelMedium, pixels, 700);
}
constexpr int kBadgeSide = 9;

// The type of a card's title: its own, the medium title, the large headline or bold at a size.
QFont cardTitleFont(const VirtualCard& card, const Fonts& f) {
    // The first that is set wins: the headline, then an own pixel size (weight 700 unless given),
    // then the medium or the usual title. layoutOf measures in this font, so paint has to arrive
    // at the same one.
    if (card.titleHeadline) {
        return design::font(design::theme().text.headlineLarge);
    }
    if (card.titlePixels > 0) {
        return fontOf(design::theme().text.titleSmall, card.titlePixels, card.titleWeight > 0 ? card.titleWeight : 700);
    }
    return card.titleMedium ? f.titleMedium : f.title;
}

constexpr int kTileHeight = 48;
constexpr double kTileRadius = 12;

// A button without a label is a square as wide as it is high. A label that advance gives as 50
// makes 50 + 16 + 6 + 28 = 100: the icon, its gap and 14 at both sides. The layout takes the same
// 50 off the final width to get the label's room.
int actionWidth(const VirtualCardAction& action, const QFontMetrics& metrics, int height = kActionHeight) {
    return action.label.isEmpty() ? height : advance(action.label, metrics, 1) + kIconSize + 6 + 28;
}

// Left-to-right flow of `widths` in `available`, `gap` apart: the boxes' x and row.
std::vector<QPoint> flow(const std::vector<int>& widths, int available, int gap) {
    // A point holds an x in pixels but a row number in y; the caller turns the number into pixels,
    // as rows may differ in height. Widths 100, 80 and 90 in 200 with a gap of 6 give (0,0),
    // (106,0) and (0,1), because 192 + 90 passes 200. The first box of a row is placed even when
    // it is too wide, so callers cap the widths beforehand.
    std::vector<QPoint> at;
    int x = 0;
    int row = 0;
    for (const int width : widths) {
        if (x > 0 && x + width > available) {
            x = 0;
            ++row;
        }
        at.emplace_back(x, row);
        x += width + gap;
    }
    return at;
}

// The lines a text takes at `width`, at most its maxLines: broken as they are drawn (clamped_text).
int lineCount(const VirtualCardLine& line, const QFont& font, const QFontMetrics& metrics, int width) {
    // Steps from cheap to dear. A line limited to one row is one. A text of 10 characters
    // averaging 7 pixels comes to 70, under half of a width of 200, and is taken as one row
    // without being measured. Then the real width decides, and what is left is broken into lines;
    // the clamp below turns an empty result into one line.
    if (line.maxLines <= 1 || line.text.size() * metrics.averageCharWidth() < width / 2 ||
        metrics.horizontalAdvance(line.text) <= width) {
        return 1;
    }
    return std::clamp(static_cast<int>(painted_text::lines(font, line.text, width, line.maxLines).size()), 1,
                      line.maxLines);
}

// Flips a box about the middle of `within` for a right-to-left layout. In a card from 0 to 299, a
// box from 10 to 59 goes to 0 + 299 - 59 = 240 and ends at 289, again 10 from its edge. Layouts
// hold left-to-right places, so painting and hit testing both come through here and agree.
QRect mirrored(const QRect& box, const QRect& within, Qt::LayoutDirection direction) {
    if (direction != Qt::RightToLeft) {
        return box;
    }
    return {within.left() + within.right() - box.right(), box.top(), box.width(), box.height()};
}

}  // namespace

namespace {

// A text elided and shaped once, at its first paint, and kept with the card's layout: scrolling draws the
// kept glyphs again without measuring or shaping.
struct ShapedText {
    QStaticText text;
    // A layout is kept by stamp and width, not by direction, so the slot remembers which direction
    // it was shaped for and drawShaped shapes it again when that differs.
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    bool ready = false;
};

}  // namespace

namespace {

// The accent bar of a card `height` tall: the strip along its start edge inside its rounded outline,
// from the colour at the top to a quarter of it at the bottom. Kept by colour, height, ratio and side.
const QImage& accentBar(const QColor& accent, int height, qreal ratio, bool rightToLeft) {
    static QHash<quint64, QImage> bars;
    // The parts share one number without overlapping: the colour in the upper 32 bits, the height
    // in bits 8 to 23, four times the pixel ratio in bits 1 to 6 and the side in bit 0. The clamps
    // keep a large height or ratio from spilling into its neighbour. A ratio of 1.5 is stored as
    // 6.
    const quint64 key = (quint64(accent.rgba()) << 32) | (quint64(std::clamp(height, 0, 0xffff)) << 8) |
                        (quint64(std::clamp(qRound(ratio * 4), 0, 63)) << 1) | (rightToLeft ? 1U : 0U);
    if (const auto found = bars.constFind(key); found != bars.constEnd()) {
        return found.value();
    }
    // The caller gets a reference into the hash, which a later insert or this clear can end, so it
    // draws the bar before asking for another.
    if (bars.size() >= 256) {
        bars.clear();
    }
    QImage image(QSize(kAccentWidth, height) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // In a block of its own, so that the painter has let go of the image before it is flipped
        // and moved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline of a card wider than its corners, its start edge at the image's left.
        QPainterPath outline;
        // Four radii are 72 wide while the image is 5: the far corners fall outside it, and the
        // clip leaves the bar with the curve of the start corners alone.
        outline.addRoundedRect(QRectF(0.5, 0.5, 4 * kRadius, height - 1.0), kRadius, kRadius);
        QLinearGradient fill(0, 0, 0, height);
        fill.setColorAt(0, colors::withOpacity(accent, 0.95));
        fill.setColorAt(1, colors::withOpacity(accent, 0.25));
        painter.setClipPath(outline);
        painter.fillRect(QRectF(0, 0, kAccentWidth, height), fill);
    }
    if (rightToLeft) {
        // Flipping makes a new image; the ratio is set on it again so that it is drawn at its
        // logical size.
        image = image.mirrored(true, false);
        image.setDevicePixelRatio(ratio);
    }
    return *bars.insert(key, std::move(image));
}

// A card's rounded face and outline `size` big. The raster engine spreads the outline of a shape this
// tall over a pool of threads, and a frame that waits for them on a busy machine misses its time: the
// face is drawn once per size, colours and pixel ratio, then only copied.
const QImage& cardFrame(const QSize& size, const QColor& surface, const QColor& outline, qreal ratio,
                        double outlineWidth = 1.0, double radius = kRadius) {
    using Key = std::tuple<int, int, QRgb, QRgb, int, int, int>;
    // An ordered map keeps its entries in place when others are added, but clearing it at 32 ends
    // the references handed out before. The pixel ratio, the outline's width and the radius enter
    // the key in quarter steps: ratios of 1.25 and 1.5 are 5 and 6, while smaller differences can
    // share one frame.
    static std::map<Key, QImage> frames;
    const Key key{size.width(), size.height(), surface.rgba(), outline.rgba(), qRound(ratio * 4), qRound(outlineWidth * 4), qRound(radius * 4)};
    if (const auto found = frames.find(key); found != frames.end()) {
        return found->second;
    }
    if (frames.size() >= 32) {
        frames.clear();
    }
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(surface);
        painter.setPen(QPen(outline, outlineWidth));
        // The pen is centred on its path, so the shape is drawn in by half the pen's width: 0.5
        // for an outline of 1, 1 for one of 2. The outline then lies wholly inside the image
        // instead of being cut at its edge.
        const double inset = outlineWidth / 2;
        painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    return frames.emplace(key, std::move(image)).first->second;
}

}  // namespace

namespace {

// The pictures of cards on screen, of every list, within one budget of memory.
struct CardImageKey {
    // The key tells one drawing of a card from another. A condition that changes the painted
    // pixels has to be in it or has to drop the kept pictures, as invalidate does; otherwise the
    // old picture goes on being copied. The delegate is in it because the lists share one store.
    const VirtualCardDelegate* delegate = nullptr;
    std::uint64_t stamp = 0;
    int width = 0;
    int height = 0;
    // The hover, selection and focus flags, the three that paint looks at; other style flags are
    // masked out, so they do not make a second picture of the same look.
    int state = 0;
    bool rightToLeft = false;
    // Four times the pixel ratio, rounded; 4 stands for a ratio of 1.
    int ratio = 4;
    int pictured = 0;  // which of its pictures it was drawn with (not their placeholders)
    int stripOffset = 0;  // how far its sideways strip was scrolled
    bool operator==(const CardImageKey&) const = default;
};

// The defaulted comparison takes in a new field of the key by itself; here it has to be added by
// hand, or keys that differ in that field alone land on the same hash.
size_t qHash(const CardImageKey& key, size_t seed = 0) {
    return qHashMulti(seed, quintptr(key.delegate), key.stamp, key.width, key.height, key.state, key.rightToLeft, key.ratio,
                      key.pictured, key.stripOffset);
}

struct CardImages {
    // 32 MiB for the lists together. At four bytes a pixel a card of 400 by 200 takes 320,000
    // bytes at a ratio of 1, so about a hundred of them fit; at a ratio of 2 a quarter as many.
    static constexpr qsizetype kBudgetBytes = 32 * 1024 * 1024;
    struct Kept {
        QImage image;
        quint64 lastUse = 0;
    };
    QHash<CardImageKey, Kept> images;
    QSet<const VirtualCardDelegate*> delegates;
    // Kept in step with `images` by hand: keep adds, its eviction and dropIf subtract. An entry
    // removed in another way would leave its bytes counted.
    qsizetype bytes = 0;
    // A counter, not a time: a larger value means used later, which is what the eviction sorts by.
    quint64 clock = 0;
    // Set while a card is being drawn into its picture. The nested paint then passes over the
    // fading, the scaling and the counting, goes on to the drawing itself, and leaves out the
    // turning rings, which must not be frozen into the copy.
    bool rendering = false;

    // The picture kept for `key` (null when none), marked as used now.
    const QImage* find(const CardImageKey& key) {
        // The pointer given back leads into the hash and holds until the next insert or removal.
        const auto found = images.find(key);
        if (found == images.end()) {
            return nullptr;
        }
        found->lastUse = ++clock;
        return &found->image;
    }
    // Keeps a picture. Past the budget the least lately used go first, down to three quarters of it:
    // the cards in view stay, so no frame has to draw them all again.
    const QImage& keep(const CardImageKey& key, QImage image) {
        const qsizetype adding = image.sizeInBytes();
        // The new picture counts towards the budget as well. When it does not fit, the oldest go
        // until kept and new together are at most 24 MiB; stopping just under 32 would bring the
        // sort back with nearly every new picture. With nothing kept, a picture larger than the
        // budget is still taken.
        if (bytes + adding > kBudgetBytes && !images.isEmpty()) {
            std::vector<std::pair<quint64, CardImageKey>> byAge;
            byAge.reserve(static_cast<std::size_t>(images.size()));
            for (auto it = images.cbegin(); it != images.cend(); ++it) {
                byAge.emplace_back(it->lastUse, it.key());
            }
            std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [use, old] : byAge) {
                if (bytes + adding <= kBudgetBytes / 4 * 3) {
                    break;
                }
                const auto gone = images.find(old);
                bytes -= gone->image.sizeInBytes();
                images.erase(gone);
            }
        }
        // The caller has looked the key up and missed before it gets here, so this adds an entry
        // and does not replace one whose bytes are already counted.
        bytes += adding;
        return images.insert(key, Kept{std::move(image), ++clock})->image;
    }
    // Drops the delegate's pictures when it goes.
    void remember(const VirtualCardDelegate* delegate) {
        // One connection per delegate is enough, however many pictures it keeps.
        if (delegates.contains(delegate)) {
            return;
        }
        delegates.insert(delegate);
        // When this signal comes the delegate is already being taken down, so its address serves
        // as a mark to compare and nothing is called through it.
        QObject::connect(delegate, &QObject::destroyed, [delegate] { dropDelegate(delegate); });
    }
    template <typename Match>
    void dropIf(Match match) {
        // The bytes are given back while the entry can still be read, just before the hash removes
        // it.
        images.removeIf([this, &match](const QHash<CardImageKey, Kept>::iterator& it) {
            if (!match(it.key())) {
                return false;
            }
            bytes -= it->image.sizeInBytes();
            return true;
        });
    }
    // Drops the pictures of one card, in whatever width, state or ratio they were drawn.
    void dropStamp(const VirtualCardDelegate* delegate, std::uint64_t stamp) {
        dropIf([delegate, stamp](const CardImageKey& key) { return key.delegate == delegate && key.stamp == stamp; });
    }
    void dropOf(const VirtualCardDelegate* delegate) {
        dropIf([delegate](const CardImageKey& key) { return key.delegate == delegate; });
    }
    static void dropDelegate(const VirtualCardDelegate* gone);
};

CardImages& cardImages() {
    static CardImages images;
    return images;
}

void CardImages::dropDelegate(const VirtualCardDelegate* gone) {
    cardImages().dropOf(gone);
    // The address has to leave this set too: a later delegate may be made at the same place and
    // would then be taken as already connected.
    cardImages().delegates.remove(gone);
}

}  // namespace

namespace {

// A card's face before any accent: its frame's (the low container colour, tinted by the primary colour
// for a chosen row) or the usual card surface.
QColor plainFace(const VirtualCard& card, const AppTheme& theme) {
    // A page face wins over a frame, and without a frame the card surface is used. In a frame,
    // primaryFace gives the chosen colour (10 % of the primary over the low container), and
    // primaryMix goes part of the way there: 0 is the container, 0.5 half way, 1 the same as
    // primaryFace.
    if (card.pageFace) {
        return theme.palette.background;
    }
    if (!card.frame) {
        return theme.palette.surfaceCard;
    }
    const QColor chosen =
        text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.10), theme.scheme.surfaceContainerLow);
    if (card.frame->primaryFace) {
        return chosen;
    }
    const double mix = std::clamp(card.frame->primaryMix, 0.0, 1.0);
    return mix > 0 ? colors::lerp(theme.scheme.surfaceContainerLow, chosen, mix) : theme.scheme.surfaceContainerLow;
}

}  // namespace

// Where the parts of one card stand. The boxes count from the card's top left corner and are laid
// out left to right whatever the interface's direction; their users move them to the row and pass
// them through mirrored. Hover and focus are not in it, so one layout serves those states.
struct VirtualCardDelegate::Layout {
    struct Text {
        QRect box;
        QRect iconBox;
        QString text;
        QString icon;
        bool strong = false;
        bool title = false;
        // The rows the text was measured to take; above 1 the painter wraps it within the box
        // instead of eliding it on one line.
        int lines = 1;
        bool leftToRight = false;
        bool struck = false;
        // Taken from the card as it is; paint pushes it to a readable contrast when it draws,
        // against the face the text then stands on.
        QColor tone;
        QColor iconTone;
        QRect trailingBox;
        QString trailingIcon;
        QString trailingTooltip;
        bool pill = false;
        bool bold = false;
        // In the large body text (heavy when `bold`).
        bool large = false;
        // In the body text, extra bold.
        bool heavy = false;
        std::vector<VirtualCardSpan> spans;
        // A title in the medium title style (the card's `titleMedium`).
        bool mediumTitle = false;
        // Stands as a selectable label while its card is under the pointer or the focus.
        bool selectable = false;
        // In the card's panel (its contrast held on a filled panel's face).
        bool onPanel = false;
    };
    struct Box {
        QRect box;
        // The number -3 has two meanings: among the pills it is the footer's pill, among the
        // actions the title's switch. From 0 up, a pill's number runs through the card's pills and
        // then on into its chips.
        int index = 0;  // pill or action; -1 for the corner or the title's pill, -2 for the leading button (the title's
                        // badge), -4 for the end column's pill, -5 for the title's second pill
        int room = 0;   // the width its text may take
    };
    // The width it was made for, without the column gap. layoutOf compares it on a hit, since the
    // stamp alone does not tell widths apart.
    int width = 0;
    // Includes the gap under the card, so it is the height of the row; cardBox and picture take
    // the gap off again.
    int height = 0;
    std::vector<Text> texts;
    // The status dot at the title row's end (empty without one).
    QRect titleDot;
    // The state dot at the title row's start (empty without one).
    QRect titleStartDot;
    std::vector<Box> pills;
    std::vector<Box> actions;
    std::vector<QRect> tiles;
    QRect progress;
    QRect picture;
    QRect titleTile;
    QRect banner;
    QRect cover;
    QRect panel;
    std::vector<QRect> strip;
    // A sideways strip's window (its tiles are laid out past it) and the width of its row of tiles.
    QRect stripView;
    int stripExtent = 0;
    std::vector<QRect> dividers;
    // Slots: the texts, then the pills, then the actions.
    mutable std::vector<ShapedText> shaped;
};

namespace {

// A tile's rounded face: `tone` at `share` over the surface, framed in the tone at 45 %; returns the face.
QColor paintTileFace(QPainter& painter, const QRect& at, const QColor& tone, double share, const QColor& surface) {
    // The tint is flattened over the surface and given back as the colour the eye sees, which is
    // what the callers hold their texts' contrast against.
    const QColor fill = text_contrast::over(colors::withOpacity(tone, share), surface);
    painter.setBrush(fill);
    painter.setPen(QPen(colors::withOpacity(tone, 0.45), 1));
    painter.drawRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), kTileRadius, kTileRadius);
    return fill;
}

// A card's picture cropped to fill `box` with rounded corners, or its placeholder: the icon on a tint of
// the picture's tone (the inset colour without one).
void paintCardPicture(QPainter& painter, const VirtualCardPicture& picture, const QRect& box, const QColor& surface,
                  const QImage& image, Qt::LayoutDirection direction = Qt::LeftToRight) {
    const AppTheme& theme = design::theme();
    // Initials shape the picture as a circle and, without an image, also pick the branch: they win
    // over a container tint, that wins over a solid tone, and a tile with an icon is what remains.
    const bool avatar = !picture.initials.isEmpty();
    // Avatars and round pictures take half the shorter side. Others use their own radius, or else
    // 12 but no more than a quarter of the height: a tile 40 high gets 10, one of 60 gets 12.
    const double radius = avatar || picture.round ? std::min(box.width(), box.height()) / 2.0
                          : picture.radius > 0 ? picture.radius
                                               : std::min(12.0, box.height() / 4.0);
    // A bare picture leaves its place empty until the image is there, with neither a placeholder
    // nor an outline.
    if (image.isNull() && picture.bare) {
        return;
    }
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(box), radius, radius);
    if (!image.isNull()) {
        painter.setClipPath(outline);
        const QSizeF natural = image.deviceIndependentSize();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(cached_image::fitRect(natural, QRectF(box), ImageFit::cover), image);
        // The clip goes before the outline is drawn; under it the outer half of the line along the
        // edge would be cut off.
        painter.setClipping(false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(theme.palette.hairline, 1));
        painter.drawPath(outline);
    } else if (avatar) {
        const QColor fill = picture.tinted ? text_contrast::over(colors::withOpacity(theme.scheme.primary, 0.12), surface)
                            : theme.scheme.primaryContainer.isValid() ? theme.scheme.primaryContainer
                                                                       : theme.scheme.primary;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(picture.tinted ? QPen(theme.palette.hairline, 1) : QPen(Qt::NoPen));
        painter.setBrush(fill);
        painter.drawPath(outline);
        QFont font = painter.font();
        // Initials without a size of their own take 30 % of the shorter side and at least 8: a
        // circle of 40 gives 12.
        font.setPixelSize(picture.initialsPixels > 0 ? picture.initialsPixels
                                                     : std::max(8, static_cast<int>(std::min(box.width(), box.height()) * 0.3)));
        font.setWeight(picture.initialsPixels > 0 ? QFont::Bold : QFont::ExtraBold);
        painter.setFont(font);
        // A margin over 4.5:1: the check measures the drawn strokes, which antialiasing softens.
        painter.setPen(picture.tinted ? text_contrast::atLeast(theme.scheme.primary, {fill}, text_contrast::kNormalText + 0.3)
                       : theme.scheme.primaryContainer.isValid() ? theme.scheme.onPrimaryContainer
                                                                  : theme.scheme.onPrimary);
        painter.drawText(box, Qt::AlignCenter, picture.initials);
    } else if (picture.containerTint) {
        // Flattened over the surface, so that the icon can be held to a contrast on the colour it
        // stands on and not on the bare container colour.
        const QColor fill = text_contrast::over(colors::withOpacity(theme.scheme.primaryContainer, 0.50), surface);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(outline);
        const int icon = std::clamp(std::min(box.width(), box.height()) / 2, 12, 40);
        const QColor ink = text_contrast::atLeast(theme.scheme.primary, {fill}, text_contrast::kLargeText);
        app_icons::paint(painter, QRectF(box.center().x() - icon / 2.0 + 0.5, box.center().y() - icon / 2.0 + 0.5, icon, icon),
                         picture.icon, ink);
    } else if (picture.solid && picture.tone.isValid()) {
        // The tone's gradient under a white icon, which needs 3:1 on its lightest end.
        const QColor base = text_contrast::atLeast(picture.tone, {QColor(Qt::white)}, text_contrast::kLargeText + 0.2);
        // The check against white is made on `base`, the start of the gradient; the other end is
        // darker and so contrasts more with the icon.
        QLinearGradient fill(QRectF(box).topLeft(), QRectF(box).bottomRight());
        fill.setColorAt(0, base);
        fill.setColorAt(1, base.darker(135));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(outline);
        const double icon = std::clamp(std::min(box.width(), box.height()) / 2.0, 12.0, 40.0);
        app_icons::paint(painter, QRectF(box.center().x() - icon / 2.0 + 0.5, box.center().y() - icon / 2.0 + 0.5, icon, icon),
                         picture.icon, Qt::white);
    } else {
        const bool toned = picture.tone.isValid();
        const QColor fill = toned ? text_contrast::over(colors::withOpacity(picture.tone, picture.tintShare), surface)
                                  : theme.palette.surfaceInset;
        painter.setBrush(fill);
        painter.setPen(QPen(toned ? colors::withOpacity(picture.tone, picture.outlineShare) : theme.palette.hairline, 1));
        painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        const int icon = std::clamp(std::min(box.width(), box.height()) / 2, 12, 40);
        const QColor ink = toned ? text_contrast::readableOn(fill, {picture.tone, theme.palette.textPrimary})
                                 : text_contrast::readableOn(fill, {theme.palette.textSecondary, theme.palette.textPrimary});
        if (!picture.mark.isEmpty()) {
            // The faint letter near the lower end corner, under the icon.
            QFont font = painter.font();
            font.setPixelSize(std::max(8, box.height() / 2));
            font.setWeight(QFont::Black);
            painter.setFont(font);
            // Its baseline a little above the lower edge, inside the tile. An ornament, not a text to read
            // (the caption says what the tile is): drawn as the letter's outline, filled.
            const QFontMetrics metrics(font);
            const QRect corner = box.adjusted(box.width() / 14, 0, -box.width() / 14, metrics.descent() / 2 - box.height() / 20);
            // Text added to a path has no alignment, so the letter is placed by its own advance:
            // left to right it starts at the corner's end less that width, right to left at the
            // corner's left.
            const int advance = metrics.horizontalAdvance(picture.mark);
            const QPointF baseline(direction == Qt::RightToLeft ? corner.left() : corner.right() + 1 - advance,
                                   corner.bottom() + 1 - metrics.descent());
            QPainterPath letter;
            letter.addText(baseline, font, picture.mark);
            painter.fillPath(letter, colors::withOpacity(toned ? picture.tone : theme.palette.textPrimary, 0.12));
        }
        // The caption's type is a seventh of the height, at least 10, with 4 more for the gap: 20
        // + 4 = 24 in a tile 140 high. Icon and caption are centred as one block, so the icon
        // moves up by half of this.
        const int captionHeight = picture.caption.isEmpty() ? 0 : std::max(10, box.height() / 7) + 4;
        const double iconTop = box.center().y() - (icon + captionHeight) / 2.0 + 0.5;
        app_icons::paint(painter, QRectF(box.center().x() - icon / 2.0 + 0.5, iconTop, icon, icon), picture.icon, ink);
        if (captionHeight > 0) {
            QFont font = painter.font();
            font.setPixelSize(captionHeight - 4);
            font.setWeight(QFont::Bold);
            painter.setFont(font);
            painter.setPen(ink);
            const QRect line(box.left() + 4, static_cast<int>(iconTop) + icon + 4, box.width() - 8, captionHeight);
            painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                             QFontMetrics(font).elidedText(picture.caption, Qt::ElideRight, line.width()));
        }
    }
    painter.restore();
}

// A turning three-quarter ring `side` across at `centre` in `ink`: a cover's picture on its way, or a busy
// button. The turn follows the steady clock (a full turn a second), so every ring turns together.
void paintTurningRing(QPainter& painter, QPointF centre, double side, const QColor& ink) {
    // The angle comes from the clock, so nothing has to be stored per ring: 250 ms into a second
    // it is 90 degrees. drawArc counts in sixteenths of a degree and counter-clockwise, so the
    // minus below makes the ring turn clockwise.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    const int turn = static_cast<int>(now.count() % 1000) * 360 / 1000;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(centre - QPointF(side / 2, side / 2), QSizeF(side, side)), -turn * 16, 270 * 16);
    painter.restore();
}

// A cover's picture on its way: the ring 22 across at the centre of `box`, in the muted text colour.
void paintCoverSpinner(QPainter& painter, const QRect& box) {
    const AppTheme& theme = design::theme();
    paintTurningRing(painter, QPointF(box.center()), 22,
                     text_contrast::readableOn(theme.palette.surfaceInset, {theme.palette.textSecondary, theme.palette.textPrimary}));
}

// A busy button's ring, 18 across at the centre of `box` in `ink`.
void paintActionSpinner(QPainter& painter, const QRect& box, const QColor& ink) {
    paintTurningRing(painter, QRectF(box).center(), 18, ink);
}

// The colour of a footer button's icon and label on `surface`, the card's face.
QColor actionInk(const VirtualCardAction& action, const QColor& surface) {
    const AppTheme& theme = design::theme();
    // The same three cases as for the button's face in paint: a fill of its own unless outlined or
    // flat, the card's surface for those two, else 10 % of the primary over it. The two have to
    // stay alike, or the ink is checked against a colour the button does not have.
    const bool ownFill = action.fill.isValid() && !action.outlined && !action.flat;
    const QColor fill = ownFill                          ? action.fill
                        : action.outlined || action.flat ? surface
                                                         : text_contrast::over(colors::withOpacity(theme.palette.primary, 0.10), surface);
    // A fill of its own takes its ink, or the theme's text colour, when it reads there (else the darker or
    // lighter of the two that does).
    if (ownFill) {
        return text_contrast::readableOn(fill, {action.ink.isValid() ? action.ink : theme.palette.textPrimary,
                                                colors::argb(0xFF17122F), QColor(Qt::white)});
    }
    // A text button's own colour keeps its hue, pushed as far as a label must be to read on the card.
    return action.flat && action.ink.isValid() ? text_contrast::atLeast(action.ink, {fill}, text_contrast::kNormalText)
                                               : text_contrast::readableOn(fill, {theme.palette.primaryText, theme.palette.textPrimary});
}

// A card's cover: the picture cropped to fill `box` inside the card's rounded outline, or the icon on
// the inset colour; then its badge over the top start corner.
void paintCardCover(QPainter& painter, const VirtualCardCover& cover, const QRect& box, const QRect& cardRect,
                    const QImage& image, Qt::LayoutDirection direction, bool loading = false,
                    double radius = kRadius) {
    const AppTheme& theme = design::theme();
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(QRectF(cardRect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The clip is the whole card's outline, not the cover's box, so the cover is rounded where it
    // meets the card's corners and straight where the texts begin.
    painter.setClipPath(outline);
    if (!image.isNull()) {
        const QSizeF source = image.deviceIndependentSize();
        // The larger of the two scales makes the picture cover the box, and the overhang is cut
        // evenly at both ends. A picture of 400 by 300 in a box of 300 by 100 scales by 0.75, so
        // 400 by 133 of it is shown, from 83 down.
        const double scale = std::max(box.width() / source.width(), box.height() / source.height());
        const QSizeF shown(box.width() / scale, box.height() / scale);
        const QRectF crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown);
        // The crop was worked out in logical pixels, but drawImage reads its source rectangle in
        // the image's own pixels, hence the factor.
        const qreal ratio = image.devicePixelRatio();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(box), image,
                          QRectF(crop.topLeft() * ratio, crop.size() * ratio));
    } else if (cover.picture.solid && cover.picture.address.isEmpty() && cover.picture.tone.isValid()) {
        painter.fillRect(box, cover.picture.tone);
        const QColor ink = text_contrast::readableOn(cover.picture.tone, {QColor(Qt::white), theme.palette.textPrimary});
        app_icons::paint(painter, QRectF(QPointF(box.center()) - QPointF(19, 19), QSizeF(38, 38)), cover.picture.icon, ink);
    } else {
        const QColor face =
            cover.primaryPlaceholder ? theme.scheme.surfaceContainerHighest : theme.palette.surfaceInset;
        painter.fillRect(box, face);
        if (loading && cover.picture.spinnerWhileLoading) {
            // A kept drawing leaves the spinner out: it is drawn over the copy, turning.
            if (!cardImages().rendering) {
                paintCoverSpinner(painter, box);
            }
        } else {
            const QColor ink =
                cover.primaryPlaceholder
                    ? text_contrast::atLeast(theme.scheme.primary, {face}, text_contrast::kLargeText)
                    : text_contrast::readableOn(face,
                                                {theme.palette.textSecondary, theme.palette.textPrimary});
            const double side = cover.placeholderIcon > 0 ? cover.placeholderIcon : 38;
            app_icons::paint(painter,
                             QRectF(QPointF(box.center()) - QPointF(side / 2, side / 2), QSizeF(side, side)),
                             cover.picture.icon, ink);
        }
    }
    if (cover.shade && !cover.alongStart) {
        // The darkening starts at the middle of the picture and reaches an alpha of 140 at the
        // lower edge, which leaves the upper half as it is.
        QLinearGradient shade(QPointF(0, box.top() + box.height() / 2.0), QPointF(0, box.bottom() + 1));
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 140));
        painter.fillRect(QRect(box.left(), box.top() + box.height() / 2, box.width(), box.height() - box.height() / 2),
                         shade);
    }
    painter.restore();
    if (cover.pill && !cover.alongStart && cover.pill->tone.isValid()) {
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setWeight(QFont::Bold);
        const QFontMetrics metrics(font);
        // The type is fixed at 11 pixels, so a text longer than half the cover is elided and not
        // shrunk. The pill is then made as wide as what is left of it, plus 8 at both sides.
        const QString shown = metrics.elidedText(cover.pill->text, Qt::ElideRight, std::max(0, box.width() / 2));
        const int width = metrics.horizontalAdvance(shown) + 16;
        const int height = metrics.height() + 6;
        // Ten in from the start edge and, in the line below, ten up from the lower one. QRect's
        // right() and bottom() are the last pixels inside, so 1 is added to reach the true edge.
        const int x = direction == Qt::RightToLeft ? box.right() + 1 - 10 - width : box.left() + 10;
        const QRectF pill(x + 0.5, box.bottom() + 1 - 10 - height + 0.5, width - 1, height - 1);
        // Over a photo the tint stands on the card's surface, so its text keeps its contrast (4.5:1).
        const QColor surface = design::theme().palette.surfaceCard;
        const QColor fill = text_contrast::over(colors::withOpacity(cover.pill->tone, 0.15), surface);
        painter.setPen(QPen(colors::withOpacity(cover.pill->tone, 0.50), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setFont(font);
        painter.setPen(text_contrast::atLeast(cover.pill->tone, {fill}, text_contrast::kNormalText));
        painter.drawText(pill, Qt::AlignCenter, shown);
        painter.restore();
    }
    if (cover.badge.isEmpty()) {
        return;
    }
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(font);
    // The room of one badge's text: a badge is at most 180 wide with its 8 at both sides, less on
    // a narrow cover. A cover of 300 leaves min(180, 284) - 16 = 164.
    const int room = std::min(180, box.width() - 16) - 16;
    painter.setFont(font);
    int start = 8;
    for (const QString& text : {cover.badge, cover.secondBadge}) {
        // `start` moves past the first badge once it is drawn, so the second stands beside it and
        // is cut to what is left; with 24 pixels or fewer left it is dropped. A second badge
        // without a first is not shown, as the function has returned by then.
        if (text.isEmpty() || start >= box.width() - 24) {
            continue;
        }
        const QString shown =
            metrics.elidedText(text, Qt::ElideRight, std::max(0, std::min(room, box.width() - start - 8 - 16)));
        const int width = metrics.horizontalAdvance(shown) + 16;
        const int height = metrics.height() + 8;
        const int x = direction == Qt::RightToLeft ? box.right() + 1 - start - width : box.left() + start;
        const QRect badge(x, box.top() + 8, width, height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(QRectF(badge), 8, 8);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, shown);
        start += width + 6;
    }
    painter.restore();
}

// Copies a card's picture at `at`. Copied pixel for pixel (a pixel ratio of 1, no scale) it goes in bands
// of rows small enough that the raster engine blends each on this thread: a picture the size of a card
// it would spread over its pool of threads, and a frame that waits for them on a busy machine misses
// its time. Scaled (a hovered card growing) it is drawn whole, so no seam shows between bands.
void copyInBands(QPainter& painter, const QPoint& at, const QImage& image, qreal ratio) {
    constexpr int kBandPixels = 16 * 1024;
    if (ratio != 1.0 || image.width() <= 0 || painter.transform().type() > QTransform::TxTranslate) {
        painter.drawImage(at, image);
        return;
    }
    // A band is as many whole rows as fit in 16384 pixels: a picture 400 wide goes in bands of 40
    // rows, so one 200 high takes 5 draws. One wider than that goes row by row.
    const int band = std::max(1, kBandPixels / image.width());
    for (int y = 0; y < image.height(); y += band) {
        const int rows = std::min(band, image.height() - y);
        painter.drawImage(QPoint(at.x(), at.y() + y), image, QRect(0, y, image.width(), rows));
    }
}

// One-line texts shaped once for every card that shows them ("On the map", an area's name, a button's
// label repeat down a list): by font, text, room and direction.
struct SharedShapes {
    // The room is part of the key because the text kept is the cut one: the same label may end
    // differently in two rooms. The colour is not, since the painter's pen decides it at drawing
    // time.
    struct Key {
        QString font;
        QString text;
        int room = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Key&) const = default;
    };
    // Past this the store is emptied at once. Slots that are already filled are not affected, as
    // they hold their own copy of the shaped text; texts met afterwards are shaped again.
    static constexpr qsizetype kKept = 2048;
    QHash<Key, QStaticText> texts;
};

size_t qHash(const SharedShapes::Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.font, key.text, key.room, int(key.direction));
}

SharedShapes& sharedShapes() {
    static SharedShapes shapes;
    return shapes;
}

QStaticText shapedLine(const QFont& font, const QString& text, int elideWidth, Qt::LayoutDirection direction) {
    SharedShapes& shapes = sharedShapes();
    SharedShapes::Key key{font.key(), text, elideWidth, direction};
    if (const auto found = shapes.texts.constFind(key); found != shapes.texts.constEnd()) {
        return found.value();
    }
    const QString shown = painted_text::elided(font, text, elideWidth);
    QTextOption option;
    // The order within the text and the edge it stands on are set apart: the first from the text
    // and the interface's direction, the second from the direction alone.
    option.setTextDirection(text_direction::paragraph(shown, direction));
    option.setAlignment(text_direction::startEdge(direction));
    option.setWrapMode(QTextOption::NoWrap);
    QStaticText shaped(shown);
    shaped.setTextFormat(Qt::PlainText);
    shaped.setTextOption(option);
    // No width limit: the text is already cut to its room, and its natural size is what drawShaped
    // centres and aligns it by.
    shaped.setTextWidth(-1);
    shaped.setPerformanceHint(QStaticText::AggressiveCaching);
    // Does the shaping now, for the font that is set on the painter; drawn later in another font
    // the text would have to be laid out again.
    shaped.prepare(QTransform(), font);
    if (shapes.texts.size() >= SharedShapes::kKept) {
        shapes.texts.clear();
    }
    shapes.texts.insert(std::move(key), shaped);
    return shaped;
}

// Draws `text` at the start edge of `box` (vertically centred, or from the top wrapped at its width),
// shaping it only the first time through `slot`.
void drawShaped(QPainter& painter, ShapedText& slot, const QRect& box, const QString& text, int elideWidth,
                int lines, Qt::LayoutDirection direction) {
    // One-line texts come from the store shared between cards, wrapped ones are shaped for this
    // slot alone. The slot keeps neither the text nor the font nor the width it was shaped for, so
    // it has to belong to the layout those come from and go when that goes.
    const bool wrap = lines > 1;
    if ((!slot.ready || slot.direction != direction) && !wrap) {
        slot.text = shapedLine(painter.font(), text, elideWidth, direction);
        slot.direction = direction;
        slot.ready = true;
    }
    // A one-line slot is ready at this point, so wrapped texts are the ones that get here. Their
    // line breaks are put in ahead of shaping, so that the rows drawn are the rows the layout left
    // height for.
    if (!slot.ready || slot.direction != direction) {
        // Wrapped: the lines the layout counted, the last ending in an ellipsis when more text follows.
        const QString shown = wrap ? painted_text::lines(painter.font(), text, box.width(), lines, direction)
                                         .join(QChar::LineSeparator)
                                   : painted_text::elided(painter.font(), text, elideWidth);
        QTextOption option;
        option.setTextDirection(text_direction::paragraph(shown, direction));
        option.setAlignment(text_direction::startEdge(direction));
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        slot.text = QStaticText(shown);
        slot.text.setTextFormat(Qt::PlainText);
        slot.text.setTextOption(option);
        slot.text.setTextWidth(wrap ? box.width() : -1);
        slot.text.setPerformanceHint(QStaticText::AggressiveCaching);
        slot.text.prepare(QTransform(), painter.font());
        slot.direction = direction;
        slot.ready = true;
    }
    const QSizeF size = slot.text.size();
    // A one-line text has no width to be aligned within, so right to left it is placed by its
    // measured size. A wrapped one is aligned inside its text width, which is the box's, and
    // starts at the box's left either way.
    const double x = wrap || direction != Qt::RightToLeft ? box.left() : box.right() + 1 - size.width();
    const double y = wrap ? box.top() : box.top() + (box.height() - size.height()) / 2.0;
    painter.drawStaticText(QPointF(x, y), slot.text);
}

}  // namespace

VirtualCardDelegate::VirtualCardDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

// The card inside its row: the row carries m_gap below the card and m_columnGap at its end. With a
// gap of 10 and a column gap of 12, a row of 300 by 110 holds a card of 288 by 100. The height
// comes from the layout and not from the cell, which may be taller.
QRect VirtualCardDelegate::cardBox(const QRect& cell, int height, Qt::LayoutDirection direction) const {
    // In columns, the gap between them is at each card's end.
    QRect box(cell.left(), cell.top(), cell.width() - m_columnGap, height - m_gap);
    if (direction == Qt::RightToLeft) {
        box.translate(m_columnGap, 0);
    }
    return box;
}

// The gap changes how wide a card is in a row of the same size and where it stands there, so
// measures and pictures made before no longer hold.
void VirtualCardDelegate::setColumnGap(int gap) {
    m_columnGap = gap;
    invalidate();
}

void VirtualCardDelegate::setGap(int gap) {
    // The gap is part of a layout's height, which is why the kept ones are dropped below. A
    // negative gap counts as 0.
    m_gap = std::max(0, gap);
    invalidate();
}

// Forgets what follows from the cards' measures and looks: layouts, heights, the mean used for
// guesses, the places given and this delegate's pictures. How far strips are scrolled and which
// images were asked for or failed stay as they are.
void VirtualCardDelegate::invalidate() {
    m_layouts.clear();
    m_rowHeights.clear();
    m_mean = {};
    m_laidOut.clear();
    cardImages().dropOf(this);
}

// Gives the image if memory has it and a null one otherwise. With `ask` a missing image is also
// sent for. Painting on screen asks; the drawing itself and coverOf pass false, so drawing for
// another device or looking up a place starts no load. Addresses that are not on the network give
// a null image here.
QImage VirtualCardDelegate::pictureOf(const VirtualCardPicture& picture, qreal ratio, bool ask) const {
    if (cached_image::sourceOf(picture.address) != cached_image::Source::network) {
        return {};
    }
    // Decoded as wide as the longer side: a landscape photo still covers a square box.
    const std::optional<int> width = cached_image::decodeWidth(std::max(picture.size.width(), picture.size.height()), ratio);
    QImage held = cached_image::memoryImage(picture.address, width);
    if (!held.isNull()) {
        held.setDevicePixelRatio(ratio);
        return held;
    }
    // Address and decode width together name a request, so the same photo wanted at two sizes is
    // two requests. pictureLoading builds the same text to look it up, so the two have to stay
    // alike.
    const QString slot = picture.address + u'#' + (width ? QString::number(*width) : QString());
    if (!ask || m_picturesAsked.contains(slot) || m_picturesFailed.contains(slot)) {
        return {};
    }
    // Marked before the load starts: the loader may answer within the call, and the answer takes
    // the mark away. Set afterwards, the mark would stay and the picture would count as loading
    // from then on.
    m_picturesAsked.insert(slot);
    // The delegate is the answer's context: nothing is called once it is gone.
    auto* self = const_cast<VirtualCardDelegate*>(this);
    cached_image::loadNetworkImage(picture.address, width, self, [self, slot, address = picture.address](const QImage& image) {
        self->m_picturesAsked.remove(slot);
        if (image.isNull()) {
            // A failed request is not made again while it is in this set, which keeps repaints
            // from asking over and over. Past 4096 entries the set is emptied, and old failures
            // get another try.
            if (self->m_picturesFailed.size() > 4096) {
                self->m_picturesFailed.clear();
            }
            self->m_picturesFailed.insert(slot);
            return;
        }
        // Posted: an answer the loader gives at once (from its memory) never repaints inside a paint.
        QMetaObject::invokeMethod(self, [self, address] { Q_EMIT self->pictureArrived(address); }, Qt::QueuedConnection);
    });
    return {};
}

// True between a request and its answer. A picture that nobody has asked for is not loading, so
// paint asks for it first and calls this afterwards.
bool VirtualCardDelegate::pictureLoading(const VirtualCardPicture& picture, qreal ratio) const {
    if (cached_image::sourceOf(picture.address) != cached_image::Source::network) {
        return false;
    }
    const std::optional<int> width = cached_image::decodeWidth(std::max(picture.size.width(), picture.size.height()), ratio);
    return m_picturesAsked.contains(picture.address + u'#' + (width ? QString::number(*width) : QString()));
}

void VirtualCardDelegate::dropKept(const QModelIndex& index) const {
    if (index.isValid()) {
        // Goes by the row's present stamp; pictures drawn under an earlier one are not found by it
        // and are left to age out of the store.
        cardImages().dropStamp(this, static_cast<const VirtualListModel*>(index.model())->stamp(index.row()));
    }
}

void VirtualCardDelegate::resetPaintCount() {
    m_paints = 0;
    m_paintsByKey.clear();
}

// Measures a card and keeps the result under its row's stamp, one width per stamp: another width
// makes it anew and replaces it. `y` runs down the card; the parts add the space above themselves,
// record their boxes and move `y` past their end, so the order of the blocks below is the order on
// the card. The reference holds until the entry is replaced or dropped, so it is used before
// another layout is asked for.
const VirtualCardDelegate::Layout& VirtualCardDelegate::layoutOf(const QModelIndex& index, int width) const {
    const auto* model = static_cast<const VirtualListModel*>(index.model());
    const std::uint64_t stamp = model->stamp(index.row());
    auto found = m_layouts.find(stamp);
    if (found != m_layouts.end() && found.value()->width == width) {
        // Noted on a hit as well, because sizeHint looks heights up by row number first and a card
        // may have come to another row since it was measured.
        noteHeight(index.row(), stamp, width, found.value()->height);
        return *found.value();
    }
    if (m_layouts.size() > 50000) {
        m_layouts.clear();
    }
    const VirtualCard& card = model->card(index.row());
    const Fonts& f = fonts();
    const QFontMetrics body(f.body);
    const QFontMetrics pill(f.pill);
    const QFontMetrics action(f.action);
    auto layout = std::make_shared<Layout>();
    layout->width = width;
    // The paddings and gaps at the card's own scale.
    const double space = std::clamp(card.spaceScale, 0.5, 2.0);
    // The scaled paddings round to the nearest pixel, halves upward: at a scale of 0.75 the 14 at
    // the sides become 10.5 and so 11. An inset replaces them as it is, without the scale.
    const int padX = card.inset > 0 ? card.inset : static_cast<int>(std::lround(kPadX * space));
    const int padTop = card.inset > 0 ? card.inset : static_cast<int>(std::lround(kPadTop * space));
    const int padBottom = card.inset > 0 ? card.inset : static_cast<int>(std::lround(kPadBottom * space));
    const int spacing = static_cast<int>(std::lround(kSpacing * space));
    // The leading button stands at the start edge; everything else starts after it.
    const int leadWidth = card.leading ? kCornerSize + 6 : 0;
    // The button takes 36 and 6 after it. `left` moves by this and `inner` shrinks by it, so the
    // parts placed from them need no case of their own for a leading button.
    const int left = padX + leadWidth;
    // A cover along the start edge takes its width from the texts; one across the top, its height.
    const int coverStart = card.cover && card.cover->alongStart
                               ? std::clamp(card.cover->picture.size.width(), 16, std::max(16, width / 2))
                               : 0;
    // Not constant: a cover that fills may grow once the height of the texts is known, and the
    // cover's box is made from this value at the end.
    int coverTop = card.cover && !card.cover->alongStart ? std::clamp(card.cover->picture.size.height(), 16, 600) : 0;
    // The column at the end edge takes its width (at most its own maximum) before the rest is laid out.
    int endColumnWidth = 0;
    if (card.endColumn) {
        // The column asks for the wider of its text and its pill and is then held between 16 and
        // its own maximum. It is settled this early because what it takes, with 12 between, is
        // missing from `inner`.
        int natural = card.endColumn->text.isEmpty() ? 0 : QFontMetrics(f.title).horizontalAdvance(card.endColumn->text) + 1;
        if (card.endColumn->pill) {
            natural = std::max(natural, pillWidth(*card.endColumn->pill, pill));
        }
        endColumnWidth = std::clamp(natural, 16, std::max(16, card.endColumn->maxWidth));
    }
    constexpr int kEndColumnGap = 12;
    const int endReserve = endColumnWidth > 0 ? endColumnWidth + kEndColumnGap : 0;
    // The width the content has. A card 300 wide with 14 at the sides has 272; an end column of 80
    // leaves 272 - 92 = 180. The floor of 40 keeps a very narrow card from handing on a zero or
    // negative width here.
    const int inner = std::max(40, width - 2 * padX - leadWidth - coverStart - endReserve);
    int y = padTop + coverTop;

    // The picture at the start edge; the title and subtitle beside it.
    int besidePicture = 0;
    if (card.picture) {
        // At most half the content's width and 400 high, at least 16 each way. Its width and 12 of
        // space make besidePicture, the indent of what stands next to it.
        const QSize size = card.picture->size.boundedTo(QSize(inner / 2, 400)).expandedTo(QSize(16, 16));
        layout->picture = QRect(QPoint(left, y), size);
        besidePicture = size.width() + 12;
    }
    // The pills ahead of the title: all of them, or the first `pillsFirstCount`; the rest follow the
    // subtitle as usual.
    const std::size_t ahead = !card.pillsFirst ? 0
                              : card.pillsFirstCount > 0
                                  ? std::min(card.pills.size(), static_cast<std::size_t>(card.pillsFirstCount))
                                  : card.pills.size();
    // The pills of `group` from `from` to `to`, `indent` after the start (the card's pills, or its chips
    // numbered after them from `first`).
    const auto addGroup = [&](const std::vector<VirtualCardPill>& group, std::size_t from, std::size_t to, int first,
                              int indent) {
        // Lays out a part of a group of pills and moves `y` past it. `first` is the number the
        // group starts from: 0 for the card's pills, their count for its chips. That way a box's
        // index leads back to its pill in paint.
        if (from >= to) {
            return;
        }
        const int room = std::max(40, inner - indent);
        // The address tells the card's own pills from its chips; the plain-text look and the badge
        // look are for the pills alone.
        const bool asText = card.pillsAsText && &group == &card.pills;
        const bool badges = !asText && card.badgePixels > 0 && &group == &card.pills;
        const QFontMetrics badgeMetrics(badges ? badgeFont(card.badgePixels) : f.pill);
        const int badgeHeight = badgeMetrics.height() + 6;
        const int gap = asText ? card.pillTextGap : kPillGap;
        const int lineGap = asText ? card.pillTextLineGap : kPillGap;
        std::vector<int> widths;
        int rowHeight = asText ? pill.height() : badges ? badgeHeight : kPillHeight;
        for (std::size_t i = from; i < to; ++i) {
            const VirtualCardPill& one = group[i];
            // The widths are capped at the room, so a pill too long for it takes a row to itself
            // and has its text elided.
            widths.push_back(std::min(room, asText   ? advance(one.text, pill, 0) + 1
                                            : badges ? advance(one.text, badgeMetrics, 2) + 2 * kBadgeSide
                                                     : pillWidth(one, pill)));
            // A row is as high as its largest ring, and the plain pills beside it are centred on
            // that height when the boxes are made below.
            if (!asText && !badges) {
                rowHeight = std::max(rowHeight, one.ring ? std::clamp(one.ring->size, 16, 96) : kPillHeight);
            }
        }
        std::vector<QPoint> at;
        // Holds just for a run that begins with the card's first pill, so neither the chips nor
        // the pills left over after the title put their last one on a separate row.
        const bool lastBelow = first == 0 && from == 0 && card.lastPillBelow && widths.size() > 1;
        if (lastBelow) {
            // The last pill on a row of its own under the others.
            at = flow(std::vector<int>(widths.begin(), widths.end() - 1), room, gap);
            // One row past the last that the others used, however many that was.
            at.emplace_back(0, at.back().y() + 1);
        } else {
            at = flow(widths, room, gap);
        }
        // Ahead of the title, the last pill stands at the end edge while the row fits on one line
        // (beside a picture they stay together at the start).
        if (!lastBelow && first == 0 && from == 0 && card.pillsFirst && !card.pillsFirstTogether && indent == 0 && at.size() > 1 &&
            at.back().y() == 0) {
            // Moved after the flow has shown that one row is enough; the gap to the pill before it
            // can then only grow.
            at.back().setX(room - widths.back());
        }
        int rows = 0;
        for (std::size_t k = 0; k < at.size(); ++k) {
            const std::size_t i = from + k;
            const VirtualCardPill& one = group[i];
            const int height = asText || badges ? rowHeight : one.ring ? std::clamp(one.ring->size, 16, 96) : kPillHeight;
            const QRect box(left + indent + at[k].x(), y + at[k].y() * (rowHeight + lineGap) + (rowHeight - height) / 2,
                            widths[k], height);
            // What is left for the text: the parts pillWidth added, taken off the width as it was
            // capped. For a plain pill that is 20 for the sides and 18 for an icon, so one capped
            // at 100 with an icon has 62.
            const int textRoom = asText    ? widths[k]
                                 : badges   ? widths[k] - 2 * kBadgeSide
                                 : one.ring ? widths[k] - height - 6
                                            : widths[k] - 20 - (one.icon.isEmpty() ? 0 : kIconSize + 2);
            layout->pills.push_back(Layout::Box{box, first + static_cast<int>(i), textRoom});
            rows = at[k].y() + 1;
        }
        // Rows are kept apart but nothing is added under the last: two rows of 24 with 6 between
        // give 54. The block that follows brings its own gap.
        y += rows * rowHeight + (rows - 1) * lineGap;
    };
    const auto addPills = [&](std::size_t from, std::size_t to, int indent) {
        addGroup(card.pills, from, to, 0, indent);
    };
    // The banner and the strip of tiles, each `spacing` under what stands above it.
    const auto placePictures = [&] {
        if (card.banner) {
            y += spacing;
            layout->banner = QRect(left, y, inner, std::clamp(card.banner->size.height(), 16, 400));
            y += layout->banner.height();
        }

        if (!card.strip.empty()) {
            y += spacing;
            std::vector<int> widths;
            for (const VirtualCardPicture& tile : card.strip) {
                widths.push_back(std::clamp(tile.size.width(), 16, inner));
            }
            if (card.stripScrolls) {
                // One row, as long as its tiles, seen through the content's width.
                int x = 0;
                int rowHeight = 0;
                for (std::size_t i = 0; i < widths.size(); ++i) {
                    const int height = std::clamp(card.strip[i].size.height(), 16, 400);
                    layout->strip.push_back(QRect(left + x, y, widths[i], height));
                    x += widths[i] + kStripGap;
                    rowHeight = std::max(rowHeight, height);
                }
                // The tiles go on past the card's width; paint moves them back by the strip's
                // offset and clips them to stripView. Three tiles of 120 with 8 between make 376,
                // so in a window of 272 the strip can move by 104. The last gap is taken off, as
                // no tile follows it.
                layout->stripExtent = x - kStripGap;
                layout->stripView = QRect(left, y, inner, rowHeight);
                y += rowHeight;
                return;
            }
            const std::vector<QPoint> at = flow(widths, inner, kStripGap);
            int bottom = y;
            int rowTop = y;
            int rowHeight = 0;
            int row = 0;
            for (std::size_t i = 0; i < at.size(); ++i) {
                // flow gives row numbers, and tiles may differ in height, so a row begins under
                // the tallest tile of the one before. With tiles 80 and 60 high in the first row,
                // the second starts 88 below it.
                if (at[i].y() != row) {
                    rowTop += rowHeight + kStripGap;
                    rowHeight = 0;
                    row = at[i].y();
                }
                const int height = std::clamp(card.strip[i].size.height(), 16, 400);
                layout->strip.push_back(QRect(left + at[i].x(), rowTop, widths[i], height));
                rowHeight = std::max(rowHeight, height);
                bottom = std::max(bottom, rowTop + height);
            }
            y = bottom;
        }
    };
    if (ahead > 0) {
        addPills(0, ahead, besidePicture);
        y += spacing;
    }
    if (card.picturesFirst && (card.banner || !card.strip.empty())) {
        // Under the pills ahead of the title, before it (the pictures bring their own gap above them).
        y -= spacing;
        // placePictures puts a spacing above itself, which the line before takes off in advance.
        // The pictures then begin where `y` stood: after the gap under the leading pills, or at
        // the top padding when there are none.
        placePictures();
        y += spacing;
    }
    if (card.titleUnderPicture && !layout->picture.isEmpty()) {
        // The picture and its pills make the top row; the texts run across the card under it.
        y = std::max(y, layout->picture.bottom() + 1 + spacing);
        // Later indents read this value, so from here on the texts start at the card's edge and
        // have its full width.
        besidePicture = 0;
    }

    // Collects the buttons that lines have placed under themselves, so that the footer, laid out
    // later, takes the rest.
    QSet<int> inlineActions;
    const QFont boldBody = [&f] {
        QFont font = f.body;
        font.setWeight(QFont::Bold);
        return font;
    }();
    const QFontMetrics boldMetrics(boldBody);
    // Room kept at the end of the lines being added (inside the panel's frame).
    int endInset = 0;
    // Adds lines under `y`, `indent` in from the content's start. A line takes one form, tried in
    // this order: a value at the end, a label and value in two columns, a pill, a large text,
    // beside the text before, plain text. The form that fits returns, so the flags of a later form
    // are not looked at.
    const auto addLines = [&](const std::vector<VirtualCardLine>& lines, int indent) {
        // One line's text (with its icon, label or pill).
        const auto placeText = [&](const VirtualCardLine& line) {
            // A line that only carries an action has no text row.
            if (line.action >= 0 && line.text.isEmpty() && line.spans.empty() && line.label.isEmpty()) {
                return;
            }
            if (line.divider) {
                y += spacing;
                layout->dividers.push_back(QRect(left + indent, y, inner - indent, 1));
                y += 1;
            }
            if (!line.label.isEmpty() && line.valueAtEnd) {
                // The icon, the label, and the value as wide as it is at the end (at most two thirds).
                const int iconWidth = line.icon.isEmpty() ? 0 : kIconSize + 6;
                // With 250 left and a value 60 wide, the value takes 61 and the label 250 - 61 - 8
                // = 181. A long value stops at 166, two thirds, and wraps if it may, so the label
                // keeps a part of the row. endInset is 10 inside a panel, where the value must not
                // touch the frame.
                const int room = std::max(40, inner - indent - iconWidth - endInset);
                const QFont& valueFont = line.tone.isValid() ? boldBody : f.body;
                const QFontMetrics& valueMetrics = line.tone.isValid() ? boldMetrics : body;
                const int valueWidth = std::min(room * 2 / 3, valueMetrics.horizontalAdvance(line.text) + 1);
                const int labelShown = std::max(10, room - valueWidth - kSpacing);
                // A copy of the line with the label as its text, so the label may wrap to as many
                // lines as the value.
                VirtualCardLine label = line;
                label.text = line.label;
                const int labelCount = lineCount(label, f.body, body, labelShown);
                const int valueCount = lineCount(line, valueFont, valueMetrics, valueWidth);
                y += 4;
                const int x = left + indent + iconWidth;
                layout->texts.push_back(Layout::Text{
                    QRect(x, y, labelShown, labelCount * body.lineSpacing()),
                    line.icon.isEmpty()
                        ? QRect()
                        : QRect(left + indent, y + (f.bodyLine - kIconSize) / 2, kIconSize, kIconSize),
                    line.label,
                    line.icon,
                    true,
                    false,
                    labelCount,
                    false,
                    false,
                    {},
                    line.iconTone});
                Layout::Text value{
                    QRect(x + room - valueWidth, y, valueWidth, valueCount * valueMetrics.lineSpacing()),
                    {},
                    line.text,
                    {},
                    true,
                    false,
                    valueCount,
                    line.leftToRight,
                    false,
                    line.tone};
                value.bold = line.tone.isValid();
                layout->texts.push_back(std::move(value));
                // Label and value start at the same height; the taller of them decides where the
                // next line begins.
                y += std::max(labelCount * body.lineSpacing(), valueCount * valueMetrics.lineSpacing());
                return;
            }
            if (!line.label.isEmpty()) {
                // The icon, the label over two sevenths of what is left, the value over five.
                const int iconWidth = line.icon.isEmpty() ? 0 : kIconSize + 6;
                const int room = std::max(40, inner - indent - iconWidth);
                // Lines with the same room are split at the same place, so their values line up
                // down the card. 280 left give 80 for the label, 74 of them for its text, and 200
                // for the value.
                const int labelWidth = room * 2 / 7;
                const int labelShown = std::max(10, labelWidth - 6);
                const int valueWidth = room - labelWidth;
                VirtualCardLine label = line;
                label.text = line.label;
                const int labelCount = lineCount(label, f.body, body, labelShown);
                const QFontMetrics titleMetrics(f.title);
                const QFontMetrics& valueMetrics = line.titleValue ? titleMetrics : boldMetrics;
                const int valueCount = lineCount(line, line.titleValue ? f.title : boldBody, valueMetrics, valueWidth);
                y += 4;
                const int x = left + indent + iconWidth;
                layout->texts.push_back(Layout::Text{
                    QRect(x, y, labelShown, labelCount * body.lineSpacing()),
                    line.icon.isEmpty() ? QRect() : QRect(left + indent, y + (f.bodyLine - kIconSize) / 2, kIconSize, kIconSize),
                    line.label, line.icon, false, false, labelCount, false, false, {}, line.iconTone});
                Layout::Text value{QRect(x + labelWidth, y, valueWidth, valueCount * valueMetrics.lineSpacing()), {},
                                   line.text, {}, true, line.titleValue, valueCount, line.leftToRight};
                value.bold = true;
                layout->texts.push_back(std::move(value));
                y += std::max(labelCount * body.lineSpacing(), valueCount * valueMetrics.lineSpacing());
                return;
            }
            if (line.pill) {
                y += 4;
                // The text has 10 at both sides, which paint takes off again before it draws. It
                // stays on one row and is elided when it passes the content's width.
                const int boxWidth = std::min(inner - indent, body.horizontalAdvance(line.text) + 1 + 20);
                Layout::Text text{QRect(left + indent, y, boxWidth, kPillHeight), {}, line.text, {}, line.strong};
                text.pill = true;
                layout->texts.push_back(std::move(text));
                y += kPillHeight;
                return;
            }
            if (line.large) {
                // Heavy, in the large body text, without an icon.
                const QFontMetrics largeMetrics(f.largeHeavy);
                const int count = lineCount(line, f.largeHeavy, largeMetrics, inner - indent);
                y += spacing;
                Layout::Text text{QRect(left + indent, y, inner - indent, count * largeMetrics.lineSpacing()), {},
                                  line.text, {}, true, false, count, line.leftToRight};
                text.bold = true;
                text.large = true;
                text.selectable = line.selectable;
                layout->texts.push_back(std::move(text));
                y += count * largeMetrics.lineSpacing();
                return;
            }
            if (line.besidePrevious && &line != &lines.front() && line.icon.isEmpty() && line.trailingIcon.isEmpty() &&
                line.spans.empty() && !line.heavy && !layout->texts.empty()) {
                // After the plain text before it, on its row, while both fit there whole.
                Layout::Text& before = layout->texts.back();
                // Holds for a one-line text in the ordinary body look with nothing attached to it.
                // The widths below are measured in the body font, so the heavier looks and the
                // toned text are left out.
                const bool plain = before.lines == 1 && before.icon.isEmpty() && before.trailingIcon.isEmpty() &&
                                   before.spans.empty() && !before.pill && !before.title && !before.bold &&
                                   !before.large && !before.heavy && !before.tone.isValid();
                const int beforeWidth = body.horizontalAdvance(before.text) + 1;
                const int ownWidth = body.horizontalAdvance(line.text) + 1;
                if (plain && beforeWidth + kSpacing + ownWidth <= before.box.width()) {
                    const QRect row = before.box;
                    // The text before gives up the rest of its row, and `y` stays, because that
                    // row is already counted. Texts of 60 and 80 in a row of 272 need 61 + 8 + 81
                    // = 150 and share it; when they do not fit, the line goes on to a row of its
                    // own.
                    before.box.setWidth(beforeWidth);
                    Layout::Text text{QRect(row.left() + beforeWidth + kSpacing, row.top(), row.width() - beforeWidth - kSpacing,
                                            row.height()),
                                      {}, line.text, {}, line.strong, false, 1, line.leftToRight, false, line.tone};
                    text.selectable = line.selectable;
                    layout->texts.push_back(std::move(text));
                    return;
                }
            }
            const int iconWidth = line.icon.isEmpty() ? 0 : kIconSize + 6;
            const int trailingWidth = line.trailingIcon.isEmpty() ? 0 : kIconSize + 6;
            // An icon takes 22 at the start and a trailing one 22 at the end. They come off before
            // the lines are counted, since the text wraps in what remains.
            const int textWidth = inner - iconWidth - indent - trailingWidth;
            QFont heavyBody = f.body;
            heavyBody.setWeight(QFont::ExtraBold);
            const QFontMetrics lineMetrics(line.heavy ? heavyBody : f.body);
            const int count = lineCount(line, line.heavy ? heavyBody : f.body, lineMetrics, textWidth);
            const int height = count * body.lineSpacing();
            // The space above comes from the first that applies: the line's own gap, where 0
            // counts as set; the full spacing for a strong line; 2 for the others, which keeps a
            // run of muted lines together.
            y += line.gapAbove >= 0 ? line.gapAbove : line.strong ? spacing : 2;
            const QString& shown = line.text;
            layout->texts.push_back(Layout::Text{QRect(left + indent + iconWidth, y, textWidth, height),
                                                 line.icon.isEmpty() ? QRect()
                                                                     : QRect(left + indent, y + (f.bodyLine - kIconSize) / 2,
                                                                             kIconSize, kIconSize),
                                                 shown, line.icon, line.strong, false, count, line.leftToRight, false,
                                                 line.tone, line.iconTone});
            layout->texts.back().spans = line.spans;
            layout->texts.back().selectable = line.selectable && line.spans.empty();
            layout->texts.back().heavy = line.heavy;
            if (trailingWidth > 0) {
                // After the text as it reads: beside its (last) line's end, not the box's far edge.
                const int natural = std::min(textWidth, count > 1 ? textWidth : lineMetrics.horizontalAdvance(shown) + 1);
                // A wrapped text is taken to fill its width, so the icon goes after the full
                // width; after a one-line text of 50 it stands 57 from the text's start. Its
                // height is that of the first line, like the icon in front.
                layout->texts.back().trailingBox =
                    QRect(left + indent + iconWidth + natural + 6, y + (f.bodyLine - kIconSize) / 2, kIconSize, kIconSize);
                layout->texts.back().trailingIcon = line.trailingIcon;
                layout->texts.back().trailingTooltip = line.trailingTooltip;
            }
            y += height;
        };
        // After a line, the card's actions it names: on a row of their own at the line's start, wrapping.
        const auto placeAction = [&](const VirtualCardLine& line) {
            const int count = static_cast<int>(card.actions.size());
            if (line.action < 0 || line.action >= count) {
                return;
            }
            // An actionCount of 0 still means one button, and the range is cut at the last action
            // the card has.
            const int end = std::min(count, line.action + std::max(1, line.actionCount));
            const int gap = card.actionGap > 0 ? card.actionGap : kPillGap;
            y += 6;
            int x = 0;
            for (int i = line.action; i < end; ++i) {
                const int w = std::min(inner - indent, actionWidth(card.actions[static_cast<std::size_t>(i)], action));
                if (x > 0 && x + w > inner - indent) {
                    x = 0;
                    y += kActionHeight + gap;
                }
                layout->actions.push_back(
                    Layout::Box{QRect(left + indent + x, y, w, kActionHeight), i, w - 28 - kIconSize - 6});
                inlineActions.insert(i);
                x += w + gap;
            }
            y += kActionHeight;
        };
        for (const VirtualCardLine& line : lines) {
            placeText(line);
            placeAction(line);
        }
    };
    if (!card.headLines.empty()) {
        addLines(card.headLines, besidePicture);
        y += card.gapBelowHeadLines >= 0 ? card.gapBelowHeadLines : 4;
    }

    // Title row.
    // A corner held by the cover stands over the picture, not on the title's row.
    const bool cornerOnCover = card.corner && card.cover && !card.cover->alongStart && card.cover->holdsCorner;
    const bool cornerOnRow = card.corner && !cornerOnCover;
    // Corner button and switch with 4 each are 40 and 48, so 88 together. The status dot and its
    // gap add 16 in cornerWidth, which is what the title keeps clear of; the dot itself is placed
    // by buttonsWidth, just before the buttons.
    const int buttonsWidth = (cornerOnRow ? kCornerSize + 4 : 0) + (card.titleSwitch ? kSwitchWidth + 4 : 0);
    // The status dot stands before the row's buttons.
    const int cornerWidth = buttonsWidth + (card.titleDot.isValid() ? kTitleDotSize + kPillGap : 0);
    // The badge ahead of the title takes its width (at most a third of the room); the title and the
    // subtitle start after it.
    const int badgeWidth = card.titleBadge ? std::min((inner - cornerWidth - besidePicture) / 3,
                                                      pillWidth(*card.titleBadge, pill))
                                           : 0;
    const int badgeIndent = card.titleBadge ? badgeWidth + kPillGap : 0;
    // The text at the title row's end takes its width (at most three fifths of the row) before the title is
    // laid out.
    const int endWidth = card.titleEnd.isEmpty()
                             ? 0
                             : std::min((inner - cornerWidth - besidePicture) * 3 / 5, body.horizontalAdvance(card.titleEnd) + 1);
    // The heading's icon stands before the title (after the badge, if any).
    const int startDotIndent = card.titleStartDot.isValid() ? kTitleStartDotSize + kTitleStartDotGap : 0;
    // In reading order: the state dot (8 + 8), the tile (48 + 12) and the icon (20 + 10). With a
    // dot and an icon the title starts 46 in. The boxes further down rebuild the same sums piece
    // by piece, so a new part has to enter both.
    const int titleIconIndent = startDotIndent +
                                (card.titleIcon.isEmpty() ? 0 : kTitleIconSize + kTitleIconGap) +
                                (card.titleTile ? kTitleTileSize + kTitleTileGap : 0);
    const int titleRoom = inner - cornerWidth - besidePicture - badgeIndent - titleIconIndent -
                          (endWidth > 0 ? endWidth + kPillGap : 0);
    // The title's pill takes its width (at most half the room) after the title; with a second pill the
    // two share that half, the first taking what it needs of the part the second leaves.
    const bool secondPill = card.titlePill && card.titlePillAfter;
    // With 200 in the row the pills share 100. A second pill that wants 70 is held to (100 - 6) /
    // 2 = 47, the first gets 100 - 53 = 47 and the title keeps 200 - 106 = 94. A second pill of 30
    // lets the first have up to 64.
    const int pillsRoom = titleRoom / 2;
    const int secondPillWidth =
        secondPill ? std::min((pillsRoom - kPillGap) / 2, pillWidth(*card.titlePillAfter, pill)) : 0;
    const int titlePillWidth =
        card.titlePill ? std::min(pillsRoom - (secondPill ? secondPillWidth + kPillGap : 0), pillWidth(*card.titlePill, pill))
                       : 0;
    const int titleWidth =
        titleRoom - (card.titlePill ? titlePillWidth + kPillGap : 0) - (secondPill ? secondPillWidth + kPillGap : 0);
    const QFont titleFont = cardTitleFont(card, f);
    const QFontMetrics titleMetrics(titleFont);
    // The title is counted as a line of its own, so it wraps by the same rule as the other texts;
    // a titleLines of 0 counts as 1.
    const int titleCount = lineCount(VirtualCardLine{card.title, {}, std::max(1, card.titleLines)}, titleFont,
                                     titleMetrics, titleWidth);
    // The row is as high as its tallest part, so a single line of title stands centred against a
    // button of 36 or a tile of 48. An untitled card gives it no height.
    const int titleRow =
        card.untitled
            ? 0
            : std::max({titleCount > 1 ? titleCount * titleMetrics.lineSpacing()
                        : card.titleMedium || card.titleHeadline || card.titlePixels > 0
                            ? titleMetrics.height()
                            : f.titleLine,
                        cornerOnRow || card.leading || card.titleSwitch ? kCornerSize : 0,
                        card.titlePill || card.titleBadge ? kPillHeight : 0,
                        card.titleIcon.isEmpty() ? 0 : kTitleIconSize, card.titleTile ? kTitleTileSize : 0});
    // A one-line title with a pill is as wide as its text, so the pill follows it.
    const int titleShown =
        card.titlePill && titleCount == 1 ? std::min(titleWidth, titleMetrics.horizontalAdvance(card.title) + 1) : titleWidth;
    // The start dot and the icon are centred on the first line and not on the whole block: for a
    // wrapped title that is one line spacing, for a single line the full row.
    const int titleFirstLine = titleCount > 1 ? titleMetrics.lineSpacing() : titleRow;
    // Beside a tile, wrapped lines stand centred on it (one line is centred in its box anyway).
    const int titleTop = card.titleTile && titleCount > 1 ? std::max(0, (titleRow - titleCount * titleMetrics.lineSpacing()) / 2) : 0;
    if (card.titleStartDot.isValid()) {
        layout->titleStartDot =
            QRect(left + besidePicture + badgeIndent, y + (titleFirstLine - kTitleStartDotSize) / 2,
                  kTitleStartDotSize, kTitleStartDotSize);
    }
    if (card.titleTile) {
        layout->titleTile = QRect(left + besidePicture + badgeIndent + startDotIndent,
                                  y + (titleRow - kTitleTileSize) / 2, kTitleTileSize, kTitleTileSize);
    }
    layout->texts.push_back(Layout::Text{
        QRect(left + besidePicture + badgeIndent + titleIconIndent, y + titleTop, titleShown,
              titleRow - titleTop),
        card.titleIcon.isEmpty()
            ? QRect()
            : QRect(left + besidePicture + badgeIndent + startDotIndent +
                        (card.titleTile ? kTitleTileSize + kTitleTileGap : 0),
                    y + std::max(0, (titleFirstLine - kTitleIconSize) / 2), kTitleIconSize, kTitleIconSize),
        card.title, card.titleIcon, !card.titleMuted, true, titleCount});
    layout->texts.back().mediumTitle = card.titleMedium;
    if (endWidth > 0) {
        // Placed from the row's end, just before the dot and the buttons, and level with the first
        // line of a wrapped title.
        layout->texts.push_back(Layout::Text{QRect(left + inner - cornerWidth - endWidth, y, endWidth,
                                                   titleCount > 1 ? titleMetrics.lineSpacing() : titleRow),
                                             {}, card.titleEnd, {}, false, false, 1});
    }
    if (card.titleDot.isValid()) {
        const int firstLine = titleCount > 1 ? titleMetrics.lineSpacing() : titleRow;
        layout->titleDot = QRect(left + inner - buttonsWidth - kTitleDotSize, y + (firstLine - kTitleDotSize) / 2,
                                 kTitleDotSize, kTitleDotSize);
    }
    // Centred on the title's first line. A line lower than the pill's 24 would put it above the
    // row: 20 gives y - 2. The max with `y` where the boxes are made keeps the pill inside.
    const int pillTop =
        y + (std::min(titleRow, titleCount > 1 ? titleMetrics.lineSpacing() : titleRow) - kPillHeight) / 2;
    if (card.titleBadge) {
        const int room = badgeWidth - 20 - (card.titleBadge->icon.isEmpty() ? 0 : kIconSize + 2);
        layout->pills.push_back(Layout::Box{
            QRect(left + besidePicture, std::max(y, pillTop), badgeWidth, kPillHeight), -2, room});
    }
    if (card.titlePill) {
        const int room = titlePillWidth - 20 - (card.titlePill->icon.isEmpty() ? 0 : kIconSize + 2);
        layout->pills.push_back(Layout::Box{QRect(left + besidePicture + badgeIndent + titleIconIndent + titleShown + kPillGap,
                                                  std::max(y, pillTop), titlePillWidth, kPillHeight),
                                            -1, room});
        if (secondPill) {
            const int afterRoom = secondPillWidth - 20 - (card.titlePillAfter->icon.isEmpty() ? 0 : kIconSize + 2);
            layout->pills.push_back(
                Layout::Box{QRect(left + besidePicture + badgeIndent + titleIconIndent + titleShown + kPillGap + titlePillWidth + kPillGap,
                                  std::max(y, pillTop), secondPillWidth, kPillHeight),
                            -5, afterRoom});
        }
    }
    if (card.leading) {
        // Placed from padX and not from `left`: the button stands in the strip that `left` was
        // moved past.
        layout->actions.push_back(
            Layout::Box{QRect(padX, y + (titleRow - kCornerSize) / 2, kCornerSize, kCornerSize), -2, {}});
    }
    if (card.titleSwitch) {
        // The switch stands before the corner button, which takes 40 at the end when the row has
        // one.
        const int end = left + inner - (cornerOnRow ? kCornerSize + 4 : 0);
        layout->actions.push_back(Layout::Box{
            QRect(end - kSwitchWidth, y + (titleRow - kCornerSize) / 2, kSwitchWidth, kCornerSize), -3, {}});
    }
    if (cornerOnRow) {
        layout->actions.push_back(Layout::Box{
            QRect(left + inner - kCornerSize, y + (titleRow - kCornerSize) / 2, kCornerSize, kCornerSize), -1, {}});
    }
    y += titleRow;

    // Indented past the picture and the badge but not past the title's dot, tile or icon; with one
    // of those the subtitle begins before the title does.
    addLines(card.subtitle, besidePicture + badgeIndent);
    const bool pillsBeside = card.pillsBesidePicture && !layout->picture.isEmpty() && besidePicture > 0;
    if (pillsBeside && ahead < card.pills.size()) {
        y += card.gapAbovePills > 0 ? card.gapAbovePills : spacing;
        addPills(ahead, card.pills.size(), besidePicture);
    }
    if (!layout->picture.isEmpty()) {
        // What follows begins under the picture even when the texts beside it are shorter; next to
        // taller texts this changes nothing. Pills that belong beside the picture are placed above
        // this line for that reason, the others after it.
        y = std::max(y, layout->picture.bottom() + 1);
    }

    if (!pillsBeside && ahead < card.pills.size()) {
        y += card.gapAbovePills > 0 ? card.gapAbovePills : spacing;
        addPills(ahead, card.pills.size(), 0);
    }

    if (card.progress) {
        y += spacing;
        layout->progress = QRect(left, y, inner, kProgressHeight);
        y += kProgressHeight;
    }

    if (!card.picturesFirst) {
        placePictures();
    }

    if (!card.tiles.empty()) {
        y += spacing;
        const int count = static_cast<int>(card.tiles.size());
        // Equal widths that fill the row: three tiles in 272 are (272 - 12) / 3 = 86 each, and
        // what the division leaves over stays free at the end. Tiles do not wrap, so many of them
        // become narrow.
        const int tileWidth = std::max(1, (inner - (count - 1) * kPillGap) / count);
        for (int i = 0; i < count; ++i) {
            layout->tiles.push_back(QRect(left + i * (tileWidth + kPillGap), y, tileWidth, kTileHeight));
        }
        y += kTileHeight;
    }

    // The panel: a frame around its lines, 10 inside it.
    const auto placePanel = [&] {
        if (card.panel.empty()) {
            return;
        }
        y += spacing;
        // Remembered because the frame is made after its lines: its height is known once they have
        // moved `y`.
        const int top = y;
        y += 6;
        const std::size_t first = layout->texts.size();
        // Set just around this call, so that lines outside the panel keep their full width.
        endInset = 10;
        addLines(card.panel, 10);
        endInset = 0;
        for (std::size_t i = first; i < layout->texts.size(); ++i) {
            // Inside the frame at its end as well.
            Layout::Text& text = layout->texts[i];
            // The lines were laid out with the indent at their start alone, so a box may run into
            // the frame at its end. It is pulled back to leave 10 inside: in a frame of 272 the
            // last pixel of a text is at most 261 from the frame's start.
            text.box.setRight(std::min(text.box.right(), left + inner - 11));
            text.onPanel = true;
        }
        y += 10;
        layout->panel = QRect(left, top, inner, y - top);
    };
    if (card.panelFirst) {
        placePanel();
    }

    const std::size_t linesFirst = layout->texts.size();
    if (card.gapAboveLines > 0 && !card.lines.empty()) {
        // The first line adds its own gap; the card asks for this much in all.
        const VirtualCardLine& first = card.lines.front();
        // Repeats what addLines will put above the first line, form by form, so that the two add
        // up to the gap asked for: 12 before a plain line with no gap of its own makes 10 here and
        // 2 there. The gaps here have to follow those in addLines.
        const bool textRow = !(first.action >= 0 && first.text.isEmpty() && first.spans.empty() && first.label.isEmpty());
        const int own = !textRow ? 0
                        : first.divider ? spacing
                        : !first.label.isEmpty() || first.pill ? 4
                        : first.large || first.strong ? spacing
                                                      : 2;
        y += std::max(0, card.gapAboveLines - own);
    }
    addLines(card.lines, 0);
    // The chips that stand beside the last line's text, when it is a plain one-line text and they fit.
    std::size_t chipsBeside = 0;
    if (card.chipsBesideLastLine > 0 && !card.chips.empty() && layout->texts.size() > linesFirst) {
        Layout::Text& last = layout->texts.back();
        const VirtualCardLine& line = card.lines.back();
        const std::size_t count = std::min(card.chips.size(), static_cast<std::size_t>(card.chipsBesideLastLine));
        if (last.lines == 1 && line.label.isEmpty() && !line.pill && !line.large && line.icon.isEmpty() &&
            line.trailingIcon.isEmpty() && line.spans.empty()) {
            // Measured in the font it is drawn in (a toned text is semi-bold).
            QFont lineFont = last.bold ? boldBody : f.body;
            if (!last.bold && last.tone.isValid()) {
                lineFont.setWeight(QFont::DemiBold);
            }
            const int natural = QFontMetrics(lineFont).horizontalAdvance(last.text) + 1;
            std::vector<int> widths;
            int total = natural;
            for (std::size_t i = 0; i < count; ++i) {
                widths.push_back(pillWidth(card.chips[i], pill));
                total += kPillGap + widths.back();
            }
            // The chips counted here go beside the text together or not at all. When they do not
            // fit, chipsBeside stays 0 and they join the rows of chips further down.
            if (total <= inner) {
                // The text gives up its spare width so the chips can follow it closely. Text and
                // chips are then centred on the taller of the two, so a text lower than 24 moves
                // down a little.
                last.box.setWidth(natural);
                const int rowTop = last.box.top();
                const int rowHeight = std::max(last.box.height(), kPillHeight);
                last.box.moveTop(rowTop + (rowHeight - last.box.height()) / 2);
                int x = last.box.left() + natural;
                for (std::size_t i = 0; i < count; ++i) {
                    x += kPillGap;
                    const QRect box(x, rowTop + (rowHeight - kPillHeight) / 2, widths[i], kPillHeight);
                    const int textRoom = widths[i] - 20 - (card.chips[i].icon.isEmpty() ? 0 : kIconSize + 2);
                    layout->pills.push_back(Layout::Box{box, static_cast<int>(card.pills.size() + i), textRoom});
                    x += widths[i];
                }
                y = std::max(y, rowTop + rowHeight);
                chipsBeside = count;
            }
        }
    }

    // Where the facts' texts begin, for a card that holds them at its bottom.
    const std::size_t factsFirst = layout->texts.size();
    if (!card.facts.empty() && card.factsInRow) {
        y += card.gapAboveFacts > 0 ? card.gapAboveFacts : spacing;
        constexpr int kFactGap = 18;
        QFont bold = f.body;
        bold.setWeight(QFont::DemiBold);
        const QFontMetrics boldMetrics(bold);
        const int line = body.lineSpacing();
        int x = 0;
        int rowHeight = 0;
        for (const VirtualCardTile& fact : card.facts) {
            // A fact is a value over its label and as wide as the wider of the two, but no wider
            // than the content. It goes to a new row when it would pass the end; with one line for
            // each part the rows are equally high.
            const int factWidth = std::min(
                inner, std::max(boldMetrics.horizontalAdvance(fact.value), body.horizontalAdvance(fact.label)) + 2);
            if (x > 0 && x + factWidth > inner) {
                y += rowHeight + 8;
                x = 0;
            }
            Layout::Text value{QRect(left + x, y, factWidth, line), {}, fact.value, {}, true, false, 1};
            value.bold = true;
            layout->texts.push_back(std::move(value));
            layout->texts.push_back(Layout::Text{QRect(left + x, y + line + 2, factWidth, line), {}, fact.label, {}, false, false, 1});
            rowHeight = 2 * line + 2;
            x += factWidth + kFactGap;
        }
        y += rowHeight;
    } else if (!card.facts.empty()) {
        y += card.gapAboveFacts > 0 ? card.gapAboveFacts : spacing;
        constexpr int kFactGap = 16;
        // A content of 600 or more has three columns, one of 300 or more two, a narrower one a
        // single column; from a text scale of 1.6 the middle case falls back to one. 620 gives
        // cells of (620 - 32) / 3 = 196.
        const int columns = inner >= 600 ? 3 : inner >= 300 ? (DesignContext::instance().textScale() >= 1.6 ? 1 : 2) : 1;
        const int cellWidth = std::max(1, (inner - kFactGap * (columns - 1)) / columns);
        const QFontMetrics largeMetrics(f.large);
        int rowHeight = 0;
        for (std::size_t i = 0; i < card.facts.size(); ++i) {
            const int column = static_cast<int>(i % static_cast<std::size_t>(columns));
            if (column == 0 && i > 0) {
                // A new row begins under the tallest cell of the row before, as a label may take
                // up to 3 lines and a value up to 4.
                y += rowHeight + kFactGap;
                rowHeight = 0;
            }
            const int x = left + column * (cellWidth + kFactGap);
            const VirtualCardTile& fact = card.facts[i];
            const int labelCount = lineCount(VirtualCardLine{fact.label, {}, 3}, f.body, body, cellWidth);
            const int valueCount = lineCount(VirtualCardLine{fact.value, {}, 4}, f.large, largeMetrics, cellWidth);
            const int labelHeight = labelCount * body.lineSpacing();
            const int valueHeight = valueCount * largeMetrics.lineSpacing();
            layout->texts.push_back(Layout::Text{QRect(x, y, cellWidth, labelHeight), {}, fact.label, {}, false, false, labelCount});
            Layout::Text value{QRect(x, y + labelHeight + 4, cellWidth, valueHeight), {}, fact.value, {}, true, false, valueCount};
            value.large = true;
            layout->texts.push_back(std::move(value));
            rowHeight = std::max(rowHeight, labelHeight + 4 + valueHeight);
        }
        y += rowHeight;
    }
    addLines(card.linesAfterFacts, 0);

    if (!card.panelFirst) {
        placePanel();
    }

    if (card.chips.size() > chipsBeside) {
        y += spacing;
        // The chips that found no place beside the last line. Their numbers go on after the card's
        // pills, which is how paint tells the two apart.
        addGroup(card.chips, chipsBeside, card.chips.size(), static_cast<int>(card.pills.size()), 0);
    }

    // The actions not standing under a line of their own are the footer's.
    std::vector<int> footerActions;
    for (int i = 0; i < static_cast<int>(card.actions.size()); ++i) {
        if (!inlineActions.contains(i)) {
            footerActions.push_back(i);
        }
    }
    if (card.actionsSplitWidth > 0 && !card.actions.empty()) {
        // Side by side in equal widths on a card at least that wide, else one above the other.
        y += spacing;
        const int count = static_cast<int>(card.actions.size());
        // Decided by the whole card's width, not the content's: at a threshold of 400 a card 400
        // wide puts them side by side, though with 14 at the sides its content has 372. Two
        // buttons then get (372 - 6) / 2 = 183 each; stacked, they are as wide as the content.
        const bool beside = width >= card.actionsSplitWidth;
        const int each = beside ? std::max(1, (inner - (count - 1) * kPillGap) / count) : inner;
        for (int i = 0; i < count; ++i) {
            const QRect box = beside ? QRect(left + i * (each + kPillGap), y, each, kActionHeight)
                                     : QRect(left, y + i * (kActionHeight + kPillGap), each, kActionHeight);
            layout->actions.push_back(Layout::Box{box, i, each - 28 - kIconSize - 6});
        }
        y += beside ? kActionHeight : count * kActionHeight + (count - 1) * kPillGap;
    } else if (!card.footer.isEmpty() || !footerActions.empty()) {
        y += card.gapAboveActions > 0 ? card.gapAboveActions : spacing;
        std::vector<int> widths;
        int total = 0;
        const int actionHeight = std::max(kActionHeight, card.actionSize);
        const int actionGap = card.actionGap > 0 ? card.actionGap : kPillGap;
        const bool halves = card.actionsHalfBelow > 0 && inner < card.actionsHalfBelow;
        for (const int at : footerActions) {
            const VirtualCardAction& one = card.actions[static_cast<std::size_t>(at)];
            // Three ways to size a button: the full content, half of it less the gap, or what its
            // label needs. Two halves of 272 with 6 between are 133 each and fill one row, so the
            // flow below sets them in pairs.
            widths.push_back(card.actionsFullWidth ? inner
                             : halves              ? std::max(1, (inner - actionGap) / 2)
                                                   : std::min(inner, actionWidth(one, action, actionHeight)));
            total += widths.back() + actionGap;
        }
        // The loop added a gap after each button, one more than there are between them.
        total = std::max(0, total - actionGap);
        // The footer stands beside the actions when it fits whole in what they leave on their row;
        // otherwise on a row of its own above them.
        QFont struckFont = f.body;
        struckFont.setStrikeOut(true);
        const int struckWidth = card.footerStruck.isEmpty()
                                    ? 0
                                    : QFontMetrics(struckFont).horizontalAdvance(card.footerStruck) + 1;
        const int struckGap = struckWidth > 0 ? spacing : 0;
        // The footer as it reads: the struck text, its gap and the text. It shares the buttons'
        // row when this fits in what they and a spacing leave: in 272, buttons of 150 leave 114.
        const int footerNatural = struckWidth + struckGap + body.horizontalAdvance(card.footer) + 1;
        const bool footerBeside =
            !card.footer.isEmpty() && (footerActions.empty() || footerNatural <= inner - total - spacing);
        int actionsTop = y;
        // A pill after the footer's text: on a row without actions or struck text only.
        const bool pillOnRow = card.footerPill && !card.footerAtEnd && footerActions.empty() && card.footerStruck.isEmpty();
        int footerRowHeight = f.bodyLine;
        if (!card.footer.isEmpty()) {
            // Beside buttons the footer gets what they leave and also their height, so its text is
            // centred on them. On a row of its own it has the content's width.
            const int footerWidth = footerBeside && !footerActions.empty() ? inner - total - spacing : inner;
            const int footerHeight = footerBeside && !footerActions.empty() ? actionHeight
                                     : pillOnRow                          ? std::max(f.bodyLine, kPillHeight)
                                                                          : f.bodyLine;
            footerRowHeight = footerHeight;
            const int footerPillWidth = pillOnRow ? std::min(footerWidth / 2, pillWidth(*card.footerPill, pill)) : 0;
            const int struckShown = std::min(struckWidth, footerWidth / 2);
            if (struckShown > 0) {
                Layout::Text struck{
                    QRect(left, y, struckShown, footerHeight), {}, card.footerStruck, {}, false, false, 1};
                struck.struck = true;
                layout->texts.push_back(std::move(struck));
            }
            int footerStart = struckShown > 0 ? struckShown + struckGap : 0;
            int footerRoom = footerWidth - footerStart;
            // Alone on its row, it may stand at the end edge, as wide as its text.
            if (card.footerAtEnd && footerActions.empty() && struckShown == 0) {
                footerRoom = std::min(footerWidth, body.horizontalAdvance(card.footer) + 1);
                footerStart = footerWidth - footerRoom;
            }
            if (!card.footerEnd.isEmpty() && !card.footerAtEnd && footerActions.empty() && struckShown == 0) {
                // The end text gets what the footer's text, a spacing and the pill leave over, and
                // is dropped when that is nothing: the footer's own text comes first.
                const int endWidth = std::min(std::max(0, footerWidth - body.horizontalAdvance(card.footer) - 1 - spacing -
                                                              (footerPillWidth > 0 ? footerPillWidth + kPillGap : 0)),
                                              body.horizontalAdvance(card.footerEnd) + 1);
                if (endWidth > 0) {
                    layout->texts.push_back(Layout::Text{QRect(left + footerWidth - endWidth, y, endWidth, footerHeight),
                                                         {}, card.footerEnd, {}, false, false, 1});
                    footerRoom = footerWidth - endWidth - spacing;
                }
            }
            if (footerPillWidth > 0) {
                // The text as wide as it reads (cut to leave the pill its room), the pill right after it.
                footerRoom = std::max(0, std::min(footerRoom - footerPillWidth - kPillGap, body.horizontalAdvance(card.footer) + 1));
                const int room = footerPillWidth - 20 - (card.footerPill->icon.isEmpty() ? 0 : kIconSize + 2);
                layout->pills.push_back(Layout::Box{
                    QRect(left + footerStart + footerRoom + kPillGap, y + (footerHeight - kPillHeight) / 2, footerPillWidth, kPillHeight),
                    -3, room});
            }
            layout->texts.push_back(
                Layout::Text{QRect(left + footerStart, y, footerRoom, footerHeight),
                             {},
                             card.footer,
                             {},
                             card.footerStrong,
                             false,
                             1});
            // Without room beside the buttons the footer's row is closed here and they begin on
            // the next. Otherwise `y` stays, and the buttons are laid on the same top.
            if (!footerBeside) {
                y += footerHeight + spacing;
                actionsTop = y;
            }
        }
        if (!footerActions.empty()) {
            // Beside the footer they sit at the end; on rows of their own they flow from the start.
            std::vector<QPoint> at = flow(widths, inner, actionGap);
            // A break of 0, or one at or past the number of buttons, forces none.
            const auto breakAt = static_cast<std::size_t>(std::max(0, card.actionRowBreak));
            if (!footerBeside && breakAt > 0 && breakAt < widths.size()) {
                // The actions from the break on start a row of their own under the ones before it.
                at = flow(std::vector<int>(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(breakAt)), inner, actionGap);
                // Both parts are flowed on their own, since either may wrap; the row numbers of
                // the second then go on from the last row of the first.
                const int nextRow = at.back().y() + 1;
                for (QPoint point : flow(std::vector<int>(widths.begin() + static_cast<std::ptrdiff_t>(breakAt), widths.end()), inner, actionGap)) {
                    at.emplace_back(point.x(), point.y() + nextRow);
                }
            }
            if (card.lastActionAtEnd && !footerBeside && !at.empty()) {
                // Just this button moves, on the row the flow gave it; the ones before it keep
                // their places.
                at.back().setX(std::max(at.back().x(), inner - widths.back()));
            }
            int rows = 0;
            for (std::size_t i = 0; i < at.size(); ++i) {
                // Beside the footer the row is shifted so that its last button ends at the
                // content's end: with buttons of 150 in 272 it begins 122 in.
                const int x = footerBeside ? left + inner - total + at[i].x() : left + at[i].x();
                const QRect box(x, actionsTop + at[i].y() * (actionHeight + actionGap), widths[i],
                                actionHeight);
                const int room = widths[i] - 28 - kIconSize - 6;
                layout->actions.push_back(Layout::Box{box, footerActions[i], room});
                rows = at[i].y() + 1;
            }
            y = actionsTop + rows * actionHeight + (rows - 1) * actionGap;
        } else if (footerBeside) {
            y += footerRowHeight;
        }
    }
    if (card.factsAtBottom && !card.facts.empty() && !card.cover && card.minHeight > y + padBottom) {
        // The facts' texts move down by the height the card has to spare: with a least height of
        // 200 and 160 used, by 40. Covers are left out by the condition above, as a cover has its
        // own way to take up spare height.
        const int grow = card.minHeight - (y + padBottom);
        for (std::size_t i = factsFirst; i < layout->texts.size(); ++i) {
            layout->texts[i].box.translate(0, grow);
            if (!layout->texts[i].iconBox.isEmpty()) {
                layout->texts[i].iconBox.translate(0, grow);
            }
            if (!layout->texts[i].trailingBox.isEmpty()) {
                layout->texts[i].trailingBox.translate(0, grow);
            }
        }
        y += grow;
    }
    addLines(card.linesAfterActions, 0);
    // Done after the lines under the buttons, when the height of the content is settled. With a
    // least height of 300 and 260 used, the cover grows by 40 and the boxes here move down by as
    // much. The end column and a corner button on the cover are placed later, from the new values.
    if (coverTop > 0 && card.cover->fills && card.minHeight > y + padBottom) {
        // The picture grows into the height the texts leave; everything under it moves down.
        const int grow = card.minHeight - (y + padBottom);
        for (Layout::Text& text : layout->texts) {
            text.box.translate(0, grow);
            if (!text.iconBox.isEmpty()) {
                text.iconBox.translate(0, grow);
            }
            if (!text.trailingBox.isEmpty()) {
                text.trailingBox.translate(0, grow);
            }
        }
        for (std::vector<Layout::Box>* boxes : {&layout->pills, &layout->actions}) {
            for (Layout::Box& box : *boxes) {
                box.box.translate(0, grow);
            }
        }
        for (QRect* box : {&layout->progress, &layout->picture, &layout->banner, &layout->panel, &layout->stripView}) {
            if (!box->isEmpty()) {
                box->translate(0, grow);
            }
        }
        for (std::vector<QRect>* boxes : {&layout->strip, &layout->dividers}) {
            for (QRect& box : *boxes) {
                box.translate(0, grow);
            }
        }
        coverTop += grow;
        y += grow;
    }
    const int contentTop = padTop + coverTop;
    if (card.endColumn) {
        // The amount over its pill, centred on the content's height; a shorter content centred on it.
        const QFontMetrics endMetrics(f.title);
        const int textHeight = card.endColumn->text.isEmpty() ? 0 : endMetrics.height();
        const int pillHeight = card.endColumn->pill ? kPillHeight : 0;
        const int gap = textHeight > 0 && pillHeight > 0 ? 4 : 0;
        const int columnHeight = textHeight + gap + pillHeight;
        int contentHeight = y - contentTop;
        // The taller of content and column stays, and the other is centred on it. A column of 44
        // against a content of 30 moves the content's boxes down by 7, and `y` then ends at the
        // column's foot so the card is high enough for it.
        if (columnHeight > contentHeight) {
            const int down = (columnHeight - contentHeight) / 2;
            for (Layout::Text& text : layout->texts) {
                text.box.translate(0, down);
                for (QRect* box : {&text.iconBox, &text.trailingBox}) {
                    if (!box->isEmpty()) {
                        box->translate(0, down);
                    }
                }
            }
            for (std::vector<Layout::Box>* boxes : {&layout->pills, &layout->actions}) {
                for (Layout::Box& box : *boxes) {
                    box.box.translate(0, down);
                }
            }
            for (QRect& box : layout->dividers) {
                box.translate(0, down);
            }
            y = contentTop + columnHeight;
            contentHeight = columnHeight;
        }
        const int top = contentTop + (contentHeight - columnHeight) / 2;
        // The column begins after the content and its 12 of space, in the strip that endReserve
        // kept out of `inner`.
        const int columnLeft = left + inner + kEndColumnGap;
        if (textHeight > 0) {
            // Text and pill both end at the column's end edge, whatever their widths, so they stay
            // flush with each other.
            const int shown = std::min(endColumnWidth, endMetrics.horizontalAdvance(card.endColumn->text) + 1);
            Layout::Text text{QRect(columnLeft + endColumnWidth - shown, top, shown, textHeight), {}, card.endColumn->text,
                              {}, true, true, 1, card.endColumn->leftToRight};
            text.tone = card.endColumn->tone;
            layout->texts.push_back(std::move(text));
        }
        if (card.endColumn->pill) {
            const int shown = std::min(endColumnWidth, pillWidth(*card.endColumn->pill, pill));
            const int room = shown - 20 - (card.endColumn->pill->icon.isEmpty() ? 0 : kIconSize + 2);
            layout->pills.push_back(Layout::Box{
                QRect(columnLeft + endColumnWidth - shown, top + textHeight + gap, shown, kPillHeight), -4, room});
        }
    }
    // Waits until here because the middle is found from the content's final height.
    if (card.picture && card.picture->round && !layout->picture.isEmpty()) {
        // A round badge stands level with the middle of what it is beside.
        layout->picture.moveTop(contentTop + std::max(0, (y - contentTop - layout->picture.height()) / 2));
    }
    if (cornerOnCover) {
        // Stands 8 in from the card's top and end edges. It is added after the blocks that move
        // boxes down, so that it stays in its corner when the cover grows.
        layout->actions.push_back(Layout::Box{QRect(width - 8 - kCornerSize, 8, kCornerSize, kCornerSize), -1, {}});
    }
    // The least height speaks of the card alone, and the gap comes on top: 200 with a gap of 10
    // makes a row of 210.
    layout->height = std::max(y + padBottom, card.minHeight) + m_gap;
    // The content was laid out from the card's start edge in a width already reduced by the cover,
    // and the boxes here are shifted over by it. The cover's own box comes last, as it runs the
    // card's full height without the gap.
    if (coverStart > 0) {
        for (Layout::Text& text : layout->texts) {
            text.box.translate(coverStart, 0);
            if (!text.iconBox.isEmpty()) {
                text.iconBox.translate(coverStart, 0);
            }
            if (!text.trailingBox.isEmpty()) {
                text.trailingBox.translate(coverStart, 0);
            }
        }
        for (std::vector<Layout::Box>* boxes : {&layout->pills, &layout->actions}) {
            for (Layout::Box& box : *boxes) {
                box.box.translate(coverStart, 0);
            }
        }
        for (QRect* box : {&layout->progress, &layout->picture, &layout->banner, &layout->panel, &layout->stripView}) {
            if (!box->isEmpty()) {
                box->translate(coverStart, 0);
            }
        }
        for (std::vector<QRect>* boxes : {&layout->strip, &layout->dividers}) {
            for (QRect& box : *boxes) {
                box.translate(coverStart, 0);
            }
        }
        layout->cover = QRect(0, 0, coverStart, layout->height - m_gap);
    } else if (coverTop > 0) {
        layout->cover = QRect(0, 0, width, coverTop);
    }
    // One slot for each text, pill and button, in that order. paint finds a slot by the place of
    // its box in these lists, so nothing may be added to them after this.
    layout->shaped.resize(layout->texts.size() + layout->pills.size() + layout->actions.size());
    // The reference is taken before the pointer is moved into the hash. The layout itself stays
    // where it is, so the reference still serves for the return.
    const Layout& made = *layout;
    // Fresh layouts alone feed the mean; a hit at the top of the method does not count the same
    // row again.
    m_mean.add(width, made.height);
    m_layouts.insert(stamp, std::move(layout));
    noteHeight(index.row(), stamp, width, made.height);
    return made;
}

void VirtualCardDelegate::noteHeight(int row, std::uint64_t stamp, int width, int height) const {
    // The vector grows to at least double, so noting row after row does not copy it at each step.
    // Readers compare the stamp and the width before they use an entry, since a row number may
    // have come to stand for another card.
    const auto at = static_cast<std::size_t>(row);
    if (at >= m_rowHeights.size()) {
        m_rowHeights.resize(std::max(at + 1, m_rowHeights.size() * 2));
    }
    m_rowHeights[at] = RowHeight{stamp, width, height};
}

// laidOut gives a guessed height as a negative number. True means the row's place is right as it
// stands: it was no guess, or the real height is the same and the sign is turned. A row placed
// with -120 that measures 120 becomes 120. False means the guess was off, and its mark stays.
bool VirtualCardDelegate::measureGuess(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int guess = -laidOut(index.row());
    if (guess <= 0 || measure(option, index) != guess) {
        return guess <= 0;
    }
    m_laidOut[static_cast<std::size_t>(index.row())] = guess;
    return true;
}

// The height of the row with the gap under its card, but without the lead room that sizeHint adds.
int VirtualCardDelegate::measure(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return index.isValid() ? layoutOf(index, widthFor(option) - m_columnGap).height : 0;
}

int VirtualCardDelegate::widthFor(const QStyleOptionViewItem& option) const {
    // A list lays its rows out as wide as its cards (whatever box the view asks about: a row's place
    // is asked with the contents' width).
    int width = option.rect.width();
    if (const auto* list = qobject_cast<const VirtualList*>(option.widget); list != nullptr) {
        width = list->cardWidth();
    } else if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view != nullptr && width <= 0) {
        width = view->viewport()->width();
    }
    // At least 80; 320 stands in while neither the option nor its view has a width.
    return std::max(80, width > 0 ? width : 320);
}

QSize VirtualCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) {
        return {};
    }
    // Every row of one layout is as wide as the first.
    int width = m_noting ? m_notingWidth : 0;
    // In a pass (m_noting) the width is worked out for the first row and kept; 0 means it has not
    // been asked for yet. Outside a pass the kept width is put back to 0 and worked out on each
    // call.
    if (width == 0) {
        width = widthFor(option);
        m_notingWidth = m_noting ? width : 0;
    }
    const int inner = width - m_columnGap;
    const int row = index.row();
    int height = 0;
    bool guessed = false;
    // While guessing, the cheapest source that knows the row is used: the height noted for it, a
    // layout at this width, the guess it was placed with before, and then the mean. Keeping an
    // earlier guess holds the row still until it is measured, even when the mean has moved on.
    if (m_guessing) {
        const auto* model = static_cast<const VirtualListModel*>(index.model());
        const std::uint64_t stamp = model->stamp(row);
        const auto at = static_cast<std::size_t>(row);
        if (at < m_rowHeights.size() && m_rowHeights[at].stamp == stamp && m_rowHeights[at].width == inner) {
            height = m_rowHeights[at].height;
        } else if (auto found = m_layouts.constFind(stamp); found != m_layouts.cend() && found.value()->width == inner) {
            height = found.value()->height;
            noteHeight(row, stamp, inner, height);
        } else if (laidOut(row) < 0) {
            height = -laidOut(row);
            guessed = true;
        } else {
            height = m_mean.at(inner);
            guessed = height > 0;
        }
    }
    // 0 stands for unknown: either no guess was wanted or there was no mean yet. The row is then
    // laid out in full, which is the slow way.
    if (height == 0) {
        height = layoutOf(index, inner).height;
    }
    if (m_noting && row < static_cast<int>(m_laidOut.size())) {
        // The sign is the mark that measureGuess reads. The lead room is left out, so that the
        // number can be compared with a measured height.
        m_laidOut[static_cast<std::size_t>(row)] = guessed ? -height : height;
    }
    return {width, height + leadRoomOf(row)};
}

namespace {

// How strongly a card's button is drawn: as its list shows it now (on its way while a change of its
// `enabled` fades), else 1 or its disabled share.
double actionStrength(const QStyleOptionViewItem& option, const VirtualCard& card, const VirtualCardAction& action) {
    if (const auto* list = qobject_cast<const VirtualList*>(option.widget)) {
        return list->actionOpacityOf(card.key, action);
    }
    return action.enabled ? 1.0 : action.disabledOpacity;
}

}  // namespace

// Works in layers, most of which call paint again with a flag set so that the inner call passes
// them by. A row outside the repainted region is skipped; then come the fade, the hover scale, the
// copy from the kept picture and at last the drawing itself. The inner calls get the same index,
// so the effects are laid around one and the same drawing.
void VirtualCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) {
        return;
    }
    // A list view paints every row its update region touches, edges included: a row outside the region
    // being repainted is left alone.
    if (const auto* list = qobject_cast<const VirtualList*>(option.widget);
        !cardImages().rendering && list != nullptr && !list->paintRegion().isEmpty() &&
        !list->paintRegion().intersects(option.rect)) {
        return;
    }
    const auto* model = static_cast<const VirtualListModel*>(index.model());
    const VirtualCard& card = model->card(index.row());
    if (const auto* list = qobject_cast<const VirtualList*>(option.widget);
        list != nullptr && !m_fading && !cardImages().rendering) {
        if (const double opacity = list->opacityOf(card.key); opacity < 1.0) {
            // A card being dragged, faded in its place.
            const QScopedValueRollback fading(m_fading, true);
            painter->save();
            // Multiplied with what the painter has and not set outright, so an opacity given from
            // outside still counts: 0.5 within 0.8 draws at 0.4.
            painter->setOpacity(painter->opacity() * opacity);
            paint(painter, option, index);
            painter->restore();
            return;
        }
    }
    // The fade above sets the same flag, so a card faded by its list is not faded a second time by
    // its own opacity.
    if (card.opacity < 1.0 && !m_fading && !cardImages().rendering) {
        // A card of its own faded look (a cancelled slot's), drawn whole at that opacity.
        const QScopedValueRollback fading(m_fading, true);
        painter->save();
        painter->setOpacity(painter->opacity() * std::clamp(card.opacity, 0.0, 1.0));
        paint(painter, option, index);
        painter->restore();
        return;
    }
    if (const auto* list = qobject_cast<const VirtualList*>(option.widget);
        list != nullptr && !m_scaling && !cardImages().rendering) {
        if (const double scale = list->scaleOf(card.key); scale != 1.0) {
            // Drawn about its centre at its hover scale.
            const QPointF centre = QRectF(option.rect).center();
            const QScopedValueRollback scaling(m_scaling, true);
            painter->save();
            painter->setRenderHint(QPainter::SmoothPixmapTransform);
            // The three steps apply in reverse to what is drawn: the centre goes to the origin,
            // the card is scaled there and is moved back. It grows evenly about its middle instead
            // of away from a corner.
            painter->translate(centre);
            painter->scale(scale, scale);
            painter->translate(-centre);
            paint(painter, option, index);
            painter->restore();
            return;
        }
    }
    // Counted past the layers that call back, so a faded or scaled card counts once, and a drawing
    // into the picture does not count.
    if (!cardImages().rendering) {
        ++m_paints;
        ++m_paintsByKey[card.key];
        // On screen a card is drawn once into a picture and copied after, until it, its width, its state
        // or the theme changes: the raster engine spreads every large fill over a pool of threads, and a
        // frame that waits for them on a busy machine misses its time. Other devices (a drag's picture, a
        // contrast or fit check's recorder, to which a widget's painting is redirected: its device is still
        // the widget, its engine not the raster one) are painted directly.
        // A card whose button is fading is drawn anew at each step of it.
        const auto* list = qobject_cast<const VirtualList*>(option.widget);
        if (painter->device() != nullptr && painter->device()->devType() == QInternal::Widget &&
            painter->paintEngine() != nullptr && painter->paintEngine()->type() == QPaintEngine::Raster &&
            (list == nullptr || !list->actionsFading(card.key))) {
            const qreal ratio = painter->device()->devicePixelRatioF();
            // A row painted on screen is in view: its picture is asked for now.
            int pictured = card.picture && !pictureOf(*card.picture, ratio, true).isNull() ? 1 : 0;
            if (card.cover && !pictureOf(card.cover->picture, ratio, true).isNull()) {
                pictured += 8;
            }
            // Tested while the number holds just the 1 of the picture and the 8 of the cover; the
            // banner and the tiles add theirs afterwards. The line above has asked for the cover,
            // so a card can show its ring in the first frame that needs it.
            const bool coverSpins = card.cover && card.cover->picture.spinnerWhileLoading && (pictured & 8) == 0 &&
                                    pictureLoading(card.cover->picture, ratio);
            if (coverSpins) {
                pictured += 16;
            }
            const bool actionSpins =
                std::any_of(card.actions.begin(), card.actions.end(), [](const VirtualCardAction& action) { return action.busy; });
            if (card.banner && !pictureOf(*card.banner, ratio, true).isNull()) {
                pictured += 2;
            }
            for (const VirtualCardPicture& tile : card.strip) {
                pictured += pictureOf(tile, ratio, true).isNull() ? 0 : 4;
            }
            // When the key is found the card is a plain copy. A hover, a new width, an image that
            // has arrived or a scrolled strip makes another key and so one more drawing, while the
            // earlier picture stays for the way back.
            const CardImageKey key{this,
                                   model->stamp(index.row()),
                                   option.rect.width(),
                                   option.rect.height(),
                                   int(option.state & (QStyle::State_MouseOver | QStyle::State_Selected | QStyle::State_HasFocus)),
                                   option.direction == Qt::RightToLeft,
                                   qRound(ratio * 4),
                                   pictured,
                                   card.stripScrolls ? m_stripOffsets.value(card.key) : 0};
            CardImages& images = cardImages();
            const QImage* found = images.find(key);
            if (found == nullptr) {
                QImage image(option.rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                // The image keeps its transparent corners outside the rounded face, so the list
                // shows through there when it is copied.
                image.fill(Qt::transparent);
                QStyleOptionViewItem local = option;
                // The image has its own origin; with the row's place in the list the drawing would
                // fall outside it.
                local.rect = QRect(QPoint(0, 0), option.rect.size());
                {
                    QPainter inside(&image);
                    // Set for exactly the nested call. The flag belongs to the shared store, so
                    // one left on would also keep other lists from fading, scaling and turning
                    // their rings.
                    images.rendering = true;
                    paint(&inside, local, index);
                    images.rendering = false;
                }
                images.remember(this);
                found = &images.keep(key, std::move(image));
            }
            copyInBands(*painter, option.rect.topLeft(), *found, ratio);
            if (coverSpins || actionSpins) {
                // What turns is drawn over the copy in the frame itself, at the places the layout
                // gives, so the kept picture need not be redrawn for it.
                const Layout& layout = layoutOf(index, option.rect.width() - m_columnGap);
                const QRect cardRect = cardBox(option.rect, layout.height, option.direction);
                if (coverSpins) {
                    const QRect cover = mirrored(layout.cover.translated(cardRect.topLeft()), cardRect, option.direction);
                    paintCoverSpinner(*painter, cover);
                }
                const AppTheme& theme = design::theme();
                const QColor face = plainFace(card, theme);
                for (const Layout::Box& box : layout.actions) {
                    if (box.index >= 0 && card.actions[static_cast<std::size_t>(box.index)].busy) {
                        const VirtualCardAction& action = card.actions[static_cast<std::size_t>(box.index)];
                        const qreal opacity = painter->opacity();
                        painter->setOpacity(opacity * actionStrength(option, card, action));
                        paintActionSpinner(*painter, mirrored(box.box.translated(cardRect.topLeft()), cardRect, option.direction),
                                           actionInk(action, face));
                        painter->setOpacity(opacity);
                    }
                }
                // The row again a frame later, while its picture is on its way.
                m_spinning += option.rect;
                // One timer serves the rows that spin: they gather in m_spinning and the first of
                // them starts it. The region is taken and emptied before the update, because the
                // repaint that follows gathers anew and starts the next wait. Once no row spins,
                // nothing starts it again.
                if (!m_spinDue) {
                    m_spinDue = true;
                    // Guarded, as the view may be gone when the 33 ms are over; the delegate as
                    // the timer's context drops the call if it goes first.
                    QPointer<QWidget> viewport(const_cast<QWidget*>(option.widget));
                    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
                        viewport = view->viewport();
                    }
                    auto* self = const_cast<VirtualCardDelegate*>(this);
                    QTimer::singleShot(33, self, [self, viewport] {
                        self->m_spinDue = false;
                        const QRegion due = self->m_spinning;
                        self->m_spinning = QRegion();
                        if (viewport) {
                            viewport->update(due);
                        }
                    });
                }
            }
            return;
        }
    }
    // From here the card itself is drawn, into its picture or straight to a device that takes no
    // copy. The order is the stacking: face, accent, cover, progress, pictures, focus ring, panel,
    // texts, tiles, pills and buttons, so a later part lies over an earlier one.
    const Layout& layout = layoutOf(index, option.rect.width() - m_columnGap);
    const AppTheme& theme = design::theme();
    const Fonts& f = fonts();
    const Qt::LayoutDirection direction = option.direction;
    const QRect cardRect = cardBox(option.rect, layout.height, direction);
    // Takes a layout box to its place on the device: first to the card's corner, then mirrored
    // within the card. A box drawn without it would be right at the top left of a left-to-right
    // list and wrong elsewhere.
    const auto place = [&](const QRect& box) {
        return mirrored(box.translated(cardRect.topLeft()), cardRect, direction);
    };

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const bool hovered = (option.state & QStyle::State_MouseOver) != 0;
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool accentFace = card.accentFace && card.accent.isValid();
    // An accent face's texts are held to their contrast on its most tinted corner.
    const QColor plainSurface = plainFace(card, theme);
    const QColor surface =
        accentFace ? text_contrast::over(colors::withOpacity(card.accent, kAccentFaceTint), plainSurface) : plainSurface;
    QColor outline = accentFace      ? colors::withOpacity(card.accent, 0.55)
                     : card.pageFace ? theme.palette.divider
                                     : theme.palette.hairline;
    const double outlineWidth = card.frame ? card.frame->width : 1.0;
    const double radius = card.radius > 0 ? card.radius : kRadius;
    if (card.frame) {
        const double share = std::clamp(card.frame->outlineShare, 0.0, 1.0);
        // The strongest wish wins: `primary` is that colour in full and `primaryFace` the same at
        // the frame's share. Otherwise primaryMix slides between the neutral outline and the
        // primary at that share, so 0.5 gives half of both.
        outline = card.frame->primary       ? theme.scheme.primary
                  : card.frame->primaryFace ? colors::withOpacity(theme.scheme.primary, share)
                                            : colors::lerp(colors::withOpacity(theme.scheme.outline, share),
                                                           colors::withOpacity(theme.scheme.primary, share),
                                                           std::clamp(card.frame->primaryMix, 0.0, 1.0));
    }
    // A frame that already shows the primary colour keeps its own outline under the pointer and
    // when selected.
    if ((hovered || selected) &&
        !(card.frame && (card.frame->primary || card.frame->primaryFace || card.frame->primaryMix > 0))) {
        outline = colors::withOpacity(theme.palette.primary, selected ? 0.55 : 0.35);
    }
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    if (card.rowFace && !accentFace) {
        // A row's own fill without an outline; a hover or the selection outlines it.
        const QRectF face = QRectF(cardRect).adjusted(0.5, 0.5, -0.5, -0.5);
        // A fully transparent row face stands for no fill, and the shape then shows just the
        // outline of a hover or a selection.
        painter->setBrush(card.rowFace->alpha() > 0 ? QBrush(*card.rowFace) : QBrush(Qt::NoBrush));
        painter->setPen(hovered || selected ? QPen(outline, 1) : QPen(Qt::NoPen));
        painter->drawRoundedRect(face, radius, radius);
    } else if (accentFace) {
        // From the tinted start corner at the top to the plain surface at the far bottom corner.
        const QRectF face = QRectF(cardRect).adjusted(0.5, 0.5, -0.5, -0.5);
        const bool rtl = direction == Qt::RightToLeft;
        QLinearGradient gradient(rtl ? face.topRight() : face.topLeft(), rtl ? face.bottomLeft() : face.bottomRight());
        gradient.setColorAt(0, surface);
        gradient.setColorAt(1, plainSurface);
        painter->setBrush(gradient);
        painter->setPen(QPen(outline, 1));
        painter->drawRoundedRect(face, kRadius, kRadius);
        // The short stripe on the start edge, in a soft glow of its colour.
        const QRect stripe = place(QRect(0, kRadius, 4, std::min(56, std::max(8, cardRect.height() - 2 * int(kRadius)))));
        // The stripe is as long as the straight part of the card's edge, held between 8 and 56: on
        // a card 70 high it is 70 - 36 = 34. Its glow reaches 3 beyond it and is drawn first, so
        // that the stripe lies on top.
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors::withOpacity(card.accent, 0.22));
        painter->drawRoundedRect(QRectF(stripe).adjusted(-3, -3, 3, 3), 5, 5);
        painter->setBrush(card.accent);
        painter->drawRoundedRect(QRectF(stripe), 2, 2);
    } else if (card.glassFace) {
        LiquidPaintSpec glass;
        glass.role = surface_rules::glassRoleFor(ZeltoSurfaceRole::overview);
        glass.radii = CornerRadii::all(radius);
        glass.tint = theme.tokens.surface;
        glass.glassAllowed = DesignContext::instance().appearance().usesGlassFor(ZeltoSurfaceRole::overview);
        glass.blur = 0.0;
        // A hover or a selection reaches the glass as its accent colour; at rest none is handed
        // over.
        if (hovered || selected) {
            glass.accent = outline;
        }
        liquid_paint::paint(*painter, option.widget, QRectF(cardRect), glass);
    } else if (cardImages().rendering && ratio == std::round(ratio)) {
        // Into the card's own picture, at whole device pixels: the kept face, copied.
        painter->drawImage(cardRect.topLeft(), cardFrame(cardRect.size(), surface, outline, ratio, outlineWidth, radius));
    } else {
        // Other devices (a contrast check's recorder, a fractional pixel ratio) see the shape itself.
        painter->setBrush(surface);
        painter->setPen(QPen(outline, outlineWidth));
        const double inset = outlineWidth / 2;
        painter->drawRoundedRect(QRectF(cardRect).adjusted(inset, inset, -inset, -inset), radius, radius);
    }
    if (card.accent.isValid() && !accentFace) {
        // The bar along the start edge, inside the card's rounded outline: drawn once per colour, height
        // and direction, then only copied (clipping every card to its outline costs each frame dearly).
        const QRect bar = place(QRect(0, 0, kAccentWidth, cardRect.height()));
        painter->drawImage(QRectF(bar), accentBar(card.accent, cardRect.height(), painter->device()->devicePixelRatioF(),
                                                  direction == Qt::RightToLeft));
        if (card.accentGlow) {
            // The halo: the bar's colour spreading onto the face from its inner edge and fading out
            // within a few pixels, kept inside the rounded outline.
            const int spread = 12;
            const QRect halo = place(QRect(kAccentWidth, 1, spread, cardRect.height() - 2));
            const bool rtl = direction == Qt::RightToLeft;
            QLinearGradient across(rtl ? QPointF(halo.right() + 1, 0) : QPointF(halo.left(), 0),
                                   rtl ? QPointF(halo.left(), 0) : QPointF(halo.right() + 1, 0));
            // Two thirds of the strength are gone by 45 % of the 12 pixels, which makes a glow
            // close to the bar and not an even ramp. The gradient runs from the bar outward, so
            // its ends change places right to left.
            across.setColorAt(0, colors::withOpacity(card.accent, 0.30));
            across.setColorAt(0.45, colors::withOpacity(card.accent, 0.10));
            across.setColorAt(1, colors::withOpacity(card.accent, 0.0));
            painter->save();
            QPainterPath inside;
            inside.addRoundedRect(QRectF(cardRect).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
            painter->setClipPath(inside);
            painter->setPen(Qt::NoPen);
            painter->setBrush(across);
            painter->drawRect(halo);
            painter->restore();
        }
    }
    if (card.cover && !layout.cover.isEmpty()) {
        paintCardCover(*painter, *card.cover, place(layout.cover), cardRect,
                       pictureOf(card.cover->picture, ratio, false), direction, pictureLoading(card.cover->picture, ratio),
                       radius);
    }
    if (card.progress && !layout.progress.isEmpty()) {
        const VirtualCardProgress& progress = *card.progress;
        const int steps = std::max(1, progress.steps);
        const double gap = 6;
        const QRect track = place(layout.progress);
        // Four steps in 272 share what three gaps of 6 leave: (272 - 18) / 4 = 63.5 each. Steps
        // numbered below `done` are filled, so a `done` beyond the count fills the whole track.
        const double segment = (track.width() - (steps - 1) * gap) / steps;
        painter->setPen(Qt::NoPen);
        for (int i = 0; i < steps; ++i) {
            // Filled from the start edge.
            const double offset = i * (segment + gap);
            const double x = direction == Qt::RightToLeft ? track.right() + 1 - offset - segment : track.left() + offset;
            if (i < progress.done && progress.fades) {
                const bool rtl = direction == Qt::RightToLeft;
                QLinearGradient fill(rtl ? x + segment : x, 0, rtl ? x : x + segment, 0);
                fill.setColorAt(0, colors::withOpacity(progress.colour, 0.95));
                fill.setColorAt(1, colors::withOpacity(progress.colour, 0.55));
                painter->setBrush(fill);
            } else {
                painter->setBrush(i < progress.done ? colors::withOpacity(progress.colour, 0.9)
                                                    : colors::withOpacity(theme.palette.textPrimary, 0.10));
            }
            painter->drawRoundedRect(QRectF(x, track.top(), segment, track.height()), 3, 3);
        }
    }
    if (card.picture && !layout.picture.isEmpty()) {
        // The image is looked up without asking for it: on screen the copying layer has asked
        // before it set out to draw, and a drawing for another device starts no load.
        paintCardPicture(*painter, *card.picture, place(layout.picture), surface,
                     pictureOf(*card.picture, painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0, false),
                     direction);
    }
    {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        if (card.banner && !layout.banner.isEmpty()) {
            paintCardPicture(*painter, *card.banner, place(layout.banner), surface, pictureOf(*card.banner, ratio, false));
        }
        if (card.stripScrolls && !layout.stripView.isEmpty()) {
            // The row of tiles moved back by its scroll, cut off at the window's edges.
            const int offset = std::clamp(m_stripOffsets.value(card.key), 0, std::max(0, layout.stripExtent - layout.stripView.width()));
            // The offset is clamped at each drawing and not just when it is set, because on a card
            // that has become wider less is left to scroll.
            painter->save();
            painter->setClipRect(place(layout.stripView));
            for (std::size_t i = 0; i < card.strip.size() && i < layout.strip.size(); ++i) {
                const QRect tile = layout.strip[i].translated(-offset, 0);
                // Tiles wholly outside the window are passed over; the clip would hide them but
                // not save their drawing.
                if (tile.intersects(layout.stripView)) {
                    paintCardPicture(*painter, card.strip[i], place(tile), surface, pictureOf(card.strip[i], ratio, false));
                }
            }
            painter->restore();
        } else {
            for (std::size_t i = 0; i < card.strip.size() && i < layout.strip.size(); ++i) {
                paintCardPicture(*painter, card.strip[i], place(layout.strip[i]), surface, pictureOf(card.strip[i], ratio, false));
            }
        }
    }
    if (focused) {
        painter->setBrush(Qt::NoBrush);
        // The line is 2 wide and its path 1 in from the edge, so it lies inside the card and is
        // not cut off by the picture it is drawn into.
        painter->setPen(QPen(theme.palette.primary, 2));
        painter->drawRoundedRect(QRectF(cardRect).adjusted(1, 1, -1, -1), radius - 1, radius - 1);
    }

    // Worked out once for the texts that have no tone. The colours are listed in order of
    // preference, the second for a face on which the first does not read.
    const QColor strongText = text_contrast::readableOn(surface, {theme.palette.textPrimary, theme.scheme.onSurface});
    const QColor mutedText = text_contrast::readableOn(surface, {theme.palette.textSecondary, theme.palette.textPrimary});
    QFont struckFont = f.body;
    struckFont.setStrikeOut(true);
    QFont tonedFont = f.body;
    tonedFont.setWeight(QFont::DemiBold);
    QFont boldFont = f.body;
    boldFont.setWeight(QFont::Bold);
    QFont heavyFont = f.body;
    heavyFont.setWeight(QFont::ExtraBold);
    // A filled panel's face, which its texts read on.
    const QColor panelFace = theme.palette.surfaceCard;
    if (!layout.panel.isEmpty() && card.panelFilled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(panelFace);
        painter->drawRoundedRect(QRectF(place(layout.panel)), 12, 12);
    } else if (!layout.panel.isEmpty() && card.panelTint.isValid()) {
        // The panel on a faint tint of its colour, no frame.
        painter->setPen(Qt::NoPen);
        painter->setBrush(text_contrast::over(colors::withOpacity(card.panelTint, 0.10), surface));
        painter->drawRoundedRect(QRectF(place(layout.panel)), 12, 12);
    } else if (!layout.panel.isEmpty()) {
        // The panel's frame, on the card's own face.
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(card.panelOutline.isValid() ? text_contrast::atLeast(card.panelOutline, {surface}, 3.0)
                                                         : theme.palette.hairline,
                             1));
        painter->drawRoundedRect(QRectF(place(layout.panel)).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    for (const QRect& line : layout.dividers) {
        painter->fillRect(place(line), theme.palette.divider);
    }
    if (!layout.titleStartDot.isEmpty()) {
        painter->setBrush(card.titleStartDot);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(QRectF(place(layout.titleStartDot)));
        painter->setBrush(Qt::NoBrush);
    }
    if (!layout.titleDot.isEmpty()) {
        painter->setBrush(card.titleDot);
        painter->setPen(QPen(strongText, 1.4));
        // Set in by 0.7, half of the pen's 1.4, so the outline stays inside the dot's 10 pixels.
        painter->drawEllipse(QRectF(place(layout.titleDot)).adjusted(0.7, 0.7, -0.7, -0.7));
    }
    const QFont ownTitle = card.titleHeadline || card.titlePixels > 0 ? cardTitleFont(card, f) : QFont();
    for (const Layout::Text& text : layout.texts) {
        // layoutOf measured the boxes in these fonts, so a new look belongs in both places. The
        // title flag wins over the rest, and a tone decides the weight just when no other look is
        // set.
        const QFont& font = text.title    ? (card.titleHeadline || card.titlePixels > 0 ? ownTitle
                                             : text.mediumTitle                        ? f.titleMedium
                                                                                       : f.title)
                            : text.large  ? (text.bold ? f.largeHeavy : f.large)
                            : text.struck ? struckFont
                            : text.heavy  ? heavyFont
                            : text.bold   ? boldFont
                            : text.tone.isValid() ? tonedFont
                                                  : f.body;
        painter->setFont(font);
        // A filled panel's texts read on its face, the others on the card's.
        const bool onFill = text.onPanel && card.panelFilled;
        // strongText and mutedText were chosen on the card's surface, so a text on a filled panel
        // does not take them over but has its colours tried again on the panel's face.
        const QColor& under = onFill ? panelFace : surface;
        // A toned text keeps its hue, darkened or lightened as far as it must be to read at 4.5:1.
        const QColor color =
            text.tone.isValid() ? text_contrast::atLeast(text.tone, {under}, text_contrast::kNormalText)
            : text.title && card.titleTone.isValid()
                ? text_contrast::atLeast(card.titleTone, {under}, text_contrast::kNormalText)
            : onFill ? text_contrast::readableOn(
                           under, {text.strong ? theme.palette.textPrimary : theme.palette.textSecondary,
                                   theme.palette.textPrimary, theme.scheme.onSurface})
            : text.strong ? strongText
                          : mutedText;
        QRect box = place(text.box);
        if (text.pill) {
            const QColor fill = theme.palette.surfaceInset;
            painter->setBrush(fill);
            painter->setPen(QPen(theme.palette.hairline, 1));
            painter->drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2.0, box.height() / 2.0);
            box = box.adjusted(10, 0, -10, 0);
            painter->setPen(text_contrast::readableOn(fill, {text.strong ? theme.palette.textPrimary : theme.palette.textSecondary,
                                                             theme.palette.textPrimary}));
            // A text's slot is its place in the list, read from its address. The pills' and the
            // buttons' slots follow, with the counts before them added, in the way layoutOf sized
            // the list.
            drawShaped(*painter, layout.shaped[static_cast<std::size_t>(&text - layout.texts.data())], box, text.text,
                       box.width(), 1, direction);
            continue;
        }
        painter->setPen(color);
        ShapedText& slot = layout.shaped[static_cast<std::size_t>(&text - layout.texts.data())];
        if (!text.spans.empty()) {
            // The runs from the start edge, each in its own look; the one that meets the end is cut.
            const bool rtl = direction == Qt::RightToLeft;
            // `used` grows from the start edge, on the left or the right by direction. Runs of
            // 100, 80 and 60 in a box of 200 take 101 and 81, and the third is cut to the 18 that
            // are left; a run after it is not drawn.
            int used = 0;
            for (const VirtualCardSpan& span : text.spans) {
                const int room = box.width() - used;
                if (room <= 0) {
                    break;
                }
                const QFont& spanFont = span.bold ? boldFont : span.tone.isValid() ? tonedFont : f.body;
                const int natural = QFontMetrics(spanFont).horizontalAdvance(span.text) + 1;
                const int shownWidth = std::min(room, natural);
                painter->setFont(spanFont);
                painter->setPen(span.tone.isValid() ? text_contrast::atLeast(span.tone, {surface}, text_contrast::kNormalText)
                                : span.muted        ? mutedText
                                                    : color);
                const QRect spanBox = rtl ? QRect(box.right() + 1 - used - shownWidth, box.top(), shownWidth, box.height())
                                          : QRect(box.left() + used, box.top(), shownWidth, box.height());
                painter->drawText(spanBox,
                                  int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute),
                                  painted_text::elided(spanFont, span.text, shownWidth));
                used += shownWidth;
            }
            painter->setFont(font);
            painter->setPen(color);
        } else if (text.leftToRight) {
            // A number's "+" and an address's "@" keep their places in Arabic: one left-to-right run
            // against the interface's start edge.
            painter->save();
            // The text's order follows the direction set here, while the edge it stands on follows
            // the interface. AlignAbsolute makes left and right mean the real edges, so neither is
            // turned round by the painter's direction.
            painter->setLayoutDirection(Qt::LeftToRight);
            const Qt::Alignment edge = direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
            painter->drawText(box, int(Qt::AlignVCenter | edge | Qt::AlignAbsolute),
                              painted_text::elided(font, text.text, box.width()));
            painter->restore();
        } else if (text.lines > 1) {
            painter->save();
            // The clip holds a wrapped text to the height its counted lines were given, so it
            // cannot run into what stands below.
            painter->setClipRect(box);
            drawShaped(*painter, slot, box, text.text, box.width(), text.lines, direction);
            painter->restore();
        } else {
            drawShaped(*painter, slot, box, text.text, box.width(), 1, direction);
        }
        if (!text.icon.isEmpty()) {
            // A text's tone carries over to its icon, so the two read as one; the icon's own tone
            // applies when the text has none.
            const QColor iconColor = text.tone.isValid() ? color
                                     : text.iconTone.isValid()
                                         ? text_contrast::atLeast(text.iconTone, {surface}, text_contrast::kNormalText)
                                         : theme.palette.primaryText;
            app_icons::paint(*painter, place(text.iconBox), text.icon, iconColor);
        }
        if (!text.trailingIcon.isEmpty()) {
            app_icons::paintMirrored(*painter, place(text.trailingBox), text.trailingIcon, color,
                                     direction == Qt::RightToLeft);
        }
    }

    for (std::size_t i = 0; i < layout.tiles.size() && i < card.tiles.size(); ++i) {
        const VirtualCardTile& tile = card.tiles[i];
        const QRect at = place(layout.tiles[i]);
        const QColor fill = paintTileFace(*painter, at, tile.tone.isValid() ? tile.tone : theme.palette.hairline, 0.08, surface);
        // 10 in at the sides and 6 above and below leave 36 of a tile's 48, half for the label and
        // half for the value.
        const QRect inside = at.adjusted(10, 6, -10, -6);
        const int half = inside.height() / 2;
        const int align = int(Qt::AlignVCenter | (direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft) |
                              Qt::AlignAbsolute);
        painter->setFont(f.pill);
        painter->setPen(text_contrast::readableOn(fill, {theme.palette.textSecondary, theme.palette.textPrimary}));
        const QRect labelBox(inside.left(), inside.top(), inside.width(), half);
        painter->drawText(labelBox, align, painted_text::elided(f.pill, tile.label, labelBox.width()));
        QFont valueFont = f.body;
        valueFont.setWeight(QFont::Bold);
        painter->setFont(valueFont);
        painter->setPen(text_contrast::readableOn(fill, {theme.palette.textPrimary, theme.scheme.onSurface}));
        const QRect valueBox(inside.left(), inside.top() + half, inside.width(), inside.height() - half);
        painter->drawText(valueBox, align, painted_text::elided(valueFont, tile.value, valueBox.width()));
    }

    if (card.titleTile && !layout.titleTile.isEmpty()) {
        // The title's tile: the label small over the value large and bold, centred, on a faint tint.
        const VirtualCardTile& tile = *card.titleTile;
        const QRect at = place(layout.titleTile);
        const QColor tone = tile.tone.isValid() ? tile.tone : theme.palette.primary;
        const QColor fill = paintTileFace(*painter, at, tone, 0.12, surface);
        const QRect inside = at.adjusted(3, 5, -3, -5);
        QFont labelFont = f.pill;
        labelFont.setWeight(QFont::Bold);
        QFont valueFont = f.large;
        valueFont.setWeight(QFont::ExtraBold);
        // Here the label takes just its own line height and the value the rest, and not half each
        // as in the row of tiles, which leaves more room for the larger type.
        const int labelHeight = QFontMetrics(labelFont).height();
        painter->setFont(labelFont);
        painter->setPen(text_contrast::readableOn(fill, {text_contrast::atLeast(tone, {fill}, text_contrast::kNormalText),
                                                         theme.palette.textPrimary}));
        const QRect labelBox(inside.left(), inside.top(), inside.width(), labelHeight);
        painter->drawText(labelBox, Qt::AlignCenter, painted_text::elided(labelFont, tile.label, labelBox.width()));
        painter->setFont(valueFont);
        painter->setPen(text_contrast::readableOn(fill, {theme.palette.textPrimary, theme.scheme.onSurface}));
        const QRect valueBox(inside.left(), inside.top() + labelHeight, inside.width(), inside.height() - labelHeight);
        painter->drawText(valueBox, Qt::AlignCenter, painted_text::elided(valueFont, tile.value, valueBox.width()));
    }

    painter->setFont(f.pill);
    // Leads a box back to its pill by the number layoutOf gave it. The other negative numbers are
    // tested first, so what is still below 0 is -1, the title's own pill. From 0 up the card's
    // pills come first and its chips after them: with 3 pills, number 4 is the second chip.
    const auto pillOf = [&card](int index) -> const VirtualCardPill& {
        if (index == -4) {
            return *card.endColumn->pill;
        }
        if (index == -5) {
            return *card.titlePillAfter;
        }
        if (index == -2) {
            return *card.titleBadge;
        }
        if (index == -3) {
            return *card.footerPill;
        }
        if (index < 0) {
            return *card.titlePill;
        }
        const auto at = static_cast<std::size_t>(index);
        return at < card.pills.size() ? card.pills[at] : card.chips[at - card.pills.size()];
    };
    for (const Layout::Box& box : layout.pills) {
        const VirtualCardPill& pill = pillOf(box.index);
        if (pill.ring) {
            const VirtualCardRing& ring = *pill.ring;
            const QRect at = place(box.box);
            // The box is as high as the ring is wide, so its height gives the circle; the text has
            // the rest of the width after 6 of space.
            const int size = at.height();
            const bool rtl = direction == Qt::RightToLeft;
            const QRectF circle(rtl ? at.right() + 1 - size : at.left(), at.top(), size, size);
            // Set in by 2, so that the outer half of the 3 wide stroke, 1.5, stays inside the box.
            const QRectF track = circle.adjusted(2, 2, -2, -2);
            const QColor colour = text_contrast::atLeast(ring.colour.isValid() ? ring.colour : theme.palette.success,
                                                         {surface}, text_contrast::kLargeText);
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(colors::withOpacity(theme.palette.textPrimary, 0.12), 3));
            painter->drawEllipse(track);
            const double share = std::clamp(ring.filled, 0.0, 1.0);
            // Nothing is drawn at 0, where the pen's round cap would leave a dot. Otherwise the
            // arc starts at the top, 90 degrees in sixteenths, and a negative span runs clockwise:
            // a quarter filled is -90 * 16 = -1440.
            if (share > 0) {
                painter->setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap));
                painter->drawArc(track, 90 * 16, -qRound(share * 360 * 16));
            }
            QFont centreFont = f.pill;
            // The centre's type grows with the ring: 11 in one of 32, 22 in one of 64, and at
            // least 8.
            centreFont.setPixelSize(std::max(8, size * 11 / 32));
            centreFont.setWeight(QFont::Bold);
            painter->setFont(centreFont);
            painter->setPen(strongText);
            painter->drawText(circle, Qt::AlignCenter, ring.centre);
            painter->setFont(f.pill);
            const QRect textBox = rtl ? QRect(at.left(), at.top(), at.width() - size - 6, size)
                                      : QRect(at.left() + size + 6, at.top(), at.width() - size - 6, size);
            painter->setPen(strongText);
            drawShaped(*painter,
                       layout.shaped[layout.texts.size() + static_cast<std::size_t>(&box - layout.pills.data())],
                       textBox, pill.text, box.room, 1, direction);
            continue;
        }
        const QRect at = place(box.box);
        // The index test leaves out the title, footer and end pills, whose numbers are negative,
        // and the chips, whose numbers come after the pills; those keep their own look.
        if (card.pillsAsText && box.index >= 0 && static_cast<std::size_t>(box.index) < card.pills.size()) {
            painter->setPen(text_contrast::readableOn(surface, {theme.palette.textPrimary}));
            drawShaped(*painter,
                       layout.shaped[layout.texts.size() + static_cast<std::size_t>(&box - layout.pills.data())], at,
                       pill.text, box.room, 1, direction);
            continue;
        }
        if (card.badgePixels > 0 && !card.pillsAsText && box.index >= 0 && static_cast<std::size_t>(box.index) < card.pills.size()) {
            // A small badge: the strong outline round the bold text, no fill.
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(theme.palette.outlineStrong, 1));
            painter->drawRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), at.height() / 2.0, at.height() / 2.0);
            painter->setFont(badgeFont(card.badgePixels));
            painter->setPen(mutedText);
            drawShaped(*painter,
                       layout.shaped[layout.texts.size() + static_cast<std::size_t>(&box - layout.pills.data())],
                       at.adjusted(kBadgeSide, 0, -kBadgeSide, 0), pill.text, box.room, 1, direction);
            // Put back for the pills that follow, which count on the font set before the loop.
            painter->setFont(f.pill);
            continue;
        }
        const bool toned = pill.tone.isValid();
        const bool filled = toned && pill.filled;
        // The colour the ink is measured against: the tone itself when filled, the card's surface
        // for a bare pill, which gets no face below, the tint flattened over the surface, or the
        // inset colour without a tone.
        const QColor fill = filled ? pill.tone
                            : pill.bare ? surface
                            : toned ? text_contrast::over(colors::withOpacity(pill.tone, pill.tint), surface)
                                    : theme.palette.surfaceInset;
        if (!pill.bare) {
            painter->setBrush(fill);
            painter->setPen(filled ? QPen(Qt::NoPen)
                                   : QPen(toned ? colors::withOpacity(pill.tone, std::clamp(pill.outline, 0.0, 1.0))
                                                : theme.palette.hairline,
                                          1));
            painter->drawRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), at.height() / 2.0, at.height() / 2.0);
        }
        // A filled pill chooses between a dark and a white ink by the luminance of its tone. The
        // others try a colour on the face: a tinted pill its own tone first and then the theme's
        // text colour, a bare or plain-ink one the text colour straight away.
        const QColor ink = filled ? (colors::relativeLuminance(fill) > 0.179 ? colors::argb(0xFF17182A) : QColor(Qt::white))
                           : pill.bare ? text_contrast::readableOn(fill, {theme.palette.textPrimary})
                           : toned && pill.plainInk ? text_contrast::readableOn(fill, {theme.palette.textPrimary})
                           : toned ? text_contrast::readableOn(fill, {text_contrast::over(pill.tone, fill), theme.palette.textPrimary})
                                   : text_contrast::readableOn(fill, {theme.palette.textSecondary, theme.palette.textPrimary});
        const QColor glyph = pill.iconTone.isValid()   ? text_contrast::atLeast(pill.iconTone, {fill}, text_contrast::kLargeText)
                             : pill.bare && toned ? text_contrast::atLeast(pill.tone, {fill}, text_contrast::kLargeText)
                                                  : ink;
        QRect textBox = at.adjusted(10, 0, -10, 0);
        if (!pill.icon.isEmpty()) {
            const QRect icon(QPoint(0, at.top() + (at.height() - (kIconSize - 2)) / 2), QSize(kIconSize - 2, kIconSize - 2));
            const QRect iconAt = direction == Qt::RightToLeft ? icon.translated(textBox.right() - icon.width() + 1, 0)
                                                               : icon.translated(textBox.left(), 0);
            app_icons::paint(*painter, iconAt, pill.icon, glyph);
            // Takes 18 off the start side, 14 for the icon and 4 of space, the same as the layout
            // took off when it set the text's room.
            textBox = direction == Qt::RightToLeft ? textBox.adjusted(0, 0, -(kIconSize + 2), 0)
                                                   : textBox.adjusted(kIconSize + 2, 0, 0, 0);
        }
        painter->setPen(ink);
        if (!pill.after.isEmpty()) {
            // The bold head, the divider in the pill's tone, the rest cut to what is left.
            const bool rtl = direction == Qt::RightToLeft;
            const int align = int(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
            const QFont& head = pillHeadFont();
            // The head is measured first and keeps its width, so the second text is the one that
            // gets cut. In a box of 150 a head that takes 60 puts the divider 67 in, and the rest
            // has 150 - 60 - 14 - 1 = 75.
            const int headWidth = std::min(textBox.width(), QFontMetrics(head).horizontalAdvance(pill.text) + 1);
            painter->setFont(head);
            painter->drawText(rtl ? QRect(textBox.right() + 1 - headWidth, textBox.top(), headWidth, textBox.height())
                                  : QRect(textBox.left(), textBox.top(), headWidth, textBox.height()),
                              align, painted_text::elided(head, pill.text, headWidth));
            painter->setFont(f.pill);
            const int lineAt = rtl ? textBox.right() + 1 - headWidth - kDividerGap - 1 : textBox.left() + headWidth + kDividerGap;
            const QColor divider = toned ? text_contrast::atLeast(pill.tone, {fill}, text_contrast::kLargeText) : ink;
            painter->fillRect(QRectF(lineAt, at.top() + at.height() * 0.25, 1, at.height() * 0.5), divider);
            const int restWidth = std::max(0, textBox.width() - headWidth - 2 * kDividerGap - 1);
            painter->drawText(rtl ? QRect(textBox.left(), textBox.top(), restWidth, textBox.height())
                                  : QRect(textBox.right() + 1 - restWidth, textBox.top(), restWidth, textBox.height()),
                              align, painted_text::elided(f.pill, pill.after, restWidth));
            continue;
        }
        drawShaped(*painter,
                   layout.shaped[layout.texts.size() + static_cast<std::size_t>(&box - layout.pills.data())],
                   textBox, pill.text, box.room, 1, direction);
    }

    painter->setFont(f.action);
    // The opacity before the first button. The share of each is multiplied onto it and it is put
    // back afterwards, so a dimmed button does not dim the next.
    const qreal opacity = painter->opacity();
    for (const Layout::Box& box : layout.actions) {
        const QRect at = place(box.box);
        if (box.index == -3) {
            // The title switch: on, the primary track with a knob that stands out from it at its end;
            // off, the inset track outlined in the muted colour with a muted knob at its start.
            const VirtualCardAction& flag = *card.titleSwitch;
            const QRectF track(QRectF(at).center() - QPointF(18, 10), QSizeF(36, 20));
            // True puts the knob on the right: on in a left-to-right layout, off in a
            // right-to-left one. The start and the end of the track change places with the
            // direction, and the comparison covers the four cases.
            const bool knobAtEnd = flag.on != (direction == Qt::RightToLeft);
            const QPointF knob(knobAtEnd ? track.right() - 10 : track.left() + 10, track.center().y());
            painter->setOpacity(flag.enabled ? opacity : opacity * 0.38);
            if (flag.on) {
                // The track is pushed until it stands out from the card, and the knob below is
                // judged on that colour and not on the theme's primary.
                const QColor fill = text_contrast::atLeast(theme.palette.primary, {surface}, text_contrast::kLargeText);
                painter->setPen(Qt::NoPen);
                painter->setBrush(fill);
                painter->drawRoundedRect(track, 10, 10);
                // A white knob where it stands out from the track (3:1), else a dark one.
                painter->setBrush(text_contrast::ratio(QColor(Qt::white), fill) >= text_contrast::kLargeText
                                      ? QColor(Qt::white)
                                      : colors::argb(0xFF17122F));
                painter->drawEllipse(knob, 7, 7);
            } else {
                painter->setPen(QPen(mutedText, 1.5));
                painter->setBrush(theme.palette.surfaceInset);
                painter->drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), 9.25, 9.25);
                painter->setPen(Qt::NoPen);
                painter->setBrush(mutedText);
                painter->drawEllipse(knob, 5, 5);
            }
            painter->setOpacity(opacity);
            continue;
        }
        if (box.index < 0) {
            const bool leading = box.index == -2;
            const VirtualCardAction& button = leading ? *card.leading : *card.corner;
            if (!leading && card.cover && !card.cover->alongStart && card.cover->holdsCorner) {
                // Over the picture: a dark translucent round, the icon white or, while on, the primary colour.
                // The round is held dark enough for a white icon over a white photo; the primary colour is
                // lightened as far as it must be to stand out on it (3:1).
                const QColor round(0, 0, 0, 140);
                painter->setPen(Qt::NoPen);
                painter->setBrush(round);
                painter->drawEllipse(QRectF(at).adjusted(2, 2, -2, -2));
                painter->setOpacity(opacity * actionStrength(option, card, button));
                const QColor onWhite = text_contrast::over(round, QColor(Qt::white));
                app_icons::paint(*painter, QRectF(at).adjusted(8, 8, -8, -8), button.icon,
                                 button.on ? text_contrast::atLeast(theme.palette.primary, {onWhite}, text_contrast::kLargeText)
                                           : QColor(Qt::white));
                painter->setOpacity(opacity);
                continue;
            }
            // A colour of the card's own keeps its hue, pushed as far as an icon needs to stand out (3:1).
            QColor ink = mutedText;
            if (button.on && button.onTone.isValid()) {
                ink = text_contrast::atLeast(button.onTone, {surface}, text_contrast::kLargeText);
            } else if (button.on) {
                // Without a tone of its own a leading button that is on asks for the primary
                // colour and a corner button for the warning colour.
                ink = text_contrast::readableOn(surface, {leading ? theme.palette.primary : theme.palette.warning,
                                                          theme.scheme.onSurface});
            }
            painter->setOpacity(opacity * actionStrength(option, card, button));
            app_icons::paint(*painter, QRectF(at).adjusted(7, 7, -7, -7), button.icon, ink);
            painter->setOpacity(opacity);
            continue;
        }
        const VirtualCardAction& action = card.actions[static_cast<std::size_t>(box.index)];
        painter->setOpacity(opacity * actionStrength(option, card, action));
        const bool ownFill = action.fill.isValid() && !action.outlined && !action.flat;
        const QColor fill = ownFill                              ? action.fill
                            : action.outlined || action.flat ? surface
                                                              : text_contrast::over(colors::withOpacity(theme.palette.primary, 0.10), surface);
        if (!action.flat) {
            painter->setBrush(action.outlined ? QBrush(Qt::NoBrush) : QBrush(fill));
            painter->setPen(ownFill ? QPen(Qt::NoPen)
                                    : QPen(colors::withOpacity(theme.palette.primary, action.outlined ? 0.70 : 0.35), 1));
            painter->drawRoundedRect(QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5), at.height() / 2.0, at.height() / 2.0);
        }
        const QColor ink = actionInk(action, surface);
        if (action.busy) {
            // A kept drawing leaves the ring out: it is drawn over the copy, turning.
            if (!cardImages().rendering) {
                paintActionSpinner(*painter, at, ink);
            }
            continue;
        }
        if (action.label.isEmpty()) {
            app_icons::paint(*painter, QRectF(at).adjusted(9, 9, -9, -9), action.icon, ink);
            continue;
        }
        // 14 at both sides; the icon and its gap take 22 more at the start, which leaves the label
        // the room the layout worked out.
        const QRect inner = at.adjusted(14, 0, -14, 0);
        const QRect icon(0, at.top() + (at.height() - kIconSize) / 2, kIconSize, kIconSize);
        const bool rtl = direction == Qt::RightToLeft;
        // An icon has to reach a lower contrast than a label, so its own tone is moved less far
        // from its hue than a text in that tone would be.
        const QColor glyph = action.iconTone.isValid() ? text_contrast::atLeast(action.iconTone, {fill}, text_contrast::kLargeText) : ink;
        app_icons::paintMirrored(*painter, icon.translated(rtl ? inner.right() - kIconSize + 1 : inner.left(), 0), action.icon, glyph,
                                 action.followsDirection && rtl);
        painter->setPen(ink);
        drawShaped(*painter,
                   layout.shaped[layout.texts.size() + layout.pills.size() +
                                 static_cast<std::size_t>(&box - layout.actions.data())],
                   rtl ? inner.adjusted(0, 0, -(kIconSize + 6), 0) : inner.adjusted(kIconSize + 6, 0, 0, 0),
                   action.label, box.room, 1, direction);
    }
    painter->restore();
}

// The buttons of a row with their places, in the coordinates of `rect`. The steps are those of
// paint: the layout at the row's width less the column gap, the card's box, the mirroring. They
// have to stay the same, or a click lands beside the button that is seen.
std::vector<VirtualCardDelegate::Hit> VirtualCardDelegate::actionsOf(const QRect& rect, Qt::LayoutDirection direction,
                                                                     const QModelIndex& index) const {
    std::vector<Hit> hits;
    if (!index.isValid()) {
        return hits;
    }
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    const VirtualCard& card = static_cast<const VirtualListModel*>(index.model())->card(index.row());
    const QRect cardRect = cardBox(rect, layout.height, direction);
    for (const Layout::Box& box : layout.actions) {
        // -3 is the switch and -2 the leading button; they are tested first, so that what is still
        // below 0 is the corner button.
        const VirtualCardAction& action = box.index == -3  ? *card.titleSwitch
                                          : box.index == -2 ? *card.leading
                                          : box.index < 0   ? *card.corner
                                                            : card.actions[static_cast<std::size_t>(box.index)];
        // A busy button is reported like a disabled one. Both are still in the result, so that a
        // click on them can be told from a click on the card.
        hits.push_back(Hit{action.id, mirrored(box.box.translated(cardRect.topLeft()), cardRect, direction),
                           action.tooltip.isEmpty() ? action.label : action.tooltip, action.enabled && !action.busy});
    }
    return hits;
}

std::optional<VirtualCardDelegate::Hit> VirtualCardDelegate::actionAt(const QRect& rect, Qt::LayoutDirection direction,
                                                                      const QModelIndex& index,
                                                                      const QPoint& position) const {
    // The first button whose box holds the point is the answer, whether it is enabled or not; the
    // caller reads that from the hit.
    for (Hit& hit : actionsOf(rect, direction, index)) {
        if (hit.box.contains(position)) {
            return std::move(hit);
        }
    }
    return std::nullopt;
}

namespace {

// Moves a sideways strip's offset by `pixels` within [0, room]; whether it moved.
bool moveStrip(QHash<QString, int>& offsets, const QString& key, int room, int pixels) {
    // The stored offset is clamped before it is moved: one left beyond the end, after the card
    // became wider, would otherwise take several steps before anything is seen to move. From 90 of
    // a possible 104, a step of 40 goes to 104.
    const int was = std::clamp(offsets.value(key), 0, room);
    const int now = std::clamp(was + pixels, 0, room);
    // A missing key reads as 0, so strips at their start need no entry and the hash holds just the
    // scrolled ones.
    if (now == 0) {
        offsets.remove(key);
    } else {
        offsets.insert(key, now);
    }
    return now != was;
}

}  // namespace

// Tells whether a strip that can scroll is under the point, not whether it moved: at its end it
// still answers true, so the caller can tell that the strip takes the movement. A strip that fits
// its window answers false.
bool VirtualCardDelegate::scrollStripAt(const QRect& rect, Qt::LayoutDirection direction, const QModelIndex& index,
                                        const QPoint& position, int pixels) {
    // An invalid index has no model, so the cast gives null and no row is read.
    const auto* model = qobject_cast<const VirtualListModel*>(index.model());
    if (model == nullptr || !model->card(index.row()).stripScrolls) {
        return false;
    }
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    const int room = std::max(0, layout.stripExtent - layout.stripView.width());
    const QRect cardRect = cardBox(rect, layout.height, direction);
    if (room == 0 || !mirrored(layout.stripView.translated(cardRect.topLeft()), cardRect, direction).contains(position)) {
        return false;
    }
    (void)moveStrip(m_stripOffsets, model->card(index.row()).key, room, pixels);
    return true;
}

// The move without a pointer: no position is tested, and the answer is true just when the offset
// changed.
bool VirtualCardDelegate::scrollStrip(const QRect& rect, const QModelIndex& index, int pixels) {
    const auto* model = qobject_cast<const VirtualListModel*>(index.model());
    if (model == nullptr || !index.isValid() || !model->card(index.row()).stripScrolls) {
        return false;
    }
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    const int room = std::max(0, layout.stripExtent - layout.stripView.width());
    // No kept picture has to be dropped after a move, because the offset is part of the picture's
    // key; the strip shows its new place at the next paint.
    return room > 0 && moveStrip(m_stripOffsets, model->card(index.row()).key, room, pixels);
}

// Finds the tip of an icon that stands after a line's text. The icon's own box counts, not the
// text before it.
std::optional<QString> VirtualCardDelegate::trailingTooltipAt(const QRect& rect, Qt::LayoutDirection direction,
                                                              const QModelIndex& index, const QPoint& position) const {
    if (!index.isValid()) {
        return std::nullopt;
    }
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    const QRect cardRect = cardBox(rect, layout.height, direction);
    for (const Layout::Text& text : layout.texts) {
        if (!text.trailingTooltip.isEmpty() &&
            mirrored(text.trailingBox.translated(cardRect.topLeft()), cardRect, direction).contains(position)) {
            return text.trailingTooltip;
        }
    }
    return std::nullopt;
}

bool VirtualCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    if (event == nullptr || view == nullptr || event->type() != QEvent::ToolTip) {
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    }
    // The tooltip is read from the card again, by the id, because a hit's text falls back to the
    // label: going by the hit, a labelled button without a tooltip would pop up its own label.
    // When the id leads to no tooltip the search goes on below.
    if (const std::optional<Hit> hit = actionAt(option.rect, option.direction, index, event->pos())) {
        const VirtualCard& card = static_cast<const VirtualListModel*>(index.model())->card(index.row());
        QString tip;
        if (card.corner && card.corner->id == hit->id) {
            tip = card.corner->tooltip;
        }
        if (card.leading && card.leading->id == hit->id) {
            tip = card.leading->tooltip;
        }
        if (card.titleSwitch && card.titleSwitch->id == hit->id) {
            tip = card.titleSwitch->tooltip;
        }
        for (const VirtualCardAction& action : card.actions) {
            if (action.id == hit->id) {
                tip = action.tooltip;
            }
        }
        if (!tip.isEmpty()) {
            // The box ties the tip to its button, so it goes when the pointer leaves the button.
            QToolTip::showText(event->globalPos(), tip, view->viewport(), hit->box);
            return true;
        }
    }
    if (const std::optional<QString> tip = trailingTooltipAt(option.rect, option.direction, index, event->pos())) {
        QToolTip::showText(event->globalPos(), *tip, view->viewport());
        return true;
    }
    // There is nothing to say at this place: a tip still shown from another one is taken down, and
    // the event counts as handled.
    QToolTip::hideText();
    return true;
}

// Gives what is needed to draw a card's cover apart from the card: its place, the image if memory
// has it (no load is started), the radius, and the icon with its colours for the time without an
// image. The place is found by the same steps as in paint.
std::optional<VirtualCardDelegate::Cover> VirtualCardDelegate::coverOf(const QRect& rect, Qt::LayoutDirection direction,
                                                                       const QModelIndex& index, qreal ratio) const {
    if (!index.isValid()) {
        return std::nullopt;
    }
    const VirtualCard& card = static_cast<const VirtualListModel*>(index.model())->card(index.row());
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    if (!card.cover || layout.cover.isEmpty()) {
        return std::nullopt;
    }
    const QRect cardRect = cardBox(rect, layout.height, direction);
    const AppTheme& theme = design::theme();
    return Cover{mirrored(layout.cover.translated(cardRect.topLeft()), cardRect, direction),
                 pictureOf(card.cover->picture, ratio, false), card.radius > 0 ? card.radius : kRadius,
                 card.cover->picture.icon, theme.palette.surfaceInset,
                 text_contrast::readableOn(theme.palette.surfaceInset, {theme.palette.textSecondary, theme.palette.textPrimary})};
}

// Describes the texts that may stand as labels over the card, with the place, font and colours
// paint gives them. The two have to agree: where they differ, a text would be seen to jump or
// change as its label appears.
std::vector<VirtualCardDelegate::SelectableText> VirtualCardDelegate::selectableTextsOf(const QRect& rect, Qt::LayoutDirection direction,
                                                                                       const QModelIndex& index) const {
    std::vector<SelectableText> shown;
    if (!index.isValid()) {
        return shown;
    }
    const Layout& layout = layoutOf(index, rect.width() - m_columnGap);
    const VirtualCard& card = static_cast<const VirtualListModel*>(index.model())->card(index.row());
    const QRect cardRect = cardBox(rect, layout.height, direction);
    const AppTheme& theme = design::theme();
    const Fonts& f = fonts();
    // The face and the colours the card's texts are painted in (paint).
    const QColor plainSurface = plainFace(card, theme);
    const QColor surface = card.accentFace && card.accent.isValid()
                               ? text_contrast::over(colors::withOpacity(card.accent, kAccentFaceTint), plainSurface)
                               : plainSurface;
    const QColor strongText = text_contrast::readableOn(surface, {theme.palette.textPrimary, theme.scheme.onSurface});
    const QColor mutedText = text_contrast::readableOn(surface, {theme.palette.textSecondary, theme.palette.textPrimary});
    for (const Layout::Text& text : layout.texts) {
        if (!text.selectable || text.text.isEmpty()) {
            continue;
        }
        // The weights of paint again: bold, or semi-bold for a toned text. A large text brings its
        // weight with its font and is left as it is.
        QFont font = text.large ? (text.bold ? f.largeHeavy : f.large) : f.body;
        if (!text.large && (text.bold || text.tone.isValid())) {
            font.setWeight(text.bold ? QFont::Bold : QFont::DemiBold);
        }
        const QColor ink = text.tone.isValid() ? text_contrast::atLeast(text.tone, {surface}, text_contrast::kNormalText)
                           : text.strong       ? strongText
                                               : mutedText;
        shown.push_back(SelectableText{mirrored(text.box.translated(cardRect.topLeft()), cardRect, direction), text.text, font, ink,
                                       surface, text.leftToRight, text.lines > 1});
    }
    return shown;
}

// Draws one card by itself and slightly see-through. With no widget in the option none of a list's
// fades or scales apply, and a pixmap is not a widget's device, so the card is drawn directly and
// no copy of it goes into the store. `width` is the width the layout is made for.
QPixmap VirtualCardDelegate::picture(const QModelIndex& index, int width, Qt::LayoutDirection direction) const {
    const Layout& layout = layoutOf(index, width);
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(width, layout.height - m_gap) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setOpacity(0.92);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, width, layout.height);
    option.direction = direction;
    paint(&painter, option, index);
    return pixmap;
}

