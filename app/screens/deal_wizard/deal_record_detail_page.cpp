// The deal record detail page with its header, packages and removal.
#include "screens/deal_wizard/deal_record_detail_page.h"

#include "screens/deal_wizard/package_info_sheet.h"

#include "networks/rest_apis_deals.h"
#include "screens/deal_wizard/deal_gallery_page.h"
#include "screens/deal_wizard/deal_wizard_controls.h"
#include "services/deal_wizard/deal_confirmation.h"
#include "services/deal_wizard/deal_gallery_state.h"
#include "services/deal_wizard/deal_numbers.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/roles_and_permission_store.h"
#include "store/store_services.h"
#include "ui/presentation/design_context.h"
#include "utils/toast_rules.h"

#include "components/price_widget.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/content_blocks.h"
#include "kivo/pages/page_navigation.h"
#include "kivo/controls/icon_button.h"
#include "locale/text_direction.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/controls/accessibility.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/fitting_label.h"
#include "ui/controls/frame_animation.h"
#include "ui/controls/liquid_button.h"
#include "ui/controls/shimmer.h"
#include "ui/glass/liquid_surface.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLinearGradient>
#include <QImageReader>
#include <QMenu>
#include <QNetworkReply>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

using deal_wizard_ui::copy;

namespace {

// Both literals are read as UTF-8, so the Arabic texts survive as written. The language is chosen
// at the call, so a text keeps it until its view is built again.
QString pick(const char* english, const char* arabic) {
    return DesignContext::instance().pick(QString::fromUtf8(english), QString::fromUtf8(arabic));
}

// The default for m_options.load, put in by the page's constructor when the caller gives none. A
// failed request is expected to surface as an exception, which fetch turns into the error view.
QCoro::Task<ServiceDetailResponse> loadOverNetwork(qint64 serviceId) {
    return rest_apis::getServiceDetail(boost::json::object{{"service_id", serviceId}});
}

// The default for m_options.remove. The answer's body is dropped: reaching the end counts as
// success, and a failure is told only by an exception, which passes through to the catch in
// deleteRecord.
QCoro::Task<bool> removeOverNetwork(qint64 serviceId) {
    auto removing = rest_apis::deleteService(serviceId);
    (void)co_await std::move(removing);
    co_return true;
}

// Alpha comes first in a QRgb, so both colours are fully opaque. They are fixed and do not follow
// the theme, unlike the palette roles used elsewhere on the page.
constexpr QRgb kAccent = 0xFFFF5A1F;
constexpr QRgb kGrey = 0xFF757575;
constexpr int kPictureHeight = 400;
// The least height of the header, not a fixed one: 30 more than the picture, so at this height the
// card's lower edge hangs 30 below the picture. RecordHeader grows past it for a tall card.
constexpr int kHeaderHeight = 430;

// The theme's body font with another size and weight. The theme is read once, at the call; a view
// keeps this font until it is rebuilt.
QFont styled(double size, int weight) {
    return design::font(DesignContext::instance().theme().text.bodyMedium.withSize(size).withWeight(weight));
}

// The colour is passed as a palette member and looked up again by the label, so it can follow a
// theme change. The alignment is worked out once from the current layout direction.
FittingLabel* roleText(const QString& text, const QFont& font, KivoPaletteRole role, QWidget* parent, bool wrap = true) {
    auto* view = new FittingLabel(text, parent);
    view->setWordWrap(wrap);
    view->setFont(font);
    view->followColour([role] { return design::palette().*role; });
    view->setAccessibleName(text);
    view->setAlignment(text_direction::startEdge(DesignContext::instance().layoutDirection()) | Qt::AlignVCenter);
    return view;
}

// One line of runs (text, font, colour) that, too long for its box, scrolls: back and forth, or on in
// one direction and round again; still and cut with an ellipsis while motion is reduced.
class MarqueeLine final : public QWidget {
public:
    // A stretch of text in one font and colour. The colour is a function called at each paint, so
    // a new palette shows without rebuilding the line.
    struct Run {
        QString text;
        QFont font;
        std::function<QColor()> colour;
    };
    // The 1000 ms animation made here only keeps m_animation from being null for scrolls(),
    // hideEvent and paintEvent; sync() replaces it with one of the right duration before anything
    // runs. The accessible name joins all the runs, so a screen reader gets the whole text even
    // while part of it is out of view.
    MarqueeLine(std::vector<Run> runs, bool backAndForth, QWidget* parent)
        : QWidget(parent), m_runs(std::move(runs)), m_backAndForth(backAndForth),
          m_animation(new FrameAnimation(std::chrono::milliseconds(1000), this)) {
        QString name;
        int height = 0;
        for (const Run& run : m_runs) {
            name += run.text;
            height = std::max(height, QFontMetrics(run.font).height());
        }
        setAccessibleName(name);
        accessibility::setRole(this, QAccessible::StaticText);
        setFixedHeight(height + 2);
        // Ignored lets the layout make the line narrower than its text. With a policy that honours
        // the text's width, a long name would widen the card instead of scrolling.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(m_animation, &FrameAnimation::valueChanged, this, [this] { update(); });
    }
    // Each run is measured in its own font, with the same advance that paintEvent uses to step
    // from run to run, so the overflow agrees with what is drawn.
    [[nodiscard]] int textWidth() const {
        int total = 0;
        for (const Run& run : m_runs) {
            total += QFontMetrics(run.font).horizontalAdvance(run.text);
        }
        return total;
    }
    [[nodiscard]] bool scrolls() const { return m_animation->isRunning(); }

protected:
    // Overflow depends on the width, so scrolling is decided again at each resize. An animation
    // already running is kept with its duration, while paintEvent measures the overflow afresh.
    void resizeEvent(QResizeEvent*) override { sync(); }
    void showEvent(QShowEvent*) override { sync(); }
    // Stops the frames while nobody sees them; showEvent calls sync() and starts them again if the
    // text still overflows.
    void hideEvent(QHideEvent*) override { m_animation->stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const int overflow = textWidth() - width();
        double shift = 0;
        if (overflow > 0 && m_animation->isRunning()) {
            const double t = m_animation->value();
            // Back and forth, t runs the offset out in its first half and home in the second. With
            // text 300 wide in a box of 200 the overflow is 100: t = 0.25 gives 50, t = 0.5 gives
            // 100 and t = 0.75 gives 50 again, so the end meets the start without a jump.
            shift = m_backAndForth ? overflow * (t < 0.5 ? t * 2 : (1 - t) * 2) : (overflow + kGap) * t;
        }
        painter.setClipRect(rect());
        // Draws all the runs once, starting at the given origin. x walks from left to right in
        // either direction of reading; only the final position is mirrored for right to left.
        const auto drawFrom = [&](double origin) {
            double x = origin;
            for (const Run& run : m_runs) {
                const QFontMetrics metrics(run.font);
                const int advance = metrics.horizontalAdvance(run.text);
                QString text = run.text;
                // Only a line that overflows and stands still is cut, and only in its last run,
                // which gets the room the earlier runs leave. The max keeps that room from going
                // below zero when they already fill the line.
                if (overflow > 0 && !m_animation->isRunning() && &run == &m_runs.back()) {
                    text = metrics.elidedText(run.text, Qt::ElideRight, std::max(0, static_cast<int>(width() - (x - origin))));
                }
                // For right to left the runs are laid from the right edge: in a box of 200, a
                // first run of 120 at origin 0 starts at 200 − 0 − 120 = 80. A positive origin
                // then moves the text to the right, which uncovers its end.
                const double left = rtl ? width() - (x - origin) - advance + origin : x;
                painter.setFont(run.font);
                painter.setPen(run.colour());
                painter.drawText(QRectF(left, 0, advance + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text);
                x += advance;
            }
        };
        drawFrom(rtl ? shift : -shift);
        // The one-way mode draws a second copy behind the first, kGap after its end, so that new
        // text follows the old one in. Back and forth needs no second copy.
        if (!m_backAndForth && overflow > 0 && m_animation->isRunning()) {
            const double next = textWidth() + kGap;
            drawFrom(rtl ? shift - next : -shift + next);
        }
    }

private:
    static constexpr int kGap = 40;
    // Brings the animation in line with width, visibility and the reduced-motion setting. It may
    // be called at any time and any number of times: a running animation is not restarted, so
    // repeated resizes do not throw the text back to its start.
    void sync() {
        const int overflow = textWidth() - width();
        // A resize can arrive before the widget is shown; the visibility test keeps the animation
        // from starting then, and showEvent makes up for it. The update() repaints the line at
        // rest, with its ellipsis if it is too long.
        if (overflow <= 0 || !isVisible() || kivo_motion::reduceMotion(this)) {
            m_animation->stop();
            update();
            return;
        }
        if (!m_animation->isRunning()) {
            // About 30 pixels a second, each way.
            const int distance = m_backAndForth ? overflow * 2 : overflow + kGap;
            m_animation->deleteLater();
            // The duration is given at construction, so a new length needs a new object and a new
            // connection. An overflow of 90 back and forth is 180 pixels, so 180 × 1000 / 30 =
            // 6000 ms; an overflow of 5 would give 333 ms and is held at 1000.
            m_animation = new FrameAnimation(std::chrono::milliseconds(std::max(1000, distance * 1000 / 30)), this);
            connect(m_animation, &FrameAnimation::valueChanged, this, [this] { update(); });
            m_animation->repeat();
        }
    }
    std::vector<Run> m_runs;
    bool m_backAndForth;
    // Never null. It is a child of the line, and sync() swaps it for another, so no pointer to it
    // should be kept elsewhere.
    FrameAnimation* m_animation;
};

// A circle behind a round button (the card colour at 70 % unless given), read as it paints: the
// header's back and menu buttons, the error view's back button.
class RoundHolder final : public QWidget {
public:
    // Without a colour function the paint falls back to the translucent card colour. The holder
    // does not place its button: a button of the same size, made with the holder as parent, covers
    // it exactly.
    RoundHolder(int size, QWidget* parent, std::function<QColor()> colour = {})
        : QWidget(parent), m_colour(std::move(colour)) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour ? m_colour() : colors::withOpacity(design::palette().surfaceCard, 0.70));
        painter.drawEllipse(QRectF(rect()));
    }

private:
    std::function<QColor()> m_colour;
};

