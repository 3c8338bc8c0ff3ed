// The pieces the wallet pages share.
#include "screens/wallet/wallet_widgets.h"

#include "components/price_widget.h"
#include "kivo/pages/media_size.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/formats.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "kivo/pages/page_controls.h"

#include "kivo/pages/clamped_text.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/measure_size.h"
#include "ui/controls/painted_text.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>

#include <memory>

namespace wallet_ui {

// Builds the parts shared by the wallet pages: the scrolling column, the space kept under a
// floating header, the balance card, the quick action, and a transaction row in two forms. One
// form is a tree of widgets, the other a VirtualCard that only describes what to paint; both take
// kind, texts and colours from the same helpers, so a change to the look of one has to be repeated
// in the other. Sizes are design values multiplied by a scale, which the card and the tile take
// from partScale() and the other parts receive from their caller. Text colours for the kinds pass
// through readable() first.
ScrollingPage scrollingPage(QWidget* page, const QMargins& margins, int maxWidth) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new PageFrame(PageFrame::Options{maxWidth, margins, 14}, page);
    outer->addWidget(scroll);
    // The frame is a child of the page, so the returned pointers are borrowed and hold only while
    // the page keeps it.
    return {scroll, scroll->column()->parentWidget(), scroll->column()};
}

namespace {

// Keeps a header floating over the page and a spacer in the content as tall as the header needs,
// so the first content starts below it. Page resizes and shows place both again; a change in the
// header's own size moves only the spacer. As a child of the page it is deleted with it.
class FloatingHeaderPlacer final : public QObject {
public:
    FloatingHeaderPlacer(QWidget* page, GlobalGlassAppBar* header, QWidget* space, double s)
        : QObject(page), m_page(page), m_header(header), m_space(space), m_scale(s) {
        page->installEventFilter(this);
        // The measured height replaces the estimate that placeSpace() uses at first. Only the
        // spacer is adjusted here; the header's geometry is left to place().
        new MeasureSize(header, [this](const QSizeF& size) {
            m_measured = size.height();
            placeSpace();
        });
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
            place();
        }
        // The event is only observed: the base class returns false, so the page still gets its
        // resize or show.
        return QObject::eventFilter(watched, event);
    }

private:
    void place() {
        const int side = static_cast<int>(std::lround(16 * m_scale));
        // At scale 1 a page 390 wide leaves 358 for the header between two margins of 16. A page
        // narrower than both margins gives 0 instead of a negative width.
        const int width = std::max(0, m_page->width() - 2 * side);
        // A header whose height depends on its width is asked at the width it is about to get; an
        // answer of zero or less falls back to the size hint below.
        const int height = m_header->hasHeightForWidth() ? m_header->heightForWidth(width) : m_header->sizeHint().height();
        m_header->setGeometry(side, static_cast<int>(std::lround(8 * m_scale)), width,
                              height > 0 ? height : m_header->sizeHint().height());
        // Siblings created after the header would otherwise be stacked above it and cover it.
        m_header->raise();
        placeSpace();
    }
    void placeSpace() {
        // Until a height has been measured, 72 × scale stands in, so at scale 1 the spacer starts
        // at 72 + 14 = 86.
        const double measured = m_measured > 0 ? m_measured : 72 * m_scale;
        m_space->setFixedHeight(static_cast<int>(std::lround(measured + 14 * m_scale)));
    }
    QWidget* m_page;
    GlobalGlassAppBar* m_header;
    QWidget* m_space;
    double m_scale;
    double m_measured = 0;
};


// Checks the colour against the card surface, the background these texts sit on, and offers the
// scheme's onSurface as the alternative to the wanted colour.
QColor readable(const QColor& wanted) {
    const AppTheme& theme = DesignContext::instance().theme();
    return text_contrast::readableOn(theme.palette.surfaceCard, {wanted, theme.scheme.onSurface});
}

}  // namespace

// Pending and withdrawn share the error colour, so the two differ by icon, label and sign, not by
// colour. The theme is read on each call; a caller that stores the result has to ask again after a
// theme change.
QColor kindColour(WalletTransactionKind kind) {
    const AppTheme& theme = DesignContext::instance().theme();
    switch (kind) {
    case WalletTransactionKind::requested:
        return readable(theme.dark ? QColor(0xFFFFB020) : QColor(0xFF8A5A00));
    case WalletTransactionKind::add:
        return readable(theme.palette.successText);
    case WalletTransactionKind::pending:
    case WalletTransactionKind::withdrawn:
        break;
    }
    return readable(theme.scheme.error);
}

