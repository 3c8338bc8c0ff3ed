// The request pages' frame and small views.
#include "screens/service_requests/request_frame.h"

#include "kivo/pages/page_navigation.h"
#include "kivo/pages/page_states.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "screens/navigation/desktop_navigation.h"
#include "screens/service_requests/wizard_kit.h"
#include "shell/guides/zelto_guide_launcher.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/kivo_controls.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace request_frame {

QColor typeAccent(RequestType type) {
    return type == RequestType::refer ? QColor(kAmber) : design::theme().scheme.secondary;
}

// The class comes from `statusColor`; the neutral case leaves the switch and takes the translucent
// white after it, so a status of no special class still gets a colour.
QColor statusColour(const QString& status) {
    switch (service_requests::statusColor(status)) {
        case StatusColor::redAccent:
            return QColor(0xFFFF5252);
        case StatusColor::greenAccent:
            return QColor(0xFF69F0AE);
        case StatusColor::amberAccent:
            return QColor(0xFFFFD740);
        case StatusColor::neutral:
            break;
    }
    return colors::withOpacity(QColor(Qt::white), 0.70);
}

QString typeLabel(RequestType type) {
    return type == RequestType::refer ? QStringLiteral("Referral") : QStringLiteral("Concierge");
}

QString shownTypeLabel(RequestType type) {
    const DesignContext& context = DesignContext::instance();
    // `typeLabel` gives the same word for all types but referrals, so one Arabic word covers them
    // here. Referrals, and all types in other languages, go through the copy table.
    if (type != RequestType::refer && context.isArabic()) {
        return QStringLiteral("الكونسيرج");
    }
    return context.copy(typeLabel(type));
}

}  // namespace request_frame

// The content has the only stretch, so it takes all the width up to `maxWidth`; past that the two
// empty stretches share the rest evenly. With 1600 px and a limit of 1240, 180 px stay free on
// each side. The content is reparented to this widget, which then owns it.
AdaptiveContentWidth::AdaptiveContentWidth(QWidget* content, int maxWidth, QWidget* parent)
    : QWidget(parent), m_content(content) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(0);
    content->setParent(this);
    content->setMaximumWidth(maxWidth);
    row->addWidget(content, 1, Qt::AlignTop);
    row->addStretch(0);
}