// A press on the dialog's layer outside the dialog closes it.
class OutsideTapCloses final : public QObject {
public:
    // The filter is a child of the layer and lives as long as it. The box is only watched: once it
    // is deleted by a button or by a press, m_box turns null and further presses pass through.
    OutsideTapCloses(QWidget* layer, QWidget* box) : QObject(layer), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress && m_box) {
            auto* layer = static_cast<QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // geometry() is in the coordinates of the box's parent, so this test needs the box to
            // be a direct child of the layer. The childAt test leaves presses on other children of
            // the layer alone.
            if (!m_box->geometry().contains(at) && layer->childAt(at) == nullptr) {
                m_box->deleteLater();
                // Swallows the press that closed the dialog, so the layer does not handle it as
                // well.
                return true;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_box;
};

// The loading skeleton shaped like the record: the picture 400 high with a working back button at its
// top left and the thumbnails and the header card over its lower edge, description lines, rows of
// chips, a reviewer row and a few list blocks, all sweeping.
QWidget* skeleton(QWidget* parent, QWidget* back) {
    // Takes over the back button given to it: it becomes a child of the top part and is deleted
    // with the skeleton. The caller has connected it already, so the page can be left while the
    // record loads.
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("deal_record_skeleton"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    auto* top = new QWidget(page);
    top->setFixedHeight(kHeaderHeight + 60);
    auto* picture = new ShimmerWidget(kPictureHeight, std::nullopt, std::nullopt, top);
    picture->setLook(std::nullopt, 0, false);
    auto* thumbs = new QWidget(top);
    auto* thumbRow = new QHBoxLayout(thumbs);
    thumbRow->setContentsMargins(0, 0, 0, 0);
    thumbRow->setSpacing(16);
    for (int i = 0; i < 3; ++i) {
        auto* thumb = new ShimmerWidget(60, 60, std::nullopt, thumbs);
        thumb->setLook(std::nullopt, 12, true);
        thumbRow->addWidget(thumb);
    }
    thumbRow->addStretch(1);
    auto* card = new ShimmerWidget(130, std::nullopt, std::nullopt, top);
    card->setLook(std::nullopt, 16, true);
    // Done before the top part is first shown, so the button appears along with it. Moved to a
    // parent already on screen, it would stay hidden until show() was called.
    back->setParent(top);
    back->move(8, 8);
    // Placed as the record's header places its parts.
    struct Placer final : QObject {
        // Keeps plain pointers to the four parts. They are children of the host, as is this
        // filter, so they go together.
        Placer(QWidget* host, QWidget* picture, QWidget* thumbs, QWidget* card, QWidget* back)
            : QObject(host), picture(picture), thumbs(thumbs), card(card), back(back) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize) {
                auto* host = static_cast<QWidget*>(watched);
                // The host is 430 + 60 = 490 high, so the card starts at 490 − 130 = 360 and
                // covers the picture's last 40 pixels, and the thumbnails start at 490 − 130 − 16
                // − 60 = 284, 16 above the card. Only the widths follow the host.
                picture->setGeometry(0, 0, host->width(), kPictureHeight);
                thumbs->setGeometry(16, host->height() - 130 - 16 - 60, host->width() - 32, 60);
                card->setGeometry(16, host->height() - 130, host->width() - 32, 130);
                // The picture was created before the button was moved in, but raising it again
                // makes sure that the button stays on top and can be pressed.
                back->raise();
            }
            return false;
        }
        QWidget* picture;
        QWidget* thumbs;
        QWidget* card;
        QWidget* back;
    };
    top->installEventFilter(new Placer(top, picture, thumbs, card, back));
    column->addWidget(top);
    auto* rest = new QVBoxLayout();
    rest->setContentsMargins(16, 20, 16, 0);
    rest->setSpacing(12);
    // 0 stands for the full width: two full lines and a shorter one of 220, like the end of a
    // paragraph. The short line is also aligned to the leading edge, so the layout does not
    // stretch it.
    for (const int width : {0, 0, 220}) {
        auto* line = new ShimmerWidget(14, width > 0 ? std::optional<double>(width) : std::nullopt, std::nullopt, page);
        line->setLook(std::nullopt, 7, false);
        rest->addWidget(line, 0, width > 0 ? Qt::AlignLeading : Qt::Alignment());
    }
    for (int rowIndex = 0; rowIndex < 2; ++rowIndex) {
        auto* chips = new QHBoxLayout();
        chips->setSpacing(16);
        for (int i = 0; i < 3; ++i) {
            auto* chip = new ShimmerWidget(34, 96, std::nullopt, page);
            chip->setLook(std::nullopt, 10, false);
            chips->addWidget(chip);
        }
        chips->addStretch(1);
        rest->addLayout(chips);
    }
    auto* reviewer = new QHBoxLayout();
    reviewer->setSpacing(12);
    auto* avatar = new ShimmerWidget(45, 45, std::nullopt, page);
    // Half of 45, which makes the square a circle.
    avatar->setLook(std::nullopt, 22.5, false);
    reviewer->addWidget(avatar);
    auto* reviewerLines = new QVBoxLayout();
    reviewerLines->setSpacing(8);
    for (const double width : {160.0, 110.0}) {
        auto* line = new ShimmerWidget(12, width, std::nullopt, page);
        line->setLook(std::nullopt, 6, false);
        reviewerLines->addWidget(line);
    }
    reviewer->addLayout(reviewerLines);
    reviewer->addStretch(1);
    rest->addLayout(reviewer);
    for (int i = 0; i < 3; ++i) {
        auto* block = new ShimmerWidget(70, std::nullopt, std::nullopt, page);
        block->setLook(std::nullopt, 12, true);
        rest->addWidget(block);
    }
    column->addLayout(rest);
    column->addStretch(1);
    return page;
}

