// The promotion card, logo, scrolling title, carousel and details page.
#include "screens/promotions/promotion_views.h"

#include "components/home/home_carousel_chrome.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/clamped_text.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/insight_copy.h"
#include "networks/bounded_reply.h"
#include "networks/configs.h"
#include "services/error_reporting/error_reporting.h"
#include "services/maps/developer_assets.h"
#include "services/promotions/home_promotion_controller.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/maps_media.h"
#include "kivo/pages/wheel_offset.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QBuffer>
#include <QCache>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Upper limit for one artwork download, 8 MiB or 8,388,608 bytes. load() passes it to
// bounded_reply as maxBytes.
constexpr qint64 kMaxArtBytes = 8 * 1024 * 1024;

bool promoArabic() {
    return DesignContext::instance().isArabic();
}

// Both literals are decoded as UTF-8, so the Arabic ones must stay UTF-8 in the source.
// insightCopy is given both and returns the text to show.
QString promoPick(const char* english, const char* arabicText) {
    return property_insight_models::insightCopy(QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

// The colour comes in by value, so the theme's own token keeps its alpha.
QColor promoAlpha(QColor colour, double a) {
    colour.setAlphaF(static_cast<float>(a));
    return colour;
}

// The backing of the badge and the developer's name: a rounded patch of the surface that hugs the
// texts, so that they stay readable over artwork without a band across the card. The surface is read
// when painting: the card outlives a change of the theme.
class PromotionLabelScrim final : public QWidget {
public:
    PromotionLabelScrim(double opacity, QWidget* parent) : QWidget(parent), m_opacity(opacity) {
        // Presses pass through to the card underneath, which stays tappable where the patch covers
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(promoAlpha(design::theme().tokens.surface, m_opacity));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    double m_opacity;
};

// One manager is shared by the image loads here, made on first use and kept until the process
// ends. Redirects are not followed: a 302 ends as the answer itself, and load() takes only status
// 200. The address that passed promotion_art::allowed is therefore the one the bytes come from.
QNetworkAccessManager& artNetwork() {
    static auto* manager = [] {
        auto* made = new QNetworkAccessManager();
        made->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return made;
    }();
    return *manager;
}

// Holds up to 48 images: load() inserts with the default cost of 1, so the limit counts images and
// not bytes. The cache owns what it holds, and an insert may delete older entries, so a pointer
// from object() must not be kept.
QCache<QString, QImage>& artCache() {
    static QCache<QString, QImage> cache(48);
    return cache;
}

// Shrinks while decoding, so large artwork need not be held at full size. A 2400×1200 image asked
// for at 800 is read as 800×400. A narrower image, or one whose size the reader can't tell
// beforehand, is read as it is. Bytes that don't decode give a null image.
QImage decodeAt(const QByteArray& bytes, int width) {
    QBuffer buffer;
    buffer.setData(bytes);
    // The buffer has to be open before the reader asks for the size, which it takes from the
    // header.
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > width && width > 0) {
        // Multiplying before dividing keeps the ratio in whole numbers. The floor of 1 matters for
        // very flat images: 4000×3 at a width of 800 would come to a height of 0.
        reader.setScaledSize(QSize(width, std::max(1, full.height() * width / full.width())));
    }
    return reader.read();
}

}  // namespace

namespace promotion_images {

// Hands `done` the image, or a null image when the address is refused, the request fails or the
// bytes don't decode. For a cached or refused address `done` runs before load() returns, so a
// caller in a constructor must have its members ready. Otherwise it runs later, and not at all if
// the receiver is gone by then.
void load(const QString& url, int width, QObject* receiver, std::function<void(const QImage&)> done) {
    QPointer<QObject> guard(receiver);
    // The width is part of the key because one address may be wanted at several sizes: a logo
    // decoded at 512 must not be handed out as artwork for a card 1200 pixels wide.
    const QString key = url + u'@' + QString::number(width);
    if (const QImage* cached = artCache().object(key)) {
        done(*cached);
        return;
    }
    // Checked before a request is made. A refusal looks the same to the caller as a failed
    // download.
    if (!promotion_art::allowed(url, configs::DOMAIN_URL())) {
        done(QImage());
        return;
    }
    QNetworkReply* reply = artNetwork().get(QNetworkRequest(QUrl(url)));
    bounded_reply::Bounds bounds;
    bounds.maxBytes = kMaxArtBytes;
    bounded_reply::watch(reply, bounds, reply, [guard, key, width, done = std::move(done)](const bounded_reply::Ending& ending) {
        QImage image;
        if (ending.kind == bounded_reply::Ending::Kind::answered && ending.error == QNetworkReply::NoError &&
            ending.status == 200) {
            image = decodeAt(ending.body, width);
        }
        // Failures are not cached, so the next load of the same address tries again.
        if (!image.isNull()) {
            artCache().insert(key, new QImage(image));
        }
        // The guard is tested after the insert: an image whose receiver has gone is still kept for
        // the next one that asks.
        if (guard) {
            done(image);
        }
    });
}

}  // namespace promotion_images

// ---- Scrolling title -----------------------------------------------------------------------------

bool promotionIsVisible(const QWidget* widget) {
    // isVisible() only tells that the widget has been shown, not that it can be seen. The steps
    // below rule out a minimised window, an empty size, a place outside the window, a place
    // scrolled out of view and a covered page of a stack.
    if (!widget || !widget->isVisible() || !widget->window()->isVisible() || widget->window()->isMinimized()) {
        return false;
    }
    if (widget->width() <= 0 || widget->height() <= 0) {
        return false;
    }
    // Rectangles are compared in the window's coordinates, so widgets at different depths can be
    // set against each other.
    const QWidget* window = widget->window();
    const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Rectangles that only touch do not overlap.
    if (!box.intersects(QRect(QPoint(0, 0), window->size()))) {
        return false;
    }
    // `child` trails `ancestor` by one step. At each stack it is the page the widget lives on,
    // which is what the stack's current widget is compared with.
    const QWidget* child = widget;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor; child = ancestor, ancestor = ancestor->parentWidget()) {
        if (ancestor->isHidden()) {
            return false;
        }
        // A scroll area's content sits inside its viewport, and the viewport's parent is the area.
        // The ancestor is therefore tested as a viewport through its own parent. With a viewport
        // covering y 100 to 399, a title at y 450 counts as not visible although it lies inside
        // the window.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (area && area->viewport() == ancestor) {
            const QRect port(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
            if (!port.intersects(box)) {
                return false;
            }
        }
        // A widget that isn't a page of this stack gives an index of -1 and is not judged by it.
        // The const_cast is there only because indexOf takes a non-const pointer.
        if (const auto* stack = qobject_cast<const QStackedLayout*>(ancestor->layout());
            stack && stack->indexOf(const_cast<QWidget*>(child)) >= 0 && stack->currentWidget() != child) {
            return false;
        }
        if (const auto* stacked = qobject_cast<const QStackedWidget*>(ancestor);
            stacked && stacked->indexOf(const_cast<QWidget*>(child)) >= 0 && stacked->currentWidget() != child) {
            return false;
        }
    }
    return true;
}