QColor availableColour() {
    return kindColour(WalletTransactionKind::add);
}

// Locked money takes the withdrawn colour, which is also the one pending rows get, so the figure
// on the card matches those rows.
QColor lockedColour() {
    return kindColour(WalletTransactionKind::withdrawn);
}

QString price(double amount) {
    return NumExtension::toPriceFormat(amount, price_display::settings());
}

// Falls back step by step: the size media_size gives, then the widget's own screen, then the
// primary screen, and 390 when there is no screen. A null widget is allowed for the screen steps.
double shortestSide(const QWidget* widget) {
    if (const QSize size = media_size::of(widget); !size.isEmpty()) {
        return std::min(size.width(), size.height());
    }
    const QScreen* screen = widget != nullptr && widget->screen() != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? std::min(screen->size().width(), screen->size().height()) : 390;
}

// A shortest side of 390 gives 1. A side of 320 would give about 0.82 and is held at 0.92; a side
// of 800 would give about 2.05 and is held at 1.15.
double partScale(const QWidget* widget) {
    return std::clamp(shortestSide(widget) / 390.0, 0.92, 1.15);
}

// Qt does not show a child added to a parent that is already visible, so rows put into an open
// page need this call. Under a hidden parent nothing is done, as the children appear with it.
// Spacers and nested layouts have no widget and are skipped.
void showAll(QVBoxLayout* layout) {
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget(); widget != nullptr && widget->parentWidget() != nullptr &&
                                                           widget->parentWidget()->isVisible()) {
            widget->show();
        }
    }
}

}  // namespace wallet_ui


namespace {

// A circle tinted with the kind's colour (fill 12 %, border 28 %) holding the kind's icon in it.
class KindBadge final : public QWidget {
public:
    KindBadge(QString icon, QColor colour, double side, QWidget* parent)
        : QWidget(parent), m_icon(std::move(icon)), m_colour(std::move(colour)) {
        setObjectName(QStringLiteral("wallet_row_badge"));
        setFixedSize(int(std::round(side)), int(std::round(side)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1 px outline inside the widget, so its outer
        // half is not cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::withOpacity(m_colour, 0.28), 1));
        painter.setBrush(colors::withOpacity(m_colour, 0.12));
        painter.drawEllipse(box);
        // The icon takes half the badge: 20 px in a badge of 40, with 10 px left on each side.
        const double icon = width() * 0.5;
        app_icons::paint(painter, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), m_icon, m_colour);
    }

private:
    QString m_icon;
    QColor m_colour;
};

// The kind's label on a small pill in its colour (fill 13 %, border 24 %).
class KindPill final : public QWidget {
public:
    KindPill(QString text, QColor colour, double scale, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_colour(std::move(colour)), m_scale(scale) {
        setObjectName(QStringLiteral("wallet_row_kind"));
        setAccessibleName(m_text);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // At scale 1 this leaves 8 px on each side of the text and 3 px above and below it.
        // Rounding up keeps a fractional text width from being clipped.
        return {int(std::ceil(metrics.horizontalAdvance(m_text) + 16 * m_scale)), int(std::ceil(metrics.height() + 6 * m_scale))};
    }

protected:
    // Hides QWidget::font() on purpose of measure: sizeHint() and paintEvent() both call this one,
    // so the pill is sized with the same font it is drawn in.
    [[nodiscard]] QFont font() const {
        return design::font(design::theme().text.labelSmall.withSize(11 * m_scale).withWeight(700));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::withOpacity(m_colour, 0.24), 1));
        painter.setBrush(colors::withOpacity(m_colour, 0.13));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(font());
        painter.setPen(m_colour);
        painter.drawText(box, Qt::AlignCenter, m_text);
    }

private:
    QString m_text;
    QColor m_colour;
    double m_scale;
};

// A row's date and its detail: side by side while both fit whole, else the detail under the date.
class DateAndDetail final : public QWidget {
public:
    DateAndDetail(QLabel* date, ClampedText* detail, int gap, QWidget* parent)
        : QWidget(parent), m_date(date), m_detail(detail), m_gap(gap) {
        setObjectName(QStringLiteral("wallet_row_meta"));
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(gap);
        date->setParent(this);
        m_layout->addWidget(date, 0, Qt::AlignLeft);
        if (detail != nullptr) {
            detail->setParent(this);
            // resizeEvent() compares the detail's size hint with the free width, so the hint must
            // not be held down by a cap.
            detail->setNaturalWidthCap(QWIDGETSIZE_MAX);
            m_layout->addWidget(detail, 1);
        } else {
            // Without a detail the stretch takes the free width and the date stays at the start.
            m_layout->addStretch(1);
        }
    }
    [[nodiscard]] bool sideBySide() const { return m_layout->direction() == QBoxLayout::LeftToRight; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // With a date of 80, a gap of 8 and a detail of 150 the row needs 238: at 240 both share a
        // line, at 230 the detail drops below. A row without a detail always fits.
        const bool fits = m_detail == nullptr ||
                          m_date->sizeHint().width() + m_gap + m_detail->sizeHint().width() <= width();
        const QBoxLayout::Direction wanted = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The layout is touched only when the direction really changes, so an ordinary resize does
        // not set off another layout pass. Stacked lines use a spacing of 2 in place of the
        // horizontal gap.
        if (m_layout->direction() != wanted) {
            m_layout->setDirection(wanted);
            m_layout->setSpacing(fits ? m_gap : 2);
        }
    }

private:
    QLabel* m_date;
    ClampedText* m_detail;
    int m_gap;
    QBoxLayout* m_layout;
};

}  // namespace

