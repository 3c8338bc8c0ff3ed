// The renderer of the intelligence sheets' content blocks.
#include "screens/intelligence_map/sheets/v3_blocks.h"

#include "kivo/controls/icon_button.h"
#include "kivo/map/maps_v3_public_image.h"
#include "kivo/pages/page_controls.h"
#include "kivo/pages/page_text.h"
#include "locale/text_direction.h"
#include "screens/intelligence_map/intelligence_panels.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Turns a tree of V3Block values into widgets for the sheets. The named constructors fill the same
// few generic fields, and the kind decides what each field means when it is drawn. renderInto()
// hands every block of a list to one(), which switches on the kind; tiles, wraps, info cards and
// collapsed sections go back through one() or renderInto() for their children. Taps return the
// other way: a tappable block passes its id to the single action callback given at the top.
// texts() and find() read the same tree without making widgets.
V3Block V3Block::source(QString title, QString host, QString id) {
    V3Block b;
    b.kind = Kind::source;
    b.title = std::move(title);
    b.body = std::move(host);
    b.id = std::move(id);
    b.icon = QStringLiteral("open_in_new");
    return b;
}

V3Block V3Block::section(QString title, QString subtitle) {
    V3Block b;
    b.kind = Kind::section;
    b.title = std::move(title);
    b.body = std::move(subtitle);
    return b;
}
V3Block V3Block::text(QString text, Tone tone) {
    V3Block b;
    b.kind = Kind::text;
    b.title = std::move(text);
    b.tone = tone;
    return b;
}
V3Block V3Block::info(QString title, QString body, QString icon) {
    V3Block b;
    b.kind = Kind::info;
    b.title = std::move(title);
    b.body = std::move(body);
    b.icon = std::move(icon);
    return b;
}
// An invalid colour leaves the value in its role's own colour; a valid one is adjusted for
// contrast when the tile is drawn.
V3Block V3Block::tile(QString label, QString value, QString caption, QColor colour) {
    V3Block b;
    b.kind = Kind::tile;
    b.title = std::move(label);
    b.value = std::move(value);
    b.body = std::move(caption);
    b.colour = colour;
    return b;
}
V3Block V3Block::fact(QString label, QString value) {
    V3Block b;
    b.kind = Kind::fact;
    b.title = std::move(label);
    b.value = std::move(value);
    return b;
}
// The body stays empty here, and that is what makes one() draw the single line with the value at
// its end.
V3Block V3Block::row(QString label, QString value, QString icon) {
    V3Block b;
    b.kind = Kind::row;
    b.title = std::move(label);
    b.value = std::move(value);
    b.icon = std::move(icon);
    return b;
}
// Shares the row kind: a body that is not empty switches one() to the layout with two lines, which
// does not draw a value. With an empty line the block is drawn as a plain row.
V3Block V3Block::listRow(QString title, QString line, QString icon) {
    V3Block b = row(std::move(title), {}, std::move(icon));
    b.body = std::move(line);
    return b;
}
V3Block V3Block::chips(QStringList items) {
    V3Block b;
    b.kind = Kind::chips;
    b.items = std::move(items);
    return b;
}
// The tone keeps its default here; a caller who sets it afterwards changes the type of the heading
// row, which takes its role from roleOf().
V3Block V3Block::collapsible(QString title, std::vector<V3Block> children, QString subtitle) {
    V3Block b;
    b.kind = Kind::collapsible;
    b.title = std::move(title);
    b.children = std::move(children);
    b.body = std::move(subtitle);
    return b;
}
// The id has two uses once drawn: it is the widget's object name and the string passed to the
// action on a tap.
V3Block V3Block::button(QString label, QString id, QString icon, bool enabled) {
    V3Block b;
    b.kind = Kind::button;
    b.title = std::move(label);
    b.id = std::move(id);
    b.icon = std::move(icon);
    b.enabled = enabled;
    return b;
}
// Same kind as button(), so one() draws it in the same branch and only switches the outline look
// on.
V3Block V3Block::outlinedButton(QString label, QString id, QString icon, bool enabled) {
    V3Block b = button(std::move(label), std::move(id), std::move(icon), enabled);
    b.outlined = true;
    return b;
}
// The flat flag is tested before the outline one, so a block with both set becomes a text button.
V3Block V3Block::textButton(QString label, QString id, QString icon, bool enabled) {
    V3Block b = button(std::move(label), std::move(id), std::move(icon), enabled);
    b.flat = true;
    return b;
}
// The gap travels in the columns field, which this kind does not need for a column count; one()
// uses it both between the children and between the lines.
V3Block V3Block::wrap(std::vector<V3Block> children, int gap) {
    V3Block b;
    b.kind = Kind::wrap;
    b.children = std::move(children);
    b.columns = gap;
    return b;
}
V3Block V3Block::link(QString label, QString id, QString icon) {
    V3Block b;
    b.kind = Kind::link;
    b.title = std::move(label);
    b.id = std::move(id);
    b.icon = std::move(icon);
    return b;
}
V3Block V3Block::divider() {
    V3Block b;
    b.kind = Kind::divider;
    return b;
}
V3Block V3Block::loading(QString label, int cards) {
    V3Block b;
    b.kind = Kind::loading;
    b.title = std::move(label);
    b.cards = cards;
    return b;
}