// The picture's shade: black at 18 %, 2 % and 34 % from top to bottom.
class PictureShade final : public QWidget {
public:
    // The shade is a child lying over the whole picture. Without this attribute it would take the
    // presses meant for what is below it.
    explicit PictureShade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient shade(0, 0, 0, height());
        // The alphas are parts of 255: 46 is 18 %, 5 is 2 % and 87 is 34 %.
        shade.setColorAt(0.0, QColor(0, 0, 0, 46));
        shade.setColorAt(0.5, QColor(0, 0, 0, 5));
        shade.setColorAt(1.0, QColor(0, 0, 0, 87));
        painter.fillRect(rect(), shade);
    }
};

// The information card: the page's background colour, a 1-pixel divider border.
class InfoCard final : public QWidget {
public:
    explicit InfoCard(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette.divider, 1.0));
        painter.setBrush(palette.background);
        // Half a pixel in from each side, the 1-pixel pen falls wholly inside the widget. On the
        // bare rect its outer half would be cut off and the border would look thin and blurred.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    }
};

// The header: 430 high, the picture 400 (the first image, else the accent gradient) under its shade,
// the back button at the top left, the menu at the top right, and at the bottom the thumbnails and the
// information card over the picture's lower edge.
class RecordHeader final : public QWidget {
public:
    // Adopts the widgets it is given, which the page creates without a parent. The thumbnails and
    // the menu may be null; the card and the back button may not, since resizeEvent uses them
    // without a test.
    RecordHeader(const QString& firstImage, QWidget* thumbnails, QWidget* card, QWidget* back, QWidget* menu,
                 QWidget* parent)
        : QWidget(parent), m_hasImage(!firstImage.isEmpty()), m_thumbnails(thumbnails), m_card(card), m_back(back),
          m_menu(menu) {
        if (m_hasImage) {
            if (cached_image::sourceOf(firstImage) == cached_image::Source::network) {
                QPointer<RecordHeader> self(this);
                // The answer comes later, perhaps after a rebuild has replaced this header, hence
                // the guard. m_reply is cleared so that the destructor does not abort a finished
                // request. A null image is harmless here: paintEvent then goes on showing the
                // faint surface.
                m_reply = cached_image::loadNetworkImage(firstImage, 1920, this, [self](const QImage& image) {
                    if (self) {
                        self->m_reply = nullptr;
                        self->m_image = image;
                        self->update();
                    }
                });
            } else {
                QImageReader reader(firstImage);
                reader.setAutoTransform(true);
                // size() reads the file's dimensions without decoding it, so a large picture can
                // be decoded straight to the smaller size: 4000 × 3000 becomes 1920 × 1440. When
                // the format gives no size, the picture is read as it is.
                const QSize size = reader.size();
                if (size.isValid() && std::max(size.width(), size.height()) > 1920) {
                    reader.setScaledSize(size.scaled(1920, 1920, Qt::KeepAspectRatio));
                }
                m_image = reader.read();
            }
        }
        // Made before the others are raised, so that it darkens the picture but not the
        // thumbnails, the card or the buttons.
        m_shade = new PictureShade(this);
        for (QWidget* child : {m_thumbnails, m_card, m_back, m_menu}) {
            if (child != nullptr) {
                child->setParent(this);
                child->raise();
            }
        }
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setFixedHeight(kHeaderHeight);
    }

