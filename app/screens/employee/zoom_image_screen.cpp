// The image viewer.
#include "screens/employee/zoom_image_screen.h"

#include "kivo/pages/page_text.h"
#include "kivo/content/cached_image.h"
#include "screens/navigation/desktop_navigation.h"
#include "ui/controls/liquid_button.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QWheelEvent>

ZoomImageScreen::ZoomImageScreen(int startIndex, QStringList addresses, QWidget* parent)
    : QWidget(parent), m_addresses(std::move(addresses)) {
    setObjectName(QStringLiteral("zoom_image_screen"));
    setFocusPolicy(Qt::StrongFocus);
    setLayoutDirection(DesignContext::instance().layoutDirection());
    const QString title = DesignContext::instance().pick(QStringLiteral("Gallery"), QStringLiteral("المعرض"));
    setAccessibleName(title);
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
    m_bar->setVisible(false);
    outer->addWidget(m_bar);
    m_pages = new QStackedWidget(this);
    for (const QString& address : m_addresses) {
        CachedImageWidget::Options options;
        options.fit = ImageFit::contain;
        auto* image = new CachedImageWidget(address, options, m_pages);
        image->setAccessibleName(title);
        m_pages->addWidget(image);
    }
    outer->addWidget(m_pages, 1);
    if (!m_addresses.isEmpty()) {
        showPage(startIndex);
    }
}

int ZoomImageScreen::currentIndex() const {
    return m_pages->currentIndex();
}

void ZoomImageScreen::showPage(int index) {
    if (m_addresses.isEmpty()) {
        return;
    }
    // The ends bounce back: a page before the first or after the last stays where it was.
    m_pages->setCurrentIndex(std::clamp(index, 0, count() - 1));
    m_zoom = 1.0;
}

void ZoomImageScreen::toggleBar() {
    m_barShown = !m_barShown;
    m_bar->setVisible(m_barShown);
}

void ZoomImageScreen::zoomBy(double factor) {
    // No upper limit; never smaller than the fitted size.
    m_zoom = std::max(1.0, m_zoom * factor);
}

void ZoomImageScreen::keyPressEvent(QKeyEvent* event) {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (event->key() == Qt::Key_Right) {
        showPage(currentIndex() + (rtl ? -1 : 1));
    } else if (event->key() == Qt::Key_Left) {
        showPage(currentIndex() + (rtl ? 1 : -1));
    } else if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        desktop_navigation::desktopSafePop(this);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void ZoomImageScreen::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        toggleBar();
    }
    QWidget::mouseReleaseEvent(event);
}

void ZoomImageScreen::wheelEvent(QWheelEvent* event) {
    zoomBy(event->angleDelta().y() > 0 ? 1.25 : 0.8);
    event->accept();
}