PromotionScrollingTitle::PromotionScrollingTitle(const QString& text, const QFont& font, int seconds, QWidget* parent)
    : QWidget(parent), m_text(text), m_seconds(seconds), m_pass(new QVariantAnimation(this)),
      m_rest(std::make_unique<TimerHandle>()), m_poll(std::make_unique<TimerHandle>()) {
    // The font is set on the widget because sizeHint(), overflow() and paintEvent() measure with
    // fontMetrics(). All three must agree, or the pass would end short of the text's end or beyond
    // it.
    setFont(font);
    setObjectName(QStringLiteral("promotion_title"));
    setAccessibleName(text);
    // With this policy the layout may make the title narrower than its hint. That is how a long
    // title comes to overflow and scroll.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pass->setEasingCurve(QEasingCurve::Linear);
    // In the background it halts where it is; back in the foreground it goes on after its rest.
    m_resumed = QGuiApplication::applicationState() == Qt::ApplicationActive;
    // The signal reports only changes, which is why the state was read once above. stop() leaves
    // m_offset and m_forward alone, so the schedule() on return picks up the same place and
    // direction.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        m_resumed = state == Qt::ApplicationActive;
        if (m_resumed) {
            schedule();
        } else {
            stop();
        }
    });
    connect(m_pass, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        update();
    });
    // Qt emits finished when a pass reaches its end, not when stop() cuts it short. The direction
    // therefore turns only after a whole pass, and schedule() puts a rest before the way back.
    connect(m_pass, &QVariantAnimation::finished, this, [this] {
        m_forward = !m_forward;
        schedule();
    });
    // Visibility polling, once a second.
    QPointer<PromotionScrollingTitle> self(this);
    std::function<void()> poll;
    // Runs for the first tick only. The timer it sets calls resizeEvent(), which sets the timer
    // anew each time and so carries the polling on.
    poll = [self]() {
        if (!self) {
            return;
        }
        const bool visible = promotionIsVisible(self);
        if (visible != self->m_visible) {
            self->m_visible = visible;
            visible ? self->restart() : self->stop();
        }
        *self->m_poll = appClock().singleShot(std::chrono::seconds(1), [self] {
            if (self) {
                self->resizeEvent(nullptr);
            }
        });
    };
    *m_poll = appClock().singleShot(std::chrono::seconds(1), poll);
}

// The timers are cancelled while their handles still exist, and the raised generation voids a rest
// already on its way.
PromotionScrollingTitle::~PromotionScrollingTitle() {
    ++m_generation;
    m_rest->cancel();
    m_poll->cancel();
}

// The whole text on one line, with 4 pixels of extra height.
QSize PromotionScrollingTitle::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height() + 4};
}

// How far the text reaches beyond the widget, in pixels: text 460 wide in a title 300 wide gives
// 160, and text that fits gives 0. It is measured anew on each call because the width may change.
double PromotionScrollingTitle::overflow() const {
    return std::max(0, fontMetrics().horizontalAdvance(m_text) - width());
}

// The title moves by itself only while the application is active, the title can be seen,
// animations are on and no assistive technology is in use. When this is false, wheelEvent() lets
// the user move the text by hand.
bool PromotionScrollingTitle::canMove() const {
    return m_resumed && m_visible && !DesignContext::instance().animationsDisabled() && !QAccessible::isActive();
}

void PromotionScrollingTitle::wheelEvent(QWheelEvent* event) {
    const double extent = overflow();
    if (canMove() || extent <= 1) {
        // Ignoring the event passes it to the parent, so a page can still scroll while the pointer
        // is over a title that moves by itself or fits.
        event->ignore();
        return;
    }
    m_offset = wheel_offset::along(m_offset, extent, event->angleDelta());
    update();
    event->accept();
}

// Presses belong to the card the title sits on.
void PromotionScrollingTitle::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

void PromotionScrollingTitle::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

// Ends both a rest and a running pass but keeps the offset, so the text stays where it stands.
// Raising the generation makes a rest callback that still arrives return without starting a pass.
void PromotionScrollingTitle::stop() {
    ++m_generation;
    m_rest->cancel();
    m_pass->stop();
}

void PromotionScrollingTitle::restart() {
    // Stopping comes first: a pass still running would write its own value over the offset set to
    // 0 here.
    stop();
    m_offset = 0;
    m_forward = true;
    update();
    schedule();
}

