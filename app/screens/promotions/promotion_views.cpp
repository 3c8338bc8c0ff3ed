// The promotion card, logo, scrolling title, carousel and details page.
#include "screens/promotions/promotion_views.h"

#include "components/home/home_carousel_chrome.h"
#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_frame.h"
#include "kivo/pages/page_text.h"
#include "kivo/pages/section_card.h"
#include "locale/insight_copy.h"
#include "networks/bounded_reply.h"
#include "networks/configs.h"
#include "services/maps/developer_assets.h"
#include "services/promotions/home_promotion_controller.h"
#include "shell/app_navigator.h"
#include "ui/controls/app_bars.h"
#include "ui/controls/app_icons.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/app_assets.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"
#include "utils/maps_media.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QCache>
#include <QEnterEvent>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr qint64 kMaxArtBytes = 8 * 1024 * 1024;

bool promoArabic() {
    return DesignContext::instance().isArabic();
}

QString promoPick(const char* english, const char* arabicText) {
    return property_insight_models::insightCopy(QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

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
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(promoAlpha(design::theme().scheme.surface, m_opacity));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
    }

private:
    double m_opacity;
};

QNetworkAccessManager& artNetwork() {
    static auto* manager = [] {
        auto* made = new QNetworkAccessManager();
        made->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        return made;
    }();
    return *manager;
}

QCache<QString, QImage>& artCache() {
    static QCache<QString, QImage> cache(48);
    return cache;
}

QImage decodeAt(const QByteArray& bytes, int width) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && full.width() > width && width > 0) {
        reader.setScaledSize(QSize(width, std::max(1, full.height() * width / full.width())));
    }
    return reader.read();
}

}  // namespace

namespace promotion_images {

void load(const QString& url, int width, QObject* receiver, std::function<void(const QImage&)> done) {
    QPointer<QObject> guard(receiver);
    const QString key = url + u'@' + QString::number(width);
    if (const QImage* cached = artCache().object(key)) {
        done(*cached);
        return;
    }
    if (!promotion_art::allowed(url, configs::domainUrl())) {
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
        if (!image.isNull()) {
            artCache().insert(key, new QImage(image));
        }
        if (guard) {
            done(image);
        }
    });
}

}  // namespace promotion_images

// ---- Scrolling title -----------------------------------------------------------------------------

bool promotionIsVisible(const QWidget* widget) {
    if (!widget || !widget->isVisible() || !widget->window()->isVisible() || widget->window()->isMinimized()) {
        return false;
    }
    if (widget->width() <= 0 || widget->height() <= 0) {
        return false;
    }
    const QWidget* window = widget->window();
    const QRect box(widget->mapTo(window, QPoint(0, 0)), widget->size());
    // Rectangles that only touch do not overlap.
    if (!box.intersects(QRect(QPoint(0, 0), window->size()))) {
        return false;
    }
    const QWidget* child = widget;
    for (const QWidget* ancestor = widget->parentWidget(); ancestor; child = ancestor, ancestor = ancestor->parentWidget()) {
        if (ancestor->isHidden()) {
            return false;
        }
        const auto* area = qobject_cast<const QAbstractScrollArea*>(ancestor->parentWidget());
        if (area && area->viewport() == ancestor) {
            const QRect port(ancestor->mapTo(window, QPoint(0, 0)), ancestor->size());
            if (!port.intersects(box)) {
                return false;
            }
        }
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
    setFont(font);
    setObjectName(QStringLiteral("promotion_title"));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pass->setEasingCurve(QEasingCurve::Linear);
    connect(m_pass, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_offset = value.toDouble();
        update();
    });
    connect(m_pass, &QVariantAnimation::finished, this, [this] {
        m_forward = !m_forward;
        schedule();
    });
    // Visibility polling, once a second.
    QPointer<PromotionScrollingTitle> self(this);
    std::function<void()> poll;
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

PromotionScrollingTitle::~PromotionScrollingTitle() {
    ++m_generation;
    m_rest->cancel();
    m_poll->cancel();
}

QSize PromotionScrollingTitle::sizeHint() const {
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height() + 4};
}

double PromotionScrollingTitle::overflow() const {
    return std::max(0, fontMetrics().horizontalAdvance(m_text) - width());
}

bool PromotionScrollingTitle::canMove() const {
    return m_visible && !DesignContext::instance().animationsDisabled();
}

void PromotionScrollingTitle::stop() {
    ++m_generation;
    m_rest->cancel();
    m_pass->stop();
}

void PromotionScrollingTitle::restart() {
    stop();
    m_offset = 0;
    m_forward = true;
    update();
    schedule();
}