// The address goes into value and the height into cards, which one() reads back as a fixed height
// in pixels.
V3Block V3Block::image(QString address, int height) {
    V3Block b;
    b.kind = Kind::image;
    b.value = std::move(address);
    b.cards = height;
    return b;
}

namespace v3_blocks {

namespace {

// A list row that leads to another page: the icon in the primary colour, the label, a chevron at the end
// (pointing along the reading direction).
class V3LinkRow final : public TapControl {
public:
    static constexpr int kChevron = 20;

    V3LinkRow(const QString& label, const QString& icon, QWidget* parent) : TapControl(parent) {
        setAccessibleName(label);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(48);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(4, 8, 4, 8);
        line->setSpacing(14);
        if (!icon.isEmpty()) {
            line->addWidget(new V3Glyph(icon, 22, this), 0, Qt::AlignVCenter);
        }
        line->addWidget(page_text::label(label, page_text::Role::body, this, true), 1);
        // Reserves the chevron's width so that a long label does not run beneath it; the layout
        // mirrors this strip by itself in a right-to-left interface.
        line->addSpacing(kChevron);  // the chevron, painted
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Painter coordinates are not mirrored as the layout is, so the side is chosen by hand. In
        // a row 300 wide and 48 high the box starts at x = 276 and y = 14, or at x = 4 when read
        // from right to left.
        const QRectF box(rtl ? 4 : width() - 4 - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron);
        app_icons::paint(painter, box, rtl ? QStringLiteral("chevron_left") : QStringLiteral("chevron_right"),
                         design::palette().textSecondary);
    }
};

// A web source: its title, the host below it, an open-outside icon at the end.
class V3SourceRow final : public TapControl {
public:
    static constexpr int kIcon = 18;