// Starts a rest of kRestMs and then one pass. Each finished pass calls this again, so the title
// goes to and fro until stop() or until canMove() fails. An overflow of 1 pixel or less counts as
// fitting, the same limit as in wheelEvent().
void PromotionScrollingTitle::schedule() {
    if (!canMove() || overflow() <= 1) {
        return;
    }
    const int generation = m_generation;
    QPointer<PromotionScrollingTitle> self(this);
    *m_rest = appClock().singleShot(std::chrono::milliseconds(promotion_title::kRestMs), [self, generation] {
        // The rest leaves time for things to change, so everything is tested again: the title may
        // be gone, stopped, hidden or no longer allowed to animate.
        if (!self || generation != self->m_generation || !self->canMove()) {
            return;
        }
        // Measured after the rest, so a resize in the meantime is taken into account.
        const double extent = self->overflow();
        self->m_pass->setDuration(promotion_title::passMs(extent, self->m_seconds));
        // The pass starts from the current offset and not from a fixed end, so one that was halted
        // goes on without a jump. With an overflow of 160 the passes run 0 to 160, then 160 to 0;
        // one halted at 40 on the way out runs 40 to 160.
        self->m_pass->setStartValue(self->m_offset);
        self->m_pass->setEndValue(self->m_forward ? extent : 0.0);
        self->m_pass->start();
    });
}

// The timers call this with a null event, so the parameter is left unnamed and must not be used.
void PromotionScrollingTitle::resizeEvent(QResizeEvent*) {
    // Also the poll's tick: restart when it became visible, stop when hidden (while in the foreground).
    const bool visible = m_resumed ? promotionIsVisible(this) : m_visible;
    // In the background the old visibility is kept, so coming back doesn't count as a change and
    // doesn't send the text to its beginning.
    if (visible != m_visible) {
        m_visible = visible;
        visible ? restart() : stop();
    } else if (m_pass->state() != QAbstractAnimation::Running && !m_rest->isPending()) {
        // Catches what gives no signal here: a resize that made the text overflow, or animations
        // turned on again. The test for a running pass and a pending rest keeps this from laying a
        // second rest over the first.
        schedule();
    }
    QPointer<PromotionScrollingTitle> self(this);
    *m_poll = appClock().singleShot(std::chrono::seconds(1), [self] {
        if (self) {
            self->resizeEvent(nullptr);
        }
    });
}

void PromotionScrollingTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(page_text::color(page_text::Role::title));
    painter.setFont(font());
    // Offset 0 shows the start of the text in both directions. With text 460 wide in 300, left to
    // right moves x from 0 to -160. Right to left begins at -160, where the right end of the text
    // is in view, and moves to 0. Text that fits is held at the right edge there: 200 wide in 300
    // gives x = 100.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    const double x = rtl ? width() - textWidth + m_offset : -m_offset;
    // The rectangle is as wide as the whole text and not the widget, so the line isn't cut at its
    // own end. What lies outside the widget is clipped by Qt.
    painter.drawText(QRectF(x, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     m_text);
}

// ---- Developer logo ------------------------------------------------------------------------------

PromotionDeveloperLogo::PromotionDeveloperLogo(const HomePromotion& promotion, int size, QWidget* parent)
    : QWidget(parent), m_initials(promotion_art::initials(promotion.developerName())) {
    setFixedSize(size, size);
    setAccessibleName(promotion.developerName());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The known developer's logo among the assets is the fallback; the application's own logo is not:
    // the initials stand in for it. A logo asset missing from this build shows the initials too.
    if (const QString asset = DeveloperAssets::logoForDeveloper(promotion.developerName());
        asset != DeveloperAssets::kDefaultLogo) {
        // Set before the download below is asked for, so the box has something to show at once.
        m_image = app_assets::pixmap(asset).toImage();
    }
    const QString host = maps_media::publicMapsHost();
    if (const std::optional<QString> logo = promotion.developerLogoUrl(host)) {
        QPointer<PromotionDeveloperLogo> self(this);
        // A null result leaves the asset's logo or the initials in place. A cached logo arrives
        // here inside the constructor, after the asset was set, and so still wins over it.
        promotion_images::load(*logo, 512, this, [self](const QImage& image) {
            if (self && !image.isNull()) {
                self->m_image = image;
                self->update();
            }
        });
    }
}

void PromotionDeveloperLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline drawn at the end on whole pixels, which keeps
    // it sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 20, 20);
    painter.setClipPath(clip);
    painter.fillPath(clip, Qt::white);
    const ColorScheme& scheme = design::theme().scheme;
    if (!m_image.isNull()) {
        // Fits the whole logo in with at least 6 pixels free on each side. In an 88 box the room
        // is 76×76, so a 512×256 logo becomes 76×38 and is drawn at (6, 25).
        const QSize fitted = m_image.size().scaled(rect().size() - QSize(12, 12), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_image);
    } else {
        // The initials, else the building icon, centred on the highest surface container.
        painter.fillPath(clip, scheme.surfaceContainerHighest);
        const QColor ink = page_text::readable(scheme.onSurface, scheme.surfaceContainerHighest);
        if (!m_initials.isEmpty()) {
            QFont font = this->font();
            font.setWeight(QFont::ExtraBold);
            font.setPixelSize(32);
            // Scaled down to fit inside the box.
            const double room = std::max(1.0, width() - 16.0);
            const double wide = QFontMetricsF(font).horizontalAdvance(m_initials);
            if (wide > room) {
                // Shrinks in proportion to the width, rounded down and not below 8. In a 44 box
                // the room is 28, so initials 56 wide at size 32 get size 16.
                font.setPixelSize(std::max(8, static_cast<int>(std::floor(32 * room / wide))));
            }
            if (QFontMetricsF(font).height() > height() - 8.0) {
                font.setPixelSize(std::max(8, static_cast<int>(std::floor(font.pixelSize() * (height() - 8.0) / QFontMetricsF(font).height()))));
            }
            painter.setFont(font);
            painter.setPen(ink);
            painter.drawText(rect(), Qt::AlignCenter, m_initials);
        } else {
            app_icons::paint(painter, QRectF(width() * 0.25, height() * 0.25, width() * 0.5, height() * 0.5), u"apartment", ink);
        }
    }
    // The outline runs along the edge of the clip. With the clip still on, the outer half of the
    // line would be cut away.
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

