// The deal review page.
#include "screens/deal_wizard/deal_review_page.h"

#include "kivo/content/cached_image.h"
#include "kivo/indicators/loaders.h"
#include "kivo/pages/status_pill.h"
#include "locale/text_direction.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/page_metrics.h"
#include "ui/presentation/design_context.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QGridLayout>
#include <QImageReader>
#include <QLinearGradient>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>

using deal_wizard_ui::copy;

// Copies the wizard's state into plain values, so the page can be built without asking
// DealWizardState again. Stage and ID type come from the state only for an agent's draft; any
// other deal gets the fixed values "lead" and "emirates_id", whatever the state holds. The ID type
// also decides the reminder under the images.
DealReviewValues DealReviewValues::from(DealWizardState& s) {
    DealReviewValues v;
    v.dealKind = s.dealType();
    v.stage = s.isAgentDraft() ? s.dealStage() : QStringLiteral("lead");
    v.source = s.text(DealField::dealSource);
    v.fullName = s.text(DealField::buyerName);
    v.nationality = s.text(DealField::buyerNationality);
    v.mobile = s.buildMobileNumber();
    v.email = s.text(DealField::buyerEmail);
    v.idType = s.isAgentDraft() ? s.buyerIdType() : QStringLiteral("emirates_id");
    v.idNumber = s.text(DealField::buyerIdNumber);
    v.residency = s.residency();
    v.address = s.text(DealField::buyerAddress);
    v.price = s.text(DealField::price);
    v.booking = s.text(DealField::bookingAmount);
    v.commissionPct = s.text(DealField::commissionPercent);
    v.commissionAmount = s.text(DealField::commissionAmount);
    v.emirate = s.emirate();
    v.area = s.text(DealField::cityArea);
    v.project = s.text(DealField::projectName);
    v.building = s.text(DealField::building);
    v.community = s.text(DealField::community);
    v.propertyType = s.propertyType();
    v.bedrooms = s.text(DealField::bedrooms);
    v.bathrooms = s.text(DealField::bathrooms);
    v.unitSize = s.text(DealField::unitSize);
    v.parking = s.text(DealField::parking);
    v.furnished = s.furnishedStatus();
    v.view = s.text(DealField::view);
    v.offerDate = s.text(DealField::offerDate);
    v.transferDate = s.text(DealField::transferDate);
    v.sellerTitleDeed = s.text(DealField::sellerTitleDeed);
    v.sellerPhone = s.text(DealField::sellerPhone);
    v.sellerEmail = s.text(DealField::sellerEmail);
    v.sellingPrice = s.text(DealField::sellerSellingPrice);
    v.buyerPhone = s.text(DealField::secondaryBuyerPhone);
    v.buyerEmail = s.text(DealField::secondaryBuyerEmail);
    v.split2Pct = s.text(DealField::commissionPercent2);
    v.split2Amount = s.text(DealField::commissionAmount2);
    v.imageFiles = s.imageFiles();
    v.attachments = s.existingAttachments();
    return v;
}

// The one-line text of the first pill. A blank stage, or one of spaces only, becomes "-", so a
// secondary deal without a stage ends in "• -" instead of a dangling bullet.
QString DealReviewValues::summary() const {
    const QString kind = isSecondary() ? copy("Secondary") : copy("Off-plan");
    const QString shownStage = stage.trimmed().isEmpty() ? QStringLiteral("-") : copy(stage);
    return kind + QStringLiteral(" • ") + shownStage;
}

// The prefix covers both http and https and is case-sensitive. ReviewImageCell uses the answer
// twice: to choose between a download and a file read, and to choose the pill's text.
bool deal_review::isUploaded(const QString& image) {
    return image.startsWith(QLatin1String("http"));
}