void PromotionScrollingTitle::schedule() {
    if (!canMove() || overflow() <= 1) {
        return;
    }
    const int generation = m_generation;
    QPointer<PromotionScrollingTitle> self(this);
    *m_rest = appClock().singleShot(std::chrono::milliseconds(promotion_title::kRestMs), [self, generation] {
        if (!self || generation != self->m_generation || !self->canMove()) {
            return;
        }
        const double extent = self->overflow();
        self->m_pass->setDuration(promotion_title::passMs(extent, self->m_seconds));
        self->m_pass->setStartValue(self->m_offset);
        self->m_pass->setEndValue(self->m_forward ? extent : 0.0);
        self->m_pass->start();
    });
}

void PromotionScrollingTitle::resizeEvent(QResizeEvent*) {
    // Also the poll's tick: restart when it became visible, stop when hidden.
    const bool visible = promotionIsVisible(this);
    if (visible != m_visible) {
        m_visible = visible;
        visible ? restart() : stop();
    } else if (m_pass->state() != QAbstractAnimation::Running && !m_rest->isPending()) {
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
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int textWidth = fontMetrics().horizontalAdvance(m_text);
    const double x = rtl ? width() - textWidth + m_offset : -m_offset;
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
        m_image = app_assets::pixmap(asset).toImage();
    }
    const QString host = maps_media::publicMapsHost();
    if (const std::optional<QString> logo = promotion.developerLogoUrl(host)) {
        QPointer<PromotionDeveloperLogo> self(this);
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
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, 20 * width() / 112.0 + 6, 20 * width() / 112.0 + 6);
    painter.setClipPath(clip);
    painter.fillPath(clip, Qt::white);
    if (!m_image.isNull()) {
        const QSize fitted = m_image.size().scaled(rect().size() - QSize(12, 12), Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), m_image);
    } else if (!m_initials.isEmpty()) {
        QFont font = this->font();
        font.setWeight(QFont::ExtraBold);
        font.setPixelSize(std::max(10, std::min(32, width() / 3)));
        painter.setFont(font);
        painter.setPen(QColor(0x1C, 0x1F, 0x34));
        painter.drawText(rect(), Qt::AlignCenter, m_initials);
    } else {
        app_icons::paint(painter, QRectF(width() * 0.25, height() * 0.25, width() * 0.5, height() * 0.5), u"apartment",
                         QColor(0x1C, 0x1F, 0x34));
    }
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 30), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

// ---- Campaign card -------------------------------------------------------------------------------

PromotionCampaignCard::PromotionCampaignCard(const HomePromotion& promotion, std::function<void()> onOpen,
                                             bool embedded, bool compact, std::function<void()> onDismiss,
                                             QWidget* parent)
    : TapControl(parent, 0.985), m_promotion(promotion), m_embedded(embedded), m_compact(compact && !embedded) {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    setObjectName(QStringLiteral("promotion_card"));
    const bool ar = promoArabic();
    const QString title = promotion.copy(ar, "title");
    const bool popup = !m_embedded && !m_compact;
    setFocusRingRadius(radius());
    setCursor(popup ? Qt::ArrowCursor : Qt::PointingHandCursor);
    setInteractive(!popup);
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
    auto* topRow = new QHBoxLayout();
    topRow->setSpacing(12);
    topRow->addWidget(new PromotionDeveloperLogo(promotion, logoSize, this), 0, Qt::AlignTop);
    if (!promotion.imageOnly()) {
        auto* labelBox = new PromotionLabelScrim(0.94, this);
        auto* labels = new QVBoxLayout(labelBox);
        labels->setContentsMargins(10, 8, onDismiss ? 28 : 10, 8);
        labels->setSpacing(2);
        QLabel* badge = page_text::label(promotion.copy(ar, "badge", promoPick("FEATURED OPPORTUNITY", "فرصة مميزة")),
                                         page_text::Role::accent, labelBox, true);
        badge->setObjectName(QStringLiteral("promotion_badge"));
        labels->addWidget(badge);
        labels->addWidget(page_text::label(promotion.identityLabel(), page_text::Role::body, labelBox, true));
        topRow->addWidget(labelBox, 0, Qt::AlignTop);
        topRow->addStretch(1);
    } else {
        topRow->addStretch(1);
    }
    column->addLayout(topRow);
    column->addStretch(1);
    if (!promotion.imageOnly()) {
        QFont titleFont = page_text::font(page_text::Role::title);
        titleFont.setWeight(QFont::ExtraBold);
        titleFont.setPixelSize(m_compact ? 18 : m_embedded ? 20 : 25);
        column->addWidget(new PromotionScrollingTitle(title, titleFont, m_embedded ? 8 : promotion.displaySeconds(), this));
        const QString description = promotion.copy(ar, "description");
        if (!description.isEmpty()) {
            auto* text = page_text::label(description, page_text::Role::secondary, this, popup);
            if (!popup) {
                text->setWordWrap(false);
            }
            column->addWidget(text);
        }
        if (popup) {
            auto* more = new ZeltoLiquidButton(promoPick("Discover more", "اكتشف المزيد"), this);
            more->setObjectName(QStringLiteral("promotion_discover"));
            more->setAccessibleName(promoPick("Discover more", "اكتشف المزيد"));
            more->setSyncAction([onOpen] { onOpen(); });
            auto* row = new QHBoxLayout();
            row->addWidget(more);
            row->addStretch(1);
            column->addLayout(row);
        }
    }
    if (onDismiss) {
        const QString dismiss = promoPick("Dismiss promotion", "إغلاق العرض");
        auto* close = new KivoIconButton(QStringLiteral("close"), dismiss, 32, 18, this);
        close->setObjectName(QStringLiteral("promotion_dismiss"));
        close->setAccessibleName(dismiss);
        connect(close, &TapControl::tapped, this, [onDismiss] { onDismiss(); });
    }
    if (promotion.imageOnly()) {
        setFixedHeight(m_compact ? 144 : popup ? 240 : 0);
    }
    if (const std::optional<QString> art = promotion.imageUrl()) {
        m_artUrl = *art;
    }
}

