// The brochure shortcut: follows the tray and opens the brochure page.
#include "screens/maps_v3/brochure/maps_v3_brochure_shortcut.h"

#include "kivo/forms/glass_form_kit.h"
#include "kivo/overlays/overlay_controls.h"
#include "kivo/pages/page_text.h"
#include "screens/maps_v3/brochure/maps_v3_brochure_page.h"
#include "ui/app_theme/kivo_palette.h"
#include "ui/presentation/design_context.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

// Keeps one button in step with the number of projects in the brochure tray and opens the brochure
// page from it. build makes the control for the current shape, and redraw fills in the count, the
// texts and the visibility whenever the store or the theme changes. setCompact replaces the
// control and then runs both again. In the pill shape the badge is a separate label, which the
// event filter keeps on the icon's corner.
MapsV3BrochureShortcut::MapsV3BrochureShortcut(MapsV3SelectionStore& store,
                                               std::function<MapsV3ProjectList()> catalogue, bool compact,
                                               QWidget* parent)
    : QWidget(parent), m_store(&store), m_catalogue(std::move(catalogue)), m_compact(compact) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&store, &MapsV3SelectionStore::changed, this, &MapsV3BrochureShortcut::redraw);
    // QPointers are cleared before destroyed is emitted, so redraw already sees a null store,
    // counts 0 and hides the shortcut.
    connect(&store, &QObject::destroyed, this, &MapsV3BrochureShortcut::redraw);
    // The badge follows the theme.
    connect(&DesignContext::instance(), &DesignContext::changed, this, &MapsV3BrochureShortcut::redraw);
    redraw();
}

// Expects the layout to exist and any earlier control to be deleted. The badge was a child of that
// control, so its pointer is reset here and stays null in the round shape, which has a badge of
// its own.
void MapsV3BrochureShortcut::build() {
    m_badge = nullptr;
    if (m_compact) {
        // The 0 is a placeholder: both callers run redraw after build, and that puts the real
        // count into the texts.
        auto* circle = new ZeltoOverlayCircleButton(QStringLiteral("picture_as_pdf"), label(0), 48, this);
        circle->setSelected(true);
        m_control = circle;
    } else {
        auto* pill = new GlassButton(DesignContext::instance().copy(QStringLiteral("Generate brochure")),
                                     QStringLiteral("picture_as_pdf"), true, this);
        pill->setMinimumHeight(48);
        pill->setMaximumWidth(210);
        auto* badge = page_text::label(QString(), page_text::Role::small, pill);
        badge->setAlignment(Qt::AlignCenter);
        // The badge overlaps the icon, so it lets mouse events through; otherwise a press on it
        // would not reach the pill directly.
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The 18-pixel side belongs with the 9px radius in redraw's style sheet: half the side
        // makes the badge a circle, so the two change together.
        badge->setFixedSize(18, 18);
        m_badge = badge;
        m_control = pill;
        pill->installEventFilter(this);
    }
    m_control->setObjectName(QString::fromLatin1(kObjectName));
    layout()->addWidget(m_control);
    if (auto* pill = qobject_cast<GlassButton*>(m_control)) {
        // The form kit's button draws itself usable only with its own action.
        pill->setOnPressed([this] { open(); });
    } else {
        connect(m_control, &TapControl::tapped, this, &MapsV3BrochureShortcut::open);
    }
}

// A change of shape deletes the control, so a pointer taken earlier from control() is no longer
// valid. Focus is read before the deletion and given to the new control, so that keyboard users
// keep their place.
void MapsV3BrochureShortcut::setCompact(bool compact) {
    if (compact == m_compact) {
        return;
    }
    m_compact = compact;
    const bool focused = m_control != nullptr && m_control->hasFocus();
    delete m_control;
    m_control = nullptr;
    build();
    redraw();
    if (focused) {
        m_control->setFocus(Qt::OtherFocusReason);
    }
}

QString MapsV3BrochureShortcut::label(int count) {
    return DesignContext::instance().copy(QStringLiteral("Generate brochure")) + QStringLiteral(" (") +
           QString::number(count) + QStringLiteral("/10)");
}

// A store that is gone counts as an empty tray. The texts are refreshed even while hidden; with 3
// projects they read "Generate brochure (3/10)" in English and the badge shows 3.
void MapsV3BrochureShortcut::redraw() {
    const int count = m_store ? m_store->brochureCount() : 0;
    setVisible(count > 0);
    const QString full = label(count);
    m_control->setToolTip(full);
    m_control->setAccessibleName(full);
    if (auto* circle = qobject_cast<ZeltoOverlayCircleButton*>(m_control)) {
        circle->setBadgeCount(count);
    } else if (auto* badge = qobject_cast<QLabel*>(m_badge)) {
        badge->setText(QString::number(count));
        // The theme's surface under the brand colour: the pill's own colours reversed.
        badge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; color: %2; border-radius: 9px; font-weight: 700; }")
                .arg(design::palette().surface.name(), design::palette().primary.name()));
        badge->setAccessibleName(QString());
        placeBadge();
    }
}

// The badge is in no layout, so it has to be placed again when the pill changes size or direction
// or is shown. The events are only watched, and the base class's answer is passed on.
bool MapsV3BrochureShortcut::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control && m_badge != nullptr &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange ||
         event->type() == QEvent::Show)) {
        placeBadge();
    }
    return QWidget::eventFilter(watched, event);
}

void MapsV3BrochureShortcut::placeBadge() {
    auto* pill = qobject_cast<GlassButton*>(m_control);
    if (pill == nullptr || m_badge == nullptr) {
        return;
    }
    const QRectF icon = pill->iconRect();
    const bool rtl = pill->layoutDirection() == Qt::RightToLeft;
    // Over the icon's top corner on the end side, half of it past the icon.
    const double x = rtl ? icon.left() - m_badge->width() / 2.0 : icon.right() - m_badge->width() / 2.0;
    const double y = icon.top() - m_badge->height() / 2.0;
    // With an 18-pixel badge, an icon whose right edge is at 40 and top at 15 gives x = 31 and y =
    // 6 from left to right. A top of 4 would give -5 and is raised to 0, because a child widget is
    // clipped at its parent's edge.
    m_badge->move(static_cast<int>(std::round(x)), std::max(0, static_cast<int>(std::round(y))));
    m_badge->raise();
}

// The tray is checked again here, so an empty one opens nothing. The catalogue is asked for only
// now, which gives the page the list as it is at the tap; without a source it gets the result of
// makeProjectList.
void MapsV3BrochureShortcut::open() {
    if (!m_store || m_store->brochureCount() == 0) {
        return;
    }
    Q_EMIT opened();
    maps_v3_brochure::openBrochurePage(this, m_store->brochure(),
                                       m_catalogue ? m_catalogue() : makeProjectList());
}
