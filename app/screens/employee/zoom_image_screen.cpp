// The image viewer.
#include "screens/employee/zoom_image_screen.h"

#include "kivo/pages/page_text.h"
#include "kivo/content/cached_image.h"
#include "kivo/content/zoom_pan_view.h"
#include "ui/controls/kivo_controls.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/liquid_button.h"
#include "ui/glass/liquid_surface.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <utility>

// Builds a page for each address at once, so changing pages later only switches the stack. The bar
// lies above the stack in the same column, so showing it takes height from the images.
ZoomImageScreen::ZoomImageScreen(int startIndex, QStringList addresses, QWidget* parent)
    : QWidget(parent), m_addresses(std::move(addresses)) {
    setObjectName(QStringLiteral("zoom_image_screen"));
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    const QString title = DesignContext::instance().pick(QStringLiteral("Gallery"), QStringLiteral("المعرض"));
    setAccessibleName(title);
    // A plain widget does not paint its palette's Window colour unless told to fill its
    // background; both settings are needed for the black.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::black);
    setPalette(colours);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("zoom_image_bar"));
    auto* barRow = new QHBoxLayout(m_bar);
    auto* back = new ZeltoBackButton(48, m_bar);
    back->setObjectName(QStringLiteral("zoom_image_back"));
    QPointer<QWidget> self(this);
    connect(back, &TapControl::tapped, this, [self] {
        if (self) {
            desktop_navigation::desktopSafePop(self);
        }
    });
    barRow->addWidget(back);
    QLabel* heading = page_text::named(page_text::label(title, page_text::Role::title, m_bar, true), QStringLiteral("zoom_image_title"));
    QPalette light = heading->palette();
    light.setColor(QPalette::WindowText, Qt::white);
    heading->setPalette(light);
    barRow->addWidget(heading, 1);
    // Matches m_barShown, which starts as false; toggleBar() keeps the two in step from here on.
    m_bar->setVisible(false);
    outer->addWidget(m_bar);
    m_pages = new QStackedWidget(this);
    for (const QString& address : m_addresses) {
        // One page: the image fitted inside a zoomable view, the loader over it while it loads (the
        // image's own placeholder shows when it cannot be loaded).
        auto* page = new QWidget(m_pages);
        auto* grid = new QGridLayout(page);
        grid->setContentsMargins(0, 0, 0, 0);
        CachedImageWidget::Options options;
        options.fit = ImageFit::contain;
        options.freeSize = true;
        auto* image = new CachedImageWidget(address, options);
        image->setAccessibleName(title);
        auto* view = new ZoomPanView(image, page);
        view->setObjectName(QStringLiteral("zoom_image_view"));
        // Zoomed in as far as the user likes; the bound only keeps the grown image's size within what a
        // widget can be.
        view->setMaxScale(kMaxZoom);
        // The press lands on the image and goes on to its view when the image leaves it; each release
        // ends the one tap it belongs to.
        view->installEventFilter(this);
        image->installEventFilter(this);
        grid->addWidget(view, 0, 0);
        auto* loader = new KivoLoader(28, page);
        loader->setObjectName(QStringLiteral("zoom_image_loader"));
        loader->setColor(QColor(Qt::white));
        // The loader lies over the middle of the view and would otherwise take the presses meant
        // for the image.
        loader->setAttribute(Qt::WA_TransparentForMouseEvents);
        grid->addWidget(loader, 0, 0, Qt::AlignCenter);
        const auto follow = [loader](CachedImageWidget::State state) {
            loader->setVisible(state == CachedImageWidget::State::loading);
        };
        // The image may have left the loading state before the signal is connected, so its present
        // state is applied by hand once. The loader is also the connection's context, which ends
        // the connection when the loader goes.
        follow(image->state());
        connect(image, &CachedImageWidget::stateChanged, loader, follow);
        // Views are stored in the order their pages are added, which lets currentView() use the
        // stack's index for both.
        m_views.push_back(view);
        m_pages->addWidget(page);
    }
    outer->addWidget(m_pages, 1);
    // Without addresses the stack has no page and its index is -1; the other methods allow for
    // that.
    if (!m_addresses.isEmpty()) {
        showPage(startIndex);
    }
}