// Joins both image sources in display order: attachment URLs first, then local files. Empty
// entries and exact repeats are dropped. Attachments A, none, A with files B, A and an empty path
// give A, B. The page takes its image count from this list, so the number matches the cells shown.
QStringList DealReviewValues::images() const {
    QStringList out;
    for (const Attachments& attachment : attachments) {
        // An attachment may have no URL at all; it is turned into an empty string here and skipped
        // by the next test.
        const QString url = attachment.url.value_or(QString());
        if (!url.isEmpty() && !out.contains(url)) {
            out << url;
        }
    }
    for (const QString& path : imageFiles) {
        if (!path.isEmpty() && !out.contains(path)) {
            out << path;
        }
    }
    return out;
}

namespace {

// Gives "-" for empty or blank text and otherwise the text without its outer spaces. valueTile()
// applies it, so callers pass their values raw.
QString shown(const QString& value) {
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("-") : trimmed;
}

// For texts that bring both languages along, where copy() is given only the English one. The
// literals are read as UTF-8, which the Arabic needs.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// fromRgba keeps the alpha held in the constant; QColor's constructor from a QRgb would ignore it.
// The function itself is also handed to ReviewIcon as its colour source.
QColor brandOrange() {
    return QColor::fromRgba(deal_review::kBrandOrange);
}

// Scales the style's size, so 14 at a scale of 1.5 becomes 21, and replaces the weight only when
// one is given. The result is a fixed font: widgets that store it do not follow a later change of
// scale.
QFont scaledFont(const TextStyle& style, double scale, std::optional<int> weight = std::nullopt) {
    TextStyle scaled = style.withSize(style.size * scale);
    if (weight) {
        scaled = scaled.withWeight(*weight);
    }
    return design::font(scaled);
}

// A label in a palette role, read as it paints, at the start edge of the language's direction.
FittingLabel* roleLabel(const QString& text, const QFont& font, KivoPaletteRole role, QWidget* parent) {
    auto* view = new FittingLabel(text, parent);
    view->setWordWrap(true);
    view->setFont(font);
    // The role is a pointer to a palette member, looked up on each call, so the label holds no
    // colour of its own. Font and alignment, by contrast, are settled when the label is made.
    view->followColour([role] { return design::palette().*role; });
    view->setAccessibleName(text);
    view->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    return view;
}

// An icon of the app's set in a fixed square, its colour read as it paints.
class ReviewIcon final : public QWidget {
public:
    // Takes a function instead of a colour, since paintEvent() asks for it on each repaint. The
    // side is rounded to whole pixels, and mouse events pass through to the widget beneath.
    ReviewIcon(QString name, double side, std::function<QColor()> colour, QWidget* parent)
        : QWidget(parent), m_name(std::move(name)), m_colour(std::move(colour)) {
        const int px = static_cast<int>(std::lround(side));
        setFixedSize(px, px);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        app_icons::paint(painter, QRectF(rect()), m_name, m_colour());
    }

private:
    QString m_name;
    std::function<QColor()> m_colour;
};

// A fully rounded pill: the colour at 14 % over the panel with a 40 % outline and the text in the
// colour pushed until it reads (the theme's text colour for the neutral one); one line, elided.
class ReviewPill final : public QWidget {
public:
    // No colour means the neutral pill: the palette's secondary text colour tints it and the
    // primary text colour writes on it. The font must be set on the widget, because the size
    // hints, the eliding and the painting all measure with font().
    ReviewPill(QString text, std::optional<QColor> colour, double scale, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_colour(colour), m_scale(scale) {
        setFont(scaledFont(DesignContext::instance().theme().text.labelMedium, scale, 700));
        setAccessibleName(m_text);
        accessibility::setRole(this, QAccessible::StaticText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        // At scale 1, a text 60 wide and 16 high asks for 60 + 20 + 2 = 82 by 28. The 2 spare
        // pixels leave 62 for the 60 of text, so rounding does not cause an ellipsis at the
        // preferred width.
        return {metrics.horizontalAdvance(m_text) + padding() * 2 + 2, metrics.height() + static_cast<int>(12 * m_scale)};
    }
    // Lets a narrow row squeeze the pill down to its padding and the width of three ellipses;
    // drawnText() then shortens the text. The height does not shrink.
    [[nodiscard]] QSize minimumSizeHint() const override {
        return {padding() * 2 + QFontMetrics(font()).horizontalAdvance(QStringLiteral("…")) * 3, sizeHint().height()};
    }
    [[nodiscard]] QString drawnText() const {
        // The lower bound of 0 covers a pill narrower than its own padding, where the remaining
        // width would be negative.
        return QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, std::max(0, width() - padding() * 2));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        const QColor base = m_colour.value_or(palette.textSecondary);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half a pixel inwards on each side keeps the one-pixel outline inside the widget and on
        // pixel centres, so its edges are neither cut nor blurred.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors::withOpacity(base, 0.40), 1.0));
        painter.setBrush(colors::withOpacity(base, 0.14));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setPen(m_colour ? status_pill::textColorOf(base, palette.surfaceCard) : palette.textPrimary);
        painter.setFont(font());
        painter.drawText(rect().adjusted(padding(), 0, -padding(), 0), Qt::AlignCenter, drawnText());
    }

private:
    // Shared by the size hints, the eliding and the drawing. They must use the same number, or
    // text that was measured to fit would be cut.
    [[nodiscard]] int padding() const { return static_cast<int>(std::lround(10 * m_scale)); }
    QString m_text;
    std::optional<QColor> m_colour;
    double m_scale;
};

// One value: the icon in the brand orange, the label in small muted text and the value under it.
QWidget* valueTile(const QString& labelText, const QString& value, const QString& icon, double scale, QWidget* parent) {
    const KivoTextTheme& text = DesignContext::instance().theme().text;
    auto* tile = new QWidget(parent);
    auto* row = new QHBoxLayout(tile);
    const int pad = static_cast<int>(std::lround(6 * scale));
    row->setContentsMargins(0, pad, 0, pad);
    row->setSpacing(static_cast<int>(std::lround(10 * scale)));
    row->addWidget(new ReviewIcon(icon, 20 * scale, brandOrange, tile), 0, Qt::AlignTop);
    auto* column = new QVBoxLayout();
    column->setSpacing(static_cast<int>(std::lround(2 * scale)));
    column->addWidget(roleLabel(labelText, scaledFont(text.bodySmall, scale), &KivoPalette::textSecondary, tile));
    const QString valueText = shown(value);
    auto* valueLabel = roleLabel(valueText, scaledFont(text.bodyMedium, scale, 600), &KivoPalette::textPrimary, tile);
    // Replaces the name roleLabel() gave, so that a screen reader hears the value with its label,
    // for example "Email: -" for an empty address.
    valueLabel->setAccessibleName(labelText + QStringLiteral(": ") + valueText);
    column->addWidget(valueLabel);
    row->addLayout(column, 1);
    return tile;
}

// One image of the grid: cropped to fill its rounded square, darkened towards the bottom, with its
// source pill at the bottom-left; a broken-image icon on a faint square when it cannot be read.
class ReviewImageCell final : public QWidget {
public:
    // Starts loading at once. An uploaded image arrives later through the callback, while a local
    // file is decoded here, before the constructor returns. Both ways end in take().
    ReviewImageCell(QString image, double scale, QWidget* parent)
        : QWidget(parent), m_image(std::move(image)), m_scale(scale), m_uploaded(deal_review::isUploaded(m_image)) {
        m_pill = m_uploaded ? copy("Uploaded") : copy("Local");
        setAccessibleName(IdPassportPicker::fileName(m_image) + QStringLiteral(" · ") + m_pill);
        accessibility::setRole(this, QAccessible::Graphic);
        if (m_uploaded) {
            QPointer<ReviewImageCell> self(this);
            // The download can outlast the cell, so the callback goes through a QPointer and does
            // nothing once the cell is gone.
            m_reply = cached_image::loadNetworkImage(m_image, 512, this, [self](const QImage& picture) {
                if (self) {
                    self->take(picture);
                }
            });
        } else {
            QImageReader reader(m_image);
            reader.setAutoTransform(true);
            const QSize size = reader.size();
            // The size is known before decoding, so a large photo is decoded small: 4000 by 3000
            // becomes 1024 by 768. The limit is a square, so it holds as well when the automatic
            // transform turns the picture by 90 degrees. If the size cannot be told, the file is
            // read without scaling.
            if (size.isValid() && std::max(size.width(), size.height()) > 1024) {
                reader.setScaledSize(size.scaled(1024, 1024, Qt::KeepAspectRatio));
            }
            take(reader.read());
        }
    }
    ~ReviewImageCell() override {
        // Stops a download still under way. The pointer is null for a local file, after take() has
        // run, and when the reply object has already been deleted.
        if (m_reply) {
            m_reply->abort();
        }
    }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] const QString& pillText() const { return m_pill; }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF box(rect());
        const double radius = 12 * m_scale;
        QPainterPath clip;
        clip.addRoundedRect(box, radius, radius);
        // The clip gives the placeholder, the picture and the shade their rounded corners. The
        // picture needs it most: with the cover fit it can reach beyond the box.
        painter.setClipPath(clip);
        // An empty picture has two meanings: still loading, which shows the faint square alone, or
        // failed, which adds the icon. Neither gets the shade or the source pill.
        if (m_picture.isNull()) {
            painter.fillRect(box, colors::withOpacity(palette.textPrimary, 0.06));
            if (m_failed) {
                const double side = 28 * m_scale;
                app_icons::paint(painter, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                                 u"broken_image", palette.textSecondary);
            }
            return;
        }
        painter.drawImage(cached_image::fitRect(QSizeF(m_picture.size()), box, ImageFit::cover), m_picture);
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        // The shade is fully clear down to 45 % of the height and then darkens to 150 of 255,
        // about 59 % black, at the bottom edge, behind the pill.
        shade.setColorAt(0.45, QColor(0, 0, 0, 0));
        shade.setColorAt(1.0, QColor(0, 0, 0, 150));
        painter.fillRect(box, shade);
        painter.setClipping(false);
        const QFont font = scaledFont(DesignContext::instance().theme().text.labelSmall, m_scale, 700);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const double inset = 6 * m_scale;
        const double padX = 7 * m_scale;
        const QSizeF pillSize(metrics.horizontalAdvance(m_pill) + padX * 2, metrics.height() + 4 * m_scale);
        // Placed upwards from the bottom edge: in a cell 100 high at scale 1 with text 14 high,
        // the pill is 18 high and starts at 100 - 6 - 18 = 76.
        const QRectF pill(QPointF(inset, box.height() - inset - pillSize.height()), pillSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, m_pill);
    }

private:
    // The common end of both loading ways. It drops the finished reply, so the destructor has
    // nothing to abort, and treats a null picture as a failure. The repaint is only scheduled, so
    // calling it from the constructor is fine.
    void take(const QImage& picture) {
        m_reply = nullptr;
        m_picture = picture;
        m_failed = picture.isNull();
        update();
    }
    QString m_image;
    double m_scale;
    // Must stay declared after m_image: members are initialised in the order of declaration, and
    // this one is worked out from m_image, the constructor's argument having been moved away.
    bool m_uploaded;
    QString m_pill;
    QImage m_picture;
    bool m_failed = false;
    QPointer<QNetworkReply> m_reply;
};

