// The academy screens' frame and small pieces.
#include "screens/academy/academy_widgets.h"

#include "kivo/content/cached_image.h"
#include "kivo/pages/page_controls.h"

#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/status_pill.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/tap_control.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

// Builds the frame of an academy page and the pieces that fill it: a reflowing grid, pictures
// backed by an icon tile, shaded artwork, and helpers for rows, taps and swapped content. The
// shell keeps its header fixed above a PageFrame; a page puts content into frame(), buttons in
// through addAction and a bar underneath through setBottomBar. Sizes arrive through resize events,
// where the grid picks its columns and pictures stretch their children. Qt's parent tree owns the
// widgets, so some start without a parent and are adopted by a layout. replaceContent needs a
// layout on its holder, such as column installs.
AcademyShell::AcademyShell(const QString& title, const QString& icon, int maxWidth, QWidget* parent)
    : QWidget(parent) {
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto* canvas = new ZeltoAppCanvas(this);
    auto* inner = new QVBoxLayout(canvas);
    inner->setContentsMargins(16, 8, 16, 0);
    inner->setSpacing(8);
    auto* header = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard);
    header->setRadius(24);
    header->setObjectName(QStringLiteral("academyHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    m_back = new ZeltoBackButton(44, header);
    // The button is both sender and receiver, so the connection ends with it and the captured
    // pointer never outlives the button.
    connect(m_back, &TapControl::tapped, m_back, [back = m_back] { (void)desktop_navigation::desktopSafePop(back); });
    row->addWidget(m_back);
    auto* tile = new AcademyIconTile(icon, design::palette().primary, header);
    tile->setFixedSize(36, 36);
    row->addWidget(tile);
    m_title = page_text::label(title, page_text::Role::title, header);
    // Ignored lets the title shrink below the width of its text, down to the 40 set next, so a
    // long title cannot push the actions out of the header or widen the page.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(40);
    row->addWidget(m_title, 1);
    // Left empty here and kept, so that addAction can append buttons after the title at any later
    // time.
    m_actions = new QHBoxLayout();
    m_actions->setSpacing(8);
    row->addLayout(m_actions);
    inner->addWidget(header);
    PageFrame::Options options;
    options.maxWidth = maxWidth;
    options.padding = QMargins(0, 8, 0, 24);
    m_frame = new PageFrame(options, canvas);
    inner->addWidget(m_frame, 1);
    // The stretch of 1 gives the canvas all the height; a bottom bar added later has no stretch
    // and takes just what it needs.
    m_column->addWidget(canvas, 1);
}

void AcademyShell::showEvent(QShowEvent* event) {
    // Asked again at each show rather than once in the constructor, because the answer depends on
    // where the page stands by then.
    m_back->setVisible(!page_navigation::hidesBackButton(this));
    QWidget::showEvent(event);
}

void AcademyShell::addAction(QWidget* action) { m_actions->addWidget(action); }

void AcademyShell::setTitle(const QString& title) { page_text::setText(m_title, title); }

// Adds the bar below the canvas, outside the scrolling frame, so it stays in view while the
// content moves. Nothing is replaced: a second call would put another bar under the first.
void AcademyShell::setBottomBar(QWidget* bar) {
    auto* surface = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard);
    surface->setRadius(20);
    auto* row = new QVBoxLayout(surface);
    row->setContentsMargins(16, 12, 16, 12);
    row->addWidget(bar);
    auto* holder = new QWidget(this);
    auto* pad = new QVBoxLayout(holder);
    pad->setContentsMargins(16, 8, 16, 12);
    pad->addWidget(surface);
    m_column->addWidget(holder);
}

// columnsFor must hold a function, since the first resize calls it. Until then m_columns is 0,
// which stands for "not arranged yet".
AcademyGrid::AcademyGrid(std::function<int(int width)> columnsFor, int gap, QWidget* parent)
    : QWidget(parent), m_columnsFor(std::move(columnsFor)) {
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(gap);
}

void AcademyGrid::addWidget(QWidget* child) {
    child->setParent(this);
    m_children.append(child);
    // Before the first resize m_columns is 0; taking at least 1 avoids a division by zero and
    // stacks the children in one column until arrange places them anew.
    const int columns = std::max(1, m_columns);
    const int index = static_cast<int>(m_children.size()) - 1;
    // Fills row by row: with 3 columns the fifth child has index 4 and goes to row 1, column 1.
    m_grid->addWidget(child, index / columns, index % columns);
}

void AcademyGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A result of 0 or less from the function counts as one column, because arrange divides by the
    // number.
    arrange(std::max(1, m_columnsFor(event->size().width())));
}

void AcademyGrid::arrange(int columns) {
    // Most resizes keep the same number of columns; leaving here spares taking every child out and
    // putting it back.
    if (columns == m_columns) {
        return;
    }
    m_columns = columns;
    for (QWidget* child : m_children) {
        // Takes the child out of the layout without deleting or hiding it; m_children keeps the
        // order in which it goes back.
        m_grid->removeWidget(child);
    }
    for (int column = 0; column < 6; ++column) {
        // QGridLayout remembers stretch for columns that have become empty. Going from 3 columns
        // to 1 must set columns 1 and 2 back to 0, or they would still claim a share of the width.
        m_grid->setColumnStretch(column, column < columns ? 1 : 0);
    }
    for (int index = 0; index < m_children.size(); ++index) {
        m_grid->addWidget(m_children[index], index / columns, index % columns);
    }
}

AcademyPicture::AcademyPicture(const QString& address, double aspect, double radius, QWidget* parent)
    : QWidget(parent),
      m_aspect(aspect),
      m_tile(new AcademyIconTile(QStringLiteral("school"), design::palette().primary, this)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The layout asks for heightForWidth only when the size policy says so, so this must agree
    // with hasHeightForWidth: both go by an aspect above 0.
    policy.setHeightForWidth(aspect > 0);
    setSizePolicy(policy);
    const QString trimmed = address.trimmed();
    if (!trimmed.isEmpty()) {
        CachedImageWidget::Options options;
        options.fit = ImageFit::cover;
        options.radius = radius;
        auto* image = new CachedImageWidget(trimmed, options, this);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Sets the first visibility from the present state, as a picture already loaded at this
        // point need not send stateChanged again. The image is made after the tile and so lies
        // above it; hiding it uncovers the tile.
        image->setVisible(image->state() == CachedImageWidget::State::loaded);
        connect(image, &CachedImageWidget::stateChanged, this, [image](CachedImageWidget::State state) {
            image->setVisible(state == CachedImageWidget::State::loaded);
        });
        m_image = image;
    }
}

int AcademyPicture::heightForWidth(int width) const {
    // The fraction is cut off: at an aspect of 1.5 a width of 100 gives 66. An aspect of 0 or less
    // leaves the height to QWidget.
    return m_aspect > 0 ? static_cast<int>(width / m_aspect) : QWidget::heightForWidth(width);
}

QSize AcademyPicture::sizeHint() const {
    return m_aspect > 0 ? QSize(480, heightForWidth(480)) : QSize(96, 96);
}

bool AcademyPicture::showsPicture() const {
    // isHidden tells whether the image itself was hidden, whereas isVisible would also be false
    // while a parent is not on screen yet.
    return m_image != nullptr && !m_image->isHidden();
}

void AcademyPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Neither child is in a layout, so both must be given the whole rectangle here at each resize.
    m_tile->setGeometry(rect());
    if (m_image != nullptr) {
        m_image->setGeometry(rect());
    }
}

