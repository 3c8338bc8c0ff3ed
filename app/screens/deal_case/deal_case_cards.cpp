// The deal case cards: section card, status chip, rows, header, commission overview, deal information.
#include "screens/deal_case/deal_case_cards.h"

#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_text.h"
#include "models/deals/deal_case_commission.h"
#include "models/deals/deal_case_status.h"
#include "screens/deal_case/stages/stage_view_kit.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QToolButton>

namespace deal_case_cards {
namespace {

using deal_case_status::countsAsEmpty;
using deal_case_status::textOrEmpty;
namespace amounts = deal_case_commission;

// The palette is read anew on each call. Widgets that call this in paintEvent (AccentBar, Divider,
// DealImage) pick up a changed theme at their next repaint, while colours handed to a Pill or a
// label are taken once and change only when the card is built again.
const KivoPalette& tokens() {
    return design::palette();
}

// Replaces the colour's alpha rather than multiplying it, so applying it twice leaves only the
// second value: 0.72 followed by 0.45 gives 0.45.
QColor withAlpha(QColor colour, double alpha) {
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// Takes the theme's body text and overrides size, weight and colour. A colour is set even when the
// caller gives none (textPrimary), which is why Pill and kvRow can read it back from the style.
TextStyle cardStyle(double size, int weight = 400, std::optional<QColor> colour = std::nullopt) {
    TextStyle base = design::theme().text.bodyMedium.withSize(size).withWeight(weight);
    return base.withColor(colour.value_or(tokens().textPrimary));
}

QLabel* text(const QString& value, const TextStyle& textStyle, QWidget* parent, bool wrap = true) {
    QLabel* label = page_text::label(value, textStyle, parent, wrap);
    // Labels made here offer no text selection and no link clicks, including the rich text line of
    // kvRow.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Server texts in English keep the page's reading side in Arabic.
    if (design::context().rightToLeft()) {
        // Qt mirrors a plain AlignRight to the left in a right-to-left layout; AlignAbsolute
        // switches that off, so the text really stands on the right.
        label->setAlignment(Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter);
    }
    return label;
}

// The price figure colour of the header and the agent's row: the brand orange, darkened on light
// surfaces so the figure keeps its contrast.
QColor figureOrange() {
    return design::theme().dark ? QColor(0xFF, 0x5A, 0x1F) : QColor(0xB4, 0x3C, 0x0C);
}

// A rounded pill: fill, border and a text.
class Pill final : public QWidget {
public:
    // The font and the text colour are taken from the style here, so a pill keeps the look it was
    // built with. Passing fillEnd turns the flat fill into a gradient from fill to fillEnd.
    Pill(const QString& label, const TextStyle& textStyle, QColor fill, QColor border, double radius,
         QMargins padding, QWidget* parent, std::optional<QColor> fillEnd = std::nullopt)
        : QWidget(parent), m_label(label), m_font(design::font(textStyle)), m_colour(textStyle.color), m_fill(fill),
          m_fillEnd(fillEnd), m_border(border), m_radius(radius), m_padding(padding) {
        // The text is painted by hand, so without this name a screen reader would find nothing to
        // read.
        setAccessibleName(label);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Measured with the same font that paintEvent uses. The extra 2 in the width leaves room for
    // the 1-wide border on both sides: a 60-wide text with 10 of padding left and right asks for
    // 60 + 10 + 10 + 2 = 82. The minimum is the same size, so a layout does not squeeze the text.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(m_font);
        return {metrics.horizontalAdvance(m_label) + m_padding.left() + m_padding.right() + 2,
                metrics.height() + m_padding.top() + m_padding.bottom()};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    [[nodiscard]] const QString& label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1-wide pen is centred on its path, so the box is drawn in by half a pixel; otherwise
        // the outer half of the border would be cut off at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // The cap at half the height keeps the ends circular. A 24-high chip has a 23-high box, so
        // a radius of 20 becomes 11.5; left at 20, the horizontal radius would exceed the vertical
        // one and the ends would turn elliptical.
        const double radius = std::min(m_radius, box.height() / 2);
        if (m_fillEnd) {
            QLinearGradient gradient(box.topLeft(), box.bottomRight());
            gradient.setColorAt(0, m_fill);
            gradient.setColorAt(1, *m_fillEnd);
            painter.setBrush(gradient);
        } else {
            painter.setBrush(m_fill);
        }
        painter.setPen(QPen(m_border, 1));
        painter.drawRoundedRect(box, radius, radius);
        painter.setFont(m_font);
        painter.setPen(m_colour);
        painter.drawText(rect().marginsRemoved(m_padding), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
    QFont m_font;
    QColor m_colour;
    QColor m_fill;
    std::optional<QColor> m_fillEnd;
    QColor m_border;
    double m_radius;
    QMargins m_padding;
};

// The 4-wide accent along a card's leading edge.
class AccentBar final : public QWidget {
public:
    explicit AccentBar(QWidget* parent) : QWidget(parent) {
        // Only the width is fixed; the Expanding height lets the bar follow however tall the
        // card's content grows.
        setFixedWidth(4);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, 0, height());
        // Fades from 90 % of the primary colour at the top to 20 % at the bottom, over the height
        // at the time of painting.
        gradient.setColorAt(0, withAlpha(tokens().primary, 0.9));
        gradient.setColorAt(1, withAlpha(tokens().primary, 0.2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRoundedRect(QRectF(rect()), 2, 2);
    }
};

class Divider final : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), withAlpha(tokens().textPrimary, 0.08));
    }
};

// The header's identity block: logo beside or above the texts by the block's width and text scale.
class IdentityBlock final : public QWidget {
public:
    // Both widgets may come without a parent: adding them to the layout makes them children of
    // this block, which then owns them.
    IdentityBlock(QWidget* logo, QWidget* texts, QWidget* parent) : QWidget(parent), m_logo(logo), m_texts(texts) {
        m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(m_logo, 0, Qt::AlignTop);
        m_layout->addWidget(m_texts, 1);
        // Must follow the two addWidget calls, because setAlignment in arrange only finds a widget
        // that is already in the layout. The width is still provisional here; resizeEvent arranges
        // again with the real one.
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        arrange(event->size().width());
    }

private:
    // Switches the one layout between its two forms instead of rebuilding the block, so it can run
    // on each resize. Beside the texts the logo stands 16 away, above them 12.
    void arrange(int width) {
        const bool side = headerSideBySide(width, design::context().textScale());
        m_layout->setDirection(side ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setSpacing(side ? 16 : 12);
        // In the stacked form the logo also needs a horizontal alignment: a fixed-size widget with
        // none is centred in a vertical layout, while the texts below start at the leading edge.
        m_layout->setAlignment(m_logo, side ? Qt::AlignTop : (Qt::AlignTop | Qt::AlignLeading));
    }
    QWidget* m_logo;
    QWidget* m_texts;
    QBoxLayout* m_layout;
};

// The deal's own picture in the logo's place (no address: a framed placeholder).
class DealImage final : public QWidget {
public:
    DealImage(QString address, QWidget* parent) : QWidget(parent), m_address(std::move(address)) {
        setFixedSize(84, 84);
        setAccessibleName(copy("Deal image"));
        // An address of nothing but spaces counts as none. Size and accessible name are already
        // set by now, so the placeholder is complete without a picture child.
        if (m_address.trimmed().isEmpty()) {
            return;
        }
        // The picture itself (cover, corner radius 15) over the placeholder, shown once it has arrived.
        CachedImageWidget::Options options;
        options.height = 84;
        options.width = 84;
        options.fit = ImageFit::cover;
        options.radius = 15;
        auto* picture = new CachedImageWidget(m_address, options, this);
        picture->setObjectName(QStringLiteral("deal_header_image"));
        // No layout is involved: the widget's size was fixed at 84 by 84 above, so placing the
        // picture once is enough.
        picture->setGeometry(rect());
        // Mouse events go through the picture to the widget beneath it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        // In any state other than loaded the picture stays hidden, so the placeholder painted by
        // this widget remains visible while waiting and after a failure.
        const auto showWhenLoaded = [picture](CachedImageWidget::State state) {
            picture->setVisible(state == CachedImageWidget::State::loaded);
        };
        // Applied once by hand because the picture may already have a state when it is created,
        // and stateChanged only reports later changes.
        showWhenLoaded(picture->state());
        connect(picture, &CachedImageWidget::stateChanged, this, showWhenLoaded);
    }
    [[nodiscard]] const QString& address() const { return m_address; }

protected:
    // Paints the placeholder whether or not there is a picture; a loaded picture is a child widget
    // and so covers it.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tokens().divider, 1));
        painter.setBrush(tokens().surfaceInset);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
        painter.setPen(tokens().textSecondary);
        QFont font = design::font(cardStyle(28, 700));
        painter.setFont(font);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("⌂"));
    }

private:
    QString m_address;
};

// A collapsible section whose open state is kept per key across rebuilds.
class Expander final : public QWidget {
public:
    // `open` is kept as a pointer and written on each click, so the flag must outlive this widget;
    // the caller here passes the static one of breakdownOpen. The body becomes a child of this
    // widget.
    Expander(const QString& title, QWidget* body, bool* open, QWidget* parent)
        : QWidget(parent), m_body(body), m_open(open) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_button = new QToolButton(this);
        m_button->setAutoRaise(true);
        m_button->setCheckable(true);
        m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_button->setFont(design::font(cardStyle(13, 700)));
        QPalette colours = m_button->palette();
        colours.setColor(QPalette::ButtonText, tokens().textPrimary);
        m_button->setPalette(colours);
        m_button->setCursor(Qt::PointingHandCursor);
        m_title = title;
        m_button->setAccessibleName(title);
        column->addWidget(m_button, 0, Qt::AlignLeading);
        // The body gets its parent before refresh makes it visible; showing a widget that has no
        // parent would open it as a window of its own.
        body->setParent(this);
        column->addWidget(body);
        // The stored flag is the authority, not the button's own checked state: the click flips
        // the flag and refresh brings button and body in line with it. setChecked does not emit
        // clicked, so this cannot loop.
        connect(m_button, &QToolButton::clicked, this, [this] {
            *m_open = !*m_open;
            refresh();
        });
        refresh();
    }

private:
    // Brings body, check mark, arrow and spoken state in line with the flag. A hidden body takes
    // no room in the layout, so the card shrinks when the section is closed.
    void refresh() {
        m_body->setVisible(*m_open);
        m_button->setChecked(*m_open);
        m_button->setText((*m_open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + m_title);
        m_button->setAccessibleDescription(*m_open ? copy(QStringLiteral("Expanded")) : copy(QStringLiteral("Collapsed")));
    }
    QWidget* m_body;
    bool* m_open;
    QToolButton* m_button;
    QString m_title;
};

// The breakdown's open state, kept for the run by its key "deal-commission-breakdown".
bool& breakdownOpen() {
    // One flag for the whole process, closed at the start. A card that is rebuilt, or built for
    // another deal case, begins as the last one was left; nothing is saved between runs.
    static bool open = false;
    return open;
}

void addSpace(QVBoxLayout* column, int height) {
    column->addSpacing(height);
}

// kvRow, percentRow and moneyRow return null when there is nothing to show, so their results go
// through here. Each row carries its own bottom margin of 8, so a row left out leaves no gap
// behind.
void addIf(QVBoxLayout* column, QWidget* row) {
    if (row != nullptr) {
        column->addWidget(row);
    }
}

// A missing flag counts as not finalized, so the line then says the figure is an estimate.
QString finalityLine(const BookingData& deal) {
    return deal.commissionSnapshotFinalized.value_or(false)
               ? copy(QStringLiteral("Finalized at SPA and recorded in the wallet ledger."))
               : copy(QStringLiteral("Live estimate until SPA approval."));
}

// Every figure of these cards shrinks to fit its room rather than run over.
PriceWidget* price(double amount, double size, QColor colour, QWidget* parent) {
    PriceWidget::Options options;
    options.size = size;
    options.color = colour;
    options.scaleDownToFit = true;
    auto* widget = new PriceWidget(amount, options, parent);
    // Gives the figure a spoken text of its own; moneyRow replaces it with one that also names the
    // label.
    widget->setAccessibleName(widget->text());
    return widget;
}

}  // namespace