// The images in rows of three square cells, 8 apart, as tall as its rows (it does not scroll itself).
class ReviewImageGrid final : public QWidget {
public:
    // The cells are children of the grid, which deletes them; m_cells only keeps their order for
    // placing them.
    ReviewImageGrid(const QStringList& images, double scale, QWidget* parent) : QWidget(parent), m_gap(8 * scale) {
        for (const QString& image : images) {
            m_cells.push_back(new ReviewImageCell(image, scale, this));
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Without this flag in the size policy, a layout would not ask for heightForWidth(), and
        // the square cells would not get a height that follows the page's width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        // Adding 2 before dividing rounds up to whole rows. Four images at a width of 316 with a
        // gap of 8 make 2 rows of 100, so the height is 2 * 100 + 8 = 208. The ceiling below keeps
        // the last row from losing a fraction of a pixel.
        const int rows = (static_cast<int>(m_cells.size()) + 2) / 3;
        return rows == 0 ? 0 : static_cast<int>(std::ceil(rows * cellSide(width) + (rows - 1) * m_gap));
    }
    [[nodiscard]] QSize sizeHint() const override { return {300, heightForWidth(300)}; }

protected:
    void resizeEvent(QResizeEvent*) override {
        const double side = cellSide(width());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
            const int column = i % 3;
            const int row = i / 3;
            double x = column * (side + m_gap);
            // Mirrors the columns for right-to-left layouts: with a width of 316 and cells of 100,
            // the first image moves from x = 0 to 216.
            if (rtl) {
                x = width() - x - side;
            }
            // Positions are computed in fractions and rounded for each cell separately, so
            // rounding errors do not add up along a row.
            m_cells[static_cast<std::size_t>(i)]->setGeometry(QRectF(x, row * (side + m_gap), side, side).toRect());
        }
    }

private:
    // Both the height and the placement rely on this side, so the rows fill exactly the height
    // asked for. A width smaller than the two gaps gives 0 instead of a negative side.
    [[nodiscard]] double cellSide(int width) const { return std::max(0.0, (width - 2 * m_gap) / 3.0); }
    double m_gap;
    std::vector<ReviewImageCell*> m_cells;
};