    V3SourceRow(const QString& title, const QString& host, const QString& icon, QWidget* parent)
        : TapControl(parent), m_icon(icon) {
        // Title and host are read out as one name, "title, host"; without a host the comma goes
        // too.
        setAccessibleName(host.isEmpty() ? title : title + QStringLiteral(", ") + host);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(48);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(4, 8, 4, 8);
        line->setSpacing(12);
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        column->addWidget(page_text::label(title, page_text::Role::body, this, true));
        if (!host.isEmpty()) {
            column->addWidget(page_text::label(host, page_text::Role::small, this));
        }
        line->addLayout(column, 1);
        line->addSpacing(kIcon);  // the icon, painted
    }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF box(rtl ? 4 : width() - 4 - kIcon, (height() - kIcon) / 2.0, kIcon, kIcon);
        app_icons::paint(painter, box, m_icon, design::palette().textSecondary);
    }

private:
    QString m_icon;
};

// Plain text in a role's type with a line height of its own (a multiple of the type's size), wrapped at
// word boundaries, each paragraph read in its own direction; the colour is read at every paint.
class V3SpacedText final : public QWidget {
public:
    V3SpacedText(const QString& text, page_text::Role role, double lineHeight, QWidget* parent)
        : QWidget(parent), m_text(text), m_role(role), m_lineHeight(lineHeight) {
        setAccessibleName(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The height depends on how the text wraps, so the policy must announce it; otherwise a
        // layout would not ask heightForWidth() and could cut off the last lines.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        // Clicks pass through to the widget beneath, so the text does not block a tappable parent.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, this, [this] {
            // The kept layout is keyed by width alone, but its font, direction and alignment also
            // come from the design context. Resetting the key forces a new layout even though the
            // width is the same; without it the old font would stay.
            m_laidFor = -1;
            updateGeometry();
            update();
        });
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // Rounded up so that a fractional height does not clip the last line: 40.2 becomes 41.
        return static_cast<int>(std::ceil(laidOut(width).size().height()));
    }
    [[nodiscard]] QSize sizeHint() const override {
        // A widget that has not been given its real width yet may be very narrow and would ask for
        // a very tall box, so the hint is measured at 200 or more: at width 120 it still answers
        // for 200.
        const int w = std::max(width(), 200);
        return {w, heightForWidth(w)};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, heightForWidth(std::max(width(), 40))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Asks for the layout again because the last size query may have left the document laid
        // out for another width.
        QTextDocument& document = laidOut(width());
        QAbstractTextDocumentLayout::PaintContext context;
        // The colour is passed in at draw time and is not part of the kept layout, so a new colour
        // needs a repaint only.
        context.palette.setColor(QPalette::Text, page_text::color(m_role));
        document.documentLayout()->draw(&painter, context);
    }

private:
    // Lays the text out for a width and keeps the result until another width is asked for. There
    // is one shared document, so the returned reference is good only until the next call with a
    // different width; use it at once.
    QTextDocument& laidOut(int width) const {
        if (m_laidFor != width) {
            m_document.clear();
            // A text document has a margin of its own by default; without it the text lines up
            // with its neighbours and the measured height is that of the text alone.
            m_document.setDocumentMargin(0);
            m_document.setDefaultFont(page_text::font(m_role));
            QTextOption option = m_document.defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            const Qt::LayoutDirection interface = DesignContext::instance().layoutDirection();
            // The reading direction is worked out from the text, with the interface's direction as
            // the second input, while the alignment follows the interface alone. A paragraph can
            // so read one way and still start at the same edge as the rest of the sheet.
            option.setTextDirection(text_direction::paragraph(m_text, interface));
            option.setAlignment(text_direction::startEdge(interface));
            m_document.setDefaultTextOption(option);
            m_document.setPlainText(m_text);
            // The line height is a block format, and setting the plain text resets formats, so it
            // has to be merged in after the text over the whole document.
            QTextCursor cursor(&m_document);
            cursor.select(QTextCursor::Document);
            QTextBlockFormat block;
            // Proportional height is given in per cent, so a multiple of 1.5 becomes 150.
            block.setLineHeight(m_lineHeight * 100, QTextBlockFormat::ProportionalHeight);
            cursor.mergeBlockFormat(block);
            // A negative text width would turn wrapping off, so the width is kept at 1 or more.
            m_document.setTextWidth(std::max(width, 1));
            m_laidFor = width;
        }
        return m_document;
    }

    QString m_text;
    page_text::Role m_role;
    double m_lineHeight;
    // Mutable because the const size queries have to lay the text out in order to measure it.
    mutable QTextDocument m_document;
    // The width the document is laid out for; -1 marks it as stale.
    mutable int m_laidFor = -1;
};

// Walks the tree depth first and appends each block's title, value and body, then its items, then
// its children's texts. Empty fields are left out, while items are added as they are.
void collect(const V3Blocks& blocks, QStringList& out) {
    for (const V3Block& b : blocks) {
        for (const QString* text : {&b.title, &b.value, &b.body}) {
            if (!text->isEmpty()) {
                out.append(*text);
            }
        }
        out.append(b.items);
        collect(b.children, out);
    }
}

// Built from the style at each call, so that calling it again after a design change gives the
// current type.
QFont valueFont() {
    return design::font(page_text::style(page_text::Role::value).withWeight(800));
}

