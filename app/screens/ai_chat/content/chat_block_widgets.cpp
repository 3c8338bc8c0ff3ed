// Self-drawn controls of answer blocks.
#include "screens/ai_chat/content/chat_block_widgets.h"

#include "ui/controls/frame_animation.h"
#include "ui/glass/liquid_surface.h"

#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "kivo/map/map_view.h"
#include "kivo/map/marker_look.h"
#include "kivo/map/map_overlays.h"
#include "kivo/pages/page_text.h"
#include "models/ai_content/assistant_content_texts.h"
#include "models/ai_content/chat_block_rules.h"
#include "networks/routing/routing_service.h"
#include "networks/tiles/maps_v3_network_tile_provider.h"
#include "services/maps/map_styles.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/app_theme/type_scale.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/painted_text.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// Draws the parts of a chat answer that are more than running text: chips, tinted boxes, project
// cards, a folding analytics section, images with a full-window viewer, and a map with pins. Chips
// and cards keep their broken lines in ChatPaintedLines, so a repaint does not wrap the text
// again; longer values and captions are handed on to AssistantContentView. The map's tile provider
// and template and the image block's back-end origin are process-wide settings held in
// function-local statics, which the setters fill and which are read when a map or an image block
// is built.
QColor blockAccent() {
    return design::palette().primary;
}

// `alpha` runs from 0 to 1 and replaces the colour's own alpha instead of multiplying it. The
// colour comes by value, so the caller's stays as it was.
QColor blockAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// Returned by reference so that setTiles and create work on the same pointer. It is null until one
// of them fills it, and maps made later share that provider.
std::shared_ptr<MapTileProvider>& blockMapProvider() {
    static std::shared_ptr<MapTileProvider> provider;
    return provider;
}

// While this is empty, create falls back to the OpenStreetMap template.
QString& blockMapTemplate() {
    static QString urlTemplate;
    return urlTemplate;
}

// A function and not a string, so the origin is asked for anew by each image block. While it is
// empty, the routing service's current domain is used.
std::function<QString()>& blockBackendOrigin() {
    static std::function<QString()> origin;
    return origin;
}

// The image whole over a dark barrier: wheel zooms, dragging pans, the close button or Escape ends it.
class ChatImageCanvas final : public QWidget {
public:
    ChatImageCanvas(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) {
        setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The top margin of 64 keeps the unzoomed picture clear of the close button, which spans
        // 12 to 56 from the top edge.
        const QRectF fitted = cached_image::fitRect(m_image.size(), QRectF(rect()).adjusted(24, 64, -24, -24),
                                                    ImageFit::contain);
        // The offset is in widget pixels and is not scaled, and the size grows about this centre.
        // Zooming therefore keeps the middle of the picture where it was dragged to, not the point
        // under the cursor.
        const QPointF centre = fitted.center() + m_offset;
        const QSizeF size = fitted.size() * m_scale;
        const QRectF target(centre - QPointF(size.width() / 2, size.height() / 2), size);
        QPainterPath clip;
        clip.addRoundedRect(target, 12, 12);
        painter.setClipPath(clip);
        painter.drawImage(target, m_image);
    }
    void wheelEvent(QWheelEvent* event) override {
        // A wheel event changes the scale by one step whatever the size of its delta. Twelve steps
        // up from 1.0 give about 5.35; the thirteenth would give 6.15 and is held at 6. The floor
        // of 1 is the fitted size.
        m_scale = std::clamp(m_scale * (event->angleDelta().y() > 0 ? 1.15 : 1 / 1.15), 1.0, 6.0);
        update();
    }
    // Mouse tracking is off by default, so moves arrive only while a button is held and this press
    // has set m_last before the first of them.
    void mousePressEvent(QMouseEvent* event) override { m_last = event->position(); }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Adds the step since the last event, so a new drag goes on from where the previous one
        // left the picture.
        m_offset += event->position() - m_last;
        m_last = event->position();
        update();
    }

private:
    QImage m_image;
    double m_scale = 1.0;
    QPointF m_offset;
    QPointF m_last;
};

}  // namespace

