// The home's promotion carousel: one card at a time in the carousel frame, cross-faded, moved by the
// frame's buttons, a quick horizontal drag or every 8 s while nobody is on it and the application is in
// the foreground.
#include "screens/promotions/promotion_views.h"

#include "components/home/home_carousel_chrome.h"
#include "components/home/home_carousel_heading.h"
#include "locale/insight_copy.h"
#include "kivo/pages/page_text.h"
#include "services/promotions/home_promotion_controller.h"
#include "shell/app_lifecycle.h"
#include "ui/presentation/design_context.h"
#include "utils/clock.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace {

bool carouselArabic() {
    return DesignContext::instance().isArabic();
}

QString carouselPick(const char* english, const char* arabicText) {
    return property_insight_models::insightCopy(QString::fromUtf8(english), QString::fromUtf8(arabicText));
}

}  // namespace

int promotion_carousel::dragStep(double dx, qint64 elapsedMs, bool rightToLeft) {
    constexpr double kMinSpeed = 80.0;  // logical pixels a second
    if (dx == 0) {
        return 0;
    }
    const double speed = elapsedMs <= 0 ? kMinSpeed + 1 : std::abs(dx) * 1000.0 / static_cast<double>(elapsedMs);
    if (speed <= kMinSpeed) {
        return 0;
    }
    const int towardRight = dx > 0 ? -1 : 1;
    return rightToLeft ? -towardRight : towardRight;
}

PromotionCarousel::PromotionCarousel(HomePromotionController* controller,
                                     std::function<void(const HomePromotion&)> onOpen, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_onOpen(std::move(onOpen)), m_advance(std::make_unique<TimerHandle>()) {
    setObjectName(QStringLiteral("home_promotions"));
    setAccessibleName(carouselPick("Featured for you", "عروض مختارة لك"));
    setLayoutDirection(DesignContext::instance().layoutDirection());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new HomeCarouselHeading(carouselPick("Featured for you", "عروض مختارة لك"),
                                              {page_text::label(carouselPick("Promotion", "إعلان"), page_text::Role::small, nullptr)},
                                              this));
    if (m_controller) {
        connect(m_controller, &HomePromotionController::changed, this, &PromotionCarousel::reload);
    }
    m_resumed = AppLifecycle::instance().isForeground();
    connect(&AppLifecycle::instance(), &AppLifecycle::changed, this,
            [this] { setResumed(AppLifecycle::instance().isForeground()); });
    reload();
}

PromotionCarousel::~PromotionCarousel() {
    m_advance->cancel();
}

void PromotionCarousel::reload() {
    const QList<HomePromotion> now = m_controller ? m_controller->forPlacement(QStringLiteral("home")) : QList<HomePromotion>();
    QStringList before;
    QStringList after;
    for (const auto& p : m_promotions) {
        before << p.id() + u':' + QString::number(p.revision());
    }
    for (const auto& p : now) {
        after << p.id() + u':' + QString::number(p.revision());
    }
    if (before == after && m_chrome != nullptr) {
        return;
    }
    m_promotions = now;
    if (m_index >= m_promotions.size()) {
        m_index = 0;
    }
    showCard(m_index);
}

void PromotionCarousel::showCard(int index) {
    m_index = index;
    QPixmap outgoing;
    QRect outgoingAt;
    if (m_chrome != nullptr) {
        if (isVisible() && !DesignContext::instance().animationsDisabled()) {
            outgoing = m_chrome->grab();
            outgoingAt = m_chrome->geometry();
        }
        m_chrome->hide();
        m_chrome->deleteLater();
        m_chrome = nullptr;
    }
    setVisible(!m_promotions.isEmpty());
    if (m_promotions.isEmpty()) {
        return;
    }
    const HomePromotion promotion = m_promotions.at(m_index);
    QPointer<PromotionCarousel> self(this);
    auto* card = new PromotionCampaignCard(
        promotion,
        [self, promotion] {
            // The release that ends a drag is no tap.
            if (self && !self->m_dragged) {
                self->m_advance->cancel();
                self->m_onOpen(promotion);
            }
        },
        true, false, {}, nullptr);
    card->installEventFilter(this);
    card->setMinimumHeight(promotion.imageOnly() ? 148 : 210);
    HomeCarouselChromeConfig config;
    config.index = m_index;
    config.count = count();
    config.semanticsLabel = carouselArabic() ? QStringLiteral("العرض %1 من %2").arg(m_index + 1).arg(count())
                                     : QStringLiteral("Promotion %1 of %2").arg(m_index + 1).arg(count());
    config.previousTooltip = carouselPick("Previous promotion", "العرض السابق");
    config.nextTooltip = carouselPick("Next promotion", "العرض التالي");
    config.onPrevious = [self] {
        if (self) {
            self->move(-1);
        }
    };
    config.onNext = [self] {
        if (self) {
            self->move(1);
        }
    };
    config.previousKey = QStringLiteral("promotion-previous");
    config.nextKey = QStringLiteral("promotion-next");
    auto* chrome = new HomeCarouselChrome(card, config, this);
    m_chrome = chrome;
    layout()->addWidget(chrome);
    if (!outgoing.isNull()) {
        crossFade(chrome, outgoing, outgoingAt);
    }
    schedule();
}