QString copy(const QString& english) {
    return design::context().copy(english);
}

// For texts that carry their Arabic wording at the call. The literals are UTF-8 bytes, hence
// fromUtf8; a Latin-1 conversion would garble the Arabic.
QString pick(const char* englishText, const char* arabicText) {
    return design::context().pick(QString::fromUtf8(englishText), QString::fromUtf8(arabicText));
}

// Any language other than Arabic counts as English here; the status texts are chosen by this.
bool english() {
    return !design::context().isArabic();
}

// Without a colour the text takes the scheme's onSurface at 76 %. A colour passed in is used as it
// is, with its own alpha.
TextStyle secondaryTextStyle(double size, std::optional<QColor> color) {
    return cardStyle(size, 400, color.value_or(withAlpha(design::theme().scheme.onSurface, 0.76)));
}

// From the outside in: a plain widget with a margin of 6, the glass panel, a row with the accent
// bar, and a box that holds the content inside the caller's margins. The returned outer widget is
// the one to add to a layout or to name; `content` is moved into the box.
QWidget* sectionCard(QWidget* content, QWidget* parent, QMargins margin) {
    auto* outer = new QWidget(parent);
    // A default name; the three cards built in this code replace it with their own.
    outer->setObjectName(QStringLiteral("deal_section_card"));
    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(6, 6, 6, 6);
    auto* inner = new QWidget();
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new AccentBar(inner));
    auto* box = new QWidget(inner);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(margin.left() + 6, margin.top(), margin.right(), margin.bottom());
    content->setParent(box);
    boxLayout->addWidget(content);
    row->addWidget(box, 1);
    glass_panel::Options options;
    // The panel adds no padding, so the accent bar reaches its edge; the content's distance comes
    // from the box's margins instead.
    options.padding = QMargins(0, 0, 0, 0);
    options.borderRadius = 22;
    ZeltoSurface* panel = glass_panel::glassPanel(inner, options, outer);
    outerLayout->addWidget(panel);
    return outer;
}