// The layer over the whole page while the wizard is busy: black at 35 %, the shared loader in the
// centre and "To Confirmation..." in bold white under it (with a dark halo, so that it reads over a
// light page too).
class ReviewBusyLayer final : public QWidget {
public:
    ReviewBusyLayer(double scale, QWidget* parent) : QWidget(parent), m_scale(scale) {
        m_text = copy("To Confirmation...");
        setAccessibleName(m_text);
        m_loader = new LoaderWidget(this);
        setFont(scaledFont(DesignContext::instance().theme().text.titleSmall, scale, 700));
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const QSize loader = m_loader->sizeHint() * m_scale;
        // The loader's lower edge sits on the middle line and the text starts 12 scaled pixels
        // below it. On a page 800 high with a loader of 60 at scale 1, the loader spans 340 to 400
        // and the text begins at 412.
        m_loader->setGeometry(QRect(QPoint((width() - loader.width()) / 2, height() / 2 - loader.height()), loader));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, static_cast<float>(deal_review::kBusyShade)));
        painter.setRenderHint(QPainter::Antialiasing);
        const QFontMetrics metrics(font());
        const QRect line(0, height() / 2 + static_cast<int>(12 * m_scale), width(), metrics.height());
        const QString drawn = metrics.elidedText(m_text, Qt::ElideRight, std::max(0, width() - 32));
        QPainterPath path;
        // addText() places text by its baseline, hence the added ascent. Centring uses the width
        // of the elided text, as the full text may be wider than the page.
        path.addText(QPointF((width() - metrics.horizontalAdvance(drawn)) / 2.0, line.top() + metrics.ascent()), font(),
                     drawn);
        // The dark outline goes first and the white fill over it. The stroke is centred on the
        // letters' edges, so its inner half is covered again and only the outer half remains as
        // the halo; in the reverse order it would thin the letters.
        painter.setPen(QPen(QColor(0, 0, 0, 170), 3.0 * m_scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPath(path);
    }
    // An empty handler still accepts the press, whereas QWidget's own would ignore it and let it
    // travel on to the page behind.
    void mousePressEvent(QMouseEvent*) override {}

private:
    double m_scale;
    QString m_text;
    LoaderWidget* m_loader;
};