// Builds the header row and leaves the place under it empty until `setContent`. The bottom margin
// is 0 so that the content can run to the lower edge of the page.
ResponsiveShell::ResponsiveShell(const QString& title, const QString& guideKey, std::function<void()> refresh,
                                 QWidget* parent)
    : ZeltoAppCanvas(parent), m_onRefresh(std::move(refresh)) {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 12, 16, 0);
    m_column->setSpacing(12);

    auto* header = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard);
    header->setRadius(24);
    header->setObjectName(QStringLiteral("requestShellHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    // The desktop's back: pops the page stack it stands in; hidden at a section root.
    m_back = new ZeltoBackButton(44, header);
    // The button is both the sender and the context, and the lambda captures its pointer by value,
    // so the connection ends with the button. The result of the pop is deliberately discarded.
    connect(m_back, &TapControl::tapped, m_back,
            [back = m_back] { (void)desktop_navigation::desktopSafePop(back); });
    row->addWidget(m_back);
    m_title = page_text::label(DesignContext::instance().copy(title), page_text::Role::title, header);
    // With the Ignored policy a long title does not ask for its full width and so cannot push the
    // page wider; the minimum of 40 keeps it from shrinking to nothing beside the buttons.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(40);
    row->addWidget(m_title, 1);
    // With an empty key no button is made and `m_guide` stays null, so callers of `guideButton()`
    // must expect null.
    if (!guideKey.isEmpty()) {
        m_guide = new ZeltoGuideButton(guideKey, 40, 18, header);
        row->addWidget(m_guide);
    }
    m_refresh = new ZeltoLiquidButton(QStringLiteral("Refresh"), header);
    m_refresh->setGlass(true);
    m_refresh->setRequestedHeight(40);
    m_refresh->setObjectName(QStringLiteral("requestShellRefresh"));
    // The loading flag is read at the moment of the tap, so a tap that still arrives during a load
    // starts nothing. An empty refresh callback is allowed.
    m_refresh->setSyncAction([this] {
        if (!m_loading && m_onRefresh) {
            m_onRefresh();
        }
    });
    row->addWidget(m_refresh);
    m_column->addWidget(new AdaptiveContentWidth(header, request_frame::kMaxWidth, this));
    // Comes last because it writes to `m_refresh`. It also gives the button its first icon and
    // accessible name.
    setLoading(false);
}

// The back button is decided on each show and not in the constructor, where the page does not yet
// stand in the stack that determines whether there is anything to go back to.
void ResponsiveShell::showEvent(QShowEvent* event) {
    m_back->setVisible(!page_navigation::hidesBackButton(this));
    ZeltoAppCanvas::showEvent(event);
}

// The shell takes over the new content and drops the old. `deleteLater` puts the deletion off
// until control returns to the event loop, so content can be replaced from a signal of one of its
// own children. Pass a widget that is not null and not the one already shown, and keep no pointers
// into the old content.
void ResponsiveShell::setContent(QWidget* content) {
    if (m_content) {
        m_column->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = content;
    content->setParent(this);
    // The stretch gives the content all the height the header leaves.
    m_column->addWidget(content, 1);
}

// Keeps the flag and the button's look in step, so page code should go through here for both. Each
// call sets all the properties again, which makes repeating the same value harmless.
void ResponsiveShell::setLoading(bool loading) {
    m_loading = loading;
    // Shown in English in both languages.
    m_refresh->setLabel(loading ? QStringLiteral("Refreshing") : QStringLiteral("Refresh"));
    // Loading: the button's own small busy indicator in place of the icon, and no taps.
    m_refresh->setIcon(loading ? QString() : QStringLiteral("refresh"));
    // Set along with the label so that assistive tools announce the busy state too.
    m_refresh->setAccessibleName(loading ? QStringLiteral("Refreshing") : QStringLiteral("Refresh"));
    m_refresh->setButtonEnabled(!loading);
    m_refresh->setBusyShown(loading);
}

RequestIconTile::RequestIconTile(const QString& icon, const QColor& accent, int size, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_accent(accent) {
    setFixedSize(size, size);
    // Mouse events pass through to the widget underneath, so the tile does not swallow clicks
    // meant for a card it sits on.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RequestIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An invalid accent, such as a default-constructed `QColor`, stands for the theme's primary.
    // It is resolved at each paint and not stored, so a repaint is enough to follow a theme
    // change.
    const QColor accent = m_accent.isValid() ? m_accent : design::palette().primary;
    const QColor tint = colors::withOpacity(accent, 0.14);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    // 26 % on each side leaves the glyph 48 % of the tile: a 48 px tile has an inset of 12.48 and
    // a glyph of about 23 px.
    const double inset = width() * 0.26;
    // The glyph held at 3:1 on the tint it stands on (a margin over it: antialiasing softens thin strokes).
    const QColor fill = text_contrast::over(tint, design::palette().surfaceCard);
    app_icons::paint(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_icon, page_text::readable(accent, fill, 3.3));
}

// Starts as a column, which matches `m_row` being false. The two must agree, because `arrange`
// does nothing while the wanted mode equals the stored one.
WidthSwitch::WidthSwitch(int rowWidth, int rowGap, int columnGap, QWidget* parent)
    : QWidget(parent), m_rowWidth(rowWidth), m_rowGap(rowGap), m_columnGap(columnGap) {
    m_layout = new QBoxLayout(QBoxLayout::TopToBottom, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(columnGap);
}

void WidthSwitch::addWidget(QWidget* child, int stretch) {
    m_layout->addWidget(child, stretch);
}

void WidthSwitch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// The layout is touched only when the width crosses the limit. With a limit of 720, going from 719
// to 720 switches to the row and its gap, while further growth returns early. Qt mirrors the row
// itself in a right-to-left layout.
void WidthSwitch::arrange(int width) {
    const bool row = width >= m_rowWidth;
    if (row == m_row) {
        return;
    }
    m_row = row;
    m_layout->setDirection(row ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(row ? m_rowGap : m_columnGap);
}

// `columnsFor` must be set, as it is called on each resize. `m_columns` starts at 0, a value
// `arrange` is never given, so the first resize always lays the children out.
ColumnGrid::ColumnGrid(std::function<int(int width)> columnsFor, int gap, QWidget* parent)
    : QWidget(parent), m_columnsFor(std::move(columnsFor)) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(gap);
}

// Before the first resize the column count is still 0, so the child is placed as if in one column
// and `arrange` moves it later. Children fill rows in the order added: with 3 columns the fifth
// has index 4 and lands in row 1, column 1.
void ColumnGrid::addWidget(QWidget* child) {
    child->setParent(this);
    m_children.append(child);
    const int columns = std::max(1, m_columns);
    const int index = static_cast<int>(m_children.size()) - 1;
    m_grid->addWidget(child, index / columns, index % columns);
}

void ColumnGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At least one column, whatever the callback returns; `arrange` divides by this number.
    arrange(std::max(1, m_columnsFor(event->size().width())));
}

void ColumnGrid::arrange(int columns) {
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    // All children leave the grid before any is placed again, so none holds two cells.
    // `removeWidget` takes a child out of the layout only; it remains a child of this widget.
    for (QWidget* child : m_children) {
        m_grid->removeWidget(child);
    }
    // Columns no longer used must have their stretch set back to 0, or after going from 3 to 1 the
    // two empty ones would still claim their share of the width. The loop covers three columns, so
    // equal widths are assured for counts up to three.
    for (int column = 0; column < 3; ++column) {
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
    for (int index = 0; index < m_children.size(); ++index) {
        m_grid->addWidget(m_children[index], index / columns, index % columns);
    }
}

// The bar has no layout: `place` sets the positions of the children and the size of the strip.
// That is why the resizing that `transparentScroll` turns on is switched off again here.
// `setWidget` makes the scroll area the strip's owner.
WrappingBar::WrappingBar(int wrapWidth, int gap, QWidget* parent)
    : QWidget(parent), m_wrapWidth(wrapWidth), m_gap(gap) {
    m_scroll = request_views::transparentScroll(Qt::Horizontal);
    m_scroll->setParent(this);
    m_scroll->setWidgetResizable(false);
    m_strip = new QWidget();
    m_scroll->setWidget(m_strip);
}

// Nothing is positioned here; `resizeEvent` does that through `place`. `updateGeometry` tells the
// parent layout that the size hint may have grown.
void WrappingBar::addWidget(QWidget* child) {
    child->setParent(m_strip);
    m_children.append(child);
    updateGeometry();
}

// A hint for a single line: a nominal width and the tallest child, plus the same 4 px that `place`
// adds. The real height depends on the width and is fixed in `resizeEvent`.
QSize WrappingBar::sizeHint() const {
    int height = 0;
    for (const QWidget* child : m_children) {
        height = std::max(height, child->sizeHint().height());
    }
    return {400, height + 4};
}

void WrappingBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Must be set before `place`, which reads it to choose between wrapping and one long line.
    m_wraps = event->size().width() >= m_wrapWidth;
    const int height = place(event->size().width(), true);
    m_scroll->setGeometry(0, 0, event->size().width(), height);
    // Fixing the height causes another resize event. That one has the same width and so computes
    // the same height, and this comparison ends the cycle.
    if (this->height() != height) {
        setFixedHeight(height);
    }
}

// Walks the children with a running position and starts a new line when the next one does not fit.
// Wrapping at a width of 600 with a gap of 8 and three children of 250 × 40: the first two stand
// at x 0 and 258, the third would end at 766 and so goes to x 0, y 48. The result is 48 + 40 + 4 =
// 92.
int WrappingBar::place(int width, bool apply) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0;
    int y = 0;
    int line = 0;
    int widest = 0;
    for (QWidget* child : m_children) {
        const QSize size = child->sizeHint();
        // The test `x > 0` lets a child wider than the bar stay at the start of its line; without
        // it such a child would first open a needless new line.
        if (m_wraps && x > 0 && x + size.width() > width) {
            x = 0;
            y += line + m_gap;
            line = 0;
        }
        if (apply) {
            child->setGeometry(x, y, size.width(), size.height());
        }
        x += size.width() + m_gap;
        line = std::max(line, size.height());
        // `x` already includes the gap after this child, so it is taken off to get the child's
        // true right edge.
        widest = std::max(widest, x - m_gap);
    }
    // On a single line the strip is at least as wide as the bar, so that few children mirrored for
    // right-to-left start at the bar's right edge and not in the middle.
    const int stripWidth = m_wraps ? width : std::max(width, widest);
    const int stripHeight = y + line;
    if (apply) {
        m_strip->setFixedSize(stripWidth, stripHeight);
        // Mirroring needs the final strip width, so it is a second pass over the positions set
        // above. In a strip of 600 a child at x 0 that is 250 wide moves to 350.
        if (rtl) {
            for (QWidget* child : m_children) {
                const QRect box = child->geometry();
                child->move(stripWidth - box.x() - box.width(), box.y());
            }
        }
    }
    // Room for the horizontal scroll bar is added only when the single line overflows; otherwise
    // the bar would cover the lower part of the children.
    const int scrollBar =
        !m_wraps && widest > width ? m_scroll->horizontalScrollBar()->sizeHint().height() : 0;
    return stripHeight + scrollBar + 4;
}

namespace request_views {

// Made without a parent, so the caller must place it in a layout or give it one. The content
// follows the viewport's size, and the scroll bar across the given orientation is switched off.
QScrollArea* transparentScroll(Qt::Orientation orientation) {
    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    const bool vertical = orientation == Qt::Vertical;
    scroll->setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The viewport is a widget of its own, so it must not fill its background either if the page
    // is to show through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    return scroll;
}

QWidget* emptyPanel(const QString& icon, const QString& title, const QString& message,
                   const QString& actionLabel, std::function<void()> action, QWidget* parent) {
    auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, parent);
    panel->setObjectName(QStringLiteral("PremiumEmptyState"));
    panel->setRadius(30);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 28, 24, 28);
    column->setSpacing(10);
    // The empty colour makes the tile use the theme's primary.
    column->addWidget(new RequestIconTile(icon, {}, 56, panel), 0, Qt::AlignHCenter);
    auto* heading = page_text::label(title, page_text::Role::strong, panel, true);
    heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    column->addWidget(heading);
    // Smaller, dimmed to 70 % (held at 4.5:1 on the panel).
    auto* text = page_text::label(message, page_text::Role::caption, panel, true);
    // The label arrives as its base type, and only a `FittingLabel` can follow a colour; any other
    // label keeps the one it was made with. The function reads the palette when it is called, so
    // no colour is fixed here.
    if (auto* fitting = dynamic_cast<FittingLabel*>(text)) {
        fitting->followColour([] {
            const KivoPalette& palette = design::palette();
            return page_text::readable(colors::withOpacity(palette.textPrimary, 0.70), palette.surfaceCard);
        });
    }
    text->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A hidden widget takes no room in the layout, so a panel without a message closes up instead
    // of leaving an empty line.
    text->setVisible(!message.isEmpty());
    column->addWidget(text);
    auto* button = new PrimaryGlassButton(actionLabel, std::move(action), {}, false, false, panel);
    button->setMaximumWidth(320);
    column->addSpacing(4);
    column->addWidget(button, 0, Qt::AlignHCenter);
    return panel;
}

namespace {

// One placeholder card's dim marks: a 42 px square and, beside it, a bar 160 × 12 over one as wide as
// the card and 10 high. Still; the colours are read when painting.
class PlaceholderMarks final : public QWidget {
public:
    // Only the height is fixed; the width comes from the card's layout, and the bars are fitted to
    // it when painting.
    explicit PlaceholderMarks(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kSquare);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors::withOpacity(design::palette().primaryText, 0.10));
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Painted shapes are not mirrored by Qt as child widgets in a layout are, so it is done by
        // hand. At a width of 300 a box at x 56 that is 160 wide moves to 300 − 56 − 160 = 84.
        const auto mirrored = [&](QRectF box) {
            return rtl ? QRectF(width() - box.x() - box.width(), box.y(), box.width(), box.height()) : box;
        };
        painter.drawRoundedRect(mirrored(QRectF(0, 0, kSquare, kSquare)), 12, 12);
        const double start = kSquare + 14;
        // Clamped at 0, so a widget narrower than the square and its gap (56 px) gets no bars of
        // negative width. At a width of 180 the room is 124, and both bars take it.
        const double room = std::max(0.0, width() - start);
        painter.drawRoundedRect(mirrored(QRectF(start, 6, std::min(160.0, room), 12)), 6, 6);
        painter.drawRoundedRect(mirrored(QRectF(start, 26, room, 10)), 5, 5);
    }

private:
    static constexpr int kSquare = 42;
};

}  // namespace

