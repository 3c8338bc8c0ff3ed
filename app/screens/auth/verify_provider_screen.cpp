// The agent's document verification page: status summary, the type picker with "Add Documents", and a
// tile per uploaded document with its review status.
#include "screens/auth/verify_provider_screen.h"

#include "kivo/content/cached_image.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/content/content_blocks.h"
#include "kivo/content/document_pages.h"
#include "kivo/controls/icon_button.h"
#include "kivo/forms/glass_form_kit.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/pages/slide_in.h"
#include "kivo/pages/scaffolds.h"
#include "locale/app_language.h"
#include "locale/ui_copy.h"
#include "networks/rest_apis.h"
#include "screens/auth/kit/auth_layout_kit.h"
#include "screens/auth/sign_up_widgets.h"
#include "screens/auth/verify_provider_state.h"
#include "screens/navigation/desktop_navigation.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/app_theme/text_contrast.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/presentation/app_assets.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"
#include "ui/controls/layout_items.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/measure_size.h"

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QAccessible>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>

#include <algorithm>
#include <QVBoxLayout>

using sign_up_widgets::copy;
using sign_up_widgets::label;
using sign_up_widgets::onSurface;
using sign_up_widgets::setLabelText;

namespace {

// Text that comes from a document or a type passes through here, fixed captions go through copy().
// When the current language code is anything but "ar", the text is returned unchanged.
QString dynamicCopy(const QString& text) {
    return app_language::currentCode() == QLatin1String("ar") ? ui_copy::zeltoArabicDynamicCopy(text) : text;
}

// The review colours: Material's amber, green and red accents, deepened on a light page only as far as
// text needs to read on it.
QColor readable(QRgb accent) {
    // The palette is read on each call, so the result suits the theme that is current at that
    // moment. The three surfaces handed over are the ones a label or icon of this page may lie on.
    const KivoPalette& p = design::palette();
    return text_contrast::atLeast(QColor::fromRgba(accent), {p.background, p.surface, p.surfaceCard},
                                  text_contrast::kNormalText);
}
constexpr QRgb kAmberAccent = 0xFFFFD740;
constexpr QRgb kGreenAccent = 0xFF69F0AE;
constexpr QRgb kRedAccent = 0xFFFF5252;

// Verified is tested first, then rejected. Amber is the fallback, so a document that is neither
// counts as pending here. statusIcon() tests in the same order, which keeps the badge's colour and
// icon in agreement.
QRgb statusAccent(const ProviderDocuments& document) {
    if (provider_documents::isVerified(document)) {
        return kGreenAccent;
    }
    return provider_documents::isRejected(document) ? kRedAccent : kAmberAccent;
}

QString statusIcon(const ProviderDocuments& document) {
    if (provider_documents::isVerified(document)) {
        return QStringLiteral("verified_user");
    }
    return provider_documents::isRejected(document) ? QStringLiteral("cancel") : QStringLiteral("pending");
}

// A rounded box tinted with `colour` at `fill` and bordered at `border`, painted from the colour each time.
class TintBox final : public QWidget {
public:
    // `colour` must hold a callable, because paintEvent() calls it without a check. `borderColour`
    // may stay empty, and the border then takes the fill's colour. `fill` and `border` are
    // opacities from 0 to 1, not widths.
    TintBox(std::function<QColor()> colour, double fill, double border, double radius, QWidget* parent = nullptr,
            std::function<QColor()> borderColour = {})
        : QWidget(parent), m_colour(std::move(colour)), m_borderColour(std::move(borderColour)), m_fill(fill),
          m_border(border), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = m_colour();
        // Both colours are asked for at each paint, so a box whose function reads the palette
        // follows a theme switch with a plain repaint.
        const QColor edge = m_borderColour ? m_borderColour() : colour;
        // A border opacity of 0 switches the pen off. Otherwise the pen is 1 px wide at any page
        // scale.
        painter.setPen(m_border > 0 ? QPen(colors::withOpacity(edge, m_border), 1) : QPen(Qt::NoPen));
        painter.setBrush(colors::withOpacity(colour, m_fill));
        // A 1 px pen is centred on the outline, so the rectangle is drawn in by half a pixel on
        // each side. Without that, half of the border would fall outside the widget and be cut
        // off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    std::function<QColor()> m_colour;
    std::function<QColor()> m_borderColour;
    double m_fill;
    double m_border;
    double m_radius;
};

// An icon of the app's set in a colour read as it paints.
class IconView final : public QWidget {
public:
    // The widget is a fixed square and lets mouse events through, so an icon inside a tappable
    // parent does not swallow the tap.
    IconView(QString name, int size, std::function<QColor()> colour, QWidget* parent = nullptr)
        : QWidget(parent), m_name(std::move(name)), m_colour(std::move(colour)) {
        setFixedSize(size, size);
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

// The verified share: green accent at 90 % over the on-surface colour at 10 %, 7 high, radius 8.
class VerifiedBar final : public QWidget {
public:
    VerifiedBar(double scale, QWidget* parent) : QWidget(parent), m_radius(8 * scale) {
        // The height follows the page's scale but never drops below 1 px: at scale 1.25 it is
        // 8.75, rounded to 9. The radius is larger than half the height, and Qt limits it to that
        // half, so the ends come out fully round.
        setFixedHeight(std::max(1, int(std::lround(7 * scale))));
        accessibility::setRole(this, QAccessible::ProgressBar);
    }
    void setShare(int verified, int total) {
        // The cast comes before the division, as two ints would divide to 0 for any unfinished
        // set. 3 of 4 gives 0.75, a total of 0 gives an empty bar instead of a division by zero,
        // and a count above the total is held at 1.
        m_share = total > 0 ? std::clamp(double(verified) / total, 0.0, 1.0) : 0.0;
        // The accessible value carries the counts themselves, such as "3/4", not the share.
        accessibility::setValue(this, QString::number(verified) + QLatin1Char('/') + QString::number(total));
        update();
    }
    [[nodiscard]] double share() const { return m_share; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The clip gives the track and the filled part the same round ends, so both can be painted
        // as plain rectangles.
        painter.setClipPath(track);
        painter.fillRect(rect(), colors::withOpacity(design::theme().scheme.onSurface, 0.10));
        // Filled from the start edge of the reading direction.
        const double filled = width() * m_share;
        // On a bar 200 wide with a share of 0.75 the fill is 150 wide. It starts at 0 when reading
        // left to right and at 50 when reading right to left.
        const double start = layoutDirection() == Qt::RightToLeft ? width() - filled : 0.0;
        painter.fillRect(QRectF(start, 0, filled, height()), colors::withOpacity(QColor::fromRgba(kGreenAccent), 0.9));
    }

private:
    double m_radius;
    double m_share = 0;
};

// The PDF picture of a tile: the file picture asset (a page drawn in its place when it is not installed),
// a white PDF mark on black at 55 % in its top-left corner.
class PdfPreview final : public QWidget {
public:
    // The picture is loaded once per tile and scaled at paint time, since the width is not known
    // until the layout has run. Mouse events pass through to the DocumentPreview around it, which
    // handles the tap.
    explicit PdfPreview(QWidget* parent) : QWidget(parent) {
        m_picture = app_assets::pixmap(QStringLiteral("assets/images/img_files.jpg"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        if (!m_picture.isNull()) {
            // Expanding makes the picture cover the whole widget and overlap in one direction. A
            // 400 × 400 picture in a 300 × 170 tile becomes 300 × 300 and is drawn at y = -65, so
            // its middle shows and the widget's edge cuts off the rest.
            const QPixmap cover =
                m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawPixmap(QPointF((width() - cover.width()) / 2.0, (height() - cover.height()) / 2.0), cover);
        } else {
            painter.fillRect(box, design::palette().surfaceInset);
            // The drawn page is half as high as the tile and centred: 85 px in a tile 170 high.
            const double side = height() * 0.5;
            app_icons::paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), u"description",
                             design::palette().textSecondary);
        }
        // The mark has fixed pixel sizes that do not follow the page's scale. The icon is inset by
        // 7 on each side, which leaves 20 of the 34 px.
        const QRectF mark(12, 12, 34, 34);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 140));
        painter.drawRoundedRect(mark, 10, 10);
        app_icons::paint(painter, mark.adjusted(7, 7, -7, -7), u"picture_as_pdf", Qt::white);
    }

private:
    QPixmap m_picture;
};

// The preview of a tile: 170 high, its top corners rounded 22 (both × the page's scale), the status
// badge at its top right; a tap opens the document.
class DocumentPreview final : public TapControl {
public:
    // The document is read here and not kept, so a changed status needs a new preview; the page
    // makes new tiles on each rebuild. The height is fixed and the width comes from the layout, so
    // the children are placed in resizeEvent().
    DocumentPreview(const ProviderDocuments& document, double scale, QWidget* parent)
        : TapControl(parent, 1.0), m_radius(22 * scale) {
        setObjectName(QStringLiteral("provider_document_preview"));
        const int height = int(std::lround(170 * scale));
        setFixedHeight(height);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // A document without an address yields an empty string, which goes to the image widget as
        // it is.
        const QString address = document.providerDocument.value_or(QString());
        if (provider_documents::isPdf(document)) {
            m_view = new PdfPreview(this);
        } else {
            CachedImageWidget::Options options;
            options.height = height;
            options.fit = ImageFit::cover;
            m_view = new CachedImageWidget(address, options, this);
            m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
        // The status badge: icon and label in the status colour on black at 55 %, its border at 60 %.
        const QRgb accent = statusAccent(document);
        // The accent is captured by value, because the badge and its icon call this function at
        // paint time, long after the constructor's local variable is gone.
        auto colour = [accent] { return QColor::fromRgba(accent); };
        // The badge is created after m_view and therefore lies above it. Its dark ground is the
        // same in both themes, so the plain accent is used here and not the one deepened by
        // readable().
        m_badge = new TintBox([] { return QColor(0, 0, 0); }, 0.55, 0.6, 12 * scale, this, colour);
        m_badge->setObjectName(QStringLiteral("provider_document_status"));
        auto* row = new QHBoxLayout(m_badge);
        row->setContentsMargins(10, 6, 10, 6);
        row->setSpacing(6);
        row->addWidget(new IconView(statusIcon(document), 14, colour, m_badge));
        QLabel* text = label(VerifyProviderState::statusLabel(document), 11, 700, colour(), m_badge);
        text->setWordWrap(false);
        row->addWidget(text);
        m_badge->setAccessibleName(text->text());
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        TapControl::resizeEvent(event);
        // The picture and the badge are in no layout of the preview, so each resize has to size
        // and place them by hand.
        m_view->setFixedSize(size());
        m_view->move(0, 0);
        // The badge takes the size its own row asks for and sits 12 px from the top and right
        // edges: 90 wide in a preview of 300, it starts at x = 198. It stays on the right in
        // right-to-left layouts too.
        const QSize badge = m_badge->sizeHint();
        m_badge->setGeometry(width() - badge.width() - 12, 12, badge.width(), badge.height());
        // The top corners rounded 22 × the page's scale, the bottom square.
        QPainterPath shape;
        // The rounded rectangle is made one radius higher than the preview, which moves its lower
        // curves out of view. At 170 high with radius 22 it reaches down to 192, its lower corners
        // start to bend at 170, and the intersection with rect() cuts there.
        shape.addRoundedRect(QRectF(0, 0, width(), height() + m_radius), m_radius, m_radius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()).intersected(QRegion(rect())));
    }
    void paintContent(QPainter&) override {}  // the picture and the badge paint themselves

private:
    double m_radius;
    QWidget* m_view;
    QWidget* m_badge;
};

// A small chip of the action row: an icon and a label in `colour` on a light tint.
KivoTextButton* actionChip(const QString& text, const QString& icon, const char* name, QWidget* parent) {
    // The chip leaves here without a colour or a tap handler; documentTile() sets both on each
    // chip it makes.
    auto* chip = new KivoTextButton(text, parent);
    chip->setObjectName(QString::fromLatin1(name));
    chip->setIcon(icon);
    return chip;
}

}  // namespace