// A tile: corner 18, inner margin 18, a faint tint and border; the label in small text, the value in the
// large headline type, extra bold, and the caption in small text.
class TileView final : public QWidget {
public:
    TileView(const V3Block& block, QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(18, 18, 18, 18);
        column->setSpacing(0);
        column->addWidget(page_text::label(block.title, page_text::Role::small, this, true));
        column->addSpacing(12);
        QLabel* value = page_text::label(block.value, page_text::Role::value, this, true);
        value->setObjectName(QStringLiteral("v3-tile-value"));
        value->setFont(valueFont());
        if (block.colour.isValid()) {
            // The gain and loss colours are pushed until they read at 4.5:1 on the card (light and dark),
            // read again at every paint so that a theme switch redraws them.
            if (auto* fitting = dynamic_cast<FittingLabel*>(value)) {
                // Copied out because the function outlives this constructor, and the block is only
                // a reference.
                const QColor colour = block.colour;
                fitting->followColour([colour] { return page_text::readable(colour, design::palette().surfaceCard); });
            }
        }
        // The queued call runs from the event loop, after the slots that handle the same signal
        // directly, so a font set by one of those does not replace the extra bold one.
        QObject::connect(&DesignContext::instance(), &DesignContext::changed, value,
                         [value] { value->setFont(valueFont()); }, Qt::QueuedConnection);
        column->addWidget(value);
        if (!block.body.isEmpty()) {
            column->addSpacing(8);
            column->addWidget(page_text::label(block.body, page_text::Role::small, this, true));
        }
        // A tile beside a taller one keeps its texts at the top.
        column->addStretch(1);
        setAccessibleName(block.title + QStringLiteral(": ") + block.value);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Tint and border are thin layers of the current text colour, 4% and 12%, so they stay
        // visible on both light and dark backgrounds.
        QColor tint = palette().color(QPalette::Text);
        tint.setAlphaF(0.04);
        QColor border = palette().color(QPalette::Text);
        border.setAlphaF(0.12);
        painter.setPen(QPen(border, 1));
        painter.setBrush(tint);
        // A pen 1 px wide is centred on its path, so the path is moved in by half a pixel to keep
        // the whole border inside the widget. For a tile of 200 by 100 it runs from 0.5 to 199.5
        // across and from 0.5 to 99.5 down.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    }
};

// Maps a block's tone to a text role. Title and smallTitle share the heading role; one() then
// gives a plain smallTitle text its smaller font. The switch has no default label, so compilers
// that check enums can point out a tone added later.
page_text::Role roleOf(V3Block::Tone tone) {
    switch (tone) {
        case V3Block::Tone::small:
            return page_text::Role::small;
        case V3Block::Tone::muted:
            return page_text::Role::secondary;
        case V3Block::Tone::strong:
            return page_text::Role::strong;
        case V3Block::Tone::title:
            return page_text::Role::heading;
        case V3Block::Tone::large:
            return page_text::Role::title;
        case V3Block::Tone::smallTitle:
            return page_text::Role::heading;
        case V3Block::Tone::body:
            break;
    }
    return page_text::Role::body;
}

QWidget* one(const V3Block& block, QWidget* parent, const std::function<void(const QString&)>& action);

// The heading row of a collapsed section: the title across the row and a chevron at the end that points
// down while closed and up while open; a tap or the keyboard opens and closes it.
class V3ExpandRow final : public TapControl {
public:
    static constexpr int kChevron = 22;