namespace {

// The flying picture: the handed-over image drawn to fill its own rectangle.
class HeroPicture final : public QWidget {
public:
    // Lets the mouse through, so a press during the flight still reaches the page below.
    HeroPicture(QImage image, QWidget* parent) : QWidget(parent), m_image(std::move(image)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("zoom_image_hero"));
    }

protected:
    // The picture is stretched to whatever rectangle the flight has set, so its proportions come
    // from the start and end rectangles alone.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(rect()), m_image);
    }

private:
    QImage m_image;
};

}  // namespace

// A picture of 1600 by 800 on a page of 800 by 800 lies at 800 by 400, with 200 free above and
// below.
QRectF ZoomImageScreen::heroTarget(const QSizeF& image, const QRectF& page) {
    return cached_image::fitRect(image, page, ImageFit::contain);
}

// Has to be called before the screen is shown, because showEvent() looks for the picture then. The
// picture and its place are copied, so the opener is not needed once this returns.
void ZoomImageScreen::flyFrom(QWidget* opener) {
    if (opener == nullptr || m_addresses.isEmpty()) {
        return;
    }
    const QString tag = m_addresses.value(currentIndex());
    QList<CachedImageWidget*> images = opener->findChildren<CachedImageWidget*>();
    // findChildren() returns descendants only; an opener that is itself the image has to be added,
    // and is tried first.
    if (auto* self = qobject_cast<CachedImageWidget*>(opener)) {
        images.prepend(self);
    }
    for (const CachedImageWidget* image : images) {
        // The first image that matches, has loaded and is visible wins. One that is still loading
        // has no picture to hand over and is passed by.
        if (image->address() == tag && !image->loadedImage().isNull() && image->isVisible()) {
            m_heroImage = image->loadedImage();
            // The image where it is drawn inside its widget (its fit), in global coordinates.
            const QRectF drawn = cached_image::fitRect(QSizeF(m_heroImage.size()), QRectF(image->rect()),
                                                       image->clipRadius() > 0 ? ImageFit::cover : ImageFit::contain)
                                     .intersected(QRectF(image->rect()));
            m_heroFrom = QRect(image->mapToGlobal(drawn.topLeft().toPoint()), drawn.size().toSize());
            return;
        }
    }
}

void ZoomImageScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_heroImage.isNull()) {
        // After the page has its size.
        QPointer<ZoomImageScreen> self(this);
        // A zero timer fires once control is back in the event loop. The picture is taken out in
        // startHero(), so showing the screen again starts no second flight.
        QTimer::singleShot(0, this, [self] {
            if (self) {
                self->startHero();
            }
        });
    }
}

void ZoomImageScreen::startHero() {
    // Taken out before the checks, so a flight that is refused below is dropped for good and not
    // kept for a later show.
    const QImage image = std::exchange(m_heroImage, QImage());
    if (image.isNull() || kivo_motion::reduceMotion(this) || m_pages->width() <= 0) {
        return;
    }
    // Both ends of the flight are put into this screen's coordinates, since the flying picture is
    // its child; the start was kept in global ones because it was measured in another widget.
    const QRectF page(m_pages->mapTo(this, QPoint(0, 0)), QSizeF(m_pages->size()));
    const QRectF to = heroTarget(QSizeF(image.size()), page);
    const QRectF from(mapFromGlobal(m_heroFrom.topLeft()), QSizeF(m_heroFrom.size()));
    auto* hero = new HeroPicture(image, this);
    m_hero = hero;
    // The picture is in no layout, so nothing but the animation moves it.
    hero->setGeometry(from.toRect());
    hero->show();
    hero->raise();
    // The page's own image waits under the flight.
    QWidget* shown = m_pages->currentWidget();
    // Made fully transparent and not hidden: the page stays the current one and keeps its size
    // while the picture flies over it.
    if (shown != nullptr) {
        auto* hidden = new QGraphicsOpacityEffect(shown);
        hidden->setOpacity(0.0);
        shown->setGraphicsEffect(hidden);
    }
    // A child of the flying picture, so the animation cannot outlive the widget it moves.
    auto* flight = new QVariantAnimation(hero);
    flight->setDuration(kHeroMs);
    flight->setStartValue(0.0);
    flight->setEndValue(1.0);
    flight->setEasingCurve(QEasingCurve::InOutCubic);
    // The value arrives already eased, so position and size are plain straight-line mixes. From x
    // 100 and width 80 to x 0 and width 800, the value 0.5 gives x 50 and width 440.
    connect(flight, &QVariantAnimation::valueChanged, hero, [hero, from, to](const QVariant& value) {
        const double t = value.toDouble();
        const QRectF at(from.topLeft() + (to.topLeft() - from.topLeft()) * t,
                        QSizeF(from.width() + (to.width() - from.width()) * t, from.height() + (to.height() - from.height()) * t));
        hero->setGeometry(at.toRect());
    });
    QPointer<QWidget> page_(shown);
    // Removing the effect, which also deletes it, brings the page back before the picture goes, so
    // there is no black gap between them. Clearing m_hero is what ends heroInFlight().
    connect(flight, &QVariantAnimation::finished, this, [this, page_] {
        if (page_) {
            page_->setGraphicsEffect(nullptr);
        }
        if (m_hero) {
            m_hero->deleteLater();
            m_hero = nullptr;
        }
    });
    flight->start(QAbstractAnimation::DeleteWhenStopped);
}