WalletCardGlass::WalletCardGlass(std::function<void()> withdraw, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wallet_card"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new SectionCard({}, {}, this);
    card->setPadding(QMargins(18, 18, 18, 18));
    card->setSpacing(12);
    outer->addWidget(card);

    // The scale is read once, at construction, and kept in m_scale so that totals placed later
    // have the same size as the first.
    const double s = wallet_ui::partScale(this);
    auto* first = new QHBoxLayout();
    first->setSpacing(int(12 * s));
    // A circular wallet badge, the total under its label, and the glass Withdraw button.
    first->addWidget(new KindBadge(QStringLiteral("account_balance_wallet"), design::palette().primaryText, 44 * s, card),
                     0, Qt::AlignVCenter);
    auto* totals = new QVBoxLayout();
    totals->addWidget(page_text::label(design::context().copy("Total Amount:"), page_text::Role::caption, card));
    m_scale = s;
    // The total is not created here: placeTotal() builds it into this slot, and these members must
    // be set before its first call at the end of the constructor.
    m_totalParent = card;
    m_totalSlot = new QVBoxLayout();
    m_totalSlot->setContentsMargins(0, 0, 0, 0);
    totals->addLayout(m_totalSlot);
    // The column takes the row's free width, however narrow its texts.
    totals->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    first->addLayout(totals, 1);
    m_withdraw = page_buttons::primary(design::context().copy("Withdraw"), QStringLiteral("wallet_card_withdraw"), card,
                                       int(std::round(48 * s)));
    m_withdraw->setGlass(true);
    m_withdraw->setIcon(QStringLiteral("arrow_upward"));
    // As wide as its label at the row's end; the total takes the rest.
    m_withdraw->setSizePolicy(QSizePolicy::Fixed, m_withdraw->sizePolicy().verticalPolicy());
    m_withdraw->setSyncAction([withdraw = std::move(withdraw)] {
        // An empty function is allowed; the button then does nothing when pressed.
        if (withdraw) {
            withdraw();
        }
    });
    first->addWidget(m_withdraw, 0, Qt::AlignVCenter);
    card->body()->addLayout(first);

    auto* stats = new QHBoxLayout();
    stats->setSpacing(12);
    // Each figure 16 × scale (rounded) in its own colour, taken again when the theme changes.
    const auto stat = [card, stats, s](const char* title, const QString& objectName, const QColor& colour) {
        auto* tile = new FigureTile(design::context().copy(title), QString(), colour, card);
        tile->valueLabel()->setObjectName(objectName);
        tile->valueLabel()->setFont(design::font(design::theme().text.titleMedium.withSize(std::round(16 * s)).withWeight(700)));
        stats->addWidget(tile, 1);
        return tile->valueLabel();
    };
    // The green and red accents at 95 %.
    const auto available = [] { return colors::withOpacity(wallet_ui::availableColour(), 0.95); };
    const auto locked = [] { return colors::withOpacity(wallet_ui::lockedColour(), 0.95); };
    m_available = stat("Available Balance", QStringLiteral("wallet_available"), available());
    m_locked = stat("Locked", QStringLiteral("wallet_locked"), locked());
    // The labels can be recoloured in place, but the total gets its colour through its constructor
    // options and is built anew. With the card as context object the connection ends when the card
    // is destroyed.
    connect(&DesignContext::instance(), &DesignContext::changed, this, [this, available, locked] {
        page_text::setColor(m_available, available());
        page_text::setColor(m_locked, locked());
        placeTotal();
    });
    card->body()->addLayout(stats);
    card->addWidget(page_text::label(design::context().copy("Withdraw only from Available balance"), page_text::Role::caption, card, true));
    // Has to come last: it writes to both value labels and builds the total from the slot, parent
    // and scale set above. The card therefore shows zero amounts until real ones are set.
    setAmounts({});
}