// Wraps the text again only when one of its inputs has changed. An object holds a single result,
// so each text of a widget needs its own; two texts sharing one would be wrapped anew at every
// paint. The returned list is the member itself, and a later call with other inputs changes it.
const QStringList& ChatPaintedLines::at(const QString& text, const QFont& font, int width, int maxLines,
                                        Qt::LayoutDirection direction) {
    const QString fontKey = font.key();
    if (width != m_width || maxLines != m_maxLines || direction != m_direction || fontKey != m_fontKey ||
        text != m_text) {
        m_lines = painted_text::lines(font, text, width, maxLines, direction);
        m_text = text;
        m_fontKey = fontKey;
        m_width = width;
        m_maxLines = maxLines;
        m_direction = direction;
    }
    return m_lines;
}

// The width of the text on one line, rounded up so that a fraction of the last glyph is not lost:
// 81.2 becomes 82. It has its own key, so asking for a size hint does not throw away the lines
// kept for painting.
int ChatPaintedLines::naturalWidth(const QString& text, const QFont& font) {
    const QString key = font.key() + QLatin1Char('\n') + text;
    if (key != m_naturalKey) {
        m_natural = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
        m_naturalKey = key;
    }
    return m_natural;
}

ChatChipPill::ChatChipPill(const QString& label, QWidget* parent) : TapControl(parent), m_label(label) {
    setAccessibleName(label);
    setFont(design::font(page_text::style(page_text::Role::body).withSize(12.5).withWeight(600)));
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab only, so a click on the chip does not take it from the widget that has
    // it.
    setFocusPolicy(Qt::TabFocus);
}

QSize ChatChipPill::sizeHint() const {
    // A style sheet can change the font when the widget is polished, so that has to happen before
    // the font is measured.
    ensurePolished();
    // The 30 covers the 24 of side padding that paintContent takes off and leaves 6 to spare, so
    // the label fits on its one line at the hinted width. A font 17 high asks for 33 and is raised
    // to 34.
    return {m_lines.naturalWidth(m_label, font()) + 30, std::max(34, QFontMetrics(font()).height() + 16)};
}

void ChatChipPill::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side puts the outline, 1 wide, on whole pixels and keeps it inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(blockAlpha(blockAccent(), 0.35), 1));
    painter.setBrush(blockAlpha(blockAccent(), 0.14));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(page_text::readable(design::palette().textPrimary, design::palette().surfaceCard));
    painter.setFont(font());
    const QStringList& shown = m_lines.at(m_label, font(), width() - 24, 1, layoutDirection());
    // `value(0)` gives an empty string when the text produced no line, where indexing would be out
    // of range.
    painter.drawText(rect().adjusted(12, 0, -12, 0), Qt::AlignCenter, shown.value(0));
}

// `fill` and `border` are opacities from 0 to 1 of the same colour; the outline is 1 wide whatever
// they are. The image viewer passes a border of 0 and a radius of 0 to get a plain dark sheet.
ChatTintBox::ChatTintBox(QColor colour, double fill, double border, double radius, QWidget* parent)
    : QWidget(parent), m_colour(std::move(colour)), m_fill(fill), m_border(border), m_radius(radius) {}

void ChatTintBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(blockAlpha(m_colour, m_border), 1));
    painter.setBrush(blockAlpha(m_colour, m_fill));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
}

// The three texts are worked out once here, so a card does not follow later changes to `card`. It
// keeps its fixed size whatever their length, and the painting limits the lines to fit.
ChatProjectCard::ChatProjectCard(const ProjectCardData& card, bool arabic, QWidget* parent)
    : TapControl(parent, 0.98),
      m_name(chat_block_rules::shownLabel(card.name)),
      m_subtitle(chat_block_rules::projectSubtitle(card)),
      m_price(chat_block_rules::projectPrice(card, arabic)) {
    setFixedSize(250, 160);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Empty parts are left out so that the spoken name has no stray commas: a card without a
    // subtitle is read as its name, a comma and its price.
    QStringList spoken{m_name};
    for (const QString& part : {m_subtitle, m_price}) {
        if (!part.isEmpty()) {
            spoken.append(part);
        }
    }
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    setFocusRingRadius(16);
}