// Creates the content itself and hands its empty column back through `column`, which must not be
// null. The column's parentWidget() is that content widget, and the cards use it as the parent of
// their rows. Margins and spacing are zero, so the cards set each gap themselves.
QWidget* sectionCard(QVBoxLayout** column, QWidget* parent, QMargins margin) {
    auto* content = new QWidget();
    *column = new QVBoxLayout(content);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(0);
    return sectionCard(content, parent, margin);
}

// deal_case_status decides the wording and the rule; this function only turns the rule into
// colours. The rule is told whether a colour was given, not which one.
QWidget* statusChip(bool active, bool done, QWidget* parent, const std::optional<QString>& overrideText,
                    const std::optional<QColor>& overrideColor) {
    using Rule = deal_case_status::ChipSpec::Rule;
    const deal_case_status::ChipSpec spec =
        deal_case_status::statusChipSpec(active, done, overrideText, overrideColor.has_value(), english());
    // Starts as an invalid colour and is set by each case below, so a new rule needs a case of its
    // own here.
    QColor fill;
    QColor textColour = tokens().textPrimary;
    switch (spec.rule) {
    case Rule::override:
        // Dereferences the optional, so this rule may only come back when a colour was reported as
        // given.
        fill = withAlpha(*overrideColor, 0.12);
        break;
    case Rule::complete:
        fill = withAlpha(QColor(0x4C, 0xAF, 0x50), 0.10);
        break;
    case Rule::inProgress:
        fill = withAlpha(tokens().primary, 0.10);
        break;
    case Rule::pending:
        fill = withAlpha(QColor(0x9E, 0x9E, 0x9E), 0.10);
        // The text colour on surfaces at 72 %.
        textColour = withAlpha(tokens().textPrimary, 0.72);
        break;
    }
    // The border is the text colour at 45 %. As withAlpha replaces the alpha, a pending chip has
    // the same border strength as the others although its text is at 72 %.
    auto* pill = new Pill(spec.text, cardStyle(10, 700, textColour), fill, withAlpha(textColour, 0.45), 20,
                          QMargins(11, 5, 11, 5), parent);
    pill->setObjectName(QStringLiteral("deal_status_chip"));
    return pill;
}