// ---- Campaign card -------------------------------------------------------------------------------

namespace promotion_cards {
// Both limits are strict: at a text scale of 1.5 a slot 400 wide is stacked, one 600 wide is not,
// and a scale of exactly 1.35 is not at any width.
bool stacked(double textScale, double width) { return textScale > 1.35 && width < 600; }
}  // namespace promotion_cards

// Builds one of three forms: embedded for the carousel, compact for the edge card, and the popup
// when neither is set. Embedded wins if both are passed. `onOpen` must hold a function, since it
// is called without a test. An empty `onDismiss` means no close button.
PromotionCampaignCard::PromotionCampaignCard(const HomePromotion& promotion, std::function<void()> onOpen,
                                             bool embedded, bool compact, std::function<void()> onDismiss,
                                             QWidget* parent)
    : TapControl(parent, 0.985), m_promotion(promotion), m_embedded(embedded), m_compact(compact && !embedded) {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    setObjectName(QStringLiteral("promotion_card"));
    const bool ar = promoArabic();
    const QString title = promotion.copy(ar, "title");
    // The popup card as a whole is not tappable and opens through its "Discover more" button. The
    // other two forms open on a tap anywhere, so `onOpen` is connected to the card for them alone.
    const bool popup = !m_embedded && !m_compact;
    setFocusRingRadius(radius());
    setCursor(popup ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setInteractive(!popup);
    // Image-only cards show no texts, so their title and identity are both put into the name.
    // Other cards use the title, or the identity if the title is empty.
    setAccessibleName(promotion.imageOnly() ? title + QStringLiteral(". ") + promotion.identityLabel()
                                            : title.isEmpty() ? promotion.identityLabel() : title);
    if (!popup) {
        connect(this, &TapControl::tapped, this, [onOpen] { onOpen(); });
    }
    auto* column = new QVBoxLayout(this);
    const int pad = m_compact ? 14 : 18;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(m_compact ? 8 : 10);
    const int logoSize = promotion.imageOnly() ? (m_compact ? 44 : 56) : m_compact ? 72 : m_embedded ? 88 : 112;
    const ColorScheme& scheme = design.theme().scheme;
    // The badge and the identity at 13 on the edge card, else 14; the title at 18, 20 or 25; the
    // description at 13, 14 or 16 on at most 1, 1 or 3 lines.
    const double labelSize = m_compact ? 13 : 14;
    // Kept as a member because resizeEvent() turns its direction between a row and a column.
    m_top = new QBoxLayout(QBoxLayout::LeftToRight);
    m_top->setSpacing(12);
    m_logo = new PromotionDeveloperLogo(promotion, logoSize, this);
    m_top->addWidget(m_logo, 0, Qt::AlignTop | Qt::AlignLeading);
    if (!promotion.imageOnly()) {
        auto* labelBox = new PromotionLabelScrim(0.94, this);
        labelBox->setObjectName(QStringLiteral("promotion_label_box"));
        auto* labels = new QVBoxLayout(labelBox);
        labels->setContentsMargins(10, 8, 10, 8);
        labels->setSpacing(2);
        TextStyle badgeStyle = design.theme().text.labelLarge;
        badgeStyle.size = labelSize;
        badgeStyle.weight = 700;
        // The ink is chosen against tokens.surface because that is the colour PromotionLabelScrim
        // paints behind it.
        auto* badge = new ClampedText(promotion.copy(ar, "badge", promoPick("FEATURED OPPORTUNITY", "فرصة مميزة")), badgeStyle,
                                      page_text::readable(scheme.primary, design.theme().tokens.surface), 2, labelBox);
        badge->setObjectName(QStringLiteral("promotion_badge"));
        labels->addWidget(badge);
        TextStyle identityStyle = design.theme().text.bodyMedium;
        identityStyle.size = labelSize;
        auto* identity = new ClampedText(promotion.identityLabel(), identityStyle, scheme.onSurface, 3, labelBox);
        identity->setObjectName(QStringLiteral("promotion_identity"));
        labels->addWidget(identity);
        // The box takes the rest of the line; 20 is kept free at its end for the dismiss button.
        auto* labelSlot = new QHBoxLayout();
        labelSlot->setContentsMargins(0, 0, onDismiss ? 20 : 0, 0);
        labelSlot->addWidget(labelBox, 1, Qt::AlignTop);
        m_top->addLayout(labelSlot, 1);
    } else {
        m_top->addStretch(1);
    }
    column->addLayout(m_top);
    // Pushes the title and description to the bottom, where paintContent() fades the artwork
    // almost fully into the surface.
    column->addStretch(1);
    if (!promotion.imageOnly()) {
        QFont titleFont = page_text::font(page_text::Role::title);
        titleFont.setWeight(QFont::ExtraBold);
        titleFont.setPixelSize(m_compact ? 18 : m_embedded ? 20 : 25);
        column->addWidget(new PromotionScrollingTitle(title, titleFont, m_embedded ? 8 : promotion.displaySeconds(), this));
        const QString description = promotion.copy(ar, "description");
        if (!description.isEmpty()) {
            TextStyle descriptionStyle = design.theme().text.bodyMedium;
            descriptionStyle.size = m_compact ? 13 : m_embedded ? 14 : 16;
            auto* text = new ClampedText(description, descriptionStyle, page_text::color(page_text::Role::secondary), popup ? 3 : 1, this);
            text->setObjectName(QStringLiteral("promotion_description"));
            column->addWidget(text);
        }
        if (popup) {
            auto* more = new ZeltoLiquidButton(promoPick("Discover more", "اكتشف المزيد"), this);
            more->setObjectName(QStringLiteral("promotion_discover"));
            more->setAccessibleName(promoPick("Discover more", "اكتشف المزيد"));
            more->setIcon(QStringLiteral("arrow_forward"), true);
            more->setIconTrailing(true);
            more->setSyncAction([onOpen] { onOpen(); });
            auto* row = new QHBoxLayout();
            row->addWidget(more);
            row->addStretch(1);
            column->addLayout(row);
        }
    }
    if (m_embedded && !onDismiss) {
        // The carousel card's chevron toward the end side, over the label box, not tappable.
        auto* chevron = KivoIconButton::decoration(QStringLiteral("chevron_right"), 20, 20, this);
        // The chevron and the close button are in no layout: resizeEvent() finds them by these
        // object names and places them, so a name must be changed in both places. They share the
        // same corner, which is why the chevron is made only when there is no `onDismiss`.
        chevron->setObjectName(QStringLiteral("promotion_chevron"));
        chevron->setIcon(QStringLiteral("chevron_right"), true);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        chevron->setFocusPolicy(Qt::NoFocus);
    }
    if (onDismiss) {
        const QString dismiss = promoPick("Dismiss promotion", "إغلاق العرض");
        auto* close = new KivoIconButton(QStringLiteral("close"), dismiss, 32, 18, this);
        close->setObjectName(QStringLiteral("promotion_dismiss"));
        close->setTonal(true);
        close->setAccessibleName(dismiss);
        connect(close, &TapControl::tapped, this, [onDismiss] { onDismiss(); });
    }
    if (promotion.imageOnly()) {
        // For the embedded card 0 is provisional: its height follows from its width, and
        // resizeEvent() sets it once a width is known.
        setFixedHeight(m_compact ? 144 : popup ? 240 : 0);
    }
    if (const std::optional<QString> art = promotion.imageUrl()) {
        // Only remembered here. The width to decode at is not known until the first resize, which
        // starts the load.
        m_artUrl = *art;
    }
}

// One value for the focus ring, the glass and the artwork's clip, so that their corners coincide.
// The constructor reads it too, so m_embedded has to be set by then.
int PromotionCampaignCard::radius() const {
    return m_embedded ? 22 : 24;
}

void PromotionCampaignCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    // The logo over the label box at a large text scale in a narrow slot, else beside it.
    if (m_top != nullptr) {
        const bool stacked = promotion_cards::stacked(DesignContext::instance().textScale(), width());
        m_top->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    if (m_promotion.imageOnly() && m_embedded) {
        // Setting the height brings on another resize event. It settles at once because the height
        // depends on the width alone. A width of 360 gives 172, 300 gives 144 raised to 148, and
        // 500 gives 240 lowered to 208.
        setFixedHeight(std::clamp(static_cast<int>(width() * 0.48), 148, 208));
    }
    if (auto* chevron = findChild<KivoIconButton*>(QStringLiteral("promotion_chevron"))) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // 12 pixels from the end side: a chevron 20 wide on a card 360 wide goes to x = 328, or to
        // x = 12 from right to left. Raising it keeps it above the label box, which reaches into
        // the same corner.
        chevron->move(rtl ? 12 : width() - chevron->width() - 12, 12);
        chevron->raise();
    }
    if (auto* close = findChild<KivoIconButton*>(QStringLiteral("promotion_dismiss"))) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        close->move(rtl ? 6 : width() - close->width() - 6, 6);
        close->raise();
    }
    // The artwork decoded at the card's width in device pixels, kept between 320 and 1800.
    if (!m_artUrl.isEmpty() && width() > 0) {
        // A card 400 wide on a screen of ratio 2 decodes at 800; 1000 wide there would be 2000 and
        // is held to 1800; 150 wide at ratio 1 is raised to 320.
        const int decode = std::clamp(static_cast<int>(std::lround(width() * devicePixelRatioF())), 320, 1800);
        QPointer<PromotionCampaignCard> self(this);
        const QString url = m_artUrl;
        // An empty address marks the artwork as asked for, so later resizes don't load it again.
        // The image decoded for the first width is kept and scaled when painting.
        m_artUrl.clear();
        promotion_images::load(url, decode, this, [self](const QImage& image) {
            if (self) {
                // After a failure the image is null, and paintContent() shows the card without
                // artwork.
                self->m_art = image;
                self->update();
            }
        });
    }
}