void WalletCardGlass::setAmounts(const WalletAmounts& amounts) {
    const auto show = [](QLabel* label, const QString& text) {
        label->setText(text);
        label->setAccessibleName(text);
    };
    // Kept so that a theme change can rebuild the total without the amounts at hand. With 120
    // available, 30 locked and a total of 0, the figure shown is 150.
    m_shownTotal = amounts.shownTotal();
    placeTotal();
    show(m_available, wallet_ui::price(amounts.available));
    show(m_locked, wallet_ui::price(amounts.locked));
}

void WalletCardGlass::placeTotal() {
    // deleteLater() leaves the old figure alive until the event loop runs, so it is hidden at once
    // to keep two totals from showing together.
    if (m_total != nullptr) {
        m_total->hide();
        m_total->deleteLater();
    }
    PriceWidget::Options options;
    options.size = std::round(22 * m_scale);
    options.color = design::palette().textPrimary;
    options.scaleDownToFit = true;
    m_total = new PriceWidget(m_shownTotal, options, m_totalParent);
    m_total->setObjectName(QStringLiteral("wallet_total"));
    m_totalSlot->addWidget(m_total, 0, Qt::AlignLeft);
    m_total->setVisible(m_totalParent->isVisible());
}

QString WalletCardGlass::totalText() const {
    return m_total->text();
}

// The figure is replaced on each setAmounts() and on each theme change, so a caller should fetch
// it again and not hold on to the pointer.
PriceWidget* WalletCardGlass::totalFigure() const {
    return m_total;
}