// Returns null for an empty or blank value, before any widget is made, so the parent is left with
// no stray child. The caller must check for null or use addIf.
QWidget* kvRow(const QString& label, const QString& value, QWidget* parent) {
    if (value.trimmed().isEmpty()) {
        return nullptr;
    }
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    // The label and its colon in bold surface text, the value in the secondary style; both escaped. The
    // value is isolated so a number such as "+971…" keeps its own order in an Arabic line.
    const QColor secondary = secondaryTextStyle(12).color;
    const QString isolated = QChar(0x2068) + value.toHtmlEscaped() + QChar(0x2069);
    // The three texts are filled in by one arg call, which replaces all the markers in a single
    // pass. Chained calls would scan text already inserted, and a value containing "%3" could be
    // changed. HexArgb keeps the alpha of the secondary colour: 76 % becomes a leading "c2".
    auto* line = text(QStringLiteral("<b>%1:</b>&nbsp; <span style=\"color:%2\">%3</span>")
                          .arg(label.toHtmlEscaped(), secondary.name(QColor::HexArgb), isolated),
                      cardStyle(12, 400, tokens().textPrimary), row);
    line->setTextFormat(Qt::RichText);
    // The spoken name is built from the plain texts, without markup, escapes or isolating
    // characters.
    line->setAccessibleName(label + QStringLiteral(": ") + value);
    layout->addWidget(line);
    return row;
}