// The name and subtitle are placed from the top down, the price and chevron from the bottom up, so
// the last row stays put whether the name takes one line or two.
void ChatProjectCard::paintContent(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const KivoPalette& palette = design::palette();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(palette.hairline, 1));
    painter.setBrush(palette.surfaceCard);
    painter.drawRoundedRect(box, 16, 16);
    const Qt::LayoutDirection direction = layoutDirection();
    const QRectF inner = box.adjusted(14, 12, -14, -12);
    const TextStyle body = page_text::style(page_text::Role::body);
    // Each line at the card's start edge, read in its own direction (an Arabic name in an English card
    // reads right to left).
    const auto paintLines = [&](ChatPaintedLines& cache, const QString& text, const QFont& font,
                                const QColor& colour, qreal top, int maxLines, qreal left, qreal width) {
        const qreal height = QFontMetricsF(font).height();
        painter.setPen(colour);
        painter.setFont(font);
        qreal y = top;
        // The lines are wrapped at the width cut to a whole number and drawn in the full one.
        // Cutting can only make it narrower, so a wrapped line still fits its box.
        for (const QString& line : cache.at(text, font, static_cast<int>(width), maxLines, direction)) {
            painted_text::drawAtStart(painter, QRectF(left, y, width, height), Qt::AlignVCenter, line,
                                      direction);
            y += height;
        }
        // The height used is what places the next text: a name on two lines of 18 gives 36, and
        // the subtitle starts 40 below the inner top.
        return y - top;
    };
    const qreal nameHeight = paintLines(m_nameLines, m_name, design::font(body.withSize(14).withWeight(700)),
                                        page_text::readable(palette.textPrimary, palette.surfaceCard),
                                        inner.top(), 2, inner.left(), inner.width());
    if (!m_subtitle.isEmpty()) {
        paintLines(m_subtitleLines, m_subtitle, design::font(body.withSize(12)),
                   page_text::readable(palette.textSecondary, palette.surfaceCard),
                   inner.top() + nameHeight + 4, 2, inner.left(), inner.width());
    }
    const QColor accent = page_text::readable(palette.primaryText, palette.surfaceCard);
    const QFont priceFont = design::font(body.withSize(13).withWeight(700));
    // The price beside the chevron, which stands at the end edge.
    paintLines(m_priceLine, m_price, priceFont, accent,
               inner.bottom() - 22 + (22 - QFontMetricsF(priceFont).height()) / 2, 1,
               direction == Qt::RightToLeft ? inner.left() + 22 : inner.left(), inner.width() - 22);
    // The chevron takes 18 and the price gives up 22, which leaves a gap of 4. On this card the
    // inner width is 250 - 1 - 28 = 221, so the price has 199. Right to left, the sides swap and
    // the glyph changes with them.
    const QRectF chevron(direction == Qt::RightToLeft ? inner.left() : inner.right() - 18, inner.bottom() - 20, 18, 18);
    app_icons::paint(painter, chevron, direction == Qt::RightToLeft ? u"chevron_left" : u"chevron_right", accent);
}

