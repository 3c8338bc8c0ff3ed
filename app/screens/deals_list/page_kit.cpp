// Building blocks shared by the deals list, notifications and profile pages.
#include "screens/deals_list/page_kit.h"

#include "kivo/indicators/loaders.h"
#include "kivo/pages/page_text.h"
#include "store/app_store.h"
#include "store/app_stores.h"
#include "store/reactive.h"
#include "store/store_services.h"
#include "ui/controls/accessibility.h"
#include "ui/presentation/design_context.h"
#include "utils/shown_text.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace page_kit {

// Gives pages translated texts, styled labels, toasts and a loading overlay, drawing on the
// app-wide design context and stores. An "unavailable" notice runs through several of these
// helpers: the sentence is joined, translated, then shown as a toast. The overlay is created once
// per call on a page and afterwards follows the page's size and the app's loading state by itself.
QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap) {
    auto* label = new QLabel(parent);
    // Plain text keeps markup in the data from being interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::font(style));
    page_text::setColor(label, style.color);
    label->setWordWrap(wrap);
    page_text::setText(label, shown_text::clipped(text));
    // The accessible name keeps the full text, while the label shows the clipped one.
    label->setAccessibleName(text);
    return label;
}

void toast(const QString& text) {
    app_stores::services()->showToast(text);
}

QString unavailableText(const QString& what) {
    // The whole joined English sentence is what gets looked up, so a translation has to exist for
    // each complete sentence, not for its parts.
    return copy(what + QStringLiteral(" is not available in this version yet."));
}

void showUnavailable(const QString& what) {
    toast(unavailableText(what));
}

namespace {

// Keeps the overlay over the whole page as the page resizes.
class OverlayFollower final : public QObject {
public:
    // As a child of the overlay the follower is deleted with it, and Qt then drops the event
    // filter.
    OverlayFollower(QWidget* page, QWidget* overlay) : QObject(overlay), m_page(page), m_overlay(overlay) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_page && event->type() == QEvent::Resize && m_overlay) {
            // A resize event arrives after the page has its new size, so rect() is already
            // current.
            m_overlay->setGeometry(m_page->rect());
            m_overlay->raise();
        }
        // The event is just observed; the page still handles it.
        return false;
    }

private:
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_overlay;
};

}  // namespace

LoaderWidget* busyOverlay(QWidget* page) {
    auto* loader = new LoaderWidget(page);
    loader->setObjectName(QStringLiteral("busy_overlay"));
    // Sets the first size, since the follower acts on later resizes.
    loader->setGeometry(page->rect());
    new OverlayFollower(page, loader);
    reactive::observe(loader, [loader] {
        const bool busy = app_stores::appStore().isLoading();
        loader->setVisible(busy);
        if (busy) {
            // Lifts the loader above widgets added to the page since it was created.
            loader->raise();
        }
    });
    return loader;
}

}  // namespace page_kit