// `number` is already a percentage, not a fraction: 2.5 gives "2.50%". Zero and below return null
// unless showAtZero is set. The figure is formatted with a dot and Latin digits whatever the
// language.
QWidget* percentRow(const QString& label, double number, bool showAtZero, QWidget* parent) {
    if (!showAtZero && number <= 0) {
        return nullptr;
    }
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(text(label, secondaryTextStyle(12), row), 1);
    const QString figure = QString::number(number, 'f', 2) + QStringLiteral("%");
    // The figure does not wrap; the label takes the remaining width and wraps instead.
    QLabel* value = text(figure, cardStyle(13, 600, tokens().primaryText), row, false);
    value->setAccessibleName(label + QStringLiteral(" ") + figure);
    layout->addWidget(value);
    return row;
}

// Zero and negative amounts return null, so a deal with nothing released simply has no such row.
// Use addIf or check the result.
QWidget* moneyRow(const QString& label, double amount, QWidget* parent, const std::optional<QColor>& valueColor) {
    if (amount <= 0) {
        return nullptr;
    }
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(text(label, secondaryTextStyle(12), row), 1);
    PriceWidget* value = price(amount, 14, valueColor.value_or(tokens().textPrimary), row);
    value->setAccessibleName(label + QStringLiteral(" ") + value->text());
    layout->addWidget(value, 0, Qt::AlignTrailing);
    return row;
}

QColor tierColor(const QString& tierKey) {
    switch (amounts::tierTone(tierKey)) {
    case amounts::TierTone::green:
        return QColor(0x2E, 0x9D, 0x4F);
    case amounts::TierTone::orange:
        return QColor(0xF0, 0x8A, 0x00);
    case amounts::TierTone::red:
        return QColor(0xE5, 0x39, 0x35);
    case amounts::TierTone::primary:
        // Leaves the switch for the return below, which takes the colour from the current palette;
        // the other three tones are the same in light and dark themes.
        break;
    }
    return tokens().primary;
}

// Takes the width of the identity block, not of the card. At 320 wide and scale 1.0 the logo
// stands beside the texts; at 300 it goes above them, and at scale 1.5 it does so at any width.
// Both limits are inclusive: 310 at 1.3 is still side by side.
bool headerSideBySide(double blockWidth, double textScale) {
    return blockWidth >= 310 && textScale <= 1.3;
}