    V3ExpandRow(const QString& title, page_text::Role role, QWidget* parent) : TapControl(parent) {
        setAccessibleName(title);
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(48);
        accessibility::setChecked(this, true, false);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(4, 8, 4, 8);
        line->setSpacing(12);
        line->addWidget(page_text::label(title, role, this, true), 1);
        line->addSpacing(kChevron);  // the chevron, painted
    }
    // Changes only the row itself: the arrow and the state told to assistive technology. Showing
    // the content is left to the tap handler in collapsibleView().
    void setOpen(bool open) {
        m_open = open;
        accessibility::setChecked(this, true, open);
        update();
    }
    [[nodiscard]] bool open() const { return m_open; }

protected:
    void paintContent(QPainter& painter) override {
        painter.setRenderHint(QPainter::Antialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const QRectF box(rtl ? 4 : width() - 4 - kChevron, (height() - kChevron) / 2.0, kChevron, kChevron);
        painter.save();
        // Turns the arrow about the centre of its box, so it stays in place while it flips. The
        // save and restore around it keep the rotation from reaching later painting.
        if (m_open) {
            painter.translate(box.center());
            painter.rotate(180);
            painter.translate(-box.center());
        }
        app_icons::paint(painter, box, QStringLiteral("keyboard_arrow_down"), design::palette().textSecondary);
        painter.restore();
    }

private:
    bool m_open = false;
};

// A collapsed section: its title as an expandable row, the content shown below it when opened.
QWidget* collapsibleView(const V3Block& block, QWidget* parent, const std::function<void(const QString&)>& action) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* toggle = new V3ExpandRow(block.title, roleOf(block.tone), box);
    column->addWidget(toggle);
    if (!block.body.isEmpty()) {
        column->addWidget(page_text::label(block.body, page_text::Role::small, box, true));
    }
    auto* content = new QWidget(box);
    // The children are built at once, even though the section starts closed, so opening it only
    // changes visibility and any state inside them survives closing.
    renderInto(block.children, content, action);
    // Hidden explicitly, because a child that was never hidden would appear together with its
    // parent.
    content->setVisible(false);
    column->addWidget(content);
    // Both captured widgets are children of the box, which is also the connection's context, so
    // the handler does not outlive them. The row is switched first, since the visibility is read
    // back from it.
    QObject::connect(toggle, &TapControl::tapped, box, [toggle, content] {
        toggle->setOpen(!toggle->open());
        content->setVisible(toggle->open());
    });
    return box;
}

// Makes the widget for one block. The tap handlers keep their own copies of the action and the id,
// so neither the block list nor the caller's function has to live as long as the widgets.
QWidget* one(const V3Block& block, QWidget* parent, const std::function<void(const QString&)>& action) {
    switch (block.kind) {
        case V3Block::Kind::section: {
            auto* box = new QWidget(parent);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 4, 0, 8);
            column->setSpacing(4);
            column->addWidget(page_text::label(block.title, page_text::Role::heading, box, true));
            if (!block.body.isEmpty()) {
                column->addWidget(page_text::label(block.body, page_text::Role::secondary, box, true));
            }
            return box;
        }
        case V3Block::Kind::text: {
            // The choices for a text are made in order: an icon first, then a line height, then
            // the plain label. Centring and the small title font are applied only in the plain
            // case.
            if (!block.icon.isEmpty()) {
                // The icon at the start of the line, the text beside it.
                auto* box = new QWidget(parent);
                auto* line = new QHBoxLayout(box);
                line->setContentsMargins(0, 0, 0, 0);
                line->setSpacing(6);
                line->addWidget(new V3Glyph(block.icon, 16, box), 0, Qt::AlignVCenter);
                QLabel* label = page_text::label(block.title, roleOf(block.tone), box, true);
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
                line->addWidget(label, 1);
                return box;
            }
            // A plain label has no line height setting, so a positive one moves the text to the
            // widget that lays out its own document. That text cannot be selected with the mouse,
            // unlike the labels here.
            if (block.lineHeight > 0) {
                return new V3SpacedText(block.title, roleOf(block.tone), block.lineHeight, parent);
            }
            QLabel* label = page_text::label(block.title, roleOf(block.tone), parent, true);
            label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (block.centred) {
                label->setAlignment(Qt::AlignCenter);
            }
            if (block.tone == V3Block::Tone::smallTitle) {
                // The heading's colour in the small title type, taken again on a theme or text scale change.
                const auto smallTitle = [] { return design::font(design::theme().text.titleSmall); };
                label->setFont(smallTitle());
                QObject::connect(&DesignContext::instance(), &DesignContext::changed, label,
                                 [label, smallTitle] { label->setFont(smallTitle()); }, Qt::QueuedConnection);
            }
            return label;
        }
        case V3Block::Kind::info: {
            QWidget* extra = nullptr;
            if (!block.children.empty()) {
                // Made without a parent because the card that receives it does not exist yet; with
                // no children the card is given null.
                extra = render(block.children, nullptr, action);
            }
            auto* card = new V3InfoCard(block.title, block.body, block.icon.isEmpty() ? QStringLiteral("info") : block.icon,
                                        extra, parent);
            return card;
        }
        case V3Block::Kind::tile:
            return new TileView(block, parent);
        case V3Block::Kind::tiles: {
            auto* grid = new QWidget(parent);
            auto* layout = new QGridLayout(grid);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(block.gap);
            // Used as a divisor below, so a column count of 0 or less counts as 1.
            const int columns = std::max(1, block.columns);
            for (int i = 0; i < static_cast<int>(block.children.size()); ++i) {
                // Fills row by row: with 2 columns, the child at index 3 goes to row 1, column 1.
                layout->addWidget(one(block.children[static_cast<std::size_t>(i)], grid, action), i / columns, i % columns);
            }
            // Every tile is (width − gap × (columns − 1)) / columns wide, a lone one too: the columns share the
            // width alike, and an empty one keeps its share.
            for (int column = 0; column < columns; ++column) {
                layout->setColumnStretch(column, 1);
            }
            // Runs only when there are fewer children than columns: 1 child in 3 columns gets
            // fillers in columns 1 and 2 of the first row. With a full first row each column
            // already holds a widget, so a short last row needs none.
            for (int column = static_cast<int>(block.children.size()); column < columns; ++column) {
                // An empty cell that keeps the gap before it (a spacer item would take the gap too).
                auto* empty = new QWidget(grid);
                empty->setAttribute(Qt::WA_TransparentForMouseEvents);
                empty->setFocusPolicy(Qt::NoFocus);
                accessibility::setReaderHidden(empty, true);
                layout->addWidget(empty, 0, column);
            }
            return grid;
        }
        case V3Block::Kind::fact: {
            auto* box = new QWidget(parent);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 8, 0, 8);
            column->setSpacing(2);
            column->addWidget(page_text::label(block.title, page_text::Role::small, box, true));
            column->addWidget(page_text::label(block.value, page_text::Role::heading, box, true));
            box->setAccessibleName(block.title + QStringLiteral(": ") + block.value);
            return box;
        }
        case V3Block::Kind::row: {
            auto* box = new QWidget(parent);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 4, 0, 4);
            line->setSpacing(8);
            // Only the body decides between the two layouts, so the margins and spacing set above
            // are replaced here.
            if (!block.body.isEmpty()) {
                // A list row: the icon, then the title above its secondary line.
                line->setContentsMargins(0, 6, 0, 6);
                line->setSpacing(16);
                if (!block.icon.isEmpty()) {
                    line->addWidget(new V3Glyph(block.icon, 24, box), 0, Qt::AlignVCenter);
                }
                auto* words = new QVBoxLayout;
                words->setSpacing(2);
                words->addWidget(page_text::label(block.title, page_text::Role::body, box, true));
                words->addWidget(page_text::label(block.body, page_text::Role::secondary, box, true));
                line->addLayout(words, 1);
                box->setAccessibleName(block.title + QStringLiteral(", ") + block.body);
                return box;
            }
            if (!block.icon.isEmpty()) {
                line->addWidget(new V3Glyph(block.icon, 18, box));
            }
            line->addWidget(page_text::label(block.title, page_text::Role::body, box, true), 1);
            if (!block.value.isEmpty()) {
                line->addWidget(page_text::label(block.value, page_text::Role::strong, box));
            }
            return box;
        }
        case V3Block::Kind::wrap: {
            auto* row = new V3WrapRow(block.columns, block.columns, parent);
            for (const V3Block& child : block.children) {
                row->add(one(child, row, action));
            }
            return row;
        }
        case V3Block::Kind::chips: {
            auto* box = new QWidget(parent);
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(8);
            for (const QString& item : block.items) {
                auto* chip = new SelectChip(item, false, box);
                // The chips only show their words; they have no handler and must not look or act
                // like choices.
                chip->setInteractive(false);
                line->addWidget(chip);
            }
            // Takes up the spare width, so the chips keep their own size at the start of the line.
            line->addStretch(1);
            return box;
        }
        case V3Block::Kind::collapsible:
            return collapsibleView(block, parent, action);
        case V3Block::Kind::link: {
            auto* row = new V3LinkRow(block.title, block.icon, parent);
            row->setObjectName(block.id);
            const QString id = block.id;
            QObject::connect(row, &TapControl::tapped, row, [action, id] {
                // Calling an empty std::function throws, so content rendered without an action
                // simply ignores taps.
                if (action) {
                    action(id);
                }
            });
            return row;
        }
        case V3Block::Kind::button: {
            // The text button is a different widget class with a tap signal, while the other looks
            // share one class that takes its action as a function. Both end in the same callback
            // with the same id.
            if (block.flat) {
                auto* button = new KivoTextButton(block.title, parent);
                button->setObjectName(block.id);
                if (!block.icon.isEmpty()) {
                    button->setIcon(block.icon);
                }
                button->setEnabled(block.enabled);
                const QString id = block.id;
                QObject::connect(button, &TapControl::tapped, button, [action, id] {
                    if (action) {
                        action(id);
                    }
                });
                return button;
            }
            ZeltoLiquidButton* button = page_buttons::secondary(block.title, block.id, parent, 38);
            button->setOutlineLook(block.outlined);
            if (!block.icon.isEmpty()) {
                button->setIcon(block.icon);
            }
            button->setButtonEnabled(block.enabled);
            const QString id = block.id;
            button->setSyncAction([action, id] {
                if (action) {
                    action(id);
                }
            });
            return button;
        }
        case V3Block::Kind::source: {
            auto* row = new V3SourceRow(block.title, block.body, block.icon, parent);
            row->setObjectName(block.id);
            const QString id = block.id;
            QObject::connect(row, &TapControl::tapped, row, [action, id] {
                if (action) {
                    action(id);
                }
            });
            return row;
        }
        case V3Block::Kind::divider: {
            auto* line = new QFrame(parent);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Plain);
            return line;
        }
        case V3Block::Kind::loading:
            return new V3LoadingState(block.title, block.cards, parent);
        case V3Block::Kind::image: {
            auto* picture = new MapsV3PublicImage(block.value, ImageFit::cover, new V3Glyph(QStringLiteral("apartment"), 48),
                                                  900, parent);
            picture->setFixedHeight(block.cards);
            return picture;
        }
    }
    // Reached only by a kind without a case above; an empty widget keeps the result from being
    // null, so callers can add it to a layout unchecked.
    return new QWidget(parent);
}

}  // namespace