int ZoomImageScreen::currentIndex() const {
    return m_pages->currentIndex();
}

void ZoomImageScreen::showPage(int index) {
    // With no pages the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (m_addresses.isEmpty()) {
        return;
    }
    // The ends bounce back: a page before the first or after the last stays where it was.
    m_pages->setCurrentIndex(std::clamp(index, 0, count() - 1));
    // The page is fitted again whenever it is asked for, also when the index was held at an end
    // and the page did not change, so a key press at the last image undoes its zoom.
    if (ZoomPanView* view = currentView()) {
        view->fit();
    }
}

void ZoomImageScreen::toggleBar() {
    m_barShown = !m_barShown;
    m_bar->setVisible(m_barShown);
}

void ZoomImageScreen::zoomBy(double factor) {
    // No upper limit but the widget's; never smaller than the fitted size.
    if (ZoomPanView* view = currentView()) {
        view->zoomBy(factor);
    }
}

// Reports the fitted scale of 1.0 when there is no page.
double ZoomImageScreen::zoom() const {
    const ZoomPanView* view = currentView();
    return view != nullptr ? view->view().scale : 1.0;
}

// The stack's index is -1 while it is empty, so the lower bound is tested before the cast to an
// unsigned index.
ZoomPanView* ZoomImageScreen::currentView() const {
    const int index = m_pages->currentIndex();
    return index >= 0 && index < static_cast<int>(m_views.size()) ? m_views[static_cast<std::size_t>(index)] : nullptr;
}

bool ZoomImageScreen::eventFilter(QObject* watched, QEvent* event) {
    // A tap on an image (a press let go where it began) shows or hides the bar; a drag pans.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_pressAt = mouse->position();
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: a release 3 across and 2 down counts 5 and is a
        // tap, 4 and 2 count 6 and are not.
        if (mouse->button() == Qt::LeftButton && m_pressAt &&
            (mouse->position() - *m_pressAt).manhattanLength() < 6) {
            toggleBar();
        }
        // Any button's release forgets the press, so a second release without a new press cannot
        // toggle the bar again.
        m_pressAt.reset();
    }
    // The base returns false, so the event goes on to the image or view, which needs the same
    // presses for panning.
    return QWidget::eventFilter(watched, event);
}

void ZoomImageScreen::keyPressEvent(QKeyEvent* event) {
    // In a right-to-left layout the next image lies to the left: Left then adds one and Right
    // takes one away. showPage() holds the result inside the list.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (event->key() == Qt::Key_Right) {
        showPage(currentIndex() + (rtl ? -1 : 1));
    } else if (event->key() == Qt::Key_Left) {
        showPage(currentIndex() + (rtl ? 1 : -1));
    } else if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        desktop_navigation::desktopSafePop(this);
    } else {
        // The base ignores keys it does not use, which lets them travel on to the parent.
        QWidget::keyPressEvent(event);
    }
}