// Returns null only when the response holds no booking detail; otherwise the header is built even
// if most fields are missing.
QWidget* dealHeader(const BookingDetailResponse& detail, QWidget* parent) {
    if (!detail.bookingDetail) {
        return nullptr;
    }
    const BookingData& deal = *detail.bookingDetail;
    const DealKind kind = deal_case_status::resolveDealKind(detail);
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(&column, parent, QMargins(16, 16, 16, 16));
    card->setObjectName(QStringLiteral("deal_header"));
    QWidget* host = column->parentWidget();

    // Kind and number, wrapping onto a second line when the card is narrow (8 apart).
    auto* pills = new stage_view::WrapRow(host);
    pills->setObjectName(QStringLiteral("deal_header_pills"));
    const QString kindText = kind == DealKind::offPlan ? pick("Off-plan", "على المخطط") : pick("Secondary", "إعادة البيع");
    pills->add(new Pill(kindText, cardStyle(11, 700, tokens().textPrimary), withAlpha(tokens().primary, 0.20),
                              withAlpha(tokens().primary, 0.65), 20, QMargins(10, 4, 10, 4), host,
                              withAlpha(tokens().primary, 0.08)));
    // A deal without an id is shown as "#0".
    pills->add(new Pill(QStringLiteral("#") + QString::number(deal.id.value_or(0)),
                              cardStyle(13, 700, tokens().textPrimary), tokens().surfaceInset, tokens().divider, 20,
                              QMargins(10, 4, 10, 4), host));
    column->addWidget(pills);
    addSpace(column, 16);

    // Identity block.
    QString imageAddress;
    // The service's pictures are looked at only when there is no package at all. A package without
    // images leaves the address empty, which gives the placeholder.
    if (deal.bookingPackage) {
        const QStringList images = deal.bookingPackage->attchments.value_or(QStringList());
        imageAddress = images.isEmpty() ? QString() : images.first();
    } else if (detail.service && detail.service->attchmentsArray && !detail.service->attchmentsArray->empty()) {
        imageAddress = detail.service->attchmentsArray->front().url.value_or(QString());
    }
    const bool offPlan = kind == DealKind::offPlan;
    // Created first and without a parent because it is handed to the logo view as its fallback.
    auto* fallback = new DealImage(imageAddress, nullptr);
    std::optional<QString> logo;
    // Only an off-plan deal passes a logo address on; for a secondary deal `logo` stays empty even
    // when the developer has one.
    if (offPlan && !countsAsEmpty(deal.developerLogoUrl)) {
        logo = deal.developerLogoUrl;
    }
    const QString developer = textOrEmpty(deal.developerName);
    auto* logoView = new DealDeveloperLogo(logo, developer.isEmpty() ? std::nullopt : std::optional<QString>(developer),
                                           84, fallback, offPlan, nullptr);
    logoView->setFixedSize(84, 84);

    auto* texts = new QWidget();
    auto* textColumn = new QVBoxLayout(texts);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(0);
    const QString name = deal.bookingPackage ? deal.bookingPackage->name.value_or(QString())
                                             : textOrEmpty(deal.serviceName);
    auto* nameView = new ClampedText(name == QLatin1String("null") ? QString() : name, cardStyle(16, 700),
                                     tokens().textPrimary, 2, texts);
    nameView->setAccessibleName(name);
    textColumn->addWidget(nameView);
    if (!developer.isEmpty()) {
        textColumn->addSpacing(4);
        textColumn->addWidget(text(developer, secondaryTextStyle(12), texts));
    }
    textColumn->addSpacing(6);
    const QString statusText = deal_case_status::statusLabel(deal_case_status::rawStatus(detail), english());
    auto* statusView = new ClampedText(statusText, secondaryTextStyle(11), secondaryTextStyle(11).color, 1, texts);
    statusView->setObjectName(QStringLiteral("deal_header_status"));
    textColumn->addWidget(statusView);
    textColumn->addSpacing(12);
    textColumn->addWidget(price(amounts::propertyPrice(detail), 18, figureOrange(), texts), 0, Qt::AlignLeading);
    textColumn->addSpacing(2);
    textColumn->addWidget(text(copy(QStringLiteral("Property Price")), secondaryTextStyle(10), texts));
    column->addWidget(new IdentityBlock(logoView, texts, host));

    addSpace(column, 14);
    column->addWidget(new Divider(host));
    addSpace(column, 14);

    // Tier and share.
    const QString tier = amounts::developerTier(detail);
    const QColor tone = tierColor(tier);
    auto* share = new QHBoxLayout();
    share->setSpacing(0);
    // Built for an empty tier as well, with the label and tone the lookups give for it, whereas
    // dealInfoCard leaves its tier pill out in that case.
    auto* tierPill = new Pill(copy(amounts::tierLabel(tier)), cardStyle(10, 700, tokens().textPrimary),
                              withAlpha(tone, 0.12), tone, 16, QMargins(10, 4, 10, 4), host);
    tierPill->setObjectName(QStringLiteral("deal_header_tier"));
    share->addWidget(tierPill);
    share->addStretch(1);
    // The percentage appears only when both the deal's commission and the agent's share are above
    // zero. A commission of 5 with a share of 50 reads "50.00% share"; with a commission of 0 the
    // same share reads "Your commission". The amount after "≈" is shown either way.
    const double agentPercent = amounts::agentCommissionPercent(detail);
    const QString shareText =
        amounts::commissionPct(detail) > 0 && agentPercent > 0
            ? QString::number(agentPercent, 'f', 2) + QStringLiteral("% ") + copy(QStringLiteral("share"))
            : copy(QStringLiteral("Your commission"));
    QLabel* shareView = text(shareText, secondaryTextStyle(11), host, false);
    shareView->setObjectName(QStringLiteral("deal_header_share"));
    share->addWidget(shareView);
    share->addSpacing(6);
    share->addWidget(text(QStringLiteral("≈"), secondaryTextStyle(11), host, false));
    share->addSpacing(6);
    share->addWidget(price(amounts::agentCommissionAmount(detail), 13, tokens().textPrimary, host));
    column->addLayout(share);

    if (!countsAsEmpty(deal.description)) {
        addSpace(column, 12);
        // Its first 80 characters with " ...read more" at their end, all of it with " read less"; the text
        // in the secondary style, the links (through the copy table) in the primary colour.
        auto* description = new ExpandableText(*deal.description, 80, design::font(secondaryTextStyle(12)), host);
        // The leading space is joined on after the lookup, so the copy table is asked for the bare
        // words.
        description->setLinks(QStringLiteral(" ") + copy(QStringLiteral("...read more")),
                              QStringLiteral(" ") + copy(QStringLiteral("read less")));
        // Passed as functions rather than colours, so each call reads the theme of that moment.
        description->setColours([] { return secondaryTextStyle(12).color; }, [] { return tokens().primaryText; });
        description->setObjectName(QStringLiteral("deal_header_description"));
        column->addWidget(description);
    }
    return card;
}