VerifyProviderScreen::VerifyProviderScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("verify_provider_screen"));
    setAccessibleName(copy(QStringLiteral("Verify Your Id")));
    // The handlers below can run after the page is gone, for example when a request ends late. A
    // QPointer turns null with the page, so they can test it where a raw pointer would dangle.
    QPointer<VerifyProviderScreen> self(this);
    VerifyProviderState::Collaborators collaborators;
    // The state decides when to ask and the page supplies the dialog. The task returned here is
    // what the state waits on before it goes on with the upload.
    collaborators.confirmUpload = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Are you sure you want to upload this document?")),
                                        QString(), QStringLiteral("provider_upload_confirm"));
    };
    collaborators.confirmDelete = [self]() -> QCoro::Task<bool> {
        return sign_up_widgets::confirm(self, copy(QStringLiteral("Do you want to delete?")), QString(),
                                        QStringLiteral("provider_delete_confirm"));
    };
    // The state is a child of the page and is deleted with it. It has to exist before
    // buildContent(), which connects the type picker to it.
    m_state = new VerifyProviderState(std::move(collaborators), this);
    // The scale must be set before buildContent(), as all sizes there are worked out from it.
    m_scale = pageScale();

    // The app canvas fills the page; the content scrolls over it, under the floating glass bar.
    auto* canvas = new ZeltoAppCanvas(this);
    // Canvas, scroll area and bar are created in this order, and siblings stack in the order of
    // their creation, so the content scrolls above the canvas and beneath the bar.
    canvas->setObjectName(QStringLiteral("provider_canvas"));
    m_canvas = canvas;
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setStyleSheet(auth_scroll::transparentStyle());
    // Neither the scroll area nor its viewport may paint a ground of its own, or it would cover
    // the canvas behind.
    m_scroll->viewport()->setAutoFillBackground(false);
    buildContent();

    GlobalGlassAppBar::Options bar;
    bar.title = copy(QStringLiteral("Verify Your Id"));
    bar.scale = m_scale;
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    };
    bar.guideless = true;  // back only, no further actions
    m_appBar = new GlobalGlassAppBar(bar, this);
    m_appBar->setObjectName(QStringLiteral("provider_app_bar"));
    // The bar's real height is known only after it has been laid out. Each measurement is stored
    // and place() runs again, which moves the top of the content to just under the bar.
    new MeasureSize(m_appBar, [self](const QSizeF& size) {
        if (self) {
            self->m_appBarHeight = size.height();
            self->place();
        }
    });

    m_busyOverlay = sign_up_widgets::busyOverlay(QStringLiteral("provider_busy"));
    // setParent() leaves a widget hidden, so the overlay does not show until the observer below
    // makes it visible.
    m_busyOverlay->setParent(this);

    // Any change of the state leads to a full redraw from it, so no handler on this page updates a
    // label or tile by itself.
    connect(m_state, &VerifyProviderState::changed, this, &VerifyProviderScreen::rebuild);
    // The tiles carry the theme's colours: drawn again for a live theme switch.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &VerifyProviderScreen::rebuild);
    // The overlay follows the app-wide loading flag, while refreshBusy() asks this page's own
    // state. The two can differ, so both are brought up to date here.
    reactive::observe(this, [self] {
        const bool busy = main::appStore().isLoading();
        if (self) {
            self->m_busyOverlay->setVisible(busy);
            self->m_busyOverlay->raise();
            self->refreshBusy();
        }
    });
    rebuild();
    place();
    // The first request starts last, when the page is connected to the state and has been drawn
    // once. Nothing waits for it here; its outcome reaches the page through changed().
    rest_apis::startDetached(m_state->start(), "Provider documents");
}