    ~RecordHeader() override {
        // rebuild() deletes the header while its picture may still be loading; the download is
        // ended rather than left running for nobody.
        if (m_reply) {
            m_reply->abort();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF picture(0, 0, width(), kPictureHeight);
        // Tests whether the record has an image, not whether it has arrived, so the accent
        // gradient does not flash up before the picture.
        if (m_hasImage) {
            // Cover fit; the faint surface while it loads or when it cannot be read.
            painter.fillRect(picture, design::palette().surfaceInset);
            if (!m_image.isNull()) {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                // A cover fit reaches beyond the picture's box on one axis. Without the clip a
                // tall image would run down into the strip below 400.
                painter.setClipRect(picture);
                painter.drawImage(cached_image::fitRect(QSizeF(m_image.size()), picture, ImageFit::cover), m_image);
            }
            return;
        }
        QLinearGradient accent(QPointF(0, 0), QPointF(width(), kPictureHeight));
        accent.setColorAt(0.0, QColor::fromRgba(kAccent));
        accent.setColorAt(1.0, colors::withOpacity(QColor::fromRgba(kAccent), 0.72));
        painter.fillRect(QRect(0, 0, width(), kPictureHeight), accent);
    }
    // Places the parts from the bottom up, so that the card's lower edge is the header's lower
    // edge, and lets the header grow when the card is tall.
    void resizeEvent(QResizeEvent*) override {
        m_shade->setGeometry(0, 0, width(), kPictureHeight);
        m_back->move(8, 8);
        if (m_menu != nullptr) {
            m_menu->move(width() - 16 - m_menu->width(), 8);
        }
        const int inner = std::max(0, width() - 32);
        // heightForWidth gives −1 for a card whose content does not depend on its width; the size
        // hint is used then. The card gets exactly this height, so wrapped text is not cut.
        const int cardHeight = m_card->heightForWidth(inner) > 0 ? m_card->heightForWidth(inner) : m_card->sizeHint().height();
        const int thumbsHeight = m_thumbnails != nullptr ? 60 : 0;
        const int total = thumbsHeight + 16 + cardHeight;
        // With thumbnails and a card of 170 the total is 60 + 16 + 170 = 246; 316 is below 430, so
        // 430 stays and the thumbnails start at 184. A card of 360 gives 436 and a header of 506.
        // The 70 left on top clears the round buttons, which end at 8 + 44 = 52.
        const int wanted = std::max(kHeaderHeight, total + 70);
        // Setting the height brings another resize event from inside this one. The wanted height
        // depends on the width and the card but not on the present height, so the second pass
        // finds it equal and the recursion ends.
        if (height() != wanted) {
            setFixedHeight(wanted);
        }
        const int top = height() - total;
        if (m_thumbnails != nullptr) {
            m_thumbnails->setGeometry(16, top, inner, 60);
        }
        m_card->setGeometry(16, top + thumbsHeight + 16, inner, cardHeight);
    }

private:
    bool m_hasImage;
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
    PictureShade* m_shade;
    QWidget* m_thumbnails;
    QWidget* m_card;
    QWidget* m_back;
    QWidget* m_menu;
};

// A section card: the card colour, radius 12, a divider border at 45 %; a 30 × 30 badge of the primary
// colour at 12 % (radius 8) with the icon (17, primary) before the title in bold 14; the content under.
class SectionCard final : public QWidget {
public:
    // The content may come without a parent; the card adopts it and deletes it with itself. It
    // must not be null. The title is announced as a heading, so screen readers can jump from
    // section to section.
    SectionCard(const QString& icon, const QString& title, QWidget* content, QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 14, 14, 14);
        column->setSpacing(10);
        auto* head = new QHBoxLayout();
        head->setSpacing(10);
        auto* badge = new Badge(icon, this);
        head->addWidget(badge);
        auto* heading = roleText(title, styled(14, 700), &KivoPalette::textPrimary, this);
        accessibility::setRole(heading, QAccessible::Heading);
        head->addWidget(heading, 1);
        column->addLayout(head);
        content->setParent(this);
        column->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const KivoPalette& palette = design::palette();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1-pixel border of the divider colour at 45 %, in both themes.
        painter.setPen(QPen(colors::withOpacity(palette.divider, 0.45), 1.0));
        painter.setBrush(palette.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }

private:
    class Badge final : public QWidget {
    public:
        Badge(QString icon, QWidget* parent) : QWidget(parent), m_icon(std::move(icon)) { setFixedSize(30, 30); }

    protected:
        void paintEvent(QPaintEvent*) override {
            const KivoPalette& palette = design::palette();
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors::withOpacity(palette.primary, 0.12));
            painter.drawRoundedRect(QRectF(rect()), 8, 8);
            // (30 − 17) / 2 = 6.5 on each side centres the icon in the badge.
            app_icons::paint(painter, QRectF(6.5, 6.5, 17, 17), m_icon, palette.primaryText);
        }

    private:
        QString m_icon;
    };
};

// Chips that wrap into lines, 16 apart both ways: a box in the card colour with its text in bold in the
// primary text colour.
class ChipFlow final : public QWidget {
public:
    // Has no QLayout: place() does both the measuring and the placing. The height-for-width policy
    // tells the parent's layout to ask for the height at the real width, without which wrapped
    // lines could be cut off.
    ChipFlow(const QStringList& chips, QWidget* parent) : QWidget(parent) {
        for (const QString& chip : chips) {
            auto* box = new Chip(chip, this);
            m_chips.push_back(box);
        }
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return place(width, false); }
    // The width of 300 is only a nominal one for layouts that want a size before the real width is
    // known.
    [[nodiscard]] QSize sizeHint() const override { return {300, heightForWidth(300)}; }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    class Chip final : public QWidget {
    public:
        Chip(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
            setFont(styled(13, 700));
            setAccessibleName(text);
            accessibility::setRole(this, QAccessible::StaticText);
        }
        [[nodiscard]] QSize sizeHint() const override {
            const QFontMetrics metrics(font());
            // 14 on each side and 8 above and below the text. The paint allows the text width() −
            // 20, less than these 28 take, so a chip at its natural width is never shortened; only
            // one narrowed by place() is.
            return {metrics.horizontalAdvance(m_text) + 28, metrics.height() + 16};
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            const KivoPalette& palette = design::palette();
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(palette.surfaceCard);
            painter.drawRoundedRect(QRectF(rect()), 10, 10);
            painter.setPen(palette.primaryText);
            painter.setFont(font());
            painter.drawText(rect(), Qt::AlignCenter, QFontMetrics(font()).elidedText(m_text, Qt::ElideRight, width() - 20));
        }

    private:
        QString m_text;
    };
    // One walk over the chips serves measuring and placing, so heightForWidth and the final layout
    // cannot disagree. With width 300 and chips 120, 100 and 90 wide and 30 high, the first two
    // start at 0 and 136; the third would end at 252 + 90 = 342, so it goes to a second line at y
    // = 46, and the height is 76.
    int place(int width, bool apply) const {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        int x = 0;
        int y = 0;
        int lineHeight = 0;
        for (QWidget* chip : m_chips) {
            // A chip wider than the whole line is narrowed to it, and its text is then cut with an
            // ellipsis. The floor of 1 covers a width of zero or less before the first layout.
            const QSize size(std::min(chip->sizeHint().width(), std::max(1, width)), chip->sizeHint().height());
            // x > 0 keeps the first chip of a line where it is even when it fills the line;
            // otherwise an empty line could come before it.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += lineHeight + 16;
                lineHeight = 0;
            }
            if (apply) {
                // Right to left is the mirror image: in a width of 300, a chip of 120 at x = 0 is
                // set at 180.
                chip->setGeometry(rtl ? width - x - size.width() : x, y, size.width(), size.height());
            }
            x += size.width() + 16;
            lineHeight = std::max(lineHeight, size.height());
        }
        return m_chips.empty() ? 0 : y + lineHeight;
    }
    std::vector<QWidget*> m_chips;
};

