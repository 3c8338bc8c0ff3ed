// The session's busy layer over a page.
#include "shell/busy_overlay.h"

#include "kivo/indicators/loaders.h"
#include "store/app_store.h"
#include "locale/main.h"
#include "store/reactive.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace busy_overlay {

namespace {

// Keeps the overlay over the whole page as the page resizes.
class OverlayFollower final : public QObject {
public:
    // A child of the overlay, so the event filter goes away together with the loader it serves.
    OverlayFollower(QWidget* page, QWidget* overlay) : QObject(overlay), m_page(page), m_overlay(overlay) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_page && event->type() == QEvent::Resize && m_overlay) {
            m_overlay->setGeometry(m_page->rect());
            m_overlay->raise();
        }
        // False lets the page handle its own resize as usual.
        return false;
    }

private:
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_overlay;
};

}  // namespace

LoaderWidget* follow(QWidget* page) {
    auto* loader = new LoaderWidget(page);
    loader->setObjectName(QStringLiteral("busy_overlay"));
    loader->setGeometry(page->rect());
    // No pointer is kept because the loader owns the follower, and the page in turn owns the
    // loader.
    new OverlayFollower(page, loader);
    reactive::observe(loader, [loader] {
        const bool busy = main::appStore().isLoading();
        loader->setVisible(busy);
        if (busy) {
            // Siblings added to the page since the loader was made would otherwise lie above it.
            loader->raise();
        }
    });
    return loader;
}

}  // namespace busy_overlay