// Builds only the header. The body is made by toggle when the block is opened, so a folded block
// lays out none of its content; the block, text and context are kept as members for that moment.
ChatAnalyticsBlock::ChatAnalyticsBlock(const ChatBlock& block, const QString& title, AssistantPartsPtr text,
                                       const AssistantViewContext& context, QWidget* parent)
    : QWidget(parent),
      m_block(block),
      m_text(std::move(text)),
      m_context(context),
      m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    for (const ChatChip& item : block.items) {
        // Filtering once here makes the count, the expandable state and the rows built later agree
        // on the same list.
        if (chat_block_rules::chipShown(item)) {
            m_items.append(item);
        }
    }
    // Tests m_text and not `text`, which was moved from in the initialiser list. It has to be set
    // before the header is built, since the header's margins and interactivity depend on it.
    m_expandable = !m_items.isEmpty() || m_text != nullptr;

    // Paints the icon and the chevron only; the title and the count are child labels laid over it.
    // It reads the block's state at each paint, so the block must call update() on it after a
    // change.
    class Header final : public TapControl {
    public:
        Header(ChatAnalyticsBlock* owner) : TapControl(owner, 1.0), m_owner(owner) {}
        void paintContent(QPainter& painter) override {
            const QRectF icon(layoutDirection() == Qt::RightToLeft ? width() - 18 : 0, (height() - 18) / 2.0, 18, 18);
            app_icons::paint(painter, icon, u"insights", page_text::color(page_text::Role::accent));
            if (m_owner->isExpandable()) {
                painter.save();
                const QRectF chevron(layoutDirection() == Qt::RightToLeft ? 0 : width() - 20, (height() - 20) / 2.0, 20, 20);
                // The origin moves to the chevron's centre so that it spins in place, which is why
                // the icon is drawn from -10 to 10. A turn of 0.5 is 180 degrees and points it up.
                painter.translate(chevron.center());
                painter.rotate(m_owner->chevronTurn() * 360.0);
                app_icons::paint(painter, QRectF(-10, -10, 20, 20), u"keyboard_arrow_down",
                                 page_text::color(page_text::Role::secondary));
                painter.restore();
            }
        }

    private:
        ChatAnalyticsBlock* m_owner;
    };
    auto* header = new Header(this);
    m_header = header;
    header->setObjectName(QStringLiteral("analytics-header"));
    header->setInteractive(m_expandable);
    auto* row = new QHBoxLayout(header);
    // The 26 is the icon's 18 and a gap of 8. An expandable header keeps as much on the other
    // side, for the chevron's 20 and a gap of 6.
    row->setContentsMargins(26, 6, m_expandable ? 26 : 0, 6);
    row->setSpacing(8);
    QLabel* titleLabel = page_text::label(title, page_text::style(page_text::Role::heading).withSize(13).withWeight(700)
                                                     .withColor(page_text::color(page_text::Role::body)),
                                          header, true);
    row->addWidget(titleLabel, 1);
    m_count = page_text::label(QString::number(m_items.size()), page_text::Role::caption, header);
    m_count->setObjectName(QStringLiteral("analytics-count"));
    m_count->setVisible(!m_items.isEmpty());
    row->addWidget(m_count);
    header->setAccessibleName(title);
    accessibility::setChecked(header, m_expandable, false);
    connect(header, &TapControl::tapped, this, &ChatAnalyticsBlock::toggle);
    m_layout->addWidget(header);
}