int PromotionCampaignCard::radius() const {
    return m_embedded ? 22 : 24;
}

void PromotionCampaignCard::resizeEvent(QResizeEvent* event) {
    TapControl::resizeEvent(event);
    if (m_promotion.imageOnly() && m_embedded) {
        setFixedHeight(std::clamp(static_cast<int>(width() * 0.48), 148, 208));
    }
    if (auto* close = findChild<KivoIconButton*>(QStringLiteral("promotion_dismiss"))) {
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        close->move(rtl ? 8 : width() - close->width() - 8, 8);
        close->raise();
    }
    // The artwork decoded at the card's width in device pixels, kept between 320 and 1800.
    if (!m_artUrl.isEmpty() && width() > 0) {
        const int decode = std::clamp(static_cast<int>(std::lround(width() * devicePixelRatioF())), 320, 1800);
        QPointer<PromotionCampaignCard> self(this);
        const QString url = m_artUrl;
        m_artUrl.clear();
        promotion_images::load(url, decode, this, [self](const QImage& image) {
            if (self) {
                self->m_art = image;
                self->update();
            }
        });
    }
}

void PromotionCampaignCard::paintContent(QPainter& painter) {
    const DesignContext& design = DesignContext::instance();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(box, radius(), radius());
    const QColor surface = design.theme().scheme.surfaceContainer;
    painter.fillPath(clip, surface);
    painter.save();
    painter.setClipPath(clip);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double w = width();
    if (m_promotion.imageOnly()) {
        if (!m_art.isNull()) {
            const QSize cover = m_art.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), m_art);
        } else {
            QLinearGradient placeholder(0, 0, w, height());
            placeholder.setColorAt(0, promoAlpha(design.theme().scheme.primary, 0.3));
            placeholder.setColorAt(1, design.theme().scheme.surfaceContainerHighest);
            painter.fillRect(rect(), placeholder);
        }
        QLinearGradient shade(0, 0, 0, height());
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, 0x44));
        painter.fillRect(rect(), shade);
    } else if (!m_art.isNull()) {
        // The artwork toward the end side, faded into the surface at the start side and at the bottom.
        const QRectF target(rtl ? -0.12 * w : 0.28 * w, -12, 0.84 * w, height() + 24);
        const QSize cover = m_art.size().scaled(target.size().toSize(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(target.center().x() - cover.width() / 2.0, target.center().y() - cover.height() / 2.0,
                                 cover.width(), cover.height()),
                          m_art);
        QLinearGradient across(rtl ? w : 0, 0, rtl ? 0 : w, 0);
        across.setColorAt(0, promoAlpha(surface, 1.0));
        across.setColorAt(0.4, promoAlpha(surface, 0.98));
        across.setColorAt(0.72, promoAlpha(surface, 0.6));
        across.setColorAt(1, promoAlpha(surface, 0.12));
        painter.fillRect(rect(), across);
        QLinearGradient down(0, 0, 0, height());
        down.setColorAt(0, promoAlpha(surface, 0.04));
        down.setColorAt(0.35, promoAlpha(surface, 0.08));
        down.setColorAt(0.62, promoAlpha(surface, 0.94));
        down.setColorAt(1, promoAlpha(surface, 1.0));
        painter.fillRect(rect(), down);
    }
    if (m_embedded && !findChild<KivoIconButton*>(QStringLiteral("promotion_dismiss"))) {
        app_icons::paint(painter, QRectF(rtl ? 12 : w - 32, 12, 20, 20), rtl ? u"chevron_left" : u"chevron_right",
                         page_text::color(page_text::Role::secondary));
    }
    painter.restore();
    painter.setPen(QPen(design.theme().scheme.outlineVariant, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
}

// ---- Details page --------------------------------------------------------------------------------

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

void PromotionDetailsPage::rebuild() {
    const DesignContext& design = DesignContext::instance();
    setLayoutDirection(design.layoutDirection());
    delete layout();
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
        QLabel* gone = page_text::label(promoPick("This promotion is no longer available.", "هذا العرض لم يعد متاحاً."),
                                        page_text::Role::body, this, true);
        gone->setAlignment(Qt::AlignCenter);
        outer->addWidget(gone, 1);
        return;
    }
    const bool ar = promoArabic();
    PageFrame::Options options;
    options.maxWidth = 860;
    auto* frame = new PageFrame(options, this);
    auto* card = new PromotionCampaignCard(*found, [] {}, true, false, {}, frame->body());
    card->setInteractive(false);
    card->setMinimumHeight(found->imageOnly() ? 200 : 220);
    frame->addWidget(card);
    QLabel* badge = page_text::label(found->copy(ar, "badge", promoPick("FEATURED", "مميز")), page_text::Role::accent, frame->body());
    frame->addWidget(badge);
    QLabel* title = page_text::label(found->copy(ar, "title"), page_text::Role::title, frame->body(), true);
    title->setObjectName(QStringLiteral("promotion_details_title"));
    frame->addWidget(title);
    const QString description = found->copy(ar, "description");
    if (!description.isEmpty()) {
        frame->addWidget(page_text::label(description, page_text::Role::body, frame->body(), true));
    }
    for (const QMap<QString, QString>& fact : found->information()) {
        auto pickFact = [ar, &fact](const QString& key) {
            const QString translated = fact.value(key + QStringLiteral("_ar")).trimmed();
            return ar && !translated.isEmpty() ? translated : fact.value(key);
        };
        auto* panel = new SectionCard(QString(), QString(), frame->body());
        panel->addWidget(page_text::label(pickFact(QStringLiteral("label")), page_text::Role::label, panel));
        panel->addWidget(page_text::label(pickFact(QStringLiteral("value")), page_text::Role::strong, panel, true));
        frame->addWidget(panel);
    }
    outer->addWidget(frame, 1);
    const QString cta = found->copy(ar, "cta", found->targetType() == u"developer"
                                                   ? promoPick("Explore all developer projects", "استكشف جميع مشاريع المطور")
                                                   : promoPick("Open project details", "عرض تفاصيل المشروع"));
    auto* action = new ZeltoLiquidButton(m_opening ? promoPick("Opening map…", "جارٍ فتح الخريطة…") : cta, this);
    action->setObjectName(QStringLiteral("promotion_open_map"));
    action->setAccessibleName(m_opening ? promoPick("Opening map…", "جارٍ فتح الخريطة…") : cta);
    action->setRequestedHeight(52);
    action->setButtonEnabled(!m_opening);
    action->setSyncAction([self] {
        // On the next turn: opening rebuilds the page, this button with it.
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self) {
                    QCoro::connect(openMap(self), self.data(), [] {});
                }
            },
            Qt::QueuedConnection);
    });
    auto* barBox = new QWidget(this);
    auto* barRow = new QHBoxLayout(barBox);
    barRow->setContentsMargins(24, 8, 24, 16);
    barRow->addWidget(action);
    barBox->setMaximumWidth(860);
    outer->addWidget(barBox, 0, Qt::AlignHCenter);
    barBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QCoro::Task<void> PromotionDetailsPage::openMap(QPointer<PromotionDetailsPage> self) {
    if (!self || self->m_opening || !self->m_controller) {
        co_return;
    }
    const std::optional<HomePromotion> found = self->m_controller->find(self->m_id);
    if (!found || !self->m_openMap) {
        co_return;
    }
    self->m_opening = true;
    self->rebuild();
    auto opening = self->m_openMap(self.data(), *found);
    co_await std::move(opening);
    if (self) {
        self->m_opening = false;
        self->rebuild();
    }
}