void PromotionCampaignCard::paintContent(QPainter& painter) {
    const DesignContext& design = DesignContext::instance();
    painter.setRenderHint(QPainter::Antialiasing);
    // On the overview's surface of the standard level, with the card's radius; the artwork and its
    // fades in the same surface colour, clipped to it.
    const QColor surface = design.theme().tokens.surface;
    liquid_paint::paint(painter, this, QRectF(rect()),
                        {surface_rules::glassRoleFor(ZeltoSurfaceRole::overview), CornerRadii::all(radius()), surface,
                         design.appearance().usesGlassFor(ZeltoSurfaceRole::overview)});
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius(), radius());
    // The clip must not reach what is painted after this method, so it is undone by the restore at
    // the end.
    painter.save();
    painter.setClipPath(clip);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    if (m_promotion.imageOnly()) {
        if (!m_art.isNull()) {
            // Covers the card without distortion and lets the clip cut the rest. Artwork of
            // 800×600 on a card of 400×200 becomes 400×300, drawn at y = -50, which loses 50
            // pixels at the top and 50 at the bottom.
            const QSize cover = m_art.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), m_art);
        } else {
            QLinearGradient placeholder(0, 0, w, height());
            placeholder.setColorAt(0, promoAlpha(design.theme().scheme.primary, 0.3));
            placeholder.setColorAt(1, design.theme().scheme.surfaceContainerHighest);
            painter.fillRect(rect(), placeholder);
        }
        // A light darkening toward the bottom, from clear to 68 of 255 or about 27 per cent black,
        // over the artwork and the placeholder alike.
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 0x44));
        painter.fillRect(rect(), shade);
    } else if (!m_art.isNull()) {
        // The artwork toward the end side, faded into the surface at the start side and at the bottom.
        const QRectF target(rtl ? -0.12 * w : 0.28 * w, -12, 0.84 * w, height() + 24);
        // The target runs past the end side by 0.12 of the width and past the top and bottom by
        // 12. At 500 wide it spans x 140 to 560 from left to right and its mirror image, -60 to
        // 360, from right to left. The artwork covers it and keeps its proportions.
        const QSize cover = m_art.size().scaled(target.size().toSize(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(target.center().x() - cover.width() / 2.0, target.center().y() - cover.height() / 2.0,
                                 cover.width(), cover.height()),
                          m_art);
        // The gradient begins at the reading start, so from right to left it runs from the right
        // edge to the left. It stays nearly opaque over the first 40 per cent, where the texts
        // begin, and thins to 0.12 at the far side.
        QLinearGradient across(rtl ? w : 0, 0, rtl ? 0 : w, 0);
        across.setColorAt(0, promoAlpha(surface, 1.0));
        across.setColorAt(0.4, promoAlpha(surface, 0.98));
        across.setColorAt(0.72, promoAlpha(surface, 0.6));
        across.setColorAt(1, promoAlpha(surface, 0.12));
        painter.fillRect(rect(), across);
        // The second fade lies over the first: almost clear down to 35 per cent of the height,
        // then 0.94 or more from 62 per cent on, behind the title and description.
        QLinearGradient down(0, 0, 0, height());
        down.setColorAt(0, promoAlpha(surface, 0.04));
        down.setColorAt(0.35, promoAlpha(surface, 0.08));
        down.setColorAt(0.62, promoAlpha(surface, 0.94));
        down.setColorAt(1, promoAlpha(surface, 1.0));
        painter.fillRect(rect(), down);
    }
    painter.restore();
}