// Opens or folds the block. The body is deleted on folding and built anew on opening, so a
// selection made inside it does not survive.
void ChatAnalyticsBlock::toggle() {
    if (!m_expandable) {
        return;
    }
    m_expanded = !m_expanded;
    accessibility::setChecked(m_header, true, m_expanded);
    // The count stands in for the rows while they are hidden.
    m_count->setVisible(!m_expanded && !m_items.isEmpty());
    // The chevron turns half a turn over 180 ms (at once while motion is reduced).
    const double from = m_turn;
    // Starting from the current turn keeps a press in mid-animation smooth: folding again at 0.3
    // runs from 0.3 back to 0 without a jump to 0.5.
    const double to = m_expanded ? 0.5 : 0.0;
    // The old animation goes first, or two of them would write m_turn in turns. On the first press
    // the pointer is null and the delete does nothing.
    delete m_turnAnimation;
    m_turnAnimation = nullptr;
    if (kivo_motion::reduceMotion(this)) {
        m_turn = to;
    } else {
        m_turnAnimation = new FrameAnimation(std::chrono::milliseconds(180), this);
        // A QPointer becomes null when the header is deleted, so a late frame skips the repaint.
        QPointer<TapControl> header(m_header);
        connect(m_turnAnimation, &FrameAnimation::valueChanged, this, [this, header, from, to](double progress) {
            m_turn = from + (to - from) * progress;
            if (header) {
                header->update();
            }
        });
        m_turnAnimation->forward();
    }
    m_header->update();
    if (!m_expanded) {
        // Deleting the body also takes it out of the layout, along with its rows. The pointer is
        // cleared because the destroyed widget must not be deleted or used again.
        delete m_body;
        m_body = nullptr;
        updateGeometry();
        return;
    }
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("analytics-body"));
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    if (m_text) {
        layout->addWidget(
            new AssistantContentView(m_text, m_block.text.value_or(QString()).trimmed(), m_context, m_body));
    }
    // Matches the 4 to 5 stretch of the row after its gap of 8: at a width of 368 the label gets
    // 360 * 4 / 9 = 160, and the value's context is narrowed by 168. Multiplying first matters,
    // since 4 / 9 in integers is 0.
    const int labelWidth = (m_context.width - 8) * 4 / 9;
    for (const ChatChip& item : m_items) {
        const QString label = assistantLabel(
            assistantReadableText(chat_block_rules::shownLabel(item.text.trimmed())), m_context.arabic);
        const QString value = chat_block_rules::shownLabel(item.value.trimmed());
        auto* row = new QWidget(m_body);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        // Label and value stand in two columns only when both have text; otherwise the one that is
        // there fills the row behind a dot.
        if (!label.isEmpty() && !value.isEmpty()) {
            line->addWidget(page_text::label(label, page_text::style(page_text::Role::label).withSize(12.5)
                                                        .withColor(page_text::color(page_text::Role::secondary)),
                                             row, true),
                            4, Qt::AlignTop);
            line->addWidget(new AssistantContentView(value, m_context.narrowed(labelWidth + 8), row), 5);
        } else {
            // A radius of 3 on a box of 6 makes a round dot. Its 6 and the gap of 8 are the 14 by
            // which the text's context is narrowed.
            auto* dot = new ChatTintBox(blockAccent(), 1.0, 1.0, 3, row);
            dot->setFixedSize(6, 6);
            line->addWidget(dot, 0, Qt::AlignTop);
            line->addWidget(new AssistantContentView(label.isEmpty() ? value : label, m_context.narrowed(14), row), 1);
        }
        layout->addWidget(row);
    }
    m_layout->addWidget(m_body);
    updateGeometry();
}

// Shows a spinner box and the caption at once, then loads the image. A refused address, a failed
// load and a loaded image all end in finish, which swaps the box for the outcome.
ChatImageBlock::ChatImageBlock(const QString& address, const QString& caption, AssistantPartsPtr captionParts,
                               const AssistantViewContext& context, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_context(context) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(8);
    auto* box = new ChatTintBox(design::palette().textPrimary, 0.06, 0.10, 14, this);
    box->setFixedHeight(220);
    auto* spinner = new ZeltoActivityIndicator(std::nullopt, box);
    auto* centre = new QVBoxLayout(box);
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    m_box = box;
    m_layout->addWidget(box);
    if (captionParts) {
        m_layout->addWidget(
            new AssistantContentView(std::move(captionParts), caption.trimmed(), context, this));
    }
    // The back end's own origin: the one set, else the routing service's current target.
    const QString origin = blockBackendOrigin() ? blockBackendOrigin()() : ZeltoRoutingService::instance().activeDomainUrl();
    // Tested before any request is made, so a refused address causes no network traffic. The empty
    // image passed on is null and leads to the same notice as a failed load.
    if (!chat_block_rules::imageAddressAllowed(address, origin)) {
        finish({});
        return;
    }
    m_reply = cached_image::loadNetworkImage(address.trimmed(), std::nullopt, this,
                                             [this](const QImage& image) { finish(image); });
}

ChatImageBlock::~ChatImageBlock() {
    // The reply is null when the load never started or has already finished; otherwise it is
    // stopped, since its result has no block left to go to.
    if (m_reply) {
        m_reply->abort();
    }
}

// Applies to blocks built afterwards, as the origin is read in their constructor. An empty
// function goes back to the routing service's domain.
void ChatImageBlock::setBackendOrigin(std::function<QString()> origin) {
    blockBackendOrigin() = std::move(origin);
}