AcademyIconTile::AcademyIconTile(const QString& icon, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_accent(accent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(36, 36);
}

void AcademyIconTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor tile = colors::withOpacity(m_accent, 0.16);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
    // The icon's square is 42% of the shorter side, centred: on a 36 by 36 tile it is 15.12 wide
    // and starts at 10.44.
    const double side = std::min(width(), height()) * 0.42;
    const QRectF box(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
    // Readable on the tile itself (the tint over the card), not on the bare card.
    const QColor under = text_contrast::over(tile, design::palette().surfaceCard);
    app_icons::paint(painter, box, m_icon, page_text::readable(m_accent, under, 3.2));
}

namespace academy_widgets {

namespace {

class AcademyCardTap final : public QObject {
public:
    // The card is also the filter's parent, so the filter and its action last exactly as long as
    // the card does.
    AcademyCardTap(QWidget* card, std::function<void()> action) : QObject(card), m_action(std::move(action)) {
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
        card->setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Sees the card's events before the card does. Clicks on plain labels inside arrive too, since
    // Qt passes an unaccepted mouse event up to the parent; a child that accepts its release, such
    // as a button, keeps it. The cast holds because the filter is installed on a QWidget only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release must fall inside the card, so pressing, dragging off and letting go
            // cancels: on a card 200 wide, x = 210 does nothing.
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
                m_action();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                m_action();
                // True ends the event here, so that the same key does not also reach the card or
                // its parents.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

}  // namespace

QColor brandOrange() { return colors::argb(0xFFFF5A1F); }

void makeTappable(QWidget* card, const QString& name, std::function<void()> action) {
    card->setAccessibleName(name);
    // Owned by the card, hence no delete. On a second call for the same card the newer filter is
    // asked first, and its true keeps the older action from running.
    new AcademyCardTap(card, std::move(action));
}

QWidget* pillRow(const QStringList& pills, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (const QString& pill : pills) {
        layout->addWidget(new StatusPill(pill, PillTone::neutral, {}, row));
    }
    // The trailing stretch takes the spare width, so the pills keep their own size at the start.
    layout->addStretch(1);
    return row;
}

QWidget* metaRow(const QString& label, const QString& value, QWidget* parent, const QString& icon,
                 page_text::Role labelRole) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    // Two columns of fixed shares, the value at the start of its own: the values of a card's rows line
    // up under one another whatever their length, and a long one wraps inside its column.
    layout->setSpacing(12);
    if (!icon.isEmpty()) {
        auto* glyph = GlyphView::inRole(icon, page_text::Role::accent, 18, row);
        glyph->setObjectName(QStringLiteral("metaIcon"));
        layout->addWidget(glyph, 0, Qt::AlignVCenter);
        layout->setSpacing(8);
    }
    QLabel* name = page_text::label(label, labelRole, row, true);
    // Ignored on both labels takes the text's length out of the reckoning and leaves the shares 2
    // and 3 alone to divide the width: in a row of 312 without an icon, 300 remain after the gap,
    // giving 120 and 180.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(name, 2);
    QLabel* shown = page_text::label(value, page_text::Role::strong, row, true);
    shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    shown->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(shown, 3);
    row->setAccessibleName(label + QStringLiteral(": ") + value);
    return row;
}

// The holder must already have a layout. A null child just empties it.
void replaceContent(QWidget* holder, QWidget* child) {
    while (QLayoutItem* item = holder->layout()->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            // deleteLater keeps the old widget alive until control is back in the event loop, so a
            // button may replace the very content it sits in while its signal is still running.
            // Hiding it first takes it off the screen at once.
            old->deleteLater();
        }
        // takeAt hands over the item, which does not own its widget, so the two are freed
        // separately.
        delete item;
    }
    if (child) {
        child->setParent(holder);
        holder->layout()->addWidget(child);
    }
}

QVBoxLayout* column(QWidget* holder, int spacing) {
    // The holder must not have a layout yet: Qt refuses to install a second one.
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QLabel* struckLabel(const QString& text, QWidget* parent) {
    QLabel* label = page_text::label(text, page_text::Role::secondary, parent);
    QFont font = label->font();
    font.setStrikeOut(true);
    label->setFont(font);
    return label;
}

}  // namespace academy_widgets

// ---- ShadedCover ----

ShadedCover::ShadedCover(const QString& address, int pictureHeight, int radius, Shade shade, QWidget* parent)
    : QWidget(parent), m_radius(radius), m_shade(std::move(shade)) {
    const QString trimmed = address.trimmed();
    // Any other address, a blank one included, makes no image widget; hasPicture then stays false
    // and paintEvent calls paintBare.
    if (trimmed.startsWith(QLatin1String("https://"))) {
        CachedImageWidget::Options options;
        options.height = pictureHeight;
        options.fit = ImageFit::cover;
        options.radius = radius;
        m_image = new CachedImageWidget(trimmed, options, this);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image->lower();
    }
}

void ShadedCover::paintBare(QPainter& painter) {
    painter.fillRect(rect(), QColor(0xFF1B1C33));
}

void ShadedCover::paintOver(QPainter&) {}

void ShadedCover::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_image != nullptr) {
        m_image->setGeometry(rect());
        // Keeps the picture beneath any other child widgets a subclass has placed on the cover.
        m_image->lower();
    }
}

// The clip set first rounds everything drawn after it, including what the subclass draws.
// paintBare comes before the gradient so that the shade also tints it, and paintOver comes last so
// that nothing painted here covers it.
void ShadedCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    if (m_image == nullptr) {
        paintBare(painter);
    }
    // The gradient ends at the far corner when diagonal, else straight below its start: on a 300
    // by 200 cover, at (300, 200) or (0, 200).
    QLinearGradient shade(0, 0, m_shade.diagonal ? width() : 0, height());
    shade.setColorAt(0, m_shade.from);
    shade.setColorAt(1, m_shade.to);
    painter.fillRect(rect(), shade);
    paintOver(painter);
}