// Measures the parent's window, as this runs in the page's initialiser list, before the page has
// been laid out. Without a parent, or with a window that has no size yet, 390 by 390 is used. The
// scale is taken once and does not follow later resizing.
double pageScale(QWidget* parent) {
    const QWidget* window = parent != nullptr ? parent->window() : nullptr;
    return page_metrics::uiScale(window != nullptr && !window->size().isEmpty() ? QSizeF(window->size())
                                                                                : QSizeF(390, 390));
}

}  // namespace

DealReviewPage::DealReviewPage(DealReviewValues values, std::function<void()> onEdit, std::function<void()> onConfirm,
                               QWidget* parent)
    : QWidget(parent), m_values(std::move(values)), m_scale(pageScale(parent)) {
    setObjectName(QStringLiteral("deal_review_page"));
    // Read from the member: the values argument has already been moved from.
    const DealReviewValues& v = m_values;
    const double s = m_scale;
    const auto px = [s](double logical) { return static_cast<int>(std::lround(logical * s)); };
    const KivoTextTheme& text = DesignContext::instance().theme().text;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(px(16), px(8), px(16), px(12));
    root->setSpacing(px(12));

    GlobalGlassAppBar::Options headerOptions;
    headerOptions.title = pick("Review Details", "مراجعة التفاصيل");
    headerOptions.icon = QStringLiteral("fact_check");
    headerOptions.scale = s;
    // The header's back button and "Edit" share one callback. It is copied here and moved into the
    // button's action further down, so this line has to come before that move.
    headerOptions.onBack = onEdit;
    headerOptions.showBack = true;
    headerOptions.canGoBack = true;
    headerOptions.guideless = true;
    auto* header = new GlobalGlassAppBar(headerOptions, this);
    header->setObjectName(QStringLiteral("deal_review_header"));
    root->addWidget(header);

    auto* panel = deal_wizard_ui::panel(this);
    panel->setObjectName(QStringLiteral("deal_review_panel"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(px(4), px(4), px(4), px(4));
    auto* scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // The values wrap inside the page's width; only the page scrolls, up and down.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent; the scroll area becomes its owner in setWidget().
    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(px(12), px(12), px(12), px(12));
    column->setSpacing(px(4));

    auto* summary = new QHBoxLayout();
    summary->setSpacing(px(8));
    auto* kindPill = new ReviewPill(v.summary(), brandOrange(), s, body);
    kindPill->setObjectName(QStringLiteral("deal_review_summary"));
    // The pill is as wide as its text, cut with an ellipsis only when the row is narrower.
    summary->addWidget(kindPill);
    summary->addWidget(new ReviewPill(copy("AED"), std::nullopt, s, body));
    summary->addStretch(1);
    column->addLayout(summary);

    // The grid and row that one() and two() write to. section() replaces both, so a section must
    // be opened before the first tile is added; until then the grid is null.
    QGridLayout* grid = nullptr;
    int row = 0;
    // Adds a heading with a fresh grid of two equal columns under it and restarts the row count.
    // The lambdas capture by reference, so later tiles land in this new grid.
    const auto section = [&](const QString& heading) {
        column->addSpacing(px(10));
        auto* title = roleLabel(heading, scaledFont(text.titleSmall, s, 700), &KivoPalette::textPrimary, body);
        accessibility::setRole(title, QAccessible::Heading);
        column->addWidget(title);
        auto* holder = new QWidget(body);
        grid = new QGridLayout(holder);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(px(12));
        grid->setVerticalSpacing(0);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        column->addWidget(holder);
        row = 0;
    };
    // `_kv` alone on its row, or `_twoCols`: two tiles side by side at equal widths.
    const auto one = [&](const char* labelText, const QString& value, const char* icon) {
        grid->addWidget(valueTile(copy(labelText), value, QString::fromLatin1(icon), s, body), row++, 0, 1, 2);
    };
    const auto two = [&](const char* firstLabel, const QString& firstValue, const char* firstIcon,
                         const char* secondLabel, const QString& secondValue, const char* secondIcon) {
        grid->addWidget(valueTile(copy(firstLabel), firstValue, QString::fromLatin1(firstIcon), s, body), row, 0);
        // Only the second tile advances the row; if the first did so too, the pair would stand on
        // different rows.
        grid->addWidget(valueTile(copy(secondLabel), secondValue, QString::fromLatin1(secondIcon), s, body), row++, 1);
    };
    const QString kind = v.isSecondary() ? copy("Secondary") : copy("Off-plan");
    section(pick("Deal Details", "تفاصيل الصفقة العقارية"));
    two("Type", kind, "badge", "Stage", v.stage, "timeline");
    one("Source", v.source, "link");
    section(pick("Buyer Details", "تفاصيل المشتري"));
    one("Full name", v.fullName, "person");
    two("Nationality", v.nationality, "flag", "Mobile", v.mobile, "phone");
    one("Email", v.email, "email");
    // Anything other than "emirates_id", even an empty value, is shown as a passport, so this tile
    // has no "-" state. The reminder below the images makes the same test and must agree with it.
    // Residency works alike, with "Non-resident" as the fallback.
    two("ID type", v.idType == QLatin1String("emirates_id") ? copy("Emirates ID") : copy("Passport"), "credit_card",
        "ID number", v.idNumber, "numbers");
    one("Residency", v.residency == QLatin1String("uae_resident") ? copy("UAE Resident") : copy("Non-resident"), "home");
    if (v.isSecondary()) {
        one("Address", v.address, "location_on");
    }
    section(pick("Property Info", "العقار المعلومات"));
    two("Emirate", v.emirate, "map", "Area", v.area, "place");
    one("Project", v.project, "apartment");
    two("Building No", v.building, "confirmation_number", "Community", v.community, "location_city");
    two("Property type", v.propertyType, "house", "Furnished", v.furnished, "weekend");
    two("Bedrooms", v.bedrooms, "bed", "Bathrooms", v.bathrooms, "bathtub");
    two("Unit size (sqft)", v.unitSize, "square_foot", "Parking spaces", v.parking, "local_parking");
    one("View", v.view, "visibility");
    section(pick("Financial Info", "المعلومات المالية"));
    two("Price", v.price, "payments", "Booking / Deposit", v.booking, "account_balance_wallet");
    two("Commission %", v.commissionPct, "percent", "Commission amount", v.commissionAmount, "price_check");
    // The second commission split appears only for a secondary deal whose percentage is filled in.
    // The percentage decides for the pair: while it is blank, the amount is left out too.
    if (v.isSecondary() && !v.split2Pct.trimmed().isEmpty()) {
        two("Split 2 %", v.split2Pct, "percent", "Split 2 amount", v.split2Amount, "price_check");
    }
    section(pick("Key Dates", "تواريخ مهمة"));
    two("Offer date", v.offerDate, "event", "Expected transfer", v.transferDate, "event_available");
    if (v.isSecondary()) {
        section(copy("Secondary Details"));
        one("Contract side", copy("A (Seller)"), "account_circle");
        one("Seller title deed", v.sellerTitleDeed, "description");
        two("Seller phone", v.sellerPhone, "phone", "Seller email", v.sellerEmail, "email");
        one("Selling price", v.sellingPrice, "sell");
        two("Buyer phone", v.buyerPhone, "phone", "Buyer email", v.buyerEmail, "email");
    }
    section(copy("Attachments"));
    // Built once and used for both the count and the grid.
    const QStringList images = v.images();
    auto* imagesHeader = new QHBoxLayout();
    imagesHeader->setSpacing(px(8));
    imagesHeader->addWidget(new ReviewIcon(QStringLiteral("image"), 20 * s, [] { return design::palette().textSecondary; }, body));
    imagesHeader->addWidget(roleLabel(copy("Images"), scaledFont(text.titleSmall, s, 600), &KivoPalette::textPrimary, body), 1);
    auto* count = roleLabel(QString::number(images.size()), scaledFont(text.titleSmall, s, 700), &KivoPalette::textSecondary, body);
    count->setObjectName(QStringLiteral("deal_review_image_count"));
    count->setWordWrap(false);
    imagesHeader->addWidget(count);
    column->addSpacing(px(4));
    column->addLayout(imagesHeader);
    column->addSpacing(px(8));
    if (images.isEmpty()) {
        column->addWidget(roleLabel(copy("No images selected."), scaledFont(text.bodyMedium, s), &KivoPalette::textSecondary, body));
    } else {
        auto* imageGrid = new ReviewImageGrid(images, s, body);
        imageGrid->setObjectName(QStringLiteral("deal_review_images"));
        column->addWidget(imageGrid);
    }
    column->addSpacing(px(8));
    column->addWidget(roleLabel(
        v.idType == QLatin1String("emirates_id") ? copy("Reminder: Emirates ID should be included in the images.")
                                                  : copy("Reminder: Passport should be included in the images."),
        scaledFont(text.bodySmall, s), &KivoPalette::textSecondary, body));
    // Takes up the spare height when the content is shorter than the view, so the rows stay
    // together at the top.
    column->addStretch(1);
    // Must come before the background is switched off below, since setWidget() switches it on.
    scroll->setWidget(body);
    // The panel's glass shows through (a scroll area fills the widget it is given).
    body->setAutoFillBackground(false);
    panelColumn->addWidget(scroll);
    root->addWidget(panel, 1);

    auto* bar = new QHBoxLayout();
    bar->setSpacing(px(12));
    m_edit = new ZeltoLiquidButton(copy("Edit"), this);
    m_edit->setObjectName(QStringLiteral("deal_review_edit"));
    m_edit->setGlass(true);
    m_edit->setRequestedHeight(44 * s);
    m_edit->setUnusableOpacity(deal_review::kDimmedOpacity);
    m_edit->setSyncAction([this, onEdit = std::move(onEdit)] {
        // The flag is tested here as well as in the button's enabled state, so the action does
        // nothing while busy however it is triggered. An empty callback is allowed.
        if (!m_busy && onEdit) {
            onEdit();
        }
    });
    m_confirm = new ZeltoLiquidButton(copy("Confirm"), this);
    m_confirm->setObjectName(QStringLiteral("deal_review_confirm"));
    m_confirm->setRequestedHeight(44 * s);
    m_confirm->setFill(brandOrange());
    m_confirm->setUnusableOpacity(deal_review::kDimmedOpacity);
    m_confirm->setSyncAction([this, onConfirm = std::move(onConfirm)] {
        if (!m_busy) {
            // Moves the keyboard focus to the page before the callback runs, so the pressed button
            // no longer holds it. The action leaves m_busy alone; setBusy() is what switches it.
            setFocus();
            onConfirm();
        }
    });
    // The stretches share the row 1 to 2: with 330 left after the gap, "Edit" gets 110 and
    // "Confirm" 220.
    bar->addWidget(m_edit, 1);
    bar->addWidget(m_confirm, 2);
    root->addLayout(bar);

    // Kept out of the layouts, so that it can lie over the header, the panel and the buttons;
    // resizeEvent() therefore sizes it by hand. It starts hidden, and setBusy() shows it.
    m_layer = new ReviewBusyLayer(s, this);
    m_layer->setObjectName(QStringLiteral("deal_review_busy"));
    m_layer->hide();
}

// Switches the three guards together: the flag the button actions test, the dimmed buttons and the
// covering layer. Calling it twice with the same value changes nothing further.
void DealReviewPage::setBusy(bool busy) {
    m_busy = busy;
    m_edit->setButtonEnabled(!busy);
    m_confirm->setButtonEnabled(!busy);
    m_layer->setVisible(busy);
    if (busy) {
        m_layer->raise();
    }
}

void DealReviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Done while the layer is hidden too, so it already covers the whole page when setBusy(true)
    // shows it.
    m_layer->setGeometry(rect());
}