QWidget* commissionOverviewCard(const BookingDetailResponse& detail, QWidget* parent) {
    if (!detail.bookingDetail) {
        return nullptr;
    }
    const double propertyPrice = amounts::propertyPrice(detail);
    const double bookingAmount = amounts::bookingAmount(detail);
    const double percent = amounts::commissionPct(detail);
    const double gross = amounts::commissionAmountCalculated(detail);
    // One positive figure is enough for the card; it is left out only when all four are zero or
    // below.
    if (propertyPrice <= 0 && bookingAmount <= 0 && percent <= 0 && gross <= 0) {
        return nullptr;
    }
    const BookingData& deal = *detail.bookingDetail;
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(&column, parent);
    card->setObjectName(QStringLiteral("deal_commission_card"));
    QWidget* host = column->parentWidget();
    column->addWidget(text(pick("Commission Overview", "نظرة عامة على العمولة"), cardStyle(16, 700), host));
    addSpace(column, 12);
    column->addWidget(text(copy(QStringLiteral("Your commission")), secondaryTextStyle(12), host));
    addSpace(column, 6);
    PriceWidget* figure = price(amounts::agentCommissionAmount(detail), 24, tokens().primaryText, host);
    figure->setObjectName(QStringLiteral("deal_commission_figure"));
    column->addWidget(figure, 0, Qt::AlignLeading);
    addSpace(column, 6);
    column->addWidget(text(finalityLine(deal), secondaryTextStyle(11), host));
    addSpace(column, 8);

    // Made without a parent, because Expander takes the finished body over at the end.
    auto* body = new QWidget();
    body->setObjectName(QStringLiteral("deal-commission-breakdown"));
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addSpacing(4);
    // Explains the figures to the agent: 1,000,000 at 5 % is a gross of 50,000, and a share of 50
    // % makes that 25,000. The rows below take their amounts from deal_case_commission and
    // calculate nothing here, so this sentence must be kept in step with those functions.
    rows->addWidget(text(copy(QStringLiteral(
                             "Gross = property price × commission %. Your commission = gross × deal share.")),
                         secondaryTextStyle(11), body));
    rows->addSpacing(4);
    rows->addWidget(text(finalityLine(deal), secondaryTextStyle(11), body));
    rows->addSpacing(16);
    addIf(rows, moneyRow(pick("Property price", "العقار السعر"), propertyPrice, body));
    addIf(rows, moneyRow(copy(QStringLiteral("Booking Amount")), bookingAmount, body));
    rows->addSpacing(12);
    addIf(rows, percentRow(pick("Entered commission %", "نسبة العمولة المدخلة %"), percent, false, body));
    addIf(rows, moneyRow(copy(QStringLiteral("Gross deal commission")), gross, body));
    // Shown even at zero, as "0.00%", unlike the entered commission above, so the reader can see
    // which share the agent's amount rests on.
    addIf(rows, percentRow(copy(QStringLiteral("Your deal share")), amounts::agentCommissionPercent(detail), true, body));
    addIf(rows, moneyRow(copy(QStringLiteral("Your commission")), amounts::agentCommissionAmount(detail), body,
                         figureOrange()));
    addIf(rows, moneyRow(copy(QStringLiteral("ZELTO share")), amounts::zeltoCommissionAmount(detail), body));
    addIf(rows, moneyRow(copy(QStringLiteral("Locked commission")), amounts::lockedAmount(detail), body));
    addIf(rows, moneyRow(copy(QStringLiteral("Already released")), amounts::releasedAmount(detail), body));
    column->addWidget(new Expander(copy(QStringLiteral("Commission breakdown")), body, &breakdownOpen(), host));
    return card;
}