// Includes the texts inside collapsed sections, whether or not they would be showing, in the order
// in which the blocks are listed.
QStringList texts(const V3Blocks& blocks) {
    QStringList out;
    collect(blocks, out);
    return out;
}

// Returns the first block with exactly this title, looking inside each block before going on to
// the next one: a nested match in the first block wins over a later one at the top level. The
// pointer leads into the given list and is valid only while that list is alive and unchanged; null
// means no match.
const V3Block* find(const V3Blocks& blocks, const QString& title) {
    for (const V3Block& b : blocks) {
        if (b.title == title) {
            return &b;
        }
        if (const V3Block* inner = find(b.children, title)) {
            return inner;
        }
    }
    return nullptr;
}

// Appends the blocks below whatever the column already holds; a second call adds to the first and
// does not replace it. A vertical box layout already there is kept with its own margins and
// spacing, so the column must have either that kind of layout or none.
void renderInto(const V3Blocks& blocks, QWidget* column, const std::function<void(const QString&)>& action) {
    auto* layout = qobject_cast<QVBoxLayout*>(column->layout());
    if (layout == nullptr) {
        layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(12);
    }
    for (const V3Block& block : blocks) {
        QWidget* made = one(block, column, action);
        const bool fullWidth = block.kind != V3Block::Kind::button;
        // An empty alignment lets the widget fill the column's width; buttons of every look keep
        // their natural width at the side where reading starts.
        layout->addWidget(made, 0, fullWidth ? Qt::Alignment() : Qt::AlignLeading);
    }
}

// Gives the blocks a new column of their own. With a null parent the caller has to give the result
// an owner.
QWidget* render(const V3Blocks& blocks, QWidget* parent, const std::function<void(const QString&)>& action) {
    auto* column = new QWidget(parent);
    renderInto(blocks, column, action);
    return column;
}

// For widgets that are already made, and with separate gaps between neighbours and between lines,
// where a wrap block has one number for both.
QWidget* wrapRow(const std::vector<QWidget*>& children, int gap, int lineGap, QWidget* parent) {
    auto* row = new V3WrapRow(gap, lineGap, parent);
    for (QWidget* child : children) {
        row->add(child);
    }
    return row;
}

}  // namespace v3_blocks