double VerifyProviderScreen::pageScale() const {
    // window() returns the page itself while it is not inside another window, and its own size
    // then has to do. Otherwise the size of the whole window sets the scale, not that of the page.
    const QWidget* top = window();
    return glass_form::decorationScale(QSizeF(top != nullptr && top != this ? top->size() : size()));
}

int VerifyProviderScreen::scaled(double value) const {
    // Rounds to the nearest whole pixel: at scale 1.25 a size of 11 is 13.75 and becomes 14.
    return int(std::lround(value * m_scale));
}

// Builds the fixed parts with empty labels, an empty picker and an empty tile list, and points the
// members at the new widgets. It is also run again for a new scale, so it must be followed by
// rebuild(), which fills the parts in, and by place(), which sets the column's outer margins.
void VerifyProviderScreen::buildContent() {
    // Sizes written "× s" follow the page's scale; text sizes so written are whole numbers.
    const double s = m_scale;
    auto* summary = new QWidget;
    auto* summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(10);
    auto* summaryHead = new QHBoxLayout;
    summaryHead->setSpacing(12);
    auto primary = [] { return design::palette().primary; };
    const int icon = scaled(22);
    auto* iconTile = new TintBox(primary, 0.16, 0.35, 14 * s, summary);
    // The 22 added here are the 11 px margins on both sides of the icon: at scale 1 the tile is 44
    // px for an icon of 22. A change to the margins below has to be made here too.
    iconTile->setFixedSize(icon + 22, icon + 22);
    auto* iconTileLayout = new QHBoxLayout(iconTile);
    iconTileLayout->setContentsMargins(11, 11, 11, 11);
    iconTileLayout->addWidget(new IconView(QStringLiteral("verified_user"), icon,
                                           [] { return design::palette().primaryText; }, iconTile));
    summaryHead->addWidget(iconTile, 0, Qt::AlignTop);
    auto* summaryTexts = new QVBoxLayout;
    summaryTexts->setSpacing(2);
    m_summaryTitle = sign_up_widgets::heading(QString(), scaled(15), summary);
    m_summaryTitle->setObjectName(QStringLiteral("provider_summary_title"));
    summaryTexts->addWidget(m_summaryTitle);
    m_summarySubtitle = label(QString(), scaled(11), 400, onSurface(0.70), summary);
    m_summarySubtitle->setObjectName(QStringLiteral("provider_summary_subtitle"));
    summaryTexts->addWidget(m_summarySubtitle);
    summaryHead->addLayout(summaryTexts, 1);
    summaryColumn->addLayout(summaryHead);
    auto* bar = new VerifiedBar(s, summary);
    bar->setObjectName(QStringLiteral("provider_summary_progress"));
    bar->setAccessibleName(copy(QStringLiteral("Verification")));
    m_progress = bar;
    summaryColumn->addWidget(bar);
    m_chips = new QWidget(summary);
    auto* chips = new QHBoxLayout(m_chips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // The table holds the addresses of the label members, so one loop can create the labels and
    // store them where rebuild() finds them.
    const std::tuple<QLabel**, QLabel**, QRgb, const char*> chipSpecs[] = {
        {&m_pendingChip, &m_pendingLabel, kAmberAccent, "provider_chip_pending"},
        {&m_verifiedChip, &m_verifiedLabel, kGreenAccent, "provider_chip_verified"},
        {&m_rejectedChip, &m_rejectedLabel, kRedAccent, "provider_chip_rejected"}};
    for (const auto& [count, caption, accent, name] : chipSpecs) {
        // Its count in bold 16 in its colour over its label, on its colour at 12 % with a 30 % border.
        const QRgb tone = accent;
        auto* chip = new TintBox([tone] { return QColor::fromRgba(tone); }, 0.12, 0.30, 14 * s, m_chips);
        chip->setObjectName(QString::fromLatin1(name));
        auto* chipColumn = new QVBoxLayout(chip);
        chipColumn->setContentsMargins(8, 8, 8, 8);
        chipColumn->setSpacing(2);
        *count = label(QString(), scaled(16), 700, readable(tone), chip);
        (*count)->setAlignment(Qt::AlignCenter);
        chipColumn->addWidget(*count);
        *caption = label(QString(), scaled(10), 600, onSurface(0.85), chip);
        (*caption)->setAlignment(Qt::AlignCenter);
        chipColumn->addWidget(*caption);
        // Equal stretch gives the three chips the same width, however long their captions are in
        // the current language.
        chips->addWidget(chip, 1);
    }
    summaryColumn->addWidget(m_chips);
    glass_panel::Options panel;
    panel.padding = QMargins(scaled(16), scaled(16), scaled(16), scaled(16));
    panel.borderRadius = 22 * s;

    // The content scrolls as one column: summary, "Add Documents", the picker row, "Verify Your Id", tiles.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("auth_scroll_holder"));
    m_contentColumn = new QVBoxLayout(m_content);
    m_contentColumn->setSpacing(14);
    QWidget* summaryPanel = glass_panel::glassPanel(summary, panel);
    m_contentColumn->addWidget(summaryPanel);
    // The number is the part's place in the entrance order: the summary is 0, the picker 1, and
    // the tiles go on from 2 in rebuild().
    slide_in::play(summaryPanel, 0);

    m_contentColumn->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Add Documents")), scaled(13), m_content));
    auto* picker = new QWidget;
    auto* pickerRow = new QHBoxLayout(picker);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    pickerRow->setSpacing(10);
    m_types = new GlassComboBox(1.0, picker);
    m_types->setObjectName(QStringLiteral("provider_document_type"));
    m_types->setAccessibleName(copy(QStringLiteral("Select Document")));
    m_types->setPlaceholderText(copy(QStringLiteral("Select Document")));
    // Filled with the on-surface colour at 6 %, its radius-18 border the on-surface colour at 10 % (22 %
    // while focused).
    m_types->setDecorationAdjuster([](GlassInputDecoration& decoration, const AppTheme& theme) {
        const QColor ink = theme.scheme.onSurface;
        decoration.fill = colors::withOpacity(ink, 0.06);
        for (ZeltoLiquidInputBorder* border : {&decoration.enabledBorder, &decoration.focusedBorder}) {
            border->radius = 18;
            border->width = 1;
        }
        decoration.enabledBorder.side = colors::withOpacity(ink, 0.10);
        decoration.focusedBorder.side = colors::withOpacity(ink, 0.22);
    });
    // activated() is emitted when the user picks an entry, but not when code sets the index.
    // rebuild() can therefore call setCurrentIndex() without reporting the choice back to the
    // state and starting a loop.
    connect(m_types, &QComboBox::activated, m_state, &VerifyProviderState::selectType);
    pickerRow->addWidget(m_types, 1);
    m_add = new ZeltoLiquidButton(copy(QStringLiteral("Add Documents")), picker);
    m_add->setObjectName(QStringLiteral("provider_add_documents"));
    m_add->setAccessibleName(copy(QStringLiteral("Add Documents")));
    m_add->setIcon(QStringLiteral("add"));
    m_add->setSyncAction([this] { rest_apis::startDetached(m_state->addDocuments(), "Provider document upload"); });
    pickerRow->addWidget(m_add);
    glass_panel::Options pickerPanel;
    pickerPanel.padding = QMargins(scaled(12), scaled(12), scaled(12), scaled(12));
    pickerPanel.borderRadius = 22 * s;
    QWidget* pickerBox = glass_panel::glassPanel(picker, pickerPanel);
    m_contentColumn->addWidget(pickerBox);
    slide_in::play(pickerBox, 1);

    m_contentColumn->addWidget(sign_up_widgets::heading(copy(QStringLiteral("Verify Your Id")), scaled(13), m_content));
    auto* listHolder = new QWidget(m_content);
    // m_list belongs to the tiles alone. rebuild() empties it as a whole, so anything that has to
    // last must go into m_contentColumn instead.
    m_list = new QVBoxLayout(listHolder);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(scaled(12));
    m_contentColumn->addWidget(listHolder);
    // The stretch takes up the spare height when the content is shorter than the view, so the
    // parts stay together at the top.
    m_contentColumn->addStretch(1);
    // On the first build there is no widget yet, and deleting the null pointer does nothing. On
    // later builds this removes the old content with all its labels and tiles. It has to come
    // after the members were pointed at the new widgets, as above, so that none still refers to a
    // deleted one.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(m_content);
    // QScrollArea::setWidget() turns the background fill of its widget on, so it must be switched
    // off after that call and not before.
    m_content->setAutoFillBackground(false);
}

// Sets the geometry of the layers, which are in no layout. It can be called repeatedly and depends
// on the page's size, the scale and the measured height of the bar.
void VerifyProviderScreen::place() {
    const int w = width();
    const int h = height();
    m_canvas->setGeometry(rect());
    m_scroll->setGeometry(rect());
    // The bar floats 16 × s from both sides and 8 × s below the top; the content starts under its
    // measured height (72 × s until it is known) and 14 × s more, 16 × s at the sides, 18 × s at the bottom.
    const int side = scaled(16);
    const int top = scaled(8);
    // On a page narrower than both side gaps the width would turn negative, so it is held at 0.
    m_appBar->setGeometry(side, top, std::max(0, w - 2 * side), m_appBar->sizeHint().height());
    const double barHeight = m_appBarHeight > 0 ? m_appBarHeight : 72 * m_scale;
    // The scroll area fills the page behind the bar, so the gap for the bar is part of the
    // content's top margin and scrolls away with it. At scale 1 with no height measured yet it is
    // 8 + 72 + 14 = 94.
    m_contentColumn->setContentsMargins(side, top + int(std::ceil(barHeight)) + scaled(14), side, scaled(18));
    // The order of the two raise() calls matters: the bar goes above the content, then the overlay
    // above the bar, so that it covers the page while loading.
    m_appBar->raise();
    m_busyOverlay->setGeometry(0, 0, w, h);
    m_busyOverlay->raise();
}

// Returns true when the content was built again. The caller must then run place(), because the new
// column has no margins of the page yet.
bool VerifyProviderScreen::followScale() {
    const double scale = pageScale();
    if (scale == m_scale) {
        return false;
    }
    // A new scale builds the page's parts again at their new sizes.
    m_scale = scale;
    // The new scale is already stored at this point, as buildContent() reads it. rebuild() comes
    // second, since it writes into the labels, the picker and the list that were just created.
    buildContent();
    rebuild();
    return true;
}

void VerifyProviderScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The scale is checked first, so that place() works on the content that stays. place() runs in
    // either case, because a new size moves the layers even when the scale is unchanged.
    followScale();
    place();
}

void VerifyProviderScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page made before it was put into its window took its scale from another size. The check on
    // showing corrects that, and the parts are placed again only if they were rebuilt.
    if (followScale()) {
        place();
    }
}

VerifyProviderScreen::~VerifyProviderScreen() = default;

// Builds one tile from the state's current list; `index` must be a valid position in documents().
// The tile never updates itself: rebuild() throws it away and makes a new one.
QWidget* VerifyProviderScreen::documentTile(int index) {
    // This is a copy on purpose of lifetime: the handlers below keep the document, and a new
    // answer may replace the state's list before they have finished.
    const ProviderDocuments document = m_state->documents().at(index);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("provider_document_%1").arg(index));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString address = document.providerDocument.value_or(QString());
    const bool pdf = provider_documents::isPdf(document);
    QPointer<VerifyProviderScreen> self(this);
    // A PDF opens in the viewer from its address; any other document in the image viewer.
    auto open = [self, address, pdf] {
        if (!self) {
            return;
        }
        if (pdf) {
            desktop_navigation::desktopPush(
                self, [address](QWidget* parent) { return new PdfViewerComponent(address, false, parent); },
                QStringLiteral("PDF preview"));
        } else {
            page_navigation::openImages(self, {address}, 0);  // the full-screen image viewer
        }
    };
    auto* preview = new DocumentPreview(document, m_scale, content);
    preview->setAccessibleName(dynamicCopy(document.documentName.value_or(QString())));
    connect(preview, &TapControl::tapped, this, open);
    column->addWidget(preview);

    auto* below = new QWidget(content);
    auto* belowColumn = new QVBoxLayout(below);
    belowColumn->setContentsMargins(scaled(12), scaled(12), scaled(12), scaled(12));
    belowColumn->setSpacing(10);
    QLabel* name = label(dynamicCopy(document.documentName.value_or(QString())), scaled(14), 700, onSurface(), below);
    name->setWordWrap(false);
    name->setObjectName(QStringLiteral("provider_document_name"));
    name->setMinimumWidth(0);
    // With the Ignored policy and a minimum width of 0, a long name on its single line cannot
    // force the tile to be wider than the page.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, 10000));
    belowColumn->addWidget(name);
    const QString reason = document.rejectionReason.value_or(QString());
    // Both conditions are needed: a reason on a document that is not rejected stays hidden, and a
    // rejection without a reason shows no empty box.
    if (provider_documents::isRejected(document) && !reason.isEmpty()) {
        // The reason in a box tinted red accent at 10 % with a 30 % border.
        auto* box = new TintBox([] { return QColor::fromRgba(kRedAccent); }, 0.10, 0.30, 12 * m_scale, below);
        box->setObjectName(QStringLiteral("provider_document_reason_box"));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(8);
        row->addWidget(new IconView(QStringLiteral("info_outline"), 16, [] { return readable(kRedAccent); }, box), 0,
                       Qt::AlignTop);
        auto* reasonLabel = label(reason, scaled(11), 500, readable(kRedAccent), box);
        reasonLabel->setObjectName(QStringLiteral("provider_document_reason"));
        row->addWidget(reasonLabel, 1);
        belowColumn->addWidget(box);
    }
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    if (pdf) {
        KivoTextButton* view = actionChip(copy(QStringLiteral("View PDF")), QStringLiteral("picture_as_pdf"),
                                          "provider_document_view_pdf", below);
        view->setColor(design::palette().primaryText);
        connect(view, &TapControl::tapped, this, open);
        actions->addWidget(view);
    }
    // The stretch pushes the replace and delete buttons to the far end of the row, whether or not
    // the "View PDF" chip stands before it.
    actions->addStretch(1);
    // The state alone decides which actions a document allows; the tile merely leaves out the
    // button of an action that is refused.
    if (m_state->canReplace(document)) {
        KivoTextButton* replace = actionChip(provider_documents::isRejected(document) ? copy(QStringLiteral("Re-upload"))
                                                                                      : copy(QStringLiteral("Replace")),
                                             QStringLiteral("upload_file"), "provider_document_replace", below);
        replace->setColor(design::palette().primaryText);
        // The handler hands over its own copy of the document, not the index, since positions may
        // shift when the list is loaded again.
        connect(replace, &TapControl::tapped, this, [self, document] {
            if (self) {
                rest_apis::startDetached(self->m_state->replace(document), "Provider document replace");
            }
        });
        actions->addWidget(replace);
    }
    if (m_state->canDelete(document)) {
        // The red delete button: a delete icon on red accent at 14 % with a 30 % border.
        auto* remove = new KivoIconButton(QStringLiteral("delete"), copy(QStringLiteral("Delete")), 36, 20, below);
        remove->setObjectName(QStringLiteral("provider_document_delete"));
        remove->setColor(readable(kRedAccent));
        auto* frame = new TintBox([] { return QColor::fromRgba(kRedAccent); }, 0.14, 0.30, 14 * m_scale, below);
        auto* frameLayout = new QHBoxLayout(frame);
        frameLayout->setContentsMargins(2, 2, 2, 2);
        // Adding the button to this layout makes it a child of the frame, so the frame and its
        // button are deleted together with the tile.
        frameLayout->addWidget(remove);
        connect(remove, &TapControl::tapped, this, [self, document] {
            if (self) {
                rest_apis::startDetached(self->m_state->remove(document), "Provider document delete");
            }
        });
        actions->addWidget(frame);
    }
    belowColumn->addLayout(actions);
    column->addWidget(below);
    glass_panel::Options panel;
    // Without padding the preview reaches the panel's edges. The panel's radius is the same 22 ×
    // scale as the preview's mask, so their top corners coincide; keep the two equal.
    panel.padding = QMargins(0, 0, 0, 0);
    panel.borderRadius = 22 * m_scale;
    return glass_panel::glassPanel(content, panel);
}