void ChatImageBlock::finish(const QImage& image) {
    // Cleared first, so that the destructor does not abort a reply that is done.
    m_reply = nullptr;
    // The place is read before the box is deleted, since deleting it removes it from the layout. A
    // caption may stand below it, and appending the new box would put the picture under its
    // caption.
    const int index = m_layout->indexOf(m_box);
    delete m_box;
    if (image.isNull()) {
        m_state = State::failed;
        auto* box = new ChatTintBox(design::palette().textPrimary, 0.06, 0.10, 14, this);
        box->setFixedHeight(160);
        auto* centre = new QVBoxLayout(box);
        const QString text = DesignContext::instance().copy(QStringLiteral("Image unavailable"));
        centre->addWidget(page_text::label(text, page_text::style(page_text::Role::body).withSize(12.5)
                                                     .withColor(page_text::color(page_text::Role::secondary)),
                                           box),
                          0, Qt::AlignCenter);
        m_box = box;
    } else {
        m_state = State::loaded;
        m_image = image;
        class Picture final : public TapControl {
        public:
            // QImage shares its pixels between copies, so this member, the block's own image and
            // the viewer's canvas do not each hold the whole picture.
            Picture(QImage image, QWidget* parent) : TapControl(parent, 1.0), m_image(std::move(image)) {}
            void paintContent(QPainter& painter) override {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                QPainterPath clip;
                clip.addRoundedRect(QRectF(rect()), 14, 14);
                // With `cover` the drawn rectangle can reach past the widget on one axis; the clip
                // cuts that off as well as the corners.
                painter.setClipPath(clip);
                painter.drawImage(cached_image::fitRect(m_image.size(), QRectF(rect()), ImageFit::cover), m_image);
            }

        private:
            QImage m_image;
        };
        auto* picture = new Picture(image, this);
        const double ratio = image.width() > 0 ? static_cast<double>(image.height()) / image.width() : 0.5;
        // The height follows the picture's proportions: at a width of 400, an 800 by 600 image
        // gives 300. One of 300 by 1200 would ask for 1600 and is held at 360, and a very flat one
        // is raised to 80.
        picture->setFixedHeight(std::clamp(static_cast<int>(m_context.width * ratio), 80, 360));
        picture->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
        picture->setCursor(Qt::PointingHandCursor);
        connect(picture, &TapControl::tapped, this, &ChatImageBlock::openViewer);
        m_box = picture;
    }
    // indexOf gives -1 for a widget that is not in the layout, and insertWidget appends at a
    // negative index; the floor of 0 puts the box at the top instead.
    m_layout->insertWidget(std::max(0, index), m_box);
}

// The dialog lives on the stack and exec blocks until the close button or Escape ends it, so its
// child widgets are destroyed when this method returns.
void ChatImageBlock::openViewer() {
    QDialog dialog(window());
    dialog.setWindowFlag(Qt::FramelessWindowHint);
    // Without a translucent window the barrier's opacity of 0.87 would not let the chat show
    // through.
    dialog.setAttribute(Qt::WA_TranslucentBackground);
    dialog.setAccessibleName(DesignContext::instance().copy(QStringLiteral("Image")));
    dialog.resize(window()->size());
    // Maps the corner of the window's content area to the screen, so the dialog covers the content
    // and not the title bar, in line with the size taken above.
    dialog.move(window()->mapToGlobal(QPoint(0, 0)));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* barrier = new ChatTintBox(Qt::black, 0.87, 0.0, 0, &dialog);
    layout->addWidget(barrier);
    auto* inner = new QVBoxLayout(barrier);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new ChatImageCanvas(m_image, barrier));
    // The button is in no layout and so floats over the canvas. The canvas fills the barrier,
    // hence the raise() that keeps the button on top and clickable.
    auto* close = new QPushButton(barrier);
    close->setIcon(app_icons::icon(u"close", Qt::white, 24));
    close->setFlat(true);
    close->setFixedSize(44, 44);
    close->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Close")));
    close->move(barrier->width() - 56, 12);
    close->raise();
    connect(close, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.show();
    // Placed again because the dialog's final width is certain only once it is shown. The 56 is
    // the button's 44 and a margin of 12: in a dialog 1000 wide it starts at 944.
    close->move(dialog.width() - 56, 12);
    dialog.exec();
}