// A package of the record: its first picture 60 high, its name in bold, its price and an information
// icon; a tap opens its information sheet.
class PackageCard final : public TapControl {
public:
    // The whole card is one control, so its picture, name, price and icon are made transparent to
    // the mouse; a child that took the press would keep the tap from reaching the card. A missing
    // name becomes an empty text and a missing price 0.
    PackageCard(const PackageData& package, QWidget* parent) : TapControl(parent, 0.985) {
        setFocusRingRadius(12);
        setAccessibleName(package.name.value_or(QString()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(12);
        const QStringList pictures = package.attchments.value_or(QStringList{});
        CachedImageWidget::Options options;
        options.height = 60;
        options.width = 60;
        options.fit = ImageFit::cover;
        options.radius = 10;
        auto* picture = new CachedImageWidget(pictures.isEmpty() ? QString() : pictures.first(), options, this);
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        picture->setFixedSize(60, 60);
        row->addWidget(picture, 0, Qt::AlignVCenter);
        auto* column = new QVBoxLayout();
        column->setSpacing(4);
        auto* name = roleText(package.name.value_or(QString()), styled(14, 700), &KivoPalette::textPrimary, this);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        column->addWidget(name);
        PriceWidget::Options price;
        price.size = 14;
        auto* amount = new PriceWidget(package.price ? package.price->toDouble() : 0.0, price, this);
        amount->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(amount);
        row->addLayout(column, 1);
        // The information icon, 25 across.
        auto* info = KivoIconButton::decoration(QStringLiteral("info_outline"), 25, 25, this);
        info->setAttribute(Qt::WA_TransparentForMouseEvents);
        info->setFixedSize(25, 25);
        row->addWidget(info);
    }

protected:
    void paintContent(QPainter& painter) override {
        const KivoPalette& palette = design::palette();
        painter.setRenderHint(QPainter::Antialiasing);
        // A 1-pixel border of the divider colour at 45 %, in both themes.
        painter.setPen(QPen(colors::withOpacity(palette.divider, 0.45), 1.0));
        painter.setBrush(palette.surfaceCard);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

}  // namespace

// Works out the header's texts from an answer in which any part may be missing; a missing part
// becomes an empty string.
DealRecordDetailPage::HeaderLines DealRecordDetailPage::headerLines(const ServiceDetailResponse& detail) {
    HeaderLines lines;
    // A shared empty record, static so that the reference below stays valid when the answer has no
    // service detail.
    static const ServiceData empty;
    const ServiceData& record = detail.serviceDetail ? *detail.serviceDetail : empty;
    const QString developer = record.categoryName.value_or(QString());
    const QString project = record.subcategoryName.value_or(QString());
    lines.developerAndProject = project.isEmpty() ? developer : developer + QStringLiteral("  >  ") + project;
    lines.phone = detail.provider ? detail.provider->contactNumber.value_or(QString()) : QString();
    const QMap<QString, QString> summary = deal_confirmation::parseDealSummaryFields(record.description);
    // The deposit has no field of its own: it is read out of the summary in the description, under
    // exactly this label. If the wording of the label changes where the summary is written, the
    // deposit is no longer found.
    const QString deposit = summary.value(QStringLiteral("Booking / Deposit Amount"));
    // "5000" becomes "5000 AED"; with no deposit the line stays empty instead of showing the
    // currency alone.
    lines.deposit = deposit.isEmpty() ? QString() : deposit + QStringLiteral(" AED");
    return lines;
}

// Zones win: when there is at least one, the addresses are not looked at, so the two kinds are
// never mixed. An empty list of zones counts as none. An address mapping without a provider
// address is skipped.
QStringList DealRecordDetailPage::locationChips(const ServiceDetailResponse& detail) {
    QStringList chips;
    if (detail.zones && !detail.zones->empty()) {
        for (const Zones& zone : *detail.zones) {
            chips << zone.name.value_or(QString()) + QStringLiteral(" ");
        }
        return chips;
    }
    if (detail.serviceDetail && detail.serviceDetail->serviceAddressMapping) {
        for (const ServiceAddressMapping& mapping : *detail.serviceDetail->serviceAddressMapping) {
            if (mapping.providerAddressMapping) {
                chips << mapping.providerAddressMapping->address.value_or(QString());
            }
        }
    }
    return chips;
}

// Shows what is known at once and then asks for the current record: a cached answer is drawn by
// rebuild(), or the skeleton if there is none, and reload() replaces it in either case. The
// default functions must be in place before reload(), since fetch calls m_options.load without
// testing it.
DealRecordDetailPage::DealRecordDetailPage(qint64 serviceId, Options options, QWidget* parent)
    : QWidget(parent), m_serviceId(serviceId), m_options(std::move(options)) {
    setObjectName(QStringLiteral("deal_record_detail_page"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    if (!m_options.load) {
        m_options.load = &loadOverNetwork;
    }
    if (!m_options.remove) {
        m_options.remove = &removeOverNetwork;
    }
    // The first cached entry with this id is taken. It only bridges the wait, as the loaded answer
    // overwrites it.
    for (const auto& [id, cached] : main::listOfCachedData()) {
        if (id == serviceId) {
            m_detail = cached;
            break;
        }
    }
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* host = new QWidget();
    // The layout that rebuild() empties and fills again; the scroll area and its host stay the
    // same for the page's life.
    m_body = new QVBoxLayout(host);
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    scroll->setWidget(host);
    // Must come after setWidget(), which turns the host's automatic background on. Set earlier, it
    // would be undone and the host would paint over what lies behind the page.
    host->setAutoFillBackground(false);
    root->addWidget(scroll);
    rebuild();
    reload();
}

// A value given in the options decides alone, even when it is false; only without one are the user
// type and the role's permission asked, and both must hold.
bool DealRecordDetailPage::canEdit() const {
    if (m_options.canEdit) {
        return *m_options.canEdit;
    }
    return main::appStore().userType() == QLatin1String("provider") && main::rolesAndPermissionStore().serviceEdit();
}

bool DealRecordDetailPage::canDelete() const {
    if (m_options.canDelete) {
        return *m_options.canDelete;
    }
    return main::appStore().userType() == QLatin1String("provider") && main::rolesAndPermissionStore().serviceDelete();
}

// The numbers are shared with openMenuItem and the popup in rebuild(): 1 is Edit and 2 is Delete.
// An empty list means that no menu button is built.
QList<int> DealRecordDetailPage::menuItems() const {
    QList<int> items;
    if (canEdit()) {
        items << 1;
    }
    if (canDelete()) {
        items << 2;
    }
    return items;
}

// Checks the permission again, because it may have changed between opening the menu and choosing.
// Other values do nothing. Editing also needs a loaded record to hand over; deleting first goes
// through the question.
void DealRecordDetailPage::openMenuItem(int value) {
    if (value == 1 && canEdit()) {
        if (m_options.onEdit && m_detail) {
            m_options.onEdit(*m_detail);
        }
    } else if (value == 2 && canDelete()) {
        confirmDelete();
    }
}

// Nothing is removed here: only "Yes" leads on to removeRecord(). The box is built without a
// parent and handed to showOverlay with the page.
void DealRecordDetailPage::confirmDelete() {
    const QString question = pick("Are you sure want to perform this action?", "هل أنت متأكد من تنفيذ هذا الإجراء؟");
    auto* box = deal_wizard_ui::panel(nullptr);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    column->addWidget(deal_wizard_ui::label(question, box, true));
    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    auto* no = deal_wizard_ui::glassButton(pick("No", "لا"), box);
    auto* yes = new ZeltoLiquidButton(pick("Yes", "نعم"), box);
    yes->setFill(QColor::fromRgba(kAccent));
    row->addWidget(no, 1);
    row->addWidget(yes, 1);
    column->addLayout(row);
    no->setSyncAction([box] { box->deleteLater(); });
    yes->setSyncAction([this, box] {
        // deleteLater leaves the box, and the button whose action is running, alive until control
        // is back in the event loop; a plain delete would destroy the button in the middle of its
        // own action.
        box->deleteLater();
        removeRecord();
    });
    QWidget* layer = deal_wizard_ui::showOverlay(this, box, question);
    // A tap outside the dialog closes it as "No" does.
    layer->installEventFilter(new OutsideTapCloses(layer, box));
    // Puts the focus on the answer that changes nothing, so a key pressed by mistake does not
    // delete the record.
    no->setFocus();
}

// The coroutine runs at once up to its first suspension, so the page is certain to exist there.
// The empty callback is enough, since fetch stores the result itself.
void DealRecordDetailPage::reload() {
    QCoro::connect(fetch(this), this, [] {});
}

// Takes a guarded pointer instead of using this, because the page can be closed while the request
// is out. What is needed from the page is read before the wait, and the pointer is tested after
// it.
QCoro::Task<void> DealRecordDetailPage::fetch(QPointer<DealRecordDetailPage> self) {
    const qint64 id = self->m_serviceId;
    auto loading = self->m_options.load(id);
    std::optional<ServiceDetailResponse> answer;
    QString failure;
    try {
        answer = co_await std::move(loading);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    if (!self) {
        co_return;
    }
    if (answer) {
        self->m_detail = std::move(answer);
        self->m_error.clear();
    } else {
        // A failure replaces a record that was shown; "Reload" asks again.
        self->m_detail.reset();
        // The error text must not be empty here: rebuild() takes "no record and no error" as still
        // loading and would show the skeleton with no request running.
        self->m_error = failure.isEmpty() ? copy("Something went wrong") : failure;
    }
    self->rebuild();
}

// Called by rebuild() with each new content, but animates only the first. If the loaded answer
// replaces a cached record during the fade, the new content appears at full strength.
void DealRecordDetailPage::fadeIn(QWidget* content) {
    // The items fade in over 2 s after 50 ms, easing out (quartic); once, when the record first shows.
    if (m_faded || kivo_motion::reduceMotion(this)) {
        // Counts as done with reduced motion too, so a later rebuild does not fade in a page that
        // the user is already reading.
        m_faded = true;
        return;
    }
    m_faded = true;
    auto* effect = new QGraphicsOpacityEffect(content);
    effect->setOpacity(0.0);
    // The content takes ownership of the effect and is the parent of the animation, so deleting it
    // in a rebuild ends the fade with nothing left behind.
    content->setGraphicsEffect(effect);
    auto* animation = new FrameAnimation(std::chrono::milliseconds(2000), content);
    QPointer<QWidget> target(content);
    connect(animation, &FrameAnimation::valueChanged, content, [effect](double value) {
        // The curve is 1 − (1 − value)⁴: at 0.5 the opacity is already 0.9375, so the page is
        // readable long before the fade ends.
        effect->setOpacity(QEasingCurve(QEasingCurve::OutQuart).valueForProgress(value));
    });
    connect(animation, &FrameAnimation::completed, content, [target] {
        if (target) {
            // Removes and deletes the effect. Left in place at full opacity, it would still send
            // each repaint of the content through an off-screen image.
            target->setGraphicsEffect(nullptr);
        }
    });
    // With the animation as context, the timer does nothing if the content is deleted within the
    // 50 ms.
    QTimer::singleShot(50, animation, [animation] { animation->forward(); });
}

// Builds the page anew from m_detail and m_error. A record wins; without one an error text gives
// the error view, and neither gives the skeleton. Pointers into the old content are invalid after
// this call.
void DealRecordDetailPage::rebuild() {
    while (QLayoutItem* item = m_body->takeAt(0)) {
        // m_body gets nothing but widgets, one at a time, and deleting that widget deletes its
        // whole tree, including running animations and the header's download.
        delete item->widget();
        delete item;
    }
    // false tells the owner that the page closes with the record still there; deleteRecord passes
    // true after a removal.
    const auto close = [this] {
        if (m_options.onClose) {
            m_options.onClose(false);
        }
    };
    // Shared by all three states, so the way back works while loading and after a failure too. An
    // empty colour function leaves the holder its default. A parent of nullptr is for callers that
    // hand the button on to be adopted.
    const auto roundBack = [this, close](QWidget* parent, std::function<QColor()> circle) {
        auto* holder = new RoundHolder(44, parent, std::move(circle));
        auto* back = new ZeltoBackButton(44, holder);
        back->setObjectName(QStringLiteral("deal_record_back"));
        back->setAccessibleName(copy("Back"));
        connect(back, &TapControl::tapped, this, close);
        return static_cast<QWidget*>(holder);
    };
    if (!m_detail && m_error.isEmpty()) {
        m_shown = Shown::skeleton;
        m_body->addWidget(skeleton(this, roundBack(nullptr, {})));
        return;
    }
    if (!m_detail) {
        m_shown = Shown::error;
        auto* errorView = new QWidget(this);
        auto* column = new QVBoxLayout(errorView);
        column->setContentsMargins(16, 8, 16, 16);
        column->setSpacing(12);
        // A transparent bar whose leading item is the round back button on the page's background colour.
        auto* bar = new QHBoxLayout();
        bar->addWidget(roundBack(errorView, [] { return design::palette().background; }));
        bar->addStretch(1);
        column->addLayout(bar);
        column->addStretch(1);
        column->addWidget(new ErrorStateWidget(errorView));
        auto* title = roleText(m_error, styled(16, 700), &KivoPalette::textPrimary, errorView);
        title->setObjectName(QStringLiteral("deal_record_error"));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        auto* retry = new ZeltoLiquidButton(pick("Reload", "إعادة تحميل"), errorView);
        retry->setObjectName(QStringLiteral("deal_record_reload"));
        // The order matters: clearing the error first makes rebuild() show the skeleton, and only
        // then is the record asked for again.
        retry->setSyncAction([this] {
            m_error.clear();
            rebuild();
            reload();
        });
        column->addWidget(retry, 0, Qt::AlignHCenter);
        column->addStretch(2);
        m_body->addWidget(errorView, 1);
        return;
    }
    m_shown = Shown::record;
    const ServiceDetailResponse& detail = *m_detail;
    static const ServiceData empty;
    const ServiceData& record = detail.serviceDetail ? *detail.serviceDetail : empty;
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 120);
    column->setSpacing(16);

    // ---- the header
    const QStringList images = DealGalleryState::imagesOf(record);
    const QString recordName = record.name.value_or(QString());
    // Keeps its own copies of the list and the name, because the tap comes long after this method
    // has returned.
    const auto openGallery = [this, images, recordName] {
        if (m_options.openGallery) {
            m_options.openGallery(images, recordName);
        }
    };
    QWidget* thumbnails = nullptr;
    ImageThumbnail* more = nullptr;
    if (!images.isEmpty()) {
        // Made without a parent, like the card and the round buttons below; RecordHeader adopts
        // them all.
        thumbnails = new QWidget();
        auto* row = new QHBoxLayout(thumbnails);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        const DealGalleryState gallery(images, recordName);
        // At most two pictures get a tile of their own. Each tap passes the full list with the
        // tile's index, so the viewer can go on to the other images.
        for (int index = 0; index < std::min<int>(2, gallery.count()); ++index) {
            auto* thumbnail = new ImageThumbnail(images.at(index), QString(), thumbnails);
            thumbnail->setAccessibleName(deal_gallery::imageName(index, gallery.count()));
            // The full-screen image viewer on all the images, at this one.
            connect(thumbnail, &TapControl::tapped, this,
                    [this, images, index] { page_navigation::openImages(this, images, index); });
            row->addWidget(thumbnail);
        }
        if (gallery.moreThanTwo() > 0) {
            more = new ImageThumbnail(QString(), QStringLiteral("+") + QString::number(gallery.moreThanTwo()),
                                      thumbnails);
            more->setObjectName(QStringLiteral("deal_record_more_images"));
            more->setAccessibleName(gallery.title(copy("Gallery")));
            connect(more, &TapControl::tapped, this, openGallery);
            row->addWidget(more);
        }
        row->addStretch(1);
    }
    auto* card = new InfoCard(nullptr);
    card->setObjectName(QStringLiteral("deal_record_info"));
    auto* lines = new QVBoxLayout(card);
    lines->setContentsMargins(16, 14, 16, 14);
    lines->setSpacing(6);
    const QString developer = record.categoryName.value_or(QString());
    QString project = record.subcategoryName.value_or(QString());
    const auto grey = [] { return QColor::fromRgba(kGrey); };
    const auto primary = [] { return design::palette().primaryText; };
    std::vector<MarqueeLine::Run> runs;
    if (!project.isEmpty()) {
        // Writes the first letter as a capital, for display only. The test above is needed, since
        // an empty string has no first character.
        project[0] = project[0].toUpper();
        // With a project the developer is grey and the project carries the primary colour, as in
        // "Developer  >  Project"; alone, the developer carries it.
        runs = {{developer, styled(12, 700), grey}, {QStringLiteral("  >  "), styled(14, 700), grey},
                {project, styled(12, 700), primary}};
    } else {
        runs = {{developer, styled(12, 700), primary}};
    }
    auto* developerLine = new MarqueeLine(std::move(runs), true, card);
    developerLine->setObjectName(QStringLiteral("deal_record_developer"));
    lines->addWidget(developerLine);
    // The name scrolls on in one direction, the developer line above it back and forth.
    auto* nameLine = new MarqueeLine({{recordName, styled(18, 700), [] { return design::palette().textPrimary; }}}, false, card);
    nameLine->setObjectName(QStringLiteral("deal_record_name"));
    lines->addWidget(nameLine);
    PriceWidget::Options price;
    price.size = 16;
    price.isHourlyService = record.type.value_or(QString()) == QLatin1String("hourly");
    // A missing price counts as free, just like a price of 0.
    price.isFreeService = !record.price || record.price->toDouble() == 0.0;
    price.hourlyTextColor = QColor::fromRgba(kGrey);
    lines->addWidget(new PriceWidget(record.price ? record.price->toDouble() : 0.0, price, card));
    const HeaderLines header = headerLines(detail);
    // Adds a row of label and value to the card. The value's accessible name includes the label,
    // so it makes sense when read on its own.
    const auto labelled = [card, lines](const QString& label, const QString& value, const char* name) {
        auto* row = new QHBoxLayout();
        row->setSpacing(4);
        row->addWidget(roleText(label, styled(14, 400), &KivoPalette::textPrimary, card, false));
        auto* valueText = new FittingLabel(value, card);
        valueText->setObjectName(QString::fromLatin1(name));
        valueText->setFont(styled(14, 700));
        valueText->followColour([] { return QColor::fromRgba(kAccent); });
        valueText->setAccessibleName(label + QStringLiteral(" ") + value);
        row->addWidget(valueText);
        row->addStretch(1);
        lines->addLayout(row);
    };
    // The phone row is left out when there is no number, while the deposit row below is shown even
    // without a value.
    if (!header.phone.isEmpty()) {
        labelled(pick("Phone Number", "رقم الهاتف"), header.phone, "deal_record_phone");
    }
    labelled(pick("Deposit", "العربون"), header.deposit, "deal_record_deposit");

    QWidget* menu = nullptr;
    if (!menuItems().isEmpty()) {
        auto* holder = new RoundHolder(44, nullptr);
        auto* button = new KivoIconButton(QStringLiteral("more_vert"), copy("More"), 44, 24, holder);
        button->setObjectName(QStringLiteral("deal_record_menu"));
        // The items are asked for again at each tap, so the popup follows the permissions of that
        // moment. The popup deletes itself on closing; without that, each tap would leave one more
        // menu under the button.
        connect(button, &TapControl::tapped, this, [this, button] {
            auto* popup = new QMenu(button);
            popup->setAttribute(Qt::WA_DeleteOnClose);
            popup->setStyleSheet(QStringLiteral("QMenu::item{min-height:48px;padding:0px 18px;font-weight:bold;}"));
            for (const int value : menuItems()) {
                QAction* action = popup->addAction(value == 1 ? pick("Edit", "تعديل") : pick("Delete", "حذف"));
                connect(action, &QAction::triggered, this, [this, value] { openMenuItem(value); });
            }
            popup->popup(button->mapToGlobal(QPoint(0, button->height())));
        });
        menu = holder;
    }
    QWidget* back = roundBack(nullptr, {});
    auto* recordHeader = new RecordHeader(images.isEmpty() ? QString() : images.first(), thumbnails, card, back, menu, content);
    // Can only be done now: the tile had to exist before the header that adopts it, and the header
    // is the backdrop. This is why the tile's pointer is kept outside the block that makes it.
    if (more != nullptr) {
        // The "+N" tile blurs the header's picture behind it.
        more->setBackdrop(recordHeader);
    }
    column->addWidget(recordHeader);

    auto* sections = new QVBoxLayout();
    sections->setContentsMargins(16, 0, 16, 0);
    sections->setSpacing(16);
    if (record.isOnlineService()) {
        auto* online = roleText(pick("This Deal Request will be completed Online/Remotely.",
                                     "سيتم إكمال طلب الصفقة العقارية هذا عبر الإنترنت/عن بُعد."),
                                styled(14, 400), &KivoPalette::textSecondary, nullptr);
        sections->addWidget(new SectionCard(QStringLiteral("public"),
                                            pick("Deal Request Viewing Type", "نوع متابعة طلب الصفقة العقارية"), online, content));
    }
    const QString description = record.description.value_or(QString());
    QWidget* about = nullptr;
    // The section stays even without a description and says so, unlike location and packages,
    // which disappear when empty.
    if (description.isEmpty()) {
        about = roleText(pick("No Description Available", "لا يوجد وصف متاح"), styled(14, 400), &KivoPalette::textSecondary, nullptr);
    } else {
        auto* text = new ExpandableText(description, 240, styled(14, 400));
        text->setJustified(true);
        text->setLineHeight(1.45);
        text->setObjectName(QStringLiteral("deal_record_description"));
        about = text;
    }
    sections->addWidget(new SectionCard(QStringLiteral("notes"), pick("Description", "الوصف"), about, content));
    const QStringList chips = locationChips(detail);
    if (!chips.isEmpty()) {
        auto* block = new QWidget(content);
        block->setObjectName(QStringLiteral("deal_record_location"));
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(16);
        auto* heading = roleText(pick("Location", "الموقع"), styled(14, 700), &KivoPalette::textPrimary, block);
        accessibility::setRole(heading, QAccessible::Heading);
        blockColumn->addWidget(heading);
        blockColumn->addWidget(new ChipFlow(chips, block));
        sections->addWidget(block);
    }
    const std::vector<PackageData> packages = record.servicePackage.value_or(std::vector<PackageData>{});
    if (!packages.empty()) {
        // The shared section heading, without a view-all action.
        auto* heading = new ViewAllLabel(pick("Package Deal Request", "طلب صفقة عقارية ضمن الباقة"), 0, {}, content);
        heading->setObjectName(QStringLiteral("deal_record_packages_heading"));
        sections->addWidget(heading);
        for (const PackageData& package : packages) {
            auto* packageCard = new PackageCard(package, content);
            // The package is captured by value. The loop runs over a local list that is gone by
            // the time of the tap, so a reference would dangle.
            connect(packageCard, &TapControl::tapped, this, [this, package] { openPackage(package); });
            sections->addWidget(packageCard);
        }
    }
    sections->addSpacing(24);
    column->addLayout(sections);
    column->addStretch(1);
    m_body->addWidget(content);
    // Comes last, when the content is complete and in the layout, so that one effect covers all of
    // it.
    fadeIn(content);
}

void DealRecordDetailPage::openPackage(const PackageData& package) {
    package_info::open(this, package);
}

// Demo accounts are stopped here, before any request and before the loading state is set.
void DealRecordDetailPage::removeRecord() {
    if (main::appStore().isTester()) {
        common::showAppToast(pick("Demo user cannot be granted for this action",
                                  "لا يُسمح لمستخدم التجربة بتنفيذ هذا الإجراء"),
                             AppToastType::error);
        return;
    }
    // Set before the request starts; deleteRecord takes it back once the request has ended,
    // however it ended.
    main::appStore().setLoading(true);
    QCoro::connect(deleteRecord(this), this, [] {});
}

// Works like fetch: the id is read and the request started while the page surely exists, and the
// page is tested again after the wait. On failure the record stays on screen and only a message
// appears.
QCoro::Task<void> DealRecordDetailPage::deleteRecord(QPointer<DealRecordDetailPage> self) {
    const qint64 id = self->m_detail && self->m_detail->serviceDetail ? self->m_detail->serviceDetail->id.value_or(0) : 0;
    auto removing = self->m_options.remove(id);
    QString failure;
    bool removed = false;
    try {
        removed = co_await std::move(removing);
    } catch (const std::exception& error) {
        failure = main::services()->errorText(error);
    }
    // Comes before the test of the page, because the loading state belongs to the whole app: if it
    // came after, closing the page during the request would leave the app loading for good.
    main::appStore().setLoading(false);
    if (!self) {
        co_return;
    }
    if (!removed) {
        common::showAppToast(failure, AppToastType::error);
        co_return;
    }
    // The last step, with nothing of the page used after it, since the owner may close the page in
    // this call. true tells it that the record is gone, so a list can drop it.
    if (self->m_options.onClose) {
        self->m_options.onClose(true);
    }
}
