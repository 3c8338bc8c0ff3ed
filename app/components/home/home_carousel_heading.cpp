// The heading row of a home carousel.
#include "components/home/home_carousel_heading.h"

#include "kivo/controls/icon_button.h"
#include "kivo/pages/page_text.h"
#include "ui/controls/fitting_label.h"
#include "ui/presentation/design_context.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// The row's colour: the theme's on-surface-variant, on-surface when the theme has none.
QColor ink() {
    const ColorScheme& scheme = design::theme().scheme;
    return scheme.onSurfaceVariant.isValid() ? scheme.onSurfaceVariant : scheme.onSurface;
}

}  // namespace

HomeCarouselHeading::HomeCarouselHeading(const QString& title, const QList<QWidget*>& trailing, QWidget* parent)
    : QWidget(parent), m_trailing(trailing) {
    auto* row = new QHBoxLayout(this);
    // 6 of space under the row.
    row->setContentsMargins(0, 0, 0, 6);
    row->setSpacing(4);
    // The title in the small body style, in the same on-surface-variant colour as the icon buttons.
    m_title = page_text::label(title, page_text::Role::caption, this);
    m_title->setAccessibleName(title);
    if (auto* fitting = dynamic_cast<FittingLabel*>(m_title)) {
        fitting->followColour([] { return page_text::readable(ink(), design::palette().surfaceCard); });
    }
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    for (QWidget* view : m_trailing) {
        row->addWidget(view, 0, Qt::AlignVCenter);
    }
    connect(&DesignContext::instance(), &DesignContext::changed, this, &HomeCarouselHeading::followEnvironment);
    followEnvironment();
}

void HomeCarouselHeading::followEnvironment() {
    const bool accessible = DesignContext::instance().environment().accessibleNavigation;
    const int side = iconButtonSize(accessible);
    // The row is at least one icon button high; its icon buttons take the theme's on-surface-variant
    // colour (on-surface when the theme has none).
    setMinimumHeight(side + 6);
    const QColor colour = ink();
    for (QWidget* view : m_trailing) {
        if (auto* button = qobject_cast<KivoIconButton*>(view)) {
            button->setFixedSize(side, side);
            button->setColor(colour);
        }
    }
}