// With `cards` at 0 or below the panel is just empty. The accessible name is the only text here,
// so it is what tells a screen reader that the page is loading.
QWidget* loadingPanel(int cards, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("requestPlaceholders"));
    panel->setAccessibleName(DesignContext::instance().copy(QStringLiteral("Loading…")));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (int index = 0; index < cards; ++index) {
        auto* card = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, panel);
        card->setRadius(24);
        auto* inside = new QVBoxLayout(card);
        inside->setContentsMargins(16, 16, 16, 16);
        inside->addWidget(new PlaceholderMarks(card));
        column->addWidget(card);
    }
    return panel;
}

// A request's badges: the tone at 14 % with a border of it at 25 %.
// The text held at 4.5:1 on the tint (white at 70 % reads dark on a light page).
StatusPill* typeBadge(RequestType type, QWidget* parent) {
    // The theme's secondary colour is its primary one: the tone, read when painting.
    auto* pill = new StatusPill(request_frame::shownTypeLabel(type), type == RequestType::refer ? PillTone::warning : PillTone::primary,
                                {}, parent);
    pill->setAsWritten(true);
    // Referrals take the fixed amber in place of a theme colour; other types keep the primary tone
    // chosen above.
    if (type == RequestType::refer) {
        pill->setColour(QColor(request_frame::kAmber));
    }
    pill->setTint(0.14, 0.25);
    return pill;
}

// The neutral tone is only a starting point, since the status colour is set right after it. The
// colour is worked out once from the status given, so a changed status needs a new pill or another
// `setColour`. The tints equal those of the type badge, so the two match side by side.
StatusPill* statusPill(const QString& status, QWidget* parent) {
    auto* pill = new StatusPill(service_requests::formatStatusLabel(status), PillTone::neutral, {}, parent);
    pill->setColour(request_frame::statusColour(status));
    pill->setTint(0.14, 0.25);
    return pill;
}

}  // namespace request_views