void PromotionCarousel::crossFade(QWidget* incoming, const QPixmap& outgoing, const QRect& where) {
    // The card that leaves, as a picture over the one that comes, fading out while the new one fades in.
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("promotion_crossfade"));
    picture->setTextFormat(Qt::PlainText);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setPixmap(outgoing);
    picture->setGeometry(where);
    picture->show();
    picture->raise();
    auto* leaving = new QGraphicsOpacityEffect(picture);
    picture->setGraphicsEffect(leaving);
    auto* coming = new QGraphicsOpacityEffect(incoming);
    coming->setOpacity(0);
    incoming->setGraphicsEffect(coming);
    auto* fade = new QVariantAnimation(picture);
    fade->setDuration(promotion_carousel::kFadeMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    const QPointer<QWidget> arriving(incoming);
    connect(fade, &QVariantAnimation::valueChanged, picture, [leaving, coming, arriving](const QVariant& value) {
        leaving->setOpacity(1.0 - value.toDouble());
        if (arriving) {
            coming->setOpacity(value.toDouble());
        }
    });
    connect(fade, &QVariantAnimation::finished, picture, [picture, arriving] {
        if (arriving) {
            arriving->setGraphicsEffect(nullptr);
        }
        picture->deleteLater();
    });
    fade->start();
}

void PromotionCarousel::move(int step) {
    if (m_promotions.isEmpty()) {
        return;
    }
    const int n = count();
    showCard(((m_index + step) % n + n) % n);
}

void PromotionCarousel::schedule() {
    m_advance->cancel();
    const DesignContext& design = DesignContext::instance();
    if (!m_resumed || m_interacting || count() < 2 || design.animationsDisabled()) {
        return;
    }
    QPointer<PromotionCarousel> self(this);
    *m_advance = appClock().singleShot(std::chrono::seconds(8), [self] {
        if (self && self->isVisible()) {
            self->move(1);
        } else if (self) {
            self->schedule();
        }
    });
}

void PromotionCarousel::setResumed(bool resumed) {
    m_resumed = resumed;
    schedule();
}

bool PromotionCarousel::isAdvancePending() const {
    return m_advance->isPending();
}

bool PromotionCarousel::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressAt = mouse->globalPosition();
            m_pressMs = appClock().now().toMSecsSinceEpoch();
            m_pressing = mouse->button() == Qt::LeftButton;
            m_dragging = false;
            m_dragged = false;
            break;
        }
        case QEvent::MouseMove: {
            const QPointF moved = static_cast<QMouseEvent*>(event)->globalPosition() - m_pressAt;
            if (m_pressing && !m_dragging && std::abs(moved.x()) >= QApplication::startDragDistance() &&
                std::abs(moved.x()) > std::abs(moved.y())) {
                m_dragging = true;
                m_advance->cancel();
            }
            break;
        }
        case QEvent::MouseButtonRelease: {
            if (!m_pressing) {
                break;
            }
            m_pressing = false;
            if (!m_dragging) {
                break;
            }
            m_dragging = false;
            m_dragged = true;
            const double dx = static_cast<QMouseEvent*>(event)->globalPosition().x() - m_pressAt.x();
            const qint64 elapsed = appClock().now().toMSecsSinceEpoch() - m_pressMs;
            const int step = promotion_carousel::dragStep(dx, elapsed, layoutDirection() == Qt::RightToLeft);
            // After the card has taken its release (which the drag keeps from opening it).
            QTimer::singleShot(0, this, [this, step] {
                m_dragged = false;
                step != 0 ? move(step) : schedule();
            });
            break;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void PromotionCarousel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_interacting = true;
    schedule();
}

void PromotionCarousel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_interacting = false;
    schedule();
}