WalletQuickAction::WalletQuickAction(QString icon, QString title, QString subtitle, double scale, QWidget* parent)
    : TapControl(parent, 0.98), m_icon(std::move(icon)), m_title(std::move(title)), m_subtitle(std::move(subtitle)),
      m_scale(scale) {
    setAccessibleName(m_title);
    setAccessibleDescription(m_subtitle);
    setFocusRingRadius(16 * scale);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize WalletQuickAction::sizeHint() const {
    // The width is only a preference, since the size policy lets the control expand; the height is
    // fixed at 60 × scale.
    return {240, int(std::ceil(60 * m_scale))};
}

void WalletQuickAction::paintContent(QPainter& painter) {
    const KivoPalette& p = design::palette();
    const double s = m_scale;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Boxes are laid out for left-to-right and flipped here for the other direction. In a control
    // 300 wide, a box from 10 to 50 moves to 250 to 290 and keeps its size.
    const auto visual = [this, rtl](const QRectF& r) {
        return rtl ? QRectF(width() - r.right(), r.top(), r.width(), r.height()) : r;
    };
    const double badge = 40 * s;
    const QRectF badgeBox = visual(QRectF(10 * s, (height() - badge) / 2, badge, badge));
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.primarySoft);
    painter.drawEllipse(badgeBox);
    const double icon = 22 * s;
    app_icons::paint(painter, QRectF(badgeBox.center().x() - icon / 2, badgeBox.center().y() - icon / 2, icon, icon), m_icon,
                     p.primaryText);
    const double chevron = 20 * s;
    const QRectF chevronBox = visual(QRectF(width() - 10 * s - chevron, (height() - chevron) / 2, chevron, chevron));
    // The box has already changed sides through visual(); the last argument turns the glyph
    // itself, so it still points towards the end of the row.
    app_icons::paintMirrored(painter, chevronBox, u"chevron_right", p.textSecondary, rtl);
    const double left = 10 * s + badge + 12 * s;
    // What remains between badge and chevron: at a width of 240 and scale 1 the text starts at 62
    // and gets 240 - 62 - 10 - 20 - 8 = 140. The floor of 1 keeps the rectangles valid in a very
    // narrow control.
    const double textWidth = std::max(1.0, width() - left - 10 * s - chevron - 8 * s);
    const QFont titleFont = design::font(design::theme().text.titleSmall.withSize(14 * s).withWeight(800));
    const QFont subFont = design::font(design::theme().text.bodySmall.withSize(11.5 * s));
    const double titleH = QFontMetricsF(titleFont).lineSpacing();
    const double subH = QFontMetricsF(subFont).lineSpacing();
    // Title and subtitle are centred as one block, so the first line starts half of the unused
    // height from the top.
    double y = (height() - titleH - subH) / 2;
    painter.setFont(titleFont);
    painter.setPen(p.textPrimary);
    painted_text::drawAtStart(painter, visual(QRectF(left, y, textWidth, titleH)), Qt::AlignVCenter, m_title, layoutDirection());
    y += titleH;
    painter.setFont(subFont);
    painter.setPen(p.textSecondary);
    painted_text::drawAtStart(painter, visual(QRectF(left, y, textWidth, subH)), Qt::AlignVCenter, m_subtitle, layoutDirection());
}

// Reads everything from the row during construction and keeps no reference to it. The kind is
// worked out once and drives badge, amount and pill alike, so a changed row needs a new tile.
WalletHistoryTile::WalletHistoryTile(const WalletHistory& row, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("wallet_row"));
    const double s = wallet_ui::partScale(this);
    const WalletTransactionPresentation presentation = WalletTransactionPresentation::from(row);
    const QColor colour = wallet_ui::kindColour(presentation.kind);
    const AppTheme& theme = design::theme();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = SectionCard::panel(this, 0, 18 * s);
    card->setPadding(QMargins(int(14 * s), int(12 * s), int(14 * s), int(12 * s)));
    outer->addWidget(card);
    auto* layout = new QHBoxLayout();
    layout->setSpacing(int(12 * s));
    card->body()->addLayout(layout);
    layout->addWidget(new KindBadge(presentation.icon(), colour, 40 * s, card), 0, Qt::AlignVCenter);

    auto* middle = new QVBoxLayout();
    middle->setSpacing(int(3 * s));
    const QString title = wallet_rows::shownTitle(row);
    auto* titleText = new ClampedText(title, theme.text.titleSmall.withSize(14 * s).withWeight(800),
                                      theme.palette.textPrimary, 2, card);
    titleText->setObjectName(QStringLiteral("wallet_row_title"));
    titleText->setAccessibleName(title);
    titleText->setMinimumWidth(0);
    middle->addWidget(titleText);
    // The date and the detail flow on one line, or on two when they do not fit side by side.
    const QString date = wallet_rows::dateText(row);
    QLabel* dateLabel = page_text::label(date, theme.text.bodySmall.withSize(12 * s).withColor(theme.palette.textSecondary), card);
    dateLabel->setObjectName(QStringLiteral("wallet_row_date"));
    const QString detail = wallet_rows::detailLine(row);
    // Stays null when there is no detail, a case that DateAndDetail handles with a stretch.
    ClampedText* detailText = nullptr;
    if (!detail.isEmpty()) {
        detailText = new ClampedText(detail, theme.text.bodySmall.withSize(12 * s), theme.palette.textSecondary, 1, card);
        detailText->setObjectName(QStringLiteral("wallet_row_detail"));
        detailText->setAccessibleName(detail);
        detailText->setMinimumWidth(0);
    }
    middle->addWidget(new DateAndDetail(dateLabel, detailText, int(8 * s), card));
    layout->addLayout(middle, 1);

    auto* endBox = new QWidget(card);
    // Caps the end column so that a long amount cannot squeeze the title; the middle column takes
    // the remaining width through its stretch factor.
    endBox->setMaximumWidth(int(132 * s));
    auto* end = new QVBoxLayout(endBox);
    end->setContentsMargins(0, 0, 0, 0);
    end->setSpacing(int(4 * s));
    const QString amountText = wallet_rows::amountText(row, price_display::settings());
    // Held left to right, so the sign stays before the figure in Arabic too.
    auto* amount = new ClampedText(QStringLiteral("\u2066") + amountText + QStringLiteral("\u2069"),
                                   theme.text.titleSmall.withSize(14 * s).withWeight(800), colour, 1, endBox);
    amount->setObjectName(QStringLiteral("wallet_row_amount"));
    // The plain text goes to assistive tools, without the invisible direction marks added to the
    // painted one.
    amount->setAccessibleName(amountText);
    amount->setMinimumWidth(0);
    amount->setNaturalWidthCap(int(132 * s));
    end->addWidget(amount, 0, Qt::AlignTrailing);
    const QString kind = design::context().copy(presentation.label());
    end->addWidget(new KindPill(kind, colour, s, endBox), 0, Qt::AlignTrailing);
    layout->addWidget(endBox, 0, Qt::AlignVCenter);
    // Joins title, amount and kind in one name for the whole row, since the kind is otherwise told
    // by colour, icon and pill.
    setAccessibleName(title + QStringLiteral(", ") + amountText + QStringLiteral(", ") + kind);
}