// Writes the whole state into the existing parts and makes the tiles anew. It runs for a change of
// the state, a theme switch and a new scale, and keeps nothing from the previous run except picker
// entries that are still right.
void VerifyProviderScreen::rebuild() {
    const VerifyProviderState& s = *m_state;
    const provider_documents::Counts counts = s.counts();
    setLabelText(m_summaryTitle, s.summaryTitle());
    setLabelText(m_summarySubtitle, s.summarySubtitle());
    m_progress->setVisible(counts.total > 0);
    // The cast relies on buildContent() storing a VerifiedBar in m_progress. With no documents the
    // bar gets 0 of 0, which setShare() accepts, and is hidden.
    static_cast<VerifiedBar*>(m_progress)->setShare(counts.verified, counts.total);
    m_chips->setVisible(counts.total > 0);
    setLabelText(m_pendingChip, QString::number(counts.pending));
    setLabelText(m_pendingLabel, copy(QStringLiteral("Pending")));
    setLabelText(m_verifiedChip, QString::number(counts.verified));
    setLabelText(m_verifiedLabel, copy(QStringLiteral("Verified")));
    setLabelText(m_rejectedChip, QString::number(counts.rejected));
    setLabelText(m_rejectedLabel, copy(QStringLiteral("Rejected")));

    QStringList names;
    for (const Documents& type : s.types()) {
        // A type without a name still adds an empty entry. Skipping it would shift the entries
        // after it, and the picker's positions have to match those of types() for selectType() and
        // selectedTypeIndex().
        names.append(dynamicCopy(type.name.value_or(QString())));
    }
    QStringList shown;
    for (int i = 0; i < m_types->count(); ++i) {
        shown.append(m_types->itemText(i));
    }
    // The picker is refilled when its texts differ from the wanted ones, not on each rebuild, so a
    // change elsewhere on the page leaves its entries alone.
    if (shown != names) {
        m_types->clear();
        m_types->addItems(names);
    }
    // Must come after the refill, because clear() drops the current choice. An index of -1 selects
    // nothing and shows the placeholder.
    m_types->setCurrentIndex(s.selectedTypeIndex());
    m_add->setVisible(s.canAdd());
    // Tinted with the primary colour at 14 %; a bold 12 × s label in the on-surface colour.
    m_add->setFill(colors::withOpacity(design::palette().primary, 0.14));
    // The colours are set here and not in buildContent(), so a theme switch, which runs rebuild()
    // alone, reaches the button as well.
    m_add->setTextColor(design::theme().scheme.onSurface);
    m_add->setLabelPixelSize(scaled(12));
    m_add->setLabelWeight(700);

    layout_items::clear(m_list);
    if (s.documents().isEmpty()) {
        // While a request is still running the list stays blank, so "No Document Found" does not
        // appear before there is an answer.
        if (!s.busy()) {
            auto* empty = new QWidget;
            empty->setObjectName(QStringLiteral("provider_documents_empty"));
            auto* column = new QVBoxLayout(empty);
            column->addWidget(new EmptyStateWidget(empty));
            column->addWidget(sign_up_widgets::heading(copy(QStringLiteral("No Document Found")), 15, empty));
            column->addWidget(label(copy(QStringLiteral("No document for verify")), 13, 400, onSurface(0.75), empty));
            m_list->addWidget(empty);
        }
    } else {
        for (int i = 0; i < s.documents().size(); ++i) {
            QWidget* tile = documentTile(i);
            m_list->addWidget(tile);
            // Places 0 and 1 belong to the summary and the picker, so the first tile enters as
            // number 2. As the tiles are new on each rebuild, the entrance is started for them
            // each time.
            slide_in::play(tile, i + 2);
        }
    }
    // Needed here as well as in the store's observer: after a new build m_content is a fresh
    // widget that does not have the attribute yet.
    refreshBusy();
}

void VerifyProviderScreen::refreshBusy() {
    // Makes the content and everything in it deaf to the mouse while the state is busy, and gives
    // it back afterwards. The app bar is not part of m_content, so its back button is not affected
    // by this.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, m_state->busy());
}

void VerifyProviderScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5 || event->matches(QKeySequence::Refresh)) {
        rest_apis::startDetached(m_state->refresh(), "Provider documents");
        // Returning without the base class leaves the event accepted, so the key stops here. Other
        // keys go to QWidget, which ignores them and lets them travel on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}