// ---- Details page --------------------------------------------------------------------------------

namespace promotion_details {
// Half the width within its limits: 400 gives 200, 200 gives 100 raised to 140, and 900 gives 450
// lowered to 260.
int imageHeight(int windowWidth) { return std::clamp(static_cast<int>(std::lround(windowWidth * 0.5)), 140, 260); }
}  // namespace promotion_details

namespace {

// The details page's artwork: covers its box of radius 22; while it loads a 100-high box of the highest
// surface container; after an error nothing (the box collapses). A decoration, not announced.
class PromotionDetailsImage final : public QWidget {
public:
    PromotionDetailsImage(const QString& url, int height, int decodeWidth, QWidget* parent) : QWidget(parent), m_height(height) {
        setObjectName(QStringLiteral("promotion_details_image"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedHeight(100);
        QPointer<PromotionDetailsImage> self(this);
        // With a cached image the callback runs inside this constructor. The provisional height of
        // 100 must be set before this call, or it would overwrite the final one.
        promotion_images::load(url, decodeWidth, this, [self](const QImage& image) {
            if (!self) {
                return;
            }
            self->m_image = image;
            if (image.isNull()) {
                self->setFixedHeight(0);
                // A Qt box layout skips a hidden widget along with its spacing, which a height of
                // 0 alone would not bring about.
                self->hide();
            } else {
                self->setFixedHeight(self->m_height);
            }
            self->update();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 22, 22);
        if (m_image.isNull()) {
            // Drawn while loading. The size is 100 high at that time, and the rounded path follows
            // whatever the widget measures.
            painter.fillPath(clip, design::theme().scheme.surfaceContainerHighest);
            return;
        }
        painter.setClipPath(clip);
        const QSize cover = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), m_image);
    }

private:
    int m_height;
    QImage m_image;
};

// Running text whose lines sit `lineHeight` × the font's size apart, in the body role's colour read
// when it paints; plain text, wrapped at word boundaries, its accessible name the whole text.
class PromotionSpacedText final : public QWidget {
public:
    // QTextLayout doesn't break lines at '\n' but does at the Unicode line separator, so the
    // breaks are exchanged one for one. The accessible name keeps the text as given.
    PromotionSpacedText(const QString& text, double lineHeight, QWidget* parent)
        : QWidget(parent), m_text(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator)), m_lineHeight(lineHeight) {
        setFont(page_text::font(page_text::Role::body));
        setAccessibleName(text);
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Layouts ask for heightForWidth() only if the policy says so. Without the flag, wrapped
        // text would get the height of the size hint and be cut off or leave a gap.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Uses the same lines() and lineBox() as paintEvent(), so the height reserved is the height
    // painted: 5 lines of 24 pixels take 120. A fraction is rounded up so the last line isn't cut.
    [[nodiscard]] int heightForWidth(int width) const override {
        return static_cast<int>(std::ceil(lines(width).size() * lineBox()));
    }
    [[nodiscard]] QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return {40, static_cast<int>(std::ceil(lineBox()))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(page_text::color(page_text::Role::body));
        const QFontMetricsF metrics(font());
        const double box = lineBox();
        double y = 0;
        // Held at the interface's start edge, each line read in the paragraph's own direction.
        const Qt::Alignment edge = layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        // The painter's direction orders mixed text inside a line, while `edge` decides where the
        // line is held. AlignAbsolute keeps the painter's direction from swapping left and right.
        painter.setLayoutDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        for (const QString& line : lines(width())) {
            // Centres the text in its line box: 19 high in a box of 24 starts 2.5 pixels down.
            const double inset = (box - metrics.height()) / 2;
            painter.drawText(QRectF(0, y + inset, width(), metrics.height()), edge | Qt::AlignVCenter | Qt::AlignAbsolute, line);
            y += box;
        }
    }

private:
    // A font set in points has a pixel size of -1, so the size is worked out from the screen: 12
    // points at 96 dpi are 16 pixels, and a line height of 1.5 makes 24. The font's own height is
    // the lower limit, so lines don't run into each other.
    [[nodiscard]] double lineBox() const {
        const QFont f = font();
        const double size = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
        return std::max(QFontMetricsF(f).height(), size * m_lineHeight);
    }
    [[nodiscard]] QStringList lines(int width) const {
        QStringList result;
        QTextLayout layout(m_text, font());
        QTextOption option;
        // Breaks between words where possible. A word longer than the line is split instead of
        // running out of the widget.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // A line takes up its text only when it gets a width, so this must come before the
            // next createLine(). The minimum of 1 covers a layout pass that asks with a width of
            // 0.
            line.setLineWidth(std::max(1, width));
            // Trimming drops the space or separator the line was broken at, which would otherwise
            // shift a line held at the right edge.
            result.append(m_text.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        return result;
    }

    QString m_text;
    double m_lineHeight;
};

}  // namespace

// The page keeps the id and not the promotion. On each change of the controller rebuild() looks it
// up again, so new copy appears and a removed promotion turns into a message. The controller may
// be null, and then the message is shown from the start.
PromotionDetailsPage::PromotionDetailsPage(const QString& promotionId, HomePromotionController* controller,
                                           OpenMap openMap, QWidget* parent)
    : QWidget(parent), m_id(promotionId), m_controller(controller), m_openMap(std::move(openMap)) {
    setObjectName(QStringLiteral("promotion_details"));
    setAccessibleName(promoPick("Featured opportunity", "فرصة مميزة"));
    if (m_controller) {
        connect(m_controller, &HomePromotionController::changed, this, &PromotionDetailsPage::rebuild);
    }
    rebuild();
}

// Throws away the whole page and builds it from the current state. Child widgets are deleted at
// once, so it must not run from inside a child's own handler.
void PromotionDetailsPage::rebuild() {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    // The old layout has to go first, since Qt won't install a second one on a widget. Deleting it
    // leaves the widgets alive, and the next line removes those.
    delete layout();
    // Direct children only: each takes its own children with it, so a list with the deeper ones
    // would delete them twice.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QPointer<PromotionDetailsPage> self(this);
    GlobalGlassAppBar::Options bar;
    bar.title = promoPick("Featured opportunity", "فرصة مميزة");
    bar.showBack = true;
    bar.canGoBack = true;
    bar.onBack = [self] {
        if (self) {
            if (AppNavigator* navigator = AppNavigator::of(self)) {
                navigator->maybePop();
            }
        }
    };
    outer->addWidget(new GlobalGlassAppBar(bar, this));
    const std::optional<HomePromotion> found = m_controller ? m_controller->find(m_id) : std::nullopt;
    if (!found) {
        // Nothing follows the message: without a promotion there is no map to open, so the action
        // bar is left out.
        QLabel* gone = page_text::label(promoPick("This promotion is no longer available.", "هذا العرض لم يعد متاحاً."),
                                        page_text::Role::body, this, true);
        gone->setAlignment(Qt::AlignCenter);
        outer->addWidget(gone, 1);
        return;
    }
    const bool ar = promoArabic();
    const ColorScheme& scheme = design.theme().scheme;
    PageFrame::Options options;
    options.maxWidth = 860;
    auto* frame = new PageFrame(options, this);
    // The artwork, full width, half the window's width high (140…260).
    if (const std::optional<QString> art = found->imageUrl()) {
        const QWidget* top = window();
        const int windowWidth = top != nullptr ? top->width() : width();
        // Rounded to device pixels and held between 320 and 1800, as on the card: a window 430
        // wide at ratio 3 decodes at 1290.
        const int decode = std::clamp(static_cast<int>(std::lround(windowWidth * devicePixelRatioF())), 320, 1800);
        frame->addWidget(new PromotionDetailsImage(*art, promotion_details::imageHeight(windowWidth), decode, frame->body()));
    }
    auto* identity = new QWidget(frame->body());
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(0, 0, 0, 0);
    identityRow->setSpacing(12);
    identityRow->addWidget(new PromotionDeveloperLogo(*found, 56, identity), 0, Qt::AlignVCenter);
    identityRow->addWidget(page_text::label(found->identityLabel(), page_text::Role::strong, identity, true), 1, Qt::AlignVCenter);
    frame->addWidget(identity);
    // The badge sits directly on the page, so its ink is chosen against the background and not
    // against the surface as on the card.
    QLabel* badge = page_text::label(found->copy(ar, "badge", promoPick("FEATURED", "مميز")), page_text::Role::label, frame->body(), true,
                                     page_text::readable(scheme.primary, design.palette().background));
    badge->setObjectName(QStringLiteral("promotion_details_badge"));
    frame->addWidget(badge);
    TextStyle titleStyle = design.theme().text.headlineSmall;
    titleStyle.weight = 800;
    QLabel* title = page_text::label(found->copy(ar, "title"), titleStyle, frame->body(), true);
    title->setObjectName(QStringLiteral("promotion_details_title"));
    frame->addWidget(title);
    const QString description = found->copy(ar, "description");
    if (!description.isEmpty()) {
        auto* text = new PromotionSpacedText(description, 1.5, frame->body());
        text->setObjectName(QStringLiteral("promotion_details_description"));
        frame->addWidget(text);
    }
    for (const QMap<QString, QString>& fact : found->information()) {
        // Looks for the key with "_ar" added, such as "label_ar", and uses it only in Arabic and
        // only if it isn't blank. Otherwise the plain key is used, and a key that is absent gives
        // an empty text. The fact is held by reference, so the lambda is good for this turn of the
        // loop only.
        auto pickFact = [ar, &fact](const QString& key) {
            const QString translated = fact.value(key + QStringLiteral("_ar")).trimmed();
            return ar && !translated.isEmpty() ? translated : fact.value(key);
        };
        auto* panel = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, frame->body());
        panel->setRadius(18);
        auto* facts = new QVBoxLayout(panel);
        facts->setContentsMargins(16, 12, 16, 12);
        facts->setSpacing(4);
        facts->addWidget(page_text::label(pickFact(QStringLiteral("label")), page_text::Role::small, panel, true));
        facts->addWidget(page_text::label(pickFact(QStringLiteral("value")), page_text::Role::body, panel, true));
        frame->addWidget(panel);
    }
    outer->addWidget(frame, 1);
    const QString cta = found->copy(ar, "cta", found->targetType() == u"developer"
                                                   ? promoPick("Explore all developer projects", "استكشف جميع مشاريع المطور")
                                                   : promoPick("Open project details", "عرض تفاصيل المشروع"));
    const QString opening = promoPick("Opening map…", "جارٍ فتح الخريطة…");
    // The button is made anew with each rebuild and takes its state from m_opening, so a change of
    // that flag shows only after rebuild() has run.
    auto* action = new ZeltoLiquidButton(m_opening ? opening : cta, this);
    action->setObjectName(QStringLiteral("promotion_open_map"));
    action->setAccessibleName(m_opening ? opening : cta);
    action->setRequestedHeight(52);
    // Idle: the map icon and the call to action; opening: the progress ring and "Opening map…", disabled.
    action->setIcon(QStringLiteral("map"));
    action->setBusyShown(m_opening);
    action->setButtonEnabled(!m_opening);
    action->setSyncAction([self] {
        // On the next turn: opening rebuilds the page, this button with it.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) {
                    // The page is tested again because it may have closed between the press and
                    // this turn. The continuation is empty because runOpenMap() returns nothing
                    // and reports failures itself.
                    QCoro::connect(runOpenMap(self), self.data(), [] {});
                }
            },
            Qt::QueuedConnection);
    });
    // The action bar: a surface of radius 32 holding the full-width button, centred, at most 860 wide.
    auto* barBox = new ZeltoSurface(ZeltoSurfaceRole::overview, ZeltoSurfaceLevel::standard, this);
    barBox->setObjectName(QStringLiteral("promotion_action_bar"));
    barBox->setRadius(32);
    auto* barRow = new QHBoxLayout(barBox);
    barRow->setContentsMargins(10, 10, 10, 10);
    barRow->addWidget(action, 1);
    barBox->setMaximumWidth(860);
    barBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* barSlot = new QHBoxLayout();
    barSlot->setContentsMargins(16, 8, 16, 16);
    barSlot->addWidget(barBox, 1);
    auto* barHolder = new QWidget(this);
    barHolder->setLayout(barSlot);
    // The slot's side margins are 16 each, so the holder needs 892 for the bar inside to reach its
    // 860.
    barHolder->setMaximumWidth(860 + 32);
    barHolder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Centred: as wide as the page allows up to 860.
    auto* barRowOuter = new QHBoxLayout();
    barRowOuter->addStretch(1);
    // The weight of 100 against 1 on either side gives the bar nearly all the width until it meets
    // its maximum. The two stretches then share the rest: a page 1200 wide leaves 154 on each
    // side.
    barRowOuter->addWidget(barHolder, 100);
    barRowOuter->addStretch(1);
    outer->addLayout(barRowOuter);
}