namespace chat_map_block {

// Sets what maps created later will use; those already made are not touched here. A null provider
// or an empty template brings back the default for that part.
void setTiles(std::shared_ptr<MapTileProvider> provider, QString urlTemplate) {
    blockMapProvider() = std::move(provider);
    blockMapTemplate() = std::move(urlTemplate);
}

namespace {

// A pin of the chat's map: a 40 by 40 marker centred on its point, a location pin of 34 in the accent
// colour (read when it paints), deepened where needed to stand at 3:1 on the street map's light ground.
class ChatPinLook final : public MapMarkerLook {
public:
    static constexpr double kBox = 40.0;
    static constexpr double kPin = 34.0;
    [[nodiscard]] QSizeF markerSize(const MapMarker&) const override { return {kBox, kBox}; }
    void paintMarker(QPainter& painter, const QRectF& box, const MapMarker&, MarkerState) const override {
        const QRectF pin(box.center().x() - kPin / 2, box.center().y() - kPin / 2, kPin, kPin);
        app_icons::paint(painter, pin, u"location_on", text_contrast::atLeast(blockAccent(), {QColor(0xF2, 0xEE, 0xE8)}, 3.0));
    }
    // Clusters have no look of their own here: nothing is painted for one and its name is empty.
    [[nodiscard]] double clusterSide(int) const override { return kBox; }
    void paintCluster(QPainter&, const QRectF&, int, MarkerState) const override {}
    [[nodiscard]] QString clusterName(int) const override { return {}; }
};

}  // namespace

// Builds a map from the block's data, owned by `parent`. A marker's id is the index of its pin as
// text, and the press handler relies on that to find the pin again, so ids and pin order must stay
// in step.
MapView* create(const MapBlockData& data, std::function<void(const QString& projectKey)> onOpenProject, QWidget* parent) {
    auto* map = new MapView(parent);
    map->setObjectName(QStringLiteral("chat-map"));
    map->setFixedHeight(220);
    map->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Map")));
    // Made for the first map and kept in the static, so that later maps share it.
    if (!blockMapProvider()) {
        blockMapProvider() = std::make_shared<MapsV3NetworkTileProvider>();
    }
    TileLayerOptions options;
    options.urlTemplate = blockMapTemplate().isEmpty() ? map_styles::openStreetMapTemplate() : blockMapTemplate();
    options.attribution = QStringLiteral("© OpenStreetMap");
    map->setTileLayer(blockMapProvider(), options);
    map->camera().moveTo({{data.lat, data.lng}, data.zoom, 0.0}, MapEventSource::Controller);
    std::vector<MapMarker> markers;
    markers.reserve(static_cast<std::size_t>(data.pins.size()));
    for (qsizetype index = 0; index < data.pins.size(); ++index) {
        const MapPin& pin = data.pins.at(index);
        MapMarker marker;
        marker.id = QString::number(index);
        marker.position = {pin.lat, pin.lng};
        marker.accessibleName = pin.title.isEmpty()
                                    ? DesignContext::instance().copy(QStringLiteral("Location"))
                                    : chat_block_rules::shownLabel(pin.title);
        marker.color = blockAccent();
        marker.anchor = {0.5, 0.5};
        // Only a pin with a project has something to open. The press handler tests the project
        // again, so a press on another pin does nothing even if it arrives.
        marker.passThrough = !pin.projectId.has_value();
        markers.push_back(std::move(marker));
    }
    map->setMarkerLook(std::make_shared<ChatPinLook>());
    map->setMarkers(std::move(markers));
    // The handler outlives this call and `data` need not, so it holds its own list. QList shares
    // its storage, which makes the copy cheap.
    QList<MapPin> pins = data.pins;
    QObject::connect(map, &MapView::markerPressed, map, [pins, onOpenProject](const QString& id) {
        bool ok = false;
        const int index = id.toInt(&ok);
        // An id of "2" opens the project of the third pin. Text that is no number, an index
        // outside the list, a pin without a project and an empty callback are all ignored.
        if (ok && index >= 0 && index < pins.size() && pins.at(index).projectId && onOpenProject) {
            onOpenProject(*pins.at(index).projectId);
        }
    });
    return map;
}

}  // namespace chat_map_block