QWidget* dealInfoCard(const BookingDetailResponse& detail, QWidget* parent) {
    if (!detail.bookingDetail) {
        return nullptr;
    }
    const BookingData& deal = *detail.bookingDetail;
    const QString tier = amounts::developerTier(detail);
    // Every field shown below must be listed here. A new row missing from this list would not
    // count as content, and a deal with only that field filled would get no card. Pointers avoid
    // copying the texts; they stay valid because `deal` refers into `detail`.
    const std::optional<QString>* fields[] = {
        &deal.buyerFullName, &deal.buyerMobile,   &deal.buyerEmail,   &deal.buyerResidencyStatus, &deal.emirate,
        &deal.cityArea,      &deal.developerName, &deal.projectName,  &deal.buildingNumber,       &deal.propertyType,
        &deal.bedrooms,      &deal.furnishedStatus, &deal.dateOfOffer,
    };
    // A tier alone is enough for the card, even when all the listed fields are empty.
    bool any = !tier.isEmpty();
    for (const std::optional<QString>* value : fields) {
        any = any || !countsAsEmpty(*value);
    }
    if (!any) {
        return nullptr;
    }
    QVBoxLayout* column = nullptr;
    QWidget* card = sectionCard(&column, parent);
    card->setObjectName(QStringLiteral("deal_info_card"));
    QWidget* host = column->parentWidget();
    column->addWidget(text(pick("Deal Information", "صفقة عقارية المعلومات"), cardStyle(16, 700), host));
    if (!tier.isEmpty()) {
        addSpace(column, 12);
        const QColor tone = tierColor(tier);
        auto* pill = new Pill(copy(QStringLiteral("Developer Tier")) + QStringLiteral(": ") + copy(amounts::tierLabel(tier)),
                              cardStyle(11, 700, tokens().textPrimary), withAlpha(tone, 0.14), withAlpha(tone, 0.60), 20,
                              QMargins(10, 4, 10, 4), host);
        pill->setObjectName(QStringLiteral("deal_info_tier"));
        column->addWidget(pill, 0, Qt::AlignLeading);
    }
    addSpace(column, 16);
    // The check has to come first, because the line dereferences the optional and would otherwise
    // show a bare "Offer:".
    if (!countsAsEmpty(deal.dateOfOffer)) {
        column->addWidget(text(copy(QStringLiteral("Offer")) + QStringLiteral(": ") + *deal.dateOfOffer,
                               secondaryTextStyle(11), host));
    }
    // Looks the label up in the copy table and drops the row when the value is blank, so missing
    // fields need no check at the calls.
    const auto row = [&](const char* label, const QString& value) {
        addIf(column, kvRow(copy(QString::fromUtf8(label)), value, host));
    };
    // For fields that hold a stored code: it is turned into a readable label, then translated. An
    // empty label is returned as it is, so that kvRow leaves the row out. Free text such as names
    // and places goes through textOrEmpty alone and is shown as stored.
    const auto option = [](const std::optional<QString>& stored) {
        const QString label = amounts::enumLabel(textOrEmpty(stored));
        return label.isEmpty() ? label : design::context().copy(label);
    };
    column->addWidget(text(copy(QStringLiteral("Buyer")), cardStyle(13, 700), host));
    addSpace(column, 10);
    row("Full Name", textOrEmpty(deal.buyerFullName));
    row("Mobile", textOrEmpty(deal.buyerMobile));
    row("Email", textOrEmpty(deal.buyerEmail));
    row("Residency", option(deal.buyerResidencyStatus));
    addSpace(column, 16);
    column->addWidget(text(copy(QStringLiteral("Property")), cardStyle(13, 700), host));
    addSpace(column, 10);
    row("Emirate", textOrEmpty(deal.emirate));
    row("City / Area", textOrEmpty(deal.cityArea));
    row("Developer", textOrEmpty(deal.developerName));
    row("Project", textOrEmpty(deal.projectName));
    row("Building No.", textOrEmpty(deal.buildingNumber));
    row("Property Type", option(deal.propertyType));
    row("Bedrooms", textOrEmpty(deal.bedrooms));
    row("Furnished", option(deal.furnishedStatus));
    return card;
}

}  // namespace deal_case_cards