// Static and given a QPointer by value, because the page may be deleted while the map is opening.
// The coroutine then still has a valid pointer to test, where `this` would dangle.
QCoro::Task<void> PromotionDetailsPage::openMap(QPointer<PromotionDetailsPage> self) {
    // m_opening turns away a second press that was already queued before the button was disabled.
    if (!self || self->m_opening || !self->m_controller) {
        co_return;
    }
    const std::optional<HomePromotion> found = self->m_controller->find(self->m_id);
    if (!found || !self->m_openMap) {
        co_return;
    }
    // Set before the rebuild, which reads it to show the busy, disabled button.
    self->m_opening = true;
    self->rebuild();
    // The failure is held back so that the button is restored on both ways out before the
    // exception goes on.
    std::exception_ptr failure;
    try {
        // The promotion passed here lives in the coroutine's frame, so it outlasts the wait even
        // if the controller drops its own entry.
        auto opening = self->m_openMap(self.data(), *found);
        co_await std::move(opening);
    } catch (...) {
        failure = std::current_exception();
    }
    // Done or failed, the button is usable again on a page still shown; a failure goes on.
    if (self) {
        self->m_opening = false;
        self->rebuild();
    }
    if (failure) {
        // Goes to whoever awaits openMap(), here runOpenMap(), even if the page has closed in the
        // meantime.
        std::rethrow_exception(failure);
    }
}

// The outer end of the chain: the button's handler has no use for an exception, so it is caught
// and reported here and doesn't leave the task.
QCoro::Task<void> PromotionDetailsPage::runOpenMap(QPointer<PromotionDetailsPage> self) {
    try {
        co_await openMap(self);
    } catch (...) {
        FrameworkErrorDetails details;
        // The exception can be picked up only inside the catch block; after it,
        // current_exception() would be null.
        details.exception = std::current_exception();
        details.library = QStringLiteral("promotions");
        details.context = QStringLiteral("while opening the map of a promotion");
        framework_errors::report(details);
    }
}