namespace wallet_ui {

// Describes the row as data, without creating a widget for it. The key is passed on unchanged, and
// the scale comes from the caller and not from partScale(), as there is no widget here to measure.
VirtualCard historyCard(const WalletHistory& row, const QString& key, double scale) {
    const WalletTransactionPresentation presentation = WalletTransactionPresentation::from(row);
    const QColor colour = kindColour(presentation.kind);
    VirtualCard card;
    card.key = key;
    card.title = wallet_rows::shownTitle(row);
    card.titleLines = 2;
    card.glassFace = true;
    // The kind's round badge at the start: its icon in the kind's colour on a fill of it (12 %) inside
    // an outline of it (28 %).
    VirtualCardPicture badge;
    const int side = static_cast<int>(std::lround(40 * scale));
    badge.size = QSize(side, side);
    badge.icon = presentation.icon();
    badge.tone = colour;
    badge.round = true;
    badge.tintShare = 0.12;
    badge.outlineShare = 0.28;
    card.picture = badge;
    card.subtitle.push_back(VirtualCardLine{wallet_rows::dateText(row), {}, 1, false});
    // An empty detail adds no line, so the card does not reserve space for it.
    const QString detail = wallet_rows::detailLine(row);
    if (!detail.isEmpty()) {
        // After the date while both fit on its row, else under it.
        VirtualCardLine after{detail, {}, 1, false};
        after.besidePrevious = true;
        card.subtitle.push_back(after);
    }
    const QString amount = wallet_rows::amountText(row, price_display::settings());
    const QString kind = design::context().copy(presentation.label());
    // At the end: the signed amount in the kind's colour over the kind on a small pill of it (fill 13 %,
    // outline 24 %), at most 132 × scale wide.
    VirtualCardEndColumn end;
    end.text = amount;
    end.tone = colour;
    // Does for the painted card what the direction marks do in the tile: the sign stays before the
    // figure in a right-to-left layout.
    end.leftToRight = true;
    VirtualCardPill pill{kind, {}, colour};
    pill.tint = 0.13;
    pill.outline = 0.24;
    end.pill = pill;
    end.maxWidth = static_cast<int>(std::lround(132 * scale));
    card.endColumn = end;
    // Same wording and order as the tile's accessible name, so both forms of a row are announced
    // alike.
    card.accessibleName = card.title + QStringLiteral(", ") + amount + QStringLiteral(", ") + kind;
    return card;
}

void keepFloatingHeader(QWidget* page, GlobalGlassAppBar* header, QWidget* space, double scale) {
    // The placer is owned by the page through its QObject parent, so the pointer is not kept. It
    // holds plain pointers to header and space, and both must stay alive while the page still
    // receives resize or show events.
    new FloatingHeaderPlacer(page, header, space, scale);
}

}  // namespace wallet_ui
