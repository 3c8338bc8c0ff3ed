// Building blocks shared by the deals list, notifications and profile pages.
#include "screens/deals_list/page_kit.h"

#include "kivo/indicators/loaders.h"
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

QString copy(const QString& english) {
    return DesignContext::instance().copy(english);
}

QLabel* label(const QString& text, const TextStyle& style, QWidget* parent, bool wrap) {
    auto* label = new QLabel(shown_text::clipped(text), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(design::font(style));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, style.color);
    label->setPalette(colours);
    label->setWordWrap(wrap);
    label->setAccessibleName(text);
    label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return label;
}

void toast(const QString& text) {
    app_stores::services()->showToast(text);
}

QString unavailableText(const QString& what) {
    return copy(what + QStringLiteral(" is not available in this version yet."));
}

void showUnavailable(const QString& what) {
    toast(unavailableText(what));
}

namespace {

// Keeps the overlay over the whole page as the page resizes.
class OverlayFollower final : public QObject {
public:
    OverlayFollower(QWidget* page, QWidget* overlay) : QObject(overlay), m_page(page), m_overlay(overlay) {
        page->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_page && event->type() == QEvent::Resize && m_overlay) {
            m_overlay->setGeometry(m_page->rect());
            m_overlay->raise();
        }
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
    loader->setGeometry(page->rect());
    new OverlayFollower(page, loader);
    reactive::observe(loader, [loader] {
        const bool busy = app_stores::appStore().isLoading();
        loader->setVisible(busy);
        if (busy) {
            loader->raise();
        }
    });
    return loader;
}

}  // namespace page_kit

SelectChip::SelectChip(const QString& label, bool selected, QWidget* parent)
    : TapControl(parent), m_label(label), m_selected(selected) {
    accessibility::setRole(this, QAccessible::Button);
    accessibility::setChecked(this, true, selected);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(34);
}

void SelectChip::setSelected(bool selected) {
    m_selected = selected;
    accessibility::setChecked(this, true, selected);
    update();
}

void SelectChip::setDanger(bool danger) {
    m_danger = danger;
    update();
}

QSize SelectChip::sizeHint() const {
    const QFontMetrics metrics(design::font(design::theme().text.labelLarge.withWeight(700)));
    return {metrics.horizontalAdvance(m_label) + (m_danger ? 44 : 28), 34};
}

void SelectChip::paintContent(QPainter& painter) {
    const KivoPalette& palette = design::palette();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor fill = m_selected ? palette.primarySoft : palette.surfaceInset;
    QColor border = m_selected ? palette.primary : palette.divider;
    QColor text = m_selected ? palette.onSelected : palette.textPrimary;
    if (m_danger) {
        fill = palette.danger;
        fill.setAlphaF(0.10);
        border = palette.danger;
        text = palette.textPrimary;
    }
    painter.setPen(QPen(border, m_selected || m_danger ? 1.2 : 0.8));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(design::font(design::theme().text.labelLarge.withWeight(700)));
    painter.setPen(text);
    painter.drawText(box, Qt::AlignCenter, m_danger ? QStringLiteral("\u2715  ") + m_label : m_label);
}
